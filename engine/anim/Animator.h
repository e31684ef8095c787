#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

struct AnimatorParameter
{
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float FloatValue = 0.0F;
    bool BoolValue = false;
};

// A named call a clip makes when its time passes `Time` seconds into the clip.
struct AnimationEvent
{
    float Time = 0.0F;
    std::string Function;
};

// A sprite-frame sequence. The clip plays while its bool `When` is on (the first such clip in
// order wins); a clip without `When` is the default.
struct AnimationClip
{
    std::string Name;
    std::vector<std::string> Frames;
    float FrameRate = 12.0F;
    bool Loop = true;
    std::string When;
    std::vector<AnimationEvent> Events;

    [[nodiscard]] float Length() const;
};

// Drives the object's sprite from named parameters: picks a clip by its bool each frame, steps it
// on the scaled clock and raises `OnAnimationEvent` for each event time passed.
class Animator : public Component
{
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimationClip> Clips;
    // Raised with the event's function name.
    Event<std::string_view> OnAnimationEvent;

    // Searches the parameters in order for that exact name and type.
    [[nodiscard]] bool HasParameterOfType(std::string_view name, AnimatorParameterType type) const;

    [[nodiscard]] bool HasBool(std::string_view name) const
    {
        return HasParameterOfType(name, AnimatorParameterType::Bool);
    }

    // Writing a parameter the controller lacks adds nothing and is ignored.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;

    // The clip playing now and its time; none before the first step.
    [[nodiscard]] const AnimationClip* CurrentClip() const;

    [[nodiscard]] float ClipTime() const { return m_time; }

    // Advances by `dt` seconds: the clip switch, events passed, the frame shown.
    void Advance(float dt);

protected:
    void Update() override;

private:
    [[nodiscard]] AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
    [[nodiscard]] const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type) const;
    [[nodiscard]] int ChooseClip() const;
    void ShowFrame();
    void FireBetween(const AnimationClip& clip, float from, float to);
    void FireAtStart(const AnimationClip& clip);

    int m_clip = -1;
    float m_time = 0.0F;
    std::string m_shownFrame;
};

}  // namespace engine

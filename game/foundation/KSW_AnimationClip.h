#pragma once

#include "engine/anim/AnimationCurve.h"
#include "game/foundation/KSW_WindowTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// One animated property of a window clip: a keyframed curve and what it drives.
class KSW_UCurveAnimationProperty
{
public:
    explicit KSW_UCurveAnimationProperty(KSW_ClipProperty property);
    KSW_UCurveAnimationProperty(engine::AnimationCurve curve, KSW_ClipProperty property);

    engine::AnimationCurve Curve;
    KSW_ClipProperty Property;

    // Back to the default curve: 0 at time 0 rising to 1 at time 1 with flat ends.
    void Init();
    // Time of the curve's last key.
    [[nodiscard]] float GetMaxTime() const;
    [[nodiscard]] float Evaluate(float time) const;

    [[nodiscard]] static engine::AnimationCurve DefaultCurve();
};

// A window clip: curves applied in list order (a later entry on the same property wins). Stored
// as JSON under "Clips/<name>.json" in the packaged assets:
//   {"TimeDuration": 0.3, "AnimationProperty": [{"Property": "Opasity", "Curve": [[0, 0], [0.3, 1]]}]}
// A property is its name or number; a key is [time, value] or [time, value, inTangent,
// outTangent] (or an object with "time", "value", "inTangent", "outTangent").
class KSW_AnimationClip
{
public:
    // Stored with the clip; the run time takes a clip's length from its curves.
    float TimeDuration = 0.0F;
    std::vector<KSW_UCurveAnimationProperty> AnimationProperty;

    [[nodiscard]] bool PropertyExist(KSW_ClipProperty prop) const;
    // The properties of `input`, in its order, that no entry drives yet.
    [[nodiscard]] std::vector<KSW_ClipProperty>
    GetAvailableProperty(const std::vector<KSW_ClipProperty>& input) const;
    // The latest last key over the entries; 0 without entries.
    [[nodiscard]] float Length() const;

    // Reads a clip from its JSON text. Invalid JSON gives nothing; an entry that cannot be read
    // (an unknown property, a curve without keys) is left out. `problem` gets one line naming
    // the line or entry of the first fault, empty when there is none.
    [[nodiscard]] static std::optional<KSW_AnimationClip> Parse(std::string_view text, std::string& problem);

    // The packaged clip of that name, read once a run; none (after one logged line naming the
    // file and the fault) when it is missing or not valid JSON.
    [[nodiscard]] static std::shared_ptr<const KSW_AnimationClip> Load(std::string_view name);
};

}  // namespace game::foundation

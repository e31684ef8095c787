#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/Resource.h"

#include <functional>

namespace engine
{
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game::hud
{

// What the two pop-ups share: the rise (up at `speed` a second, the scale swelling and shrinking
// along a sine) and their removal at its end.
class PopupBase : public engine::Component
{
public:
    static constexpr float AMPLITUDE = 1.0F;
    static constexpr float FREQUENCY = 3.0F;
    static constexpr float OFFSET = 0.9F;

    // sin(3t + 0.9).
    [[nodiscard]] static float GetSinusoid(float t);

    void DoPopUp(float lifetime, float speed);

private:
    [[nodiscard]] engine::Routine Rise(float lifetime, float speed);
};

// A rising resource gain ("+5", green) or payment ("-3", red).
class PopupResourceElementGUI final : public PopupBase
{
public:
    engine::ComponentLink<engine::Image> iconResources;
    engine::ComponentLink<engine::Text> countText;
    engine::Color increaseColor{0.0F, 1.0F, 0.0F, 1.0F};
    engine::Color decreaseColor{1.0F, 0.0F, 0.0F, 1.0F};

    void Init(const level::Resource& resource);
};

// A score that rises where it was earned, or flies on an arc to the score counter.
class PopupScoreElementGUI final : public PopupBase
{
public:
    // A flight that will not reach its target still lands after this many times its straight
    // way, so the score it carries is always added.
    static constexpr float GIVE_UP_FACTOR = 4.0F;

    engine::ComponentLink<engine::Text> countText;
    engine::ComponentLink<engine::ParticleSystem> trail;
    engine::Color color{1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F};

    void Init(int score);
    using PopupBase::DoPopUp;
    // The arc flight; on arrival the pop-up is removed, then `callback` runs.
    void DoPopUp(engine::Vec2 from, engine::Vec2 to, float speed, std::function<void()> callback);

    // The control point of the flight's arc: to the right of the way when it goes right, to its
    // left when it goes left.
    [[nodiscard]] static engine::Vec2 ControlPoint(engine::Vec2 from, engine::Vec2 to);

private:
    [[nodiscard]] engine::Routine
    Fly(engine::Vec2 from, engine::Vec2 to, float speed, std::function<void()> callback);
    void Complete(const std::function<void()>& callback);
};

}  // namespace game::hud

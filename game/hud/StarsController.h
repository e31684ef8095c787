#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"

#include <vector>

namespace engine
{
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace game::level
{
struct Level;
}  // namespace game::level

namespace game::hud
{

// A star mark's flight to the bar's edge when its limit passes.
class StarItem final : public engine::Component
{
public:
    // Plays "star_disappear" and flies on an arc from `from` to `to`.
    [[nodiscard]] engine::Routine MoveToPoint(engine::Vec2 from, engine::Vec2 to, float speed);
};

// The star clock: watches the time bar's fill; ten seconds before each star limit it ticks, and
// when the limit passes the star's mark bursts, flies to the bar's right edge and vanishes, in the
// order three, two, one stars.
class StarsController final : public engine::Component
{
public:
    static constexpr float WARNING_SECONDS = 10.0F;

    engine::ComponentLink<engine::Image> time;
    // [0] the three-star mark, [1] two stars, [2] one star.
    std::vector<engine::ComponentLink<engine::Image>> stars;
    engine::ComponentLink<engine::GameObject> rightEdge;
    float speed = 400.0F;
    engine::ComponentLink<engine::ParticleSystem> miniExplosion;
    // Fill thresholds; a fill below one means the clock is past that limit (or within 10 s of it).
    float time1 = -1.0F;
    float time2 = -1.0F;
    float time3 = -1.0F;
    bool star1Effect = false;
    bool star2Effect = false;
    bool star3Effect = false;
    float time1Sfx = -1.0F;
    float time2Sfx = -1.0F;
    float time3Sfx = -1.0F;
    bool star1Sfx = false;
    bool star2Sfx = false;
    bool star3Sfx = false;

    // A level without a length loses no star by the clock.
    void InitTime(const level::Level& level);
    [[nodiscard]] engine::Routine StarEffect();
    [[nodiscard]] engine::Routine EffectMiniExplosion(engine::Image& star);

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine LoseStar(int index);
};

}  // namespace game::hud

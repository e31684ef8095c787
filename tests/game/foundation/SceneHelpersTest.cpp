#include "engine/core/World.h"
#include "game/foundation/CameraRepeater.h"
#include "game/foundation/RawImageOffsetMover.h"

#include <gtest/gtest.h>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

// Stand for the engine's camera and raw image: the fields the helpers copy and move.
class OrthoCamera final : public engine::Component
{
public:
    float OrthographicSize = 5.0F;
};

class ScrolledImage final : public engine::Component
{
public:
    engine::Rect UvRect{0.0F, 0.0F, 1.0F, 1.0F};
};

using CameraRepeater = game::foundation::CameraRepeaterFor<OrthoCamera>;
using RawImageOffsetMover = game::foundation::RawImageOffsetMoverFor<ScrolledImage>;

TEST(CameraRepeater, CopiesPlacementAndSizeEveryFrame)
{
    engine::World world;
    engine::GameObject& main = world.CreateObject("main");
    OrthoCamera& target = main.AddComponent<OrthoCamera>();
    engine::GameObject& holder = world.CreateObject("holder");
    // The turned parent tells world rotation from local: reaching 30 degrees in the world takes a
    // local 20 here, and copying 30 as the local value would give 40.
    holder.transform().LocalRotation = 10.0F;
    engine::GameObject& copy = world.CreateObject("copy", &holder.transform());
    OrthoCamera& own = copy.AddComponent<OrthoCamera>();
    copy.AddComponent<CameraRepeater>().targetCamera.Set(&target);
    main.transform().LocalPosition = {3.0F, 4.0F};
    main.transform().LocalRotation = 30.0F;
    target.OrthographicSize = 7.5F;
    world.Step(STEP, STEP);
    EXPECT_NEAR(copy.transform().Position().X, 3.0F, 1e-5F);
    EXPECT_NEAR(copy.transform().Position().Y, 4.0F, 1e-5F);
    EXPECT_NEAR(copy.transform().Rotation(), 30.0F, 1e-5F);
    EXPECT_EQ(own.OrthographicSize, 7.5F);
}

TEST(RawImageOffsetMover, MovesTheTextureByTheFixedStep)
{
    engine::World world;
    engine::GameObject& object = world.CreateObject("water");
    ScrolledImage& image = object.AddComponent<ScrolledImage>();
    RawImageOffsetMover& mover = object.AddComponent<RawImageOffsetMover>();
    mover.speedX = 0.5F;
    mover.speedY = -1.0F;
    mover.power = 2.0F;
    // 0.1 s is five fixed steps of 0.02 s.
    world.Step(0.1F, 0.1F);
    // Each step moves X by 0.5 * 2 * 0.02 = 0.02, so five make 0.1; Y moves by -0.04 a step, which
    // makes -0.2.
    EXPECT_NEAR(image.UvRect.X, 0.1F, 1e-5F);
    EXPECT_NEAR(image.UvRect.Y, -0.2F, 1e-5F);
    EXPECT_EQ(image.UvRect.Width, 1.0F);
    world.GetClock().TimeScale = 0.5F;
    mover.unscaled = true;
    // Half speed gives half the fixed steps, each worth twice the real time.
    world.Step(0.2F, 0.2F);
    // 0.2 s at half speed is again five steps, now worth 0.04 s each: 5 * 0.5 * 2 * 0.04 = 0.2 on
    // top of 0.1.
    EXPECT_NEAR(image.UvRect.X, 0.3F, 1e-4F);
}

}  // namespace

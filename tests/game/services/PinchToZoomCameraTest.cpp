/*
 * Checks how touches zoom and move an orthographic camera by driving the real components in a test
 * world. Make builds the camera for every test but the pause one; touches then go in through
 * HandleTouches, often by way of Finger, the world is stepped where movement takes time, and the
 * result is read from the shared camera pointer. The expected numbers rest on a size held between
 * 450 and 768 and on a centre that may stray from its start only as far as the size leaves room up
 * to 768.
 */
#include "game/services/PinchToZoomCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using game::services::PinchToZoomCamera;
using game::services::Touch;
using game::services::TouchPhase;

constexpr float ASPECT = 16.0F / 9.0F;

class PinchToZoomCameraTest : public clearway::test::WorldTest
{
protected:
    // The aspect and size are set before the step, so callers read limits and send touches to a
    // component that has already run a frame with them. Each call points the fixture's camera at
    // the new object.
    PinchToZoomCamera& Make(engine::Vec2 start, float size)
    {
        engine::GameObject& object = world.CreateObject("Camera");
        object.transform().SetPosition(start);
        camera = &object.AddComponent<engine::Camera>();
        camera->OrthographicSize = size;
        auto& touch = object.AddComponent<PinchToZoomCamera>();
        touch.Aspect = ASPECT;
        Step();
        return touch;
    }

    [[nodiscard]] engine::Vec2 At() const { return camera->transform().Position(); }

    // The delta is passed on as given and not worked out from earlier positions, so a test has to
    // keep the two in agreement: going from 100 to 110 needs {10, 0}.
    void Finger(PinchToZoomCamera& touch, TouchPhase phase, engine::Vec2 at, engine::Vec2 delta = {})
    {
        const std::array<Touch, 1> one{Touch{phase, at, delta}};
        touch.HandleTouches(one);
    }

    engine::Camera* camera = nullptr;
};

struct BoundsCase
{
    const char* Name;
    engine::Vec2 Start;
    float Size;
    float MinX;
    float MaxX;
    float MinY;
    float MaxY;
};

class CameraBoundsTest : public PinchToZoomCameraTest, public ::testing::WithParamInterface<BoundsCase>
{
};

TEST_P(CameraBoundsTest, TheCentreStaysInsideTheWidestViewAroundTheStart)
{
    const BoundsCase& c = GetParam();
    const PinchToZoomCamera& touch = Make(c.Start, c.Size);
    EXPECT_NEAR(touch.MinX(), c.MinX, 1e-2F);
    EXPECT_NEAR(touch.MaxX(), c.MaxX, 1e-2F);
    EXPECT_NEAR(touch.MinY(), c.MinY, 1e-2F);
    EXPECT_NEAR(touch.MaxY(), c.MaxY, 1e-2F);
    // The start is always inside, so the camera does not jump.
    EXPECT_NEAR(At().X, c.Start.X, 1e-2F);
    EXPECT_NEAR(At().Y, c.Start.Y, 1e-2F);
}

constexpr float ROOM_X = (768.0F - 450.0F) * ASPECT;

// The room on each side is 768 minus the size, times the aspect for X. AwayMiddle has 768 - 600 =
// 168, so Y runs from 2000 - 168 = 1832 to 2168 and X about 298.7 either way. A size of 900 gives
// zero room, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Starts,
    CameraBoundsTest,
    ::testing::Values(BoundsCase{"OriginClosest", {0, 0}, 450, -ROOM_X, ROOM_X, -318, 318},
                      BoundsCase{"OriginWidest", {0, 0}, 768, 0, 0, 0, 0},
                      BoundsCase{"OriginWiderThanAllowed", {0, 0}, 900, 0, 0, 0, 0},
                      BoundsCase{"AwayClosest", {1000, -300}, 450, 1000 - ROOM_X, 1000 + ROOM_X, -618, 18},
                      BoundsCase{
                          "AwayMiddle", {-50, 2000}, 600, -50 - 168 * ASPECT, -50 + 168 * ASPECT, 1832, 2168},
                      BoundsCase{"AwayWidest", {1000, -300}, 768, 1000, 1000, -300, -300}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.Name); });

TEST_F(PinchToZoomCameraTest, PinchingStopsAtTheLimitsAndSpreadingComesCloser)
{
    PinchToZoomCamera& touch = Make({0, 0}, 600);
    // Fingers 100 px apart moving 50 px further apart each.
    const std::array<Touch, 2> spread{Touch{TouchPhase::Moved, {200, 100}, {50, 0}},
                                      Touch{TouchPhase::Moved, {100, 100}, {-50, 0}}};
    // Taking the deltas back, both fingers were at x 150, so the gap grew from 0 to 100 px. At 0.8
    // per pixel that takes 80 off the size, from 600 to 520; the first repeat below would reach
    // 440 and is held at 450.
    touch.HandleTouches(spread);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 600.0F - 100.0F * 0.8F);
    for (int i = 0; i < 10; ++i)
    {
        touch.HandleTouches(spread);
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 450.0F);
    touch.Zoom(-10000.0F);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 768.0F);
    EXPECT_FLOAT_EQ(touch.MaxX(), 0.0F);
}

TEST_F(PinchToZoomCameraTest, ADragMovesAgainstTheFingerOnlyAfterTheSwipeTime)
{
    PinchToZoomCamera& touch = Make({0, 0}, 450);
    Finger(touch, TouchPhase::Began, {100, 100});
    Finger(touch, TouchPhase::Moved, {110, 100}, {10, 0});
    Step(10);
    EXPECT_FLOAT_EQ(At().X, 0.0F);
    // The earlier move came too soon after Began and is dropped, not saved up. If it still
    // counted, the camera would end at -130 instead of -65.
    StepSeconds(0.2F);
    Finger(touch, TouchPhase::Moved, {120, 100}, {10, 0});
    Step(10);
    // k = (450 + 200) * 0.01 = 6.5
    EXPECT_NEAR(At().X, -65.0F, 1e-3F);
    // This touch has already become a drag, so lifting the finger 280 px further on neither starts
    // a glide nor moves the camera.
    Finger(touch, TouchPhase::Ended, {400, 100});
    Step(60);
    EXPECT_FALSE(touch.IsGliding());
    EXPECT_NEAR(At().X, -65.0F, 1e-3F);
}

TEST_F(PinchToZoomCameraTest, AQuickSwipeGlidesAndAShortTapDoesNothing)
{
    PinchToZoomCamera& touch = Make({0, 0}, 450);
    Finger(touch, TouchPhase::Began, {100, 100});
    Finger(touch, TouchPhase::Ended, {130, 100});
    EXPECT_FALSE(touch.IsGliding());

    Finger(touch, TouchPhase::Began, {100, 100});
    // The swipe is long enough to carry the camera far past its limits, so the glide has to end on
    // the upper one, 768 - 450 = 318.
    Finger(touch, TouchPhase::Ended, {100, 10000});
    EXPECT_TRUE(touch.IsGliding());
    StepSeconds(1.0F);
    EXPECT_FALSE(touch.IsGliding());
    EXPECT_NEAR(At().Y, 318.0F, 1e-3F);

    // A new touch stops a glide where it is.
    Finger(touch, TouchPhase::Began, {100, 100});
    Finger(touch, TouchPhase::Ended, {100, -10000});
    Step(5);
    const float during = At().Y;
    Finger(touch, TouchPhase::Began, {100, 100});
    Step(30);
    EXPECT_FLOAT_EQ(At().Y, during);
}

TEST_F(PinchToZoomCameraTest, AnActivePauseObjectIgnoresEveryTouch)
{
    engine::GameObject& shadow = world.CreateObject("Shadow");
    engine::GameObject& object = world.CreateObject("Camera");
    camera = &object.AddComponent<engine::Camera>();
    camera->OrthographicSize = 600;
    auto& touch = object.AddComponent<PinchToZoomCamera>();
    touch.Aspect = ASPECT;
    // Make steps the world before it returns, so the camera is built by hand here to have the
    // pause object in place on the first frame.
    touch._shadowObject.Set(&shadow);
    Step();
    touch.SetZoomPause(false);
    touch.Zoom(0.0F);
    const std::array<Touch, 2> spread{Touch{TouchPhase::Moved, {200, 100}, {50, 0}},
                                      Touch{TouchPhase::Moved, {100, 100}, {-50, 0}}};
    touch.HandleTouches(spread);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 600.0F);
    shadow.SetActive(false);
    touch.HandleTouches(spread);
    EXPECT_LT(camera->OrthographicSize, 600.0F);
}

}  // namespace

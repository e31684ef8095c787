/*
 * Checks the pieces that move on the map screen by stepping a scratch world and comparing
 * positions. The parallax tests move a camera object and step, because a layer reacts to the
 * camera only while the world runs. The cloud and tween tests watch a rectangle's anchored
 * position in the same way. Each test takes its first step only after its own setup, since start
 * offsets and wrap limits must be in place by then.
 */
#include "game/frontend/MapDecoration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace
{

using game::frontend::CloudController;
using game::frontend::ParallaxBackground;

class MapDecorationTest : public clearway::test::WorldTest
{
protected:
    MapDecorationTest()
        : WorldTest(clearway::test::Packages::Scratch)
    {
        // The member initialiser below has already created the object when this body runs.
        cameraObject.AddComponent<engine::Camera>();
    }

    void CameraTo(float x) { cameraObject.transform().SetPosition({x, 0.0F}); }

    [[nodiscard]] float FixedStep() { return world.GetClock().FixedDeltaTime; }

    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
};

TEST_F(MapDecorationTest, AForcedLayerKeepsItsStartOffsetFromTheCamera)
{
    // The camera stands at 40 before the layer's first step, so the kept offset is -60 - 40 =
    // -100. With the camera at 300 the layer must be at 200.
    CameraTo(40.0F);
    engine::GameObject& layer = world.CreateObject("Far");
    layer.transform().SetPosition({-60.0F, 25.0F});
    layer.AddComponent<ParallaxBackground>().force = true;
    Step();
    for (const float x : {300.0F, -120.0F})
    {
        CameraTo(x);
        Step(3);
        EXPECT_FLOAT_EQ(layer.transform().Position().X, x - 100.0F) << "camera at " << x;
        EXPECT_FLOAT_EQ(layer.transform().Position().Y, 25.0F);
    }
}

TEST_F(MapDecorationTest, AFreeLayerFollowsEachCameraMoveByItsFraction)
{
    CameraTo(0.0F);
    engine::GameObject& layer = world.CreateObject("Near");
    auto& parallax = layer.AddComponent<ParallaxBackground>();
    parallax.powerParallax = 2.0F;
    Step();
    const float start = layer.transform().LocalPosition.X;
    // The expected shift per unit of camera travel includes the fixed step, so the test holds for
    // whatever step length the clock uses.
    const float fraction = 2.0F * ParallaxBackground::GLOBAL_POWER_FACTOR * FixedStep();

    CameraTo(200.0F);
    // Three steps follow one move, yet the expected shift is that of a single move: the second and
    // third step must add nothing.
    Step(3);
    const float afterRight = layer.transform().LocalPosition.X;
    EXPECT_NEAR(afterRight - start, 200.0F * fraction, 1e-4F);

    // Only the move since the last step counts, also backwards; a still camera moves nothing.
    CameraTo(50.0F);
    Step(3);
    EXPECT_NEAR(layer.transform().LocalPosition.X - afterRight, -150.0F * fraction, 1e-4F);
    const float settled = layer.transform().LocalPosition.X;
    Step(5);
    EXPECT_FLOAT_EQ(layer.transform().LocalPosition.X, settled);
}

TEST_F(MapDecorationTest, AnInterfaceCloudPastItsEndWrapsToTheStartLessItsWidth)
{
    engine::GameObject& strip = world.CreateObject("Strip");
    engine::GameObject& cloud = world.CreateObject("Cloud");
    auto& rect = cloud.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({120.0F, 40.0F});
    // The cloud starts one unit before maxX, and its speed carries it over the edge in a single
    // step. The result is exactly -500 - 120 = -620, so the distance past the edge is not carried
    // over.
    rect.SetAnchoredPosition({499.0F, 30.0F});
    auto& controller = strip.AddComponent<CloudController>();
    controller.clouds.emplace_back().Set(&rect);
    controller.moveSpeed = 6000.0F;
    controller.maxX = 500.0F;
    controller.startX = -500.0F;
    Step();
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().X, -620.0F);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().Y, 30.0F);
    EXPECT_FLOAT_EQ(rect.Pivot().X, 0.0F);
    EXPECT_FLOAT_EQ(rect.Pivot().Y, 0.5F);
    // It keeps drifting from there.
    Step();
    EXPECT_GT(rect.AnchoredPosition().X, -620.0F);
}

TEST_F(MapDecorationTest, ATweenThatStartsOffStaysPutUntilItIsPlayed)
{
    WriteAsset("Objects/slider.json", R"({"name": "Slider", "components": [
        {"type": "RectTransform", "anchoredPosition": [-900, 0], "sizeDelta": [100, 50]},
        {"type": "TweenAnchoredPosition", "duration": 0.2, "from": [-900, 0], "to": [0, 0], "enabled": false}]})");
    // The folder is indexed after the file is written, so that the template can be found by its
    // path without the extension.
    templates.Index("Objects");
    engine::GameObject* slider = templates.Instantiate(world, "Objects/slider");
    ASSERT_NE(slider, nullptr);
    auto* tween = slider->GetComponent<engine::TweenAnchoredPosition>();
    auto* rect = slider->GetComponent<engine::RectTransform>();
    ASSERT_NE(tween, nullptr);
    ASSERT_NE(rect, nullptr);
    Step(30);
    EXPECT_FALSE(tween->Enabled());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, -900.0F);

    tween->PlayForward();
    Step();
    EXPECT_GT(rect->AnchoredPosition().X, -900.0F);
    EXPECT_LT(rect->AnchoredPosition().X, 0.0F);
    // Half a second is longer than the tween's 0.2 seconds, so it must rest exactly on its end
    // value.
    StepSeconds(0.5F);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, 0.0F);
}

}  // namespace

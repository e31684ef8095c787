/*
 * Checks the orthographic camera's mapping between world units and screen pixels, and how the main
 * camera and the screen size are found through the World. The parameterised test runs the same
 * geometry for several positions, zoom sizes and screen shapes, passing the screen size
 * explicitly. The last test leaves it out, so the size comes from the renderer provided to the
 * world.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
struct ProjectionCase
{
    std::string Name;
    engine::Vec2 CameraPosition;
    // Half the visible height in world units. Half the visible width follows from the screen's
    // shape as Size * Screen.X / Screen.Y.
    float Size;
    engine::Vec2 Screen;
};

// Names the case in test listings.
void PrintTo(const ProjectionCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CameraProjection : public testing::TestWithParam<ProjectionCase>
{
};

TEST_P(CameraProjection, ScreenAndWorldRoundTrip)
{
    const ProjectionCase& c = GetParam();
    engine::World world;
    engine::GameObject& object = world.CreateObject("camera");
    object.transform().LocalPosition = c.CameraPosition;
    auto& camera = object.AddComponent<engine::Camera>();
    camera.OrthographicSize = c.Size;

    // The camera's position is the middle of the screen, and its size reaches the top edge.
    EXPECT_FLOAT_EQ(camera.WorldToScreen(c.CameraPosition, c.Screen).X, c.Screen.X / 2);
    EXPECT_FLOAT_EQ(camera.WorldToScreen(c.CameraPosition, c.Screen).Y, c.Screen.Y / 2);
    // Going up by Size in the world lands on Screen.Y, so screen Y grows upwards and zero is the
    // bottom edge.
    EXPECT_NEAR(camera.WorldToScreen(c.CameraPosition + engine::Vec2{0.0F, c.Size}, c.Screen).Y, c.Screen.Y,
                1e-3);
    for (const engine::Vec2 p :
         {engine::Vec2{0.0F, 0.0F}, engine::Vec2{13.5F, -7.25F}, engine::Vec2{-300.0F, 42.0F}})
    {
        const engine::Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(p, c.Screen), c.Screen);
        EXPECT_NEAR(back.X, p.X, 1e-3);
        EXPECT_NEAR(back.Y, p.Y, 1e-3);
    }
    // Pixel (0, 0) is the lower left corner. For Origin720p that is Y = -5 and X = -5 * 1280 /
    // 720, about -8.89.
    const engine::Vec2 corner = camera.ScreenToWorld({0.0F, 0.0F}, c.Screen);
    EXPECT_NEAR(corner.Y, c.CameraPosition.Y - c.Size, 1e-3);
    EXPECT_NEAR(corner.X, c.CameraPosition.X - c.Size * c.Screen.X / c.Screen.Y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    CameraProjection,
    testing::Values(ProjectionCase{"Origin720p", {0.0F, 0.0F}, 5.0F, {1280.0F, 720.0F}},
                    ProjectionCase{"MovedWide", {12.0F, -3.0F}, 7.5F, {1920.0F, 1080.0F}},
                    ProjectionCase{"Portrait", {-4.0F, 9.0F}, 2.0F, {600.0F, 1000.0F}},
                    ProjectionCase{"LargeMap", {2500.0F, 1800.0F}, 540.0F, {1280.0F, 720.0F}}),
    [](const testing::TestParamInfo<ProjectionCase>& param) { return param.param.Name; });

TEST(Camera, UsesTheRenderersScreenAndFindsTheMainCamera)
{
    engine::World world;
    engine::NullRenderer renderer({800.0F, 400.0F});
    world.Provide<engine::Renderer>(&renderer);
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    engine::GameObject& off = world.CreateObject("off");
    // This camera is created first but disabled, so Main has to pass over it and return the later
    // one.
    off.AddComponent<engine::Camera>().SetEnabled(false);
    auto& camera = world.CreateObject("main").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(world), &camera);
    EXPECT_FLOAT_EQ(camera.WorldToScreen({0.0F, 0.0F}).X, 400.0F);
    // OrthographicSize is left at its default here: 400 px at 40 px a unit is 10 units of height,
    // which is a default size of 5.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(engine::ScreenSize(world)), 40.0F);
    // Providing a null pointer withdraws the renderer, and ScreenSize then falls back to its
    // constant.
    world.Provide<engine::Renderer>(nullptr);
    EXPECT_EQ(engine::ScreenSize(world), engine::DEFAULT_SCREEN_SIZE);
}
}  // namespace

/*
 * Measures how long the software renderer takes to draw one frame of many overlapping sprites. The
 * scene is built once, before the timing loop, from a fixed random seed, so the loop times
 * DrawFrame alone. The sprite's texture is painted offscreen, saved to a temporary PNG and loaded
 * back through the renderer that later draws it.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr int SPRITES = 1000;

// A 64x64 picture to paint, made with the renderer itself and read back as a file.
std::shared_ptr<engine::Texture> MakeTexture(engine::SdlRenderer& renderer)
{
    auto painter = engine::SdlRenderer::CreateOffscreen(64, 64);
    painter->BeginFrame({0.1F, 0.5F, 0.2F, 1.0F});
    painter->FillRect({{16.0F, 16.0F, 32.0F, 32.0F}}, {0.9F, 0.8F, 0.2F, 1.0F});
    painter->EndFrame();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "clearway-bench-sprite.png";
    (void)painter->SavePng(file);
    auto texture = renderer.LoadTexture(file, "bench");
    std::filesystem::remove(file);
    return texture;
}

// One frame of 1,000 sprites (64x64 pixels, some turned, some half transparent) at 1280x720
// through the software renderer, as a screenshot paints it.
void BM_SoftwareFrameOfSprites(benchmark::State& state)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(1280, 720);
    engine::World world;
    // The world gets a plain pointer while `renderer` keeps ownership; being declared first, it is
    // destroyed after the world.
    world.Provide<engine::Renderer>(renderer.get());
    world.CreateObject("camera").AddComponent<engine::Camera>().OrthographicSize = 3.6F;
    engine::Sprite sprite;
    sprite.Name = "bench";
    sprite.Source = MakeTexture(*renderer);
    engine::Random random(7);
    for (int i = 0; i < SPRITES; ++i)
    {
        engine::GameObject& object = world.CreateObject("sprite");
        // These ranges match the camera: 3.6 units up and down, and 3.6 * 1280 / 720 = 6.4 to
        // either side, so sprites are centred within the view.
        object.transform().LocalPosition = {random.Range(-6.4F, 6.4F), random.Range(-3.6F, 3.6F)};
        object.transform().LocalRotation = i % 4 == 0 ? random.Range(0.0F, 360.0F) : 0.0F;
        auto& painted = object.AddComponent<engine::SpriteRenderer>();
        painted.SetSprite(sprite);
        painted.SortingOrder = random.Range(0, 10);
        // Sprites whose index divides by 12 are both turned and half transparent.
        painted.Tint.A = i % 3 == 0 ? 0.5F : 1.0F;
    }
    for (auto _ : state)
    {
        engine::DrawFrame(world, *renderer);
    }
    world.Provide<engine::Renderer>(nullptr);
}

BENCHMARK(BM_SoftwareFrameOfSprites)->Unit(benchmark::kMillisecond);
}  // namespace

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/render/Font.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The packaged assets: the project's, or another folder of them to compare with
// (CLEARWAY_BENCH_ASSETS).
fs::path AssetFolder()
{
    if (const char* other = std::getenv("CLEARWAY_BENCH_ASSETS"))
    {
        return other;
    }
    return fs::path(CLEARWAY_SOURCE_DIR) / "assets";
}

// A fresh start of the game as the app makes it, painting through the software renderer, from
// the splash until the menu has faded in and one frame of it is painted; the frames it took (none
// when the menu was never reached). With `mixer` the clips
// are decoded by SDL2_mixer (on its silent driver) as in the window; without, the headless
// recording device reads only their headers.
int StartToMenu(bool mixer, const fs::path& scratch)
{
    engine::Packaged packaged(fs::path(CLEARWAY_SOURCE_DIR) / "data", AssetFolder());
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterComponents(registry);
    engine::TemplateLibrary templates(packaged, registry);
    for (const char* folder : {"Objects", "Tutorials", "Scenes", "Windows"})
    {
        templates.Index(folder);
    }
    engine::DataFolder dataFolder(scratch / "data");
    engine::Preferences preferences(scratch / "config");
    auto renderer = engine::SdlRenderer::CreateOffscreen(1280, 720);
    renderer->RegisterFont(std::string(engine::DEFAULT_FONT), packaged.AssetRoot() / "Fonts/DejaVuSans.ttf");
    engine::SdlAudioDevice audio;
    engine::World world;
    engine::HeadlessBackend backend(world);
    backend.UseRenderer(*renderer);
    if (mixer && audio.Open())
    {
        world.Provide<engine::AudioDevice>(&audio);
    }
    world.Provide(&packaged);
    world.Provide(&templates);
    world.Provide(&dataFolder);
    world.Provide(&preferences);
    game::foundation::ResourceManager::Init();
    game::RegisterScenes(world, templates);
    world.LoadScene(game::foundation::TransitionManager::ID_SCENE_SPLASH);
    // Settled: the menu is the active scene and its fade, made in its first frames, has gone.
    constexpr int FRAMES_TO_COVER = 2;
    int frame = 0;
    int activeSince = -1;
    bool settled = false;
    for (; frame < 1200 && !settled; ++frame)
    {
        backend.Step();
        if (activeSince < 0 && world.ActiveSceneId() == game::foundation::TransitionManager::ID_SCENE_MENU)
        {
            activeSince = frame;
        }
        settled =
            activeSince >= 0 && frame >= activeSince + FRAMES_TO_COVER && world.FindObject("Fade") == nullptr;
    }
    backend.SetDrawing(true);
    backend.Step();
    world.Shutdown();
    return settled ? frame : 0;
}

void BM_StartUpToMenu(benchmark::State& state)
{
    const bool mixer = state.range(0) != 0;
    if (mixer)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    const fs::path scratch = fs::temp_directory_path() / "clearway-bench-start-up";
    int frames = 0;
    for (auto _ : state)
    {
        fs::remove_all(scratch);
        frames = StartToMenu(mixer, scratch);
        if (frames == 0)
        {
            state.SkipWithError("the menu was not reached");
            break;
        }
    }
    // Frames of 1/60 s the window would show before the menu settles, on top of the work timed here.
    state.counters["frames"] = frames;
    fs::remove_all(scratch);
}

BENCHMARK(BM_StartUpToMenu)->ArgName("mixer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

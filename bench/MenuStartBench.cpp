/*
 * Times two headless starts, the bare engine and the whole game up to a usable menu, and reports
 * the mean of each with their ratio. Each pass runs the bare start and then the game start; both
 * measure themselves with a steady clock and return seconds, which the benchmark adds up. The bare
 * time includes shutting the world down, while the game's time is taken before its shutdown. The
 * game's data and preferences lie under one scratch folder, shared by the passes and removed after
 * the last.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/MenuManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only makes up a path and creates nothing on disk. The random number keeps runs apart.
fs::path Scratch()
{
    std::random_device device;
    return fs::temp_directory_path() / ("clearway-menu-bench-" + std::to_string(device()));
}

// The engine alone: a world on the headless backend with one empty scene, stepped once.
double BareStart()
{
    const auto began = Clock::now();
    engine::World world;
    engine::HeadlessBackend backend(world);
    // The scene has to be registered under its id before LoadScene can ask for that id.
    world.RegisterScene(0, "Empty",
                        [](engine::World& w, int /*id*/, const std::string& /*name*/)
                        { w.CreateObject("Root"); });
    world.LoadScene(0);
    backend.Step();
    world.Shutdown();
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// The game from the splash to the first frame in which the menu takes taps, headless: the fades
// and the splash picture's times run on the simulated clock and cost only their frames.
double MenuStart(const fs::path& scratch, int& frames)
{
    // The clock starts before the registries and template folders are set up, so that work counts
    // as part of the start.
    const auto began = Clock::now();
    engine::Packaged packaged(fs::path(CLEARWAY_SOURCE_DIR) / "data",
                              fs::path(CLEARWAY_SOURCE_DIR) / "assets");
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
    // Comes after the objects handed to it by address, so that it is destroyed before they are.
    engine::World world;
    engine::HeadlessBackend backend(world);
    world.Provide(&packaged);
    world.Provide(&templates);
    world.Provide(&dataFolder);
    world.Provide(&preferences);
    game::foundation::ResourceManager::Init();
    game::RegisterScenes(world, templates);
    world.LoadScene(game::foundation::TransitionManager::ID_SCENE_SPLASH);
    frames = 0;
    // The cap ends a run whose menu never becomes ready, and frames then stays at 2000. Otherwise
    // the successful step is not counted: a menu ready after the 300th step leaves 299.
    for (; frames < 2000; ++frames)
    {
        backend.Step();
        // Inited() is asked before I(), so the menu manager is not reached for until it exists.
        if (world.ActiveSceneId() == game::foundation::TransitionManager::ID_SCENE_MENU
            && game::frontend::MenuManager::Inited() && game::frontend::MenuManager::I().Ready())
        {
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    world.Shutdown();
    return seconds;
}

// The library's own time also covers the game's teardown, so the counters are the figures to
// compare.
void BM_StartToInteractiveMenu(benchmark::State& state)
{
    const fs::path scratch = Scratch();
    double bare = 0.0;
    double menu = 0.0;
    int frames = 0;
    for (auto _ : state)
    {
        bare += BareStart();
        // The seconds add up over the passes, but frames is overwritten, so its counter shows the
        // last pass.
        menu += MenuStart(scratch, frames);
    }
    fs::remove_all(scratch);
    const auto runs = static_cast<double>(state.iterations());
    // Summed seconds become mean milliseconds: 0.006 s over three passes gives 2 ms.
    state.counters["bare_ms"] = 1000.0 * bare / runs;
    state.counters["menu_ms"] = 1000.0 * menu / runs;
    state.counters["ratio"] = bare > 0.0 ? menu / bare : 0.0;
    state.counters["frames"] = frames;
}

BENCHMARK(BM_StartToInteractiveMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

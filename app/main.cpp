#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameModule.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
constexpr float HEADLESS_STEP = 1.0F / 60.0F;
constexpr int DEFAULT_HEADLESS_FRAMES = 600;

struct Options
{
    bool Headless = false;
    std::optional<int> Frames;
    std::uint64_t Seed = 1;
    std::optional<int> Level;
    std::optional<int> Autoplay;
    std::optional<std::string> Screenshot;
    std::optional<std::string> DataDir;
    std::optional<std::string> ConfigDir;
    std::optional<std::string> Data;
    std::optional<std::string> Assets;
};

int NotBuiltYet(const char* flag)
{
    std::fprintf(stderr, "clearway: %s is not built yet\n", flag);
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App cli{"clearway: clear the roads, gather, build and beat the star clock"};
    cli.add_flag("--headless", options.Headless, "Run without a window on the simulated clock");
    cli.add_option("--frames", options.Frames, "Frames to run headless before quitting")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.Seed, "Seed of the run's random source");
    cli.add_option("--level", options.Level, "Go straight into this level")->check(CLI::PositiveNumber);
    cli.add_option("--autoplay", options.Autoplay, "Let the bot play this level and print its result")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.Screenshot, "Save a PNG of the last frame");
    cli.add_option("--data-dir", options.DataDir, "Writable data folder");
    cli.add_option("--config-dir", options.ConfigDir, "Folder of the preferences store");
    cli.add_option("--data", options.Data, "Packaged data folder");
    cli.add_option("--assets", options.Assets, "Packaged assets folder");
    CLI11_PARSE(cli, argc, argv);

    if (options.Level)
    {
        return NotBuiltYet("--level");
    }
    if (options.Autoplay)
    {
        return NotBuiltYet("--autoplay");
    }
    if (options.Screenshot)
    {
        return NotBuiltYet("--screenshot");
    }

    const std::filesystem::path root = engine::Packaged::FindRootNear(argv[0]);
    engine::Packaged packaged(options.Data ? std::filesystem::path(*options.Data) : root / "data",
                              options.Assets ? std::filesystem::path(*options.Assets) : root / "assets");
    engine::ComponentRegistry registry;
    game::RegisterComponents(registry);
    engine::TemplateLibrary templates(packaged, registry);
    templates.Index("Objects");
    templates.Index("Scenes");

    engine::World world;
    world.Rng().Seed(options.Seed);
    world.Provide(&packaged);
    world.Provide(&templates);
    game::RegisterScenes(world, templates);
    world.LoadScene(0);

    int exitCode = 0;
    if (options.Headless)
    {
        const int frames = options.Frames.value_or(DEFAULT_HEADLESS_FRAMES);
        for (int frame = 0; frame < frames && !world.QuitRequested(); ++frame)
        {
            world.Step(HEADLESS_STEP, HEADLESS_STEP);
        }
    }
    else
    {
        exitCode = engine::RunWindow(world, {});
    }
    world.Shutdown();
    return exitCode;
}

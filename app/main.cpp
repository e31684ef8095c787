#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/io/UserFolders.h"
#include "engine/render/Font.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/bot/CampaignRun.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/services/UrlOpener.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int DEFAULT_HEADLESS_FRAMES = 600;
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;

using FontList = std::vector<std::pair<std::string, std::filesystem::path>>;

// The template folders of the packaged assets: map objects, tutorials, scenes, window parts.
constexpr const char* TEMPLATE_FOLDERS[] = {"Objects", "Tutorials", "Scenes", "Windows"};

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

// SIGINT and SIGTERM end the run the way closing the window does: the loop stops after the
// frame and the quit-time teardown (and its saves) runs.
void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Turns a caught stop signal into a quit request, from inside the frame loop.
class QuitOnSignal final : public engine::Component
{
protected:
    void Update() override
    {
        if (g_stopSignal != 0 && !world().QuitRequested())
        {
            engine::log::Info("Stopping on signal {}", static_cast<int>(g_stopSignal));
            world().RequestQuit();
        }
    }
};

struct Options
{
    bool Headless = false;
    std::optional<int> Frames;
    std::uint64_t Seed = 1;
    std::optional<int> Level;
    std::optional<int> Autoplay;
    std::optional<int> Campaign;
    std::string Mode = "normal";
    std::optional<std::string> Screenshot;
    std::optional<std::string> DataDir;
    std::optional<std::string> ConfigDir;
    std::optional<std::string> Data;
    std::optional<std::string> Assets;
};

FontList PackagedFonts(const engine::Packaged& packaged)
{
    FontList fonts;
    if (const auto file = packaged.AssetPath("Fonts/DejaVuSans.ttf"))
    {
        fonts.emplace_back(std::string(engine::DEFAULT_FONT), *file);
    }
    return fonts;
}

// The software renderer that paints a screenshot; none when it cannot be made.
std::unique_ptr<engine::SdlRenderer> UseOffscreenRenderer(engine::HeadlessBackend& backend,
                                                          const FontList& fonts)
{
    auto offscreen = engine::SdlRenderer::CreateOffscreen(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (offscreen)
    {
        for (const auto& [name, file] : fonts)
        {
            offscreen->RegisterFont(name, file);
        }
        backend.UseRenderer(*offscreen);
    }
    return offscreen;
}

// Runs on the simulated clock with no display and no sound card. A screenshot paints only the
// last frame, through the software renderer.
int RunHeadless(engine::World& world, const Options& options, const FontList& fonts)
{
    engine::HeadlessBackend backend(world,
                                    {static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)});
    std::unique_ptr<engine::SdlRenderer> offscreen;
    if (options.Screenshot)
    {
        offscreen = UseOffscreenRenderer(backend, fonts);
        if (!offscreen)
        {
            return 1;
        }
    }
    const int frames = options.Frames.value_or(DEFAULT_HEADLESS_FRAMES);
    int exitCode = 0;
    if (offscreen)
    {
        backend.Run(std::max(frames - 1, 0));
        backend.SetDrawing(true);
        backend.Step();
        if (!offscreen->SavePng(*options.Screenshot))
        {
            exitCode = 1;
        }
    }
    else
    {
        backend.Run(frames);
    }
    // Quit-time hooks run while the backend's services still exist.
    world.Shutdown();
    return exitCode;
}

// The bot plays one level on its own profile and prints its result as one JSON line. Nothing is
// drawn unless a screenshot of the last frame is asked for.
int RunAutoplay(engine::World& world, const Options& options, const FontList& fonts)
{
    const int mode = game::bot::ModeFromName(options.Mode).value_or(0);
    engine::HeadlessBackend backend(world,
                                    {static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)});
    // Pictures decode through the software renderer from the start, but only the last frame paints.
    std::unique_ptr<engine::SdlRenderer> offscreen;
    if (options.Screenshot)
    {
        offscreen = UseOffscreenRenderer(backend, fonts);
        if (!offscreen)
        {
            return 2;
        }
    }
    game::bot::AutoplayResult result;
    bool screenshotSaved = true;
    {
        game::bot::BotProfile profile(mode);
        game::bot::EnterLevel(world, *options.Autoplay);
        game::bot::AutoPlayer::Settings settings;
        settings.Level = *options.Autoplay;
        settings.Mode = mode;
        settings.ScreenSize = {static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)};
        game::bot::AutoPlayer bot(world, backend, settings);
        result = bot.Play();
        if (offscreen)
        {
            backend.SetDrawing(true);
            backend.Step();
            screenshotSaved = offscreen->SavePng(*options.Screenshot);
        }
    }
    // Quit-time hooks run while the backend's services still exist.
    world.Shutdown();
    std::cout << result.ToJson() << std::endl;
    if (!result.Finished)
    {
        std::fprintf(stderr, "clearway: the bot gave up on level %d: %s\n", result.Level,
                     result.Reason.c_str());
        return 1;
    }
    return screenshotSaved ? 0 : 1;
}

// The campaign from the splash on, as a player plays it, on the profile of the data folder: one
// JSON line per finished level; the reason and the screen it stopped on when it gets stuck.
int RunCampaign(engine::World& world, const Options& options)
{
    const int mode = game::bot::ModeFromName(options.Mode).value_or(0);
    engine::HeadlessBackend backend(world,
                                    {static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)});
    game::bot::CampaignPlayer::Settings settings;
    settings.Levels = *options.Campaign;
    settings.Mode = mode;
    settings.ScreenSize = {static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)};
    world.LoadScene(0);
    game::bot::CampaignPlayer player(world, backend, settings);
    const bool finished =
        player.Play([](const game::bot::AutoplayResult& result)
                    { std::cout << game::bot::CampaignPlayer::LevelLine(result) << std::endl; });
    // Quit-time hooks (and their saves) run while the backend's services still exist.
    world.Shutdown();
    if (!finished)
    {
        std::fprintf(stderr, "clearway: the campaign stopped on the screen \"%s\": %s\n",
                     player.Screen().c_str(), player.Reason().c_str());
        return 1;
    }
    return 0;
}
}  // namespace

// A throw that reaches here ends the run with its message, which is all a broken start-up can do.
int main(int argc, char** argv)  // NOLINT(bugprone-exception-escape)
{
    Options options;
    CLI::App cli{"clearway: clear the roads, gather, build and beat the star clock"};
    cli.add_flag("--headless", options.Headless, "Run without a window on the simulated clock");
    cli.add_option("--frames", options.Frames, "Frames to run headless before quitting")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.Seed, "Seed of the run's random source");
    cli.add_option("--level", options.Level, "Go straight into this level")->check(CLI::PositiveNumber);
    cli.add_option("--autoplay", options.Autoplay, "Let the bot play this level and print its result")
        ->check(CLI::PositiveNumber);
    cli.add_option("--campaign", options.Campaign, "Play this many levels of the campaign from the splash on")
        ->check(CLI::PositiveNumber);
    cli.add_option("--mode", options.Mode, "Game mode of the bot's profile")
        ->check(CLI::IsMember({"normal", "hard", "relax"}));
    cli.add_option("--screenshot", options.Screenshot, "Save a PNG of the last frame");
    cli.add_option("--data-dir", options.DataDir, "Writable data folder");
    cli.add_option("--config-dir", options.ConfigDir, "Folder of the preferences store");
    cli.add_option("--data", options.Data, "Packaged data folder");
    cli.add_option("--assets", options.Assets, "Packaged assets folder");
    CLI11_PARSE(cli, argc, argv);

    // The bot never touches a player's files: without --data-dir its data folder, and without
    // --config-dir its preferences, live in a scratch folder that goes with the run.
    std::optional<game::bot::ScratchFolder> scratch;
    if (options.Autoplay)
    {
        scratch.emplace();
        if (!scratch->Made())
        {
            std::fprintf(stderr, "clearway: cannot make a scratch folder for the bot\n");
            return 2;
        }
        if (!options.DataDir)
        {
            options.DataDir = (scratch->Path() / "data").string();
        }
        if (!options.ConfigDir)
        {
            options.ConfigDir = (scratch->Path() / "config").string();
        }
    }

    const std::filesystem::path root = engine::Packaged::FindRootNear(argv[0]);
    engine::Packaged packaged(options.Data ? std::filesystem::path(*options.Data) : root / "data",
                              options.Assets ? std::filesystem::path(*options.Assets) : root / "assets");
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterComponents(registry);
    engine::TemplateLibrary templates(packaged, registry);
    for (const char* folder : TEMPLATE_FOLDERS)
    {
        templates.Index(folder);
    }

    engine::DataFolder dataFolder(options.DataDir ? std::filesystem::path(*options.DataDir)
                                                  : engine::DefaultDataFolder());
    engine::Preferences preferences(options.ConfigDir ? std::filesystem::path(*options.ConfigDir)
                                                      : engine::DefaultConfigFolder());

    engine::World world;
    world.Rng().Seed(options.Seed);
    world.Provide(&packaged);
    world.Provide(&templates);
    world.Provide(&dataFolder);
    world.Provide(&preferences);
    // Addresses go to the desktop's opener from the window; a headless run has no desktop to
    // show them and records them instead.
    game::services::SystemUrlOpener systemOpener;
    game::services::RecordingUrlOpener recordingOpener;
    world.Provide<game::services::UrlOpener>(options.Headless || options.Autoplay || options.Campaign
                                                 ? static_cast<game::services::UrlOpener*>(&recordingOpener)
                                                 : &systemOpener);
    // Sprite and clip names in templates resolve through the asset lookup from the first frame.
    game::foundation::ResourceManager::Init();
    CatchStopSignals();
    engine::GameObject& signalWatch = world.CreateObject("QuitOnSignal");
    signalWatch.AddComponent<QuitOnSignal>();
    world.SurviveSceneLoads(signalWatch);
    game::RegisterScenes(world, templates);
    if (options.Autoplay)
    {
        return RunAutoplay(world, options, PackagedFonts(packaged));
    }
    if (options.Campaign)
    {
        return RunCampaign(world, options);
    }
    // Scene 0 carries the start-up settings: the settings file, the saved language, the profile
    // store and the volumes. --level skips the splash, the menu and the campaign map but not the
    // settings: the level scene starts the chosen level as the map would.
    if (options.Level)
    {
        game::foundation::ProjectSettings::Init();
        game::foundation::TransitionManager::I().TargetLevel = *options.Level;
        world.LoadScene(game::foundation::TransitionManager::ID_SCENE_GAME);
    }
    else
    {
        world.LoadScene(0);
    }

    const FontList fonts = PackagedFonts(packaged);
    int exitCode = 0;
    if (options.Headless)
    {
        exitCode = RunHeadless(world, options, fonts);
    }
    else
    {
        engine::WindowOptions window;
        window.Width = SCREEN_WIDTH;
        window.Height = SCREEN_HEIGHT;
        window.Fonts = fonts;
        if (options.Screenshot)
        {
            window.Screenshot = *options.Screenshot;
        }
        exitCode = engine::RunWindow(world, window);
    }
    world.Shutdown();
    return exitCode;
}

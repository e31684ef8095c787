// A level frame with twenty characters at work, and whole bot playthroughs.
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/render/Font.h"
#include "engine/render/FrameDrawer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelReader.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "game/level/UpgradesManager.h"
#include "game/objects/BaseResourceObject.h"
#include "game/objects/CampObject.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
constexpr float STEP = 1.0F / 60.0F;
constexpr int CHARACTERS = 20;

using game::level::GameManager;
using game::level::Resource;

// A place of work that stays: each character that arrives works its time and takes the reward
// home, so the crew keeps walking out, working and delivering.
class WorkSite final : public game::objects::BaseResourceObject
{
public:
    engine::Routine Use(ResourcesCallback callback) override
    {
        co_await WaitForCrew();
        co_await RunWorkTimer();
        if (FinishStage())
        {
            callback(Resources);
            ResetWork();
            CountStages = 1;
        }
    }
};

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The free point that the camp reaches nearest to the middle of those points, so the walks cross
// the map whatever the level's own ids are.
game::level::NodePtr MiddlePoint(game::level::Node& camp)
{
    std::vector<game::level::Node*> reached;
    std::unordered_set<const game::level::Node*> seen{&camp};
    std::vector<game::level::Node*> open{&camp};
    while (!open.empty())
    {
        game::level::Node* at = open.back();
        open.pop_back();
        for (game::level::Node* next : at->IncidentNodes())
        {
            if (next != nullptr && next->IsFree && seen.insert(next).second)
            {
                reached.push_back(next);
                open.push_back(next);
            }
        }
    }
    engine::Vec2 middle;
    for (const game::level::Node* node : reached)
    {
        middle = middle + node->Position * (1.0F / static_cast<float>(reached.size()));
    }
    const auto nearest = std::min_element(reached.begin(), reached.end(),
                                          [middle](const game::level::Node* a, const game::level::Node* b) {
                                              return engine::Vec2::Distance(a->Position, middle)
                                                     < engine::Vec2::Distance(b->Position, middle);
                                          });
    return nearest == reached.end() ? camp.shared_from_this() : (*nearest)->shared_from_this();
}

// Twenty workers of the built level kept busy: the camp holds twenty, and twenty work sites in a
// ring around the middle of the map each stand on a spur of the nearest point.
class TwentyAtWork
{
public:
    explicit TwentyAtWork(engine::World& world)
        : m_manager(GameManager::I())
        , m_camp(*m_manager.CampObject().As<game::objects::CampObject>())
    {
        m_camp.countCharacters = CHARACTERS;
        const game::level::NodePtr hub = MiddlePoint(*m_camp.Node);
        for (int i = 0; i < CHARACTERS; ++i)
        {
            const float angle = static_cast<float>(i) * 6.2831853F / CHARACTERS;
            const engine::Vec2 at{hub->Position.X + 120.0F * std::cos(angle),
                                  hub->Position.Y + 80.0F * std::sin(angle)};
            engine::GameObject& object = world.BeginBuild("site" + std::to_string(i));
            object.transform().LocalPosition = at;
            auto& site = object.AddComponent<WorkSite>();
            world.CreateInBuild("WorkPoint", object.transform());
            site.WorkPointNames = {"WorkPoint"};
            site.RequiredResources = {{Resource::Types::Worker, 1}};
            site.Resources = {{Resource::Types::Wood, 1}};
            site.DurationWork = 2.0F;
            site.Node = std::make_shared<game::level::Node>(at);
            site.Node->IsFree = false;
            m_manager.Graph.AddNode(site.Node, hub);
            world.EndBuild(object);
            site.Available = true;
            m_manager.AddObject(site);
            m_sites.push_back(&site);
        }
    }

    // Every free worker sets off for the next site.
    void SendFree()
    {
        if (m_camp.CountCharacters() <= 0)
        {
            return;
        }
        for (const auto& worker : m_camp.TakeFreeCharacters(m_camp.CountCharacters(), {}, false, false))
        {
            WorkSite& site = *m_sites[m_next++ % m_sites.size()];
            if (auto path = game::level::OverseerController::GetPathForCharacter(m_camp.Node, site.Node))
            {
                worker->MoveToObject(site, *path);
            }
        }
    }

    // Lets the crew spread out, then times one frame per iteration.
    void Measure(benchmark::State& state, engine::HeadlessBackend& backend)
    {
        for (int i = 0; i < 600; ++i)
        {
            SendFree();
            backend.Step();
        }
        double characters = 0.0;
        for (auto _ : state)
        {
            SendFree();
            backend.Step();
            characters += static_cast<double>(game::level::GameResourceManager::I().Characters.size());
        }
        state.counters["characters"] = characters / static_cast<double>(state.iterations());
    }

private:
    GameManager& m_manager;
    game::objects::CampObject& m_camp;
    std::vector<WorkSite*> m_sites;
    std::size_t m_next = 0;
};

// The level core alone, no scene around it: the world with the packaged templates and the
// actions table loaded, ready for a level to be built straight from its file.
struct LevelCore
{
    LevelCore()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        templates.Index("Objects");
        world.Provide(&packaged);
        world.Provide(&templates);
        game::level::ConfigManager& config = game::level::ConfigManager::Instance();
        while (!config.LoadEnded())
        {
            backend.Step();
        }
    }

    ~LevelCore() { world.Shutdown(); }

    LevelCore(const LevelCore&) = delete;
    LevelCore& operator=(const LevelCore&) = delete;

    // Builds the level and lets it run; the map objects' first checks come a second later.
    GameManager& Start(const game::level::Level& level)
    {
        game::level::UpgradesManager::I().DoInit(level.MaxUpgradeValues);
        game::level::LevelTaskController::I().DoInit(level);
        GameManager& manager = GameManager::I();
        manager.SetIsPause(false);
        manager.DoInit(level, 1);
        return manager;
    }

    const std::filesystem::path root = CLEARWAY_SOURCE_DIR;
    engine::Packaged packaged{root / "data", root / "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::World world;
    engine::HeadlessBackend backend{world};
};

void BM_LevelFrameWithTwentyCharacters(benchmark::State& state)
{
    // Missing placeholder pictures and sounds would flood the output.
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    {
        LevelCore core;
        core.Start(game::level::ReadLevel(ReadText(core.root / "data/Levels/Level01/Level.txt"), 1));
        core.backend.Run(30);
        TwentyAtWork crew(core.world);
        crew.Measure(state, core.backend);
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
}

BENCHMARK(BM_LevelFrameWithTwentyCharacters)->Unit(benchmark::kMicrosecond);

// Level 1 with `extra` more trees, each on its own point of a grid joined to the level's east end,
// in the level file's own form.
std::string LevelOneWithTrees(const std::filesystem::path& root, int extra)
{
    nlohmann::json level = nlohmann::json::parse(ReadText(root / "data/Levels/Level01/Level.txt"));
    nlohmann::json* objects = nullptr;
    nlohmann::json* graph = nullptr;
    for (auto& layer : level["LayerContainer"]["Layers"])
    {
        if (layer.contains("LayerObjectContainer"))
        {
            objects = &layer["LayerObjectContainer"]["Objects"];
        }
        if (layer.contains("PathGraph"))
        {
            graph = &layer["PathGraph"];
        }
    }
    // The grid hangs off the easternmost point.
    std::string eastEnd;
    double eastX = -1e30;
    for (const auto& point : (*graph)["Points"])
    {
        if (const double x = point["Position"]["x"].get<double>(); x > eastX)
        {
            eastX = x;
            eastEnd = point["ID"].get<std::string>();
        }
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(extra))));
    const auto pointId = [](int i) { return fmt::format("00000000-0000-4000-a000-{:012x}", i + 1); };
    const auto jointId = [](int i) { return fmt::format("00000000-0000-4000-b000-{:012x}", i + 1); };
    int joints = 0;
    for (int i = 0; i < extra; ++i)
    {
        const int column = i % side;
        const int row = i / side;
        (*graph)["Points"].push_back(
            {{"ID", pointId(i)}, {"Position", {{"x", eastX + 60.0 + column * 60}, {"y", 50 - row * 60}}}});
        const std::string west = column == 0 ? (row == 0 ? eastEnd : pointId(i - side)) : pointId(i - 1);
        (*graph)["Joints"].push_back(
            {{"ID", jointId(joints++)}, {"Point1ID", west}, {"Point2ID", pointId(i)}});
        (*objects)[fmt::format("00000000-0000-4000-c000-{:012x}", i + 1)] = {
            {"Name", "tree01"},
            {"PointIDs", {pointId(i)}},
            {"Position", {{"x", eastX + 60.0 + column * 60}, {"y", 110 - row * 60}}},
            {"Path", "Objects/tree01.png"},
            {"Flip", false},
            {"SpecialPointsID", nlohmann::json::array()},
            {"JoinObjectsIDs", nlohmann::json::array()}};
    }
    return level.dump();
}

// The level core with the twenty at work among many map objects: a frame should cost the same per
// object whether the map holds a hundred or thousands.
void BM_LevelFrameWithMapObjects(benchmark::State& state)
{
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    {
        LevelCore core;
        const int extra = static_cast<int>(state.range(0));
        GameManager& manager = core.Start(game::level::ReadLevel(LevelOneWithTrees(core.root, extra), 1));
        core.backend.Run(30);
        const auto mapObjects = static_cast<double>(manager.Objects.size());
        TwentyAtWork crew(core.world);
        crew.Measure(state, core.backend);
        state.counters["map_objects"] = mapObjects;
        // Time per map object, per frame.
        state.counters["per_object"] = benchmark::Counter(
            mapObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
}

BENCHMARK(BM_LevelFrameWithMapObjects)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Heap bytes in use (glibc's count).
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// The level start with many map objects: the build, then the frames until every object made its
// first check, a second in. Both the time and the heap kept per object should stay level from a
// hundred objects to thousands.
void BM_LevelStartWithMapObjects(benchmark::State& state)
{
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    const int extra = static_cast<int>(state.range(0));
    const std::string text = LevelOneWithTrees(CLEARWAY_SOURCE_DIR, extra);
    double mapObjects = 0.0;
    double heapKept = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const game::level::Level level = game::level::ReadLevel(text, 1);
        {
            LevelCore core;
            const double heapBefore = HeapInUse();
            state.ResumeTiming();
            GameManager& manager = core.Start(level);
            const auto allChecked = [&manager]
            {
                return std::all_of(manager.Objects.begin(), manager.Objects.end(),
                                   [](const game::level::NodeObjectMap::Entry& entry)
                                   { return entry.Object.empty() || entry.Object->FirstAvailableChecked(); });
            };
            // Ten seconds of game time at most.
            for (int frame = 0; frame < 600 && !(manager.inited && allChecked()); ++frame)
            {
                core.backend.Step();
            }
            state.PauseTiming();
            if (!allChecked())
            {
                state.SkipWithError("some map object never made its first check");
            }
            mapObjects = static_cast<double>(manager.Objects.size());
            heapKept += HeapInUse() - heapBefore;
        }
        state.ResumeTiming();
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
    state.counters["map_objects"] = mapObjects;
    state.counters["per_object"] = benchmark::Counter(
        mapObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_per_object"] = heapKept
                                        / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1))
                                        / std::max(mapObjects, 1.0);
}

BENCHMARK(BM_LevelStartWithMapObjects)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The world as the app makes it for the bot, on a scratch data folder.
struct AppWorld
{
    AppWorld()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        for (const char* folder : {"Objects", "Tutorials", "Scenes", "Windows"})
        {
            templates.Index(folder);
        }
        world.Provide(&packaged);
        world.Provide(&templates);
        world.Provide(&dataFolder);
        world.Provide(&preferences);
        game::foundation::ResourceManager::Init();
        game::RegisterScenes(world, templates);
    }

    ~AppWorld() { world.Shutdown(); }

    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    const std::filesystem::path root = CLEARWAY_SOURCE_DIR;
    game::bot::ScratchFolder scratch;
    engine::Packaged packaged{root / "data", root / "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::DataFolder dataFolder{scratch.Path() / "data"};
    engine::Preferences preferences{scratch.Path() / "config"};
    engine::World world;
    engine::HeadlessBackend backend{world};
};

// Lets the bot enter level 1 and press its way through the start window; false (the benchmark
// skipped with the bot's reason) when the level never starts.
bool StartLevelOne(benchmark::State& state, game::bot::AutoPlayer& bot)
{
    while (!(GameManager::Inited() && GameManager::I().GameStarted) && bot.Tick())
    {
    }
    if (!GameManager::Inited() || !GameManager::I().GameStarted)
    {
        state.SkipWithError(bot.Result().Reason.c_str());
        return false;
    }
    return true;
}

// The whole level scene: the same crew with the level's interface, windows and canvases around it,
// started by the bot through its start window.
void BM_LevelSceneFrameWithTwentyCharacters(benchmark::State& state)
{
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    {
        AppWorld app;
        game::bot::BotProfile profile(0);
        game::bot::EnterLevel(app.world, 1);
        game::bot::AutoPlayer::Settings settings;
        game::bot::AutoPlayer bot(app.world, app.backend, settings);
        // The bot only starts the level; from then on the crew is driven here.
        if (StartLevelOne(state, bot))
        {
            TwentyAtWork crew(app.world);
            crew.Measure(state, app.backend);
        }
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
}

BENCHMARK(BM_LevelSceneFrameWithTwentyCharacters)->Unit(benchmark::kMicrosecond);

// One frame of level 1 under way (map, characters, interface) painted at 1280x720 by the software
// renderer, as a screenshot or a window without a GPU paints it.
void BM_SoftwareLevelFrame(benchmark::State& state)
{
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    {
        AppWorld app;
        auto offscreen = engine::SdlRenderer::CreateOffscreen(1280, 720);
        if (const auto font = app.packaged.AssetPath("Fonts/DejaVuSans.ttf"))
        {
            offscreen->RegisterFont(std::string(engine::DEFAULT_FONT), *font);
        }
        app.backend.UseRenderer(*offscreen);
        game::bot::BotProfile profile(0);
        game::bot::EnterLevel(app.world, 1);
        game::bot::AutoPlayer::Settings settings;
        game::bot::AutoPlayer bot(app.world, app.backend, settings);
        if (StartLevelOne(state, bot))
        {
            // Some orders under way, so characters walk and bars show.
            for (int i = 0; i < 240 && bot.Tick(); ++i)
            {
            }
            for (auto _ : state)
            {
                engine::DrawFrame(app.world, *offscreen);
            }
        }
        app.world.Provide<engine::Renderer>(nullptr);
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
}

BENCHMARK(BM_SoftwareLevelFrame)->Unit(benchmark::kMillisecond);

// One window frame of level 1 started and left alone (its pulses and clocks still move) on a
// display without a GPU: the step, the recorded drawing, and painting only what changed. Times
// 60 is the share of one core the idle level takes.
void BM_WindowFrameOfAnIdleLevelWithoutGpu(benchmark::State& state)
{
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    {
        AppWorld app;
        auto window = engine::SdlRenderer::CreatePartialPainter(1280, 720);
        if (const auto font = app.packaged.AssetPath("Fonts/DejaVuSans.ttf"))
        {
            window->RegisterFont(std::string(engine::DEFAULT_FONT), *font);
        }
        app.backend.UseRenderer(*window);
        game::bot::BotProfile profile(0);
        game::bot::EnterLevel(app.world, 1);
        game::bot::AutoPlayer::Settings settings;
        game::bot::AutoPlayer bot(app.world, app.backend, settings);
        if (StartLevelOne(state, bot))
        {
            app.backend.SetDrawing(true);
            app.backend.Run(60);
            const std::uint64_t painted = window->PaintedFrames();
            for (auto _ : state)
            {
                app.backend.Step();
            }
            state.counters["painted_share"] = static_cast<double>(window->PaintedFrames() - painted)
                                              / static_cast<double>(state.iterations());
        }
        app.world.Provide<engine::Renderer>(nullptr);
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
}

BENCHMARK(BM_WindowFrameOfAnIdleLevelWithoutGpu)->Unit(benchmark::kMillisecond);

// The sample level whose file is largest.
int LargestSampleLevel(const std::filesystem::path& levels)
{
    int best = 1;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels))
    {
        const std::string name = entry.path().filename().string();
        const auto file = entry.path() / "Level.txt";
        if (name.rfind("Level", 0) != 0 || !std::filesystem::exists(file))
        {
            continue;
        }
        if (const auto size = std::filesystem::file_size(file); size > bestSize)
        {
            bestSize = size;
            best = std::stoi(name.substr(5));
        }
    }
    return best;
}

// The whole bot run as the app makes it, on a scratch profile: entering the level, the start and
// the play to the finish.
void BM_BotPlaysLargestSampleLevel(benchmark::State& state)
{
    const std::filesystem::path root = CLEARWAY_SOURCE_DIR;
    const int levelNumber = LargestSampleLevel(root / "data/Levels");
    // Missing placeholder pictures and sounds would flood the output.
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state)
    {
        game::bot::AutoplayResult result;
        {
            AppWorld app;
            game::bot::BotProfile profile(0);
            game::bot::EnterLevel(app.world, levelNumber);
            game::bot::AutoPlayer::Settings settings;
            settings.Level = levelNumber;
            game::bot::AutoPlayer bot(app.world, app.backend, settings);
            result = bot.Play();
        }
        if (!result.Finished)
        {
            state.SkipWithError(result.Reason.c_str());
            break;
        }
        gameSeconds += static_cast<double>(result.Frames) * STEP;
        wallSeconds += result.WallSeconds;
    }
    engine::log::SetMinimumLevel(engine::log::Level::Info);
    state.counters["level"] = levelNumber;
    state.counters["game_s"] =
        gameSeconds / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["wall_s"] =
        wallSeconds / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    // How many times faster than the level's own time the bot plays it.
    state.counters["game_per_wall"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}

BENCHMARK(BM_BotPlaysLargestSampleLevel)->Unit(benchmark::kMillisecond);

}  // namespace

#include "game/level/LevelBoot.h"

#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelReader.h"
#include "game/level/UpgradesManager.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace game::level
{

namespace
{
constexpr int LEVEL_SCENE = 3;
// Half the height of the view in world units: the sample maps fit with a margin.
constexpr float LEVEL_VIEW_HALF_HEIGHT = 250.0F;
constexpr engine::Color GROUND{0.36F, 0.55F, 0.29F, 1.0F};
}  // namespace

void LevelBoot::Start()
{
    StartRoutine(Boot());
}

engine::Routine LevelBoot::Boot()
{
    ConfigManager& config = ConfigManager::Instance();
    // Object costs adjusted by the build (the buttons' heroes) must not be overwritten by rows
    // arriving later, so the table is in before anything is spawned.
    co_await engine::WaitUntil([&config] { return config.LoadEnded(); });
    const auto* packaged = world().Service<engine::Packaged>();
    const std::string relative = fmt::format("Levels/Level{:02}/Level.txt", LevelNumber);
    const auto file = packaged != nullptr ? packaged->DataPath(relative) : std::nullopt;
    if (!file)
    {
        engine::log::Error("Level {}: no level file \"{}\"", LevelNumber, relative);
        co_return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        const Level level = ReadLevel(text.str(), LevelNumber);
        UpgradesManager::I().DoInit(level.MaxUpgradeValues);
        GameManager& manager = GameManager::I();
        // The level starts running at once: there is no start window on this path.
        manager.isPause = false;
        manager.DoInit(level, LevelNumber);
    }
    catch (const std::exception& e)
    {
        engine::log::Error("Level {} cannot be built: {}", LevelNumber, e.what());
    }
}

void RegisterDirectLevelScene(engine::World& world, int levelNumber)
{
    world.RegisterScene(LEVEL_SCENE, "Level", [levelNumber](engine::World& w, int /*id*/, const std::string& /*name*/) {
        engine::GameObject& camera = w.CreateObject("Main Camera");
        auto& view = camera.AddComponent<engine::Camera>();
        view.OrthographicSize = LEVEL_VIEW_HALF_HEIGHT;
        view.BackgroundColor = GROUND;
        engine::GameObject& boot = w.CreateObject("LevelBoot");
        boot.AddComponent<LevelBoot>().LevelNumber = levelNumber;
    });
}

}  // namespace game::level

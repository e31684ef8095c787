#include "game/scene/LevelStartController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/AwardHandler.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/PlayerProgress.h"
#include "game/hud/PanelStart.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelParser.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/UpgradesManager.h"

#include <exception>
#include <memory>

namespace game::scene
{

using foundation::TransitionManager;
using level::GameManager;

namespace
{
bool LevelBuilt()
{
    return GameManager::Inited() && GameManager::I().inited;
}

bool ActionsTableIn()
{
    return level::ConfigManager::Instance().LoadEnded();
}
}  // namespace

void LevelStartController::ConfigureLevelTime(level::Level& current)
{
    level::ILevelProgress* progress = level::LevelProgressOrNull();
    GameManager::ConfigureLevelTime(current,
                                    progress != nullptr ? progress->GameMode() : GameManager::MODE_NORMAL);
}

void LevelStartController::DoAwake()
{
    foundation::FadeManager::I().ForceFadeIn();
    // The front-end services the level calls offer themselves to the world when they wake; a
    // level entered straight from the command line may be the first to need them.
    frontend::AwardHandler::Init();
    frontend::GameBonusesManager::Init();
    frontend::GameBonusesProgressManager::Init();
    frontend::PlayerProgress::Init();
}

void LevelStartController::Start()
{
    StartRoutine(StartUp());
}

void LevelStartController::ReturnToMap(int levelNumber, const std::string& reason)
{
    engine::log::Error("Level {} cannot be played: {}; back to the campaign map", levelNumber, reason);
    TransitionManager::I().LoadMap();
}

engine::Routine LevelStartController::StartUp()
{
    const int number = TransitionManager::I().TargetLevel;
    // The build adjusts object costs (the buttons' heroes) that a table row arriving later would
    // overwrite, so the whole table is in before anything is spawned.
    co_await engine::WaitUntil(ActionsTableIn);

    std::shared_ptr<const level::Level> cached;
    std::string failure;
    try
    {
        cached = co_await level::LevelParser::Instance().GetLevel(number);
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    if (cached == nullptr)
    {
        ReturnToMap(number, failure.empty() ? "no level file, or an empty one" : failure);
        co_return;
    }
    CurrentLevel = *cached;
    ConfigureLevelTime(CurrentLevel);

    // Without its picture the level plays on an empty background.
    const std::shared_ptr<const engine::Sprite> back = co_await level::LevelParser::GetLevelBack(number);
    if (engine::SpriteRenderer* renderer = levelBack.Get(*this); renderer != nullptr && back != nullptr)
    {
        renderer->SetSprite(*back);
    }

    try
    {
        level::LevelTaskController::I().DoInit(CurrentLevel);
        level::UpgradesManager::I().DoInit(CurrentLevel.MaxUpgradeValues);
        GameManager::I().DoInit(CurrentLevel, number);
        if (level::IGameGUIManager* hud = level::GameGUIManagerOrNull())
        {
            hud->DoInit();
        }
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    if (!failure.empty())
    {
        ReturnToMap(number, failure);
        co_return;
    }

    co_await engine::WaitUntil(LevelBuilt);
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    level::LevelTaskPingController::I().DoInit(CurrentLevel);
    co_await foundation::FadeManager::I().FadeOut(FADE_OUT_SPEED);

    foundation::KSW_WindowManager& windows = foundation::KSW_WindowManager::I();
    foundation::KSW_BaseWindow* window = windows.GetWindow(START_WINDOW);
    hud::PanelStart* panel =
        window != nullptr ? window->gameObject().GetComponent<hud::PanelStart>() : nullptr;
    if (panel == nullptr)
    {
        // Without the window there is no OK to press; the level goes on as if it had been pressed.
        engine::log::Error("Level {}: the scene has no start window \"{}\"; the level starts without it",
                           number, START_WINDOW);
        // The closed window would also have ended the pause it holds.
        GameManager::I().SetIsPause(false);
        GameManager::I().OnPanelStartOkClicked();
        co_return;
    }
    panel->Init(number, CurrentLevel.Task1, CurrentLevel.Task2, CurrentLevel.Task3);
    windows.OpenWindow(nullptr, nullptr, START_WINDOW, false, true, false);
    m_startWindowOpened = true;
}

}  // namespace game::scene

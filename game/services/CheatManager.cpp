/*
 * Turns key presses into cheats through two tables: one gives a method name per key and scene id,
 * the other turns that name into a member function. Each frame Update collects the names for the
 * active scene and then runs them through Call. The names tie the tables together, so an entry
 * added to the key table needs the same spelling in METHODS, or the press only logs a warning. The
 * cheats themselves are thin: they forward to the level actions or to the manager concerned, and
 * those that need a scene's own manager do nothing where it is absent.
 */
#include "game/services/CheatManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Renderer.h"
#include "game/foundation/GameBonus.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/SlotPrizeType.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/SlotsManager.h"
#include "game/level/LevelTaskController.h"
#include "game/services/CheatsLevelActions.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace game::services
{

using foundation::SlotPrizeType;
using foundation::TransitionManager;

namespace
{

constexpr int MAP = TransitionManager::ID_SCENE_MAP;
constexpr int GAME = TransitionManager::ID_SCENE_GAME;
constexpr int MAP_EXTRA = TransitionManager::ID_SCENE_MAP_EXTRA;
constexpr int SLOTS = TransitionManager::ID_SCENE_SLOTS;

using Method = void (CheatManager::*)();

// The methods the table may name: the call by name reaches nothing else.
constexpr std::array<std::pair<std::string_view, Method>, 20> METHODS = {{
    {"NextLevel", &CheatManager::NextLevel},
    {"BackLevel", &CheatManager::BackLevel},
    {"OpenLevels", &CheatManager::OpenLevels},
    {"OpenLevelWithoutStars", &CheatManager::OpenLevelWithoutStars},
    {"OpenLevelOneStart", &CheatManager::OpenLevelOneStart},
    {"OpenLevelTwoStart", &CheatManager::OpenLevelTwoStart},
    {"OpenLevelThreeStart", &CheatManager::OpenLevelThreeStart},
    {"OpenFirstTask", &CheatManager::OpenFirstTask},
    {"FillBonuses", &CheatManager::FillBonuses},
    {"AddResources", &CheatManager::AddResources},
    {"ActivateBonuses", &CheatManager::ActivateBonuses},
    {"FillChest", &CheatManager::FillChest},
    {"SlotsBootsPrize", &CheatManager::SlotsBootsPrize},
    {"SlotsAxePrize", &CheatManager::SlotsAxePrize},
    {"SlotsShovelPrize", &CheatManager::SlotsShovelPrize},
    {"SlotsSwordPrize", &CheatManager::SlotsSwordPrize},
    {"SlotsHammerPrize", &CheatManager::SlotsHammerPrize},
    {"SlotsPickaxePrize", &CheatManager::SlotsPickaxePrize},
    {"SlotsGemPrize", &CheatManager::SlotsGemPrize},
    {"SlotsLosePrize", &CheatManager::SlotsLosePrize},
}};

// A key may mean something different in each scene: "2" spins for an axe in SLOTS, adds resources
// in GAME and does nothing in MAP. A scene that is not listed for a key ignores it.
std::vector<CheatManager::Command> BuildCommands()
{
    return {
        {"n", {{GAME, "NextLevel"}}},
        {"b", {{GAME, "BackLevel"}}},
        {"o", {{MAP, "OpenLevels"}, {MAP_EXTRA, "OpenLevels"}}},
        {"1", {{SLOTS, "SlotsBootsPrize"}}},
        {"2", {{SLOTS, "SlotsAxePrize"}, {GAME, "AddResources"}}},
        {"3", {{SLOTS, "SlotsShovelPrize"}, {GAME, "OpenLevelOneStart"}}},
        {"4", {{SLOTS, "SlotsSwordPrize"}, {GAME, "OpenLevelTwoStart"}}},
        {"5", {{SLOTS, "SlotsHammerPrize"}, {GAME, "OpenLevelThreeStart"}}},
        {"6", {{SLOTS, "SlotsPickaxePrize"}, {GAME, "OpenFirstTask"}}},
        {"7", {{SLOTS, "SlotsGemPrize"}, {GAME, "FillBonuses"}}},
        {"8", {{SLOTS, "SlotsLosePrize"}}},
        {"m", {{MAP, "ActivateBonuses"}, {MAP_EXTRA, "ActivateBonuses"}}},
        {"k", {{MAP, "FillChest"}, {MAP_EXTRA, "FillChest"}}},
    };
}

// The slot machine's manager belongs to its scene: a key never makes one.
void SpinWith(SlotPrizeType prize)
{
    // Asked before I(), so outside the slot scene the press has no effect.
    if (frontend::SlotsManager::Inited())
    {
        frontend::SlotsManager::I().SpinWithPrize(prize);
    }
}

}  // namespace

// The table is filled once here and is const, so the keys cannot be rebound during the run.
CheatManager::CheatManager()
    : CheatCommands(BuildCommands())
{
}

bool CheatManager::Call(std::string_view method)
{
    // The comparison is exact, letter case included, and the first match ends the search, so names
    // in METHODS have to be unique.
    for (const auto& [name, call] : METHODS)
    {
        if (name == method)
        {
            (this->*call)();
            return true;
        }
    }
    engine::log::Warning("Cheats: no cheat named \"{}\"", method);
    return false;
}

std::vector<std::string> CheatManager::MethodsFor(const engine::Input& input, int sceneId) const
{
    std::vector<std::string> methods;
    for (const Command& command : CheatCommands)
    {
        if (!input.GetKeyDown(command.Key))
        {
            continue;
        }
        // There is no break after a match: a command that listed the same scene twice would call
        // both methods.
        for (const auto& [id, method] : command.Scenes)
        {
            if (id == sceneId)
            {
                methods.push_back(method);
            }
        }
    }
    return methods;
}

void CheatManager::Update()
{
    // Tested before the input is touched, so switching the setting off silences the screenshot key
    // as well as the table.
    if (!foundation::ProjectSettings::I().isCheatEnabled)
    {
        return;
    }
    const auto* input = world().Service<engine::Input>();
    if (input == nullptr)
    {
        return;
    }
    // The list is complete before the first call and the scene id is read once, so a cheat that
    // changes the scene does not alter what else runs in this frame. With "n" and "7" pressed
    // together in GAME, NextLevel is called first and FillBonuses second, as in the table.
    for (const std::string& method : MethodsFor(*input, TransitionManager::I().GetIDCurrentScene()))
    {
        Call(method);
    }
    // Kept out of the table because it does not depend on the scene id. It runs as a routine since
    // the capture has to wait for the end of the frame.
    if (input->GetKeyDown("p"))
    {
        StartRoutine(CaptureScreen());
    }
}

engine::Routine CheatManager::CaptureScreen()
{
    // The frame of the key press is painted first.
    co_await engine::WaitEndOfFrame();
    // Looked up after the wait, so no service pointer is held across the suspension.
    const auto* renderer = world().Service<engine::Renderer>();
    const auto* folder = world().Service<engine::DataFolder>();
    const auto file = folder != nullptr ? folder->PathOf(SCREENSHOT_FILE) : std::nullopt;
    // For "screen.png" this is "screen.png.part" in the same folder, so the rename below stays
    // within one folder and replaces the previous screenshot.
    const auto partial =
        folder != nullptr ? folder->PathOf(std::string(SCREENSHOT_FILE) + ".part") : std::nullopt;
    if (renderer == nullptr || !file || !partial)
    {
        engine::log::Warning("Cheats: no screen or data folder to save a screenshot to");
        co_return;
    }
    // With an error code the filesystem calls report failures here instead of throwing inside the
    // routine. The rename overwrites it, so the check after the rename concerns the rename alone.
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    // Written beside and renamed, so a failed capture leaves the last screenshot whole.
    if (!renderer->SavePng(*partial))
    {
        engine::log::Warning("Cheats: the screen could not be captured");
        // Clears away whatever a failed save may have left half written.
        std::filesystem::remove(*partial, error);
        co_return;
    }
    std::filesystem::rename(*partial, *file, error);
    if (error)
    {
        engine::log::Warning("Cheats: the screenshot could not be stored: {}", error.message());
        co_return;
    }
    engine::log::Info("Cheats: screenshot saved to {}", file->string());
}

void CheatManager::NextLevel()
{
    // MoveLevel suspends while levels are read and then changes the scene, so it runs on this
    // singleton rather than on an object of the scene being left.
    StartRoutine(CheatsLevelActions::MoveLevel(1));
}

void CheatManager::BackLevel()
{
    StartRoutine(CheatsLevelActions::MoveLevel(-1));
}

void CheatManager::OpenLevels()
{
    // The levels are read one after another across suspensions, so the key press returns before
    // they are all open.
    StartRoutine(CheatsLevelActions::OpenLevels());
}

void CheatManager::OpenLevelWithoutStars()
{
    // The four star cheats differ only in the count they pass, from 0 here to 3. Without a loaded
    // level PassLevel ignores the call.
    CheatsLevelActions::PassLevel(0);
}

void CheatManager::OpenLevelOneStart()
{
    CheatsLevelActions::PassLevel(1);
}

void CheatManager::OpenLevelTwoStart()
{
    CheatsLevelActions::PassLevel(2);
}

void CheatManager::OpenLevelThreeStart()
{
    CheatsLevelActions::PassLevel(3);
}

void CheatManager::OpenFirstTask()
{
    // The task controller is used only if it already exists; in a scene without one the key does
    // nothing.
    if (level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().DoFirstTask();
    }
}

void CheatManager::FillBonuses()
{
    CheatsLevelActions::FillBonuses();
}

void CheatManager::AddResources()
{
    CheatsLevelActions::AddResources();
}

void CheatManager::ActivateBonuses()
{
    using Types = foundation::GameBonus::GameBonusTypes;
    // The cast relies on the bonus types being numbered from 0 to COUNT_TYPES - 1 without gaps.
    for (int type = 0; type < foundation::GameBonus::COUNT_TYPES; ++type)
    {
        frontend::GameBonusesManager::I().StartBonus(static_cast<Types>(type));
    }
    // Restarted after the loop, so the scene is reloaded once, with all the bonuses already
    // started.
    TransitionManager::I().RestartScene();
}

void CheatManager::FillChest()
{
    if (frontend::GameBonusesUIManager::Inited())
    {
        frontend::GameBonusesUIManager::I().CheatFill();
    }
}

void CheatManager::SlotsBootsPrize()
{
    // The prize cheats each hand their own prize to SpinWith, which checks that there is a slot
    // machine to spin.
    SpinWith(SlotPrizeType::Boots);
}

void CheatManager::SlotsAxePrize()
{
    SpinWith(SlotPrizeType::Axe);
}

void CheatManager::SlotsShovelPrize()
{
    SpinWith(SlotPrizeType::Shovel);
}

void CheatManager::SlotsSwordPrize()
{
    SpinWith(SlotPrizeType::Sword);
}

void CheatManager::SlotsHammerPrize()
{
    SpinWith(SlotPrizeType::Hammer);
}

void CheatManager::SlotsPickaxePrize()
{
    SpinWith(SlotPrizeType::Pickaxe);
}

void CheatManager::SlotsGemPrize()
{
    SpinWith(SlotPrizeType::Gem);
}

void CheatManager::SlotsLosePrize()
{
    // A loss is a separate call that takes no prize, so it cannot go through SpinWith and repeats
    // its check.
    if (frontend::SlotsManager::Inited())
    {
        frontend::SlotsManager::I().SpinWithLose();
    }
}

}  // namespace game::services

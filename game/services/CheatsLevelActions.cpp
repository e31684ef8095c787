/*
 * Changes saved progress and scenes for the tester. The two routines await LevelHasData for a
 * level before saving it as passed, and change the scene as their last step, once the saving is
 * done. The other actions hold no state and forward to the level's manager if there is one.
 */
#include "game/services/CheatsLevelActions.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/GameManager.h"
#include "game/level/LevelParser.h"
#include "game/level/Resource.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace game::services
{

using foundation::TransitionManager;
using foundation::UserData;

namespace
{

constexpr int PASSED_STARS = 3;

[[nodiscard]] bool ShipsFile(int number)
{
    const auto* packaged = engine::World::Current().Service<engine::Packaged>();
    const auto file = packaged != nullptr ? packaged->DataPath(level::LevelParser::LevelFilePath(number))
                                          : std::optional<std::filesystem::path>();
    std::error_code error;
    // A missing service, an unresolved path and a failed lookup all give false; the error code
    // overload keeps the lookup from throwing.
    return file && std::filesystem::is_regular_file(*file, error);
}

}  // namespace

engine::Task<bool> CheatsLevelActions::LevelHasData(int number)
{
    // A level that ships no file is simply not there: no load is tried and nothing logged.
    if (number < 1 || number > UserData::COUNT_LEVELS_IN_GAME || !ShipsFile(number))
    {
        co_return false;
    }
    // Stays null when the parser throws, so a file that cannot be read is logged and then treated
    // like a level without data.
    std::shared_ptr<const level::Level> loaded;
    try
    {
        loaded = co_await level::LevelParser::Instance().GetLevel(number);
    }
    catch (const std::exception& e)
    {
        engine::log::Warning("Cheats: level {} cannot be read: {}", number, e.what());
    }
    co_return loaded != nullptr;
}

engine::Routine CheatsLevelActions::MoveLevel(int step)
{
    const int current = TransitionManager::I().TargetLevel;
    // Not clamped: from level 1 a step of -1 gives 0, and from the last level a step of 1 gives
    // one more than COUNT_LEVELS_IN_GAME. LevelHasData rejects both by range before it looks for a
    // file.
    const int target = current + step;
    // The current level is checked as well as the target because it is about to be saved as
    // passed.
    const bool currentHasData = co_await LevelHasData(current);
    if (!currentHasData)
    {
        engine::log::Info("Cheats: level {} has no data; staying on it", current);
        co_return;
    }
    const bool targetHasData = co_await LevelHasData(target);
    if (!targetHasData)
    {
        engine::log::Info("Cheats: there is no level {} to enter; staying on level {}", target, current);
        co_return;
    }
    // Reached only after both checks, so a refused move leaves the progress untouched. Saved
    // before the load: on level 7 with a step of -1, level 7 is stored with 3 stars and then level
    // 6 is loaded.
    UserData::I().SaveLevelDump(current, 0.0F, true, PASSED_STARS, 0);
    TransitionManager::I().LoadLevel(target, true);
}

engine::Routine CheatsLevelActions::OpenLevels()
{
    for (int number = 1; number <= UserData::COUNT_LEVELS_IN_GAME; ++number)
    {
        const int comic = TransitionManager::GetComicsNumber(number);
        // A number of 0 or less means that no comic belongs to this level.
        if (comic > 0)
        {
            // Marked before the data check, so the level that ends the loop has its comic marked
            // too.
            UserData::I().SetComicsStatus(comic, true);
        }
        const bool hasData = co_await LevelHasData(number);
        if (!hasData)
        {
            // The first gap ends the run: with data for levels 1 to 5 and 7, level 6 stops the
            // loop and level 7 is not passed.
            break;
        }
        UserData::I().SaveLevelDump(number, 0.0F, true, PASSED_STARS, 0);
    }
    // Also reached after the break, so the scene restarts even when no level was saved.
    TransitionManager::I().RestartScene();
}

void CheatsLevelActions::PassLevel(int stars)
{
    // The level's manager belongs to the level scene: a cheat never makes one.
    if (level::GameManager::Inited())
    {
        level::GameManager::I().DoPassLevel(stars);
    }
}

void CheatsLevelActions::AddResources()
{
    if (!level::GameManager::Inited())
    {
        return;
    }
    using Types = level::Resource::Types;
    constexpr int EACH = 10;
    // Built as one batch, so the manager receives the four kinds in a single call.
    const std::array<level::Resource, 4> resources = {
        level::Resource(Types::Food, EACH), level::Resource(Types::Stone, EACH),
        level::Resource(Types::Wood, EACH), level::Resource(Types::Gold, EACH)};
    level::GameManager::I().AddResources(resources, false);
}

void CheatsLevelActions::FillBonuses()
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().FillBonuses();
    }
}

}  // namespace game::services

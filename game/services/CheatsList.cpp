/*
 * Builds the entries of the cheats panel and decides when each may run. Every GetCheats call makes
 * new entries, and these hold their own copies of the scene names and of the start function, so
 * they stay usable after the ProjectCheats that made them is gone. A scene cheat compares against
 * the active scene at the moment it is asked, so one list can be kept across scene changes.
 */
#include "game/services/CheatsList.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/services/CheatsLevelActions.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace game::services
{

namespace
{

[[nodiscard]] bool SameLetters(std::string_view a, std::string_view b)
{
    // Given both ends, std::equal compares the lengths too: "MAP" matches "Map", but "Maps" does
    // not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          // The casts matter because std::tolower is undefined for a negative char
                          // other than EOF.
                          return std::tolower(static_cast<unsigned char>(x))
                                 == std::tolower(static_cast<unsigned char>(y));
                      });
}

void DeletePreferences()
{
    auto* preferences = engine::World::Current().Service<engine::Preferences>();
    if (preferences == nullptr)
    {
        return;
    }
    preferences->DeleteAll();
    // Written at once, so the deletion is not lost with the run.
    if (const engine::Result<void> saved = preferences->Save(); !saved.Ok())
    {
        engine::log::Warning("Cheats: the emptied preferences could not be saved: {}", saved.Error());
    }
}

void RenewProfile()
{
    auto& profiles = foundation::PlayerProfileManager::I();
    // Held as a copy, because the name is still needed after the profile it belongs to is deleted.
    const std::string name = profiles.CurrentProfileName();
    if (name.empty())
    {
        // With no current profile there is nothing to renew, and no profile with an empty name
        // gets created.
        return;
    }
    // The order matters: the old profile has to go before one of the same name is made, and the
    // new one has to exist before it becomes current.
    profiles.DeleteProfile(name);
    profiles.CreateProfile(name);
    profiles.SetCurrentProfile(name, false);
}

}  // namespace

ScenesCheat::ScenesCheat(std::string title,
                         std::vector<std::string> availableOnScenesNames,
                         std::function<void()> command)
    : m_title(std::move(title))
    , _availableOnScenesNames(std::move(availableOnScenesNames))
    , _command(std::move(command))
{
}

bool ScenesCheat::IsExecutable() const
{
    const engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr)
    {
        // No world means no active scene to match, so the panel can ask at such a moment and
        // simply gets a no.
        return false;
    }
    const std::string& active = world->ActiveSceneName();
    // An empty name list matches nothing, so a cheat built with one does not run in any scene.
    return std::any_of(_availableOnScenesNames.begin(), _availableOnScenesNames.end(),
                       [&active](const std::string& name) { return SameLetters(name, active); });
}

void ScenesCheat::Execute()
{
    // Asked again here because the scene may have changed since the panel last asked. The second
    // test skips an empty command, which would throw std::bad_function_call when called.
    if (IsExecutable() && _command)
    {
        _command();
    }
}

ProjectCheat::ProjectCheat(std::string title, std::function<void()> command)
    : m_title(std::move(title))
    , _command(std::move(command))
{
}

void ProjectCheat::Execute()
{
    // An empty command is skipped here as well; the scene plays no part.
    if (_command)
    {
        _command();
    }
}

// The function has to hold a callable: Execute tests the lambda around it, not the function
// inside.
ProjectCheats::ProjectCheats(StartRoutine startRoutine)
    : m_startRoutine(std::move(startRoutine))
{
}

std::vector<std::shared_ptr<ICheat>> ProjectCheats::GetCheats() const
{
    std::vector<std::shared_ptr<ICheat>> cheats = GetCommonCheats();
    std::vector<std::shared_ptr<ICheat>> project = GetDranskCheats();
    cheats.insert(cheats.end(), project.begin(), project.end());
    return cheats;
}

std::vector<std::shared_ptr<ICheat>> ProjectCheats::GetCommonCheats() const
{
    return {std::make_shared<ScenesCheat>(
        DELETE_PREFERENCES_TITLE,
        std::vector<std::string>{_projectScenes.Menu, _projectScenes.LevelsSelector}, &DeletePreferences)};
}

std::vector<std::shared_ptr<ICheat>> ProjectCheats::GetDranskCheats() const
{
    const std::vector<std::string> menus = {_projectScenes.Menu, _projectScenes.LevelsSelector};
    const std::vector<std::string> map = {_projectScenes.LevelsSelector};
    // A local copy lets the lambdas capture the function by value; capturing this instead would
    // tie the entries to the lifetime of this object.
    const StartRoutine start = m_startRoutine;
    // The cheats that suspend, unlocking and moving, go through start, while the others finish
    // within the call. Unlocking is offered on the map, and those that need a running level are
    // limited to the level scene.
    return {
        std::make_shared<ScenesCheat>("Delete profile data", menus, &RenewProfile),
        std::make_shared<ScenesCheat>("Unlock all lvls", map,
                                      [start]() { start(CheatsLevelActions::OpenLevels()); }),
        std::make_shared<ScenesCheat>("Next lvl", _projectScenes.Levels(),
                                      [start]() { start(CheatsLevelActions::MoveLevel(1)); }),
        std::make_shared<ScenesCheat>("Previous lvl", _projectScenes.Levels(),
                                      [start]() { start(CheatsLevelActions::MoveLevel(-1)); }),
        std::make_shared<ScenesCheat>("Complete lvl", _projectScenes.Levels(),
                                      []() { CheatsLevelActions::PassLevel(3); }),
        std::make_shared<ScenesCheat>("Add resources", _projectScenes.Levels(),
                                      &CheatsLevelActions::AddResources),
        std::make_shared<ScenesCheat>("Reset boosts", _projectScenes.Levels(),
                                      &CheatsLevelActions::FillBonuses),
    };
}

}  // namespace game::services

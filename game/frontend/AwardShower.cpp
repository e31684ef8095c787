/*
 * Queues trophies as they are unlocked and later plays the queue through a single reused window.
 * AwardHandler's event appends entries, and DoShow takes them from the front, fills the window,
 * opens it and waits for it to close. The queue is shared by both sides and DoShow runs over many
 * frames, so it may change while a window is up. The event subscription lasts from DoAwake to
 * DoDestroy.
 */
#include "game/frontend/AwardShower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/frontend/AwardHandler.h"
#include "game/frontend/PanelGameAward.h"
#include "game/frontend/ProvidedService.h"
#include "game/hud/PanelStart.h"

#include <fmt/format.h>

namespace game::frontend
{

std::string AwardShower::NameKey(std::string_view key, int level)
{
    return fmt::format("{}_{}_name", key, level);
}

std::string AwardShower::DescKey(std::string_view key, int level)
{
    return fmt::format("{}_{}_desc", key, level);
}

std::string AwardShower::IconName(std::string_view key, int level)
{
    return fmt::format("{}_{}", key, level);
}

void AwardShower::OnAwardUnlocked(const std::string& key, int level, int target)
{
    // One addition can land here several times: going from 5 to 25 past thresholds 10 and 20
    // queues level 1, then level 2.
    unlockedAwards.emplace_back(key, level, target);
}

engine::Routine AwardShower::DoShow()
{
    using foundation::KSW_WindowManager;
    foundation::KSW_BaseWindow* found =
        KSW_WindowManager::Inited() ? KSW_WindowManager::I().GetWindow(PanelGameAward::WINDOW_NAME) : nullptr;
    // The reference is held across the waits below, so it has to tell when the panel has been
    // destroyed; the loop tests that before each use.
    const engine::Ref<PanelGameAward> panel(found != nullptr ? found->GetComponent<PanelGameAward>()
                                                             : nullptr);
    if (!panel.alive() && !unlockedAwards.empty())
    {
        engine::log::Warning("No window \"{}\" in the scene: {} trophies not shown",
                             PanelGameAward::WINDOW_NAME, unlockedAwards.size());
        unlockedAwards.clear();
    }
    while (!unlockedAwards.empty() && panel.alive())
    {
        const AwardUnlockTarget entry = unlockedAwards.front();
        // Localized texts are never format patterns: only "{0}" is replaced.
        const std::string descText = hud::PanelStart::WithNumber(
            foundation::LocalizationManager::GetLocalizedString(DescKey(entry.Key, entry.Level)),
            entry.Target);
        // The texts and icon are set before the window opens, so it does not appear with the
        // previous trophy's content.
        panel->Init(foundation::LocalizationManager::GetLocalizedString(NameKey(entry.Key, entry.Level)),
                    descText,
                    foundation::ResourceManager::I().GetAwardIcon(IconName(entry.Key, entry.Level)));
        KSW_WindowManager::I().OpenWindow(nullptr, nullptr, PanelGameAward::WINDOW_NAME, false, false, false);
        co_await panel->IEActive();
        // The entry leaves the queue after its window is done. New unlocks join at the back, so
        // the front is still the one shown, but the list may have been emptied meanwhile, and
        // erasing from an empty vector is undefined.
        if (!unlockedAwards.empty())
        {
            unlockedAwards.erase(unlockedAwards.begin());
        }
    }
    // This also runs when nothing was queued, so the routine takes at least one frame.
    co_await engine::NextFrame();
}

void AwardShower::DoAwake()
{
    ProvideUnlessTaken<level::IAwardShower>(world(), this);
    AwardHandler::I().OnAwardUnlocked.Add(
        [this](const std::string& key, int level, int target) { OnAwardUnlocked(key, level, target); }, this);
}

void AwardShower::DoDestroy()
{
    Withdraw<level::IAwardShower>(world(), this);
    // Never makes the service at teardown.
    if (AwardHandler::Inited())
    {
        // The handler added in DoAwake captures this object, so it must be removed before the
        // object goes.
        AwardHandler::I().OnAwardUnlocked.RemoveAll(this);
    }
}

}  // namespace game::frontend

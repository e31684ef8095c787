/*
 * Turns game events into log lines and holds collection back until the services are initialized,
 * the consent window is answered and no opt-out is stored. Awake registers the instance, opens the
 * log and arms the wait; Update then polls once a frame until collection starts or the services
 * fail. The event methods go through Send and may be called before that, because the log itself
 * drops what arrives while it is not collecting.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "game/foundation/PerRun.h"
#include "game/services/GameServices.h"
#include "game/services/PrivacyPolicyManager.h"

namespace game::services
{

namespace
{

struct AnalyticsInstanceTag;

[[nodiscard]] engine::Ref<AnalyticsManager>& Registered()
{
    return foundation::PerRun<AnalyticsInstanceTag, engine::Ref<AnalyticsManager>>();
}

}  // namespace

AnalyticsManager* AnalyticsManager::I()
{
    if (engine::World::CurrentOrNull() == nullptr)
    {
        return nullptr;
    }
    return Registered().live();
}

void AnalyticsManager::Awake()
{
    engine::Ref<AnalyticsManager>& registered = Registered();
    // A later instance destroys its own object and leaves the first one registered. Returning here
    // also leaves its m_starting false and its log without a file, so it neither polls nor writes.
    if (registered.alive() && !registered.Is(this))
    {
        world().Destroy(gameObject());
        return;
    }
    registered = this;
    // Only whole trees survive a load: placed in a scene, the singleton leaves the scene's tree so
    // the rest of the scene still goes.
    if (transform().Parent() != nullptr)
    {
        transform().SetParent(nullptr, true);
    }
    world().SurviveSceneLoads(gameObject());
    if (const auto* folder = world().Service<engine::DataFolder>())
    {
        // When the folder yields no path, the log gets an empty one and its flushes write nothing.
        m_log = AnalyticsLog(folder->PathOf(AnalyticsLog::FILE_NAME).value_or(std::filesystem::path{}));
    }
    GameServices::I().Initialize();
    m_starting = true;
}

void AnalyticsManager::OnDestroy()
{
    // A duplicate turned away in Awake is not the registered instance and skips the final flush.
    if (Registered().Is(this))
    {
        m_log.Flush();
    }
}

void AnalyticsManager::Update()
{
    if (!m_starting)
    {
        return;
    }
    GameServices& services = GameServices::I();
    // Ticked before the state is read, so the checks below see what this tick changed.
    services.Tick();
    if (services.GetState() == GameServices::State::Failed)
    {
        // A failure ends the wait for good: Update does not try the services again.
        m_starting = false;
        return;
    }
    // Nothing is collected before the player answered the consent window, nor after an opt-out.
    if (services.GetState() != GameServices::State::Initialized || !PrivacyPolicyManager::Accepted(world())
        || OptedOut())
    {
        // m_starting stays true, so the conditions are tested again next frame and a consent given
        // minutes later still starts the collection.
        return;
    }
    // Cleared first, so this path starts the collection once.
    m_starting = false;
    ConsentGiven();
}

void AnalyticsManager::ConsentGiven()
{
    m_log.StartDataCollection();
    engine::log::Info("Start Data collection");
}

void AnalyticsManager::DisableAnalytics()
{
    // Stopped before the preferences are looked up, so it happens whether or not the choice can be
    // stored.
    m_log.StopDataCollection();
    if (auto* preferences = world().Service<engine::Preferences>())
    {
        preferences->SetInt(ANALYTICS_DISABLED_KEY, 1);
        if (!preferences->Save().Ok())
        {
            engine::log::Warning("Analytics: the opt-out could not be saved");
        }
    }
}

void AnalyticsManager::EnableAnalytics()
{
    if (auto* preferences = world().Service<engine::Preferences>())
    {
        preferences->DeleteKey(ANALYTICS_DISABLED_KEY);
        if (!preferences->Save().Ok())
        {
            engine::log::Warning("Analytics: the opt-in could not be saved");
        }
    }
    m_log.StartDataCollection();
}

bool AnalyticsManager::OptedOut() const
{
    const auto* preferences = world().Service<engine::Preferences>();
    // Without a preferences service the player counts as not opted out. The stored 1 is above 0
    // and gives true; EnableAnalytics removes the key instead of storing 0.
    return preferences != nullptr && preferences->GetInt(ANALYTICS_DISABLED_KEY) > 0;
}

void AnalyticsManager::Send(std::string_view name, const AnalyticsLog::Params& params)
{
    m_log.CustomEvent(name, params);
    // Flushed after each event, so an event does not wait in memory for OnDestroy. For an event
    // the log dropped, the queue is empty and just the flush count rises.
    m_log.Flush();
}

void AnalyticsManager::MapOpened()
{
    Send("ScreenMapOpened");
}

void AnalyticsManager::SettingsPanelOpened()
{
    Send("ScreenSettingsOpened");
}

void AnalyticsManager::TrophyPanelOpened()
{
    Send("ScreenTrophiesOpened");
}

void AnalyticsManager::AllTrophiesWon()
{
    Send("AllTrophiesWon");
}

void AnalyticsManager::LevelStarted(int levelNumber)
{
    Send("LevelStarted", {{"levelNumber", levelNumber}});
}

void AnalyticsManager::LevelRestarted(int levelNumber)
{
    Send("LevelRestarted", {{"levelNumber", levelNumber}});
}

void AnalyticsManager::LevelCompleted(int levelNumber, int stars)
{
    // LevelCompleted(4, 2) appends
    // {"event":"LevelCompleted","params":{"levelNumber":4,"stars":2}}.
    Send("LevelCompleted", {{"levelNumber", levelNumber}, {"stars", stars}});
}

}  // namespace game::services

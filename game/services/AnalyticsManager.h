#pragma once

#include "engine/core/Component.h"
#include "game/services/AnalyticsLog.h"

#include <string_view>

namespace game::services
{

// The analytics singleton, kept across scene loads: sends the game's screen and level events.
// Collection starts once the game services are up, the player has answered the consent window and
// has not opted out; the opt-out is stored and holds across launches.
class AnalyticsManager final : public engine::Component
{
public:
    // Preferences key of the player's opt-out (1 = no collection).
    static constexpr const char* ANALYTICS_DISABLED_KEY = "AnalyticsDisabled";

    bool autoLevelStartedAnalytics = false;

    // The live instance, or null when no scene made one.
    [[nodiscard]] static AnalyticsManager* I();

    void MapOpened();
    void SettingsPanelOpened();
    void TrophyPanelOpened();
    void AllTrophiesWon();
    void LevelStarted(int levelNumber);
    void LevelRestarted(int levelNumber);
    void LevelCompleted(int levelNumber, int stars);

    // Starts the data collection.
    void ConsentGiven();

    // The player's choice in the data-privacy window: stored at once.
    void DisableAnalytics();
    void EnableAnalytics();

    [[nodiscard]] bool OptedOut() const;

    [[nodiscard]] AnalyticsLog& Log() { return m_log; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Send(std::string_view name, const AnalyticsLog::Params& params = {});

    AnalyticsLog m_log;
    // Waiting for the services and the consent; done once collection started or the services failed.
    bool m_starting = false;
};

}  // namespace game::services

#pragma once

#include "engine/core/Math.h"
#include "game/bot/AutoPlayer.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class GameObject;
class HeadlessBackend;
class World;
}  // namespace engine

namespace game::bot
{

// Plays the campaign from the splash as a player would: a name typed into the name window on a
// first start (or the current player kept), the menu's play button, the map's next unpassed
// level, its comic read through, the level played by the `AutoPlayer`, the finish window's
// continue, a full star chest opened and its prize taken, and on until the asked number of levels is finished. Steps the world itself.
class CampaignPlayer
{
public:
    static constexpr std::string_view PLAYER_NAME = "Campaign Player";
    // The age it gives the first-launch consent window.
    static constexpr std::string_view PLAYER_AGE = "30";

    struct Settings
    {
        int Levels = 1;
        int Mode = 0;
        // Game seconds a screen other than a level may take before the run gives up.
        double ScreenSeconds = 120.0;
        engine::Vec2 ScreenSize{1280.0F, 720.0F};
    };

    CampaignPlayer(engine::World& world, engine::HeadlessBackend& backend, Settings settings);

    // Runs until the levels are finished (true) or the run is stuck (false, with the reason and
    // the screen). Each finished level is handed to `onLevel` as it ends.
    [[nodiscard]] bool Play(const std::function<void(const AutoplayResult&)>& onLevel);

    [[nodiscard]] const std::string& Reason() const { return m_reason; }

    // The scene the run was on when it stopped.
    [[nodiscard]] const std::string& Screen() const { return m_screen; }

    // One line of JSON for a finished level: level, mode, stars, time, score.
    [[nodiscard]] static std::string LevelLine(const AutoplayResult& result);

private:
    enum class Step
    {
        Waiting,
        Acted,
        Failed
    };

    [[nodiscard]] Step MenuStep();
    [[nodiscard]] Step MapStep();
    [[nodiscard]] Step ComicStep();
    [[nodiscard]] Step LevelStep(const std::function<void(const AutoplayResult&)>& onLevel);
    // Opens a full chest and picks a prize; true while the chest or its window needs the player.
    [[nodiscard]] bool TakeChestPrize();
    // Closes a first-visit window of the map with the choice the run was given.
    [[nodiscard]] bool AnswerMapWindows();
    bool Click(engine::GameObject* object);
    bool Fail(std::string reason);

    engine::World& m_world;
    engine::HeadlessBackend& m_backend;
    Settings m_settings;
    int m_finished = 0;
    int m_lastScene = -1;
    double m_sceneSince = 0.0;
    std::int64_t m_lastAction = -1000;
    std::int64_t m_frames = 0;
    bool m_nameTyped = false;
    bool m_ageTyped = false;
    std::int64_t m_mapReadyAt = -1;
    std::string m_reason;
    std::string m_screen;
};

}  // namespace game::bot

#pragma once

#include "game/level/DataText.h"
#include "game/level/PlayerAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
class World;
}  // namespace engine

namespace game::level
{

// The rows of one actions-table text.
struct ActionsTable
{
    std::unordered_map<std::string, PlayerAction> Actions;
    // Why reading stopped ("line 7: ..."); the rows read before it are kept.
    std::optional<std::string> Error;
};

// Reads the actions table: a heading row naming cost columns by resource kind plus "Give_Item",
// "Give_Amount" and "Duration", then one row per action key.
[[nodiscard]] ActionsTable ReadActionsTable(std::string_view csvText);

// The actions table of the run: one instance per run, made on first use, which loads the table
// once from the packaged data. Map objects ask it for private copies of their rows.
class ConfigManager
{
public:
    // The file name inside the folder Configs.
    static constexpr std::string_view ACTIONS_CONFIG_PATH = "Actions.csv";
    // The longest a caller waits for the load, in seconds of real time.
    static constexpr double MAX_WAIT_SECONDS = 18.0;

    // Starts the load at once, reading through the world's packaged data or the given reader. It
    // must not be destroyed while the world runs routines of it.
    explicit ConfigManager(engine::World& world);
    ConfigManager(engine::World& world, DataTextReader reader);
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // The table of the current world's run; the first call makes it and starts its load.
    [[nodiscard]] static ConfigManager& Instance();

    // A copy of the row of `key`, or none when the table has no such key. Waits (in real time, so
    // also while paused) until the load has ended, at most MAX_WAIT_SECONDS; completes at once
    // when it already has.
    [[nodiscard]] engine::Task<std::optional<PlayerAction>> GetPlayerActionAsync(std::string key);

    // The row's work time without waiting; 0 when the key is not (yet) in the table.
    [[nodiscard]] float GetDurationAction(std::string_view key) const;

    [[nodiscard]] const std::unordered_map<std::string, PlayerAction>& Actions() const { return m_actions; }

    // The load finished without error.
    [[nodiscard]] bool Loaded() const { return m_state == LoadState::Loaded; }

    // The load ended, with or without an error; waits end here.
    [[nodiscard]] bool LoadEnded() const { return m_state != LoadState::Loading; }

private:
    enum class LoadState
    {
        Loading,
        Loaded,
        Failed,
    };

    [[nodiscard]] engine::Routine LoadActions();
    [[nodiscard]] std::function<bool()> LoadEndedOrPast(double realtimeDeadline) const;

    engine::World& m_world;
    std::uint64_t m_runId;
    DataTextReader m_reader;
    std::unordered_map<std::string, PlayerAction> m_actions;
    LoadState m_state = LoadState::Loading;
    engine::RoutineHandle m_load;
};

}  // namespace game::level

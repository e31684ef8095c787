#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/OrderChooser.h"
#include "game/level/Level.h"
#include "game/level/Resource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

// "normal", "hard", "relax" for the game modes 0, 1, 2.
[[nodiscard]] std::string_view ModeName(int mode);
[[nodiscard]] std::optional<int> ModeFromName(std::string_view name);

// A number that changes whenever the level moves on: the score, the tasks' values, the stock and
// the count of raised flags. It wraps instead of overflowing, whatever the counts.
[[nodiscard]] std::int64_t ProgressHash(std::int64_t scores,
                                        std::span<const level::Task> tasks,
                                        std::span<const level::Resource> stock,
                                        std::size_t flags);

// How a bot run ended.
struct AutoplayResult
{
    int Level = 0;
    int Mode = 0;
    bool Finished = false;
    int Stars = 0;
    // Level time on the clock at the end.
    float Time = 0.0F;
    int Score = 0;
    std::int64_t Frames = 0;
    double WallSeconds = 0.0;
    // Why the bot gave up; empty for a finished level.
    std::string Reason;

    // One line of JSON: level, mode, stars, time, score, frames, wall_seconds (and reason).
    [[nodiscard]] std::string ToJson() const;
};

// The bot's own player in the run's data folder: made (or taken again) and selected, with the
// game mode set, so the level's profile services answer for it. The player current before is
// selected again when it goes.
class BotProfile final
{
public:
    static constexpr std::string_view PROFILE_NAME = "Autoplay Bot";

    explicit BotProfile(int mode);
    ~BotProfile();
    BotProfile(const BotProfile&) = delete;
    BotProfile& operator=(const BotProfile&) = delete;

private:
    std::string m_previous;
};

// Plays the level of the world's running level scene through the player's own input: the start
// window's OK, the start tap and taps on map objects, as chosen by an `OrderChooser`. Steps the
// world through the headless backend one frame at a time and never draws.
class AutoPlayer
{
public:
    struct Settings
    {
        int Level = 1;
        int Mode = 0;
        // Seconds of game time after which the bot gives up.
        double GameTimeLimit = 900.0;
        // Seconds of game time without any change in tasks, stock or score after which it gives up.
        double StallSeconds = 90.0;
        // Frames between two looks at the level.
        int DecisionFrames = 3;
        engine::Vec2 ScreenSize{1280.0F, 720.0F};
    };

    AutoPlayer(engine::World& world, engine::HeadlessBackend& backend, Settings settings);

    [[nodiscard]] OrderChooser& Chooser() { return m_chooser; }

    // Runs frames until the level ends or the bot gives up.
    [[nodiscard]] AutoplayResult Play();
    // One frame: what the bot does in it, then the world's step. False once the run is over.
    bool Tick();

    [[nodiscard]] const AutoplayResult& Result() const { return m_result; }

    // Taps the bot made on map objects, and how many of them the queue refused.
    [[nodiscard]] int Taps() const { return m_taps; }

    [[nodiscard]] int RefusedTaps() const { return m_refusedTaps; }

private:
    enum class Phase
    {
        Starting,
        Playing,
        Over,
    };

    void StartStep();
    void PlayStep();
    void CheckLastTap();
    void GiveUp(std::string reason);
    void Finish();
    // Presses a point of the object that the pointer would reach; false when all of it is covered.
    bool Tap(level::BaseInObject& obj);
    // A screen point that hits nothing, for the start tap.
    [[nodiscard]] std::optional<engine::Vec2> EmptyGround() const;
    // Game seconds since the bot was made: a world may see more than one play.
    [[nodiscard]] double GameSeconds() const;
    // A value that changes whenever the level moves on.
    [[nodiscard]] std::int64_t Progress() const;

    engine::World& m_world;
    engine::HeadlessBackend& m_backend;
    Settings m_settings;
    double m_startedAt = 0.0;
    OrderChooser m_chooser;
    AutoplayResult m_result;
    Phase m_phase = Phase::Starting;
    std::int64_t m_frames = 0;
    bool m_inLevelScene = false;
    std::int64_t m_lastStartAction = -1000;
    std::int64_t m_lastProgress = 0;
    double m_lastProgressAt = 0.0;
    std::int64_t m_lastStock = -1;
    // The last tapped object, checked a frame later.
    engine::Ref<level::BaseInObject> m_tapped;
    std::size_t m_tappedOrdersBefore = 0;
    int m_taps = 0;
    int m_refusedTaps = 0;
    double m_lastForgiveAt = 0.0;
    double m_startedWall = 0.0;
};

}  // namespace game::bot

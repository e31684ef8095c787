/*
 * Plays one level without a person, as a small state machine advanced once per frame. Each tick
 * first judges the tap of the frame before, then tests whether the run is over, then acts for the
 * current phase, and only then steps the world. The starting phase gets through the start window
 * and the start tap; the playing phase asks the order chooser for a target, presses it and watches
 * a progress number to notice a stall. A run ends either as finished or with a reason, and both
 * fill the same result. The bot's profile should be in place before the level is entered and
 * outlive the play.
 */
#include "game/bot/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/HitRect.h"
#include "engine/ui/PointerRouter.h"
#include "game/foundation/KSW_BaseWindow.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace game::bot
{

namespace
{
using level::GameManager;

constexpr std::array<std::string_view, 3> MODE_NAMES{"normal", "hard", "relax"};
constexpr std::string_view START_WINDOW = "PanelStart";
constexpr std::string_view START_BUTTON = "ButtonOk";
// Frames between two presses of the start steps, so a window has time to answer.
constexpr std::int64_t START_RETRY_FRAMES = 20;
// Game seconds within which the level must be built and started.
constexpr double START_LIMIT = 120.0;
// Refused taps are tried again after this many game seconds even when nothing changed.
constexpr double FORGIVE_SECONDS = 5.0;

// A quote or backslash gets a backslash in front, and a control byte becomes a four-digit escape,
// so a newline (10) ends in 000a. The comparison is unsigned because UTF-8 bytes from 0x80 up may
// be negative as plain char and would be taken for control bytes; they pass unchanged.
std::string JsonEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            out += fmt::format("\\u{:04x}", static_cast<int>(c));
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Depth first, the root itself included: the first match in child order wins, and null means no
// object in the tree has the name.
engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name)
{
    if (root.Name() == name)
    {
        return &root;
    }
    for (const engine::Transform* child : root.transform().Children())
    {
        if (engine::GameObject* found = FindNamed(child->Owner(), name))
        {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

// A number outside the table reads as "normal", so -1 and 3 do too; the reverse lookup is strict
// and gives nothing for an unknown name.
std::string_view ModeName(int mode)
{
    return mode >= 0 && mode < static_cast<int>(MODE_NAMES.size())
               ? MODE_NAMES[static_cast<std::size_t>(mode)]
               : "normal";
}

std::optional<int> ModeFromName(std::string_view name)
{
    for (std::size_t i = 0; i < MODE_NAMES.size(); ++i)
    {
        if (MODE_NAMES[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string AutoplayResult::ToJson() const
{
    // The closing brace is left off here so that the reason of an unfinished run can still be
    // appended.
    std::string line =
        fmt::format(R"({{"level":{},"mode":"{}","stars":{},"time":{:.2f},"score":{},"frames":{},)"
                    R"("wall_seconds":{:.3f})",
                    Level, ModeName(Mode), Stars, Time, Score, Frames, WallSeconds);
    if (!Finished)
    {
        line += fmt::format(R"(,"reason":"{}")", JsonEscaped(Reason));
    }
    return line + "}";
}

BotProfile::BotProfile(int mode)
{
    foundation::PlayerProfileManager& store = foundation::PlayerProfileManager::I();
    // Read before the switch below, since afterwards the current name is the bot's own.
    m_previous = store.CurrentProfileName();
    if (!store.PlayerExist(PROFILE_NAME))
    {
        store.CreateProfile(PROFILE_NAME);
    }
    store.SetCurrentProfile(PROFILE_NAME, true);
    if (!store.SaveAll())
    {
        engine::log::Error("The bot's profile could not be written");
    }
    foundation::UserData::I().SetGameMode(mode);
}

BotProfile::~BotProfile()
{
    foundation::PlayerProfileManager& store = foundation::PlayerProfileManager::I();
    // Put back only while the bot is still the current player: a profile selected in the meantime
    // stays. If the bot was already current at the start, there is nothing to go back to.
    if (store.CurrentProfileName() == PROFILE_NAME && m_previous != PROFILE_NAME)
    {
        store.SetCurrentProfile(m_previous, false);
        if (!store.SaveSettings())
        {
            engine::log::Error("The player selected before the bot could not be selected again");
        }
    }
}

AutoPlayer::AutoPlayer(engine::World& world, engine::HeadlessBackend& backend, Settings settings)
    : m_world(world)
    , m_backend(backend)
    , m_settings(settings)
    , m_startedAt(world.GetClock().UnscaledTime())
{
    // Filled in at once, so a run that gives up before the level is built still reports which
    // level and mode it was.
    m_result.Level = m_settings.Level;
    m_result.Mode = m_settings.Mode;
}

AutoplayResult AutoPlayer::Play()
{
    const auto started = std::chrono::steady_clock::now();
    while (Tick())
    {
    }
    // Measured around the whole loop, so it stays zero when a caller drives Tick itself.
    m_result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return m_result;
}

double AutoPlayer::GameSeconds() const
{
    // Unscaled time, so the limits hold whatever the time scale. A bot made at 40 s reads 15 when
    // the clock shows 55.
    return m_world.GetClock().UnscaledTime() - m_startedAt;
}

bool AutoPlayer::Tick()
{
    if (m_phase == Phase::Over)
    {
        return false;
    }
    CheckLastTap();
    // Tested before the time limit, so a level that ends just as the limit passes still counts as
    // finished.
    if (GameManager::Inited() && GameManager::I().GameIsEnd)
    {
        Finish();
        return false;
    }
    if (GameSeconds() > m_settings.GameTimeLimit)
    {
        GiveUp(fmt::format("the level did not end within {:.0f} s of game time", m_settings.GameTimeLimit));
        return false;
    }
    // Another scene is accepted until the level scene has been seen once, as its load may still be
    // pending. After that, any other scene means the level was left.
    if (m_world.ActiveSceneId() == foundation::TransitionManager::ID_SCENE_GAME)
    {
        m_inLevelScene = true;
    }
    else if (m_inLevelScene)
    {
        GiveUp("the level scene was left (a level that cannot be played goes back to the map)");
        return false;
    }
    if (m_world.QuitRequested())
    {
        GiveUp("the game quit");
        return false;
    }
    if (m_phase == Phase::Starting)
    {
        StartStep();
    }
    else
    {
        PlayStep();
    }
    // The phase step may have given up; the world is then not stepped and the frame not counted.
    if (m_phase == Phase::Over)
    {
        return false;
    }
    m_backend.Step();
    ++m_frames;
    m_result.Frames = m_frames;
    return true;
}

void AutoPlayer::StartStep()
{
    if (!GameManager::Inited() || !GameManager::I().IsInit())
    {
        if (GameSeconds() > START_LIMIT)
        {
            GiveUp("the level was not built");
        }
        return;
    }
    GameManager& manager = GameManager::I();
    if (manager.GameStarted)
    {
        m_phase = Phase::Playing;
        // Progress and stall time start here, so the seconds spent on building the level and on
        // the start window do not count as a stall.
        m_lastProgress = Progress();
        m_lastProgressAt = GameSeconds();
        return;
    }
    if (GameSeconds() > START_LIMIT)
    {
        GiveUp(manager.PanelStartClosed ? "the start tap did not start the level"
                                        : "the start window never opened");
        return;
    }
    // The last action starts at -1000, so the first press need not wait. After a press at frame 50
    // the next one comes at frame 70 at the earliest.
    if (m_frames - m_lastStartAction < START_RETRY_FRAMES)
    {
        return;
    }
    if (!manager.PanelStartClosed && foundation::KSW_WindowManager::Inited()
        && foundation::KSW_WindowManager::I().IsOpen(START_WINDOW))
    {
        foundation::KSW_BaseWindow* window = foundation::KSW_WindowManager::I().GetWindow(START_WINDOW);
        engine::GameObject* button =
            window != nullptr ? FindNamed(window->gameObject(), START_BUTTON) : nullptr;
        // The wait restarts only when a button was found; otherwise the next frame looks again. A
        // click without effect is simply repeated after the wait, as long as the window stays
        // open.
        if (button != nullptr)
        {
            (void)m_backend.ClickObject(button);
            m_lastStartAction = m_frames;
        }
        return;
    }
    if (manager.PanelStartClosed)
    {
        // The first tap after the start window is not meant for an object.
        if (const auto ground = EmptyGround())
        {
            m_backend.PressAt(*ground);
            m_lastStartAction = m_frames;
        }
    }
}

bool AutoPlayer::Tap(level::BaseInObject& obj)
{
    engine::GameObject& object = obj.gameObject();
    const auto* area = object.GetComponent<engine::HitRect>();
    const engine::Camera* camera = engine::Camera::Main(m_world);
    if (area == nullptr || camera == nullptr)
    {
        // Without a hit area or a main camera no screen point can be worked out, so the choice of
        // point is left to the backend.
        return m_backend.ClickObject(&object);
    }
    // A walking character or a panel may cover the middle: press the first visible part.
    constexpr std::array<engine::Vec2, 7> SPOTS{
        {{0.5F, 0.5F}, {0.5F, 0.8F}, {0.5F, 0.2F}, {0.2F, 0.5F}, {0.8F, 0.5F}, {0.2F, 0.8F}, {0.8F, 0.8F}}};
    const engine::Rect& r = area->Area;
    for (const engine::Vec2 spot : SPOTS)
    {
        // Spots are fractions of the hit area in the object's own space: with X -10 and width 20,
        // 0.8 lands at 6. The transform then brings the point to the world and the camera to the
        // screen.
        const engine::Vec2 world =
            object.transform().TransformPoint({r.X + r.Width * spot.X, r.Y + r.Height * spot.Y});
        const engine::Vec2 screen = camera->WorldToScreen(world);
        const engine::PointerRouter::Hit hit = m_backend.Router().HitTest(m_world, screen);
        // The press goes through only where the pointer would reach this very object with no UI on
        // top; elsewhere it would order something else.
        if (!hit.Ui && engine::PointerRouter::TargetOf(hit.Object) == &object)
        {
            m_backend.PressAt(screen);
            return true;
        }
    }
    return false;
}

std::optional<engine::Vec2> AutoPlayer::EmptyGround() const
{
    // A five by five grid, middle first and the edges last. On a 1280 by 720 screen it tries (640,
    // 360), then (384, 360) and (896, 360).
    constexpr std::array<float, 5> FRACTIONS{0.5F, 0.3F, 0.7F, 0.15F, 0.85F};
    for (const float fy : FRACTIONS)
    {
        for (const float fx : FRACTIONS)
        {
            const engine::Vec2 point{m_settings.ScreenSize.X * fx, m_settings.ScreenSize.Y * fy};
            if (m_backend.Router().HitTest(m_world, point).Object == nullptr)
            {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::int64_t ProgressHash(std::int64_t scores,
                          std::span<const level::Task> tasks,
                          std::span<const level::Resource> stock,
                          std::size_t flags)
{
    // Unsigned, so the arithmetic wraps where signed numbers would overflow.
    auto value = static_cast<std::uint64_t>(scores);
    for (const level::Task& task : tasks)
    {
        // Multiplying by 31 before each addition makes the position count, so two tasks swapping
        // values still change the number. A score of 2 and one task at 3 give 65.
        value = value * 31U + static_cast<std::uint64_t>(task.Value);
    }
    for (const level::Resource& entry : stock)
    {
        // The factor 8 keeps the type apart from the count as long as type values stay below 8: 4
        // of type 1 add 33, and 65 becomes 2048.
        value = value * 31U + static_cast<std::uint64_t>(entry.Count) * 8U
                + static_cast<std::uint64_t>(entry.Type);
    }
    return static_cast<std::int64_t>(value * 31U + flags);
}

std::int64_t AutoPlayer::Progress() const
{
    // Needs the level's managers to exist, so it is called only once the level is initialised.
    return ProgressHash(GameManager::I().Scores(), level::LevelTaskController::I().Tasks(),
                        level::GameResourceManager::I().Resources,
                        GameManager::I().InputUserHandler().Flags().size());
}

void AutoPlayer::PlayStep()
{
    // The divisor must not be zero. With the default of 3 the bot looks at the level on frames 0,
    // 3, 6 and so on, counted from its first tick and not from the start of play.
    if (m_frames % m_settings.DecisionFrames != 0)
    {
        return;
    }
    const double now = GameSeconds();
    const std::int64_t progress = Progress();
    if (progress != m_lastProgress)
    {
        m_lastProgress = progress;
        m_lastProgressAt = now;
        // A change may let a refused tap through.
        m_chooser.Forgive();
    }
    // This timer runs on its own: forgiving because of progress does not restart it.
    if (now - m_lastForgiveAt > FORGIVE_SECONDS)
    {
        m_chooser.Forgive();
        m_lastForgiveAt = now;
    }
    if (m_tapped.alive())
    {
        return;
    }
    // Asked before the stall test, so that giving up can say what the chooser was waiting for.
    const OrderChooser::Decision decision = m_chooser.Next();
    if (now - m_lastProgressAt > m_settings.StallSeconds)
    {
        GiveUp(fmt::format("nothing moved for {:.0f} s of game time: {}", m_settings.StallSeconds,
                           decision.Reason));
        return;
    }
    level::BaseInObject* target = decision.Object.live();
    // Having no order to give is not a failure; the bot waits, and the stall limit ends the run if
    // nothing changes.
    if (decision.Kind != OrderChooser::Outcome::Order || target == nullptr)
    {
        return;
    }
    if (!Tap(*target))
    {
        // An object covered at all spots is set aside like a refused one, but is not counted as a
        // tap.
        m_chooser.Refused(*target);
        return;
    }
    ++m_taps;
    m_tapped = target;
    // Kept for the next tick, which compares it with the count after the world has stepped once.
    m_tappedOrdersBefore = static_cast<std::size_t>(target->OrderCounts());
}

void AutoPlayer::CheckLastTap()
{
    level::BaseInObject* tapped = m_tapped.live();
    // Cleared before any return, so each tap is judged once. An object destroyed in the meantime
    // counts as neither accepted nor refused.
    m_tapped = nullptr;
    if (tapped == nullptr)
    {
        return;
    }
    // An accepted tap raises the object's order count: from 2 to 3 is accepted, still 2 is
    // refused.
    if (static_cast<std::size_t>(tapped->OrderCounts()) <= m_tappedOrdersBefore)
    {
        // The queue said no (or something else took the tap): not again until the level changes.
        ++m_refusedTaps;
        m_chooser.Refused(*tapped);
    }
}

void AutoPlayer::Finish()
{
    const GameManager& manager = GameManager::I();
    m_result.Finished = true;
    m_result.Reason.clear();
    m_result.Time = manager.PassedTime();
    // The time left on the clock is still to fly into the score; the finish window shows it and
    // the record keeps it, so the result counts it too, saturating as the level's sum does.
    // The difference in float, as the level takes it, so the whole seconds are the same.
    const float left = std::fabs(manager.LevelTime - manager.PassedTime());
    // With a level time of 180 and 150.4 passed, 29 whole seconds join the score, so 1000 becomes
    // 1029. If the difference is not a number, the score stands alone.
    const double total =
        std::isnan(left) ? manager.Scores() : std::floor(static_cast<double>(left)) + manager.Scores();
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    m_result.Score = static_cast<int>(std::clamp(total, static_cast<double>(std::numeric_limits<int>::min()),
                                                 static_cast<double>(std::numeric_limits<int>::max())));
    m_result.Stars = GameManager::StarsForTime(manager.PassedTime(), manager.LevelStar1, manager.LevelStar2,
                                               manager.LevelStar3);
    m_phase = Phase::Over;
}

void AutoPlayer::GiveUp(std::string reason)
{
    m_result.Finished = false;
    m_result.Reason = std::move(reason);
    // Giving up can come before the level exists; time and score then keep their zeros. The score
    // is taken as it stands, without the time left that a finished level adds.
    if (GameManager::Inited())
    {
        m_result.Time = GameManager::I().PassedTime();
        m_result.Score = GameManager::I().Scores();
    }
    m_result.Stars = 0;
    m_phase = Phase::Over;
}

}  // namespace game::bot

// The tutorials of levels 11, 13, 17, 19, 21 and 31 in the full game: the bot plays each level
// through the player's taps from its start, and what the tutorial shows (hint, arrows and where
// they point) is followed frame by frame until the tutorial has ended.
#include "game/hud/LevelTutorialsLate.h"

#include "GameRun.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using game::foundation::KSW_WindowManager;
using game::hud::ArrowSide;
using game::hud::BaseTutorial;
using game::hud::PanelHint;
using game::hud::TutorialManager;
using game::level::BaseInObject;
using game::level::GameManager;

// These tutorials live on the shipped campaign's levels.
std::filesystem::path ShippedData()
{
    // The picture, pause and missing-object tests below run on this data as well, since they need
    // the same levels.
    return std::filesystem::path(CLEARWAY_SOURCE_DIR) / "data";
}

constexpr float HINT_SECONDS = game::hud::LevelTutorial::HINT_SECONDS;

// Tells which of the two arrow pools the shown arrow belongs to, judged by the kind of tween that
// moves it.
enum class Arrow
{
    None,
    World,
    Screen,
};

// What the tutorial shows in one frame.
struct Shown
{
    std::string Hint;
    Arrow Kind = Arrow::None;
    // Where the one shown arrow starts its bob, and its turn.
    engine::Vec2 From;
    float Angle = 0.0F;
    int Arrows = 0;

    // From is the start of the bob and not the arrow's current place, so an arrow that merely bobs
    // counts as unchanged. The angle is not compared: a turn alone makes no new step.
    [[nodiscard]] bool SameAs(const Shown& other) const
    {
        return Hint == other.Hint && Kind == other.Kind && Arrows == other.Arrows && From == other.From;
    }
};

// Takes a snapshot of the hint and the arrows. It goes through I() of both managers without asking
// whether they exist, so it belongs after the level has been entered.
Shown Look()
{
    Shown shown;
    KSW_WindowManager& windows = KSW_WindowManager::I();
    // A hint counts from the moment its window begins to open, so the opening animation adds no
    // step of its own.
    if (windows.IsOpenOrOpening(PanelHint::WINDOW_NAME))
    {
        // The localization key is kept, not the translated text, so the expectations do not depend
        // on the language.
        shown.Hint = windows.GetWindow(PanelHint::WINDOW_NAME)->GetComponent<PanelHint>()->key;
    }
    TutorialManager& manager = TutorialManager::I();
    for (const auto* pool : {&manager.arrows, &manager.arrowsUI})
    {
        for (const auto& arrow : *pool)
        {
            engine::GameObject* live = arrow.live();
            // Pooled arrows stay in the list while they are not in use, so destroyed and inactive
            // ones are skipped.
            if (live == nullptr || !live->ActiveSelf())
            {
                continue;
            }
            // With several arrows shown, the last one visited sets the place and the angle. The
            // count gives such a frame away, because the tests expect one arrow or none.
            ++shown.Arrows;
            shown.Angle = live->transform().LocalRotation;
            if (auto* screen = live->GetComponent<engine::TweenAnchoredPosition>())
            {
                shown.Kind = Arrow::Screen;
                shown.From = screen->From;
            }
            else if (auto* bob = live->GetComponent<game::hud::TweenPosition>())
            {
                shown.Kind = Arrow::World;
                shown.From = bob->From;
            }
        }
    }
    return shown;
}

// A change of what the tutorial shows, at a moment of play time.
struct Seen
{
    // A snapshot together with the world clock's time at which it was first seen; the gap between
    // two entries is what Step's After is compared with.
    Shown What;
    double At = 0.0;
};

// Where an arrow's target is, found when the step shows.
using TargetFinder = std::function<std::optional<engine::Vec2>()>;

struct Step
{
    // What leads to the step, for the reader.
    const char* Event;
    // "" when the hint is closed.
    const char* Hint;
    Arrow Kind;
    ArrowSide Side;
    // Left empty for steps without an arrow. The test calls it in the frame in which the step
    // appears.
    TargetFinder Target;
    // Seconds of play time after the step before, when the step follows a timed hint.
    float After = -1.0F;
};

struct TutorialCase
{
    const char* Name;
    int Level;
    std::vector<Step> Steps;
};

void PrintTo(const TutorialCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Asking for the arrow position around the origin leaves the bare offset, which can then be added
// to any target.
engine::Vec2 Offset(ArrowSide side, float distance)
{
    const game::hud::ArrowPoint at = BaseTutorial::GetArrowPosition({0.0F, 0.0F, 0.0F}, side, distance);
    return {at.X, at.Y};
}

// Returns null when no object's name contains the part; the missing-object test relies on that.
BaseInObject* FirstNamed(const std::string& part)
{
    return GameManager::I().GetObjectOnNamePart(part).live();
}

TargetFinder ObjectAt(const std::string& part)
{
    // The name is captured by value because the cases are built before any level exists. The
    // search runs only when the finder is called.
    return [part]() -> std::optional<engine::Vec2>
    {
        BaseInObject* found = FirstNamed(part);
        if (found == nullptr)
        {
            return std::nullopt;
        }
        return found->transform().Position();
    };
}

TargetFinder NodeOf(const std::string& part)
{
    return [part]() -> std::optional<engine::Vec2>
    {
        // A repaired bridge is replaced, so its node is read from the registry.
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            // Empty entries and null nodes are passed over, and the first matching name wins. The
            // node's own position is returned, which does not depend on the object standing there.
            if (!entry.empty() && entry->Name().find(part) != std::string::npos && node != nullptr)
            {
                return node->Position;
            }
        }
        return std::nullopt;
    };
}

// The index counts from zero in the list of objects nearest to the camp, so index 2 is the third
// nearest. Without a camp, or with too few objects, there is no target.
TargetFinder NearestTo(const std::string& part, std::size_t index)
{
    return [part, index]() -> std::optional<engine::Vec2>
    {
        const auto camp = GameManager::I().CampObject();
        if (!camp.alive())
        {
            return std::nullopt;
        }
        const auto found = GameManager::I().GetNearestObjects(camp->transform().Position(), part);
        if (found.size() <= index)
        {
            return std::nullopt;
        }
        // Only once it may be ordered.
        if (!found[index]->Available)
        {
            return std::nullopt;
        }
        return found[index]->transform().Position();
    };
}

// The centre of a bonus button seen from the bottom centre of the screen, where the bonus panel
// ends its slide in.
TargetFinder AboveBar(game::hud::BonusBar* (game::hud::GameGUIManager::*bar)())
{
    // Works in the root rectangle's space and corrects for a panel that is still sliding. The
    // pointer to member names the bar, so the bar itself is looked up only when the finder runs.
    return [bar]() -> std::optional<engine::Vec2>
    {
        game::hud::BonusBar* found = (game::hud::GameGUIManager::I().*bar)();
        if (found == nullptr || !found->gameObject().ActiveInHierarchy())
        {
            return std::nullopt;
        }
        const auto* own = found->GetComponent<engine::RectTransform>();
        const engine::RectTransform* panel = own != nullptr ? own->ParentRect() : nullptr;
        // The slide's end point is needed for the result, so a panel without this tween gives no
        // target.
        const auto* slide = panel != nullptr ? panel->GetComponent<engine::TweenAnchoredPosition>() : nullptr;
        if (slide == nullptr)
        {
            return std::nullopt;
        }
        // Climbs to the topmost rectangle, whose width gives the middle of the screen.
        const engine::RectTransform* root = panel;
        while (root->ParentRect() != nullptr)
        {
            root = root->ParentRect();
        }
        const auto corners = own->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre of the button.
        const engine::Vec2 centre = root->transform().InverseTransformPoint((corners[0] + corners[2]) * 0.5F);
        const engine::Rect frame = root->LocalRect();
        // How far the panel still has to travel. With a root from -640 to 640 the middle is 0, so
        // a button centre at 200 on a panel with 30 units left to go in X gives 230.
        const engine::Vec2 rest = slide->To - panel->AnchoredPosition();
        // The arrow stands on the bottom edge of the slid-in panel, above the button.
        const float bottom = slide->To.Y;
        return engine::Vec2{centre.X - (frame.X + frame.Width * 0.5F) + rest.X, bottom};
    };
}

class LevelTutorialRun : public ::testing::TestWithParam<TutorialCase>
{
};

// The bot plays the level while each change in what is shown is recorded together with its target.
// The recorded list is compared with the expected steps only after the tutorial has ended.
TEST_P(LevelTutorialRun, TheBotsTapsLeadThroughEveryStepInOrder)
{
    const TutorialCase& c = GetParam();
    teste2e::GameRun run(false, {}, {}, ShippedData());
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), c.Level);
    game::bot::AutoPlayer::Settings settings;
    settings.Level = c.Level;
    game::bot::AutoPlayer bot(run.World(), run.Backend(), settings);

    // Until the level starts nothing is shown; from then on every change is kept.
    while (bot.Tick() && !(GameManager::Inited() && GameManager::I().GameStarted))
    {
    }
    ASSERT_TRUE(GameManager::Inited() && GameManager::I().GameStarted) << bot.Result().Reason;
    ASSERT_NE(TutorialManager::I().Current(), nullptr) << "level " << c.Level << " loads no tutorial";
    // The state at the start is the first entry, even when nothing is shown. That is why the cases
    // for levels 17 and 31 begin with an empty step.
    std::vector<Seen> seen{{Look(), run.World().GetClock().Time()}};
    // Runs parallel to seen, one entry for each change. Targets are resolved at once because an
    // object may be replaced or gone by the time the steps are compared.
    std::vector<std::optional<engine::Vec2>> targets{c.Steps.front().Target ? c.Steps.front().Target()
                                                                            : std::nullopt};
    // An empty hint alone does not end the watch, since a tutorial may pause between two hints.
    // All expected steps must have been seen and the tutorial must have switched itself off as
    // well.
    const auto done = [&]
    {
        return seen.size() >= c.Steps.size() && !TutorialManager::I().Current()->IsOn()
               && seen.back().What.Hint.empty();
    };
    while (!done() && bot.Tick())
    {
        const Shown now = Look();
        if (!now.SameAs(seen.back().What))
        {
            seen.push_back({now, run.World().GetClock().Time()});
            // Changes beyond the expected steps are still recorded, just without a target, so that
            // the size check below reports them.
            const Step* step = seen.size() <= c.Steps.size() ? &c.Steps[seen.size() - 1] : nullptr;
            targets.push_back(step != nullptr && step->Target ? step->Target() : std::nullopt);
        }
    }
    // Checked before the comparison, which uses the same index for the steps, the changes and the
    // targets.
    ASSERT_EQ(seen.size(), c.Steps.size()) << "the level " << (bot.Result().Finished ? "ended" : "stopped")
                                           << " after " << seen.size() << " steps: " << bot.Result().Reason;
    for (std::size_t i = 0; i < c.Steps.size(); ++i)
    {
        const Step& step = c.Steps[i];
        const Shown& what = seen[i].What;
        SCOPED_TRACE(std::string(step.Event) + " -> \"" + step.Hint + "\"");
        EXPECT_EQ(what.Hint, step.Hint);
        EXPECT_EQ(what.Kind, step.Kind);
        EXPECT_EQ(what.Arrows, step.Kind == Arrow::None ? 0 : 1);
        if (step.Kind != Arrow::None)
        {
            ASSERT_TRUE(targets[i].has_value()) << "the arrow's target is not there";
            // The arrow starts its bob 20 world units from an object, or 120 canvas units from a
            // bonus button, on the side the step names.
            const float distance = step.Kind == Arrow::World ? 20.0F : 120.0F;
            const engine::Vec2 from = *targets[i] + Offset(step.Side, distance);
            EXPECT_NEAR(what.From.X, from.X, 0.5F);
            EXPECT_NEAR(what.From.Y, from.Y, 0.5F);
            EXPECT_FLOAT_EQ(what.Angle, BaseTutorial::GetArrowAngle(step.Side));
        }
        // A negative After means that the moment is left open. Otherwise the gap to the step
        // before must match within 0.05 seconds, which is three frames at 60 a second.
        if (step.After >= 0.0F && i > 0)
        {
            EXPECT_NEAR(seen[i].At - seen[i - 1].At, step.After, 0.05);
        }
    }
    // Once ended, the tutorial shows nothing more for the rest of the level.
    while (bot.Tick())
    {
        // Plays the level to its end; a hint or an arrow that comes back later fails here.
        ASSERT_TRUE(Look().SameAs(seen.back().What)) << "shown after the end: " << Look().Hint;
    }
    EXPECT_TRUE(bot.Result().Finished) << bot.Result().Reason;
}

using game::hud::GameGUIManager;

// In levels 17 and 21 the last step has no time, because the player's order can end the hint. A
// step after a timed hint gives HINT_SECONDS, counted from the moment the hint appeared. The
// targets match what each arrow points at: a bonus bar, an object, a map node or the third torch
// from the camp.
INSTANTIATE_TEST_SUITE_P(
    Levels,
    LevelTutorialRun,
    ::testing::Values(
        TutorialCase{
            "Level11",
            11,
            {{"start", "hint_11_1", Arrow::Screen, ArrowSide::Top, AboveBar(&GameGUIManager::WorkBar)},
             {"5 s", "", Arrow::None, ArrowSide::Top, {}, HINT_SECONDS},
             {"bridge repaired", "hint_11_2", Arrow::World, ArrowSide::RightBot, NodeOf("bridge")},
             {"5 s", "", Arrow::None, ArrowSide::Top, {}, HINT_SECONDS}}},
        TutorialCase{"Level13",
                     13,
                     {{"start", "hint_13_1", Arrow::World, ArrowSide::LeftBot, ObjectAt("market_place")},
                      {"5 s", "", Arrow::None, ArrowSide::Top, {}, HINT_SECONDS}}},
        TutorialCase{"Level17",
                     17,
                     {{"start", "", Arrow::None, ArrowSide::Top, {}},
                      {"altar available", "hint_17_1", Arrow::World, ArrowSide::RightTop, NodeOf("altar")},
                      {"altar ordered or 5 s", "", Arrow::None, ArrowSide::Top, {}}}},
        TutorialCase{
            "Level19",
            19,
            {{"start", "hint_19_1", Arrow::Screen, ArrowSide::Top, AboveBar(&GameGUIManager::ResourceBar)},
             {"5 s", "", Arrow::None, ArrowSide::Top, {}, HINT_SECONDS}}},
        TutorialCase{"Level21",
                     21,
                     {{"start", "hint_21_1", Arrow::World, ArrowSide::LeftBot, ObjectAt("credence")},
                      {"credence ordered", "", Arrow::None, ArrowSide::Top, {}}}},
        TutorialCase{
            "Level31",
            31,
            {{"start", "", Arrow::None, ArrowSide::Top, {}},
             {"third torch available", "hint_31_1", Arrow::World, ArrowSide::RightTop, NearestTo("torch", 2)},
             {"5 s", "", Arrow::None, ArrowSide::Top, {}, HINT_SECONDS}}}),
    [](const ::testing::TestParamInfo<TutorialCase>& param) { return std::string(param.param.Name); });

}  // namespace

namespace
{

// The start window's OK, then the start tap on empty ground: the level loads its tutorial.
void StartLevel(teste2e::GameRun& run, int level)
{
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    game::foundation::TransitionManager::I().TargetLevel = level;
    run.Start(game::foundation::TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil(
        [] { return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart"); }, 600));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    ASSERT_TRUE(run.StepUntil([] { return GameManager::I().PanelStartClosed; }));
    // Lets the window finish closing, so that the tap below reaches the ground and starts the
    // level.
    run.Step(10);
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    ASSERT_TRUE(GameManager::I().GameStarted);
}

// How many pixels of the arrow's gold lie in a box around a screen point (y down).
int GoldAround(const engine::RgbaPicture& shot, int cx, int cy, int half)
{
    int count = 0;
    // The box is cut to the picture, so a point near the edge counts fewer pixels, and a box
    // wholly outside counts none.
    for (int y = std::max(cy - half, 0); y <= std::min(cy + half, shot.Height - 1); ++y)
    {
        for (int x = std::max(cx - half, 0); x <= std::min(cx + half, shot.Width - 1); ++x)
        {
            // Four bytes a pixel, row by row: in a picture 1280 wide, the pixel at x 10, y 2
            // begins at (2 * 1280 + 10) * 4 = 10280.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width)
                                    + static_cast<std::size_t>(x))
                                   * 4;
            const int r = shot.Pixels.at(at);
            const int g = shot.Pixels.at(at + 1);
            const int b = shot.Pixels.at(at + 2);
            // All four bounds must hold. A pixel of 240, 190, 60 counts, while white fails because
            // its green is above the range.
            count += (r > 220 && g > 170 && g < 215 && b < 110) ? 1 : 0;
        }
    }
    return count;
}

void Keep(teste2e::GameRun& run, const std::string& name)
{
    // Pictures are written only when the variable names a folder; without it the tests still check
    // the pixels in memory.
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / name));
    }
}

TEST(LevelTutorialPicture, TheMarketArrowStandsBesideTheMarketUnderItsHint)
{
    teste2e::GameRun run(true, {}, {}, ShippedData());
    ASSERT_TRUE(run.CanPaint());
    StartLevel(run, 13);
    // Gives the hint and the arrow some frames to appear before the picture is taken.
    run.Step(20);
    ASSERT_EQ(Look().Hint, "hint_13_1");
    const engine::RgbaPicture shot = run.Shoot();
    Keep(run, "tutorial_13_market.png");
    const engine::Vec2 market = FirstNamed("market_place")->transform().Position();
    // The arrow bobs 20 to 50 units left of and below the market.
    const engine::Vec2 arrow =
        GameGUIManager::I().ProjectToScreen(market + Offset(ArrowSide::LeftBot, 35.0F));
    // The projected point counts y from the bottom and the picture from the top, so y is turned
    // over: 100 in a picture 720 high becomes row 620. The distance of 35 is the middle of the
    // bob, and the box of 40 pixels to each side covers its swing.
    EXPECT_GT(GoldAround(shot, static_cast<int>(arrow.X), shot.Height - static_cast<int>(arrow.Y), 40), 50);
}

TEST(LevelTutorialPicture, TheWorkBonusArrowStandsAboveTheWorkBonusButton)
{
    teste2e::GameRun run(true, {}, {}, ShippedData());
    ASSERT_TRUE(run.CanPaint());
    StartLevel(run, 11);
    run.Step(40);
    ASSERT_EQ(Look().Hint, "hint_11_1");
    const engine::RgbaPicture shot = run.Shoot();
    Keep(run, "tutorial_11_work_bonus.png");
    // Builds the finder and calls it at once, while the bonus bar is on screen.
    const std::optional<engine::Vec2> button = AboveBar(&GameGUIManager::WorkBar)();
    ASSERT_TRUE(button.has_value());
    // Screen arrows are anchored at the bottom centre; the canvas scales 720 units to the height.
    const float scale = static_cast<float>(shot.Height) / 720.0F;
    const int x = shot.Width / 2 + static_cast<int>(button->X * scale);
    // In a picture 1080 high the scale is 1.5. A button at X 100, Y 100 then gives 150 pixels
    // right of the middle and row 1080 - 352 = 728. The 135 units lie a little beyond the 120 at
    // which the bob starts.
    const int y = shot.Height - static_cast<int>((button->Y + 135.0F) * scale);
    EXPECT_GT(GoldAround(shot, x, y, 45), 50);
}

TEST(LevelTutorialPicture, TheBridgeHintShowsWholeOnTheScreenAboveTheBonusPanel)
{
    teste2e::GameRun run(true, {}, {}, ShippedData());
    ASSERT_TRUE(run.CanPaint());
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), 11);
    game::bot::AutoPlayer::Settings settings;
    settings.Level = 11;
    game::bot::AutoPlayer bot(run.World(), run.Backend(), settings);
    // The hint is looked at before each tick, so the loop stops in the very frame in which it
    // appears. If the bot ends first, the check below reports its reason.
    while (Look().Hint != "hint_11_2" && bot.Tick())
    {
    }
    ASSERT_EQ(Look().Hint, "hint_11_2") << bot.Result().Reason;
    run.Step(5);
    (void)run.Shoot();
    Keep(run, "tutorial_11_bridge.png");
    // Placed 860 units down from the top, it would fall below the bottom of the screen.
    auto* hint =
        KSW_WindowManager::I().GetWindow(PanelHint::WINDOW_NAME)->GetComponent<engine::RectTransform>();
    ASSERT_NE(hint, nullptr);
    const engine::RectTransform* screen = hint->ParentRect();
    ASSERT_NE(screen, nullptr);
    // The corners are brought into the parent's space, so that they can be compared with its
    // rectangle whatever the canvas scale is.
    const auto corners = hint->WorldCorners();
    const engine::Vec2 low = screen->transform().InverseTransformPoint(corners[0]);
    const engine::Vec2 high = screen->transform().InverseTransformPoint(corners[2]);
    const engine::Rect frame = screen->LocalRect();
    // The lowest 100 units of the screen are kept free for the bonus panel.
    EXPECT_GE(low.Y, frame.Y + 100.0F) << "over the bonus panel or below the screen";
    EXPECT_LE(high.Y, frame.Y + frame.Height);
}

TEST(LevelTutorialTimedHint, WaitsWhileTheLevelIsPaused)
{
    teste2e::GameRun run(false, {}, {}, ShippedData());
    StartLevel(run, 13);
    ASSERT_EQ(Look().Hint, "hint_13_1");
    GameManager::I().SetIsPause(true);
    // Three times the hint's duration in frames, at 60 a second: far longer than the hint would
    // last if its timer ran on during the pause.
    run.Step(static_cast<int>(HINT_SECONDS * 3 * 60));
    EXPECT_EQ(Look().Hint, "hint_13_1");
    EXPECT_TRUE(TutorialManager::I().Current()->IsOn());
    GameManager::I().SetIsPause(false);
    // The whole duration has to pass after the pause, plus 0.2 seconds of slack. For a hint of
    // five seconds that is about 312 frames.
    run.Step(static_cast<int>((HINT_SECONDS + 0.2F) * 60));
    EXPECT_EQ(Look().Hint, "");
    EXPECT_EQ(Look().Arrows, 0);
    EXPECT_FALSE(TutorialManager::I().Current()->IsOn());
}

}  // namespace

namespace
{

// A tutorial run on a level that lacks what it points at.
struct MissingCase
{
    const char* Name;
    // Adds the tutorial to the given object and returns it as its base type, so that one test body
    // serves them all.
    std::function<BaseTutorial&(engine::GameObject&)> Make;
    // Absent from the level played.
    const char* Lacks;
    // The error's text; none for a tutorial that then shows nothing silently.
    const char* Error;
    // The hint still shown: the level 11 bonus hint needs no bridge.
    const char* Hint;
};

void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The lambda's return type is spelled out so that it returns a reference to the base. T must
// therefore derive from BaseTutorial.
template <typename T>
std::function<BaseTutorial&(engine::GameObject&)> Making()
{
    return [](engine::GameObject& object) -> BaseTutorial& { return object.AddComponent<T>(); };
}

class MissingObjectTest : public ::testing::TestWithParam<MissingCase>
{
};

// Level 12 has no tutorial of its own and none of the objects these tutorials look for.
constexpr int PLAIN_LEVEL = 12;

TEST_P(MissingObjectTest, TheTutorialReportsWhatIsMissingAndTheLevelGoesOn)
{
    const MissingCase& c = GetParam();
    teste2e::GameRun run(false, {}, {}, ShippedData());
    StartLevel(run, PLAIN_LEVEL);
    // Both checks guard the choice of level: a tutorial of its own, or an object with the
    // looked-for name, would make the case meaningless.
    ASSERT_EQ(TutorialManager::I().Current(), nullptr);
    ASSERT_EQ(FirstNamed(c.Lacks), nullptr) << "level " << PLAIN_LEVEL << " now holds " << c.Lacks;
    // Created under the tutorial manager and then handed to Adopt, which takes the place of the
    // level loading a tutorial itself.
    engine::GameObject& object = run.World().CreateObject(c.Name, &TutorialManager::I().transform());
    BaseTutorial& tutorial = c.Make(object);
    {
        // The colon before and the bracket after pin down the whole name: "bridge" becomes ":
        // bridge (", which a longer name such as "bridge01" does not match.
        const std::string fragment = std::string(": ") + c.Error + " (";
        // Set only for cases with an error text. The enclosing block ends the expectation after
        // five frames, so the error has to come soon after Adopt. The fragment is declared first
        // and thus outlives the view that points into it.
        std::optional<clearway::test::ExpectErrors> expected;
        if (c.Error[0] != '\0')
        {
            // The list type is written out because emplace cannot deduce it from bare braces.
            expected.emplace(std::initializer_list<std::string_view>{fragment});
        }
        TutorialManager::I().Adopt(object);
        run.Step(5);
    }
    EXPECT_EQ(Look().Hint, c.Hint);
    // Only the level 11 case names a hint, and its arrow must be there as well; the others must
    // show neither.
    EXPECT_EQ(Look().Arrows, c.Hint[0] != '\0' ? 1 : 0);
    // Half a second more than a hint lasts, so the bonus hint of the level 11 tutorial has closed
    // too.
    run.Step(static_cast<int>((HINT_SECONDS + 0.5F) * 60));
    EXPECT_EQ(Look().Hint, "");
    EXPECT_EQ(Look().Arrows, 0);
    // Whether the tutorial has ended is checked only where an error was expected; for the silent
    // case just the empty screen counts.
    if (c.Error[0] != '\0')
    {
        EXPECT_FALSE(tutorial.IsOn());
    }
    EXPECT_FALSE(GameManager::I().IsPause());
}

// The third value is the part of a name that the level must not contain, the fourth the name the
// error reports. They differ for Tutorial_13, which reports "market_place02". Tutorial_21 has an
// empty error and has to stay silent.
INSTANTIATE_TEST_SUITE_P(
    Tutorials,
    MissingObjectTest,
    ::testing::Values(
        MissingCase{"Tutorial_11", Making<game::hud::Tutorial_11>(), "bridge", "bridge", "hint_11_1"},
        MissingCase{"Tutorial_13", Making<game::hud::Tutorial_13>(), "market_place", "market_place02", ""},
        MissingCase{"Tutorial_17", Making<game::hud::Tutorial_17>(), "altar", "altar", ""},
        MissingCase{"Tutorial_21", Making<game::hud::Tutorial_21>(), "credence", "", ""},
        MissingCase{"Tutorial_31", Making<game::hud::Tutorial_31>(), "torch", "torch", ""}),
    [](const ::testing::TestParamInfo<MissingCase>& param) { return std::string(param.param.Name); });

}  // namespace

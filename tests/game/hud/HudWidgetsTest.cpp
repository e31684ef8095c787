/*
 * Checks the smaller HUD pieces: tooltip placement, placeholder filling, task text keys, panel
 * heights, the time bar with its stars, and the pop-ups. The pure functions are called with sample
 * values, while TimeBarTest and ScoreFlight build a world and step it by 1/60 s. In TimeBarTest
 * the panel and the star clock are linked to the same fill image and marks. ScoreFlight counts
 * landings in a callback handed to the pop-up.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HudText.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/Popups.h"
#include "game/hud/StarsController.h"
#include "game/hud/TooltipPlacement.h"
#include "game/level/Level.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{

using engine::Vec2;
using game::hud::PanelOffsets;
using game::hud::PlacePanel;

constexpr float STEP = 1.0F / 60.0F;
// The reference screen, so the offsets count in pixels as given.
constexpr Vec2 SCREEN{1600.0F, 900.0F};
// In order: above, right, below and left of the object, each 60 away.
const PanelOffsets OFFSETS{{0.0F, 60.0F}, {60.0F, 0.0F}, {0.0F, -60.0F}, {-60.0F, 0.0F}};

struct PlacementCase
{
    std::string Name;
    Vec2 Object;
    // A share of the screen height: 0.15 of 900 is 135 and 0.1 is 90. An object at the left side
    // with Y 108 therefore gets the corner placement with the first bound and the plain side
    // placement with the second.
    float Bound;
    Vec2 Position;
    Vec2 Pivot;
};

// GoogleTest finds this by its name and argument type and prints the case name in failures instead
// of raw bytes.
void PrintTo(const PlacementCase& testCase, std::ostream* out)
{
    *out << testCase.Name;
}

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

// The pivot says which point of the panel lands on Position: {0.5, 0} puts its bottom centre
// there, so for an object at height 450 the panel grows upwards from 510.
TEST_P(Placement, FollowsTheEdgeRule)
{
    const PlacementCase& c = GetParam();
    const game::hud::PanelPlacement place = PlacePanel(c.Object, SCREEN, OFFSETS, c.Bound);
    EXPECT_FLOAT_EQ(place.Position.X, c.Position.X);
    EXPECT_FLOAT_EQ(place.Position.Y, c.Position.Y);
    EXPECT_EQ(place.Pivot, c.Pivot);
}

INSTANTIATE_TEST_SUITE_P(
    TooltipPlacement,
    Placement,
    ::testing::Values(
        PlacementCase{"AboveInTheMiddle", {800.0F, 450.0F}, 0.15F, {800.0F, 510.0F}, {0.5F, 0.0F}},
        // The anchor lands exactly on 0.8 W: the right-edge case, beside the object on its left.
        PlacementCase{"ExactlyAtTheRightEdge", {1280.0F, 450.0F}, 0.15F, {1220.0F, 450.0F}, {1.0F, 0.5F}},
        PlacementCase{"BelowNearTheTop", {800.0F, 800.0F}, 0.15F, {800.0F, 740.0F}, {0.5F, 1.0F}},
        // Low in the left corner: to the right of the object, the top offset added back.
        PlacementCase{"BottomLeftCorner", {100.0F, 50.0F}, 0.15F, {160.0F, 110.0F}, {0.0F, 0.0F}},
        // A side panel ending at 0.12 H: the tooltip's bound takes it, the shortage notice's not.
        PlacementCase{"SideAtTwelvePercentTooltip", {100.0F, 108.0F}, 0.15F, {160.0F, 168.0F}, {0.0F, 0.0F}},
        PlacementCase{"SideAtTwelvePercentShortage", {100.0F, 108.0F}, 0.1F, {160.0F, 108.0F}, {0.0F, 0.5F}}),
    [](const ::testing::TestParamInfo<PlacementCase>& testCase) { return testCase.param.Name; });

// A plain TEST may share the name Placement, because the parameterised suite is registered under
// its prefix as TooltipPlacement/Placement.
TEST(Placement, ScalesTheOffsetsWithTheScreen)
{
    // Half the reference height: the top offset shrinks to 30.
    const auto place = PlacePanel({400.0F, 225.0F}, {800.0F, 450.0F}, OFFSETS, 0.15F);
    EXPECT_FLOAT_EQ(place.Position.Y, 255.0F);
}

// Indexes count from 0 and choose the value whatever their place in the text, so "{1} of {0}" with
// 3 and 5 gives "5 of 3".
TEST(FillPlaceholders, FillsOnlyTheGivenIndexesAndKeepsEveryOtherBrace)
{
    using game::hud::FillPlaceholders;
    EXPECT_EQ(FillPlaceholders("Level {0}", {"7"}), "Level 7");
    EXPECT_EQ(FillPlaceholders("{1} of {0}", {"3", "5"}), "5 of 3");
    // A translation with a stray brace or a placeholder with no value stays readable.
    EXPECT_EQ(FillPlaceholders("Gather {wood} {2} {", {"3"}), "Gather {wood} {2} {");
    EXPECT_EQ(FillPlaceholders("{0}", {"{1}", "x"}), "{1}") << "a value is not filled again";
}

struct KeyCase
{
    std::string Key;
    std::string Text;
};

void PrintTo(const KeyCase& testCase, std::ostream* out)
{
    *out << testCase.Key;
}

class TaskTextKey : public ::testing::TestWithParam<KeyCase>
{
};

// The act prefix becomes task. The take keys lose their trailing digits, so act_take_food03 and
// act_take_food share one text, while act_build_farm02 keeps its 02. A key with nothing after the
// prefix, such as "a", gives the bare task.
TEST_P(TaskTextKey, ReadsTheTextKeyOfATask)
{
    EXPECT_EQ(game::hud::PanelLevelState::TaskTextKey(GetParam().Key), GetParam().Text);
}

// GoogleTest refuses an empty test name, so the empty key is listed as Empty.
INSTANTIATE_TEST_SUITE_P(PanelLevelState,
                         TaskTextKey,
                         ::testing::Values(KeyCase{"act_take_food03", "task_take_food"},
                                           KeyCase{"act_take_food", "task_take_food"},
                                           KeyCase{"act_take_gold01", "task_take_gold"},
                                           KeyCase{"act_build_farm02", "task_build_farm02"},
                                           KeyCase{"a", "task"},
                                           KeyCase{"", "task"}),
                         [](const ::testing::TestParamInfo<KeyCase>& testCase)
                         { return testCase.param.Key.empty() ? std::string("Empty") : testCase.param.Key; });

// The three heights fit 60 plus 40 a line: 60 + 3 * 40 = 180.
TEST(PanelLevelState, PanelHeightFollowsTheLines)
{
    EXPECT_EQ(game::hud::PanelLevelState::PanelHeight(3), 180.0F);
    EXPECT_EQ(game::hud::PanelLevelState::PanelHeight(2), 140.0F);
    EXPECT_EQ(game::hud::PanelLevelState::PanelHeight(1), 100.0F);
}

// A time bar 300 wide with its three marks and the star clock over it.
class TimeBarTest : public ::testing::Test
{
protected:
    TimeBarTest()
    {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& bar = Element(canvas, "Bar", {300.0F, 20.0F});
        fill = &bar.AddComponent<engine::Image>();
        for (int i = 0; i < 3; ++i)
        {
            marks[i] =
                &Element(canvas, "Mark" + std::to_string(i), {20.0F, 20.0F}).AddComponent<engine::Image>();
        }
        engine::GameObject& holder = Element(canvas, "Panel", {10.0F, 10.0F});
        panel = &holder.AddComponent<game::hud::PanelLevelState>();
        panel->timeBar.Set(fill);
        panel->timeStar1.Set(marks[0]);
        panel->timeStar2.Set(marks[1]);
        panel->timeStar3.Set(marks[2]);
        stars = &holder.AddComponent<game::hud::StarsController>();
        stars->time.Set(fill);
        for (engine::Image* mark : marks)
        {
            stars->stars.emplace_back().Set(mark);
        }
    }

    engine::GameObject& Element(engine::GameObject& parent, const std::string& name, Vec2 size)
    {
        engine::GameObject& object = world.CreateObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    engine::World world;
    engine::Image* fill = nullptr;
    engine::Image* marks[3]{};
    game::hud::PanelLevelState* panel = nullptr;
    game::hud::StarsController* stars = nullptr;
};

// On the 300 wide bar a limit sits at 300 * (1 - limit / total): 240 of 300 gives 60 and 120 gives
// 180. At time 120 the fill is 1 - 120 / 300 = 0.6, and 0.6 * 300 = 180 is just where the third
// mark sits.
TEST_F(TimeBarTest, MarksSitWhereTheFillMeetsEachLimit)
{
    game::level::Level level;
    level.TotalTime = 300.0F;
    level.Time1 = 240.0F;
    level.Time2 = 180.0F;
    level.Time3 = 120.0F;
    panel->InitStars(level);
    EXPECT_FLOAT_EQ(marks[0]->Rect()->AnchoredPosition().X, 60.0F);
    EXPECT_FLOAT_EQ(marks[2]->Rect()->AnchoredPosition().X, 180.0F);
    panel->UpdateTimeBar(120.0F, 300.0F);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.6F);
}

TEST_F(TimeBarTest, ALevelWithoutALengthShowsAnEmptyBarAndLosesNoStar)
{
    const clearway::test::ExpectErrors noLength({"total time 0 is no length"});
    game::level::Level level;
    // TotalTime is left unset, and the expected message shows it as 0. A plain division by it
    // would give infinity or NaN, which must not reach the fill or the marks.
    level.Time1 = 240.0F;
    panel->InitStars(level);
    stars->InitTime(level);
    panel->UpdateTimeBar(5.0F, 0.0F);
    EXPECT_FALSE(std::isnan(fill->FillAmount));
    EXPECT_EQ(fill->FillAmount, 0.0F);
    EXPECT_EQ(marks[0]->Rect()->AnchoredPosition().X, 0.0F);
    // One second of frames gives the star clock time to drop a star if it took the empty bar for
    // time run out.
    for (int i = 0; i < 60; ++i)
    {
        world.Step(STEP, STEP);
    }
    EXPECT_FALSE(stars->star3Effect || stars->star2Effect || stars->star1Effect);
    EXPECT_FALSE(marks[2]->IsDestroyed());
}

// A score pop-up on a world of its own.
class ScoreFlight : public ::testing::Test
{
protected:
    game::hud::PopupScoreElementGUI& Popup(Vec2 at)
    {
        engine::GameObject& object = world.CreateObject("score");
        object.transform().SetPosition(at);
        return object.AddComponent<game::hud::PopupScoreElementGUI>();
    }

    // Gives the number of steps made until the callback ran, or -1. The check comes before the
    // step, so an arrival in the 30th step returns 30, one before the first step returns 0, and
    // one in the very last allowed step still gives -1.
    int StepsUntilArrived(int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (arrivals > 0)
            {
                return i;
            }
            world.Step(STEP, STEP);
        }
        return -1;
    }

    engine::World world;
    int arrivals = 0;
};

TEST_F(ScoreFlight, LandsOnItsTargetAndThenCallsBackOnce)
{
    // Held by a reference: a destroyed pop-up is freed at the end of its frame.
    const engine::Ref<game::hud::PopupScoreElementGUI> popup = &Popup({0.0F, 0.0F});
    popup->DoPopUp({0.0F, 0.0F}, {500.0F, 0.0F}, 1000.0F, [this] { ++arrivals; });
    // 500 units at 1000 a second: t reaches 1 after about 30 frames.
    EXPECT_NEAR(StepsUntilArrived(120), 30, 1);
    EXPECT_FALSE(popup.alive());
    // One more frame after the landing would expose a second call.
    world.Step(STEP, STEP);
    EXPECT_EQ(arrivals, 1);
}

// X is 100 at both ends, so progress measured along X alone would not advance. More than 0 rules
// out both the -1 of no arrival and a landing before the first step.
TEST_F(ScoreFlight, AWayWithNoSidewaysPartStillArrives)
{
    Popup({100.0F, 0.0F}).DoPopUp({100.0F, 0.0F}, {100.0F, 300.0F}, 1000.0F, [this] { ++arrivals; });
    EXPECT_GT(StepsUntilArrived(120), 0);
}

// With no distance to cover, the callback runs inside DoPopUp itself. The world is not stepped
// afterwards, so the destroyed pop-up is not freed yet and can still be asked.
TEST_F(ScoreFlight, SameStartAndTargetCompletesAtOnce)
{
    auto& popup = Popup({5.0F, 5.0F});
    popup.DoPopUp({5.0F, 5.0F}, {5.0F, 5.0F}, 1000.0F, [this] { ++arrivals; });
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(popup.IsDestroyed());
}

// The midpoint of the flight is (100, 0). The control point lies 100 from it, half the length of
// 200, towards negative Y, which is the right-hand side when heading along positive X.
TEST_F(ScoreFlight, BowsToTheRightOfAFlightThatGoesRight)
{
    const Vec2 control = game::hud::PopupScoreElementGUI::ControlPoint({0.0F, 0.0F}, {200.0F, 0.0F});
    EXPECT_FLOAT_EQ(control.X, 100.0F);
    EXPECT_FLOAT_EQ(control.Y, -100.0F);
}

TEST(PopupResource, SignAndColourFollowTheCount)
{
    struct Case
    {
        int Count;
        std::string Text;
        bool Gain;
    };

    // Zero has no sign and takes the decrease colour: only the count above 0 is a gain.
    for (const Case& c : {Case{5, "+5", true}, Case{-3, "-3", false}, Case{0, "0", false}})
    {
        SCOPED_TRACE(c.Text);
        engine::World world;
        engine::GameObject& object = world.CreateObject("popup");
        auto& label = world.CreateObject("Count", &object.transform()).AddComponent<engine::Text>();
        auto& popup = object.AddComponent<game::hud::PopupResourceElementGUI>();
        // The label has to be linked before Init, which writes the text and the colour into it.
        popup.countText.Set(&label);
        popup.Init({game::level::Resource::Types::Wood, c.Count});
        EXPECT_EQ(label.Content, c.Text);
        EXPECT_EQ(label.Tint, c.Gain ? popup.increaseColor : popup.decreaseColor);
        // Without a sprite for its icon the pop-up removes itself.
        EXPECT_TRUE(popup.IsDestroyed());
    }
}

}  // namespace

// The tutorial framework: arrows placed by side and pooled, hints in their placements, timed
// hints on play time, and a tutorial driven step by step through its notifications.
#include "StepTutorial.h"
#include "WindowFixture.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/NotificationCenter.h"
#include "game/hud/BaseTutorial.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"
#include "tests/support/LogCheck.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using game::hud::ArrowPoint;
using game::hud::ArrowSide;
using game::hud::BaseTutorial;
using game::hud::PanelHint;
using game::hud::TutorialManager;
using tutorial_test::StepTutorial;

// One side with its expected results. `From` is the arrow's place at distance 20, `To` its place
// at distance 50, and `Angle` the rotation that points it back at the target.
struct SideCase
{
    const char* Name;
    ArrowSide Side;
    ArrowPoint From;
    ArrowPoint To;
    float Angle;
};

class ArrowSideTest : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(ArrowSideTest, StandsBesideTheTargetAndPointsAtIt)
{
    const SideCase& c = GetParam();
    // The third coordinate is 7 so that the cases can tell a reset from a copy: the eight named
    // sides give 0, the unknown one keeps 7.
    const ArrowPoint target{100.0F, 50.0F, 7.0F};
    EXPECT_EQ(BaseTutorial::GetArrowPosition(target, c.Side, 20.0F), c.From);
    EXPECT_EQ(BaseTutorial::GetArrowPosition(target, c.Side, 50.0F), c.To);
    EXPECT_FLOAT_EQ(BaseTutorial::GetArrowAngle(c.Side), c.Angle);
}

// For a target at (100, 50), `Top` adds the distance to y: 50 + 20 = 70 and 50 + 50 = 100.
// Diagonal sides shift both axes by the full distance, so `RightTop` at 20 gives (120, 70). The
// rotation for `Bot` is written as 360, not 0, and the comparison tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Sides,
    ArrowSideTest,
    ::testing::Values(SideCase{"Top", ArrowSide::Top, {100, 70, 0}, {100, 100, 0}, 180.0F},
                      SideCase{"Right", ArrowSide::Right, {120, 50, 0}, {150, 50, 0}, 90.0F},
                      SideCase{"Bot", ArrowSide::Bot, {100, 30, 0}, {100, 0, 0}, 360.0F},
                      SideCase{"Left", ArrowSide::Left, {80, 50, 0}, {50, 50, 0}, 270.0F},
                      SideCase{"RightTop", ArrowSide::RightTop, {120, 70, 0}, {150, 100, 0}, 135.0F},
                      SideCase{"RightBot", ArrowSide::RightBot, {120, 30, 0}, {150, 0, 0}, 45.0F},
                      SideCase{"LeftTop", ArrowSide::LeftTop, {80, 70, 0}, {50, 100, 0}, 225.0F},
                      SideCase{"LeftBot", ArrowSide::LeftBot, {80, 30, 0}, {50, 0, 0}, 315.0F},
                      // Any other value leaves the arrow on the target, third coordinate kept.
                      SideCase{"Unknown", static_cast<ArrowSide>(8), {100, 50, 7}, {100, 50, 7}, 0.0F}),
    [](const ::testing::TestParamInfo<SideCase>& param) { return std::string(param.param.Name); });

// A scene with the hint window and the tutorial manager with both arrow templates.
class TutorialTest : public window_test::WindowTest
{
protected:
    // The base constructor has already built a world without windows; this restart replaces it
    // with one that holds the hint. The manager is created afterwards, since the restart would
    // have destroyed it and `canvas` is set anew there.
    TutorialTest()
    {
        Restart({"PanelHint"});
        engine::GameObject& object = world->CreateObject("TutorialManager");
        manager = &object.AddComponent<TutorialManager>();
        manager->arrowTemplate = "Objects/tutorial_arrow";
        manager->arrowTemplateUI = "Objects/tutorial_arrow_ui";
        manager->arrowParentUI.Set(canvas);
    }

    // Puts a `StepTutorial` under the manager and hands it over through `Adopt`, without a
    // template or a level number. The tests count on it being launched when this returns: the
    // first hint and the world arrow are then on their way.
    StepTutorial& Run()
    {
        engine::GameObject& object = world->CreateObject("Tutorial_07", &manager->transform());
        auto& tutorial = object.AddComponent<StepTutorial>();
        manager->Adopt(object);
        return tutorial;
    }

    // Looked up on each call and throws if the window is not registered, so call it only after the
    // hint has been placed.
    static PanelHint& Hint() { return Window<PanelHint>(PanelHint::WINDOW_NAME); }

    static bool HintShown() { return Windows().IsOpen(PanelHint::WINDOW_NAME); }

    static std::string HintText() { return window_test::Linked(Hint().text, Hint()).Content; }

    // The arrows of a pool that are on screen now. Hidden arrows stay in the pool as inactive
    // objects, and a weak reference may outlive its arrow, so both conditions are checked.
    static std::vector<engine::GameObject*>
    Shown(const std::vector<engine::WeakRef<engine::GameObject>>& pool)
    {
        std::vector<engine::GameObject*> shown;
        for (const auto& arrow : pool)
        {
            if (arrow.live() != nullptr && arrow->ActiveSelf())
            {
                shown.push_back(arrow.live());
            }
        }
        return shown;
    }

    // Sends the event with no sender, through the same default centre the tutorial listens to.
    static void Post(const char* name)
    {
        game::foundation::NotificationCenter::DefaultCenter().PostNotification(nullptr, name);
    }

    // Adding a half rounds to the nearest frame. Without it, 4.5 s at 1/60 s per frame could come
    // out just under 270 and be cut to 269.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / window_test::STEP + 0.5F)); }

    TutorialManager* manager = nullptr;
};

// Which of the manager's two pools should show an arrow: `World` stands for `arrows`, `Screen` for
// `arrowsUI`.
enum class Arrow
{
    None,
    World,
    Screen,
};

// One stage of the walk: what triggers it and what must be visible a frame later.
struct TutorialStep
{
    const char* Event;
    const char* Hint;
    Arrow Kind;
    // Where the shown arrow starts its bob.
    engine::Vec2 From;
};

TEST_F(TutorialTest, StepsThroughItsHintsAndArrowsOnItsEvents)
{
    // The start points follow from the side and distance used in `StepTutorial`. The map target
    // (100, 50) with `Top` and 20 gives (100, 70); the button (0, 56) with `Top` and 120 gives (0,
    // 176). The repeated `TAPPED` must leave the second stage as it was.
    const std::vector<TutorialStep> steps = {
        {"launch", "hint_test_1", Arrow::World, {100.0F, 70.0F}},
        {StepTutorial::TAPPED, "hint_test_2", Arrow::Screen, {0.0F, 176.0F}},
        // An event the tutorial no longer observes changes nothing.
        {StepTutorial::TAPPED, "hint_test_2", Arrow::Screen, {0.0F, 176.0F}},
        {StepTutorial::BONUS, "hint_test_3", Arrow::None, {}},
    };
    StepTutorial* tutorial = nullptr;
    for (const TutorialStep& step : steps)
    {
        SCOPED_TRACE(std::string(step.Event) + " -> " + step.Hint);
        // The first entry starts the tutorial; its "launch" is a label for the trace and is not
        // posted.
        if (tutorial == nullptr)
        {
            tutorial = &Run();
            EXPECT_EQ(manager->Current(), tutorial);
        }
        else
        {
            Post(step.Event);
        }
        Step();
        ASSERT_TRUE(HintShown());
        EXPECT_EQ(Hint().key, step.Hint);
        // A hint shown over an open hint window takes its own text.
        EXPECT_EQ(HintText(), step.Hint);
        const auto onMap = Shown(manager->arrows);
        const auto screen = Shown(manager->arrowsUI);
        // These sizes are asserted, not just expected, because `front()` on an empty vector below
        // would be undefined behaviour.
        ASSERT_EQ(onMap.size(), step.Kind == Arrow::World ? 1U : 0U);
        ASSERT_EQ(screen.size(), step.Kind == Arrow::Screen ? 1U : 0U);
        if (step.Kind == Arrow::World)
        {
            EXPECT_EQ(onMap.front()->GetComponent<game::hud::TweenPosition>()->From, step.From);
            // An arrow above its target is turned by 180 degrees, the angle `GetArrowAngle` gives
            // for `Top`.
            EXPECT_FLOAT_EQ(onMap.front()->transform().LocalRotation, 180.0F);
        }
        if (step.Kind == Arrow::Screen)
        {
            // The screen arrow moves by its anchored position, so its start is measured from the
            // bottom-centre anchor checked next, not from the map's origin.
            EXPECT_EQ(screen.front()->GetComponent<engine::TweenAnchoredPosition>()->From, step.From);
            EXPECT_EQ(screen.front()->GetComponent<engine::RectTransform>()->AnchorMin(),
                      engine::Vec2(0.5F, 0.0F));
        }
    }
    // The last hint is timed: it closes after its seconds of play time and ends the tutorial.
    StepSeconds(StepTutorial::HINT_SECONDS - 0.5F);
    // About 4.5 of the 5 seconds have passed. The next second carries the clock to about 5.5,
    // beyond the limit, so the pair brackets the closing time without depending on one exact
    // frame.
    EXPECT_TRUE(HintShown());
    StepSeconds(1.0F);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(tutorial->closes, 1);
    EXPECT_FALSE(tutorial->IsOn());
    // `OnBonus` does not stop observing `BONUS` itself, so this shows that `StopTutorial` removes
    // what is left.
    EXPECT_TRUE(tutorial->observedEvents.empty());
}

TEST_F(TutorialTest, ATimedHintWaitsWhileTheLevelIsPaused)
{
    StepTutorial& tutorial = Run();
    Post(StepTutorial::TAPPED);
    Post(StepTutorial::BONUS);
    // A time scale of zero stops play time while frames still run. Ten seconds of frames must not
    // use up the five-second hint; after the scale is restored, 5.5 s are enough to close it.
    world->GetClock().TimeScale = 0.0F;
    StepSeconds(StepTutorial::HINT_SECONDS * 2.0F);
    EXPECT_TRUE(HintShown());
    world->GetClock().TimeScale = 1.0F;
    StepSeconds(StepTutorial::HINT_SECONDS + 0.5F);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(tutorial.closes, 1);
}

TEST_F(TutorialTest, ATimedCloseOfAHintAlreadyClosedStillRunsItsCallback)
{
    StepTutorial& tutorial = Run();
    Post(StepTutorial::TAPPED);
    Post(StepTutorial::BONUS);
    // The hint is closed by hand before its time, and `Shut` waits until the closing has ended.
    // The timer must still run out and call `Finish` exactly once, otherwise a tutorial whose hint
    // was closed early would never end.
    tutorial.HideHint();
    ASSERT_TRUE(Shut(PanelHint::WINDOW_NAME));
    StepSeconds(StepTutorial::HINT_SECONDS + 0.5F);
    EXPECT_EQ(tutorial.closes, 1);
    EXPECT_FALSE(tutorial.IsOn());
}

TEST_F(TutorialTest, AnUntimedHintStaysUntilTheTutorialStops)
{
    StepTutorial& tutorial = Run();
    // The launch hint is shown with the timed flag off and 0 seconds, which must mean no limit
    // rather than an immediate close.
    StepSeconds(30.0F);
    EXPECT_TRUE(HintShown());
    tutorial.StopTutorial();
    Step();
    EXPECT_FALSE(HintShown());
    // Stopping takes the launch arrow away together with the hint.
    EXPECT_TRUE(Shown(manager->arrows).empty());
    // A stopped tutorial no longer answers its events.
    Post(StepTutorial::TAPPED);
    // Gives a wrongly answered event a frame in which to show its hint.
    Step();
    EXPECT_FALSE(HintShown());
}

TEST_F(TutorialTest, TheHintIsWiderThanItsTextAndFollowsTheLanguage)
{
    StepTutorial& tutorial = Run();
    // Replaces the launch hint with a key that has a real translation, so the text and its width
    // can change with the language. The last argument becomes the vertical offset from the
    // top-centre anchor.
    tutorial.ShowHint("", "gui_btn_continue", {}, false, 0.0F, -90.0F);
    Step();
    engine::Text& label = window_test::Linked(Hint().text, Hint());
    auto* rect = Hint().GetComponent<engine::RectTransform>();
    EXPECT_EQ(label.Content, "Continue");
    EXPECT_FLOAT_EQ(rect->SizeDelta().X, label.PreferredWidth() + PanelHint::BASE_WIDTH);
    EXPECT_EQ(rect->AnchorMin(), engine::Vec2(0.5F, 1.0F));
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(0.0F, -90.0F));
    game::foundation::LocalizationManager::I().SetCurrentLocale("ru");
    // The label is polled because the new text may arrive some frames after the switch. `label`
    // and `rect` stay usable, as the same window remains open.
    ASSERT_TRUE(StepUntil([&label] { return label.Content != "Continue"; }));
    EXPECT_EQ(label.Content, game::foundation::LocalizationManager::GetLocalizedString("gui_btn_continue"));
    // The width has to be computed again from the new text; keeping the English width would fail
    // here.
    EXPECT_FLOAT_EQ(rect->SizeDelta().X, label.PreferredWidth() + PanelHint::BASE_WIDTH);
}

TEST_F(TutorialTest, HidingTheLastArrowKeepsTheFirstAndHiddenArrowsAreReused)
{
    StepTutorial& tutorial = Run();
    // This is the second arrow, as `Launch` has already placed one.
    engine::GameObject* second = tutorial.MoveArrow({0.0F, 0.0F, 0.0F}, ArrowSide::Left, 20.0F, 30.0F);
    ASSERT_EQ(Shown(manager->arrows).size(), 2U);
    tutorial.HideLastArrow();
    const auto shown = Shown(manager->arrows);
    ASSERT_EQ(shown.size(), 1U);
    // The remaining arrow must be the one from `Launch`: the last one shown is the first to be
    // hidden.
    EXPECT_NE(shown.front(), second);
    tutorial.MoveArrow({0.0F, 0.0F, 0.0F}, ArrowSide::Left, 20.0F, 30.0F);
    tutorial.HideArrows();
    EXPECT_TRUE(Shown(manager->arrows).empty());
    EXPECT_TRUE(tutorial.usedArrows.empty());
    tutorial.MoveArrow({0.0F, 0.0F, 0.0F}, ArrowSide::Bot, 20.0F, 30.0F);
    // Four arrows have been asked for in all, yet the pool holds two objects: the third and fourth
    // requests took hidden ones instead of creating more.
    EXPECT_EQ(manager->arrows.size(), 2U);
    EXPECT_EQ(Shown(manager->arrows).size(), 1U);
}

// Loading by level number from the packaged tutorial templates.
class TutorialLoadTest : public clearway::test::WorldTest
{
protected:
    // Writes two templates into a scratch package: level 7 has a tutorial component, level 8 has
    // none. The component is registered and the files are written before `Index` reads the folder.
    TutorialLoadTest()
        : WorldTest(clearway::test::Packages::Scratch)
    {
        registry.Register<StepTutorial>("StepTutorial");
        WriteAsset("Tutorials/tutorial_07.json",
                   R"({"name": "Tutorial_07", "components": [{"type": "StepTutorial"}]})");
        WriteAsset("Tutorials/tutorial_08.json", R"({"name": "Tutorial_08"})");
        templates.Index("Tutorials");
        game::foundation::ResourceManager::Init();
        manager = &world.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    }

    TutorialManager* manager = nullptr;
};

TEST_F(TutorialLoadTest, TheLevelsTemplateIsLaunched)
{
    // The scratch scene has neither the hint window nor the arrows.
    clearway::test::AllowErrors noScene{"hint window", "arrow", "emplate"};
    // The level number is matched to a two-digit name, so 7 finds `tutorial_07`.
    manager->LoadTutorial(7);
    ASSERT_NE(manager->Current(), nullptr);
    EXPECT_TRUE(manager->Current()->IsOn());
}

TEST_F(TutorialLoadTest, ALevelWithoutATemplateHasNoTutorialAndNoError)
{
    // No template was written for level 5. This counts as a level without a tutorial, not as an
    // error.
    manager->LoadTutorial(5);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(TutorialLoadTest, ATemplateWithoutATutorialIsReportedAndTheLevelGoesOn)
{
    // Here the template is found but carries no tutorial component, which has to be reported in
    // the log, while `Current` stays null.
    clearway::test::ExpectErrors expected{"currentTutorial"};
    manager->LoadTutorial(8);
    EXPECT_EQ(manager->Current(), nullptr);
}

}  // namespace

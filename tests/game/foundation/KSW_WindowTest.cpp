/*
 * Tests how windows open and close through KSW_WindowManager or directly, with a clip driving
 * their opacity. The fixture builds hidden windows under a canvas, adds them to the manager's list
 * and pauses the game clock. A test then starts a transition, steps frames until the window leaves
 * Opening or Closing, and checks the state, the alpha, the order of callbacks and how often the
 * object was hidden. Modal shadows, panels and clip scenarios are covered at the end.
 */
#include "FoundationFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EngineComponents.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/KSW_Panel.h"
#include "game/foundation/KSW_UGUIWindow.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/ShadowController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using game::foundation::KSW_AnimationClip;
using game::foundation::KSW_ClipProperty;
using game::foundation::KSW_Panel;
using game::foundation::KSW_UCurveAnimationProperty;
using game::foundation::KSW_UGUIWindow;
using game::foundation::KSW_WindowManager;
using game::foundation::KSW_WindowStates;
using State = KSW_WindowStates;

// Counts how often the window's object is shown and hidden.
class Visibility final : public engine::Component
{
public:
    int Shows = 0;
    int Hides = 0;

protected:
    void OnEnable() override { ++Shows; }

    void OnDisable() override { ++Hides; }
};

// Opacity from 0 to 1 over 0.3 s of clip time: 15 fixed steps of 0.02 s.
std::shared_ptr<const KSW_AnimationClip> FadeClip()
{
    auto clip = std::make_shared<KSW_AnimationClip>();
    // A linear curve makes the alpha easy to predict: each 0.02 s step changes it by 0.02 / 0.3,
    // about 0.067.
    clip->AnimationProperty.emplace_back(engine::AnimationCurve::Linear(0.0F, 0.0F, 0.3F, 1.0F),
                                         KSW_ClipProperty::Opasity);
    return clip;
}

// Windows on a screen canvas, registered with the scene's manager; the game stands paused, as
// windows must open and close all the same.
class KSW_WindowTest : public foundation_test::FoundationTest
{
protected:
    KSW_WindowTest()
    {
        // The component types must be registered before a template that names them can be built,
        // and the shadow file must be written before the folder is indexed.
        engine::RegisterEngineComponents(registry);
        WriteAsset(
            "Windows/Shadow.json",
            R"({"name": "Shadow", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#000000"}]})");
        templates.Index("Windows");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        // A sibling placed ahead of the window, so the shadow has to be put between the two and
        // not merely at the front of the list.
        world.CreateObject("Below", &canvas.transform()).AddComponent<engine::RectTransform>();
        world.GetClock().TimeScale = 0.0F;
        first = &MakeWindow("PanelPause");
        Step();
    }

    // Builds a hidden window with its own clips and shadow template. Several windows may share a
    // name, since the manager's list takes them all.
    KSW_UGUIWindow& MakeWindow(const std::string& name)
    {
        engine::GameObject& object = world.CreateObject(name, &canvas.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta({400.0F, 300.0F});
        object.AddComponent<engine::CanvasGroup>().Alpha = 0.0F;
        auto& visibility = object.AddComponent<Visibility>();
        auto& window = object.AddComponent<KSW_UGUIWindow>();
        window.NameWindow = name;
        window.OpenClip = FadeClip();
        window.CloseClip = FadeClip();
        window.shadow = "Windows/Shadow";
        object.SetActive(false);
        // Deactivating the object above may already have counted as a hide, so tests start again
        // from zero. Shows is not reset.
        visibility.Hides = 0;
        // Needed for every call by name: the manager finds windows through this list.
        KSW_WindowManager::I().Windows.emplace_back(&window);
        return window;
    }

    // Frames until the window leaves its transition state; -1 when it never does.
    int FramesUntilSettled(const KSW_UGUIWindow& window, int limit = 60)
    {
        // Steps before it looks, so the result is at least 1 even for a window that has already
        // settled. Tests that expect a result above 0 therefore check only that the transition
        // ended in time.
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step();
            if (window.State != State::Opening && window.State != State::Closing)
            {
                return frame;
            }
        }
        return -1;
    }

    static float Alpha(const KSW_UGUIWindow& window)
    {
        return foundation_test::Need<engine::CanvasGroup>(window.gameObject()).Alpha;
    }

    static const Visibility& Seen(const KSW_UGUIWindow& window)
    {
        return foundation_test::Need<Visibility>(window.gameObject());
    }

    KSW_WindowManager& Manager() { return KSW_WindowManager::I(); }

    // Of the three flags after the name, the first forces the window to its end pose at once and
    // the second asks for a modal shadow. No step is needed afterwards.
    void OpenForced(const std::string& name)
    {
        Manager().OpenWindow(nullptr, nullptr, name, true, false, false);
    }

    engine::GameObject& canvas = world.CreateObject("Canvas");
    KSW_UGUIWindow* first = nullptr;
    // Callbacks append to this list, so one comparison checks which of them ran, how often and in
    // what order.
    std::vector<std::string> calls;
};

TEST_F(KSW_WindowTest, OpenPlaysTheClipOnFixedStepsWhilePausedAndFinishesBeforeTheStateIsOpen)
{
    Manager().OpenWindow([this]() { calls.push_back("start"); },
                         [this]()
                         {
                             // Records what the callback sees at the moment it runs: the state
                             // must still be Opening and the object active. Checking after the
                             // call could not show this order.
                             calls.push_back(first->State == State::Opening
                                                     && first->gameObject().ActiveSelf()
                                                 ? "finish while opening"
                                                 : "finish late");
                         },
                         "PanelPause", false, false, false);
    EXPECT_EQ(first->State, State::Opening);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    // The start callback runs inside the call, before any frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    const int frames = FramesUntilSettled(*first);
    // 15 steps to the clip's end and one or two beyond it.
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(first->State, State::Open);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.0F);
    // Time reads -1 once no clip is playing.
    EXPECT_EQ(first->Time(), -1.0F);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish while opening"}));
    EXPECT_TRUE(Manager().IsOpen("PanelPause"));
    EXPECT_EQ(Manager().CountOpenWindows(), 1);

    // Open again: nothing happens, no callback runs.
    Manager().OpenWindow([this]() { calls.push_back("again"); }, nullptr, "PanelPause", false, false, false);
    EXPECT_EQ(calls.size(), 2U);
}

TEST_F(KSW_WindowTest, OpeningAgainWhileOpeningRestartsFromTheCurrentTimeAndDropsTheFirstFinish)
{
    Manager().OpenWindow(
        nullptr, [this]() { calls.push_back("first finish"); }, "PanelPause", false, false, false);
    Step(5);
    const float halfway = first->Time();
    Manager().OpenWindow([this]() { calls.push_back("second start"); },
                         [this]() { calls.push_back("second finish"); }, "PanelPause", false, false, false);
    // The second call goes on from the time reached and takes one fixed step at once. Starting
    // over would give about 0.02 instead.
    EXPECT_NEAR(first->Time(), halfway + 0.02F, 1e-5F);
    EXPECT_GT(FramesUntilSettled(*first), 0);
    EXPECT_EQ(first->State, State::Open);
    // Only the callbacks of the latest call survive; the first finish is never called, so a caller
    // must not rely on its finish callback if the window may be opened again.
    EXPECT_EQ(calls, (std::vector<std::string>{"second start", "second finish"}));
}

TEST_F(KSW_WindowTest, ClosingHalfWayThroughOpeningPlaysTheCloseClipOnFromThereAndHides)
{
    Manager().OpenWindow(nullptr, nullptr, "PanelPause", false, false, false);
    Step(5);
    const float halfway = first->Time();
    Manager().CloseWindow(
        nullptr, [this]() { calls.push_back("closed"); }, "PanelPause", false, false);
    EXPECT_EQ(first->State, State::Closing);
    // Not inverted, so the close clip runs forward from the time the open clip had reached, again
    // with one step inside the call.
    EXPECT_NEAR(first->Time(), halfway + 0.02F, 1e-5F);
    EXPECT_GT(FramesUntilSettled(*first), 0);
    EXPECT_EQ(first->State, State::Close);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    // The count began at zero in MakeWindow, so this is the one hide at the end of the close.
    EXPECT_EQ(Seen(*first).Hides, 1);
}

TEST_F(KSW_WindowTest, OpeningHalfWayThroughClosingEndsOpenAndShown)
{
    OpenForced("PanelPause");
    Manager().CloseWindow(nullptr, nullptr, "PanelPause", false, true);
    Step(5);
    Manager().OpenWindow(nullptr, nullptr, "PanelPause", false, false, false);
    EXPECT_GT(FramesUntilSettled(*first), 0);
    // Runs on well past the end, so that a leftover of the interrupted close would show by hiding
    // the window.
    Step(30);
    EXPECT_EQ(first->State, State::Open);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
}

TEST_F(KSW_WindowTest, AForcedOpenReachesItsEndPoseAndBothCallbacksInsideTheCall)
{
    Manager().OpenWindow([this]() { calls.push_back("start"); }, [this]() { calls.push_back("finish"); },
                         "PanelPause", true, false, false);
    // No frame has been stepped since the call, so a forced open does all its work before it
    // returns.
    EXPECT_EQ(first->State, State::Open);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.0F);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(KSW_WindowTest, CloseThreeIsForcedAndInvertedAndJumpsToTheStartOfTheCloseClip)
{
    OpenForced("PanelPause");
    first->Close(3);
    EXPECT_EQ(first->State, State::Close);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    // Played backwards, the close clip ends at its first key, where the alpha is 0.
    EXPECT_FLOAT_EQ(Alpha(*first), 0.0F);
}

TEST_F(KSW_WindowTest, AnInvertedCloseStepsBackFromTheClipsEndAndStopsAtTheLastTimeNotBelowZero)
{
    OpenForced("PanelPause");
    Manager().CloseWindow(nullptr, nullptr, "PanelPause", false, true);
    // The first backward step is taken inside the call: 1 - 0.02 / 0.3 is about 0.933.
    EXPECT_NEAR(Alpha(*first), 1.0F - 0.02F / 0.3F, 1e-4F);
    float previous = Alpha(*first);
    while (first->State == State::Closing)
    {
        Step();
        EXPECT_LE(Alpha(*first), previous);
        previous = Alpha(*first);
    }
    EXPECT_EQ(first->State, State::Close);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    // The clip stops at the last time that is not below zero, which can lie up to one step above
    // it. The alpha may thus end as high as 0.067 and not exactly at 0.
    EXPECT_NEAR(Alpha(*first), 0.0F, 0.02F / 0.3F + 1e-4F);
}

TEST_F(KSW_WindowTest, ClosingAHiddenWindowDirectlyLeavesItHiddenAndClosingUntilTheManagerActs)
{
    // Goes past the manager, so nothing activates the object first. The state changes, but the
    // clip does not play and no callback comes.
    first->Close(
        false, false, [this]() { calls.push_back("never"); }, nullptr);
    Step(30);
    EXPECT_EQ(first->State, State::Closing);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_TRUE(Manager().IsClosing("PanelPause"));
    EXPECT_TRUE(calls.empty());

    // The manager shows the object before closing it, which lets the clip run and ends the stuck
    // state.
    Manager().CloseWindow(nullptr, nullptr, "PanelPause", false, false);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_GT(FramesUntilSettled(*first), 0);
    EXPECT_EQ(first->State, State::Close);

    // Brings back the same stuck state, this time to show that opening through the manager also
    // leads out of it.
    first->Close(false, false, nullptr, nullptr);
    Manager().OpenWindow(nullptr, nullptr, "PanelPause", false, false, false);
    EXPECT_GT(FramesUntilSettled(*first), 0);
    EXPECT_EQ(first->State, State::Open);
}

TEST_F(KSW_WindowTest, ClosingAgainFromTheCloseCallbackHidesTheWindowOnce)
{
    OpenForced("PanelPause");
    int nested = 0;
    Manager().CloseWindow(
        nullptr,
        [this, &nested]()
        {
            calls.push_back("outer finish");
            // A caller that closes its window from its own close callback.
            Manager().CloseWindow(
                nullptr, [&nested]() { ++nested; }, "PanelPause", false, false);
        },
        "PanelPause", false, false);
    // The longer limit leaves room for the clip to run a second time after the nested call.
    EXPECT_GT(FramesUntilSettled(*first, 120), 0);
    // Gives a late second hide the time to happen before the counts are checked.
    Step(40);
    EXPECT_EQ(first->State, State::Close);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"outer finish"}));
    // The nested call's own finish must still run, exactly once, while the outer one is not
    // repeated.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Seen(*first).Hides, 1);
}

TEST_F(KSW_WindowTest, AllWindowsOfANameActTogetherAndTheFirstAnswersTheQueries)
{
    KSW_UGUIWindow& second = MakeWindow("PanelPause");
    int starts = 0;
    Manager().OpenWindow([&starts]() { ++starts; }, nullptr, "PanelPause", true, false, false);
    // One call by name opens both windows, so the start callback runs once for each of them.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(second.State, State::Open);
    first->Close(3);
    // Closing first directly leaves second open, yet the answer is false: queries by name look
    // only at the first window in the list. CountOpenWindows goes through them all and still finds
    // second.
    EXPECT_FALSE(Manager().IsOpen("PanelPause"));
    EXPECT_EQ(Manager().GetWindow("PanelPause"), first);
    EXPECT_EQ(Manager().CountOpenWindows(), 1);
}

TEST_F(KSW_WindowTest, AnUnknownNameDoesNothing)
{
    Manager().OpenWindow([this]() { calls.push_back("start"); }, nullptr, "PanelNothing", false, false,
                         false);
    // The start callback is skipped along with the rest, so a caller gets no sign that the name
    // was wrong.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Manager().GetWindow("PanelNothing"), nullptr);
    EXPECT_FALSE(Manager().IsOpenOrOpening("PanelNothing"));
    EXPECT_FALSE(Manager().IsOpen("panelpause"));  // names compare exactly
}

TEST_F(KSW_WindowTest, AModalWindowsShadowSitsBehindItAndFollowsItsOpacity)
{
    Manager().OpenWindow(nullptr, nullptr, "PanelPause", false, true, false);
    engine::GameObject* shadow = first->InstanceShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->transform().Parent(), first->transform().Parent());
    // The shadow takes the place directly before the window, above the sibling made by the
    // fixture.
    EXPECT_EQ(shadow->transform().SiblingIndex() + 1, first->transform().SiblingIndex());
    Step(6);
    // The template lists no CanvasGroup, so the one read here does not come from the shadow's
    // file.
    const float alpha = foundation_test::Need<engine::CanvasGroup>(*shadow).Alpha;
    EXPECT_GT(alpha, 0.0F);
    // Compared in the middle of the transition, where a shadow that jumped to its final opacity
    // would differ.
    EXPECT_FLOAT_EQ(alpha, Alpha(*first));
    FramesUntilSettled(*first);
    EXPECT_TRUE(shadow->ActiveSelf());

    Manager().CloseWindow(nullptr, nullptr, "PanelPause", false, true);
    FramesUntilSettled(*first);
    // The shadow is only deactivated, not destroyed, so the pointer stays good for the comparison
    // below.
    EXPECT_FALSE(shadow->ActiveSelf());
    // The next modal opening reuses it.
    Manager().OpenWindow(nullptr, nullptr, "PanelPause", true, true, false);
    EXPECT_EQ(first->InstanceShadow(), shadow);
    EXPECT_TRUE(shadow->ActiveSelf());
}

TEST_F(KSW_WindowTest, APanelClosesItsWindowInvertedWhateverItIsAsked)
{
    OpenForced("PanelPause");
    auto& panel = first->gameObject().AddComponent<KSW_Panel>();
    panel.windowPanel.Set(first);
    EXPECT_EQ(panel.title, "PanelPause");
    panel.ClosePanel(false, nullptr, nullptr);
    // False is passed, yet the alpha is one backward step from the end, as in an inverted close.
    EXPECT_NEAR(Alpha(*first), 1.0F - 0.02F / 0.3F, 1e-4F);
}

TEST_F(KSW_WindowTest, AScenarioPlaysItsStepsInOrderAndSetsNoFinalState)
{
    auto& scenario = world.CreateObject("Scenario").AddComponent<game::foundation::KSW_WindowClipScenario>();
    scenario.Windows.emplace_back(first, false, false, false, true, 0.0F, 0.0F);
    // Lifts the fixture's pause, so this test says nothing about how a scenario behaves while the
    // game is paused.
    world.GetClock().TimeScale = 1.0F;
    scenario.PlayScenario();
    Step(40);
    EXPECT_FALSE(scenario.Playing());
    EXPECT_FLOAT_EQ(Alpha(*first), 1.0F);
    // The clip has reached its end, but the scenario leaves the state at Opening. Code that waits
    // for Open after a scenario would wait in vain.
    EXPECT_EQ(first->State, State::Opening);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
}

}  // namespace

/*
 * Sends presses and moves through the headless backend and checks which object receives them. The
 * scene stacks a UI panel over a world object at the centre of the screen, both with recorders
 * that count their events. Input is queued first and takes effect in the next step, so each test
 * queues, steps and then reads the counts. The parameterised cases switch parts of the scene off
 * to see whether the click falls through to the world; the other tests cover hovering, dragging
 * off, paint order, buttons, destruction and world canvases.
 */
#include "engine/ui/PointerRouter.h"

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/HitRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
constexpr engine::Vec2 CENTRE{640.0F, 360.0F};

// A camera seeing 100 pixels a unit, a world object in the middle (200x200 pixels on screen) and,
// over it, a 200x200 UI panel inside a group.
class RoutingScene : public testing::Test
{
public:
    RoutingScene()
    {
        // Half the visible height in units: 720 pixels over 7.2 units gives 100 pixels a unit.
        world.CreateObject("camera").AddComponent<engine::Camera>().OrthographicSize = 3.6F;
        engine::GameObject& bush = world.CreateObject("bush");
        // Two units wide and high around the origin, so it covers 540 to 740 across and 260 to 460
        // up, the same area as the panel.
        bush.AddComponent<engine::HitRect>().Area = {-1.0F, -1.0F, 2.0F, 2.0F};
        bushRecorder = &bush.AddComponent<testui::Recorder>();
        canvas = &testui::MakeScreenCanvas(world);
        engine::GameObject& groupObject =
            testui::MakeElement(world, canvas->transform(), "group", {}, {0.0F, 0.0F});
        // Stretches the group over the whole canvas: with a size of zero beyond its anchors it is
        // as large as its parent. The panel stays centred in it.
        groupObject.GetComponent<engine::RectTransform>()->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        group = &groupObject.AddComponent<engine::CanvasGroup>();
        engine::GameObject& panelObject =
            testui::MakeElement(world, groupObject.transform(), "panel", {}, {200.0F, 200.0F});
        panel = &panelObject.AddComponent<engine::Image>();
        panelRecorder = &panelObject.AddComponent<testui::Recorder>();
    }

    // The whole press, down and up, is handled in the one step.
    void PressAndStep(engine::Vec2 at)
    {
        backend.PressAt(at);
        backend.Step();
    }

    engine::World world;
    // Built from the world, so it has to be declared after it.
    engine::HeadlessBackend backend{world};
    // These point to components that live in the world; the constructor sets them, and the cases
    // change the scene through them.
    testui::Recorder* bushRecorder = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* panel = nullptr;
    testui::Recorder* panelRecorder = nullptr;
};

// Who must get the click. Nobody covers both a press that the UI swallows and one that hits
// nothing.
enum class Taker
{
    Ui,
    World,
    Nobody
};

struct RoutingCase
{
    std::string Name;
    // Changes the finished scene just before the press.
    std::function<void(RoutingScene&)> Arrange;
    Taker Expected;
};

// Names the case in test listings.
void PrintTo(const RoutingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PointerRouting : public RoutingScene, public testing::WithParamInterface<RoutingCase>
{
};

TEST_P(PointerRouting, ClickReachesTheTopMostTarget)
{
    GetParam().Arrange(*this);
    PressAndStep(CENTRE);
    const Taker expected = GetParam().Expected;
    // Both counts are checked in each case, so a click delivered to the panel and the bush at once
    // fails too.
    EXPECT_EQ(panelRecorder->Clicks, expected == Taker::Ui ? 1 : 0);
    EXPECT_EQ(bushRecorder->Clicks, expected == Taker::World ? 1 : 0);
}

// An image that is a raycast target stops the press even when nothing on it handles clicks.
// Turning off its target flag, its component or its parent lets the press through to the world.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PointerRouting,
    testing::Values(
        RoutingCase{"UiOverWorld", [](RoutingScene&) {}, Taker::Ui},
        RoutingCase{"UiWithoutHandlerStillBlocks",
                    [](RoutingScene& s) { s.panelRecorder->SetEnabled(false); }, Taker::Nobody},
        RoutingCase{"RaycastTargetOffLetsThrough", [](RoutingScene& s) { s.panel->RaycastTarget = false; },
                    Taker::World},
        RoutingCase{"GroupAlphaZeroBlocking", [](RoutingScene& s) { s.group->Alpha = 0.0F; }, Taker::Ui},
        RoutingCase{"GroupAlphaZeroNotBlocking",
                    [](RoutingScene& s)
                    {
                        // Being invisible is not enough to let the press through, as the case
                        // before this one shows; the group must also stop blocking.
                        s.group->Alpha = 0.0F;
                        s.group->BlocksRaycasts = false;
                    },
                    Taker::World},
        RoutingCase{"InactiveParentHidesChildren",
                    [](RoutingScene& s) { s.group->gameObject().SetActive(false); }, Taker::World},
        RoutingCase{"DisabledImageTakesNothing", [](RoutingScene& s) { s.panel->SetEnabled(false); },
                    Taker::World},
        RoutingCase{"HiddenWorldObjectTakesNothing",
                    [](RoutingScene& s)
                    {
                        // The panel has to go as well, or it would take the press before the bush
                        // was ever considered.
                        s.group->gameObject().SetActive(false);
                        s.bushRecorder->gameObject().SetActive(false);
                    },
                    Taker::Nobody}),
    [](const testing::TestParamInfo<RoutingCase>& param) { return param.param.Name; });

TEST_F(RoutingScene, HoverEntersAndExitsAndATouchOnlyTaps)
{
    backend.GetInput().QueuePointer({engine::PointerAction::Move, CENTRE});
    backend.Step();
    EXPECT_EQ(panelRecorder->Enters, 1);
    // Outside the panel and the bush, so the hover ends without entering anything else.
    backend.GetInput().QueuePointer({engine::PointerAction::Move, {100.0F, 100.0F}});
    backend.Step();
    EXPECT_EQ(panelRecorder->Exits, 1);
    EXPECT_EQ(bushRecorder->Enters, 0);

    // With the last value set the event acts as a touch, which has no hover of its own: the press
    // enters the target without a move before it.
    backend.GetInput().QueuePointer({engine::PointerAction::Down, CENTRE, true});
    backend.GetInput().QueuePointer({engine::PointerAction::Up, CENTRE, true});
    backend.Step();
    EXPECT_EQ(panelRecorder->Enters, 2);
    EXPECT_EQ(panelRecorder->Downs, 1);
    EXPECT_EQ(panelRecorder->Ups, 1);
    EXPECT_EQ(panelRecorder->Clicks, 1);
    // Lifting the finger also ends the hover, although the position is still over the panel.
    EXPECT_EQ(panelRecorder->Exits, 2);
    EXPECT_EQ(backend.Router().Hovered(), nullptr);
}

TEST_F(RoutingScene, ReleasingElsewhereIsNoClick)
{
    backend.GetInput().QueuePointer({engine::PointerAction::Down, CENTRE});
    backend.GetInput().QueuePointer({engine::PointerAction::Up, {100.0F, 100.0F}});
    backend.Step();
    EXPECT_EQ(panelRecorder->Downs, 1);
    // The release goes to the object that was pressed, wherever the pointer is by then. A click
    // needs both ends on the same object.
    EXPECT_EQ(panelRecorder->Ups, 1);
    EXPECT_EQ(panelRecorder->Clicks, 0);
}

TEST_F(RoutingScene, OverlappingWorldObjectsGoToTheOnePaintedInFront)
{
    // Takes the panel out of the way, since it would block all of these presses.
    group->gameObject().SetActive(false);
    const auto addBush = [this](const std::string& name, int order) -> testui::Recorder&
    {
        engine::GameObject& object = world.CreateObject(name);
        object.AddComponent<engine::HitRect>().Area = {-1.0F, -1.0F, 2.0F, 2.0F};
        object.AddComponent<engine::SpriteRenderer>().SortingOrder = order;
        return object.AddComponent<testui::Recorder>();
    };
    // Added before the lower one, so that sorting order and not creation order must decide.
    testui::Recorder& high = addBush("high", 5);
    testui::Recorder& low = addBush("low", 1);
    PressAndStep(CENTRE);
    EXPECT_EQ(high.Clicks, 1);
    EXPECT_EQ(low.Clicks, 0);
    // On equal order the later object paints last, so it is in front.
    testui::Recorder& later = addBush("later", 5);
    PressAndStep(CENTRE);
    EXPECT_EQ(later.Clicks, 1);
    EXPECT_EQ(high.Clicks, 1);
    // The first bush has no sprite renderer and is behind the others here.
    EXPECT_EQ(bushRecorder->Clicks, 0);
}

TEST_F(RoutingScene, ButtonTakesClicksOnItsLabelWhileInteractable)
{
    // Leaves the button as the only enabled click handler on the panel.
    panelRecorder->SetEnabled(false);
    auto& button = panel->gameObject().AddComponent<engine::Button>();
    // Covers the centre, so the press lands on the label and has to reach the button on its
    // parent.
    engine::GameObject& label = testui::MakeElement(world, panel->transform(), "label", {}, {150.0F, 40.0F});
    label.AddComponent<engine::Text>().Content = "OK";
    int clicks = 0;
    button.OnClick.Add([&clicks]() { ++clicks; });
    PressAndStep(CENTRE);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    // The tint changes at once, without a step in between.
    EXPECT_EQ(panel->StateTint, button.DisabledTint);
    PressAndStep(CENTRE);
    EXPECT_EQ(clicks, 1);
    // A disabled button still blocks: the press is swallowed and does not reach the world below.
    EXPECT_EQ(bushRecorder->Clicks, 0);
}

TEST_F(RoutingScene, TargetMayDestroyItselfOnClick)
{
    panelRecorder->DestroyOnClick = true;
    // A Ref keeps the destroyed recorder readable after its frame.
    const engine::Ref<testui::Recorder> destroyed(panelRecorder);
    PressAndStep(CENTRE);
    EXPECT_EQ(destroyed->Clicks, 1);
    PressAndStep(CENTRE);
    // The panel's image would have blocked this press even without its recorder, so the bush
    // getting it shows that the whole object is gone.
    EXPECT_EQ(bushRecorder->Clicks, 1);
}

TEST_F(RoutingScene, ClickObjectPressesThroughThePlayersPath)
{
    // True means that a press was queued; the click arrives with the next step.
    EXPECT_TRUE(backend.ClickObject(&panel->gameObject()));
    backend.Step();
    EXPECT_EQ(panelRecorder->Clicks, 1);
    // The bush lies under the panel: pressing it hits the panel, as a player's press would.
    EXPECT_TRUE(backend.ClickObject(&bushRecorder->gameObject()));
    backend.Step();
    EXPECT_EQ(panelRecorder->Clicks, 2);
    EXPECT_EQ(bushRecorder->Clicks, 0);

    // Has to exist before the refused click, so that its warning is counted.
    const engine::log::Capture log;
    group->gameObject().SetActive(false);
    EXPECT_FALSE(backend.ClickObject(&panel->gameObject()));
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "panel"), 1);
    // Taken before the object is destroyed, so the last call asks for it through the reference and
    // not a plain pointer.
    engine::Ref<engine::GameObject> gone(&panel->gameObject());
    world.Destroy(panel->gameObject());
    EXPECT_FALSE(backend.ClickObject(gone));
}

TEST_F(RoutingScene, WorldCanvasElementsAreHitThroughTheCamera)
{
    group->gameObject().SetActive(false);
    engine::GameObject& bar = world.CreateObject("bar");
    // At 100 pixels a unit this is 640 + 300 = 940 across and 560 up.
    bar.transform().LocalPosition = {3.0F, 2.0F};
    // Turns the 100x50 rectangle below into 1 by 0.5 units.
    bar.transform().LocalScale = {0.01F, 0.01F};
    bar.AddComponent<engine::RectTransform>().SetSizeDelta({100.0F, 50.0F});
    bar.AddComponent<engine::Canvas>().Mode = engine::CanvasMode::WorldSpace;
    bar.AddComponent<engine::Image>();
    auto& recorder = bar.AddComponent<testui::Recorder>();
    // One by half a unit around (3, 2): 100x50 pixels around (940, 560).
    PressAndStep({960.0F, 570.0F});
    EXPECT_EQ(recorder.Clicks, 1);
    // The bar ends at 940 + 50 = 990, so this press is 10 pixels past its right edge.
    PressAndStep({1000.0F, 570.0F});
    EXPECT_EQ(recorder.Clicks, 1);
    const auto point = backend.Router().ScreenPointOf(world, bar);
    ASSERT_TRUE(point);
    // Compared with a tolerance because the scale of 0.01 has no exact float value.
    EXPECT_NEAR(point->X, 940.0F, 1e-3);
    EXPECT_NEAR(point->Y, 560.0F, 1e-3);
}
}  // namespace

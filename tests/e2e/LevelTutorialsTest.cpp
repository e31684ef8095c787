// The level tutorials on the packaged level scene: the hints and arrows each step shows, the
// steps they wait for, and tutorials that find the level without what they need.
#include "GameRun.h"
#include "engine/render/Camera.h"
#include "engine/render/HitRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/NotificationCenter.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/Tutorial_01.h"
#include "game/hud/Tutorial_02.h"
#include "game/hud/Tutorial_03.h"
#include "game/hud/Tutorial_04.h"
#include "game/hud/Tutorial_06.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/OverseerController.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/PortalObject.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::hud::ArrowPoint;
using game::hud::ArrowSide;
using game::hud::BaseTutorial;
using game::hud::LevelTutorial;
using game::hud::PanelHint;
using game::hud::TutorialManager;
using game::level::BaseInObject;
using game::level::GameManager;

constexpr int START_FRAMES = 600;
constexpr int FPS = 60;

// A level played from its start window, with a tutorial run on it and what the player sees of
// the tutorial read back: the hint's key and place, and the targets of the arrows shown.
class LevelTutorialsTest : public ::testing::Test
{
protected:
    // The sample levels of the test data by default; with `shipped` the campaign's own levels,
    // whose tutorials load at the start tap.
    explicit LevelTutorialsTest(bool shipped = false)
        : run(shipped,
              {},
              {},
              shipped ? std::filesystem::path(CLEARWAY_SOURCE_DIR) / "data" : std::filesystem::path())
    {
    }

    void Play(int level)
    {
        game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
        TransitionManager::I().TargetLevel = level;
        run.World().GetClock().TimeScale = 1.0F;
        run.Start(TransitionManager::ID_SCENE_GAME);
        ASSERT_TRUE(run.StepUntil(
            [] { return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart"); },
            START_FRAMES));
        ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
        GameManager& manager = GameManager::I();
        ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
        // The panels slide in.
        run.Step(30);
        run.Backend().PressAt({640.0F, 30.0F});
        run.Step();
        ASSERT_TRUE(manager.GameStarted);
    }

    // A tutorial of that type made under the tutorial manager and launched.
    template <typename T>
    T& Adopt()
    {
        TutorialManager& manager = TutorialManager::I();
        engine::GameObject& object =
            run.World().CreateObject(std::string(T::TYPE_NAME), &manager.transform());
        auto& tutorial = object.AddComponent<T>();
        manager.Adopt(object);
        return tutorial;
    }

    void Seconds(float seconds) { run.Step(static_cast<int>(std::lround(seconds * FPS))); }

    static PanelHint* Hint()
    {
        auto* base = KSW_WindowManager::I().GetWindow(PanelHint::WINDOW_NAME);
        return base != nullptr ? base->GetComponent<PanelHint>() : nullptr;
    }

    // The key of the hint on screen; empty while none is.
    static std::string HintKey()
    {
        const bool shown = KSW_WindowManager::I().IsOpenOrOpening(PanelHint::WINDOW_NAME);
        return shown && Hint() != nullptr ? Hint()->key : std::string();
    }

    static engine::RectTransform& HintRect()
    {
        PanelHint* hint = Hint();
        auto* rect = hint != nullptr ? hint->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr)
        {
            throw std::logic_error("the scene has no hint window");
        }
        return *rect;
    }

    static engine::RectTransform& SpeedBarRect()
    {
        game::hud::BonusBar* bar = game::hud::GameGUIManager::I().SpeedBar();
        auto* rect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr)
        {
            throw std::logic_error("the scene has no speed bonus button");
        }
        return *rect;
    }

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

    static std::vector<engine::GameObject*> WorldArrows() { return Shown(TutorialManager::I().arrows); }

    static std::vector<engine::GameObject*> ScreenArrows() { return Shown(TutorialManager::I().arrowsUI); }

    // A world arrow shown beside the point on that side.
    static ::testing::AssertionResult ArrowAt(engine::Vec2 target, ArrowSide side)
    {
        const ArrowPoint from =
            BaseTutorial::GetArrowPosition({target.X, target.Y, 0.0F}, side, LevelTutorial::ARROW_DISTANCE);
        for (engine::GameObject* arrow : WorldArrows())
        {
            const auto* bob = arrow->GetComponent<game::hud::TweenPosition>();
            if (bob != nullptr && engine::Vec2::Distance(bob->From, from.XY()) < 0.01F
                && arrow->transform().LocalRotation == BaseTutorial::GetArrowAngle(side))
            {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "no arrow beside (" << target.X << ", " << target.Y << ")";
    }

    static ::testing::AssertionResult ArrowOn(const BaseInObject& object, ArrowSide side)
    {
        return ArrowAt(object.transform().Position(), side);
    }

    // Every live map object whose name contains the text, nearest to the camp first.
    static std::vector<BaseInObject*> Objects(const std::string& part)
    {
        GameManager& manager = GameManager::I();
        const BaseInObject* camp = manager.CampObject().live();
        std::vector<BaseInObject*> found;
        for (const auto& object : manager.GetNearestObjects(
                 camp != nullptr ? camp->transform().Position() : (engine::Vec2{}), part))
        {
            if (object.live() != nullptr)
            {
                found.push_back(object.live());
            }
        }
        return found;
    }

    static void Post(engine::Component* sender, const char* name)
    {
        game::foundation::NotificationCenter::DefaultCenter().PostNotification(sender, name);
    }

    teste2e::GameRun run;
};

// Levels without what a tutorial needs: the tutorial reports the missing object and stops, or
// shows and reports nothing where that is its rule; the level goes on either way.
struct MissingCase
{
    const char* Name;
    int Level;
    // The camp taken away first.
    bool NoCamp;
    // The error's text; none where nothing is reported.
    const char* Error;
};

class TutorialWithoutItsObjectsTest : public LevelTutorialsTest,
                                      public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(TutorialWithoutItsObjectsTest, StopsAndTheLevelGoesOn)
{
    const MissingCase& c = GetParam();
    Play(c.Level);
    if (c.NoCamp)
    {
        GameManager::I().mainTentController = {};
    }
    const std::string name = c.Name;
    BaseTutorial* tutorial = nullptr;
    {
        std::optional<clearway::test::ExpectErrors> expected;
        if (c.Error != nullptr)
        {
            expected.emplace(std::initializer_list<std::string_view>{c.Error});
        }
        if (name.rfind("Tutorial_01", 0) == 0)
        {
            tutorial = &Adopt<game::hud::Tutorial_01>();
        }
        else if (name.rfind("Tutorial_04", 0) == 0)
        {
            tutorial = &Adopt<game::hud::Tutorial_04>();
        }
        run.Step(5);
    }
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsOn());
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
    const float before = GameManager::I().time;
    Seconds(1.0F);
    EXPECT_GT(GameManager::I().time, before);
}

INSTANTIATE_TEST_SUITE_P(
    Levels,
    TutorialWithoutItsObjectsTest,
    ::testing::Values(MissingCase{"Tutorial_01_NoFood", 4, false, "foods"},
                      MissingCase{"Tutorial_01_NoCamp", 4, true, "foods"},
                      // Fewer than two pressure buttons: nothing shown, nothing reported.
                      MissingCase{"Tutorial_04_NoButtons", 9, false, nullptr}),
    [](const ::testing::TestParamInfo<MissingCase>& param) { return std::string(param.param.Name); });

TEST_F(LevelTutorialsTest, Tutorial02WithoutACampAtTheBushsHomecomingReportsTheTent)
{
    Play(4);
    auto& tutorial = Adopt<game::hud::Tutorial_02>();
    ASSERT_TRUE(tutorial.IsOn()) << "the level needs a bush";
    ASSERT_EQ(HintKey(), "hint_2_1");
    BaseInObject* bush = Objects("bush").front();
    EXPECT_TRUE(ArrowOn(*bush, ArrowSide::RightBot));
    EXPECT_EQ(HintRect().AnchoredPosition(), (engine::Vec2{0.0F, 695.0F}));
    game::level::OverseerController::I().OnObjectAddedInOrder(*bush);
    run.Step();
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
    GameManager::I().mainTentController = {};
    clearway::test::ExpectErrors expected{"tent"};
    game::level::OverseerController::I().OnArriveHomeEvent(bush);
    EXPECT_FALSE(tutorial.IsOn());
}

TEST_F(LevelTutorialsTest, Tutorial04ShowsItsHintOnceWhenTheSecondButtonIsReadyAndEndsWhenBothArePressed)
{
    Play(4);
    auto& tutorial = Adopt<game::hud::Tutorial_04>();
    ASSERT_TRUE(tutorial.IsOn());
    ASSERT_GE(tutorial.buttons.size(), 2U);
    BaseInObject& first = *tutorial.buttons[0].live();
    BaseInObject& second = *tutorial.buttons[1].live();
    // Availability is checked often; the same button twice is still one button.
    first.OnBecameAvailable(first);
    first.OnBecameAvailable(first);
    run.Step();
    EXPECT_EQ(HintKey(), "");
    second.OnBecameAvailable(second);
    run.Step(20);
    ASSERT_EQ(HintKey(), "hint_4_1");
    EXPECT_EQ(HintRect().AnchorMin(), (engine::Vec2{0.45F, 0.75F}));
    EXPECT_TRUE(ArrowOn(first, ArrowSide::RightTop));
    EXPECT_TRUE(ArrowOn(second, ArrowSide::RightTop));
    // Later checks leave the arrows bobbing where they are instead of showing them anew.
    std::vector<engine::Vec2> bob;
    for (engine::GameObject* arrow : WorldArrows())
    {
        bob.push_back(arrow->transform().Position());
    }
    first.OnBecameAvailable(first);
    second.OnBecameAvailable(second);
    std::vector<engine::Vec2> after;
    for (engine::GameObject* arrow : WorldArrows())
    {
        after.push_back(arrow->transform().Position());
    }
    EXPECT_EQ(after, bob);
    dynamic_cast<game::objects::ButtonObject&>(first).Activated = true;
    run.Step(3);
    EXPECT_TRUE(tutorial.IsOn());
    dynamic_cast<game::objects::ButtonObject&>(second).Activated = true;
    run.Step(3);
    EXPECT_FALSE(tutorial.IsOn());
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
    // Stopped, it shows nothing more.
    first.OnBecameAvailable(first);
    second.OnBecameAvailable(second);
    run.Step();
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
}

TEST_F(LevelTutorialsTest, Tutorial06ShowsTwoActivationsAndNothingAfter)
{
    Play(9);
    auto& tutorial = Adopt<game::hud::Tutorial_06>();
    const auto portals = Objects("blueportal");
    ASSERT_EQ(portals.size(), 2U);
    auto* portal = dynamic_cast<game::objects::PortalObject*>(portals[0]);
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(portal->Mirror(), nullptr);
    for (int activation = 1; activation <= 2; ++activation)
    {
        SCOPED_TRACE("activation " + std::to_string(activation));
        Post(portal, "OnPortalActivated");
        run.Step();
        ASSERT_EQ(HintKey(), "hint_6_1");
        // A blue portal's hint stands higher.
        EXPECT_EQ(HintRect().AnchoredPosition(), (engine::Vec2{0.0F, -850.0F}));
        EXPECT_EQ(HintRect().AnchorMin(), (engine::Vec2{0.5F, 1.0F}));
        EXPECT_EQ(WorldArrows().size(), 2U);
        EXPECT_TRUE(ArrowOn(*portal, ArrowSide::LeftBot));
        EXPECT_TRUE(ArrowOn(*portal->Mirror(), ArrowSide::LeftBot));
        Seconds(LevelTutorial::HINT_SECONDS - 0.5F);
        EXPECT_EQ(HintKey(), "hint_6_1");
        Seconds(1.0F);
        EXPECT_EQ(HintKey(), "");
        EXPECT_TRUE(WorldArrows().empty());
        EXPECT_EQ(tutorial.countActivate, activation);
    }
    EXPECT_FALSE(tutorial.IsOn());
    Post(portal, "OnPortalActivated");
    run.Step();
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
}

TEST_F(LevelTutorialsTest, Tutorial06WithAnUnpairedPortalReportsItAndStops)
{
    Play(9);
    auto& tutorial = Adopt<game::hud::Tutorial_06>();
    auto* portal = dynamic_cast<game::objects::PortalObject*>(Objects("blueportal").front());
    ASSERT_NE(portal, nullptr);
    portal->MirrorPortalController = {};
    {
        clearway::test::ExpectErrors expected{"mirror portal"};
        Post(portal, "OnPortalActivated");
    }
    run.Step();
    EXPECT_FALSE(tutorial.IsOn());
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(WorldArrows().empty());
}

TEST_F(LevelTutorialsTest, Tutorial03PointsAtTheSpeedBonusWhicheverBonusIsReadyFirst)
{
    Play(1);
    auto& tutorial = Adopt<game::hud::Tutorial_03>();
    EXPECT_EQ(HintKey(), "");
    GameManager::I().Bonuses.OnBonusCameAvailable("Work");
    run.Step();
    ASSERT_EQ(HintKey(), "hint_3_1");
    EXPECT_EQ(HintRect().AnchorMin(), (engine::Vec2{0.5F, 0.0F}));
    EXPECT_EQ(HintRect().AnchoredPosition(), (engine::Vec2{0.0F, 330.0F}));
    const auto arrows = ScreenArrows();
    ASSERT_EQ(arrows.size(), 1U);
    const auto at = game::hud::Tutorial_03::FromBottomCentre(SpeedBarRect());
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(arrows.front()->GetComponent<engine::TweenAnchoredPosition>()->From,
              *at + (engine::Vec2{0.0F, LevelTutorial::ARROW_DISTANCE_UI}));
    // A second bonus ready changes nothing; the first spent ends the tutorial.
    GameManager::I().Bonuses.OnBonusCameAvailable("Speed");
    GameManager::I().Bonuses.OnBonusCameActive("Speed");
    run.Step();
    EXPECT_FALSE(tutorial.IsOn());
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(ScreenArrows().empty());
}

TEST_F(LevelTutorialsTest, TheGuideButtonSlidesInWithTheLevelPanels)
{
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    TransitionManager::I().TargetLevel = 4;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil(
        [] { return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart"); },
        START_FRAMES));
    engine::GameObject* button = run.World().FindObject("GuideButton");
    engine::GameObject* pause = run.World().FindObject("PauseButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    auto* rect = button->GetComponent<engine::RectTransform>();
    auto* pauseRect = pause->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(pauseRect, nullptr);
    // Out of sight above the screen while the start window is up, like the pause button.
    EXPECT_GT(rect->AnchoredPosition().Y, 0.0F);
    EXPECT_GT(pauseRect->AnchoredPosition().Y, 0.0F);
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    run.Step(FPS);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{-12.0F, -76.0F}));
    EXPECT_LT(pauseRect->AnchoredPosition().Y, 0.0F);
}

// What the player does, or waits for, before a step's hint and arrows are checked.
enum class Act
{
    // Nothing: the state right after the start tap.
    Start,
    // Taps the object (nearest to the camp of that name) until its order is taken up.
    Tap,
    // The order event for the object once more, as a second source of that kind would raise it.
    Order,
    // Plays until the next homecoming.
    Home,
    // Plays until a homecoming of each kind of the comma-separated names has come: checks at
    // every homecoming before the last that no hint is up.
    HomeEach,
    Seconds,
    // Plays until the step's hint shows.
    UntilHint,
    // Taps the bonus button of the speed bonus.
    SpeedBonus,
    // The portal activation notification from the object, as a second pair would post it.
    Activation,
    // Plays until the tutorial has stopped.
    UntilOff,
};

struct Step
{
    Act Do;
    const char* What;
    float Seconds;
    // The hint up after it, empty for none.
    const char* Hint;
    // The objects the world arrows point at (names, the first such object), or "speedbar".
    std::vector<const char*> Arrows;
    ArrowSide Side;
    // The tutorial still runs.
    bool On;
    // Where the hint stands, when the step checks it: its anchor and anchored position.
    std::optional<std::pair<engine::Vec2, engine::Vec2>> HintAt = std::nullopt;
};

struct TutorialCase
{
    const char* Name;
    int Level;
    std::vector<Step> Steps;
};

// Records the orders taken up and the homecomings, after the tutorial's own handlers.
struct Watch
{
    std::vector<std::string> Orders;
    std::vector<std::string> Homes;
    std::vector<std::string> HintAtHome;
};

class TutorialOnItsLevelTest : public LevelTutorialsTest, public ::testing::WithParamInterface<TutorialCase>
{
protected:
    TutorialOnItsLevelTest()
        : LevelTutorialsTest(true)
    {
    }

    // The level started, and its orders and homecomings watched from then on.
    void Start(int level)
    {
        Play(level);
        auto& overseer = game::level::OverseerController::I();
        overseer.OnObjectAddedInOrder.Add([this](BaseInObject& obj) { watch.Orders.push_back(obj.Name()); });
        overseer.OnArriveHomeEvent.Add(
            [this](BaseInObject* obj)
            {
                watch.Homes.push_back(obj != nullptr ? obj->Name() : std::string());
                watch.HintAtHome.push_back(HintKey());
            });
    }

    // The object of that name nearest to the camp; "name#2" the second nearest.
    static BaseInObject* Nearest(const std::string& what)
    {
        const std::size_t hash = what.find('#');
        const std::string part = what.substr(0, hash);
        const std::size_t index = hash == std::string::npos ? 0 : std::stoul(what.substr(hash + 1)) - 1;
        GameManager& manager = GameManager::I();
        const BaseInObject* camp = manager.CampObject().live();
        const auto found = manager.GetNearestObjects(camp->transform().Position(), part);
        return index < found.size() ? found[index].live() : nullptr;
    }

    // Presses the first part of the object that nothing covers, as a player would; reports what
    // covers its middle when none is free.
    void Press(engine::GameObject& object)
    {
        const auto* area = object.GetComponent<engine::HitRect>();
        const engine::Camera* camera = engine::Camera::Main(run.World());
        ASSERT_NE(area, nullptr) << object.Name();
        ASSERT_NE(camera, nullptr);
        const engine::Rect& r = area->Area;
        engine::GameObject* cover = nullptr;
        for (const engine::Vec2 spot :
             {(engine::Vec2{0.5F, 0.5F}), (engine::Vec2{0.5F, 0.8F}), (engine::Vec2{0.5F, 0.2F}),
              (engine::Vec2{0.2F, 0.5F}), (engine::Vec2{0.8F, 0.5F})})
        {
            const engine::Vec2 screen = camera->WorldToScreen(
                object.transform().TransformPoint({r.X + r.Width * spot.X, r.Y + r.Height * spot.Y}));
            const engine::PointerRouter::Hit hit = run.Backend().Router().HitTest(run.World(), screen);
            if (!hit.Ui && engine::PointerRouter::TargetOf(hit.Object) == &object)
            {
                run.Backend().PressAt(screen);
                return;
            }
            cover = cover != nullptr ? cover : hit.Object;
        }
        ADD_FAILURE() << object.Name() << " is covered by " << (cover != nullptr ? cover->Name() : "nothing");
    }

    // Taps until the object's order is taken up; false when it never is.
    bool Tap(BaseInObject& object)
    {
        const std::size_t before = watch.Orders.size();
        const std::string name = object.Name();
        const engine::Ref<BaseInObject> ref(&object);
        const auto ordered = [this, before, name]
        {
            return std::find(watch.Orders.begin() + static_cast<std::ptrdiff_t>(before), watch.Orders.end(),
                             name)
                   != watch.Orders.end();
        };
        // A tap on an order still waiting in the queue would cancel it: tap again only while the
        // object is not queued (it could not be paid yet, or a walker covered it).
        const auto queued = [&ref]
        {
            const auto& flags = game::level::OverseerController::I().Flags();
            return std::any_of(flags.begin(), flags.end(),
                               [&ref](const auto& order) { return order.Object == ref; });
        };
        for (int attempt = 0; attempt < 60 && !ordered(); ++attempt)
        {
            if (ref.live() == nullptr)
            {
                return false;
            }
            if (!queued())
            {
                Press(ref->gameObject());
            }
            run.StepUntil(ordered, FPS);
        }
        return ordered();
    }

    bool Until(const std::function<bool()>& condition, float seconds)
    {
        return run.StepUntil(condition, static_cast<int>(seconds * FPS));
    }

    void Do(const Step& step)
    {
        constexpr float LONG_WAIT = 90.0F;
        switch (step.Do)
        {
            case Act::Start:
                break;
            case Act::UntilOff:
            {
                const auto* tutorial = dynamic_cast<BaseTutorial*>(TutorialManager::I().Current());
                ASSERT_TRUE(Until([tutorial] { return !tutorial->IsOn(); }, LONG_WAIT));
                break;
            }
            case Act::Tap:
            {
                BaseInObject* object = Nearest(step.What);
                ASSERT_NE(object, nullptr) << step.What;
                ASSERT_TRUE(Tap(*object))
                    << "no order for " << step.What << " (available " << object->Available << ", clickable "
                    << object->Clickable << ", usable " << object->CanBeUsed() << ")";
                run.Step();
                break;
            }
            case Act::Order:
                game::level::OverseerController::I().OnObjectAddedInOrder(*Nearest(step.What));
                run.Step();
                break;
            case Act::Home:
            {
                const std::size_t before = watch.Homes.size();
                ASSERT_TRUE(Until([this, before] { return watch.Homes.size() > before; }, LONG_WAIT));
                break;
            }
            case Act::HomeEach:
            {
                const std::size_t before = watch.Homes.size();
                std::vector<std::string> kinds;
                std::string rest = step.What;
                for (std::size_t comma = rest.find(','); !rest.empty(); comma = rest.find(','))
                {
                    kinds.push_back(rest.substr(0, comma));
                    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
                }
                const auto allHome = [this, before, &kinds]
                {
                    return std::all_of(kinds.begin(), kinds.end(),
                                       [this, before](const std::string& kind)
                                       {
                                           return std::any_of(
                                               watch.Homes.begin() + static_cast<std::ptrdiff_t>(before),
                                               watch.Homes.end(),
                                               [&kind](const std::string& home)
                                               { return home.find(kind) != std::string::npos; });
                                       });
                };
                ASSERT_TRUE(Until(allHome, LONG_WAIT)) << ::testing::PrintToString(watch.Homes);
                // Before the last kind came home no hint was up.
                for (std::size_t i = before; i + 1 < watch.HintAtHome.size(); ++i)
                {
                    EXPECT_EQ(watch.HintAtHome[i], "") << "after " << watch.Homes[i] << " came home";
                }
                break;
            }
            case Act::Seconds:
                run.Step(static_cast<int>(std::lround(step.Seconds * FPS)));
                break;
            case Act::UntilHint:
            {
                const std::string key = step.Hint;
                ASSERT_TRUE(Until([&key] { return HintKey() == key; }, LONG_WAIT)) << key;
                break;
            }
            case Act::SpeedBonus:
            {
                auto* bar = game::hud::GameGUIManager::I().SpeedBar();
                ASSERT_NE(bar, nullptr);
                ASSERT_TRUE(run.Backend().ClickObject(&bar->gameObject()));
                run.Step();
                break;
            }
            case Act::Activation:
                game::foundation::NotificationCenter::DefaultCenter().PostNotification(Nearest(step.What),
                                                                                       "OnPortalActivated");
                run.Step();
                break;
        }
    }

    void Check(const Step& step, const BaseTutorial& tutorial)
    {
        EXPECT_EQ(HintKey(), step.Hint);
        const auto world = WorldArrows();
        const auto screen = ScreenArrows();
        std::size_t onMap = 0;
        for (const char* target : step.Arrows)
        {
            if (std::string(target) == "speedbar")
            {
                const auto at = game::hud::Tutorial_03::FromBottomCentre(SpeedBarRect());
                ASSERT_EQ(screen.size(), 1U);
                EXPECT_EQ(screen.front()->GetComponent<engine::TweenAnchoredPosition>()->From,
                          *at + (engine::Vec2{0.0F, LevelTutorial::ARROW_DISTANCE_UI}));
                continue;
            }
            ++onMap;
            if (std::string(target) == "mix")
            {
                // Between the three sources, nearer the food and the wood.
                const engine::Vec2 food = Nearest("food")->transform().Position();
                const engine::Vec2 wood = Nearest("wood")->transform().Position();
                const engine::Vec2 stone = Nearest("stone")->transform().Position();
                EXPECT_TRUE(ArrowAt((food * 2.0F + wood * 2.0F + stone) * (1.0F / 4.5F), step.Side));
                continue;
            }
            // A name with its rank picks among the nearest; a plain name is the first such object,
            // as the tutorials find it.
            BaseInObject* object = std::string(target).find('#') != std::string::npos
                                       ? Nearest(target)
                                       : GameManager::I().GetObjectOnNamePart(target).live();
            ASSERT_NE(object, nullptr) << target;
            EXPECT_TRUE(ArrowAt(object->transform().Position(), step.Side)) << target;
        }
        EXPECT_EQ(world.size(), onMap);
        if (onMap == step.Arrows.size())
        {
            EXPECT_TRUE(screen.empty());
        }
        EXPECT_EQ(tutorial.IsOn(), step.On);
        if (step.HintAt.has_value())
        {
            auto* hint = KSW_WindowManager::I().GetWindow(PanelHint::WINDOW_NAME);
            const auto* rect = hint != nullptr ? hint->GetComponent<engine::RectTransform>() : nullptr;
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->AnchorMin(), step.HintAt->first);
            EXPECT_EQ(rect->AnchorMax(), step.HintAt->first);
            EXPECT_EQ(rect->AnchoredPosition(), step.HintAt->second);
        }
    }

    [[nodiscard]] static std::string Describe(const Step& step)
    {
        static constexpr const char* ACTS[] = {"start",      "tap",      "order",      "home",
                                               "home each",  "seconds",  "until hint", "speed bonus",
                                               "activation", "until off"};
        return std::string(ACTS[static_cast<int>(step.Do)]) + " " + step.What + " -> "
               + (std::string(step.Hint).empty() ? "no hint" : step.Hint);
    }

    Watch watch;
};

TEST_P(TutorialOnItsLevelTest, ShowsEachStepOnThePlayersTaps)
{
    const TutorialCase& c = GetParam();
    Start(c.Level);
    auto* tutorial = TutorialManager::I().Current();
    ASSERT_NE(tutorial, nullptr);
    const auto* base = dynamic_cast<BaseTutorial*>(tutorial);
    ASSERT_NE(base, nullptr);
    run.Step(2);
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        (void)run.Shoot();
        EXPECT_TRUE(
            run.Renderer().SavePng(std::filesystem::path(folder) / (std::string(c.Name) + "_start.png")));
    }
    for (const Step& step : c.Steps)
    {
        SCOPED_TRACE(Describe(step));
        Do(step);
        if (HasFatalFailure())
        {
            return;
        }
        Check(step, *base);
    }
}

const std::vector<TutorialCase>& TutorialCases()
{
    using A = Act;
    using S = ArrowSide;
    static const std::vector<TutorialCase> cases = {
        {"Level01",
         1,
         {
             {A::Start, "", 0, "hint_1_1", {"mix"}, S::RightTop, true, {{{0.5F, 0.9F}, {0.0F, 0.0F}}}},
             {A::Tap, "food", 0, "hint_1_1", {}, S::Top, true},
             // Two food orders and a stone: the wood is still missing.
             {A::Order, "food", 0, "hint_1_1", {}, S::Top, true},
             {A::Tap, "stone", 0, "hint_1_1", {}, S::Top, true},
             {A::Tap, "wood", 0, "", {}, S::Top, true},
             {A::HomeEach,
              "food,wood,stone",
              0,
              "hint_1_2",
              {"goldmine"},
              S::RightBot,
              true,
              {{{0.5F, 0.535F}, {0.0F, 0.0F}}}},
             {A::Tap, "goldmine", 0, "", {}, S::Top, true},
             // Orders while the mine's builders are out count for no step: stock for the harbour.
             {A::Tap, "woodpile", 0, "", {}, S::Top, true},
             {A::Tap, "stone", 0, "", {}, S::Top, true},
             {A::Home, "", 0, "", {}, S::Top, true},
             {A::Seconds, "", 3.3F, "", {}, S::Top, true},
             {A::Seconds,
              "",
              0.3F,
              "hint_1_3",
              {"gold01"},
              S::RightBot,
              true,
              {{{0.5F, 0.35F}, {0.0F, 0.0F}}}},
             {A::Tap, "gold01", 0, "", {}, S::Top, true},
             {A::Home, "", 0, "hint_1_4", {"port"}, S::RightTop, true, {{{0.5F, 0.65F}, {0.0F, 0.0F}}}},
             {A::Tap, "port", 0, "", {}, S::Top, true},
             // Nothing more until the barricade can be cleared; then any order ends the tutorial.
             {A::Seconds, "", 2.0F, "", {}, S::Top, true},
             // Wood for the far harbour; its orders count for no step.
             {A::Tap, "tree01", 0, "", {}, S::Top, true},
             {A::Tap, "woodpile", 0, "", {}, S::Top, true},
             {A::Tap, "port#2", 0, "", {}, S::Top, true},
             // The far harbour built, the barricade can be cleared.
             {A::UntilHint,
              "",
              0,
              "hint_1_5",
              {"obst_wood"},
              S::RightTop,
              true,
              {{{0.5F, 0.65F}, {0.0F, 0.0F}}}},
             {A::Tap, "obst_wood", 0, "", {}, S::Top, false},
         }},
        {"Level02",
         2,
         {
             {A::Start, "", 0, "hint_2_1", {"bush"}, S::RightBot, true, {{{0.5F, 0.0F}, {0.0F, 695.0F}}}},
             {A::Tap, "bush", 0, "", {}, S::Top, true},
             {A::Home, "", 0, "", {}, S::Top, true},
             {A::Tap, "tree01", 0, "", {}, S::Top, true},
             {A::Tap, "tree01#2", 0, "", {}, S::Top, true},
             {A::UntilHint, "", 0, "hint_2_2", {"tent"}, S::RightBot, true, {{{0.5F, 0.6F}, {0.0F, 0.0F}}}},
             {A::Tap, "tent", 0, "", {}, S::Top, false},
         }},
        {"Level03",
         3,
         {
             {A::Start, "", 0, "", {}, S::Top, true},
             {A::UntilHint, "", 0, "hint_3_1", {"speedbar"}, S::Top, true, {{{0.5F, 0.0F}, {0.0F, 330.0F}}}},
             {A::SpeedBonus, "", 0, "", {}, S::Top, false},
         }},
        {"Level04",
         4,
         {
             {A::Start, "", 0, "", {}, S::Top, true},
             // The first stock change finds both buttons ready.
             {A::Tap,
              "berry01",
              0,
              "hint_4_1",
              {"button01#1", "button01#2"},
              S::RightTop,
              true,
              {{{0.45F, 0.75F}, {0.0F, 0.0F}}}},
             {A::Tap, "button01#1", 0, "hint_4_1", {"button01#1", "button01#2"}, S::RightTop, true},
             {A::Tap, "button01#2", 0, "hint_4_1", {"button01#1", "button01#2"}, S::RightTop, true},
             {A::UntilOff, "", 0, "", {}, S::Top, false},
         }},
        {"Level06",
         6,
         {
             {A::Start, "", 0, "", {}, S::Top, true},
             {A::Tap, "tree01", 0, "", {}, S::Top, true},
             {A::Tap, "blueportal#1", 0, "", {}, S::Top, true},
             // The blue portal's hint stands higher than a portal's would.
             {A::UntilHint,
              "",
              0,
              "hint_6_1",
              {"blueportal#1", "blueportal#2"},
              S::LeftBot,
              true,
              {{{0.5F, 1.0F}, {0.0F, -850.0F}}}},
             {A::Seconds, "", 4.5F, "hint_6_1", {"blueportal#1", "blueportal#2"}, S::LeftBot, true},
             {A::Seconds, "", 0.6F, "", {}, S::Top, true},
             // The level has one pair: the second activation is posted as another pair would.
             {A::Activation,
              "blueportal#2",
              0,
              "hint_6_1",
              {"blueportal#1", "blueportal#2"},
              S::LeftBot,
              true,
              {{{0.5F, 1.0F}, {0.0F, -850.0F}}}},
             {A::Seconds, "", 5.1F, "", {}, S::Top, false},
             {A::Activation, "blueportal#1", 0, "", {}, S::Top, false},
         }},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels,
                         TutorialOnItsLevelTest,
                         ::testing::ValuesIn(TutorialCases()),
                         [](const ::testing::TestParamInfo<TutorialCase>& param)
                         { return std::string(param.param.Name); });
}  // namespace

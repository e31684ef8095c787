// The level tutorials on the packaged level scene: the hints and arrows each step shows, the
// steps they wait for, and tutorials that find the level without what they need.
#include "GameRun.h"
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
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <string>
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
        run.Step(10);
        run.Backend().PressAt({640.0F, 30.0F});
        run.Step();
        ASSERT_TRUE(manager.GameStarted);
    }

    // A tutorial of that type made under the tutorial manager and launched.
    template <typename T>
    T& Adopt()
    {
        TutorialManager& manager = TutorialManager::I();
        engine::GameObject& object = run.World().CreateObject(std::string(T::TYPE_NAME), &manager.transform());
        auto& tutorial = object.AddComponent<T>();
        manager.Adopt(object);
        return tutorial;
    }

    void Seconds(float seconds) { run.Step(static_cast<int>(seconds * FPS + 0.5F)); }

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
            throw std::logic_error("no hint window");
        }
        return *rect;
    }

    static std::vector<engine::GameObject*> Shown(const std::vector<engine::WeakRef<engine::GameObject>>& pool)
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
    static bool ArrowAt(engine::Vec2 target, ArrowSide side)
    {
        const ArrowPoint from =
            BaseTutorial::GetArrowPosition({target.X, target.Y, 0.0F}, side, LevelTutorial::ARROW_DISTANCE);
        const auto arrows = WorldArrows();
        return std::any_of(arrows.begin(), arrows.end(),
                           [&](engine::GameObject* arrow)
                           {
                               const auto* bob = arrow->GetComponent<game::hud::TweenPosition>();
                               return bob != nullptr && engine::Vec2::Distance(bob->From, from.XY()) < 0.01F
                                      && arrow->transform().LocalRotation == BaseTutorial::GetArrowAngle(side);
                           });
    }

    static bool ArrowOn(const BaseInObject& object, ArrowSide side)
    {
        return ArrowAt(object.transform().Position(), side);
    }

    // Every live map object whose name contains the text, nearest to the camp first.
    static std::vector<BaseInObject*> Objects(const std::string& part)
    {
        GameManager& manager = GameManager::I();
        const BaseInObject* camp = manager.CampObject().live();
        std::vector<BaseInObject*> found;
        for (const auto& object :
             manager.GetNearestObjects(camp != nullptr ? camp->transform().Position() : engine::Vec2{}, part))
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
    EXPECT_EQ(HintRect().AnchoredPosition(), engine::Vec2(0.0F, 695.0F));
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
    EXPECT_EQ(HintRect().AnchorMin(), engine::Vec2(0.45F, 0.75F));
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
        EXPECT_EQ(HintRect().AnchoredPosition(), engine::Vec2(0.0F, -850.0F));
        EXPECT_EQ(HintRect().AnchorMin(), engine::Vec2(0.5F, 1.0F));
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
    // The bonus panel has slid in, as it has long before a bonus charges.
    run.Step(FPS);
    auto& tutorial = Adopt<game::hud::Tutorial_03>();
    EXPECT_EQ(HintKey(), "");
    GameManager::I().Bonuses.OnBonusCameAvailable("Work");
    run.Step();
    ASSERT_EQ(HintKey(), "hint_3_1");
    EXPECT_EQ(HintRect().AnchorMin(), engine::Vec2(0.5F, 0.0F));
    EXPECT_EQ(HintRect().AnchoredPosition(), engine::Vec2(0.0F, 330.0F));
    const auto arrows = ScreenArrows();
    ASSERT_EQ(arrows.size(), 1U);
    const game::hud::BonusBar* bar = game::hud::GameGUIManager::I().SpeedBar();
    ASSERT_NE(bar, nullptr);
    const auto* rect = bar->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const auto at = game::hud::Tutorial_03::FromBottomCentre(*rect);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(arrows.front()->GetComponent<engine::TweenAnchoredPosition>()->From,
              *at + engine::Vec2(0.0F, LevelTutorial::ARROW_DISTANCE_UI));
    // A second bonus ready changes nothing; the first spent ends the tutorial.
    GameManager::I().Bonuses.OnBonusCameAvailable("Speed");
    GameManager::I().Bonuses.OnBonusCameActive("Speed");
    run.Step();
    EXPECT_FALSE(tutorial.IsOn());
    EXPECT_EQ(HintKey(), "");
    EXPECT_TRUE(ScreenArrows().empty());
}

}  // namespace

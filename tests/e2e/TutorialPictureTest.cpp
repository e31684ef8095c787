// The tutorial's arrows and hint and the level guide on the packaged level scene, as a player
// sees them.
#include "GameRun.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/NotificationCenter.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/PanelGuide.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "tests/game/hud/StepTutorial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;

// The limit, in frames, for the level scene to load and show its start window.
constexpr int LEVEL_FRAMES = 600;
constexpr int GUIDE_LEVEL = 4;
constexpr int BUSH_LEVEL = 1;

// Starts a level and gets it to the point where play is running: start window, OK, then a first
// tap. It returns void because the ASSERT macros leave a function with a plain return.
void PlayLevel(teste2e::GameRun& run, int level)
{
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    // Language, target level and clock speed are set before Start, so the scene loads with them in
    // place.
    TransitionManager::I().TargetLevel = level;
    run.World().GetClock().TimeScale = 1.0F;
    run.Start(TransitionManager::ID_SCENE_GAME);
    // Inited is asked first because the wait can begin before the scene has a window manager for
    // I() to return.
    ASSERT_TRUE(run.StepUntil(
        [] { return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart"); },
        LEVEL_FRAMES));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    GameManager& manager = GameManager::I();
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    run.Step(10);
    // The tap comes after the start window has closed, and one more step lets the game handle it
    // before GameStarted is checked.
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    ASSERT_TRUE(manager.GameStarted);
}

// Returns the first live object of that name in the container's own order, not the nearest one, or
// null when there is none. Entries whose object is gone give null from live() and are passed over.
game::level::BaseInObject* First(const std::string& name)
{
    for (const auto& [node, entry] : GameManager::I().Objects)
    {
        if (game::level::BaseInObject* object = entry.live(); object != nullptr && object->Name() == name)
        {
            return object;
        }
    }
    return nullptr;
}

void Keep(teste2e::GameRun& run, const std::string& name)
{
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / name));
    }
}

// How many pixels of the arrow's gold lie in a box around a screen point (y down).
int GoldAround(const engine::RgbaPicture& shot, int cx, int cy, int half)
{
    int count = 0;
    // Both ends are included, so a half of 40 covers 81 by 81 pixels, 6561 in all.
    for (int y = cy - half; y <= cy + half; ++y)
    {
        for (int x = cx - half; x <= cx + half; ++x)
        {
            // The box may hang over the picture's edge; pixels outside are left out of the count.
            if (x < 0 || y < 0 || x >= shot.Width || y >= shot.Height)
            {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width)
                                    + static_cast<std::size_t>(x))
                                   * 4;
            const int r = shot.Pixels.at(at);
            const int g = shot.Pixels.at(at + 1);
            const int b = shot.Pixels.at(at + 2);
            // Green is bounded on both sides: above 170 keeps out orange and red, below 215 keeps
            // out bright yellow.
            count += (r > 220 && g > 170 && g < 215 && b < 110) ? 1 : 0;
        }
    }
    return count;
}

TEST(TutorialPicture, ArrowsPointAtTheBushAndTheBonusButtonUnderTheirHints)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevel(run, BUSH_LEVEL);
    game::level::BaseInObject* bush = First("berry01");
    ASSERT_NE(bush, nullptr);
    auto& manager = game::hud::TutorialManager::I();
    engine::GameObject& object = run.World().CreateObject("Tutorial_Test", &manager.transform());
    auto& tutorial = object.AddComponent<tutorial_test::StepTutorial>();
    // The target is 30 units above the bush.
    const engine::Vec2 at = bush->transform().Position() + engine::Vec2{0.0F, 30.0F};
    tutorial.target = {at.X, at.Y, 0.0F};
    // The level offers one bonus, so its button sits alone at the bottom centre.
    tutorial.button = {0.0F, 56.0F, 0.0F};
    // The target and button positions are filled in before the manager takes the tutorial over.
    manager.Adopt(object);
    run.Step(20);
    EXPECT_TRUE(KSW_WindowManager::I().IsOpen(game::hud::PanelHint::WINDOW_NAME));
    const engine::RgbaPicture world = run.Shoot();
    Keep(run, "tutorial_world_arrow.png");
    const engine::Vec2 arrow = game::hud::GameGUIManager::I().ProjectToScreen(at + engine::Vec2{0.0F, 35.0F});
    // The projected point has y up while GoldAround counts y down, hence the subtraction from the
    // height. The box is centred 35 units above the target, 65 above the bush, and more than 50
    // gold pixels count as an arrow.
    EXPECT_GT(GoldAround(world, static_cast<int>(arrow.X), world.Height - static_cast<int>(arrow.Y), 40), 50);

    // Stands in for the player's tap: the notification moves the tutorial from the world arrow to
    // the one over the button.
    game::foundation::NotificationCenter::DefaultCenter().PostNotification(
        nullptr, tutorial_test::StepTutorial::TAPPED);
    run.Step(20);
    const engine::RgbaPicture screen = run.Shoot();
    Keep(run, "tutorial_screen_arrow.png");
    // Above the bonus button at the bottom centre of the screen.
    const float scale = static_cast<float>(screen.Height) / 720.0F;
    // The offset of 190 is in units of a 720-high screen. A 1080-high picture has scale 1.5, so
    // the box centres on y 1080 - 285 = 795.
    EXPECT_GT(GoldAround(screen, screen.Width / 2, static_cast<int>(screen.Height - 190.0F * scale), 45), 50);
}

TEST(TutorialPicture, TheGuideButtonOpensTheGuideAndPausesTheLevel)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevel(run, GUIDE_LEVEL);
    engine::GameObject* button = run.World().FindObject("GuideButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    run.Step(40);
    ASSERT_TRUE(run.Backend().ClickObject(button));
    ASSERT_TRUE(
        run.StepUntil([] { return KSW_WindowManager::I().IsOpen(game::hud::PanelGuide::WINDOW_NAME); }));
    // Opening the guide must also pause the level, so that play does not run on behind it.
    EXPECT_TRUE(GameManager::I().IsPause());
    run.Step(10);
    (void)run.Shoot();
    Keep(run, "guide_page.png");
    // GetWindow's result is used unchecked because the wait above has already seen this window
    // open.
    auto* panel = KSW_WindowManager::I()
                      .GetWindow(game::hud::PanelGuide::WINDOW_NAME)
                      ->GetComponent<game::hud::PanelGuide>();
    ASSERT_NE(panel, nullptr);
    // A non-null picture on the first guide item shows that its image was found, not just that the
    // page opened.
    EXPECT_NE(panel->guideRoot.GuideItems.front().Image, nullptr);
}

}  // namespace

/*
 * Plays the star chest on a hand-built map scene, from two stored stars to a closed prize window,
 * and checks it by pixel colour as well as by object state. One test drives everything in order:
 * it seeds the progress manager, builds a canvas, puts the chest template on it, and gives the UI
 * manager a callback that finds the star images on the level's button. The stages share one world
 * and the managers' singletons, so a stage starts from what the previous one left. Between stages
 * the test steps a fixed number of frames or waits for a condition, then shoots a picture.
 */
#include "GameRun.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/PrizeWindow.h"
#include "game/frontend/StarChest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using game::foundation::KSW_WindowManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::GameBonusesUIManager;
using game::frontend::GameBonusPanel;

constexpr int FRAMES_PER_SECOND = 60;

// The red, green and blue of a pixel counted from the top-left.
std::array<int, 3> PixelAt(const engine::RgbaPicture& shot, int x, int y)
{
    // Rows run from the top and a pixel takes four entries. In a picture 1280 wide, (1086, 650)
    // starts at (650 * 1280 + 1086) * 4 = 3332344. Nothing is range-checked here, so x and y must
    // lie inside the picture.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width) + static_cast<std::size_t>(x))
        * 4;
    return {shot.Pixels[at], shot.Pixels[at + 1], shot.Pixels[at + 2]};
}

bool Gold(const std::array<int, 3>& rgb)
{
    // Strong red and green with weak blue. The ground's tint of 0.36, 0.55, 0.33 is about 92, 140,
    // 84 and fails on red, so bare ground does not count as a filled slot.
    return rgb[0] > 200 && rgb[1] > 150 && rgb[2] < 140;
}

// The pictures go to CLEARWAY_SHOT_DIR when it is set, to be looked at.
void Keep(teste2e::GameRun& run, const std::string& name)
{
    const char* folder = std::getenv("CLEARWAY_SHOT_DIR");
    if (folder != nullptr)
    {
        // Makes missing parent folders and accepts a folder that already exists, so the repeated
        // calls in one run are fine.
        std::filesystem::create_directories(folder);
        // SavePng gets just a path, so the picture comes from the renderer itself. That is why the
        // test calls Shoot before Keep even where it drops the result.
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / name));
    }
}

// A map-like screen with one finished level's button, and the chest placed on its canvas.
engine::GameObject& BuildMap(engine::World& world, std::vector<engine::GameObject*>& buttonStars)
{
    engine::GameObject& root = world.CreateObject("Scene");
    root.AddComponent<KSW_WindowManager>();
    engine::GameObject& canvas = world.CreateObject("Canvas", &root.transform());
    canvas.AddComponent<engine::RectTransform>();
    auto& screen = canvas.AddComponent<engine::Canvas>();
    // The slot positions in the test are worked out in these 1280 by 720 units, so a change here
    // moves the pixels it samples.
    screen.ReferenceResolution = {1280.0F, 720.0F};
    screen.MatchWidthOrHeight = 0.5F;
    engine::GameObject& ground = world.CreateObject("Ground", &canvas.transform());
    auto& groundRect = ground.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the ground over the whole canvas.
    groundRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    groundRect.SetSizeDelta({0.0F, 0.0F});
    ground.AddComponent<engine::Image>().Tint = {0.36F, 0.55F, 0.33F, 1.0F};
    engine::GameObject& button = world.CreateObject("LevelButton", &canvas.transform());
    auto& buttonRect = button.AddComponent<engine::RectTransform>();
    buttonRect.SetAnchoredPosition({-350.0F, -50.0F});
    buttonRect.SetSizeDelta({110.0F, 110.0F});
    button.AddComponent<engine::Image>().Tint = {0.23F, 0.47F, 0.78F, 1.0F};
    engine::GameObject& label = world.CreateObject("Label", &button.transform());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({110.0F, 110.0F});
    auto& number = label.AddComponent<engine::Text>();
    number.Content = "3";
    number.FontSize = 48;
    number.Alignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < 3; ++i)
    {
        engine::GameObject& star = world.CreateObject("Star" + std::to_string(i), &button.transform());
        auto& rect = star.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({34.0F, 34.0F});
        // The stars sit at x -38, 0 and 38, 70 above the button's centre and so over its top edge
        // at 55.
        rect.SetAnchoredPosition({-38.0F + 38.0F * static_cast<float>(i), 70.0F});
        star.AddComponent<engine::Image>().SetSpriteName("Rewards/star_on");
        // The push order matters: the test's callback uses the star number as an index into this
        // list.
        buttonStars.push_back(&star);
    }
    return canvas;
}

// A finish of level 3 with three stars on a chest that held two: the stars fly in from the
// level's button, the chest opens, and a tap on it opens the prize window with its three chests.
TEST(StarChestPicture, StarsReachTheChestAndTheFullChestOpensThePrizeWindow)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    auto& store = game::foundation::PlayerProfileManager::I();
    store.CreateProfile("Player");
    store.SetCurrentProfile("Player", false);
    game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    // Two stored stars plus the three added for level 3 make five, which is what the check of the
    // fifth slot relies on. The stored count is set before Load so that the manager starts from
    // two.
    game::foundation::UserData::I().SetEarnedStars(2);
    GameBonusesProgressManager::I().Load();
    GameBonusesProgressManager::I().AddStars(3, 3);

    // The callback below captures this list by reference, so it has to stay in scope while the UI
    // manager may call it.
    std::vector<engine::GameObject*> buttonStars;
    engine::GameObject& canvas = BuildMap(run.World(), buttonStars);
    auto* library = run.World().Service<engine::TemplateLibrary>();
    ASSERT_NE(library->Instantiate(run.World(), "Objects/star_chest", &canvas.transform()), nullptr);
    GameBonusesUIManager::I().levelStar = [&buttonStars](int level, int star)
    { return level == 3 ? buttonStars.at(static_cast<std::size_t>(star)) : nullptr; };
    run.Step(3);
    // The first slot of the chest's row, in pixels from the top-left; the fifth is 176 to its right.
    constexpr int SLOT_X = 1280 - 150 - 88;
    // The first slot is thus at x 1042, y 650, and neighbouring slots are 176 / 4 = 44 pixels
    // apart.
    constexpr int SLOT_Y = 720 - (150 - 80);
    engine::RgbaPicture shot = run.Shoot();
    Keep(run, "1_chest_with_two_stars.png");
    // The second slot is gold and the third is not: the chest still shows the old two stars,
    // although five are already counted, until OnMapLoaded starts the flight.
    EXPECT_TRUE(Gold(PixelAt(shot, SLOT_X + 44, SLOT_Y)));
    EXPECT_FALSE(Gold(PixelAt(shot, SLOT_X + 88, SLOT_Y)));

    GameBonusesUIManager::I().OnMapLoaded();
    // 36 frames, or 0.6 s, to catch the stars in the air. The wait that follows would also be met
    // before a star had been created, so this step has to come first.
    run.Step(FRAMES_PER_SECOND * 6 / 10);
    (void)run.Shoot();
    Keep(run, "2_stars_flying.png");
    ASSERT_TRUE(run.StepUntil([&run] { return run.World().FindObject("FlyingStar") == nullptr; }));
    run.Step(20);
    shot = run.Shoot();
    Keep(run, "3_chest_full_and_open.png");
    auto& block = *GameBonusesUIManager::I().bonusBlock.Get(GameBonusesUIManager::I());
    EXPECT_TRUE(block.IsOpen());
    EXPECT_TRUE(Gold(PixelAt(shot, SLOT_X + 176, SLOT_Y))) << "the fifth slot is filled";

    block.OnClick();
    run.Step(FRAMES_PER_SECOND / 3);
    (void)run.Shoot();
    Keep(run, "4_chests_flying_into_the_window.png");
    auto* window = KSW_WindowManager::I().GetWindow(GameBonusPanel::WINDOW_NAME);
    ASSERT_NE(window, nullptr);
    auto& panel = *window->GetComponent<GameBonusPanel>();
    // The prize window's first chest becomes active some time after the window exists, so the test
    // waits for it before picking one.
    ASSERT_TRUE(run.StepUntil([&panel] { return panel.Chest(0)->gameObject().ActiveSelf(); }));
    run.Step(10);
    (void)run.Shoot();
    Keep(run, "5_prize_window.png");

    // Chests are indexed from 0, so this picks the second of the three.
    panel.OnClick(panel.Chest(1));
    run.Step(FRAMES_PER_SECOND);
    (void)run.Shoot();
    Keep(run, "6_prize_and_the_other_chests.png");
    ASSERT_TRUE(run.StepUntil([&panel] { return panel.readyToSkip; }));
    run.Step(10);
    (void)run.Shoot();
    Keep(run, "7_prize_described.png");
    // No further click is made: the window has to close by itself, within 900 frames or 15 s.
    ASSERT_TRUE(run.StepUntil(
        [] { return !KSW_WindowManager::I().IsOpenOrOpening(GameBonusPanel::WINDOW_NAME); }, 900));
    run.Step(40);
    (void)run.Shoot();
    Keep(run, "8_bonus_icon_on_the_map.png");
    // The panel is read after its window has closed, so closing must leave the component alive and
    // its last prize set.
    EXPECT_NE(GameBonusesUIManager::I().GetBonusElement(panel.lastPrize->BonusType), nullptr);
}

}  // namespace

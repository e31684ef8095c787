/*
 * Starts the whole game without a window, steps it frame by frame to a known moment and checks
 * what is painted or open there. The picture tests go from the splash scene to the menu and on
 * from there, take one shot and hand it to a helper that compares it with a stored PNG or, on
 * request, replaces that PNG. A further test paints the same frame in two separate runs and wants
 * equal bytes, and the last one works a window with presses alone. The waits count frames and have
 * a limit, so a scene that never arrives fails the test instead of hanging it.
 */
#include "GameRun.h"
#include "PictureCompare.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/MapManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;

// Compares a shot with its stored picture; CLEARWAY_UPDATE_GOLDEN=1 stores it instead.
void ExpectGolden(teste2e::GameRun& run, const engine::RgbaPicture& shot, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / name;
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        // SavePng is given no picture: it writes what the renderer holds, so no other frame may be
        // painted between the shot and this call.
        ASSERT_TRUE(run.Renderer().SavePng(golden));
        // The skip returns from this helper only, so a test calls the helper as its last step.
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    // The result is held in a variable so that the differing picture is on disk before the failure
    // is reported below.
    if (!match)
    {
        // Kept beside the stored picture for a look (ignored by git).
        (void)run.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match);
}

bool AtTheMenu(teste2e::GameRun& run)
{
    // False means that the menu did not become active within 600 frames or that its fade did not
    // go within another 600.
    return teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MENU);
}

// A player of the data folder, so the menu greets them instead of asking for a name.
void MakePlayer(const char* name)
{
    game::foundation::PlayerProfileManager& store = game::foundation::PlayerProfileManager::I();
    store.CreateProfile(name);
    store.SetCurrentProfile(name, false);
}

TEST(GoldenPicture, MenuMatchesTheStoredPicture)
{
    // Created before the game, so the lines logged while it is being built are captured too.
    const engine::log::Capture log;
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    MakePlayer("Tester");
    ASSERT_TRUE(AtTheMenu(run));
    // The buttons slide in after the fade.
    run.Step(60);
    const engine::RgbaPicture shot = run.Shoot();
    // A clean start-up: nothing worse than information on the way.
    for (const auto& line : log.Lines())
    {
        if (line.LineLevel >= engine::log::Level::Warning)
        {
            // Does not end the test: each such line is reported, and the picture is still compared
            // afterwards.
            ADD_FAILURE() << line.Text;
        }
    }
    ExpectGolden(run, shot, "1_Menu.png");
}

TEST(GoldenPicture, MainMapWithThreeLevelsPassedMatchesTheStoredPicture)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    MakePlayer("Tester");
    game::foundation::UserData& data = game::foundation::UserData::I();
    data.SetGameModePanelShown(true);
    data.SetOpenEquipmentPanelShown(true);
    for (int level = 1; level <= 3; ++level)
    {
        // 4 - level gives 3, 2 and 1 for levels 1, 2 and 3, so the three records differ. They are
        // written before the map is loaded.
        data.SaveLevelDump(level, 50.0F, true, 4 - level, 500);
    }
    ASSERT_TRUE(AtTheMenu(run));
    TransitionManager::I().LoadMap();
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MAP));
    // The end of the fade does not show that the map is ready, so its manager is asked as well.
    ASSERT_TRUE(run.StepUntil([]() { return game::frontend::MapManager::I().Ready(); }));
    run.Step(60);
    ExpectGolden(run, run.Shoot(), "2_Map.png");
}

TEST(GoldenPicture, LoaderMatchesTheStoredPictureWithItsBarPartlyFilled)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    ASSERT_TRUE(AtTheMenu(run));
    TransitionManager::I().LoadMap();
    // The loader is only passed through, so this waits for a moment inside it. The bar is looked
    // up afresh on each check, because it may not exist yet. Shoot then steps one more frame.
    ASSERT_TRUE(run.StepUntil(
        [&run]()
        {
            const engine::GameObject* bar = run.World().FindObject("Fill");
            const engine::Image* fill = bar != nullptr ? bar->GetComponent<engine::Image>() : nullptr;
            return run.World().ActiveSceneId() == TransitionManager::ID_SCENE_LOADER && fill != nullptr
                   && fill->FillAmount > 0.0F;
        }));
    ExpectGolden(run, run.Shoot(), "4_Loader.png");
}

TEST(GoldenPicture, SoftwareRendererGivesTheSameBytesEveryRun)
{
    engine::RgbaPicture first;
    {
        // The inner scope shuts the first game down before the second one is built.
        teste2e::GameRun run(true);
        ASSERT_TRUE(run.CanPaint());
        run.Start(TransitionManager::ID_SCENE_MENU);
        run.Step(10);
        first = run.Shoot();
    }
    teste2e::GameRun run(true);
    run.Start(TransitionManager::ID_SCENE_MENU);
    run.Step(10);
    const engine::RgbaPicture second = run.Shoot();
    // Both shots are the twelfth frame: one from Start, ten from Step, one from Shoot.
    EXPECT_TRUE(first.Pixels == second.Pixels);
}

TEST(GoldenPicture, TheCreditsWindowOpensThroughItsButtonsLabelAndClosesWithItsOkButton)
{
    teste2e::GameRun run;
    run.Start(TransitionManager::ID_SCENE_SPLASH);
    MakePlayer("Tester");
    ASSERT_TRUE(AtTheMenu(run));
    run.Step(60);
    engine::GameObject* about = run.World().FindObject("ButtonCredits");
    ASSERT_NE(about, nullptr);
    // The button's label lies over it and passes the press on.
    ASSERT_TRUE(run.Backend().ClickObject(&about->transform().Find("Label")->Owner()));
    run.Step();
    KSW_WindowManager& windows = KSW_WindowManager::I();
    EXPECT_TRUE(windows.IsOpening("PanelCredits"));
    ASSERT_TRUE(run.StepUntil([&windows]() { return windows.IsOpen("PanelCredits"); }, 60));
    EXPECT_NE(run.World().FindObject("Shadow"), nullptr);

    // The modal shadow takes the presses meant for what lies under it.
    ASSERT_TRUE(run.Backend().ClickObject(about));
    // The click above only has to be delivered; whether the shadow held it back shows in the
    // window staying open.
    run.Step();
    EXPECT_TRUE(windows.IsOpen("PanelCredits"));

    // Searched inside the window, so a ButtonOk elsewhere in the world cannot be taken by mistake.
    engine::Transform* okPart = windows.GetWindow("PanelCredits")->transform().Find("ButtonOk");
    ASSERT_NE(okPart, nullptr);
    engine::GameObject* ok = &okPart->Owner();
    ASSERT_TRUE(run.Backend().ClickObject(ok));
    // A closed window is switched off but still known to the manager, which is why it can be asked
    // for its state here.
    ASSERT_TRUE(run.StepUntil(
        [&windows]() { return !windows.GetWindow("PanelCredits")->gameObject().ActiveSelf(); }, 60));
    EXPECT_EQ(run.World().FindObject("Shadow"), nullptr);
    EXPECT_FALSE(windows.IsOpenOrOpening("PanelCredits"));
}

}  // namespace

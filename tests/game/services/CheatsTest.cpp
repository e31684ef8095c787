/*
 * Follows the cheats from a key press or panel entry to their effect on the game. The table tests
 * ask CheatManager which methods a key stands for, without loading a scene. The in-game tests
 * start a headless run, settle in the menu with a profile, enter a level or the map, trigger a
 * cheat and step frames until the transition is through, then read the target level and the stored
 * level data. The last tests run the game with and without a listed tester device and look for the
 * tester canvas.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/GameManager.h"
#include "game/services/CheatManager.h"
#include "game/services/CheatsLevelActions.h"
#include "game/services/CheatsList.h"
#include "game/services/RemoteConfig.h"
#include "game/services/Testers.h"
#include "game/services/TestersDevice.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using game::foundation::ProjectSettings;
using game::foundation::UserData;
using game::services::CheatManager;
using game::services::CheatsLevelActions;
using game::services::ProjectCheats;
using TM = game::foundation::TransitionManager;

// Taken from the transition manager, so the tables below follow the ids the game itself uses.
constexpr int MENU = TM::ID_SCENE_MENU;
constexpr int MAP = TM::ID_SCENE_MAP;
constexpr int GAME = TM::ID_SCENE_GAME;
constexpr int MAP_EXTRA = TM::ID_SCENE_MAP_EXTRA;
constexpr int SLOTS = TM::ID_SCENE_SLOTS;

struct KeyCase
{
    const char* Name;
    const char* Key;
    // Scene id -> the method the key calls there; every other scene calls nothing.
    std::map<int, std::string> Calls;
};

class CheatKeys : public clearway::test::WorldTest, public testing::WithParamInterface<KeyCase>
{
};

// The scene is passed to MethodsFor as a number, so one key press can be tried against seven
// scenes in turn.
TEST_P(CheatKeys, EachKeyCallsItsMethodInItsScenesOnly)
{
    const CheatManager& cheats = world.CreateObject("Cheats").AddComponent<CheatManager>();
    engine::Input input;
    input.Key(GetParam().Key);
    // The queued key counts as pressed once a frame begins. No further frame is begun in the loop,
    // so the press holds for each scene tried.
    static_cast<void>(input.BeginFrame());
    for (const int scene : {0, MENU, MAP, GAME, TM::ID_SCENE_LOADER, MAP_EXTRA, SLOTS})
    {
        SCOPED_TRACE(scene);
        const auto it = GetParam().Calls.find(scene);
        // For key "2" this gives "SlotsAxePrize" in the slots scene, "AddResources" in a level and
        // an empty list on the map. Comparing the whole list also catches a second method called
        // by the same key.
        const std::vector<std::string> expected =
            it != GetParam().Calls.end() ? std::vector<std::string>{it->second} : std::vector<std::string>{};
        EXPECT_EQ(cheats.MethodsFor(input, scene), expected);
    }
}

// An empty map means that the key must call nothing in any of the scenes tried. The names spell
// out "Digit1" or "KeypadDigitIsNoDigit" because a test name may hold no spaces, while a key name
// such as "keypad 2" does.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CheatKeys,
    testing::Values(KeyCase{"N", "n", {{GAME, "NextLevel"}}},
                    KeyCase{"B", "b", {{GAME, "BackLevel"}}},
                    KeyCase{"O", "o", {{MAP, "OpenLevels"}, {MAP_EXTRA, "OpenLevels"}}},
                    KeyCase{"Digit1", "1", {{SLOTS, "SlotsBootsPrize"}}},
                    KeyCase{"Digit2", "2", {{SLOTS, "SlotsAxePrize"}, {GAME, "AddResources"}}},
                    KeyCase{"Digit3", "3", {{SLOTS, "SlotsShovelPrize"}, {GAME, "OpenLevelOneStart"}}},
                    KeyCase{"Digit4", "4", {{SLOTS, "SlotsSwordPrize"}, {GAME, "OpenLevelTwoStart"}}},
                    KeyCase{"Digit5", "5", {{SLOTS, "SlotsHammerPrize"}, {GAME, "OpenLevelThreeStart"}}},
                    KeyCase{"Digit6", "6", {{SLOTS, "SlotsPickaxePrize"}, {GAME, "OpenFirstTask"}}},
                    KeyCase{"Digit7", "7", {{SLOTS, "SlotsGemPrize"}, {GAME, "FillBonuses"}}},
                    KeyCase{"Digit8", "8", {{SLOTS, "SlotsLosePrize"}}},
                    KeyCase{"M", "m", {{MAP, "ActivateBonuses"}, {MAP_EXTRA, "ActivateBonuses"}}},
                    KeyCase{"K", "k", {{MAP, "FillChest"}, {MAP_EXTRA, "FillChest"}}},
                    KeyCase{"KeypadDigitIsNoDigit", "keypad 2", {}},
                    KeyCase{"ScreenshotKeyIsOutsideTheTable", "p", {}},
                    KeyCase{"UnboundKey", "q", {}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.Name); });

TEST(CheatManagerTest, EveryMethodTheTableNamesCanBeCalledByName)
{
    engine::World world;
    CheatManager& cheats = world.CreateObject("Cheats").AddComponent<CheatManager>();
    // Walks the manager's own table, so a command added there is picked up without a change here.
    for (const CheatManager::Command& command : cheats.CheatCommands)
    {
        for (const auto& [scene, method] : command.Scenes)
        {
            SCOPED_TRACE(method);
            // Outside their scenes the actions find nothing to act on and do nothing.
            if (method != "NextLevel" && method != "BackLevel" && method != "OpenLevels"
                && method != "ActivateBonuses")
            {
                EXPECT_TRUE(cheats.Call(method));
            }
        }
    }
    // An unknown name returns false, which is what gives the true results above their meaning.
    EXPECT_FALSE(cheats.Call("Quit"));
}

// The whole game headless with one player, settled in the menu; the "cheats" setting as each test
// sets it.
class CheatsInGame : public testing::Test
{
protected:
    // The run starts at the splash scene and reaches the menu by the game's own path. The profile
    // is made current on the way, since level results belong to the current player.
    CheatsInGame()
    {
        run.Start(TM::ID_SCENE_SPLASH);
        auto& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Tester");
        store.SetCurrentProfile("Tester", false);
        EXPECT_TRUE(teste2e::WhenSettled(run, MENU));
    }

    // Returns void because the fatal assertions in it need that. LoadLevel merely begins the
    // transition, so the helper waits until the level can be used.
    void EnterLevel(int number)
    {
        TM::I().LoadLevel(number, false);
        ASSERT_TRUE(teste2e::WhenSettled(run, GAME));
        // The scene can be settled before the level's manager is ready, and the tests call
        // GameManager::I() right after this.
        ASSERT_TRUE(run.StepUntil([]() { return game::level::GameManager::Inited(); }));
        run.Step(5);
    }

    // The setting is shared through ProjectSettings::I(), so a test that presses keys states the
    // value it needs. The tests that execute panel entries do not set it.
    void Cheats(bool on) { ProjectSettings::I().isCheatEnabled = on; }

    // Queues the key and steps one frame for the game to read it. An effect that spans a scene
    // change needs more steps from the caller.
    void Press(const char* key)
    {
        run.Backend().Key(key);
        run.Step();
    }

    // Whether the level is stored as passed with 3 stars and time 0.
    [[nodiscard]] static bool PassedByCheat(int number)
    {
        const auto dump = UserData::I().GetLevelDump(number);
        // A level without stored data counts as not passed. Three stars together with a time of
        // zero tell the cheat's result from the other results stored in these tests.
        return dump && dump->Passed && dump->EarnedStars == 3 && dump->BestTime == 0.0F;
    }

    [[nodiscard]] std::filesystem::path Screenshot() const
    {
        return run.World().Service<engine::DataFolder>()->Root() / CheatManager::SCREENSHOT_FILE;
    }

    // Mutable so that the const helper Screenshot can reach the world through it.
    mutable teste2e::GameRun run;
};

TEST_F(CheatsInGame, WithCheatsOffNoKeyDoesAnythingInALevelOrOnTheMap)
{
    Cheats(false);
    EnterLevel(5);
    int added = 0;
    game::level::GameManager::I().OnResourcesAdded.Add([&added](const auto&, bool) { ++added; });
    // These are the keys that have a method in a level, plus the screenshot key. "1" and "8" are
    // left out because they belong to the slots scene.
    for (const char* key : {"n", "b", "2", "3", "4", "5", "6", "7", "p"})
    {
        Press(key);
    }
    // Sixty frames leave time for a wrongly started move to show itself in the scene or the target
    // level.
    run.Step(60);
    EXPECT_EQ(run.World().ActiveSceneId(), GAME);
    EXPECT_EQ(TM::I().TargetLevel, 5);
    EXPECT_EQ(added, 0);
    // The next and previous level cheats store the level being left as passed, so missing data
    // shows that neither of them ran.
    EXPECT_FALSE(UserData::I().GetLevelDump(5).has_value());
    EXPECT_FALSE(std::filesystem::exists(Screenshot()));

    TM::I().LoadMap();
    ASSERT_TRUE(teste2e::WhenSettled(run, MAP));
    // The keys that have a method on the map.
    for (const char* key : {"o", "m", "k"})
    {
        Press(key);
    }
    run.Step(60);
    // Opening the levels would have stored level 1 as passed, so looking at that one level is
    // enough.
    EXPECT_FALSE(UserData::I().GetLevelDump(1).has_value());
}

TEST_F(CheatsInGame, InALevelTheDigitTwoAddsTenOfEachResourceWithoutPopUps)
{
    Cheats(true);
    EnterLevel(5);
    std::vector<std::pair<int, int>> added;
    // Starts as true, so the false expected at the end has to come from the event.
    bool action = true;
    game::level::GameManager::I().OnResourcesAdded.Add(
        [&added, &action](const std::vector<game::level::Resource>& list, bool withAction)
        {
            for (const auto& resource : list)
            {
                added.emplace_back(static_cast<int>(resource.Type), resource.Count);
            }
            action = withAction;
        });
    Press("2");
    using Types = game::level::Resource::Types;
    // The lists of the events are joined into one, so the check covers the types, their order and
    // the amounts, and a second event would make it too long.
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{static_cast<int>(Types::Food), 10},
                                                       {static_cast<int>(Types::Stone), 10},
                                                       {static_cast<int>(Types::Wood), 10},
                                                       {static_cast<int>(Types::Gold), 10}}));
    EXPECT_FALSE(action);
}

TEST_F(CheatsInGame, NextLevelPassesTheLevelAndEntersTheNextOne)
{
    Cheats(true);
    EnterLevel(5);
    Press("n");
    // The target level changes while the old level scene is still active, so this alone does not
    // mean that level 6 has been entered.
    ASSERT_TRUE(run.StepUntil([]() { return TM::I().TargetLevel == 6; }));
    // The level scene goes through the loader and comes back with the next level.
    ASSERT_TRUE(run.StepUntil([this]() { return run.World().ActiveSceneId() != GAME; }));
    ASSERT_TRUE(teste2e::WhenSettled(run, GAME));
    EXPECT_TRUE(PassedByCheat(5));
    Press("b");
    ASSERT_TRUE(run.StepUntil([]() { return TM::I().TargetLevel == 5; }));
    // Going back also passes the level that is left, here level 6.
    EXPECT_TRUE(PassedByCheat(6));
}

struct MoveCase
{
    const char* Name;
    int Level;
    // Just the sign is used: above zero picks "Next lvl", otherwise "Previous lvl". Each entry
    // moves by one level.
    int Step;
    // The level entered; the start level when it stays.
    int Target;
};

class CheatLevelMoves : public CheatsInGame, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(CheatLevelMoves, NeverLeaveTheCampaignOrEnterALevelWithoutData)
{
    const MoveCase& c = GetParam();
    EnterLevel(c.Level);
    // The panel's entries and the keys share the move: run it through the panel.
    // The routines run on an object that outlives the scene change.
    CheatManager& host = CheatManager::I();
    const ProjectCheats cheats([&host](engine::Routine routine) { host.StartRoutine(std::move(routine)); });
    for (const auto& cheat : cheats.GetCheats())
    {
        if (cheat->Title() == (c.Step > 0 ? "Next lvl" : "Previous lvl"))
        {
            cheat->Execute();
        }
    }
    // A fixed number of frames, because in the cases where the player stays there is no change to
    // wait for.
    run.Step(120);
    EXPECT_EQ(TM::I().TargetLevel, c.Target);
    // A level is stored as passed only if the move takes place. From 1 to 2 level 1 must be
    // passed; at 60 with target 60 nothing may be stored for it.
    EXPECT_EQ(PassedByCheat(c.Level), c.Target != c.Level);
    EXPECT_EQ(run.World().ActiveSceneId(), GAME);
}

// Tries both ends of the campaign, levels 1 and 60, with a step inwards and a step beyond the end.
INSTANTIATE_TEST_SUITE_P(Cases,
                         CheatLevelMoves,
                         testing::Values(MoveCase{"NextFromTheFirst", 1, 1, 2},
                                         MoveCase{"PreviousOnTheFirstStays", 1, -1, 1},
                                         MoveCase{"PreviousFromTheLast", 60, -1, 59},
                                         MoveCase{"NextOnTheLastShippedStays", 60, 1, 60}),
                         [](const testing::TestParamInfo<MoveCase>& param)
                         { return std::string(param.param.Name); });

TEST(CheatsScreenshotTest, PSavesTheScreenInTheDataFolderOnlyWithCheatsOn)
{
    teste2e::GameRun run(true);
    // The picture has to be painted to be saved, so the test is skipped on a machine that cannot
    // draw.
    if (!run.CanPaint())
    {
        GTEST_SKIP() << "no software renderer";
    }
    run.Start(TM::ID_SCENE_SPLASH);
    const std::filesystem::path file =
        run.World().Service<engine::DataFolder>()->Root() / CheatManager::SCREENSHOT_FILE;
    // Off has to come first: once the screenshot is written it stays in the folder, and the check
    // for a missing file would fail.
    for (const bool on : {false, true})
    {
        ProjectSettings::I().isCheatEnabled = on;
        run.Backend().SetDrawing(true);
        run.Backend().Key("p");
        run.Step(2);
        EXPECT_EQ(std::filesystem::exists(file), on);
    }
    std::ifstream in(file, std::ios::binary);
    // Filled with zeros, so a file shorter than four bytes fails the comparison below.
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    // A PNG file begins with a byte that is not text, followed by the letters "PNG", so the check
    // skips the first of the four bytes.
    EXPECT_EQ(magic.substr(1, 3), "PNG");
}

TEST_F(CheatsInGame, OpenLevelsPassesEveryShippedLevelAndMarksTheComicsAfterLevels)
{
    Cheats(true);
    // Level 7 already has a weaker result: 50 seconds, one star and a score of 900. The cheat must
    // raise the stars and set the time to 0 without touching the score.
    UserData::I().SaveLevelDump(7, 50.0F, true, 1, 900);
    TM::I().LoadMap();
    ASSERT_TRUE(teste2e::WhenSettled(run, MAP));
    Press("o");
    // The map is loaded again after the cheat, so the test waits for it to be left first;
    // otherwise the old map would count as settled. Storing the levels comes before that, hence
    // the larger limit.
    ASSERT_TRUE(run.StepUntil([]() { return TM::I().GetIDCurrentScene() != MAP; }, 1200));
    ASSERT_TRUE(teste2e::WhenSettled(run, MAP));
    for (int level = 1; level <= UserData::COUNT_LEVELS_IN_GAME; ++level)
    {
        EXPECT_TRUE(PassedByCheat(level)) << level;
    }
    EXPECT_EQ(UserData::I().GetLevelDump(7)->BestScore, 900) << "the best score stays";
    for (const int comic : {2, 3, 4, 5, 6, 8})
    {
        EXPECT_TRUE(UserData::I().ComicsIsShown(comic)) << comic;
    }
    // Comics 1 and 7 are not among those the cheat marks, so they must still count as unseen.
    EXPECT_FALSE(UserData::I().ComicsIsShown(1));
    EXPECT_FALSE(UserData::I().ComicsIsShown(7));
}

TEST_F(CheatsInGame, LevelEntriesOfThePanelActOnTheLevel)
{
    EnterLevel(5);
    auto& game = game::level::GameManager::I();
    int added = 0;
    game.OnResourcesAdded.Add([&added](const auto&, bool) { ++added; });
    // Set to zero so that the value above zero expected after the reset can come from nothing but
    // the cheat.
    game.Bonuses.resourceCooldownBonusDown = 0.0F;
    // The routines run on an object that outlives the scene change.
    CheatManager& host = CheatManager::I();
    const ProjectCheats cheats([&host](engine::Routine routine) { host.StartRoutine(std::move(routine)); });
    // Executes the entry with that title directly, without a panel or a row. The trailing
    // underscore keeps the name apart from the fixture's run.
    const auto run_ = [&cheats](const std::string& title)
    {
        for (const auto& cheat : cheats.GetCheats())
        {
            if (cheat->Title() == title)
            {
                cheat->Execute();
            }
        }
    };
    run_("Add resources");
    // One event carries the whole addition, so the count is 1 and not one for each resource.
    EXPECT_EQ(added, 1);
    run_("Reset boosts");
    EXPECT_GT(game.Bonuses.resourceCooldownBonusDown, 0.0F);
    // Completing comes last because the checks before it need the level still in play. Its result
    // is stored by a routine, hence the frames stepped before the data is read.
    run_("Complete lvl");
    run.Step(120);
    const auto dump = UserData::I().GetLevelDump(5);
    ASSERT_TRUE(dump.has_value());
    EXPECT_TRUE(dump->Passed);
    EXPECT_EQ(dump->EarnedStars, 3);
}

}  // namespace

namespace
{

// A tester device in the whole game: the configuration lists this installation's id.
TEST(TesterCanvasInGame, ATesterGetsTheCanvasInTheMenuAndItsGestureOpensThePanel)
{
    // Both folders are declared before the run that uses their paths, so they outlive it.
    clearway::test::TempFolder saves;
    clearway::test::TempFolder config;
    // The id written here must equal the DeviceID in the configuration below, and both files must
    // be in place before the game starts.
    saves.Write(game::services::TestersDevice::FILE_NAME, "tester-device\n");
    // The value of "Testers" is a string that itself holds a JSON list, which is why the inner
    // quotes are escaped.
    config.Write(game::services::RemoteConfig::FILE_NAME,
                 R"({"Testers": "[{\"FullName\":\"Tester\",\"DeviceID\":\"tester-device\"}]"})");
    teste2e::GameRun run(true, saves.Path(), config.Path());
    run.Start(TM::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, MENU));
    ASSERT_NE(game::services::TestersFeatures::Instance(), nullptr);
    ASSERT_TRUE(game::services::TestersFeatures::Instance()->IsAvailable());
    engine::GameObject* canvas = run.World().FindObject("CheatsCanvas");
    ASSERT_NE(canvas, nullptr);
    const engine::Transform* hidden = canvas->transform().Find("HiddenButton");
    ASSERT_NE(hidden, nullptr) << "the tester-only button woke after the configuration arrived";
    const auto* group = canvas->transform().Find("Tools")->Owner().GetComponent<engine::CanvasGroup>();
    // Five clicks with ten frames between them make up the gesture that reveals the tools.
    for (int click = 0; click < 5; ++click)
    {
        ASSERT_TRUE(run.Backend().ClickObject(&hidden->Owner()));
        run.Step(10);
    }
    EXPECT_EQ(group->Alpha, 1.0F);
    const engine::Transform* open = canvas->transform().Find("Tools/Navigation/ButtonCheats");
    ASSERT_NE(open, nullptr);
    // Clicked through the backend like a player's click, rather than by calling the button's
    // event.
    ASSERT_TRUE(run.Backend().ClickObject(&open->Owner()));
    run.Step(2);
    EXPECT_TRUE(canvas->transform().Find("Tools/Panel")->Owner().ActiveSelf());
    EXPECT_FALSE(canvas->transform().Find("Tools/Navigation")->Owner().ActiveSelf());
    // Saves a picture for a person to look at when the environment variable names a file. Its
    // outcome is ignored, so it cannot change the result of the test.
    if (run.CanPaint() && std::getenv("CLEARWAY_TESTER_SHOT") != nullptr)
    {
        static_cast<void>(run.Shoot());
        static_cast<void>(run.Renderer().SavePng(std::getenv("CLEARWAY_TESTER_SHOT")));
    }
}

TEST(TesterCanvasInGame, AnUnlistedDeviceNeverGetsTheCanvas)
{
    teste2e::GameRun run;
    run.Start(TM::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, MENU));
    // The tester service exists but reports itself unavailable, so the missing canvas follows from
    // the device not being listed and not from a game that failed to start.
    ASSERT_NE(game::services::TestersFeatures::Instance(), nullptr);
    EXPECT_FALSE(game::services::TestersFeatures::Instance()->IsAvailable());
    EXPECT_EQ(run.World().FindObject("CheatsCanvas"), nullptr);
}

}  // namespace

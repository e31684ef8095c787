/*
 * Exercises the cheats panel on its own, in a small test world whose scenes are empty, without
 * running the game. The fixture registers the scenes, enters the menu and instantiates the canvas
 * there; the tests then open and close the panel, change scene or click a row's button. Results
 * are read back from the row objects under the canvas, and from the preferences, profile and level
 * stores that the delete cheats act on. A row hidden for the active scene still exists, so the
 * number of rows and the titles shown are checked separately.
 */
#include "game/services/CheatsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/services/CheatsList.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using game::services::CheatsPanel;
using game::services::CheatView;
using game::services::ProjectCheats;

constexpr int MENU = 1;
constexpr int MAP = 2;
constexpr int GAME = 3;
// Scenes 3, 4 and 5 differ in nothing but the letter case of their name, so the same cheats must
// show in each of them.
constexpr int GAME_LOWER = 4;
constexpr int GAME_UPPER = 5;
// The name "MapExtra" begins with "Map", which catches a scene match that compares just the start
// of the name.
constexpr int MAP_EXTRA = 16;

// Scenes named as the cheat list expects (and in other letter cases), each empty but for the
// tester canvas of the project's own template, which lives across them.
class CheatsPanelTest : public clearway::test::WorldTest
{
protected:
    CheatsPanelTest()
    {
        templates.Index("Windows");
        world.Provide(&templates);
        world.Provide(&dataFolder);
        world.Provide(&preferences);
        // The scene builder adds no objects, so what is found after a scene change was carried
        // over from before it.
        const auto empty = [](engine::World&, int, const std::string&) {};
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{MENU, "Menu"},
                                                                               {MAP, "Map"},
                                                                               {GAME, "Game"},
                                                                               {GAME_LOWER, "game"},
                                                                               {GAME_UPPER, "GAME"},
                                                                               {MAP_EXTRA, "MapExtra"}})
        {
            world.RegisterScene(id, name, empty);
        }
        // The menu is entered before the canvas is made, so the panel starts out in a scene whose
        // cheats are known.
        Enter(MENU);
        canvas = templates.Instantiate(world, "Windows/CheatsCanvas");
        panel = world.FindFirstOfType<CheatsPanel>(true);
    }

    // The step after the load gives the world a frame to act on the change, so checks that follow
    // see the panel as it is in the new scene.
    void Enter(int scene)
    {
        world.LoadScene(scene);
        Step();
    }

    // The path starts below the canvas, as in "Tools/Panel/Rows"; the canvas's own name is not
    // part of it.
    [[nodiscard]] engine::GameObject& Part(const std::string& path) const
    {
        const engine::Transform* found = canvas->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->Owner();
    }

    // The titles of the rows shown, in order.
    [[nodiscard]] std::vector<std::string> ShownTitles() const
    {
        std::vector<std::string> titles;
        for (const engine::Transform* row : Part("Tools/Panel/Rows").transform().Children())
        {
            const CheatView* view = row->Owner().GetComponent<CheatView>();
            // Rows that don't fit the scene are switched off, not removed, so the row's own active
            // flag decides. ActiveSelf ignores the parents, which lets the titles be read whatever
            // the state of the panel around them.
            if (row->Owner().ActiveSelf() && view != nullptr && view->Info != nullptr)
            {
                titles.push_back(view->Info->Title());
            }
        }
        return titles;
    }

    // Counts hidden rows as well, unlike ShownTitles.
    [[nodiscard]] std::size_t RowCount() const
    {
        return Part("Tools/Panel/Rows").transform().Children().size();
    }

    // Clicks the execute button of the row with that title.
    void Run(const std::string& title) const
    {
        for (const engine::Transform* row : Part("Tools/Panel/Rows").transform().Children())
        {
            CheatView* view = row->Owner().GetComponent<CheatView>();
            // The active flag is not looked at here, so a hidden row would be clicked too; a test
            // has to enter the right scene itself.
            if (view != nullptr && view->Info != nullptr && view->Info->Title() == title)
            {
                view->_cheatExecuteButton.Get(*view)->OnClick();
                return;
            }
        }
        // A mistyped title fails the test instead of passing as a click that did nothing.
        ADD_FAILURE() << "no row " << title;
    }

    // Members are constructed in the order of declaration, so both folders must stay above the two
    // stores that take their paths.
    clearway::test::TempFolder saves;
    clearway::test::TempFolder config;
    engine::DataFolder dataFolder{saves.Path()};
    engine::Preferences preferences{config.Path()};
    engine::GameObject* canvas = nullptr;
    CheatsPanel* panel = nullptr;
};

// These lists are compared as whole vectors, so the order of the titles counts as well as the set.
const std::vector<std::string> MENU_CHEATS = {ProjectCheats::DELETE_PREFERENCES_TITLE, "Delete profile data"};
const std::vector<std::string> MAP_CHEATS = {ProjectCheats::DELETE_PREFERENCES_TITLE, "Delete profile data",
                                             "Unlock all lvls"};
const std::vector<std::string> LEVEL_CHEATS = {"Next lvl", "Previous lvl", "Complete lvl", "Add resources",
                                               "Reset boosts"};

// One scene to enter and the titles expected there. Name becomes the end of the test's name, so it
// has to be unique and free of spaces.
struct SceneCase
{
    const char* Name;
    int Scene;
    std::vector<std::string> Shown;
};

class CheatsPanelScenes : public CheatsPanelTest, public testing::WithParamInterface<SceneCase>
{
};

TEST_P(CheatsPanelScenes, OnlyTheCheatsOfTheActiveSceneAreShown)
{
    // Opened in the menu, then followed into the scene; opened there afresh it shows the same.
    panel->SetVisible(true);
    EXPECT_EQ(ShownTitles(), MENU_CHEATS);
    // The panel stays open across the change, so the rows must be refreshed by the scene change
    // itself and not just by an opening.
    Enter(GetParam().Scene);
    EXPECT_EQ(ShownTitles(), GetParam().Shown);
    panel->SetVisible(false);
    panel->SetVisible(true);
    EXPECT_EQ(ShownTitles(), GetParam().Shown);
    // Eight rows exist even where none is shown: the three map cheats, two of which are also the
    // menu's, plus the five level cheats.
    EXPECT_EQ(RowCount(), 8U);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         CheatsPanelScenes,
                         testing::Values(SceneCase{"Menu", MENU, MENU_CHEATS},
                                         SceneCase{"Map", MAP, MAP_CHEATS},
                                         SceneCase{"Game", GAME, LEVEL_CHEATS},
                                         SceneCase{"LowerCaseGame", GAME_LOWER, LEVEL_CHEATS},
                                         SceneCase{"UpperCaseGame", GAME_UPPER, LEVEL_CHEATS},
                                         SceneCase{"ExtraMapIsNoMap", MAP_EXTRA, {}}),
                         [](const testing::TestParamInfo<SceneCase>& param)
                         { return std::string(param.param.Name); });

TEST_F(CheatsPanelTest, RowsAreMadeOnTheFirstOpeningOnlyAndTheCanvasLivesAcrossScenes)
{
    EXPECT_EQ(RowCount(), 0U);
    Enter(MAP);
    EXPECT_EQ(RowCount(), 0U) << "a scene change before the first opening makes nothing";
    ASSERT_FALSE(canvas->IsDestroyed());
    panel->SetVisible(true);
    EXPECT_TRUE(Part("Tools/Panel").ActiveSelf());
    // The address of the first row is kept, because a count of 8 alone would not reveal rows that
    // were destroyed and built again.
    const engine::GameObject* firstRow = &Part("Tools/Panel/Rows").transform().Children().front()->Owner();
    // Opening a panel that is already open must leave the existing rows in place.
    panel->SetVisible(true);
    EXPECT_EQ(RowCount(), 8U);
    EXPECT_EQ(&Part("Tools/Panel/Rows").transform().Children().front()->Owner(), firstRow);
}

TEST_F(CheatsPanelTest, TheNavigationHidesWhileThePanelIsOpen)
{
    int opened = 0;
    int closed = 0;
    panel->Open.Add([&opened]() { ++opened; });
    panel->Close.Add([&closed]() { ++closed; });
    engine::GameObject& navigation = Part("Tools/Navigation");
    panel->SetVisible(true);
    EXPECT_FALSE(navigation.ActiveSelf());
    // Closing by the button must have the same effect as SetVisible(false): the navigation returns
    // and Close fires.
    Part("Tools/Panel/ButtonClose").GetComponent<engine::Button>()->OnClick();
    EXPECT_TRUE(navigation.ActiveSelf());
    EXPECT_FALSE(Part("Tools/Panel").ActiveSelf());
    panel->SetVisible(true);
    panel->SetVisible(false);
    EXPECT_TRUE(navigation.ActiveSelf());
    // Two openings and two closings were made, one closed by the button and one by SetVisible, and
    // each must raise its event once.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
}

TEST_F(CheatsPanelTest, DeletePreferencesEmptiesTheStoreOnDiskAndNowhereButInTheMenus)
{
    preferences.SetInt("SomeKey", 4);
    // Saved to disk first, so that the last check, which reads the folder again, proves a removal
    // and not a key that was never written.
    ASSERT_TRUE(preferences.Save().Ok());
    panel->SetVisible(true);
    Enter(GAME);
    // Hidden in a level, and its command does nothing there.
    for (const auto& cheat : ProjectCheats([](engine::Routine) {}).GetCheats())
    {
        if (cheat->Title() == ProjectCheats::DELETE_PREFERENCES_TITLE)
        {
            EXPECT_FALSE(cheat->IsExecutable());
            // Execute is called although IsExecutable is false, which shows that the command
            // checks the scene itself and does not rely on its row being hidden.
            cheat->Execute();
        }
    }
    EXPECT_TRUE(preferences.HasKey("SomeKey"));
    Enter(MENU);
    Run(ProjectCheats::DELETE_PREFERENCES_TITLE);
    EXPECT_FALSE(preferences.HasKey("SomeKey"));
    // A second store opened on the same folder sees what is on disk, not the values the first one
    // holds in memory.
    EXPECT_FALSE(engine::Preferences(config.Path()).HasKey("SomeKey"));
}

TEST_F(CheatsPanelTest, DeleteProfileDataGivesTheCurrentPlayerAFreshProfileAndWithoutOneDoesNothing)
{
    auto& profiles = game::foundation::PlayerProfileManager::I();
    panel->SetVisible(true);
    // No profile exists yet, so the cheat has nobody to act for and must not create a profile
    // either.
    Run("Delete profile data");
    EXPECT_TRUE(profiles.AvailableProfileNames().empty());

    profiles.CreateProfile("Ann");
    profiles.SetCurrentProfile("Ann", false);
    game::foundation::UserData::I().SaveLevelDump(4, 30.0F, true, 2, 100);
    // Confirms that the level data is there before the cheat runs; otherwise its absence
    // afterwards would prove nothing.
    ASSERT_TRUE(game::foundation::UserData::I().GetLevelDump(4).has_value());
    Run("Delete profile data");
    EXPECT_EQ(profiles.CurrentProfileName(), "Ann");
    // The player keeps the name and appears once in the list, so the profile was replaced and not
    // added a second time.
    EXPECT_EQ(profiles.AvailableProfileNames(), std::vector<std::string>{"Ann"});
    EXPECT_FALSE(game::foundation::UserData::I().GetLevelDump(4).has_value());
}

}  // namespace

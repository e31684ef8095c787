/*
 * Runs the trophies screen inside the whole game and compares what the player sees with the stored
 * counters. A test stores counters, opens the scene and waits for it to settle, then reads the
 * icons and the tooltip by object name or taps them through the backend. Further tests follow the
 * back button to the screen the player came from, check the tooltip's placement as plain
 * arithmetic, and measure colour in a rendered picture.
 */
#include "game/frontend/AwardScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardUI.h"
#include "game/frontend/PanelAward.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using game::foundation::TransitionManager;
using game::frontend::AwardScreenManager;
using game::frontend::AwardUI;
using game::frontend::PanelAward;

// Pictures read back by their file name, without the folder.
constexpr std::string_view LOCKED = "award_locked";

// The whole game headless with one current player whose stored trophy counters a test sets
// before the trophies screen opens.
class TrophiesScreen : public testing::Test
{
protected:
    // The pictures flag goes on to the game run; tests that read the scene's objects leave it off,
    // and the picture test turns it on.
    explicit TrophiesScreen(bool pictures = false)
        : run(pictures)
    {
        auto& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Player");
        store.SetCurrentProfile("Player", false);
        // Tooltip checks compare English text, so the language is fixed here.
        game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    }

    // The flag is static and outlives the test's game, so it is reset to keep one test from
    // changing where the next one's back button leads.
    void TearDown() override { AwardScreenManager::IsOpenedFromMap = false; }

    // Writes to the stored records rather than the handler's cache. A value replaces the earlier
    // counter and is not added to it.
    static void Store(const std::vector<std::pair<std::string, int>>& counters)
    {
        for (const auto& [key, value] : counters)
        {
            game::foundation::UserData::I().SaveAward({key, value});
        }
    }

    bool Open()
    {
        run.Start(TransitionManager::ID_SCENE_TROPHIES);
        return teste2e::WhenSettled(run, TransitionManager::ID_SCENE_TROPHIES);
    }

    // Throws when the icon is missing, since a reference cannot stand for nothing; the test then
    // fails at once with the icon's name.
    [[nodiscard]] AwardUI& Icon(const std::string& name)
    {
        engine::GameObject* icon = run.World().FindObject(name);
        if (icon == nullptr || icon->GetComponent<AwardUI>() == nullptr)
        {
            throw std::logic_error("no trophy icon " + name);
        }
        return *icon->GetComponent<AwardUI>();
    }

    // The icons showing their own medal, by object name.
    [[nodiscard]] std::set<std::string> ShownUnlocked()
    {
        std::set<std::string> shown;
        for (const engine::ComponentLink<AwardUI>& link : AwardScreenManager::I().awards)
        {
            // Keeps what follows the last slash of the link's path. Without a slash rfind gives
            // npos, and npos + 1 wraps to 0, so the whole path is kept.
            AwardUI& icon = Icon(link.Path().substr(link.Path().rfind('/') + 1));
            const std::string& picture = icon.GetComponent<engine::Image>()->CurrentSprite().Name;
            // The picture and the component's own state have to agree, so a medal drawn over a
            // locked icon fails as surely as the reverse.
            EXPECT_EQ(picture != LOCKED, icon.Unlocked()) << icon.gameObject().Name();
            if (picture != LOCKED)
            {
                EXPECT_EQ(picture, icon.gameObject().Name());
                shown.insert(icon.gameObject().Name());
            }
        }
        return shown;
    }

    // Gives the text of the named child of the tooltip panel. A missing or inactive panel gives
    // "(hidden)", so visibility and text can be checked by the same comparison.
    [[nodiscard]] std::string Tooltip(const std::string& part)
    {
        engine::GameObject* panel = run.World().FindObject("PanelAward");
        if (panel == nullptr || !panel->ActiveSelf())
        {
            return "(hidden)";
        }
        return panel->transform().Find(part)->Owner().GetComponent<engine::Text>()->Content;
    }

    teste2e::GameRun run;
};

// Unlocked holds icon names, a key plus its level such as award_food_2, and Name becomes part of
// the test's name.
struct UnlockCase
{
    std::string Name;
    std::vector<std::pair<std::string, int>> Counters;
    std::set<std::string> Unlocked;
};

// Every trophy level, named as its icon.
std::set<std::string> Every()
{
    // These two trophies have a single level; the loop below adds levels 1 to 3 of the others.
    std::set<std::string> all{"award_reader_1", "award_collector_1"};
    for (const char* key : {"award_builder", "award_food", "award_gold", "award_obstacles", "award_stars",
                            "award_stone", "award_trader", "award_victory", "award_wood"})
    {
        for (int level = 1; level <= 3; ++level)
        {
            all.insert(std::string(key) + "_" + std::to_string(level));
        }
    }
    return all;
}

// Counters standing exactly on their last threshold. The collector has no counter and is left out.
// Wood has to stay last, because UnlockCases changes the final entry.
std::vector<std::pair<std::string, int>> AllAtTop()
{
    return {{"award_builder", 100}, {"award_food", 1000}, {"award_gold", 2000},  {"award_obstacles", 750},
            {"award_reader", 7},    {"award_stars", 60},  {"award_stone", 1500}, {"award_trader", 250},
            {"award_victory", 50},  {"award_wood", 2000}};
}

class TrophiesScreenUnlocks : public TrophiesScreen, public testing::WithParamInterface<UnlockCase>
{
};

TEST_P(TrophiesScreenUnlocks, ShowsTheMedalOfExactlyTheLevelsTheStoredCountersReached)
{
    Store(GetParam().Counters);
    ASSERT_TRUE(Open());
    // Nine trophies with three levels make 27 icons, and the reader and the collector add one
    // each.
    EXPECT_EQ(AwardScreenManager::I().awards.size(), 29U);
    EXPECT_EQ(ShownUnlocked(), GetParam().Unlocked);
}

std::vector<UnlockCase> UnlockCases()
{
    std::vector<std::pair<std::string, int>> allButWood = AllAtTop();
    // With 1999 of 2000 wood the third wood level is lost, and the collector with it, so both
    // names are removed from the expected set.
    allButWood.back().second = 1999;
    std::set<std::string> everyButWood = Every();
    everyButWood.erase("award_wood_3");
    everyButWood.erase("award_collector_1");
    // In SomeLevels, 600 food passes 5 and 500 but not 1000, 49 gold is one short of the first
    // level, and 50 stone lands exactly on it. A negative counter has to behave like an empty one.
    return {
        {"NewPlayer", {}, {}},
        {"SomeLevels",
         {{"award_food", 600},
          {"award_victory", 5},
          {"award_reader", 7},
          {"award_gold", 49},
          {"award_stone", 50}},
         {"award_food_1", "award_food_2", "award_victory_1", "award_reader_1", "award_stone_1"}},
        {"PastEveryThreshold", AllAtTop(), Every()},
        {"OneShortOfTheCollector", allButWood, everyButWood},
        {"NegativeCounter", {{"award_trader", -20}}, {}},
    };
}

// GoogleTest builds the cases before any fixture exists, so UnlockCases may use plain data but not
// the running game.
INSTANTIATE_TEST_SUITE_P(Profiles,
                         TrophiesScreenUnlocks,
                         testing::ValuesIn(UnlockCases()),
                         [](const testing::TestParamInfo<UnlockCase>& param) { return param.param.Name; });

TEST_F(TrophiesScreen, ATapShowsTheTrophysNameAndWhatItTakes)
{
    // With 420 food the tapped level 2 icon is still locked, yet its tooltip has to give the name
    // and the goal of 500.
    Store({{"award_food", 420}, {"award_builder", 100}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Tooltip("Title"), "(hidden)");
    ASSERT_TRUE(run.Backend().ClickObject(&Icon("award_food_2").gameObject()));
    run.Step(2);
    EXPECT_EQ(Tooltip("Title"), "Provider");
    EXPECT_EQ(Tooltip("Description"), "Gather 500 food");

    // The panel is still open from the first tap, so this one checks that its text changes to the
    // new trophy.
    ASSERT_TRUE(run.Backend().ClickObject(&Icon("award_collector_1").gameObject()));
    run.Step(2);
    EXPECT_EQ(Tooltip("Title"), "Collector");

    AwardScreenManager::I().Hide();
    EXPECT_EQ(Tooltip("Title"), "(hidden)");
}

TEST_F(TrophiesScreen, ADamagedRecordShowsItsTrophyAsNotStarted)
{
    Store({{"award_food", 600}, {"award_wood", 150}});
    auto* profile = game::foundation::PlayerProfileManager::I().GetCurrentProfile(false);
    ASSERT_NE(profile, nullptr);
    // The record is cut off in the middle of its JSON, so it cannot be parsed.
    profile->SetValue("award_food", std::string("{\"Key\":\"award_food\",\"Val"));
    // Declared before the screen opens, because opening it is what reads the damaged record.
    const clearway::test::ExpectErrors expected{"award_food"};
    ASSERT_TRUE(Open());
    // An intact 600 would have shown two food medals. Wood at 150 keeps its first level, so one
    // damaged record does not affect the others.
    EXPECT_EQ(ShownUnlocked(), (std::set<std::string>{"award_wood_1"}));
    ASSERT_TRUE(run.Backend().ClickObject(&Icon("award_food_1").gameObject()));
    run.Step(2);
    EXPECT_EQ(Tooltip("Description"), "Gather 5 food");
}

TEST_F(TrophiesScreen, TheBackButtonSlidesInAndLeadsBackToTheScreenThatOpenedIt)
{
    for (const bool fromMap : {false, true})
    {
        SCOPED_TRACE(fromMap);
        // Set before the screen opens, as the button that leads here in the game would leave it.
        AwardScreenManager::IsOpenedFromMap = fromMap;
        ASSERT_TRUE(Open());
        engine::GameObject* back = run.World().FindObject("ButtonBack");
        ASSERT_NE(back, nullptr);
        // The button needs time to slide in; its resting position is checked before it is tapped.
        run.Step(30);
        EXPECT_EQ(back->GetComponent<engine::RectTransform>()->AnchoredPosition(),
                  (engine::Vec2{30.0F, 30.0F}));
        ASSERT_TRUE(run.Backend().ClickObject(back));
        const int target = fromMap ? TransitionManager::ID_SCENE_MAP : TransitionManager::ID_SCENE_MENU;
        EXPECT_TRUE(teste2e::WhenSettled(run, target));
    }
}

TEST_F(TrophiesScreen, OpenedFromTheMapOrTheMenuItGoesBackWhereItCameFrom)
{
    // Unlike the test above, this one does not set IsOpenedFromMap. The trophies button of the
    // starting screen has to leave the right state behind.
    for (const int from : {TransitionManager::ID_SCENE_MAP, TransitionManager::ID_SCENE_MENU})
    {
        SCOPED_TRACE(from);
        run.Start(from);
        ASSERT_TRUE(teste2e::WhenSettled(run, from));
        // The map's first-visit window is answered first.
        if (engine::GameObject* mode = run.World().FindObject("ButtonNormal");
            mode != nullptr && mode->ActiveInHierarchy())
        {
            ASSERT_TRUE(run.Backend().ClickObject(mode));
            // Gives the window time to go away before the trophies button is looked up and tapped.
            run.Step(40);
        }
        engine::GameObject* trophies = run.World().FindObject("ButtonTrophies");
        ASSERT_NE(trophies, nullptr);
        // The screen's buttons slide in after its fade.
        run.Step(60);
        ASSERT_TRUE(run.Backend().ClickObject(trophies));
        ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_TROPHIES));
        run.Step(30);
        engine::GameObject* back = run.World().FindObject("ButtonBack");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(run.Backend().ClickObject(back));
        EXPECT_TRUE(teste2e::WhenSettled(run, from));
    }
}

// Icon and Position are screen points. Pivot is the point of the panel that is put on Position,
// from {0, 0} at its bottom left to {1, 1} at its top right.
struct PlaceCase
{
    std::string Name;
    engine::Vec2 Icon;
    engine::Vec2 Pivot;
    engine::Vec2 Position;
};

class TooltipPlacement : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(TooltipPlacement, StaysBesideTheIconAndOnTheScreen)
{
    // Place works from the icon's point and the screen size alone, so these cases need no running
    // game.
    const game::hud::PanelPlacement place = PanelAward::Place(GetParam().Icon, {1280.0F, 720.0F});
    EXPECT_EQ(place.Pivot, GetParam().Pivot);
    EXPECT_EQ(place.Position, GetParam().Position);
}

// The panel keeps 50 units away from the icon, on the side with room. In the middle it sits above,
// at 360 + 50 = 410. At x 1024 it goes left, to 974, and at x 256 right, to 306. In a corner both
// axes shift, so {1100, 650} becomes {1050, 600}.
INSTANTIATE_TEST_SUITE_P(Icons,
                         TooltipPlacement,
                         testing::Values(PlaceCase{"Middle", {640, 360}, {0.5F, 0}, {640, 410}},
                                         PlaceCase{"RightFifth", {1024, 360}, {1, 0.5F}, {974, 360}},
                                         PlaceCase{"LeftFifth", {256, 360}, {0, 0.5F}, {306, 360}},
                                         PlaceCase{"TopRightCorner", {1100, 650}, {1, 1}, {1050, 600}},
                                         PlaceCase{"NearTheTop", {640, 570}, {0.5F, 1}, {640, 520}},
                                         PlaceCase{"BottomLeftCorner", {100, 80}, {0, 0}, {150, 130}}),
                         [](const testing::TestParamInfo<PlaceCase>& param) { return param.param.Name; });

// The mean spread between the strongest and weakest colour channel over a square of the picture
// centred on a screen point (origin bottom-left): a medal has colour, the locked picture is grey.
double Colourfulness(const engine::RgbaPicture& shot, engine::Vec2 centre, int half)
{
    double sum = 0.0;
    int count = 0;
    // Picture rows count from the top while the point counts from the bottom, so y is flipped: 650
    // in a picture 720 high is row 70. The square has to lie inside the picture, as the index
    // below is not checked, and half has to be above zero for the mean to exist.
    for (int y = static_cast<int>(shot.Height - centre.Y) - half;
         y < static_cast<int>(shot.Height - centre.Y) + half; ++y)
    {
        for (int x = static_cast<int>(centre.X) - half; x < static_cast<int>(centre.X) + half; ++x)
        {
            // A pixel takes four bytes, row after row. In a picture 1280 wide, x 2 in row 1 starts
            // at (1280 + 2) * 4 = 5128.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width)
                                    + static_cast<std::size_t>(x))
                                   * 4;
            // The fourth byte is left out. A grey pixel has equal channels and adds 0, while 200,
            // 150, 40 adds 160.
            const auto [low, high] = std::minmax({shot.Pixels[at], shot.Pixels[at + 1], shot.Pixels[at + 2]});
            sum += high - low;
            ++count;
        }
    }
    return sum / count;
}

class TrophiesPicture : public TrophiesScreen
{
protected:
    TrophiesPicture()
        : TrophiesScreen(true)
    {
    }
};

TEST_F(TrophiesPicture, WonMedalsShowTheirColoursAndLockedOnesAreGrey)
{
    ASSERT_TRUE(run.CanPaint());
    Store({{"award_food", 600}, {"award_victory", 7}, {"award_reader", 7}, {"award_wood", 120}});
    ASSERT_TRUE(Open());
    run.Step(30);
    ASSERT_TRUE(run.Backend().ClickObject(&Icon("award_food_2").gameObject()));
    run.Step(2);
    const engine::RgbaPicture shot = run.Shoot();
    // The picture is saved for a person to look at when the variable names a folder; the checks
    // below run either way.
    if (const char* folder = std::getenv("CLEARWAY_SHOT_DIR"))
    {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / "trophies.png"));
    }
    // The medal's disc sits a little below the middle of its picture; the tooltip, right of the
    // tapped icon, covers none of these.
    const auto disc = [this](const std::string& name) {
        return Icon(name).transform().Position() - engine::Vec2{0.0F, 10.0F};
    };
    for (const char* won : {"award_food_1", "award_food_2", "award_victory_1", "award_wood_1"})
    {
        // A half size of 14 averages 28 by 28 pixels. The gap between 40 for medals and 20 for
        // locked icons leaves room for shading and smoothed edges.
        EXPECT_GT(Colourfulness(shot, disc(won), 14), 40.0) << won;
    }
    // Food at 600 is short of its third level, gold and stars have no counter at all, and the
    // collector needs all the others.
    for (const char* locked : {"award_food_3", "award_gold_3", "award_stars_3", "award_collector_1"})
    {
        EXPECT_LT(Colourfulness(shot, disc(locked), 14), 20.0) << locked;
    }
}

}  // namespace

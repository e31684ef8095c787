/*
 * Follows trophies unlocked during a level from the handler's announcement to the window the
 * player confirms. The shower listens to AwardHandler and queues unlocks in order; its DoShow
 * routine then opens PanelGameAward for one after another and waits for OK. Other tests check that
 * the texts and pictures exist for the trophy levels, and that the shower stops listening when its
 * object is destroyed.
 */
#include "game/frontend/AwardShower.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/AwardHandler.h"
#include "game/frontend/AwardTargets.h"
#include "game/frontend/PanelGameAward.h"
#include "tests/game/hud/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using game::foundation::LocalizationManager;
using game::frontend::AwardHandler;
using game::frontend::AwardShower;
using game::frontend::AwardTargets;
using game::frontend::AwardUnlockTarget;
using game::frontend::PanelGameAward;

constexpr std::string_view WINDOW = "PanelGameAward";

// A level scene's trophy shower and its window, for a current player.
class AwardShowerTest : public window_test::WindowTest
{
protected:
    AwardShowerTest()
    {
        Restart({"PanelGameAward"});
        MakePlayer();
        shower = &world->CreateObject("AwardShower").AddComponent<AwardShower>();
        // One step passes before the test begins, giving the new component its start-up.
        Step();
    }

    // Looks the window up again on each call, so the text comes from the panel that is open at
    // that moment.
    [[nodiscard]] static std::string Title()
    {
        auto& panel = Window<PanelGameAward>(WINDOW);
        return window_test::Linked(panel.title, panel).Content;
    }

    [[nodiscard]] static std::string Description()
    {
        auto& panel = Window<PanelGameAward>(WINDOW);
        return window_test::Linked(panel.desc, panel).Content;
    }

    // The world owns the component, so this pointer must not be followed once a test has destroyed
    // the shower's object.
    AwardShower* shower = nullptr;
};

TEST_F(AwardShowerTest, ShowsEachTrophyUnlockedInTheLevelInItsOwnWindowUntilOk)
{
    EXPECT_EQ(world->Service<game::level::IAwardShower>(), shower);
    // Four food unlocks nothing. The next 600 makes 604, which passes 5 and 500 in one step and so
    // queues two entries.
    AwardHandler::I().UpdateAward("award_food", 4);
    AwardHandler::I().UpdateAward("award_food", 600);
    AwardHandler::I().UpdateAward("award_victory", 5);
    ASSERT_EQ(shower->unlockedAwards,
              (std::vector<AwardUnlockTarget>{
                  {"award_food", 1, 5}, {"award_food", 2, 500}, {"award_victory", 1, 5}}));

    // DoShow runs over many frames, so it is started as a routine and its handle tells whether it
    // is still waiting.
    const engine::RoutineHandle show = shower->StartRoutine(shower->DoShow());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Forager", "Gather 5 food"}, {"Provider", "Gather 500 food"}, {"Brave", "Defeat 5 enemies"}};
    for (const auto& [title, description] : expected)
    {
        ASSERT_TRUE(Settled(WINDOW)) << title;
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(Description(), description);
        // Thirty steps without a press show that the window does not close by itself.
        Step(30);
        EXPECT_TRUE(Windows().IsOpen(WINDOW)) << "waits for the player";
        EXPECT_TRUE(world->Routines().IsRunning(show));
        Press(WINDOW, "ButtonOk");
        ASSERT_TRUE(Shut(WINDOW));
    }
    ASSERT_TRUE(StepUntil([&] { return !world->Routines().IsRunning(show); }, 10));
    EXPECT_TRUE(shower->unlockedAwards.empty());
}

// Every trophy level has its name, a description (showing its threshold when it has one) and its
// picture.
TEST_F(AwardShowerTest, EveryTrophyLevelHasItsTextsAndPicture)
{
    EXPECT_EQ(AwardShower::NameKey("award_food", 2), "award_food_2_name");
    EXPECT_EQ(AwardShower::DescKey("award_food", 2), "award_food_2_desc");
    EXPECT_EQ(AwardShower::IconName("award_food", 2), "award_food_2");
    // The collector is added by hand because the table of thresholds does not list it.
    std::vector<std::pair<std::string, int>> levels{{"award_collector", 1}};
    for (const std::string_view key : AwardTargets::GetTargetKeys())
    {
        levels.emplace_back(std::string(key), static_cast<int>(AwardTargets::GetTargets(key).Get().size()));
    }
    for (const auto& [key, count] : levels)
    {
        for (int level = 1; level <= count; ++level)
        {
            SCOPED_TRACE(key + " " + std::to_string(level));
            // A text equal to its own key counts as missing.
            EXPECT_NE(LocalizationManager::GetLocalizedString(AwardShower::NameKey(key, level)),
                      AwardShower::NameKey(key, level));
            const std::string desc =
                LocalizationManager::GetLocalizedString(AwardShower::DescKey(key, level));
            // The placeholder is where the threshold goes; the collector has no number to show and
            // is exempt.
            EXPECT_TRUE(key == AwardTargets::COLLECTOR_KEY || desc.find("{0}") != std::string::npos) << desc;
            EXPECT_TRUE(
                packaged.ReadAsset("Awards/" + AwardShower::IconName(key, level) + ".svg").has_value());
        }
    }
}

TEST_F(AwardShowerTest, StopsListeningWhenItsSceneGoes)
{
    world->Destroy(shower->gameObject());
    EXPECT_EQ(world->Service<game::level::IAwardShower>(), nullptr);
    // A hundred wood reaches the first threshold, so the handler has something to announce after
    // the shower is gone.
    AwardHandler::I().UpdateAward("award_wood", 100);
    EXPECT_EQ(AwardHandler::I().OnAwardUnlocked.Count(), 0U);
    EXPECT_FALSE(AwardShower::Inited()) << "no shower is made in its place";
}

}  // namespace

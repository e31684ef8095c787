/*
 * Plays the campaign from the splash through level 2 with the bot, then starts a second game on
 * the same folders and compares what it shows with what the first run recorded. The two runs share
 * nothing but the save and config folders and the static managers reached through I(). Results and
 * scene ids are collected in vectors that outlive the first run, because the later checks need
 * them after it is gone.
 */
#include "GameRun.h"
#include "game/bot/CampaignRun.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/MapManager.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/StarChest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using game::bot::AutoplayResult;
using game::bot::CampaignPlayer;
using game::foundation::TransitionManager;
using game::frontend::MapManager;
using game::frontend::UILevel;

// The campaign as a new player meets it: splash, name entry, menu, map, comic 1, level 1, the
// finish window, the map with level 1 passed, level 2; then the game started again on the same
// data folder shows the progress read back.
TEST(CampaignLoop, ANewPlayerPlaysTwoLevelsAndASecondStartShowsTheProgress)
{
    // Declared before both runs, so the folders outlast them and the second start finds the first
    // one's files.
    const clearway::test::TempFolder saves;
    const clearway::test::TempFolder config;
    std::vector<AutoplayResult> results;
    std::vector<int> scenes;
    {
        // The inner scope ends the first run before the second is built, so the second has to read
        // its progress back from disk.
        teste2e::GameRun run(false, saves.Path(), config.Path());
        // Subscribed before Start, so the list holds the scene loads from the splash on, in order.
        run.World().SceneLoaded.Add([&scenes](int id) { scenes.push_back(id); });
        run.Start(TransitionManager::ID_SCENE_SPLASH);
        CampaignPlayer::Settings settings;
        settings.Levels = 2;
        CampaignPlayer player(run.World(), run.Backend(), settings);
        ASSERT_TRUE(player.Play([&results](const AutoplayResult& result) { results.push_back(result); }))
            << player.Reason() << " on " << player.Screen();
        EXPECT_EQ(game::foundation::PlayerProfileManager::I().CurrentProfileName(),
                  CampaignPlayer::PLAYER_NAME);
    }
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].Level, 1);
    EXPECT_EQ(results[1].Level, 2);
    // Comic 1 came between the map and level 1; the map came again before level 2.
    const auto at = [&scenes](int id, std::size_t from)
    {
        // The search includes the index it starts from. That is harmless here because neighbouring
        // searches look for different scene ids.
        for (std::size_t i = from; i < scenes.size(); ++i)
        {
            if (scenes[i] == id)
            {
                return i;
            }
        }
        return scenes.size();
    };
    const std::size_t map = at(TransitionManager::ID_SCENE_MAP, 0);
    const std::size_t comic = at(TransitionManager::ID_SCENE_COMICS1, map);
    const std::size_t level1 = at(TransitionManager::ID_SCENE_GAME, comic);
    const std::size_t mapAgain = at(TransitionManager::ID_SCENE_MAP, level1);
    const std::size_t level2 = at(TransitionManager::ID_SCENE_GAME, mapAgain);
    // One check covers the whole chain, since a missing scene yields the size and each later
    // search then starts there. With 6 scenes and no comic, comic, level1, mapAgain and level2 all
    // become 6, and 6 < 6 fails.
    EXPECT_LT(level2, scenes.size());

    teste2e::GameRun again(false, saves.Path(), config.Path());
    again.Start(TransitionManager::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(again, TransitionManager::ID_SCENE_MENU));
    EXPECT_EQ(game::foundation::PlayerProfileManager::I().CurrentProfileName(), CampaignPlayer::PLAYER_NAME);
    TransitionManager::I().LoadMap();
    ASSERT_TRUE(again.StepUntil([]() { return MapManager::Inited() && MapManager::I().Ready(); }, 900));
    const std::vector<UILevel*>& levels = MapManager::I().Levels();
    ASSERT_GE(levels.size(), 4U);
    // The stars on the map must equal those the bot earned in the first run, level by level.
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(levels[i]->UnlockType, UILevel::UnlockTypes::Passed);
        EXPECT_EQ(levels[i]->CountStars, results[i].Stars);
    }
    // Progress 2 opens exactly one more level: the third can be played, the fourth stays locked.
    EXPECT_EQ(levels[2]->UnlockType, UILevel::UnlockTypes::Enabled);
    EXPECT_EQ(levels[3]->UnlockType, UILevel::UnlockTypes::Disabled);
    EXPECT_EQ(MapManager::I().Progress(), 2);
    // The chest is open exactly when the profile holds a full chest of stars.
    game::frontend::GameBonusesUIManager& ui = game::frontend::GameBonusesUIManager::I();
    game::frontend::GameBonusBlock* block = ui.bonusBlock.Get(ui);
    ASSERT_NE(block, nullptr);
    const int stored = game::foundation::UserData::I().GetEarnedStars();
    EXPECT_GT(stored, 0);
    // Gives the bonus block 120 frames to settle before its open state is compared with the stored
    // stars.
    again.Step(120);
    EXPECT_EQ(block->IsOpen(), stored >= game::frontend::GameBonusBlock::SLOTS);
}

}  // namespace

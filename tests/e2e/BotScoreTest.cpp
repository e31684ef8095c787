// The score the bot prints is the one the player sees in the finish window and the one stored.
#include "GameRun.h"
#include "engine/ui/Text.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/UserData.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string FinishLabel(engine::World& world, const std::string& path)
{
    const engine::GameObject* window = world.FindObject("PanelFinish");
    const engine::Transform* found = window != nullptr ? window->transform().Find(path) : nullptr;
    const auto* text = found != nullptr ? found->Owner().GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->Content : "(none)";
}

TEST(BotScore, EqualsTheFinishWindowsAndTheStoredScore)
{
    teste2e::GameRun run;
    game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), 1);
    game::bot::AutoPlayer::Settings settings;
    settings.Level = 1;
    settings.ScreenSize = {static_cast<float>(teste2e::GameRun::WIDTH),
                           static_cast<float>(teste2e::GameRun::HEIGHT)};
    game::bot::AutoPlayer bot(run.World(), run.Backend(), settings);
    const game::bot::AutoplayResult result = bot.Play();
    ASSERT_TRUE(result.Finished) << result.Reason;
    // The time score is counted: a level finished before its clock ran out scores more than its work.
    EXPECT_GT(result.Score, game::level::GameManager::I().Scores());

    const auto stored = game::foundation::UserData::I().GetLevelDump(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->BestScore, result.Score);

    ASSERT_TRUE(run.StepUntil(
        []
        {
            return game::foundation::KSW_WindowManager::Inited()
                   && game::foundation::KSW_WindowManager::I().IsOpen("PanelFinish");
        },
        60 * 30));
    EXPECT_EQ(FinishLabel(run.World(), "ScoreBlock/Score"), std::to_string(result.Score));
}

}  // namespace

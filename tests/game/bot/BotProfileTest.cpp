#include "game/bot/AutoPlayer.h"
#include "game/foundation/UserData.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

namespace
{
using game::bot::BotProfile;
using game::foundation::UserData;

class BotProfileTest : public profile_test::ProfileTest
{
};

// The bot never plays on a player's profile: it plays on its own, with its mode, and hands the
// selection back.
TEST_F(BotProfileTest, TheBotPlaysOnItsOwnProfileAndSelectsThePlayerAgain)
{
    Store().CreateProfile("Alice");
    Store().SetCurrentProfile("Alice", false);
    UserData::I().SetGameMode(1);
    {
        const BotProfile bot(2);
        EXPECT_EQ(Store().CurrentProfileName(), BotProfile::PROFILE_NAME);
        EXPECT_EQ(UserData::I().GameMode(), 2);
    }
    EXPECT_EQ(Store().CurrentProfileName(), "Alice");
    EXPECT_EQ(UserData::I().GameMode(), 1);

    // What the next run finds on disk: the player still selected, the bot's record beside hers.
    Restart();
    EXPECT_EQ(Store().CurrentProfileName(), "Alice");
    EXPECT_EQ(UserData::I().GameMode(), 1);
    EXPECT_TRUE(FileExists("Profiles/Autoplay Bot.profile"));
}

}  // namespace

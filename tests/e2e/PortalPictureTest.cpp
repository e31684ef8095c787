// The bot plays the portal and harbour levels in the full game with pictures on: a worker is seen
// coming out of the far portal, and sailing mid-river in its boat, and both moments paint. With
// CLEARWAY_SHOTS set to a folder the two frames are saved there to be looked at.
#include "GameRun.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
using game::level::BaseCharacter;
using game::level::GameResourceManager;

// A worker out of the camp for which `seen` holds.
bool AnyWorker(const std::function<bool(const BaseCharacter&)>& seen)
{
    if (!GameResourceManager::Inited())
    {
        return false;
    }
    for (const auto& c : GameResourceManager::I().Characters)
    {
        if (const BaseCharacter* live = c.live(); live != nullptr && seen(*live))
        {
            return true;
        }
    }
    return false;
}

struct MomentCase
{
    std::string Name;
    int Level;
    std::function<bool(const BaseCharacter&)> Seen;
};

void PrintTo(const MomentCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PortalPicture : public ::testing::TestWithParam<MomentCase>
{
};

TEST_P(PortalPicture, TheBotsWorkerIsSeenThereAndTheFramePaints)
{
    const MomentCase& c = GetParam();
    teste2e::GameRun run(true);
    if (!run.CanPaint())
    {
        GTEST_SKIP() << "no software renderer";
    }
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), c.Level);
    game::bot::AutoPlayer::Settings settings;
    settings.Level = c.Level;
    settings.ScreenSize = {static_cast<float>(teste2e::GameRun::WIDTH),
                           static_cast<float>(teste2e::GameRun::HEIGHT)};
    game::bot::AutoPlayer bot(run.World(), run.Backend(), settings);
    bool seen = false;
    while (!seen && bot.Tick())
    {
        seen = AnyWorker(c.Seen);
    }
    ASSERT_TRUE(seen) << bot.Result().Reason;
    const engine::RgbaPicture frame = run.Shoot();
    EXPECT_EQ(frame.Width, teste2e::GameRun::WIDTH);
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / (c.Name + ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Moments,
                         PortalPicture,
                         ::testing::Values(
                             // Just out of the east portal of the pair (the chasm lies between them).
                             MomentCase{"PortalJump", 9,
                                        [](const BaseCharacter& w)
                                        {
                                            const engine::Vec2 p = w.transform().Position();
                                            return std::abs(p.X - 85.0F) < 4.0F && std::abs(p.Y) < 4.0F;
                                        }},
                             // In a boat half-way over the river.
                             MomentCase{"BoatOnTheRiver", 10,
                                        [](const BaseCharacter& w) {
                                            return w.BoatEquiped()
                                                   && std::abs(w.transform().Position().X) < 20.0F;
                                        }}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace

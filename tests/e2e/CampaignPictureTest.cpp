// The shipped campaign's first levels in the full game: the objects their tutorials look up by
// name are there and the right ones come first, and the bot's play paints at its start and in
// the middle of the level. With CLEARWAY_SHOTS set to a folder the frames are saved there to be
// looked at.
#include "GameRun.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using game::level::GameManager;

// Points the runs at the data folder in the source tree, so the tests see the real levels rather
// than a reduced set.
std::filesystem::path ShippedData()
{
    return std::filesystem::path(CLEARWAY_SOURCE_DIR) / "data";
}

// The screen size has to match the run's own, since the bot works in the same screen that the run
// simulates.
game::bot::AutoPlayer::Settings BotSettings(int level)
{
    game::bot::AutoPlayer::Settings settings;
    settings.Level = level;
    settings.ScreenSize = {static_cast<float>(teste2e::GameRun::WIDTH),
                           static_cast<float>(teste2e::GameRun::HEIGHT)};
    return settings;
}

// True once the level is set up, started and its clock has reached the given seconds. Inited is
// asked first because the manager may not exist while the scene is still loading. With 0 seconds
// it simply means that the level has started, as a clock at 0 already passes.
bool LevelClockPast(float seconds)
{
    return GameManager::Inited() && GameManager::I().GameInited() && GameManager::I().GameStarted
           && GameManager::I().PassedTime() >= seconds;
}

std::string NameOf(const GameManager::ObjectRef& object)
{
    return object.alive() ? object->Name() : std::string("(none)");
}

// How a tutorial finds an object: the first registered one or the one nearest to the camp.
enum class Lookup
{
    // Looked up through GetObjectOnNamePart, with no regard to distance.
    First,
    // Looked up through GetNearestObject, measured from the camp's position.
    Nearest
};

// One lookup a tutorial makes: the name part it asks for, the way it asks, and the kind of object
// it has to get.
struct Target
{
    std::string Part;
    Lookup How;
    // What the found object's name must contain: the kind the tutorial means.
    std::string Kind;
};

// The lookups of one level. Name becomes the suffix of the test's name, so it must be unique in
// the suite and hold only letters, digits or underscores.
struct TargetCase
{
    std::string Name;
    int Level;
    std::vector<Target> Targets;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CampaignTutorialTargets : public ::testing::TestWithParam<TargetCase>
{
};

// Lets the bot play just until the level has started, then repeats the tutorial's lookups against
// the freshly built level. Checking that early matters because play removes objects, and the
// nearest one could then be another.
TEST_P(CampaignTutorialTargets, AreFoundAndTheIntendedOneComesFirst)
{
    const TargetCase& c = GetParam();
    teste2e::GameRun run(false, {}, {}, ShippedData());
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), c.Level);
    game::bot::AutoPlayer bot(run.World(), run.Backend(), BotSettings(c.Level));
    // The clock is asked before the tick, so the bot does not move past the wanted moment. The
    // loop also ends when the bot gives up, which is why the same condition is asserted afterwards
    // with the bot's reason.
    while (!LevelClockPast(0.0F) && bot.Tick())
    {
    }
    ASSERT_TRUE(LevelClockPast(0.0F)) << bot.Result().Reason;
    GameManager& manager = GameManager::I();
    const GameManager::ObjectRef camp = manager.CampObject();
    ASSERT_TRUE(camp.alive());
    for (const Target& target : c.Targets)
    {
        SCOPED_TRACE(target.Part);
        const GameManager::ObjectRef found =
            target.How == Lookup::First ? manager.GetObjectOnNamePart(target.Part)
                                        : manager.GetNearestObject(camp->transform().Position(), target.Part);
        // A part match alone would not do: "wood" is also contained in "obst_wood", so the found
        // name must contain the intended kind, here "woodpile". A failed lookup gives "(none)",
        // which contains none of the kinds.
        EXPECT_NE(NameOf(found).find(target.Kind), std::string::npos) << NameOf(found);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels,
                         CampaignTutorialTargets,
                         ::testing::Values(
                             // "wood" also names the barricade: the log pile must be nearer.
                             TargetCase{"Level1",
                                        1,
                                        {{"food", Lookup::Nearest, "foodbasket"},
                                         {"wood", Lookup::Nearest, "woodpile"},
                                         {"stone", Lookup::Nearest, "stones"},
                                         {"obst_wood", Lookup::First, "obst_wood"},
                                         {"goldmine", Lookup::First, "goldmine"},
                                         {"gold01", Lookup::First, "gold01"},
                                         {"port", Lookup::First, "port0"}}},
                             TargetCase{"Level2", 2, {{"bush", Lookup::First, "bush"}}},
                             TargetCase{"Level4",
                                        4,
                                        {{"button01", Lookup::Nearest, "button01"},
                                         {"buttongate", Lookup::First, "buttongate"}}},
                             TargetCase{"Level6", 6, {{"blueportal", Lookup::First, "blueportal"}}},
                             TargetCase{"Level11", 11, {{"bridge", Lookup::First, "bridge01"}}},
                             TargetCase{"Level13", 13, {{"market_place", Lookup::First, "market_place02"}}},
                             TargetCase{"Level17", 17, {{"altar", Lookup::Nearest, "altar01"}}},
                             TargetCase{"Level21", 21, {{"credence", Lookup::Nearest, "credence_wood01"}}}),
                         [](const auto& test) { return test.param.Name; });

// Checks how many objects match a part, for tutorials that depend on the number. Each row builds a
// new run, so the levels do not influence each other.
TEST(CampaignTutorialTargets, LevelFourHasTwoButtonsAndLevelOneOneHarbourPair)
{
    for (const auto& [level, part, count] : std::vector<std::tuple<int, std::string, std::size_t>>{
             {4, "button01", 2}, {1, "port", 2}, {31, "torch", 3}})
    {
        SCOPED_TRACE(level);
        teste2e::GameRun run(false, {}, {}, ShippedData());
        const game::bot::BotProfile profile(0);
        game::bot::EnterLevel(run.World(), level);
        game::bot::AutoPlayer bot(run.World(), run.Backend(), BotSettings(level));
        while (!LevelClockPast(0.0F) && bot.Tick())
        {
        }
        ASSERT_TRUE(LevelClockPast(0.0F)) << bot.Result().Reason;
        GameManager& manager = GameManager::I();
        // Counts every object whose name matches the part, so an extra match added to the level
        // fails the test just as a missing one does.
        EXPECT_EQ(manager.GetNearestObjects(manager.CampObject()->transform().Position(), part).size(),
                  count);
    }
}

// The torch level's arrow waits for the third-nearest torch to come out of the dark: it must start
// in the dark and be lit up by the torches before it while the bot plays.
TEST(CampaignTutorialTargets, LevelThirtyOnesThirdTorchComesOutOfTheDarkDuringPlay)
{
    // Starts level 31, takes the third entry of the torch list and follows that same object while
    // the bot plays.
    teste2e::GameRun run(false, {}, {}, ShippedData());
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), 31);
    game::bot::AutoPlayer bot(run.World(), run.Backend(), BotSettings(31));
    while (!LevelClockPast(0.0F) && bot.Tick())
    {
    }
    ASSERT_TRUE(LevelClockPast(0.0F)) << bot.Result().Reason;
    GameManager& manager = GameManager::I();
    const auto torches = manager.GetNearestObjects(manager.CampObject()->transform().Position(), "torch");
    // Guards the index 2 below; it is an assert because going on with fewer torches would read
    // past the end.
    ASSERT_GE(torches.size(), 3U);
    // Refers into the torches vector, which must therefore stay unchanged while the loop below
    // runs.
    const GameManager::ObjectRef& third = torches[2];
    EXPECT_FALSE(third->Available);
    // Ends when the torch is gone, lit up, or the bot stops. The two checks after it tell these
    // apart: a destroyed torch fails the first, a bot that stopped too early fails the second.
    while (third.alive() && !third->Available && bot.Tick())
    {
    }
    ASSERT_TRUE(third.alive());
    EXPECT_TRUE(third->Available) << bot.Result().Reason;
}

// A moment of a level's clock at which a frame is taken. Name is both the test's suffix and the
// picture's file name, so it must suit both.
struct MomentCase
{
    std::string Name;
    int Level;
    float Seconds;
};

// Found by GoogleTest through the argument type, so a failing case is printed by its name.
void PrintTo(const MomentCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CampaignPicture : public ::testing::TestWithParam<MomentCase>
{
};

// Plays to the given second and paints one frame there. The bot must still be playing at that
// time: if it finishes or fails earlier, Tick returns false, the clock falls short and the test
// fails with the bot's reason.
TEST_P(CampaignPicture, TheBotIsStillPlayingThenAndTheFramePaints)
{
    const MomentCase& c = GetParam();
    teste2e::GameRun run(true, {}, {}, ShippedData());
    // A machine that cannot paint skips the case before any level is loaded, rather than failing
    // it.
    if (!run.CanPaint())
    {
        GTEST_SKIP() << "no software renderer";
    }
    const game::bot::BotProfile profile(0);
    game::bot::EnterLevel(run.World(), c.Level);
    game::bot::AutoPlayer bot(run.World(), run.Backend(), BotSettings(c.Level));
    while (!LevelClockPast(c.Seconds) && bot.Tick())
    {
    }
    ASSERT_TRUE(LevelClockPast(c.Seconds)) << bot.Result().Reason;
    // Taken before the folder is looked at, so the frame is painted and its width checked even
    // when nothing is to be saved.
    const engine::RgbaPicture frame = run.Shoot();
    EXPECT_EQ(frame.Width, teste2e::GameRun::WIDTH);
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        // For example, the first case is written as Level1Start.png in that folder. A failed write
        // fails the test, so a wrong folder does not go unnoticed.
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / (c.Name + ".png")));
    }
}

// Each level has a moment just after its start and one in the middle. The later times are bound to
// how fast the bot plays: if it becomes quicker and ends level 55 before 16 seconds, that case
// fails and its time has to come down.
INSTANTIATE_TEST_SUITE_P(Moments,
                         CampaignPicture,
                         ::testing::Values(MomentCase{"Level1Start", 1, 0.5F},
                                           MomentCase{"Level1MidPlay", 1, 45.0F},
                                           MomentCase{"Level6Start", 6, 0.5F},
                                           MomentCase{"Level6MidPlay", 6, 22.0F},
                                           MomentCase{"Level11Start", 11, 0.5F},
                                           MomentCase{"Level11MidPlay", 11, 30.0F},
                                           MomentCase{"Level21Start", 21, 0.5F},
                                           MomentCase{"Level21MidPlay", 21, 14.0F},
                                           MomentCase{"Level31Start", 31, 0.5F},
                                           MomentCase{"Level31MidPlay", 31, 30.0F},
                                           MomentCase{"Level45Start", 45, 0.5F},
                                           MomentCase{"Level45MidPlay", 45, 28.0F},
                                           MomentCase{"Level55Start", 55, 0.5F},
                                           MomentCase{"Level55MidPlay", 55, 16.0F}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace

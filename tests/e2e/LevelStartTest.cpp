// The level scene from its black screen to the start window and the first tap, on the packaged
// scenes, templates and sample levels, with level files of the tests' own beside them.
#include "GameRun.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/DataText.h"
#include "game/level/GameManager.h"
#include "game/level/LevelParser.h"
#include "game/level/NeighbourServices.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TestData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;

// At the 60 frames that these tests count as one second, this limit lets a wait run for ten
// seconds before it fails.
constexpr int LEVEL_FRAMES = 600;

// Binary mode returns the bytes as they are stored. A file that cannot be opened gives an empty
// string and no error here.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses the file again on each call, so a test may change its copy without affecting another
// test's level.
nlohmann::json FirstSampleLevel()
{
    return nlohmann::json::parse(ReadFile(clearway::test::TestDataRoot() / "Levels/Level01/Level.txt"));
}

// The game mode the test chooses; everything else a profile would keep is left out.
class ModeOnly final : public game::level::ILevelProgress
{
public:
    // Read again on each GameMode() call, so a test can change it between two starts of the same
    // fixture.
    int Mode = GameManager::MODE_NORMAL;

    int GameMode() override { return Mode; }

    void SetGems(int /*gems*/) override {}

    bool GetLevel3StarsStatus(int /*levelNumber*/) override { return false; }

    void SaveLevel3StarsStatus(int /*levelNumber*/, bool /*value*/) override {}

    void AddStars(int /*stars*/, int /*levelNumber*/) override {}
};

// A coroutine that prefers the test's own text to the packaged one. The path and the fallback are
// taken by value because the coroutine may still need them after the caller's expression has
// ended. The map comes as a pointer, so levels added after the reader was installed are found, and
// it must outlive the read.
engine::Task<std::optional<std::string>> ReadOverridden(const std::map<std::string, std::string>* files,
                                                        game::level::DataTextReader fallback,
                                                        std::string path)
{
    if (const auto it = files->find(path); it != files->end())
    {
        co_return it->second;
    }
    std::optional<std::string> text = co_await fallback(path);
    co_return text;
}

class LevelStart : public testing::Test
{
protected:
    // Puts the stub progress and the overriding reader in place before any scene starts. The
    // packaged reader is copied into the lambda and serves every path that levelFiles does not
    // hold.
    LevelStart()
    {
        run.World().Provide<game::level::ILevelProgress>(&progress);
        game::level::DataTextReader packaged = game::level::PackagedDataReader(run.World());
        game::level::LevelParser::Instance() =
            game::level::LevelParser([this, packaged](std::string path)
                                     { return ReadOverridden(&levelFiles, packaged, std::move(path)); });
        game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    }

    // Call it before Enter, so that the text is there when the level is read. The key comes from
    // the parser's own path function and therefore matches what the parser asks for. Adding the
    // same number twice keeps the later text.
    void AddLevel(int number, const std::string& text)
    {
        levelFiles[game::level::LevelParser::LevelFilePath(number)] = text;
    }

    // The target level is set before the scene starts. A test may call this several times, as the
    // hard mode test does, and each call starts the scene again.
    void Enter(int number)
    {
        TransitionManager::I().TargetLevel = number;
        // Straight in, without the loader, which would set the time scale back to 1 after a
        // start window left the last level paused.
        run.World().GetClock().TimeScale = 1.0F;
        run.Start(TransitionManager::ID_SCENE_GAME);
    }

    // Inited() is asked first because the test loops call this from the first frame on, when the
    // window manager may not exist yet.
    static bool StartWindowOpen()
    {
        return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart");
    }

    // The fade overlay covers the whole screen.
    bool Covered()
    {
        // A missing overlay, or one without an image, counts as not covered, so the check cannot
        // pass merely because the overlay is gone.
        const engine::GameObject* fade = run.World().FindObject("Fade");
        const auto* image = fade != nullptr ? fade->GetComponent<engine::Image>() : nullptr;
        return image != nullptr && image->Tint.A >= 1.0F;
    }

    // The text of a line of the start window, or nothing while the line is hidden.
    std::optional<std::string> Line(const std::string& path)
    {
        const engine::GameObject* window = run.World().FindObject("PanelStart");
        const engine::Transform* line = window != nullptr ? window->transform().Find(path) : nullptr;
        // A missing window, a missing line and a line switched off give the same answer: nothing.
        if (line == nullptr || !line->Owner().ActiveSelf())
        {
            return std::nullopt;
        }
        // A line may keep its text in a child named "Text" or carry it itself; the child is
        // preferred when there is one.
        const engine::Transform* label = line->Find("Text");
        const auto* text = label != nullptr ? label->Owner().GetComponent<engine::Text>()
                                            : line->Owner().GetComponent<engine::Text>();
        return text != nullptr ? std::optional<std::string>(text->Content) : std::nullopt;
    }

    // This map and the progress stub are declared before the run and so destroyed after it: the
    // world holds a pointer to the stub, and the reader points into the map.
    std::map<std::string, std::string> levelFiles;
    ModeOnly progress;
    teste2e::GameRun run;
};

// Steps frame by frame instead of using StepUntil, because the overlay has to be checked in each
// frame before the window opens.
TEST_F(LevelStart, TheScreenStaysCoveredUntilTheLevelIsBuiltAndOneSecondHasPassed)
{
    Enter(1);
    int frame = 0;
    std::optional<int> builtAt;
    while (!StartWindowOpen() && frame < LEVEL_FRAMES)
    {
        // Only the first frame in which the level is seen as built is kept; the second of waiting
        // is counted from it.
        if (!builtAt && GameManager::Inited() && GameManager::I().inited)
        {
            builtAt = frame;
        }
        // If the level is built at frame 30, the overlay must be opaque up to and including frame
        // 89. From frame 90 on it may fade, so it is no longer checked.
        if (!builtAt || frame < *builtAt + 60)
        {
            ASSERT_TRUE(Covered()) << "frame " << frame;
        }
        run.Step();
        ++frame;
    }
    // The loop also ends at the frame limit, so both conditions are confirmed before builtAt is
    // used. The last check then allows one frame less than the 20 that make a third of a second:
    // 60 + 19 = 79 frames.
    ASSERT_TRUE(builtAt);
    ASSERT_TRUE(StartWindowOpen());
    EXPECT_EQ(run.World().FindObject("Fade"), nullptr);
    // About a third of a second of fading follows the second of waiting.
    EXPECT_GE(frame, *builtAt + 60 + 19);
}

struct StartWindowCase
{
    std::string Name;
    int Level = 1;
    // Changes to the first sample level; nothing: the sample level as it stands.
    std::optional<nlohmann::json> Tasks;
    std::string Title;
    std::array<std::optional<std::string>, 3> Lines;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of the raw bytes.
void PrintTo(const StartWindowCase& c, std::ostream* out)
{
    *out << c.Name;
}

class StartWindowLines : public LevelStart, public testing::WithParamInterface<StartWindowCase>
{
};

TEST_P(StartWindowLines, ShowTheLevelNumberAndOnlyTheTasksTheLevelHas)
{
    const StartWindowCase& c = GetParam();
    if (c.Tasks)
    {
        nlohmann::json level = FirstSampleLevel();
        // update() replaces whole top-level values and does not merge them. A "Task2" given here
        // drops all of the sample's "Task2", while keys that are not named stay as they are.
        level.update(*c.Tasks);
        AddLevel(c.Level, level.dump());
    }
    Enter(c.Level);
    ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
    // Line returns an optional, so a std::nullopt in the case demands that the line be hidden, not
    // just empty.
    EXPECT_EQ(Line("Title"), c.Title);
    EXPECT_EQ(Line("Tasks/Task1"), c.Lines[0]);
    EXPECT_EQ(Line("Tasks/Task2"), c.Lines[1]);
    EXPECT_EQ(Line("Tasks/Task3"), c.Lines[2]);
}

// The second case covers two ways of having no task: a null entry and an entry with an empty key,
// whose value of 3 must not bring the line back. The third task must stay in the third line and
// not move up.
INSTANTIATE_TEST_SUITE_P(
    LevelStart,
    StartWindowLines,
    testing::Values(StartWindowCase{"FirstSampleLevel",
                                    1,
                                    std::nullopt,
                                    "Level 1",
                                    {"Gather wood <color=#011960FF>(4)</color>",
                                     "Clear the rock <color=#011960FF>(1)</color>", std::nullopt}},
                    StartWindowCase{
                        "OnlyTheLastTaskHasAKey",
                        37,
                        nlohmann::json{{"Task1", nullptr},
                                       {"Task2", {{"Key", ""}, {"Value", 3}}},
                                       {"Task3", {{"Key", "act_build_tent01"}, {"Value", 2}}}},
                        "Level 37",
                        {std::nullopt, std::nullopt, "Upgrade the camp <color=#011960FF>(2)</color>"}}),
    [](const testing::TestParamInfo<StartWindowCase>& testCase) { return testCase.param.Name; });

// Hard mode takes seven seconds off each limit: 90, 70 and 50 become 83, 63 and 43.
TEST_F(LevelStart, HardModeShortensTheLimitsOfEachStartAndNormalModeKeepsTheFilesOnes)
{
    nlohmann::json level = FirstSampleLevel();
    level["Time1"] = 90.0;
    level["Time2"] = 70.0;
    level["Time3"] = 50.0;
    AddLevel(40, level.dump());

    struct Start
    {
        int Mode;
        std::array<float, 3> Limits;
    };

    // Hard mode comes twice in a row to show that the cut does not add up: a second cut on the
    // same values would give 76, 56 and 36. The normal start after it must get the file's limits
    // back.
    const std::array<Start, 3> starts = {Start{GameManager::MODE_HARD, {83.0F, 63.0F, 43.0F}},
                                         Start{GameManager::MODE_HARD, {83.0F, 63.0F, 43.0F}},
                                         Start{GameManager::MODE_NORMAL, {90.0F, 70.0F, 50.0F}}};
    for (const Start& start : starts)
    {
        progress.Mode = start.Mode;
        Enter(40);
        ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
        const GameManager& manager = GameManager::I();
        EXPECT_EQ((std::array<float, 3>{manager.LevelStar1, manager.LevelStar2, manager.LevelStar3}),
                  start.Limits);
        // Checked in both modes: the level's whole time stays at 120, since only the star limits
        // are shortened.
        EXPECT_EQ(manager.LevelTime, 120.0F);
    }
}

TEST_F(LevelStart, APlayersGameModeReachesTheLevelThroughTheProfile)
{
    // Withdraws the fixture's stub, so the mode has to come from the current profile. The profile
    // is made current before the mode is set, and both happen before the level starts.
    run.World().Provide<game::level::ILevelProgress>(nullptr);
    game::foundation::PlayerProfileManager& store = game::foundation::PlayerProfileManager::I();
    store.CreateProfile("Tester");
    store.SetCurrentProfile("Tester", false);
    game::foundation::UserData::I().SetGameMode(GameManager::MODE_HARD);
    Enter(1);
    ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
    const GameManager& manager = GameManager::I();
    EXPECT_EQ((std::array<float, 3>{manager.LevelStar1, manager.LevelStar2, manager.LevelStar3}),
              (std::array<float, 3>{93.0F, 73.0F, 53.0F}));
}

struct UnplayableCase
{
    std::string Name;
    int Level = 0;
    // The level file's text; nothing: there is no file.
    std::optional<std::string> Text;
};

void PrintTo(const UnplayableCase& c, std::ostream* out)
{
    *out << c.Name;
}

class UnplayableLevel : public LevelStart, public testing::WithParamInterface<UnplayableCase>
{
};

// Whatever makes the level unplayable, the outcome must be the same: a logged message with the
// level number and a return to the map scene.
TEST_P(UnplayableLevel, IsLoggedAndLeadsBackToTheCampaignMap)
{
    const UnplayableCase& c = GetParam();
    // Without a text nothing is added, so the request goes on to the packaged reader, which must
    // have no file for that number.
    if (c.Text)
    {
        AddLevel(c.Level, *c.Text);
    }
    // The capture begins before the level is entered, so a message logged early in the load is
    // caught too.
    engine::log::Capture log;
    Enter(c.Level);
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MAP));
    EXPECT_TRUE(log.Contains(fmt::format("Level {} cannot be played", c.Level)));
}

std::string WithUnknownObject()
{
    nlohmann::json level = FirstSampleLevel();
    // The loop binds by reference, so the new name lands in the level itself. It stops after the
    // first object, as one unknown name is enough to make the level unplayable.
    for (auto& [id, object] : level["LayerContainer"]["Layers"][0]["LayerObjectContainer"]["Objects"].items())
    {
        object["Name"] = "nosuchthing01";
        break;
    }
    return level.dump();
}

// The texts are built before the tests run, so they cannot depend on the fixture; AddLevel hands
// them over inside the test.
INSTANTIATE_TEST_SUITE_P(LevelStart,
                         UnplayableLevel,
                         testing::Values(UnplayableCase{"NoFile", 99, std::nullopt},
                                         UnplayableCase{"DamagedFile", 91,
                                                        ReadFile(std::filesystem::path(CLEARWAY_TEST_FIXTURES)
                                                                 / "levels/malformed.txt")},
                                         UnplayableCase{"ObjectWithoutTemplate", 92, WithUnknownObject()}),
                         [](const testing::TestParamInfo<UnplayableCase>& testCase)
                         { return testCase.param.Name; });

TEST_F(LevelStart, TheStartWindowPausesItsOkResumesAndOnlyTheNextTapStartsTheLevel)
{
    Enter(1);
    ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
    GameManager& manager = GameManager::I();
    EXPECT_TRUE(manager.IsPause());
    EXPECT_EQ(run.World().GetClock().TimeScale, 0.0F);

    // A tap while the window is up starts nothing.
    const engine::Vec2 ground{640.0F, 30.0F};
    run.Backend().PressAt(ground);
    run.Step(2);
    EXPECT_FALSE(manager.GameStarted);

    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    // Ten frames without a tap give the closed window time to let go of the pause, and show that
    // closing it does not start the level by itself.
    run.Step(10);
    EXPECT_FALSE(manager.IsPause());
    EXPECT_EQ(run.World().GetClock().TimeScale, 1.0F);
    EXPECT_FALSE(StartWindowOpen());
    EXPECT_FALSE(manager.GameStarted);
    EXPECT_EQ(manager.PassedTime(), 0.0F);

    run.Backend().PressAt(ground);
    run.Step();
    EXPECT_TRUE(manager.GameStarted);
    // Sixty frames are about one second of play; the bound of 0.9 leaves room for the frame in
    // which the clock starts.
    run.Step(60);
    EXPECT_GT(manager.PassedTime(), 0.9F);
}

// A scene that lacks its start window has no OK to press: the level goes on as if it had been
// pressed, and the next tap starts it.
TEST_F(LevelStart, WithoutAStartWindowTheLevelGoesOnAsIfOkWerePressed)
{
    // Must live until the end of the test, as the error is logged only when the level tries to
    // open the missing window.
    const clearway::test::ExpectErrors expected{"has no start window \"PanelStart\""};
    Enter(1);
    // Waits only until the level is built, not until the window opens: the window has to be
    // destroyed during the second of black that comes in between.
    ASSERT_TRUE(run.StepUntil([] { return GameManager::Inited() && GameManager::I().inited; }, LEVEL_FRAMES));
    game::foundation::KSW_BaseWindow* window = KSW_WindowManager::I().GetWindow("PanelStart");
    ASSERT_NE(window, nullptr);
    run.World().Destroy(window->gameObject());
    GameManager& manager = GameManager::I();
    // No button is clicked here, so the flag can only be raised by the level itself.
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }, LEVEL_FRAMES));
    run.Step(10);
    EXPECT_FALSE(manager.IsPause());
    EXPECT_FALSE(manager.GameStarted);
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    EXPECT_TRUE(manager.GameStarted);
}

}  // namespace

/*
 * Checks how a device is recognised as a tester and what follows from it: which marked objects
 * survive, when the device id is copied and how repeated clicks open a hidden canvas.
 * TestersFeatures has the configuration fetched once the services are started and signed in, and
 * the answer comes on a later frame. The tests therefore write the configuration first, wake the
 * features, step the world and then look at the status. TesterOnly decides once, as it wakes. The
 * device id is kept in the data folder, and the click tests depend on the world's clock.
 */
#include "game/services/Testers.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Clipboard.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/GameServices.h"
#include "game/services/RemoteConfig.h"
#include "game/services/TestersCanvas.h"
#include "game/services/TestersDevice.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

using game::services::ChangeCanvasVisibilityButton;
using game::services::CheatsCanvas;
using game::services::GameServices;
using game::services::RemoteConfig;
using game::services::TesterOnly;
using game::services::TestersDevice;
using game::services::TestersFeatures;

constexpr const char* DEVICE = "test-id-1";

// A run with a config folder, a data folder holding this device's id, and a clipboard.
class TestersTest : public clearway::test::WorldTest
{
protected:
    // The id is written before any component wakes, so the device has a known id to compare with
    // the lists instead of a freshly made one. The folders are declared before the preferences and
    // the data folder object that take their paths, and they must stay in that order.
    TestersTest()
        : clearway::test::WorldTest(clearway::test::Packages::Scratch)
    {
        data.Write(TestersDevice::FILE_NAME, std::string(DEVICE) + "\n");
        world.Provide(&dataFolder);
        world.Provide(&preferences);
        world.Provide<engine::Clipboard>(&clipboard);
    }

    void WriteConfig(const std::string& text) const { config.Write(RemoteConfig::FILE_NAME, text); }

    // Adding the component wakes it at once, so the configuration has to be written before this
    // call. While an earlier instance lives, the new object is destroyed and the returned
    // reference belongs to that destroyed object.
    TestersFeatures& MakeFeatures(const std::string& name = "Testers")
    {
        return world.CreateObject(name).AddComponent<TestersFeatures>();
    }

    // Wakes a marked object and tells whether it survived.
    bool MarkedObjectSurvives()
    {
        // The result is read without a step, since the marker acts during AddComponent. A new
        // object is made on each call because a marker does not look at the status again later;
        // calling this before and after the fetch can give different answers.
        engine::GameObject& object = world.CreateObject("ToolButton");
        object.AddComponent<TesterOnly>();
        return !object.IsDestroyed();
    }

    clearway::test::TempFolder config;
    clearway::test::TempFolder data;
    engine::Preferences preferences{config.Path()};
    engine::DataFolder dataFolder{data.Path()};
    engine::RecordingClipboard clipboard;
};

struct DetectionCase
{
    const char* Name;
    // No file when none.
    std::optional<std::string> File;
    bool Tester;
    bool Copied;
    // An error line the file must log; none when it is sound.
    const char* Error = nullptr;
};

class TestersDetection : public TestersTest, public testing::WithParamInterface<DetectionCase>
{
};

TEST_P(TestersDetection, TheConfigurationDecidesTheTesterStatusAndTheCopy)
{
    const DetectionCase& c = GetParam();
    if (c.File)
    {
        WriteConfig(*c.File);
    }
    // Declared ahead of the features and alive to the end of the test, so it catches the error on
    // whichever frame the fetch logs it. Rows without an error leave it empty, and then any error
    // line fails the test.
    std::optional<clearway::test::ExpectErrors> expected;
    if (c.Error != nullptr)
    {
        expected.emplace(std::initializer_list<std::string_view>{c.Error});
    }
    TestersFeatures& features = MakeFeatures();
    int received = 0;
    // The count must be exactly one in every row, so a fetch completes even when the configuration
    // is absent or damaged. Such a device ends as a non-tester instead of waiting for an answer.
    RemoteConfig::I().FetchCompleted.Add([&received](const RemoteConfig::ConfigResponse&) { ++received; });
    EXPECT_FALSE(features.IsAvailable());
    Step(10);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(features.IsAvailable(), c.Tester);
    EXPECT_EQ(clipboard.Copies(), c.Copied ? 1 : 0);
    if (c.Copied)
    {
        EXPECT_EQ(clipboard.Text(), DEVICE);
    }
    EXPECT_EQ(MarkedObjectSurvives(), c.Tester);
}

// The list goes in as raw JSON, so the caller chooses its form: quoted text with escaped JSON
// inside, or a plain array. The copy flag is false to keep the clipboard out of these rows.
std::string TestersText(const std::string& list)
{
    return R"({"CopyDeviceID": false, "Testers": )" + list + "}";
}

// The device is looked for in the whole list, not just its first entry, and the ids must agree in
// letter case. A list whose text cannot be parsed yields no testers and logs nothing, because the
// outer object is still sound; damage to that outer object is an error. In
// DamagedFlagOfAnotherType the number 1 stands where a flag belongs, and the whole configuration
// is dropped: the device is listed just as in CopyAndListed, yet it does not become a tester.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TestersDetection,
    testing::Values(
        DetectionCase{"FileAbsent", std::nullopt, false, false},
        DetectionCase{"DeviceListed",
                      TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"other\"},)"
                                  R"({\"FullName\":\"B\",\"DeviceID\":\"test-id-1\"}]")"),
                      true, false},
        DetectionCase{"DeviceNotListed", TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"other\"}]")"),
                      false, false},
        DetectionCase{"ListedInOtherLetterCase",
                      TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"TEST-ID-1\"}]")"), false, false},
        DetectionCase{"ListWrittenAsAnArray", TestersText(R"([{"FullName":"A","DeviceID":"test-id-1"}])"),
                      true, false},
        DetectionCase{"EmptyListText", TestersText(R"("")"), false, false},
        DetectionCase{"ListTextNotJson", TestersText(R"("[{\"FullName\":")"), false, false},
        DetectionCase{"EntryWithoutDeviceId", TestersText(R"("[{\"FullName\":\"A\"}]")"), false, false},
        DetectionCase{"CopyDeviceIdOnly", R"({"CopyDeviceID": true})", false, true},
        DetectionCase{
            "CopyAndListed",
            R"({"CopyDeviceID": true, "Testers": "[{\"FullName\":\"A\",\"DeviceID\":\"test-id-1\"}]"})", true,
            true},
        DetectionCase{"DamagedNotJson", std::string(R"({"CopyDeviceID": true, "Testers": )"), false, false,
                      "remote_config.json is damaged (not JSON)"},
        DetectionCase{"DamagedNotAnObject", std::string("[1, 2]"), false, false,
                      "remote_config.json is damaged (not a JSON object)"},
        DetectionCase{
            "DamagedFlagOfAnotherType",
            R"({"CopyDeviceID": 1, "Testers": "[{\"FullName\":\"A\",\"DeviceID\":\"test-id-1\"}]"})", false,
            false, "\"CopyDeviceID\" is neither a flag nor JSON text"}),
    [](const testing::TestParamInfo<DetectionCase>& param) { return std::string(param.param.Name); });

TEST_F(TestersTest, TheFetchCompletesOnTheFrameAfterItWasAskedFor)
{
    WriteConfig(TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"test-id-1\"}]")"));
    // Initialize alone does not finish the start; the tick brings the services to Initialized.
    // With that done before the features wake, a single step is enough for the answer, where the
    // other tests allow ten.
    GameServices::I().Initialize();
    GameServices::I().Tick();
    ASSERT_EQ(GameServices::I().GetState(), GameServices::State::Initialized);
    TestersFeatures& features = MakeFeatures();
    // Initialised and signed in at once: the fetch is asked for in the wake itself.
    EXPECT_TRUE(GameServices::I().IsSignedIn());
    EXPECT_FALSE(features.IsAvailable());
    // A marked object woken before the answer goes, even on a tester device.
    EXPECT_FALSE(MarkedObjectSurvives());
    Step();
    EXPECT_TRUE(features.IsAvailable());
    EXPECT_TRUE(MarkedObjectSurvives());
}

TEST_F(TestersTest, AFailedStartOrSignInLeavesTheDeviceANonTesterWithoutAFetch)
{
    WriteConfig(TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"test-id-1\"}]")"));
    for (const bool failStart : {true, false})
    {
        SCOPED_TRACE(failStart ? "initialisation fails" : "sign-in fails");
        // The services are shared, so each pass starts from a fresh state. The two flags have to
        // be set after this assignment, which would overwrite them. The configuration does list
        // this device, so only the missing fetch can keep it from being a tester.
        GameServices::I() = GameServices();
        GameServices::I().FailInitialization = failStart;
        GameServices::I().FailSignIn = !failStart;
        int received = 0;
        RemoteConfig::I().FetchCompleted.Add([&received](const RemoteConfig::ConfigResponse&) { ++received; },
                                             &received);
        TestersFeatures& features = MakeFeatures();
        Step(10);
        EXPECT_EQ(received, 0);
        EXPECT_FALSE(features.IsAvailable());
        // The counter's address serves as the key for removing the listener. The listener must go
        // before the pass ends, because it refers to a counter that exists only within that pass.
        RemoteConfig::I().FetchCompleted.RemoveAll(&received);
        // The features object has to be gone before the next pass. Otherwise the new one would
        // count as a later copy and remove itself, and the second failure would not be tested.
        world.Destroy(features.gameObject());
        Step();
    }
}

TEST_F(TestersTest, ALaterCopyRemovesItsOwnObjectAndTheFirstKeepsItsState)
{
    WriteConfig(TestersText(R"("[{\"FullName\":\"A\",\"DeviceID\":\"test-id-1\"}]")"));
    TestersFeatures& first = MakeFeatures("First");
    Step(10);
    ASSERT_TRUE(first.IsAvailable());
    // The first instance already has its answer when the second wakes. The second must destroy its
    // own object and leave both the instance pointer and the fetched status alone; CheatsCanvas
    // follows the same rule below.
    TestersFeatures& second = MakeFeatures("Second");
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_EQ(TestersFeatures::Instance(), &first);
    EXPECT_TRUE(first.IsAvailable());

    engine::GameObject& canvasA = world.CreateObject("CanvasA");
    canvasA.AddComponent<CheatsCanvas>();
    engine::GameObject& canvasB = world.CreateObject("CanvasB");
    canvasB.AddComponent<CheatsCanvas>();
    EXPECT_FALSE(canvasA.IsDestroyed());
    EXPECT_TRUE(canvasB.IsDestroyed());
    EXPECT_EQ(CheatsCanvas::Instance(), canvasA.GetComponent<CheatsCanvas>());
}

TEST_F(TestersTest, NoFeaturesObjectMeansNoTesterOnlyObject)
{
    EXPECT_FALSE(MarkedObjectSurvives());
}

TEST(TestersDeviceTest, TheIdIsMadeOnceAndKeptAcrossRuns)
{
    clearway::test::TempFolder data;
    engine::DataFolder folder(data.Path());
    std::string first;
    // Each pass builds a new world over the same folder, which stands for a restart of the game.
    // DeviceUniqueIdentifier takes no argument and finds the folder through the living world. The
    // first pass compares the id with itself, so the second one carries the proof.
    for (int run = 0; run < 2; ++run)
    {
        engine::World world;
        world.Provide(&folder);
        const std::string id = TestersDevice::DeviceUniqueIdentifier();
        EXPECT_TRUE(TestersDevice::IsValidId(id)) << id;
        if (run == 0)
        {
            first = id;
        }
        EXPECT_EQ(id, first);
    }
    clearway::test::TempFolder other;
    engine::DataFolder otherFolder(other.Path());
    engine::World world;
    world.Provide(&otherFolder);
    EXPECT_NE(TestersDevice::DeviceUniqueIdentifier(), first) << "another installation, another id";
}

TEST(TestersDeviceTest, AStoredIdThatBreaksTheRuleIsMovedAsideAndReplaced)
{
    clearway::test::TempFolder data;
    // A stored id is checked before use, and slashes and dots like these break the rule. The
    // replacement is logged as an error naming the file, and the new id must be on disk under the
    // same name, or the next run would make yet another one.
    data.Write(TestersDevice::FILE_NAME, "../../etc/passwd\n");
    engine::DataFolder folder(data.Path());
    engine::World world;
    world.Provide(&folder);
    const clearway::test::ExpectErrors moved{"device_id"};
    const std::string id = TestersDevice::DeviceUniqueIdentifier();
    EXPECT_TRUE(TestersDevice::IsValidId(id));
    std::ifstream in(data.Path() / TestersDevice::FILE_NAME);
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);
}

// The hidden button over a canvas group, on the real-time clock of the test world.
class HiddenButtonTest : public clearway::test::WorldTest
{
protected:
    HiddenButtonTest()
        : clearway::test::WorldTest(clearway::test::Packages::Scratch)
    {
        // The whole tree is put together between BeginBuild and EndBuild, so the click number and
        // the path to the group are set before the button component starts. "Tools" names the
        // sibling under the same canvas. The group begins at alpha 0, hidden.
        engine::GameObject& canvas = world.BeginBuild("Canvas");
        engine::GameObject& tools = world.CreateInBuild("Tools", canvas.transform());
        group = &tools.AddComponent<engine::CanvasGroup>();
        group->Alpha = 0.0F;
        engine::GameObject& hidden = world.CreateInBuild("Hidden", canvas.transform());
        button = &hidden.AddComponent<engine::Button>();
        visibility = &hidden.AddComponent<ChangeCanvasVisibilityButton>();
        visibility->_neededClicksAmountToShow = 3;
        visibility->_canvasGroup.SetPath("Tools");
        world.EndBuild(canvas);
    }

    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    ChangeCanvasVisibilityButton* visibility = nullptr;
};

struct ClickCase
{
    const char* Name;
    // Seconds waited before each click.
    std::vector<float> Gaps;
    bool Shown;
};

class HiddenButtonClicks : public HiddenButtonTest, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(HiddenButtonClicks, AQuickRunOfClicksShowsAndALaterClickHides)
{
    for (const float gap : GetParam().Gaps)
    {
        // The wait comes before the click, so the first gap only delays the first click and each
        // later one is the time since the click before.
        StepSeconds(gap);
        button->OnClick();
    }
    EXPECT_EQ(group->Alpha, GetParam().Shown ? 1.0F : 0.0F);
}

// Three clicks are needed. Gaps of 1.9 seconds keep the count, while 2.2 makes the late click
// number one: 0.1, 0.5, 2.2, 0.5 counts 1, 2, 1, 2 and stays hidden until one more click. After
// showing, a click 0.5 seconds later is ignored, and the next, at 0.5 + 0.6 = 1.1 seconds, hides.
// The hiding click is not counted: in the last row the two clicks after it reach only 2, where
// counting it would give 3 and show the canvas again.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    HiddenButtonClicks,
    testing::Values(ClickCase{"ThreeQuickClicksShow", {0.1F, 0.5F, 0.5F}, true},
                    ClickCase{"TwoClicksAreNotEnough", {0.1F, 0.5F}, false},
                    ClickCase{"GapsUpToTwoSecondsKeepCounting", {0.1F, 1.9F, 1.9F}, true},
                    ClickCase{"ALongerGapRestartsTheCountAtOne", {0.1F, 0.5F, 2.2F, 0.5F}, false},
                    ClickCase{"TheRestartedCountReachesTheNumber", {0.1F, 0.5F, 2.2F, 0.5F, 0.5F}, true},
                    ClickCase{"AClickWithinASecondOfShowingKeepsItShown", {0.1F, 0.2F, 0.2F, 0.5F}, true},
                    ClickCase{"TheFirstClickAfterASecondHides", {0.1F, 0.2F, 0.2F, 0.5F, 0.6F}, false},
                    ClickCase{
                        "AHiddenCanvasCountsAfreshFromNothing", {0.1F, 0.2F, 0.2F, 1.2F, 0.2F, 0.2F}, false}),
    [](const testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.Name); });

}  // namespace

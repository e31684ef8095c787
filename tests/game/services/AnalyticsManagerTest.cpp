/*
 * Tests when analytics events reach the log file and how the consent gate stores its answer. The
 * fixture gives the world a data folder for analytics.log and preferences kept on disk; the stored
 * answer links the gate, the analytics object and the next launch. Tests write that answer
 * directly or give it through a gate, then step the world before they expect collecting to have
 * started. Relaunch reads the preferences anew while the log file stays, so line counts run on
 * across launches.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "game/services/GameServices.h"
#include "game/services/PrivacyComponents.h"
#include "game/services/PrivacyPolicyManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using game::services::AdPrivacy;
using game::services::AnalyticsManager;
using game::services::GameServices;
using game::services::PrivacyPolicyManager;
using game::services::PrivacyWindowQuillon;
using game::services::SendEventOnEnable;

class AnalyticsManagerTest : public clearway::test::WorldTest
{
protected:
    AnalyticsManagerTest()
    {
        world.Provide(&dataFolder);
        world.Provide(preferences.get());
    }

    // A new launch: the preferences read back from disk and a fresh analytics object.
    void Relaunch()
    {
        // The old analytics object is destroyed, and a frame stepped, before the preferences it
        // worked with are replaced. In a test that made none, just the preferences are read again.
        if (AnalyticsManager* old = AnalyticsManager::I())
        {
            world.Destroy(old->gameObject());
        }
        Step();
        preferences = std::make_unique<engine::Preferences>(config.Path());
        world.Provide(preferences.get());
    }

    AnalyticsManager& MakeAnalytics()
    {
        engine::GameObject& object = world.CreateObject("Analytics");
        return object.AddComponent<AnalyticsManager>();
    }

    // The consent gate of a scene with one blocked object and the game's own privacy window.
    PrivacyPolicyManager& MakeGate(engine::GameObject*& blocked, PrivacyWindowQuillon*& window)
    {
        // The gate object is inactive while its child, window and references are joined, so the
        // component meets them complete when it is switched on at the end. The Play object is
        // switched off itself as well, so activating its parent does not show it; that is left to
        // the gate.
        engine::GameObject& gateObject = world.CreateObject("Gate");
        gateObject.SetActive(false);
        blocked = &world.CreateObject("Play");
        blocked->transform().SetParent(&gateObject.transform());
        blocked->SetActive(false);
        engine::GameObject& windowObject = world.CreateObject("PrivacyWindow");
        windowObject.transform().SetParent(&gateObject.transform());
        window = &windowObject.AddComponent<PrivacyWindowQuillon>();
        auto& gate = gateObject.AddComponent<PrivacyPolicyManager>();
        gate._blockedObjects.resize(1);
        gate._blockedObjects[0].Set(blocked);
        gate._privacyWindowQuillon.Set(window);
        gateObject.SetActive(true);
        return gate;
    }

    // Opens the file anew at each call. If the file does not exist the result is an empty list, so
    // a test can ask before anything was logged.
    [[nodiscard]] std::vector<std::string> LogLines() const
    {
        std::ifstream in(data.Path() / "analytics.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    void Accept() { preferences->SetInt(PrivacyPolicyManager::PrivacyAcceptedKey, 1); }

    clearway::test::TempFolder data;
    clearway::test::TempFolder config;
    // Declared after data and config, as this initialiser and the next read their paths and
    // members are built in declaration order.
    engine::DataFolder dataFolder{data.Path()};
    std::unique_ptr<engine::Preferences> preferences = std::make_unique<engine::Preferences>(config.Path());
};

TEST_F(AnalyticsManagerTest, EventsAreJsonLinesWithTheirParameters)
{
    Accept();
    AnalyticsManager& analytics = MakeAnalytics();
    Step(2);
    ASSERT_TRUE(analytics.Log().IsCollecting());
    analytics.MapOpened();
    analytics.SettingsPanelOpened();
    analytics.TrophyPanelOpened();
    analytics.AllTrophiesWon();
    analytics.LevelStarted(4);
    analytics.LevelRestarted(4);
    analytics.LevelCompleted(4, 2);
    // One flush for each of the seven events, so the file is complete when it is read in the next
    // check.
    EXPECT_EQ(analytics.Log().FlushCount(), 7);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              R"({"event":"ScreenMapOpened","params":{}})",
                              R"({"event":"ScreenSettingsOpened","params":{}})",
                              R"({"event":"ScreenTrophiesOpened","params":{}})",
                              R"({"event":"AllTrophiesWon","params":{}})",
                              R"({"event":"LevelStarted","params":{"levelNumber":4}})",
                              R"({"event":"LevelRestarted","params":{"levelNumber":4}})",
                              R"({"event":"LevelCompleted","params":{"levelNumber":4,"stars":2}})",
                          }));
}

TEST_F(AnalyticsManagerTest, NothingIsCollectedBeforeTheConsentAnswer)
{
    AnalyticsManager& analytics = MakeAnalytics();
    Step(3);
    analytics.MapOpened();
    EXPECT_FALSE(analytics.Log().IsCollecting());
    EXPECT_TRUE(LogLines().empty());

    engine::GameObject* blocked = nullptr;
    PrivacyWindowQuillon* window = nullptr;
    MakeGate(blocked, window);
    EXPECT_FALSE(blocked->ActiveInHierarchy());
    window->Agree();
    EXPECT_TRUE(blocked->ActiveInHierarchy());
    // Agreeing shows the blocked object at once, while collecting is expected a frame later.
    Step();
    EXPECT_TRUE(analytics.Log().IsCollecting());
}

TEST_F(AnalyticsManagerTest, TheOptOutHoldsAcrossALaunch)
{
    Accept();
    AnalyticsManager& analytics = MakeAnalytics();
    Step(2);
    analytics.DisableAnalytics();
    analytics.MapOpened();
    EXPECT_TRUE(LogLines().empty());

    Relaunch();
    AnalyticsManager& next = MakeAnalytics();
    Step(3);
    EXPECT_FALSE(next.Log().IsCollecting());
    // Enabling works without a further frame: the event right after it is logged. It is the one
    // line in the file, since the launch before wrote none.
    next.EnableAnalytics();
    next.MapOpened();
    EXPECT_EQ(LogLines().size(), 1U);

    Relaunch();
    AnalyticsManager& third = MakeAnalytics();
    Step(2);
    EXPECT_TRUE(third.Log().IsCollecting());
}

TEST_F(AnalyticsManagerTest, AFailedServicesStartNeverCollects)
{
    Accept();
    // Set before the analytics object is made, so that its start meets the failure. Consent is
    // given here, which leaves the failed services as the reason that nothing is collected.
    GameServices::I().FailInitialization = true;
    AnalyticsManager& analytics = MakeAnalytics();
    Step(3);
    EXPECT_FALSE(analytics.Log().IsCollecting());
}

TEST_F(AnalyticsManagerTest, ASecondCopyRemovesItsOwnObject)
{
    AnalyticsManager& first = MakeAnalytics();
    engine::GameObject& second = world.CreateObject("Analytics2");
    // Taken before the component is added, because the second object is destroyed and can then be
    // asked about only through a Ref.
    const engine::Ref<engine::GameObject> secondRef(&second);
    second.AddComponent<AnalyticsManager>();
    Step();
    EXPECT_EQ(AnalyticsManager::I(), &first);
    EXPECT_FALSE(secondRef.alive());
}

TEST_F(AnalyticsManagerTest, ScreenEventsFollowTheEnumAndAnUnknownValueMeansTheMap)
{
    Accept();
    MakeAnalytics();
    Step(2);
    // 0 to 2 give the map, settings and trophy events; 7 names none of them and ends as a second
    // map line, lines[3].
    for (int value : {0, 1, 2, 7})
    {
        engine::GameObject& screen = world.CreateObject("Screen");
        screen.SetActive(false);
        // Set while the object is off: the event goes out as it is switched on, without a Step, so
        // the log can be read right after the loop.
        screen.AddComponent<SendEventOnEnable>()._sendEvent = static_cast<SendEventOnEnable::Events>(value);
        screen.SetActive(true);
    }
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_NE(lines[0].find("ScreenMapOpened"), std::string::npos);
    EXPECT_NE(lines[1].find("ScreenSettingsOpened"), std::string::npos);
    EXPECT_NE(lines[2].find("ScreenTrophiesOpened"), std::string::npos);
    EXPECT_NE(lines[3].find("ScreenMapOpened"), std::string::npos);
}

struct AgeCase
{
    const char* Name;
    int Age;
    bool Coppa;
    bool Gdpr;
    bool Ccpa;
};

class ConsentAgeTest : public AnalyticsManagerTest, public ::testing::WithParamInterface<AgeCase>
{
};

TEST_P(ConsentAgeTest, TheAnswerSetsTheFlagsAndIsStored)
{
    const AgeCase& c = GetParam();
    engine::GameObject* blocked = nullptr;
    PrivacyWindowQuillon* window = nullptr;
    PrivacyPolicyManager& gate = MakeGate(blocked, window);
    ASSERT_FALSE(blocked->ActiveInHierarchy());
    ASSERT_TRUE(gate.OnAgeAnswered(c.Age));
    EXPECT_EQ(AdPrivacy::I().Coppa, c.Coppa);
    EXPECT_EQ(AdPrivacy::I().Gdpr, c.Gdpr);
    EXPECT_EQ(AdPrivacy::I().Ccpa, c.Ccpa);
    EXPECT_TRUE(AdPrivacy::I().Initialized);
    EXPECT_TRUE(blocked->ActiveInHierarchy());

    // The next launch opens the gate at once.
    Relaunch();
    // This test made no analytics object, so Relaunch just read the preferences again. The new
    // gate opens from the stored answer, with no age given to it.
    engine::GameObject* nextBlocked = nullptr;
    PrivacyWindowQuillon* nextWindow = nullptr;
    MakeGate(nextBlocked, nextWindow);
    EXPECT_TRUE(nextBlocked->ActiveInHierarchy());
}

// Ages on both sides of two limits: 12 and 13 show Coppa going off, 15 and 16 show Ccpa giving way
// to Gdpr. At 12, Coppa and Ccpa are both set.
INSTANTIATE_TEST_SUITE_P(Ages,
                         ConsentAgeTest,
                         ::testing::Values(AgeCase{"Twelve", 12, true, false, true},
                                           AgeCase{"Thirteen", 13, false, false, true},
                                           AgeCase{"Fifteen", 15, false, false, true},
                                           AgeCase{"Sixteen", 16, false, true, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.Name); });

TEST_F(AnalyticsManagerTest, AnAgeOutOfRangeKeepsTheGateShut)
{
    engine::GameObject* blocked = nullptr;
    PrivacyWindowQuillon* window = nullptr;
    PrivacyPolicyManager& gate = MakeGate(blocked, window);
    // A refused age stores no answer: Accepted stays false and the blocked object stays off.
    EXPECT_FALSE(gate.OnAgeAnswered(-1));
    EXPECT_FALSE(gate.OnAgeAnswered(131));
    EXPECT_FALSE(blocked->ActiveInHierarchy());
    EXPECT_FALSE(PrivacyPolicyManager::Accepted(world));
}

}  // namespace

// The bridge switch on its sample level: thrown by its crew it opens its bridge, and what lay
// behind the bridge becomes reachable.
#include "game/objects/SwitchObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/LocalizationManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/level/UpgradesManager.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/NormalResourceObject.h"
#include "tests/game/objects/ObjectLevelTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;
using game::level::OverseerController;
using game::level::Resource;
using game::objects::BridgeObject;
using game::objects::SwitchObject;
using Types = Resource::Types;

constexpr int LEVEL = 8;

// Name of the sprite now shown, for comparison with the names in switchActive, switchInactive and
// bridgeActive. The object has to carry a SpriteRenderer.
std::string SpriteOf(BaseInObject& object)
{
    return object.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name;
}

// One arrival at the object, started as a character starts it; `Done` once its routine ended.
struct Arrival
{
    bool Done = false;
    // Set by the callback handed to Use, so it stays false as long as Use does not call back with
    // resources.
    bool GotSomething = false;
};

// Counts the tooltips and tap panels, with the last title and income shown.
class PanelGui final : public game::level::IGameGUIManager
{
public:
    int Shown = 0;
    std::string Title;
    std::vector<Resource> Income;

    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void ShowActionInfo(const std::string& title,
                        const std::vector<Resource>& /*required*/,
                        const std::vector<Resource>& income,
                        BaseInObject* /*obj*/) override
    {
        Record(title, income);
    }

    void OnObjectClickedMobile(const std::string& title,
                               const std::vector<Resource>& /*required*/,
                               const std::vector<Resource>& income,
                               BaseInObject* /*obj*/) override
    {
        Record(title, income);
    }

private:
    // Title and income are overwritten by the latest panel, while Shown adds up hovers and taps
    // over the whole test.
    void Record(const std::string& title, const std::vector<Resource>& income)
    {
        ++Shown;
        Title = title;
        Income = income;
    }
};

class SwitchObjectTest : public ObjectLevelTest
{
protected:
    // Provided in the constructor, so the panels are in place before a test body builds its level.
    SwitchObjectTest() { world.Provide<game::level::IGameGUIManager>(&panels); }

    PanelGui panels;

    // Each arrival has its own heap allocation, so the returned reference and the pointer held by
    // the routine stay valid when a second arrival makes the vector grow. The routine's handle is
    // dropped; its progress is read from the flags.
    Arrival& Arrive(BaseInObject& object)
    {
        arrivals.push_back(std::make_unique<Arrival>());
        Arrival* arrival = arrivals.back().get();
        static_cast<void>(world.Routines().Start(nullptr, RunArrival(&object, arrival)));
        return *arrival;
    }

    // True if a path leads from the camp's node to the object's node; without a live camp nothing
    // counts as reachable.
    static bool Reachable(const BaseInObject& object)
    {
        const BaseInObject* camp = GameManager::I().CampObject().live();
        return camp != nullptr && OverseerController::PathExist(camp->Node, object.Node);
    }

private:
    // The callback is a local of the coroutine, so it lives in the coroutine frame across the
    // suspensions of Use. It copies the arrival pointer, whose target the fixture's list keeps
    // alive. Done is set after the await, when Use has run to its end.
    static engine::Routine RunArrival(BaseInObject* object, Arrival* arrival)
    {
        const BaseInObject::ResourcesCallback callback = [arrival](std::vector<Resource>)
        { arrival->GotSomething = true; };
        co_await object->Use(callback);
        arrival->Done = true;
    }

    std::vector<std::unique_ptr<Arrival>> arrivals;
};

TEST_F(SwitchObjectTest, TheLastOfItsCrewThrowsItOpeningItsBridgeAndShuttingTheSwitch)
{
    BuildLevel(LEVEL);
    auto* lever = Find<SwitchObject>("switch01");
    auto* bridge = Find<BridgeObject>("bridge01");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(lever->Bridge.Is(bridge));
    EXPECT_EQ(SpriteOf(*lever), lever->switchInactive);
    EXPECT_FALSE(bridge->Node->IsFree);
    // A crew of two workers that also costs five gold.
    lever->RequiredResources = {Resource(Types::Worker, 2), Resource(Types::Gold, 5)};
    // The stage count has to follow the new list. CountCharacters counts the 2 workers and leaves
    // the 5 gold out, so CountStages becomes 2, as checked again after the throw.
    lever->CountStages = lever->CountCharacters();
    const int before = GameManager::I().scores;
    // Hovered and tapped while closed: its title, no income.
    lever->OnPointerEnter({});
    lever->OnPointerClick({});
    EXPECT_EQ(panels.Shown, 2);
    EXPECT_EQ(panels.Title,
              game::foundation::LocalizationManager::GetLocalizedString("title_switch_bridge01"));
    EXPECT_TRUE(panels.Income.empty());

    Arrival& first = Arrive(*lever);
    Step(30);
    EXPECT_FALSE(first.Done);
    EXPECT_FALSE(bridge->IsActive());
    // The second counts itself off on arriving, the first at its next test, which throws it; each
    // ends a frame after counting itself off.
    Arrival& second = Arrive(*lever);
    EXPECT_FALSE(bridge->IsActive());
    EXPECT_FALSE(second.Done);
    Step(1);
    EXPECT_TRUE(bridge->IsActive());
    EXPECT_TRUE(second.Done);
    EXPECT_FALSE(first.Done);
    Step(1);
    EXPECT_TRUE(first.Done);
    EXPECT_FALSE(first.GotSomething || second.GotSomething);

    EXPECT_TRUE(bridge->Node->IsFree);
    EXPECT_EQ(SpriteOf(*bridge), bridge->bridgeActive);
    EXPECT_EQ(SpriteOf(*lever), lever->switchActive);
    EXPECT_EQ(Played("bridge_switched"), 1);
    // The score was noted before the two arrivals, so the 70 covers the whole throw. A switch
    // thrown without a bridge scores 10 in SwitchBadLinkTest.
    EXPECT_EQ(GameManager::I().scores - before, 70);
    EXPECT_FALSE(lever->Available);
    EXPECT_FALSE(lever->Clickable);
    EXPECT_EQ(lever->WaitingWorkers, 0);
    // WaitingWorkers is back at 0 once the crew has gone, while CountStages keeps the crew size of
    // 2.
    EXPECT_EQ(lever->CountStages, 2);
    // Its node stays taken: it stays on the map.
    EXPECT_FALSE(lever->Node->IsFree);

    // Once thrown it shows nothing, and a tap is refused.
    lever->OnPointerEnter({});
    lever->OnPointerClick({});
    // Still 2 from the hover and tap before the throw, so these two calls added no panel.
    EXPECT_EQ(panels.Shown, 2);
    EXPECT_FALSE(GameManager::I().InputUserHandler().ObjectInOrder(*lever));
}

TEST_F(SwitchObjectTest, ABridgeOpenAtTheStartShowsTheSwitchOpenOnceTheLevelIsUp)
{
    // The build is written out here instead of calling BuildLevel, which leaves a gap between
    // DoInit and the next frames in which the bridge can be opened.
    game::level::Level level = ReadSample(LEVEL);
    game::level::LevelTaskController::I().DoInit(level);
    game::level::ConfigManager& config = game::level::ConfigManager::Instance();
    // The upgrades are initialised once the config has finished loading; the wait for it gives up
    // after 600 frames.
    ASSERT_TRUE(StepUntil([&config] { return config.LoadEnded(); }, 600));
    game::level::UpgradesManager::I().DoInit(level.MaxUpgradeValues);
    GameManager::I().DoInit(level, LEVEL);
    // Opened before the switch looks for it.
    Find<BridgeObject>("bridge01")->SetIsActive(true);
    Step(10);
    auto* lever = Find<SwitchObject>("switch01");
    ASSERT_TRUE(lever->Initialised());
    // SetIsActive was called on the bridge alone, so the switch took over the open state at its
    // own start-up.
    EXPECT_EQ(SpriteOf(*lever), lever->switchActive);
}

TEST_F(SwitchObjectTest, ItsStartUpLinksTheBridgeEvenWithoutItsActionRow)
{
    BuildLevel(LEVEL);
    // Capturing starts after the level is built, so the count below belongs to the extra switch
    // and not to the build of the level.
    engine::log::Capture log;
    engine::GameObject& holder = world.CreateObject("switch_without_row");
    // The object stays inactive while the key, the bridge id and the crew are filled in; switching
    // it on lets the start-up run with them in place.
    holder.SetActive(false);
    auto& lever = holder.AddComponent<SwitchObject>();
    lever.KeyAction = "act_switch_nothing01";
    for (const auto& [id, ref] : GameManager::I().ObjectsOnID)
    {
        if (dynamic_cast<BridgeObject*>(ref.live()) != nullptr)
        {
            lever.BridgeID = id;
        }
    }
    lever.RequiredResources = {Resource(Types::Worker, 1)};
    holder.SetActive(true);
    ASSERT_TRUE(StepUntil([&lever] { return lever.Initialised(); }, 60));
    EXPECT_EQ(log.Count(engine::log::Level::Error, "no row \"act_switch_nothing01\""), 1);
    EXPECT_TRUE(lever.Bridge.alive());
    // With no row found, the crew set by hand stays as it was: one worker, not an empty list.
    EXPECT_EQ(lever.RequiredResources, (std::vector<Resource>{Resource(Types::Worker, 1)}));
}

// A switch whose record joins it to nothing, or to something that is not a bridge.
struct BadLinkCase
{
    std::string Name;
    std::function<void(game::level::Level&)> Break;
    // The refusal of the level, or else the error logged at start-up.
    std::string Refusal;
    // Looked at only when Refusal is empty; the log has to hold it exactly once.
    std::string Error;
};

void PrintTo(const BadLinkCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SwitchBadLinkTest : public SwitchObjectTest, public ::testing::WithParamInterface<BadLinkCase>
{
};

TEST_P(SwitchBadLinkTest, IsRefusedOrStaysInactiveAndThrowsWithoutABridge)
{
    const BadLinkCase& c = GetParam();
    game::level::Level level = ReadSample(LEVEL);
    c.Break(level);
    // Set up before the level is built, as the bad link is reported while the switch starts.
    engine::log::Capture log;
    if (!c.Refusal.empty())
    {
        ExpectRefused(level, LEVEL, c.Refusal);
        return;
    }
    BuildLevel(level, LEVEL);
    EXPECT_EQ(log.Count(engine::log::Level::Error, c.Error), 1);
    auto* lever = Find<SwitchObject>("switch01");
    ASSERT_NE(lever, nullptr);
    EXPECT_TRUE(lever->Initialised());
    EXPECT_FALSE(lever->Bridge.alive());
    EXPECT_EQ(SpriteOf(*lever), lever->switchInactive);
    // Thrown, it scores and shuts itself; the bridge stays as it was.
    const int before = GameManager::I().scores;
    Work(*lever);
    EXPECT_EQ(GameManager::I().scores - before, 10);
    EXPECT_FALSE(lever->Clickable);
    // A throw without a bridge leaves the closed picture, unlike the throw with a bridge, which
    // ends on switchActive.
    EXPECT_EQ(SpriteOf(*lever), lever->switchInactive);
    EXPECT_FALSE(Find<BridgeObject>("bridge01")->IsActive());
}

// An empty join list gets the whole level refused. An unknown id and the id of a tree get past
// that and are logged as errors at start-up; the tree's case shows that an id has to lead to a
// bridge, not just to some object of the level.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SwitchBadLinkTest,
    ::testing::Values(
        BadLinkCase{"JoinedToNothing",
                    [](game::level::Level& level) { Record(level, "switch01").JoinObjectsIDs.clear(); },
                    "switch \"", ""},
        BadLinkCase{"JoinedToAnUnknownId",
                    [](game::level::Level& level)
                    { Record(level, "switch01").JoinObjectsIDs = {"no-such-object"}; },
                    "", "is joined to \"no-such-object\", which is no bridge"},
        BadLinkCase{"JoinedToSomethingElse",
                    [](game::level::Level& level)
                    { Record(level, "switch01").JoinObjectsIDs = {Entry(level, "tree01").first}; },
                    "", "which is no bridge of this level"}),
    [](const ::testing::TestParamInfo<BadLinkCase>& param) { return param.param.Name; });

// Played through the order queue: the switch's worker walks to it and throws it, and the stones
// behind the bridge, out of reach before, are fetched.
TEST_F(SwitchObjectTest, ThrowingTheSwitchMakesWhatLiesBehindTheBridgeReachable)
{
    BuildLevel(LEVEL);
    GameManager& manager = GameManager::I();
    manager.StartLevel();
    auto* lever = Find<SwitchObject>("switch01");
    auto* bridge = Find<BridgeObject>("bridge01");
    auto* stones = Find<game::objects::NormalResourceObject>("stones01");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(stones, nullptr);
    EXPECT_TRUE(Reachable(*lever));
    EXPECT_FALSE(Reachable(*stones));
    // There is no path to the stones yet, so this tap is not queued. The same tap is queued once
    // the bridge is open.
    manager.InputUserHandler().OnClickObject(*stones);
    EXPECT_FALSE(manager.InputUserHandler().ObjectInOrder(*stones));

    manager.InputUserHandler().OnClickObject(*lever);
    EXPECT_TRUE(manager.InputUserHandler().ObjectInOrder(*lever));
    ASSERT_TRUE(StepUntil([bridge] { return bridge->IsActive(); }, 60 * 30));
    EXPECT_TRUE(Reachable(*stones));
    // Taken before the fetch, because the stones are gone after it and the raw pointer could not
    // be asked any more.
    const engine::Ref<BaseInObject> stonesRef = stones;
    const int stock = Stock(Types::Stone);
    manager.InputUserHandler().OnClickObject(*stones);
    EXPECT_TRUE(manager.InputUserHandler().ObjectInOrder(*stones));
    ASSERT_TRUE(StepUntil([stock] { return Stock(Types::Stone) > stock; }, 60 * 60));
    EXPECT_FALSE(stonesRef.alive());
}

}  // namespace
}  // namespace level_test

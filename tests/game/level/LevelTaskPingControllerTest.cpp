/*
 * Exercises the pins that mark what a level's tasks ask for, and the flash that points to sources
 * of a missing resource. DoInit turns task keys into action keys and places pins in two lists, one
 * for plain objects and one for buildings together with the level each must reach. StartPing then
 * drives the pins' alpha over game time, and a character setting out can remove a pin. The shared
 * fixture builds a small scene with short, round durations so that the expected alpha can be
 * worked out by hand. Flashes take another route: a cost reported to the overseer picks the
 * objects that respond.
 */
#include "game/level/LevelTaskPingController.h"

#include "engine/core/Log.h"
#include "game/level/BaseCharacter.h"
#include "game/objects/NormalResourceObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/support/LogCheck.h"

#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::BaseInObject;
using game::level::LevelTaskPingController;
using game::objects::BuildObject;
using game::objects::NormalResourceObject;
using game::objects::ProductionBuildObject;

LevelTaskPingController& Pins()
{
    return LevelTaskPingController::I();
}

// Every task gets a target of 1, since pins depend on the keys alone. Missing keys leave their
// slots unset, and keys after the third are dropped.
game::level::Level LevelWithTasks(const std::vector<std::string>& keys)
{
    game::level::Level level;
    std::optional<game::level::Task>* slots[] = {&level.Task1, &level.Task2, &level.Task3};
    for (std::size_t i = 0; i < keys.size() && i < 3; ++i)
    {
        *slots[i] = game::level::Task{keys[i], 1};
    }
    return level;
}

// A level with a camp at level 1, farms at levels 0, 1 and 2, a rock to clear and a berry bush
// that yields food; the pins pulse 0.5 s in and out and hold 1 s.
class LevelTaskPingTest : public LevelWorldTest
{
protected:
    // The initializers run in the order the members are declared, so the hub node exists before
    // the camp, farms and resources that connect to it.
    LevelTaskPingTest()
        : hub(Point(0.0F, 0.0F))
        , camp(MakeCamp({-100.0F, 0.0F}, {hub}, 2))
        , farm0(Farm("farm00", 0, 100.0F))
        , farm1(Farm("farm01", 1, 200.0F))
        , farm2(Farm("farm02", 2, 300.0F))
        , rock(MakeObject<NormalResourceObject>("rock01",
                                                {0.0F, 100.0F},
                                                {hub},
                                                [](NormalResourceObject& o)
                                                { o.KeyAction = "act_clear_rock01"; }))
        , berry(MakeObject<NormalResourceObject>("berry01",
                                                 {0.0F, -100.0F},
                                                 {hub},
                                                 [](NormalResourceObject& o)
                                                 {
                                                     o.KeyAction = "act_take_food01";
                                                     o.Resources = {{Types::Food, 2}};
                                                 }))
    {
        // The template's alpha is 0.5, so a pin found at 0 after DoInit was set dark by the
        // controller and did not merely keep its template value.
        WriteTemplate("pin", R"({"name": "pin", "components": [{"type": "CanvasGroup", "alpha": 0.5}]})");
        camp.KeyAction = "act_build_tent01";
        Pins().pinPrefab = "pin";
        Pins().fadeInOutDuration = 0.5F;
        Pins().pingDuration = 1.0F;
        Pins().pingInterval = 2.0F;
        // This comes after every object and key is in place, so the finished level includes all of
        // them.
        FinishBuild();
    }

    ProductionBuildObject& Farm(const std::string& name, int upgrade, float x)
    {
        auto& farm = MakeObject<ProductionBuildObject>(name, {x, 0.0F}, {hub},
                                                       [upgrade](ProductionBuildObject& b)
                                                       {
                                                           b.Upgrade = upgrade;
                                                           // The key names the next level, one above the
                                                           // current one: a farm at level 1 carries
                                                           // "act_build_farm02".
                                                           b.KeyAction = "act_build_farm0"
                                                                         + std::to_string(upgrade + 1);
                                                           b.DropResources = {{Types::Food, 1}};
                                                       });
        auto& controller = world.CreateObject("BuildObjectController, " + name)
                               .AddComponent<game::objects::BuildObjectController>();
        // Building and controller must point at each other: pins are listed by controller, and
        // Pinned gets back to the building through it.
        controller.BaseBuildObject = &farm;
        farm.BuildObjectController = &controller;
        return farm;
    }

    // The names of the pinned objects and buildings, with the level each building pin waits for.
    [[nodiscard]] static std::vector<std::string> Pinned()
    {
        // Plain objects come before buildings whatever the order of the tasks, so expected lists
        // must be written that way. A farm waiting for level 2 appears as "farm00@2".
        std::vector<std::string> names;
        for (const auto& [object, pin] : Pins().usedPins)
        {
            names.push_back(object->Name());
        }
        for (const auto& [controller, entry] : Pins().buildObjectsUsedPins)
        {
            names.push_back(controller->Building()->Name() + "@" + std::to_string(entry.NeedUpgrade));
        }
        return names;
    }

    [[nodiscard]] static float AlphaOf(const engine::Ref<engine::GameObject>& pin)
    {
        return LevelTaskPingController::PinAlpha(*pin);
    }

    // This reads the first plain pin, so it fits only tests where the rock is the first plain
    // object pinned; at throws if there is none.
    [[nodiscard]] float RockAlpha() const { return AlphaOf(Pins().usedPins.at(0).second); }

    // Sends a character from the hub to the object, as the dispatch loop does.
    void SetOut(BaseInObject& target)
    {
        // Each call makes a new worker, so several targets can be set out for without one journey
        // replacing another.
        auto& character = world.CreateObject("worker").AddComponent<game::level::BaseCharacter>();
        character.MoveToObject(target, {hub, target.Node});
    }

    // The scratch assets hold no farm or tent templates, so an upgrade keeps the old level.
    clearway::test::AllowErrors noUpgradeTemplates{
        {"Template \"Objects/farm0", "Template \"Objects/tent0", "no object template \"Objects/farm0",
         "no object template \"Objects/tent0", "has no template with a building"}};
    game::level::NodePtr hub;
    game::objects::CampObject& camp;
    ProductionBuildObject& farm0;
    ProductionBuildObject& farm1;
    ProductionBuildObject& farm2;
    NormalResourceObject& rock;
    NormalResourceObject& berry;
};

struct PinCase
{
    std::string Name;
    std::vector<std::string> TaskKeys;
    std::vector<std::string> Pinned;
};

void PrintTo(const PinCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PinTargetsTest : public LevelTaskPingTest, public ::testing::WithParamInterface<PinCase>
{
};

TEST_P(PinTargetsTest, EachTaskPinsTheObjectsItTargets)
{
    const PinCase& c = GetParam();
    const game::level::Level level = LevelWithTasks(c.TaskKeys);
    Pins().DoInit(level);
    EXPECT_EQ(Pinned(), c.Pinned);
    for (const auto& [object, pin] : Pins().usedPins)
    {
        ASSERT_TRUE(pin.alive());
        // Pins exist from DoInit on but stay dark until StartPing begins the pulse.
        EXPECT_EQ(AlphaOf(pin), 0.0F);
        EXPECT_EQ(pin->transform().Position(), object->transform().Position() + object->OffsetPanelsTop);
    }
}

// "task_build_farm02" asks for level 2, so the farms at levels 0 and 1 get pins and the one
// already at 2 does not. The tent key ending in 1 waits for level 2, which is why the camp at
// level 1 is pinned. When the farm03 task comes first, all three farms wait for level 3, and the
// farm02 task neither adds a second pin nor lowers that level. Take tasks pin nothing, even though
// the berry bush yields food.
INSTANTIATE_TEST_SUITE_P(
    Tasks,
    PinTargetsTest,
    ::testing::Values(PinCase{"OnlyTakeTasks", {"task_take_food", "task_take_wood", "task_take_gold"}, {}},
                      PinCase{"ExactKey", {"task_clear_rock01"}, {"rock01"}},
                      PinCase{"FarmsBelowTheLevel", {"task_build_farm02"}, {"farm00@2", "farm01@2"}},
                      PinCase{"TentKeyCountsOneLevelMore", {"task_build_tent01"}, {"tent01@2"}},
                      PinCase{"TwoTasksOnOneTargetMakeOnePin",
                              {"task_build_farm03", "task_build_farm02"},
                              {"farm00@3", "farm01@3", "farm02@3"}},
                      PinCase{"UnknownKey", {"task_clear_dragon01"}, {}}),
    [](const ::testing::TestParamInfo<PinCase>& testCase) { return testCase.param.Name; });

// Only the leading "task" is replaced by "act"; the rest of the key is kept, and may be empty.
TEST_F(LevelTaskPingTest, ActionKeyOfATaskKey)
{
    EXPECT_EQ(LevelTaskPingController::GetActionKey("task_build_farm02"), "act_build_farm02");
    EXPECT_EQ(LevelTaskPingController::GetActionKey("task"), "act");
}

TEST_F(LevelTaskPingTest, AKeyWithoutALevelDigitWaitsForLevelOneAndSaysSo)
{
    // With the digit gone from both keys, only this farm matches. It is pinned even though it
    // already stands at level 1, the level assumed when the key gives none.
    farm1.KeyAction = "act_build_farm";
    engine::log::Capture log;
    Pins().InitPins("task_build_farm");
    EXPECT_EQ(Pinned(), (std::vector<std::string>{"farm01@1"}));
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "task_build_farm"), 1);
}

TEST_F(LevelTaskPingTest, SettingOutRemovesAPinOnceTheWorkReachesItsLevel)
{
    Pins().DoInit(LevelWithTasks({"task_build_farm02", "task_clear_rock01", "task_build_tent01"}));
    SetOut(farm0);
    // Work on farm00 takes it from level 0 to 1, short of the 2 it waits for, so its pin stays.
    EXPECT_EQ(Pinned(), (std::vector<std::string>{"rock01", "farm00@2", "farm01@2", "tent01@2"}));
    // The reference is taken while the pin is still listed, so the last check can tell that the
    // pin object itself was destroyed and not just dropped from the list. Index 1 is farm01.
    const engine::Ref<engine::GameObject> farmPin = Pins().buildObjectsUsedPins.at(1).second.Pin;
    SetOut(farm1);
    SetOut(rock);
    SetOut(camp);
    // farm01 and the camp both go from level 1 to the 2 they wait for, and the rock has no level
    // to wait for, so these three pins go at once.
    EXPECT_EQ(Pinned(), (std::vector<std::string>{"farm00@2"}));
    EXPECT_FALSE(farmPin.alive());
}

TEST_F(LevelTaskPingTest, TheFirstPulseHoldsUntilTheLevelStarts)
{
    Pins().DoInit(LevelWithTasks({"task_clear_rock01"}));
    Pins().StartPing();
    // Half of the 0.5 s fade has passed, so alpha is about 0.5.
    StepSeconds(0.25F);
    EXPECT_NEAR(RockAlpha(), 0.5F, 0.05F);
    // Ten seconds is far beyond the 1 s hold, but the hold does not begin to count until
    // PingEnable is set.
    StepSeconds(10.0F);
    EXPECT_EQ(RockAlpha(), 1.0F);
    Pins().PingEnable = true;
    // The hold, then the fade out.
    StepSeconds(1.0F + 0.25F);
    EXPECT_NEAR(RockAlpha(), 0.5F, 0.05F);
    // Together with the 0.25 s already faded this makes 0.6 s, past the end of the 0.5 s fade and
    // about 0.1 s into the 2 s pause.
    StepSeconds(0.35F);
    EXPECT_EQ(RockAlpha(), 0.0F);
    // The pause between pulses, then the next one fades in.
    StepSeconds(2.2F);
    EXPECT_NEAR(RockAlpha(), 0.5F, 0.1F);
}

TEST_F(LevelTaskPingTest, APausedLevelFreezesThePulse)
{
    Pins().DoInit(LevelWithTasks({"task_clear_rock01"}));
    Pins().StartPing();
    StepSeconds(0.25F);
    world.GetClock().TimeScale = 0.0F;
    // The fade shows the time it had counted when the pause began: half lit, and held there.
    Step();
    const float lit = RockAlpha();
    ASSERT_NEAR(lit, 0.5F, 0.1F);
    // Frames still run here, but scaled time stands still, so alpha must stay exactly equal and
    // not just close.
    StepSeconds(5.0F);
    EXPECT_EQ(RockAlpha(), lit);
    // Going on, it finishes the fade from where it stood.
    world.GetClock().TimeScale = 1.0F;
    // The fade has now counted about 0.4 s of its 0.5 s, so it is brighter but not full; the next
    // 0.2 s takes it past the end.
    StepSeconds(0.15F);
    EXPECT_GT(RockAlpha(), lit);
    EXPECT_LT(RockAlpha(), 1.0F);
    StepSeconds(0.2F);
    EXPECT_EQ(RockAlpha(), 1.0F);
}

TEST_F(LevelTaskPingTest, APinShowsNothingOnceItsTargetIsGone)
{
    Pins().DoInit(LevelWithTasks({"task_clear_rock01", "task_build_farm02"}));
    Pins().PingEnable = true;
    Pins().StartPing();
    world.Destroy(rock.gameObject());
    // A building counts as gone when its node is free, even though the farm object itself still
    // exists.
    farm1.Node->IsFree = true;
    // 0.75 s is past the fade in and inside the hold, so a pin that is shown stands at full alpha.
    StepSeconds(0.75F);
    // The pin of a vanished target keeps its place in the list and its object; it is only kept
    // dark.
    ASSERT_EQ(Pins().usedPins.size(), 1U);
    EXPECT_TRUE(Pins().usedPins[0].second.alive());
    EXPECT_EQ(RockAlpha(), 0.0F);
    EXPECT_EQ(AlphaOf(Pins().buildObjectsUsedPins.at(0).second.Pin), 1.0F);
    EXPECT_EQ(AlphaOf(Pins().buildObjectsUsedPins.at(1).second.Pin), 0.0F);
}

TEST_F(LevelTaskPingTest, ABuildingThatReachedItsLevelShowsNothing)
{
    Pins().DoInit(LevelWithTasks({"task_build_farm02"}));
    Pins().StartPing();
    // The level changes after DoInit, because a farm already at level 2 would get no pin at all.
    // Its pin stays listed but dark, while farm00 still needs level 2 and lights up.
    farm1.Upgrade = 2;
    StepSeconds(0.75F);
    EXPECT_EQ(AlphaOf(Pins().buildObjectsUsedPins.at(0).second.Pin), 1.0F);
    EXPECT_EQ(AlphaOf(Pins().buildObjectsUsedPins.at(1).second.Pin), 0.0F);
}

struct FlashCase
{
    std::string Name;
    std::vector<Resource> Cost;
    bool CampFlashes = false;
    bool BerryFlashes = false;
};

void PrintTo(const FlashCase& c, std::ostream* os)
{
    *os << c.Name;
}

class NoResourceFlashTest : public LevelTaskPingTest, public ::testing::WithParamInterface<FlashCase>
{
};

TEST_P(NoResourceFlashTest, OnlyTheFirstUncoveredEntryFlashesItsSources)
{
    const FlashCase& c = GetParam();
    // The level has no tasks, so the flashes are seen to work without any pin.
    Pins().DoInit(LevelWithTasks({}));
    // Every worker is out: only the camp's maximum counts.
    Stock().Resources = {{Types::Food, 1}, {Types::Worker, 0}};
    game::level::OverseerController::I().OnNotEnoughtResources(c.Cost, rock);
    EXPECT_EQ(camp.NoResourcePingRunning(), c.CampFlashes);
    EXPECT_EQ(berry.NoResourcePingRunning(), c.BerryFlashes);
    // The rock is the object the cost was for, not a source of what is missing, so it must stay
    // still.
    EXPECT_FALSE(rock.NoResourcePingRunning());
}

// The stock holds 1 food and no free workers, and the camp's maximum is 2. A cost of 3 workers
// exceeds that maximum and flashes the camp, while 2 workers count as covered although none is
// free, so the check moves on to the food. Needing 5 food against 1 flashes the berry bush, but 1
// food is covered exactly and skipped. Swapping the first two cases' entries swaps which source
// flashes, as the check stops at the first shortage.
INSTANTIATE_TEST_SUITE_P(
    Costs,
    NoResourceFlashTest,
    ::testing::Values(
        FlashCase{"WorkersFirst", {{Types::Worker, 3}, {Types::Food, 5}}, true, false},
        FlashCase{"FoodFirst", {{Types::Food, 5}, {Types::Worker, 3}}, false, true},
        FlashCase{"WorkersWithinTheCampsMaximum", {{Types::Worker, 2}, {Types::Food, 5}}, false, true},
        FlashCase{"CoveredEntriesAreSkipped", {{Types::Food, 1}, {Types::Worker, 3}}, true, false}),
    [](const ::testing::TestParamInfo<FlashCase>& testCase) { return testCase.param.Name; });

}  // namespace
}  // namespace level_world_test

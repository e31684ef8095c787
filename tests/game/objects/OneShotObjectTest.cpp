/*
 * Runs one-shot objects through complete jobs of work in a small test world and checks what the
 * level sees: reward, score, task progress, removal, picture and highlighting. The fixture writes
 * its own action table and steps the world until the configuration has loaded, so an object
 * spawned afterwards can read its row by KeyAction. A job is a routine around Use that hands the
 * reward to a callback and then sets a `done` flag; tests step frames until that flag is set. The
 * kind suite records events as strings in one trace, because the order of events differs between
 * kinds and is part of what is checked.
 */
#include "game/objects/OneShotObject.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/ConfigManager.h"
#include "game/level/HudBar.h"
#include "game/level/LevelTaskController.h"
#include "tests/game/level/LevelWorldFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::objects::OneShotObject;

// The actions the tests' objects read; the characters' column comes first.
constexpr const char* ACTIONS = "Key,Worker,Food,Stone,Wood,Gold,Gem,Give_Item,Give_Amount,Duration\n"
                                "act_take_gold01,1,,,,,,Gold,2,0.5\n"
                                "act_restore_statue01,3,,2,,,,,,2\n";

// Stands in for the level's GUI. The hide calls do nothing and ShowActionInfo just counts, so a
// test can tell from the count whether hovering over an object raised a tooltip.
class TooltipGui final : public game::level::IGameGUIManager
{
public:
    int Shown = 0;

    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void ShowActionInfo(const std::string& /*title*/,
                        const std::vector<Resource>& /*required*/,
                        const std::vector<Resource>& /*income*/,
                        game::level::BaseInObject* /*obj*/) override
    {
        ++Shown;
    }
};

class OneShotTest : public LevelWorldTest
{
protected:
    OneShotTest()
    {
        std::filesystem::create_directories(root / "data" / "Configs");
        // The directory has to exist first, since an ofstream creates no folders. The temporary
        // stream closes at the end of the statement, so the table is complete on disk before the
        // build below.
        std::ofstream(root / "data" / "Configs" / "Actions.csv") << ACTIONS;
        world.Provide<game::level::IGameGUIManager>(&tooltips);
        game::level::Level level;
        // The task has the same key as the objects that Spawn makes, so one completed work moves
        // its Value from 0 to 1, which the kind suite checks.
        level.Task1 = game::level::Task{"act_take_gold01", 5};
        game::level::LevelTaskController::I().DoInit(level);
        FinishBuild();
        auto& config = game::level::ConfigManager::Instance();
        // The limit of 600 frames keeps a load that does not finish from hanging the test run.
        for (int i = 0; i < 600 && !config.LoadEnded(); ++i)
        {
            Step();
        }
    }

public:
    // A one-shot of kind T with the gold key, its used sprite named "used", available.
    template <typename T>
    static OneShotObject& Spawn(OneShotTest& test)
    {
        // Built as the concrete kind T but returned as the base type. Being static and taking the
        // fixture as an argument, Spawn fits the plain function slot in KindCase, and it is public
        // because the case table takes its address from outside the class.
        auto& object = test.MakeObject<T>("oneshot01", {0.0F, 0.0F}, {},
                                          [](T& o)
                                          {
                                              o.KeyAction = "act_take_gold01";
                                              o.usedSprite = "used";
                                          });
        object.Available = true;
        return object;
    }

protected:
    // Starts one character's work at the object; `done` is set when its routine ends.
    void StartWork(OneShotObject& object, OneShotObject::ResourcesCallback callback, bool* done)
    {
        // The started routine's handle is dropped; its end is reported through `done` alone. The
        // flag and whatever the callback captures must therefore outlive the routine.
        static_cast<void>(world.Routines().Start(nullptr, RunUse(&object, std::move(callback), done)));
    }

    // The optional stays empty if the callback is not called, which tells a character that got no
    // reward from one that was handed an empty list.
    static OneShotObject::ResourcesCallback Into(std::optional<std::vector<Resource>>* reward)
    {
        return [reward](std::vector<Resource> r) { *reward = std::move(r); };
    }

    // Runs one character's work at the object to its end; the reward it was handed, if any.
    std::optional<std::vector<Resource>> Work(OneShotObject& object)
    {
        std::optional<std::vector<Resource>> reward;
        bool done = false;
        StartWork(object, Into(&reward), &done);
        // At 60 frames a second this allows 20 seconds of work, after which the reward is returned
        // as it stands.
        for (int i = 0; i < 60 * 20 && !done; ++i)
        {
            Step();
        }
        return reward;
    }

    // A static coroutine with by-value parameters: they are kept in its frame, so the callback
    // survives the suspensions inside Use. The object and the flag are held by pointer and stay
    // the caller's to keep alive.
    static engine::Routine
    RunUse(OneShotObject* object, OneShotObject::ResourcesCallback callback, bool* done)
    {
        co_await object->Use(std::move(callback));
        *done = true;
    }

    TooltipGui tooltips;
};

// What a completion lets the level see, in order: the reward, the score, the task and the
// removal event, with the object's state when the removal is raised.
struct KindCase
{
    // Also used as the googletest case name, so it must be unique in the suite and hold just
    // letters, digits and underscores.
    std::string Name;
    std::function<OneShotObject&(OneShotTest&)> Spawn;
    std::vector<std::string> Trace;
    // The used picture shows once the work is done.
    bool ShowsUsedSprite = false;
    // It still highlights after use (until the usual rules say no).
    bool CanPingAfter = true;
    // When false, the object is expected to be gone by the time its work routine ends.
    bool StaysOnMap = true;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase; without it a failure would print the raw bytes of the case.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OneShotKindTest : public OneShotTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(OneShotKindTest, ACompletionGivesTheWholeRewardAFlat200AndTheTaskInTheKindsOrder)
{
    const KindCase& c = GetParam();
    OneShotObject& object = c.Spawn(*this);
    // A reference that can be asked afterwards whether the object is still alive, which differs
    // between kinds.
    const engine::Ref<OneShotObject> ref = &object;
    // A gem in the reward stays in it, and a stock-take key still counts for its task.
    object.Resources = {Resource(Types::Gold, 2), Resource(Types::Gem, 1)};
    std::vector<std::string> trace;
    Manager().OnScoreChanged.Add([&trace](int) { trace.emplace_back("score"); }, this);
    game::level::LevelTaskController::I().OnTaskUpdated.Add(
        [&trace](const game::level::Task&) { trace.emplace_back("task"); }, this);
    // The state is read inside the handler because several kinds change it just before or just
    // after the removal. The `:d` format prints the flags as 0 or 1, giving for example "destroyed
    // used=0 sprite=1 ping=1".
    object.SubscribeOnDestroyed(
        [&trace, &object](const game::level::NodePtr&)
        {
            const bool sprite = object.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name == "used";
            trace.push_back(fmt::format("destroyed used={:d} sprite={:d} ping={:d}", object.Used(), sprite,
                                        object.CanPing));
        },
        this);
    const int scoreBefore = Manager().scores;
    // Taken before the work, since it is still needed after the kinds that leave the map have
    // gone.
    const game::level::NodePtr node = object.Node;

    // Starts as true so that the check below also fails if the reward callback never ran.
    bool nodeFreeAtReward = true;
    std::optional<std::vector<Resource>> reward;
    bool done = false;
    const OneShotObject::ResourcesCallback callback = [&](std::vector<Resource> r)
    {
        trace.emplace_back("reward");
        nodeFreeAtReward = node->IsFree;
        reward = std::move(r);
    };
    StartWork(object, callback, &done);
    // The gold row's work lasts 0.5 seconds, about 30 frames, so 120 leave ample room.
    for (int i = 0; i < 120 && !done; ++i)
    {
        Step();
    }
    ASSERT_TRUE(done);

    EXPECT_EQ(trace, c.Trace);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(*reward, (std::vector<Resource>{Resource(Types::Gold, 2), Resource(Types::Gem, 1)}));
    // The node is still occupied while the reward is handed over and is free once the routine has
    // ended.
    EXPECT_FALSE(nodeFreeAtReward);
    EXPECT_TRUE(node->IsFree);
    EXPECT_EQ(Manager().scores - scoreBefore, OneShotObject::SCORE);
    EXPECT_EQ(game::level::LevelTaskController::I().Tasks().front().Value, 1);
    EXPECT_EQ(ref.alive(), c.StaysOnMap);
    EXPECT_TRUE(object.Used());
    EXPECT_FALSE(object.CanBeUsed());
    EXPECT_EQ(object.CanPing, c.CanPingAfter);
    if (c.StaysOnMap)
    {
        EXPECT_EQ(object.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name == "used",
                  c.ShowsUsedSprite);
    }
    // No further order follows: the crew count is not restored.
    EXPECT_EQ(object.CountStages, 0);
    EXPECT_EQ(object.WaitingWorkers, 0);
    EXPECT_TRUE(awards.Calls.empty());
}

// In the traces with used=0 the object becomes used after the removal event, as Used() is true for
// every kind at the end.
const std::vector<std::string> USUAL{"reward", "task", "score", "destroyed used=0 sprite=1 ping=1"};
const std::vector<std::string> USUAL_NO_SPRITE{"reward", "task", "score", "destroyed used=0 sprite=0 ping=1"};
const std::vector<std::string> PING_OFF_FIRST{"reward", "task", "score", "destroyed used=0 sprite=0 ping=0"};
const std::vector<std::string> SCORE_FIRST{"reward", "score", "task", "destroyed used=0 sprite=1 ping=1"};
const std::vector<std::string> USED_BEFORE_REMOVAL{"reward", "score", "task",
                                                   "destroyed used=1 sprite=0 ping=1"};
// The used picture is still missing at the removal, yet House, which has this trace, must show it
// once the work is done.
const std::vector<std::string> SPRITE_LAST{"reward", "score", "task", "destroyed used=0 sprite=0 ping=1"};

using namespace game::objects;

// The flags after the trace are, in order, ShowsUsedSprite, CanPingAfter and StaysOnMap; omitted
// ones keep their defaults of false, true and true. HerbalistHut thus stays and can still ping but
// shows no used picture, while LotusFlower fails all three. Excavations has ping=1 in its trace
// but false here, so its highlighting is switched off after the removal event.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    OneShotKindTest,
    ::testing::Values(
        KindCase{"AppleTree", &OneShotTest::Spawn<AppleTreeObject>, USUAL, true},
        KindCase{"Chest", &OneShotTest::Spawn<ChestObject>, SCORE_FIRST, true},
        KindCase{"DragonHome", &OneShotTest::Spawn<DragonHomeObject>, USUAL, true},
        KindCase{"Excavations", &OneShotTest::Spawn<ExcavationsPlaceObject>, USUAL_NO_SPRITE, false, false},
        KindCase{"FireGate", &OneShotTest::Spawn<FireGateObject>, USUAL, true},
        KindCase{"FriksHome", &OneShotTest::Spawn<FriksHomeObject>, SCORE_FIRST, true},
        KindCase{"HerbalistHut", &OneShotTest::Spawn<HerbalistHutObject>, USED_BEFORE_REMOVAL},
        KindCase{"House", &OneShotTest::Spawn<HouseObject>, SPRITE_LAST, true},
        KindCase{"Library", &OneShotTest::Spawn<LibraryObject>, USUAL_NO_SPRITE},
        KindCase{"LotusFlower", &OneShotTest::Spawn<LotusFlowerObject>, PING_OFF_FIRST, false, false, false},
        KindCase{"MoonStone", &OneShotTest::Spawn<MoonStoneObject>, PING_OFF_FIRST, false, false, false},
        KindCase{"PeliasHouse", &OneShotTest::Spawn<PeliasHouseObject>, PING_OFF_FIRST, false, false},
        KindCase{"Meteorite", &OneShotTest::Spawn<MeteoriteObject>, USUAL, true},
        KindCase{"Statue", &OneShotTest::Spawn<StatueObject>, USUAL, true},
        KindCase{"WaterLily", &OneShotTest::Spawn<WaterLily>, USUAL, true},
        KindCase{"MineEntrance", &OneShotTest::Spawn<MineEntranceObject>, USUAL_NO_SPRITE, false, false},
        KindCase{"Oasis", &OneShotTest::Spawn<OasisObject>, USUAL_NO_SPRITE, false, false},
        KindCase{"VolcanoEntrance", &OneShotTest::Spawn<VolcanoEntrance>, USUAL_NO_SPRITE, false, false},
        KindCase{"PalaceOfCirce", &OneShotTest::Spawn<PalaceOfCirceObject>, USED_BEFORE_REMOVAL}),
    [](const ::testing::TestParamInfo<KindCase>& testCase) { return testCase.param.Name; });

TEST_F(OneShotTest, OnlyTheLastOfACrewOfThreeToFinishIsRewarded)
{
    OneShotObject& statue = Spawn<StatueObject>(*this);
    statue.KeyAction = "act_restore_statue01";
    // Spawn gave the statue the gold key, so the row has to be read again after the key changes.
    // The new row asks for three workers and two seconds.
    statue.GetAction();
    ASSERT_EQ(statue.CountCharacters(), 3);
    std::array<std::optional<std::vector<Resource>>, 3> rewards;
    std::array<bool, 3> done{};
    for (int i = 0; i < 3; ++i)
    {
        StartWork(statue, Into(&rewards[i]), &done[i]);
        Step(30);
        EXPECT_EQ(statue.WaitingWorkers, i + 1);
    }
    // Two seconds of work from the third's arrival, 30 frames of which have passed: the early ones
    // waited for it.
    Step(120 - 30 - 2);
    EXPECT_EQ(done, (std::array<bool, 3>{false, false, false}));
    // The third arrived 118 frames ago and four more make 122, just past the 120 of two seconds.
    // The first has been there for 178 frames, so it would have finished long ago had it counted
    // from its own arrival.
    Step(4);
    EXPECT_EQ(done, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(statue.Used());
    // Counted rather than looked up by index, because the test does not fix which of the first two
    // gets the reward.
    const auto rewarded =
        std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r.has_value(); });
    EXPECT_EQ(rewarded, 1);
    // The third began counting in the frame it arrived, so it finished first and went empty-handed.
    EXPECT_FALSE(rewards[2].has_value());
    EXPECT_EQ(statue.WaitingWorkers, 0);
}

TEST_F(OneShotTest, AUsedObjectShowsNoTooltipAndIsNeverHighlightedAgain)
{
    OneShotObject& chest = Spawn<ChestObject>(*this);
    chest.OnPointerEnter({});
    // Shows that the tooltip does appear before use, which gives the unchanged count after the
    // work its meaning.
    EXPECT_EQ(tooltips.Shown, 1);
    ASSERT_TRUE(Work(chest).has_value());
    chest.OnPointerEnter({});
    EXPECT_EQ(tooltips.Shown, 1);
    // A chest keeps CanPing true after use, as its row in the kind suite says, so the refusal here
    // must come from the check itself.
    chest.CheckShouldPing();
    EXPECT_FALSE(chest.PingHeld());
}

// The work bar shows only for works longer than a second; even no work at all takes a frame.
struct DurationCase
{
    std::string Name;
    float Duration = 0.0F;
    // Expected frames from start to end of the work, with one frame of tolerance either way.
    int Frames = 0;
    bool Bar = false;
};

void PrintTo(const DurationCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OneShotDurationTest : public OneShotTest, public ::testing::WithParamInterface<DurationCase>
{
};

TEST_P(OneShotDurationTest, TheBarShowsForWorksOverASecond)
{
    const DurationCase& c = GetParam();
    // The template must be on disk before the object's work asks for a bar by that name.
    WriteTemplate("workbar", R"({"name": "workbar", "components": [{"type": "HudBar"}]})");
    OneShotObject& lily = Spawn<WaterLily>(*this);
    lily.workbarprefab = "workbar";
    // Replaces the 0.5 seconds from the action table.
    lily.DurationWork = c.Duration;
    bool done = false;
    std::optional<std::vector<Resource>> reward;
    StartWork(lily, Into(&reward), &done);
    int frames = 0;
    bool barSeen = false;
    float barValue = 0.0F;
    while (!done && frames < 600)
    {
        Step();
        ++frames;
        // Both tests are needed: there may be no bar at all, or one that exists but is hidden.
        if (auto* bar = lily.WorkBar().live(); bar != nullptr && bar->gameObject().ActiveSelf())
        {
            barSeen = true;
            // Holds the last value seen while the bar was visible, because it is hidden by the
            // time the loop ends. The value counts seconds of work, so it should end close to the
            // duration.
            barValue = bar->Value;
        }
    }
    EXPECT_NEAR(frames, c.Frames, 1);
    EXPECT_EQ(barSeen, c.Bar);
    if (c.Bar)
    {
        EXPECT_NEAR(barValue, c.Duration, 0.05F);
        EXPECT_FALSE(lily.WorkBar()->gameObject().ActiveSelf());
    }
}

// The frame counts are the duration times 60 plus one: 0 gives 1, 1.0 gives 61 and 1.2 gives 73.
// Exactly one second is the boundary and still shows no bar.
INSTANTIATE_TEST_SUITE_P(Durations,
                         OneShotDurationTest,
                         ::testing::Values(DurationCase{"None", 0.0F, 1, false},
                                           DurationCase{"OneSecond", 1.0F, 61, false},
                                           DurationCase{"OverASecond", 1.2F, 73, true}),
                         [](const ::testing::TestParamInfo<DurationCase>& testCase)
                         { return testCase.param.Name; });

}  // namespace
}  // namespace level_world_test

/*
 * Checks how a level's stock of resources changes and what the manager answers when a cost is held
 * against it. The tables seed the list directly through Stock(), then act or ask through
 * Manager(), and both work on the same list. One table runs a sequence of additions and payments
 * and looks at what is left; the other sets up characters and materials and asks three checks
 * about one cost. The single tests cover the static list helpers, the independence of the stock
 * from lists passed in, and the order and content of the events. Lists are compared as text, so
 * kind, count and order are checked together.
 */
#include "game/level/GameResourceManager.h"

#include "tests/game/level/LevelWorldFixture.h"

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

class GameResourceManagerTest : public LevelWorldTest
{
};

using List = std::vector<Resource>;

// Gives text such as "[Wood - 3, Food - 2]", or "[]" for an empty list. Comparing two of these
// also compares the order of entries, and a failed check prints readable lists.
std::string Describe(const List& list)
{
    std::string text;
    for (const Resource& r : list)
    {
        // The separator depends on whether text already holds something, so the first entry gets
        // none and no trailing comma has to be cut off.
        text += (text.empty() ? "" : ", ") + r.ToString();
    }
    return "[" + text + "]";
}

// One change of the stock: an addition or a payment.
struct Change
{
    // True sends the list to AddResources, false to TakeResources. A payment is written with
    // positive counts: paying five wood is {Wood, 5}, not {Wood, -5}.
    bool Add;
    List Resources;
};

struct StockCase
{
    std::string Name;
    List Start;
    std::vector<Change> Changes;
    // The stock afterwards, entries in their order.
    List Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StockCase. With it a failing case is shown by its name.
void PrintTo(const StockCase& c, std::ostream* out)
{
    *out << c.Name;
}

class StockTable : public GameResourceManagerTest, public ::testing::WithParamInterface<StockCase>
{
};

TEST_P(StockTable, ChangesLeaveTheStockInOrder)
{
    const StockCase& c = GetParam();
    // Only the seeding bypasses the manager; the changes under test go through it.
    Stock().AddResources(c.Start);
    for (const Change& change : c.Changes)
    {
        if (change.Add)
        {
            Manager().AddResources(change.Resources, false);
        }
        else
        {
            // A null object means that nothing in particular is being paid for.
            Manager().TakeResources(change.Resources, nullptr);
        }
    }
    EXPECT_EQ(Describe(Stock().Resources), Describe(c.Expected));
}

// In the first case wood 5 - 5 leaves 0, so the middle entry goes, and the later 2 wood land
// behind stone instead of in the old place. Entries of one kind are summed: food 1 + 2 + 4 = 7.
// Paying 5 gold out of 2 leaves no entry, not one of -3. A payment of -4 food is ignored and does
// not raise 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    GameResourceManager,
    StockTable,
    ::testing::Values(StockCase{"PayingTheWholeWoodRemovesItsEntryAndTheNextDeliveryAppendsIt",
                                {{Types::Food, 3}, {Types::Wood, 5}, {Types::Stone, 1}},
                                {{false, {{Types::Wood, 5}}}, {true, {{Types::Wood, 2}}}},
                                {{Types::Food, 3}, {Types::Stone, 1}, {Types::Wood, 2}}},
                      StockCase{"TwoEntriesOfOneKindAddIntoOneEntry",
                                {{Types::Food, 1}},
                                {{true, {{Types::Food, 2}, {Types::Wood, 1}, {Types::Food, 4}}}},
                                {{Types::Food, 7}, {Types::Wood, 1}}},
                      StockCase{"APaymentLargerThanTheStockRemovesTheEntry",
                                {{Types::Gold, 2}, {Types::Food, 1}},
                                {{false, {{Types::Gold, 5}}}},
                                {{Types::Food, 1}}},
                      StockCase{"KindsTheStockLacksAndEntriesOfZeroChangeNothing",
                                {{Types::Food, 2}},
                                {{false, {{Types::Wood, 3}, {Types::Food, 0}, {Types::Food, -4}}}},
                                {{Types::Food, 2}}},
                      StockCase{"ARefundAddsBackTheHeroMarkAsANewEntry",
                                {{Types::Food, 4}, {Types::Jaison, 1}},
                                {{false, {{Types::Food, 2}, {Types::Jaison, 1}}},
                                 {true, {{Types::Food, 2}, {Types::Jaison, 1}}}},
                                {{Types::Food, 4}, {Types::Jaison, 1}}},
                      StockCase{"AWorkerEntryOfARefundStaysInTheList",
                                {},
                                {{true, {{Types::Worker, 2}}}},
                                {{Types::Worker, 2}}}),
    [](const ::testing::TestParamInfo<StockCase>& testCase) { return testCase.param.Name; });

// The same list is delivered twice and the stock is then edited. If the stock kept a link to the
// caller's record, the second delivery or the edit would show up in cost.
TEST_F(GameResourceManagerTest, TheStockKeepsRecordsOfItsOwn)
{
    const List cost{{Types::Wood, 3}};
    Manager().AddResources(cost, false);
    Manager().AddResources(cost, false);
    // The two deliveries made 3 + 3 = 6 wood; SetResources replaces that with 1 and does not add
    // to it.
    Stock().SetResources(Types::Wood, 1);
    EXPECT_EQ(cost.front().Count, 3);
    EXPECT_EQ(game::level::GameResourceManager::GetCountResource(Types::Wood, Stock().Resources), 1);
}

TEST_F(GameResourceManagerTest, DeltaAndSignHelpers)
{
    using game::level::GameResourceManager;
    // The delta is the second list minus the first: 8 - 5 = 3.
    EXPECT_EQ(Describe(GameResourceManager::GetDeltaResource(List{{Types::Food, 5}}, List{{Types::Food, 8}})),
              Describe({{Types::Food, 3}}));
    // A kind found only in the first list keeps its count and its sign, so 4 wood against nothing
    // gives 4, not -4.
    EXPECT_EQ(
        Describe(GameResourceManager::GetDeltaResource(List{{Types::Wood, 4}, {Types::Gold, 1}}, List{})),
        Describe({{Types::Wood, 4}, {Types::Gold, 1}}));
    // The sign is flipped entry by entry, so a negative count turns positive as well.
    EXPECT_EQ(Describe(GameResourceManager::ChangeSign(List{{Types::Food, 2}, {Types::Worker, -1}})),
              Describe({{Types::Food, -2}, {Types::Worker, 1}}));
    // All entries of the kind are summed, 2 + 3 = 5, and the 9 wood between them are skipped.
    EXPECT_EQ(GameResourceManager::GetCountResource(
                  Types::Food, List{{Types::Food, 2}, {Types::Wood, 9}, {Types::Food, 3}}),
              5);
}

// What the checks answer for a cost, with Jason, the camp and the stock as the case sets them.
struct CheckCase
{
    std::string Name;
    List Stock;
    List Cost;
    // Whether the level has Jason as a character. This is separate from a Jaison entry in Stock,
    // which the cases set on its own.
    bool JasonExists;
    // Workers of a two-worker camp that are out working.
    int BusyWorkers;
    // The cost against the stock list alone, characters included.
    bool Exist;
    // Materials still come from the stock, but characters are measured by what the level has or
    // can house, even when they are out.
    bool ExistMaxCharacters;
    // The characters of the cost only; missing materials do not make this false.
    bool CharactersExist;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CheckTable : public GameResourceManagerTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(CheckTable, AnswersForTheCost)
{
    const CheckCase& c = GetParam();
    // The camp's capacity of two is the limit that the worker cases are measured against.
    MakeCamp({0.0F, 0.0F}, {Point(10.0F, 0.0F)}, 2);
    if (c.JasonExists)
    {
        Stock().Jason = &world.CreateObject("jason").AddComponent<game::level::BaseCharacter>();
    }
    for (int i = 0; i < c.BusyWorkers; ++i)
    {
        auto& worker = world.CreateObject("worker").AddComponent<game::level::BaseCharacter>();
        worker.SetStage(game::level::BaseCharacter::Stages::Working);
        // A busy worker is listed among the level's characters, while the stock list gets no entry
        // for it.
        Stock().Characters.emplace_back(&worker);
    }
    Stock().AddResources(c.Stock);
    EXPECT_EQ(Manager().RequiredResourcesExist(c.Cost), c.Exist);
    EXPECT_EQ(Manager().RequiredResourcesExistMaxCharacters(c.Cost), c.ExistMaxCharacters);
    EXPECT_EQ(Manager().RequiredCharactersExits(c.Cost), c.CharactersExist);
}

// The three answers part ways when stock and characters disagree. With one worker busy and an
// empty stock, a cost of 2 workers fails the first check but fits the camp of two; 3 workers
// exceed it and fail everywhere. Without Jason his entry in the stock satisfies only the first
// check. Two costs of 2 food are covered by exactly 4. An empty cost passes all three, even with
// both workers out.
INSTANTIATE_TEST_SUITE_P(
    GameResourceManager,
    CheckTable,
    ::testing::Values(
        CheckCase{"JasonIdle", {{Types::Jaison, 1}}, {{Types::Jaison, 1}}, true, 0, true, true, true},
        CheckCase{"JasonOutWorkingCanStillBeOrdered", {}, {{Types::Jaison, 1}}, true, 0, false, true, true},
        CheckCase{
            "NoJasonInTheLevel", {{Types::Jaison, 1}}, {{Types::Jaison, 1}}, false, 0, true, false, false},
        CheckCase{"WorkersBusyButWithinCapacity", {}, {{Types::Worker, 2}}, false, 1, false, true, true},
        CheckCase{"MoreWorkersThanTheCampHolds", {}, {{Types::Worker, 3}}, false, 0, false, false, false},
        CheckCase{"MaterialsShort", {{Types::Wood, 2}}, {{Types::Wood, 3}}, false, 0, false, false, true},
        CheckCase{"MaterialsOfOneKindAddUp",
                  {{Types::Food, 4}, {Types::Gem, 1}},
                  {{Types::Food, 2}, {Types::Food, 2}, {Types::Gem, 1}},
                  false,
                  0,
                  true,
                  true,
                  true},
        CheckCase{"EmptyCost", {}, {}, false, 2, true, true, true}),
    [](const ::testing::TestParamInfo<CheckCase>& testCase) { return testCase.param.Name; });

// Asks about single entries on the stock itself. Characters are held against the camp's size or
// their presence in the level, materials against the listed count, and an exact match is enough in
// both cases.
TEST_F(GameResourceManagerTest, OneEntryCheckAgainstTheLevelsCharacters)
{
    MakeCamp({0.0F, 0.0F}, {Point(10.0F, 0.0F)}, 3);
    Stock().AddResources(List{{Types::Stone, 2}});
    EXPECT_TRUE(Stock().RequiredResourceExistMaxCharacters({Types::Worker, 3}));
    EXPECT_FALSE(Stock().RequiredResourceExistMaxCharacters({Types::Worker, 4}));
    // The test sets up no Medea, so even one of her cannot be had.
    EXPECT_FALSE(Stock().RequiredResourceExistMaxCharacters({Types::Medea, 1}));
    EXPECT_TRUE(Stock().RequiredResourceExistMaxCharacters({Types::Stone, 2}));
    EXPECT_FALSE(Stock().RequiredResourceExistMaxCharacters({Types::Stone, 3}));
}

TEST_F(GameResourceManagerTest, ALevelWithoutACampHasNoWorkersToGive)
{
    EXPECT_FALSE(Manager().CampObject());
    EXPECT_FALSE(Manager().RequiredResourcesExist(List{{Types::Worker, 1}}));
    EXPECT_FALSE(Manager().RequiredResourcesExistMaxCharacters(List{{Types::Worker, 1}}));
    // An entry of zero is met by an empty stock, so a missing kind counts as 0 and does not fail
    // by itself.
    EXPECT_TRUE(Manager().RequiredResourcesExistMaxCharacters(List{{Types::Food, 0}}));
}

// All listeners write to one log, which makes the order between different events checkable and not
// just their number.
TEST_F(GameResourceManagerTest, ADeliveryFeedsTrophiesThenAddsThenUpdatesTakeTasksThenRaisesTheChange)
{
    game::level::Level level;
    // The tasks are placed as stone, wood, food, while the updates are expected as food, wood,
    // stone. The order in the log therefore does not follow the slots of the level.
    level.Task1 = game::level::Task{"act_take_stone", 10};
    level.Task2 = game::level::Task{"act_take_wood", 10};
    level.Task3 = game::level::Task{"act_take_food", 10};
    game::level::LevelTaskController::I().DoInit(level);
    std::vector<std::string> log;
    game::level::LevelTaskController::I().OnTaskUpdated.Add(
        [&log](const game::level::Task& t) { log.push_back(fmt::format("task {} {}", t.Key, t.Value)); });
    Manager().OnResourcesAdded.Add(
        [&](const List& added, bool action) {
            // The awards keep a list of their own, so its size is logged here. A 4 shows that all
            // four trophy calls came before this event.
            log.push_back(fmt::format("added {} {} awards {}", Describe(added), action, awards.Calls.size()));
        });
    Manager().OnResourcesChanged.Add([&log](const List& stock)
                                     { log.push_back("changed " + Describe(stock)); });

    Manager().AddResources(List{{Types::Wood, 3}, {Types::Food, 2}}, true);

    // Kinds missing from the delivery are reported too, with 0, and in a fixed order that is not
    // that of the delivered list.
    const std::vector<std::pair<std::string, int>> expectedAwards{
        {"award_food", 2}, {"award_wood", 3}, {"award_stone", 0}, {"award_gold", 0}};
    EXPECT_EQ(awards.Calls, expectedAwards);
    const std::vector<std::string> expected{"added [Wood - 3, Food - 2] true awards 4",
                                            "task act_take_food 2", "task act_take_wood 3",
                                            "task act_take_stone 0", "changed [Wood - 3, Food - 2]"};
    EXPECT_EQ(log, expected);
}

TEST_F(GameResourceManagerTest, APaymentRaisesTheNegatedCostWithTheObjectPaidFor)
{
    auto& tree = MakeObject<game::level::BaseInObject>("tree01", {5.0F, 5.0F}, {});
    Stock().AddResources(List{{Types::Food, 5}});
    List taken;
    game::level::BaseInObject* paidFor = nullptr;
    int changes = 0;
    Manager().OnResourcesTaked.Add(
        [&](const List& list, game::level::BaseInObject* obj)
        {
            taken = list;
            paidFor = obj;
        });
    Manager().OnResourcesChanged.Add([&changes](const List&) { ++changes; });
    // The stock has no worker entry. The event still carries the worker as -1, while the stock
    // only loses the food: 5 - 2 = 3.
    Manager().TakeResources(List{{Types::Food, 2}, {Types::Worker, 1}}, &tree);
    EXPECT_EQ(Describe(taken), Describe({{Types::Food, -2}, {Types::Worker, -1}}));
    EXPECT_EQ(paidFor, &tree);
    // The change is raised once for the whole payment, not once per entry.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Describe(Stock().Resources), Describe({{Types::Food, 3}}));
}

}  // namespace
}  // namespace level_world_test

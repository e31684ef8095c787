/*
 * Checks a bag that deals out values by weight: a template holds each value as often as its
 * weight, draws take items out at random, and an emptied bag refills from the template on the next
 * draw. DrawPass takes one template's worth of draws and Counts turns the result into a tally, so
 * passes can be compared without regard to order.
 */
#include "game/foundation/RandomBlock.h"

#include "game/foundation/GameBonus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{

using game::foundation::RandomBlock;
using BonusTypes = game::foundation::GameBonus::GameBonusTypes;

template <typename T>
std::map<T, int> Counts(const std::vector<T>& values)
{
    std::map<T, int> counts;
    // For vector<bool> the reference binds to a temporary bool, so the same loop serves both kinds
    // of vector.
    for (const T& value : values)
    {
        ++counts[value];
    }
    return counts;
}

template <typename T>
std::vector<T> DrawPass(RandomBlock<T>& bag, engine::Random& random)
{
    std::vector<T> drawn;
    const std::size_t size = bag.TemplateItems.size();
    for (std::size_t i = 0; i < size; ++i)
    {
        drawn.push_back(bag.Next(random));
    }
    return drawn;
}

TEST(RandomBlock, EveryPassHandsOutExactlyTheTemplateThenRefillsFromIt)
{
    for (std::uint64_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        RandomBlock<BonusTypes> bag;
        bag.AddTemplateItem(BonusTypes::Market, 7);
        bag.AddTemplateItem(BonusTypes::TwoWorkers, 3);
        bag.AddTemplateItem(BonusTypes::EnemyCost, 1);
        const auto weights = Counts(bag.TemplateItems);
        for (int pass = 0; pass < 3; ++pass)
        {
            EXPECT_EQ(Counts(DrawPass(bag, random)), weights) << "pass " << pass;
            // The bag stays empty after the last of the 11 draws (7 + 3 + 1); the refill waits for
            // the next draw.
            EXPECT_TRUE(bag.IsEmpty());
        }
        EXPECT_EQ(bag.TemplateItems.size(), 11U) << "drawing never touches the template";
    }
}

TEST(RandomBlock, DrawsInARandomOrder)
{
    engine::Random random(3);
    RandomBlock<int> bag(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::vector<std::vector<int>> orders;
    for (int pass = 0; pass < 5; ++pass)
    {
        orders.push_back(DrawPass(bag, random));
    }
    // std::unique only drops neighbours that are equal, so the orders are sorted first; it returns
    // the end when all five differ.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(std::unique(orders.begin(), orders.end()), orders.end()) << "five passes in one order";
}

TEST(RandomBlock, APassUnderWayGoesOnAndAnAddedTemplateValueJoinsIt)
{
    engine::Random random(5);
    RandomBlock<bool> bag({true, true, false}, {false, true}, 4);
    // The bag starts with one false and one true left, so two draws use them up without touching
    // the three template values.
    const std::vector<bool> rest{bag.Next(random), bag.Next(random)};
    EXPECT_EQ(Counts(rest), (std::map<bool, int>{{false, 1}, {true, 1}}));
    EXPECT_EQ(bag.LevelNumber, 4);

    bag.AddTemplateItem(false, 2);
    EXPECT_EQ(bag.Items, (std::vector<bool>{false, false}));
    // Counts of zero or less add nothing, so the two items stay two.
    bag.AddItem(true, 0);
    bag.AddItem(true, -3);
    EXPECT_EQ(bag.Items.size(), 2U);
    // Fill replaces the items instead of appending: the result is the five template values, not
    // seven.
    bag.Fill();
    EXPECT_EQ(bag.Items, bag.TemplateItems);
}

TEST(RandomBlock, AnEmptyBagGivesTheDefaultAndChangesNothing)
{
    engine::Random random(1);
    RandomBlock<BonusTypes> prizes;
    RandomBlock<bool> chests;
    EXPECT_EQ(prizes.Next(random), BonusTypes::CharacterMoveSpeed);
    EXPECT_FALSE(chests.Next(random));
    EXPECT_EQ(prizes, RandomBlock<BonusTypes>());
    EXPECT_EQ(chests, RandomBlock<bool>());
}

}  // namespace

/*
 * Checks four small helpers that need little or no running game: cloning of plain data, random
 * picks from a sequence, layer mask tests, and hiding or showing a component type across an
 * object's hierarchy. The random picks draw on the generator of the world the test creates, so the
 * test seeds that world and can replay the same draws.
 */
#include "engine/core/World.h"
#include "game/foundation/EnumerableExtensions.h"
#include "game/foundation/GameObjectExtensions.h"
#include "game/foundation/LayerMaskExtensions.h"
#include "game/foundation/ObjectCopier.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using game::foundation::EnumerableExtensions;
using game::foundation::GameObjectExtensions;
using game::foundation::LayerMaskExtensions;
using game::foundation::ObjectCopier;

// Holds a nested vector as well as plain fields, so a copy that shared its inner storage would be
// noticed.
struct Record
{
    int Type = 0;
    int Count = 0;
    std::vector<int> Extras;
};

// Pointers and handles would share their target, engine objects cannot be copied.
static_assert(game::foundation::detail::IS_CLONEABLE<std::vector<Record>>);
static_assert(!game::foundation::detail::IS_CLONEABLE<Record*>);
static_assert(!game::foundation::detail::IS_CLONEABLE<engine::Ref<engine::Component>>);
static_assert(!game::foundation::detail::IS_CLONEABLE<std::unique_ptr<Record>>);

// A shared record is the one case where a copy could still reach its source.
TEST(ObjectCopier, ACopyOfASharedListIsItsOwn)
{
    const auto source = std::make_shared<std::vector<Record>>(std::vector<Record>{{0, 5, {1, 2}}});
    const auto copy = ObjectCopier::Clone(source);
    ASSERT_NE(copy, nullptr);
    (*copy)[0].Count = 99;
    (*copy)[0].Extras.push_back(3);
    copy->push_back({});
    // The copy was changed at three depths: a field, the nested list and the outer list. Each of
    // these checks covers one of them in the source.
    EXPECT_EQ(source->size(), 1U);
    EXPECT_EQ((*source)[0].Count, 5);
    EXPECT_EQ((*source)[0].Extras.size(), 2U);
}

TEST(ObjectCopier, NoneGivesNone)
{
    // An empty pointer or optional is a valid input and gives an empty result, not a default-made
    // record.
    EXPECT_EQ(ObjectCopier::Clone(std::shared_ptr<Record>()), nullptr);
    EXPECT_FALSE(ObjectCopier::Clone(std::optional<Record>()).has_value());
    const auto shared = std::make_shared<Record>(Record{1, 2, {}});
    const auto copy = ObjectCopier::Clone(shared);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), shared.get());
    EXPECT_EQ(copy->Count, 2);
}

TEST(EnumerableExtensions, PicksEveryElementFromTheRunsSeededSource)
{
    engine::World world;
    world.Rng().Seed(7);
    const std::vector<std::string> names{"a", "b", "c"};
    std::vector<std::string> first;
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
    {
        first.push_back(EnumerableExtensions::Random(names));
        seen.insert(first.back());
    }
    // A fair pick would miss a given name in 60 draws with a chance of about 3 in 10^11, and the
    // fixed seed makes the outcome the same on each run.
    EXPECT_EQ(seen.size(), 3U);
    // Going back to the same seed must replay the same picks, which holds only if Random takes its
    // numbers from this world's generator and nowhere else.
    world.Rng().Seed(7);
    for (const std::string& expected : first)
    {
        EXPECT_EQ(EnumerableExtensions::Random(names), expected);
    }
    // A sequence without an index is copied into a list first.
    const std::list<int> single{4};
    EXPECT_EQ(EnumerableExtensions::Random(single), 4);
}

struct MaskCase
{
    std::string Name;
    int Layer;
    bool Expected;
};

class LayerMaskCases : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(LayerMaskCases, TestsTheLayersBit)
{
    // Bits 0 and 5 are set, which makes the mask 33.
    constexpr game::foundation::LayerMask MASK = (1U << 0U) | (1U << 5U);
    EXPECT_EQ(LayerMaskExtensions::IsInLayerMask(MASK, GetParam().Layer), GetParam().Expected);
}

// Only the low five bits of the layer number count, as in a 32-bit shift that wraps: 37 becomes 5,
// which is set, and 38 becomes 6, which is clear.
INSTANTIATE_TEST_SUITE_P(LayerMaskExtensions,
                         LayerMaskCases,
                         ::testing::Values(MaskCase{"SetBit", 5, true},
                                           MaskCase{"LowestBit", 0, true},
                                           MaskCase{"ClearBit", 6, false},
                                           MaskCase{"WrapsPast31", 37, true},
                                           MaskCase{"WrapsToAClearBit", 38, false}),
                         [](const auto& param) { return param.param.Name; });

// Stands for the engine's sprite renderer: a component whose enabled flag shows it.
class Picture final : public engine::Component
{
};

TEST(GameObjectExtensions, HideAndShowSwitchTheObjectAndItsActiveDescendants)
{
    engine::World world;
    engine::GameObject& character = world.CreateObject("worker");
    Picture& body = character.AddComponent<Picture>();
    Picture& load = world.CreateObject("load", &character.transform()).AddComponent<Picture>();
    engine::GameObject& hidden = world.CreateObject("hidden", &character.transform());
    Picture& shadow = hidden.AddComponent<Picture>();
    // Only the object is switched off; the picture on it keeps its own enabled flag, which is what
    // the test watches.
    hidden.SetActive(false);
    GameObjectExtensions::Hide<Picture>(character, false);
    EXPECT_FALSE(body.Enabled());
    EXPECT_FALSE(load.Enabled());
    // The walk passes over inactive objects, so this flag is untouched. A caller that activates
    // such an object after hiding its parent will find its picture still enabled.
    EXPECT_TRUE(shadow.Enabled());
    GameObjectExtensions::Show<Picture>(character, true);
    EXPECT_TRUE(body.Enabled());
    EXPECT_TRUE(load.Enabled());
}

}  // namespace

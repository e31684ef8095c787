/*
 * Checks the helpers that turn runtime collections into plain values and back: maps, lists,
 * enumerations, text arrays and the matching of type names. Most cases build a well-formed object
 * with a Make function, then change one member in place and read it again, so the refusal can come
 * only from that change. Members are reached by position, so these tests depend on the order in
 * which the Make functions lay them out.
 */
#include "engine/serial/nrbf/NrbfCollections.h"

#include "engine/serial/nrbf/NrbfTypeName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace n = engine::nrbf;

TEST(NrbfCollections, HashSizeFollowsTheRuntimesGrowth)
{
    // The sizes run 3, 7, 17, 37, 89 and so on, and a count gets the first one that is not
    // smaller: 7 entries fit in 7, while 8 move on to 17. Zero entries keep size 0.
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
        {0, 0},   {1, 3},   {3, 3},   {4, 7},    {5, 7},     {7, 7},     {8, 17},
        {17, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}, {432, 919}, {920, 1931}};
    for (const auto& [count, expected] : cases)
    {
        EXPECT_EQ(n::MapHashSize(count), expected) << count << " entries";
    }
}

TEST(NrbfCollections, TypeNamesMatchWithoutLibrariesAndWithAnyGameNamespace)
{
    // Actual is a name as a stream spells it, with libraries and versions; Expected is the bare
    // name. A namespace in front is accepted only up to a dot, so XProfileData fails, and never in
    // front of a System name. Type arguments must match too, and an unclosed bracket is refused.
    struct Case
    {
        const char* Actual;
        const char* Expected;
        bool Matches;
    };

    const Case cases[] = {
        {"ProfileData", "ProfileData", true},
        {"Game.Saves.ProfileData", "ProfileData", true},
        {"XProfileData", "ProfileData", false},
        {"ProfileData[]", "ProfileData", false},
        {"RandomBlock`1[[GameBonus+GameBonusTypes, Lib, Version=1.0.0.0]]",
         "RandomBlock`1[[GameBonus+GameBonusTypes]]", true},
        {"Ns.RandomBlock`1[[Ns.GameBonus+GameBonusTypes, Lib]]", "RandomBlock`1[[GameBonus+GameBonusTypes]]",
         true},
        {"RandomBlock`1[[System.Boolean, mscorlib]]", "RandomBlock`1[[GameBonus+GameBonusTypes]]", false},
        {"System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0]]",
         "System.Collections.Generic.List`1[[System.Boolean]]", true},
        {"Evil.System.Collections.Generic.List`1[[System.Boolean]]",
         "System.Collections.Generic.List`1[[System.Boolean]]", false},
        {"System.Collections.Generic.Dictionary`2[[System.String, a],[System.Object, b]]",
         "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]", true},
        {"System.Collections.Generic.Dictionary`2[[System.String, a],[System.Int32, b]]",
         "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]", false},
        {"List`1[[A, lib", "List`1[[A]]", false},
        {"", "ProfileData", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(n::TypeNameMatches(c.Actual, c.Expected), c.Matches) << c.Actual << " vs " << c.Expected;
    }
}

TEST(NrbfCollections, MapReadingRefusesRepeatedOrMissingKeys)
{
    auto map = n::MakeStringObjectMap({{"a", true}, {"b", false}});
    ASSERT_TRUE(n::ReadStringMap(map).Ok());
    // This is a reference into the map's own pair array, so the edits below change what
    // ReadStringMap sees.
    auto& pairs = std::get<n::ArrayPtr>(map->Members[3].Data)->Items;
    std::get<n::ClassPtr>(pairs[1])->Members[0].Data = std::string("a");
    const auto repeated = n::ReadStringMap(map);
    ASSERT_FALSE(repeated.Ok());
    EXPECT_NE(repeated.Error().find("\"a\" appears twice"), std::string::npos);
    std::get<n::ClassPtr>(pairs[1])->Members[0].Data = n::Null{};
    EXPECT_FALSE(n::ReadStringMap(map).Ok());
    EXPECT_FALSE(n::ReadStringMap(n::MakeStringArray({"a"})).Ok());
}

TEST(NrbfCollections, ListsUseTheirSizeAndRefuseOneBeyondTheirItems)
{
    auto list = n::MakeList(n::TypeInfo::Of(n::PrimitiveType::Int32),
                            {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}});
    // Member 1 is the size. With 3 items stored, size 2 yields the first two, while 4 and -1 are
    // refused.
    list->Members[1].Data = std::int32_t{2};  // slack, as a grown list has
    const auto items = n::ReadList(list);
    ASSERT_TRUE(items.Ok()) << items.Error();
    EXPECT_EQ(items.Get().size(), 2U);
    list->Members[1].Data = std::int32_t{4};
    EXPECT_FALSE(n::ReadList(list).Ok());
    list->Members[1].Data = std::int32_t{-1};
    EXPECT_FALSE(n::ReadList(list).Ok());
}

TEST(NrbfCollections, EnumsAndTextArraysReadBack)
{
    const auto value = n::ReadEnum(n::MakeEnum("GameBonus+GameBonusTypes", "Lib", 7));
    ASSERT_TRUE(value.Ok());
    EXPECT_EQ(value.Get(), 7);
    EXPECT_FALSE(n::ReadEnum(n::Value{std::int32_t{7}}).Ok());
    auto array = n::MakeStringArray({"a", "b"});
    // A null element is legal in a text array and reads back as nullopt, distinct from empty text.
    array->Items[1] = n::Null{};
    const auto texts = n::ReadStringArray(array);
    ASSERT_TRUE(texts.Ok());
    EXPECT_EQ(texts.Get(), (std::vector<std::optional<std::string>>{"a", std::nullopt}));
}

}  // namespace

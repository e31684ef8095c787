/*
 * Checks the NRBF writer in three ways: against exact bytes for small values, by reading its
 * output back, and by the error it gives for values it must refuse. Roots come from the sample
 * helpers, from fixture streams, or from Holder and Nested; they pass through n::Write, and the
 * result is either compared by SameBytes with a scripted Bytes or read again and compared by
 * DeepEqual. MustWrite and ReadBackMap record a failure without ending the test and hand back an
 * empty result, so callers go on. The parameterized suites run one body over a list of cases, and
 * a new case needs just a new entry.
 */
#include "engine/serial/nrbf/NrbfWriter.h"

#include "engine/assets/Packaged.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "tests/engine/serial/NrbfBytes.h"
#include "tests/engine/serial/NrbfSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace n = engine::nrbf;
namespace s = clearway::test::nrbf;
using s::Bytes;

std::string Fixture(const std::string& name)
{
    // The optional is flattened here, so a caller cannot tell a file that could not be read from
    // an empty one.
    return engine::ReadWholeFile(std::string(CLEARWAY_TEST_FIXTURES) + "/nrbf/" + name)
        .value_or(std::string());
}

std::string Hex(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes)
    {
        // The cast keeps bytes from 0x80 up at two hex digits even where plain char is signed.
        // Each byte takes three characters, which keeps the two dumps in SameBytes aligned.
        text += fmt::format("{:02x} ", static_cast<unsigned char>(c));
    }
    return text;
}

// Where two byte strings first differ, for readable failures.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
    {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    // Stops at the end of the shorter string, so when one is a prefix of the other, the reported
    // position is the shorter size.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    {
        ++at;
    }
    // Starts the dump up to eight bytes early to show what led to the difference: a mismatch at
    // byte 20 prints bytes 12 to 35. As the start is not past the end of either string, substr
    // cannot throw.
    const std::size_t from = at < 8 ? 0 : at - 8;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at
           << "\n  actual:   " << Hex(std::string_view(actual).substr(from, 24))
           << "\n  expected: " << Hex(std::string_view(expected).substr(from, 24));
}

std::string MustWrite(const n::Value& root)
{
    const auto written = n::Write(root);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns a string.
    EXPECT_TRUE(written.Ok()) << written.Error();
    return written.Ok() ? written.Get() : std::string();
}

// The layout of a profile file: header, the game library, the root's members, the map with its
// comparer and pairs (the first pair with its full layout), then MessageEnd.
TEST(NrbfWriter, WritesAProfileInTheRuntimeLayout)
{
    const std::string map = n::StringObjectMapTypeName();
    const std::string comparer = n::StringComparerTypeName();
    const std::string pair = n::StringObjectPairTypeName();
    Bytes expected;
    expected.Header().Library(2, s::GAME_LIBRARY);
    // Object 1 is the root. The member names come first, then one type code for each, then the
    // extra type text that only "values" needs, and last the 2 that ties the class to the library
    // record above.
    expected.U8(5).I32(1).Text("ProfileData").I32(2).Text("values").Text("name").U8(3).U8(1).Text(map).I32(2);
    // The map is not written in place: the root holds a reference to id 3, and object 3 follows
    // once the root's members are done. Text does go in place, and it still uses up an id, here 4.
    expected.U8(9).I32(3).U8(6).I32(4).Text("Ann");
    expected.U8(4)
        .I32(3)
        .Text(map)
        .I32(4)
        .Text("Version")
        .Text("Comparer")
        .Text("HashSize")
        .Text("KeyValuePairs");
    // Four type codes in member order, then the details in the same order: 8 for Version, the
    // comparer's name, 8 for HashSize and the name of the pair array.
    expected.U8(0).U8(3).U8(0).U8(3).U8(8).Text(comparer).U8(8).Text(pair + "[]");
    // Version is 2, the comparer is object 5, HashSize is 3 for two entries, and the pairs are
    // object 6. Objects 5 and 6 follow in the order in which they are referenced.
    expected.I32(2).U8(9).I32(5).I32(3).U8(9).I32(6);
    expected.U8(4).I32(5).Text(comparer).I32(0);
    // The pair array has one dimension of length 2. Its pairs follow directly as its items, unlike
    // the map, which was reached through a reference.
    expected.U8(7).I32(6).U8(0).I32(1).I32(2).U8(3).Text(pair);
    // The pairs have negative ids, but the count runs on through them: -7 for this pair, 8 for its
    // key text, -9 for the next pair, 10 for its key.
    expected.U8(4).I32(-7).Text(pair).I32(2).Text("key").Text("value").U8(1).U8(2);
    expected.U8(6).I32(8).Text("flag").U8(8).U8(1).U8(1);
    // The second pair names -7 as the source of its layout and goes straight to its values, so
    // type and member names are not repeated. This is the part that would break if ids were handed
    // out in another order.
    expected.U8(1).I32(-9).I32(-7).U8(6).I32(10).Text("game_mode").U8(8).U8(8).I32(2);
    expected.End();

    EXPECT_TRUE(SameBytes(MustWrite(s::Profile("Ann", {{"flag", true}, {"game_mode", std::int32_t{2}}})),
                          expected.Str()));
}

TEST(NrbfWriter, AnEmptyMapHasNoPairsMember)
{
    const std::string map = n::StringObjectMapTypeName();
    const std::string comparer = n::StringComparerTypeName();
    Bytes expected;
    expected.Header().Library(2, s::GAME_LIBRARY);
    expected.U8(5).I32(1).Text("SettingsData").I32(1).Text("values").U8(3).Text(map).I32(2).U8(9).I32(3);
    // Three members and not four: KeyValuePairs is left out of the layout altogether, not written
    // as null. The type codes on the next line shrink to match.
    expected.U8(4).I32(3).Text(map).I32(3).Text("Version").Text("Comparer").Text("HashSize");
    // After the types come the values: Version 0, a reference to the comparer as object 4, and
    // HashSize 0. The comparer is written even though the map has no keys.
    expected.U8(0).U8(3).U8(0).U8(8).Text(comparer).U8(8).I32(0).U8(9).I32(4).I32(0);
    expected.U8(4).I32(4).Text(comparer).I32(0);
    expected.End();
    EXPECT_TRUE(SameBytes(MustWrite(s::Settings({})), expected.Str()));
}

TEST(NrbfWriter, FoldsRunsOfNullsAsTheRuntimeDoes)
{
    // With text at 1 and 4, the nulls fall into runs of one (index 0), two (2 and 3) and 300 (5 to
    // 304), one run for each form the writer has to choose.
    std::vector<n::Value> items(305, n::Value{n::Null{}});
    items[1] = std::string("a");
    items[4] = std::string("b");
    auto array = std::make_shared<n::Array>();
    array->Lengths = {305};
    array->Element = n::TypeInfo::String();
    array->Items = items;
    Bytes expected;
    expected.Header().U8(17).I32(1).I32(305);
    // A single null is a bare 10, a short run is 13 with a one-byte count, and a run too long for
    // a byte is 14 with a 32-bit count. Since 300 is over 255, the last run needs the wide form.
    expected.U8(10).U8(6).I32(2).Text("a").U8(13).U8(2).U8(6).I32(3).Text("b").U8(14).I32(300);
    expected.End();
    EXPECT_TRUE(SameBytes(MustWrite(array), expected.Str()));
}

// A stream written by the runtime, read and written again, gives the same bytes up to MessageEnd.
class NrbfRewriteTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(NrbfRewriteTest, RuntimeStreamsComeOutByteForByte)
{
    const std::string original = Fixture(GetParam());
    const auto read = n::Read(original);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_TRUE(SameBytes(MustWrite(read.Get().Root), original.substr(0, read.Get().EndOffset)));
}

INSTANTIATE_TEST_SUITE_P(Outside,
                         NrbfRewriteTest,
                         ::testing::Values("dictionary_string_int.bin",
                                           "empty_string.dat",
                                           "primitives.dat",
                                           "primitive_arrays.dat",
                                           "binary_arrays.dat"),
                         [](const ::testing::TestParamInfo<std::string>& param)
                         {
                             // GoogleTest accepts only letters and digits in these names, so the
                             // extension and the underscores go: "empty_string.dat" becomes
                             // "emptystring". Names must stay unique after that.
                             std::string name = param.param.substr(0, param.param.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

// The two runtime streams that share one text object between places: the rewrite repeats the
// text (this writer never shares text), so only the content is the same.
TEST(NrbfWriter, StreamsWithSharedTextRewriteToTheSameContent)
{
    for (const char* file : {"game_data.dat", "string_array.dat"})
    {
        SCOPED_TRACE(file);
        const auto read = n::Read(Fixture(file));
        ASSERT_TRUE(read.Ok()) << read.Error();
        const auto again = n::Read(MustWrite(read.Get().Root));
        ASSERT_TRUE(again.Ok()) << again.Error();
        EXPECT_TRUE(n::DeepEqual(read.Get().Root, again.Get().Root));
    }
}

struct RoundTripCase
{
    std::string Name;
    n::Value Stored;
};

// GoogleTest finds this by overload and prints the case name where it would otherwise dump the raw
// bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.Name;
}

class NrbfRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

// Takes a stream whose root is a class with a "values" map and returns the entries in stored
// order. Failures are reported without stopping, so callers check the size before they index.
n::MapEntries ReadBackMap(const std::string& bytes)
{
    const auto read = n::Read(bytes);
    EXPECT_TRUE(read.Ok()) << read.Error();
    if (!read.Ok())
    {
        return {};
    }
    const auto& profile = std::get<n::ClassPtr>(read.Get().Root);
    const auto entries = n::ReadStringMap(profile->Find("values")->Data);
    EXPECT_TRUE(entries.Ok()) << entries.Error();
    return entries.Ok() ? entries.Get() : n::MapEntries{};
}

TEST_P(NrbfRoundTripTest, AStoredValueReadsBackEqual)
{
    const RoundTripCase& c = GetParam();
    const n::MapEntries back = ReadBackMap(MustWrite(s::Profile("p", {{"key", c.Stored}})));
    // Must be fatal, because the lines below index the first entry and a failed read gives an
    // empty list.
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(back[0].first, "key");
    EXPECT_TRUE(n::DeepEqual(back[0].second, c.Stored))
        << n::Describe(back[0].second) << "\nstored " << n::Describe(c.Stored);
}

n::Value Float(float value)
{
    return value;
}

// A quiet NaN whose low bits hold 0x1234, so it differs from the plain quiet_NaN() case. As a NaN
// is unequal to itself under ==, both cases rely on DeepEqual to treat floats in another way.
n::Value NanWithPayload()
{
    return std::bit_cast<float>(std::uint32_t{0x7FC01234});
}

const n::DateTime ZERO{};
const n::DateTime UTC = n::DateTime::Make(638400000000000000, n::DateTimeKind::Utc);
// One tick more than the UTC value, so the two dates differ in their ticks as well as in their
// kind.
const n::DateTime LOCAL = n::DateTime::Make(638400000000000001, n::DateTimeKind::Local);
const n::DateTime UNSPECIFIED_MAX = n::DateTime::Make(n::DateTime::MAX_TICKS, n::DateTimeKind::Unspecified);

// The text sizes are picked for the length prefix, which carries seven bits a byte: 300 is over
// 127 and takes two bytes, 20000 is over 16383 and takes three. The last list mixes primitives
// under the Object type, so each item has to carry its own type; its final value, 1 << 63, does
// not fit a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Values,
    NrbfRoundTripTest,
    ::testing::Values(
        RoundTripCase{"IntZero", std::int32_t{0}},
        RoundTripCase{"IntMinusOne", std::int32_t{-1}},
        RoundTripCase{"IntMin", std::numeric_limits<std::int32_t>::min()},
        RoundTripCase{"IntMax", std::numeric_limits<std::int32_t>::max()},
        RoundTripCase{"FloatHalf", Float(0.5F)},
        RoundTripCase{"FloatNegativeZero", Float(-0.0F)},
        RoundTripCase{"FloatNaN", Float(std::numeric_limits<float>::quiet_NaN())},
        RoundTripCase{"FloatNaNPayload", NanWithPayload()},
        RoundTripCase{"FloatInfinity", Float(-std::numeric_limits<float>::infinity())},
        RoundTripCase{"FloatLowest", Float(std::numeric_limits<float>::lowest())},
        RoundTripCase{"FloatDenormal", Float(std::numeric_limits<float>::denorm_min())},
        RoundTripCase{"True", true},
        RoundTripCase{"False", false},
        RoundTripCase{"EmptyText", std::string()},
        RoundTripCase{"NonAsciiText", std::string("Ärger ✓ 日本 \xF0\x9F\x8E\xB2")},
        RoundTripCase{"TextWithTwoByteLength", std::string(300, 'x')},
        RoundTripCase{"TextWithThreeByteLength", std::string(20000, 'y')},
        RoundTripCase{"JsonText",
                      std::string(R"({"BestTime":95.5,"Passed":true,"EarnedStars":3,"BestScore":1840})")},
        RoundTripCase{"Null", n::Null{}},
        RoundTripCase{"EmptyTextArray", n::MakeStringArray({})},
        RoundTripCase{"TextArray", n::MakeStringArray({"a", "", "Ünïcode", "a"})},
        RoundTripCase{"EmptyBonusList", s::BonusList({})},
        RoundTripCase{"BonusesWithEveryDateKind",
                      s::BonusList({s::Bonus(0, ZERO, 600, 600), s::Bonus(3, UTC, 1200, 1800),
                                    s::Bonus(7, LOCAL, -5, 600), s::Bonus(5, UNSPECIFIED_MAX, 0, 0)})},
        RoundTripCase{"TypesBag", s::TypesBag({0, 0, 1, 2, 3, 4, 5, 6, 7}, {6, 1}, 12)},
        RoundTripCase{"EmptyTypesBag", s::TypesBag({}, {}, 0)},
        RoundTripCase{"BoolBag", s::BoolBag({true, false, false, false}, {false, true}, 3)},
        RoundTripCase{"EmptyBoolBag", s::BoolBag({}, {}, 0)},
        RoundTripCase{"OtherPrimitives",
                      n::MakeList(n::TypeInfo::Object(),
                                  {n::Value{2.5}, n::Value{std::int64_t{-7}}, n::Value{std::uint8_t{200}},
                                   n::Value{n::Char{u'é'}}, n::Value{n::Decimal{"-12.50"}},
                                   n::Value{n::TimeSpan{-36000000000}}, n::Value{std::uint64_t{1} << 63}})}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return param.param.Name; });

// Found by the fuzz target: an empty dimension after a long one makes an empty array.
TEST(NrbfWriter, RectangularArraysWithAnEmptyDimensionRoundTrip)
{
    // The zero stands last, first and after two huge lengths. 0x7FFFFFFF times itself is far
    // beyond 32 bits, so the item count has to survive the steps before the zero brings it to
    // nothing. The {3, 2} entry is the ordinary case.
    for (const std::vector<std::int32_t>& lengths :
         {std::vector<std::int32_t>{17408, 0}, {0, 0x7FFFFFFF}, {0x7FFFFFFF, 0x7FFFFFFF, 0}, {3, 2}})
    {
        SCOPED_TRACE(lengths.size());
        auto array = std::make_shared<n::Array>();
        array->Shape = n::ArrayShape::Rectangular;
        array->Lengths = lengths;
        array->Element = n::TypeInfo::Of(n::PrimitiveType::Int32);
        // The item count must equal the product of the lengths: 3 * 2 = 6 for the last entry, and
        // 0 for the others, as each has a zero dimension.
        array->Items.assign(lengths == std::vector<std::int32_t>{3, 2} ? 6 : 0, n::Value{std::int32_t{1}});
        const auto read = n::Read(MustWrite(array));
        ASSERT_TRUE(read.Ok()) << read.Error();
        EXPECT_TRUE(n::DeepEqual(read.Get().Root, array));
    }
}

TEST(NrbfWriter, AFullProfileRoundTripsWithItsKeyOrder)
{
    const n::ClassPtr profile = s::FullProfile();
    const std::string bytes = MustWrite(profile);
    const auto read = n::Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_TRUE(n::DeepEqual(read.Get().Root, profile));
    const n::MapEntries back = ReadBackMap(bytes);
    const auto stored = n::ReadStringMap(profile->Find("values")->Data);
    ASSERT_EQ(back.size(), stored.Get().size());
    // Compares the keys position by position, so a map that came back with the right content in
    // another order fails here.
    for (std::size_t i = 0; i < back.size(); ++i)
    {
        EXPECT_EQ(back[i].first, stored.Get()[i].first);
    }
    // Writing what was read must give the same bytes, which shows that nothing the writer depends
    // on is lost on the way through the reader.
    EXPECT_EQ(MustWrite(read.Get().Root), bytes);
}

TEST(NrbfWriter, AnObjectHeldTwiceIsWrittenOnceAndReadBackShared)
{
    const n::ClassPtr list = s::BonusList({s::Bonus(1, ZERO, 5, 600)});
    const std::string bytes = MustWrite(s::Profile("p", {{"a", list}, {"b", list}}));
    const n::MapEntries back = ReadBackMap(bytes);
    ASSERT_EQ(back.size(), 2U);
    // Compares pointers, not content: both keys must lead to one object after reading, as they did
    // before writing.
    EXPECT_EQ(std::get<n::ClassPtr>(back[0].second), std::get<n::ClassPtr>(back[1].second));
    std::size_t records = 0;
    // A class record has the member count right after the name, so the name followed by byte 4
    // finds a full four-member layout and passes over places where the name is followed by
    // something else.
    for (std::size_t at = bytes.find("GameBonus\x04"); at != std::string::npos;
         at = bytes.find("GameBonus\x04", at + 1))
    {
        ++records;
    }
    EXPECT_EQ(records, 1U);
}

// Make is a function, so the bad value is built when the test runs and not when the cases are
// listed. Bounds stays at the default limits unless a case supplies tighter ones.
struct RefuseCase
{
    std::string Name;
    std::function<n::Value()> Make;
    std::string ErrorFragment;
    n::Limits Bounds = {};
};

void PrintTo(const RefuseCase& c, std::ostream* out)
{
    *out << c.Name;
}

class NrbfRefuseTest : public ::testing::TestWithParam<RefuseCase>
{
};

TEST_P(NrbfRefuseTest, RefusesWhatCouldNotBeReadBack)
{
    const RefuseCase& c = GetParam();
    const auto written = n::Write(c.Make(), c.Bounds);
    ASSERT_FALSE(written.Ok());
    // Matches only a fragment, so the wording around it can change, but the refusal must come from
    // the check the case is about.
    EXPECT_NE(written.Error().find(c.ErrorFragment), std::string::npos) << written.Error();
}

// Wraps a value in a class with the single member "m". The declared type and the value are given
// separately, which lets a case pair a type with a value that does not fit it.
n::ClassPtr Holder(n::TypeInfo type, n::Value value)
{
    auto holder = std::make_shared<n::Class>();
    holder->Name = "Holder";
    holder->Members.push_back({"m", std::move(type), std::move(value)});
    return holder;
}

// Builds from the inside out: each round wraps the previous value in another Holder, so 70 levels
// give 70 classes around a null, past the 64 named in the error.
n::Value Nested(int levels)
{
    n::Value inner = n::Null{};
    for (int i = 0; i < levels; ++i)
    {
        inner = Holder(n::TypeInfo::Object(), inner);
    }
    return inner;
}

n::Limits FewSlots()
{
    n::Limits bounds;
    bounds.MaxSlots = 10;
    return bounds;
}

// The case that uses this holds two texts of 60 bytes. Each is under 100 and only their sum of 120
// is over, so the limit has to be counted across the whole value.
n::Limits LittleText()
{
    n::Limits bounds;
    bounds.MaxValueBytes = 100;
    return bounds;
}

// Each entry breaks one rule. For the text that is not UTF-8, 0xC3 announces a two-byte character,
// but 0x28 cannot continue one. 0xD800 is the first half of a surrogate pair and means nothing
// alone.
INSTANTIATE_TEST_SUITE_P(
    Refusals,
    NrbfRefuseTest,
    ::testing::Values(
        RefuseCase{"RootNotAnObject", [] { return n::Value{std::int32_t{1}}; }, "root"},
        RefuseCase{"PrimitiveOfTheWrongType",
                   [] { return n::Value{Holder(n::TypeInfo::Of(n::PrimitiveType::Int32), 1.5F)}; }, "\"m\""},
        RefuseCase{"TextWhereAClassIsDeclared",
                   [] { return n::Value{Holder(n::TypeInfo::SystemClass("X"), std::string("t"))}; },
                   "text where"},
        RefuseCase{"TextThatIsNotUtf8",
                   [] { return n::Value{Holder(n::TypeInfo::String(), std::string("\xC3\x28"))}; }, "UTF-8"},
        RefuseCase{"ClassTypeWithoutLibrary",
                   [] { return n::Value{Holder(n::TypeInfo::Class("GameBonus", ""), n::Null{})}; },
                   "without a library"},
        RefuseCase{"HalfASurrogatePair",
                   [] { return n::Value{Holder(n::TypeInfo::Of(n::PrimitiveType::Char), n::Char{0xD800})}; },
                   "surrogate"},
        RefuseCase{"DateBeyondTheCalendar",
                   []
                   {
                       // One tick past the largest date the format holds, the nearest value that
                       // must be refused.
                       return n::Value{
                           Holder(n::TypeInfo::Of(n::PrimitiveType::DateTime),
                                  n::DateTime::Make(n::DateTime::MAX_TICKS + 1, n::DateTimeKind::Utc))};
                   },
                   "9999"},
        RefuseCase{"ArrayLengthsThatDoNotMatchItsItems",
                   []
                   {
                       auto array = n::MakeStringArray({"a", "b"});
                       // Now the array claims three items while it still has two, which is the
                       // count the error has to name.
                       array->Lengths = {3};
                       return n::Value{array};
                   },
                   "holds 2"},
        RefuseCase{"NestedDeeperThanTheReaderReads", [] { return Nested(70); }, "nested more than 64"},
        RefuseCase{"MoreSlotsThanTheReaderReads",
                   [] { return n::Value{n::MakeStringArray(std::vector<std::string>(11, "x"))}; },
                   "more than 10", FewSlots()},
        RefuseCase{"MoreTextThanTheReaderReads",
                   [] {
                       return n::Value{n::MakeStringArray({std::string(60, 'a'), std::string(60, 'b')})};
                   },
                   "bytes of text", LittleText()}),
    [](const ::testing::TestParamInfo<RefuseCase>& param) { return param.param.Name; });

TEST(NrbfWriter, RefusesAReferenceCycle)
{
    auto a = Holder(n::TypeInfo::Object(), n::Null{});
    auto b = Holder(n::TypeInfo::Object(), a);
    // Closes the loop: a holds b and b holds a. It can only be done after both exist.
    a->Members[0].Data = b;
    const auto written = n::Write(a);
    // Breaks the loop before the assertions, since the two shared pointers would otherwise keep
    // each other alive, and a failing ASSERT would leave the test before any later cleanup.
    a->Members[0].Data = n::Null{};
    ASSERT_FALSE(written.Ok());
    EXPECT_NE(written.Error().find("cycle"), std::string::npos) << written.Error();
}

}  // namespace

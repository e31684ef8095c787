/*
 * Exercises the stream reader from three sides: fixture files with known contents, streams
 * assembled by hand with Bytes, and streams produced by the writer from sample values. Good
 * streams are read into a tree of values, which At walks by path and Describe turns into
 * comparable text. Damaged streams must come back as an error with a telling message. Both
 * table-driven suites keep their data in a case struct, so a new case needs only another entry in
 * the list.
 */
#include "engine/serial/nrbf/NrbfReader.h"

#include "engine/assets/Packaged.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "tests/engine/serial/NrbfBytes.h"
#include "tests/engine/serial/NrbfSamples.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace n = engine::nrbf;
using clearway::test::nrbf::Bytes;

// An unreadable file comes back as empty text instead of failing here, so a caller has to notice
// the empty result itself.
std::string Fixture(const std::string& name)
{
    const auto bytes = engine::ReadWholeFile(std::string(CLEARWAY_TEST_FIXTURES) + "/nrbf/" + name);
    return bytes.value_or(std::string());
}

// "map/tiles/23/entity": members by name, array elements by index; nothing when the path is wrong.
std::optional<n::Value> At(const n::Value& root, std::string_view path)
{
    // An empty path skips the loop and returns the root itself, which the cases with path "" rely
    // on. For "map/tiles/23/entity" the walk takes member map, member tiles, element 23 and then
    // member entity, replacing current at each step.
    n::Value current = root;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // The last step has no slash after it, so the rest becomes empty and the loop ends after
        // this round.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // A class pointer that is null fails this test, falls through to the array branch and ends
        // there as a wrong path.
        if (const auto* c = std::get_if<n::ClassPtr>(&current); c != nullptr && *c)
        {
            const n::Member* member = (*c)->Find(step);
            if (member == nullptr)
            {
                return std::nullopt;
            }
            current = member->Data;
            continue;
        }
        const auto* a = std::get_if<n::ArrayPtr>(&current);
        std::size_t index = 0;
        // The checks run in this order because each needs the one before: there must be an array,
        // the step must parse as a number, and only then can the index be compared with the item
        // count.
        if (a == nullptr || !*a
            || std::from_chars(step.data(), step.data() + step.size(), index).ec != std::errc()
            || index >= (*a)->Items.size())
        {
            return std::nullopt;
        }
        current = (*a)->Items[index];
    }
    return current;
}

// One fixture file with the place where its stream ends, the number of bytes left after that, and
// the values to look up. Name becomes part of the test's name, so it must be unique within the
// suite and hold only letters, digits or underscores.
struct FixtureCase
{
    std::string Name;
    std::string File;
    std::size_t EndOffset;
    std::size_t TrailingBytes;
    std::vector<std::pair<std::string, std::string>> Checks;  // path, expected Describe text
};

// GoogleTest finds this overload by the argument's type and prints the file name for a parameter;
// without it, the struct would be shown as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << c.File;
}

class NrbfFixtureTest : public ::testing::TestWithParam<FixtureCase>
{
};

// Streams written by the runtime's own serializer read to the values their generators put in.
TEST_P(NrbfFixtureTest, ReadsToTheListedValues)
{
    const FixtureCase& c = GetParam();
    const std::string bytes = Fixture(c.File);
    // Fixture gives empty text for a file it can't read. Stopping here keeps a missing fixture
    // from looking like a reader error.
    ASSERT_FALSE(bytes.empty());
    const auto result = n::Read(bytes);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result.Get().EndOffset, c.EndOffset);
    EXPECT_EQ(result.Get().TrailingBytes, c.TrailingBytes);
    for (const auto& [path, expected] : c.Checks)
    {
        // Adds the path to any failure message inside this round, since the checks below would not
        // say which value was wrong.
        SCOPED_TRACE(path);
        const auto value = At(result.Get().Root, path);
        // Must be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(n::Describe(*value), expected);
    }
}

// Shared by several GameData checks. The text is the same for different objects with equal fields,
// so it can't show whether two places hold one object; a separate test compares the pointers for
// that.
const std::string ENTITY = R"(TestData.Entity{entityName="", level=0, xp=UInt64(0)})";

// Rectangular arrays are checked as one flat list, row after row. In these 5 by 5 arrays an
// element holds 10 * row + column, so index 6 is row 1, column 1 and reads 11, and index 24 is row
// 4, column 4 and reads 44. The entities list shows slack: _size is 2 while _items has four slots,
// the last two null. The lambda at the end takes each test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    Outside,
    NrbfFixtureTest,
    ::testing::Values(
        FixtureCase{"EmptyString",
                    "empty_string.dat",
                    158,
                    1,
                    {{"", R"(TestData.Entity{entityName="", level=1, xp=UInt64(2)})"}}},
        FixtureCase{"Primitives",
                    "primitives.dat",
                    352,
                    2669,
                    {{"bool_v", "true"},
                     {"byte_v", "Byte(75)"},
                     {"sbyte_v", "SByte(-39)"},
                     {"short_v", "Int16(-30754)"},
                     {"ushort_v", "UInt16(61937)"},
                     {"int_v", "-2019964829"},
                     {"uint_v", "UInt32(4082738291)"},
                     {"long_v", "Int64(-9122372936854775843)"},
                     {"ulong_v", "UInt64(17446744973709521615)"},
                     {"float_v", "745.01f"},
                     {"double_v", "Double(829.0192)"},
                     {"decimal_v", "Decimal(4310865659943.575646355933126)"},
                     {"datetime_v", "DateTime(1010101010, kind 2)"},
                     {"timespan_v", "TimeSpan(324161010)"}}},
        FixtureCase{
            "StringArray",
            "string_array.dat",
            90,
            0,
            {{"",
              R"(["Hello World", "This is a test string", null, "", null, null, null, "Hello World", ""])"}}},
        FixtureCase{"PrimitiveArrays",
                    "primitive_arrays.dat",
                    889,
                    375,
                    {{"bools", "[true, false, true, false, true]"},
                     {"bytes", "[Byte(0), Byte(1), Byte(2), Byte(3), Byte(4)]"},
                     {"sbytes", "[SByte(0), SByte(1), SByte(2), SByte(3), SByte(4)]"},
                     {"shorts", "[Int16(0), Int16(1), Int16(2), Int16(3), Int16(4)]"},
                     {"ushorts", "[UInt16(0), UInt16(1), UInt16(2), UInt16(3), UInt16(4)]"},
                     {"ints", "[0, 1, 2, 3, 4]"},
                     {"uints", "[UInt32(0), UInt32(1), UInt32(2), UInt32(3), UInt32(4)]"},
                     {"longs", "[Int64(0), Int64(1), Int64(2), Int64(3), Int64(4)]"},
                     {"ulongs", "[UInt64(0), UInt64(1), UInt64(2), UInt64(3), UInt64(4)]"},
                     {"floats", "[10.827f, 11.827f, 12.827f, 13.827f, 14.827f]"},
                     {"doubles/0", "Double(8.29)"},
                     {"doubles/4", "Double(4.289999999999999)"},
                     {"decimals/0", "Decimal(100.10101010101)"},
                     {"decimals/4", "Decimal(104.10101010101)"},
                     {"datetimes/0", "DateTime(1000010, kind 2)"},
                     {"datetimes/4", "DateTime(1000050, kind 2)"},
                     {"timespans", "[TimeSpan(0), TimeSpan(10), TimeSpan(20), TimeSpan(30), TimeSpan(40)]"}}},
        FixtureCase{"BinaryArrays",
                    "binary_arrays.dat",
                    704,
                    58,
                    {{"rect", "[0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34, "
                              "40, 41, 42, 43, 44]"},
                     {"rectOffset/6", "11"},
                     {"rectOffset/24", "44"},
                     {"jagged", "[[0, 1], [0, 1, 2], [0, 1, 2, 3], [0, 1, 2, 3, 4], [0, 1, 2, 3, 4, 5]]"},
                     {"singleOffset", "[0, 1, 2, 3, 4]"}}},
        FixtureCase{"GameData",
                    "game_data.dat",
                    2194,
                    0,
                    {{"map/width", "UInt32(10)"},
                     {"map/height", "UInt32(10)"},
                     {"map/tiles/0", "TestData.Tile{tile_id=5, entity=null}"},
                     {"map/tiles/1/tile_id", "1"},
                     {"map/tiles/9/tile_id", "6"},
                     {"map/tiles/10/tile_id", "3"},
                     {"map/tiles/90/tile_id", "7"},
                     {"map/tiles/99/tile_id", "8"},
                     {"map/tiles/23/entity", ENTITY},
                     {"map/tiles/24/entity", "null"},
                     {"map/tiles/77/entity", ENTITY},
                     {"entities/_size", "2"},
                     {"entities/_items", "[" + ENTITY + ", " + ENTITY + ", null, null]"}}},
        FixtureCase{"DictionaryOfStringToInt",
                    "dictionary_string_int.bin",
                    1290,
                    0,
                    {{"Version", "5"},
                     {"HashSize", "7"},
                     {"Comparer", "System.Collections.Generic.NonRandomizedStringEqualityComparer{}"},
                     {"KeyValuePairs/0/key", R"("Test1")"},
                     {"KeyValuePairs/0/value", "0"},
                     {"KeyValuePairs/4/key", R"("Test5")"},
                     {"KeyValuePairs/4/value", "4"}}}),
    [](const ::testing::TestParamInfo<FixtureCase>& param) { return param.param.Name; });

n::Value ReadFixtureRoot(const std::string& file)
{
    auto result = n::Read(Fixture(file));
    // A fatal assertion can't be used in a function that returns a value, so a failed read is
    // recorded here and a default Value goes back to the caller.
    EXPECT_TRUE(result.Ok()) << result.Error();
    return result.Ok() ? result.Get().Root : n::Value{};
}

TEST(NrbfReader, KeepsArrayShapesAndBounds)
{
    const n::Value root = ReadFixtureRoot("binary_arrays.dat");
    const auto rect = std::get<n::ArrayPtr>(*At(root, "rect"));
    EXPECT_EQ(rect->Shape, n::ArrayShape::Rectangular);
    EXPECT_EQ(rect->Lengths, (std::vector<std::int32_t>{5, 5}));
    // Lower bounds are kept only for the offset shapes. A plain rectangular array leaves the list
    // empty instead of holding zeros, while rectOffset below holds one bound per dimension.
    EXPECT_TRUE(rect->LowerBounds.empty());
    const auto rectOffset = std::get<n::ArrayPtr>(*At(root, "rectOffset"));
    EXPECT_EQ(rectOffset->Shape, n::ArrayShape::RectangularOffset);
    EXPECT_EQ(rectOffset->LowerBounds, (std::vector<std::int32_t>{1, 1}));
    const auto jagged = std::get<n::ArrayPtr>(*At(root, "jagged"));
    EXPECT_EQ(jagged->Shape, n::ArrayShape::Jagged);
    // The outer array's element type is itself an array of Int32, which is what sets a jagged
    // array apart from a rectangular one of the same numbers.
    EXPECT_EQ(jagged->Element, n::TypeInfo::PrimitiveArray(n::PrimitiveType::Int32));
    const auto singleOffset = std::get<n::ArrayPtr>(*At(root, "singleOffset"));
    EXPECT_EQ(singleOffset->Shape, n::ArrayShape::SingleOffset);
    EXPECT_EQ(singleOffset->LowerBounds, (std::vector<std::int32_t>{1}));
}

TEST(NrbfReader, SharedObjectsStayOneObjectAndStructsAreValueTypes)
{
    const n::Value root = ReadFixtureRoot("game_data.dat");
    const auto fromTile = std::get<n::ClassPtr>(*At(root, "map/tiles/23/entity"));
    const auto fromList = std::get<n::ClassPtr>(*At(root, "entities/_items/0"));
    // These compare pointers, not contents. Tile 23 and the first list slot must hold the very
    // same object, while tile 77 holds another one whose fields read alike.
    EXPECT_EQ(fromTile, fromList);
    EXPECT_NE(std::get<n::ClassPtr>(*At(root, "map/tiles/77/entity")), fromList);
    EXPECT_FALSE(fromTile->IsValueType);
    // A tile is a struct in the stream and an entity is a class, and the reader has to keep that
    // difference.
    EXPECT_TRUE(std::get<n::ClassPtr>(*At(root, "map/tiles/5"))->IsValueType);
    EXPECT_EQ(std::get<n::ClassPtr>(root)->Library,
              "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(NrbfReader, TheDictionaryFixtureReadsAsAMap)
{
    const auto entries = n::ReadStringMap(ReadFixtureRoot("dictionary_string_int.bin"));
    ASSERT_TRUE(entries.Ok()) << entries.Error();
    ASSERT_EQ(entries.Get().size(), 5U);
    for (std::size_t i = 0; i < 5; ++i)
    {
        // Entries come back in stream order: index 0 is "Test1" with 0, and index 4 is "Test5"
        // with 4.
        EXPECT_EQ(entries.Get()[i].first, "Test" + std::to_string(i + 1));
        EXPECT_EQ(std::get<std::int32_t>(entries.Get()[i].second), static_cast<std::int32_t>(i));
    }
}

// The record forms other writers use: references before and after their object, a layout reused
// by ClassWithId, libraries between members, long null runs, stale bytes after the end.
TEST(NrbfReader, AcceptsTheRecordFormsOfOtherWriters)
{
    // The root Holder has four members, and each takes its value in another way: a and c through
    // references to objects that come later, b as a class written in place, and d as a second
    // record using the layout of b.
    Bytes b;
    b.Header().Library(2, "Lib");
    b.U8(5).I32(1).Text("Holder").I32(4).Text("a").Text("b").Text("c").Text("d");
    b.U8(2).U8(2).U8(6).U8(2).I32(2);
    b.U8(9).I32(5);  // a: forward reference
    // A library record stands between two member values here. The reader has to take it in without
    // counting it as the value of b.
    b.Library(3, "Other").U8(5).I32(-4).Text("Inner").I32(1).Text("v").U8(0).U8(8).I32(3).I32(7);  // b
    b.U8(9).I32(6);                  // c: forward reference
    // The record gives its own id -8 and the id -4 of the class whose layout it borrows, then only
    // the value 9. Name, member and library all come from -4, which is why d is expected to report
    // library "Other". Negative ids are valid; only 0 is refused.
    b.U8(1).I32(-8).I32(-4).I32(9);  // d: ClassWithId
    b.U8(6).I32(5).Text("later text");
    // The array of 600 is filled by three records: the text "x" with id 7, a run of 598 nulls, and
    // a reference back to id 7, so 1 + 598 + 1 = 600. The run uses the record with a four-byte
    // count, as 598 does not fit in the one-byte form.
    b.U8(17).I32(6).I32(600).U8(6).I32(7).Text("x").U8(14).I32(598).U8(9).I32(7);
    b.End().Raw("stale");

    const auto result = n::Read(b.Str());
    ASSERT_TRUE(result.Ok()) << result.Error();
    const n::Value& root = result.Get().Root;
    // The five letters of "stale" after the end record are counted, not treated as damage.
    EXPECT_EQ(result.Get().TrailingBytes, 5U);
    EXPECT_EQ(n::Describe(*At(root, "a")), R"("later text")");
    EXPECT_EQ(n::Describe(*At(root, "b")), "Inner{v=7}");
    EXPECT_EQ(n::Describe(*At(root, "d")), "Inner{v=9}");
    EXPECT_EQ(std::get<n::ClassPtr>(*At(root, "d"))->Library, "Other");
    const auto strings = n::ReadStringArray(*At(root, "c"));
    ASSERT_TRUE(strings.Ok());
    ASSERT_EQ(strings.Get().size(), 600U);
    EXPECT_EQ(strings.Get().front(), "x");
    EXPECT_EQ(strings.Get().back(), "x");
    EXPECT_EQ(std::count(strings.Get().begin(), strings.Get().end(), std::nullopt), 598);
}

TEST(NrbfReader, AcceptsMapsWithoutPairsOrComparer)
{
    Bytes b;
    b.Header();
    b.U8(4)
        .I32(1)
        .Text(n::StringObjectMapTypeName())
        .I32(3)
        .Text("Version")
        .Text("Comparer")
        .Text("HashSize");
    // The first three bytes are the kinds of the members in order. The two 8s are the extra type
    // information of Version and HashSize; the comparer has none.
    b.U8(0).U8(2).U8(0).U8(8).U8(8);
    // Version is 0, the comparer is a null record and HashSize is 0. With no member for the pairs
    // at all, the map must read as empty instead of being refused.
    b.I32(0).U8(10).I32(0).End();
    const auto result = n::Read(b.Str());
    ASSERT_TRUE(result.Ok()) << result.Error();
    const auto entries = n::ReadStringMap(result.Get().Root);
    ASSERT_TRUE(entries.Ok()) << entries.Error();
    EXPECT_TRUE(entries.Get().empty());
}

TEST(NrbfReader, TheClassFilterAcceptsGameClassesUnderAnyNamespaceAndLibrary)
{
    namespace s = clearway::test::nrbf;
    const auto written = n::Write(s::FullProfile());
    ASSERT_TRUE(written.Ok()) << written.Error();
    n::ReadOptions options;
    options.AcceptClass = n::AcceptClasses(s::GameClassNames());
    // FullProfile holds every kind of object a profile uses, so a class missing from
    // GameClassNames makes this read fail.
    EXPECT_TRUE(n::Read(written.Get(), options).Ok());

    std::vector<std::string> withoutBonus = s::GameClassNames();
    // Erases only the entry that is exactly "GameBonus". The list of bonuses and the enumeration
    // stay accepted, so the refusal must name the bonus class itself.
    std::erase(withoutBonus, "GameBonus");
    options.AcceptClass = n::AcceptClasses(withoutBonus);
    const auto refused = n::Read(written.Get(), options);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("\"GameBonus\""), std::string::npos) << refused.Error();

    auto renamed = s::Settings({{"SoundVolume", 0.5F}});
    // The filter gets the bare name SettingsData, so both the added namespace and the foreign
    // library must be ignored for this to pass.
    renamed->Name = "Some.Namespace.SettingsData";
    renamed->Library = "AnotherLibrary, Version=2.0.0.0";
    options.AcceptClass = n::AcceptClasses(s::GameClassNames());
    EXPECT_TRUE(n::Read(n::Write(renamed).Get(), options).Ok());
}

// One damaged stream and a piece of the message it must cause. Only a fragment is compared, so
// wording around it can change, but the fragment has to be specific enough to show that the
// intended check refused the stream.
struct RejectCase
{
    std::string Name;
    std::string Stream;
    std::string ErrorFragment;
};

void PrintTo(const RejectCase& c, std::ostream* out)
{
    *out << c.Name;
}

class NrbfRejectTest : public ::testing::TestWithParam<RejectCase>
{
};

TEST_P(NrbfRejectTest, ReportsDamageInsteadOfReading)
{
    const RejectCase& c = GetParam();
    const auto result = n::Read(c.Stream);
    // Fatal, so that Error is asked for only when the read did fail.
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(c.ErrorFragment), std::string::npos) << result.Error();
}

// Writes the header and lets body add the records. It adds no end record: a case that needs a
// complete stream calls End itself, and one that is refused earlier can leave it out. Another
// rootId makes the header point at an object that is nested or absent.
std::string Stream(const std::function<void(Bytes&)>& body, std::int32_t rootId = 1)
{
    Bytes b;
    b.Header(rootId);
    body(b);
    return b.Str();
}

// A runtime class "C" with one member "m" of the given binary type (and its extra information).
Bytes& HolderHead(Bytes& b, std::int32_t id, int binaryType)
{
    // Stops right after the type byte, so the caller goes on with any extra type information and
    // then the value of m. With type 2 a value follows directly, as in U8(9).I32(5) for a
    // reference to object 5; with type 3 a class name comes first.
    return b.U8(4).I32(id).Text("C").I32(1).Text("m").U8(binaryType);
}

// Each record's single member is the next record, written in place, and the innermost member is
// null. Every level gets its own id, so nothing but the depth is wrong; 70 levels go past the
// limit of 64.
std::string DeeplyNested(int levels)
{
    Bytes b;
    b.Header();
    for (int i = 1; i <= levels; ++i)
    {
        HolderHead(b, i, 3).Text("C");
    }
    b.U8(10).End();
    return b.Str();
}

// One class layout with a long name, reused by many small records: each value would hold a copy.
std::string ManyCopiesOfALongName()
{
    Bytes b;
    b.Header();
    // The class has no members, so each record that reuses it is just nine bytes: one for the type
    // and four for each id.
    b.U8(4).I32(1).Text(std::string(100000, 'N')).I32(0);
    // Ids 2 to 1399 make 1398 reuses. The stream is only about 113 KB, but a copy of the name in
    // every value would take about 140 million bytes, so a limit based on stream size alone would
    // not catch it.
    for (int id = 2; id < 1400; ++id)
    {
        b.U8(1).I32(id).I32(1);
    }
    b.End();
    return b.Str();
}

// Several cases sit right at an edge. The text length FF FF FF FF 07 is 2^31 - 1, a legal length
// that runs past the stream, while a last byte of 0F needs 32 bits and is refused as a number. The
// rectangular array claims 65536 * 65536 elements, which is 2^32 and would wrap to 0 in 32 bits.
// The version case builds its own header because Header writes a fixed version. The null run
// claims 5 places in an array of 3.
INSTANTIATE_TEST_SUITE_P(
    Damage,
    NrbfRejectTest,
    ::testing::Values(
        RejectCase{"Empty", "", "ends early"},
        RejectCase{"NotAStream", "PK\x03\x04", "no header"},
        RejectCase{"FormatVersion2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().Str(),
                   "format version 2.0"},
        RejectCase{"UnknownRecordType", Stream([](Bytes& b) { b.U8(99); }), "record type 99"},
        RejectCase{"MethodCallRecord", Stream([](Bytes& b) { b.U8(21); }), "record type 21"},
        RejectCase{"RecordNeedingOutsideTypes", Stream([](Bytes& b) { b.U8(3); }), "record type 3"},
        RejectCase{"NoMessageEnd", Stream([](Bytes& b) { b.U8(6).I32(1).Text("x"); }), "ends early"},
        RejectCase{"UndefinedReference", Stream([](Bytes& b) { HolderHead(b, 1, 2).U8(9).I32(5).End(); }),
                   "object 5, which is never defined"},
        RejectCase{
            "RootInsideAnotherRecord",
            Stream([](Bytes& b) { HolderHead(b, 1, 3).Text("X").U8(4).I32(2).Text("X").I32(0).End(); }, 2),
            "root object is written inside"},
        RejectCase{"MissingRoot", Stream([](Bytes& b) { b.U8(6).I32(1).Text("x").End(); }, 9),
                   "root object 9"},
        RejectCase{"DuplicateId",
                   Stream([](Bytes& b) { b.U8(6).I32(1).Text("a").U8(6).I32(1).Text("b").End(); }),
                   "object id 1 defined twice"},
        RejectCase{"DuplicateLibrary", Stream([](Bytes& b) { b.Library(2, "A").Library(2, "B"); }),
                   "library id 2 defined twice"},
        RejectCase{"IdZero", Stream([](Bytes& b) { b.U8(6).I32(0).Text("x").End(); }), "id 0"},
        RejectCase{"NegativeArrayLength", Stream([](Bytes& b) { b.U8(17).I32(1).I32(-1); }),
                   "negative array length"},
        RejectCase{"NegativeMemberCount", Stream([](Bytes& b) { b.U8(4).I32(1).Text("C").I32(-1); }),
                   "negative member count"},
        RejectCase{"HugeMemberCount",
                   Stream([](Bytes& b) { b.U8(4).I32(1).Text("C").I32(1000000).Text("m"); }),
                   "more than the"},
        RejectCase{"HugeArrayOfNulls",
                   Stream([](Bytes& b) { b.U8(17).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(); }),
                   "members and elements in all"},
        RejectCase{"HugeRectangularArray",
                   Stream([](Bytes& b) { b.U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536); }),
                   "an array of more than"},
        RejectCase{"HugePrimitiveArray",
                   Stream([](Bytes& b) { b.U8(15).I32(1).I32(0x40000000).U8(8).I32(0); }), "more than the"},
        RejectCase{"TextLongerThanTheStream",
                   Stream([](Bytes& b) { b.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07); }),
                   "ends early"},
        RejectCase{"TextLengthOver31Bits",
                   Stream([](Bytes& b) { b.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F); }),
                   "31 bits"},
        RejectCase{"SelfCycle", Stream([](Bytes& b) { HolderHead(b, 1, 2).U8(9).I32(1).End(); }), "cycle"},
        RejectCase{"TwoObjectCycle",
                   Stream(
                       [](Bytes& b)
                       {
                           // Object 1 points forward to object 2, which points back to 1. Neither
                           // record is wrong alone, so the cycle shows only once both are known.
                           HolderHead(b, 1, 2).U8(9).I32(2);
                           HolderHead(b, 2, 2).U8(9).I32(1).End();
                       }),
                   "cycle"},
        RejectCase{"UnknownLayout", Stream([](Bytes& b) { b.U8(1).I32(1).I32(5); }),
                   "no earlier class record"},
        RejectCase{"LibraryNeverDefined",
                   Stream([](Bytes& b) { b.U8(5).I32(1).Text("C").I32(0).I32(7).End(); }),
                   "library 7 is never defined"},
        RejectCase{"NullRunLongerThanTheArray",
                   Stream([](Bytes& b) { b.U8(17).I32(1).I32(3).U8(13).U8(5).End(); }), "run of 5 nulls"},
        RejectCase{"NullRunOutsideAnArray", Stream([](Bytes& b) { HolderHead(b, 1, 2).U8(13).U8(2).End(); }),
                   "outside an array"},
        RejectCase{"InvalidUtf8", Stream([](Bytes& b) { b.U8(6).I32(1).Text("\xC3\x28").End(); }), "UTF-8"},
        RejectCase{"UnusedPrimitiveType", Stream([](Bytes& b) { b.U8(15).I32(1).I32(1).U8(4); }),
                   "primitive type 4"},
        RejectCase{"StringAsPrimitiveType", Stream([](Bytes& b) { b.U8(15).I32(1).I32(1).U8(18); }),
                   "primitive type 18"},
        RejectCase{
            "DateBeyondTheCalendar",
            Stream([](Bytes& b) { b.U8(15).I32(1).I32(1).U8(13).I64(n::DateTime::MAX_TICKS + 1).End(); }),
            "9999"},
        RejectCase{"DecimalThatIsNotANumber",
                   Stream([](Bytes& b) { b.U8(15).I32(1).I32(1).U8(5).Text("1e5").End(); }), "not a decimal"},
        RejectCase{"ClassWithoutAName", Stream([](Bytes& b) { b.U8(4).I32(1).Text("").I32(0).End(); }),
                   "a class without a name"},
        RejectCase{"MemberTypeWithoutAName",
                   Stream([](Bytes& b) { HolderHead(b, 1, 3).Text("").U8(10).End(); }),
                   "a class without a name"},
        RejectCase{"UnknownBinaryType", Stream([](Bytes& b) { HolderHead(b, 1, 9); }), "binary type 9"},
        RejectCase{"UnknownArrayShape", Stream([](Bytes& b) { b.U8(7).I32(1).U8(9); }), "array shape 9"},
        RejectCase{"RankThatDoesNotFitTheShape", Stream([](Bytes& b) { b.U8(7).I32(1).U8(0).I32(2); }),
                   "rank 2"},
        RejectCase{"TextWhereAClassIsDeclared",
                   Stream([](Bytes& b) { HolderHead(b, 1, 3).Text("X").U8(6).I32(2).Text("t").End(); }),
                   "cannot stand for a runtime class"},
        RejectCase{"ReferenceToTheWrongKind",
                   Stream(
                       [](Bytes& b)
                       {
                           // The member is declared as a string, but object 2, defined after it,
                           // turns out to be a class. The mismatch can be seen only when the
                           // reference is resolved.
                           HolderHead(b, 1, 1).U8(9).I32(2);
                           b.U8(4).I32(2).Text("D").I32(0).End();
                       }),
                   "is not a string value"},
        RejectCase{"NestedTooDeep", DeeplyNested(70), "nested more than 64"},
        RejectCase{"ManyCopiesOfALongName", ManyCopiesOfALongName(), "bytes of text and names in all"}),
    [](const ::testing::TestParamInfo<RejectCase>& param) { return param.param.Name; });

// Every prefix of a real file is damage, and any single damaged byte is either read or refused.
TEST(NrbfReader, TruncationAtEveryOffsetAndEveryDamagedByteAreReportedNotCrashes)
{
    namespace s = clearway::test::nrbf;
    // Small but varied: a flag, an array of text, a list with a date, and both kinds of bag. The
    // size matters, because the loops below read the stream again for every length and three times
    // for every byte.
    const auto written =
        n::Write(s::Profile("a", {{"flag", true},
                                  {"names", n::MakeStringArray({"a", "b"})},
                                  {"game_bonuses", s::BonusList({s::Bonus(1, n::DateTime{}, 10, 600)})},
                                  {"chest_random_block", s::BoolBag({true, false}, {false}, 1)},
                                  {"prize_random_block", s::TypesBag({0, 1}, {1}, 1)}}));
    ASSERT_TRUE(written.Ok()) << written.Error();
    const std::string& bytes = written.Get();
    // Starts with the empty prefix and stops one byte short of the full stream, since the whole of
    // it is valid.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        const auto result = n::Read(std::string_view(bytes).substr(0, length));
        EXPECT_FALSE(result.Ok()) << "prefix of " << length << " bytes";
    }
    int refused = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        for (const char damage : {'\x00', '\x7F', '\xFF'})
        {
            std::string damaged = bytes;
            damaged[i] = damage;
            // No single change is required to fail: the new byte may equal the old one, or alter a
            // number or letter into another valid one. What matters is that each read returns a
            // result; the count below only shows that some damage is noticed.
            refused += n::Read(damaged).Ok() ? 0 : 1;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace

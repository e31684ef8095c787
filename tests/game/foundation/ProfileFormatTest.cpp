/*
 * Sends profiles and settings through the NRBF writer and reader and compares what comes back,
 * then feeds in records the game does not store and expects a refusal. A profile passes through
 * four steps: GetObjectData() builds the record tree, Write() makes bytes, Read() parses them
 * under the file's class filter, and FromObjectData() turns the root back into a profile. The
 * samples helpers build record trees by hand for shapes that ProfileData itself would not produce.
 * The last tests use the in-memory value store alone, for its typed reads and the order of its
 * entries.
 */
#include "game/foundation/ProfileFormat.h"

#include "engine/core/Log.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/SettingsData.h"
#include "tests/engine/serial/NrbfSamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <ostream>

namespace
{

using game::foundation::ChestRandomBlock;
using game::foundation::GameBonus;
using game::foundation::GameBonusList;
using game::foundation::PersistentObject;
using game::foundation::PrizeRandomBlock;
using game::foundation::ProfileData;
using game::foundation::SettingsData;
using game::foundation::StoredValue;
using BonusTypes = GameBonus::GameBonusTypes;
namespace n = engine::nrbf;
namespace samples = clearway::test::nrbf;
namespace format = game::foundation::profile_format;

// Equal values of equal types; floats by their bits, objects by their content.
bool SameValue(const StoredValue& a, const StoredValue& b)
{
    // Must come first: the std::get calls below throw if b holds another alternative. It also
    // keeps values apart that would be equal as numbers, such as the integer 1 and the float 1.0.
    if (a.index() != b.index())
    {
        return false;
    }
    // Plain == would be wrong in both directions here: a NaN never equals itself, and 0.0F equals
    // -0.0F although their bits differ.
    if (const float* x = std::get_if<float>(&a))
    {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    // The pointer's own == compares addresses, and a list that was read back is a new object, so
    // the lists themselves are compared.
    if (const auto* x = std::get_if<std::shared_ptr<GameBonusList>>(&a))
    {
        return *x && *std::get<std::shared_ptr<GameBonusList>>(b) == **x;
    }
    if (const auto* x = std::get_if<std::shared_ptr<PrizeRandomBlock>>(&a))
    {
        return *x && *std::get<std::shared_ptr<PrizeRandomBlock>>(b) == **x;
    }
    if (const auto* x = std::get_if<std::shared_ptr<ChestRandomBlock>>(&a))
    {
        return *x && *std::get<std::shared_ptr<ChestRandomBlock>>(b) == **x;
    }
    // The alternatives left over compare by content with the variant's own ==.
    return a == b;
}

::testing::AssertionResult SameEntries(const PersistentObject::Entries& expected,
                                       const PersistentObject::Entries& actual)
{
    // Equal sizes make actual[i] valid for each index of the loop below.
    if (expected.size() != actual.size())
    {
        return ::testing::AssertionFailure() << actual.size() << " entries, expected " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // Names are compared position by position, so the same entries in another order count as a
        // difference.
        if (expected[i].first != actual[i].first)
        {
            return ::testing::AssertionFailure() << "entry " << i << " is \"" << actual[i].first
                                                 << "\", expected \"" << expected[i].first << "\"";
        }
        if (!SameValue(expected[i].second, actual[i].second))
        {
            return ::testing::AssertionFailure() << "value of \"" << expected[i].first << "\" differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// A failed step is reported with the prefix "write: " or "read: ", which tells the two apart in
// the test's output; a refusal by FromObjectData() comes back with its own text.
engine::Result<ProfileData> WriteAndRead(const ProfileData& profile)
{
    const auto bytes = n::Write(profile.GetObjectData());
    if (!bytes.Ok())
    {
        return engine::Result<ProfileData>::Failure("write: " + bytes.Error());
    }
    auto document = n::Read(bytes.Get(), format::FileReadOptions());
    if (!document.Ok())
    {
        return engine::Result<ProfileData>::Failure("read: " + document.Error());
    }
    return ProfileData::FromObjectData(document.Get().Root);
}

// A .NET DateTime as 64 bits: the kind in the top two, the ticks in the lower 62. The round trip
// has to keep the kind along with the ticks.
constexpr std::uint64_t UTC_NOON = (std::uint64_t{1} << 62) | 638400000000000000ULL;
// 2 << 62 sets the highest bit and the tick count is 1, so this survives only if all 64 bits are
// carried unchanged.
constexpr std::uint64_t LOCAL_TIME = (std::uint64_t{2} << 62) | 1ULL;

// The edge values sit beside ordinary ones: the largest integer, negative zero, NaN, text outside
// ASCII, and empty text, arrays and lists. An empty value must come back as empty and not turn
// into a stored none or a missing key.
TEST(ProfileFormat, EveryKindOfValueRoundTripsInOrder)
{
    ProfileData profile(
        "Jörg «1»",
        {
            {"on", true},
            {"off", false},
            {"count", std::int32_t{-7}},
            {"max", std::numeric_limits<std::int32_t>::max()},
            {"zero", 0.0F},
            {"negativeZero", -0.0F},
            {"nan", std::numeric_limits<float>::quiet_NaN()},
            {"lowest", std::numeric_limits<float>::lowest()},
            {"empty", std::string()},
            {"text", std::string("名前 and ümlauts")},
            {"names", std::vector<std::string>{"a", "", "Player Two"}},
            {"noNames", std::vector<std::string>{}},
            {"none", std::monostate{}},
            {"game_bonuses", std::make_shared<GameBonusList>(
                                 GameBonusList{{BonusTypes::CharacterMoveSpeed, 0, 540, 600},
                                               {BonusTypes::LevelBonusDuration, UTC_NOON, -4, 1800},
                                               {BonusTypes::Market, LOCAL_TIME, 1, 600}})},
            {"noBonuses", std::make_shared<GameBonusList>()},
            {"prize_random_block",
             std::make_shared<PrizeRandomBlock>(PrizeRandomBlock{
                 {BonusTypes::CharacterMoveSpeed, BonusTypes::TwoWorkers, BonusTypes::TwoWorkers},
                 {BonusTypes::TwoWorkers},
                 13})},
            {"chest_random_block",
             std::make_shared<ChestRandomBlock>(ChestRandomBlock{{false, false, true, true, true}, {}, 4})},
        });
    const auto read = WriteAndRead(profile);
    ASSERT_TRUE(read.Ok()) << read.Error();
    // The name is a field of its own and not among Values(), so SameEntries() would not notice its
    // loss.
    EXPECT_EQ(read.Get().Name, profile.Name);
    EXPECT_TRUE(SameEntries(profile.Values(), read.Get().Values()));
}

TEST(ProfileFormat, AnEmptyProfileAndTheDefaultSettingsRoundTrip)
{
    const auto read = WriteAndRead(ProfileData("a"));
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_TRUE(read.Get().Values().empty());

    // WriteAndRead() returns a ProfileData, so the settings take the same steps by hand. Reading
    // them with FileReadOptions() also shows that the filter admits the settings class.
    const SettingsData settings;
    const auto bytes = n::Write(settings.GetObjectData());
    ASSERT_TRUE(bytes.Ok());
    const auto document = n::Read(bytes.Get(), format::FileReadOptions());
    ASSERT_TRUE(document.Ok()) << document.Error();
    const auto again = SettingsData::FromObjectData(document.Get().Root);
    ASSERT_TRUE(again.Ok()) << again.Error();
    EXPECT_TRUE(SameEntries(settings.Values(), again.Get().Values()));
}

// Another writer's files: the game's classes under a namespace and another library name.
TEST(ProfileFormat, ReadsTheGameClassesUnderAnyNamespaceAndLibrary)
{
    const std::string library = "Assembly-Game, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null";
    // The plus sign is how .NET writes a nested type: the enum is declared inside the bonus class.
    const n::TypeInfo bonusType = n::TypeInfo::Class("Game.GameBonus+GameBonusTypes", library);
    auto bonus = samples::Bonus(3, n::DateTime{}, 100, 600);
    bonus->Name = "Game.GameBonus";
    bonus->Library = library;
    // Member 0 is the bonus type. Its declared type and its value each carry a class name and a
    // library, so both are replaced to match.
    bonus->Members[0].Type = bonusType;
    bonus->Members[0].Data = n::MakeEnum(bonusType.ClassName, library, 3);
    auto list = n::MakeList(n::TypeInfo::Class("Game.GameBonus", library), {bonus});
    // The bag holds type 6 in its first list, nothing in its second, and level 13.
    auto bag = samples::Bag(bonusType, {n::MakeEnum(bonusType.ClassName, library, 6)}, {}, 13);
    bag->Library = library;
    auto root = samples::Profile("a", {{"game_bonuses", list}, {"prize_random_block", bag}});
    root->Name = "Game.ProfileData";
    root->Library = library;

    const auto bytes = n::Write(root);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    // Reading under the file's filter makes this a test of both stages: the filter has to admit
    // the renamed classes before FromObjectData() sees them.
    const auto document = n::Read(bytes.Get(), format::FileReadOptions());
    ASSERT_TRUE(document.Ok()) << document.Error();
    const auto profile = ProfileData::FromObjectData(document.Get().Root);
    ASSERT_TRUE(profile.Ok()) << profile.Error();
    const auto bonuses = profile.Get().GetValue<std::shared_ptr<GameBonusList>>("game_bonuses");
    // The outer test catches a refused read, the inner one a null list; both must pass before the
    // double dereference below.
    ASSERT_TRUE(bonuses && *bonuses);
    // The number 3 arrives as TwoWorkers, and the default DateTime as 0; 100 and 600 pass through
    // as they are.
    EXPECT_EQ(**bonuses, (GameBonusList{{BonusTypes::TwoWorkers, 0, 100, 600}}));
    const auto prize = profile.Get().GetValue<std::shared_ptr<PrizeRandomBlock>>("prize_random_block");
    ASSERT_TRUE(prize && *prize);
    // The number 6 in the bag arrives as LevelBonusCooldown.
    EXPECT_EQ(**prize, (PrizeRandomBlock{{BonusTypes::LevelBonusCooldown}, {}, 13}));
}

// One refused record tree. Reason is a part of the expected error, so a case fails when its tree
// is refused for some other cause.
struct RejectCase
{
    std::string Name;
    n::ClassPtr Root;
    std::string Reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RejectCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ProfileFormatRejectTest : public ::testing::TestWithParam<RejectCase>
{
};

TEST_P(ProfileFormatRejectTest, RefusesWhatTheGameDoesNotStore)
{
    // Read without FileReadOptions(), so the filter cannot refuse the tree first and the refusal
    // has to come from FromObjectData().
    const auto document = n::Read(n::Write(GetParam().Root).Get());
    ASSERT_TRUE(document.Ok()) << document.Error();
    const auto profile = ProfileData::FromObjectData(document.Get().Root);
    ASSERT_FALSE(profile.Ok());
    EXPECT_NE(profile.Error().find(GetParam().Reason), std::string::npos) << profile.Error();
}

// Edits the record it is given, not a copy, and returns the same pointer so that calls can be
// nested. A name that is not there changes nothing.
n::ClassPtr WithoutMember(n::ClassPtr record, const std::string& name)
{
    std::erase_if(record->Members, [&name](const n::Member& m) { return m.Name == name; });
    return record;
}

// The fixed name "key" is what several cases look for in the error, which has to say which entry
// was refused.
n::ClassPtr ProfileHolding(n::Value value)
{
    return samples::Profile("a", {{"key", std::move(value)}});
}

// The cases go from the root inwards: a wrong or incomplete root, then values of an unsupported
// type, then faults inside lists and bags. Types are not narrowed: the Int64 5 would fit an Int32
// and 2.5 is exact as a float, yet both are refused. The lambda makes each Name part of the test's
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes,
    ProfileFormatRejectTest,
    ::testing::Values(
        RejectCase{"SettingsAsProfile", samples::Settings({}), "not a ProfileData"},
        RejectCase{"NoName", WithoutMember(samples::Profile("a", {}), "name"), "without a name"},
        RejectCase{"NoValues", WithoutMember(samples::Profile("a", {}), "values"), "without values"},
        RejectCase{"Int64", ProfileHolding(std::int64_t{5}), "\"key\""},
        RejectCase{"Double", ProfileHolding(2.5), "\"key\""},
        RejectCase{
            "ArrayOfInts",
            ProfileHolding(std::make_shared<n::Array>(n::Array{n::ArrayShape::Single,
                                                               {1},
                                                               {},
                                                               n::TypeInfo::Of(n::PrimitiveType::Int32),
                                                               {std::int32_t{1}}})),
            "not an array of text"},
        RejectCase{"UnknownClass", ProfileHolding(samples::Settings({})), "class SettingsData"},
        RejectCase{"BonusListOfText",
                   ProfileHolding(n::MakeList(n::TypeInfo::Class("GameBonus", samples::GAME_LIBRARY),
                                              {samples::BonusType(1)})),
                   "not a GameBonus"},
        RejectCase{
            "BonusWithoutDuration",
            ProfileHolding(samples::BonusList({WithoutMember(samples::Bonus(1, {}, 1, 1), "Duration")})),
            "Duration"},
        RejectCase{"BagWithoutLevel",
                   ProfileHolding(WithoutMember(samples::BoolBag({true}, {}, 1), "LevelNumber")),
                   "LevelNumber"},
        RejectCase{
            "BoolBagOfInts",
            ProfileHolding(samples::Bag(n::TypeInfo::Of(n::PrimitiveType::Int32), {std::int32_t{1}}, {}, 1)),
            "not a bool"}),
    [](const ::testing::TestParamInfo<RejectCase>& param) { return param.param.Name; });

// The writer accepts the class, so the refusal comes from the reader's filter. The class sits
// below the root, under "key", which shows that nested records are checked too.
TEST(ProfileFormat, TheFileFilterRefusesForeignClasses)
{
    auto foreign = std::make_shared<n::Class>();
    foreign->Name = "System.Diagnostics.Process";
    const auto bytes = n::Write(ProfileHolding(foreign));
    ASSERT_TRUE(bytes.Ok());
    EXPECT_FALSE(n::Read(bytes.Get(), format::FileReadOptions()).Ok());
}

// Three outcomes are kept apart: a stored value, the default (or the type's zero value) for an
// absent key, and nullopt when the stored type does not fit.
TEST(PersistentObject, TypedReadsAnswerTheStoredValueTheDefaultOrARefusal)
{
    ProfileData profile("a");
    profile.SetValue("game_mode", 2);
    profile.SetValue("title", std::string("x"));
    profile.SetValue("none", std::monostate{});
    engine::log::Capture log;
    EXPECT_EQ(profile.GetValue<std::int32_t>("game_mode", 0), 2);
    EXPECT_EQ(profile.GetValue<std::int32_t>("absent", 0), 0);
    EXPECT_EQ(profile.GetValue<std::int32_t>("absent", 5), 5);
    EXPECT_EQ(profile.GetValue<std::int32_t>("absent"), 0);
    // The default is for absent keys alone. A stored none counts as present and reads as empty
    // text, or as a null pointer on the next line.
    EXPECT_EQ(profile.GetValue<std::string>("none", "default"), "") << "a stored none is no text";
    EXPECT_EQ(profile.GetValue<std::shared_ptr<GameBonusList>>("none"), nullptr);
    // Has to stand before the mismatched reads below, which do log: absent keys and a none read as
    // text or object must leave the log empty.
    EXPECT_TRUE(log.Lines().empty());
    // An integer is not converted to a float, and the default 1.0F does not cover for the
    // mismatch.
    EXPECT_EQ(profile.GetValue<float>("game_mode", 1.0F), std::nullopt);
    // An integer has no empty form, so a stored none is refused here where text and pointers
    // accept it.
    EXPECT_EQ(profile.GetValue<std::int32_t>("none", 1), std::nullopt);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"game_mode\" is an integer, not a float"), 1);
    EXPECT_EQ(profile.GetValue("absent"), nullptr);
}

// The new value even changes type, from integer to text, and still takes the first slot. Removing
// and appending instead would put "two" first and alter the order in which entries are compared.
TEST(PersistentObject, ReplacingAValueKeepsItsPlace)
{
    ProfileData profile("a");
    profile.SetValue("one", 1);
    profile.SetValue("two", 2);
    profile.SetValue("one", std::string("first"));
    ASSERT_EQ(profile.Values().size(), 2U);
    EXPECT_EQ(profile.Values()[0].first, "one");
    EXPECT_EQ(profile.Values()[0].second, StoredValue(std::string("first")));
    EXPECT_EQ(profile.Values()[1].first, "two");
}

}  // namespace

/*
 * Follows a level from its file to a usable object: LevelParser finds, reads and caches the text,
 * ReadLevel turns the JSON into a Level or throws LevelError, and UpgradesManager holds the caps
 * taken from it. The parser tests start its routines on a world and collect each result in an
 * Outcome, with FakeData supplying the files and noting each read. The reader tests pass JSON text
 * directly or use damaged fixture files. At the end the sample levels go through the real packaged
 * data and the path search, to show that they can be played.
 */
#include "game/level/LevelParser.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/level/AstarAlgorithm.h"
#include "game/level/LevelGraph.h"
#include "game/level/LevelReader.h"
#include "game/level/UpgradesManager.h"
#include "tests/game/level/Await.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <string>

namespace
{
using clearway_test::FakeData;
using clearway_test::Outcome;
using game::level::Level;
using game::level::LevelError;
using game::level::LevelParser;
using game::level::ReadLevel;
using LevelPtr = std::shared_ptr<const Level>;

// A missing fixture is reported by name and then read as empty text, so the test goes on and fails
// with a clear cause. An empty fixture file passes the check.
std::string Fixture(const std::string& name)
{
    const auto text = engine::ReadWholeFile(std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "levels" / name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

class LevelParserTest : public testing::Test
{
protected:
    // Outcomes stay put while their routines may still write to them.
    const Outcome<LevelPtr>& Get(int number)
    {
        // A deque keeps references to its elements valid when more are added at the end, so
        // earlier outcomes returned by Get stay usable after later calls.
        Outcome<LevelPtr>& outcome = m_outcomes.emplace_back();
        clearway_test::Start(m_world, m_parser.GetLevel(number), outcome);
        // The fake data answers while the routine is being started, so no world step is needed
        // before the outcome is done.
        EXPECT_TRUE(outcome.Done);
        return outcome;
    }

    engine::World m_world;
    FakeData m_data;
    std::deque<Outcome<LevelPtr>> m_outcomes;
    // Built from m_data's reader, so it has to be declared after m_data; members are initialised
    // in the order of declaration.
    LevelParser m_parser{m_data.Reader()};
};

TEST_F(LevelParserTest, SameNumberGivesTheSameLevelFromOneRead)
{
    m_data.Files["Levels/Level03/Level.txt"] = Fixture("valid.txt");
    const auto& first = Get(3);
    const auto& second = Get(3);
    ASSERT_TRUE(first.Value.has_value() && *first.Value);
    // Compares the pointers and not the contents: the second call has to hand out the very same
    // object.
    EXPECT_EQ(*first.Value, *second.Value);
    EXPECT_EQ(m_data.Reads.size(), 1U);
}

TEST_F(LevelParserTest, MissingOrEmptyFileLogsAndIsReadAgainLater)
{
    // Level 8 has a file without text, while level 7 has no file at all. Both have to end the same
    // way.
    m_data.Files["Levels/Level08/Level.txt"] = "";
    for (const int number : {7, 8})
    {
        // A new capture for each number, so that the check for a single line covers just this
        // read.
        engine::log::Capture log;
        const auto& outcome = Get(number);
        ASSERT_TRUE(outcome.Value.has_value());
        // The outcome does hold a value, and that value is a null pointer. Callers therefore have
        // to test the pointer as well as the outcome.
        EXPECT_EQ(*outcome.Value, nullptr);
        ASSERT_EQ(log.Lines().size(), 1U);
        EXPECT_EQ(log.Lines()[0].LineLevel, engine::log::Level::Error);
        EXPECT_EQ(log.Lines()[0].Text, "Json level " + std::to_string(number) + " is empty");
    }
    m_data.Files["Levels/Level07/Level.txt"] = Fixture("valid.txt");
    EXPECT_NE(*Get(7).Value, nullptr);
    // Levels 7 and 8 were read once each, then 7 again after its file appeared. A cached null
    // would have left the count at 2.
    EXPECT_EQ(m_data.Reads.size(), 3U);
}

TEST_F(LevelParserTest, DamagedFileFailsWithItsErrorAndIsNotCached)
{
    m_data.Files["Levels/Level04/Level.txt"] = Fixture("unknown_layer_type.txt");
    const auto& outcome = Get(4);
    // Unlike a missing file, damaged text gives no value at all, and the message arrives in Error.
    EXPECT_FALSE(outcome.Value.has_value());
    EXPECT_NE(outcome.Error.find("Level 4"), std::string::npos) << outcome.Error;
    EXPECT_NE(outcome.Error.find("unknown layer type \"SecretLayer, Elsewhere\""), std::string::npos)
        << outcome.Error;
    m_data.Files["Levels/Level04/Level.txt"] = Fixture("valid.txt");
    EXPECT_NE(*Get(4).Value, nullptr);
    // The second read shows that the failure was not remembered, so a repaired file is picked up
    // by the same parser.
    EXPECT_EQ(m_data.Reads.size(), 2U);
}

struct PathCase
{
    int Number;
    // Serves as the expected folder and also as the name of the test case.
    std::string Folder;
};

class LevelParserPathTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(LevelParserPathTest, NumberHasAtLeastTwoDigits)
{
    engine::World world;
    FakeData data;
    LevelParser parser(data.Reader());
    Outcome<LevelPtr> outcome;
    engine::log::Capture quiet;
    clearway_test::Start(world, parser.GetLevel(GetParam().Number), outcome);
    // No file is set up here. The fake notes the requested path even when it has nothing to
    // return, and the path is all that matters.
    ASSERT_EQ(data.Reads.size(), 1U);
    EXPECT_EQ(data.Reads[0], "Levels/" + GetParam().Folder + "/Level.txt");
    EXPECT_EQ(LevelParser::LevelBackPath(GetParam().Number),
              "Levels/" + GetParam().Folder + "/LevelBack.jpg");
}

INSTANTIATE_TEST_SUITE_P(Numbers,
                         LevelParserPathTest,
                         testing::Values(PathCase{1, "Level01"},
                                         PathCase{5, "Level05"},
                                         PathCase{51, "Level51"},
                                         PathCase{100, "Level100"}),
                         [](const testing::TestParamInfo<PathCase>& testCase)
                         { return testCase.param.Folder; });

// Decodes nothing: every non-empty picture is 256 x 128.
class FakeRenderer final : public engine::Renderer
{
public:
    std::shared_ptr<engine::Texture> LoadTexture(const std::filesystem::path&, std::string name) override
    {
        return std::make_shared<engine::Texture>(engine::Texture{std::move(name), 256, 128, 0});
    }

    std::shared_ptr<engine::Texture> TextureFromBytes(const std::string& bytes, std::string name) override
    {
        // Empty bytes play the part of a picture that cannot be loaded. For any others the content
        // is ignored and the fixed size is returned.
        return bytes.empty() ? nullptr : LoadTexture({}, std::move(name));
    }
};

TEST(LevelParser, BackgroundIsASpriteOfOneUnitPerPixelAroundItsCentre)
{
    engine::World world;
    const std::filesystem::path root(CLEARWAY_SOURCE_DIR);
    engine::Packaged packaged(clearway::test::TestDataRoot(), root / "assets");
    FakeRenderer renderer;
    world.Provide(&packaged);
    // The type is named so that the fake is registered as engine::Renderer and not under its own
    // class.
    world.Provide<engine::Renderer>(&renderer);
    engine::log::Capture log;
    Outcome<std::shared_ptr<const engine::Sprite>> back;
    Outcome<std::shared_ptr<const engine::Sprite>> missing;
    clearway_test::Start(world, LevelParser::GetLevelBack(2), back);
    clearway_test::Start(world, LevelParser::GetLevelBack(99), missing);
    // The packaged loader does not answer within Start, so one frame has to pass before either
    // outcome can be read.
    world.Step(1.0F / 60, 1.0F / 60);
    ASSERT_TRUE(back.Value.has_value() && *back.Value != nullptr);
    const engine::Sprite& sprite = **back.Value;
    // The region covers the whole 256 x 128 texture. With one pixel per unit and the pivot in the
    // middle, the picture spans -128 to 128 across and -64 to 64 upwards.
    EXPECT_EQ(sprite.Region, (engine::Rect{0, 0, 256, 128}));
    EXPECT_EQ(sprite.Pivot, (engine::Vec2{0.5F, 0.5F}));
    EXPECT_EQ(sprite.PixelsPerUnit, 1.0F);
    ASSERT_TRUE(missing.Value.has_value());
    // A background that cannot be found ends as a null sprite with a logged error, not as a failed
    // outcome.
    EXPECT_EQ(*missing.Value, nullptr);
    EXPECT_TRUE(log.Contains("Level99/LevelBack.jpg, error: "));
}

TEST(LevelReader, NullTaskLeavesTheOtherTwo)
{
    const Level level = ReadLevel(R"({"LayerContainer": {"Layers": [
            {"$type": "ObjectLayer, Clearway", "LayerObjectContainer": {"Objects": {}}},
            {"$type": "PathLayer, Clearway", "PathGraph": {}}]},
        "Task1": {"Key": "act_take_wood", "Value": 4}, "Task2": null,
        "Task3": {"Key": "act_build_tent01", "Value": 1}})",
                                  1);
    ASSERT_TRUE(level.Task1.has_value() && level.Task3.has_value());
    // A null task reads like one left out, and the later tasks do not move up: the third stays in
    // Task3.
    EXPECT_FALSE(level.Task2.has_value());
    EXPECT_EQ(level.Task1->Key, "act_take_wood");
    EXPECT_EQ(level.Task1->Value, 4);
    EXPECT_EQ(level.Task3->Key, "act_build_tent01");
}

TEST(LevelReader, TypeTagDecidesTheLayerClassWhateverItsNumberSays)
{
    // The numbers contradict the tags on purpose: the object layer carries 3, and the path layer
    // carries 2.
    const Level level = ReadLevel(R"({"LayerContainer": {"Layers": [
            {"$type": "ObjectLayer, Clearway", "LayerType": 3, "LayerObjectContainer": {}},
            {"$type": "PathLayer, Clearway", "LayerType": 2, "Name": "Paths", "PathGraph": {}},
            {"$type": "DecorLayer, Clearway", "LayerType": 1, "DecorContainer": {"Decors": {
                "d1": {"Position": {"x": 1, "y": 2}, "Path": "Decor/flowers01.png"}}}},
            {"$type": "RoadLayer, Clearway", "RoadContainer": {"Roads": {
                "r1": {"Points": [{"x": 0, "y": 0}, {"x": 5, "y": 5}], "Width": 24}}}}]}})",
                                  1);
    ASSERT_EQ(level.LayerContainer.Layers.size(), 4U);
    ASSERT_NE(level.GetPathLayer(), nullptr);
    // The tag picked the class, yet the stored number 2, which means Object, is kept in LayerType
    // as it was read.
    EXPECT_EQ(level.GetPathLayer()->LayerType, game::level::BaseLayer::LayerTypes::Object);
    EXPECT_EQ(level.GetPathLayer()->Name, "Paths");
    const auto& decor = std::get<game::level::DecorLayer>(level.LayerContainer.Layers[2]);
    EXPECT_EQ(decor.DecorContainer->Decors.at(0).second.Path, "Decor/flowers01.png");
    const auto& road = std::get<game::level::RoadLayer>(level.LayerContainer.Layers[3]);
    // This layer gives no number, so LayerType keeps the default of its class.
    EXPECT_EQ(road.LayerType, game::level::BaseLayer::LayerTypes::Road);
    EXPECT_EQ(road.RoadContainer->Roads.at(0).second.Points.size(), 2U);
}

TEST(LevelReader, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    // "Colour" and "Weather" are unknown members at two depths, and the null "Points" has to be
    // accepted like a list that is missing.
    const Level level = ReadLevel(R"({"LayerContainer": {"Layers": [
            {"$type": "ObjectLayer, Clearway", "LayerObjectContainer": {"Objects": {
                "z-1": {"Name": "tree01", "Colour": "green"}}}},
            {"$type": "PathLayer, Clearway", "PathGraph": {"Points": null}}]},
        "Weather": "rain", "StartWood": 3, "SpeedBonus": true})",
                                  1);
    EXPECT_EQ(level.TotalTime, 0.0F);
    EXPECT_EQ(level.StartWood, 3);
    EXPECT_EQ(level.StartFood, 0);
    EXPECT_TRUE(level.SpeedBonus);
    EXPECT_FALSE(level.WorkBonus);
    EXPECT_FALSE(level.Task1.has_value());
    EXPECT_TRUE(level.MaxUpgradeValues.empty());
    const auto* tree = level.GetObjectLayer()->LayerObjectContainer->GetObject("z-1");
    // The checks below dereference the result, so the test stops here if the id was not found.
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->PointIDs.empty());
    EXPECT_TRUE(tree->SpecialPointsID.empty());
    EXPECT_TRUE(tree->JoinObjectsIDs.empty());
    EXPECT_FALSE(tree->Flip);
    EXPECT_EQ(tree->Position, (engine::Vec2{0, 0}));
}

TEST(LevelReader, ObjectsKeepFileOrder)
{
    const Level level = ReadLevel(Fixture("valid.txt"), 1);
    const auto& objects = level.GetObjectLayer()->LayerObjectContainer->Objects;
    ASSERT_EQ(objects.size(), 2U);
    // The id starting with "b7" stands before the one starting with "a1", so a reader that sorted
    // its keys would fail here.
    EXPECT_EQ(objects[0].first, "b7e1c2d0-0000-4000-8000-000000000002");
    EXPECT_EQ(objects[0].second.Name, "tent01");
    EXPECT_EQ(objects[1].first, "a1f00000-0000-4000-8000-000000000001");
    EXPECT_EQ(objects[1].second.PointIDs, (std::vector<std::string>{"p-b", "p-c"}));
}

TEST(LevelReader, AMemberGivenTwiceReadsItsLastValueInThePlaceOfItsFirst)
{
    const Level level = ReadLevel(R"({"LayerContainer": {"Layers": [
            {"$type": "ObjectLayer, Clearway", "LayerObjectContainer": {"Objects": {
                "a": {"Name": "tree01"}, "b": {"Name": "rock01"}, "a": {"Name": "berry01"}}}},
            {"$type": "PathLayer, Clearway", "PathGraph": {"Points": null}}]},
        "StartWood": 3, "StartWood": 7})",
                                  1);
    EXPECT_EQ(level.StartWood, 7);
    const auto& objects = level.GetObjectLayer()->LayerObjectContainer->Objects;
    // Three entries in the text become two objects. The second "a" replaces the value of the first
    // and keeps its place in front of "b".
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[0].first, "a");
    EXPECT_EQ(objects[0].second.Name, "berry01");
    EXPECT_EQ(objects[1].first, "b");
}

TEST(LevelReader, AMemberGivenTwiceAmongManyReadsItsLastValueInThePlaceOfItsFirst)
{
    // Forty distinct ids repeat the previous check on a larger object. Each entry ends with a
    // comma, so the repeated "o5" can follow directly and the JSON stays valid.
    std::string objects;
    for (int i = 0; i < 40; ++i)
    {
        objects += "\"o" + std::to_string(i) + "\": {\"Name\": \"tree01\"}, ";
    }
    const Level level = ReadLevel(R"({"LayerContainer": {"Layers": [
            {"$type": "ObjectLayer, Clearway", "LayerObjectContainer": {"Objects": {)"
                                      + objects + R"("o5": {"Name": "berry01"}}}},
            {"$type": "PathLayer, Clearway", "PathGraph": {"Points": null}}]}})",
                                  1);
    const auto& read = level.GetObjectLayer()->LayerObjectContainer->Objects;
    ASSERT_EQ(read.size(), 40U);
    // Places follow the file, not the alphabet, in which "o10" would come before "o2". The
    // repeated id stays at index 5 and does not move to the end.
    EXPECT_EQ(read[5].first, "o5");
    EXPECT_EQ(read[5].second.Name, "berry01");
    EXPECT_EQ(read[39].first, "o39");
    EXPECT_EQ(read[39].second.Name, "tree01");
}

TEST(LevelReader, NumbersOfEveryJsonSpellingReadAsTheirValue)
{
    // Left open after the last comma, so that each use can append its own members and the closing
    // brace.
    const std::string layers = R"({"LayerContainer": {"Layers": [
        {"$type": "ObjectLayer, Clearway", "LayerObjectContainer": {"Objects": {}}},
        {"$type": "PathLayer, Clearway", "PathGraph": {"Points": null}}]}, )";
    const Level level = ReadLevel(
        layers + R"("TotalTime": 90, "Time3": 6e1, "Time2": 1.25E2, "StartFood": 4.0, "StartGold": -2})", 1);
    EXPECT_EQ(level.TotalTime, 90.0F);
    EXPECT_EQ(level.Time3, 60.0F);
    EXPECT_EQ(level.Time2, 125.0F);
    // 4.0 is accepted for a whole-number member because nothing stands behind the point. A real
    // fraction is refused, as the fractional_count fixture shows.
    EXPECT_EQ(level.StartFood, 4);
    EXPECT_EQ(level.StartGold, -2);
    try
    {
        // This is 2^64 - 1, the largest unsigned 64-bit value. It has to be refused, not wrapped
        // round into some int.
        static_cast<void>(ReadLevel(layers + R"("StartStone": 18446744073709551615})", 1));
        ADD_FAILURE() << "a count beyond the integer range was read";
    }
    catch (const LevelError& e)
    {
        EXPECT_NE(std::string(e.what()).find("\"StartStone\" is out of range"), std::string::npos)
            << e.what();
    }
}

struct BrokenFile
{
    std::string File;
    // A part of the message specific enough to show where in the file the fault lies, by member
    // name, index or id.
    std::string Fragment;
};

class LevelReaderBrokenTest : public testing::TestWithParam<BrokenFile>
{
};

TEST_P(LevelReaderBrokenTest, GivesAClearErrorAndNoLevel)
{
    try
    {
        static_cast<void>(ReadLevel(Fixture(GetParam().File), 6));
        FAIL() << "the file was read";
    }
    catch (const LevelError& error)
    {
        const std::string text = error.what();
        // Searching backwards from position 0 can only match at the very start, so the message has
        // to begin with the level.
        EXPECT_EQ(text.rfind("Level 6", 0), 0U) << text;
        EXPECT_NE(text.find(GetParam().Fragment), std::string::npos) << text;
    }
}

// Unknown points named by joints or objects and repeated point ids already fail in ReadLevel, so
// such a level is refused before a graph is asked for.
INSTANTIATE_TEST_SUITE_P(
    Fixtures,
    LevelReaderBrokenTest,
    testing::Values(
        BrokenFile{"unknown_layer_type.txt", "\"LayerContainer\".\"Layers\"[2] has the unknown layer type"},
        BrokenFile{"single_layer.txt", "no path layer"},
        BrokenFile{"layers_swapped.txt", "no object layer"},
        BrokenFile{"object_layer_without_objects.txt", "no object layer with its objects"},
        BrokenFile{"joint_unknown_point.txt", "joint \"j-bx\" names the unknown path point \"p-missing\""},
        BrokenFile{"object_unknown_point.txt",
                   "object \"a1f00000-0000-4000-8000-000000000001\" names the unknown path point \"p-gone\""},
        BrokenFile{"repeated_point_id.txt", "path point id \"p-b\" stands twice"},
        BrokenFile{"malformed.txt", "is not valid JSON"},
        BrokenFile{"missing_type_tag.txt", "\"Layers\"[1] has no \"$type\""},
        BrokenFile{"wrong_member_type.txt", "\"TotalTime\" is not a number"},
        BrokenFile{"position_out_of_range.txt", "\"Points\"[2].\"Position\".\"x\" is out of range"},
        BrokenFile{"fractional_count.txt", "\"StartWood\" is not a whole number"},
        BrokenFile{"empty.txt", "is not valid JSON"}),
    [](const testing::TestParamInfo<BrokenFile>& testCase)
    {
        // Test names may not hold a dot, and GoogleTest advises against underscores, so
        // "single_layer.txt" becomes "singleXlayer".
        std::string name = testCase.param.File.substr(0, testCase.param.File.find('.'));
        std::replace(name.begin(), name.end(), '_', 'X');
        return name;
    });

TEST(UpgradesManager, AnswersTheCapOfExactlyThatKey)
{
    engine::World world;
    auto& upgrades = game::level::UpgradesManager::I();
    // Before any DoInit a key has the cap 0, the same answer as for an unknown key later on.
    EXPECT_EQ(upgrades.GetMaxUpgradeValue("farm"), 0);
    upgrades.DoInit({{"farm", 2}, {"tent", 3}});
    EXPECT_EQ(upgrades.GetMaxUpgradeValue("farm"), 2);
    // Keys are compared with their case, so "Farm" is not "farm".
    EXPECT_EQ(upgrades.GetMaxUpgradeValue("Farm"), 0);
    EXPECT_EQ(upgrades.GetMaxUpgradeValue("quarry"), 0);
    upgrades.DoInit({{"quarry", 1}});
    // DoInit replaces the whole table. The caps of an earlier level do not carry over to the next.
    EXPECT_EQ(upgrades.GetMaxUpgradeValue("farm"), 0);
    EXPECT_EQ(&game::level::UpgradesManager::I(), &upgrades);
}

class SampleLevelTest : public testing::TestWithParam<int>
{
};

// The shipped levels load through the packaged data and are playable in shape: GUID ids in an
// order that is not alphabetical, a camp and a hero home, and an obstacle that blocks a way.
TEST_P(SampleLevelTest, LoadsFromThePackagedData)
{
    engine::World world;
    const std::filesystem::path root(CLEARWAY_SOURCE_DIR);
    engine::Packaged packaged(clearway::test::TestDataRoot(), root / "assets");
    // Has to come before the level is asked for, because this parser instance is not handed a
    // reader here and depends on what the world provides.
    world.Provide(&packaged);
    Outcome<LevelPtr> outcome;
    clearway_test::Start(world, LevelParser::Instance().GetLevel(GetParam()), outcome);
    // The packaged-data loader answers in the next frame.
    world.Step(1.0F / 60, 1.0F / 60);
    ASSERT_TRUE(outcome.Value.has_value()) << outcome.Error;
    ASSERT_NE(*outcome.Value, nullptr);
    const Level& level = **outcome.Value;

    const auto& objects = level.GetObjectLayer()->LayerObjectContainer->Objects;
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<std::string> ids;
    for (const auto& [id, object] : objects)
    {
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
        ids.push_back(id);
    }
    // Ids out of alphabetical order make these files useful against a loader that sorts its keys.
    // Sorted ids would hide such a loss of file order.
    EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end()));
    // Finds the first object whose name contains the part, or the end iterator. The three
    // assertions below have to pass before the results are dereferenced further down.
    const auto named = [&objects](const std::string& part)
    {
        return std::find_if(objects.begin(), objects.end(),
                            [&part](const auto& entry)
                            { return entry.second.Name.find(part) != std::string::npos; });
    };
    ASSERT_NE(named("tent01"), objects.end());
    ASSERT_NE(named("Jason"), objects.end());
    ASSERT_NE(named("rock01"), objects.end());
    EXPECT_GT(level.MaxUpgradeValues.at("tent"), 0);
    // More stars need a shorter time, so the limits must not rise from Time1 to Time3. Equal
    // limits are allowed.
    EXPECT_LE(level.Time3, level.Time2);
    EXPECT_LE(level.Time2, level.Time1);

    // Something lies behind the rock: it is reachable only once the rock is cleared.
    using game::level::AstarAlgorithm;
    const auto graph = game::level::BuildLevelGraph(level, GetParam());
    // Needs an id that has a node, because the search result is dereferenced directly.
    const auto node = [&graph](const std::string& id)
    {
        return std::find_if(graph.ObjectNodes.begin(), graph.ObjectNodes.end(),
                            [&id](const auto& entry) { return entry.first == id; })
            ->second;
    };
    const auto camp = node(named("tent01")->first);
    const auto rock = node(named("rock01")->first);
    // Counts the targets that cannot be reached from the camp while the rock stands.
    int blocked = 0;
    for (const auto& [id, target] : graph.ObjectNodes)
    {
        if (!AstarAlgorithm::PathIsFree(graph.Graph, camp, target))
        {
            ++blocked;
            // Clears the rock for a single check. If the way then opens, the rock was the only
            // thing blocking this target.
            rock->IsFree = true;
            EXPECT_TRUE(AstarAlgorithm::PathIsFree(graph.Graph, camp, target)) << id;
            // Put back before the next target; otherwise later targets behind the rock would look
            // reachable and go uncounted.
            rock->IsFree = false;
        }
    }
    // At least one target must have been blocked, or the checks inside the loop would never have
    // run and the test would pass without proving anything.
    EXPECT_GT(blocked, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleLevelTest, testing::Values(1, 2));

}  // namespace

// Reading level files and the actions table.
#include "game/foundation/CsvParser.h"
#include "game/level/ConfigManager.h"
#include "game/level/LevelReader.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>
#include <simdjson.h>

namespace
{
// Two 64-bit draws fill the 8-4-4-4-12 hex form. Each slice is masked or shifted to fit its field
// exactly: b >> 52 leaves 12 bits, so three digits after the fixed a, and the low 48 bits of b
// give the last twelve. A wider slice would lengthen the text, since a format width is only a
// minimum.
std::string Guid(std::mt19937_64& random)
{
    const std::uint64_t a = random();
    const std::uint64_t b = random();
    return fmt::format("{:08x}-{:04x}-4{:03x}-a{:03x}-{:012x}", a >> 32U, (a >> 16U) & 0xffffU, a & 0xfffU,
                       b >> 52U, b & 0xffffffffffffU);
}

// A level in the file's own form: a 40 x 50 grid of points with most streets joined and objects
// standing between neighbouring points.
std::string LargeLevel(int objectCount, int pointCount)
{
    // The fixed seed makes equal arguments give equal text, so the three level benchmarks work on
    // the same bytes and their rates can be compared.
    std::mt19937_64 random(11);
    constexpr int SIDE = 40;
    std::vector<std::string> ids;
    std::string points;
    for (int i = 0; i < pointCount; ++i)
    {
        // The index into ids is also the grid cell, column i % 40 and row i / 40. Point 41 is
        // column 1 of row 1, at x 60.5 and y 60.25.
        ids.push_back(Guid(random));
        points += fmt::format("{}{{\"ID\": \"{}\", \"Position\": {{\"x\": {}.5, \"y\": {}.25}}}}",
                              i == 0 ? "" : ",", ids.back(), (i % SIDE) * 60, (i / SIDE) * 60);
    }
    std::string joints;
    for (int i = 0; i < pointCount; ++i)
    {
        // Looking only right and down meets each neighbouring pair once, so no street is written
        // twice.
        for (const int next : {i + 1, i + SIDE})
        {
            // The row test stops a street from wrapping round: for i = 39 the right-hand candidate
            // is 40, which starts the next row. The draw stands last, so ruled-out candidates use
            // up no random number; about nine in ten of the others are kept.
            if (next < pointCount && (next != i + 1 || next % SIDE != 0) && random() % 10 < 9)
            {
                joints += fmt::format("{}{{\"ID\": \"{}\", \"Point1ID\": \"{}\", \"Point2ID\": \"{}\"}}",
                                      joints.empty() ? "" : ",", Guid(random), ids[i], ids[next]);
            }
        }
    }
    std::string objects;
    for (int i = 0; i < objectCount; ++i)
    {
        // Leaving out the last point keeps ids[at + 1] in range, so pointCount must be at least 2.
        // The draw has its own statement because the order of evaluation inside the format call
        // below, which also draws for the ID, is not fixed.
        const int at = static_cast<int>(random() % static_cast<std::uint64_t>(pointCount - 1));
        // The object sits half a cell to the right of its first point and slightly below it: at =
        // 41 gives x 60 + 30 = 90 and y 60 + 7 = 67.
        objects +=
            fmt::format("{}\"{}\": {{\"Name\": \"tree0{}\", \"PointIDs\": [\"{}\", \"{}\"], "
                        "\"Position\": {{\"x\": {}.0, \"y\": {}.0}}, \"Path\": \"Objects/tree01.png\", "
                        "\"Flip\": false, \"SpecialPointsID\": [], \"JoinObjectsIDs\": []}}",
                        i == 0 ? "" : ",", Guid(random), i % 3 + 1, ids[at], ids[at + 1],
                        (at % SIDE) * 60 + 30, (at / SIDE) * 60 + 7);
    }
    // Doubled braces come out as single ones, and the three plain pairs take objects, points and
    // joints in that order. Objects are keyed members of a JSON object, while points and joints
    // are array elements, which is why only the object entries above begin with a quoted key.
    return fmt::format(R"({{"LayerContainer": {{"Layers": [
        {{"$type": "ObjectLayer, Clearway", "LayerType": 2, "Position": {{"X": 0, "Y": 0}}, "Name": "Objects",
          "LayerObjectContainer": {{"Objects": {{{}}}}}}},
        {{"$type": "PathLayer, Clearway", "LayerType": 3, "Position": {{"X": 0, "Y": 0}}, "Name": "Paths",
          "PathGraph": {{"Points": [{}], "Joints": [{}]}}}}]}},
      "TotalTime": 120.0, "Time3": 60.0, "Time2": 80.0, "Time1": 100.0,
      "Task1": {{"Key": "act_take_wood", "Value": 10}}, "Task2": null, "Task3": null,
      "MaxUpgradeValues": {{"tent": 2}}, "StartFood": 5, "StartGold": 0, "StartStone": 0, "StartWood": 0,
      "ResourceBonus": true, "SpeedBonus": false, "WorkerBonus": false, "WorkBonus": false}})",
                       objects, points, joints);
}

// Reading includes proving the level buildable (its graph is built once).
void BM_ReadLevel(benchmark::State& state)
{
    // The text is built before the loop, so generating it is not timed.
    const std::string text = LargeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        auto level = game::level::ReadLevel(text, 1);
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// 500 objects and 2000 points; with 40 points to a row that makes the 50 rows.
BENCHMARK(BM_ReadLevel)->Args({500, 2000})->Unit(benchmark::kMillisecond);

// The general JSON library's parse of the same bytes into its document tree, which the level
// reader used before it walked simdjson's.
void BM_ParseLevelJsonBare(benchmark::State& state)
{
    const std::string text = LargeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        // The tree is also destroyed within the pass, so freeing it counts towards the time.
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ParseLevelJsonBare)->Args({500, 2000})->Unit(benchmark::kMillisecond);

// simdjson's own parse of the same bytes, which the level reader walks.
void BM_ParseLevelSimdjsonBare(benchmark::State& state)
{
    const std::string text = LargeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One parser serves the whole run, so its buffers are reused after the first pass. The root
    // element points into the parser's document and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        // simdjson reads past the end of its input and needs spare bytes there, so the text is
        // copied into a padded buffer. The copy is made in each pass and is part of the measured
        // time.
        const simdjson::padded_string padded(text);
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
        {
            state.SkipWithError("not JSON");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ParseLevelSimdjsonBare)->Args({500, 2000})->Unit(benchmark::kMillisecond);

// Rows have the header's twelve fields, several left empty, and end in CRLF. Row 5 reads
// act_build_thing0005,0,,5,,3,,,,Stone,1,5.5. A column added to the header needs a field in the
// row format too.
std::string ActionsTableText(int rows)
{
    std::string text = "Key,Food,Stone,Wood,Gold,Worker,Jaison,Medea,Gem,Give_Item,Give_Amount,Duration\r\n";
    constexpr std::array<const char*, 4> KINDS{"Food", "Stone", "Wood", "Gold"};
    for (int i = 0; i < rows; ++i)
    {
        text += fmt::format("act_build_thing{:04},{},,{},,{},,,,{},{},{}.5\r\n", i, i % 5, i % 7, 1 + i % 3,
                            KINDS[static_cast<std::size_t>(i % 4)], i % 4, i % 9);
    }
    return text;
}

// Splits the same generated text that BM_ReadActionsTable reads, so the cost of splitting can be
// set against that of the typed table.
void BM_SplitCsvGrid(benchmark::State& state)
{
    const std::string text = ActionsTableText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto grid = game::foundation::CsvParser::SplitCsvGrid(text);
        benchmark::DoNotOptimize(grid);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_SplitCsvGrid)->Arg(2000);

void BM_ReadActionsTable(benchmark::State& state)
{
    const std::string text = ActionsTableText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        auto table = game::level::ReadActionsTable(text);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ReadActionsTable)->Arg(2000);

}  // namespace

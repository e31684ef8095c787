// Save and load of a full profile: every per-profile key, 60 level records, 12 trophies, three
// bonuses and both draw bags, as the MS-NRBF codec alone and through the data folder (atomic
// write with fsync, whole-file read).
#include "engine/assets/Packaged.h"
#include "engine/io/AtomicFile.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "tests/engine/serial/NrbfSamples.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace
{

namespace n = engine::nrbf;

std::string FullProfileBytes()
{
    return n::Write(clearway::test::nrbf::FullProfile()).Get();
}

// Decoding has two stages, the stream into records and then the root's "values" member into a
// string map, and both must succeed. The root has to be a class record with that member: std::get
// throws for another kind, and the result of Find is dereferenced untested.
bool LoadProfile(std::string_view bytes)
{
    const auto read = n::Read(bytes);
    if (!read.Ok())
    {
        return false;
    }
    const auto& root = std::get<n::ClassPtr>(read.Get().Root);
    return n::ReadStringMap(root->Find("values")->Data).Ok();
}

void ProfileEncode(benchmark::State& state)
{
    const n::ClassPtr profile = clearway::test::nrbf::FullProfile();
    for (auto _ : state)
    {
        auto bytes = n::Write(profile);
        benchmark::DoNotOptimize(bytes);
    }
    // Encodes once more after the loop to learn the size, so this adds nothing to the measured
    // time.
    state.counters["bytes"] = static_cast<double>(FullProfileBytes().size());
}

BENCHMARK(ProfileEncode)->Unit(benchmark::kMicrosecond);

// The bytes are encoded once beforehand, so a pass is purely the two stages of LoadProfile.
void ProfileDecode(benchmark::State& state)
{
    const std::string bytes = FullProfileBytes();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LoadProfile(bytes));
    }
}

BENCHMARK(ProfileDecode)->Unit(benchmark::kMicrosecond);

// mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable string.
// An empty path means that the folder could not be made.
std::filesystem::path BenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "clearway-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

void ProfileSaveToFile(benchmark::State& state)
{
    const n::ClassPtr profile = clearway::test::nrbf::FullProfile();
    const std::filesystem::path folder = BenchFolder();
    for (auto _ : state)
    {
        // Encoding is inside the loop, so subtracting ProfileEncode's time leaves roughly the cost
        // of the file write. The passes write to one path, so those after the first replace an
        // existing file.
        const auto bytes = n::Write(profile);
        const engine::Result<void> status =
            engine::WriteFileAtomic(folder / "Profiles/a.profile", bytes.Get());
        benchmark::DoNotOptimize(status.Ok());
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(ProfileSaveToFile)->Unit(benchmark::kMicrosecond);

void ProfileLoadFromFile(benchmark::State& state)
{
    // The file is written once before the loop. A pass reads and decodes it, and the gap to
    // ProfileDecode is the cost of reading.
    const std::filesystem::path folder = BenchFolder();
    const std::filesystem::path file = folder / "a.profile";
    (void)engine::WriteFileAtomic(file, FullProfileBytes());
    for (auto _ : state)
    {
        const auto bytes = engine::ReadWholeFile(file);
        // The read result is tested before it is dereferenced, so a failed read gives false and
        // decodes nothing.
        benchmark::DoNotOptimize(bytes && LoadProfile(*bytes));
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(ProfileLoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

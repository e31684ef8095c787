// Save and load of a full profile through the profile store: every per-profile key, 60 level
// records, 12 trophies, three bonuses and both draw bags. The store's own save (values to
// records, MS-NRBF, atomic write with fsync) and load (whole-file read, MS-NRBF, records to
// values), one per-profile setter (which rewrites the whole file), and the progress point that
// the campaign map reads from the 60 level records.
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileFormat.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardHandler.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace
{

using game::foundation::PlayerProfileManager;
using game::foundation::ProfileData;
using game::foundation::SlotPrizeType;
using game::foundation::UserData;
using BonusTypes = game::foundation::GameBonus::GameBonusTypes;

// A run over a scratch data folder whose current player has every per-profile key.
class FullProfileRun
{
public:
    // The order matters: the folder must exist before the data folder is opened on it, and the
    // world must have that data folder before Fill saves through the store.
    FullProfileRun()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "clearway-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            m_folder = pattern;
        }
        m_dataFolder.emplace(m_folder);
        m_world.emplace();
        m_world->Provide(&*m_dataFolder);
        Fill();
    }

    // The world goes first, while the data folder it was given is still alive, and the files are
    // removed only once nothing is running on them.
    ~FullProfileRun()
    {
        m_world.reset();
        std::filesystem::remove_all(m_folder);
    }

    // A copy would own the same scratch folder, and the first of the two to be destroyed would
    // delete it under the other.
    FullProfileRun(const FullProfileRun&) = delete;
    FullProfileRun& operator=(const FullProfileRun&) = delete;

    // Static because the profile is reached through the manager, but it still needs a living
    // FullProfileRun: the constructor creates the current player, and the result is dereferenced
    // without a test.
    [[nodiscard]] static ProfileData& Profile()
    {
        return *PlayerProfileManager::I().GetCurrentProfile(false);
    }

    // The file name must match the player created in Fill. file_size throws if there is no such
    // file.
    [[nodiscard]] std::size_t FileBytes() const
    {
        return std::filesystem::file_size(m_folder / "Profiles" / "Player One.profile");
    }

private:
    // The setters of UserData act on the current player, so the profile is created and made
    // current before the first of them runs.
    static void Fill()
    {
        PlayerProfileManager& store = PlayerProfileManager::I();
        store.CreateProfile("Player One");
        store.SetCurrentProfile("Player One", false);
        UserData& user = UserData::I();
        user.SetGameModePanelShown(true);
        user.SetOpenEquipmentPanelShown(true);
        user.SetSlotsHintPanelShown(true);
        user.SetFirstSlotsSpin(false);
        user.SetGameMode(1);
        for (int level = 1; level <= UserData::COUNT_LEVELS_IN_GAME; ++level)
        {
            // The values vary by level so that the records differ. Level 7 stores 67.5, 3 and
            // 1070, and its three-star status is false because 7 is not a multiple of 3.
            user.SaveLevelDump(level, 60.5F + static_cast<float>(level), true, level % 4, 1000 + level * 10);
            user.SaveLevel3StarsStatus(level, level % 3 == 0);
        }
        for (const char* award : {"award_food", "award_wood", "award_stone", "award_gold", "award_stars",
                                  "award_builder", "award_victory", "award_obstacles", "award_trader",
                                  "award_reader", "award_extra1", "award_extra2"})
        {
            user.SaveAward({award, 120});
        }
        for (int comic = 1; comic <= 8; ++comic)
        {
            user.SetComicsStatus(comic, true);
            // Even-numbered comics are stored as true and odd ones as false, so both values occur
            // in the file.
            user.SaveComicsReadStatus(comic, comic % 2 == 0);
        }
        user.SaveMapCameraPos(-12.75F);
        user.SaveMapLastPassedLevel(41);
        user.SetGems(350);
        user.SetBonusLastLevelPassed(41);
        user.SetTakePrizeHintStatus(true);
        user.SetBonusAppearHintStatus(true);
        user.SetEarnedStars(4);
        // The bound is inclusive, so Gem gets a value as well. The loop relies on the enumerators
        // being consecutive from 0.
        for (int tool = 0; tool <= static_cast<int>(SlotPrizeType::Gem); ++tool)
        {
            user.SetSlotPrizeValue(static_cast<SlotPrizeType>(tool), 3);
        }
        user.SetGameBonuses(std::make_shared<game::foundation::GameBonusList>(
            game::foundation::GameBonusList{{BonusTypes::CharacterMoveSpeed, 0, 540, 600},
                                            {BonusTypes::TwoWorkers, 0, 1200, 1800},
                                            {BonusTypes::LevelBonusDuration, 0, 4, 600}}));
        // Lists of 44 and 20 entries give the stored block its bulk. The benchmarks here only save
        // and load the bags and draw nothing from them, so one repeated type is enough.
        user.SetPrizeRandomBlock(std::make_shared<game::foundation::PrizeRandomBlock>(
            game::foundation::PrizeRandomBlock{std::vector<BonusTypes>(44, BonusTypes::Market),
                                               std::vector<BonusTypes>(20, BonusTypes::Market), 41}));
        user.SetChestRandomBlock(std::make_shared<game::foundation::ChestRandomBlock>(
            game::foundation::ChestRandomBlock{{false, false, true, true, true}, {true, false}, 41}));
    }

    // Members are destroyed in reverse order, so the world must stay declared after the data
    // folder it points to. The two optionals let the constructor build them once the folder's name
    // is known.
    std::filesystem::path m_folder;
    std::optional<engine::DataFolder> m_dataFolder;
    std::optional<engine::World> m_world;
};

// The profile reference belongs to the store that run has set up, so run must outlive the loop.
// The counters are read afterwards, when the file holds the last save.
void ProfileStoreSave(benchmark::State& state)
{
    FullProfileRun run;
    const ProfileData& profile = FullProfileRun::Profile();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlayerProfileManager::I().SaveProfile(profile));
    }
    state.counters["bytes"] = static_cast<double>(run.FileBytes());
    state.counters["keys"] = static_cast<double>(profile.Values().size());
}

BENCHMARK(ProfileStoreSave)->Unit(benchmark::kMicrosecond);

void ProfileStoreLoad(benchmark::State& state)
{
    // Needed for its constructor and destructor alone: it writes the file that the loop loads and
    // removes it at the end.
    FullProfileRun run;
    for (auto _ : state)
    {
        // LoadProfile's own result is not used; the profile is fetched from the manager by name,
        // so the lookup is timed too.
        PlayerProfileManager::I().LoadProfile("Player One");
        benchmark::DoNotOptimize(PlayerProfileManager::I().GetProfile("Player One"));
    }
}

BENCHMARK(ProfileStoreLoad)->Unit(benchmark::kMicrosecond);

// Without the disk: values to stream bytes, and back.
void ProfileToBytes(benchmark::State& state)
{
    FullProfileRun run;
    const ProfileData& profile = FullProfileRun::Profile();
    for (auto _ : state)
    {
        // GetObjectData is called in each pass, so turning the values into records is measured
        // along with writing the stream.
        auto bytes = engine::nrbf::Write(profile.GetObjectData());
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(ProfileToBytes)->Unit(benchmark::kMicrosecond);

void ProfileFromBytes(benchmark::State& state)
{
    FullProfileRun run;
    // Encoded once outside the loop, leaving only the way back to be timed: bytes to records, then
    // records to a ProfileData.
    const std::string bytes = engine::nrbf::Write(FullProfileRun::Profile().GetObjectData()).Get();
    // These are the profile format's own read options, unlike the plain Read call of the codec
    // benchmark, so the two decode times are not taken under the same settings.
    const auto& options = game::foundation::profile_format::FileReadOptions();
    for (auto _ : state)
    {
        const auto document = engine::nrbf::Read(bytes, options);
        auto profile = ProfileData::FromObjectData(document.Get().Root);
        benchmark::DoNotOptimize(profile);
    }
}

BENCHMARK(ProfileFromBytes)->Unit(benchmark::kMicrosecond);

void UserDataSetter(benchmark::State& state)
{
    FullProfileRun run;
    int gems = 0;
    for (auto _ : state)
    {
        // The count rises in each pass, so the stored value really changes each time. The first
        // pass puts 1 in place of the 350 from Fill.
        UserData::I().SetGems(++gems);
    }
}

BENCHMARK(UserDataSetter)->Unit(benchmark::kMicrosecond);

// Fill has saved a record for each level, so the query runs against the full set. Nothing is
// written in the loop, and the passes therefore ask the same question of the same data.
void LastLevelPassed(benchmark::State& state)
{
    FullProfileRun run;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(UserData::I().GetLastLevelPassed());
    }
}

BENCHMARK(LastLevelPassed)->Unit(benchmark::kMicrosecond);

}  // namespace

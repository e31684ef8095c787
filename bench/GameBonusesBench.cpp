#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "game/foundation/GameBonus.h"
#include "game/foundation/PersistentObject.h"
#include "game/frontend/GameBonusesManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using game::frontend::GameBonusesManager;
using BonusTypes = game::foundation::GameBonus::GameBonusTypes;

// The question a level asks many times a frame: all eight bonuses running, one type asked after
// another (with no player; the question touches only the list).
void BM_BonuseIsActive(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "clearway-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
    {
        state.SkipWithError("no scratch folder");
        return;
    }
    engine::DataFolder data{folder};
    engine::World world;
    world.Provide(&data);
    GameBonusesManager& manager = GameBonusesManager::I();
    for (int type = 0; type < game::foundation::GameBonus::COUNT_TYPES; ++type)
    {
        manager.StartBonus(static_cast<BonusTypes>(type));
    }
    int type = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.BonuseIsActive(static_cast<BonusTypes>(type)));
        type = (type + 1) % game::foundation::GameBonus::COUNT_TYPES;
    }
    world.Shutdown();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_BonuseIsActive);

// One draw from a full prize bag, refilling as passes run out.
void BM_PrizeBagDraw(benchmark::State& state)
{
    engine::Random random(7);
    game::foundation::PrizeRandomBlock bag;
    GameBonusesManager::FillPrizeRandomBlock(bag, 13);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bag.Next(random));
    }
}

BENCHMARK(BM_PrizeBagDraw);

}  // namespace

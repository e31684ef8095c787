// One frame of a built sample level with its characters at work.
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelReader.h"
#include "game/level/OverseerController.h"
#include "game/level/UpgradesManager.h"
#include "game/objects/CampObject.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// A fixed step makes the simulated time per pass independent of how fast the machine runs.
constexpr float STEP = 1.0F / 60.0F;

void BM_LevelTick(benchmark::State& state)
{
    const std::string root = CLEARWAY_SOURCE_DIR;
    engine::Packaged packaged{root + "/data", root + "/assets"};
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterComponents(registry);
    engine::TemplateLibrary templates{packaged, registry};
    templates.Index("Objects");
    // Declared after packaged and templates, so it is destroyed before them; the world is given
    // their addresses.
    engine::World world;
    world.Provide(&packaged);
    world.Provide(&templates);
    std::ifstream in(root + "/data/Levels/Level01/Level.txt");
    std::stringstream text;
    text << in.rdbuf();
    const game::level::Level level = game::level::ReadLevel(text.str(), 1);
    game::level::ConfigManager& config = game::level::ConfigManager::Instance();
    // The configuration loads while the world is stepped, so the loop drives it to its end before
    // the managers are initialised from the level.
    while (!config.LoadEnded())
    {
        world.Step(STEP, STEP);
    }
    game::level::UpgradesManager::I().DoInit(level.MaxUpgradeValues);
    game::level::GameManager::I().DoInit(level, 1);
    // Half a simulated second passes here, outside the timed loop, so the level's first frames are
    // not measured.
    for (int i = 0; i < 30; ++i)
    {
        world.Step(STEP, STEP);
    }
    game::objects::CampObject& camp =
        *game::level::GameManager::I().CampObject().As<game::objects::CampObject>();
    const game::level::NodePtr far =
        game::level::GameManager::I().GetPointNode("2d38de7c-3bec-4519-8b67-4d999253f6b7");
    // The result is empty when no path joins the two nodes, and it must be tested before it is
    // used.
    auto out = game::level::OverseerController::GetPathForCharacter(camp.Node, far);
    if (!out)
    {
        state.SkipWithError("no way across Level01");
        return;
    }
    // Out to the far point and back: each worker walks the map, delivers and is removed, and the
    // camp makes a new one, so the tick carries walking, delivery and creation.
    game::level::NodePath round = *out;
    // Starting at rbegin() + 1 leaves out the turning point: A, B, C becomes A, B, C, B, A. The
    // source is out and not round, because inserting a vector's own range into itself is not
    // allowed. The path must hold at least one node.
    round.insert(round.end(), out->rbegin() + 1, out->rend());
    for (auto _ : state)
    {
        if (camp.CountCharacters() > 0)
        {
            // Workers that are free are sent off in the same pass, so the dispatch is timed
            // together with the step. A pass with no workers in the camp only steps the world.
            for (const auto& worker : camp.TakeFreeCharacters(camp.CountCharacters(), {}, false, false))
            {
                // The backpack is filled before the walk starts, so the worker has something to
                // deliver when it gets home.
                worker->Backpack = {game::level::Resource(game::level::Resource::Types::Wood, 1)};
                worker->MoveToHome(camp, round);
            }
        }
        world.Step(STEP, STEP);
    }
}

BENCHMARK(BM_LevelTick);

}  // namespace

#include "game/level/DataText.h"

#include "engine/assets/Packaged.h"
#include "engine/core/World.h"

namespace game::level
{
namespace
{
engine::Task<std::optional<std::string>> ReadPackaged(engine::World* world, std::string relativePath)
{
    const engine::Packaged* packaged = world->Service<engine::Packaged>();
    CW_ASSERT(packaged != nullptr, "the world has no packaged data service");
    co_return packaged->ReadData(relativePath);
}
}  // namespace

DataTextReader PackagedDataReader(engine::World& world)
{
    engine::World* target = &world;
    return [target](std::string relativePath) { return ReadPackaged(target, std::move(relativePath)); };
}

}  // namespace game::level

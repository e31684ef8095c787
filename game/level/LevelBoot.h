#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine
{
class World;
}  // namespace engine

namespace game::level
{

// Starts a level straight from its number, without the campaign map: waits for the actions table,
// reads the level file and builds it. A level that cannot be read or built is logged and left empty.
class LevelBoot : public engine::Component
{
public:
    int LevelNumber = 1;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine Boot();
};

// Registers the scene id 3 as a level scene that boots level `levelNumber`: a camera over the map
// and the level built on it.
void RegisterDirectLevelScene(engine::World& world, int levelNumber);

}  // namespace game::level

/*
 * Ties each early tutorial class to the text key in its own TYPE_NAME, so the registry can find
 * the class by name; changing a key there changes the name it is registered under.
 */
#include "game/hud/TutorialsEarly.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hud/Tutorial_01.h"
#include "game/hud/Tutorial_02.h"
#include "game/hud/Tutorial_03.h"
#include "game/hud/Tutorial_04.h"
#include "game/hud/Tutorial_06.h"

namespace game::hud
{

void RegisterTutorialsEarly(engine::ComponentRegistry& registry)
{
    registry.Register<Tutorial_01>(std::string(Tutorial_01::TYPE_NAME));
    registry.Register<Tutorial_02>(std::string(Tutorial_02::TYPE_NAME));
    registry.Register<Tutorial_03>(std::string(Tutorial_03::TYPE_NAME));
    registry.Register<Tutorial_04>(std::string(Tutorial_04::TYPE_NAME));
    registry.Register<Tutorial_06>(std::string(Tutorial_06::TYPE_NAME));
}

}  // namespace game::hud

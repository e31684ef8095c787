/*
 * Ties the names used in scene data to LevelStartController and its background link, so both
 * strings must match that data.
 */
#include "game/scene/SceneComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/scene/LevelStartController.h"

namespace game::scene
{

void RegisterSceneComponents(engine::ComponentRegistry& registry)
{
    registry.Register<LevelStartController>("LevelStartController")
        .Field("levelBack", foundation::Link(&LevelStartController::levelBack));
}

}  // namespace game::scene

#include "game/GameModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/RoutineHelper.h"
#include "game/foundation/Scaller.h"
#include "game/foundation/SceneHelpers.h"
#include "game/foundation/UIRaycastUtils.h"

namespace game
{

namespace
{
void RegisterFoundation(engine::ComponentRegistry& registry)
{
    using namespace game::foundation;
    registry.Register<ResourceManager>("ResourceManager");
    registry.Register<RoutineHelper>("RoutineHelper");
    registry.Register<ObjectPool>("ObjectPool").Field("templates", &ObjectPool::Templates);
    registry.Register<Scaller>("Scaller")
        .Field("curve", &Scaller::curve)
        .Field("factor", &Scaller::factor)
        .Field("duration", &Scaller::duration);
    registry.Register<UIRaycastUtils>("UIRaycastUtils");
    registry.Register<WindowsSetTitle>("WindowsSetTitle");
    registry.Register<RenderBackground>("RenderBackground");
}
}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry)
{
    RegisterFoundation(registry);
}

void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates)
{
    world.SetDefaultSceneBuilder([&templates](engine::World& w, int id, const std::string& name) {
        templates.BuildScene(w, id, name);
    });
    world.RegisterScene(0, "Splash", {});
}

}  // namespace game

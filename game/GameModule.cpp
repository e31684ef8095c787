#include "game/GameModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"

namespace game
{

void RegisterComponents(engine::ComponentRegistry&)
{
}

void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates)
{
    world.SetDefaultSceneBuilder([&templates](engine::World& w, int id, const std::string& name) {
        templates.BuildScene(w, id, name);
    });
    world.RegisterScene(0, "Splash", {});
}

}  // namespace game

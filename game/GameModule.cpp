#include "game/GameModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/HudComponents.h"
#include "game/hud/PanelComponents.h"
#include "game/hud/PanelStart.h"
#include "game/hud/WindowTemplates.h"
#include "game/level/LevelComponents.h"
#include "game/objects/ObjectComponents.h"

#include <array>
#include <utility>

namespace game
{

namespace
{
// The scene list: the position of each scene is its id, and "Scenes/<id>_<name>" its file.
constexpr std::array<const char*, foundation::TransitionManager::SCENE_COUNT> SCENE_NAMES{
    "Splash",  "Menu",    "Map",     "Game",    "Loader",  "Trophies", "Comics1",     "Comics2",  "Comics3",
    "Comics4", "Comics5", "Comics6", "Comics7", "Comics8", "Concepts", "Soundtracks", "MapExtra", "Slots"};

// The level scene's start window and the window templates.
void RegisterLevelScene(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    registry.Register<hud::PanelStart>("PanelStart")
        .Field("levelText",
               [](hud::PanelStart& c, const Json& v) { c.levelText.SetPath(v.get<std::string>()); })
        .Field("taskBlock1",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock1.SetPath(v.get<std::string>()); })
        .Field("taskBlock2",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock2.SetPath(v.get<std::string>()); })
        .Field("taskBlock3",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock3.SetPath(v.get<std::string>()); })
        .Field("okButton",
               [](hud::PanelStart& c, const Json& v) { c.okButton.SetPath(v.get<std::string>()); });
    registry.Register<hud::WindowTemplates>("WindowTemplates")
        .Field("templates", &hud::WindowTemplates::templates)
        .Field("parent",
               [](hud::WindowTemplates& c, const Json& v) { c.parent.SetPath(v.get<std::string>()); });
}

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry)
{
    foundation::RegisterFoundationComponents(registry);
    level::RegisterLevelComponents(registry);
    objects::RegisterObjectComponents(registry);
    hud::RegisterHudComponents(registry);
    RegisterLevelScene(registry);
    hud::RegisterPanels(registry);
}

void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates)
{
    world.SetDefaultSceneBuilder([&templates](engine::World& w, int id, const std::string& name)
                                 { templates.BuildScene(w, id, name); });
    for (int id = 0; id < foundation::TransitionManager::SCENE_COUNT; ++id)
    {
        world.RegisterScene(id, SCENE_NAMES.at(static_cast<std::size_t>(id)), {});
    }
}

}  // namespace game

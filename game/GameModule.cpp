/*
 * Plugs the game's areas into the engine. Component types reach the registry area by area, through
 * each area's own registration function. Scenes are numbered by their place in one name table,
 * whose length is tied to the transition manager's scene count. The world gets one default
 * builder, which passes a scene's id and name on to the template library.
 */
#include "game/GameModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/FrontendComponents.h"
#include "game/hud/HudComponents.h"
#include "game/hud/TutorialComponents.h"
#include "game/level/LevelComponents.h"
#include "game/objects/ObjectComponents.h"
#include "game/scene/SaveFailureReport.h"
#include "game/scene/SceneComponents.h"
#include "game/scene/TesterTools.h"
#include "game/services/LanguageComponents.h"
#include "game/services/PrivacyCameraComponents.h"
#include "game/services/TestersComponents.h"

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
}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry)
{
    foundation::RegisterFoundationComponents(registry);
    level::RegisterLevelComponents(registry);
    objects::RegisterObjectComponents(registry);
    hud::RegisterHudComponents(registry);
    hud::RegisterTutorialComponents(registry);
    frontend::RegisterFrontendComponents(registry);
    services::RegisterServicesComponents(registry);
    scene::RegisterSceneComponents(registry);
    services::RegisterPrivacyCameraComponents(registry);
    services::RegisterTestersComponents(registry);
}

void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates)
{
    // The builder keeps a reference to the library, not a copy, so the library has to outlive
    // every scene the world builds through it.
    world.SetDefaultSceneBuilder([&templates](engine::World& w, int id, const std::string& name)
                                 { templates.BuildScene(w, id, name); });
    for (int id = 0; id < foundation::TransitionManager::SCENE_COUNT; ++id)
    {
        // Id 3 gives "Game". A name inserted in the middle of the table would shift the id of each
        // later scene, so the order must match the ids in TransitionManager.
        world.RegisterScene(id, SCENE_NAMES.at(static_cast<std::size_t>(id)), {});
    }
    scene::ReportSaveFailures();
    scene::AddTesterTools(world, templates);
}

}  // namespace game

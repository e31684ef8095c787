#include "game/GameModule.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/TransitionManager.h"
#include "game/frontend/FrontendComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelComponents.h"
#include "game/objects/ObjectComponents.h"
#include "game/scene/SceneComponents.h"

#include <array>
#include <utility>

namespace game
{

namespace
{
using engine::ParseEnum;

// The scene list: the position of each scene is its id, and "Scenes/<id>_<name>" its file.
constexpr std::array<const char*, foundation::TransitionManager::SCENE_COUNT> SCENE_NAMES{
    "Splash",  "Menu",    "Map",     "Game",    "Loader",  "Trophies", "Comics1",     "Comics2",  "Comics3",
    "Comics4", "Comics5", "Comics6", "Comics7", "Comics8", "Concepts", "Soundtracks", "MapExtra", "Slots"};

using ParameterType = engine::AnimatorParameterType;
constexpr std::pair<const char*, ParameterType> PARAMETER_TYPES[] = {{"Float", ParameterType::Float},
                                                                     {"Int", ParameterType::Int},
                                                                     {"Bool", ParameterType::Bool},
                                                                     {"Trigger", ParameterType::Trigger}};

// Parameters: [{"name": "Run", "type": "Bool"}]; clips: [{"name", "frames", "frameRate", "loop",
// "when", "events": [{"time", "function"}]}].
void RegisterAnimation(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    registry.Register<engine::Animator>("Animator")
        .Field("parameters",
               [](engine::Animator& a, const Json& v)
               {
                   a.Parameters.clear();
                   for (const Json& entry : v)
                   {
                       engine::AnimatorParameter parameter;
                       parameter.Name = entry.at("name").get<std::string>();
                       parameter.Type = ParseEnum(entry.at("type"), PARAMETER_TYPES);
                       a.Parameters.push_back(std::move(parameter));
                   }
               })
        .Field("clips",
               [](engine::Animator& a, const Json& v)
               {
                   a.Clips.clear();
                   for (const Json& entry : v)
                   {
                       engine::AnimationClip clip;
                       clip.Name = entry.value("name", std::string());
                       clip.Frames = entry.value("frames", std::vector<std::string>());
                       clip.FrameRate = entry.value("frameRate", clip.FrameRate);
                       clip.Loop = entry.value("loop", clip.Loop);
                       clip.When = entry.value("when", std::string());
                       for (const Json& event : entry.value("events", Json::array()))
                       {
                           clip.Events.push_back(
                               {event.at("time").get<float>(), event.at("function").get<std::string>()});
                       }
                       a.Clips.push_back(std::move(clip));
                   }
               });
}

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry)
{
    foundation::RegisterFoundationComponents(registry);
    RegisterAnimation(registry);
    level::RegisterLevelComponents(registry);
    objects::RegisterObjectComponents(registry);
    hud::RegisterHudComponents(registry);
    frontend::RegisterFrontendComponents(registry);
    scene::RegisterSceneComponents(registry);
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

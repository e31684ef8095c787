/*
 * Sets up the tester features after each scene load and, where they are available, the cheats
 * canvas.
 */
#include "game/scene/TesterTools.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/CheatManager.h"
#include "game/services/Testers.h"
#include "game/services/TestersCanvas.h"

namespace game::scene
{

namespace
{

constexpr const char* CANVAS_TEMPLATE = "Windows/CheatsCanvas";

void OnSceneLoaded(engine::World& world, engine::TemplateLibrary& templates)
{
    // A scene load can find these already there, so the features object and the canvas are made
    // only when no instance exists.
    if (services::TestersFeatures::Instance() == nullptr)
    {
        world.CreateObject("TestersFeatures").AddComponent<services::TestersFeatures>();
    }
    services::CheatManager::Init();
    const services::TestersFeatures* testers = services::TestersFeatures::Instance();
    if (testers != nullptr && testers->IsAvailable() && services::CheatsCanvas::Instance() == nullptr)
    {
        templates.Instantiate(world, CANVAS_TEMPLATE);
    }
}

}  // namespace

void AddTesterTools(engine::World& world, engine::TemplateLibrary& templates)
{
    // Both are captured by reference and used at later loads, so the world and the templates have
    // to outlive this listener.
    static_cast<void>(
        world.SceneLoaded.Add([&world, &templates](int /*id*/) { OnSceneLoaded(world, templates); }));
}

}  // namespace game::scene

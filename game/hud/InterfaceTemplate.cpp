/*
 * Instantiates a named template under a linked canvas on waking, and logs an error instead when
 * something is missing.
 */
#include "game/hud/InterfaceTemplate.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game::hud
{

void InterfaceTemplate::Awake()
{
    auto* library = world().Service<engine::TemplateLibrary>();
    engine::GameObject* canvas = parent.Get(*this);
    if (library == nullptr || canvas == nullptr)
    {
        engine::log::Error("Interface \"{}\" not placed: {}", templateKey,
                           library == nullptr ? "no templates" : "no canvas at \"" + parent.Path() + "\"");
        return;
    }
    engine::GameObject* instance = library->Instantiate(world(), templateKey, &canvas->transform());
    if (instance == nullptr)
    {
        engine::log::Error("Interface template \"{}\" made nothing", templateKey);
        return;
    }
    // The index is a place among the canvas's children, so it is set once the instance exists
    // under that canvas.
    instance->transform().SetSiblingIndex(siblingIndex);
}

}  // namespace game::hud

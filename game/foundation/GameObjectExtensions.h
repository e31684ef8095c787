#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <concepts>

namespace game::foundation
{

// Shows and hides a character's pictures. `Renderer` is the engine's sprite renderer component
// (any component type whose enabled flag switches its drawing).
class GameObjectExtensions
{
public:
    // Switches off the sprite renderers of the object and of its active descendants. The object
    // must carry one of its own. `withChilds` is not used: descendants are always included.
    template <std::derived_from<engine::Component> Renderer>
    static void Hide(engine::GameObject& gameObject, bool withChilds)
    {
        SetShown<Renderer>(gameObject, withChilds, false);
    }

    template <std::derived_from<engine::Component> Renderer>
    static void Show(engine::GameObject& gameObject, bool withChilds)
    {
        SetShown<Renderer>(gameObject, withChilds, true);
    }

private:
    template <typename Renderer>
    static void SetShown(engine::GameObject& gameObject, bool /*withChilds*/, bool shown)
    {
        Renderer* own = gameObject.GetComponent<Renderer>();
        CW_ASSERT(own != nullptr, "Hide and Show need an object with a sprite renderer of its own");
        for (Renderer* renderer : gameObject.GetComponentsInChildren<Renderer>())
        {
            renderer->SetEnabled(shown);
        }
        own->SetEnabled(shown);
    }
};

}  // namespace game::foundation

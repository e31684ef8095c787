/*
 * Ties a window component's buttons to its operations and passes open and close requests to the
 * window manager with fixed flags, so callers supply little more than a name.
 */
#include "game/foundation/WindowHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/KSW_WindowManager.h"

namespace game::foundation
{

void BindButton(engine::Component& owner,
                engine::ComponentLink<engine::Button>& button,
                std::function<void()> onClick)
{
    engine::Button* target = button.Get(owner);
    if (target == nullptr)
    {
        engine::log::Warning("Window \"{}\": no button at \"{}\"", owner.gameObject().Name(), button.Path());
        return;
    }
    // The owner is registered along with the handler, identifying whose subscription it is.
    target->OnClick.Add(std::move(onClick), &owner);
}

void OpenWindow(std::string_view name)
{
    if (KSW_WindowManager::Inited())
    {
        KSW_WindowManager::I().OpenWindow(nullptr, nullptr, name, false, true, false);
    }
}

// Without a manager onFinishClose is dropped uncalled, so no essential step may depend on it.
void CloseWindow(std::string_view name, std::function<void()> onFinishClose)
{
    if (KSW_WindowManager::Inited())
    {
        KSW_WindowManager::I().CloseWindow(nullptr, std::move(onFinishClose), name, false, false);
    }
}

}  // namespace game::foundation

/*
 * Instantiates each listed window template under the linked canvas and adds the window component
 * found on it to the window manager's list. A missing library or canvas stops the whole placement
 * with one error, while a template that yields no window is logged and skipped so that the others
 * are still placed.
 */
#include "game/hud/WindowTemplates.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/KSW_WindowManager.h"

#include <algorithm>

namespace game::hud
{

void WindowTemplates::Awake()
{
    auto* library = world().Service<engine::TemplateLibrary>();
    engine::GameObject* canvas = parent.Get(*this);
    if (library == nullptr || canvas == nullptr)
    {
        engine::log::Error("Windows of \"{}\" not placed: {}", gameObject().Name(),
                           library == nullptr ? "no templates" : "no canvas at \"" + parent.Path() + "\"");
        return;
    }
    auto& windows = foundation::KSW_WindowManager::I().Windows;
    for (const std::string& key : templates)
    {
        engine::GameObject* instance = library->Instantiate(world(), key, &canvas->transform());
        auto* window = instance != nullptr ? instance->GetComponent<foundation::KSW_BaseWindow>() : nullptr;
        if (window == nullptr)
        {
            engine::log::Error("Window template \"{}\" made no window", key);
            continue;
        }
        // A window already in the list, whoever added it, is not entered a second time.
        if (std::none_of(windows.begin(), windows.end(), [window](const auto& w) { return w.Is(window); }))
        {
            windows.emplace_back(window);
        }
    }
}

}  // namespace game::hud

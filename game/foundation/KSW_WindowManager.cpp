/*
 * Keeps the list of a scene's windows and passes requests made by name on to them. Paths are
 * stored first and resolved into the list when the manager wakes; after that, lookups go through
 * Named, which skips windows that no longer exist. Opening and closing filter on each window's
 * state before handing over to the window, which runs its own transition and changes its state.
 * The queries read that state and hold none of their own.
 */
#include "game/foundation/KSW_WindowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game::foundation
{

// Has to come before the manager wakes, as the paths are resolved only then; a later call leaves
// the window list as it is.
void KSW_WindowManager::SetWindowPaths(std::vector<std::string> paths)
{
    m_paths.clear();
    for (std::string& path : paths)
    {
        m_paths.emplace_back().SetPath(std::move(path));
    }
}

void KSW_WindowManager::DoAwake()
{
    for (auto& link : m_paths)
    {
        if (KSW_BaseWindow* window = link.Get(*this))
        {
            Windows.emplace_back(window);
        }
        else
        {
            engine::log::Error("Window manager on \"{}\": no window at \"{}\"", gameObject().Name(),
                               link.Path());
        }
    }
}

// Returns references, not raw pointers, so a caller looping over the result can notice a window
// destroyed by an earlier window's callback.
std::vector<engine::Ref<KSW_BaseWindow>> KSW_WindowManager::Named(std::string_view name) const
{
    std::vector<engine::Ref<KSW_BaseWindow>> found;
    for (const auto& window : Windows)
    {
        if (const KSW_BaseWindow* live = window.live(); live != nullptr && live->NameWindow == name)
        {
            found.push_back(window);
        }
    }
    return found;
}

// Only Open refuses. A window already opening is accepted and starts its transition again with the
// new callbacks, and the earlier finish callback is then never called.
bool KSW_WindowManager::CanOpen(KSW_WindowStates state)
{
    return state == KSW_WindowStates::Close || state == KSW_WindowStates::Closing
           || state == KSW_WindowStates::Opening;
}

// Only Close refuses, so a window partway through opening can be turned back.
bool KSW_WindowManager::CanClose(KSW_WindowStates state)
{
    return state == KSW_WindowStates::Closing || state == KSW_WindowStates::Open
           || state == KSW_WindowStates::Opening;
}

void KSW_WindowManager::OpenWindow(Callback onStartOpen,
                                   Callback onFinishOpen,
                                   std::string_view name,
                                   bool force,
                                   bool modal,
                                   bool invertingClip)
{
    // Windows are taken first: a callback may change the list.
    for (const engine::Ref<KSW_BaseWindow>& entry : Named(name))
    {
        KSW_BaseWindow* window = entry.live();
        if (window == nullptr || !CanOpen(window->State))
        {
            continue;
        }
        window->gameObject().SetActive(true);
        // Done before Open, because a modal opening places its shadow by the window's sibling
        // index at that moment.
        if (window->SetAsLastSibling)
        {
            window->transform().SetAsLastSibling();
        }
        // The callbacks are copied for each window, so two windows sharing the name can each call
        // them.
        window->Open(force, modal, invertingClip, onStartOpen, onFinishOpen);
    }
}

void KSW_WindowManager::CloseWindow(
    Callback onStartClose, Callback onFinishClose, std::string_view name, bool force, bool invertingClip)
{
    for (const engine::Ref<KSW_BaseWindow>& entry : Named(name))
    {
        KSW_BaseWindow* window = entry.live();
        if (window == nullptr || !CanClose(window->State))
        {
            continue;
        }
        // A window's own Close plays nothing and drops its callbacks while the object is inactive,
        // so it is activated first.
        window->gameObject().SetActive(true);
        window->Close(force, invertingClip, onStartClose, onFinishClose);
    }
}

// The state queries below look at this first match alone: if two windows share a name and only the
// second is open, IsOpen gives false.
KSW_BaseWindow* KSW_WindowManager::GetWindow(std::string_view name) const
{
    const std::vector<engine::Ref<KSW_BaseWindow>> found = Named(name);
    return found.empty() ? nullptr : found.front().live();
}

bool KSW_WindowManager::IsOpen(std::string_view name) const
{
    const KSW_BaseWindow* window = GetWindow(name);
    return window != nullptr && window->State == KSW_WindowStates::Open;
}

bool KSW_WindowManager::IsOpening(std::string_view name) const
{
    const KSW_BaseWindow* window = GetWindow(name);
    return window != nullptr && window->State == KSW_WindowStates::Opening;
}

bool KSW_WindowManager::IsClosing(std::string_view name) const
{
    const KSW_BaseWindow* window = GetWindow(name);
    return window != nullptr && window->State == KSW_WindowStates::Closing;
}

bool KSW_WindowManager::IsOpenOrOpening(std::string_view name) const
{
    const KSW_BaseWindow* window = GetWindow(name);
    return window != nullptr
           && (window->State == KSW_WindowStates::Open || window->State == KSW_WindowStates::Opening);
}

// Counts over the whole list whatever the names, and a window counts from the moment it starts
// opening: one Open, one Opening and one Closing give 2.
int KSW_WindowManager::CountOpenWindows() const
{
    return static_cast<int>(std::count_if(Windows.begin(), Windows.end(),
                                          [](const engine::Ref<KSW_BaseWindow>& w)
                                          {
                                              const KSW_BaseWindow* live = w.live();
                                              return live != nullptr
                                                     && (live->State == KSW_WindowStates::Open
                                                         || live->State == KSW_WindowStates::Opening);
                                          }));
}

}  // namespace game::foundation

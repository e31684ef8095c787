/*
 * Shows one unlocked trophy in a window and lets a routine wait for the player to dismiss it. Init
 * fills the window, IEActive follows the object's active state, and Ok closes the window, which
 * ends that wait.
 */
#include "game/frontend/PanelGameAward.h"

#include "engine/core/GameObject.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/WindowHelpers.h"
#include "game/level/GameManager.h"

namespace game::frontend
{

void PanelGameAward::Init(const std::string& titleText,
                          const std::string& descText,
                          const std::shared_ptr<const engine::Sprite>& iconSprite)
{
    if (engine::Text* label = title.Get(*this))
    {
        label->Content = titleText;
    }
    if (engine::Text* label = desc.Get(*this))
    {
        label->Content = descText;
    }
    if (engine::Image* image = icon.Get(*this); image != nullptr && iconSprite != nullptr)
    {
        image->SetSprite(*iconSprite);
    }
}

void PanelGameAward::Ok()
{
    if (foundation::KSW_WindowManager::Inited())
    {
        foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, WINDOW_NAME, false, false);
    }
}

engine::Routine PanelGameAward::IEActive()
{
    // A checked reference held by the routine: the window may be destroyed between two frames, and
    // both loops then end instead of touching it.
    const engine::Ref<engine::GameObject> window(&gameObject());
    // Waiting for the window to appear comes first; otherwise a routine started before the opening
    // would take the hidden window for a closed one and finish at once.
    while (window.alive() && !window->ActiveSelf())
    {
        co_await engine::NextFrame();
    }
    while (window.alive() && window->ActiveSelf())
    {
        co_await engine::NextFrame();
    }
}

void PanelGameAward::Awake()
{
    foundation::BindButton(*this, buttonOk, [this] { Ok(); });
}

void PanelGameAward::OnEnable()
{
    // The window can also be enabled where no level is running, and then there is nothing to tell.
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsFinishPanel(true);
    }
}

}  // namespace game::frontend

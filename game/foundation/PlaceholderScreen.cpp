#include "game/foundation/PlaceholderScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/TransitionManager.h"

namespace game::foundation
{

void PlaceholderScreen::Start()
{
    StartRoutine(FadeInScreen());
}

engine::Routine PlaceholderScreen::FadeInScreen()
{
    FadeManager::I().ForceFadeIn();
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    // With the default speed of 2.0, a full alpha change takes half a second after the 0.1 second
    // wait.
    co_await FadeManager::I().FadeOut(fadeSpeed);
}

void PlaceholderButton::Awake()
{
    auto* button = GetComponent<engine::Button>();
    // Without a button the component stays in place but is bound to nothing.
    if (button == nullptr)
    {
        engine::log::Error("PlaceholderButton on \"{}\" has no button to listen to", gameObject().Name());
        return;
    }
    button->OnClick.Add([this]() { Click(); }, this);
}

void PlaceholderButton::Click()
{
    TransitionManager::I().LoadScene(scene);
}

}  // namespace game::foundation

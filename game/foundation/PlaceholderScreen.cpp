#include "game/foundation/PlaceholderScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/TransitionManager.h"

namespace game::foundation
{

void PlaceholderScreen::Start()
{
    if (kind == Kind::Comic)
    {
        TransitionManager& hub = TransitionManager::I();
        m_callback = std::move(hub.ComicsCallback);
        hub.ComicsCallback = nullptr;
    }
    if (kind == Kind::Splash)
    {
        StartRoutine(GoToMenuWhenReady());
        return;
    }
    StartRoutine(FadeInScreen());
}

void PlaceholderScreen::TapThrough()
{
    if (m_callback)
    {
        // The callback loads another scene; it is taken first so it runs once.
        const std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        callback();
    }
}

engine::Routine PlaceholderScreen::FadeInScreen()
{
    FadeManager::I().ForceFadeIn();
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await FadeManager::I().FadeOut(fadeSpeed);
}

engine::Routine PlaceholderScreen::GoToMenuWhenReady()
{
    co_await engine::WaitUntil([]() { return ProjectSettings::I().isInit; });
    // The splash goes on to the menu directly, without the loader.
    world().LoadScene(TransitionManager::ID_SCENE_MENU);
}

void PlaceholderButton::Awake()
{
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr)
    {
        engine::log::Error("PlaceholderButton on \"{}\" has no button to listen to", gameObject().Name());
        return;
    }
    button->OnClick.Add([this]() { Click(); }, this);
}

void PlaceholderButton::Click()
{
    TransitionManager& hub = TransitionManager::I();
    switch (action)
    {
        case Action::LoadScene:
            hub.LoadScene(scene);
            break;
        case Action::LoadLevel:
            hub.LoadLevel(level, true);
            break;
        case Action::LoadComics:
            // A comic replayed from the map leads back to the map it came from.
            hub.ComicsCallback = [extra = comic > 6]()
            {
                if (extra)
                {
                    TransitionManager::I().LoadMapExtra();
                }
                else
                {
                    TransitionManager::I().LoadMap();
                }
            };
            hub.LoadComics(comic);
            break;
        case Action::TapThrough:
            if (auto* screen = world().FindFirstOfType<PlaceholderScreen>())
            {
                screen->TapThrough();
            }
            break;
        case Action::OpenWindow:
            KSW_WindowManager::I().OpenWindow(nullptr, nullptr, window, false, true, false);
            break;
        case Action::CloseWindow:
            KSW_WindowManager::I().CloseWindow(nullptr, nullptr, window, false, true);
            break;
        case Action::Quit:
            world().RequestQuit();
            break;
    }
}

}  // namespace game::foundation

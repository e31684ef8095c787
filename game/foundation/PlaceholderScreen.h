#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace game::foundation
{

// The controller of a screen that is not built yet, so every scene change of the game can be
// walked through: it fades in as a finished screen does. A comic stand-in takes the scene hub's
// comic callback when it starts and runs it when tapped through; the splash stand-in waits for
// the start-up settings and goes straight on to the menu, without the loader.
class PlaceholderScreen final : public engine::Component
{
public:
    static constexpr float SETTLE_SECONDS = 0.1F;

    enum class Kind
    {
        Screen,
        Comic,
        Splash
    };

    Kind kind = Kind::Screen;
    // Alpha per second of the fade-in.
    float fadeSpeed = 2.0F;

    // A comic stand-in: the player has gone through it.
    void TapThrough();

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine FadeInScreen();
    [[nodiscard]] engine::Routine GoToMenuWhenReady();

    std::function<void()> m_callback;
};

// Binds the click of the button on its object to one scene hub or window call of a placeholder
// screen.
class PlaceholderButton final : public engine::Component
{
public:
    enum class Action
    {
        LoadScene,
        LoadLevel,
        LoadComics,
        TapThrough,
        OpenWindow,
        CloseWindow,
        Quit
    };

    Action action = Action::LoadScene;
    int scene = 1;
    int level = 1;
    int comic = 1;
    std::string window;

    void Click();

protected:
    void Awake() override;
};

}  // namespace game::foundation

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace game::foundation
{

// The controller of a screen that is not built yet (the trophies and the slot machine), so the
// scene changes to and from it can be walked through: it fades in as a finished screen does.
class PlaceholderScreen final : public engine::Component
{
public:
    static constexpr float SETTLE_SECONDS = 0.1F;

    // Alpha per second of the fade-in.
    float fadeSpeed = 2.0F;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine FadeInScreen();
};

// Binds the click of the button on its object to a scene change of a placeholder screen.
class PlaceholderButton final : public engine::Component
{
public:
    int scene = 1;

    void Click();

protected:
    void Awake() override;
};

}  // namespace game::foundation

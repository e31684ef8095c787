#include "game/hud/Tutorial_04.h"

#include "game/level/BaseInObject.h"
#include "game/objects/ButtonObject.h"

#include <algorithm>
#include <string>

namespace game::hud
{

namespace
{
using level::BaseInObject;

constexpr std::string_view BUTTON_NAME = "button01";
constexpr engine::Vec2 HINT_ANCHOR{0.45F, 0.75F};

bool Activated(const engine::WeakRef<BaseInObject>& button)
{
    const auto* pressed = dynamic_cast<const objects::ButtonObject*>(button.live());
    return pressed != nullptr && pressed->Activated;
}
}  // namespace

void Tutorial_04::Launch()
{
    isOn = true;
    for (BaseInObject* found : NearestObjects(BUTTON_NAME))
    {
        // Only pressure buttons: another object whose name holds the text is no button.
        if (dynamic_cast<objects::ButtonObject*>(found) != nullptr)
        {
            buttons.emplace_back(found);
        }
    }
    // A level without a pair of buttons shows and reports nothing.
    if (buttons.size() < 2)
    {
        StopTutorial();
        return;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        OnAvailable("OnButton1BecameAvailable" + std::to_string(i), *buttons[i].live(),
                    [this](BaseInObject& button) { OnButton1BecameAvailable(button); });
    }
    StartRoutine(WaitButtonsActivate());
}

void Tutorial_04::OnButton1BecameAvailable(BaseInObject& button)
{
    const bool known = std::any_of(availableButtons.begin(), availableButtons.end(),
                                   [&button](const auto& b) { return b.Is(&button); });
    if (known || !isOn)
    {
        return;
    }
    availableButtons.emplace_back(&button);
    // Once, when the second button is found ready: availability is checked after every stock
    // change, and showing the hint again each time would make it flicker.
    if (availableButtons.size() == 2)
    {
        ShowButtons1Hint();
    }
}

void Tutorial_04::ShowButtons1Hint()
{
    HideArrows();
    HideHint();
    for (const engine::WeakRef<BaseInObject>& button : buttons)
    {
        if (const BaseInObject* live = button.live())
        {
            ArrowOn(*live, ArrowSide::RightTop);
        }
    }
    UntimedHint("hint_4_1", HINT_ANCHOR, 0.0F);
}

bool Tutorial_04::BothActivated() const
{
    return Activated(buttons[0]) && Activated(buttons[1]);
}

engine::Routine Tutorial_04::WaitButtonsActivate()
{
    while (!BothActivated())
    {
        co_await engine::NextFrame();
    }
    UnsubscribeAll();
    StopTutorial();
}

}  // namespace game::hud

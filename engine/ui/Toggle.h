#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/ComponentLink.h"

namespace engine
{

// An on/off switch: a click flips it while interactable. The linked mark object is shown while
// it is on.
class Toggle final : public Component, public PointerHandler
{
public:
    bool Interactable = true;
    ComponentLink<GameObject> Graphic;

    // Raised with the new state whenever it changes.
    Event<bool> OnValueChanged;

    [[nodiscard]] bool IsOn() const { return m_isOn; }

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void ShowState();

    bool m_isOn = false;
};

}  // namespace engine

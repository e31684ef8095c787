#pragma once

#include "game/level/BaseInObject.h"

#include <cstdint>
#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::objects
{

class ButtonObject;

// A gate opened by a pair of pressure buttons: a pressed button holds for its work time, and a
// press of the other one while the first still holds opens the gate at once.
class ButtonGateObject : public level::BaseInObject
{
public:
    // The holds that must meet.
    static constexpr std::int32_t NEED_BUTTONS = 2;

    std::string openedSprite;
    // The child whose particles play at the opening; optional.
    std::string effectOpenName;

    engine::Event<level::NodePtr> OnDestroyed;

    void SubscribeOnDestroyed(NodeHandler handler, const void* key) override
    {
        OnDestroyed.Add(std::move(handler), key);
    }

    void UnsubscribeOnDestroyed(const void* key) override { OnDestroyed.RemoveLast(key); }

    [[nodiscard]] bool Opened() const { return opened; }

    // The buttons whose press is held now.
    [[nodiscard]] std::int32_t NowActivateButtons() const { return nowActivateButtons; }

    // One button's hold: its bar runs down over `duration`; when another hold meets it, the gate
    // opens and the task step goes to the key of the button whose press opened it.
    [[nodiscard]] engine::Routine WaitOtherButton(float duration, engine::Ref<ButtonObject> button);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ParticleSystem> effectOpen;
    std::int32_t nowActivateButtons = 0;
    bool opening = false;
    bool opened = false;
};

}  // namespace game::objects

#pragma once

#include "game/objects/NormalResourceObject.h"

#include <cstdint>
#include <string>

namespace game::objects
{

class ButtonGateObject;

// One of the two pressure buttons that Jason and Medea press to open a button gate.
class ButtonObject : public NormalResourceObject
{
public:
    std::string normalButton;
    std::string pressedButton;
    // The level-file id of the button gate, from the level object's first joined id.
    std::string GateID;
    // Found once the level is initialised.
    engine::Ref<ButtonGateObject> Gate;
    // Pressed down by its character; true for good once its gate has opened.
    bool Activated = false;
    // Buttons with equal tags form a pair (set on the template).
    std::int32_t ButtonTag = 0;

    // Not while its gate is open, nor without a gate.
    [[nodiscard]] bool CanBeUsed() const override;

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

    // The gate is the first joined id of its record and must be a button gate. The first button of
    // a tag is Jason's, the second Medea's: the level build writes the hero into the first entry
    // of the cost.
    void JoinLevel(level::GameManager& manager, const level::LevelEntry& entry) override;
    [[nodiscard]] std::optional<std::string> MisjoinedGate(const level::GameManager& manager) const override;

    // The button's character goes home at once.
    [[nodiscard]] bool CharacterRestsAfterWork() const override { return false; }

    // The hold bar: the share of hold time left.
    void UpdateWorkBar(bool active, float value);

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine DelayInit();
};

}  // namespace game::objects

#pragma once

#include "game/level/BaseInObject.h"

#include <string>

namespace game::objects
{

class BridgeObject;

// The switch of a bridge: once its whole crew has arrived it is thrown at once (no work time), the
// bridge opens and the switch stays on the map showing the open look, never to be ordered again.
// The characters go home with nothing.
class SwitchObject : public level::BaseInObject
{
public:
    // The looks while the bridge is open and while it is closed.
    std::string switchActive;
    std::string switchInactive;
    // The level-file id of the bridge, from the level object's first joined id.
    std::string BridgeID;
    // Found once the level is initialised; none when the id names no bridge.
    engine::Ref<BridgeObject> Bridge;

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // The bridge is the first joined id of its record; a record without one stops the level build.
    void JoinLevel(level::GameManager& manager, const level::LevelEntry& entry) override;

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;

    // The start-up (the cost from the actions table, then the bridge's link) has run.
    [[nodiscard]] bool Initialised() const { return initialised; }

protected:
    void Awake() override;

private:
    // Fetches the cost, then links the bridge; the link runs whether the row is found or not.
    [[nodiscard]] engine::Routine StartUp();
    [[nodiscard]] engine::Routine DelayInit();
    // The look that matches the bridge; a switch without a bridge shows the closed one.
    void ShowLook();
    void Throw();

    bool initialised = false;
};

}  // namespace game::objects

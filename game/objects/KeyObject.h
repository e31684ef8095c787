#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace game::objects
{

class GateObject;

// The key of a gate, picked up like a plain source; when the pick-up completes a copy of it flies
// to the gate and opens it.
class KeyObject : public NormalResourceObject
{
public:
    // The flying key; its first child carries the trail.
    std::string keyPrefab;
    // The level-file id of the gate, from the level object's first joined id.
    std::string GateID;
    // Found once the level is initialised.
    engine::Ref<GateObject> Gate;

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // The gate is the first joined id of its record; it must be a gate of keys.
    void JoinLevel(level::GameManager& manager, const level::LevelEntry& entry) override;
    [[nodiscard]] std::optional<std::string> MisjoinedGate(const level::GameManager& manager) const override;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine DelayInit();
};

}  // namespace game::objects

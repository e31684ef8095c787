#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::objects
{

// A broken bridge that closes a path until its crew repairs it or a switch of the level opens it.
// It is repaired once and stays on the map, shown whole.
class BridgeObject : public NormalResourceObject
{
public:
    std::string bridgeActive;
    std::string bridgeInactive;
    // Set on the template: the bridge can be crossed.
    bool isActive = false;
    // The child whose particles play when it opens; optional.
    std::string effectOpenName;

    [[nodiscard]] bool IsActive() const { return isActive; }

    // Shows the whole or the broken picture.
    void SetIsActive(bool value);

    [[nodiscard]] bool CanBeUsed() const override { return !isActive; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

    // Opens the bridge: effect, whole picture, node freed, the removal event.
    void Open();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::ParticleSystem> effectOpen;
};

}  // namespace game::objects

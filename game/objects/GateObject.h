#pragma once

#include "game/level/BaseInObject.h"

#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::objects
{

// A gate that closes a path until its key is picked up: a copy of the key then flies to it along
// a curve and the gate opens, freeing its node. It has no work of its own and stays on the map,
// shown open.
class GateObject : public level::BaseInObject
{
public:
    // The flight's speed in units per second of game time.
    static constexpr float KEY_SPEED = 500.0F;
    // How long the detached trail of the flying key lives on after the opening.
    static constexpr float TRAIL_LIFETIME = 2.0F;

    std::string openedSprite;
    // The child whose particles play at the opening; optional.
    std::string effectOpenName;

    // Its own list for the removal event, raised when it opens.
    engine::Event<level::NodePtr> OnDestroyed;

    void SubscribeOnDestroyed(NodeHandler handler, const void* key) override
    {
        OnDestroyed.Add(std::move(handler), key);
    }

    void UnsubscribeOnDestroyed(const void* key) override { OnDestroyed.RemoveLast(key); }

    // The gate has opened.
    [[nodiscard]] bool Opened() const { return opened; }

    // Starts the key's flight from `pos` and the opening on the gate, which outlives the key.
    void DoOpen(engine::Vec2 pos, const std::string& keyPrefab);
    [[nodiscard]] engine::Routine IEDoOpen(engine::Vec2 pos, std::string keyPrefab);

    // The curved flight of `target` from `from` to `to`: between points of different x it bows
    // upwards; a vertical one bows left flying up and right flying down.
    [[nodiscard]] static engine::Routine
    MoveToPoint(engine::Ref<engine::GameObject> target, engine::Vec2 from, engine::Vec2 to, float speed);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ParticleSystem> effectOpen;
    bool opened = false;
};

}  // namespace game::objects

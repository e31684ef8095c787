#pragma once

#include "game/objects/ReleasingObject.h"

#include <string>

namespace engine
{
class ParticleSystem;
}

namespace game::objects
{

// The trap that holds Medea: once opened she comes out beside it, ready for orders, and the trap
// stays on the map, open and unusable. It gives no reward.
class TrapObject : public ReleasingObject
{
public:
    TrapObject();

    // Template children: the visible trap, hidden when it opens, and the optional opening effect.
    std::string trapPart;
    std::string effectOpen;
    // Where Medea comes out; zero: the nearest free work point once the crew is complete.
    engine::Vec2 medeaPos;

    [[nodiscard]] bool CanBeUsed() const override { return canBeUsed; }

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;

protected:
    void Awake() override;
    // The trap part hidden and Medea out at her spot.
    void Release() override;

private:
    // Medea's spot: `medeaPos`, else the nearest free work point (taken), else the trap itself.
    void SettleMedeaPos();

    bool canBeUsed = true;
    engine::Ref<engine::ParticleSystem> m_effectOpen;
};

}  // namespace game::objects

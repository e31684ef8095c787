#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"

#include <string>
#include <vector>

namespace game::foundation
{

// Plays a random explosion effect for each particle of its object's particle system that is
// about to die: the live particles are copied when it is enabled and one is examined per frame.
class ParticleSystemSound final : public engine::Component
{
public:
    std::vector<std::string> _explosionSounds;
    float _explosionPitchMax = 1.25F;
    float _explosionPitchMin = 0.75F;
    float _explosionVolumeMax = 0.75F;
    float _explosionVolumeMin = 0.25F;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] engine::Routine Worker();

    std::vector<engine::ParticleSystem::Particle> particles;
    // World positions of the copied particles, taken with the copy.
    std::vector<engine::Vec2> m_positions;
    int length = 0;
    int i = 0;
};

}  // namespace game::foundation

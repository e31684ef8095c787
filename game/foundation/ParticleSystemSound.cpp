/*
 * Takes a snapshot of the particles and their world positions when enabled, then lets a routine
 * walk it by index. The two vectors run in parallel, so one index serves both.
 */
#include "game/foundation/ParticleSystemSound.h"

#include "engine/core/World.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/EnumerableExtensions.h"

namespace game::foundation
{

void ParticleSystemSound::OnEnable()
{
    particles.clear();
    m_positions.clear();
    if (const engine::ParticleSystem* system = GetComponent<engine::ParticleSystem>())
    {
        for (const engine::ParticleSystem::Particle& particle : system->Particles())
        {
            particles.push_back(particle);
            m_positions.push_back(system->WorldPosition(particle));
        }
    }
    // Both counters are members that Worker reads, so they are set before it starts.
    length = static_cast<int>(particles.size());
    i = 0;
    StartRoutine(Worker());
}

void ParticleSystemSound::OnDisable()
{
    StopAllRoutines();
}

engine::Routine ParticleSystemSound::Worker()
{
    engine::Random& rng = world().Rng();
    for (; i < length; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        // The empty test keeps Random from being asked to pick out of nothing.
        if (!_explosionSounds.empty() && particles[index].RemainingLifetime < world().GetClock().DeltaTime())
        {
            const std::string name = EnumerableExtensions::Random(_explosionSounds);
            // Separate statements fix the order of the draws, which function arguments would leave
            // unspecified.
            const float volume = rng.Range(_explosionVolumeMin, _explosionVolumeMax);
            const float pitch = rng.Range(_explosionPitchMin, _explosionPitchMax);
            AudioWrapper::I().PlaySfx(name, volume, pitch, m_positions[index]);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game::foundation

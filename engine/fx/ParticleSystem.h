#pragma once

#include "engine/core/Random.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteProvider.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{

enum class SimulationSpace
{
    // Particles move with the system's object.
    Local,
    // Particles stay where they were born when the object moves.
    World
};

// A small emitter painted as sprites: particles start at the object (within `ShapeRadius`), fly
// within `ShapeAngle` degrees of the object's up direction at `StartSpeed`, fall with `Gravity`
// and die after their lifetime. It emits `BurstCount` at the start of each cycle of `Duration`
// seconds plus `EmissionRate` a second. It steps on game time (or unscaled time) each frame;
// `Simulate` steps it by a given time. Particles without a sprite paint as tinted squares.
class ParticleSystem final : public Renderable
{
public:
    struct Particle
    {
        // In the simulation space: local to the object or in the world.
        Vec2 Position;
        Vec2 Velocity;
        float RemainingLifetime = 0.0F;
        float StartLifetime = 0.0F;
        float Size = 0.0F;
        float Rotation = 0.0F;
        Color Tint;
    };

    float Duration = 5.0F;
    bool Looping = true;
    bool PlayOnAwake = true;
    bool UseUnscaledTime = false;
    float StartLifetime = 1.0F;
    float StartSpeed = 1.0F;
    float StartSize = 0.2F;
    float StartRotation = 0.0F;
    // With a second colour, each particle's colour is drawn between the two.
    Color StartColor{1.0F, 1.0F, 1.0F, 1.0F};
    std::optional<Color> StartColorMax;
    float EmissionRate = 10.0F;
    int BurstCount = 0;
    int MaxParticles = 1000;
    Vec2 Gravity;
    float ShapeAngle = 25.0F;
    float ShapeRadius = 0.0F;
    SimulationSpace Space = SimulationSpace::Local;
    std::uint64_t Seed = 1;

    void SetSpriteName(std::string name);
    void SetSprite(Sprite sprite);

    void Play();
    // Stops emitting; live particles fly on unless cleared.
    void Stop(bool clear = false);
    void Clear();
    // Steps the system by this much time (in steps of at most 1/30 s).
    void Simulate(float seconds);

    // Emitting.
    [[nodiscard]] bool IsPlaying() const { return m_playing; }

    // Emitting, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return m_playing || !m_particles.empty(); }

    [[nodiscard]] int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    [[nodiscard]] std::span<const Particle> Particles() const { return m_particles; }

    [[nodiscard]] Vec2 WorldPosition(const Particle& particle) const;

    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Step(float seconds);
    void Emit(int count);

    std::vector<Particle> m_particles;
    SpriteSlot m_sprite;
    Random m_random;
    float m_cycleTime = 0.0F;
    float m_emitDebt = 0.0F;
    bool m_playing = false;
    bool m_burstDue = false;
};

}  // namespace engine

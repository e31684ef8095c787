/*
 * Moves, ages, emits and paints particles. Update picks a clock and passes its frame time to
 * Simulate, which cuts it into short slices for Step. Step moves the living particles, drops the
 * expired ones and, while the system plays, calls Emit. Play and Stop just set flags and counters,
 * so the first particles appear in the next step, and those alive outlast a Stop that does not
 * clear.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
// A long frame is split so that motion under gravity stays close to that of short frames: 0.05 s
// runs as one step of 1/30 s and one of 1/60 s.
constexpr float MAX_STEP = 1.0F / 30.0F;

Color LerpColor(Color a, Color b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0F;
}
}  // namespace

void ParticleSystem::SetSpriteName(std::string name)
{
    m_sprite.SetName(std::move(name));
}

void ParticleSystem::SetSprite(Sprite sprite)
{
    m_sprite.Set(std::move(sprite));
}

void ParticleSystem::Awake()
{
    // Seed is read here, so changing it after Awake does not alter the sequence.
    m_random.Seed(Seed);
}

void ParticleSystem::OnEnable()
{
    if (PlayOnAwake && !m_playing)
    {
        Play();
    }
}

void ParticleSystem::Play()
{
    // Playing a running system leaves its cycle, emission debt and burst as they are.
    if (m_playing)
    {
        return;
    }
    m_playing = true;
    m_cycleTime = 0.0F;
    m_emitDebt = 0.0F;
    m_burstDue = true;
}

void ParticleSystem::Stop(bool clear)
{
    m_playing = false;
    if (clear)
    {
        Clear();
    }
}

void ParticleSystem::Clear()
{
    m_particles.clear();
}

void ParticleSystem::Update()
{
    const Clock& clock = world().GetClock();
    Simulate(UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ParticleSystem::Simulate(float seconds)
{
    while (seconds > 0.0F)
    {
        const float step = std::min(seconds, MAX_STEP);
        Step(step);
        seconds -= step;
    }
}

void ParticleSystem::Step(float seconds)
{
    for (Particle& p : m_particles)
    {
        p.RemainingLifetime -= seconds;
        // Velocity changes before position, so a step already moves with its own gravity. Both are
        // in the simulation space.
        p.Velocity += Gravity * seconds;
        p.Position += p.Velocity * seconds;
    }
    // Expired particles go before emission, which frees their places under MaxParticles and leaves
    // newborn ones unmoved until the next step.
    std::erase_if(m_particles, [](const Particle& p) { return p.RemainingLifetime <= 0.0F; });
    if (!m_playing)
    {
        return;
    }
    if (m_burstDue)
    {
        m_burstDue = false;
        Emit(BurstCount);
    }
    // The fraction of a particle is carried over: at 50 a second, a 0.025 s step owes 1.25, emits
    // one and keeps 0.25. Particles refused by the MaxParticles limit are not owed later.
    m_emitDebt += EmissionRate * seconds;
    const int due = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(due);
    Emit(due);
    m_cycleTime += seconds;
    // A Duration of zero or less never ends a cycle, so the burst comes once per Play.
    if (Duration > 0.0F && m_cycleTime >= Duration)
    {
        if (Looping)
        {
            // The overshoot counts towards the next cycle: 1.02 s of a 1 s cycle leaves 0.02 s.
            // The new burst comes in the next step.
            m_cycleTime = std::fmod(m_cycleTime, Duration);
            m_burstDue = true;
        }
        else
        {
            m_playing = false;
        }
    }
}

void ParticleSystem::Emit(int count)
{
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < MaxParticles; ++i)
    {
        Particle p;
        // 90 degrees is straight up and ShapeAngle opens to both sides, so 25 gives 65 to 115.
        const float direction = 90.0F + m_random.Range(-ShapeAngle, ShapeAngle);
        // In local space TransformPoint applies the object's rotation when painting; adding it
        // here would turn the particle twice.
        const float turn = Space == SimulationSpace::World ? t.Rotation() : 0.0F;
        const float radians = Radians(direction + turn);
        const Vec2 heading{std::cos(radians), std::sin(radians)};
        const float radius = ShapeRadius > 0.0F ? m_random.Range(0.0F, ShapeRadius) : 0.0F;
        p.Position = heading * radius;
        if (Space == SimulationSpace::World)
        {
            p.Position += t.Position();
        }
        p.Velocity = heading * StartSpeed;
        p.StartLifetime = StartLifetime;
        p.RemainingLifetime = StartLifetime;
        p.Size = StartSize;
        p.Rotation = StartRotation;
        // One random value mixes all four channels, so tints lie on the line between the two
        // colours.
        p.Tint = StartColorMax ? LerpColor(StartColor, *StartColorMax, m_random.Value()) : StartColor;
        m_particles.push_back(p);
    }
}

Vec2 ParticleSystem::WorldPosition(const Particle& particle) const
{
    return Space == SimulationSpace::World ? particle.Position
                                           : transform().TransformPoint(particle.Position);
}

void ParticleSystem::Draw(const DrawContext& context)
{
    if (context.View == nullptr || m_particles.empty())
    {
        return;
    }
    const Sprite& sprite = m_sprite.Get(world());
    // A mirrored object has a negative X scale, which must not give a negative edge.
    const float scale = Space == SimulationSpace::Local ? std::fabs(transform().LossyScale().X) : 1.0F;
    const float pixelsPerUnit = context.View->PixelsPerUnit(context.ScreenSize);
    for (const Particle& p : m_particles)
    {
        const Vec2 centre = context.View->WorldToScreen(WorldPosition(p), context.ScreenSize);
        const float edge = p.Size * scale * pixelsPerUnit;
        ScreenRect where{
            {centre.X - edge * 0.5F, centre.Y - edge * 0.5F, edge, edge}, p.Rotation, {0.5F, 0.5F}};
        if (!sprite.Missing())
        {
            context.Target.DrawTexture(*sprite.Source, sprite.PixelRegion(), where, p.Tint);
        }
        else if (sprite.Name.empty())
        {
            context.Target.FillRect(where, p.Tint);
        }
        else
        {
            DrawPlaceholder(context.Target, where, sprite.Name, p.Tint.A);
        }
    }
}

}  // namespace engine

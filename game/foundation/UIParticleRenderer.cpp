/*
 * Takes over a particle system on the same object: the system is switched off as a component,
 * stepped by hand on unscaled time and painted as UI quads. Setup is tried in Awake and, if no
 * system was found, once more in Start. Each frame one of the two update callbacks advances the
 * simulation, and DrawGraphic then turns every particle into a screen rectangle and a piece of the
 * texture. The system is held weakly, so each use checks that it is still there.
 */
#include "game/foundation/UIParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Placeholder.h"

#include <algorithm>
#include <cmath>

namespace game::foundation
{

void UIParticleRenderer::SetSpriteName(std::string name)
{
    m_sprite.SetName(std::move(name));
}

void UIParticleRenderer::Awake()
{
    // The template may list the system after this component; the first frame looks again.
    SetUp(false);
}

void UIParticleRenderer::Start()
{
    if (!m_system.alive())
    {
        SetUp(true);
    }
}

// The first, non-final attempt fails silently because Start will try again; only the final one
// warns and disables this component.
void UIParticleRenderer::SetUp(bool final)
{
    m_system = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* system = m_system.live();
    if (system == nullptr)
    {
        if (final)
        {
            engine::log::Warning("UI particles \"{}\" have no particle system; they are switched off",
                                 gameObject().Name());
            SetEnabled(false);
        }
        return;
    }
    // Only ever lowers the limit; a system that asks for fewer particles keeps its own number.
    system->MaxParticles = std::min(system->MaxParticles, MAX_PARTICLES);
    // A disabled system neither paints itself through the camera nor steps on game time; this
    // component does both instead.
    if (system->Enabled())
    {
        system->SetEnabled(false);
    }
    RaycastTarget = false;
}

void UIParticleRenderer::OnEnable()
{
    // The system's own start on activation no longer runs while it is switched off.
    engine::ParticleSystem* system = m_system.live();
    // The IsPlaying check keeps a system that is already running from being started again when
    // this component is re-enabled.
    if (system != nullptr && system->PlayOnAwake && !system->IsPlaying())
    {
        system->Play();
    }
}

void UIParticleRenderer::Update()
{
    // This test and its opposite in LateUpdate must stay complementary, or the system would step
    // twice in a frame or not at all.
    if (!fixedTime)
    {
        Advance();
    }
}

void UIParticleRenderer::LateUpdate()
{
    if (fixedTime)
    {
        Advance();
    }
}

void UIParticleRenderer::Advance()
{
    if (engine::ParticleSystem* system = m_system.live())
    {
        system->Simulate(world().GetClock().UnscaledDeltaTime());
    }
}

int UIParticleRenderer::textureSheetAnimationFrames() const
{
    // Tile counts below 1 are treated as 1 here and in the methods below, which keeps the
    // divisions and the remainder in SheetTile away from zero.
    return std::max(1, sheetTilesX) * std::max(1, sheetTilesY);
}

engine::Vec2 UIParticleRenderer::textureSheetAnimationFrameSize() const
{
    return {1.0F / static_cast<float>(std::max(1, sheetTilesX)),
            1.0F / static_cast<float>(std::max(1, sheetTilesY))};
}

// With 4 by 2 tiles, one cycle and age 0.5, WholeSheet gives floor(0.5 * 8) = tile 4, the start of
// the second row. SingleRow with sheetRow 1 gives floor(0.5 * 4) + 4 = tile 6.
int UIParticleRenderer::SheetTile(float ageFraction) const
{
    const int frames = textureSheetAnimationFrames();
    const int across = std::max(1, sheetTilesX);
    const float cycled = ageFraction * sheetCycles;
    // Keeps only the fraction, so each cycle restarts at the first tile; with whole cycles an age
    // of exactly 1 is back at progress 0.
    const float progress = cycled - std::floor(cycled);
    int tile = 0;
    if (sheetMode == SheetMode::WholeSheet)
    {
        tile = static_cast<int>(std::floor(progress * static_cast<float>(frames)));
    }
    else
    {
        tile = static_cast<int>(std::floor(progress * static_cast<float>(across))) + sheetRow * across;
    }
    // The double remainder brings a row outside the sheet back into it, negative ones included: on
    // a 4 by 2 sheet, tile -4 becomes (-4 + 8) % 8 = 4.
    return ((tile % frames) + frames) % frames;
}

engine::Rect UIParticleRenderer::ParticleUV(float ageFraction) const
{
    if (!textureSheetAnimation)
    {
        return imageUV;
    }
    // On a 4 by 2 sheet, tile 5 is column 1 of row 1, so the result is {0.25, 0.5, 0.25, 0.5}.
    const int tile = SheetTile(ageFraction);
    const int across = std::max(1, sheetTilesX);
    const engine::Vec2 size = textureSheetAnimationFrameSize();
    // Tiles count from the top-left corner, as the texture's own rows do.
    return {static_cast<float>(tile % across) * size.X, static_cast<float>(tile / across) * size.Y, size.X,
            size.Y};
}

void UIParticleRenderer::DrawGraphic(const engine::UiDrawContext& context)
{
    const engine::ParticleSystem* system = m_system.live();
    if (system == nullptr || !gameObject().ActiveInHierarchy())
    {
        return;
    }
    const engine::Sprite& sprite = m_sprite.Get(world());
    const engine::Rect texture = sprite.PixelRegion();
    const engine::Color paint = PaintColor(context.Alpha);
    const engine::Transform& own = transform();
    for (const engine::ParticleSystem::Particle& particle : system->Particles())
    {
        // A system in world space keeps its particles where they were born; the quad is placed in
        // this element's own space either way.
        const engine::Vec2 centre = system->Space == engine::SimulationSpace::World
                                        ? own.InverseTransformPoint(particle.Position)
                                        : particle.Position;
        const float half = particle.Size * 0.5F;
        const engine::ScreenRect area =
            ScreenArea({centre.X - half, centre.Y - half, particle.Size, particle.Size}, context.Projection);
        // Only the size and rotation of the projected area are used. Its position is worked out
        // again from the projected centre, because the quad turns about its middle and the
        // particle's own rotation is added to the element's.
        const engine::Vec2 middle = context.Projection.ToScreen(own.TransformPoint(centre));
        const engine::ScreenRect where{{middle.X - area.Area.Width * 0.5F, middle.Y - area.Area.Height * 0.5F,
                                        area.Area.Width, area.Area.Height},
                                       area.Rotation + particle.Rotation,
                                       {0.5F, 0.5F}};
        const engine::Color color = Multiply(particle.Tint, paint);
        // A slot with no name is meant to be plain colour, while a named sprite that is missing
        // shows a placeholder carrying that name.
        if (sprite.Missing())
        {
            if (sprite.Name.empty())
            {
                context.Target.FillRect(where, color);
            }
            else
            {
                engine::DrawPlaceholder(context.Target, where, sprite.Name, color.A);
            }
            continue;
        }
        // Turns remaining time into age: 1 second left of 4 gives 0.75. A particle with no
        // lifetime counts as newborn, which avoids dividing by zero.
        const float age =
            particle.StartLifetime > 0.0F ? 1.0F - particle.RemainingLifetime / particle.StartLifetime : 0.0F;
        const engine::Rect uv = ParticleUV(age);
        // Maps the fractions into the sprite's own region of the texture: a region starting at 100
        // and 200 wide, with uv.X and uv.Width at 0.25, gives a source starting at 150 and 50
        // wide.
        const engine::Rect source{texture.X + uv.X * texture.Width, texture.Y + uv.Y * texture.Height,
                                  uv.Width * texture.Width, uv.Height * texture.Height};
        context.Target.DrawTexture(*sprite.Source, source, where, color);
    }
}

}  // namespace game::foundation

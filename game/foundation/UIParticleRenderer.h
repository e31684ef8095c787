#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteProvider.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{
class ParticleSystem;
}  // namespace engine

namespace game::foundation
{

// Paints the particle system on its own object as UI quads, in the canvas's order, under its
// masks and canvas groups, and steps it on unscaled time so UI particles also move while the game
// is paused. The system no longer paints or steps itself.
class UIParticleRenderer final : public engine::Graphic
{
public:
    // The most particles a system drawn this way may hold.
    static constexpr int MAX_PARTICLES = 14000;

    // How a particle walks through the tiles of its texture.
    enum class SheetMode
    {
        // All tiles, row by row.
        WholeSheet,
        // The tiles of one row.
        SingleRow
    };

    // Step the system late in the frame instead of in the frame update.
    bool fixedTime = false;
    // The part of the texture a quad shows without the sheet animation, as fractions of it.
    engine::Rect imageUV{0.0F, 0.0F, 1.0F, 1.0F};
    // The texture as a sheet of tiles across × down, run through `sheetCycles` times over a
    // particle's life.
    bool textureSheetAnimation = false;
    int sheetTilesX = 1;
    int sheetTilesY = 1;
    float sheetCycles = 1.0F;
    SheetMode sheetMode = SheetMode::WholeSheet;
    int sheetRow = 0;

    // The texture of the quads; without one they paint in plain colour.
    void SetSpriteName(std::string name);

    // Tiles across × down.
    [[nodiscard]] int textureSheetAnimationFrames() const;
    // One tile as a fraction of the texture.
    [[nodiscard]] engine::Vec2 textureSheetAnimationFrameSize() const;
    // The tile a particle shows at `ageFraction` (0 at birth, 1 at death).
    [[nodiscard]] int SheetTile(float ageFraction) const;
    // The part of the texture a particle of that age shows, as fractions of the texture.
    [[nodiscard]] engine::Rect ParticleUV(float ageFraction) const;

    [[nodiscard]] engine::Ref<engine::ParticleSystem> pSystem() const { return m_system.live(); }

    void DrawGraphic(const engine::UiDrawContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Takes the system over; `final` switches this component off when its object has none.
    void SetUp(bool final);
    void Advance();

    // On this same object: not retained, or the object would hold itself.
    engine::WeakRef<engine::ParticleSystem> m_system;
    engine::SpriteSlot m_sprite;
};

}  // namespace game::foundation

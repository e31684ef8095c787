/*
 * Checks the component that paints a particle system as UI quads and runs it in the system's
 * place. The fixture puts both on one canvas element, steps the world to move the particles, and
 * draws a frame into a recorder whose quads are then measured. Further tests cover the particle
 * cap, a system that is missing or added late, and the choice of texture rectangle from a
 * particle's age.
 */
#include "game/foundation/UIParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using game::foundation::UIParticleRenderer;

constexpr float STEP = 1.0F / 60.0F;

// Keeps the plain quads a frame paints, in order.
class QuadRecorder final : public engine::Renderer
{
public:
    struct Quad
    {
        engine::ScreenRect Where;
        engine::Color Color;
    };

    std::vector<Quad> Quads;

    // Both texture calls return null, which is enough here because the tests look only at plain
    // fills.
    std::shared_ptr<engine::Texture> LoadTexture(const std::filesystem::path& /*file*/,
                                                 std::string /*name*/) override
    {
        return nullptr;
    }

    std::shared_ptr<engine::Texture> TextureFromBytes(const std::string& /*bytes*/,
                                                      std::string /*name*/) override
    {
        return nullptr;
    }

    void FillRect(const engine::ScreenRect& where, engine::Color color) override
    {
        Quads.push_back({where, color});
    }
};

// A screen canvas with one element 100 right and 50 up of the screen's middle that carries three
// still particles of size 10, drawn as UI.
class UIParticleRendererTest : public ::testing::Test
{
protected:
    // The system is added and set up before the renderer. A single burst with no emission and no
    // looping keeps the count at exactly three, and a start speed of zero keeps the particles at
    // the middle of their element.
    UIParticleRendererTest()
    {
        engine::Canvas& canvas = testui::MakeScreenCanvas(world);
        engine::GameObject& element =
            testui::MakeElement(world, canvas.transform(), "Sparks", {100.0F, 50.0F}, {40.0F, 40.0F});
        particles = &element.AddComponent<engine::ParticleSystem>();
        particles->BurstCount = 3;
        particles->EmissionRate = 0.0F;
        particles->StartSpeed = 0.0F;
        particles->StartSize = 10.0F;
        particles->StartLifetime = 1.0F;
        particles->StartColor = {1.0F, 0.5F, 0.0F, 1.0F};
        particles->Looping = false;
        ui = &element.AddComponent<UIParticleRenderer>();
        // White at half alpha, so a product with the particle's colour changes the alpha alone.
        ui->Tint = {1.0F, 1.0F, 1.0F, 0.5F};
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    // Draws without stepping, so calling it does not age the particles. The quads are returned as
    // a copy because the recorder ends with the call.
    std::vector<QuadRecorder::Quad> Frame()
    {
        QuadRecorder recorder;
        engine::DrawFrame(world, recorder);
        return recorder.Quads;
    }

    engine::World world;
    engine::ParticleSystem* particles = nullptr;
    UIParticleRenderer* ui = nullptr;
};

TEST_F(UIParticleRendererTest, PaintsOneQuadPerParticleAtItsElementAndMovesWhileThePauseHolds)
{
    // Stops scaled time, so whatever is born or dies below must run on unscaled time.
    world.GetClock().TimeScale = 0.0F;
    Step();
    EXPECT_FALSE(particles->Enabled()) << "the system neither paints nor steps itself";
    ASSERT_EQ(particles->ParticleCount(), 3) << "born on unscaled time";
    const std::vector<QuadRecorder::Quad> quads = Frame();
    ASSERT_EQ(quads.size(), 3U);
    for (const QuadRecorder::Quad& quad : quads)
    {
        // The screen's middle is 640, 360 and y grows upward, so an element at 100, 50 has its
        // centre at 740, 410.
        EXPECT_NEAR(quad.Where.Area.X + quad.Where.Area.Width * 0.5F, 640.0F + 100.0F, 0.01F);
        EXPECT_NEAR(quad.Where.Area.Y + quad.Where.Area.Height * 0.5F, 360.0F + 50.0F, 0.01F);
        EXPECT_NEAR(quad.Where.Area.Width, 10.0F, 0.01F);
        EXPECT_EQ(quad.Color, (engine::Color{1.0F, 0.5F, 0.0F, 0.5F}))
            << "the particle's colour, the tint's alpha";
    }
    // 70 steps of 1/60 are about 1.17 seconds, past the lifetime of one second.
    Step(70);
    EXPECT_EQ(particles->ParticleCount(), 0) << "their lifetime ran out while the game stood still";
    EXPECT_TRUE(Frame().empty());
}

TEST_F(UIParticleRendererTest, AnInactiveElementPaintsNothingAndItsActivationReplaysTheSystem)
{
    Step();
    ui->gameObject().SetActive(false);
    EXPECT_TRUE(Frame().empty());
    // Stopped by hand while inactive, so the three particles counted below show that activation
    // played the system again.
    particles->Stop(true);
    ui->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(particles->ParticleCount(), 3) << "played again as its own activation would";
}

TEST(UIParticleRenderer, CapsTheSystemAndSwitchesItselfOffWithoutOne)
{
    engine::World world;
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& big = testui::MakeElement(world, canvas.transform(), "Big", {}, {10.0F, 10.0F});
    // Above the cap, which must already hold once the renderer is added, since no step runs before
    // the check.
    big.AddComponent<engine::ParticleSystem>().MaxParticles = 20000;
    big.AddComponent<UIParticleRenderer>();
    EXPECT_EQ(big.GetComponent<engine::ParticleSystem>()->MaxParticles, UIParticleRenderer::MAX_PARTICLES);

    engine::GameObject& bare = testui::MakeElement(world, canvas.transform(), "Bare", {}, {10.0F, 10.0F});
    auto& alone = bare.AddComponent<UIParticleRenderer>();
    // The missing system is judged on the first frame and not when the component is added, because
    // one may still be added in between, as the next test does.
    world.Step(STEP, STEP);
    EXPECT_FALSE(alone.Enabled());
}

TEST(UIParticleRenderer, FindsASystemListedAfterItOnTheFirstFrame)
{
    engine::World world;
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& element = testui::MakeElement(world, canvas.transform(), "Late", {}, {10.0F, 10.0F});
    auto& ui = element.AddComponent<UIParticleRenderer>();
    auto& system = element.AddComponent<engine::ParticleSystem>();
    world.Step(STEP, STEP);
    EXPECT_TRUE(ui.Enabled());
    EXPECT_TRUE(ui.pSystem().alive());
    // Once found, the system is disabled so that it is not stepped and painted a second time by
    // itself.
    EXPECT_FALSE(system.Enabled());
}

struct SheetCase
{
    std::string Name;
    int TilesX;
    int TilesY;
    float Cycles;
    UIParticleRenderer::SheetMode Mode;
    int Row;
    // A share of the particle's life: 0 is birth and values close to 1 are just before death.
    float Age;
    // Tiles are counted row by row from 0, so the column is Tile % TilesX and the row is Tile /
    // TilesX.
    int Tile;
};

class SheetTiles : public ::testing::TestWithParam<SheetCase>
{
};

TEST_P(SheetTiles, PickTheTileOfTheParticlesAge)
{
    const SheetCase& c = GetParam();
    engine::World world;
    auto& ui = world.CreateObject("sheet").AddComponent<UIParticleRenderer>();
    ui.textureSheetAnimation = true;
    ui.sheetTilesX = c.TilesX;
    ui.sheetTilesY = c.TilesY;
    ui.sheetCycles = c.Cycles;
    ui.sheetMode = c.Mode;
    ui.sheetRow = c.Row;
    EXPECT_EQ(ui.SheetTile(c.Age), c.Tile);
    const engine::Rect uv = ui.ParticleUV(c.Age);
    // Tile 6 of a 4 by 2 sheet is column 2 of row 1, which gives X 0.5, Y 0.5 and a width of 0.25.
    EXPECT_FLOAT_EQ(uv.Width, 1.0F / static_cast<float>(c.TilesX));
    EXPECT_FLOAT_EQ(uv.X, static_cast<float>(c.Tile % c.TilesX) / static_cast<float>(c.TilesX));
    EXPECT_FLOAT_EQ(uv.Y, static_cast<float>(c.Tile / c.TilesX) / static_cast<float>(c.TilesY));
}

using Mode = UIParticleRenderer::SheetMode;
// Age 0.75 with two cycles is 1.5 passes, so the second pass is half done and shows tile 2 of 4.
// In a single row of four, age 0.5 is column 2, and row 1 adds 4 to make tile 6. Row 2 of a sheet
// with two rows wraps to row 0.
INSTANTIATE_TEST_SUITE_P(
    UIParticleRenderer,
    SheetTiles,
    ::testing::Values(SheetCase{"BirthShowsTheFirstTile", 2, 2, 1.0F, Mode::WholeSheet, 0, 0.0F, 0},
                      SheetCase{"MidLifeOfFourTiles", 2, 2, 1.0F, Mode::WholeSheet, 0, 0.5F, 2},
                      SheetCase{"LastTileBeforeDeath", 2, 2, 1.0F, Mode::WholeSheet, 0, 0.99F, 3},
                      SheetCase{"TwoCyclesStartOver", 2, 2, 2.0F, Mode::WholeSheet, 0, 0.75F, 2},
                      SheetCase{"OneRowOfFourFromRowOne", 4, 2, 1.0F, Mode::SingleRow, 1, 0.5F, 6},
                      SheetCase{"ARowPastTheSheetWraps", 2, 2, 1.0F, Mode::SingleRow, 2, 0.0F, 0}),
    [](const ::testing::TestParamInfo<SheetCase>& param) { return param.param.Name; });

TEST(UIParticleRenderer, WithoutTheSheetAQuadShowsTheImageRectangle)
{
    engine::World world;
    auto& ui = world.CreateObject("plain").AddComponent<UIParticleRenderer>();
    // With the sheet left off, this rectangle is returned as it is, and the age passed below has
    // no influence.
    ui.imageUV = {0.25F, 0.0F, 0.5F, 1.0F};
    const engine::Rect uv = ui.ParticleUV(0.7F);
    EXPECT_EQ(uv.X, 0.25F);
    EXPECT_EQ(uv.Width, 0.5F);
}

}  // namespace

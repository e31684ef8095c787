/*
 * Paints small offscreen frames and reads their pixels back to check the renderer. The first tests
 * cover the coordinate origin, turned rectangles, the warnings for pictures and fonts that cannot
 * be used, the placeholder for a label without a font, and a screenshot's way to a file and back.
 * The last two paint the same content by two routes, a stretched copy against a fresh stretch and
 * a partial painter against a full one, and demand equal bytes.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Reads one pixel as red, green and blue, with y counted upwards although the rows are stored from
// the top. In a 64 x 32 picture the pixel (2, 2) lies in stored row 32 - 1 - 2 = 29, so its bytes
// begin at (29 * 64 + 2) * 4 = 7432. The coordinates must lie inside the picture, since the index
// is not checked. The fourth byte, alpha, is left out.
std::array<std::uint8_t, 3> PixelAt(const engine::RgbaPicture& picture, int x, int yFromBottom)
{
    const std::size_t at =
        (static_cast<std::size_t>(picture.Height - 1 - yFromBottom) * static_cast<std::size_t>(picture.Width)
         + static_cast<std::size_t>(x))
        * 4U;
    return {picture.Pixels[at], picture.Pixels[at + 1], picture.Pixels[at + 2]};
}

TEST(SdlRenderer, PaintsWithTheOriginAtTheBottomLeft)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(64, 32);
    ASSERT_NE(renderer, nullptr);
    // Blue stands for "nothing painted here" in the checks below.
    renderer->BeginFrame({0.0F, 0.0F, 1.0F, 1.0F});
    renderer->FillRect({{0.0F, 0.0F, 8.0F, 8.0F}}, {1.0F, 0.0F, 0.0F, 1.0F});
    // Turned a quarter about its middle, a 20x4 bar stands 4x20.
    renderer->FillRect({{30.0F, 14.0F, 20.0F, 4.0F}, 90.0F, {0.5F, 0.5F}}, {0.0F, 1.0F, 0.0F, 1.0F});
    renderer->EndFrame();
    const engine::RgbaPicture picture = renderer->ReadPixels();
    ASSERT_EQ(picture.Width, 64);
    // The red square covers the lowest 8 rows, so red at height 2 and blue at height 29 prove that
    // y grows upwards; a flipped frame would swap the two.
    EXPECT_EQ(PixelAt(picture, 2, 2), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 2, 29), (std::array<std::uint8_t, 3>{0, 0, 255}));
    // The bar's middle is (40, 16). Turned, it covers x 38 to 42 and y 6 to 26, so (40, 24) is
    // green only if the turn happened, and (32, 16), inside the unturned bar, must be background
    // again.
    EXPECT_EQ(PixelAt(picture, 40, 24), (std::array<std::uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(PixelAt(picture, 32, 16), (std::array<std::uint8_t, 3>{0, 0, 255}));
}

TEST(SdlRenderer, UndecodablePictureAndFontLogOneLineEach)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(64, 32);
    ASSERT_NE(renderer, nullptr);
    const clearway::test::TempFolder temp;
    const std::filesystem::path badFont = temp / "bad-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // font is registered.
    std::ofstream(badFont) << "not a font";
    const engine::log::Capture log;
    EXPECT_EQ(renderer->TextureFromBytes("not a picture", "Objects/broken"), nullptr);
    EXPECT_EQ(renderer->LoadTexture("/nonexistent/picture.png", "Objects/absent"), nullptr);
    renderer->RegisterFont("Broken", badFont);
    // Two sizes of the same broken font are asked for, yet one warning is expected below: the
    // failure is reported once for the font, not once for each size.
    EXPECT_EQ(renderer->GetFont("Broken", 12), nullptr);
    EXPECT_EQ(renderer->GetFont("Broken", 14), nullptr);
    EXPECT_EQ(renderer->GetFont("Unknown", 12), nullptr);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Objects/broken"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Objects/absent"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Broken"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Unknown"), 1);
}

TEST(SdlRenderer, APictureOverTheSideBoundIsNotDecoded)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(64, 32);
    ASSERT_NE(renderer, nullptr);
    const engine::log::Capture log;
    // The refusal must come from the picture's stated size. At four bytes a pixel, 20000 x 20000
    // would need 1.6 billion bytes once decoded.
    EXPECT_EQ(renderer->LoadTexture(std::string(CLEARWAY_TEST_FIXTURES) + "/pictures/huge_20000x20000.png",
                                    "Backgrounds/level1"),
              nullptr);
    EXPECT_EQ(
        log.Count(engine::log::Level::Warning, "\"Backgrounds/level1\" not decoded: 20000 x 20000 pixels"),
        1);
}

TEST(SdlRenderer, LabelWithABrokenFontPaintsThePlaceholder)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(200, 100);
    ASSERT_NE(renderer, nullptr);
    engine::World world;
    world.Provide<engine::Renderer>(renderer.get());
    engine::GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& label = world.CreateObject("label", &canvas.transform());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({100.0F, 50.0F});
    auto& text = label.AddComponent<engine::Text>();
    text.Content = "hello";
    // No font is registered under this name, so drawing the label has to fall back.
    text.FontName = "Missing";
    const engine::log::Capture log;
    engine::DrawFrame(world, *renderer);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Missing"), 1);
    // The colour is derived from the font's name, so the test asks for it with the same name
    // instead of writing out a value.
    const engine::Color expected = engine::PlaceholderColor("Missing");
    const auto pixel = PixelAt(renderer->ReadPixels(), 100, 60);
    // Colour parts run from 0 to 1 and pixels from 0 to 255; the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(pixel[0], expected.R * 255.0F, 1.0F);
    EXPECT_NEAR(pixel[1], expected.G * 255.0F, 1.0F);
    EXPECT_NEAR(pixel[2], expected.B * 255.0F, 1.0F);
    // The world holds a plain pointer to a renderer that this test owns, so it is taken back
    // before either of them is destroyed.
    world.Provide<engine::Renderer>(nullptr);
}

TEST(SdlRenderer, SavedScreenshotReadsBackAsATexture)
{
    auto renderer = engine::SdlRenderer::CreateOffscreen(40, 20);
    ASSERT_NE(renderer, nullptr);
    // These parts become 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, the bytes expected
    // at the end.
    renderer->BeginFrame({0.2F, 0.4F, 0.6F, 1.0F});
    renderer->EndFrame();
    const clearway::test::TempFolder temp;
    const std::filesystem::path file = temp / "shot.png";
    ASSERT_TRUE(renderer->SavePng(file));
    const auto texture = renderer->LoadTexture(file, "shot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width, 40);
    EXPECT_EQ(texture->Height, 20);
    const auto picture = engine::ReadPicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelAt(*picture, 5, 5), (std::array<std::uint8_t, 3>{51, 102, 153}));
}
}  // namespace

namespace
{
// A stretched picture painted from the renderer's stretched copy (every frame after the first that
// draws it) is the same picture, pixel for pixel, as one stretched at the draw.
TEST(SdlRenderer, AStretchedPictureLooksTheSameFromItsCachedCopy)
{
    // Paints the source picture. Its colours are uneven in both directions, so a shifted or
    // mirrored stretch would change pixels.
    auto painter = engine::SdlRenderer::CreateOffscreen(16, 16);
    ASSERT_NE(painter, nullptr);
    painter->BeginFrame({0.1F, 0.6F, 0.2F, 1.0F});
    painter->FillRect({{0.0F, 0.0F, 7.0F, 16.0F}}, {0.9F, 0.2F, 0.1F, 1.0F});
    painter->FillRect({{5.0F, 3.0F, 9.0F, 4.0F}}, {0.2F, 0.3F, 1.0F, 1.0F});
    painter->EndFrame();
    const clearway::test::TempFolder temp;
    const std::filesystem::path file = temp / "stretch.png";
    ASSERT_TRUE(painter->SavePng(file));

    auto renderer = engine::SdlRenderer::CreateOffscreen(160, 90);
    ASSERT_NE(renderer, nullptr);
    const auto texture = renderer->LoadTexture(file, "stretch");
    // With the file gone, the frames below can draw only from what the texture already holds.
    std::filesystem::remove(file);
    ASSERT_NE(texture, nullptr);
    // Paints the same three pictures at each call, so two results can differ only by how the
    // stretching was done.
    const auto frame = [&renderer, &texture]()
    {
        renderer->BeginFrame({0.0F, 0.0F, 0.0F, 1.0F});
        // Whole, half transparent and tinted, and cut by the left and the top edges.
        renderer->DrawTexture(*texture, {0.0F, 0.0F, 16.0F, 16.0F}, {{20.3F, 10.6F, 37.7F, 23.2F}},
                              {1.0F, 1.0F, 1.0F, 1.0F});
        renderer->DrawTexture(*texture, {0.0F, 0.0F, 16.0F, 16.0F}, {{70.0F, 30.0F, 51.0F, 9.0F}},
                              {0.5F, 1.0F, 0.8F, 0.5F});
        // The target runs from x -13.5 and up to y 60.2 + 41 = 101.2 in a frame 90 high, so both
        // cuts happen, and the source is a 10 x 12 part of the picture.
        renderer->DrawTexture(*texture, {4.0F, 2.0F, 10.0F, 12.0F}, {{-13.5F, 60.2F, 40.0F, 41.0F}},
                              {1.0F, 1.0F, 1.0F, 1.0F});
        renderer->EndFrame();
        return renderer->ReadPixels();
    };
    const engine::RgbaPicture stretchedAtTheDraw = frame();
    // Compares the second and third frames with the first, hence the i + 2 in the message.
    for (int i = 0; i < 2; ++i)
    {
        const engine::RgbaPicture fromTheCopy = frame();
        ASSERT_EQ(fromTheCopy.Pixels.size(), stretchedAtTheDraw.Pixels.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < fromTheCopy.Pixels.size(); ++p)
        {
            // Differences are counted so that a bad frame gives one failure with a number instead
            // of one for each of up to 57600 bytes.
            differing += fromTheCopy.Pixels[p] != stretchedAtTheDraw.Pixels[p] ? 1U : 0U;
        }
        EXPECT_EQ(differing, 0U) << "frame " << i + 2;
    }
}
}  // namespace

namespace
{
// The painter of a window without a GPU paints only where a frame changed. What it holds must
// still be, pixel for pixel, the whole frame.
class PartialPainter : public ::testing::Test
{
protected:
    // Builds both painters at the same size, and the picture file that each of them loads later.
    // This is done here and not in a constructor because ASSERT needs a function it can return
    // from; a fatal failure here also keeps the test body from running.
    void SetUp() override
    {
        partial = engine::SdlRenderer::CreatePartialPainter(WIDTH, HEIGHT);
        ASSERT_NE(partial, nullptr);
        whole = engine::SdlRenderer::CreateOffscreen(WIDTH, HEIGHT);
        ASSERT_NE(whole, nullptr);
        auto painter = engine::SdlRenderer::CreateOffscreen(16, 16);
        ASSERT_NE(painter, nullptr);
        painter->BeginFrame({0.1F, 0.6F, 0.2F, 1.0F});
        painter->FillRect({{0.0F, 0.0F, 7.0F, 16.0F}}, {0.9F, 0.2F, 0.1F, 0.6F});
        painter->FillRect({{5.0F, 3.0F, 9.0F, 4.0F}}, {0.2F, 0.3F, 1.0F, 1.0F});
        painter->EndFrame();
        ASSERT_TRUE(painter->SavePng(temp / "picture.png"));
    }

    // One frame: a stretched picture at `x`, a bar turned by `turn`, and `extra` more squares.
    static void
    Draw(engine::SdlRenderer& renderer, const engine::Texture& picture, float x, float turn, int extra)
    {
        // What does not depend on the arguments is the same in each frame, which gives the partial
        // painter areas it can leave alone.
        renderer.BeginFrame({0.2F, 0.2F, 0.3F, 1.0F});
        renderer.FillRect({{10.0F, 10.0F, 100.0F, 60.0F}}, {0.8F, 0.7F, 0.5F, 1.0F});
        renderer.DrawTexture(picture, {0.0F, 0.0F, 16.0F, 16.0F}, {{x, 20.5F, 30.3F, 25.7F}},
                             {1.0F, 1.0F, 1.0F, 0.8F});
        // Opaque and drawn in full: copied rather than blended by the partial painter.
        renderer.DrawTexture(picture, {2.0F, 2.0F, 12.0F, 12.0F}, {{x + 40.0F, 50.0F, 24.0F, 24.0F}},
                             {0.9F, 0.8F, 1.0F, 1.0F});
        renderer.FillRect({{100.0F, 40.0F, 40.0F, 6.0F}, turn, {0.5F, 0.5F}}, {0.1F, 0.9F, 0.1F, 0.7F});
        for (int i = 0; i < extra; ++i)
        {
            // The squares stand 12 apart and are 8 wide. They come before the last band, so adding
            // or removing them also moves that band's place in the order of calls.
            renderer.FillRect({{5.0F + 12.0F * static_cast<float>(i), 75.0F, 8.0F, 8.0F}},
                              {1.0F, 0.0F, 0.0F, 1.0F});
        }
        // Over everything: a band the moving picture passes under.
        renderer.FillRect({{0.0F, 30.0F, 160.0F, 4.0F}}, {0.0F, 0.0F, 0.0F, 0.5F});
        renderer.EndFrame();
    }

    // The band at the end of Draw is written out as 160 wide and has to follow this value to span
    // the frame.
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 90;
    const clearway::test::TempFolder temp;
    std::unique_ptr<engine::SdlRenderer> partial;
    std::unique_ptr<engine::SdlRenderer> whole;
};

TEST_F(PartialPainter, PaintsOnlyWhatChangedYetHoldsTheWholeFrame)
{
    // Each renderer loads its own texture from the same file, since an SDL texture belongs to the
    // renderer that made it.
    const auto shown = partial->LoadTexture(temp / "picture.png", "picture");
    const auto reference = whole->LoadTexture(temp / "picture.png", "picture");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(reference, nullptr);

    struct Step
    {
        float X;
        float Turn;
        int Extra;
    };

    // Moves, a turn, calls added and taken away, a frame like the last, and back to the start.
    const Step steps[] = {{20.0F, 0.0F, 0},  {23.4F, 0.0F, 0},  {23.4F, 30.0F, 0}, {60.0F, 30.0F, 3},
                          {60.0F, 30.0F, 3}, {60.0F, 30.0F, 1}, {20.0F, 0.0F, 0}};
    for (const Step& step : steps)
    {
        // The label is the sum of the step's numbers, for example 60 + 30 + 3 = 93; the repeated
        // step shares it.
        SCOPED_TRACE(step.X + step.Turn + static_cast<float>(step.Extra));
        Draw(*partial, *shown, step.X, step.Turn, step.Extra);
        Draw(*whole, *reference, step.X, step.Turn, step.Extra);
        const engine::RgbaPicture got = partial->ReadPixels();
        const engine::RgbaPicture want = whole->ReadPixels();
        ASSERT_EQ(got.Pixels.size(), want.Pixels.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < got.Pixels.size(); ++p)
        {
            differing += got.Pixels[p] != want.Pixels[p] ? 1U : 0U;
        }
        EXPECT_EQ(differing, 0U);
    }
    // Of seven steps only the fifth repeats the one before it and is skipped. The last equals the
    // first, but it is still painted because it differs from the sixth.
    EXPECT_EQ(partial->PaintedFrames(), 6U);
    EXPECT_EQ(partial->SkippedFrames(), 1U);
}
}  // namespace

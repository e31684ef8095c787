/*
 * Checks that picture sizes are read from the first bytes of PNG, JPEG and SVG data, and that
 * pictures with too long a side are refused before decoding. The helpers build just enough of a
 * header for the size reader, so no real image is needed for most cases. The NullRenderer tests
 * then follow the same checks through texture loading, where a refusal becomes a null texture and
 * one warning.
 */
#include "engine/render/PictureInfo.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Four bytes with the highest first, the byte order PNG uses. Each cast keeps the low 8 bits: 640
// is 0x280 and gives 00 00 02 80.
std::string Be32(unsigned value)
{
    return {static_cast<char>(value >> 24U), static_cast<char>(value >> 16U), static_cast<char>(value >> 8U),
            static_cast<char>(value)};
}

// The signature and an IHDR chunk with its 13 bytes of data: width, height and five more bytes.
// The explicit lengths matter where a string holds zero bytes. The chunk's checksum is left out,
// so the size reader must not depend on it.
std::string PngHeader(unsigned width, unsigned height)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height)
           + std::string(5, '\0');
}

std::string JpegHeader(int width, int height)
{
    std::string bytes("\xFF\xD8", 2);
    // An application segment before the frame header, as cameras write.
    bytes += std::string("\xFF\xE0\x00\x06JFIF", 8);
    // A frame header with a length of 0x11, or 17: two length bytes, one for the sample precision,
    // two each for height and width, and the ten filler bytes. The height comes before the width.
    bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
    bytes.push_back(static_cast<char>(height >> 8));
    bytes.push_back(static_cast<char>(height & 0xFF));
    bytes.push_back(static_cast<char>(width >> 8));
    bytes.push_back(static_cast<char>(width & 0xFF));
    bytes += std::string(10, '\x01');
    return bytes;
}

TEST(PictureInfo, ReadsPngAndJpegSizes)
{
    const auto png = engine::ReadPictureSize(PngHeader(640, 480));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, 640);
    EXPECT_EQ(png->Height, 480);
    const auto jpeg = engine::ReadPictureSize(JpegHeader(1024, 300));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width, 1024);
    EXPECT_EQ(jpeg->Height, 300);
}

TEST(PictureInfo, ReadsSvgSizeFromItsRootElement)
{
    // Covers an XML declaration before the root, a px unit, both kinds of quotes and a fraction:
    // 80.5 becomes 81.
    const auto sized = engine::ReadPictureSize(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120px\" height='80.5'>");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Width, 120);
    EXPECT_EQ(sized->Height, 81);
    // Without width and height the size comes from the last two viewBox numbers, which may be
    // parted by spaces or commas.
    const auto boxed = engine::ReadPictureSize("<svg viewBox=\"0 0 64,32\"><rect/></svg>");
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->Width, 64);
    EXPECT_EQ(boxed->Height, 32);
    // A percentage depends on the surroundings and gives no size in pixels, and there is no
    // viewBox to fall back on.
    EXPECT_FALSE(engine::ReadPictureSize("<svg width=\"100%\" height=\"100%\">"));
    EXPECT_FALSE(engine::ReadPictureSize("<svg><rect/></svg>"));
}

TEST(PictureInfo, RejectsDamagedHeaders)
{
    // The cut PNG ends after byte 20, where the width is complete and the height is missing. The
    // cut JPEG stops inside its application segment. The last two reach scan data before any frame
    // header, and a segment whose stated length runs past the end.
    for (const std::string& bytes :
         {std::string(), std::string("not a picture"), PngHeader(640, 480).substr(0, 20), PngHeader(0, 5),
          JpegHeader(10, 10).substr(0, 9), std::string("\xFF\xD8\xFF\xDA", 4),
          std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6)})
    {
        // The size names the failing case, as the bytes themselves are mostly unprintable.
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(engine::ReadPictureSize(bytes));
    }
}

struct SideCase
{
    const char* Name;
    std::string Bytes;
    bool Fits;
};

class PictureSideTest : public ::testing::TestWithParam<SideCase>
{
};

// A passing check means only that no side over the bound was found. Bytes without a readable size
// pass too.
TEST_P(PictureSideTest, PicturesOverTheSideBoundAreRefusedFromTheHeader)
{
    const auto checked = engine::CheckPictureSize(GetParam().Bytes);
    EXPECT_EQ(checked.Ok(), GetParam().Fits) << checked.Error();
}

// The bound of 8192 is inclusive and holds for each side by itself, so 8193x1 is refused although
// it has few pixels.
INSTANTIATE_TEST_SUITE_P(
    PictureInfo,
    PictureSideTest,
    ::testing::Values(SideCase{"PngAtTheBound", PngHeader(8192, 8192), true},
                      SideCase{"PngTooWide", PngHeader(8193, 1), false},
                      SideCase{"PngHuge", PngHeader(20000, 20000), false},
                      SideCase{"JpegTooTall", JpegHeader(16, 65535), false},
                      SideCase{"SvgTooWide", R"(<svg width="9000" height="10"></svg>)", false},
                      // Lengths an int cannot hold read as no size at all; the decoder refuses them.
                      SideCase{"SvgBeyondInt", R"(<svg width="1e30" height="1e38"></svg>)", true},
                      SideCase{"NotAPicture", "not a picture", true}),
    [](const ::testing::TestParamInfo<SideCase>& param) { return std::string(param.param.Name); });

TEST(NullRenderer, APictureOverTheSideBoundIsRefusedWithItsSize)
{
    engine::NullRenderer renderer;
    const engine::log::Capture log;
    EXPECT_EQ(renderer.LoadTexture(std::string(CLEARWAY_TEST_FIXTURES) + "/pictures/huge_20000x20000.png",
                                   "Backgrounds/level1"),
              nullptr);
    // The message carries the measured size, which comes from the header since the picture was not
    // decoded.
    EXPECT_EQ(
        log.Count(engine::log::Level::Warning, "\"Backgrounds/level1\" not decoded: 20000 x 20000 pixels"),
        1);
}

TEST(NullRenderer, AnUndecodablePictureLogsOneLineAndGivesNothing)
{
    engine::NullRenderer renderer;
    const engine::log::Capture log;
    // Bytes in memory and a path that cannot be read end the same way: a null texture and one
    // warning with the picture's name.
    EXPECT_EQ(renderer.TextureFromBytes("garbage", "Objects/bush01"), nullptr);
    EXPECT_EQ(renderer.LoadTexture("/nonexistent/picture.png", "Objects/tree"), nullptr);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Objects/bush01"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "Objects/tree"), 1);
    // A bare header is enough for this renderer, which gives a texture of the stated size.
    const auto texture = renderer.TextureFromBytes(PngHeader(32, 16), "ok");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width, 32);
    EXPECT_EQ(texture->Height, 16);
}
}  // namespace

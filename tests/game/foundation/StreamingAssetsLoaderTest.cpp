/*
 * Checks the loader that reads text and pictures from the data folder inside routines. A host
 * component runs a small routine that awaits the loader and stores the outcome in a struct owned
 * by the test; one step later the test inspects it. Failures do not stop the routine: text comes
 * back empty and a sprite comes back null.
 */
#include "game/foundation/StreamingAssetsLoader.h"

#include "FoundationFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

using foundation_test::FoundationTest;
using game::foundation::StreamingAssetsLoader;

class Host final : public engine::Component
{
};

struct TextRead
{
    // Empty until the read ends, which tells a pending read from one that returned empty text.
    std::optional<std::string> Text;
    std::int64_t Frame = -1;
};

// The path is taken by value because a coroutine keeps its own copy of it across the wait. The two
// pointers are not owned and must stay valid until the routine ends.
engine::Routine ReadText(std::string path, TextRead* out, const engine::Clock* clock)
{
    std::string text = co_await StreamingAssetsLoader::GetText(path);
    out->Text = std::move(text);
    out->Frame = clock->FrameCount();
}

struct SpriteRead
{
    // Needed because a failed read also leaves Sprite null.
    bool Done = false;
    std::shared_ptr<const engine::Sprite> Sprite;
};

engine::Routine ReadSprite(std::string path, SpriteRead* out)
{
    std::shared_ptr<const engine::Sprite> sprite = co_await StreamingAssetsLoader::GetSprite(path);
    out->Sprite = std::move(sprite);
    out->Done = true;
}

class StreamingAssetsLoaderTest : public FoundationTest
{
protected:
    std::string FullPath(const std::string& relative) const { return (root / "data" / relative).string(); }

    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(StreamingAssetsLoaderTest, TextArrivesInTheFrameAfterTheRead)
{
    WriteData("Levels/Level01/Level.txt", "{\"TotalTime\": 300}");
    TextRead read;
    host.StartRoutine(ReadText("Levels/Level01/Level.txt", &read, &world.GetClock()));
    EXPECT_FALSE(read.Text.has_value());
    const std::int64_t started = world.GetClock().FrameCount();
    Step();
    EXPECT_EQ(read.Text, "{\"TotalTime\": 300}");
    EXPECT_EQ(read.Frame, started + 1);
}

TEST_F(StreamingAssetsLoaderTest, AnUnreadableFileReadsAsEmptyText)
{
    // Covers a missing file, a path that climbs out of the folder and an absolute path. Comparing
    // with "" also proves that the read ended, since an unset optional would not be equal.
    for (const std::string path : {"Levels/Level99/Level.txt", "../outside.txt", "/etc/hostname"})
    {
        SCOPED_TRACE(path);
        TextRead read;
        host.StartRoutine(ReadText(path, &read, &world.GetClock()));
        Step();
        EXPECT_EQ(read.Text, "");
    }
}

TEST_F(StreamingAssetsLoaderTest, SpriteCoversTheWholePictureWithItsPivotAtTheCentre)
{
    // The header alone supplies the 256 by 128 size that the sprite's region must cover.
    WriteData("Levels/Level01/background.png", foundation_test::PngHeader(256, 128));
    engine::log::Capture capture;
    SpriteRead read;
    host.StartRoutine(ReadSprite("Levels/Level01/background.png", &read));
    Step();
    ASSERT_TRUE(read.Done);
    ASSERT_NE(read.Sprite, nullptr);
    EXPECT_EQ(read.Sprite->Region, (engine::Rect{0.0F, 0.0F, 256.0F, 128.0F}));
    EXPECT_EQ(read.Sprite->Pivot, (engine::Vec2{0.5F, 0.5F}));
    EXPECT_EQ(read.Sprite->PixelsPerUnit, 1.0F);
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "Levels/Level01/background.png, loaded texture file."),
              1);
    // The success line names the file by its relative path, so the scratch root must not appear in
    // it.
    EXPECT_EQ(capture.Count(engine::log::Level::Info, root.string()), 0);
}

TEST_F(StreamingAssetsLoaderTest, AMissingOrBrokenPictureGivesNoneAndLogsTheError)
{
    WriteData("broken.png", "not a picture");
    for (const std::string path : {"missing.png", "broken.png"})
    {
        SCOPED_TRACE(path);
        engine::log::Capture capture;
        SpriteRead read;
        host.StartRoutine(ReadSprite(path, &read));
        Step();
        EXPECT_TRUE(read.Done);
        EXPECT_EQ(read.Sprite, nullptr);
        // Failures are logged at Info level too, but with the full path.
        EXPECT_EQ(capture.Count(engine::log::Level::Info, FullPath(path) + ", error: "), 1);
    }
}

}  // namespace

/*
 * Checks the record that compares a frame's draw calls with those of the picture on screen, to
 * decide whether to paint and which areas. A frame is recorded with Begin followed by Add for each
 * call; Shown then makes it the one that later frames are compared with, and Invalidate drops that
 * picture. Some tests record plain calls and ask NeedsPaint, while others add pixel bounds to each
 * call and ask ChangedAreas.
 */
#include "engine/sdl/FrameRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace
{
using engine::DrawCommand;
using engine::FrameRecord;
using engine::PixelArea;

// A call that differs from its siblings only in x and alpha, so a test changes exactly one
// property at a time.
DrawCommand Fill(float x, float alpha)
{
    DrawCommand command;
    command.Kind = DrawCommand::Kinds::Fill;
    command.Where.Area = {x, 10.0F, 20.0F, 20.0F};
    command.Tint = {1.0F, 0.5F, 0.25F, alpha};
    return command;
}

// Records one frame without bounds, which is enough for NeedsPaint. It does not call Shown, so the
// frame is only a candidate until the test does so.
void Record(FrameRecord& record, std::initializer_list<DrawCommand> commands)
{
    record.Begin();
    for (const DrawCommand& command : commands)
    {
        record.Add(command);
    }
}

// The fill's own rectangle as its bounds (rows counted as given: the record does not care).
PixelArea BoundsOf(const DrawCommand& command)
{
    // The casts cut off fractions. The squares recorded with bounds have whole coordinates, so
    // nothing is lost.
    const engine::Rect& a = command.Where.Area;
    return {static_cast<int>(a.X), static_cast<int>(a.Y), static_cast<int>(a.Width),
            static_cast<int>(a.Height)};
}

// Records one frame with the bounds of each call, which ChangedAreas needs to turn differing calls
// into areas.
void RecordWithBounds(FrameRecord& record, const std::vector<DrawCommand>& commands)
{
    record.Begin();
    for (const DrawCommand& command : commands)
    {
        record.Add(command, BoundsOf(command));
    }
}

// A 10x10 square at whole pixels. Changing only alpha gives a call that differs but keeps its
// bounds.
DrawCommand Square(int x, int y, float alpha = 1.0F)
{
    DrawCommand command = Fill(static_cast<float>(x), alpha);
    command.Where.Area = {static_cast<float>(x), static_cast<float>(y), 10.0F, 10.0F};
    return command;
}

const PixelArea SCREEN{0, 0, 200, 100};

// Areas in reading order: the order they are painted in does not matter.
std::vector<PixelArea> Sorted(std::vector<PixelArea> areas)
{
    std::sort(areas.begin(), areas.end(),
              [](const PixelArea& a, const PixelArea& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    return areas;
}

struct AreasCase
{
    const char* Name;
    std::vector<DrawCommand> Shown;
    std::vector<DrawCommand> Next;
    std::vector<PixelArea> Expected;
};

void PrintTo(const AreasCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FrameRecordAreas : public testing::TestWithParam<AreasCase>
{
};

// Order matters here: the first frame becomes the baseline through Shown, and the second is
// compared with it. Both sides are sorted, so a case may list its areas in any order.
TEST_P(FrameRecordAreas, CoverEveryChangedCallAndNothingElse)
{
    const AreasCase& c = GetParam();
    FrameRecord record;
    RecordWithBounds(record, c.Shown);
    record.Shown();
    RecordWithBounds(record, c.Next);
    EXPECT_EQ(Sorted(record.ChangedAreas(SCREEN)), Sorted(c.Expected));
}

// These four squares do not overlap, so a change to one of them yields an area of its own.
const DrawCommand BACK = Square(0, 0);
const DrawCommand A = Square(10, 10);
const DrawCommand B = Square(100, 50);
const DrawCommand C = Square(150, 80);

// In MovedALittle the square goes from 10..20 to 14..24 across and 12..22 up, so the joined area
// runs from (10, 10) to (24, 22), which is 14x12. In OneCallMore the calls match from both ends, A
// with A and B with B, which leaves only C. In ClippedToTheScreen the square would reach 205x105
// and is cut to the 5x5 pixels inside 200x100.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FrameRecordAreas,
    testing::Values(
        AreasCase{"Unchanged", {BACK, A, B}, {BACK, A, B}, {}},
        AreasCase{"FadedInPlace", {BACK, A, B}, {BACK, A, Square(100, 50, 0.5F)}, {{100, 50, 10, 10}}},
        // Old and new places overlap: one area holds both.
        AreasCase{"MovedALittle", {A, B}, {Square(14, 12), B}, {{10, 10, 14, 12}}},
        AreasCase{"MovedFar", {A, B}, {Square(60, 10), B}, {{10, 10, 10, 10}, {60, 10, 10, 10}}},
        AreasCase{"TwoChanged",
                  {A, B, C},
                  {A, Square(100, 50, 0.5F), Square(150, 80, 0.5F)},
                  {{100, 50, 10, 10}, {150, 80, 10, 10}}},
        // Everything from the first to the last differing call, in both frames.
        AreasCase{"OneCallMore", {A, B}, {A, C, B}, {{150, 80, 10, 10}}},
        AreasCase{"OneCallFewer", {A, B, C}, {A, C}, {{100, 50, 10, 10}}},
        AreasCase{"Swapped", {A, B}, {B, A}, {{10, 10, 10, 10}, {100, 50, 10, 10}}},
        AreasCase{"ClippedToTheScreen", {Square(195, 95)}, {Square(195, 95, 0.5F)}, {{195, 95, 5, 5}}}),
    [](const testing::TestParamInfo<AreasCase>& param) { return param.param.Name; });

TEST(FrameRecord, ALostPictureChangesTheWholeScreen)
{
    FrameRecord record;
    RecordWithBounds(record, {A});
    // No frame has been shown yet, so there is nothing to compare with and the whole screen counts
    // as changed.
    EXPECT_EQ(record.ChangedAreas(SCREEN), std::vector<PixelArea>{SCREEN});
    record.Shown();
    RecordWithBounds(record, {A});
    EXPECT_TRUE(record.ChangedAreas(SCREEN).empty());
    // The recorded calls still match, but the picture they were compared with is gone, so the
    // whole screen is due again.
    record.Invalidate();
    EXPECT_EQ(record.ChangedAreas(SCREEN), std::vector<PixelArea>{SCREEN});
}

// Many small changes are joined into a few areas that still cover every one of them.
TEST(FrameRecord, ManyChangesAreJoinedIntoFewAreas)
{
    std::vector<DrawCommand> shown;
    std::vector<DrawCommand> next;
    for (int i = 0; i < 20; ++i)
    {
        // Twenty separate squares in four rows at heights 0, 25, 50 and 75. They fill the 200 px
        // width exactly, and every one of them fades in the next frame.
        shown.push_back(Square(i * 10, (i % 4) * 25));
        next.push_back(Square(i * 10, (i % 4) * 25, 0.5F));
    }
    FrameRecord record;
    RecordWithBounds(record, shown);
    record.Shown();
    RecordWithBounds(record, next);
    const std::vector<PixelArea> areas = record.ChangedAreas(SCREEN);
    EXPECT_LE(areas.size(), FrameRecord::MAX_AREAS);
    for (const DrawCommand& command : next)
    {
        // An area covers a square if cutting the two together gives the square back whole. Being
        // covered in parts by several areas would not pass.
        const PixelArea bounds = BoundsOf(command);
        const bool covered =
            std::any_of(areas.begin(), areas.end(),
                        [&bounds](const PixelArea& area) { return area.Intersection(bounds) == bounds; });
        EXPECT_TRUE(covered) << bounds.X << "," << bounds.Y;
    }
    // Compares each pair of areas once; joining must leave no pixel in two of them.
    for (std::size_t a = 0; a < areas.size(); ++a)
    {
        for (std::size_t b = a + 1; b < areas.size(); ++b)
        {
            EXPECT_FALSE(areas[a].Overlaps(areas[b])) << "areas painted twice";
        }
    }
}

TEST(FrameRecord, TheFirstFrameIsAlwaysPainted)
{
    FrameRecord record;
    // Even a frame without any calls needs painting, because nothing has been shown that it could
    // equal.
    Record(record, {});
    EXPECT_TRUE(record.NeedsPaint());
}

TEST(FrameRecord, AFrameDrawingWhatIsShownIsSkippedUntilSomethingChanges)
{
    FrameRecord record;
    Record(record, {Fill(0.0F, 1.0F), Fill(5.0F, 1.0F)});
    record.Shown();
    Record(record, {Fill(0.0F, 1.0F), Fill(5.0F, 1.0F)});
    EXPECT_FALSE(record.NeedsPaint());

    // A fade by one step, a move by a fraction of a pixel, one call more or fewer: all painted.
    Record(record, {Fill(0.0F, 1.0F), Fill(5.0F, 0.99F)});
    // Shown is not called from here on, so each of these frames is compared with the two fills
    // shown at the start and not with the frame recorded just before it.
    EXPECT_TRUE(record.NeedsPaint());
    Record(record, {Fill(0.0F, 1.0F), Fill(5.25F, 1.0F)});
    EXPECT_TRUE(record.NeedsPaint());
    Record(record, {Fill(0.0F, 1.0F)});
    EXPECT_TRUE(record.NeedsPaint());
    Record(record, {Fill(5.0F, 1.0F), Fill(0.0F, 1.0F)});
    EXPECT_TRUE(record.NeedsPaint()) << "the same calls in another order paint another picture";
}

TEST(FrameRecord, ALostPictureIsPaintedAgainThoughNothingChanged)
{
    FrameRecord record;
    Record(record, {Fill(0.0F, 1.0F)});
    record.Shown();
    // The loss is reported before the next frame is recorded, so it has to outlast Begin.
    record.Invalidate();
    Record(record, {Fill(0.0F, 1.0F)});
    EXPECT_TRUE(record.NeedsPaint());
    // Showing the repainted frame ends the loss, and an equal frame can be skipped again.
    record.Shown();
    Record(record, {Fill(0.0F, 1.0F)});
    EXPECT_FALSE(record.NeedsPaint());
}
}  // namespace

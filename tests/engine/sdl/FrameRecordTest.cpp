#include "engine/sdl/FrameRecord.h"

#include <gtest/gtest.h>

namespace
{
using engine::DrawCommand;
using engine::FrameRecord;

DrawCommand Fill(float x, float alpha)
{
    DrawCommand command;
    command.Kind = DrawCommand::Kinds::Fill;
    command.Where.Area = {x, 10.0F, 20.0F, 20.0F};
    command.Tint = {1.0F, 0.5F, 0.25F, alpha};
    return command;
}

void Record(FrameRecord& record, std::initializer_list<DrawCommand> commands)
{
    record.Begin();
    for (const DrawCommand& command : commands)
    {
        record.Add(command);
    }
}

TEST(FrameRecord, TheFirstFrameIsAlwaysPainted)
{
    FrameRecord record;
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
    record.Invalidate();
    Record(record, {Fill(0.0F, 1.0F)});
    EXPECT_TRUE(record.NeedsPaint());
    record.Shown();
    Record(record, {Fill(0.0F, 1.0F)});
    EXPECT_FALSE(record.NeedsPaint());
}
}  // namespace

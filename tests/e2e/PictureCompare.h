/*
 * Compares two pictures pixel by pixel for tests, tolerating small colour differences and a small
 * share of larger ones. The result carries a message with the sizes or the worst difference found.
 */
#pragma once

#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace teste2e
{

// Pictures match when no channel of any pixel differs by more than `perChannel`, apart from at
// most `outlierShare` of the pixels (font rasterisers differ in a few edge pixels).
inline testing::AssertionResult PicturesMatch(const engine::RgbaPicture& actual,
                                              const engine::RgbaPicture& expected,
                                              int perChannel = 8,
                                              double outlierShare = 0.002)
{
    // This must come before the loop, which indexes both pixel buffers using the dimensions of
    // actual.
    if (actual.Width != expected.Width || actual.Height != expected.Height)
    {
        return testing::AssertionFailure() << "size " << actual.Width << "x" << actual.Height
                                           << " instead of " << expected.Width << "x" << expected.Height;
    }
    const std::size_t pixels =
        static_cast<std::size_t>(actual.Width) * static_cast<std::size_t>(actual.Height);
    std::size_t outliers = 0;
    int worst = 0;
    for (std::size_t p = 0; p < pixels; ++p)
    {
        int largest = 0;
        // Pixels are four values apart and the first three are compared; the fourth is not looked
        // at.
        for (std::size_t c = 0; c < 3; ++c)
        {
            largest = std::max(largest, std::abs(actual.Pixels[p * 4 + c] - expected.Pixels[p * 4 + c]));
        }
        worst = std::max(worst, largest);
        // A pixel counts once, however many channels differ, and a difference equal to perChannel
        // is still accepted.
        outliers += largest > perChannel ? 1 : 0;
    }
    // With the default share, a 100x100 picture passes with 20 outliers and fails with 21.
    if (static_cast<double>(outliers) > outlierShare * static_cast<double>(pixels))
    {
        return testing::AssertionFailure() << outliers << " of " << pixels << " pixels differ by more than "
                                           << perChannel << " (worst " << worst << ")";
    }
    return testing::AssertionSuccess();
}

}  // namespace teste2e

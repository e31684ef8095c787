/*
 * Checks UTF-8 decoding and encoding, first against fixed cases and then against each other. The
 * table fixes how broken input is split into replacement characters. Further tests cover the
 * encoder at each length boundary, a round trip of every scalar value, and random bytes that must
 * still decode to valid code points.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace
{
// U+FFFD, the replacement character that decoding puts in place of a broken sequence.
constexpr char32_t BAD = 0xFFFD;

struct DecodeCase
{
    std::string Name;
    std::string Bytes;
    std::u32string Expected;
};

// Names the case in test listings.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class Utf8Decode : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Utf8Decode, GivesCodePointsAndOneReplacementPerBrokenSequence)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(engine::DecodeUtf8(c.Bytes), c.Expected);
}

// A lead takes the continuation bytes its form allows, and the whole gives one replacement if it
// is invalid: C0 AF is one, not two. F5 80 80 80 likewise gives one, then F8, 80 and FF give one
// each, four in total. A sequence cut short ends before the next byte that is no continuation, so
// that byte is still decoded.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    Utf8Decode,
    testing::Values(
        DecodeCase{"Empty", "", U""},
        DecodeCase{"Ascii", "az~", U"az~"},
        DecodeCase{"NulIsAChararacter", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        DecodeCase{"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", {0xE9, 0x20AC, 0x1D11E}},
        DecodeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        DecodeCase{"LoneContinuation",
                   "a\x80"
                   "b",
                   {U'a', BAD, U'b'}},
        DecodeCase{"TruncatedAtTheEnd", "\xE2\x82", {BAD}},
        DecodeCase{"TruncatedBeforeAscii",
                   "\xE2\x82"
                   "A",
                   {BAD, U'A'}},
        DecodeCase{"TruncatedBeforeALead", "\xE2\x82\xE2\x82\xAC", {BAD, 0x20AC}},
        DecodeCase{"OverlongTwoBytes", "\xC0\xAF", {BAD}},
        DecodeCase{"OverlongThreeBytes",
                   "\xE0\x80\xAF"
                   "x",
                   {BAD, U'x'}},
        DecodeCase{"OverlongFourBytes", "\xF0\x80\x80\xAF", {BAD}},
        DecodeCase{"Surrogate", "\xED\xA0\x80", {BAD}},
        DecodeCase{"AboveTheLargest", "\xF4\x90\x80\x80", {BAD}},
        DecodeCase{"LeadOfNoForm", "\xF5\x80\x80\x80\xF8\x80\xFF", {BAD, BAD, BAD, BAD}},
        DecodeCase{"ContinuationsPastTheForm", "\xC3\xA9\x80\x80", {0xE9, BAD, BAD}}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return param.param.Name; });

// Pairs the last code point of each length with the first of the next: 0x7F takes one byte, 0x80
// two, 0x7FF two, 0x800 three.
TEST(Utf8, EncodesEachLengthAtItsBoundaries)
{
    EXPECT_EQ(engine::EncodeUtf8(0x7F), "\x7F");
    EXPECT_EQ(engine::EncodeUtf8(0x80), "\xC2\x80");
    EXPECT_EQ(engine::EncodeUtf8(0x7FF), "\xDF\xBF");
    EXPECT_EQ(engine::EncodeUtf8(0x800), "\xE0\xA0\x80");
    EXPECT_EQ(engine::EncodeUtf8(0xFFFF), "\xEF\xBF\xBF");
    EXPECT_EQ(engine::EncodeUtf8(0x10000), "\xF0\x90\x80\x80");
    EXPECT_EQ(engine::EncodeUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
}

TEST(Utf8, EveryScalarValueSurvivesEncodingAndDecoding)
{
    std::string bytes;
    std::u32string expected;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
    {
        // Surrogates are no scalar values, and decoding turns their byte form into a replacement,
        // so they could not survive the round trip.
        if (c >= 0xD800 && c <= 0xDFFF)
        {
            continue;
        }
        bytes += engine::EncodeUtf8(c);
        expected.push_back(c);
    }
    // Decoding all of them as one string also shows that each sequence ends exactly where the next
    // begins.
    EXPECT_EQ(engine::DecodeUtf8(bytes), expected);
}

// Random bytes, weighted towards leads and continuations: decoding ends, never gives more code
// points than bytes, and gives only scalar values, so decoding its own encoding changes nothing.
TEST(Utf8, AnyBytesDecodeToScalarValues)
{
    // The fixed seed gives the same byte strings on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Mostly edge values: first and last continuations, leads of each length, and bytes that are
    // invalid as leads.
    constexpr unsigned char PICKS[] = {0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED,
                                       0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF, 0x9F, 0xA0, 0x8F};
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(PICKS) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 5000; ++round)
    {
        std::string bytes;
        const int n = length(rng);
        for (int i = 0; i < n; ++i)
        {
            // Even rounds draw from the edge values and odd ones from all 256 bytes.
            bytes.push_back(static_cast<char>(round % 2 == 0 ? PICKS[pick(rng)] : anyByte(rng)));
        }
        const std::u32string decoded = engine::DecodeUtf8(bytes);
        // Each code point or replacement uses up at least one byte, so the result cannot be longer
        // than the input.
        ASSERT_LE(decoded.size(), bytes.size());
        std::string again;
        for (const char32_t c : decoded)
        {
            ASSERT_TRUE(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
                << std::hex << static_cast<std::uint32_t>(c);
            again += engine::EncodeUtf8(c);
        }
        // The first decoding is compared, not the raw bytes, because broken input comes back as
        // encoded replacements and no longer matches its source.
        ASSERT_EQ(engine::DecodeUtf8(again), decoded);
    }
}
}  // namespace

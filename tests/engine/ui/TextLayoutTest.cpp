/*
 * Checks text on its way from markup to painted glyphs. The parser splits the source into runs
 * that carry colour and boldness, the layout breaks those runs into lines and gives each glyph a
 * pen position, and the Text component joins both steps, measures itself and paints. Tables of
 * cases cover parsing and wrapping; the component is checked by its preferred sizes, by the glyphs
 * it hands a recording renderer, and by comparing a label changed after a layout with a new one. Y
 * grows upward, so a higher line has the larger pen Y.
 */
#include "engine/ui/TextLayout.h"

#include "UiTestScene.h"
#include "engine/core/Utf8.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// Every character advances 5, lines are 10 apart (ascent 8, descent 2).
const engine::FixedAdvanceFont FONT(10);

// Rebuilds the text of each line from the laid out glyphs, so a test can compare plain strings.
std::vector<std::string> Lines(const engine::TextLayoutResult& layout)
{
    // Sized by the line count rather than by the glyphs, so that a blank line, which has no glyph,
    // still shows up as an empty string.
    std::vector<std::string> lines(layout.LineWidths.size());
    for (const engine::LaidGlyph& glyph : layout.Glyphs)
    {
        lines[static_cast<std::size_t>(glyph.Line)] += engine::EncodeUtf8(glyph.Codepoint);
    }
    return lines;
}

// Texts, Tints and, when given, Bold run in parallel, one entry for each expected run. The test
// checks only the length of Texts before indexing all three, so a new case must keep them equally
// long.
struct RunCase
{
    std::string Name;
    std::string Source;
    bool Rich;
    std::vector<std::string> Texts;
    std::vector<std::optional<engine::Color>> Tints;
    // Which runs are bold; empty: none.
    std::vector<bool> Bold = {};
};

// Names the case in test listings.
void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RichText : public testing::TestWithParam<RunCase>
{
};

TEST_P(RichText, SplitsAtColourTags)
{
    const RunCase& c = GetParam();
    const auto runs = engine::ParseRichText(c.Source, c.Rich);
    // A fatal check, because the loop below indexes the expected values by the number of runs
    // found.
    ASSERT_EQ(runs.size(), c.Texts.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        SCOPED_TRACE(i);
        std::string text;
        // Runs hold whole code points, so they are turned back into UTF-8 to compare with the
        // source strings.
        for (const char32_t ch : runs[i].Text)
        {
            text += engine::EncodeUtf8(ch);
        }
        EXPECT_EQ(text, c.Texts[i]);
        EXPECT_EQ(runs[i].Tint, c.Tints[i]);
        EXPECT_EQ(runs[i].Bold, !c.Bold.empty() && c.Bold[i]);
    }
}

const engine::Color RED{1.0F, 0.0F, 0.0F, 1.0F};
const engine::Color GREEN{0.0F, 1.0F, 0.0F, 1.0F};
// This colour and the next are built from bytes to match the hex digits of the tags, #01196080 and
// #006600. A tag of six digits gets full alpha.
const engine::Color BLUE_HALF = engine::Color::FromBytes(1, 0x19, 0x60, 0x80);
const engine::Color DARK_GREEN = engine::Color::FromBytes(0, 0x66, 0, 0xFF);

// The cases pin these rules. Closing a colour returns to the one around it, as in Nested, where c
// is red again. Colour and bold are tracked apart, so they may overlap: in BoldAcrossColours b
// loses the red but stays bold. A colour or bold tag left open lasts to the end. Other tags vanish
// only as a pair and do not split the run; unclosed ones, stray closing tags and malformed colours
// stay as text. No empty run appears before a leading tag.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RichText,
    testing::Values(
        RunCase{"Plain", "plain", true, {"plain"}, {std::nullopt}},
        RunCase{"Coloured",
                "a<color=#FF0000>b</color>c",
                true,
                {"a", "b", "c"},
                {std::nullopt, RED, std::nullopt}},
        RunCase{
            "WithAlphaUnclosed", "(<color=#01196080>1/3)", true, {"(", "1/3)"}, {std::nullopt, BLUE_HALF}},
        RunCase{"Nested",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                true,
                {"a", "b", "c"},
                {RED, GREEN, RED}},
        RunCase{"NamedColourStaysLiteral",
                "<color=red>x</color>",
                true,
                {"<color=red>x</color>"},
                {std::nullopt}},
        RunCase{"ShortHexStaysLiteral", "<color=#12345>x", true, {"<color=#12345>x"}, {std::nullopt}},
        RunCase{"StrayCloseStaysLiteral", "x</color>", true, {"x</color>"}, {std::nullopt}},
        RunCase{"RichOff", "a<color=#FF0000>b</color>", false, {"a<color=#FF0000>b</color>"}, {std::nullopt}},
        RunCase{"Bold",
                "a<b>b</b>c",
                true,
                {"a", "b", "c"},
                {std::nullopt, std::nullopt, std::nullopt},
                {false, true, false}},
        RunCase{"BoldAndColourLeftOpen",
                " <b><color=#006600>+5%",
                true,
                {" ", "+5%"},
                {std::nullopt, DARK_GREEN},
                {false, true}},
        RunCase{"BoldAcrossColours",
                "<color=#FF0000><b>a</color>b</b>",
                true,
                {"a", "b"},
                {RED, std::nullopt},
                {true, true}},
        RunCase{"StrayBoldCloseStaysLiteral", "x</b>", true, {"x</b>"}, {std::nullopt}},
        RunCase{"BoldRichOff", "<b>x</b>", false, {"<b>x</b>"}, {std::nullopt}},
        RunCase{"UnknownPairsDropped", "<i>x</i> <size=20>y<u>z</u></size>", true, {"x yz"}, {std::nullopt}},
        RunCase{"UnknownUnclosedStaysLiteral", "a <i>b", true, {"a <i>b"}, {std::nullopt}},
        RunCase{"LessThanStaysLiteral", "1 < 2 <> 3 <=4>", true, {"1 < 2 <> 3 <=4>"}, {std::nullopt}}),
    [](const testing::TestParamInfo<RunCase>& param) { return param.param.Name; });

struct WrapCase
{
    std::string Name;
    std::string Source;
    // In pixels; 0 turns wrapping off, so that only line feeds break the text.
    float Width;
    std::vector<std::string> Expected;
};

// Names the case in test listings.
void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TextWrap : public testing::TestWithParam<WrapCase>
{
};

TEST_P(TextWrap, BreaksLinesToFit)
{
    const WrapCase& c = GetParam();
    engine::TextLayoutOptions options;
    options.WrapWidth = c.Width;
    const auto layout = engine::LayOutText(engine::ParseRichText(c.Source, true), FONT, options,
                                           {0.0F, 0.0F, 100.0F, 100.0F});
    EXPECT_EQ(Lines(layout), c.Expected);
    // Compares the measured widths too, since the line strings alone would not show a line
    // reported wider than the limit. Without a limit there is nothing to compare.
    for (const float width : layout.LineWidths)
    {
        if (c.Width > 0.0F)
        {
            EXPECT_LE(width, c.Width);
        }
    }
    // Blank lines count towards the height, and an empty text has none: LineFeeds gives 40, Empty
    // gives 0.
    EXPECT_FLOAT_EQ(layout.Height, 10.0F * static_cast<float>(c.Expected.size()));
}

// At 5 a character, ExactFit shows that a line may fill the width: 7 x 5 = 35. Both spaces at its
// break disappear. A word too long for a line is cut after as many letters as fit, 20 / 5 = 4. In
// MultibyteCountsCharacters the first word is 3 characters but 5 bytes; counted by bytes it would
// need 25 and overflow the 20.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TextWrap,
    testing::Values(WrapCase{"Fits", "hello world", 100.0F, {"hello world"}},
                    WrapCase{"BreaksAtSpace", "hello world", 40.0F, {"hello", "world"}},
                    WrapCase{"ExactFit", "one two  three", 35.0F, {"one two", "three"}},
                    WrapCase{"LongWordBreaksBetweenLetters", "aaaaaaaaaa", 20.0F, {"aaaa", "aaaa", "aa"}},
                    WrapCase{"LineFeeds", "a\nb\n\nc", 0.0F, {"a", "b", "", "c"}},
                    WrapCase{"TagsTakeNoRoom", "<color=#FF0000>aaaa</color> bbbb", 45.0F, {"aaaa bbbb"}},
                    WrapCase{"MultibyteCountsCharacters",
                             "\xc3\xa9t\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80",
                             20.0F,
                             {"\xc3\xa9t\xc3\xa9", "\xe2\x82\xac\xf0\x9f\x98\x80"}},
                    WrapCase{"Empty", "", 50.0F, {}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return param.param.Name; });

TEST(TextLayout, TrailingSpacesTakeNoWidth)
{
    // Only the two letters count, 2 x 5. The three spaces would have made it 25.
    const auto layout = engine::LayOutText(engine::ParseRichText("ab   ", true), FONT, {}, {});
    EXPECT_FLOAT_EQ(layout.Width, 10.0F);
}

TEST(TextLayout, AlignsInTheBox)
{
    const engine::Rect box{0.0F, 0.0F, 100.0F, 40.0F};
    engine::TextLayoutOptions options;
    options.Anchor = engine::TextAnchor::MiddleCenter;
    auto layout = engine::LayOutText(engine::ParseRichText("ab", true), FONT, options, box);
    ASSERT_EQ(layout.Glyphs.size(), 2U);
    // The text is 10 wide in a box of 100, which leaves 45 on either side.
    EXPECT_FLOAT_EQ(layout.Glyphs[0].Pen.X, 45.0F);
    // Middle of the box: the line's 10-pixel slot from 15 to 25, baseline 8 below its top.
    EXPECT_FLOAT_EQ(layout.Glyphs[0].Pen.Y, 17.0F);
    options.Anchor = engine::TextAnchor::LowerRight;
    layout = engine::LayOutText(engine::ParseRichText("ab", true), FONT, options, box);
    // The last letter ends at the right edge, so its pen is at 100 - 5. The line's slot is 0..10,
    // which puts the baseline at 10 - 8 = 2.
    EXPECT_FLOAT_EQ(layout.Glyphs[1].Pen.X, 95.0F);
    EXPECT_FLOAT_EQ(layout.Glyphs[0].Pen.Y, 2.0F);
    options.Anchor = engine::TextAnchor::UpperLeft;
    layout = engine::LayOutText(engine::ParseRichText("ab\ncd", true), FONT, options, box);
    // The first baseline is 8 below the top of the box, 40 - 8, and the next is 10 lower. Glyph 2
    // is the c, because the line feed yields no glyph.
    EXPECT_FLOAT_EQ(layout.Glyphs[0].Pen.Y, 32.0F);
    EXPECT_FLOAT_EQ(layout.Glyphs[2].Pen.Y, 22.0F);
}

TEST(TextLabel, PreferredSizesFollowContentAndWidth)
{
    engine::World world;
    auto& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& object = testui::MakeElement(world, canvas.transform(), "label", {}, {40.0F, 10.0F});
    auto& label = object.AddComponent<engine::Text>();
    label.FontSize = 10;
    label.Content = "hello <color=#FF0000FF>big</color> world";
    // One line: 15 characters after the tags are taken out.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 75.0F);
    // The preferred height depends on the label's width of 40, which holds 8 characters. "hello
    // big" and "big world" are 9 each, so the words take three lines of 10. With wrapping off the
    // same text needs one.
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 30.0F);
    label.Wrap = false;
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 10.0F);
    label.Content = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82";  // six Cyrillic letters
    // Six letters in twelve bytes: the width follows characters, 6 x 5.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 30.0F);
}

// Keeps the glyphs a frame paints, with fixed-advance metrics for every font.
class GlyphRecorder final : public engine::Renderer
{
public:
    struct Painted
    {
        char32_t Codepoint;
        engine::Vec2 Pen;
    };

    std::vector<Painted> Glyphs;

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

    // Returns the address of one member that the next call overwrites, so an earlier result then
    // shows the metrics of the latest size asked for.
    const engine::Font* GetFont(std::string_view /*name*/, int pixelSize) override
    {
        m_font = engine::FixedAdvanceFont(pixelSize);
        return &m_font;
    }

    // Keeps neither font nor colour, so boldness shows only as the same letter arriving twice.
    void DrawGlyph(const engine::Font& /*font*/,
                   char32_t codepoint,
                   engine::Vec2 baseline,
                   engine::Color /*color*/) override
    {
        Glyphs.push_back({codepoint, baseline});
    }

private:
    engine::FixedAdvanceFont m_font{10};
};

// A bold letter is painted twice a pixel apart, other letters once; no tag is painted.
TEST(TextLabel, PaintsBoldTwiceAndNoTags)
{
    engine::World world;
    GlyphRecorder renderer;
    world.Provide<engine::Renderer>(&renderer);
    auto& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& object = testui::MakeElement(world, canvas.transform(), "label", {}, {200.0F, 20.0F});
    auto& label = object.AddComponent<engine::Text>();
    label.FontSize = 10;
    label.Content = "a<b>b</b><i>c</i>";
    engine::DrawFrame(world, renderer);
    // The renderer is declared after the world and is destroyed before it, so it is withdrawn here
    // to leave no dangling pointer. This comes before the fatal check below, which may leave the
    // test early.
    world.Provide<engine::Renderer>(nullptr);
    ASSERT_EQ(renderer.Glyphs.size(), 4U);
    EXPECT_EQ(renderer.Glyphs[0].Codepoint, U'a');
    EXPECT_EQ(renderer.Glyphs[1].Codepoint, U'b');
    EXPECT_EQ(renderer.Glyphs[2].Codepoint, U'b');
    EXPECT_FLOAT_EQ(renderer.Glyphs[2].Pen.X - renderer.Glyphs[1].Pen.X, 1.0F);
    EXPECT_FLOAT_EQ(renderer.Glyphs[2].Pen.Y, renderer.Glyphs[1].Pen.Y);
    EXPECT_EQ(renderer.Glyphs[3].Codepoint, U'c');
    // Two advances of 5: the second stroke of the b does not push later letters along.
    EXPECT_FLOAT_EQ(renderer.Glyphs[3].Pen.X - renderer.Glyphs[0].Pen.X, 10.0F);
}

// One change to a label that has been laid out (both at its width and on one line).
struct LabelChange
{
    const char* Name;
    // A plain function pointer, so the lambdas in the table must not capture. It receives both the
    // label and its rectangle because some changes are to the size and not to the text.
    void (*Apply)(engine::Text& label, engine::RectTransform& rect);
};

// GoogleTest finds this through the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const LabelChange& change, std::ostream* out)
{
    *out << change.Name;
}

// Compares two layouts exactly, floats included, since equal settings should go through the same
// arithmetic. Of the tints it compares only whether each glyph has one, not which colour.
testing::AssertionResult SameLayout(const engine::TextLayoutResult& got, const engine::TextLayoutResult& want)
{
    // The glyph counts must agree before the loop, which indexes both lists by the first one's
    // size.
    if (got.Glyphs.size() != want.Glyphs.size() || got.LineWidths != want.LineWidths
        || got.Width != want.Width || got.Height != want.Height)
    {
        return testing::AssertionFailure()
               << got.Glyphs.size() << " glyphs " << got.Width << "x" << got.Height << ", want "
               << want.Glyphs.size() << " glyphs " << want.Width << "x" << want.Height;
    }
    for (std::size_t i = 0; i < got.Glyphs.size(); ++i)
    {
        if (got.Glyphs[i].Codepoint != want.Glyphs[i].Codepoint || got.Glyphs[i].Pen != want.Glyphs[i].Pen
            || got.Glyphs[i].Tint.has_value() != want.Glyphs[i].Tint.has_value())
        {
            return testing::AssertionFailure() << "glyph " << i << " differs";
        }
    }
    return testing::AssertionSuccess();
}

class TextLabelCache : public testing::TestWithParam<LabelChange>
{
protected:
    // Both labels of a test come from here and must start out alike, or a difference in layout
    // would say nothing about the change. At 40 wide the text takes three lines.
    engine::Text& MakeLabel(const std::string& name)
    {
        engine::GameObject& object = testui::MakeElement(world, canvas.transform(), name, {}, {40.0F, 30.0F});
        auto& label = object.AddComponent<engine::Text>();
        label.FontSize = 10;
        label.Content = "hello <color=#FF0000FF>big</color> world";
        return label;
    }

    engine::World world;
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
};

// A label asked again after a change answers as a new label with the same settings does.
TEST_P(TextLabelCache, ChangeAfterALayoutIsSeen)
{
    engine::Text& label = MakeLabel("cached");
    // The label is laid out and measured before the change, so that any stored result is already
    // there to go stale. The fresh label below gets the same change before its first layout.
    engine::RectTransform& rect = testui::Need<engine::RectTransform>(label.gameObject());
    (void)label.Layout();
    (void)label.PreferredWidth();
    GetParam().Apply(label, rect);

    engine::Text& fresh = MakeLabel("fresh");
    engine::RectTransform& freshRect = testui::Need<engine::RectTransform>(fresh.gameObject());
    GetParam().Apply(fresh, freshRect);
    EXPECT_TRUE(SameLayout(label.Layout(), fresh.Layout()));
    EXPECT_EQ(label.PreferredWidth(), fresh.PreferredWidth());
    EXPECT_EQ(label.PreferredHeight(), fresh.PreferredHeight());
}

// Each change should alter the layout, or a stale result would pass unnoticed. "hi there" is 8
// characters, exactly the 40 available, so three lines become one; a width of 90 takes the whole
// 75 on one line. The Height case also sets the alignment, so it covers the two together.
INSTANTIATE_TEST_SUITE_P(
    Changes,
    TextLabelCache,
    testing::Values(
        LabelChange{"Content",
                    [](engine::Text& label, engine::RectTransform&) { label.Content = "hi there"; }},
        LabelChange{"FontSize", [](engine::Text& label, engine::RectTransform&) { label.FontSize = 14; }},
        LabelChange{"Width",
                    [](engine::Text&, engine::RectTransform& rect) {
                        rect.SetSizeDelta({90.0F, 30.0F});
                    }},
        LabelChange{"Height",
                    [](engine::Text& label, engine::RectTransform& rect)
                    {
                        label.Alignment = engine::TextAnchor::LowerRight;
                        rect.SetSizeDelta({40.0F, 80.0F});
                    }},
        LabelChange{"Alignment", [](engine::Text& label, engine::RectTransform&)
                    { label.Alignment = engine::TextAnchor::MiddleCenter; }},
        LabelChange{"RichTextOff",
                    [](engine::Text& label, engine::RectTransform&) { label.RichText = false; }},
        LabelChange{"WrapOff", [](engine::Text& label, engine::RectTransform&) { label.Wrap = false; }},
        LabelChange{"LineSpacing",
                    [](engine::Text& label, engine::RectTransform&) { label.LineSpacing = 2.0F; }}),
    [](const testing::TestParamInfo<LabelChange>& testCase) { return std::string(testCase.param.Name); });
}  // namespace

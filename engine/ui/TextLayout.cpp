/*
 * Turns label text into placed glyphs in two stages. ParseRichText cuts the UTF-8 into runs of one
 * style, and LayOutText flattens those runs into letters, breaks them into lines and aligns the
 * lines in the box. Each letter carries the index of its run, so a word may span several styles
 * and still wrap as one, and its colour and weight are looked up again at the end.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace engine
{
namespace
{
struct Letter
{
    char32_t Codepoint;
    int Run;
};

struct PlacedLetter
{
    char32_t Codepoint;
    int Run;
    float X;
};

// Width is the pen position after the last letter, inner spaces and kerning included.
struct Line
{
    std::vector<PlacedLetter> Letters;
    float Width = 0.0F;
};

// Breaks one paragraph (no line feeds) into lines.
class LineBreaker
{
public:
    // The font and the line list are held by reference and must outlive the breaker.
    LineBreaker(const Font& font, float wrapWidth, std::vector<Line>& lines)
        : m_font(font)
        , m_wrap(wrapWidth)
        , m_lines(lines)
    {
    }

    // Opens a line even for an empty paragraph, so a blank line takes height. The letters are cut
    // into alternating stretches of spaces and non-spaces, and spaces are held back until the next
    // word shows whether the line breaks there.
    void Paragraph(const std::vector<Letter>& letters)
    {
        m_lines.emplace_back();
        std::size_t i = 0;
        while (i < letters.size())
        {
            std::size_t end = i;
            const bool space = letters[i].Codepoint == U' ';
            while (end < letters.size() && (letters[end].Codepoint == U' ') == space)
            {
                ++end;
            }
            if (space)
            {
                m_pendingSpaces.assign(letters.begin() + static_cast<std::ptrdiff_t>(i),
                                       letters.begin() + static_cast<std::ptrdiff_t>(end));
            }
            else
            {
                Word({letters.begin() + static_cast<std::ptrdiff_t>(i),
                      letters.begin() + static_cast<std::ptrdiff_t>(end)});
            }
            i = end;
        }
        // Spaces that end the paragraph are never placed, and must not leak into the next one.
        m_pendingSpaces.clear();
    }

private:
    [[nodiscard]] float Advance(const Line& line, char32_t c) const
    {
        const float kern = line.Letters.empty() ? 0.0F : m_font.Kerning(line.Letters.back().Codepoint, c);
        return kern + m_font.Advance(c);
    }

    // Places the letters on a copy of the line, so the kerning against its last letter is counted
    // and the real line stays as it was.
    [[nodiscard]] float WidthOf(const Line& line, const std::vector<Letter>& letters) const
    {
        Line probe = line;
        for (const Letter& l : letters)
        {
            Place(probe, l);
        }
        return probe.Width;
    }

    // Kerning shifts the letter itself. At width 20, a kerning of -1 and an advance of 8 put it at
    // X 19 and leave the width at 27.
    void Place(Line& line, const Letter& letter) const
    {
        const float kern =
            line.Letters.empty() ? 0.0F : m_font.Kerning(line.Letters.back().Codepoint, letter.Codepoint);
        line.Letters.push_back({letter.Codepoint, letter.Run, line.Width + kern});
        line.Width += kern + m_font.Advance(letter.Codepoint);
    }

    void Word(const std::vector<Letter>& word)
    {
        // Adding a line can move the vector's storage and leave this reference dangling, so the
        // code after a break asks for back() again.
        Line& line = m_lines.back();
        if (m_wrap > 0.0F && !line.Letters.empty())
        {
            std::vector<Letter> withSpaces = m_pendingSpaces;
            withSpaces.insert(withSpaces.end(), word.begin(), word.end());
            // With a wrap width of 100, a line at 60, a space of 5 and a word of 40 make 105, so
            // the word moves down. A total of exactly 100 stays.
            if (WidthOf(line, withSpaces) > m_wrap)
            {
                // The spaces before a wrapped word vanish with the break.
                m_lines.emplace_back();
                m_pendingSpaces.clear();
            }
        }
        for (const Letter& space : m_pendingSpaces)
        {
            Place(m_lines.back(), space);
        }
        m_pendingSpaces.clear();
        for (const Letter& letter : word)
        {
            // Fetched anew for each letter, as the previous one may have opened a line. An empty
            // line takes its first letter whatever its width, so each break makes progress.
            Line& current = m_lines.back();
            // A word wider than the whole line breaks between characters.
            if (m_wrap > 0.0F && !current.Letters.empty()
                && current.Width + Advance(current, letter.Codepoint) > m_wrap
                && WidthOf(Line{}, word) > m_wrap)
            {
                m_lines.emplace_back();
            }
            Place(m_lines.back(), letter);
        }
    }

    const Font& m_font;
    float m_wrap;
    std::vector<Line>& m_lines;
    std::vector<Letter> m_pendingSpaces;
};

float VisibleWidth(const Line& line, const Font& font)
{
    // Trailing spaces take no room, so right and centre alignment look even.
    for (auto it = line.Letters.rbegin(); it != line.Letters.rend(); ++it)
    {
        if (it->Codepoint != U' ')
        {
            return it->X + font.Advance(it->Codepoint);
        }
    }
    return 0.0F;
}

// Relies on TextAnchor listing three rows of left, centre and right: MiddleRight is 5, giving
// column 2 and row 1. Reordering the enum would break both helpers.
int Column(TextAnchor anchor)
{
    return static_cast<int>(anchor) % 3;
}

int Row(TextAnchor anchor)
{
    return static_cast<int>(anchor) / 3;
}

// A name must begin with a letter, so "<3" stays text.
bool IsTagLetter(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '_'));
}

// A tag at the start of some text: `<name>`, `<name=value>` or `</name>`.
struct Tag
{
    std::string_view Name;
    std::string_view Value;
    bool Closing = false;
    std::size_t Length = 0;
};

// Expects text to start with "<" and does not check it. For "<color=#FF0000>" the name is "color",
// the value "#FF0000" and the length 15, brackets included. Name and value are views into the
// caller's text.
std::optional<Tag> ReadTag(std::string_view text)
{
    Tag tag;
    std::size_t n = 1;
    tag.Closing = text.size() > 1 && text[1] == '/';
    n += tag.Closing ? 1 : 0;
    const std::size_t nameStart = n;
    while (n < text.size() && IsTagLetter(text[n], n == nameStart))
    {
        ++n;
    }
    tag.Name = text.substr(nameStart, n - nameStart);
    if (tag.Name.empty() || n >= text.size())
    {
        return std::nullopt;
    }
    if (text[n] == '=' && !tag.Closing)
    {
        // Another "<" before the ">" means this was no tag, so the value cannot swallow a tag that
        // follows.
        const std::size_t close = text.find_first_of("<>", n);
        if (close == std::string_view::npos || text[close] != '>')
        {
            return std::nullopt;
        }
        tag.Value = text.substr(n + 1, close - n - 1);
        n = close;
    }
    if (text[n] != '>')
    {
        return std::nullopt;
    }
    tag.Length = n + 1;
    return tag;
}

// Walks rich text once, turning the tags it knows into run changes.
class RichTextParser
{
public:
    RichTextParser(std::string_view utf8, bool rich)
        : m_text(utf8)
        , m_rich(rich)
    {
    }

    // Works on bytes, which is sound because "<" never occurs inside a multi-byte UTF-8 sequence.
    // When a tag is refused only its "<" is taken as text, and scanning resumes at the next byte.
    // Call it once, since the runs are moved out.
    std::vector<TextRun> Runs()
    {
        std::size_t i = 0;
        while (i < m_text.size())
        {
            const std::optional<Tag> tag =
                m_rich && m_text[i] == '<' ? ReadTag(m_text.substr(i)) : std::nullopt;
            if (tag && Apply(*tag, m_text.substr(i + tag->Length)))
            {
                i += tag->Length;
                continue;
            }
            m_literal.push_back(m_text[i]);
            ++i;
        }
        Flush();
        return std::move(m_runs);
    }

private:
    // Whether the tag changed the runs (and so is not shown); `after` is the text behind it.
    bool Apply(const Tag& tag, std::string_view after)
    {
        if (tag.Name == "color")
        {
            return tag.Closing ? PopColor() : PushColor(tag);
        }
        if (tag.Name == "b")
        {
            if (!tag.Value.empty() || (tag.Closing && m_bold == 0))
            {
                return false;
            }
            // Text gathered so far belongs to the old style, so it must become a run before the
            // style changes.
            Flush();
            // A count rather than a flag, so after "<b><b>x</b>" the text is still bold until the
            // second closing tag.
            m_bold += tag.Closing ? -1 : 1;
            return true;
        }
        return tag.Closing ? CloseUnknown(tag.Name) : OpenUnknown(tag, after);
    }

    bool PushColor(const Tag& tag)
    {
        Color color;
        // Checked before Flush, so a malformed colour changes nothing and the tag shows as text.
        if (!ParseHexColor(tag.Value, color))
        {
            return false;
        }
        Flush();
        m_colors.push_back(color);
        return true;
    }

    bool PopColor()
    {
        if (m_colors.empty())
        {
            return false;
        }
        Flush();
        m_colors.pop_back();
        return true;
    }

    // A tag of no known kind is dropped only with the closing tag that follows it, so text that
    // merely holds a "<" shows as written.
    bool OpenUnknown(const Tag& tag, std::string_view after)
    {
        const std::string closing = "</" + std::string(tag.Name) + ">";
        // The match is exact, including case, and covers all the remaining text. No Flush is
        // needed, as an unknown tag does not alter the style.
        if (after.find(closing) == std::string_view::npos)
        {
            return false;
        }
        m_unknown.push_back(tag.Name);
        return true;
    }

    bool CloseUnknown(std::string_view name)
    {
        // Searched from the back, so a closing tag pairs with the latest open tag of its name even
        // when others were opened since.
        const auto it = std::find(m_unknown.rbegin(), m_unknown.rend(), name);
        if (it == m_unknown.rend())
        {
            return false;
        }
        // A reverse iterator's base() lies one element further on, so stepping once first yields
        // the forward iterator to the found element.
        m_unknown.erase(std::next(it).base());
        return true;
    }

    void Flush()
    {
        if (m_literal.empty())
        {
            return;
        }
        TextRun run{DecodeUtf8(m_literal), std::nullopt, m_bold > 0};
        if (!m_colors.empty())
        {
            run.Tint = m_colors.back();
        }
        m_runs.push_back(std::move(run));
        m_literal.clear();
    }

    std::string_view m_text;
    bool m_rich;
    std::vector<TextRun> m_runs;
    std::string m_literal;
    std::vector<Color> m_colors;
    std::vector<std::string_view> m_unknown;
    int m_bold = 0;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view utf8, bool rich)
{
    RichTextParser parser(utf8, rich);
    return parser.Runs();
}

TextLayoutResult LayOutText(const std::vector<TextRun>& runs,
                            const Font& font,
                            const TextLayoutOptions& options,
                            const Rect& box)
{
    std::vector<Line> lines;
    LineBreaker breaker(font, options.WrapWidth, lines);
    std::vector<Letter> paragraph;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        for (const char32_t c : runs[r].Text)
        {
            if (c == U'\n')
            {
                breaker.Paragraph(paragraph);
                paragraph.clear();
            }
            else if (c != U'\r')
            {
                // Carriage returns are dropped, so "\r\n" counts as one break.
                paragraph.push_back({c, static_cast<int>(r)});
            }
        }
    }
    // Empty text has no line at all, so it takes no height.
    if (!paragraph.empty() || !lines.empty())
    {
        // The last paragraph has no line feed to end it. Text ending in a line feed gets an empty
        // last line here: "a\n" makes two lines.
        breaker.Paragraph(paragraph);
    }

    TextLayoutResult result;
    const float slot = font.LineHeight() * options.LineSpacing;
    result.Height = slot * static_cast<float>(lines.size());
    for (const Line& line : lines)
    {
        result.LineWidths.push_back(VisibleWidth(line, font));
        result.Width = std::max(result.Width, result.LineWidths.back());
    }
    const int row = Row(options.Anchor);
    // The gap from the box's top to the text's top. Text 40 high in a box of 100 gives 0, 30 or
    // 60; text taller than the box makes it negative, so it overhangs.
    const float offset =
        row == 0 ? 0.0F : (row == 1 ? (box.Height - result.Height) * 0.5F : box.Height - result.Height);
    // Each line's glyph box sits in the middle of its slot.
    const float inset = (slot - (font.Ascent() + font.Descent())) * 0.5F + font.Ascent();
    const int column = Column(options.Anchor);
    for (std::size_t n = 0; n < lines.size(); ++n)
    {
        const float width = result.LineWidths[n];
        const float x0 = column == 0
                             ? box.X
                             : (column == 1 ? box.X + (box.Width - width) * 0.5F : box.X + box.Width - width);
        // Y points up, so later lines subtract more. With a box from 0 to 100, no offset, a slot
        // of 20, ascent 12 and descent 4, the inset is 14 and the baselines are 86, 66 and so on.
        const float baseline = box.Y + box.Height - offset - inset - slot * static_cast<float>(n);
        for (const PlacedLetter& letter : lines[n].Letters)
        {
            result.Glyphs.push_back({letter.Codepoint,
                                     {x0 + letter.X, baseline},
                                     runs[static_cast<std::size_t>(letter.Run)].Tint,
                                     runs[static_cast<std::size_t>(letter.Run)].Bold,
                                     static_cast<int>(n)});
        }
    }
    return result;
}

}  // namespace engine

#include "engine/ui/TextLayout.h"

#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr std::string_view OPEN_TAG = "<color=";
constexpr std::string_view CLOSE_TAG = "</color>";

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

struct Line
{
    std::vector<PlacedLetter> Letters;
    float Width = 0.0F;
};

// Breaks one paragraph (no line feeds) into lines.
class LineBreaker
{
public:
    LineBreaker(const Font& font, float wrapWidth, std::vector<Line>& lines)
        : m_font(font)
        , m_wrap(wrapWidth)
        , m_lines(lines)
    {
    }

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
        m_pendingSpaces.clear();
    }

private:
    [[nodiscard]] float Advance(const Line& line, char32_t c) const
    {
        const float kern = line.Letters.empty() ? 0.0F : m_font.Kerning(line.Letters.back().Codepoint, c);
        return kern + m_font.Advance(c);
    }

    [[nodiscard]] float WidthOf(const Line& line, const std::vector<Letter>& letters) const
    {
        Line probe = line;
        for (const Letter& l : letters)
        {
            Place(probe, l);
        }
        return probe.Width;
    }

    void Place(Line& line, const Letter& letter) const
    {
        const float kern =
            line.Letters.empty() ? 0.0F : m_font.Kerning(line.Letters.back().Codepoint, letter.Codepoint);
        line.Letters.push_back({letter.Codepoint, letter.Run, line.Width + kern});
        line.Width += kern + m_font.Advance(letter.Codepoint);
    }

    void Word(const std::vector<Letter>& word)
    {
        Line& line = m_lines.back();
        if (m_wrap > 0.0F && !line.Letters.empty())
        {
            std::vector<Letter> withSpaces = m_pendingSpaces;
            withSpaces.insert(withSpaces.end(), word.begin(), word.end());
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

int Column(TextAnchor anchor)
{
    return static_cast<int>(anchor) % 3;
}

int Row(TextAnchor anchor)
{
    return static_cast<int>(anchor) / 3;
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view utf8, bool rich)
{
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string literal;
    const auto flush = [&]()
    {
        if (!literal.empty())
        {
            TextRun run{DecodeUtf8(literal), std::nullopt};
            if (!stack.empty())
            {
                run.Tint = stack.back();
            }
            runs.push_back(std::move(run));
            literal.clear();
        }
    };
    std::size_t i = 0;
    while (i < utf8.size())
    {
        if (rich && utf8[i] == '<')
        {
            const std::string_view rest = utf8.substr(i);
            if (rest.starts_with(OPEN_TAG))
            {
                const std::size_t close = rest.find('>');
                Color color;
                if (close != std::string_view::npos
                    && ParseHexColor(rest.substr(OPEN_TAG.size(), close - OPEN_TAG.size()), color))
                {
                    flush();
                    stack.push_back(color);
                    i += close + 1;
                    continue;
                }
            }
            else if (rest.starts_with(CLOSE_TAG) && !stack.empty())
            {
                flush();
                stack.pop_back();
                i += CLOSE_TAG.size();
                continue;
            }
        }
        literal.push_back(utf8[i]);
        ++i;
    }
    flush();
    return runs;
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
                paragraph.push_back({c, static_cast<int>(r)});
            }
        }
    }
    // Empty text has no line at all, so it takes no height.
    if (!paragraph.empty() || !lines.empty())
    {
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
        const float baseline = box.Y + box.Height - offset - inset - slot * static_cast<float>(n);
        for (const PlacedLetter& letter : lines[n].Letters)
        {
            result.Glyphs.push_back({letter.Codepoint,
                                     {x0 + letter.X, baseline},
                                     runs[static_cast<std::size_t>(letter.Run)].Tint,
                                     static_cast<int>(n)});
        }
    }
    return result;
}

}  // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/render/Font.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A piece of text in one colour and weight; no colour means the label's own.
struct TextRun
{
    std::u32string Text;
    std::optional<Color> Tint;
    bool Bold = false;
};

// Splits UTF-8 text at `<color=#RRGGBB>` / `<color=#RRGGBBAA>` and `</color>` tags and at `<b>`
// and `</b>` (nested tags stack; an opening tag left open holds to the end). Any other tag
// `<name>` or `<name=value>` that a later `</name>` closes is dropped with its closing tag, its
// text kept. Everything else (a malformed colour, a stray closing tag, a `<` that opens no
// tag), or all of it when `rich` is off, stays literal text.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view utf8, bool rich);

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutOptions
{
    // Lines break at spaces to stay within this width (a longer word breaks between characters);
    // zero or less: lines break only at line feeds.
    float WrapWidth = 0.0F;
    float LineSpacing = 1.0F;
    TextAnchor Anchor = TextAnchor::UpperLeft;
};

struct LaidGlyph
{
    char32_t Codepoint = 0;
    // Pen position on the baseline, in the box's space (y up).
    Vec2 Pen;
    std::optional<Color> Tint;
    bool Bold = false;
    int Line = 0;
};

struct TextLayoutResult
{
    std::vector<LaidGlyph> Glyphs;
    // Widths without trailing spaces, one per line.
    std::vector<float> LineWidths;
    // The widest line and the height of all lines.
    float Width = 0.0F;
    float Height = 0.0F;
};

// Lays the runs out in a box with the font's metrics, aligned by the anchor. Spaces that end a
// line take no room.
[[nodiscard]] TextLayoutResult LayOutText(const std::vector<TextRun>& runs,
                                          const Font& font,
                                          const TextLayoutOptions& options,
                                          const Rect& box);

}  // namespace engine

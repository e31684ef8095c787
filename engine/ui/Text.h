#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine
{

// A text label painted inside its rectangle: UTF-8, wrapped at the rectangle's width when `Wrap`
// is on, aligned by `Alignment`, with `<color=#RRGGBB[AA]>` and `<b>` tags when `RichText` is on (a
// tag's colour replaces the tint, its alpha is still faded by the tint's and the groups'). Text that
// runs past the rectangle's height still paints. A font that cannot be loaded paints the
// placeholder.
class Text final : public Graphic
{
public:
    static constexpr int DEFAULT_SIZE = 14;

    std::string Content;
    std::string FontName{DEFAULT_FONT};
    int FontSize = DEFAULT_SIZE;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool RichText = true;
    float LineSpacing = 1.0F;

    // The width the text needs on one line per paragraph, and the height it needs wrapped at the
    // current width (canvas units).
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight();

    // The layout at the current rectangle, in the element's own space.
    [[nodiscard]] TextLayoutResult Layout();

    void DrawGraphic(const UiDrawContext& context) override;

private:
    // Metrics at the label's size: the renderer's font, or fixed-advance metrics without one.
    [[nodiscard]] const Font& Metrics(bool& fontMissing);
    // The layout for these metrics and wrap width, from the cache when text, font, size, width and
    // box are those of a recent layout. Valid until the next call.
    [[nodiscard]] const TextLayoutResult& LayOut(const Font& font, float wrapWidth);

    // A finished layout and everything it was made from.
    struct CachedLayout
    {
        bool Valid = false;
        std::string Content;
        std::string FontName;
        std::uint64_t FontSerial = 0;
        int PixelSize = 0;
        bool RichText = true;
        float WrapWidth = 0.0F;
        float LineSpacing = 1.0F;
        TextAnchor Alignment = TextAnchor::UpperLeft;
        engine::Rect Box;
        TextLayoutResult Result;
    };

    FixedAdvanceFont m_fallback{DEFAULT_SIZE};
    // Two layouts kept: the one-line width and the one at the rectangle are asked for in turn.
    std::array<CachedLayout, 2> m_layouts;
    std::size_t m_nextLayout = 0;
};

}  // namespace engine

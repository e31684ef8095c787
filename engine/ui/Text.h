#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine
{

// A text label painted inside its rectangle: UTF-8, wrapped at the rectangle's width when `Wrap`
// is on, aligned by `Alignment`, with `<color=#RRGGBB[AA]>` tags when `RichText` is on (a tag's
// colour replaces the tint, its alpha is still faded by the tint's and the groups'). Text that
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
    [[nodiscard]] TextLayoutResult LayOut(const Font& font, float wrapWidth);

    FixedAdvanceFont m_fallback{DEFAULT_SIZE};
};

}  // namespace engine

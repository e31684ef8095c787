#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine
{

class GameObject;
class RectTransform;

// Overrides what a layout group reads of one child: left out of the layout altogether, or a
// preferred size (negative: none, the child's own size counts).
class LayoutElement final : public Component
{
public:
    bool IgnoreLayout = false;
    float PreferredWidth = -1.0F;
    float PreferredHeight = -1.0F;
};

struct RectPadding
{
    float Left = 0.0F;
    float Right = 0.0F;
    float Top = 0.0F;
    float Bottom = 0.0F;
};

// Places the active children of its element in a row or a column, in sibling order, inside the
// padding and `Spacing` apart; inactive children and those that ignore layout take no room. The
// children are anchored at the top-left corner and keep their pivots. With `ChildControlWidth` /
// `ChildControlHeight` a child is given its preferred size on that axis (a text its preferred
// text size, a group the size of its own content). Rebuilt when its canvas lays out (in the
// canvas's late update each frame, and before it paints or takes the pointer); `RebuildNow` does it at once.
class LayoutGroup : public Component
{
public:
    RectPadding Padding;
    float Spacing = 0.0F;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;

    void RebuildNow();
    // Padding plus the children along the axis and the largest across it.
    [[nodiscard]] Vec2 ContentSize() const;

    // The size a layout reads for an element.
    [[nodiscard]] static Vec2 PreferredSize(const RectTransform& element);

protected:
    [[nodiscard]] virtual bool IsVertical() const = 0;
};

class HorizontalLayoutGroup final : public LayoutGroup
{
protected:
    [[nodiscard]] bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup final : public LayoutGroup
{
protected:
    [[nodiscard]] bool IsVertical() const override { return true; }
};

enum class FitMode
{
    Unconstrained,
    PreferredSize
};

// Sizes its own element to what it holds on the chosen axes: a group's content, a text's
// preferred size, or the preferred size a layout element gives. Applied in the layout pass,
// before the element's own group places the children.
class ContentSizeFitter final : public Component
{
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void Fit();
};

// Lays out the tree under `root` at once, the innermost elements first so an outer group reads
// the sizes the inner ones took: fitters size their elements, then groups place their children.
// Inactive branches are skipped.
void RebuildLayoutImmediate(const GameObject& root);
// The same, for a tree whose transforms were all just placed from their rectangles (a canvas's
// pass): rectangles the layout leaves as they were are not placed again.
void RebuildPlacedLayout(const GameObject& root);

}  // namespace engine

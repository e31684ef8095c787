#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace engine
{

// The rectangle of a UI element inside its parent's rectangle. The anchors are fractions of the
// parent rectangle; the element's size is the anchors' span plus `SizeDelta`; its pivot sits at
// `AnchoredPosition` from the anchor point the pivot picks. Setting any of them places the
// object's transform, and those of the elements below it, at once. An element whose parent has no rectangle is a root: its size is
// `SizeDelta` and its transform is left where it is (a canvas places its own).
class RectTransform final : public Component
{
public:
    [[nodiscard]] Vec2 AnchorMin() const { return m_anchorMin; }

    [[nodiscard]] Vec2 AnchorMax() const { return m_anchorMax; }

    [[nodiscard]] Vec2 Pivot() const { return m_pivot; }

    [[nodiscard]] Vec2 AnchoredPosition() const { return m_anchoredPosition; }

    [[nodiscard]] Vec2 SizeDelta() const { return m_sizeDelta; }

    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    // Sets the size delta that gives this size with the current anchors.
    void SetSize(Vec2 size);

    [[nodiscard]] Vec2 Size() const;
    // The rectangle in the element's own space, the pivot at the origin.
    [[nodiscard]] Rect LocalRect() const;
    // Corners in the space above the canvas: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vec2, 4> WorldCorners() const;

    // The rectangle of the parent object, null for a root.
    [[nodiscard]] RectTransform* ParentRect() const;

    // Places the transform from the anchors, then every element below it (after the parent's size
    // changed).
    void Apply();
    void ApplyTree();

    // Sets the anchors, size delta and position together, placing the tree once, and only when one
    // of them changes. For the layout pass, which starts from a freshly placed tree.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);

protected:
    void Awake() override;

private:
    void PlaceIn(const engine::Rect& parentRect);
    void ApplyBelow(const engine::Rect& ownRect);

    Vec2 m_anchorMin{0.5F, 0.5F};
    Vec2 m_anchorMax{0.5F, 0.5F};
    Vec2 m_pivot{0.5F, 0.5F};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0F, 100.0F};
};

}  // namespace engine

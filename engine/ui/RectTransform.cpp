#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine
{
namespace
{
Vec2 Times(Vec2 a, Vec2 b)
{
    return {a.X * b.X, a.Y * b.Y};
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 value)
{
    m_anchorMin = value;
    ApplyTree();
}

void RectTransform::SetAnchorMax(Vec2 value)
{
    m_anchorMax = value;
    ApplyTree();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyTree();
}

void RectTransform::SetPivot(Vec2 value)
{
    m_pivot = value;
    ApplyTree();
}

void RectTransform::SetAnchoredPosition(Vec2 value)
{
    m_anchoredPosition = value;
    ApplyTree();
}

void RectTransform::SetSizeDelta(Vec2 value)
{
    m_sizeDelta = value;
    ApplyTree();
}

void RectTransform::SetSize(Vec2 size)
{
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    SetSizeDelta(size - Times(m_anchorMax - m_anchorMin, parentSize));
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = transform().Parent();
    return parent != nullptr ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const
{
    const RectTransform* parent = ParentRect();
    if (parent == nullptr)
    {
        return m_sizeDelta;
    }
    return Times(m_anchorMax - m_anchorMin, parent->Size()) + m_sizeDelta;
}

Rect RectTransform::LocalRect() const
{
    const Vec2 size = Size();
    return {-m_pivot.X * size.X, -m_pivot.Y * size.Y, size.X, size.Y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const
{
    const Rect r = LocalRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.X, r.Y}), t.TransformPoint({r.X, r.Y + r.Height}),
            t.TransformPoint({r.X + r.Width, r.Y + r.Height}), t.TransformPoint({r.X + r.Width, r.Y})};
}

void RectTransform::Apply()
{
    // Values set before the element is awake (template fields) are applied when it wakes.
    if (!Awoken())
    {
        return;
    }
    const RectTransform* parent = ParentRect();
    if (parent == nullptr)
    {
        return;
    }
    const Rect p = parent->LocalRect();
    const Vec2 parentSize{p.Width, p.Height};
    const Vec2 anchor = m_anchorMin + Times(m_anchorMax - m_anchorMin, m_pivot);
    transform().LocalPosition = Vec2{p.X, p.Y} + Times(parentSize, anchor) + m_anchoredPosition;
}

void RectTransform::ApplyTree()
{
    if (!Awoken())
    {
        return;
    }
    const RectTransform* parent = ParentRect();
    if (parent == nullptr)
    {
        ApplyBelow(LocalRect());
        return;
    }
    PlaceIn(parent->LocalRect());
}

void RectTransform::PlaceIn(const engine::Rect& parentRect)
{
    // The same sums as Apply and Size, handed down the tree so each size is worked out once.
    const Vec2 parentSize{parentRect.Width, parentRect.Height};
    const Vec2 anchor = m_anchorMin + Times(m_anchorMax - m_anchorMin, m_pivot);
    transform().LocalPosition =
        Vec2{parentRect.X, parentRect.Y} + Times(parentSize, anchor) + m_anchoredPosition;
    const Vec2 size = Times(m_anchorMax - m_anchorMin, parentSize) + m_sizeDelta;
    ApplyBelow({-m_pivot.X * size.X, -m_pivot.Y * size.Y, size.X, size.Y});
}

void RectTransform::ApplyBelow(const engine::Rect& ownRect)
{
    for (const Transform* child : transform().Children())
    {
        RectTransform* rect = child->Owner().GetComponent<RectTransform>();
        // A child's rectangle reads the first live rectangle of this object, which is this one.
        if (rect != nullptr && rect->Awoken())
        {
            rect->PlaceIn(ownRect);
        }
    }
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition)
{
    if (m_anchorMin == anchorMin && m_anchorMax == anchorMax && m_sizeDelta == sizeDelta
        && m_anchoredPosition == anchoredPosition)
    {
        return;
    }
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    ApplyTree();
}

void RectTransform::Awake()
{
    Apply();
}

}  // namespace engine

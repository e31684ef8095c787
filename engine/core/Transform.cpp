/*
 * Maps points between local and world space by recursing along the parent chain, and edits parent
 * links and sibling order. No world value is cached, so a changed local value shows in the next
 * query. Going out, each level applies scale, rotation, then translation; coming back, the
 * outermost parent is undone first. A parent's child list and the child's parent pointer must
 * agree, so SetParent changes both.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <numbers>

namespace engine
{
namespace
{
Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0.0F)
    {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0F;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}
}  // namespace

Vec2 Transform::TransformPoint(Vec2 local) const
{
    Vec2 p{local.X * LocalScale.X, local.Y * LocalScale.Y};
    p = Rotate(p, LocalRotation) + LocalPosition;
    return m_parent != nullptr ? m_parent->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const
{
    Vec2 p = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
    p = Rotate(p - LocalPosition, -LocalRotation);
    // An axis scaled to zero cannot be inverted and gives 0: with scale (2, 0), the point (6, 5)
    // becomes (3, 0).
    return {LocalScale.X != 0.0F ? p.X / LocalScale.X : 0.0F,
            LocalScale.Y != 0.0F ? p.Y / LocalScale.Y : 0.0F};
}

Vec2 Transform::Position() const
{
    return m_parent != nullptr ? m_parent->TransformPoint(LocalPosition) : LocalPosition;
}

void Transform::SetPosition(Vec2 world)
{
    LocalPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
}

Vec2 Transform::LossyScale() const
{
    const Vec2 parent = m_parent != nullptr ? m_parent->LossyScale() : Vec2{1.0F, 1.0F};
    return {parent.X * LocalScale.X, parent.Y * LocalScale.Y};
}

float Transform::Rotation() const
{
    return (m_parent != nullptr ? m_parent->Rotation() : 0.0F) + LocalRotation;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition)
{
    if (parent == m_parent)
    {
        return;
    }
    // Checked before any link changes, because a cycle would make the recursion in Position
    // endless.
    for (Transform* up = parent; up != nullptr; up = up->m_parent)
    {
        CW_ASSERT(up != this, "a transform cannot become its own ancestor");
    }
    // Both values depend on the old parent, so they are read before the links change.
    const Vec2 world = Position();
    const bool wasActive = m_owner.ActiveInHierarchy();
    if (m_parent != nullptr)
    {
        std::erase(m_parent->m_children, this);
    }
    m_parent = parent;
    if (parent != nullptr)
    {
        parent->m_children.push_back(this);
    }
    if (keepWorldPosition)
    {
        // LocalRotation and LocalScale stay as they are, so world rotation and scale may change.
        SetPosition(world);
    }
    m_owner.NotifyHierarchyChanged(wasActive);
}

int Transform::SiblingIndex() const
{
    if (m_parent == nullptr)
    {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (m_parent == nullptr)
    {
        return;
    }
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // The size is taken after the erase: moving A in A, B, C to index 5 clamps to 2 and gives B,
    // C, A.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_children)
    {
        if (child->m_owner.Name() == head)
        {
            if (slash == std::string_view::npos)
            {
                return child;
            }
            // A miss below one match moves on to the next child of the same name.
            if (Transform* found = child->Find(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine

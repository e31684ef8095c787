#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine
{

class GameObject;

// Position, rotation (degrees about the view axis) and scale relative to the parent, plus the
// hierarchy links. Owned by its GameObject; children are owned by the world, not by the parent.
class Transform
{
public:
    explicit Transform(GameObject& owner)
        : m_owner(owner)
    {
    }

    [[nodiscard]] GameObject& Owner() const { return m_owner; }

    Vec2 LocalPosition;
    float LocalRotation = 0.0F;
    Vec2 LocalScale{1.0F, 1.0F};

    [[nodiscard]] Vec2 Position() const;
    void SetPosition(Vec2 world);
    [[nodiscard]] Vec2 LossyScale() const;
    [[nodiscard]] float Rotation() const;

    // Maps a point from this transform's space to world space and back.
    [[nodiscard]] Vec2 TransformPoint(Vec2 local) const;
    [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const;

    [[nodiscard]] Transform* Parent() const { return m_parent; }

    // Re-parents; keeps the world position unless told not to.
    void SetParent(Transform* parent, bool keepWorldPosition = true);

    [[nodiscard]] const std::vector<Transform*>& Children() const { return m_children; }

    [[nodiscard]] int ChildCount() const { return static_cast<int>(m_children.size()); }

    [[nodiscard]] Transform* Child(int index) const { return m_children.at(static_cast<std::size_t>(index)); }

    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The first descendant with this name, searched by path segments "a/b".
    [[nodiscard]] Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace engine

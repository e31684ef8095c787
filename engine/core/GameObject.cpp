/*
 * Ties an object's components and activity to the world. Whether an object is active depends on
 * its ancestors, so the answer is cached against the world's hierarchy version, and changes to
 * links or flags report to the world before asking again. The world is told only when the
 * effective state flips.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine
{

GameObject::GameObject(World& world, std::string name)
    : m_world(world)
    , m_name(std::move(name))
    , m_transform(*this)
{
}

GameObject::~GameObject()
{
    // Links are fixed here so neither a live parent nor a surviving child keeps a dangling pointer.
    if (m_transform.m_parent != nullptr)
    {
        std::erase(m_transform.m_parent->m_children, &m_transform);
    }
    for (Transform* child : m_transform.m_children)
    {
        child->m_parent = nullptr;
    }
    m_world.HierarchyChanged();
}

bool GameObject::ActiveInHierarchy() const
{
    if (IsDestroyed())
    {
        return false;
    }
    const std::uint64_t version = m_world.HierarchyVersion();
    if (m_activeVersion != version)
    {
        m_activeVersion = version;
        m_activeCached = true;
        // Walks from the object itself up to the root; one inactive ancestor settles the answer.
        for (const Transform* t = &m_transform; t != nullptr; t = t->Parent())
        {
            if (!t->Owner().m_activeSelf)
            {
                m_activeCached = false;
                break;
            }
        }
    }
    return m_activeCached;
}

void GameObject::SetActive(bool active)
{
    if (active == m_activeSelf || IsDestroyed())
    {
        return;
    }
    const bool before = ActiveInHierarchy();
    m_activeSelf = active;
    // Must stand between the write and the second query, which would otherwise answer from the
    // cache.
    m_world.HierarchyChanged();
    const bool after = ActiveInHierarchy();
    // Under an inactive parent both answers are false, so switching the object's own flag raises
    // nothing.
    if (before != after)
    {
        m_world.OnActiveChanged(*this, after);
    }
}

void GameObject::SetLayer(int layer)
{
    CW_ASSERT(layer >= 0 && layer < 32, "a scene layer is 0..31");
    m_layer = layer;
}

// The caller passes the old state because it can no longer be worked out once the parent link has
// changed.
void GameObject::NotifyHierarchyChanged(bool wasActiveInHierarchy)
{
    m_world.HierarchyChanged();
    const bool now = ActiveInHierarchy();
    if (now != wasActiveInHierarchy)
    {
        m_world.OnActiveChanged(*this, now);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    CW_ASSERT(component != nullptr, "adding a null component");
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_hookMask = ALL_HOOKS;
    m_allStarted = false;
    // Comes last because Awake may run inside it and needs the owner set and the component in the
    // list.
    m_world.OnComponentAdded(ref);
    return ref;
}

void GameObject::MarkHookEmpty(Component& component, std::uint8_t hook)
{
    component.m_emptyHooks |= hook;
    std::uint8_t mask = 0;
    for (const auto& each : m_components)
    {
        // A bit survives if any component may need it: with empty bits 1 and 3, the masks 6 and 4
        // join to 6, so only Update is dropped.
        mask |= ALL_HOOKS & static_cast<std::uint8_t>(~each->m_emptyHooks);
    }
    m_hookMask = mask;
}

}  // namespace engine

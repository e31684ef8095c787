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
}

bool GameObject::ActiveInHierarchy() const
{
    if (IsDestroyed())
    {
        return false;
    }
    for (const Transform* t = &m_transform; t != nullptr; t = t->Parent())
    {
        if (!t->Owner().m_activeSelf)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (active == m_activeSelf || IsDestroyed())
    {
        return;
    }
    const bool before = ActiveInHierarchy();
    m_activeSelf = active;
    const bool after = ActiveInHierarchy();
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

void GameObject::NotifyHierarchyChanged(bool wasActiveInHierarchy)
{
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
    m_world.OnComponentAdded(ref);
    return ref;
}

}  // namespace engine

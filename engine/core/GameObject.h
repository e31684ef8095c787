#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

class World;

// `component` as a T, or null: dynamic_cast with the answer for each dynamic type remembered, so
// the lookups the frame makes over and over cost a table read instead of a walk of the type tree.
template <typename T>
[[nodiscard]] T* ComponentAs(Component* component)
{
    struct Slot
    {
        const std::type_info* Type = nullptr;
        bool Is = false;
    };

    constexpr std::size_t SLOTS = 64;
    thread_local std::array<Slot, SLOTS> slots{};
    const std::type_info* type = &typeid(*component);
    // Type descriptions are at least 16-byte apart, so the low bits say little.
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4U) % SLOTS];
    if (slot.Type != type)
    {
        slot = {type, dynamic_cast<T*>(component) != nullptr};
    }
    if (!slot.Is)
    {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>)
    {
        return static_cast<T*>(component);
    }
    else
    {
        return dynamic_cast<T*>(component);
    }
}

// A named node of the scene: transform, active flags and components.
class GameObject final : public Object
{
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return m_name; }

    void SetName(std::string name) { m_name = std::move(name); }

    [[nodiscard]] Transform& transform() { return m_transform; }

    [[nodiscard]] const Transform& transform() const { return m_transform; }

    [[nodiscard]] World& world() const { return m_world; }

    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }

    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // The scene layer (0..31) that layer masks select, as UI raycasts filter their hits by it.
    // Sorting layers and the template hit rectangle live on components.
    [[nodiscard]] int Layer() const { return m_layer; }

    void SetLayer(int layer);

    [[nodiscard]] int SceneId() const { return m_sceneId; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }

    // Attaches a component; its Awake runs at once when the object is active in the hierarchy.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    [[nodiscard]] T* GetComponent() const
    {
        for (const auto& component : m_components)
        {
            if (!component->IsDestroyed())
            {
                if (auto* typed = ComponentAs<T>(component.get()))
                {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : m_components)
        {
            if (auto* typed = ComponentAs<T>(component.get()); typed != nullptr && !component->IsDestroyed())
            {
                result.push_back(typed);
            }
        }
        return result;
    }

    // Searches this object and its descendants, depth first, in sibling order.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;

    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Re-parenting may change whether the object is active in the hierarchy.
    void NotifyHierarchyChanged(bool wasActiveInHierarchy);

private:
    friend class World;
    friend class Component;

    // A component's empty hook ran: the object needs that hook only for its other components.
    void MarkHookEmpty(Component& component, std::uint8_t hook);

    World& m_world;
    std::string m_name;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_surviveSceneLoads = false;
    bool m_building = false;
    int m_sceneId = -1;
    int m_layer = 0;
    // The per-frame hooks some component may still need (none proven empty), and whether every
    // component has had its Start: the frame loop skips objects that need nothing.
    std::uint8_t m_hookMask = 0;
    bool m_allStarted = true;
    // ActiveInHierarchy as of the world's hierarchy version in `m_activeVersion`.
    mutable std::uint64_t m_activeVersion = 0;
    mutable bool m_activeCached = false;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
    {
        return nullptr;
    }
    if (T* own = GetComponent<T>())
    {
        return own;
    }
    for (const Transform* child : m_transform.Children())
    {
        if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> result;
    if (!includeInactive && !ActiveInHierarchy())
    {
        return result;
    }
    for (T* own : GetComponents<T>())
    {
        result.push_back(own);
    }
    for (const Transform* child : m_transform.Children())
    {
        for (T* found : child->Owner().GetComponentsInChildren<T>(includeInactive))
        {
            result.push_back(found);
        }
    }
    return result;
}

template <typename T>
T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine

#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine
{

class GameObject;
class Transform;

// The per-frame hooks as bits: which ones a component or an object may still need called.
constexpr std::uint8_t HOOK_UPDATE = 1;
constexpr std::uint8_t HOOK_FIXED_UPDATE = 2;
constexpr std::uint8_t HOOK_LATE_UPDATE = 4;
constexpr std::uint8_t ALL_HOOKS = HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE;

class World;
class Routine;
struct RoutineHandle;

// Base of every behaviour attached to a game object. The world calls the hooks:
// Awake once when the component first becomes active in the hierarchy (at once when added to an
// active object), OnEnable/OnDisable as it is shown and hidden, Start before its first Update,
// then Update / FixedUpdate / LateUpdate each frame while enabled, OnDestroy when destroyed.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }

    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;
    [[nodiscard]] const std::string& Name() const;

    [[nodiscard]] bool Enabled() const { return m_enabled; }

    void SetEnabled(bool enabled);

    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    [[nodiscard]] bool Awoken() const { return m_awoken; }

    // Starts a routine owned by this component: it runs at once up to its first wait, and stops
    // when the component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    [[nodiscard]] T* GetComponent() const;

protected:
    virtual void Awake() {}

    virtual void OnEnable() {}

    virtual void Start() {}

    virtual void OnDisable() {}

    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // The per-frame hooks. They are private so an override can never call these empty ones: the
    // world takes a call that reaches one as proof that the type has no such hook and stops
    // calling it for this component. Overrides may be declared with any access.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    // Per-frame hooks of this component found empty, as bits of the world's hook set.
    std::uint8_t m_emptyHooks = 0;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;
};

}  // namespace engine

#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine
{

class GameObject;
class Transform;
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

    virtual void Update() {}

    virtual void FixedUpdate() {}

    virtual void LateUpdate() {}

    virtual void OnDisable() {}

    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;
};

}  // namespace engine

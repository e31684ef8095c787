/*
 * Answers through the owning game object and its world, so these methods work only once
 * AddComponent has set m_gameObject, not in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine
{

Transform& Component::transform() const
{
    return m_gameObject->transform();
}

World& Component::world() const
{
    return m_gameObject->world();
}

const std::string& Component::Name() const
{
    return m_gameObject->Name();
}

void Component::Update()
{
    // Sets this component's bit and recomputes the object's mask, so the object drops the hook
    // once all its components lack it.
    m_gameObject->MarkHookEmpty(*this, HOOK_UPDATE);
}

void Component::FixedUpdate()
{
    m_gameObject->MarkHookEmpty(*this, HOOK_FIXED_UPDATE);
}

void Component::LateUpdate()
{
    m_gameObject->MarkHookEmpty(*this, HOOK_LATE_UPDATE);
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == m_enabled || IsDestroyed())
    {
        return;
    }
    m_enabled = enabled;
    // The flag is already changed here, so code run in response sees the new state.
    world().OnEnabledChanged(*this, enabled);
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && !IsDestroyed() && m_gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Only the object's activity counts: a disabled component on an active object may still start
    // routines.
    if (IsDestroyed() || !m_gameObject->ActiveInHierarchy())
    {
        log::Warning("Routine not started: \"{}\" is inactive or destroyed", Name());
        return {};
    }
    return world().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    world().Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    world().Routines().StopAll(this);
}

}  // namespace engine

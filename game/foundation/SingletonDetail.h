#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/foundation/PerRun.h"

#include <concepts>
#include <string>
#include <string_view>

namespace game::foundation::detail
{

// What both singleton bases keep per deriving type for one run.
template <typename T>
struct SingletonState
{
    engine::Ref<T> Instance;
    // Set once the registered instance of a global singleton has been destroyed.
    bool Destroyed = false;
};

template <typename T, typename Base>
[[nodiscard]] SingletonState<T>& StateOf()
{
    return PerRun<Base, SingletonState<T>>();
}

// Finds an active T in the loaded scenes, or makes a scene object named after the type with a T
// on it, and wakes it now so that one found before the engine woke it registers at once.
template <typename T>
T& LookupOrCreate()
{
    static_assert(std::convertible_to<decltype(T::TYPE_NAME), std::string_view>,
                  "a singleton names its type in a static TYPE_NAME");
    engine::World& world = engine::World::Current();
    T* found = world.FindFirstOfType<T>();
    if (found == nullptr)
    {
        engine::GameObject& object = world.CreateObject(std::string(T::TYPE_NAME));
        found = &object.AddComponent<T>();
    }
    world.Wake(*found);
    return *found;
}

// Makes the instance when no live one exists.
template <typename T>
void EnsureInstance(const SingletonState<T>& state)
{
    if (!state.Instance.alive())
    {
        LookupOrCreate<T>();
    }
}

// Registers `self` as the instance unless another live one already is; then the newcomer's object
// goes and the answer is false.
template <typename T>
[[nodiscard]] bool Register(SingletonState<T>& state, T* self)
{
    if (state.Instance.alive() && !state.Instance.Is(self))
    {
        self->world().Destroy(self->gameObject());
        return false;
    }
    state.Instance = self;
    return true;
}

}  // namespace game::foundation::detail

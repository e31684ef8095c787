#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SingletonDetail.h"

namespace game::foundation
{

// Base of a component that exists once per loaded scene and dies with it; the next access after
// that makes a fresh one in whatever scene is then loaded. T is the deriving class and names
// itself in `static constexpr std::string_view TYPE_NAME`.
template <typename T>
class LocalSingletonBehaviour : public engine::Component
{
public:
    // The live instance of the loaded scenes, made when none is alive.
    [[nodiscard]] static T& I() { return Instance(); }

    [[nodiscard]] static T& Instance()
    {
        auto& state = State();
        if (state.Instance.alive())
        {
            return *state.Instance.get();
        }
        return detail::LookupOrCreate<T>();
    }

    // True while a live instance exists; never makes one.
    [[nodiscard]] static bool Inited()
    {
        return engine::World::CurrentOrNull() != nullptr && State().Instance.alive();
    }

    static void Init() { detail::EnsureInstance(State()); }

protected:
    // Start-up and tear-down work of the deriving class, once each.
    virtual void DoAwake() {}

    virtual void DoDestroy() {}

    // Registration cannot be overridden, so no deriving class can leave itself unregistered.
    void Awake() final
    {
        if (!detail::Register(State(), static_cast<T*>(this)))
        {
            return;
        }
        DoAwake();
    }

    void OnDestroy() final
    {
        auto& state = State();
        if (state.Instance.Is(static_cast<T*>(this)))
        {
            state.Instance.reset();
            DoDestroy();
        }
    }

private:
    [[nodiscard]] static detail::SingletonState<T>& State()
    {
        return detail::StateOf<T, LocalSingletonBehaviour>();
    }
};

}  // namespace game::foundation

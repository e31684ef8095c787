#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SingletonDetail.h"

namespace game::foundation
{

// Base of a component that exists once for the whole run: found in the loaded scenes or made on
// first use, it survives scene loads. Once destroyed (as a rule at quit) it is retired: `I` keeps
// returning it, never a new one, so the quit-time saves of other singletons still reach it.
// T is the deriving class and names itself in `static constexpr std::string_view TYPE_NAME`.
template <typename T>
class GlobalSingletonBehaviour : public engine::Component
{
public:
    // The instance, made on first use; after its destruction the retired object.
    [[nodiscard]] static T& I() { return Instance(); }

    [[nodiscard]] static T& Instance()
    {
        auto& state = State();
        if (state.Instance.alive() || state.Destroyed)
        {
            return *state.Instance.get();
        }
        return detail::LookupOrCreate<T>();
    }

    // True while a live instance exists, and for ever after the instance was destroyed; never
    // makes one.
    [[nodiscard]] static bool Inited()
    {
        if (engine::World::CurrentOrNull() == nullptr)
        {
            return false;
        }
        const auto& state = State();
        return state.Instance.alive() || state.Destroyed;
    }

    // Makes the instance when no live one exists (also after retirement).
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
        // A scene file is one tree, and only whole trees survive a load: placed inside a scene,
        // the singleton's object leaves the tree, so the rest of the scene still goes.
        if (transform().Parent() != nullptr)
        {
            transform().SetParent(nullptr, true);
        }
        world().SurviveSceneLoads(gameObject());
        DoAwake();
    }

    void OnDestroy() final
    {
        auto& state = State();
        if (state.Instance.Is(static_cast<T*>(this)))
        {
            state.Destroyed = true;
            DoDestroy();
        }
    }

private:
    [[nodiscard]] static detail::SingletonState<T>& State()
    {
        return detail::StateOf<T, GlobalSingletonBehaviour>();
    }
};

}  // namespace game::foundation

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>

namespace testui
{

// Counts the pointer notices a target receives.
class Recorder final : public engine::Component, public engine::PointerHandler
{
public:
    int Enters = 0;
    int Exits = 0;
    int Downs = 0;
    int Ups = 0;
    int Clicks = 0;
    bool DestroyOnClick = false;

    void OnPointerEnter(const engine::PointerEvent& /*event*/) override { ++Enters; }

    void OnPointerExit(const engine::PointerEvent& /*event*/) override { ++Exits; }

    void OnPointerDown(const engine::PointerEvent& /*event*/) override { ++Downs; }

    void OnPointerUp(const engine::PointerEvent& /*event*/) override { ++Ups; }

    void OnPointerClick(const engine::PointerEvent& /*event*/) override
    {
        ++Clicks;
        if (DestroyOnClick)
        {
            world().Destroy(gameObject());
        }
    }
};

// The component a test set up on the object; a missing one fails the test loudly.
template <typename T>
T& Need(const engine::GameObject& object)
{
    T* component = object.GetComponent<T>();
    if (component == nullptr)
    {
        throw std::logic_error("the test object \"" + object.Name() + "\" lacks a component it needs");
    }
    return *component;
}

inline engine::Canvas& MakeScreenCanvas(engine::World& world, const std::string& name = "Canvas")
{
    engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Canvas>();
}

// A UI element of a fixed size, anchored at its parent's middle.
inline engine::GameObject& MakeElement(engine::World& world,
                                       engine::Transform& parent,
                                       const std::string& name,
                                       engine::Vec2 position,
                                       engine::Vec2 size)
{
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

}  // namespace testui

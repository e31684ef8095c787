#pragma once

#include "engine/core/World.h"

namespace game::frontend
{

// A front-end service offers itself to the levels while it lives. One provided before it (a
// stand-in of a test, say) keeps its place.
template <typename T>
void ProvideUnlessTaken(engine::World& world, T* self)
{
    if (world.Service<T>() == nullptr)
    {
        world.Provide<T>(self);
    }
}

// Takes the service back, only when it is still the one provided.
template <typename T>
void Withdraw(engine::World& world, T* self)
{
    if (world.Service<T>() == self)
    {
        world.Provide<T>(nullptr);
    }
}

}  // namespace game::frontend

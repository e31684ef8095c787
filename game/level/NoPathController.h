#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::level
{

// Animates and removes the dots of a blocked way. It sits on the order controller's first child
// and runs nothing else, so stopping its routines stops the dot animation alone.
class NoPathController final : public engine::Component
{
public:
    static constexpr std::string_view TYPE_NAME = "NoPathController";
    // The order controller's one list of dots; both routines work on it while it draws new ones.
    using DotList = std::vector<engine::Ref<engine::GameObject>>;

    // The dots grow from 0.8 until the first reaches 1, then shrink to 0; ends early when the list
    // empties.
    [[nodiscard]] engine::Routine
    NoPathWorker(std::shared_ptr<DotList> path, float growSpeed, float shrinkSpeed);
    // After `delay` seconds of level time every dot goes and the list is emptied.
    [[nodiscard]] engine::Routine DestroyPath(std::shared_ptr<DotList> path, float delay);

    // Destroys every dot of the list and empties it.
    static void ClearDots(DotList& path);
};

// Puts a marker at a world point; one with a rectangle under a canvas keeps that place when the
// canvas lays it out again.
void PlaceAtWorldPoint(engine::GameObject& marker, engine::Vec2 point);

}  // namespace game::level

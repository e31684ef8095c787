/*
 * Compares the crew an object asks for with the work points it has and logs a mismatch; the object
 * itself is left unchanged.
 */
#include "game/objects/WorkPointCheck.h"

#include "engine/core/Log.h"
#include "game/level/BaseInObject.h"

#include <string>

namespace game::objects
{

void CheckWorkPoints(const level::BaseInObject& object)
{
    const int crew = object.CountCharacters();
    const auto points = static_cast<int>(object.WorkPoints.size());
    // Equal numbers pass: a crew of 3 on 3 points logs nothing, a crew of 4 is reported.
    if (object.workPointsForeverFree || crew <= points)
    {
        return;
    }
    const level::LayerObject& placed = object.LayerObject;
    // An unnamed level entry is reported under the object's own name.
    const std::string& name = placed.Name.empty() ? object.Name() : placed.Name;
    if (points == 0)
    {
        engine::log::Error(
            "Level object \"{}\" at ({}, {}): a crew of {} and no work point; it cannot be ordered", name,
            placed.Position.X, placed.Position.Y, crew);
        return;
    }
    engine::log::Error(
        "Level object \"{}\" at ({}, {}): a crew of {} and only {} work points; the crew shares them", name,
        placed.Position.X, placed.Position.Y, crew, points);
}

}  // namespace game::objects

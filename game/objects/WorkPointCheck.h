#pragma once

namespace game::level
{
class BaseInObject;
}  // namespace game::level

namespace game::objects
{

// Logs a data error when the object's crew is larger than its work points, naming the level
// object: the extra characters then share the nearest point, and an object without any point
// can never be ordered. Work points that are forever free take any crew.
void CheckWorkPoints(const level::BaseInObject& object);

}  // namespace game::objects

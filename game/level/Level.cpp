/*
 * Gives read access to loaded level data, returning pointers into the level's own containers, or
 * null when nothing fits.
 */
#include "game/level/Level.h"

namespace game::level
{

const LayerObject* LayerObjectContainer::GetObject(std::string_view id) const
{
    for (const auto& [objectId, object] : Objects)
    {
        if (objectId == id)
        {
            return &object;
        }
    }
    return nullptr;
}

const ObjectLayer* Level::GetObjectLayer() const
{
    // The object layer must come first; get_if gives null if another layer type sits there.
    return LayerContainer.Layers.empty() ? nullptr : std::get_if<ObjectLayer>(LayerContainer.Layers.data());
}

const PathLayer* Level::GetPathLayer() const
{
    return LayerContainer.Layers.size() < 2 ? nullptr : std::get_if<PathLayer>(&LayerContainer.Layers[1]);
}

}  // namespace game::level

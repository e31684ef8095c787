/*
 * Asks the world's provider for a sprite and fills in the requested name when the result has none,
 * so a placeholder can be labelled.
 */
#include "engine/render/SpriteProvider.h"

#include "engine/core/World.h"

namespace engine
{

Sprite ResolveSprite(const World& world, std::string_view name)
{
    if (SpriteProvider* provider = world.Service<SpriteProvider>())
    {
        Sprite found = provider->FindSprite(name);
        if (found.Name.empty())
        {
            found.Name = std::string(name);
        }
        return found;
    }
    Sprite missing;
    missing.Name = std::string(name);
    return missing;
}

}  // namespace engine

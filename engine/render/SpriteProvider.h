#pragma once

#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace engine
{

class World;

// Resolves the sprite names that templates give to loaded sprites. The game's asset lookup
// provides one as a world service; a name it cannot resolve gives a sprite without a texture,
// which draws as the placeholder.
class SpriteProvider
{
public:
    virtual ~SpriteProvider() = default;
    [[nodiscard]] virtual Sprite FindSprite(std::string_view name) = 0;
};

// The provided sprite for a name, or a missing sprite carrying the name.
[[nodiscard]] Sprite ResolveSprite(const World& world, std::string_view name);

// A sprite set directly or by name; a name is looked up when the sprite is first needed, so
// templates may name sprites before the game's asset lookup exists.
class SpriteSlot
{
public:
    void Set(Sprite sprite)
    {
        m_sprite = std::move(sprite);
        m_needsLookup = false;
    }

    void SetName(std::string name)
    {
        m_sprite = {};
        m_sprite.Name = std::move(name);
        m_needsLookup = !m_sprite.Name.empty();
    }

    [[nodiscard]] const Sprite& Get(const World& world)
    {
        if (m_needsLookup)
        {
            m_needsLookup = false;
            m_sprite = ResolveSprite(world, m_sprite.Name);
        }
        return m_sprite;
    }

private:
    Sprite m_sprite;
    bool m_needsLookup = false;
};

}  // namespace engine

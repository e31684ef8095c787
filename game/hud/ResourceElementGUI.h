#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/Resource.h"

#include <optional>
#include <string>

namespace engine
{
class Image;
class Text;
}  // namespace engine

namespace game::hud
{

// The resource sprite of `name` (lower-cased under "Resources/"), or none.
[[nodiscard]] std::optional<engine::Sprite> FindResourceSprite(const std::string& name);

// One entry of a tooltip row: the resource's icon and its count, coloured when it is checked
// against the stock. Without an icon the element removes itself.
class ResourceElementGUI final : public engine::Component
{
public:
    engine::ComponentLink<engine::Image> iconResources;
    engine::ComponentLink<engine::Text> countText;

    void Init(const level::Resource& resource, bool checkEnought, bool enought);
};

}  // namespace game::hud

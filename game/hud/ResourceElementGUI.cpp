/*
 * Fills one tooltip entry with a resource's count and icon, trying several sprite names in turn
 * and removing the whole entry when the search ends without a picture.
 */
#include "game/hud/ResourceElementGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/ResourceManager.h"
#include "game/hud/HudColors.h"

namespace game::hud
{

using level::Resource;

std::optional<engine::Sprite> FindResourceSprite(const std::string& name)
{
    if (!foundation::ResourceManager::Inited())
    {
        return std::nullopt;
    }
    const foundation::SpriteAsset sprite = foundation::ResourceManager::I().GetResourceSprite(name);
    // A null asset and one marked missing both count as absent, so callers have a single empty
    // case to handle and can try another name.
    if (sprite == nullptr || sprite->Missing())
    {
        return std::nullopt;
    }
    return *sprite;
}

void ResourceElementGUI::Init(const Resource& resource, bool checkEnought, bool enought)
{
    const std::string name(Resource::TypeName(resource.Type));
    std::optional<engine::Sprite> icon = FindResourceSprite(name + "03");
    if (!icon)
    {
        icon = FindResourceSprite(name);
    }
    // A gem takes its "01" sprite alone: this overwrites what was found above, even with nothing,
    // so a gem without "01" loses its entry although "03" may exist.
    if (resource.Type == Resource::Types::Gem)
    {
        icon = FindResourceSprite(name + "01");
    }
    if (engine::Text* label = countText.Get(*this))
    {
        label->Content = std::to_string(resource.Count);
        if (checkEnought)
        {
            label->Tint = enought ? ENOUGH_COLOR : LACKING_COLOR;
        }
    }
    if (!icon)
    {
        world().Destroy(gameObject());
        return;
    }
    if (engine::Image* image = iconResources.Get(*this))
    {
        image->SetSprite(*icon);
    }
}

}  // namespace game::hud

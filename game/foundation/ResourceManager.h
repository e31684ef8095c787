#pragma once

#include "engine/audio/ClipProvider.h"
#include "engine/render/SpriteProvider.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/foundation/VResources.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
struct AudioClip;
}  // namespace engine

namespace game::foundation
{

// Finds packaged assets by name under fixed folders. Templates, sprites and icons are looked up
// under their lower-cased name and cached for the run; music and sound clips keep the name's case
// and are read again until found, then the same clip comes back for the same name, so playing
// and stopping by name meet. While it lives it is the world's sprite and clip provider, so the
// sprite and clip names templates give ("Resources/food01", "Sfx/buttonclick") resolve.
class ResourceManager final : public GlobalSingletonBehaviour<ResourceManager>,
                              public engine::SpriteProvider,
                              public engine::ClipProvider
{
public:
    static constexpr std::string_view TYPE_NAME = "ResourceManager";

    // "Objects/<name>".
    [[nodiscard]] TemplateAsset GetObjectPrefab(std::string_view name) const;
    // "Resources/<name>".
    [[nodiscard]] SpriteAsset GetResourceSprite(std::string_view name) const;
    // "Tasks_Icons/<name>".
    [[nodiscard]] SpriteAsset GetTaskIconSprite(std::string_view name) const;
    // "Tutorials/<name>".
    [[nodiscard]] TemplateAsset GetTutorial(std::string_view name) const;
    // "Awards/<name>".
    [[nodiscard]] SpriteAsset GetAwardIcon(std::string_view name) const;

    // "Music/<name>" and "Sfx/<name>"; none when missing (the caller reports it).
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> GetMusic(std::string_view name);
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> GetSfx(std::string_view name);
    // A clip by its packaged path ("Sfx/buttonclick"), the extension found; none when missing.
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> GetClip(std::string_view path);

    // The packaged sprite of that path; a sprite without a picture (the placeholder) when missing.
    [[nodiscard]] engine::Sprite FindSprite(std::string_view name) override;
    // A clip path, or a bare name looked up under "Sfx/" and then "Music/".
    [[nodiscard]] std::shared_ptr<engine::AudioClip> FindClip(std::string_view name) override;

    // ASCII lower case, as the lower-cased folders are stored.
    [[nodiscard]] static std::string ToLower(std::string_view name);

protected:
    void DoAwake() override;
    void DoDestroy() override;
};

}  // namespace game::foundation

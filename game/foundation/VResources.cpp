/*
 * Finds and loads packaged templates and sprites for the cache behind VResources::Load, whose
 * empty AssetKind tag picks the LoadAsset overload. A template path goes straight to the template
 * library, while a sprite path is first matched to a picture file, then loaded through the
 * renderer and wrapped as a sprite covering the whole texture. The services are looked up at each
 * call and a missing one gives an empty result. The cache keeps that result for the run, so the
 * services must be in place before a path is first requested.
 */
#include "game/foundation/VResources.h"

#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <array>

namespace game::foundation
{

namespace
{
// The order is a precedence: if both "hero.png" and "hero.svg" exist, the first is used.
constexpr std::array<std::string_view, 4> PICTURE_EXTENSIONS{".png", ".svg", ".jpg", ".jpeg"};
// Packaged pictures are drawn at two pixels per world unit (an SVG declares twice its view box), so
// a picture's view box, a template's hit rectangle and its work points share one unit.
constexpr float PACKAGED_PIXELS_PER_UNIT = 2.0F;
}  // namespace

std::optional<std::filesystem::path> VResources::FindFile(std::string_view path,
                                                          std::span<const std::string_view> extensions)
{
    const auto* packaged = engine::World::Current().Service<engine::Packaged>();
    if (packaged == nullptr)
    {
        return std::nullopt;
    }
    std::error_code error;
    for (const std::string_view extension : extensions)
    {
        auto file = packaged->AssetPath(std::string(path) + std::string(extension));
        // With the error code a file system failure does not throw; it counts as no file, and the
        // next extension is tried.
        if (file && std::filesystem::is_regular_file(*file, error))
        {
            return file;
        }
    }
    return std::nullopt;
}

namespace detail
{

TemplateAsset LoadAsset(AssetKind<TemplateAsset> /*kind*/, std::string_view path)
{
    auto* templates = engine::World::Current().Service<engine::TemplateLibrary>();
    if (templates == nullptr)
    {
        engine::log::Warning("Template \"{}\" not loaded: no template library", path);
        return nullptr;
    }
    // The library logs a template it does not have.
    return templates->Load(path);
}

SpriteAsset LoadAsset(AssetKind<SpriteAsset> /*kind*/, std::string_view path)
{
    const auto file = VResources::FindFile(path, PICTURE_EXTENSIONS);
    if (!file)
    {
        engine::log::Warning("Sprite \"{}\" not found", path);
        return nullptr;
    }
    auto* renderer = engine::World::Current().Service<engine::Renderer>();
    if (renderer == nullptr)
    {
        engine::log::Warning("Sprite \"{}\" not loaded: no renderer", path);
        return nullptr;
    }
    const std::string name = std::filesystem::path(std::string(path)).filename().string();
    std::shared_ptr<engine::Texture> texture = renderer->LoadTexture(*file, name);
    if (texture == nullptr)
    {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = name;
    // The size is read before the texture is moved into Source. A texture of 200 by 100 pixels
    // measures 100 by 50 world units.
    sprite->Region = {0.0F, 0.0F, static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
    sprite->Source = std::move(texture);
    sprite->PixelsPerUnit = PACKAGED_PIXELS_PER_UNIT;
    return sprite;
}

}  // namespace detail

}  // namespace game::foundation

/*
 * Turns asset names into folder paths and loads what they name. Sprites and templates go through
 * VResources under a lower-cased name, while clips go through LoadClipAt, which finds the file by
 * extension, has the run's audio device load it and keeps the clip in a per-run map. DoAwake
 * registers the object as the world's sprite and clip provider, which routes lookups to FindSprite
 * and FindClip, and DoDestroy withdraws it.
 */
#include "game/foundation/ResourceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <array>
#include <map>

namespace game::foundation
{

namespace
{
constexpr std::array<std::string_view, 3> CLIP_EXTENSIONS{".ogg", ".wav", ".mp3"};

struct ClipCacheTag
{
};

std::string Join(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::shared_ptr<engine::AudioClip> LoadClipAt(const std::string& path)
{
    // Keyed by the path as spelled, without extension, so "Sfx/Click" and "Sfx/click" are separate
    // entries.
    auto& cache =
        PerRun<ClipCacheTag, std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>>();
    if (const auto it = cache.find(path); it != cache.end())
    {
        return it->second;
    }
    const auto file = VResources::FindFile(path, CLIP_EXTENSIONS);
    if (!file)
    {
        return nullptr;
    }
    // Asked for only once the file is found, so the warning below means that the clip exists but
    // cannot be loaded.
    auto* device = engine::World::Current().Service<engine::AudioDevice>();
    if (device == nullptr)
    {
        engine::log::Warning("Clip \"{}\" not loaded: no audio device", path);
        return nullptr;
    }
    // The clip is named by the part after the last slash: "Sfx/buttonclick" gives "buttonclick",
    // and a path without a slash is used whole.
    const std::size_t slash = path.rfind('/');
    std::shared_ptr<engine::AudioClip> clip =
        device->LoadClip(*file, slash == std::string::npos ? path : path.substr(slash + 1));
    // A failed load is not stored, so the next request tries again.
    if (clip != nullptr)
    {
        cache.emplace(path, clip);
    }
    return clip;
}
}  // namespace

std::string ResourceManager::ToLower(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
    {
        // Only A to Z change; digits, '/' and the bytes of non-ASCII letters stay as they are,
        // whatever the locale.
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

TemplateAsset ResourceManager::GetObjectPrefab(std::string_view name) const
{
    return VResources::Load<TemplateAsset>(Join("Objects", ToLower(name)));
}

SpriteAsset ResourceManager::GetResourceSprite(std::string_view name) const
{
    return VResources::Load<SpriteAsset>(Join("Resources", ToLower(name)));
}

SpriteAsset ResourceManager::GetTaskIconSprite(std::string_view name) const
{
    return VResources::Load<SpriteAsset>(Join("Tasks_Icons", ToLower(name)));
}

TemplateAsset ResourceManager::GetTutorial(std::string_view name) const
{
    return VResources::Load<TemplateAsset>(Join("Tutorials", ToLower(name)));
}

SpriteAsset ResourceManager::GetAwardIcon(std::string_view name) const
{
    return VResources::Load<SpriteAsset>(Join("Awards", ToLower(name)));
}

std::shared_ptr<engine::AudioClip> ResourceManager::GetMusic(std::string_view name)
{
    return LoadClipAt(Join("Music", name));
}

std::shared_ptr<engine::AudioClip> ResourceManager::GetSfx(std::string_view name)
{
    return LoadClipAt(Join("Sfx", name));
}

std::shared_ptr<engine::AudioClip> ResourceManager::GetClip(std::string_view path)
{
    return LoadClipAt(std::string(path));
}

engine::Sprite ResourceManager::FindSprite(std::string_view name)
{
    if (const SpriteAsset sprite = VResources::Load<SpriteAsset>(name))
    {
        return *sprite;
    }
    // The placeholder keeps the requested name.
    engine::Sprite missing;
    missing.Name = std::string(name);
    return missing;
}

std::shared_ptr<engine::AudioClip> ResourceManager::FindClip(std::string_view name)
{
    // A slash makes the name a full path, with no fallback to the two folders.
    if (name.find('/') != std::string_view::npos)
    {
        return GetClip(name);
    }
    if (auto sfx = GetSfx(name))
    {
        return sfx;
    }
    return GetMusic(name);
}

void ResourceManager::DoAwake()
{
    world().Provide<engine::SpriteProvider>(this);
    world().Provide<engine::ClipProvider>(this);
}

void ResourceManager::DoDestroy()
{
    // Each service is cleared only while it still points here, so a provider registered later by
    // another object stays in place.
    if (world().Service<engine::SpriteProvider>() == this)
    {
        world().Provide<engine::SpriteProvider>(nullptr);
    }
    if (world().Service<engine::ClipProvider>() == this)
    {
        world().Provide<engine::ClipProvider>(nullptr);
    }
}

}  // namespace game::foundation

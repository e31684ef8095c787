#pragma once

#include "game/foundation/PerRun.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine
{
struct Sprite;
struct TemplateNode;
}  // namespace engine

namespace game::foundation
{

// The kinds of packaged assets VResources reads.
using TemplateAsset = const engine::TemplateNode*;
using SpriteAsset = std::shared_ptr<const engine::Sprite>;

namespace detail
{
template <typename T>
struct AssetKind
{
};

// Each reads one packaged asset of its kind; none (and one logged line) when it is missing.
[[nodiscard]] TemplateAsset LoadAsset(AssetKind<TemplateAsset> kind, std::string_view path);
[[nodiscard]] SpriteAsset LoadAsset(AssetKind<SpriteAsset> kind, std::string_view path);

template <typename T>
struct CacheTag
{
};
}  // namespace detail

// Packaged assets by path, cached for the run: the first request of a path loads it, a miss
// included (it stays none), and every later request gets the same object. Each kind has its own
// cache, so asking a path for another kind never hands over an object of the wrong kind.
class VResources
{
public:
    template <typename T>
    [[nodiscard]] static T Load(std::string_view path)
    {
        auto& cache = PerRun<detail::CacheTag<T>, std::map<std::string, T, std::less<>>>();
        if (const auto it = cache.find(path); it != cache.end())
        {
            return it->second;
        }
        T loaded = detail::LoadAsset(detail::AssetKind<T>{}, path);
        cache.emplace(std::string(path), loaded);
        return loaded;
    }

    // The packaged asset file of `path` with the first of the extensions that exists; nothing
    // when none does or the path is not a safe relative one.
    [[nodiscard]] static std::optional<std::filesystem::path>
    FindFile(std::string_view path, std::span<const std::string_view> extensions);
};

}  // namespace game::foundation

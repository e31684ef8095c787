/*
 * Serves packaged files as text, textures or sprites through coroutines that wait one frame and
 * then read the whole file in one go. A texture request passes the bytes on to the renderer for
 * decoding, and a sprite request awaits the texture request and wraps its result. Failure reaches
 * the caller as an empty string or a null pointer, so each result has to be checked before use.
 */
#include "game/foundation/StreamingAssetsLoader.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <optional>

namespace game::foundation
{

namespace
{
struct ReadResult
{
    std::string FullPath;
    std::optional<std::string> Bytes;
};

ReadResult ReadPackaged(const std::string& path)
{
    const auto* packaged = engine::World::Current().Service<engine::Packaged>();
    if (packaged == nullptr)
    {
        engine::log::Warning("\"{}\" not read: no packaged data", path);
        return {path, std::nullopt};
    }
    // An unsafe path names no packaged file; it reads like a missing one.
    const auto full = packaged->DataPath(path);
    // The fallback built from the root folder only gives the log line something to show; Bytes
    // stays empty in that case, so nothing is read from it.
    const std::string fullPath = full ? full->string() : packaged->DataRoot().string() + "/" + path;
    return {fullPath, full ? engine::ReadWholeFile(*full) : std::nullopt};
}

std::shared_ptr<engine::Texture> Decode(const ReadResult& read, const std::string& name)
{
    if (!read.Bytes)
    {
        engine::log::Info("{}, error: file not found or unreadable", read.FullPath);
        return nullptr;
    }
    auto* renderer = engine::World::Current().Service<engine::Renderer>();
    if (renderer == nullptr)
    {
        engine::log::Info("{}, error: no renderer to decode it", read.FullPath);
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = renderer->TextureFromBytes(*read.Bytes, name);
    if (texture == nullptr)
    {
        engine::log::Info("{}, error: not a picture that can be decoded", read.FullPath);
        return nullptr;
    }
    // Relative to the packaged folder: a log line names no folder of the player's machine.
    engine::log::Info("{}, loaded texture file.", name);
    return texture;
}
}  // namespace

engine::Task<std::string> StreamingAssetsLoader::GetText(std::string path)
{
    // The request is sent now and answers no earlier than the next frame.
    co_await engine::NextFrame();
    ReadResult read = ReadPackaged(path);
    // A file that exists but holds nothing gives the same empty string as one that could not be
    // read.
    co_return read.Bytes ? std::move(*read.Bytes) : std::string();
}

engine::Task<std::shared_ptr<engine::Texture>> StreamingAssetsLoader::GetTexture2D(std::string path)
{
    co_await engine::NextFrame();
    const ReadResult read = ReadPackaged(path);
    co_return Decode(read, path);
}

engine::Task<std::shared_ptr<const engine::Sprite>> StreamingAssetsLoader::GetSprite(std::string path)
{
    std::shared_ptr<engine::Texture> texture = co_await GetTexture2D(path);
    if (texture == nullptr)
    {
        co_return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = path;
    // The size must be taken before the texture is moved into Source below, which leaves the local
    // pointer null. A 256 by 128 picture gives the region {0, 0, 256, 128}.
    sprite->Region = {0.0F, 0.0F, static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
    sprite->Source = std::move(texture);
    sprite->Pivot = {0.5F, 0.5F};
    sprite->PixelsPerUnit = 1.0F;
    co_return sprite;
}

}  // namespace game::foundation

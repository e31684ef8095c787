/*
 * Supplies two interchangeable readers of data text: one asks the world's packaged data without
 * suspending, the other awaits the streaming loader.
 */
#include "game/level/DataText.h"

#include "engine/assets/Packaged.h"
#include "engine/core/World.h"
#include "game/foundation/StreamingAssetsLoader.h"

namespace game::level
{
namespace
{
engine::Task<std::optional<std::string>> ReadPackaged(engine::World* world, std::string relativePath)
{
    // Looked up at each read rather than when the reader is made; without the service the read
    // yields nothing.
    const engine::Packaged* packaged = world->Service<engine::Packaged>();
    if (packaged == nullptr)
    {
        co_return std::optional<std::string>();
    }
    co_return packaged->ReadData(relativePath);
}

engine::Task<std::optional<std::string>> ReadStreaming(std::string relativePath)
{
    std::string text = co_await foundation::StreamingAssetsLoader::GetText(std::move(relativePath));
    co_return std::optional<std::string>(std::move(text));
}
}  // namespace

DataTextReader PackagedDataReader(engine::World& world)
{
    // The reader keeps only this pointer, so the world must outlive its reads.
    engine::World* target = &world;
    return [target](std::string relativePath) { return ReadPackaged(target, std::move(relativePath)); };
}

DataTextReader StreamingTextReader()
{
    return [](std::string relativePath) { return ReadStreaming(std::move(relativePath)); };
}

}  // namespace game::level

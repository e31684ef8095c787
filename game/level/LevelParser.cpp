#include "game/level/LevelParser.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/LevelReader.h"

#include <fmt/format.h>

namespace game::level
{

LevelParser::LevelParser(engine::World& world)
    : LevelParser(world, PackagedDataReader(world))
{
}

LevelParser::LevelParser(engine::World& world, DataTextReader reader)
    : m_world(world)
    , m_reader(std::move(reader))
{
}

LevelParser& LevelParser::Instance()
{
    LevelParser* instance = engine::World::Current().Service<LevelParser>();
    CW_ASSERT(instance != nullptr, "no level parser is provided to the world");
    return *instance;
}

std::string LevelParser::LevelFilePath(int numLevel)
{
    return fmt::format("Levels/Level{:02}/Level.txt", numLevel);
}

std::string LevelParser::LevelBackPath(int numLevel)
{
    return fmt::format("Levels/Level{:02}/LevelBack.jpg", numLevel);
}

engine::Task<std::shared_ptr<const Level>> LevelParser::GetLevel(int numLevel)
{
    if (const auto cached = m_cachedLevels.find(numLevel); cached != m_cachedLevels.end())
    {
        co_return cached->second;
    }
    const std::string text = co_await GetJsonLevelAsync(numLevel);
    if (text.empty())
    {
        engine::log::Error("Json level {} is empty", numLevel);
        co_return std::shared_ptr<const Level>();
    }
    auto level = std::make_shared<const Level>(ReadLevel(text, numLevel));
    // Two overlapping reads of one number still hand out one object.
    const auto stored = m_cachedLevels.emplace(numLevel, std::move(level));
    co_return stored.first->second;
}

engine::Task<std::string> LevelParser::GetJsonLevelAsync(int numLevel)
{
    std::optional<std::string> text = co_await m_reader(LevelFilePath(numLevel));
    co_return text ? std::move(*text) : std::string();
}

engine::Task<std::optional<engine::Sprite>> LevelParser::GetLevelBack(int numLevel)
{
    const std::string path = LevelBackPath(numLevel);
    const std::optional<std::string> bytes = co_await m_reader(path);
    if (!bytes)
    {
        engine::log::Info("{}, error: the file cannot be read", path);
        co_return std::optional<engine::Sprite>();
    }
    engine::Renderer* renderer = m_world.Service<engine::Renderer>();
    if (renderer == nullptr)
    {
        engine::log::Warning("{}: no renderer to decode the picture", path);
        co_return std::optional<engine::Sprite>();
    }
    std::shared_ptr<engine::Texture> texture = renderer->TextureFromBytes(*bytes, path);
    if (texture == nullptr)
    {
        engine::log::Info("{}, error: the picture cannot be decoded", path);
        co_return std::optional<engine::Sprite>();
    }
    engine::log::Info("{}, loaded texture file.", path);
    engine::Sprite sprite;
    sprite.Name = path;
    sprite.Region = {0.0F, 0.0F, static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
    sprite.Pivot = {0.5F, 0.5F};
    sprite.PixelsPerUnit = 1.0F;
    sprite.Source = std::move(texture);
    co_return std::optional<engine::Sprite>(std::move(sprite));
}

}  // namespace game::level

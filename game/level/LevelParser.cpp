/*
 * Turns a level number into packaged-data paths and loads what lies there. A level's text comes
 * through the stored reader, is parsed by ReadLevel and then kept in a map by number, so later
 * calls skip both steps. The map belongs to one parser object, which Instance keeps per run.
 * Backgrounds bypass the reader and the map and go straight to the streaming assets loader.
 */
#include "game/level/LevelParser.h"

#include "engine/core/Log.h"
#include "game/foundation/PerRun.h"
#include "game/foundation/StreamingAssetsLoader.h"
#include "game/level/LevelReader.h"

#include <fmt/format.h>

namespace game::level
{

LevelParser::LevelParser()
    : LevelParser(StreamingTextReader())
{
}

LevelParser::LevelParser(DataTextReader reader)
    : m_reader(std::move(reader))
{
}

LevelParser& LevelParser::Instance()
{
    return foundation::PerRun<LevelParser, LevelParser>();
}

std::string LevelParser::LevelFilePath(int numLevel)
{
    // The width of two is a minimum, so 123 gives "Level123".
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
    // emplace leaves an existing entry alone, so the slower of two overlapping reads drops its own
    // level and returns the one stored first.
    co_return stored.first->second;
}

engine::Task<std::string> LevelParser::GetJsonLevelAsync(int numLevel)
{
    std::optional<std::string> text = co_await m_reader(LevelFilePath(numLevel));
    co_return text ? std::move(*text) : std::string();
}

engine::Task<std::shared_ptr<const engine::Sprite>> LevelParser::GetLevelBack(int numLevel)
{
    std::shared_ptr<const engine::Sprite> sprite =
        co_await foundation::StreamingAssetsLoader::GetSprite(LevelBackPath(numLevel));
    co_return sprite;
}

}  // namespace game::level

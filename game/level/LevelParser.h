#pragma once

#include "engine/render/Texture.h"
#include "game/level/DataText.h"
#include "game/level/Level.h"

#include <map>
#include <memory>
#include <string>

namespace game::level
{

// Reads level files from the packaged data and keeps each level read for the rest of the run, so
// the campaign map and every start of a level read a file once.
class LevelParser
{
public:
    // Reads through the packaged-data loader, or through the given reader.
    LevelParser();
    explicit LevelParser(DataTextReader reader);

    // The parser of the current world's run, with its cache.
    [[nodiscard]] static LevelParser& Instance();

    // "Levels/Level05/Level.txt": the number with at least two digits.
    [[nodiscard]] static std::string LevelFilePath(int numLevel);
    [[nodiscard]] static std::string LevelBackPath(int numLevel);

    // The level of that number, the same object for every caller. An empty or unreadable file
    // logs "Json level N is empty" and gives none; a damaged one fails with a LevelError. Neither
    // is cached, so a later call reads the file again.
    [[nodiscard]] engine::Task<std::shared_ptr<const Level>> GetLevel(int numLevel);

    // The level's background as a sprite of 1 unit per pixel, pivot at its centre; none when the
    // picture cannot be read or decoded. Not cached.
    [[nodiscard]] static engine::Task<std::shared_ptr<const engine::Sprite>> GetLevelBack(int numLevel);

    // The level file's text; empty when it cannot be read.
    [[nodiscard]] engine::Task<std::string> GetJsonLevelAsync(int numLevel);

private:
    DataTextReader m_reader;
    std::map<int, std::shared_ptr<const Level>> m_cachedLevels;
};

}  // namespace game::level

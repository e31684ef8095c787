#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace engine
{
class World;
}  // namespace engine

namespace game::level
{

// Reads a packaged data file by its relative path ("Configs/Actions.csv"); nothing when the file
// cannot be read. The loaders take one so tests can count reads or hold a read back.
using DataTextReader = std::function<engine::Task<std::optional<std::string>>(std::string relativePath)>;

// Reads the world's packaged data at once and tells a missing file from an empty one.
[[nodiscard]] DataTextReader PackagedDataReader(engine::World& world);

// Reads through the packaged-data loader (answers in the next frame); a missing file reads empty.
[[nodiscard]] DataTextReader StreamingTextReader();

}  // namespace game::level

#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine
{
struct Sprite;
struct Texture;
}  // namespace engine

namespace game::foundation
{

// Reads of the packaged data folder ("Levels/Level01/Level.txt", "/" between folders) as tasks
// that complete on the main thread in the frame after they are awaited, as a local request did.
class StreamingAssetsLoader
{
public:
    // The file's text; empty when it cannot be read (callers treat empty as missing data).
    [[nodiscard]] static engine::Task<std::string> GetText(std::string path);
    // The decoded picture, or none (logged at information level either way).
    [[nodiscard]] static engine::Task<std::shared_ptr<engine::Texture>> GetTexture2D(std::string path);
    // A sprite over the whole picture, pivot at its centre, one pixel per unit; none without one.
    [[nodiscard]] static engine::Task<std::shared_ptr<const engine::Sprite>> GetSprite(std::string path);
};

}  // namespace game::foundation

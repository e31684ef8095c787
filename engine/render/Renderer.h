#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

// Decodes pictures and draws frames. The SDL backend draws; the null one only decodes sizes.
class Renderer
{
public:
    virtual ~Renderer() = default;

    // Decodes a PNG or JPEG file; null (after one logged line) when it cannot be decoded.
    [[nodiscard]] virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file, std::string name) = 0;
    // Decodes a picture from bytes already read (packaged data read by the loaders).
    [[nodiscard]] virtual std::shared_ptr<Texture> TextureFromBytes(const std::string& bytes, std::string name) = 0;
};

}  // namespace engine

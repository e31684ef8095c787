#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

// A loaded sound or music clip; the device keeps its decoded data under `BackendId`. `Length` is
// in seconds.
struct AudioClip
{
    std::string Name;
    std::filesystem::path File;
    float Length = 0.0F;
    std::uint32_t BackendId = 0;
};

}  // namespace engine

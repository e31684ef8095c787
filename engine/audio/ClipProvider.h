#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace engine
{

// Resolves the clip names templates give to loaded clips; the game's asset lookup provides one as
// a world service. Null when the name is unknown.
class ClipProvider
{
public:
    virtual ~ClipProvider() = default;
    [[nodiscard]] virtual std::shared_ptr<AudioClip> FindClip(std::string_view name) = 0;
};

}  // namespace engine

#pragma once

#include "engine/io/DataFolder.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"

#include <optional>
#include <string>

namespace profile_test
{

// The player's profile as its file in `folder` holds it now, read without the store. Nothing when
// the file is missing; nothing, with the reason in `damage` when given, when it cannot be read.
inline std::optional<game::foundation::ProfileData>
ReadProfileFile(const engine::DataFolder& folder, const std::string& name, std::string* damage = nullptr)
{
    const auto bytes = folder.Read("Profiles/" + name + ".profile");
    if (!bytes.Ok())
    {
        return std::nullopt;
    }
    auto document = engine::nrbf::Read(bytes.Get(), game::foundation::profile_format::FileReadOptions());
    if (!document.Ok())
    {
        if (damage != nullptr)
        {
            *damage = document.Error();
        }
        return std::nullopt;
    }
    auto profile = game::foundation::ProfileData::FromObjectData(document.Get().Root);
    if (!profile.Ok())
    {
        if (damage != nullptr)
        {
            *damage = profile.Error();
        }
        return std::nullopt;
    }
    return std::move(profile.Get());
}

}  // namespace profile_test

#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfValue.h"
#include "game/foundation/PersistentObject.h"

#include <string>

namespace game::foundation
{

// One player: the name, which is also the base of the profile's file name, and the per-profile
// values. Written with the members "values" then "name".
class ProfileData final : public PersistentObject
{
public:
    explicit ProfileData(std::string name);
    ProfileData(std::string name, Entries values);

    // The reading constructor: a "ProfileData" record (any namespace) with "values" and "name".
    [[nodiscard]] static engine::Result<ProfileData> FromObjectData(const engine::nrbf::Value& root);

    [[nodiscard]] engine::nrbf::ClassPtr GetObjectData() const override;

    std::string Name;
};

}  // namespace game::foundation

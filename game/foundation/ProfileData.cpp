/*
 * Turns a profile into a class record for its file and rebuilds one from such a record, leaving
 * the values to the shared format code and handling only the name itself.
 */
#include "game/foundation/ProfileData.h"

#include "game/foundation/ProfileFormat.h"

namespace game::foundation
{

ProfileData::ProfileData(std::string name)
    : Name(std::move(name))
{
}

ProfileData::ProfileData(std::string name, Entries values)
    : PersistentObject(std::move(values))
    , Name(std::move(name))
{
}

engine::Result<ProfileData> ProfileData::FromObjectData(const engine::nrbf::Value& root)
{
    using R = engine::Result<ProfileData>;
    auto values = profile_format::DecodeRootValues(root, profile_format::PROFILE_CLASS);
    if (!values.Ok())
    {
        return R::Failure(values.Error());
    }
    // The std::get cannot throw here, because DecodeRootValues succeeds only for a root holding a
    // non-null class record. A name member that is absent or not text fails the whole read.
    const engine::nrbf::Member* name = std::get<engine::nrbf::ClassPtr>(root)->Find("name");
    const auto* text = name != nullptr ? std::get_if<std::string>(&name->Data) : nullptr;
    if (text == nullptr)
    {
        return R::Failure("ProfileData without a name");
    }
    return R::Success(ProfileData(*text, std::move(values.Get())));
}

engine::nrbf::ClassPtr ProfileData::GetObjectData() const
{
    auto record = std::make_shared<engine::nrbf::Class>();
    record->Name = std::string(profile_format::PROFILE_CLASS);
    record->Library = std::string(profile_format::GAME_LIBRARY);
    record->Members.push_back(ValuesMember());
    record->Members.push_back({"name", engine::nrbf::TypeInfo::String(), Name});
    return record;
}

}  // namespace game::foundation

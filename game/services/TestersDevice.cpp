/*
 * Supplies the id that stands for this installation. The first request in a run loads the stored
 * id or makes and stores a new one, and later requests return the same string from the run's slot.
 * Storage trouble never stops the caller from getting an id; it only shortens how long that id
 * holds.
 */
#include "game/services/TestersDevice.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "game/foundation/PerRun.h"

#include <array>
#include <cstdint>
#include <random>

namespace game::services
{

namespace
{

struct DeviceIdTag;

// 128 random bits as 32 hex digits in five groups, like any installation id.
std::string MakeId()
{
    std::random_device source;
    // The groups add up to 32 digits; with four dashes the id has 36 characters, within the limit
    // IsValidId checks.
    constexpr std::array<int, 5> GROUPS = {8, 4, 4, 4, 12};
    constexpr const char* HEX = "0123456789abcdef";
    std::string id;
    for (std::size_t g = 0; g < GROUPS.size(); ++g)
    {
        if (g > 0)
        {
            id += '-';
        }
        for (int i = 0; i < GROUPS.at(g); ++i)
        {
            id += HEX[source() % 16U];
        }
    }
    return id;
}

std::string LoadOrMake(const engine::DataFolder* folder)
{
    if (folder != nullptr && folder->Exists(TestersDevice::FILE_NAME))
    {
        // The two extra bytes leave room for a line end of "\r\n" after an id of full length, 66
        // in all.
        engine::Result<std::string> stored =
            folder->Read(TestersDevice::FILE_NAME, TestersDevice::MAX_ID_LENGTH + 2);
        // A failed read becomes an empty id, which IsValidId refuses.
        std::string id = stored.Ok() ? stored.Get() : std::string();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        {
            id.pop_back();
        }
        if (TestersDevice::IsValidId(id))
        {
            return id;
        }
        // An unreadable file may still hold a good id, so it is neither moved nor overwritten and
        // a later run can use it.
        if (folder->ReadDenied(TestersDevice::FILE_NAME))
        {
            engine::log::Warning("The device id file cannot be read; a new id holds for this run");
            return MakeId();
        }
        folder->MoveAside(TestersDevice::FILE_NAME, "not a device id");
    }
    std::string id = MakeId();
    if (folder != nullptr && !folder->Write(TestersDevice::FILE_NAME, id + "\n").Ok())
    {
        engine::log::Warning("The device id could not be stored; it holds for this run only");
    }
    return id;
}

}  // namespace

const std::string& TestersDevice::DeviceUniqueIdentifier()
{
    std::string& id = foundation::PerRun<DeviceIdTag, std::string>();
    // Empty means not loaded yet; this works because LoadOrMake never returns an empty id.
    if (id.empty())
    {
        id = LoadOrMake(engine::World::Current().Service<engine::DataFolder>());
    }
    return id;
}

bool TestersDevice::IsValidId(std::string_view id)
{
    if (id.empty() || id.size() > MAX_ID_LENGTH)
    {
        return false;
    }
    for (const char c : id)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '-' || c == '_';
        if (!plain)
        {
            return false;
        }
    }
    return true;
}

}  // namespace game::services

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::services
{

// This installation's unique identifier, as a tester list names a device: made once from the
// system's random source (never from the hardware) and kept in "device_id" in the data folder, so
// every later run reports the same one. A stored id that breaks the rule is moved aside and
// replaced; without a data folder the id holds for the run only.
class TestersDevice
{
public:
    static constexpr const char* FILE_NAME = "device_id";
    static constexpr std::size_t MAX_ID_LENGTH = 64;

    // The id of the running world's installation.
    [[nodiscard]] static const std::string& DeviceUniqueIdentifier();

    // Letters, digits, '-' and '_', 1 to MAX_ID_LENGTH of them.
    [[nodiscard]] static bool IsValidId(std::string_view id);
};

}  // namespace game::services

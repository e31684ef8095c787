#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/RemoteConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::services
{

// One tester device of the remote tester list.
struct Tester
{
    Tester() = default;

    Tester(std::string fullName, std::string deviceID)
        : FullName(std::move(fullName))
        , DeviceID(std::move(deviceID))
    {
    }

    std::string FullName;
    std::string DeviceID;
};

// Tells whether this device is a tester's: signs in to the game services anonymously, fetches the
// remote configuration and looks for this device in its tester list. One instance lives across
// scene loads; a later copy removes its own object.
class TestersFeatures final : public engine::Component
{
public:
    static constexpr const char* COPY_DEVICE_ID_BOOL_NAME = "CopyDeviceID";
    static constexpr const char* TESTERS_JSON_NAME = "Testers";

    // Sent with the configuration request; the game asks nothing of them.
    struct UserAttributes
    {
    };

    struct AppAttributes
    {
    };

    // The live instance, or null.
    [[nodiscard]] static TestersFeatures* Instance();

    // This device is in the tester list of a configuration that arrived in this run.
    [[nodiscard]] bool IsAvailable() const { return m_isAvailable; }

    // The fetch-completed handler: copies the device id when the flag asks for it and reads the
    // tester list when there is one.
    void OnConfigReceived(const RemoteConfig::ConfigResponse& configResponse);
    // No list: nothing. Otherwise true from the first tester whose id equals this device's exactly.
    void InitializeIsAvailable(const std::optional<std::vector<Tester>>& testers);

    // The tester list from its JSON text: an array of {"FullName", "DeviceID"} texts. A list of
    // any other shape is refused with a warning that leaves the text out.
    [[nodiscard]] static std::optional<std::vector<Tester>> ParseTesters(std::string_view json);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] engine::Routine StartUp();

    bool m_isAvailable = false;
    bool m_registered = false;
};

// Marks an object only a tester device keeps: at wake it removes its whole object unless this
// device is already known as a tester's.
class TesterOnly final : public engine::Component
{
protected:
    void Awake() override;
};

}  // namespace game::services

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::services
{

// The analytics service on this machine: while collecting, each custom event is queued as one
// JSON line ({"event": name, "params": {...}}) and a flush appends the queue to "analytics.log"
// in the data folder. Nothing leaves the machine; events sent while stopped are dropped.
class AnalyticsLog
{
public:
    static constexpr const char* FILE_NAME = "analytics.log";
    // Where the service's privacy page would be.
    static constexpr const char* PRIVACY_URL = "https://example.com/analytics/privacy";

    using Params = std::vector<std::pair<std::string, int>>;

    // No folder: events are counted but written nowhere.
    explicit AnalyticsLog(std::filesystem::path file = {});

    void StartDataCollection() { m_collecting = true; }

    void StopDataCollection() { m_collecting = false; }

    [[nodiscard]] bool IsCollecting() const { return m_collecting; }

    void CustomEvent(std::string_view name, const Params& params = {});
    // Appends the queued lines to the file; a write failure is logged and the lines dropped.
    void Flush();

    [[nodiscard]] int FlushCount() const { return m_flushes; }

private:
    std::filesystem::path m_file;
    std::vector<std::string> m_pending;
    bool m_collecting = false;
    int m_flushes = 0;
};

}  // namespace game::services

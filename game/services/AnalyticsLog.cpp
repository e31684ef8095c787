/*
 * Events wait in memory as finished JSON lines until a flush appends them to the file. Stopping
 * the collection acts on the queueing step alone, so lines queued before a stop still reach the
 * file with the next flush.
 */
#include "game/services/AnalyticsLog.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game::services
{

AnalyticsLog::AnalyticsLog(std::filesystem::path file)
    : m_file(std::move(file))
{
}

void AnalyticsLog::CustomEvent(std::string_view name, const Params& params)
{
    if (!m_collecting)
    {
        return;
    }
    // The ordered type keeps insertion order, so "event" comes before "params" and the parameters
    // keep the caller's order.
    nlohmann::ordered_json line;
    line["event"] = name;
    // Set even without parameters, so such an event still writes an empty object under "params".
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
    {
        line["params"][key] = value;
    }
    m_pending.push_back(line.dump());
}

void AnalyticsLog::Flush()
{
    // Counted before the early return, so a flush with nothing to write counts too.
    ++m_flushes;
    if (m_pending.empty() || m_file.empty())
    {
        m_pending.clear();
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    // An append-only log: a torn last line after a crash costs one event, never earlier ones.
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    for (const std::string& line : m_pending)
    {
        out << line << '\n';
    }
    out.flush();
    if (!out)
    {
        engine::log::Warning("Analytics: could not append to {}", m_file.string());
    }
    m_pending.clear();
}

}  // namespace game::services

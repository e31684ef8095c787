/*
 * Holds the settings as one JSON object in memory, read from disk once by the constructor and
 * written back whole by Save. Setters and deletes change just the memory, so what is not saved is
 * lost with the object. Loading also settles m_keepFile, which Save checks before it writes
 * anything.
 */
#include "engine/io/Preferences.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <limits>
#include <system_error>

namespace engine
{

Preferences::Preferences(std::filesystem::path folder)
    : m_file(folder / FILE_NAME)
{
    Load();
}

void Preferences::Load()
{
    // Set first, so that each early return below leaves an object that find and operator[] can
    // work on.
    m_values = nlohmann::json::object();
    // Comes before the existence check, because a crash during the very first save can leave a
    // temporary file and no preferences file.
    RemoveStaleTemporaries(m_file.parent_path());
    std::error_code error;
    if (!std::filesystem::exists(m_file, error))
    {
        return;
    }
    // Must come before the read: a refused read would otherwise count as damage and the file would
    // be renamed.
    if (ReadDenied(m_file))
    {
        log::Error("Preferences \"{}\" cannot be read for lack of permission; left in place and not "
                   "written in this run",
                   m_file.string());
        m_keepFile = true;
        return;
    }
    const Result<std::string> text = ReadFileAtMost(m_file, MAX_FILE_BYTES);
    if (!text.Ok())
    {
        // Once the file is moved away its name is free and Save may write; if the move failed, the
        // flag protects what is still there.
        m_keepFile = !MoveAsideDamaged(m_file, text.Error()).has_value();
        return;
    }
    // The last argument turns exceptions off, so bad syntax gives a discarded value instead of a
    // throw.
    nlohmann::json parsed = nlohmann::json::parse(text.Get(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        m_keepFile =
            !MoveAsideDamaged(m_file, parsed.is_discarded() ? "not JSON" : "not a JSON object").has_value();
        return;
    }
    m_values = std::move(parsed);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string())
    {
        return std::string(fallback);
    }
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    const auto it = m_values.find(key);
    // Accepts signed and unsigned integers alike; a number written as 2.0 is held as a float and
    // gives the fallback.
    if (it == m_values.end() || !it->is_number_integer())
    {
        return fallback;
    }
    // Unsigned values are compared as unsigned. Read as signed, 18446744073709551615 would turn
    // into -1 and pass the range check below; here it exceeds the largest int and gives the
    // fallback.
    if (it->is_number_unsigned())
    {
        const auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : fallback;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        return fallback;
    }
    return static_cast<int>(value);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    // Replaces an existing value whatever its JSON type, so a key that held a number becomes text.
    m_values[std::string(key)] = std::string(value);
}

void Preferences::SetInt(std::string_view key, int value)
{
    m_values[std::string(key)] = value;
}

bool Preferences::HasKey(std::string_view key) const
{
    return m_values.contains(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    const auto it = m_values.find(key);
    if (it != m_values.end())
    {
        m_values.erase(it);
    }
}

void Preferences::DeleteAll()
{
    m_values = nlohmann::json::object();
}

Result<void> Preferences::Save() const
{
    if (m_keepFile)
    {
        return Result<void>::Failure(
            fmt::format("\"{}\" could not be read and is kept as it is in this run", m_file.string()));
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    std::string text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return WriteFileAtomic(m_file, text);
}

}  // namespace engine

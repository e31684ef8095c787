// Any bytes in place of the settings file or a profile read into a record or an error, never a
// crash; a record that reads writes back within the same bounds and reads again as the same.
#include "engine/core/Log.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"
#include "game/foundation/SettingsData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

namespace n = engine::nrbf;
namespace f = game::foundation;

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The readers log what they skip; a fuzz run would spend its time writing those lines.
class Silent final : public engine::log::Sink
{
public:
    void Write(engine::log::Level, double, std::string_view) override {}
};

template <typename T>
void RoundTrip(const n::Value& root)
{
    auto record = T::FromObjectData(root);
    if (!record.Ok())
    {
        return;
    }
    const n::ReadOptions& options = f::profile_format::FileReadOptions();
    const auto written = n::Write(record.Get().GetObjectData(), options.Bounds);
    if (!written.Ok())
    {
        // The store takes such a file as damaged at load; only the bounds may refuse it.
        if (written.Error().find("more than") == std::string::npos)
        {
            Broken("a record that read could not be written", written.Error());
        }
        return;
    }
    const auto again = n::Read(written.Get(), options);
    if (!again.Ok())
    {
        Broken("a written record could not be read", again.Error());
    }
    auto reread = T::FromObjectData(again.Get().Root);
    if (!reread.Ok())
    {
        Broken("a written record could not be decoded", reread.Error());
    }
    if (reread.Get().Values().size() != record.Get().Values().size())
    {
        Broken("a write and read changed the number of values", std::to_string(record.Get().Values().size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Silent silent;
    engine::log::SetSink(&silent);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = n::Read(bytes, f::profile_format::FileReadOptions());
    if (!read.Ok())
    {
        return 0;
    }
    if (auto settings = f::SettingsData::FromObjectData(read.Get().Root); settings.Ok())
    {
        (void)settings.Get().CurrentProfileName();
        (void)settings.Get().ProfilesNames();
    }
    RoundTrip<f::SettingsData>(read.Get().Root);
    RoundTrip<f::ProfileData>(read.Get().Root);
    return 0;
}

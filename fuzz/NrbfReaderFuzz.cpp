// Feeds arbitrary bytes to the MS-NRBF reader. Beyond "no crash, no sanitizer report": whatever
// reads must write again, and what is written must read back to the same content.
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

namespace n = engine::nrbf;

[[noreturn]] void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The game reads its maps, lists and arrays through these; they must refuse, never crash.
void ReadShapes(const n::Value& value)
{
    (void)n::ReadStringMap(value);
    (void)n::ReadList(value);
    (void)n::ReadStringArray(value);
    (void)n::ReadEnum(value);
    if (const auto* c = std::get_if<n::ClassPtr>(&value); c != nullptr && *c)
    {
        for (const n::Member& member : (*c)->Members)
        {
            (void)n::ReadStringMap(member.Data);
            (void)n::ReadList(member.Data);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = n::Read(bytes);
    if (!read.Ok())
    {
        return 0;
    }
    ReadShapes(read.Get().Root);
    const auto written = n::Write(read.Get().Root);
    if (!written.Ok())
    {
        // Only the bounds may refuse what was read: an object shared in place is written in each
        // place, which can take more slots than the stream that shared it.
        if (written.Error().find("more than") == std::string::npos)
        {
            Broken("read content could not be written", written.Error());
        }
        return 0;
    }
    const auto again = n::Read(written.Get());
    if (!again.Ok())
    {
        Broken("written stream could not be read", again.Error());
    }
    if (!n::DeepEqual(read.Get().Root, again.Get().Root))
    {
        Broken("content changed in a write and read", n::Describe(read.Get().Root, 400));
    }
    return 0;
}

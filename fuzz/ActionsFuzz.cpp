// Any table bytes read into rows, with at most one error, never a crash.
#include "game/level/ConfigManager.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = game::level::ReadActionsTable(text);
    for (const auto& [key, action] : table.Actions)
    {
        if (key.empty())
        {
            std::abort();
        }
        for (const auto& cost : action.NeedResources)
        {
            if (cost.Count <= 0)
            {
                std::abort();
            }
        }
    }
    return 0;
}

// Any text splits into a grid of the documented shape without crashing.
#include "game/foundation/CsvParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using game::foundation::CsvParser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto grid = CsvParser::SplitCsvGrid(text);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (grid.Rows() != lines + 1 || grid.Cell(grid.Columns() - 1, 0) != nullptr
        || grid.Cell(0, grid.Rows() - 1) != nullptr)
    {
        std::abort();
    }
    // Fields never hold a comma outside quotes, so the field count of a line is bounded by it.
    const auto fields = CsvParser::SplitCsvLine(text);
    if (fields.size() > size)
    {
        std::abort();
    }
    return 0;
}

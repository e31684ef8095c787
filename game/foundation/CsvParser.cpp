#include "game/foundation/CsvParser.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace game::foundation
{
namespace
{
constexpr char QUOTE = '"';

[[nodiscard]] bool EndsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// A quoted field starting at `open`: one or more parts, each a character other than a quote or a
// doubled quote, then the closing quote. Returns the closing quote's index, or npos. When the line
// ends inside the field the match falls back, as a backtracking matcher would, to the last doubled
// quote that follows at least one part, whose first quote then closes the field.
[[nodiscard]] std::size_t FindClosingQuote(std::string_view line, std::size_t open)
{
    std::size_t parts = 0;
    std::size_t fallback = std::string_view::npos;
    std::size_t i = open + 1;
    while (i < line.size())
    {
        if (line[i] != QUOTE)
        {
            ++i;
            ++parts;
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == QUOTE)
        {
            if (parts >= 1)
            {
                fallback = i;
            }
            i += 2;
            ++parts;
            continue;
        }
        return parts >= 1 ? i : std::string_view::npos;
    }
    return fallback;
}

[[nodiscard]] std::string HalveDoubledQuotes(std::string field)
{
    if (field.find("\"\"") == std::string::npos)
    {
        return field;
    }
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        out.push_back(field[i]);
        if (field[i] == QUOTE && i + 1 < field.size() && field[i + 1] == QUOTE)
        {
            ++i;
        }
    }
    return out;
}
}  // namespace

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> rows, std::size_t width)
    : m_rows(std::move(rows))
    , m_width(width)
{
}

const std::string* CsvGrid::Cell(std::size_t column, std::size_t row) const
{
    CW_ASSERT(column < Columns() && row < Rows(), "CSV cell outside the grid");
    if (row >= m_rows.size() || column >= m_rows[row].size())
    {
        return nullptr;
    }
    return &m_rows[row][column];
}

bool CsvGrid::IsEmpty(std::size_t column, std::size_t row) const
{
    const std::string* cell = Cell(column, row);
    return cell == nullptr || cell->empty();
}

CsvGrid CsvParser::SplitCsvGrid(std::string_view csvText)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t width = 0;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t feed = csvText.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? csvText.size() : feed;
        std::vector<std::string> fields = SplitCsvLine(csvText.substr(start, end - start));
        for (std::string& field : fields)
        {
            field = HalveDoubledQuotes(std::move(field));
        }
        width = std::max(width, fields.size());
        rows.push_back(std::move(fields));
        if (feed == std::string_view::npos)
        {
            break;
        }
        start = feed + 1;
    }
    return CsvGrid(std::move(rows), width);
}

std::vector<std::string> CsvParser::SplitCsvLine(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size())
    {
        if (EndsField(line[pos]))
        {
            // An empty field; a comma is consumed with it, anything else is stepped over.
            fields.emplace_back();
            ++pos;
            continue;
        }
        std::size_t next = std::string_view::npos;
        if (line[pos] == QUOTE)
        {
            const std::size_t close = FindClosingQuote(line, pos);
            if (close != std::string_view::npos)
            {
                fields.emplace_back(line.substr(pos + 1, close - pos - 1));
                next = close + 1;
            }
        }
        if (next == std::string_view::npos)
        {
            next = pos;
            while (next < line.size() && !EndsField(line[next]))
            {
                ++next;
            }
            fields.emplace_back(line.substr(pos, next - pos));
        }
        pos = next;
        if (pos < line.size() && line[pos] == ',')
        {
            ++pos;
        }
    }
    return fields;
}

}  // namespace game::foundation

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// Cells of a CSV text by [column, row]. The grid is one column wider and one row longer than the
// text's widest line and its line count; the extra column and row, and the cells past a line's own
// fields, are none.
class CsvGrid
{
public:
    CsvGrid() = default;
    CsvGrid(std::vector<std::vector<std::string>> rows, std::size_t width);

    [[nodiscard]] std::size_t Columns() const { return m_width + 1; }

    [[nodiscard]] std::size_t Rows() const { return m_rows.size() + 1; }

    // The cell's text, or null for none. Both indices must lie inside the grid.
    [[nodiscard]] const std::string* Cell(std::size_t column, std::size_t row) const;

    // True when the cell is none or holds the empty text.
    [[nodiscard]] bool IsEmpty(std::size_t column, std::size_t row) const;

private:
    // Kept per line rather than as a dense array: a long line in a long text must not cost
    // width x height cells.
    std::vector<std::vector<std::string>> m_rows;
    std::size_t m_width = 0;
};

// Splits CSV text (the actions table) into cells.
class CsvParser
{
public:
    // Lines at every line feed; fields by SplitCsvLine; a doubled double quote becomes one.
    [[nodiscard]] static CsvGrid SplitCsvGrid(std::string_view csvText);

    // The fields of one line. Quoted fields keep their doubled quotes here.
    [[nodiscard]] static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace game::foundation

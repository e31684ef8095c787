/*
 * Pins down how CsvParser cuts a line into fields and a text into a grid, odd quoting included.
 * Two parameterised suites run tables of cases, one for SplitCsvLine and one for SplitCsvGrid, and
 * a last test covers IsEmpty. Doubled quotes survive the line split and are halved only in the
 * grid, so the same text gives different expectations in the two tables.
 */
#include "game/foundation/CsvParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using game::foundation::CsvGrid;
using game::foundation::CsvParser;

using Fields = std::vector<std::string>;

struct LineCase
{
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    std::string Name;
    std::string Line;
    Fields Expected;
};

class CsvParserLineTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(CsvParserLineTest, SplitsFields)
{
    EXPECT_EQ(CsvParser::SplitCsvLine(GetParam().Line), GetParam().Expected);
}

// In these rows a separator closes a field but does not open one: "a," gives one field, while ",a"
// gives an empty one and then "a". A carriage return closes a field as a comma does, hence the
// empty third field of "a,b\r".
INSTANTIATE_TEST_SUITE_P(
    Lines,
    CsvParserLineTest,
    testing::Values(
        LineCase{"QuotedFieldKeepsItsComma", "a,\"x, y\",,d", {"a", "x, y", "", "d"}},
        LineCase{"CarriageReturnAddsAnEmptyField", "a,b\r", {"a", "b", ""}},
        LineCase{"FinalCommaAddsNothing", "a,", {"a"}},
        LineCase{"EmptyLineHasNoFields", "", {}},
        LineCase{"LeadingCommaIsAnEmptyField", ",a", {"", "a"}},
        LineCase{"SpacesAreKept", " a , b ", {" a ", " b "}},
        LineCase{"DoubledQuotesStayDoubledInTheLine", "\"\"\"hi\"\"\"", {"\"\"hi\"\""}},
        LineCase{"TextAfterTheClosingQuoteIsAFieldOfItsOwn", "\"ab\"cd,e", {"ab", "cd", "e"}},
        LineCase{"QuoteInsideAnUnquotedFieldIsOrdinary", "a\"b,c", {"a\"b", "c"}},
        LineCase{"UnclosedQuoteReadsUnquoted", "\"ab,c", {"\"ab", "c"}},
        LineCase{"EmptyQuotesReadUnquoted", "\"\",x", {"\"\"", "x"}},
        LineCase{"QuotedFieldMaySpanCarriageReturns", "\"a\rb\",c", {"a\rb", "c"}},
        // Ending inside a quoted field: the last doubled quote closes it.
        LineCase{"LineEndingInsideQuotesFallsBackToTheLastDoubledQuote", "\"a\"\"b\"\"c", {"a\"\"b", "\"c"}},
        LineCase{"CarriageReturnsInARow", "\r\r", {"", ""}}),
    [](const testing::TestParamInfo<LineCase>& testCase) { return testCase.param.Name; });

struct GridCase
{
    std::string Name;
    std::string Text;
    // One more than the longest line has fields, and Rows is one more than the number of lines.
    // "a,b\nc" has at most 2 fields on 2 lines, so its grid is 3 by 3.
    std::size_t Columns;
    std::size_t Rows;
    // Every cell of the grid by [row][column]; none where std::nullopt.
    std::vector<std::vector<std::optional<std::string>>> Cells;
};

class CsvParserGridTest : public testing::TestWithParam<GridCase>
{
};

TEST_P(CsvParserGridTest, BuildsTheGrid)
{
    const GridCase& expected = GetParam();
    const CsvGrid grid = CsvParser::SplitCsvGrid(expected.Text);
    // The sizes must match before the loop, because the grid's own counts index the expected cells
    // and a larger grid would read past them.
    ASSERT_EQ(grid.Columns(), expected.Columns);
    ASSERT_EQ(grid.Rows(), expected.Rows);
    for (std::size_t row = 0; row < grid.Rows(); ++row)
    {
        for (std::size_t column = 0; column < grid.Columns(); ++column)
        {
            SCOPED_TRACE(testing::Message() << "cell [" << column << ", " << row << "]");
            const std::string* cell = grid.Cell(column, row);
            const std::optional<std::string>& want = expected.Cells[row][column];
            // Stops at a mismatch, since the comparison below dereferences the expected value
            // whenever the grid has a cell.
            ASSERT_EQ(cell != nullptr, want.has_value());
            if (cell != nullptr)
            {
                EXPECT_EQ(*cell, *want);
            }
        }
    }
}

const std::nullopt_t NONE = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Grids,
    CsvParserGridTest,
    testing::Values(
        GridCase{"TwoLines", "a,b\nc", 3, 3, {{"a", "b", NONE}, {"c", NONE, NONE}, {NONE, NONE, NONE}}},
        GridCase{"EmptyText", "", 1, 2, {{NONE}, {NONE}}},
        GridCase{"DoubledQuotesAreHalved", "\"\"\"hi\"\"\"", 2, 2, {{"\"hi\"", NONE}, {NONE, NONE}}},
        GridCase{"FinalLineFeedAddsAnEmptyLine", "a\n", 2, 3, {{"a", NONE}, {NONE, NONE}, {NONE, NONE}}},
        GridCase{"CarriageReturnStaysWithItsLine",
                 "a,b\r\nc\r\n",
                 4,
                 4,
                 {{"a", "b", "", NONE},
                  {"c", "", NONE, NONE},
                  {NONE, NONE, NONE, NONE},
                  {NONE, NONE, NONE, NONE}}},
        GridCase{"FieldsOfUnquotedTextAreHalvedToo", "a\"\"b", 2, 2, {{"a\"b", NONE}, {NONE, NONE}}}),
    [](const testing::TestParamInfo<GridCase>& testCase) { return testCase.param.Name; });

// The line has three fields, so the grid is 4 by 2. Cell (1, 0) holds empty text, while (3, 0) and
// (0, 1) lie in the extra column and row and hold nothing; IsEmpty treats both kinds alike.
TEST(CsvGrid, EmptyCellsAreNoneOrEmptyText)
{
    const CsvGrid grid = CsvParser::SplitCsvGrid("a,,b");
    EXPECT_FALSE(grid.IsEmpty(0, 0));
    EXPECT_TRUE(grid.IsEmpty(1, 0));
    EXPECT_TRUE(grid.IsEmpty(3, 0));
    EXPECT_TRUE(grid.IsEmpty(0, 1));
}

}  // namespace

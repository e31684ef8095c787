/*
 * Pins down which path strings IsSafeRelativePath accepts. Each table row pairs a path with its
 * expected verdict, and one test body runs once per row. Plain forward-slash segments pass, while
 * empty, absolute and backslashed paths, dot segments and empty segments are refused.
 */
#include "engine/assets/Packaged.h"

#include <gtest/gtest.h>

namespace
{

struct PathCase
{
    std::string Name;
    std::string Path;
    bool Safe;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PackagedPathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(PackagedPathTest, OnlyPlainRelativePathsAreAccepted)
{
    EXPECT_EQ(engine::Packaged::IsSafeRelativePath(GetParam().Path), GetParam().Safe);
}

// Name becomes part of each test's name, so it must be unique in the table and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Packaged,
                         PackagedPathTest,
                         ::testing::Values(PathCase{"Plain", "Levels/Level01/Level.txt", true},
                                           PathCase{"Empty", "", false},
                                           PathCase{"Absolute", "/etc/passwd", false},
                                           PathCase{"ParentSegment", "Levels/../../secret", false},
                                           PathCase{"DotSegment", "./Levels", false},
                                           PathCase{"Backslash", "Levels\\x", false},
                                           PathCase{"DoubleSlash", "Levels//x", false},
                                           PathCase{"TrailingSlash", "Levels/", false}),
                         [](const auto& testCase) { return testCase.param.Name; });

}  // namespace

#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

// Runs the tests under the sink that fails a test on any error line it did not expect.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const clearway::test::FailOnErrorSink sink;
    return RUN_ALL_TESTS();
}

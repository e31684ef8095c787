/*
 * Turns the CLEARWAY_TEST_DATA_DIR macro into the path tests read from.
 */
#include "tests/support/TestData.h"

namespace clearway::test
{

std::filesystem::path TestDataRoot()
{
    return CLEARWAY_TEST_DATA_DIR;
}

}  // namespace clearway::test

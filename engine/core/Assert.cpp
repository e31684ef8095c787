/*
 * Logs the failed expression, its message and its place as an error, then ends the process.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine
{

void AssertFailed(std::string_view expression, std::string_view message, std::source_location where)
{
    log::Error("Assertion failed: {} ({}) at {}:{}", expression, message, where.file_name(), where.line());
    std::abort();
}

}  // namespace engine

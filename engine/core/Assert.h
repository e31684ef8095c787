/*
 * Declares the failure handler and the macro that calls it with the source text of a condition
 * found false.
 */
#pragma once

#include <source_location>
#include <string_view>

namespace engine
{

// Reports a broken invariant and aborts: these are programming errors, never expected input.
[[noreturn]] void AssertFailed(std::string_view expression,
                               std::string_view message,
                               std::source_location where = std::source_location::current());

}  // namespace engine

// The check does not depend on the build type, and the condition is evaluated once. The do/while
// makes the macro a single statement, so it fits an unbraced if/else. The default `where` is taken
// at the expansion, so the log names the caller's line.
#define CW_ASSERT(condition, message)                                                                        \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            ::engine::AssertFailed(#condition, message);                                                     \
        }                                                                                                    \
    } while (false)

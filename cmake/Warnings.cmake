add_library(clearway_warnings INTERFACE)
target_compile_options(clearway_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wsuggest-override
    -Wundef -Wformat=2 -Wimplicit-fallthrough
    # A target may opt out where a third-party header trips g++ 12's false positives.
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:CLEARWAY_NO_NULL_DEREFERENCE_WARNING>>>:-Wnull-dereference>
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op>)
if(CLEARWAY_WERROR)
    target_compile_options(clearway_warnings INTERFACE -Werror)
endif()

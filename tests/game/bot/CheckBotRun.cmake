# Runs the bot on one level and checks its result: exit code 0, one JSON line on stdout naming the
# level and mode, and at least MIN_STARS stars. With GIVES_UP set it checks the other way out:
# exit code 1 and a reason in the line.
# cmake -DCLEARWAY=<binary> -DLEVEL=<n> -DMODE=<mode> -DMIN_STARS=<k> [-DGIVES_UP=1] -P CheckBotRun.cmake
execute_process(
    COMMAND ${CLEARWAY} --headless --autoplay ${LEVEL} --mode ${MODE} --seed 1
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE code)
string(STRIP "${out}" line)
if(GIVES_UP)
    if(NOT code EQUAL 1)
        message(FATAL_ERROR "bot on level ${LEVEL} should give up with exit code 1, got ${code}: ${line}")
    endif()
    string(JSON reason ERROR_VARIABLE bad GET "${line}" reason)
    if(bad OR reason STREQUAL "" OR NOT err MATCHES "gave up")
        message(FATAL_ERROR "bot gave up without a reason: ${line}\nstderr:\n${err}")
    endif()
    message(STATUS "${line}")
    return()
endif()
if(NOT code EQUAL 0)
    message(FATAL_ERROR "bot on level ${LEVEL} (${MODE}) exited with ${code}\nstdout: ${line}\nstderr:\n${err}")
endif()
if(line MATCHES "\n")
    message(FATAL_ERROR "bot on level ${LEVEL} (${MODE}) printed more than one line:\n${line}")
endif()
string(JSON level ERROR_VARIABLE bad GET "${line}" level)
if(bad)
    message(FATAL_ERROR "bot on level ${LEVEL} (${MODE}) printed no JSON result: ${line}")
endif()
string(JSON mode GET "${line}" mode)
string(JSON stars GET "${line}" stars)
if(NOT level EQUAL LEVEL OR NOT mode STREQUAL MODE)
    message(FATAL_ERROR "bot result names level ${level} (${mode}), not ${LEVEL} (${MODE}): ${line}")
endif()
if(stars LESS MIN_STARS)
    message(FATAL_ERROR "bot finished level ${LEVEL} (${MODE}) with ${stars} stars, wanted ${MIN_STARS}: ${line}")
endif()
message(STATUS "${line}")

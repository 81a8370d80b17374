# Checks that a program stops with an illegal instruction on a CPU below the oldest one it claims:
# so that a claim set too low cannot pass.
#   cmake -D "LAUNCHER=<qemu-user program>|-cpu|<CPU>|..." -D PROGRAM=<file> -P this file
string(REPLACE "|" ";" launcher "${LAUNCHER}")
string(REPLACE "|" " " shown "${LAUNCHER}")
execute_process(COMMAND ${launcher} "${PROGRAM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(result EQUAL 0 OR NOT "${result}${errors}" MATCHES "Illegal instruction")
    message(FATAL_ERROR "${PROGRAM} should stop with an illegal instruction under ${shown}, "
        "on the CPU below the oldest it claims; it ended with ${result}, wrote \"${output}\" and "
        "on standard error \"${errors}\"")
endif()
message(STATUS "${PROGRAM} stops under ${shown}: ${result}")

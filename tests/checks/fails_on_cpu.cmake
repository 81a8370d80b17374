# Checks that a program stops with an illegal instruction on a CPU below the oldest one it claims:
# so that a claim set too low cannot pass.
#   cmake -D QEMU=<qemu-user program> -D CPU=<qemu's CPU> -D SYSROOT=<folder> -D PROGRAM=<file>
#         -P this file
execute_process(COMMAND "${QEMU}" -cpu "${CPU}" -L "${SYSROOT}" "${PROGRAM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(result EQUAL 0 OR NOT "${result}${errors}" MATCHES "Illegal instruction")
    message(FATAL_ERROR "${PROGRAM} should stop with an illegal instruction on ${CPU}, the CPU "
        "below the oldest it claims; it ended with ${result}, wrote \"${output}\" and on standard "
        "error \"${errors}\"")
endif()
message(STATUS "${PROGRAM} stops on ${CPU}: ${result}")

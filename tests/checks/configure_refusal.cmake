# Configures the project in a scratch tree with the build constant of one case of
# configure_refusals.cmake, and checks that the configure step fails with the case's message, or
# that it succeeds where the case is ACCEPTED.
#   cmake -D CASE=<name> -D SOURCE_DIR=<dir> -D SCRATCH_DIR=<dir> -D GENERATOR=<gen> -P this file
function(configure_refusal name)
    if(NOT name STREQUAL CASE)
        return()
    endif()
    if(ARGV1 STREQUAL "INITIAL_CACHE")
        file(WRITE "${SCRATCH_DIR}.init.cmake" "${ARGV2}")
        set(option -C)
        set(value "${SCRATCH_DIR}.init.cmake")
        set(expected "${ARGV3}")
    else()
        # One argument, whatever it holds (a ; included).
        set(option -D)
        set(value "${ARGV1}")
        set(expected "${ARGV2}")
    endif()
    file(REMOVE_RECURSE "${SCRATCH_DIR}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH_DIR}" -G "${GENERATOR}"
            -D BUILD_TESTING=OFF ${option} "${value}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    # Joined as CMake wraps long messages.
    string(REGEX REPLACE "\n +" " " joined "${output}")
    if(expected STREQUAL "ACCEPTED")
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "configure refused case ${CASE}, which it must accept:\n${output}")
        endif()
        message(STATUS "accepted as expected: ${CASE}")
        set(found TRUE PARENT_SCOPE)
        return()
    endif()
    if(result EQUAL 0)
        message(FATAL_ERROR "configure accepted case ${CASE}:\n${output}")
    endif()
    if(NOT joined MATCHES "${expected}")
        message(FATAL_ERROR "configure failed without the expected message\n"
            "expected: ${expected}\noutput:\n${output}")
    endif()
    message(STATUS "refused as expected: ${CASE}")
    set(found TRUE PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/configure_refusals.cmake")
if(NOT found)
    message(FATAL_ERROR "configure_refusals.cmake has no case ${CASE}")
endif()

# A toolchain file used as a file, with no preset, as CMake's own documentation shows: a configure
# with it alone and a build make the program, and the test suite, asked for there, is refused at
# configure with the preset to use, not met later as a compiler error.
#   cmake -D SOURCE_DIR=<dir> -D SCRATCH_DIR=<dir> -D GENERATOR=<gen> -D TOOLCHAIN=<file>
#         -D PROGRAM=<file name> [-D SETTING=<name=value>] -P this file
cmake_minimum_required(VERSION 3.25)
set(settings "")
if(DEFINED SETTING)
    set(settings -D "${SETTING}")
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    set(result "${result}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH_DIR}/alone" -G "${GENERATOR}"
    --toolchain "${TOOLCHAIN}" ${settings})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the configure with ${TOOLCHAIN} alone failed:\n${output}")
endif()
run("${CMAKE_COMMAND}" --build "${SCRATCH_DIR}/alone")
if(NOT result EQUAL 0 OR NOT EXISTS "${SCRATCH_DIR}/alone/${PROGRAM}")
    message(FATAL_ERROR "the build with ${TOOLCHAIN} alone made no ${PROGRAM}:\n${output}")
endif()

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH_DIR}/suite" -G "${GENERATOR}"
    --toolchain "${TOOLCHAIN}" ${settings} -D BUILD_TESTING=ON)
string(REGEX REPLACE "\n +" " " joined "${output}")
if(result EQUAL 0
        OR NOT joined MATCHES "The test suite runs on the machine that builds it.*preset test")
    message(FATAL_ERROR "the test suite in a build with ${TOOLCHAIN} was not refused at "
        "configure, naming the preset test:\n${output}")
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
message(STATUS "${TOOLCHAIN} alone builds ${PROGRAM}; the suite there is refused at configure")

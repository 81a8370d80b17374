# Shows that a Windows build without notices names no file as the release does: configured with
# the windows preset and -DGRADE_REPORT_NOTICES=OFF in a scratch tree, no output of its build
# (what Ninja would make) carries a name of cmake/DistFolder.cmake's, the zip's and its .sha256's;
# configured with notices, the same tree would make the zip, so the names looked for are right.
# Skipped where the MinGW-w64 compiler is missing.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
find_program(mingw i686-w64-mingw32-g++-win32)
find_program(ninja ninja)
if(NOT mingw OR NOT ninja)
    message(STATUS "notices test skipped: not found: i686-w64-mingw32-g++-win32 (Debian package "
        "g++-mingw-w64-i686-win32) or ninja (ninja-build)")
    return()
endif()
grade_report_dist_windows_zip(zip)
set(failures "")
foreach(notices IN ITEMS ON OFF)
    set(tree "${SCRATCH_DIR}/${notices}")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CXXFLAGS --unset=LDFLAGS
            "${CMAKE_COMMAND}" --preset windows -B "${tree}" -DGRADE_REPORT_NOTICES=${notices}
        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --preset windows -DGRADE_REPORT_NOTICES=${notices} failed:\n"
            "${output}")
    endif()
    execute_process(COMMAND "${ninja}" -C "${tree}" -t targets all OUTPUT_VARIABLE targets
        RESULT_VARIABLE result)
    string(FIND "${targets}" "${zip}" at)
    if(NOT result EQUAL 0)
        list(APPEND failures "ninja cannot list the targets of the build with notices ${notices}")
    elseif(notices AND at EQUAL -1)
        list(APPEND failures "with notices, the build makes no ${zip}")
    elseif(NOT notices AND NOT at EQUAL -1)
        list(APPEND failures "without notices, the build still makes ${zip}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
if(failures)
    list(JOIN failures "; " failures)
    message(FATAL_ERROR "The Windows build's release names: ${failures}")
endif()
message(STATUS "Without notices the Windows build makes no ${zip}, which it makes with them")

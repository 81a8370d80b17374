# Shows that cmake/DistPart.cmake stops before it builds anything where apt-get cannot fetch the
# C library's source package, which the part holds, as on a machine without a deb-src line: it
# names the line and says how to add one. Stand-ins first on PATH: dpkg-checkbuilddeps finds every
# build package, and apt-get answers as it does without a deb-src line. The script runs in a copy
# of cmake/ and CMakeLists.txt, where build/ must stay unmade. Skipped where DistPart.cmake makes
# no Linux program: not a Debian release of the table, or no dpkg.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
grade_report_debian_release(debian)
find_program(dpkg dpkg)
if(DEFINED debian_problem OR NOT dpkg)
    message(STATUS "dist source test skipped: ${debian_problem}${dpkg}")
    return()
endif()
grade_report_dist_part(${debian_release} part)
if(NOT part_architectures)
    message(STATUS "dist source test skipped: Debian ${debian_release} makes no Linux program")
    return()
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
set(tree "${SCRATCH_DIR}/tree")
file(COPY "${SOURCE_DIR}/cmake" DESTINATION "${tree}")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" DESTINATION "${tree}")
file(WRITE "${SCRATCH_DIR}/bin/dpkg-checkbuilddeps" "#!/bin/sh\nexit 0\n")
file(WRITE "${SCRATCH_DIR}/bin/apt-get" [[#!/bin/sh
echo "Reading package lists..."
echo "E: You must put some 'deb-src' URIs in your sources.list" >&2
exit 100
]])
file(CHMOD "${SCRATCH_DIR}/bin/dpkg-checkbuilddeps" "${SCRATCH_DIR}/bin/apt-get"
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${SCRATCH_DIR}/bin:$ENV{PATH}"
        "${CMAKE_COMMAND}" -P "${tree}/cmake/DistPart.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(problems "")
if(result EQUAL 0)
    list(APPEND problems "it did not stop")
endif()
foreach(expected IN ITEMS "You must put some 'deb-src' URIs"
        "sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/deb-src.list"
        "\"Types: deb deb-src\"")
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
        list(APPEND problems "it did not say: ${expected}")
    endif()
endforeach()
if(EXISTS "${tree}/build")
    list(APPEND problems "it made build/, so it went on to build")
endif()
if(problems)
    list(JOIN problems "; " problems)
    message(FATAL_ERROR "cmake/DistPart.cmake without a deb-src line: ${problems}. It said:\n"
        "${output}")
endif()
message(STATUS "cmake/DistPart.cmake stopped before building, naming the deb-src line that "
    "apt-get source needs and how to add it")

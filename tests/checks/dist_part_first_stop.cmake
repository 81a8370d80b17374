# Shows cmake/DistPart.cmake's first check: where this machine lacks a build package of one of the
# architectures of its part, or of each, it stops before it builds anything, naming each
# architecture that lacks one. A stand-in for dpkg-checkbuilddeps, first on PATH, answers for
# each architecture; the script runs in a copy of cmake/ and CMakeLists.txt, where build/ must
# stay unmade. Skipped where DistPart.cmake makes no part: not a Debian release of the table, or
# no dpkg.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")

macro(skip reason)
    message(STATUS "dist part test skipped: ${reason}")
    return()
endmacro()
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    skip("${debian_problem}")
endif()
find_program(dpkg dpkg)
if(NOT dpkg)
    skip("not found: dpkg (not a Debian system)")
endif()
execute_process(COMMAND "${dpkg}" --print-architecture OUTPUT_VARIABLE native
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
grade_report_dist_part(${debian_release} part)
if(NOT part_architectures OR (part_windows AND NOT native IN_LIST part_architectures))
    skip("${debian_name} on ${native} makes no part of the dist")
endif()

file(REMOVE_RECURSE "${SCRATCH_DIR}")
set(tree "${SCRATCH_DIR}/tree")
file(COPY "${SOURCE_DIR}/cmake" DESTINATION "${tree}")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" DESTINATION "${tree}")
set(stand_in "${SCRATCH_DIR}/bin/dpkg-checkbuilddeps")
file(WRITE "${stand_in}" [[#!/bin/sh
# Stands in for dpkg-checkbuilddeps: the architecture of the build is -a<arch>, or this machine's;
# those that STAND_IN_MISSING names lack a build package. Each call is logged.
arch=$(dpkg --print-architecture)
for option; do
    case $option in -a*) arch=${option#-a} ;; esac
done
echo "$arch" >>"$STAND_IN_LOG"
case " $STAND_IN_MISSING " in
*" $arch "*)
    echo "dpkg-checkbuilddeps: error: Unmet build dependencies: build-package-for-$arch" >&2
    exit 1
    ;;
esac
]])
# apt-get, which finds the C library's source (dist_part_source_stop.cmake shows it not), at once.
file(WRITE "${SCRATCH_DIR}/bin/apt-get" "#!/bin/sh\nexit 0\n")
file(CHMOD "${stand_in}" "${SCRATCH_DIR}/bin/apt-get"
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(failures "")
# stops(<case> <architecture>...): with those lacking a build package, DistPart.cmake stops,
# naming them and no other, having asked of every architecture and built nothing.
function(stops case)
    case_listed(${case})
    set(log "${SCRATCH_DIR}/${case}.log")
    file(REMOVE_RECURSE "${tree}/build" "${log}")
    list(JOIN ARGN " " missing)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${SCRATCH_DIR}/bin:$ENV{PATH}"
            "STAND_IN_MISSING=${missing}" "STAND_IN_LOG=${log}"
            "${CMAKE_COMMAND}" -P "${tree}/cmake/DistPart.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    set(problems "")
    if(result EQUAL 0)
        list(APPEND problems "it did not stop")
    endif()
    foreach(arch IN LISTS part_architectures)
        string(FIND "${output}" "build-package-for-${arch}" at)
        if(arch IN_LIST ARGN AND at EQUAL -1)
            list(APPEND problems "it did not name ${arch}")
        elseif(NOT arch IN_LIST ARGN AND NOT at EQUAL -1)
            list(APPEND problems "it named ${arch}, which lacks nothing")
        endif()
    endforeach()
    set(asked "")
    if(EXISTS "${log}")
        file(STRINGS "${log}" asked)
    endif()
    if(NOT asked STREQUAL part_architectures)
        list(JOIN asked ", " asked)
        list(JOIN part_architectures ", " each)
        list(APPEND problems "it asked dpkg-checkbuilddeps of \"${asked}\", not of ${each}")
    endif()
    if(EXISTS "${tree}/build")
        list(APPEND problems "it made build/, so it went on to build")
    endif()
    if(problems)
        list(JOIN problems ", " problems)
        set(failures ${failures} "${case} (${missing} lacking): ${problems}. It said:\n${output}"
            PARENT_SCOPE)
    endif()
endfunction()

list(GET part_architectures -1 last)
stops(last_lacks ${last})
stops(each_lacks ${part_architectures})

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "cmake/DistPart.cmake's first check:\n${failures}")
endif()
cases_all_ran("The first check's cases" count)
list(JOIN part_architectures ", " architectures)
message(STATUS "cmake/DistPart.cmake stopped before building, naming each architecture that "
    "lacked a build package, in ${count} cases (${debian_name}: ${architectures})")

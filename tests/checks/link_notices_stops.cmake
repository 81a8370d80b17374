# Shows that cmake/LinkNotices.cmake stops rather than write thinner notices, on small programs
# linked statically with this build's compiler, each with its map, each case a call below:
#   copy_in_build_tree  a copy of GoogleTest's archive, put in the build tree and linked in, is
#                       no output of the project's: it stops, naming the copy
#   map_in_french       a map that ld wrote in French, whose headings it cannot read: it stops,
#                       naming the section that it lacks
# Beside them, the same programs linked from the package's archive and in the C locale pass.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -D CXX=<compiler>
#         -D GTEST=<libgtest.a> -D GTEST_MAIN=<libgtest_main.a> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(build "${SCRATCH_DIR}/build")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${build}/vendored")
file(WRITE "${build}/main.cpp" "int main() { return 0; }\n")
file(WRITE "${build}/with_gtest.cpp" "int fixture_unused() { return 0; }\n")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${build}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed:\n${output}")
    endif()
endfunction()
run("${CXX}" -c main.cpp -o main.o)
run("${CXX}" -c with_gtest.cpp -o with_gtest.o)

# notices(<name> <own object> <variable>): runs the script on <name>.map; sets <variable> to its
# exit status and <variable>_said to what it said, each run of blanks as one space.
function(notices name own variable)
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "MAP=${name}.map" -D "BUILD_DIR=${build}"
        -D "OWN=${own}" -D "OUTPUT=${build}/${name}.notices" -D "PROGRAM=${name}"
        "-DRELINK=cmake --preset release" -P "${SOURCE_DIR}/cmake/LinkNotices.cmake"
        WORKING_DIRECTORY "${build}" RESULT_VARIABLE result OUTPUT_VARIABLE said
        ERROR_VARIABLE said)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    set(${variable} ${result} PARENT_SCOPE)
    set(${variable}_said "${said}" PARENT_SCOPE)
endfunction()

set(failures "")
# expect(<case> <name> <own object> <regular expression>): the link of <name> passes in the C
# locale from the package's files, and <name>_case, the same faulty, stops saying what matches.
function(expect case name own pattern)
    notices(${name} "${own}" sound)
    notices(${name}_case "${own}" faulty)
    case_ran(${case})
    if(NOT sound EQUAL 0)
        list(APPEND failures "${case}: the sound link of ${name} failed: ${sound_said}")
    endif()
    if(faulty EQUAL 0 OR NOT faulty_said MATCHES "${pattern}")
        list(APPEND failures "${case}: it ended with ${faulty}, not saying what \"${pattern}\" "
            "matches: ${faulty_said}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(copy_in_build_tree)
    case_listed(copy_in_build_tree)
    file(COPY "${GTEST}" DESTINATION "${build}/vendored")
    get_filename_component(archive "${GTEST}" NAME)
    run("${CXX}" -static -o with_gtest -Wl,-Map=with_gtest.map with_gtest.o "${GTEST_MAIN}"
        "${GTEST}")
    run("${CXX}" -static -o with_gtest_case -Wl,-Map=with_gtest_case.map with_gtest.o
        "${GTEST_MAIN}" "vendored/${archive}")
    expect(copy_in_build_tree with_gtest with_gtest.o
        "no Debian package owns and no target of this project makes[^:]*: ${build}/vendored/${archive}")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(map_in_french)
    case_listed(map_in_french)
    run(env LANGUAGE=fr LC_ALL=C "${CXX}" -static -o main -Wl,-Map=main.map main.o)
    run(env LANGUAGE=fr LC_ALL=C.UTF-8 "${CXX}" -static -o main_case -Wl,-Map=main_case.map main.o)
    file(READ "${build}/main_case.map" map)
    if(map MATCHES "Archive member included")
        case_left_out(map_in_french "ld wrote its map in English with LANGUAGE=fr: no French "
            "messages of binutils here (/usr/share/locale/fr/LC_MESSAGES/ld.mo)")
        return()
    endif()
    expect(map_in_french main main.o
        "main_case.map has no section \"Archive member included to satisfy reference by file")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

copy_in_build_tree()
map_in_french()
cases_all_ran(link_notices_stops ran)
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/LinkNotices.cmake:\n  ${failures}")
endif()
message(STATUS "cmake/LinkNotices.cmake stops in ${ran} cases rather than write thinner notices")

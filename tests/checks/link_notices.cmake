# Shows that cmake/LinkNotices.cmake follows the link, on small programs linked statically with
# this build's compiler, each with its map: the one linked with GoogleTest's archives as well
# carries the notices of their package, libgtest-dev, which the one without them lacks, and its own
# object is left out as the project's; a program linked with an archive that no package owns stops
# it, naming the archive; and where the packages' documents are not found, it stops, naming the
# package without a copyright file.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -D CXX=<compiler>
#         -D GTEST=<libgtest.a> -D GTEST_MAIN=<libgtest_main.a> -P this file
cmake_minimum_required(VERSION 3.25)
if(NOT GTEST MATCHES "[.]a$" OR NOT GTEST_MAIN MATCHES "[.]a$")
    message(FATAL_ERROR "The test links GoogleTest's static archives (libgtest-dev), not "
        "${GTEST} and ${GTEST_MAIN}")
endif()
set(build "${SCRATCH_DIR}/build")
set(elsewhere "${SCRATCH_DIR}/elsewhere")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${build}" "${elsewhere}")

function(run folder)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed:\n${output}")
    endif()
endfunction()

# An archive of this folder's own making outside the build tree, which no package owns.
file(WRITE "${elsewhere}/fixture.cpp" "int fixture_value() { return 7; }\n")
run("${elsewhere}" "${CXX}" -c fixture.cpp -o fixture.o)
run("${elsewhere}" ar rcs libfixture.a fixture.o)
file(WRITE "${build}/plain.cpp" "int main() { return 0; }\n")
file(WRITE "${build}/unowned.cpp" "int fixture_value();\nint main() { return fixture_value(); }\n")
# GoogleTest's main, from libgtest_main.a, runs it.
file(WRITE "${build}/with_gtest.cpp" "int fixture_unused() { return 0; }\n")
foreach(name IN ITEMS plain unowned with_gtest)
    run("${build}" "${CXX}" -c ${name}.cpp -o ${name}.o)
endforeach()
# The programs: each linked as the project links it, from objects in its build tree.
run("${build}" "${CXX}" -static -o plain -Wl,-Map=plain.map plain.o)
run("${build}" "${CXX}" -static -o with_gtest -Wl,-Map=with_gtest.map with_gtest.o "${GTEST_MAIN}"
    "${GTEST}")
run("${build}" "${CXX}" -static -o unowned -Wl,-Map=unowned.map unowned.o
    "${elsewhere}/libfixture.a")

set(failures "")
# notices(<program> <variable> [-D...]): runs the script on its map; sets <variable> to its exit
# status and <variable>_text to what it wrote, or else said.
function(notices program variable)
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "MAP=${build}/${program}.map"
        -D "BUILD_DIR=${build}" -D "OWN=${program}.o" -D "OUTPUT=${build}/${program}.notices"
        -D "PROGRAM=${program}" "-DRELINK=cmake --preset release" ${ARGN} -P "${SOURCE_DIR}/cmake/LinkNotices.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${variable} ${result} PARENT_SCOPE)
    if(result EQUAL 0)
        file(READ "${build}/${program}.notices" output)
    endif()
    set(${variable}_text "${output}" PARENT_SCOPE)
endfunction()

file(REAL_PATH "${GTEST}" gtest_path)
file(READ /usr/share/doc/libgtest-dev/copyright gtest_copyright)
notices(plain plain)
notices(with_gtest with_gtest)
if(NOT plain EQUAL 0 OR NOT with_gtest EQUAL 0)
    message(FATAL_ERROR "LinkNotices.cmake failed on a program linked from packages' files "
        "alone:\n${plain_text}\n${with_gtest_text}")
endif()
string(FIND "${with_gtest_text}" "Debian package libgtest-dev" package_named)
string(FIND "${with_gtest_text}" "    ${gtest_path}\n" archive_named)
string(FIND "${with_gtest_text}" "${gtest_copyright}" copyright_carried)
if(package_named EQUAL -1 OR archive_named EQUAL -1 OR copyright_carried EQUAL -1)
    list(APPEND failures "linked with ${gtest_path}, the program's notices lack libgtest-dev, "
        "the archive or its copyright file")
endif()
string(FIND "${plain_text}" "libgtest" gtest_in_plain)
string(FIND "${plain_text}" "Debian package libc6-dev" libc_in_plain)
if(NOT gtest_in_plain EQUAL -1 OR libc_in_plain EQUAL -1)
    list(APPEND failures "the program linked without GoogleTest names it in its notices, or not "
        "the C library")
endif()
string(FIND "${plain_text}" "plain.o" own_object)
if(NOT own_object EQUAL -1)
    list(APPEND failures "the program's own object plain.o is among the notices of others' code")
endif()

notices(unowned unowned)
string(FIND "${unowned_text}" "${elsewhere}/libfixture.a" unowned_named)
if(unowned EQUAL 0 OR unowned_named EQUAL -1)
    list(APPEND failures "linked with an archive that no package owns, it ended with ${unowned}, "
        "saying: ${unowned_text}")
endif()

notices(with_gtest no_docs "-DDOC_DIR=${SCRATCH_DIR}/no-docs")
string(REGEX MATCH "libgtest-dev(:[a-z0-9]+)? \\(no [^)]*/no-docs/libgtest-dev/copyright\\)"
    missing_named "${no_docs_text}")
if(no_docs EQUAL 0 OR missing_named STREQUAL "")
    list(APPEND failures "with no copyright files, it ended with ${no_docs}, saying: "
        "${no_docs_text}")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/LinkNotices.cmake:\n  ${failures}")
endif()
message(STATUS "The notices follow the link: GoogleTest's archive brings libgtest-dev's, an "
    "archive of no package and a package without a copyright file stop it, naming them")

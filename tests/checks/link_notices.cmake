# Shows that cmake/LinkNotices.cmake follows the link, on small programs linked statically with
# this build's compiler, each with its map: the one linked with GoogleTest's archives as well
# carries the notices of their package, libgtest-dev, which the one without them lacks, and its own
# object is left out as the project's; a program linked with an archive that no package owns stops
# it, naming the archive; and where the packages' documents are not found, it stops, naming the
# package without a copyright file. Then a map written here, of fixture packages that a dpkg
# database of its own gives the files to, is held to what it names, file by file.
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

# A map of a link as GNU ld writes it, of files that a fixture dpkg database gives to packages: each
# archive that gave a member and each object loaded is named in the notices under its package,
# with no other file, whatever its path holds ("+", "..", a member named on its archive's line);
# an archive that gave no member is not; packages whose document folders lead to one copyright
# file are all named before it, which comes once; the sources of one built using others are each
# named, with their addresses, whose versions hold ":" and "+".
set(fixture "${SCRATCH_DIR}/fixture")
file(MAKE_DIRECTORY "${fixture}/build" "${fixture}/dpkg/info" "${fixture}/doc/gcc-12-base"
    "${fixture}/doc/libc6-dev" "${fixture}/system/usr/lib/gcc/triplet/12"
    "${fixture}/system/usr/lib/triplet" "${fixture}/system/usr/lib/gcc/i686-w64-mingw32/12-win32")
file(REAL_PATH "${fixture}/system/usr/lib" lib)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Each package: its name, version, source, copyright folder, then each file linked from it, as
# the map names it and as the package installs it. The last gives no member.
set(fixture_packages
    "libstdc++-12-dev|12.2.0-14|gcc-12|gcc-12-base|gcc/triplet/12/libstdc++.a"
    "libgcc-12-dev|12.2.0-14|gcc-12|gcc-12-base|gcc/triplet/12/libgcc.a|gcc/triplet/12/crtbeginT.o"
    "libc6-dev|2.36-9|glibc|libc6-dev|triplet/libc.a|gcc/triplet/12/../../../triplet/crt1.o"
    "g++-mingw-w64-i686-win32|12.2.0-14+25.2|gcc-mingw-w64 (25.2)|gcc-12-base|\
gcc/i686-w64-mingw32/12-win32/libstdc++.a"
    "libunused-dev|1.0-1|unused|libc6-dev|triplet/libunused.a")
set(mingw_sources "with the sources that it records using (Built-Using):
    gcc-mingw-w64 25.2: https://snapshot.debian.org/package/gcc-mingw-w64/25.2/
    gcc-12 12.2.0-14: https://snapshot.debian.org/package/gcc-12/12.2.0-14/
    mingw-w64 1:10.0.0+dfsg-3: https://snapshot.debian.org/package/mingw-w64/1%3A10.0.0%2Bdfsg-3/
")
file(WRITE "${fixture}/dpkg/info/format" "1\n")
set(status "")
set(expected "")
foreach(entry IN LISTS fixture_packages)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry package version source docs)
    string(APPEND status "Package: ${package}\nStatus: install ok installed\n"
        "Architecture: ${arch}\nMulti-Arch: same\nVersion: ${version}\nSource: ${source}\n"
        "Maintainer: nobody <nobody@example.com>\nDescription: a fixture\n")
    set(sources ":\n    ${source} ${version}: ")
    if(package MATCHES "mingw")
        string(APPEND status "Built-Using: gcc-12 (= 12.2.0-14), mingw-w64 (= 1:10.0.0+dfsg-3)\n")
        set(sources ", ${mingw_sources}")
    endif()
    string(APPEND status "\n")
    set(installed "")
    foreach(file IN LISTS entry)
        file(REAL_PATH "${lib}/${file}" path)
        file(TOUCH "${path}")
        list(APPEND installed "${path}")
    endforeach()
    list(SORT installed)
    list(JOIN installed "\n" list)
    file(WRITE "${fixture}/dpkg/info/${package}:${arch}.list" "${list}\n")
    if(NOT docs STREQUAL package)
        file(CREATE_LINK "${docs}" "${fixture}/doc/${package}" SYMBOLIC)
    endif()
    # What the notices say of it: a ";" in it keeps it out of a list.
    list(JOIN installed "\n    " files)
    string(MAKE_C_IDENTIFIER "${package}" id)
    set(block_${id} "Debian package ${package}:${arch}, version ${version}; linked from it:\n    \
${files}\n  built from Debian's source package${sources}")
    list(APPEND expected ${id})
endforeach()
list(POP_BACK expected)
file(WRITE "${fixture}/dpkg/status" "${status}")
file(WRITE "${fixture}/dpkg-query"
    "#!/bin/sh\nexec dpkg-query --admindir='${fixture}/dpkg' \"$@\"\n")
file(CHMOD "${fixture}/dpkg-query" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(gcc_copyright "The GNU Compiler Collection, under /usr/share/common-licenses/GPL-3.\n")
file(WRITE "${fixture}/doc/gcc-12-base/copyright" "${gcc_copyright}")
file(WRITE "${fixture}/doc/libc6-dev/copyright"
    "The GNU C Library, under /usr/share/common-licenses/LGPL-2.1.\n")
file(WRITE "${fixture}/build/main.o" "")
file(WRITE "${build}/fixture.map" "\
Archive member included to satisfy reference by file (symbol)

${lib}/gcc/triplet/12/libstdc++.a(ios_init.o)
                              main.o (std::ios_base::Init::Init())
${lib}/gcc/triplet/12/libgcc.a(_udivmoddi4.o)
                              ${lib}/gcc/triplet/12/libstdc++.a(ios_init.o) (__udivmoddi4)
${lib}/triplet/libc.a(puts.o)  main.o (puts)
${lib}/gcc/i686-w64-mingw32/12-win32/libstdc++.a(eh_personality.o)
                              main.o (__gxx_personality_v0)

Discarded input sections

 .text          0x0000000000000000        0x0 main.o

Linker script and memory map

LOAD ${lib}/gcc/triplet/12/../../../triplet/crt1.o
LOAD ${lib}/gcc/triplet/12/crtbeginT.o
LOAD main.o
LOAD ${lib}/triplet/libunused.a
LOAD ${lib}/gcc/triplet/12/libstdc++.a
LOAD ${lib}/gcc/triplet/12/libgcc.a
LOAD ${lib}/triplet/libc.a
LOAD ${lib}/gcc/i686-w64-mingw32/12-win32/libstdc++.a
LOAD linker stubs
")
execute_process(COMMAND "${CMAKE_COMMAND}" -D "MAP=${build}/fixture.map"
    -D "BUILD_DIR=${fixture}/build" -D OWN=main.o -D "OUTPUT=${fixture}/NOTICES" -D PROGRAM=fixture
    "-DRELINK=cmake --preset release" -D "DPKG_QUERY=${fixture}/dpkg-query"
    -D "DOC_DIR=${fixture}/doc" -P "${SOURCE_DIR}/cmake/LinkNotices.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    list(APPEND failures "on the fixture map, it ended with ${result}, saying: ${output}")
else()
    file(READ "${fixture}/NOTICES" fixture_text)
    foreach(id IN LISTS expected)
        string(FIND "${fixture_text}" "${block_${id}}" at)
        if(at EQUAL -1)
            list(APPEND failures "the fixture's notices lack, or name more files in:\n"
                "${block_${id}}")
        endif()
    endforeach()
    string(REGEX MATCHALL "\nDebian package [^,\n]*" named "${fixture_text}")
    list(LENGTH named named_count)
    list(LENGTH expected expected_count)
    string(REGEX MATCHALL "${gcc_copyright}" copies "${fixture_text}")
    list(LENGTH copies copies)
    string(FIND "${fixture_text}" "Debian package libstdc++-12-dev" first_gcc)
    string(FIND "${fixture_text}" "Debian package libgcc-12-dev" second_gcc)
    string(FIND "${fixture_text}" "${gcc_copyright}" gcc_text)
    if(NOT named_count EQUAL expected_count OR NOT copies EQUAL 1
            OR gcc_text LESS first_gcc OR gcc_text LESS second_gcc)
        list(JOIN named "" named)
        list(APPEND failures "the fixture's notices name ${named_count} packages, not "
            "${expected_count} (libunused-dev gave no member):${named}\nand hold "
            "gcc-12-base's copyright file ${copies} times, not once after both of its packages")
    endif()
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/LinkNotices.cmake:\n  ${failures}")
endif()
message(STATUS "The notices follow the link: GoogleTest's archive brings libgtest-dev's, an "
    "archive of no package and a package without a copyright file stop it, naming them, and each "
    "file that the fixture map links is named under its package, a shared copyright file once")

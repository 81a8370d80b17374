# Shows that cmake/DistPart.cmake stops before it builds anything where apt-get cannot fetch the C
# library's source package, which the part holds: on a machine without a deb-src line, it names
# the line and says how to add one; where the archive lists the source but serves none of its
# files (Debian's testing, for a time), it shows apt-get's own errors, each at a line's start as
# the documents' walk reads them. Stand-ins first on PATH: dpkg-checkbuilddeps finds every build
# package, dpkg-query finds python3-debian and glibc 9.9-1, and apt-get answers as it does in each
# case. The script runs in a copy of cmake/ and CMakeLists.txt, which is no git tree: the part's
# clone, which comes next, would stop there. Skipped where DistPart.cmake makes no Linux program:
# not a Debian release of the table, or no dpkg.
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
# Each case: its apt-get stand-in, and the texts that DistPart.cmake must say.
set(no_deb_src_apt [[#!/bin/sh
echo "Reading package lists..."
echo "E: You must put some 'deb-src' URIs in your sources.list" >&2
exit 100
]])
set(no_deb_src_says "You must put some 'deb-src' URIs"
    "sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/deb-src.list"
    "\"Types: deb deb-src\"")
set(not_served_apt [[#!/bin/sh
if [ "$1" = --print-uris ]; then
    echo "'http://deb.example/pool/main/g/glibc/glibc_9.9-1.dsc' glibc_9.9-1.dsc 7 SHA256:00"
    exit 0
fi
echo "E: Failed to fetch http://deb.example/pool/main/g/glibc/glibc_9.9-1.dsc  404  Not Found" >&2
echo "E: Failed to fetch some archives." >&2
exit 100
]])
set(not_served_says "\nE: Failed to fetch http://deb.example/pool/main/g/glibc/glibc_9.9-1.dsc  404  Not Found\n"
    "and nothing was built: apt-get could not fetch the source")
set(problems "")
foreach(case IN ITEMS no_deb_src not_served)
    set(scratch "${SCRATCH_DIR}/${case}")
    file(REMOVE_RECURSE "${scratch}")
    set(tree "${scratch}/tree")
    file(COPY "${SOURCE_DIR}/cmake" DESTINATION "${tree}")
    file(COPY "${SOURCE_DIR}/CMakeLists.txt" DESTINATION "${tree}")
    file(WRITE "${scratch}/bin/dpkg-checkbuilddeps" "#!/bin/sh\nexit 0\n")
    # python3-debian, which the part's check needs, installed, and every C library, native or
    # cross, of glibc 9.9-1.
    file(WRITE "${scratch}/bin/dpkg-query" [[#!/bin/sh
case "$*" in
*Status*) printf installed ;;
*source:Version*) printf 9.9-1 ;;
*Built-Using*) printf 'gcc-99 (= 99.1-1), glibc (= 9.9-1)' ;;
esac
]])
    file(WRITE "${scratch}/bin/apt-get" "${${case}_apt}")
    file(CHMOD "${scratch}/bin/dpkg-checkbuilddeps" "${scratch}/bin/dpkg-query"
        "${scratch}/bin/apt-get" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${scratch}/bin:$ENV{PATH}"
            "${CMAKE_COMMAND}" -P "${tree}/cmake/DistPart.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(wrong "")
    if(result EQUAL 0)
        list(APPEND wrong "it did not stop")
    endif()
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    foreach(expected IN LISTS ${case}_says)
        if(expected MATCHES "\n")
            string(FIND "${output}" "${expected}" at) # as written, on a line of its own
        else()
            string(FIND "${said}" "${expected}" at)
        endif()
        if(at EQUAL -1)
            list(APPEND wrong "it did not say: ${expected}")
        endif()
    endforeach()
    # The first build step clones the tree, which is no git tree here.
    if(output MATCHES "made from a git tree" OR EXISTS "${tree}/build/dist-debian${debian_release}")
        list(APPEND wrong "it went on to build")
    endif()
    if(wrong)
        list(JOIN wrong "; " wrong)
        list(APPEND problems "${case}: ${wrong}. It said:\n${output}")
    endif()
endforeach()
if(problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "cmake/DistPart.cmake where apt-get cannot fetch the C library's source:\n"
        "${problems}")
endif()
message(STATUS "cmake/DistPart.cmake stopped before building, without a deb-src line and where "
    "the archive serves no file of the source")

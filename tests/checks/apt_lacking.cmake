# Holds apt_lacks_only of .ci/debian-root.sh, with which the walk tells a block that failed only
# as the testing archive lacks something from one that failed for any other reason, to apt-get's
# own errors: it must name each package that apt finds none of and each file that the archive
# lists but does not serve, and must refuse an output that holds any other error, or none.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
find_program(bash bash)
if(NOT bash)
    message(FATAL_ERROR "bash, which .ci/ is written for, is not installed")
endif()
set(fetch "E: Failed to fetch http://deb.example/debian/pool/main/g/glibc")
# Each case: the output (its lines split by |), and what must be named, or "refused".
set(cases
    "E: Unable to locate package wine" "wine"
    "Reading package lists...|E: Package 'hyperfine' has no installation candidate|E: Unable to locate package g++-mips64el-linux-gnuabi64"
    "g++-mips64el-linux-gnuabi64 hyperfine"
    "E: Couldn't find any package by glob 'wine*'" "wine*"
    "${fetch}/glibc_2.43-3.dsc  404  Not Found [IP: 192.0.2.1 80]|${fetch}/glibc_2.43-3.debian.tar.xz  404  Not Found [IP: 192.0.2.1 80]|E: Failed to fetch some archives."
    "glibc_2.43-3.debian.tar.xz glibc_2.43-3.dsc"
    "E: Unable to locate package wine|E: Sub-process /usr/bin/dpkg returned an error code (1)" refused
    "${fetch}/glibc_2.43-3.dsc  404  Not Found|${fetch}/glibc_2.43.orig.tar.xz  Connection failed|E: Failed to fetch some archives."
    refused
    "E: Failed to fetch some archives." refused
    "CMake Error at cmake/DistPart.cmake:12 (message):|  E: Unable to locate package wine" refused
    "make: *** [all] Error 2" refused)
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
set(failures "")
set(count 0)
while(cases)
    list(POP_FRONT cases output expected)
    string(REPLACE "|" "\n" output "${output}")
    file(WRITE "${SCRATCH_DIR}/block.out" "${output}\n")
    execute_process(COMMAND "${bash}" -c [[. "$1" && apt_lacks_only "$2"]] bash
            "${SOURCE_DIR}/.ci/debian-root.sh" "${SCRATCH_DIR}/block.out"
        RESULT_VARIABLE result OUTPUT_VARIABLE named OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(result EQUAL 0)
        set(said "named \"${named}\"")
    else()
        set(said refused)
    endif()
    if(NOT (expected STREQUAL "refused" AND NOT result EQUAL 0) AND
            NOT (result EQUAL 0 AND named STREQUAL expected))
        list(APPEND failures "for\n    ${output}\n  it ${said}, not ${expected}")
    endif()
    math(EXPR count "${count} + 1")
endwhile()
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR ".ci/debian-root.sh's apt_lacks_only:\n  ${failures}")
endif()
message(STATUS "apt_lacks_only named or refused each of ${count} outputs as it should")

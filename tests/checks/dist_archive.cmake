# Checks the archive of a Linux program as the dist ships it, made by cmake/DistProgram.cmake from
# one build tree: twice, the second time under another umask (077) and with the files that the
# install takes from the build tree dated otherwise, as a second builder would; both must be the
# same bytes. Then the first: one folder named as the archive, holding exactly the program, its
# manual page, README.md with its picture, LICENSE and NOTICES, in the order of their names, owned
# by 0/0, each dated alike, the folders and the program rwxr-xr-x and the rest rw-r--r--; gzip's
# header without a name or a time; the documents and the page as the sources and the build have
# them, every link of the README finding its file (shipped_links.py); and the notices with the C
# library's source and version, the LGPL 2.1's full text and GCC's runtime library exception.
#   cmake -D SOURCE_DIR=<top of the sources> -D BUILD_DIR=<build tree> -D ARCH=<Debian name>
#         -D SCRATCH_DIR=<folder> -D READELF=<readelf> -D PYTHON=<python3> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
grade_report_dist_archive(${ARCH} name)
string(REGEX REPLACE "[.]tar[.]gz$" "" folder "${name}")
grade_report_dist_notices(notices)
file(REMOVE_RECURSE "${SCRATCH_DIR}")

# make(<umask> <output folder>)
function(make umask output)
    execute_process(COMMAND sh -c "umask ${umask} && exec \"$0\" \"$@\"" "${CMAKE_COMMAND}"
        -D "BUILD_DIR=${BUILD_DIR}" -D "ARCH=${ARCH}" -D "OUTPUT=${output}/${name}"
        -D "READELF=${READELF}" -P "${SOURCE_DIR}/cmake/DistProgram.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake/DistProgram.cmake failed under umask ${umask}:\n${said}")
    endif()
endfunction()
make(022 "${SCRATCH_DIR}/first")
file(TOUCH_NOCREATE "${BUILD_DIR}/man/grade_report.1" "${BUILD_DIR}/${notices}")
make(077 "${SCRATCH_DIR}/second")
set(archive "${SCRATCH_DIR}/first/${name}")
file(SHA256 "${archive}" first)
file(SHA256 "${SCRATCH_DIR}/second/${name}" second)
set(failures "")
if(NOT first STREQUAL second)
    list(APPEND failures "a second builder, with umask 077 and files of other times, makes "
        "other bytes")
endif()

# The members, as GNU tar lists them: mode, owner/group, size, date, time, name.
execute_process(COMMAND tar --list --verbose --numeric-owner --full-time --file "${archive}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tar cannot list ${archive}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(expected "drwxr-xr-x ${folder}/" "-rw-r--r-- ${folder}/LICENSE"
    "-rw-r--r-- ${folder}/${notices}" "-rw-r--r-- ${folder}/README.md"
    "drwxr-xr-x ${folder}/docs/" "-rw-r--r-- ${folder}/docs/grade_report.png"
    "-rwxr-xr-x ${folder}/grade_report" "-rw-r--r-- ${folder}/grade_report.1")
set(members "")
set(dates "")
foreach(line IN LISTS listing)
    if(NOT line MATCHES "^([-d][-rwx]+) ([0-9]+/[0-9]+) +[0-9]+ ([-0-9]+ [:0-9]+) (.+)$")
        list(APPEND failures "tar lists a member as ${line}")
        continue()
    endif()
    list(APPEND members "${CMAKE_MATCH_1} ${CMAKE_MATCH_4}")
    list(APPEND dates "${CMAKE_MATCH_3}")
    if(NOT CMAKE_MATCH_2 STREQUAL "0/0")
        list(APPEND failures "${CMAKE_MATCH_4} is owned by ${CMAKE_MATCH_2}, not 0/0")
    endif()
endforeach()
if(NOT members STREQUAL expected)
    list(JOIN members "\n    " members)
    list(JOIN expected "\n    " expected)
    list(APPEND failures "its members are\n    ${members}\n  not\n    ${expected}")
endif()
list(REMOVE_DUPLICATES dates)
list(LENGTH dates count)
if(NOT count EQUAL 1)
    list(APPEND failures "its members are dated ${dates}, not alike")
endif()
# gzip's header: magic, method, no flags (so no name), and a time of 0.
file(READ "${archive}" header LIMIT 8 HEX)
if(NOT header STREQUAL "1f8b080000000000")
    list(APPEND failures "gzip's header is ${header}: it holds a name or a time")
endif()

set(unpacked "${SCRATCH_DIR}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND tar --extract --file "${archive}" --directory "${unpacked}"
    RESULT_VARIABLE result)
set(unpacked "${unpacked}/${folder}")
foreach(pair IN ITEMS "README.md|${SOURCE_DIR}/README.md" "LICENSE|${SOURCE_DIR}/LICENSE"
        "docs/grade_report.png|${SOURCE_DIR}/docs/grade_report.png"
        "grade_report.1|${BUILD_DIR}/man/grade_report.1")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 member)
    list(GET pair 1 original)
    if(EXISTS "${unpacked}/${member}")
        file(SHA256 "${unpacked}/${member}" shipped)
        file(SHA256 "${original}" sum)
    endif()
    if(NOT EXISTS "${unpacked}/${member}" OR NOT shipped STREQUAL sum)
        list(APPEND failures "${member} is not ${original}")
    endif()
endforeach()
execute_process(COMMAND "${PYTHON}" -B "${SOURCE_DIR}/tests/checks/shipped_links.py"
    "${unpacked}/README.md" RESULT_VARIABLE result ERROR_VARIABLE dead)
if(NOT result EQUAL 0)
    list(APPEND failures "${dead}")
endif()

# The C library's notices: its source and version, and what the LGPL 2.1 asks to go with it.
file(READ "${unpacked}/${notices}" text)
file(READ /usr/share/common-licenses/LGPL-2.1 lgpl)
string(FIND "${text}" "${lgpl}" lgpl_at)
string(FIND "${text}" "GCC RUNTIME LIBRARY EXCEPTION" exception_at)
if(lgpl_at EQUAL -1 OR exception_at EQUAL -1
        OR NOT text MATCHES "\n    glibc [^ \n]+: https://snapshot[.]debian[.]org/package/glibc/")
    list(APPEND failures "${notices} lacks the LGPL 2.1's text, GCC's runtime library exception "
        "or the glibc source that the program carries")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "${name}:\n  ${failures}")
endif()
message(STATUS "${name}: the same bytes for two builders, one folder with the program, its page, "
    "the documents and the notices")

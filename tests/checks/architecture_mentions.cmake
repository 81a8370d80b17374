# Where the documents, CI's scripts, debian/ and the build's own files name a Debian architecture
# in words of their own, it is one of the architecture table's (cmake/LinuxArchitectureTable.cmake):
# an architecture taken out of the table leaves no mention behind. Each stale one is named by
# file and line. The architectures are those that dpkg knows, so a misspelt one is none; the
# table itself, and the files written from it, are the table's own.
#   cmake -D SOURCE_DIR=<top of the source tree> [-D "TABLE=<name>;..."] -P this file
# TABLE stands in for the table's architectures (to see the check fail).
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
if(NOT DEFINED TABLE)
    set(TABLE ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES})
endif()
# Debian's names of its Linux ports, as dpkg's own tables give them (dpkg-architecture -L reads
# them, but is dpkg-dev's): a tuple's name, with <cpu> standing for each CPU of cputable.
file(STRINGS /usr/share/dpkg/cputable cpus REGEX "^[a-z0-9]+[ \t]")
list(TRANSFORM cpus REPLACE "[ \t].*" "")
file(STRINGS /usr/share/dpkg/tupletable tuples REGEX "^[a-z0-9-]+-gnu-linux-[^ \t]+[ \t]+[a-z0-9<>]+$")
if(NOT cpus OR NOT tuples)
    message(FATAL_ERROR "dpkg's /usr/share/dpkg/cputable or tupletable has no entries")
endif()
set(known "")
foreach(tuple IN LISTS tuples)
    string(REGEX REPLACE ".*[ \t]" "" name "${tuple}")
    if(name MATCHES "<cpu>")
        foreach(cpu IN LISTS cpus)
            string(REPLACE "<cpu>" "${cpu}" each "${name}")
            list(APPEND known "${each}")
        endforeach()
    else()
        list(APPEND known "${name}")
    endif()
endforeach()
list(REMOVE_ITEM known ${TABLE})
list(JOIN known "|" others)

# The files of the repository, not what a build wrote among them (debian/tmp, say): git's list,
# or without git (an unpacked source package) the files that dpkg-source keeps.
set(folders .ci cmake debian bench man)
execute_process(COMMAND git ls-files -- ${folders} WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE files ERROR_QUIET)
if(result EQUAL 0)
    string(REGEX REPLACE "\n$" "" files "${files}")
    string(REPLACE "\n" ";" files "${files}")
else()
    list(TRANSFORM folders PREPEND "${SOURCE_DIR}/")
    list(TRANSFORM folders APPEND "/*")
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${folders})
    list(FILTER files EXCLUDE REGEX "^debian/(tmp|grade-report[^/]*|[.]debhelper)/|^debian/(files|.*[.]substvars|.*[.]log)$")
endif()
list(APPEND files README.md BUILDING.md HACKING.md CMakeLists.txt)
list(REMOVE_ITEM files cmake/LinuxArchitectureTable.cmake cmake/ArchitecturePresets.json)
set(places "")
foreach(file IN LISTS files)
    grade_report_read_document("${SOURCE_DIR}/${file}" rest)
    set(line_number 1)
    while(TRUE)
        # A word of its own: not a part of qemu-arm, arm64 or powerpc64le-linux-gnu.
        grade_report_next_match(rest line_number "(^|[^A-Za-z0-9_-])(${others})([^A-Za-z0-9_-]|$)"
            found place)
        if(found STREQUAL "")
            break()
        endif()
        string(REGEX REPLACE "^[^a-z0-9]|[^a-z0-9]$" "" found "${found}")
        list(APPEND places "${file}:${place}: ${found}")
    endwhile()
endforeach()
if(places)
    list(JOIN places "\n  " places)
    list(JOIN TABLE ", " table)
    message(FATAL_ERROR "These name an architecture that the table (${table}) has not:\n"
        "  ${places}")
endif()
list(LENGTH files count)
message(STATUS "${count} files name no architecture but the table's")

# The machinery of the table of Linux architectures and Debian releases, whose data is
# cmake/LinuxArchitectureTable.cmake: the functions that take its entries and refuse a faulty one,
# those that answer questions of it (what a release builds, what it makes of the dist, which
# release this machine runs), and, run alone with cmake -P, its printers for scripts (at the end).
# The presets (ArchitecturePresets.cmake writes them), the toolchain file (linux-cross.cmake), the
# test legs (tests/cmake/LinuxTests.cmake), the package checks, the dist (DistPart.cmake) and the
# documents' words on them (ArchitectureDocuments.cmake) all include this file.

# Read alone with cmake -P (below), it takes the policies of the CMake it is written for.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# grade_report_debian_release_entry(<number> CODENAME <code name> GCC <major> [TESTING]
#     [ALSO_BUILDS <Debian name>...]), as the table describes it. GRADE_REPORT_DEBIAN_RELEASES
# lists the releases as <number>|<code name>|<GCC>|<name>|<testing>, the name as people read it
# (Debian 12, Debian 14 (forky)), testing yes or no.
set(GRADE_REPORT_DEBIAN_RELEASES "")
function(grade_report_debian_release_entry number)
    cmake_parse_arguments(PARSE_ARGV 1 entry "TESTING" "CODENAME;GCC" "ALSO_BUILDS")
    set(problems "")
    grade_report_debian_releases(known)
    if(NOT number MATCHES "^[1-9][0-9]*$")
        list(APPEND problems "the number is not a number")
    elseif(number IN_LIST known)
        list(APPEND problems "it has an entry already")
    elseif(known)
        list(GET known -1 newest)
        if(number LESS newest)
            list(APPEND problems "the releases are oldest first, and ${newest} comes before it")
        endif()
    endif()
    if(DEFINED entry_UNPARSED_ARGUMENTS)
        list(JOIN entry_UNPARSED_ARGUMENTS " " unknown)
        list(APPEND problems "no field is called ${unknown} (or it is a second value of a field)")
    endif()
    foreach(field IN ITEMS CODENAME GCC)
        if(NOT DEFINED entry_${field})
            list(APPEND problems "it has no ${field}")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "; " problems)
        message(FATAL_ERROR "cmake/LinuxArchitectureTable.cmake, the entry of Debian ${number}: "
            "${problems}")
    endif()
    set(name "Debian ${number}")
    set(testing no)
    if(entry_TESTING)
        string(APPEND name " (${entry_CODENAME})")
        set(testing yes)
    endif()
    set(GRADE_REPORT_DEBIAN_RELEASES ${GRADE_REPORT_DEBIAN_RELEASES}
        "${number}|${entry_CODENAME}|${entry_GCC}|${name}|${testing}" PARENT_SCOPE)
    set(GRADE_REPORT_DEBIAN_${number}_ALSO_BUILDS ${entry_ALSO_BUILDS} PARENT_SCOPE)
endfunction()

# grade_report_debian_releases(<variable>)
# Sets <variable> to the numbers of the releases, oldest first.
function(grade_report_debian_releases variable)
    string(REGEX REPLACE "\\|[^;]*" "" numbers "${GRADE_REPORT_DEBIAN_RELEASES}")
    set(${variable} ${numbers} PARENT_SCOPE)
endfunction()

# grade_report_debian_release_name(<number> <variable>)
# Sets <variable> to the release's name as people read it: Debian 12, Debian 14 (forky).
function(grade_report_debian_release_name number variable)
    foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
        if(entry MATCHES "^${number}[|][^|]*[|][^|]*[|]([^|]*)")
            set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${variable} "Debian ${number}" PARENT_SCOPE)
endfunction()

# grade_report_debian_release(<prefix>)
# Sets <prefix>_release (12, say), <prefix>_name (Debian 12, Debian 14 (forky)) and <prefix>_gcc
# (its cross compilers' GCC) in the caller, for the Debian release this machine runs, from
# /etc/os-release: by its number (VERSION_ID), or by its code name (VERSION_CODENAME) on testing,
# which has no number yet. Or sets <prefix>_problem to why it cannot: a system that is not one of
# the releases above, a code name that the table does not know named as such.
function(grade_report_debian_release prefix)
    cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
    cmake_host_system_information(RESULT version QUERY DISTRIB_VERSION_ID)
    cmake_host_system_information(RESULT codename QUERY DISTRIB_VERSION_CODENAME)
    grade_report_debian_release_of("${distribution}" "${version}" "${codename}" found)
    foreach(field IN ITEMS release name gcc problem)
        if(DEFINED found_${field})
            set(${prefix}_${field} "${found_${field}}" PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# grade_report_debian_release_of(<ID> <VERSION_ID> <VERSION_CODENAME> <prefix>)
# The same, for a system whose /etc/os-release says so.
function(grade_report_debian_release_of distribution version codename prefix)
    set(names "")
    foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 number)
        list(GET fields 1 entry_codename)
        list(GET fields 2 gcc)
        list(GET fields 3 name)
        list(APPEND names "${name}")
        if(distribution STREQUAL "debian" AND ((NOT version STREQUAL "" AND version STREQUAL number)
                OR (version STREQUAL "" AND codename STREQUAL entry_codename)))
            set(${prefix}_release ${number} PARENT_SCOPE)
            set(${prefix}_name "${name}" PARENT_SCOPE)
            set(${prefix}_gcc ${gcc} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    if(NOT version STREQUAL "")
        set(here "${distribution} ${version}")
    elseif(NOT codename STREQUAL "")
        set(here "${distribution} \"${codename}\"")
    else()
        set(here "${distribution}, with neither VERSION_ID nor VERSION_CODENAME in /etc/os-release")
    endif()
    list(POP_BACK names last)
    list(JOIN names ", " names)
    string(CONCAT problem "this machine runs ${here}, not ${names} or ${last}, whose cross "
        "compilers the Linux builds are named for")
    set(${prefix}_problem "${problem}" PARENT_SCOPE)
endfunction()

# The fields of an entry, each as grade_report_linux_architecture() names it (TRIPLET is
# <prefix>_triplet), in the order that the table is printed for scripts.
set(GRADE_REPORT_LINUX_ARCHITECTURE_FIELDS DESCRIPTION TRIPLET QEMU MACHINE RELEASES
    STATIC_PIE_RELEASES KERNEL OLDEST_CPU CPU_BELOW NEW_CPU BOARD_CPU)

# grade_report_linux_architecture_entry(<Debian name> <field> <value>...)
# Adds an entry to the table, refusing one that lacks a field, names one twice or a field or a
# Debian release that the table does not know: a slip there would otherwise show only as a test
# leg or a package that checks less than it should.
function(grade_report_linux_architecture_entry name)
    cmake_parse_arguments(PARSE_ARGV 1 entry ""
        "DESCRIPTION;TRIPLET;QEMU;MACHINE;KERNEL;OLDEST_CPU;CPU_BELOW;NEW_CPU;BOARD_CPU"
        "RELEASES;STATIC_PIE_RELEASES")
    set(problems "")
    if(name IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        list(APPEND problems "it has an entry already")
    endif()
    if(DEFINED entry_UNPARSED_ARGUMENTS)
        list(JOIN entry_UNPARSED_ARGUMENTS " " unknown)
        list(APPEND problems "no field is called ${unknown} (or it is a second value of a field)")
    endif()
    # STATIC_PIE_RELEASES may be empty, but is written out, so that none is said, not forgotten.
    list(REMOVE_ITEM entry_KEYWORDS_MISSING_VALUES STATIC_PIE_RELEASES)
    foreach(field IN LISTS entry_KEYWORDS_MISSING_VALUES)
        list(APPEND problems "${field} has no value")
    endforeach()
    foreach(field IN ITEMS DESCRIPTION TRIPLET QEMU MACHINE RELEASES STATIC_PIE_RELEASES KERNEL
            OLDEST_CPU NEW_CPU)
        if(NOT DEFINED entry_${field} AND NOT "${field}" IN_LIST ARGN)
            list(APPEND problems "it has no ${field}")
        endif()
    endforeach()
    grade_report_debian_releases(known_releases)
    foreach(release IN LISTS entry_RELEASES entry_STATIC_PIE_RELEASES)
        if(NOT release IN_LIST known_releases)
            list(JOIN known_releases " or " shown)
            list(APPEND problems "${release} is not one of the Debian releases ${shown}")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "; " problems)
        message(FATAL_ERROR "cmake/LinuxArchitectureTable.cmake, the entry of ${name}: ${problems}")
    endif()
    foreach(field IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_FIELDS)
        set(GRADE_REPORT_LINUX_ARCHITECTURE_${name}_${field} "${entry_${field}}" PARENT_SCOPE)
    endforeach()
    set(GRADE_REPORT_LINUX_ARCHITECTURE_NAMES ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES} ${name}
        PARENT_SCOPE)
endfunction()

# The Debian names of every entry, in the table's order. Emptied first: a toolchain file is read
# more than once in one scope.
set(GRADE_REPORT_LINUX_ARCHITECTURE_NAMES "")

# grade_report_linux_architecture(<Debian name> <prefix>)
# Sets <prefix>_<field> in the caller for every field of the entry of <Debian name>, the field's
# name in lower case (<prefix>_triplet, <prefix>_static_pie_releases...): the releases as lists,
# a field left out as empty. Stops when the table has no such entry.
function(grade_report_linux_architecture name prefix)
    if(NOT name IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        list(JOIN GRADE_REPORT_LINUX_ARCHITECTURE_NAMES ", " names)
        message(FATAL_ERROR "No Linux architecture is called \"${name}\": cmake/LinuxArchitectureTable.cmake has ${names}")
    endif()
    foreach(field IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_FIELDS)
        string(TOLOWER "${field}" variable)
        set(${prefix}_${variable} "${GRADE_REPORT_LINUX_ARCHITECTURE_${name}_${field}}" PARENT_SCOPE)
    endforeach()
endfunction()

# grade_report_debian_release_builds(<Debian release> <variable>)
# Sets <variable> to the architectures that the release builds, in the table's order. Stops when
# its ALSO_BUILDS names an architecture that the table has not, or one that it carries anyway.
function(grade_report_debian_release_builds release variable)
    set(also ${GRADE_REPORT_DEBIAN_${release}_ALSO_BUILDS})
    foreach(name IN LISTS also)
        if(NOT name IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
            message(FATAL_ERROR "cmake/LinuxArchitectureTable.cmake, the entry of Debian ${release}: "
                "ALSO_BUILDS names ${name}, which has no entry")
        elseif(release IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_${name}_RELEASES)
            message(FATAL_ERROR "cmake/LinuxArchitectureTable.cmake, the entry of Debian ${release}: "
                "ALSO_BUILDS names ${name}, which it carries (its RELEASES say so)")
        endif()
    endforeach()
    set(builds "")
    foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        if(release IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_${name}_RELEASES OR name IN_LIST also)
            list(APPEND builds ${name})
        endif()
    endforeach()
    set(${variable} ${builds} PARENT_SCOPE)
endfunction()

# grade_report_linux_architecture_builders(<Debian name> <variable>)
# Sets <variable> to the releases that build the architecture, oldest first: for a build that
# this release leaves to another, the configure step names them.
function(grade_report_linux_architecture_builders name variable)
    set(builders "")
    grade_report_debian_releases(releases)
    foreach(release IN LISTS releases)
        if(release IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_${name}_RELEASES
                OR name IN_LIST GRADE_REPORT_DEBIAN_${release}_ALSO_BUILDS)
            list(APPEND builders ${release})
        endif()
    endforeach()
    set(${variable} ${builders} PARENT_SCOPE)
endfunction()

# The table itself.
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectureTable.cmake")

# Each release's ALSO_BUILDS, checked now that the table is whole.
grade_report_debian_releases(grade_report_releases)
foreach(grade_report_release IN LISTS grade_report_releases)
    grade_report_debian_release_builds(${grade_report_release} grade_report_builds)
endforeach()
unset(grade_report_releases)
unset(grade_report_release)
unset(grade_report_builds)

# grade_report_dist_part(<Debian release> <prefix>)
# What that release makes of the dist: the program and package of each architecture whose first
# release it is, and the Windows zip and the source package if it is the first release of all. So
# one package serves every release that carries its architecture: linked against the oldest C
# library that it meets, it installs on the newer ones. Sets <prefix>_architectures (maybe empty),
# <prefix>_windows and <prefix>_source (TRUE or FALSE) in the caller.
function(grade_report_dist_part release prefix)
    set(architectures "")
    foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        list(GET GRADE_REPORT_LINUX_ARCHITECTURE_${name}_RELEASES 0 first)
        if(first STREQUAL release)
            list(APPEND architectures ${name})
        endif()
    endforeach()
    grade_report_debian_releases(releases)
    list(GET releases 0 oldest)
    set(windows FALSE)
    if(release STREQUAL oldest)
        set(windows TRUE)
    endif()
    set(${prefix}_architectures ${architectures} PARENT_SCOPE)
    set(${prefix}_windows ${windows} PARENT_SCOPE)
    set(${prefix}_source ${windows} PARENT_SCOPE)
endfunction()

# For scripts: `cmake -P cmake/LinuxArchitectures.cmake` prints the table, tab-separated: a
# header line naming the columns (NAME, then the fields), then an entry a line, a list's values
# separated by spaces and a field left out empty. Scripts pick columns by those names.
# `cmake -D DEBIAN_RELEASES=ON -P cmake/LinuxArchitectures.cmake` prints the Debian releases in
# the same way, under the columns NUMBER, CODENAME, GCC, NAME (Debian 14 (forky)), TESTING (yes
# or no) and BUILDS (the architectures that it builds), oldest first.
# `cmake -D HERE=ON -P cmake/LinuxArchitectures.cmake` prints the number of the release that this
# machine runs, then a tab and its name, or stops, saying why it is none of them.
# `cmake -D DIST_PART=<Debian release> -P cmake/LinuxArchitectures.cmake` prints instead what
# that release makes of the dist, a line each: its architectures, then windows if it makes the
# Windows zip, and source if it makes the source package.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND HERE)
    grade_report_debian_release(here)
    if(DEFINED here_problem)
        message(FATAL_ERROR "${here_problem}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${here_release}\t${here_name}")
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEBIAN_RELEASES)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "NUMBER\tCODENAME\tGCC\tNAME\tTESTING\tBUILDS")
    foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
        string(REPLACE "|" "\t" line "${entry}")
        string(REGEX REPLACE "\\|.*" "" release "${entry}")
        grade_report_debian_release_builds(${release} builds)
        list(JOIN builds " " builds)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}\t${builds}")
    endforeach()
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED DIST_PART)
    grade_report_dist_part("${DIST_PART}" part)
    foreach(name IN LISTS part_architectures)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}")
    endforeach()
    if(part_windows)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "windows")
    endif()
    if(part_source)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "source")
    endif()
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    string(JOIN "\t" header NAME ${GRADE_REPORT_LINUX_ARCHITECTURE_FIELDS})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${header}")
    foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        set(line "${name}")
        foreach(field IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_FIELDS)
            list(JOIN GRADE_REPORT_LINUX_ARCHITECTURE_${name}_${field} " " value)
            string(APPEND line "\t${value}")
        endforeach()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
    endforeach()
endif()

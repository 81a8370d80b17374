# Checks cmake/LinuxArchitectures.cmake: the table that it prints for scripts, each column found
# by the name in its header, holds what grade_report_linux_architecture() gives CMake; each
# release builds what it should, and one added after the newest changes nothing for the others;
# a machine's release is found by its number, or on testing by its code name, and any other is
# refused by what it is; and an entry with a slip in it is refused, saying what the slip is.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(table "${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${table}")

set(failures "")
execute_process(COMMAND "${CMAKE_COMMAND}" -P "${table}" RESULT_VARIABLE result
    OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake -P ${table} failed (${result}): ${errors}")
endif()
string(REGEX REPLACE "\n$" "" printed "${printed}")
string(REPLACE "\n" ";" lines "${printed}")
list(POP_FRONT lines header)
string(REPLACE "\t" ";" columns "${header}")
list(FIND columns NAME name_column)
if(name_column EQUAL -1)
    list(APPEND failures "the header has no NAME column: ${header}")
endif()
list(LENGTH columns column_count)
set(printed_names "")
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" values "${line}")
    list(LENGTH values count)
    if(NOT count EQUAL column_count OR name_column EQUAL -1)
        list(APPEND failures "a line of ${count} columns, not ${column_count}: ${line}")
        continue()
    endif()
    list(GET values ${name_column} name)
    list(APPEND printed_names "${name}")
    grade_report_linux_architecture(${name} arch)
    foreach(column IN LISTS columns)
        if(column STREQUAL "NAME")
            continue()
        endif()
        list(FIND columns ${column} index)
        list(GET values ${index} value)
        string(TOLOWER "${column}" field)
        list(JOIN arch_${field} " " expected)
        if(NOT value STREQUAL expected)
            list(APPEND failures "${name}'s ${column} is printed \"${value}\", not \"${expected}\"")
        endif()
    endforeach()
endforeach()
if(NOT printed_names STREQUAL GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
    list(APPEND failures "the lines name ${printed_names}, not ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES}")
endif()

# The Debian releases, printed for scripts, are the table's, in its order, each with the
# architectures that it builds.
execute_process(COMMAND "${CMAKE_COMMAND}" -D DEBIAN_RELEASES=ON -P "${table}"
    OUTPUT_VARIABLE printed_releases)
set(expected_releases "NUMBER\tCODENAME\tGCC\tNAME\tTESTING\tBUILDS\n")
foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
    string(REGEX REPLACE "[|].*" "" release "${entry}")
    grade_report_debian_release_builds(${release} builds)
    list(JOIN builds " " builds)
    string(REPLACE "|" "\t" entry "${entry}")
    string(APPEND expected_releases "${entry}\t${builds}\n")
endforeach()
if(NOT printed_releases STREQUAL expected_releases)
    list(APPEND failures "the releases are printed\n${printed_releases}not\n${expected_releases}")
endif()

# The release that a machine runs, by what its /etc/os-release says: its number, or on testing,
# which has none yet, its code name, and its name with the code name then; any other system,
# release or code name is refused by what it is.
function(found_release case distribution version codename expected)
    case_listed(${case})
    unset(found_release)
    unset(found_name)
    unset(found_problem)
    grade_report_debian_release_of("${distribution}" "${version}" "${codename}" found)
    case_ran(${case})
    if(expected MATCHES "^refused: (.*)")
        if(DEFINED found_release OR NOT found_problem MATCHES "^this machine runs ${CMAKE_MATCH_1}")
            set(failures ${failures} "${case}: found ${found_release}, saying \"${found_problem}\""
                PARENT_SCOPE)
        endif()
    elseif(NOT "${found_release}|${found_name}" STREQUAL expected)
        set(failures ${failures} "${case}: found \"${found_release}|${found_name}\", not "
            "\"${expected}\" (${found_problem})" PARENT_SCOPE)
    endif()
endfunction()
foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 number)
    list(GET fields 1 codename)
    list(GET fields 3 name)
    list(GET fields 4 testing)
    found_release(release_${number}_by_number debian ${number} ${codename} "${number}|${name}")
    if(testing)
        if(NOT name STREQUAL "Debian ${number} (${codename})")
            list(APPEND failures "Debian ${number}, testing, is named \"${name}\"")
        endif()
        found_release(release_${number}_by_code_name debian "" ${codename} "${number}|${name}")
    endif()
endforeach()
found_release(unknown_code_name_refused debian "" nosuchname "refused: debian \"nosuchname\"")
found_release(unknown_number_refused debian 99 nosuchname "refused: debian 99")
# A number rules: a code name beside another number is not that release.
list(GET GRADE_REPORT_DEBIAN_RELEASES 0 oldest)
string(REGEX REPLACE "^[^|]*[|]([^|]*).*" "\\1" oldest_codename "${oldest}")
found_release(number_before_code_name debian 99 ${oldest_codename} "refused: debian 99")
found_release(nothing_said_refused debian "" "" "refused: debian, with neither")
found_release(other_system_refused ubuntu 12 bookworm "refused: ubuntu 12")

# A release builds the architectures that its ALSO_BUILDS names, and they name it among their
# builders. A release after the newest, with an architecture of its own: the older releases leave
# that to it, and build all they did; it builds that one, and makes it for the dist.
grade_report_debian_releases(numbers)
set(builds_before "")
foreach(release IN LISTS numbers)
    grade_report_debian_release_builds(${release} builds)
    list(JOIN builds " " builds)
    list(APPEND builds_before "${release}: ${builds}")
    foreach(name IN LISTS GRADE_REPORT_DEBIAN_${release}_ALSO_BUILDS)
        grade_report_linux_architecture_builders(${name} builders)
        if(NOT builds MATCHES "(^| )${name}( |$)")
            list(APPEND failures "Debian ${release} does not build ${name}, which its "
                "ALSO_BUILDS names")
        elseif(NOT release IN_LIST builders)
            list(APPEND failures "${name} is built by Debian ${builders}, though Debian ${release} "
                "builds it too")
        endif()
    endforeach()
endforeach()
set(releases_before ${GRADE_REPORT_DEBIAN_RELEASES})
list(GET numbers -1 newest)
math(EXPR next "${newest} + 1")
grade_report_debian_release_entry(${next} CODENAME next GCC 99)
grade_report_linux_architecture_entry(newarch DESCRIPTION d TRIPLET newarch-linux-gnu QEMU q
    MACHINE m RELEASES ${next} STATIC_PIE_RELEASES ${next} KERNEL 5.19.0 OLDEST_CPU o NEW_CPU n)
set(builds_after "")
foreach(release IN LISTS numbers)
    grade_report_debian_release_builds(${release} builds)
    list(JOIN builds " " builds)
    list(APPEND builds_after "${release}: ${builds}")
endforeach()
if(NOT builds_after STREQUAL builds_before)
    list(APPEND failures "with Debian ${next} and newarch added, the releases build "
        "${builds_after}, not ${builds_before}")
endif()
grade_report_debian_release_builds(${next} builds)
if(NOT builds STREQUAL newarch)
    list(APPEND failures "Debian ${next} builds ${builds}, not newarch alone")
endif()
grade_report_linux_architecture_builders(newarch builders)
if(NOT builders STREQUAL next)
    list(APPEND failures "newarch is built by Debian ${builders}, not ${next}")
endif()
grade_report_dist_part(${next} part)
if(NOT part_architectures STREQUAL newarch OR part_windows)
    list(APPEND failures "Debian ${next}'s part of the dist holds ${part_architectures} "
        "(Windows: ${part_windows}), not newarch alone")
endif()
set(GRADE_REPORT_DEBIAN_RELEASES ${releases_before})
list(REMOVE_ITEM GRADE_REPORT_LINUX_ARCHITECTURE_NAMES newarch)

# Each bad entry is added after the table's own, in a script of its own, which must stop with
# the message given (a regular expression): an architecture's entry, or a release's where it
# starts with "release", and then what a fourth argument adds to the script.
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
function(refused case entry message)
    case_listed(${case})
    set(script "${SCRATCH_DIR}/${case}.cmake")
    if(entry MATCHES "^release ")
        string(REGEX REPLACE "^release " "" entry "${entry}")
        set(call "grade_report_debian_release_entry(${entry})\n${ARGV3}\n")
    else()
        set(call "grade_report_linux_architecture_entry(${entry})\n")
    endif()
    file(WRITE "${script}" "cmake_minimum_required(VERSION 3.25)\ninclude(\"${table}\")\n"
        "${call}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${script}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(result EQUAL 0 OR NOT output MATCHES "${message}")
        set(failures ${failures} "${case}: it ended with ${result}, saying: ${output}" PARENT_SCOPE)
    endif()
endfunction()
set(fields "DESCRIPTION d TRIPLET t QEMU q MACHINE m KERNEL 4.15.0 OLDEST_CPU o")
grade_report_debian_releases(releases)
list(GET releases -1 newest)
list(JOIN releases " or " known)
refused(no_new_cpu "new ${fields} RELEASES ${newest} STATIC_PIE_RELEASES"
    "the entry of new: it has no NEW_CPU")
refused(unknown_field "new ${fields} RELEASES ${newest} STATIC_PIE_RELEASES NEW_CPU n BORD_CPU b"
    "the entry of new: no field is called BORD_CPU b")
refused(unknown_release "new ${fields} RELEASES ${newest} STATIC_PIE_RELEASES 11 NEW_CPU n"
    "the entry of new: 11 is not one of the Debian releases ${known}")
refused(second_entry "armel ${fields} RELEASES ${newest} STATIC_PIE_RELEASES NEW_CPU n"
    "the entry of armel: it has an entry already")
refused(empty_field "new ${fields} RELEASES ${newest} STATIC_PIE_RELEASES NEW_CPU"
    "the entry of new: NEW_CPU has no value")
refused(no_static_pie_releases "new ${fields} RELEASES ${newest} NEW_CPU n"
    "the entry of new: it has no STATIC_PIE_RELEASES")
math(EXPR next "${newest} + 1")
refused(release_twice "release ${newest} CODENAME c GCC 1"
    "the entry of Debian ${newest}: it has an entry already")
refused(release_out_of_order "release 11 CODENAME c GCC 1"
    "the entry of Debian 11: the releases are oldest first, and ${newest} comes before it")
refused(release_without_gcc "release ${next} CODENAME c"
    "the entry of Debian ${next}: it has no GCC")
refused(release_builds_unknown "release ${next} CODENAME c GCC 1 ALSO_BUILDS armle"
    "the entry of Debian ${next}: ALSO_BUILDS names armle, which has no entry"
    "grade_report_debian_release_builds(${next} builds)")
refused(release_builds_carried "release ${next} CODENAME c GCC 1 ALSO_BUILDS new"
    "the entry of Debian ${next}: ALSO_BUILDS names new, which it carries"
    "grade_report_linux_architecture_entry(new ${fields} RELEASES ${next} STATIC_PIE_RELEASES
        NEW_CPU n)\ngrade_report_debian_release_builds(${next} builds)")

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/LinuxArchitectures.cmake:\n  ${failures}")
endif()
cases_all_ran("The table's refusals" refusals)
list(LENGTH printed_names count)
message(STATUS "The printed table's ${count} entries are CMake's; each of ${refusals} bad entries "
    "was refused")

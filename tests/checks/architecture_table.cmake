# Checks cmake/LinuxArchitectures.cmake: the table that it prints for scripts, each column found
# by the name in its header, holds what grade_report_linux_architecture() gives CMake; and an
# entry with a slip in it is refused, saying what the slip is.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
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

# The Debian releases, printed for scripts, are the table's, in its order.
execute_process(COMMAND "${CMAKE_COMMAND}" -D DEBIAN_RELEASES=ON -P "${table}"
    OUTPUT_VARIABLE printed_releases)
string(REPLACE "|" "\t" expected_releases "${GRADE_REPORT_DEBIAN_RELEASES}")
string(REPLACE ";" "\n" expected_releases "NUMBER\tCODENAME\tGCC;${expected_releases}\n")
if(NOT printed_releases STREQUAL expected_releases)
    list(APPEND failures "the releases are printed\n${printed_releases}not\n${expected_releases}")
endif()

# Each bad entry is added after the table's own, in a script of its own, which must stop with
# the message given (a regular expression).
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
function(refused case entry message)
    set(script "${SCRATCH_DIR}/${case}.cmake")
    file(WRITE "${script}" "cmake_minimum_required(VERSION 3.25)\ninclude(\"${table}\")\n"
        "grade_report_linux_architecture_entry(${entry})\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${script}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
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

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/LinuxArchitectures.cmake:\n  ${failures}")
endif()
list(LENGTH printed_names count)
message(STATUS "The printed table's ${count} entries are CMake's; each bad entry was refused")

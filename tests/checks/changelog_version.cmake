# Checks that cmake/Version.cmake reads the version and the date off the top entry of
# debian/changelog, and refuses an entry that project() or the manual page could not take: each
# case is a changelog of its own, beside a copy of the script.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(failures "")
set(older "\n\ngrade-report (0.9) unstable; urgency=medium\n\n  * Older.\n\n -- A <a@example.com>  Sun, 01 Feb 2026 12:00:00 +0000\n")
# read(<case> <changelog's text> <"version date" as printed, or the message when refused>)
function(read case text expected)
    case_listed(${case})
    set(tree "${SCRATCH_DIR}/${case}")
    file(REMOVE_RECURSE "${tree}")
    file(COPY "${SOURCE_DIR}/cmake/Version.cmake" DESTINATION "${tree}/cmake")
    file(WRITE "${tree}/debian/changelog" "${text}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${tree}/cmake/Version.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    string(STRIP "${output}" output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(expected MATCHES "^[0-9.]+ [0-9-]+$")
        if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
            set(failures ${failures} "${case}: read \"${output}\" (${result}), not ${expected}"
                PARENT_SCOPE)
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${expected}")
        set(failures ${failures} "${case}: ended with ${result}, saying: ${output}" PARENT_SCOPE)
    endif()
endfunction()

read(top_entry "grade-report (2.3.4) unstable; urgency=medium\n\n  * New.\n\n -- A <a@example.com>  Tue, 22 Dec 2026 12:00:00 +0000${older}"
    "2.3.4 2026-12-22")
read(one_digit_day "grade-report (2.3) unstable; urgency=medium\n\n  * New.\n\n -- A B <a@example.com>  Mon,  4 Jan 2027 09:30:00 -0500${older}"
    "2.3 2027-01-04")
read(debian_revision "grade-report (2.3.4-1) unstable; urgency=medium\n\n  * New.\n\n -- A <a@example.com>  Tue, 22 Dec 2026 12:00:00 +0000\n"
    "version is \"2.3.4-1\", and project\\(\\) takes")
read(no_date "grade-report (2.3.4) UNRELEASED; urgency=medium\n\n  * New.\n${older}"
    "does not end with a line \" -- <name>")

cases_all_ran("changelog_version.cmake" count)
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/Version.cmake, reading debian/changelog:\n  ${failures}")
endif()
message(STATUS "In ${count} cases, the version and date are those of debian/changelog's top "
    "entry, and an entry that project() or the manual page cannot take is refused")

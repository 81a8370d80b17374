# Holds the table of the package's own test (debian/tests/installed) to programs that keep or
# break the README's promises: the program built here with grade D passes it, and each stand-in
# below, the same program behind a shell script that breaks one promise, fails it, naming a row
# that the fault shows in. Runs the table alone (GRADE_REPORT_TABLE_PROGRAM), from the top of the
# sources, whose title the program must have been built with.
#   cmake -D SOURCE_DIR=<top of the sources> -D PROGRAM=<grade D's program> -D SCRATCH_DIR=<folder>
#         -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
find_program(script NAMES script)
if(NOT script)
    message(STATUS "installed table test skipped: script not found (Debian package bsdutils)")
    return()
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")

set(failures "")
# table(<case> <what the script runs, "program" the real one> <what standard error must hold, or
# "" where the table passes>)
function(table case body expected)
    case_listed(${case})
    set(tested "${PROGRAM}")
    if(NOT body STREQUAL "program")
        set(tested "${SCRATCH_DIR}/${case}")
        string(REPLACE "program" "'${PROGRAM}'" body "${body}")
        file(WRITE "${tested}" "#!/bin/sh\n${body}\n")
        file(CHMOD "${tested}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endif()
    file(MAKE_DIRECTORY "${SCRATCH_DIR}/${case}.tmp")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "GRADE_REPORT_TABLE_PROGRAM=${tested}"
            "AUTOPKGTEST_TMP=${SCRATCH_DIR}/${case}.tmp" sh debian/tests/installed
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    case_ran(${case})
    string(FIND "${errors}" "${expected}" at)
    if(expected STREQUAL "" AND NOT result EQUAL 0)
        set(failures ${failures} "${case}: failed (${result}):\n${errors}" PARENT_SCOPE)
    elseif(NOT expected STREQUAL "" AND (NOT result EQUAL 1 OR at EQUAL -1))
        set(failures ${failures} "${case}: should fail (1) saying \"${expected}\"; it ended with "
            "${result}, saying:\n${output}${errors}" PARENT_SCOPE)
    endif()
endfunction()

table(grade_d program "")
table(full_device_exit_0 "program; exit 0" "/dev/full no xterm 1 - -: exit status 0, not 1")
# Its own status reaches the table, not that of what reads the pipe.
table(fails_into_a_pipe "program; status=$?; if [ -p /dev/stdout ]; then exit 1; fi; exit $status"
    "pipe no xterm 0 lines -: exit status 1, not 0")
table(title_whatever_term "TERM=xterm exec program"
    "file yes dumb 0 lines nothing: the terminal holds")
table(noise_on_standard_error "program; status=$?; echo note >&2; exit $status"
    "file no unset 0 lines -: standard error holds")

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "debian/tests/installed:\n${failures}")
endif()
cases_all_ran("The installed table's cases" count)
math(EXPR faulty "${count} - 1")
message(STATUS "debian/tests/installed passed grade D's program and failed each of ${faulty} "
    "stand-ins with a fault, on a row that shows it")

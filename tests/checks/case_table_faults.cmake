# Shows case_table.cmake the slips that it must stop: small tables, each a script of its own that
# keeps its books with it, must end as their row says, the ones that pass with the number of
# cases that ran, the ones that fail naming the slip.
#   cmake -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")

set(failures "")
set(rows 0)
# table(<name> <what it must say: "ran <n>" where it passes, else the reason it stops> <call>...):
# each call is one line of the table's script, "function argument...".
function(table name expected)
    set(script "cmake_minimum_required(VERSION 3.25)\n"
        "include(\"${CMAKE_CURRENT_LIST_DIR}/case_table.cmake\")\n")
    string(CONCAT script ${script})
    foreach(call IN LISTS ARGN)
        string(REGEX REPLACE "^([a-z_]+) (.*)$" "\\1(\\2)" call "${call}")
        string(APPEND script "${call}\n")
    endforeach()
    string(APPEND script "cases_all_ran(Fixture count)\nmessage(STATUS \"ran \${count}\")\n")
    file(WRITE "${SCRATCH_DIR}/${name}.cmake" "${script}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${SCRATCH_DIR}/${name}.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    string(FIND "${said}" "${expected}" at)
    if(expected MATCHES "^ran " AND (NOT result EQUAL 0 OR at EQUAL -1))
        set(problem "should pass, saying \"${expected}\"")
    elseif(NOT expected MATCHES "^ran " AND (result EQUAL 0 OR at EQUAL -1))
        set(problem "should stop, saying \"${expected}\"")
    else()
        set(problem "")
    endif()
    if(problem)
        set(failures ${failures} "${name} ${problem}; it ended with ${result}, saying:\n${output}"
            PARENT_SCOPE)
    endif()
    math(EXPR ran "${rows} + 1")
    set(rows ${ran} PARENT_SCOPE)
endfunction()

table(all_ran "ran 2" "case_listed a" "case_ran a" "case_listed b" "case_ran b")
table(one_left_out "ran 1" "case_listed a" "case_ran a" "case_listed b"
    "case_left_out b \"no tool\"")
table(every_case_left_out "Fixture: none of its 2 cases ran"
    "case_listed a" "case_left_out a \"no tool\"" "case_listed b" "case_left_out b \"no tool\"")
table(empty "Fixture: none of its 0 cases ran")
table(one_neither_ran_nor_left_out "these neither ran nor were left out: b"
    "case_listed a" "case_ran a" "case_listed b")
table(ran_unlisted "c ran or was left out, but was never listed"
    "case_listed a" "case_ran a" "case_ran c")
table(listed_twice "these cases are listed twice: a"
    "case_listed a" "case_ran a" "case_listed a" "case_ran a")
table(left_out_without_reason "these were left out with no reason: b"
    "case_listed a" "case_ran a" "case_listed b" "case_left_out b \"\"")

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "case_table.cmake:\n${failures}")
endif()
message(STATUS "case_table.cmake ended each of ${rows} tables as it should: the whole ones "
    "passed, the others stopped, naming their slip")

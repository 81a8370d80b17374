# The remark table has one home, remarks.def. Where a document writes it out for its readers, it
# is held to its home here, and each copy that differs is named by its file and line:
# - the tables of grades of the README (under "| Grade | First line |") and of the manual page's
#   source (after "The remarks, by grade:"): each row's remark is that of its grades, every grade
#   of the table has its row, and the examples of the row of other grades are none of the table's;
# - a program's two lines, where a document shows them: "<remark>" and "Your grade is <grade>",
#   quoted or as code, or on two lines of their own, in the documents, bench/README.md and the
#   manual page's source.
# The scripts that check a program's output (debian/tests/, .ci/) and the benchmark's floor read
# the table itself; the runner's tests (Grades, EveryGrade) hold main.cpp to it.
#   cmake -D SOURCE_DIR=<top of the sources> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
include("${SOURCE_DIR}/cmake/RemarkTable.cmake")
grade_report_read_remarks("${SOURCE_DIR}")
set(failures "")

# remark_of(<grade> <variable>): the remark that the table gives the grade.
function(remark_of grade variable)
    if(grade MATCHES "^[A-Za-z0-9]$" AND DEFINED GRADE_REPORT_REMARK_${grade})
        set(${variable} "${GRADE_REPORT_REMARK_${grade}}" PARENT_SCOPE)
    else()
        set(${variable} "${GRADE_REPORT_OTHER_REMARK}" PARENT_SCOPE)
    endif()
endfunction()

# row(<place> <remark> OTHER <example>... | <grade>...): one row of a table of grades, whose
# grades are listed in the variable seen.
macro(row place remark)
    set(grades ${ARGN})
    if("${ARGV2}" STREQUAL "OTHER")
        list(POP_FRONT grades)
        list(APPEND seen OTHER)
        foreach(grade IN LISTS grades)
            if(grade MATCHES "^[A-Za-z0-9]$" AND DEFINED GRADE_REPORT_REMARK_${grade})
                list(APPEND failures "${place} gives ${grade} as another grade, which the table "
                    "gives \"${GRADE_REPORT_REMARK_${grade}}\"")
            endif()
        endforeach()
        if(NOT "${remark}" STREQUAL GRADE_REPORT_OTHER_REMARK)
            list(APPEND failures "${place} gives every other grade \"${remark}\", the table "
                "\"${GRADE_REPORT_OTHER_REMARK}\"")
        endif()
    else()
        foreach(grade IN LISTS grades)
            list(APPEND seen "${grade}")
            remark_of("${grade}" expected)
            if(NOT "${remark}" STREQUAL expected)
                list(APPEND failures "${place} gives ${grade} \"${remark}\", the table "
                    "\"${expected}\"")
            endif()
        endforeach()
    endif()
endmacro()

# every_row(<file> <line>): after its rows, the table at that line has one for each grade.
macro(every_row file line)
    foreach(grade IN LISTS GRADE_REPORT_GRADES ITEMS OTHER)
        if(NOT grade IN_LIST seen)
            if(grade STREQUAL "OTHER")
                set(grade "every other grade")
            endif()
            list(APPEND failures "${file}:${line}: the table has no row for ${grade}")
        endif()
    endforeach()
endmacro()

# The README's table: a row is | `<grade>` or `<grade>` | `<remark>` |, or the row of other
# grades, | anything else (`<example>`, ...) | `<remark>` |.
grade_report_read_document(README.md rest)
set(line_number 1)
grade_report_next_match(rest line_number "\n\\| Grade \\| First line \\|\n\\|[-|]+\\|\n" found place)
if(found STREQUAL "")
    list(APPEND failures "README.md has no table under \"| Grade | First line |\"")
else()
    set(seen "")
    while(rest MATCHES "^\\|")
        grade_report_next_line(rest line)
        set(where "README.md:${line_number}")
        math(EXPR line_number "${line_number} + 1")
        if(NOT line MATCHES "^\\| (.+) \\| `([^`]*)` \\|$")
            list(APPEND failures "${where}: a row of the table of grades that is not "
                "| <grades> | `<remark>` |")
            continue()
        endif()
        set(remark "${CMAKE_MATCH_2}")
        set(cell "${CMAKE_MATCH_1}")
        string(REGEX MATCHALL "`[^`]*`" grades "${cell}")
        string(REPLACE "`" "" grades "${grades}")
        if(cell MATCHES "^anything else")
            row("${where}" "${remark}" OTHER ${grades})
        else()
            row("${where}" "${remark}" ${grades})
        endif()
    endwhile()
    every_row(README.md ${place})
endif()

# The manual page's: a row is .TP, then the grades (.B <grade>, or
# .BR <grade> " or " <grade>, or "any other character"), then the remark.
grade_report_read_document(man/grade_report.1.in rest)
set(line_number 1)
grade_report_next_match(rest line_number "\nThe remarks, by grade:\n" found place)
if(found STREQUAL "")
    list(APPEND failures "man/grade_report.1.in has no table after \"The remarks, by grade:\"")
else()
    set(seen "")
    while(rest MATCHES "^\\.TP")
        grade_report_next_line(rest tp)
        grade_report_next_line(rest cell)
        grade_report_next_line(rest remark)
        math(EXPR line_number "${line_number} + 1")
        set(where "man/grade_report.1.in:${line_number}")
        math(EXPR line_number "${line_number} + 2")
        if(cell STREQUAL "any other character")
            row("${where}" "${remark}" OTHER)
        elseif(cell MATCHES "^\\.BR? (.+)$")
            string(REPLACE "\" or \"" ";" grades "${CMAKE_MATCH_1}")
            string(REPLACE " " "" grades "${grades}")
            row("${where}" "${remark}" ${grades})
        else()
            list(APPEND failures "${where}: a row of the table of grades whose grades are not "
                ".B <grade>, .BR <grade> \" or \" <grade> or \"any other character\"")
        endif()
    endwhile()
    every_row(man/grade_report.1.in ${place})
endif()

# The two lines shown: on lines of their own, quoted, or as code.
set(pattern "\n([^\n]*)\nYour grade is ([^\n])\n|\"([^\"\n]*)\" and \"Your grade is (.)\"")
string(APPEND pattern "|`([^`\n]*)` and `Your grade is (.)`")
foreach(file IN LISTS GRADE_REPORT_DOCUMENTS ITEMS bench/README.md man/grade_report.1.in)
    grade_report_read_document("${file}" rest)
    set(line_number 1)
    while(TRUE)
        grade_report_next_match(rest line_number "${pattern}" found place)
        if(found STREQUAL "")
            break()
        endif()
        string(REGEX MATCH "${pattern}" found "${found}")
        set(remark "${CMAKE_MATCH_1}${CMAKE_MATCH_3}${CMAKE_MATCH_5}")
        remark_of("${CMAKE_MATCH_2}${CMAKE_MATCH_4}${CMAKE_MATCH_6}" expected)
        if(NOT remark STREQUAL expected)
            list(APPEND failures "${file}:${place} shows \"${remark}\" with the grade "
                "${CMAKE_MATCH_2}${CMAKE_MATCH_4}${CMAKE_MATCH_6}, the table \"${expected}\"")
        endif()
    endwhile()
endforeach()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "These copies differ from the remark table, remarks.def:\n  ${failures}")
endif()
message(STATUS "The documents' remarks are those of remarks.def")

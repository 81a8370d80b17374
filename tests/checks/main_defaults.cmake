# main.cpp keeps the default grade and title for a build by hand, a copy of CMakeLists.txt's: a
# new default in one and not the other fails here, naming main.cpp's line and the literal it must
# hold. (The by_hand.* tests find it too, from the program's output.)
#   cmake -D SOURCE_DIR=<top of the sources> -D GRADE=<default grade> -D TITLE=<default title>
#         -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")

# The C literals, a \ or the quote escaped.
string(REGEX REPLACE "([\\\\'])" "\\\\\\1" grade_literal "${GRADE}")
string(REGEX REPLACE "([\\\\\"])" "\\\\\\1" title_literal "${TITLE}")
set(expected_GRADE "'${grade_literal}'")
set(expected_CONSOLE_TITLE "\"${title_literal}\"")

file(READ "${SOURCE_DIR}/main.cpp" rest)
set(line_number 0)
set(failures "")
set(found "")
while(NOT rest STREQUAL "")
    grade_report_next_line(rest line)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^#define (GRADE|CONSOLE_TITLE) (.*)$")
        list(APPEND found ${CMAKE_MATCH_1})
        if(NOT CMAKE_MATCH_2 STREQUAL expected_${CMAKE_MATCH_1})
            list(APPEND failures "main.cpp:${line_number} defines ${CMAKE_MATCH_1} as ${CMAKE_MATCH_2}, not ${expected_${CMAKE_MATCH_1}}")
        endif()
    endif()
endwhile()
foreach(name IN ITEMS GRADE CONSOLE_TITLE)
    if(NOT name IN_LIST found)
        list(APPEND failures "main.cpp has no line \"#define ${name} ${expected_${name}}\"")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "main.cpp's defaults for a build by hand are not CMakeLists.txt's:\n  "
        "${failures}")
endif()
message(STATUS "main.cpp's defaults are CMakeLists.txt's: ${expected_GRADE}, "
    "${expected_CONSOLE_TITLE}")

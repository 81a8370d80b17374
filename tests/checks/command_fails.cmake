# Runs a check that must fail: passes only where the command, given after --, ends with a status
# other than 0 and says what EXPECT matches (a regular expression), so that a check that names
# a fault but ends with 0 cannot pass. What it says is read with each run of spaces and line
# breaks as one space, as CMake wraps its messages where their lines are long.
#   cmake -D EXPECT=<regular expression> -P this file -- <command> <argument>...
cmake_minimum_required(VERSION 3.25)
set(command "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_dashes)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_dashes TRUE)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "command_fails.cmake: give the command after --")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
list(JOIN command " " shown)
string(REGEX REPLACE "[ \n]+" " " said "${output}")
if(result EQUAL 0 OR NOT said MATCHES "${EXPECT}")
    message(FATAL_ERROR "${shown} should fail, saying what \"${EXPECT}\" matches; it ended with "
        "${result}, saying:\n${output}")
endif()
message(STATUS "${shown} failed as it should (${result}), saying: ${CMAKE_MATCH_0}")

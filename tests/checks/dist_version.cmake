# Checks that cmake/DistFolder.cmake reads the version off the project() call however the call is
# laid out, and refuses a call that gives none: each case is a CMakeLists.txt of its own, beside a
# copy of the script.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(failures "")
# read(<case> <CMakeLists.txt's text> <the version, or the message when there is none>)
function(read case text expected)
    case_listed(${case})
    set(tree "${SCRATCH_DIR}/${case}")
    file(REMOVE_RECURSE "${tree}")
    file(COPY "${SOURCE_DIR}/cmake/DistFolder.cmake" "${SOURCE_DIR}/cmake/LinuxArchitectures.cmake"
        DESTINATION "${tree}/cmake")
    file(WRITE "${tree}/CMakeLists.txt" "${text}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D NAME=version -P "${tree}/cmake/DistFolder.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    string(STRIP "${output}" output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(expected MATCHES "^[0-9.]+$")
        if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
            set(failures ${failures} "${case}: read \"${output}\" (${result}), not ${expected}"
                PARENT_SCOPE)
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${expected}")
        set(failures ${failures} "${case}: ended with ${result}, saying: ${output}" PARENT_SCOPE)
    endif()
endfunction()

read(one_line "cmake_minimum_required(VERSION 3.25)\nproject(p VERSION 2.3.4 LANGUAGES CXX)\n"
    2.3.4)
read(lines_and_comments "cmake_minimum_required(VERSION 3.25)\n\nproject(p\n\t# the version:\n    DESCRIPTION \"a (quoted) \\\"text\\\" VERSION 9\"\n  VERSION\n\t2.3.4 # here\n  LANGUAGES CXX)\n"
    2.3.4)
read(upper_case "PROJECT ( p LANGUAGES CXX VERSION 2.3.4 )\n" 2.3.4)
read(quoted "project(\"p\" VERSION \"2.3.4\" DESCRIPTION \"a;b\")\n" 2.3.4)
read(no_version "project(p LANGUAGES CXX)\n" "the project\\(\\) call gives no VERSION")

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/DistFolder.cmake's version:\n  ${failures}")
endif()
cases_all_ran("The version's cases" count)
message(STATUS "The version is read off every layout of the project() call, and a call without "
    "one is refused (${count} cases)")

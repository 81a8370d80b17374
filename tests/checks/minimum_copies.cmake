# The minimum CMake and the C++ standard have one home, CMakeLists.txt: its
# cmake_minimum_required and its CMAKE_CXX_STANDARD. Each copy in the source tree is held to it
# here, and each that differs is named by its file and line:
# - the minimum CMake: every cmake_minimum_required(VERSION <version>), in a script's text too,
#   the presets' cmakeMinimumRequired, debian/control's "cmake (>= <version>)", and "CMake
#   <version>" in the documents;
# - the standard: every -std=c++<n> or /std:c++<n>, the README's commands by hand among them, and
#   "C++<n>" in the documents.
# The build trees and what a package build writes into debian/ are not the sources.
#   cmake -D SOURCE_DIR=<top of the sources> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
set(failures "")

file(READ "${SOURCE_DIR}/CMakeLists.txt" home)
set(home "\n${home}")
if(NOT home MATCHES "\ncmake_minimum_required\\(VERSION ([0-9]+(\\.[0-9]+)+)\\)\n")
    message(FATAL_ERROR "CMakeLists.txt has no line cmake_minimum_required(VERSION <version>)")
endif()
set(minimum "${CMAKE_MATCH_1}")
if(NOT home MATCHES "\nset\\(CMAKE_CXX_STANDARD ([0-9]+)\\)\n")
    message(FATAL_ERROR "CMakeLists.txt has no line set(CMAKE_CXX_STANDARD <n>)")
endif()
set(standard "${CMAKE_MATCH_1}")

# The files of the sources: every one but those of the build trees, of git, and of a package
# build.
file(GLOB tops RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
set(files "")
foreach(top IN LISTS tops)
    if(top MATCHES "^(build.*|obj-.*|\\.git|\\.|\\.\\.)$")
        continue()
    elseif(IS_DIRECTORY "${SOURCE_DIR}/${top}")
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*")
        list(FILTER found EXCLUDE REGEX "^debian/(\\.debhelper|tmp|grade-report[^/]*|files$)")
        list(APPEND files ${found})
    else()
        list(APPEND files "${top}")
    endif()
endforeach()

# check(<file> <what> <expected> <pattern>): the first group of each match of the pattern in the
# file gives <what>, which must be <expected>.
function(check file what expected pattern)
    # Lines first, which is quick; the places only where a copy differs.
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${pattern}")
    set(stale FALSE)
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "${pattern}" matches "${line}")
        foreach(match IN LISTS matches)
            string(REGEX MATCH "${pattern}" match "${match}")
            if(NOT CMAKE_MATCH_1 STREQUAL expected)
                set(stale TRUE)
            endif()
        endforeach()
    endforeach()
    if(NOT stale)
        return()
    endif()
    file(READ "${SOURCE_DIR}/${file}" rest)
    set(line_number 1)
    while(TRUE)
        grade_report_next_match(rest line_number "${pattern}" found place)
        if(found STREQUAL "")
            break()
        endif()
        string(REGEX MATCH "${pattern}" found "${found}")
        if(NOT CMAKE_MATCH_1 STREQUAL expected)
            set(failures ${failures}
                "${file}:${place} gives ${what} ${CMAKE_MATCH_1}: \"${CMAKE_MATCH_0}\"")
        endif()
    endwhile()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(version "([0-9]+(\\.[0-9]+)+)")
foreach(file IN LISTS files)
    check("${file}" "the minimum CMake" "${minimum}" "cmake_minimum_required\\(VERSION ${version}")
    check("${file}" "the C++ standard" "${standard}" "[-/]std[=:]c\\+\\+([0-9]+)")
    if(file IN_LIST GRADE_REPORT_DOCUMENTS OR file MATCHES "(^|/)README\\.md$")
        check("${file}" "the minimum CMake" "${minimum}" "CMake ${version}")
        check("${file}" "the C++ standard" "${standard}" "C\\+\\+([0-9]+)")
    endif()
endforeach()
check(debian/control "the minimum CMake" "${minimum}" "cmake \\(>= ${version}\\)")

# The presets' minimum: {"major": <n>, "minor": <n>, "patch": <n>}, the home's with its missing
# numbers 0.
string(REPLACE "." ";" numbers "${minimum}.0.0")
list(SUBLIST numbers 0 3 numbers)
list(JOIN numbers "." minimum_in_three)
foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.json$")
        continue()
    endif()
    file(READ "${SOURCE_DIR}/${file}" rest)
    set(line_number 1)
    while(TRUE)
        grade_report_next_match(rest line_number "\"cmakeMinimumRequired\": *{[^}]*}" found place)
        if(found STREQUAL "")
            break()
        endif()
        set(given "")
        foreach(part IN ITEMS major minor patch)
            set(number 0)
            if(found MATCHES "\"${part}\": *([0-9]+)")
                set(number ${CMAKE_MATCH_1})
            endif()
            list(APPEND given ${number})
        endforeach()
        list(JOIN given "." given)
        if(NOT given STREQUAL minimum_in_three)
            list(APPEND failures "${file}:${place} gives the minimum CMake ${given}")
        endif()
    endwhile()
endforeach()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "These copies differ from CMakeLists.txt's minimum CMake, ${minimum}, or "
        "C++ standard, C++${standard}:\n  ${failures}")
endif()
list(LENGTH files count)
message(STATUS "The ${count} files of the sources give CMake ${minimum} and C++${standard}")

# The version of grade_report and the day it was released, read off the top entry of
# debian/changelog. That entry is their one home: dpkg-buildpackage gives the package its version
# from there too, so the package, the program and its manual page always agree. CMakeLists.txt
# includes this file before project(); the scripts include it through grade_report_version()
# (DistFolder.cmake). Sets GRADE_REPORT_VERSION (1.2.3) and GRADE_REPORT_DATE (the entry's day,
# as the manual page writes it: 2026-12-22).
#   cmake -P cmake/Version.cmake   prints the two, a line each

# Read alone with cmake -P, it takes the policies of the CMake it is written for.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

function(grade_report_read_changelog file)
    # An entry's first line names the package and the version; its last one, " -- ", the date.
    file(STRINGS "${file}" lines REGEX "^([a-z0-9][a-z0-9.+-]* \\(| -- )" LIMIT_COUNT 2)
    list(APPEND lines "" "")
    list(GET lines 0 first)
    list(GET lines 1 last)
    if(NOT first MATCHES "^[^ ]+ \\(([^)]*)\\) ")
        message(FATAL_ERROR "debian/changelog: the top entry does not begin with "
            "\"<package> (<version>) \"")
    endif()
    set(version "${CMAKE_MATCH_1}")
    if(NOT version MATCHES "^[0-9]+([.][0-9]+)?([.][0-9]+)?([.][0-9]+)?$")
        message(FATAL_ERROR "debian/changelog: the top entry's version is \"${version}\", and "
            "project() takes one to four numbers joined by dots, such as 1.0.1")
    endif()
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(last MATCHES ">  [A-Z][a-z][a-z], +([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day "${CMAKE_MATCH_1}")
        list(FIND months "${CMAKE_MATCH_2}" month)
        set(year "${CMAKE_MATCH_3}")
    endif()
    if(NOT DEFINED month OR month EQUAL -1)
        message(FATAL_ERROR "debian/changelog: the top entry does not end with a line \" -- <name> "
            "<<address>>  <day>, <dd> <month> <yyyy> <time> <zone>\" (dch --release writes it)")
    endif()
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
    string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
    set(GRADE_REPORT_VERSION "${version}" PARENT_SCOPE)
    set(GRADE_REPORT_DATE "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

grade_report_read_changelog("${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${GRADE_REPORT_VERSION}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${GRADE_REPORT_DATE}")
elseif(NOT CMAKE_SCRIPT_MODE_FILE)
    # A new entry configures the build again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
endif()

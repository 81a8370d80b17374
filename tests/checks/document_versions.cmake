# The version's one home is the top entry of debian/changelog (cmake/Version.cmake reads it for
# project() and the scripts): the documents name none. A
# file name of the program's that carries a version, or the project's version itself, is refused,
# each place named by document and line, so that a new version cannot leave one behind. The
# documents write <version> in a name, and a command takes the name from the build.
#   cmake -D SOURCE_DIR=<top of the source tree> [-D "DOCUMENTS=<file>;..."] -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
if(NOT DEFINED DOCUMENTS)
    set(DOCUMENTS ${GRADE_REPORT_DOCUMENTS})
endif()
grade_report_version(version)
string(REPLACE "." "[.]" version_pattern "${version}")
# The program's files: grade_report-<version>-..., grade-report_<version>_... and the debugging
# symbols' grade-report-dbgsym_<version>_...
set(name_pattern "grade[-_]report(-dbgsym)?[-_][0-9]+([.][0-9]+)+")

set(places "")
foreach(document IN LISTS DOCUMENTS)
    grade_report_read_document("${document}" rest)
    set(line_number 0)
    while(NOT rest STREQUAL "")
        grade_report_next_line(rest line)
        math(EXPR line_number "${line_number} + 1")
        string(REGEX MATCHALL "${name_pattern}" names "${line}")
        if(names STREQUAL "" AND line MATCHES "(^|[^0-9.])${version_pattern}([^0-9]|$)")
            list(APPEND names "${version}")
        endif()
        list(REMOVE_DUPLICATES names)
        foreach(name IN LISTS names)
            list(APPEND places "${document}:${line_number}: ${name}")
        endforeach()
    endwhile()
endforeach()
if(places)
    list(JOIN places "\n  " places)
    message(FATAL_ERROR "These places of the documents name a version, which a new one in "
        "debian/changelog (now ${version}) leaves behind: write <version>, or take the name from the "
        "build:\n  ${places}")
endif()
list(JOIN DOCUMENTS ", " documents)
message(STATUS "${documents} name no version: the project's, ${version}, is in debian/changelog "
    "alone")

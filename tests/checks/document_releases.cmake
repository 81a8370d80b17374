# The Debian releases are the architecture table's (cmake/LinuxArchitectures.cmake). Where the
# documents' own words list releases ("Debian 12 and 13", "Debian 12 or 13"), the list must be
# every release of the table, so that a new release, or one dropped, leaves no list behind. Each
# stale list is named by document and line. A single release ("Debian 12's C library") is a fact
# of that release, and the parts that cmake/ArchitectureDocuments.cmake writes are checked by
# architectures.documents.
#   cmake -D SOURCE_DIR=<top of the source tree> [-D "DOCUMENTS=<file>;..."] -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
if(NOT DEFINED DOCUMENTS)
    set(DOCUMENTS ${GRADE_REPORT_DOCUMENTS})
endif()
grade_report_debian_releases(releases)
list(JOIN releases ", " shown_releases)
# A list of release numbers, across a line break too.
set(space "[ \n]+")
set(list_pattern "Debian${space}[0-9]+((,|${space}and|${space}or)${space}(on${space})?(Debian${space})?[0-9]+)+")

set(places "")
foreach(document IN LISTS DOCUMENTS)
    grade_report_read_document("${document}" rest)
    set(line_number 1)
    set(written_part FALSE)
    while(TRUE)
        grade_report_next_match(rest line_number "${list_pattern}|<!-- (begin|end) [a-z-]+"
            found place)
        if(found STREQUAL "")
            break()
        elseif(found MATCHES "^<!-- begin")
            set(written_part TRUE)
        elseif(found MATCHES "^<!-- end")
            set(written_part FALSE)
        elseif(NOT written_part)
            string(REGEX MATCHALL "[0-9]+" numbers "${found}")
            list(SORT numbers COMPARE NATURAL)
            if(NOT numbers STREQUAL releases)
                string(REPLACE "\n" " " found "${found}")
                list(APPEND places "${document}:${place}: \"${found}\"")
            endif()
        endif()
    endwhile()
endforeach()
if(places)
    list(JOIN places "\n  " places)
    message(FATAL_ERROR "These lists of Debian releases are not the table's, ${shown_releases} "
        "(cmake/LinuxArchitectures.cmake): name every release, or just one:\n  ${places}")
endif()
list(JOIN DOCUMENTS ", " documents)
message(STATUS "Where ${documents} list Debian releases, they list the table's: ${shown_releases}")

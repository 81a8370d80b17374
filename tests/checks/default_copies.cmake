# The default grade and title have one home, CMakeLists.txt; the manual page takes the title from
# the build. Where a default must be written out, for a build by hand, for Debian's tools or for
# readers, it is held to its home here, and each stale copy is named with its mend:
# - main.cpp's #define lines, which a build by hand takes (the by_hand.* tests run them too);
# - the title, the publisher's address: every web address of the documents and the manual
#   page's source, debian/control's Homepage and debian/copyright's Source;
# - the grade: "by default <grade>" and the C literal `'<grade>'` in the documents, the manual
#   page's source and debian/control, and the default program's two lines where they are shown:
#   "<remark>" and "Your grade is <grade>", the remark being the grade's in remarks.def;
# the picture, docs/grade_report.png, is held to them by picture_defaults.cmake.
#   cmake -D SOURCE_DIR=<top of the sources> -D GRADE=<default grade> -D TITLE=<default title>
#         -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
set(failures "")
# fail(<text>...): one failure, its texts joined.
macro(fail)
    string(CONCAT failure ${ARGN})
    list(APPEND failures "${failure}")
endmacro()

# main.cpp: the C literals, a \ or the quote escaped.
string(REGEX REPLACE "([\\\\'])" "\\\\\\1" literal "${GRADE}")
set(literal_GRADE "'${literal}'")
string(REGEX REPLACE "([\\\\\"])" "\\\\\\1" literal "${TITLE}")
set(literal_CONSOLE_TITLE "\"${literal}\"")
file(STRINGS "${SOURCE_DIR}/main.cpp" defines REGEX "^#define (GRADE|CONSOLE_TITLE) ")
foreach(name IN ITEMS GRADE CONSOLE_TITLE)
    set(define "#define ${name} ${literal_${name}}")
    if(NOT define IN_LIST defines)
        fail("main.cpp has no line \"${define}\"")
    endif()
endforeach()

# The grade's remark, from the remark table.
include("${SOURCE_DIR}/cmake/RemarkTable.cmake")
grade_report_read_remarks("${SOURCE_DIR}")
set(remark "${GRADE_REPORT_OTHER_REMARK}")
if(GRADE IN_LIST GRADE_REPORT_GRADES)
    set(remark "${GRADE_REPORT_REMARK_${GRADE}}")
endif()

# The documents' words: a web address is the title; "by default" followed by one character (as
# the manual page writes it too: .BR D .) is the grade, and so is a C literal (`'D'`), main.cpp's;
# a line that reads "Your grade is <c>", or a quoted "Your grade is <c>", is the default
# program's, and so is the remark above it or before it.
set(space "[ \n]+")
set(by_default "by default( the capital letter)?${space}(\\.BR |`)?([^ \n`])(`|[ ,.):\n])")
set(literal "`'(.)'`")
set(shown_lines "\n([^\n]*)\nYour grade is ([^\n])\n")
set(shown_quoted "\"([^\"]*)\" and \"Your grade is (.)\"")
# Addresses of other sites that a document may name, none so far. debian/control's one address
# is its Homepage, below.
set(other_addresses "")
set(address_failed FALSE)
foreach(file IN LISTS GRADE_REPORT_DOCUMENTS ITEMS bench/README.md man/grade_report.1.in
        debian/control)
    file(READ "${SOURCE_DIR}/${file}" rest)
    set(line_number 1) # the line where rest begins
    set(pattern "https?://[^ \n\t`'\"()<>,]+|${by_default}|${literal}|${shown_lines}|${shown_quoted}")
    while(TRUE)
        grade_report_next_match(rest line_number "${pattern}" found place)
        if(found STREQUAL "")
            break()
        endif()
        # The match alone gives the same groups.
        string(REGEX MATCH "${pattern}" found "${found}")
        set(said_grade "${CMAKE_MATCH_3}${CMAKE_MATCH_5}${CMAKE_MATCH_7}${CMAKE_MATCH_9}")
        set(said_remark "${CMAKE_MATCH_6}${CMAKE_MATCH_8}")
        string(REPLACE "\n" " " found "${found}")
        string(STRIP "${found}" found)
        if(found MATCHES "^https?://")
            string(REGEX REPLACE "[.:]+$" "" address "${found}")
            if(NOT address STREQUAL TITLE AND NOT address IN_LIST other_addresses
                    AND NOT file STREQUAL "debian/control")
                fail("${file}:${place} names ${address}, not the title")
                set(address_failed TRUE)
            endif()
        elseif(NOT said_grade STREQUAL GRADE)
            fail("${file}:${place} gives the grade ${said_grade} as the default's: \"${found}\"")
        elseif(NOT said_remark STREQUAL "" AND NOT said_remark STREQUAL remark)
            fail("${file}:${place} gives the default's remark as \"${said_remark}\", not "
                "\"${remark}\"")
        endif()
    endwhile()
endforeach()

foreach(place IN ITEMS "control|Homepage" "copyright|Source")
    string(REPLACE "|" ";" place "${place}")
    list(GET place 0 file)
    list(GET place 1 field)
    file(STRINGS "${SOURCE_DIR}/debian/${file}" values REGEX "^${field}:")
    if(NOT values STREQUAL "${field}: ${TITLE}")
        fail("debian/${file} has \"${values}\", not \"${field}: ${TITLE}\"")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " failures)
    if(address_failed)
        string(APPEND failures "\n(An address of another site goes in other_addresses, in "
            "${CMAKE_CURRENT_LIST_FILE}.)")
    endif()
    message(FATAL_ERROR "These places do not give the defaults of CMakeLists.txt, the grade "
        "${GRADE} and the title ${TITLE}:\n  ${failures}")
endif()
message(STATUS "main.cpp, the documents and debian/ give the defaults of "
    "CMakeLists.txt, the grade ${GRADE} and the title ${TITLE}")

# The default title is the publisher's address, and its one home is CMakeLists.txt. The manual
# page is made from it; the places that Debian's tools or readers need written out are held to
# it here, each stale one named with the step that mends it:
# - every web address in the documents and the manual page's source is the title;
# - debian/control's Homepage and debian/copyright's Source are the title;
# - docs/grade_report.png records the title its window showed (docs/make-picture.sh writes it).
# main.cpp's copy, for a build by hand, is held by the by_hand.* tests.
#   cmake -D SOURCE_DIR=<top of the sources> -D TITLE=<the default title> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
set(failures "")

# Addresses of other sites that a document may name, none so far.
set(other_addresses "")
foreach(file IN LISTS GRADE_REPORT_DOCUMENTS ITEMS bench/README.md man/grade_report.1.in)
    file(READ "${SOURCE_DIR}/${file}" rest)
    set(line_number 0)
    while(NOT rest STREQUAL "")
        grade_report_next_line(rest line)
        math(EXPR line_number "${line_number} + 1")
        string(REGEX MATCHALL "https?://[^ \t`'\"()<>,]+" addresses "${line}")
        foreach(address IN LISTS addresses)
            string(REGEX REPLACE "[.:]+$" "" address "${address}")
            if(NOT address STREQUAL TITLE AND NOT address IN_LIST other_addresses)
                list(APPEND failures "${file}:${line_number} names ${address}: write the title "
                    "(another site's address goes in other_addresses, in ${CMAKE_CURRENT_LIST_FILE})")
            endif()
        endforeach()
    endwhile()
endforeach()

foreach(place IN ITEMS "control|Homepage" "copyright|Source")
    string(REPLACE "|" ";" place "${place}")
    list(GET place 0 file)
    list(GET place 1 field)
    file(STRINGS "${SOURCE_DIR}/debian/${file}" values REGEX "^${field}:")
    if(NOT values STREQUAL "${field}: ${TITLE}")
        list(APPEND failures "debian/${file} has \"${values}\", not \"${field}: ${TITLE}\"")
    endif()
endforeach()

# The picture's tEXt chunk "console title", in hexadecimal as file(READ) gives it: its length,
# its type, the keyword (13 bytes), a zero byte, then the text.
file(READ "${SOURCE_DIR}/docs/grade_report.png" picture HEX)
string(HEX "tEXtconsole title" chunk)
string(REPEAT "[0-9a-f]" 8 length_digits)
string(REGEX MATCH "(${length_digits})${chunk}00" found "${picture}")
set(shown "no title")
if(found)
    math(EXPR text_length "0x${CMAKE_MATCH_1} - 14")
    string(FIND "${picture}" "${found}" at)
    string(LENGTH "${found}" length)
    math(EXPR at "${at} + ${length}")
    math(EXPR hex_length "${text_length} * 2")
    string(SUBSTRING "${picture}" ${at} ${hex_length} text)
    set(shown "")
    while(NOT text STREQUAL "")
        string(SUBSTRING "${text}" 0 2 byte)
        string(SUBSTRING "${text}" 2 -1 text)
        math(EXPR code "0x${byte}")
        string(ASCII ${code} character)
        string(APPEND shown "${character}")
    endwhile()
    set(shown "\"${shown}\"")
endif()
if(NOT shown STREQUAL "\"${TITLE}\"")
    list(APPEND failures "docs/grade_report.png shows ${shown}: run docs/make-picture.sh "
        "(HACKING.md names its packages)")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "These places do not give the default title of CMakeLists.txt, "
        "${TITLE}:\n  ${failures}")
endif()
message(STATUS "The documents, debian/ and the picture give the default title, ${TITLE}")

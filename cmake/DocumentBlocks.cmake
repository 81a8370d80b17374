# Reads the command blocks of the documents, as the walk runs them: every ```sh block, in order,
# with the marker comment on the line before it, if any:
#   <!-- walk: fails with "TEXT" -->           the block must fail, printing TEXT
#   <!-- walk: Debian N only -->               the block is for Debian N alone
#   <!-- walk: with every part of the dist --> the block needs every part of the dist
#   <!-- walk: makes this release's part -->   the block makes this release's part of the dist
#   <!-- walk: with this release's part -->    the block needs this release's part
#   <!-- walk: needs PACKAGE... -->            the block needs those packages, which the archive
#                                              of Debian's testing release may lack for a time
#   <!-- walk: without PACKAGE... -->          the block is for an archive that lacks one of them
# A comment that begins "<!-- walk:" but is none of these stops it: a slip there would leave a
# block run where it should not be. So does a fence of any other kind than sh and the listings
# (text, bat), a bare one included, and a fence that does not start its line: a block that the
# walk neither runs nor knows to pass by would go untested without a word. The walk
# (.ci/check-documents), the dist's check (.ci/check-dist), the by-hand tests
# (tests/cmake/ByHandTests.cmake) and the sentence check (tests/checks/document_sentences.cmake)
# all read them here.
#   cmake -D OUTPUT=<folder> [-D "DOCUMENTS=README.md;BUILDING.md;HACKING.md"] -P cmake/DocumentBlocks.cmake
# writes, into the folder (made anew), each block as <NNN>-<document>-<MM>.sh, NNN its place
# among the blocks of all the documents and MM within its own, and beside one with a marker
# <same name>.fails (holding TEXT), .only (N), .every, .makes or .part (empty), .needs or .without
# (the packages).
# The documents are read from the top of the source tree, by default those three; a document
# given by its full path is read there.

# Read alone with cmake -P, it takes the policies of the CMake it is written for (IN_LIST).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# The documents that CI walks, in the order it walks them.
set(GRADE_REPORT_DOCUMENTS README.md BUILDING.md HACKING.md)
# The kinds of block that are shown, not run: a listing of what a command prints or a build
# makes, and a Windows command.
set(GRADE_REPORT_DOCUMENT_LISTINGS text bat)

# grade_report_next_line(<text variable> <line variable>)
# Takes the text's first line off it, into the line variable. Line by line through the text
# itself: a line may hold a ; or a bracket, which a CMake list of lines would not keep.
function(grade_report_next_line text_variable line_variable)
    string(FIND "${${text_variable}}" "\n" end)
    if(end EQUAL -1)
        set(${line_variable} "${${text_variable}}" PARENT_SCOPE)
        set(${text_variable} "" PARENT_SCOPE)
    else()
        string(SUBSTRING "${${text_variable}}" 0 ${end} first)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${${text_variable}}" ${end} -1 rest)
        set(${line_variable} "${first}" PARENT_SCOPE)
        set(${text_variable} "${rest}" PARENT_SCOPE)
    endif()
endfunction()

# grade_report_read_document(<document> <variable>)
# Reads a document into the variable: one named as in GRADE_REPORT_DOCUMENTS from the top of the
# source tree, one given by its full path from there.
function(grade_report_read_document document variable)
    set(path "${document}")
    if(NOT IS_ABSOLUTE "${path}")
        set(path "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../${document}")
    endif()
    file(READ "${path}" text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# grade_report_next_match(<text variable> <line variable> <pattern> <match variable>
#     <match line variable>)
# Finds the pattern's first match in the text and takes the text up to the match's end off it.
# Sets the match variable to the match, or to nothing where there is none, and the match line
# variable to the line where it begins: the line variable holds the line where the text begins,
# and then where its rest does. A match that begins with a line break begins on the next line.
function(grade_report_next_match text_variable line_variable pattern match_variable
        match_line_variable)
    if(NOT "${${text_variable}}" MATCHES "${pattern}")
        set(${match_variable} "" PARENT_SCOPE)
        return()
    endif()
    set(found "${CMAKE_MATCH_0}")
    string(FIND "${${text_variable}}" "${found}" at)
    string(SUBSTRING "${${text_variable}}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR match_line "${${line_variable}} + ${count}")
    if(found MATCHES "^\n")
        math(EXPR match_line "${match_line} + 1")
    endif()
    string(REGEX MATCHALL "\n" breaks "${before}${found}")
    list(LENGTH breaks count)
    math(EXPR line "${${line_variable}} + ${count}")
    string(LENGTH "${before}${found}" length)
    string(SUBSTRING "${${text_variable}}" ${length} -1 rest)
    set(${text_variable} "${rest}" PARENT_SCOPE)
    set(${line_variable} ${line} PARENT_SCOPE)
    set(${match_variable} "${found}" PARENT_SCOPE)
    set(${match_line_variable} ${match_line} PARENT_SCOPE)
endfunction()

# grade_report_document_blocks(<folder> <document>...)
function(grade_report_document_blocks output)
    file(REMOVE_RECURSE "${output}")
    file(MAKE_DIRECTORY "${output}")
    set(count 0)
    foreach(document IN LISTS ARGN)
        grade_report_read_blocks("${document}" "${output}" count prose)
    endforeach()
endfunction()

# grade_report_document_prose(<document> <variable>)
# Reads the document as the walk does, stopping where it would, into the variable: its text with
# each line of a block, its fences too, and each walk marker made empty, so that every other line
# keeps its number. The sentence check reads the documents so.
function(grade_report_document_prose document variable)
    set(count 0)
    grade_report_read_blocks("${document}" "" count prose)
    set(${variable} "${prose}" PARENT_SCOPE)
endfunction()

# grade_report_read_blocks(<document> <folder> <count variable> <prose variable>)
# Writes the document's sh blocks into the folder, unless it is empty, numbering them on from the
# count, and sets the prose variable as above.
function(grade_report_read_blocks document output count_variable prose_variable)
    list(JOIN GRADE_REPORT_DOCUMENT_LISTINGS ", " listings)
    set(count ${${count_variable}})
    set(prose "")
    get_filename_component(document_name "${document}" NAME)
    grade_report_read_document("${document}" rest)
    set(line_number 0)
    set(in_document 0)
    set(marker "")
    set(inside "")
    while(NOT rest STREQUAL "")
        grade_report_next_line(rest line)
        math(EXPR line_number "${line_number} + 1")
        set(where "${document}:${line_number}")
        set(text "")
        if(NOT inside STREQUAL "")
            # A block ends at a bare fence; whatever else it holds is its text.
            if(line MATCHES "^```[ \t]*$")
                if(inside STREQUAL "sh" AND NOT output STREQUAL "")
                    file(WRITE "${output}/${name}.sh" "${block}")
                endif()
                set(inside "")
            elseif(inside STREQUAL "sh")
                string(APPEND block "${line}\n")
            endif()
        elseif(line STREQUAL "```sh")
            math(EXPR count "${count} + 1")
            math(EXPR in_document "${in_document} + 1")
            string(LENGTH "00${count}" digits)
            math(EXPR digits "${digits} - 3")
            string(SUBSTRING "00${count}" ${digits} 3 number)
            string(LENGTH "0${in_document}" digits)
            math(EXPR digits "${digits} - 2")
            string(SUBSTRING "0${in_document}" ${digits} 2 local_number)
            set(name "${number}-${document_name}-${local_number}")
            set(block "")
            set(inside "sh")
            if(output STREQUAL "")
            elseif(marker MATCHES "^fails with \"(.+)\"$")
                file(WRITE "${output}/${name}.fails" "${CMAKE_MATCH_1}")
            elseif(marker MATCHES "^Debian ([0-9]+) only$")
                file(WRITE "${output}/${name}.only" "${CMAKE_MATCH_1}")
            elseif(marker STREQUAL "with every part of the dist")
                file(WRITE "${output}/${name}.every" "")
            elseif(marker STREQUAL "makes this release's part")
                file(WRITE "${output}/${name}.makes" "")
            elseif(marker STREQUAL "with this release's part")
                file(WRITE "${output}/${name}.part" "")
            elseif(marker MATCHES "^(needs|without) (.+)$")
                file(WRITE "${output}/${name}.${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}\n")
            endif()
            set(marker "")
        elseif(line MATCHES "^```([A-Za-z0-9_+-]*)[ \t]*$")
            set(kind "${CMAKE_MATCH_1}")
            if(kind STREQUAL "")
                message(FATAL_ERROR "${where}: a block opened by a bare ``` fence: say what it "
                    "is, ```sh for commands that the walk runs, or one of the listings that it "
                    "passes by (${listings})")
            elseif(NOT kind IN_LIST GRADE_REPORT_DOCUMENT_LISTINGS)
                message(FATAL_ERROR "${where}: a ```${kind} block, which the walk neither runs "
                    "nor passes by: it runs ```sh blocks and passes by ${listings}")
            endif()
            if(NOT marker STREQUAL "")
                message(FATAL_ERROR "${where}: the walk marker \"${marker}\" is for a ```sh "
                    "block, not a ```${kind} one")
            endif()
            set(inside "${kind}")
        elseif(line MATCHES "^[ \t>]*(```|~~~)")
            message(FATAL_ERROR "${where}: a fence that the walk does not read: it reads a "
                "block between ``` fences that start their lines")
        elseif(line MATCHES "^<!-- walk: (.*) -->$")
            set(marker "${CMAKE_MATCH_1}")
            if(NOT marker MATCHES "^(fails with \".+\"|Debian [0-9]+ only|with every part of the dist|makes this release's part|with this release's part|(needs|without)( [a-z0-9][a-z0-9.+-]+)+)$")
                message(FATAL_ERROR "${where}: no walk marker is called \"${marker}\"")
            endif()
        elseif(line MATCHES "^<!-- walk:")
            message(FATAL_ERROR "${where}: a walk marker is \"<!-- walk: ... -->\" alone on "
                "its line, not \"${line}\"")
        else()
            set(text "${line}")
        endif()
        string(APPEND prose "${text}\n")
    endwhile()
    if(NOT inside STREQUAL "")
        message(FATAL_ERROR "${document}: its last block is never closed")
    endif()
    set(${count_variable} ${count} PARENT_SCOPE)
    set(${prose_variable} "${prose}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED OUTPUT)
        message(FATAL_ERROR "DocumentBlocks.cmake needs -D OUTPUT=<folder>")
    endif()
    if(NOT DEFINED DOCUMENTS)
        set(DOCUMENTS ${GRADE_REPORT_DOCUMENTS})
    endif()
    grade_report_document_blocks("${OUTPUT}" ${DOCUMENTS})
endif()

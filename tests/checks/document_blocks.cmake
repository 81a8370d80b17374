# Holds cmake/DocumentBlocks.cmake, the reader of the documents' blocks, to what the walk needs of
# it, on small documents: the ```sh blocks are read in order with their markers, and the listings
# are passed by; a block that it would neither run nor pass by, or a marker that it cannot place, is
# refused with the document and line named.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(reader "${SOURCE_DIR}/cmake/DocumentBlocks.cmake")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
set(failures "")

# read(<case> <document's text> <file>=<its text>...): the reader makes exactly those files.
# refused(<case> <document's text> <message>): it stops, saying <message> (a regular expression).
function(run_reader case text)
    file(WRITE "${SCRATCH_DIR}/${case}.md" "${text}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "OUTPUT=${SCRATCH_DIR}/${case}"
        -D "DOCUMENTS=${SCRATCH_DIR}/${case}.md" -P "${reader}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(result "${result}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(read case text)
    case_listed(${case})
    run_reader(${case} "${text}")
    if(NOT result EQUAL 0)
        set(failures ${failures} "${case}: refused, saying: ${output}" PARENT_SCOPE)
        return()
    endif()
    file(GLOB made RELATIVE "${SCRATCH_DIR}/${case}" "${SCRATCH_DIR}/${case}/*")
    list(SORT made)
    set(expected_files "")
    set(problems "")
    foreach(expected IN LISTS ARGN)
        string(REGEX MATCH "^[^=]+" file "${expected}")
        string(REGEX REPLACE "^[^=]+=" "" expected_text "${expected}")
        list(APPEND expected_files "${file}")
        if(EXISTS "${SCRATCH_DIR}/${case}/${file}")
            file(READ "${SCRATCH_DIR}/${case}/${file}" made_text)
            if(NOT made_text STREQUAL expected_text)
                list(APPEND problems "${file} holds \"${made_text}\", not \"${expected_text}\"")
            endif()
        endif()
    endforeach()
    list(SORT expected_files)
    if(NOT made STREQUAL expected_files)
        list(APPEND problems "it made ${made}, not ${expected_files}")
    endif()
    if(problems)
        list(JOIN problems ", and " problems)
        set(failures ${failures} "${case}: ${problems}" PARENT_SCOPE)
    endif()
endfunction()

function(refused case text message)
    case_listed(${case})
    run_reader(${case} "${text}")
    if(result EQUAL 0 OR NOT output MATCHES "${message}")
        set(failures ${failures} "${case}: it ended with ${result}, saying: ${output}" PARENT_SCOPE)
    endif()
endfunction()

# Two sh blocks, the first marked, with a listing and a Windows command between them that are
# passed by: each block is its own file, numbered, holding its lines alone.
read(sh_read_listings_passed_by [==[
# A document

<!-- walk: fails with "no such file" -->
```sh
ls missing
```

```text
You passed
```

```bat
grade_report
```

```sh
echo one
echo two
```
]==]
    "001-sh_read_listings_passed_by.md-01.sh=ls missing\n"
    "001-sh_read_listings_passed_by.md-01.fails=no such file"
    "002-sh_read_listings_passed_by.md-02.sh=echo one\necho two\n")
read(markers_of_release_and_every_part [==[
<!-- walk: Debian 12 only -->
```sh
true
```
<!-- walk: with every part of the dist -->
```sh
false
```
<!-- walk: makes this release's part -->
```sh
make part
```
<!-- walk: with this release's part -->
```sh
check part
```
]==]
    "001-markers_of_release_and_every_part.md-01.sh=true\n"
    "001-markers_of_release_and_every_part.md-01.only=12"
    "002-markers_of_release_and_every_part.md-02.sh=false\n"
    "002-markers_of_release_and_every_part.md-02.every="
    "003-markers_of_release_and_every_part.md-03.sh=make part\n"
    "003-markers_of_release_and_every_part.md-03.makes="
    "004-markers_of_release_and_every_part.md-04.sh=check part\n"
    "004-markers_of_release_and_every_part.md-04.part=")
read(markers_of_packages [==[
<!-- walk: needs wine hyperfine -->
```sh
wine x.exe
```
<!-- walk: without wine -->
```sh
true
```
]==]
    "001-markers_of_packages.md-01.sh=wine x.exe\n"
    "001-markers_of_packages.md-01.needs=wine hyperfine\n"
    "002-markers_of_packages.md-02.sh=true\n"
    "002-markers_of_packages.md-02.without=wine\n")
refused(needs_nothing_refused "<!-- walk: needs -->\n```sh\ntrue\n```\n"
    "needs_nothing_refused.md:1: no walk marker is called \"needs\"")
refused(bash_refused "Text.\n\n```bash\necho hi\n```\n"
    "bash_refused.md:3: a ```bash block, which the walk neither runs nor passes by")
refused(bare_refused "Text.\n```\nYou passed\n```\n"
    "bare_refused.md:2: a block opened by a bare ``` fence")
refused(indented_refused "- a list item:\n\n  ```sh\n  echo hi\n  ```\n"
    "indented_refused.md:3: a fence that the walk does not read")
# A ~~~ fence, or one in a quote, is a block too, which the walk must not pass by unread.
refused(tilde_refused "Text.\n\n~~~sh\necho hi\n~~~\n"
    "tilde_refused.md:3: a fence that the walk does not read")
refused(quoted_refused "> ```sh\n> echo hi\n> ```\n"
    "quoted_refused.md:1: a fence that the walk does not read")
refused(unclosed_refused "```sh\necho hi\n"
    "unclosed_refused.md: its last block is never closed")
refused(unknown_marker_refused "<!-- walk: Debian twelve only -->\n```sh\ntrue\n```\n"
    "unknown_marker_refused.md:1: no walk marker is called \"Debian twelve only\"")
refused(marker_on_listing_refused "<!-- walk: Debian 12 only -->\n```text\nout\n```\n"
    "marker_on_listing_refused.md:2: the walk marker \"Debian 12 only\" is for a ```sh block")

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/DocumentBlocks.cmake:\n  ${failures}")
endif()
cases_all_ran("The block reader's cases" count)
message(STATUS "The reader read each document's blocks and refused each fault, naming its line "
    "(${count} cases)")

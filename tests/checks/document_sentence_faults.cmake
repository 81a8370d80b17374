# Shows document_sentences.cmake a small document, with a median limit that it is over. The
# check must name each sentence over the longest limit by its line, and the median, which for
# an even count is the mean of the middle two. It must count the sentences as it should: none in
# code blocks, tables, comments and headings; one ended by ".)" or by the start of a list item;
# one that a code span's ";" does not end; none for a list item's marker.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
set(document "${SCRATCH_DIR}/sentences.md")
include("${CMAKE_CURRENT_LIST_DIR}/fixture_document.cmake")
# words(<variable> <count>): that many words, "w1 w2 ...".
function(words variable count)
    set(list "")
    foreach(index RANGE 1 ${count})
        list(APPEND list "w${index}")
    endforeach()
    list(JOIN list " " list)
    set(${variable} "${list}" PARENT_SCOPE)
endfunction()
words(fifty 50)
words(forty_eight 48)
words(thirty 30)
words(five 5)

# The sentences that count, and their words: 51, 50, 51, 30, 30, 5, 5, 5, 3 and 5.
line("# A heading of no sentence ${fifty}")
line("")
line("${fifty} long." "51 words: w1 w2 w3 w4 w5 w6 w7 w8 ...")
line("${forty_eight} just within.")
line("Run `${forty_eight}; done;` now." "51 words: Run `w1 w2 w3 w4 w5 w6 w7 ...")
line("(${thirty}.) ${thirty}.")
line("")
line("1. ${five}")
line("- ${five}")
line("- ${five}")
line("")
line("| ${fifty} | a table's row |")
line("<!-- ${fifty} -->")
line("<!-- a comment")
line("${fifty}")
line("-->")
line("```text")
line("${fifty}")
line("```")
line("A last one: ${five}")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(WRITE "${document}" "${text}")
# In order 3, 5, 5, 5, 5, 30, 30, 50, 51, 51: the median is the mean of 5 and 30.
list(APPEND expected "${document}: the median sentence has 17.5 words, over 12")
set(summary "${document}: 10 sentences, median 17.5 words, longest 51")

execute_process(COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${SOURCE_DIR}" -D "DOCUMENTS=${document}"
        -D MEDIAN=12 -P "${CMAKE_CURRENT_LIST_DIR}/document_sentences.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "${document}:[0-9]+: [^\n]+|${document}: the median[^\n]+" named "${output}")
string(REGEX REPLACE "[ \n]+" " " said "${output}")
string(FIND "${said}" "${summary}" summary_at)
list(SORT named)
list(SORT expected)
if(result EQUAL 0 OR NOT named STREQUAL expected OR summary_at EQUAL -1)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR "document_sentences.cmake ended with ${result}. It should have named:\n  "
        "${expected}\nand counted \"${summary}\". It said:\n${output}")
endif()
message(STATUS "document_sentences.cmake named the long sentences and the median, and counted "
    "the sentences of a small document as it should")

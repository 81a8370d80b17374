# A small document for a check of the documents, written a line at a time, with what the check
# must name at each line. Set document (the file it will be written to) first, then call line()
# for each line: text holds the document, and expected the places, "<document>:<line>: <what>",
# in order.
#   line(<text> [<what the check names there>])
set(text "")
set(expected "")
set(line_number 0)
macro(line line_text)
    math(EXPR line_number "${line_number} + 1")
    string(APPEND text "${line_text}\n")
    if(${ARGC} GREATER 1)
        list(APPEND expected "${document}:${line_number}: ${ARGV1}")
    endif()
endmacro()

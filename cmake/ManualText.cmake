# Writes the manual page as plain text, for a system with no reader of its format (the Windows
# zip): groff renders it for a terminal of 80 columns, as man does, in plain ASCII with no bold or
# underline, and its lines end in CR LF, as the zip's other text files.
#   cmake -D GROFF=<groff> -D PAGE=<page> -D OUTPUT=<file> -P cmake/ManualText.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS GROFF PAGE OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "ManualText.cmake needs -D ${variable}=...")
    endif()
endforeach()
execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou -rLL=78n "${PAGE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "groff could not render ${PAGE} (${result}): ${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")

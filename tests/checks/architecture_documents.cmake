# Holds what the documents say of the architectures and the Debian releases to what
# cmake/ArchitectureDocuments.cmake writes from the table: a fact of the table edited by hand in a
# document, or one that the table no longer gives, fails here, with the lines that differ.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -D "OUTPUT=${SCRATCH_DIR}"
    -P "${SOURCE_DIR}/cmake/ArchitectureDocuments.cmake" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake/ArchitectureDocuments.cmake failed (${result})")
endif()
file(GLOB written RELATIVE "${SCRATCH_DIR}" "${SCRATCH_DIR}/*")
if(NOT written)
    message(FATAL_ERROR "cmake/ArchitectureDocuments.cmake wrote no document")
endif()
set(differences "")
foreach(document IN LISTS written)
    execute_process(COMMAND diff -u "${SOURCE_DIR}/${document}" "${SCRATCH_DIR}/${document}"
        RESULT_VARIABLE differs OUTPUT_VARIABLE difference)
    if(NOT differs EQUAL 0)
        string(APPEND differences "${difference}")
    endif()
endforeach()
if(NOT differences STREQUAL "")
    message(FATAL_ERROR "The documents do not say what the architecture table gives: "
        "cmake -P cmake/ArchitectureDocuments.cmake writes it again. What it writes differs so "
        "(- the document, + the table):\n${differences}")
endif()
list(JOIN written ", " written)
message(STATUS "${written} say what the architecture table gives")

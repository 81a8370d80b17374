# Holds cmake/ArchitecturePresets.json, which CMakePresets.json includes, to what
# cmake/ArchitecturePresets.cmake writes from the architecture table: a preset edited by hand, or
# one that the table no longer gives, fails here. They are compared as JSON, not byte for byte.
#   cmake -D SOURCE_DIR=<top of the source tree> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
set(committed "${SOURCE_DIR}/cmake/ArchitecturePresets.json")
set(written "${SCRATCH_DIR}/ArchitecturePresets.json")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -D "OUTPUT=${written}"
    -P "${SOURCE_DIR}/cmake/ArchitecturePresets.cmake" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake/ArchitecturePresets.cmake failed (${result})")
endif()
# As JSON: string(JSON) lays the file out as the CMake that writes it does.
file(READ "${committed}" committed_text)
file(READ "${written}" written_text)
string(JSON same ERROR_VARIABLE error EQUAL "${committed_text}" "${written_text}")
if(error OR NOT same)
    message(FATAL_ERROR "cmake/ArchitecturePresets.json is not what the architecture table gives: "
        "cmake -P cmake/ArchitecturePresets.cmake writes it again. It holds\n${committed_text}\n"
        "and the table gives\n${written_text}")
endif()
message(STATUS "cmake/ArchitecturePresets.json is what the architecture table gives")

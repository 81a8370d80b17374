# Configures one configure preset in a scratch tree (no build) and holds what CMake found to the
# preset's name: the preset of a Linux architecture of cmake/LinuxArchitectures.cmake builds for
# Linux with that architecture's cross compiler of this Debian release, whose own target is the
# architecture's triplet; windows builds for 32-bit Windows with mingw-w64's win32 compiler; any
# other preset builds for this machine. So a preset whose hidden base names another toolchain
# fails here. Where the compiler is missing, it says so and is skipped.
#   cmake -D SOURCE_DIR=<top of the sources> -D PRESET=<name> -D SCRATCH_DIR=<folder>
#         -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")

macro(skip reason)
    message(STATUS "preset test skipped: ${reason}")
    return()
endmacro()

set(extra "")
grade_report_debian_release(debian)
if(PRESET IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
    if(DEFINED debian_problem)
        skip("${debian_problem}")
    endif()
    grade_report_linux_architecture(${PRESET} arch)
    set(system Linux)
    set(compiler ${arch_triplet}-g++-${debian_gcc})
    set(package g++-${arch_triplet})
    set(target "${arch_triplet}")
elseif(PRESET STREQUAL "windows")
    set(system Windows)
    set(compiler i686-w64-mingw32-g++-win32)
    set(package g++-mingw-w64-i686-win32)
else()
    # This machine's own compiler, whichever it is; its target is this machine's architecture.
    set(system "${CMAKE_HOST_SYSTEM_NAME}")
    set(compiler "")
    find_program(dpkg dpkg)
    if(NOT dpkg)
        skip("not found: dpkg, which names this machine's architecture (not a Debian system)")
    endif()
    execute_process(COMMAND "${dpkg}" --print-architecture OUTPUT_VARIABLE host_arch
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT host_arch IN_LIST GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        skip("this machine's architecture, ${host_arch}, is not in cmake/LinuxArchitectureTable.cmake")
    endif()
    grade_report_linux_architecture(${host_arch} arch)
    set(target "${arch_triplet}")
    # The test presets' cross legs look for tools and start programs: not what is checked here.
    set(extra -D GRADE_REPORT_CROSS_TESTS=OFF)
endif()
if(NOT compiler STREQUAL "")
    find_program(found_compiler ${compiler})
    if(NOT found_compiler)
        skip("not found: ${compiler} (Debian package ${package})")
    endif()
endif()

# As a user configures it: without the compiler flags that a package build puts in the
# environment, which are for this machine's compiler.
file(REMOVE_RECURSE "${SCRATCH_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=CFLAGS --unset=CPPFLAGS --unset=CXXFLAGS
        --unset=LDFLAGS "${CMAKE_COMMAND}" --preset ${PRESET} -B "${SCRATCH_DIR}" ${extra}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --preset ${PRESET} failed (${result}):\n${output}")
endif()

# What CMake determined: the system and the compiler, as it records them in the tree.
file(GLOB system_file "${SCRATCH_DIR}/CMakeFiles/*/CMakeSystem.cmake")
file(GLOB compiler_file "${SCRATCH_DIR}/CMakeFiles/*/CMakeCXXCompiler.cmake")
file(READ "${system_file}" recorded)
file(READ "${compiler_file}" compiler_recorded)
string(APPEND recorded "${compiler_recorded}")
foreach(variable IN ITEMS CMAKE_SYSTEM_NAME CMAKE_CROSSCOMPILING CMAKE_CXX_COMPILER
        CMAKE_CXX_PLATFORM_ID CMAKE_CXX_SIZEOF_DATA_PTR CMAKE_CXX_LIBRARY_ARCHITECTURE)
    set(${variable} "")
    if(recorded MATCHES "\nset[(]${variable} \"([^\"]*)\"[)]")
        set(${variable} "${CMAKE_MATCH_1}")
    endif()
endforeach()
get_filename_component(compiler_name "${CMAKE_CXX_COMPILER}" NAME)

set(failures "")
if(NOT CMAKE_SYSTEM_NAME STREQUAL system)
    list(APPEND failures "it builds for ${CMAKE_SYSTEM_NAME}, not ${system}")
endif()
if(NOT compiler STREQUAL "" AND NOT compiler_name STREQUAL compiler)
    list(APPEND failures "its compiler is ${CMAKE_CXX_COMPILER}, not ${compiler}")
endif()
if(compiler STREQUAL "" AND CMAKE_CROSSCOMPILING)
    list(APPEND failures "it cross-compiles, with ${CMAKE_CXX_COMPILER}")
endif()
if(system STREQUAL "Windows")
    if(NOT CMAKE_CXX_PLATFORM_ID STREQUAL "MinGW" OR NOT CMAKE_CXX_SIZEOF_DATA_PTR STREQUAL "4")
        list(APPEND failures "its compiler builds for ${CMAKE_CXX_PLATFORM_ID} with "
            "${CMAKE_CXX_SIZEOF_DATA_PTR}-byte pointers, not for 32-bit MinGW")
    endif()
elseif(NOT CMAKE_CXX_LIBRARY_ARCHITECTURE STREQUAL target)
    list(APPEND failures
        "its compiler builds for \"${CMAKE_CXX_LIBRARY_ARCHITECTURE}\", not ${target}")
endif()

if(failures)
    list(JOIN failures ", " failures)
    message(FATAL_ERROR "The preset ${PRESET} does not build what its name says: ${failures}")
endif()
message(STATUS "The preset ${PRESET} builds for ${CMAKE_SYSTEM_NAME} with ${CMAKE_CXX_COMPILER} "
    "(${CMAKE_CXX_PLATFORM_ID} ${CMAKE_CXX_LIBRARY_ARCHITECTURE})")

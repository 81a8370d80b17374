# Makes the Linux program that the dist ships from a build tree of one architecture: installed
# with the install's --strip, as the package's program is (its symbols are of no use to whoever
# downloads it), then held to what cmake/LinuxArchitectures.cmake says of it: how it is linked on
# this Debian release, its hardening, no loader or shared library, the oldest kernel, stripped.
# debian/rules makes each of the dist's programs so, and the suite checks each architecture's.
#   cmake -D BUILD_DIR=<build tree> -D ARCH=<Debian name> -D OUTPUT=<file> [-D READELF=<readelf>]
#         -P cmake/DistProgram.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
foreach(variable IN ITEMS BUILD_DIR ARCH OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DistProgram.cmake needs -D ${variable}=...")
    endif()
endforeach()
if(NOT READELF)
    find_program(READELF readelf REQUIRED)
endif()
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    message(FATAL_ERROR "DistProgram.cmake: ${debian_problem}")
endif()
grade_report_linux_architecture(${ARCH} fields)

set(staging "${BUILD_DIR}/dist-staging")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --strip --prefix "${staging}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} --strip failed: ${errors}")
endif()
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(COPY_FILE "${staging}/bin/grade_report" "${OUTPUT}")
file(REMOVE_RECURSE "${staging}")

set(link static)
if(debian_release IN_LIST fields_static_pie_releases)
    set(link static-pie)
endif()
set(PROGRAM "${OUTPUT}")
set(MACHINE "${fields_machine}")
set(LINK ${link})
set(KERNEL "${fields_kernel}")
set(STRIPPED ON)
include("${CMAKE_CURRENT_LIST_DIR}/elf_hardening.cmake")

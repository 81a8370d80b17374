# Holds document_packages of .ci/debian-root.sh, whose packages the walk asks apt about (each must
# have a build for the machine, or name its architecture), to a small block that writes install
# lines as the documents do: it must print exactly the packages named, and none of the words that
# are not one (options, files, names with an architecture, words that the shell expands, a
# comment, the command after &&). In the documents' own blocks it must find packages, each a
# Debian package name.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
find_program(bash bash)
if(NOT bash)
    message(FATAL_ERROR "bash, which .ci/ is written for, is not installed")
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(WRITE "${SCRATCH_DIR}/fixture/001-fixture.md-01.sh" [[
apt-get update && apt-get install --no-install-recommends cmake g++    # as root
apt-get install --no-install-recommends wine wine32:i386 && wine --version
apt-get install -y ./grade-report_$(dpkg-parsechangelog -S Version)_amd64.deb lintian
apt-get install --no-install-recommends libc6:arm64 qemu-user
apt-get remove grade-report
]])
# packages(<folder> <variable>): what document_packages prints for the blocks of the folder.
function(packages folder variable)
    file(GLOB blocks "${folder}/*.sh")
    execute_process(COMMAND "${bash}" -c [[. "$1" && shift && document_packages "$@"]] bash
            "${SOURCE_DIR}/.ci/debian-root.sh" ${blocks}
        RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "document_packages failed (${result}): ${errors}")
    endif()
    string(REGEX REPLACE "\n$" "" printed "${printed}")
    string(REPLACE "\n" ";" printed "${printed}")
    set(${variable} "${printed}" PARENT_SCOPE)
endfunction()

set(failures "")
packages("${SCRATCH_DIR}/fixture" named)
set(expected cmake g++ lintian qemu-user wine)
if(NOT named STREQUAL expected)
    list(JOIN named ", " named)
    list(JOIN expected ", " expected)
    list(APPEND failures "in the small block it named \"${named}\", not \"${expected}\"")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -D "OUTPUT=${SCRATCH_DIR}/documents"
    -P "${SOURCE_DIR}/cmake/DocumentBlocks.cmake" COMMAND_ERROR_IS_FATAL ANY)
packages("${SCRATCH_DIR}/documents" documented)
if(NOT documented)
    list(APPEND failures "in the documents' blocks it found no package")
endif()
foreach(name IN LISTS documented)
    if(NOT name MATCHES "^[a-z0-9][a-z0-9+.-]+$")
        list(APPEND failures "in the documents' blocks it found \"${name}\", no package name")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR ".ci/debian-root.sh's document_packages:\n  ${failures}")
endif()
list(LENGTH documented count)
message(STATUS "document_packages named exactly the packages of the small block, and "
    "${count} in the documents")

# Checks that the release's record of what made it (cmake/BuildRecord.cmake) follows the
# packages: made from this machine's dpkg database and from a copy of it in which one package that
# goes into the bytes, libc6-dev, has another version, the two records differ in that package's
# line and nowhere else.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}/this" "${SCRATCH_DIR}/other")
file(READ /var/lib/dpkg/status status)
file(WRITE "${SCRATCH_DIR}/this/status" "${status}")
string(REGEX MATCH "\nPackage: libc6-dev\n[^\n]*\n([^\n]+\n)*Version: ([^\n]+)\n" entry "${status}")
set(version "${CMAKE_MATCH_2}")
if(version STREQUAL "")
    message(FATAL_ERROR "libc6-dev has no entry with a version in /var/lib/dpkg/status")
endif()
string(REPLACE "Version: ${version}\n" "Version: ${version}.1\n" changed "${entry}")
string(REPLACE "${entry}" "${changed}" other_status "${status}")
file(WRITE "${SCRATCH_DIR}/other/status" "${other_status}")

foreach(database IN ITEMS this other)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -D "OUTPUT=${SCRATCH_DIR}/${database}.buildinfo"
            -D "SOURCE_DIR=${SOURCE_DIR}" -D VERSION=1 -D RELEASE=test
            -D "PACKAGES=libc6-dev cmake" -D "ADMINDIR=${SCRATCH_DIR}/${database}"
            -P "${SOURCE_DIR}/cmake/BuildRecord.cmake"
        RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the record could not be made from ${database} database: ${errors}")
    endif()
    file(STRINGS "${SCRATCH_DIR}/${database}.buildinfo" ${database}_lines)
endforeach()
set(only_this ${this_lines})
list(REMOVE_ITEM only_this ${other_lines})
set(only_other ${other_lines})
list(REMOVE_ITEM only_other ${this_lines})
# A version holds + and ., which a regular expression would take for its own.
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" version_regex "${version}")
if(NOT only_this MATCHES "^ libc6-dev(:[a-z0-9]+)? \\(= ${version_regex}\\),?$"
        OR NOT only_other MATCHES "^ libc6-dev(:[a-z0-9]+)? \\(= ${version_regex}\\.1\\),?$")
    message(FATAL_ERROR "with libc6-dev at ${version}.1 instead of ${version}, the record should "
        "differ in that line alone; it differs in \"${only_this}\" against \"${only_other}\"")
endif()
message(STATUS "the record names libc6-dev ${version}, and ${version}.1 when that is installed")

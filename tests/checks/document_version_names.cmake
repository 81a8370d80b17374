# Shows document_versions.cmake each spelling of a file name that carries a version, in a small
# document: every file of the dist as cmake/DistFolder.cmake names it (the program's name and the
# package's), the debugging symbols' package and the source package, all of an old version, must
# each be named at its line, and so must the project's own version, alone or in a name; the names
# written with <version>, and other numbers, must pass.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
grade_report_version(version)
set(old 0.9.0)
if(version STREQUAL old)
    set(old 0.8.0)
endif()

# The document, a line at a time, with the place that the check must name for each line, if any.
set(document "${SCRATCH_DIR}/versions.md")
include("${CMAKE_CURRENT_LIST_DIR}/fixture_document.cmake")

# One name of each spelling: those of the parts differ but in their architecture and release.
set(GRADE_REPORT_VERSION ${old})
grade_report_debian_releases(releases)
set(old_names "")
set(spellings "")
foreach(release IN LISTS releases)
    grade_report_dist_part_files(${release} names)
    foreach(name IN LISTS names)
        string(REPLACE "${old}" "" spelling "${name}")
        foreach(arch IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
            string(REGEX REPLACE "([-_])${arch}([-_.]|$)" "\\1<arch>\\2" spelling "${spelling}")
        endforeach()
        string(REGEX REPLACE "[0-9]+" "<number>" spelling "${spelling}")
        if(NOT spelling IN_LIST spellings)
            list(APPEND spellings "${spelling}")
            list(APPEND old_names "${name}")
        endif()
    endforeach()
endforeach()
list(GET GRADE_REPORT_LINUX_ARCHITECTURE_NAMES 0 arch)
set(package ${GRADE_REPORT_DEBIAN_PACKAGE_NAME})
list(APPEND old_names ${package}-dbgsym_${old}_${arch}.deb ${package}_${old}.tar.xz)
set(GRADE_REPORT_VERSION ${version})
grade_report_dist_windows_zip(zip)
grade_report_dist_package(${arch} current_package)

line("# An old release")
# A line for each, which names it up to its version.
string(LENGTH "${old}" length)
foreach(name IN LISTS old_names)
    string(FIND "${name}" "${old}" at)
    math(EXPR end "${at} + ${length}")
    string(SUBSTRING "${name}" 0 ${end} named)
    line("Download `${name}` and check its sum." "${named}")
endforeach()
line("This is grade_report ${version}." "${version}")
string(REPLACE "${version}" "<version>" zip_written "${zip}")
line("Unpack `${zip_written}`, not `${zip}`." "grade_report-${version}")
string(REPLACE "${version}" "<version>" package_written "${current_package}")
line("apt-get install ./${package_written}")
line("It builds on Debian 12 and 13 with CMake 3.25 or newer, into build/dist-debian12.")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(WRITE "${document}" "${text}")

execute_process(COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${SOURCE_DIR}" -D "DOCUMENTS=${document}"
        -P "${CMAKE_CURRENT_LIST_DIR}/document_versions.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The places, one a line, after the message.
string(REGEX MATCHALL "${document}:[0-9]+: [^\n]+" named "${output}")
list(SORT named)
list(SORT expected)
if(result EQUAL 0 OR NOT named STREQUAL expected)
    set(missed ${expected})
    if(named)
        list(REMOVE_ITEM missed ${named})
    endif()
    set(wrongly ${named})
    if(expected)
        list(REMOVE_ITEM wrongly ${expected})
    endif()
    list(JOIN missed "\n  " missed)
    list(JOIN wrongly "\n  " wrongly)
    message(FATAL_ERROR "document_versions.cmake ended with ${result}. It did not name:\n  "
        "${missed}\nIt named, wrongly:\n  ${wrongly}\nIt said:\n${output}")
endif()
list(LENGTH expected count)
message(STATUS "document_versions.cmake named each of ${count} places that carry a version, and "
    "passed the names written with <version>")

# Holds debian/ to the facts that it repeats from elsewhere, which Debian's tools need written out
# there: the licence in debian/copyright is LICENSE's, word for word; the top entry of
# debian/changelog (the version's home) and debian/control name the package as
# cmake/DistFolder.cmake does; and debian/control names, for a cross build
# to each architecture of cmake/LinuxArchitectureTable.cmake, its cross compiler (Multi-Arch:
# foreign, so this machine's own without a qualifier, which dpkg-checkbuilddeps would refuse),
# and for no other architecture.
#   cmake -D SOURCE_DIR=<top of the sources> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
set(failures "")

# The copyright line and the licence, as Debian's machine-readable format writes them: each line
# indented by one space, an empty one as " .".
file(STRINGS "${SOURCE_DIR}/LICENSE" licence_lines)
set(copyright "")
set(text "")
foreach(line IN LISTS licence_lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
        set(copyright "${CMAKE_MATCH_1}")
    elseif(copyright STREQUAL "" OR (text STREQUAL "" AND line STREQUAL ""))
        # the title, and the blank line after the copyright line
    elseif(line STREQUAL "")
        string(APPEND text " .\n")
    else()
        string(APPEND text " ${line}\n")
    endif()
endforeach()
file(READ "${SOURCE_DIR}/debian/copyright" debian_copyright)
if(NOT debian_copyright MATCHES "\nCopyright: ${copyright}\n")
    list(APPEND failures "debian/copyright does not give LICENSE's copyright, ${copyright}")
endif()
string(FIND "${debian_copyright}" "\nLicense: Expat\n${text}" at)
if(at EQUAL -1)
    list(APPEND failures "debian/copyright does not hold LICENSE's text after \"License: Expat\"")
endif()

set(package ${GRADE_REPORT_DEBIAN_PACKAGE_NAME})
file(STRINGS "${SOURCE_DIR}/debian/changelog" latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^${package} \\(")
    list(APPEND failures "the top entry of debian/changelog is \"${latest}\", not of ${package}")
endif()
file(STRINGS "${SOURCE_DIR}/debian/control" names REGEX "^(Source|Package): ")
if(NOT names STREQUAL "Source: ${package};Package: ${package}")
    list(APPEND failures "debian/control names \"${names}\", not the source and package ${package}")
endif()

# Each architecture's cross compiler, named by the table's triplet, for the architecture alone.
file(STRINGS "${SOURCE_DIR}/debian/control" cross_lines REGEX "^ g[+][+]-.*<cross>")
set(named "")
foreach(line IN LISTS cross_lines)
    set(triplet "")
    if(line MATCHES "^ g[+][+]-([a-z0-9-]+) \\[([a-z0-9]+)\\] <cross>,$")
        set(triplet "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
    endif()
    # A package's name has no underscore: x86_64's compiler is g++-x86-64-linux-gnu.
    string(REPLACE "_" "-" package "${GRADE_REPORT_LINUX_ARCHITECTURE_${name}_TRIPLET}")
    if(NOT triplet STREQUAL "" AND triplet STREQUAL package)
        list(APPEND named ${name})
    else()
        list(APPEND failures "debian/control: \"${line}\" is not "
            "\" g++-<the table's triplet> [<arch>] <cross>,\"")
    endif()
endforeach()
set(table ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES})
list(SORT named)
list(SORT table)
if(NOT named STREQUAL table)
    list(APPEND failures "debian/control names a cross compiler for ${named}, the table's "
        "architectures are ${table}")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "debian/ does not follow the project:\n  ${failures}")
endif()
message(STATUS "debian/ follows LICENSE, the package's name and the architecture table")

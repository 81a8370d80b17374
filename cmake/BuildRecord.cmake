# Writes the record of what made a release, as Debian's .buildinfo files keep it for a package:
# the commit it was made from, the Debian release of the machine, and every installed package that
# went into the bytes, with its version as dpkg has it: the packages named and, through their
# dependencies, everything that those need (the compilers' runtimes and binutils, the C
# libraries...). A rebuilder with other SHA256SUMS can then tell whether the source or the tools
# differ.
#   cmake -D OUTPUT=<file> -D SOURCE_DIR=<top of the sources> -D VERSION=<version>
#         -D RELEASE=<Debian release> -D "PACKAGES=<package> ..." [-D ADMINDIR=<dpkg's folder>]
#         -P cmake/BuildRecord.cmake
# ADMINDIR reads another dpkg database than this machine's (/var/lib/dpkg): that of another root.
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS OUTPUT SOURCE_DIR VERSION RELEASE PACKAGES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "BuildRecord.cmake needs -D ${variable}=...")
    endif()
endforeach()
if(NOT ADMINDIR)
    set(ADMINDIR /var/lib/dpkg)
endif()
separate_arguments(PACKAGES UNIX_COMMAND "${PACKAGES}")

execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the record names the commit")
endif()
# What the commit does not have is not in the record either: such a tree says so.
execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
    string(APPEND commit " (with changes that are not committed)")
endif()

# Every package that the ones named depend on, as apt sees the installed ones: Depends and
# Pre-Depends, not what they recommend or suggest.
execute_process(
    COMMAND apt-cache -o "Dir::State::status=${ADMINDIR}/status" depends --recurse --installed
        --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances
        ${PACKAGES}
    OUTPUT_VARIABLE tree RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "apt-cache depends failed: ${errors}")
endif()
# Its lines that are not indented name packages; <virtual> ones are provided by others, also
# listed.
string(REGEX MATCHALL "(^|\n)[^ <\n][^\n]*" names "${tree}")
list(TRANSFORM names STRIP)
list(REMOVE_DUPLICATES names)
# dpkg-query names the ones it does not know (an alternative that another package satisfied) on
# its standard error, and fails for them: only the installed ones count.
execute_process(
    COMMAND dpkg-query "--admindir=${ADMINDIR}" --show
        "--showformat=\${db:Status-Status} \${binary:Package} (= \${Version})\n" ${names}
    OUTPUT_VARIABLE versions ERROR_QUIET)
string(REGEX MATCHALL "(^|\n)installed [^\n]+" installed "${versions}")
if(NOT installed)
    message(FATAL_ERROR "dpkg-query finds none of the packages installed: ${names}")
endif()
list(TRANSFORM installed REPLACE "^\n?installed " "")
# Each package named is in the record itself: one that is not installed made none of the bytes.
foreach(package IN LISTS PACKAGES)
    set(listed FALSE)
    foreach(line IN LISTS installed)
        # libc6-dev is listed as libc6-dev:amd64, libc6:armel as itself.
        if(line MATCHES "^([^ :]+)(:[^ ]+)? " AND (CMAKE_MATCH_1 STREQUAL package
                OR "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" STREQUAL package))
            set(listed TRUE)
            break()
        endif()
    endforeach()
    if(NOT listed)
        message(FATAL_ERROR "${package} is not installed, so it cannot be in the record")
    endif()
endforeach()
# In C order, the same for every locale.
list(SORT installed)
list(JOIN installed ",\n " installed)

execute_process(COMMAND dpkg "--admindir=${ADMINDIR}" --print-architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE "${OUTPUT}"
    "Format: 1.0\n"
    "Source: grade_report\n"
    "Version: ${VERSION}\n"
    "Git-Commit: ${commit}\n"
    "Build-Origin: Debian ${RELEASE}\n"
    "Build-Architecture: ${architecture}\n"
    "Installed-Build-Depends:\n ${installed}\n")

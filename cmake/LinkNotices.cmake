# Writes the notices of the code of others that the linker put into a program, found from the link
# itself: the linker's map (GNU ld's -Map) names each object file linked whole (its LOAD lines) and
# each archive whose members were pulled in (its "Archive member included" section). The files
# that OWN lists, the outputs of this project's own targets, are the project's, which LICENSE
# covers; dpkg-query names the Debian package of each other one (its links resolved), wherever it
# lies, the build tree too, and the package gives its version, its source package, and its
# copyright file, /usr/share/doc/<package>/copyright, which names the full text of each licence
# that it refers to in /usr/share/common-licenses. The notices hold each copyright file and each
# licence once, with where the sources are and, where a licence is the LGPL, how to link the
# program again. A linked file that no package owns, a package without a copyright file, a licence
# that is not on this machine, or a map without its archive section (ld writes its headings in
# the builder's language: Packaging.cmake links in the C locale) stops it, naming them: no list of
# libraries is written here. Packaging.cmake runs it after each link of the program.
#   cmake -D MAP=<map> -D BUILD_DIR=<build tree> -D OWN=<the project's files linked, a list>
#         -D OUTPUT=<file> -D PROGRAM=<file name> -D RELINK=<the command that builds the program>
#         [-D CRLF=ON] [-D DPKG_QUERY=<program>]
#         [-D DOC_DIR=<folder of the packages' documents, /usr/share/doc>] -P cmake/LinkNotices.cmake
# Relative paths, in the map and in OWN, are of BUILD_DIR, where the link runs. CRLF=ON ends its
# lines in CR LF, for Windows.
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS MAP BUILD_DIR OWN OUTPUT PROGRAM RELINK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "LinkNotices.cmake needs -D ${variable}=...")
    endif()
endforeach()
if(NOT DPKG_QUERY)
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY)
        message(FATAL_ERROR "LinkNotices.cmake needs Debian's dpkg-query")
    endif()
endif()
if(NOT DOC_DIR)
    set(DOC_DIR /usr/share/doc)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/DistFolder.cmake")

# The files linked: the objects loaded whole and the archives that gave members. A LOAD entry that
# names no file is the linker's own ("linker stubs", "dll stuff").
file(READ "${MAP}" map)
string(REGEX MATCHALL "(^|\n)LOAD [^\n]+" loads "${map}")
if(NOT loads)
    message(FATAL_ERROR "${MAP} is not a map as GNU ld writes it: it has no LOAD line")
endif()
set(linked "")
foreach(line IN LISTS loads)
    string(REGEX REPLACE "^\n?LOAD " "" file "${line}")
    if(NOT file MATCHES "[.]a$")
        list(APPEND linked "${file}")
    endif()
endforeach()
# The archive section runs from its heading to the first empty line: a member is
# "archive(member)" at the start of a line, maybe followed by what referred to it. A static
# program takes members of archives at least from the C library, so a map without the heading is
# in another language, or of another linker: read so, the notices would lack every archive.
set(heading "Archive member included to satisfy reference by file (symbol)\n\n")
string(FIND "${map}" "${heading}" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${MAP} has no section \"Archive member included to satisfy reference by "
        "file (symbol)\", which GNU ld writes in the C locale for a program linked from archives: "
        "without it the notices would lack every archive linked in. Link with LC_ALL=C, as "
        "cmake/Packaging.cmake does")
endif()
string(LENGTH "${heading}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${map}" ${start} -1 members)
string(FIND "${members}" "\n\n" end)
string(SUBSTRING "${members}" 0 ${end} members)
string(REGEX MATCHALL "(^|\n)[^ \n(][^\n(]*\\(" archives "${members}")
foreach(archive IN LISTS archives)
    string(REGEX REPLACE "^\n?(.*)\\($" "\\1" archive "${archive}")
    list(APPEND linked "${archive}")
endforeach()

# Others' files, by the path that their package installs (the links resolved): all but the
# project's own.
file(REAL_PATH "${BUILD_DIR}" build_dir)
set(own "")
foreach(file IN LISTS OWN)
    file(REAL_PATH "${file}" path BASE_DIRECTORY "${build_dir}")
    list(APPEND own "${path}")
endforeach()
set(others "")
foreach(file IN LISTS linked)
    file(REAL_PATH "${file}" path BASE_DIRECTORY "${build_dir}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        continue()
    endif()
    if(NOT path IN_LIST own)
        list(APPEND others "${path}")
    endif()
endforeach()
list(REMOVE_DUPLICATES others)
list(SORT others)
if(NOT others)
    message(FATAL_ERROR "${MAP} names no file but the project's own: a static link takes in "
        "the C library at least")
endif()

# Each one's package, as "<package>: <path>" lines; diversions are not owners.
execute_process(COMMAND "${DPKG_QUERY}" --search ${others} OUTPUT_VARIABLE owners
    ERROR_QUIET)
string(REPLACE "\n" ";" owners "${owners}")
set(packages "")
set(unowned "")
foreach(path IN LISTS others)
    set(found "")
    foreach(line IN LISTS owners)
        string(FIND "${line}" ": ${path}" at REVERSE)
        string(LENGTH "${line}" line_length)
        string(LENGTH ": ${path}" tail_length)
        math(EXPR expected "${line_length} - ${tail_length}")
        if(at GREATER_EQUAL 0 AND at EQUAL expected AND NOT line MATCHES "^diversion by ")
            string(SUBSTRING "${line}" 0 ${at} found)
            break()
        endif()
    endforeach()
    if(found STREQUAL "")
        list(APPEND unowned "${path}")
        continue()
    endif()
    # A file of a Multi-Arch: same package may be shared by its copies of other architectures.
    string(REPLACE ", " ";" found "${found}")
    list(GET found 0 package)
    list(APPEND packages "${package}")
    string(MAKE_C_IDENTIFIER "${package}" id)
    list(APPEND files_${id} "${path}")
endforeach()
if(unowned)
    list(JOIN unowned "\n  " unowned)
    message(FATAL_ERROR "The link of ${PROGRAM} took in files that no Debian package owns and no "
        "target of this project makes, so their notices cannot be found:\n  ${unowned}\nLink "
        "it only with its own targets and files from Debian packages, or configure with "
        "-DGRADE_REPORT_NOTICES=OFF for a program that is not passed on (BUILDING.md, Choose the "
        "settings)")
endif()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

# Each package's version, source and the sources it was built using, as dpkg records them.
execute_process(COMMAND "${DPKG_QUERY}" --show
    "--showformat=\${binary:Package}\t\${Version}\t\${source:Package}\t\${source:Version}\t\${Built-Using}\n"
    ${packages}
    OUTPUT_VARIABLE records RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-query --show ${packages} failed: ${errors}")
endif()
string(REGEX REPLACE "\n$" "" records "${records}")
string(REPLACE "\n" ";" records "${records}")
set(copyrights "")
set(missing_copyright "")
foreach(package IN LISTS packages)
    string(MAKE_C_IDENTIFIER "${package}" id)
    foreach(record IN LISTS records)
        if(record MATCHES "^([^\t]*)\t([^\t]*)\t([^\t]*)\t([^\t]*)\t(.*)$"
                AND CMAKE_MATCH_1 STREQUAL package)
            set(version_${id} "${CMAKE_MATCH_2}")
            set(source_${id} "${CMAKE_MATCH_3}")
            set(source_version_${id} "${CMAKE_MATCH_4}")
            set(built_using_${id} "${CMAKE_MATCH_5}")
        endif()
    endforeach()
    string(REGEX REPLACE ":.*" "" name "${package}")
    set(copyright "${DOC_DIR}/${name}/copyright")
    if(NOT EXISTS "${copyright}")
        list(APPEND missing_copyright "${package} (no ${copyright})")
        continue()
    endif()
    # Packages of one source often share one document folder, and so one copyright file.
    file(REAL_PATH "${copyright}" copyright)
    list(APPEND copyrights "${copyright}")
    string(MAKE_C_IDENTIFIER "${copyright}" copyright_id)
    list(APPEND packages_of_${copyright_id} "${package}")
endforeach()
if(missing_copyright)
    list(JOIN missing_copyright "\n  " missing_copyright)
    message(FATAL_ERROR "The link of ${PROGRAM} took in files of packages that have no copyright "
        "file, so their notices cannot be found:\n  ${missing_copyright}")
endif()
list(REMOVE_DUPLICATES copyrights)
list(SORT copyrights)

# A source named for Debian's archive of every version: name, version, and its address there.
function(describe_source name version variable)
    # The version in the address as a URL path holds it: ':' and '+' escaped.
    string(REPLACE ":" "%3A" escaped "${version}")
    string(REPLACE "+" "%2B" escaped "${escaped}")
    set(line "    ${name} ${version}: https://snapshot.debian.org/package/${name}/${escaped}/\n")
    # The C library's source travels with the program (cmake/DistPart.cmake).
    if(name STREQUAL GRADE_REPORT_LIBC_SOURCE)
        grade_report_dist_libc_source("${version}" dsc)
        string(APPEND line "      its source package, in the dist beside this program:\n"
            "      ${dsc} and the files that it names\n")
    endif()
    set(${variable} "${line}" PARENT_SCOPE)
endfunction()

set(rule "------------------------------------------------------------------------------\n")
set(body "")
set(licences "")
set(lesser "")
foreach(copyright IN LISTS copyrights)
    string(MAKE_C_IDENTIFIER "${copyright}" copyright_id)
    string(APPEND body "\n${rule}")
    foreach(package IN LISTS packages_of_${copyright_id})
        string(MAKE_C_IDENTIFIER "${package}" id)
        string(APPEND body "Debian package ${package}, version ${version_${id}}; linked from it:\n")
        foreach(path IN LISTS files_${id})
            string(APPEND body "    ${path}\n")
        endforeach()
        set(sources "")
        describe_source("${source_${id}}" "${source_version_${id}}" line)
        string(APPEND sources "${line}")
        # Built-Using: "name (= version), ...", the sources of what it carries from others.
        string(REPLACE ", " ";" used "${built_using_${id}}")
        foreach(entry IN LISTS used)
            if(entry MATCHES "^([^ ]+) \\(= ([^)]+)\\)$")
                describe_source("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" line)
                string(APPEND sources "${line}")
            endif()
        endforeach()
        if(used)
            string(APPEND body "  built from Debian's source package, with the sources that it "
                "records using (Built-Using):\n${sources}")
        else()
            string(APPEND body "  built from Debian's source package:\n${sources}")
        endif()
    endforeach()
    file(READ "${copyright}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(APPEND body "Copyright file ${copyright}:\n\n${text}")
    if(NOT text MATCHES "\n$")
        string(APPEND body "\n")
    endif()
    # Each licence that it names, by the file it resolves to (GPL is GPL-3, say).
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+_-]+([.][A-Za-z0-9+_-]+)*"
        named "${text}")
    list(REMOVE_DUPLICATES named)
    foreach(licence IN LISTS named)
        if(NOT EXISTS "${licence}")
            message(FATAL_ERROR "${copyright} refers to ${licence}, which this machine does not "
                "have (Debian package base-files)")
        endif()
        file(REAL_PATH "${licence}" resolved)
        list(APPEND licences "${resolved}")
        string(MAKE_C_IDENTIFIER "${resolved}" licence_id)
        list(APPEND names_of_${licence_id} "${licence}")
        get_filename_component(licence_name "${resolved}" NAME)
        if(licence_name MATCHES "^LGPL")
            list(APPEND lesser ${packages_of_${copyright_id}})
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES licences)
list(SORT licences)
list(REMOVE_DUPLICATES lesser)

# wrap(<text> <variable>): the words of <text> in lines of at most 78 characters (no ";" in it).
function(wrap text variable)
    string(REPLACE " " ";" words "${text}")
    set(wrapped "")
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER 78)
            string(APPEND wrapped "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(${variable} "${wrapped}${line}\n" PARENT_SCOPE)
endfunction()

grade_report_dist_source_package(source_package)
list(GET source_package 0 dsc)
set(notices "Notices of the code of others in ${PROGRAM}\n\n")
wrap("The linker put into ${PROGRAM} code of others, beside this project's own, which LICENSE \
covers: the files below, each from a Debian package. For each package come its version, the \
Debian source packages that it was built from, and its copyright file, word for word, and then the \
full text of each licence that those files name. Debian keeps every version of a source package \
at the address given, and `apt-get source <source package>=<version>` fetches it while the \
archive still has it." paragraph)
string(APPEND notices "${paragraph}")
if(lesser)
    list(JOIN lesser ", " lesser)
    wrap("Relinking: the copyright files of ${lesser} name the GNU Lesser General Public License, \
which lets you link ${PROGRAM} again with a changed version of the code that it covers. This \
project's source package, ${dsc} with the tarball that it names, builds the program with the \
libraries of the Debian machine that builds it. Install your changed version there in the place \
of its package's files, unpack the source package (dpkg-source -x ${dsc}), and in its folder \
run `${RELINK}`, as its BUILDING.md says." paragraph)
    string(APPEND notices "\n${paragraph}")
endif()
string(APPEND notices "${body}")
foreach(licence IN LISTS licences)
    string(MAKE_C_IDENTIFIER "${licence}" licence_id)
    list(REMOVE_DUPLICATES names_of_${licence_id})
    list(REMOVE_ITEM names_of_${licence_id} "${licence}")
    string(APPEND notices "\n${rule}${licence}")
    if(names_of_${licence_id})
        list(SORT names_of_${licence_id})
        list(JOIN names_of_${licence_id} ", " aliases)
        string(APPEND notices " (also named as ${aliases})")
    endif()
    file(READ "${licence}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(APPEND notices ":\n\n${text}")
    if(NOT text MATCHES "\n$")
        string(APPEND notices "\n")
    endif()
endforeach()
if(CRLF)
    string(REPLACE "\n" "\r\n" notices "${notices}")
endif()
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(WRITE "${OUTPUT}.new" "${notices}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

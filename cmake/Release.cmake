# Makes this Debian release's part of a release: every program and package that the presets make
# on it, in one folder with a SHA256SUMS file, the same bytes for every builder of one commit with
# the same packages. Each architecture's files are made on the first Debian release that carries
# it, the Windows zip on the first release of all (grade_report_release_part() in
# cmake/LinuxArchitectures.cmake), so the whole release takes one part from each release; then
# cmake/ReleaseAssemble.cmake puts the parts together. From the top of the source tree:
#   cmake -P cmake/Release.cmake
# gives build/dist-debian<release>/ with, for each architecture of the part, the program linked
# statically and stripped (grade_report-<version>-linux-<arch>) and its Debian package, the
# Windows zip if the part has it, and grade_report-<version>-debian<release>.buildinfo, the record
# of what made them: the commit and the version of every package that went into the bytes. Each
# comes from its preset's own build tree, configured afresh. Before it builds anything, it says
# what this part holds and which parts the other releases make, and checks that this machine has
# every tool and library that the part needs, and stops, naming what is missing, when it has
# not; the folder appears only once it is whole.
cmake_minimum_required(VERSION 3.25)
set(source_dir "${CMAKE_CURRENT_LIST_DIR}/..")
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ReleaseFolder.cmake")
grade_report_release_version(version)

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${source_dir}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
endfunction()

# What the release needs of this machine, all of it checked before anything is built.
set(missing_tools "")
set(missing_packages "")
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    message(FATAL_ERROR "The release cannot be made here: ${debian_problem}. BUILDING.md (A "
        "release) says where it is made.")
endif()
set(dist "${source_dir}/build/dist-debian${debian_release}")
set(partial "${dist}.partial")

# What this part holds, and what the others do, said first: no one release makes them all.
function(describe_part prefix)
    set(what "")
    if(${prefix}_architectures)
        list(JOIN ${prefix}_architectures ", " what)
        set(what "the programs and packages of ${what}")
    endif()
    if(${prefix}_windows)
        if(what)
            string(APPEND what "; ")
        endif()
        string(APPEND what "the Windows zip")
    endif()
    set(${prefix}_description "${what}" PARENT_SCOPE)
endfunction()
grade_report_release_part(${debian_release} part)
describe_part(part)
set(others "")
foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
    string(REGEX REPLACE "\\|.*" "" release "${entry}")
    grade_report_release_part(${release} other)
    if(NOT release STREQUAL debian_release AND (other_architectures OR other_windows))
        describe_part(other)
        string(APPEND others "\n  Debian ${release} makes ${other_description}")
    endif()
endforeach()
if(part_description STREQUAL "")
    message(FATAL_ERROR "Debian ${debian_release} makes no part of the release:${others}")
endif()
message(STATUS "Debian ${debian_release}'s part of the release, into "
    "build/dist-debian${debian_release}: ${part_description}. The other parts:${others}\n"
    "  cmake -P cmake/ReleaseAssemble.cmake puts them together (BUILDING.md, A release)")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE native
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The release cannot be made here: it needs Debian's dpkg")
endif()
set(tools "ninja|ninja-build" "git|git" "dpkg-shlibdeps|dpkg-dev" "file|file")
set(record_roots cmake ninja-build dpkg-dev file gzip)
if(part_windows)
    list(APPEND tools "i686-w64-mingw32-g++-win32|g++-mingw-w64-i686-win32")
    list(APPEND record_roots g++-mingw-w64-i686-win32)
endif()
foreach(tool IN LISTS tools)
    string(REPLACE "|" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 package)
    find_program(found_${name} ${name})
    if(NOT found_${name})
        list(APPEND missing_tools "${name} (${package})")
    endif()
endforeach()
foreach(arch IN LISTS part_architectures)
    grade_report_linux_architecture(${arch} fields)
    string(REPLACE "_" "-" triplet_package "${fields_triplet}")
    find_program(found_${arch}_compiler ${fields_triplet}-g++-${debian_gcc})
    if(arch STREQUAL native)
        list(APPEND record_roots g++-${debian_gcc} libc6-dev libstdc++-${debian_gcc}-dev)
        if(NOT found_${arch}_compiler)
            list(APPEND missing_tools "${fields_triplet}-g++-${debian_gcc} (g++-${debian_gcc})")
        endif()
        continue()
    endif()
    list(APPEND record_roots g++-${debian_gcc}-${triplet_package} libc6:${arch} libstdc++6:${arch})
    if(NOT found_${arch}_compiler)
        list(APPEND missing_tools
            "${fields_triplet}-g++-${debian_gcc} (g++-${debian_gcc}-${triplet_package})")
    endif()
    # The package's dependencies come from that machine's own libraries.
    foreach(library IN ITEMS libc6:${arch} libstdc++6:${arch})
        execute_process(COMMAND dpkg-query --show "--showformat=\${db:Status-Status}" ${library}
            OUTPUT_VARIABLE status ERROR_QUIET)
        if(NOT status STREQUAL "installed")
            list(APPEND missing_packages ${library})
        endif()
    endforeach()
endforeach()
if(missing_tools OR missing_packages)
    set(reason "")
    if(missing_tools)
        list(JOIN missing_tools ", " listed)
        string(APPEND reason "\n  tools not found (their Debian packages): ${listed}")
    endif()
    if(missing_packages)
        list(JOIN missing_packages " " listed)
        string(APPEND reason "\n  libraries not installed: ${listed}")
        # Which of them apt-get could install here, each asked on its own, installing nothing.
        set(refused "")
        foreach(library IN LISTS missing_packages)
            execute_process(COMMAND apt-get --simulate --no-install-recommends install ${library}
                RESULT_VARIABLE result OUTPUT_VARIABLE apt_output ERROR_VARIABLE apt_output)
            if(NOT result EQUAL 0)
                # Why, in a line: the other architecture's package is not known here at all, or
                # only at another version than this machine's own.
                string(REGEX REPLACE ":.*" "" package "${library}")
                execute_process(COMMAND apt-cache policy ${library} OUTPUT_VARIABLE policy)
                string(REGEX MATCH "Candidate: ([^\n]+)" candidate "${policy}")
                set(candidate "${CMAKE_MATCH_1}")
                execute_process(COMMAND dpkg-query --show --showformat=\${Version}
                    ${package}:${native} OUTPUT_VARIABLE own ERROR_QUIET)
                if(candidate STREQUAL "" OR candidate STREQUAL "(none)")
                    set(why "no such package here (is its architecture added to dpkg?)")
                elseif(NOT own STREQUAL "" AND NOT candidate STREQUAL own)
                    string(CONCAT why "apt has it at ${candidate} only, and this machine's "
                        "${package} is at ${own}: the two must be at one version")
                else()
                    # apt's own words: what it lacks for the package, else its error.
                    string(FIND "${apt_output}" "\n ${library} : " at)
                    if(at EQUAL -1)
                        string(REGEX MATCH "E: [^\n]+" why "${apt_output}")
                    else()
                        math(EXPR at "${at} + 2")
                        string(SUBSTRING "${apt_output}" ${at} -1 why)
                        string(REGEX REPLACE "\n.*" "" why "${why}")
                    endif()
                endif()
                string(APPEND refused "\n    ${library}: ${why}")
            endif()
        endforeach()
        if(refused STREQUAL "")
            string(APPEND reason "\n  apt-get can install them all (BUILDING.md, Debian packages)")
        else()
            string(APPEND reason "\n  apt-get cannot install these here:${refused}"
                "\n  BUILDING.md (Debian packages) adds their architectures and installs them. "
                "Where apt-get still refuses one (a libc6 at another version than this "
                "machine's, as with Debian 12's security updates), make this part in a root of "
                "Debian ${debian_release} from the main archive alone, where every one of them "
                "installs (BUILDING.md, A release)")
        endif()
    endif()
    message(FATAL_ERROR "The release cannot be made on this machine, and nothing was built:"
        "${reason}")
endif()

file(REMOVE_RECURSE "${dist}" "${partial}")
file(MAKE_DIRECTORY "${partial}")
foreach(arch IN LISTS part_architectures)
    message(STATUS "Linux on ${arch}: the program and the Debian package")
    run("${CMAKE_COMMAND}" --preset ${arch} --fresh)
    run("${CMAKE_COMMAND}" --build --preset ${arch})
    # Stripped, and held to the table as shipped.
    run("${CMAKE_COMMAND}" -D "BUILD_DIR=${source_dir}/build/${arch}" -D "ARCH=${arch}"
        -D "OUTPUT=${partial}/grade_report-${version}-linux-${arch}"
        -P "${CMAKE_CURRENT_LIST_DIR}/ReleaseProgram.cmake")
    run("${CMAKE_COMMAND}" --workflow --preset deb-${arch} --fresh)
    file(GLOB deb "${source_dir}/build/deb-${arch}/grade-report_*_${arch}.deb")
    file(COPY ${deb} DESTINATION "${partial}")
endforeach()
if(part_windows)
    message(STATUS "Windows: the zip")
    run("${CMAKE_COMMAND}" --workflow --preset windows --fresh)
    file(COPY "${source_dir}/build/windows/grade_report-${version}-win32.zip"
        DESTINATION "${partial}")
endif()

message(STATUS "The record of what made them")
# Spaces between the packages: a list would come apart on its way through run().
list(JOIN record_roots " " record_roots)
run("${CMAKE_COMMAND}" -D "OUTPUT=${partial}/grade_report-${version}-debian${debian_release}.buildinfo"
    -D "SOURCE_DIR=${source_dir}" -D "VERSION=${version}" -D "RELEASE=${debian_release}"
    -D "PACKAGES=${record_roots}" -P "${CMAKE_CURRENT_LIST_DIR}/BuildRecord.cmake")

# Modes of their own, whatever the builder's umask: the programs can be run as they are.
file(GLOB files RELATIVE "${partial}" "${partial}/*")
foreach(name IN LISTS files)
    if(name MATCHES "-linux-")
        file(CHMOD "${partial}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${partial}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()

grade_report_finish_release_folder("${partial}" "${dist}" count)
message(STATUS "build/dist-debian${debian_release}: ${count} files and SHA256SUMS. The other "
    "parts:${others}\n  cmake -P cmake/ReleaseAssemble.cmake puts them together")

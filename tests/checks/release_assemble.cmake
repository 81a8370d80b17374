# Checks cmake/ReleaseAssemble.cmake, which puts the parts of a release together, on small
# stand-in parts laid out as the release command makes them: whole parts give build/dist with
# every file, its mode and one SHA256SUMS that holds; a part that is missing, a file changed or
# added after its part was summed, and parts of different commits are each refused with the
# message that names the fault, and leave no build/dist.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/ReleaseFolder.cmake")
grade_report_release_version(version)
set(tree "${SCRATCH_DIR}/tree")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(COPY "${SOURCE_DIR}/cmake/ReleaseAssemble.cmake" "${SOURCE_DIR}/cmake/LinuxArchitectures.cmake"
    "${SOURCE_DIR}/cmake/ReleaseFolder.cmake" DESTINATION "${tree}/cmake")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" DESTINATION "${tree}")

# Each release's part: a line of text for each file, the commit in its own, the programs
# executable, and the sums.
set(commit "0123456789abcdef0123456789abcdef01234567")
function(make_parts)
    file(REMOVE_RECURSE "${tree}/build")
    foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
        string(REGEX REPLACE "\\|.*" "" release "${entry}")
        grade_report_release_part_files(${release} ${version} names)
        set(folder "${tree}/build/dist-debian${release}")
        foreach(name IN LISTS names)
            if(name MATCHES "-commit[.]txt$")
                file(WRITE "${folder}/${name}" "${commit}\n")
            else()
                file(WRITE "${folder}/${name}" "${name}\n")
            endif()
            if(name MATCHES "-linux-")
                file(CHMOD "${folder}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
            endif()
        endforeach()
        set(sums "")
        foreach(name IN LISTS names)
            file(SHA256 "${folder}/${name}" sum)
            string(APPEND sums "${sum}  ${name}\n")
        endforeach()
        file(WRITE "${folder}/SHA256SUMS" "${sums}")
    endforeach()
endfunction()

set(failures "")
# assembled(<case> <what to do to the parts, as CMake code> <the message, or "" for success>)
function(assembled case change message)
    make_parts()
    cmake_language(EVAL CODE "${change}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${tree}/cmake/ReleaseAssemble.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(message STREQUAL "")
        if(NOT result EQUAL 0)
            set(failures ${failures} "${case}: it failed (${result}), saying: ${output}" PARENT_SCOPE)
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${message}")
        set(failures ${failures} "${case}: it ended with ${result}, saying: ${output}" PARENT_SCOPE)
    elseif(EXISTS "${tree}/build/dist" OR EXISTS "${tree}/build/dist.partial")
        set(failures ${failures} "${case}: refused, it still left a build/dist" PARENT_SCOPE)
    endif()
endfunction()

set(b "\${tree}/build")
assembled(missing_part "file(REMOVE_RECURSE ${b}/dist-debian13)"
    "build/dist-debian13 is missing: cmake -P cmake/Release.cmake makes it on Debian 13 \\(riscv64\\)")
assembled(changed_after_summing
    "file(APPEND ${b}/dist-debian12/grade-report_${version}_amd64.deb x)"
    "build/dist-debian12/grade-report_${version}_amd64.deb does not have the sum of build/dist-debian12/SHA256SUMS")
assembled(file_not_summed "file(WRITE ${b}/dist-debian13/notes.txt x)"
    "build/dist-debian13 should hold exactly [^\"]*, but it has in addition \"notes.txt\" and lacks \"\"")
assembled(file_lost "file(REMOVE ${b}/dist-debian12/grade_report-${version}-win32.zip)"
    "build/dist-debian12/grade_report-${version}-win32.zip is missing")
assembled(other_commit
    "set(file ${b}/dist-debian13/grade_report-${version}-debian13-commit.txt)
     file(WRITE \${file} 1\\n)
     file(SHA256 \${file} sum)
     file(STRINGS ${b}/dist-debian13/SHA256SUMS lines)
     list(FILTER lines EXCLUDE REGEX commit)
     list(APPEND lines \"\${sum}  grade_report-${version}-debian13-commit.txt\")
     list(JOIN lines \"\\n\" lines)
     file(WRITE ${b}/dist-debian13/SHA256SUMS \"\${lines}\\n\")"
    "the parts were made from different commits")
assembled(whole "" "")

# The whole release: each part's files, their modes, and sums that hold for every one of them.
file(GLOB assembled RELATIVE "${tree}/build/dist" "${tree}/build/dist/*")
set(expected SHA256SUMS)
foreach(release IN ITEMS 12 13)
    file(GLOB part RELATIVE "${tree}/build/dist-debian${release}"
        "${tree}/build/dist-debian${release}/*")
    list(REMOVE_ITEM part SHA256SUMS)
    list(APPEND expected ${part})
endforeach()
list(SORT assembled)
list(SORT expected)
if(NOT assembled STREQUAL expected)
    list(APPEND failures "whole: build/dist has ${assembled}, not ${expected}")
endif()
foreach(name IN ITEMS grade_report-${version}-linux-riscv64 grade-report_${version}_riscv64.deb
        grade-report_${version}_riscv64.buildinfo grade_report-${version}-debian13-commit.txt)
    if(NOT name IN_LIST expected)
        list(APPEND failures "whole: Debian 13's part has no ${name}")
    endif()
endforeach()
# sha256sum's lines, in the order of the names.
set(sums "")
list(REMOVE_ITEM expected SHA256SUMS)
foreach(name IN LISTS expected)
    file(SHA256 "${tree}/build/dist/${name}" sum)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(READ "${tree}/build/dist/SHA256SUMS" written)
if(NOT written STREQUAL sums)
    list(APPEND failures "whole: SHA256SUMS is\n${written}\nnot\n${sums}")
endif()
execute_process(COMMAND test -x "${tree}/build/dist/grade_report-${version}-linux-riscv64"
    RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
    list(APPEND failures "whole: the riscv64 program lost its part's mode: it cannot be run")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/ReleaseAssemble.cmake:\n  ${failures}")
endif()
message(STATUS "The whole release was put together, and each fault in a part was refused")

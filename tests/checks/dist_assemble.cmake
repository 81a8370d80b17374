# Checks cmake/DistAssemble.cmake, which puts the parts of the dist together, on small stand-in
# parts laid out as cmake/DistPart.cmake makes them: whole parts give build/dist with
# every file, its mode and one SHA256SUMS that holds; a part that is missing, a file changed or
# added after its part was summed, a file that its SHA256SUMS leaves out, a line of it that is no
# sum, and parts of different commits are each refused with the message that names the fault,
# and leave no build/dist.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
include("${SOURCE_DIR}/cmake/DistFolder.cmake")
set(tree "${SCRATCH_DIR}/tree")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(COPY "${SOURCE_DIR}/cmake/DistAssemble.cmake" "${SOURCE_DIR}/cmake/LinuxArchitectures.cmake"
    "${SOURCE_DIR}/cmake/LinuxArchitectureTable.cmake"
    "${SOURCE_DIR}/cmake/DistFolder.cmake" "${SOURCE_DIR}/cmake/Version.cmake"
    DESTINATION "${tree}/cmake")
file(COPY "${SOURCE_DIR}/debian/changelog" DESTINATION "${tree}/debian")

# Each release's part: a line of text for each file, the commit in its own, each readable by all
# as DistPart.cmake leaves it, and the sums.
set(commit "0123456789abcdef0123456789abcdef01234567")
function(make_parts)
    file(REMOVE_RECURSE "${tree}/build")
    grade_report_debian_releases(releases)
    foreach(release IN LISTS releases)
        grade_report_dist_part_files(${release} names)
        grade_report_dist_part_folder(${release} part_folder)
        set(folder "${tree}/build/${part_folder}")
        foreach(name IN LISTS names)
            if(name MATCHES "-commit[.]txt$")
                file(WRITE "${folder}/${name}" "${commit}\n")
            else()
                file(WRITE "${folder}/${name}" "${name}\n")
            endif()
            file(CHMOD "${folder}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
                WORLD_READ)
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
    case_listed(${case})
    make_parts()
    cmake_language(EVAL CODE "${change}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${tree}/cmake/DistAssemble.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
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

# The cases take their names from the table: the oldest release's part holds the Windows zip, and
# "newest" is the newest release whose part holds architectures, those that it is the first to
# carry (a newer one may carry none first, and make nothing).
set(GRADE_REPORT_DEBIAN_RELEASES_TESTING "")
foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
    if(entry MATCHES "^([0-9]+)[|].*[|](yes|no)$")
        list(APPEND GRADE_REPORT_DEBIAN_RELEASES_TESTING "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    endif()
endforeach()
grade_report_debian_releases(releases)
list(GET releases 0 oldest)
set(testing "")
foreach(release IN LISTS releases)
    grade_report_dist_part(${release} part)
    if("${release}|yes" IN_LIST GRADE_REPORT_DEBIAN_RELEASES_TESTING)
        set(testing ${release})
    elseif(part_architectures)
        set(newest ${release})
    endif()
endforeach()
grade_report_dist_part(${newest} newest_part)
list(JOIN newest_part_architectures ", " newest_holds)
list(GET newest_part_architectures 0 newest_arch)
list(GET GRADE_REPORT_LINUX_ARCHITECTURE_NAMES 0 oldest_arch)
grade_report_dist_part_folder(${oldest} old)
grade_report_dist_part_folder(${newest} new)
grade_report_dist_package(${oldest_arch} package)
grade_report_dist_windows_zip(zip)
grade_report_dist_commit_file(${newest} commit_file)
set(b "\${tree}/build")
assembled(missing_part "file(REMOVE_RECURSE ${b}/${new})"
    "build/${new} is missing: cmake -P cmake/DistPart.cmake makes it on Debian ${newest} \\(${newest_holds}\\)")
# Testing's part may be left out, as its archive may not serve a source that it must carry.
if(NOT testing STREQUAL "")
    grade_report_dist_part_folder(${testing} testing_folder)
    assembled(testing_part_left_out "file(REMOVE_RECURSE ${b}/${testing_folder})" "")
endif()
assembled(changed_after_summing "file(APPEND ${b}/${old}/${package} x)"
    "build/${old}/${package} does not have the sum of build/${old}/SHA256SUMS")
assembled(file_not_summed "file(WRITE ${b}/${new}/notes.txt x)"
    "build/${new} should hold exactly [^\"]*, but it has in addition \"notes.txt\" and lacks \"\"")
assembled(file_lost "file(REMOVE ${b}/${old}/${zip})" "build/${old}/${zip} is missing")
# A file of the part that its SHA256SUMS leaves out has no sum to be held to.
assembled(sum_left_out
    "file(STRINGS ${b}/${old}/SHA256SUMS lines)
     list(FILTER lines EXCLUDE REGEX \"  ${package}$\")
     list(JOIN lines \"\\n\" lines)
     file(WRITE ${b}/${old}/SHA256SUMS \"\${lines}\\n\")"
    "build/${old}/SHA256SUMS should hold exactly [^\"]*, but it has in addition \"\" and lacks \"${package}\"")
assembled(line_not_a_sum "file(APPEND ${b}/${new}/SHA256SUMS \"not a sum\\n\")"
    "build/${new}/SHA256SUMS has a line that is not a sum: not a sum")
assembled(other_commit
    "set(file ${b}/${new}/${commit_file})
     file(WRITE \${file} 1\\n)
     file(SHA256 \${file} sum)
     file(STRINGS ${b}/${new}/SHA256SUMS lines)
     list(FILTER lines EXCLUDE REGEX commit)
     list(APPEND lines \"\${sum}  ${commit_file}\")
     list(JOIN lines \"\\n\" lines)
     file(WRITE ${b}/${new}/SHA256SUMS \"\${lines}\\n\")"
    "the parts were made from different commits")
assembled(whole "" "")

# The whole dist: each part's files, their modes, and sums that hold for every one of them.
file(GLOB assembled RELATIVE "${tree}/build/dist" "${tree}/build/dist/*")
set(expected SHA256SUMS)
foreach(release IN LISTS releases)
    grade_report_dist_part_folder(${release} folder)
    file(GLOB part RELATIVE "${tree}/build/${folder}" "${tree}/build/${folder}/*")
    list(REMOVE_ITEM part SHA256SUMS)
    list(APPEND expected ${part})
endforeach()
list(SORT assembled)
list(SORT expected)
if(NOT assembled STREQUAL expected)
    list(APPEND failures "whole: build/dist has ${assembled}, not ${expected}")
endif()
grade_report_dist_part_files(${newest} newest_files)
foreach(name IN LISTS newest_files)
    if(NOT name IN_LIST expected)
        list(APPEND failures "whole: Debian ${newest}'s part has no ${name}")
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
grade_report_dist_archive(${newest_arch} archive)
execute_process(COMMAND stat -c %a "${tree}/build/dist/${archive}" OUTPUT_VARIABLE mode
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "644")
    list(APPEND failures "whole: the ${newest_arch} archive lost its part's mode, 644: it has "
        "${mode}")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "cmake/DistAssemble.cmake:\n  ${failures}")
endif()
cases_all_ran("The dist's assembly cases" count)
message(STATUS "The whole dist was put together, and each fault in a part was refused (${count} "
    "cases)")

# Makes a release: every program and package that the presets make, in one folder with a
# SHA256SUMS file, the same bytes for every builder of one commit. From the top of the source tree:
#   cmake -P cmake/Release.cmake
# gives build/dist/ with, for each Linux architecture of cmake/LinuxArchitectures.cmake, the
# program linked statically (grade_report-<version>-linux-<arch>) and its Debian package, and the
# Windows zip. Each comes from its preset's own build tree, configured afresh.
cmake_minimum_required(VERSION 3.25)
set(source_dir "${CMAKE_CURRENT_LIST_DIR}/..")
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
file(STRINGS "${source_dir}/CMakeLists.txt" version REGEX "^    VERSION [0-9.]+$")
string(REGEX REPLACE "^    VERSION " "" version "${version}")
set(dist "${source_dir}/build/dist")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${source_dir}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
endfunction()

file(REMOVE_RECURSE "${dist}")
file(MAKE_DIRECTORY "${dist}")
foreach(arch IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
    message(STATUS "Linux on ${arch}: the program and the Debian package")
    run("${CMAKE_COMMAND}" --preset ${arch} --fresh)
    run("${CMAKE_COMMAND}" --build --preset ${arch})
    file(COPY_FILE "${source_dir}/build/${arch}/grade_report"
        "${dist}/grade_report-${version}-linux-${arch}")
    run("${CMAKE_COMMAND}" --workflow --preset deb-${arch} --fresh)
    file(GLOB deb "${source_dir}/build/deb-${arch}/grade-report_*_${arch}.deb")
    file(COPY ${deb} DESTINATION "${dist}")
endforeach()
message(STATUS "Windows: the zip")
run("${CMAKE_COMMAND}" --workflow --preset windows --fresh)
file(COPY "${source_dir}/build/windows/grade_report-${version}-win32.zip" DESTINATION "${dist}")

# Modes of their own, whatever the builder's umask: the programs can be run as they are.
file(GLOB files RELATIVE "${dist}" "${dist}/*")
foreach(name IN LISTS files)
    if(name MATCHES "-linux-")
        file(CHMOD "${dist}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
            GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${dist}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()

# sha256sum's own format, the files in byte order of their names.
list(SORT files)
set(sums "")
foreach(name IN LISTS files)
    file(SHA256 "${dist}/${name}" sum)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${dist}/SHA256SUMS" "${sums}")
file(CHMOD "${dist}/SHA256SUMS" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(LENGTH files count)
message(STATUS "build/dist: ${count} files and SHA256SUMS")

# Makes the zip that a Windows user downloads from a Windows build tree: its install, in one folder
# named as the zip, and a .sha256 file beside it for sha256sum -c. cmake -E tar writes the members
# in the order it is given them, sorted here by name, and dates each by SOURCE_DATE_EPOCH: the
# environment's where it is set (dpkg-buildpackage sets it from debian/changelog), else the last
# commit's time. The zip's MS-DOS times have no time zone, so they are written in UTC. So every
# builder of one commit gets the same bytes.
#   cmake -D BUILD_DIR=<build tree> -D SOURCE_DIR=<top of the sources> -D NAME=<zip name, no .zip>
#         -P cmake/WindowsZip.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS BUILD_DIR SOURCE_DIR NAME)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "WindowsZip.cmake needs -D ${variable}=...")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake")
grade_report_source_date("${SOURCE_DIR}" epoch)

set(staging "${BUILD_DIR}/zip-staging")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${staging}/${NAME}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed: ${errors}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/*")
list(SORT files)
set(zip "${BUILD_DIR}/${NAME}.zip")
file(REMOVE "${zip}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${epoch}" TZ=UTC
        "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip -- ${files}
    WORKING_DIRECTORY "${staging}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake -E tar could not make ${zip}")
endif()
file(REMOVE_RECURSE "${staging}")
file(SHA256 "${zip}" sum)
file(WRITE "${zip}.sha256" "${sum}  ${NAME}.zip\n")

# Makes the zip that a Windows user downloads from a Windows build tree: its install, in one folder
# named as the zip, and a .sha256 file beside it for sha256sum -c. Info-ZIP's zip writes the members
# in the order it is given them, sorted here by name, without folder entries, and with -X without
# the extra fields that hold each file's owner and group (the builder's) and its times to the
# second: each member keeps its mode, and its MS-DOS time, which the files are given from
# SOURCE_DATE_EPOCH: the environment's where it is set (dpkg-buildpackage sets it from
# debian/changelog), else the last commit's time. That time has no time zone, so it is written in
# UTC. So every builder of one commit gets the same bytes.
#   cmake -D BUILD_DIR=<build tree> -D SOURCE_DIR=<top of the sources> -D NAME=<zip name, no .zip>
#         -D ZIP=<Info-ZIP's zip> -P cmake/WindowsZip.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS BUILD_DIR SOURCE_DIR NAME ZIP)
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
execute_process(COMMAND touch -h -d "@${epoch}" -- ${files} WORKING_DIRECTORY "${staging}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "touch could not date the files of ${zip}")
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -X -D -q -9 "${zip}" -- ${files}
    WORKING_DIRECTORY "${staging}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "zip could not make ${zip}")
endif()
file(REMOVE_RECURSE "${staging}")
file(SHA256 "${zip}" sum)
file(WRITE "${zip}.sha256" "${sum}  ${NAME}.zip\n")

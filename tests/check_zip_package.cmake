# Runs cpack in the Windows build tree and checks that the zip holds the program and the README,
# in one folder.
#   cmake -D CPACK=<cpack> -D BUILD_DIR=<dir> -D SCRATCH_DIR=<dir> -P this file
file(REMOVE_RECURSE "${SCRATCH_DIR}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB zips "${SCRATCH_DIR}/*.zip")
list(LENGTH zips count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one zip in ${SCRATCH_DIR}, found ${count}:\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${zips}"
    RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE listing)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
get_filename_component(folder "${zips}" NAME_WLE)
set(expected "${folder}/README.md" "${folder}/grade_report.exe")
if(NOT result EQUAL 0 OR NOT entries STREQUAL expected)
    message(FATAL_ERROR "${zips} holds:\n${listing}\nexpected:\n${expected}")
endif()
message(STATUS "${zips}: ${entries}")

# Every test of the suite carries one of its labels (tests/CMakeLists.txt says what each means),
# so that ctest -L picks by them whatever test is added: CTest lists those that carry none, which
# are named.
#   cmake -D CTEST=<ctest> -D BUILD_DIR=<build tree> -D LABELS=<label>,... -P this file
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," "|" pattern "${LABELS}")
execute_process(COMMAND "${CTEST}" --show-only=json-v1 --test-dir "${BUILD_DIR}"
        --label-exclude "^(${pattern})$"
    RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed (${result}): ${errors}")
endif()
string(JSON tests GET "${listing}" tests)
string(JSON count LENGTH "${tests}")
if(count GREATER 0)
    set(names "")
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${tests}" ${index} name)
        list(APPEND names "${name}")
    endforeach()
    list(JOIN names "\n  " names)
    message(FATAL_ERROR "Tests that carry none of the suite's labels (${LABELS}):\n  ${names}")
endif()
message(STATUS "Every test carries one of the labels ${LABELS}")

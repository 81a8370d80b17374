# Shows test_labels.cmake CTest trees of its own, labelled lint and program: a test without a
# label, and one whose only label is neither (though it holds one), must each be named; a test with one of them, alone
# or beside another label, must pass, and so must a tree whose every test has one.
#   cmake -D CTEST=<ctest> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH_DIR}")
set(failures "")
# labels(<case> <test>=<its labels, separated by ,>... EXPECT <names, or nothing to pass>)
function(labels case)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXPECT")
    set(tree "${SCRATCH_DIR}/${case}")
    set(tests "")
    foreach(test IN LISTS arg_UNPARSED_ARGUMENTS)
        string(REGEX REPLACE "=.*" "" name "${test}")
        string(REGEX REPLACE "^[^=]*=" "" test_labels "${test}")
        string(REPLACE "," ";" test_labels "${test_labels}")
        string(APPEND tests "add_test(${name} \"${CMAKE_COMMAND}\" -E true)\n")
        if(NOT test_labels STREQUAL "")
            string(APPEND tests "set_tests_properties(${name} PROPERTIES LABELS \"${test_labels}\")\n")
        endif()
    endforeach()
    file(WRITE "${tree}/CTestTestfile.cmake" "${tests}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "CTEST=${CTEST}" -D "BUILD_DIR=${tree}"
            -D LABELS=lint,program -P "${CMAKE_CURRENT_LIST_DIR}/test_labels.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The names, each on a line of its own after the message.
    set(named "")
    if(output MATCHES "\\(lint,program\\):\n(.*)$")
        string(REGEX MATCHALL "\n  +[A-Za-z_]+" named "\n${CMAKE_MATCH_1}")
        list(TRANSFORM named STRIP)
    endif()
    set(expected "${arg_EXPECT}")
    list(SORT named)
    list(SORT expected)
    if((expected AND result EQUAL 0) OR (NOT expected AND NOT result EQUAL 0)
            OR NOT named STREQUAL expected)
        list(JOIN named ", " named)
        list(JOIN expected ", " expected)
        string(CONCAT failure "${case}: it ended with ${result}, naming \"${named}\", not "
            "\"${expected}\":\n${output}")
        set(failures ${failures} "${failure}" PARENT_SCOPE)
    endif()
endfunction()

labels(no_label labelled=lint unlabelled= EXPECT unlabelled)
# lint2 holds lint, but is another label.
labels(other_label beside_another=program,nightly other_label=lint2 EXPECT other_label)
labels(all_labelled labelled=lint beside_another=program,nightly)

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "tests/checks/test_labels.cmake:\n${failures}")
endif()
message(STATUS "test_labels.cmake named each test without a label of the suite's, and passed "
    "the others")

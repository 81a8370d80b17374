# The runner and the harness that it starts programs with. A cross-compiled runner builds
# GoogleTest from the sources that Debian's googletest package installs.
set(GRADE_REPORT_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's sources, for a cross-compiled test runner")
if(CMAKE_CROSSCOMPILING)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${GRADE_REPORT_GOOGLETEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
    # GoogleTest's own code is not held to this project's warnings.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

add_subdirectory(harness)

add_executable(grade_report_tests main.cpp grade_report_test.cpp)
target_link_libraries(grade_report_tests PRIVATE test_harness grade_report::options)
# The remark table, remarks.def, at the top of the sources.
target_include_directories(grade_report_tests PRIVATE "${PROJECT_SOURCE_DIR}")
add_executable(harness_tests command_line_test.cpp)
if(NOT WIN32)
    target_sources(harness_tests PRIVATE terminal_screen_test.cpp)
endif()
target_link_libraries(harness_tests PRIVATE test_harness GTest::gtest_main grade_report::options)
if(TARGET grade_report_grade_copies)
    add_dependencies(grade_report_tests grade_report_grade_copies)
endif()
if(MINGW)
    # They run without the compiler's DLLs on the path.
    target_link_options(grade_report_tests PRIVATE -static)
    target_link_options(harness_tests PRIVATE -static)
endif()

# grade_report_runner_tests(<prefix> PROGRAMS <build> [EVERY_GRADE]
#     | PROGRAM <file> GRADE <code> TITLE <text>
#     [WINDOWS] [LAUNCHER <word>...] [ONLY <test pattern>...] [EXCLUDE <test pattern>...]
#     [PROPERTIES <property> <value>...])
# Registers the runner's tests as <prefix>..., against the program and grade copies of <build>,
# with this build's grade and title, or against a lone program (with no grade copies, so not the
# tests of those: registered, they could only be skipped, and CTest would list each as not run)
# built with the grade of character code <code> and the title <text>: Windows programs where
# WINDOWS is given, each started through LAUNCHER. ONLY and EXCLUDE pick tests by GoogleTest's
# patterns. EVERY_GRADE adds the test of every byte as a grade, through the copy that reads its
# grade: that of this machine's build alone, as 254 runs under an emulator would be slow, and
# tell no more. They carry the label runner.
function(grade_report_runner_tests prefix)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS;EVERY_GRADE" "PROGRAMS;PROGRAM;GRADE;TITLE"
        "LAUNCHER;ONLY;EXCLUDE;PROPERTIES")
    set(args "")
    set(suffix "")
    if(arg_WINDOWS)
        set(args --windows)
        set(suffix .exe)
    endif()
    if(arg_PROGRAMS)
        set(arg_PROGRAM "${arg_PROGRAMS}/grade_report${suffix}")
        set(arg_GRADE ${grade_code})
        set(arg_TITLE "${CONSOLE_TITLE}")
        list(APPEND args "--grade-copies=${arg_PROGRAMS}/tests/grade_copies")
    else()
        list(APPEND arg_EXCLUDE "Grades/*" ConsoleTitle.LongestTitleArrivesWhole)
    endif()
    if(NOT arg_EVERY_GRADE)
        list(APPEND arg_EXCLUDE "EveryGrade.*")
    endif()
    foreach(word IN LISTS arg_LAUNCHER)
        list(APPEND args "--launcher=${word}")
    endforeach()
    # Hexadecimal: no quoting on the way to the runner can change it (a ; would split the list).
    string(HEX "${arg_TITLE}" title_hex)
    if(NOT arg_ONLY)
        set(arg_ONLY "*")
    endif()
    list(JOIN arg_ONLY ":" filter)
    if(arg_EXCLUDE)
        list(JOIN arg_EXCLUDE ":" excluded)
        string(APPEND filter "-${excluded}")
    endif()
    gtest_discover_tests(grade_report_tests
        TEST_PREFIX "${prefix}"
        TEST_FILTER "${filter}"
        EXTRA_ARGS
            "--program=${arg_PROGRAM}"
            "--grade=${arg_GRADE}"
            "--title-hex=${title_hex}"
            ${args}
        NO_PRETTY_VALUES
        # Wine may make its prefix first.
        DISCOVERY_TIMEOUT 300
        PROPERTIES LABELS runner ${arg_PROPERTIES})
endfunction()

# The Windows cases that only this side sees, through wine (wine.*), and so the Windows runner
# leaves out: the title as wine's terminal layer prints it, a device that is always full and a
# file that takes only the first line.
set(linux_side_windows_cases
    ConsoleTitle.ReachesTheTerminalBeforeTheFirstLine "StandardOutput/WriteError.*/dev_full"
    "StandardOutput/WriteError.*/second_line_file_too_large")

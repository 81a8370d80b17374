# The test runner as a Windows program: the same tests, with the harness that starts programs
# with CreateProcess and reads the console title with the console API. On Windows itself it tests
# this build's programs; cross-compiled (with i686-w64-mingw32-posix.cmake), it tests those of
# GRADE_REPORT_TESTED_BUILD, in the form the runner reads paths (Z:/... under wine), and runs
# through GRADE_REPORT_WINDOWS_TEST_LAUNCHER. Its tests are windows.*, with the CTest properties in
# GRADE_REPORT_WINDOWS_TEST_PROPERTIES.
if(CMAKE_CROSSCOMPILING)
    # Debian's googletest package installs the sources, to be built with this cross compiler.
    set(GRADE_REPORT_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest's sources, for a cross-compiled test runner")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${GRADE_REPORT_GOOGLETEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
    # GoogleTest's own code is not held to this project's warnings (it names itself GTest::gtest).
    set_target_properties(gtest PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

add_executable(grade_report_tests
    main.cpp
    grade_report_test.cpp
    command_line_test.cpp
    harness/child_process_windows.cpp
    harness/command_line.cpp
    harness/read_file.cpp
    harness/target.cpp)
target_include_directories(grade_report_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(grade_report_tests PRIVATE GTest::gtest grade_report::options)
if(MINGW)
    # It runs without the compiler's DLLs on the path.
    target_link_options(grade_report_tests PRIVATE -static)
endif()

if(GRADE_REPORT_TESTED_BUILD)
    set(programs "${GRADE_REPORT_TESTED_BUILD}")
else()
    set(programs "$<TARGET_FILE_DIR:grade_report>")
    add_dependencies(grade_report_tests grade_report_variants)
endif()
set_property(TARGET grade_report_tests
    PROPERTY CROSSCOMPILING_EMULATOR ${GRADE_REPORT_WINDOWS_TEST_LAUNCHER})
gtest_discover_tests(grade_report_tests
    TEST_PREFIX "windows."
    EXTRA_ARGS
        "--program=${programs}/grade_report.exe"
        "--variants=${programs}/tests/variants"
        "--title=${CONSOLE_TITLE}"
    # Wine may make its prefix first.
    DISCOVERY_TIMEOUT 300
    PROPERTIES TIMEOUT 120 ${GRADE_REPORT_WINDOWS_TEST_PROPERTIES})

# The same suite against the 32-bit Windows build, cross-compiled with mingw-w64 into
# <build>/windows and run under wine with a prefix and a server of its own.

grade_report_require_option(GRADE_REPORT_REQUIRE_WINDOWS_TESTS Windows)

set(missing_tools "")
grade_report_find_tool(GRADE_REPORT_MINGW_CXX i686-w64-mingw32-g++-win32)
grade_report_find_tool(GRADE_REPORT_WINE wine)
grade_report_find_tool(GRADE_REPORT_WINEBOOT wineboot)
grade_report_find_tool(GRADE_REPORT_WINESERVER wineserver)
grade_report_find_tool(GRADE_REPORT_ENV env)
# The file checks read the .exe with Debian's python3-pefile, which only Debian's python3 imports.
find_program(GRADE_REPORT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(GRADE_REPORT_PYTHON python3)
if(GRADE_REPORT_PYTHON)
    execute_process(COMMAND "${GRADE_REPORT_PYTHON}" -c "import pefile"
        RESULT_VARIABLE pefile_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT GRADE_REPORT_PYTHON OR pefile_missing)
    list(APPEND missing_tools "python3 with pefile")
endif()
if(missing_tools)
    list(JOIN missing_tools ", " missing_tools)
    grade_report_skip_cross_suite(windows.skipped Windows
        "not found: ${missing_tools} (see the README for the packages)"
        ${GRADE_REPORT_REQUIRE_WINDOWS_TESTS})
    return()
endif()

set(wine_prefix "${CMAKE_BINARY_DIR}/wineprefix")
# No Mono or Gecko installer prompts, and no menu entries or file associations: without
# winemenubuilder, wine writes nothing outside the prefix.
set(wine_env "${GRADE_REPORT_ENV}" "WINEPREFIX=${wine_prefix}" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")
set(wine_server ${wine_env} "${CMAKE_COMMAND}"
    "-DPREFIX=${wine_prefix}"
    "-DWINESERVER=${GRADE_REPORT_WINESERVER}"
    "-DWINEBOOT=${GRADE_REPORT_WINEBOOT}")
add_test(NAME windows.wine_server_start
    COMMAND ${wine_server} -DACTION=start -P "${CMAKE_CURRENT_SOURCE_DIR}/wine_server.cmake")
set_tests_properties(windows.wine_server_start PROPERTIES FIXTURES_SETUP wine_server TIMEOUT 300)
add_test(NAME windows.wine_server_stop
    COMMAND ${wine_server} -DACTION=stop -P "${CMAKE_CURRENT_SOURCE_DIR}/wine_server.cmake")
set_tests_properties(windows.wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server TIMEOUT 60)

grade_report_cross_suite(windows
    TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake"
    PROGRAM_SUFFIX .exe
    RUNNER_ARGS --windows
    # TERM is read by the POSIX terminal layer only.
    TEST_FILTER "-*/TerminalType.*"
    LAUNCHER ${wine_env} "${GRADE_REPORT_WINE}"
    PROPERTIES FIXTURES_REQUIRED wine_server TIMEOUT 120)

set(file_check_args
    "--exports=${CMAKE_CURRENT_SOURCE_DIR}/windows-xp-exports"
    "--license=${PROJECT_SOURCE_DIR}/LICENSE"
    "--version=${PROJECT_VERSION}"
    "--description=${PROJECT_DESCRIPTION}")
add_test(NAME windows.pe_file
    COMMAND "${GRADE_REPORT_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/check_pe_file.py"
        ${file_check_args} "${windows_dir}/grade_report.exe")

add_test(NAME windows.zip_package
    COMMAND "${GRADE_REPORT_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/check_zip_package.py"
        ${file_check_args}
        "--cpack=${CMAKE_CPACK_COMMAND}"
        "--build-dir=${windows_dir}"
        "--scratch=${CMAKE_CURRENT_BINARY_DIR}/package"
        "--readme=${PROJECT_SOURCE_DIR}/README.md")

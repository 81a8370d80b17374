# The same suite against the 32-bit Windows build, cross-compiled with mingw-w64 into
# <build>/windows and run under wine with a prefix and a server of its own.

if(DEFINED ENV{GRADE_REPORT_REQUIRE_WINDOWS_TESTS})
    set(require_default "$ENV{GRADE_REPORT_REQUIRE_WINDOWS_TESTS}")
else()
    set(require_default OFF)
endif()
option(GRADE_REPORT_REQUIRE_WINDOWS_TESTS
    "Stop the configure step, rather than skip the Windows tests, when they cannot run"
    ${require_default})

set(missing "")
macro(find_tool variable name)
    find_program(${variable} ${name})
    if(NOT ${variable})
        list(APPEND missing ${name})
    endif()
endmacro()
find_tool(GRADE_REPORT_MINGW_CXX i686-w64-mingw32-g++-win32)
find_tool(GRADE_REPORT_WINE wine)
find_tool(GRADE_REPORT_WINEBOOT wineboot)
find_tool(GRADE_REPORT_WINESERVER wineserver)
find_tool(GRADE_REPORT_ENV env)
# The file checks read the .exe with Debian's python3-pefile, which only Debian's python3 imports.
find_program(GRADE_REPORT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(GRADE_REPORT_PYTHON python3)
if(GRADE_REPORT_PYTHON)
    execute_process(COMMAND "${GRADE_REPORT_PYTHON}" -c "import pefile"
        RESULT_VARIABLE pefile_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT GRADE_REPORT_PYTHON OR pefile_missing)
    list(APPEND missing "python3 with pefile")
endif()
list(JOIN missing ", " missing)

if(missing)
    set(reason "not found: ${missing} (see the README for the packages)")
    if(GRADE_REPORT_REQUIRE_WINDOWS_TESTS)
        message(FATAL_ERROR "The Windows tests are required but cannot run: ${reason}")
    endif()
    message(STATUS "Windows tests skipped: ${reason}")
    add_test(NAME windows.skipped COMMAND "${CMAKE_COMMAND}" -E echo "Windows tests skipped: ${reason}")
    set_tests_properties(windows.skipped PROPERTIES SKIP_REGULAR_EXPRESSION "Windows tests skipped")
    return()
endif()

# The build constants reach the Windows build through an initial cache, where bracket quoting
# keeps every byte (a ; or a " included) as it is.
set(windows_dir "${CMAKE_BINARY_DIR}/windows")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/windows-init.cmake"
    "set(GRADE [=====[${GRADE}]=====] CACHE STRING \"\")\n"
    "set(CONSOLE_TITLE [=====[${CONSOLE_TITLE}]=====] CACHE STRING \"\")\n")
include(ExternalProject)
ExternalProject_Add(windows_build
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${windows_dir}"
    CMAKE_GENERATOR "${CMAKE_GENERATOR}"
    CMAKE_ARGS
        -C "${CMAKE_CURRENT_BINARY_DIR}/windows-init.cmake"
        "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake"
        # What a Windows user gets, whatever this build's type.
        -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
        -DBUILD_TESTING=ON
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${windows_dir}" --target grade_report_variants
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
add_dependencies(grade_report_tests windows_build)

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

set(launcher_args "")
foreach(word IN LISTS wine_env)
    list(APPEND launcher_args "--launcher=${word}")
endforeach()
gtest_discover_tests(grade_report_tests
    TEST_PREFIX "windows."
    EXTRA_ARGS
        "--program=${windows_dir}/grade_report.exe"
        "--variants=${windows_dir}/tests/variants"
        "--title=${CONSOLE_TITLE}"
        --windows
        ${launcher_args}
        "--launcher=${GRADE_REPORT_WINE}"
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

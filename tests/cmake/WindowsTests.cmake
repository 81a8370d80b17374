# The Windows leg of the suite: the Windows program and its copies cross-compiled into
# <build>/windows and the checks of the .exe and the zip, then, where wine runs, the runner as a
# Windows program in <build>/windows_runner, run under wine (windows.*), and the cases that only
# this side sees (wine.*). Where its tools are missing or do not work, windows.skipped says why:
# without a wine that runs, the builds and the file checks still run. HACKING.md says why it is
# built so.

grade_report_require_option(GRADE_REPORT_REQUIRE_WINDOWS_TESTS Windows)

set(missing "")
grade_report_find_tool(missing GRADE_REPORT_MINGW_CXX i686-w64-mingw32-g++-win32)
grade_report_find_tool(missing GRADE_REPORT_MINGW_POSIX_CXX i686-w64-mingw32-g++-posix)
grade_report_find_tool(missing GRADE_REPORT_ENV env)
grade_report_find_tool(missing GRADE_REPORT_MINGW_OBJDUMP i686-w64-mingw32-objdump)
# The build makes the zip with Info-ZIP's zip.
grade_report_find_tool(missing GRADE_REPORT_ZIP zip)
# The file checks read the .exe with Debian's python3-pefile (tests/CMakeLists.txt finds python3).
if(GRADE_REPORT_PYTHON)
    execute_process(COMMAND "${GRADE_REPORT_PYTHON}" -c "import pefile"
        RESULT_VARIABLE pefile_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT GRADE_REPORT_PYTHON OR pefile_missing)
    list(APPEND missing "python3 with pefile")
endif()
if(NOT EXISTS "${GRADE_REPORT_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    list(APPEND missing "GoogleTest's sources in ${GRADE_REPORT_GOOGLETEST_SOURCE_DIR}")
endif()
set(wine_missing "")
grade_report_find_tool(wine_missing GRADE_REPORT_WINE wine)
grade_report_find_tool(wine_missing GRADE_REPORT_WINEBOOT wineboot)
grade_report_find_tool(wine_missing GRADE_REPORT_WINESERVER wineserver)

set(wine_prefix "${CMAKE_BINARY_DIR}/wineprefix")
# No Mono or Gecko installer prompts, and no menu entries or file associations: without
# winemenubuilder, wine writes nothing outside the prefix.
set(wine_env "${GRADE_REPORT_ENV}" "WINEPREFIX=${wine_prefix}" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")
set(wine_server ${wine_env} "${CMAKE_COMMAND}"
    "-DPREFIX=${wine_prefix}"
    "-DWINESERVER=${GRADE_REPORT_WINESERVER}"
    "-DWINEBOOT=${GRADE_REPORT_WINEBOOT}")

set(wine_problems "")
if(NOT missing AND NOT wine_missing)
    # A wine that runs, but not 32-bit Windows programs: with the armhf architecture known to
    # dpkg, apt may pick wine32:armhf for an unqualified wine32. A kernel without IA-32 emulation
    # starts no 32-bit x86 program, wine32's own included.
    grade_report_check_launcher(wine_problems wine
        KIND "a 32-bit Windows program"
        COMPILE "${GRADE_REPORT_MINGW_CXX}" -x c -static
        SUFFIX .exe
        RUN ${wine_env} "${GRADE_REPORT_WINE}"
        AFTER ${wine_server} -DACTION=stop -P "${CMAKE_CURRENT_SOURCE_DIR}/wine/server.cmake"
        FIX "it needs Debian's wine32 package for i386 (dpkg --add-architecture i386 && apt-get "
            "update && apt-get install wine32:i386), and a kernel that starts 32-bit x86 programs")
endif()
# The builds and the file checks need no wine; the runs do. One test says what is left out.
grade_report_tests_ready(windows_ready Windows windows.skipped GRADE_REPORT_REQUIRE_WINDOWS_TESTS
    MISSING ${missing})
if(NOT windows_ready)
    return()
endif()
grade_report_tests_ready(wine_ready "Windows run" windows.skipped
    GRADE_REPORT_REQUIRE_WINDOWS_TESTS MISSING ${wine_missing} PROBLEMS ${wine_problems})

grade_report_cross_build(windows
    TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake"
    ROLE programs
    TARGETS grade_report_grade_copies windows_zip)
# The toolchain file as a file, with no preset.
add_test(NAME windows.toolchain_file_alone
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/toolchain_file/windows"
        -D "GENERATOR=${CMAKE_GENERATOR}"
        -D "TOOLCHAIN=${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake"
        -D PROGRAM=grade_report.exe
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/toolchain_file.cmake")
set_tests_properties(windows.toolchain_file_alone PROPERTIES LABELS lint)
# The README's MinGW command by hand; the Windows runner tests what it builds.
grade_report_by_hand(windows i686-w64-mingw32-g++-win32 "${GRADE_REPORT_MINGW_CXX}" by_hand_programs)
list(LENGTH by_hand_programs count)
list(GET by_hand_programs 0 by_hand_program)
if(NOT count EQUAL 1 OR NOT by_hand_program MATCHES "^default[|]")
    message(FATAL_ERROR "README.md: the Windows runner tests one MinGW command by hand, with no "
        "-D settings; the README has ${by_hand_programs}")
endif()
string(REGEX REPLACE "^default[|]([^|]*)[|].*$" "\\1" by_hand_program "${by_hand_program}")

set(file_check_args
    "--exports=${CMAKE_CURRENT_SOURCE_DIR}/checks/windows-xp-exports"
    "--license=${PROJECT_SOURCE_DIR}/LICENSE"
    "--version=${PROJECT_VERSION}"
    "--description=${PROJECT_DESCRIPTION}")
add_test(NAME windows.pe_file
    COMMAND "${GRADE_REPORT_PYTHON}" -B "${CMAKE_CURRENT_SOURCE_DIR}/checks/pe_file.py"
        ${file_check_args} "${windows_dir}/grade_report.exe")

# Its code runs on the CPU that the documents name, the Pentium Pro (i686); the check would
# notice the i686's own instructions, were the claim the Pentium's.
set(cpu_check "${GRADE_REPORT_PYTHON}" -B "${CMAKE_CURRENT_SOURCE_DIR}/checks/pe_cpu.py"
    "--objdump=${GRADE_REPORT_MINGW_OBJDUMP}" "--map=${windows_dir}/grade_report.exe.map")
add_test(NAME windows.cpu COMMAND ${cpu_check} --cpu=i686 "${windows_dir}/grade_report.exe")
add_test(NAME windows.cpu_check_catches_i686_code
    COMMAND "${CMAKE_COMMAND}" "-DEXPECT=: cmov[a-z]+ [^:]* needs an i686"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/command_fails.cmake" --
        ${cpu_check} --cpu=i586 "${windows_dir}/grade_report.exe")

# The program built by hand needs no DLL of the compiler's either.
add_test(NAME windows.by_hand.default.imports
    COMMAND "${GRADE_REPORT_PYTHON}" -B "${CMAKE_CURRENT_SOURCE_DIR}/checks/pe_file.py"
        "--exports=${CMAKE_CURRENT_SOURCE_DIR}/checks/windows-xp-exports" --imports-only
        "${by_hand_program}")

grade_report_dist_windows_zip(zip)
add_test(NAME windows.zip_package
    COMMAND "${GRADE_REPORT_PYTHON}" -B "${CMAKE_CURRENT_SOURCE_DIR}/checks/zip_package.py"
        ${file_check_args}
        "--zip=${windows_dir}/${zip}"
        "--build-dir=${windows_dir}"
        "--scratch=${CMAKE_CURRENT_BINARY_DIR}/package"
        "--readme=${PROJECT_SOURCE_DIR}/README.md")
set_tests_properties(windows.pe_file windows.cpu windows.cpu_check_catches_i686_code
    windows.by_hand.default.imports windows.zip_package
    PROPERTIES LABELS program)

# BUILDING.md's size of the program, for the Debian release that builds it here.
include("${PROJECT_SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
grade_report_debian_release(debian)
if(NOT DEFINED debian_problem)
    add_test(NAME windows.size_as_documented
        COMMAND "${CMAKE_COMMAND}" -D "DOCUMENT=${PROJECT_SOURCE_DIR}/BUILDING.md"
            -D "RELEASE=${debian_name}" -D "PROGRAM=${windows_dir}/grade_report.exe"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/documented_size.cmake")
    set_tests_properties(windows.size_as_documented PROPERTIES LABELS program)
endif()

# What runs under wine, where it runs.
if(wine_ready)
    add_test(NAME windows.wine_server_start
        COMMAND ${wine_server} -DACTION=start -P "${CMAKE_CURRENT_SOURCE_DIR}/wine/server.cmake")
    set_tests_properties(windows.wine_server_start PROPERTIES FIXTURES_SETUP wine_server TIMEOUT 300
        LABELS runner)
    add_test(NAME windows.wine_server_stop
        COMMAND ${wine_server} -DACTION=stop -P "${CMAKE_CURRENT_SOURCE_DIR}/wine/server.cmake")
    set_tests_properties(windows.wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server TIMEOUT 60
        LABELS runner)

    # This runner starts them through wine only for what the Windows runner cannot see.
    grade_report_runner_tests(wine.
        PROGRAMS "${windows_dir}"
        WINDOWS
        LAUNCHER ${wine_env} "${GRADE_REPORT_WINE}"
        ONLY ${linux_side_windows_cases}
        PROPERTIES FIXTURES_REQUIRED wine_server TIMEOUT 120)

    # Wine gives a program a console, with a title, only when its input is a terminal: the runner
    # gets one. Under wine, Z: is the root of this machine's file system.
    set(runner_launcher "${GRADE_REPORT_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/wine/with_terminal_input.py"
        ${wine_env} "${GRADE_REPORT_WINE}")
    string(CONCAT runner_settings
        "set(GRADE_REPORT_TESTED_BUILD [=====[Z:${windows_dir}]=====] CACHE STRING \"\" FORCE)\n"
        "set(GRADE_REPORT_WINDOWS_BY_HAND_PROGRAM [=====[Z:${by_hand_program}]=====] CACHE STRING \"\" FORCE)\n"
        "set(GRADE_REPORT_WINDOWS_TEST_LAUNCHER [=====[${runner_launcher}]=====] CACHE STRING \"\" FORCE)\n"
        "set(GRADE_REPORT_WINDOWS_TEST_PROPERTIES [=====[FIXTURES_REQUIRED;wine_server]=====] CACHE STRING \"\" FORCE)\n"
        "set(GRADE_REPORT_GOOGLETEST_SOURCE_DIR [=====[${GRADE_REPORT_GOOGLETEST_SOURCE_DIR}]=====] CACHE PATH \"\" FORCE)\n")
    grade_report_cross_build(windows_runner
        TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32-posix.cmake"
        ROLE windows-runner
        TARGETS grade_report_tests harness_tests
        INIT_CACHE "${runner_settings}")
    # Its tests are listed in its own build tree, once it is built.
    set(runner_tests "${windows_runner_dir}/tests/CTestTestfile.cmake")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/windows_runner_tests.cmake"
        "if(EXISTS [=[${runner_tests}]=])\n"
        "    include([=[${runner_tests}]=])\n"
        "else()\n"
        "    add_test(windows.runner_not_built [=[${CMAKE_COMMAND}]=] -E false)\n"
        "    set_tests_properties(windows.runner_not_built PROPERTIES LABELS runner)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
        "${CMAKE_CURRENT_BINARY_DIR}/windows_runner_tests.cmake")

    # The imports that the program gives itself for Windows XP reach KERNEL32's own where it has
    # them; the stand-in wait works without them.
    add_test(NAME windows.xp_imports
        COMMAND ${wine_env} "${GRADE_REPORT_WINE}" "${windows_dir}/tests/windows_xp_test.exe")
    set_tests_properties(windows.xp_imports PROPERTIES
        FIXTURES_REQUIRED wine_server TIMEOUT 60 SKIP_RETURN_CODE 77 LABELS program)
endif()

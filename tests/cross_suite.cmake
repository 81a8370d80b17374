# Cross builds of this project for the test suite, each an external project in <build>/<name>,
# configured with a toolchain file and this build's GRADE and CONSOLE_TITLE, always a Release
# build (what ships).
#
#   grade_report_cross_build(<name> TOOLCHAIN <file> TARGET <target> [INIT_CACHE <text>])
#
# builds <target> there; INIT_CACHE is more of the initial cache its configure step reads. Sets
# <name>_dir in the caller to the build tree.
#
#   grade_report_cross_suite(<name> TOOLCHAIN <file> LAUNCHER <word>...
#       [PROGRAM_SUFFIX <suffix>] [RUNNER_ARGS <arg>...] [TEST_PREFIX <prefix>]
#       [TEST_FILTER <gtest filter>] [PROPERTIES <property> <value>...])
#
# builds the program and its grade copies so, and registers this runner's tests against them as
# <prefix> (by default <name>.), each program started through LAUNCHER.
include(ExternalProject)

function(grade_report_cross_build name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOLCHAIN;TARGET;INIT_CACHE" "")
    set(dir "${CMAKE_BINARY_DIR}/${name}")
    # The settings reach the cross build through an initial cache, where bracket quoting keeps
    # every byte (a ; or a " included) as it is.
    set(init "${CMAKE_CURRENT_BINARY_DIR}/${name}-init.cmake")
    file(WRITE "${init}"
        "set(GRADE [=====[${GRADE}]=====] CACHE STRING \"\")\n"
        "set(CONSOLE_TITLE [=====[${CONSOLE_TITLE}]=====] CACHE STRING \"\")\n"
        "${arg_INIT_CACHE}")
    ExternalProject_Add(${name}_build
        SOURCE_DIR "${PROJECT_SOURCE_DIR}"
        BINARY_DIR "${dir}"
        CMAKE_GENERATOR "${CMAKE_GENERATOR}"
        CMAKE_ARGS
            -C "${init}"
            "-DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN}"
            # What a user gets, whatever this build's type.
            -DCMAKE_BUILD_TYPE=Release
            "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
            -DBUILD_TESTING=ON
            # For clang-tidy, on the Windows runner's sources.
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        BUILD_COMMAND "${CMAKE_COMMAND}" --build "${dir}" --target ${arg_TARGET}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD ON)
    add_dependencies(grade_report_tests ${name}_build)
    set(${name}_dir "${dir}" PARENT_SCOPE)
endfunction()

function(grade_report_cross_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOLCHAIN;PROGRAM_SUFFIX;TEST_PREFIX;TEST_FILTER"
        "LAUNCHER;RUNNER_ARGS;PROPERTIES")
    grade_report_cross_build(${name} TOOLCHAIN "${arg_TOOLCHAIN}" TARGET grade_report_variants)
    set(dir "${${name}_dir}")
    if(NOT arg_TEST_PREFIX)
        set(arg_TEST_PREFIX "${name}.")
    endif()
    if(NOT arg_TEST_FILTER)
        set(arg_TEST_FILTER "*")
    endif()
    set(launcher_args "")
    foreach(word IN LISTS arg_LAUNCHER)
        list(APPEND launcher_args "--launcher=${word}")
    endforeach()
    gtest_discover_tests(grade_report_tests
        TEST_PREFIX "${arg_TEST_PREFIX}"
        TEST_FILTER "${arg_TEST_FILTER}"
        EXTRA_ARGS
            "--program=${dir}/grade_report${arg_PROGRAM_SUFFIX}"
            "--variants=${dir}/tests/variants"
            "--title=${CONSOLE_TITLE}"
            ${arg_RUNNER_ARGS}
            ${launcher_args}
        PROPERTIES ${arg_PROPERTIES})
    set(${name}_dir "${dir}" PARENT_SCOPE)
endfunction()

# When missing_tools lists anything, adds a test named <skipped_test> that CTest lists as not
# run, saying what is missing, or stops the configure step when <require> is set; and, being a
# macro, returns from the file that calls it: the tests of <what> cannot run.
macro(grade_report_skip_if_tools_missing skipped_test what require)
    if(missing_tools)
        list(JOIN missing_tools ", " missing_tools)
        set(reason "not found: ${missing_tools} (see the README for the packages)")
        if(${require})
            message(FATAL_ERROR "The ${what} tests are required but cannot run: ${reason}")
        endif()
        message(STATUS "${what} tests skipped: ${reason}")
        add_test(NAME ${skipped_test}
            COMMAND "${CMAKE_COMMAND}" -E echo "${what} tests skipped: ${reason}")
        set_tests_properties(${skipped_test} PROPERTIES SKIP_REGULAR_EXPRESSION "tests skipped")
        return()
    endif()
endmacro()

# option(<variable>) that stops the configure step, rather than skip the tests of <what>, when
# they cannot run; its default comes from the environment variable of the same name.
macro(grade_report_require_option variable what)
    if(DEFINED ENV{${variable}})
        set(require_default "$ENV{${variable}}")
    else()
        set(require_default OFF)
    endif()
    option(${variable} "Stop the configure step, rather than skip the ${what} tests, when they cannot run"
        ${require_default})
endmacro()

# Finds <name> into <variable>, or adds <name> to the list in missing_tools.
macro(grade_report_find_tool variable name)
    find_program(${variable} ${name})
    if(NOT ${variable})
        list(APPEND missing_tools ${name})
    endif()
endmacro()

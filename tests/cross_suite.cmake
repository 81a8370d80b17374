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

# grade_report_tests_ready(<ready_var> <what> <skipped_test> <require>
#     [MISSING <tool>...] [PROBLEMS <problem>...])
# Sets <ready_var> to true when no tool is missing and there is no problem. Otherwise leaves it
# false and adds a test named <skipped_test> that CTest lists as not run, saying what is wrong, or
# stops the configure step when the option <require> is on: the tests of <what> cannot run.
function(grade_report_tests_ready ready_var what skipped_test require)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "MISSING;PROBLEMS")
    set(${ready_var} FALSE PARENT_SCOPE)
    set(problems ${arg_PROBLEMS})
    if(arg_MISSING)
        list(JOIN arg_MISSING ", " missing)
        list(PREPEND problems "not found: ${missing} (see the README for the packages)")
    endif()
    if(NOT problems)
        set(${ready_var} TRUE PARENT_SCOPE)
        return()
    endif()
    list(JOIN problems "; " reason)
    if(${require})
        message(FATAL_ERROR "The ${what} tests are required but cannot run: ${reason}")
    endif()
    message(STATUS "${what} tests skipped: ${reason}")
    add_test(NAME ${skipped_test}
        COMMAND "${CMAKE_COMMAND}" -E echo "${what} tests skipped: ${reason}")
    set_tests_properties(${skipped_test} PROPERTIES SKIP_REGULAR_EXPRESSION "tests skipped")
endfunction()

# Appends to the list <problems_var> when <what> cannot start a program of the KIND it is for:
# builds a small C program with COMPILE (a command, to which -o <file> and the source are added),
# runs it through RUN, which must pass on the one line it writes, then runs AFTER (a command to
# clean up after RUN), if given. FIX (texts that are joined) names what to install. The output goes to files: a helper
# that RUN leaves behind (wine's server) must not hold the configure step's pipes.
function(grade_report_check_launcher problems_var what)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "KIND;SUFFIX" "COMPILE;RUN;AFTER;FIX")
    string(JOIN "" fix ${arg_FIX})
    string(MAKE_C_IDENTIFIER "${what}" name)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/launcher_check/${name}")
    set(program "${dir}/check${arg_SUFFIX}")
    file(MAKE_DIRECTORY "${dir}")
    file(WRITE "${dir}/check.c" "#include <stdio.h>\nint main(void) { return puts(\"started\") < 0; }\n")
    execute_process(COMMAND ${arg_COMPILE} -o "${program}" "${dir}/check.c"
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0)
        string(STRIP "${log}" log)
        set(problem "${what} is not checked: the compiler cannot build ${arg_KIND} (${log})")
    else()
        execute_process(COMMAND ${arg_RUN} "${program}"
            RESULT_VARIABLE result TIMEOUT 300 INPUT_FILE /dev/null
            OUTPUT_FILE "${dir}/output.txt" ERROR_FILE "${dir}/errors.txt")
        if(arg_AFTER)
            execute_process(COMMAND ${arg_AFTER} OUTPUT_QUIET ERROR_QUIET)
        endif()
        file(READ "${dir}/output.txt" output)
        if(NOT output MATCHES "^started\r?\n$")
            file(STRINGS "${dir}/errors.txt" errors)
            list(FILTER errors EXCLUDE REGEX "^ *$")
            list(POP_BACK errors last_error)
            if(NOT last_error)
                set(last_error "exit status ${result}")
            endif()
            set(problem "${what} cannot start ${arg_KIND} (${last_error}): ${fix}")
        endif()
    endif()
    if(DEFINED problem)
        set(${problems_var} ${${problems_var}} "${problem}" PARENT_SCOPE)
    endif()
endfunction()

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

# Finds <name> into <variable>, or adds <name> to the list <missing_var>.
macro(grade_report_find_tool missing_var variable name)
    find_program(${variable} ${name})
    if(NOT ${variable})
        list(APPEND ${missing_var} ${name})
    endif()
endmacro()

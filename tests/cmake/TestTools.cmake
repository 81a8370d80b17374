# What the cross legs of the suite share to find out whether they can run: the tools looked for,
# checked that they work, and the tests skipped (or the configure step stopped) when they cannot.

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
        list(PREPEND problems "not found: ${missing} (HACKING.md names the packages)")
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
    set_tests_properties(${skipped_test} PROPERTIES SKIP_REGULAR_EXPRESSION "tests skipped"
        LABELS runner)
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

# Finds <name> into <variable>, or adds <name> to the list <missing_var>.
macro(grade_report_find_tool missing_var variable name)
    find_program(${variable} ${name})
    if(NOT ${variable})
        list(APPEND ${missing_var} ${name})
    endif()
endmacro()

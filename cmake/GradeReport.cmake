# Build constants of grade_report and the function that builds a copy of the program with them.

# Sets <out_var> to the character code of <grade>, or stops the configure step when <grade> is
# not exactly one byte, or is a byte that CMake's cache cannot keep. <what> names the setting in
# the message.
function(grade_report_grade_code grade what out_var)
    string(LENGTH "${grade}" bytes)
    if(NOT bytes EQUAL 1)
        message(FATAL_ERROR
            "${what} must be exactly one byte, such as D; got \"${grade}\" (${bytes} bytes)")
    endif()
    string(HEX "${grade}" hex)
    math(EXPR code "0x${hex}")
    # The cache is a file of lines: the value would be lost at the next configure.
    if(code EQUAL 10 OR code EQUAL 13)
        message(FATAL_ERROR "${what} may not be a line feed or a carriage return (code ${code}): "
            "CMake's cache cannot keep it")
    endif()
    set(${out_var} ${code} PARENT_SCOPE)
endfunction()

# The longest title every console shows whole: wine's keeps 4,092 bytes and shows an empty title
# for anything longer; Windows's own console takes up to 64 KB, terminals more.
set(GRADE_REPORT_MAX_TITLE_BYTES 4092)

# Sets <out_var> to <title> as a C++ string literal, or stops the configure step when <title> is
# too long or holds anything but printable ASCII: the text is sent to a terminal. In the literal,
# every byte but a letter, a digit and . / : _ - is an octal escape, which no build tool's quoting
# can change.
function(grade_report_title_literal title out_var)
    string(LENGTH "${title}" length)
    if(length GREATER GRADE_REPORT_MAX_TITLE_BYTES)
        message(FATAL_ERROR "CONSOLE_TITLE may be at most ${GRADE_REPORT_MAX_TITLE_BYTES} bytes "
            "long, the most that every console shows whole; the value given has ${length}")
    endif()
    set(literal "\"")
    if(length GREATER 0)
        math(EXPR last "${length} - 1")
        foreach(index RANGE ${last})
            string(SUBSTRING "${title}" ${index} 1 char)
            string(HEX "${char}" hex)
            math(EXPR code "0x${hex}")
            if(code LESS 32 OR code GREATER 126)
                math(EXPR position "${index} + 1")
                message(FATAL_ERROR
                    "CONSOLE_TITLE may hold only printable ASCII (space to ~); character "
                    "${position} of the value given has code ${code}")
            endif()
            if(char MATCHES "^[A-Za-z0-9./:_-]$")
                string(APPEND literal "${char}")
            else()
                grade_report_octal_escape(${code} escape)
                string(APPEND literal "${escape}")
            endif()
        endforeach()
    endif()
    set(${out_var} "${literal}\"" PARENT_SCOPE)
endfunction()

# Sets <out_var> to the grade of character code <code> as a C++ character literal: the letter or
# digit itself, or an octal escape.
function(grade_report_grade_literal code out_var)
    string(ASCII ${code} char)
    if(code LESS 128 AND char MATCHES "^[A-Za-z0-9]$")
        set(${out_var} "'${char}'" PARENT_SCOPE)
    else()
        grade_report_octal_escape(${code} escape)
        set(${out_var} "'${escape}'" PARENT_SCOPE)
    endif()
endfunction()

# Sets <out_var> to \ and the three octal digits of byte <code>.
function(grade_report_octal_escape code out_var)
    math(EXPR high "${code} / 64")
    math(EXPR middle "${code} / 8 % 8")
    math(EXPR low "${code} % 8")
    set(${out_var} "\\${high}${middle}${low}" PARENT_SCOPE)
endfunction()

# Sets <out_var> to the resource script of the Windows program: its version resource and its
# manifest, with the version, description and copyright line of this project.
function(grade_report_windows_resources out_var)
    # The copyright line is the licence's own, word for word.
    file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" copyright REGEX "^Copyright " LIMIT_COUNT 1)
    if(NOT copyright)
        message(FATAL_ERROR "LICENSE has no line that starts with \"Copyright \"")
    endif()
    # In a resource script's strings a backslash escapes and a quote is written twice.
    foreach(name IN ITEMS copyright PROJECT_DESCRIPTION)
        string(REPLACE "\\" "\\\\" escaped "${${name}}")
        string(REPLACE "\"" "\"\"" rc_${name} "${escaped}")
    endforeach()
    set(rc_manifest "${PROJECT_SOURCE_DIR}/windows/grade_report.manifest")
    set(script "${PROJECT_BINARY_DIR}/windows/grade_report.rc")
    configure_file("${PROJECT_SOURCE_DIR}/windows/grade_report.rc.in" "${script}" @ONLY)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/LICENSE")
    set_property(SOURCE "${script}" DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        PROPERTY OBJECT_DEPENDS "${rc_manifest}")
    set(${out_var} "${script}" PARENT_SCOPE)
endfunction()

# grade_report_add_program(<target> GRADE_CODE <code> | GRADE <C++ expression> TITLE <text>)
# Builds main.cpp as <target>, with the grade given by its character code, or by a char
# expression of the headers that main.cpp includes, and the title: the definitions of GRADE and
# CONSOLE_TITLE that a build by hand gives with -D, too.
function(grade_report_add_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "GRADE_CODE;GRADE;TITLE" "")
    if(DEFINED arg_GRADE)
        # A > would end the generator expression below.
        string(REPLACE ">" "$<ANGLE-R>" grade_literal "${arg_GRADE}")
    else()
        grade_report_grade_literal(${arg_GRADE_CODE} grade_literal)
    endif()
    grade_report_title_literal("${arg_TITLE}" title_literal)
    add_executable(${target} "${PROJECT_SOURCE_DIR}/main.cpp")
    # The C++ compiler's only: the resource compiler has quoting rules of its own.
    target_compile_definitions(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:GRADE=${grade_literal}>"
        "$<$<COMPILE_LANGUAGE:CXX>:CONSOLE_TITLE=${title_literal}>")
    if(WIN32)
        grade_report_windows_resources(resource_script)
        target_sources(${target} PRIVATE "${resource_script}")
        if(MINGW)
            # The imports that the C++ runtime of GCC 13 and newer needs and Windows XP lacks.
            target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/windows/runtime_imports.cpp")
            # Which bytes of .text are code, and in which function: what the CPU check reads.
            target_link_options(${target} PRIVATE "-Wl,-Map=$<TARGET_FILE:${target}>.map")
        endif()
    endif()
    target_link_libraries(${target} PRIVATE grade_report::console_title grade_report::program)
endfunction()

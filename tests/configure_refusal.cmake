# Configures the project in a scratch tree with one bad build constant and checks that the
# configure step fails with the message meant for it.
#   cmake -D CASE=<name> -D SOURCE_DIR=<dir> -D SCRATCH_DIR=<dir> -D GENERATOR=<gen> -P this file
string(ASCII 27 escape)
string(ASCII 195 169 e_acute) # é in UTF-8: two bytes
if(CASE STREQUAL "grade_empty")
    set(setting "GRADE=")
    set(expected "GRADE must be exactly one byte, such as D; got \"\" \\(0 bytes\\)")
elseif(CASE STREQUAL "grade_two_bytes")
    set(setting "GRADE=AB")
    set(expected "GRADE must be exactly one byte, such as D; got \"AB\" \\(2 bytes\\)")
elseif(CASE STREQUAL "grade_multibyte")
    set(setting "GRADE=${e_acute}")
    set(expected "GRADE must be exactly one byte, such as D; got \"${e_acute}\" \\(2 bytes\\)")
elseif(CASE STREQUAL "grade_line_feed")
    set(setting "GRADE=\n")
    set(expected "GRADE may not be a line feed or a carriage return \\(code 10\\): CMake's cache cannot keep it")
elseif(CASE STREQUAL "grade_carriage_return")
    set(setting "GRADE=\r")
    set(expected "GRADE may not be a line feed or a carriage return \\(code 13\\): CMake's cache cannot keep it")
elseif(CASE STREQUAL "grade_trailing_blank_initial_cache")
    # -D would drop the blank; an initial cache keeps the value as written.
    set(initial_cache "set(GRADE \"A \" CACHE STRING \"\" FORCE)\n")
    set(expected "GRADE must be exactly one byte, such as D; got \"A \" \\(2 bytes\\)")
elseif(CASE STREQUAL "title_escape")
    set(setting "CONSOLE_TITLE=ab${escape}]0;x")
    set(expected "CONSOLE_TITLE may hold only printable ASCII \\(space to ~\\); character 3 of the value given has code 27")
elseif(CASE STREQUAL "title_newline")
    set(setting "CONSOLE_TITLE=a\nb")
    set(expected "CONSOLE_TITLE may hold only printable ASCII \\(space to ~\\); character 2 of the value given has code 10")
elseif(CASE STREQUAL "title_too_long")
    string(REPEAT "x" 4093 title)
    set(setting "CONSOLE_TITLE=${title}")
    set(expected "CONSOLE_TITLE may be at most 4092 bytes long, the most that every console shows whole; the value given has 4093")
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()

file(REMOVE_RECURSE "${SCRATCH_DIR}")
set(initial_cache_args "")
if(DEFINED initial_cache)
    file(WRITE "${SCRATCH_DIR}.init.cmake" "${initial_cache}")
    set(initial_cache_args -C "${SCRATCH_DIR}.init.cmake")
    set(setting "BUILD_TESTING=OFF")
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH_DIR}" -G "${GENERATOR}"
        ${initial_cache_args} -D BUILD_TESTING=OFF -D "${setting}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
# Joined as CMake wraps long messages.
string(REGEX REPLACE "\n +" " " joined "${output}")
if(result EQUAL 0)
    message(FATAL_ERROR "configure accepted case ${CASE}:\n${output}")
endif()
if(NOT joined MATCHES "${expected}")
    message(FATAL_ERROR "configure failed without the expected message\n"
        "expected: ${expected}\noutput:\n${output}")
endif()
message(STATUS "refused as expected: ${CASE}")

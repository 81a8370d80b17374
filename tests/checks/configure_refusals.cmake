# The configure step refuses bad build constants, each with its own message, and accepts the good
# ones beside them. One case a call:
#   configure_refusal(<name> <setting given with -D> <the message, as a regular expression>)
#   configure_refusal(<name> INITIAL_CACHE <cache script> <the message, as a regular expression>)
# The second gives the value in an initial cache, which keeps it as written where -D would not.
# ACCEPTED in place of the message: the configure step must succeed. tests/CMakeLists.txt adds a
# test configure.refuses_<name> (configure.accepts_<name>) for each case; configure_refusal.cmake
# runs one.
string(ASCII 27 escape)
string(ASCII 31 unit_separator) # the last control character below the space
string(ASCII 127 delete)
string(ASCII 195 169 e_acute) # é in UTF-8: two bytes
string(REPEAT "x" 4093 too_long)

configure_refusal(grade_empty "GRADE="
    [[GRADE must be exactly one byte, such as D; got "" \(0 bytes\)]])
configure_refusal(grade_two_bytes "GRADE=AB"
    [[GRADE must be exactly one byte, such as D; got "AB" \(2 bytes\)]])
configure_refusal(grade_multibyte "GRADE=${e_acute}"
    "GRADE must be exactly one byte, such as D; got \"${e_acute}\" \\(2 bytes\\)")
configure_refusal(grade_line_feed "GRADE=\n"
    [[GRADE may not be a line feed or a carriage return \(code 10\): CMake's cache cannot keep it]])
configure_refusal(grade_carriage_return "GRADE=\r"
    [[GRADE may not be a line feed or a carriage return \(code 13\): CMake's cache cannot keep it]])
# -D would drop the blank.
configure_refusal(grade_trailing_blank_initial_cache
    INITIAL_CACHE "set(GRADE \"A \" CACHE STRING \"\" FORCE)\n"
    [[GRADE must be exactly one byte, such as D; got "A " \(2 bytes\)]])
configure_refusal(title_escape "CONSOLE_TITLE=ab${escape}]0;x"
    [[CONSOLE_TITLE may hold only printable ASCII \(space to ~\); character 3 of the value given has code 27]])
configure_refusal(title_newline "CONSOLE_TITLE=a\nb"
    [[CONSOLE_TITLE may hold only printable ASCII \(space to ~\); character 2 of the value given has code 10]])
configure_refusal(title_too_long "CONSOLE_TITLE=${too_long}"
    [[CONSOLE_TITLE may be at most 4092 bytes long, the most that every console shows whole; the value given has 4093]])
# The edges of the printable range: space and ~ are in it, the bytes either side are not.
configure_refusal(title_unit_separator "CONSOLE_TITLE=a${unit_separator}b"
    [[CONSOLE_TITLE may hold only printable ASCII \(space to ~\); character 2 of the value given has code 31]])
configure_refusal(title_space "CONSOLE_TITLE=a b" ACCEPTED)
configure_refusal(title_tilde "CONSOLE_TITLE=a~b" ACCEPTED)
configure_refusal(title_delete "CONSOLE_TITLE=a${delete}b"
    [[CONSOLE_TITLE may hold only printable ASCII \(space to ~\); character 2 of the value given has code 127]])

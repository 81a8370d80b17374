# Checks the hardening that can be read off a built ELF program: a position-independent
# executable, all relocations done at start-up and then made read-only (full RELRO), and a stack
# that cannot be executed; with MACHINE, a program for that machine (as readelf names it).
#   cmake -D READELF=<readelf> -D PROGRAM=<file> [-D MACHINE=<machine>] -P this file
execute_process(COMMAND "${READELF}" -h -l -d -W "${PROGRAM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE headers)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${PROGRAM}:\n${headers}")
endif()

set(failures "")
macro(expect regex what)
    if(NOT headers MATCHES "${regex}")
        list(APPEND failures "${what}")
    endif()
endmacro()
if(DEFINED MACHINE)
    expect("Machine:[ ]+${MACHINE}\n" "a program for ${MACHINE}")
endif()
expect("Type:[ ]+DYN " "ELF type DYN")
expect("\\(FLAGS_1\\)[^\n]* PIE" "the PIE flag (FLAGS_1)")
expect("\\(FLAGS\\)[^\n]*BIND_NOW" "BIND_NOW (FLAGS)")
expect("\n[ ]+GNU_RELRO " "a GNU_RELRO segment")
expect("\n[ ]+GNU_STACK [^\n]+ RW  " "a GNU_STACK segment without execute permission")

if(failures)
    string(REPLACE ";" "\n  " listed "${failures}")
    message(FATAL_ERROR "${PROGRAM} lacks:\n  ${listed}\nIts headers:\n${headers}")
endif()
message(STATUS "${PROGRAM}: ${MACHINE} PIE, BIND_NOW, GNU_RELRO, non-executable GNU_STACK")

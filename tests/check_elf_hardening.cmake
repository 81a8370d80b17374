# Checks the hardening that can be read off a built ELF program: a position-independent
# executable, all relocations done at start-up and then made read-only (full RELRO), and a stack
# that cannot be executed.
#   cmake -D READELF=<readelf> -D PROGRAM=<file> -P this file
include("${CMAKE_CURRENT_LIST_DIR}/file_headers.cmake")
read_headers("${READELF}" -h -l -d -W "${PROGRAM}")
expect("Type:[ ]+DYN " "ELF type DYN")
expect("\\(FLAGS_1\\)[^\n]* PIE" "the PIE flag (FLAGS_1)")
expect("\\(FLAGS\\)[^\n]*BIND_NOW" "BIND_NOW (FLAGS)")
expect("\n[ ]+GNU_RELRO " "a GNU_RELRO segment")
expect("\n[ ]+GNU_STACK [^\n]+ RW  " "a GNU_STACK segment without execute permission")

report("${PROGRAM}" "PIE, BIND_NOW, GNU_RELRO, non-executable GNU_STACK")

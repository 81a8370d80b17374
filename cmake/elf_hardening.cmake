# Checks what can be read off a built ELF program: how it is linked, the hardening that goes with
# that, and what it needs of the system it runs on.
#   cmake -D READELF=<readelf> -D PROGRAM=<file> -D LINK=<static-pie|static|dynamic>
#         [-D MACHINE=<machine, as readelf names it>] [-D KERNEL=<x.y.z>] [-D STRIPPED=ON]
#         [-D OBJECTS=<object file or archive>|... [-D FORTIFIED=OFF]] -P this file
# static-pie: a position-independent executable that applies its own relocations, then makes them
# read-only (BIND_NOW and GNU_RELRO), and needs no loader and no shared library; static: the same
# without position independence (no dynamic section at all); dynamic: a PIE with BIND_NOW and
# GNU_RELRO. Each has a stack that cannot be executed. With KERNEL, the oldest Linux that the C
# library inside runs on, as its ABI note says, is that one. With STRIPPED, it has no symbol
# table and no debugging sections, as a shipped program. With OBJECTS, the program's own code (its
# object files and archives, separated by |) was compiled with the stack protector and
# _FORTIFY_SOURCE: it calls __stack_chk_fail (or reads __stack_chk_guard) and the checked
# __<function>_chk functions. That is read off the objects, as a static program holds the C
# library's own calls of both whatever its own code was compiled with; a dynamically linked program
# is its own OBJECTS, as what it takes from the C library (name@VERSION) is what its code calls.
# FORTIFIED=OFF leaves out the checked calls, for a compiler that checks none of this code's
# (clang, with glibc 2.36).
execute_process(COMMAND "${READELF}" -h -l -d -n -S -W "${PROGRAM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE headers)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${PROGRAM}:\n${headers}")
endif()

set(failures "")
# The patterns use brackets, not backslashes: a macro reads its arguments' escapes a second time.
macro(expect regex what)
    if(NOT headers MATCHES "${regex}")
        list(APPEND failures "${what}")
    endif()
endmacro()
macro(expect_no regex what)
    if(headers MATCHES "${regex}")
        list(APPEND failures "${what}")
    endif()
endmacro()
if(DEFINED MACHINE)
    expect("Machine:[ ]+${MACHINE}\n" "a program for ${MACHINE}")
endif()
if(LINK STREQUAL "static")
    expect("Type:[ ]+EXEC " "ELF type EXEC")
    expect_no("\n[ ]+DYNAMIC " "no dynamic section")
else()
    expect("Type:[ ]+DYN " "ELF type DYN")
    expect("[(]FLAGS_1[)][^\n]* PIE" "the PIE flag (FLAGS_1)")
    expect("[(]FLAGS[)][^\n]*BIND_NOW" "BIND_NOW (FLAGS)")
endif()
if(LINK MATCHES "^static")
    expect_no("\n[ ]+INTERP " "no program interpreter (loader)")
    expect_no("[(]NEEDED[)]" "no shared library needed")
elseif(NOT LINK STREQUAL "dynamic")
    message(FATAL_ERROR "LINK is static-pie, static or dynamic, not \"${LINK}\"")
endif()
expect("\n[ ]+GNU_RELRO " "a GNU_RELRO segment")
expect("\n[ ]+GNU_STACK [^\n]+ RW  " "a GNU_STACK segment without execute permission")
if(STRIPPED)
    expect_no("[]] [.]symtab " "no symbol table (stripped)")
    expect_no("[]] [.]debug_" "no debugging sections (stripped)")
endif()
if(DEFINED KERNEL)
    string(REPLACE "." "[.]" kernel_regex "${KERNEL}")
    expect("OS: Linux, ABI: ${kernel_regex}\n" "Linux ${KERNEL} as the oldest kernel (ABI note)")
endif()
if(DEFINED OBJECTS)
    string(REPLACE "|" ";" objects "${OBJECTS}")
    execute_process(COMMAND "${READELF}" -s -W ${objects}
        RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE symbols)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf failed on ${OBJECTS}:\n${symbols}")
    endif()
    string(REGEX MATCHALL " UND [^\n]+" undefined "${symbols}")
    set(stack_protector FALSE)
    set(fortified FALSE)
    foreach(symbol IN LISTS undefined)
        if(symbol MATCHES "^ UND __stack_chk_(fail|guard)")
            set(stack_protector TRUE)
        # ppc64el's C library with IEEE long double (Debian 14) names them __fprintf_chkieee128.
        elseif(symbol MATCHES "^ UND __[a-z0-9_]+_chk(ieee128)?(@|$)")
            set(fortified TRUE)
        endif()
    endforeach()
    if(NOT stack_protector)
        list(APPEND failures "the stack protector (its code calls __stack_chk_fail)")
    endif()
    if(NOT fortified AND (FORTIFIED OR NOT DEFINED FORTIFIED))
        list(APPEND failures "_FORTIFY_SOURCE (its code calls checked __<function>_chk functions)")
    endif()
endif()

if(failures)
    string(REPLACE ";" "\n  " listed "${failures}")
    message(FATAL_ERROR "${PROGRAM} lacks:\n  ${listed}\nIts headers:\n${headers}")
endif()
string(REGEX MATCH "OS: Linux, ABI: [0-9.]+" abi "${headers}")
set(own_code "")
if(DEFINED OBJECTS)
    set(own_code "; its code with the stack protector")
    if(FORTIFIED OR NOT DEFINED FORTIFIED)
        string(APPEND own_code " and _FORTIFY_SOURCE")
    endif()
endif()
message(STATUS "${PROGRAM}: ${MACHINE} ${LINK}, RELRO, non-executable GNU_STACK; ${abi}${own_code}")

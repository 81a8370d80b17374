# Checks what a Windows user relies on in the built file: a 32-bit x86 console program with ASLR
# and DEP that imports nothing but system DLLs.
#   cmake -D OBJDUMP=<objdump> -D PROGRAM=<exe> -P this file
include("${CMAKE_CURRENT_LIST_DIR}/file_headers.cmake")
read_headers("${OBJDUMP}" -p "${PROGRAM}")
expect("file format pei-i386" "PE32 for Intel 80386 (file format pei-i386)")
expect("\nMagic[\t ]+010b" "PE32 optional header (magic 010b)")
expect("\nSubsystem[\t ]+00000003" "console subsystem (3)")
expect("\nDllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*[\t ]+DYNAMIC_BASE\n" "DYNAMIC_BASE")
expect("\nDllCharacteristics[^\n]*\n([\t ]+[A-Z_]+\n)*[\t ]+NX_COMPAT\n" "NX_COMPAT")

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    list(APPEND failures "an import table")
endif()
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOUPPER "${dll}" dll_upper)
    if(NOT dll_upper MATCHES "^(KERNEL32|MSVCRT)\\.DLL$")
        list(APPEND failures "no import beyond KERNEL32.dll and msvcrt.dll (imports ${dll})")
    endif()
endforeach()

report("${PROGRAM}" "PE32 i386 console program, DYNAMIC_BASE, NX_COMPAT, imports ${imports}")

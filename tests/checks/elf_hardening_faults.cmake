# Shows elf_hardening.cmake each fault that it checks for: small programs built here with this
# build's compiler, each without one thing that the check asks for (or checked as a kind of
# program that it is not), must fail it with exactly the reasons of their case, and the programs
# built with everything must pass. Only a static PIE may be left out, with its cases, where this
# toolchain cannot link one; every other case must run.
#   cmake -D CXX=<compiler> -D READELF=<readelf> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
# A local array, which -fstack-protector-strong guards, and a call that _FORTIFY_SOURCE checks,
# with GCC and clang alike. It is built, never run.
file(WRITE "${SCRATCH_DIR}/fixture.cpp" [[
#include <cstdio>
#include <cstring>
int main(int argc, char **argv)
{
    char line[64];
    std::strcpy(line, argv[argc - 1]);
    return std::puts(line) < 0;
}
]])

set(hardened -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2)
set(read_only -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
# fixture(<name> [OPTIONAL] COMPILE <flag>... LINK <flag>...): builds <name>.o, then the program
# <name>; an OPTIONAL one that this toolchain cannot link is left out, with its cases, and what
# the linker said is kept in unlinked_<name>.
function(fixture name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIONAL" "" "COMPILE;LINK")
    execute_process(COMMAND "${CXX}" ${arg_COMPILE} -c "${SCRATCH_DIR}/fixture.cpp"
            -o "${SCRATCH_DIR}/${name}.o"
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CXX} cannot compile the fixture ${name}:\n${log}")
    endif()
    execute_process(COMMAND "${CXX}" ${arg_LINK} "${SCRATCH_DIR}/${name}.o"
            -o "${SCRATCH_DIR}/${name}"
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0 AND NOT arg_OPTIONAL)
        message(FATAL_ERROR "${CXX} cannot link the fixture ${name} (${arg_LINK}):\n${log}")
    elseif(NOT result EQUAL 0)
        string(REGEX REPLACE "[ \n]+" " " log "${log}")
        set(unlinked_${name} "${CXX} cannot link ${name} (${arg_LINK}): ${log}" PARENT_SCOPE)
    endif()
endfunction()

fixture(hardened COMPILE ${hardened} -fPIE LINK -pie ${read_only})
fixture(debug_info COMPILE ${hardened} -fPIE -g LINK -pie ${read_only})
fixture(stripped COMPILE ${hardened} -fPIE LINK -pie ${read_only} -s)
fixture(lazy_binding COMPILE ${hardened} -fPIE
    LINK -pie -Wl,-z,relro -Wl,-z,lazy -Wl,-z,noexecstack)
fixture(no_relro COMPILE ${hardened} -fPIE LINK -pie -Wl,-z,norelro -Wl,-z,now -Wl,-z,noexecstack)
fixture(executable_stack COMPILE ${hardened} -fPIE
    LINK -pie -Wl,-z,relro -Wl,-z,now -Wl,-z,execstack)
fixture(not_pie COMPILE ${hardened} -fno-PIE LINK -no-pie ${read_only})
fixture(shared_library COMPILE ${hardened} -fPIC LINK -shared ${read_only})
fixture(no_stack_protector COMPILE -O2 -fno-stack-protector -D_FORTIFY_SOURCE=2 -fPIE
    LINK -pie ${read_only})
fixture(not_fortified COMPILE -O2 -fstack-protector-strong -U_FORTIFY_SOURCE -fPIE
    LINK -pie ${read_only})
fixture(static_pie OPTIONAL COMPILE ${hardened} -fPIE LINK -static-pie ${read_only})
fixture(static COMPILE ${hardened} -fno-PIE LINK -static -no-pie ${read_only})

set(failures "")
# checked(<fixture> <the reasons it fails for, separated by |, or "" to pass> <-D setting>...):
# the program and its object, checked with LINK and the other settings given.
function(checked name reasons)
    list(JOIN ARGN " " settings)
    set(case "${name} (${settings})")
    case_listed("${case}")
    if(DEFINED unlinked_${name})
        case_left_out("${case}" "${unlinked_${name}}")
        return()
    endif()
    set(program "${SCRATCH_DIR}/${name}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "READELF=${READELF}" -D "PROGRAM=${program}"
            -D "OBJECTS=${program}.o" ${ARGN} -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/elf_hardening.cmake"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran("${case}")
    # The reasons are the indented lines between "lacks:" and "Its headers:".
    set(found "")
    if(output MATCHES "lacks:\n(.*)\n *Its headers:")
        string(REGEX REPLACE "\n\n+" "\n" listed "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "(^|\n) +" "\\1" listed "${listed}")
        string(STRIP "${listed}" listed)
        string(REPLACE "\n" ";" found "${listed}")
    endif()
    string(REPLACE "|" ";" expected "${reasons}")
    list(SORT found)
    list(SORT expected)
    if(reasons STREQUAL "" AND NOT result EQUAL 0)
        set(failures ${failures} "${name} (${settings}) should pass, but:\n${output}" PARENT_SCOPE)
    elseif(NOT reasons STREQUAL "" AND (result EQUAL 0 OR NOT found STREQUAL expected))
        list(JOIN expected ", " expected)
        string(CONCAT failure "${name} (${settings}) should fail for: ${expected}, and it ended "
            "with ${result}:\n${output}")
        set(failures ${failures} "${failure}" PARENT_SCOPE)
    endif()
endfunction()

set(stack_protector "the stack protector (its code calls __stack_chk_fail)")
set(fortify "_FORTIFY_SOURCE (its code calls checked __<function>_chk functions)")
set(dyn_pie "ELF type DYN|the PIE flag (FLAGS_1)")
set(symbol_table "no symbol table (stripped)")

checked(hardened "" -D LINK=dynamic)
checked(stripped "" -D LINK=dynamic -D STRIPPED=ON)
checked(static_pie "" -D LINK=static-pie)
checked(static "" -D LINK=static)
checked(lazy_binding "BIND_NOW (FLAGS)" -D LINK=dynamic)
checked(no_relro "a GNU_RELRO segment" -D LINK=dynamic)
checked(executable_stack "a GNU_STACK segment without execute permission" -D LINK=dynamic)
checked(not_pie "${dyn_pie}" -D LINK=dynamic)
checked(shared_library "the PIE flag (FLAGS_1)" -D LINK=dynamic)
checked(no_stack_protector "${stack_protector}" -D LINK=dynamic)
checked(not_fortified "${fortify}" -D LINK=dynamic)
checked(hardened "${symbol_table}" -D LINK=dynamic -D STRIPPED=ON)
checked(debug_info "${symbol_table}|no debugging sections (stripped)"
    -D LINK=dynamic -D STRIPPED=ON)
checked(hardened "a program for No Such Machine" -D LINK=dynamic "-DMACHINE=No Such Machine")
checked(hardened "Linux 0.0.1 as the oldest kernel (ABI note)" -D LINK=dynamic -D KERNEL=0.0.1)
checked(hardened "no program interpreter (loader)|no shared library needed" -D LINK=static-pie)
checked(static_pie "ELF type EXEC|no dynamic section" -D LINK=static)
checked(static "${dyn_pie}|BIND_NOW (FLAGS)" -D LINK=static-pie)

if(failures)
    list(JOIN failures "\n\n" failures)
    message(FATAL_ERROR "cmake/elf_hardening.cmake:\n${failures}")
endif()
cases_all_ran("The hardening check's cases" cases)
message(STATUS "elf_hardening.cmake gave each of ${cases} cases its answer: the faults found, "
    "the programs built with everything passed")

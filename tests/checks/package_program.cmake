# Holds CI's check of a package's program (.ci/check-debian-package --program) to small programs
# built here as Debian builds a package's, stripped: the one that writes grade D's two lines and
# exits 0 passes, and each with one fault fails, saying so. The program is taken as this
# machine's architecture's, and so runs under that architecture's qemu, as another machine's
# would under its own.
#   cmake -D SOURCE_DIR=<top of the sources> -D CXX=<compiler> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
find_program(bash NAMES bash)
find_program(dpkg NAMES dpkg)
find_program(readelf NAMES readelf)
if(NOT bash OR NOT dpkg OR NOT readelf)
    message(STATUS "package program test skipped: it needs bash, dpkg and readelf (binutils)")
    return()
endif()
execute_process(COMMAND "${dpkg}" --print-architecture OUTPUT_VARIABLE arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
grade_report_linux_architecture(${arch} table)
find_program(qemu NAMES ${table_qemu})
if(NOT qemu)
    message(STATUS "package program test skipped: ${table_qemu} not found (Debian package "
        "qemu-user)")
    return()
endif()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
# A local array, which the stack protector guards, and calls that _FORTIFY_SOURCE checks.
file(WRITE "${SCRATCH_DIR}/program.cpp" [[
#include <cstdio>
#include <cstring>
int main(int argc, char **argv)
{
    char line[64];
    std::strcpy(line, argc > 1 ? argv[1] : "Your grade is D");
    std::printf("You passed\n%s\n", line);
#ifdef NOTE
    std::fputs("a note\n", stderr);
#endif
    return STATUS;
}
]])

set(failures "")
# program(<case> <what it must say, or "" where it passes> <compiler option>...): the compiler
# options are added to, or take the place of, those of a package build's.
function(program case expected)
    case_listed(${case})
    set(options -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -DSTATUS=0 ${ARGN})
    execute_process(COMMAND "${CXX}" ${options} -fPIE -pie -Wl,-z,relro -Wl,-z,now
            "${SCRATCH_DIR}/program.cpp" -o "${SCRATCH_DIR}/${case}"
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CXX} cannot build the fixture ${case}:\n${log}")
    endif()
    execute_process(COMMAND "${bash}" .ci/check-debian-package --program ${arch}
            "${SCRATCH_DIR}/${case}"
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    case_ran(${case})
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    string(FIND "${said}" "${expected}" at)
    if(expected STREQUAL "" AND NOT result EQUAL 0)
        set(failures ${failures} "${case}: failed (${result}):\n${output}" PARENT_SCOPE)
    elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR at EQUAL -1))
        set(failures ${failures} "${case}: should fail saying \"${expected}\"; it ended with "
            "${result}, saying:\n${output}" PARENT_SCOPE)
    endif()
endfunction()

program(hardened "" -s)
program(exit_status_3 "ended with exit status 3, not 0 with the two lines alone" -s -DSTATUS=3)
program(note_on_standard_error "ended with exit status 0, not 0 with the two lines alone" -s
    -DNOTE)
program(no_stack_protector "lacks: the stack protector" -s -fno-stack-protector)
program(not_fortified "lacks: _FORTIFY_SOURCE" -s -U_FORTIFY_SOURCE)
program(not_stripped "lacks: no symbol table (stripped)")

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR ".ci/check-debian-package --program:\n${failures}")
endif()
cases_all_ran("The package program's cases" count)
math(EXPR faulty "${count} - 1")
message(STATUS ".ci/check-debian-package --program passed a hardened program that writes the two "
    "lines under ${table_qemu}, and failed each of ${faulty} with a fault")

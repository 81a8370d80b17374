# The checks of the built program's file: its ELF headers and hardening, and the strip.

find_program(GRADE_REPORT_READELF NAMES readelf "${CMAKE_READELF}")
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    if(NOT GRADE_REPORT_READELF)
        message(FATAL_ERROR "The tests need readelf (Debian package binutils)")
    endif()
endif()
# Where the build's own flags bring the hardening (a package build leaves it to dpkg-buildflags),
# it is read off the program; the package's own tests read it off the installed one
# (debian/tests). _FORTIFY_SOURCE goes with optimisation (cmake/BuildOptions.cmake); and clang,
# with Debian 12's C library at least, checks none of the calls in this program's code that GCC
# checks (fprintf's).
set(fortified OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(fortified "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
endif()
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND GRADE_REPORT_HARDENING)
    add_test(NAME native.hardening
        COMMAND "${CMAKE_COMMAND}"
            -D "READELF=${GRADE_REPORT_READELF}"
            -D "PROGRAM=$<TARGET_FILE:grade_report>"
            -D "LINK=${GRADE_REPORT_LINK}"
            -D "OBJECTS=$<JOIN:$<TARGET_OBJECTS:grade_report>,|>|$<TARGET_FILE:console_title>"
            -D "FORTIFIED=${fortified}"
            -P "${PROJECT_SOURCE_DIR}/cmake/elf_hardening.cmake")
    set_tests_properties(native.hardening PROPERTIES LABELS program)
endif()
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # The same check, shown each fault that it must find.
    add_test(NAME native.hardening_check_catches_faults
        COMMAND "${CMAKE_COMMAND}"
            -D "READELF=${GRADE_REPORT_READELF}"
            -D "CXX=${CMAKE_CXX_COMPILER}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/elf_hardening_faults"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/elf_hardening_faults.cmake")
    set_tests_properties(native.hardening_check_catches_faults PROPERTIES LABELS program)
endif()

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # The dist ships its programs stripped, and the check it holds them to would see symbols.
    add_test(NAME dist.strip_check_catches_symbols
        COMMAND "${CMAKE_COMMAND}" "-DEXPECT=no symbol table \\(stripped\\)"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/command_fails.cmake" --
            "${CMAKE_COMMAND}" -D "READELF=${GRADE_REPORT_READELF}"
            -D "PROGRAM=$<TARGET_FILE:grade_report>" -D "LINK=${GRADE_REPORT_LINK}" -D STRIPPED=ON
            -P "${PROJECT_SOURCE_DIR}/cmake/elf_hardening.cmake")
    set_tests_properties(dist.strip_check_catches_symbols PROPERTIES LABELS program)
endif()

# The tests of checks that the suite would not otherwise see fail: the guard of the tables of
# cases, and the checks that CI alone runs on a package (debian/tests, .ci/check-debian-package)
# or that a package build alone would show (debian/rules, debian/control). Each runs its check
# on small fixtures, some with a fault each. Included by tests/CMakeLists.txt.
add_test(NAME tests.case_table_catches_slips
    COMMAND "${CMAKE_COMMAND}" -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/case_table_faults"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/case_table_faults.cmake")
set_tests_properties(tests.case_table_catches_slips PROPERTIES LABELS lint)

# The package's own test, on grade D's copy, which has the package's grade, where this build has
# the package's title.
if(CMAKE_HOST_UNIX AND CONSOLE_TITLE STREQUAL GRADE_REPORT_DEFAULT_TITLE)
    add_test(NAME debian.installed_table_catches_faults
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "PROGRAM=$<TARGET_FILE:grade_report_68>"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/installed_table"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/installed_table.cmake")
    set_tests_properties(debian.installed_table_catches_faults PROPERTIES
        SKIP_REGULAR_EXPRESSION "installed table test skipped" LABELS lint)
else()
    message(STATUS "The test of debian/tests/installed is left out: it needs a Unix host and "
        "the default CONSOLE_TITLE, which the package's test expects")
endif()

# CI's check of a package's program, on programs built here, run under this machine's own qemu.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF"
        AND EXISTS "${PROJECT_SOURCE_DIR}/.ci/check-debian-package")
    add_test(NAME debian.program_check_catches_faults
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "CXX=${CMAKE_CXX_COMPILER}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/package_program"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/package_program.cmake")
    set_tests_properties(debian.program_check_catches_faults PROPERTIES
        SKIP_REGULAR_EXPRESSION "package program test skipped" LABELS lint)
endif()

# The package, built from a copy of the sources as a packager would, and a cross build's needs.
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    set(python_option "")
    if(GRADE_REPORT_PYTHON AND NOT python_debian_missing)
        set(python_option -D "PYTHON=${GRADE_REPORT_PYTHON}")
    endif()
    add_test(NAME debian.package_keeps_promises
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${python_option}
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/debian_package"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/debian_package.cmake")
    set_tests_properties(debian.package_keeps_promises PROPERTIES
        SKIP_REGULAR_EXPRESSION "debian package test skipped" LABELS lint)
endif()

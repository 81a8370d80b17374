# The checks of debian/, of the Debian package and of the dist, and of the checks that CI runs
# over them, each shown the faults it must find.

# The check of the dist's .buildinfo files, on a folder with each fault it must name, where
# python3-debian is installed.
if(GRADE_REPORT_PYTHON)
    execute_process(COMMAND "${GRADE_REPORT_PYTHON}" -c "import debian.deb822"
        RESULT_VARIABLE python_debian_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT GRADE_REPORT_PYTHON OR python_debian_missing)
    message(STATUS "The test of the dist's .buildinfo check is left out: python3 with "
        "python3-debian not found (configure again once it is installed)")
else()
    add_test(NAME dist.buildinfo_check_catches_faults
        COMMAND "${GRADE_REPORT_PYTHON}" -B
            "${CMAKE_CURRENT_SOURCE_DIR}/checks/buildinfo_faults.py"
            "--scratch=${CMAKE_CURRENT_BINARY_DIR}/buildinfo_faults")
    set_tests_properties(dist.buildinfo_check_catches_faults PROPERTIES SKIP_RETURN_CODE 77
        LABELS lint)
endif()

# The check that each relative link of a shipped document finds its file (the zip's README and the
# package's), on a small folder with each kind of link, some of them dead.
if(GRADE_REPORT_PYTHON)
    add_test(NAME documents.link_check_catches_dead_links
        COMMAND "${GRADE_REPORT_PYTHON}" -B
            "${CMAKE_CURRENT_SOURCE_DIR}/checks/shipped_links_faults.py"
            "--scratch=${CMAKE_CURRENT_BINARY_DIR}/shipped_links_faults")
    set_tests_properties(documents.link_check_catches_dead_links PROPERTIES LABELS lint)
endif()

# What debian/ repeats from elsewhere: the licence, the package's name, the architectures.
add_test(NAME debian.folder_follows_project
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/debian_folder.cmake")
set_tests_properties(debian.folder_follows_project PROPERTIES LABELS lint)

# When a package build configures and runs the suite, as debian/rules answers case by case. It
# needs make and dpkg-dev, which a package build has, and looks for them each time it runs.
add_test(NAME debian.rules_test_switch
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/debian_rules_tests.cmake")
set_tests_properties(debian.rules_test_switch PROPERTIES
    SKIP_REGULAR_EXPRESSION "debian/rules test skipped" LABELS lint)

# The source package is the committed tree, where the sources are a git tree and dpkg-source is here.
find_program(GRADE_REPORT_DPKG_SOURCE dpkg-source)
find_program(GRADE_REPORT_GIT git)
if(GRADE_REPORT_DPKG_SOURCE AND GRADE_REPORT_GIT AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    add_test(NAME debian.source_is_the_committed_tree
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/source_package"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/source_package.cmake")
    set_tests_properties(debian.source_is_the_committed_tree PROPERTIES LABELS lint)
else()
    message(STATUS "The test of the source package is left out: it needs a git tree, git and "
        "dpkg-source (Debian package dpkg-dev)")
endif()

# The notices follow the link (cmake/LinkNotices.cmake): small programs linked statically, with
# GoogleTest's static archives, which the suite has already, or with an archive of no package.
find_program(GRADE_REPORT_DPKG_QUERY dpkg-query)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND GRADE_REPORT_DPKG_QUERY)
    add_test(NAME dist.notices_follow_the_link
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/link_notices"
            -D "CXX=${CMAKE_CXX_COMPILER}" -D "GTEST=$<TARGET_FILE:GTest::gtest>"
            -D "GTEST_MAIN=$<TARGET_FILE:GTest::gtest_main>"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/link_notices.cmake")
    set_tests_properties(dist.notices_follow_the_link PROPERTIES LABELS lint)
    add_test(NAME dist.notices_stop_where_unsure
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/link_notices_stops"
            -D "CXX=${CMAKE_CXX_COMPILER}" -D "GTEST=$<TARGET_FILE:GTest::gtest>"
            -D "GTEST_MAIN=$<TARGET_FILE:GTest::gtest_main>"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/link_notices_stops.cmake")
    set_tests_properties(dist.notices_stop_where_unsure PROPERTIES LABELS lint)
else()
    message(STATUS "The test of the link's notices is left out: it needs an ELF build and "
        "Debian's dpkg-query")
endif()

# The check of a Debian package's dependencies (tests/checks/package_depends.py), on small
# packages with programs built here: it passes one that asks what its program needs and fails
# each that asks less. It says why it is skipped where dpkg-dev, binutils or python3-debian is
# missing.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND GRADE_REPORT_PYTHON)
    add_test(NAME debian.depends_check_catches_faults
        COMMAND "${GRADE_REPORT_PYTHON}" -B
            "${CMAKE_CURRENT_SOURCE_DIR}/checks/package_depends_faults.py"
            "--cxx=${CMAKE_CXX_COMPILER}" "--scratch=${CMAKE_CURRENT_BINARY_DIR}/package_depends")
    set_tests_properties(debian.depends_check_catches_faults PROPERTIES SKIP_RETURN_CODE 77
        LABELS lint)
endif()

# The dist's parts are put together whole, or refused with the fault named.
if(CMAKE_HOST_UNIX)
    add_test(NAME dist.assemble_checks_parts
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/dist_assemble"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/dist_assemble.cmake")
    set_tests_properties(dist.assemble_checks_parts PROPERTIES LABELS lint)
endif()
# The dist's part stops before it builds anything where a build package is missing, naming each
# architecture that lacks one.
if(CMAKE_HOST_UNIX)
    add_test(NAME dist.part_stops_before_building
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/dist_part_first_stop"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/dist_part_first_stop.cmake")
    set_tests_properties(dist.part_stops_before_building PROPERTIES
        SKIP_REGULAR_EXPRESSION "dist part test skipped" LABELS lint)
    add_test(NAME dist.part_stops_without_libc_source
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/dist_part_source_stop"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/dist_part_source_stop.cmake")
    set_tests_properties(dist.part_stops_without_libc_source PROPERTIES
        SKIP_REGULAR_EXPRESSION "dist source test skipped" LABELS lint)
endif()
# The version and its date are read off debian/changelog's top entry, which must give them.
add_test(NAME debian.changelog_gives_version
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/changelog_version"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/changelog_version.cmake")
set_tests_properties(debian.changelog_gives_version PROPERTIES LABELS lint)

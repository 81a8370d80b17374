# Cross builds of this project for the test suite, each an external project in <build>/<name>,
# configured with a toolchain file and this build's GRADE and CONSOLE_TITLE, always a Release
# build (what ships).
#
#   grade_report_cross_build(<name> TOOLCHAIN <file> ROLE <tests role> TARGETS <target>...
#       [INIT_CACHE <text>])
#
# builds the targets there, its tests folder configured for ROLE (programs, or windows-runner);
# INIT_CACHE is more of the initial cache its configure step reads. The runner waits for it. Sets
# <name>_dir in the caller to the build tree.
include(ExternalProject)

function(grade_report_cross_build name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOLCHAIN;ROLE;INIT_CACHE" "TARGETS")
    set(dir "${CMAKE_BINARY_DIR}/${name}")
    # The settings reach the cross build through an initial cache, where bracket quoting keeps
    # every byte (a ; or a " included) as it is. They are forced into a tree made before, and the
    # file changes only when they do, so that its configure step runs again just then.
    set(init "${CMAKE_CURRENT_BINARY_DIR}/${name}-init.cmake")
    file(WRITE "${init}.new"
        "set(GRADE [=====[${GRADE}]=====] CACHE STRING \"\" FORCE)\n"
        "set(CONSOLE_TITLE [=====[${CONSOLE_TITLE}]=====] CACHE STRING \"\" FORCE)\n"
        "set(GRADE_REPORT_TESTS_ROLE ${arg_ROLE} CACHE STRING \"\" FORCE)\n"
        "${arg_INIT_CACHE}")
    file(COPY_FILE "${init}.new" "${init}" ONLY_IF_DIFFERENT)
    ExternalProject_Add(${name}_build
        SOURCE_DIR "${PROJECT_SOURCE_DIR}"
        BINARY_DIR "${dir}"
        CMAKE_GENERATOR "${CMAKE_GENERATOR}"
        CMAKE_ARGS
            -C "${init}"
            "-DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN}"
            # What a user gets, whatever this build's type.
            -DCMAKE_BUILD_TYPE=Release
            "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
            -DBUILD_TESTING=ON
            # For clang-tidy, on the Windows runner's sources.
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        BUILD_COMMAND "${CMAKE_COMMAND}" --build "${dir}" --target ${arg_TARGETS}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD ON)
    ExternalProject_Add_Step(${name}_build settings
        DEPENDEES mkdir
        DEPENDERS configure
        DEPENDS "${init}")
    add_dependencies(grade_report_tests ${name}_build)
    set(${name}_dir "${dir}" PARENT_SCOPE)
endfunction()

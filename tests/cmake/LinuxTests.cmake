# The Linux leg of the suite, for every architecture of cmake/LinuxArchitectures.cmake that this
# Debian release builds (the others are another release's, and the configure step says which): its
# program and copies cross-compiled into <build>/<name> and run under qemu-user on the oldest CPU
# that the table claims for it (<name>.*), then once more on a new CPU (<name>.new_cpu.*) and on
# the CPU of a board that the README names (<name>.<CPU>.*, the Pi Zero's arm1176 for armel); shown to
# stop on the CPU just below the claim (<name>.cpu_below_fails); and its headers read
# (<name>.elf). This machine's own architecture is not built again: its program runs on the same
# CPUs. Where char is unsigned (ARM, POWER, IBM Z) a grade above 127 takes another path through
# the compiler than on x86, and IBM Z is big-endian. Where tools are missing or do not work,
# linux.skipped says why (HACKING.md).

include("${PROJECT_SOURCE_DIR}/cmake/LinuxArchitectures.cmake")

# Sets <out_var> to the command that runs a program of the architecture whose fields are in
# arch_* on <cpu>. -L: where a dynamically linked program would find its loader and libraries,
# the ones that the cross compiler's packages install. The programs tested are static, as is the
# launcher check's: where dpkg has that architecture's own libc6 too, of another version, the
# loader could take one and the library the other.
function(grade_report_qemu_on cpu out_var)
    string(MAKE_C_IDENTIFIER "GRADE_REPORT_${arch_qemu}" qemu_variable)
    set(${out_var} "${${qemu_variable}}" -cpu "${cpu}" -L "/usr/${arch_triplet}" PARENT_SCOPE)
endfunction()

grade_report_require_option(GRADE_REPORT_REQUIRE_LINUX_TESTS "Linux cross")

set(missing "")
set(problems "")
set(legs "")
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    list(APPEND problems "${debian_problem}")
else()
    # The architectures that this release cannot build are another's legs.
    grade_report_debian_release_builds(${debian_release} legs)
    set(left "")
    foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        if(NOT name IN_LIST legs)
            grade_report_linux_architecture_builders(${name} builders)
            list(JOIN builders " or " builders)
            list(APPEND left "${name} to Debian ${builders}")
        endif()
    endforeach()
    if(left)
        list(JOIN left ", " left)
        message(STATUS "Linux cross tests: ${debian_name}'s cross compilers do not "
            "build every architecture of the table; it leaves ${left}")
    endif()
endif()
foreach(name IN LISTS legs)
    grade_report_linux_architecture(${name} arch)
    if(arch_triplet STREQUAL CMAKE_LIBRARY_ARCHITECTURE)
        set(compiler "${CMAKE_CXX_COMPILER}")
    else()
        grade_report_find_tool(missing GRADE_REPORT_${name}_CXX ${arch_triplet}-g++-${debian_gcc})
        set(compiler "${GRADE_REPORT_${name}_CXX}")
    endif()
    string(MAKE_C_IDENTIFIER "GRADE_REPORT_${arch_qemu}" qemu_variable)
    grade_report_find_tool(missing ${qemu_variable} ${arch_qemu})
    if(compiler AND ${qemu_variable})
        grade_report_qemu_on("${arch_oldest_cpu}" launcher)
        grade_report_check_launcher(problems "${arch_qemu} for ${name}"
            KIND "a Linux program for ${name} on its oldest CPU"
            COMPILE "${compiler}" -x c -static
            RUN ${launcher}
            FIX "it needs Debian's qemu-user for this machine and ${arch_triplet}'s C library "
                "(apt-get install --no-install-recommends qemu-user g++-${arch_triplet})")
    endif()
endforeach()
if(NOT GRADE_REPORT_READELF)
    list(APPEND missing readelf)
endif()
# The check of each program's archive follows the README's links with it (shipped_links.py).
if(NOT GRADE_REPORT_PYTHON)
    list(APPEND missing python3)
endif()
list(REMOVE_DUPLICATES missing)
grade_report_tests_ready(linux_ready "Linux cross" linux.skipped GRADE_REPORT_REQUIRE_LINUX_TESTS
    MISSING ${missing} PROBLEMS ${problems})
if(NOT linux_ready)
    return()
endif()

set(toolchain_file_tested FALSE)
foreach(name IN LISTS legs)
    grade_report_linux_architecture(${name} arch)
    if(debian_release IN_LIST arch_static_pie_releases)
        set(link static-pie)
    else()
        set(link static)
    endif()
    if(arch_triplet STREQUAL CMAKE_LIBRARY_ARCHITECTURE)
        set(native TRUE)
        set(programs "${PROJECT_BINARY_DIR}")
    else()
        set(native FALSE)
        grade_report_cross_build(${name}
            TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/linux-cross.cmake"
            ROLE programs
            TARGETS grade_report_grade_copies
            INIT_CACHE "set(GRADE_REPORT_LINUX_ARCH ${name} CACHE STRING \"\" FORCE)\n")
        set(programs "${${name}_dir}")
        # The toolchain file as a file, with no preset: once, for the first architecture that
        # it cross-compiles for.
        if(NOT toolchain_file_tested)
            add_test(NAME ${name}.toolchain_file_alone
                COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                    -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/toolchain_file/${name}"
                    -D "GENERATOR=${CMAKE_GENERATOR}"
                    -D "TOOLCHAIN=${PROJECT_SOURCE_DIR}/cmake/linux-cross.cmake"
                    -D "SETTING=GRADE_REPORT_LINUX_ARCH=${name}"
                    -D PROGRAM=grade_report
                    -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/toolchain_file.cmake")
            set_tests_properties(${name}.toolchain_file_alone PROPERTIES LABELS lint)
            set(toolchain_file_tested TRUE)
        endif()
    endif()
    # This machine's own program is held to the table too, unless this build links the runtimes
    # dynamically (GRADE_REPORT_STATIC_RUNTIME=OFF), as the dist never does: as built, and as the
    # dist ships it, made from this tree (stripped, in its archive, twice: tests/checks/
    # dist_archive.cmake).
    # The program's own code, for its stack protector and _FORTIFY_SOURCE: where CMake puts it in
    # the cross build, which GCC compiles (so its calls are checked: native.hardening says why
    # this build's may not be).
    if(native)
        set(objects "$<JOIN:$<TARGET_OBJECTS:grade_report>,|>" "$<TARGET_FILE:console_title>")
        set(objects_fortified ${fortified})
    else()
        set(objects "${programs}/CMakeFiles/grade_report.dir/main.cpp.o"
            "${programs}/console/libconsole_title.a")
        set(objects_fortified ON)
    endif()
    list(JOIN objects "|" objects)
    if(NOT native OR NOT GRADE_REPORT_LINK STREQUAL "dynamic")
        add_test(NAME ${name}.elf
            COMMAND "${CMAKE_COMMAND}"
                -D "READELF=${GRADE_REPORT_READELF}"
                -D "PROGRAM=${programs}/grade_report"
                -D "MACHINE=${arch_machine}"
                -D "LINK=${link}"
                -D "KERNEL=${arch_kernel}"
                -D "OBJECTS=${objects}"
                -D "FORTIFIED=${objects_fortified}"
                -P "${PROJECT_SOURCE_DIR}/cmake/elf_hardening.cmake")
        add_test(NAME ${name}.as_shipped
            COMMAND "${CMAKE_COMMAND}"
                -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                -D "BUILD_DIR=${programs}"
                -D "ARCH=${name}"
                -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/as_shipped/${name}"
                -D "READELF=${GRADE_REPORT_READELF}"
                -D "PYTHON=${GRADE_REPORT_PYTHON}"
                -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/dist_archive.cmake")
        set_tests_properties(${name}.elf ${name}.as_shipped PROPERTIES LABELS program)
    endif()
    grade_report_qemu_on("${arch_oldest_cpu}" launcher)
    grade_report_runner_tests(${name}.
        PROGRAMS "${programs}" LAUNCHER ${launcher} PROPERTIES TIMEOUT 60)
    grade_report_qemu_on("${arch_new_cpu}" launcher)
    grade_report_runner_tests(${name}.new_cpu.
        PROGRAMS "${programs}" LAUNCHER ${launcher} ONLY "Grades/*" PROPERTIES TIMEOUT 60)
    if(NOT arch_board_cpu STREQUAL "")
        grade_report_qemu_on("${arch_board_cpu}" launcher)
        grade_report_runner_tests(${name}.${arch_board_cpu}.
            PROGRAMS "${programs}" LAUNCHER ${launcher} PROPERTIES TIMEOUT 60)
    endif()
    if(NOT arch_cpu_below STREQUAL "")
        grade_report_qemu_on("${arch_cpu_below}" launcher)
        string(JOIN "|" launcher ${launcher})
        add_test(NAME ${name}.cpu_below_fails
            COMMAND "${CMAKE_COMMAND}"
                -D "LAUNCHER=${launcher}"
                -D "PROGRAM=${programs}/grade_report"
                -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/fails_on_cpu.cmake")
        set_tests_properties(${name}.cpu_below_fails PROPERTIES LABELS program)
    endif()
endforeach()

# The ARM leg of the suite: the Linux programs for arm64 and armhf cross-compiled into
# <build>/arm64 and <build>/armhf, run under qemu-user (arm64.*, armhf.*), and their headers read.
# Where char is unsigned (on ARM) a grade above 127 takes another path through the compiler than
# on x86. Where its tools are missing or do not work, arm.skipped says why (HACKING.md).

grade_report_require_option(GRADE_REPORT_REQUIRE_ARM_TESTS ARM)

# <name>|<GNU triplet>|<qemu-user program>|<machine, as readelf names it>
set(arm_targets
    "arm64|aarch64-linux-gnu|qemu-aarch64|AArch64"
    "armhf|arm-linux-gnueabihf|qemu-arm|ARM")

set(missing "")
set(problems "")
foreach(target IN LISTS arm_targets)
    string(REPLACE "|" ";" target "${target}")
    list(GET target 0 name)
    list(GET target 1 triplet)
    list(GET target 2 qemu)
    grade_report_find_tool(missing GRADE_REPORT_${name}_CXX ${triplet}-g++-12)
    grade_report_find_tool(missing GRADE_REPORT_${name}_QEMU ${qemu})
    if(GRADE_REPORT_${name}_CXX AND GRADE_REPORT_${name}_QEMU)
        # -L: where a dynamically linked program finds its loader and libraries, the ones that
        # the cross compiler's packages install.
        set(GRADE_REPORT_${name}_LAUNCHER "${GRADE_REPORT_${name}_QEMU}" -L "/usr/${triplet}")
        grade_report_check_launcher(problems ${qemu}
            KIND "a Linux program for ${name}"
            COMPILE "${GRADE_REPORT_${name}_CXX}" -x c
            RUN ${GRADE_REPORT_${name}_LAUNCHER}
            FIX "it needs Debian's qemu-user for this machine and ${triplet}'s C library "
                "(apt-get install --no-install-recommends qemu-user g++-${triplet})")
    endif()
endforeach()
if(NOT GRADE_REPORT_READELF)
    list(APPEND missing readelf)
endif()
grade_report_tests_ready(arm_ready ARM arm.skipped GRADE_REPORT_REQUIRE_ARM_TESTS
    MISSING ${missing} PROBLEMS ${problems})
if(NOT arm_ready)
    return()
endif()

foreach(target IN LISTS arm_targets)
    string(REPLACE "|" ";" target "${target}")
    list(GET target 0 name)
    list(GET target 1 triplet)
    list(GET target 3 machine)
    grade_report_cross_build(${name}
        TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/${triplet}.cmake"
        ROLE programs
        TARGETS grade_report_variants)
    grade_report_runner_tests(${name}.
        PROGRAMS "${${name}_dir}"
        LAUNCHER ${GRADE_REPORT_${name}_LAUNCHER}
        PROPERTIES TIMEOUT 60)
    add_test(NAME ${name}.hardening
        COMMAND "${CMAKE_COMMAND}"
            -D "READELF=${GRADE_REPORT_READELF}"
            -D "PROGRAM=${${name}_dir}/grade_report"
            -D "MACHINE=${machine}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/elf_hardening.cmake")
endforeach()

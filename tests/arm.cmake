# The same suite against the Linux programs for arm64 and armhf, cross-compiled with Debian's
# cross compilers into <build>/arm64 and <build>/armhf and run under qemu-user, which passes the
# programs' system calls through to this kernel (a pseudo-terminal and a broken pipe included).
# Where char is unsigned (on ARM) a grade above 127 takes another path through the compiler than
# on x86, which is signed.

grade_report_require_option(GRADE_REPORT_REQUIRE_ARM_TESTS ARM)

# <name>|<GNU triplet>|<qemu-user program>|<machine, as readelf names it>
set(arm_targets
    "arm64|aarch64-linux-gnu|qemu-aarch64|AArch64"
    "armhf|arm-linux-gnueabihf|qemu-arm|ARM")

set(missing_tools "")
foreach(target IN LISTS arm_targets)
    string(REPLACE "|" ";" target "${target}")
    list(GET target 0 name)
    list(GET target 1 triplet)
    list(GET target 2 qemu)
    grade_report_find_tool(GRADE_REPORT_${name}_CXX ${triplet}-g++-12)
    grade_report_find_tool(GRADE_REPORT_${name}_QEMU ${qemu})
endforeach()
if(NOT GRADE_REPORT_READELF)
    list(APPEND missing_tools readelf)
endif()
grade_report_skip_if_tools_missing(arm.skipped ARM GRADE_REPORT_REQUIRE_ARM_TESTS)

foreach(target IN LISTS arm_targets)
    string(REPLACE "|" ";" target "${target}")
    list(GET target 0 name)
    list(GET target 1 triplet)
    list(GET target 3 machine)
    # -L: where a dynamically linked program finds its loader and libraries, the ones that the
    # cross compiler's packages install.
    grade_report_cross_suite(${name}
        TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/${triplet}.cmake"
        LAUNCHER "${GRADE_REPORT_${name}_QEMU}" -L "/usr/${triplet}"
        PROPERTIES TIMEOUT 60)
    add_test(NAME ${name}.hardening
        COMMAND "${CMAKE_COMMAND}"
            -D "READELF=${GRADE_REPORT_READELF}"
            -D "PROGRAM=${${name}_dir}/grade_report"
            -D "MACHINE=${machine}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/check_elf_hardening.cmake")
endforeach()

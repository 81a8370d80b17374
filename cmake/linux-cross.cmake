# Cross-compiles for Linux on the architecture that GRADE_REPORT_LINUX_ARCH names (Debian's name
# for it: armel, s390x...; cmake/LinuxArchitectureTable.cmake has them all) with the cross compiler
# of the Debian release this machine runs, of the GCC version that the table gives that release
# (package g++-<version>-<triplet>, which g++-<triplet> brings). The compilers are named with their
# version: the unversioned names are links that another release points at another GCC.
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
if(NOT GRADE_REPORT_LINUX_ARCH)
    message(FATAL_ERROR "linux-cross.cmake needs GRADE_REPORT_LINUX_ARCH, one of "
        "${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES} (the presets set it)")
endif()
grade_report_linux_architecture("${GRADE_REPORT_LINUX_ARCH}" arch)
# The compiler checks configure projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRADE_REPORT_LINUX_ARCH)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${arch_triplet}")
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    message(FATAL_ERROR "linux-cross.cmake: ${debian_problem}")
endif()
grade_report_debian_release_builds(${debian_release} builds)
if(NOT GRADE_REPORT_LINUX_ARCH IN_LIST builds)
    grade_report_linux_architecture_builders(${GRADE_REPORT_LINUX_ARCH} builders)
    list(JOIN builders " or " builders)
    message(FATAL_ERROR "linux-cross.cmake: ${debian_name}'s cross compilers do not "
        "build ${GRADE_REPORT_LINUX_ARCH}; those of Debian ${builders} do")
endif()
set(CMAKE_C_COMPILER ${arch_triplet}-gcc-${debian_gcc})
set(CMAKE_CXX_COMPILER ${arch_triplet}-g++-${debian_gcc})

# The target's C library and headers, as the cross compiler's packages install them.
set(CMAKE_FIND_ROOT_PATH /usr/${arch_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

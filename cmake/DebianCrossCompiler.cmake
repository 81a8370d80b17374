# The part that the toolchain files for Linux on ARM share: Debian 12's cross compilers for
# ${toolchain_prefix}, GCC 12 (package g++-12-${toolchain_prefix}, which
# g++-${toolchain_prefix} brings). The compilers are named with their version: the unversioned
# names are links that another Debian release points at another GCC.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-12)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-12)

# The target's C library and headers, as the cross compiler's packages install them.
set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

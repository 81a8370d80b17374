# Cross-compiles for Linux on armhf (32-bit ARM, hard float) with Debian 12's cross compiler,
# GCC 12 (package g++-12-arm-linux-gnueabihf, which g++-arm-linux-gnueabihf brings). The compilers are
# named with their version: the unversioned names are links that another Debian release points at
# another GCC.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(toolchain_prefix arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-12)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-12)

# The target's C library and headers, as the cross compiler's packages install them.
set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

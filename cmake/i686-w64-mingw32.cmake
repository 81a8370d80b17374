# Cross-compiles for 32-bit Windows with Debian's mingw-w64 toolchain. The compilers are named
# with their thread model: the unsuffixed names are alternatives that point at the posix or the
# win32 compiler depending on the machine, and the two build different programs. The win32 model
# (package g++-mingw-w64-i686-win32) needs nothing newer than Windows XP; the program starts no
# threads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(toolchain_prefix i686-w64-mingw32)
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-win32)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-win32)
# binutils-mingw-w64-i686 has one of each, with no alternatives.
set(CMAKE_RC_COMPILER ${toolchain_prefix}-windres)
set(CMAKE_STRIP ${toolchain_prefix}-strip)
# windres preprocesses with "<prefix>gcc", the alternative: pin that too.
set(CMAKE_RC_FLAGS_INIT "--preprocessor=${toolchain_prefix}-gcc-win32 --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED")

set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

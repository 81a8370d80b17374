# The Windows test runner's toolchain: the mingw-w64 cross compilers of the posix thread model
# (package g++-mingw-w64-i686-posix), whose C++ runtime has the std::mutex that GoogleTest needs.
# The program itself is always built with i686-w64-mingw32.cmake (the win32 model, which needs
# nothing newer than Windows XP); the runner is not shipped.
include("${CMAKE_CURRENT_LIST_DIR}/i686-w64-mingw32.cmake")
set(CMAKE_C_COMPILER ${toolchain_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${toolchain_prefix}-g++-posix)
set(CMAKE_RC_FLAGS_INIT "--preprocessor=${toolchain_prefix}-gcc-posix --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED")

# Cross-compiles for Linux on armhf (32-bit ARM, hard float) with Debian 12's
# arm-linux-gnueabihf-g++-12.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(toolchain_prefix arm-linux-gnueabihf)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCrossCompiler.cmake")

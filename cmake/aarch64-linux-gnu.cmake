# Cross-compiles for Linux on arm64 (aarch64) with Debian 12's aarch64-linux-gnu-g++-12.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(toolchain_prefix aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCrossCompiler.cmake")

# Compile and link options. grade_report::options goes on every target of the project;
# grade_report::program only on the programs (grade_report and its grade copies, and the start-up
# benchmark's floor, bench/CMakeLists.txt, so that it is linked as they are).

option(GRADE_REPORT_STATIC_RUNTIME
    "Link the C and C++ runtimes into the program (a static PIE on Linux): much faster start-up. Turn off to package for a distribution."
    ON)

# A distribution's package build brings its own hardening flags (dpkg-buildflags), which its
# packager may change: the project's would stand beside them, and could not be taken away.
option(GRADE_REPORT_HARDENING
    "Compile and link ELF programs with the stack protector, _FORTIFY_SOURCE=2 and full RELRO. Turn off where the build's flags bring the hardening."
    ON)
# Packed relocations need glibc 2.36, which a package's dependencies, worked out from the symbols
# that the program uses, do not say.
option(GRADE_REPORT_PACK_RELOCATIONS
    "Pack the relative relocations of ELF programs where the toolchain can (faster start-up; needs glibc 2.36 on the machine a dynamic program runs on)."
    ON)

add_library(grade_report_options INTERFACE)
add_library(grade_report::options ALIAS grade_report_options)
add_library(grade_report_program INTERFACE)
add_library(grade_report::program ALIAS grade_report_program)
target_link_libraries(grade_report_program INTERFACE grade_report_options)

if(WIN32)
    # Windows XP (NT 5.1) and later: the headers declare nothing newer.
    target_compile_definitions(grade_report_options INTERFACE _WIN32_WINNT=0x0501 WINVER=0x0501)
endif()

if(MSVC)
    target_compile_options(grade_report_options INTERFACE /W4 /permissive-)
    # The resource script brings the program's own manifest.
    target_link_options(grade_report_program INTERFACE /MANIFEST:NO)
    return()
endif()

target_compile_options(grade_report_options INTERFACE -Wall -Wextra -Wpedantic
    # No build directory in the output: two builds of one commit in two places are identical.
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

if(MINGW)
    # A Windows user gets one file that needs no DLL beyond the system's: the C++ runtime and
    # libgcc are linked in. ASLR and DEP are asked for explicitly, whatever the linker's default;
    # the headers name Windows XP (5.1) as the oldest system that may load it; no link time stamp,
    # so that the file is reproducible. An optimised build is stripped as it is linked: what is
    # tested is what ships, and `strip` afterwards would stamp the time.
    target_link_options(grade_report_program INTERFACE
        -static -Wl,--dynamicbase -Wl,--nxcompat -Wl,--no-insert-timestamp
        -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,1
        -Wl,--major-os-version,5 -Wl,--minor-os-version,1
        "$<$<CONFIG:Release,MinSizeRel>:-s>")
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# How the program is linked: static-pie, static or dynamic.
set(GRADE_REPORT_LINK dynamic)
if(GRADE_REPORT_STATIC_RUNTIME)
    # Most of a dynamically linked start-up is the loader binding the C++ runtime. A static PIE
    # skips that and keeps address randomisation. Where the C library has no static PIE start-up
    # (on several of Debian's ports, on some releases: STATIC_PIE_RELEASES in
    # cmake/LinuxArchitectures.cmake says which), a plain static program still needs no C library
    # on the machine it is copied to, whatever that machine's version; its own code sits at a
    # fixed address. macOS can make neither.
    include(CheckCXXSourceCompiles)
    foreach(link IN ITEMS static-pie static)
        string(MAKE_C_IDENTIFIER "GRADE_REPORT_HAVE_${link}" have_link)
        string(TOUPPER "${have_link}" have_link)
        set(CMAKE_REQUIRED_FLAGS -fPIE)
        set(CMAKE_REQUIRED_LINK_OPTIONS -${link})
        check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1; }"
            ${have_link})
        unset(CMAKE_REQUIRED_FLAGS)
        unset(CMAKE_REQUIRED_LINK_OPTIONS)
        if(${have_link})
            set(GRADE_REPORT_LINK ${link})
            break()
        endif()
    endforeach()
    if(GRADE_REPORT_LINK STREQUAL "static")
        message(STATUS "The toolchain cannot link a static PIE: the program is static, but not "
            "position-independent")
    elseif(GRADE_REPORT_LINK STREQUAL "dynamic")
        message(STATUS "The toolchain cannot link a static program: the runtime stays "
            "dynamically linked (GRADE_REPORT_STATIC_RUNTIME has no effect here)")
    endif()
endif()

if(GRADE_REPORT_LINK STREQUAL "dynamic")
    # Executables are linked as PIEs (-pie), objects compiled for them (-fPIE).
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
else()
    target_link_options(grade_report_program INTERFACE -${GRADE_REPORT_LINK})
endif()

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(grade_report_program INTERFACE -Wl,-z,noexecstack)
    if(GRADE_REPORT_HARDENING)
        target_compile_options(grade_report_options INTERFACE -fstack-protector-strong
            # _FORTIFY_SOURCE needs optimisation; -U first in case the compiler predefines it.
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
        target_link_options(grade_report_program INTERFACE -Wl,-z,relro -Wl,-z,now)
    endif()
endif()

# Start-up: before main, a PIE has every relative relocation applied (a static PIE applies them
# itself), and each page they touch is copied. Dropping the sections that nothing uses leaves
# fewer relocations and pages; packing the relocations (DT_RELR) makes each one cheaper. The
# packing is tried by running a program: a C library too old to read packed relocations fails
# only then.
include(CheckLinkerFlag)
check_linker_flag(CXX -Wl,--gc-sections GRADE_REPORT_HAVE_GC_SECTIONS)
if(GRADE_REPORT_HAVE_GC_SECTIONS)
    target_link_options(grade_report_program INTERFACE -Wl,--gc-sections)
else()
    message(STATUS "The linker cannot drop unused sections (-Wl,--gc-sections): start-up "
        "touches more pages")
endif()

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND GRADE_REPORT_PACK_RELOCATIONS)
    include(CheckCXXSourceCompiles)
    include(CheckCXXSourceRuns)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    if(GRADE_REPORT_LINK STREQUAL "dynamic")
        set(CMAKE_REQUIRED_LINK_OPTIONS -pie)
    else()
        set(CMAKE_REQUIRED_LINK_OPTIONS -${GRADE_REPORT_LINK})
    endif()
    list(APPEND CMAKE_REQUIRED_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
    if(CMAKE_CROSSCOMPILING)
        # Nothing built for the target runs here, so a link has to do: the target's C library is
        # the cross compiler's own (glibc 2.36 on Debian 12), not this machine's. A linker that
        # cannot pack for the target (binutils 2.40 for ARM) only warns that it ignores the flag.
        check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1; }"
            GRADE_REPORT_HAVE_PACKED_RELOCATIONS FAIL_REGEX "pack-relative-relocs ignored")
    else()
        check_cxx_source_runs("#include <iostream>\nint main() { std::cout << 1; }"
            GRADE_REPORT_HAVE_PACKED_RELOCATIONS)
    endif()
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()
# The check's result stays in the cache when the option is turned off afterwards.
if(GRADE_REPORT_PACK_RELOCATIONS AND GRADE_REPORT_HAVE_PACKED_RELOCATIONS)
    target_link_options(grade_report_program INTERFACE -Wl,-z,pack-relative-relocs)
elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND GRADE_REPORT_PACK_RELOCATIONS)
    message(STATUS "The toolchain cannot pack relative relocations (-Wl,-z,pack-relative-relocs: "
        "glibc 2.36 and, for x86, binutils 2.38 or newer): start-up applies them one by one")
endif()

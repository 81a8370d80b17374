# Every Linux architecture the program is built for, one entry each: the toolchain file
# (linux-cross.cmake), the test legs (tests/cmake/LinuxTests.cmake), the package checks and the
# release (Release.cmake) all follow from this table. Adding an architecture is its entry here
# and its presets in CMakePresets.json. Fields, separated by |:
#   1 Debian's name for it, which its presets and its package carry
#   2 the GNU triplet of Debian's cross compiler for it (package g++-<triplet>)
#   3 the qemu-user program that runs its programs here
#   4 the machine, as readelf names it
#   5 the Debian releases (by number, with spaces between) whose C library for it can make a
#     static PIE (rcrt1.o), or -; where it cannot, the program that links the runtimes in is a
#     plain static executable, not a PIE
#   6 the oldest Linux kernel its C library runs on, as the program's ABI note records it
#   7 the oldest CPU it claims, as qemu names it: its tests run there
#   8 qemu's CPU just below that claim, on which the program must fail, or - where qemu has none
#     that it can tell apart
#   9 a new CPU, on which the program runs once more
#  10 the CPU of a board that the README names for it, on which the whole suite runs too, or -
#
# The claims are the baselines of each Debian port, the same in Debian 12 and 13. s390x: qemu's z196 model asks for
# facilities that qemu does not emulate (cryptography, decimal floating point and others, none of
# which this program uses), so they are turned off; and qemu runs z196 instructions on older
# models too, so no model below it fails.
set(GRADE_REPORT_QEMU_Z196 "z196-base")
foreach(facility IN ITEMS klmd-sha-1 kimd-sha-1 km-tdea-192 km-tdea-128 km-dea kmc-tdea-192
        kmc-tdea-128 kmc-dea kmac-tdea-192 kmac-tdea-128 kmac-dea dateh2 cmpsceh pfpo dfphp dfp
        emon parseh hfpue hfpm nonqks csske asnlxr tods)
    string(APPEND GRADE_REPORT_QEMU_Z196 ",${facility}=off")
endforeach()

# The Debian releases whose own tools build these programs, each as <number>|<code name>|<the
# major version of GCC that its cross compilers are>. A build names its release's compilers by
# that version (<triplet>-g++-14), not by the unversioned names, which another release points at
# another GCC.
set(GRADE_REPORT_DEBIAN_RELEASES "12|bookworm|12" "13|trixie|14")

# grade_report_debian_release(<prefix>)
# Sets <prefix>_release (12, say) and <prefix>_gcc (its cross compilers' GCC) in the caller, for
# the Debian release this machine runs, from /etc/os-release; or sets <prefix>_problem to why it
# cannot: a system that is not one of the releases above.
function(grade_report_debian_release prefix)
    cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
    cmake_host_system_information(RESULT version QUERY DISTRIB_VERSION_ID)
    foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 number)
        list(GET fields 2 gcc)
        if(distribution STREQUAL "debian" AND version STREQUAL number)
            set(${prefix}_release ${number} PARENT_SCOPE)
            set(${prefix}_gcc ${gcc} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    string(REGEX REPLACE "\\|[^;]*" "" numbers "${GRADE_REPORT_DEBIAN_RELEASES}")
    list(JOIN numbers " or " numbers)
    string(CONCAT problem "this machine runs ${distribution} ${version}, not Debian ${numbers}, "
        "whose cross compilers the Linux builds are named for")
    set(${prefix}_problem "${problem}" PARENT_SCOPE)
endfunction()

set(GRADE_REPORT_LINUX_ARCHITECTURES
    "amd64|x86_64-linux-gnu|qemu-x86_64|Advanced Micro Devices X86-64|12 13|3.2.0|Opteron_G1|-|max|-"
    "arm64|aarch64-linux-gnu|qemu-aarch64|AArch64|12 13|3.7.0|cortex-a53|-|max|-"
    "armhf|arm-linux-gnueabihf|qemu-arm|ARM|-|3.2.0|cortex-a8|arm1176|max|cortex-a7"
    "armel|arm-linux-gnueabi|qemu-arm|ARM|-|3.2.0|arm926|ti925t|max|arm1176"
    "i386|i686-linux-gnu|qemu-i386|Intel 80386|12 13|3.2.0|pentium2|pentium|max|-"
    "ppc64el|powerpc64le-linux-gnu|qemu-ppc64le|PowerPC64|-|3.10.0|power8|power7|power10|-"
    "s390x|s390x-linux-gnu|qemu-s390x|IBM S/390|13|3.2.0|${GRADE_REPORT_QEMU_Z196}|-|max|-"
    "mips64el|mips64el-linux-gnuabi64|qemu-mips64el|MIPS R3000|-|3.2.0|5KEf|5Kf|Loongson-3A4000|-"
    "mipsel|mipsel-linux-gnu|qemu-mipsel|MIPS R3000|-|3.2.0|24Kf|4Kc|74Kf|-")

# grade_report_linux_architecture(<Debian name> <prefix>)
# Sets <prefix>_triplet, _qemu, _machine, _static_pie, _kernel, _oldest_cpu, _cpu_below,
# _new_cpu and _board_cpu in the caller from the entry of <Debian name>, or stops when the table has none.
function(grade_report_linux_architecture name prefix)
    foreach(entry IN LISTS GRADE_REPORT_LINUX_ARCHITECTURES)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 entry_name)
        if(entry_name STREQUAL name)
            set(index 1)
            foreach(field IN ITEMS triplet qemu machine static_pie kernel oldest_cpu cpu_below
                    new_cpu board_cpu)
                list(GET fields ${index} value)
                set(${prefix}_${field} "${value}" PARENT_SCOPE)
                math(EXPR index "${index} + 1")
            endforeach()
            return()
        endif()
    endforeach()
    string(REGEX REPLACE "\\|[^;]*" "" names "${GRADE_REPORT_LINUX_ARCHITECTURES}")
    list(JOIN names ", " names)
    message(FATAL_ERROR "No Linux architecture is called \"${name}\": cmake/LinuxArchitectures.cmake has ${names}")
endfunction()

# The Debian names of every entry, in the table's order.
set(GRADE_REPORT_LINUX_ARCHITECTURE_NAMES "")
foreach(entry IN LISTS GRADE_REPORT_LINUX_ARCHITECTURES)
    string(REGEX REPLACE "\\|.*" "" entry_name "${entry}")
    list(APPEND GRADE_REPORT_LINUX_ARCHITECTURE_NAMES ${entry_name})
endforeach()

# For scripts: `cmake -P cmake/LinuxArchitectures.cmake` prints the table, an entry a line, its
# fields separated by |.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(entry IN LISTS GRADE_REPORT_LINUX_ARCHITECTURES)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${entry}")
    endforeach()
endif()

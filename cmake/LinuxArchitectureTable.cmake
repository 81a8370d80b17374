# The table: every Linux architecture the program is built for, one entry each, and the Debian
# releases that build them, read by cmake/LinuxArchitectures.cmake, which checks each entry. The
# presets, the toolchain file, the test legs, the package checks, the dist and the documents' words
# on them all follow from it. Adding an architecture is its entry here, then
# `cmake -P cmake/ArchitecturePresets.cmake`, `cmake -P cmake/ArchitectureDocuments.cmake` and its
# cross compiler in debian/control (the tests hold all three to the table); adding a Debian release
# is its entry (below), its number in the RELEASES of the architectures that it carries, and the
# same two scripts.
#
# An architecture's entry is Debian's name for it, which its presets and its package carry, then
# its fields by name:
#   DESCRIPTION         what the name stands for, as its presets describe it
#   TRIPLET             the GNU triplet of Debian's cross compiler for it (package g++-<triplet>)
#   QEMU                the qemu-user program that runs its programs here
#   MACHINE             the machine, as readelf names it
#   RELEASES            the Debian releases (by number) that carry it as a release architecture;
#                       each of them builds it, and the first makes it for the dist
#   STATIC_PIE_RELEASES the Debian releases whose C library for it can make a static PIE
#                       (rcrt1.o), maybe none; where it cannot, the program that links the
#                       runtimes in is a plain static executable, not a PIE
#   KERNEL              the oldest Linux kernel its C library runs on, as the program's ABI note
#                       records it
#   OLDEST_CPU          the oldest CPU it claims, as qemu names it: its tests run there
#   CPU_BELOW           (optional) qemu's CPU just below that claim, on which the program must
#                       fail; left out where qemu has none that it can tell apart
#   NEW_CPU             a new CPU, on which the program runs once more
#   BOARD_CPU           (optional) the CPU of a board that the README names for it, on which the
#                       whole suite runs too

# The Debian releases whose own tools build these programs, oldest first, one entry each:
#   grade_report_debian_release_entry(<number> CODENAME <code name> GCC <major version>
#       [TESTING] [ALSO_BUILDS <Debian name>...])
# TESTING marks the release that is still Debian's testing: its /etc/os-release has no number
# (VERSION_ID), only the code name, and every message and document calls it "Debian <number>
# (<code name>)"; the flag goes once the release is out.
# GCC is the version that its cross compilers are: a build names its release's compilers by it
# (<triplet>-g++-14), not by the unversioned names, which another release points at another GCC.
# A release builds, and its suite tests, the architectures that it carries (those whose entries
# below name it in RELEASES), and those of ALSO_BUILDS, which its cross compilers build though it
# does not carry them; it leaves the others, which came after it or left before, to a release that
# builds them.
grade_report_debian_release_entry(12 CODENAME bookworm GCC 12 ALSO_BUILDS riscv64)
grade_report_debian_release_entry(13 CODENAME trixie GCC 14 ALSO_BUILDS mips64el mipsel)
grade_report_debian_release_entry(14 CODENAME forky GCC 16 TESTING)

# The claims are the baselines of each Debian port, the same in every release that carries it.
# s390x: qemu's z196 model asks for facilities that qemu does not emulate (cryptography, decimal floating point
# and others, none of which this program uses), so they are turned off; and qemu runs z196
# instructions on older models too, so no model below it fails.
set(GRADE_REPORT_QEMU_Z196 "z196-base")
foreach(facility IN ITEMS klmd-sha-1 kimd-sha-1 km-tdea-192 km-tdea-128 km-dea kmc-tdea-192
        kmc-tdea-128 kmc-dea kmac-tdea-192 kmac-tdea-128 kmac-dea dateh2 cmpsceh pfpo dfphp dfp
        emon parseh hfpue hfpm nonqks csske asnlxr tods)
    string(APPEND GRADE_REPORT_QEMU_Z196 ",${facility}=off")
endforeach()

grade_report_linux_architecture_entry(amd64
    DESCRIPTION "x86-64"
    TRIPLET x86_64-linux-gnu
    QEMU qemu-x86_64
    MACHINE "Advanced Micro Devices X86-64"
    RELEASES 12 13 14
    STATIC_PIE_RELEASES 12 13 14
    KERNEL 3.2.0
    OLDEST_CPU Opteron_G1
    NEW_CPU max)
grade_report_linux_architecture_entry(arm64
    DESCRIPTION "ARMv8-A, 64-bit"
    TRIPLET aarch64-linux-gnu
    QEMU qemu-aarch64
    MACHINE AArch64
    RELEASES 12 13 14
    STATIC_PIE_RELEASES 12 13 14
    KERNEL 3.7.0
    OLDEST_CPU cortex-a53
    NEW_CPU max)
grade_report_linux_architecture_entry(armhf
    DESCRIPTION "ARMv7, hard float"
    TRIPLET arm-linux-gnueabihf
    QEMU qemu-arm
    MACHINE ARM
    RELEASES 12 13 14
    STATIC_PIE_RELEASES
    KERNEL 3.2.0
    OLDEST_CPU cortex-a8
    CPU_BELOW arm1176
    NEW_CPU max
    BOARD_CPU cortex-a7)
grade_report_linux_architecture_entry(armel
    DESCRIPTION "ARMv5TE and newer, the Raspberry Pi Zero and 1 included"
    TRIPLET arm-linux-gnueabi
    QEMU qemu-arm
    MACHINE ARM
    RELEASES 12 13
    STATIC_PIE_RELEASES
    KERNEL 3.2.0
    OLDEST_CPU arm926
    CPU_BELOW ti925t
    NEW_CPU max
    BOARD_CPU arm1176)
grade_report_linux_architecture_entry(i386
    DESCRIPTION "i686"
    TRIPLET i686-linux-gnu
    QEMU qemu-i386
    MACHINE "Intel 80386"
    RELEASES 12 13 14
    STATIC_PIE_RELEASES 12 13 14
    KERNEL 3.2.0
    OLDEST_CPU pentium2
    CPU_BELOW pentium
    NEW_CPU max)
grade_report_linux_architecture_entry(ppc64el
    DESCRIPTION "POWER8, little-endian"
    TRIPLET powerpc64le-linux-gnu
    QEMU qemu-ppc64le
    MACHINE PowerPC64
    RELEASES 12 13 14
    STATIC_PIE_RELEASES
    KERNEL 3.10.0
    OLDEST_CPU power8
    CPU_BELOW power7
    NEW_CPU power10)
grade_report_linux_architecture_entry(s390x
    DESCRIPTION "IBM Z, z196"
    TRIPLET s390x-linux-gnu
    QEMU qemu-s390x
    MACHINE "IBM S/390"
    RELEASES 12 13 14
    STATIC_PIE_RELEASES 13 14
    KERNEL 3.2.0
    OLDEST_CPU ${GRADE_REPORT_QEMU_Z196}
    NEW_CPU max)
grade_report_linux_architecture_entry(mips64el
    DESCRIPTION "MIPS64 release 2, little-endian"
    TRIPLET mips64el-linux-gnuabi64
    QEMU qemu-mips64el
    MACHINE "MIPS R3000"
    RELEASES 12
    STATIC_PIE_RELEASES
    KERNEL 3.2.0
    OLDEST_CPU 5KEf
    CPU_BELOW 5Kf
    NEW_CPU Loongson-3A4000)
grade_report_linux_architecture_entry(mipsel
    DESCRIPTION "MIPS32 release 2, little-endian"
    TRIPLET mipsel-linux-gnu
    QEMU qemu-mipsel
    MACHINE "MIPS R3000"
    RELEASES 12
    STATIC_PIE_RELEASES
    KERNEL 3.2.0
    OLDEST_CPU 24Kf
    CPU_BELOW 4Kc
    NEW_CPU 74Kf)
# Debian 12's qemu (7.2) has no max CPU for it, so its new CPU is qemu's generic rv64, which adds
# the bit-manipulation extensions to the baseline.
grade_report_linux_architecture_entry(riscv64
    DESCRIPTION "RV64GC"
    TRIPLET riscv64-linux-gnu
    QEMU qemu-riscv64
    MACHINE RISC-V
    RELEASES 13 14
    STATIC_PIE_RELEASES 13 14
    KERNEL 4.15.0
    OLDEST_CPU sifive-u54
    CPU_BELOW sifive-e51
    NEW_CPU rv64)

# qemu has no LoongArch model below the LA464 that it can run a 64-bit program on.
grade_report_linux_architecture_entry(loong64
    DESCRIPTION "LoongArch64, LA464"
    TRIPLET loongarch64-linux-gnu
    QEMU qemu-loongarch64
    MACHINE LoongArch
    RELEASES 14
    STATIC_PIE_RELEASES 14
    KERNEL 5.19.0
    OLDEST_CPU la464
    NEW_CPU max)

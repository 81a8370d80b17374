#!/usr/bin/python3
"""Checks that grade_report.exe runs on the oldest x86 CPU its documents name.

Disassembles the program's code with objdump and lists every instruction that needs a newer CPU
than CPU (i586, the Pentium; or i686, the Pentium Pro). The linker's map, which the build writes
beside the program, says which bytes of .text are code and which function each lies in: the
linker puts data there too (the C++ runtime's exception tables), which must not be read as
instructions. Instructions in functions that run only once the CPU has said that it has them are
left aside.

    pe_cpu.py --objdump OBJDUMP --map MAP --cpu i686 EXE
"""
import argparse
import re
import subprocess
import sys

# What the Pentium Pro (i686) added to the Pentium's instructions.
I686 = re.compile(r"^(cmov[a-z]+|fcmov[a-z]+|f(u)?comip?|ud2|rdpmc)$")
# Later extensions: MMX, SSE and on (by their registers), and instructions of later CPUs.
LATER_REGISTERS = re.compile(r"%(mm[0-7]|[xyz]mm[0-9]+|k[0-7])\b")
LATER = re.compile(
    r"^(emms|fxsave|fxrstor|[ls]dmxcsr|[lms]fence|clflush\w*|prefetch\w*|movnti|popcnt|lzcnt|"
    r"movbe|crc32\w*|rdrand|rdseed|rdtscp|xgetbv|xsave\w*|xrstor\w*|sysenter|sysexit|"
    r"andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx|adcx|adox)$")
# tzcnt is encoded as rep bsf, which a CPU without it runs as bsf: the compiler uses it only
# where the two give the same result.
COMPATIBLE = {"tzcnt"}
# Functions that run only after cpuid has said that the CPU has what they use: the C++ runtime's
# std::random_device takes its hardware sources only then. GCC 16 mangles a function of internal
# linkage with an L before its name's length.
GUARDED = re.compile(r"^\.text\$_ZNSt12_GLOBAL__N_1L?\d+__x86_(rdrand|rdseed|rdseed_rdrand)EPv$")


def code_ranges(map_path):
    """(start, end, input section) for each input section of .text that holds code."""
    ranges = []
    in_text = False
    pending = None
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if re.match(r"^\S", line):
                in_text = line.split()[0] == ".text"
                continue
            if not in_text:
                continue
            fields = line.split()
            if re.match(r"^ \S", line) and not line.startswith(" *"):
                if len(fields) >= 3 and fields[1].startswith("0x"):
                    name, address, size = fields[0], fields[1], fields[2]
                else:
                    pending = fields[0]
                    continue
            elif pending and len(fields) >= 2 and fields[0].startswith("0x") and \
                    fields[1].startswith("0x"):
                name, address, size = pending, fields[0], fields[1]
            else:
                continue
            pending = None
            start, length = int(address, 16), int(size, 16)
            if length and re.match(r"^\.(text|init|fini)\b", name):
                ranges.append((start, start + length, name))
    return sorted(ranges)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--map", required=True)
    parser.add_argument("--cpu", required=True, choices=("i586", "i686"))
    parser.add_argument("exe")
    args = parser.parse_args()

    ranges = code_ranges(args.map)
    if not ranges:
        sys.exit(f"{args.map}: no code in .text")
    listing = subprocess.run([args.objdump, "-d", "--no-show-raw-insn", args.exe],
                             check=True, capture_output=True, text=True).stdout
    instruction = re.compile(r"^\s*([0-9a-f]+):\s+(?:(?:rep|repz|repnz|lock|data16|addr16)\s+)*"
                             r"([a-z][a-z0-9.]*)\b(.*)$")
    counts = {"code": 0, "i686": 0, "guarded": 0}
    beyond = []
    index = 0
    for line in listing.splitlines():
        found = instruction.match(line)
        if not found:
            continue
        address = int(found.group(1), 16)
        while index < len(ranges) and ranges[index][1] <= address:
            index += 1
        if index == len(ranges) or address < ranges[index][0]:
            continue  # data that the linker put in .text
        mnemonic, operands = found.group(2), found.group(3)
        counts["code"] += 1
        if mnemonic in COMPATIBLE:
            continue
        needs = None
        if LATER.match(mnemonic) or LATER_REGISTERS.search(operands):
            needs = "a CPU newer than the i686"
        elif I686.match(mnemonic):
            counts["i686"] += 1
            if args.cpu == "i586":
                needs = "an i686"
        if needs is None:
            continue
        if GUARDED.match(ranges[index][2]):
            counts["guarded"] += 1
            continue
        beyond.append(f"  {address:08x} in {ranges[index][2]}: {mnemonic}{operands} needs {needs}")

    if beyond:
        print(f"{args.exe}: {len(beyond)} instructions need more than an {args.cpu}:")
        print("\n".join(beyond[:40]))
        if len(beyond) > 40:
            print(f"  and {len(beyond) - 40} more")
        return 1
    print(f"{args.exe}: {counts['code']} instructions run on an {args.cpu} ({counts['i686']} of "
          f"them the i686's own; {counts['guarded']} more only after cpuid has found them)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks that a Debian package depends on a C library as new as its programs need.

Each ELF file that the package installs under usr/bin names, in its version needs (readelf -V),
the versions of the C library that it takes symbols from: GLIBC_2.34, say, which libc6 2.34 is
the first to have. The package's Depends must hold libc6 (>= V) with V at least the newest of
them. dpkg-shlibdeps works V out from the symbols that the program uses, so a version that names
no symbol, as GLIBC_ABI_DT_RELR (packed relative relocations, glibc 2.36), can be missed. Needs
Debian's python3-debian, dpkg-deb and readelf (binutils), which reads the files of every
architecture.

    package_depends.py PACKAGE.deb...     exits 1, naming each version not covered
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from debian import deb822
from debian.debian_support import Version

# The versions that are not a release number: the glibc release that first has each.
MARKERS = {"GLIBC_ABI_DT_RELR": "2.36"}


def needed_versions(program):
    """The C library versions in the program's version needs, as glibc release numbers."""
    output = subprocess.run(["readelf", "-V", "-W", str(program)], check=True,
                            capture_output=True, text=True).stdout
    versions = {}
    for name in re.findall(r"Name: (GLIBC_[A-Za-z0-9_.]+)", output):
        if re.fullmatch(r"GLIBC_[0-9]+(\.[0-9]+)*", name):
            versions[name] = name[len("GLIBC_"):]
        elif name in MARKERS:
            versions[name] = MARKERS[name]
        else:
            versions[name] = None
    return versions


def libc_minimum(depends):
    """The newest version that Depends asks of libc6 with >=, or None."""
    minimum = None
    for alternatives in deb822.PkgRelation.parse_relations(depends):
        for relation in alternatives:
            if relation["name"] == "libc6" and relation["version"] \
                    and relation["version"][0] in (">=", ">>", "="):
                version = Version(relation["version"][1])
                if minimum is None or version > minimum:
                    minimum = version
    return minimum


def check(deb):
    faults = []
    depends = subprocess.run(["dpkg-deb", "--field", str(deb), "Depends"], check=True,
                             capture_output=True, text=True).stdout.strip()
    minimum = libc_minimum(depends)
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "--extract", str(deb), tree], check=True)
        programs = [p for p in sorted((Path(tree) / "usr/bin").iterdir())
                    if p.read_bytes()[:4] == b"\x7fELF"]
        if not programs:
            faults.append(f"{deb.name}: no program in usr/bin")
        for program in programs:
            for name, release in sorted(needed_versions(program).items()):
                if release is None:
                    faults.append(f"{deb.name}: {program.name} needs {name}, which names no "
                                  "glibc release known here")
                elif minimum is None or Version(release) > minimum:
                    faults.append(f"{deb.name}: {program.name} needs {name} (glibc {release}), "
                                  f"but Depends: {depends or '(none)'}")
    return faults, minimum


def main():
    faults = []
    for name in sys.argv[1:]:
        found, minimum = check(Path(name))
        faults += found
        if not found:
            print(f"{Path(name).name}: depends on libc6 (>= {minimum}), which has every C "
                  "library version its programs need")
    if faults:
        print(*faults, sep="\n", file=sys.stderr)
        return 1
    return 0 if len(sys.argv) > 1 else 2


if __name__ == "__main__":
    sys.exit(main())

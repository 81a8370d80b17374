#!/usr/bin/python3
"""Checks that a Debian package depends on every library version that its programs need.

For each ELF program that the package installs under usr/bin, dpkg-shlibdeps works out what it
needs from the symbols that it takes from each library, by the symbols files of the libraries
installed here: libc6 (>= 2.34), libstdc++6 (>= 4.4), say. Debian 12's cannot see a version need
that no symbol names, as GLIBC_ABI_DT_RELR (packed relative relocations, glibc 2.36): readelf
lists those, and each must be one that NAMELESS_NEEDS knows. The package's Depends and Pre-Depends
must cover every need. A group of alternatives covers a package only as far as its weakest member
does: `libc6 (>= 2.2.5) | libc6 (>= 2.34)` asks for 2.2.5, `libc6 (>= 2.34) | other` for
nothing. Versions are compared as Debian compares them. Needs Debian's python3-debian, dpkg-deb
and dpkg-shlibdeps (dpkg-dev), readelf (binutils), which reads the files of every architecture,
and the libraries of the package's architecture installed.

    package_depends.py PACKAGE.deb...     exits 1, naming each need not covered
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from debian import deb822
from debian.debian_support import Version

# The needs that no symbol names, by the library file that they are of: the package and the
# version that first has each. A numbered GLIBC_ version is that glibc release.
NAMELESS_NEEDS = {("libc.so.6", "GLIBC_ABI_DT_RELR"): ("libc6", "2.36")}

# A package asked for at no particular version. Told apart by identity: Version's comparisons
# refuse what is not a version.
ANY_VERSION = object()


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def shlibdeps_needs(program, architecture):
    """What dpkg-shlibdeps says the program needs, as groups of alternatives."""
    with tempfile.TemporaryDirectory() as folder:
        # It reads debian/control, which may be empty, and finds the libraries of the
        # program's architecture, and that architecture's objdump where there is one.
        (Path(folder) / "debian").mkdir()
        (Path(folder) / "debian/control").touch()
        environment = dict(os.environ, DEB_HOST_ARCH=architecture)
        result = subprocess.run(["dpkg-shlibdeps", "-O", str(program.resolve())], cwd=folder,
                                env=environment, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"dpkg-shlibdeps failed on {program.name} (exit status "
                           f"{result.returncode}):\n{result.stderr.strip()}")
    relations = ""
    for line in result.stdout.splitlines():
        if line.startswith("shlibs:Depends="):
            relations = line[len("shlibs:Depends="):]
    return deb822.PkgRelation.parse_relations(relations)


def nameless_needs(program):
    """The version needs that no symbol of the program names, as (library file, version)."""
    needs = set()
    library = None
    in_needs = False
    for line in run("readelf", "-V", "-W", str(program)).splitlines():
        # The needs are the section .gnu.version_r, each under the library file it is of.
        if line.startswith("Version "):
            in_needs = line.startswith("Version needs section")
            library = None
        found = re.search(r"File: (\S+)", line)
        if found:
            library = found.group(1)
        found = re.search(r"Name: (\S+)", line)
        if found and library and in_needs:
            needs.add((library, found.group(1)))
    # An undefined symbol shows the version it is taken at as name@VERSION.
    named = set(re.findall(r" UND [^@\s]+@(\S+)", run("readelf", "--dyn-syms", "-W",
                                                       str(program))))
    return sorted((library, version) for library, version in needs if version not in named)


def nameless_relation(library, version):
    """The package and version that a need with no symbol asks for, or None if not known."""
    if (library, version) in NAMELESS_NEEDS:
        return NAMELESS_NEEDS[(library, version)]
    found = re.fullmatch(r"GLIBC_([0-9]+(\.[0-9]+)*)", version)
    if library == "libc.so.6" and found:
        return ("libc6", found.group(1))
    return None


def alternative_bound(relation, name):
    """What one alternative guarantees of the package name: a Version, ANY_VERSION or None."""
    if relation["name"] != name:
        return None
    if relation["version"] and relation["version"][0] in (">=", ">>", "="):
        return Version(relation["version"][1])
    return ANY_VERSION


def group_bound(group, name):
    """What a group of alternatives guarantees of the package name: its weakest member's."""
    bounds = [alternative_bound(relation, name) for relation in group]
    if any(bound is None for bound in bounds):
        return None
    if any(bound is ANY_VERSION for bound in bounds):
        return ANY_VERSION
    return min(bounds)


def stronger(first, second):
    """The stronger of two guarantees: a version over any version over none."""
    if first is None or first is ANY_VERSION:
        return second if second is not None else first
    if second is None or second is ANY_VERSION:
        return first
    return max(first, second)


def guaranteed(groups, name):
    """What the relations guarantee of the package name: the best that one group does."""
    best = None
    for group in groups:
        best = stronger(best, group_bound(group, name))
    return best


def covers(groups, name, version):
    """Whether the relations guarantee the package name at version (None: at any version)."""
    bound = guaranteed(groups, name)
    if bound is None:
        return False
    if version is None:
        return True
    return bound is not ANY_VERSION and bound >= Version(version)


def check(deb):
    """The faults of one package, and what its programs need, as text."""
    faults = []
    needed = []
    fields = {}
    for field in ("Architecture", "Depends", "Pre-Depends"):
        fields[field] = run("dpkg-deb", "--field", str(deb), field).strip()
    groups = deb822.PkgRelation.parse_relations(
        ", ".join(fields[field] for field in ("Pre-Depends", "Depends") if fields[field]))
    asked = fields["Depends"] or "(none)"
    with tempfile.TemporaryDirectory() as tree:
        run("dpkg-deb", "--extract", str(deb), tree)
        folder = Path(tree) / "usr/bin"
        programs = [p for p in sorted(folder.iterdir()) if p.read_bytes()[:4] == b"\x7fELF"] \
            if folder.is_dir() else []
        if not programs:
            faults.append(f"{deb.name}: no program in usr/bin")
        for program in programs:
            try:
                needs = shlibdeps_needs(program, fields["Architecture"])
            except RuntimeError as error:
                faults.append(f"{deb.name}: {error}")
                continue
            for group in needs:
                text = deb822.PkgRelation.str([group])
                needed.append(text)
                if not any(covers(groups, relation["name"],
                                  relation["version"][1] if relation["version"] else None)
                           for relation in group):
                    faults.append(f"{deb.name}: {program.name} needs {text} (dpkg-shlibdeps), "
                                  f"but Depends: {asked}")
            for library, version in nameless_needs(program):
                relation = nameless_relation(library, version)
                if relation is None:
                    faults.append(f"{deb.name}: {program.name} needs {version} of {library}, "
                                  "which no symbol names and no package version is known for")
                    continue
                text = f"{relation[0]} (>= {relation[1]})"
                needed.append(text)
                if not covers(groups, *relation):
                    faults.append(f"{deb.name}: {program.name} needs {version} of {library}, "
                                  f"which no symbol names (readelf -V): {text}, but Depends: "
                                  f"{asked}")
    return faults, ", ".join(dict.fromkeys(needed))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    faults = []
    for name in sys.argv[1:]:
        found, needed = check(Path(name))
        faults += found
        if not found:
            print(f"{Path(name).name}: Depends covers all that its programs need: {needed}")
    if faults:
        print(*faults, sep="\n", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

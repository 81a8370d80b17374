#!/usr/bin/python3
"""Shows that package_depends.py passes a package that asks what its program needs, and fails one
that asks less.

Two small C++ programs, built with the compiler given, take symbols from libc6, libstdc++6 and
libgcc-s1; the second has packed relative relocations, so that it also needs GLIBC_ABI_DT_RELR
(glibc 2.36), which no symbol names. What dpkg-shlibdeps says the first needs is the Depends of a
package that passes; each row of the table makes a fixture package with dpkg-deb from one of the
programs and a Depends made from that, and runs the check on it: 0, or 1 naming the fault. The
rows run the check's main() here, each program analysed once, as dpkg-shlibdeps is its slow part;
then the check runs as CI runs it, on a package that passes and one that fails, so that its exit
status and what it says of each are seen. Exits 77 (skipped), saying why, where a tool is missing.

    package_depends_faults.py --cxx COMPILER --scratch DIR
"""
import argparse
import contextlib
import io
import shutil
import subprocess
import sys
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "package_depends.py"
sys.dont_write_bytecode = True
sys.path.insert(0, str(CHECK.parent))

try:
    from debian import deb822
    from debian.debian_support import Version

    import package_depends  # noqa: E402 (after the lines above)
except ImportError as missing:
    print(f"package_depends test skipped: {missing} (Debian package python3-debian)")
    sys.exit(77)

# It takes a string from libstdc++, and the unwinding of its exception from libgcc_s.
SOURCE = """#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char **argv)
{
    try {
        if (argc > 1) {
            throw std::runtime_error(argv[1]);
        }
    } catch (const std::exception &error) {
        std::cerr << std::string(error.what()) << std::endl;
        return 1;
    }
    return 0;
}
"""
LIBRARIES = ("libc6", "libstdc++6", "libgcc-s1")


def shlibdeps(program, folder):
    (folder / "debian").mkdir(exist_ok=True)
    (folder / "debian/control").touch()
    output = subprocess.run(["dpkg-shlibdeps", "-O", str(program)], cwd=folder, check=True,
                            capture_output=True, text=True).stdout
    line = next(line for line in output.splitlines() if line.startswith("shlibs:Depends="))
    return deb822.PkgRelation.parse_relations(line[len("shlibs:Depends="):])


def with_version(groups, name, version, relation=">="):
    """The relations with the package name asked for at version (None: at no version)."""
    return [[dict(r, version=(relation, version) if version else None) if r["name"] == name
             else r for r in group] for group in groups]


def replaced(groups, name, alternatives):
    """The relations with the group of the package name replaced by alternatives (text)."""
    return [deb822.PkgRelation.parse_relations(alternatives)[0]
            if any(r["name"] == name for r in group) else group for group in groups]


def version_of(groups, name):
    return next(r["version"][1] for group in groups for r in group if r["name"] == name)


def package(folder, name, program, depends, architecture):
    """A package that installs program as usr/bin/program, with the Depends given."""
    tree = folder / name
    shutil.rmtree(tree, ignore_errors=True)
    (tree / "DEBIAN").mkdir(parents=True)
    if program:
        (tree / "usr/bin").mkdir(parents=True)
        shutil.copy(program, tree / "usr/bin/program")
    else:
        (tree / "usr/share/doc/fixture").mkdir(parents=True)
        (tree / "usr/share/doc/fixture/README").write_text("no program\n", encoding="ascii")
    (tree / "DEBIAN/control").write_text(
        f"Package: fixture\nVersion: 1\nArchitecture: {architecture}\n"
        f"Maintainer: nobody <nobody@example.com>\nDepends: {depends}\n"
        "Description: a package for the dependency check\n", encoding="ascii")
    deb = folder / f"{name}.deb"
    subprocess.run(["dpkg-deb", "-Zgzip", "--root-owner-group", "--build", str(tree), str(deb)],
                   check=True, capture_output=True)
    return deb


def remembering(function):
    """function(program, architecture), called once for each program's contents."""
    said = {}

    def remembered(program, architecture):
        key = (program.read_bytes(), architecture)
        if key not in said:
            said[key] = function(program, architecture)
        return said[key]
    return remembered


def check_here(*debs):
    """The check's exit status, and what it wrote, run here."""
    written = io.StringIO()
    sys.argv = [str(CHECK), *map(str, debs)]
    with contextlib.redirect_stdout(written), contextlib.redirect_stderr(written):
        status = package_depends.main()
    return status, written.getvalue().strip()


def check_as_ci(*debs):
    result = subprocess.run([sys.executable, "-B", str(CHECK), *map(str, debs)],
                            capture_output=True, text=True)
    return result.returncode, (result.stdout + result.stderr).strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    missing = [f"{tool} (Debian package {package_name})" for tool, package_name in
               (("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("readelf", "binutils"))
               if not shutil.which(tool)]
    if missing:
        print(f"package_depends test skipped: not found: {', '.join(missing)}")
        return 77
    folder = Path(args.scratch)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    (folder / "program.cpp").write_text(SOURCE, encoding="ascii")
    programs = {}
    for name, options in (("plain", []), ("packed", ["-Wl,-z,pack-relative-relocs"])):
        programs[name] = folder / name
        subprocess.run([args.cxx, "-std=c++17", "-O2", *options, "-o", str(programs[name]),
                        str(folder / "program.cpp")], check=True)
    architecture = subprocess.run(["dpkg", "--print-architecture"], check=True,
                                  capture_output=True, text=True).stdout.strip()

    exact = shlibdeps(programs["plain"], folder)
    packed = shlibdeps(programs["packed"], folder)
    named = {r["name"] for group in exact for r in group}
    versioned = all(r["version"] for group in exact for r in group)
    readelf = subprocess.run(["readelf", "-V", "-W", str(programs["packed"])], check=True,
                             capture_output=True, text=True).stdout
    if not set(LIBRARIES) <= named or not versioned or "GLIBC_ABI_DT_RELR" not in readelf:
        print(f"the fixtures cannot show the faults: dpkg-shlibdeps says the program needs "
              f"{deb822.PkgRelation.str(exact)} (each of {', '.join(LIBRARIES)} at a version "
              f"wanted), and the packed one needs GLIBC_ABI_DT_RELR: "
              f"{'GLIBC_ABI_DT_RELR' in readelf}", file=sys.stderr)
        return 1
    libc = version_of(exact, "libc6")
    packed_libc = max(Version(libc), Version("2.36"))
    if Version(libc) >= Version("2.36"):
        print(f"the fixtures cannot show the faults: the plain program needs libc6 (>= {libc}), "
              "as new as the packed one's GLIBC_ABI_DT_RELR", file=sys.stderr)
        return 1

    # Each row: the program, the Depends, and what the check must say, None where it passes.
    # "2.4" is older than 2.34 as Debian compares versions, newer as text; "~" sorts before
    # the end of a version.
    rows = [
        ("exact", "plain", exact, None),
        ("libstdc++6 without a version", "plain", with_version(exact, "libstdc++6", None),
         "needs libstdc++6"),
        ("libgcc-s1 left out", "plain", [g for g in exact if g[0]["name"] != "libgcc-s1"],
         "needs libgcc-s1"),
        ("libc6 2.4", "plain", with_version(exact, "libc6", "2.4"), "needs libc6"),
        ("libc6 just below", "plain", with_version(exact, "libc6", f"{libc}~"), "needs libc6"),
        # An upper bound guarantees no version; the exact one guarantees itself.
        ("libstdc++6 below a newer one", "plain", with_version(exact, "libstdc++6", "99", "<<"),
         "needs libstdc++6"),
        ("libstdc++6 at most a newer one", "plain",
         with_version(exact, "libstdc++6", "99", "<="), "needs libstdc++6"),
        ("libc6 exactly", "plain", with_version(exact, "libc6", libc, "="), None),
        ("or-group with an older libc6", "plain",
         replaced(exact, "libc6", f"libc6 (>= 2.2.5) | libc6 (>= {libc})"), "needs libc6"),
        ("or-group with another package", "plain",
         replaced(exact, "libc6", f"libc6 (>= {libc}) | libc-other"), "needs libc6"),
        # Debian 12's dpkg-shlibdeps gives it what the plain program needs; Debian 13's sees the
        # need, so the check fails it either way.
        ("packed, with the plain program's libc6", "packed", with_version(packed, "libc6", libc),
         f"libc6 (>= {packed_libc})"),
        ("packed, with glibc 2.36", "packed", with_version(packed, "libc6", str(packed_libc)),
         None),
        ("no program", None, exact, "no program in usr/bin"),
    ]
    failures = []
    debs = []
    package_depends.shlibdeps_needs = remembering(package_depends.shlibdeps_needs)
    for number, (name, program, groups, message) in enumerate(rows):
        depends = deb822.PkgRelation.str(groups)
        debs.append(package(folder, f"row{number}", programs.get(program), depends, architecture))
        status, said = check_here(debs[-1])
        if message is None and status != 0:
            failures.append(f"{name} (Depends: {depends}): failed (exit status {status}):\n{said}")
        elif message is not None and (status != 1 or message not in said):
            failures.append(f"{name} (Depends: {depends}): expected exit status 1 and "
                            f"{message!r}, got exit status {status}:\n{said}")
    if len(debs) != len(rows) or not debs:
        failures.append(f"ran {len(debs)} of the {len(rows)} rows")
    # As CI runs it: the exact package passes, the one whose libstdc++6 has no version fails.
    if len(debs) > 1:
        status, said = check_as_ci(debs[0], debs[1])
        if status != 1 or f"{debs[0].name}: Depends covers" not in said \
                or f"{debs[1].name}: program needs libstdc++6" not in said:
            failures.append(f"package_depends.py {debs[0].name} {debs[1].name}: exit status "
                            f"{status}, not 1, or not said of each:\n{said}")
    if failures:
        print(*failures, sep="\n", file=sys.stderr)
        return 1
    print(f"package_depends.py passed the packages that ask what their programs need "
          f"({deb822.PkgRelation.str(exact)}, libc6 (>= {packed_libc}) with packed relocations) "
          f"and failed each of {sum(row[3] is not None for row in rows)} that ask less")
    return 0


if __name__ == "__main__":
    sys.exit(main())

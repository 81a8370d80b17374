#!/usr/bin/python3
"""Shows that buildinfo.py passes a whole folder and names each fault of one that is not.

A small folder laid out as a part of the dist: a .buildinfo as dpkg-genbuildinfo writes one,
listing a package, a program and the file that names the commit, and the source package, a .dsc
as dpkg-source writes one, listing its tarball. Whole, it passes; with each fault of the table,
the check fails, naming it. Exits 77 (skipped) without python3-debian.

    buildinfo_faults.py --scratch DIR
"""
import argparse
import hashlib
import importlib.util
import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True
# Skipped without python3-debian alone: any other fault of the import is the check's own.
if importlib.util.find_spec("debian") is None:
    print("buildinfo check skipped: no module named debian (Debian package python3-debian)")
    sys.exit(77)
# The check lives with the dist that runs it.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "cmake"))
import buildinfo  # noqa: E402 (after the lines above)

FILES = {
    "grade-report_4.5.6_amd64.deb": b"a package\n",
    "grade_report-4.5.6-linux-amd64.tar.gz": b"a program\n",
    "grade_report-4.5.6-debian12-commit.txt": b"0123abcd\n",
}
TARBALL = ("grade-report_4.5.6.tar.xz", b"the source\n")


def listing(files):
    return "".join(f" {hashlib.sha256(data).hexdigest()} {len(data)} {name}\n"
                   for name, data in files.items())


def source_package(version="4.5.6"):
    name, data = TARBALL
    return (f"Format: 3.0 (native)\nSource: grade-report\nVersion: {version}\n"
            f"Checksums-Sha256:\n{listing({name: data})}")


def record(files, drop=""):
    sums = listing(files)
    fields = {
        "Format": " 1.0\n", "Source": " grade-report\n", "Binary": " grade-report\n",
        "Architecture": " amd64\n", "Version": " 4.5.6\n", "Checksums-Sha256": "\n" + sums,
        "Build-Origin": " Debian\n", "Build-Architecture": " amd64\n",
        "Build-Date": " Fri, 25 Dec 2026 12:00:00 +0000\n",
        "Installed-Build-Depends": "\n cmake (= 3.25.1-1)\n",
    }
    return "".join(f"{name}:{value}" for name, value in fields.items() if name != drop)


def make_folder(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in FILES.items():
        (folder / name).write_bytes(data)
    (folder / "grade-report_4.5.6_amd64.buildinfo").write_text(record(FILES), encoding="utf-8")
    (folder / TARBALL[0]).write_bytes(TARBALL[1])
    (folder / "grade-report_4.5.6.dsc").write_text(source_package(), encoding="utf-8")
    (folder / "SHA256SUMS").write_text("", encoding="ascii")


def changed(folder):
    (folder / "grade_report-4.5.6-linux-amd64.tar.gz").write_bytes(b"another program\n")


def lost(folder):
    (folder / "grade-report_4.5.6_amd64.deb").unlink()


def unlisted(folder):
    (folder / "notes.txt").write_text("x\n", encoding="ascii")


def commit_unlisted(folder):
    files = {name: data for name, data in FILES.items() if not name.endswith("-commit.txt")}
    (folder / "grade-report_4.5.6_amd64.buildinfo").write_text(record(files))


def no_sums(folder):
    (folder / "grade-report_4.5.6_amd64.buildinfo").write_text(record(FILES, "Checksums-Sha256"))


def tarball_changed(folder):
    (folder / TARBALL[0]).write_bytes(b"other source\n")


def source_of_another_version(folder):
    (folder / "grade-report_4.5.6.dsc").write_text(source_package("4.5.7"), encoding="utf-8")


def source_package_lost(folder):
    (folder / "grade-report_4.5.6.dsc").unlink()


def two_paragraphs(folder):
    with open(folder / "grade-report_4.5.6_amd64.buildinfo", "a", encoding="utf-8") as text:
        text.write("\nFormat: 1.0\n")


# Each fault, with what the check must say of it.
CASES = [
    ("whole", None, None),
    ("changed", changed, "grade_report-4.5.6-linux-amd64.tar.gz does not have the size and sum"),
    ("lost", lost, "lists grade-report_4.5.6_amd64.deb, which is not in"),
    ("unlisted", unlisted, "notes.txt is listed by no .buildinfo"),
    ("commit_unlisted", commit_unlisted,
     "grade_report-4.5.6-debian12-commit.txt is listed by no .buildinfo"),
    ("no_sums", no_sums, "no Checksums-Sha256 field"),
    ("two_paragraphs", two_paragraphs, "2 paragraphs, not one"),
    ("tarball_changed", tarball_changed,
     "grade-report_4.5.6.tar.xz does not have the size and sum that grade-report_4.5.6.dsc gives"),
    ("source_of_another_version", source_of_another_version,
     "grade-report_4.5.6.dsc is grade-report 4.5.7, but a .buildinfo was built from grade-report"
     " 4.5.6"),
    ("source_package_lost", source_package_lost,
     "grade-report_4.5.6.tar.xz is listed by no .buildinfo or .dsc"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    failures = []
    for name, fault, message in CASES:
        folder = Path(args.scratch) / name
        make_folder(folder)
        if fault is not None:
            fault(folder)
        faults = buildinfo.check(folder)
        if message is None and faults:
            failures.append(f"{name}: {faults}")
        elif message is not None and not any(message in found for found in faults):
            failures.append(f"{name}: expected a fault saying {message!r}, got {faults}")
    if failures:
        print(*failures, sep="\n", file=sys.stderr)
        return 1
    print(f"buildinfo.py passed the whole folder and named each of {len(CASES) - 1} faults")
    return 0


if __name__ == "__main__":
    sys.exit(main())

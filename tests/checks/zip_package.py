#!/usr/bin/python3
"""Checks the Windows zip that the Windows build makes: what a user downloads.

One folder named as the zip, holding the program as it was built (stripped, small, and passing
every check of pe_file.py), README.md and LICENSE with CR LF line ends, and the README's
picture, so that every relative link of the README finds its file, NOTICES as the build wrote
it, with CR LF line ends too: the notices of the code linked in, the MinGW-w64 runtime's ZPL 2.1
and gdtoa's Lucent notice among them, and GCC's runtime library exception; and the manual page as
plain text, as the build wrote it, with CR LF line ends, every byte printable ASCII (no roff and
no overstrike left). Beside the zip, a .sha256 file that sha256sum -c accepts.

    zip_package.py --zip ZIP --build-dir DIR --scratch DIR --readme README.md
        --exports DIR --license LICENSE --version VERSION --description TEXT
"""
import argparse
import hashlib
import shutil
import sys
import zipfile
from pathlib import Path

# The tests write nothing into the source tree, whatever the environment says.
sys.dont_write_bytecode = True
import pe_file  # noqa: E402 (after the line above)
import shipped_links  # noqa: E402

# Stripped, the program is about 1.1 MB (BUILDING.md gives each release's size, which
# windows.size_as_documented holds); with its symbols, it is several times that.
MAX_PROGRAM_BYTES = 1_200_000
# What the notices of MinGW-w64's runtime and of GCC's must say, as their copyright files do,
# however those break their lines: the ZPL 2.1's clause on binary forms, gdtoa's Lucent notice and
# GCC's runtime library exception.
NOTICES = (
    "Redistributions in binary form must reproduce the accompanying copyright notice",
    "appear in supporting documentation, and that the name of Lucent",
    "GCC RUNTIME LIBRARY EXCEPTION",
)


# A line that the manual page shows as the default program writes it.
MANUAL_LINE = b"Your grade is D"


def check_checksum(package):
    checksum_file = package.with_name(package.name + ".sha256")
    if not checksum_file.exists():
        return [f"{checksum_file.name} beside the zip"]
    expected = f"{hashlib.sha256(package.read_bytes()).hexdigest()}  {package.name}\n"
    found = checksum_file.read_text(encoding="ascii")
    if found != expected:
        return [f"{checksum_file.name} holding {expected!r} (holds {found!r})"]
    return []


def check_contents(package, build_dir, readme, license_file):
    folder = package.stem
    with zipfile.ZipFile(package) as archive:
        names = sorted(archive.namelist())
        shipped = ("grade_report.exe", "README.md", "LICENSE", "NOTICES", "grade_report.txt",
                   "docs/grade_report.png")
        expected = sorted(f"{folder}/{name}" for name in shipped)
        if names != expected:
            return [f"exactly {expected} (holds {names})"], None
        program = archive.read(f"{folder}/grade_report.exe")
        failures = []
        in_folder = {name[len(folder) + 1:] for name in names}
        readme_text = archive.read(f"{folder}/README.md").decode("utf-8")
        for target in shipped_links.missing(readme_text, in_folder):
            failures.append(f"{target}, which README.md links to")
        if archive.read(f"{folder}/docs/grade_report.png") != Path(
                readme).with_name("docs").joinpath("grade_report.png").read_bytes():
            failures.append("docs/grade_report.png as in the repository")
        for name, source in (("README.md", readme), ("LICENSE", license_file)):
            text = Path(source).read_bytes().replace(b"\n", b"\r\n")
            if archive.read(f"{folder}/{name}") != text:
                failures.append(f"{name} as in the repository, with CR LF line ends")
        notices = archive.read(f"{folder}/NOTICES")
        if notices != (Path(build_dir) / "crlf" / "NOTICES").read_bytes():
            failures.append("NOTICES as the build wrote it")
        if notices.count(b"\n") != notices.count(b"\r\n"):
            failures.append("NOTICES with CR LF line ends")
        words = " ".join(notices.decode("utf-8").split())
        failures += [f"NOTICES saying {text!r}" for text in NOTICES if text not in words]
        manual = archive.read(f"{folder}/grade_report.txt")
        if manual != (Path(build_dir) / "crlf" / "grade_report.txt").read_bytes():
            failures.append("grade_report.txt as the build wrote it")
        lines = manual.split(b"\r\n")
        if manual.count(b"\n") != manual.count(b"\r\n") or not all(
                all(32 <= byte < 127 for byte in line) for line in lines):
            failures.append("grade_report.txt in printable ASCII, its lines ended by CR LF")
        if not any(line.startswith(b"NAME") for line in lines) or MANUAL_LINE not in manual:
            failures.append(f"grade_report.txt with the manual page's NAME and {MANUAL_LINE!r}")
    if program != (Path(build_dir) / "grade_report.exe").read_bytes():
        failures.append("grade_report.exe as built and tested")
    if len(program) > MAX_PROGRAM_BYTES:
        failures.append(f"grade_report.exe of at most {MAX_PROGRAM_BYTES} bytes (is {len(program)})")
    return failures, program


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    pe_file.add_arguments(parser)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--readme", required=True)
    args = parser.parse_args()

    package = Path(args.zip)
    shutil.rmtree(args.scratch, ignore_errors=True)
    Path(args.scratch).mkdir(parents=True)
    failures, program = check_contents(package, args.build_dir, args.readme, args.license)
    failures += check_checksum(package)
    if program is not None:
        extracted = Path(args.scratch) / "grade_report.exe"
        extracted.write_bytes(program)
        failures += pe_file.check(
            extracted, args.exports, args.license, args.version, args.description
        )
    if failures:
        print(f"{package} lacks:", *failures, sep="\n  ", file=sys.stderr)
        return 1
    print(f"{package}: {package.stem}/ holds grade_report.exe ({len(program)} bytes), "
          "README.md, LICENSE, NOTICES, the manual page as text and the README's picture")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks the .buildinfo files of a folder of the dist, read as Debian's tools read them.

Each is one paragraph of Debian's control format with the fields that dpkg-genbuildinfo writes,
and every file that its Checksums-Sha256 field lists is in the folder with that size and sum.
Every other file of the folder is listed by one of them, the files that name the commit
(*-commit.txt) too, but SHA256SUMS. Needs Debian's python3-debian.

    buildinfo.py --folder DIR
"""
import argparse
import hashlib
import sys
from pathlib import Path

from debian import deb822

FIELDS = ("Format", "Source", "Binary", "Architecture", "Version", "Checksums-Sha256",
          "Build-Origin", "Build-Architecture", "Build-Date", "Installed-Build-Depends")


def not_recorded(path):
    return path.name == "SHA256SUMS"


def check_one(buildinfo, folder):
    """The faults of one .buildinfo, and the names of the files it lists."""
    with open(buildinfo, encoding="utf-8") as text:
        paragraphs = list(deb822.BuildInfo.iter_paragraphs(text, use_apt_pkg=False))
    if len(paragraphs) != 1:
        return [f"{buildinfo.name}: {len(paragraphs)} paragraphs, not one"], set()
    record = paragraphs[0]
    faults = [f"{buildinfo.name}: no {field} field" for field in FIELDS if field not in record]
    if faults:
        return faults, set()
    if record["Format"] != "1.0":
        faults.append(f"{buildinfo.name}: Format {record['Format']}, not 1.0")
    listed = set()
    for entry in record["Checksums-Sha256"]:
        name = entry["name"]
        listed.add(name)
        path = folder / name
        if not path.is_file():
            faults.append(f"{buildinfo.name} lists {name}, which is not in {folder}")
            continue
        data = path.read_bytes()
        if str(len(data)) != entry["size"] or hashlib.sha256(data).hexdigest() != entry["sha256"]:
            faults.append(f"{name} does not have the size and sum that {buildinfo.name} gives")
    if not listed:
        faults.append(f"{buildinfo.name} lists no file")
    return faults, listed


def check(folder):
    folder = Path(folder)
    records = sorted(folder.glob("*.buildinfo"))
    if not records:
        return [f"{folder} holds no .buildinfo"]
    faults = []
    listed = set()
    for buildinfo in records:
        found, names = check_one(buildinfo, folder)
        faults += found
        listed |= names
    for path in sorted(folder.iterdir()):
        if path.suffix != ".buildinfo" and not not_recorded(path) and path.name not in listed:
            faults.append(f"{path.name} is listed by no .buildinfo")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True)
    args = parser.parse_args()
    faults = check(args.folder)
    if faults:
        print(*faults, sep="\n", file=sys.stderr)
        return 1
    count = len(list(Path(args.folder).glob("*.buildinfo")))
    print(f"{args.folder}: {count} .buildinfo files, every file they list has its sum, and they "
          "list every file")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks the .buildinfo files of a folder of the dist, read as Debian's tools read them.

Each is one paragraph of Debian's control format with the fields that dpkg-genbuildinfo writes,
and every file that its Checksums-Sha256 field lists is in the folder with that size and sum.
The source package that the builds were made from, where the folder holds it, is one .dsc, of the
source and version that each .buildinfo names, and the tarball that its Checksums-Sha256 lists
with that size and sum. Every other file of the folder is listed by one of them, the files that
name the commit (*-commit.txt) too, but SHA256SUMS. A .dsc of another source, that of the C
library that the programs carry, lists its own files with their sizes and sums. Needs Debian's
python3-debian.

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


def read_one(path, kind):
    """The one paragraph of a file in Debian's control format, or the fault that it is not."""
    with open(path, encoding="utf-8") as text:
        paragraphs = list(kind.iter_paragraphs(text, use_apt_pkg=False))
    if len(paragraphs) != 1:
        return None, [f"{path.name}: {len(paragraphs)} paragraphs, not one"]
    return paragraphs[0], []


def check_listed(record, lister, folder):
    """The faults of the files that a record's Checksums-Sha256 lists, and their names."""
    faults = []
    listed = set()
    for entry in record["Checksums-Sha256"]:
        name = entry["name"]
        listed.add(name)
        path = folder / name
        if not path.is_file():
            faults.append(f"{lister.name} lists {name}, which is not in {folder}")
            continue
        data = path.read_bytes()
        if str(len(data)) != entry["size"] or hashlib.sha256(data).hexdigest() != entry["sha256"]:
            faults.append(f"{name} does not have the size and sum that {lister.name} gives")
    if not listed:
        faults.append(f"{lister.name} lists no file")
    return faults, listed


def check_one(buildinfo, folder):
    """The faults of one .buildinfo, the names of the files it lists, and its source."""
    record, faults = read_one(buildinfo, deb822.BuildInfo)
    if record is None:
        return faults, set(), None
    faults = [f"{buildinfo.name}: no {field} field" for field in FIELDS if field not in record]
    if faults:
        return faults, set(), None
    if record["Format"] != "1.0":
        faults.append(f"{buildinfo.name}: Format {record['Format']}, not 1.0")
    found, listed = check_listed(record, buildinfo, folder)
    return faults + found, listed, (record["Source"].split()[0], record["Version"])


def check_source(dsc, folder, sources):
    """The faults of a .dsc, the names of its files, and whether it is the builds' source."""
    record, faults = read_one(dsc, deb822.Dsc)
    if record is None:
        return faults, set(), False
    missing = [field for field in ("Source", "Version", "Checksums-Sha256") if field not in record]
    if missing:
        return [f"{dsc.name}: no {field} field" for field in missing], set(), False
    faults, listed = check_listed(record, dsc, folder)
    if record["Source"] not in {name for name, _ in sources}:
        return faults, listed | {dsc.name}, False
    for source in sorted(sources - {(record["Source"], record["Version"])}):
        faults.append(f"{dsc.name} is {record['Source']} {record['Version']}, but a .buildinfo "
                      f"was built from {source[0]} {source[1]}")
    return faults, listed | {dsc.name}, True


def check(folder):
    folder = Path(folder)
    records = sorted(folder.glob("*.buildinfo"))
    if not records:
        return [f"{folder} holds no .buildinfo"]
    faults = []
    listed = set()
    sources = set()
    for buildinfo in records:
        found, names, source = check_one(buildinfo, folder)
        faults += found
        listed |= names
        if source is not None:
            sources.add(source)
    own = 0
    for dsc in sorted(folder.glob("*.dsc")):
        found, names, of_builds = check_source(dsc, folder, sources)
        faults += found
        listed |= names
        own += of_builds
    if own > 1:
        faults.append(f"{folder} holds {own} source packages, not one")
    for path in sorted(folder.iterdir()):
        if path.suffix != ".buildinfo" and not not_recorded(path) and path.name not in listed:
            faults.append(f"{path.name} is listed by no .buildinfo or .dsc")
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
    print(f"{args.folder}: {count} .buildinfo files, every file they and the source package list "
          "has its sum, and they list every file")
    return 0


if __name__ == "__main__":
    sys.exit(main())

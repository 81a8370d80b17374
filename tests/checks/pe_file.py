#!/usr/bin/python3
"""Checks what a Windows user relies on in grade_report.exe, read with pefile.

A 32-bit console program for Windows XP (NT 5.1) and later, with ASLR and DEP, that imports only
functions Windows XP's KERNEL32.dll and msvcrt.dll export, stripped, and carrying its version
resource and application manifest.

    pe_file.py --exports DIR --license LICENSE --version VERSION --description TEXT EXE

With --imports-only, just the imports (for a program built by hand: no DLL of the compiler's):

    pe_file.py --exports DIR --imports-only EXE
"""
import argparse
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pefile

OLDEST_WINDOWS = (5, 1)  # Windows XP
SYSTEM_DLLS = ("KERNEL32.dll", "msvcrt.dll")
RT_MANIFEST = 24
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"


def read_exports(directory):
    """The names each system DLL exports on Windows XP, by upper-case DLL name."""
    exports = {}
    for dll in SYSTEM_DLLS:
        lines = (Path(directory) / f"{dll}.txt").read_text(encoding="ascii").splitlines()
        exports[dll.upper()] = {line for line in lines if line and not line.startswith("#")}
    return exports


def check_headers(pe):
    failures = []
    header = pe.OPTIONAL_HEADER
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]:
        failures.append(f"machine Intel 80386 (is {pe.FILE_HEADER.Machine:#x})")
    if header.Magic != pefile.OPTIONAL_HEADER_MAGIC_PE:
        failures.append(f"a PE32 optional header (magic is {header.Magic:#x})")
    if header.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]:
        failures.append(f"the console subsystem (is {header.Subsystem})")
    for flag in ("IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE", "IMAGE_DLLCHARACTERISTICS_NX_COMPAT"):
        if not header.DllCharacteristics & pefile.DLL_CHARACTERISTICS[flag]:
            failures.append(f"{flag} (ASLR and DEP)")
    for name in ("OperatingSystem", "Subsystem"):
        version = (getattr(header, f"Major{name}Version"), getattr(header, f"Minor{name}Version"))
        if version != OLDEST_WINDOWS:
            failures.append(f"{name} version 5.1, Windows XP (is {version[0]}.{version[1]})")
    if pe.FILE_HEADER.NumberOfSymbols or any(s.Name.startswith(b"/") for s in pe.sections):
        failures.append("no symbols or debugging sections (stripped)")
    return failures


def check_imports(pe, exports):
    failures = []
    imports = getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
    if not imports:
        failures.append("an import table")
    for entry in imports:
        dll = entry.dll.decode("ascii")
        known = exports.get(dll.upper())
        if known is None:
            failures.append(f"no import from {dll}: only {' and '.join(SYSTEM_DLLS)}")
            continue
        for function in entry.imports:
            if function.name is None:
                failures.append(f"{dll} ordinal {function.ordinal}: imports by name only")
            elif function.name.decode("ascii") not in known:
                failures.append(
                    f"{dll}!{function.name.decode('ascii')}: not exported by Windows XP"
                )
    return failures


def string_table(pe):
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    return {k.decode(): v.decode() for k, v in table.entries.items()}
    return {}


def check_version(pe, version, description, copyright_line):
    failures = []
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    parts = [int(part) for part in version.split(".")] + [0]
    packed = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])
    if not fixed:
        failures.append("a version resource")
    else:
        for name in ("File", "Product"):
            found = (getattr(fixed[0], f"{name}VersionMS"), getattr(fixed[0], f"{name}VersionLS"))
            if found != packed:
                failures.append(f"binary {name}Version {version}.0")
    expected = {
        "FileDescription": description,
        "FileVersion": version,
        "InternalName": "grade_report",
        "LegalCopyright": copyright_line,
        "OriginalFilename": "grade_report.exe",
        "ProductName": "grade_report",
        "ProductVersion": version,
    }
    strings = string_table(pe)
    for key, value in expected.items():
        if strings.get(key) != value:
            failures.append(f"version string {key} {value!r} (is {strings.get(key)!r})")
    return failures


def manifests(pe):
    """(resource id, bytes) of each RT_MANIFEST resource."""
    found = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != RT_MANIFEST:
            continue
        for resource in kind.directory.entries:
            for language in resource.directory.entries:
                data = language.data.struct
                found.append((resource.id, pe.get_data(data.OffsetToData, data.Size)))
    return found


def check_manifest(pe):
    found = manifests(pe)
    if [resource_id for resource_id, _ in found] != [1]:
        ids = [resource_id for resource_id, _ in found]
        return [f"one application manifest, as resource 1 (manifest resources: {ids})"]
    failures = []
    root = ElementTree.fromstring(found[0][1])
    levels = [e.get("level") for e in root.iter(f"{ASM_V3}requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        failures.append(f"requestedExecutionLevel asInvoker (is {levels})")
    ids = {e.get("Id") for e in root.iter(f"{COMPATIBILITY}supportedOS")}
    for guid, system in SUPPORTED_OS.items():
        if guid not in ids:
            failures.append(f"supportedOS {system} {guid}")
    for guid in ids - SUPPORTED_OS.keys():
        failures.append(f"no supportedOS beyond those known (has {guid})")
    return failures


def check(exe, exports_dir, license_file, version, description):
    """Every property the file lacks, as a list of sentences; empty when it has them all."""
    copyright_line = next(
        line
        for line in Path(license_file).read_text(encoding="utf-8").splitlines()
        if line.startswith("Copyright ")
    )
    pe = pefile.PE(str(exe))
    return (
        check_headers(pe)
        + check_imports(pe, read_exports(exports_dir))
        + check_version(pe, version, description, copyright_line)
        + check_manifest(pe)
    )


def add_arguments(parser, required=True):
    parser.add_argument("--exports", required=True, help="the lists of Windows XP's exports")
    parser.add_argument("--license", required=required, help="LICENSE, for the copyright line")
    parser.add_argument("--version", required=required, help="the project's version, as CMakeLists.txt gives it")
    parser.add_argument("--description", required=required, help="the project's description")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    imports_only = "--imports-only" in sys.argv
    add_arguments(parser, required=not imports_only)
    parser.add_argument("--imports-only", action="store_true", help="check the imports alone")
    parser.add_argument("exe")
    args = parser.parse_args()
    if imports_only:
        failures = check_imports(pefile.PE(args.exe), read_exports(args.exports))
        done = "imports only what Windows XP's KERNEL32.dll and msvcrt.dll export"
    else:
        failures = check(args.exe, args.exports, args.license, args.version, args.description)
        done = ("PE32 i386 console program for Windows XP and later, ASLR, DEP, stripped, "
                "imports only what Windows XP exports, version resource and manifest")
    if failures:
        print(f"{args.exe} lacks:", *failures, sep="\n  ", file=sys.stderr)
        return 1
    print(f"{args.exe}: {done}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

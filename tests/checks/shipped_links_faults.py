#!/usr/bin/python3
"""Shows shipped_links.py a document with each kind of link, in a folder that ships some files.

The links to files that are not shipped must each be named, and make it fail; those to shipped
files pass, and links with a scheme and to the document's own anchors are no files. Each kind of
link is among both: beside it or in a folder below, a picture, with an anchor, a title or angle
brackets. A document whose every link finds
its file passes, saying nothing.

    shipped_links_faults.py --scratch DIR
"""
import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

CHECK = Path(__file__).resolve().with_name("shipped_links.py")
SHIPPED = ("LICENSE", "docs/picture.png", "docs/notes.md")
GOOD_LINKS = """# A document

The [licence](LICENSE), again [with a title](LICENSE "the licence") and [from here](./LICENSE).
![A picture](docs/picture.png), and [in angle brackets](<docs/picture.png>).
[A section of the notes](docs/notes.md#part), [this document's own](#a-document).
[A site](https://www.example.com/path), [mail](mailto:someone@example.com).
"""
DEAD_LINKS = """
[Changes](CHANGES.md "what changed"), ![a lost picture](docs/missing.png),
[a lost section](docs/gone.md#part) and [lost in angle brackets](<docs/lost.md>).
"""
DEAD = ["CHANGES.md", "docs/gone.md", "docs/lost.md", "docs/missing.png"]


def run(folder, text):
    """shipped_links.py's exit status and the targets it names, for a README.md holding text."""
    shutil.rmtree(folder, ignore_errors=True)
    for name in SHIPPED:
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text("shipped\n", encoding="ascii")
    (folder / "README.md").write_text(text, encoding="utf-8")
    done = subprocess.run([sys.executable, "-B", str(CHECK), str(folder / "README.md")],
                          capture_output=True, text=True, check=False)
    named = re.findall(r": links to (\S+), which is not shipped beside it$", done.stderr, re.M)
    return done.returncode, named, done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    scratch = Path(args.scratch)
    failures = []
    status, named, said = run(scratch / "dead", GOOD_LINKS + DEAD_LINKS)
    if status != 1 or sorted(named) != DEAD:
        failures.append(f"with dead links it ended with {status}, naming {named}, not {DEAD}:\n"
                        f"{said}")
    status, named, said = run(scratch / "whole", GOOD_LINKS)
    if status != 0 or said:
        failures.append(f"with every link shipped it ended with {status}, saying:\n{said}")
    if failures:
        print(*failures, sep="\n", file=sys.stderr)
        return 1
    print(f"shipped_links.py named each of {len(DEAD)} dead links, and passed the others")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Lists the relative links of a shipped Markdown document that point at nothing shipped.

A document's links are Markdown's ](target) and ![alt](target), with any #anchor dropped; a link
with a scheme (https:, mailto:) or to an anchor of its own is not a file. Each other target must
name a file that ships beside the document, as the folder it is installed in holds it.

    shipped_links.py DOCUMENT      exits 1, naming each link to a file that is not there
"""
import re
import sys
from pathlib import Path, PurePosixPath

LINK = re.compile(r"\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")


def relative_targets(text):
    for target in LINK.findall(text):
        target = target.split("#", 1)[0]
        if target and not re.match(r"^[A-Za-z][A-Za-z0-9+.-]*:", target):
            yield target


def missing(text, shipped):
    """The relative targets of text that are not among the paths in shipped."""
    return sorted({t for t in relative_targets(text) if str(PurePosixPath(t)) not in shipped})


def main():
    document = Path(sys.argv[1])
    folder = document.parent
    shipped = {str(p.relative_to(folder).as_posix()) for p in folder.rglob("*") if p.is_file()}
    dead = missing(document.read_text(encoding="utf-8"), shipped)
    for target in dead:
        print(f"{document}: links to {target}, which is not shipped beside it", file=sys.stderr)
    return 1 if dead else 0


if __name__ == "__main__":
    sys.exit(main())

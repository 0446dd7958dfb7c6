#!/usr/bin/env python3
"""Writes the package's changelog in Debian's format from NEWS.

    make_changelog.py NEWS VERSION MAINTAINER OUTPUT

NEWS holds releases newest first, each a line "Posewise VERSION (YYYY-MM-DD)" followed by items that
start with "- ". The newest release must be VERSION, so the package cannot ship a stale list.
"""

import datetime
import email.utils
import re
import sys
import textwrap

HEADING = re.compile(r"^Posewise (\S+) \((\d{4}-\d{2}-\d{2})\)$")


def releases(lines):
    """[(version, date, [item text, ...]), ...] in the order of the file."""
    found = []
    for number, line in enumerate(lines, 1):
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), datetime.date.fromisoformat(heading.group(2)), []))
        elif line.startswith("- ") and found:
            found[-1][2].append(line[2:].strip())
        elif line.startswith("  ") and found and found[-1][2]:
            found[-1][2][-1] += " " + line.strip()
        elif line.strip():
            raise ValueError(f"line {number}: neither a release heading, an item nor its continuation")
    return found


def entry(version, date, items, maintainer):
    moment = datetime.datetime.combine(date, datetime.time(), datetime.timezone.utc)
    text = [f"posewise ({version}) unstable; urgency=medium", ""]
    for item in items:
        text += textwrap.wrap(item, width=78, initial_indent="  * ", subsequent_indent="    ")
    text += ["", f" -- {maintainer}  {email.utils.format_datetime(moment)}"]
    return "\n".join(text) + "\n"


def main(argv):
    if len(argv) != 5:
        print("usage: make_changelog.py NEWS VERSION MAINTAINER OUTPUT", file=sys.stderr)
        return 2
    news, version, maintainer, output = argv[1:]
    try:
        with open(news, encoding="utf-8") as source:
            found = releases(source.read().splitlines())
    except (OSError, ValueError) as error:
        print(f"make_changelog: [{news}] {error}", file=sys.stderr)
        return 1
    if not found or found[0][0] != version:
        newest = found[0][0] if found else "nothing"
        print(f"make_changelog: [{news}] the newest release is {newest}, the project is {version}", file=sys.stderr)
        return 1
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(entry(v, d, items, maintainer) for v, d, items in found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

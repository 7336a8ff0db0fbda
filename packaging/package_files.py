#!/usr/bin/python3
"""Files of the installed package made from the project's own sources.

    package_files.py releases CHANGELOG VERSION     the metainfo's <release> elements
    package_files.py changelog CHANGELOG OUT.gz     the Debian changelog, compressed
    package_files.py manpage APP TEMPLATE CHANGELOG OUT.gz
                                                    lumeno(6) from `APP --help`

packaging/changelog (Debian's format) is the one list of releases: the
metainfo's releases and the installed changelog are made from it, and its
newest entry must be the project's version. The manual page takes its
synopsis, its one-line summary and its options from the app's own --help
text, so the two never disagree; the rest of the page is the template's.
Every output is byte for byte the same from run to run (no time stamps).
"""
import email.utils
import gzip
import html
import re
import subprocess
import sys

HEADER = re.compile(r"^(\S+) \(([^()\s]+)\) [^;]+; .*$")
TRAILER = re.compile(r"^ -- (.+?) <([^>]+)>  (.+)$")


def parse_changelog(path):
    """[(version, date YYYY-MM-DD, [change, ...])], newest first."""
    entries = []
    current = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            m = HEADER.match(line)
            if m:
                current = {"version": m.group(2), "changes": [], "date": None}
                entries.append(current)
                continue
            if current is None:
                if line.strip():
                    sys.exit(f"{path}:{n}: expected an entry's first line")
                continue
            m = TRAILER.match(line)
            if m:
                when = email.utils.parsedate_to_datetime(m.group(3))
                current["date"] = when.strftime("%Y-%m-%d")
                continue
            if line.startswith("  * "):
                current["changes"].append(line[4:].strip())
            elif line.startswith("    ") and current["changes"]:
                current["changes"][-1] += " " + line.strip()
            elif line.strip():
                sys.exit(f"{path}:{n}: not part of a changelog entry: {line!r}")
    if not entries:
        sys.exit(f"{path}: no entries")
    for e in entries:
        if e["date"] is None or not e["changes"]:
            sys.exit(f"{path}: the entry {e['version']} lacks its changes or its trailer line")
    return [(e["version"], e["date"], e["changes"]) for e in entries]


def releases(changelog, version):
    entries = parse_changelog(changelog)
    if entries[0][0] != version:
        sys.exit(f"{changelog}: the newest entry is {entries[0][0]}, the project's version is {version}")
    out = []
    for v, date, changes in entries:
        out.append(f'    <release version="{html.escape(v)}" date="{date}">')
        out.append("      <description>")
        if len(changes) == 1:
            out.append(f"        <p>{html.escape(changes[0], quote=False)}</p>")
        else:
            out.append("        <ul>")
            out.extend(f"          <li>{html.escape(c, quote=False)}</li>" for c in changes)
            out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    sys.stdout.write("\n".join(out))


def write_gz(path, data):
    # mtime=0 and no file name: the same bytes every time, as gzip -9n makes.
    with open(path, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                                                 compresslevel=9, mtime=0) as f:
        f.write(data)


def changelog(src, out):
    parse_changelog(src)  # the file must parse before it is installed
    with open(src, "rb") as f:
        write_gz(out, f.read())


def roff(text):
    """Plain text as roff: backslashes and hyphens escaped, no line taken for a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def option_heading(spec):
    """'--screen WxH' -> bold option names, italic values; '--help, -h' stays a list."""
    words = []
    for part in spec.split(", "):
        name, _, value = part.partition(" ")
        words.append(f"\\fB{roff(name)}\\fR" + (f" \\fI{roff(value)}\\fR" if value else ""))
    return ", ".join(words)


def parse_help(text):
    """The synopsis, the summary and [(option, what it does)] of the --help text."""
    lines = text.rstrip("\n").split("\n")
    if len(lines) < 3 or not lines[0].startswith("usage: "):
        sys.exit("the --help text does not start with a usage line and a summary")
    synopsis = lines[0][len("usage: "):]
    summary = lines[1].strip()
    options = []
    for line in lines[2:]:
        if not line.strip():
            continue
        m = re.match(r"^  (-\S.*?)  +(\S.*)$", line)
        if m:
            options.append([m.group(1), m.group(2)])
        elif line.startswith("    ") and options:
            options[-1][1] += " " + line.strip()
        else:
            sys.exit(f"the --help line {line!r} is neither an option nor its continuation")
    if not options:
        sys.exit("the --help text names no option")
    return synopsis, summary, options


def manpage(app, template, changelog_path, out):
    text = subprocess.run([app, "--help"], check=True, capture_output=True, text=True).stdout
    synopsis, summary, options = parse_help(text)
    version, date, _ = parse_changelog(changelog_path)[0]
    name, _, rest = synopsis.partition(" ")
    # "[OPTION]..." -> [OPTION]... with the word in italics.
    synopsis_roff = f"\\fB{roff(name)}\\fR " + re.sub(r"([A-Z]+)", r"\\fI\1\\fR", roff(rest))
    # The summary names the app, then says what it is: "Name: what it is."
    what = summary.split(": ", 1)[-1].rstrip(".")
    body = []
    for spec, does in options:
        body += [".TP", option_heading(spec), roff(does)]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    for key, value in (("@VERSION@", version), ("@DATE@", date), ("@WHATIS@", roff(what)),
                       ("@SUMMARY@", roff(summary)), ("@SYNOPSIS@", synopsis_roff),
                       ("@OPTIONS@", "\n".join(body))):
        page = page.replace(key, value)
    left = re.findall(r"@[A-Z]+@", page)
    if left:
        sys.exit(f"{template}: unknown placeholders {left}")
    write_gz(out, page.encode("utf-8"))


def main(argv):
    if len(argv) == 4 and argv[1] == "releases":
        releases(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "changelog":
        changelog(argv[2], argv[3])
    elif len(argv) == 6 and argv[1] == "manpage":
        manpage(*argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

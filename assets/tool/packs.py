"""The web build's asset packs: the generated tree cut into a few files a page
fetches whole, each named by a hash of what it holds (so a cache may keep it
for good).

  start   what the splash, the menu with one child and the options overlay
          read (the shell's assets.txt, the launcher's icons and the lines
          with a pack of their own left out), and the fonts of the menu's
          alerts and the grown-up check; loaded before the first frame
  <name>  the files of the manifest lines marked "pack=<name>" (today the
          shell's "children": the children's pictures and the grown-ups'
          corner's); fetched right after the first frame, before the common
          pack; the code asks for it (eng::packs::request("children")) before
          a scene that reads it comes up
  common  the shared helpers' assets (common/assets.txt), the games' other
          fonts and every file that two or more games name; fetched after the
          packs above, while the splash plays
  <id>    each game's own files (games/<id>/assets.txt), less the above;
          fetched when its logo is tapped
Every file of the tree is in exactly one pack (the launcher's icons in none:
they are served beside the page). Every font is cut down to the letters the
app writes (same outlines).

A file no assets.txt names goes into the common pack.
A pack is the files' bytes one after another; packs/index.json says which
file holds what, in order, with each file's size:

  {"version": "<hash of every pack>",
   "packs": {"start": {"file": "start.<hash>.pack", "bytes": N, "files": [["fondointro.jpg", 39709], ...]}, ...},
   "soon": ["children", "common"],
   "games": {"train": ["common", "train"], ...}}

"soon": the packs the page fetches after the first frame, one after the
other in this order; "games": the packs each game needs.

    packs.py TREE OUT     writes OUT/index.json and OUT/*.pack (old packs removed)
"""
import hashlib
import io
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from assets.tool import games  # noqa: E402

ROOT = games.ROOT
START_LIMIT = 2 * 1024 * 1024
# What the app writes in its fonts: Latin letters with their accents, the
# punctuation of English and Spanish texts, a few signs.
START_FONTS = ("system", "systemBold", "GROBOLD")
FONT_LETTERS = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+2715,U+2713"


class PackError(ValueError):
    pass


def expand(pattern):
    """Brace groups of a manifest line: "{1..3}" and "{a,b}", several multiplying."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    body = m.group(1)
    r = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    if r:
        a, b = int(r.group(1)), int(r.group(2))
        if a > b:
            raise PackError(f"bad range in {pattern!r}")
        items = [str(i) for i in range(a, b + 1)]
    elif "," in body:
        items = body.split(",")
    else:
        raise PackError(f"bad brace group in {pattern!r}")
    out = []
    for item in items:
        out += expand(pattern[:m.start()] + item + pattern[m.end():])
    return out


def read_entries(path, numbers):
    """Every tree path a manifest names, in file order ("{games}": the menu
    numbers), each with the pack its line names ("pack=NAME"), else None."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            line = line.replace("{games}", "{" + ",".join(map(str, numbers)) + "}")
            if line.startswith('"'):
                end = line.find('"', 1)
                if end < 0:
                    raise PackError(f"{path}: unclosed quote in {line!r}")
                pattern, rest = line[1:end], line[end + 1:].split()
            else:
                pattern, rest = line.split()[0], line.split()[1:]
            pack = None
            for word in rest:
                if word.startswith("pack="):
                    pack = word[len("pack="):]
                    if not re.fullmatch(r"[a-z][a-z0-9_-]*", pack):
                        raise PackError(f"{path}: bad pack name in {line!r}")
            out += [(p, pack) for p in expand(pattern)]
    return out


def read_manifest(path, numbers):
    """Every tree path a manifest names, in file order ("{games}": the menu numbers)."""
    return [p for p, _ in read_entries(path, numbers)]


def subset_font(data, name):
    """The font cut down to FONT_LETTERS (same outlines, hinting and layout)."""
    import logging
    from fontTools import subset
    from fontTools.ttLib import TTFont
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it cannot cut are dropped, as they should be
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = True
    opts.legacy_kern = True
    opts.hinting = True
    if name.endswith(".woff2"):
        opts.flavor = "woff2"
    font = TTFont(io.BytesIO(data), recalcTimestamp=False)
    s = subset.Subsetter(opts)
    s.populate(unicodes=subset.parse_unicodes(FONT_LETTERS))
    s.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, opts)
    return out.getvalue()


def plan(tree):
    """Pack name -> list of tree paths, and game id -> the packs it needs."""
    facts = games.facts()
    numbers = sorted(facts)
    files = set()
    for d, _, names in os.walk(tree):
        for n in names:
            files.add(os.path.relpath(os.path.join(d, n), tree).replace(os.sep, "/"))
    # The lines with a pack of their own, from any list: that pack, fetched
    # after the first frame.
    own_pack = {}
    lists = [os.path.join(ROOT, "shell", "assets.txt"), os.path.join(ROOT, "common", "assets.txt")]
    lists += [os.path.join(ROOT, "games", facts[n]["id"], "assets.txt") for n in numbers]
    for m in lists:
        for p, pack in read_entries(m, numbers):
            if pack is None:
                continue
            if pack in ("start", "common") or pack in {g["id"] for g in facts.values()}:
                raise PackError(f"{os.path.relpath(m, ROOT)}: pack={pack} is a pack of its own already")
            own_pack.setdefault(pack, []).append(p)
    own_files = {p for paths in own_pack.values() for p in paths}
    start = [p for p in read_manifest(os.path.join(ROOT, "shell", "assets.txt"), numbers)
             if not p.startswith("icons/") and p not in own_files]
    # The fonts of the menu's texts, the alerts and the grown-up check at the
    # start; the games' own lettering with the shared helpers.
    with open(os.path.join(tree, "fonts", "fonts.json"), encoding="utf-8") as f:
        font_files = json.load(f)
    start += ["fonts/fonts.json"] + ["fonts/" + font_files[n] for n in START_FONTS if n in font_files]
    common = read_manifest(os.path.join(ROOT, "common", "assets.txt"), numbers)
    common += sorted(p for p in files if p.startswith("fonts/"))
    own = {}
    for n in numbers:
        gid = facts[n]["id"]
        own[gid] = read_manifest(os.path.join(ROOT, "games", gid, "assets.txt"), numbers)
    named_by = {}
    for gid, paths in own.items():
        for p in set(paths):
            named_by.setdefault(p, set()).add(gid)
    claimed = set()
    packs = {}

    def take(name, paths):
        out = []
        for p in paths:
            if p in claimed or p not in files:
                continue
            claimed.add(p)
            out.append(p)
        packs[name] = out

    take("start", start)
    for name, paths in own_pack.items():
        take(name, paths)
    take("common", common + sorted(p for p, g in named_by.items() if len(g) > 1))
    for gid, paths in own.items():
        take(gid, paths)
    # Nothing left behind: what no manifest names comes with the shared files.
    packs["common"] += sorted(files - claimed - {p for p in files if p.startswith("icons/")})
    needs = {facts[n]["id"]: ["common", facts[n]["id"]] for n in numbers}
    soon = list(own_pack) + ["common"]
    return packs, needs, soon


def write(tree, out):
    packs, needs, soon = plan(tree)
    os.makedirs(out, exist_ok=True)
    index = {"packs": {}, "soon": soon, "games": needs}
    everything = hashlib.sha256()
    wanted = set()
    for name, paths in packs.items():
        blob = io.BytesIO()
        listed = []
        for p in paths:
            with open(os.path.join(tree, p), "rb") as f:
                data = f.read()
            if p.startswith("fonts/") and p.rsplit(".", 1)[-1] in ("ttf", "otf", "woff2"):
                data = subset_font(data, p)
            blob.write(data)
            listed.append([p, len(data)])
        data = blob.getvalue()
        h = hashlib.sha256(data).hexdigest()[:12]
        everything.update(h.encode())
        file = f"{name}.{h}.pack"
        wanted.add(file)
        path = os.path.join(out, file)
        if not os.path.exists(path) or os.path.getsize(path) != len(data):
            with open(path + ".tmp", "wb") as f:
                f.write(data)
            os.replace(path + ".tmp", path)
        index["packs"][name] = {"file": file, "bytes": len(data), "files": listed}
    index["version"] = everything.hexdigest()[:12]
    for f in os.listdir(out):
        if f.endswith(".pack") and f not in wanted:
            os.remove(os.path.join(out, f))
    with open(os.path.join(out, "index.json.tmp"), "w") as f:
        json.dump(index, f, separators=(",", ":"))
    os.replace(os.path.join(out, "index.json.tmp"), os.path.join(out, "index.json"))
    start = index["packs"]["start"]["bytes"]
    sizes = ", ".join(f"{n} {p['bytes'] / 1e6:.2f}" for n, p in index["packs"].items())
    print(f"web: packs (MB): {sizes}")
    if start > START_LIMIT:  # the web checks fail on it; the build stays usable
        print(f"web: WARNING: the start pack is {start} bytes, more than {START_LIMIT}: what the splash and the "
              "menu read (shell/assets.txt, less its lines with a pack=) is loaded before the first frame", file=sys.stderr)
    return index


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    try:
        write(sys.argv[1], sys.argv[2])
    except (PackError, games.GamesError) as e:
        print(f"packs: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

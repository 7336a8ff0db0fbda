"""The games' own folders, as the asset tool sees them: each games/<id>/ holds its
facts ("game.json": number, title, menu colour, scenes), its recipes (art/*.py) and
its data files (data/*), which are copied into the tree as "<id>/<file>"."""
import glob
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAMES_DIR = os.path.join(ROOT, "games")


def folders():
    """Game folders in name order; the template (a folder starting with "_") is left out."""
    out = []
    for d in sorted(os.listdir(GAMES_DIR)):
        full = os.path.join(GAMES_DIR, d)
        if not d.startswith("_") and os.path.isfile(os.path.join(full, "game.json")):
            out.append(full)
    return out


def facts():
    """Menu number -> the game's facts (game.json as a dict)."""
    out = {}
    for d in folders():
        with open(os.path.join(d, "game.json"), encoding="utf-8") as f:
            g = json.load(f)
        if g["number"] in out:
            raise ValueError(f"two games with number {g['number']}: {out[g['number']]['id']} and {g['id']}")
        out[g["number"]] = g
    return out


def art_modules():
    """Import names of every game's recipes ("games.rush.art.board")."""
    names = []
    for d in folders():
        for p in sorted(glob.glob(os.path.join(d, "art", "*.py"))):
            base = os.path.basename(p)[:-3]
            if not base.startswith("_"):
                names.append(f"games.{os.path.basename(d)}.art.{base}")
    return names


def data_files():
    """(tree path, source file) of every game's data files."""
    out = []
    for d in folders():
        gid = os.path.basename(d)
        data = os.path.join(d, "data")
        for p in sorted(glob.glob(os.path.join(data, "**", "*"), recursive=True)):
            if os.path.isfile(p):
                out.append((f"{gid}/" + os.path.relpath(p, data).replace(os.sep, "/"), p))
    return out

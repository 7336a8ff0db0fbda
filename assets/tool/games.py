"""The games of the menu, found from their folders: each games/<id>/ with a
"game.json" is one game, unless its facts say "menu": false (the template,
games/starter). A game's folder holds its facts ("game.json": number, title,
menu colour, scenes), its recipes (art/*.py, its menu card's illustration in
art/card.py) and its data files (data/*), which are copied into the tree as
"<id>/<file>".

This is the one list of games: the build reads it at configure time
(`games.py --cmake`) for the game libraries it links and the registry it
generates (games/registry.cpp), and the asset tool for the menu's cards.

    games.py --cmake      the menu's games' ids in menu order, ";"-separated
"""
import glob
import importlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAMES_DIR = os.path.join(ROOT, "games")


class GamesError(ValueError):
    """The folders do not make a menu: the message names the game."""


def _read(folder):
    path = os.path.join(folder, "game.json")
    try:
        with open(path, encoding="utf-8") as f:
            g = json.load(f)
    except ValueError as e:
        raise GamesError(f"{os.path.relpath(path, ROOT)}: not JSON ({e})") from None
    if not isinstance(g, dict):
        raise GamesError(f"{os.path.relpath(path, ROOT)}: not a JSON object")
    return g


def folders():
    """The menu's game folders, in name order."""
    out = []
    for d in sorted(os.listdir(GAMES_DIR)):
        full = os.path.join(GAMES_DIR, d)
        if os.path.isfile(os.path.join(full, "game.json")) and _read(full).get("menu", True) is not False:
            out.append(full)
    return out


def facts():
    """Menu number -> the game's facts (game.json as a dict), numbers 1..N.

    Raises GamesError naming the game whose folder and id differ, or whose
    number is taken twice, missing from 1..N or out of it."""
    out = {}
    for d in folders():
        g = _read(d)
        where = f"games/{os.path.basename(d)}/game.json"
        if g.get("id") != os.path.basename(d):
            raise GamesError(f"{where}: the id {g.get('id')!r} is not the folder's name")
        n = g.get("number")
        if not isinstance(n, int) or isinstance(n, bool):
            raise GamesError(f"{where}: \"number\" is not a whole number")
        if n in out:
            raise GamesError(f"{where}: number {n} is taken by {out[n]['id']} too")
        out[n] = g
    count = len(out)
    for n, g in sorted(out.items()):
        if not 1 <= n <= count:
            missing = sorted(set(range(1, count + 1)) - set(out))
            raise GamesError(f"games/{g['id']}/game.json: number {n}, but the menu's {count} games are numbered "
                             f"1..{count} (no game has {', '.join(map(str, missing))})")
    return dict(sorted(out.items()))


def card_art():
    """Menu number -> the function that draws the game's card illustration
    (card(c, colour) of games/<id>/art/card.py)."""
    out = {}
    for n, g in facts().items():
        if not os.path.isfile(os.path.join(GAMES_DIR, g["id"], "art", "card.py")):
            raise GamesError(f"games/{g['id']}/art/card.py: missing (each game draws its menu card's "
                             f"illustration; see games/starter/art/card.py)")
        out[n] = importlib.import_module(f"games.{g['id']}.art.card").card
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


def main(argv):
    if argv[1:] != ["--cmake"]:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    try:
        print(";".join(g["id"] for g in facts().values()))
    except GamesError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

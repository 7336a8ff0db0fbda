"""fonts/: the fonts the games name, their licences, and fonts/fonts.json (name -> file)."""
import json

from tool import fonts
from tool.recipe import recipe

_FILES = {v[1]: v[0] for v in fonts.FONTS.values()}
_LICENCES = {v[3]: v[2] for v in fonts.FONTS.values()}


def _read(path):
    with open(path, "rb") as f:
        return f.read()


@recipe("fonts/{name}", name=sorted(_FILES))
def font_file(name):
    return _read(_FILES[name])


@recipe("fonts/{name}", name=sorted(_LICENCES))
def licence_file(name):
    return _read(_LICENCES[name])


@recipe("fonts/fonts.json")
def font_table():
    table = {k: v[1] for k, v in sorted(fonts.FONTS.items())}
    return json.dumps(table, indent=2, sort_keys=True) + "\n"

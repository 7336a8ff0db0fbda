"""Twemoji pictures (npm @twemoji/svg, CC-BY 4.0) by name, character or codepoint.

    emoji.draw(canvas, "steam locomotive", cx, cy, size)      # Unicode character name
    emoji.draw(canvas, "\N{RABBIT FACE}", ...)                 # the character itself
    emoji.draw(canvas, "1faba", ...)                           # codepoints, '-' joined
    emoji.picture("owl", 200, outline=(5, "white"))           # a Canvas of its own

The SVGs are rendered as vectors through librsvg straight into cairo, so they stay sharp
at any size and rotation.
"""
import json
import os
import re
import unicodedata

import gi

gi.require_version("Rsvg", "2.0")
gi.require_foreign("cairo")
from gi.repository import Rsvg  # noqa: E402

from tool import draw, env  # noqa: E402

SVG_DIR = os.path.join(env.NODE_MODULES, "@twemoji", "svg")
_HEX = re.compile(r"^[0-9a-f]{4,6}(-[0-9a-f]{4,6})*$")
_handles = {}


def version():
    try:
        with open(os.path.join(SVG_DIR, "package.json")) as f:
            return json.load(f)["version"]
    except OSError:
        return "missing"


def fingerprint_extra():
    """Recipes that draw emoji are rebuilt when the pinned Twemoji version changes."""
    return "twemoji " + version()


def codepoints(name):
    """File stem of an emoji: '1f682', '1f43b-200d-2744-fe0f', ..."""
    n = name.strip().lower()
    if _HEX.match(n):
        return n
    if any(ord(ch) > 0x2000 for ch in name):
        chars = name
    else:
        chars = unicodedata.lookup(name.upper())
    return "-".join(f"{ord(ch):x}" for ch in chars)


def svg_path(name):
    stem = codepoints(name)
    for cand in (stem, stem.replace("-fe0f", ""), stem + "-fe0f"):
        p = os.path.join(SVG_DIR, cand + ".svg")
        if os.path.exists(p):
            return p
    raise KeyError(f"no Twemoji picture for {name!r} ({stem})")


def handle(name):
    p = svg_path(name)
    if p not in _handles:
        _handles[p] = Rsvg.Handle.new_from_file(p)
    return _handles[p]


def render(cr, name, cx, cy, size, rotate=0.0, flip=False):
    """Draws the emoji centred on (cx, cy) into size x size pixels."""
    h = handle(name)
    cr.save()
    cr.translate(cx, cy)
    if rotate:
        cr.rotate(rotate * 3.141592653589793 / 180)
    if flip:
        cr.scale(-1, 1)
    r = Rsvg.Rectangle()
    r.x, r.y, r.width, r.height = -size / 2, -size / 2, size, size
    h.render_document(cr, r)
    cr.restore()


def draw_on(canvas, name, cx, cy, size, rotate=0.0, flip=False, shadow=True, outline=None):
    """The emoji on a canvas in the house style (soft shadow, optional light rim)."""
    layer = canvas.layer()
    render(layer.cr, name, cx, cy, size, rotate, flip)
    canvas.paste(layer, shadow=shadow if shadow else None, outline=outline)
    return layer


def picture(name, size, pad=0, outline=None, shadow=False, rotate=0.0, flip=False):
    """A Canvas of (size + 2 pad) pixels with the emoji at its centre."""
    full = int(size + 2 * pad)
    c = draw.Canvas(full, full)
    draw_on(c, name, full / 2, full / 2, size, rotate, flip, shadow=shadow, outline=outline)
    return c

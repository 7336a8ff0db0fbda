"""2048's pictures: the help picture "2048.jpg" (a swipe slides the tiles and equal
tiles join, shown without words) and the info button "info.png"."""
import math

from tool import draw as D
from tool import kit
from tool.recipe import recipe

# The game's own colours, so the help looks like the board it explains.
SCREEN = "#faf8ef"
BOARD = "#bbada0"
EMPTY = "#ccc0b3"
DARK = "#776e65"
TILE = {2: "#eee4da", 4: "#ede0c8", 8: "#f2b179", 16: "#f59563"}

HELP_W, HELP_H = 800, 480


def _tile(c, x, y, size, value, glow=False):
    """One tile with its number, top-left at (x, y)."""
    if glow:
        g = c.layer()
        D.rounded_rect(g.cr, x, y, size, size, size * 0.08)
        D.source(g.cr, "#ffe680")
        g.cr.fill()
        c.paste(D.glow_of(g, size * 0.16, "#ffd23f", 1.0))
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, size, size, size * 0.08), TILE[value], shadow=False)
    colour = DARK if value <= 4 else "white"
    D.text(c, str(value), x + size / 2, y + size / 2, size * 0.5, font="systemBold", fill=colour, stroke=None,
           shadow=False, gloss=False, max_width=size * 0.85)


def _board(c, x, y, side, tiles, glowing=()):
    """A small 4 x 4 board at (x, y); tiles maps (row, col) from 0 to a value."""
    gap = side * 0.03
    cell = (side - 5 * gap) / 4
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, side, side, side * 0.03), BOARD,
            shadow={"dy": 5, "blur": 8, "opacity": 0.22})
    for r in range(4):
        for col in range(4):
            cx, cy = x + gap + col * (cell + gap), y + gap + r * (cell + gap)
            if (r, col) in tiles:
                _tile(c, cx, cy, cell, tiles[(r, col)], glow=(r, col) in glowing)
            else:
                D.shape(c, lambda cr, cx=cx, cy=cy: D.rounded_rect(cr, cx, cy, cell, cell, cell * 0.08), EMPTY,
                        shadow=False)
    return cell, gap


def _swipe_trail(c, x0, x1, y, h):
    """Soft speed streaks from x1 back to x0 (the hand moves toward x0)."""
    for k, dy in enumerate((-h * 0.32, 0, h * 0.32)):
        layer = c.layer()
        cr = layer.cr
        w = (x1 - x0) * (1 - 0.18 * abs(k - 1))
        D.rounded_rect(cr, x0 + (x1 - x0 - w), y + dy - 7, w, 14, 7)
        cr.set_source(_hgrad(x0 + (x1 - x0 - w), x1, D.alpha("white", 0.95), D.alpha("white", 0.0)))
        cr.fill()
        c.paste(layer, shadow={"dy": 2, "blur": 3, "opacity": 0.25})


def _hgrad(xa, xb, ca, cb):
    import cairo
    g = cairo.LinearGradient(xa, 0, xb, 0)
    g.add_color_stop_rgba(0, *ca)
    g.add_color_stop_rgba(1, *cb)
    return g


def _chevron(c, cx, cy, r, colour):
    """A fat rounded "becomes" arrow pointing right."""
    def path(cr):
        D.polygon(cr, [(cx - r, cy - r * 0.45), (cx + r * 0.1, cy - r * 0.45), (cx + r * 0.1, cy - r),
                       (cx + r, cy), (cx + r * 0.1, cy + r), (cx + r * 0.1, cy + r * 0.45),
                       (cx - r, cy + r * 0.45)])
    D.shape(c, path, D.vgrad(cy - r, cy + r, [D.lighter(colour, 0.3), colour]), outline="white", outline_w=5,
            gloss=0.6, bbox=(cx - r, cy - r, 2 * r, 2 * r))


def _sign(c, cx, cy, r, kind):
    """A plus or an equals sign in the board's colour."""
    cr = c.cr
    D.source(cr, DARK)
    t = r * 0.36
    if kind == "+":
        D.rounded_rect(cr, cx - r, cy - t / 2, 2 * r, t, t / 2)
        D.rounded_rect(cr, cx - t / 2, cy - r, t, 2 * r, t / 2)
    else:
        D.rounded_rect(cr, cx - r, cy - r * 0.45 - t / 2, 2 * r, t, t / 2)
        D.rounded_rect(cr, cx - r, cy + r * 0.45 - t / 2, 2 * r, t, t / 2)
    cr.fill()


def _sparkles(c, cx, cy, r):
    for a, s in ((-50, 1.0), (30, 0.7), (150, 0.8), (230, 0.6)):
        px = cx + r * math.cos(math.radians(a))
        py = cy + r * math.sin(math.radians(a))
        layer = c.layer()
        D.sparkle(layer.cr, px, py, 16 * s, rot=10)
        D.source(layer.cr, "#fff3a0")
        layer.cr.fill()
        c.paste(layer, glow=(4, "#ffd23f", 0.9))


@recipe("2048.jpg", cost=2.0)
def help_picture():
    c = D.Canvas(HELP_W, HELP_H, bg=SCREEN)
    # A soft card the whole explanation sits on.
    D.shape(c, lambda cr: D.rounded_rect(cr, 10, 8, HELP_W - 20, HELP_H - 22, 34), "white",
            shadow={"dy": 5, "blur": 9, "opacity": 0.25})
    D.shape(c, lambda cr: D.rounded_rect(cr, 18, 16, HELP_W - 36, HELP_H - 38, 28),
            D.vgrad(16, HELP_H - 22, ["#fffdf6", "#f6efdf"]), shadow=False)

    # Top: a board, a finger swiping it to the left, and the same board afterwards,
    # where each pair of equal tiles has become one tile of twice the value.
    side = 270
    top = 36
    before = {(0, 0): 2, (0, 3): 2, (1, 1): 4, (1, 3): 4, (2, 2): 8, (3, 0): 2}
    after = {(0, 0): 4, (1, 0): 8, (2, 0): 8, (3, 0): 2}
    cell, gap = _board(c, 52, top, side, before)
    _board(c, HELP_W - 52 - side, top, side, after, glowing={(0, 0), (1, 0)})
    # The finger: it starts on the right of the board and sweeps left.
    hy = top + side * 0.5
    _swipe_trail(c, 52 + side * 0.34, 52 + side * 0.92, hy, 54)
    kit.sticker(c, "1f448", 52 + side * 0.30, hy + 4, 84, rotate=-6)
    _chevron(c, HELP_W / 2, top + side / 2, 40, "orange")
    for (r, col) in ((0, 0), (1, 0)):
        x = HELP_W - 52 - side + gap + col * (cell + gap) + cell / 2
        y = top + gap + r * (cell + gap) + cell / 2
        _sparkles(c, x, y, cell * 0.62)

    # Bottom: two equal tiles join into one of twice the value.
    t, sign, space = 66, 30, 18
    width = 3 * t + 2 * sign + 4 * space
    y = 352
    for half, (a, b) in enumerate(((2, 4), (8, 16))):
        x = HELP_W / 4 * (1 + 2 * half) - width / 2
        for kind, v in (("tile", a), ("+", None), ("tile", a), ("=", None), ("tile", b)):
            if kind == "tile":
                _tile(c, x, y, t, v, glow=(v == b))
                if v == b:
                    _sparkles(c, x + t / 2, y + t / 2, t * 0.66)
                x += t + space
            else:
                _sign(c, x + sign / 2, y + t / 2, sign / 2, kind)
                x += sign + space
    return c


INFO = 56


@recipe("info.png")
def info_button():
    def icon(cr, cx, cy, r):
        D.source(cr, "white")
        D.circle(cr, cx, cy - r * 0.46, r * 0.17)
        cr.fill()
        D.rounded_rect(cr, cx - r * 0.15, cy - r * 0.18, r * 0.30, r * 0.78, r * 0.15)
        cr.fill()
    return kit.round_button(INFO, "sky", icon=icon)

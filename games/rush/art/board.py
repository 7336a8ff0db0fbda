"""Rush's board (scene `rush`): the background "texturas/fondorush.jpg" (the bed's
cells, the label plank on the left, the star plaque at (987, 50), the path to the
flower), the hedge "seto.png" 650 x 650 centred at (568, 326) with the bed's opening
and the exit gap (content y 221..329) cut out, the flower "flor.png" at (1046, 275),
the star "mstar.png" 64 x 64 (the board's rating, and the level menus'), and the
board's back "botonb(p).png" 180 x 180 (shown at 0.4) and restart
"botoninicio(p).png" 140 x 140 (shown at 0.65).
"""
import math

import cairo
import numpy as np

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

from games.rush.art._garden import (
    X0, Y0, CELL, SIDE, GAP_TOP, GAP_BOTTOM, FLOWER, STAR_C, HEDGE_C, HEDGE, LEAF, SOIL,
    grass_strokes, little_flowers, wood, arrow_back,
)

# --- the star --------------------------------------------------------------------------------------


@recipe("texturas/mstar.png")
def mstar():
    c = D.Canvas(64, 64)
    kit.glossy_star(c, 32, 33, 26, colour="yellow", rim="white", rim_w=3.5)
    return c


# --- the hedge and the flower ---------------------------------------------------------------------


def _hedge_band(cr, ox, oy):
    """The hedge's area: around the bed, open at the exit gap (image coordinates)."""
    hx, hy = X0 - ox, Y0 - oy
    D.rounded_rect(cr, 6, 4, HEDGE - 12, HEDGE - 8, 60)
    # The opening (even-odd), joined with the gap on the right.
    cr.move_to(hx, hy)
    cr.line_to(hx, hy + SIDE)
    cr.line_to(hx + SIDE, hy + SIDE)
    cr.line_to(hx + SIDE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE - 6, GAP_BOTTOM - oy)
    cr.line_to(HEDGE - 6, GAP_TOP - oy)
    cr.line_to(hx + SIDE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, hy)
    cr.close_path()


@recipe("texturas/seto.png", cost=3)
def seto():
    ox, oy = HEDGE_C[0] - HEDGE / 2, HEDGE_C[1] - HEDGE / 2  # content x, y of the image's corner
    c = D.Canvas(HEDGE, HEDGE)
    band = c.layer()
    band.cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _hedge_band(band.cr, ox, oy)
    D.source(band.cr, "#2a7d35")
    band.cr.fill()
    mask = band.alpha()
    # Leaf clumps over the band: darker inside, lighter on top, bumpy outer rim.
    leaves = c.layer()
    r = seeded("hedge")
    cr = leaves.cr
    cr.save()
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.rectangle(0, 0, HEDGE, HEDGE)
    hx, hy = X0 - ox, Y0 - oy
    cr.move_to(hx, hy)
    cr.line_to(hx, hy + SIDE)
    cr.line_to(hx + SIDE, hy + SIDE)
    cr.line_to(hx + SIDE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, hy)
    cr.close_path()
    cr.clip()
    D.source(cr, "#2a7d35")
    cr.paint_with_alpha(0)
    placed = 0
    while placed < 2600:
        x, y = r.random() * HEDGE, r.random() * HEDGE
        if mask[int(y), int(x)] < 0.5:
            continue
        placed += 1
        layer_t = placed / 2600
        rad = 9 + 9 * r.random()
        col = D.lighter(LEAF[int(r.integers(len(LEAF)))], 0.12 * layer_t)
        D.circle(cr, x, y, rad)
        cr.set_source(D.rgrad(x - rad * 0.3, y - rad * 0.4, rad * 1.3, [D.lighter(col, 0.2), col,
                                                                         D.darker(col, 0.3)]))
        cr.fill()
    # Tiny white and pink blossoms.
    for _ in range(60):
        x, y = r.random() * HEDGE, r.random() * HEDGE
        if mask[int(y), int(x)] < 0.5:
            continue
        s = 2.5 + 2 * r.random()
        for k in range(5):
            a = 2 * math.pi * k / 5
            D.circle(cr, x + s * math.cos(a), y + s * math.sin(a), s * 0.7)
        D.source(cr, ["#ffffff", "#ffd6e8", "#fff3a0"][int(r.integers(3))])
        cr.fill()
        D.circle(cr, x, y, s * 0.5)
        D.source(cr, "#ffb000")
        cr.fill()
    cr.restore()
    c.paste(band, shadow={"dy": 6, "blur": 9, "opacity": 0.35})
    c.paste(leaves)
    # A soft inner shade along the bed's edge, so the hedge stands above it.
    shade = c.layer()
    sc = shade.cr
    sc.set_line_width(6)
    D.source(sc, D.alpha("#143d1b", 0.45))
    sc.rectangle(hx - 1, hy - 1, SIDE + 2, SIDE + 2)
    sc.stroke()
    shade_px = shade.pixels()
    hole = np.zeros(mask.shape, bool)
    hole[int(hy):int(hy + SIDE), int(hx):int(hx + SIDE)] = True
    gap = np.zeros(mask.shape, bool)
    gap[int(GAP_TOP - oy):int(GAP_BOTTOM - oy), int(hx + SIDE):] = True
    shade_px[hole | gap] = 0
    shade.surface.mark_dirty()
    c.paste(shade)
    return c


@recipe("texturas/flor.png")
def flor():
    c = D.Canvas(220, 220)
    cx, cy = 110, 110
    # Leaves behind.
    for ang, col in ((200, "#3ec46d"), (-20, "#2fae5a"), (110, "#48c774")):
        a = math.radians(ang)
        lx, ly = cx + 60 * math.cos(a), cy + 60 * math.sin(a)

        def leaf(cr, lx=lx, ly=ly, a=a):
            cr.save()
            cr.translate(lx, ly)
            cr.rotate(a)
            cr.move_to(-45, 0)
            cr.curve_to(-20, -26, 20, -26, 40, 0)
            cr.curve_to(20, 26, -20, 26, -45, 0)
            cr.close_path()
            cr.restore()
        D.shape(c, leaf, D.vgrad(ly - 30, ly + 30, [D.lighter(col, 0.3), col]), outline="#1f7a3e", outline_w=2.5)
    # Petals.
    for k in range(12):
        a = 2 * math.pi * k / 12

        def petal(cr, a=a):
            cr.save()
            cr.translate(cx, cy)
            cr.rotate(a)
            D.ellipse(cr, 52, 0, 38, 19)
            cr.restore()
        D.shape(c, petal, D.rgrad(cx, cy, 92, [(0, "#ffffff"), (0.5, "#ffd6ec"), (1, "#ff8fc8")]),
                outline="#e0559b", outline_w=2, shadow={"dy": 3, "blur": 4, "opacity": 0.25})
    D.shape(c, lambda cr: D.circle(cr, cx, cy, 30), D.rgrad(cx - 8, cy - 8, 40, ["#fff3a0", "#ffd23f", "#ff9f1c"]),
            outline="#c26a00", outline_w=2.5, gloss=0.6, bbox=(cx - 30, cy - 30, 60, 60))
    r = seeded("flower-seeds")
    cr = c.cr
    for _ in range(26):
        a, d = r.random() * 2 * math.pi, 22 * math.sqrt(r.random())
        D.circle(cr, cx + d * math.cos(a), cy + d * math.sin(a), 1.8)
        D.source(cr, D.alpha("#b35c00", 0.7))
        cr.fill()
    return c


# --- backgrounds -------------------------------------------------------------------------------------


def _meadow(c, seed, top="#8fe06a", bottom="#5fbf4f"):
    c.cr.set_source(D.vgrad(0, c.h, [top, bottom]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 250, 700, [(0, D.alpha("#fffbd0", 0.35)), (1, D.alpha("#fffbd0", 0))]))
    c.cr.paint()
    grass_strokes(c, seed, (0, 0, c.w, c.h + 14), 2600, ["#3f9e3a", "#2f8a33", "#b8f08a", "#7ed35c"])


@recipe("texturas/fondorush.jpg", cost=2)
def fondorush():
    c = D.Canvas(1136, 640)
    _meadow(c, "board")
    little_flowers(c, "board", (0, 0, 1136, 640), 140,
                    avoid=lambda x, y: (X0 - 60 < x < X0 + SIDE + 60 and y < 650) or x < 250)
    cr = c.cr
    # The path from the gap to the flower.
    path = c.layer()
    pc = path.cr
    D.rounded_rect(pc, X0 + SIDE, GAP_TOP + 10, FLOWER[0] - (X0 + SIDE), GAP_BOTTOM - GAP_TOP - 20, 40)
    D.source(pc, "#d9b97a")
    pc.fill()
    c.paste(path, shadow={"dy": 2, "blur": 4, "opacity": 0.25})
    r = seeded("path-pebbles")
    for _ in range(26):
        x = X0 + SIDE + r.random() * (FLOWER[0] - X0 - SIDE - 30)
        y = GAP_TOP + 16 + r.random() * (GAP_BOTTOM - GAP_TOP - 32)
        D.ellipse(cr, x, y, 3 + 3 * r.random(), 2 + 2 * r.random())
        D.source(cr, D.alpha(["#b8955a", "#efd9a8", "#a58350"][int(r.integers(3))], 0.8))
        cr.fill()
    # The bed: 36 cells of soft soil in a checker.
    bed = c.layer()
    bc = bed.cr
    bc.rectangle(X0 - 4, Y0 - 4, SIDE + 8, SIDE + 8)
    D.source(bc, "#c9a86c")
    bc.fill()
    for row in range(6):
        for col in range(6):
            x, y = X0 + col * CELL, Y0 + row * CELL
            fill = SOIL[(row + col) % 2]
            D.rounded_rect(bc, x + 2, y + 2, CELL - 4, CELL - 4, 12)
            bc.set_source(D.vgrad(y, y + CELL, [D.lighter(fill, 0.25), fill]))
            bc.fill()
    rr = seeded("soil")
    for _ in range(500):
        x, y = X0 + rr.random() * SIDE, Y0 + rr.random() * SIDE
        D.circle(bc, x, y, 0.8 + 1.6 * rr.random())
        D.source(bc, D.alpha(["#b3915a", "#fff3d0", "#caa66a"][int(rr.integers(3))], 0.45))
        bc.fill()
    c.paste(bed)
    # The row the caterpillar leaves by: a faint arrow of dots towards the gap.
    for k in range(3):
        x = X0 + SIDE - 60 + k * 18
        D.polygon(cr, [(x, GAP_TOP + 40), (x + 12, (GAP_TOP + GAP_BOTTOM) / 2), (x, GAP_BOTTOM - 40)])
        D.source(cr, D.alpha("#b3915a", 0.45))
        cr.fill()
    # The plank for the labels on the left, and the plaque for the stars.
    wood(c, 14, 8, 222, 515, 26, "#b7793f", "labels")
    for y in (132, 312):
        D.rounded_rect(cr, 34, y, 182, 3, 1.5)
        D.source(cr, D.alpha("#6b3f1f", 0.35))
        cr.fill()
    wood(c, STAR_C - 90, 12, 180, 76, 30, "#c98a4b", "stars")
    for k in (-1, 0, 1):
        x = STAR_C + 50 * k
        D.star(cr, x, 50, 20, 10, round_=0.6)
        D.source(cr, D.alpha("#6b3f1f", 0.3))
        cr.fill()
    return c


def _restart_icon(cr, cx, cy, r):
    cr.save()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(r * 0.26)
    D.source(cr, "white")
    rad = r * 0.5
    cr.arc(cx, cy, rad, math.radians(-60), math.radians(230))
    cr.stroke()
    a = math.radians(-60)
    tx, ty = cx + rad * math.cos(a), cy + rad * math.sin(a)
    D.polygon(cr, [(tx - r * 0.38, ty - r * 0.08), (tx + r * 0.22, ty - r * 0.3), (tx + r * 0.1, ty + r * 0.32)])
    cr.fill()
    cr.restore()



@recipe("texturas/botonb{p}.png", p=["", "p"])
def botonb(p):
    return kit.round_button(180, "orange", pressed=p == "p", icon=arrow_back)


@recipe("texturas/botoninicio{p}.png", p=["", "p"])
def botoninicio(p):
    return kit.round_button(140, "sky", pressed=p == "p", icon=_restart_icon)

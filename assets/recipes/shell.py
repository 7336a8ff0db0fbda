"""The shell's pictures: the menu's twelve game logos, the start-up title, the logo
splash pieces ("logo/"), the options overlay and the app icon."""
import math

import cairo

from tool import draw as D
from tool import emoji, images, kit
from tool.env import rng as seeded
from tool import games
from tool.recipe import recipe

# --- the game logos ---------------------------------------------------------------------

LOGO = 380  # px; the menu draws them at scale 1.2 on a 500-unit pitch

# game number -> (title, card colour), from each game's own game.json
GAMES = {n: (g["title"], g["colour"]) for n, g in games.facts().items()}


@recipe("logojuegos/logo{n}.png", n=sorted(GAMES), cost=1.5)
def game_logo(n):
    title, colour = GAMES[n]
    c, inner = kit.card(LOGO, LOGO, colour, seed=f"logo{n}")
    art = c.layer()
    ix, iy, iw, ih = inner
    art.cr.save()
    D.rounded_rect(art.cr, ix, iy, iw, ih, LOGO * 0.13 - LOGO * 0.028)
    art.cr.clip()
    ART.get(n, _new_game)(art, colour)
    art.cr.restore()
    c.paste(art)
    D.text(c, title, LOGO / 2, 316, 60, fill="white", stroke=D.darker(colour, 0.5), stroke_w=8,
           max_width=300)
    return c


def _ground(c, y, colour="#7ed957", rails=False):
    D.shape(c, lambda cr: (cr.move_to(0, y + 10), cr.curve_to(120, y - 14, 260, y + 16, LOGO, y - 4),
                           cr.line_to(LOGO, LOGO), cr.line_to(0, LOGO), cr.close_path()),
            D.vgrad(y - 10, y + 80, [D.lighter(colour, 0.2), colour]), shadow={"dy": -3, "blur": 6, "opacity": 0.15})


def _train(c, colour):
    kit.clouds(c, "train", count=2, y_range=(0.12, 0.2), size=(90, 120))
    emoji.draw_on(c, "1f3aa", 300, 112, 92, shadow=True, outline=(3, "white"))
    _ground(c, 222)
    cr = c.cr
    # Rails: sleepers and two bars.
    for i in range(12):
        D.rounded_rect(cr, 8 + i * 32, 236, 20, 9, 3)
        D.source(cr, "#a0673a")
        cr.fill()
    D.rounded_rect(cr, 0, 232, LOGO, 5, 2)
    D.source(cr, "#8a8fa8")
    cr.fill()
    # A flat wagon with the circus's blocks and a ball.
    D.shape(c, lambda cr2: D.rounded_rect(cr2, 202, 196, 140, 26, 8), D.vgrad(196, 222, ["#ff7a7f", "#e0444a"]),
            outline="white", outline_w=3)
    for wx in (228, 316):
        D.shape(c, lambda cr2, wx=wx: D.circle(cr2, wx, 226, 12), "#4a3b6b", shadow=False)
        D.circle(cr, wx, 226, 4.5)
        D.source(cr, "#ffd23f")
        cr.fill()
    D.shape(c, lambda cr2: D.rounded_rect(cr2, 212, 150, 46, 46, 8), D.vgrad(150, 196, ["#ffe27a", "#ffc21f"]),
            outline="white", outline_w=3, gloss=0.6, bbox=(212, 150, 46, 46))
    D.shape(c, lambda cr2: D.circle(cr2, 288, 174, 22), D.rgrad(280, 166, 30, ["#8fd0ff", "#3a86ff"]),
            outline="white", outline_w=3)
    D.shape(c, lambda cr2: D.polygon(cr2, [(318, 196), (336, 160), (354, 196)]), "#3ec46d",
            outline="white", outline_w=3)
    D.rounded_rect(cr, 192, 205, 14, 6, 3)
    D.source(cr, "#4a3b6b")
    cr.fill()
    kit.sticker(c, "1f682", 112, 170, 150)


def _magnifier(c, colour):
    kit.clouds(c, "findit", count=2, y_range=(0.1, 0.18), size=(80, 110))
    _ground(c, 205, "#9be36b")
    kit.sticker(c, "1f333", 92, 140, 130)
    for x, y, s in ((40, 238, 34), (170, 250, 30), (330, 236, 36)):
        kit.sticker(c, "1f33c", x, y, s, rim=2)
    lx, ly, lr = 222, 138, 62
    # Handle.
    cr = c.cr
    hl = c.layer()
    hl.cr.set_line_cap(cairo.LINE_CAP_ROUND)
    hl.cr.set_line_width(30)
    hl.cr.move_to(lx + lr * 0.8, ly + lr * 0.8)
    hl.cr.line_to(lx + lr * 1.75, ly + lr * 1.75)
    D.source(hl.cr, "white")
    hl.cr.stroke()
    hl.cr.set_line_width(20)
    hl.cr.move_to(lx + lr * 0.85, ly + lr * 0.85)
    hl.cr.line_to(lx + lr * 1.72, ly + lr * 1.72)
    D.source(hl.cr, "#a0673a")
    hl.cr.stroke()
    c.paste(hl, shadow=True)
    # Lens with a magnified ladybug.
    D.shape(c, lambda cr2: D.circle(cr2, lx, ly, lr + 12), "white")
    D.shape(c, lambda cr2: D.circle(cr2, lx, ly, lr + 6), D.vgrad(ly - lr, ly + lr, ["#ff8a3d", "#ff5a1c"]),
            shadow=False)
    cr.save()
    D.circle(cr, lx, ly, lr)
    cr.clip()
    cr.set_source(D.vgrad(ly - lr, ly + lr, ["#e9fbff", "#bff0c8"]))
    cr.paint()
    emoji.render(cr, "1f41e", lx + 2, ly + 4, 96, rotate=-15)
    cr.restore()
    cr.save()
    cr.translate(lx - lr * 0.42, ly - lr * 0.42)
    cr.rotate(math.radians(-45))
    D.ellipse(cr, 0, 0, lr * 0.32, lr * 0.14)
    cr.restore()
    D.source(cr, D.alpha("white", 0.8))
    cr.fill()


TANGRAM = [  # the square cut into its seven pieces (4 x 4 units) and each piece's colour
    ([(0, 0), (4, 0), (2, 2)], "red"), ([(0, 0), (2, 2), (0, 4)], "blue"),
    ([(4, 2), (4, 4), (2, 4)], "green"), ([(4, 0), (4, 2), (3, 1)], "yellow"),
    ([(2, 2), (3, 3), (1, 3)], "orange"), ([(3, 1), (4, 2), (3, 3), (2, 2)], "pink"),
    ([(0, 4), (1, 3), (3, 3), (2, 4)], "teal"),
]


def _tangram(c, colour):
    kit.confetti_dots(c, "tangram", count=18, colours=["white"], opacity=0.35)
    unit, ox, oy = 46, 190, 150
    for k, (pts, col) in enumerate(TANGRAM):
        gx = sum(p[0] for p in pts) / len(pts) - 2
        gy = sum(p[1] for p in pts) / len(pts) - 2
        push = 7 if k != 3 else 30
        rot = 0 if k != 3 else 24
        cxp, cyp = ox + gx * unit + gx * push, oy + gy * unit + gy * push

        def path(cr, pts=pts, gx=gx, gy=gy, cxp=cxp, cyp=cyp, rot=rot):
            cr.save()
            cr.translate(cxp, cyp)
            cr.rotate(math.radians(rot))
            D.polygon(cr, [((x - 2 - gx) * unit, (y - 2 - gy) * unit) for x, y in pts])
            cr.restore()
        D.shape(c, path, D.vgrad(oy - 2 * unit, oy + 2 * unit, [D.lighter(col, 0.3), col]), outline="white",
                outline_w=5, gloss=0.0)


def _rush(c, colour):
    cell, n = 34, 6
    bx, by = 190 - cell * n / 2, 150 - cell * n / 2
    m = 14
    # Wooden frame with the way out on the right of the third row.
    D.shape(c, lambda cr: D.rounded_rect(cr, bx - m, by - m, cell * n + 2 * m, cell * n + 2 * m, 18),
            D.vgrad(by - m, by + cell * n + m, ["#d9925a", "#a0673a"]), outline="white", outline_w=4)
    cr = c.cr
    D.rounded_rect(cr, bx, by, cell * n, cell * n, 6)
    D.source(cr, "#ffe9c7")
    cr.fill()
    # The way out, cut right through the frame, with an arrow pointing the caterpillar to it.
    cr.rectangle(bx + cell * n - 2, by + cell * 2 + 3, m + 8, cell - 6)
    D.source(cr, "#ffe9c7")
    cr.fill()
    ax, ay = bx + cell * n + m + 10, by + cell * 2.5
    D.shape(c, lambda cr2: D.polygon(cr2, [(ax, ay - 12), (ax + 16, ay), (ax, ay + 12)]), "green",
            outline="white", outline_w=3, shadow={"dy": 2, "blur": 2})
    for i in range(n):
        for j in range(n):
            if (i + j) % 2:
                cr.rectangle(bx + i * cell, by + j * cell, cell, cell)
    D.source(cr, D.alpha("#e9c9a0", 0.5))
    cr.fill()
    blocks = [(3, 0, 1, 2, "yellow"), (0, 4, 3, 1, "blue"), (4, 2, 1, 3, "purple"), (1, 0, 2, 1, "red"),
              (5, 4, 1, 2, "orange")]
    for x, y, w, h, col in blocks:
        D.shape(c, lambda cr2, x=x, y=y, w=w, h=h: D.rounded_rect(cr2, bx + x * cell + 3, by + y * cell + 3,
                                                                    w * cell - 6, h * cell - 6, 8),
                D.vgrad(by + y * cell, by + (y + h) * cell, [D.lighter(col, 0.3), col]), outline="white",
                outline_w=2.5, gloss=0.5, bbox=(bx + x * cell, by + y * cell, w * cell, h * cell),
                shadow={"dy": 3, "blur": 3})
    _caterpillar(c, bx + 4, by + 2 * cell + cell / 2, cell)


def _caterpillar(c, x0, cy, cell):
    """A green caterpillar two cells long, looking right."""
    r = cell * 0.36
    for k in range(4):
        x = x0 + r + k * r * 1.25
        D.shape(c, lambda cr, x=x: D.circle(cr, x, cy + (2 if k % 2 else -1), r),
                D.rgrad(x - r * 0.3, cy - r * 0.4, r * 1.4, ["#b8f07a", "#3ec46d"]), outline="white", outline_w=2,
                shadow={"dy": 2, "blur": 2})
    hx = x0 + r + 4 * r * 1.25
    cr = c.cr
    cr.set_line_width(2.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#3b2a58")
    for s in (-1, 1):
        cr.move_to(hx + s * 4, cy - r)
        cr.curve_to(hx + s * 6, cy - r * 1.6, hx + s * 10, cy - r * 1.8, hx + s * 12, cy - r * 1.7)
    cr.stroke()
    D.shape(c, lambda cr2: D.circle(cr2, hx, cy - 2, r * 1.12),
            D.rgrad(hx - 3, cy - 6, r * 1.6, ["#c8f58c", "#4ccf78"]), outline="white", outline_w=2,
            shadow={"dy": 2, "blur": 2})
    for s in (-1, 1):
        D.circle(cr, hx + s * r * 0.42 + 2, cy - r * 0.25, r * 0.22)
        D.source(cr, "white")
        cr.fill()
        D.circle(cr, hx + s * r * 0.42 + 3, cy - r * 0.22, r * 0.12)
        D.source(cr, "#3b2a58")
        cr.fill()
    cr.set_line_width(2)
    cr.arc(hx + 2, cy + r * 0.1, r * 0.4, math.radians(20), math.radians(160))
    cr.stroke()


def clock_face(c, cx, cy, r, hour=10, minute=10, rim="red", bells=True):
    """A friendly alarm clock: two bells, a thick rim, big numbers, round hands."""
    cr = c.cr
    if bells:
        for s in (-1, 1):
            bx, by = cx + s * r * 0.62, cy - r * 0.86
            D.shape(c, lambda cr2, bx=bx, by=by, s=s: (cr2.save(), cr2.translate(bx, by),
                                                       cr2.rotate(math.radians(s * 35)),
                                                       cr2.arc(0, 0, r * 0.34, math.pi, 2 * math.pi),
                                                       cr2.close_path(), cr2.restore()),
                    D.vgrad(by - r * 0.3, by, [D.lighter(rim, 0.3), rim]), outline="white", outline_w=4)
        for s in (-1, 1):
            D.shape(c, lambda cr2, s=s: (cr2.move_to(cx + s * r * 0.5, cy + r * 0.8),
                                         cr2.line_to(cx + s * r * 0.72, cy + r * 1.08),
                                         cr2.line_to(cx + s * r * 0.58, cy + r * 1.1),
                                         cr2.line_to(cx + s * r * 0.36, cy + r * 0.86), cr2.close_path()),
                    D.darker(rim, 0.2), outline="white", outline_w=3)
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, r + 6), "white")
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, r), D.vgrad(cy - r, cy + r, [D.lighter(rim, 0.3), rim]),
            shadow=False, gloss=0.6, bbox=(cx - r, cy - r, 2 * r, 2 * r))
    face = r * 0.8
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, face), D.rgrad(cx, cy - face * 0.3, face * 1.3,
                                                                 ["#ffffff", "#fff3da"]), shadow=False)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        if k % 3:
            D.circle(cr, cx + face * 0.82 * math.cos(a), cy + face * 0.82 * math.sin(a), face * 0.045)
            D.source(cr, "#c9b8e0")
            cr.fill()
        else:
            num = str(12 if k == 0 else k)
            D.text(c, num, cx + face * 0.72 * math.cos(a), cy + face * 0.72 * math.sin(a), face * 0.3,
                   fill="#3b2a58", stroke=None, shadow=False, gloss=False)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for val, length, width, col in ((hour % 12 + minute / 60, 0.45, 0.11, "#3b2a58"), (minute / 5, 0.66, 0.07, "#3a86ff")):
        a = math.radians(val * 30 - 90)
        cr.set_line_width(face * width)
        cr.move_to(cx, cy)
        cr.line_to(cx + face * length * math.cos(a), cy + face * length * math.sin(a))
        D.source(cr, col)
        cr.stroke()
    D.circle(cr, cx, cy, face * 0.09)
    D.source(cr, "#ff9f1c")
    cr.fill()


def _clock(c, colour):
    r = seeded("clock-stars")
    for _ in range(14):
        D.star(c.cr, r.random() * LOGO, r.random() * 200, 4 + 4 * r.random(), 2 + 2 * r.random(), round_=0.5)
        D.source(c.cr, D.alpha("#fff6c0", 0.7))
        c.cr.fill()
    clock_face(c, 168, 150, 86)
    kit.sticker(c, "1f989", 300, 200, 104, flip=True)


def _memory(c, colour):
    faces = [None, "1f431", None, "1f34e", None, "2b50"]
    w, h, gap = 82, 100, 16
    x0 = 190 - (3 * w + 2 * gap) / 2
    y0 = 150 - (2 * h + gap) / 2
    r = seeded("memory")
    for i, face in enumerate(faces):
        x = x0 + (i % 3) * (w + gap) + w / 2
        y = y0 + (i // 3) * (h + gap) + h / 2
        rot = (r.random() - 0.5) * 12

        def path(cr, x=x, y=y, rot=rot):
            cr.save()
            cr.translate(x, y)
            cr.rotate(math.radians(rot))
            D.rounded_rect(cr, -w / 2, -h / 2, w, h, 14)
            cr.restore()
        if face:
            D.shape(c, path, "white", shadow={"dy": 4, "blur": 4})
            emoji.render(c.cr, face, x, y, 58, rotate=rot)
        else:
            D.shape(c, path, "white", shadow={"dy": 4, "blur": 4})
            inner = c.layer()
            inner.cr.save()
            inner.cr.translate(x, y)
            inner.cr.rotate(math.radians(rot))
            D.rounded_rect(inner.cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 10)
            inner.cr.set_source(D.vgrad(-h / 2, h / 2, ["#b48cff", "#7b4dd8"]))
            inner.cr.fill()
            inner.cr.restore()
            c.paste(inner)
            D.text(c, "?", x, y, 52, fill="white", stroke="#5a32a8", stroke_w=4, shadow=False, rotate=rot)


def _puzzle(c, colour):
    size, n = 222, 3
    x0, y0 = 190 - size / 2, 150 - size / 2
    t = size / n
    pic = c.layer()
    pic.cr.set_source(D.vgrad(y0, y0 + size, ["#bfefff", "#fff4c4"]))
    pic.cr.rectangle(x0, y0, size, size)
    pic.cr.fill()
    kit.sunburst(pic, 190, 150, rays=14, colours=(D.alpha("white", 0.35), D.alpha("white", 0)), reach=200,
                 fade=False)
    emoji.render(pic.cr, "1f981", 190, 152, 200)
    # The frame the tiles slide in.
    D.shape(c, lambda cr: D.rounded_rect(cr, x0 - 12, y0 - 12, size + 24, size + 24, 18),
            D.vgrad(y0, y0 + size, ["#5fe0d4", "#1f9e93"]), outline="white", outline_w=4)
    c.cr.rectangle(x0 + 2 * t, y0 + 2 * t, t, t)
    D.source(c.cr, D.alpha("#0b5f58", 0.45))
    c.cr.fill()
    for j in range(n):
        for i in range(n):
            dx = dy = 0
            if (i, j) == (2, 2):
                continue
            if (i, j) == (2, 1):
                dy = t * 0.45
            tile = c.layer()
            cr = tile.cr
            D.rounded_rect(cr, x0 + i * t + 3, y0 + j * t + 3, t - 6, t - 6, 8)
            cr.clip()
            cr.set_source_surface(pic.surface, 0, 0)
            cr.paint()
            cr.reset_clip()
            D.rounded_rect(cr, x0 + i * t + 3, y0 + j * t + 3, t - 6, t - 6, 8)
            D.source(cr, D.alpha("white", 0.9))
            cr.set_line_width(3)
            cr.stroke()
            c.paste(tile, x=dx, y=dy, shadow={"dy": 3, "blur": 3, "opacity": 0.3 if dy else 0.18})


def _circus(c, colour):
    cr = c.cr
    kit.sunburst(c, 190, 170, rays=16, colours=(D.alpha("white", 0.28), D.alpha("white", 0)), reach=260,
                 fade=False)
    # Bunting.
    cr.set_line_width(2.5)
    D.source(cr, "#a0673a")
    cr.move_to(0, 40)
    cr.curve_to(120, 78, 260, 78, LOGO, 40)
    cr.stroke()
    for k in range(9):
        u = (k + 0.5) / 9
        x = u * LOGO
        y = 40 + 38 * 4 * u * (1 - u) * 0.98
        col = D.RAINBOW[k % len(D.RAINBOW)]
        D.shape(c, lambda cr2, x=x, y=y: D.polygon(cr2, [(x - 14, y - 2), (x + 14, y - 2), (x, y + 26)]), col,
                outline="white", outline_w=2, shadow={"dy": 2, "blur": 2})
    kit.sticker(c, "1f3aa", 190, 168, 190)
    for x, y, s, col in ((60, 210, 18, "yellow"), (320, 200, 16, "white"), (330, 120, 12, "yellow"),
                         (50, 130, 12, "white")):
        kit.glossy_star(c, x, y, s, col, rim="white" if col != "white" else None)


def _yummy(c, colour):
    _ground(c, 232, "#6fcf4f")
    kit.sticker(c, "1f430", 160, 148, 176)
    kit.sticker(c, "1f955", 284, 190, 120, rotate=-20)
    for x, y, s in ((300, 80, 16), (330, 112, 11)):
        D.shape(c, lambda cr, x=x, y=y, s=s: D.heart(cr, x, y, s), "red", outline="white", outline_w=3)


def _homes(c, colour):
    kit.clouds(c, "homes", count=2, y_range=(0.1, 0.2), size=(90, 120))
    kit.sticker(c, "1faba", 150, 170, 180)
    kit.sticker(c, "1f426", 288, 100, 104)
    cr = c.cr
    cr.set_line_width(3)
    cr.set_dash([2, 9])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, D.alpha("white", 0.9))
    cr.move_to(250, 128)
    cr.curve_to(230, 150, 222, 130, 205, 150)
    cr.stroke()
    cr.set_dash([])
    for x, y, s in ((300, 190, 13), (332, 220, 9)):
        D.shape(c, lambda cr2, x=x, y=y, s=s: D.heart(cr2, x, y, s), "red", outline="white", outline_w=3)


def gem(c, kind, cx, cy, r, colour):
    """A candy gem: one of six shapes, faceted and glossy."""
    paths = {
        "round": lambda cr: D.circle(cr, cx, cy, r),
        "square": lambda cr: D.rounded_rect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.35),
        "diamond": lambda cr: D.polygon(cr, [(cx, cy - r * 1.05), (cx + r, cy), (cx, cy + r * 1.05), (cx - r, cy)]),
        "star": lambda cr: D.star(cr, cx, cy, r * 1.1, r * 0.55, round_=0.5),
        "drop": lambda cr: (cr.move_to(cx, cy - r * 1.05),
                            cr.curve_to(cx + r * 0.4, cy - r * 0.4, cx + r, cy, cx + r * 0.85, cy + r * 0.45),
                            cr.curve_to(cx + r * 0.6, cy + r * 1.05, cx - r * 0.6, cy + r * 1.05, cx - r * 0.85,
                                        cy + r * 0.45),
                            cr.curve_to(cx - r, cy, cx - r * 0.4, cy - r * 0.4, cx, cy - r * 1.05), cr.close_path()),
        "hexagon": lambda cr: D.polygon(cr, [(cx + r * math.cos(math.radians(60 * k + 30)),
                                              cy + r * math.sin(math.radians(60 * k + 30))) for k in range(6)]),
    }
    D.shape(c, paths[kind], D.rgrad(cx - r * 0.3, cy - r * 0.4, r * 1.6,
                                    [D.lighter(colour, 0.5), colour, D.darker(colour, 0.2)]),
            outline="white", outline_w=3, gloss=0.9, bbox=(cx - r, cy - r, 2 * r, 2 * r), shadow={"dy": 3, "blur": 3})
    cr = c.cr
    D.circle(cr, cx - r * 0.35, cy - r * 0.38, r * 0.16)
    D.source(cr, D.alpha("white", 0.85))
    cr.fill()


CANDY = [("round", "red"), ("diamond", "sky"), ("square", "green"), ("star", "yellow"), ("drop", "purple"),
         ("hexagon", "orange"), ("diamond", "sky"), ("round", "red"), ("star", "yellow")]


def _candy(c, colour):
    D.shape(c, lambda cr: D.rounded_rect(cr, 70, 40, 240, 228, 26), D.alpha("white", 0.35), shadow=False)
    for i, (kind, col) in enumerate(CANDY):
        gem(c, kind, 110 + (i % 3) * 80, 80 + (i // 3) * 75, 29, col)
    kit.sticker(c, "1f36c", 330, 58, 70, rotate=25)


def _tiles(c, colour):
    board = 236
    x0, y0 = 190 - board / 2, 150 - board / 2
    D.shape(c, lambda cr: D.rounded_rect(cr, x0, y0, board, board, 22), D.vgrad(y0, y0 + board, ["#b895d6", "#8d68b8"]),
            outline="white", outline_w=4)
    tiles = [("2", "#fff4dc", "#7a5a3a"), ("4", "#ffe2a6", "#7a5a3a"), ("8", "#ffad5c", "white"),
             ("16", "#ff7b5c", "white")]
    g, t = 14, (board - 3 * 14) / 2
    for i, (num, bg, fg) in enumerate(tiles):
        tx, ty = x0 + g + (i % 2) * (t + g), y0 + g + (i // 2) * (t + g)
        D.shape(c, lambda cr, tx=tx, ty=ty: D.rounded_rect(cr, tx, ty, t, t, 16), D.vgrad(ty, ty + t, [D.lighter(bg, 0.3), bg]),
                gloss=0.5, bbox=(tx, ty, t, t), shadow={"dy": 3, "blur": 3})
        D.text(c, num, tx + t / 2, ty + t / 2, 56 if len(num) == 1 else 46, fill=fg,
               stroke=None if fg != "white" else D.darker(bg, 0.35), stroke_w=3, shadow=False, gloss=False)


def _new_game(c, colour):
    """A new game's card until it has an illustration of its own: a sunny star."""
    kit.sunburst(c, 190, 150, rays=14, colours=(D.alpha("white", 0.3), D.alpha("white", 0)), reach=200)
    kit.glossy_star(c, 190, 150, 88, "yellow", face=True)


ART = {1: _train, 2: _magnifier, 3: _tangram, 4: _rush, 5: _clock, 6: _memory, 7: _puzzle, 8: _circus,
       9: _yummy, 10: _homes, 11: _candy, 12: _tiles}


# --- the brand word ----------------------------------------------------------------------

BRAND = "lumeno"
LETTER_COLOURS = ["red", "orange", "yellow", "green", "sky", "purple"]
LETTER_SIZE = 158
# Playful tilt of each letter (degrees), the same in the title and in the splash.
LETTER_TILT = [-6, 4, -3, 5, -4, 6]


def letter(ch, colour, size, tilt=0.0, rim=None, pad=None):
    """One chunky letter sticker: colour gradient, white rim, dark edge, gloss, shadow."""
    rim = size * 0.075 if rim is None else rim
    e = D.text_extents(ch, size)
    pad = pad if pad is not None else int(size * 0.2)
    diag = math.hypot(e.width, e.height)
    w = int(max(e.width, diag * abs(math.sin(math.radians(tilt))) + e.width) + 2 * pad)
    h = int(max(e.height, diag) + 2 * pad) if tilt else int(e.height + 2 * pad)
    c = D.Canvas(w, h)
    cx, cy = w / 2, h / 2
    # The rims go round the outside only: strokes inside the counters are cleared so that
    # "o" and "e" keep open holes at any rim width.
    glyph = c.layer()
    D.text_path(glyph.cr, ch, cx, cy, size, rotate=tilt)
    D.source(glyph.cr, "white")
    glyph.cr.fill()
    counters = D.blur_array(D.holes(glyph.alpha()), 1.0)
    rims = c.layer()
    cr = rims.cr
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    D.text_path(cr, ch, cx, cy, size, rotate=tilt)
    D.source(cr, "#3b2a58")
    cr.set_line_width(rim * 2 + size * 0.05)  # a thin dark edge outside the white rim
    cr.stroke()
    D.text_path(cr, ch, cx, cy, size, rotate=tilt)
    D.source(cr, "white")
    cr.set_line_width(rim * 2)
    cr.stroke()
    D.mask_out(rims, counters)
    layer = c.layer()
    layer.paste(rims)
    cr = layer.cr
    D.text_path(cr, ch, cx, cy, size, rotate=tilt)
    cr.set_source(D.vgrad(cy - e.height / 2, cy + e.height / 2,
                          [D.lighter(colour, 0.35), colour, D.darker(colour, 0.12)]))
    cr.fill_preserve()
    cr.save()
    cr.clip()
    cr.new_path()
    D.ellipse(cr, cx - e.width * 0.05, cy - e.height * 0.42, e.width * 0.62, e.height * 0.32)
    cr.set_source(D.vgrad(cy - e.height * 0.7, cy - e.height * 0.05,
                          [(0, D.alpha("white", 0.7)), (1, D.alpha("white", 0.0))]))
    cr.fill()
    cr.restore()
    c.paste(layer, shadow={"dy": size * 0.045, "blur": size * 0.035, "opacity": 0.35})
    return c


def smiling_star(size, colour="yellow"):
    c = D.Canvas(size, size)
    kit.glossy_star(c, size / 2, size / 2 + size * 0.03, size * 0.36, colour, rim="white", rim_w=size * 0.05,
                    face=True)
    return c


@recipe("logo/l{k}.png", k=range(1, 7))
def logo_letter(k):
    # Letter 4 ("e") has no dot of its own: the star above it is a piece of its own.
    return letter(BRAND[k - 1], LETTER_COLOURS[k - 1], LETTER_SIZE, LETTER_TILT[k - 1])


@recipe("logo/punto.png")
def logo_dot():
    return smiling_star(120)


@recipe("logo/respaldo.png")
def logo_backdrop():
    """A soft glowing cloud behind the letters, with room all round for its glow
    (the picture is drawn centred, so the margins keep the cloud where it was)."""
    mx, my = 50, 100  # margins: the highest bump reaches 20 above the cloud's box
    w, h = 820 + 2 * mx, 340 + 2 * my
    c = D.Canvas(w, h)
    layer = c.layer()
    cr = layer.cr
    bumps = [(150, 190, 120), (270, 140, 130), (410, 120, 140), (550, 140, 130), (670, 190, 115),
             (410, 220, 150), (240, 230, 105), (590, 230, 105)]
    for x, y, r in bumps:
        D.circle(cr, x + mx, y + my, r)
    cr.set_source(D.vgrad(20 + my, 330 + my, [D.alpha("#ffffff", 0.95), D.alpha("#e6dcff", 0.9)]))
    cr.fill()
    c.paste(layer, glow=(26, "#c9b6ff", 0.7))
    return c


@recipe("logo/lema1.png")
def logo_caption_left():
    w, h = 440, 110
    c = D.Canvas(w, h)
    D.text(c, "play & learn", w / 2, h / 2, 66, fill=["#ffffff", "#fff0a8"], stroke="#5a32a8", stroke_w=9)
    return c


@recipe("logo/lema2.png")
def logo_caption_right():
    w, h = 230, 120
    c = D.Canvas(w, h)
    cx, cy = w / 2, h / 2

    def tag(cr):
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(math.radians(-7))
        D.rounded_rect(cr, -95, -40, 190, 80, 40)
        cr.restore()
    D.shape(c, tag, D.vgrad(cy - 40, cy + 40, ["#ffe27a", "#ffb31f"]), outline="white", outline_w=6, gloss=0.7,
            bbox=(cx - 95, cy - 40, 190, 80), shadow={"dy": 5, "blur": 5})
    D.text(c, "kids!", cx, cy, 54, fill="white", stroke="#e0651a", stroke_w=7, rotate=-7, shadow=False)
    return c


@recipe("logo/particula.png")
def logo_particle():
    return kit.soft_dot(72, colour="#ffe9a8")


@recipe("logo/brillo.png")
def logo_glint():
    return kit.glint(160, colour="#fff6c8", rays=8, thin=0.14)


@recipe("logo/editor.png")
def logo_publisher():
    """The publisher's small mark: a little lamp of light and the studio's name."""
    w, h = 340, 100
    c = D.Canvas(w, h)
    kit.glossy_star(c, 52, 52, 30, "yellow", rim="white", rim_w=5)
    D.text(c, "lumeno studio", 200, 50, 40, fill="white", stroke="#3b2a58", stroke_w=5, shadow=False,
           max_width=250)
    return c


@recipe("logo/fondo.jpg")
def logo_background():
    """Evening sky for the splash: deep violet to warm rose, soft bokeh lights."""
    c = D.Canvas(1136, 640)
    c.cr.set_source(D.vgrad(0, 640, ["#2b1f6e", "#5b3aa8", "#c35fb8"]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 300, 560, [(0, D.alpha("#8f7bff", 0.55)), (1, D.alpha("#8f7bff", 0))]))
    c.cr.paint()
    r = seeded("splash-bokeh")
    layer = c.layer()
    for _ in range(40):
        x, y, s = r.random() * 1136, r.random() * 640, 8 + 36 * r.random() ** 2
        col = ["#ffffff", "#ffd6f4", "#c9e8ff", "#fff1b0"][int(r.integers(4))]
        layer.cr.set_source(D.rgrad(x, y, s, [(0, D.alpha(col, 0.35)), (0.7, D.alpha(col, 0.18)),
                                              (1, D.alpha(col, 0))]))
        D.circle(layer.cr, x, y, s)
        layer.cr.fill()
    for _ in range(60):
        x, y = r.random() * 1136, r.random() * 420
        D.circle(layer.cr, x, y, 0.8 + 1.6 * r.random())
        D.source(layer.cr, D.alpha("white", 0.5 + 0.5 * r.random()))
        layer.cr.fill()
    c.paste(layer)
    return c


# --- start-up title -----------------------------------------------------------------------


@recipe("fondosplash.jpg")
def fondosplash():
    """Sunny rays behind the start-up title."""
    c = D.Canvas(1136, 640)
    c.cr.set_source(D.rgrad(568, 320, 700, ["#fff1a6", "#ffc53d", "#ff9b3d"]))
    c.cr.paint()
    kit.sunburst(c, 568, 320, rays=24, colours=(D.alpha("white", 0.28), D.alpha("white", 0.0)), fade=True)
    c.cr.set_source(D.rgrad(568, 320, 360, [(0, D.alpha("white", 0.75)), (1, D.alpha("white", 0))]))
    c.cr.paint()
    kit.confetti_dots(c, "fondosplash", count=90, size=(5, 11), opacity=0.85)
    return c


@recipe("textointro.png")
def textointro():
    """The title: the brand word's letters over a ribbon with the app's name."""
    w, h = 920, 440
    c = D.Canvas(w, h)
    kit.ribbon(c, w / 2, 330, 560, 96, "purple", text="Playground", text_size=66)
    xs = [170, 285, 410, 530, 640, 752]
    ys = [168, 176, 150, 190, 166, 174]
    order = [2, 4, 0, 1, 3, 5]
    for k in order:
        L = letter(BRAND[k], LETTER_COLOURS[k], 170, LETTER_TILT[k])
        c.paste(L, x=xs[k] - L.w / 2, y=ys[k] - L.h / 2)
    star = smiling_star(110)
    c.paste(star, x=548 - 55, y=64 - 55)
    return c


# --- options overlay -------------------------------------------------------------------------


@recipe("marcomenu.png")
def marcomenu():
    """The options panel (the overlay stretches it 1.4 wide and 1.5 high)."""
    c, (x, y, w, h) = kit.panel(340, 340, colour="#fff1d6", border="purple", radius=44)
    # Friendly header: a smiling star with sparkles over a soft glow.
    c.cr.save()
    D.rounded_rect(c.cr, x, y, w, h, 44 - 15)
    c.cr.clip()
    c.cr.set_source(D.rgrad(170, 70, 80, [(0, D.alpha("#fff3b0", 0.9)), (1, D.alpha("#fff3b0", 0))]))
    c.cr.paint()
    c.cr.restore()
    kit.glossy_star(c, 170, 72, 40, "yellow", rim="white", rim_w=6, face=True)
    for x0, y0, s in ((104, 50, 9), (238, 56, 11), (122, 102, 6), (226, 104, 7)):
        D.sparkle(c.cr, x0, y0, s * 1.6, 0.2)
        D.source(c.cr, "#ffb31f")
        c.cr.fill()
    return c


@recipe("backx.png")
def backx():
    return kit.round_button(110, "red", icon=lambda cr, cx, cy, r: kit.cross(cr, cx, cy, r * 0.9))


@recipe("{name}.png", name=["button3", "button3p", "button4", "button4p"])
def option_button(name):
    colour = "green" if name.startswith("button3") else "sky"
    return kit.pill_button(260, 84, colour, pressed=name.endswith("p"))


@recipe("texto_rate.png")
def texto_rate():
    w, h = 240, 64
    c = D.Canvas(w, h)
    kit.glossy_star(c, 30, 33, 20, "yellow", rim="white", rim_w=4)
    D.text(c, "Rate us", 140, 32, 40, fill="white", stroke="#1e7a44", stroke_w=5, shadow=False, max_width=170)
    return c


@recipe("texto_more.png")
def texto_more():
    w, h = 260, 64
    c = D.Canvas(w, h)
    layer = c.layer()
    kit.app_tiles(layer.cr, 30, 32, 30)
    c.paste(layer, shadow={"dy": 2, "blur": 2})
    D.text(c, "More games", 150, 32, 38, fill="white", stroke="#1f5fa8", stroke_w=5, shadow=False, max_width=190)
    return c


# --- app icon -----------------------------------------------------------------------------


def icon_art(s):
    """The app icon drawn at s x s pixels (laid out on 256)."""
    k = s / 256
    c = D.Canvas(s, s)
    D.shape(c, lambda cr: D.rounded_rect(cr, 8 * k, 6 * k, s - 16 * k, s - 16 * k, 56 * k),
            D.vgrad(0, s, ["#7b6bff", "#5e3fd0", "#3a2a9a"]), shadow={"dy": 4 * k, "blur": 5 * k})
    c.cr.save()
    D.rounded_rect(c.cr, 8 * k, 6 * k, s - 16 * k, s - 16 * k, 56 * k)
    c.cr.clip()
    kit.sunburst(c, s / 2, s / 2, rays=14, colours=(D.alpha("white", 0.12), D.alpha("white", 0)), reach=200 * k,
                 fade=False)
    c.cr.restore()
    kit.glossy_star(c, s / 2, s / 2 + 8 * k, 84 * k, "yellow", rim="white", rim_w=10 * k, face=True)
    for x, y, r in ((52, 58, 12), (206, 64, 9), (200, 200, 11)):
        D.sparkle(c.cr, x * k, y * k, r * 1.6 * k, 0.2)
        D.source(c.cr, "white")
        c.cr.fill()
    return c


@recipe("icon.png")
def icon():
    return icon_art(256)


# The launcher's icons (installed into the hicolor theme): drawn at each size,
# the small ones from a drawing at twice their size, so that thin lines keep.
@recipe("icons/{size}.png", size=(48, 64, 128, 256, 512))
def launcher_icon(size):
    if size >= 256:
        return icon_art(size)
    from PIL import Image
    big = images.to_image(icon_art(size * 2))
    return big.resize((size, size), Image.LANCZOS)

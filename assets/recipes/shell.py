"""The shell's pictures: the menu's game cards (logos), the start-up title, the logo
splash pieces ("logo/"), the options overlay and the app icon."""
import math

import cairo

from tool import draw as D
from tool import images, kit
from tool.env import rng as seeded
from tool import card, games
from tool.recipe import recipe

# --- the game logos ---------------------------------------------------------------------

LOGO = card.SIZE  # px; the menu draws them at scale 1.2 on a 500-unit pitch

# game number -> (title, card colour), from each game's own game.json
GAMES = {n: (g["title"], g["colour"]) for n, g in games.facts().items()}
# game number -> the illustration of its card, from each game's own art/card.py
ART = games.card_art()


@recipe("logojuegos/logo{n}.png", n=sorted(GAMES), cost=1.5)
def game_logo(n):
    title, colour = GAMES[n]
    c, inner = kit.card(LOGO, LOGO, colour, seed=f"logo{n}")
    art = c.layer()
    ix, iy, iw, ih = inner
    art.cr.save()
    D.rounded_rect(art.cr, ix, iy, iw, ih, LOGO * 0.13 - LOGO * 0.028)
    art.cr.clip()
    ART[n](art, colour)
    art.cr.restore()
    c.paste(art)
    D.text(c, title, LOGO / 2, 316, 60, fill="white", stroke=D.darker(colour, 0.5), stroke_w=8,
           max_width=300)
    return c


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

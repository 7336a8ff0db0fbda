"""House components built on tool.draw: buttons, cards, ribbons, stars, balloons, skies.

Use these in recipes so that every game's art matches the shell's: the same round
glossy buttons, sticker-like white rims, soft shadows and sky backgrounds.
"""
import math

import cairo

from tool import draw as D
from tool import emoji
from tool.env import rng as seeded


# --- buttons ---------------------------------------------------------------------------

def round_button(size, colour, pressed=False, rim="white", icon=None):
    """A round glossy button on a size x size canvas; icon(cr, cx, cy, r) draws its symbol.

    The pressed picture is darker, a little lower and has a shorter shadow, so that it
    reads as pushed in when the engine swaps the two.
    """
    c = D.Canvas(size, size)
    r = size * 0.42
    cx, cy = size / 2, size / 2 - size * 0.02 + (size * 0.02 if pressed else 0)
    base = D.darker(colour, 0.18) if pressed else colour
    shadow = {"dy": size * (0.015 if pressed else 0.035), "blur": size * 0.03}
    # White rim, then the coloured disc with a gradient and gloss.
    D.shape(c, lambda cr: D.circle(cr, cx, cy, r), rim, shadow=shadow)
    inner = r * 0.86
    D.shape(c, lambda cr: D.circle(cr, cx, cy, inner),
            D.vgrad(cy - inner, cy + inner, [D.lighter(base, 0.3), base, D.darker(base, 0.15)]),
            shadow=False, gloss=0.0 if pressed else 0.9, rim=0.6,
            bbox=(cx - inner, cy - inner, 2 * inner, 2 * inner))
    if icon:
        layer = c.layer()
        icon(layer.cr, cx, cy, inner)
        c.paste(layer, shadow={"dy": size * 0.012, "blur": size * 0.012, "opacity": 0.35})
    return c


def pill_button(w, h, colour, pressed=False):
    """A wide rounded button (white rim, glossy colour), w x h canvas with shadow room."""
    c = D.Canvas(w, h)
    m = h * 0.1
    x, y, bw, bh = m, m * 0.6 + (m * 0.35 if pressed else 0), w - 2 * m, h - 2 * m
    base = D.darker(colour, 0.2) if pressed else colour
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, bw, bh, bh / 2), "white",
            shadow={"dy": h * (0.03 if pressed else 0.07), "blur": h * 0.06})
    k = bh * 0.1
    D.shape(c, lambda cr: D.rounded_rect(cr, x + k, y + k, bw - 2 * k, bh - 2 * k, (bh - 2 * k) / 2),
            D.vgrad(y + k, y + bh - k, [D.lighter(base, 0.25), base, D.darker(base, 0.12)]),
            shadow=False, gloss=0.0 if pressed else 0.8, rim=0.5, bbox=(x + k, y + k, bw - 2 * k, bh - 2 * k))
    return c


def arrow_left(cr, cx, cy, r, colour="white"):
    """A chunky rounded arrow pointing left, centred on (cx, cy), about r wide each way."""
    cr.save()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    w = r * 0.3
    cr.set_line_width(w)
    cr.move_to(cx + r * 0.55, cy)
    cr.line_to(cx - r * 0.45, cy)
    cr.move_to(cx - r * 0.02, cy - r * 0.48)
    cr.line_to(cx - r * 0.5, cy)
    cr.line_to(cx - r * 0.02, cy + r * 0.48)
    D.source(cr, colour)
    cr.stroke()
    cr.restore()


def cross(cr, cx, cy, r, colour="white"):
    cr.save()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(r * 0.3)
    d = r * 0.42
    cr.move_to(cx - d, cy - d)
    cr.line_to(cx + d, cy + d)
    cr.move_to(cx + d, cy - d)
    cr.line_to(cx - d, cy + d)
    D.source(cr, colour)
    cr.stroke()
    cr.restore()


def app_tiles(cr, cx, cy, r, colours=("red", "yellow", "green", "sky")):
    """Four rounded tiles (the sign for 'more apps')."""
    s = r * 0.46
    g = r * 0.12
    for i, col in enumerate(colours):
        x = cx - s - g / 2 + (i % 2) * (s + g)
        y = cy - s - g / 2 + (i // 2) * (s + g)
        D.rounded_rect(cr, x, y, s, s, s * 0.3)
        D.source(cr, "white")
        cr.fill()
        D.rounded_rect(cr, x + s * 0.14, y + s * 0.14, s * 0.72, s * 0.72, s * 0.2)
        D.source(cr, col)
        cr.fill()


# --- stars, sparkles, glows ------------------------------------------------------------

def glossy_star(canvas, cx, cy, r, colour="yellow", rim="white", rim_w=None, rotate=0.0, shadow=True,
                face=False):
    """A soft five-pointed star sticker; face=True gives it a smile."""
    rim_w = r * 0.12 if rim_w is None else rim_w
    rot = -90 + rotate
    if rim:
        D.shape(canvas, lambda cr: D.star(cr, cx, cy, r + rim_w, (r + rim_w) * 0.52, rot=rot, round_=0.6),
                rim, shadow=shadow)
    D.shape(canvas, lambda cr: D.star(cr, cx, cy, r, r * 0.5, rot=rot, round_=0.6),
            D.vgrad(cy - r, cy + r, [D.lighter(colour, 0.35), colour, D.darker(colour, 0.12)]),
            shadow=shadow and not rim, gloss=0.8, bbox=(cx - r, cy - r, 2 * r, 2 * r))
    if face:
        cr = canvas.cr
        D.source(cr, "ink")
        for sx in (-1, 1):
            D.ellipse(cr, cx + sx * r * 0.2, cy - r * 0.02, r * 0.07, r * 0.1)
            cr.fill()
        cr.set_line_width(r * 0.07)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.arc(cx, cy + r * 0.1, r * 0.2, math.radians(25), math.radians(155))
        cr.stroke()
        D.source(cr, D.alpha("pink", 0.7))
        for sx in (-1, 1):
            D.ellipse(cr, cx + sx * r * 0.36, cy + r * 0.14, r * 0.09, r * 0.06)
            cr.fill()


def glint(size, colour="#fff7c2", core="white", rays=4, thin=0.16, glow=0.6):
    """A sparkle of light: a concave four- (or eight-) pointed star with a soft halo."""
    c = D.Canvas(size, size)
    cx = cy = size / 2
    halo = D.rgrad(cx, cy, size * 0.3, [(0, D.alpha(colour, glow)), (1, D.alpha(colour, 0))])
    c.cr.set_source(halo)
    c.cr.paint()
    layer = c.layer()
    D.sparkle(layer.cr, cx, cy, size * 0.48, thin)
    D.source(layer.cr, colour)
    layer.cr.fill()
    if rays == 8:
        D.sparkle(layer.cr, cx, cy, size * 0.3, thin, rot=45)
        layer.cr.fill()
    D.sparkle(layer.cr, cx, cy, size * 0.3, thin * 1.4)
    D.source(layer.cr, core)
    layer.cr.fill()
    D.circle(layer.cr, cx, cy, size * 0.06)
    layer.cr.fill()
    c.paste(layer, glow=(size * 0.04, colour, 0.8))
    return c


def soft_dot(size, colour="#fff1b8", core="white"):
    """A round glow (a bokeh light or a rising glow particle)."""
    c = D.Canvas(size, size)
    r = size / 2
    c.cr.set_source(D.rgrad(r, r, r, [(0, core), (0.25, D.alpha(colour, 0.95)), (0.55, D.alpha(colour, 0.35)),
                                      (1, D.alpha(colour, 0))]))
    c.cr.paint()
    return c


# --- cards, panels, ribbons ------------------------------------------------------------

def card(w, h, colour, radius=None, rim_w=None, pattern=True, seed="card"):
    """A rounded card: white rim, colour gradient, faint dots; returns (canvas, inner rect)."""
    c = D.Canvas(w, h)
    m = w * 0.035
    radius = radius or w * 0.13
    rim_w = rim_w or w * 0.028
    x, y, cw, ch = m, m * 0.7, w - 2 * m, h - 2.2 * m
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, cw, ch, radius), "white",
            shadow={"dy": h * 0.018, "blur": w * 0.02, "opacity": 0.3})
    ix, iy, iw, ih = x + rim_w, y + rim_w, cw - 2 * rim_w, ch - 2 * rim_w
    D.shape(c, lambda cr: D.rounded_rect(cr, ix, iy, iw, ih, radius - rim_w),
            D.vgrad(iy, iy + ih, [D.lighter(colour, 0.45), D.lighter(colour, 0.1), colour]), shadow=False)
    if pattern:
        r = seeded(seed)
        cr = c.cr
        cr.save()
        D.rounded_rect(cr, ix, iy, iw, ih, radius - rim_w)
        cr.clip()
        for _ in range(26):
            px, py = ix + r.random() * iw, iy + r.random() * ih
            D.circle(cr, px, py, w * (0.008 + 0.02 * r.random()))
            D.source(cr, D.alpha("white", 0.18 + 0.12 * r.random()))
            cr.fill()
        cr.restore()
    return c, (ix, iy, iw, ih)


def ribbon(canvas, cx, cy, w, h, colour, text=None, text_size=None, font="GROBOLD"):
    """A banner with folded tails, optionally lettered in white."""
    tail = h * 0.55
    dark = D.darker(colour, 0.25)

    def tails(cr):
        for s in (-1, 1):
            x0 = cx + s * (w / 2 - tail * 0.3)
            x1 = cx + s * (w / 2 + tail)
            D.polygon(cr, [(x0, cy - h * 0.3), (x1, cy - h * 0.3), (x1 - s * tail * 0.45, cy + h * 0.2),
                           (x1, cy + h * 0.7), (x0, cy + h * 0.7)])
    D.shape(canvas, tails, dark)
    D.shape(canvas, lambda cr: D.rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.22),
            D.vgrad(cy - h / 2, cy + h / 2, [D.lighter(colour, 0.25), colour]), outline="white",
            outline_w=h * 0.07, gloss=0.5, bbox=(cx - w / 2, cy - h / 2, w, h))
    if text:
        D.text(canvas, text, cx, cy, text_size or h * 0.62, font=font, fill="white", stroke=D.darker(colour, 0.45),
               stroke_w=(text_size or h * 0.62) * 0.1, max_width=w * 0.9, shadow=False)


def panel(w, h, colour="cream", border="purple", radius=None):
    c = D.Canvas(w, h)
    m = w * 0.04
    radius = radius or w * 0.12
    bw = w * 0.045
    D.shape(c, lambda cr: D.rounded_rect(cr, m, m * 0.8, w - 2 * m, h - 2.2 * m, radius),
            D.vgrad(0, h, [D.lighter(border, 0.15), border]), shadow={"dy": h * 0.02, "blur": w * 0.025})
    D.shape(c, lambda cr: D.rounded_rect(cr, m + bw, m * 0.8 + bw, w - 2 * m - 2 * bw, h - 2.2 * m - 2 * bw,
                                         radius - bw),
            D.vgrad(0, h, ["white", colour]), shadow=False)
    return c, (m + bw, m * 0.8 + bw, w - 2 * m - 2 * bw, h - 2.2 * m - 2 * bw)


# --- balloons and confetti -------------------------------------------------------------

def balloon(w, h, colour, seed=0):
    c = D.Canvas(w, h)
    cx = w / 2
    bw, bh = w * 0.42, h * 0.34
    top = h * 0.05
    cy = top + bh

    def body(cr):
        cr.move_to(cx, cy + bh * 1.02)
        cr.curve_to(cx - bw * 0.45, cy + bh * 0.9, cx - bw * 1.12, cy + bh * 0.35, cx - bw, cy - bh * 0.15)
        cr.curve_to(cx - bw * 0.92, cy - bh * 0.85, cx - bw * 0.45, cy - bh, cx, cy - bh)
        cr.curve_to(cx + bw * 0.45, cy - bh, cx + bw * 0.92, cy - bh * 0.85, cx + bw, cy - bh * 0.15)
        cr.curve_to(cx + bw * 1.12, cy + bh * 0.35, cx + bw * 0.45, cy + bh * 0.9, cx, cy + bh * 1.02)
        cr.close_path()
    # The string first, under the balloon.
    r = seeded("balloon-string", seed)
    cr = c.cr
    cr.set_line_width(w * 0.02)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#8a7fa8")
    y0 = cy + bh * 1.08
    cr.move_to(cx, y0)
    amp = w * (0.08 + 0.05 * r.random())
    cr.curve_to(cx + amp, y0 + (h - y0) * 0.3, cx - amp, y0 + (h - y0) * 0.6, cx + amp * 0.5, h - w * 0.05)
    cr.stroke()
    D.shape(c, body, D.rgrad(cx - bw * 0.3, cy - bh * 0.4, bw * 2.0,
                             [D.lighter(colour, 0.35), colour, D.darker(colour, 0.22)]),
            shadow={"dx": w * 0.03, "dy": w * 0.04, "blur": w * 0.04, "opacity": 0.22})
    # The knot.
    D.shape(c, lambda cr: D.polygon(cr, [(cx, cy + bh * 0.98), (cx - w * 0.06, cy + bh * 1.12),
                                          (cx + w * 0.06, cy + bh * 1.12)]), D.darker(colour, 0.1), shadow=False)
    # Shine.
    cr.save()
    cr.translate(cx - bw * 0.45, cy - bh * 0.45)
    cr.rotate(math.radians(-30))
    D.ellipse(cr, 0, 0, bw * 0.16, bh * 0.3)
    cr.restore()
    D.source(cr, D.alpha("white", 0.75))
    cr.fill()
    D.circle(cr, cx - bw * 0.2, cy - bh * 0.8, bw * 0.06)
    cr.fill()
    return c


# --- backgrounds -------------------------------------------------------------------------

def sky(canvas, top="#7fd3ff", bottom="#d9f4ff"):
    canvas.cr.set_source(D.vgrad(0, canvas.h, [top, bottom]))
    canvas.cr.paint()


def sunburst(canvas, cx, cy, rays=16, colours=("#ffe58a", "#ffd04d"), reach=None, fade=True, turn=0.0):
    """Alternating wedge rays around (cx, cy), fading towards the edges."""
    reach = reach or math.hypot(canvas.w, canvas.h)
    layer = canvas.layer()
    cr = layer.cr
    for k in range(rays):
        a0 = math.radians(turn) + 2 * math.pi * k / rays
        a1 = a0 + 2 * math.pi / rays
        cr.move_to(cx, cy)
        cr.arc(cx, cy, reach, a0, a1)
        cr.close_path()
        D.source(cr, colours[k % len(colours)])
        cr.fill()
    if fade:
        mask = cairo.RadialGradient(cx, cy, 0, cx, cy, reach * 0.7)
        mask.add_color_stop_rgba(0, 0, 0, 0, 1)
        mask.add_color_stop_rgba(1, 0, 0, 0, 0.25)
        canvas.cr.set_source_surface(layer.surface)
        canvas.cr.mask(mask)
    else:
        canvas.paste(layer)


def clouds(canvas, seed, count=5, y_range=(0.08, 0.4), size=(150, 260), opacity=0.95):
    r = seeded("clouds", seed)
    for i in range(count):
        w = size[0] + (size[1] - size[0]) * r.random()
        x = (i + 0.2 + 0.6 * r.random()) * canvas.w / count
        y = canvas.h * (y_range[0] + (y_range[1] - y_range[0]) * r.random())
        layer = canvas.layer()
        D.cloud(layer.cr, x, y, w, w * 0.42)
        D.source(layer.cr, "white")
        layer.cr.fill()
        canvas.paste(layer, opacity=opacity, shadow={"dy": 5, "blur": 8, "opacity": 0.12, "color": "#3a6fb0"})


def hills(canvas, base_y, colour, amp=40, waves=2.5, phase=0.0, shadow=True):
    w, h = canvas.w, canvas.h

    def path(cr):
        cr.move_to(0, h)
        n = 60
        for i in range(n + 1):
            x = w * i / n
            y = base_y - amp * math.sin(phase + waves * 2 * math.pi * i / n) \
                - amp * 0.35 * math.sin(phase * 1.7 + 2.3 * waves * 2 * math.pi * i / n)
            cr.line_to(x, y)
        cr.line_to(w, h)
        cr.close_path()
    D.shape(canvas, path, D.vgrad(base_y - amp, h, [D.lighter(colour, 0.15), colour, D.darker(colour, 0.12)]),
            shadow={"dy": -4, "blur": 10, "opacity": 0.15} if shadow else False)


def confetti_dots(canvas, seed, count=60, colours=None, size=(4, 10), opacity=0.8, area=None):
    r = seeded("dots", seed)
    colours = colours or D.RAINBOW
    x0, y0, w, h = area or (0, 0, canvas.w, canvas.h)
    cr = canvas.cr
    for i in range(count):
        x, y = x0 + r.random() * w, y0 + r.random() * h
        s = size[0] + (size[1] - size[0]) * r.random()
        col = colours[int(r.integers(len(colours)))]
        kind = int(r.integers(3))
        D.source(cr, D.alpha(col, opacity))
        if kind == 0:
            D.circle(cr, x, y, s)
        elif kind == 1:
            D.star(cr, x, y, s * 1.4, s * 0.7, rot=r.random() * 72, round_=0.5)
        else:
            cr.save()
            cr.translate(x, y)
            cr.rotate(r.random() * math.pi)
            D.rounded_rect(cr, -s, -s * 0.45, 2 * s, s * 0.9, s * 0.3)
            cr.restore()
        cr.fill()


def sticker(canvas, name, cx, cy, size, rotate=0.0, flip=False, rim=None, shadow=True):
    """An emoji with a white sticker rim (rim px; default size / 28) and a soft shadow."""
    rim = size / 28 if rim is None else rim
    return emoji.draw_on(canvas, name, cx, cy, size, rotate, flip, shadow=shadow,
                         outline=(rim, "white") if rim else None)

"""Cairo drawing kit in the app's one look: bright flat colours, rounded shapes, a soft
drop shadow under things that stand up, a gentle gloss on buttons, thick friendly text.

Canvas wraps a cairo ARGB32 surface. Shapes are drawn through small path functions
(rounded_rect, star, cloud, blob ...) and styled with shape(): shadow, fill (a colour or
a vertical gradient), gloss and outline in one call. Layers are separate canvases that
paste() composes, with a shadow or an outline made from the layer's own alpha.
"""
import math

import cairo
import numpy as np

from tool import fonts

# The palette. Every recipe picks from it so the whole app matches.
PAL = {
    "red": "#ff5a5f", "orange": "#ff9f1c", "yellow": "#ffd23f", "lime": "#a6e22e",
    "green": "#3ec46d", "teal": "#2ec4b6", "sky": "#5cc8ff", "blue": "#3a86ff",
    "indigo": "#5e60ce", "purple": "#9b5de5", "pink": "#ff6fb5", "rose": "#ff8fab",
    "cream": "#fff6e0", "white": "#ffffff", "ink": "#3b2a58", "brown": "#a0673a",
    "night": "#2b1f5c", "grey": "#b8c0d8", "black": "#000000",
}
RAINBOW = ["red", "orange", "yellow", "green", "sky", "blue", "purple", "pink"]


def rgb(c):
    """'#rrggbb', a palette name, or an (r, g, b[, a]) tuple of 0..1 -> (r, g, b, a)."""
    if isinstance(c, str):
        h = PAL.get(c, c).lstrip("#")
        if len(h) not in (6, 8) or any(ch not in "0123456789abcdefABCDEF" for ch in h):
            raise ValueError(f"unknown colour {c!r}: use '#rrggbb[aa]' or one of {', '.join(PAL)}")
        a = int(h[6:8], 16) / 255 if len(h) == 8 else 1.0
        return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (a,)
    if len(c) == 3:
        return tuple(c) + (1.0,)
    return tuple(c)


def mixc(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(c, t=0.35):
    return mixc(c, "#ffffff", t)


def darker(c, t=0.25):
    """The same hue, deeper (keeps saturation, unlike mixing with black)."""
    r, g, b, a = rgb(c)
    k = 1 - t
    # A touch of purple in the shade keeps shadows lively rather than grey.
    return (r * k + 0.02 * t, g * k * 0.97, b * k + 0.06 * t, a)


def alpha(c, a):
    r = rgb(c)
    return (r[0], r[1], r[2], a)


def source(cr, c):
    cr.set_source_rgba(*rgb(c))


# --- canvas and pixels -------------------------------------------------------------


class Canvas:
    """An ARGB32 picture of w x h pixels with its cairo context."""

    def __init__(self, w, h, bg=None):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.cr = cairo.Context(self.surface)
        fo = cairo.FontOptions()
        fo.set_antialias(cairo.ANTIALIAS_GRAY)
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.cr.set_font_options(fo)
        if bg is not None:
            source(self.cr, bg)
            self.cr.paint()

    def layer(self):
        return Canvas(self.w, self.h)

    def pixels(self):
        """Premultiplied BGRA view (h, w, 4) of the surface memory."""
        self.surface.flush()
        buf = self.surface.get_data()
        stride = self.surface.get_stride()
        return np.ndarray((self.h, stride // 4, 4), np.uint8, buf)[:, : self.w]

    def alpha(self):
        return self.pixels()[:, :, 3].astype(np.float64) / 255.0

    def rgba(self):
        """Straight-alpha RGBA uint8 array."""
        p = self.pixels().astype(np.float64)
        a = p[:, :, 3:4]
        rgbv = np.where(a > 0, p[:, :, :3] * 255.0 / np.maximum(a, 1), 0)
        out = np.empty((self.h, self.w, 4), np.uint8)
        out[:, :, 0] = np.clip(np.round(rgbv[:, :, 2]), 0, 255)
        out[:, :, 1] = np.clip(np.round(rgbv[:, :, 1]), 0, 255)
        out[:, :, 2] = np.clip(np.round(rgbv[:, :, 0]), 0, 255)
        out[:, :, 3] = p[:, :, 3]
        return out

    @classmethod
    def from_premultiplied(cls, bgra):
        h, w = bgra.shape[:2]
        c = cls(w, h)
        c.pixels()[:] = np.clip(np.round(bgra), 0, 255).astype(np.uint8)
        c.surface.mark_dirty()
        return c

    def paste(self, other, x=0, y=0, opacity=1.0, shadow=None, outline=None, glow=None):
        """Draws another canvas onto this one at (x, y).

        shadow: dict(dx, dy, blur, color, opacity) or True for the house shadow.
        outline: (width px, colour), drawn under the layer around its shape.
        glow: (radius px, colour, strength) soft light under the layer.
        """
        src = other
        if outline:
            src = outlined(src, *outline)
        if glow:
            g = glow_of(src, *glow)
            self.cr.set_source_surface(g.surface, x, y)
            self.cr.paint_with_alpha(opacity)
        if shadow:
            s = dict(SHADOW)
            if isinstance(shadow, dict):
                s.update(shadow)
            sh = shadow_of(src, s["blur"], s["color"], s["opacity"])
            self.cr.set_source_surface(sh.surface, x + s["dx"], y + s["dy"])
            self.cr.paint_with_alpha(opacity)
        self.cr.set_source_surface(src.surface, x, y)
        self.cr.paint_with_alpha(opacity)
        return self


SHADOW = {"dx": 0, "dy": 6, "blur": 7, "color": "#2a1850", "opacity": 0.28}


def blur_array(a, radius):
    """Near-gaussian blur of a 2-D (or 3-D, per channel) array: three box passes."""
    r = int(max(1, round(radius / 1.7)))
    out = a.astype(np.float64)
    for axis in (0, 1):
        for _ in range(3):
            out = _box(out, r, axis)
    return out


def _box(a, r, axis):
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    p = np.pad(a, pad, mode="constant")
    c = np.cumsum(p, axis=axis)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def _solid_from_alpha(a, color):
    r, g, b, ca = rgb(color)
    a = np.clip(a * ca, 0, 1)
    bgra = np.stack([a * b * 255, a * g * 255, a * r * 255, a * 255], axis=2)
    return Canvas.from_premultiplied(bgra)


def shadow_of(layer, blur, color, opacity):
    return _solid_from_alpha(blur_array(layer.alpha(), blur) * opacity, color)


def glow_of(layer, radius, color, strength=1.0):
    a = blur_array(layer.alpha(), radius)
    return _solid_from_alpha(np.clip(a * 2.2 * strength, 0, 1), color)


def dilate(a, width):
    """Alpha grown by width pixels with a round brush (exact max over a disk)."""
    w = int(math.ceil(width))
    out = a.copy()
    h, wd = a.shape
    pad = np.pad(a, w)
    for dy in range(-w, w + 1):
        for dx in range(-w, w + 1):
            d = math.hypot(dx, dy)
            if d > width + 0.5 or (dx == 0 and dy == 0):
                continue
            k = min(1.0, width + 0.5 - d)  # soft rim
            sl = pad[w + dy: w + dy + h, w + dx: w + dx + wd]
            np.maximum(out, sl * k, out=out)
    return out


def holes(a):
    """Mask (0..1) of the enclosed holes of a shape's alpha: the counters of 'o', 'e', 'a'."""
    from PIL import Image, ImageDraw
    solid = Image.fromarray(((a > 0.5) * 255).astype(np.uint8), "L")
    padded = Image.new("L", (solid.width + 2, solid.height + 2), 0)
    padded.paste(solid, (1, 1))
    ImageDraw.floodfill(padded, (0, 0), 128)
    inside = np.asarray(padded)[1:-1, 1:-1] == 0
    return inside.astype(np.float64)


def mask_out(layer, m):
    """Clears the layer where the mask m (0..1) is set."""
    px = layer.pixels()
    keep = (1.0 - np.clip(m, 0, 1))[:, :, None]
    px[:] = np.round(px.astype(np.float64) * keep).astype(np.uint8)
    layer.surface.mark_dirty()


def outlined(layer, width, color):
    """The layer on top of a rim of `color`, `width` pixels wide, around its shape."""
    rim = _solid_from_alpha(dilate(layer.alpha(), width), color)
    rim.cr.set_source_surface(layer.surface, 0, 0)
    rim.cr.paint()
    return rim


# --- paths ---------------------------------------------------------------------------


def rounded_rect(cr, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def circle(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.close_path()


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.close_path()


def polygon(cr, pts):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()


def smooth_closed(cr, pts, tension=0.5):
    """A closed smooth curve through the points (Catmull-Rom as Bezier segments)."""
    n = len(pts)
    cr.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        cr.curve_to(*c1, *c2, *p2)
    cr.close_path()


def star_points(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cr, cx, cy, ro, ri=None, n=5, rot=-90.0, round_=0.0):
    """A star; round_ (0..1) rounds its tips and valleys for a soft, friendly star."""
    ri = ro * 0.5 if ri is None else ri
    pts = star_points(cx, cy, ro, ri, n, rot)
    if round_ <= 0:
        polygon(cr, pts)
        return
    m = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % m][0]) / 2, (pts[i][1] + pts[(i + 1) % m][1]) / 2) for i in range(m)]
    cr.move_to(*mids[-1])
    for i in range(m):
        p = pts[i]
        a, b = mids[i - 1], mids[i]
        c1 = (a[0] + (p[0] - a[0]) * (1 - round_ * 0.5), a[1] + (p[1] - a[1]) * (1 - round_ * 0.5))
        c2 = (b[0] + (p[0] - b[0]) * (1 - round_ * 0.5), b[1] + (p[1] - b[1]) * (1 - round_ * 0.5))
        cr.line_to(*c1)
        cr.curve_to(p[0], p[1], p[0], p[1], *c2)
        cr.line_to(*b)
    cr.close_path()


def sparkle(cr, cx, cy, r, thin=0.18, rot=0.0):
    """Four-pointed glint with concave sides."""
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.radians(rot))
    cr.move_to(0, -r)
    for k in range(4):
        a0 = k * math.pi / 2
        a1 = a0 + math.pi / 2
        tip = (r * math.sin(a1), -r * math.cos(a1))
        cr.curve_to(r * thin * math.sin(a0 + math.pi / 4) * 0.6, -r * thin * math.cos(a0 + math.pi / 4) * 0.6,
                    r * thin * math.sin(a0 + math.pi / 4) * 0.6, -r * thin * math.cos(a0 + math.pi / 4) * 0.6,
                    *tip)
    cr.close_path()
    cr.restore()


def heart(cr, cx, cy, s):
    cr.move_to(cx, cy + s * 0.9)
    cr.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
    cr.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    cr.close_path()


def cloud(cr, cx, cy, w, h):
    """A puffy cloud of overlapping circles on a flat-ish base."""
    bumps = [(-0.32, 0.12, 0.26), (-0.1, -0.12, 0.34), (0.18, -0.05, 0.3), (0.36, 0.14, 0.22),
             (0.0, 0.18, 0.3)]
    for bx, by, br in bumps:
        circle(cr, cx + bx * w, cy + by * h * 1.2, br * w * 0.75 * (h / w * 2.2 if h < w * 0.45 else 1))
    rounded_rect(cr, cx - w * 0.45, cy, w * 0.9, h * 0.42, h * 0.21)


def gear(cr, cx, cy, r, teeth=8, depth=0.18, hole=0.35):
    pts = []
    steps = teeth * 4
    for k in range(steps):
        a = 2 * math.pi * k / steps
        rr = r if (k % 4) in (1, 2) else r * (1 - depth)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    polygon(cr, pts)
    if hole:
        cr.new_sub_path()
        cr.arc_negative(cx, cy, r * hole, 2 * math.pi, 0)
        cr.close_path()


# --- fills and styled shapes ---------------------------------------------------------


def vgrad(y0, y1, stops):
    """Vertical linear gradient: stops = [(t, colour), ...] or [top, bottom]."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    if not isinstance(stops[0], tuple) or len(stops[0]) != 2 or isinstance(stops[0][0], str):
        stops = [(i / (len(stops) - 1), c) for i, c in enumerate(stops)]
    for t, c in stops:
        g.add_color_stop_rgba(t, *rgb(c))
    return g


def rgrad(cx, cy, r, stops, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    if not isinstance(stops[0], tuple) or len(stops[0]) != 2 or isinstance(stops[0][0], str):
        stops = [(i / (len(stops) - 1), c) for i, c in enumerate(stops)]
    for t, c in stops:
        g.add_color_stop_rgba(t, *rgb(c))
    return g


def set_fill(cr, fill):
    if isinstance(fill, cairo.Pattern):
        cr.set_source(fill)
    else:
        source(cr, fill)


def shape(canvas, path, fill, outline=None, outline_w=0.0, shadow=True, gloss=0.0, rim=0.0,
          bbox=None):
    """Draws a closed path in the house style.

    path(cr) adds the path. fill: colour or cairo pattern. gloss: strength of a soft
    highlight on the upper part (needs bbox=(x, y, w, h)). rim: darker lower edge for
    depth (0..1, needs bbox). outline: colour of a stroke of outline_w pixels.
    """
    layer = canvas.layer()
    cr = layer.cr
    path(cr)
    set_fill(cr, fill)
    cr.fill_preserve()
    if rim and bbox:
        x, y, w, h = bbox
        cr.save()
        cr.clip_preserve()
        g = cairo.LinearGradient(0, y + h * 0.55, 0, y + h)
        g.add_color_stop_rgba(0, 0.1, 0.05, 0.2, 0)
        g.add_color_stop_rgba(1, 0.1, 0.05, 0.2, 0.35 * rim)
        cr.set_source(g)
        cr.paint()
        cr.restore()
    if gloss and bbox:
        x, y, w, h = bbox
        cr.save()
        cr.clip_preserve()
        cr.new_path()
        ellipse(cr, x + w / 2, y + h * 0.12, w * 0.46, h * 0.36)
        g = cairo.LinearGradient(0, y - h * 0.2, 0, y + h * 0.48)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.75 * gloss)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
        cr.set_source(g)
        cr.fill()
        cr.restore()
    if outline and outline_w:
        cr.new_path()
        path(cr)
        source(cr, outline)
        cr.set_line_width(outline_w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    cr.new_path()
    canvas.paste(layer, shadow=shadow if shadow else None)
    return layer


# --- text ------------------------------------------------------------------------------


def font_face(cr, font):
    family, bold = fonts.FONTS[font][4], fonts.FONTS[font][5]
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)


def text_extents(s, size, font="GROBOLD"):
    c = Canvas(4, 4)
    font_face(c.cr, font)
    c.cr.set_font_size(size)
    return c.cr.text_extents(s)


def fit_size(s, size, max_width, font="GROBOLD"):
    """The largest size up to `size` at which the text is at most max_width wide."""
    e = text_extents(s, size, font)
    if e.width <= max_width:
        return size
    return size * max_width / e.width


def text_path(cr, s, cx, cy, size, font="GROBOLD", rotate=0.0, spacing=0.0):
    """Adds the outline of a text centred on (cx, cy) to the path; returns its extents."""
    font_face(cr, font)
    cr.set_font_size(size)
    e = cr.text_extents(s)
    w = e.x_advance + spacing * (len(s) - 1)
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.radians(rotate))
    if spacing:
        x = -w / 2
        for ch in s:
            ce = cr.text_extents(ch)
            cr.move_to(x, -e.y_bearing - e.height / 2)
            cr.text_path(ch)
            x += ce.x_advance + spacing
    else:
        cr.move_to(-e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2)
        cr.text_path(s)
    cr.restore()
    return e


def text(canvas, s, cx, cy, size, font="GROBOLD", fill="white", stroke="ink", stroke_w=None,
         shadow=True, max_width=None, rotate=0.0, gloss=True, spacing=0.0):
    """Thick friendly text: a dark rim, a fill (colour or gradient), a light shine, a shadow."""
    if max_width:
        size = fit_size(s, size, max_width, font)
    if stroke_w is None:
        stroke_w = size * 0.16
    layer = canvas.layer()
    cr = layer.cr
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    if stroke:
        text_path(cr, s, cx, cy, size, font, rotate, spacing)
        source(cr, stroke)
        cr.set_line_width(stroke_w * 2)
        cr.stroke()
    e = text_path(cr, s, cx, cy, size, font, rotate, spacing)
    if isinstance(fill, list):
        fill = vgrad(cy - e.height / 2, cy + e.height / 2, fill)
    set_fill(cr, fill)
    cr.fill_preserve()
    if gloss:
        cr.save()
        cr.clip()
        g = cairo.LinearGradient(0, cy - e.height * 0.55, 0, cy + e.height * 0.05)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
        cr.set_source(g)
        cr.rectangle(0, 0, canvas.w, cy - e.height * 0.02)
        cr.fill()
        cr.restore()
    cr.new_path()
    canvas.paste(layer, shadow=shadow if shadow else None)
    return e

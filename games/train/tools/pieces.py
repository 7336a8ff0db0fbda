"""The circus train's 44 piece kinds: their outlines, sizes and looks.

Kinds 1..11 are rectangular blocks (the picture's rectangle is the body), 12..39 shaped
blocks (the body is traced from "p{k}b.png", drawn from the outline here), 40..44 balls
(radius 24, 32, 48, 64, 96). Points are pixels of the picture, x right, y down.
"""
import math

RECTS = {  # kind: (w, h, look)
    1: (120, 60, "crate"), 2: (60, 60, "drum"), 3: (180, 40, "plank"), 4: (90, 90, "crate"),
    5: (240, 40, "plank"), 6: (120, 120, "crate"), 7: (100, 50, "box"), 8: (80, 40, "box"),
    9: (160, 80, "crate"), 10: (60, 120, "pillar"), 11: (300, 30, "plank"),
}
BALLS = {40: 24, 41: 32, 42: 48, 43: 64, 44: 96}


def _wedge_up(w, h):
    return [(0, h), (w, h), (w, 0)]


def _mirror(pts, w):
    return [(w - x, y) for x, y in reversed(pts)]


def _trapezoid(top, bottom, h):
    m = (top - bottom) / 2
    return [(0, 0), (top, 0), (top - m, h), (m, h)]


def _regular(n, r, rot=-90.0):
    pts = []
    for i in range(n):
        a = math.radians(rot + 360.0 * i / n)
        pts.append((r + r * math.cos(a), r + r * math.sin(a)))
    return pts


def _star(n, ro, ri):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + 180.0 * i / n)
        pts.append((ro + r * math.cos(a), ro + r * math.sin(a)))
    return pts


def _dome(w, h, steps=12):
    pts = [(0, h)]
    for i in range(1, steps):
        a = math.pi * i / steps
        pts.append((w / 2 - w / 2 * math.cos(a), h - h * math.sin(a)))
    pts.append((w, h))
    return pts


def _bowl(w, h, steps=12):
    """Flat top, round bottom (a dome upside down)."""
    return [(x, h - y) for x, y in reversed(_dome(w, h, steps))]


def _curved_up(w, h, steps=10):
    """A ramp whose face curves gently: shallow at the foot, a little steeper at the top."""
    pts = [(0, h)]
    for i in range(1, steps + 1):
        t = i / steps
        pts.append((w * t, h - h * t ** 1.3))
    pts.append((w, h))
    return pts


def _stadium(w, h, steps=6):
    """A slab with rounded ends (flat top and bottom)."""
    r = h / 2
    pts = []
    for i in range(steps + 1):
        a = math.pi / 2 + math.pi * i / steps
        pts.append((r + r * math.cos(a), r - r * math.sin(a)))
    for i in range(steps + 1):
        a = -math.pi / 2 + math.pi * i / steps
        pts.append((w - r + r * math.cos(a), r - r * math.sin(a)))
    return pts


def _step_up(w, h, flat):
    return [(0, h), (w, h), (w, 0), (w - flat, 0)]


def _arch(w, h, leg, rise):
    return [(0, 0), (w, 0), (w, h), (w - leg, h), (w - leg - 20, h - rise), (leg + 20, h - rise), (leg, h), (0, h)]


SHAPES = {  # kind: (w, h, points, look)
    12: (200, 56, _wedge_up(200, 56), "ramp"),
    13: (160, 60, _trapezoid(160, 100, 60), "block"),
    14: (120, 60, _stadium(120, 60), "drum"),
    15: (200, 50, _trapezoid(200, 140, 50), "block"),
    16: (100, 50, [(20, 0), (100, 0), (80, 50), (0, 50)], "star"),
    17: (120, 60, [(20, 0), (120, 0), (100, 60), (0, 60)], "block"),
    18: (140, 70, _trapezoid(140, 100, 70), "block"),
    19: (200, 50, _wedge_up(200, 50), "ramp"),
    20: (80, 40, _trapezoid(80, 50, 40), "block"),
    21: (80, 80, _regular(6, 40, 0), "gem"),
    22: (180, 50, _wedge_up(180, 50), "ramp"),
    23: (180, 50, _mirror(_wedge_up(180, 50), 180), "ramp"),
    24: (260, 70, _wedge_up(260, 70), "ramp"),
    25: (260, 70, _mirror(_wedge_up(260, 70), 260), "ramp"),
    26: (240, 64, _wedge_up(240, 64), "ramp"),
    27: (240, 64, _mirror(_wedge_up(240, 64), 240), "ramp"),
    28: (180, 50, _step_up(180, 50, 30), "ramp"),
    29: (180, 50, _mirror(_step_up(180, 50, 30), 180), "ramp"),
    30: (80, 80, _regular(8, 40, -90 + 22.5), "gem"),
    31: (160, 40, _curved_up(160, 40), "ramp"),
    32: (160, 40, _mirror(_curved_up(160, 40), 160), "ramp"),
    33: (240, 60, _arch(240, 60, 40, 30), "arch"),
    34: (100, 40, _trapezoid(100, 70, 40), "block"),
    35: (70, 70, _regular(8, 35, -90 + 22.5), "gem"),
    36: (90, 90, _star(6, 45, 24), "star"),
    37: (80, 40, _bowl(80, 40), "bowl"),
    38: (300, 84, _wedge_up(300, 84), "ramp"),
    39: (300, 84, _mirror(_wedge_up(300, 84), 300), "ramp"),
}


def size(kind):
    if kind in RECTS:
        return RECTS[kind][:2]
    if kind in SHAPES:
        return SHAPES[kind][:2]
    r = BALLS[kind]
    return (2 * r, 2 * r)


def _fit(pts):
    """Moves an outline to touch the top-left corner of its box; returns (w, h, points)."""
    x0, y0 = min(p[0] for p in pts), min(p[1] for p in pts)
    moved = [(x - x0, y - y0) for x, y in pts]
    return (math.ceil(max(p[0] for p in moved)), math.ceil(max(p[1] for p in moved)), moved)


for _k, (_w, _h, _pts, _look) in list(SHAPES.items()):
    _fw, _fh, _moved = _fit(_pts)
    SHAPES[_k] = (_fw, _fh, _moved, _look)


def records():
    out = []
    for k in range(1, 45):
        if k in RECTS:
            w, h, look = RECTS[k]
            out.append({"kind": k, "shape": "rect", "w": w, "h": h, "look": look})
        elif k in SHAPES:
            w, h, pts, look = SHAPES[k]
            out.append({"kind": k, "shape": "poly", "w": w, "h": h, "look": look,
                        "points": [[round(x, 2), round(y, 2)] for x, y in pts]})
        else:
            out.append({"kind": k, "shape": "ball", "r": BALLS[k], "look": "ball"})
    return out


def centroid_offset(kind):
    """The centre of mass of a piece from its picture's centre (rests at rotation 0)."""
    if kind not in SHAPES:
        return (0.0, 0.0)
    w, h, pts, _ = SHAPES[kind]
    a = cx = cy = 0.0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        cross = x1 * y2 - x2 * y1
        a += cross
        cx += (x1 + x2) * cross
        cy += (y1 + y2) * cross
    a /= 2
    return (cx / (6 * a) - w / 2, cy / (6 * a) - h / 2)

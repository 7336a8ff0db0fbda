"""Tangram piece geometry for designing figures (content units, y down, angles clockwise)."""
import math

S = 186.0
R2 = math.sqrt(2)
# Corners relative to the reference point, unturned.
CORNERS = {
    1: [(0, S / 2), (S, -S / 2), (-S, -S / 2)],
    2: [(0, S / 2), (S, -S / 2), (-S, -S / 2)],
    3: [(0, -S / 4), (-S / 2, S / 4), (S / 2, S / 4)],
    4: [(S / 2, 0), (0, -S / 2), (-S / 2, 0), (0, S / 2)],
    5: [(0, -S / 4), (-S / 2, S / 4), (S / 2, S / 4)],
    6: [(0, -S * R2 / 4), (-S * R2 / 2, S * R2 / 4), (S * R2 / 2, S * R2 / 4)],
    7: [(S / 4, -S / 4), (-3 * S / 4, -S / 4), (-S / 4, S / 4), (3 * S / 4, S / 4)],
}


def rot(p, a):
    r = math.radians(a)
    c, s = math.cos(r), math.sin(r)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def poly(piece, x, y, a):
    return [(x + q[0], y + q[1]) for q in (rot(p, a) for p in CORNERS[piece])]


def area(pts):
    s = 0.0
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        s += x1 * y2 - x2 * y1
    return s / 2


def ccw(pts):
    return pts if area(pts) > 0 else list(reversed(pts))


def clip(subject, clipper):
    """Intersection of two convex polygons (Sutherland-Hodgman)."""
    subject, clipper = ccw(subject), ccw(clipper)
    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = b[0] - a[0], b[1] - a[1]
            den = dx1 * dy2 - dy1 * dx2
            t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den
            return (p[0] + t * dx1, p[1] + t * dy1)

        for j in range(len(inp)):
            p, q = inp[j], inp[(j + 1) % len(inp)]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q))
    return out


def overlap(p, q):
    c = clip(p, q)
    return abs(area(c)) if len(c) >= 3 else 0.0


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def gap(p, q):
    """Least distance between the outlines of two polygons (0 if they cross)."""
    if overlap(p, q) > 1e-6:
        return 0.0
    best = 1e9
    for P, Q in ((p, q), (q, p)):
        for v in P:
            for i in range(len(Q)):
                best = min(best, seg_dist(v, Q[i], Q[(i + 1) % len(Q)]))
    return best


class Fig:
    """A figure built by fitting corners together; refs kept unrounded."""

    def __init__(self, name):
        self.name = name
        self.pose = {}

    def put(self, piece, a, corner, at):
        """Places piece at angle a with its corner `corner` on point `at`."""
        c = rot(CORNERS[piece][corner], a)
        self.pose[piece] = (at[0] - c[0], at[1] - c[1], a)
        return self

    def c(self, piece, corner):
        x, y, a = self.pose[piece]
        return poly(piece, x, y, a)[corner]

    def polys(self):
        return {k: poly(k, *v) for k, v in self.pose.items()}

    def record(self, cx=568, cy=320):  # noqa: C901
        """Centres the silhouette's box at (cx, cy) and rounds the reference points."""
        ps = self.polys().values()
        xs = [p[0] for q in ps for p in q]
        ys = [p[1] for q in ps for p in q]
        dx = cx - (min(xs) + max(xs)) / 2
        dy = cy - (min(ys) + max(ys)) / 2
        rec = {"name": self.name, "piezasx": [], "piezasy": [], "rotate": []}
        for k in range(1, 8):
            x, y, a = self.pose[k]
            rec["piezasx"].append(int(math.floor(x + dx + 0.5)))
            rec["piezasy"].append(int(math.floor(y + dy + 0.5)))
            rec["rotate"].append(int(a))
        return settle(rec)


def _polys(rec):
    return [poly(k + 1, rec["piezasx"][k], rec["piezasy"][k], rec["rotate"][k]) for k in range(7)]


def worst_overlap(rec):
    ps = _polys(rec)
    return max(overlap(ps[a], ps[b]) for a in range(7) for b in range(a + 1, 7))


def _strain(rec):
    """Squared overlaps, and a heavy cost for a piece drifting off its neighbours."""
    ps = _polys(rec)
    s = sum(overlap(ps[a], ps[b]) ** 2 for a in range(7) for b in range(a + 1, 7))
    for a in range(7):
        g = min(gap(ps[a], ps[b]) for b in range(7) if b != a)
        s += 1000 * max(0.0, g - 1.5) ** 2
    return s


def settle(rec, goal=12.0):
    """Rounding the reference points to whole units can push touching pieces a
    little into each other: nudge pieces by a unit or two while that lessens the
    squared overlaps (at most three units from the rounded place), until no two
    overlap by more than `goal` square units."""
    best = _strain(rec)
    start = (list(rec["piezasx"]), list(rec["piezasy"]))
    for _ in range(200):
        if worst_overlap(rec) <= goal:
            break
        found = None
        for k in range(7):
            for ddx in (-2, -1, 0, 1, 2):
                for ddy in (-2, -1, 0, 1, 2):
                    if not ddx and not ddy:
                        continue
                    # Never more than three units from where rounding put it.
                    if abs(rec["piezasx"][k] + ddx - start[0][k]) > 3 or abs(rec["piezasy"][k] + ddy - start[1][k]) > 3:
                        continue
                    rec["piezasx"][k] += ddx
                    rec["piezasy"][k] += ddy
                    w = _strain(rec)
                    rec["piezasx"][k] -= ddx
                    rec["piezasy"][k] -= ddy
                    if w < best - 0.01 and (found is None or w < found[0]):
                        found = (w, k, ddx, ddy)
        if not found:
            break
        best, k, ddx, ddy = found
        rec["piezasx"][k] += ddx
        rec["piezasy"][k] += ddy
    return rec


UNITS = {"A": S / 4, "B": S / (2 * R2)}


def pose_of(piece, pts, unit):
    """(x, y, angle) that puts the piece's corners on pts (grid points times unit)."""
    want = sorted((round(p[0] * unit, 6), round(p[1] * unit, 6)) for p in pts)
    for a in range(0, 360, 45):
        base = [rot(p, a) for p in CORNERS[piece]]
        if len(base) != len(pts):
            break
        cx = sum(p[0] for p in pts) * unit / len(pts) - sum(p[0] for p in base) / len(base)
        cy = sum(p[1] for p in pts) * unit / len(pts) - sum(p[1] for p in base) / len(base)
        got = sorted((round(p[0] + cx, 6), round(p[1] + cy, 6)) for p in base)
        if all(abs(g[0] - w[0]) < 1e-3 and abs(g[1] - w[1]) < 1e-3 for g, w in zip(got, want)):
            return (cx, cy, a)
    raise ValueError(f"piece {piece} cannot lie on {pts}")


def drawn(name, grid, shapes):
    """A figure from each piece's corners on the grid (dict piece -> corner list)."""
    f = Fig(name)
    for piece, pts in shapes.items():
        f.pose[piece] = pose_of(piece, pts, UNITS[grid])
    return f

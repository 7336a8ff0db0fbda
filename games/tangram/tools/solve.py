"""Finds how the seven pieces cover a silhouette drawn on a square grid.

A silhouette is a list of polygons with whole-number corners and edges along the grid
or its diagonals, in one of two grids:
- grid "A", cell U = S/4 = 46.5: the large and small triangles' long sides and the
  parallelogram's long sides lie along the grid, the square stands on a corner
  (64 cells in all);
- grid "B", cell V = S/(2 sqrt 2) = 65.76: the triangles' legs, the square's sides and
  the parallelogram's short sides lie along the grid (32 cells in all).
Each cell is cut into four quarters by its diagonals; every piece placed with its
corners on grid points is a union of quarters, so a figure is an exact cover of the
silhouette's quarters, found by backtracking.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figgeo as G  # noqa: E402

GRIDS = {
    "A": dict(unit=G.S / 4, cells=64,
              angles={1: (0, 90, 180, 270), 3: (0, 90, 180, 270), 4: (0,), 6: (45, 135, 225, 315), 7: (0, 90)}),
    "B": dict(unit=G.S / (2 * math.sqrt(2)), cells=32,
              angles={1: (45, 135, 225, 315), 3: (45, 135, 225, 315), 4: (45,), 6: (0, 90, 180, 270),
                      7: (45, 135)}),
}
KINDS = {1: (1, 2), 3: (3, 5), 4: (4,), 6: (6,), 7: (7,)}


def centroid(i, j, k):
    d = {0: (0, -1), 1: (1, 0), 2: (0, 1), 3: (-1, 0)}[k]
    return (i + 0.5 + d[0] / 3, j + 0.5 + d[1] / 3)


def inside(pts, p):
    n, c = len(pts), False
    for a in range(n):
        x1, y1 = pts[a]
        x2, y2 = pts[(a + 1) % n]
        if (y1 > p[1]) != (y2 > p[1]) and p[0] < x1 + (p[1] - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def quarters(polys):
    q = set()
    for poly in polys:
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        for i in range(int(min(xs)) - 1, int(max(xs)) + 1):
            for j in range(int(min(ys)) - 1, int(max(ys)) + 1):
                for k in range(4):
                    if inside(poly, centroid(i, j, k)):
                        q.add((i, j, k))
    return q


def _cover(pts, target):
    cov = set()
    for i in range(int(math.floor(min(p[0] for p in pts))), int(math.ceil(max(p[0] for p in pts)))):
        for j in range(int(math.floor(min(p[1] for p in pts))), int(math.ceil(max(p[1] for p in pts)))):
            for k in range(4):
                if inside(pts, centroid(i, j, k)):
                    if (i, j, k) not in target:
                        return None
                    cov.add((i, j, k))
    return cov


def placements(kind, target, grid):
    g = GRIDS[grid]
    unit = g["unit"]
    xs = [t[0] for t in target]
    ys = [t[1] for t in target]
    out = []
    for a in g["angles"][kind]:
        base = [(q[0] / unit, q[1] / unit) for q in (G.rot(p, a) for p in G.CORNERS[kind])]
        # Corners on grid points: the reference point sits at a whole or half offset.
        off = (base[0][0] - round(base[0][0]), base[0][1] - round(base[0][1]))
        want = abs(G.area(base)) * 4
        for rx in range(min(xs) - 5, max(xs) + 6):
            for ry in range(min(ys) - 5, max(ys) + 6):
                x0, y0 = rx - off[0], ry - off[1]
                pts = [(x0 + p[0], y0 + p[1]) for p in base]
                if any(abs(p[0] - round(p[0])) > 1e-6 or abs(p[1] - round(p[1])) > 1e-6 for p in pts):
                    continue
                cov = _cover(pts, target)
                if cov and abs(len(cov) - want) < 1e-6:
                    out.append((frozenset(cov), x0 * unit, y0 * unit, a))
    return out


def solve(polys, grid, nth=0):
    """Poses {piece: (x, y, angle)} covering the silhouette (the nth way found), or None."""
    target = quarters(polys)
    if len(target) != GRIDS[grid]["cells"] * 4:
        raise ValueError(f"silhouette covers {len(target) / 4} cells, not {GRIDS[grid]['cells']}")
    index = {}
    for k in KINDS:
        for p in placements(k, target, grid):
            for q in p[0]:
                index.setdefault((k, q), []).append(p)
    left = {k: len(v) for k, v in KINDS.items()}
    order = sorted(target, key=lambda t: (t[1], t[0], t[2]))
    chosen, covered = [], set()
    skip = [nth]

    def rec():
        if len(covered) == len(target):
            if skip[0] == 0:
                return True
            skip[0] -= 1
            return False
        q = next(t for t in order if t not in covered)
        for k in KINDS:
            if left[k] == 0:
                continue
            for p in index.get((k, q), ()):
                if p[0] & covered:
                    continue
                left[k] -= 1
                covered.update(p[0])
                chosen.append((k, p))
                if rec():
                    return True
                chosen.pop()
                covered.difference_update(p[0])
                left[k] += 1
        return False

    if not rec():
        return None
    pose = {}
    for k, p in chosen:
        piece = next(n for n in KINDS[k] if n not in pose)
        pose[piece] = (p[1], p[2], p[3])
    return pose

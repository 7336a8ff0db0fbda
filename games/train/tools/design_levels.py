#!/usr/bin/python3
"""Writes games/train/data/pieces.json and levels.json from the designs below.

Each level's ground is described left to right as a list of features on a flat line
at depth 0 (the terrain picture's top, where the flat extensions join); each feature
that the pieces must mend says which pieces go into it and where, so the solution is
computed from the same numbers as the ground. World y of a depth d is 640 - h + d.

    python3 games/train/tools/design_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pieces as P  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(HERE), "data")

LEVEL_KINDS = [
    [1, 1], [19, 19], [24, 25], [26, 8, 8, 27], [12, 12], [4, 5, 7], [31, 32, 32],
    [9, 9, 41, 41, 41, 41], [33, 2, 2, 2, 22, 23], [27, 2], [7, 7, 7], [9, 44],
    [35, 35, 35, 35], [40, 41, 42, 43, 44, 8], [31, 32, 5, 6, 6], [42, 43, 13, 15, 9],
    [9, 9, 9, 42, 42, 42, 42, 42, 42], [23, 20, 38, 28], [14, 14, 7, 7, 28, 29],
    [5, 6, 7, 7, 9, 23, 22], [12, 12, 37, 37, 37], [31, 34, 34, 22, 23], [24, 25, 3, 42, 42],
    [11, 11, 38, 39], [15, 15, 15], [37, 26, 27, 17, 17], [10, 10, 10, 10, 44],
    [17, 17, 17, 17], [18, 18, 18, 18], [43, 43, 9, 9], [26, 35, 3], [2, 2, 22, 22],
    [2, 2, 22, 23, 30, 33],
    [9, 40, 42, 42, 42, 42, 43, 40, 40, 40, 40, 40, 40, 41, 41, 41, 41, 41, 41, 41],
    [3, 26, 27, 8, 8, 10, 11, 14, 14, 24, 25], [22, 23, 31, 34, 34], [24, 25, 17, 17],
    [7, 3, 3, 19, 19, 18, 18], [12, 33, 8, 42], [44, 40, 40, 40, 40, 42, 42, 43, 43, 12, 12],
    [4, 15, 5, 18], [34, 34, 34, 34, 30, 31, 32, 33], [21, 21, 21, 21, 21, 21, 21, 7, 7, 7],
    [1, 2, 2, 3, 3, 4, 5, 6, 7], [17, 17, 38, 39, 44], [7, 7, 2, 2, 20, 20, 20, 20, 20, 20, 22, 23],
    [18, 18, 16, 12, 12], [37, 37, 37, 37, 9, 9, 37, 37, 37, 37, 37, 37],
    [24, 25, 34, 34, 28, 29, 31, 32], [3, 3, 3, 3, 14, 14, 14, 14, 14, 14],
]


class Ground:
    """A surface under construction: [x, depth] points and the solution drags."""

    def __init__(self, n, h):
        self.n, self.h = n, h
        self.pts = [[0, 0]]
        self.drags = []
        self.kinds = LEVEL_KINDS[n - 1]

    def y(self, depth):
        return 640 - self.h + depth

    def to(self, x, depth):
        last = self.pts[-1]
        if x < last[0]:
            raise ValueError(f"level {self.n}: x goes back at {x}")
        if [x, depth] != last:
            self.pts.append([x, depth])

    def place(self, piece, cx, bottom_depth, lift=20):
        """Piece (1-based) comes to rest with its bottom at bottom_depth, its picture centred
        at cx; the drag holds it by its centre of mass and releases it `lift` units higher."""
        kind = self.kinds[piece - 1]
        w, h = P.size(kind)
        ox, oy = P.centroid_offset(kind)
        self.drags.append({"piece": piece, "x": round(cx + ox, 1),
                           "y": round(self.y(bottom_depth) - h / 2 + oy - lift, 1)})

    def record(self):
        self.to(2048, self.pts[-1][1])
        if self.pts[-1][1] != 0:
            self.pts.append([2048, 0])
        used = sorted(d["piece"] for d in self.drags)
        if used != list(range(1, len(self.kinds) + 1)):
            raise ValueError(f"level {self.n}: solution covers {used}")
        return {"n": self.n, "pieces": self.kinds, "h": self.h, "ground": self.pts, "solution": self.drags}


# --- features ------------------------------------------------------------------------------

M = 14     # play around a piece in its pit
SEAT = 6   # depth of the recess a ramp sits in, so it cannot slide away


def w_of(g, p):
    return P.size(g.kinds[p - 1])[0]


def h_of(g, p):
    return P.size(g.kinds[p - 1])[1]


def pit(g, x0, cols, top=None, margin=M):
    """A pit of columns side by side; a column is a list of rows, bottom row first, a
    row a list of pieces side by side. Each column's floor lies so that its top row ends
    flush with the ground at `top` (the present depth). Returns the right edge."""
    top = g.pts[-1][1] if top is None else top
    g.to(x0, top)
    x = x0
    for col in cols:
        widths = [sum(w_of(g, p) for p in row) + margin * (len(row) + 1) for row in col]
        heights = [max(h_of(g, p) for p in row) for row in col]
        cw = max(widths)
        floor = top + sum(heights)
        g.to(x, floor)
        g.to(x + cw, floor)
        bottom = floor
        for row, rh in zip(col, heights):
            rw = sum(w_of(g, p) for p in row)
            gap = (cw - rw) / (len(row) + 1)
            px = x + gap
            for p in row:
                g.place(p, px + w_of(g, p) / 2, bottom)
                px += w_of(g, p) + gap
            bottom -= rh
        x += cw
    g.to(x, top)
    return x


def step_up(g, x, ramp):
    """A wall rising by the up-ramp's height less its seat, with the ramp seated against it.
    Returns x (the wall); the ground beyond starts at the new depth."""
    d = g.pts[-1][1]
    w, h = w_of(g, ramp), h_of(g, ramp)
    seat = x - w - M
    g.to(seat, d)
    g.to(seat, d + SEAT)
    g.to(x, d + SEAT)
    g.place(ramp, x - w / 2 - 1, d + SEAT)
    g.to(x, d + SEAT - h)
    return x


def step_down(g, x, ramp):
    """A drop by the down-ramp's height less its seat, the ramp seated against the wall."""
    d = g.pts[-1][1]
    w, h = w_of(g, ramp), h_of(g, ramp)
    low = d + h - SEAT
    g.to(x, d)
    g.to(x, low + SEAT)
    g.to(x + w + M, low + SEAT)
    g.place(ramp, x + w / 2 + 1, low + SEAT)
    g.to(x + w + M, low)
    return x + w + M


def slope(g, x, depth):
    g.to(x, depth)


def drop_zone(g, x=1000):
    """The flat ground where the pieces land, from the start to x."""
    g.to(x, g.pts[-1][1])


D = {}


def design(n, h):
    def deco(fn):
        def make(n=n):
            g = Ground(n, h)
            fn(g)
            return g
        D[n] = make
        return fn
    return deco


@design(1, 200)
def _1(g):
    drop_zone(g, 1200)
    pit(g, 1200, [[[1, 2]]])


@design(2, 220)
def _2(g):
    drop_zone(g, 1000)
    slope(g, 1180, 44)
    step_up(g, 1420, 1)
    slope(g, 1560, 0)
    slope(g, 1600, 0)
    slope(g, 1760, 44)
    step_up(g, 1990, 2)


@design(3, 240)
def _3(g):
    drop_zone(g, 1080)
    step_down(g, 1080, 2)
    slope(g, 1620, 74)
    step_up(g, 1900, 1)


@design(4, 260)
def _4(g):
    slope(g, 320, 0)
    slope(g, 560, 64)
    drop_zone(g, 1000)
    step_up(g, 1240, 1)
    slope(g, 1330, 0)
    pit(g, 1330, [[[2, 3]]])
    slope(g, 1620, 0)
    step_down(g, 1620, 4)
    slope(g, 1860, 64)
    slope(g, 2048, 0)


@design(5, 220)
def _5(g):
    drop_zone(g, 1000)
    slope(g, 1160, 54)
    step_up(g, 1400, 1)
    slope(g, 1560, 0)
    slope(g, 1720, 54)
    step_up(g, 1960, 2)


@design(6, 240)
def _6(g):
    drop_zone(g, 1100)
    pit(g, 1100, [[[1]], [[3]], [[2]]])


@design(7, 220)
def _7(g):
    drop_zone(g, 1050)
    step_down(g, 1050, 2)
    slope(g, 1330, 34)
    step_down(g, 1330, 3)
    slope(g, 1620, 68)
    step_up(g, 1860, 1)
    slope(g, 2048, 0)


@design(8, 260)
def _8(g):
    drop_zone(g, 1100)
    pit(g, 1100, [[[3, 4], [1]]])
    slope(g, 1500, 0)
    pit(g, 1500, [[[5, 6], [2]]])


@design(9, 260)
def _9(g):
    drop_zone(g, 1040)
    # the arch bridges a rock in a pit
    arch_pit(g, 1040, 1)
    pit(g, 1330, [[[2]], [[3]], [[4]]])
    step_down(g, 1600, 6)
    slope(g, 1780, 54)
    step_up(g, 1990, 5)


def arch_pit(g, x0, piece):
    """A pit with a rock in its middle, bridged by an arch standing on its feet."""
    d = g.pts[-1][1]
    w, h = w_of(g, piece), h_of(g, piece)
    g.to(x0, d)
    g.to(x0, d + h)
    g.to(x0 + M + 60, d + h)
    g.to(x0 + M + 60, d + h - 22)
    g.to(x0 + M + w - 60, d + h - 22)
    g.to(x0 + M + w - 60, d + h)
    g.to(x0 + 2 * M + w, d + h)
    g.place(piece, x0 + M + w / 2, d + h)
    g.to(x0 + 2 * M + w, d)
    return x0 + 2 * M + w


def first_draft(n):
    kinds = LEVEL_KINDS[n - 1]
    rows, row, width = [], [], 0
    for p in range(1, len(kinds) + 1):
        w = P.size(kinds[p - 1])[0] + M
        if row and width + w > 640:
            rows.append(row)
            row, width = [], 0
        row.append(p)
        width += w
    rows.append(row)
    depth = sum(max(P.size(kinds[p - 1])[1] for p in r) for r in rows)
    g = Ground(n, max(240, depth + 60))
    drop_zone(g, 1200)
    pit(g, 1200, [rows])
    return g


def level(n):
    return D.get(n, first_draft)(n)


def main():
    os.makedirs(DATA, exist_ok=True)
    with open(os.path.join(DATA, "pieces.json"), "w") as f:
        json.dump({"pieces": P.records()}, f, indent=1)
        f.write("\n")
    levels = [level(n).record() for n in range(1, 51)]
    with open(os.path.join(DATA, "levels.json"), "w") as f:
        f.write('{"levels": [\n')
        f.write(",\n".join(json.dumps(lv, separators=(",", ":")) for lv in levels))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes games/train/data/pieces.json and levels.json from the designs below.

Each level's ground is described left to right as a list of features on a flat line
at depth 0 (the terrain picture's top, where the flat extensions join); each feature
that the pieces must mend says which pieces go into it and where, so the solution is
computed from the same numbers as the ground. World y of a depth d is 640 - h + d.

    python3 games/train/tools/design_levels.py
"""
import json
import math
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

    def first(self, *pieces):
        """The solution moves these pieces first (in this order), then the rest as laid."""
        lead = [d for p in pieces for d in self.drags if d["piece"] == p]
        self.drags = lead + [d for d in self.drags if d["piece"] not in pieces]

    def record(self):
        if self.pts[-1][0] > 2048:
            raise ValueError(f"level {self.n}: the ground runs to {self.pts[-1][0]}")
        if self.pts[-1][1] != 0 and self.pts[-1][0] < 2048:
            raise ValueError(f"level {self.n}: ends at depth {self.pts[-1][1]} at x {self.pts[-1][0]}")
        if max(d for _, d in self.pts) > self.h - 8:
            raise ValueError(f"level {self.n}: deeper than h {self.h}: {max(d for _, d in self.pts)}")
        self.to(2048, self.pts[-1][1])
        if self.pts[-1][1] != 0:
            self.pts.append([2048, 0])
        used = sorted(d["piece"] for d in self.drags)
        if used != list(range(1, len(self.kinds) + 1)):
            raise ValueError(f"level {self.n}: solution covers {used}")
        return {"n": self.n, "pieces": self.kinds, "h": self.h, "ground": self.pts, "solution": self.drags}


# --- features ------------------------------------------------------------------------------
# Each feature starts where the ground is now (x, depth) and leaves the ground at its end.

M = 14     # play around a piece in its pit
SEAT = 6   # depth of the recess a ramp sits in, so that it cannot slide away


def w_of(g, p):
    return P.size(g.kinds[p - 1])[0]


def h_of(g, p):
    return P.size(g.kinds[p - 1])[1]


def at(g):
    return g.pts[-1]


def flat(g, x):
    g.to(x, at(g)[1])


def slope(g, x, depth):
    g.to(x, depth)


def trapezoid_bottom(g, p):
    """The bottom width of a wide-topped trapezoid piece, else None."""
    kind = g.kinds[p - 1]
    if kind not in P.SHAPES or P.SHAPES[kind][3] != "block":
        return None
    pts = P.SHAPES[kind][2]
    h = P.size(kind)[1]
    xs = [x for x, y in pts if abs(y - h) < 0.5]
    if len(xs) != 2:
        return None
    bottom = max(xs) - min(xs)
    return bottom if bottom < P.size(kind)[0] - 4 else None


def ball_r(g, p):
    return P.BALLS.get(g.kinds[p - 1], 0)


def pit(g, cols, x0=None, pitch=None, m=None, ridge=0):
    """A pit of columns side by side; a column is a list of rows, bottom row first, a row
    a list of pieces side by side. Each column's floor lies so that its top row ends flush
    with the ground. `pitch` packs a row's pieces that far apart (tiling shapes). A column
    holding one wide-topped trapezoid gets walls sloping like its sides, and balls at the
    bottom of a column each get a little dip that holds them in place."""
    global M
    saved = M
    if m is not None:
        M = m
    try:
        _pit(g, cols, x0, pitch)
    finally:
        M = saved
    if ridge:
        flat(g, at(g)[0] + ridge)


def _pit(g, cols, x0, pitch):
    if x0 is not None:
        flat(g, x0)
    x, top = at(g)
    for col in cols:
        def row_w(row):
            if pitch:
                return pitch * (len(row) - 1) + w_of(g, row[-1]) + 2 * M
            return sum(w_of(g, p) for p in row) + M * (len(row) + 1)
        widths = [row_w(row) for row in col]
        heights = [max(h_of(g, p) for p in row) for row in col]
        cw = max(widths)
        floor = top + sum(heights)
        bottom_row = col[0]
        tb = trapezoid_bottom(g, bottom_row[0]) if len(col) == 1 and len(bottom_row) == 1 else None
        balls = len(bottom_row) > 0 and all(ball_r(g, p) for p in bottom_row)
        # Where each piece of each row sits.
        spots = []
        bottom = floor
        for row, rh in zip(col, heights):
            if pitch:
                px = x + (cw - row_w(row)) / 2 + M
                xs = []
                for p in row:
                    xs.append(px + w_of(g, p) / 2)
                    px += pitch
            else:
                rw = sum(w_of(g, p) for p in row)
                gap = (cw - rw) / (len(row) + 1)
                px = x + gap
                xs = []
                for p in row:
                    xs.append(px + w_of(g, p) / 2)
                    px += w_of(g, p) + gap
            spots.append((row, xs, bottom))
            bottom -= rh
        if tb:
            dx = (w_of(g, bottom_row[0]) - tb) / 2
            g.to(x + dx, floor)
            g.to(x + cw - dx, floor)
        elif all(g.kinds[p - 1] == 37 for p in bottom_row) and len(col) == 1:
            # Bowls sit in sockets shaped like their round bottoms, so they cannot rock.
            g.to(x, top)
            for p, bx in zip(bottom_row, spots[0][1]):
                w, h = w_of(g, p), h_of(g, p)
                outline = P.SHAPES[37][2]
                start = outline.index(max(outline, key=lambda q: (q[0], -q[1])))
                curve = sorted((q for q in outline if q[1] > 0.5), key=lambda q: q[0])
                g.to(bx - w / 2 - 3, top)
                for qx, qy in curve:
                    g.to(bx - w / 2 + (qx - w / 2) * 1.06 + w / 2, top + qy + 2)
                g.to(bx + w / 2 + 3, top)
            g.to(x + cw, top)
            for p, bx in zip(bottom_row, spots[0][1]):
                g.place(p, bx, top + h_of(g, p) + 2)
            x += cw
            continue
        elif balls:
            g.to(x, floor)
            dip = 8
            for p, bx in zip(bottom_row, spots[0][1]):
                r = ball_r(g, p)
                half = 0.8 * r
                g.to(bx - half, floor)
                g.to(bx, floor + dip)
                g.to(bx + half, floor)
            g.to(x + cw, floor)
        else:
            g.to(x, floor)
            g.to(x + cw, floor)
        for k, (row, xs, b) in enumerate(spots):
            for p, px in zip(row, xs):
                if k == 0 and balls:
                    # A ball in its dip rests lower than the floor by this much.
                    r = ball_r(g, p)
                    theta = math.atan(8 / (0.8 * r))
                    sink = 8 - (r / math.cos(theta) - r)
                    g.place(p, px, b + sink)
                else:
                    g.place(p, px, b)
        x += cw
    g.to(x, top)


def socket(g, p, x0=None, bump=3, ridge=0):
    """A ball's own round socket: walls straight down to its middle, a round bottom just
    wider than the ball, so the ball rests with its top `bump` above the ground. Without
    the ball it is a hole a wheel drops in. Beside a ball of radius 48 or more a wheel
    still dips into the wedge under the socket's edge, so such a socket wants flat
    ground on both sides or a higher `bump`. `ridge` leaves that much flat ground after."""
    if x0 is not None:
        flat(g, x0)
    x, d = at(g)
    r = ball_r(g, p)
    R = r + 1
    cx = x + R
    bottom = d - bump + 2 * r   # where the ball's bottom rests
    dc = bottom - R            # the round bottom's centre
    g.to(x, dc)
    steps = 16
    for i in range(1, steps):
        a = math.pi * i / steps
        g.to(round(cx - R * math.cos(a), 1), round(dc + R * math.sin(a), 1))
    g.to(x + 2 * R, dc)
    g.to(x + 2 * R, d)
    g.place(p, cx, bottom)
    if ridge:
        flat(g, x + 2 * R + ridge)


def socket2(g, big, small, x0=None, bump=3, ridge=0):
    """A socket for two balls: a shaft just wider than the big ball, whose floor has a
    round pocket for the small one; the big ball rests on the pocket's rim above the
    small ball, its top `bump` above the ground. `ridge` leaves flat ground after it."""
    if x0 is not None:
        flat(g, x0)
    x, d = at(g)
    rb, rs = ball_r(g, big), ball_r(g, small)
    R, Rs = rb + 1, rs + 1
    cx = x + R
    lift = math.sqrt(rb * rb - Rs * Rs)  # the big ball's centre above the rim
    f = round(d - bump + rb + lift, 1)    # the shaft's floor
    sb = f + 8 + 2 * rs                   # the small ball's bottom, its top 8 under the rim
    dc = sb - Rs
    g.to(x, f)
    g.to(cx - Rs, f)
    g.to(cx - Rs, dc)
    steps = 12
    for i in range(1, steps):
        a = math.pi * i / steps
        g.to(round(cx - Rs * math.cos(a), 1), round(dc + Rs * math.sin(a), 1))
    g.to(cx + Rs, dc)
    g.to(cx + Rs, f)
    g.to(x + 2 * R, f)
    g.to(x + 2 * R, d)
    g.place(small, cx, sb)
    g.place(big, cx, f - lift + rb)
    if ridge:
        flat(g, x + 2 * R + ridge)


def up(g, ramp):
    """The up-ramp in a seat, against a wall that rises to the ramp's top."""
    x, d = at(g)
    w, h = w_of(g, ramp), h_of(g, ramp)
    if d + SEAT - h < 0:
        raise ValueError(f"level {g.n}: ramp {ramp} rises above the top at {x}")
    g.to(x, d + SEAT)
    g.to(x + w + M, d + SEAT)
    g.place(ramp, x + M + w / 2 - 9, d + SEAT)
    g.to(x + w + M, d + SEAT - h)


def down(g, ramp):
    """A drop by the down-ramp's height less its seat, the ramp seated against the wall."""
    x, d = at(g)
    w, h = w_of(g, ramp), h_of(g, ramp)
    g.to(x, d + h)
    g.to(x + w + M, d + h)
    g.place(ramp, x + w / 2 + 9, d + h)
    g.to(x + w + M, d + h - SEAT)


def fence(g, up_ramp, down_ramp, wall=24):
    """A fence as high as the ramps, with the up-ramp against its left and the down-ramp
    against its right."""
    x, d = at(g)
    hu, hd = h_of(g, up_ramp), h_of(g, down_ramp)
    if x < 300:
        x = 290
        flat(g, x)
    g.to(x, d + SEAT)
    g.to(x + w_of(g, up_ramp) + M, d + SEAT)
    g.place(up_ramp, x + M + w_of(g, up_ramp) / 2 - 2, d + SEAT)
    xf = x + w_of(g, up_ramp) + M
    top = d + SEAT - hu
    g.to(xf, top)
    g.to(xf + wall, top)
    g.to(xf + wall, d + SEAT)
    g.to(xf + wall + w_of(g, down_ramp) + M, d + SEAT)
    g.place(down_ramp, xf + wall + w_of(g, down_ramp) / 2 + 2, d + SEAT)
    g.to(xf + wall + w_of(g, down_ramp) + M, d)


def arch(g, piece):
    """A pit with a rock in its middle, bridged by an arch standing on its feet."""
    x0, d = at(g)
    w, h = w_of(g, piece), h_of(g, piece)
    g.to(x0, d + h)
    g.to(x0 + M + 60, d + h)
    g.to(x0 + M + 60, d + h - 22)
    g.to(x0 + M + w - 60, d + h - 22)
    g.to(x0 + M + w - 60, d + h)
    g.to(x0 + 2 * M + w, d + h)
    g.place(piece, x0 + M + w / 2, d + h)
    g.to(x0 + 2 * M + w, d)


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
    pit(g, [[[1, 2]]], 1200)


@design(2, 220)
def _2(g):
    flat(g, 1000); slope(g, 1180, 44); up(g, 1)
    flat(g, 1450); slope(g, 1630, 44); up(g, 2)


@design(3, 240)
def _3(g):
    flat(g, 1060); down(g, 2); flat(g, 1480); up(g, 1)


@design(4, 260)
def _4(g):
    flat(g, 300); slope(g, 560, 58); flat(g, 1000); up(g, 1)
    pit(g, [[[2, 3]]], 1280); flat(g, 1500); down(g, 4); slope(g, 2040, 0)


@design(5, 220)
def _5(g):
    flat(g, 1000); slope(g, 1200, 50); up(g, 1)
    flat(g, 1460); slope(g, 1660, 50); up(g, 2)


@design(6, 240)
def _6(g):
    pit(g, [[[1]], [[2]], [[3]]], 1100)


@design(7, 220)
def _7(g):
    flat(g, 1040); down(g, 2); flat(g, 1260); down(g, 3); flat(g, 1560); up(g, 1); slope(g, 2040, 0)


@design(8, 260)
def _8(g):
    pit(g, [[[3, 4], [1]]], 1100)
    pit(g, [[[5, 6], [2]]], 1500)


@design(9, 260)
def _9(g):
    flat(g, 1010); arch(g, 1)
    pit(g, [[[2]], [[3]], [[4]]], 1290)
    flat(g, 1560); down(g, 6); flat(g, 1800); up(g, 5)


@design(10, 240)
def _10(g):
    flat(g, 1040); down(g, 1); pit(g, [[[2]]], 1400); slope(g, 1760, 0)


@design(11, 220)
def _11(g):
    pit(g, [[[1]]], 1100); pit(g, [[[2]], [[3]]], 1400)


@design(12, 320)
def _12(g):
    pit(g, [[[1]]], 1100); socket(g, 2, 1450)


@design(13, 240)
def _13(g):
    pit(g, [[[1, 2, 3, 4]]], 1250)


@design(14, 280)
def _14(g):
    socket(g, 1, 300, ridge=40); socket(g, 2)
    pit(g, [[[6]]], 1010); socket(g, 3, 1180); socket(g, 4, 1330); socket(g, 5, 1520)


@design(15, 260)
def _15(g):
    flat(g, 1030); down(g, 2); pit(g, [[[3]]], 1240); pit(g, [[[4]], [[5]]], 1520); up(g, 1)


@design(16, 280)
def _16(g):
    pit(g, [[[1], [3]]], 1060); pit(g, [[[2], [5]]], 1320); pit(g, [[[4]]], 1620)


@design(17, 260)
def _17(g):
    pit(g, [[[4, 5], [1]]], 300)
    pit(g, [[[6, 7], [2]]], 1040, ridge=40)
    pit(g, [[[8, 9], [3]]])


@design(18, 260)
def _18(g):
    flat(g, 300); slope(g, 560, 48); flat(g, 1000); up(g, 4)
    flat(g, 1250); down(g, 1); pit(g, [[[2]]], 1460); slope(g, 1680, 78); up(g, 3)


@design(19, 260)
def _19(g):
    pit(g, [[[3]], [[4]]], 300); flat(g, 1010); down(g, 6)
    pit(g, [[[1]], [[2]]], 1260); up(g, 5)


@design(20, 280)
def _20(g):
    pit(g, [[[3]], [[4]]], 300); flat(g, 1010); down(g, 6)
    pit(g, [[[1]]]); pit(g, [[[2]]], g.pts[-1][0] + 10); pit(g, [[[5]]], g.pts[-1][0] + 10); up(g, 7)


@design(21, 240)
def _21(g):
    pit(g, [[[3]], [[4]], [[5]]], 290); flat(g, 1000); slope(g, 1200, 50); up(g, 1)
    flat(g, 1440); slope(g, 1640, 50); up(g, 2)


@design(22, 240)
def _22(g):
    flat(g, 1010); down(g, 5); pit(g, [[[2]], [[3]]], 1220); up(g, 4)
    flat(g, 1700); slope(g, 1850, 34); up(g, 1)


@design(23, 280)
def _23(g):
    flat(g, 1010); down(g, 2); pit(g, [[[4, 5], [3]]], 1320); up(g, 1)


@design(24, 260)
def _24(g):
    pit(g, [[[2]]], 290); flat(g, 1010); down(g, 4); pit(g, [[[1]]]); up(g, 3)


@design(25, 220)
def _25(g):
    pit(g, [[[1]], [[2]], [[3]]], 1150)


@design(26, 240)
def _26(g):
    pit(g, [[[1]]], 300); flat(g, 1010); down(g, 3); pit(g, [[[4, 5]]]); up(g, 2)


@design(27, 340)
def _27(g):
    # Slots with room for a pillar still swinging a little on the finger; the big ball
    # well after them, so that a car's wheel dipping beside it has the ground back soon.
    for p in (1, 2, 3, 4):
        pit(g, [[[p]]], 1030 if p == 1 else None, m=24, ridge=32)
    socket(g, 5, 1780)
    g.first(5)  # the big ball rolls over the slots: it goes home before the pillars


@design(28, 220)
def _28(g):
    pit(g, [[[1, 2, 3, 4]]], 1150)


@design(29, 240)
def _29(g):
    pit(g, [[[1]], [[2]], [[3]], [[4]]], 1150)


@design(30, 300)
def _30(g):
    pit(g, [[[1], [3]]], 1150); pit(g, [[[2], [4]]], 1500)


@design(31, 240)
def _31(g):
    pit(g, [[[3]]], 1020); pit(g, [[[2]]], 1260); slope(g, 1500, 58); up(g, 1)


@design(32, 240)
def _32(g):
    flat(g, 1000); slope(g, 1180, 44); up(g, 3); pit(g, [[[1]], [[2]]], 1400)
    slope(g, 1756, 44); up(g, 4)


@design(33, 260)
def _33(g):
    flat(g, 290); arch(g, 6); flat(g, 1010); down(g, 4); pit(g, [[[1]], [[2]], [[5]]], 1210); up(g, 3)


@design(34, 320)
def _34(g):
    # Every ball in a socket of its own; the smallest go in first, so that one which
    # rolled into a bigger ball's socket is taken out before that ball comes.
    # Each big ball over a small one in its pocket, the others in sockets of their own.
    for p in (11, 12, 13):
        socket(g, p, 295 if p == 11 else None, ridge=6)
    socket2(g, 6, 10)
    pit(g, [[[7], [1]]], 1000, ridge=8)
    socket2(g, 3, 2, ridge=6); socket2(g, 4, 8, ridge=6); socket2(g, 5, 9, ridge=6)
    for p in range(14, 21):
        socket(g, p, ridge=6 if p < 20 else 0)
    g.first(2, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 3, 4, 5, 6, 7, 1)


@design(35, 300)
def _35(g):
    # The two down-ramps' seats lie under the drop zone: every other piece leaves it
    # before they go in, the last of all.
    # Found by trying: the drop's place (625) is on a knife edge, 621..629 else fail.
    pit(g, [[[8, 9], [7]]], 290); flat(g, 625); down(g, 11); down(g, 3)
    pit(g, [[[4, 5], [1]]]); pit(g, [[[6]]], m=24); up(g, 2); up(g, 10)
    g.first(8, 9, 7, 4, 5, 1, 6, 2, 10, 3, 11)


@design(36, 260)
def _36(g):
    flat(g, 1010); down(g, 2); pit(g, [[[4]], [[5]]], 1220); up(g, 1); flat(g, 1700); slope(g, 1850, 34); up(g, 3)


@design(37, 280)
def _37(g):
    flat(g, 1010); down(g, 2); pit(g, [[[3, 4]]]); up(g, 1)


@design(38, 300)
def _38(g):
    pit(g, [[[2], [3]]], 290); pit(g, [[[1]]], 498)
    flat(g, 1000); slope(g, 1130, 44); pit(g, [[[6]]]); up(g, 4)
    slope(g, g.pts[-1][0] + 130, 44); pit(g, [[[7]]]); up(g, 5)


@design(39, 300)
def _39(g):
    flat(g, 1000); slope(g, 1200, 50); up(g, 1)
    pit(g, [[[4], [3]]], 1450); arch(g, 2)


@design(40, 340)
def _40(g):
    # The ground falls by the two ramps' rise before the drop zone and climbs back on
    # the ramps after it; then the balls lie in sockets, each middle-sized one over a
    # small one.
    slope(g, 560, 100); flat(g, 882); up(g, 10); up(g, 11)
    socket(g, 1, at(g)[0] + 16, ridge=26); socket2(g, 6, 4, bump=14, ridge=8)
    socket2(g, 8, 2, bump=14, ridge=8); socket2(g, 9, 3, bump=14, ridge=8)
    socket2(g, 7, 5, bump=14)  # ends short of the goal wall
    g.first(2, 3, 4, 5, 8, 9, 6, 7, 1)


@design(41, 260)
def _41(g):
    pit(g, [[[1]], [[2]], [[3]], [[4]]], 1060)


@design(42, 260)
def _42(g):
    flat(g, 290); arch(g, 8); flat(g, 1010); down(g, 7); pit(g, [[[1, 2], [3, 4]]]); pit(g, [[[5]]]); up(g, 6)


@design(43, 300)
def _43(g):
    pit(g, [[[8]]], 300, m=8, ridge=20); pit(g, [[[9]]], m=8)
    flat(g, 1000)
    for p in range(1, 8):
        pit(g, [[[p]]], m=5, ridge=20)
    pit(g, [[[10]]], m=8)


@design(44, 300)
def _44(g):
    pit(g, [[[7]]], 290)
    pit(g, [[[1]], [[2, 3]], [[4], [5]]], 1000)
    pit(g, [[[8]], [[9]], [[6]]], 1540)


@design(45, 340)
def _45(g):
    socket(g, 5, 300); flat(g, 1000); down(g, 4); up(g, 3)
    pit(g, [[[1]]], 1650, ridge=30); pit(g, [[[2]]])


@design(46, 280)
def _46(g):
    pit(g, [[[5, 6, 7], [8, 9, 10]]], 290); flat(g, 1010); down(g, 12)
    pit(g, [[[1]], [[2]], [[3, 4]]]); up(g, 11)


@design(47, 280)
def _47(g):
    pit(g, [[[3]]], 300); flat(g, 1000); slope(g, 1130, 50); pit(g, [[[1]]]); up(g, 4)
    slope(g, g.pts[-1][0] + 130, 50); pit(g, [[[2]]]); up(g, 5)


@design(48, 300)
def _48(g):
    pit(g, [[[11, 12]]], 290)
    pit(g, [[[1, 2, 3, 4]]], 1000)
    pit(g, [[[7, 8], [5]], [[9, 10], [6]]], 1410)


@design(49, 300)
def _49(g):
    flat(g, 290); down(g, 8); down(g, 2)
    flat(g, 1000); down(g, 6); pit(g, [[[3], [4]]]); up(g, 5); up(g, 1); up(g, 7)


@design(50, 280)
def _50(g):
    pit(g, [[[5]], [[6]]], 290)
    pit(g, [[[7], [1]], [[8], [2]]], 1030)
    pit(g, [[[9], [3]], [[10], [4]]], 1500)


def level(n):
    return D[n](n)


def main():
    os.makedirs(DATA, exist_ok=True)
    with open(os.path.join(DATA, "pieces.json"), "w") as f:
        json.dump({"pieces": P.records()}, f, indent=1)
        f.write("\n")
    levels, problems = [], []
    for n in range(1, 51):
        try:
            levels.append(level(n).record())
        except ValueError as e:
            problems.append(str(e))
    if problems:
        sys.exit("\n".join(problems))
    with open(os.path.join(DATA, "levels.json"), "w") as f:
        f.write('{"levels": [\n')
        f.write(",\n".join(json.dumps(lv, separators=(",", ":")) for lv in levels))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()

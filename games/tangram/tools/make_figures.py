"""Writes ../data/figures.json: the 36 figures, easiest first.

Each figure is drawn on a grid (see solve.py): either each piece's corners are given
(drawn) or only the outline, and the pieces are found by solve.py (solved; `nth`
picks another of the ways the pieces fill it). The
finished figure is centred on the content area and its reference points rounded to
whole numbers (a half going up); figures 1, 2 and 36 are kept exactly as given.
Run: /usr/bin/python3 games/tangram/tools/make_figures.py [--sheet FILE.png]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import figgeo as G  # noqa: E402
import solve  # noqa: E402
from vocab import *  # noqa: E402,F401,F403


def R(x1, y1, x2, y2):
    return [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]


def given(name, xs, ys, rs):
    return {"name": name, "piezasx": xs, "piezasy": ys, "rotate": rs}


def drawn(name, grid, shapes, cx=568):
    return G.drawn(name, grid, shapes).record(cx=cx)


def redrawn(name, grid, shapes, nth):
    """A drawn figure's outline, filled by the pieces another way (the nth found)."""
    return solved(name, grid, list(shapes.values()), nth=nth)


def solved(name, grid, polys, cx=568, cy=320, nth=0):
    pose = solve.solve(polys, grid, nth)
    if not pose:
        raise SystemExit(f"{name}: the pieces do not cover this outline")
    f = G.Fig(name)
    f.pose = pose
    return f.record(cx=cx, cy=cy)


def figures():
    B, A = "B", "A"
    return [
        given("square", [568, 661, 568, 475, 428, 429, 615], [225, 318, 365, 318, 225, 458, 458],
              [0, 90, 0, 0, 90, -135, 0]),
        given("house with two wings", [503, 634, 732, 372, 274, 569, 831], [258, 390, 357, 390, 357, 126, 390],
              [135, 315, -45, -45, 45, 0, -225]),
        # Plain shapes.
        solved("rectangle", B, [R(0, 0, 8, 4)]),
        solved("big triangle", A, [[(8, 0), (16, 8), (0, 8)]], nth=1),
        solved("ramp", B, [[(0, 0), (8, 0), (12, 4), (4, 4)]]),
        solved("bridge", B, [[(2, 0), (6, 0), (10, 4), (-2, 4)]]),
        solved("letter T", B, [R(0, 0, 8, 2), R(2, 2, 6, 6)]),
        solved("letter L", B, [R(0, 0, 2, 8), R(2, 4, 6, 8)]),
        solved("top hat", B, [R(0, 6, 8, 8), R(2, 2, 6, 6)]),
        solved("stairs", B, [R(0, 6, 8, 8), R(2, 4, 8, 6), R(6, 2, 8, 4)]),
        solved("table", B, [R(0, 2, 8, 4), R(0, 4, 2, 8), R(6, 4, 8, 8)]),
        solved("bucket", B, [R(0, 0, 2, 6), R(2, 4, 6, 6), R(6, 0, 8, 6)]),
        # Things.
        solved("house", B, [[(-1, 4), (3, 0), (7, 4)], R(1, 4, 5, 8)]),
        solved("arrow", B, [R(-1, 3, 7, 5), [(7, 0), (11, 4), (7, 8)]]),
        solved("chevron", A, [[(0, 0), (8, 0), (12, 4), (8, 8), (0, 8), (4, 4)]]),
        solved("ship", A, [[(0, 4), (16, 4), (12, 8), (4, 8)], Lu(4, 0)], cy=320.5),
        drawn("sailboat", B, {1: L(3, 0, 'bl'), 2: L(-1, 0, 'br'), 3: s(-2, 4, 'tr'), 4: q(0, 4), 6: md(2, 4),
                              5: s(2, 4, 'bl'), 7: ph(4, 4)}),
        drawn("kite", B, {1: L(0, 0, 'br'), 2: L(4, 0, 'bl'), 6: md(2, 4), 4: q(4, 6), 3: s(6, 6, 'tl'),
                          5: s(2, 6, 'br'), 7: ph(6, 6)}),
        drawn("teapot", B, {1: L(0, 0, 'tl'), 2: L(0, 0, 'br'), 4: q(1, -2), 3: s(1, -4, 'bl'), 6: ml(-2, 0),
                            7: pv(4, 0), 5: s(4, 2, 'bl')}),
        drawn("mushroom", B, {1: L(0, 0, 'br'), 2: L(4, 0, 'bl'), 4: q(3, 4), 5: s(1, 4, 'tr'), 3: s(0, 6, 'tr'),
                              6: md(2, 6), 7: ph(4, 6)}),
        # People.
        redrawn("girl", B, {1: L(0, 2, 'br'), 2: L(4, 2, 'bl'), 3: s(2, 2, 'tl'), 5: s(4, 2, 'tr'), 4: q(3, 0),
                          6: md(0, 6), 7: ph(2, 6)}, 0),
        drawn("boy", B, {1: L(2, 2, 'tl'), 2: L(2, 2, 'br'), 4: q(3, 0), 3: s(0, 2, 'tr'), 5: s(6, 2, 'tl'),
                         6: md(2, 6), 7: ph(4, 6)}),
        drawn("waving child", B, {1: L(2, 2, 'tl'), 2: L(2, 2, 'br'), 4: q(3, 0), 3: s(0, 0, 'br'),
                                  5: s(6, 2, 'tl'), 6: md(2, 6), 7: ph(4, 6)}),
        drawn("cheering child", B, {1: L(2, 2, 'tl'), 2: L(2, 2, 'br'), 4: q(3, 0), 3: s(0, 0, 'br'),
                                    5: s(6, 0, 'bl'), 6: md(2, 6), 7: ph(4, 6)}),
        drawn("dancer", B, {1: L(0, 2, 'br'), 2: L(4, 2, 'bl'), 4: q(3, 0), 3: s(1, 0, 'br'), 5: s(5, 0, 'bl'),
                            6: md(0, 6), 7: ph(2, 6)}),
        drawn("runner", B, {4: q(4, 0), 1: L(2, 2, 'tl'), 2: L(2, 2, 'br'), 7: ph(0, 6), 6: mr(6, 4),
                            3: s(6, 2, 'tl'), 5: s(0, 2, 'br')}),
        redrawn("sitting child", B, {4: q(1, 0), 1: L(0, 2, 'tl'), 2: L(0, 2, 'br'), 7: ph(4, 4),
                                     3: s(-2, 2, 'tr'), 6: md(0, 6), 5: s(8, 4, 'bl')}, 1),
        # Animals.
        solved("fish", A, [[(4, 0), (8, 4), (4, 8), (0, 4)], [(8, 4), (12, 0), (12, 8)],
                           [(6, 2), (8, 0), (10, 2), (8, 4)], [(6, 6), (8, 4), (10, 6), (8, 8)]]),
        drawn("chick", B, {1: L(0, 2, 'tl'), 2: L(0, 2, 'br'), 4: q(2, 0), 5: s(4, 0, 'bl'), 7: pv(-2, 2),
                           3: s(4, 4, 'bl'), 6: md(0, 6)}),
        drawn("snail", B, {1: L(2, 0, 'tl'), 2: L(2, 0, 'br'), 7: ph(4, 4), 4: q(2, 4), 3: s(0, 4, 'tr'),
                           6: mu(6, 2), 5: s(8, 0, 'bl')}),
        drawn("turtle", B, {1: L(0, 0, 'br'), 2: L(4, 0, 'bl'), 7: ph(2, 4), 3: s(0, 4, 'tr'), 5: s(6, 4, 'tl'),
                            4: q(8, 2), 6: ml(-2, 2)}, cx=550),
        drawn("duck", A, {1: Lu(4, 6), 6: M(4, 6, 'tl'), 2: Ll(8, 2), 7: Pv(4, 0), 4: Q(2, -2), 3: su(0, 0),
                          5: su(4, 4)}),
        drawn("swan", A, {1: Ld(0, 8), 2: Lu(4, 8), 3: sd(8, 8), 5: sl(10, 8), 6: M(8, 4, 'br'), 7: Pv(0, 2),
                          4: Q(-2, 0)}),
        drawn("cat", A, {4: Q(2, 2), 3: sr(2, 0), 5: sl(4, 0), 1: Lr(2, 4), 2: Lu(2, 8), 7: Ph(8, 10),
                         6: M(-2, 8, 'br')}),
        drawn("rabbit", A, {4: Q(2, 2), 7: Ph(4, 2), 3: su(4, 0), 1: Lr(2, 4), 2: Lu(2, 8), 5: sd(8, 10),
                            6: M(-2, 8, 'br')}),
        given("cat lying down", [329, 648, 282, 236, 189, 515, 881], [406, 460, 219, 313, 220, 433, 506],
              [-180, 180, -90, 90, -270, -2700, 0]),
    ]


def main():
    figs = figures()
    if len(figs) != 36:
        raise SystemExit(f"{len(figs)} figures, not 36")
    out = os.path.join(os.path.dirname(HERE), "data", "figures.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write("[\n")
        for i, r in enumerate(figs):
            f.write("  " + json.dumps({"name": r["name"], "piezasx": r["piezasx"], "piezasy": r["piezasy"],
                                       "rotate": r["rotate"]}) + ("," if i + 1 < len(figs) else "") + "\n")
        f.write("]\n")
    print(f"{len(figs)} figures -> {out}")
    if "--sheet" in sys.argv:
        import sheet
        sheet.draw_sheet(figs, sys.argv[sys.argv.index("--sheet") + 1], coloured=True)


if __name__ == "__main__":
    main()

"""Writes ../data/figures.json: the 36 figures, easiest first.

Each figure is drawn on a grid (see solve.py): either each piece's corners are given
(drawn) or only the outline, and the pieces are found by solve.py (solved). The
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


def drawn(name, grid, shapes):
    return G.drawn(name, grid, shapes).record()


def solved(name, grid, polys):
    pose = solve.solve(polys, grid)
    if not pose:
        raise SystemExit(f"{name}: the pieces do not cover this outline")
    f = G.Fig(name)
    f.pose = pose
    return f.record()


def figures():
    return [
        given("square", [568, 661, 568, 475, 428, 429, 615], [225, 318, 365, 318, 225, 458, 458],
              [0, 90, 0, 0, 90, -135, 0]),
        given("house with two wings", [503, 634, 732, 372, 274, 569, 831], [258, 390, 357, 390, 357, 126, 390],
              [135, 315, -45, -45, 45, 0, -225]),
        solved("rectangle", "B", [R(0, 0, 8, 4)]),
        solved("big triangle", "A", [[(8, 0), (16, 8), (0, 8)]]),
        solved("house", "B", [[(-1, 4), (3, 0), (7, 4)], R(1, 4, 5, 8)]),
        solved("arrow", "B", [R(-1, 3, 7, 5), [(7, 0), (11, 4), (7, 8)]]),
        solved("bridge", "B", [[(2, 0), (6, 0), (10, 4), (-2, 4)]]),
        solved("ramp", "B", [[(0, 0), (8, 0), (12, 4), (4, 4)]]),
        drawn("sailboat", "B", {1: L(3, 0, 'bl'), 2: L(-1, 0, 'br'), 3: s(-2, 4, 'tr'), 4: q(0, 4), 6: md(2, 4),
                                5: s(2, 4, 'bl'), 7: ph(4, 4)}),
        solved("fish", "A", [[(4, 0), (8, 4), (4, 8), (0, 4)], [(8, 4), (12, 0), (12, 8)],
                             [(6, 2), (8, 0), (10, 2), (8, 4)], [(6, 6), (8, 4), (10, 6), (8, 8)]]),
        drawn("cat", "A", {4: Q(2, 2), 3: sr(2, 0), 5: sl(4, 0), 1: Lr(2, 4), 2: Lu(2, 8), 7: Ph(8, 10),
                           6: M(-2, 8, 'br')}),
        drawn("rabbit", "A", {4: Q(2, 2), 7: Pv(2, -2), 3: sr(4, -2), 1: Lr(2, 4), 2: Lu(2, 8), 5: sd(8, 10),
                              6: M(-2, 8, 'br')}),
        drawn("swan", "A", {1: Ld(0, 8), 2: Lu(4, 8), 3: sd(8, 8), 5: sl(10, 8), 6: M(8, 4, 'br'), 7: Pv(0, 2),
                            4: Q(-2, 0)}),
        given("cat lying down", [329, 648, 282, 236, 189, 515, 881], [406, 460, 219, 313, 220, 433, 506],
              [-180, 180, -90, 90, -270, -2700, 0]),
    ]


def main():
    figs = figures()
    # TODO(#13): drafts stand in until all 36 figures are drawn.
    while len(figs) < 36:
        figs.insert(-1, dict(figs[2 + len(figs) % 10], name="draft"))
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

"""Draws figure records as silhouettes (and optionally coloured pieces) on one PNG page."""
import math
import sys

import cairo

sys.path.insert(0, __import__("os").path.dirname(__file__))
import figgeo as G  # noqa: E402

COLOURS = ["#e63946", "#f4a261", "#2a9d8f", "#e9c46a", "#8ab17d", "#457b9d", "#9b5de5"]


def draw_sheet(records, out, cols=6, cell=300, coloured=False):
    rows = math.ceil(len(records) / cols)
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell, rows * (cell * 640 // 1136 + 40))
    ch = cell * 640 // 1136 + 40
    cr = cairo.Context(surf)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    sc = cell / 1136
    for i, r in enumerate(records):
        ox, oy = (i % cols) * cell, (i // cols) * ch
        cr.save()
        cr.translate(ox, oy + 30)
        cr.rectangle(0, 0, cell, cell * 640 / 1136)
        cr.set_source_rgb(0.93, 0.95, 1)
        cr.fill()
        cr.scale(sc, sc)
        for k in range(7):
            pts = G.poly(k + 1, r["piezasx"][k], r["piezasy"][k], r["rotate"][k])
            cr.move_to(*pts[0])
            for p in pts[1:]:
                cr.line_to(*p)
            cr.close_path()
            if coloured:
                c = COLOURS[k]
                cr.set_source_rgb(int(c[1:3], 16) / 255, int(c[3:5], 16) / 255, int(c[5:7], 16) / 255)
                cr.fill_preserve()
                cr.set_source_rgb(0, 0, 0)
                cr.set_line_width(3)
                cr.stroke()
            else:
                cr.set_source_rgb(0.15, 0.15, 0.3)
                cr.fill()
        cr.restore()
        cr.set_source_rgb(0, 0, 0)
        cr.select_font_face("sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(18)
        cr.move_to(ox + 8, oy + 22)
        cr.show_text(f"{i + 1}. {r.get('name', '')}")
    surf.write_to_png(out)


if __name__ == "__main__":
    import json
    recs = json.load(open(sys.argv[1]))
    draw_sheet(recs, sys.argv[2], coloured=len(sys.argv) > 3)

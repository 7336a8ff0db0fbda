"""Contact sheets: every picture of each folder of the tree, labelled, on PNG pages.

Pictures with alpha sit on a light checkerboard so that their edges and shadows show;
each cell is labelled with the file name and its pixel size. One or more pages per
folder: contact/<folder>-<page>.png ("root" for the top folder).
"""
import math
import os
import re

import cairo

from tool import draw

PAGE_W = 1800
LABEL_H = 34


def _natural(s):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


def _pictures(tree):
    folders = {}
    for root, _, files in os.walk(tree):
        for f in files:
            if f.lower().endswith((".png", ".jpg", ".jpeg")):
                rel = os.path.relpath(os.path.join(root, f), tree)
                folder = os.path.dirname(rel) or "root"
                folders.setdefault(folder, []).append(rel)
    for k in folders:
        folders[k].sort(key=_natural)
    return folders


def _load(path):
    from PIL import Image
    img = Image.open(path).convert("RGBA")
    import numpy as np
    a = np.asarray(img).astype(np.float64)
    al = a[:, :, 3:4] / 255.0
    bgra = np.concatenate([a[:, :, 2:3] * al, a[:, :, 1:2] * al, a[:, :, 0:1] * al, a[:, :, 3:4]], axis=2)
    return draw.Canvas.from_premultiplied(bgra), img.size


def _checker(cr, x, y, w, h, s=12):
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    cr.set_source_rgb(0.93, 0.93, 0.95)
    cr.paint()
    cr.set_source_rgb(0.84, 0.85, 0.89)
    for j in range(int(h // s) + 1):
        for i in range(int(w // s) + 1):
            if (i + j) % 2:
                cr.rectangle(x + i * s, y + j * s, s, s)
    cr.fill()
    cr.restore()


def make_sheets(tree, out_dir, per_page=24):
    os.makedirs(out_dir, exist_ok=True)
    for f in os.listdir(out_dir):
        if f.endswith(".png"):
            os.remove(os.path.join(out_dir, f))
    pages = []
    for folder, files in sorted(_pictures(tree).items()):
        loaded = [(f,) + _load(os.path.join(tree, f)) for f in files]
        big = sorted(max(sz) for _, _, sz in loaded)[len(loaded) // 2] > 500
        cols = 3 if big else 6
        per = cols * (3 if big else 4)
        cell_w = PAGE_W // cols
        cell_h = int(cell_w * (0.62 if big else 0.95)) + LABEL_H
        for p in range(math.ceil(len(loaded) / per)):
            chunk = loaded[p * per:(p + 1) * per]
            rows = math.ceil(len(chunk) / cols)
            H = 70 + rows * cell_h
            page = draw.Canvas(PAGE_W, H, bg="#ffffff")
            cr = page.cr
            draw.font_face(cr, "systemBold")
            cr.set_font_size(30)
            cr.set_source_rgb(0.2, 0.15, 0.3)
            cr.move_to(20, 45)
            cr.show_text(f"{folder}/   ({len(files)} pictures, page {p + 1})")
            for i, (name, pic, (w, h)) in enumerate(chunk):
                cx, cy = (i % cols) * cell_w, 70 + (i // cols) * cell_h
                bw, bh = cell_w - 16, cell_h - LABEL_H - 16
                _checker(cr, cx + 8, cy + 8, bw, bh)
                k = min(bw / w, bh / h, 1.0 if max(w, h) < 64 else 4.0)
                cr.save()
                cr.translate(cx + 8 + (bw - w * k) / 2, cy + 8 + (bh - h * k) / 2)
                cr.scale(k, k)
                cr.set_source_surface(pic.surface, 0, 0)
                cr.get_source().set_filter(cairo.FILTER_GOOD)
                cr.paint()
                cr.restore()
                draw.font_face(cr, "system")
                cr.set_font_size(19)
                cr.set_source_rgb(0.15, 0.1, 0.25)
                label = f"{os.path.basename(name)}  {w}x{h}"
                cr.move_to(cx + 10, cy + cell_h - 12)
                cr.show_text(label)
            out = os.path.join(out_dir, f"{folder.replace('/', '_')}-{p + 1}.png")
            page.surface.write_to_png(out)
            pages.append(out)
    return pages

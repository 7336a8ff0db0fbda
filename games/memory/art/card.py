"""The game's menu card: six cards, three turned up.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

from tool import draw as D
from tool import emoji
from tool.env import rng as seeded


def card(c, colour):
    faces = [None, "1f431", None, "1f34e", None, "2b50"]
    w, h, gap = 82, 100, 16
    x0 = 190 - (3 * w + 2 * gap) / 2
    y0 = 150 - (2 * h + gap) / 2
    r = seeded("memory")
    for i, face in enumerate(faces):
        x = x0 + (i % 3) * (w + gap) + w / 2
        y = y0 + (i // 3) * (h + gap) + h / 2
        rot = (r.random() - 0.5) * 12

        def path(cr, x=x, y=y, rot=rot):
            cr.save()
            cr.translate(x, y)
            cr.rotate(math.radians(rot))
            D.rounded_rect(cr, -w / 2, -h / 2, w, h, 14)
            cr.restore()
        if face:
            D.shape(c, path, "white", shadow={"dy": 4, "blur": 4})
            emoji.render(c.cr, face, x, y, 58, rotate=rot)
        else:
            D.shape(c, path, "white", shadow={"dy": 4, "blur": 4})
            inner = c.layer()
            inner.cr.save()
            inner.cr.translate(x, y)
            inner.cr.rotate(math.radians(rot))
            D.rounded_rect(inner.cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 10)
            inner.cr.set_source(D.vgrad(-h / 2, h / 2, ["#b48cff", "#7b4dd8"]))
            inner.cr.fill()
            inner.cr.restore()
            c.paste(inner)
            D.text(c, "?", x, y, 52, fill="white", stroke="#5a32a8", stroke_w=4, shadow=False, rotate=rot)

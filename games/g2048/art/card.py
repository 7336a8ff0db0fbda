"""The game's menu card: the board with its first four tiles.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D


def card(c, colour):
    board = 236
    x0, y0 = 190 - board / 2, 150 - board / 2
    D.shape(c, lambda cr: D.rounded_rect(cr, x0, y0, board, board, 22), D.vgrad(y0, y0 + board, ["#b895d6", "#8d68b8"]),
            outline="white", outline_w=4)
    tiles = [("2", "#fff4dc", "#7a5a3a"), ("4", "#ffe2a6", "#7a5a3a"), ("8", "#ffad5c", "white"),
             ("16", "#ff7b5c", "white")]
    g, t = 14, (board - 3 * 14) / 2
    for i, (num, bg, fg) in enumerate(tiles):
        tx, ty = x0 + g + (i % 2) * (t + g), y0 + g + (i // 2) * (t + g)
        D.shape(c, lambda cr, tx=tx, ty=ty: D.rounded_rect(cr, tx, ty, t, t, 16), D.vgrad(ty, ty + t, [D.lighter(bg, 0.3), bg]),
                gloss=0.5, bbox=(tx, ty, t, t), shadow={"dy": 3, "blur": 3})
        D.text(c, num, tx + t / 2, ty + t / 2, 56 if len(num) == 1 else 46, fill=fg,
               stroke=None if fg != "white" else D.darker(bg, 0.35), stroke_w=3, shadow=False, gloss=False)

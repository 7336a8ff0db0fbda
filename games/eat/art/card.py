"""The game's menu card: a rabbit and its carrot.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D
from tool import kit
from tool.card import ground


def card(c, colour):
    ground(c, 232, "#6fcf4f")
    kit.sticker(c, "1f430", 160, 148, 176)
    kit.sticker(c, "1f955", 284, 190, 120, rotate=-20)
    for x, y, s in ((300, 80, 16), (330, 112, 11)):
        D.shape(c, lambda cr, x=x, y=y, s=s: D.heart(cr, x, y, s), "red", outline="white", outline_w=3)

"""The game's menu card: until the game has an illustration of its own, a sunny
star.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D
from tool import kit


def card(c, colour):
    kit.sunburst(c, 190, 150, rays=14, colours=(D.alpha("white", 0.3), D.alpha("white", 0)), reach=200)
    kit.glossy_star(c, 190, 150, 88, "yellow", face=True)

"""A game's menu card, as the games draw their part of it.

Each game draws the illustration of its card in games/<id>/art/card.py, a function

    def card(c, colour):     # c: the card's picture, SIZE x SIZE px; colour: game.json's "colour"

clipped to the window inside the card's frame; the shell (assets/recipes/shell.py)
draws the frame and the game's title over it. This module holds what the
illustrations share.
"""
from tool import draw as D

SIZE = 380  # px; the menu draws the cards at scale 1.2 on a 500-unit pitch


def ground(c, y, colour="#7ed957"):
    """A gently rolling ground from height y down to the card's bottom edge."""
    D.shape(c, lambda cr: (cr.move_to(0, y + 10), cr.curve_to(120, y - 14, 260, y + 16, SIZE, y - 4),
                           cr.line_to(SIZE, SIZE), cr.line_to(0, SIZE), cr.close_path()),
            D.vgrad(y - 10, y + 80, [D.lighter(colour, 0.2), colour]), shadow={"dy": -3, "blur": 6, "opacity": 0.15})

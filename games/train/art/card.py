"""The game's menu card: a train on its rails pulling a wagon with the circus's blocks, a tent behind.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D
from tool import emoji, kit
from tool.card import SIZE, ground


def card(c, colour):
    kit.clouds(c, "train", count=2, y_range=(0.12, 0.2), size=(90, 120))
    emoji.draw_on(c, "1f3aa", 300, 112, 92, shadow=True, outline=(3, "white"))
    ground(c, 222)
    cr = c.cr
    # Rails: sleepers and two bars.
    for i in range(12):
        D.rounded_rect(cr, 8 + i * 32, 236, 20, 9, 3)
        D.source(cr, "#a0673a")
        cr.fill()
    D.rounded_rect(cr, 0, 232, SIZE, 5, 2)
    D.source(cr, "#8a8fa8")
    cr.fill()
    # A flat wagon with the circus's blocks and a ball.
    D.shape(c, lambda cr2: D.rounded_rect(cr2, 202, 196, 140, 26, 8), D.vgrad(196, 222, ["#ff7a7f", "#e0444a"]),
            outline="white", outline_w=3)
    for wx in (228, 316):
        D.shape(c, lambda cr2, wx=wx: D.circle(cr2, wx, 226, 12), "#4a3b6b", shadow=False)
        D.circle(cr, wx, 226, 4.5)
        D.source(cr, "#ffd23f")
        cr.fill()
    D.shape(c, lambda cr2: D.rounded_rect(cr2, 212, 150, 46, 46, 8), D.vgrad(150, 196, ["#ffe27a", "#ffc21f"]),
            outline="white", outline_w=3, gloss=0.6, bbox=(212, 150, 46, 46))
    D.shape(c, lambda cr2: D.circle(cr2, 288, 174, 22), D.rgrad(280, 166, 30, ["#8fd0ff", "#3a86ff"]),
            outline="white", outline_w=3)
    D.shape(c, lambda cr2: D.polygon(cr2, [(318, 196), (336, 160), (354, 196)]), "#3ec46d",
            outline="white", outline_w=3)
    D.rounded_rect(cr, 192, 205, 14, 6, 3)
    D.source(cr, "#4a3b6b")
    cr.fill()
    kit.sticker(c, "1f682", 112, 170, 150)

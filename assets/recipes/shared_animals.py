"""The animal pictures "animales/NAME.png" that more than one game shows (what they
eat and who lives where both name these), and the form every "animales/NAME.png"
picture has, for the games' own recipes to draw theirs alike.

The form: a picture is shown ITEM x ITEM units with the subject as a sticker (white
rim, soft shadow) in the middle, and drawn at PX times that, so it stays sharp at the
1.5 of a dragged picture and the 1.9 of an animal's jump.
"""
from tool import draw as D
from tool import emoji
from tool.recipe import recipe

ITEM = 150   # units: the games show each picture 150 x 150 at scale 1
SIZE = 126   # the subject inside it, leaving room for the rim and shadow
PX = 2       # pixels per unit
RIM = SIZE * PX / 28
SHADOW = {"dy": 6 * PX, "blur": 7 * PX}


def sticker(c, name, rotate=0.0):
    """An emoji in the middle of a picture canvas, with the rim and shadow of them all."""
    emoji.draw_on(c, name, ITEM * PX / 2, ITEM * PX / 2, SIZE * PX, rotate, shadow=SHADOW, outline=(RIM, "white"))


def drawing():
    """A picture canvas and a layer to draw its subject on, in units (1 unit = PX pixels)."""
    c = D.Canvas(ITEM * PX, ITEM * PX)
    layer = c.layer()
    layer.cr.scale(PX, PX)
    return c, layer, layer.cr


def finish(c, layer):
    """Pastes a drawn subject with the stickers' rim and shadow."""
    c.paste(layer, shadow=SHADOW, outline=(RIM, "white"))
    return c


# Twemoji by Unicode name.
ANIMALS = {
    "ardilla": "chipmunk", "ballena": "spouting whale", "buho": "owl", "caballo": "horse",
    "camaron": "shrimp", "gallina": "chicken", "jirafa": "giraffe face", "koala": "koala",
    "leon": "lion face", "mono": "monkey", "oso": "bear face", "osopanda": "panda face",
    "pez": "fish", "pez2": "tropical fish", "pinguino": "penguin", "tortuga": "turtle",
}

# Turned a little so that a row of pictures looks lively rather than stamped.
TILT = {"pez": -8}


@recipe("animales/{name}.png", name=sorted(ANIMALS))
def animal_picture(name):
    c = D.Canvas(ITEM * PX, ITEM * PX)
    sticker(c, ANIMALS[name], rotate=TILT.get(name, 0))
    return c

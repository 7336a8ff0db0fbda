"""The game's own pictures, one recipe per file (see assets/tool/recipe.py): a
function returns a Canvas for a .png or .jpg, a Sound for a .mp3. The asset
tool finds every games/<id>/art/*.py; folders starting with "_" are skipped."""
from tool import draw as D
from tool import kit
from tool.recipe import recipe

STAR = 160  # px


@recipe("starter/star.png")
def star():
    """A smiling star sticker."""
    c = D.Canvas(STAR, STAR)
    kit.glossy_star(c, STAR / 2, STAR / 2, STAR * 0.38, "yellow", face=True)
    return c

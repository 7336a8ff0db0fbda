"""The children's pictures and the grown-ups' corner: "children/animal{1..16}.png", the
friendly animal each child is known by (on the "who is playing?" screen, in the menu's
corner and in the grown-ups' corner), and the corner's buttons, figure icons and signs
("grownups/"); the options overlay's button into the corner ("button5*.png",
"texto_corner.png")."""
from tool import draw as D
from tool import emoji, kit
from tool.recipe import recipe

# Twemoji by Unicode name, in the order of their numbers (the file's `picture`).
ANIMALS = [
    "dog face", "cat face", "rabbit face", "fox face", "bear face", "panda face", "koala",
    "tiger face", "lion face", "cow face", "pig face", "frog face", "monkey face",
    "hamster face", "penguin", "owl",
]
# Each animal on a disc of its own colour, so two children tell apart at a glance.
DISCS = ["sky", "pink", "lime", "orange", "teal", "purple", "yellow", "blue",
         "red", "green", "rose", "indigo", "orange", "pink", "sky", "lime"]

AVATAR = 400  # px: shown at most 200 units (2 px a unit)


@recipe("children/animal{n}.png", n=range(1, len(ANIMALS) + 1))
def child_animal(n):
    c = D.Canvas(AVATAR, AVATAR)
    cx = cy = AVATAR / 2
    r = AVATAR * 0.44
    colour = DISCS[n - 1]
    D.shape(c, lambda cr: D.circle(cr, cx, cy, r), "white", shadow={"dy": AVATAR * 0.025, "blur": AVATAR * 0.03})
    inner = r * 0.9
    D.shape(c, lambda cr: D.circle(cr, cx, cy, inner),
            D.vgrad(cy - inner, cy + inner, [D.lighter(colour, 0.45), D.lighter(colour, 0.15)]),
            shadow=False, gloss=0.5, rim=0.4, bbox=(cx - inner, cy - inner, 2 * inner, 2 * inner))
    emoji.draw_on(c, ANIMALS[n - 1], cx, cy + AVATAR * 0.01, inner * 1.5,
                  shadow={"dy": AVATAR * 0.012, "blur": AVATAR * 0.015, "opacity": 0.35})
    return c


# --- the corner's buttons: round, with a picture of what they do ----------------------

BUTTONS = {
    "add": ("green", "heavy plus sign"),
    "export": ("sky", "outbox tray"),
    "import": ("orange", "inbox tray"),
    "remove": ("grey", "wastebasket"),
    "restore": ("teal", "anticlockwise downwards and upwards open circle arrows"),
    "settings": ("purple", "gear"),
    "picture": ("yellow", "artist palette"),
    "name": ("pink", "pencil"),
}


@recipe("grownups/{name}.png", name=sorted(BUTTONS))
def corner_button(name):
    colour, icon = BUTTONS[name]
    size = 160

    def draw_icon(cr, cx, cy, r):
        emoji.render(cr, icon, cx, cy, r * 1.25)

    return kit.round_button(size, colour, icon=draw_icon)


# --- the figures of a game's progress, and the signs of a file brought in or out -------

ICONS = {
    "done": "white heavy check mark",
    "star": "white medium star",
    "medal": "sports medal",
    "gold": "first place medal",
    "record": "trophy",
    "ok": "white heavy check mark",
    "bad": "cross mark",
}


@recipe("grownups/{name}.png", name=sorted(ICONS))
def corner_icon(name):
    size = 120 if name in ("ok", "bad") else 80
    c = D.Canvas(size, size)
    kit.sticker(c, ICONS[name], size / 2, size / 2, size * 0.84, rim=size / 22)
    return c


# --- the options overlay's way into the corner ----------------------------------------


@recipe("{name}.png", name=["button5", "button5p"])
def corner_option_button(name):
    return kit.pill_button(260, 84, "purple", pressed=name.endswith("p"))


@recipe("texto_corner.png")
def texto_corner():
    w, h = 260, 64
    c = D.Canvas(w, h)
    kit.sticker(c, "family", 30, 32, 50, rim=2)
    D.text(c, "Grown-ups", 150, 32, 38, fill="white", stroke="#5a2a9a", stroke_w=5, shadow=False, max_width=190)
    return c

#!/usr/bin/env python3
"""Lays out the six find-it pictures: which object goes where.

Each picture names its zones (rectangles of the picture, in pixels, that its
background recipe draws scenery around: a pond, shelves, a road) and its
objects in drawing order, each with its Twemoji picture, its size in pixels
and the zone it belongs in; a few are pinned to fixed places. The placer puts
every other object at a seeded spot of its zone where it covers the objects
already placed as little as possible, never over another object's centre.

Writes games/findit/data/levels.json (the object centres, `objetosx` and
`objetosy`) and games/findit/data/objects.json (what each object looks like,
the zones and the picture size), which the art recipe and the game read.
Run it by hand after editing the plan; it is seeded, so a rerun writes the
same files.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(HERE), "data")
W, H = 1290, 810
# Zones whose objects stand on the zone's bottom edge (a shelf, a table top).
STANDING = {"shelf1", "shelf2", "table", "sill", "shelfTL", "shelfTR", "shelfL", "shelfR", "counter"}

# (emoji, size px, zone, pinned centre or None, options)
PICTURES = [
    {
        "theme": "farm",
        "zones": {
            "crown": (650, 70, 870, 250), "loft": (240, 265, 296, 317), "yard": (40, 545, 420, 700),
            "pasture": (440, 440, 1270, 560), "garden": (440, 570, 690, 700), "pond": (710, 600, 960, 690),
            "meadow": (975, 565, 1250, 700), "air": (900, 240, 1270, 400), "fence": (440, 395, 1270, 430),
            "roof": (150, 150, 420, 200),
        },
        "objects": [
            ("bird", 48, "crown", (753, 166)), ("mouse", 46, "yard", (73, 656)), ("owl", 50, "loft", (268, 291)),
            ("cow", 118, "pasture"), ("pig", 84, "yard"), ("sheep", 90, "pasture"), ("horse", 116, "pasture"),
            ("rooster", 66, "roof"), ("chicken", 60, "yard"), ("baby chick", 42, "yard"), ("duck", 58, "pond"),
            ("goat", 86, "pasture"), ("rabbit", 58, "garden"), ("dog", 74, "yard"), ("cat", 56, "fence"),
            ("tractor", 130, "meadow"), ("sunflower", 74, "garden"), ("tulip", 52, "garden"),
            ("red apple", 38, "crown"), ("carrot", 52, "garden"), ("ear of maize", 58, "garden"),
            ("egg", 38, "yard"), ("honeybee", 42, "air"), ("butterfly", 50, "air"), ("snail", 44, "meadow"),
            ("frog face", 52, "pond"), ("turkey", 74, "meadow"), ("lady beetle", 38, "meadow"),
            ("basket", 62, "yard"), ("hedgehog", 56, "garden"), ("bucket", 52, "yard"),
        ],
    },
    {
        "theme": "seaside",
        "zones": {
            "sky": (40, 40, 980, 250), "sea": (40, 330, 1040, 520), "beach": (40, 560, 1250, 795),
            "shore": (40, 500, 1040, 600), "palm": (1080, 190, 1260, 330), "far": (40, 300, 1040, 360),
        },
        "objects": [
            ("dolphin", 96, "sea", (657, 486)), ("spiral shell", 48, "beach", (50, 673)),
            ("kite", 86, "sky", (142, 163)),
            ("shark", 96, "far"), ("shrimp", 50, "shore"), ("tropical fish", 58, "sea"),
            ("fish", 52, "sea"), ("spouting whale", 120, "sea"), ("octopus", 66, "shore"), ("crab", 58, "beach"),
            ("turtle", 74, "beach"), ("diving mask", 66, "beach"), ("soft ice cream", 58, "beach"),
            ("black sun with rays", 110, "sky"), ("parrot", 58, "palm"), ("coconut", 44, "palm"),
            ("lobster", 60, "shore"), ("seal", 86, "beach"), ("thong sandal", 54, "beach"),
            ("dark sunglasses", 76, "beach"), ("ring buoy", 62, "shore"), ("watermelon", 58, "beach"),
            ("1fabc", 60, "sea"), ("flamingo", 86, "beach"),
        ],
    },
    {
        "theme": "toyroom",
        "zones": {
            "table": (560, 420, 880, 500), "floor": (40, 560, 1250, 795), "shelf1": (70, 110, 560, 176),
            "shelf2": (70, 270, 560, 336), "wall": (600, 50, 790, 400), "wall2": (1170, 50, 1270, 420),
            "sill": (820, 330, 1150, 380),
        },
        "objects": [
            ("teddy bear", 80, "table", (659, 464)), ("racing car", 84, "floor", (755, 607)),
            ("steam locomotive", 92, "floor", (1007, 721)),
            ("books", 58, "shelf1"), ("alarm clock", 52, "shelf1"), ("earth globe europe-africa", 58, "shelf1"),
            ("crown", 52, "shelf1"), ("trophy", 54, "shelf1"), ("nesting dolls", 58, "shelf1"),
            ("robot face", 60, "shelf2"), ("game die", 46, "shelf2"), ("drum with drumsticks", 60, "shelf2"),
            ("guitar", 64, "shelf2"), ("yo-yo", 46, "shelf2"), ("jigsaw puzzle piece", 52, "shelf2"),
            ("rocket", 62, "shelf2"),
            ("kite", 96, "wall"), ("balloon", 70, "wall2"), ("frame with picture", 70, "wall"),
            ("pinata", 72, "wall2"),
            ("lower left crayon", 46, "table"), ("black scissors", 46, "table"), ("magic wand", 52, "table"),
            ("abacus", 58, "table"),
            ("soccer ball", 60, "floor"), ("basketball and hoop", 62, "floor"), ("baseball", 44, "floor"),
            ("sauropod", 96, "floor"), ("t-rex", 92, "floor"), ("unicorn face", 72, "floor"),
            ("roller skate", 62, "floor"), ("skateboard", 76, "floor"), ("school satchel", 62, "floor"),
            ("socks", 52, "floor"), ("athletic shoe", 62, "floor"), ("wrapped present", 62, "floor"),
            ("video game", 58, "floor"), ("joystick", 52, "floor"), ("flying saucer", 76, "floor"),
            ("trumpet", 62, "sill"),
        ],
    },
    {
        "theme": "town",
        "zones": {
            "walk": (40, 440, 1250, 525), "window": (420, 330, 470, 380), "road": (60, 545, 1240, 618),
            "sky": (40, 106, 1250, 175), "roof": (40, 150, 1250, 215),
        },
        "objects": [
            ("dog", 64, "walk", (440, 480)), ("postbox", 72, "walk", (551, 509)), ("cat face", 44, "window", (442, 354)),
            ("bus", 150, "road"), ("taxi", 104, "road"), ("oncoming police car", 80, "road"), ("fire engine", 130, "road"),
            ("ambulance", 112, "road"), ("bicycle", 76, "road"), ("motor scooter", 74, "road"),
            ("pickup truck", 110, "road"), ("racing motorcycle", 84, "road"),
            ("vertical traffic light", 74, "walk"), ("bus stop", 76, "walk"), ("shopping trolley", 60, "walk"),
            ("scooter", 60, "walk"), ("potted plant", 54, "walk"), ("umbrella", 58, "walk"),
            ("construction sign", 58, "walk"), ("fuel pump", 64, "walk"), ("newspaper", 48, "walk"),
            ("dove of peace", 54, "sky"), ("helicopter", 90, "sky"), ("airplane", 76, "sky"),
            ("balloon", 54, "sky"), ("satellite antenna", 56, "roof"),
        ],
    },
    {
        "theme": "forest",
        "zones": {
            "glade": (560, 300, 960, 420), "canopy": (40, 40, 1250, 230), "air": (300, 260, 1000, 330),
            "ground": (40, 430, 1250, 795), "stream": (60, 600, 520, 720),
        },
        "objects": [
            ("fox face", 80, "glade", (646, 367)), ("deer", 112, "glade", (884, 345)), ("eagle", 70, "canopy", (183, 55)),
            ("owl", 58, "canopy"), ("chipmunk", 52, "canopy"), ("nest with eggs", 60, "canopy"),
            ("butterfly", 50, "air"), ("bear face", 100, "ground"), ("wolf face", 84, "ground"),
            ("rabbit", 62, "ground"), ("hedgehog", 54, "ground"), ("raccoon", 72, "ground"),
            ("badger", 76, "ground"), ("beaver", 72, "stream"), ("boar", 84, "ground"), ("snail", 44, "ground"),
            ("lady beetle", 40, "ground"), ("mushroom", 48, "ground"), ("four leaf clover", 44, "ground"),
            ("fallen leaf", 46, "ground"), ("frog face", 48, "stream"), ("turtle", 64, "stream"),
            ("blueberries", 48, "ground"), ("tent", 116, "ground"), ("wood", 80, "ground"), ("beetle", 44, "ground"),
        ],
    },
    {
        "theme": "kitchen",
        "zones": {
            "floor": (40, 710, 1250, 800), "shelfTL": (60, 0, 520, 74), "shelfTR": (860, 0, 1250, 74),
            "shelfL": (60, 180, 480, 248), "shelfR": (900, 180, 1250, 248), "sill": (570, 250, 830, 300),
            "counter": (40, 345, 1250, 440), "table": (420, 500, 880, 590),
        },
        "objects": [
            ("cat", 70, "floor", (1174, 726)), ("teapot", 62, "shelfTL", (188, 36)), ("1fad9", 62, "shelfTR", (1127, 41)),
            ("salt shaker", 46, "shelfTL"), ("honey pot", 56, "shelfTL"), ("canned food", 52, "shelfTL"),
            ("baby bottle", 56, "shelfTR"), ("cup with straw", 52, "shelfTR"),
            ("bowl with spoon", 58, "shelfL"), ("hot beverage", 52, "shelfL"), ("butter", 52, "shelfL"),
            ("cheese wedge", 58, "shelfL"),
            ("bread", 62, "shelfR"), ("croissant", 58, "shelfR"), ("pretzel", 52, "shelfR"), ("bagel", 52, "shelfR"),
            ("tomato", 46, "sill"), ("lemon", 46, "sill"),
            ("red apple", 50, "counter"), ("melon", 54, "counter"), ("banana", 54, "counter"),
            ("grapes", 54, "counter"), ("strawberry", 44, "counter"), ("cherries", 50, "counter"),
            ("pear", 50, "counter"), ("peach", 50, "counter"), ("tangerine", 50, "counter"),
            ("watermelon", 56, "counter"), ("pineapple", 60, "counter"), ("mango", 50, "counter"),
            ("avocado", 52, "counter"), ("aubergine", 54, "counter"), ("carrot", 52, "counter"),
            ("ear of maize", 56, "counter"), ("broccoli", 54, "counter"), ("cucumber", 54, "counter"),
            ("potato", 48, "counter"), ("onion", 48, "counter"), ("garlic", 46, "counter"),
            ("hot pepper", 50, "counter"),
            ("waffle", 56, "table"), ("doughnut", 52, "table"), ("cupcake", 54, "table"),
            ("birthday cake", 64, "table"), ("pie", 58, "table"), ("slice of pizza", 54, "table"),
            ("spoon", 84, "table"), ("fork and knife", 52, "table"),
            ("basket", 70, "floor"), ("broom", 86, "floor"),
        ],
    },
]

RANGES = [  # x range, y range every picture's centres stay within
    ((50, 1192), (53, 663)), ((50, 1217), (63, 722)), ((56, 1236), (68, 732)),
    ((54, 1214), (106, 618)), ((62, 1220), (55, 695)), ((34, 1239), (22, 776)),
]


# Picture pixels that lie under the back button's corner while the picture is
# at its starting place (zoomed 1.4 from the visible top-left): from 4:3 to
# 16:9, and on wider screens (19.5:9, 21:9). The button answers within
# 80 x 80 at the visible bottom-left corner.
KEEP_CLEAR = [(0, 398, 160, 459), (0, 283, 59, 377)]


def overlap(a, b):
    ax0, ay0, ax1, ay1 = a
    bx0, by0, bx1, by1 = b
    return max(0, min(ax1, bx1) - max(ax0, bx0)) * max(0, min(ay1, by1) - max(ay0, by0))


def rect(x, y, s):
    return (x - s / 2, y - s / 2, x + s / 2, y + s / 2)


def under_a_corner(x, y, size):
    # An object's picture is up to a sixth larger than its size.
    return any(overlap(rect(x, y, size * 1.2), k) > 0 for k in KEEP_CLEAR)


def clear_of_corners(pic, index, xs, ys, k):
    """Where object k would lie under the back button, the nearest place out
    of it, within the picture's range, that covers no other object's centre and lets none
    cover its own, and covers little of the others: along its shelf or table
    first if it stands on one, else the nearer of along and up."""
    name, size, zone = pic["objects"][k][:3]
    x, y = xs[k], ys[k]
    if not under_a_corner(x, y, size):
        return x, y
    (xlo, xhi), (ylo, yhi) = RANGES[index]
    others = [(rect(xs[j], ys[j], o[1]), (xs[j], ys[j])) for j, o in enumerate(pic["objects"]) if j != k]
    right = [(x + d, y) for d in range(1, 600)]
    up = [(x, y - d) for d in range(1, 600)]
    # Standing ones slide along first; the others take the nearer way.
    tries = right + up if zone in STANDING else [p for pair in zip(right, up) for p in pair]
    for nx, ny in tries:
        if not (xlo <= nx <= xhi and ylo <= ny <= yhi):
            continue
        r = rect(nx, ny, size)
        if under_a_corner(nx, ny, size):
            continue
        if any(r[0] < c[0] < r[2] and r[1] < c[1] < r[3] for _, c in others):
            continue
        if any(pr[0] < nx < pr[2] and pr[1] < ny < pr[3] for pr, _ in others):
            continue
        if max([overlap(r, pr) / min(size * size, (pr[2] - pr[0]) ** 2) for pr, _ in others] or [0]) > 0.2:
            continue
        return nx, ny
    raise SystemExit(f"no place clear of the back button for {name}")


def place(pic, index, rng):
    (xlo, xhi), (ylo, yhi) = RANGES[index]
    placed = []  # (rect, centre)
    xs, ys = [], []
    for entry in pic["objects"]:
        name, size, zone = entry[:3]
        pin = entry[3] if len(entry) > 3 else None
        if pin:
            x, y = pin
        else:
            zx0, zy0, zx1, zy1 = pic["zones"][zone]
            best = None
            for _ in range(600):
                x = rng.uniform(max(zx0 + size / 2, xlo), min(zx1 - size / 2, xhi))
                y = rng.uniform(max(zy0 + size / 2, ylo), min(zy1 - size / 2, yhi))
                if zone in STANDING:
                    y = min(zy1 - size * 0.47, yhi)
                r = rect(x, y, size)
                # Never over an earlier object's centre, and no earlier one over ours.
                if any(c[0] > r[0] and c[0] < r[2] and c[1] > r[1] and c[1] < r[3] for _, c in placed):
                    continue
                if any(pr[0] < x < pr[2] and pr[1] < y < pr[3] for pr, _ in placed):
                    continue
                cover = max([overlap(r, pr) / min(size * size, (pr[2] - pr[0]) ** 2) for pr, _ in placed] or [0])
                near = min([abs(x - c[0]) + abs(y - c[1]) for _, c in placed] or [1e9])
                score = cover * 10 - min(near, 200) / 200
                if best is None or score < best[0]:
                    best = (score, x, y)
            if best is None:
                raise SystemExit(f"picture {index + 1}: no room for {name} in {zone}")
            _, x, y = best
        x, y = int(round(x)), int(round(y))
        placed.append((rect(x, y, size), (x, y)))
        xs.append(x)
        ys.append(y)
    # Last, so that no other object moves: those under the back button's
    # corner step out of it.
    for k in range(len(pic["objects"])):
        xs[k], ys[k] = clear_of_corners(pic, index, xs, ys, k)
    return xs, ys


def main():
    levels, objects = [], []
    for i, pic in enumerate(PICTURES):
        rng = random.Random(f"findit-{i + 1}")
        xs, ys = place(pic, i, rng)
        levels.append({"objetosx": xs, "objetosy": ys})
        objects.append({
            "theme": pic["theme"], "width": W, "height": H,
            "zones": {k: list(v) for k, v in pic["zones"].items()},
            "objects": [{"emoji": o[0], "size": o[1], "zone": o[2]} for o in pic["objects"]],
        })
    with open(os.path.join(DATA, "levels.json"), "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(l, separators=(", ", ": ")) for l in levels) + "\n]\n")
    with open(os.path.join(DATA, "objects.json"), "w") as f:
        json.dump(objects, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

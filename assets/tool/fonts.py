"""The fonts the games name, where they come from, and the font setup for drawing.

Each entry: name used by the games -> (source file, file name in the tree, licence source,
licence file name in the tree, cairo family, bold). The same files are used to draw text
into pictures (through a private fontconfig that sees only these files), so the art and
the app's live texts share one look.
"""
import hashlib
import os
import shutil

from tool import env

_FREDOKA = os.path.join(env.NODE_MODULES, "@fontsource", "fredoka")

FONTS = {
    "GROBOLD": (os.path.join(_FREDOKA, "files", "fredoka-latin-700-normal.woff2"),
                "Fredoka-Bold.woff2", os.path.join(_FREDOKA, "LICENSE"), "LICENSE-Fredoka.txt",
                "Fredoka Light", True),
    "JellyBelly": ("/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf",
                   "CherryBomb-Regular.otf", "/usr/share/doc/fonts-cherrybomb/copyright",
                   "LICENSE-CherryBomb.txt", "Cherry Bomb", False),
    "DS-Digital": ("/usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf", "DSEG14Classic-Bold.ttf",
                   "/usr/share/doc/fonts-dseg/copyright", "LICENSE-DSEG.txt", "DSEG14 Classic", True),
    "Eraser": ("/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf", "CabinSketch-Bold.ttf",
               "/usr/share/doc/fonts-cabinsketch/copyright", "LICENSE-CabinSketch.txt", "CabinSketch", True),
    "system": ("/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "Andika-Regular.ttf",
               "/usr/share/doc/fonts-sil-andika/copyright", "LICENSE-Andika.txt", "Andika", False),
    "systemBold": ("/usr/share/fonts/truetype/andika/Andika-Bold.ttf", "Andika-Bold.ttf",
                   "/usr/share/doc/fonts-sil-andika/copyright", "LICENSE-Andika.txt", "Andika", True),
}


def missing():
    """Source files that are not installed (empty when all is well)."""
    out = []
    for src, _, lic, *_ in FONTS.values():
        for p in (src, lic):
            if not os.path.exists(p):
                out.append(p)
    return sorted(set(out))


def content_hash():
    """Hash of every font file: pictures with text change when a font does."""
    h = hashlib.sha256()
    for name in sorted(FONTS):
        with open(FONTS[name][0], "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def setup_fontconfig(work_dir):
    """Copies the fonts into work_dir/fonts and points fontconfig at them alone.

    Must run before the first text is drawn (cairo reads the config lazily).
    """
    fdir = os.path.join(work_dir, "fonts")
    os.makedirs(fdir, exist_ok=True)
    for src, dst, *_ in FONTS.values():
        target = os.path.join(fdir, dst)
        if not os.path.exists(target) or os.path.getsize(target) != os.path.getsize(src):
            shutil.copyfile(src, target)
    conf = os.path.join(work_dir, "fonts.conf")
    text = ("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            f"  <dir>{fdir}</dir>\n  <cachedir>{os.path.join(work_dir, 'fontcache')}</cachedir>\n"
            "</fontconfig>\n")
    if not os.path.exists(conf) or open(conf).read() != text:
        with open(conf, "w") as f:
            f.write(text)
    os.environ["FONTCONFIG_FILE"] = conf


def fingerprint_extra():
    """Extra input of every recipe that uses this module: the font files themselves."""
    return content_hash()

"""Paths and settings of one generator run, filled in by generate.py before recipes load."""
import hashlib
import os

ASSETS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NODE_MODULES = os.path.join(ASSETS_DIR, "node_modules")
# Folder with one "<lang>.tsv" words table per language (the speech step).
SPEECH_DIR = os.path.join(ASSETS_DIR, "speech")
# Scratch space of the run (font config, temp files); set by generate.py.
WORK_DIR = None


def seed_of(*parts):
    """A stable 64-bit seed from any printable values (no Python hash randomisation)."""
    h = hashlib.sha256("|".join(str(p) for p in parts).encode()).digest()
    return int.from_bytes(h[:8], "little")


def rng(*parts):
    """A numpy generator seeded from the given values, the same on every run."""
    import numpy as np
    return np.random.default_rng(seed_of(*parts))

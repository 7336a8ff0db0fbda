"""Rush's own sound: the forest ambience "mp3/forest.mp3" (the piece grab
"mp3/boton2.mp3" is a shared sound).
"""
import numpy as np

from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.recipe import recipe

# --- sounds -------------------------------------------------------------------------------------------


def _chirp(r, f0):
    """One bird call: two to four quick rising-falling whistles."""
    parts = []
    t = 0.0
    for _ in range(int(r.integers(2, 5))):
        d = 0.06 + 0.08 * r.random()
        n = S.samples(d)
        rise = f0 * (1 + 0.35 * r.random())
        f = np.concatenate([S.glide(f0, rise, n // 2), S.glide(rise, f0 * 0.9, n - n // 2)])
        parts.append((t, S.sine(f, n) * S.adsr(n, 0.005, 0.02, 0.7, d * 0.4) * (0.5 + 0.5 * r.random())))
        t += d + 0.03 + 0.05 * r.random()
    return S.mix(t + 0.1, parts)


@recipe("mp3/forest.mp3", cost=4)
def forest():
    """The garden's air: a soft breeze that swells and settles, leaves, and birds near and far.

    Kept within the eight seconds the asset checks allow a sound that is not music."""
    r = seeded("forest")
    seconds = 7.8
    n = S.samples(seconds)
    t = np.arange(n) / S.RATE
    swell = 0.55 + 0.3 * np.sin(2 * np.pi * t / 7.0) + 0.15 * np.sin(2 * np.pi * t / 2.9 + 1.0)
    wind_l = S.filtered(S.noise(n, r), lo=120, hi=900) * swell * 0.35
    wind_r = S.filtered(S.noise(n, r), lo=120, hi=900) * swell[::-1] * 0.35
    leaves = S.filtered(S.noise(n, r), lo=2500, hi=7000) * (swell ** 3) * 0.05
    parts = []
    at = 0.4
    while at < seconds - 1.5:
        call = _chirp(r, 2200 + 2200 * r.random())
        gain = 0.12 + 0.25 * r.random()
        pos = r.random() * 2 - 1
        parts.append((at, S.pan(call * gain, pos)))
        at += 0.5 + 1.6 * r.random()
    birds = S.mix(seconds, parts, stereo=True)
    x = np.stack([wind_l + leaves, wind_r + leaves], axis=1) + birds
    x = S.reverb(x, r, 1.4, 0.3)[:n]
    return Sound(S.fade(x, 1.0, 1.8), kind="music")

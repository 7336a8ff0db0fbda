"""The shared sound effects: clicks, try-again boops, the star sparkle, level and win
jingles, applause and the victory fanfare. Gentle and bright: a wrong answer never
sounds like a punishment."""
import numpy as np

from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.music import arp, chord, jingle
from tool.recipe import recipe


# --- clicks -------------------------------------------------------------------------------


@recipe("mp3/boton1.mp3")
def boton1():
    """The shared button click: a soft round pop."""
    n = S.samples(0.14)
    body = S.sine(S.glide(980, 320, n), n) * S.perc(n, 0.001, 0.09)
    tick = S.filtered(S.noise(n, seeded("boton1")), lo=2500, hi=8000) * S.perc(n, 0.0005, 0.01) * 0.5
    return Sound(body + tick)


@recipe("mp3/boton2.mp3")
def boton2():
    """A piece is picked up (rush, the slide puzzle): a soft wooden knock."""
    n = S.samples(0.18)
    knock = S.marimba(330, 0.18) * 0.8
    thump = S.sine(S.glide(420, 180, n), n) * S.perc(n, 0.001, 0.05) * 0.6
    tick = S.filtered(S.noise(n, seeded("boton2")), lo=1800, hi=6000) * S.perc(n, 0.0005, 0.008) * 0.35
    return Sound(knock[:n] + thump + tick)


@recipe("mp3/boton11.mp3")
def boton11():
    """A piece or a picture is picked up or let go: a light, bright tock."""
    n = S.samples(0.12)
    tock = S.marimba(660, 0.12) * 0.7
    lift = S.sine(S.glide(760, 1180, n), n) * S.perc(n, 0.001, 0.04) * 0.35
    tick = S.filtered(S.noise(n, seeded("boton11")), lo=3000, hi=9000) * S.perc(n, 0.0005, 0.006) * 0.3
    return Sound(tock[:n] + lift + tick)


# --- try again ------------------------------------------------------------------------------


def _boop(f0, f1, seconds, wobble=0.0, tone="triangle"):
    n = S.samples(seconds)
    t = np.arange(n) / S.RATE
    f = S.glide(f0, f1, n) * (1 + wobble * np.sin(2 * np.pi * 7 * t))
    x = S.triangle(f, n) if tone == "triangle" else S.additive(f, n, [1, 0.4, 0.25, 0.1])
    return x * S.adsr(n, 0.01, 0.05, 0.8, min(0.15, seconds / 3))


@recipe("mp3/fallo{n}.mp3", n=range(1, 7))
def fallo(n):
    if n == 1:  # "boo-boop", two soft falling notes
        x = S.mix(0.6, [(0, _boop(392, 380, 0.2)), (0.22, _boop(294, 280, 0.32))])
    elif n == 2:  # a sliding "wah-wah"
        x = S.mix(0.8, [(0, _boop(440, 400, 0.3, 0.02, "soft")), (0.3, _boop(370, 250, 0.45, 0.03, "soft"))])
    elif n == 3:  # a springy boing
        m = S.samples(0.6)
        t = np.arange(m) / S.RATE
        f = 260 * (1 + 0.35 * np.sin(2 * np.pi * 9 * t) * np.exp(-5 * t))
        x = S.sine(f, m) * S.perc(m, 0.003, 0.55) + 0.3 * S.sine(f * 2, m) * S.perc(m, 0.003, 0.25)
    elif n == 4:  # a wooden bonk
        m = S.samples(0.4)
        x = S.marimba(196, 0.4) + 0.5 * S.sine(S.glide(300, 150, m), m) * S.perc(m, 0.001, 0.12)
    elif n == 5:  # "uh-oh"
        x = S.mix(0.65, [(0, _boop(523, 523, 0.2, 0.0, "soft")), (0.24, _boop(392, 384, 0.36, 0.01, "soft"))])
    else:  # three little steps down
        x = S.mix(0.75, [(0, _boop(440, 436, 0.15)), (0.17, _boop(370, 366, 0.15)), (0.34, _boop(294, 260, 0.38))])
    return Sound(S.filtered(x, lo=90, hi=6000))


# --- rewards ----------------------------------------------------------------------------------


@recipe("mp3/estrellas.mp3")
def estrellas():
    """A right answer or a star: a quick climb of bells with a glitter of light noise."""
    r = seeded("estrellas")
    notes = [84, 88, 91, 96, 100]
    parts = [(i * 0.06, S.bell(S.note_freq(nn), 0.9, 0.7)) for i, nn in enumerate(notes)]
    glitter = S.swept_noise(1.0, r, lambda u: 6000 + 5000 * u, q=3) * S.perc(S.samples(1.0), 0.05, 0.8) * 0.25
    x = S.mix(1.3, parts + [(0.05, glitter)])
    return Sound(S.reverb(x, r, 0.8, 0.3)[: S.samples(1.4)])


@recipe("mp3/level.mp3")
def level():
    """A solved round: a bright "ta-da"."""
    return jingle(120, 6, [
        ("brass", 0.5, -0.1, [(0, 0.4, 67, 0.8), (0.5, 2.5, 72, 0.9)]),
        ("brass", 0.35, 0.2, chord([64, 67], 0.5, 2.5)),
        ("glock", 0.4, 0.3, arp([79, 84, 88, 91], 0.5, 0.25, 1)),
        ("drums", 0.5, 0, [(0.5, 0.25, "cymbal", 0.6), (0, 0.25, "snare", 0.5)]),
    ], seed="level")


@recipe("mp3/level{n}.mp3", n=range(1, 6))
def level_n(n):
    """Level done (1, 2) and the star ratings 1, 2 and 3 (3, 4, 5)."""
    if n == 1:
        return jingle(132, 6, [
            ("marimba", 0.6, -0.1, arp([60, 64, 67, 72, 76, 79], 0, 0.25, 0.5)),
            ("bell", 0.45, 0.2, chord([72, 76, 79, 84], 1.5, 3)),
            ("bass", 0.4, 0, [(1.5, 2, 48, 0.8)]),
        ], seed="level1")
    if n == 2:
        return jingle(140, 6, [
            ("glock", 0.45, 0.2, arp([67, 71, 74, 79, 83, 86], 0, 0.2, 0.4)),
            ("pluck", 0.5, -0.2, chord([55, 59, 62, 67], 1.2, 2.5)),
            ("bell", 0.35, 0.1, [(1.2, 3, 91, 0.7)]),
            ("bass", 0.4, 0, [(1.2, 2, 43, 0.8)]),
        ], seed="level2")
    if n == 3:  # one star: a friendly nod
        return jingle(120, 5, [
            ("marimba", 0.6, 0, arp([67, 72], 0, 0.5, 0.8)),
            ("bell", 0.4, 0.2, chord([72, 76], 1.0, 2.5)),
        ], seed="level3")
    if n == 4:  # two stars
        return jingle(126, 6, [
            ("marimba", 0.6, -0.1, arp([64, 67, 72], 0, 0.4, 0.6)),
            ("bell", 0.4, 0.2, chord([72, 76, 79], 1.2, 3)),
            ("glock", 0.3, 0.3, arp([84, 88, 91], 1.3, 0.15, 0.6)),
            ("bass", 0.35, 0, [(1.2, 2, 48, 0.8)]),
        ], seed="level4")
    return jingle(132, 8, [  # three stars: the full fanfare
        ("brass", 0.45, -0.15, arp([60, 64, 67], 0, 0.33, 0.3) + [(1, 3, 72, 0.95)]),
        ("brass", 0.3, 0.15, chord([64, 67], 1, 3)),
        ("glock", 0.35, 0.3, arp([84, 88, 91, 96, 100], 1, 0.15, 0.8)),
        ("bell", 0.3, -0.3, chord([79, 84], 1.1, 3)),
        ("bass", 0.4, 0, [(1, 3, 48, 0.85)]),
        ("drums", 0.5, 0, [(0, 0.25, "snare", 0.5), (0.33, 0.25, "snare", 0.5), (0.66, 0.25, "snare", 0.6),
                           (1, 0.25, "cymbal", 0.8), (1, 0.25, "kick", 0.9)]),
    ], seed="level5")


# --- applause and victory -----------------------------------------------------------------------


def _clap(r):
    n = S.samples(0.06)
    x = S.filtered(r.standard_normal(n), lo=700 + 600 * r.random(), hi=3500 + 2500 * r.random())
    return x * S.perc(n, 0.0008, 0.04 + 0.03 * r.random())


def _applause(seconds, seed, hands=14, rate=3.2):
    r = seeded("applause", seed)
    n = S.samples(seconds)
    out = np.zeros((n, 2))
    for h in range(hands):
        pan = r.uniform(-0.8, 0.8)
        t = r.uniform(0, 0.4)
        period = 1 / (rate * r.uniform(0.8, 1.25))
        while t < seconds - 0.1:
            c = S.pan(_clap(r) * r.uniform(0.5, 1.0), pan)
            i = int(t * S.RATE)
            k = min(len(c), n - i)
            out[i:i + k] += c[:k]
            t += period * r.uniform(0.8, 1.2)
    t = np.arange(n) / S.RATE
    swell = np.clip(t / 0.4, 0, 1) * np.clip((seconds - t) / 1.2, 0, 1) ** 1.5
    return out * swell[:, None], r


@recipe("mp3/aplausos{n}.mp3", n=[1, 2])
def aplausos(n):
    if n == 1:
        x, r = _applause(3.0, 1)
        return Sound(S.reverb(x, r, 0.6, 0.2)[: len(x)])
    # The bigger one: a cheering crowd with happy whistles.
    x, r = _applause(3.6, 2, hands=20, rate=3.6)
    for start, f0, f1 in ((0.3, 1800, 2600), (1.1, 2000, 3000), (1.8, 1700, 2500)):
        m = S.samples(0.45)
        w = S.sine(S.glide(f0, f1, m), m) * S.adsr(m, 0.03, 0.1, 0.8, 0.12) * 0.2
        i = S.samples(start)
        x[i:i + m] += S.pan(w, 0.3 * np.sign(f0 - 1900))
    return Sound(S.reverb(x, r, 0.6, 0.2)[: len(x)])


@recipe("mp3/victoria.mp3", cost=2)
def victoria():
    """All done: a fanfare with drums."""
    mel = [(0, 0.5, 67, 0.8), (0.5, 0.5, 67, 0.8), (1, 0.5, 67, 0.8), (1.5, 1.5, 72, 0.95), (3, 0.5, 71, 0.8),
           (3.5, 0.5, 72, 0.85), (4, 3, 76, 1.0)]
    snare = [(i * 0.25, 0.25, "snare", 0.35 + 0.03 * i) for i in range(6)]
    return jingle(120, 9, [
        ("brass", 0.5, -0.1, mel),
        ("brass", 0.3, 0.2, chord([64, 67], 1.5, 1.5) + chord([67, 72], 4, 3)),
        ("glock", 0.3, 0.3, arp([79, 84, 88, 91, 96], 4, 0.2, 1)),
        ("bass", 0.45, 0, [(0, 1.5, 48, 0.8), (1.5, 1.5, 48, 0.8), (3, 1, 43, 0.8), (4, 3, 48, 0.9)]),
        ("drums", 0.5, 0, snare + [(1.5, 0.25, "kick", 0.9), (1.5, 0.25, "cymbal", 0.6), (4, 0.25, "kick", 1.0),
                                   (4, 0.25, "cymbal", 0.9), (3, 0.25, "snare", 0.6), (3.5, 0.25, "snare", 0.7)]),
    ], seed="victoria")

"""The shell's sounds: the menu's tap and the splash jingle."""
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.music import arp, chord, jingle
from tool.recipe import recipe


@recipe("mp3/pulsa1.mp3")
def pulsa1():
    """A tap on a game logo: a bubbly rising bloop with a bell on top."""
    n = S.samples(0.22)
    bloop = S.sine(S.glide(380, 900, n), n) * S.perc(n, 0.002, 0.16)
    ping = 0.35 * S.bell(S.note_freq(88), 0.22, 0.5)
    return Sound(S.mix(0.25, [(0, bloop), (0.03, ping)]))


@recipe("mp3/logolumeno.mp3", cost=2)
def logolumeno():
    """The maker's jingle (about 3 s): a sweep of bells up to a warm, bright chord."""
    r = seeded("logolumeno")
    sweep = S.swept_noise(1.2, r, lambda u: 1500 + 7000 * u, q=4) * S.adsr(S.samples(1.2), 0.4, 0.3, 0.6, 0.4) * 0.2
    tune = jingle(132, 6.6, [
        ("glock", 0.5, 0.2, arp([72, 76, 79, 84, 88, 91], 0, 0.167, 0.6, 0.75)),
        ("bell", 0.45, -0.2, chord([72, 79, 84, 88], 1.0, 4, 0.8)),
        ("pad", 0.3, 0, chord([60, 64, 67, 72], 1.0, 4, 0.7)),
        ("marimba", 0.5, 0.1, [(1.0, 1, 84, 0.9), (1.5, 1, 91, 0.8)]),
        ("bass", 0.4, 0, [(1.0, 3, 48, 0.8)]),
    ], seed="logolumeno")
    x = tune.samples
    x[: len(sweep)] += S.pan(sweep, 0.0)
    return Sound(S.fade(x[: S.samples(3.3)], 0, 0.5), kind="jingle")

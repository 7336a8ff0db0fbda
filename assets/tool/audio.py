"""Sound results of recipes: loudness matching, peak limiting and MP3 encoding with lame.

A recipe that makes a ".mp3" returns a Sound: float samples at 44.1 kHz (mono, or
stereo as shape (n, 2)) and a kind that picks the loudness target. The writer
measures the loudness (ITU BS.1770 style: K-weighted, 400 ms gated blocks),
brings it to the target, limits peaks to -1 dBFS and encodes at 44.1 kHz.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100

# Integrated loudness targets, LUFS. Music sits a little under the effects so that
# clicks and chimes stay clear above it; speech matches the effects.
TARGET_LUFS = {"effect": -16.0, "speech": -16.0, "music": -18.0, "jingle": -16.0}
# lame bit rates (kbit/s): mono effects and speech, joint-stereo music.
BITRATE = {"effect": 96, "speech": 64, "music": 112, "jingle": 112}
PEAK = 10 ** (-1.0 / 20)  # -1 dBFS


class Sound:
    """Samples (float, about -1..1) of one sound and how to level it."""

    def __init__(self, samples, kind="effect", tail_fade=0.01):
        x = np.asarray(samples, dtype=np.float64)
        if x.ndim == 2 and x.shape[1] == 1:
            x = x[:, 0]
        self.samples = x
        self.kind = kind
        self.tail_fade = tail_fade

    @property
    def seconds(self):
        return len(self.samples) / RATE


def _biquad_mag2(b, a, freqs):
    w = 2 * np.pi * freqs / RATE
    z = np.exp(-1j * w)
    num = b[0] + b[1] * z + b[2] * z * z
    den = a[0] + a[1] * z + a[2] * z * z
    return np.abs(num / den) ** 2


def _k_weight_mag2(freqs):
    # RBJ high shelf (+4 dB above ~1.7 kHz) and a 38 Hz high-pass, as in BS.1770.
    f0, g, q = 1681.97, 3.99984, 0.7071752
    A = 10 ** (g / 40)
    w0 = 2 * np.pi * f0 / RATE
    al = np.sin(w0) / (2 * q)
    cw = np.cos(w0)
    b = [A * ((A + 1) + (A - 1) * cw + 2 * np.sqrt(A) * al), -2 * A * ((A - 1) + (A + 1) * cw),
         A * ((A + 1) + (A - 1) * cw - 2 * np.sqrt(A) * al)]
    a = [(A + 1) - (A - 1) * cw + 2 * np.sqrt(A) * al, 2 * ((A - 1) - (A + 1) * cw),
         (A + 1) - (A - 1) * cw - 2 * np.sqrt(A) * al]
    h1 = _biquad_mag2(b, a, freqs)
    f1, q1 = 38.13547, 0.5003270
    w1 = 2 * np.pi * f1 / RATE
    al1 = np.sin(w1) / (2 * q1)
    c1 = np.cos(w1)
    b2 = [(1 + c1) / 2, -(1 + c1), (1 + c1) / 2]
    a2 = [1 + al1, -2 * c1, 1 - al1]
    return h1 * _biquad_mag2(b2, a2, freqs)


def loudness(samples):
    """Integrated loudness in LUFS (-inf for silence)."""
    x = np.asarray(samples, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    n = x.shape[0]
    if n == 0:
        return float("-inf")
    # K-weighting applied as a magnitude response in the frequency domain.
    size = 1 << int(np.ceil(np.log2(n + 1)))
    spec = np.fft.rfft(x, size, axis=0)
    gain = np.sqrt(_k_weight_mag2(np.fft.rfftfreq(size, 1 / RATE)))
    y = np.fft.irfft(spec * gain[:, None], size, axis=0)[:n]
    power = np.sum(y * y, axis=1)
    block, hop = int(0.4 * RATE), int(0.1 * RATE)
    csum = np.concatenate([[0.0], np.cumsum(power)])
    if n <= block:
        ms = np.array([csum[-1] / n])
    else:
        starts = np.arange(0, n - block + 1, hop)
        ms = (csum[starts + block] - csum[starts]) / block
    lk = -0.691 + 10 * np.log10(np.maximum(ms, 1e-20))
    ms = ms[lk > -70]
    if len(ms) == 0:
        return float("-inf")
    rel = -0.691 + 10 * np.log10(np.mean(ms)) - 10
    ms2 = ms[-0.691 + 10 * np.log10(ms) > rel]
    if len(ms2) == 0:
        ms2 = ms
    return float(-0.691 + 10 * np.log10(np.mean(ms2)))


def limit(x, ceiling=PEAK, block=64, release_blocks=24):
    """Smooth peak limiter: per-block gain, looking ahead one block, releasing slowly."""
    mono = x if x.ndim == 1 else np.max(np.abs(x), axis=1)
    a = np.abs(mono)
    nb = (len(a) + block - 1) // block
    pad = np.zeros(nb * block)
    pad[:len(a)] = a
    peaks = pad.reshape(nb, block).max(axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-12))
    if need.min() >= 1.0:
        return x
    # Look ahead and hold: each block takes the smallest gain of its neighbours.
    g = need.copy()
    g[:-1] = np.minimum(g[:-1], need[1:])
    g[1:] = np.minimum(g[1:], need[:-1])
    # Release: gain may rise only by a fixed step per block.
    step = 1.0 / release_blocks
    out = g.copy()
    for i in range(1, nb):
        out[i] = min(out[i], out[i - 1] + step * (1 - out[i - 1]) + 1e-4)
    t = (np.arange(nb * block) + 0.5) / block - 0.5
    curve = np.interp(t, np.arange(nb), out)[:len(a)]
    y = x * (curve if x.ndim == 1 else curve[:, None])
    return np.clip(y, -ceiling, ceiling)


def trim(x, floor_db=-60.0, margin=0.01):
    """Cuts leading and trailing near-silence (below floor_db under the peak)."""
    mono = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    peak = float(mono.max()) if len(mono) else 0.0
    if peak <= 0:
        return x
    loud = np.nonzero(mono > peak * 10 ** (floor_db / 20))[0]
    m = int(margin * RATE)
    a = max(0, loud[0] - m)
    b = min(len(x), loud[-1] + m)
    return x[a:b]


def level(sound):
    """Samples trimmed (effects and speech), brought to the kind's loudness and limited."""
    x = np.array(sound.samples, dtype=np.float64)
    if sound.kind != "music":
        x = trim(x)
    if sound.tail_fade and len(x) > 4:
        k = min(len(x) // 4, int(sound.tail_fade * RATE))
        if k > 0:
            ramp = np.linspace(1.0, 0.0, k)
            x[-k:] *= ramp if x.ndim == 1 else ramp[:, None]
    lu = loudness(x)
    if np.isfinite(lu):
        x *= 10 ** ((TARGET_LUFS[sound.kind] - lu) / 20)
    return limit(x)


def to_pcm16(x):
    """Float samples to little-endian 16-bit bytes (rounded, no dither: repeatable)."""
    return np.clip(np.round(x * 32767), -32768, 32767).astype("<i2").tobytes()


def write_wav(x, path):
    """16-bit WAV of float samples (mono or (n, 2) stereo)."""
    with wave.open(path, "wb") as w:
        w.setnchannels(2 if x.ndim == 2 else 1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(x))


def encode_mp3(sound, path):
    """Levels and encodes a Sound into an MP3 file with lame (no tags, 44.1 kHz)."""
    x = level(sound)
    stereo = x.ndim == 2
    with tempfile.TemporaryDirectory(prefix="lumeno-mp3-") as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(x, wav)
        cmd = ["lame", "--quiet", "-m", "j" if stereo else "m", "-b", str(BITRATE[sound.kind]),
               "--resample", "44.1", "-q", "2", wav, path]
        subprocess.run(cmd, check=True)

"""A small synthesiser on numpy: oscillators, FM bells, filtered noise, envelopes, a room.

Every function returns float64 sample arrays at RATE (mono unless it says stereo).
Randomness comes only from generators passed in (tool.env.rng), so sounds repeat
exactly from run to run.
"""
import numpy as np

from tool.audio import RATE


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def timeline(seconds):
    return np.arange(samples(seconds)) / RATE


def silence(seconds):
    return np.zeros(samples(seconds))


# --- envelopes -------------------------------------------------------------

def adsr(n, attack=0.005, decay=0.1, sustain=0.6, release=0.1, hold=None):
    """Attack-decay-sustain-release envelope over n samples; the release ends the sound."""
    a, d, r = (max(1, int(v * RATE)) for v in (attack, decay, release))
    h = n - a - d - r if hold is None else int(hold * RATE)
    h = max(0, h)
    env = np.concatenate([
        np.linspace(0, 1, a, endpoint=False),
        1 - (1 - sustain) * (1 - np.exp(-5 * np.arange(d) / d)) / (1 - np.exp(-5)),
        np.full(h, sustain),
        sustain * np.linspace(1, 0, r) ** 2,
    ])
    if len(env) < n:
        env = np.concatenate([env, np.zeros(n - len(env))])
    return env[:n]


def perc(n, attack=0.002, decay=0.3):
    """Percussive envelope: a short rise, then an exponential fall (decay = time to -60 dB)."""
    t = np.arange(n) / RATE
    a = max(attack, 1e-4)
    env = np.where(t < a, t / a, np.exp(-6.9 * (t - a) / max(decay, 1e-4)))
    return env


def fade(x, fade_in=0.0, fade_out=0.0):
    y = np.array(x, dtype=np.float64)
    n = len(y)
    if fade_in > 0:
        k = min(n, samples(fade_in))
        y[:k] *= np.linspace(0, 1, k)[:, None] if y.ndim == 2 else np.linspace(0, 1, k)
    if fade_out > 0:
        k = min(n, samples(fade_out))
        y[n - k:] *= np.linspace(1, 0, k)[:, None] if y.ndim == 2 else np.linspace(1, 0, k)
    return y


# --- oscillators -----------------------------------------------------------

def phase_of(freq, n=None):
    """Phase in cycles for a constant or per-sample frequency (Hz)."""
    if np.isscalar(freq):
        return freq * np.arange(n) / RATE
    return np.cumsum(np.asarray(freq, dtype=np.float64)) / RATE


def glide(f0, f1, n, curve="exp"):
    """Per-sample frequency from f0 to f1 (exponential or linear)."""
    u = np.linspace(0, 1, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** u
    return f0 + (f1 - f0) * u


def sine(freq, n):
    return np.sin(2 * np.pi * phase_of(freq, n))


def triangle(freq, n):
    p = phase_of(freq, n) % 1.0
    return 4 * np.abs(p - 0.5) - 1


def additive(freq, n, amps):
    """Sum of harmonics k+1 with amplitudes amps[k], skipping those above Nyquist."""
    p = 2 * np.pi * phase_of(freq, n)
    fmax = freq if np.isscalar(freq) else float(np.max(freq))
    out = np.zeros(n)
    for k, a in enumerate(amps):
        if a == 0 or (k + 1) * fmax >= RATE / 2 - 500:
            continue
        out += a * np.sin((k + 1) * p)
    return out


def saw(freq, n, harmonics=24):
    return additive(freq, n, [(-1) ** k / (k + 1) for k in range(harmonics)]) * 0.6


def square(freq, n, harmonics=16):
    return additive(freq, n, [1 / (k + 1) if k % 2 == 0 else 0 for k in range(harmonics)]) * 0.8


def fm(freq, n, ratio, index, index_env=None, feedback_phase=0.0):
    """Two-operator FM: a sine carrier at freq modulated by a sine at freq * ratio."""
    pc = 2 * np.pi * phase_of(freq, n)
    pm = 2 * np.pi * phase_of(freq if np.isscalar(freq) else np.asarray(freq), n) * ratio
    idx = index if index_env is None else index * index_env
    return np.sin(pc + idx * np.sin(pm + feedback_phase))


def bell(freq, seconds, brightness=1.0, ratio=3.5):
    """FM bell: inharmonic partials that fade faster than the body."""
    n = samples(seconds)
    env = perc(n, 0.001, seconds)
    tone = fm(freq, n, ratio, 2.2 * brightness, index_env=perc(n, 0.001, seconds * 0.5))
    shimmer = 0.25 * sine(freq * 2.756, n) * perc(n, 0.001, seconds * 0.35)
    return (tone + shimmer) * env


def marimba(freq, seconds=0.6):
    n = samples(seconds)
    body = sine(freq, n) * perc(n, 0.002, seconds)
    knock = 0.35 * sine(freq * 4.0, n) * perc(n, 0.001, 0.06)
    return body + knock


def pluck(freq, seconds=0.5, bright=1.0):
    """A soft plucked string: FM with a fast-closing index."""
    n = samples(seconds)
    return fm(freq, n, 1.0, 2.5 * bright, index_env=perc(n, 0.001, 0.15)) * perc(n, 0.002, seconds)


# --- noise -----------------------------------------------------------------

def noise(n, rng):
    return rng.standard_normal(n) * 0.5


def band_shape(freqs, lo, hi, slope=2.0):
    """Smooth band-pass magnitude (butterworth-like edges) over freqs."""
    f = np.maximum(freqs, 1e-3)
    m = np.ones_like(f)
    if lo:
        m /= np.sqrt(1 + (lo / f) ** (2 * slope))
    if hi:
        m /= np.sqrt(1 + (f / hi) ** (2 * slope))
    return m


def filtered(x, lo=None, hi=None, slope=2.0):
    """Static filter in the frequency domain (zero phase)."""
    n = len(x)
    size = 1 << int(np.ceil(np.log2(n + 1)))
    spec = np.fft.rfft(x, size, axis=0)
    m = band_shape(np.fft.rfftfreq(size, 1 / RATE), lo, hi, slope)
    spec *= m if spec.ndim == 1 else m[:, None]
    return np.fft.irfft(spec, size, axis=0)[:n]


def swept_noise(seconds, rng, centre, q=2.0, frame=1024):
    """Band-pass noise whose centre frequency follows centre(t in 0..1) (a whoosh, a whirr).

    Built by overlap-adding short windowed noise frames, each filtered at its own centre.
    """
    n = samples(seconds)
    hop = frame // 4
    win = np.hanning(frame)
    out = np.zeros(n + frame)
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    for start in range(0, n, hop):
        fc = centre(start / n)
        spec = np.fft.rfft(rng.standard_normal(frame) * win)
        bw = fc / q
        spec *= np.exp(-0.5 * ((freqs - fc) / (bw / 2)) ** 2)
        out[start:start + frame] += np.fft.irfft(spec, frame) * win
    y = out[:n]
    return y / (np.max(np.abs(y)) + 1e-9)


# --- space -----------------------------------------------------------------

def room_ir(seconds, rng, stereo=True, damp=3000.0):
    """Impulse response of a small soft room: decaying, darkening noise."""
    n = samples(seconds)
    t = np.arange(n) / RATE
    chans = []
    for _ in range(2 if stereo else 1):
        x = rng.standard_normal(n) * np.exp(-6.9 * t / seconds)
        x = filtered(x, lo=200, hi=damp, slope=1.0)
        x[: samples(0.008)] *= np.linspace(0, 1, samples(0.008))
        chans.append(x / np.sqrt(np.sum(x * x)))
    return np.stack(chans, axis=1) if stereo else chans[0]


def convolve(x, ir, circular=False):
    """FFT convolution; circular=True wraps the tail onto the start (seamless loops)."""
    n = len(x)
    m = len(ir)
    size = 1 << int(np.ceil(np.log2(n + m)))
    if x.ndim == 1 and ir.ndim == 2:
        x = np.stack([x, x], axis=1)
    if x.ndim == 2 and ir.ndim == 1:
        ir = np.stack([ir, ir], axis=1)
    y = np.fft.irfft(np.fft.rfft(x, size, axis=0) * np.fft.rfft(ir, size, axis=0), size, axis=0)
    if circular:
        out = y[:n].copy()
        tail = y[n:n + m]
        out[:len(tail)] += tail
        return out
    return y[: n + m - 1]


def reverb(x, rng, seconds=1.2, wet=0.25, circular=False):
    """Dry signal plus a room; stereo out."""
    ir = room_ir(seconds, rng)
    dry = x if x.ndim == 2 else np.stack([x, x], axis=1)
    w = convolve(x, ir, circular=circular)
    if not circular:
        dry = np.concatenate([dry, np.zeros((len(w) - len(dry), 2))])
    return dry * (1 - wet * 0.5) + w * wet


def pan(x, position):
    """Mono to stereo; position -1 (left) .. 1 (right), equal power."""
    a = (position + 1) * np.pi / 4
    return np.stack([x * np.cos(a), x * np.sin(a)], axis=1)


# --- arrangement -----------------------------------------------------------

def mix(length_seconds, parts, stereo=False):
    """Adds (start_seconds, samples) parts into one buffer of the given length."""
    n = samples(length_seconds)
    out = np.zeros((n, 2)) if stereo else np.zeros(n)
    for start, x in parts:
        i = int(round(start * RATE))
        if i >= n:
            continue
        if stereo and x.ndim == 1:
            x = np.stack([x, x], axis=1) * 0.7071
        k = min(len(x), n - i)
        out[i:i + k] += x[:k]
    return out


def concat(*xs):
    return np.concatenate(xs)


def note_freq(note):
    """Frequency of a MIDI note number, or of a name like 'C4', 'F#5', 'Bb3'."""
    if isinstance(note, str):
        names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
        k = names[note[0].upper()]
        rest = note[1:]
        while rest and rest[0] in "#b":
            k += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        note = 12 * (int(rest) + 1) + k
    return 440.0 * 2 ** ((note - 69) / 12)

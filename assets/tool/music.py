"""Music from note sequences: a few instruments, drum sounds, a sequencer and a tune maker.

A Piece has a tempo, a meter, a length in bars and tracks of notes
(start beat, length in beats, MIDI note, velocity). render() plays it into a stereo
buffer of exactly the piece's length; with loop=True the room's tail wraps onto the
start so that the piece loops without a seam.

compose() writes a whole piece from a style: key, scale, chord progression, form and
the instruments of the melody, the chords, the bass and the drums. The melody is a
seeded walk over the scale that lands on chord tones on strong beats and repeats its
phrases with small changes, so each piece has tunes a child can hum.
"""
from dataclasses import dataclass, field

import numpy as np

from tool import synth as S
from tool.audio import RATE, Sound
from tool.env import rng as seeded

# --- instruments: f(freq Hz, seconds held, velocity 0..1) -> mono samples -----------


def _piano(f, d, v):
    ring = min(2.5, 0.6 + d) * (1.3 - min(f, 1500) / 2500)
    n = S.samples(ring)
    body = S.fm(f, n, 1.0, 1.4 * v, index_env=S.perc(n, 0.001, 0.5))
    tine = 0.12 * v * S.sine(f * 7.0, n) * S.perc(n, 0.0005, 0.08)
    env = S.perc(n, 0.003, ring) * _release(n, d + 0.08, 0.12)
    return (body + tine) * env


def _release(n, held, rel):
    """1 while held, then a quick fall over rel seconds."""
    t = np.arange(n) / RATE
    return np.clip(1 - (t - held) / rel, 0, 1)


def _marimba(f, d, v):
    return S.marimba(f, 0.35 + 0.25 * (400 / max(f, 200)))


def _glock(f, d, v):
    return S.bell(f * 2, 1.2, brightness=0.6 + 0.4 * v, ratio=3.5) * 0.6


def _bell(f, d, v):
    return S.bell(f, 1.8, brightness=0.5 + 0.5 * v, ratio=1.4)


def _pluck(f, d, v):
    return S.pluck(f, min(1.2, 0.4 + d), bright=0.6 + 0.6 * v)


def _harp(f, d, v):
    n = S.samples(1.6)
    x = S.additive(f, n, [1, 0.35, 0.12, 0.05]) * S.perc(n, 0.003, 1.6)
    return x


def _flute(f, d, v):
    n = S.samples(d + 0.12)
    t = np.arange(n) / RATE
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip(t / 0.3, 0, 1)
    x = S.additive(f * vib, n, [1, 0.22, 0.06])
    breath = S.filtered(np.random.default_rng(int(f)).standard_normal(n), lo=f * 1.5, hi=f * 4) * 0.03
    return (x + breath) * S.adsr(n, 0.05, 0.1, 0.85, 0.1)


def _reed(f, d, v):
    n = S.samples(d + 0.08)
    x = S.additive(f, n, [1, 0.05, 0.5, 0.04, 0.28, 0.02, 0.14, 0, 0.07])
    return x * S.adsr(n, 0.02, 0.08, 0.8, 0.07) * 0.7


def _brass(f, d, v):
    n = S.samples(d + 0.1)
    t = np.arange(n) / RATE
    bright = np.clip(t / 0.06, 0, 1) * 0.6 + 0.4
    amps = [1, 0.7, 0.5, 0.35, 0.25, 0.17, 0.11, 0.07]
    x = np.zeros(n)
    p = 2 * np.pi * f * t
    for k, a in enumerate(amps):
        if (k + 1) * f < RATE / 2 - 500:
            x += a * bright ** (k * 0.6) * np.sin((k + 1) * p)
    return x * S.adsr(n, 0.03, 0.1, 0.75, 0.08) * 0.5


def _organ(f, d, v):
    n = S.samples(d + 0.05)
    x = S.additive(f, n, [1, 0.6, 0.0, 0.35, 0, 0, 0, 0.2])
    return x * S.adsr(n, 0.01, 0.05, 0.9, 0.05) * 0.55


def _steel(f, d, v):
    n = S.samples(0.9)
    return S.fm(f, n, 2.0, 1.2, index_env=S.perc(n, 0.001, 0.3)) * S.perc(n, 0.002, 0.9) * 0.9


def _bass(f, d, v):
    n = S.samples(d + 0.1)
    x = S.sine(f, n) + 0.25 * S.sine(2 * f, n) + 0.08 * S.sine(3 * f, n)
    return x * S.adsr(n, 0.005, 0.2, 0.6, 0.08)


def _tuba(f, d, v):
    n = S.samples(d + 0.08)
    x = S.additive(f, n, [1, 0.6, 0.3, 0.12])
    return x * S.adsr(n, 0.02, 0.1, 0.7, 0.06)


def _pad(f, d, v):
    n = S.samples(d + 0.6)
    x = sum(S.saw(f * r, n, harmonics=10) for r in (0.997, 1.0, 1.004)) / 3
    x = S.filtered(x, hi=min(2200, f * 4), slope=1.5)
    return x * S.adsr(n, 0.35, 0.3, 0.8, 0.6) * 0.6


INSTRUMENTS = {
    "piano": _piano, "marimba": _marimba, "glock": _glock, "bell": _bell, "pluck": _pluck,
    "harp": _harp, "flute": _flute, "reed": _reed, "brass": _brass, "organ": _organ,
    "steel": _steel, "bass": _bass, "tuba": _tuba, "pad": _pad,
}

# --- drums: f(velocity, rng) -> mono samples -------------------------------------


def _kick(v, r):
    n = S.samples(0.35)
    return S.sine(S.glide(140, 45, n), n) * S.perc(n, 0.001, 0.3)


def _snare(v, r):
    n = S.samples(0.25)
    tone = 0.4 * S.sine(S.glide(260, 180, n), n) * S.perc(n, 0.001, 0.08)
    rattle = S.filtered(S.noise(n, r), lo=1500, hi=9000) * S.perc(n, 0.001, 0.18)
    return tone + rattle * 1.6


def _hat(v, r):
    n = S.samples(0.08)
    return S.filtered(S.noise(n, r), lo=7000, hi=15000) * S.perc(n, 0.0005, 0.05) * 1.4


def _shaker(v, r):
    n = S.samples(0.09)
    env = np.sin(np.linspace(0, np.pi, n)) ** 2
    return S.filtered(S.noise(n, r), lo=5000, hi=12000) * env * 1.2


def _clap(v, r):
    n = S.samples(0.25)
    env = np.zeros(n)
    for k, off in enumerate((0.0, 0.011, 0.022)):
        i = S.samples(off)
        m = n - i
        env[i:] += S.perc(m, 0.0005, 0.03 if k < 2 else 0.2)
    return S.filtered(S.noise(n, r), lo=900, hi=5000) * env * 1.5


def _wood(v, r):
    n = S.samples(0.12)
    return (S.sine(1200, n) + 0.4 * S.sine(2650, n)) * S.perc(n, 0.0005, 0.06) * 0.8


def _tom(v, r):
    n = S.samples(0.4)
    return S.sine(S.glide(180, 110, n), n) * S.perc(n, 0.001, 0.35)


def _cymbal(v, r):
    n = S.samples(1.6)
    return S.filtered(S.noise(n, r), lo=4000, hi=14000) * S.perc(n, 0.001, 1.5) * 0.7


DRUMS = {"kick": _kick, "snare": _snare, "hat": _hat, "shaker": _shaker, "clap": _clap,
         "wood": _wood, "tom": _tom, "cymbal": _cymbal}

# --- the sequencer ----------------------------------------------------------------


@dataclass
class Track:
    instrument: str                    # a name of INSTRUMENTS or "drums"
    notes: list = field(default_factory=list)  # (beat, beats, midi or drum name, velocity)
    gain: float = 1.0
    pan: float = 0.0


@dataclass
class Piece:
    tempo: float                       # beats per minute
    beats_per_bar: int
    bars: int
    tracks: list = field(default_factory=list)
    room: float = 0.22                 # reverb amount

    @property
    def beat_seconds(self):
        return 60.0 / self.tempo

    @property
    def seconds(self):
        return self.bars * self.beats_per_bar * self.beat_seconds


def render(piece, seed, loop=True):
    """The piece as stereo samples of exactly its length (plus the tail unless looping)."""
    r = seeded("music", seed)
    bs = piece.beat_seconds
    total = piece.seconds
    tail = 0.0 if loop else 2.5
    n = S.samples(total + tail)
    out = np.zeros((n, 2))
    cache = {}
    for tr in piece.tracks:
        mono = np.zeros(n + S.samples(3))
        for beat, beats, pitch, vel in tr.notes:
            if tr.instrument == "drums":
                key = (pitch, round(vel, 2))
                if key not in cache:
                    cache[key] = DRUMS[pitch](vel, seeded("drum", seed, pitch))
            else:
                key = (tr.instrument, pitch, round(beats * bs, 3), round(vel, 2))
                if key not in cache:
                    cache[key] = INSTRUMENTS[tr.instrument](S.note_freq(pitch), beats * bs, vel)
            x = cache[key] * vel
            i = int(round(beat * bs * RATE))
            k = min(len(x), len(mono) - i)
            if k > 0:
                mono[i:i + k] += x[:k]
        if loop:
            # Notes ringing past the end come back in at the start.
            body = mono[:n].copy()
            extra = mono[n:]
            body[:len(extra)] += extra
        else:
            body = mono[:n]
        out += S.pan(body * tr.gain, tr.pan)
    wet = S.reverb(out, r, seconds=1.4, wet=piece.room, circular=loop)
    return wet[:n]


def piece_sound(piece, seed, loop=True, fade_out=0.0):
    x = render(piece, seed, loop=loop)
    if fade_out:
        x = S.fade(x, 0, fade_out)
    return Sound(x, kind="music", tail_fade=0.0 if loop else 0.05)


# --- short tunes for effects ---------------------------------------------------------

def jingle(tempo, beats, tracks, room=0.25, seed="jingle", kind="effect"):
    """A short tune: tracks are (instrument, gain, pan, [(beat, beats, note, velocity)])."""
    p = Piece(tempo, 4, 1, [Track(i, notes, g, pan) for i, g, pan, notes in tracks], room=room)
    p.bars = beats / 4
    return Sound(render(p, seed, loop=False), kind=kind)


def arp(notes, start=0.0, step=0.5, length=1.0, vel=0.8):
    return [(start + i * step, length, n, vel) for i, n in enumerate(notes)]


def chord(notes, at, length, vel=0.7):
    return [(at, length, n, vel) for n in notes]


# --- the tune maker ---------------------------------------------------------------

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}

# Rhythm cells of one bar in 4/4 (lengths in beats), and in 3/4 and 2/4.
RHYTHMS = {
    4: [[1, 1, 1, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1.5, 0.5, 2], [1, 1, 2],
        [0.5, 0.5, 0.5, 0.5, 1, 1], [2, 1, 1], [1, 0.5, 0.5, 2]],
    3: [[1, 1, 1], [2, 1], [1, 0.5, 0.5, 1], [1.5, 0.5, 1], [3]],
    2: [[1, 1], [0.5, 0.5, 1], [1, 0.5, 0.5], [0.5, 0.5, 0.5, 0.5], [2]],
}


@dataclass
class Style:
    key: int                           # MIDI note of the tonic (e.g. 60 = C4)
    scale: str
    tempo: float
    beats_per_bar: int
    progression: list                  # scale degrees (0-based) of the chords, one per bar
    form: str = "AABA"                 # sections, each one pass of the progression
    melody: str = "marimba"
    counter: str = None                # an instrument doubling the melody an octave up, sparsely
    chords: str = "piano"
    chord_style: str = "block"         # block, arp, oompah, strum, pad
    bass: str = "bass"
    bass_style: str = "roots"          # roots, fifths, walk, oompah
    drums: dict = None                 # name -> pattern string of one bar in 16ths ('x', 'o' soft)
    melody_octave: int = 1             # octaves above the key for the melody
    density: float = 0.7               # chance of keeping a note (else a rest) off the strong beats
    room: float = 0.22
    gains: dict = None                 # per-part gain overrides: melody, counter, chords, bass, drums
    intro_bars: int = 0                # bars of accompaniment alone before the tune


def _degree_pitch(style, degree, octave=0):
    sc = SCALES[style.scale]
    o, d = divmod(degree, len(sc))
    return style.key + 12 * (o + octave) + sc[d]


def _chord_degrees(root):
    return [root, root + 2, root + 4]


def _make_phrase(style, r, bars_chords, start_degree, cadence):
    """One phrase of melody over the given chord roots: list of (beat offset, beats, degree).

    The line follows an arch (up to a high point, then home), lands on chord tones on
    strong beats, moves by steps between them, avoids long runs of one pitch, and ends
    on the cadence degree (the fifth for a question, the tonic for an answer).
    """
    bpb = style.beats_per_bar
    total = len(bars_chords) * bpb
    peak_at = r.uniform(0.35, 0.7)
    lo = start_degree - 1
    hi = min(9, start_degree + int(r.integers(3, 6)))
    five = style.scale in ("major", "mixolydian")  # lean pentatonic on weak beats
    notes = []
    deg, prev, repeats = start_degree, None, 0
    for b, root in enumerate(bars_chords):
        cells = RHYTHMS[bpb]
        cell = cells[int(r.integers(len(cells)))]
        last_bar = b == len(bars_chords) - 1
        if last_bar:
            cell = [bpb] if bpb <= 3 else ([2, 2] if r.random() < 0.5 else [1, 3])
        pos = 0.0
        tones = _chord_degrees(root)
        for j, length in enumerate(cell):
            u = (b * bpb + pos) / total
            target = lo + (hi - lo) * (u / peak_at if u < peak_at else (1 - u) / (1 - peak_at))
            strong = pos == 0 or (bpb == 4 and pos == 2)
            final = last_bar and j == len(cell) - 1
            if final:
                deg = min((cadence + 7 * k for k in (-1, 0, 1)), key=lambda c: abs(c - deg))
            elif strong:
                cands = [t + 7 * k for t in tones for k in (-1, 0, 1, 2)]
                cands = [c for c in cands if -3 <= c <= 10]

                def score(c):
                    return (abs(c - target) + 0.6 * abs(c - deg) + (2.5 if c == deg and repeats >= 1 else 0)
                            + 0.8 * r.random())
                deg = min(cands, key=score)
            else:
                d = 1 if target > deg + 0.5 else -1 if target < deg - 0.5 else int(r.choice([-1, 1]))
                step = int(r.choice([d, d, d, 2 * d, -d, 0], p=[0.3, 0.2, 0.1, 0.15, 0.2, 0.05]))
                if step == 0 and repeats >= 1:
                    step = d
                nd = deg + step
                if five and nd % 7 in (3, 6):
                    nd += d
                if nd > 10 or nd < -3:
                    nd = deg - step
                deg = nd
            repeats = repeats + 1 if deg == prev else 0
            prev = deg
            if strong or final or r.random() < style.density + 0.2:
                notes.append((b * bpb + pos, length, deg))
            pos += length
    return notes, deg


def _vary(phrase, r):
    """A repeat with a small change: one inner note moved by a step."""
    out = list(phrase)
    if len(out) > 3:
        i = int(r.integers(1, len(out) - 2))
        b, l, d = out[i]
        out[i] = (b, l, int(np.clip(d + int(r.choice([-1, 1])), -2, 11)))
    return out


def _drum_bar(pattern_map, bpb):
    hits = []
    for name, pat in pattern_map.items():
        steps = len(pat)
        for i, ch in enumerate(pat):
            if ch in "xo":
                hits.append((i * bpb / steps, 0.25, name, 1.0 if ch == "x" else 0.55))
    return hits


def compose(style, seed):
    """A Piece from a style; the same seed gives the same tune."""
    r = seeded("compose", seed)
    bpb = style.beats_per_bar
    prog = style.progression
    plen = len(prog)
    sections = {}
    mel, counter, chords, bass, drums = [], [], [], [], []
    g = {"melody": 0.55, "counter": 0.22, "chords": 0.32, "bass": 0.5, "drums": 0.35}
    g.update(style.gains or {})

    # Two phrases per section: a question and an answer.
    half = max(1, plen // 2)
    bar = 0
    for bi in range(style.intro_bars):
        _accompany(style, prog[bi % plen], bar, chords, bass, drums)
        bar += 1
    for sec in style.form:
        if sec not in sections:
            q, _ = _make_phrase(style, r, prog[:half], int(r.choice([2, 4])), cadence=4)
            a, _ = _make_phrase(style, r, prog[half:], int(r.choice([2, 4, 7])), cadence=0)
            sections[sec] = (q, a)
            body = q + [(b + half * bpb, l, d) for b, l, d in a]
        else:
            q, a = sections[sec]
            body = _vary(q, r) + [(b + half * bpb, l, d) for b, l, d in a]
        for b, l, d in body:
            beat = bar * bpb + b
            vel = 0.9 if b % bpb == 0 else 0.75
            mel.append((beat, l * 0.95, _degree_pitch(style, d, style.melody_octave), vel))
            if style.counter and (b % bpb == 0) and r.random() < 0.5:
                counter.append((beat, l, _degree_pitch(style, d, style.melody_octave + 1), 0.7))
        for k in range(plen):
            _accompany(style, prog[k], bar + k, chords, bass, drums)
        bar += plen

    tracks = [Track(style.melody, mel, g["melody"], -0.1)]
    if counter:
        tracks.append(Track(style.counter, counter, g["counter"], 0.35))
    tracks.append(Track(style.chords, chords, g["chords"], 0.2))
    if style.bass:
        tracks.append(Track(style.bass, bass, g["bass"], 0.0))
    if drums:
        tracks.append(Track("drums", drums, g["drums"], -0.05))
    return Piece(style.tempo, bpb, bar, tracks, room=style.room)


def _accompany(style, root, bar, chords, bass, drums):
    bpb = style.beats_per_bar
    b0 = bar * bpb
    tones = [_degree_pitch(style, d) for d in _chord_degrees(root)]
    cs = style.chord_style
    if cs in ("block", "pad"):
        for p in tones:
            chords.append((b0, bpb * 0.98, p, 0.6))
    elif cs == "arp":
        seq = tones + [tones[1] + 0, tones[0] + 12, tones[2], tones[1], tones[0] + 12]
        steps = bpb * 2
        for i in range(steps):
            chords.append((b0 + i * 0.5, 0.5, seq[i % len(seq)], 0.55 if i % 2 else 0.7))
    elif cs == "oompah":
        for beat in range(1, bpb):
            for p in tones:
                chords.append((b0 + beat, 0.45, p + 12, 0.5))
    elif cs == "strum":
        for beat in ([1, 3] if bpb == 4 else range(1, bpb)):
            for j, p in enumerate(tones):
                chords.append((b0 + beat + 0.02 * j, 0.9, p + 12, 0.55))
    if style.bass:
        root_p = _degree_pitch(style, root, -1)
        fifth = _degree_pitch(style, root + 4, -1)
        bs = style.bass_style
        if bs == "roots":
            for beat in range(0, bpb, 2):
                bass.append((b0 + beat, 1.8, root_p, 0.8))
        elif bs == "fifths":
            for i, beat in enumerate(range(0, bpb)):
                bass.append((b0 + beat, 0.9, root_p if i % 2 == 0 else fifth, 0.75))
        elif bs == "oompah":
            bass.append((b0, 0.9, root_p, 0.85))
            if bpb >= 4:
                bass.append((b0 + 2, 0.9, fifth - 12 if fifth - 12 > 28 else fifth, 0.75))
        elif bs == "walk":
            third = _degree_pitch(style, root + 2, -1)
            seq = [root_p, third, fifth, third]
            for beat in range(bpb):
                bass.append((b0 + beat, 0.9, seq[beat % 4], 0.75))
    if style.drums:
        for beat, l, name, v in _drum_bar(style.drums, bpb):
            drums.append((b0 + beat, l, name, v))

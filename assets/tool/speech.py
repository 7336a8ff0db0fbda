"""The speech step: words in, a trimmed, loudness-matched recording out.

English is spoken by flite's "slt" voice, Spanish by espeak-ng's "es-419" (Latin
American) voice. sox resamples to 44.1 kHz and cuts the silence before and after the
words; the MP3 writer then brings the loudness to the speech target.

Words tables (assets/speech/<lang>.tsv): one entry a line, "<file stem><TAB><words>";
blank lines and lines starting with '#' are skipped. Write "A.M." and "P.M." rather
than "am" and "pm" so that the voices spell them out.
"""
import os
import subprocess
import tempfile

import numpy as np

from tool import env
from tool.audio import RATE, Sound

VOICES = {
    "en": lambda words, wav: ["flite", "-voice", "slt", "-t", words, "-o", wav],
    "es": lambda words, wav: ["espeak-ng", "-v", "es-419", "-s", "150", "-w", wav, words],
}


def read_table(path):
    """[(stem, words)] from a words table; raises ValueError on a malformed line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if "\t" not in line:
                raise ValueError(f"{path}:{no}: expected '<stem><TAB><words>'")
            stem, words = line.split("\t", 1)
            stem, words = stem.strip(), words.strip()
            if not stem or not words or "/" in stem:
                raise ValueError(f"{path}:{no}: empty stem or words, or a '/' in the stem")
            rows.append((stem, words))
    return rows


def tables():
    """{lang: [(stem, words)]} for every <lang>.tsv in the speech folder."""
    out = {}
    if not os.path.isdir(env.SPEECH_DIR):
        return out
    for name in sorted(os.listdir(env.SPEECH_DIR)):
        lang, ext = os.path.splitext(name)
        if ext == ".tsv":
            if lang not in VOICES:
                raise ValueError(f"no voice for language {lang!r} ({name})")
            out[lang] = read_table(os.path.join(env.SPEECH_DIR, name))
    return out


def say(lang, words):
    """The words spoken, trimmed, as a Sound (mono, 44.1 kHz)."""
    with tempfile.TemporaryDirectory(prefix="lumeno-say-") as tmp:
        wav = os.path.join(tmp, "raw.wav")
        subprocess.run(VOICES[lang](words, wav), check=True, stdout=subprocess.DEVNULL)
        # Float output: sox adds no dither, so the result repeats exactly.
        cmd = ["sox", wav, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-",
               "rate", "-h", str(RATE), "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%",
               "reverse", "pad", "0.03", "0.05"]
        raw = subprocess.run(cmd, check=True, capture_output=True).stdout
    x = np.frombuffer(raw, dtype="<f4").astype(np.float64)
    return Sound(x, kind="speech", tail_fade=0.02)

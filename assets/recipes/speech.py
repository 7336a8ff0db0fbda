"""Recorded words: one "<lang>/<stem>.mp3" for every entry of the words tables
(assets/speech/<lang>.tsv, see tool/speech.py)."""
from tool import speech
from tool.recipe import register


def spoken(lang, words):
    return speech.say(lang, words)


for _lang, _rows in speech.tables().items():
    for _stem, _words in _rows:
        register(f"{_lang}/{_stem}.mp3", spoken, cost=0.3, lang=_lang, words=_words)

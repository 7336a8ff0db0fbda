"""The music: ten background pieces ("mp3/mfondo1..10.mp3") and three title tunes
("mp3/intro1..3.mp3"), each in its own mood, 20 to 60 seconds, looping without a seam."""
from tool import music as M
from tool.recipe import recipe

FOUR = {"kick": "x.......x.......", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
SHAKE = {"shaker": "x.o.x.o.x.o.x.o.", "kick": "x.......x......."}
SOFT = {"shaker": "x...o...x...o...", "wood": "....x.......x..."}

BACKGROUND = {
    # 1: a sunny walk
    1: M.Style(key=60, scale="major", tempo=112, beats_per_bar=4, progression=[0, 3, 4, 0, 5, 3, 4, 0],
               form="AB", melody="marimba", counter="glock", chords="pluck", chord_style="strum",
               bass_style="roots", drums=SHAKE),
    # 2: bouncy and playful
    2: M.Style(key=65, scale="major", tempo=126, beats_per_bar=4, progression=[0, 4, 5, 3, 0, 4, 3, 4],
               form="AAB", melody="glock", chords="piano", chord_style="oompah", bass_style="oompah",
               drums={"kick": "x.......x.......", "clap": "....x.......x..."}, melody_octave=1),
    # 3: a gentle waltz
    3: M.Style(key=67, scale="major", tempo=96, beats_per_bar=3, progression=[0, 3, 4, 0, 5, 1, 4, 0],
               form="AAB", melody="flute", chords="harp", chord_style="arp", bass_style="roots", drums=None,
               room=0.35, melody_octave=0, gains={"melody": 0.5, "chords": 0.28}),
    # 4: thinking music, calm and curious
    4: M.Style(key=62, scale="dorian", tempo=100, beats_per_bar=4, progression=[0, 3, 0, 4, 5, 3, 6, 4],
               form="AB", melody="piano", chords="pad", chord_style="pad", bass_style="fifths", drums=SOFT,
               density=0.5, room=0.3),
    # 5: a little circus march
    5: M.Style(key=70, scale="major", tempo=132, beats_per_bar=2, progression=[0, 0, 4, 4, 4, 4, 0, 0, 3, 3, 0, 0,
                                                                              4, 4, 0, 0],
               form="AB", melody="reed", counter="glock", chords="piano", chord_style="oompah", bass="tuba",
               bass_style="oompah", drums={"kick": "x.......", "snare": "....x.x."}, melody_octave=0),
    # 6: dreamy
    6: M.Style(key=63, scale="major", tempo=84, beats_per_bar=4, progression=[0, 5, 3, 4],
               form="AAB", melody="bell", chords="pad", chord_style="pad", bass_style="roots", drums=None,
               density=0.45, room=0.4, gains={"melody": 0.45}),
    # 7: a small adventure
    7: M.Style(key=57, scale="minor", tempo=116, beats_per_bar=4, progression=[0, 5, 2, 6, 0, 5, 6, 4],
               form="AB", melody="flute", chords="pluck", chord_style="arp", bass_style="fifths",
               drums={"tom": "x.....x...x.....", "shaker": "x.x.x.x.x.x.x.x."}, melody_octave=1),
    # 8: funky and jolly
    8: M.Style(key=64, scale="mixolydian", tempo=104, beats_per_bar=4, progression=[0, 3, 0, 6, 0, 3, 4, 0],
               form="AB", melody="organ", chords="piano", chord_style="strum", bass_style="walk", drums=FOUR,
               melody_octave=1, gains={"melody": 0.45}),
    # 9: island breeze
    9: M.Style(key=60, scale="major", tempo=120, beats_per_bar=4, progression=[0, 4, 0, 3, 0, 4, 3, 0],
               form="AB", melody="steel", counter="marimba", chords="marimba", chord_style="arp",
               bass_style="fifths", drums={"shaker": "x.x.x.x.x.x.x.x.", "wood": "...x..x....x..x."}),
    # 10: in the forest, light and airy
    10: M.Style(key=67, scale="major", tempo=92, beats_per_bar=4, progression=[0, 4, 5, 3, 0, 3, 4, 0],
                form="AB", melody="flute", counter="glock", chords="harp", chord_style="arp", bass_style="roots",
                drums={"shaker": "x...x...x...x..."}, room=0.35, melody_octave=0),
}

TITLES = {
    # 1: bright and bold
    1: M.Style(key=60, scale="major", tempo=128, beats_per_bar=4, progression=[0, 4, 5, 3, 0, 3, 4, 0],
               form="AB", melody="brass", counter="glock", chords="piano", chord_style="strum",
               bass_style="fifths", drums=FOUR, intro_bars=1, melody_octave=0),
    # 2: twinkly and curious
    2: M.Style(key=65, scale="major", tempo=118, beats_per_bar=4, progression=[0, 3, 4, 0, 5, 3, 4, 0],
               form="AA", melody="glock", counter="bell", chords="marimba", chord_style="arp",
               bass_style="roots", drums=SHAKE, intro_bars=2),
    # 3: a happy skip
    3: M.Style(key=62, scale="major", tempo=136, beats_per_bar=4, progression=[0, 4, 0, 4, 3, 0, 4, 0],
               form="AA", melody="marimba", chords="pluck", chord_style="strum", bass_style="walk",
               drums={"kick": "x.......x.......", "clap": "....x.......x...", "shaker": "x.x.x.x.x.x.x.x."}),
}


@recipe("mp3/mfondo{n}.mp3", n=range(1, 11), cost=6)
def mfondo(n):
    return M.piece_sound(M.compose(BACKGROUND[n], f"mfondo{n}"), f"mfondo{n}")


@recipe("mp3/intro{n}.mp3", n=range(1, 4), cost=4)
def intro(n):
    return M.piece_sound(M.compose(TITLES[n], f"intro{n}"), f"intro{n}")

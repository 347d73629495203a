#!/usr/bin/env python3
"""The singing screen's scoring of a singing voice: six songs sung through
sing_offline by the seeded voice of sung_voice (vowels, vibrato, scoops,
consonant gaps, a late entry), at a level, in a man's or a woman's range,
in tune or off, or by noise, whispering or silence.

  sung_voice_check.py SING_OFFLINE SUNG_VOICE CASE [INI]
  sung_voice_check.py SING_OFFLINE SUNG_VOICE report [INI] [CASE...]
  sung_voice_check.py SING_OFFLINE SUNG_VOICE levels

CASE names a row of CASES: on every song the share of its notes hit (the
result line's hits out of hits and misses, every note of the song counted)
must reach the row's floor or stay under its ceiling. `report` prints the
shares of the named cases (all without names) and checks nothing. INI gives
the audio keys (the program's defaults without one). `levels` checks the
singer itself: its RMS while singing and the noise's RMS are the levels
asked for.
"""
import math
import struct
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import sing_offline_check as song  # noqa: E402


def tune(notes, start=500, line=4):
    """(start, length, pitch) notes from (length, gap after, pitch) steps;
    every `line`-th note begins a line."""
    out, at = [], start
    for length, gap, pitch in notes:
        out.append((at, length, pitch))
        at += length + gap
    return out, set(range(0, len(out), line))


def eighths():
    """Eighth notes at 140 bpm (214 ms) sung back to back, C4 to C5, lines of eight."""
    pitches = [60, 62, 64, 65, 67, 65, 64, 62, 64, 67, 72, 71, 69, 67, 65, 64,
               62, 64, 65, 67, 69, 71, 72, 67, 65, 64, 62, 60, 62, 64, 62, 60]
    starts = [500 + round(i * 60000 / 140 / 2) for i in range(len(pitches) + 1)]
    notes = [(starts[i], starts[i + 1] - starts[i], p) for i, p in enumerate(pitches)]
    return notes, set(range(0, len(notes), 8))


def held():
    """Notes held 1.2 to 2.5 s, 200 ms apart, G3 to G4, lines of three."""
    pitches = [55, 59, 62, 67, 65, 64, 62, 60, 59, 62, 64, 60]
    lengths = [2000, 1200, 2500, 1500]
    return tune([(lengths[i % 4], 200, p) for i, p in enumerate(pitches)], line=3)


def leaps():
    """Leaps of a sixth to a tenth, 450 to 700 ms notes, 60 ms apart, G3 to E5."""
    pitches = [60, 72, 62, 74, 57, 69, 55, 67, 64, 76, 59, 71, 62, 53, 65, 57, 72, 60, 67, 55]
    lengths = [450, 600, 700, 500]
    return tune([(lengths[i % 4], 60, p) for i, p in enumerate(pitches)])


def low():
    """A2 to E3, 400 to 900 ms notes, 50 ms apart."""
    pitches = [45, 47, 48, 50, 52, 50, 48, 47, 45, 48, 52, 50, 49, 47, 46, 45, 47, 48, 51, 52]
    lengths = [600, 400, 900, 700]
    return tune([(lengths[i % 4], 50, p) for i, p in enumerate(pitches)])


def high():
    """C5 to A5, 300 to 800 ms notes, 40 ms apart."""
    pitches = [72, 74, 76, 77, 79, 81, 79, 77, 76, 74, 72, 76, 79, 78, 76, 75, 73, 74, 76, 72]
    lengths = [500, 300, 800, 400]
    return tune([(lengths[i % 4], 40, p) for i, p in enumerate(pitches)])


def mixed():
    """A karaoke mix: 214 ms to 1.5 s, steps and leaps, B3 to D5, gaps of 0 to 300 ms."""
    steps = [(400, 30, 64), (214, 0, 62), (214, 0, 60), (900, 300, 67), (600, 50, 69), (300, 0, 71),
             (1200, 250, 72), (214, 0, 74), (214, 0, 72), (600, 60, 71), (450, 40, 67), (1500, 300, 64),
             (300, 0, 59), (300, 0, 60), (600, 60, 62), (800, 200, 65), (214, 0, 64), (214, 0, 62),
             (450, 40, 60), (1500, 300, 60)]
    return tune(steps)


SONGS = {"eighths": eighths, "held": held, "leaps": leaps, "low": low, "high": high, "mixed": mixed}

# name: (sung_voice options, floor, ceiling) for the share of notes hit on
# every song.
IN_TUNE = {"in_tune_%s_%d" % (who, -level): (["--level", str(level)] + female, 0.90, 1.0)
           for who, female in (("male", []), ("female", ["--female"])) for level in (-14, -20, -30, -40, -50)}
OFF = {}
for who, female in (("male", []), ("female", ["--female"])):
    OFF["flat30_" + who] = (["--cents", "-30"] + female, 0.90, 1.0)
    OFF["flat_semitone_" + who] = (["--cents", "-100"] + female, 0.90, 1.0)
    OFF["tritone_" + who] = (["--cents", "600"] + female, 0.0, 0.05)
NOT_SUNG = {"noise": (["--kind", "noise"], 0.0, 0.02),
            "breath": (["--kind", "breath"], 0.0, 0.02),
            "silence": (["--kind", "silence"], 0.0, 0.02)}
CASES = {**IN_TUNE, **OFF, **NOT_SUNG}


def sing_song(tools, tmp, title, options, ini, seed):
    sing_offline, sung_voice = tools
    notes, lines = SONGS[title]()
    midi = os.path.join(tmp, title + ".mid")
    with open(midi, "wb") as f:
        f.write(song.song_bytes(notes, lines))
    listing = os.path.join(tmp, title + ".notes")
    with open(listing, "w") as f:
        f.writelines("%d %d %d\n" % n for n in notes)
    wav = os.path.join(tmp, title + ".wav")
    subprocess.run([sung_voice, listing, wav, "--seed", str(seed), *options], check=True, capture_output=True)
    p = subprocess.run([sing_offline, midi, wav, *(["--ini", ini] if ini else [])], capture_output=True, timeout=600)
    assert p.returncode == 0, p.stderr.decode()
    frames, result = song.parse(p.stdout)
    hits, misses = result[0], result[1]
    assert hits + misses == len(notes), (title, result, len(notes))
    return hits, len(notes)


def shares(tools, name, ini):
    """Per song: (notes hit, notes)."""
    options = CASES[name][0]
    with tempfile.TemporaryDirectory() as tmp:
        return {title: sing_song(tools, tmp, title, options, ini, seed)
                for seed, title in enumerate(SONGS, start=1 + (100 if "--female" in options else 0))}


def rms_dbfs(samples):
    return 10 * math.log10(sum(x * x for x in samples) / len(samples))


def check_levels(sung_voice):
    """The voice's RMS over the middle of its notes, and white noise's over
    the whole file, are the levels asked for (a full-scale square wave being
    0 dBFS)."""
    notes, _ = held()
    with tempfile.TemporaryDirectory() as tmp:
        listing = os.path.join(tmp, "held.notes")
        with open(listing, "w") as f:
            f.writelines("%d %d %d\n" % n for n in notes)
        for kind, level in (("voice", -30), ("noise", -20)):
            wav = os.path.join(tmp, kind + ".wav")
            subprocess.run([sung_voice, listing, wav, "--kind", kind, "--level", str(level)],
                           check=True, capture_output=True)
            with open(wav, "rb") as f:
                data = f.read()[44:]
            samples = [v / 32768 for v in struct.unpack("<%dh" % (len(data) // 2), data)]
            if kind == "voice":
                # The middles of the notes, clear of entries, gaps and scoops.
                samples = [x for start, length, _ in notes
                           for x in samples[(start + 300) * 11025 // 1000:(start + length - 300) * 11025 // 1000]]
            measured = rms_dbfs(samples)
            print("%s at %d dBFS: %.2f dBFS" % (kind, level, measured))
            assert abs(measured - level) < (1.5 if kind == "voice" else 0.1), (kind, measured)


def main():
    tools = sys.argv[1:3]
    case = sys.argv[3]
    if case == "levels":
        check_levels(tools[1])
        return
    rest = sys.argv[4:]
    ini = rest.pop(0) if rest and rest[0].endswith(".ini") else None
    if case == "report":
        for name in rest or CASES:
            per_song = shares(tools, name, ini)
            hit = sum(h for h, _ in per_song.values())
            total = sum(n for _, n in per_song.values())
            print("%-22s %5.1f %%  " % (name, 100.0 * hit / total) +
                  "  ".join("%s %d/%d" % (t, h, n) for t, (h, n) in per_song.items()), flush=True)
        return
    _, floor, ceiling = CASES[case]
    per_song = shares(tools, case, ini)
    failed = []
    for title, (hit, total) in per_song.items():
        print("%s %s: %d of %d notes hit (%.0f %%)" % (case, title, hit, total, 100.0 * hit / total))
        if not floor <= hit / total <= ceiling:
            failed.append(title)
    assert not failed, "%s: %s outside %.0f-%.0f %%" % (case, failed, floor * 100, ceiling * 100)


if __name__ == "__main__":
    main()

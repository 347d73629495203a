#!/usr/bin/env python3
"""The analysis hop against note length: the share of in-tune notes that
score, for notes of 250 ms and of 1.5 s, at [smoothing] shiftratio 1 and 4,
sung by sing_offline with tones made from the song's own melody.

  sing_offline_hop.py SING_OFFLINE
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "tools"))
import sing_offline_check as song  # noqa: E402


def notes_scored(out):
    frames, _ = song.parse(out)
    hit = set()
    for start, t, cls, octave, note, h in frames:
        if h:
            hit.update(i for i, n in enumerate(song.notes()) if n[0] <= t <= n[0] + n[1])
    return len(hit)


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        for note_ms, count in ((250, 48), (1500, 16)):
            song.NOTE_MS, song.COUNT = note_ms, count
            midi, wav = os.path.join(tmp, "song.mid"), os.path.join(tmp, "voice.wav")
            with open(midi, "wb") as f:
                f.write(song.song_bytes())
            with open(wav, "wb") as f:
                f.write(song.wav_bytes(0))
            for ratio in (1, 4):
                ini = os.path.join(tmp, "hop.ini")
                with open(ini, "w") as f:
                    f.write("[smoothing]\nshiftratio=%d\n" % ratio)
                p = subprocess.run([tool, midi, wav, "--ini", ini], capture_output=True, check=True)
                scored = notes_scored(p.stdout)
                result = p.stdout.decode().splitlines()[-1]
                print("notes %4d ms  shiftratio %d: %2d of %2d notes scored (%3.0f %%)  %s" %
                      (note_ms, ratio, scored, count, 100.0 * scored / count, result))


if __name__ == "__main__":
    main()

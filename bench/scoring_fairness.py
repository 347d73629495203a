#!/usr/bin/env python3
"""How fairly the singing screen scores a singer: songs sung in tune, a
semitone off and a tritone off through sing_offline, per song the melody
notes hit and the result line.

  scoring_fairness.py SING_OFFLINE [--midi-play MIDI_PLAY] [--cache DIR]
                      [--settings ORDER:RATIO,...] [--voices tones,choir,oohs]

The songs (tests/tools/sing_offline_check.py and below): a karaoke song of
four lines sung back to back, twice; sixteen 600 ms notes in four lines
with no gap at all; short notes of 300 to 600 ms; long notes of 1.2 to 2 s;
a low voice, A2 to A3.

The voices: `tones`, steady harmonic tones (the tests' singer); `choir` and
`oohs`, the melody rendered by the built-in synthesizer (MIDI_PLAY, with
LARKSPUR_SYNTH_AUDIO_DRIVER=file) with General MIDI "Choir Aahs" and "Voice
Oohs". Renders are kept in the cache folder (they take the song's length
each).

For each song, voice, shift and analysis setting ([spectrum] order and
[smoothing] shiftratio): the notes of 300 ms and longer hit (a frame whose
t lies in the note hit it) out of those notes, then the result line's hits
out of notes counted (hits + misses) and the accuracy. No target: figures
for the record; the in-tune and tritone limits are checked by the ctest
tools.sing_offline_karaoke_*.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "tools"))
sys.path.insert(0, os.path.dirname(__file__))
import sing_offline_check as song  # noqa: E402
import pitch_accuracy as choir  # noqa: E402

PROGRAMS = {"choir": 52, "oohs": 53}  # zero-based General MIDI programs
SHIFTS = (("in tune", 0), ("semitone", 1), ("tritone", 6))


def back_to_back_600():
    """Sixteen 600 ms notes, four lines, no gap anywhere."""
    pitches = [60, 62, 64, 65, 67, 65, 64, 62, 64, 65, 67, 69, 67, 65, 64, 60]
    return [(500 + i * 600, 600, p) for i, p in enumerate(pitches)], set(range(0, 16, 4))


def short_notes():
    """Twenty-four notes of 300 to 600 ms, 30 ms apart, lines of six."""
    lengths = [300, 450, 600, 350, 500, 400]
    pitches = [60, 64, 62, 65, 64, 67, 69, 67, 65, 64, 62, 59,
               60, 62, 64, 60, 67, 65, 64, 62, 60, 59, 62, 60]
    tune, at = [], 500
    for i, p in enumerate(pitches):
        tune.append((at, lengths[i % 6], p))
        at += lengths[i % 6] + 30
    return tune, set(range(0, 24, 6))


def long_notes():
    """Twelve notes of 1.2 to 2 s, 150 ms apart, lines of three."""
    lengths = [1200, 2000, 1500]
    pitches = [65, 64, 62, 60, 59, 57, 59, 60, 62, 64, 65, 67]
    tune, at = [], 500
    for i, p in enumerate(pitches):
        tune.append((at, lengths[i % 3], p))
        at += lengths[i % 3] + 150
    return tune, set(range(0, 12, 3))


def low_voice():
    """Sixteen notes of 600 to 900 ms from A2 to A3, 50 ms apart, lines of four."""
    pitches = [45, 47, 48, 50, 52, 50, 48, 47, 45, 48, 52, 57, 55, 53, 52, 45]
    tune, at = [], 500
    for i, p in enumerate(pitches):
        length = 600 + 100 * (i % 4)
        tune.append((at, length, p))
        at += length + 50
    return tune, set(range(0, 16, 4))


SONGS = {
    "karaoke, lines back to back": song.karaoke,
    "600 ms notes, no gaps": back_to_back_600,
    "short notes 300-600 ms": short_notes,
    "long notes 1.2-2 s": long_notes,
    "low voice A2-A3": low_voice,
}


def rendered_wav(midi_play, cache, name, tune, program):
    """The tune rendered by the synthesizer as a WAV whose first note starts
    where the song's does; kept in the cache."""
    path = os.path.join(cache, name + ".wav")
    if os.path.exists(path):
        return path
    midi, raw = os.path.join(cache, name + ".mid"), os.path.join(cache, name + ".raw")
    with open(midi, "wb") as f:
        f.write(choir.midi_bytes(tune, program))
    samples = choir.render(midi_play, midi, raw)
    choir.write_wav(path, samples, max(0.0, choir.onset_ms(samples) - tune[0][0]))
    os.remove(raw)
    return path


def tone_wav(cache, name, tune, shift):
    path = os.path.join(cache, name + ".wav")
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(song.wav_bytes(shift, tune))
    return path


def sing(tool, midi, wav, order, ratio, tmp):
    ini = os.path.join(tmp, "keys.ini")
    with open(ini, "w") as f:
        f.write("[spectrum]\norder=%d\n[smoothing]\nshiftratio=%d\n" % (order, ratio))
    p = subprocess.run([tool, midi, wav, "--ini", ini], capture_output=True, check=True)
    return song.parse(p.stdout)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sing_offline")
    ap.add_argument("--midi-play")
    ap.add_argument("--cache")
    ap.add_argument("--settings", default="13:4")
    ap.add_argument("--voices", default="tones")
    ap.add_argument("--songs", help="comma-separated words found in the song names")
    args = ap.parse_args()
    settings = [tuple(map(int, s.split(":"))) for s in args.settings.split(",")]
    voices = args.voices.split(",")
    if any(v in PROGRAMS for v in voices) and not args.midi_play:
        raise SystemExit("the synthesized voices need --midi-play")
    with tempfile.TemporaryDirectory() as tmp:
        cache = args.cache or tmp
        os.makedirs(cache, exist_ok=True)
        for index, (title, make) in enumerate(SONGS.items()):
            if args.songs and not any(w in title for w in args.songs.split(",")):
                continue
            tune, lines = make()
            midi = os.path.join(tmp, "song%d.mid" % index)
            with open(midi, "wb") as f:
                f.write(song.song_bytes(tune, lines))
            long_enough = [n for n in tune if n[1] >= 300]
            print("%s: %d notes, %d of 300 ms or longer" % (title, len(tune), len(long_enough)))
            for voice in voices:
                for shift_name, shift in SHIFTS:
                    name = "song%d-%s-%+d" % (index, voice, shift)
                    shifted = [(s, l, p + shift) for s, l, p in tune]
                    if voice in PROGRAMS:
                        wav = rendered_wav(args.midi_play, cache, name, shifted, PROGRAMS[voice])
                    else:
                        wav = tone_wav(cache, name, tune, shift)
                    for order, ratio in settings:
                        frames, result = sing(args.sing_offline, midi, wav, order, ratio, tmp)
                        hit = song.notes_hit(frames, tune)
                        hits, misses, score, accuracy = result
                        print("  %-6s %-9s order %2d shiftratio %d: notes hit %2d/%2d (%3.0f %%)"
                              "  result %2d/%2d counted, score %5d, accuracy %3d" %
                              (voice, shift_name, order, ratio, sum(1 for n in long_enough if n in hit),
                               len(long_enough), 100.0 * sum(1 for n in long_enough if n in hit) / len(long_enough),
                               hits, hits + misses, score, accuracy))


if __name__ == "__main__":
    main()

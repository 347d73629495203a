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
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "tools"))
import sing_offline_check as song  # noqa: E402

RENDER_RATE = 44100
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


def render_midi(tune, program):
    tempo = song.track([(0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big"))])
    events, at = [(0, bytes([0xC0, program]))], 0
    for start, length, pitch in tune:
        events.append((start - at, bytes([0x90, pitch, 110])))
        events.append((length, bytes([0x80, pitch, 0])))
        at = start + length
    events.append((1000, b"\xff\x01\x01 "))  # a second of release at the end
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 2, 1000)
    return header + tempo + song.track(events)


def rendered_wav(midi_play, cache, name, tune, program):
    """The tune rendered by the synthesizer as a WAV whose first note starts
    where the song's does; kept in the cache."""
    path = os.path.join(cache, name + ".wav")
    if os.path.exists(path):
        return path
    midi, raw = os.path.join(cache, name + ".mid"), os.path.join(cache, name + ".raw")
    with open(midi, "wb") as f:
        f.write(render_midi(tune, program))
    env = dict(os.environ, LARKSPUR_SYNTH_AUDIO_DRIVER="file", LARKSPUR_SYNTH_AUDIO_FILE=raw)
    subprocess.run([midi_play, midi, "--device", "0"], env=env, check=True, capture_output=True)
    with open(raw, "rb") as f:
        data = f.read()
    samples = [(a + b) // 2 for a, b in struct.iter_unpack("<hh", data[: len(data) // 4 * 4])]
    peak = max(abs(s) for s in samples) or 1
    onset = next((i for i, s in enumerate(samples) if abs(s) > peak * 0.05), 0)
    first = max(0, onset - tune[0][0] * RENDER_RATE // 1000)
    pcm = struct.pack("<%dh" % (len(samples) - first), *samples[first:])
    fmt = struct.pack("<HHIIHH", 1, 1, RENDER_RATE, RENDER_RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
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

#!/usr/bin/env python3
"""In-note accuracy of the sung pitch detection, beside aubio's pitch tracker.

  pitch_accuracy.py MIDI_PLAY SING_OFFLINE

Melodies of held notes are rendered by the built-in synthesizer with a choir
patch (General MIDI program 53, "Choir Aahs") to a file
(LARKSPUR_SYNTH_AUDIO_DRIVER=file, real time, 44100 Hz stereo); the render
is wrapped as a WAV and
- sung through sing_offline (at shiftratio 1 and 4): of the analysed frames
  whose samples lie inside a note, the share whose pitch class lies within a
  semitone of the note's;
- run through `aubiopitch` (aubio-tools, default method): of its frames
  inside a note, the same share.
No target: a figure for the record. Needs a General MIDI sound font.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "tools"))
import sing_offline_check as song  # noqa: E402

RENDER_RATE = 44100
CHOIR = 52  # zero-based program number of "Choir Aahs"
MELODIES = {
    "scale C4-C5, 1.5 s notes": [(500 + i * 1700, 1500, [60, 62, 64, 65, 67, 69, 71, 72][i % 8]) for i in range(16)],
    "low A2-A3, 1.0 s notes": [(500 + i * 1200, 1000, [45, 47, 48, 50, 52, 53, 55, 57][i % 8]) for i in range(16)],
    "leaps G3-E5, 1.2 s notes": [(500 + i * 1400, 1200, [55, 64, 59, 71, 62, 76, 67, 57][i % 8]) for i in range(16)],
}


def midi_bytes(notes, program=CHOIR):
    tempo = song.track([(0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big"))])
    events, at = [(0, bytes([0xC0, program]))], 0
    for start, length, pitch in notes:
        events.append((start - at, bytes([0x90, pitch, 110])))
        events.append((length, bytes([0x80, pitch, 0])))
        at = start + length
    events.append((1000, b"\xff\x01\x01 "))  # a second of release at the end
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 2, 1000)
    return header + tempo + song.track(events)


def render(midi_play, midi, raw):
    env = dict(os.environ, LARKSPUR_SYNTH_AUDIO_DRIVER="file", LARKSPUR_SYNTH_AUDIO_FILE=raw)
    # The tools' folder has no synthesizer of its own: take the programs'.
    folder = os.path.dirname(os.path.abspath(midi_play))
    programs = os.path.join(folder, "..", "bin", "larkspur-synth")
    if not os.path.exists(os.path.join(folder, "larkspur-synth")) and os.path.exists(programs):
        env.setdefault("LARKSPUR_SYNTH_HOST", os.path.normpath(programs))
    subprocess.run([midi_play, midi, "--device", "0"], env=env, check=True, capture_output=True)
    with open(raw, "rb") as f:
        data = f.read()
    return [(a + b) / 2 for a, b in struct.iter_unpack("<hh", data[: len(data) // 4 * 4])]


def onset_ms(samples):
    """Where the sound begins: the render starts a little before the song."""
    peak = max(abs(s) for s in samples) or 1
    for i, s in enumerate(samples):
        if abs(s) > peak * 0.05:
            return i * 1000.0 / RENDER_RATE
    return 0.0


def write_wav(path, samples, skip_ms):
    first = int(skip_ms * RENDER_RATE / 1000)
    pcm = struct.pack("<%dh" % (len(samples) - first), *(int(s) for s in samples[first:]))
    fmt = struct.pack("<HHIIHH", 1, 1, RENDER_RATE, RENDER_RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def within_semitone(cls, pitch):
    if cls < 0:
        return False
    d = (cls - pitch % 12) % 12
    return d <= 1 or d == 11


def note_at(notes, start_ms, length_ms):
    for s, l, p in notes:
        if s <= start_ms and start_ms + length_ms <= s + l:
            return p
    return None


def ours(sing_offline, midi, wav, notes, extra=()):
    p = subprocess.run([sing_offline, midi, wav, *extra], capture_output=True, check=True)
    frames, _ = song.parse(p.stdout)
    judged = [(within_semitone(cls, pitch)) for start, t, cls, octave, note, hit in frames
              for pitch in [note_at(notes, start, song.FRAME_MS)] if pitch is not None]
    return sum(judged), len(judged)


def aubio(wav, notes):
    p = subprocess.run(["aubiopitch", "-i", wav], capture_output=True, check=True, text=True)
    judged = []
    for line in p.stdout.splitlines():
        t, hz = map(float, line.split())
        pitch = note_at(notes, t * 1000, 2048 * 1000.0 / RENDER_RATE)
        if pitch is None:
            continue
        cls = int(round(12 * math.log2(hz / 440.0) + 69)) % 12 if hz > 0 else -1
        judged.append(within_semitone(cls, pitch))
    return sum(judged), len(judged)


def main():
    midi_play, sing_offline = sys.argv[1], sys.argv[2]
    if not shutil.which("aubiopitch"):
        raise SystemExit("aubiopitch is missing (Debian package aubio-tools)")
    with tempfile.TemporaryDirectory() as tmp:
        for name, notes in MELODIES.items():
            midi, raw, wav = (os.path.join(tmp, n) for n in ("choir.mid", "choir.raw", "choir.wav"))
            with open(midi, "wb") as f:
                f.write(midi_bytes(notes))
            samples = render(midi_play, midi, raw)
            # The first note starts at 500 ms: cut the render's lead so it does too.
            write_wav(wav, samples, max(0.0, onset_ms(samples) - 500))
            ini = os.path.join(tmp, "hop.ini")
            with open(ini, "w") as f:
                f.write("[smoothing]\nshiftratio=4\n")
            o_ok, o_n = ours(sing_offline, midi, wav, notes)
            q_ok, q_n = ours(sing_offline, midi, wav, notes, ("--ini", ini))
            a_ok, a_n = aubio(wav, notes)
            print("%-26s ours %3d/%3d (%5.1f %%), shiftratio 4 %3d/%3d (%5.1f %%)   aubiopitch %4d/%4d (%5.1f %%)" %
                  (name, o_ok, o_n, 100.0 * o_ok / max(1, o_n), q_ok, q_n, 100.0 * q_ok / max(1, q_n),
                   a_ok, a_n, 100.0 * a_ok / max(1, a_n)))


if __name__ == "__main__":
    main()

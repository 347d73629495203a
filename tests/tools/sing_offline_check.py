#!/usr/bin/env python3
"""sing_offline on a slow song it writes itself, sung by WAVs it makes from
the song's melody as steady harmonic tones.

  sing_offline_check.py SING_OFFLINE CASE [INI]

INI gives the audio keys (the defaults without one). CASE is one of:
  in_tune      at least 80 % of the frames that lie inside the note under t hit
  tritone      the melody a tritone away: at most 10 % of those frames hit
  karaoke_in_tune
               karaoke(), a song of lines sung back to back: at least 90 % of
               its notes of 300 ms and longer are hit, and every note is
               counted, hit or missed
  karaoke_tritone
               the same a tritone off: at most 10 % of those notes are hit
  silence      no frame hits and the score is 0
  repeatable   two runs print the same bytes, also with the clock started
               just below the 32-bit wrap of the tick counter
  bad_input    a song that does not load or a WAV that cannot be read: a
               message on stderr, nothing on stdout, exit status 1

The song: 16 notes of 1.5 s on a rising scale from 500 ms, 200 ms apart,
one syllable on each (every fourth starting a line), one tick a millisecond.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

RATE = 11025
NOTE_MS = 1500
GAP_MS = 200
COUNT = 16
SCALE = [60, 62, 64, 65, 67, 69, 71, 72]
FRAME_MS = 8192 * 1000 // RATE  # the default analysis frame


def notes():
    return [(500 + i * (NOTE_MS + GAP_MS), NOTE_MS, SCALE[i % 8]) for i in range(COUNT)]


def karaoke():
    """A karaoke song: four lines of four notes of 300 ms to 1.5 s, 50 ms
    apart, each line right after the one before, sung twice, the second time
    a fourth lower (G3 to G4). F4 and B3 are in it: exactly in tune they lie
    on the edge between two pitch classes. Returns the notes and the indexes
    of those that begin a line."""
    lines = [[(60, 400), (62, 400), (64, 600), (65, 800)],
             [(67, 300), (69, 300), (67, 600), (64, 1200)],
             [(65, 450), (64, 450), (62, 600), (59, 900)],
             [(60, 300), (64, 300), (67, 500), (72, 1500)]]
    tune, starts, at = [], set(), 500
    for shift in (0, -5):
        for line in lines:
            starts.add(len(tune))
            for pitch, length in line:
                tune.append((at, length, pitch + shift))
                at += length + 50
    return tune, starts


def every_fourth(melody):
    """Indexes of the notes that begin a line: every fourth."""
    return set(range(0, len(melody), 4))


def var_len(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, (v & 0x7F) | 0x80)
        v >>= 7
    return bytes(out)


def track(events):
    data = b"".join(var_len(d) + e for d, e in events) + b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def song_bytes(tune=None, lines=None):
    """The song of `tune` (notes(), the slow scale, by default) with a
    syllable on each note; the notes whose indexes are in `lines` (every
    fourth by default) begin a line."""
    tune = notes() if tune is None else tune
    lines = every_fourth(tune) if lines is None else lines
    tempo = track([(0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big"))])
    melody, lyrics, at = [], [], 0
    for start, length, pitch in tune:
        melody.append((start - at, bytes([0x90, pitch, 100])))
        melody.append((length, bytes([0x80, pitch, 0])))
        at = start + length
    at = 0
    for i, (start, _, _) in enumerate(tune):
        text = (b"/la " if i in lines else b"la ")
        lyrics.append((start - at, b"\xff\x05" + var_len(len(text)) + text))
        at = start
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 3, 1000)
    return header + tempo + track(melody) + track(lyrics)


def wav_bytes(shift=None, tune=None):
    """The melody (of `tune`, notes() by default) shifted by `shift`
    semitones (None: silence), mono 16-bit, a second longer than the song."""
    tune = notes() if tune is None else tune
    last = tune[-1]
    total = (last[0] + last[1] + 1000) * RATE // 1000
    samples = [0.0] * total
    if shift is not None:
        for start, length, pitch in tune:
            hz = 440.0 * 2 ** ((pitch + shift - 69) / 12)
            first = start * RATE // 1000
            end = min((start + length) * RATE // 1000, total)
            w = [2 * math.pi * hz * h / RATE for h in range(1, 6)]
            for i in range(first, end):
                n = i - first
                samples[i] = 0.25 * sum(0.5 / h * math.sin(w[h - 1] * n) for h in range(1, 6))
    pcm = struct.pack("<%dh" % total, *(int(round(s * 32767)) for s in samples))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(pcm)) + pcm
    return b"RIFF" + struct.pack("<I", len(body)) + body


def run(tool, song, wav, *extra):
    return subprocess.run([tool, song, wav, *extra], capture_output=True, timeout=600)


def parse(out):
    lines = out.decode().splitlines()
    assert lines and lines[0].startswith("song "), lines[:1]
    assert lines[-1].startswith("result "), lines[-1:]
    frames = [list(map(int, l.split()[1:])) for l in lines if l.startswith("frame ")]
    return frames, list(map(int, lines[-1].split()[1:]))


def notes_hit(frames, tune):
    """The notes of `tune` that a frame hit: its t lies in the note (the
    first such note, as the lane matches) and it counted a hit."""
    hit = set()
    for start, t, cls, octave, note, h in frames:
        under = [n for n in tune if n[0] <= t <= n[0] + n[1]]
        if h and under:
            hit.add(under[0])
    return hit


def in_note_frames(frames):
    """Frames whose samples lie wholly inside the note under their t."""
    chosen = []
    for start, t, cls, octave, note, hit in frames:
        under = [n for n in notes() if n[0] <= t <= n[0] + n[1]]
        if not under:
            continue
        n = under[0]
        if n[0] <= start and start + FRAME_MS <= n[0] + n[1]:
            chosen.append((note, hit, n[2]))
    return chosen


def main():
    tool, case = sys.argv[1], sys.argv[2]
    ini = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as tmp:
        song = os.path.join(tmp, "slow.mid")
        with open(song, "wb") as f:
            f.write(song_bytes())

        def wav(name, shift):
            path = os.path.join(tmp, name)
            with open(path, "wb") as f:
                f.write(wav_bytes(shift))
            return path

        if case in ("in_tune", "tritone"):
            p = run(tool, song, wav("voice.wav", 0 if case == "in_tune" else 6))
            assert p.returncode == 0, p.stderr.decode()
            frames, result = parse(p.stdout)
            chosen = in_note_frames(frames)
            assert len(chosen) >= COUNT - 2, "only %d frames inside notes" % len(chosen)
            assert all(note == pitch for note, _, pitch in chosen), chosen
            share = sum(hit for _, hit, _ in chosen) / len(chosen)
            print("%s: %d of %d in-note frames hit (%.0f %%), result %s" %
                  (case, sum(hit for _, hit, _ in chosen), len(chosen), share * 100, result))
            if case == "in_tune":
                assert share >= 0.8 and result[2] > 0
            else:
                assert share <= 0.1
        elif case in ("karaoke_in_tune", "karaoke_tritone"):
            tune, lines = karaoke()
            with open(song, "wb") as f:
                f.write(song_bytes(tune, lines))
            path = os.path.join(tmp, "karaoke.wav")
            with open(path, "wb") as f:
                f.write(wav_bytes(0 if case == "karaoke_in_tune" else 6, tune))
            p = run(tool, song, path, *(["--ini", ini] if ini else []))
            assert p.returncode == 0, p.stderr.decode()
            frames, result = parse(p.stdout)
            judged = [n for n in tune if n[1] >= 300]
            hit = [n for n in judged if n in notes_hit(frames, tune)]
            print("%s: %d of %d notes hit, result %s" % (case, len(hit), len(judged), result))
            # Every note is counted at the end, hit or missed.
            assert result[0] + result[1] == len(tune), result
            if case == "karaoke_in_tune":
                assert len(hit) >= 0.9 * len(judged), sorted(set(judged) - set(hit))
            else:
                assert len(hit) <= 0.1 * len(judged), hit
        elif case == "silence":
            p = run(tool, song, wav("silence.wav", None))
            assert p.returncode == 0, p.stderr.decode()
            frames, result = parse(p.stdout)
            assert frames and not any(f[5] for f in frames), "a silent frame hit"
            assert all(f[2] == -1 for f in frames)
            assert result[0] == 0 and result[2] == 0, result
        elif case == "repeatable":
            voice = wav("voice.wav", 0)
            wrap = str(2 ** 32 - 3000)
            outs = [run(tool, song, voice), run(tool, song, voice),
                    run(tool, song, voice, "--clock-start", wrap), run(tool, song, voice, "--clock-start", wrap)]
            for p in outs:
                assert p.returncode == 0, p.stderr.decode()
            assert outs[0].stdout == outs[1].stdout, "two runs differ"
            assert outs[2].stdout == outs[3].stdout, "two runs across the wrap differ"
            assert outs[2].stdout == outs[0].stdout, "the wrap changed the run"
            print("repeatable: %d bytes" % len(outs[0].stdout))
        elif case == "bad_input":
            voice = wav("voice.wav", 0)
            broken = os.path.join(tmp, "broken.mid")
            with open(broken, "wb") as f:
                f.write(b"MThd not a song")
            for args in ([broken, voice], [os.path.join(tmp, "missing.mid"), voice],
                         [song, os.path.join(tmp, "missing.wav")], [song, song]):
                p = run(tool, *args)
                assert p.returncode == 1, (args, p.returncode)
                assert p.stdout == b"", (args, p.stdout[:80])
                assert p.stderr.strip(), args
        else:
            raise SystemExit("unknown case " + case)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs voice_analyse on WAV files of known tones, made here, and checks that
every analysed frame that lies inside the tone finds it: with the default
settings (a stereo 44100 Hz file, N = 8192) and with an ini file for the
input test's set-up (N = 2048, frames a fifth apart), and that a file it
cannot read is reported. The tones sit exactly on a bin, since only the
real parts of the transform enter the bins and a tone between bins shows a
level that depends on its phase at the frame's start."""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave


def write_tone(path, rate, channels, seconds, hz, harmonics=1):
    """A tone of amplitude 12000 and, with harmonics above 1, its overtones
    2 to harmonics at 12000 / h, as a sung vowel has them."""
    frames = int(rate * seconds)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            v = sum(12000 / h * math.cos(2 * math.pi * hz * h * i / rate) for h in range(1, harmonics + 1))
            data += struct.pack("<h", int(v)) * channels
        w.writeframes(bytes(data))


def analyse(tool, args):
    out = subprocess.run([tool] + args, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        sys.exit("voice_analyse failed: " + out.stderr)
    return [tuple(float(x) for x in line.split()) for line in out.stdout.splitlines()]


def check(lines, sound_frames, n, step, hz):
    rate = 11025
    expected = math.ceil(sound_frames / step)
    if len(lines) != expected:
        sys.exit(f"expected {expected} frames, got {len(lines)}")
    for i, (ms, freq, level, *_) in enumerate(lines):
        if ms != i * step * 1000 // rate:
            sys.exit(f"frame {i} at {ms} ms, expected {i * step * 1000 // rate}")
        if i * step + n > sound_frames:
            continue  # runs into the silence after the file
        if abs(freq - hz) > 0.01 or level < 1e-3:
            sys.exit(f"frame {i}: strongest at {freq} Hz ({level}), expected {hz:.2f} Hz")


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        # 44100 Hz stereo, converted by the device to the capture's 11025 Hz.
        song = os.path.join(tmp, "a440.wav")
        n = 8192
        a440 = 327 * 11025 / n
        write_tone(song, 44100, 2, 3.0, a440)
        check(analyse(tool, [song]), 3 * 11025, n, n, a440)

        ini = os.path.join(tmp, "Larkspur.ini")
        with open(ini, "w") as f:
            f.write("[sampling]\nchannels=1\n[spectrum]\norder=11\n[smoothing]\nshiftratio=5\n")
        test = os.path.join(tmp, "e323.wav")
        n = 2048
        e323 = 60 * 11025 / n
        write_tone(test, 11025, 1, 1.0, e323)
        check(analyse(tool, [test, "--ini", ini]), 11025, n, n // 5, e323)

        # A sung A3, 30 cents sharp, with its overtones: every frame inside
        # the sound is pitch class 9 (A) in octave 3.
        sung = os.path.join(tmp, "a3.wav")
        write_tone(sung, 11025, 1, 3.0, 220 * 2 ** (30 / 1200), harmonics=8)
        lines = analyse(tool, [sung, "--pitch"])
        whole = [line for i, line in enumerate(lines) if i * 8192 + 8192 <= 3 * 11025]
        if not whole or any(line[3:] != (9, 3) for line in whole):
            sys.exit(f"sung A3: expected class 9 octave 3 in {whole}")

        bad = os.path.join(tmp, "bad.wav")
        with open(bad, "wb") as f:
            f.write(b"not a wave file")
        if subprocess.run([tool, bad], capture_output=True).returncode != 1:
            sys.exit("an unreadable file must fail")
    print("voice_analyse: tones found")


main()

"""The three click sounds: short, quiet, soft-edged; 16-bit PCM mono at 44100 Hz."""

import io
import math
import struct
import wave

RATE = 44100


def _render(duration, voices, peak):
    """Sum of decaying partials: voices are (start s, frequency Hz, level, decay s, glide)."""
    n = int(RATE * duration)
    samples = [0.0] * n
    for start, freq, level, decay, glide in voices:
        first = int(start * RATE)
        phase = 0.0
        for i in range(first, n):
            t = (i - first) / RATE
            f = freq * (1.0 + glide * math.exp(-t / 0.01))
            phase += 2 * math.pi * f / RATE
            attack = min(1.0, t / 0.0015)
            samples[i] += level * attack * math.exp(-t / decay) * math.sin(phase)
    fade = int(0.004 * RATE)
    for i in range(fade):
        samples[n - 1 - i] *= i / fade
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def wav_bytes(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))
    return out.getvalue()


def button_click():
    """A soft, dry tick for the picture buttons."""
    return _render(0.06, [(0.0, 1760.0, 0.55, 0.007, 0.15), (0.0, 620.0, 1.0, 0.014, 0.05),
                          (0.0, 3100.0, 0.12, 0.003, 0.0)], 0.24)


def list_click():
    """A rounder wooden "tock" for the list panels."""
    return _render(0.07, [(0.0, 880.0, 1.0, 0.013, -0.06), (0.0, 1320.0, 0.45, 0.009, -0.04),
                          (0.0, 2210.0, 0.12, 0.004, 0.0)], 0.22)


def mode_chime():
    """Two bright bell notes, a fourth apart, for the play-list switch."""
    return _render(0.15, [(0.0, 1318.5, 1.0, 0.03, 0.0), (0.0, 1318.5 * 2.76, 0.15, 0.01, 0.0),
                          (0.055, 1760.0, 1.0, 0.035, 0.0), (0.055, 1760.0 * 2.76, 0.15, 0.01, 0.0)], 0.2)


def click_sounds():
    return {"waveButtons.wav": wav_bytes(button_click()),
            "waveList.wav": wav_bytes(list_click()),
            "waveMulti.wav": wav_bytes(mode_chime())}

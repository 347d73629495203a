#!/usr/bin/env python3
"""How fairly the singing screen scores a singer: songs sung in tune, a
semitone off and a tritone off through sing_offline, per song the melody
notes hit and the result line.

  scoring_fairness.py SING_OFFLINE [--cache DIR] [--soundfont SF2]
                      [--settings ORDER:RATIO,...] [--voices tones,choir,oohs]
                      [--songs WORD,...]

The songs (tests/tools/sing_offline_check.py and below): a karaoke song of
four lines sung back to back, twice; sixteen 600 ms notes in four lines
with no gap at all; short notes of 300 to 600 ms; long notes of 1.2 to 2 s;
a low voice, A2 to A3; a bass, E2 to E3.

The voices: `tones`, steady harmonic tones (the tests' singer); `choir` and
`oohs`, the melody rendered with General MIDI "Choir Aahs" and "Voice Oohs"
by FluidSynth, the library the built-in synthesizer runs on, with the same
sound font (fluid-soundfont-gm), off line: a render in real time through
midi_play drifts against the song when the machine is busy, one off line is
exact to the sample and the same on every run. Renders are kept in the
cache folder.

For each song, voice, shift and analysis setting ([spectrum] order and
[smoothing] shiftratio): the notes of 300 ms and longer hit (a frame whose
t lies in the note hit it) out of those notes, then the result line's hits
out of notes counted (hits + misses) and the accuracy. No target: figures
for the record; the in-tune and tritone limits are checked by the ctest
tools.sing_offline_karaoke_*.
"""
import argparse
import ctypes
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "tools"))
sys.path.insert(0, os.path.dirname(__file__))
import sing_offline_check as song  # noqa: E402
import pitch_accuracy as choir  # noqa: E402

RENDER_RATE = choir.RENDER_RATE
SYNTH_GAIN = 0.5  # the built-in synthesizer's gain at full volume

PROGRAMS = {"choir": 52, "oohs": 53}  # zero-based General MIDI programs
SHIFTS = (("in tune", 0), ("semitone", 1), ("tritone", 6))


def in_lines(pitches, lengths, gap, line):
    """A tune from 500 ms: the pitches with the lengths in turn, `gap` ms
    apart, a line every `line` notes."""
    tune, at = [], 500
    for i, p in enumerate(pitches):
        length = lengths[i % len(lengths)]
        tune.append((at, length, p))
        at += length + gap
    return tune, set(range(0, len(pitches), line))


def back_to_back_600():
    """Sixteen 600 ms notes, four lines, no gap anywhere."""
    return in_lines([60, 62, 64, 65, 67, 65, 64, 62, 64, 65, 67, 69, 67, 65, 64, 60], [600], 0, 4)


def short_notes():
    """Twenty-four notes of 300 to 600 ms, 30 ms apart, lines of six."""
    return in_lines([60, 64, 62, 65, 64, 67, 69, 67, 65, 64, 62, 59, 60, 62, 64, 60, 67, 65, 64, 62, 60, 59, 62, 60],
                    [300, 450, 600, 350, 500, 400], 30, 6)


def long_notes():
    """Twelve notes of 1.2 to 2 s, 150 ms apart, lines of three."""
    return in_lines([65, 64, 62, 60, 59, 57, 59, 60, 62, 64, 65, 67], [1200, 2000, 1500], 150, 3)


def low_voice():
    """Sixteen notes of 600 to 900 ms from A2 to A3, 50 ms apart, lines of four."""
    return in_lines([45, 47, 48, 50, 52, 50, 48, 47, 45, 48, 52, 57, 55, 53, 52, 45], [600, 700, 800, 900], 50, 4)


def bass_voice():
    """Sixteen notes of 600 to 900 ms from E2 to E3, 50 ms apart, lines of four."""
    return in_lines([40, 42, 43, 45, 47, 45, 43, 42, 40, 43, 47, 52, 50, 48, 47, 40], [600, 700, 800, 900], 50, 4)


SONGS = {
    "karaoke, lines back to back": song.karaoke,
    "600 ms notes, no gaps": back_to_back_600,
    "short notes 300-600 ms": short_notes,
    "long notes 1.2-2 s": long_notes,
    "low voice A2-A3": low_voice,
    "bass voice E2-E3": bass_voice,
}


def fluidsynth_render(tune, program, soundfont):
    """The tune rendered by FluidSynth (the library the built-in synthesizer
    runs on, with the same sound font) off line, sample-exact: 16-bit mono at
    RENDER_RATE, a second longer than the last note."""
    fs = ctypes.CDLL("libfluidsynth.so.3")
    fs.new_fluid_settings.restype = ctypes.c_void_p
    fs.new_fluid_synth.restype = ctypes.c_void_p
    fs.new_fluid_synth.argtypes = [ctypes.c_void_p]
    fs.fluid_settings_setnum.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_double]
    fs.fluid_synth_sfload.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    for name in ("fluid_synth_program_change", "fluid_synth_noteoff"):
        getattr(fs, name).argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    fs.fluid_synth_noteon.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int]
    fs.fluid_synth_write_s16.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    fs.delete_fluid_synth.argtypes = [ctypes.c_void_p]
    fs.delete_fluid_settings.argtypes = [ctypes.c_void_p]
    settings = fs.new_fluid_settings()
    fs.fluid_settings_setnum(settings, b"synth.sample-rate", float(RENDER_RATE))
    fs.fluid_settings_setnum(settings, b"synth.gain", SYNTH_GAIN)
    synth = fs.new_fluid_synth(settings)
    if fs.fluid_synth_sfload(synth, soundfont.encode(), 1) < 0:
        raise SystemExit("cannot load the sound font " + soundfont)
    fs.fluid_synth_program_change(synth, 0, program)
    events = sorted([(s, 1, p) for s, l, p in tune] + [(s + l, 0, p) for s, l, p in tune])
    end = (tune[-1][0] + tune[-1][1] + 1000) * RENDER_RATE // 1000
    out, done = bytearray(), 0

    def write_until(frame):
        nonlocal done
        if frame <= done:
            return
        buf = (ctypes.c_int16 * (2 * (frame - done)))()
        fs.fluid_synth_write_s16(synth, frame - done, buf, 0, 2, buf, 1, 2)
        out.extend(bytes(buf))
        done = frame

    for ms, on, pitch in events:
        write_until(ms * RENDER_RATE // 1000)
        if on:
            fs.fluid_synth_noteon(synth, 0, pitch, 110)
        else:
            fs.fluid_synth_noteoff(synth, 0, pitch)
    write_until(end)
    fs.delete_fluid_synth(synth)
    fs.delete_fluid_settings(settings)
    return [(a + b) // 2 for a, b in struct.iter_unpack("<hh", bytes(out))]


def rendered_wav(cache, name, tune, program, soundfont):
    path = os.path.join(cache, name + ".wav")
    if not os.path.exists(path):
        choir.write_wav(path, fluidsynth_render(tune, program, soundfont), 0)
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
    ap.add_argument("--soundfont", default=os.environ.get("LARKSPUR_SOUNDFONT", "/usr/share/sounds/sf2/default-GM.sf2"))
    ap.add_argument("--cache")
    ap.add_argument("--settings", default="13:4")
    ap.add_argument("--voices", default="tones")
    ap.add_argument("--songs", help="comma-separated words found in the song names")
    args = ap.parse_args()
    settings = [tuple(map(int, s.split(":"))) for s in args.settings.split(",")]
    voices = args.voices.split(",")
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
                        wav = rendered_wav(cache, name, shifted, PROGRAMS[voice], args.soundfont)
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

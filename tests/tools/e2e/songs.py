"""The songs, the sung WAV file and the sample archive of the whole-program
test, written by the test itself.

The karaoke song counts time in milliseconds (500 ticks a quarter note at
120 beats a minute), and no two of its channel messages fall on the same
tick, so the order in which a player must send them is the order of their
times alone."""
import io
import math
import os
import struct
import sys
import wave
import zipfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_midi_fixtures import Track, song  # noqa: E402

TITLE = "Larkspur Test Song"
ARTIST = "The Testers"
# The melody: (start ms, length ms, note) with one syllable each (a lyric
# track needs more than ten). Each pitch lasts three notes, as one analysis
# frame of the singing screen spans 743 ms.
LEAD_MS = 1000
NOTE_MS = 600
MELODY = [(LEAD_MS + NOTE_MS * i, NOTE_MS - 40, note)
          for i, note in enumerate(n for n in (60, 64, 67, 60) for _ in range(3))]
SYLLABLES = ["Lar", "kspur ", "sings ", "/a ", "song ", "for ", "/the ", "test ", "to ", "/hear ",
             "and ", "score"]
PROGRAM = (0, 73)      # channel 0 plays the melody on a flute
CHORDS = (1, 48)       # channel 1 holds a string chord under each note


def _at(track, events):
    """Writes (ms, bytes) events, sorted, as delta times."""
    now = 0
    for ms, body in sorted(events, key=lambda e: e[0]):
        track.raw(ms - now, *body)
        now = ms


def channel_messages():
    """The karaoke song's channel messages as (ms, status, data1, data2), in
    the order of their times, with data2 0 where a message has one data byte
    (as the recording device writes them)."""
    messages = [(0, 0xC0 | PROGRAM[0], PROGRAM[1], 0), (3, 0xC0 | CHORDS[0], CHORDS[1], 0),
                (5, 0xB0 | CHORDS[0], 7, 90)]
    for start, length, note in MELODY:
        messages.append((start, 0x90 | PROGRAM[0], note, 100))
        messages.append((start + length, 0x80 | PROGRAM[0], note, 0))
        messages.append((start + 10, 0x90 | CHORDS[0], note - 12, 60))
        messages.append((start + length - 10, 0x80 | CHORDS[0], note - 12, 0))
    return sorted(messages)


def karaoke_song():
    head = Track().meta(0, 0x03, "Larkspur test")
    for words in ("@KMIDI KARAOKE FILE", "@LENGL", "@T" + TITLE, "@T" + ARTIST):
        head.text(0, words)
    head.tempo(0, 500000).meta(0, 0x58, bytes([4, 2, 24, 8])).end(0)
    lyrics = Track().meta(0, 0x03, "Words")
    now = 0
    for (start, _, _), syllable in zip(MELODY, SYLLABLES):
        lyrics.lyric(start - now, syllable)
        now = start
    lyrics.end(0)
    messages = channel_messages()
    melody = Track().meta(0, 0x03, "Melody")
    _at(melody, [(ms, (s, a, b) if s >> 4 != 0xC else (s, a)) for ms, s, a, b in messages
                 if s & 0x0F == PROGRAM[0]])
    melody.end(0)
    chords = Track().meta(0, 0x03, "Strings")
    _at(chords, [(ms, (s, a, b) if s >> 4 != 0xC else (s, a)) for ms, s, a, b in messages
                 if s & 0x0F == CHORDS[0]])
    chords.end(500)
    return song(1, 500, [head, lyrics, melody, chords])


def plain_song(title, notes):
    """A short .mid song with a title and a few notes, no lyrics."""
    t = Track().meta(0, 0x03, title).text(0, "@T" + title).tempo(0, 500000)
    for i, note in enumerate(notes):
        t.raw(0 if i == 0 else 10, 0x90, note, 90).raw(490, 0x80, note, 0)
    return song(0, 500, [t.end(0)])


def broken_song():
    """A header that promises a track, and a track cut off in its first event."""
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", 400) + b"\x00\x90\x3c"


# A singer a little sharp: the pitch judgement counts a tone to the semitone
# below it, so one sung exactly in tune lies on the border of two.
SHARP_CENTS = 30


def sung_wave(path, rate=11025):
    """The karaoke melody sung in harmonic tones (a fundamental and seven
    overtones falling as 1/h, as a vowel has them), one tone held through
    the notes of one pitch, silent in between."""
    frames = bytearray(int(rate * (MELODY[-1][0] + MELODY[-1][1] + 1000) / 1000) * 2)
    held = []
    for start, length, note in MELODY:
        if held and held[-1][2] == note:
            held[-1] = (held[-1][0], start + length - held[-1][0], note)
        else:
            held.append((start, length, note))
    for start, length, note in held:
        hz = 440.0 * 2 ** ((note - 69 + SHARP_CENTS / 100) / 12)
        first = int(rate * start / 1000)
        count = int(rate * length / 1000)
        for i in range(count):
            fade = min(1.0, i / 200, (count - i) / 200)
            v = fade * sum(9000 / h * math.sin(2 * math.pi * hz * h * i / rate) for h in range(1, 9))
            struct.pack_into("<h", frames, 2 * (first + i), max(-32767, min(32767, int(v))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


SAMPLE_TITLES = {"songs/sample_one.mid": "Sample One", "songs/sample_two.kar": "Sample Two"}


def sample_archive():
    """The archive the import tool downloads: two songs in a folder."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        for i, (name, title) in enumerate(sorted(SAMPLE_TITLES.items())):
            z.writestr(name, plain_song(title, [62 + i, 65 + i, 69 + i]))
    return data.getvalue()


def write_song_folder(folder):
    """The folder the import wizard walks: the karaoke song, a .mid, a copy
    of it in a subfolder, a broken .mid and a text file. Returns the paths by
    role."""
    os.makedirs(os.path.join(folder, "more"), exist_ok=True)
    paths = {"kar": os.path.join(folder, "larkspur_test.kar"),
             "mid": os.path.join(folder, "other_tune.mid"),
             "copy": os.path.join(folder, "more", "other_tune.mid"),
             "broken": os.path.join(folder, "broken.mid"),
             "text": os.path.join(folder, "notes.txt")}
    contents = {"kar": karaoke_song(), "mid": plain_song("Other Tune", [60, 62, 64, 65]),
                "broken": broken_song(), "text": b"Not a song.\n"}
    contents["copy"] = contents["mid"]
    for role, path in paths.items():
        with open(path, "wb") as f:
            f.write(contents[role])
    return paths

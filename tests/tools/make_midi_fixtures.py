#!/usr/bin/env python3
"""Writes the small MIDI songs of tests/data/midi/.

Each file shows one side of the format the engine must read: running
status, system-exclusive messages split into packets, meta events of every
kind, karaoke text events, tempo changes, formats 0, 1 and 2 and SMPTE time.
Run it again after changing it; the files are committed so the tests need no
Python.

With --many-tracks it writes instead one song of COUNT tracks, each holding
one half-second note, the notes' starts spread evenly over SPREAD ms (0: all
at once), for trying the player on songs of many tracks (midi_play).

usage: make_midi_fixtures.py [OUTPUT_FOLDER]
       make_midi_fixtures.py --many-tracks COUNT SPREAD OUTPUT_FILE
"""
import os
import struct
import sys


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self):
        self.data = bytearray()

    def raw(self, delta, *body):
        self.data += varlen(delta) + bytes(body)
        return self

    def meta(self, delta, kind, payload):
        if isinstance(payload, str):
            payload = payload.encode("latin-1")
        self.data += varlen(delta) + bytes([0xFF, kind]) + varlen(len(payload)) + payload
        return self

    def text(self, delta, words):
        return self.meta(delta, 0x01, words)

    def lyric(self, delta, words):
        return self.meta(delta, 0x05, words)

    def tempo(self, delta, usec):
        return self.meta(delta, 0x51, struct.pack(">I", usec)[1:])

    def sysex(self, delta, status, payload):
        self.data += varlen(delta) + bytes([status]) + varlen(len(payload)) + bytes(payload)
        return self

    def end(self, delta=0):
        return self.meta(delta, 0x2F, b"")

    def chunk(self):
        return b"MTrk" + struct.pack(">I", len(self.data)) + bytes(self.data)


def song(fmt, division, tracks):
    header = b"MThd" + struct.pack(">IHHh", 6, fmt, len(tracks), division)
    return header + b"".join(t.chunk() for t in tracks)


def running_status():
    t = Track()
    t.meta(0, 0x03, "Running status")
    t.meta(0, 0x58, bytes([4, 2, 24, 8]))
    t.meta(0, 0x59, bytes([0xFD, 1]))  # three flats, minor
    t.tempo(0, 600000)
    t.raw(0, 0xC0, 5).raw(0, 25)           # program change, then running status
    t.raw(0, 0xB0, 7, 100).raw(0, 10, 64)  # two controllers with one status
    t.raw(0, 0x91, 60, 90).raw(240, 64, 90).raw(240, 67, 90)
    t.raw(240, 60, 0).raw(0, 64, 0).raw(0, 67, 0)  # releases as velocity 0
    t.raw(0, 0xE1, 0x00, 0x40).raw(120, 0x7F, 0x7F)
    t.raw(0, 0xD1, 80).raw(60, 40)
    t.raw(0, 0xA1, 60, 30)
    t.tempo(480, 400000)
    t.raw(0, 0x81, 60, 0)
    t.raw(960, 0x9F, 72, 127).raw(480, 0x8F, 72, 0)
    t.end(0)
    return song(0, 480, [t])


def sysex_and_meta():
    t = Track()
    t.meta(0, 0x00, bytes([0, 7]))                 # sequence number
    for kind, words in [(1, "Text event"), (2, "(c) nobody"), (3, "All kinds"),
                        (4, "Piano"), (5, "La"), (6, "Verse"), (7, "Cue")]:
        t.meta(0, kind, words)
    t.meta(0, 0x20, bytes([3]))                    # channel prefix
    t.meta(0, 0x21, bytes([1]))                    # port
    t.meta(0, 0x54, bytes([1, 2, 3, 4, 5]))        # SMPTE offset
    t.meta(0, 0x7F, bytes([0x00, 0x20, 0x29, 1]))  # sequencer specific
    t.meta(0, 0x60, bytes([9, 8, 7]))              # a type no standard names
    t.meta(0, 0x01, b"with \x00 zero")
    t.sysex(10, 0xF0, [0x43, 0x10, 0x4C, 0x00, 0xF7])       # one whole message
    t.sysex(20, 0xF0, [0x43, 0x12, 0x00])                   # first packet ...
    t.sysex(30, 0xF7, [0x01, 0x02])                         # ... a middle one ...
    t.sysex(40, 0xF7, [0x03, 0xF7])                         # ... and the last
    t.sysex(50, 0xF7, [0x01, 0x02])                         # an escape
    t.sysex(0, 0xF0, [0x7E, 0x7F, 0x09, 0x01, 0xF7])        # GM on
    t.raw(5, 0x90, 60, 100).raw(100, 0x80, 60, 0)
    t.end(10)
    return song(0, 96, [t])


def karaoke():
    """A .kar song: the words as Text events ("/" new line, "\\" new verse)."""
    syllables = ["@KMIDI KARAOKE FILE", "@V0100", "@IFixture", "@LENGL",
                 "@TFixture Song", "@TNobody", "@Tby the test"]
    words = ["\\Hel", "lo ", "lit", "tle ", "song ", "/sing ", "a", "long ", "with ", "me ",
             "/and ", "the ", "words ", "will ", "come ", "\\one ", "by ", "one ", "to ",
             "you ", "/la ", "la ", "la"]
    step = 240
    head = Track()
    head.meta(0, 0x03, "Fixture Song")
    for s in syllables:
        head.text(0, s)
    head.tempo(0, 500000)
    head.meta(0, 0x58, bytes([4, 2, 24, 8]))
    head.tempo(step * 8, 750000)
    head.tempo(step * 8, 450000)
    head.end(0)
    lyrics = Track()
    lyrics.meta(0, 0x03, "Words")
    lyrics.text(0, "@LENGL")
    first = True
    for w in words:
        lyrics.text(step * 2 if first else step, w)
        first = False
    lyrics.end(0)
    melody = Track()
    melody.meta(0, 0x03, "Melody")
    melody.raw(0, 0xC3, 73)
    pitch = [60, 62, 64, 65, 67, 69, 71, 72]
    melody.raw(step * 2, 0x93, pitch[0], 100)
    for i in range(1, len(words)):
        melody.raw(step - 20, 0x83, pitch[(i - 1) % 8], 0)
        melody.raw(20, 0x93, pitch[i % 8], 100)
    melody.raw(step, 0x83, pitch[(len(words) - 1) % 8], 0)
    melody.end(0)
    bass = Track()
    bass.meta(0, 0x03, "Bass")
    bass.raw(0, 0xC1, 33)
    for i in range(len(words) // 2 + 1):
        bass.raw(0 if i == 0 else 2, 0x91, 36 + (i % 3) * 5, 90)
        bass.raw(step * 2 - 2, 36 + (i % 3) * 5, 0)
    bass.end(0)
    return song(1, 120, [head, lyrics, melody, bass])


def lyric_events():
    """Lyric events (type 5) on their own track and the melody on channel 4."""
    words = ["Ly", "rics ", "come ", "as ", "ly", "ric ", "e", "vents ", "in ", "this ", "one ",
             "song ", "here"]
    step = 192
    head = Track().meta(0, 0x03, "Conductor").text(0, "@TLyric Song").tempo(0, 545455)
    head.tempo(step * 6, 500000).end(0)
    words_track = Track().meta(0, 0x03, "Lyrics")
    for i, w in enumerate(words):
        words_track.lyric(step if i else 0, w)
    words_track.end(0)
    tune = Track().meta(0, 0x03, "Voice")
    for i in range(len(words)):
        tune.raw(0, 0x94, 64 + i % 5, 80).raw(step - 1, 0x84, 64 + i % 5, 0).raw(1, 0xB4, 11, 100)
    tune.end(0)
    pad = Track().meta(0, 0x03, "Pad")
    for i in range(len(words) * 3):
        pad.raw(0, 0x95, 48 + i % 7, 50).raw(step // 3, 0x85, 48 + i % 7, 0)
    pad.end(0)
    return song(1, 192, [head, words_track, tune, pad])


def format2():
    """Two independent patterns, each with its own tempo."""
    a = Track().meta(0, 0x03, "Pattern A").tempo(0, 1000000)
    a.raw(0, 0x90, 60, 100).raw(100, 0x80, 60, 0).tempo(0, 250000)
    a.raw(100, 0x90, 62, 100).raw(100, 0x80, 62, 0).end(0)
    b = Track().meta(0, 0x03, "Pattern B")
    b.raw(0, 0x99, 36, 120).raw(100, 0x89, 36, 0).raw(100, 0x99, 38, 120).raw(100, 0x89, 38, 0)
    b.end(0)
    return song(2, 100, [a, b])


def smpte():
    """25 frames a second, 40 ticks a frame: one tick is one millisecond."""
    t = Track().meta(0, 0x03, "SMPTE").tempo(0, 1000000)
    t.raw(0, 0x90, 60, 100).raw(1000, 0x80, 60, 0).tempo(0, 250000)
    t.raw(250, 0x90, 64, 100).raw(1, 0x80, 64, 0).end(0)
    return song(0, -(25 << 8) + 40, [t])


def tempo_map():
    """A format 1 song whose only tempo lies late in the second track."""
    a = Track().meta(0, 0x03, "Notes")
    for i in range(8):
        a.raw(0 if i == 0 else 240, 0x90, 60 + i, 100).raw(240, 0x80, 60 + i, 0)
    a.end(0)
    b = Track().meta(0, 0x03, "Tempo").tempo(960, 1000000).tempo(960, 500000).end(0)
    return song(1, 480, [a, b])


def many_tracks(count, spread_ms):
    """count tracks of one 500 ms note each, starting over spread_ms."""
    tracks = []
    for t in range(count):
        start = t * spread_ms // count
        channel, note = t % 16, 36 + t % 60
        tracks.append(Track().raw(start, 0x90 | channel, note, 90)
                      .raw(500, 0x80 | channel, note, 0).end(0))
    return song(1, 500, tracks)


FIXTURES = {
    "running_status.mid": running_status,
    "sysex_and_meta.mid": sysex_and_meta,
    "karaoke.kar": karaoke,
    "lyric_events.mid": lyric_events,
    "format2.mid": format2,
    "smpte.mid": smpte,
    "tempo_map.mid": tempo_map,
}


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--many-tracks":
        with open(sys.argv[4], "wb") as f:
            f.write(many_tracks(int(sys.argv[2]), int(sys.argv[3])))
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "midi")
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Cross-checks the engine's MIDI reader against midicsv, an independent one.

For every MIDI file of a folder, midi_dump (the engine) and midicsv must find
the same header and, track by track, the same events at the same ticks with
the same data. midicsv names each event kind and decodes its data; this
script turns its rows back into bytes. It reports split system-exclusive
messages packet by packet, which the engine joins into one event at the tick
of the last packet; the script joins them the same way.

usage: midicsv_crosscheck.py MIDI_DUMP FOLDER
"""
import os
import subprocess
import sys

TEXT_TYPES = {"Text_t": 1, "Copyright_t": 2, "Title_t": 3, "Instrument_name_t": 4,
              "Lyric_t": 5, "Marker_t": 6, "Cue_point_t": 7}
CHANNEL_TYPES = {"Note_off_c": 0x80, "Note_on_c": 0x90, "Poly_aftertouch_c": 0xA0,
                 "Control_c": 0xB0, "Program_c": 0xC0, "Channel_aftertouch_c": 0xD0,
                 "Pitch_bend_c": 0xE0}


def unquote(field):
    """Bytes of a midicsv string: "" is a quote, \\\\ a backslash, \\ooo an octal byte."""
    assert field.startswith('"') and field.endswith('"'), field
    body, out, i = field[1:-1], bytearray(), 0
    while i < len(body):
        c = body[i]
        if c == "\\" and body[i + 1:i + 2] == "\\":
            out.append(0x5C)
            i += 2
        elif c == "\\" and body[i + 1:i + 4].isdigit():
            out.append(int(body[i + 1:i + 4], 8))
            i += 4
        elif c == '"':
            out.append(0x22)
            i += 2
        else:
            out += c.encode("latin-1")
            i += 1
    return bytes(out)


def event(track, tick, kind, *fields):
    return (track, tick, kind) + tuple(fields)


def from_midicsv(path):
    """(header, events) with events as (track, tick, kind, ...) tuples."""
    text = subprocess.run(["midicsv", path], check=True, capture_output=True).stdout.decode("latin-1")
    header, events, pending = None, [], None
    for line in text.splitlines():
        parts = line.split(", ", 3)
        track, tick, kind = int(parts[0]) - 1, int(parts[1]), parts[2]
        rest = parts[3] if len(parts) > 3 else ""
        numbers = lambda: [int(x) for x in rest.split(", ")]
        if kind == "Header":
            header = tuple(numbers())
        elif kind in ("Start_track", "End_of_file"):
            continue
        elif kind in CHANNEL_TYPES:
            n = numbers()
            status = CHANNEL_TYPES[kind]
            if status == 0xE0:
                n = [n[0], n[1] & 0x7F, n[1] >> 7]
            n += [0] * (3 - len(n))
            events.append(event(track, tick, "ch", status, *n))
        elif kind in TEXT_TYPES:
            events.append(event(track, tick, "meta", TEXT_TYPES[kind], unquote(rest)))
        elif kind in ("System_exclusive", "System_exclusive_packet"):
            data = bytes(numbers()[1:])
            if kind == "System_exclusive":
                if data.endswith(b"\xf7"):
                    events.append(event(track, tick, "sysex", 1, data))
                else:
                    pending = data
            elif pending is not None:
                pending += data
                if data.endswith(b"\xf7"):
                    events.append(event(track, tick, "sysex", 1, pending))
                    pending = None
            else:
                events.append(event(track, tick, "sysex", 0, data))
        else:
            events.append(event(track, tick, "meta", *meta_bytes(kind, rest)))
    return header, events


def meta_bytes(kind, rest):
    """Type and data bytes of a non-text meta event row."""
    n = [int(x) for x in rest.split(", ")] if rest and not rest.endswith('"') else []
    if kind == "End_track":
        return 0x2F, b""
    if kind == "Sequence_number":
        return 0x00, n[0].to_bytes(2, "big")
    if kind == "Channel_prefix":
        return 0x20, bytes(n)
    if kind == "MIDI_port":
        return 0x21, bytes(n)
    if kind == "Tempo":
        return 0x51, n[0].to_bytes(3, "big")
    if kind == "SMPTE_offset":
        return 0x54, bytes(n)
    if kind == "Time_signature":
        return 0x58, bytes(n)
    if kind == "Key_signature":
        key, mode = rest.split(", ")
        return 0x59, bytes([int(key) & 0xFF, 1 if mode == '"minor"' else 0])
    if kind == "Sequencer_specific":
        return 0x7F, bytes(n[1:])
    if kind == "Unknown_meta_event":
        return n[0], bytes(n[2:])
    raise ValueError("midicsv row of an unknown kind: " + kind)


def from_midi_dump(tool, path):
    """(load line, header, events) as the engine reads the file."""
    lines = subprocess.run([tool, path], check=True, capture_output=True).stdout.decode("latin-1").splitlines()
    load = lines[0]
    header = tuple(int(x) for x in lines[1].split()[1:])
    events = []
    for line in lines[2:]:
        f = line.split(",")
        if len(f) < 4:
            continue
        track, tick, kind = int(f[0]), int(f[1]), f[3]
        if kind == "ch":
            events.append(event(track, tick, "ch", int(f[4], 16), *(int(x) for x in f[5:8])))
        elif kind == "meta":
            data = bytes.fromhex(f[6])
            assert len(data) == int(f[5]), line
            events.append(event(track, tick, "meta", int(f[4]), data))
        else:
            data = bytes.fromhex(f[6])
            assert len(data) == int(f[5]), line
            events.append(event(track, tick, "sysex", int(f[4]), data))
    return load, header, events


def main():
    tool, folder = sys.argv[1], sys.argv[2]
    failures = 0
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith((".mid", ".kar")))
    for name in names:
        path = os.path.join(folder, name)
        load, header, ours = from_midi_dump(tool, path)
        their_header, theirs = from_midicsv(path)
        problems = []
        if not load.startswith("load 0 "):
            problems.append("engine did not load it: " + load)
        if header != their_header:
            problems.append("header %s, midicsv %s" % (header, their_header))
        for i, (a, b) in enumerate(zip(ours, theirs)):
            if a != b:
                problems.append("event %d: engine %s, midicsv %s" % (i, a, b))
                break
        if len(ours) != len(theirs):
            problems.append("engine has %d events, midicsv %d" % (len(ours), len(theirs)))
        status = "ok" if not problems else "DIFFERS"
        print("%s: %s (%d events)" % (name, status, len(ours)))
        for p in problems:
            print("  " + p)
        failures += bool(problems)
    if not names:
        print("no MIDI files in " + folder)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

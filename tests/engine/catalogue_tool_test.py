#!/usr/bin/env python3
"""Drives catalogue_tool as the import tool and the jukebox would use a
catalogue: add songs, list, rate one, save; and checks that a catalogue held
by another process is refused.

usage: catalogue_tool_test.py CATALOGUE_TOOL MIDI_FOLDER
"""
import fcntl
import os
import subprocess
import sys
import tempfile


def run(tool, *args, ok=True):
    result = subprocess.run([tool, *args], capture_output=True, text=True, errors="replace")
    if ok and result.returncode != 0:
        raise AssertionError("%s failed: %s" % (args, result.stderr))
    return result


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    tool, folder = sys.argv[1], sys.argv[2]
    songs = sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith((".mid", ".kar")))
    with tempfile.TemporaryDirectory() as work:
        catalogue = os.path.join(work, "jukebox.dat")
        check(run(tool, catalogue, "add", *songs).stdout == "added %d\n" % len(songs), "first import")
        check(run(tool, catalogue, "add", *songs).stdout == "added 0\n", "a second import adds nothing")

        lines = run(tool, catalogue, "list").stdout.splitlines()
        check(len(lines) == len(songs), "one line per song: %s" % lines)
        karaoke = [l for l in lines if "karaoke.kar" in l]
        check(len(karaoke) == 1 and karaoke[0].split("\t")[1:3] == ["Fixture Song", "Nobody"], karaoke)
        check("\tlyric 1 0\tmelody 2 3\t" in karaoke[0], karaoke[0])

        run(tool, catalogue, "rate", "2", "4")
        rated = run(tool, catalogue, "list").stdout.splitlines()
        changed = [i for i in range(len(lines)) if lines[i] != rated[i]]
        check(changed == [2] and "\trating 4\t" in rated[2], "only song 2 is rated: %s" % changed)
        check(run(tool, catalogue, "rate", "99", "1", ok=False).returncode == 1, "no song 99")

        run(tool, catalogue, "save")
        check(run(tool, catalogue, "list").stdout.splitlines() == rated, "a save keeps every song")

        with open(catalogue, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            refused = run(tool, catalogue, "list", ok=False)
            check(refused.returncode == 1 and "in use" in refused.stderr, refused.stderr)
    print("catalogue_tool: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

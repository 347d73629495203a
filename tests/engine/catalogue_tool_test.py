#!/usr/bin/env python3
"""Drives catalogue_tool as the import tool and the jukebox would use a
catalogue: add songs, list, rate one, save; and checks that a catalogue held
by another process is refused, that a mistyped command touches nothing,
that every failure is told, and that a damaged catalogue is repaired aloud.

usage: catalogue_tool_test.py CATALOGUE_TOOL MIDI_FOLDER
"""
import fcntl
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile


def run(tool, *args, ok=True, file_size_limit=None):
    def limit():
        if file_size_limit is not None:  # as if the disk were full past this size
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write fails instead of ending the tool
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, resource.RLIM_INFINITY))
    result = subprocess.run([tool, *args], capture_output=True, text=True, errors="replace", timeout=60,
                            preexec_fn=limit)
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
        check_mistakes(tool, work, songs)
        check_failures_are_told(tool, work, songs)
        check_repair_is_told(tool, work, catalogue)
    print("catalogue_tool: ok")
    return 0


def check_mistakes(tool, work, songs):
    """A mistyped command is refused before anything is opened or created."""
    song = os.path.join(work, "song.mid")
    shutil.copy(songs[0], song)
    with open(song, "rb") as f:
        original = f.read()
    for args in ([song, "lst"], ["add", song], [song, "list", "extra"], [song, "rate", "0"], [song, "add"]):
        result = run(tool, *args, ok=False)
        check(result.returncode == 2 and "usage" in result.stderr, (args, result.returncode, result.stderr))
    with open(song, "rb") as f:
        check(f.read() == original, "the song was not touched")
    check(not os.path.exists(song + ".bad") and not os.path.exists("add"), os.listdir(work))

    catalogue = os.path.join(work, "rated.dat")
    run(tool, catalogue, "add", songs[0])
    before = run(tool, catalogue, "list").stdout
    for stars in ("6", "-1", "3x"):
        check(run(tool, catalogue, "rate", "0", stars, ok=False).returncode == 2, "rating %r refused" % stars)
    check(run(tool, catalogue, "list").stdout == before, "no rating changed")
    run(tool, catalogue, "rate", "0", "5")
    check("\trating 5\t" in run(tool, catalogue, "list").stdout, "5 stars taken")


def check_failures_are_told(tool, work, songs):
    catalogue = os.path.join(work, "told.dat")
    not_a_song = os.path.join(work, "notes.mid")
    with open(not_a_song, "w") as f:
        f.write("not a song")
    result = run(tool, catalogue, "add", not_a_song, ok=False)
    check(result.returncode == 1 and result.stdout == "added 0\n" and "not a MIDI song" in result.stderr, result)

    # A named pipe under a song's name is refused at once, not waited on.
    pipe = os.path.join(work, "pipe.mid")
    os.mkfifo(pipe)
    result = run(tool, catalogue, "add", pipe, ok=False)
    check(result.returncode == 1 and pipe in result.stderr and "not a regular file" in result.stderr, result)
    result = run(tool, pipe, "list", ok=False)
    check(result.returncode == 1 and pipe in result.stderr and "not a regular file" in result.stderr, result)

    # A full disk: the song is not counted as added.
    size = os.path.getsize(catalogue)
    result = run(tool, catalogue, "add", songs[0], ok=False, file_size_limit=size + 64)
    check(result.returncode == 1 and result.stdout == "added 0\n" and "Cannot add" in result.stderr, result)
    check(os.path.getsize(catalogue) == size and run(tool, catalogue, "list").stdout == "", "nothing stored")
    fresh = os.path.join(work, "fresh.dat")
    result = run(tool, fresh, "add", songs[0], ok=False, file_size_limit=0)
    check(result.returncode == 1 and fresh in result.stderr, result)

    # A save with nothing to write leaves the catalogue as it is, even where
    # it could not write a new one.
    os.mkdir(os.path.join(work, "told.001_TMP"))
    before = os.stat(catalogue)
    run(tool, catalogue, "save")
    check(os.stat(catalogue).st_ino == before.st_ino, "the catalogue was replaced")
    # One with something to write (older copies of its songs to drop) that
    # cannot make its temporary file says why.
    run(tool, catalogue, "add", songs[0])
    with open(catalogue, "rb") as f:
        whole = f.read()
    with open(catalogue, "ab") as f:
        f.write(whole[67:])  # every record again after the 67 bytes of the version and the count
    result = run(tool, catalogue, "save", ok=False)
    check(result.returncode == 1 and "not saved" in result.stderr and "told.001_TMP" in result.stderr, result)


def check_repair_is_told(tool, work, catalogue):
    with open(catalogue, "rb") as f:
        whole = f.read()
    songs = len(run(tool, catalogue, "list").stdout.splitlines())
    with open(catalogue, "wb") as f:
        f.write(whole[:-50])  # the last record torn
    result = run(tool, catalogue, "list")
    check(len(result.stdout.splitlines()) == songs - 1, result.stdout)
    check("was damaged" in result.stderr and '"%s.bad"' % catalogue in result.stderr, result.stderr)
    check("%d songs were recovered, 1 could not be read" % (songs - 1) in result.stderr, result.stderr)
    with open(catalogue + ".bad", "rb") as f:
        check(f.read() == whole[:-50], "the damaged copy is the damaged file")
    check(run(tool, catalogue, "list").stderr == "", "repaired once, then sound")


if __name__ == "__main__":
    sys.exit(main())

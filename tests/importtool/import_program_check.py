#!/usr/bin/env python3
"""LKSNetImport end to end, headless: a program folder of its own, the HTTP
fixture on 127.0.0.1 serving a two-song archive, OK pressed by an input
script. The songs must land flat in data/music/default and in the catalogue,
the archive must be gone and the program must end by itself with code 0.

    import_program_check.py LKSNetImport http_fixture.py catalogue_tool
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile


def song(number):
    """A small standard MIDI file; its track name makes it a song of its own."""
    name = b"Song %d" % number
    track = b"\x00\xff\x03" + bytes([len(name)]) + name
    track += b"\x00\x90\x3c\x64\x83\x60\x80\x3c\x00\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track


def main():
    program, fixture, catalogue_tool = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="larkspur-import-")
    try:
        folder = os.path.join(work, "program")
        os.makedirs(os.path.join(folder, "data", "music"))
        shutil.copy(program, os.path.join(folder, "LKSNetImport"))
        archive = os.path.join(work, "default.zip")
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("songs/a.mid", song(1))
            z.writestr("songs/b.kar", song(2))
        server = subprocess.Popen([sys.executable, fixture, archive], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        port = int(server.stdout.readline().split()[1])
        with open(os.path.join(folder, "LKSNetImport.ini"), "w") as ini:
            ini.write("[Download]\nhost=http://127.0.0.1:%d/ok\nconnect.timeout=5\nstall.timeout=5\n" % port)
        script = os.path.join(work, "ok.script")
        with open(script, "w") as s:
            s.write('waitwindow "caption:Larkspur Import Tool"\nkey Enter\n'
                    'waitclosed "caption:Larkspur Import Tool" 20000\n')
        env = dict(os.environ, LARKSPUR_HEADLESS="1", LARKSPUR_INPUT_SCRIPT=script)
        for name in ("DISPLAY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"):
            env.pop(name, None)
        run = subprocess.run([os.path.join(folder, "LKSNetImport")], env=env, timeout=60,
                             capture_output=True, text=True)
        server.stdin.close()
        requests = server.stdout.read()
        server.wait()
        problems = []
        if run.returncode != 0:
            problems.append("exit code %d: %s%s" % (run.returncode, run.stdout, run.stderr))
        unpacked = sorted(os.listdir(os.path.join(folder, "data", "music", "default")))
        if unpacked != ["a.mid", "b.kar"]:
            problems.append("data/music/default holds %s" % unpacked)
        listed = subprocess.run([catalogue_tool, os.path.join(folder, "data", "jukebox.dat"), "list"],
                                capture_output=True, text=True).stdout.splitlines()
        songs = sorted(os.path.basename(line.split("locations ")[-1]) for line in listed)
        if songs != ["a.mid", "b.kar"]:
            problems.append("the catalogue holds %s" % songs)
        if "request /ok/update/music/default.zip agent=Mozilla/3.0 (compatible) accept=*/*" not in requests:
            problems.append("requests: %r" % requests)
        for p in problems:
            print("FAIL " + p)
        print("LKSNetImport: %s" % ("imported a.mid b.kar" if not problems else "failed"))
        return 1 if problems else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

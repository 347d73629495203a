#!/usr/bin/env python3
"""The whole program end to end, as a user meets it.

    larkspur_e2e.py [--xvfb] [--out DIR] [--keep] [--build DIR]

In a temporary program folder (copies of the programs and the built data of
BUILD/bin, without "Larkspur.ini") it writes a folder of songs and a WAV file
that sings the karaoke song's melody, runs LKSNetImport against the HTTP
fixture serving two sample songs, then Larkspur twice, each driven by its
script from tests/tools/e2e/: the first start sets the devices in the audio
screen (test chord included) and imports the song folder through the wizard;
the second sings the karaoke song, enters a name in the high-score dialog and
rates the song, while a second instance starts and ends on the catalogue's
lock. Each check prints "ok <check>" or "FAIL <check>: <detail>"; the exit
status is 1 when one failed (77: what --xvfb needs is missing).

Headless by default (LARKSPUR_HEADLESS=1 on one 1024x768 monitor); --xvfb
runs the same on the X11 presenter under a private Xvfb and keeps a picture
of every screen in --out (default BUILD/test-output/e2e/), none of which may
be one flat colour. The programs' logs go to --out as well (logs-headless/,
logs-xvfb/); --keep keeps the temporary folder.

The single-instance marker is an abstract socket, shared by every process of
the user: the programs get an instance prefix of the test's own
(LARKSPUR_INSTANCE_PREFIX), and where it can, the test also runs in a network
namespace of its own, so that other runs of the program do not meet it.
"""
import argparse
import configparser
import fcntl
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from e2e import songs  # noqa: E402

NAMESPACE_MARK = "LARKSPUR_E2E_NAMESPACE"
RUN_SECONDS = 300
CHORD = [(0x91, 51, 50), (0x91, 55, 50), (0x91, 60, 50), (0xB1, 123, 0), (0xB1, 120, 0)]
INI_KEYS = {("Defaults", "Skin"): "default", ("Defaults", "click.on"): "1",
            **{("user", "category.%d" % i): "Custom list" for i in range(1, 6)}}
DEVICES = {("Device", "midi.out"): "1", ("Device", "wave.in"): "0"}
SINGER = "TESTER"


class Checks:
    def __init__(self):
        self.failed = 0

    def ok(self, name):
        print("ok " + name, flush=True)

    def fail(self, name, detail):
        self.failed += 1
        print("FAIL %s: %s" % (name, detail), flush=True)

    def expect(self, name, problems):
        """ok when the list of problems is empty, else one FAIL with all of them."""
        if problems:
            self.fail(name, "; ".join(problems))
        else:
            self.ok(name)
        return not problems


# ---- the private network namespace ----

def rerun_in_namespace():
    """Runs this test again in a user and network namespace of its own; None
    when the system does not allow one."""
    if os.environ.get(NAMESPACE_MARK) or shutil.which("unshare") is None:
        return None
    if subprocess.run(["unshare", "-rn", "true"], capture_output=True).returncode != 0:
        return None
    env = dict(os.environ, **{NAMESPACE_MARK: "1"})
    return subprocess.call(["unshare", "-rn", sys.executable, os.path.abspath(__file__)] + sys.argv[1:],
                           env=env)


def loopback_up():
    """A new network namespace starts with its loopback interface down."""
    siocgifflags, siocsifflags, iff_up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH14s", b"lo", 0, b"")
        flags = struct.unpack("16sH14s", fcntl.ioctl(s, siocgifflags, request))[1]
        fcntl.ioctl(s, siocsifflags, struct.pack("16sH14s", b"lo", flags | iff_up, b""))


# ---- the program folder and the songs ----

def lay_out_program(build, folder):
    """Copies of the programs, the language library and data/ (the built data
    only: no catalogue, no temporary files), without "Larkspur.ini"."""
    source = os.path.join(build, "bin")
    os.makedirs(folder)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if name.lower() == "larkspur.ini":
            continue
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(folder, name),
                            ignore=shutil.ignore_patterns("jukebox.dat", "tmp", "*.001_TMP"))
        else:
            shutil.copy2(path, os.path.join(folder, name))
    shutil.rmtree(os.path.join(folder, "data", "music"), ignore_errors=True)
    os.makedirs(os.path.join(folder, "data", "music"))


def prepare_work(build, work, folder):
    """Lays out under `work` a home, a bin folder holding the fake browser, the
    program folder `folder` (lay_out_program), a folder of songs and the WAV
    that sings them; returns the songs' folder, their paths and the WAV."""
    os.makedirs(os.path.join(work, "home"))
    os.makedirs(os.path.join(work, "bin"))
    opener = os.path.join(build, "tools", "fake_opener")
    if os.path.exists(opener):  # no browser may open, whatever a screen does
        os.symlink(opener, os.path.join(work, "bin", "xdg-open"))
    lay_out_program(build, folder)
    songs_folder = os.path.join(work, "songs")
    paths = songs.write_song_folder(songs_folder)
    wav = os.path.join(work, "sung.wav")
    songs.sung_wave(wav)
    return songs_folder, paths, wav


def program_environment(work, script, wav, instance_prefix):
    """The environment of a program run under `work` (prepare_work): none of
    the caller's LARKSPUR_ keys, display or proxies; the input script, the WAV
    as the sung input, sounds and synthesizer written to files, the fake
    browser first on PATH, and an instance marker of the run's own."""
    dropped = ("display", "wayland_display", "http_proxy", "https_proxy", "all_proxy", "no_proxy")
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LARKSPUR_") and k.lower() not in dropped}
    env.update(HOME=os.path.join(work, "home"), LARKSPUR_INPUT_SCRIPT=script,
               LARKSPUR_WAVE_IN=wav, LARKSPUR_SOUND_RECORD=os.path.join(work, "sounds.txt"),
               LARKSPUR_SYNTH_AUDIO_DRIVER="file",
               LARKSPUR_SYNTH_AUDIO_FILE=os.path.join(work, "synth.raw"),
               LARKSPUR_FAKE_OPENER_LOG=os.path.join(work, "opener.log"), LARKSPUR_RANDOM_SEED="1",
               LARKSPUR_INSTANCE_PREFIX=instance_prefix,
               PATH=os.path.join(work, "bin") + os.pathsep + os.environ.get("PATH", ""))
    return env


def set_download_host(folder, host):
    path = os.path.join(folder, "LKSNetImport.ini")
    with open(path) as f:
        text = f.read()
    text, count = re.subn(r"(?m)^host=.*$", "host=" + host, text)
    if count == 0:
        text += "[Download]\nhost=%s\n" % host
    with open(path, "w") as f:
        f.write(text)


def fill_script(source, path, values, shot):
    """Writes the script `source` to `path` with its {values} filled in; each
    "@shot NAME" line becomes the lines shot(NAME) returns."""
    with open(source) as f:
        lines = f.read().splitlines()
    result = []
    for line in lines:
        if line.startswith("@shot "):
            result += shot(line.split()[1])
            continue
        for key, value in values.items():
            line = line.replace("{%s}" % key, value)
        result.append(line)
    with open(path, "w") as f:
        f.write("\n".join(result) + "\n")
    return path


def drive_script(name, work, out, shots, values):
    """The script from tests/tools/e2e/ with its values filled in; "@shot NAME"
    lines become pictures (kept in `shots`) or are left out."""
    def shot(picture_name):
        if shots is None:
            return []
        picture = os.path.join(out, picture_name + ".png")
        if os.path.exists(picture):
            os.remove(picture)
        shots.append(picture)
        return ["saveshown " + picture]

    return fill_script(os.path.join(HERE, "e2e", name), os.path.join(work, name), values, shot)


# ---- running the programs ----

class Run:
    """One program run with its output kept line by line; `watch` is called
    with each line of stderr as it comes."""

    def __init__(self, label, command, env, cwd, logs, watch=None):
        self.label = label
        self.logs = logs
        self.script = env["LARKSPUR_INPUT_SCRIPT"]
        self.process = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        errors="replace", start_new_session=True)
        self.stdout, self.stderr = [], []
        self.readers = [threading.Thread(target=self.read, args=(self.process.stdout, self.stdout, None)),
                        threading.Thread(target=self.read, args=(self.process.stderr, self.stderr, watch))]
        for reader in self.readers:
            reader.start()

    @staticmethod
    def read(stream, lines, watch):
        for line in stream:
            lines.append(line.rstrip("\n"))
            if watch:
                watch(line.rstrip("\n"))

    def wait_for(self, event, seconds=RUN_SECONDS):
        """Whether the event came before the program ended or the time ran out."""
        for _ in range(seconds * 4):
            if event.wait(0.25):
                return True
            if self.process.poll() is not None:
                return event.is_set()
        return False

    def finish(self, seconds=RUN_SECONDS):
        """The exit status; None when the program had to be killed (its stacks
        are saved first)."""
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            status = None
            self.save_stacks()
        try:  # the program and what it started (the synthesizer host) end together
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for reader in self.readers:
            reader.join(10)
        with open(os.path.join(self.logs, self.label + ".log"), "w") as f:
            f.write("exit status %s\n--- stdout\n%s\n--- stderr\n%s\n"
                    % (status, "\n".join(self.stdout), "\n".join(self.stderr)))
        failure_picture = self.script + ".fail.png"  # the screen when a command failed
        if os.path.exists(failure_picture):
            shutil.copy(failure_picture, os.path.join(self.logs, self.label + ".fail.png"))
        return status

    def save_stacks(self):
        """Where each thread of the program and of what it started stands, in
        LABEL.stacks.txt beside its log: a hung run tells where it hung."""
        with open(os.path.join(self.logs, self.label + ".stacks.txt"), "w") as f:
            if shutil.which("gdb") is None:
                f.write("(no gdb to read the stacks with)\n")
                return
            for pid in process_group(self.process.pid):
                f.write("--- process %d: %s\n" % (pid, command_line(pid)))
                f.flush()
                try:
                    subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt"],
                                   stdin=subprocess.DEVNULL, stdout=f, stderr=subprocess.STDOUT, timeout=120)
                except subprocess.TimeoutExpired:
                    f.write("(gdb took more than 120 s)\n")

    def script_problems(self):
        """The drive script's failure lines, or the lack of any report."""
        failures = [line for line in self.stderr if line.startswith("fail ")]
        if not failures and not any(line.startswith("ok ") for line in self.stderr):
            return ["the drive script reported nothing"]
        return failures


def process_group(group):
    """The ids of the processes in the process group, the leader first."""
    members = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rpartition(")")[2].split()
        except OSError:
            continue
        if int(fields[2]) == group:  # after the state and the parent: the group
            members.append(int(name))
    return sorted(members, key=lambda pid: pid != group)


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def check_run(checks, run, status, expected_status=0):
    label = run.label.replace("-", " ")
    reports = [line for line in run.stderr if line.startswith(("ok ", "fail "))]
    tail = " | ".join(reports[-2:] or run.stderr[-3:])
    if status is None:
        checks.fail(label + " exit status", "still running after %d s, killed (stacks in %s.stacks.txt); "
                    "last: %s" % (RUN_SECONDS, run.label, tail))
    elif status != expected_status:
        checks.fail(label + " exit status", "%d, expected %d; last: %s" % (status, expected_status, tail))
    else:
        checks.ok(label + " exit status")
    checks.expect(label + " drive script", run.script_problems())


# ---- reading what the programs left ----

def catalogue(tool, folder):
    """catalogue_tool list of the program's catalogue: one dict a song."""
    listed = subprocess.run([tool, os.path.join(folder, "data", "jukebox.dat"), "list"],
                            capture_output=True, text=True, timeout=60)
    result = []
    for line in listed.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) < 11:
            result.append({"title": None, "line": line})
            continue
        scores = [s.partition(":") for s in fields[9].split(" ")[1:]]
        result.append({"title": fields[1], "rating": int(fields[7].split()[1]),
                       "plays": int(fields[8].split()[1]),
                       "scores": [(int(score), name) for score, _, name in scores],
                       "locations": [os.path.normpath(os.path.join(folder, p))
                                     for p in fields[10].partition(" ")[2].split("|") if p],
                       "line": line})
    return result, listed.stderr.strip()


def check_catalogue_after_import(checks, entries, folder, paths, problems_reading):
    problems = [problems_reading] if problems_reading else []
    expected = {"Sample One": [os.path.join(folder, "data", "music", "default", "sample_one.mid")],
                "Sample Two": [os.path.join(folder, "data", "music", "default", "sample_two.kar")],
                songs.TITLE: [paths["kar"]], "Other Tune": [paths["mid"]]}
    titles = sorted(str(e["title"]) for e in entries)
    if titles != sorted(expected):
        problems.append("songs %s, expected %s" % (titles, sorted(expected)))
    for e in entries:
        if e["title"] in expected and e["locations"] != expected[e["title"]]:
            problems.append("%s at %s, expected %s" % (e["title"], e["locations"], expected[e["title"]]))
        if e.get("plays") or e.get("rating"):
            problems.append("%s played or rated before it was sung: %s" % (e["title"], e["line"]))
    if any(paths["broken"] in e.get("locations", []) for e in entries):
        problems.append("the broken song is in the catalogue")
    checks.expect("catalogue holds the sample songs and each good song once", problems)


def check_catalogue_after_singing(checks, entries):
    problems = []
    sung = [e for e in entries if e["title"] == songs.TITLE]
    if len(sung) != 1:
        problems.append("%d entries titled %r" % (len(sung), songs.TITLE))
    else:
        e = sung[0]
        if e["plays"] != 1:
            problems.append("play count %d, expected 1" % e["plays"])
        if not e["scores"] or e["scores"][0][0] <= 0 or e["scores"][0][1] != SINGER:
            problems.append("best score %s, expected above 0 by %s" % (e["scores"][:1], SINGER))
        if e["rating"] != 3:
            problems.append("rating %d, expected 3" % e["rating"])
    for e in entries:
        if e["title"] != songs.TITLE and (e.get("plays") or e.get("rating")):
            problems.append("%s changed: %s" % (e["title"], e["line"]))
    checks.expect("catalogue holds the sung song's play, score and rating", problems)


def read_ini(folder):
    """Larkspur.ini as the program wrote it; its name is looked up without
    regard to case, as the program does."""
    names = [n for n in os.listdir(folder) if n.lower() == "larkspur.ini"]
    if not names:
        return None
    ini = configparser.ConfigParser(strict=False, interpolation=None)
    ini.optionxform = str
    with open(os.path.join(folder, names[0]), encoding="latin-1") as f:
        ini.read_string(f.read())
    return ini


def check_ini(checks, folder, songs_folder):
    ini = read_ini(folder)
    if ini is None:
        checks.fail("Larkspur.ini keys", "no Larkspur.ini in the program folder")
        return

    def differences(expected):
        found = []
        for (section, key), value in expected.items():
            have = ini.get(section, key, fallback=None)
            if have != value:
                found.append("[%s] %s=%s, expected %s" % (section, key, have, value))
        return found

    problems = differences(INI_KEYS)
    folder_written = ini.get("Defaults", "Dir", fallback=None)
    if folder_written is None or os.path.normpath(folder_written) != os.path.normpath(songs_folder):
        problems.append("[Defaults] Dir=%s, expected %s" % (folder_written, songs_folder))
    checks.expect("Larkspur.ini keys", problems)
    checks.expect("Larkspur.ini devices", differences(DEVICES))


def recording(path):
    """The recording device's messages as (status, data1, data2)."""
    if not os.path.exists(path):
        return None
    messages = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) == 4:
                messages.append((int(fields[1], 16), int(fields[2]), int(fields[3])))
    return messages


def check_chord(checks, path):
    messages = recording(path)
    if messages is None:
        checks.fail("test chord recorded", "no recording at " + path)
    elif messages != CHORD:
        checks.fail("test chord recorded", "%s, expected %s" % (hexed(messages), hexed(CHORD)))
    else:
        checks.ok("test chord recorded")


def check_song_recording(checks, path):
    messages = recording(path)
    expected = [m[1:] for m in songs.channel_messages()]
    if messages is None:
        checks.fail("song recorded in order", "no recording at " + path)
        return
    at = 0
    for message in messages:
        if at < len(expected) and message == expected[at]:
            at += 1
    if at < len(expected):
        checks.fail("song recorded in order", "message %d of %d (%s) missing or out of order in %d recorded"
                    % (at + 1, len(expected), hexed([expected[at]]), len(messages)))
    else:
        checks.ok("song recorded in order")


def hexed(messages):
    return " ".join("%02X/%d/%d" % m for m in messages[:12]) + (" ..." if len(messages) > 12 else "")


def snapshot(folder):
    """Every file of the folder with its size and time of change."""
    result = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            st = os.stat(path)
            result[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns)
    return result


def check_no_temporary(checks, folder, when):
    left = [os.path.join(root, n) for root, _, files in os.walk(folder) for n in files
            if n.upper().endswith(".001_TMP")]
    checks.expect("no .001_TMP left " + when, ["left: " + " ".join(left)] if left else [])


def check_pictures(checks, pictures):
    from PIL import Image
    problems = []
    for path in pictures:
        if not os.path.exists(path):
            problems.append(os.path.basename(path) + " missing")
            continue
        with Image.open(path) as picture:
            extrema = picture.convert("RGB").getextrema()
        if all(low == high for low, high in extrema):
            problems.append("%s is one flat colour %s"
                            % (os.path.basename(path), [low for low, _ in extrema]))
    checks.expect("pictures of every screen (%d)" % len(pictures), problems)


# ---- the test ----

class Test:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.out = os.path.abspath(args.out or os.path.join(self.build, "test-output", "e2e"))
        self.checks = Checks()
        self.work = tempfile.mkdtemp(prefix="larkspur-e2e-")
        self.folder = os.path.join(self.work, "program")
        self.logs = os.path.join(self.out, "logs-" + ("xvfb" if args.xvfb else "headless"))
        self.shots = [] if args.xvfb else None
        self.display = None

    def tool(self, name):
        return os.path.join(self.build, "tools", name)

    def environment(self, script, record=None):
        env = program_environment(self.work, script, self.wav, "e2e-%d-" % os.getpid())
        if record:
            env["LARKSPUR_MIDI_RECORD"] = record
        if self.display:
            env["DISPLAY"] = self.display
        else:
            env.update(LARKSPUR_HEADLESS="1", LARKSPUR_MONITORS="1024x768")
        return env

    def script(self, name):
        return drive_script(name, self.work, self.out, self.shots,
                            {"songs": self.songs_folder, "wav": os.path.basename(self.wav)})

    def prepare(self):
        shutil.rmtree(self.logs, ignore_errors=True)
        os.makedirs(self.logs)
        self.songs_folder, self.paths, self.wav = prepare_work(self.build, self.work, self.folder)

    def import_samples(self):
        archive = os.path.join(self.work, "default.zip")
        with open(archive, "wb") as f:
            f.write(songs.sample_archive())
        server = subprocess.Popen([sys.executable, os.path.join(HERE, "http_fixture.py"), archive],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            port = int(server.stdout.readline().split()[1])
            set_download_host(self.folder, "http://127.0.0.1:%d/ok" % port)
            run = Run("import-tool", [os.path.join(self.folder, "LKSNetImport")],
                      self.environment(self.script("import_tool.script")), self.folder, self.logs)
            check_run(self.checks, run, run.finish())
        finally:
            server.stdin.close()
            server.wait()
        default = os.path.join(self.folder, "data", "music", "default")
        found = sorted(os.listdir(default)) if os.path.isdir(default) else []
        expected = sorted(os.path.basename(n) for n in songs.SAMPLE_TITLES)
        self.checks.expect("import tool unpacked the sample songs",
                           [] if found == expected else ["data/music/default holds %s" % found])

    def first_run(self):
        record = os.path.join(self.work, "first-run.midi.txt")
        run = Run("first-run", [os.path.join(self.folder, "Larkspur")],
                  self.environment(self.script("first_run.script"), record), self.folder, self.logs)
        check_run(self.checks, run, run.finish())
        entries, problems = catalogue(self.tool("catalogue_tool"), self.folder)
        check_catalogue_after_import(self.checks, entries, self.folder, self.paths, problems)
        check_ini(self.checks, self.folder, self.songs_folder)
        check_chord(self.checks, record)
        check_no_temporary(self.checks, self.folder, "after the first run")

    def second_run(self):
        record = os.path.join(self.work, "second-run.midi.txt")
        ready = threading.Event()

        def watch(line):
            if re.match(r"ok \d+ echo second instance now", line):
                ready.set()

        run = Run("second-run", [os.path.join(self.folder, "Larkspur")],
                  self.environment(self.script("second_run.script"), record), self.folder, self.logs, watch)
        got_ready = run.wait_for(ready)
        if got_ready:
            self.second_instance()
        else:
            self.checks.fail("second instance", "the first start never got ready for it")
        # A start that never got ready has had its time already.
        check_run(self.checks, run, run.finish(RUN_SECONDS if got_ready else 0))
        entries, problems = catalogue(self.tool("catalogue_tool"), self.folder)
        if problems:
            self.checks.fail("catalogue reads back", problems)
        check_catalogue_after_singing(self.checks, entries)
        check_song_recording(self.checks, record)
        check_no_temporary(self.checks, self.folder, "after the second run")

    def second_instance(self):
        before = snapshot(self.folder)
        run = Run("second-instance", [os.path.join(self.folder, "Larkspur")],
                  self.environment(self.script("second_instance.script"),
                                   os.path.join(self.work, "second-instance.midi.txt")),
                  self.folder, self.logs)
        check_run(self.checks, run, run.finish(120))
        after = snapshot(self.folder)
        changed = sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))
        self.checks.expect("second instance changed nothing",
                           ["changed: " + " ".join(changed)] if changed else [])

    def run(self):
        self.prepare()
        self.import_samples()
        self.first_run()
        self.second_run()
        if self.shots is not None:
            check_pictures(self.checks, self.shots)

    def keep_or_remove(self):
        if self.args.keep:
            print("# kept " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--xvfb", action="store_true", help="run on the X11 presenter under a private Xvfb")
    parser.add_argument("--out", help="pictures and logs (default BUILD/test-output/e2e)")
    parser.add_argument("--keep", action="store_true", help="keep the temporary program folder")
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build-test"),
                        help="the build tree (default build-test beside the sources)")
    args = parser.parse_args()

    status = rerun_in_namespace()
    if status is not None:
        return status
    if os.environ.get(NAMESPACE_MARK):
        loopback_up()

    missing = [p for p in ("bin/Larkspur", "bin/LKSNetImport", "tools/catalogue_tool")
               if not os.path.exists(os.path.join(args.build, p))]
    if missing:
        print("FAIL programs built: missing %s under %s" % (", ".join(missing), os.path.abspath(args.build)))
        return 1
    test = Test(args)
    server = None
    if args.xvfb:
        try:
            import PIL  # noqa: F401
        except ImportError:
            print("# --xvfb needs Pillow")
            return 77
        if shutil.which("Xvfb") is None:
            print("# --xvfb needs Xvfb")
            return 77
        from private_xvfb import start_xvfb
        server, test.display = start_xvfb()
    try:
        test.run()
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        test.keep_or_remove()
    failed = test.checks.failed
    print("larkspur_e2e: %s" % ("%d checks failed" % failed if failed else "all checks passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

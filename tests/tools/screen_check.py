#!/usr/bin/env python3
"""Judges the pictures the programs themselves draw, in every shipped skin.

    screen_check.py [--build DIR] [--out DIR] [--skins default,daylight] [--keep]

For each skin, in a temporary program folder (as the whole-program test lays
it out, the skin saved as the one to use), it runs the import tool and then
Larkspur headless on two monitors, driven by the scripts of
tests/tools/screencheck/: every screen and wizard page is shown, and at each
"@shot NAME" the screen is saved (SKIN-NAME.png) with a listing of its windows
(SKIN-NAME.tsv: places, captions, fonts; platform/automation/WindowTreeDump.h).

On every picture it then looks for
  - the transparency key colour (255, 0, 255) anywhere: a picture drawn
    opaque that was cut out along it;
  - a captioned control whose text reads below 4.5:1 against the pixels
    around it (3:1 for large text: 14 points bold or 18 points), measured on
    the picture: the pixels of the text's own colour, against the median of
    what lies three pixels around them;
  - a label whose text, laid out as the label lays it out, needs more room
    than its box, or a panel whose one-line caption is wider than the panel.
Faults listed in tests/tools/screencheck/expected_failures.txt (with their
reason) are reported as "known" and do not fail the check; one listed that
no longer shows is reported, so the list can be emptied.

Pictures, listings and report.txt go to --out (default
BUILD/test-output/screens/); the exit status is 1 when a fault showed.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from check_contrast import BODY_TEXT, LARGE_TEXT, hex_colour, luminance, luminance_contrast  # noqa: E402
from larkspur_e2e import Run, fill_script, prepare_work, program_environment  # noqa: E402

from PIL import Image  # noqa: E402

SKINS = ("default", "daylight")
KEY_COLOUR = (255, 0, 255)
RUN_SECONDS = 300
# Controls that draw their caption (or text) in their font's colour.
TEXT_CLASSES = ("TLabel", "TPanel", "TepImagePanel", "TButton", "TBitBtn", "TCheckBox", "TRadioButton",
                "TSpeedButton", "TFlatSpeedButton", "TEdit")
# A pixel this close to the font's colour (in each channel) is of the text.
INK_TOLERANCE = 24
# How far around a pixel of text its ground is read, in pixels: past the
# smoothed edge of a glyph.
GROUND_DISTANCE = 3
TWO_MONITORS = "1024x768x32 ; 1024x768x32 at=1024,0"


# ---- measuring a picture ----

def near(a, b, tolerance=INK_TOLERANCE):
    return all(abs(x - y) <= tolerance for x, y in zip(a[:3], b[:3]))


def text_contrast(picture, box, ink):
    """The contrast of the text of colour `ink` drawn in box (left, top, right,
    bottom) against what lies around it in the box, and how many pixels of
    the text's colour it holds. Where the box's commonest colour is the text's
    own (most of the box is of the text's colour: the text cannot stand out
    from it) or no pixel has the text's colour, the text is measured against
    that commonest colour."""
    left, top, right, bottom = box
    pixels = picture.load()
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            counts[pixels[x, y]] = counts.get(pixels[x, y], 0) + 1
    commonest = max(counts, key=counts.get)
    ink_lum = luminance(ink)
    ink_points = [(x, y) for y in range(top, bottom) for x in range(left, right) if near(pixels[x, y], ink)]
    if not ink_points or 2 * len(ink_points) > (right - left) * (bottom - top):
        return len(ink_points), luminance_contrast(ink_lum, luminance(commonest))
    ink_set = set(ink_points)
    grounds = []
    d = GROUND_DISTANCE
    for x, y in ink_points[::max(1, len(ink_points) // 400)]:
        for dx, dy in ((-d, 0), (d, 0), (0, -d), (0, d), (-d, -d), (d, d), (-d, d), (d, -d)):
            px, py = x + dx, y + dy
            if left <= px < right and top <= py < bottom and (px, py) not in ink_set:
                colour = pixels[px, py]
                if not near(colour, ink, 2 * INK_TOLERANCE):
                    grounds.append(luminance(colour))
    if not grounds:
        return len(ink_points), luminance_contrast(ink_lum, luminance(commonest))
    return len(ink_points), luminance_contrast(ink_lum, statistics.median(grounds))


# ---- reading a listing ----

def read_listing(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    names = lines[0].split("\t")
    controls = []
    for line in lines[1:]:
        fields = line.split("\t", len(names) - 1)
        row = dict(zip(names, fields))
        for key in ("left", "top", "width", "height", "shown_left", "shown_top", "shown_width", "shown_height",
                    "in_view", "enabled", "text_width", "size", "bold"):
            row[key] = int(row[key])
        row["caption"] = (row["caption"].replace("\\r", "\r").replace("\\n", "\n").replace("\\t", "\t")
                          .replace("\\\\", "\\"))
        row["label"] = dict(part.split("=") for part in row["label"].split(",")) if row["label"] != "-" else {}
        controls.append(row)
    return controls


def large_text(control):
    return control["size"] >= 18 or (control["bold"] and control["size"] >= 14)


# ---- judging one screen ----

def judge(picture_path, listing_path):
    """The faults of one screen, as (what, control path, detail)."""
    picture = Image.open(picture_path).convert("RGB")
    width, height = picture.size
    faults = []
    # The key colour, anywhere on the screen; the control drawn over it named
    # where one is found.
    data = picture.getdata()
    keyed = [i for i, p in enumerate(data) if p == KEY_COLOUR]
    controls = read_listing(listing_path)
    if keyed:
        x, y = keyed[0] % width, keyed[0] // width
        over = [c["path"] for c in controls
                if c["shown_left"] <= x < c["shown_left"] + c["shown_width"]
                and c["shown_top"] <= y < c["shown_top"] + c["shown_height"]]
        faults.append(("key colour", over[-1] if over else "-",
                       "%d pixels of (255, 0, 255), the first at %d,%d" % (len(keyed), x, y)))
    for c in controls:
        # Text another window covers, even in part, is judged where it shows whole.
        if c["class"] not in TEXT_CLASSES or not c["enabled"] or not c["caption"].strip() or c["in_view"] < 100:
            continue
        box = (max(0, c["shown_left"]), max(0, c["shown_top"]),
               min(width, c["shown_left"] + c["shown_width"]), min(height, c["shown_top"] + c["shown_height"]))
        if box[2] - box[0] < 2 or box[3] - box[1] < 2:
            if c["class"] == "TLabel":
                faults.append(("text hidden", c["path"], "shown %dx%d" % (c["shown_width"], c["shown_height"])))
            continue
        needed = BODY_TEXT if not large_text(c) else LARGE_TEXT
        found, ratio = text_contrast(picture, box, hex_colour(c["colour"]))
        if ratio < needed:
            faults.append(("contrast", c["path"], "%.2f:1 < %.1f:1, %s %s on the picture%s \"%s\""
                           % (ratio, needed, c["colour"], "large" if needed == LARGE_TEXT else "body",
                              "" if found else " (no pixel of its colour)", c["caption"][:40])))
        # A panel draws its caption on one line across it.
        if c["class"] in ("TPanel", "TepImagePanel") and c["text_width"] > c["width"]:
            faults.append(("does not fit", c["path"], "needs %d pixels across a panel of %d, \"%s\""
                           % (c["text_width"], c["width"], c["caption"][:40])))
        label = c["label"]
        if c["class"] == "TLabel" and "need" in label:
            need_w, need_h = (int(v) for v in label["need"].split("x"))
            if need_w > c["width"] or need_h > c["height"]:
                faults.append(("does not fit", c["path"], "needs %dx%d in a box of %dx%d, \"%s\""
                               % (need_w, need_h, c["width"], c["height"], c["caption"][:40])))
    return faults


# ---- running the programs ----

def drive_script(name, work, out, skin, shots, values):
    """The script from tests/tools/screencheck/ with its values filled in; each
    "@shot NAME" saves the screen and its listing as OUT/SKIN-NAME.png and .tsv."""
    def shot(screen):
        stem = os.path.join(out, "%s-%s" % (skin, screen))
        for ext in (".png", ".tsv"):
            if os.path.exists(stem + ext):
                os.remove(stem + ext)
        shots.append(stem)
        return ["save %s.png" % stem, "dump %s.tsv" % stem]

    return fill_script(os.path.join(HERE, "screencheck", name), os.path.join(work, name), values, shot)


def set_skin(folder, skin):
    with open(os.path.join(folder, "Larkspur.ini"), "w") as f:
        f.write("[Defaults]\nSkin=%s\nclick.on=1\n[Device]\nmidi.out=1\nwave.in=0\n" % skin)
        f.write("[user]\n" + "".join("category.%d=Custom list\n" % i for i in range(1, 6)))


class SkinRun:
    """Both programs in one skin, in a program folder of their own."""

    def __init__(self, build, out, skin, work):
        self.build, self.out, self.skin = build, out, skin
        self.work = os.path.join(work, skin)
        self.folder = os.path.join(self.work, "program")
        self.shots = []
        self.problems = []

    def environment(self, script):
        env = program_environment(self.work, script, self.wav, "screens-%d-%s-" % (os.getpid(), self.skin))
        env.update(LARKSPUR_HEADLESS="1", LARKSPUR_MONITORS=TWO_MONITORS,
                   LARKSPUR_MIDI_RECORD=os.path.join(self.work, "midi.txt"),
                   LARKSPUR_NO_SYSTEM_DEVICES="1",
                   LARKSPUR_LOG=os.path.join(self.out, "logs", self.skin + ".programs.log"),
                   # The stand-in opener finds no browser, as on a machine
                   # without one: the help shows the box that says so.
                   LARKSPUR_FAKE_OPENER_EXIT="3")
        return env

    def prepare(self):
        self.songs, _, self.wav = prepare_work(self.build, self.work, self.folder)
        set_skin(self.folder, self.skin)

    def run_program(self, label, program, script):
        values = {"songs": self.songs, "wav": os.path.basename(self.wav)}
        path = drive_script(script, self.work, self.out, self.skin, self.shots, values)
        run = Run("%s-%s" % (self.skin, label), [os.path.join(self.folder, program)], self.environment(path),
                  self.folder, os.path.join(self.out, "logs"))
        status = run.finish(RUN_SECONDS)
        if status != 0:
            tail = [line for line in run.stderr if line.startswith(("ok ", "fail "))][-2:]
            self.problems.append("%s %s: exit status %s; last: %s" % (self.skin, label, status, " | ".join(tail)))

    def run(self):
        try:
            self.prepare()
            self.run_program("import-tool", "LKSNetImport", "import_tool.script")
            self.run_program("larkspur", "Larkspur", "larkspur.script")
        except Exception as error:  # reported with the rest
            self.problems.append("%s: %r" % (self.skin, error))


# ---- the expected failures ----

def read_expected(path):
    """{(skin, screen, what, control): reason} from lines "SKIN SCREEN WHAT CONTROL  # reason";
    "*" matches any skin or screen."""
    expected = {}
    if not os.path.exists(path):
        return expected
    with open(path) as f:
        for line in f:
            body, _, reason = line.partition("#")
            words = body.split()
            if not words:
                continue
            skin, screen, control = words[0], words[1], words[-1]
            what = " ".join(words[2:-1])
            expected[(skin, screen, what, control)] = reason.strip()
    return expected


def expected_key(expected, skin, screen, what, control):
    for key in ((skin, screen), ("*", screen), (skin, "*"), ("*", "*")):
        if key + (what, control) in expected:
            return key + (what, control)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build-test"))
    parser.add_argument("--out")
    parser.add_argument("--skins", default=",".join(SKINS))
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    out = os.path.abspath(args.out or os.path.join(build, "test-output", "screens"))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "logs"))
    work = tempfile.mkdtemp(prefix="larkspur-screens-")
    runs = [SkinRun(build, out, skin, work) for skin in args.skins.split(",")]
    threads = [threading.Thread(target=run.run) for run in runs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    expected = read_expected(os.path.join(HERE, "screencheck", "expected_failures.txt"))
    seen = set()
    report, failed, known = [], 0, 0
    for run in runs:
        for problem in run.problems:
            report.append("FAIL run %s" % problem)
            failed += 1
        for stem in run.shots:
            screen = os.path.basename(stem)[len(run.skin) + 1:]
            if not (os.path.exists(stem + ".png") and os.path.exists(stem + ".tsv")):
                report.append("FAIL %s %s: not shown (no picture)" % (run.skin, screen))
                failed += 1
                continue
            faults = judge(stem + ".png", stem + ".tsv")
            for what, control, detail in faults:
                key = expected_key(expected, run.skin, screen, what, control)
                if key:
                    seen.add(key)
                    known += 1
                    report.append("known %s %s %s %s: %s (%s)" % (run.skin, screen, what, control, detail,
                                                                  expected[key]))
                else:
                    failed += 1
                    report.append("FAIL %s %s %s %s: %s" % (run.skin, screen, what, control, detail))
            if not faults:
                report.append("ok %s %s" % (run.skin, screen))
    for key in sorted(set(expected) - seen):
        report.append("no longer shows (take it off the expected failures): %s" % " ".join(key))
    summary = "screen_check: %d screens, %d faults, %d known" % (
        sum(len(r.shots) for r in runs), failed, known)
    report.append(summary)
    with open(os.path.join(out, "report.txt"), "w") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(report))
    if args.keep:
        print("# kept " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

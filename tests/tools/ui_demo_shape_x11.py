#!/usr/bin/env python3
"""ui_demo on the X11 presenter under a private Xvfb, never switched: its round
window (a top-level window with a region) must be an X window shaped as the
round window the virtual screen shows, row by row, so that nothing of the
rectangle around it covers the desktop; its rectangular main window must stay
unshaped. Skips (77) without Xvfb.

    ui_demo_shape_x11.py ui_demo x11_windows
"""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from private_xvfb import private_display  # noqa: E402

# The round window: 120 x 120 at (40, 40), painted in TColor 0xC06030.
ROUND_AT, ROUND_SIZE, ROUND_RGB = (40, 40), (120, 120), (0x30, 0x60, 0xC0)
SCRIPT = """waitwindow class:TRoundForm
wait 500
save {virtual}
echo shown
waitclosed class:TDemoForm 20000
"""


def windows(tool, env):
    out = subprocess.run([tool, "list"], env=env, capture_output=True, text=True, timeout=10,
                         check=True).stdout
    rows = []
    for line in out.splitlines():
        xid, x, y, w, h, override, _owner, title = line.split("\t", 7)
        rows.append({"id": xid, "at": (int(x), int(y)), "size": (int(w), int(h)),
                     "override": override == "1", "title": title})
    return rows


def shape_rows(tool, env, xid, size):
    """The X shape of a window as the set of columns it covers on each row."""
    out = subprocess.run([tool, "shape", xid], env=env, capture_output=True, text=True, timeout=10,
                         check=True).stdout
    rows = [set() for _ in range(size[1])]
    for line in out.splitlines():
        x, y, w, h = (int(v) for v in line.split("\t"))
        for row in range(max(y, 0), min(y + h, size[1])):
            rows[row].update(range(max(x, 0), min(x + w, size[0])))
    return rows


def shown_rows(virtual):
    """On each row of the round window's box, the columns from its first to its
    last pixel of the round window's colour: the round window as it shows (its
    text lies inside, away from the edge)."""
    box = virtual.crop((ROUND_AT[0], ROUND_AT[1], ROUND_AT[0] + ROUND_SIZE[0], ROUND_AT[1] + ROUND_SIZE[1]))
    rows = []
    for y in range(ROUND_SIZE[1]):
        xs = [x for x in range(ROUND_SIZE[0]) if box.getpixel((x, y)) == ROUND_RGB]
        rows.append(set(range(xs[0], xs[-1] + 1)) if xs else set())
    return rows


def check(tool, env, virtual_path):
    rows = windows(tool, env)
    rounds = [r for r in rows if r["at"] == ROUND_AT and r["size"] == ROUND_SIZE]
    mains = [r for r in rows if r["title"] and not r["override"]]
    if len(rounds) != 1 or not mains:
        sys.exit(f"the round window or the main window is not an X window of its own: {rows}")
    expected = shown_rows(Image.open(virtual_path).convert("RGB"))
    if sum(len(r) for r in expected) < 0.7 * ROUND_SIZE[0] * ROUND_SIZE[1]:
        sys.exit("the virtual screen does not show the round window")
    got = shape_rows(tool, env, rounds[0]["id"], ROUND_SIZE)
    wrong = [y for y in range(ROUND_SIZE[1]) if got[y] != expected[y]]
    print("round window:", rounds[0], "rows shaped otherwise than shown:", len(wrong))
    for y in wrong[:5]:
        print(f"  row {y}: X shape {min(got[y], default=None)}..{max(got[y], default=None)},"
              f" shown {min(expected[y], default=None)}..{max(expected[y], default=None)}")
    if wrong:
        sys.exit("the round window's X shape is not the round window")
    main = mains[0]
    whole = shape_rows(tool, env, main["id"], main["size"])
    if any(len(r) != main["size"][0] for r in whole):
        sys.exit(f"the main window's X window is shaped: {main}")
    return main


def main():
    demo, tool = sys.argv[1], sys.argv[2]
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed")
        return 77
    with private_display() as env, tempfile.TemporaryDirectory(prefix="larkspur-shape-") as work:
        virtual = os.path.join(work, "virtual.png")
        script = os.path.join(work, "shape.script")
        with open(script, "w") as s:
            s.write(SCRIPT.format(virtual=virtual))
        env["LARKSPUR_INPUT_SCRIPT"] = script
        run = subprocess.Popen([demo], env=env, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True)
        try:
            checked = False
            for line in run.stdout:
                print(line, end="")
                if line.strip() == "shown":
                    main_window = check(tool, env, virtual)
                    checked = True
                    subprocess.run([tool, "close", main_window["id"]], env=env, timeout=10, check=True)
            code = run.wait(timeout=30)
        finally:
            if run.poll() is None:
                run.kill()
                run.wait()
        if not checked or code != 0:
            sys.exit(f"the demo ended with {code} before the script was done")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

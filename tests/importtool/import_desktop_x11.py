#!/usr/bin/env python3
"""LKSNetImport on the X11 presenter under a private Xvfb, never switched:
the dialog must be an X window of its own with its title and size, showing its
part of the virtual screen; its error box a second X window, transient for the
dialog; the window manager's close (WM_DELETE_WINDOW) must be refused while
the box holds the dialog, must close the box, and must close the dialog, and
so end the program, once the box is gone. Skips (77) without Xvfb.

    import_desktop_x11.py LKSNetImport x11_windows
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from private_xvfb import start_xvfb  # noqa: E402

TITLE = "Larkspur Import Tool"
SCRIPT = """waitwindow "caption:Larkspur Import Tool"
wait 500
save {virtual}
echo dialog
wait 4000
key Enter
waitwindow caption:Error
echo box
waitclosed caption:Error 20000
echo boxgone
waitclosed "caption:Larkspur Import Tool" 20000
"""


class Windows:
    """The mapped top-level X windows, as x11_windows lists them."""

    def __init__(self, tool, env):
        self.tool, self.env = tool, env

    def list(self):
        out = subprocess.run([self.tool, "list"], env=self.env, capture_output=True, text=True,
                             timeout=10, check=True).stdout
        rows = []
        for line in out.splitlines():
            xid, x, y, w, h, override, owner, title = line.split("\t", 7)
            rows.append({"id": xid, "x": int(x), "y": int(y), "size": (int(w), int(h)),
                         "override": override == "1", "owner": owner, "title": title})
        return rows

    def wait_for(self, check, what):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            rows = self.list()
            if check(rows):
                return rows
            time.sleep(0.1)
        sys.exit(f"{what}; the X windows are {self.list()}")

    def close(self, xid):
        subprocess.run([self.tool, "close", xid], env=self.env, timeout=10, check=True)

    def shot(self, xid, path):
        subprocess.run([self.tool, "shot", xid, path], env=self.env, timeout=10, check=True)
        return Image.open(path).convert("RGB")


def titled(rows, title):
    return [r for r in rows if r["title"] == title]


def check_dialog(windows, work):
    rows = windows.wait_for(lambda rows: len(titled(rows, TITLE)) == 1, "no X window is the dialog")
    dialog = titled(rows, TITLE)[0]
    if dialog["size"] != (545, 177) or dialog["override"]:
        sys.exit(f"the dialog's X window is {dialog}")
    shown = windows.shot(dialog["id"], os.path.join(work, "dialog.ppm"))
    virtual = Image.open(os.path.join(work, "virtual.png")).convert("RGB")
    part = virtual.crop((dialog["x"], dialog["y"], dialog["x"] + 545, dialog["y"] + 177))
    difference = ImageStat.Stat(ImageChops.difference(shown, part)).mean
    print("dialog:", dialog, "mean difference per channel:", difference)
    if max(difference) > 1 or part.getextrema() == ((0, 0), (0, 0), (0, 0)):
        sys.exit("the dialog's X window does not show its part of the virtual screen")
    return dialog


def check_box(windows, dialog):
    rows = windows.wait_for(lambda rows: len(titled(rows, "Error")) == 1, "no X window is the box")
    box = titled(rows, "Error")[0]
    print("box:", box)
    if box["owner"] != dialog["id"] or box["override"]:
        sys.exit("the box is not a framed window transient for the dialog")
    # The box holds the dialog: the manager's close of the dialog is refused.
    # The box's own close goes after it; the program takes the two in turn,
    # so once the box is gone the dialog's close has been dealt with
    # (checked when the script says "boxgone").
    windows.close(dialog["id"])
    windows.close(box["id"])


def main():
    program, tool = sys.argv[1], sys.argv[2]
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed")
        return 77
    work = tempfile.mkdtemp(prefix="larkspur-desktop-")
    server, display = start_xvfb()
    run = None
    try:
        folder = os.path.join(work, "program")
        os.makedirs(os.path.join(folder, "data", "music"))
        shutil.copy(program, os.path.join(folder, "LKSNetImport"))
        with open(os.path.join(folder, "LKSNetImport.ini"), "w") as ini:
            ini.write("[Download]\nhost=\n")
        script = os.path.join(work, "desktop.script")
        with open(script, "w") as s:
            s.write(SCRIPT.format(virtual=os.path.join(work, "virtual.png")))
        env = dict(os.environ, DISPLAY=display, LARKSPUR_INPUT_SCRIPT=script)
        env.pop("LARKSPUR_HEADLESS", None)
        windows = Windows(tool, env)
        run = subprocess.Popen([os.path.join(folder, "LKSNetImport")], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        dialog = None
        for line in run.stdout:
            print(line, end="")
            said = line.strip()
            if said == "dialog":
                dialog = check_dialog(windows, work)
            elif said == "box":
                check_box(windows, dialog)
            elif said == "boxgone":
                windows.wait_for(lambda rows: not titled(rows, "Error") and titled(rows, TITLE),
                                 "the box did not go, or the dialog closed while its box was open")
                windows.close(dialog["id"])
        code = run.wait(timeout=30)
        if dialog is None or code != 0:
            sys.exit(f"the program ended with {code} before the script was done")
        print("ok")
        return 0
    finally:
        if run is not None and run.poll() is None:
            run.kill()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

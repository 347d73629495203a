#!/usr/bin/env python3
"""Runs ui_gallery on the X11 presenter under a private Xvfb and checks the
X11 CLIPBOARD selection with a second X client (xclip): the gallery's copy of
its Big5 title must reach xclip as UTF-8, and text that xclip then owns must
paste into the gallery's Western edit. Skips (77) without Xvfb or xclip."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_xvfb import private_display  # noqa: E402

gallery, script = sys.argv[1], sys.argv[2]
COPIED = "卡拉OK 歌曲"  # the Big5 edit's text
PASTED = "Café Crème – live"  # all of it in CP1252

for tool in ("Xvfb", "xclip"):
    if shutil.which(tool) is None:
        print(f"{tool} is not installed")
        sys.exit(77)


def read_clipboard(env):
    return subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], env=env,
                          capture_output=True, text=True, timeout=10)


def own_clipboard(env, text):
    """xclip keeps serving the text from the background, with no pipe of ours
    held open, until another client takes the selection or the server ends."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=env, input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10, check=True)


def wait_for_copy(env):
    """What the clipboard holds once the gallery has copied, read as UTF-8."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        got = read_clipboard(env)
        if got.returncode == 0 and got.stdout:
            return got.stdout
        time.sleep(0.1)
    return None


with private_display() as env:
    env["LARKSPUR_INPUT_SCRIPT"] = script
    run = subprocess.Popen([gallery], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        copied = wait_for_copy(env)
        print("xclip read:", repr(copied))
        own_clipboard(env, PASTED)
        out, err = run.communicate(timeout=60)
        print(out, err)
    finally:
        if run.poll() is None:
            run.kill()

if copied != COPIED:
    sys.exit(f"the gallery's copy reached xclip as {copied!r}, not {COPIED!r}")
if run.returncode != 0 or f"ui_gallery: edit={PASTED} " not in out:
    sys.exit("the text xclip owned was not pasted into the gallery")
print("ok")

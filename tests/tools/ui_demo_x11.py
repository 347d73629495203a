#!/usr/bin/env python3
"""Runs ui_demo on the X11 presenter under Xvfb, switched to 800x600, and
checks that the X window shows the virtual screen full screen: scaled with its
aspect kept, black bars at the sides. Skips (77) without xvfb-run."""
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageChops, ImageStat

demo, script, out = sys.argv[1], sys.argv[2], sys.argv[3]
if shutil.which("xvfb-run") is None:
    print("xvfb-run is not installed")
    sys.exit(77)
env = dict(os.environ)
env.pop("LARKSPUR_HEADLESS", None)
env["LARKSPUR_INPUT_SCRIPT"] = script
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x800x24", demo, "--800x600"],
                     env=env, cwd=out, capture_output=True, text=True, timeout=60)
print(run.stdout, run.stderr)
if run.returncode != 0 or "ui_demo: clicks=0 switch=on first=x11" not in run.stdout:
    sys.exit("the demo did not run as scripted")

virtual = Image.open(os.path.join(out, "test-output/ui_demo_x11_virtual.png")).convert("RGB")
shown = Image.open(os.path.join(out, "test-output/ui_demo_x11_shown.png")).convert("RGB")
if virtual.size != (800, 600) or shown.size != (1280, 800):
    sys.exit(f"sizes: virtual {virtual.size}, shown {shown.size}")
width = round(800 * 800 / 600)
left = (1280 - width) // 2
picture = shown.crop((left, 0, left + width, 800))
expected = virtual.resize((width, 800), Image.BILINEAR)
difference = ImageStat.Stat(ImageChops.difference(picture, expected)).mean
print("mean difference per channel:", difference)
if max(difference) > 6:
    sys.exit("the X window does not show the virtual screen")
for bar in (shown.crop((0, 0, left - 1, 800)), shown.crop((left + width + 1, 0, 1280, 800))):
    if bar.getextrema() != ((0, 0), (0, 0), (0, 0)):
        sys.exit("the bars beside the picture are not black")
print("ok")

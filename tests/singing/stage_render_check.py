#!/usr/bin/env python3
"""Runs stage_render on one stage background for the first phrase of its
scripted song and checks what it drew and counted, not only that it ran:

- the lane's count for that phrase (seven notes, the fourth sung a third
  off: 6 hits, 1 miss) with the score and accuracy their formulas give;
- the background frames before the phrase starts (song time below 800 ms,
  frames 0-7, nothing of the lane on them): a photo that stays, tiles that
  reshuffle every 300 ms (every third frame), a slide show that moves every
  frame, fireworks that grow in the colours of their palette;
- the lane frames after it: each one differs from the one before (the
  cursor and the marker move).

usage: stage_render_check.py STAGE_RENDER KIND OUT_DIR"""
import os
import subprocess
import sys

from PIL import Image, ImageChops

FRAMES = 40
BACKGROUND_FRAMES = 8  # ticks of 100 ms before the first phrase at 800 ms
# The tool's scripted song: 21 melody notes, each with a note-on, a note-off
# and a lyric event. The first phrase has 7 notes; every fourth note of the
# song is sung a third off.
SONG_EVENTS = 21 * 3
HITS, MISSES = 6, 1


def score(hits, misses, events):
    x = hits * 100 - misses * 10
    if x <= 0:
        return 0
    return int(x) if events < 2 else int(x * 200 / events)


def accuracy(hits, misses):
    n = hits + misses
    damping = 1.0 if n >= 100 else (n + 10) / 110
    return int(hits / (n + 1) * 150 * damping)


def dark_pixels(image):
    """Pixels whose three channels are all 0."""
    r, g, b = image.split()
    return ImageChops.lighter(r, ImageChops.lighter(g, b)).histogram()[0]


def changed_pixels(a, b, threshold=8):
    r, g, b_ = ImageChops.difference(a, b).split()
    largest = ImageChops.lighter(r, ImageChops.lighter(g, b_)).histogram()
    return sum(largest[threshold + 1:])


def is_fire_colour(rgb):
    """A colour of the fireworks ramp: black, red rising, then green on full
    red, then blue on full yellow, in steps of 4."""
    r, g, b = rgb
    if r % 4 or g % 4 or b % 4:
        return False
    if g == 0 and b == 0:
        return r <= 252
    if r == 252 and b == 0:
        return True
    return r == 252 and g == 252


def fail(message):
    sys.exit("stage_render_check: " + message)


def check_counts(stdout):
    line = stdout.strip()
    expected = "hits %d misses %d score %d accuracy %d" % (
        HITS, MISSES, score(HITS, MISSES, SONG_EVENTS), accuracy(HITS, MISSES))
    if line != expected:
        fail("printed %r, expected %r" % (line, expected))


def check_background(kind, frames):
    size = frames[0].size[0] * frames[0].size[1]
    background = frames[:BACKGROUND_FRAMES]
    changes = [changed_pixels(a, b) for a, b in zip(background, background[1:])]
    lit = [size - dark_pixels(f) for f in background]
    if kind == "photo":
        if any(changes):
            fail("the still photo changed before the lane came: %s" % changes)
        if min(lit) < 0.95 * size:
            fail("the photo does not fill the stage: %s lit of %d" % (lit, size))
    elif kind == "discophoto":
        reshuffles = [i for i, c in enumerate(changes) if c > 0.25 * size]
        if any(changes[i] for i in range(len(changes)) if i not in reshuffles):
            fail("tiles changed between reshuffles: %s" % changes)
        if len(reshuffles) < 2 or any((b - a) % 3 for a, b in zip(reshuffles, reshuffles[1:])):
            fail("tiles do not reshuffle every 300 ms: %s" % changes)
    elif kind == "slide":
        if min(lit[1:]) < 0.95 * size:
            fail("the slide show does not fill the stage: %s" % lit)
        if min(changes) < 0.005 * size:
            fail("the slide show stood still: %s" % changes)
    elif kind == "fireworks":
        if not all(a < b for a, b in zip(lit, lit[1:])):
            fail("the fireworks do not grow: %s" % lit)
        for i, f in enumerate(background):
            odd = [c for _, c in f.getcolors(size) if not is_fire_colour(c)]
            if odd:
                fail("frame %d has colours outside the fireworks ramp: %s" % (i, odd[:5]))


def check_lane(frames):
    lane = frames[BACKGROUND_FRAMES - 1:]
    still = [i for i, (a, b) in enumerate(zip(lane, lane[1:]), BACKGROUND_FRAMES)
             if changed_pixels(a, b, 0) == 0]
    if still:
        fail("lane frames did not change: %s" % still)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    tool, kind, out = sys.argv[1:]
    run = subprocess.run([tool, kind, "--frames", str(FRAMES), "--seed", "3", "--out", out],
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        fail("stage_render failed (%d): %s" % (run.returncode, run.stderr))
    check_counts(run.stdout)
    frames = [Image.open(os.path.join(out, "frame-%04d.png" % i)).convert("RGB")
              for i in range(FRAMES)]
    check_background(kind, frames)
    check_lane(frames)
    print("stage_render_check: %s ok" % kind)


if __name__ == "__main__":
    main()

"""Pictograms drawn as masks, so every button, mark and help picture shares one set.

Each icon paints white (255) shapes, and black (0) to cut holes or gaps, into a
square box of side s at (x, y) on a supersampled Mask. Coordinates inside an icon
are fractions of that box, so the same icon works from 14 to 140 pixels.
"""

import math

from .paint import Mask, shape_mask

ICONS = {}


def icon(name):
    def register(fn):
        ICONS[name] = fn
        return fn
    return register


class Box:
    """Maps icon fractions (0..1) to mask coordinates."""

    def __init__(self, m, x, y, s):
        self.m, self.x, self.y, self.s = m, x, y, s

    def p(self, u, v):
        return (self.x + u * self.s, self.y + v * self.s)

    def r(self, u0, v0, u1, v1):
        return (self.x + u0 * self.s, self.y + v0 * self.s, self.x + u1 * self.s, self.y + v1 * self.s)

    def w(self, f):
        return f * self.s

    def poly(self, pts, fill=255):
        self.m.polygon([self.p(u, v) for u, v in pts], fill)

    def line(self, pts, width, fill=255):
        self.m.line([self.p(u, v) for u, v in pts], self.w(width), fill)

    def circle(self, cu, cv, ru, fill=255):
        self.m.ellipse(self.r(cu - ru, cv - ru, cu + ru, cv + ru), fill)

    def ellipse(self, u0, v0, u1, v1, fill=255):
        self.m.ellipse(self.r(u0, v0, u1, v1), fill)

    def rounded(self, u0, v0, u1, v1, radius, fill=255):
        self.m.rounded(self.r(u0, v0, u1, v1), self.w(radius), fill)

    def ring(self, cu, cv, ru, width, fill=255):
        self.circle(cu, cv, ru, fill)
        self.circle(cu, cv, ru - width, 0 if fill else 255)

    def arc(self, cu, cv, ru, start, end, width, fill=255):
        pts = arc_points(cu, cv, ru, start, end)
        self.line(pts, width, fill)
        return pts

    def arrowhead(self, tip, direction, size, fill=255):
        """A filled triangle whose tip is at `tip`, pointing along `direction` (radians)."""
        tu, tv = tip
        back = (tu - math.cos(direction) * size, tv - math.sin(direction) * size)
        side = direction + math.pi / 2
        half = size * 0.62
        pts = [tip,
               (back[0] + math.cos(side) * half, back[1] + math.sin(side) * half),
               (back[0] - math.cos(side) * half, back[1] - math.sin(side) * half)]
        self.poly(pts, fill)


def arc_points(cu, cv, ru, start, end, steps=40):
    """Points of a circular arc, angles in degrees, clockwise on screen (y down)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        pts.append((cu + math.cos(a) * ru, cv + math.sin(a) * ru))
    return pts


def bezier(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t ** 2
        d = t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


# --- basic signs --------------------------------------------------------------------------

@icon("play")
def play(b):
    b.poly([(0.28, 0.16), (0.28, 0.84), (0.86, 0.5)])


@icon("stop")
def stop(b):
    b.rounded(0.22, 0.22, 0.78, 0.78, 0.08)


@icon("check")
def check(b):
    b.line([(0.16, 0.54), (0.40, 0.76), (0.86, 0.24)], 0.15)


@icon("close")
def close(b):
    b.line([(0.24, 0.24), (0.76, 0.76)], 0.14)
    b.line([(0.76, 0.24), (0.24, 0.76)], 0.14)


@icon("question")
def question(b):
    pts = arc_points(0.5, 0.34, 0.2, 180, 400)
    pts += [(0.5, 0.52), (0.5, 0.62)]
    b.line(pts, 0.14)
    b.circle(0.5, 0.84, 0.085)


def chevron(b, direction):
    shapes = {
        "left": [(0.64, 0.16), (0.34, 0.5), (0.64, 0.84)],
        "right": [(0.36, 0.16), (0.66, 0.5), (0.36, 0.84)],
        "up": [(0.18, 0.64), (0.5, 0.32), (0.82, 0.64)],
        "down": [(0.18, 0.36), (0.5, 0.68), (0.82, 0.36)],
    }
    b.line(shapes[direction], 0.15)


for _d in ("left", "right", "up", "down"):
    ICONS["chevron-" + _d] = (lambda d: lambda b: chevron(b, d))(_d)


@icon("back")
def back(b):
    b.line([(0.84, 0.5), (0.3, 0.5)], 0.13)
    b.arrowhead((0.12, 0.5), math.pi, 0.3)


@icon("next")
def next_arrow(b):
    b.line([(0.16, 0.5), (0.7, 0.5)], 0.13)
    b.arrowhead((0.88, 0.5), 0.0, 0.3)


@icon("forward")
def forward(b):
    b.poly([(0.1, 0.2), (0.1, 0.8), (0.5, 0.5)])
    b.poly([(0.48, 0.2), (0.48, 0.8), (0.9, 0.5)])


@icon("search")
def search(b):
    b.ring(0.42, 0.42, 0.28, 0.1)
    b.line([(0.63, 0.63), (0.86, 0.86)], 0.14)


# --- music and sound ----------------------------------------------------------------------

def note_shape(b, u, v, scale, fill=255):
    """An eighth note with its head's centre at (u, v)."""
    b.m.ellipse(b.r(u - 0.13 * scale, v - 0.09 * scale, u + 0.11 * scale, v + 0.09 * scale), fill)
    stem_u = u + 0.085 * scale
    b.line([(stem_u, v - 0.02 * scale), (stem_u, v - 0.56 * scale)], 0.065 * scale, fill)
    flag = bezier((stem_u, v - 0.56 * scale), (stem_u + 0.1 * scale, v - 0.5 * scale),
                  (stem_u + 0.26 * scale, v - 0.42 * scale), (stem_u + 0.18 * scale, v - 0.22 * scale))
    b.line(flag, 0.065 * scale, fill)


@icon("note")
def note(b):
    note_shape(b, 0.42, 0.74, 1.15)


@icon("notes")
def notes(b):
    b.ellipse(0.1, 0.66, 0.34, 0.86)
    b.ellipse(0.56, 0.56, 0.8, 0.76)
    b.line([(0.31, 0.76), (0.31, 0.2), (0.77, 0.1), (0.77, 0.66)], 0.075)
    b.poly([(0.31, 0.2), (0.77, 0.1), (0.77, 0.24), (0.31, 0.34)])


@icon("chord")
def chord(b):
    """A keyboard of four white keys and three black ones."""
    b.rounded(0.08, 0.16, 0.92, 0.84, 0.08)
    for u in (0.29, 0.5, 0.71):
        b.line([(u, 0.5), (u, 0.78)], 0.035, 0)
    for u in (0.29, 0.5, 0.71):
        b.rounded(u - 0.065, 0.16, u + 0.065, 0.54, 0.02, 0)
    b.rounded(0.08, 0.16, 0.92, 0.22, 0.02)


@icon("speaker")
def speaker(b):
    b.poly([(0.12, 0.38), (0.28, 0.38), (0.5, 0.18), (0.5, 0.82), (0.28, 0.62), (0.12, 0.62)])
    b.arc(0.5, 0.5, 0.16, -50, 50, 0.07)
    b.arc(0.5, 0.5, 0.3, -50, 50, 0.07)


@icon("mic")
def mic(b):
    b.rounded(0.36, 0.1, 0.64, 0.58, 0.14)
    b.arc(0.5, 0.42, 0.24, 0, 180, 0.07)
    b.line([(0.5, 0.66), (0.5, 0.82)], 0.07)
    b.line([(0.34, 0.86), (0.66, 0.86)], 0.08)


@icon("mic-stop")
def mic_stop(b):
    mic(b)
    b.rounded(0.5, 0.5, 0.96, 0.96, 0.08, 0)
    b.rounded(0.58, 0.58, 0.9, 0.9, 0.05)


@icon("lyrics")
def lyrics(b):
    b.rounded(0.08, 0.14, 0.92, 0.7, 0.16)
    b.poly([(0.22, 0.64), (0.46, 0.64), (0.2, 0.88)])
    for v, right in ((0.3, 0.76), (0.42, 0.62), (0.54, 0.7)):
        b.line([(0.24, v), (right, v)], 0.06, 0)


# --- lists, files and screens --------------------------------------------------------------

def folder_shape(b, fill=255):
    b.poly([(0.08, 0.24), (0.36, 0.24), (0.44, 0.32), (0.92, 0.32), (0.92, 0.84), (0.08, 0.84)], fill)


@icon("import")
def import_songs(b):
    b.line([(0.12, 0.52), (0.12, 0.86), (0.88, 0.86), (0.88, 0.52)], 0.09)
    b.line([(0.5, 0.1), (0.5, 0.5)], 0.11)
    b.arrowhead((0.5, 0.72), math.pi / 2, 0.3)


@icon("disk-songs")
def disk_songs(b):
    folder_shape(b)
    note_shape(b, 0.48, 0.73, 0.72, 0)


@icon("web-songs")
def web_songs(b):
    b.ring(0.5, 0.5, 0.4, 0.06)
    b.m.ellipse(b.r(0.32, 0.1, 0.68, 0.9), 255)
    b.m.ellipse(b.r(0.36, 0.14, 0.64, 0.86), 0)
    b.line([(0.12, 0.36), (0.88, 0.36)], 0.05)
    b.line([(0.12, 0.64), (0.88, 0.64)], 0.05)
    b.line([(0.5, 0.1), (0.5, 0.9)], 0.05)
    b.circle(0.7, 0.72, 0.24, 0)
    note_shape(b, 0.66, 0.86, 0.62)


@icon("import-files")
def import_files(b):
    for v in (0.24, 0.46, 0.68):
        b.line([(0.1, v), (0.52, v)], 0.09)
    b.line([(0.74, 0.3), (0.74, 0.78)], 0.11)
    b.line([(0.5, 0.54), (0.98, 0.54)], 0.11)


@icon("jukebox")
def jukebox(b):
    b.m.ellipse(b.r(0.16, 0.08, 0.84, 0.64), 255)
    b.rounded(0.16, 0.36, 0.84, 0.92, 0.06)
    b.m.ellipse(b.r(0.27, 0.2, 0.73, 0.64), 0)
    b.rounded(0.27, 0.42, 0.73, 0.6, 0.0, 0)
    for v in (0.7, 0.8):
        b.line([(0.28, v), (0.72, v)], 0.05, 0)
    note_shape(b, 0.46, 0.52, 0.5)


@icon("check-all")
def check_all(b):
    b.rounded(0.3, 0.08, 0.92, 0.7, 0.1)
    b.rounded(0.37, 0.15, 0.85, 0.63, 0.06, 0)
    b.rounded(0.08, 0.3, 0.7, 0.92, 0.1, 0)
    b.rounded(0.08, 0.3, 0.7, 0.92, 0.1)
    b.rounded(0.15, 0.37, 0.63, 0.85, 0.06, 0)
    b.line([(0.2, 0.6), (0.34, 0.74), (0.6, 0.44)], 0.09)
    b.line([(0.5, 0.26), (0.6, 0.36), (0.8, 0.16)], 0.07)


@icon("uncheck-all")
def uncheck_all(b):
    b.rounded(0.3, 0.08, 0.92, 0.7, 0.1)
    b.rounded(0.37, 0.15, 0.85, 0.63, 0.06, 0)
    b.rounded(0.08, 0.3, 0.7, 0.92, 0.1, 0)
    b.rounded(0.08, 0.3, 0.7, 0.92, 0.1)
    b.rounded(0.15, 0.37, 0.63, 0.85, 0.06, 0)


@icon("exit")
def exit_door(b):
    b.line([(0.58, 0.26), (0.58, 0.12), (0.14, 0.12), (0.14, 0.88), (0.58, 0.88), (0.58, 0.74)], 0.09)
    b.line([(0.34, 0.5), (0.72, 0.5)], 0.11)
    b.arrowhead((0.92, 0.5), 0.0, 0.3)


@icon("cycle")
def cycle(b):
    b.arc(0.5, 0.5, 0.3, 200, 330, 0.1)
    b.arrowhead(b_point(0.5, 0.5, 0.3, 345), math.radians(345 + 90), 0.22)
    b.arc(0.5, 0.5, 0.3, 20, 150, 0.1)
    b.arrowhead(b_point(0.5, 0.5, 0.3, 165), math.radians(165 + 90), 0.22)


def b_point(cu, cv, r, degrees):
    a = math.radians(degrees)
    return (cu + math.cos(a) * r, cv + math.sin(a) * r)


@icon("replay")
def replay(b):
    b.arc(0.5, 0.5, 0.36, -35, 215, 0.1)
    b.arrowhead(b_point(0.5, 0.5, 0.36, -58), math.radians(-58 - 90), 0.28)
    b.poly([(0.4, 0.32), (0.4, 0.68), (0.7, 0.5)])


@icon("update")
def update(b):
    cloud = [(0.27, 0.58, 0.16), (0.45, 0.42, 0.22), (0.67, 0.48, 0.18), (0.8, 0.62, 0.13)]
    for u, v, r in cloud:
        b.circle(u, v, r)
    b.rounded(0.11, 0.52, 0.93, 0.78, 0.12)
    b.line([(0.52, 0.34), (0.52, 0.56)], 0.09, 0)
    b.arrowhead((0.52, 0.72), math.pi / 2, 0.2, 0)


@icon("settings")
def settings(b):
    gear_shape(b, 0.5, 0.5, 0.42, 0.3, 8, 0.0)
    b.circle(0.5, 0.5, 0.13, 0)


def gear_shape(b, cu, cv, outer, inner, teeth, phase, fill=255):
    pts = []
    for i in range(teeth * 4):
        a = phase + 2 * math.pi * i / (teeth * 4)
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((cu + math.cos(a) * r, cv + math.sin(a) * r))
    b.poly(pts, fill)
    b.circle(cu, cv, inner * 1.02, fill)


@icon("trophy")
def trophy(b):
    cup = [(0.24, 0.1), (0.76, 0.1)] + bezier((0.76, 0.1), (0.76, 0.42), (0.62, 0.56), (0.5, 0.56))[1:] \
        + bezier((0.5, 0.56), (0.38, 0.56), (0.24, 0.42), (0.24, 0.1))[1:]
    b.poly(cup)
    b.arc(0.24, 0.26, 0.13, 90, 270, 0.06)
    b.arc(0.76, 0.26, 0.13, -90, 90, 0.06)
    b.line([(0.5, 0.56), (0.5, 0.74)], 0.09)
    b.rounded(0.3, 0.74, 0.7, 0.9, 0.04)


def reset_badge(b):
    """A small turning arrow in a cleared circle at the bottom right: "start over"."""
    b.circle(0.76, 0.74, 0.26, 0)
    b.arc(0.76, 0.74, 0.17, -30, 240, 0.07)
    b.arrowhead(b_point(0.76, 0.74, 0.17, -50), math.radians(-50 - 90), 0.16)


@icon("trophy-reset")
def trophy_reset(b):
    trophy(b)
    reset_badge(b)


@icon("hits-reset")
def hits_reset(b):
    for u, top in ((0.1, 0.5), (0.3, 0.28), (0.5, 0.1)):
        b.rounded(u, top, u + 0.15, 0.86, 0.03)
    reset_badge(b)


@icon("remove-unsorted")
def remove_unsorted(b):
    b.rounded(0.16, 0.16, 0.84, 0.26, 0.03)
    b.rounded(0.4, 0.08, 0.6, 0.2, 0.03)
    b.poly([(0.22, 0.3), (0.78, 0.3), (0.72, 0.92), (0.28, 0.92)])
    for u in (0.38, 0.5, 0.62):
        b.line([(u, 0.42), (u, 0.8)], 0.05, 0)


@icon("import-emblem")
def import_emblem(b):
    b.line([(0.18, 0.56), (0.18, 0.9), (0.82, 0.9), (0.82, 0.56)], 0.07)
    b.line([(0.5, 0.42), (0.5, 0.66)], 0.08)
    b.arrowhead((0.5, 0.8), math.pi / 2, 0.2)
    note_shape(b, 0.36, 0.34, 0.62)
    note_shape(b, 0.62, 0.28, 0.5)


def icon_mask(name, size, box=None):
    """The mask of one icon, drawn in `box` (x, y, side) of a canvas of `size`."""
    fn = ICONS[name]
    if box is None:
        side = min(size)
        box = ((size[0] - side) / 2.0, (size[1] - side) / 2.0, side)

    def painter(m):
        fn(Box(m, box[0], box[1], box[2]))
    return shape_mask(size, painter)


def draw_icon(m, name, x, y, s):
    """Draws an icon onto an existing Mask."""
    ICONS[name](Box(m, x, y, s))


__all__ = ["ICONS", "icon_mask", "draw_icon", "Box", "Mask", "note_shape", "gear_shape", "arc_points",
           "bezier"]


@icon("info")
def info(b):
    b.circle(0.5, 0.24, 0.09)
    b.line([(0.38, 0.42), (0.52, 0.42), (0.52, 0.8)], 0.12)
    b.line([(0.36, 0.82), (0.66, 0.82)], 0.1)


@icon("news")
def news(b):
    """A megaphone: the latest news of the program."""
    b.poly([(0.14, 0.4), (0.34, 0.4), (0.78, 0.16), (0.78, 0.84), (0.34, 0.6), (0.14, 0.6)])
    b.rounded(0.26, 0.56, 0.42, 0.86, 0.04)
    b.line([(0.86, 0.38), (0.86, 0.62)], 0.07)


@icon("menu")
def menu(b):
    for v in (0.28, 0.5, 0.72):
        b.line([(0.2, v), (0.8, v)], 0.12)

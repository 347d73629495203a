"""The singing screen's image set "common": the singer marker and the score hearts.

These pictures reach the stage through a strip drawn over pure white with white as
the colour key, so white is the background and the key of every picture here, and
whites inside a drawing are (254, 254, 254).
"""

import math

from PIL import Image, ImageChops, ImageFilter

from .paint import (OPAQUE_WHITE, WHITE, Mask, darken, key_out, lighten, mix, paint, paint_image,
                    scale_mask, shape_mask, vgradient)
from . import icons

MARKER = (30, 30)
HEART = (50, 50)
MATTE = (24, 26, 56)
OUTLINE = (16, 14, 36)


def _outlined(out, shape, colour_image, outline=OUTLINE, width=1.4):
    """Paints a filled shape with a dark outline so it reads over any stage."""
    ring = shape.filter(ImageFilter.MaxFilter(3))
    paint(out, outline, ring)
    paint_image(out, colour_image, shape)


def _keyed(out):
    return key_out(out, MATTE, key=WHITE)


def _face(theme, frame, mood):
    w, h = MARKER
    out = Image.new("RGBA", MARKER, (0, 0, 0, 0))
    face_colour = {"singing": theme["marker.face"], "listening": theme["marker.listen"],
                   "quiet": theme["marker.sleep"]}[mood]
    bob = (0, -1, 0, 1)[frame % 4] if mood == "singing" else 0
    radius = 11.0 if mood != "quiet" else (10.2, 10.8, 11.3, 10.8)[frame % 4]
    cx, cy = w / 2.0, h / 2.0 + 1 + bob
    if mood == "singing":
        cx -= 2
    head = shape_mask(MARKER, lambda m: m.ellipse((cx - radius, cy - radius, cx + radius, cy + radius)), 8)
    fill = vgradient(MARKER, [(max(0.0, (cy - radius) / h), lighten(face_colour, 0.35)),
                              (min(1.0, (cy + radius) / h), darken(face_colour, 0.12))])
    _outlined(out, head, fill)
    ink = theme["marker.ink"]
    features = Mask(MARKER, 8)
    if mood == "quiet":
        for ex in (cx - 4.2, cx + 4.2):
            features.arc((ex - 2.4, cy - 3.6, ex + 2.4, cy + 0.4), 20, 160, 1.1)
        features.line([(cx - 1.6, cy + 5), (cx + 1.6, cy + 5)], 1.1)
    else:
        for ex in (cx - 4.2, cx + 4.2):
            if mood == "singing":
                features.arc((ex - 2.4, cy - 4.5, ex + 2.4, cy - 0.5), 200, 340, 1.2)
            else:
                features.ellipse((ex - 1.4, cy - 3.6, ex + 1.4, cy - 0.8))
        if mood == "singing":
            open_by = (0.55, 0.85, 1.0, 0.75)[frame % 4]
            features.ellipse((cx - 3.2, cy + 2.4 - 1.4 * open_by, cx + 3.2, cy + 3.4 + 3.6 * open_by))
        else:
            features.arc((cx - 3.4, cy + 0.2, cx + 3.4, cy + 5.4), 20, 160, 1.2)
    paint(out, ink, features.done())
    if mood != "quiet":
        cheeks = Mask(MARKER, 8)
        for ex in (cx - 7.2, cx + 7.2):
            cheeks.ellipse((ex - 2, cy + 1, ex + 2, cy + 3.6))
        paint(out, theme["marker.cheek"], scale_mask(cheeks.done(), 0.75))
        shine = shape_mask(MARKER, lambda m: m.ellipse((cx - 6.5, cy - 9, cx - 1.5, cy - 6)), 8)
        paint(out, OPAQUE_WHITE, scale_mask(shine, 0.7))
    if mood == "singing":
        rise = (0, 2, 4, 6)[frame % 4]
        note = icons.icon_mask("note", MARKER, (w - 12, 2 + (6 - rise) * 0.6, 11))
        _outlined(out, note, Image.new("RGB", MARKER, theme["accent.main"]))
    return _keyed(out)


def heart_points(cx, cy, scale):
    pts = []
    for i in range(160):
        t = 2 * math.pi * i / 160
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * scale, cy - y * scale))
    return pts


def _heart_mask(scale=1.3, cx=25.0, cy=24.0):
    return shape_mask(HEART, lambda m: m.polygon(heart_points(cx, cy, scale)), 8)


def full_heart(theme):
    out = Image.new("RGBA", HEART, (0, 0, 0, 0))
    outer = _heart_mask(1.42)
    inner = _heart_mask(1.22)
    paint(out, OUTLINE, outer.filter(ImageFilter.MaxFilter(3)))
    paint_image(out, vgradient(HEART, [(0.1, lighten(theme["heart.rim"], 0.2)), (0.9, darken(theme["heart.rim"], 0.25))]), outer)
    paint_image(out, vgradient(HEART, [(0.15, lighten(theme["heart.fill"], 0.15)), (0.85, theme["heart.deep"])]), inner)
    shine = shape_mask(HEART, lambda m: m.ellipse((12, 11, 22, 18)), 8)
    paint(out, OPAQUE_WHITE, scale_mask(ImageChops.multiply(shine, inner), 0.75))
    return _keyed(out)


def filling_heart(theme, frame, frames):
    """The partly filled heart: liquid at half height whose surface sways."""
    out = Image.new("RGBA", HEART, (0, 0, 0, 0))
    outer = _heart_mask(1.42)
    inner = _heart_mask(1.22)
    paint(out, OUTLINE, outer.filter(ImageFilter.MaxFilter(3)))
    paint_image(out, vgradient(HEART, [(0.1, lighten(theme["heart.rim"], 0.2)), (0.9, darken(theme["heart.rim"], 0.25))]), outer)
    paint(out, mix(theme["heart.idle"], OUTLINE, 0.45), inner)
    phase = 2 * math.pi * frame / frames
    level = 27.0

    def liquid(m):
        pts = [(x, level + 2.2 * math.sin(phase + x / 50.0 * 2 * math.pi)) for x in range(0, 51, 2)]
        m.polygon(pts + [(50, 50), (0, 50)])
    fluid = ImageChops.multiply(shape_mask(HEART, liquid, 8), inner)
    paint_image(out, vgradient(HEART, [(0.45, lighten(theme["heart.fill"], 0.15)), (0.9, theme["heart.deep"])]), fluid)
    bubble_y = 40 - (frame % frames) * (12.0 / frames)
    bubble = shape_mask(HEART, lambda m: m.ellipse((28, bubble_y, 31, bubble_y + 3)), 8)
    paint(out, lighten(theme["heart.fill"], 0.55), ImageChops.multiply(bubble, fluid))
    return _keyed(out)


def waiting_heart(theme, frame, frames):
    """Before the first points: a dim heart that beats while a spark circles it."""
    out = Image.new("RGBA", HEART, (0, 0, 0, 0))
    beat = 1.0 + 0.07 * max(0.0, math.sin(2 * math.pi * frame / frames)) ** 2
    outer = _heart_mask(1.3 * beat)
    inner = _heart_mask(1.12 * beat)
    paint(out, OUTLINE, outer.filter(ImageFilter.MaxFilter(3)))
    paint(out, theme["heart.idle"], outer)
    paint(out, mix(theme["heart.idle"], OUTLINE, 0.5), inner)
    a = -math.pi / 2 + 2 * math.pi * frame / frames
    sx, sy = 25 + math.cos(a) * 19, 25 + math.sin(a) * 19
    spark = shape_mask(HEART, lambda m: m.ellipse((sx - 3, sy - 3, sx + 3, sy + 3)), 8)
    paint(out, OUTLINE, spark.filter(ImageFilter.MaxFilter(3)))
    paint(out, theme["accent.main"], spark)
    return _keyed(out)


def common_pictures(theme, singing=4, listening=2, quiet=4, filling=8, waiting=8):
    """{file name: picture} of the whole image set."""
    files = {}
    for i in range(singing):
        files["singing%d.bmp" % (i + 1)] = _face(theme, i, "singing")
    for i in range(listening):
        files["notsinging%d.bmp" % (i + 1)] = _face(theme, i, "listening")
    for i in range(quiet):
        files["quiet%d.bmp" % (i + 1)] = _face(theme, i, "quiet")
    files["coeur-01.bmp"] = full_heart(theme)
    for i in range(filling):
        files["coeur-%02d.bmp" % (i + 2)] = filling_heart(theme, i, filling)
    for i in range(waiting):
        files["Disable-coeur-%02d.bmp" % (i + 1)] = waiting_heart(theme, i, waiting)
    return files

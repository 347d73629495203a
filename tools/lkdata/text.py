"""Lettering: the Larkspur wordmark and the few labels drawn into pictures.

Faces come from the Debian font packages the project installs (fonts-dejavu-core,
fonts-liberation); the same files on every machine give the same pixels.
"""

import math
import os
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from .paint import Mask, darken, glow, lighten, paint, paint_image, scale_mask, vgradient

FACES = {
    "bold": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans:bold"],
    "regular": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans"],
    "condensed": ["/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "DejaVu Sans:condensed"],
    # "Arial" in a skin's font values: the face fontconfig gives the program for it.
    "arial": ["/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "Liberation Sans"],
    "arial-bold": ["/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "Liberation Sans:bold"],
}


class Fonts:
    def __init__(self):
        self.paths = {style: self._find(style, path, pattern) for style, (path, pattern) in FACES.items()}
        self.cache = {}

    @staticmethod
    def _find(style, path, pattern):
        if os.path.exists(path):
            return path
        try:
            found = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True,
                                   text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            found = ""
        if not found or not os.path.exists(found):
            raise SystemExit("data generator: no %s face found (install fonts-dejavu-core)" % style)
        return found

    def get(self, style, size):
        key = (style, size)
        if key not in self.cache:
            self.cache[key] = ImageFont.truetype(self.paths[style], size)
        return self.cache[key]


def text_mask(size, fonts, style, px, text, at, anchor="la", scale=4):
    """An 'L' mask of text drawn at 4x and reduced (the reduction is the antialiasing)."""
    big = Image.new("L", (size[0] * scale, size[1] * scale), 0)
    d = ImageDraw.Draw(big)
    d.text((at[0] * scale, at[1] * scale), text, fill=255, font=fonts.get(style, px * scale), anchor=anchor)
    return big.reduce(scale)


def text_width(fonts, style, px, text):
    return fonts.get(style, px * 4).getlength(text) / 4.0


def flower(img, theme, rect):
    """A larkspur spike: a curved stem carrying star-shaped blossoms that shrink upwards."""
    x, y, w, h = rect
    size = img.size
    stem = Mask(size, 4)
    base = (x + w * 0.45, y + h)
    tip = (x + w * 0.62, y + h * 0.05)
    pts = [(base[0] + (tip[0] - base[0]) * t + math.sin(t * math.pi) * w * 0.12, base[1] + (tip[1] - base[1]) * t)
           for t in [i / 20.0 for i in range(21)]]
    stem.line(pts, max(1.2, w * 0.05))
    paint(img, (88, 170, 110) if not theme.dark else (96, 190, 128), stem.done())
    colours = theme.lists()
    hearts = Mask(size, 4)
    blossoms = [(0.18, 0.22), (0.36, 0.2), (0.52, 0.17), (0.66, 0.14), (0.78, 0.11), (0.9, 0.08)]
    shade = Image.new("RGBA", size, (0, 0, 0, 0))
    for i, (t, r) in enumerate(blossoms):
        idx = int(t * 20)
        cx, cy = pts[idx]
        cx += (-1) ** i * w * 0.12
        radius = r * w * 1.15
        m = Mask(size, 4)
        for k in range(5):
            a = -math.pi / 2 + k * 2 * math.pi / 5 + i * 0.4
            px, py = cx + math.cos(a) * radius * 0.55, cy + math.sin(a) * radius * 0.55
            m.ellipse((px - radius * 0.42, py - radius * 0.42, px + radius * 0.42, py + radius * 0.42))
        petal = m.done()
        colour = colours[0] if i % 2 == 0 else colours[1]
        paint(shade, lighten(colour, 0.15), petal)
        hearts.ellipse((cx - radius * 0.18, cy - radius * 0.18, cx + radius * 0.18, cy + radius * 0.18))
    img.alpha_composite(shade)
    paint(img, theme["accent.main"], hearts.done())


def wordmark(img, theme, rect, fonts, with_flower=True, centred=False):
    """"Larkspur" in warm gold with a soft glow, after a small larkspur spike."""
    x, y, w, h = rect
    size = img.size
    left = x
    if with_flower:
        flower(img, theme, (x, y, h * 0.7, h))
        left = x + h * 0.72
    px = int(h * 0.62)
    text = "Larkspur"
    while text_width(fonts, "bold", px, text) > (x + w - left) and px > 8:
        px -= 1
    if centred:
        left = x + (w - text_width(fonts, "bold", px, text)) / 2.0
    mask = text_mask(size, fonts, "bold", px, text, (left, y + h * 0.52), anchor="lm")
    paint(img, darken(theme["backdrop.top"], 0.5), scale_mask(ImageChops.offset(mask, 1, 2).filter(ImageFilter.GaussianBlur(1.5)), 0.8))
    paint(img, theme["accent.glow"], glow(mask, max(2, h * 0.1), 0.7 if theme.dark else 0.35))
    top, bottom = y + h * 0.52 - px * 0.5, y + h * 0.52 + px * 0.45
    fill = vgradient(size, [(max(0.0, top / size[1]), theme["accent.soft"]),
                            (min(1.0, (top + bottom) / 2 / size[1]), theme["accent.main"]),
                            (min(1.0, bottom / size[1]), theme["accent.deep"])])
    paint_image(img, fill, mask)

"""Stage photographs for the singing screen's backgrounds, all generated: light beams,
mirror-ball sparkle, bokeh, aurora, nebula and lasers for the night, and a daylight set
(sky, meadow, seaside, pastel lights) for the daylight skin. Nothing is taken from
anywhere.
"""

import math
import random

from PIL import Image, ImageChops, ImageFilter

from .backdrops import beams, bokeh, sparkles, vignette
from .paint import Mask, add_grain, lighten, paint, paint_image, radial_alpha, rgb, scale_mask, vgradient

STAGE = (832, 380)
SLIDE = (1024, 466)


class Look:
    """A small palette in the shape the backdrop helpers expect."""

    def __init__(self, top, middle, floor, haze, lights, accent, dark=True):
        self.dark = dark
        self.values = {"backdrop.top": rgb(top), "backdrop.middle": rgb(middle), "backdrop.floor": rgb(floor),
                       "backdrop.haze": rgb(haze), "accent.soft": rgb(accent), "accent.main": rgb(accent),
                       "accent.glow": rgb(accent)}
        self._lights = [rgb(c) for c in lights]

    def __getitem__(self, key):
        return self.values[key]

    def lights(self):
        return self._lights


def _base(size, look):
    return vgradient(size, [(0.0, look["backdrop.top"]), (0.6, look["backdrop.middle"]),
                            (1.0, look["backdrop.floor"])]).convert("RGBA")


def clouds(size, seed, cells=(14, 7), blur=0.0):
    """Smooth random clouds as an 'L' image (bicubic upscaling of a few random cells)."""
    rnd = random.Random(seed)
    small = Image.new("L", cells)
    small.putdata([rnd.randint(0, 255) for _ in range(cells[0] * cells[1])])
    big = small.resize(size, Image.BICUBIC)
    return big.filter(ImageFilter.GaussianBlur(blur)) if blur else big


def fbm(size, seed, cells=(6, 3), octaves=4):
    """Clouds with detail: octaves of `clouds`, each twice as fine and half as strong."""
    out = None
    weight_sum = 0.0
    for k in range(octaves):
        weight = 0.5 ** k
        layer_ = clouds(size, seed * 31 + k, (cells[0] * 2 ** k, cells[1] * 2 ** k))
        out = layer_ if out is None else Image.blend(out, layer_, weight / (weight_sum + weight))
        weight_sum += weight
    return out.point(lambda v: max(0, min(255, int((v - 128) * 2.2 + 128))))


def mirror_ball(img, centre, radius, seed):
    rnd = random.Random(seed)
    size = img.size
    cx, cy = centre
    ball = Mask(size, 3)
    ball.ellipse((cx - radius, cy - radius, cx + radius, cy + radius))
    ball_mask = ball.done()
    paint(img, (70, 66, 110), ball_mask)
    facets = Mask(size, 2)
    step = radius / 4.5
    y = cy - radius
    while y < cy + radius:
        x = cx - radius
        while x < cx + radius:
            facets.rounded((x + 0.6, y + 0.6, x + step - 0.6, y + step - 0.6), 0.5, rnd.randint(40, 255))
            x += step
        y += step
    lit = ImageChops.multiply(facets.done(), ball_mask)
    shade = radial_alpha(size, (cx - radius * 0.3, cy - radius * 0.35), (radius * 1.6, radius * 1.6), 255, 0.9)
    paint(img, (240, 240, 255), ImageChops.multiply(lit, shade))
    glints = Mask(size, 2)
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(radius * 1.3, radius * 4.5)
        gx, gy = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8
        g = rnd.uniform(3, 7)
        glints.line([(gx - g, gy), (gx + g, gy)], 0.7)
        glints.line([(gx, gy - g), (gx, gy + g)], 0.7)
    paint(img, (255, 255, 255), glints.done())


def disco(size, seed):
    look = Look("#05030F", "#1B0B3A", "#2A0E3F", "#5B2BA8",
                ["#FF4FA0", "#4FD2FF", "#FFD24F", "#8F6BFF", "#5CFF9D"], "#FFD24F")
    rnd = random.Random(seed)
    img = _base(size, look)
    w, h = size
    smoke = fbm(size, seed, (5, 2), 3)
    paint(img, look["backdrop.haze"], scale_mask(smoke, 0.35))
    beams(img, look, rnd, 10, top=h * 0.14, strength=2.6, spread=(0.015, 0.04), softness=0.006, origin=0.5)
    glow_spot = radial_alpha(size, (w * 0.5, h * 0.15), (h * 0.45, h * 0.45), 140, 1.5)
    paint(img, (220, 210, 255), glow_spot)
    mirror_ball(img, (w * 0.5, h * 0.15), h * 0.1, seed)
    bokeh(img, look, rnd, 40, region=(0.0, 0.25, 1.0, 1.0), sizes=(4, 26), strength=1.2)
    sparkles(img, look, rnd, 160, region=(0.0, 0.0, 1.0, 1.0))
    vignette(img, look, 0.8)
    return add_grain(img, seed, 2.5)


def concert(size, seed):
    look = Look("#02030A", "#0E1236", "#1E1030", "#2F3A8A",
                ["#6F8BFF", "#FF6FB0", "#FFD36A", "#6FFFE0"], "#FFC552")
    rnd = random.Random(seed)
    img = _base(size, look)
    w, h = size
    smoke = fbm(size, seed, (5, 2), 3)
    paint(img, look["backdrop.haze"], scale_mask(smoke, 0.3))
    beams(img, look, rnd, 6, strength=2.4, spread=(0.05, 0.09), softness=0.012)
    for i in range(5):
        x = w * (0.12 + 0.19 * i)
        spot = radial_alpha(size, (x, h * 0.93), (w * 0.11, h * 0.06), 150, 1.2)
        paint(img, look.lights()[i % 4], spot)
    bokeh(img, look, rnd, 24, region=(0.0, 0.0, 1.0, 0.6), sizes=(5, 22))
    sparkles(img, look, rnd, 60, region=(0.0, 0.0, 1.0, 0.4))
    vignette(img, look)
    return add_grain(img, seed, 2.5)


def aurora(size, seed):
    look = Look("#020816", "#06203A", "#0B2F3A", "#1A5A6A", ["#3CFFB0", "#7A6BFF", "#3CC8FF"], "#B0FFE0")
    rnd = random.Random(seed)
    img = _base(size, look)
    w, h = size
    for band in range(3):
        m = Mask(size, 1)
        base_y = h * (0.25 + 0.13 * band)
        amp = h * rnd.uniform(0.05, 0.1)
        freq = rnd.uniform(1.2, 2.2)
        ph = rnd.uniform(0, 6.28)
        pts = [(x, base_y + amp * math.sin(ph + freq * 2 * math.pi * x / w)) for x in range(0, w + 16, 16)]
        m.polygon(pts + [(w, base_y + h * 0.3), (0, base_y + h * 0.3)])
        curtain = m.done().filter(ImageFilter.GaussianBlur(h * 0.05))
        fade = vgradient(size, [(0.0, (0, 0, 0)), ((base_y) / h, (255, 255, 255)), (min(1.0, (base_y + h * 0.3) / h), (0, 0, 0))]).convert("L")
        rays = clouds(size, seed + band, (90, 2)).filter(ImageFilter.GaussianBlur(3)).point(lambda v: int(110 + v * 0.57))
        mask = ImageChops.multiply(ImageChops.multiply(curtain, fade), rays)
        paint(img, look.lights()[band], scale_mask(mask, 0.8))
    sparkles(img, look, rnd, 180, region=(0.0, 0.0, 1.0, 0.6))
    ridge = Mask(size, 1)
    ridge.polygon([(0, h * 0.86)] + [(x, h * (0.82 + 0.05 * math.sin(x / 90.0))) for x in range(0, w + 20, 20)] + [(w, h), (0, h)])
    paint(img, (3, 8, 16), ridge.done())
    return add_grain(img, seed, 2.0)


def nebula(size, seed):
    look = Look("#030210", "#120A2E", "#1A0622", "#4A2A8A", ["#FF6FD8", "#6F7BFF", "#FFB36F"], "#FFE0A8")
    rnd = random.Random(seed)
    img = _base(size, look)
    for i, colour in enumerate(look.lights()):
        c = fbm(size, seed * 7 + i, (4, 2), 5).point(lambda v: max(0, v - 120) * 2)
        paint(img, colour, scale_mask(c, 0.6))
    dust = fbm(size, seed * 13, (6, 3), 5).point(lambda v: max(0, 150 - v) * 2)
    paint(img, (4, 2, 12), scale_mask(dust, 0.5))
    sparkles(img, look, rnd, 400, region=(0.0, 0.0, 1.0, 1.0))
    bokeh(img, look, rnd, 10, region=(0.0, 0.0, 1.0, 1.0), sizes=(3, 8), strength=1.5)
    vignette(img, look)
    return add_grain(img, seed, 2.0)


def lasers(size, seed):
    look = Look("#03020A", "#0C0624", "#180A2A", "#35206A", ["#FF3F8F", "#3FE0FF", "#B0FF3F", "#FFD23F"], "#FFFFFF")
    img = _base(size, look)
    w, h = size
    for side, colour in ((0.15, look.lights()[0]), (0.85, look.lights()[1]), (0.5, look.lights()[3])):
        m = Mask(size, 2)
        ox, oy = w * side, h * 1.02
        for k in range(9):
            a = math.radians(200 + k * 140 / 8.0)
            m.line([(ox, oy), (ox + math.cos(a) * w * 1.2, oy + math.sin(a) * w * 1.2)], 1.4)
        fine = m.done()
        paint(img, colour, fine.filter(ImageFilter.GaussianBlur(5)))
        paint(img, lighten(colour, 0.6), fine)
    smoke = clouds(size, seed, (12, 6)).point(lambda v: max(0, v - 120))
    paint(img, look["backdrop.haze"], scale_mask(smoke, 0.6))
    vignette(img, look)
    return add_grain(img, seed, 2.0)


def sunset(size, seed):
    look = Look("#1A0F3A", "#8A2F6A", "#FF9A4F", "#FFB36F", ["#FFD36F", "#FF8A6F", "#FF6FA8"], "#FFE6A8")
    rnd = random.Random(seed)
    img = _base(size, look)
    w, h = size
    sun = radial_alpha(size, (w * 0.5, h * 0.78), (h * 0.26, h * 0.26), 255, 0.35)
    paint(img, (255, 226, 160), sun)
    halo = radial_alpha(size, (w * 0.5, h * 0.78), (w * 0.6, h * 0.55), 150, 1.4)
    paint(img, (255, 170, 110), halo)
    beams(img, look, rnd, 5, top=h * 0.78, strength=0.6)
    floor = Mask(size, 1)
    floor.polygon([(0, h * 0.84), (w, h * 0.84), (w, h), (0, h)])
    paint_image(img, vgradient(size, [(0.84, (40, 16, 50)), (1.0, (14, 6, 24))]), floor.done())
    for i in range(12):
        y = h * (0.86 + 0.012 * i)
        m = Mask(size, 2)
        span = w * (0.05 + 0.02 * i) * rnd.uniform(0.8, 1.2)
        m.rounded((w * 0.5 - span, y, w * 0.5 + span, y + 1.2), 0.6)
        paint(img, (255, 200, 140), scale_mask(m.done(), 0.5))
    bokeh(img, look, rnd, 14, region=(0.0, 0.0, 1.0, 0.7), sizes=(4, 16), strength=0.8)
    return add_grain(img, seed, 2.0)


def neon_waves(size, seed):
    look = Look("#04020E", "#100A30", "#1A0830", "#2A2070", ["#FF4FA0", "#4FD2FF", "#FFD24F", "#8F6BFF"], "#FFFFFF")
    rnd = random.Random(seed)
    img = _base(size, look)
    w, h = size
    for i, colour in enumerate(look.lights()):
        m = Mask(size, 2)
        amp, freq, ph = h * rnd.uniform(0.06, 0.14), rnd.uniform(1.0, 2.2), rnd.uniform(0, 6.28)
        base_y = h * (0.35 + 0.1 * i)
        m.line([(x, base_y + amp * math.sin(ph + freq * 2 * math.pi * x / w)) for x in range(-8, w + 16, 8)], 2.0)
        line = m.done()
        paint(img, colour, line.filter(ImageFilter.GaussianBlur(8)))
        paint(img, colour, line.filter(ImageFilter.GaussianBlur(2)))
        paint(img, lighten(colour, 0.7), line)
    bokeh(img, look, rnd, 18, region=(0.0, 0.0, 1.0, 1.0), sizes=(3, 14), strength=0.9)
    vignette(img, look)
    return add_grain(img, seed, 2.0)


# --- daylight -------------------------------------------------------------------------------

def _clouds_over(img, seed, coverage, softness, colour=(255, 255, 255)):
    w, h = img.size
    c = fbm((w, h), seed, (5, 2), 5).point(lambda v: max(0, min(255, (v - 255 * (1 - coverage)) * 3)))
    paint(img, colour, scale_mask(c.filter(ImageFilter.GaussianBlur(softness)), 0.85))


def _sky(size, colours, seed, coverage):
    """A clear sky from top to horizon, with fair-weather clouds."""
    img = vgradient(size, list(zip((0.0, 0.55, 1.0), colours))).convert("RGBA")
    _clouds_over(img, seed, coverage, 3)
    return img


def blue_sky(size, seed):
    w, h = size
    img = _sky(size, ("#4E9BE8", "#9FCDF6", "#E6F3FF"), seed, 0.45)
    paint(img, (255, 246, 220), radial_alpha(size, (w * 0.82, h * 0.12), (w * 0.5, h * 0.7), 200, 1.3))
    paint(img, (255, 255, 240), radial_alpha(size, (w * 0.82, h * 0.12), (h * 0.09, h * 0.09), 255, 0.4))
    _clouds_over(img, seed + 5, 0.3, 1.5)
    return add_grain(img, seed, 1.5)


def meadow(size, seed):
    rnd = random.Random(seed)
    w, h = size
    img = _sky(size, ("#7DBDF2", "#D6ECFB", "#F4FAFF"), seed, 0.3)
    for top, light, dark in ((0.52, "#B5DE9A", "#8CC77A"), (0.64, "#86C56C", "#4F9A4E"), (0.78, "#5FAE52", "#2F7A3A")):
        amp, freq, ph = h * rnd.uniform(0.03, 0.06), rnd.uniform(0.8, 1.6), rnd.uniform(0, 6.28)
        hill = Mask(size, 1)
        hill.polygon([(x, h * top + amp * math.sin(ph + freq * 2 * math.pi * x / w)) for x in range(0, w + 16, 16)]
                     + [(w, h), (0, h)])
        paint_image(img, vgradient(size, [(top - 0.05, light), (1.0, dark)]), hill.done())
    flowers = Look("#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", ["#FF8FB8", "#FFE36E", "#FFFFFF", "#C8A2FF"],
                   "#FFFFFF", dark=False)
    bokeh(img, flowers, rnd, 90, region=(0.0, 0.78, 1.0, 1.0), sizes=(1.5, 5), strength=2.5)
    return add_grain(img, seed, 1.5)


def seaside(size, seed):
    rnd = random.Random(seed)
    w, h = size
    img = _sky(size, ("#6AB0EE", "#CBE6FA", "#FFFFFF"), seed, 0.35)
    sea = Mask(size, 1)
    sea.polygon([(0, h * 0.56), (w, h * 0.56), (w, h), (0, h)])
    paint_image(img, vgradient(size, [(0.56, "#2E86C6"), (0.8, "#5DB6DE")]), sea.done())
    glitter = Mask(size, 2)
    for _ in range(260):
        x, y = rnd.gauss(w * 0.7, w * 0.12), rnd.uniform(h * 0.57, h * 0.8)
        length = rnd.uniform(2, 9)
        glitter.rounded((x, y, x + length, y + 0.8), 0.4, rnd.randint(120, 255))
    paint(img, (255, 255, 255), glitter.done())
    sand = Mask(size, 2)
    sand.polygon([(0, h * 0.8)] + [(x, h * (0.79 + 0.015 * math.sin(x / 70.0))) for x in range(0, w + 20, 20)]
                 + [(w, h), (0, h)])
    sand_mask = sand.done()
    paint_image(img, vgradient(size, [(0.78, "#F6E4BC"), (1.0, "#E7C58C")]), sand_mask)
    foam = ImageChops.subtract(sand_mask, ImageChops.offset(sand_mask, 0, 3))
    paint(img, (255, 255, 255), scale_mask(foam.filter(ImageFilter.GaussianBlur(1)), 0.9))
    return add_grain(img, seed, 1.5)


def pastel_lights(size, seed):
    rnd = random.Random(seed)
    look = Look("#FFF6EA", "#FFEAF1", "#FFE3D0", "#FFFFFF", ["#FFB38A", "#FFD978", "#9CD6FF", "#FF9FC6", "#A8EBD2"],
                "#FFFFFF", dark=False)
    img = _base(size, look)
    paint(img, (255, 255, 255), radial_alpha(size, (size[0] * 0.5, size[1] * 0.4), (size[0] * 0.6, size[1] * 0.6), 160, 1.2))
    bokeh(img, look, rnd, 70, region=(0.0, 0.0, 1.0, 1.0), sizes=(8, 46), strength=1.6)
    return add_grain(img, seed, 1.5)


def stage_photos():
    """{relative path under data/plugins: picture}."""
    slides = [aurora, nebula, lasers, sunset, disco, concert]
    daylight = [blue_sky, meadow, seaside, pastel_lights]
    files = {
        "discophoto/default.jpg": disco(STAGE, 11),
        "photo/default.jpg": concert(STAGE, 23),
        "slide/default.jpg": neon_waves(SLIDE, 37),
    }
    for i, painter in enumerate(slides):
        files["slide/default/%02d-%s.jpg" % (i + 1, painter.__name__)] = painter(SLIDE, 100 + i)
    for i, painter in enumerate(daylight):
        files["slide/daylight/%02d-%s.jpg" % (i + 1, painter.__name__.replace("_", "-"))] = painter(SLIDE, 200 + i)
    return files

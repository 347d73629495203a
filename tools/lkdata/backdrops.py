"""Screen backgrounds: a stage (sky, light beams, bokeh, floor glow) with calm wells
under the controls that the layout table lists.
"""

import random

from PIL import Image, ImageChops, ImageFilter

from . import icons
from .buttons import body_painter, body_rect, _radius
from .paint import (Mask, add_grain, darken, glow, lighten, mix, paint, paint_image, radial_alpha,
                    scale_mask, vgradient)
from .text import wordmark


# --- the stage ---------------------------------------------------------------------------

def sky(size, theme):
    return vgradient(size, [(0.0, theme["backdrop.top"]), (0.55, theme["backdrop.middle"]),
                            (1.0, theme["backdrop.floor"])]).convert("RGBA")


def haze(img, theme, rnd, count=3):
    w, h = img.size
    for _ in range(count):
        cx, cy = rnd.uniform(0.1, 0.9) * w, rnd.uniform(0.2, 0.7) * h
        spot = radial_alpha((w, h), (cx, cy), (w * rnd.uniform(0.25, 0.45), h * rnd.uniform(0.2, 0.35)),
                            rnd.randint(50, 90) if theme.dark else rnd.randint(60, 110), 1.4)
        paint(img, theme["backdrop.haze"], spot)


def beams(img, theme, rnd, count, top=-20, strength=1.0, spread=(0.08, 0.16), softness=0.025, origin=None):
    """Cones of light falling from above the frame, soft-edged and fading downwards."""
    w, h = img.size
    lights = theme.lights()
    fade = vgradient((w, h), [(0.0, (255, 255, 255)), (0.85, (20, 20, 20)), (1.0, (0, 0, 0))]).convert("L")
    for i in range(count):
        m = Mask((w, h), 1)
        x = rnd.uniform(0.05, 0.95) * w if origin is None else origin * w
        width = rnd.uniform(*spread) * w
        lean = rnd.uniform(-0.35, 0.35) * w if origin is None else rnd.uniform(-0.9, 0.9) * w
        m.polygon([(x - 4, top), (x + 4, top), (x + lean + width, h * 1.05), (x + lean - width, h * 1.05)])
        cone = m.done().filter(ImageFilter.GaussianBlur(w * softness))
        alpha = (rnd.randint(40, 75) if theme.dark else rnd.randint(70, 110)) * strength / 255.0
        paint(img, lights[i % len(lights)], scale_mask(ImageChops.multiply(cone, fade), alpha))


def bokeh(img, theme, rnd, count, region=(0.0, 0.0, 1.0, 0.8), sizes=(6, 34), strength=1.0):
    w, h = img.size
    lights = theme.lights()
    for i in range(count):
        r = rnd.uniform(*sizes)
        x = rnd.uniform(region[0], region[2]) * w
        y = rnd.uniform(region[1], region[3]) * h
        m = Mask((int(2 * r + 8), int(2 * r + 8)), 2)
        c = r + 4
        alpha = rnd.randint(25, 80) * strength
        m.ellipse((c - r, c - r, c + r, c + r), int(min(255, alpha)))
        m.ellipse((c - r + 1.6, c - r + 1.6, c + r - 1.6, c + r - 1.6), int(min(255, alpha * 0.62)))
        disc = m.done().filter(ImageFilter.GaussianBlur(max(0.6, r * 0.06)))
        full = Image.new("L", (w, h), 0)
        full.paste(disc, (int(x - c), int(y - c)))
        colour = lights[i % len(lights)] if rnd.random() < 0.8 else theme["accent.soft"]
        paint(img, colour, full)


def sparkles(img, theme, rnd, count, region=(0.0, 0.0, 1.0, 0.35)):
    w, h = img.size
    m = Mask((w, h), 2)
    for _ in range(count):
        x = rnd.uniform(region[0], region[2]) * w
        y = rnd.uniform(region[1], region[3]) * h
        r = rnd.choice((0.5, 0.6, 0.8, 1.1))
        m.ellipse((x - r, y - r, x + r, y + r), rnd.randint(90, 230))
    colour = (255, 255, 255) if theme.dark else theme["accent.main"]
    paint(img, colour, m.done())


def floor_glow(img, theme, centre_x=0.5, strength=1.0):
    w, h = img.size
    spot = radial_alpha((w, h), (w * centre_x, h * 1.02), (w * 0.55, h * 0.28), int(110 * strength), 1.3)
    paint(img, theme["accent.glow"], spot)


def vignette(img, theme, strength=1.0):
    w, h = img.size
    inner = radial_alpha((w, h), (w / 2.0, h * 0.46), (w * 0.78, h * 0.8), 255, 0.8)
    edge = inner.point(lambda v: int((255 - v) * (0.55 if theme.dark else 0.2) * strength))
    paint(img, darken(theme["backdrop.top"], 0.6 if theme.dark else 0.1), edge)


def stage(size, theme, seed):
    rnd = random.Random(seed)
    img = sky(size, theme)
    haze(img, theme, rnd)
    beams(img, theme, rnd, 5)
    floor_glow(img, theme)
    bokeh(img, theme, rnd, 26)
    sparkles(img, theme, rnd, 60)
    vignette(img, theme)
    return img


def dialog(size, theme, seed):
    """A framed glass card: the dialogs are rectangular, so the frame is painted in."""
    rnd = random.Random(seed)
    w, h = size
    img = vgradient(size, [(0.0, lighten(theme["backdrop.middle"], 0.06)), (1.0, theme["backdrop.top"])]).convert("RGBA")
    haze(img, theme, rnd, 2)
    beams(img, theme, rnd, 2, strength=0.7)
    bokeh(img, theme, rnd, 10, sizes=(4, 18), strength=0.8)
    vignette(img, theme, 0.6)
    edge = Mask(size, 2)
    edge.rounded((0, 0, w, h), 0)
    edge.rounded((2, 2, w - 2, h - 2), 0, 0)
    paint(img, darken(theme["panel.rim"], 0.35), edge.done())
    hair = Mask(size, 2)
    hair.rounded((4, 4, w - 4, h - 4), 6)
    hair.rounded((5, 5, w - 5, h - 5), 5, 0)
    paint(img, theme["accent.main"], scale_mask(hair.done(), 0.55))
    return img


def player(size, theme, seed):
    """The singing screen: a header band, a dim stage in the middle, a console below."""
    rnd = random.Random(seed)
    w, h = size
    img = stage(size, theme, seed + 1)
    top_band = Mask(size, 1)
    top_band.rounded((0, 0, w, 71), 0)
    band = vgradient(size, [(0.0, lighten(theme["panel.fill"], 0.08)), (71 / h, theme["panel.fill"]),
                            (434 / h, theme["panel.fill"]), (1.0, darken(theme["panel.fill"], 0.2))])
    paint_image(img, band, scale_mask(top_band.done(), 0.78))
    bottom = Mask(size, 1)
    bottom.rounded((0, 434, w, h), 0)
    paint_image(img, band, scale_mask(bottom.done(), 0.7))
    lines = Mask(size, 2)
    lines.rounded((0, 69, w, 71), 0)
    lines.rounded((0, 434, w, 436), 0)
    paint(img, theme["accent.main"], scale_mask(lines.done(), 0.6))
    bokeh(img, theme, rnd, 8, region=(0.0, 0.75, 1.0, 1.0), sizes=(6, 20), strength=0.5)
    return img


BACKDROPS = {"stage": stage, "dialog": dialog, "player": player}


# --- wells -------------------------------------------------------------------------------

def _rounded_shape(size, rect, radius, scale=2):
    x, y, w, h = rect
    m = Mask(size, scale)
    m.rounded((x, y, x + w, y + h), radius)
    return m.done()


def _expand(rect, d):
    x, y, w, h = rect
    return (x - d, y - d, w + 2 * d, h + 2 * d)


def glass(img, theme, rect, radius, opacity=None, shadow=True):
    size = img.size
    shape = _rounded_shape(size, rect, radius)
    if shadow:
        drop = ImageChops.offset(shape, 0, 3).filter(ImageFilter.GaussianBlur(6))
        paint(img, darken(theme["backdrop.top"], 0.6), scale_mask(drop, 0.45 if theme.dark else 0.18))
    opacity = theme["panel.opacity"] if opacity is None else opacity
    x, y, w, h = rect
    fill = vgradient(size, [(y / size[1], lighten(theme["panel.fill"], 0.05)),
                            (min(1.0, (y + h) / size[1]), theme["panel.fill"])])
    paint_image(img, fill, scale_mask(shape, opacity))
    shine = _rounded_shape(size, (x + 1, y + 1, w - 2, min(h - 2, 24)), max(1, radius - 1))
    top = vgradient(size, [(y / size[1], (255, 255, 255)), (min(1.0, (y + 24) / size[1]), (0, 0, 0))]).convert("L")
    paint(img, theme["panel.shine"], scale_mask(ImageChops.multiply(shine, top), 0.12))
    inner = _rounded_shape(size, (x + 1, y + 1, w - 2, h - 2), max(1, radius - 1))
    paint(img, theme["panel.rim"], scale_mask(ImageChops.subtract(shape, inner), 0.6))


def recess(img, theme, rect, radius, depth=0.75):
    """An inset frame for controls that paint themselves (edit boxes, lists, gauges)."""
    size = img.size
    shape = _rounded_shape(size, rect, radius)
    paint(img, darken(theme["panel.fill"], 0.4 if theme.dark else 0.05), scale_mask(shape, depth))
    inner_shadow = ImageChops.subtract(shape, ImageChops.offset(shape, 0, 2)).filter(ImageFilter.GaussianBlur(1))
    paint(img, (0, 0, 0), scale_mask(inner_shadow, 0.5 if theme.dark else 0.2))
    lower = ImageChops.subtract(shape, ImageChops.offset(shape, 0, -1))
    paint(img, theme["panel.shine"], scale_mask(lower, 0.35))


def well(img, theme, control):
    kind = control.get("well", "none")
    rect = tuple(control.get("rect", (0, 0, 0, 0)))
    if kind == "group":
        glass(img, theme, rect, 16)
    elif kind == "panel":
        glass(img, theme, rect, 10, min(0.85, theme["panel.opacity"] + 0.1), shadow=False)
    elif kind == "header":
        header(img, theme, rect)
    elif kind == "label":
        x, y, w, h = rect
        paint(img, darken(theme["panel.fill"], 0.3 if theme.dark else 0.0),
              scale_mask(_rounded_shape(img.size, _expand(rect, 2), (h + 4) / 2.0), 0.5))
    elif kind in ("field", "list", "gauge", "slot"):
        recess(img, theme, _expand(rect, 4 if kind != "gauge" else 3), 6 if kind != "gauge" else 5)
    elif kind == "table":
        table(img, theme, control)
    elif kind == "meter":
        meter(img, theme, rect)
    elif kind == "slider":
        slider_track(img, theme, rect)
    elif kind == "socket":
        socket(img, theme, rect)
    elif kind != "none":
        raise ValueError("unknown well style %r" % kind)


def header(img, theme, rect):
    x, y, w, h = rect
    shape = _rounded_shape(img.size, rect, 6)
    band = vgradient(img.size, [(y / img.size[1], mix(theme["panel.fill"], theme["accent.deep"], 0.35)),
                                (min(1.0, (y + h) / img.size[1]), mix(theme["panel.fill"], theme["accent.deep"], 0.12))])
    paint_image(img, band, scale_mask(shape, 0.85))
    line = _rounded_shape(img.size, (x + 6, y + h - 1, w - 12, 1), 0)
    paint(img, theme["accent.main"], scale_mask(line, 0.8))


def table(img, theme, control):
    glass(img, theme, tuple(control["rect"]), 12, shadow=False)
    x, y, w, h = control["rect"]
    for i in range(control.get("rows", 0)):
        if i % 2 == 0:
            top = control["row_top"] + i * control["row_step"]
            band = _rounded_shape(img.size, (x + 6, top, w - 12, control["row_step"]), 5)
            paint(img, theme["panel.shine"], scale_mask(band, 0.07))


def meter(img, theme, rect):
    """The score meter's trough, with a socket for each of the five 50-pixel icons."""
    x, y, w, h = rect
    recess(img, theme, (x, y, w, h), 10, 0.7)
    m = Mask(img.size, 2)
    for i in range(5):
        cx, cy = x + 25 + 50 * i, y + 25
        m.ellipse((cx - 19, cy - 19, cx + 19, cy + 19), 255)
        m.ellipse((cx - 17, cy - 17, cx + 17, cy + 17), 0)
    paint(img, theme["panel.rim"], scale_mask(m.done(), 0.35))


def slider_track(img, theme, rect):
    x, y, w, h = rect
    cy = y + 6 + 15
    recess(img, theme, (x + 10, cy - 3, w - 20, 6), 3, 0.9)
    m = Mask(img.size, 2)
    for i in range(11):
        tx = x + 18 + (w - 36) * i / 10.0
        m.ellipse((tx - 1.2, y + h - 7, tx + 1.2, y + h - 4.6), 255)
    paint(img, theme["text.dim"], scale_mask(m.done(), 0.7))


def socket(img, theme, rect):
    x, y, w, h = rect
    shape = _rounded_shape(img.size, _expand(rect, 4), min(w, h) / 2.0 + 4)
    paint(img, darken(theme["panel.fill"], 0.3 if theme.dark else 0.0), scale_mask(shape.filter(ImageFilter.GaussianBlur(2)), 0.6))


def seat(img, theme, glyph, x, y):
    """A soft shadow that sits a picture button into the background."""
    rect = body_rect(glyph.size, glyph.shape)
    radius = _radius(glyph.shape, rect[2] - rect[0], rect[3] - rect[1])
    m = Mask(img.size, 2)
    r = (x + rect[0] - 2, y + rect[1] - 1, x + rect[2] + 2, y + rect[3] + 3)
    body_painter(glyph.shape, r, radius + 2)(m)
    shape = m.done().filter(ImageFilter.GaussianBlur(3))
    paint(img, darken(theme["backdrop.top"], 0.5), scale_mask(shape, 0.5 if theme.dark else 0.2))


def mark(img, theme, control, fonts):
    name = control["mark"]
    x, y, w, h = control["rect"]
    if name == "wordmark":
        wordmark(img, theme, (x, y, w, h), fonts)
        return
    side = min(w, h)
    mask = icons.icon_mask(name, img.size, (x + (w - side) / 2.0, y + (h - side) / 2.0, side))
    colour = theme["accent.main"] if control.get("emblem") else theme["text.dim"]
    paint(img, theme["accent.glow"], glow(mask, max(2, side * 0.08), 0.6))
    paint(img, colour, mask)


def render_screen(design, screen, theme, fonts, seed):
    img = BACKDROPS[screen.backdrop](screen.size, theme, seed)
    for control in screen.controls:
        if control.get("hidden"):
            continue
        if "mark" in control:
            mark(img, theme, control, fonts)
        elif "glyph" in control:
            if control.get("seat", True):
                seat(img, theme, design.glyphs[control["glyph"]], *control["at"])
        elif "well" in control:
            well(img, theme, control)
    return add_grain(img, seed, 2.2)

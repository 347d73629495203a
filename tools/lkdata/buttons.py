"""Glossy button glyphs in four states: up, hover ("active"), pressed ("down") and disabled ("un").

A glyph is exactly the control's size. The body is drawn a little inside the edges so
that the hover glow and the drop shadow fit, and everything outside the body becomes
the key colour, which the controls read from the glyph's bottom-left pixel.
"""

import random

from PIL import Image, ImageChops, ImageFilter

from . import icons
from .paint import (Mask, darken, glow, grey, key_out, layer, lighten, mix, paint, paint_image,
                    radial_alpha, scale_mask, shape_mask, vgradient)


def _radius(shape, w, h):
    if shape == "pill":
        return min(w, h) / 2.0
    if shape == "tab-left":
        return min(15.0, h * 0.24)
    return min(16.0, max(4.0, min(w, h) * 0.26))


def body_painter(shape, rect, radius, fill=255):
    x0, y0, x1, y1 = rect

    def painter(m):
        if shape == "circle":
            m.ellipse(rect, fill)
        elif shape == "tab-left":
            m.rounded((x0, y0, x1 + radius * 2 + 4, y1), radius, fill)
        else:
            m.rounded(rect, radius, fill)
    return painter


def body_rect(size, shape):
    w, h = size
    margin = 2 if min(w, h) >= 40 else 1
    if shape == "circle":
        side = min(w, h) - 2 * margin - 1
        x0 = (w - side) / 2.0
        return (x0, margin, x0 + side, margin + side)
    right = w if shape == "tab-left" else w - margin
    return (margin, margin, right, h - margin - 1)


def shape_masks(size, shape):
    """(body, inner) masks: the whole body and the body one pixel in."""
    rect = body_rect(size, shape)
    radius = _radius(shape, rect[2] - rect[0], rect[3] - rect[1])
    body = shape_mask(size, body_painter(shape, rect, radius))
    inner_rect = (rect[0] + 1.2, rect[1] + 1.2, rect[2] - (0 if shape == "tab-left" else 1.2), rect[3] - 1.2)
    inner = shape_mask(size, body_painter(shape, inner_rect, max(1.0, radius - 1.2)))
    return rect, body, inner


def state_colours(theme, tone_name, state):
    tone = theme.tone(tone_name)
    top, bottom, icon, rim = tone["top"], tone["bottom"], tone["icon"], tone["rim"]
    gloss = 0.34 if theme.dark else 0.55
    if state == "active":
        top, bottom = lighten(top, 0.14), lighten(bottom, 0.12)
        rim = theme["accent.main"]
        if tone_name in ("normal", "quiet"):
            icon = theme["accent.soft"] if theme.dark else theme["accent.deep"]
        gloss += 0.08
    elif state == "down":
        top, bottom = darken(bottom, 0.16), darken(top, 0.08)
        rim = theme["accent.deep"]
        gloss = 0.12
    elif state == "un":
        panel = theme["panel.fill"]
        top = mix(grey(top, 0.8), panel, 0.35)
        bottom = mix(grey(bottom, 0.8), panel, 0.35)
        rim = mix(grey(rim, 0.8), panel, 0.4)
        icon = mix(grey(icon, 1.0), top, 0.55)
        gloss = 0.08
    return top, bottom, icon, rim, gloss


def render_glyph(theme, glyph, state, matte, seed=0):
    """The keyed RGB glyph of one state of a button."""
    return key_out(render_body(theme, glyph, state, seed), matte)


def render_body(theme, glyph, state, seed=0):
    """One state of a button as RGBA: shadow, hover glow, body, gloss, rim and icon."""
    w, h = glyph.size
    rect, body, inner = shape_masks(glyph.size, glyph.shape)
    top, bottom, icon_colour, rim, gloss = state_colours(theme, glyph.tone, state)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))

    shadow_alpha = 0.5 if theme.dark else 0.28
    if state != "down":
        shadow = ImageChops.offset(body, 0, 2 if h >= 40 else 1).filter(ImageFilter.GaussianBlur(1.6))
        paint(out, darken(theme["backdrop.top"], 0.5), scale_mask(shadow, shadow_alpha))
    if state == "active":
        paint(out, theme["accent.glow"], glow(body, 2.2 if min(w, h) >= 40 else 1.2, 1.5))

    paint_image(out, vgradient((w, h), [(rect[1] / h, top), (rect[3] / h, bottom)]), body)
    bx0, by0, bx1, by1 = rect
    bw, bh = bx1 - bx0, by1 - by0

    if min(w, h) > 120:
        _tile_glow(out, theme, inner, rect, state, seed)

    # Gloss: a soft light over the upper half of the body.
    def gloss_painter(m):
        m.ellipse((bx0 - bw * 0.25, by0 - bh * 0.75, bx1 + bw * 0.25, by0 + bh * 0.52))
    gloss_shape = ImageChops.multiply(shape_mask((w, h), gloss_painter), inner)
    fade = vgradient((w, h), [(0.0, (255, 255, 255)), (min(1.0, (by0 + bh * 0.55) / h), (40, 40, 40))]).convert("L")
    paint(out, (255, 255, 255), scale_mask(ImageChops.multiply(gloss_shape, fade), gloss))

    # Reflected light along the bottom edge, then the rim.
    lower = ImageChops.subtract(inner, ImageChops.offset(inner, 0, -2))
    paint(out, lighten(bottom, 0.35), scale_mask(lower, 0.35 if state != "un" else 0.1))
    paint(out, rim, scale_mask(ImageChops.subtract(body, inner), 0.95))

    if glyph.icon:
        _paint_icon(out, glyph, rect, icon_colour, state, theme)
    return out


class _Body:
    """A button body without an icon, for pictures cut out of one long button."""

    def __init__(self, size, tone):
        self.size, self.tone, self.shape, self.icon = size, tone, "rounded", None


def strip(theme, glyph, width, state):
    """A switch glyph and the panel to its right painted as one long button, so the two
    pictures meet without a seam. The body is the same in every state; the switch shows
    hover and press by a light or a shade around its icon that fades out before the
    seam, and by its icon. Returns (the switch's part, the panel's part), both RGBA."""
    w, h = glyph.size
    whole = render_body(theme, _Body((width, h), glyph.tone), "up")
    switch = whole.crop((0, 0, w, h))
    rect = body_rect(glyph.size, glyph.shape)
    cx, cy = (rect[0] + w) / 2.0, (rect[1] + rect[3]) / 2.0
    reach = min(w - cx - 4, h / 2.0)
    if state in ("active", "down"):
        spot = ImageChops.multiply(radial_alpha((w, h), (cx, cy), (reach, reach), 130 if state == "active" else 110, 0.8),
                                   switch.getchannel("A"))
        paint(switch, theme["accent.glow"] if state == "active" else darken(theme.tone(glyph.tone)["bottom"], 0.5), spot)
    icon = state_colours(theme, glyph.tone, state)[2]
    if state == "active":
        icon = lighten(icon, 0.3) if theme.dark else darken(icon, 0.2)
    _paint_icon(switch, glyph, rect, icon, state, theme)
    return switch, whole.crop((w, 0, width, h))


def _tile_glow(out, theme, inner, rect, state, seed):
    """Large tiles get a stage light behind the pictogram and a few soft bokeh dots."""
    w, h = out.size
    x0, y0, x1, y1 = rect
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    lights = theme.lights()
    strength = {"active": 200, "down": 120, "un": 40}.get(state, 150)
    spot = radial_alpha((w, h), (cx, cy), ((x1 - x0) * 0.46, (y1 - y0) * 0.5), strength, 1.6)
    paint(out, lights[seed % len(lights)], ImageChops.multiply(spot, inner))
    rnd = random.Random(seed)
    dots = Mask((w, h), 2)
    for _ in range(14):
        r = rnd.uniform(3, 11)
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        dots.ellipse((x - r, y - r, x + r, y + r), rnd.randint(60, 140))
    dot_mask = dots.done().filter(ImageFilter.GaussianBlur(1.2))
    alpha = 0.25 if state == "un" else 0.6
    paint(out, lights[(seed + 2) % len(lights)], scale_mask(ImageChops.multiply(dot_mask, inner), alpha))


def _paint_icon(out, glyph, rect, colour, state, theme):
    w, h = glyph.size
    x0, y0, x1, y1 = rect
    bw, bh = x1 - x0, y1 - y0
    if glyph.shape == "tab-left":
        bw = w - x0
    factor = 0.52 if min(w, h) > 120 else 0.72 if bw > bh * 1.5 else 0.64
    side = min(bw, bh) * factor
    if glyph.shape == "pill" and bw < bh:
        side = bw * 0.92
    cx = x0 + bw / 2.0
    cy = y0 + bh / 2.0
    shift = 1 if state == "down" else 0
    box = (cx - side / 2.0 + shift, cy - side / 2.0 + shift, side)
    mask = icons.icon_mask(glyph.icon, (w, h), box)
    if state != "un":
        shadow = ImageChops.offset(mask, 0, 1).filter(ImageFilter.GaussianBlur(0.7))
        paint(out, darken(theme.tone(glyph.tone)["bottom"], 0.6), scale_mask(shadow, 0.55))
    paint(out, colour, mask)


def glyph_files(theme, glyph, matte, seed=0):
    """{file name: keyed RGB image} of every state of a glyph set."""
    return {glyph.file(state): render_glyph(theme, glyph, state, matte, seed) for state in glyph.states}


__all__ = ["render_glyph", "glyph_files", "shape_masks", "layer"]

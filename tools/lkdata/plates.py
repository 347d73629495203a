"""Skin pictures other than buttons: list plates, song rows, the score board, stars,
pictograms, check marks, the working gear, tabs, preview frames, the click switch
and the slider thumbs.

Keyed pictures are flattened over what lies beneath them (`matte`), so their
antialiased edges blend with the background they are drawn on.
"""

import math

from PIL import Image, ImageChops, ImageFilter

from . import icons
from .paint import (Mask, darken, glow, key_out, lighten, mix, paint, paint_image, scale_mask,
                    shape_mask, vgradient)


def _rounded(size, rect, radius, scale=4):
    return shape_mask(size, lambda m: m.rounded(rect, radius), scale)


def _plate(size, rect, radius, top, bottom, rim, shine=0.16, rim_alpha=0.9, body=None):
    """A rounded glass plate as RGBA: gradient body, top shine, hairline rim."""
    w, h = size
    x0, y0, x1, y1 = rect
    body = _rounded(size, rect, radius) if body is None else body
    inner = _rounded(size, (x0 + 1.2, y0 + 1.2, x1 - 1.2, y1 - 1.2), max(1, radius - 1.2))
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    paint_image(out, vgradient(size, [(y0 / h, top), (y1 / h, bottom)]), body)
    sheen = _rounded(size, (x0 + 2, y0 + 2, x1 - 2, y0 + (y1 - y0) * 0.48), max(1, radius - 2))
    paint(out, (255, 255, 255), scale_mask(sheen, shine))
    paint(out, rim, scale_mask(ImageChops.subtract(body, inner), rim_alpha))
    return out


# Columns of a row pictogram's cell that the song's length text may cover.
LENGTH_TEXT_COLUMNS = 12


def flatten(rgba, under):
    """An opaque picture: the plate over what lies beneath it (no key)."""
    base = under.convert("RGBA").copy()
    base.alpha_composite(rgba)
    return base.convert("RGB")


# --- main window list panels -----------------------------------------------------------------

def custom_plate(theme, size, under, colour, selected):
    w, h = size
    rect = (2, 2, w - 2, h - 3)
    if selected:
        top, bottom, rim = mix(colour, theme["panel.fill"], 0.25), mix(colour, theme["panel.fill"], 0.6), theme["accent.main"]
    else:
        tone = theme.tone("quiet")
        top, bottom, rim = tone["top"], tone["bottom"], tone["rim"]
    plate = _plate(size, rect, 15, top, bottom, rim)
    cx, cy, r = 27.0, h / 2.0 - 0.5, 15.0
    disc = shape_mask(size, lambda m: m.ellipse((cx - r, cy - r, cx + r, cy + r)))
    paint(plate, darken(colour, 0.35), scale_mask(ImageChops.offset(disc, 0, 1), 0.6))
    paint_image(plate, vgradient(size, [((cy - r) / h, lighten(colour, 0.25)), ((cy + r) / h, colour)]), disc)
    note = icons.icon_mask("note", size, (cx - r * 0.72, cy - r * 0.72, r * 1.44))
    paint(plate, (255, 255, 255), note)
    if selected:
        paint(plate, theme["accent.glow"], scale_mask(ImageChops.subtract(glow(disc, 3), disc), 0.7))
    return flatten(plate, under)


# --- song rows and the score board -----------------------------------------------------------

def _row_colours(theme, lit):
    """Top, bottom and rim of a song row or the score board, lit or not."""
    if lit:
        return theme["row.on_top"], theme["row.on_bottom"], theme["accent.main"]
    return theme["row.off_top"], theme["row.off_bottom"], theme["panel.rim"]


def row_plate(theme, size, matte, selected, socket=True):
    """A song row; the wide rows have a socket for the song's logo, the best-score
    view's narrow rows show no logo and so have none."""
    w, h = size
    top, bottom, rim = _row_colours(theme, selected)
    plate = _plate(size, (1, 1, w - 1, h - 2), 12, top, bottom, rim, shine=0.1, rim_alpha=0.85 if selected else 0.55)
    cx, cy = 26.0, h / 2.0 - 0.5
    if socket:
        hollow = shape_mask(size, lambda m: m.ellipse((cx - 22, cy - 22, cx + 22, cy + 22)))
        paint(plate, darken(bottom, 0.35 if theme.dark else 0.08), scale_mask(hollow, 0.6))
    if selected:
        bar = _rounded(size, (1, 10, 5, h - 11), 2)
        paint(plate, theme["accent.main"], bar)
    return key_out(plate, matte)


def score_board(theme, size, matte, lit):
    w, h = size
    top, _, rim = _row_colours(theme, lit)
    bottom = theme["row.off_bottom"]
    plate = _plate(size, (1, 1, w - 1, h - 2), 14, top, bottom, rim, shine=0.08)
    band = _rounded(size, (8, 8, w - 8, 74), 10)
    paint(plate, darken(bottom, 0.3 if theme.dark else 0.05), scale_mask(band, 0.5))
    guides = Mask(size, 2)
    for i in range(10):
        y = 90 + 30 * i + 24
        guides.rounded((14, y, w - 14, y + 1), 0)
    paint(plate, rim, scale_mask(guides.done(), 0.25))
    if lit:
        trophy = icons.icon_mask("trophy", size, (w / 2.0 - 11, 8, 22))
        paint(plate, theme["accent.main"], trophy)
    else:
        trophy = icons.icon_mask("trophy", size, (w / 2.0 - 50, h / 2.0 - 50, 100))
        paint(plate, theme["text.dim"], scale_mask(trophy, 0.25))
    return key_out(plate, matte)


# --- image lists --------------------------------------------------------------------------

def star(theme, size, matte, lit):
    w, h = size

    def painter(m):
        cx, cy = w / 2.0, h / 2.0 + 0.4
        outer, inner = w * 0.5, w * 0.22
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            r = outer if k % 2 == 0 else inner
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        m.polygon(pts)
    shape = shape_mask(size, painter, 8)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    if lit:
        paint_image(out, vgradient(size, [(0.0, theme["accent.soft"]), (0.6, theme["accent.main"]), (1.0, theme["accent.deep"])]), shape)
    else:
        rim_colour = theme["text.dim"]
        paint(out, darken(rim_colour, 0.5) if theme.dark else lighten(rim_colour, 0.5), scale_mask(shape, 0.6))
        paint(out, rim_colour, ImageChops.subtract(shape, _shrink(shape)))
    return key_out(out, matte)


def _shrink(mask):
    return mask.filter(ImageFilter.MinFilter(3))


def pictogram(theme, size, matte, kind, present, light=False):
    """A small badge: the lyric mark (speech lines) or the melody mark (a note).

    A row draws its song's length right-aligned 35 pixels from its right edge and the
    pictograms 12 pixels from it, so the text reaches 12 columns into the pictogram's
    cell; the badge starts two columns after that.
    """
    w, h = size
    colour = theme.lists()[1] if kind == "lyrics" else theme.lists()[0]
    left = min(LENGTH_TEXT_COLUMNS + 2, w - 12)
    body = _rounded(size, (left, 1, w - 1, h - 1), h / 2.0 - 1)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    icon_name = "lyrics" if kind == "lyrics" else "note"
    cx = (left + w - 1) / 2.0
    mark = icons.icon_mask(icon_name, size, (cx - 8, h / 2.0 - 8, 16))
    if present:
        paint_image(out, vgradient(size, [(0.0, lighten(colour, 0.2)), (1.0, darken(colour, 0.15))]), body)
        paint(out, (255, 255, 255) if not light else (254, 254, 254), mark)
    else:
        dim = theme["text.dim"]
        ring = ImageChops.subtract(body, _shrink(body))
        paint(out, dim, scale_mask(ring, 0.8))
        paint(out, dim, scale_mask(mark, 0.55))
        slash = shape_mask(size, lambda m: m.line([(cx - 6, h - 3), (cx + 6, 3)], 1.6))
        paint(out, dim, slash)
    return key_out(out, matte)


def check_mark(theme, size, matte, state):
    """Import slot marks: 0 not marked, 1 marked, 2 not yet analysed, 3 failed."""
    w, h = size
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    box = _rounded(size, (2, 2, w - 2, h - 2), 5)
    inner = _rounded(size, (4, 4, w - 4, h - 4), 3.5)
    ink = (64, 72, 110)
    if state == 0:
        paint(out, (255, 255, 255), box)
        paint(out, (120, 130, 170), ImageChops.subtract(box, inner))
    elif state == 1:
        paint_image(out, vgradient(size, [(0.0, lighten(theme["accent.main"], 0.1)), (1.0, theme["accent.deep"])]), box)
        tick = icons.icon_mask("check", size, (3, 3, w - 6))
        paint(out, (255, 255, 255) if theme.dark else (254, 254, 254), tick)
    elif state == 2:
        paint(out, (210, 214, 228), box)
        dots = Mask(size, 4)
        for k in range(3):
            cx = w * (0.3 + 0.2 * k)
            dots.ellipse((cx - 1.6, h / 2.0 - 1.6, cx + 1.6, h / 2.0 + 1.6))
        paint(out, ink, dots.done())
    else:
        disc = shape_mask(size, lambda m: m.ellipse((2, 2, w - 2, h - 2)))
        paint(out, (214, 48, 72), disc)
        cross = icons.icon_mask("close", size, (4, 4, w - 8))
        paint(out, (255, 255, 255) if theme.dark else (254, 254, 254), cross)
    return key_out(out, matte)


def gear_frame(theme, size, matte, frame, frames):
    w, h = size
    phase = (2 * math.pi / 8) * frame / frames

    def painter(m):
        icons.gear_shape(icons.Box(m, 0, 0, w), 0.5, 0.5, 0.46, 0.34, 8, phase)
        m.ellipse((w * 0.5 - w * 0.13, h * 0.5 - h * 0.13, w * 0.5 + w * 0.13, h * 0.5 + h * 0.13), 0)
    shape = shape_mask(size, painter, 6)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    paint_image(out, vgradient(size, [(0.0, theme["accent.soft"]), (1.0, theme["accent.deep"])]), shape)
    hub = shape_mask(size, lambda m: m.ellipse((w * 0.5 - w * 0.22, h * 0.5 - h * 0.22, w * 0.5 + w * 0.22, h * 0.5 + h * 0.22)), 6)
    hole = shape_mask(size, lambda m: m.ellipse((w * 0.5 - w * 0.13, h * 0.5 - h * 0.13, w * 0.5 + w * 0.13, h * 0.5 + h * 0.13)), 6)
    paint(out, darken(theme["accent.deep"], 0.25), scale_mask(ImageChops.subtract(hub, hole), 0.5))
    return key_out(out, matte)


# --- import tabs, settings frames, audio switch and thumbs ------------------------------------

def tab(theme, size, under, kind, active):
    w, h = size
    radius = 12

    def painter(m):
        m.rounded((2, 2, w - 2, h + radius), radius)
    body = shape_mask(size, painter)
    if active:
        top, bottom, rim = mix(theme["accent.deep"], theme["panel.fill"], 0.3), theme["panel.fill"], theme["accent.main"]
    else:
        tone = theme.tone("quiet")
        top, bottom, rim = tone["top"], tone["bottom"], tone["rim"]
    plate = _plate(size, (2, 2, w - 2, h + radius), radius, top, bottom, rim, body=body)
    mark = icons.icon_mask("disk-songs" if kind == "local" else "web-songs", size, (w / 2.0 - 13, h / 2.0 - 12, 26))
    active_ink = theme["accent.soft"] if theme.dark else (255, 255, 255)
    paint(plate, active_ink if active else theme.tone("quiet")["icon"], mark)
    return flatten(plate, under)


def preview_frame(theme, size, matte, selected):
    w, h = size
    rect = (1, 1, w - 1, h - 1)
    if selected:
        plate = _plate(size, rect, 12, theme["accent.main"], theme["accent.deep"], theme["accent.soft"], shine=0.3)
    else:
        tone = theme.tone("quiet")
        plate = _plate(size, rect, 12, tone["top"], tone["bottom"], tone["rim"])
    window = _rounded(size, (12, 5, w - 13, h - 6), 4)
    paint(plate, darken(theme["panel.fill"], 0.5), window)
    return key_out(plate, matte)


def click_switch(theme, size, matte, on):
    w, h = size
    track = _rounded(size, (2, 4, w - 2, h - 4), (h - 8) / 2.0)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    if on:
        paint_image(out, vgradient(size, [(0.1, lighten(theme["accent.main"], 0.1)), (0.9, theme["accent.deep"])]), track)
    else:
        tone = theme.tone("quiet")
        paint_image(out, vgradient(size, [(0.1, tone["bottom"]), (0.9, tone["top"])]), track)
        paint(out, tone["rim"], ImageChops.subtract(track, _shrink(track)))
    kx = w - h / 2.0 - 1 if on else h / 2.0 + 1
    knob = shape_mask(size, lambda m: m.ellipse((kx - h / 2.0 + 2, 2, kx + h / 2.0 - 2, h - 2)))
    paint(out, (0, 0, 0), scale_mask(ImageChops.offset(knob, 0, 1).filter(ImageFilter.GaussianBlur(1)), 0.4))
    paint_image(out, vgradient(size, [(0.0, (250, 250, 255)), (1.0, (196, 202, 228))]), knob)
    mark = icons.icon_mask("speaker", size, (kx - 8, h / 2.0 - 8, 16))
    paint(out, theme["accent.deep"] if on else (120, 126, 160), mark)
    return key_out(out, matte)


def slider_thumb(theme, state_size, matte, kind):
    """Two states side by side, normal then pressed; the bottom-left pixels are the key."""
    w, h = state_size
    out = Image.new("RGBA", (w * 2, h), (0, 0, 0, 0))
    colour = theme.lists()[0] if kind == "midi" else theme.lists()[2]
    for i, pressed in enumerate((False, True)):
        size = (w, h)
        body = _rounded(size, (2, 1, w - 2, h - 3), 6)
        state = Image.new("RGBA", size, (0, 0, 0, 0))
        paint(state, (0, 0, 0), scale_mask(ImageChops.offset(body, 0, 1).filter(ImageFilter.GaussianBlur(1)), 0.45))
        top, bottom = (lighten(theme["accent.main"], 0.2), theme["accent.deep"]) if pressed else ((246, 247, 255), (184, 192, 224))
        paint_image(state, vgradient(size, [(0.0, top), (1.0, bottom)]), body)
        core = _rounded(size, (w / 2.0 - 3, 7, w / 2.0 + 3, h - 9), 3)
        paint(state, colour, core)
        grip = Mask(size, 4)
        for y in (h * 0.3, h * 0.7):
            grip.rounded((6, y - 0.5, w - 6, y + 0.5), 0)
        paint(state, darken(bottom, 0.3), scale_mask(grip.done(), 0.5))
        out.paste(state, (i * w, 0))
    under = matte.resize((w * 2, h)) if isinstance(matte, Image.Image) else matte
    return key_out(out, under)

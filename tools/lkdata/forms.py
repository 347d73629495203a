"""Pictures that belong to the program's own window designs rather than to a skin:
the splash with its shape mask and buttons, the about box, the song-row logo and the
singing screen's two small background buttons. They always wear the default palette.
"""

from PIL import Image, ImageChops, ImageFilter

from . import backdrops, icons
from .buttons import glyph_files
from .design import GlyphSet
from .paint import (Mask, darken, glow, key_out, lighten, paint, paint_image, scale_mask,
                    shape_mask, vgradient)
from .text import flower, wordmark

SPLASH = (432, 397)
SPLASH_MASK = (431, 397)
ABOUT = (584, 432)
STAGE_MATTE = (18, 20, 48)


def splash_shape(size):
    """A card with a round medallion rising from its top edge."""
    def painter(m):
        m.rounded((2, 44, 431, 397), 30)
        m.ellipse((216 - 74, 10, 216 + 74, 158))
    return shape_mask(size, painter, 2).point(lambda v: 255 if v >= 128 else 0)


def splash_mask():
    """Black where the splash window is, white elsewhere (the window region's source)."""
    shape = splash_shape(SPLASH_MASK)
    mask = Image.new("RGB", SPLASH_MASK, (255, 255, 255))
    mask.paste((0, 0, 0), (0, 0), shape)
    return mask


def splash_picture(theme, fonts):
    img = backdrops.stage(SPLASH, theme, 401)
    shape = splash_shape(SPLASH)
    soft = shape_mask(SPLASH, lambda m: (m.rounded((2, 44, 431, 397), 30), m.ellipse((216 - 74, 10, 216 + 74, 158))), 4)
    inner = shape_mask(SPLASH, lambda m: (m.rounded((5, 47, 428, 394), 27), m.ellipse((216 - 71, 13, 216 + 71, 155))), 4)
    paint(img, theme["accent.main"], scale_mask(ImageChops.subtract(soft, inner), 0.9))
    medallion = shape_mask(SPLASH, lambda m: m.ellipse((216 - 60, 24, 216 + 60, 144)), 4)
    paint_image(img, vgradient(SPLASH, [(0.06, lighten(theme["panel.fill"], 0.2)), (0.36, theme["panel.fill"])]), scale_mask(medallion, 0.85))
    paint(img, theme["accent.deep"], scale_mask(ImageChops.subtract(medallion, medallion.filter(ImageFilter.MinFilter(5))), 0.8))
    flower(img, theme, (216 - 34, 34, 64, 100))
    wordmark(img, theme, (36, 166, 360, 64), fonts, with_flower=False, centred=True)
    band = shape_mask(SPLASH, lambda m: m.rounded((12, 326, 420, 384), 14), 4)
    paint(img, darken(theme["panel.fill"], 0.2), scale_mask(band, 0.6))
    return img.convert("RGB"), shape


def about_picture(theme, fonts):
    img = backdrops.dialog(ABOUT, theme, 509)
    wordmark(img, theme, (24, 14, 300, 56), fonts)
    frame = shape_mask(ABOUT, lambda m: m.rounded((80, 168, 505, 361), 10), 4)
    paint(img, darken(theme["panel.fill"], 0.3), scale_mask(frame, 0.8))
    paint(img, theme["accent.main"], scale_mask(ImageChops.subtract(frame, frame.filter(ImageFilter.MinFilter(3))), 0.8))
    ribbon = shape_mask(ABOUT, lambda m: m.rounded((18, 66, 300, 100), 16), 4)
    paint(img, darken(theme["panel.fill"], 0.2), scale_mask(ribbon, 0.55))
    for i, (u, v, s) in enumerate(((520, 40, 40), (540, 110, 26), (30, 380, 30))):
        note = icons.icon_mask("note" if i != 1 else "notes", ABOUT, (u, v, s))
        paint(img, theme["accent.glow"], glow(note, 3, 0.6))
        paint(img, theme["text.dim"], scale_mask(note, 0.7))
    return img.convert("RGB")


def midi_logo(theme):
    size = (36, 36)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    disc = shape_mask(size, lambda m: m.ellipse((1, 1, 35, 35)), 8)
    paint(out, darken(theme["backdrop.top"], 0.3), disc.filter(ImageFilter.MaxFilter(3)))
    paint_image(out, vgradient(size, [(0.0, lighten(theme.lists()[0], 0.1)), (1.0, darken(theme.lists()[1], 0.3))]), disc)
    grooves = Mask(size, 8)
    for r in (14.5, 12.0, 9.5):
        grooves.arc((18 - r, 18 - r, 18 + r, 18 + r), 200, 330, 0.5)
    paint(out, (255, 255, 255), scale_mask(grooves.done(), 0.35))
    note = icons.icon_mask("note", size, (8, 7, 21))
    paint(out, theme["accent.main"], note)
    return key_out(out, STAGE_MATTE)


def form_buttons(theme, splash, about):
    """{file: picture} of the designed buttons, each flattened over its own window."""
    designs = [
        ("splash-about", (109, 33), "info", (17, 339), splash),
        ("splash-news", (109, 33), "news", (297, 339), splash),
        ("about-ok", (110, 35), "check", (436, 389), about),
        ("plugin-menu", (24, 23), "menu", None, None),
        ("plugin-next", (24, 23), "forward", None, None),
    ]
    files = {}
    for i, (name, size, icon, at, under) in enumerate(designs):
        tone = "primary" if name == "about-ok" else "quiet"
        glyph = GlyphSet("btn-" + name, {"size": list(size), "icon": icon, "tone": tone})
        matte = under.crop((at[0], at[1], at[0] + size[0], at[1] + size[1])) if under is not None else STAGE_MATTE
        files.update(glyph_files(theme, glyph, matte, i))
    return files


def form_pictures(theme, fonts):
    """{file name under data/forms: picture}."""
    splash, _ = splash_picture(theme, fonts)
    about = about_picture(theme, fonts)
    files = {"splash.bmp": splash, "splash-mask.bmp": splash_mask(), "about.bmp": about,
             "midi-logo.bmp": midi_logo(theme)}
    files.update(form_buttons(theme, splash, about))
    return files

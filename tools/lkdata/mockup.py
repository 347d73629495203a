"""Screens put together from a skin's pictures the way the program places them.

Used for the "skin.bmp" preview (the main window in miniature) and for the review
sheets that show how the pictures of a skin work together.
"""

from PIL import Image, ImageDraw

from .paint import mix, rgb
from .text import text_mask

SAMPLE_SONGS = [
    ("Moonlight Boulevard", "The Velvet Owls", "03:42", 4),
    ("Paper Lanterns", "Mira Solenne", "04:05", 5),
    ("Saturday Static", "Kettle & Crow", "02:58", 3),
    ("Harbour Lights", "June Amarelle", "03:31", 2),
    ("Run Rabbit Run", "The Foxgloves", "03:12", 4),
    ("Blue Delphinium", "Larkin Hale", "04:20", 5),
]


def paste_keyed(canvas, picture, at):
    """Pastes a picture leaving out the colour of its bottom-left pixel."""
    key = picture.getpixel((0, picture.size[1] - 1))
    mask = Image.eval(_key_distance(picture, key), lambda v: 255 if v else 0)
    canvas.paste(picture, at, mask)


def _key_distance(picture, key):
    solid = Image.new("RGB", picture.size, key)
    from PIL import ImageChops
    diff = ImageChops.difference(picture.convert("RGB"), solid)
    r, g, b = diff.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b)


def _file_for(skin, control):
    if "glyph" in control:
        glyph = skin.design.glyphs[control["glyph"]]
        state = "up" if "up" in glyph.states else glyph.states[-1]
        if control["glyph"] == "main-multi-left-up":
            glyph = skin.design.glyphs["main-multi-left-selected"]
        return glyph.file(state), True
    picture = control["picture"]
    if picture.endswith(".bmp"):
        return picture, picture.startswith(("bg-skin", "btn-"))
    return None, False


def compose_screen(skin, name, text=True):
    screen = skin.design.screens[name]
    canvas = skin.backgrounds[name].copy()
    pics = skin.pictures
    row_index = 0
    for control in screen.controls:
        if control.get("hidden") and control.get("picture") != "panel-score":
            continue
        at = tuple(control.get("at", (0, 0)))
        picture = control.get("picture")
        if picture == "main-multi-right":
            canvas.paste(pics["main-multi-right-down.bmp"], at)
        elif picture == "main-playlist":
            canvas.paste(pics["main-playlist-%02d-up.bmp" % control["list"]], at)
        elif picture == "main-row":
            selected = row_index == 1
            row = pics["main-row-on.bmp" if selected else "main-row-off.bmp"]
            paste_keyed(canvas, row, at)
            _row_contents(skin, canvas, at, row.size, row_index, selected, text)
            row_index += 1
        elif picture == "panel-score":
            continue
        elif "glyph" in control or picture:
            file, keyed = _file_for(skin, control)
            if file is None:
                continue
            if file in pics:
                if keyed:
                    paste_keyed(canvas, pics[file], at)
                else:
                    canvas.paste(pics[file], at)
            if "preview" in control:
                canvas.paste(pics["skin.bmp"], tuple(control["preview"]))
        elif control.get("name", "").startswith("slider"):
            x, y, _, _ = control["rect"]
            thumb = pics["cursor-audioparm-%s.bmp" % ("midi" if control["name"] == "sliderVolume" else "wave")]
            half = thumb.crop((0, 0, thumb.size[0] // 2, thumb.size[1]))
            paste_keyed(canvas, half, (x + 6 + 120, y + 6))
    if name == "main":
        _main_texts(skin, canvas, text)
    if name == "player" and getattr(skin, "common", None):
        _stage_contents(skin.common, canvas)
    return canvas


def _stage_contents(common, canvas):
    """Two full hearts and a filling one in the score meter; notes and the singer on the stage."""
    x, y = 416, 12
    for i in range(2):
        paste_keyed(canvas, common["coeur-01.bmp"], (x + 50 * i, y))
    paste_keyed(canvas, common["coeur-04.bmp"], (x + 100, y))
    lane = ImageDraw.Draw(canvas, "RGBA")
    for i, (start, row) in enumerate(((40, 7), (150, 6), (260, 8), (380, 8), (470, 5), (600, 7))):
        top = 71 + 363 - (row + 1) * 30
        lane.rectangle((start, top, start + 100, top + 30), fill=(0, 255, 255, 128) if i < 3 else (0, 255, 0, 128))
        lane.line((start, top, start, top + 30), fill=(0, 0, 250, 128))
    lane.rectangle((330, 71, 331, 434), fill=(255, 0, 0, 128))
    paste_keyed(canvas, common["singing3.bmp"], (318, 71 + 363 - 8 * 30 - 30))


def _row_contents(skin, canvas, at, size, index, selected, text):
    x, y = at
    w, h = size
    pics = skin.pictures
    logo = skin.forms.get("midi-logo.bmp") if hasattr(skin, "forms") else None
    if logo is not None:
        paste_keyed(canvas, logo, (x + 8, y + (h - 36) // 2))
    title, artist, length, stars = SAMPLE_SONGS[index % len(SAMPLE_SONGS)]
    star_w = pics["star-01.bmp"].size[0]
    for i in range(5):
        lit = i < stars
        n = (2 if lit else 1) + (2 if selected else 0)
        paste_keyed(canvas, pics["star-%02d.bmp" % n], (x + w - 162 + i * star_w, y + 12))
    pw = pics["picto-01.bmp"].size[0]
    lyric = 1 if index % 3 != 2 else 5
    melody = 2
    if selected:
        lyric += 2
        melody += 2
    paste_keyed(canvas, pics["picto-%02d.bmp" % lyric], (x + w - 12 - pw, y + 10))
    paste_keyed(canvas, pics["picto-%02d.bmp" % melody], (x + w - 12 - pw, y + 35))
    ink = _ini_colour(skin, "Main", "title.font")
    if text:
        _text(skin, canvas, title, (x + 56, y + 10), 15, ink, bold=True)
        _text(skin, canvas, artist, (x + 56, y + 34), 13, mix(ink, skin.theme["panel.fill"], 0.25))
        _text(skin, canvas, length, (x + w - 35, y + 10), 13, ink, anchor="ra")
    else:
        d = ImageDraw.Draw(canvas)
        d.rounded_rectangle((x + 56, y + 14, x + 56 + 90 + (index * 37) % 80, y + 24), 4, fill=ink)
        d.rounded_rectangle((x + 56, y + 36, x + 56 + 60 + (index * 23) % 50, y + 44), 4,
                            fill=mix(ink, skin.theme["panel.fill"], 0.4))


def _main_texts(skin, canvas, text):
    ink = _ini_colour(skin, "Main", "list.font")
    filter_colour = rgb("#" + skin.ini["Main"]["edit.filter.off.color"])
    ImageDraw.Draw(canvas).rectangle((296, 543, 296 + 265 - 1, 543 + 23 - 1), fill=filter_colour)
    if not text:
        return
    _text(skin, canvas, " PLAY LIST", (86, 122), 19, ink, bold=True)
    for i, top in enumerate((169, 239, 309, 379, 450)):
        _text(skin, canvas, "Custom list", (19 + 126, top + 33), 19, ink, bold=True, anchor="mm")
    label = _ini_colour(skin, "Main", "title.font")
    _text(skin, canvas, "1 / 3", (590, 81), 13, label, anchor="ra")
    _text(skin, canvas, "18 / 18", (766, 81), 13, label, anchor="ra")


def _ini_colour(skin, section, key):
    return rgb("#" + skin.ini[section][key].split(",")[1])


def _text(skin, canvas, s, at, px, colour, bold=False, anchor="la"):
    mask = text_mask(canvas.size, skin.fonts, "bold" if bold else "regular", px, s, at, anchor)
    canvas.paste(colour, (0, 0), mask)

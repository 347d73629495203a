"""Screens put together from a skin's pictures the way the program places them, with
what the program paints itself over them (see painted.py) in the skin's colours.

Used for the "skin.bmp" preview (the main window in miniature, without text) and for
the review pictures that the screens' developers compare their work with.
"""

from PIL import Image, ImageDraw

from .painted import Painter, paint_score_box, paint_screen, paste_keyed
from .paint import mix, rgb

SAMPLE_SONGS = [
    ("Moonlight Boulevard", "The Velvet Owls", "03:42", 4),
    ("Paper Lanterns", "Mira Solenne", "04:05", 5),
    ("Saturday Static", "Kettle & Crow", "02:58", 3),
    ("Harbour Lights", "June Amarelle", "03:31", 2),
    ("Run Rabbit Run", "The Foxgloves", "03:12", 4),
    ("Blue Delphinium", "Larkin Hale", "04:20", 5),
]


# Buttons disabled at the moment shown: the first of several pages has no previous
# page; with two skins the settings screen has no other preview page; its button for
# unclassified songs is never enabled. While the main window's filter is typed,
# Import and Settings wait for its quiet time to end.
DISABLED = {("main", "btnNavPrev"), ("import3", "btnNavPrev"), ("settings", "btnUp"), ("settings", "btnDown"),
            ("settings", "btnRemoveUnclassified")}
DISABLED_WHILE_TYPING = {("main", "btnImport"), ("main", "btnSettings")}


def _file_for(skin, screen, control, view):
    if "glyph" in control:
        glyph = skin.design.glyphs[control["glyph"]]
        state = "up" if "up" in glyph.states else glyph.states[-1]
        shown = (screen, control.get("name"))
        if (shown in DISABLED or view == "review" and shown in DISABLED_WHILE_TYPING) and "un" in glyph.states:
            state = "un"
        if view == "input-test" and control["glyph"] == "btn-audioparm-off":
            glyph = skin.design.glyphs["btn-audioparm-on"]
        if control["glyph"] == "main-multi-left-up":
            glyph = skin.design.glyphs["main-multi-left-selected"]
        return glyph.file(state), True
    picture = control["picture"]
    if picture.endswith(".bmp"):
        return picture, picture.startswith(("bg-skin", "btn-"))
    return None, False


VIEWS = ("review", "rest", "scores", "input-test")

# The best-score view narrows the rows to 264 pixels, their pictures losing a strip
# from the middle, and the next-page arrow stands 3 pixels right of them, between
# them and the score box.
NARROW_ROW = 264
ROW_TO_ARROW = 3


def _narrowed(row, width):
    if row.size[0] <= width:
        return row
    middle, height = width // 2, row.size[1]
    out = Image.new(row.mode, (width, height))
    out.paste(row.crop((0, 0, middle, height)), (0, 0))
    out.paste(row.crop((row.size[0] - (width - middle), 0, row.size[0], height)), (middle, 0))
    return out


def compose_screen(skin, name, text=True, previews=None, stage=None, view="review"):
    """One screen of a skin. `previews` are the skins' preview pictures in the order the
    settings screen lists them ({skin name: picture}); `stage` is the photo the skin's
    singing screen chooses, already fitted to the stage. The view is the moment shown:
    "review" shows the main window's editors open and a filter being typed, so that
    every colour shows; "rest" shows the screens as they open; "scores" the main
    window's best-score view (narrow rows, the score box); "input-test" the audio
    screen while the microphone is tested."""
    assert view in VIEWS
    view = view if text else "rest"
    scores = view == "scores"
    screen = skin.design.screens[name]
    canvas = skin.backgrounds[name].copy()
    pics = skin.pictures
    if name == "player" and stage is not None:
        canvas.paste(stage, (0, 71))
    slots = list(previews.items()) if previews else [(skin.theme.name, pics.get("skin.bmp"))] * 2
    row_index = 0
    arrow_left = None  # where the best-score view moves the next-page arrow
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
            row = pics["%s-%s.bmp" % ("short-row" if scores else "main-row", "on" if selected else "off")]
            if scores:
                row = _narrowed(row, NARROW_ROW)
                arrow_left = at[0] + NARROW_ROW + ROW_TO_ARROW
            paste_keyed(canvas, row, at)
            if scores:
                if text:
                    _row_texts(skin, canvas, at + row.size, SAMPLE_SONGS[row_index][:2], None, False)
            else:
                _row_contents(skin, canvas, at, row.size, row_index, selected, text, view == "review")
            row_index += 1
        elif picture == "panel-score":
            if scores:
                paste_keyed(canvas, pics["panel-score-on.bmp"], at)
                if text:
                    paint_score_box(Painter(skin, canvas), at + pics["panel-score-on.bmp"].size)
        elif "preview" in control:
            # The settings screen frames the skin in use with the highlighted frame.
            shown, preview = slots.pop(0) if slots else (None, None)
            frame = "bg-skin-select-%s.bmp" % ("up" if shown == skin.theme.name else "un")
            paste_keyed(canvas, pics[frame], at)
            if preview is not None:
                canvas.paste(preview, tuple(control["preview"]))
        elif "glyph" in control or picture:
            if arrow_left is not None and control.get("name") == "btnNavNext":
                at = (arrow_left, at[1])
            file, keyed = _file_for(skin, name, control, view)
            if file is None:
                continue
            if file in pics:
                if keyed:
                    paste_keyed(canvas, pics[file], at)
                else:
                    canvas.paste(pics[file], at)
        elif control.get("name", "").startswith("slider"):
            x, y, _, _ = control["rect"]
            thumb = pics["cursor-audioparm-%s.bmp" % ("midi" if control["name"] == "sliderVolume" else "wave")]
            half = thumb.crop((0, 0, thumb.size[0] // 2, thumb.size[1]))
            paste_keyed(canvas, half, (x + 6 + 120, y + 6))
    if name == "player" and getattr(skin, "common", None):
        _stage_contents(skin.common, canvas)
    if text:
        paint_screen(skin, canvas, name, view)
    elif name == "main":
        filter_colour = rgb("#" + skin.ini["Main"]["edit.filter.off.color"])
        ImageDraw.Draw(canvas).rectangle((296, 543, 296 + 265 - 1, 543 + 23 - 1), fill=filter_colour)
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


def _row_contents(skin, canvas, at, size, index, selected, text, editing):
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
    if text:
        _row_texts(skin, canvas, (x, y, w, h), (title, artist), length, editing and index == 4)
    else:
        ink = _ini_colour(skin, "Main", "title.font")
        d = ImageDraw.Draw(canvas)
        d.rounded_rectangle((x + 56, y + 14, x + 56 + 90 + (index * 37) % 80, y + 24), 4, fill=ink)
        d.rounded_rectangle((x + 56, y + 36, x + 56 + 60 + (index * 23) % 50, y + 44), 4,
                            fill=mix(ink, skin.theme["panel.fill"], 0.4))
    # The pictograms come last, over whatever text reaches into their cells.
    pw = pics["picto-01.bmp"].size[0]
    lyric = 1 if index % 3 != 2 else 5
    melody = 2
    if selected:
        lyric += 2
        melody += 2
    paste_keyed(canvas, pics["picto-%02d.bmp" % lyric], (x + w - 12 - pw, y + 10))
    paste_keyed(canvas, pics["picto-%02d.bmp" % melody], (x + w - 12 - pw, y + 35))


def _row_texts(skin, canvas, row, song, length, edited):
    """A row's texts as the main window paints them: the text rectangle is the row less
    20 at the sides and 10 at top and bottom, less 15 more on the right; the title from
    its left + 36, 2 points larger and bold, the length right-aligned on that line, the
    artist 24 pixels lower; the font stays 2 points larger. The best-score view (no
    length) gives the title and artist the whole line."""
    p = Painter(skin, canvas)
    x, y, w, h = row
    title, artist = song
    left, top, right = x + 20 + 36, y + 10, x + w - 20 - 15
    title_font = p.font("Main", "title.font", grow=2, bold=True)
    regular = title_font.like(bold=False)
    line = title_font.px + 6
    title_room = right - left - (p.width(regular, length) + 80 if length else 0)
    artist_room = right - left - (p.width(regular, "00:00 ") + 160 if length else 0)
    p.text(title_font, p.ellipsis(title_font, title, title_room), (left, top, right - left, line))
    if length:
        p.text(regular, length, (left, top, right - left, line), "right")
    p.text(regular, p.ellipsis(regular, artist, artist_room), (left, top + 24, right - left, line))
    if edited:
        # A long press on this row's title opens the song editor at the row's top + 7.
        p.edit((304, y + 7, 281, 26), p.colour("Main", "edit.info.color"), p.font("Main", "edit.info.font"), title,
               caret=True)


def _ini_colour(skin, section, key):
    return rgb("#" + skin.ini[section][key].split(",")[1])


def stage_picture(skin, photos, size=(800, 363)):
    """The photo the skin's singing screen starts with, as the stage shows it: the disco
    photo tiled from the top left, a still photo unscaled, a slide show's first photo
    stretched to the stage; black for the black screen and the fireworks' first frame."""
    player = skin.ini["Player"]
    style = player.get("default.plugin.style", "").lower()
    param = player.get("default.plugin.param", "")
    if style not in ("discophoto", "photo", "slide"):
        return Image.new("RGB", size, (0, 0, 0))
    folder = "%s/%s/" % (style, param) if param else "%s/default/" % style
    inside = sorted(n for n in photos if n.startswith(folder))
    if style == "slide" and inside:
        return photos[inside[0]].convert("RGB").resize(size, Image.LANCZOS)
    photo = photos.get("%s/%s" % (style, param) if param.lower().endswith(".jpg") else "%s/default.jpg" % style)
    out = Image.new("RGB", size, (0, 0, 0))
    out.paste(photo.convert("RGB").crop((0, 0, min(size[0], photo.size[0]), min(size[1], photo.size[1]))), (0, 0))
    return out

"""Legibility of the text the programs paint in a skin's colours.

Every text colour of "skin.ini" is measured against what it is drawn on: a fill colour
of the same section, a colour the program keeps whatever the skin says, or the area of
a skin picture under the control (its mean colour stands for the background). The
measure is the WCAG 2 contrast ratio of relative luminances; body text needs 4.5:1,
bold text of 14 points or more 3:1.

Each fill the programs paint is also compared with the well it sits in, so a skin
cannot put a white box on dark glass (or a black one on a light page).
"""

from PIL import ImageStat

BODY_TEXT = 4.5
LARGE_TEXT = 3.0
# A fill and the well around it must stay on the same side of light and dark.
FILL_IN_WELL = 3.0


def fill(key):
    """Drawn on the colour of `key` in the same section."""
    return ("fill", key)


def colour(rrggbb, why):
    """Drawn on a colour the program keeps whatever the skin says."""
    return ("colour", rrggbb, why)


def under(screen, *controls):
    """Drawn on the background of `screen` under the named controls."""
    return ("screen", screen, controls)


# The faces a text button paints, no skin changing them: at rest, under the mouse and
# pressed. The program is built with the layout table's numbers, so these are the
# colours on screen.
FACE_STATES = (("face", "at rest"), ("face_hover", "under the mouse"), ("face_down", "pressed"))


def face(screen, *controls):
    """Drawn on the designed face colours of controls that no skin changes."""
    return ("face", screen, controls)


def on(picture, *rects):
    """Drawn on areas [left, top, width, height] of a skin picture."""
    return ("picture", picture, rects)


LIST_PLATES = [on("main-multi-right-%s.bmp" % s, (8, 14, 170, 40)) for s in ("up", "down")] + \
              [on("main-playlist-%02d-%s.bmp" % (n, s), (56, 16, 186, 34)) for n in range(1, 6) for s in ("up", "down")]
ROW_TEXT = [on("main-row-%s.bmp" % s, (56, 8, 320, 46)) for s in ("on", "off")] + \
           [on("short-row-%s.bmp" % s, (56, 8, 190, 46)) for s in ("on", "off")]

# (section, key of the text colour, key of its font when that is another key, grounds)
TEXTS = [
    ("Main", "edit.filter.font", None, [fill("edit.filter.off.color"), fill("edit.filter.on.color")]),
    ("Main", "edit.category.font", None, [fill("edit.category.color")]),
    ("Main", "edit.info.font", None, [fill("edit.info.color")]),
    ("Main", "list.font", None, LIST_PLATES),
    ("Main", "title.font", None, ROW_TEXT),
    ("Main", "hiscore.font", None, [on("panel-score-on.bmp", (10, 20, 172, 40), (20, 90, 152, 300))]),
    ("Message", "message.font", None, [under("message", "lblMessage")]),
    ("Message", "message.caption.font", None, [under("message", "lblCaption")]),
    ("Message", "message.askagain.font", None, [under("message", "cbAskAgain")]),
    ("ScreenSelect", "message.font", None, [under("screenselect", "lblMessage")]),
    ("ScreenSelect", "list.font", None, [colour("FFFFFF", "the monitor list keeps its window colour")]),
    ("HiScore", "label.rank.font", None, [under("hiscore", "scoreTable")]),
    ("HiScore", "label.score.font", None, [under("hiscore", "scoreTable")]),
    ("HiScore", "label.name.font", None, [under("hiscore", "scoreTable")]),
    ("HiScore", "edit.name.font", None, [fill("edit.name.color")]),
    ("Player", "title.font", None, [under("player", "lblInfo")]),
    ("Player", "lyric.font", None, [under("player", "PaintBox1")]),
    ("Player", "lyric.active.color", "lyric.font", [under("player", "PaintBox1")]),
    ("Player", "button.text.font", None, [face("player", "btnVoiceGuide", "btnPlay", "btnPause")]),
    ("Player", "time.left.color", None, [under("player", "lblTimes")]),
    ("Player", "score.font", None, [under("player", "lblScore")]),
    ("Import", "target.dir.font", None, [under("import1", "lblTargetDir")]),
    ("Import", "page1.labels.font", None, [under("import1", "lblFilesFoundIn", "lblTotalFilesFoundIncludeSubdir")]),
    ("Import", "page1.count.font", None, [under("import1", "lblFileInDirCount", "lblFileCount")]),
    ("Import", "page1.header.font", None, [under("import1", "lblSearchingForFiles"), under("import2", "lblAction")]),
    ("Import", "page2.labels.font", None, [under("import2", "lblS2New", "lblS2AlreadyInJKB", "lblS2Bad", "Label1")]),
    ("Import", "page2.count.font", None,
     [under("import2", "lblUniqueFound", "lblDuplicateFound", "lblErrorFound", "lblTotalFound")]),
    ("Import", "explorer.font", None, [fill("explorer.bg.color")]),
    ("Import", "explorer.file.color", "explorer.font", [fill("explorer.bg.color")]),
    ("Import", "explorer.folder.color", "explorer.font", [fill("explorer.bg.color")]),
    ("Import", "explorer.compressed.color", "explorer.font", [fill("explorer.bg.color")]),
    ("Import", "page2.trace.font", None, [fill("page2.trace.color")]),
    ("Import", "page3.header.font", None, [under("import3", "lblPageCount", "lblTotaux")]),
    ("Import", "gauge.on.color", None, [under("import3", "lblLeftCount")]),
    ("Import", "edit.filter.font", None, [fill("edit.filter.off.color"), fill("edit.filter.on.color")]),
    ("Import", "title.font", None, [fill("title.color")]),
    ("AudioParm", "message.font", None, [under("audio", "lblMsgBip", "lblMultiOut", "lblMultiIn")]),
    ("AudioParm", "title.font", None,
     [under("audio", "lblTitleMidiOutput", "lblTitleMidiVolume", "lblTitleInputAvail", "lblTitleInputVol")]),
    ("AudioParm", "listbox.font", None, [fill("listbox.color")]),
    ("AudioParm", "listbox.selected.text.color", "listbox.font", [fill("listbox.selected.background.color")]),
]

# (section, key of a fill colour, the well it fills). The name editors open over a
# custom-list plate (vertically centred, from x 80) and over a song row (at top + 7).
FILLS = [
    ("Main", "edit.filter.off.color", under("main", "edtFilter")),
    ("Main", "edit.filter.on.color", under("main", "edtFilter")),
    ("Main", "edit.category.color", on("main-playlist-01-up.bmp", (61, 20, 145, 26))),
    ("Main", "edit.info.color", on("main-row-off.bmp", (13, 7, 281, 26))),
    ("HiScore", "edit.name.color", under("hiscore", "scoreTable")),
    ("Player", "gauge.off.color", under("player", "progress1")),
    ("Import", "explorer.bg.color", under("import1", "VETEX")),
    ("Import", "page2.trace.color", under("import2", "lbTrace")),
    ("Import", "gauge.off.color", under("import2", "progress")),
    ("Import", "edit.filter.off.color", under("import3", "edtFilter")),
    ("Import", "edit.filter.on.color", under("import3", "edtFilter")),
    ("Import", "title.color", under("import3", "PaintBox1")),
    ("AudioParm", "listbox.color", under("audio", "lbxMidiOut")),
]


def luminance(rgb):
    """WCAG 2 relative luminance of an sRGB colour (0..255 channels)."""
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    return luminance_contrast(luminance(a), luminance(b))


def luminance_contrast(la, lb):
    """The WCAG 2 contrast ratio of two relative luminances, in either order."""
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def font_fields(value):
    """(colour, points, bold) of a 7-field font value."""
    fields = value.split(",")
    return hex_colour(fields[1]), int(fields[3]), fields[4] != "0"


def required_ratio(points, bold):
    return LARGE_TEXT if bold and points >= 14 else BODY_TEXT


def mean_colour(picture, rect):
    x, y, w, h = rect
    return tuple(int(round(v)) for v in ImageStat.Stat(picture.crop((x, y, x + w, y + h))).mean[:3])


class Grounds:
    """Finds the colours of the grounds named in the tables for one skin."""

    def __init__(self, ini, pictures, layout):
        self.ini = ini
        self.pictures = pictures
        self.layout = layout

    def control(self, screen, name):
        for control in self.layout["screens"][screen]["controls"]:
            if control.get("name") == name:
                return control
        raise KeyError("no control %s on screen %s" % (name, screen))

    def control_rect(self, screen, name):
        control = self.control(screen, name)
        if "rect" in control:
            return tuple(control["rect"])
        return tuple(control["at"]) + tuple(self.layout["pictures"][control["picture"]])

    def colours(self, section, ground):
        """[(label, colour)] of one ground; raises KeyError when it cannot be found."""
        kind = ground[0]
        if kind == "fill":
            return [("%s" % ground[1], hex_colour(self.ini.get(section, ground[1])))]
        if kind == "colour":
            return [(ground[2], hex_colour(ground[1]))]
        if kind == "face":
            return [("the face of %s %s" % (name, state), hex_colour(self.control(ground[1], name)[key].lstrip("#")))
                    for name in ground[2] for key, state in FACE_STATES]
        if kind == "screen":
            background = self.layout["screens"][ground[1]]["background"]
            picture = self.pictures[background]
            return [("%s under %s" % (background, name), mean_colour(picture, self.control_rect(ground[1], name)))
                    for name in ground[2]]
        picture = self.pictures[ground[1]]
        return [("%s at %s" % (ground[1], list(rect)), mean_colour(picture, rect)) for rect in ground[2]]


def check_text_contrast(ini, pictures, layout, where, problems):
    """Every text colour legible on everything it is drawn on; every fill at home in its
    well. Returns the measurements as lines of a table, for people to read."""
    grounds = Grounds(ini, pictures, layout)
    table = []

    def measure(section, key, ground):
        try:
            return grounds.colours(section, ground)
        except KeyError as missing:
            problems(where, "[%s] %s: cannot find what it is drawn on (%s)" % (section, key, missing))
            return []

    for section, key, font_key, places in TEXTS:
        if not (ini.has_option(section, key) and (font_key is None or ini.has_option(section, font_key))):
            continue
        value = ini.get(section, key)
        text = hex_colour(value.split(",")[1] if key.endswith(".font") else value)
        # A colour without a font of its own colours a label of designed size: body text.
        sized_by = font_key or (key if key.endswith(".font") else None)
        need = required_ratio(*font_fields(ini.get(section, sized_by))[1:]) if sized_by else BODY_TEXT
        for ground in places:
            for label, back in measure(section, key, ground):
                ratio = contrast(text, back)
                table.append("[%s] %s on %s: %.2f:1 (needs %.1f)" % (section, key, label, ratio, need))
                problems.check(ratio >= need, where, "[%s] %s on %s: contrast %.2f:1, needs %.1f:1"
                               % (section, key, label, ratio, need))
    for section, key, well in FILLS:
        if not ini.has_option(section, key):
            continue
        for label, back in measure(section, key, well):
            ratio = contrast(hex_colour(ini.get(section, key)), back)
            table.append("[%s] %s against its well (%s): %.2f:1 (at most %.1f)" % (section, key, label, ratio, FILL_IN_WELL))
            problems.check(ratio <= FILL_IN_WELL, where, "[%s] %s stands out of its well (%s) at %.2f:1"
                           % (section, key, label, ratio))
    return table

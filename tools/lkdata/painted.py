"""What the programs paint themselves over a skin's pictures: edit fields, lists and
their selected rows, the folder tree, the trace list, the import slots, gauges, labels,
the singing screen's lyric lines, buttons and stage, all in the colours and fonts that
the skin's "skin.ini" gives them.

Fonts are sized as the programs size them (points at 96 pixels an inch); "Tahoma"
is drawn with DejaVu Sans and "Arial" with Liberation Sans, the faces fontconfig
gives the program for those names on Debian. The sample texts are what a user would
see on a typical evening.
"""

from PIL import Image, ImageChops, ImageDraw

from .paint import rgb
from .text import text_mask, text_width

# The system colours the controls keep whatever the skin says: selection and tree lines.
HIGHLIGHT = (10, 36, 106)
HIGHLIGHT_TEXT = (255, 255, 255)
TREE_LINES = (128, 128, 128)
# The import slots show a song that is not analysed yet in this grey.
PENDING_GREY = (128, 128, 128)


class Font:
    """A font value of "skin.ini": face, colour, size in points, bold."""

    def __init__(self, value, grow=0, bold=None):
        fields = value.split(",")
        self.face = fields[0]
        self.colour = rgb("#" + fields[1])
        self.points = int(fields[3]) + grow
        self.bold = (fields[4] != "0") if bold is None else bold

    @property
    def px(self):
        return int(round(self.points * 96 / 72.0))

    @property
    def style(self):
        if self.face.lower() == "arial":
            return "arial-bold" if self.bold else "arial"
        return "bold" if self.bold else "regular"

    def like(self, grow=0, bold=None, colour=None):
        other = Font("%s,000000,0,%d,%d,0,0" % (self.face, self.points + grow, int(self.bold if bold is None else bold)))
        other.colour = self.colour if colour is None else rgb(colour)
        return other


class Painter:
    """Draws on one composed screen with the skin's ini and fonts."""

    def __init__(self, skin, canvas, view="review"):
        self.skin = skin
        self.canvas = canvas
        self.view = view
        self.draw = ImageDraw.Draw(canvas)

    def font(self, section, key, grow=0, bold=None):
        return Font(self.skin.ini[section][key], grow, bold)

    def colour(self, section, key):
        return rgb("#" + self.skin.ini[section][key])

    def width(self, font, s):
        return text_width(self.skin.fonts, font.style, font.px, s)

    def text(self, font, s, rect, align="left", valign="top", colour=None):
        """Text clipped to rect [x, y, w, h], as the controls' DrawText does."""
        x, y, w, h = rect
        if w <= 0 or h <= 0 or not s:
            return
        ax = {"left": 0, "centre": w / 2.0, "right": w}[align]
        ay = {"top": 0, "middle": h / 2.0}[valign]
        anchor = {"left": "l", "centre": "m", "right": "r"}[align] + ("a" if valign == "top" else "m")
        mask = text_mask((w, h), self.skin.fonts, font.style, font.px, s, (ax, ay), anchor)
        self.canvas.paste(font.colour if colour is None else colour, (x, y), mask)

    def ellipsis(self, font, s, width):
        if self.width(font, s) <= width:
            return s
        while s and self.width(font, s + "...") > width:
            s = s[:-1]
        return s + "..."

    def fill(self, rect, colour):
        x, y, w, h = rect
        self.draw.rectangle((x, y, x + w - 1, y + h - 1), fill=colour)

    def frame(self, rect, colour):
        x, y, w, h = rect
        self.draw.rectangle((x, y, x + w - 1, y + h - 1), outline=colour)

    def edit(self, rect, fill, font, s, caret=False):
        """An edit box without border: its colour, the text one pixel in, the caret after it."""
        self.fill(rect, fill)
        x, y, w, h = rect
        self.text(font, s, (x + 2, y, w - 4, h), valign="middle")
        if caret:
            cx = x + 3 + int(self.width(font, s))
            self.draw.line((cx, y + 4, cx, y + h - 5), fill=font.colour)

    def gauge(self, rect, border, empty, filled, share):
        """A flat progress bar: a one-pixel frame, the empty part and the filled part."""
        x, y, w, h = rect
        self.frame(rect, border)
        self.fill((x + 1, y + 1, w - 2, h - 2), empty)
        self.fill((x + 1, y + 1, int((w - 2) * share), h - 2), filled)

    def list_box(self, rect, fill, font, items, selected, selected_fill, selected_text):
        """A list box: rows a pixel higher than a line of its font, the selected row in its colours."""
        self.fill(rect, fill)
        x, y, w, h = rect
        row = font.px + 4
        for i, item in enumerate(items):
            top = y + 2 + i * row
            if top + row > y + h:
                break
            if i == selected:
                self.fill((x + 2, top, w - 4, row), selected_fill)
            self.text(font, item, (x + 5, top, w - 10, row), valign="middle",
                      colour=selected_text if i == selected else None)

    def keyed(self, picture, at):
        paste_keyed(self.canvas, picture, at)


def paste_keyed(canvas, picture, at):
    """Pastes a picture leaving out the colour of its bottom-left pixel."""
    key = picture.getpixel((0, picture.size[1] - 1))
    mask = Image.eval(_key_distance(picture, key), lambda v: 255 if v else 0)
    canvas.paste(picture, at, mask)


def _key_distance(picture, key):
    solid = Image.new("RGB", picture.size, key)
    diff = ImageChops.difference(picture.convert("RGB"), solid)
    r, g, b = diff.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b)


def rect_of(screen, name):
    for control in screen.controls:
        if control.get("name") == name:
            return tuple(control["rect"])
    raise KeyError(name)


# --- the screens ----------------------------------------------------------------------------

def paint_message(p, screen):
    p.text(p.font("Message", "message.caption.font"), "Attention", rect_of(screen, "lblCaption"), "centre", "middle")
    x, y, w, h = rect_of(screen, "lblMessage")
    font = p.font("Message", "message.font")
    lines = ["The song file could not be found:", "/home/anna/Music/Karaoke/Harbour_Lights.kar", "",
             "Remove it from the jukebox?"]
    for i, line in enumerate(lines):
        p.text(font, line, (x + 8, y + 12 + i * (font.px + 6), w - 16, font.px + 6))


def paint_screenselect(p, screen):
    font = p.font("ScreenSelect", "message.font")
    p.text(font.like(grow=2, bold=True), "Attention !", rect_of(screen, "lblCaption"), "centre", "middle")
    x, y, w, h = rect_of(screen, "lblMessage")
    for i, line in enumerate(("Larkspur shows best on a screen of 800 x 600 or more.",
                              "Choose the screen to sing on:")):
        p.text(font, line, (x + 4, y + 8 + i * (font.px + 6), w - 8, font.px + 6))
    # The monitor list keeps its window colour and the system's selection colours.
    p.list_box(rect_of(screen, "lstMon"), (255, 255, 255), p.font("ScreenSelect", "list.font"),
               ["1: 1280 x 1024, 32 bits (primary)", "2: 1024 x 768, 32 bits"], 0, HIGHLIGHT, HIGHLIGHT_TEXT)


SCORES = [(9820, "MARTA"), (8410, "JULES"), (None, "ANNA"), (7300, "LEO"), (6120, "KIM"), (5050, "NOAH"),
          (4200, "ZOE"), (3900, "IVAN"), (2500, "ELLA"), (1800, "SAM")]


# The capitals of the Western set a name can hold: A to Z, Š, Œ, Ž, Ÿ and À to Þ but ×.
NAME_CAPITALS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u0160\u0152\u017D\u0178" + "".join(
    chr(c) for c in range(0xC0, 0xDF) if c != 0xD7)


def fitted_name_font(p, font, box_width):
    """The name box's font as the program fits it: a point smaller at a time until
    eight of the widest capitals and the caret fit inside the box's 3-pixel border."""
    room = box_width - 2 * 3 - 1
    fitted = font.like()
    while fitted.points > 6 and 8 * max(p.width(fitted, c) for c in NAME_CAPITALS) > room:
        fitted = font.like(fitted.points - font.points - 1)
    return fitted


def paint_hiscore(p, screen):
    rank, score, name = (p.font("HiScore", k) for k in ("label.rank.font", "label.score.font", "label.name.font"))
    box_left, _, box_width, box_height = rect_of(screen, "edtScoreName")
    box_font = fitted_name_font(p, p.font("HiScore", "edit.name.font"), box_width)
    for r, (points, who) in enumerate(SCORES):
        top = 104 + 24 * r
        p.text(rank, "%d." % (r + 1), (25, top, 26, 25), "right")
        p.text(score, str(points or 7950), (71, top, 97, 25), "right")
        if points is None:
            # The new score's row: its name box, moved to the name label's top - 2.
            p.edit((box_left, top - 2, box_width, box_height), p.colour("HiScore", "edit.name.color"), box_font,
                   who, caret=True)
        else:
            p.text(name, who, (191, top, 97, 25))


LYRICS = (("Under the moonlight ", "we dance"), ("", "on the boulevard of stars"))


def paint_player(p, screen):
    title = p.font("Player", "title.font")
    for i, line in enumerate(("Moonlight Boulevard", "The Velvet Owls")):
        p.text(title, line, (8, 3 + 24 * i, 405, 25))
    p.text(p.font("Player", "score.font"), "04920", (702, 16, 94, 40))
    x, y, w, h = rect_of(screen, "PaintBox1")
    lyric = p.font("Player", "lyric.font", bold=True)
    sung = p.colour("Player", "lyric.active.color")
    for row, (done, rest) in enumerate(LYRICS):
        whole = done + rest
        left = x + int((w - p.width(lyric, whole)) / 2)
        top = y + 2 + 50 * row
        p.text(lyric, done, (left, top, w, 50), valign="middle", colour=sung)
        p.text(lyric, rest, (left + int(p.width(lyric, done)), top, w, 50), valign="middle")
    p.gauge(rect_of(screen, "progress1"), p.colour("Player", "gauge.border.color"), p.colour("Player", "gauge.off.color"),
            p.colour("Player", "gauge.on.color"), 0.32)
    x, y, w, h = rect_of(screen, "lblTimes")
    times = Font("Arial,%s,0,10,1,0,0" % p.skin.ini["Player"]["time.left.color"])
    p.text(times, "01:12", (x, y, w, h), "left", "middle")
    p.text(times, "03:42", (x, y, w, h), "right", "middle")
    button = p.font("Player", "button.text.font")
    border = p.colour("Player", "button.border.color")
    for name, caption in (("btnVoiceGuide", "Melody on"), ("btnPlay", "Stop"), ("btnPause", "Pause")):
        control = next(c for c in screen.controls if c.get("name") == name)
        rect = tuple(control["rect"])
        p.fill(rect, rgb(control["face"]))
        p.frame(rect, border)
        p.text(button, caption, rect, "centre", "middle")


TREE = [(0, "/", True), (1, "home", True), (2, "anna", True), (3, "Documents", False), (3, "Music", True),
        (4, "Karaoke", True), (5, "Duets", False), (5, "Party", False), (5, "Sixties", False), (4, "Podcasts", False),
        (1, "media", False), (1, "mnt", False), (0, "Home", False)]


def paint_import1(p, screen):
    p.text(p.font("Import", "page1.header.font"), "Searching for songs", rect_of(screen, "lblSearchingForFiles"),
           "left", "middle")
    p.text(p.font("Import", "target.dir.font"), "/home/anna/Music/Karaoke", rect_of(screen, "lblTargetDir"),
           "left", "middle")
    labels, count = p.font("Import", "page1.labels.font"), p.font("Import", "page1.count.font")
    p.text(labels, "Songs in this folder", rect_of(screen, "lblFilesFoundIn"), "left", "middle")
    p.text(labels, "With its sub-folders", rect_of(screen, "lblTotalFilesFoundIncludeSubdir"), "left", "middle")
    p.text(count, "12", rect_of(screen, "lblFileInDirCount"), "centre", "middle")
    p.text(count, "148", rect_of(screen, "lblFileCount"), "centre", "middle")
    paint_folder_tree(p, rect_of(screen, "VETEX"))
    p.keyed(p.skin.pictures["gear-01.bmp"], rect_of(screen, "animWorking")[:2])


def paint_folder_tree(p, rect):
    """The folder tree as the platform paints it: indented rows, expand boxes, the selection."""
    background = p.colour("Import", "explorer.bg.color")
    folder = p.colour("Import", "explorer.folder.color")
    font = p.font("Import", "explorer.font")
    p.fill(rect, background)
    x, y, w, h = rect
    row = font.px + 5
    for i, (level, name, open_) in enumerate(TREE):
        top = y + 2 + i * row
        left = x + level * 16
        box_top = top + (row - 9) // 2
        p.draw.rectangle((left + 4, box_top, left + 12, box_top + 8), outline=TREE_LINES, fill=background)
        p.draw.line((left + 6, box_top + 4, left + 10, box_top + 4), fill=folder)
        if not open_:
            p.draw.line((left + 8, box_top + 2, left + 8, box_top + 6), fill=folder)
        selected = name == "Karaoke"
        cell = (left + 18, top, int(p.width(font, name)) + 4, row)
        if selected:
            p.fill(cell, HIGHLIGHT)
        p.text(font, name, (cell[0] + 2, top + 1, cell[2], row), colour=HIGHLIGHT_TEXT if selected else folder)


TRACE = ["Moonlight_Boulevard.kar", "Paper_Lanterns.mid", "Saturday_Static.kar", "Harbour_Lights.kar",
         "Run_Rabbit_Run.mid", "Blue_Delphinium.kar", "Summer_Rain_duet.kar", "Old_Town_Waltz.mid"]


def paint_import2(p, screen):
    p.text(p.font("Import", "page1.header.font"), "Analyzing ...", rect_of(screen, "lblAction"), "left", "middle")
    x, y, w, h = rect_of(screen, "lbTrace")
    font = p.font("Import", "page2.trace.font")
    p.fill((x, y, w, h), p.colour("Import", "page2.trace.color"))
    for i, line in enumerate(TRACE):
        p.text(font, line, (x + 4, y + 3 + i * (font.px + 4), w - 8, font.px + 4))
    p.gauge(rect_of(screen, "progress"), p.colour("Import", "gauge.border.color"), p.colour("Import", "gauge.off.color"),
            p.colour("Import", "gauge.on.color"), 0.64)
    labels, count = p.font("Import", "page2.labels.font"), p.font("Import", "page2.count.font")
    for label, text, counter, value in (("lblS2New", "New songs", "lblUniqueFound", "37"),
                                        ("lblS2AlreadyInJKB", "Already in the jukebox", "lblDuplicateFound", "9"),
                                        ("lblS2Bad", "Unreadable files", "lblErrorFound", "2"),
                                        ("Label1", "Files found", "lblTotalFound", "48")):
        p.text(labels, text, rect_of(screen, label), "left", "middle")
        p.text(count, value, rect_of(screen, counter), "centre", "middle")
    p.keyed(p.skin.pictures["gear-01.bmp"], rect_of(screen, "animWorking")[:2])


# (title, artist, length, file, marked, analysed, lyrics, melody)
SLOTS = [("Moonlight Boulevard", "The Velvet Owls", "03:42", "Moonlight_Boulevard.kar", True, True, True, True),
         ("Paper Lanterns", "Mira Solenne", "04:05", "Paper_Lanterns.mid", False, True, False, True),
         ("Saturday Static", "Kettle & Crow", "02:58", "Saturday_Static.kar", True, True, True, True),
         ("", "", "", "Old_Town_Waltz.mid", False, False, False, False),
         ("Harbour Lights", "June Amarelle", "03:31", "Harbour_Lights.kar", False, True, True, True),
         ("Run Rabbit Run", "The Foxgloves", "03:12", "Run_Rabbit_Run.mid", True, True, False, True),
         ("Blue Delphinium", "Larkin Hale", "04:20", "Blue_Delphinium.kar", False, True, True, True),
         ("", "", "", "Summer_Rain_duet.kar", False, False, False, False)]


def paint_import3(p, screen):
    for i, song in enumerate(SLOTS):
        paint_slot(p, rect_of(screen, "PaintBox%d" % (i + 1)), song)
    font = p.font("Import", "edit.filter.font")
    p.edit(rect_of(screen, "edtFilter"), p.colour("Import", "edit.filter.off.color"), font, "DUET")
    header = p.font("Import", "page3.header.font")
    p.text(header, "1 / 4", rect_of(screen, "lblPageCount"), "centre", "middle")
    p.text(header, "3 / 26", rect_of(screen, "lblTotaux"), "centre", "middle")
    p.gauge(rect_of(screen, "progressCaching"), p.colour("Import", "gauge.border.color"),
            p.colour("Import", "gauge.off.color"), p.colour("Import", "gauge.on.color"), 0.7)
    left = Font("Tahoma,%s,0,10,1,0,0" % p.skin.ini["Import"]["gauge.on.color"])
    p.text(left, "12 left", rect_of(screen, "lblLeftCount"), "centre", "middle")
    p.keyed(p.skin.pictures["gear-01.bmp"], rect_of(screen, "animWorking")[:2])


def paint_slot(p, rect, song):
    """One song slot of the import selection page, painted as the wizard paints it."""
    title, artist, length, path, marked, analysed, lyrics, melody = song
    x, y, w, h = rect
    p.fill(rect, p.colour("Import", "title.color"))
    check = p.skin.pictures["check-import-%02d.bmp" % ((2 if marked else 1) if analysed else 3)]
    cw, ch = check.size
    p.keyed(check, (x + 2 + (cw + 2 - cw) // 2, y + (h - ch) // 2))
    font = p.font("Import", "title.font")
    name = path.replace("_", " ")
    left = x + cw + 5
    if not analysed:
        p.text(font, name, (left, y, x + w - left, h), valign="middle", colour=PENDING_GREY)
        return
    tx, ty, tr = left + 5, y + 5, x + w - 5
    big = font.like(grow=2, bold=True)
    p.text(big, length, (tx, ty, tr - tx, big.px + 4), "right")
    room = tr - tx - p.width(big, length + " ")
    p.text(big, p.ellipsis(big, title, room), (tx, ty, int(room), big.px + 4))
    regular = font.like(grow=2, bold=False)
    room = tr - tx - p.width(regular, "00:00 ")
    p.text(regular, p.ellipsis(regular, artist, room), (tx, ty + 22, int(room), regular.px + 4))
    p.text(font, name, (tx, ty + 45, tr - tx - 40, font.px + 4))
    for present, picture, top in ((lyrics, "picto-import-01.bmp", 25), (melody, "picto-import-02.bmp", 45)):
        if present:
            image = p.skin.pictures[picture]
            p.keyed(image, (tr - image.size[0], ty + top))


def paint_audio(p, screen):
    title, message = p.font("AudioParm", "title.font"), p.font("AudioParm", "message.font")
    for name, text in (("lblTitleMidiOutput", "Music output"), ("lblTitleMidiVolume", "Music volume"),
                       ("lblTitleInputAvail", "Microphone"), ("lblTitleInputVol", "Microphone volume")):
        p.text(title, text, rect_of(screen, name), "left", "middle")
    p.text(message, "Several outputs: pick the one to hear the songs on.", rect_of(screen, "lblMultiOut"),
           "left", "middle")
    p.text(message, "Several microphones: pick the one you sing into.", rect_of(screen, "lblMultiIn"), "left", "middle")
    p.text(message, "Click sounds", rect_of(screen, "lblMsgBip"), "left", "middle")
    font = p.font("AudioParm", "listbox.font")
    fill = p.colour("AudioParm", "listbox.color")
    selected = (p.colour("AudioParm", "listbox.selected.background.color"),
                p.colour("AudioParm", "listbox.selected.text.color"))
    p.list_box(rect_of(screen, "lbxMidiOut"), fill, font,
               ["Larkspur synthesizer", "Recording device", "USB MIDI Interface 1"], 0, *selected)
    p.list_box(rect_of(screen, "lbxWaveIn"), fill, font, ["Default input", "USB Microphone"], 1, *selected)
    if p.view == "input-test":
        paint_input_test(p, rect_of(screen, "levelSound"), rect_of(screen, "paintSpectrum"))


def paint_input_test(p, level, spectrum):
    """The level gauge and the spectrum while the microphone is tested, in the colours
    the program gives them whatever the skin: a black gauge of ten segments lit lime
    from the bottom, and the spectrum as black lines on white."""
    x, y, w, h = level
    p.fill(level, (0, 0, 0))
    step = (h - 1) / 10.0
    for segment in range(10):
        top = int(round(y + h - 1 - (segment + 1) * step)) + 1
        bottom = int(round(y + h - 1 - segment * step)) - 1
        lit = segment < 6
        p.draw.rectangle((x + 1, top, x + w - 2, bottom), fill=(0, 255, 0) if lit else (128, 128, 128))
    x, y, w, h = spectrum
    p.fill(spectrum, (255, 255, 255))
    bins = 1024
    for i in range(bins):
        # A sung vowel near 220 Hz: a falling row of harmonics over a little noise.
        value = 0.004 + sum(0.16 / k * max(0.0, 1 - abs(i - 20 * k) / 2.5) for k in range(1, 12))
        bx = int(i * (w / float(bins)) * 1.5)
        if bx <= w:
            p.draw.line((x + bx, y + h, x + bx, y + h - int(h * value * 5)), fill=(0, 0, 0))


def paint_main(p, screen):
    """The counters and list captions; for review, a list name being edited and the
    filter being typed, else the filter at rest."""
    counts = p.font("Main", "title.font")
    p.text(counts, "1 / 3", rect_of(screen, "lblPages"), "right", "middle")
    p.text(counts, "18 / 18", rect_of(screen, "lblTotal"), "right", "middle")
    lists = p.font("Main", "list.font")
    # The PLAY LIST panel's caption names its mode, inset by the panel's one-pixel bevel.
    p.text(lists, "Best score" if p.view == "scores" else "All hits", (85, 101, 185, 65), "left", "middle")
    for i, top in enumerate((169, 239, 309, 379, 450)):
        caption = ("Road trip" if i == 2 else "Custom list")
        p.text(lists, caption, (19, top, 252, 66), "centre", "middle")
    if p.view != "review":
        p.edit(rect_of(screen, "edtFilter"), p.colour("Main", "edit.filter.off.color"),
               p.font("Main", "edit.filter.font"), "")
        return
    # A long press on the third list opens its name editor, centred on the panel.
    p.edit((80, 309 + (66 - 26) // 2, 145, 26), p.colour("Main", "edit.category.color"),
           p.font("Main", "edit.category.font"), "Road trip", caret=True)
    # The filter while its quiet time runs (the list is filtered once it ends).
    p.edit(rect_of(screen, "edtFilter"), p.colour("Main", "edit.filter.on.color"), p.font("Main", "edit.filter.font"),
           "BLUE", caret=True)


PAINTERS = {"main": paint_main, "message": paint_message, "screenselect": paint_screenselect,
            "hiscore": paint_hiscore, "player": paint_player, "import1": paint_import1, "import2": paint_import2,
            "import3": paint_import3, "audio": paint_audio}


def paint_score_box(p, rect):
    """The best-score view's score box: its heading and the selected song's ten best."""
    x, y, w, h = rect
    font = p.font("Main", "hiscore.font")
    bold = font.like(bold=True)
    line = font.px + 4
    p.text(bold, "HIGH SCORES  ", (x + 10, y + 2 * line, w - 20, line), "centre")
    column = int(p.width(font, "100000"))
    for place, (points, who) in enumerate(SCORES):
        top = y + 90 + 30 * place
        p.text(font, str(points or 7950), (x + 20, top, column, line), "right")
        p.text(font, who or "...", (x + 20 + column + 10, top, w - 40 - column - 10, line))


def paint_screen(skin, canvas, name, view="review"):
    painter = PAINTERS.get(name)
    if painter is not None:
        painter(Painter(skin, canvas, view), skin.design.screens[name])

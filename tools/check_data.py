#!/usr/bin/python3
"""Checks the data laid out in the program folder against what the programs read.

Every file present with exactly the names the programs ask for; every picture of its
required size; the four states of each button alike in size and different in look;
transparent keys where the controls look for them; every pack readable block by
block with a bitmap first; sounds, ini files and help pages well formed. Writes a
contact sheet of all pictures for people to look at.

  check_data.py --bin BIN_DIR --source REPOSITORY [--sheet DIR]
"""

import argparse
import configparser
import html.parser
import io
import os
import re
import struct
import sys
import tomllib
import wave

from PIL import Image, ImageChops, ImageDraw, ImageStat

import check_contrast

# --- the manifest ------------------------------------------------------------------------

FOUR = ("active", "down", "un", "up")
BUTTONS = ["play", "import", "settings", "table-previous", "table-next", "help", "winclose", "msgok",
           "msgcancel", "screenselect", "return-jukebox", "replay", "cancel", "checkall", "uncheckall",
           "previous", "import-files", "exit-import", "stopscan", "goimport", "next", "nav-previous",
           "nav-next", "filtre-lyrics", "settings-ok", "reset-hiscores", "reset-greatest",
           "remove-remainings", "updatesoftware", "arrow-top", "arrow-bottom", "audioparm-miditest",
           "audioparm-help", "audioparm-ok"]
THREE_STATE = ["btn_weblks_%s.bmp", "btn_import_%s.bmp"]
BACKGROUNDS = {"main-bg-01.jpg": (800, 600), "bg-messagebox.jpg": (401, 301), "bg-screenselect.jpg": (403, 301),
               "bg-HiScores.jpg": (320, 460), "playerBkg.jpg": (800, 600), "import-www-bg-00.jpg": (800, 600),
               "import-bg-01.jpg": (800, 600), "import-bg-02.jpg": (800, 600), "import-bg-03.jpg": (800, 600),
               "settings-bg-01.jpg": (800, 600), "audioparm-bg-01.jpg": (800, 600)}
# Sizes the programs' control bounds fix. The other pictures are sized by the screens that
# place them (data/layout.toml) and are checked to fit where those screens put them.
FIXED_SIZES = {
    "btn-play": (57, 57), "btn-import": (104, 55), "btn-settings": (104, 55), "btn-table-previous": (19, 46),
    "btn-table-next": (22, 57), "btn-help": (23, 30), "btn-winclose": (40, 30), "btn-msgok": (89, 52),
    "btn-msgcancel": (89, 52), "btn-screenselect": (80, 50), "btn-replay": (137, 52),
    "btn-return-jukebox": (89, 52), "main-multi-left-up": (65, 67), "main-multi-left-selected": (65, 67),
    "main-multi-right": (187, 67), "main-playlist": (252, 66), "main-row": (458, 62), "short-row": (290, 62),
    "panel-score": (192, 420), "picto": (35, 20), "star": (15, 15), "picto-import": (35, 20),
    "bg-skin-select": (260, 186), "skin": (231, 173),
}
# The import wizard's song slots (343 x 75, two columns); a check picture and the text beside it share one.
SLOT = (686, 75)
SKIN_INI = {
    "Main": "edit.filter.off.color edit.filter.on.color edit.filter.font edit.category.color edit.category.font "
            "edit.info.color edit.info.font list.font title.font hiscore.font",
    "Message": "message.font message.caption.font message.askagain.font",
    "ScreenSelect": "message.font list.font",
    "HiScore": "label.rank.font label.score.font label.name.font edit.name.color edit.name.font",
    "Player": "title.font lyric.font lyric.active.color gauge.border.color gauge.on.color gauge.off.color "
              "button.text.font button.border.color time.left.color score.font default.plugin.style "
              "default.plugin.param",
    "Import": "explorer.bg.color target.dir.font page1.labels.font page1.count.font page1.header.font "
              "page2.labels.font page2.count.font explorer.font explorer.file.color explorer.folder.color "
              "explorer.compressed.color page2.trace.color page2.trace.font page3.header.font gauge.border.color "
              "gauge.on.color gauge.off.color edit.filter.off.color edit.filter.on.color edit.filter.font "
              "title.color title.font",
    "AudioParm": "message.font title.font listbox.font listbox.color listbox.selected.background.color "
                 "listbox.selected.text.color",
}
PROGRAM_INI = {
    "Custom": {"language": "0"},
    "Defaults": {"Charset": "DEFAULT_CHARSET", "Skin": "default", "click.on": "1", "Dir": ""},
    "user": {"category.%d" % i: "Custom list" for i in range(1, 6)},
    "Device": {"midi.out": "0", "wave.in": "0"},
    "Web": {"news": "", "shop": "", "update": ""},
    "Advanced": {"SaveCacheOnExit": "0"},
    "sampling": {"rate": "11025", "channels": "2", "bits": "16"},
    "buffering": {"bufferSize": "32768"},
    "smoothing": {"level": "1", "shiftratio": "4"},
    "spectrum": {"order": "12"},
}
IMPORT_INI = {
    "Message": ["import.ask.msg", "import.unpacking.msg"],
    "ErrorMessages": ["error.%s.%s" % (e, k) for e in ("directorymissing", "openfile", "filecorrupted", "download",
                                                      "diskspace")
                      for k in ("caption", "msg")],
    "Download": ["host", "connect.timeout", "stall.timeout"],
}
HELP_TOPICS = ["interfacejukebox.htm", "interfaceimport.htm", "interfacesettings.htm"]
FORMS = {"splash.bmp": (432, 397), "splash-mask.bmp": (431, 397), "about.bmp": (584, 432),
         "midi-logo.bmp": (36, 36)}
FORM_BUTTONS = {"btn-splash-about": (109, 33), "btn-splash-news": (109, 33), "btn-about-ok": (110, 35),
                "btn-plugin-menu": (24, 23), "btn-plugin-next": (24, 23)}


def skin_manifest(gear_frames):
    names = set(BACKGROUNDS)
    for b in BUTTONS:
        names.update("btn-%s-%s.bmp" % (b, s) for s in FOUR)
    for pattern in THREE_STATE:
        names.update(pattern % s for s in ("active", "down", "up"))
    for s in ("up", "down", "active"):
        names.update(["main-multi-left-up-%s.bmp" % s, "main-multi-left-selected-%s.bmp" % s, "btn-sound-%s.bmp" % s,
                      "btn-audioparm-on-%s.bmp" % s, "btn-audioparm-off-%s.bmp" % s])
    names.update(["main-multi-right-up.bmp", "main-multi-right-down.bmp"])
    names.update("main-playlist-%02d-%s.bmp" % (n, s) for n in range(1, 6) for s in ("up", "down"))
    names.update(["main-row-on.bmp", "main-row-off.bmp", "short-row-on.bmp", "short-row-off.bmp",
                  "panel-score-on.bmp", "panel-score-off.bmp", "tab-local-local.bmp", "tab-local-www.bmp",
                  "bg-skin-select-up.bmp", "bg-skin-select-un.bmp", "btn-audioparm-clic-on.bmp",
                  "btn-audioparm-clic-off.bmp", "cursor-audioparm-midi.bmp", "cursor-audioparm-wave.bmp"])
    names.update("picto-%02d.bmp" % n for n in range(1, 9))
    names.update("star-%02d.bmp" % n for n in range(1, 5))
    names.update("picto-import-%02d.bmp" % n for n in range(1, 3))
    names.update("check-import-%02d.bmp" % n for n in range(1, 5))
    names.update("gear-%02d.bmp" % n for n in range(1, gear_frames + 1))
    names.update(["waveButtons.wav", "waveList.wav", "waveMulti.wav", "skin.ini", "skin.bmp"])
    return names


# --- reading -------------------------------------------------------------------------------

class Problems:
    def __init__(self):
        self.items = []

    def __call__(self, where, what):
        self.items.append("%s: %s" % (where, what))

    def check(self, condition, where, what):
        if not condition:
            self(where, what)
        return condition


def pack_blocks(data):
    """(tag, payload) of every block; raises ValueError on a damaged stream."""
    out = []
    pos = 0
    header = re.compile(rb"@([ -~]{7})\[ *(\d+)\]")
    while pos < len(data):
        m = header.fullmatch(data[pos:pos + 30])
        if not m:
            raise ValueError("no block header at offset %d" % pos)
        length = int(m.group(2))
        if pos + 30 + length > len(data):
            raise ValueError("block at offset %d runs past the end" % pos)
        out.append((m.group(1).decode().strip(), data[pos + 30:pos + 30 + length]))
        pos += 30 + length
    return out


def read_pack(path, problems):
    where = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    try:
        blocks = pack_blocks(data)
    except ValueError as error:
        problems(where, str(error))
        return None, {}
    if not problems.check(len(blocks) >= 2 and len(blocks[1][1]) == 4, where, "no 4-byte entry count block"):
        return None, {}
    count = struct.unpack("<i", blocks[1][1])[0]
    if not problems.check(len(blocks) == 2 + 2 * count, where,
                          "%d entries announced, %d blocks follow" % (count, len(blocks) - 2)):
        return None, {}
    tags = [t for t, _ in blocks]
    problems.check(tags[0] == "BIN" and tags[1] == "BIN" and set(tags[2:2 + count]) <= {"STR"}
                   and set(tags[2 + count:]) <= {"BIN"}, where, "blocks carry unexpected tags")
    names = [p.decode("latin-1") for _, p in blocks[2:2 + count]]
    lowered = [n.lower() for n in names]
    problems.check(len(set(lowered)) == len(lowered), where, "entry names repeat (case ignored)")
    check_bmp(blocks[0][1], where + " main picture", problems)
    return blocks[0][1], dict(zip(names, [p for _, p in blocks[2 + count:]]))


def check_bmp(data, where, problems):
    """A Windows bitmap: uncompressed, 24 bits a pixel. Returns the picture or None."""
    if not problems.check(data[:2] == b"BM" and len(data) >= 54, where, "not a Windows bitmap"):
        return None
    bits, compression = struct.unpack("<HI", data[28:34])
    problems.check(bits == 24 and compression == 0, where, "%d bits, compression %d (want 24, none)" % (bits, compression))
    try:
        return Image.open(io.BytesIO(data)).convert("RGB")
    except OSError as error:
        problems(where, "does not decode: %s" % error)
        return None


def check_jpeg(data, where, problems):
    """A baseline JPEG. Returns the picture or None."""
    if not problems.check(data[:2] == b"\xff\xd8", where, "not a JPEG"):
        return None
    problems.check(b"\xff\xc0" in data and b"\xff\xc2" not in data, where, "not a baseline JPEG")
    try:
        return Image.open(io.BytesIO(data)).convert("RGB")
    except OSError as error:
        problems(where, "does not decode: %s" % error)
        return None


# --- pictures ------------------------------------------------------------------------------

def key_of(picture):
    return picture.getpixel((0, picture.size[1] - 1))


def opaque_mask(picture, key):
    diff = ImageChops.difference(picture, Image.new("RGB", picture.size, key))
    r, g, b = diff.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v else 0)


def opaque_share(picture, key=None):
    key = key_of(picture) if key is None else key
    return ImageStat.Stat(opaque_mask(picture, key)).mean[0] / 255.0


def check_glyph_set(pictures, files, where, problems, size=None):
    """States of one button: present, one size, keyed at the bottom left, each its own look."""
    states = [pictures.get(f) for f in files]
    if any(p is None for p in states):
        return
    sizes = {p.size for p in states}
    if not problems.check(len(sizes) == 1, where, "states differ in size: %s" % sorted(sizes)):
        return
    if size is not None:
        problems.check(states[0].size == tuple(size), where, "is %s, the control is %s" % (states[0].size, tuple(size)))
    for f, p in zip(files, states):
        w, h = p.size
        share = opaque_share(p)
        problems.check(0.3 <= share < 1.0, f, "%.0f%% of the glyph is opaque" % (share * 100))
        centre = p.getpixel((w // 2, h // 2))
        problems.check(centre != key_of(p), f, "the middle of the button is transparent, so it cannot be clicked")
    for i in range(len(states)):
        for j in range(i + 1, len(states)):
            diff = ImageStat.Stat(ImageChops.difference(states[i], states[j])).mean
            problems.check(sum(diff) / 3 > 1.5, where, "%s and %s look the same" % (files[i], files[j]))


def check_image_list(pictures, pattern, count, where, problems, size=None, square=False):
    """Members numbered from 1 without a gap: exactly `count`, or at least -count when negative."""
    members = []
    n = 1
    while pattern % n in pictures:
        members.append(pictures[pattern % n])
        n += 1
    if count > 0:
        problems.check(len(members) == count, where, "%d members, want %d" % (len(members), count))
    else:
        problems.check(len(members) >= -count, where, "%d members, want at least %d" % (len(members), -count))
    sizes = {m.size for m in members}
    problems.check(len(sizes) <= 1, where, "members differ in size: %s" % sorted(sizes))
    if members and size is not None:
        problems.check(members[0].size == tuple(size), where, "members are %s, want %s" % (members[0].size, tuple(size)))
    if members and square:
        problems.check(members[0].size[0] == members[0].size[1], where, "frames are not square")
    for i, m in enumerate(members):
        problems.check(0.1 <= opaque_share(m) < 1.0, pattern % (i + 1), "nothing or everything is transparent")
    return members


def check_skin(path, layout, problems):
    where = os.path.basename(path)
    main, entries = read_pack(path, problems)
    if main is None:
        return {}, None, []
    gear = len([n for n in entries if re.fullmatch(r"gear-\d\d\.bmp", n)])
    problems.check(gear >= 1, where, "no gear frames")
    expected = skin_manifest(gear)
    missing = sorted(expected - set(entries))
    extra = sorted(set(entries) - expected)
    problems.check(not missing, where, "missing %s" % missing)
    problems.check(not extra, where, "unexpected %s" % extra)
    problems.check(entries.get("skin.bmp") == main, where, "the main picture is not skin.bmp")

    pictures = {}
    for name, data in entries.items():
        if name.endswith(".bmp"):
            pictures[name] = check_bmp(data, "%s/%s" % (where, name), problems)
        elif name.endswith(".jpg"):
            pictures[name] = check_jpeg(data, "%s/%s" % (where, name), problems)
    pictures = {n: p for n, p in pictures.items() if p is not None}

    for name, size in BACKGROUNDS.items():
        if name in pictures:
            problems.check(pictures[name].size == size, name, "is %s, want %s" % (pictures[name].size, size))
    for b in BUTTONS:
        check_glyph_set(pictures, ["btn-%s-%s.bmp" % (b, s) for s in FOUR], "btn-" + b, problems,
                        FIXED_SIZES.get("btn-" + b))
    for prefix, sep, states in (("btn_weblks", "_", ("active", "down", "up")), ("btn_import", "_", ("active", "down", "up")),
                                ("main-multi-left-up", "-", ("up", "down", "active")),
                                ("main-multi-left-selected", "-", ("up", "down", "active")),
                                ("btn-sound", "-", ("up", "active", "down")),
                                ("btn-audioparm-on", "-", ("up", "active", "down")),
                                ("btn-audioparm-off", "-", ("up", "active", "down"))):
        check_glyph_set(pictures, ["%s%s%s.bmp" % (prefix, sep, s) for s in states], prefix, problems,
                        FIXED_SIZES.get(prefix))
    # Pictures that take turns on one control, or stand side by side as a pair, are of one size.
    same = [("btn_weblks_up.bmp", "btn_import_up.bmp"), ("btn-audioparm-on-up.bmp", "btn-audioparm-off-up.bmp"),
            ("btn-audioparm-clic-on.bmp", "btn-audioparm-clic-off.bmp"),
            ("main-multi-left-up-up.bmp", "main-multi-left-selected-up.bmp"),
            ("main-multi-right-up.bmp", "main-multi-right-down.bmp"),
            ("cursor-audioparm-midi.bmp", "cursor-audioparm-wave.bmp")]
    for a, b in same:
        if a in pictures and b in pictures:
            problems.check(pictures[a].size == pictures[b].size, where, "%s and %s differ in size" % (a, b))

    for stem in ("main-multi-right", "main-row", "short-row", "panel-score", "bg-skin-select"):
        for name in [n for n in pictures if n.startswith(stem + "-")]:
            problems.check(pictures[name].size == FIXED_SIZES[stem], name,
                           "is %s, want %s" % (pictures[name].size, FIXED_SIZES[stem]))
    for n in range(1, 6):
        for s in ("up", "down"):
            name = "main-playlist-%02d-%s.bmp" % (n, s)
            if name in pictures:
                problems.check(pictures[name].size == FIXED_SIZES["main-playlist"], name, "is %s" % (pictures[name].size,))
    for name in ("main-row-on.bmp", "main-row-off.bmp", "short-row-on.bmp", "short-row-off.bmp", "panel-score-on.bmp",
                 "panel-score-off.bmp", "bg-skin-select-up.bmp", "bg-skin-select-un.bmp"):
        if name in pictures:
            problems.check(0.5 <= opaque_share(pictures[name]) < 1.0, name, "is not a keyed plate")
    if "skin.bmp" in pictures:
        problems.check(pictures["skin.bmp"].size == FIXED_SIZES["skin"], "skin.bmp", "is %s" % (pictures["skin.bmp"].size,))

    for picto in check_image_list(pictures, "picto-%02d.bmp", 8, "picto", problems, FIXED_SIZES["picto"]):
        check_clear_of_length_text(picto, problems)
    check_image_list(pictures, "star-%02d.bmp", 4, "star", problems, FIXED_SIZES["star"])
    check_image_list(pictures, "picto-import-%02d.bmp", 2, "picto-import", problems, FIXED_SIZES["picto-import"])
    checks = check_image_list(pictures, "check-import-%02d.bmp", 4, "check-import", problems)
    if checks:
        w, h = checks[0].size
        problems.check(h <= SLOT[1] and w + 5 < SLOT[0] // 2, "check-import",
                       "%s does not leave the %d x %d slot room for its text" % (checks[0].size, SLOT[0], SLOT[1]))
    check_image_list(pictures, "gear-%02d.bmp", -1, "gear", problems, square=True)
    if "star-01.bmp" in pictures:
        problems.check(5 * pictures["star-01.bmp"].size[0] <= 92 and pictures["star-01.bmp"].size[1] <= 17,
                       "star", "five stars do not fit the 92 x 17 star area")

    for name in ("cursor-audioparm-midi.bmp", "cursor-audioparm-wave.bmp"):
        if name in pictures:
            check_thumb(pictures[name], name, problems)
    check_placements(pictures, layout, where, problems)
    check_strips(pictures, problems)

    for name in ("waveButtons.wav", "waveList.wav", "waveMulti.wav"):
        if name in entries:
            check_wav(entries[name], "%s/%s" % (where, name), problems)
    if "skin.ini" in entries:
        ini = check_skin_ini(entries["skin.ini"], "%s/skin.ini" % where, problems)
        if ini is not None:
            contrasts = check_contrast.check_text_contrast(ini, pictures, layout, "%s/skin.ini" % where, problems)
            return pictures, ini, contrasts
    return pictures, None, []


def check_clear_of_length_text(picto, problems):
    """A row draws its pictograms at its right edge - 12 - their width and the song's
    length right-aligned at its right edge - 35, so the length covers the first
    width - 23 columns of a pictogram's cell: those must stay transparent."""
    w, h = picto.size
    covered = picto.crop((0, 0, max(0, w - 23), h))
    if covered.size[0]:
        problems.check(opaque_share(covered, key_of(picto)) == 0.0, "picto",
                       "the art reaches into the %d columns the song's length is drawn over" % covered.size[0])


# The play-list switch sits flush left of the PLAY LIST panel: each of its glyph sets
# with the panel picture shown beside it must read as one strip.
STRIPS = (("main-multi-left-up", "main-multi-right-up.bmp"), ("main-multi-left-selected", "main-multi-right-down.bmp"))


def check_strips(pictures, problems):
    for switch, panel in STRIPS:
        for state in ("up", "active", "down"):
            name = "%s-%s.bmp" % (switch, state)
            if name not in pictures or panel not in pictures:
                continue
            glyph, plate = pictures[name], pictures[panel]
            w, h = glyph.size
            key = key_of(glyph)
            pairs = [(glyph.getpixel((w - 1, y)), plate.getpixel((0, y))) for y in range(min(h, plate.size[1]))
                     if glyph.getpixel((w - 1, y)) != key]
            step = max((sum(abs(a - b) for a, b in zip(left, right)) / 3.0 for left, right in pairs), default=255)
            problems.check(step <= 12, name, "meets %s with a seam (a step of %.0f)" % (panel, step))


def placed_file(control, glyphs, pictures):
    """The skin picture a control of the layout shows (its normal state), or None."""
    if "glyph" in control:
        entry = glyphs[control["glyph"]]
        states = entry.get("states", FOUR)
        state = "up" if "up" in states else states[0]
        return "%s%s%s.bmp" % (control["glyph"], entry.get("separator", "-"), state)
    picture = control.get("picture")
    if picture is None:
        return None
    if picture.endswith(".bmp"):
        return picture
    return min((n for n in pictures if n.startswith(picture + "-")), default=None)


def check_placements(pictures, layout, where, problems):
    """Every placed picture lies inside its window and on no other named control."""
    for screen_name, screen in layout["screens"].items():
        width, height = screen["size"]
        boxes = []
        for control in screen["controls"]:
            name = control.get("name")
            file = placed_file(control, layout["glyphs"], pictures)
            if file is not None:
                if not problems.check(file in pictures, where, "%s on %s shows missing %s" % (name, screen_name, file)):
                    continue
                rect = tuple(control["at"]) + pictures[file].size
            elif "rect" in control and name:
                rect = tuple(control["rect"])
            else:
                continue
            x, y, w, h = rect
            problems.check(x >= 0 and y >= 0 and x + w <= width and y + h <= height, where,
                           "%s on %s (%s) reaches out of the %d x %d window" % (name, screen_name, list(rect), width, height))
            if not control.get("hidden"):
                boxes.append((name, rect, file is not None))
        for i, (a, ra, pa) in enumerate(boxes):
            for b, rb, pb in boxes[i + 1:]:
                if (pa or pb) and a != b and overlap(ra, rb):
                    problems(where, "%s and %s overlap on %s (%s, %s)" % (a, b, screen_name, list(ra), list(rb)))


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_thumb(picture, name, problems):
    """A slider thumb: normal and pressed side by side, its region keyed on pixel (0, H-2)."""
    w, h = picture.size
    key = picture.getpixel((0, h - 2))
    problems.check(w % 2 == 0, name, "two thumb states side by side need an even width")
    problems.check(picture.getpixel((0, h - 1)) == key, name, "the two bottom-left pixels differ")
    half = picture.crop((0, 0, w // 2, h))
    problems.check(0.3 <= opaque_share(half, key) < 1.0, name, "the thumb's region would be empty or whole")


def check_wav(data, where, problems):
    try:
        with wave.open(io.BytesIO(data)) as w:
            channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
            samples = struct.unpack("<%dh" % (frames * channels), w.readframes(frames))
    except (wave.Error, EOFError, struct.error) as error:
        problems(where, "not a PCM wave file: %s" % error)
        return
    problems.check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", where, "not RIFF WAVE")
    problems.check(width == 2 and channels == 1 and rate in (22050, 44100), where,
                   "%d-bit, %d channels, %d Hz" % (width * 8, channels, rate))
    duration = frames / float(rate)
    problems.check(0.03 <= duration <= 0.15, where, "lasts %.0f ms" % (duration * 1000))
    peak = max(abs(s) for s in samples) / 32768.0 if samples else 0.0
    problems.check(0.05 <= peak <= 0.5, where, "peak level %.2f is not a quiet click" % peak)
    problems.check(abs(samples[0]) < 300 and abs(samples[-1]) < 300, where, "starts or ends with a jump (a pop)")


def parse_ini(text, where, problems):
    """An ini text with case kept in its keys, or None (reported) when it does not parse."""
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    try:
        ini.read_string(text)
    except configparser.Error as error:
        problems(where, "is not an ini file: %s" % str(error).splitlines()[0])
        return None
    return ini


FONT = re.compile(r"[^,]+,[0-9A-Fa-f]{6},[012],\d+,[01],[01],[01]")
COLOUR = re.compile(r"[0-9A-Fa-f]{6}")


def check_skin_ini(data, where, problems):
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        problems(where, "is not plain ASCII text")
        return None
    ini = parse_ini(text, where, problems)
    if ini is None:
        return None
    for section, keys in SKIN_INI.items():
        if not problems.check(ini.has_section(section), where, "no [%s]" % section):
            continue
        for key in keys.split():
            if not problems.check(ini.has_option(section, key), where, "no %s in [%s]" % (key, section)):
                continue
            value = ini.get(section, key)
            if key.endswith(".font"):
                problems.check(FONT.fullmatch(value) is not None, where, "[%s] %s=%s is not a 7-field font" % (section, key, value))
            elif key.endswith(".color"):
                problems.check(COLOUR.fullmatch(value) is not None, where, "[%s] %s=%s is not RRGGBB" % (section, key, value))
    if ini.has_option("Player", "default.plugin.style"):
        style = ini.get("Player", "default.plugin.style").lower()
        problems.check(style in ("slide", "discophoto", "fireworks", "photo", "black"), where, "unknown style %s" % style)
    return ini


def check_common(path, problems):
    where = os.path.basename(path)
    main, entries = read_pack(path, problems)
    if main is None:
        return {}
    pictures = {n: check_bmp(d, "%s/%s" % (where, n), problems) for n, d in entries.items()}
    pictures = {n: p for n, p in pictures.items() if p is not None}
    problems.check(all(n.endswith(".bmp") for n in entries), where, "holds files other than bitmaps")
    lists = [("singing%d.bmp", -1, None), ("notsinging%d.bmp", -1, None), ("quiet%d.bmp", -1, None),
             ("coeur-%02d.bmp", -2, (50, 50)), ("Disable-coeur-%02d.bmp", -2, (50, 50))]
    listed = set()
    for pattern, count, size in lists:
        members = check_image_list(pictures, pattern, count, where + " " + pattern, problems, size)
        listed.update(pattern % (i + 1) for i in range(len(members)))
    problems.check(listed == set(pictures), where, "pictures outside the numbered lists: %s" % sorted(set(pictures) - listed))
    for name, p in pictures.items():
        check_common_picture(p, name, problems)
    return pictures


def check_common_picture(picture, name, problems):
    """Pictures of "common" are drawn over white with white as the key."""
    problems.check(key_of(picture) == (255, 255, 255), name, "bottom-left pixel is not pure white")
    problems.check(opaque_share(picture, (255, 255, 255)) >= 0.1, name, "is all white")


# --- the rest of the program folder ---------------------------------------------------------

def check_plugins(plugins, problems):
    for kind in ("slide", "discophoto", "photo"):
        folder = os.path.join(plugins, kind)
        if not problems.check(os.path.isdir(folder), "plugins", "no %s folder" % kind):
            continue
        default = os.path.join(folder, "default.jpg")
        if problems.check(os.path.isfile(default), kind, "no default.jpg (the start-up background needs it)"):
            check_photo(default, problems)
        for entry in sorted(os.listdir(folder)):
            full = os.path.join(folder, entry)
            problems.check(os.path.isdir(full) or entry.lower().endswith((".jpg", ".jpeg")), kind,
                           "%s would not be a background choice" % entry)
            if os.path.isdir(full):
                # Every sub-folder is a set of photos the menu offers.
                photos = sorted(e for e in os.listdir(full) if e.lower().endswith((".jpg", ".jpeg")))
                problems.check(len(photos) >= 2, "%s/%s" % (kind, entry), "a photo set needs several photos")
                for p in photos:
                    check_photo(os.path.join(full, p), problems)
    problems.check(os.path.isdir(os.path.join(plugins, "slide", "default")), "slide", "no default/ slide show")
    for kind in ("fireworks", "blackscreen"):
        problems.check(os.path.isdir(os.path.join(plugins, kind)), "plugins", "no %s folder" % kind)


def check_stage_choice(ini, plugins, where, problems):
    """The singing screen finds the background kind and image set the skin prefers: the
    kind's folder, and the named file or a folder that is not empty."""
    style = ini.get("Player", "default.plugin.style", fallback="").lower()
    param = ini.get("Player", "default.plugin.param", fallback="")
    if style in ("", "black"):
        return
    folder = os.path.join(plugins, style)
    if not problems.check(os.path.isdir(folder), where, "prefers the %s background, which has no folder" % style):
        return
    if param:
        chosen = os.path.join(folder, param)
        found = os.path.isfile(chosen) or (os.path.isdir(chosen) and os.listdir(chosen))
        problems.check(found, where, "prefers %s/%s, which is neither a file nor a folder with photos" % (style, param))


def check_photo(path, problems):
    with open(path, "rb") as f:
        picture = check_jpeg(f.read(), path, problems)
    if picture is not None:
        problems.check(picture.size[0] >= 801 and picture.size[1] >= 364, path,
                       "is %s, smaller than the stage (801 x 364)" % (picture.size,))


def check_program_ini(path, expected, problems, exact=True):
    where = os.path.basename(path)
    if not problems.check(os.path.isfile(path), where, "missing"):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    ini = parse_ini(raw.decode("latin-1"), where, problems)
    if ini is None:
        return None
    for section, keys in expected.items():
        if not problems.check(ini.has_section(section), where, "no [%s]" % section):
            continue
        for key in keys:
            if problems.check(ini.has_option(section, key), where, "no %s in [%s]" % (key, section)) and exact:
                value = ini.get(section, key)
                problems.check(value == keys[key], where, "[%s] %s=%s, default is %r" % (section, key, value, keys[key]))
    return ini


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []
        self.title = False

    def handle_starttag(self, tag, attrs):
        self.title = self.title or tag == "title"
        for name, value in attrs:
            if name in ("href", "src") and value:
                self.targets.append(value)


def check_help(folder, problems):
    for topic in HELP_TOPICS:
        path = os.path.join(folder, topic)
        if not problems.check(os.path.isfile(path), "help", "no %s" % topic):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("ascii")
        except UnicodeDecodeError:
            problems(topic, "is not plain ASCII (use HTML entities)")
            continue
        parser = Links()
        parser.feed(text)
        problems.check(parser.title, topic, "has no title")
        for target in parser.targets:
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            local = os.path.join(folder, target.split("#")[0])
            problems.check(os.path.isfile(local), topic, "links to missing %s" % target)


def check_forms(folder, problems):
    pictures = {}
    for name, size in FORMS.items():
        path = os.path.join(folder, name)
        if problems.check(os.path.isfile(path), "forms", "no %s" % name):
            with open(path, "rb") as f:
                p = check_bmp(f.read(), name, problems)
            if p is not None:
                pictures[name] = p
                problems.check(p.size == size, name, "is %s, want %s" % (p.size, size))
    for prefix, size in FORM_BUTTONS.items():
        files = ["%s-%s.bmp" % (prefix, s) for s in FOUR]
        for f in files:
            path = os.path.join(folder, f)
            if problems.check(os.path.isfile(path), "forms", "no %s" % f):
                with open(path, "rb") as fh:
                    p = check_bmp(fh.read(), f, problems)
                if p is not None:
                    pictures[f] = p
        check_glyph_set(pictures, files, prefix, problems, size)
    mask = pictures.get("splash-mask.bmp")
    if mask is not None:
        colours = {c for _, c in mask.getcolors(1 << 16) or []}
        problems.check(colours == {(0, 0, 0), (255, 255, 255)}, "splash-mask.bmp", "holds colours other than black and white")
    return pictures


# --- the contact sheet ------------------------------------------------------------------------

OPAQUE_PICTURES = ("main-multi-right-", "main-playlist-", "tab-local-", "splash", "about.bmp")
STATE_NAME = re.compile(r"(.+?)[-_](active|down|un|up|on|off)\.bmp$")
LIST_NAME = re.compile(r"(.+?)-?(\d+)\.bmp$")


def shown(name, picture, backdrop):
    """A picture as the program shows it: keyed bitmaps lose their key colour."""
    if not name.endswith(".bmp") or name.startswith(OPAQUE_PICTURES):
        return picture
    key = (255, 255, 255) if name[0].isalpha() and re.match(r"(singing|notsinging|quiet|coeur|Disable)", name) else key_of(picture)
    out = Image.new("RGB", picture.size, backdrop)
    out.paste(picture, (0, 0), opaque_mask(picture, key))
    return out


def sheet_groups(pictures):
    """Buttons' states and image lists' members side by side, everything else alone."""
    groups = {}
    for name in sorted(pictures, key=str.lower):
        m = STATE_NAME.match(name) or LIST_NAME.match(name)
        label = m.group(1) if m and not name.endswith(".jpg") else name
        groups.setdefault(label, []).append(name)
    return groups


def contact_sheet(title, pictures, path):
    """Every picture of a set on one page, keys removed, each group with its name."""
    backdrop = (46, 48, 62)
    try:
        from PIL import ImageFont
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
        heading = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18)
    except OSError:
        font = heading = None
    cells = []
    for label, names in sheet_groups(pictures).items():
        parts = []
        for name in names:
            p = shown(name, pictures[name], backdrop)
            if p.size[0] > 360:
                p = p.resize((360, max(1, p.size[1] * 360 // p.size[0])), Image.LANCZOS)
            parts.append(p)
        w = sum(p.size[0] for p in parts) + 4 * (len(parts) - 1)
        h = max(p.size[1] for p in parts)
        cell = Image.new("RGB", (w, h), backdrop)
        x = 0
        for p in parts:
            cell.paste(p, (x, 0))
            x += p.size[0] + 4
        cells.append((label, cell))
    cells.sort(key=lambda c: (-c[1].size[1] // 40, c[0].lower()))
    width = 1600
    x, y, row = 12, 44, 0
    placed = []
    for label, cell in cells:
        w = max(cell.size[0], 7 * len(label))
        if x + w > width - 12:
            x, y, row = 12, y + row + 26, 0
        placed.append((label, cell, x, y))
        x += w + 18
        row = max(row, cell.size[1])
    sheet = Image.new("RGB", (width, y + row + 36), backdrop)
    draw = ImageDraw.Draw(sheet)
    draw.text((12, 12), title, fill=(255, 214, 110), font=heading)
    for label, cell, px, py in placed:
        sheet.paste(cell, (px, py))
        draw.text((px, py + cell.size[1] + 4), label, fill=(200, 204, 226), font=font)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path)


# --- main -----------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the program folder (build/bin)")
    parser.add_argument("--source", required=True, help="the repository (for data/layout.toml and the ini defaults)")
    parser.add_argument("--sheet", help="folder for the contact sheets")
    args = parser.parse_args()
    with open(os.path.join(args.source, "data", "layout.toml"), "rb") as f:
        layout = tomllib.load(f)
    problems = Problems()
    data = os.path.join(args.bin, "data")

    skins = os.path.join(data, "skins")
    listing = sorted(os.listdir(skins)) if os.path.isdir(skins) else []
    problems.check("default.skin" in listing, "skins", "no default.skin")
    problems.check(len(listing) >= 2, "skins", "only %d skin(s): the settings screen has nothing to switch to" % len(listing))
    for entry in listing:
        problems.check(entry.endswith(".skin") and os.path.isfile(os.path.join(skins, entry)), "skins",
                       "%s would be listed as a skin or shadow one" % entry)
    sheets = {}
    contrasts = {}
    for entry in listing:
        if entry.endswith(".skin"):
            sheets[entry], ini, contrasts[entry] = check_skin(os.path.join(skins, entry), layout, problems)
            if ini is not None:
                check_stage_choice(ini, os.path.join(data, "plugins"), entry, problems)
    sheets["common.skin"] = check_common(os.path.join(data, "plugins", "common.skin"), problems)
    check_plugins(os.path.join(data, "plugins"), problems)
    problems.check(os.path.isdir(os.path.join(data, "music")), "data", "no music folder (the import tool needs it)")
    check_help(os.path.join(data, "help"), problems)
    sheets["forms"] = check_forms(os.path.join(data, "forms"), problems)

    check_program_ini(os.path.join(args.bin, "LKSNetImport.ini"), {s: {k: None for k in keys} for s, keys in IMPORT_INI.items()},
                      problems, exact=False)
    # The program rewrites its ini at every close, so the shipped defaults are checked at
    # the source and the laid-out copy only for its keys.
    check_program_ini(os.path.join(args.source, "data", "Larkspur.ini"), PROGRAM_INI, problems)
    check_program_ini(os.path.join(args.bin, "Larkspur.ini"), PROGRAM_INI, problems, exact=False)
    licence = os.path.join(args.bin, "Larkspurlic.txt")
    if problems.check(os.path.isfile(licence), "Larkspurlic.txt", "missing"):
        with open(licence, "rb") as f:
            text = f.read()
        problems.check(len(text) > 200 and all(b < 128 for b in text), "Larkspurlic.txt", "is not a plain text licence")

    if args.sheet:
        for name, pictures in sheets.items():
            if pictures:
                contact_sheet(name, pictures, os.path.join(args.sheet, "contact-%s.png" % name.replace(".skin", "")))
        for name, lines in contrasts.items():
            with open(os.path.join(args.sheet, "contrast-%s.txt" % name.replace(".skin", "")), "w") as f:
                f.write("".join(line + "\n" for line in lines))
    if problems.items:
        for item in problems.items:
            print("FAIL " + item)
        print("%d problem(s) in %s" % (len(problems.items), data))
        return 1
    print("data: every file present and well formed in %s" % data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

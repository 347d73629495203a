"""One complete skin: every background, glyph, plate, list picture, the click sounds,
"skin.ini" and the "skin.bmp" preview, gathered into a pack.
"""

import configparser
import os

from PIL import Image

from . import backdrops, blocks, buttons, plates, sounds
from .mockup import compose_screen
from .paint import bmp_bytes, jpeg_bytes, key_out, rgb

GEAR_FRAMES = 8
# The play-list switch and the PLAY LIST panel to its right read as one strip: the
# switch's glyph set for each panel state, and that panel's picture.
PLAY_LIST_STRIP = (("main-multi-left-up", "main-multi-right-up.bmp"),
                   ("main-multi-left-selected", "main-multi-right-down.bmp"))


class Skin:
    def __init__(self, design, theme, fonts, data_dir, seed, forms=None):
        self.design = design
        self.forms = forms or {}
        self.theme = theme
        self.fonts = fonts
        self.seed = seed
        self.ini_text = _read_text(os.path.join(data_dir, "skin", theme.name + ".ini"))
        self.ini = configparser.ConfigParser(interpolation=None)
        self.ini.read_string(self.ini_text)
        self.backgrounds = {}
        self.pictures = {}      # file name -> PIL image, for pictures
        self.files = {}         # file name -> bytes, everything in the pack

    # --- what lies beneath a picture -------------------------------------------------------

    def under(self, key, size, offset=(0, 0)):
        """The background under the first control that shows `key`, or a panel colour."""
        found = self.design.placement(key)
        if found is None:
            return self.theme["panel.fill"]
        screen, _, x, y = found
        x += offset[0]
        y += offset[1]
        return self.backgrounds[screen.name].crop((x, y, x + size[0], y + size[1]))

    def slot_colour(self):
        return rgb("#" + self.ini["Import"]["title.color"])

    # --- building -----------------------------------------------------------------------------

    def build(self):
        for i, screen in enumerate(self.design.screens.values()):
            image = backdrops.render_screen(self.design, screen, self.theme, self.fonts, self.seed + i * 17)
            self.backgrounds[screen.name] = image.convert("RGB")
            self.files[screen.background] = jpeg_bytes(self.backgrounds[screen.name], 92, "4:4:4")
        strip = {prefix for prefix, _ in PLAY_LIST_STRIP}
        for i, (prefix, glyph) in enumerate(self.design.glyphs.items()):
            if prefix in strip:
                continue
            matte = self.under(prefix, glyph.size)
            for name, image in buttons.glyph_files(self.theme, glyph, matte, self.seed + i).items():
                self._picture(name, image)
        self._main_window()
        self._import_pictures()
        self._settings_and_audio()
        self.files.update(sounds.click_sounds())
        self.files["skin.ini"] = self.ini_text.encode("latin-1")
        preview = compose_screen(self, "main", text=False).resize(self.design.pictures["skin"], Image.LANCZOS)
        self._picture("skin.bmp", preview)
        return self

    def _picture(self, name, image):
        self.pictures[name] = image
        self.files[name] = bmp_bytes(image)

    def _play_list_strip(self):
        width = self.design.pictures["main-multi-right"][0]
        for prefix, panel in PLAY_LIST_STRIP:
            glyph = self.design.glyphs[prefix]
            switch_under = self.under("main-multi-left-up", glyph.size)
            panel_under = self.under("main-multi-right", self.design.pictures["main-multi-right"])
            for state in glyph.states:
                switch, rest = buttons.strip(self.theme, glyph, glyph.size[0] + width, state)
                self._picture(glyph.file(state), key_out(switch, switch_under))
                if state == "up":
                    self._picture(panel, plates.flatten(rest, panel_under))

    def _main_window(self):
        t, p = self.theme, self.design.pictures
        self._play_list_strip()
        size = p["main-playlist"]
        screen = self.design.screens["main"]
        for c, x, y in screen.placements("main-playlist"):
            n = c["list"]
            under = self.backgrounds["main"].crop((x, y, x + size[0], y + size[1]))
            colour = t.lists()[n - 1]
            self._picture("main-playlist-%02d-up.bmp" % n, plates.custom_plate(t, size, under, colour, False))
            self._picture("main-playlist-%02d-down.bmp" % n, plates.custom_plate(t, size, under, colour, True))
        rows = {}
        for prefix, key in (("main-row", "main-row"), ("short-row", "short-row")):
            size = p[key]
            matte = self.under("main-row", size)
            for state, selected in (("on", True), ("off", False)):
                rows[(key, state)] = plates.row_plate(t, size, matte, selected, socket=key == "main-row")
                self._picture("%s-%s.bmp" % (prefix, state), rows[(key, state)])
        size = p["panel-score"]
        matte = self.under("panel-score", size)
        self._picture("panel-score-on.bmp", plates.score_board(t, size, matte, True))
        self._picture("panel-score-off.bmp", plates.score_board(t, size, matte, False))
        self._row_lists(rows[("main-row", "off")], rows[("main-row", "on")])

    def _row_lists(self, off, on):
        """Stars and pictograms, each flattened over the row plate it is drawn on."""
        t, p = self.theme, self.design.pictures
        w = off.size[0]
        star = p["star"]
        for n, (row, lit) in enumerate(((off, False), (off, True), (on, False), (on, True)), 1):
            matte = row.crop((w - 162, 12, w - 162 + star[0], 12 + star[1]))
            self._picture("star-%02d.bmp" % n, plates.star(t, star, matte, lit))
        picto = p["picto"]
        x = w - 12 - picto[0]
        table = [("lyrics", True, off, 10), ("melody", True, off, 35), ("lyrics", True, on, 10), ("melody", True, on, 35),
                 ("lyrics", False, off, 10), ("melody", False, off, 35), ("lyrics", False, on, 10), ("melody", False, on, 35)]
        for n, (kind, present, row, top) in enumerate(table, 1):
            matte = row.crop((x, top, x + picto[0], top + picto[1]))
            self._picture("picto-%02d.bmp" % n, plates.pictogram(t, picto, matte, kind, present))

    def _import_pictures(self):
        t, p = self.theme, self.design.pictures
        slot = self.slot_colour()
        size = p["picto-import"]
        self._picture("picto-import-01.bmp", plates.pictogram(t, size, slot, "lyrics", True, light=True))
        self._picture("picto-import-02.bmp", plates.pictogram(t, size, slot, "melody", True, light=True))
        size = p["check-import"]
        for state in range(4):
            self._picture("check-import-%02d.bmp" % (state + 1), plates.check_mark(t, size, slot, state))
        size = p["gear"]
        matte = self.backgrounds["import1"].crop((664, 370, 664 + size[0], 370 + size[1]))
        for frame in range(GEAR_FRAMES):
            self._picture("gear-%02d.bmp" % (frame + 1), plates.gear_frame(t, size, matte, frame, GEAR_FRAMES))
        size = p["tab-local"]
        for name, kind, active in (("tab-local-local.bmp", "local", True), ("tab-local-www.bmp", "www", False)):
            self._picture(name, plates.tab(t, size, self.under(name, size), kind, active))

    def _settings_and_audio(self):
        t, p = self.theme, self.design.pictures
        size = p["bg-skin-select"]
        for name, selected in (("bg-skin-select-up.bmp", True), ("bg-skin-select-un.bmp", False)):
            self._picture(name, plates.preview_frame(t, size, self.under(name, size), selected))
        size = p["btn-audioparm-clic"]
        matte = self.under("btn-audioparm-clic-on.bmp", size)
        self._picture("btn-audioparm-clic-on.bmp", plates.click_switch(t, size, matte, True))
        self._picture("btn-audioparm-clic-off.bmp", plates.click_switch(t, size, matte, False))
        size = p["cursor-audioparm"]
        audio = self.design.screens["audio"]
        for kind, control in (("midi", "sliderVolume"), ("wave", "sliderWaveInVolume")):
            x, y, _, _ = next(c["rect"] for c in audio.controls if c.get("name") == control)
            piece = self.backgrounds["audio"].crop((x + 6, y + 6, x + 6 + size[0], y + 6 + size[1]))
            under = Image.new("RGB", (size[0] * 2, size[1]))
            under.paste(piece, (0, 0))
            under.paste(piece, (size[0], 0))
            self._picture("cursor-audioparm-%s.bmp" % kind, plates.slider_thumb(t, size, under, kind))

    def pack(self):
        entries = sorted(self.files.items(), key=lambda item: item[0].lower())
        return blocks.write_pack(self.files["skin.bmp"], entries)


def _read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    data.decode("ascii")  # skin texts are plain 8-bit; keep them ASCII so every charset reads them
    return data.decode("latin-1")

"""The manifest check must notice the faults it is there for."""

import io
import os
import struct
import sys
import tempfile
import unittest
import wave

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import check_data  # noqa: E402


def header(tag, length):
    return ("@%7s[%20d]" % (tag, length)).encode()


def button(colour, size=(40, 30), key=(255, 0, 255)):
    picture = Image.new("RGB", size, key)
    ImageDraw.Draw(picture).rounded_rectangle((2, 2, size[0] - 3, size[1] - 3), 6, fill=colour)
    return picture


def wav(seconds, level, rate=44100, width=2):
    frames = int(seconds * rate)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(rate)
        body = [int(level * 32767 * (1 if (i // 20) % 2 else -1)) for i in range(frames)]
        body[0] = body[-1] = 0
        w.writeframes(struct.pack("<%dh" % frames, *body))
    return out.getvalue()


def problems_of(fn, *args, **kwargs):
    problems = check_data.Problems()
    fn(*args, problems, **kwargs)
    return problems.items


def glyph_problems(pictures, files, size):
    return problems_of(check_data.check_glyph_set, pictures, files, "b", size=size)


class Packs(unittest.TestCase):
    def pack(self, blocks):
        handle, path = tempfile.mkstemp(suffix=".skin")
        with os.fdopen(handle, "wb") as f:
            f.write(b"".join(blocks))
        self.addCleanup(os.remove, path)
        return path

    def bmp(self):
        out = io.BytesIO()
        Image.new("RGB", (2, 2)).save(out, "BMP")
        return out.getvalue()

    def test_damaged_packs_are_reported(self):
        picture = self.bmp()
        first = header("BIN", len(picture)) + picture
        cases = {
            "count block of 3 bytes": [first, header("BIN", 3) + b"\x01\x00\x00"],
            "payload cut short": [first, header("BIN", 4) + struct.pack("<i", 1), header("STR", 1) + b"a",
                                  header("BIN", 9) + b"1234"],
            "count larger than the blocks": [first, header("BIN", 4) + struct.pack("<i", 2), header("STR", 1) + b"a",
                                             header("BIN", 1) + b"1"],
            "first block not a bitmap": [header("BIN", 4) + b"JFIF", header("BIN", 4) + struct.pack("<i", 0)],
            "names equal but for case": [first, header("BIN", 4) + struct.pack("<i", 2), header("STR", 1) + b"a",
                                         header("STR", 1) + b"A", header("BIN", 1) + b"1", header("BIN", 1) + b"2"],
        }
        for label, blocks in cases.items():
            with self.subTest(label):
                problems = check_data.Problems()
                check_data.read_pack(self.pack(blocks), problems)
                self.assertTrue(problems.items, label)

    def test_a_sound_pack_reads_back(self):
        picture = self.bmp()
        blocks = [header("BIN", len(picture)) + picture, header("BIN", 4) + struct.pack("<i", 1),
                  header("STR", 5) + b"a.ini", header("BIN", 2) + b"[x"]
        problems = check_data.Problems()
        main, entries = check_data.read_pack(self.pack(blocks), problems)
        self.assertEqual(problems.items, [])
        self.assertEqual(entries, {"a.ini": b"[x"})


class Pictures(unittest.TestCase):
    def test_button_states(self):
        files = ["b-active.bmp", "b-down.bmp", "b-un.bmp", "b-up.bmp"]
        colours = [(250, 200, 60), (150, 100, 20), (120, 120, 120), (220, 170, 40)]
        good = {f: button(c) for f, c in zip(files, colours)}
        self.assertEqual(glyph_problems(good, files, (40, 30)), [])
        hollow = button((220, 170, 40))
        ImageDraw.Draw(hollow).rectangle((8, 8, 31, 21), fill=(255, 0, 255))
        cases = {
            "two states alike": dict(good, **{"b-active.bmp": good["b-up.bmp"]}),
            "a state of another size": dict(good, **{"b-down.bmp": button((150, 100, 20), (41, 30))}),
            "the middle is transparent": dict(good, **{"b-up.bmp": hollow}),
            "nothing opaque": dict(good, **{"b-un.bmp": Image.new("RGB", (40, 30), (255, 0, 255))}),
        }
        for label, pictures in cases.items():
            with self.subTest(label):
                self.assertTrue(glyph_problems(pictures, files, (40, 30)))
        with self.subTest("glyph not the control's size"):
            self.assertTrue(glyph_problems(good, files, (41, 30)))

    def test_slider_thumb_keys(self):
        good = Image.new("RGB", (48, 30), (255, 0, 255))
        ImageDraw.Draw(good).rounded_rectangle((2, 1, 21, 27), 5, fill=(230, 230, 250))
        ImageDraw.Draw(good).rounded_rectangle((26, 1, 45, 27), 5, fill=(250, 200, 60))
        self.assertEqual(problems_of(check_data.check_thumb, good, "t"), [])
        split = good.copy()
        split.putpixel((0, 29), (0, 0, 0))
        odd = good.crop((0, 0, 47, 30))
        for label, picture in (("bottom-left pixels differ", split), ("odd width", odd)):
            with self.subTest(label):
                self.assertTrue(problems_of(check_data.check_thumb, picture, "t"))

    def test_common_pictures_keep_white_as_key(self):
        good = Image.new("RGB", (30, 30), (255, 255, 255))
        ImageDraw.Draw(good).ellipse((4, 4, 25, 25), fill=(255, 210, 90))
        self.assertEqual(problems_of(check_data.check_common_picture, good, "c"), [])
        magenta = good.copy()
        magenta.putpixel((0, 29), (255, 0, 255))
        self.assertTrue(problems_of(check_data.check_common_picture, magenta, "c"))
        self.assertTrue(problems_of(check_data.check_common_picture, Image.new("RGB", (30, 30), (255, 255, 255)), "c"))


class Placement(unittest.TestCase):
    LAYOUT = {"glyphs": {"btn-ok": {"size": [20, 20]}}, "pictures": {},
              "screens": {"dialog": {"size": [100, 60], "controls": [
                  {"name": "btnOk", "glyph": "btn-ok", "at": [10, 10]},
                  {"name": "lblMessage", "rect": [40, 10, 50, 20], "well": "label"}]}}}

    def test_glyphs_fit_where_the_screens_put_them(self):
        def problems(size, at=(10, 10)):
            layout = dict(self.LAYOUT)
            layout["screens"] = {"dialog": {"size": [100, 60], "controls": [
                dict(self.LAYOUT["screens"]["dialog"]["controls"][0], at=list(at)),
                self.LAYOUT["screens"]["dialog"]["controls"][1]]}}
            pictures = {"btn-ok-up.bmp": button((200, 160, 40), size)}
            return problems_of(check_data.check_placements, pictures, layout, "skin")
        self.assertEqual(problems((30, 20)), [])
        for label, size, at in (("over the label beside it", (31, 20), (10, 10)),
                                ("out of the window", (20, 20), (85, 10))):
            with self.subTest(label):
                self.assertTrue(problems(size, at))

    def test_row_pictograms_keep_clear_of_the_length_text(self):
        # A 35-pixel cell: the length text covers its first 12 columns.
        clear = button((80, 120, 255), (35, 20))
        ImageDraw.Draw(clear).rectangle((0, 0, 13, 19), fill=(255, 0, 255))
        self.assertEqual(problems_of(check_data.check_clear_of_length_text, clear), [])
        reaching = button((80, 120, 255), (35, 20))
        ImageDraw.Draw(reaching).rectangle((0, 0, 9, 19), fill=(255, 0, 255))
        self.assertTrue(problems_of(check_data.check_clear_of_length_text, reaching))

    def test_the_play_list_switch_and_panel_make_one_strip(self):
        def strip(panel_colour):
            pictures = {}
            for switch, panel in check_data.STRIPS:
                for state in ("up", "active", "down"):
                    # Rounded on the left only: the body runs out of the glyph's right edge.
                    glyph = Image.new("RGB", (65, 67), (255, 0, 255))
                    ImageDraw.Draw(glyph).rounded_rectangle((2, 2, 90, 64), 12, fill=(120, 90, 30))
                    pictures["%s-%s.bmp" % (switch, state)] = glyph
                pictures[panel] = Image.new("RGB", (187, 67), panel_colour)
            return problems_of(check_data.check_strips, pictures)
        self.assertEqual(strip((120, 90, 30)), [])
        self.assertTrue(strip((230, 190, 60)))

    def test_the_skin_prefers_a_stage_that_exists(self):
        with tempfile.TemporaryDirectory() as plugins:
            os.makedirs(os.path.join(plugins, "slide", "empty"))
            os.makedirs(os.path.join(plugins, "slide", "daylight"))
            open(os.path.join(plugins, "slide", "daylight", "01.jpg"), "wb").close()

            def problems(style, param):
                ini = check_data.parse_ini("[Player]\ndefault.plugin.style=%s\ndefault.plugin.param=%s\n"
                                           % (style, param), "ini", check_data.Problems())
                return problems_of(check_data.check_stage_choice, ini, plugins, "skin")
            for style, param in (("slide", "daylight"), ("Slide", ""), ("black", "")):
                with self.subTest(style=style, param=param):
                    self.assertEqual(problems(style, param), [])
            for style, param in (("slide", "empty"), ("slide", "dusk"), ("photo", "")):
                with self.subTest(style=style, param=param):
                    self.assertTrue(problems(style, param))


class Texts(unittest.TestCase):
    def test_click_sounds(self):
        self.assertEqual(problems_of(check_data.check_wav, wav(0.08, 0.2), "w"), [])
        cases = {"too long": wav(0.4, 0.2), "too loud": wav(0.08, 0.9), "8-bit": None, "not a wave": b"RIFF0000WAVEdata"}
        out = io.BytesIO()
        with wave.open(out, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(22050)
            w.writeframes(bytes([128] * 2000))
        cases["8-bit"] = out.getvalue()
        for label, data in cases.items():
            with self.subTest(label):
                self.assertTrue(problems_of(check_data.check_wav, data, "w"))

    def test_skin_ini_values(self):
        keys = {s: {k: ("Tahoma,FFFFFF,0,12,1,0,0" if k.endswith(".font") else
                        "FFFFFF" if k.endswith(".color") else "discophoto" if k.endswith("style") else "")
                    for k in ks.split()} for s, ks in check_data.SKIN_INI.items()}

        def text(change=None):
            sections = {s: dict(v) for s, v in keys.items()}
            if change:
                section, key, value = change
                if value is None:
                    del sections[section][key]
                else:
                    sections[section][key] = value
            return "".join("[%s]\n" % s + "".join("%s=%s\n" % kv for kv in v.items()) for s, v in sections.items()).encode()

        self.assertEqual(problems_of(check_data.check_skin_ini, text(), "ini"), [])
        cases = {
            "font with only face and colour": ("Main", "list.font", "Tahoma,FFFFFF"),
            "colour too short": ("Player", "gauge.on.color", "FFD7"),
            "key missing": ("AudioParm", "listbox.color", None),
            "unknown background style": ("Player", "default.plugin.style", "lava"),
        }
        for label, change in cases.items():
            with self.subTest(label):
                self.assertTrue(problems_of(check_data.check_skin_ini, text(change), "ini"))


if __name__ == "__main__":
    unittest.main()

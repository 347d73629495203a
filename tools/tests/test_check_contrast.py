"""The legibility check measures what WCAG 2 measures and notices unreadable or
out-of-place colours."""

import configparser
import os
import sys
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import check_contrast  # noqa: E402
import check_data  # noqa: E402

# A dark audio screen and a singing screen's top band, each one flat colour.
LAYOUT = {"screens": {
    "audio": {"background": "audio.jpg", "controls": [{"name": "lbxMidiOut", "rect": [10, 10, 40, 40]}]},
    "player": {"background": "player.jpg", "controls": [
        {"name": "lblInfo", "rect": [0, 0, 60, 20]},
        {"name": "btnVoiceGuide", "rect": [0, 30, 60, 20], "face": "#2B3D5A", "face_hover": "#3C5479", "face_down": "#1D293D"},
        {"name": "btnPlay", "rect": [0, 30, 60, 20], "face": "#2B3D5A", "face_hover": "#3C5479", "face_down": "#1D293D"},
        {"name": "btnPause", "rect": [0, 30, 60, 20], "face": "#2B3D5A", "face_hover": "#3C5479", "face_down": "#1D293D"},
    ]},
}, "pictures": {}}
PICTURES = {"audio.jpg": Image.new("RGB", (60, 60), (8, 11, 36)), "player.jpg": Image.new("RGB", (60, 60), (130, 130, 130))}


def problems_with(section, values):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read_dict({section: values})
    problems = check_data.Problems()
    check_contrast.check_text_contrast(ini, PICTURES, LAYOUT, "skin.ini", problems)
    return problems.items


class Measure(unittest.TestCase):
    def test_ratios_of_known_pairs(self):
        # Black on white is the largest ratio there is; #777 on white is the classic 4.48:1.
        self.assertAlmostEqual(check_contrast.contrast((0, 0, 0), (255, 255, 255)), 21.0, places=2)
        self.assertAlmostEqual(check_contrast.contrast((119, 119, 119), (255, 255, 255)), 4.48, places=2)
        self.assertEqual(check_contrast.contrast((10, 20, 30), (10, 20, 30)), 1.0)

    def test_large_text_is_bold_and_at_least_14_points(self):
        for points, bold, ratio in ((14, True, 3.0), (13, True, 4.5), (14, False, 4.5), (24, False, 4.5)):
            with self.subTest(points=points, bold=bold):
                self.assertEqual(check_contrast.required_ratio(points, bold), ratio)


class Skins(unittest.TestCase):
    def test_every_font_of_the_skin_ini_is_measured(self):
        measured = {(section, key) for section, key, _, _ in check_contrast.TEXTS}
        fonts = {(section, key) for section, keys in check_data.SKIN_INI.items() for key in keys.split()
                 if key.endswith(".font")}
        self.assertEqual(fonts - measured, set())

    def test_lists_on_a_dark_screen(self):
        good = {"listbox.color": "0E1440", "listbox.font": "Tahoma,D8DCF5,0,10,0,0,0",
                "listbox.selected.background.color": "FFC94A", "listbox.selected.text.color": "2B1604"}
        self.assertEqual(problems_with("AudioParm", good), [])
        cases = {
            "a white list on dark glass": dict(good, **{"listbox.color": "FFFFFF", "listbox.font": "Tahoma,000000,0,10,0,0,0"}),
            "grey text on the dark list": dict(good, **{"listbox.font": "Tahoma,505050,0,10,0,0,0"}),
            "white text on the gold selection": dict(good, **{"listbox.selected.text.color": "FFFFFF"}),
        }
        for label, values in cases.items():
            with self.subTest(label):
                self.assertTrue(problems_with("AudioParm", values))

    def test_text_on_a_picture_is_measured_on_its_area(self):
        # White on grey 130 measures 3.8:1: enough for bold 14 points, not for regular.
        self.assertEqual(problems_with("Player", {"title.font": "Tahoma,FFFFFF,0,14,1,0,0"}), [])
        self.assertTrue(problems_with("Player", {"title.font": "Tahoma,FFFFFF,0,14,0,0,0"}))


    def test_button_texts_are_measured_on_every_face_the_button_paints(self):
        # White reads on the dark slate faces; a white face under the mouse hides it.
        self.assertEqual(problems_with("Player", {"button.text.font": "Tahoma,FFFFFF,0,9,1,0,0"}), [])
        player = LAYOUT["screens"]["player"]["controls"]
        play = next(c for c in player if c["name"] == "btnPlay")
        saved = dict(play)
        try:
            play["face_hover"] = "#F7F6F3"
            found = problems_with("Player", {"button.text.font": "Tahoma,FFFFFF,0,9,1,0,0"})
        finally:
            play.clear()
            play.update(saved)
        self.assertEqual(len(found), 1, found)
        self.assertIn("btnPlay under the mouse", str(found[0]))


if __name__ == "__main__":
    unittest.main()

"""The review screens paint the program's own controls in the colours of the skin's
"skin.ini", not in colours of their own."""

import configparser
import os
import unittest

from PIL import Image

from lkdata.design import Design
from lkdata.painted import paint_screen
from lkdata.text import Fonts

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")


class FakeSkin:
    def __init__(self, ini_text):
        self.design = Design(DATA)
        self.fonts = Fonts()
        self.pictures = {}
        self.ini = configparser.ConfigParser(interpolation=None)
        self.ini.read_string(ini_text)


def control(screen, name):
    return next(c for c in screen.controls if c.get("name") == name)


class Painted(unittest.TestCase):
    def test_lists_and_gauges_take_the_skin_colours(self):
        skin = FakeSkin("[AudioParm]\nmessage.font=Tahoma,FFFFFF,0,10,0,0,0\ntitle.font=Tahoma,FFFFFF,0,12,1,0,0\n"
                        "listbox.font=Tahoma,FFFFFF,0,10,0,0,0\nlistbox.color=123456\n"
                        "listbox.selected.background.color=ABCDEF\nlistbox.selected.text.color=000000\n"
                        "[Player]\ntitle.font=Tahoma,FFFFFF,0,14,1,0,0\nscore.font=Tahoma,FFFFFF,0,20,1,0,0\n"
                        "lyric.font=Arial,C8CCE8,0,24,1,0,0\nlyric.active.color=FFC94A\n"
                        "gauge.border.color=010203\ngauge.on.color=0A0B0C\ngauge.off.color=0D0E0F\n"
                        "button.text.font=Tahoma,FFFFFF,0,9,1,0,0\nbutton.border.color=102030\ntime.left.color=FFFFFF\n")
        audio = Image.new("RGB", (800, 600))
        paint_screen(skin, audio, "audio")
        x, y, w, h = control(skin.design.screens["audio"], "lbxMidiOut")["rect"]
        self.assertEqual(audio.getpixel((x + w - 3, y + h - 3)), (0x12, 0x34, 0x56))   # below the rows
        self.assertEqual(audio.getpixel((x + w - 4, y + 4)), (0xAB, 0xCD, 0xEF))       # the selected first row
        player = Image.new("RGB", (800, 600))
        paint_screen(skin, player, "player")
        x, y, w, h = control(skin.design.screens["player"], "progress1")["rect"]
        self.assertEqual(player.getpixel((x, y)), (1, 2, 3))
        self.assertEqual(player.getpixel((x + 2, y + h // 2)), (10, 11, 12))
        self.assertEqual(player.getpixel((x + w - 3, y + h // 2)), (13, 14, 15))
        x, y, w, h = control(skin.design.screens["player"], "btnPause")["rect"]
        self.assertEqual(player.getpixel((x, y + h // 2)), (0x10, 0x20, 0x30))


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The screen check's judgement of one screen (screen_check.judge) on small
pictures and listings made here: each fault it looks for shows on a picture
that holds it and not on one that does not."""
import os
import sys
import tempfile
import unittest

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_check  # noqa: E402

COLUMNS = ("path", "class", "left", "top", "width", "height", "shown_left", "shown_top", "shown_width",
           "shown_height", "in_view", "enabled", "text_width", "font", "size", "height_px", "bold", "colour",
           "label", "caption")
GREY = (130, 130, 130)


def listing_row(path, cls, rect, colour="000000", caption="Text", size=9, bold=0, text_width=20, label="-"):
    left, top, width, height = rect
    values = (path, cls, left, top, width, height, left, top, width, height, 100, 1, text_width, "Tahoma", size,
              -size, bold, colour, label, caption)
    return "\t".join(str(v) for v in values)


class Judge(unittest.TestCase):
    def judge(self, rows, draw=None):
        """The faults of a 120 x 60 grey screen, a word-sized block of ink
        drawn by `draw`, with the listing's rows."""
        with tempfile.TemporaryDirectory() as work:
            picture = Image.new("RGB", (120, 60), GREY)
            if draw:
                draw(ImageDraw.Draw(picture))
            png, tsv = os.path.join(work, "shot.png"), os.path.join(work, "shot.tsv")
            picture.save(png)
            with open(tsv, "w", encoding="latin-1") as f:
                f.write("\t".join(COLUMNS) + "\n" + "\n".join(rows) + "\n")
            return [(what, control) for what, control, _ in screen_check.judge(png, tsv)]

    @staticmethod
    def ink(colour):
        def draw(d):
            for x in range(12, 40, 4):  # letters' strokes, grey between them
                d.rectangle((x, 14, x + 1, 24), fill=colour)
        return draw

    def test_text_is_judged_by_its_contrast_with_what_lies_around_it(self):
        cases = [
            # (text colour, points, bold, faults): white on the grey is 3.9:1
            ("000000", 9, 0, []),                                 # black: 5.5:1
            ("FFFFFF", 9, 0, [("contrast", "frm->lbl")]),         # body text needs 4.5:1
            ("FFFFFF", 14, 1, []),                                # large text 3:1
            ("FFFFFF", 18, 0, []),
            ("FFFFFF", 14, 0, [("contrast", "frm->lbl")]),        # 14 points, not bold: body text
        ]
        for colour, size, bold, faults in cases:
            rgb = screen_check.hex_colour(colour)
            row = listing_row("frm->lbl", "TLabel", (10, 10, 60, 20), colour=colour, size=size, bold=bold)
            with self.subTest(colour=colour, size=size, bold=bold):
                self.assertEqual(self.judge([row], self.ink(rgb)), faults)

    def test_the_key_colour_is_a_fault_of_the_control_over_it(self):
        rows = [listing_row("frm", "TForm", (0, 0, 120, 60), caption=""),
                listing_row("frm->img", "TImage", (80, 30, 30, 20), caption="")]
        self.assertEqual(self.judge(rows), [])
        key = self.judge(rows, lambda d: d.point((90, 40), fill=screen_check.KEY_COLOUR))
        self.assertEqual(key, [("key colour", "frm->img")])

    def test_a_text_wider_than_its_box_does_not_fit(self):
        cases = [
            ("TPanel", {"text_width": 61}, [("does not fit", "frm->box")]),
            ("TPanel", {"text_width": 60}, []),
            ("TLabel", {"label": "need=60x21"}, [("does not fit", "frm->box")]),
            ("TLabel", {"label": "need=60x20"}, []),
        ]
        for cls, extra, faults in cases:
            row = listing_row("frm->box", cls, (10, 10, 60, 20), **extra)
            with self.subTest(cls=cls, extra=extra):
                self.assertEqual(self.judge([row], self.ink((0, 0, 0))), faults)


if __name__ == "__main__":
    unittest.main()

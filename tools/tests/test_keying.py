"""Keyed glyphs: the controls treat the bottom-left pixel's colour as transparent."""

import unittest

from PIL import Image

from lkdata.paint import MAGENTA, key_out


class KeyOut(unittest.TestCase):
    def test_uncovered_pixels_take_the_key_and_covered_ones_the_matte_blend(self):
        glyph = Image.new("RGBA", (4, 1), (0, 0, 0, 0))
        glyph.putpixel((1, 0), (200, 100, 0, 255))
        glyph.putpixel((2, 0), (200, 100, 0, 127))   # under half covered: becomes key
        glyph.putpixel((3, 0), (200, 100, 0, 128))   # half covered: blended with the matte
        out = key_out(glyph, (0, 0, 100))
        self.assertEqual(out.getpixel((0, 0)), MAGENTA)
        self.assertEqual(out.getpixel((1, 0)), (200, 100, 0))
        self.assertEqual(out.getpixel((2, 0)), MAGENTA)
        self.assertEqual(out.getpixel((3, 0)), (100, 50, 50))

    def test_a_drawn_pixel_of_the_key_colour_is_nudged_so_it_stays_visible(self):
        glyph = Image.new("RGBA", (2, 1), (0, 0, 0, 0))
        glyph.putpixel((1, 0), MAGENTA + (255,))
        out = key_out(glyph, (0, 0, 0))
        self.assertEqual(out.getpixel((0, 0)), MAGENTA)
        self.assertNotEqual(out.getpixel((1, 0)), MAGENTA)

    def test_white_key_for_the_singing_screen_pictures(self):
        glyph = Image.new("RGBA", (2, 1), (0, 0, 0, 0))
        glyph.putpixel((1, 0), (255, 255, 255, 255))
        out = key_out(glyph, (0, 0, 0), key=(255, 255, 255))
        self.assertEqual(out.getpixel((0, 0)), (255, 255, 255))
        self.assertEqual(out.getpixel((1, 0)), (254, 255, 255))


if __name__ == "__main__":
    unittest.main()

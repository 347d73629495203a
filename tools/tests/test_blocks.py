"""The pack writer must produce exactly the bytes the engine's block reader expects."""

import struct
import unittest

from lkdata import blocks


class BlockBytes(unittest.TestCase):
    def test_text_and_integer_blocks_have_the_engine_layout(self):
        self.assertEqual(blocks.text_block("1.0"), b"@    STR[" + b" " * 19 + b"3]1.0")
        self.assertEqual(len(blocks.text_block("1.0")), 33)
        self.assertEqual(blocks.binary_block(struct.pack("<i", 7)),
                         b"@    BIN[" + b" " * 19 + b"4]" + b"\x07\x00\x00\x00")

    def test_empty_text_is_a_bare_header(self):
        block = blocks.text_block("")
        self.assertEqual(len(block), 30)
        self.assertEqual(blocks.read_blocks(block), [("STR", b"")])

    def test_header_reading(self):
        good = blocks.block_header("BIN", 12)
        cases = [
            ("well formed", good, ("BIN", 12)),
            ("no bracket at offset 8", good[:8] + b"(" + good[9:], None),
            ("no closing bracket", good[:29] + b")", None),
            ("too short", good[:29], None),
            ("explicit plus sign", b"@    BIN[" + b" " * 17 + b"+12]", ("BIN", 12)),
            ("negative length", b"@    BIN[" + b" " * 17 + b"-12]", None),
            ("no digits", b"@    BIN[" + b" " * 20 + b"]", ("BIN", 0)),
        ]
        for label, data, expected in cases:
            with self.subTest(label):
                self.assertEqual(blocks.parse_header(data, 0), expected)

    def test_a_payload_running_past_the_end_is_damage(self):
        with self.assertRaises(blocks.BlockError):
            blocks.read_blocks(blocks.block_header("STR", 10) + b"short")


class Packs(unittest.TestCase):
    def test_round_trip_keeps_order_and_bytes(self):
        entries = [("skin.ini", b"[Main]\n"), ("a.bmp", b"BM\x00\x01"), ("empty.wav", b"")]
        main, back = blocks.read_pack(blocks.write_pack(b"BMmain", entries))
        self.assertEqual(main, b"BMmain")
        self.assertEqual(back, entries)

    def test_layout_is_picture_count_names_then_payloads(self):
        data = blocks.write_pack(b"P", [("x", b"1"), ("y", b"22")])
        self.assertEqual([tag for tag, _ in blocks.read_blocks(data)], ["BIN", "BIN", "STR", "STR", "BIN", "BIN"])
        self.assertEqual(blocks.read_blocks(data)[1][1], struct.pack("<i", 2))

    def test_names_equal_but_for_case_are_refused(self):
        with self.assertRaises(ValueError):
            blocks.write_pack(b"P", [("Star-01.bmp", b"1"), ("star-01.bmp", b"2")])

    def test_a_count_that_does_not_match_the_blocks_is_damage(self):
        data = blocks.binary_block(b"P") + blocks.binary_block(struct.pack("<i", 3)) + blocks.text_block("x")
        with self.assertRaises(blocks.BlockError):
            blocks.read_pack(data)


if __name__ == "__main__":
    unittest.main()

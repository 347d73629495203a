"""The program reads the shipped data as the generator meant it: every block of the packs
with the engine's block reader, every bitmap and JPEG with the graphics layer and every
skin.ini with the platform's ini reader give what the generator wrote.

Run by ctest with LARKSPUR_BIN_DIR (the program folder) and LARKSPUR_PACK_READER (the
skin_pack_read test tool).
"""

import configparser
import glob
import io
import os
import subprocess
import unittest

from PIL import Image

from lkdata import blocks


def program_reading(reader, packs):
    """{(pack, name): (bytes, fingerprint)}, {(pack, name): (w, h, key)}, {(pack, name): {(section, key): value}}."""
    run = subprocess.run([reader] + packs, capture_output=True)
    if run.returncode != 0:
        raise AssertionError("the reader failed: %s" % run.stderr.decode("latin-1"))
    entries, pictures, values = {}, {}, {}
    for line in run.stdout.decode("latin-1").splitlines():
        kind, pack, name, *rest = line.split("\t")
        if kind == "entry":
            entries[(pack, name)] = (int(rest[0]), rest[1])
        elif kind == "picture":
            pictures[(pack, name)] = (int(rest[0]), int(rest[1]), rest[2])
        elif kind == "value":
            values.setdefault((pack, name), {})[(rest[0], rest[1])] = rest[2]
    return entries, pictures, values


def fingerprint(data):
    """FNV-1a, 64 bits: the reader tool prints the same for the bytes it read."""
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return value


def our_reading(packs, photos):
    entries, pictures, values = {}, {}, {}
    for path in photos:
        pictures[(path, "*file")] = Image.open(path).size + ("-",)
    for path in packs:
        pack = os.path.basename(path)
        with open(path, "rb") as f:
            main, items = blocks.read_pack(f.read())
        for name, data in [("*main", main)] + items:
            entries[(pack, name)] = (len(data), "%016X" % fingerprint(data))
            if name.endswith(".bmp") or name == "*main":
                picture = Image.open(io.BytesIO(data)).convert("RGB")
                key = picture.getpixel((0, picture.size[1] - 1))
                pictures[(pack, name)] = picture.size + ("%02X%02X%02X" % key,)
            if name.endswith(".jpg"):
                pictures[(pack, name)] = Image.open(io.BytesIO(data)).size + ("-",)
            if name.endswith(".ini"):
                ini = configparser.ConfigParser(interpolation=None)
                ini.optionxform = str
                ini.read_string(data.decode("latin-1"))
                values[(pack, name)] = {(s, k): v for s in ini.sections() for k, v in ini.items(s)}
    return entries, pictures, values


class EngineAgrees(unittest.TestCase):
    def test_the_program_reads_what_the_generator_wrote(self):
        bin_dir = os.environ.get("LARKSPUR_BIN_DIR", "")
        reader = os.environ.get("LARKSPUR_PACK_READER", "")
        self.assertTrue(os.path.isfile(reader), "LARKSPUR_PACK_READER must name the skin_pack_read tool")
        packs = sorted(glob.glob(os.path.join(bin_dir, "data", "skins", "*.skin")))
        packs.append(os.path.join(bin_dir, "data", "plugins", "common.skin"))
        self.assertGreaterEqual(len(packs), 3, "no packs under %s" % bin_dir)
        photos = sorted(glob.glob(os.path.join(bin_dir, "data", "plugins", "*", "**", "*.jpg"), recursive=True))
        self.assertGreaterEqual(len(photos), 4, "no stage photos under %s" % bin_dir)
        theirs = program_reading(reader, packs + photos)
        ours = our_reading(packs, photos)
        for label, a, b in zip(("blocks", "bitmaps", "ini values"), theirs, ours):
            with self.subTest(label):
                self.assertEqual(set(a), set(b))
                differing = sorted(k for k in a if a[k] != b[k])
                self.assertEqual(differing, [], "read differently: %s" % differing[:5])


if __name__ == "__main__":
    unittest.main()

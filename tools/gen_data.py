#!/usr/bin/python3
"""Lays out the data Larkspur ships with, beside the programs in the program folder:

  Larkspurlic.txt          the licence the about box shows
  Larkspur.ini             the settings' defaults, written only when missing (the
                           program keeps the user's settings in it)
  LKSNetImport.ini         the import tool's texts
  data/skins/              default.skin and daylight.skin (packs, nothing else)
  data/plugins/            common.skin (singer marker, score hearts), slide/,
                           discophoto/ and photo/ with their default.jpg, slide/default/
                           (a slide show), and the empty fireworks/ and blackscreen/
  data/forms/              pictures of the program's own window designs: splash.bmp and
                           splash-mask.bmp (black is the window), about.bmp,
                           midi-logo.bmp, and the button glyphs btn-splash-about-*,
                           btn-splash-news-*, btn-about-ok-*, btn-plugin-menu-*,
                           btn-plugin-next-* (active, down, un, up)
  data/help/               interfacejukebox.htm, interfaceimport.htm,
                           interfacesettings.htm with help.css and img/
  data/music/              empty; the import tool fills it

Every run with the same sources gives the same bytes. Usage:
  gen_data.py --out BIN_DIR [--review DIR]
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lkdata import blocks  # noqa: E402
from lkdata.common import common_pictures  # noqa: E402
from lkdata.design import Design  # noqa: E402
from lkdata.forms import form_pictures  # noqa: E402
from lkdata.helpimages import help_images  # noqa: E402
from lkdata.mockup import compose_screen, stage_picture  # noqa: E402
from lkdata.paint import bmp_bytes, jpeg_bytes, png_bytes  # noqa: E402
from lkdata.photos import stage_photos  # noqa: E402
from lkdata.skin import Skin  # noqa: E402
from lkdata.text import Fonts  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_SOURCE = os.path.join(SOURCE, "data")
SKINS = (("default", 1000), ("daylight", 2000))


def write(path, data):
    """Writes a file whole or not at all, and leaves an identical file untouched."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Progress:
    def __init__(self, quiet):
        self.quiet = quiet
        self.start = time.monotonic()

    def __call__(self, what):
        if not self.quiet:
            print("data: %-28s %5.1f s" % (what, time.monotonic() - self.start), flush=True)


def lay_out(out, review, quiet=False):
    progress = Progress(quiet)
    data = os.path.join(out, "data")
    design = Design(DATA_SOURCE)
    fonts = Fonts()
    default_theme = design.themes["default"]

    forms = form_pictures(default_theme, fonts)
    for name, picture in forms.items():
        write(os.path.join(data, "forms", name), bmp_bytes(picture))
    progress("window pictures")

    common = common_pictures(default_theme)
    skins = {}
    for name, seed in SKINS:
        skin = Skin(design, design.themes[name], fonts, DATA_SOURCE, seed, forms).build()
        skin.common = common
        write(os.path.join(data, "skins", name + ".skin"), skin.pack())
        skins[name] = skin
        progress("skin " + name)
    default_skin = skins["default"]

    entries = [(n, bmp_bytes(p)) for n, p in sorted(common.items(), key=lambda item: item[0].lower())]
    write(os.path.join(data, "plugins", "common.skin"), blocks.write_pack(bmp_bytes(common["coeur-01.bmp"]), entries))
    photos = stage_photos()
    for path, picture in photos.items():
        write(os.path.join(data, "plugins", path), jpeg_bytes(picture, 88))
    for folder in ("fireworks", "blackscreen"):
        os.makedirs(os.path.join(data, "plugins", folder), exist_ok=True)
    os.makedirs(os.path.join(data, "music"), exist_ok=True)
    progress("image sets")

    # The settings screen lists the skins by name, so its two slots show them in that order.
    previews = {name: skins[name].pictures["skin.bmp"] for name in sorted(skins)}
    if review:
        for name, skin in skins.items():
            stage = stage_picture(skin, photos)
            for screen in design.screens:
                write(os.path.join(review, "screen-%s-%s.png" % (name, screen)),
                      png_bytes(compose_screen(skin, screen, previews=previews, stage=stage)))
            for screen, view in (("main", "scores"), ("audio", "input-test")):
                write(os.path.join(review, "screen-%s-%s-%s.png" % (name, screen, view)),
                      png_bytes(compose_screen(skin, screen, view=view)))
        progress("review screens")

    help_source = os.path.join(DATA_SOURCE, "help")
    for name in sorted(os.listdir(help_source)):
        write(os.path.join(data, "help", name), read(os.path.join(help_source, name)))
    for name, picture in help_images(default_skin, previews).items():
        write(os.path.join(data, "help", "img", name), png_bytes(picture))
    progress("help pages")

    write(os.path.join(out, "Larkspurlic.txt"), read(os.path.join(DATA_SOURCE, "Larkspurlic.txt")))
    write(os.path.join(out, "LKSNetImport.ini"), read(os.path.join(DATA_SOURCE, "LKSNetImport.ini")))
    settings = os.path.join(out, "Larkspur.ini")
    if not os.path.exists(settings):
        write(settings, read(os.path.join(DATA_SOURCE, "Larkspur.ini")))
    progress("texts and settings")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the program folder (build/bin)")
    parser.add_argument("--review", help="also write composed screens here, for people to look at")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    lay_out(os.path.abspath(args.out), args.review and os.path.abspath(args.review), args.quiet)


if __name__ == "__main__":
    main()

"""Small pictures for the help pages, cut from the default skin so the pages show the
very buttons and marks the user sees."""

from PIL import Image, ImageChops

from .mockup import compose_screen

GLYPHS = [
    "btn-play", "btn-import", "btn-settings", "btn-help", "btn-winclose", "btn-table-previous",
    "btn-table-next", "main-multi-left-selected", "btn_weblks", "btn_import", "btn-cancel", "btn-next",
    "btn-stopscan", "btn-goimport", "btn-checkall", "btn-uncheckall", "btn-filtre-lyrics", "btn-previous",
    "btn-import-files", "btn-exit-import", "btn-nav-previous", "btn-nav-next", "btn-reset-hiscores",
    "btn-reset-greatest", "btn-remove-remainings", "btn-updatesoftware", "btn-arrow-top",
    "btn-arrow-bottom", "btn-sound", "btn-settings-ok", "btn-audioparm-miditest", "btn-audioparm-off",
    "btn-audioparm-on", "btn-replay", "btn-return-jukebox",
]

PICTURES = ["star-01.bmp", "star-02.bmp", "picto-01.bmp", "picto-02.bmp", "picto-05.bmp", "picto-06.bmp",
            "check-import-01.bmp", "check-import-02.bmp", "check-import-03.bmp", "check-import-04.bmp",
            "btn-audioparm-clic-on.bmp", "btn-audioparm-clic-off.bmp", "gear-01.bmp"]


def transparent(picture):
    """The picture with its key colour (bottom-left pixel) made transparent."""
    key = picture.getpixel((0, picture.size[1] - 1))
    diff = ImageChops.difference(picture.convert("RGB"), Image.new("RGB", picture.size, key))
    r, g, b = diff.split()
    alpha = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v else 0)
    out = picture.convert("RGBA")
    out.putalpha(alpha)
    return out


def help_images(skin, previews):
    images = {}
    for prefix in GLYPHS:
        glyph = skin.design.glyphs[prefix]
        images[prefix + ".png"] = transparent(skin.pictures[glyph.file("up")])
    for name in PICTURES:
        images[name[:-4] + ".png"] = transparent(skin.pictures[name])
    for screen, size in (("main", (560, 420)), ("settings", (480, 360)), ("audio", (480, 360)),
                         ("import3", (480, 360)), ("selectimport", (480, 360))):
        picture = compose_screen(skin, screen, previews=previews, view="rest")
        images["screen-%s.png" % screen] = picture.resize(size, Image.LANCZOS)
    return images

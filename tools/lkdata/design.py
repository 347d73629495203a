"""The design tables of data/: the layout of every screen and the palettes of the skins."""

import os
import tomllib

from .paint import rgb

STATE_ORDER = ("active", "down", "un", "up")


class GlyphSet:
    """One button's glyphs: size, pictogram, tone, shape and the state files."""

    def __init__(self, prefix, entry):
        self.prefix = prefix
        self.size = tuple(entry["size"])
        self.icon = entry.get("icon")
        self.tone = entry.get("tone", "normal")
        self.shape = entry.get("shape", "rounded")
        self.separator = entry.get("separator", "-")
        self.states = tuple(entry.get("states", STATE_ORDER))

    def file(self, state):
        return "%s%s%s.bmp" % (self.prefix, self.separator, state)

    def files(self):
        return [self.file(s) for s in self.states]


class Screen:
    def __init__(self, name, entry):
        self.name = name
        self.size = tuple(entry["size"])
        self.background = entry["background"]
        self.backdrop = entry.get("backdrop", "stage")
        self.controls = entry.get("controls", [])

    def placements(self, key):
        """(control, x, y) of every control that shows the glyph set or picture `key`."""
        found = []
        for c in self.controls:
            if c.get("glyph") == key or c.get("picture") == key:
                found.append((c, c["at"][0], c["at"][1]))
        return found


class Design:
    def __init__(self, data_dir):
        with open(os.path.join(data_dir, "layout.toml"), "rb") as f:
            layout = tomllib.load(f)
        with open(os.path.join(data_dir, "themes.toml"), "rb") as f:
            self.themes = {name: Theme(name, entry) for name, entry in tomllib.load(f).items()}
        self.glyphs = {prefix: GlyphSet(prefix, entry) for prefix, entry in layout["glyphs"].items()}
        self.pictures = {name: tuple(size) for name, size in layout["pictures"].items()}
        self.screens = {name: Screen(name, entry) for name, entry in layout["screens"].items()}
        self.check()

    def check(self):
        for screen in self.screens.values():
            for c in screen.controls:
                if "glyph" in c and c["glyph"] not in self.glyphs:
                    raise ValueError("screen %s places unknown glyph set %s" % (screen.name, c["glyph"]))

    def placement(self, key):
        """The first (screen, control, x, y) showing a glyph set or picture, or None."""
        for screen in self.screens.values():
            for c, x, y in screen.placements(key):
                return screen, c, x, y
        return None


class Theme:
    """A palette; colours come back as (r, g, b) tuples."""

    def __init__(self, name, entry):
        self.name = name
        self.entry = entry
        self.dark = entry.get("dark", True)

    def __getitem__(self, path):
        node = self.entry
        for part in path.split("."):
            node = node[part]
        if isinstance(node, str) and node.startswith("#"):
            return rgb(node)
        return node

    def tone(self, name):
        t = self.entry["tones"][name]
        return {k: rgb(v) for k, v in t.items()}

    def lights(self):
        return [rgb(c) for c in self.entry["lights"]]

    def lists(self):
        return [rgb(c) for c in self.entry["lists"]]

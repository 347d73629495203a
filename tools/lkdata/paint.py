"""Painting helpers over Pillow: supersampled shapes, gradients, glows, keyed glyphs.

Shapes are drawn at SCALE times the target size and reduced with a box filter, which
gives clean antialiased edges. Everything is deterministic: no clocks, seeded noise.
"""

import io
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SCALE = 4
MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
OPAQUE_WHITE = (254, 254, 254)


def rgb(value):
    """"#RRGGBB" or a tuple to an (r, g, b) tuple."""
    if isinstance(value, str):
        value = value.lstrip("#")
        return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(value[:3])


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def grey(c, t=1.0):
    """Desaturates a colour by t (0..1)."""
    r, g, b = rgb(c)
    y = int(round(0.3 * r + 0.59 * g + 0.11 * b))
    return mix((r, g, b), (y, y, y), t)


# --- masks -----------------------------------------------------------------------------

class Mask:
    """An 'L' drawing surface at SCALE times a target size; `done()` reduces it."""

    def __init__(self, size, scale=SCALE):
        self.size = size
        self.scale = scale
        self.image = Image.new("L", (size[0] * scale, size[1] * scale), 0)
        self.draw = ImageDraw.Draw(self.image)

    def s(self, v):
        return v * self.scale

    def box(self, x0, y0, x1, y1):
        return [x0 * self.scale, y0 * self.scale, x1 * self.scale - 1, y1 * self.scale - 1]

    def rounded(self, rect, radius, fill=255):
        x0, y0, x1, y1 = rect
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.scale, fill=fill)

    def ellipse(self, rect, fill=255):
        self.draw.ellipse(self.box(*rect), fill=fill)

    def polygon(self, points, fill=255):
        self.draw.polygon([(x * self.scale, y * self.scale) for x, y in points], fill=fill)

    def line(self, points, width, fill=255):
        pts = [(x * self.scale, y * self.scale) for x, y in points]
        w = max(1, int(round(width * self.scale)))
        self.draw.line(pts, fill=fill, width=w, joint="curve")
        r = w / 2.0
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def arc(self, rect, start, end, width, fill=255):
        self.draw.arc(self.box(*rect), start, end, fill=fill, width=max(1, int(round(width * self.scale))))

    def done(self):
        return self.image.reduce(self.scale)


def shape_mask(size, painter, scale=SCALE):
    """Runs painter(mask) on a fresh supersampled Mask and returns the reduced 'L' image."""
    m = Mask(size, scale)
    painter(m)
    return m.done()


def rounded_mask(size, rect, radius):
    return shape_mask(size, lambda m: m.rounded(rect, radius))


def scale_mask(mask, factor):
    return mask.point(lambda v: int(min(255, v * factor)))


def inset_mask(mask, pixels):
    """The mask shrunk by `pixels` (erosion by a blur threshold)."""
    if pixels <= 0:
        return mask
    blurred = mask.filter(ImageFilter.GaussianBlur(pixels))
    return blurred.point(lambda v: 255 if v > 250 else int(max(0, (v - 200) * 255 / 50)))


# --- fills -----------------------------------------------------------------------------

def solid(size, colour, alpha=255):
    return Image.new("RGBA", size, rgb(colour) + (alpha,))


def vgradient(size, stops):
    """A vertical gradient through [(position 0..1, colour), ...], as RGB."""
    w, h = size
    column = Image.new("RGB", (1, h))
    px = column.load()
    stops = [(p, rgb(c)) for p, c in stops]
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            p0, c0 = stops[i]
            p1, c1 = stops[i + 1]
            if t <= p1 or i == len(stops) - 2:
                u = 0.0 if p1 == p0 else min(1.0, max(0.0, (t - p0) / (p1 - p0)))
                px[0, y] = mix(c0, c1, u)
                break
    return column.resize((w, h), Image.NEAREST)


def hgradient(size, stops):
    w, h = size
    return vgradient((h, w), stops).transpose(Image.TRANSPOSE)


def radial_alpha(size, centre, radii, inner=255, power=1.0):
    """An 'L' falloff: `inner` at the centre, 0 at the ellipse of the given radii."""
    w, h = size
    rx, ry = radii
    base = Image.radial_gradient("L")  # 0 at the centre, 255 at radius 128
    base = base.point(lambda v: int(max(0.0, 1.0 - min(1.0, v / 128.0)) ** power * inner))
    spot = base.resize((max(1, int(rx * 2)), max(1, int(ry * 2))), Image.BILINEAR)
    out = Image.new("L", size, 0)
    out.paste(spot, (int(centre[0] - rx), int(centre[1] - ry)))
    return out


def layer(size, colour, mask):
    """An RGBA layer of one colour shaped by an 'L' mask."""
    out = Image.new("RGBA", size, rgb(colour) + (0,))
    out.putalpha(mask)
    return out


def paint(base, colour, mask):
    """Composites colour through mask onto an RGBA base, in place, and returns it."""
    base.alpha_composite(layer(base.size, colour, mask))
    return base


def paint_image(base, image, mask):
    """Composites an RGB(A) image through mask onto an RGBA base."""
    top = image.convert("RGBA")
    alpha = ImageChops.multiply(top.getchannel("A"), mask)
    top.putalpha(alpha)
    base.alpha_composite(top)
    return base


def glow(mask, radius, strength=1.0):
    blurred = mask.filter(ImageFilter.GaussianBlur(radius))
    return scale_mask(blurred, strength)


_GRAIN_TILE = {}


def _grain_tile(amount):
    """A 256 x 256 tile of gaussian grain centred on 128, made once per amount."""
    if amount not in _GRAIN_TILE:
        rnd = random.Random(7919)
        tile = Image.new("L", (256, 256))
        tile.putdata([max(0, min(255, 128 + int(round(rnd.gauss(0, amount))))) for _ in range(256 * 256)])
        _GRAIN_TILE[amount] = tile
    return _GRAIN_TILE[amount]


def noise(size, seed, amount):
    """Film grain as an 'L' image centred on 128: the grain tile laid from a seeded offset."""
    tile = _grain_tile(amount)
    w, h = size
    ox, oy = (seed * 97) % 256, (seed * 61) % 256
    out = Image.new("L", size)
    for y in range(-oy, h, 256):
        for x in range(-ox, w, 256):
            out.paste(tile, (x, y))
    return out


def add_grain(image, seed, amount=3.0):
    grain = noise(image.size, seed, amount)
    rgbimg = image.convert("RGB")
    lifted = ImageChops.add(rgbimg, Image.merge("RGB", [grain] * 3), 1.0, -128)
    return lifted


# --- glyph output ------------------------------------------------------------------------

def key_out(rgba, matte, key=MAGENTA, threshold=128):
    """Flattens an RGBA glyph for a colour-keyed control.

    Pixels covered at least `threshold`/255 are composited over `matte` (a colour or an
    image of the same size: what lies under the control), the rest become `key`. Any
    drawn pixel that happens to equal the key is nudged by one step so that it stays.
    """
    w, h = rgba.size
    if isinstance(matte, Image.Image):
        under = matte.convert("RGBA").resize((w, h)) if matte.size != (w, h) else matte.convert("RGBA")
    else:
        under = solid((w, h), matte)
    flat = Image.alpha_composite(under, rgba).convert("RGB")
    alpha = rgba.getchannel("A")
    hard = alpha.point(lambda v: 255 if v >= threshold else 0)
    keyed = Image.new("RGB", (w, h), key)
    keyed.paste(flat, (0, 0), hard)
    key = tuple(key)
    nudge = (key[0] - 1 if key[0] else 1, key[1], key[2])
    px = keyed.load()
    hp = hard.load()
    for y in range(h):
        for x in range(w):
            if hp[x, y] and px[x, y] == key:
                px[x, y] = nudge
    return keyed


def bmp_bytes(image):
    out = io.BytesIO()
    image.convert("RGB").save(out, "BMP")
    return out.getvalue()


def jpeg_bytes(image, quality=90, subsampling="4:2:0"):
    """A baseline JPEG (the only kind every reader of the program takes)."""
    out = io.BytesIO()
    image.convert("RGB").save(out, "JPEG", quality=quality, optimize=False, progressive=False,
                              subsampling=subsampling)
    return out.getvalue()


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=False)
    return out.getvalue()

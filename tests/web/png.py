"""Reads PNG pictures and compares them, for the tests of the browser build's page.

The page tests hold a browser screenshot against what the desktop game draws. Only the standard
library is at hand, so this reads the PNGs that Chromium and the game write: 8 bits a channel,
RGB or RGBA, not interlaced, any of the five row filters.
"""

import dataclasses
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # colour type: channels (RGB, RGBA)


@dataclasses.dataclass(frozen=True)
class Image:
    width: int
    height: int
    channels: int  # 3 (RGB) or 4 (RGBA)
    pixels: bytes  # rows top to bottom, `channels` bytes a pixel, no padding
    filters: frozenset = frozenset()  # the row filters the file used (0 to 4)

    def pixel(self, x, y):
        """(r, g, b, a) at column x, row y; a is 255 in an RGB picture."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel ({}, {}) outside {}x{}".format(x, y, self.width, self.height))
        start = (y * self.width + x) * self.channels
        values = tuple(self.pixels[start:start + self.channels])
        return values if self.channels == 4 else values + (255,)

    def rgb(self):
        """The pixels without alpha: 3 bytes a pixel."""
        if self.channels == 3:
            return self.pixels
        out = bytearray(self.width * self.height * 3)
        out[0::3] = self.pixels[0::4]
        out[1::3] = self.pixels[1::4]
        out[2::3] = self.pixels[2::4]
        return bytes(out)


def load_png(path):
    with open(path, "rb") as f:
        return read_png(f.read())


def read_png(data):
    """Decodes a PNG file's bytes; ValueError for a damaged file or one of another kind."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    header = None
    compressed = []
    position = len(SIGNATURE)
    while True:
        if position + 8 > len(data):
            raise ValueError("PNG file is cut short: it ends before its IEND chunk")
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        crc_bytes = data[position + 8 + length:position + 12 + length]
        if len(body) != length or len(crc_bytes) != 4:
            raise ValueError("PNG chunk {!r} is cut short".format(kind))
        if zlib.crc32(kind + body) != struct.unpack(">I", crc_bytes)[0]:
            raise ValueError("PNG chunk {!r} fails its CRC".format(kind))
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG file has no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError("unsupported PNG: bit depth {}, colour type {}, interlace {} (only "
                         "8-bit RGB or RGBA, not interlaced)".format(depth, colour, interlace))
    channels = CHANNELS[colour]
    raw = zlib.decompress(b"".join(compressed))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("PNG pixel data is {} bytes, not the {} of {}x{}".format(
            len(raw), height * (stride + 1), width, height))
    rows = []
    filters = set()
    previous = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        filters.add(kind)
        previous = _unfilter(kind, raw[start + 1:start + 1 + stride], previous, channels)
        rows.append(previous)
    return Image(width, height, channels, b"".join(rows), frozenset(filters))


def _unfilter(kind, row, previous, bpp):
    """One row undone from its filter, given the row above it (already undone)."""
    if kind == 0:
        return row
    if kind == 2:  # Up: bytewise sum with the row above, all bytes at once in one integer
        return _add_bytes(row, previous)
    out = bytearray(row)
    n = len(out)
    if kind == 1:  # Sub: plus the byte one pixel to the left
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 255
    elif kind == 3:  # Average: plus the mean of the left and upper bytes
        for i in range(bpp):
            out[i] = (out[i] + (previous[i] >> 1)) & 255
        for i in range(bpp, n):
            out[i] = (out[i] + ((out[i - bpp] + previous[i]) >> 1)) & 255
    elif kind == 4:  # Paeth: plus the one of left, up, upper-left nearest left + up - upper-left
        for i in range(bpp):
            out[i] = (out[i] + previous[i]) & 255  # no left column: the predictor is up
        for i in range(bpp, n):
            a = out[i - bpp]
            b = previous[i]
            c = previous[i - bpp]
            pa = abs(b - c)
            pb = abs(a - c)
            pc = abs(a + b - 2 * c)
            if pa <= pb and pa <= pc:
                predictor = a
            elif pb <= pc:
                predictor = b
            else:
                predictor = c
            out[i] = (out[i] + predictor) & 255
    else:
        raise ValueError("unknown PNG row filter {}".format(kind))
    return bytes(out)


def _add_bytes(x, y):
    """(x[i] + y[i]) mod 256 for every i: the low 7 bits add without reaching the next byte,
    and the top bit of each byte is the carry into it exclusive-or the two top bits."""
    n = len(x)
    low = int.from_bytes(b"\x7f" * n, "big")
    high = int.from_bytes(b"\x80" * n, "big")
    a = int.from_bytes(x, "big")
    b = int.from_bytes(y, "big")
    return (((a & low) + (b & low)) ^ ((a ^ b) & high)).to_bytes(n, "big")


@dataclasses.dataclass(frozen=True)
class Difference:
    fraction: float  # of the pixels, those with a channel off by more than the tolerance
    mean: float  # the mean absolute difference of all channels, 0 to 255

    def __str__(self):
        return "{:.2%} of the pixels differ, mean difference {:.2f}".format(self.fraction,
                                                                           self.mean)


def compare(a, b, tolerance=0):
    """How far two pictures of one size are apart, in red, green and blue.

    Alpha is left out: a screenshot is opaque, whether it comes as RGB or RGBA.
    """
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError("pictures of different sizes: {}x{} and {}x{}".format(
            a.width, a.height, b.width, b.height))
    first = a.rgb()
    second = b.rgb()
    stride = a.width * 3
    differing = 0
    total = 0
    for start in range(0, len(first), stride):
        row_a = first[start:start + stride]
        row_b = second[start:start + stride]
        if row_a == row_b:  # most rows of two near pictures: nothing to count
            continue
        for i in range(0, stride, 3):
            dr = abs(row_a[i] - row_b[i])
            dg = abs(row_a[i + 1] - row_b[i + 1])
            db = abs(row_a[i + 2] - row_b[i + 2])
            total += dr + dg + db
            if dr > tolerance or dg > tolerance or db > tolerance:
                differing += 1
    pixels = a.width * a.height
    return Difference(differing / pixels if pixels else 0.0,
                      total / (3 * pixels) if pixels else 0.0)

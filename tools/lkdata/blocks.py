"""Tagged block streams and skin packs, written and read the way the engine does.

A block is a 30-byte ASCII header, "@" + tag right-aligned in 7 columns + "[" +
the payload length right-aligned in 20 columns + "]", followed by the payload.
Readers never look at the tag; a format is read block after block by position.

A skin pack (".skin") is: BIN main picture (a .bmp file), BIN entry count
(4 bytes, int32 little-endian), n STR entry names, n BIN entry payloads.
"""

import struct

HEADER_SIZE = 30


class BlockError(ValueError):
    """A stream that does not hold the blocks it should."""


def block_header(tag, length):
    if len(tag) > 7:
        raise ValueError("a block tag has at most 7 characters")
    if length < 0:
        raise ValueError("a block length cannot be negative")
    return ("@%7s[%20d]" % (tag, length)).encode("ascii")


def text_block(text):
    data = text if isinstance(text, bytes) else text.encode("latin-1")
    return block_header("STR", len(data)) + data


def binary_block(data):
    return block_header("BIN", len(data)) + bytes(data)


def parse_header(data, pos):
    """Returns (tag, length) of the header at pos, or None when there is none."""
    raw = data[pos:pos + HEADER_SIZE]
    if len(raw) < HEADER_SIZE or raw[0:1] != b"@" or raw[8:9] != b"[" or raw[29:30] != b"]":
        return None
    tag = raw[1:8].split(b"\0", 1)[0].decode("latin-1").strip(" \t\r\n\x00")
    digits = raw[9:29].decode("latin-1").lstrip(" ")
    sign = 1
    if digits[:1] in ("+", "-"):
        sign = -1 if digits[0] == "-" else 1
        digits = digits[1:]
    number = ""
    for ch in digits:
        if not ch.isdigit():
            break
        number += ch
    length = sign * int(number) if number else 0
    if length < 0:
        return None
    return tag, length


def read_blocks(data):
    """Splits a whole stream into (tag, payload) pairs; raises BlockError on damage."""
    blocks = []
    pos = 0
    while pos < len(data):
        header = parse_header(data, pos)
        if header is None:
            raise BlockError("no block header at offset %d" % pos)
        tag, length = header
        start = pos + HEADER_SIZE
        if start + length > len(data):
            raise BlockError("block at offset %d needs %d bytes, %d are left"
                             % (pos, length, len(data) - start))
        blocks.append((tag, data[start:start + length]))
        pos = start + length
    return blocks


def write_pack(main_picture, entries):
    """The bytes of a skin pack. entries is a list of (name, bytes) in pack order."""
    names = [name for name, _ in entries]
    lowered = [name.lower() for name in names]
    if len(set(lowered)) != len(lowered):
        raise ValueError("a pack cannot hold two entries whose names differ only in case")
    parts = [binary_block(main_picture), binary_block(struct.pack("<i", len(entries)))]
    parts += [text_block(name) for name in names]
    parts += [binary_block(payload) for _, payload in entries]
    return b"".join(parts)


def read_pack(data):
    """Returns (main picture, [(name, bytes)]) of a pack; raises BlockError when damaged."""
    blocks = read_blocks(data)
    if len(blocks) < 2:
        raise BlockError("a pack needs a main picture and an entry count")
    count_payload = blocks[1][1]
    if len(count_payload) != 4:
        raise BlockError("the entry count block holds %d bytes, not 4" % len(count_payload))
    (count,) = struct.unpack("<i", count_payload)
    if count < 0 or len(blocks) != 2 + 2 * count:
        raise BlockError("the pack counts %d entries but holds %d blocks after the count"
                         % (count, len(blocks) - 2))
    names = [payload.decode("latin-1") for _, payload in blocks[2:2 + count]]
    payloads = [payload for _, payload in blocks[2 + count:]]
    return blocks[0][1], list(zip(names, payloads))

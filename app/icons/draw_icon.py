#!/usr/bin/env python3
"""Draws the program's icon, a small piece of plain weave, as a 64 x 64 PNG.

Five light warp threads run down and five orange weft threads run across a
dark blue tile with rounded corners. At each crossing the thread on top
alternates, the way a loom interlaces them, and the thread underneath shows
a shadow on either side of the one that covers it. Run this script to write
wordloom.png beside it; the build embeds that file in the program.
"""
import os
import struct
import zlib

SIZE = 64
RADIUS = 10
TILE = (0x1F, 0x3A, 0x5F)
WARP = (0xEC, 0xE4, 0xCC)
WEFT = (0xE0, 0x7B, 0x39)
THREADS = 5
MARGIN = 8               # the tile shows around the cloth
PITCH = (SIZE - 2 * MARGIN) / THREADS
WIDTH = PITCH * 0.66     # of one thread
SHADOW = 1.5             # pixels of shadow beside a covering thread


def inside_tile(x, y):
    """True inside the square with rounded corners."""
    cx = min(max(x, RADIUS), SIZE - 1 - RADIUS)
    cy = min(max(y, RADIUS), SIZE - 1 - RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def thread_at(position, spread=0.0):
    """The thread covering position (widened by spread on each side), or None."""
    offset = position - MARGIN
    if offset < -spread or offset >= THREADS * PITCH + spread:
        return None
    index = min(max(int(offset // PITCH), 0), THREADS - 1)
    centre = (index + 0.5) * PITCH
    return index if abs(offset - centre) < WIDTH / 2 + spread else None


def in_cloth(position):
    return MARGIN - 2 <= position < SIZE - MARGIN + 2


def darker(colour):
    return tuple(int(c * 0.7) for c in colour)


def pixel(x, y):
    if not inside_tile(x, y):
        return (0, 0, 0, 0)
    px, py = x + 0.5, y + 0.5
    warp = thread_at(px) if in_cloth(py) else None
    weft = thread_at(py) if in_cloth(px) else None
    if warp is not None and weft is not None:
        return (WARP if (warp + weft) % 2 == 0 else WEFT) + (255,)
    if warp is not None:
        # A warp thread dips under a weft thread that lies on top of it here.
        near = thread_at(py, SHADOW)
        shadowed = near is not None and (warp + near) % 2 == 1 and in_cloth(px)
        return (darker(WARP) if shadowed else WARP) + (255,)
    if weft is not None:
        near = thread_at(px, SHADOW)
        shadowed = near is not None and (near + weft) % 2 == 0 and in_cloth(py)
        return (darker(WEFT) if shadowed else WEFT) + (255,)
    return TILE + (255,)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [[c for x in range(SIZE) for c in pixel(x, y)] for y in range(SIZE)]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wordloom.png")
    with open(path, "wb") as out:
        out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()

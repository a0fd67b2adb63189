#!/usr/bin/env python3
"""Puts the program's icon together as a Windows icon file, wordloom.ico.

It holds the pictures of every size the desktop's icon theme gets on Linux
(draw_icon.py's 64-pixel wordloom.png and draw_sizes.py's others), smallest
first, each stored as its PNG file's bytes unchanged, which Windows (since
Vista) and Wine read at any size. The Windows build compiles the file into
wordloom.exe as icon 101. Run this script after redrawing the pictures.
"""
import os
import struct

SIZES = (16, 24, 32, 48, 64, 128, 256)


def picture(folder, size):
    name = "wordloom.png" if size == 64 else "wordloom-%d.png" % size
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    pictures = [picture(folder, size) for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(SIZES))
    entries = b""
    offset = len(header) + 16 * len(SIZES)
    for size, data in zip(SIZES, pictures):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(folder, "wordloom.ico"), "wb") as out:
        out.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main()

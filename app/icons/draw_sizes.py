#!/usr/bin/env python3
"""Draws the program's icon at the sizes of the desktop's icon theme.

The picture is the one that draw_icon.py draws at 64 x 64 pixels, a piece
of plain weave on a dark tile; its shapes are measured in the pixels of
that size. Here each pixel of a smaller or larger icon averages a grid of
samples of those shapes, taken wherever they fall, so the threads keep
their edges smooth at 16 pixels and sharp at 256. Colours are averaged by
their coverage, so the tile's rounded corners fade out instead of
darkening. Run this script to write wordloom-<size>.png beside it; the
64-pixel icon is draw_icon.py's own wordloom.png.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the icons
import draw_icon  # noqa: E402

SIZES = (16, 24, 32, 48, 128, 256)


def sample(x, y):
    """The design's colour at a point measured in 64-pixel units."""
    # draw_icon.pixel takes a pixel's corner and looks at its middle.
    return draw_icon.pixel(x - 0.5, y - 0.5)


def draw(size):
    scale = draw_icon.SIZE / size
    grid = max(2, math.ceil(4 * scale))
    rows = []
    for row in range(size):
        line = []
        for column in range(size):
            red = green = blue = alpha = 0
            for i in range(grid):
                for j in range(grid):
                    r, g, b, a = sample((column + (j + 0.5) / grid) * scale,
                                        (row + (i + 0.5) / grid) * scale)
                    red += r * a
                    green += g * a
                    blue += b * a
                    alpha += a
            if alpha == 0:
                line += [0, 0, 0, 0]
            else:
                line += [round(red / alpha), round(green / alpha), round(blue / alpha),
                         round(alpha / (grid * grid))]
        rows.append(line)
    return rows


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(folder, "wordloom-%d.png" % size), "wb") as out:
            out.write(draw_icon.png(size, size, draw(size)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the brightness screen's symbol into content/textures/ (plain Python, no image library):
the clown's face as a white mask on transparent, which the screen tints to each dark shade."""
import math, os

from png_rgba import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")

def cover(d, aa):
    # d: signed distance in pixels (negative inside)
    return max(0.0, min(1.0, 0.5 - d / aa))

def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r

def ellipse(x, y, cx, cy, rx, ry):
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1) * min(rx, ry)

def clown(size=192):
    s = size / 192.0
    px = []
    for j in range(size):
        for i in range(size):
            x, y = (i + 0.5) / s, (j + 0.5) / s
            # Head, with tufts of hair on either side and a pointed hat.
            inside = min(ellipse(x, y, 96, 104, 52, 58),
                         circle(x, y, 40, 78, 22), circle(x, y, 152, 78, 22),
                         circle(x, y, 30, 100, 16), circle(x, y, 162, 100, 16))
            hat = max(abs(x - 96) * 1.6 - (52 - y) * 0.9 - 4, y - 52, 8 - y)   # a triangle
            inside = min(inside, hat, circle(x, y, 96, 10, 8))
            a = cover(inside, 1.2)
            # Holes: sunken eyes and a wide grin, its pointed teeth left standing.
            eyes = min(ellipse(x, y, 74, 92, 11, 8), ellipse(x, y, 118, 92, 11, 8))
            mouth = max(ellipse(x, y, 96, 124, 36, 22), 116 - y)
            tooth = ((x - 60) % 12) - 6                       # across one tooth, -6..6
            teeth = abs(tooth) * 2.2 - (136 - y)              # a point hanging from the lip
            cut = min(eyes, max(mouth, -teeth))
            a *= 1 - cover(cut, 1.2)
            px.append((1, 1, 1, a))
    return px

if __name__ == "__main__":
    n = 192
    png(os.path.join(OUT, "brightness_symbol.png"), n, n, clown(n))

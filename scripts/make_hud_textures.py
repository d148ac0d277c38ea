#!/usr/bin/env python3
"""Draws the HUD's textures into content/textures/ (plain Python, no image library): the
inventory's slot, which the item icons are drawn onto as well (engine/render/MeshIcon)."""
import math, os

from png_rgba import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

def hash2(x, y):
    n = (x * 374761393 + y * 668265263) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    return (n & 0xffff) / 65535.0

def slot(name, s):
    # Opaque: a dark, slightly lighter centre, a worn brass-brown frame with a bevel.
    px = []
    for y in range(s):
        for x in range(s):
            u, v = (x + 0.5) / s - 0.5, (y + 0.5) / s - 0.5
            r = math.hypot(u, v)
            c = mix((0.13, 0.115, 0.1), (0.045, 0.04, 0.036), min(1.0, r * 1.7))
            c = mix(c, (0.0, 0.0, 0.0), 0.08 * hash2(x, y))
            edge = min(x, y, s - 1 - x, s - 1 - y)
            if edge < 2:
                c = (0.02, 0.018, 0.015)
            elif edge < 5:
                lit = 0.5 + 0.5 * ((s - y) / s - x / s)
                c = mix((0.22, 0.17, 0.11), (0.45, 0.36, 0.24), lit)
            elif edge < 7:
                c = mix(c, (0.0, 0.0, 0.0), 0.5)
            px.append((*c, 1.0))
    png(os.path.join(OUT, name), s, s, px)

slot("inventory_slot.png", 128)

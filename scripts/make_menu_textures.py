#!/usr/bin/env python3
"""Draws the menu screens' textures into content/textures/ (plain Python, no image library):
the backdrop of the menus, buttons, panels, level tiles, the lock and the loading bar."""
import math, os

from png_rgba import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures")

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))

def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)

def over(dst, src, a):
    return tuple(dst[i] * (1 - a) + src[i] * a for i in range(3))

def rounded_box(x, y, w, h, r):
    # signed distance to a rounded rectangle centred at 0
    qx, qy = abs(x) - (w / 2 - r), abs(y) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

def hash2(x, y):
    n = (x * 374761393 + y * 668265263) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    return (n & 0xffff) / 65535.0

def button(name, w, h, top, bottom, border):
    px = []
    for y in range(h):
        for x in range(w):
            d = rounded_box(x + 0.5 - w / 2, y + 0.5 - h / 2, w - 2, h - 2, h * 0.22)
            inside = 1 - smooth(-0.75, 0.75, d)
            t = y / (h - 1)
            c = mix(top, bottom, t)
            if y < h * 0.45:
                c = over(c, (1, 1, 1), 0.06 * (1 - y / (h * 0.45)))
            edge = 1 - smooth(0.0, 2.2, abs(d + 1.6))
            c = over(c, border, edge * 0.85)
            px.append((*c, inside))
    png(os.path.join(OUT, name), w, h, px)

def panel(name, w, h):
    px = []
    for y in range(h):
        for x in range(w):
            d = rounded_box(x + 0.5 - w / 2, y + 0.5 - h / 2, w - 2, h - 2, 18)
            inside = 1 - smooth(-0.75, 0.75, d)
            t = y / (h - 1)
            c = mix((0.075, 0.06, 0.07), (0.03, 0.025, 0.03), t)
            edge = 1 - smooth(0.0, 2.0, abs(d + 3))
            c = over(c, (0.55, 0.1, 0.08), edge * 0.9)
            px.append((*c, inside))
    png(os.path.join(OUT, name), w, h, px)

def lock(name, s):
    px = []
    for y in range(s):
        for x in range(s):
            u, v = (x + 0.5) / s - 0.5, (y + 0.5) / s - 0.5
            body = rounded_box(u, v - 0.12, 0.56, 0.42, 0.06)
            ring = abs(math.hypot(u, (v + 0.1) * 1.0) - 0.17) - 0.045
            if v > -0.1:
                ring = max(ring, 1.0)
                ring = min(abs(u) - 0.17, 1) if False else ring
            shackle = ring if v < -0.08 else min(abs(abs(u) - 0.17) - 0.045, 1.0) if v < 0.0 else 1.0
            hole = math.hypot(u, v - 0.08) - 0.05
            d = min(body, shackle)
            a = 1 - smooth(-0.01, 0.01, d)
            c = (0.86, 0.8, 0.7)
            if hole < 0 and body < 0:
                c = (0.15, 0.1, 0.1)
            px.append((*c, a))
    png(os.path.join(OUT, name), s, s, px)

def backdrop(name, w, h):
    px = []
    moon = (0.74 * w, 0.24 * h, 0.075 * h)
    for y in range(h):
        for x in range(w):
            fy = y / h
            sky = mix((0.02, 0.025, 0.06), (0.16, 0.035, 0.04), smooth(0.05, 0.8, fy))
            # the moon and its glow
            dm = math.hypot(x - moon[0], y - moon[1])
            sky = over(sky, (0.9, 0.88, 0.78), 1 - smooth(moon[2] - 1, moon[2] + 1, dm))
            sky = over(sky, (0.6, 0.55, 0.5), 0.25 * math.exp(-((dm / (moon[2] * 3)) ** 2)))
            # stars
            if fy < 0.55 and hash2(x, y) > 0.9975:
                sky = over(sky, (0.9, 0.9, 1), 0.7)
            c = sky
            # the hill
            hill = h * (0.78 - 0.05 * math.sin(x / w * 3.1 + 0.5))
            # the house: body, roof, tower
            hx0, hx1 = 0.30 * w, 0.62 * w
            base = h * 0.80
            inHouse = hx0 < x < hx1 and y > h * 0.47
            roofY = h * 0.47 - (0.16 * h) * (1 - abs((x - (hx0 + hx1) / 2) / ((hx1 - hx0) / 2 + 12)))
            inRoof = hx0 - 12 < x < hx1 + 12 and roofY < y <= h * 0.47
            tx0, tx1 = 0.52 * w, 0.57 * w
            inTower = tx0 < x < tx1 and y > h * 0.25
            spire = h * 0.25 - (0.1 * h) * (1 - abs((x - (tx0 + tx1) / 2) / ((tx1 - tx0) / 2 + 4)))
            inSpire = tx0 - 4 < x < tx1 + 4 and spire < y <= h * 0.25
            chimney = 0.36 * w < x < 0.385 * w and h * 0.33 < y
            sil = (0.012, 0.01, 0.016)
            if y > hill or inHouse or inRoof or inTower or inSpire or chimney:
                c = sil
                # windows, one of them lit
                for (wx, wy, lit) in ((0.35, 0.56, 0.0), (0.42, 0.56, 1.0), (0.49, 0.56, 0.0), (0.35, 0.67, 0.0),
                                      (0.49, 0.67, 0.35), (0.545, 0.33, 0.8)):
                    if abs(x - wx * w) < 0.018 * w and abs(y - wy * h) < 0.035 * h:
                        glow = (0.95, 0.55, 0.18) if lit > 0 else (0.05, 0.045, 0.06)
                        c = mix((0.05, 0.045, 0.06), glow, lit)
            # ground fog
            fog = smooth(0.68, 0.95, fy) * (0.45 + 0.2 * math.sin(x / w * 12 + fy * 8))
            c = over(c, (0.22, 0.08, 0.09), fog * 0.55)
            # vignette
            vx, vy = x / w - 0.5, fy - 0.5
            vig = smooth(0.25, 0.75, math.hypot(vx * 1.2, vy * 1.4))
            c = over(c, (0, 0, 0), vig * 0.75)
            px.append((*c, 1))
    png(os.path.join(OUT, name), w, h, px)

def bar(name, w, h, a, b):
    px = []
    for y in range(h):
        for x in range(w):
            t = y / (h - 1)
            c = mix(a, b, t)
            c = over(c, (1, 1, 1), 0.18 * (1 - smooth(0.0, 0.5, t)))
            px.append((*c, 1))
    png(os.path.join(OUT, name), w, h, px)

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    button("menu_button.png", 320, 80, (0.62, 0.1, 0.07), (0.32, 0.04, 0.03), (0.95, 0.55, 0.4))
    button("menu_button_dark.png", 320, 80, (0.2, 0.18, 0.19), (0.09, 0.08, 0.09), (0.55, 0.5, 0.48))
    button("level_tile.png", 128, 128, (0.5, 0.09, 0.07), (0.24, 0.03, 0.03), (0.95, 0.6, 0.45))
    button("level_tile_locked.png", 128, 128, (0.16, 0.15, 0.16), (0.07, 0.065, 0.07), (0.4, 0.38, 0.37))
    panel("menu_panel.png", 256, 256)
    lock("lock.png", 64)
    backdrop("menu_backdrop.png", 480, 270)
    bar("loading_fill.png", 8, 32, (0.85, 0.18, 0.1), (0.45, 0.05, 0.03))

def icon(path, s):
    px = []
    for y in range(s):
        for x in range(s):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            d = rounded_box(x + 0.5 - s / 2, y + 0.5 - s / 2, s - 2, s - 2, s * 0.2)
            inside = 1 - smooth(-0.75, 0.75, d)
            c = mix((0.05, 0.03, 0.07), (0.35, 0.05, 0.05), smooth(0.1, 0.95, v))
            dm = math.hypot(u - 0.68, v - 0.3)
            c = over(c, (0.92, 0.9, 0.8), 1 - smooth(0.11, 0.12, dm))
            roof = 0.48 - 0.2 * (1 - abs(u - 0.45) / 0.36)
            house = (0.2 < u < 0.7 and v > 0.48) or (0.09 < u < 0.81 and roof < v <= 0.48) or v > 0.86
            if house:
                c = (0.015, 0.01, 0.02)
                if abs(u - 0.37) < 0.045 and abs(v - 0.62) < 0.06:
                    c = (0.95, 0.55, 0.18)
            px.append((*c, inside))
    png(path, s, s, px)

if __name__ == "__main__":
    icon(os.path.join(OUT, "..", "..", "app", "clownhouse.png"), 128)

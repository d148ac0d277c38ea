#!/usr/bin/env python3
"""Writes the shell of the house: content/templates/house/{Ground,First,Basement,Attic}.yaml.

The shell is what is tedious by hand and easy to get wrong: every room's floor, ceiling and four
walls (thin skins, one per room, so both sides of a wall carry their own room's paper), the
doorways cut into them with their lintels, the skirting, the holes in floors and ceilings where
the stairs pass, the stairs (an invisible ramp to walk and plan on, steps to see), the walls and
banisters that close the stairwells, the windows, each room's reverb and the renderer's rooms
and portals. Furniture, lamps,
doors and everything the game scripts live in content/scenes/Gameplay.yaml and
content/templates/house/Interior.yaml, written by hand.

Edit the tables below and run `python3 scripts/make_house.py` from the repository's root.
"""
import math
import os

STOREY = 3.2          # floor to floor
HEIGHT = 2.8          # floor to ceiling
SKIN = 0.1            # a wall skin's thickness
DOOR_H = 2.2          # doorway height (arches give their own)
LEVELS = {"B": -3.2, "G": 0.0, "F": 3.2, "A": 6.4}

# Rooms: name, level, x0, x1, z0, z1, walls, floor, ceiling, reverb (decay, gain, gainHF, reflections).
ROOMS = [
    # Ground floor (the rooms of the Playground's house, in the same place) and the stairwell.
    ("Hall", "G", -3, 3, -2, 5, "wallpaper_green", "floorboards", "ceiling", (1.1, 0.3, 0.5, 0.35)),
    ("Living", "G", -10, -3, -2, 5, "wallpaper_blue", "floorboards", "ceiling", (0.6, 0.22, 0.4, 0.25)),
    ("Kitchen", "G", 3, 10, -2, 5, "plaster", "tiles", "ceiling", (1.3, 0.35, 0.8, 0.5)),
    ("Corridor", "G", -10, 10, 5, 8, "wallpaper_green", "floorboards", "ceiling", (1.6, 0.35, 0.55, 0.45)),
    ("Bedroom", "G", -10, 0, 8, 15, "wallpaper_blue", "carpet", "ceiling", (0.5, 0.2, 0.35, 0.2)),
    ("Nursery", "G", 0, 10, 8, 15, "wallpaper_rose", "floorboards", "ceiling", (0.9, 0.3, 0.5, 0.3)),
    ("Stairwell", "G", 10, 18, -2, 15, "painted", "floorboards", "ceiling", (1.8, 0.4, 0.5, 0.5)),
    # First floor.
    ("UpperCorridor", "F", -10, 10, 5, 8, "wallpaper_rose", "floorboards", "ceiling", (1.5, 0.35, 0.5, 0.45)),
    ("MasterBedroom", "F", -10, -3, -2, 5, "wallpaper_green", "carpet", "ceiling", (0.5, 0.2, 0.35, 0.2)),
    ("Bathroom", "F", -3, 3, -2, 5, "tiles", "tiles", "ceiling", (1.4, 0.4, 0.9, 0.55)),
    ("Study", "F", 3, 10, -2, 5, "wallpaper_blue", "floorboards", "ceiling", (0.6, 0.22, 0.4, 0.25)),
    ("Library", "F", -10, 0, 8, 15, "wallpaper_green", "floorboards", "ceiling", (0.5, 0.2, 0.3, 0.2)),
    ("Playroom", "F", 0, 10, 8, 15, "wallpaper_rose", "carpet", "ceiling", (0.8, 0.28, 0.45, 0.3)),
    ("Landing", "F", 10, 18, -2, 15, "painted", "floorboards", "ceiling", (1.8, 0.4, 0.5, 0.5)),
    # Basement.
    ("BasementHall", "B", 10, 18, 5, 15, "plaster", "tiles", "plaster", (2.0, 0.45, 0.6, 0.55)),
    ("GeneratorRoom", "B", 10, 18, -2, 5, "metal", "tiles", "plaster", (1.8, 0.45, 0.7, 0.6)),
    ("SecurityRoom", "B", 3, 10, 5, 15, "plaster", "carpet", "plaster", (0.7, 0.25, 0.4, 0.3)),
    ("StoreRoom", "B", 3, 10, -2, 5, "plaster", "floorboards", "plaster", (1.2, 0.35, 0.5, 0.4)),
    # Attic (over the east half; the roof deck lies over the west half).
    ("Attic", "A", 2, 18, 5, 15, "dark_wood", "floorboards", "dark_wood", (1.0, 0.3, 0.4, 0.35)),
    ("AtticLoft", "A", 2, 18, -2, 5, "dark_wood", "floorboards", "dark_wood", (0.9, 0.3, 0.4, 0.3)),
]

# Doorways: level, the axis the wall runs along ("x": a wall at constant z; "z": at constant x),
# the wall's coordinate, the doorway's centre along the wall, its width and height.
DOORWAYS = [
    ("G", "x", -2, 0, 1.2, DOOR_H),       # front door
    ("G", "z", -3, 1.5, 1.2, DOOR_H),     # hall - living room
    ("G", "z", 3, 1.5, 1.2, DOOR_H),      # hall - kitchen
    ("G", "x", 5, 0, 1.6, 2.35),          # hall - corridor (arch)
    ("G", "x", 8, -5, 1.2, DOOR_H),       # bedroom
    ("G", "x", 8, 5, 1.2, DOOR_H),        # nursery
    ("G", "z", 10, 6.5, 1.8, 2.4),        # corridor - stairwell (arch)
    ("F", "z", 10, 6.5, 1.8, 2.4),        # upper corridor - landing (arch)
    ("F", "x", 5, -6.5, 1.2, DOOR_H),     # master bedroom
    ("F", "x", 5, 0, 1.2, DOOR_H),        # bathroom
    ("F", "x", 5, 6.5, 1.2, DOOR_H),      # study
    ("F", "x", 8, -5, 1.2, DOOR_H),       # library
    ("F", "x", 8, 5, 1.2, DOOR_H),        # playroom
    ("B", "x", 5, 14, 1.2, DOOR_H),       # basement hall - generator room
    ("B", "z", 10, 6.6, 1.2, DOOR_H),     # basement hall - security room
    ("B", "x", 5, 6.5, 1.2, DOOR_H),      # security room - store room
    ("B", "z", 10, 1.5, 1.2, DOOR_H),     # store room - generator room
    ("A", "x", 5, 14, 1.4, DOOR_H),       # attic - loft
    ("A", "z", 2, 1.6, 1.2, DOOR_H),      # roof door
]

# Holes: level, "floor" or "ceiling", x0, x1, z0, z1.
HOLES = [
    ("G", "floor", 10, 11.5, 8.5, 13.5),      # the cellar stairs go down
    ("G", "ceiling", 16.5, 18, 2, 9),         # the main stairs come up
    ("F", "floor", 16.5, 18, 2, 9),
    ("F", "ceiling", 10, 11.5, 8.5, 13.5),    # the attic stairs go up
    ("A", "floor", 10, 11.5, 8.5, 13.5),
    ("B", "ceiling", 10, 11.5, 8.5, 13.5),
]

# Stairs: name, x0, x1, z at the bottom, y at the bottom, z at the top, y at the top.
STAIRS = [
    ("CellarStairs", "G", 10, 11.5, 13.5, -3.2, 8.5, 0.0),
    ("MainStairs", "G", 16.5, 18, 2, 0.0, 9, 3.2),
    ("AtticStairs", "F", 10, 11.5, 8.5, 3.2, 13.5, 6.4),
]

# Walls that close the stairwells: level, name, x0, x1, y0, y1, z0, z1, material (y from the level's floor).
BOXES = [
    # Ground floor: the cellar stairs' walls, the main stairs' side and the end under them.
    ("G", "CellarSide", 11.5, 11.6, 0, 2.8, 8.5, 13.6, "painted"),
    ("G", "CellarEnd", 10, 11.5, 0, 2.8, 13.5, 13.6, "painted"),
    ("G", "MainSide", 16.4, 16.5, 0, 3.15, 2, 9.1, "painted"),
    ("G", "MainEnd", 16.5, 18, 0, 2.8, 9, 9.1, "painted"),
    # First floor: the banisters round the main stairs' well, the attic stairs' walls.
    ("F", "WellRailSide", 16.42, 16.5, 0, 1.0, 1.9, 9, "dark_wood"),
    ("F", "WellRailEnd", 16.5, 18, 0, 1.0, 1.9, 1.98, "dark_wood"),
    ("F", "AtticSide", 11.5, 11.6, 0, 2.8, 8.5, 13.6, "painted"),
    ("F", "AtticEnd", 10, 11.5, 0, 2.8, 13.5, 13.6, "painted"),
    # Basement: the space under the cellar stairs is walled off.
    ("B", "UnderStairsSide", 11.5, 11.6, 0, 2.8, 8.4, 13.5, "plaster"),
    ("B", "UnderStairsEnd", 10, 11.6, 0, 2.8, 8.4, 8.5, "plaster"),
    # Attic: the walls round the attic stairs' well.
    ("A", "WellSide", 11.5, 11.6, 0, 2.8, 8.4, 13.5, "dark_wood"),
    ("A", "WellEnd", 10, 11.6, 0, 2.8, 8.4, 8.5, "dark_wood"),
    # The attic's roof beams.
    ("A", "Beam1", 2, 18, 2.45, 2.6, 1.4, 1.6, "dark_wood"),
    ("A", "Beam2", 2, 18, 2.45, 2.6, 8.4, 8.6, "dark_wood"),
    ("A", "Beam3", 2, 18, 2.45, 2.6, 12.4, 12.6, "dark_wood"),
]

# Windows on the outer walls: level, x, y (over the floor), z, turn.
WINDOWS = [
    ("G", 17.88, 1.5, 3.5, -90), ("G", 17.88, 1.5, 12, -90),
    ("F", -9.88, 1.5, 1.5, 90), ("F", -9.88, 1.5, 11.5, 90), ("F", -5, 1.5, 14.88, 180),
    ("F", 5, 1.5, 14.88, 180), ("F", 6.5, 1.5, -1.88, 0), ("F", 0, 1.6, -1.88, 0),
    ("F", -6.5, 1.5, -1.88, 0), ("F", 17.88, 1.5, 12, -90), ("F", -9.88, 1.5, 6.5, 90),
    ("A", 17.88, 1.4, 10, -90), ("A", 17.88, 1.4, 1.5, -90),
]

# The ground floor's outer windows, which content/scenes/Gameplay.yaml places with their glass
# (those of the Playground): here only for the renderer's portals. Level, x, y, z, turn.
GROUND_WINDOWS = [
    ("G", -9.88, 1.5, 0.8, 90), ("G", -5, 1.5, 14.88, 180), ("G", 6.5, 1.5, 14.88, 180), ("G", -9.88, 1.5, 6.5, 90),
]

# The roof deck over the west half and the roofs over the attic and stairwell.
DECK = (-10, 2, -2, 15)


def fmt(v):
    v = round(v, 4)
    if v == int(v):
        return str(int(v))
    return ("%.4f" % v).rstrip("0").rstrip(".")


def vec(*vs):
    return "[" + ", ".join(fmt(v) for v in vs) + "]"


class Writer:
    def __init__(self, root, comment):
        self.lines = [comment, "name: " + root, "children:"]

    def group(self, name, position=None):
        self.lines.append("  - name: %s" % name)
        if position is not None:
            self.lines.append("    position: %s" % vec(*position))
        self.lines.append("    children:")

    def box(self, name, cx, cy, cz, sx, sy, sz, material, collider=True, render=True, shadows=True,
            rotation=None, indent=6):
        p = " " * indent
        self.lines.append("%s- name: %s" % (p, name))
        self.lines.append("%s  position: %s" % (p, vec(cx, cy, cz)))
        if rotation is not None:
            self.lines.append("%s  rotation: %s" % (p, vec(*rotation)))
        self.lines.append("%s  scale: %s" % (p, vec(sx, sy, sz)))
        self.lines.append("%s  components:" % p)
        if collider:
            self.lines.append("%s    - BoxCollider: {}" % p)
        if render:
            extra = "" if shadows else ", castShadows: false"
            self.lines.append("%s    - MeshRenderer: {mesh: Box, materials: [%s]%s}" % (p, material, extra))

    def raw(self, text):
        self.lines.extend(text.rstrip("\n").split("\n"))

    def write(self, path):
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")


def subtract(rect, holes):
    """The rectangle (x0, x1, z0, z1) less the holes, as a few rectangles."""
    x0, x1, z0, z1 = rect
    xs = sorted({x0, x1} | {h[0] for h in holes if x0 < h[0] < x1} | {h[1] for h in holes if x0 < h[1] < x1})
    zs = sorted({z0, z1} | {h[2] for h in holes if z0 < h[2] < z1} | {h[3] for h in holes if z0 < h[3] < z1})
    out = []
    for i in range(len(zs) - 1):
        row = []
        for j in range(len(xs) - 1):
            cx, cz = (xs[j] + xs[j + 1]) / 2, (zs[i] + zs[i + 1]) / 2
            inside = any(h[0] <= cx <= h[1] and h[2] <= cz <= h[3] for h in holes)
            if not inside:
                if row and row[-1][1] == xs[j]:
                    row[-1][1] = xs[j + 1]
                else:
                    row.append([xs[j], xs[j + 1], zs[i], zs[i + 1]])
        out.extend(row)
    # Merge rows with the same span.
    merged = []
    for r in out:
        for m in merged:
            if m[0] == r[0] and m[1] == r[1] and m[3] == r[2]:
                m[3] = r[3]
                break
        else:
            merged.append(list(r))
    return merged


def room_shell(w, room):
    name, level, x0, x1, z0, z1, wall, floor, ceil, _ = room
    fy = LEVELS[level]
    w.group(name)
    holes_f = [h[2:] for h in HOLES if h[0] == level and h[1] == "floor"]
    holes_c = [h[2:] for h in HOLES if h[0] == level and h[1] == "ceiling"]
    for i, r in enumerate(subtract((x0, x1, z0, z1), holes_f)):
        w.box("Floor%s" % ("" if i == 0 else i), (r[0] + r[1]) / 2, fy - 0.1, (r[2] + r[3]) / 2,
              r[1] - r[0], 0.2, r[3] - r[2], floor)
    for i, r in enumerate(subtract((x0, x1, z0, z1), holes_c)):
        w.box("Ceiling%s" % ("" if i == 0 else i), (r[0] + r[1]) / 2, fy + HEIGHT + 0.05, (r[2] + r[3]) / 2,
              r[1] - r[0], 0.1, r[3] - r[2], ceil, collider=True)
    n = 0
    # Four sides: (axis along, fixed coordinate, inward sign, span).
    sides = [("x", z0, +1, (x0, x1)), ("x", z1, -1, (x0, x1)), ("z", x0, +1, (z0, z1)), ("z", x1, -1, (z0, z1))]
    for axis, c, inward, (a, b) in sides:
        gaps = sorted((d[3] - d[4] / 2, d[3] + d[4] / 2, d[5]) for d in DOORWAYS
                      if d[0] == level and d[1] == axis and abs(d[2] - c) < 1e-6 and a < d[3] < b)
        solid = []
        cur = a
        for g0, g1, gh in gaps:
            solid.append((cur, g0))
            cur = g1
        solid.append((cur, b))
        skin_c = c + inward * SKIN / 2
        skirt_c = c + inward * (SKIN + 0.01)
        for s0, s1 in solid:
            if s1 - s0 < 1e-6:
                continue
            n += 1
            mid, length = (s0 + s1) / 2, s1 - s0
            if axis == "x":
                w.box("Wall%d" % n, mid, fy + HEIGHT / 2, skin_c, length, HEIGHT, SKIN, wall)
                w.box("Skirting%d" % n, mid, fy + 0.06, skirt_c, length, 0.12, 0.02, "dark_wood", collider=False,
                      shadows=False)
            else:
                w.box("Wall%d" % n, skin_c, fy + HEIGHT / 2, mid, SKIN, HEIGHT, length, wall)
                w.box("Skirting%d" % n, skirt_c, fy + 0.06, mid, 0.02, 0.12, length, "dark_wood", collider=False,
                      shadows=False)
        for g0, g1, gh in gaps:
            n += 1
            mid, length, h = (g0 + g1) / 2, g1 - g0, HEIGHT - gh
            if axis == "x":
                w.box("Wall%d" % n, mid, fy + gh + h / 2, skin_c, length, h, SKIN, wall)
            else:
                w.box("Wall%d" % n, skin_c, fy + gh + h / 2, mid, SKIN, h, length, wall)


def stairs(w, s):
    name, level, x0, x1, zb, yb, zt, yt = s
    w.group(name)
    dz, dy = zt - zb, yt - yb
    length = math.hypot(dz, dy)
    angle = math.degrees(math.atan2(dy, abs(dz)))
    sign = 1 if dz > 0 else -1
    # The ramp: its top face runs from the bottom step's nose to the top landing. Left-handed, so a
    # negative turn about x raises the +z end.
    t = 0.2
    nz, ny = -sign * dy / length * 1, abs(dz) / length   # the ramp's upward normal in (z, y)
    cz = (zb + zt) / 2 - nz * t / 2
    cy = (yb + yt) / 2 - ny * t / 2
    rot = (-sign * angle, 0, 0)
    w.lines.append("      - name: Ramp")
    w.lines.append("        position: %s" % vec((x0 + x1) / 2, cy, cz))
    w.lines.append("        rotation: %s" % vec(*rot))
    w.lines.append("        scale: %s" % vec(x1 - x0, t, length + 0.1))
    w.lines.append("        components:")
    w.lines.append("          - BoxCollider: {}")
    # The steps the eye sees: one a 0.2 rise.
    count = max(1, int(round(abs(dy) / 0.2)))
    rise, run = dy / count, dz / count
    for i in range(count):
        top = yb + rise * (i + 1) if dy > 0 else yb + rise * i
        z_a = zb + run * i
        z_b = zb + run * (i + 1)
        lo = min(yb, yt) - 0.0
        bottom = top - abs(rise) - 0.05
        w.box("Step%d" % (i + 1), (x0 + x1) / 2, (top + bottom) / 2, (z_a + z_b) / 2, x1 - x0 - 0.02,
              top - bottom, abs(run) + 0.005, "wood", collider=False)
    # The stringer under the steps, so they are not floating boards.
    w.lines.append("      - name: Stringer")
    w.lines.append("        position: %s" % vec((x0 + x1) / 2, cy - 0.15, cz))
    w.lines.append("        rotation: %s" % vec(*rot))
    w.lines.append("        scale: %s" % vec(x1 - x0 - 0.06, 0.3, length))
    w.lines.append("        components:")
    w.lines.append("          - MeshRenderer: {mesh: Box, materials: [dark_wood]}")
    # A handrail on the open side.
    hx = x0 + 0.08 if x0 > 12 else x1 - 0.08
    w.lines.append("      - name: Handrail")
    w.lines.append("        position: %s" % vec(hx, (yb + yt) / 2 + 0.9, (zb + zt) / 2))
    w.lines.append("        rotation: %s" % vec(*rot))
    w.lines.append("        scale: %s" % vec(0.06, 0.06, length))
    w.lines.append("        components:")
    w.lines.append("          - MeshRenderer: {mesh: Box, materials: [dark_wood], castShadows: false}")


def boxes(w, level):
    fy = LEVELS[level]
    items = [b for b in BOXES if b[0] == level]
    if not items:
        return
    w.group("Stairwalls")
    for _, name, x0, x1, y0, y1, z0, z1, mat in items:
        w.box(name, (x0 + x1) / 2, fy + (y0 + y1) / 2, (z0 + z1) / 2, x1 - x0, y1 - y0, z1 - z0, mat)


def windows(w, level):
    fy = LEVELS[level]
    items = [x for x in WINDOWS if x[0] == level]
    if not items:
        return
    w.group("Windows")
    for i, (_, x, y, z, turn) in enumerate(items):
        w.lines.append("      - name: Window%d" % (i + 1))
        w.lines.append("        position: %s" % vec(x, fy + y, z))
        w.lines.append("        rotation: %s" % vec(0, turn, 0))
        w.lines.append("        components:")
        w.lines.append("          - MeshRenderer: {mesh: window_frame, materials: [painted]}")


def reverb(w, level):
    w.group("Reverb")
    for r in ROOMS:
        if r[1] != level:
            continue
        name, _, x0, x1, z0, z1 = r[:6]
        decay, gain, ghf, refl = r[9]
        w.lines.append("      - name: %sRoom" % name)
        w.lines.append("        position: %s" % vec((x0 + x1) / 2, LEVELS[level] + 1.4, (z0 + z1) / 2))
        w.lines.append("        components:")
        w.lines.append("          - AudioReverbZone: {size: %s, decayTime: %s, gain: %s, gainHF: %s, reflections: %s}"
                       % (vec(x1 - x0, 2.9, z1 - z0), fmt(decay), fmt(gain), fmt(ghf), fmt(refl)))


def visibility(w, level):
    # The renderer's rooms and portals (VisibilityRoom, VisibilityPortal): each room's box from
    # under its floor's slab to under the next one's, a portal across every doorway, stair hole
    # and window, deep enough to reach into the room on each side. A window's or the front
    # door's portal opens onto the outside.
    fy = LEVELS[level]
    w.group("Visibility")
    for r in ROOMS:
        if r[1] != level:
            continue
        name, _, x0, x1, z0, z1 = r[:6]
        w.lines.append("      - name: %sBounds" % name)
        w.lines.append("        position: %s" % vec((x0 + x1) / 2, fy - 0.25 + STOREY / 2, (z0 + z1) / 2))
        w.lines.append("        components:")
        # Shelled: its outer walls are the house's shell (shell() below), or it lies underground.
        w.lines.append("          - VisibilityRoom: {size: %s, shelled: true}" % vec(x1 - x0, STOREY, z1 - z0))
    portals = []
    for d in DOORWAYS:
        if d[0] != level:
            continue
        _, axis, at, along, width, height = d
        if axis == "x":
            portals.append(((along, fy + height / 2, at), (width, height, 0.6)))
        else:
            portals.append(((at, fy + height / 2, along), (0.6, height, width)))
    for h in HOLES:
        if h[0] == level and h[1] == "floor":   # the same hole is the ceiling of the floor below
            _, _, x0, x1, z0, z1 = h
            portals.append((((x0 + x1) / 2, fy, (z0 + z1) / 2), (x1 - x0, 0.8, z1 - z0)))
    # The windows' panes are frosted: the moon and the garden's lamps light the rooms through
    # them, nothing is seen through them either way.
    frosted = len(portals)
    for _, x, y, z, turn in (x for x in WINDOWS + GROUND_WINDOWS if x[0] == level):
        across_x = abs(turn) % 180 == 90   # a window turned a quarter sits in a wall of constant x
        portals.append(((x, fy + y, z), (0.6, 1.4, 1.4) if across_x else (1.4, 1.4, 0.6)))
    for i, (c, size) in enumerate(portals):
        w.lines.append("      - name: Portal%d" % (i + 1))
        w.lines.append("        position: %s" % vec(*c))
        w.lines.append("        components:")
        w.lines.append("          - VisibilityPortal: {size: %s%s}" % (vec(*size), ", seeThrough: false" if i >= frosted else ""))


# The house's outer shell: a skin a hair outside every outer wall, in no room of the renderer's,
# so that from the garden, the porch or the roof deck the walls are drawn as the outside's own and
# the rooms behind them only through their openings (the rooms' own skins face in). It covers the
# floors' and ceilings' edges too; the doorways onto the outside are left open.
SHELL_GAP, SHELL_T = 0.01, 0.05
ATTIC = (2, 18, -2, 15)          # the attic's footprint; the deck lies west of it


def shell(w, level):
    fy = LEVELS[level]
    if level == "A":
        x0, x1, z0, z1 = ATTIC
        y0, y1 = fy - 0.2, fy + STOREY - 0.25         # from the deck's slab to under the roof
    elif level in ("G", "F"):
        x0, x1, z0, z1 = FOOTPRINT
        y0 = fy - 0.25                                 # the room boxes' foot
        y1 = fy + STOREY - 0.25 if level == "G" else LEVELS["A"] - 0.2   # up to the deck's slab
    else:
        return                                         # the basement lies under the lawn
    off = SHELL_GAP + SHELL_T / 2
    # Each side: its name, the axis it runs along, its coordinate, the outward sign, its span.
    sides = [("South", "x", z0, -1, (x0, x1)), ("North", "x", z1, +1, (x0, x1)),
             ("West", "z", x0, -1, (z0, z1)), ("East", "z", x1, +1, (z0, z1))]
    w.group("Shell")
    for name, axis, c, out, (a, b) in sides:
        lo = y0
        if level == "A" and name == "West":
            lo = fy                                    # over the deck's floor
        holes = [(d[3] - d[4] / 2, d[3] + d[4] / 2, fy, fy + d[5]) for d in DOORWAYS
                 if d[0] == level and d[1] == axis and abs(d[2] - c) < 1e-6]
        # One stretch a room, so that a view culls the stretches it does not look at.
        along = [r for r in ROOMS if r[1] == level and c in ((r[4], r[5]) if axis == "x" else (r[2], r[3]))]
        ends = sorted({a, b} | {e for r in along for e in ((r[2], r[3]) if axis == "x" else (r[4], r[5])) if a < e < b})
        pieces = [p for s0, s1 in zip(ends, ends[1:]) for p in subtract((s0, s1, lo, y1), holes)]
        for i, (s0, s1, t0, t1) in enumerate(pieces):
            pos = c + out * off
            piece = "%s%s" % (name, "" if i == 0 else i + 1)
            if axis == "x":
                w.box(piece, (s0 + s1) / 2, (t0 + t1) / 2, pos, s1 - s0, t1 - t0, SHELL_T, "plaster",
                      collider=False, shadows=False)
            else:
                w.box(piece, pos, (t0 + t1) / 2, (s0 + s1) / 2, SHELL_T, t1 - t0, s1 - s0, "plaster",
                      collider=False, shadows=False)


def roof(w):
    # The deck over the west half of the first floor, with a parapet; the roof over the attic.
    x0, x1, z0, z1 = DECK
    fy = LEVELS["A"]
    w.group("Deck")
    w.box("Floor", (x0 + x1) / 2, fy - 0.1, (z0 + z1) / 2, x1 - x0, 0.2, z1 - z0, "painted")
    w.box("ParapetSouth", (x0 + x1) / 2, fy + 0.45, z0 + 0.1, x1 - x0, 0.9, 0.2, "plaster")
    w.box("ParapetNorth", (x0 + x1) / 2, fy + 0.45, z1 - 0.1, x1 - x0, 0.9, 0.2, "plaster")
    w.box("ParapetWest", x0 + 0.1, fy + 0.45, (z0 + z1) / 2, 0.2, 0.9, z1 - z0 - 0.4, "plaster")
    w.box("AtticRoof", 10, fy + HEIGHT + 0.25, 6.5, 16.4, 0.2, 17.4, "dark_wood")


# The night outside: the garden round the house, the path to the porch, the hedge with its gate,
# trees, the tree line and the hills beyond. Nothing out there is touched, so nothing has a
# collider (the navigation mesh stays inside); nothing casts a shadow and nothing is a light.
# Few meshes, each culled on its own: every one stands in some room's view through the walls.
GROUND_Y = -0.2                 # the grass's top, the porch's floor 20 cm above it
GROUND = (-70, 78, -62, 75)     # x0, x1, z0, z1; the house's footprint is left out
FOOTPRINT = (-10, 18, -2, 15)
PATH = (-0.9, 0.9, -14, -5)     # from the hedge's gate to the porch
HEDGE = (-22, 30, -14, 27)      # x0, x1, z0, z1 of the hedge's line
GATE = 1.2                      # half the gate's width, on the path
HEDGE_H, HEDGE_T = 1.5, 0.9
# Garden trees: x, z, height, crown radius.
TREES = [(-16, 3, 7, 2.6), (-17, 19, 8, 3.0), (-5, 22, 6.5, 2.4), (24, 21, 8.5, 3.2), (24, -6, 7, 2.6),
         (-16, -9, 6, 2.2), (7.5, -8.5, 5.5, 2.0), (-6.5, -9.5, 6.5, 2.3)]
# Tree lines beyond the hedge: x, z, turn (a line runs along its own x), length.
TREELINES = [(4, 36, 0, 64), (4, -24, 0, 64), (-33, 6, 90, 56), (41, 6, 90, 56)]
# Hills on the horizon: x, z, length, height, turn.
HILLS = [(-20, 70, 70, 14, 8), (40, 66, 60, 11, -12), (-64, 10, 60, 12, 84), (74, 0, 60, 10, 96),
         (10, -58, 80, 9, 2)]


def rng(seed):
    """A small reproducible generator (the files come out the same on every run)."""
    state = [seed]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) % (1 << 31)
        return state[0] / float(1 << 31)
    return next_value


def recipe(path, comment, segments, parts):
    """A mesh recipe; `segments` goes round each round part (a part's fifth item overrides it)."""
    lines = [comment, "segments: %d" % segments, "parts:"]
    for shape, pos, scale, color, *own in parts:
        extra = ", segments: %d" % own[0] if own else ""
        lines.append("  - {shape: %s, position: %s, scale: %s, color: %s%s}" % (shape, vec(*pos), vec(*scale), vec(*color), extra))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def exterior_meshes(out):
    note = "# Written by scripts/make_house.py: edit the script, not this file."
    # Scenery dark against the haze, seen from the porch, the roof and the cutscenes, and drawn
    # (twice a frame) from every room that looks out: as coarse as its silhouettes allow. A
    # garden tree stands large in the porch's view; the tree line's tall crowns keep round tops
    # from 10 segments on (8 and fewer turn them into gables); the hills lie far in the haze.
    # A garden tree, 1 m tall and its crown 1 m across at a scale of 1 (the template scales it).
    recipe(os.path.join(out, "house_tree.yaml"),
           "# A garden tree at night: a trunk and a crown of three overlapping balls.\n" + note, 16, [
               ("cylinder", (0, 0.22, 0), (0.07, 0.22, 0.07), (0.12, 0.1, 0.08), 8),
               ("sphere", (0, 0.62, 0), (1.0, 0.62, 1.0), (0.08, 0.12, 0.07)),
               ("sphere", (0.22, 0.78, 0.1), (0.7, 0.45, 0.7), (0.07, 0.11, 0.06)),
               ("sphere", (-0.18, 0.82, -0.12), (0.6, 0.4, 0.6), (0.09, 0.13, 0.08)),
           ])
    # A tree line, 1 m long at a scale of 1: crowns of many heights along x.
    r = rng(7)
    parts = []
    n = 22
    for i in range(n):
        x = -0.5 + (i + 0.5) / n + (r() - 0.5) * 0.02
        h = 0.55 + 0.45 * r()
        wide = 0.045 + 0.03 * r()
        parts.append(("sphere", (x, h * 0.5, (r() - 0.5) * 0.04), (wide, h, wide * 1.2), (0.05, 0.08, 0.05)))
    recipe(os.path.join(out, "house_treeline.yaml"),
           "# A line of trees on the garden's edge, 1 long and 1 high at a scale of 1 (placed 10 to 18 m high).\n" + note, 10, parts)
    # A hill, 1 long at a scale of 1: a long low back with a shoulder each side.
    recipe(os.path.join(out, "house_hill.yaml"),
           "# A hill on the horizon, 1 long and 1 high at a scale of 1.\n" + note, 12, [
               ("sphere", (0, 0, 0), (1.0, 2.0, 0.5), (0.06, 0.07, 0.07)),
               ("sphere", (-0.32, 0, 0.05), (0.55, 1.4, 0.4), (0.07, 0.08, 0.07)),
               ("sphere", (0.36, 0, -0.05), (0.5, 1.2, 0.4), (0.06, 0.07, 0.06)),
           ])


def exterior(w):
    x0, x1, z0, z1 = GROUND
    # A hair off the walls and thin, so that no piece overlaps a room's box (the renderer's
    # rooms): out there it is outside, drawn only where a window or the front door shows it.
    g = 0.06
    fx0, fx1, fz0, fz1 = FOOTPRINT[0] - g, FOOTPRINT[1] + g, FOOTPRINT[2] - g, FOOTPRINT[3] + g
    t = 0.02
    y = GROUND_Y - t / 2
    w.group("Grounds")
    # Four pieces round the footprint, so that a view culls those behind it.
    for name, a, b, c, d in [("South", x0, x1, z0, fz0), ("North", x0, x1, fz1, z1),
                             ("West", x0, fx0, fz0, fz1), ("East", fx1, x1, fz0, fz1)]:
        w.box(name, (a + b) / 2, y, (c + d) / 2, b - a, t, d - c, "grass", collider=False, shadows=False)
    px0, px1, pz0, pz1 = PATH
    w.box("Path", (px0 + px1) / 2, GROUND_Y + 0.01 - t / 2, (pz0 + pz1) / 2, px1 - px0, t, pz1 - pz0, "gravel",
          collider=False, shadows=False)
    # The path on past the gate, as a drive into the dark.
    w.box("Drive", 0, GROUND_Y + 0.01 - t / 2, (z0 + pz0) / 2, 3.2, t, pz0 - z0, "gravel", collider=False, shadows=False)
    hx0, hx1, hz0, hz1 = HEDGE
    hy = GROUND_Y + HEDGE_H / 2
    w.group("Hedge")
    w.box("SouthWest", (hx0 - GATE) / 2, hy, hz0, -GATE - hx0, HEDGE_H, HEDGE_T, "hedge", collider=False, shadows=False)
    w.box("SouthEast", (GATE + hx1) / 2, hy, hz0, hx1 - GATE, HEDGE_H, HEDGE_T, "hedge", collider=False, shadows=False)
    w.box("North", (hx0 + hx1) / 2, hy, hz1, hx1 - hx0 + HEDGE_T, HEDGE_H, HEDGE_T, "hedge", collider=False, shadows=False)
    w.box("West", hx0, hy, (hz0 + hz1) / 2, HEDGE_T, HEDGE_H, hz1 - hz0, "hedge", collider=False, shadows=False)
    w.box("East", hx1, hy, (hz0 + hz1) / 2, HEDGE_T, HEDGE_H, hz1 - hz0, "hedge", collider=False, shadows=False)
    for side, gx in [("GatePostWest", -GATE - 0.15), ("GatePostEast", GATE + 0.15)]:
        w.box(side, gx, GROUND_Y + 0.9, hz0, 0.25, 1.8, 0.25, "dark_wood", collider=False, shadows=False)

    def placed(name, mesh, pos, turn, scale):
        w.lines.append("      - name: %s" % name)
        w.lines.append("        position: %s" % vec(*pos))
        if turn:
            w.lines.append("        rotation: %s" % vec(0, turn, 0))
        w.lines.append("        scale: %s" % vec(*scale))
        w.lines.append("        components:")
        w.lines.append("          - MeshRenderer: {mesh: %s, materials: [foliage], castShadows: false}" % mesh)

    w.group("Trees")
    for i, (x, z, h, r) in enumerate(TREES):
        placed("Tree%d" % (i + 1), "house_tree", (x, GROUND_Y, z), (i * 47) % 360, (2 * r, h, 2 * r))
    for i, (x, z, turn, length) in enumerate(TREELINES):
        placed("Line%d" % (i + 1), "house_treeline", (x, GROUND_Y, z), turn, (length, 11 + 3 * (i % 2), 40))
    w.group("Hills")
    for i, (x, z, length, h, turn) in enumerate(HILLS):
        w.lines.append("      - name: Hill%d" % (i + 1))
        w.lines.append("        position: %s" % vec(x, GROUND_Y - 1, z))
        w.lines.append("        rotation: %s" % vec(0, turn, 0))
        w.lines.append("        scale: %s" % vec(length, h, length))
        w.lines.append("        components:")
        w.lines.append("          - MeshRenderer: {mesh: house_hill, materials: [foliage], castShadows: false}")


def header(title, body):
    return "# " + title + "\n" + "\n".join("# " + l if l else "#" for l in body.split("\n")) + \
        "\n# Written by scripts/make_house.py: edit the script, not this file."


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "content", "templates", "house")
    os.makedirs(out, exist_ok=True)
    floors = {
        "G": ("HouseGround", "Ground", "The ground floor's shell: hall, living room, kitchen, corridor, bedroom,\nnursery and the stairwell, with the cellar stairs going down and the main stairs going up."),
        "F": ("HouseFirst", "First", "The first floor's shell: the upper corridor, master bedroom, bathroom, study,\nlibrary, playroom and the landing, with the attic stairs."),
        "B": ("HouseBasement", "Basement", "The basement's shell: the basement hall at the foot of the cellar stairs, the\ngenerator room, the security room and the store room."),
        "A": ("HouseAttic", "Attic", "The attic's shell: the attic and the loft with the roof door, the roof deck over\nthe west half of the house and the roofs."),
    }
    for level, (root, fname, text) in floors.items():
        w = Writer(root, header("House: " + fname.lower() + " floor.", text))
        for r in ROOMS:
            if r[1] == level:
                room_shell(w, r)
        for s in STAIRS:
            if s[1] == level:
                stairs(w, s)
        boxes(w, level)
        windows(w, level)
        reverb(w, level)
        visibility(w, level)
        shell(w, level)
        if level == "A":
            roof(w)
        w.write(os.path.join(out, fname + ".yaml"))
    w = Writer("HouseExterior", header("House: the night outside.", "The garden round the house, the path and the drive to the porch, the hedge and\nits gate, garden trees, tree lines and the hills on the horizon: seen from the porch, the roof\ndeck and the helicopter; no colliders, no shadows, no lights."))
    exterior(w)
    w.write(os.path.join(out, "Exterior.yaml"))
    exterior_meshes(os.path.join(os.path.dirname(__file__), "..", "content", "meshes"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the play field's authored content into assets/: the boards, the
ball templates, the colour schemes, the skin configuration, the level
templates and the level list. Deterministic: the same script writes the same
files. Run from anywhere:

    python3 tools/levelgen/levelgen.py [ASSETS_DIR]          write the files
    python3 tools/levelgen/levelgen.py --check [ASSETS_DIR]  exit 1 when a file differs

Units: a plain ball is 0.5 across; a board's inner tray is 9 x 9.6; x points
right on screen, z away from the camera, y up, the tray floor's top at y = 0.
"""

import colorsys
import hashlib
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---------------------------------------------------------------- helpers

def hex_to_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def rgb_to_hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, round(c * 255))) for c in rgb)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def r3(v):
    return [round(x, 3) for x in v]


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)


# ---------------------------------------------------------------- colours

# Material colour per BallColor, in enumeration order. The Light family is
# pastel (light, low saturation); the Metallic family shines (metallic flag).
BALL_COLORS = [
    ("Blue", "#1f63e8"), ("Green", "#2bb24c"), ("Orange", "#ff8a1f"), ("Pink", "#ff5fa8"),
    ("Purple", "#8a3fd1"), ("Red", "#e8302f"), ("Teal", "#14b5a6"), ("Yellow", "#ffd21f"),
    ("White", "#f2f2f2"), ("Black", "#2a2a2e"), ("Gray", "#8c8c90"), ("Tan", "#d2aa70"),
    ("Brown", "#8b5a2b"),
    ("LightBlue", "#a8ccff"), ("LightBrown", "#c9a27e"), ("LightGray", "#cfd3d8"),
    ("LightGreen", "#a6e8b0"), ("LightOrange", "#ffc99a"), ("LightPink", "#ffc2dc"),
    ("LightPurple", "#cdb3f0"), ("LightRed", "#ffa8a3"), ("LightTan", "#f0dcb8"),
    ("LightTeal", "#a3e6de"), ("LightYellow", "#fff1a8"),
    ("MetallicBlack", "#3a3d42"), ("MetallicBlue", "#2d5fb8"), ("MetallicBrown", "#9a6a3a"),
    ("MetallicGray", "#8f979f"), ("MetallicGreen", "#2f9a5a"), ("MetallicOrange", "#d9783a"),
    ("MetallicPink", "#e07aa8"), ("MetallicPurple", "#7d4bb8"), ("MetallicRed", "#c0303a"),
    ("MetallicTan", "#d8bf8a"), ("MetallicTeal", "#2aa39a"), ("MetallicWhite", "#dfe3e8"),
    ("MetallicYellow", "#e6b422"),
]
COLOR_RGB = {name: hex_to_rgb(h) for name, h in BALL_COLORS}


def label_color(rgb):
    """Labels stand over a light tray: very light colours are darkened."""
    h, s, v = colorsys.rgb_to_hsv(*rgb)
    if v > 0.8 and s < 0.45:
        return mix(rgb, BLACK, 0.35)
    return rgb


def color_schemes():
    schemes = []
    for name, h in BALL_COLORS:
        rgb = hex_to_rgb(h)
        metallic = name.startswith("Metallic")
        material = {"name": "Ball_" + name, "color": h}
        if metallic:
            material.update({"specular": 0.95, "shininess": 110, "rim": 0.55})
        elif name.startswith("Light"):
            material.update({"specular": 0.4, "shininess": 24, "rim": 0.3})
        schemes.append({
            "ballColor": name,
            "metallic": metallic,
            "BallColorMaterial": material,
            "BallHighlightColor": rgb_to_hex(mix(rgb, WHITE, 0.55)),
            "UIColor": rgb_to_hex(label_color(rgb)),
            "SpriteColor": h,
        })
    return {"ballColorSchemes": schemes}


# ---------------------------------------------------------------- ball templates

def part(mesh, color=None, **kw):
    p = {"mesh": mesh}
    if color is None:
        p["tinted"] = True
    else:
        p["color"] = color
    for key, value in kw.items():
        p[key] = r3(value) if isinstance(value, (list, tuple)) else value
    return p


DISC_SIDES = 10
# The ten-sided hulls flat balls collided as before reached this far beyond
# their points (their margin); their discs keep that outer size, so piles
# and landings stay as they were.
DISC_SKIN = 0.01
# Edges rounded by three eighths of the thickness: rounder ones would be
# cheaper still in contact (a flat polygon swept by half the thickness needs
# almost no depth search) but let released flat balls slide off into the
# next compartment more often; less round ones save nothing over the hull.
DISC_EDGE_SHARE = 3 / 8


def disc(radius, height):
    outer = height + 2 * DISC_SKIN
    return {"kind": "Disc", "radius": round(radius + DISC_SKIN, 3), "height": round(outer, 3), "segments": DISC_SIDES,
            "edgeRadius": round(outer * DISC_EDGE_SHARE, 4)}


# Every ball resists rolling a little, so a released ball stops within a few
# seconds instead of rolling across the floor, and is swept when it moves
# further in one step than its own size (released balls fall fast). A lower
# sliding friction than the engine's 0.5 lets a dropped pile slump into
# place at once instead of creeping and jostling for seconds.
ROLLING_FRICTION = 0.08
BALL_FRICTION = 0.3


def resting(template):
    out = {}
    for key, value in template.items():
        out[key] = value
        if key == "mass":
            out["collisionDetectionMode"] = "Continuous"
    out["collider"] = dict(template["collider"], material={"friction": BALL_FRICTION, "rollingFriction": ROLLING_FRICTION})
    return out


def plain_templates():
    t = []
    t.append({"name": "Ball_Sphere", "ballShape": "Sphere", "Height": 0.5, "mass": 1.0,
              "collider": {"kind": "Sphere", "radius": 0.25},
              "parts": [part("Sphere", radius=0.25, segments=24, rings=16)]})
    t.append({"name": "Ball_Cube", "ballShape": "Cube", "Height": 0.44, "mass": 1.2,
              "collider": {"kind": "Box", "size": [0.44, 0.44, 0.44]},
              "parts": [part("RoundedBox", size=[0.44, 0.44, 0.44], cornerRadius=0.06)]})
    t.append({"name": "Ball_Capsule", "ballShape": "Capsule", "Height": 0.5, "mass": 1.0,
              "collider": {"kind": "Capsule", "radius": 0.15, "height": 0.5},
              "parts": [part("Capsule", radius=0.15, height=0.5)]})
    # Flat shapes collide as ten-sided discs with rounded edges: round
    # cylinders rest badly under the tube's strong release gravity and sink
    # into piles, and roll away on their rims.
    t.append({"name": "Ball_Coin", "ballShape": "Coin", "Height": 0.2, "mass": 0.6,
              "collider": disc(0.25, 0.1),
              "parts": [part("Cylinder", radius=0.25, height=0.1, segments=32)]})
    t.append({"name": "Ball_Donut", "ballShape": "Donut", "Height": 0.22, "mass": 0.7,
              "collider": disc(0.25, 0.16),
              "parts": [part("Torus", ringRadius=0.17, tubeRadius=0.08)]})
    t.append({"name": "Ball_Ring", "ballShape": "Ring", "Height": 0.18, "mass": 0.5,
              "collider": disc(0.25, 0.1),
              "parts": [part("Ring", innerRadius=0.15, outerRadius=0.25, thickness=0.1)]})
    # The star lies flat: its thickness turned onto the vertical axis.
    t.append({"name": "Ball_Star", "ballShape": "Star", "Height": 0.22, "mass": 0.8,
              "collider": {"kind": "Convex", "fromPart": 0},
              "parts": [part("Star", outerRadius=0.27, innerRadius=0.12, thickness=0.16, rotation=[90, 0, 0])]})
    return {"ballTemplates": [resting(template) for template in t]}


# ---------------------------------------------------------------- skin objects
# Modelled about 0.2 across (radius 0.1): the drop scales skin balls by 2.5.

GLOSSY = {"specular": 0.6, "shininess": 40}
MATTE = {"specular": 0.15, "shininess": 10, "rim": 0.2}
GEM = {"specular": 1.0, "shininess": 160, "rim": 0.7, "faceted": True}
PLASTIC = {"specular": 0.7, "shininess": 60}


def sphere(color, radius=0.1, finish=GLOSSY, **kw):
    return part("Sphere", color, radius=radius, **finish, **kw)


def torus_seam(color, ring, tube=0.006, rotation=(0, 0, 0), **kw):
    return part("Torus", color, ringRadius=ring, tubeRadius=tube, rotation=list(rotation), **MATTE, **kw)


def leaf(color, position, rotation, scale=(0.05, 0.012, 0.028)):
    return sphere(color, radius=1.0, finish=MATTE, position=list(position), rotation=list(rotation),
                  scale=list(scale), segments=12, rings=8)


def stem(color, position, height=0.05, radius=0.008, rotation=(0, 0, 0)):
    return part("Cylinder", color, radius=radius, height=height, position=list(position),
                rotation=list(rotation), segments=8, **MATTE)


def fruit_objects():
    o = {}
    o["Apple"] = ("#d7262c", [sphere("#d7262c", scale=[1, 0.92, 1]),
                              stem("#6b4423", [0, 0.1, 0]),
                              leaf("#3fa34d", [0.03, 0.115, 0], [0, 0, 25])])
    # Curved and yellow: capsule segments along an arc, with brown tips.
    banana = []
    for i in range(5):
        a = math.radians(-50 + i * 25)
        banana.append(part("Capsule", "#f6d33c", radius=0.035, height=0.09,
                           position=[0.12 * math.sin(a), -0.12 * math.cos(a) + 0.09, 0],
                           rotation=[0, 0, math.degrees(a) + 90], **GLOSSY))
    banana.append(sphere("#5a3d1c", radius=0.014, finish=MATTE, position=[0.12 * math.sin(math.radians(-62)),
                                                                         -0.12 * math.cos(math.radians(-62)) + 0.09, 0]))
    banana.append(sphere("#5a3d1c", radius=0.014, finish=MATTE, position=[0.12 * math.sin(math.radians(62)),
                                                                         -0.12 * math.cos(math.radians(62)) + 0.09, 0]))
    o["Banana"] = ("#f6d33c", banana)
    o["Coconut"] = ("#7a4a26", [sphere("#7a4a26", finish=MATTE, segments=14, rings=10),
                                sphere("#3a2412", radius=0.012, finish=MATTE, position=[0.02, 0.095, 0.02]),
                                sphere("#3a2412", radius=0.012, finish=MATTE, position=[-0.025, 0.095, 0.01]),
                                sphere("#3a2412", radius=0.012, finish=MATTE, position=[0.0, 0.095, -0.028])])
    o["Orange"] = ("#ff8c1a", [sphere("#ff8c1a", finish={"specular": 0.35, "shininess": 20}),
                               sphere("#4c8a2e", radius=0.012, finish=MATTE, position=[0, 0.098, 0]),
                               leaf("#3fa34d", [0.025, 0.102, 0], [0, 0, 15], (0.035, 0.008, 0.02))])
    o["Lemon"] = ("#f7e03c", [sphere("#f7e03c", scale=[0.85, 0.85, 1.15]),
                              sphere("#e3c62a", radius=0.02, position=[0, 0, 0.115]),
                              sphere("#e3c62a", radius=0.02, position=[0, 0, -0.115])])
    o["Lime"] = ("#6cc24a", [sphere("#6cc24a", scale=[0.85, 0.85, 1.1]),
                             sphere("#4f9a34", radius=0.018, position=[0, 0, 0.108]),
                             sphere("#4f9a34", radius=0.018, position=[0, 0, -0.108])])
    o["Peach"] = ("#ffa27a", [sphere("#ffa27a", finish={"specular": 0.2, "shininess": 12}),
                              part("Torus", "#f08a68", ringRadius=0.1, tubeRadius=0.005, rotation=[90, 0, 0],
                                   scale=[1, 1, 1], **MATTE),
                              stem("#6b4423", [0, 0.1, 0], height=0.03),
                              leaf("#3fa34d", [0.03, 0.105, 0], [0, 0, 20])])
    o["Pear"] = ("#b5d33d", [sphere("#b5d33d", radius=0.085, position=[0, -0.03, 0]),
                             sphere("#b5d33d", radius=0.055, position=[0, 0.06, 0]),
                             stem("#6b4423", [0, 0.12, 0], height=0.05),
                             leaf("#3fa34d", [0.025, 0.13, 0], [0, 0, 30], (0.035, 0.008, 0.02))])
    crown = [part("Capsule", "#3f9a3a", radius=0.012, height=0.09, position=[0.02 * math.cos(a), 0.15, 0.02 * math.sin(a)],
                  rotation=[25 * math.sin(a), 0, -25 * math.cos(a)], **MATTE)
             for a in [i * 2 * math.pi / 6 for i in range(6)]]
    o["Pineapple"] = ("#e5a92b", [sphere("#e5a92b", scale=[0.85, 1.15, 0.85], finish=MATTE, segments=10, rings=8,
                                         faceted=True)] + crown)
    seeds = [sphere("#ffe98a", radius=0.007, finish=GLOSSY,
                    position=[0.092 * math.cos(i * 1.3), -0.04 + 0.03 * (i % 3), 0.092 * math.sin(i * 1.3)])
             for i in range(9)]
    o["Strawberry"] = ("#e0203a", [sphere("#e0203a", scale=[1, 1.1, 1]),
                                   part("Star", "#3f9a3a", outerRadius=0.07, innerRadius=0.03, thickness=0.01,
                                        points=6, position=[0, 0.105, 0], rotation=[90, 0, 0], **MATTE),
                                   stem("#3f9a3a", [0, 0.125, 0], height=0.03)] + seeds)
    ribs = [sphere("#f07c16", radius=1.0, scale=[0.05, 0.085, 0.1], rotation=[0, i * 30, 0],
                   position=[0.05 * math.cos(math.radians(i * 60)), 0, 0.05 * math.sin(math.radians(i * 60))])
            for i in range(6)]
    o["Pumpkin"] = ("#f07c16", [sphere("#f07c16", radius=0.095, scale=[1, 0.8, 1])] + ribs +
                    [stem("#5a7a2a", [0, 0.085, 0], height=0.04, radius=0.012)])
    # Dark stripes: thin lenses from end to end, turned about the long axis.
    stripes = [sphere("#1f6b2a", radius=1.0, scale=[0.022, 0.101, 0.1262], rotation=[0, 0, a], segments=12)
               for a in (0, 45, 90, 135)]
    o["Watermelon"] = ("#3aa046", [sphere("#3aa046", scale=[1, 0.85, 1.25])] + stripes)
    return o


GEM_CUTS = [
    # name, colour, segments, rings, scale
    ("Gem1", "#e0115f", 4, 2, [1, 1.2, 1]),    # ruby, octahedron
    ("Gem2", "#1f4fe0", 8, 3, [1, 0.8, 1]),    # sapphire, round brilliant
    ("Gem3", "#1fa85a", 6, 2, [0.9, 1.3, 0.9]),  # emerald, long hexagonal
    ("Gem4", "#9b3fd1", 6, 3, [1, 0.9, 1]),    # amethyst
    ("Gem5", "#ffc21f", 10, 3, [1, 0.75, 1]),  # topaz
    ("Gem6", "#e8f4ff", 8, 2, [1, 0.9, 1]),    # diamond
    ("Gem7", "#2fd1c8", 5, 2, [1, 1.1, 1]),    # aquamarine
    ("Gem8", "#ff6fb0", 12, 4, [1, 0.7, 1]),   # pink tourmaline
]


def gem_objects():
    o = {}
    for name, color, seg, rings, scale in GEM_CUTS:
        rgb = hex_to_rgb(color)
        body = sphere(color, finish=GEM, segments=seg, rings=rings, scale=scale)
        # A brighter table facet on top catches the light.
        table = part("Cylinder", rgb_to_hex(mix(rgb, WHITE, 0.45)), radius=0.045, height=0.01, segments=seg,
                     position=[0, 0.1 * scale[1] * 0.72, 0], **GEM)
        o[name] = (color, [body, table])
    return o


def vegetable_objects():
    o = {}
    eyes = [sphere("#6a4a2a", radius=0.01, finish=MATTE, position=p)
            for p in ([0.08, 0.03, 0.05], [-0.06, -0.02, 0.08], [0.02, 0.06, -0.09])]
    o["Potato"] = ("#c89a5a", [sphere("#c89a5a", finish=MATTE, scale=[1.15, 0.8, 0.9], segments=14, rings=10)] + eyes)
    o["Carrot"] = ("#f47a1f", [part("Capsule", "#f47a1f", radius=0.05, height=0.24, rotation=[0, 0, 90], **GLOSSY),
                               sphere("#f47a1f", radius=0.03, position=[-0.12, 0, 0]),
                               part("Capsule", "#3f9a3a", radius=0.01, height=0.08, position=[0.15, 0.02, 0],
                                    rotation=[0, 0, 60], **MATTE),
                               part("Capsule", "#3f9a3a", radius=0.01, height=0.08, position=[0.15, -0.01, 0.02],
                                    rotation=[30, 0, 100], **MATTE),
                               part("Capsule", "#3f9a3a", radius=0.01, height=0.08, position=[0.15, 0.0, -0.02],
                                    rotation=[-30, 0, 80], **MATTE)])
    o["Corn"] = ("#f5cf2a", [part("Capsule", "#f5cf2a", radius=0.055, height=0.24, rotation=[0, 0, 90],
                                  segments=10, faceted=True, **GLOSSY),
                             leaf("#6fb23a", [0.02, -0.03, 0.045], [20, 0, 0], (0.12, 0.01, 0.035)),
                             leaf("#6fb23a", [0.02, -0.03, -0.045], [-20, 0, 0], (0.12, 0.01, 0.035))])
    bumps = [sphere("#2f7a2a", radius=0.008, finish=MATTE, position=[x, 0.038 * math.cos(a), 0.038 * math.sin(a)])
             for x, a in [(-0.08, 0.3), (-0.03, 1.9), (0.02, 3.6), (0.07, 5.0), (-0.05, 4.4), (0.05, 2.6)]]
    o["Cucumber"] = ("#3f8f34", [part("Capsule", "#3f8f34", radius=0.045, height=0.26, rotation=[0, 0, 90], **GLOSSY)]
                     + bumps)
    return o


def seam_ball(color, seam_color, seams, extra=()):
    parts = [sphere(color, finish={"specular": 0.3, "shininess": 16})]
    for rotation, ring in seams:
        parts.append(torus_seam(seam_color, ring, rotation=rotation))
    parts.extend(extra)
    return parts


def icosahedron_points(radius):
    phi = (1 + 5 ** 0.5) / 2
    raw = [(-1, phi, 0), (1, phi, 0), (-1, -phi, 0), (1, -phi, 0), (0, -1, phi), (0, 1, phi),
           (0, -1, -phi), (0, 1, -phi), (phi, 0, -1), (phi, 0, 1), (-phi, 0, -1), (-phi, 0, 1)]
    n = math.sqrt(1 + phi * phi)
    return [[radius * x / n, radius * y / n, radius * z / n] for x, y, z in raw]


def sports_objects():
    o = {}
    o["Basketball"] = ("#e8731f", seam_ball("#e8731f", "#2a1a10",
                                            [((0, 0, 0), 0.1), ((90, 0, 0), 0.1), ((0, 0, 90), 0.1)]))
    patches = [sphere("#1a1a1a", radius=0.026, finish=MATTE, position=p, segments=5, rings=3, faceted=True)
               for p in icosahedron_points(0.088)]
    o["Soccerball"] = ("#f4f4f4", [sphere("#f4f4f4", finish={"specular": 0.4, "shininess": 24})] + patches)
    o["Volleyball"] = ("#f4f1e0", seam_ball("#f4f1e0", "#1f4fb0",
                                            [((90, 0, 0), 0.1), ((90, 60, 0), 0.1), ((90, 120, 0), 0.1)],
                                            extra=[sphere("#f6d33c", radius=1.0, scale=[0.04, 0.1005, 0.1005])]))
    laces = [part("Box", "#ffffff", size=[0.01, 0.006, 0.03], position=[x, 0.074, 0], **MATTE)
             for x in (-0.03, -0.01, 0.01, 0.03)]
    o["Football"] = ("#8a4a22", [sphere("#8a4a22", scale=[1.45, 0.75, 0.75], finish={"specular": 0.3, "shininess": 16}),
                                 part("Box", "#ffffff", size=[0.09, 0.006, 0.008], position=[0, 0.075, 0], **MATTE)]
                     + laces)
    gores = [sphere(c, radius=1.0, scale=[0.035, 0.101, 0.101], rotation=[0, a, 0])
             for c, a in (("#e8302f", 0), ("#1f63e8", 60), ("#ffd21f", 120))]
    o["Beachball"] = ("#f4f4f4", [sphere("#f4f4f4", finish=PLASTIC)] + gores +
                      [sphere("#f4f4f4", radius=0.02, position=[0, 0.095, 0])])
    o["Baseball"] = ("#f4f1ea", seam_ball("#f4f1ea", "#d2262c",
                                          [((60, 0, 20), 0.097), ((-60, 0, -20), 0.097)]))
    o["Tennisball"] = ("#cfe83a", seam_ball("#cfe83a", "#ffffff",
                                            [((55, 0, 0), 0.097), ((-55, 90, 0), 0.097)]))
    dimples = [sphere("#c8c8c8", radius=0.01, finish=MATTE, position=p) for p in icosahedron_points(0.096)]
    o["Golfball"] = ("#fafafa", [sphere("#fafafa", radius=0.095, finish={"specular": 0.5, "shininess": 30})] + dimples)
    return o


CANDIES = [
    # name, wrapper colour, body mesh, stripe colour
    ("Candy1", "#ff4f6f", "Sphere", "#ffffff"),
    ("Candy2", "#3fb8ff", "Sphere", "#ffe14f"),
    ("Candy3", "#7bd84a", "Capsule", "#ffffff"),
    ("Candy4", "#b45bff", "Capsule", "#ffd0f0"),
    ("Candy5", "#ffb02f", "RoundedBox", "#ff5f3f"),
    ("Candy6", "#ff6fcf", "RoundedBox", "#ffffff"),
    ("Candy7", "#2fd1b0", "Cylinder", "#ffffff"),
    ("Candy8", "#ff3f3f", "Cylinder", "#3f9a3a"),
]


def candy_objects():
    o = {}
    for name, color, body, stripe in CANDIES:
        if body == "Sphere":
            core = sphere(color, radius=0.075, finish=PLASTIC)
        elif body == "Capsule":
            core = part("Capsule", color, radius=0.06, height=0.17, rotation=[0, 0, 90], **PLASTIC)
        elif body == "RoundedBox":
            core = part("RoundedBox", color, size=[0.14, 0.1, 0.1], cornerRadius=0.03, **PLASTIC)
        else:
            core = part("Cylinder", color, radius=0.065, height=0.09, rotation=[0, 0, 90], segments=20, **PLASTIC)
        parts = [core,
                 torus_seam(stripe, 0.062, tube=0.01, rotation=(0, 0, 90), position=[0.02, 0, 0]),
                 torus_seam(stripe, 0.062, tube=0.01, rotation=(0, 0, 90), position=[-0.02, 0, 0])]
        # The twisted wrapper ends: a short neck and a flared fan on each side.
        for side in (1, -1):
            parts.append(part("Cylinder", color, radius=0.014, height=0.03, rotation=[0, 0, 90],
                              position=[side * 0.09, 0, 0], segments=10, **PLASTIC))
            parts.append(sphere(color, radius=1.0, scale=[0.012, 0.055, 0.055], position=[side * 0.12, 0, 0],
                                finish=PLASTIC, segments=8, rings=6, faceted=True))
        o[name] = (color, parts)
    return o


ELONGATED = {"Banana", "Carrot", "Corn", "Cucumber", "Football", "Candy1", "Candy2", "Candy3", "Candy4", "Candy5", "Candy6", "Candy7",
             "Candy8"}
SKIN_ORDER = ["Apple", "Banana", "Coconut", "Orange", "Lemon", "Lime", "Peach", "Pear", "Pineapple", "Strawberry",
              "Pumpkin", "Watermelon", "Gem1", "Gem2", "Gem3", "Gem4", "Gem5", "Gem6", "Gem7", "Gem8", "Potato",
              "Carrot", "Corn", "Cucumber", "Basketball", "Soccerball", "Volleyball", "Football", "Beachball",
              "Baseball", "Tennisball", "Golfball", "Candy1", "Candy2", "Candy3", "Candy4", "Candy5", "Candy6",
              "Candy7", "Candy8"]


def skin_object_entries():
    looks = {}
    for group in (fruit_objects(), gem_objects(), vegetable_objects(), sports_objects(), candy_objects()):
        looks.update(group)
    entries = []
    for name in SKIN_ORDER:
        color, parts = looks[name]
        rgb = hex_to_rgb(color)
        if name in ELONGATED:
            collider = {"kind": "Box", "size": [0.26, 0.11, 0.11]}
            height = 0.3
        else:
            collider = {"kind": "Sphere", "radius": 0.1}
            height = 0.5
        parts[0]["name"] = "Skin_" + name
        entries.append({
            "skinObject": name,
            "skinObjectTemplate": resting({"name": "Skin_" + name, "ballShape": "Sphere", "Height": height,
                                           "mass": 1.0, "collider": collider, "parts": parts}),
            "UIColor": rgb_to_hex(label_color(rgb)),
            "SpriteColor": color,
            "BoardMat": {"name": "Board_" + name, "color": rgb_to_hex(mix(rgb, WHITE, 0.6)), "specular": 0.2,
                         "shininess": 12},
            "SkinObjectIcon": "Skin/Icons/%s.png" % name,
        })
    return entries


def skin_packs():
    def pack(name, skins, coming=False, after=0):
        return {"name": name, "ComingSoon": coming, "packIcon": "Skin/Packs/%s.png" % name.replace(" ", ""),
                "skinsInPack": skins, "availableForRandomSelection": not coming, "availableAfterLevel": after,
                "availableAfterLevelRangeStart": after, "availableAfterLevelRangeEnd": after + 20,
                "autoEnableAfterLevel": 0}
    return [
        pack("Classic", []),
        pack("Fruits", ["Apple", "Banana", "Orange", "Lemon", "Peach", "Pear", "Strawberry", "Watermelon"], after=3),
        pack("Gems", ["Gem1", "Gem2", "Gem3", "Gem4", "Gem5", "Gem6", "Gem7", "Gem8"], after=5),
        pack("Sports", ["Basketball", "Soccerball", "Volleyball", "Football", "Beachball", "Baseball", "Tennisball",
                        "Golfball"], after=8),
        pack("Candies", ["Candy1", "Candy2", "Candy3", "Candy4", "Candy5", "Candy6", "Candy7", "Candy8"], after=10),
        pack("Harvest", ["Potato", "Carrot", "Corn", "Cucumber", "Pumpkin", "Apple", "Pear", "Watermelon"], after=12),
        pack("Tropical", ["Coconut", "Pineapple", "Banana", "Lime", "Watermelon", "Orange", "Peach", "Lemon"], after=15),
        pack("Gems Deluxe", ["Gem6", "Gem3", "Gem8", "Gem5", "Gem2", "Gem1", "Gem7", "Gem4"], after=18),
        pack("Ball Games", ["Soccerball", "Basketball", "Tennisball", "Golfball", "Baseball", "Volleyball",
                              "Beachball", "Football"], after=20),
        pack("Sweet Mix", ["Candy5", "Strawberry", "Candy2", "Lemon", "Candy8", "Peach", "Candy7", "Candy1"], after=22),
        pack("Orchard", ["Apple", "Pear", "Peach", "Lemon", "Lime", "Strawberry", "Orange", "Banana"], after=25),
        pack("Winter", ["Golfball", "Gem6", "Coconut"], coming=True, after=30),
        pack("Ocean", [], coming=True, after=35),
    ]


# ---------------------------------------------------------------- boards

INNER_W, INNER_D = 9.0, 9.6
RIM_T, RIM_H = 0.25, 1.0
DIV_T, DIV_H = 0.16, 0.5
TRAY_T = 0.2        # the visible tray's thickness below the floor
# The tray's solid body reaches this deep below the floor: balls released from
# the tube fall about 0.4 units per physics step, more than a flat ball is
# thick, so a thin floor would let them through.
TRAY_SOLID_T = 0.9
GROUND_TOP = -1.2   # the surface under the board, below the tray's solid body


def box(center, size):
    return {"center": r3(center), "size": r3(size)}


def compartment(x0, x1, z0, z1):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    nx = max(1, min(3, int((w - 1.0) / 0.9) + 1))
    nz = max(1, min(3, int((d - 1.0) / 0.9) + 1))
    points = []
    for iz in range(nz):
        for ix in range(nx):
            px = cx if nx == 1 else x0 + 0.5 + (w - 1.0) * ix / (nx - 1)
            pz = cz if nz == 1 else z0 + 0.5 + (d - 1.0) * iz / (nz - 1)
            points.append(r3([px, 0, pz]))
    # Start the cursor's first ball (point 1) near the centre: rotate the centre point to index 1.
    centre = min(range(len(points)), key=lambda i: (points[i][0] - cx) ** 2 + (points[i][2] - cz) ** 2)
    if len(points) > 1:
        points.insert(1, points.pop(centre))
    return {
        "area": box([cx, 0.25, cz], [w, 0.5, d]),
        "floor": box([cx, 0.01, cz], [w - 0.1, 0.02, d - 0.1]),
        # Reaches into the floor: a flat ball landing fast sinks in for a moment.
        "trigger": box([cx, 0.25, cz], [w - 0.3, 1.1, d - 0.3]),
        "dropPoints": points,
        "labelPosition": r3([cx, 1.1, z1 - 0.35]),
    }


def board(name, rows, transparent=False):
    homes, dividers = [], []
    half_w, half_d = INNER_W / 2, INNER_D / 2
    row_d = INNER_D / len(rows)
    # Rows run from the far edge (top of the screen) towards the camera.
    for r, columns in enumerate(rows):
        z1 = half_d - r * row_d
        z0 = z1 - row_d
        col_w = INNER_W / columns
        for c in range(columns):
            x0 = -half_w + c * col_w
            x1 = x0 + col_w
            homes.append(compartment(x0 + (DIV_T / 2 if c > 0 else 0), x1 - (DIV_T / 2 if c < columns - 1 else 0),
                                     z0 + (DIV_T / 2 if r < len(rows) - 1 else 0), z1 - (DIV_T / 2 if r > 0 else 0)))
            if c > 0:
                dividers.append(dict(box([x0, DIV_H / 2, (z0 + z1) / 2], [DIV_T, DIV_H, row_d]),
                                     transparent=transparent))
        if r > 0:
            dividers.append(dict(box([0, DIV_H / 2, z1], [INNER_W, DIV_H, DIV_T]), transparent=transparent))
    return tray_board(name, homes, dividers)


def tray_board(name, homes, dividers):
    """The tray, its rim, the ground and the tube's start around the given compartments and dividers."""
    half_w, half_d = INNER_W / 2, INNER_D / 2
    outer_w, outer_d = INNER_W + 2 * RIM_T, INNER_D + 2 * RIM_T
    rim = [box([0, RIM_H / 2, half_d + RIM_T / 2], [outer_w, RIM_H, RIM_T]),
           box([0, RIM_H / 2, -half_d - RIM_T / 2], [outer_w, RIM_H, RIM_T]),
           box([half_w + RIM_T / 2, RIM_H / 2, 0], [RIM_T, RIM_H, INNER_D]),
           box([-half_w - RIM_T / 2, RIM_H / 2, 0], [RIM_T, RIM_H, INNER_D])]
    return {
        "name": name,
        "tray": box([0, -TRAY_T / 2, 0], [outer_w, TRAY_T, outer_d]),
        "trayCollider": box([0, -TRAY_SOLID_T / 2, 0], [outer_w, TRAY_SOLID_T, outer_d]),
        "cornerRadius": 0.2,
        "homeCompartments": homes,
        "dividers": [dict(w, transparent=False) for w in rim] + dividers,
        "DropPoints": [r3([h["area"]["center"][0], 0, h["area"]["center"][2]]) for h in homes],
        "surface": box([0, GROUND_TOP - 0.1, 0], [60, 0.2, 60]),
        "surfaceTrigger": box([0, GROUND_TOP + 0.15, 0], [60, 0.3, 60]),
        "magTubeStartPosition": r3([0, 0, -half_d - RIM_T - 0.65]),
    }


def cell_board(name, grid, cells, transparent=False):
    """A board cut into rectangles of a grid: cells are (column, row, columns wide, rows deep), row 0 at the far
    edge. The cells cover the tray; each one's right and near edges inside the tray carry a divider."""
    columns, rows = grid
    cell_w, cell_d = INNER_W / columns, INNER_D / rows
    half_w, half_d = INNER_W / 2, INNER_D / 2
    homes, dividers = [], []
    for c, r, w, d in cells:
        x0, x1 = -half_w + c * cell_w, -half_w + (c + w) * cell_w
        z1, z0 = half_d - r * cell_d, half_d - (r + d) * cell_d
        inner = DIV_T / 2
        homes.append(compartment(x0 + (inner if c > 0 else 0), x1 - (inner if c + w < columns else 0),
                                 z0 + (inner if r + d < rows else 0), z1 - (inner if r > 0 else 0)))
        if c + w < columns:
            dividers.append(dict(box([x1, DIV_H / 2, (z0 + z1) / 2], [DIV_T, DIV_H, z1 - z0 + DIV_T]),
                                 transparent=transparent))
        if r + d < rows:
            dividers.append(dict(box([(x0 + x1) / 2, DIV_H / 2, z0], [x1 - x0 + DIV_T, DIV_H, DIV_T]),
                                 transparent=transparent))
    return tray_board(name, homes, dividers)


# Boards in index order (levels name them by index): rows of equal compartments, then shapes cut from a grid.
BOARDS = [
    ("Board2", [2], False),
    ("Board3", [3], False),
    ("Board4", [2, 2], False),
    ("Board5", [2, 3], False),
    ("Board6", [3, 3], False),
    ("Board4Columns", [4], True),
    ("Board6Rows", [2, 2, 2], True),
    # One tall compartment on the left, two stacked on the right.
    ("Board3Split", ((2, 2), [(0, 0, 1, 2), (1, 0, 1, 1), (1, 1, 1, 1)]), False),
    # A big square in the far left corner with an L of four small ones around it.
    ("Board5L", ((3, 3), [(0, 0, 2, 2), (2, 0, 1, 1), (2, 1, 1, 1), (0, 2, 2, 1), (2, 2, 1, 1)]), False),
    # A T: the bar across the far edge and the stem down the middle, two small ones either side of the stem.
    ("Board6T", ((4, 3), [(0, 0, 4, 1), (0, 1, 1, 1), (1, 1, 2, 2), (3, 1, 1, 1), (0, 2, 1, 1), (3, 2, 1, 1)]),
     False),
    # Four narrow ones over three wide ones.
    ("Board7", ((12, 2), [(0, 0, 3, 1), (3, 0, 3, 1), (6, 0, 3, 1), (9, 0, 3, 1),
                          (0, 1, 4, 1), (4, 1, 4, 1), (8, 1, 4, 1)]), True),
    # Three, two, three rows.
    ("Board8", ((6, 3), [(0, 0, 2, 1), (2, 0, 2, 1), (4, 0, 2, 1), (0, 1, 3, 1), (3, 1, 3, 1),
                         (0, 2, 2, 1), (2, 2, 2, 1), (4, 2, 2, 1)]), False),
]


def make_board(name, layout, transparent):
    if isinstance(layout, tuple):
        grid, cells = layout
        return cell_board(name, grid, cells, transparent)
    return board(name, layout, transparent)


def compartment_count(layout):
    return len(layout[1]) if isinstance(layout, tuple) else sum(layout)


BOARD_COMPARTMENTS = [compartment_count(layout) for _, layout, _ in BOARDS]


def smallest_compartment(layout):
    homes = make_board("", layout, False)["homeCompartments"]
    return min(h["area"]["size"][0] * h["area"]["size"][2] for h in homes)


BOARD_SMALLEST_AREA = [smallest_compartment(layout) for _, layout, _ in BOARDS]


# ---------------------------------------------------------------- levels

EARLY_COLORS = ["Blue", "Red", "Yellow", "Green", "Purple", "Orange", "Pink", "Teal"]
TRAY_TINTS = ["#f4f6fb", "#e8f1ff", "#e9fbf1", "#f3ecff", "#fff2e8", "#fffbe6", "#eef7f9"]
GROUND = ["#cfe3f7", "#d6f0e0", "#e6dcf5", "#f7e0d0", "#f5efc8", "#d3ecef"]
SKY = ["#bfe3ff", "#d8f5e6", "#efe2ff", "#ffe6d6", "#fff6cc", "#d8f3f6"]
SHAPES = ["Sphere", "Cube", "Capsule", "Coin", "Donut", "Ring", "Star"]
MODES = ["Random", "Swap", "RandomFromList", "SwapFromList"]

# The first ten: one new idea at a time, counts growing gently.
EARLY = [
    # board, count, shape, mode, scales
    (0, 20, "Sphere", "Random", None),
    (0, 30, "Sphere", "Swap", None),
    (1, 36, "Sphere", "Random", None),
    (1, 45, "Cube", "Swap", None),
    (2, 48, "Sphere", "Random", None),
    (2, 60, "Coin", "SwapFromList", None),
    (1, 60, "Capsule", "RandomFromList", None),
    (2, 72, "Sphere", "Random", [0.85, 1.0, 1.2]),
    (5, 80, "Donut", "Swap", None),
    (3, 75, "Sphere", "Random", None),
]


def pick_colors(rng, count, level_number, families=None):
    pool = EARLY_COLORS if level_number <= 10 else [name for name, _ in BALL_COLORS]
    if level_number <= 10:
        return pool[:count] if level_number % 2 else pool[count:count * 2] if count * 2 <= len(pool) else pool[:count]
    if families:
        pool = [name for name in pool if name.startswith(families)]
    for apart in (0.35, 0.3):
        for _ in range(200):
            chosen = []
            candidates = pool[:]
            rng.shuffle(candidates)
            for name in candidates:
                if all(distance(COLOR_RGB[name], COLOR_RGB[c]) >= apart for c in chosen):
                    chosen.append(name)
                if len(chosen) == count:
                    return chosen
    raise RuntimeError("no distinct colours for level %d" % level_number)


# LightGray sits close to most pastels, so random picks all but never keep it.
# It stands in for a near-white (which it reads better than against the pale
# trays) in every other later level where all the other colours stay as clear
# of it as picked colours stay of each other.
LIGHT_GRAY_STANDS_IN_FOR = ("White", "MetallicWhite")


def with_light_gray(colors, level_number):
    if level_number <= 10 or level_number % 2 == 0 or "LightGray" in colors:
        return colors
    gray = COLOR_RGB["LightGray"]
    for i, name in enumerate(colors):
        others = colors[:i] + colors[i + 1:]
        if name in LIGHT_GRAY_STANDS_IN_FOR and all(distance(gray, COLOR_RGB[c]) >= 0.35 for c in others):
            return colors[:i] + ["LightGray"] + colors[i + 1:]
    return colors


# After the first ten, a pool of templates that rotates every board, shape, drop mode and scale mix with counts
# spread from light to full; where each lands on the curve is decided by how hard the built-in player found it.
POOL_COUNT = 200
# Boards in the order the pool visits them, the new shapes among the old.
POOL_BOARDS = [1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 0]
# Showpieces: every shape once at 200 balls on the biggest boards, in the pastel and shining families together.
SHOWPIECE_EVERY = 29


def pool_plan(j):
    """Pool template j (0-based): board, count, shape, mode, scales, colour families."""
    if j % SHOWPIECE_EVERY == SHOWPIECE_EVERY - 1:
        s = j // SHOWPIECE_EVERY
        board_index = (10, 11)[s % 2]
        return board_index, 200, SHAPES[s % len(SHAPES)], MODES[s % len(MODES)], None, ("Light", "Metallic")
    board_index = POOL_BOARDS[j % len(POOL_BOARDS)]
    k = BOARD_COMPARTMENTS[board_index]
    shape = SHAPES[(j + j // len(POOL_BOARDS)) % len(SHAPES)]
    mode = MODES[(j + j // 7) % len(MODES)]
    # Counts climb over the pool with a wobble, so each board and shape comes both light and heavy.
    count = 40 + (j * 150) // POOL_COUNT + ((j * 37) % 5) * 10
    count = max(k * 8, min(200, count))
    count -= count % k
    scales = None
    if j % 5 == 0:
        scales = [0.8, 1.0, 1.3]
    elif j % 5 == 2 and shape in ("Sphere", "Cube") and count // k <= 4 * BOARD_SMALLEST_AREA[board_index]:
        # Big balls only where the smallest compartment holds its share of them.
        scales = [1.0, 1.5]
    return board_index, count, shape, mode, scales, None


def level(number, rng):
    families = None
    if number <= 10:
        board_index, count, shape, mode, scales = EARLY[number - 1]
    else:
        board_index, count, shape, mode, scales, families = pool_plan(number - 11)
    k = BOARD_COMPARTMENTS[board_index]
    data = {
        "ballDropMode": mode,
        "multiScalleBallMode": "Alternate" if scales and number % 2 else "Random",
        "ballShape": shape,
        "BallCount": count,
        "ReducedBeadCount": int(count * 0.75),
        "BallScale": 1.0 if count <= 150 else 0.9,
        "BallScales": scales or [],
        "colorsInLevel": with_light_gray(pick_colors(rng, k, number, families), number),
        "randomDropPointIndexes": [],
        "swapDropPointIndexes": [],
        "colorIndexesToExclude": [],
        "boardIndex": board_index,
        "magTubeIndex": 0,
        "enableSurface": True,
        "surfaceMaterial": {"name": "Surface", "color": "#ffffff", "specular": 0.1, "shininess": 8, "rim": 0.1},
        "surfaceColor": GROUND[number % len(GROUND)],
        "backgroundColor": SKY[number % len(SKY)],
        "boardColor": TRAY_TINTS[number % len(TRAY_TINTS)],
        "boardRotationSpeed": 0,
        "AlternateBoardABTestName": "",
        "AlternateBoardIndex": board_index,
    }
    if mode == "RandomFromList":
        # Every other compartment, so the balls start heaped on part of the board.
        data["randomDropPointIndexes"] = list(range(0, k, 2)) if k > 2 else [0]
    if mode == "SwapFromList":
        # Each kind lands in the compartment across the board from its own.
        data["swapDropPointIndexes"] = [k - 1 - j if k - 1 - j != j else (j + 1) % k for j in range(k)]
    return data


TEMPLATE_COUNT = len(EARLY) + POOL_COUNT


# ---------------------------------------------------------------- the difficulty curve

PROOF_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "playability.json")
PROOF_SEEDS = [1, 2, 3]


def level_text(value):
    return json.dumps(value, indent=2) + "\n"


def fingerprint(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:12]


def read_proofs(path=PROOF_TABLE):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f).get("templates", {})


def proven(entry, text):
    """The template's entry covers its current content with a win on every proof seed and in skin mode."""
    if not entry or entry.get("fingerprint") != fingerprint(text):
        return False
    runs = entry.get("runs", [])
    seeds = {r["seed"] for r in runs if r["won"] and not r.get("skin")}
    return set(PROOF_SEEDS) <= seeds and all(r["won"] for r in runs) and any(r.get("skin") for r in runs)


def difficulty(entry):
    """How hard the built-in player found a template, from its colour-mode runs: game seconds to the win, plus a
    second for every two hovers (each trip of the tube) and two for every captured ball that did not land home."""
    runs = [r for r in entry["runs"] if not r.get("skin")]
    per_run = [r["sim"] + 0.5 * r["hovers"] + 2.0 * max(0, r["captured"] - r["landed"]) for r in runs]
    return round(sum(per_run) / len(per_run), 2)


def estimated_difficulty(data):
    """Before a proof: about what a proven template of that many balls scores."""
    return 0.45 * data["BallCount"]


# Every third level a peak: WAVE ranks harder than the climb, the two after it half that easier.
WAVE = 12


def curve_order(scores):
    """Orders the pool's files on a climbing curve in waves: sorted by score, then dealt onto positions whose
    target rank is the position plus a peak on every third one."""
    by_score = sorted(scores, key=lambda name: (scores[name], name))
    n = len(by_score)
    targets = [(p + (WAVE if p % 3 == 0 else -WAVE / 2), p) for p in range(n)]
    order = [None] * n
    for (_, position), name in zip(sorted(targets), by_score):
        order[position] = name
    return order


def generate(assets):
    """Writes every file under `assets`; returns their paths relative to it."""
    written = []

    def out(relative, value):
        write_json(os.path.join(assets, relative), value)
        written.append(relative)

    out("colors.json", color_schemes())
    out("balls.json", plain_templates())
    out("SkinConfig.json", {"skinObjects": skin_object_entries(), "skinPacks": skin_packs()})
    board_files = []
    for name, layout, transparent in BOARDS:
        out("boards/%s.json" % name, make_board(name, layout, transparent))
        board_files.append("boards/%s.json" % name)
    out("boards/index.json", {"boards": board_files})
    rng = random.Random(20240611)
    proofs = read_proofs()
    early, scores = [], {}
    for number in range(1, TEMPLATE_COUNT + 1):
        relative = "levels/%d.json" % number
        data = level(number, rng)
        out(relative, data)
        if number <= len(EARLY):
            early.append(relative)
            continue
        entry = proofs.get(relative)
        scores[relative] = difficulty(entry) if proven(entry, level_text(data)) else estimated_difficulty(data)
    out("LevelConfig.json", {"levels": early + curve_order(scores), "bonusLevels": []})
    return written


def unproven(assets):
    """Level files of assets/ without a current proof in the table."""
    proofs = read_proofs()
    missing = []
    for number in range(1, TEMPLATE_COUNT + 1):
        relative = "levels/%d.json" % number
        with open(os.path.join(assets, relative), encoding="utf-8") as f:
            if not proven(proofs.get(relative), f.read()):
                missing.append(relative)
    return missing


def check(assets):
    import tempfile
    with tempfile.TemporaryDirectory() as fresh:
        stale = []
        for relative in generate(fresh):
            target = os.path.join(assets, relative)
            with open(os.path.join(fresh, relative), encoding="utf-8") as f:
                expected = f.read()
            current = None
            if os.path.exists(target):
                with open(target, encoding="utf-8") as f:
                    current = f.read()
            if current != expected:
                stale.append(relative)
    for relative in stale:
        print("levelgen: %s differs from the generator" % relative)
    missing = [] if stale else unproven(assets)
    for relative in missing:
        print("levelgen: %s has no proof by the built-in player for its content (scripts/playability "
              "--write-table)" % relative)
    return 1 if stale or missing else 0


def main():
    args = sys.argv[1:]
    checking = "--check" in args
    args = [a for a in args if a != "--check"]
    assets = os.path.abspath(args[0]) if args else os.path.join(ROOT, "assets")
    if checking:
        sys.exit(check(assets))
    generate(assets)
    print("levelgen: wrote %d levels, %d boards, the colours, balls and skins into %s"
          % (TEMPLATE_COUNT, len(BOARDS), assets))
    missing = unproven(assets)
    if missing:
        print("levelgen: %d templates have no proof for their content yet (placed by ball count): "
              "run scripts/playability --write-table" % len(missing))


if __name__ == "__main__":
    main()

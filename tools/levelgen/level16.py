#!/usr/bin/env python3
"""Level 16, the fridge (Level16): assets/Levels/Level16.json and its art under assets/art/fridge/. Written by
generate.py.

View1 is a tall white fridge in a kitchen. Closed, its front is dusty, greasy and smudged; the handle is
missing. Open (FridgeOpen), the freezer is caked with ice, rubbish lies on the glass shelves, mice run over
the crisper and melt water stands on the floor of the fridge and on the door. View2 is the counter where the
shelf and the crisper box are washed. At the end the fridge is filled, closed, and a magnet goes on the door.

The class's steps of other fridges (12, 13, 17, 21 to 25, the parts, fruit and decorations counts) get their
objects in the inactive Spares group, so every field is set and nothing of them shows."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (CLODS, backdrop, bind, box, circle, comp, disabled, dustbin, hint_sprite,  # noqa: E402
                    main, node, pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import wiper as common_wiper  # noqa: E402

art_ref = art_in("fridge")
fsurface = level_surface(art_ref, brush_scale=1.6)
PPU = 200
WAIT = 8  # tools wait at local x 8 (off screen right) and leave there

# The fridge's canvas: 580 x 1080 px (2.9 x 5.4 units) centred at FRIDGE.
FRIDGE = (0.0, -0.4)
FW, FH = 580, 1080
BODY = [10, 10, 560, 1060]           # the front's rectangle on the canvas
FREEZER = [40, 40, 500, 250]         # the freezer compartment inside (x, y, w, h)
MAINBOX = [40, 310, 500, 730]        # the main compartment inside
SHELF_Y = [520, 720, 900]            # the glass shelves, canvas y
DOOR_X = 1.75                        # the open door's centre, world x


def cy(y):
    """Canvas y (px, down) to world y."""
    return FRIDGE[1] + (FH / 2 - y) / PPU


def cx(x):
    return FRIDGE[0] + (x - FW / 2) / PPU


MAIN = zoom(0, -0.3, 3.6)
Z_FRONT = zoom(0, -0.4, 3.3)      # the whole closed front for the five tools
Z_ICE = zoom(0, 0.2, 2.7)       # the freezer, with the shelves below in view
Z_INSIDE = zoom(0, -0.6, 3.3)     # the open fridge: rubbish, mice, trays, the inside tools
Z_TRAYS = zoom(0, -0.5, 3.0)      # View2: the shelf and the crisper on the counter
Z_FILL = zoom(0, -0.3, 3.6)
Z_DECOR = zoom(0, -0.6, 3.3)
FRONT_CLAMP = (-1.4, 1.4, -2.9, 2.0)
INSIDE_CLAMP = (-1.3, 1.3, -2.8, 2.0)


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def front(fill, comment, name="dirt"):
    """A layer over the fridge's front, on the fridge's canvas."""
    return {"size": [FW, FH], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{"name": name, "shape": "roundrect", "rect": BODY, "radius": 40, **fill}]}


def inside(layers, comment):
    return {"size": [FW, FH], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def icon(name, layers):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": layers}


def art():
    a = {}
    a["kitchen"] = {"size": [1000, 1800], "pixelsPerUnit": 100,
                    "comment": "a kitchen: pale green tiles, a wall cupboard and a worktop beside the fridge, a floor",
                    "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 1000, 1300], "gradient": ["#E8F1E4", "#CFE0CC"]},
        {"name": "tiles", "shape": "line", "points": [[0, 520], [1000, 520]], "width": 3, "color": "#B9CDB5",
         "repeat": {"count": 10, "offset": [0, 80]}},
        {"name": "joints", "shape": "line", "points": [[40, 520], [40, 1300]], "width": 3, "color": "#B9CDB5",
         "repeat": {"count": 13, "offset": [80, 0]}},
        {"name": "cupboard", "shape": "roundrect", "rect": [40, 120, 240, 300], "radius": 16,
         "gradient": ["wood+30", "wood+5"], "outline": {"width": 6, "color": "wood-30"}},
        {"name": "cupboard 2", "shape": "roundrect", "rect": [720, 120, 240, 300], "radius": 16,
         "gradient": ["wood+30", "wood+5"], "outline": {"width": 6, "color": "wood-30"}},
        {"name": "knobs", "shape": "circle", "center": [250, 380], "radius": 10, "color": "steel",
         "repeat": {"count": 2, "offset": [500, 0]}},
        {"name": "worktop", "shape": "rect", "rect": [0, 1060, 1000, 40], "gradient": ["lightgrey", "steel"]},
        {"name": "base units", "shape": "rect", "rect": [0, 1100, 1000, 300], "gradient": ["wood+25", "wood"]},
        {"name": "floor", "shape": "rect", "rect": [0, 1400, 1000, 400], "fill": {"type": "stripes",
                                                                               "colors": ["#C9B79A", "#B8A586"],
                                                                               "width": 50, "angle": 90}},
        {"name": "plant pot", "shape": "roundrect", "rect": [70, 990, 80, 70], "radius": 10, "color": "orange-10"},
        {"name": "plant", "shape": "ellipse", "center": [110, 960], "radii": [50, 40], "color": "green-10"},
    ]}
    body = {"name": "body", "shape": "roundrect", "rect": BODY, "radius": 40,
            "gradient": ["purewhite", "white", "lightgrey"], "outline": {"width": 8, "color": "steel-20"}}
    a["fridge_closed"] = {"size": [FW, FH], "pixelsPerUnit": PPU, "shadow": True,
                          "comment": "a tall white fridge, closed: the freezer door above the main door",
                          "layers": [
        body,
        {"name": "gap", "shape": "line", "points": [[12, 290], [568, 290]], "width": 8, "color": "steel-10"},
        {"name": "shine", "shape": "roundrect", "rect": [470, 60, 22, 940], "radius": 11, "color": "purewhite/35"},
        {"name": "freezer handle", "shape": "roundrect", "rect": [70, 200, 180, 26], "radius": 12,
         "gradient": ["lightgrey", "steel-10"], "outline": {"width": 4, "color": "graphite"}},
        {"name": "badge", "shape": "roundrect", "rect": [240, 100, 100, 30], "radius": 10, "color": "sky-20"},
        {"name": "feet", "shape": "roundrect", "rect": [40, 1040, 80, 36], "radius": 8, "color": "graphite",
         "repeat": {"count": 2, "offset": [420, 0]}},
    ]}
    a["fridge_inside"] = {"size": [FW, FH], "pixelsPerUnit": PPU, "shadow": True,
                          "comment": "the fridge open: its white shell, the lit freezer box and the main compartment",
                          "layers": [
        body,
        {"name": "freezer", "shape": "roundrect", "rect": FREEZER, "radius": 16,
         "gradient": ["#DDEEFF", "#B9D6F0"], "outline": {"width": 6, "color": "steel"}},
        {"name": "main", "shape": "roundrect", "rect": MAINBOX, "radius": 16,
         "gradient": ["#F4FAFF", "#D8E6F2"], "outline": {"width": 6, "color": "steel"}},
        {"name": "lamp", "shape": "roundrect", "rect": [250, 320, 80, 24], "radius": 10, "color": "yellow+60"},
        {"name": "rails", "shape": "line", "points": [[44, SHELF_Y[0] + 16], [70, SHELF_Y[0] + 16]], "width": 8,
         "color": "steel", "repeat": {"count": 3, "offset": [0, 195]}},
        {"name": "rails 2", "shape": "line", "points": [[510, SHELF_Y[0] + 16], [536, SHELF_Y[0] + 16]], "width": 8,
         "color": "steel", "repeat": {"count": 3, "offset": [0, 195]}},
        {"name": "crisper", "shape": "roundrect", "rect": [60, 915, 460, 115], "radius": 14,
         "gradient": ["sky+55/80", "sky+30/90"], "outline": {"width": 5, "color": "steel"}},
    ]}
    a["door_open"] = {"size": [130, 1080], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "the open door seen edge-on, its white lining and door racks", "layers": [
        {"name": "door", "shape": "roundrect", "rect": [8, 10, 114, 1060], "radius": 24,
         "gradient": ["white", "lightgrey"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "racks", "shape": "roundrect", "rect": [18, 380, 94, 70], "radius": 10,
         "color": "sky+50/85", "outline": {"width": 4, "color": "steel"}, "repeat": {"count": 3, "offset": [0, 210]}},
        {"name": "seal", "shape": "roundrect", "rect": [14, 20, 12, 1040], "radius": 6, "color": "steel+20"}]}
    # Dirt over the closed front, a layer per tool.
    a["dust"] = front({"fill": noise(["dust+20", "lightgrey-20"], 14, 0.38, 0.9, 161, octaves=3)},
                      "a grey layer of dust all over the front")
    a["grease"] = front({"fill": noise(["#8A6A3A", "grease+30"], 34, 0.52, 0.92, 162)},
                        "brown sticky grease splashes on the doors")
    a["grime"] = front({"fill": noise(["#C8B878", "#A89858"], 26, 0.42, 0.85, 163)},
                       "a yellowed kitchen film over the white")
    a["smudges"] = {"size": [FW, FH], "pixelsPerUnit": PPU, "comment": "grey fingerprints round the handles",
                    "layers": [{"name": "prints", "shape": "ellipse", "center": [80, 560], "radii": [22, 30],
                                "color": "graphite+30/55", "repeat": {"count": 6, "offset": [18, 70], "rotation": 12}},
                               {"name": "prints 2", "shape": "ellipse", "center": [150, 210], "radii": [20, 26],
                                "color": "graphite+30/55", "repeat": {"count": 5, "offset": [60, 6]}},
                               {"name": "smear", "shape": "roundrect", "rect": [30, 380, 180, 520], "radius": 60,
                                "fill": noise(["graphite+40", "steel-10"], 16, 0.5, 0.6, 164)}]}
    a["streaks"] = front({"fill": {"type": "stripes", "colors": ["sky-30/0", "sky-30/45", "sky-30/0"], "width": 26,
                                   "angle": 8}}, "dried water streaks running down the front")
    a["handle"] = {"size": [80, 300], "pixelsPerUnit": PPU, "shadow": True, "comment": "a chrome door handle bar",
                   "layers": [{"name": "bar", "shape": "roundrect", "rect": [14, 10, 52, 280], "radius": 24,
                               "gradient": ["purewhite", "lightgrey", "steel-10"],
                               "outline": {"width": 5, "color": "graphite"}},
                              {"name": "shine", "shape": "roundrect", "rect": [24, 30, 12, 230], "radius": 6,
                               "color": "purewhite/80"}]}
    a["handle_ghost"] = {"size": [80, 300], "pixelsPerUnit": PPU, "comment": "where the handle goes: a dashed outline",
                         "layers": [{"name": "ghost", "shape": "roundrect", "rect": [14, 10, 52, 280], "radius": 24,
                                     "color": "sky/25", "outline": {"width": 6, "color": "sky-20/90"}}]}
    a["tap_hint"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a pulsing ring: tap here",
                     "layers": [{"name": "ring", "shape": "ring", "center": [80, 80], "inner": 52, "outer": 70,
                                 "color": "yellow"},
                                {"name": "dot", "shape": "circle", "center": [80, 80], "radius": 18, "color": "yellow/80"}]}
    for i, pts in enumerate(CLODS):
        a["ice%d" % i] = {"size": [150, 136], "pixelsPerUnit": PPU, "shadow": True,
                          "comment": "a frosty lump of ice stuck in the freezer", "layers": [
            {"offset": [12, 12], "name": "lump", "shape": "polygon", "points": pts, "round": 12,
             "gradient": ["purewhite", "#CDE8FA", "#9CC8EC"], "outline": {"width": 5, "color": "#7FB0DA"}},
            {"offset": [12, 12], "name": "frost", "shape": "polygon", "points": pts, "round": 10,
             "fill": noise(["purewhite", "#E6F4FF"], 8, 0.55, 0.8, 165 + i)},
            {"name": "glint", "shape": "ellipse", "center": [60, 50], "radii": [16, 8], "color": "purewhite/90"}]}
    a["mould"] = inside([{"name": "mould", "shape": "roundrect", "rect": MAINBOX, "radius": 16,
                          "fill": noise(["#3F5A2E", "#1F2A18"], 18, 0.56, 0.92, 168)},
                         {"name": "freezer mould", "shape": "roundrect", "rect": FREEZER, "radius": 16,
                          "fill": noise(["#4F6A3E", "#26321E"], 16, 0.58, 0.85, 169)}],
                        "black-green mould spots on the walls inside")
    a["spills"] = inside([{"name": "spills", "shape": "roundrect", "rect": MAINBOX, "radius": 16,
                           "fill": noise(["#C0502A", "#8A3A1C"], 30, 0.6, 0.8, 170)}],
                         "dried red juice and sauce spills inside")
    a["crumbs"] = inside([{"name": "crumbs", "shape": "roundrect", "rect": [40, 310, 500, 730], "radius": 16,
                           "fill": noise(["#B89060", "#7A5A30"], 10, 0.66, 0.9, 171, octaves=3)}],
                         "crumbs and bits of food stuck everywhere")
    a["water_inside"] = {"size": [FW, FH], "pixelsPerUnit": PPU, "comment": "melt water standing in the fridge",
                         "layers": [{"name": "puddle", "shape": "ellipse", "center": [290, 1000], "radii": [230, 40],
                                     "gradient": ["sky+20/70", "blue+20/75"]},
                                    {"name": "freezer puddle", "shape": "ellipse", "center": [290, 275],
                                     "radii": [220, 22], "gradient": ["sky+20/70", "blue+20/75"]},
                                    {"name": "drips", "shape": "roundrect", "rect": [120, 300, 14, 60], "radius": 7,
                                     "color": "sky/70", "repeat": {"count": 4, "offset": [100, 10]}}]}
    a["water_door"] = {"size": [130, 1080], "pixelsPerUnit": PPU, "comment": "melt water pooled in the door racks",
                       "layers": [{"name": "pools", "shape": "roundrect", "rect": [20, 420, 90, 28], "radius": 12,
                                   "color": "blue+30/70", "repeat": {"count": 3, "offset": [0, 210]}}]}
    a["shelf"] = {"size": [520, 60], "pixelsPerUnit": PPU, "comment": "a glass fridge shelf with a white front trim",
                  "layers": [{"name": "glass", "shape": "roundrect", "rect": [6, 6, 508, 34], "radius": 8,
                              "gradient": ["sky+65/80", "sky+40/85"], "outline": {"width": 4, "color": "steel"}},
                             {"name": "trim", "shape": "roundrect", "rect": [6, 34, 508, 20], "radius": 8,
                              "gradient": ["purewhite", "lightgrey"], "outline": {"width": 4, "color": "steel-20"}}]}
    a["mouse"] = {"size": [220, 140], "pixelsPerUnit": 330, "shadow": True, "comment": "a little grey mouse, side on",
                  "layers": [
        {"name": "tail", "shape": "line", "points": [[30, 100], [10, 80], [18, 50]], "width": 6, "color": "pink-20"},
        {"name": "mouse", "outline": {"width": 5, "color": "graphite"}, "group": [
            {"name": "body", "shape": "ellipse", "center": [100, 90], "radii": [72, 42], "gradient": ["steel+25", "steel-5"]},
            {"name": "head", "shape": "ellipse", "center": [168, 80], "radii": [36, 28], "gradient": ["steel+25", "steel"]},
            {"name": "ear", "shape": "circle", "center": [150, 46], "radius": 20, "color": "steel+15"}]},
        {"name": "inner ear", "shape": "circle", "center": [150, 46], "radius": 11, "color": "pink+20"},
        {"name": "eye", "shape": "circle", "center": [178, 72], "radius": 6, "color": "black"},
        {"name": "nose", "shape": "circle", "center": [203, 84], "radius": 7, "color": "pink-10"},
        {"name": "feet", "shape": "ellipse", "center": [70, 128], "radii": [12, 6], "color": "pink",
         "repeat": {"count": 3, "offset": [45, 0]}}]}
    a["swatter"] = {"size": [180, 440], "pivot": [0.5, 0.8], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a red fly swatter: a mesh paddle on a long handle", "layers": [
        {"name": "swatter", "outline": {"width": 6, "color": "red-50"}, "group": [
            {"name": "paddle", "shape": "roundrect", "rect": [20, 10, 140, 150], "radius": 20, "color": "red"},
            {"name": "handle", "shape": "roundrect", "rect": [80, 150, 20, 280], "radius": 10, "color": "red-20"}]},
        {"name": "mesh", "shape": "line", "points": [[36, 40], [144, 40]], "width": 4, "color": "red-40",
         "repeat": {"count": 5, "offset": [0, 22]}},
        {"name": "mesh 2", "shape": "line", "points": [[50, 24], [50, 146]], "width": 4, "color": "red-40",
         "repeat": {"count": 5, "offset": [20, 0]}}]}
    # View2: the shelf and the crisper on the counter.
    a["counter"] = {"size": [1000, 700], "pixelsPerUnit": PPU, "comment": "a wooden worktop seen from above",
                    "layers": [{"name": "top", "shape": "roundrect", "rect": [0, 0, 1000, 700], "radius": 20,
                                "fill": {"type": "stripes", "colors": ["wood+30", "wood+20"], "width": 40, "angle": 0}},
                               {"name": "edge", "shape": "rect", "rect": [0, 660, 1000, 40], "color": "wood-20"}]}
    a["tray_big"] = {"size": [620, 300], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "the glass shelf taken out, lying flat", "layers": [
        {"name": "glass", "shape": "roundrect", "rect": [10, 10, 600, 280], "radius": 18,
         "gradient": ["sky+70/85", "sky+45/90"], "outline": {"width": 6, "color": "steel"}},
        {"name": "trim", "shape": "roundrect", "rect": [10, 250, 600, 40], "radius": 14,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "steel-20"}},
        {"name": "shine", "shape": "line", "points": [[60, 60], [200, 200]], "width": 10, "color": "purewhite/60"}]}
    a["box_big"] = {"size": [620, 360], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "the crisper drawer taken out", "layers": [
        {"name": "box", "shape": "polygon", "points": [[20, 20], [600, 20], [570, 340], [50, 340]], "round": 14,
         "gradient": ["sky+55/90", "sky+30/95"], "outline": {"width": 6, "color": "steel"}},
        {"name": "front", "shape": "roundrect", "rect": [60, 40, 500, 60], "radius": 14, "color": "purewhite/70"},
        {"name": "grip", "shape": "roundrect", "rect": [250, 56, 120, 26], "radius": 12, "color": "steel"}]}

    def tray_layer(fill):
        return [{"name": "dirt", "shape": "roundrect", "rect": [10, 10, 600, 280], "radius": 18, **fill}]

    def box_layer(fill):
        return [{"name": "dirt", "shape": "polygon", "points": [[20, 20], [600, 20], [570, 340], [50, 340]],
                 "round": 14, **fill}]
    a["tray_grime"] = {"size": [620, 300], "pixelsPerUnit": PPU, "comment": "sticky brown grime on the glass",
                       "layers": tray_layer({"fill": noise(["#7A5A30", "grease+20"], 24, 0.42, 0.92, 172)})}
    a["box_grime"] = {"size": [620, 360], "pixelsPerUnit": PPU, "comment": "old vegetable muck in the crisper",
                      "layers": box_layer({"fill": noise(["#5A6A2A", "mud"], 24, 0.42, 0.92, 173)})}
    a["tray_sticky"] = {"size": [620, 300], "pixelsPerUnit": PPU, "comment": "dried syrup rings on the glass",
                        "layers": tray_layer({"fill": noise(["#D08A20", "#A06010"], 40, 0.56, 0.85, 174)})}
    a["box_sticky"] = {"size": [620, 360], "pixelsPerUnit": PPU, "comment": "sticky stains in the crisper",
                       "layers": box_layer({"fill": noise(["#D08A20", "#A06010"], 40, 0.56, 0.85, 175)})}
    a["tray_film"] = {"size": [620, 300], "pixelsPerUnit": PPU, "comment": "a dull grey film left on the glass",
                      "layers": tray_layer({"color": "steel/45"})}
    a["tray_suds"] = {"size": [620, 300], "pixelsPerUnit": PPU, "comment": "soap suds to rinse off",
                      "layers": tray_layer({"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+40"],
                                                     "minRadius": 8, "maxRadius": 20, "density": 0.85}})}
    a["box_suds"] = {"size": [620, 360], "pixelsPerUnit": PPU, "comment": "soap suds to rinse off",
                     "layers": box_layer({"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+40"],
                                                   "minRadius": 8, "maxRadius": 20, "density": 0.85}})}
    a["tray_water"] = {"size": [620, 300], "pixelsPerUnit": PPU, "comment": "rinse water beading on the glass",
                       "layers": [{"name": "drops", "shape": "circle", "center": [80, 80], "radius": 14,
                                   "color": "sky-10/60", "repeat": {"count": 6, "offset": [90, 22]}},
                                  {"name": "sheet", "shape": "roundrect", "rect": [10, 10, 600, 280], "radius": 18,
                                   "color": "sky/30"}]}
    a["box_water"] = {"size": [620, 360], "pixelsPerUnit": PPU, "comment": "rinse water in the crisper",
                      "layers": [{"name": "pool", "shape": "ellipse", "center": [310, 290], "radii": [240, 40],
                                  "color": "sky-10/60"},
                                 {"name": "sheet", "shape": "polygon", "points": [[20, 20], [600, 20], [570, 340],
                                                                                  [50, 340]],
                                  "round": 14, "color": "sky/30"}]}
    # The filled fridge and the magnets.
    a["contents"] = inside([
        {"name": "shelves", "shape": "roundrect", "rect": [44, SHELF_Y[0], 492, 30], "radius": 8,
         "color": "sky+60/85", "outline": {"width": 4, "color": "steel"}, "repeat": {"count": 3, "offset": [0, 195]}},
        {"name": "milk", "shape": "roundrect", "rect": [70, 380, 80, 140], "radius": 8, "gradient": ["purewhite", "lightgrey"],
         "outline": {"width": 4, "color": "blue"}},
        {"name": "milk cap", "shape": "roundrect", "rect": [90, 364, 40, 22], "radius": 6, "color": "blue"},
        {"name": "juice", "shape": "roundrect", "rect": [170, 400, 70, 120], "radius": 8, "gradient": ["orange+20", "orange-10"],
         "outline": {"width": 4, "color": "orange-40"}},
        {"name": "cheese", "shape": "polygon", "points": [[280, 520], [400, 520], [400, 450]], "round": 6,
         "color": "yellow", "outline": {"width": 4, "color": "yellow-40"}},
        {"name": "jam", "shape": "roundrect", "rect": [430, 440, 70, 80], "radius": 14, "color": "red-10",
         "outline": {"width": 4, "color": "red-40"}},
        {"name": "eggs", "shape": "ellipse", "center": [100, 690], "radii": [22, 28], "color": "#F6E6C8",
         "outline": {"width": 3, "color": "#C8A878"}, "repeat": {"count": 5, "offset": [48, 0]}},
        {"name": "cake", "shape": "roundrect", "rect": [360, 630, 140, 90], "radius": 20, "color": "pink+20",
         "outline": {"width": 4, "color": "pink-30"}},
        {"name": "apples", "shape": "circle", "center": [110, 860], "radius": 32, "color": "red",
         "outline": {"width": 4, "color": "red-40"}, "repeat": {"count": 3, "offset": [70, 6]}},
        {"name": "greens", "shape": "ellipse", "center": [420, 850], "radii": [90, 40], "color": "green",
         "outline": {"width": 4, "color": "green-40"}},
        {"name": "carrots", "shape": "polygon", "points": [[120, 960], [260, 950], [260, 980]], "round": 6,
         "color": "orange", "repeat": {"count": 3, "offset": [100, 14]}},
        {"name": "ice tray", "shape": "roundrect", "rect": [120, 150, 340, 70], "radius": 12, "color": "sky+50",
         "outline": {"width": 4, "color": "sky-20"}},
    ], "the clean fridge filled: milk, juice, cheese, eggs, a cake, fruit and vegetables")

    def magnet(name, shape, comment):
        return {"size": [180, 180], "pixelsPerUnit": PPU, "shadow": True, "comment": comment,
                "layers": [{**shape, "name": name}]}
    a["magnet_star"] = magnet("star", {"shape": "star", "center": [90, 92], "points": 5, "outer": 80, "inner": 36,
                                       "round": 8, "gradient": ["yellow+20", "orange"],
                                       "outline": {"width": 6, "color": "orange-40"}}, "a yellow star magnet")
    a["magnet_heart"] = magnet("heart", {"shape": "polygon", "points": [[90, 160], [16, 80], [30, 30], [70, 24],
                                                                        [90, 50], [110, 24], [150, 30], [164, 80]],
                                         "round": 10, "gradient": ["pink+20", "red"],
                                         "outline": {"width": 6, "color": "red-40"}}, "a red heart magnet")
    a["magnet_flower"] = {"size": [180, 180], "pixelsPerUnit": PPU, "shadow": True, "comment": "a flower magnet",
                          "layers": [{"name": "petals", "shape": "circle", "center": [90, 40], "radius": 34,
                                      "color": "sky+20", "outline": {"width": 5, "color": "blue-20"},
                                      "repeat": {"count": 5, "rotation": 72}, "origin": [90, 90]},
                                     {"name": "middle", "shape": "circle", "center": [90, 90], "radius": 30,
                                      "color": "yellow", "outline": {"width": 5, "color": "orange-30"}}]}
    a["magnet_spot"] = {"size": [180, 180], "pixelsPerUnit": PPU, "comment": "where a magnet goes: a dashed ring",
                        "layers": [{"name": "ring", "shape": "ring", "center": [90, 90], "inner": 54, "outer": 64,
                                    "color": "sky-20/85"}]}
    a["board"] = {"size": [700, 220], "pixelsPerUnit": PPU, "shadow": True, "comment": "a tray holding the magnets",
                  "layers": [{"name": "board", "shape": "roundrect", "rect": [10, 10, 680, 200], "radius": 30,
                              "gradient": ["wood+35", "wood+10"], "outline": {"width": 6, "color": "wood-35"}}]}
    a["icon_handle"] = icon("the handle", [{"include": "art:fridge/handle", "fit": [88, 8, 80, 240]}])
    a["icon_swatter"] = icon("the swatter", [{"include": "art:fridge/swatter", "fit": [48, 8, 160, 240]}])
    a["icon_tray"] = icon("a shelf", [{"include": "art:fridge/shelf", "fit": [8, 98, 240, 60]}])
    a["icon_magnet"] = icon("a magnet", [{"include": "art:fridge/magnet_star", "fit": [28, 28, 200, 200]}])
    return a


# ---------------------------------------------------------------- the level

def tool(id_, name, art, surfaces, done, loop, rig, scale, clamp, follow=None, tip_active=True):
    """A cleaning tool waiting off screen in its rig (local x 8); follow: (size, x range, y range), or None
    for no follow."""
    t = common_wiper(id_, name, "art:tools/" + art, surfaces, [bind("level", done, "Level16")], loop, (WAIT, 0, 0),
                     scale, clamp, follow=follow or False)
    if not tip_active:
        t["children"][0]["active"] = False
    return node(id_ + "_rig", name + "Rig", (rig[0], rig[1], 0), children=[t])


def item_drag(extra=None, can_return=True, clamp=(-1.9, 1.9, -3.2, 2.4)):
    f = dict(canReturn=can_return, canDrag=False, ClampX_L=clamp[0], ClampX_H=clamp[1], ClampY_L=clamp[2],
             ClampY_H=clamp[3])
    if extra:
        f.update(extra)
    return comp("BasicDrag", **f)


def bin_sensor(tid, i, method):
    return node(tid + "_sensor", "Sensor", comps=[circle(0.18), comp(
        "LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
        DustbinTarget=ref("bin_mouth"), clipIndex=i % 2, OnComplete=[bind("level", method, "Level16")])])


TRASH_ART = ["paper_ball", "wrapper", "can", "banana_peel", "leaf"]
# Canvas x of each piece and its shelf (0-2) or the crisper lid (3).
TRASH_AT = [(110, 0), (250, 0), (420, 0), (90, 1), (220, 1), (360, 1), (470, 1), (130, 2), (280, 2), (430, 2),
            (300, 3)]


def trash():
    out = []
    for i, (x, s) in enumerate(TRASH_AT):
        tid = "trash%d" % i
        y = (SHELF_Y[s] if s < 3 else 915) - 40
        n = node(tid, "Trash%d" % i, (cx(x), cy(y), 0), comps=[
            disabled(box(0.45, 0.45)), item_drag({"childSprite": [ref(tid + "_look", "SpriteRenderer")]})], children=[
            node(tid + "_look", "Look", comps=[hint_sprite("art:items/" + TRASH_ART[i % 5], 11), pulse()]),
            bin_sensor(tid, i, "TrashThrownStep10")], scale=0.8)
        n["transform"]["rotation"] = [0, 0, (i * 37) % 60 - 30]
        out.append(n)
    return node("trash", "Trash", children=out)


MICE_X = [(90, 260), (300, 480), (120, 300), (320, 500), (200, 420)]


def mice():
    """Five mice pacing along the crisper lid and the floor of the fridge; a hit makes them draggable."""
    out, paths = [], []
    for i, (x0, x1) in enumerate(MICE_X):
        mid = "mouse%d" % i
        y = cy(905 if i < 2 else (1000 if i < 4 else 700))
        a, b = "%s_wp0" % mid, "%s_wp1" % mid
        paths += [node(a, "A%d" % i, (cx(x0), y, 0)), node(b, "B%d" % i, (cx(x1), y, 0))]
        out.append(node(mid, "Mouse%d" % i, (cx(x0 + 40 * i % 120), y, 0), comps=[
            disabled(box(0.7, 0.45)), item_drag({"childSprite": [ref(mid + "_look", "SpriteRenderer")]}),
            comp("WaypointFollower", waypoints=[ref(a), ref(b)], speed=0.35 + 0.05 * i, loop=True, canMove=True)],
            children=[node(mid + "_look", "Look", comps=[hint_sprite(art_ref("mouse"), 12), pulse()]),
                      node(mid + "_hit", "Hit", comps=[circle(0.3)], active=False),
                      bin_sensor(mid, i, "MiceThrownStep9")]))
    return node("mice", "Mice", children=out), node("mice_paths", "MicePaths", children=paths)


ICE_AT = [(80, 70), (170, 60), (270, 75), (370, 62), (470, 72), (100, 160), (210, 180), (330, 170), (450, 160),
          (150, 250), (290, 255), (420, 248)]


def ice():
    return node("ice", "Ice", children=[
        node("ice%d" % i, "Ice%d" % i, (cx(x), cy(y), 0),
             comps=[hint_sprite(art_ref("ice%d" % (i % 3)), 12), pulse(), disabled(circle(0.18))], scale=0.62)
        for i, (x, y) in enumerate(ICE_AT)])


def trays():
    out = []
    for i, y in enumerate(SHELF_Y):
        tid = "tray%d" % i
        out.append(node(tid, "Tray%d" % i, (cx(290), cy(y + 20), 0), comps=[
            hint_sprite(art_ref("shelf"), 9), pulse(), disabled(box(2.5, 0.3)),
            disabled(item_drag(can_return=False))]))
    return node("trays", "Trays", children=out)


def closed_fridge():
    fx, fy = FRIDGE
    handle = node("handle", "Handle", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("handle"), 14), disabled(box(0.4, 1.5)), item_drag(can_return=True)], children=[
        node("handle_sensor", "Sensor", comps=[box(0.2, 0.6, trigger=True, presses=False), comp(
            "Lvl16ItemPlace", thisDrag=ref("handle", "BasicDrag"), Target=ref("handle_target"), Clip="sound:tick",
            OnPlaced=[bind("door_switch", "Activate", "Activator")])])])
    door = node("door", "Door", (fx, cy(680), 0), comps=[
        disabled(box(2.6, 3.8, trigger=False, presses=True)),
        comp("Lvl16OpenFridge", thisLevel=ref("level", "Level16"), FridgeClose=ref("fridge_close"),
             FridgeOpen=ref("fridge_open"), Clip="sound:whoosh")])
    return node("fridge_close", "FridgeClose", children=[
        node("front", "Front", (fx, fy, 0), comps=[sprite(art_ref("fridge_closed"), 1)], children=[
            fsurface("streaks", "Streaks", "streaks", 2, tip="wiper_tip"),
            fsurface("smudges", "Smudges", "smudges", 3, tip="cloth_tip"),
            fsurface("grime", "Grime", "grime", 4, tip="sponge_tip"),
            fsurface("grease", "Grease", "grease", 5, tip="foam_tip"),
            fsurface("dust", "Dust", "dust", 6, tip="duster_tip")]),
        node("handle_target", "HandleTarget", (cx(70), cy(620), 0), comps=[
            sprite(art_ref("handle_ghost"), 13), box(0.3, 1.2, trigger=True, presses=False)], active=False),
        node("handle_rig", "HandleRig", (1.05, -2.45, 0), children=[handle]),
        door,
        node("door_hint", "DoorHint", (cx(300), cy(700), 0), comps=[
            sprite(art_ref("tap_hint"), 30),
            comp("TweenAnimation", type="Scale", endValue=[1.25, 1.25, 1], duration=0.5, loops=-1, loopType="Yoyo")]),
        node("door_switch", "DoorSwitch", comps=[comp("Activator", target=ref("door_hint"),
                                                        component=ref("door", "Collider2D"))]),
    ])


def open_fridge():
    fx, fy = FRIDGE
    scraper = tool("scraper", "Scraper", "scraper1", None, "IceRemovedStep8", "scraper_loop", (0.6, cy(165) - 0.9), 0.6,
                   INSIDE_CLAMP, follow=None)
    s = scraper["children"][0]
    s["children"] = [node("scraper_head", "Head", comps=[circle(0.2), comp(
        "Lvl16RemoveMoss", MossParticles=ref("ice_fx"), Moss=[ref("ice%d" % i, "SpriteRenderer") for i in range(12)],
        Clips=["sound:tick", "sound:pop"], isIce=True, OnComplete=[bind("level", "IceRemovedStep8", "Level16")])])]
    swatter = node("swatter_rig", "SwatterRig", (0.5, cy(930), 0), children=[
        node("swatter", "Swatter", (WAIT, 0, 0), comps=[
            sprite(art_ref("swatter"), 20), disabled(box(0.8, 2.0, offset=(0, 0.3))),
            item_drag({"ToolSelectClip": "sound:whoosh"}, can_return=True, clamp=INSIDE_CLAMP)], children=[
            node("swatter_head", "Head", (0, 0.55, 0), comps=[circle(0.3), comp(
                "Lvl16MouseKiller", MiceCols=[ref("mouse%d_hit" % i, "Collider2D") for i in range(5)],
                ThisDrag=ref("swatter", "BasicDrag"), AllMice=[ref("mouse%d" % i, "BasicDrag") for i in range(5)],
                AllMicePulse=[ref("mouse%d_look" % i, "OutlinePulse") for i in range(5)], Clips=["sound:pop"])])],
            scale=0.7)])
    mice_root, paths = mice()
    inside_tools = node("tools1", "Tools", children=[
        scraper,
        tool("brush", "Brush", "brush1", ["mould"], "Step14Done", "brush_loop", (0.6, -2.0), 0.6, INSIDE_CLAMP,
             follow=(2.8, (-0.2, 0.2), (-0.9, -0.3))),
        tool("spray", "Spray", "foam1", ["spills"], "Step15Done", "foam_loop", (0.6, -2.0), 0.6, INSIDE_CLAMP,
             follow=(2.8, (-0.2, 0.2), (-0.9, -0.3)), tip_active=False),
        tool("sponge2", "Sponge2", "sponge1", ["crumbs"], "Step16Done", "sponge_loop", (0.6, -2.0), 0.6, INSIDE_CLAMP,
             follow=(2.8, (-0.2, 0.2), (-0.9, -0.3))),
        swatter,
    ])
    return node("fridge_open", "FridgeOpen", children=[
        node("cabinet", "Cabinet", (fx, fy, 0), comps=[sprite(art_ref("fridge_inside"), 1)], children=[
            fsurface("mould", "Mould", "mould", 2, tip="brush_tip"),
            fsurface("spills", "Spills", "spills", 3, tip="spray_tip"),
            fsurface("crumbs", "Crumbs", "crumbs", 4, tip="sponge2_tip"),
            node("water_inside", "WaterInside", comps=[sprite(art_ref("water_inside"), 6)]),
            node("final_objs", "Contents", comps=[sprite(art_ref("contents"), 7)], active=False)]),
        node("open_door", "OpenDoor", (DOOR_X, fy, 0), comps=[sprite(art_ref("door_open"), 1)], children=[
            node("water_door", "WaterDoor", comps=[sprite(art_ref("water_door"), 2)])]),
        ice(), trays(), trash(), mice_root, paths, inside_tools,
        node("ice_fx", "IceFx", comps=[comp(
            "ParticleSystem", playOnStart=True, looping=False, duration=0.3, rateOverTime=0,
            bursts=[{"time": 0, "count": 10}], startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 0.8, "max": 2.0},
            startSize={"min": 0.04, "max": 0.09}, gravity=0.3, startColor=[0.85, 0.95, 1, 1],
            startColorMax=[1, 1, 1, 1], coneAngle=70, maxParticles=20)], active=False),
    ], active=False)


def view1():
    fx, fy = FRIDGE
    front_tools = node("tools0", "FrontTools", children=[
        tool("duster", "Duster", "duster1", ["dust"], "Step1Done", "duster_loop", (0.7, -2.2), 0.7, FRONT_CLAMP,
             follow=(3.0, (-0.2, 0.2), (-0.8, 0.0)), tip_active=False),
        tool("foam", "Foam", "foam2", ["grease"], "Step2Done", "foam_loop", (0.7, -2.2), 0.7, FRONT_CLAMP,
             follow=(3.0, (-0.2, 0.2), (-0.8, 0.0)), tip_active=False),
        tool("sponge", "Sponge", "sponge1", ["grime"], "Step3Done", "sponge_loop", (0.7, -2.2), 0.7, FRONT_CLAMP,
             follow=(3.0, (-0.2, 0.2), (-0.8, 0.0)), tip_active=False),
        tool("cloth", "Cloth", "cloth1", ["smudges"], "Step5Done", "cloth_loop", (0.7, -2.2), 0.7, FRONT_CLAMP,
             follow=(3.0, (-0.2, 0.2), (-0.8, 0.0))),
        tool("wiper", "Wiper", "wiper1", ["streaks"], "Step6Done", "wiper_loop", (0.7, -2.2), 0.7, FRONT_CLAMP,
             follow=(3.0, (-0.2, 0.2), (-0.8, 0.0))),
    ])
    return node("view1", "View1", children=[closed_fridge(), open_fridge(), front_tools])


def view2():
    tray_at, box_at = (0.0, 0.35, 0), (0.0, -1.45, 0)
    clamp = (-1.6, 1.6, -2.6, 1.6)
    return node("view2", "View2", children=[
        node("counter", "Counter", (0, -0.5, 0), comps=[sprite(art_ref("counter"), 0)]),
        node("big_tray", "Shelf", tray_at, comps=[sprite(art_ref("tray_big"), 1)], scale=0.8, children=[
            fsurface("tray_grime", "Grime", "tray_grime", 3, tip="brush3_tip"),
            fsurface("tray_sticky", "Sticky", "tray_sticky", 4, tip="foam3_tip"),
            node("tray_film", "Film", comps=[sprite(art_ref("tray_film"), 2)]),
            fsurface("tray_suds", "Suds", "tray_suds", 5, tip="shower_tip"),
            node("tray_water", "Water", comps=[sprite(art_ref("tray_water"), 6)])]),
        node("big_box", "Crisper", box_at, comps=[sprite(art_ref("box_big"), 1)], scale=0.8, children=[
            fsurface("box_grime", "Grime", "box_grime", 3, tip="brush3_tip"),
            fsurface("box_sticky", "Sticky", "box_sticky", 4, tip="foam3_tip"),
            fsurface("box_suds", "Suds", "box_suds", 5, tip="shower_tip"),
            node("box_water", "Water", comps=[sprite(art_ref("box_water"), 6)])]),
        node("tools2", "Tools", children=[
            tool("brush3", "Brush3", "brush3", ["tray_grime", "box_grime"], "Step18Done", "brush_loop", (0.7, -2.2),
                 0.7, clamp, follow=(3.0, (0, 0), (-0.8, -0.2))),
            tool("foam3", "Foam3", "foam1", ["tray_sticky", "box_sticky"], "Step19Done", "foam_loop", (0.7, -2.2), 0.7,
                 clamp, follow=(3.0, (0, 0), (-0.8, -0.2)), tip_active=False),
            tool("shower", "Shower", "shower1", ["tray_suds", "box_suds"], "Step20Done", "shower_loop", (0.7, -2.2),
                 0.7, clamp, follow=(3.0, (0, 0), (-0.8, -0.2))),
        ]),
    ], active=False)


def decorations():
    """The magnet board below the door and the spots on the door; one magnet on its spot puts all three on."""
    kinds = ["magnet_star", "magnet_heart", "magnet_flower"]
    spots = [(0.55, 1.65), (0.4, 0.1), (-0.3, -1.0)]
    mags, targets = [], []
    for i, k in enumerate(kinds):
        mid, sid = "magnet%d" % i, "spot%d" % i
        mags.append(node(mid, "Magnet%d" % i, (-0.9 + 0.9 * i, 0, 0), comps=[
            hint_sprite(art_ref(k), 16), box(0.7, 0.7), item_drag({"canDrag": True}, can_return=True)], children=[
            node(mid + "_sensor", "Sensor", comps=[circle(0.15), comp(
                "Lvl16PlaceDecor", thisLevel=ref("level", "Level16"), Tool=ref(mid, "BasicDrag"),
                Target=ref(sid, "SpriteRenderer"), Clip="sound:tick")])], scale=0.9))
        targets.append(node(sid, "Spot%d" % i, (spots[i][0], spots[i][1], 0), comps=[
            sprite(art_ref("magnet_spot"), 15), circle(0.3)]))
    # The magnets come with their spots, onto the board once it has slid in (nothing is armed off screen).
    holder = node("tool28_holder", "MagnetBoard", (WAIT, -3.0, 0), comps=[sprite(art_ref("board"), 14)])
    return node("decor", "Decor", children=[
        holder, node("targets28", "Spots", children=targets + [node("magnets", "Magnets", (0, -3.0, 0), children=mags)],
                     active=False),
        node("stars", "Stars", (0, -0.2, 0), children=[sparkles("sparkles", spread=1.0, radius=1.2)], active=False)])


def spare_tool(id_, art):
    return node(id_, id_.capitalize(), (WAIT, 0, 0), comps=[
        sprite("art:tools/" + art, 20), disabled(box(0.8, 1.2)), item_drag(),
        disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag")))], scale=0.6)


SPARE_TOOLS = {12: "brush2", 13: "scraper2", 17: "cloth1", 21: "brush4", 22: "duster2", 23: "foam1", 24: "shower2",
               25: "wiper1"}


def spares():
    """Objects of the steps other fridges use: kept inactive, off to the side."""
    tools = [spare_tool("spare%d" % n, art) for n, art in SPARE_TOOLS.items()]
    return node("spares", "Spares", (0, 0, 0), children=tools + [
        node("spare_col%d" % n, "Col%d" % n) for n in (17, 21, 23, 25)] + [
        node("spare_moss%d" % i, "Moss%d" % i, (0.5 * i, 0, 0), comps=[sprite(art_ref("ice0"), 5), circle(0.2)])
        for i in range(2)] + [
        node("grill_holder", "Grill", (0, 0, 0), comps=[sprite(art_ref("shelf"), 3)]),
        node("box_holder", "BoxHolder", children=[
            node("box", "Box", (WAIT, 0, 0), comps=[sprite(art_ref("box_big"), 3), disabled(box(2.5, 1.4))],
                 active=False)]),
        node("box_hand", "BoxHand", comps=[sprite(art_ref("tap_hint"), 30)], active=False),
        node("basket", "Basket", (WAIT, 0, 0), children=[
            node("fruit_col%d" % i, "Place%d" % i, (0.4 * i, 0, 0), comps=[disabled(circle(0.2))]) for i in range(2)]),
        node("on24", "On24", active=False), node("off24", "Off24"),
    ], active=False)


def level16():
    icons = ["art:icons/duster1", "art:icons/foam2", "art:icons/sponge1", "art:icons/cloth1", "art:icons/wiper1",
             art_ref("icon_handle"), "art:icons/scraper1", "art:icons/bin", art_ref("icon_swatter"),
             art_ref("icon_tray"), "art:icons/brush1", "art:icons/foam1", "art:icons/sponge1", "art:icons/brush3",
             "art:icons/foam1", "art:icons/shower1", art_ref("icon_magnet")]
    drags = (["duster", "foam", "sponge", "cloth", "wiper", "handle", "scraper", "swatter", "brush", "spray",
              "sponge2", "brush3", "foam3", "shower"] + ["trash%d" % i for i in range(len(TRASH_AT))] +
             ["mouse%d" % i for i in range(5)] + ["tray%d" % i for i in range(3)] + ["magnet%d" % i for i in range(3)])
    scratches = ["dust", "grease", "grime", "smudges", "streaks", "mould", "spills", "crumbs", "tray_grime",
                 "box_grime", "tray_sticky", "box_sticky", "tray_suds", "box_suds"]
    cams = {1: ("cameFollow1", "duster"), 2: ("cameFollow2", "foam"), 3: ("cameFollow3", "sponge"),
            5: ("cameFollow5", "cloth"), 6: ("cameFollow6", "wiper"), 14: ("cam_Follow14", "brush"),
            15: ("cam_Follow15", "spray"), 16: ("cam_Follow16", "sponge2"),
            18: ("ToolStep18CameraFollow", "brush3"), 19: ("ToolStep19CameraFollow", "foam3"),
            20: ("ToolStep20CameraFollow", "shower")}
    tools = {1: "duster", 2: "foam", 3: "sponge", 5: "cloth", 6: "wiper", 7: "handle", 8: "scraper", 9: "swatter",
             14: "brush", 15: "spray", 16: "sponge2", 18: "brush3", 19: "foam3", 20: "shower"}
    f = {
        "levelName": "Level16", "Level_Icon": "art:level_art/level16", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "ZoomStep1": Z_FRONT, "ZoomStep2": Z_FRONT, "ZoomStep3": Z_FRONT, "ZoomStep5": Z_FRONT, "ZoomStep6": Z_FRONT,
        "Step1Col": ref("duster_tip"), "Step2Col": ref("foam_tip"), "Step3Col": ref("sponge_tip"),
        "HandIndication7": ref("door_hint"), "StepCol7": ref("door", "Collider2D"), "handleTarget": ref("handle_target"),
        "ZoomStep8": Z_ICE, "AllIceCols": [ref("ice%d" % i, "Collider2D") for i in range(len(ICE_AT))],
        "iceOutlines": [ref("ice%d" % i, "OutlinePulse") for i in range(len(ICE_AT))],
        "Dustbin": ref("bin"), "MiceKillCols": [ref("mouse%d_hit" % i) for i in range(5)], "miceTotal": 5,
        "ZoomStep10": Z_INSIDE, "AllTrash": [ref("trash%d" % i, "BasicDrag") for i in range(len(TRASH_AT))],
        "AllTrashOutlines": [ref("trash%d_look" % i, "OutlinePulse") for i in range(len(TRASH_AT))],
        "trashTotal": len(TRASH_AT),
        "ZoomStep11": Z_INSIDE, "ItemCols11": [ref("tray%d" % i, "Collider2D") for i in range(3)],
        "trayDrag": [ref("tray%d" % i, "BasicDrag") for i in range(3)],
        "taryOutlines": [ref("tray%d" % i, "OutlinePulse") for i in range(3)],
        "ZoomStep12": Z_INSIDE, "ZoomStep13": Z_INSIDE,
        "AllMossCols13": [ref("spare_moss%d" % i, "Collider2D") for i in range(2)],
        "ZoomStep14": Z_INSIDE, "ZoomStep15": Z_INSIDE, "Step15Col": ref("spray_tip"), "ZoomStep16": Z_INSIDE,
        "waterinfridge": ref("water_inside", "SpriteRenderer"), "waterDoor": ref("water_door", "SpriteRenderer"),
        "ZoomStep17": Z_INSIDE, "Step17Col": ref("spare_col17"),
        "ZoomStep18": Z_TRAYS, "ZoomStep19": Z_TRAYS, "Step19Col": ref("foam3_tip"), "ZoomStep20": Z_TRAYS,
        "EnableObjStep20": [ref("tray_suds"), ref("box_suds"), ref("tray_water"), ref("box_water")],
        "DisableObjStep20": [ref("tray_film")],
        "waterOnTray": ref("tray_water", "SpriteRenderer"),
        "ZoomStep21": Z_TRAYS, "Step21Col": ref("spare_col21"),
        "GrillHolder": ref("grill_holder"), "Box": ref("box"), "BoxCol": ref("box", "Collider2D"),
        "BoxHand": ref("box_hand"), "ZoomStep22": Z_TRAYS, "ZoomStep23": Z_TRAYS, "Step23Col": ref("spare_col23"),
        "ZoomStep24": Z_TRAYS, "EnableObjStep24": [ref("on24")], "DisableObjStep24": [ref("off24")],
        "waterOnBox": ref("box_water", "SpriteRenderer"), "ZoomStep25": Z_TRAYS, "Step25Col": ref("spare_col25"),
        "BoxHolder": ref("box_holder"), "ZoomStep26": Z_FILL, "finalObjs": ref("final_objs"), "partsTotal": 2,
        "ZoomStep27": Z_FILL, "BasketStep27": ref("basket"),
        "FruitCols27": [ref("fruit_col%d" % i, "Collider2D") for i in range(2)], "fruitTotal": 2,
        "FridgeOpen": ref("fridge_open"), "FridgeClose": ref("fridge_close"), "FridgeCloseClip": "sound:whoosh",
        "ZoomStep28": Z_DECOR, "stickers": [ref("magnet%d" % i) for i in range(3)],
        "stickersTarget": [ref("spot%d" % i) for i in range(3)], "Tool28Holder": ref("tool28_holder"),
        "TargetHolder28": ref("targets28"), "decorTotal": 3, "StarParticles": ref("stars"),
    }
    for n, t in tools.items():
        f["ToolStep%d" % n] = ref(t, "BasicDrag")
    for n, (name, t) in cams.items():
        f[name] = ref(t, "Vorn_CameraFollow")
    for n in SPARE_TOOLS:
        f["ToolStep%d" % n] = ref("spare%d" % n, "BasicDrag")
        if n >= 21:
            f["ToolStep%dCameraFollow" % n] = ref("spare%d" % n, "Vorn_CameraFollow")
    return node("level", "Level16", comps=[comp("Level16", **f)], children=[
        backdrop(art_ref("kitchen"), (0, -0.8, 0)), view1(), view2(), dustbin((1.0, -2.95, 0), 6, 0.9),
        decorations(), spares()])


def outputs():
    out = {"assets/art/fridge/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level16.json"] = level16()
    return out


if __name__ == "__main__":
    main(outputs)

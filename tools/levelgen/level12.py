#!/usr/bin/env python3
"""Level 12, the sofa: assets/Levels/Level12.json (Level12) and its art under assets/art/sofa/. The front view
(View1) is the whole sofa in a sitting room; the close-up (View2) is its seat seen from above, with the crumbs,
the tear, the glue points and the patch places. Every dirt layer of the front view is drawn from the sofa's own
part shapes, so it lies exactly on the sofa. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (bind, box, circle, comp, disabled, find_comp, follow_over, hint_sprite, main, node, puff,  # noqa: E402
                    pulse, ref, sprite, surface, tool, zoom)
from common import art_in  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
SW, SH = 840, 560          # the sofa's canvas: 4.2 x 2.8 world units
SOFA = (0.0, 0.2)          # its centre in the front view
CW, CH = 1000, 1800        # the close-up's canvas: 5 x 9 world units
CLOSE = (0.0, -0.85)       # its centre in the second view
WAIT_X = 6.5               # tools wait off screen to the right
TOOL_Y = -2.3
FABRIC = {"gradient": ["blue+42", "blue+12"]}
FABRIC_DARK = {"gradient": ["blue+22", "blue-10"]}

MAIN = zoom(0, 0, 4.0)
ZOOM1 = zoom(0, -0.4, 3.8)      # the sofa and the floor in front of it (also the rubbish step's)
ZOOM3 = zoom(0, 0.2, 3.75)      # the sofa, for the cockroaches
ZOOM4 = zoom(0, -0.85, 3.6)     # the seat, crumbs all over it
ZOOM6 = zoom(0, -0.9, 3.0)      # the tear and the patches below it
ZOOM7 = zoom(0, 0.2, 3.75)      # the whole sofa for the four cleaning tools
ZOOM10 = zoom(0, 0.3, 3.7)
ZOOM11 = zoom(0, 0.2, 3.75)


art_ref = art_in("sofa")


# ---------------------------------------------------------------- the sofa's shapes (front view, px, y down)

def rr(name, x, y, w, h, r, **fill):
    return {"name": name, "shape": "roundrect", "rect": [x, y, w, h], "radius": r, **fill}


BODY = [
    ("back", (60, 24, 720, 270, 70)),
    ("arm l", (0, 160, 140, 330, 56)),
    ("arm r", (700, 160, 140, 330, 56)),
    ("seat", (96, 268, 648, 150, 30)),
    ("base", (70, 400, 700, 112, 26)),
]


def silhouette(fill, name):
    """The sofa's outline (without legs) as one group of layers filled with `fill` (a key and a value)."""
    k, v = fill
    return {"name": name, "group": [rr("%s %s" % (name, n), *r, **{k: v}) for n, r in BODY]}


def sofa_art():
    a = {}
    a["sofa"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a blue three-seat sofa: backrest with two cushions, rolled arms, seat cushions, wooden legs",
                 "layers": [
        rr("leg l", 120, 498, 44, 58, 10, gradient=["wood", "wood-35"]),
        rr("leg r", 676, 498, 44, 58, 10, gradient=["wood", "wood-35"]),
        {"name": "frame", "outline": {"width": 8, "color": "blue-45"}, "group": [
            rr("back", 60, 24, 720, 270, 70, **FABRIC_DARK),
            rr("base", 70, 400, 700, 112, 26, **FABRIC_DARK),
            rr("arm l", 0, 160, 140, 330, 56, **FABRIC),
            rr("arm r", 700, 160, 140, 330, 56, **FABRIC),
        ]},
        rr("back cushion l", 130, 56, 284, 230, 44, gradient=["blue+48", "blue+18"], outline={"width": 5, "color": "blue-30"}),
        rr("back cushion r", 426, 56, 284, 230, 44, gradient=["blue+48", "blue+18"], outline={"width": 5, "color": "blue-30"}),
        rr("seat cushion l", 120, 272, 302, 140, 28, gradient=["blue+50", "blue+20"], outline={"width": 5, "color": "blue-30"}),
        rr("seat cushion r", 418, 272, 302, 140, 28, gradient=["blue+50", "blue+20"], outline={"width": 5, "color": "blue-30"}),
        {"name": "arm rolls", "shape": "ellipse", "center": [70, 190], "radii": [62, 34], "color": "blue+55/70",
         "repeat": {"count": 2, "offset": [700, 0]}},
        {"name": "buttons", "shape": "circle", "center": [272, 170], "radius": 7, "color": "blue-25",
         "repeat": {"count": 2, "offset": [296, 0]}},
        {"name": "piping", "shape": "line", "points": [[84, 460], [756, 460]], "width": 5, "color": "blue-20"},
        {"name": "sheen", "shape": "ellipse", "center": [250, 110], "radii": [90, 26], "color": "purewhite/22"},
    ]}
    a["dust"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "a grey film of dust and fluff over the sofa",
                 "layers": [silhouette(("color", "dust+30/55"), "film"), {"name": "fluff", "group": [
                     rr("fluff %s" % n, *r, fill={"type": "noise", "colors": ["lightgrey", "dust-10"], "scale": 12,
                                                  "threshold": 0.58, "opacity": 0.7, "seed": 120}) for n, r in BODY]}]}
    a["stains"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "dark drink and grease stains soaked in",
                   "layers": [{"name": "stains", "group": [
                       rr("stain %s" % n, *r, fill={"type": "noise", "colors": ["mud+15", "grime+10"], "scale": 45,
                                                    "octaves": 4, "threshold": 0.56, "softness": 0.14, "opacity": 0.7,
                                                    "seed": 121}) for n, r in BODY]}]}
    a["foam"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "white cleaning foam",
                 "layers": [silhouette(("color", "purewhite/88"), "foam"), {"name": "bubbles", "group": [
                     rr("b %s" % n, *r, fill={"type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 10,
                                              "maxRadius": 28, "density": 0.85}) for n, r in BODY]}]}
    a["lather"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "grey-brown lather the brush works up",
                   "layers": [silhouette(("color", "#B9A991/92"), "lather"), {"name": "bubbles", "group": [
                       rr("b %s" % n, *r, fill={"type": "bubbles", "colors": ["#DDD2C0/90", "mud+30"], "minRadius": 8,
                                                "maxRadius": 22, "density": 0.8}) for n, r in BODY]}]}
    a["wet"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "the fabric dark with water, drops on it",
                "layers": [silhouette(("color", "blue-40/40"), "damp"),
                           {"name": "drops", "shape": "ellipse", "center": [160, 120], "radii": [10, 15],
                            "color": "purewhite/70", "outline": {"width": 3, "color": "sky-10/60"},
                            "repeat": {"count": 9, "offset": [64, 36]}}]}
    a["shine"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "a fresh velvet sheen and sparkles", "layers": [
        silhouette(("color", "purewhite/14"), "sheen"),
        {"name": "gloss", "shape": "ellipse", "center": [280, 120], "radii": [150, 40], "rotation": -6,
         "fill": {"type": "radial", "colors": ["purewhite/70", "purewhite/0"]}},
        {"name": "gloss 2", "shape": "ellipse", "center": [600, 320], "radii": [120, 30],
         "fill": {"type": "radial", "colors": ["purewhite/60", "purewhite/0"]}},
        {"name": "sparkles", "shape": "star", "points": 4, "center": [120, 90], "outer": 40, "inner": 8,
         "color": "purewhite", "outline": {"width": 3, "color": "sky+30"}, "repeat": {"count": 5, "offset": [150, 70]}},
    ]}
    a["ripped"] = {"size": [320, 200], "pixelsPerUnit": PPU, "comment": "a tear in the left seat cushion, stuffing showing",
                   "layers": [
        {"name": "hole", "shape": "polygon", "round": 4, "color": "blue-60", "points": [
            [20, 100], [70, 70], [110, 84], [160, 56], [210, 80], [260, 66], [300, 100], [250, 130], [200, 118],
            [150, 146], [100, 124], [56, 138]]},
        {"name": "stuffing", "shape": "ellipse", "center": [160, 102], "radii": [110, 22],
         "fill": {"type": "noise", "colors": ["purewhite", "lightgrey"], "scale": 8, "threshold": 0.35, "opacity": 0.95}},
        {"name": "frayed", "shape": "line", "points": [[40, 96], [60, 80]], "width": 4, "color": "blue+20",
         "repeat": {"count": 7, "offset": [36, 4]}},
    ]}
    a["patched"] = {"size": [320, 200], "pixelsPerUnit": PPU, "comment": "three fabric patches stitched over the tear",
                    "layers": [
        rr("patch %d" % i, 14 + 98 * i, 50 + (i % 2) * 10, 96, 92, 14, gradient=["orange+30", "orange-5"],
           outline={"width": 4, "color": "orange-40"}, rotation=(-6, 4, -3)[i]) for i in range(3)] + [
        {"name": "stitches", "shape": "line", "points": [[24, 58], [34, 58]], "width": 3, "color": "purewhite/90",
         "repeat": {"count": 14, "offset": [20, 0]}}]}
    a["shadow"] = {"size": [900, 120], "pixelsPerUnit": PPU, "comment": "the sofa's shadow on the floor", "layers": [
        {"name": "shadow", "shape": "ellipse", "center": [450, 60], "radii": [440, 50],
         "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    return a


# ---------------------------------------------------------------- the close-up (View2, px, y down)

def close_art():
    a = {}
    a["seat_close"] = {"size": [CW, CH], "pixelsPerUnit": PPU,
                       "comment": "the sofa's seat from above: backrest at the top, arms at the sides, floor below",
                       "layers": [
        {"name": "floor", "shape": "rect", "rect": [0, 1440, CW, 360], "gradient": ["wood+5", "wood-30"]},
        {"name": "boards", "shape": "line", "points": [[0, 1560], [CW, 1560]], "width": 4, "color": "wood-40",
         "repeat": {"count": 3, "offset": [0, 90]}},
        rr("backrest", 40, -60, 920, 600, 90, **FABRIC_DARK, outline={"width": 10, "color": "blue-45"}),
        rr("backrest cushion", 110, 40, 780, 420, 70, gradient=["blue+40", "blue+14"], outline={"width": 6, "color": "blue-30"}),
        rr("arm l", -80, 360, 250, 1120, 90, **FABRIC, outline={"width": 10, "color": "blue-45"}),
        rr("arm r", 830, 360, 250, 1120, 90, **FABRIC, outline={"width": 10, "color": "blue-45"}),
        rr("seat cushion", 150, 500, 700, 820, 70, gradient=["blue+52", "blue+26"], outline={"width": 8, "color": "blue-30"}),
        {"name": "seam", "shape": "line", "points": [[180, 560], [820, 560]], "width": 5, "color": "blue+10",
         "repeat": {"count": 2, "offset": [0, 700]}},
        rr("front edge", 120, 1300, 760, 150, 40, **FABRIC_DARK, outline={"width": 8, "color": "blue-45"}),
        {"name": "weave", "shape": "rect", "rect": [150, 500, 700, 820],
         "fill": {"type": "noise", "colors": ["blue+60", "blue+30"], "scale": 6, "threshold": 0.6, "opacity": 0.25}},
        {"name": "light", "shape": "ellipse", "center": [380, 700], "radii": [220, 90], "color": "purewhite/14"},
    ]}
    a["tear"] = {"size": [560, 220], "pixelsPerUnit": PPU, "comment": "the tear up close: a ragged slit, stuffing bulging",
                 "layers": [
        {"name": "slit", "shape": "polygon", "round": 6, "color": "blue-65", "points": [
            [20, 110], [80, 70], [140, 92], [210, 50], [280, 86], [350, 54], [420, 90], [480, 64], [540, 110],
            [470, 150], [400, 132], [330, 170], [260, 140], [190, 168], [120, 136], [60, 152]]},
        {"name": "stuffing", "shape": "ellipse", "center": [280, 112], "radii": [220, 34],
         "fill": {"type": "noise", "colors": ["purewhite", "lightgrey"], "scale": 10, "threshold": 0.3, "opacity": 0.95}},
        {"name": "threads", "shape": "line", "points": [[50, 104], [70, 84]], "width": 5, "color": "blue+25",
         "repeat": {"count": 11, "offset": [44, 6]}},
    ]}
    return a


def small_art():
    a = {}
    a["cockroach"] = {"size": [120, 170], "pixelsPerUnit": PPU, "shadow": True, "comment": "a brown cockroach, head up",
                      "layers": [
        {"name": "legs", "shape": "line", "points": [[14, 60], [104, 60]], "width": 6, "color": "grease",
         "repeat": {"count": 3, "offset": [0, 30]}},
        {"name": "feelers", "shape": "line", "points": [[40, 30], [20, 4]], "width": 4, "color": "grease"},
        {"name": "feelers 2", "shape": "line", "points": [[80, 30], [100, 4]], "width": 4, "color": "grease"},
        {"name": "body", "shape": "ellipse", "center": [60, 100], "radii": [34, 56], "gradient": ["rust-5", "mud-25"],
         "outline": {"width": 4, "color": "grease"}},
        {"name": "head", "shape": "ellipse", "center": [60, 40], "radii": [20, 16], "color": "mud-30",
         "outline": {"width": 4, "color": "grease"}},
        {"name": "wing line", "shape": "line", "points": [[60, 58], [60, 150]], "width": 4, "color": "grease/80"},
        {"name": "shine", "shape": "ellipse", "center": [46, 84], "radii": [8, 20], "color": "purewhite/40"},
    ]}
    for i, (pts, col) in enumerate([
            ([[10, 24], [30, 8], [50, 14], [56, 36], [36, 52], [14, 44]], "#D9A95B"),
            ([[8, 30], [24, 10], [48, 8], [58, 30], [44, 50], [18, 52]], "#C58A3E"),
            ([[14, 14], [44, 10], [58, 28], [46, 50], [20, 54], [8, 36]], "#E8C98A")]):
        a["crumb_%d" % (i + 1)] = {"size": [66, 62], "pixelsPerUnit": PPU, "comment": "a biscuit crumb", "layers": [
            {"name": "crumb", "shape": "polygon", "points": pts, "round": 4, "color": col,
             "outline": {"width": 3, "color": "mud"}},
            {"name": "specks", "shape": "circle", "center": [28, 28], "radius": 3, "color": "mud+10",
             "repeat": {"count": 3, "offset": [7, 5]}}]}
    a["patch"] = {"size": [200, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a square fabric patch with stitches",
                  "layers": [
        rr("cloth", 8, 8, 184, 144, 20, gradient=["orange+35", "orange-5"], outline={"width": 5, "color": "orange-40"}),
        {"name": "stitches", "shape": "line", "points": [[24, 22], [38, 22]], "width": 4, "color": "purewhite/90",
         "repeat": {"count": 7, "offset": [22, 0]}},
        {"name": "stitches 2", "shape": "line", "points": [[24, 138], [38, 138]], "width": 4, "color": "purewhite/90",
         "repeat": {"count": 7, "offset": [22, 0]}},
        {"name": "weave", "shape": "rect", "rect": [20, 30, 160, 100],
         "fill": {"type": "stripes", "colors": ["orange+20/40", "orange/0"], "width": 10, "angle": 45}},
    ]}
    a["pointer"] = {"size": [90, 120], "pixelsPerUnit": PPU, "comment": "a hint arrow pointing down at a glue point",
                    "layers": [{"name": "arrow", "shape": "polygon", "round": 6, "color": "yellow",
                                "outline": {"width": 5, "color": "orange-40"},
                                "points": [[30, 6], [60, 6], [60, 60], [84, 60], [45, 112], [6, 60], [30, 60]]}]}
    a["glue"] = {"size": [180, 70], "pixelsPerUnit": PPU, "comment": "a line of glue laid on the tear's edge", "layers": [
        {"name": "glue", "shape": "line", "points": [[16, 40], [60, 30], [110, 42], [164, 30]], "width": 22,
         "color": "purewhite/92", "outline": {"width": 3, "color": "lightgrey-20"}},
        {"name": "gloss", "shape": "line", "points": [[30, 32], [70, 26]], "width": 6, "color": "sky+60"}]}
    a["glue_tube"] = {"size": [200, 620], "pivot": [0.5, 0.97], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a glue tube held nozzle down, the tip at the pivot", "layers": [
        {"name": "tube", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "crimp", "shape": "rect", "rect": [30, 10, 140, 50], "color": "steel+30"},
            {"name": "body", "shape": "polygon", "round": 10, "gradient": ["red+25", "red-10"],
             "points": [[36, 56], [164, 56], [150, 430], [50, 430]]},
            {"name": "shoulder", "shape": "polygon", "round": 6, "color": "steel+40",
             "points": [[52, 428], [148, 428], [118, 500], [82, 500]]},
            {"name": "nozzle", "shape": "polygon", "round": 4, "color": "purewhite",
             "points": [[84, 498], [116, 498], [106, 600], [94, 600]]},
        ]},
        {"name": "label", "shape": "roundrect", "rect": [56, 180, 88, 150], "radius": 14, "color": "purewhite"},
        {"name": "label drop", "shape": "circle", "center": [100, 250], "radius": 24, "color": "sky"},
        {"name": "shine", "shape": "rect", "rect": [50, 80, 14, 320], "color": "purewhite/35"},
    ]}
    a["glue_cap"] = {"size": [80, 120], "pivot": [0.5, 0.2], "pixelsPerUnit": PPU, "comment": "the tube's cap",
                     "layers": [rr("cap", 10, 8, 60, 104, 14, gradient=["yellow+20", "orange"],
                                   outline={"width": 4, "color": "orange-40"})]}
    a["vacuum"] = {"size": [300, 640], "pivot": [0.5, 0.96], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a hand vacuum with its crevice nozzle down, the nozzle's mouth at the pivot", "layers": [
        {"name": "vacuum", "outline": {"width": 6, "color": "graphite"}, "group": [
            rr("handle", 90, 10, 120, 200, 50, gradient=["graphite+40", "graphite+10"]),
            rr("body", 40, 150, 220, 250, 60, gradient=["orange+20", "orange-15"]),
            {"name": "nozzle", "shape": "polygon", "round": 8, "gradient": ["graphite+30", "graphite"],
             "points": [[110, 396], [190, 396], [172, 616], [128, 616]]},
        ]},
        {"name": "bin window", "shape": "roundrect", "rect": [80, 220, 140, 110], "radius": 24, "color": "sky+40/85"},
        {"name": "grip hole", "shape": "roundrect", "rect": [122, 40, 56, 120], "radius": 26, "color": "graphite"},
        {"name": "button", "shape": "circle", "center": [150, 190], "radius": 16, "color": "green"},
    ]}
    a["tray"] = {"size": [400, 140], "pixelsPerUnit": PPU, "shadow": True, "comment": "a small tray the polish cloth lies on",
                 "layers": [rr("tray", 10, 30, 380, 90, 30, gradient=["steel+40", "steel"], outline={"width": 5, "color": "graphite"})]}
    for name, art, fit in [("icon_vacuum", "vacuum", [74, 10, 108, 236]), ("icon_glue", "glue_tube", [84, 10, 88, 236]),
                           ("icon_patch", "patch", [28, 40, 200, 170])]:
        a[name] = {"size": [256, 256], "comment": "HUD icon", "layers": [{"include": art_ref(art), "fit": fit}]}
    return a


def room_art():
    return {"size": [256, 432], "pixelsPerUnit": 40,
            "comment": "a sitting room: papered wall, a window with curtains, a lamp, a picture, a wooden floor and a rug",
            "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 256, 240], "gradient": ["#F6EAD8", "#E9D6BC"]},
        {"name": "paper", "shape": "rect", "rect": [0, 0, 256, 240],
         "fill": {"type": "stripes", "colors": ["#EFDFC8", "#F6EAD8"], "width": 12, "angle": 0}, "opacity": 0.6},
        {"name": "window", "shape": "roundrect", "rect": [20, 36, 70, 90], "radius": 6, "gradient": ["sky+55", "sky+25"]},
        {"name": "window bars", "shape": "line", "points": [[55, 36], [55, 126]], "width": 3, "color": "purewhite"},
        {"name": "curtain", "shape": "rect", "rect": [10, 28, 20, 110], "gradient": ["red+40", "red+15"]},
        {"name": "curtain 2", "shape": "rect", "rect": [80, 28, 20, 110], "gradient": ["red+40", "red+15"]},
        {"name": "picture", "shape": "roundrect", "rect": [160, 50, 60, 44], "radius": 4, "color": "wood-10"},
        {"name": "picture inside", "shape": "rect", "rect": [166, 56, 48, 32], "gradient": ["#BFE3C5", "#8CCB98"]},
        {"name": "lamp shade", "shape": "polygon", "points": [[214, 118], [246, 118], [254, 146], [206, 146]],
         "color": "yellow+55"},
        {"name": "lamp pole", "shape": "rect", "rect": [228, 146, 4, 96], "color": "graphite+30"},
        {"name": "skirting", "shape": "rect", "rect": [0, 232, 256, 10], "color": "#D8C2A2"},
        {"name": "floor", "shape": "rect", "rect": [0, 240, 256, 192], "gradient": ["wood+20", "wood-10"]},
        {"name": "boards", "shape": "line", "points": [[0, 280], [256, 280]], "width": 1, "color": "wood-20",
         "repeat": {"count": 4, "offset": [0, 36]}},
        {"name": "rug", "shape": "ellipse", "center": [128, 330], "radii": [120, 44], "gradient": ["teal+45", "teal+25"]},
    ]}


def icon_art():
    return {"size": [270, 480], "pixelsPerUnit": 24, "comment": "stretched to fill the screen; soft shapes survive the scaling",
            "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#EEF3FF", "#D5E1FB"]},
        {"name": "glow", "shape": "circle", "center": [200, 80], "radius": 110,
         "fill": {"type": "radial", "colors": ["purewhite/45", "purewhite/0"]}},
        {"name": "blob", "shape": "circle", "center": [30, 300], "radius": 90, "color": "purewhite/25"},
        {"name": "floor", "shape": "rect", "rect": [0, 400, 270, 80], "gradient": ["#D5E1FB/0", "#BFD0F3"]}]}


# ---------------------------------------------------------------- scene pieces

def sofa_surface(id_, name, art_name, order, mode="Erase", active=True, tip=None, brush=2.4):
    n = surface(id_, name, [1, 1, 1, 1], mode=mode, order=order, active=active, art=art_ref(art_name),
                brush_scale=brush, tip=tip)
    n["transform"]["position"] = [SOFA[0], SOFA[1], 0]
    find_comp(n, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True
    return n


LOOPS = {"brush1": "brush_loop", "brush4": "brush_loop", "insectspray": "spray_loop", "foam2": "foam_loop",
         "shower1": "shower_loop", "blower1": "blower_loop", "cloth1": "cloth_loop", "vacuum": "vacuum_loop"}


def with_loop(t, art_name):
    if art_name in LOOPS:
        t["components"].append(audio_source(clip="sound:" + LOOPS[art_name], loop=True))
        find_comp(t, "BasicDrag")["fields"]["ToolLoopClip"] = ref(t["id"], "AudioSource")
    return t


def wiper(id_, name, art_name, surfaces, done, frame, y=TOOL_Y, x=WAIT_X, follow=True, art=None):
    """A cleaning tool waiting off screen, input off, its follower (authored off) held near `frame`."""
    t = tool(id_, name, art_name, x, y, surfaces, done, scale=0.65, follow=follow, clamp=(-2.0, 2.0, -3.2, 2.6))
    if art:
        find_comp(t, "SpriteRenderer")["fields"]["sprite"] = art
    if follow:
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        follow_over(t, size, (cx, cx), (round(cy - 0.3, 3), round(cy + 0.3, 3)))
        find_comp(t, "Vorn_CameraFollow")["enabled"] = False
    return with_loop(t, art_name)


def head_tool(id_, name, art, x, y, head_comps, radius, loop=None, frame=None, clamp=(-2.0, 2.0, -3.6, 2.4)):
    """A tool whose tip child ("Head") carries the component that reacts to what it touches."""
    comps = [sprite(art, 20), disabled(box(0.9, 1.6, offset=(0, 1.4))),
             comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=clamp[0], ClampX_H=clamp[1],
                  ClampY_L=clamp[2], ClampY_H=clamp[3])]
    if frame:
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        comps.append(disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"), FOV=size, X_L=cx, X_R=cx,
                                   Y_L=round(cy - 0.4, 3), Y_H=round(cy + 0.4, 3))))
    t = node(id_, name, (x, y, 0), comps, [node(id_ + "_head", "Head", comps=[circle(radius)] + list(head_comps))],
             scale=0.65)
    if loop:
        t["components"].append(audio_source(clip="sound:" + loop, loop=True))
        find_comp(t, "BasicDrag")["fields"]["ToolLoopClip"] = ref(id_, "AudioSource")
    return t


def hit_cols(id_, name, points, tip, fx, radius=0.35):
    return node(id_, name, children=[node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
        circle(radius), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


SOFA_SPOTS = [(-1.3, 1.0), (0, 1.05), (1.3, 1.0), (-1.8, 0.1), (1.8, 0.1), (-0.9, -0.1), (0.9, -0.1), (0, -0.75)]

TRASH = [("paper", "Paper", "art:items/paper_ball", (-1.55, -1.95)), ("can", "Can", "art:items/can", (-0.75, -2.55)),
         ("wrapper", "Wrapper", "art:items/wrapper", (0.05, -1.85)), ("peel", "Peel", "art:items/banana_peel", (-1.3, -3.0)),
         ("paper2", "Paper2", "art:items/paper_ball", (0.5, -2.75))]
BIN_ROOT = (1.45, -2.35, 0)

# Cockroaches: start (world, on the sofa) and a closed walk (offsets from the start), 4 to 6 s a lap.
ROACHES = [((-1.4, 1.1), [(0.6, 0.2), (1.0, -0.2), (0.3, -0.4), (0, 0)]),
           ((0.9, 1.2), [(-0.5, -0.3), (-0.9, 0.1), (-0.3, 0.3), (0, 0)]),
           ((-1.75, 0.3), [(0.1, -0.6), (0.3, -0.2), (0.1, 0.3), (0, 0)]),
           ((1.75, 0.2), [(-0.1, -0.6), (-0.3, -0.1), (-0.1, 0.3), (0, 0)]),
           ((-0.6, 0.0), [(0.7, 0.1), (0.9, -0.3), (0.1, -0.3), (0, 0)]),
           ((0.8, -0.05), [(-0.6, -0.2), (-0.2, -0.5), (0.3, -0.3), (0, 0)]),
           ((0.0, -0.75), [(0.8, 0.1), (1.2, -0.1), (0.4, -0.15), (0, 0)]),
           ((-1.2, -0.7), [(0.5, 0.15), (0.8, -0.1), (0.3, -0.2), (0, 0)]),
           ((0.2, 0.9), [(0.5, 0.2), (0.1, 0.45), (-0.4, 0.2), (0, 0)])]

CRUMBS = [(-1.6, 1.2), (-0.7, 1.35), (0.4, 1.25), (1.5, 1.1), (-1.2, 0.45), (1.1, 0.35), (-1.7, -1.4), (-0.9, -1.6),
          (0.2, -1.45), (1.3, -1.7), (-0.3, -2.3), (0.9, -2.4), (1.7, -0.2), (-1.75, -0.3)]
TEAR = (0.0, -0.6)
GLUE = [(-1.0, -0.5), (-0.5, -0.72), (0.0, -0.48), (0.5, -0.72), (1.0, -0.5)]
PATCHES = [(-0.8, -0.6, 6), (0.0, -0.62, -4), (0.8, -0.58, 3)]


def level12():
    view1 = node("view1", "View1", children=[
        node("shadow", "Shadow", (0, SOFA[1] - 1.4, 0), comps=[sprite(art_ref("shadow"), -50)]),
        node("sofa", "Sofa", SOFA + (0,), comps=[sprite(art_ref("sofa"), 0)]),
        node("ripped", "Ripped", (SOFA[0] - 0.8, SOFA[1] - 0.55, 0), comps=[sprite(art_ref("ripped"), 1)]),
        node("patched", "Patched", (SOFA[0] - 0.8, SOFA[1] - 0.55, 0), comps=[sprite(art_ref("patched"), 1)]),
        sofa_surface("shine", "Shine", "shine", 12, mode="Restore", tip="polish_cloth_tip"),
        node("stains", "Stains", SOFA + (0,), comps=[sprite(art_ref("stains"), 2)]),
        sofa_surface("wet", "Wet", "wet", 4, active=False, tip="dryer_tip", brush=2.8),
        sofa_surface("dust", "Dust", "dust", 6, tip="brush_tip", brush=2.6),
        sofa_surface("foam", "Foam", "foam", 7, mode="Restore", tip="foamer_tip", brush=2.8),
        sofa_surface("lather", "Lather", "lather", 8, mode="Restore", tip="scrub_tip", brush=2.6),
        sofa_surface("lather_erase", "LatherErase", "lather", 8, active=False, tip="shower_tip", brush=2.8),
        hit_cols("brushcols", "BrushCols", SOFA_SPOTS, "brush_tip", "fx_dust"),
        hit_cols("polishcols", "PolishCols", SOFA_SPOTS, "polish_cloth_tip", "fx_shine"),
        node("trash", "Trash", children=[trash_item(t) for t in TRASH]),
        node("roaches", "Roaches", children=[roach(i, s, w) for i, (s, w) in enumerate(ROACHES)]),
    ])
    view2 = node("view2", "View2", active=False, children=[
        node("seat", "Seat", CLOSE + (0,), comps=[sprite(art_ref("seat_close"), 0)]),
        node("tear", "Tear", TEAR + (0,), comps=[sprite(art_ref("tear"), 1)]),
        node("crumbs", "Crumbs", children=[
            node("crumb%d" % i, "Crumb%d" % i, (x, y, 0), comps=[sprite(art_ref("crumb_%d" % (i % 3 + 1)), 3),
                                                               circle(0.16)])
            for i, (x, y) in enumerate(CRUMBS)]),
        node("glue", "GluePoints", children=[
            node("gp%d" % i, "Point%d" % i, (x, y, 0), comps=[circle(0.16)], children=[
                node("gp%d_pointer" % i, "Pointer", (0, 0.42, 0), comps=[
                    sprite(art_ref("pointer"), 30),
                    comp("TweenAnimation", type="LocalMove", endValue=[0, 0.14, 0], relative=True, duration=0.5,
                         loops=-1, loopType="Yoyo", ease="InOutSine")], active=False)])
            for i, (x, y) in enumerate(GLUE)]),
        node("gluelines", "Glue", children=[
            node("gl%d" % i, "Glue%d" % i, (x, y, 0), active=False, comps=[
                sprite(art_ref("glue"), 4), glue_animator()], scale=[0, 0.9, 1])
            for i, (x, y) in enumerate(GLUE)]),
        node("gluestand", "Stands", children=[node("gs%d" % i, "Stand%d" % i, (x, y, 0)) for i, (x, y) in enumerate(GLUE)]),
        node("places", "PatchPlaces", children=[
            node("place%d" % i, "Place%d" % i, (x, y, 0), comps=[box(0.5, 0.4, trigger=True, presses=False)])
            for i, (x, y, _) in enumerate(PATCHES)]),
        node("drawn", "Patches", children=[
            {**node("drawn%d" % i, "Patch%d" % i, (x, y, 0), comps=[disabled(sprite(art_ref("patch"), 5))], scale=0.95),
             "transform": {"position": [x, y, 0], "rotation": [0, 0, r], "scale": [0.95, 0.95, 1]}}
            for i, (x, y, r) in enumerate(PATCHES)]),
    ])

    tools = node("tools", "Tools", children=[
        wiper("brush", "Brush", "brush1", ["dust"], "Step1Done", ZOOM1, y=-1.6),
        head_tool("spray", "Spray", "art:tools/insectspray", WAIT_X, -2.2, [], 0.38, loop="spray_loop",
                  clamp=(-2.0, 2.0, -2.5, 2.6)),
        head_tool("vacuum", "Vacuum", art_ref("vacuum"), WAIT_X, -3.2,
                  [comp("Lvl12RemoveCrumb", thisLevel=ref("level", "Level12"), CrumbParent=ref("vacuum_head"),
                        Crumbs=[ref("crumb%d" % i) for i in range(len(CRUMBS))], TargetCol=ref("vacuum_head"),
                        Clip="sound:pop")], 0.3, loop="vacuum_loop", frame=ZOOM4, clamp=(-2.0, 2.0, -3.2, 1.9)),
        head_tool("gluetube", "GlueTube", art_ref("glue_tube"), WAIT_X, -2.6,
                  [comp("Lvl12AddGlue", thisLevel=ref("level", "Level12"), Tool=ref("gluetube", "BasicDrag"),
                        Glues=[ref("gl%d" % i, "Animator") for i in range(len(GLUE))],
                        Targets=[ref("gs%d" % i) for i in range(len(GLUE))],
                        Detects=[ref("gp%d" % i) for i in range(len(GLUE))], GlueAddClip="sound:splash")], 0.14,
                  clamp=(-2.0, 2.0, -3.0, 1.5)),
        wiper("foamer", "Foam", "foam2", ["foam"], "Step7Done", ZOOM7),
        wiper("scrub", "Scrub", "brush4", ["lather"], "Step8Done", ZOOM7),
        wiper("shower", "Shower", "shower1", ["lather_erase"], "Step9Done", ZOOM7),
        wiper("dryer", "Dryer", "blower1", ["wet"], "Step10Done", ZOOM10),
    ])
    # The glue tube's cap sits on its nozzle; the tube's collider is on its body, above the tip.
    gluetube = tools["children"][3]
    gluetube["children"].append(node("gluecap", "Cap", (0, 0.35, 0), comps=[sprite(art_ref("glue_cap"), 21)],
                                     active=False))
    polish = wiper("polish_cloth", "Cloth", "cloth1", ["shine"], "Step11Done", ZOOM11, x=0, y=0)
    holder = node("polish", "Polish", (10, TOOL_Y, 0), children=[
        node("tray", "Tray", (0, -0.1, 0), comps=[sprite(art_ref("tray"), 18)]), polish])
    patches = node("patchholder", "PatchHolder", (0, -9, 0), children=[
        patch(i, x) for i, x in enumerate((-1.15, 0.0, 1.15))])
    bin_ = bin_object()
    fx = [puff("fx_dust", "DustPuff", (0.75, 0.7, 0.62, 1)), puff("fx_shine", "Shine", (1, 1, 0.85, 1), 14, "art:fx/sparkle")]

    icons = ["art:icons/brush1", "art:icons/bin", "art:icons/insectspray", art_ref("icon_vacuum"), art_ref("icon_glue"),
             art_ref("icon_patch"), "art:icons/foam2", "art:icons/brush4", "art:icons/shower1", "art:icons/blower1",
             "art:icons/cloth1"]
    drags = ["brush", "spray", "vacuum", "gluetube", "foamer", "scrub", "shower", "dryer", "polish_cloth"]
    scratches = ["shine", "wet", "dust", "foam", "lather", "lather_erase"]
    f = {
        "levelName": "Level12", "Level_Icon": "art:bg/level_12", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags] + [ref(t[0], "BasicDrag") for t in TRASH] +
                    [ref("patch%d" % i, "BasicDrag") for i in range(3)],
        "AllSources": [], "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "ZoomStep1": ZOOM1, "ToolStep1": ref("brush", "BasicDrag"),
        "cam_step1": ref("brush", "Vorn_CameraFollow"), "BrushCols": ref("brushcols"), "Dustbin": ref("bin"),
        "AllTrash": [ref(t[0], "BasicDrag") for t in TRASH],
        "AllTrashOutlines": [ref(t[0] + "_look", "OutlinePulse") for t in TRASH],
        "ZoomStep3": ZOOM3, "ToolStep3": ref("spray", "BasicDrag"),
        "AllPaths": [ref("roach%d" % i, "PathAnimation") for i in range(len(ROACHES))],
        "AllCockroachesCols": [ref("roach%d" % i, "Collider2D") for i in range(len(ROACHES))],
        "AllCockroachesOutlines": [ref("roach%d_look" % i, "OutlinePulse") for i in range(len(ROACHES))],
        "cockroachesTotal": len(ROACHES), "insectKillSfx": "sound:pop",
        "ZoomStep4": ZOOM4, "ToolStep4": ref("vacuum", "BasicDrag"), "cam_step4": ref("vacuum", "Vorn_CameraFollow"),
        "View1": ref("view1"), "View2": ref("view2"),
        "CrumbCols": [ref("crumb%d" % i, "Collider2D") for i in range(len(CRUMBS))],
        "ZoomStep5": [zoom(x, y + 0.2, 2.3) for x, y in GLUE], "ToolStep5": ref("gluetube", "BasicDrag"),
        "ToolStep5Cap": ref("gluecap"), "GlueCols5": [ref("gp%d" % i, "Collider2D") for i in range(len(GLUE))],
        "pointersStep5": [ref("gp%d_pointer" % i) for i in range(len(GLUE))], "CapOpen": "sound:pop",
        "ZoomStep6": ZOOM6, "ToolStep6": ref("patchholder"),
        "ToolStep6Patches": [ref("patch%d" % i, "BasicDrag") for i in range(3)],
        "PatchCols6": [ref("place%d" % i) for i in range(3)],
        "ObjsToEnableStep6": [ref("patched")], "ObjsToDisableStep6": [ref("tear")],
        "Ripped": ref("ripped"),
        "ZoomStep7": ZOOM7, "ToolStep7": ref("foamer", "BasicDrag"), "cam_step7": ref("foamer", "Vorn_CameraFollow"),
        "ToolStep8": ref("scrub", "BasicDrag"), "cam_step8": ref("scrub", "Vorn_CameraFollow"),
        "ObjsToEnableStep8": [ref("lather_erase"), ref("wet")],
        "ObjsToDisableStep8": [ref("foam"), ref("lather"), ref("stains")],
        "ToolStep9": ref("shower", "BasicDrag"), "cam_step9": ref("shower", "Vorn_CameraFollow"),
        "ZoomStep10": ZOOM10, "ToolStep10": ref("dryer", "BasicDrag"), "cam_step10": ref("dryer", "Vorn_CameraFollow"),
        "PolishHolder": ref("polish"), "ZoomStep11": ZOOM11, "ToolStep11": ref("polish_cloth", "BasicDrag"),
        "cam_step11": ref("polish_cloth", "Vorn_CameraFollow"), "PolishCols": ref("polishcols"),
    }
    return node("level", "Level12", comps=[comp("Level12", **f)], children=[
        node("backdrop", "Backdrop", (0, -0.4, 0), comps=[sprite(art_ref("room"), -100)]),
        view1, view2, bin_, tools, holder, patches] + fx)


def trash_item(t):
    """A loose thing on the floor: a press collider and drag on the item, its look on a child (the bin masks and
    re-layers that sprite), and a sensor child carrying the bin detector."""
    tid, name, art, (x, y) = t
    return node(tid, name, (x, y, 0), comps=[
        box(0.6, 0.6), comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_look", "SpriteRenderer")],
                            ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.4, ClampY_H=1.5)], children=[
        node(tid + "_look", "Look", comps=[hint_sprite(art, 12), pulse()]),
        node(tid + "_sensor", "Sensor", comps=[circle(0.2), comp(
            "Lvl12DetectBin", thisLevel=ref("level", "Level12"), targetBinScript=ref("bin", "Lvl12AddTrash"),
            Tool=ref(tid, "BasicDrag"), DustbinTarget=ref("bin_mouth"), clipIndex=TRASH.index(t) % 2)])], scale=0.9)


def roach(i, start, walk):
    """A cockroach walking its own closed path from step 3; sprayed, it jumps off the sofa and fades, and counts."""
    x, y = start
    return node("roach%d" % i, "Roach%d" % i, (x, y, 0), comps=[
        circle(0.16),
        comp("PathAnimation", waypoints=[[dx, dy, 0] for dx, dy in walk], relative=True, autoplay=False, loops=-1,
             duration=4 + (i % 3), ease="Linear", pathType="CatmullRom", orientToPath=True),
        comp("CollisionActionHandler", triggerObject=ref("spray_head"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[x, -4.5, 0], changeRotAction=True,
             targetRotation=[0, 0, 180], fadeAfterReach=True, animationDuration=0.6,
             onTriggerAction=[bind("level", "CockroachRemovedStep3", "Level12")])],
        children=[node("roach%d_look" % i, "Look", comps=[hint_sprite(art_ref("cockroach"), 10), pulse()], scale=0.55)])


def patch(i, x):
    pid = "patch%d" % i
    px, py, _ = PATCHES[i]
    return node(pid, "Patch%d" % i, (x, 0, 0), comps=[
        hint_sprite(art_ref("patch"), 22), box(0.9, 0.72), pulse(),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.4, ClampY_H=1.6),
        comp("Lvl12PlacePatch", thisLevel=ref("level", "Level12"), patcheOutlines=ref(pid, "OutlinePulse"),
             Tool=ref(pid, "BasicDrag"), Detect=ref("place%d" % i), Target=ref("drawn%d" % i, "SpriteRenderer"),
             Clip="sound:tape_rip")], scale=0.95)


def glue_animator():
    """The glue line drawn out from nothing along the tear's edge."""
    return comp("Animator", clips=[{"name": "lay", "length": 1.5, "loop": False, "tracks": [
        {"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                                          {"time": 1.5, "value": [0.9, 0, 0, 0]}]}]}],
                states=[{"name": "lay", "clip": "lay"}], defaultState="lay")


def bin_object():
    # The bin waits off screen right (local x 6) and slides in beside the sofa's right leg.
    return node("binroot", "BinRoot", BIN_ROOT, children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("Lvl12AddTrash", Targets=[ref("bin_slot%d" % i) for i in range(5)], TrashHolder=ref("bin"),
                 Particle=ref("bin_fx", "ParticleSystem"), TrashThrowClip=["sound:pop", "sound:tick"],
                 orderOfSpriteWhilePlacing=13)], children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.4)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[comp(
                "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.3, "max": 0.6},
                startSpeed={"min": 1, "max": 2.2}, startSize={"min": 0.05, "max": 0.1}, gravity=0.4,
                startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 1, 1], coneAngle=50, maxParticles=24)])] +
            [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, -0.05 + 0.04 * (i % 2), 0)) for i in range(5)])])


def outputs():
    art = {**sofa_art(), **close_art(), **small_art(), "room": room_art()}
    out = {"assets/art/sofa/%s.json" % name: doc for name, doc in art.items()}
    out["assets/art/bg/level_12.json"] = icon_art()
    out["assets/Levels/Level12.json"] = level12()
    return out


if __name__ == "__main__":
    main(outputs)

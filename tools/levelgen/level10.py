#!/usr/bin/env python3
"""Level 10, the washing machine: assets/Levels/Level10.json (Level10), its art under assets/art/washer/, the
laundry room (art:bg/laundry) and the level's icon (art:bg/level_10). Written by generate.py.

The front (View1) is brushed, cleared of rubbish and cockroaches, its control panel dusted, foamed, rinsed and
its door glass wiped; then the machine turns round (View2): glue on four spots, three patches on the holes and a
fresh coat of paint over the scratched back; the front comes back for the end."""
from functools import partial
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import wiper as common_wiper  # noqa: E402
from common import noise as common_noise  # noqa: E402
from common import (ROOT, backdrop, bind, box, burst_fx, circle, comp, disabled, find_comp, follow_over, main,  # noqa: E402
                    node, pulse, ref, refs, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import puff_spots as common_puff_spots  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
W, H = 880, 1000            # the machine's canvas: 4.4 x 5 world units
MACHINE = (0, -0.2)         # its centre in the world
WAIT_X = 6.5                # tools wait off screen to the right
TOOL_Y = -1.6
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-2.5, ClampY_H=2.0)

MAIN = zoom(0, -0.4, 4.6)           # the whole machine and the floor in front of it (the HUD over the wall)
ZOOM2 = zoom(0, -2.5, 3.0)          # the floor: rubbish and the bin (its size also frames the door glass)
ZOOM7 = zoom(0, -0.6, 3.0)          # the door glass (only its position is used)


def local(p):
    """A point of the machine's canvas, in units from the machine's centre."""
    return (round((p[0] - W / 2) / PPU, 3), round(-(p[1] - H / 2) / PPU, 3))


def world(p):
    """A point of the machine's canvas in world units."""
    x, y = local(p)
    return (round(MACHINE[0] + x, 3), round(MACHINE[1] + y, 3))


DOOR = (440, 580)                   # the porthole's centre on the canvas
HOLES = [(230, 330), (660, 400), (320, 770)]       # the back's holes: round, square and a long tear
HOLE_SHAPES = ["round", "square", "oval"]           # each patch has its hole's shape, so it is plain which goes where
PATCH_X = [-1.1, 1.1, 0]                            # the patches wait below their holes' side, left to right
CRACK = [(560, 700), (610, 760), (640, 790), (700, 840)]
GLUE_SPOTS = HOLES + [(630, 775)]   # glue on each hole and along the crack
ROACHES = [(260, 130), (720, 360), (140, 470), (610, 500), (300, 820), (760, 780), (520, 900), (110, 880),
           (560, 150)]
TRASH = [("paper", "Paper", "paper_ball", (-1.2, -3.3)), ("can", "Can", "can", (-0.35, -3.5)),
         ("wrapper", "Wrapper", "wrapper", (-0.95, -4.1)), ("peel", "Peel", "banana_peel", (-0.15, -4.45)),
         ("leaf", "Leaf", "leaf", (-1.3, -4.65))]
BIN_ROOT = (0.95, -3.85, 0)


# ---------------------------------------------------------------- art

def body_shape(fill, name="body"):
    k, v = fill
    return [{"name": name, "shape": "roundrect", "rect": [30, 20, 820, 930], "radius": 44, k: v}]


def on_body(fill, name, door=True):
    """A layer the shape of the machine's front (or back), with the door glass cut out unless `door`."""
    layers = body_shape(fill, name)
    if not door:
        layers.append({"name": name + " glass cut", "shape": "circle", "center": list(DOOR), "radius": 232,
                       "color": "black", "blend": "erase"})
    return layers


noise = partial(common_noise, softness=0.1, early_octaves=True)


def front():
    cx, cy = DOOR
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
            "comment": "a front-loading washing machine: control panel with drawer, display and dial, a round door",
            "layers": [
        {"name": "feet", "shape": "roundrect", "rect": [100, 930, 110, 60], "radius": 12, "color": "graphite",
         "repeat": {"count": 2, "offset": [560, 0]}},
        {"name": "cabinet", "outline": {"width": 8, "color": "steel-35"}, "group": body_shape(
            ("gradient", ["purewhite", "white", "lightgrey"]), "cabinet")},
        {"name": "panel", "shape": "roundrect", "rect": [50, 40, 780, 170], "radius": 26,
         "gradient": ["lightgrey+30", "lightgrey-5"], "outline": {"width": 5, "color": "steel-10"}},
        {"name": "drawer", "shape": "roundrect", "rect": [72, 62, 220, 126], "radius": 14,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "steel"}},
        {"name": "drawer grip", "shape": "roundrect", "rect": [132, 150, 100, 16], "radius": 8, "color": "steel-20"},
        {"name": "display", "shape": "roundrect", "rect": [340, 82, 200, 86], "radius": 12, "color": "graphite-20",
         "outline": {"width": 5, "color": "steel-30"}},
        {"name": "digits", "shape": "roundrect", "rect": [366, 104, 30, 42], "radius": 6, "color": "teal+30",
         "repeat": {"count": 4, "offset": [40, 0]}},
        {"name": "buttons", "shape": "circle", "center": [580, 100], "radius": 15, "color": "blue",
         "outline": {"width": 4, "color": "blue-40"}, "repeat": {"count": 2, "offset": [0, 52]}},
        {"name": "led", "shape": "circle", "center": [612, 100], "radius": 7, "color": "green"},
        {"name": "dial", "shape": "circle", "center": [710, 125], "radius": 62, "gradient": ["white", "steel"],
         "outline": {"width": 6, "color": "steel-40"}},
        {"name": "dial pointer", "shape": "line", "points": [[710, 125], [690, 78]], "width": 12, "color": "graphite"},
        {"name": "ring", "shape": "ring", "center": [cx, cy], "inner": 228, "outer": 300,
         "gradient": ["lightgrey+30", "steel", "steel-20"], "outline": {"width": 6, "color": "steel-45"}},
        {"name": "glass", "shape": "circle", "center": [cx, cy], "radius": 230,
         "fill": {"type": "radial", "colors": ["sky+55", "sky+10", "blue-10"], "center": [0.42, 0.38]}},
        {"name": "drum", "shape": "ring", "center": [cx, cy], "inner": 170, "outer": 200, "color": "steel/55"},
        {"name": "towel", "shape": "ellipse", "center": [cx - 60, cy + 110], "radii": [120, 46], "rotation": -12,
         "color": "red+25/85"},
        {"name": "sock", "shape": "ellipse", "center": [cx + 80, cy + 130], "radii": [70, 30], "rotation": 20,
         "color": "yellow/85"},
        {"name": "shirt", "shape": "ellipse", "center": [cx + 20, cy + 60], "radii": [90, 34], "rotation": 5,
         "color": "teal+20/80"},
        {"name": "glint", "shape": "ellipse", "center": [cx - 90, cy - 110], "radii": [60, 24], "rotation": -35,
         "color": "purewhite/70"},
        {"name": "handle", "shape": "roundrect", "rect": [cx + 262, cy - 60, 36, 120], "radius": 16,
         "gradient": ["steel+30", "steel-20"], "outline": {"width": 4, "color": "steel-45"}},
        {"name": "kick plate", "shape": "line", "points": [[60, 905], [820, 905]], "width": 6, "color": "lightgrey-15"},
    ]}


def back():
    layers = [
        {"name": "feet", "shape": "roundrect", "rect": [100, 930, 110, 60], "radius": 12, "color": "graphite",
         "repeat": {"count": 2, "offset": [560, 0]}},
        {"name": "cabinet", "outline": {"width": 8, "color": "steel-45"}, "group": body_shape(
            ("gradient", ["lightgrey+10", "steel+10", "steel-5"]), "cabinet")},
        {"name": "panel seams", "shape": "line", "points": [[60, 250], [820, 250]], "width": 6, "color": "steel-25",
         "repeat": {"count": 2, "offset": [0, 470]}},
        {"name": "screws", "shape": "circle", "center": [80, 70], "radius": 14, "gradient": ["white", "steel-20"],
         "outline": {"width": 3, "color": "graphite"}, "repeat": {"count": 2, "offset": [720, 0]}},
        {"name": "screws low", "shape": "circle", "center": [80, 880], "radius": 14, "gradient": ["white", "steel-20"],
         "outline": {"width": 3, "color": "graphite"}, "repeat": {"count": 2, "offset": [720, 0]}},
        {"name": "vent", "shape": "roundrect", "rect": [470, 90, 300, 18], "radius": 9, "color": "graphite+10",
         "repeat": {"count": 5, "offset": [0, 30]}},
        {"name": "hose", "shape": "line", "points": [[120, 560], [90, 640], [120, 700], [70, 760]], "width": 34,
         "color": "graphite+25", "outline": {"width": 5, "color": "graphite-30"}},
        {"name": "hose clamp", "shape": "roundrect", "rect": [96, 540, 52, 30], "radius": 6, "color": "steel+20",
         "outline": {"width": 4, "color": "graphite"}},
        {"name": "plug cable", "shape": "line", "points": [[760, 520], [800, 600], [770, 700]], "width": 14,
         "color": "graphite"},
        {"name": "label", "shape": "roundrect", "rect": [300, 520, 220, 110], "radius": 10, "color": "white",
         "outline": {"width": 4, "color": "steel-20"}},
        {"name": "label lines", "shape": "line", "points": [[320, 550], [500, 550]], "width": 8, "color": "steel-10",
         "repeat": {"count": 3, "offset": [0, 24]}},
    ]
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
            "comment": "the machine's back: steel panel, vent, drain hose, cable and a label", "layers": layers}


def damage():
    """The back's three rusted-through holes and its crack, drawn over the rust so they always show."""
    layers = [{"name": "crack", "shape": "line", "points": [list(p) for p in CRACK], "width": 12, "color": "grease",
               "outline": {"width": 4, "color": "rust-30"}}]
    for (x, y), shape in zip(HOLES, HOLE_SHAPES):
        hole = {"round": {"shape": "circle", "center": [x, y], "radius": 58},
                "square": {"shape": "roundrect", "rect": [x - 56, y - 56, 112, 112], "radius": 14},
                "oval": {"shape": "ellipse", "center": [x, y], "radii": [82, 40]}}[shape]
        layers += [{"name": "hole", **hole, "color": "grease", "outline": {"width": 10, "color": "rust-30"}},
                   {"name": "drum behind", "shape": "ellipse", "center": [x, y], "radii": [30, 18],
                    "color": "graphite+15/70"}]
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": "holes and a crack in the back panel", "layers": layers}


def art():
    a = {"front": front(), "back": back(), "damage": damage()}
    a["dust"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a grey film of dust all over the front",
                 "layers": [{"name": "film", "group": on_body(("color", "dust+25/55"), "film")},
                            {"name": "fluff", "group": on_body(("fill", noise(["dust", "dust-20"], 34, 0.52, 0.92, 101)),
                                                               "fluff")}]}
    a["grime"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "brown grime and drip stains on the cabinet",
                  "layers": [{"name": "grime", "group": on_body(("fill", noise(["grime", "mud"], 70, 0.34, 0.92, 102)),
                                                                "grime", door=False) + [
                      {"name": "panel cut", "shape": "roundrect", "rect": [50, 40, 780, 170], "radius": 26,
                       "color": "black", "blend": "erase"}]},
                             {"name": "drips", "shape": "line", "points": [[150, 250], [154, 330]], "width": 14,
                              "color": "mud/70", "repeat": {"count": 4, "offset": [180, 6]}}]}
    a["panel_dust"] = {"size": [W, 260], "pixelsPerUnit": PPU, "comment": "thick fluff on the control panel",
                       "layers": [{"name": "fluff", "shape": "roundrect", "rect": [40, 30, 800, 200], "radius": 30,
                                   "fill": noise(["dust", "grime+10"], 22, 0.28, 0.95, 103)}]}
    a["foam"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white soap foam over the front",
                 "layers": [{"name": "foam", "group": on_body(("color", "purewhite/90"), "base")},
                            {"name": "bubbles", "group": on_body(("fill", {"type": "bubbles", "colors": ["purewhite/90", "sky+30"],
                                                                           "minRadius": 14, "maxRadius": 38, "density": 0.85}),
                                                                 "bubbles")}]}
    a["smudge"] = {"size": [520, 520], "pixelsPerUnit": PPU, "comment": "soap scum and water spots on the door glass",
                   "layers": [{"name": "scum", "shape": "circle", "center": [260, 260], "radius": 232,
                               "color": "#E4DDC6/80"},
                              {"name": "streaks", "shape": "circle", "center": [260, 260], "radius": 232,
                               "fill": noise(["grime+25", "dust"], 60, 0.5, 0.85, 104, softness=0.2)},
                              {"name": "spots", "shape": "circle", "center": [150, 170], "radius": 16,
                               "color": "dust-20/85", "repeat": {"count": 6, "offset": [44, 40]}}]}
    a["scratches"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "rust and scratches on the back panel",
                      "layers": [{"name": "rust", "group": on_body(("fill", noise(["rust", "rust-35"], 50, 0.42, 0.92, 105)),
                                                                   "rust")},
                                 {"name": "scratch", "shape": "line", "points": [[140, 180], [380, 240]], "width": 10,
                                  "color": "rust-30", "repeat": {"count": 5, "offset": [60, 150], "rotation": 7}}]}
    a["paint"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a fresh coat of paint on the back panel",
                  "layers": [{"name": "coat", "group": on_body(("gradient", ["lightgrey+20", "lightgrey", "steel+25"]), "coat")},
                             {"name": "sheen", "shape": "roundrect", "rect": [70, 60, 40, 820], "radius": 20,
                              "color": "purewhite/45"}]}
    a["shadow"] = {"size": [1000, 140], "pixelsPerUnit": PPU, "comment": "the machine's contact shadow on the floor",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [500, 70], "radii": [480, 50],
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["cockroach"] = {"size": [150, 190], "pixelsPerUnit": 340, "shadow": True, "comment": "a brown cockroach, head up",
                      "layers": [
        {"name": "legs", "shape": "line", "points": [[24, 60], [50, 80], [100, 80], [126, 60]], "width": 7,
         "color": "grease", "repeat": {"count": 3, "offset": [0, 34]}},
        {"name": "bug", "outline": {"width": 6, "color": "grease"}, "group": [
            {"name": "shell", "shape": "ellipse", "center": [75, 108], "radii": [42, 64], "gradient": ["rust+20", "rust-30"]},
            {"name": "head", "shape": "ellipse", "center": [75, 40], "radii": [24, 20], "color": "mud-20"}]},
        {"name": "wing line", "shape": "line", "points": [[75, 60], [75, 168]], "width": 4, "color": "grease/80"},
        {"name": "feelers", "shape": "line", "points": [[66, 26], [40, 4], [20, 2]], "width": 4, "color": "grease"},
        {"name": "feelers 2", "shape": "line", "points": [[84, 26], [110, 4], [130, 2]], "width": 4, "color": "grease"},
        {"name": "gloss", "shape": "ellipse", "center": [62, 92], "radii": [10, 24], "color": "purewhite/40"}]}
    a["glue_tube"] = {"size": [200, 520], "pivot": [0.5, 0.04], "pixelsPerUnit": 200, "shadow": True,
                      "comment": "a squeezed glue tube, nozzle down: the nozzle's tip is the pivot", "layers": [
        {"name": "tube", "outline": {"width": 6, "color": "orange-50"}, "group": [
            {"name": "nozzle", "shape": "polygon", "points": [[88, 500], [112, 500], [124, 400], [76, 400]], "round": 6,
             "color": "white"},
            {"name": "shoulder", "shape": "polygon", "points": [[50, 400], [150, 400], [170, 350], [30, 350]], "round": 8,
             "color": "orange-20"},
            {"name": "body", "shape": "roundrect", "rect": [30, 60, 140, 300], "radius": 18, "gradient": ["yellow", "orange"]},
            {"name": "crimp", "shape": "rect", "rect": [22, 20, 156, 48], "color": "steel"}]},
        {"name": "label", "shape": "roundrect", "rect": [52, 140, 96, 120], "radius": 12, "color": "white"},
        {"name": "label drop", "shape": "ellipse", "center": [100, 200], "radii": [22, 30], "color": "blue"},
        {"name": "tip", "shape": "circle", "center": [100, 500], "radius": 10, "color": "yellow+60"}]}
    a["glue_cap"] = {"size": [200, 520], "pivot": [0.5, 0.04], "pixelsPerUnit": 200,
                     "comment": "the red cap on the glue tube's nozzle", "layers": [
        {"name": "cap", "shape": "roundrect", "rect": [70, 380, 60, 136], "radius": 14, "gradient": ["red+20", "red-20"],
         "outline": {"width": 5, "color": "red-55"}}]}
    a["glue_blob"] = {"size": [180, 150], "pixelsPerUnit": 200, "comment": "a blob of glue, glossy",
                      "layers": [{"name": "blob", "shape": "polygon", "round": 18, "points": [
                                      [44, 80], [70, 44], [112, 40], [140, 70], [132, 108], [96, 118], [58, 110]],
                                  "fill": {"type": "radial", "colors": ["#FFFBE6/95", "#F3E39A/90"], "center": [0.4, 0.35]},
                                  "outline": {"width": 4, "color": "#D9B950"}},
                                 {"name": "gloss", "shape": "ellipse", "center": [78, 64], "radii": [16, 9],
                                  "color": "purewhite/90"}]}
    a["spot"] = {"size": [180, 180], "pixelsPerUnit": 200, "comment": "a dashed ring marking where the glue goes",
                 "layers": [{"name": "ring", "shape": "ring", "center": [90, 90], "inner": 58, "outer": 72,
                             "color": "yellow", "outline": {"width": 4, "color": "orange-45"}}]}
    for shape in HOLE_SHAPES:
        outer = {"round": {"shape": "circle", "center": [100, 100], "radius": 82},
                 "square": {"shape": "roundrect", "rect": [20, 20, 160, 160], "radius": 26},
                 "oval": {"shape": "ellipse", "center": [100, 100], "radii": [96, 58]}}[shape]
        inner = {"round": {"shape": "circle", "center": [100, 100], "radius": 58},
                 "square": {"shape": "roundrect", "rect": [44, 44, 112, 112], "radius": 16},
                 "oval": {"shape": "ellipse", "center": [100, 100], "radii": [72, 36]}}[shape]
        a["patch_" + shape] = {"size": [200, 200], "pixelsPerUnit": 200, "shadow": True,
                               "comment": "a %s rubber repair patch, the shape of its hole" % shape, "layers": [
            {"name": "patch", **outer, "gradient": ["graphite+45", "graphite+15"],
             "outline": {"width": 6, "color": "graphite-30"}},
            {"name": "stitch", **inner, "color": "graphite+60/0", "outline": {"width": 4, "color": "lightgrey/70"}}]}
    a["icon_glue"] = {"size": [256, 256], "comment": "HUD icon of the glue step", "layers": [
        {"include": "art:washer/glue_tube", "fit": [70, 14, 116, 228], "rotation": 20}]}
    a["icon_patch"] = {"size": [256, 256], "comment": "HUD icon of the patch step", "layers": [
        {"include": "art:washer/patch_square", "fit": [38, 38, 180, 180], "rotation": 10}]}
    a["@bg/laundry"] = {"size": [300, 560], "pixelsPerUnit": 40,
                        "comment": "a laundry room: tiled wall, a shelf with detergent, a window, the tiled floor",
                        "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 560], "gradient": ["#E6F1FB", "#CFE2F4"]},
        {"name": "tiles", "shape": "rect", "rect": [0, 0, 300, 330],
         "fill": {"type": "stripes", "colors": ["#DCEAF7", "#E6F1FB"], "width": 24, "angle": 0}, "opacity": 0.55},
        {"name": "window", "shape": "roundrect", "rect": [186, 40, 86, 96], "radius": 8, "gradient": ["sky+50", "sky+20"],
         "outline": {"width": 4, "color": "white"}},
        {"name": "window bar", "shape": "rect", "rect": [227, 40, 4, 96], "color": "white"},
        {"name": "shelf", "shape": "rect", "rect": [20, 110, 120, 7], "color": "wood"},
        {"name": "bottle", "shape": "roundrect", "rect": [34, 80, 22, 30], "radius": 5, "color": "blue+40"},
        {"name": "box", "shape": "rect", "rect": [68, 86, 30, 24], "color": "orange+40"},
        {"name": "basket", "shape": "roundrect", "rect": [230, 300, 60, 40], "radius": 8, "color": "wood+30"},
        {"name": "floor", "shape": "rect", "rect": [0, 330, 300, 230], "gradient": ["#BFD3E6", "#A9C0D6"]},
        {"name": "floor tiles", "shape": "rect", "rect": [0, 334, 300, 226],
         "fill": {"type": "stripes", "colors": ["#B5CADF", "#BFD3E6"], "width": 40, "angle": 0}, "opacity": 0.5},
        {"name": "skirting", "shape": "rect", "rect": [0, 326, 300, 8], "color": "#F4F8FC"},
    ]}
    a["@bg/level_10"] = {"size": [270, 480], "pixelsPerUnit": 24, "comment": "the level's icon: the laundry room",
                         "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#E6F1FB", "#CFE2F4"]},
        {"name": "machine", "shape": "roundrect", "rect": [60, 150, 150, 190], "radius": 14, "color": "white",
         "outline": {"width": 5, "color": "steel"}},
        {"name": "door", "shape": "circle", "center": [135, 265], "radius": 50, "color": "sky",
         "outline": {"width": 10, "color": "steel"}},
        {"name": "floor", "shape": "rect", "rect": [0, 340, 270, 140], "gradient": ["#BFD3E6", "#A9C0D6"]}]}
    return a


art_ref = art_in("washer")


# ---------------------------------------------------------------- pieces

def outlined(art, order):
    c = sprite(art, order)
    c["fields"]["shader"] = "sprite_outline"
    return c


surface = level_surface(art_ref, brush_scale=2.0)


def tool_box(art_name, scale=0.8):
    """A press box over a tool's drawing (its canvas and pivot from assets/art/tools), in the tool's units."""
    with open(os.path.join(ROOT, "assets", "art", "tools", art_name + ".json")) as fh:
        d = json.load(fh)
    (w, h), (pvx, pvy) = d["size"], d.get("pivot", [0.5, 0.5])
    ppu = d.get("pixelsPerUnit", 100)
    return box(round(w / ppu * scale, 3), round(h / ppu * scale, 3),
               offset=(round((0.5 - pvx) * w / ppu, 3), round((0.5 - pvy) * h / ppu, 3)))


def cleaner(id_, name, art_name, surfaces, done_method, loop, x=0, size=5, x_range=(0, 0), y_range=(0, 0),
            limit=0.75, clamp=CLAMP, follow=True):
    """A cleaning tool waiting off screen at local x WAIT_X under a parent at x, input off, its press box over its
    drawing; its camera follow is authored disabled."""
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done_method)], loop,
                     (WAIT_X, TOOL_Y, 0), TOOL_SCALE, clamp, collider=tool_box(art_name), limit=limit, follow=follow)
    if follow:
        follow_over(t, size, x_range, y_range)
    return node(id_ + "_rail", name + "Rail", (x, 0, 0), children=[t])


def puff_spots(id_, name, points, tip, fx, radius=0.35):
    """Spots that puff when the tool's tip first passes (the step switches the whole set, so it is authored on)."""
    return common_puff_spots(id_, name, tip, fx, points, active=True, radius=radius)


def trash_item(id_, name, art_name, pos, i):
    """A loose thing to throw away: its sprite on a child (the bin masks and sorts it), a press collider, the drag
    and a sensor child carrying the bin detector."""
    detect = comp("Lvl10DetectBin", thisLevel=ref("level", "Level10"), targetBinScript=ref("bin", "Lvl10AddTrash"),
                  Tool=ref(id_, "BasicDrag"), DustbinTarget=ref("bin_mouth"), clipIndex=i % 2)
    return node(id_, name, pos, comps=[
        box(0.45, 0.45), comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(id_ + "_art", "SpriteRenderer")],
                              ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-4.9, ClampY_H=-0.5)],
        children=[node(id_ + "_art", "Art", comps=[outlined("art:items/" + art_name, 12), pulse()]),
                  node(id_ + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def bin_object():
    # The bin waits off screen right (local x 6), slides to local x 0 beside the rubbish, and leaves to 6.
    return node("binroot", "BinRoot", BIN_ROOT, children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("Lvl10AddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.3, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.42)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[comp(
                "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 1, "max": 2.2},
                startSize={"min": 0.05, "max": 0.1}, gravity=0.4, startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 1, 1],
                coneAngle=50, maxParticles=24)])] +
            [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def cockroach(i, x, y):
    rid = "roach%d" % i
    return node(rid, "Roach%d" % i, (x, y, 0), comps=[
        circle(0.24),
        comp("CollisionActionHandler", triggerObject=ref("spray_head"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[round(x * 1.4, 3), -6.5, 0], changeRotAction=True,
             targetRotation=[0, 0, 200], animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             effectParticle=ref("spray_puff", "ParticleSystem"),
             onTriggerAction=[bind("level", "CockroachRemovedStep3")], PlaySfx=[bind("level", "CockroachSfxPlay")])],
        children=[node(rid + "_art", "Art", comps=[outlined(art_ref("cockroach"), 11), pulse()])])


def blob_animator():
    return comp("Animator", clips=[{"name": "squeeze", "length": 0.6, "tracks": [
        {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [0.07, 0.07, 1, 0]},
                                                        {"time": 0.4, "value": [0.8, 0.8, 1, 0]},
                                                        {"time": 0.6, "value": [0.7, 0.7, 1, 0]}]}]}],
                states=[{"name": "squeeze", "clip": "squeeze"}], defaultState="squeeze")


# ---------------------------------------------------------------- the level

def level10():
    # View 1: the front.
    view1 = node("view1", "Machine", MACHINE + (0,), children=[
        node("shadow1", "Shadow", (0, -2.45, 0), comps=[sprite(art_ref("shadow"), -1)]),
        node("front", "Front", comps=[sprite(art_ref("front"), 0)]),
        surface("smudge", "Smudge", "smudge", 3, tip="wiper_tip", pos=(0, -0.4, 0), brush_scale=1.6),
        node("grime", "Grime", comps=[sprite(art_ref("grime"), 4)]),
        surface("foam", "Foam", "foam", 6, mode="Restore", tip="foamer_tip", active=False),
        surface("foam2", "FoamOff", "foam", 6, tip="shower_tip", active=False),
        surface("panel_dust", "PanelDust", "panel_dust", 7, tip="blower_tip", pos=(0, 1.875, 0), brush_scale=1.6),
        surface("dust", "Dust", "dust", 8, tip="brush_tip"),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.3, 0), spread=1.3, radius=0.9), "active": False}]),
    ])
    roaches = node("roaches", "Roaches", children=[cockroach(i, *world(p)) for i, p in enumerate(ROACHES)])
    # View 2: the back, shown after the turn, with its glue spots, holes and the patches in place.
    spots = [local(p) for p in GLUE_SPOTS]
    holes = [local(p) for p in HOLES]
    glue = node("glue", "Glue", children=[
        node("gluespots", "Spots", children=[
            node("gspot%d" % i, "Spot%d" % i, (x, y, 0), comps=[circle(0.3), outlined(art_ref("spot"), 9), pulse()])
            for i, (x, y) in enumerate(spots)]),
        node("gluetargets", "Targets", children=[
            node("gtarget%d" % i, "Target%d" % i, (x, y, 0)) for i, (x, y) in enumerate(spots)]),
        node("glueblobs", "Blobs", children=[
            node("gblob%d" % i, "Blob%d" % i, (x, y, 0), comps=[sprite(art_ref("glue_blob"), 7), blob_animator()],
                 active=False) for i, (x, y) in enumerate(spots)]),
    ])
    patched = node("patchtargets", "Patched", children=[
        {**node("ptarget%d" % i, "Patch%d" % i, (x, y, 0), comps=[sprite(art_ref("patch_" + HOLE_SHAPES[i]), 10)], active=False,
                scale=0.95)} for i, (x, y) in enumerate(holes)])
    for t in patched["children"]:
        t["transform"]["rotation"] = [0, 0, 8]
    # The hint ring takes its hole's shape, so the patch covers it.
    ring_scale = {"round": None, "square": None, "oval": [1.15, 0.62]}
    hole_rings = node("holes", "Holes", children=[
        node("hole%d" % i, "Hole%d" % i, (x, y, 0), comps=[circle(0.3), outlined(art_ref("spot"), 9), pulse()],
             scale=ring_scale[HOLE_SHAPES[i]])
        for i, (x, y) in enumerate(holes)])
    view2 = node("view2", "Back", MACHINE + (0,), active=False, children=[
        node("shadow2", "Shadow", (0, -2.45, 0), comps=[sprite(art_ref("shadow"), -1)]),
        node("backbody", "Body", comps=[sprite(art_ref("back"), 0)]),
        node("scratches", "Scratches", comps=[sprite(art_ref("scratches"), 3)]),
        node("damage", "Damage", comps=[sprite(art_ref("damage"), 4)]),
        surface("paint", "Paint", "paint", 5, mode="Restore", tip="roller_tip", brush_scale=2.4),
        glue, patched, hole_rings,
    ])
    # The patch holder rises from below the screen to local y -1.284 under its rail.
    patch_kids = []
    for i in range(3):
        pid = "patch%d" % i
        patch_kids.append(node(pid, "Patch%d" % i, (PATCH_X[i], 0, 0), comps=[
            outlined(art_ref("patch_" + HOLE_SHAPES[i]), 22), disabled(box(0.8, 0.8)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-4.5, ClampY_H=2.0),
            comp("Lvl10PlacePatch", thisLevel=ref("level", "Level10"), Tool=ref(pid, "BasicDrag"), Detect=ref("hole%d" % i),
                 Target=ref("ptarget%d" % i), Clip="sound:pop")], scale=0.9))
    holder = node("holderrail", "PatchRail", (0, -2.4, 0), children=[
        node("holder", "Holder", (0, -4, 0), children=patch_kids)])

    # Tools: each under a rail at x 0 so "local x" is the screen's x.
    tools = [
        cleaner("brush", "Brush", "brush1", ["dust"], "Step1Done", "brush_loop", size=4.6, y_range=(-0.5, -0.3)),
        cleaner("blower", "Blower", "blower1", ["panel_dust"], "Step4Done", "blower_loop", size=3.2,
                x_range=(-0.3, 0.3), y_range=(0.5, 0.8)),
        cleaner("foamer", "Foamer", "foam1", ["foam"], "Step5Done", "foam_loop", size=4.6, y_range=(-0.5, 0)),
        cleaner("shower", "Shower", "shower1", ["foam2"], "Step6Done", "shower_loop", size=4.6, y_range=(-0.5, 0)),
        cleaner("wiper", "Wiper", "wiper1", ["smudge"], "Step7Done", "wiper_loop", size=3.0, x_range=(-0.2, 0.2),
                y_range=(-0.8, -0.4)),
        cleaner("roller", "Roller", "paint1", ["paint"], "Step10Done", "paint_loop", size=4.6, y_range=(-0.5, 0)),
    ]
    find_comp(tools[-1]["children"][0], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    spray = node("spray", "Spray", (WAIT_X, TOOL_Y, 0), comps=[
        sprite("art:tools/insectspray", 20), disabled(tool_box("insectspray")),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref("spray", "AudioSource"), **CLAMP),
        audio_source(clip="sound:spray_loop", loop=True)],
        children=[node("spray_head", "Head", comps=[circle(0.22)])], scale=TOOL_SCALE)
    gluetool = node("gluetool", "GlueTube", (WAIT_X, -1.9, 0), comps=[
        sprite(art_ref("glue_tube"), 20), disabled(box(0.8, 2.2, offset=(0, 1.2))),
        comp("BasicDrag", canReturn=True, canDrag=False, **CLAMP)],
        children=[node("gluetool_head", "Head", comps=[
            circle(0.18),
            comp("Lvl10AddGlue", thisLevel=ref("level", "Level10"), Tool=ref("gluetool", "BasicDrag"),
                 Glues=[ref("gblob%d" % i, "Animator") for i in range(len(spots))],
                 Targets=[ref("gtarget%d" % i) for i in range(len(spots))],
                 Detects=[ref("gspot%d" % i) for i in range(len(spots))], GlueAddClip="sound:splash")]),
            node("gluecap", "Cap", comps=[sprite(art_ref("glue_cap"), 21)], active=False)], scale=0.8)
    tools += [node("spray_rail", "SprayRail", children=[spray]), node("glue_rail", "GlueRail", children=[gluetool])]

    fx = [node("brush_fx", "DustPuff", comps=[burst_fx((0.82, 0.8, 0.75, 1), 10)], active=False),
          node("panel_fx", "PanelPuff", comps=[burst_fx((0.75, 0.72, 0.62, 1), 12)], active=False),
          node("drop_fx", "Drops", comps=[burst_fx((0.6, 0.8, 1, 1), 10)], active=False),
          node("spray_puff", "SprayPuff", comps=[comp(
              "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
              bursts=[{"time": 0, "count": 14}], startLifetime={"min": 0.3, "max": 0.7}, startSpeed={"min": 0.4, "max": 1.4},
              startSize={"min": 0.08, "max": 0.16}, gravity=-0.05, startColor=[0.85, 1, 0.85, 0.9],
              startColorMax=[1, 1, 1, 0.9], coneAngle=180, maxParticles=28)])]
    brush_cols = puff_spots("brushcols", "BrushCols", [world(p) for p in [(200, 300), (680, 320), (160, 760),
                                                                         (720, 760), (440, 900)]], "brush_tip", "brush_fx")
    electric = puff_spots("electriccols", "ElectricCols", [world(p) for p in [(180, 125), (440, 125), (710, 125)]],
                          "blower_tip", "panel_fx")
    wipe_cols = puff_spots("wipecols", "WipeCols", [world(p) for p in [(330, 500), (550, 520), (440, 680)]],
                           "wiper_tip", "drop_fx")

    trash = [trash_item(tid, nm, art_name, (x, y, 0), i) for i, (tid, nm, art_name, (x, y)) in enumerate(TRASH)]
    icons = ["art:icons/brush1", "art:icons/bin", "art:icons/insectspray", "art:icons/blower1", "art:icons/foam1",
             "art:icons/shower1", "art:icons/wiper1", art_ref("icon_glue"), art_ref("icon_patch"), "art:icons/paint1"]
    drags = ["brush", "spray", "blower", "foamer", "shower", "wiper", "gluetool", "roller"]
    f = {
        "levelName": "Level10", "Level_Icon": "art:bg/level_10", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": refs(drags + [t[0] for t in TRASH] + ["patch%d" % i for i in range(3)], "BasicDrag"),
        "AllSources": [], "AllScratches": refs(["dust", "panel_dust", "foam", "foam2", "smudge", "paint"],
                                               "ScratchCardManager"),
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "ToolStep1": ref("brush", "BasicDrag"), "ToolStep1Follow": ref("brush", "Vorn_CameraFollow"),
        "BrushCols": ref("brushcols"),
        "ZoomStep2": ZOOM2, "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": len(TRASH),
        "ToolStep3": ref("spray", "BasicDrag"), "CockroachClip": "sound:pop",
        "AllCockroachesCols": refs(["roach%d" % i for i in range(len(ROACHES))], "Collider2D"),
        "AllCockroachesOutlines": refs(["roach%d_art" % i for i in range(len(ROACHES))], "OutlinePulse"),
        "cockroachesTotal": len(ROACHES),
        "ToolStep4": ref("blower", "BasicDrag"), "ToolStep4Follow": ref("blower", "Vorn_CameraFollow"),
        "ElectricCols": ref("electriccols"),
        "ToolStep5": ref("foamer", "BasicDrag"), "ToolStep5Follow": ref("foamer", "Vorn_CameraFollow"),
        "FoamLayer": ref("foam"),
        "ToolStep6": ref("shower", "BasicDrag"), "ToolStep6Follow": ref("shower", "Vorn_CameraFollow"),
        "DirtyLayer": ref("grime", "SpriteRenderer"), "FoamLayer2": ref("foam2"),
        "View1": ref("view1"), "View2": ref("view2"),
        "ZoomStep7": ZOOM7, "ToolStep7Follow": ref("wiper", "Vorn_CameraFollow"), "ToolStep7": ref("wiper", "BasicDrag"),
        "WipeCols": ref("wipecols"),
        "ToolStep8": ref("gluetool", "BasicDrag"), "ToolStep8Cap": ref("gluecap"),
        "GlueCols8": refs(["gspot%d" % i for i in range(len(spots))]), "CapOpen": "sound:pop",
        "ToolStep9": ref("holder"), "ToolStep9Patches": refs(["patch%d" % i for i in range(3)], "BasicDrag"),
        "PatchCols9": refs(["hole%d" % i for i in range(3)]), "patchTotal": 3,
        "ToolStep10": ref("roller", "BasicDrag"), "ToolStep10Follow": ref("roller", "Vorn_CameraFollow"),
        "Scratches": ref("scratches"), "LayerToEnable": ref("paint"), "LayersToDisable": refs(["holes"]),
    }
    return node("level", "Level10", comps=[comp("Level10", **f)], children=[
        backdrop("art:bg/laundry", (0, -0.5, 0)), view1, roaches, view2,
        node("trashroot", "Trash", children=trash), bin_object(), holder,
        node("tools", "Tools", children=tools), brush_cols, electric, wipe_cols] + fx)


def outputs():
    # "@folder/name" is art outside the level's own folder.
    out = {"assets/art/%s.json" % (name[1:] if name.startswith("@") else "washer/" + name): doc
           for name, doc in art().items()}
    out["assets/Levels/Level10.json"] = level10()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 22, the car left under a tree (Level22): its template and art, written by generate.py into the level
pack (assets/packs/level_prefabs_pack/Assets/BundledLevels/Level22.prefab) and assets/art/car/.

A red hatchback stands on a driveway in side view, facing right: a fallen branch on its roof, two logs against
its wheels, leaves all over it, three cracked side windows and a cracked windscreen, mud, grime, dust, water
stains and rust on faded paint, and two worn tyres. The car hangs under CarLift, which the jack's cranks move;
everything that rises with the car (windows, sheets, glasses, tyres) is a child of Car."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (audio_source, backdrop, bind, box, circle, comp, disabled, follow_over, hint_sprite, main,  # noqa: E402
                    node, pulse, puff, ref, sparkles, sprite, surface, zoom)
from common import art_in  # noqa: E402
from common import wiper as common_wiper  # noqa: E402

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
CAR_W, CAR_H = 1000, 500          # the car's canvas (pixels), pivot at its centre
WAIT = -10                        # tools wait at local x -10 (off screen left) and leave there
TOOL_SCALE = 0.8

MAIN = zoom(0, 0.3, 5.0)
Z_ROOF = zoom(0.2, 0.9, 3.0)
Z_WHOLE = zoom(0, 0.1, 4.8)
Z_LOW = zoom(0, -0.3, 4.8)
Z_WINDOWS = zoom(0.15, 0.35, 2.6)
Z_JACK = zoom(0.6, -0.5, 3.6)
Z_JACK_B = zoom(0.5, -0.4, 3.0)
Z_TYRES = zoom(0, -0.2, 4.2)

LIFT = 0.5                        # how far the jack raises the car
JACK_X, JACK_Y = 0.1, -1.25       # where the jack stands under the car
PAD_Y = 0.53                      # the jack's pad over its base, touching the sill
WHEELS = [(-1.55, -0.75), (1.55, -0.75)]   # car-local wheel centres
TYRE_R = 0.47


def px(x, y):
    """A point of the car's canvas in car-local world units."""
    return (round((x - CAR_W / 2) / PPU, 3), round((CAR_H / 2 - y) / PPU, 3))


# Window openings on the car's canvas (x right, y down): rear quarter, rear door, front door, windscreen.
WINDOWS = [
    [[262, 196], [342, 92], [388, 92], [388, 196]],
    [[402, 92], [540, 92], [540, 196], [402, 196]],
    [[554, 92], [690, 92], [778, 196], [554, 196]],
    [[706, 84], [730, 84], [826, 196], [800, 196]],
]
OLD = 3                           # the three side windows are smashed; the windscreen goes with Glasses

BODY = {"name": "body", "group": [
    {"name": "lower", "shape": "roundrect", "rect": [20, 190, 960, 200], "radius": 70},
    {"name": "cabin", "shape": "polygon", "points": [[230, 210], [330, 74], [700, 74], [840, 210]], "round": 24},
]}


def window_bbox(i):
    xs = [p[0] for p in WINDOWS[i]]
    ys = [p[1] for p in WINDOWS[i]]
    return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)


def window_centre(i):
    x, y, w, h = window_bbox(i)
    return px(x + w / 2, y + h / 2)


def window_local(i, pad=8):
    """Window i's outline on its own canvas (with a margin of pad), and that canvas's size."""
    x, y, w, h = window_bbox(i)
    return [[p[0] - x + pad, p[1] - y + pad] for p in WINDOWS[i]], (int(w + 2 * pad), int(h + 2 * pad))


noise = partial(common_noise, early_octaves=True)


def on_body(name, comment, fill, extra=()):
    """A layer the shape of the body with the window openings cut out, on the car's canvas."""
    k, v = fill
    layers = [{**shape, k: v} for shape in BODY["group"]]
    layers += [{"name": "window %d" % i, "shape": "polygon", "points": w, "round": 4, "color": "black",
                "blend": "erase"} for i, w in enumerate(WINDOWS)]
    return {"size": [CAR_W, CAR_H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers + list(extra)}


def icon(name, include, fit):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": [{"include": include, "fit": fit}]}


def art():
    a = {}
    outline = {"width": 8, "color": "graphite"}
    a["body"] = {"size": [CAR_W, CAR_H], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a red hatchback in side view, facing right: body, cabin, doors, lamps, bumpers",
                 "layers": [
        {"name": "body", "group": [{**shape, "gradient": ["red+15", "red-10"]} for shape in BODY["group"]],
         "outline": outline},
        {"name": "arches", "shape": "circle", "center": [190, 400], "radius": 112, "color": "graphite-20",
         "repeat": {"count": 2, "offset": [620, 0]}},
        {"name": "sill", "shape": "roundrect", "rect": [120, 350, 760, 26], "radius": 13, "color": "red-35"},
        {"name": "door line", "shape": "line", "points": [[395, 96], [395, 352]], "width": 5, "color": "red-45"},
        {"name": "door line 2", "shape": "line", "points": [[547, 96], [547, 352]], "width": 5, "color": "red-45"},
        {"name": "handles", "shape": "roundrect", "rect": [470, 226, 46, 12], "radius": 6, "color": "lightgrey",
         "repeat": {"count": 2, "offset": [150, 0]}},
        {"name": "mirror", "shape": "roundrect", "rect": [752, 196, 40, 26], "radius": 8, "color": "red-25"},
        {"name": "bumper front", "shape": "roundrect", "rect": [930, 300, 60, 60], "radius": 24, "color": "graphite"},
        {"name": "bumper rear", "shape": "roundrect", "rect": [10, 300, 60, 60], "radius": 24, "color": "graphite"},
        {"name": "head lamp", "shape": "roundrect", "rect": [930, 236, 44, 34], "radius": 12, "color": "yellow+40"},
        {"name": "tail lamp", "shape": "roundrect", "rect": [24, 236, 36, 40], "radius": 10, "color": "red-30"},
    ] + [{"name": "opening %d" % i, "shape": "polygon", "points": w, "round": 4, "color": "graphite-30"}
         for i, w in enumerate(WINDOWS)]}
    a["paint"] = on_body("paint", "a fresh coat of bright red paint with a gloss streak",
                         ("gradient", ["red+35", "red+5"]),
                         [{"name": "gloss", "shape": "roundrect", "rect": [80, 230, 840, 24], "radius": 12,
                           "color": "purewhite/55"}])
    a["rust"] = on_body("rust", "rust patches along the sills and arches",
                        ("fill", noise(["rust+15", "rust-35"], 26, 0.52, 0.97, 221, octaves=3, softness=0.04)))
    a["stains"] = on_body("stains", "dried water spots and bird droppings",
                          ("fill", noise(["purewhite", "steel+20"], 9, 0.7, 0.95, 222, octaves=2, softness=0.03)))
    a["dust"] = on_body("dust", "a pale even film of road dust", ("fill", noise(["dust+30", "dust+10"], 40, 0.2, 0.86, 223, octaves=3)))
    a["grime"] = on_body("grime", "dark oily grime in streaks",
                         ("fill", noise(["grease", "grime-20"], 30, 0.45, 0.95, 224)))
    a["mud"] = {"size": [CAR_W, CAR_H], "pixelsPerUnit": PPU, "comment": "thick mud splashed up the lower body",
                "layers": [{"name": "mud", "shape": "roundrect", "rect": [20, 250, 960, 140], "radius": 60,
                            "fill": noise(["mud-10", "mud-40"], 22, 0.3, 0.98, 225, octaves=3, softness=0.04)},
                           {"name": "arches", "shape": "circle", "center": [190, 400], "radius": 118, "color": "black",
                            "blend": "erase", "repeat": {"count": 2, "offset": [620, 0]}}]}
    for i in range(len(WINDOWS)):
        pts, size = window_local(i)
        cx, cy = sum(p[0] for p in pts) / 4, sum(p[1] for p in pts) / 4
        a["glass_new_%d" % i] = {"size": list(size), "pixelsPerUnit": PPU, "comment": "a new clear pane",
                                 "layers": [{"name": "pane", "shape": "polygon", "points": pts, "round": 3,
                                             "gradient": ["sky+70", "sky+35"], "outline": {"width": 5, "color": "graphite"}},
                                            {"name": "glint", "shape": "line",
                                             "points": [[pts[0][0] + 14, pts[0][1] + 40], [pts[0][0] + 44, pts[0][1] + 12]],
                                             "width": 8, "color": "purewhite/80"}]}
        a["plastic_%d" % i] = {"size": list(size), "pixelsPerUnit": PPU, "comment": "a plastic sheet taped over the opening",
                               "layers": [{"name": "sheet", "shape": "polygon", "points": pts, "round": 6,
                                           "color": "sky+60/80", "outline": {"width": 5, "color": "blue-20"}},
                                          {"name": "tape", "shape": "rect", "rect": [0, 0, size[0], 12], "color": "yellow"},
                                          {"name": "tape 2", "shape": "rect", "rect": [0, size[1] - 12, size[0], 12],
                                           "color": "yellow"},
                                          {"name": "creases", "shape": "line", "points": [[10, 20], [size[0] - 10, size[1] - 20]],
                                           "width": 4, "color": "purewhite/70"}]}
        # The old glass in pieces: a fan of triangles from the middle, cracked and grimy.
        ring = []
        for k in range(4):
            p, q = pts[k], pts[(k + 1) % 4]
            ring += [p, [(p[0] + q[0]) / 2, (p[1] + q[1]) / 2]]
        for k in range(len(ring)):
            p, q = ring[k], ring[(k + 1) % len(ring)]
            a["shard_%d_%d" % (i, k)] = {"size": list(size), "pixelsPerUnit": PPU, "comment": "a shard of old glass",
                                         "layers": [{"name": "shard", "shape": "polygon",
                                                     "points": [[cx, cy], [round(p[0], 1), round(p[1], 1)],
                                                                [round(q[0], 1), round(q[1], 1)]],
                                                     "color": "#9FB8A8/92", "outline": {"width": 3, "color": "#5E6E62"}}]}
        a["window_hint_%d" % i] = {"size": list(size), "pixelsPerUnit": PPU, "comment": "the window's hint shape",
                                   "layers": [{"name": "glass", "shape": "polygon", "points": pts, "round": 3,
                                               "color": "purewhite/8"}]}
    a["windscreen_old"] = {"size": list(window_local(3)[1]), "pixelsPerUnit": PPU, "comment": "the cracked old windscreen",
                           "layers": [{"name": "glass", "shape": "polygon", "points": window_local(3)[0], "round": 3,
                                       "color": "#9FB8A8/92", "outline": {"width": 4, "color": "#5E6E62"}},
                                      {"name": "crack", "shape": "line", "points": [[20, 30], [60, 60], [50, 100]],
                                       "width": 3, "color": "purewhite"}]}
    a["sheet"] = {"size": [240, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a folded plastic sheet with tape",
                  "layers": [{"name": "sheet", "shape": "roundrect", "rect": [10, 10, 220, 140], "radius": 12,
                              "color": "sky+60/90", "outline": {"width": 6, "color": "blue-20"}},
                             {"name": "tape", "shape": "rect", "rect": [10, 10, 220, 18], "color": "yellow"},
                             {"name": "fold", "shape": "line", "points": [[20, 80], [220, 80]], "width": 4,
                              "color": "purewhite/80"}]}
    a["limb"] = {"size": [760, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": "a fallen branch with bark",
                 "layers": [{"name": "limb", "shape": "polygon", "points": [[10, 90], [740, 60], [750, 130], [10, 150]],
                             "round": 20, "gradient": ["wood", "wood-40"], "outline": {"width": 7, "color": "wood-65"}},
                            {"name": "bark", "shape": "line", "points": [[60, 110], [680, 96]], "width": 5,
                             "color": "wood-55", "repeat": {"count": 2, "offset": [0, 18]}},
                            {"name": "twig", "shape": "line", "points": [[520, 70], [600, 16]], "width": 16,
                             "color": "wood-30"},
                            {"name": "leaves", "shape": "ellipse", "center": [610, 26], "radii": [60, 24],
                             "color": "green-10", "outline": {"width": 5, "color": "green-50"}}]}
    a["notch"] = {"size": [60, 120], "pixelsPerUnit": PPU, "comment": "the saw cut through the branch",
                  "layers": [{"name": "cut", "shape": "roundrect", "rect": [18, 0, 24, 120], "radius": 8,
                              "color": "#F2D7A8", "outline": {"width": 4, "color": "wood-50"}}]}
    a["butterfly"] = {"size": [120, 100], "pixelsPerUnit": PPU, "comment": "a small blue butterfly",
                      "layers": [{"name": "wings", "shape": "ellipse", "center": [36, 44], "radii": [30, 36],
                                  "color": "sky", "outline": {"width": 5, "color": "blue-40"},
                                  "repeat": {"count": 2, "offset": [48, 0]}},
                                 {"name": "body", "shape": "roundrect", "rect": [54, 20, 12, 64], "radius": 6,
                                  "color": "graphite"}]}
    a["log"] = {"size": [420, 170], "pixelsPerUnit": PPU, "shadow": True, "comment": "a sawn log with its rings",
                "layers": [{"name": "side", "shape": "roundrect", "rect": [40, 20, 360, 130], "radius": 30,
                            "gradient": ["wood+5", "wood-35"], "outline": {"width": 7, "color": "wood-65"}},
                           {"name": "end", "shape": "ellipse", "center": [50, 85], "radii": [44, 66],
                            "color": "#EBC98F", "outline": {"width": 7, "color": "wood-60"}},
                           {"name": "rings", "shape": "ring", "center": [50, 85], "inner": 22, "outer": 28,
                            "color": "wood-20"}]}
    a["woodpile"] = {"size": [360, 120], "pixelsPerUnit": PPU, "comment": "a patch of bark chips where logs are stacked",
                     "layers": [{"name": "chips", "shape": "ellipse", "center": [180, 70], "radii": [170, 44],
                                 "color": "wood-20/60"}]}
    a["tyre_old"] = {"size": [200, 200], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "a worn tyre, cracked and muddy, on a rusty steel wheel", "layers": [
        {"name": "tyre", "shape": "circle", "center": [100, 100], "radius": 92, "color": "#4A4540",
         "outline": {"width": 6, "color": "black"}},
        {"name": "cracks", "shape": "ring", "center": [100, 100], "inner": 70, "outer": 90,
         "fill": noise(["#6E6255", "mud-20"], 8, 0.5, 0.9, 231, octaves=2)},
        {"name": "wheel", "shape": "circle", "center": [100, 100], "radius": 48, "gradient": ["rust+20", "rust-30"],
         "outline": {"width": 5, "color": "rust-60"}},
        {"name": "nuts", "shape": "circle", "center": [100, 76], "radius": 6, "color": "graphite",
         "repeat": {"count": 4, "rotation": 90}, "origin": [100, 100]}]}
    a["tyre_new"] = {"size": [200, 200], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "a new glossy tyre on a bright alloy wheel", "layers": [
        {"name": "tyre", "shape": "circle", "center": [100, 100], "radius": 92, "color": "graphite-40",
         "outline": {"width": 6, "color": "black"}},
        {"name": "tread", "shape": "ring", "center": [100, 100], "inner": 76, "outer": 88, "color": "graphite-20"},
        {"name": "rim", "shape": "circle", "center": [100, 100], "radius": 56, "gradient": ["purewhite", "steel"],
         "outline": {"width": 5, "color": "steel-40"}},
        {"name": "spokes", "shape": "line", "points": [[100, 56], [100, 144]], "width": 14, "color": "steel-10",
         "repeat": {"count": 3, "rotation": 60}, "origin": [100, 100]},
        {"name": "hub", "shape": "circle", "center": [100, 100], "radius": 14, "color": "steel-30"}]}
    a["saw"] = {"size": [240, 640], "pixelsPerUnit": PPU, "pivot": [0.5, 0.96], "shadow": True,
                "comment": "a chainsaw held upright: orange body and grip, a long grey bar with teeth", "layers": [
        {"name": "saw", "outline": {"width": 8, "color": "graphite"}, "group": [
            {"name": "bar", "shape": "roundrect", "rect": [90, 20, 60, 360], "radius": 30, "gradient": ["steel+30", "steel-10"]},
            {"name": "body", "shape": "roundrect", "rect": [30, 360, 180, 170], "radius": 36, "gradient": ["orange+10", "orange-20"]},
            {"name": "grip", "shape": "roundrect", "rect": [70, 520, 100, 100], "radius": 30, "color": "graphite"}]},
        {"name": "teeth", "shape": "polygon", "points": [[84, 40], [76, 52], [84, 64]], "color": "graphite",
         "repeat": {"count": 14, "offset": [0, 24]}},
        {"name": "teeth 2", "shape": "polygon", "points": [[156, 40], [164, 52], [156, 64]], "color": "graphite",
         "repeat": {"count": 14, "offset": [0, 24]}},
        {"name": "label", "shape": "roundrect", "rect": [60, 410, 120, 40], "radius": 10, "color": "yellow"}]}
    a["jack_tool"] = {"size": [360, 260], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a red scissor jack with its crank folded", "layers": [
        {"name": "jack", "outline": {"width": 7, "color": "graphite"}, "group": [
            {"name": "base", "shape": "roundrect", "rect": [30, 200, 300, 44], "radius": 12, "color": "red-10"},
            {"name": "arms", "shape": "polygon", "points": [[60, 210], [180, 110], [300, 210], [270, 210], [180, 140], [90, 210]],
             "color": "red"},
            {"name": "arms 2", "shape": "polygon", "points": [[60, 20], [180, 110], [300, 20], [270, 20], [180, 80], [90, 20]],
             "color": "red"},
            {"name": "pad", "shape": "roundrect", "rect": [110, 6, 140, 28], "radius": 10, "color": "graphite"}]},
        {"name": "screw", "shape": "line", "points": [[40, 110], [330, 110]], "width": 10, "color": "steel"}]}
    a["jack_base"] = {"size": [360, 120], "pixelsPerUnit": PPU, "pivot": [0.5, 0.2], "shadow": True,
                      "comment": "the jack's base and lower arms", "layers": [
        {"name": "base", "shape": "roundrect", "rect": [30, 70, 300, 40], "radius": 12, "color": "red-10",
         "outline": {"width": 7, "color": "graphite"}},
        {"name": "screw", "shape": "line", "points": [[40, 40], [330, 40]], "width": 10, "color": "steel"}]}
    a["jack_pad"] = {"size": [200, 260], "pixelsPerUnit": PPU, "pivot": [0.5, 0.95],
                     "comment": "the jack's lifting column and pad (rises with the crank)", "layers": [
        {"name": "column", "shape": "roundrect", "rect": [80, 30, 40, 230], "radius": 10, "color": "red",
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "pad", "shape": "roundrect", "rect": [30, 6, 140, 34], "radius": 10, "color": "graphite"}]}
    a["handle"] = {"size": [420, 80], "pixelsPerUnit": PPU, "pivot": [0.08, 0.5], "shadow": True,
                   "comment": "the jack's crank: a steel rod with a yellow knob (turns about its left end)", "layers": [
        {"name": "rod", "shape": "roundrect", "rect": [10, 28, 360, 24], "radius": 12, "gradient": ["steel+30", "steel-20"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "knob", "shape": "circle", "center": [376, 40], "radius": 34, "gradient": ["yellow+20", "orange"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "eye", "shape": "circle", "center": [34, 40], "radius": 20, "color": "steel-30",
         "outline": {"width": 5, "color": "graphite"}}]}
    a["hammer"] = {"size": [160, 300], "pixelsPerUnit": PPU, "pivot": [0.5, 0.1], "shadow": True,
                   "comment": "a small hammer for breaking glass", "layers": [
        {"name": "hammer", "outline": {"width": 7, "color": "graphite"}, "group": [
            {"name": "handle", "shape": "roundrect", "rect": [66, 60, 28, 230], "radius": 12, "color": "wood"},
            {"name": "head", "shape": "roundrect", "rect": [20, 14, 120, 56], "radius": 12, "gradient": ["steel+20", "steel-20"]}]},
        {"name": "grip", "shape": "roundrect", "rect": [62, 200, 36, 90], "radius": 14, "color": "red"}]}
    a["arrow"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a hint arrow pointing down", "layers": [
        {"name": "arrow", "shape": "polygon", "points": [[56, 10], [104, 10], [104, 80], [140, 80], [80, 150], [20, 80], [56, 80]],
         "round": 8, "color": "yellow", "outline": {"width": 8, "color": "graphite"}}]}
    a["turn"] = {"size": [200, 200], "pixelsPerUnit": PPU, "comment": "a hint: turn round", "layers": [
        {"name": "ring", "shape": "ring", "center": [100, 100], "inner": 60, "outer": 82, "arc": [30, 330],
         "color": "yellow", "outline": {"width": 6, "color": "graphite"}},
        {"name": "head", "shape": "polygon", "points": [[120, 6], [170, 30], [118, 60]], "color": "yellow",
         "outline": {"width": 6, "color": "graphite"}}]}
    a["tray"] = {"size": [560, 110], "pixelsPerUnit": PPU, "shadow": True, "comment": "a low grey parts tray",
                 "layers": [{"name": "tray", "shape": "roundrect", "rect": [6, 30, 548, 74], "radius": 18,
                             "gradient": ["lightgrey", "steel"], "outline": {"width": 6, "color": "graphite"}}]}
    a["lamp_front"] = {"size": [120, 90], "pixelsPerUnit": PPU, "comment": "the headlamp's glow",
                       "layers": [{"name": "glow", "shape": "ellipse", "center": [60, 45], "radii": [56, 40],
                                   "fill": {"type": "radial", "colors": ["purewhite", "yellow+30/0"]}}]}
    a["lamp_rear"] = {"size": [100, 90], "pixelsPerUnit": PPU, "comment": "the tail lamp's glow",
                      "layers": [{"name": "glow", "shape": "ellipse", "center": [50, 45], "radii": [46, 40],
                                  "fill": {"type": "radial", "colors": ["red+40", "red/0"]}}]}
    a["shadow"] = {"size": [1100, 120], "pixelsPerUnit": PPU, "comment": "the car's soft contact shadow",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [550, 60], "radii": [530, 50],
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["icon_saw"] = icon("the chainsaw", "art:car/saw", [70, 8, 116, 240])
    a["icon_log"] = icon("a log", "art:car/log", [10, 60, 236, 136])
    a["icon_hammer"] = icon("the hammer", "art:car/hammer", [70, 12, 116, 232])
    a["icon_sheet"] = icon("a plastic sheet", "art:car/sheet", [12, 40, 232, 176])
    a["icon_glass"] = icon("a new pane", "art:car/glass_new_1", [20, 40, 216, 176])
    a["icon_jack"] = icon("the jack", "art:car/jack_tool", [10, 40, 236, 176])
    a["icon_tyre"] = icon("a tyre", "art:car/tyre_old", [28, 28, 200, 200])
    a["icon_tyre_new"] = icon("a new tyre", "art:car/tyre_new", [28, 28, 200, 200])
    a["icon_crank"] = icon("the crank", "art:car/handle", [10, 100, 236, 56])
    return a


def bg():
    return {"size": [400, 600], "pixelsPerUnit": 30,
            "comment": "a driveway by a house: pale wall with a garage door, a hedge, a tree, grey paving",
            "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 400, 200], "gradient": ["#CFE8FA", "#EAF4FB"]},
        {"name": "tree", "shape": "circle", "center": [70, 150], "radius": 80, "gradient": ["#9CCB8E", "#7DB373"]},
        {"name": "wall", "shape": "rect", "rect": [150, 110, 250, 230], "gradient": ["#EFE6DA", "#E0D4C4"]},
        {"name": "roof", "shape": "polygon", "points": [[140, 116], [275, 60], [410, 116]], "color": "#C9B8A6"},
        {"name": "garage door", "shape": "rect", "rect": [200, 190, 150, 150], "gradient": ["#D8DEE4", "#C3CBD3"]},
        {"name": "slats", "shape": "line", "points": [[200, 215], [350, 215]], "width": 2, "color": "#B3BCC5",
         "repeat": {"count": 5, "offset": [0, 25]}},
        {"name": "hedge", "shape": "roundrect", "rect": [0, 280, 170, 70], "radius": 30, "gradient": ["#8FBF80", "#76A96A"]},
        {"name": "paving", "shape": "rect", "rect": [0, 330, 400, 270], "gradient": ["#D6D8DA", "#BFC3C7"]},
        {"name": "joints", "shape": "line", "points": [[0, 380], [400, 380]], "width": 2, "color": "#C8CBCE",
         "repeat": {"count": 4, "offset": [0, 50]}},
    ]}


art_ref = art_in("car")


# ---------------------------------------------------------------- pieces

def wp(i):
    """Window i's centre, car-local."""
    return window_centre(i)


def anim(id_, clips, default, enabled=False):
    c = comp("Animator", clips=clips, states=[{"name": cl["name"], "clip": cl["name"]} for cl in clips],
             defaultState=default)
    return c if enabled else disabled(c)


def key(t, v):
    return {"time": t, "value": list(v) + [0] * (4 - len(v))}


def branch():
    """The fallen branch on the roof with its cut, the saw's target; its animation saws and drops it."""
    cut = 3.0
    through = 0.75 * cut
    clip = {"name": "Cut", "length": cut, "tracks": [
        {"path": "Limb/Notch", "property": "localScale", "keys": [key(0, (0.05, 1, 1)), key(through, (1, 1, 1))]},
        {"path": "Limb", "property": "localPosition", "keys": [key(0, (0, 0, 0)), key(through, (0, 0, 0)),
                                                               key(cut, (1.6, -2.6, 0))]},
        {"path": "Limb", "property": "localEulerAngles.z", "keys": [key(0, (0,)), key(through, (0,)), key(cut, (-70,))]},
        {"path": "Limb", "property": "color", "keys": [key(through, (1, 1, 1, 1)), key(cut, (1, 1, 1, 0))]},
        {"path": "Limb/Notch", "property": "color", "keys": [key(through, (1, 1, 1, 1)), key(cut, (1, 1, 1, 0))]},
    ]}
    fly = {"name": "Fly", "length": 2.0, "tracks": [
        {"path": "", "property": "localPosition", "keys": [key(0, (0.9, 0.25, 0)), key(1, (1.6, 1.4, 0)), key(2, (3.0, 3.2, 0))]}]}
    dust = comp("ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=24,
                startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 0.6, "max": 1.6},
                startSize={"min": 0.04, "max": 0.09}, gravity=0.5, startColor=[0.95, 0.85, 0.6, 1],
                startColorMax=[1, 0.95, 0.8, 1], coneAngle=60, maxParticles=40, sortingOrder=30)
    return node("branch", "Branch", (0.1, 1.2, 0), comps=[
        box(3.4, 0.5, trigger=True, presses=False),
        anim("Cut", [clip], "Cut"),
        comp("Lvl22AnimPlayer", thisTool=ref("saw", "BasicDrag"), WoodDropSfx="sound:pop",
             CutterSource=ref("saw_motor", "AudioSource"), Target=ref("saw_tip"),
             thisParticles=ref("sawdust", "ParticleSystem"), chainsawParticles=ref("saw_sparks", "ParticleSystem"),
             AllSprites=[ref("limb", "SpriteRenderer"), ref("notch", "SpriteRenderer")],
             targetAnimator=ref("branch", "Animator"), butterflyAnimator=ref("butterfly", "Animator"),
             indication=ref("branch_hint"), OnComplete=[bind("level", "Step1Done")]),
    ], children=[
        node("limb", "Limb", comps=[sprite(art_ref("limb"), 25)], children=[
            node("notch", "Notch", (0.05, 0.05, 0), comps=[sprite(art_ref("notch"), 24)])]),
        node("sawdust", "Sawdust", (0.05, 0, 0), comps=[dust]),
        node("butterfly", "Butterfly", (0.9, 0.25, 0), comps=[sprite(art_ref("butterfly"), 26),
                                                             anim("Fly", [fly], "Fly")]),
        node("cut_mark", "CutMark", (0.05, 0, 0)),
        node("branch_hint", "Hint", (0.05, 0.7, 0), comps=[sprite(art_ref("arrow"), 30)], active=False),
    ])


def saw():
    sparks = comp("ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=20,
                  startLifetime={"min": 0.2, "max": 0.4}, startSpeed={"min": 0.8, "max": 2.0},
                  startSize={"min": 0.03, "max": 0.06}, gravity=0.3, startColor=[0.9, 0.75, 0.5, 1],
                  startColorMax=[1, 0.9, 0.7, 1], coneAngle=50, maxParticles=30, sortingOrder=31)
    return node("saw", "Saw", (WAIT, 0, 0), comps=[
        sprite(art_ref("saw"), 20), disabled(box(1.1, 3.0, offset=(0, -1.5))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.6, ClampX_H=2.0, ClampY_L=-0.5, ClampY_H=1.8),
    ], children=[
        # The motor's sound on its own object: it is switched off once the cut is through.
        node("saw_motor", "Motor", comps=[audio_source("sound:grinder_loop", loop=True)]),
        node("saw_tip", "Tip", comps=[circle(0.2)], active=False, children=[
            node("saw_sparks", "Sparks", comps=[sparks])]),
        node("saw_hint", "Hint", (0, 0.6, 0), comps=[sprite(art_ref("arrow"), 30)], active=False),
    ], scale=0.7)


def cleaner(id_, name, art, surfaces, done, loop, tip="Tip", extra_tip=(), scale=TOOL_SCALE):
    w = common_wiper(id_, name, art, surfaces, [bind("level", done)], loop, (WAIT, 0, 0), scale,
                     dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-1.3, ClampY_H=1.6),
                     collider=(1.2, 2.0, 0, 1.0), limit=0.7, tip_radius=0.25, tip_comps=extra_tip)
    w["children"][0]["name"] = tip
    return follow_over(w, Z_WHOLE["CameraFOV"], (-0.2, 0.2), (0.0, 0.2))


def blower(i, art):
    """A leaf blower; its nozzle (Head) blows every leaf it meets to the right."""
    t = cleaner("blower%d" % i, "Blower%d" % i, "art:tools/" + art, None, "", "blower_loop", tip="Head",
                extra_tip=[comp("Lvl22LeafRemove", OnComplete=[bind("level", "LeafRemoved_3")],
                                Leafs=[ref("leaf%d" % k, "SpriteRenderer") for k in range(len(LEAVES))],
                                Clips="sound:whoosh")])
    t["children"][0]["components"][0] = circle(0.35)
    return t


LEAVES = [(-1.6, 0.25), (-1.0, 0.1), (-0.4, 1.0), (0.3, 1.05), (0.9, 0.9), (1.4, 0.3), (2.0, 0.2), (0.2, 0.1)]


def window(i):
    """Old window i: the glass in shards, smashed by two taps."""
    x, y = wp(i)
    shards = [node("shard%d_%d" % (i, k), "Shard%d" % k, comps=[sprite(art_ref("shard_%d_%d" % (i, k)), 2)])
              for k in range(8)]
    return node("window%d" % i, "Window%d" % i, (x, y, 0), comps=[
        disabled(box(0.6, 0.5)),
        comp("Lvl22GlassDestroy", GlassDestroySfx="sound:pop", GlassParts=[ref(s["id"]) for s in shards],
             BurstParticles=ref("glass_fx%d" % i, "ParticleSystem"),
             OnComplete=[{**bind("level", "GlassDestroy_4"), "arg": i + 1}], Indication=ref("glass_hint%d" % i),
             Hammer=ref("hammer"), HammerAnimator=ref("hammer", "Animator")),
    ], children=shards + [
        node("glass_fx%d" % i, "Burst", comps=[comp(
            "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
            bursts=[{"time": 0, "count": 16}], startLifetime={"min": 0.4, "max": 0.8}, startSpeed={"min": 1, "max": 2.6},
            startSize={"min": 0.04, "max": 0.09}, gravity=0.8, startColor=[0.8, 0.93, 1, 1], startColorMax=[1, 1, 1, 1],
            coneAngle=120, maxParticles=32, sortingOrder=30)]),
        node("glass_hint%d" % i, "Hint", (0, 0.5, 0), comps=[sprite(art_ref("arrow"), 30)], active=False, scale=0.7),
    ])


def hammer():
    swing = {"name": "Hammer", "length": 0.3, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [key(0, (-50,)), key(0.25, (20,)), key(0.3, (10,))]}]}
    return node("hammer", "Hammer", comps=[sprite(art_ref("hammer"), 32), anim("Hammer", [swing], "Hammer", True)],
                active=False, scale=0.8)


def tray(id_, name, pos, items):
    return node(id_ + "_rig", name + "Rig", pos, children=[
        node(id_, name, (WAIT, 0, 0), comps=[sprite(art_ref("tray"), 14)], children=items, active=False)])


def outputs_level():
    a = art_ref
    paints = ["paint1", "brush6", "brush7"]
    tools_paint = [cleaner("paint%d" % i, "Paint%d" % i, "art:tools/" + p, ["paint"], "Step10Done", "paint_loop")
                   for i, p in enumerate(paints)]
    # ---- the car
    def dirt(id_, name, order, mode="Erase", tip=None):
        return surface(id_, name, None, mode=mode, order=order, art=a(id_), brush_scale=3.2, tip=tip, quality="Low")
    layers = [dirt("paint", "Paint", 3, "Restore", "paint0_tip"), dirt("rust", "Rust", 4, tip="grinder0_tip"),
              dirt("stains", "Stains", 5, tip="sponge_tip"), dirt("dust", "Dust", 6, tip="shower_tip"),
              dirt("grime", "Grime", 7, tip="foam0_tip"), dirt("mud", "Mud", 8, tip="brush_tip")]
    windows = node("windows", "Windows", children=[window(i) for i in range(OLD)])
    glasses = node("glasses", "Glasses", children=[
        node("windscreen_old", "Windscreen", wp(3) + (0,), comps=[sprite(a("windscreen_old"), 2)])] + [
        node("window_hint%d" % i, "Hint%d" % i, wp(i) + (0,), comps=[hint_sprite(a("window_hint_%d" % i), 3), pulse()],
             active=False) for i in range(OLD)])
    plastic1 = node("plastic1", "Plastic1", children=[
        node("sheet_place%d" % i, "Place%d" % i, wp(i) + (0,), comps=[
            disabled(sprite(a("plastic_%d" % i), 12)), box(0.5, 0.4, trigger=True, presses=False)])
        for i in range(OLD)], active=False)
    plastic2 = node("plastic2", "Plastic2", children=[
        node("sheet_off%d" % i, "Sheet%d" % i, wp(i) + (0,), comps=[
            hint_sprite(a("plastic_%d" % i), 12), pulse(), box(0.6, 0.5),
            comp("BasicDrag", canReturn=True, ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-1.5, ClampY_H=2.2)])
        for i in range(OLD)], active=False)
    frames = node("frames", "GlassFrames", children=[
        node("frame%d" % i, "Frame%d" % i, wp(i) + (0,), comps=[box(0.35, 0.3, trigger=True, presses=False)])
        for i in range(len(WINDOWS))], active=False)
    leaves = node("leaves", "Leaves", children=[
        node("leaf%d" % k, "Leaf%d" % k, (x, y, 0), comps=[
            hint_sprite("art:items/leaf", 11), pulse(), disabled(circle(0.18, trigger=False))],
            scale=0.9) for k, (x, y) in enumerate(LEAVES)])
    for k, l in enumerate(leaves["children"]):
        l["transform"]["rotation"] = [0, 0, (k * 67) % 360]
    old_tyres = node("old_tyres", "OldTyres", children=[node("old_tyre_set", "Tyres", children=[
        node("old_tyre%d" % i, "Tyre%d" % i, (x, y, 0), comps=[
            hint_sprite(a("tyre_old"), 10), pulse(), disabled(circle(TYRE_R, trigger=False, presses=True)),
            comp("Lvl22RemoveTyre", Item=ref("old_tyre%d" % i, "SpriteRenderer"),
                 TargetPos=[x + (-1.2 if x < 0 else 1.2), y - 1.4, 0], Clip="sound:pop",
                 OnComplete=[bind("level", "TyreRemove13")])]) for i, (x, y) in enumerate(WHEELS)])])
    tyre_places = node("tyre_places", "TyrePlaces", children=[
        node("tyre_place%d" % i, "Place%d" % i, (x, y, 0), comps=[
            disabled(sprite(a("tyre_new"), 10)), circle(0.3, trigger=True)]) for i, (x, y) in enumerate(WHEELS)],
        active=False)
    lights = [node("lamp_front", "HeadLamp", px(952, 253) + (0,), comps=[sprite(a("lamp_front"), 13)], active=False),
              node("lamp_rear", "TailLamp", px(42, 256) + (0,), comps=[sprite(a("lamp_rear"), 13)], active=False)]
    car = node("car", "Car", comps=[sprite(a("body"), 0)], children=layers + [
        windows, glasses, plastic1, plastic2, frames, leaves, old_tyres, tyre_places, branch(), sparkles(
            "shine", (0, 0.2, 0), spread=1.6, radius=0.6)] + lights + [
        node("car_sfx", "EngineSound", comps=[audio_source("sound:vacuum_loop", loop=True, play_on_awake=True)],
             active=False)])
    # The stars come out as the new paint is finished (the paint rollers play them).
    stars = next(c for c in car["children"] if c["id"] == "shine")
    for e in stars["children"]:
        e["components"][0]["fields"]["playOnStart"] = False
    for i in range(3):
        find = next(c for c in tools_paint[i]["components"] if c["type"] == "Vorn_Progress")
        find["fields"]["OnScratchComplete"] += [bind(e["id"], "Play", "ParticleSystem") for e in stars["children"]]
    lift = node("car_lift", "CarLift", children=[car])
    markers = node("markers", "Markers", children=[
        node("car_up", "CarUp", (0, LIFT, 0)), node("car_down", "CarDown", (0, 0, 0)),
        node("pad_up", "PadUp", (JACK_X, JACK_Y + PAD_Y + LIFT, 0)),
        node("pad_down", "PadDown", (JACK_X, JACK_Y + PAD_Y, 0))])

    # ---- the jack: dragged in, placed, moved under the car, cranked
    def crank(id_, name, up, items):
        return node(id_, name, (0.45, 0.05, 0), comps=[
            sprite(a("handle"), 16, None), box(2.2, 0.5, offset=(1.0, 0)),
            comp("OutlinePulse", animate=True),
            comp("Lvl22JackController", movingUp=up, AllAudios=["sound:tick", "sound:click"],
                 Items=[ref(i) for i, _ in items], ItemsTargets=[ref(t) for _, t in items],
OnComplete=[bind("level", "Step12Done" if up else "Step15Done")],
                 handIndication=ref("crank_hint"))], scale=0.6)
    jack1 = node("jack1", "Jack1", children=[
        node("pad1", "Pad", (0, PAD_Y, 0), comps=[sprite(a("jack_pad"), 14)], scale=0.6),
        crank("handle1", "Handle", True, [("car_lift", "car_up"), ("pad1", "pad_up")])])
    jack2 = node("jack2", "Jack2", children=[
        node("pad2", "Pad", (0, PAD_Y + LIFT, 0), comps=[sprite(a("jack_pad"), 14)], scale=0.6),
        crank("handle2", "Handle", False, [("car_lift", "car_down"), ("pad2", "pad_down")])], active=False)
    for h in (jack1["children"][1], jack2["children"][1]):
        h["components"][0] = hint_sprite(a("handle"), 16)
    jack_body = node("jack12", "JackBody", (1.7, JACK_Y, 0), comps=[], children=[
        node("jack_base", "Base", (0, -0.1, 0), comps=[sprite(a("jack_base"), 13)], scale=0.6), jack1, jack2,
        node("crank_hint", "TurnHint", (1.1, 0.6, 0), comps=[sprite(a("turn"), 30)], active=False, scale=0.8)],
        active=False)
    jack_target = node("jack12_target", "JackTarget", (JACK_X, JACK_Y, 0))
    jack_zone = node("jack_zone", "JackZone", (1.7, JACK_Y, 0), comps=[box(0.8, 0.6, trigger=True, presses=False)],
                     active=False)
    jack_tool = node("jack_tool", "JackTool", (WAIT, 0, 0), comps=[
        hint_sprite(a("jack_tool"), 20), pulse(), disabled(box(1.6, 1.1)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.4, ClampY_L=-1.7, ClampY_H=0.5),
        comp("Lvl22PlaceJack", Tool=ref("jack_tool", "BasicDrag"), Detect=ref("jack_zone"), Target=ref("jack12"),
             OnComplete=[bind("level", "MoveInJackStep12")], Clip="sound:tick", ClipDelay=0.1)], scale=0.6)
    hand12 = node("hand12", "DragHint", (1.7, -0.6, 0), comps=[sprite(a("arrow"), 30)], active=False, scale=0.8)

    # ---- the saw's rest: nothing in the level asks for it, so none is placed
    # ---- the logs against the wheels, and where they go
    logs = node("logs", "Logs", children=[
        node("log%d" % i, "Log%d" % i, (x, -1.05, 0), comps=[
            hint_sprite(a("log"), 12), pulse(), disabled(box(2.0, 0.8)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.5, ClampX_H=2.5, ClampY_L=-2.6, ClampY_H=0.5),
            comp("PlaceItem", Tool=ref("log%d" % i, "BasicDrag"), Target=ref("pile%d" % i), Clip="sound:pop",
                 OnComplete=[bind("level", "LogRemovedStep2")])], scale=0.9)
        for i, x in enumerate((-1.2, 1.0))])
    piles = node("piles", "Pile", children=[
        node("pile%d" % i, "Spot%d" % i, (x, -2.35, 0), comps=[sprite(a("woodpile"), -40),
                                                               box(1.4, 0.7, trigger=True, presses=False)], scale=0.8)
        for i, x in enumerate((-1.3, 1.2))])

    # ---- trays: sheets (4B), glasses (11), tyres (14)
    sheets = [node("sheet%d" % i, "Sheet%d" % i, (-0.9 + 0.9 * i, 0.25, 0), comps=[
        hint_sprite(a("sheet"), 16), pulse(), disabled(box(1.0, 0.7)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.4, ClampY_L=-1.6, ClampY_H=2.0),
        comp("Lvl22PlaceTyre", Tool=ref("sheet%d" % i, "BasicDrag"), Target=ref("sheet_place%d" % i, "SpriteRenderer"),
             isPlastic=True, Clip="sound:tape_rip", OnComplete=[bind("level", "PlasticPlaced4B")])], scale=0.6)
        for i in range(OLD)]
    new_glass = [node("glass%d" % i, "Glass%d" % i, (-1.05 + 0.7 * i, 0.25, 0), comps=[
        hint_sprite(a("glass_new_%d" % i), 16), pulse(), disabled(box(0.6, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.4, ClampY_L=-1.6, ClampY_H=2.8),
        comp("Lvl22PlaceGlass", Tool=ref("glass%d" % i, "BasicDrag"), Target=ref("frame%d" % i),
             GlassHolder=ref("car"), Clip="sound:tick", OnComplete=[bind("level", "GlassPlaced11")])])
        for i in range(len(WINDOWS))]
    new_tyres = [node("tyre%d" % i, "Tyre%d" % i, (-0.6 + 1.2 * i, 0.45, 0), comps=[
        hint_sprite(a("tyre_new"), 16), pulse(), disabled(circle(0.45, trigger=False, presses=True)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-2.0, ClampY_H=1.0),
        comp("Lvl22PlaceTyre", Tool=ref("tyre%d" % i, "BasicDrag"), Target=ref("tyre_place%d" % i, "SpriteRenderer"),
             Clip="sound:tick", OnComplete=[bind("level", "TyrePlaced14")])]) for i in range(len(WHEELS))]
    for t in new_tyres:
        t["components"][0]["fields"]["sortingOrder"] = 16
    # Each tray is put away with what goes after its step: the sheets' with the old glass (step 5), the glasses'
    # with the old tyres (step 13), the tyres' with the first jack (step 15).
    glasses["children"].append(tray("tray4b", "SheetTray", (-1.0, -1.5, 0), sheets))
    old_tyres["children"].append(tray("tray11", "GlassTray", (-1.0, 1.35, 0), new_glass))
    jack1["children"].append(tray("tray14", "TyreTray", (-1.5, -1.35, 0), new_tyres))

    # ---- tools
    foams = ["foam1", "foam2", "insectspray"]
    grinders = ["grinder2", "grinder1", "scraper2"]
    blowers = ["blower1", "duster2", "duster1"]
    puffs = node("step6col", "Step6Col", children=[
        node("foam_spot%d" % k, "Spot%d" % k, (x, y, 0), comps=[
            circle(0.4, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("foam0_tip"), ParticlePrefab=ref("foam_fx"))])
        for k, (x, y) in enumerate([(-1.2, 0.0), (0.0, 0.2), (1.3, 0.0)])])
    mud_spots = node("step5col", "Step5Col", children=[
        node("mud_spot%d" % k, "Spot%d" % k, (x, -0.35, 0), comps=[
            circle(0.4, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("brush_tip"), ParticlePrefab=ref("mud_fx"))])
        for k, x in enumerate((-1.4, 0.0, 1.4))])
    splash_spots = node("step7col", "Step7Col", children=[
        node("splash_spot%d" % k, "Spot%d" % k, (x, 0.1, 0), comps=[
            circle(0.4, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("shower_tip"), ParticlePrefab=ref("splash_fx"))])
        for k, x in enumerate((-1.3, 0.1, 1.3))])
    tools = node("tools", "Tools", children=[
        node("saw_rig", "SawRig", (1.0, 2.6, 0), children=[saw()]),
        node("blower_rig", "BlowerRig", (-0.4, 0.9, 0), children=[blower(i, b) for i, b in enumerate(blowers)]),
        node("brush_rig", "BrushRig", (-1.2, 0.2, 0), children=[
            cleaner("brush", "Brush", "art:tools/brush3", ["mud"], "Step5Done", "brush_loop")]),
        node("foam_rig", "FoamRig", (-1.1, 0.4, 0), children=[
            cleaner("foam%d" % i, "Foam%d" % i, "art:tools/" + f, ["grime"], "Step6Done", "foam_loop")
            for i, f in enumerate(foams)]),
        node("shower_rig", "ShowerRig", (-1.2, 0.4, 0), children=[
            cleaner("shower", "Shower", "art:tools/shower1", ["dust"], "Step7Done", "shower_loop")]),
        node("sponge_rig", "SpongeRig", (-1.2, 0.2, 0), children=[
            cleaner("sponge", "Sponge", "art:tools/sponge1", ["stains"], "Step8Done", "sponge_loop")]),
        node("grinder_rig", "GrinderRig", (0.0, 0.2, 0), children=[
            cleaner("grinder%d" % i, "Grinder%d" % i, "art:tools/" + g, ["rust"], "Step9Done", "grinder_loop")
            for i, g in enumerate(grinders)]),
        node("paint_rig", "PaintRig", (-1.2, 0.4, 0), children=tools_paint),
        node("jack_rig", "JackRig", (-1.0, -1.25, 0), children=[jack_tool]),
    ])
    fx = node("effects", "Effects", children=[
        puff("foam_fx", "FoamPuff", [1, 1, 1, 0.95], 10, "art:fx/bubble"),
        puff("mud_fx", "MudPuff", [0.42, 0.31, 0.16, 1], 10),
        puff("splash_fx", "Splash", [0.6, 0.85, 1, 0.9], 12, "art:fx/drop"),
        hammer()])

    def sset(prefix, arts, surfaces, plain=False):
        ids = ["%s%d" % (prefix, i) for i in range(3)]
        s = {"tool_Sprites": ["art:icons/" + x for x in arts], "tool_list": [ref(t, "BasicDrag") for t in ids]}
        if plain:
            s["detect_obj"] = [ref(t + "_tip") for t in ids]
            return s
        s["tool_tips"] = [ref(t + "_tip") for t in ids]
        s["scratchManager"] = [{"scratchManager": ref(x, "ScratchCardManager"),
                                "brushSizes": [[z, z] for z in (3.2, 3.6, 4.0)]} for x in surfaces]
        return s

    icons = [a("icon_saw"), a("icon_log"), "art:icons/blower1", a("icon_hammer"), a("icon_sheet"),
             "art:icons/brush3", "art:icons/foam1", "art:icons/shower1", "art:icons/sponge1", "art:icons/grinder2",
             "art:icons/paint1", a("icon_sheet"), a("icon_glass"), a("icon_jack"), a("icon_tyre"),
             a("icon_tyre_new"), a("icon_crank")]
    drags = (["saw", "log0", "log1"] + ["blower%d" % i for i in range(3)] + ["sheet%d" % i for i in range(OLD)] +
             ["brush"] + ["foam%d" % i for i in range(3)] + ["shower", "sponge"] + ["grinder%d" % i for i in range(3)] +
             ["paint%d" % i for i in range(3)] + ["sheet_off%d" % i for i in range(OLD)] +
             ["glass%d" % i for i in range(len(WINDOWS))] + ["jack_tool", "tyre0", "tyre1"])
    scratches = ["paint", "rust", "stains", "dust", "grime", "mud"]
    f = {
        "levelName": "Level22", "Level_Icon": "art:car/icon_tyre_new", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "WhooshClip": "sound:whoosh",
        "ZoomStep1": Z_ROOF, "ToolStep1": ref("saw", "BasicDrag"), "ToolStep1Indication": ref("saw_hint"),
        "ToolStep1Tip": ref("saw_tip"),
        "ZoomStep2": Z_LOW, "ToolsStep2": [ref("log%d" % i, "BasicDrag") for i in range(2)],
        "ToolOutlinesStep2": [ref("log%d" % i, "OutlinePulse") for i in range(2)],
        "ZoomStep3": Z_WHOLE, "ToolStep3": ref("blower0", "BasicDrag"),
        "ToolStep3CameraFollow": ref("blower0", "Vorn_CameraFollow"),
        "ItemsCols_3": [ref("leaf%d" % k, "Collider2D") for k in range(len(LEAVES))],
        "Outlines_3": [ref("leaf%d" % k, "OutlinePulse") for k in range(len(LEAVES))],
        "Glasses": ref("glasses"), "BlowerUnlock3": sset("blower", blowers, [], plain=True),
        "ZoomStep4": Z_WINDOWS, "ItemCols_4": [ref("window%d" % i, "Collider2D") for i in range(OLD)],
        "Outlines_4": [ref("window_hint%d" % i, "OutlinePulse") for i in range(OLD)],
        "GlassIndication_4": [ref("glass_hint%d" % i) for i in range(OLD)],
        "ZoomStep4B": Z_WINDOWS, "PartsHolder_4B": ref("tray4b"), "PartsTarget_4B": ref("plastic1"),
        "PartDrags4B": [ref("sheet%d" % i, "BasicDrag") for i in range(OLD)],
        "PartOutlines4B": [ref("sheet%d" % i, "OutlinePulse") for i in range(OLD)],
        "totalParts_4B": OLD,
        "ZoomStep5": Z_WHOLE, "ToolStep5": ref("brush", "BasicDrag"),
        "ToolStep5CameraFollow": ref("brush", "Vorn_CameraFollow"), "Step5Col": ref("step5col"),
        "ZoomStep6": Z_WHOLE, "ToolStep6": ref("foam0", "BasicDrag"),
        "ToolStep6CameraFollow": ref("foam0", "Vorn_CameraFollow"), "Step6Col": ref("step6col"),
        "Particles_6": [ref("foam_spot%d" % k, "PlayParticlesOnCollision") for k in range(3)],
        "FoamUnlock6": sset("foam", foams, ["grime"]),
        "ZoomStep7": Z_WHOLE, "ToolStep7": ref("shower", "BasicDrag"),
        "ToolStep7CameraFollow": ref("shower", "Vorn_CameraFollow"), "Step7Col": ref("step7col"),
        "ZoomStep8": Z_WHOLE, "ToolStep8": ref("sponge", "BasicDrag"),
        "ToolStep8CameraFollow": ref("sponge", "Vorn_CameraFollow"),
        "ZoomStep9": Z_WHOLE, "ToolStep9": ref("grinder0", "BasicDrag"),
        "ToolStep9CameraFollow": ref("grinder0", "Vorn_CameraFollow"), "GrinderUnlock9": sset("grinder", grinders, ["rust"]),
        "ZoomStep10": Z_WHOLE, "ToolStep10": ref("paint0", "BasicDrag"),
        "ToolStep10CameraFollow": ref("paint0", "Vorn_CameraFollow"), "PaintUnlock10": sset("paint", paints, ["paint"]),
        "ZoomStep10B": Z_WINDOWS, "Plastic1": ref("plastic1"), "Plastic2": ref("plastic2"),
        "Plastic2Drags": [ref("sheet_off%d" % i, "BasicDrag") for i in range(OLD)],
        "Plastic2Outlines": [ref("sheet_off%d" % i, "OutlinePulse") for i in range(OLD)],
        "ZoomStep11": Z_WINDOWS, "PartsHolder_11": ref("tray11"), "PartsTarget_11": ref("frames"),
        "PartDrags11": [ref("glass%d" % i, "BasicDrag") for i in range(len(WINDOWS))],
        "PartOutlines11": [ref("glass%d" % i, "OutlinePulse") for i in range(len(WINDOWS))],
        "totalParts": len(WINDOWS),
        "ZoomStep12": Z_JACK, "ZoomStep12B": Z_JACK_B, "ToolStep12": ref("jack_tool", "BasicDrag"),
        "ToolDetect12": ref("jack_zone"), "Jack12": ref("jack12"), "Jack12Target": ref("jack12_target"),
        "HandIndication12": ref("hand12"), "JackHandleOutline_12": ref("handle1", "OutlinePulse"),
        "ZoomStep13": Z_TYRES, "ItemCols_13": [ref("old_tyre%d" % i, "Collider2D") for i in range(2)],
        "TyreOutlines13": [ref("old_tyre%d" % i, "OutlinePulse") for i in range(2)], "TyreHolder": ref("old_tyres"),
        "ZoomStep14": Z_TYRES, "TyreHolder_14": ref("tray14"), "TyreTarget_14": ref("tyre_places"),
        "TyreDrags14": [ref("tyre%d" % i, "BasicDrag") for i in range(2)],
        "TyreOutlines14": [ref("tyre%d" % i, "OutlinePulse") for i in range(2)],
        "ZoomStep15": Z_JACK_B, "Jack1": ref("jack1"), "Jack1Handle": ref("handle1"), "Jack2": ref("jack2"),
        "Jack2Handle": ref("handle2"), "JackHandleOutline_15": ref("handle2", "OutlinePulse"),
        "handIndication": ref("crank_hint"), "LastZoom": MAIN, "Car": ref("car"), "CarSfx": ref("car_sfx"),
        "Lights": [ref("lamp_front", "SpriteRenderer"), ref("lamp_rear", "SpriteRenderer")],
    }
    return node("level", "Level22", comps=[comp("Level22", **f)], children=[
        backdrop("art:bg/driveway", (0, 0, 0)), node("car_shadow", "Shadow", (0, -1.22, 0), comps=[sprite(a("shadow"), -1)]),
        piles, lift, markers, jack_body, jack_target, jack_zone, hand12,
        logs, mud_spots, puffs, splash_spots, tools, fx])


def outputs():
    out = {"assets/art/car/%s.json" % name: doc for name, doc in art().items()}
    out["assets/art/bg/driveway.json"] = bg()
    out[PACK + "/Assets/BundledLevels/Level22.prefab"] = outputs_level()
    return out


if __name__ == "__main__":
    main(outputs)

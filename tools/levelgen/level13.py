#!/usr/bin/env python3
"""Level 13, the rusty knife (Level13): assets/Levels/Level13.json and its art under assets/art/knife/.
Written by generate.py.

Three views share one spot on the workbench: View1 the knife lying on a cutting mat (rust, nails, handle, the
cleaning steps and the reassembly), View2 the glass jar with the vinegar bottle, View3 the whetstone."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (backdrop, bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite, main, node,  # noqa: E402
                    pulse, ref, sparkles, sprite, surface, zoom)
from common import art_in  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
KNIFE = (0.1, 0.4)           # centre of the knife sprite (blade and tang, 900 x 200 px)
HANDLE = (-1.35, 0.4)        # the handle over the tang
HANDLE_TOP = 0.325           # handle-local y of its top edge, where the nails go in
NAIL_X = [-0.55, 0.0, 0.55]  # handle-local x of the three nails
JAR = (0.1, -1.0)
JAR_SCALE = 1.3
TOOL_SCALE = 0.6
WAIT = 10                    # tools wait at local x 10 (off screen right) and leave there

MAIN = zoom(0.1, 0.3, 4.6)
Z_BLADE = zoom(0.9, 0.3, 2.9)
Z_HANDLE = zoom(-1.35, 0.35, 1.7)
Z_SHARPEN = zoom(0.4, 0.3, 3.0)
Z_REASSEMBLY = zoom(-0.7, -0.3, 2.8)

# Rust pieces on the blade (world), away from the handle.
RUST = [(-0.25, 0.55), (0.2, 0.3), (0.55, 0.6), (0.9, 0.3), (1.25, 0.58), (1.6, 0.32), (1.95, 0.5),
        (0.05, 0.62), (0.75, 0.45), (1.45, 0.45), (-0.35, 0.25), (1.1, 0.15)]


# ---------------------------------------------------------------- art

BLADE_PTS = [[330, 40], [780, 40], [896, 112], [800, 152], [600, 172], [330, 172]]
TANG = {"shape": "roundrect", "rect": [0, 70, 340, 70], "radius": 14}


# The blade's own canvas (the overlays: a scratch surface measures its whole rectangle, so it hugs the blade).
BLADE_CANVAS = (320, 36, 580, 140)
BLADE_AT = (0.8, -0.03)      # its centre from the knife's
BLADE_POS = (BLADE_AT[0], BLADE_AT[1], 0)
BLADE_LOCAL = [[x - BLADE_CANVAS[0], y - BLADE_CANVAS[1]] for x, y in BLADE_PTS]


def blade_shape(fill, name="blade", local=True):
    k, v = fill
    return {"name": name, "shape": "polygon", "points": BLADE_LOCAL if local else BLADE_PTS, "round": 6, k: v}


def on_blade(layer_fill, name, seed=1, **extra):
    """A layer the shape of the blade (not the tang) on the blade's canvas."""
    return {"size": list(BLADE_CANVAS[2:]), "pixelsPerUnit": PPU, "comment": name, "layers": [
        {**blade_shape(layer_fill, name), **extra}]}


noise = partial(common_noise, early_octaves=True)


def icon(name, layers):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": layers}


def art():
    a = {}
    steel = ["white", "lightgrey", "steel+10"]
    a["knife"] = {"size": [900, 200], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a chef's knife: steel blade with a bevelled edge and its bare tang with three holes",
                  "layers": [
        {"name": "tang", **TANG, "gradient": ["steel+25", "steel-10"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "holes", "shape": "circle", "center": [60, 105], "radius": 10, "color": "graphite",
         "repeat": {"count": 3, "offset": [110, 0]}},
        {"name": "blade", "group": [blade_shape(("gradient", steel), local=False)],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "bevel", "shape": "polygon", "points": [[330, 140], [600, 140], [800, 124], [880, 112], [800, 152],
                                                        [600, 172], [330, 172]], "round": 3, "color": "purewhite/70"},
        {"name": "spine line", "shape": "line", "points": [[340, 52], [770, 52]], "width": 5, "color": "purewhite/80"},
        {"name": "bolster", "shape": "roundrect", "rect": [318, 36, 28, 140], "radius": 8,
         "gradient": ["steel+30", "steel-20"], "outline": {"width": 5, "color": "graphite"}},
    ]}
    a["patina"] = {"size": list(BLADE_CANVAS[2:]), "pixelsPerUnit": PPU, "comment": "a dull brown tarnish with stains",
                   "layers": [blade_shape(("color", "#8A7458/80"), "film"),
                              blade_shape(("fill", noise(["rust-20", "grime"], 12, 0.5, 0.85, 71, octaves=3)), "stains")]}
    a["grime"] = on_blade(("fill", noise(["grease", "grime-20"], 34, 0.38, 0.95, 72)),
                          "black oxide left after the soak, in blotches")
    a["wet"] = {"size": list(BLADE_CANVAS[2:]), "pixelsPerUnit": PPU, "comment": "the blade wet from the bath", "layers": [
        blade_shape(("color", "sky+50/30"), "sheen"),
        {"name": "drops", "shape": "ellipse", "center": [60, 44], "radii": [9, 13], "color": "purewhite/80",
         "outline": {"width": 3, "color": "sky-20/70"}, "repeat": {"count": 7, "offset": [62, 9]}}]}
    a["lather"] = {"size": list(BLADE_CANVAS[2:]), "pixelsPerUnit": PPU, "comment": "grey lather worked up by the brush",
                   "layers": [blade_shape(("color", "#D9D4C8/88"), "lather"),
                              blade_shape(("fill", {"type": "bubbles", "colors": ["purewhite/85", "steel-10"],
                                                    "minRadius": 6, "maxRadius": 16, "density": 0.85}), "bubbles")]}
    a["shine"] = on_blade(("fill", {"type": "linear", "colors": ["purewhite/0", "purewhite/55", "purewhite/0"],
                                    "from": [0, 0], "to": [1, 1]}), "a soft highlight across the clean steel")
    a["polish"] = {"size": list(BLADE_CANVAS[2:]), "pixelsPerUnit": PPU, "comment": "gloss streaks the cloth polishes in", "layers": [
        blade_shape(("color", "sky+75/35"), "gloss"),
        {"name": "streak", "shape": "line", "points": [[60, 114], [150, 14]], "width": 22, "color": "purewhite/85",
         "repeat": {"count": 4, "offset": [110, 0]}},
        {"name": "stars", "shape": "star", "points": 4, "center": [200, 34], "outer": 30, "inner": 6, "color": "purewhite",
         "repeat": {"count": 3, "offset": [130, 30]}}]}
    a["edge"] = {"size": [900, 200], "pixelsPerUnit": PPU, "comment": "a keen bright edge", "layers": [
        {"name": "edge", "shape": "line", "points": [[335, 168], [600, 168], [800, 148], [890, 112]], "width": 8,
         "color": "purewhite"},
        {"name": "glint", "shape": "star", "points": 4, "center": [700, 160], "outer": 34, "inner": 6, "color": "purewhite"}]}
    a["glow"] = {"size": [900, 200], "pixelsPerUnit": PPU, "comment": "the edge glowing as it is sharpened", "layers": [
        {"name": "glow", "shape": "line", "points": [[335, 166], [600, 166], [800, 146], [890, 112]], "width": 26,
         "color": "yellow+40/70"},
        {"name": "core", "shape": "line", "points": [[335, 168], [600, 168], [800, 148], [890, 112]], "width": 8,
         "color": "purewhite"}]}
    for i, seed in enumerate((81, 82, 83)):
        radii = [[52, 38], [46, 42], [56, 34]][i]
        a["rust_%d" % (i + 1)] = {"size": [130, 110], "pixelsPerUnit": PPU, "comment": "a flaking, ragged rust patch",
                                  "layers": [
            {"name": "rust", "shape": "ellipse", "center": [65, 55], "radii": radii,
             "fill": noise(["rust+10", "rust-35"], 16, 0.3, 0.97, seed, octaves=3, softness=0.04)},
            {"name": "flakes", "shape": "ellipse", "center": [62, 52], "radii": [radii[0] - 14, radii[1] - 12],
             "fill": noise(["orange-10", "mud-20"], 8, 0.5, 0.9, seed + 10, octaves=2, softness=0.04)}]}
    wood_old = ["#6E4A2E", "#4E321E"]
    a["handle_old"] = {"size": [340, 170], "pixelsPerUnit": PPU, "shadow": True,
                       "comment": "the old handle: dark, cracked, grimy wood", "layers": [
        {"name": "wood", "shape": "roundrect", "rect": [6, 20, 328, 130], "radius": 40, "gradient": wood_old,
         "outline": {"width": 6, "color": "#2C1C10"}},
        {"name": "grain", "shape": "line", "points": [[30, 60], [300, 70]], "width": 4, "color": "#3C2616",
         "repeat": {"count": 4, "offset": [0, 18]}},
        {"name": "cracks", "shape": "line", "points": [[90, 30], [110, 70], [100, 100]], "width": 4, "color": "#24160C",
         "repeat": {"count": 3, "offset": [80, 10]}},
        {"name": "grime", "shape": "roundrect", "rect": [6, 20, 328, 130], "radius": 40,
         "fill": noise(["grease", "#3A2414"], 14, 0.58, 0.75, 84, octaves=3)},
    ]}
    a["handle_new"] = {"size": [340, 170], "pixelsPerUnit": PPU, "shadow": True,
                       "comment": "the new handle: fresh red-brown wood with brass-rimmed holes", "layers": [
        {"name": "wood", "shape": "roundrect", "rect": [6, 20, 328, 130], "radius": 40,
         "gradient": ["#D9834F", "#A8532C"], "outline": {"width": 6, "color": "#6A2F14"}},
        {"name": "grain", "shape": "line", "points": [[30, 62], [300, 58]], "width": 4, "color": "#B86A3C",
         "repeat": {"count": 4, "offset": [0, 18]}},
        {"name": "gloss", "shape": "roundrect", "rect": [40, 34, 260, 20], "radius": 10, "color": "purewhite/35"},
        {"name": "holes", "shape": "ellipse", "center": [60, 24], "radii": [16, 6], "color": "#3A1808",
         "repeat": {"count": 3, "offset": [110, 0]}},
    ]}
    a["nail_head"] = {"size": [80, 34], "pixelsPerUnit": PPU, "comment": "an old nail's head, seen edge-on",
                      "layers": [{"name": "head", "shape": "roundrect", "rect": [6, 6, 68, 20], "radius": 8,
                                  "gradient": ["rust+25", "rust-25"], "outline": {"width": 5, "color": "rust-60"}}]}
    a["nail_shank"] = {"size": [26, 100], "pixelsPerUnit": PPU, "pivot": [0.5, 1.0], "comment": "an old nail's shank",
                       "layers": [{"name": "shank", "shape": "polygon", "points": [[6, 0], [20, 0], [18, 84], [13, 98], [8, 84]],
                                   "gradient": ["steel", "rust-10"], "outline": {"width": 4, "color": "graphite"}}]}
    a["nail_new"] = {"size": [90, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "a shiny new nail",
                     "layers": [{"name": "shank", "shape": "polygon", "points": [[38, 26], [52, 26], [50, 126], [45, 144], [40, 126]],
                                 "gradient": ["purewhite", "steel"], "outline": {"width": 4, "color": "graphite"}},
                                {"name": "head", "shape": "roundrect", "rect": [12, 10, 66, 20], "radius": 8,
                                 "gradient": ["purewhite", "steel+10"], "outline": {"width": 5, "color": "graphite"}}]}
    a["nail_set"] = {"size": [80, 34], "pixelsPerUnit": PPU, "comment": "a new nail's head, driven home",
                     "layers": [{"name": "head", "shape": "roundrect", "rect": [6, 6, 68, 20], "radius": 8,
                                 "gradient": ["purewhite", "steel+10"], "outline": {"width": 5, "color": "graphite"}}]}
    a["mask_rect"] = {"size": [100, 200], "pixelsPerUnit": PPU, "comment": "a plain mask area",
                      "layers": [{"name": "area", "shape": "rect", "rect": [0, 0, 100, 200], "color": "purewhite"}]}
    a["mask_big"] = {"size": [400, 400], "pixelsPerUnit": PPU, "comment": "the jar's liquid mask",
                     "layers": [{"name": "area", "shape": "rect", "rect": [0, 0, 400, 400], "color": "purewhite"}]}
    a["mask_bottle"] = {"size": [240, 400], "pixelsPerUnit": 20, "comment": "the bottle's liquid mask (a 0.1 parent)",
                        "layers": [{"name": "area", "shape": "rect", "rect": [0, 0, 240, 400], "color": "purewhite"}]}
    glass = "sky+70/40"
    a["jar_back"] = {"size": [440, 560], "pixelsPerUnit": PPU, "comment": "the jar's back wall",
                     "layers": [{"name": "back", "shape": "roundrect", "rect": [30, 50, 380, 500], "radius": 60,
                                 "gradient": ["sky+55/55", "sky+30/60"]}]}
    a["jar_front"] = {"size": [440, 560], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a glass jar: clear walls, a thick rim, highlights", "layers": [
        {"name": "glass", "shape": "roundrect", "rect": [30, 50, 380, 500], "radius": 60, "color": glass,
         "outline": {"width": 8, "color": "sky-35"}},
        {"name": "rim", "shape": "roundrect", "rect": [20, 30, 400, 44], "radius": 18, "gradient": ["sky+80", "sky+20"],
         "outline": {"width": 6, "color": "sky-35"}},
        {"name": "highlight", "shape": "roundrect", "rect": [60, 100, 26, 380], "radius": 13, "color": "purewhite/55"},
        {"name": "highlight 2", "shape": "roundrect", "rect": [350, 140, 14, 200], "radius": 7, "color": "purewhite/40"},
    ]}
    a["vinegar"] = {"size": [440, 560], "pixelsPerUnit": PPU, "comment": "vinegar filling the jar (shown by the mask)",
                    "layers": [{"name": "vinegar", "shape": "roundrect", "rect": [38, 60, 364, 482], "radius": 54,
                                "gradient": ["#F4E7A0/75", "#E3C65A/85"]}]}
    a["murk"] = {"size": [440, 560], "pixelsPerUnit": PPU, "comment": "rust dissolving into the bath",
                 "layers": [{"name": "murk", "shape": "roundrect", "rect": [38, 60, 364, 482], "radius": 54,
                             "fill": noise(["rust+20", "mud+10"], 40, 0.35, 0.55, 85)}]}
    a["bubbles_white"] = {"size": [400, 120], "pixelsPerUnit": PPU, "comment": "white froth on the bath",
                          "layers": [{"name": "froth", "shape": "roundrect", "rect": [0, 20, 400, 80], "radius": 30,
                                      "fill": {"type": "bubbles", "colors": ["purewhite/90", "sky+20"], "minRadius": 8,
                                               "maxRadius": 20, "density": 0.9}}]}
    a["bubbles_yellow"] = {"size": [400, 120], "pixelsPerUnit": PPU, "comment": "the bath fizzing on the rust",
                           "layers": [{"name": "froth", "shape": "roundrect", "rect": [0, 20, 400, 80], "radius": 30,
                                       "fill": {"type": "bubbles", "colors": ["yellow+50/90", "orange"], "minRadius": 8,
                                                "maxRadius": 22, "density": 0.9}}]}
    a["bottle"] = {"size": [200, 560], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a vinegar bottle: clear glass, a long neck, a yellow label with a red band", "layers": [
        {"name": "glass", "group": [
            {"name": "body", "shape": "roundrect", "rect": [10, 200, 180, 350], "radius": 40},
            {"name": "shoulder", "shape": "polygon", "points": [[14, 230], [70, 120], [130, 120], [186, 230]], "round": 10},
            {"name": "neck", "shape": "roundrect", "rect": [68, 40, 64, 110], "radius": 14}],
         "color": "sky+75/35", "outline": {"width": 7, "color": "sky-40"}},
        {"name": "label", "shape": "roundrect", "rect": [18, 300, 164, 150], "radius": 16, "gradient": ["yellow+30", "yellow"],
         "outline": {"width": 5, "color": "orange-30"}},
        {"name": "band", "shape": "rect", "rect": [18, 350, 164, 34], "color": "red"},
        {"name": "grapes", "shape": "circle", "center": [70, 418], "radius": 12, "color": "green-10",
         "repeat": {"count": 3, "offset": [28, 0]}},
        {"name": "highlight", "shape": "roundrect", "rect": [30, 220, 16, 300], "radius": 8, "color": "purewhite/55"},
    ]}
    a["bottle_liquid"] = {"size": [200, 560], "pixelsPerUnit": PPU, "comment": "the vinegar inside the bottle",
                          "layers": [{"name": "liquid", "shape": "roundrect", "rect": [16, 206, 168, 338], "radius": 36,
                                      "gradient": ["#F4E7A0/90", "#E3C65A/95"]},
                                     {"name": "neck", "shape": "rect", "rect": [74, 120, 52, 100], "color": "#F4E7A0/90"}]}
    a["cap"] = {"size": [90, 70], "pixelsPerUnit": PPU, "comment": "the bottle's red screw cap",
                "layers": [{"name": "cap", "shape": "roundrect", "rect": [6, 6, 78, 58], "radius": 12,
                            "gradient": ["red+20", "red-20"], "outline": {"width": 5, "color": "red-50"}},
                           {"name": "ridges", "shape": "line", "points": [[18, 14], [18, 56]], "width": 4,
                            "color": "red-40", "repeat": {"count": 5, "offset": [13, 0]}}]}
    a["stone"] = {"size": [700, 240], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a two-tone whetstone on a wooden base", "layers": [
        {"name": "base", "shape": "roundrect", "rect": [10, 130, 680, 100], "radius": 20, "gradient": ["wood+10", "wood-30"],
         "outline": {"width": 6, "color": "wood-60"}},
        {"name": "coarse", "shape": "roundrect", "rect": [40, 60, 620, 50], "radius": 8, "gradient": ["orange+10", "orange-25"],
         "outline": {"width": 6, "color": "orange-55"}},
        {"name": "fine", "shape": "roundrect", "rect": [40, 100, 620, 40], "radius": 8, "gradient": ["teal+40", "teal"],
         "outline": {"width": 6, "color": "teal-50"}},
        {"name": "wet", "shape": "ellipse", "center": [350, 72], "radii": [240, 8], "color": "purewhite/45"},
    ]}
    a["tray"] = {"size": [300, 110], "pixelsPerUnit": PPU, "shadow": True, "comment": "a small wooden tray",
                 "layers": [{"name": "tray", "shape": "roundrect", "rect": [6, 30, 288, 74], "radius": 18,
                             "gradient": ["wood+20", "wood-20"], "outline": {"width": 6, "color": "wood-55"}},
                            {"name": "lip", "shape": "roundrect", "rect": [16, 24, 268, 16], "radius": 8, "color": "wood+40"}]}
    a["arrow"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a hint arrow pointing down", "layers": [
        {"name": "arrow", "shape": "polygon", "points": [[56, 10], [104, 10], [104, 80], [140, 80], [80, 150], [20, 80], [56, 80]],
         "round": 8, "color": "yellow", "outline": {"width": 8, "color": "graphite"}}]}
    a["swipe"] = {"size": [360, 140], "pixelsPerUnit": PPU, "comment": "a hint: swipe left and right", "layers": [
        {"name": "arrows", "shape": "polygon", "points": [[10, 70], [80, 10], [80, 45], [280, 45], [280, 10], [350, 70],
                                                         [280, 130], [280, 95], [80, 95], [80, 130]],
         "round": 8, "color": "yellow", "outline": {"width": 8, "color": "graphite"}}]}
    a["hold"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a hint: press and hold", "layers": [
        {"name": "ring", "shape": "ring", "center": [80, 80], "inner": 46, "outer": 66, "color": "yellow",
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "dot", "shape": "circle", "center": [80, 80], "radius": 26, "color": "yellow",
         "outline": {"width": 6, "color": "graphite"}}]}
    a["workshop"] = {"size": [320, 480], "pixelsPerUnit": 40,
                     "comment": "a workshop: pegboard wall with hung tools, a workbench and a green cutting mat",
                     "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 320, 190], "gradient": ["#E4E9EF", "#CAD3DD"]},
        {"name": "pegboard", "shape": "roundrect", "rect": [20, 20, 280, 140], "radius": 10, "gradient": ["#D9C3A0", "#C9AE86"]},
        {"name": "pegs", "shape": "circle", "center": [36, 34], "radius": 2, "color": "#A88E68",
         "repeat": {"count": 14, "offset": [19, 0]}},
        {"name": "pegs 2", "shape": "circle", "center": [36, 146], "radius": 2, "color": "#A88E68",
         "repeat": {"count": 14, "offset": [19, 0]}},
        {"name": "hammer", "shape": "roundrect", "rect": [60, 50, 10, 80], "radius": 4, "color": "#9AA7B4"},
        {"name": "hammer head", "shape": "roundrect", "rect": [46, 46, 38, 16], "radius": 4, "color": "#6D7885"},
        {"name": "saw", "shape": "polygon", "points": [[130, 50], [200, 50], [200, 76], [130, 110]], "color": "#B8C2CC"},
        {"name": "saw grip", "shape": "roundrect", "rect": [196, 44, 30, 40], "radius": 8, "color": "#F0A85E"},
        {"name": "pliers", "shape": "line", "points": [[256, 50], [248, 120]], "width": 6, "color": "#7FB3E0"},
        {"name": "pliers 2", "shape": "line", "points": [[262, 50], [272, 120]], "width": 6, "color": "#7FB3E0"},
        {"name": "bench", "shape": "rect", "rect": [0, 180, 320, 300], "gradient": ["#E3C69E", "#C9A577"]},
        {"name": "bench edge", "shape": "rect", "rect": [0, 176, 320, 10], "color": "#F0DCC0"},
        {"name": "mat", "shape": "roundrect", "rect": [14, 196, 292, 230], "radius": 10, "gradient": ["#5E9C86", "#4B8470"]},
        {"name": "mat grid", "shape": "line", "points": [[14, 240], [306, 240]], "width": 1, "color": "#7DB8A2",
         "repeat": {"count": 5, "offset": [0, 40]}},
        {"name": "mat grid 2", "shape": "line", "points": [[60, 196], [60, 426]], "width": 1, "color": "#7DB8A2",
         "repeat": {"count": 6, "offset": [42, 0]}},
    ]}
    a["icon_nail"] = icon("a nail", [{"include": "art:knife/nail_new", "fit": [60, 20, 136, 216]}])
    a["icon_blade"] = icon("the bare blade", [{"include": "art:knife/knife", "fit": [10, 70, 236, 116]}])
    a["icon_bottle"] = icon("the vinegar bottle", [{"include": "art:knife/bottle", "fit": [70, 12, 116, 232]}])
    a["icon_stone"] = icon("the whetstone", [{"include": "art:knife/stone", "fit": [12, 70, 232, 116]}])
    a["icon_handle"] = icon("the new handle", [{"include": "art:knife/handle_new", "fit": [12, 60, 232, 136]}])
    return a


art_ref = art_in("knife")


# ---------------------------------------------------------------- pieces

def fx(id_, color, count=10, active=False, pos=(0, 0, 0), **extra):
    """A short puff (copied where it is needed, or played in place)."""
    c = burst_fx(color, count)
    c["fields"].update(extra)
    return node(id_, id_.capitalize(), pos, comps=[c], active=active)


def wiper(id_, name, art_name, rig_x, y, surfaces, done, loop, follow_size=None):
    """A cleaning tool on its rig, waiting at local x 10."""
    tool = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done)], loop, (WAIT, 0, 0),
                        TOOL_SCALE, dict(ClampX_L=-0.7, ClampX_H=2.5, ClampY_L=-0.4, ClampY_H=1.0),
                        collider=(1.3, 2.6, 0, 1.5), limit=0.75, tip_radius=0.22)
    if follow_size:
        follow_over(tool, follow_size, (0.8, 1.0), (0.25, 0.35))
    return node(id_ + "_rig", name + "Rig", (rig_x, y, 0), children=[tool])


def blade_layers(prefix, scratch_tips):
    """The blade's overlays in View1 (the knife sprite's own canvas, at the knife's place)."""
    s_grime = surface(prefix + "grime", "Grime", None, order=5, art=art_ref("grime"), brush_scale=1.2,
                      tip=scratch_tips["grime"])
    s_mix = surface(prefix + "mix", "Mix", None, mode="Restore", order=7, art=art_ref("lather"), brush_scale=1.2,
                    tip=scratch_tips["grime"])
    s_mixe = surface(prefix + "mixe", "MixE", None, order=7, art=art_ref("lather"), brush_scale=1.3,
                     tip=scratch_tips["mixe"])
    s_polish = surface(prefix + "polish", "Polish", None, mode="Restore", order=8, art=art_ref("polish"),
                       brush_scale=1.3, tip=scratch_tips["polish"])
    at = (BLADE_AT[0], BLADE_AT[1], 0)
    layers = [
        node(prefix + "patina", "Patina", at, comps=[sprite(art_ref("patina"), 3)]),
        node(prefix + "shine", "Shine", at, comps=[sprite(art_ref("shine"), 4)]),
        s_grime,
        node(prefix + "wet", "Wet", at, comps=[sprite(art_ref("wet"), 6)]),
        s_mix, s_mixe, s_polish,
        node(prefix + "spray", "Spray", at, comps=[sprite(art_ref("wet"), 6, [1, 1, 1, 0.6])], active=False),
    ]
    for n in (s_grime, s_mix, s_mixe, s_polish):
        n["transform"]["position"] = list(at)
    return layers + [node(prefix + "sharp", "Sharp", comps=[sprite(art_ref("edge"), 9)], active=False)]


def above_held(stars):
    """Stars over a blade that stays drawn at the held order once it is locked in place (authored off)."""
    for e in stars["children"]:
        e["components"][0]["fields"]["sortingOrder"] = 600
    return {**stars, "active": False}


def nail(i, x):
    """One old nail in the handle: head (pressed and pulled), shank under the handle's edge, its mask."""
    nid = "nail%d" % i
    nail_node = node(nid, "Nail%d" % i, (x, HANDLE_TOP + 0.05, 0), comps=[
        hint_sprite(art_ref("nail_head"), 4), pulse(),
        disabled(box(0.42, 0.4, offset=(0, 0.1))),
        comp("Lvl13RemoveNail", thisLevel=ref("level", "Level13"), Nail=ref(nid), NailTail=ref(nid + "_tail"),
             NailBot=ref(nid + "_tail", "SpriteRenderer"), NailMask=ref(nid + "_mask"), Mud=ref("chips_fx"),
             pickClip="sound:pop", placeClip="sound:whoosh"),
    ], children=[node(nid + "_tail", "Tail", (0, -0.03, 0), comps=[
        {**sprite(art_ref("nail_shank"), 3), "fields": {**sprite(art_ref("nail_shank"), 3)["fields"],
                                                         "maskInteraction": "VisibleInsideMask"}}])])
    mask = node(nid + "_mask", "NailMask%d" % i, (x, HANDLE_TOP + 0.5, 0),
                comps=[comp("SpriteMask", sprite=art_ref("mask_rect"))])
    return nail_node, mask


def rust_piece(i, x, y):
    return node("rust%d" % i, "Rust%d" % i, (x, y, 0), comps=[
        hint_sprite(art_ref("rust_%d" % (i % 3 + 1)), 8), pulse(), disabled(circle(0.2, trigger=True))],
        scale=0.9)


# ---------------------------------------------------------------- the level

def level13():
    kx, ky = KNIFE
    # ---- View1: the knife on the mat
    tips = {"grime": "brush_tip", "mixe": "shower_tip", "polish": "cloth_tip"}
    knife = node("knife", "Knife", (kx, ky, 0), comps=[sprite(art_ref("knife"), 0)],
                 children=blade_layers("k_", tips) + [sparkles("last_shine", (0.6, 0.1, 0), spread=1.1, radius=0.45)])
    for c in knife["children"]:
        if c["id"] == "last_shine":
            c["active"] = False
    rust = node("rustroot", "Rust", children=[rust_piece(i, x, y) for i, (x, y) in enumerate(RUST)])
    nails, masks = zip(*(nail(i, x) for i, x in enumerate(NAIL_X)))
    handle = node("handle", "Handle", (HANDLE[0], HANDLE[1], 0), comps=[
        sprite(art_ref("handle_old"), 2), disabled(box(1.7, 0.7)),
        disabled(comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-2.5,
                      ClampY_H=2.0)),
    ], children=[node("nails", "Nails", children=list(nails))] + list(masks) + [fx("handle_fx", (0.35, 0.22, 0.12, 1), 14, active=True,
                                                playOnStart=False)])
    handle_target = node("handle_target", "HandleTarget", (-1.5, -0.85, 0))
    handle_target["transform"]["rotation"] = [0, 0, 10]
    scrubber_head = node("scrubber_head", "Head", comps=[
        circle(0.22), comp("Lvl13RemoveRust", MudParticles=ref("rust_fx"),
                           Rust=[ref("rust%d" % i, "SpriteRenderer") for i in range(len(RUST))],
                           Clips=["sound:tick"], OnComplete=[bind("level", "RustRemovedStep1")])])
    scrubber = node("scrubber", "Scrubber", (WAIT, 0, 0), comps=[
        sprite("art:tools/brush5", 20), disabled(box(1.3, 2.6, offset=(0, 1.5))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref("scrubber", "AudioSource"),
             ClampX_L=-0.7, ClampX_H=2.5, ClampY_L=-0.3, ClampY_H=0.9),
        audio_source(clip="sound:scraper_loop", loop=True)], children=[scrubber_head], scale=TOOL_SCALE)
    tools1 = node("tools", "Tools", children=[
        node("scrubber_rig", "ScrubberRig", (1.6, -1.3, 0), children=[scrubber]),
        wiper("brush", "Brush", "brush3", 1.75, -1.3, ["k_grime", "k_mix"], "Step5Done", "brush_loop", 2.9),
        wiper("shower", "Shower", "shower1", 1.4, -1.3, ["k_mixe"], "Step6Done", "shower_loop", 2.9),
        wiper("cloth", "Cloth", "cloth1", 1.8, -0.6, ["k_polish"], "Step8Done", "cloth_loop", 2.9),
    ])
    # Reassembly: the new handle, its seat, the tray of new nails and the holes they go into.
    seat = node("seat", "Seat", (HANDLE[0], HANDLE[1], 0), comps=[box(1.0, 0.5, trigger=True, presses=False)],
                active=False)
    new_handle = node("new_handle", "NewHandle", (-0.2, -1.0, 0), comps=[
        hint_sprite(art_ref("handle_new"), 12), pulse(), box(1.7, 0.7),
        comp("BasicDrag", canReturn=True, ClampX_L=-2.2, ClampX_H=0.9, ClampY_L=-2.0, ClampY_H=1.2),
        comp("Lvl13PlaceHandle", thisLevel=ref("level", "Level13"), thisDrag=ref("new_handle", "BasicDrag"),
             Tool=ref("new_handle", "BasicDrag"), Target=ref("seat"), Clip="sound:tick")], active=False)
    holes = [node("hole%d" % i, "Hole%d" % i, (HANDLE[0] + x, HANDLE[1] + HANDLE_TOP + 0.05, 0),
                  comps=[circle(0.18, trigger=True)]) for i, x in enumerate(NAIL_X)]
    set_nails = [node("set%d" % i, "SetNail%d" % i, (HANDLE[0] + x, HANDLE[1] + HANDLE_TOP + 0.05, 0),
                      comps=[sprite(art_ref("nail_set"), 14)], active=False) for i, x in enumerate(NAIL_X)]
    new_nails = [node("new_nail%d" % i, "Nail%d" % i, (-0.38 + 0.38 * i, 0.3, 0), comps=[
        hint_sprite(art_ref("nail_new"), 16), pulse(), box(0.4, 0.75),
        comp("BasicDrag", canReturn=True, ClampX_L=-2.2, ClampX_H=0.9, ClampY_L=-2.2, ClampY_H=1.4),
        comp("Lvl13PlaceNail", thisLevel=ref("level", "Level13"), thisDrag=ref("new_nail%d" % i, "BasicDrag"),
             Tool=ref("new_nail%d" % i), ToolAnim=[ref("set%d" % j) for j in range(3)],
             Target=[ref("hole%d" % j) for j in range(3)], Clip="sound:tick")]) for i in range(3)]
    # The tray waits at the view's left edge inside the holes' object: its nails take no press before their step.
    tray = node("tray", "NailTray", (0.3, 0, 0), comps=[sprite(art_ref("tray"), 13)], children=new_nails)
    view1 = node("view1", "View1", children=[
        knife, rust, handle, handle_target, tools1, seat, new_handle,
        node("holes", "Holes", children=[node("slots", "Slots", children=holes),
                                         node("tray_rig", "TrayRig", (-2.3, -1.9, 0), children=[tray])]),
        node("set_nails", "SetNails", children=set_nails),
    ])

    # ---- View2: the jar and the vinegar bottle
    jx, jy = JAR
    knife_in_jar = node("knife_in_jar", "KnifeInJar", (0.2, 0.5, 0), comps=[
        disabled(box(4.4, 0.8)), comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-2.5,
                            ClampY_H=3.0),
        hint_sprite(art_ref("knife"), -5), pulse(),
    ], children=[
        node("jar_patina", "Patina", BLADE_POS, comps=[sprite(art_ref("patina"), -4)]),
        node("jar_grime", "Oxide", BLADE_POS, comps=[sprite(art_ref("grime"), -3, [1, 1, 1, 0])]),
        node("jar_wet", "Wet", BLADE_POS, comps=[sprite(art_ref("wet"), -2)]),
        node("droplets", "Droplets", (0.9, 0, 0), comps=[comp(
            "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=14, sprite="art:fx/drop",
            startLifetime={"min": 0.4, "max": 0.7}, startSpeed={"min": 0.2, "max": 0.6},
            startSize={"min": 0.06, "max": 0.11}, gravity=1.2, startColor=[0.95, 0.9, 0.6, 0.9],
            startColorMax=[1, 1, 0.8, 1], maxParticles=30, sortingOrder=30)], active=False),
    ], active=False, scale=round(0.6 / JAR_SCALE, 4))
    knife_in_jar["transform"]["rotation"] = [0, 0, -90]
    jar_target = node("jar_target", "KnifeTarget", (0.2, 0.5, 0), scale=0.6)
    jar_target["transform"]["rotation"] = [0, 0, -90]
    jar = node("jar", "Jar", (jx, jy, 0), comps=[sprite(art_ref("jar_front"), 4)], children=[
        node("jar_back", "Back", comps=[sprite(art_ref("jar_back"), -8)]),
        node("jar_liquid", "Vinegar", comps=[{**sprite(art_ref("vinegar"), -1), "fields": {
            **sprite(art_ref("vinegar"), -1)["fields"], "maskInteraction": "VisibleInsideMask"}}]),
        node("jar_murk", "Murk", comps=[{**sprite(art_ref("murk"), 0, [1, 1, 1, 0]), "fields": {
            **sprite(art_ref("murk"), 0, [1, 1, 1, 0])["fields"], "maskInteraction": "VisibleInsideMask"}}]),
        node("white_bubble", "WhiteFroth", (0, 0.1, 0), comps=[{**sprite(art_ref("bubbles_white"), 1), "fields": {
            **sprite(art_ref("bubbles_white"), 1)["fields"], "maskInteraction": "VisibleInsideMask"}}], scale=0.85),
        node("yellow_bubble", "YellowFroth", (0, 0.1, 0), comps=[sprite(art_ref("bubbles_yellow"), 1)], active=False,
             scale=0.85),
        node("jar_mask", "LiquidMask", (0, -3.0, 0), comps=[comp("SpriteMask", sprite=art_ref("mask_big"))]),
        node("acid_fx", "Fizz", (0, -0.4, 0), comps=[comp(
            "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=18, sprite="art:fx/bubble",
            startLifetime={"min": 0.6, "max": 1.2}, startSpeed={"min": 0.3, "max": 0.8},
            startSize={"min": 0.06, "max": 0.14}, gravity=-0.3, radius=0.7, startColor=[1, 1, 0.85, 0.9],
            startColorMax=[1, 1, 1, 1], maxParticles=40, sortingOrder=2, emission=False)]),
        node("acid_sfx", "FizzSound", comps=[audio_source(clip="sound:water_loop", loop=True)]),
        knife_in_jar, jar_target,
    ], scale=JAR_SCALE)
    jar_col = node("jar_col", "JarMouth", (jx, 0.3, 0), comps=[box(2.4, 1.6, trigger=True, presses=False)], active=False)
    bare_blade = node("bare_blade", "BareBlade", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("knife"), 12), pulse(), disabled(box(4.4, 0.8)),
        comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=-2.0, ClampX_H=2.2, ClampY_L=-2.0, ClampY_H=3.0,
             childSprite=[ref("bare_patina", "SpriteRenderer")]),
        comp("Lvl13AddKnife", thisLevel=ref("level", "Level13"), Tool=ref("bare_blade", "BasicDrag"),
             Target=ref("jar_target"), Detect=ref("jar_col"), KnifeSR=ref("bare_blade", "SpriteRenderer"),
             HandAnim=ref("hint3"), Clip="sound:splash"),
    ], children=[node("bare_patina", "Patina", BLADE_POS, comps=[sprite(art_ref("patina"), 13)])], scale=0.8)
    bottle_target = node("bottle_target", "BottleTarget", (1.25, 1.85, 0), comps=[box(1.4, 1.4, trigger=True, presses=False)])
    bottle_target["transform"]["rotation"] = [0, 0, 125]
    cap_clip = {"name": "Open", "length": 0.45, "tracks": [
        {"path": "", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1.3, 0, 0]},
                                                           {"time": 0.45, "value": [0.5, 2.0, 0, 0]}]},
        {"path": "", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                                                 {"time": 0.45, "value": [-70, 0, 0, 0]}]}]}
    bottle = node("bottle", "Bottle", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("bottle"), 12), pulse(),
        disabled(box(0.9, 2.6)),
        disabled(box(1.1, 2.8)),  # the hold collider: on once the bottle is in, kept when the drag's goes off
        comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=-2.0, ClampX_H=2.4, ClampY_L=-2.6, ClampY_H=3.0),
        comp("Lvl13AddVinegar", thisLevel=ref("level", "Level13"), VinegarBottle=ref("bottle", "BasicDrag"),
             VinegarBottleTarget=ref("bottle_target"), VinegarBottleOutline=ref("bottle", "OutlinePulse"),
             HandAnim=ref("hint4"), HandAnim2=ref("hint4b"), VinegarBottleSR=ref("bottle", "SpriteRenderer"),
             BottleMask=ref("bottle_mask"), JarMask=ref("jar_mask"), Cap=ref("cap", "Animator"),
             capRemoveSfx="sound:pop", waterPour=ref("bottle", "AudioSource")),
        audio_source(clip="sound:water_loop", loop=True),
    ], children=[
        node("bottle_liquid", "Liquid", comps=[{**sprite(art_ref("bottle_liquid"), 2), "fields": {
            **sprite(art_ref("bottle_liquid"), 2)["fields"], "maskInteraction": "VisibleInsideMask"}}]),
        node("bottle_mask_root", "MaskRoot", (0, -0.3, 0), children=[
            node("bottle_mask", "LiquidMask", comps=[comp("SpriteMask", sprite=art_ref("mask_bottle"))])], scale=0.1),
        node("cap", "Cap", (0, 1.3, 0), comps=[sprite(art_ref("cap"), 13),
                                               disabled(comp("Animator", clips=[cap_clip],
                                                             states=[{"name": "Open", "clip": "Open"}],
                                                             defaultState="Open"))]),
    ], scale=0.8)
    hints2 = [
        node("hint3", "DropHint", (jx, 1.3, 0), comps=[sprite(art_ref("arrow"), 30)], active=False),
        node("hint4", "BottleHint", (2.1, 0.3, 0), comps=[sprite(art_ref("arrow"), 30)], active=False),
        node("hint4b", "HoldHint", (1.25, 1.85, 0), comps=[sprite(art_ref("hold"), 30)], active=False),
    ]
    view2 = node("view2", "View2", children=[
        jar, jar_col, node("blade_rig", "BladeRig", (1.6, 2.4, 0), children=[bare_blade]),
        node("bottle_rig", "BottleRig", (3.3, -1.35, 0), children=[bottle]), bottle_target] + hints2, active=False)

    # ---- View3: the whetstone
    edge = node("edge", "Edge", (0.3, -0.36, 0), comps=[
        box(2.6, 0.16, trigger=True, presses=False),
        comp("Lvl13SharpKnife", thisLevel=ref("level", "Level13"), Tool=ref("sharp_blade", "BasicDrag"),
             Detect=ref("stone_top"), Targets=[ref("sharp_t0"), ref("sharp_t1")], Indication=ref("swipe_hint"),
             GlowSR=ref("glow", "SpriteRenderer"), PlaceClip="sound:tick", knifeSwipeUp="sound:whoosh",
             knifeSwipeDown="sound:whoosh", sharpeComplete="sound:sparkle",
             sparkVfx=ref("sparks", "ParticleSystem")),
    ], children=[node("sparks", "Sparks", comps=[comp(
        "ParticleSystem", playOnStart=False, looping=False, duration=0.2, rateOverTime=0,
        bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.2, "max": 0.45}, startSpeed={"min": 1.0, "max": 2.6},
        startSize={"min": 0.03, "max": 0.07}, gravity=0.6, startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 0.8, 1],
        coneAngle=80, maxParticles=40, sortingOrder=600)])])
    sharp_blade = node("sharp_blade", "Blade", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("knife"), 12), pulse(), disabled(box(4.4, 0.8)),
        comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=-1.4, ClampX_H=2.0, ClampY_L=-0.6, ClampY_H=2.2,
             childSprite=[ref("glow", "SpriteRenderer")]),
    ], children=[
        edge,
        node("glow", "Glow", comps=[sprite(art_ref("glow"), 25, [1, 1, 1, 0])]),
        above_held(sparkles("sharp_shine", (0.9, 0.2, 0), spread=1.0, radius=0.4)),
    ], scale=0.6)
    stone = node("stone", "Whetstone", (0.3, -0.75, 0), comps=[sprite(art_ref("stone"), 2)], children=[
        node("stone_top", "Top", (0, 0.35, 0), comps=[box(3.0, 0.4, trigger=True, presses=False)])], scale=0.85)
    view3 = node("view3", "View3", children=[
        stone, node("sharp_rig", "BladeRig", (1.2, 1.3, 0), children=[sharp_blade]),
        node("sharp_t0", "Rest", (-0.05, -0.28, 0)), node("sharp_t1", "RightEnd", (0.55, -0.28, 0)),
        node("hint9", "DragHint", (0.4, 0.7, 0), comps=[sprite(art_ref("arrow"), 30)], active=False),
        node("swipe_hint", "SwipeHint", (0.4, 1.5, 0), comps=[sprite(art_ref("swipe"), 30)], active=False),
    ], active=False)

    effects = node("effects", "Effects", children=[
        fx("rust_fx", (0.71, 0.34, 0.16, 1), 10), fx("chips_fx", (0.36, 0.24, 0.14, 1), 8)])

    icons = ["art:icons/brush5", art_ref("icon_nail"), art_ref("icon_blade"), art_ref("icon_bottle"),
             "art:icons/brush3", "art:icons/shower1", "art:icons/cloth1", art_ref("icon_stone"),
             art_ref("icon_handle"), art_ref("icon_nail")]
    drags = ["scrubber", "handle", "bare_blade", "bottle", "knife_in_jar", "brush", "shower", "cloth", "sharp_blade",
             "new_handle"] + ["new_nail%d" % i for i in range(3)]
    scratches = ["k_grime", "k_mix", "k_mixe", "k_polish"]
    f = {
        "levelName": "Level13", "Level_Icon": "art:level_art/level13", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "vinegarController": ref("bottle", "Lvl13AddVinegar"),
        "ZoomStep1": Z_BLADE, "ToolStep1": ref("scrubber", "BasicDrag"),
        "ItemColsStep1": [ref("rust%d" % i, "Collider2D") for i in range(len(RUST))],
        "outlineRust": [ref("rust%d" % i, "OutlinePulse") for i in range(len(RUST))],
        "ZoomStep2": Z_HANDLE, "NailColsStep2": [ref("nail%d" % i, "Collider2D") for i in range(3)],
        "NailPulse2": [ref("nail%d" % i, "OutlinePulse") for i in range(3)],
        "Handle": ref("handle"), "HandleTarget": ref("handle_target"), "HandleColStep2": ref("handle", "Collider2D"),
        "handleDrag": ref("handle", "BasicDrag"), "handleEffect": ref("handle_fx", "ParticleSystem"),
        "View1": ref("view1"), "View2": ref("view2"),
        "ToolStep3": ref("bare_blade", "BasicDrag"), "HandAnimStep3": ref("hint3"), "Step3Col": ref("jar_col"),
        "KnifeInJar": ref("knife_in_jar"), "Bottle": ref("bottle"),
        "BottleCol": {"ref": "bottle", "component": "Collider2D", "index": 1},
        "acidParticles": ref("acid_fx", "ParticleSystem"), "acidSfx": ref("acid_sfx", "AudioSource"),
        "knifeOutVorn": ref("knife_in_jar", "BasicDrag"), "knifeOutCol": ref("knife_in_jar", "Collider2D"),
        "knifeDroplets": ref("droplets", "ParticleSystem"), "knifeOutOutline": ref("knife_in_jar", "OutlinePulse"),
        "knifeOutBody": ref("knife_in_jar", "SpriteRenderer"), "knifeOutWet": ref("jar_wet", "SpriteRenderer"),
        "LayersToFadeIn": [ref("jar_grime", "SpriteRenderer"), ref("jar_murk", "SpriteRenderer")],
        "whiteBubble": ref("white_bubble"), "yellowBubble": ref("yellow_bubble"),
        "ZoomStep5": Z_BLADE, "ToolStep5": ref("brush", "BasicDrag"),
        "ToolStep5CameraFollow": ref("brush", "Vorn_CameraFollow"),
        "EnableLayersStep5": [ref("k_grime"), ref("k_wet"), ref("k_mix")],
        "DisableObjsStep5": [ref("k_patina"), ref("rustroot"), ref("handle")],
        "ZoomStep6": Z_BLADE, "vorn_cam_6": ref("shower", "Vorn_CameraFollow"), "ToolStep6": ref("shower", "BasicDrag"),
        "Wet": ref("k_wet"), "Mix": ref("k_mix"), "MixE": ref("k_mixe"), "Shine": ref("k_shine"),
        "SprayLayer7": ref("k_spray"),
        "ZoomStep8": Z_BLADE, "ToolStep8": ref("cloth", "BasicDrag"),
        "ToolStep8CameraFollow": ref("cloth", "Vorn_CameraFollow"), "LastLayer8": ref("k_polish"),
        "View3": ref("view3"), "ZoomStep9": Z_SHARPEN, "ToolStep9": ref("sharp_blade", "BasicDrag"),
        "HandAnimStep9": ref("hint9"), "Sharp": ref("k_sharp"), "Shine_step9": ref("sharp_shine"),
        "ZoomStep10": Z_REASSEMBLY, "HandleLast": ref("new_handle"), "HandleLastCol": ref("seat"),
        "LastZoom": MAIN, "NailHolder": ref("tray"), "NailHolderTargets": ref("holes"), "shineSfx": "sound:sparkle",
        "NailPulse11": [ref("new_nail%d" % i, "OutlinePulse") for i in range(3)],
        "LastShine": ref("last_shine"),
    }
    return node("level", "Level13", comps=[comp("Level13", **f)], children=[
        backdrop("art:knife/workshop", (0.1, 0.2, 0)), view1, view2, view3, effects])


def outputs():
    out = {"assets/art/knife/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level13.json"] = level13()
    return out


if __name__ == "__main__":
    main(outputs)

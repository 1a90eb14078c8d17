#!/usr/bin/env python3
"""Level 23, the kitchen sink (Level23): its template in the level pack
(assets/packs/level_prefabs_pack/Assets/BundledLevels/Level23.prefab) and its art under assets/art/sink23/.
Written by generate.py.

A steel sink set in a stone counter under a chrome tap, in a tiled kitchen. The tap runs and the basin stands
full of murky water with bits floating in it; rubbish lies on the counter. In play order: tap the soap bottle
off the tap, drop the wrench on the loose valve and turn it home; the rubbish into the bin; a net for the
floating bits; the drain cover off so the water drains; a grabber for the gunk in the drain; foam, scrub, rinse,
the tap's limescale, the counter's grime and the water spots; last, a second wrench turns the old valve out and
a new chrome one goes in."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles, sprite, zoom)
from level10 import cleaner, tool_box  # noqa: E402

own = art_in("sink23")
surface = level_surface(own, brush_scale=2.0, quality="Low")
PPU = 200
PACK = "assets/packs/level_prefabs_pack"

# The sink's canvas (5.0 x 5.5 units): the counter on top (720 px), the cabinet under it. Its top edge is at
# world y 1.0, so canvas point (px, py) is world ((px - 500) / 200, 1.0 - py / 200).
SW, SH = 1000, 1100
SINK = (0.0, 1.0 - SH / 2 / PPU)
BASIN_RECT = (260, 180, 480, 340)        # the basin's opening on the sink's canvas
BASIN = (0.0, 1.0 - (180 + 170) / PPU)   # its centre in the world: (0, -0.75)
BW, BH = BASIN_RECT[2], BASIN_RECT[3]
DRAIN = (0.0, 1.0 - 440 / PPU)           # (0, -1.2)
# The tap's canvas (1.8 x 2.2 units) centred at TAP; its base sits on the counter behind the basin.
TW, TH = 360, 440
TAP = (0.0, 1.4)
VALVE = (0.3, 0.62)                      # the valve nut on the tap's base, right of the pipe
OUTLET = (-0.7, 1.55)                    # where the water leaves the spout

MAIN = zoom(0, -0.6, 4.5)
Z1A = zoom(0, 1.1, 2.0)        # the tap and its valve
Z1B = zoom(0, -1.0, 3.3)       # the counter, the basin and the bin below: steps 1B to 4
Z_BASIN = zoom(0, -0.75, 2.4)  # the basin: foam, scrub, rinse
Z_TAP = zoom(0, 1.1, 2.0)      # the tap: its limescale, the valve changed
Z_SINK = zoom(0, -0.7, 4.0)    # the whole counter: its grime and the water spots

WAIT = 6.5                     # tools wait at local x 6.5 under their rails and leave to 10
BIN_RAIL = (1.15, -3.15, 0)
COVER_OFF = (1.55, -0.45)      # the counter beside the basin, where the cover is put down


def world(p):
    """A point of the sink's canvas in world units."""
    return (round((p[0] - SW / 2) / PPU, 3), round(1.0 - p[1] / PPU, 3))


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def basin_shape(inset=0):
    return {"shape": "roundrect", "rect": [inset, inset, BW - 2 * inset, BH - 2 * inset], "radius": 80 - inset}


def on_basin(fill, comment, extra=()):
    k, v = fill
    return {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{"name": "layer", **basin_shape(6), k: v}] + list(extra)}


def scaled(doc, k):
    """The same drawing at k times the pixels (and k times the pixels per unit): a calm backdrop or a scratch
    layer needs no more detail than that, and a smaller canvas builds faster."""
    def walk(v, key=None):
        if isinstance(v, dict):
            out = {}
            for kk, vv in v.items():
                if kk in ("rect", "points", "center", "radii", "radius", "inner", "outer", "width", "offset", "scale",
                          "minRadius", "maxRadius", "round") and key != "fill-colors":
                    out[kk] = walk_num(vv)
                else:
                    out[kk] = walk(vv, kk)
            return out
        if isinstance(v, list):
            return [walk(x, key) for x in v]
        return v

    def walk_num(v):
        if isinstance(v, (int, float)) and not isinstance(v, bool):
            return round(v * k, 2)
        if isinstance(v, list):
            return [walk_num(x) for x in v]
        if isinstance(v, dict):
            return walk(v)
        return v
    d = walk({kk: vv for kk, vv in doc.items() if kk != "size" and kk != "pixelsPerUnit"})
    return {"size": [round(doc["size"][0] * k), round(doc["size"][1] * k)],
            "pixelsPerUnit": round(doc.get("pixelsPerUnit", 100) * k), **d}


def icon(name, layers):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": layers}


def tap_layers(paint):
    """The tap's parts, each painted with `paint` ({"gradient": ...} or {"fill": ...})."""
    return [
        {"name": "plate", "shape": "ellipse", "center": [180, 408], "radii": [110, 26], **paint},
        {"name": "pipe", "shape": "roundrect", "rect": [152, 110, 56, 300], "radius": 22, **paint},
        {"name": "neck", "shape": "ring", "center": [112, 118], "inner": 40, "outer": 96, "arc": [-90, 90], **paint},
        {"name": "nozzle", "shape": "roundrect", "rect": [14, 110, 56, 110], "radius": 20, **paint},
        {"name": "lever", "shape": "roundrect", "rect": [208, 300, 130, 34], "radius": 16, "rotation": -18, **paint},
    ]


def wrench_layers(ox=0, oy=0, s=1.0, body="red", grip="graphite+20"):
    def r(x, y, w, h):
        return [ox + x * s, oy + y * s, w * s, h * s]
    return [
        {"name": "wrench", "outline": {"width": 6, "color": "graphite-20"}, "group": [
            {"name": "jaw", "shape": "roundrect", "rect": r(10, 20, 120, 100), "radius": 24 * s,
             "gradient": ["lightgrey+20", "steel-10"]},
            {"name": "shank", "shape": "roundrect", "rect": r(110, 48, 300, 44), "radius": 20 * s,
             "gradient": ["lightgrey+20", "steel-10"]},
            {"name": "grip", "shape": "roundrect", "rect": r(230, 40, 180, 60), "radius": 28 * s,
             "gradient": [body + "+15", body + "-15"]}]},
        {"name": "mouth", "shape": "roundrect", "rect": r(0, 54, 62, 32), "radius": 8 * s, "color": "#00000000",
         "blend": "erase"},
        {"name": "screw", "shape": "circle", "center": [ox + 92 * s, oy + 70 * s], "radius": 14 * s, "color": grip},
        {"name": "shine", "shape": "roundrect", "rect": r(240, 48, 150, 12), "radius": 6 * s, "color": "purewhite/40"},
    ]


def art():
    a = {}
    a["room"] = {"size": [1000, 1800], "pixelsPerUnit": 100,
                 "comment": "a kitchen: cream tiles, a window with a plant, wall cupboards, the floor", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 1000, 1300], "gradient": ["#FFF6E4", "#F4E6CC"]},
        {"name": "tiles", "shape": "line", "points": [[0, 360], [1000, 360]], "width": 3, "color": "#E6D5B5",
         "repeat": {"count": 12, "offset": [0, 80]}},
        {"name": "tile joints", "shape": "line", "points": [[40, 360], [40, 1300]], "width": 3, "color": "#E6D5B5",
         "repeat": {"count": 12, "offset": [80, 0]}},
        {"name": "cupboards", "shape": "roundrect", "rect": [20, 20, 960, 300], "radius": 24,
         "gradient": ["sky+55", "sky+35"]},
        {"name": "cupboard doors", "shape": "roundrect", "rect": [50, 40, 210, 260], "radius": 18, "color": "sky+65",
         "repeat": {"count": 4, "offset": [235, 0]}},
        {"name": "window", "shape": "roundrect", "rect": [330, 420, 340, 260], "radius": 20,
         "gradient": ["sky+45", "sky+70"], "outline": {"width": 12, "color": "white"}},
        {"name": "window bar", "shape": "rect", "rect": [494, 420, 12, 260], "color": "white"},
        {"name": "plant pot", "shape": "roundrect", "rect": [700, 600, 90, 80], "radius": 14, "color": "orange+30"},
        {"name": "plant", "shape": "ellipse", "center": [745, 570], "radii": [70, 50], "color": "green+35"},
        {"name": "floor", "shape": "rect", "rect": [0, 1300, 1000, 500], "gradient": ["wood+40", "wood+20"]},
    ]}
    a["room"] = scaled(a["room"], 0.5)
    bx, by, bw, bh = BASIN_RECT
    a["sink"] = {"size": [SW, SH], "pixelsPerUnit": PPU,
                 "comment": "a steel sink set in a pale stone counter, over a wooden cabinet", "layers": [
        {"name": "cabinet", "shape": "roundrect", "rect": [30, 690, 940, 410], "radius": 20,
         "gradient": ["wood+25", "wood+5"], "outline": {"width": 6, "color": "wood-30"}},
        {"name": "doors", "shape": "roundrect", "rect": [70, 750, 410, 320], "radius": 16, "color": "wood+35",
         "outline": {"width": 5, "color": "wood-15"}, "repeat": {"count": 2, "offset": [450, 0]}},
        {"name": "knobs", "shape": "circle", "center": [440, 900], "radius": 14, "color": "steel",
         "repeat": {"count": 2, "offset": [120, 0]}},
        {"name": "counter", "shape": "roundrect", "rect": [0, 0, 1000, 720], "radius": 24,
         "gradient": ["lightgrey+45", "lightgrey+20"], "outline": {"width": 6, "color": "steel"}},
        {"name": "counter edge", "shape": "roundrect", "rect": [0, 660, 1000, 60], "radius": 18,
         "gradient": ["lightgrey+10", "steel+10"]},
        {"name": "rim", "shape": "roundrect", "rect": [bx - 26, by - 26, bw + 52, bh + 52], "radius": 100,
         "gradient": ["lightgrey+30", "steel+5"], "outline": {"width": 5, "color": "steel-20"}},
        {"name": "basin", "shape": "roundrect", "rect": [bx, by, bw, bh], "radius": 80,
         "fill": {"type": "radial", "colors": ["purewhite", "lightgrey+20", "steel+25"], "center": [0.5, 0.75],
                  "radius": 1}, "outline": {"width": 6, "color": "steel-25"}},
        {"name": "drain", "shape": "circle", "center": [500, 440], "radius": 42, "gradient": ["steel+20", "steel-25"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "drain hole", "shape": "circle", "center": [500, 440], "radius": 22, "color": "graphite"},
    ]}
    a["basin_mask"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "the basin's opening, for the water's mask",
                       "layers": [{"name": "basin", **basin_shape(4), "color": "white"}]}
    a["water"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "murky grey-green water standing in the basin",
                  "layers": [{"name": "water", **basin_shape(4), "gradient": ["#8FA89A/92", "#6F8577/95"]},
                             {"name": "scum", **basin_shape(14), "fill": noise(["grime+30", "dust"], 26, 0.46, 0.75, 231)},
                             {"name": "ripple", "shape": "ellipse", "center": [150, 80], "radii": [80, 10],
                              "color": "purewhite/45", "repeat": {"count": 3, "offset": [90, 80]}}]}
    a["stream"] = {"size": [60, 380], "pixelsPerUnit": PPU, "comment": "water running from the spout",
                   "layers": [{"name": "stream", "shape": "roundrect", "rect": [14, 0, 32, 380], "radius": 14,
                               "gradient": ["sky+40/85", "sky/70"]},
                              {"name": "shine", "shape": "rect", "rect": [22, 0, 6, 380], "color": "purewhite/60"}]}
    a["tap"] = {"size": [TW, TH], "pixelsPerUnit": PPU, "shadow": True, "comment": "a chrome gooseneck tap with its lever",
                "layers": [{"name": "tap", "outline": {"width": 6, "color": "graphite"},
                            "group": tap_layers({"gradient": ["lightgrey+10", "steel-15"]})},
                           {"name": "shine", "shape": "roundrect", "rect": [164, 140, 12, 240], "radius": 6,
                            "color": "purewhite/60"}]}
    a["limescale"] = {"size": [TW, TH], "pixelsPerUnit": PPU, "comment": "white limescale crusted on the tap",
                      "layers": tap_layers({"fill": noise(["#EDE6C8", "#C9BC8C"], 9, 0.4, 0.96, 232, octaves=3)})}
    for name, gradient, rim, comment in [
            ("valve", ["#D9A441", "#9C6A1E"], "#5C3A0E", "the old brass valve nut, rust at its edges"),
            ("valve_new", ["lightgrey+40", "steel-5"], "graphite", "a new chrome valve nut")]:
        layers = [{"name": "nut", "shape": "polygon", "points": [[70, 12], [120, 40], [120, 100], [70, 128], [20, 100],
                                                                 [20, 40]], "round": 6, "gradient": gradient,
                   "outline": {"width": 6, "color": rim}},
                  {"name": "bolt", "shape": "circle", "center": [70, 70], "radius": 22, "gradient": gradient[::-1],
                   "outline": {"width": 4, "color": rim}},
                  {"name": "shine", "shape": "ellipse", "center": [52, 44], "radii": [16, 7], "color": "purewhite/55"}]
        if name == "valve":
            layers.append({"name": "rust", "shape": "polygon", "points": [[70, 12], [120, 40], [120, 100], [70, 128],
                                                                          [20, 100], [20, 40]], "round": 6,
                           "fill": noise(["rust", "rust-25"], 9, 0.55, 0.9, 233, octaves=3)})
        a[name] = {"size": [140, 140], "pixelsPerUnit": 350, "shadow": True, "comment": comment, "layers": layers}
    a["ring"] = {"size": [200, 200], "pixelsPerUnit": 350, "comment": "a yellow ring round the valve: turn it",
                 "layers": [{"name": "ring", "shape": "ring", "center": [100, 100], "inner": 70, "outer": 88,
                             "color": "yellow"},
                            {"name": "arrow", "shape": "ring", "center": [100, 100], "inner": 46, "outer": 58,
                             "arc": [20, 300], "color": "yellow-10"}]}
    a["wrench"] = {"size": [420, 140], "pixelsPerUnit": PPU, "pivot": [0.17, 0.5], "shadow": True,
                   "comment": "an adjustable wrench with a red grip, its jaw at the pivot", "layers": wrench_layers()}
    a["wrench_blue"] = {"size": [420, 140], "pixelsPerUnit": PPU, "pivot": [0.17, 0.5], "shadow": True,
                        "comment": "a second wrench, blue grip", "layers": wrench_layers(body="blue")}
    a["soap"] = {"size": [170, 300], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a green bottle of washing-up liquid with a pump", "layers": [
        {"name": "bottle", "outline": {"width": 6, "color": "green-45"}, "group": [
            {"name": "body", "shape": "roundrect", "rect": [20, 90, 130, 200], "radius": 34,
             "gradient": ["green+25", "green-15"]},
            {"name": "pump", "shape": "roundrect", "rect": [70, 30, 30, 70], "radius": 8, "color": "white"},
            {"name": "nozzle", "shape": "roundrect", "rect": [70, 24, 70, 22], "radius": 8, "color": "white"}]},
        {"name": "label", "shape": "roundrect", "rect": [38, 150, 94, 80], "radius": 14, "color": "white"},
        {"name": "drop", "shape": "circle", "center": [85, 190], "radius": 18, "color": "yellow"}]}
    a["net"] = {"size": [260, 600], "pixelsPerUnit": PPU, "pivot": [0.5, 0.8], "shadow": True,
                "comment": "a kitchen skimmer net on a long handle, the net's middle at the pivot", "layers": [
        {"name": "handle", "shape": "roundrect", "rect": [116, 220, 28, 370], "radius": 12,
         "gradient": ["orange+10", "orange-20"], "outline": {"width": 5, "color": "orange-50"}},
        {"name": "mesh", "shape": "circle", "center": [130, 120], "radius": 104,
         "fill": {"type": "stripes", "colors": ["steel+35/80", "steel-10/80"], "width": 10, "angle": 45},
         "outline": {"width": 10, "color": "steel-30"}}]}
    scraps = {
        "teabag": [{"name": "bag", "shape": "roundrect", "rect": [30, 40, 120, 110], "radius": 16, "color": "wood+25",
                    "outline": True},
                   {"name": "tea", "shape": "roundrect", "rect": [44, 70, 92, 70], "radius": 12, "color": "mud+20"},
                   {"name": "string", "shape": "line", "points": [[90, 40], [110, 12]], "width": 5, "color": "white"},
                   {"name": "tag", "shape": "rect", "rect": [100, 0, 40, 24], "color": "red", "outline": True}],
        "bottlecap": [{"name": "cap", "shape": "circle", "center": [90, 80], "radius": 56, "gradient": ["red+20", "red-20"],
                       "outline": True},
                      {"name": "ridges", "shape": "ring", "center": [90, 80], "inner": 44, "outer": 52, "color": "red-35"}],
        "crust": [{"name": "crust", "shape": "polygon", "points": [[20, 90], [60, 40], [150, 30], [160, 80], [100, 120]],
                   "round": 14, "gradient": ["#E8B36B", "#B07A38"], "outline": True},
                  {"name": "crumb", "shape": "ellipse", "center": [95, 75], "radii": [40, 22], "color": "#F6DDAF"}],
    }
    for name, layers in scraps.items():
        a[name] = {"size": [180, 160], "pixelsPerUnit": 350, "shadow": True, "comment": "a bit floating in the water: " + name,
                   "layers": layers}
    a["cover"] = {"size": [240, 240], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a round steel drain cover with a knob, holes round its middle", "layers": [
        {"name": "plate", "shape": "circle", "center": [120, 120], "radius": 104, "gradient": ["lightgrey+30", "steel-5"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "holes", "shape": "circle", "center": [120, 50], "radius": 9, "color": "graphite",
         "repeat": {"count": 8, "rotation": 45}, "origin": [120, 120]},
        {"name": "knob", "shape": "circle", "center": [120, 120], "radius": 30, "gradient": ["steel+30", "steel-25"],
         "outline": {"width": 4, "color": "graphite"}}]}
    a["swirl"] = {"size": [240, 240], "pixelsPerUnit": PPU, "comment": "water swirling down the drain",
                  "layers": [{"name": "swirl", "shape": "ring", "center": [120, 120], "inner": 50 + 22 * i,
                              "outer": 62 + 22 * i, "arc": [40 * i, 40 * i + 220], "color": "sky+30/80"}
                             for i in range(3)]}
    a["gunk"] = {"size": [260, 200], "pixelsPerUnit": PPU, "comment": "a clump of hair and gunk round the drain",
                 "layers": [{"name": "clump", "shape": "ellipse", "center": [130, 100], "radii": [120, 86],
                             "fill": noise(["grease+15", "mud-10"], 14, 0.3, 0.97, 234)},
                            {"name": "hairs", "shape": "line", "points": [[30, 90], [80, 60], [140, 110], [220, 70]],
                             "width": 6, "color": "grease", "repeat": {"count": 3, "offset": [0, 20]}}]}
    a["grabber"] = {"size": [220, 560], "pixelsPerUnit": PPU, "pivot": [0.5, 0.04], "shadow": True,
                    "comment": "kitchen tongs, their tips at the pivot", "layers": [
        {"name": "tongs", "outline": {"width": 6, "color": "blue-45"}, "group": [
            {"name": "arm left", "shape": "polygon", "points": [[60, 40], [100, 40], [100, 520], [80, 540]],
             "round": 8, "gradient": ["steel+30", "steel-5"]},
            {"name": "arm right", "shape": "polygon", "points": [[120, 40], [160, 40], [140, 540], [120, 520]],
             "round": 8, "gradient": ["steel+30", "steel-5"]},
            {"name": "grip", "shape": "roundrect", "rect": [50, 20, 120, 170], "radius": 30,
             "gradient": ["blue+20", "blue-15"]}]}]}
    a["grease"] = on_basin(("fill", noise(["grease", "grease+25"], 24, 0.4, 0.95, 235)), "dark grease in the basin")
    a["stains"] = on_basin(("fill", noise(["rust+10", "grime"], 18, 0.36, 0.95, 236)), "rust and grime stains in the basin")
    a["scum"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "a grey ring of soap scum at the old waterline",
                 "layers": [{"name": "ring", **basin_shape(6),
                             "fill": noise(["#A39B78", "#6F6A50"], 10, 0.3, 0.95, 237, octaves=3)},
                            {"name": "inside", **basin_shape(40), "color": "black", "blend": "erase"}]}
    a["foam"] = on_basin(("fill", {"type": "bubbles", "colors": ["purewhite/95", "sky+45"], "minRadius": 8,
                                   "maxRadius": 22, "density": 0.85}), "thick white foam over the basin")
    a["foam_dirty"] = on_basin(("fill", {"type": "bubbles", "colors": ["#D8D2BE/95", "#A79F84"], "minRadius": 8,
                                         "maxRadius": 22, "density": 0.85}), "foam gone grey with the dirt it lifts")
    a["counter_grime"] = {"size": [SW, 720], "pixelsPerUnit": PPU, "comment": "brown grime and crumbs over the counter",
                          "layers": [{"name": "grime", "shape": "roundrect", "rect": [10, 10, 980, 640], "radius": 22,
                                      "fill": noise(["mud+15", "grime+10"], 22, 0.42, 0.95, 238)},
                                     {"name": "basin", "shape": "roundrect", "rect": [bx - 30, by - 30, bw + 60, bh + 60],
                                      "radius": 100, "color": "black", "blend": "erase"}]}
    a["drips"] = {"size": [SW, 720], "pixelsPerUnit": PPU, "comment": "water spots and smears left on the counter and rim",
                  "layers": [{"name": "smear", "shape": "roundrect", "rect": [10, 10, 980, 640], "radius": 22,
                              "color": "sky-25/45"},
                             {"name": "spots", "shape": "roundrect", "rect": [10, 10, 980, 640], "radius": 22,
                              "fill": noise(["sky-45", "steel-25"], 14, 0.55, 0.92, 239, octaves=3)}]}
    a["counter_grime"] = scaled(a["counter_grime"], 0.5)
    a["drips"] = scaled(a["drips"], 0.5)
    a["icon_wrench"] = icon("the wrench", wrench_layers(16, 92, 0.54))
    a["icon_net"] = icon("the skimmer net", [
        {"name": "handle", "shape": "roundrect", "rect": [150, 120, 24, 130], "radius": 10, "color": "orange",
         "rotation": -35, "outline": {"width": 4, "color": "orange-50"}},
        {"name": "mesh", "shape": "circle", "center": [100, 100], "radius": 76,
         "fill": {"type": "stripes", "colors": ["steel+35", "steel-10"], "width": 10, "angle": 45},
         "outline": {"width": 8, "color": "steel-30"}}])
    a["icon_cover"] = icon("the drain cover", [{"include": own("cover"), "fit": [16, 16, 224, 224]}])
    a["icon_grabber"] = icon("the tongs", [{"include": own("grabber"), "fit": [40, 8, 176, 240], "rotation": 30}])
    a["icon_valve"] = icon("the new valve", [{"include": own("valve_new"), "fit": [28, 28, 200, 200]}])
    return a


# ---------------------------------------------------------------- the scene

def static(id_, name, art_, order, pos=(0, 0, 0), active=True, scale=None):
    return node(id_, name, pos, comps=[sprite(art_, order)], active=active, scale=scale)


def outlined(id_, name, art_, order, pos=(0, 0, 0), comps=(), children=(), active=True, scale=None):
    return node(id_, name, pos, comps=[hint_sprite(art_, order), pulse()] + list(comps), children=children,
                active=active, scale=scale)


def rel(p, to):
    return (round(p[0] - to[0], 3), round(p[1] - to[1], 3), 0)


TRASH = [("trash0", "Can", "can", (-1.55, -0.2)), ("trash1", "Wrapper", "wrapper", (1.55, 0.25)),
         ("trash2", "PaperBall", "paper_ball", (-1.5, -1.25)), ("trash3", "Peel", "banana_peel", (1.5, -1.35)),
         ("trash4", "Leaf", "leaf", (-1.0, 0.55))]
PIECES = [("piece0", "TeaBag", own("teabag"), (-0.75, -0.45)), ("piece1", "Cap", own("bottlecap"), (0.7, -0.5)),
          ("piece2", "Crust", own("crust"), (-0.35, -1.15)), ("piece3", "Leaf", "art:items/leaf", (0.45, -1.1)),
          ("piece4", "Wrapper", "art:items/wrapper", (0.0, -0.3))]


def trash_item(i, tid, name, art_name, pos):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep1", "Level23")])
    return node(tid, name, (pos[0], pos[1], 0), comps=[
        box(0.5, 0.5), comp("BasicDrag", canReturn=True, canDrag=False,
                            childSprite=[ref(tid + "_art", "SpriteRenderer")],
                            ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-3.6, ClampY_H=1.0)], children=[
        outlined(tid + "_art", "Art", "art:items/" + art_name, 12),
        node(tid + "_sensor", "Sensor", comps=[circle(0.2), detect])], scale=1.1)


def trash_bin():
    return node("binroot", "BinRoot", BIN_RAIL, children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.2, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.42)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def piece(i, pid, name, art_, pos):
    """A bit floating in the water: it bobs until the net catches it (its collider is switched on by the level)."""
    return node(pid, name, rel(pos, BASIN), comps=[
        disabled(circle(0.2, trigger=False, presses=False)),
        comp("TweenAnimation", type="LocalMove", endValue=[0.05, 0.06, 0], relative=True, duration=0.9 + 0.1 * i,
             loops=-1, loopType="Yoyo", ease="InOutSine")], children=[
        outlined(pid + "_art", "Art", art_, 10)])


def driver(id_, wrench_id, plug_id, target_id, indication, outline, first, done):
    return comp("Lvl23InsertPlug", ToolInput=ref(wrench_id, "BasicDrag"),
                PlugAnimator=ref(plug_id, "Animator"), PlugSource=ref(id_, "AudioSource"), Plug=ref(plug_id),
                PlugTarget=ref(target_id), Wranch=ref(wrench_id), Indication=ref(indication),
                PlugOutline=ref(outline), OnComplete=[bind("level", done, "Level23")], isFirst=first)


def spin():
    """The valve's turn while it is driven (the driver enables the animator only then)."""
    return comp("Animator", defaultState="spin", states=[{"name": "spin", "clip": "spin"}],
                clips=[{"name": "spin", "length": 0.5, "loop": True, "tracks": [
                    {"path": "", "property": "localEulerAngles.z",
                     "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 0.5, "value": [-120, 0, 0, 0]}]}]}])


def wrench_on(id_, name, art_, pos):
    """A wrench sitting on the valve (shown by its placement): the finger drives the valve by moving it."""
    return node(id_, name, pos, comps=[
        sprite(art_, 22), box(1.4, 0.45, offset=(0.5, 0)),
        comp("BasicDrag", canReturn=True, canDrag=True, ClampX_L=-0.4, ClampX_H=1.3, ClampY_L=0.0, ClampY_H=1.4)],
        active=False, scale=0.5)


def tap_group(wrench1):
    """The tap, its valve nut (loose, then driven home, then changed), the wrenches' places and the stream;
    the first wrench waits under the loose nut."""
    t = TAP
    vx, vy = VALVE
    # Step 1A: the loose nut sticks out to the right; the wrench's ghost on it is where the wrench goes.
    out = (vx + 0.15, vy)
    plug_static = outlined("plug_static", "LooseValve", own("valve"), 5, (out[0], out[1], 0), active=False, children=[
        node("ghost1", "WrenchPlace", (0, 0, 0), comps=[
            hint_sprite(own("wrench"), 21, [1, 1, 1, 0.45]), pulse(), circle(0.3, trigger=True, presses=False)],
            active=False, scale=0.5), wrench1])
    # The group the placed wrench brings in: the nut driven from `out` to its seat; later also "the plug as it
    # sits" (PlugStill), and its ghost for the second wrench.
    plug_anim = node("plug_anim", "ValveDriven", comps=[
        driver("plug_anim", "wrench_on1", "valve1", "valve1_home", "turn_hint1", "valve1_ring", True, "Step1ADone"),
        audio_source("sound:scraper_loop", loop=True)], active=False, children=[
        node("valve1", "Valve", (out[0], out[1], 0), comps=[sprite(own("valve"), 5), disabled(spin())]),
        node("valve1_home", "ValveSeat", (vx, vy, 0)),
        outlined("valve1_ring", "Ring", own("ring"), 23, (out[0], out[1], 0)),
        node("turn_hint1", "TurnHint", (out[0] + 0.5, out[1] - 0.35, 0), comps=[
            sprite("art:ui/hand", 30),
            comp("TweenAnimation", type="LocalMove", endValue=[0.15, 0.15, 0], relative=True, duration=0.5, loops=-1,
                 loopType="Yoyo")], active=False, scale=0.5),
        wrench_on("wrench_on1", "WrenchOnValve", own("wrench"), (out[0], out[1], 0)),
        node("ghost2", "WrenchPlace2", (vx, vy, 0), comps=[
            hint_sprite(own("wrench_blue"), 21, [1, 1, 1, 0.45]), pulse(), circle(0.3, trigger=True, presses=False)],
            active=False, scale=0.5)])
    # Step 11: the old nut turned back out by the second wrench, then the whole group leaves to the right.
    plug_remove = node("plug_remove", "ValveOut", comps=[
        driver("plug_remove", "wrench_on2", "valve2", "valve2_out", "turn_hint2", "valve2_ring", False, "PlugRemove_11"),
        audio_source("sound:scraper_loop", loop=True)], active=False, children=[
        node("valve2", "OldValve", (vx, vy, 0), comps=[sprite(own("valve"), 5), disabled(spin())]),
        node("valve2_out", "ValveFree", (out[0], out[1], 0)),
        outlined("valve2_ring", "Ring", own("ring"), 23, (vx, vy, 0)),
        node("turn_hint2", "TurnHint", (vx + 0.5, vy - 0.35, 0), comps=[
            sprite("art:ui/hand", 30),
            comp("TweenAnimation", type="LocalMove", endValue=[0.15, 0.15, 0], relative=True, duration=0.5, loops=-1,
                 loopType="Yoyo")], active=False, scale=0.5),
        wrench_on("wrench_on2", "WrenchOnValve2", own("wrench_blue"), (vx, vy, 0))])
    # The new nut's seat: a pulsing ring and a hand; the new nut shown seated, with the stars, once dropped there.
    seat = node("seat", "ValveSeat", (vx, vy, 0), comps=[hint_sprite(own("ring"), 23), pulse(),
                                                         circle(0.3, trigger=True, presses=False)], active=False,
                children=[node("seat_hand", "Hand", (0.3, -0.35, 0), comps=[
                    sprite("art:ui/hand", 30),
                    comp("TweenAnimation", type="LocalMove", endValue=[0.1, 0.12, 0], relative=True, duration=0.5,
                         loops=-1, loopType="Yoyo")], active=False, scale=0.5)])
    seated = node("seated", "NewValve", (vx, vy, 0), comps=[sprite(own("valve_new"), 5)], active=False, children=[
        sparkles("sparkles", (-vx, 0.45, 0), spread=0.55, radius=0.45)])
    soap = node("soap", "SoapBottle", (vx, vy + 0.1, 0), comps=[
        hint_sprite(own("soap"), 9), pulse(), disabled(box(0.8, 1.4)),
        comp("ActionOnTap", OnTap=[bind("level", "TapRemoved1A", "Level23")])], scale=0.85)
    stream = node("water2", "Stream", (OUTLET[0], round((OUTLET[1] - 0.35) / 2 + 0.0, 3), 0),
                  comps=[sprite(own("stream"), 9)], scale=(1, 1.0))
    return node("tap", "Tap", children=[
        static("tap_body", "Body", own("tap"), 1, (t[0], t[1], 0)),
        surface("limescale", "Limescale", "limescale", 2, tip="tapbrush_tip", pos=(t[0], t[1], 0), brush_scale=1.2),
        stream, node("water2_sfx", "StreamSound", comps=[audio_source("sound:water_loop", loop=True)]),
        plug_static, plug_anim, plug_remove, seat, seated, soap])


def placing_tool(id_, name, art_, rig, wait, order, detect, target, done, scale=0.5, comps=()):
    """A tool dropped on a place by Lvl23PlacePlug: it waits off screen under its rail."""
    return node(id_ + "_rail", name + "Rail", (rig[0], rig[1], 0), children=[node(id_, name, (wait, 0, 0), comps=[
        hint_sprite(art_, order), pulse(), box(1.4, 0.5, offset=(0.6, 0)) if "wrench" in art_ else box(0.7, 0.7),
        comp("BasicDrag", canReturn=True, canDrag=True, ClampX_L=-0.9, ClampX_H=1.3, ClampY_L=-1.6, ClampY_H=2.3),
        comp("Lvl23PlacePlug", Tool=ref(id_, "BasicDrag"), Detect=ref(detect), Target=ref(target), Clip="sound:tick",
             OnComplete=[bind("level", done, "Level23")])] + list(comps), scale=scale)])


def basin_group():
    at = (BASIN[0], BASIN[1], 0)
    masked = sprite(own("water"), 8)
    masked["fields"]["maskInteraction"] = "VisibleInsideMask"  # the basin's mask: it drains out of sight
    water = node("water_pivot", "WaterPivot", at, children=[node("water", "Water", comps=[masked])])
    pieces = node("pieces", "Pieces", at, children=[piece(i, *p) for i, p in enumerate(PIECES)])
    cover = node("cover", "DrainCover", rel(DRAIN, (0, 0)), comps=[
        hint_sprite(own("cover"), 11), pulse(), disabled(circle(0.42, trigger=False, presses=True)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.7, ClampX_H=1.7, ClampY_L=-1.9, ClampY_H=0.6)],
        children=[node("cover_tip", "Tip", comps=[circle(0.1)])], scale=0.8)
    off = node("cover_off", "CoverOff", (COVER_OFF[0], COVER_OFF[1], 0), comps=[
        box(0.5, 1.6, trigger=True, presses=False),
        comp("ActionOnCol", Tip=ref("cover_tip"), OnCollision=[bind("level", "CoverPicked", "Level23")])])
    return node("basin", "Basin", children=[
        surface("stains", "Stains", "stains", 3, tip="shower_tip", pos=at),
        surface("grease", "Grease", "grease", 4, tip="brush_tip", pos=at),
        static("scum", "SoapScum", own("scum"), 5, at),
        surface("foam_r", "FoamR", "foam", 6, mode="Restore", tip="foam_tip", pos=at, brush_scale=2.6),
        surface("foam_e", "FoamE", "foam_dirty", 6, tip="brush_tip", pos=at, brush_scale=2.4),
        static("foam_mix", "FoamMixE", own("foam"), 6, at),
        surface("gunk", "Gunk", "gunk", 7, tip="grabber_tip", pos=(DRAIN[0], DRAIN[1], 0), brush_scale=1.2),
        node("water_mask", "WaterMask", at, comps=[comp("SpriteMask", sprite=own("basin_mask"))]),
        water, pieces, cover, off,
        node("swirl", "Swirl", (DRAIN[0], DRAIN[1], 0), comps=[sprite(own("swirl"), 9),
                                                               comp("TweenAnimation", type="LocalRotate",
                                                                    endValue=[0, 0, -360], duration=1.2, loops=-1,
                                                                    ease="Linear")], active=False)])


def level23():
    sink = node("sink", "Sink", (SINK[0], SINK[1], 0), comps=[sprite(own("sink"), 0)], children=[
        surface("drips", "Drips", "drips", 2, tip="wiper_tip", pos=(0, round(SH / 2 / PPU - 1.8, 3), 0)),
        surface("counter_grime", "CounterGrime", "counter_grime", 3, tip="sponge_tip",
                pos=(0, round(SH / 2 / PPU - 1.8, 3), 0)),
    ])
    trash = node("trash", "Trash", children=[trash_item(i, *t) for i, t in enumerate(TRASH)])

    def clean(id_, name, art_name, surfaces, n, loop, frame, y=-1.7, scale=0.7, clamp=None, x_pan=0.0):
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        t = cleaner(id_, name, art_name, surfaces, "Step%dDone" % n, loop, size=size,
                    x_range=(round(cx - x_pan, 3), round(cx + x_pan, 3)), y_range=(cy, cy),
                    clamp=clamp or dict(ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-1.9, ClampY_H=0.6))
        tool_node = t["children"][0]
        tool_node["transform"]["position"][1] = y
        tool_node["transform"]["scale"] = [scale, scale, 1]
        return t

    tap_clamp = dict(ClampX_L=-0.9, ClampX_H=0.9, ClampY_L=0.3, ClampY_H=2.5)
    sink_clamp = dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-2.5, ClampY_H=0.9)
    tools = [
        clean("foam", "Foam", "foam1", ["foam_r"], 5, "spray_loop", Z_BASIN),
        clean("brush", "Brush", "brush3", ["foam_e", "grease"], 6, "brush_loop", Z_BASIN),
        clean("shower", "Shower", "shower1", ["stains"], 7, "shower_loop", Z_BASIN),
        clean("tapbrush", "TapBrush", "brush6", ["limescale"], 8, "brush_loop", Z_TAP, y=0.6, scale=0.45,
              clamp=tap_clamp),
        clean("sponge", "Sponge", "sponge1", ["counter_grime"], 9, "sponge_loop", Z_SINK, y=-2.0, clamp=sink_clamp,
              x_pan=0.3),
        clean("wiper", "Wiper", "wiper1", ["drips"], 10, "wiper_loop", Z_SINK, y=-2.0, clamp=sink_clamp, x_pan=0.3),
    ]
    net = node("net_rail", "NetRail", (0.9, -2.3, 0), children=[node("net", "Net", (6, 0, 0), comps=[
        sprite(own("net"), 20), disabled(box(0.45, 1.8, offset=(0, -1.4))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.3, ClampX_H=1.3, ClampY_L=-1.5, ClampY_H=0.4)],
        children=[node("net_head", "Head", comps=[
            circle(0.42), comp("Level23_ItemCatch", targetPoint=ref("net_head"), radius=0.18, moveSpeed=0.6,
                               targetObjects=refs([p[0] for p in PIECES]), Clip="sound:splash",
                               OnHit=[bind("level", "PieceThrownStep2", "Level23")])])], scale=0.8)])
    # The tongs as first shown (on the counter's right) fly onto the working pair over the drain.
    picker_start = static("picker_start", "TongsOnCounter", own("grabber"), 20, (2.2, -0.4, 0), scale=0.6)
    picker = node("picker", "Tongs", (0.9, -0.9, 0), comps=[
        sprite(own("grabber"), 20), box(0.6, 2.6, offset=(0, 1.3)),
        comp("BasicDrag", canReturn=True, canDrag=True, ClampX_L=-1.0, ClampX_H=1.0, ClampY_L=-1.7, ClampY_H=0.2),
        comp("Vorn_Progress", AllScratches=[{"ScratchManager": ref("gunk", "ScratchCardManager"), "scratchLimit": 0.7}],
             OnScratchComplete=[bind("level", "Step4Done", "Level23")], thisDrag=ref("picker", "BasicDrag"))],
        children=[node("grabber_tip", "Tip", comps=[circle(0.15)])], active=False, scale=0.7)
    # The first wrench is armed as it stands (the level never switches it): it waits out of play under the loose
    # nut, which the level shows as the wrench comes in from the view's right edge.
    wrench1 = placing_tool("wrench1", "Wrench", own("wrench"), rel((0.0, -0.3), (VALVE[0] + 0.15, VALVE[1])), 0.85,
                           21, "ghost1", "wrench_on1", "PlugPlaced_1A")
    wrench2 = placing_tool("wrench2", "Wrench2", own("wrench_blue"), (0.2, 0.0), 6, 21, "ghost2", "wrench_on2",
                           "ToolPlaced11A")
    wrench2["children"][0]["components"][2:4] = [disabled(box(1.4, 0.5, offset=(0.6, 0))),
                                                 comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-0.9,
                                                      ClampX_H=1.3, ClampY_L=-0.4, ClampY_H=2.3)]
    new_valve = placing_tool("new_valve", "NewValve", own("valve_new"), (0.3, 0.0), 6, 21, "seat", "seated",
                             "Step11Done", scale=1.0)
    new_valve["children"][0]["components"][2:4] = [disabled(box(0.7, 0.7)),
                                                   comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-0.9,
                                                        ClampX_H=1.3, ClampY_L=-0.4, ClampY_H=2.3)]
    # Step 10's spots: a glint where the wiper first passes.
    glints = node("glints", "Glints", active=False, children=[
        node("glint%d" % i, "Glint%d" % i, (x, y, 0), comps=[
            circle(0.35), comp("PlayParticlesOnCollision", Target=ref("wiper_tip"), ParticlePrefab=ref("glint_fx"))])
        for i, (x, y) in enumerate([(-1.7, 0.3), (1.7, 0.3), (-1.7, -1.9), (1.7, -1.9), (0, 0.6)])])
    glint_fx = node("glint_fx", "GlintFx", comps=[comp(
        "ParticleSystem", playOnStart=True, looping=False, duration=0.3, rateOverTime=0, sprite="art:fx/sparkle",
        bursts=[{"time": 0, "count": 5}], startLifetime={"min": 0.4, "max": 0.7}, startSpeed={"min": 0.2, "max": 0.6},
        startSize={"min": 0.15, "max": 0.3}, gravity=0, startColor=[1, 0.9, 0.4, 1], startColorMax=[1, 1, 0.8, 1],
        maxParticles=10, sortingOrder=30)], active=False)

    icons = [own("icon_wrench"), "art:icons/bin", own("icon_net"), own("icon_cover"), own("icon_grabber"),
             "art:icons/foam1", "art:icons/brush3", "art:icons/shower1", "art:icons/brush6", "art:icons/sponge1",
             "art:icons/wiper1", own("icon_wrench"), own("icon_valve")]
    cleaners = ["foam", "brush", "shower", "tapbrush", "sponge", "wiper"]
    drags = ([t[0] for t in TRASH] + ["wrench1", "wrench_on1", "net", "cover", "picker"] + cleaners +
             ["wrench2", "wrench_on2", "new_valve"])
    scratches = ["stains", "grease", "foam_r", "foam_e", "gunk", "limescale", "counter_grime", "drips"]
    f = {
        "levelName": "Level23", "Level_Icon": "art:level_art/level23", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "foamMix_E": ref("foam_mix"), "foamMix_R": ref("scum"),
        "foam_E": ref("foam_e", "SpriteRenderer"),
        "ZoomStep1A": Z1A, "TapRemoveCol": ref("soap", "Collider2D"), "TapRemoveOutline": ref("soap", "OutlinePulse"),
        "ToolStep1A": ref("wrench1", "BasicDrag"), "ToolStep1AOutline": ref("wrench1", "OutlinePulse"),
        "ToolStep1ATarget": ref("ghost1", "OutlinePulse"), "Plug1AOutline": ref("valve1_ring", "OutlinePulse"),
        "PlugStatic": ref("plug_static"), "PlugStaticOutline": ref("plug_static", "OutlinePulse"),
        "PlugAnim": ref("plug_anim"), "Water2": ref("water2"), "Water2Sfx": ref("water2_sfx"),
        "PlugPlaceSfx": "sound:whoosh",
        "ZoomStep1B": Z1B, "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": len(TRASH),
        "ToolStep2": ref("net", "BasicDrag"), "AllSmallPieces": refs([p[0] for p in PIECES], "Collider2D"),
        "AllPieacsOutlines": refs([p[0] + "_art" for p in PIECES], "OutlinePulse"), "piecesTotal": len(PIECES),
        "itemPick_Sfx1": "sound:pop", "waterRend": ref("water", "SpriteRenderer"), "waterPivot": ref("water_pivot"),
        "ToolStep3": ref("cover", "BasicDrag"), "sinkCover_Col": ref("cover", "Collider2D"),
        "sinkCover_Outline": ref("cover", "OutlinePulse"), "waterMask": ref("swirl"), "WaterDrainSfx": "sound:splash",
        "pickerTool_start": ref("picker_start"), "pickerTool": ref("picker"), "GrapperPlaceSfx": "sound:whoosh",
        "FoamR": ref("foam_r"), "FoamE": ref("foam_e"), "Step10Col": ref("glints"),
        "ZoomStep11": Z_TAP, "ToolStep11A": ref("wrench2", "BasicDrag"),
        "ToolStep11AOutline": ref("ghost2", "OutlinePulse"), "PlugStill": ref("plug_anim"),
        "PlugToRemove": ref("plug_remove"), "ToolStep11": ref("new_valve", "BasicDrag"),
        "Tool11Hand": ref("seat_hand"), "Tool11Target": ref("seat"),
    }
    frames = {5: Z_BASIN, 6: Z_BASIN, 7: Z_BASIN, 8: Z_TAP, 9: Z_SINK, 10: Z_SINK}
    for n, tool_id in zip(range(5, 11), cleaners):
        f["ZoomStep%d" % n] = frames[n]
        f["ToolStep%d" % n] = ref(tool_id, "BasicDrag")
        f["camStep%d" % n] = ref(tool_id, "Vorn_CameraFollow")
    return node("level", "Level23", comps=[comp("Level23", **f)], children=[
        backdrop(own("room"), (0, -0.5, 0)), sink, tap_group(wrench1), basin_group(), trash, trash_bin(),
        node("tools", "Tools", children=tools + [net, picker_start, picker, wrench2, new_valve]),
        glints, glint_fx])


def outputs():
    out = {"assets/art/sink23/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level23.prefab"] = level23()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 27, the fish tank (Level27): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level27.prefab, and its art under assets/art/fishtank/.
Written by generate.py.

A neglected fish tank on its cabinet in a living room. From the front (View1): spiders on the hood are sprayed
away, the hood dusted, the old tube light pulled off, the floating muck netted, the murky water pumped out into
a bucket (motor switch, then the suction tube lowered), the glass wiped. Inside the empty tank (View2): the old
rubbish into a bin, foam, a scrub, a rinse; the clean look fades in. From the front again: a bag of sand in,
the sand raked flat, the decorations set, clean water pumped in, the fish poured in, and a new tube light comes
down."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    dustbin, find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs,
                    sparkles, sprite, wiper, zoom)

own = art_in("fishtank")
surface = level_surface(own, brush_scale=2.2, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 100
TANK_W, TANK_H = 460, 360          # the glass: 4.6 x 3.6 world units
TANK_Y = 0.4                       # its centre
TOP = TANK_Y + 1.8                 # the rim
BOTTOM = TANK_Y - 1.8
WAIT_X = 6.5                       # tools wait off screen to the right
TOOL_Y = -1.0
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-3.6, ClampY_H=3.4)
RAIL_X = -0.25                     # where the suction tube goes down (the tip's rail)

MAIN = zoom(0, 0.3, 5.4)
Z_HOOD = zoom(0, 1.0, 4.4)         # spiders, dust and the tube light on the hood
Z_TANK = zoom(0, 0.2, 4.6)         # the front of the tank
Z_PUMP = zoom(0, -0.3, 5.2)        # the tank, the motor and the bucket on the floor
Z_IN = zoom(0, 0.1, 4.9)           # inside the empty tank (View2)
Z_SAND = zoom(0, -0.2, 4.4)

SPIDERS = [(-1.7, 2.45), (0.2, 2.6), (1.6, 2.4)]
TRASH = [("can", "Can", "art:items/can", (-1.3, -1.05)), ("wrapper", "Wrapper", "art:items/wrapper", (-0.2, -1.15)),
         ("plant_old", "OldPlant", own("plant_old"), (0.9, -1.0)), ("paper", "Paper", "art:items/paper_ball", (1.6, -1.2))]
SPRAYS = [("spray0", "Spray0", None), ("spray1", "Spray1", [0.55, 0.75, 1, 1]), ("spray2", "Spray2", [1, 0.7, 0.45, 1])]
FOAMS = [("foam0", "Foam0", "art:tools/foam1", None), ("foam1", "Foam1", "art:tools/foam2", None),
         ("foam2", "Foam2", "art:tools/foam1", [0.75, 0.9, 1, 1])]


noise = partial(common_noise, octaves=None)


def glass_layer(name, fill, inset=10):
    layer = {"name": name, "shape": "rect", "rect": [inset, inset, TANK_W - 2 * inset, TANK_H - 2 * inset]}
    layer.update(fill)
    return layer


def on_glass(comment, fill, extra=()):
    return {"size": [TANK_W, TANK_H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [glass_layer("layer", fill)] + list(extra)}


def bubbles(colors, lo, hi, density):
    return {"fill": {"type": "bubbles", "colors": list(colors), "minRadius": lo, "maxRadius": hi, "density": density}}


def water_art(comment, top, bottom, opacity):
    """Water filling the glass, its pivot on the tank's floor so it can rise and sink by its height."""
    return {"size": [TANK_W - 20, TANK_H - 30], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": comment,
            "layers": [{"name": "water", "shape": "rect", "rect": [0, 0, TANK_W - 20, TANK_H - 30],
                        "gradient": [top, bottom], "opacity": opacity},
                       {"name": "surface", "shape": "rect", "rect": [0, 0, TANK_W - 20, 8], "color": "purewhite/40"}]}


def art():
    a = {}
    a["room_wall"] = {"size": [700, 1200], "pixelsPerUnit": 100, "comment": "a living-room corner: green wallpaper "
                      "with stripes, a skirting board and a wooden floor", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 700, 1200], "gradient": ["#9CC7A4", "#7FAF8C"]},
        {"name": "stripes", "shape": "rect", "rect": [30, 0, 26, 860], "color": "#B7DBBD/60",
         "repeat": {"count": 9, "offset": [80, 0]}},
        {"name": "floor", "shape": "rect", "rect": [0, 860, 700, 340], "gradient": ["wood+25", "wood-10"]},
        {"name": "boards", "shape": "line", "points": [[0, 930], [700, 930]], "width": 3, "color": "wood-40",
         "repeat": {"count": 4, "offset": [0, 70]}},
        {"name": "skirting", "shape": "rect", "rect": [0, 840, 700, 28], "color": "purewhite"},
        {"name": "frame", "shape": "roundrect", "rect": [470, 90, 170, 130], "radius": 6, "color": "wood-30"},
        {"name": "picture", "shape": "rect", "rect": [484, 104, 142, 102], "gradient": ["sky+30", "teal"]},
    ]}
    a["cabinet"] = {"size": [500, 240], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "the tank's wooden cabinet with two doors and round knobs", "layers": [
        {"name": "body", "shape": "roundrect", "rect": [4, 0, 492, 236], "radius": 8, "gradient": ["wood+10", "wood-25"],
         "outline": {"width": 5, "color": "wood-55"}},
        {"name": "doors", "shape": "roundrect", "rect": [26, 30, 214, 186], "radius": 6, "color": "wood-5",
         "outline": {"width": 4, "color": "wood-45"}, "repeat": {"count": 2, "offset": [234, 0]}},
        {"name": "knobs", "shape": "circle", "center": [220, 122], "radius": 9, "color": "steel",
         "repeat": {"count": 2, "offset": [60, 0]}}]}
    a["tank_back"] = on_glass("the tank's back wall: a blue-green underwater backdrop",
                              {"gradient": ["#2F7F8F", "#174B5A"]},
                              [{"name": "weeds", "shape": "polygon", "points": [[40, 350], [60, 210], [80, 350]],
                                "color": "#1F6B4A", "repeat": {"count": 8, "offset": [52, 0]}}])
    a["frame"] = {"size": [TANK_W + 20, TANK_H + 20], "pixelsPerUnit": PPU, "comment": "the tank's black frame",
                  "layers": [{"name": "frame", "shape": "rect", "rect": [0, 0, TANK_W + 20, TANK_H + 20],
                              "color": "#00000000", "outline": {"width": 14, "color": "graphite"}},
                             {"name": "glint", "shape": "line", "points": [[40, 40], [120, 300]], "width": 10,
                              "color": "purewhite/25"}]}
    a["frame_top"] = {"size": [TANK_W + 30, 30], "pixelsPerUnit": PPU, "comment": "the frame's top rail",
                      "layers": [{"name": "rail", "shape": "roundrect", "rect": [0, 0, TANK_W + 30, 30], "radius": 6,
                                  "gradient": ["graphite+20", "graphite"]}]}
    a["hood"] = {"size": [TANK_W + 30, 60], "pixelsPerUnit": PPU, "shadow": True, "comment": "the tank's black hood",
                 "layers": [{"name": "hood", "shape": "roundrect", "rect": [0, 0, TANK_W + 30, 60], "radius": 14,
                             "gradient": ["graphite+30", "graphite-10"]},
                            {"name": "slot", "shape": "roundrect", "rect": [40, 18, TANK_W - 50, 24], "radius": 10,
                             "color": "graphite-30"}]}
    a["hood_dust"] = {"size": [TANK_W + 30, 60], "pixelsPerUnit": PPU, "comment": "grey dust caked on the hood",
                      "layers": [{"name": "dust", "shape": "roundrect", "rect": [0, 0, TANK_W + 30, 60], "radius": 14,
                                  "fill": noise(["dust+25", "dust"], 12, 0.15, 0.95, 271)}]}
    a["tube_old"] = {"size": [400, 30], "pixelsPerUnit": PPU, "comment": "an old, yellowed and blackened tube light",
                     "layers": [{"name": "tube", "shape": "roundrect", "rect": [0, 4, 400, 22], "radius": 11,
                                 "gradient": ["#E8E0B0", "#B8AA70"], "outline": {"width": 3, "color": "graphite"}},
                                {"name": "ends", "shape": "rect", "rect": [0, 2, 26, 26], "color": "graphite",
                                 "repeat": {"count": 2, "offset": [374, 0]}},
                                {"name": "burn", "shape": "ellipse", "center": [60, 15], "radii": [30, 8],
                                 "color": "graphite/60"}]}
    a["tube_new"] = {"size": [400, 30], "pixelsPerUnit": PPU, "comment": "a new tube light, glowing white",
                     "layers": [{"name": "glow", "shape": "roundrect", "rect": [0, 0, 400, 30], "radius": 15,
                                 "color": "yellow+70/60"},
                                {"name": "tube", "shape": "roundrect", "rect": [4, 6, 392, 18], "radius": 9,
                                 "color": "purewhite", "outline": {"width": 2, "color": "sky"}},
                                {"name": "ends", "shape": "rect", "rect": [0, 4, 24, 22], "color": "steel",
                                 "repeat": {"count": 2, "offset": [376, 0]}}]}
    a["spider"] = {"size": [120, 100], "pixelsPerUnit": PPU, "shadow": True, "comment": "a black house spider",
                   "layers": [{"name": "legs", "shape": "line", "points": [[10, 20], [40, 45], [80, 45], [110, 20]],
                               "width": 6, "color": "graphite", "repeat": {"count": 4, "offset": [0, 16]}},
                              {"name": "body", "shape": "ellipse", "center": [60, 58], "radii": [26, 30],
                               "color": "graphite-30"},
                              {"name": "head", "shape": "circle", "center": [60, 26], "radius": 14, "color": "graphite"},
                              {"name": "eyes", "shape": "circle", "center": [54, 22], "radius": 3, "color": "red",
                               "repeat": {"count": 2, "offset": [12, 0]}}]}
    a["web"] = {"size": [160, 140], "pixelsPerUnit": PPU, "comment": "a cobweb in a corner",
                "layers": [{"name": "threads", "shape": "line", "points": [[0, 0], [160, 140]], "width": 2,
                            "color": "purewhite/60"},
                           {"name": "threads 2", "shape": "line", "points": [[80, 0], [80, 140]], "width": 2,
                            "color": "purewhite/60"},
                           {"name": "rings", "shape": "ring", "center": [80, 70], "inner": 40, "outer": 43,
                            "color": "purewhite/50", "repeat": {"count": 2, "scale": [0.55, 0.55], "origin": [80, 70]}}]}
    a["water_dirty"] = water_art("murky green-brown tank water", "#6E7B3A", "#4A4A22", 0.92)
    a["water_clean"] = water_art("clear blue tank water", "#9FD8F0", "#4FA8D0", 0.45)
    a["scum"] = {"size": [TANK_W - 20, 90], "pixelsPerUnit": PPU, "comment": "brown muck and dead leaves floating "
                 "on the water", "layers": [
        {"name": "muck", "shape": "roundrect", "rect": [0, 10, TANK_W - 20, 70], "radius": 20,
         "fill": noise(["mud", "#556B2F"], 10, 0.35, 0.95, 272)},
        {"name": "leaves", "shape": "ellipse", "center": [70, 40], "radii": [26, 12], "color": "#8B6B2A",
         "repeat": {"count": 5, "offset": [80, 6]}}]}
    a["algae"] = on_glass("green algae smeared over the glass", {"fill": noise(["#3C7A2E", "#5E9B3A"], 22, 0.5, 0.8,
                                                                                273, softness=0.1)})
    a["gravel_old"] = {"size": [TANK_W - 20, 60], "pixelsPerUnit": PPU, "comment": "old grey gravel",
                       "layers": [{"name": "gravel", "shape": "rect", "rect": [0, 0, TANK_W - 20, 60],
                                   "fill": noise(["steel-20", "graphite+30"], 6, 0.1, 1, 274)}]}
    a["tank_empty"] = on_glass("the empty tank seen close: the back wall through the glass",
                               {"gradient": ["#7FB9C4", "#4E8C99"]},
                               [{"name": "floor", "shape": "rect", "rect": [10, 290, TANK_W - 20, 60],
                                 "gradient": ["steel+20", "steel-10"]}])
    a["grime"] = on_glass("brown grime and water marks on the empty tank's glass",
                          {"fill": noise(["mud+10", "grime"], 30, 0.42, 0.9, 275, softness=0.08)})
    a["foam"] = on_glass("white cleaning foam over the glass", bubbles(["purewhite/95", "sky+30"], 8, 20, 0.95))
    a["lather"] = on_glass("grey-brown foam full of loosened grime", bubbles(["dust+20/95", "grime"], 8, 20, 0.95))
    a["suds"] = on_glass("thin soap suds left after the scrub", bubbles(["purewhite/80", "lightgrey"], 5, 12, 0.8))
    a["shine"] = on_glass("the clean glass shining", {"gradient": ["purewhite/35", "sky+40/10"]},
                          [{"name": "glints", "shape": "line", "points": [[60, 60], [140, 300]], "width": 14,
                            "color": "purewhite/55", "repeat": {"count": 3, "offset": [120, 0]}}])
    a["sand"] = {"size": [TANK_W - 20, 60], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "fresh golden sand",
                 "layers": [{"name": "sand", "shape": "roundrect", "rect": [0, 0, TANK_W - 20, 60], "radius": 10,
                             "fill": noise(["#F2D38A", "#D9B463"], 5, 0.1, 1, 276)}]}
    a["sand_pebbles"] = {"size": [TANK_W - 20, 60], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0],
                         "comment": "the sand with bright pebbles", "layers": [
        {"include": own("sand")},
        {"name": "pebbles", "shape": "ellipse", "center": [40, 20], "radii": [12, 8], "color": "red+20",
         "repeat": {"count": 8, "offset": [52, 4]}},
        {"name": "pebbles 2", "shape": "ellipse", "center": [66, 36], "radii": [10, 7], "color": "blue+30",
         "repeat": {"count": 7, "offset": [54, -3]}}]}
    a["sand_mound"] = {"size": [TANK_W - 20, 110], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0],
                       "comment": "a heap of sand poured from the bag", "layers": [
        {"name": "heap", "shape": "ellipse", "center": [200, 110], "radii": [150, 100],
         "fill": noise(["#E8C673", "#C9A153"], 5, 0.1, 1, 277)}]}
    a["sandbag"] = {"size": [180, 210], "pixelsPerUnit": PPU, "shadow": True, "comment": "a sack of aquarium sand",
                    "layers": [{"name": "sack", "shape": "roundrect", "rect": [14, 30, 152, 176], "radius": 30,
                                "gradient": ["#D8C49A", "#B49A66"], "outline": {"width": 5, "color": "#7A6438"}},
                               {"name": "tie", "shape": "roundrect", "rect": [60, 8, 60, 36], "radius": 10,
                                "color": "#7A6438"},
                               {"name": "label", "shape": "roundrect", "rect": [44, 100, 92, 60], "radius": 8,
                                "color": "yellow"},
                               {"name": "grains", "shape": "circle", "center": [64, 130], "radius": 6,
                                "color": "#D9B463", "repeat": {"count": 4, "offset": [16, 0]}}]}
    a["tray"] = {"size": [300, 90], "pixelsPerUnit": PPU, "shadow": True, "comment": "a plastic tray",
                 "layers": [{"name": "tray", "shape": "roundrect", "rect": [0, 20, 300, 70], "radius": 20,
                             "gradient": ["orange+30", "orange-10"], "outline": {"width": 5, "color": "orange-50"}}]}
    a["plant"] = {"size": [120, 200], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "a green water plant",
                  "layers": [{"name": "leaves", "shape": "ellipse", "center": [60, 110], "radii": [16, 80],
                              "color": "green", "rotation": -25, "repeat": {"count": 3, "rotation": 25,
                                                                             "origin": [60, 190]}},
                             {"name": "pot", "shape": "roundrect", "rect": [36, 170, 48, 30], "radius": 6,
                              "color": "wood"}]}
    a["castle"] = {"size": [150, 160], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "a little castle ornament",
                   "layers": [{"name": "walls", "shape": "rect", "rect": [20, 60, 110, 100], "gradient": ["lightgrey+20",
                                                                                                        "steel"]},
                              {"name": "towers", "shape": "rect", "rect": [10, 20, 36, 140], "color": "lightgrey",
                               "repeat": {"count": 2, "offset": [94, 0]}},
                              {"name": "door", "shape": "roundrect", "rect": [58, 110, 34, 50], "radius": 16,
                               "color": "graphite"},
                              {"name": "flag", "shape": "polygon", "points": [[28, 20], [28, 0], [50, 8]],
                               "color": "red"}]}
    a["shell"] = {"size": [110, 90], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "a big pink sea shell",
                  "layers": [{"name": "shell", "shape": "ellipse", "center": [55, 50], "radii": [50, 38],
                              "gradient": ["pink+30", "pink-10"], "outline": {"width": 4, "color": "pink-45"}},
                             {"name": "ribs", "shape": "line", "points": [[55, 88], [55, 16]], "width": 4,
                              "color": "pink-40", "repeat": {"count": 5, "rotation": 20, "origin": [55, 88]},
                              "rotation": -40}]}
    a["plant_old"] = {"size": [110, 140], "pixelsPerUnit": PPU, "comment": "a broken, faded plastic plant",
                      "layers": [{"name": "stem", "shape": "line", "points": [[55, 140], [60, 40], [90, 10]],
                                  "width": 8, "color": "#6B7B4B"},
                                 {"name": "leaves", "shape": "ellipse", "center": [40, 60], "radii": [30, 12],
                                  "color": "#8A9A6A", "repeat": {"count": 3, "offset": [12, 24]}}]}
    a["bowl"] = {"size": [220, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": "a round glass fish bowl with "
                 "water and two orange fish", "layers": [
        {"name": "glass", "shape": "circle", "center": [110, 110], "radius": 88, "color": "sky+60/50",
         "outline": {"width": 5, "color": "sky-20"}},
        {"name": "water", "shape": "ellipse", "center": [110, 130], "radii": [80, 60], "color": "#6FC3E8/80"},
        {"name": "rim", "shape": "ellipse", "center": [110, 28], "radii": [50, 10], "color": "sky+40",
         "outline": {"width": 4, "color": "sky-20"}},
        {"name": "fish", "shape": "ellipse", "center": [86, 124], "radii": [22, 13], "color": "orange",
         "repeat": {"count": 2, "offset": [50, 20]}}]}
    a["bowl_tipped"] = {"size": [220, 200], "pixelsPerUnit": PPU, "comment": "the bowl tipped over the tank, pouring",
                        "layers": [{"include": own("bowl"), "rotation": 70, "origin": [110, 100]},
                                   {"name": "stream", "shape": "roundrect", "rect": [20, 120, 30, 80], "radius": 14,
                                    "color": "#6FC3E8/85"}]}
    a["fish"] = {"size": [100, 60], "pixelsPerUnit": PPU, "comment": "an orange fish",
                 "layers": [{"name": "tail", "shape": "polygon", "points": [[0, 8], [28, 30], [0, 52]],
                             "color": "orange-20"},
                            {"name": "body", "shape": "ellipse", "center": [60, 30], "radii": [36, 22],
                             "gradient": ["orange+25", "orange-10"]},
                            {"name": "eye", "shape": "circle", "center": [80, 24], "radius": 5, "color": "graphite"}]}
    a["drops"] = {"size": [60, 120], "pixelsPerUnit": PPU, "comment": "water drops falling",
                  "layers": [{"name": "drops", "shape": "ellipse", "center": [30, 20], "radii": [8, 12],
                              "color": "#6FC3E8", "repeat": {"count": 3, "offset": [0, 38]}}]}
    a["motor"] = {"size": [220, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "a small electric water pump "
                  "motor with two hose ports", "layers": [
        {"name": "body", "shape": "roundrect", "rect": [20, 30, 180, 110], "radius": 20,
         "gradient": ["blue+25", "blue-25"], "outline": {"width": 5, "color": "blue-55"}},
        {"name": "fins", "shape": "rect", "rect": [40, 50, 10, 70], "color": "blue-40",
         "repeat": {"count": 6, "offset": [16, 0]}},
        {"name": "ports", "shape": "roundrect", "rect": [10, 6, 30, 40], "radius": 6, "color": "steel",
         "repeat": {"count": 2, "offset": [170, 0]}},
        {"name": "plate", "shape": "roundrect", "rect": [140, 70, 46, 40], "radius": 6, "color": "lightgrey"}]}
    a["switch"] = {"size": [60, 90], "pixelsPerUnit": PPU, "comment": "the motor's red rocker switch",
                   "layers": [{"name": "base", "shape": "roundrect", "rect": [4, 4, 52, 82], "radius": 10,
                               "color": "graphite"},
                              {"name": "rocker", "shape": "roundrect", "rect": [12, 10, 36, 40], "radius": 8,
                               "color": "red"},
                              {"name": "mark", "shape": "circle", "center": [30, 66], "radius": 8,
                               "color": "lightgrey"}]}
    a["hose"] = {"size": [34, 40], "pixelsPerUnit": PPU, "comment": "one ring of a grey ribbed hose",
                 "layers": [{"name": "ring", "shape": "roundrect", "rect": [0, 0, 34, 40], "radius": 14,
                             "gradient": ["lightgrey+20", "steel-10"], "outline": {"width": 3, "color": "graphite"}}]}
    a["tube"] = {"size": [40, 340], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "a rigid clear suction tube",
                 "layers": [{"name": "tube", "shape": "roundrect", "rect": [6, 0, 28, 340], "radius": 10,
                             "color": "sky+60/70", "outline": {"width": 3, "color": "steel"}}]}
    a["tube_water"] = {"size": [40, 340], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "water in the tube",
                       "layers": [{"name": "water", "shape": "roundrect", "rect": [12, 0, 16, 340], "radius": 6,
                                   "color": "#6E7B3A"}]}
    a["nozzle"] = {"size": [60, 50], "pixelsPerUnit": PPU, "comment": "the tube's strainer nozzle",
                   "layers": [{"name": "cage", "shape": "roundrect", "rect": [4, 4, 52, 42], "radius": 10,
                               "color": "graphite+30", "outline": {"width": 3, "color": "graphite"}},
                              {"name": "slits", "shape": "line", "points": [[10, 14], [50, 14]], "width": 3,
                               "color": "graphite", "repeat": {"count": 3, "offset": [0, 10]}}]}
    a["nozzle_water"] = {"size": [60, 50], "pixelsPerUnit": PPU, "comment": "murky water in the nozzle",
                         "layers": [{"name": "water", "shape": "roundrect", "rect": [8, 8, 44, 34], "radius": 8,
                                     "color": "#6E7B3A/90"}]}
    a["bucket"] = {"size": [190, 180], "pixelsPerUnit": PPU, "shadow": True, "comment": "a red plastic bucket",
                   "layers": [{"name": "bucket", "shape": "polygon", "points": [[10, 20], [180, 20], [160, 176],
                                                                                [30, 176]],
                               "gradient": ["red+20", "red-25"], "outline": {"width": 5, "color": "red-55"}},
                              {"name": "rim", "shape": "roundrect", "rect": [0, 10, 190, 22], "radius": 8,
                               "color": "red-10"}]}
    a["bucket_water"] = {"size": [170, 60], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "comment": "water in the bucket",
                         "layers": [{"name": "water", "shape": "ellipse", "center": [85, 30], "radii": [80, 24],
                                     "color": "#6E7B3A"}]}
    a["bucket_clean"] = {"size": [170, 60], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0],
                         "comment": "clean water in the bucket",
                         "layers": [{"name": "water", "shape": "ellipse", "center": [85, 30], "radii": [80, 24],
                                     "color": "#6FC3E8"}]}
    a["stream"] = {"size": [30, 120], "pixelsPerUnit": PPU, "comment": "water pouring from the hose",
                   "layers": [{"name": "stream", "shape": "roundrect", "rect": [6, 0, 18, 120], "radius": 9,
                               "color": "#8A9A5A/85"}]}
    icon = {"size": [256, 256], "pixelsPerUnit": 200}

    def icon_of(comment, inc, extra=()):
        return {**icon, "comment": "HUD icon: " + comment, "layers": [{"include": inc, "fit": [24, 24, 208, 208]}] +
                list(extra)}

    def badge(color):
        return [{"name": "badge", "shape": "circle", "center": [206, 206], "radius": 34, "color": color,
                 "outline": {"width": 6, "color": "purewhite"}}]
    a["icon_spray1"] = icon_of("the blue insect spray", "art:icons/insectspray", badge("blue"))
    a["icon_spray2"] = icon_of("the orange insect spray", "art:icons/insectspray", badge("orange"))
    a["icon_foam3"] = icon_of("the blue foam can", "art:icons/foam1", badge("blue"))
    a["icon_tube"] = icon_of("the tube light", own("tube_old"))
    a["icon_pump"] = icon_of("the water pump", own("motor"))
    a["icon_sand"] = icon_of("the sand bag", own("sandbag"))
    a["icon_castle"] = icon_of("the decorations", own("castle"))
    a["icon_fish"] = icon_of("the fish bowl", own("bowl"))
    return a


# ---------------------------------------------------------------- scene pieces

def static(id_, name, art, order, pos=(0, 0, 0), active=True, color=None, scale=None):
    return node(id_, name, pos, comps=[sprite(art, order, color)], active=active, scale=scale)


def anim(clips, state):
    """A switched-off animator of one state (a pump's flow, the hose's lowering)."""
    return disabled(comp("Animator", clips=clips, states=[{"name": state, "clip": clips[0]["name"]}],
                         defaultState=state))


def clip(name, length, tracks, loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": (list(v) + [0, 0, 0, 0])[:4]}
                                                     for t, v in keys]}


def spider(i, x, y):
    """A spider on the hood: its outline pulses, the spray's head knocks it off and it counts."""
    sid = "spider%d" % i
    return node(sid, "Spider%d" % i, (x, y, 0), comps=[
        disabled(circle(0.3)),
        comp("PathAnimation", waypoints=[[0.25, 0.05, 0], [0, 0.1, 0], [-0.25, 0, 0], [0, 0, 0]], relative=True,
             autoplay=True, loops=-1, duration=3 + i, ease="Linear", pathType="CatmullRom"),
        comp("CollisionActionHandler", triggerObject=ref("spray0_tip"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[round(x * 1.3, 3), -6.5, 0], changeRotAction=True,
             targetRotation=[0, 0, 200], animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             onTriggerAction=[bind("level", "SpiderRemovedStep1", "Level27")],
             PlaySfx=[bind("level", "SpiderSfxPlay", "Level27")])],
        children=[node(sid + "_art", "Art", comps=[hint_sprite(own("spider"), 7), pulse()])], scale=0.9)


def cleaner(id_, name, art, surfaces, done, loop, frame, pos=(WAIT_X, TOOL_Y, 0), color=None, extra_done=()):
    """A cleaning tool waiting off screen, input off, its camera follow authored off over the step's framing."""
    n = wiper(id_, name, art, surfaces, [bind("level", done, "Level27")] + list(extra_done), loop, pos, TOOL_SCALE,
              CLAMP, collider=(1.1, 1.6, 0, 0.8), limit=0.7, tip_radius=0.22)
    if color:
        find_comp(n, "SpriteRenderer")["fields"]["color"] = color
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(n, size, (cx - 0.2, cx + 0.2), (round(cy - 0.2, 3), round(cy + 0.2, 3)))


def spray(id_, name, color):
    """An insect spray: its head knocks spiders off; no scratch work, no follower."""
    return node(id_, name, (WAIT_X, 1.6, 0), comps=[
        sprite("art:tools/insectspray", 20, color), disabled(box(0.9, 1.5, offset=(0.4, -0.7))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), ClampX_L=-2.2,
             ClampX_H=2.2, ClampY_L=-1.0, ClampY_H=3.0),
        audio_source("sound:spray_loop", loop=True)],
        children=[node(id_ + "_tip", "Head", comps=[circle(0.25)])] +
        ([node("spray_mist", "Mist", (-0.2, 0.1, 0), active=False, comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=30, sprite="art:fx/dot",
            startLifetime={"min": 0.3, "max": 0.5}, startSpeed={"min": 0.8, "max": 1.4},
            startSize={"min": 0.05, "max": 0.12}, gravity=0, coneAngle=30, startColor=[0.9, 0.95, 1, 0.7],
            startColorMax=[1, 1, 1, 0.9], maxParticles=30, sortingOrder=25)])] if id_ == "spray0" else []),
        scale=TOOL_SCALE)


def pump(n, clean):
    """One pipe-and-motor phase in its holder (waiting at local x 8): the motor with its switch, a hose from the
    motor to a clamp on the rim and one to the bucket, the clear suction tube that a drag down lowers through
    the clamp into the tank (its nozzle docks at the water and then sits on the pump's trigger)."""
    s = str(n)
    water = "water_clean" if clean else "water_dirty"
    motor_at, clamp_at, bucket_at = (1.25, -3.55), (RAIL_X, TOP + 0.05), (-1.5, -3.75)
    hose_bones = 26
    tip_from, tip_to = (RAIL_X, TOP + 1.1), (RAIL_X, BOTTOM + 0.55)
    # The tank's water level: drained from full (dirty) or filled from empty (clean) over the pump's 4 s.
    level_keys = [(0, (1, 0.04, 1)), (1, (1, 1, 1))] if clean else [(0, (1, 1, 1)), (1, (1, 0.04, 1))]
    bucket_keys = [(0, (1, 1, 1)), (1, (1, 0.1, 1))] if clean else [(0, (1, 0.1, 1)), (1, (1, 1, 1))]
    hose0 = ["hose%s_0_%d" % (s, i) for i in range(hose_bones)]
    hose1 = ["hose%s_1_%d" % (s, i) for i in range(14)]
    hose_water = ["hosew%s_%d" % (s, i) for i in range(hose_bones)]
    nozzle = "nozzle" + s
    tip = "tip" + s
    tip_order = 33  # over the rim; the dock puts it inside the tank
    motor = node("motor" + s, "Motor", motor_at + (0,), comps=[sprite(own("motor"), 40)], children=[
        node("handle" + s, "Handle", (0.35, 0.05, 0), comps=[
            comp("SpriteRenderer", sprite=own("switch"), sortingOrder=41, flipY=True), box(0.7, 0.95),
            audio_source("sound:vacuum_loop", loop=True, volume=0),
            comp("Lvl27MachineToggle", Motor=ref("motor" + s), ToolSource=ref("handle" + s, "AudioSource"),
                 HandleSR=ref("handle" + s, "SpriteRenderer"), ToolCol=ref("pump" + s, "Collider2D"),
                 OnToggle=[bind("level", "MotorOn_" + s, "Level27")])]),
        node("port%s_a" % s, "PortA", (-0.95, 0.55, 0)), node("port%s_b" % s, "PortB", (0.75, 0.55, 0)),
        node("hand" + s, "Hand", (0.75, -0.35, 0), active=False, comps=[sprite("art:ui/hand", 60)], scale=0.6)])
    bucket = node("bucket" + s, "Bucket", bucket_at + (0,), comps=[sprite(own("bucket"), 38)], children=[
        node("bucketw" + s, "Water", (0, -0.6, 0), comps=[
            sprite(own("bucket_clean" if clean else "bucket_water"), 37),
            anim([clip("level", 4, [track("", "localScale", bucket_keys)])], "level")],
            scale=(1, 1 if clean else 0.1, 1)),
        node("bucket_in" + s, "Inlet", (0.2, 0.95, 0)),
        node("stream" + s, "Stream", (0.2, 0.4, 0), active=not clean, comps=[
            sprite(own("stream"), 39, [1, 1, 1, 0]),
            anim([clip("pour", 0.4, [track("", "color.a", [(0, (0.9, 0, 0, 0)), (0.2, (0.5, 0, 0, 0)),
                                                           (0.4, (0.9, 0, 0, 0))])], loop=True)], "pour")])])

    def ring(i, id_, order, art, color=None):
        return node(id_, "Ring%d" % i, comps=[sprite(art, order, color)])
    hoses = node("hoses" + s, "Hoses", children=[
        node("clamp" + s, "Clamp", clamp_at + (0,), comps=[sprite(own("hose"), 32, [0.3, 0.3, 0.3, 1])]),
        node("pipe%s_0" % s, "Hose", comps=[comp("StretchyPipe", startPoint=ref("port%s_a" % s),
                                                 endPoint=ref("clamp" + s), bones=refs(hose0), bendMultiplier=0.25,
                                                 yAxisControl=False)],
             children=[ring(i, b, 30, own("hose")) for i, b in enumerate(hose0)]),
        node("pipe%s_1" % s, "Outlet", comps=[comp("StretchyPipe", startPoint=ref("port%s_b" % s),
                                                   endPoint=ref("bucket_in" + s), bones=refs(hose1),
                                                   bendMultiplier=-0.3, yAxisControl=False)],
             children=[ring(i, b, 30, own("hose")) for i, b in enumerate(hose1)]),
        node("hosewater" + s, "HoseWater", comps=[disabled(comp("PipeBoneMatcher", sourceBones=refs(hose0),
                                                                  targetBones=refs(hose_water)))],
             children=[ring(i, b, 31, own("hose"), [0.45, 0.55, 0.25, 0.55 if not clean else 0.0])
                       for i, b in enumerate(hose_water)], active=not clean)])
    # The suction tube: the grip's drag lowers it (the animation moves it down the rail); its nozzle is the
    # trigger the dock and the pump react to. Its drag is never the player's: the lowering is.
    grip_at = (RAIL_X, TOP + 0.3)
    rel_from = (0, round(tip_from[1] - grip_at[1], 3), 0)
    rel_to = (0, round(tip_to[1] - grip_at[1], 3), 0)
    tube = node(tip, "Tube", rel_from, comps=[
        sprite(own("tube"), 33), circle(0.22),
        comp("BasicDrag", canDrag=False, canReturn=True, ClampX_L=RAIL_X, ClampX_H=RAIL_X, ClampY_L=0.7,
             ClampY_H=3)], children=[
        node("tubew" + s, "Water", comps=[sprite(own("tube_water"), tip_order + 1, [1, 1, 1, 0])]),
        node(nozzle, "Nozzle", comps=[sprite(own("nozzle"), tip_order + 2)], children=[
            node(nozzle + "_w", "Water", comps=[sprite(own("nozzle_water"), tip_order + 3, [1, 1, 1, 0])]),
            node("bubbles" + s, "Bubbles", comps=[comp(
                "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=14, sprite="art:fx/bubble",
                startLifetime={"min": 0.5, "max": 0.9}, startSpeed={"min": 0.3, "max": 0.7},
                startSize={"min": 0.06, "max": 0.14}, gravity=-0.2, coneAngle=40, startColor=[1, 1, 1, 0.8],
                startColorMax=[1, 1, 1, 1], maxParticles=20, sortingOrder=tip_order + 4)])])])
    grip = node("grip" + s, "Grip", grip_at + (0,), comps=[
        disabled(box(1.2, 3.6, offset=(0, -0.6))),
        comp("Animator", clips=[clip("lower", 1, [track("Tube", "localPosition", [(0, rel_from), (1, rel_to)])])],
             states=[{"name": "lower", "clip": "lower"}], defaultState="lower"),
        comp("Vorn_AnimControl", animator=ref("grip" + s, "Animator"), animationName="lower", dragUp=False,
             dragSensitivity=420, reverseDuration=1, Indication=ref("grip_hint" + s))], children=[
        node("grip_hint" + s, "Hint", (0.55, 0.4, 0), comps=[sprite("art:ui/hand", 60)], scale=0.55), tube])
    dock = node("dock" + s, "Dock", (RAIL_X, TOP - 0.45, 0), comps=[
        circle(0.3),
        comp("Lvl27TipControl", Target=ref(tip), Pipe=refs(["pipe%s_0" % s, "pipe%s_1" % s], "StretchyPipe"),
             ToolDrag=ref(tip, "BasicDrag"), WaterPump=ref("pump" + s), ToolSR=ref(tip, "SpriteRenderer"),
             ObjsEnable=[ref("ripple" + s)], ObjsDisable=[], isClean=clean)], children=[
        node("ripple" + s, "Ripple", (0, 0.3, 0), active=False, comps=[burst_fx((0.8, 0.9, 1, 1), 10)])])
    flows = [ref("level_" + water, "Animator"), ref("bucketw" + s, "Animator")]
    if not clean:
        flows.append(ref("stream" + s, "Animator"))
    pump_node = node("pump" + s, "Pump", (RAIL_X, BOTTOM + 0.55, 0), active=False, comps=[
        disabled(circle(0.35)),
        audio_source("sound:water_loop", loop=True),
        comp("Lvl27WaterPump", thisTool=ref("grip" + s, "Vorn_AnimControl"), Target=ref(tip),
             IndicationInner=ref("motor_hint" + s), Source=ref("pump" + s, "AudioSource"),
             targetAnimator=flows, Nozzle=ref(nozzle, "SpriteRenderer"),
             DirtyWaterInNozzle=ref(nozzle + "_w", "SpriteRenderer"),
             DirtyWaterInPipe=ref("tubew" + s, "SpriteRenderer"), Particles=ref("bubbles" + s, "ParticleSystem"),
             OnComplete=[bind("level", "Step%sDone" % s, "Level27")], isClean=clean)], children=[
        # While nothing flows: the motor still wants switching on.
        node("motor_hint" + s, "MotorHint", (1.5, -2.9, 0), comps=[sprite("art:ui/hand", 60)], scale=0.5)])
    return node("pipeholder" + s, "Pump" + s, (8, 0, 0), children=[bucket, hoses, motor, grip, dock, pump_node])


def water_level(id_, name, art, full, order):
    """The tank's water, pivot on the floor; the pump's first flow animation drains or fills it over 4 s
    (authored off)."""
    keys = [(0, (1, 1, 1)), (1, (1, 0.04, 1))] if full else [(0, (1, 0.04, 1)), (1, (1, 1, 1))]
    return node("level_" + id_, name, (0, BOTTOM + 0.15, 0), comps=[
        sprite(own(art), order), anim([clip("level", 4, [track("", "localScale", keys)])], "level")],
        scale=(1, 1 if full else 0.04, 1))


def bin_here(pos):
    """The rubbish bin standing at its root (the trash holder brings both in)."""
    b = dustbin(pos, slots=4, scale=1.1)
    b["children"][0]["transform"]["position"] = [0, 0, 0]
    return b


def trash_item(tid, name, art, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep5", "Level27")])
    return node(tid, name, (pos[0], pos[1], 0), comps=[
        disabled(box(0.55, 0.55)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-2.2, ClampX_H=2.4, ClampY_L=-2.6, ClampY_H=2.6)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite(art, 12), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.2)


def level27():
    # ---- the front view ----
    dirty = node("dirty", "Dirty", children=[
        static("gravel_old", "OldGravel", own("gravel_old"), -30, (0, BOTTOM + 0.35, 0)),
        water_level("water_dirty", "DirtyWater", "water_dirty", True, -12),
        surface("scum", "Scum", "scum", -10, tip="net_tip", pos=(0, TOP - 0.45, 0)),
        surface("algae", "Algae", "algae", -8, tip="sponge_tip", pos=(0, TANK_Y, 0)),
        surface("hood_dust", "HoodDust", "hood_dust", 3, tip="duster_tip", pos=(0, TOP + 0.3, 0)),
        static("web", "Web", own("web"), 4, (1.9, TOP + 0.9, 0)),
        node("spiders", "Spiders", children=[spider(i, x, y) for i, (x, y) in enumerate(SPIDERS)]),
    ])
    sand_spot = node("sand_spot", "SandSpot", (0, BOTTOM + 0.6, 0), comps=[box(3.6, 1.0, trigger=True, presses=False)])
    # The rake leans on the cabinet, in view from the clean tank on; the sand bag's drop brings the sand.
    rake = cleaner("rake", "Rake", "art:tools/scraper1", ["sand_mound"], "Step9BDone", "scraper_loop", Z_SAND,
                   pos=(1.8, BOTTOM - 1.0, 0))
    clean = node("clean", "Clean", active=False, children=[
        water_level("water_clean", "CleanWater", "water_clean", False, -12),
        node("sandfill", "SandFill", active=False, children=[
            node("sand", "Sand", (0, BOTTOM + 0.12, 0), comps=[sprite(own("sand"), -28)]),
            surface("sand_mound", "SandMound", "sand_mound", -27, tip="rake_tip", pos=(0, BOTTOM + 0.12, 0)),
            node("sand_puff", "Puff", (0, BOTTOM + 0.5, 0), comps=[burst_fx((0.9, 0.75, 0.4, 1), 14)])]),
        sand_spot, rake,
        node("deco_places", "DecoPlaces", children=[
            node("deco_place%d" % i, "Place%d" % i, (x, BOTTOM + 0.2, 0), comps=[disabled(sprite(own(a), -26))])
            for i, (a, x) in enumerate([("plant", -1.5), ("castle", 0.9), ("shell", -0.4)])]),
        node("deco_spot", "DecoSpot", (0, TANK_Y - 0.3, 0), comps=[box(3.6, 2.4, trigger=True, presses=False)]),
        node("fish_spot", "FishSpot", (0.6, TOP - 0.2, 0), comps=[box(2.6, 1.4, trigger=True, presses=False)]),
        node("fishes", "Fishes", active=False, children=[
            node("fish%d" % i, "Fish%d" % i, (x, y, 0), comps=[
                sprite(own("fish"), -11),
                comp("PathAnimation", waypoints=[[dx, 0.15, 0], [0, 0.3, 0], [-dx, 0.1, 0], [0, 0, 0]],
                     relative=True, autoplay=True, loops=-1, duration=5 + i, ease="Linear", pathType="CatmullRom")],
                 scale=0.8) for i, (x, y, dx) in enumerate([(-1.0, 0.6, 1.2), (0.8, -0.2, -1.0), (0.2, 1.1, 0.8)])]),
        node("airstone", "Bubbles", (1.7, BOTTOM + 0.3, 0), active=False, comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=6, sprite="art:fx/bubble",
            startLifetime={"min": 1.8, "max": 2.6}, startSpeed={"min": 1.1, "max": 1.5},
            startSize={"min": 0.08, "max": 0.16}, gravity=0, coneAngle=8, startColor=[1, 1, 1, 0.8],
            startColorMax=[1, 1, 1, 1], maxParticles=20, sortingOrder=-11)]),
    ])
    view1 = node("view1", "View1", children=[
        static("cabinet", "Cabinet", own("cabinet"), -50, (0, BOTTOM - 1.2, 0)),
        static("tank_back", "TankBack", own("tank_back"), -45, (0, TANK_Y, 0)),
        dirty, clean,
        static("frame", "Frame", own("frame"), 0, (0, TANK_Y, 0)),
        static("hood", "Hood", own("hood"), 2, (0, TOP + 0.3, 0)),
        node("frame_top", "FrameTop", (0, TOP, 0), active=False, comps=[sprite(own("frame_top"), 34)]),
        node("frame_top10", "FrameTop10", (0, TOP, 0), active=False, comps=[sprite(own("frame_top"), 34)]),
        # The old light: pulled anywhere and let go, it flies up out of view (its collider goes with it).
        node("tubelight", "Tubelight", (0, TOP + 0.3, 0), comps=[
            hint_sprite(own("tube_old"), 5), pulse(), disabled(box(4.0, 0.6)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-0.3, ClampX_H=0.3, ClampY_L=TOP - 0.6,
                 ClampY_H=TOP + 0.6),
            audio_source("sound:click")]),
        node("tube_rail", "NewLightRail", (0, TOP + 0.3 - 6, 0), children=[
            node("tube_new", "NewTubelight", (0, 12, 0), active=False, comps=[sprite(own("tube_new"), 5)], children=[
                sparkles("stars", (0, -2.2, 0), spread=1.4, radius=0.9)])]),
    ])
    # ---- the inside view (the empty tank, close) ----
    view2 = node("view2", "View2", active=False, scale=1.1, children=[
        static("cabinet2", "Cabinet", own("cabinet"), -50, (0, BOTTOM - 1.2, 0)),
        static("tank_empty", "TankEmpty", own("tank_empty"), -45, (0, TANK_Y, 0)),
        node("grime", "Grime", (0, TANK_Y, 0), comps=[sprite(own("grime"), 2)]),
        surface("foam", "Foam", "foam", 4, mode="Restore", tip="foam0_tip", pos=(0, TANK_Y, 0)),
        surface("lather", "Lather", "lather", 4, tip="brush_tip", active=False, pos=(0, TANK_Y, 0)),
        surface("suds", "Suds", "suds", 4, tip="shower_tip", active=False, pos=(0, TANK_Y, 0)),
        node("shine", "Shine", (0, TANK_Y, 0), active=False, comps=[sprite(own("shine"), 6, [1, 1, 1, 0])]),
        static("frame2", "Frame", own("frame"), 8, (0, TANK_Y, 0)),
        node("scrub_spots", "ScrubSpots", (0, TANK_Y, 0), active=False, children=[
            node("scrub%d" % i, "Spot%d" % i, (x, y, 0), comps=[
                circle(0.4), comp("PlayParticlesOnCollision", Target=ref("brush_tip"), ParticlePrefab=ref("dirt_fx"))])
            for i, (x, y) in enumerate([(-1.4, 0.8), (0.2, 1.0), (1.4, 0.3), (-0.6, -0.6), (0.9, -0.9)])]),
        node("trashrail", "TrashRail", (-0.7, 0, 0), children=[
            node("trashholder", "TrashHolder", (8, 0, 0), children=[
                node("trash", "Trash", children=[trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)]),
                bin_here((0.2, -2.55, 0))])]),
        # Step switches: each cleaning tool's completion brings the next layer.
        node("switches", "Switches", children=[
            node("sw_" + t, "Switch_" + t, comps=[comp("Activator", target=ref(t))])
            for t in ("lather", "foam", "grime", "scrub_spots", "suds", "tray")]),
    ])
    after_foam = [bind("sw_lather", "Activate", "Activator"), bind("sw_foam", "Deactivate", "Activator"),
                  bind("sw_grime", "Deactivate", "Activator"), bind("sw_scrub_spots", "Activate", "Activator")]
    # ---- the tools ----
    sprays = [spray(i, n, c) for i, n, c in SPRAYS]
    duster = cleaner("duster", "Duster", "art:tools/duster1", ["hood_dust"], "Step2Done", "duster_loop", Z_HOOD)
    net = cleaner("net", "Net", "art:sink23/net", ["scum"], "Step3ADone", "water_loop", Z_TANK)
    net["components"][0]["enabled"] = False
    net["children"] += [node("net_simple", "Simple", comps=[sprite("art:sink23/net", 20)]),
                        node("net_picked", "Picked", active=False, comps=[sprite("art:sink23/net", 20)], children=[
                            node("net_catch", "Catch", (0, 0.1, 0), comps=[sprite(own("scum"), 21)], scale=0.2)])]
    sponge = cleaner("sponge", "Sponge", "art:tools/sponge1", ["algae"], "Step4Done", "sponge_loop", Z_TANK)
    find_comp(sponge, "BasicDrag")["fields"]["canRotateOnPick"] = True
    foams = []
    for (fid, name, art_ref, color) in FOAMS:
        t = cleaner(fid, name, art_ref, ["foam"], "Step6Done", "foam_loop", Z_IN, color=color)
        find_comp(t, "Vorn_Progress")["fields"]["OnScratchComplete"] += after_foam
        foams.append(t)
    brush = cleaner("brush", "Brush", "art:tools/brush3", ["lather"], "Step7Done", "brush_loop", Z_IN,
                    extra_done=[bind("sw_suds", "Activate", "Activator"),
                                bind("sw_scrub_spots", "Deactivate", "Activator")])
    shower = cleaner("shower", "Shower", "art:tools/shower1", ["suds"], "Step8Done", "shower_loop", Z_IN)

    sandbag = node("sandbag", "Sandbag", (WAIT_X, 1.0, 0), comps=[
        hint_sprite(own("sandbag"), 24), pulse(), disabled(box(1.5, 1.8)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-1.2, ClampY_H=2.6),
        comp("Lvl27PlaceSandbag", Tool=ref("sandbag", "BasicDrag"), Detect=ref("sand_spot"), Target=ref("sandfill"),
             Clip="sound:pop", OnCompelete=[bind("level", "Step9ADone", "Level27")])], scale=0.9)
    tray = node("tray", "Tray", (WAIT_X, 0.9, 0), comps=[
        sprite(own("tray"), 22), disabled(box(3.0, 1.6, offset=(0, 0.4))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.2, ClampX_H=1.2, ClampY_L=-0.6, ClampY_H=2.4),
        comp("Lvl27PlaceItems", Tool=ref("tray", "BasicDrag"), Detect=ref("deco_spot"),
             Childs=refs(["tray_plant", "tray_castle", "tray_shell"], "SpriteRenderer"),
             ChildTargets=refs(["deco_place%d" % i for i in range(3)], "SpriteRenderer"), ChildHolder=ref("clean"),
             SandSr=ref("sand", "SpriteRenderer"), SandSpriteNew=own("sand_pebbles"), Clip="sound:pop",
             OnCompelete=[bind("level", "Step9CDone", "Level27"), bind("sw_tray", "Deactivate", "Activator")])],
        children=[
        node("tray_plant", "Plant", (-0.9, 0.2, 0), comps=[sprite(own("plant"), 23)], scale=0.8),
        node("tray_castle", "Castle", (0.05, 0.2, 0), comps=[sprite(own("castle"), 23)], scale=0.8),
        node("tray_shell", "Shell", (0.95, 0.2, 0), comps=[sprite(own("shell"), 23)], scale=0.8)])
    bowl = node("bowl", "FishBowl", (WAIT_X, 2.9, 0), comps=[
        hint_sprite(own("bowl"), 24), pulse(), disabled(box(1.8, 1.8)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=0.6, ClampY_H=3.2),
        comp("Lvl27PlaceFish", Tool=ref("bowl", "BasicDrag"), Detect=ref("fish_spot"), Target=ref("pour_at"),
             Anim=ref("pour"), FishEnable=[ref("fishes")], FishDisable=[], Clip="sound:splash",
             OnCompelete=[bind("level", "Step11Done", "Level27")])])
    pour = node("pour_rail", "PourRail", children=[
        node("pour_at", "PourAt", (0.9, TOP + 0.7, 0)),
        node("pour", "Pour", (0.9, TOP + 0.7, 0), active=False, comps=[sprite(own("bowl_tipped"), 24)], children=[
            node("drops", "Drops", (-0.8, -0.5, 0), comps=[
                sprite(own("drops"), 23),
                comp("Animator", clips=[clip("fall", 0.5, [track("", "localPosition", [(0, (-0.8, -0.4, 0)),
                                                                                    (0.5, (-0.8, -0.9, 0))])],
                                             loop=True)],
                     states=[{"name": "fall", "clip": "fall"}], defaultState="fall")])])])
    tools = node("tools", "Tools", children=sprays + [duster, net, sponge] + foams + [brush, shower, sandbag, tray,
                                                                                      bowl])
    fx = [node("dirt_fx", "DirtPuff", comps=[burst_fx((0.45, 0.36, 0.2, 1), 10)], active=False)]

    spray_ids = [s[0] for s in SPRAYS]
    foam_ids = [f[0] for f in FOAMS]
    insect_set = {"detect_obj": [ref(i + "_tip") for i in spray_ids],
                  "tool_Sprites": ["art:icons/insectspray", own("icon_spray1"), own("icon_spray2")],
                  "tool_list": refs(spray_ids, "BasicDrag")}
    foam_set = {"scratchManager": [{"scratchManager": ref("foam", "ScratchCardManager"),
                                    "brushSizes": [[z, z] for z in (2.2, 2.6, 3.0)]}],
                "tool_Sprites": ["art:icons/foam1", "art:icons/foam2", own("icon_foam3")],
                "tool_list": refs(foam_ids, "BasicDrag"), "tool_tips": [ref(i + "_tip") for i in foam_ids]}
    drags = (spray_ids + ["duster", "tubelight", "net", "sponge"] + [t[0] for t in TRASH] + foam_ids +
             ["brush", "shower", "sandbag", "rake", "tray", "bowl", "tip3", "tip10"])
    scratches = ["hood_dust", "scum", "algae", "foam", "lather", "suds", "sand_mound"]
    icons = ["art:icons/insectspray", "art:icons/duster1", own("icon_tube"), "art:sink23/icon_net", own("icon_pump"),
             "art:icons/sponge1", "art:icons/bin", "art:icons/foam1", "art:icons/brush3", "art:icons/shower1",
             own("icon_sand"), own("icon_castle"), own("icon_pump"), own("icon_fish")]
    f = {
        "levelName": "Level27", "Level_Icon": "art:level_art/level27", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"),
        "AllSources": [], "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"), "CLEAN": ref("clean"), "DIRTY": ref("dirty"),
        "ZoomStep1": Z_HOOD, "ToolStep1": ref("spray0", "BasicDrag"), "ToolStep1Tip": ref("spray_mist"),
        "SpiderClip": "sound:tick",
        "AllSpidersCols": refs(["spider%d" % i for i in range(3)], "Collider2D"),
        "AllSpidersOutlines": refs(["spider%d_art" % i for i in range(3)], "OutlinePulse"),
        "AllCockroachesActions": refs(["spider%d" % i for i in range(3)], "CollisionActionHandler"),
        "spidersTotal": 3, "InsectUnlock1": insect_set,
        "ZoomStep2": Z_HOOD, "ToolStep2": ref("duster", "BasicDrag"),
        "ToolStep2CameraFollow": ref("duster", "Vorn_CameraFollow"), "Step2Col": ref("hood_col"),
        "ZoomStep2B": Z_HOOD, "ToolStep2B": ref("tubelight", "BasicDrag"),
        "ToolStep2B_Source": ref("tubelight", "AudioSource"), "Tubelight": ref("tubelight"),
        "TubelightCol": ref("tubelight", "Collider2D"), "TubelightOutline": ref("tubelight", "OutlinePulse"),
        "TapClip": "sound:whoosh",
        "ZoomStep3A": Z_TANK, "ToolStep3A": ref("net", "BasicDrag"), "ToolStep3A_Simple": ref("net_simple"),
        "ToolStep3B_Picked": ref("net_picked"), "ToolStep3ACameraFollow": ref("net", "Vorn_CameraFollow"),
        "Step3ACol": ref("net_col"),
        "ZoomStep3": Z_PUMP, "PipeHolder": ref("pipeholder3"), "ToolStep3AnimControl": ref("grip3", "Vorn_AnimControl"),
        "ToolStep3Col": ref("grip3", "Collider2D"),
        "Overlays_3": refs(["overlay3"], "SpriteRenderer"), "boneMatcher_3": ref("hosewater3", "PipeBoneMatcher"),
        "Motor_3": ref("motor3"), "HandAnim_3": ref("hand3"), "Motor_3Handle": ref("handle3", "SpriteRenderer"),
        "Motor_3HandleToggle": ref("handle3", "Collider2D"), "Motor_3HandleSource": ref("handle3", "AudioSource"),
        "ZoomStep4": Z_TANK, "ToolStep4": ref("sponge", "BasicDrag"), "Step4Col": ref("glass_col"),
        "FrameTopForWipe": ref("frame_top"),
        "ZoomStep5": Z_IN, "TrashHolder": ref("trashholder"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        "ZoomStep6": Z_IN, "ToolStep6": ref("foam0", "BasicDrag"),
        "ToolStep6CameraFollow": ref("foam0", "Vorn_CameraFollow"), "FoamUnlock6": foam_set,
        "ZoomStep7": Z_IN, "ToolStep7": ref("brush", "BasicDrag"), "Step7Col": ref("scrub_col"),
        "ToolStep7CameraFollow": ref("brush", "Vorn_CameraFollow"),
        "ZoomStep8": Z_IN, "ToolStep8": ref("shower", "BasicDrag"),
        "ToolStep8CameraFollow": ref("shower", "Vorn_CameraFollow"), "CleanLayerSR": ref("shine", "SpriteRenderer"),
        "ZoomStep9A": Z_SAND, "ToolStep9A": ref("sandbag", "BasicDrag"), "Indication_9A": ref("hint9a"),
        "ZoomStep9B": Z_SAND, "ToolStep9B": ref("rake", "BasicDrag"), "Indication_9B": ref("hint9b"),
        "ToolStep9BCameraFollow": ref("rake", "Vorn_CameraFollow"),
        "ZoomStep9": Z_TANK, "ToolStep9": ref("tray", "BasicDrag"),
        "ZoomStep10": Z_PUMP, "PipeHolder_10": ref("pipeholder10"),
        "ToolStep10AnimControl": ref("grip10", "Vorn_AnimControl"), "ToolStep10Col": ref("grip10", "Collider2D"),
        "boneMatcher_10": ref("hosewater10", "PipeBoneMatcher"), "Motor_10": ref("motor10"), "HandAnim_10": ref("hand10"),
        "Motor_10Handle": ref("handle10", "SpriteRenderer"), "Motor_10HandleToggle": ref("handle10", "Collider2D"),
        "Motor_10HandleSource": ref("handle10", "AudioSource"),
        "ObjsEnable": [ref("airstone")], "ObjsDisable": [],
        "FrameTopForWipe_10": ref("frame_top10"),
        "ZoomStep11": Z_TANK, "ToolStep11": ref("bowl", "BasicDrag"), "WaterDropAnimator": ref("drops", "Animator"),
        "Bowl": ref("pour"), "TubelightFixed": ref("tube_new"),
    }
    # The steps' work areas: where a tool's passes make crumbs (none needed beyond their presence).
    cols = node("cols", "StepAreas", children=[
        node("hood_col", "Hood", (0, TOP + 0.3, 0)), node("net_col", "Net", (0, TOP - 0.4, 0)),
        node("glass_col", "Glass", (0, TANK_Y, 0)), node("scrub_col", "Scrub", (0, TANK_Y, 0))])
    hints = [node("hint9a", "SandHint", (0.6, BOTTOM + 0.9, 0), active=False, comps=[sprite("art:ui/hand", 60)],
                  scale=0.6),
             node("hint9b", "RakeHint", (0.5, BOTTOM + 0.7, 0), active=False, comps=[sprite("art:ui/hand", 60)],
                  scale=0.6),
             node("overlay3", "PumpShade", (0, TANK_Y, 0), active=False,
                  comps=[sprite(own("shine"), -9, [1, 1, 1, 0])])]
    return node("level", "Level27", comps=[comp("Level27", **f)], children=[
        backdrop(own("room_wall"), (0, 0, 0)), view1, view2, pump(3, False), pump(10, True), pour,
        tools, cols] + hints + fx)


def outputs():
    out = {"assets/art/fishtank/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level27.prefab"] = level27()
    return out


if __name__ == "__main__":
    main(outputs)

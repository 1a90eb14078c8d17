#!/usr/bin/env python3
"""Level 34, the buried chest (Level34): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level34.prefab, its art under assets/art/chest/ and its
setting art:bg/dig_site. Written by generate.py.

A mound of soil in a meadow hides an old sea chest. The metal detector finds it, the shovel digs it free, the
hook goes onto its ring and the winch of a wooden tripod hauls it out; on the grass the chest is brushed,
unchained with two hammer blows, ground, washed and dried; masking paper goes over the lid's brass plate,
the chest is rolled a fresh red and the paper is peeled away. The chest then opens on its gold."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles, sprite,
                    wiper, zoom, audio_source)

own = art_in("chest")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
CW, CH = 700, 520                # the chest's canvas: 3.5 x 2.6 world units
WAIT_X = 8                       # tools wait off screen right and leave there
TOOL_SCALE = 0.75

BURIED = (0, -1.75)              # the chest in its hole (scale BURIED_SCALE)
BURIED_SCALE = 0.7
LIFTED_Y = 0.35                  # where the winch brings it
CHEST = (0, -1.0)                # the chest on the grass after the lift
TARGET = (0.35, -1.55)           # what the detector must find (the chest's iron, under the soil)
TOP = (0, 2.7)                   # the tripod's pulley
WHEEL = (1.45, 0.55)             # the winch on the tripod's right leg
RING_Y = 0.72                    # the lid's ring over the chest's centre (chest units)
PLATE = (0, 0.8)                 # the lid's brass plate (chest units), where the paper goes

# The HUD covers the top fifth of the screen: framings sit a little above their subject.
MAIN = zoom(0, -0.6, 4.4)
Z1 = zoom(0, -0.9, 4.0)          # the meadow and the mound, for the detector
Z2 = zoom(0, -1.25, 3.2)         # the mound, for the shovel
Z3A = zoom(0, -0.35, 3.3)        # the hook on its tray over the dug-out chest
Z3 = zoom(0.35, 0.35, 4.5)       # the tripod, the winch and the chest coming up
Z_CHEST = zoom(0, -0.55, 3.3)    # the chest on the grass
Z5 = zoom(0, -1.0, 2.4)          # the chain lock

SOIL_CLAMP = dict(ClampX_L=-1.7, ClampX_H=1.7, ClampY_L=-2.6, ClampY_H=-0.8)
CHEST_CLAMP = dict(ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-2.1, ClampY_H=0.2)


# ---------------------------------------------------------------- art

LID = {"name": "lid", "shape": "roundrect", "rect": [24, 24, 652, 190], "radius": 80}
BODY = {"name": "body", "shape": "roundrect", "rect": [34, 196, 632, 300], "radius": 18}
BANDS = [120, 540]               # the iron bands' left edges (40 px wide)


def chest_shape(name, fill, extra=(), comment=""):
    """A layer of the chest's own outline (lid and body) filled with `fill`."""
    k, v = fill
    return {"size": [CW, CH], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{**LID, "name": name + " lid", k: v}, {**BODY, "name": name + " body", k: v}] + list(extra)}


def plate_layer(**fill):
    return {"name": "plate", "shape": "roundrect", "rect": [230, 60, 240, 88], "radius": 18, **fill}


def icon(comment, include, fit):
    return {"size": [256, 256], "pixelsPerUnit": PPU, "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8},
            "comment": "HUD icon: " + comment, "layers": [{"include": include, "fit": fit}]}


def detector(screen):
    return {"size": [320, 900], "pixelsPerUnit": PPU, "pivot": [0.5, 0.07], "shadow": True,
            "comment": "a metal detector held upright: a search coil at the foot, a grey shaft, an arm cuff and a "
                       "control box whose screen shows the signal", "layers": [
        {"name": "detector", "outline": {"width": 8, "color": "graphite"}, "group": [
            {"name": "shaft", "shape": "roundrect", "rect": [146, 120, 28, 640], "radius": 12,
             "gradient": ["steel+30", "steel-10"]},
            {"name": "coil", "shape": "ellipse", "center": [160, 838], "radii": [150, 50], "color": "graphite+30"},
            {"name": "box", "shape": "roundrect", "rect": [96, 330, 128, 110], "radius": 18,
             "gradient": ["yellow+10", "orange"]},
            {"name": "grip", "shape": "roundrect", "rect": [138, 120, 44, 170], "radius": 18, "color": "graphite"},
            {"name": "cuff", "shape": "roundrect", "rect": [110, 30, 100, 90], "radius": 30, "color": "graphite+20"}]},
        {"name": "coil hole", "shape": "ellipse", "center": [160, 838], "radii": [92, 24], "color": "graphite-20"},
        {"name": "screen", "shape": "roundrect", "rect": [118, 352, 84, 46], "radius": 8, "color": screen},
        {"name": "dial", "shape": "circle", "center": [160, 418], "radius": 10, "color": "graphite"},
    ]}


def art():
    a = {}
    a["chest"] = {"size": [CW, CH], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "an old wooden sea chest in side view: domed lid, plank body, two iron bands, a hasp "
                             "with a ring on the lid and a brass plate", "layers": [
        {"name": "chest", "outline": {"width": 9, "color": "wood-70"}, "group": [
            {**LID, "gradient": ["wood+5", "wood-25"]}, {**BODY, "gradient": ["wood-5", "wood-40"]}]},
        {"name": "planks", "shape": "line", "points": [[40, 270], [660, 270]], "width": 5, "color": "wood-55",
         "repeat": {"count": 3, "offset": [0, 70]}},
        {"name": "lid planks", "shape": "line", "points": [[60, 120], [640, 120]], "width": 5, "color": "wood-45"},
        {"name": "seam", "shape": "rect", "rect": [30, 190, 640, 22], "color": "graphite+10"},
        {"name": "bands", "shape": "rect", "rect": [BANDS[0], 30, 40, 462], "color": "graphite+25",
         "outline": {"width": 4, "color": "graphite-20"}, "repeat": {"count": 2, "offset": [BANDS[1] - BANDS[0], 0]}},
        {"name": "rivets", "shape": "circle", "center": [140, 60], "radius": 7, "color": "steel",
         "repeat": {"count": 7, "offset": [0, 66]}},
        {"name": "rivets 2", "shape": "circle", "center": [560, 60], "radius": 7, "color": "steel",
         "repeat": {"count": 7, "offset": [0, 66]}},
        plate_layer(gradient=["yellow+25", "orange-10"], outline={"width": 5, "color": "orange-50"}),
        {"name": "plate star", "shape": "star", "points": 5, "center": [350, 104], "outer": 30, "inner": 13,
         "color": "orange-35"},
        {"name": "hasp", "shape": "roundrect", "rect": [318, 176, 64, 120], "radius": 14, "color": "graphite+15",
         "outline": {"width": 5, "color": "graphite-20"}},
        {"name": "keyhole", "shape": "circle", "center": [350, 250], "radius": 10, "color": "black"},
        {"name": "feet", "shape": "roundrect", "rect": [50, 488, 90, 26], "radius": 8, "color": "graphite",
         "repeat": {"count": 2, "offset": [510, 0]}},
    ]}
    a["ring"] = {"size": [120, 110], "pixelsPerUnit": PPU, "comment": "an iron lifting ring on the lid",
                 "layers": [{"name": "ring", "shape": "ring", "center": [60, 50], "inner": 28, "outer": 42,
                             "color": "graphite+30", "outline": {"width": 4, "color": "graphite-30"}},
                            {"name": "staple", "shape": "roundrect", "rect": [44, 86, 32, 20], "radius": 6,
                             "color": "graphite"}]}
    a["ring_front"] = {"size": [120, 110], "pixelsPerUnit": PPU,
                       "comment": "the front half of the ring, drawn over the hook through it",
                       "layers": [{"name": "front", "shape": "ring", "center": [60, 50], "inner": 28, "outer": 42,
                                   "arc": [90, 270], "color": "graphite+30",
                                   "outline": {"width": 4, "color": "graphite-30"}}]}
    a["mud"] = chest_shape("mud", ("fill", noise(["mud-5", "mud-40"], 26, 0.28, 0.97, 341, 0.05, 3)),
                           comment="thick wet mud caked on the chest from the ground")
    a["rust"] = {"size": [CW, CH], "pixelsPerUnit": PPU, "comment": "rust eating the iron bands, the hasp and seam",
                 "layers": [
        {"name": "bands", "shape": "rect", "rect": [BANDS[0] - 6, 26, 52, 470],
         "fill": noise(["rust+15", "rust-35"], 12, 0.25, 0.98, 342, 0.05, 3),
         "repeat": {"count": 2, "offset": [BANDS[1] - BANDS[0], 0]}},
        {"name": "seam", "shape": "rect", "rect": [30, 186, 640, 30],
         "fill": noise(["rust+10", "rust-30"], 12, 0.3, 0.95, 343, 0.05, 3)},
        {"name": "hasp", "shape": "roundrect", "rect": [312, 170, 76, 132], "radius": 14,
         "fill": noise(["rust+20", "rust-40"], 10, 0.2, 0.98, 344, 0.05, 3)}]}
    a["dust"] = chest_shape("dust", ("fill", noise(["dust+35", "dust+10"], 40, 0.15, 0.85, 345, 0.1, 3)),
                            comment="grey grinding dust over the whole chest")
    drops = [{"name": "drops %d" % i, "shape": "ellipse", "center": [70 + 40 * i, 60 + 30 * (i % 3)], "radii": [12, 17],
              "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"},
              "repeat": {"count": 6, "offset": [14, 72]}} for i in range(14)]
    a["drops"] = chest_shape("wet", ("color", "sky+30/45"), drops, comment="water beads and a wet sheen")
    # The fresh paint has the brass plate cut out: the paper keeps it bare.
    a["paint"] = chest_shape("paint", ("gradient", ["red+20", "red-25"]), [
        {"name": "bands", "shape": "rect", "rect": [BANDS[0], 30, 40, 462], "color": "graphite-10",
         "repeat": {"count": 2, "offset": [BANDS[1] - BANDS[0], 0]}},
        {"name": "seam", "shape": "rect", "rect": [30, 190, 640, 22], "color": "graphite-10"},
        {"name": "gloss", "shape": "roundrect", "rect": [70, 44, 560, 18], "radius": 9, "color": "purewhite/45"},
        {"name": "hasp", "shape": "roundrect", "rect": [318, 176, 64, 120], "radius": 14, "color": "yellow+10",
         "outline": {"width": 5, "color": "orange-40"}},
        {"name": "keyhole", "shape": "circle", "center": [350, 250], "radius": 10, "color": "black"},
        {**plate_layer(color="black"), "blend": "erase"}], comment="a fresh coat of bright red paint, the iron "
                                                                       "bands black, the hasp brass")
    a["paint_hint"] = chest_shape("hint", ("color", "purewhite/25"), comment="a pale glow where the paint goes")
    a["chest_open"] = {"size": [CW, 700], "pixelsPerUnit": PPU, "pivot": [0.5, 260 / 700], "shadow": True,
                       "comment": "the restored red chest standing open, heaped with gold coins and a pearl string",
                       "layers": [
        {"name": "lid inside", "shape": "roundrect", "rect": [40, 20, 620, 200], "radius": 60,
         "gradient": ["red-45", "red-20"], "outline": {"width": 9, "color": "wood-70"}},
        {"name": "gold", "shape": "ellipse", "center": [350, 250], "radii": [300, 80], "gradient": ["yellow+40", "orange"],
         "outline": {"width": 6, "color": "orange-45"}},
        {"name": "coins", "shape": "circle", "center": [130, 230], "radius": 26, "color": "yellow+20",
         "outline": {"width": 4, "color": "orange-40"}, "repeat": {"count": 8, "offset": [62, 6]}},
        {"name": "coins 2", "shape": "circle", "center": [170, 270], "radius": 22, "color": "yellow",
         "outline": {"width": 4, "color": "orange-40"}, "repeat": {"count": 7, "offset": [62, -5]}},
        {"name": "pearls", "shape": "circle", "center": [210, 210], "radius": 9, "color": "purewhite",
         "outline": {"width": 2, "color": "steel"}, "repeat": {"count": 12, "offset": [22, 4]}},
        {"name": "body", "shape": "roundrect", "rect": [34, 290, 632, 300], "radius": 18, "gradient": ["red+15", "red-25"],
         "outline": {"width": 9, "color": "wood-70"}},
        {"name": "bands", "shape": "rect", "rect": [BANDS[0], 290, 40, 300], "color": "graphite-10",
         "repeat": {"count": 2, "offset": [BANDS[1] - BANDS[0], 0]}},
        {"name": "hasp", "shape": "roundrect", "rect": [318, 290, 64, 90], "radius": 14, "color": "yellow+10",
         "outline": {"width": 5, "color": "orange-40"}},
        {"name": "feet", "shape": "roundrect", "rect": [50, 584, 90, 26], "radius": 8, "color": "graphite",
         "repeat": {"count": 2, "offset": [510, 0]}}]}
    a["soil"] = {"size": [760, 520], "pixelsPerUnit": PPU, "comment": "a mound of loose dark soil heaped over a hole",
                 "layers": [
        {"name": "mound", "shape": "ellipse", "center": [380, 270], "radii": [370, 240],
         "gradient": ["#7A5A36", "#4E3620"]},
        {"name": "clods", "shape": "circle", "center": [120, 220], "radius": 34, "color": "#5C4128",
         "outline": {"width": 5, "color": "#3E2A17"}, "repeat": {"count": 6, "offset": [100, 26]}},
        {"name": "crumbs", "shape": "ellipse", "center": [380, 270], "radii": [330, 200],
         "fill": noise(["#8E6B43", "#3E2A17"], 10, 0.5, 0.8, 346, 0.05, 3)},
        {"name": "sprigs", "shape": "line", "points": [[300, 80], [290, 40]], "width": 8, "color": "green-20",
         "repeat": {"count": 3, "offset": [60, 10]}}]}
    a["hole"] = {"size": [760, 560], "pixelsPerUnit": PPU, "comment": "a freshly dug hole with a rim of turned earth",
                 "layers": [
        {"name": "rim", "shape": "ellipse", "center": [380, 300], "radii": [370, 250], "color": "#6E4F30"},
        {"name": "pit", "shape": "ellipse", "center": [380, 310], "radii": [320, 220], "gradient": ["#2E1E10", "#4A331E"]}]}
    a["hole_front"] = {"size": [760, 560], "pixelsPerUnit": PPU, "comment": "the near lip of the hole, over the chest",
                       "layers": [
        {"name": "lip", "shape": "ellipse", "center": [380, 470], "radii": [370, 90], "color": "#6E4F30"},
        {"name": "grass", "shape": "ellipse", "center": [380, 530], "radii": [380, 40], "color": "#86C070"}]}
    a["detector_0"] = detector("graphite+40")
    a["detector_1"] = detector("yellow+30")
    a["detector_2"] = detector("green+20")
    a["glow"] = {"size": [260, 160], "pixelsPerUnit": PPU, "comment": "the detector's green signal glow",
                 "layers": [{"name": "glow", "shape": "ellipse", "center": [130, 80], "radii": [126, 76],
                             "fill": {"type": "radial", "colors": ["green+50", "green/0"]}}]}
    a["shovel"] = {"size": [220, 860], "pixelsPerUnit": PPU, "pivot": [0.5, 0.08], "shadow": True,
                   "comment": "a garden spade held upright: steel blade at the foot, wooden shaft, a D grip",
                   "layers": [
        {"name": "spade", "outline": {"width": 8, "color": "graphite"}, "group": [
            {"name": "shaft", "shape": "roundrect", "rect": [94, 110, 32, 560], "radius": 14, "gradient": ["wood+20", "wood-20"]},
            {"name": "grip", "shape": "roundrect", "rect": [54, 30, 112, 90], "radius": 34, "color": "wood-10"},
            {"name": "blade", "shape": "polygon", "points": [[40, 650], [180, 650], [176, 770], [110, 840], [44, 770]],
             "round": 10, "gradient": ["steel+40", "steel-10"]}]},
        {"name": "grip hole", "shape": "roundrect", "rect": [78, 52, 64, 42], "radius": 18, "color": "graphite-10"},
        {"name": "edge", "shape": "line", "points": [[60, 760], [110, 820], [160, 760]], "width": 6, "color": "purewhite/70"}]}
    a["hook"] = {"size": [180, 320], "pixelsPerUnit": PPU, "pivot": [0.5, 0.2], "shadow": True,
                 "comment": "a steel lifting hook on a short length of rope", "layers": [
        {"name": "rope", "shape": "line", "points": [[90, 0], [90, 120]], "width": 16, "color": "#C9A46A"},
        {"name": "hook", "outline": {"width": 7, "color": "graphite"}, "group": [
            {"name": "eye", "shape": "ring", "center": [90, 130], "inner": 10, "outer": 24, "color": "steel"},
            {"name": "shank", "shape": "roundrect", "rect": [80, 140, 20, 90], "radius": 8, "color": "steel+20"},
            {"name": "bend", "shape": "ring", "center": [70, 240], "inner": 18, "outer": 34, "arc": [90, 330],
             "color": "steel+20"}]}]}
    a["tray"] = {"size": [520, 120], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a small wooden plank the hook lies on", "layers": [
        {"name": "plank", "shape": "roundrect", "rect": [10, 30, 500, 70], "radius": 16, "gradient": ["wood+25", "wood-15"],
         "outline": {"width": 6, "color": "wood-60"}}]}
    a["tripod"] = {"size": [900, 1000], "pixelsPerUnit": PPU, "pivot": [0.5, 0.93],
                   "comment": "a wooden lifting tripod over the hole with a pulley block at its top", "layers": [
        {"name": "legs", "outline": {"width": 7, "color": "wood-70"}, "group": [
            {"name": "left", "shape": "polygon", "points": [[430, 60], [470, 60], [90, 990], [40, 990]], "color": "wood-10"},
            {"name": "right", "shape": "polygon", "points": [[430, 60], [470, 60], [860, 990], [810, 990]], "color": "wood-10"}]},
        {"name": "block", "shape": "roundrect", "rect": [410, 30, 80, 110], "radius": 20, "color": "graphite+20",
         "outline": {"width": 6, "color": "graphite-20"}},
        {"name": "sheave", "shape": "circle", "center": [450, 70], "radius": 26, "color": "steel",
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "lashing", "shape": "line", "points": [[420, 150], [480, 150]], "width": 14, "color": "#C9A46A"}]}
    a["rope"] = {"size": [40, 400], "pixelsPerUnit": PPU, "pivot": [0.5, 1],
                 "comment": "a hanging rope, twisted strands", "layers": [
        {"name": "rope", "shape": "rect", "rect": [12, 0, 16, 400], "color": "#C9A46A"},
        {"name": "twist", "shape": "line", "points": [[12, 10], [28, 30]], "width": 4, "color": "#9C7A45",
         "repeat": {"count": 19, "offset": [0, 20]}}]}
    a["rope_b"] = {"size": [40, 400], "pixelsPerUnit": PPU, "pivot": [0.5, 1],
                   "comment": "the same rope a half twist on (the loop of a running rope)", "layers": [
        {"name": "rope", "shape": "rect", "rect": [12, 0, 16, 400], "color": "#C9A46A"},
        {"name": "twist", "shape": "line", "points": [[12, 20], [28, 40]], "width": 4, "color": "#9C7A45",
         "repeat": {"count": 18, "offset": [0, 20]}}]}
    a["wheel"] = {"size": [360, 360], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a winch wheel with spokes and a rope drum", "layers": [
        {"name": "rim", "shape": "ring", "center": [180, 180], "inner": 140, "outer": 172, "color": "wood-15",
         "outline": {"width": 6, "color": "wood-65"}},
        {"name": "spokes", "shape": "line", "points": [[180, 20], [180, 340]], "width": 20, "color": "wood-25",
         "repeat": {"count": 4, "rotation": 45}, "origin": [180, 180]},
        {"name": "drum", "shape": "circle", "center": [180, 180], "radius": 56, "color": "#C9A46A",
         "outline": {"width": 6, "color": "wood-60"}},
        {"name": "axle", "shape": "circle", "center": [180, 180], "radius": 18, "color": "graphite"}]}
    a["handle"] = {"size": [300, 90], "pixelsPerUnit": PPU, "pivot": [45 / 300, 0.5], "shadow": True,
                   "comment": "the winch's crank arm with a red knob (turns about its left end)", "layers": [
        {"name": "arm", "shape": "roundrect", "rect": [20, 32, 240, 26], "radius": 13, "gradient": ["steel+30", "steel-20"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "knob", "shape": "circle", "center": [250, 45], "radius": 36, "gradient": ["red+20", "red-20"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "boss", "shape": "circle", "center": [45, 45], "radius": 22, "color": "steel-30",
         "outline": {"width": 5, "color": "graphite"}}]}
    a["link"] = {"size": [100, 64], "pixelsPerUnit": PPU, "comment": "one rusty chain link",
                 "layers": [{"name": "link", "shape": "ring", "center": [50, 32], "inner": 12, "outer": 26,
                             "color": "#7C6A5A", "outline": {"width": 4, "color": "graphite"}, "scale": [1.6, 1]}]}
    a["padlock"] = {"size": [180, 220], "pixelsPerUnit": PPU, "shadow": True, "comment": "a heavy rusty padlock",
                    "layers": [
        {"name": "shackle", "shape": "ring", "center": [90, 80], "inner": 40, "outer": 58, "arc": [270, 90],
         "color": "steel", "outline": {"width": 5, "color": "graphite"}},
        {"name": "body", "shape": "roundrect", "rect": [20, 80, 140, 120], "radius": 20,
         "fill": noise(["rust+10", "#8A6A40"], 14, 0.3, 1, 347, 0.1, 3), "outline": {"width": 6, "color": "graphite"}},
        {"name": "keyhole", "shape": "circle", "center": [90, 132], "radius": 12, "color": "black"}]}
    a["paper"] = {"size": [520, 220], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a sheet of tan masking paper with blue tape along its edges", "layers": [
        {"name": "sheet", "shape": "roundrect", "rect": [10, 10, 500, 200], "radius": 10, "gradient": ["#F3E2BE", "#E2C998"],
         "outline": {"width": 6, "color": "#A8895A"}},
        {"name": "tape", "shape": "rect", "rect": [10, 10, 500, 26], "color": "blue+40"},
        {"name": "tape 2", "shape": "rect", "rect": [10, 184, 500, 26], "color": "blue+40"},
        {"name": "crease", "shape": "line", "points": [[60, 110], [460, 100]], "width": 4, "color": "#C7AC7C"}]}
    a["paper_target"] = {"size": [300, 140], "pixelsPerUnit": PPU, "comment": "where the paper goes: a dashed frame",
                         "layers": [{"name": "frame", "shape": "roundrect", "rect": [10, 10, 280, 120], "radius": 18,
                                     "color": "purewhite/30", "outline": {"width": 8, "color": "purewhite/85"}}]}
    a["paper_crunch"] = {"size": [200, 200], "pixelsPerUnit": PPU, "shadow": True,
                         "comment": "the masking paper crumpled into a ball, red paint on it", "layers": [
        {"name": "ball", "shape": "polygon", "points": [[40, 60], [100, 20], [170, 50], [180, 130], [120, 180], [40, 160],
                                                        [20, 110]], "round": 14, "color": "#EAD3A8",
         "outline": {"width": 6, "color": "#A8895A"}},
        {"name": "paint", "shape": "polygon", "points": [[100, 40], [160, 70], [150, 120], [96, 96]], "round": 8,
         "color": "red"},
        {"name": "folds", "shape": "line", "points": [[50, 100], [100, 90], [130, 140]], "width": 5, "color": "#B89866"}]}
    a["paper_paint"] = {"size": [520, 220], "pixelsPerUnit": PPU, "comment": "red paint rolled over the masking paper",
                        "layers": [{"name": "paint", "shape": "roundrect", "rect": [14, 14, 492, 192], "radius": 8,
                                    "color": "red-10"}]}
    a["haze"] = {"size": [800, 300], "pixelsPerUnit": PPU, "comment": "a low cloud of dust from the hole",
                 "layers": [{"name": "haze", "shape": "ellipse", "center": [400, 150], "radii": [390, 140],
                             "fill": {"type": "radial", "colors": ["dust+50/45", "dust+50/0"]}}]}
    a["shadow"] = {"size": [800, 120], "pixelsPerUnit": PPU, "comment": "the chest's soft contact shadow",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [400, 60], "radii": [390, 50],
                               "fill": {"type": "radial", "colors": ["black/40", "black/0"]}}]}
    a["hand"] = {"size": [160, 200], "pixelsPerUnit": PPU, "comment": "a hint hand pointing down to drag",
                 "layers": [{"name": "hand", "outline": {"width": 6, "color": "graphite"}, "group": [
                     {"name": "palm", "shape": "roundrect", "rect": [30, 70, 100, 100], "radius": 34, "color": "purewhite"},
                     {"name": "finger", "shape": "roundrect", "rect": [60, 10, 36, 100], "radius": 18, "color": "purewhite"}]}]}
    a["icon_detector"] = icon("the metal detector", own("detector_2"), [72, 8, 112, 240])
    a["icon_shovel"] = icon("the spade", own("shovel"), [72, 8, 112, 240])
    a["icon_hook"] = icon("the hook", own("hook"), [60, 16, 136, 224])
    a["icon_hammer"] = icon("the hammer", "art:car/hammer", [70, 12, 116, 232])
    a["icon_paper"] = icon("the masking paper", own("paper"), [10, 76, 236, 104])
    a["icon_peel"] = icon("the paper peeled off", own("paper_crunch"), [28, 28, 200, 200])
    return a


def bg():
    return {"size": [420, 660], "pixelsPerUnit": 30, "pivot": [0.5, 0.5],
            "comment": "a quiet meadow by the sea: pale sky, a far blue strip of sea, low dunes, a wide grassy field",
            "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 420, 300], "gradient": ["#BFE1F7", "#E8F4FB"]},
        {"name": "sea", "shape": "rect", "rect": [0, 236, 420, 34], "gradient": ["#8CC8E8", "#A9D8EF"]},
        {"name": "dunes", "shape": "ellipse", "center": [110, 282], "radii": [190, 30], "color": "#E9DDB4"},
        {"name": "dunes 2", "shape": "ellipse", "center": [340, 286], "radii": [170, 26], "color": "#E3D5A8"},
        {"name": "field", "shape": "rect", "rect": [0, 290, 420, 370], "gradient": ["#A8D490", "#86BC70"]},
        {"name": "bush", "shape": "ellipse", "center": [30, 300], "radii": [70, 30], "color": "#93C47D"},
        {"name": "bush 2", "shape": "ellipse", "center": [400, 306], "radii": [60, 26], "color": "#93C47D"},
        {"name": "tufts", "shape": "ellipse", "center": [60, 470], "radii": [30, 8], "color": "#7DB066",
         "repeat": {"count": 5, "offset": [75, 38]}}]}


# ---------------------------------------------------------------- pieces

def key(t, v):
    return {"time": t, "value": list(v) + [0] * (4 - len(v))}


def cleaner(id_, name, art_ref, surfaces, done, loop, y, clamp, zm):
    """A cleaning tool waiting off screen at world x 8, input off, its camera follow authored disabled."""
    n = wiper(id_, name, art_ref, surfaces, [bind("level", done, "Level34")], loop, (WAIT_X, y, 0), TOOL_SCALE, clamp,
              collider=(1.2, 1.8, 0, 0.9), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = zm["CameraPos"], zm["CameraFOV"]
    return follow_over(n, size, (cx - 0.15, cx + 0.15), (cy - 0.15, cy + 0.15))


def puffs(id_, name, tip, fx, spots):
    """A step's collider object: spots that puff once when the tool's tip first passes (authored active; the
    level hides it on the first frame and shows it when the tool arrives)."""
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.35), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def detector_tool():
    sparks = comp("ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=5,
                  startLifetime={"min": 0.2, "max": 0.45}, startSpeed={"min": 0.6, "max": 1.6},
                  startSize={"min": 0.03, "max": 0.07}, gravity=0.2, startColor=[0.6, 1, 0.5, 1],
                  startColorMax=[1, 1, 0.7, 1], coneAngle=70, maxParticles=30, sortingOrder=31)
    tip = node("detector_tip", "Tip", comps=[
        disabled(circle(0.22)),
        comp("Lvl34MetalDetector", ToolDrag=ref("detector", "BasicDrag"), Target=ref("target"),
             TipCol=ref("detector_tip", "Collider2D"), LightGreen=ref("detector_glow", "SpriteRenderer"),
             ShockParticles=ref("detector_sparks", "ParticleSystem"), Tool=ref("detector", "SpriteRenderer"),
             ToolSprites=[own("detector_%d" % i) for i in range(3)], OnComplete=[bind("level", "Step1Done", "Level34")],
             TrackingClip="sound:tick", TrackedSource=ref("detector_loop", "AudioSource"))],
        children=[node("detector_glow", "Glow", comps=[sprite(own("glow"), 21, [1, 1, 1, 0])]),
                  node("detector_sparks", "Sparks", comps=[sparks]),
                  node("detector_loop", "LockTone", comps=[audio_source("sound:sparkle", loop=True)])])
    return node("detector", "Detector", (WAIT_X, -0.6, 0), comps=[
        sprite(own("detector_0"), 20), disabled(box(0.9, 2.6, offset=(0, 1.5))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-2.4, ClampY_H=-0.4),
        disabled(comp("Vorn_CameraFollow", Tool=ref("detector", "BasicDrag"), FOV=Z1["CameraFOV"], X_L=-0.2, X_R=0.2,
                      Y_L=-1.0, Y_H=-0.8))], children=[tip], scale=0.7)


def hook_cart():
    """The plank that brings the hook in (ToolStep3), waiting off screen; the hook swings idly on it."""
    # The idle swing turns the hook's picture, not the hook: a hook being turned is never "still moving".
    hook = node("hook", "Hook", (-0.5, 0.1, 0), comps=[
        disabled(box(0.5, 0.9, offset=(0, 0.3))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-1.4, ClampY_H=1.4),
        comp("TweenAnimation", target=ref("hook_art"), type="LocalRotate", endValue=[0, 0, 8], duration=0.8, loops=-1,
             loopType="Yoyo", ease="InOutSine"),
        comp("Lvl34HookPlace", Anim=ref("hook", "TweenAnimation"), Tool=ref("hook", "BasicDrag"), Target=ref("ring"),
             HookOutline=ref("hook_art", "OutlinePulse"), RingMask=ref("ring_mask"), Clip="sound:pop", ClipDelay=0.3,
             OnComplete=[bind("level", "HookPlaced_3", "Level34")])], children=[
        node("hook_art", "Art", comps=[hint_sprite(own("hook"), 24), pulse()])])
    hint = node("hook_hint", "Hint", (-0.5, 1.0, 0), comps=[sprite(own("hand"), 30)], active=False, scale=0.9)
    return node("hookrig", "HookRig", (0, 0.75, 0), children=[
        node("hookcart", "HookCart", (WAIT_X, 0, 0), comps=[sprite(own("tray"), 22)], children=[hook, hint])])


def pulley():
    """The tripod with its winch (hidden until the hook is on): the winch's crank scrubs the lift."""
    rope_len = TOP[1] - (BURIED[1] + RING_Y * BURIED_SCALE)
    ropes = [own("rope"), own("rope_b")]
    dust = comp("ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=18,
                startLifetime={"min": 0.4, "max": 0.8}, startSpeed={"min": 0.4, "max": 1.2},
                startSize={"min": 0.06, "max": 0.14}, gravity=-0.05, startColor=[0.72, 0.6, 0.45, 0.9],
                startColorMax=[0.85, 0.75, 0.6, 0.9], coneAngle=60, radius=1.0, maxParticles=40,
                sortingOrder=1)
    wheel = node("wheel", "Wheel", (WHEEL[0], WHEEL[1], 0), comps=[
        sprite(own("wheel"), 3), circle(1.15, trigger=True, presses=True),
        comp("Lvl34PulleyController", animator=ref("site", "Animator"), animationName="Lift",
             handleTransform=ref("handle"), RopesAnim=[ref("rope", "SpriteAnim")],
             DustParticles=[ref("lift_dust", "ParticleSystem")], OnComplete=[bind("level", "Step3Done", "Level34")],
             Indication=ref("crank_hint"), HandleGrabSfx="sound:click",
             HandleRotationSource=ref("wheel_click", "AudioSource"), RopePullingSource=ref("rope_sound", "AudioSource"),
             HandleReleasedSource=ref("slip_sound", "AudioSource"), BoxDropClip="sound:pop")], children=[
        node("handle", "Handle", comps=[sprite(own("handle"), 4)], children=[
            node("knob", "Knob", (1.03, 0, 0))]),
        node("wheel_click", "Click", comps=[audio_source("sound:tick", loop=True)]),
        node("rope_sound", "RopeSound", comps=[audio_source("sound:peel_loop", loop=True, volume=0.6)]),
        node("slip_sound", "SlipSound", comps=[audio_source("sound:whoosh")])], scale=0.8)
    return node("pulley", "Pulley", active=False, children=[
        node("tripod", "Tripod", (TOP[0], TOP[1], 0), comps=[sprite(own("tripod"), 2)]),
        node("rope", "Rope", (TOP[0], TOP[1], 0), comps=[
            sprite(own("rope"), -9), comp("SpriteAnim", SR=ref("rope", "SpriteRenderer"), AllSprites=ropes,
                                          changeSpeed=0.08)], scale=[1, rope_len / 2.0, 1]),
        node("crank_hint", "Hint", (WHEEL[0], WHEEL[1] + 1.0, 0), comps=[sprite("art:car/turn", 30)], scale=0.8),
        node("lift_dust", "Dust", (BURIED[0], BURIED[1] + 0.6, 0), comps=[dust]),
        wheel])


def buried_chest():
    """Chest[0]: the chest in its hole, its ring the hook's target; the lift raises it out."""
    return node("chest0", "Chest0", (BURIED[0], BURIED[1], 0), comps=[sprite(own("chest"), -8)], children=[
        node("ring", "Ring", (0, RING_Y, 0), comps=[sprite(own("ring"), -7), circle(0.3)], children=[
            node("ring_mask", "RingMask", active=False, children=[
                node("ring_hook", "Hook", (0, 0.1, 0), comps=[sprite(own("hook"), -6)], scale=1 / BURIED_SCALE),
                node("ring_front", "Front", comps=[sprite(own("ring_front"), -5)])])])], scale=BURIED_SCALE)


def lift():
    """What the winch moves: the buried chest up to LIFTED_Y and the rope shortened with it."""
    rope_len = TOP[1] - (BURIED[1] + RING_Y * BURIED_SCALE)
    top_len = TOP[1] - (LIFTED_Y + RING_Y * BURIED_SCALE)
    clip = {"name": "Lift", "length": 1, "tracks": [
        {"path": "Chest0", "property": "localPosition", "keys": [key(0, (BURIED[0], BURIED[1], 0)),
                                                                 key(1, (BURIED[0], LIFTED_Y, 0))]},
        {"path": "Pulley/Rope", "property": "localScale.y", "keys": [key(0, (rope_len / 2.0,)), key(1, (top_len / 2.0,))]}]}
    return disabled(comp("Animator", clips=[clip], states=[{"name": "Lift", "clip": "Lift"}], defaultState="Lift"))


def chain():
    """The chain across the chest's front with its padlock; two taps of the hammer break it."""
    left = [(-1.45 + 0.33 * i, 0.25 - 0.16 * i) for i in range(4)]
    right = [(1.45 - 0.33 * i, 0.25 - 0.16 * i) for i in range(4)]
    links = [node("link%d" % i, "Link%d" % i, (x, y, 0), comps=[sprite(own("link"), 16)])
             for i, (x, y) in enumerate(left + right)]
    lock = node("padlock", "Padlock", (0, -0.45, 0), comps=[sprite(own("padlock"), 17)])
    sparks = comp("ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                  bursts=[{"time": 0, "count": 18}], startLifetime={"min": 0.2, "max": 0.5},
                  startSpeed={"min": 1.5, "max": 3.2}, startSize={"min": 0.03, "max": 0.07}, gravity=0.6,
                  startColor=[1, 0.8, 0.3, 1], startColorMax=[1, 1, 0.8, 1], coneAngle=120, maxParticles=36,
                  sortingOrder=31)
    return node("chain", "Chain", comps=[
        disabled(box(1.2, 1.3, offset=(0, -0.35))),
        comp("Lvl34LockDestroy", ChainDestroySfx="sound:pop", Lock=ref("padlock"),
             ChainParts=[ref("link%d" % i) for i in range(4)], ChainParts2=[ref("link%d" % i) for i in range(4, 8)],
             Indication=ref("lock_hint"), OnComplete=[bind("level", "Step5Done", "Level34")], Hammer=ref("hammer"),
             HammerAnimator=ref("hammer", "Animator"), SparkParticles=ref("lock_sparks", "ParticleSystem"),
             ChainParticles=ref("link_fx"))], children=links + [
        lock,
        node("lock_sparks", "Sparks", (0, -0.3, 0), comps=[sparks]),
        node("lock_hint", "Hint", (0, 0.35, 0), comps=[sprite("art:car/arrow", 30)], active=False, scale=0.7),
        hammer()])


def hammer():
    swing = {"name": "Hammer", "length": 0.3, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [key(0, (-60,)), key(0.25, (15,)), key(0.3, (8,))]}]}
    return node("hammer", "Hammer", (0.35, -0.1, 0), comps=[
        sprite("art:car/hammer", 32),
        comp("Animator", clips=[swing], states=[{"name": "Hammer", "clip": "Hammer"}], defaultState="Hammer")],
        active=False, scale=0.9)


def lifted_chest():
    """Chest[1]: the chest on the grass, under its dirt, with the chain, the paper's place and the laid paper."""
    paper = node("paperlaid", "PaperPlaced", (PLATE[0], PLATE[1], 0), active=False, comps=[
        sprite(own("paper"), 22), disabled(box(2.6, 1.1)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-2.4, ClampY_H=1.0)],
        children=[
            surface("paper_paint", "Paint", "paper_paint", 23, mode="Restore", tip="roller_tip"),
            node("paper_crunch", "Crunch", comps=[sprite(own("paper_crunch"), 24)], active=False, scale=1.6),
            node("paper_hint", "Hint", (0.9, 0.8, 0), comps=[sprite(own("hand"), 30)], active=False, scale=1.6)],
        scale=0.5)
    body = node("chestpaint", "ChestPaint", children=[
        node("chest1_art", "Art", comps=[sprite(own("chest"), 5)]),
        surface("paint", "Paint", "paint", 6, mode="Restore", tip="roller_tip"),
        surface("drops", "Drops", "drops", 7, tip="cloth_tip", active=False),
        surface("dust", "Dust", "dust", 8, tip="sponge_tip", active=False),
        surface("rust", "Rust", "rust", 9, tip="grinder_tip", active=False),
        surface("mud", "Mud", "mud", 10, tip="brush_tip"),
        node("paint_hint", "PaintHint", comps=[sprite(own("paint_hint"), 11)], active=False),
        chain(),
        node("paper_target", "PaperTarget", (PLATE[0], PLATE[1], 0), comps=[sprite(own("paper_target"), 20),
                                                                           box(1.2, 0.5, trigger=True, presses=False)],
             active=False),
        paper])
    opened = node("chestanim", "ChestAnim", active=False, comps=[
        comp("TweenAnimation", type="PunchScale", endValue=[0.12, 0.12, 0], duration=0.6, vibrato=6)], children=[
        node("chest_open", "Open", comps=[sprite(own("chest_open"), 5)]),
        sparkles("chest_stars", (0, 0.9, 0), spread=1.0, radius=0.5)])
    return node("chest1", "Chest1", (CHEST[0], CHEST[1], 0), active=False, children=[
        node("chest1_shadow", "Shadow", (0, -1.32, 0), comps=[sprite(own("shadow"), 4)]), body, opened])


def level34():
    a = own
    chest_spots = [(-1.0, -0.6), (0, -0.9), (1.0, -0.6), (-0.8, -1.6), (0.8, -1.6), (0, -0.2)]
    soil_spots = [(-0.9, -1.5), (0, -1.3), (0.9, -1.5), (-0.5, -2.1), (0.5, -2.1)]
    site = node("site", "Site", comps=[lift()], children=[
        node("hole", "Hole", (BURIED[0], BURIED[1] - 0.1, 0), comps=[sprite(a("hole"), -10)], scale=0.9),
        node("haze", "DustBack", (BURIED[0], BURIED[1] + 0.3, 0), comps=[sprite(a("haze"), -9)]),
        buried_chest(),
        node("hole_front", "HoleFront", (BURIED[0], BURIED[1] - 0.1, 0), comps=[sprite(a("hole_front"), -3)], scale=0.9),
        surface("soil", "Soil", "soil", -2, tip="shovel_tip", pos=(BURIED[0], BURIED[1] + 0.1, 0)),
        node("target", "Target", (TARGET[0], TARGET[1], 0), comps=[circle(0.3)]),
        node("arrow", "Arrow", (0, -0.1, 0), comps=[sprite("art:car/arrow", 30)], active=False, scale=0.8),
        puffs("step2col", "DigSpots", "shovel_tip", "soil_fx", soil_spots),
        pulley()])
    chest1 = lifted_chest()

    detector = detector_tool()
    shovel = cleaner("shovel", "Shovel", a("shovel"), ["soil"], "Step2Done", "scraper_loop", -1.5, SOIL_CLAMP, Z2)
    brush = cleaner("brush", "Brush", "art:tools/brush1", ["mud"], "Step4Done", "brush_loop", -1.0, CHEST_CLAMP,
                    Z_CHEST)
    grinder = cleaner("grinder", "Grinder", "art:tools/grinder1", ["rust"], "Step6Done", "grinder_loop", -1.0,
                      CHEST_CLAMP, Z_CHEST)
    sponge = cleaner("sponge", "Sponge", "art:tools/sponge1", ["dust"], "Step7Done", "sponge_loop", -1.0,
                     CHEST_CLAMP, Z_CHEST)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["drops"], "Step8Done", "cloth_loop", -1.0,
                    CHEST_CLAMP, Z_CHEST)
    roller = cleaner("roller", "Roller", "art:tools/paint1", ["paint"], "Step10Done", "paint_loop", -1.0,
                    CHEST_CLAMP, Z_CHEST)
    paper = node("paper", "Paper", (WAIT_X, -2.35, 0), comps=[
        sprite(a("paper"), 25), disabled(box(2.6, 1.1)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-2.5, ClampY_H=0.6),
        comp("Lvl34PlacePaper", Tool=ref("paper", "BasicDrag"), Target=ref("paper_target"), Clip="sound:pop",
             OnComplete=[bind("level", "Step9Done", "Level34")])], children=[
        node("paper_drag_hint", "Hint", (0.6, 0.5, 0), comps=[sprite(a("hand"), 30)], active=False, scale=0.8)])
    tools = [detector, shovel, hook_cart(), brush, grinder, sponge, cloth, paper, roller]
    fx = [node("soil_fx", "SoilPuff", comps=[burst_fx((0.36, 0.25, 0.14, 1), 10)], active=False),
          node("mud_fx", "MudPuff", comps=[burst_fx((0.42, 0.31, 0.16, 1), 10)], active=False),
          node("rust_fx", "RustPuff", comps=[burst_fx((1, 0.6, 0.2, 1), 12)], active=False),
          node("link_fx", "LinkDust", comps=[burst_fx((0.5, 0.42, 0.35, 1), 6)], active=False)]
    cols = [puffs("step4col", "MudSpots", "brush_tip", "mud_fx", chest_spots),
            puffs("step6col", "RustSpots", "grinder_tip", "rust_fx", chest_spots)]

    drags = ["detector", "shovel", "hook", "brush", "grinder", "sponge", "cloth", "paper", "roller", "paperlaid"]
    scratches = ["soil", "mud", "rust", "dust", "drops", "paint", "paper_paint"]
    icons = [a("icon_detector"), a("icon_shovel"), a("icon_hook"), "art:icons/brush1", a("icon_hammer"),
             "art:icons/grinder1", "art:icons/sponge1", "art:icons/cloth1", a("icon_paper"), "art:icons/paint1",
             a("icon_peel")]
    f = {
        "levelName": "Level34", "Level_Icon": "art:level_art/level34", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "ZoomStep1": Z1, "ToolStep1": ref("detector", "BasicDrag"),
        "ToolStep1CameraFollow": ref("detector", "Vorn_CameraFollow"), "Arrow": ref("arrow"),
        "ZoomStep2": Z2, "ToolStep2": ref("shovel", "BasicDrag"),
        "ToolStep2CameraFollow": ref("shovel", "Vorn_CameraFollow"), "Step2Col": ref("step2col"),
        "ZoomStep3a": Z3A, "ZoomStep3": Z3, "HookDrag": ref("hook", "BasicDrag"), "HookIndication": ref("hook_hint"),
        "HookOutline": ref("hook_art", "OutlinePulse"), "ToolStep3": ref("hookcart"), "RingMask": ref("ring_mask"),
        "PulleyAnimator": ref("site", "Animator"), "Pulley": ref("pulley"), "Chest": [ref("chest0"), ref("chest1")],
        "DustBack": ref("haze", "SpriteRenderer"), "CartInClip": "sound:whoosh",
        "ZoomStep4": Z_CHEST, "ToolStep4": ref("brush", "BasicDrag"),
        "ToolStep4CameraFollow": ref("brush", "Vorn_CameraFollow"), "Step4Col": ref("step4col"),
        "ObjsEnable_4": [ref("rust")],
        "ZoomStep5": Z5, "ChainPartCol_5": ref("chain", "Collider2D"), "Indication_5": ref("lock_hint"),
        "ChainPartsSR_5": refs(["link%d" % i for i in range(8)], "SpriteRenderer"),
        "ZoomStep6": Z_CHEST, "ToolStep6": ref("grinder", "BasicDrag"),
        "ToolStep6CameraFollow": ref("grinder", "Vorn_CameraFollow"), "Step6Col": ref("step6col"),
        "ObjsEnable_6": [ref("dust")],
        "ZoomStep7": Z_CHEST, "ToolStep7": ref("sponge", "BasicDrag"),
        "ToolStep7CameraFollow": ref("sponge", "Vorn_CameraFollow"), "ObjsEnable_7": [ref("drops")],
        "ZoomStep8": Z_CHEST, "ToolStep8": ref("cloth", "BasicDrag"),
        "ToolStep8CameraFollow": ref("cloth", "Vorn_CameraFollow"),
        "ZoomStep9": Z_CHEST, "ToolStep9": ref("paper", "BasicDrag"), "ToolStep9Target": ref("paper_target"),
        "PaperPlaced_9": ref("paperlaid"), "HandIndication_9": ref("paper_drag_hint"),
        "ZoomStep10": Z_CHEST, "ToolStep10": ref("roller", "BasicDrag"),
        "ToolStep10CameraFollow": ref("roller", "Vorn_CameraFollow"), "SR_tofade10": ref("paint_hint", "SpriteRenderer"),
        "ObjsEnable_10": [ref("paint_hint")], "ObjsDisable_10": [],
        "ZoomStep10_Complete": Z_CHEST, "PaperDrag_10": ref("paperlaid", "BasicDrag"),
        "PaperIndication_10": ref("paper_hint"), "PaperDragSR_10": ref("paperlaid", "SpriteRenderer"),
        "PaperPainted_10": ref("paper_paint"), "PaperCrunch_10": ref("paper_crunch"), "ChestPaint": ref("chestpaint"),
        "ChestAnim": ref("chestanim"), "PaperRemove": "sound:tape_rip",
    }
    return node("level", "Level34", comps=[comp("Level34", **f)], children=[
        backdrop("art:bg/dig_site", (0, -0.5, 0)), site, chest1] + cols + [
        node("aside", "Aside", (1.9, -3.2, 0)),  # where the peeled paper is pulled to
        node("tools", "Tools", children=tools)] + fx)


def outputs():
    out = {"assets/art/chest/%s.json" % name: doc for name, doc in art().items()}
    out["assets/art/bg/dig_site.json"] = bg()
    out[PACK + "/Assets/BundledLevels/Level34.prefab"] = level34()
    return out


if __name__ == "__main__":
    main(outputs)

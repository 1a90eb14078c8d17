#!/usr/bin/env python3
"""Level 40, the bank vault (Level40): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level40.prefab, and its art under assets/art/vault/.
Written by generate.py.

A neglected vault door in a bank's strong room: dusted, its caution tapes rubbed off, the broken alarm box pulled
off the wall, the door opened with its wheel and the rubbish inside thrown out; the old door's two hinges are
sawn through and the door carried away, the frame's rust flakes scraped and the frame ground clean; a new door
comes in on its holder, is welded at three places, sprayed and polished; the gold bars go back in the trolley
basket, the keypad is wiped in a close-up, and a new alarm box goes on the wall, its light coming on.

Template hazards the level's script lives with, held by this layout:
  - the rubbish bar counts in thirds (the vault is the first): there are exactly two rubbish items;
  - a welding torch is carried to the next one by a local move to that torch's world position: the three
    torches sit under one parent at the origin, unscaled;
  - the saw's new drag bounds at hinge 2 reach it only while the saw is inactive: each saw placement's shown
    objects list hides the loose saw, so it comes back through an activation;
  - the saw's hinge-2 bounds are fixed world values (x -0.55 .. 0.5, y -3.75 .. -0.67): the hinges stand on the
    vertical line x = 0.05, hinge 2 at y -1.7."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles,
                    sprite, wiper, zoom)

own = art_in("vault")
surface = level_surface(own, brush_scale=2.2, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
VAULT = (1.9, 0.0)               # the door's centre
DOOR_W, DOOR_H = 700, 920        # the door's canvas: 3.5 x 4.6 units
FRAME_W, FRAME_H = 880, 1120     # the frame: 4.4 x 5.6 units, its opening 3.6 x 4.8
HINGE_X = 0.05                   # the hinges stand on this vertical line (world)
HINGE_Y = (1.7, -1.7)
ALARM = (3.35, 2.45)             # the alarm box on the frame's top right corner, clear of the HUD
KEYPAD = (4.45, 0.5)             # the keypad on the wall right of the frame
WAIT = 6                         # tools wait this far right of their rails
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-0.1, ClampX_H=3.9, ClampY_L=-2.6, ClampY_H=2.6)

# The HUD covers the top fifth of the screen: framings sit so the door stays below it.
MAIN = zoom(1.9, 0.4, 5.2)
Z_DOOR = zoom(1.9, 0.3, 5.0)     # the whole door for each tool that works on all of it
Z3A = zoom(2.7, 1.6, 3.2)        # the alarm box
Z3 = zoom(1.9, 0.3, 4.6)         # the closed door and its wheel
Z3B = zoom(1.9, -0.9, 4.6)       # the open vault, the bin below
Z4 = zoom(0.9, 0.2, 4.2)         # both hinges
Z4B = zoom(0.5, 1.5, 2.4)        # hinge 1's cut
Z4C = zoom(0.5, -1.6, 2.4)       # hinge 2's cut
Z7 = zoom(0.8, 1.2, 3.0)         # the three welds
Z7B = zoom(0.8, -1.3, 3.0)
Z7C = zoom(2.8, -0.1, 3.0)
Z9 = zoom(1.9, -1.3, 4.6)        # the floor, its gold and the trolley basket
Z10 = zoom(KEYPAD[0], KEYPAD[1], 1.6)  # the keypad close-up
Z11 = zoom(2.5, 1.3, 3.4)        # the alarm's place, the new door below it

TAPES = [((0.0, 1.2), -14), ((0.0, -0.1), 11), ((0.0, -1.4), -7)]     # door space: centre, rotation
SCRAPS = [(0.3, 2.05), (0.28, 0.1), (0.32, -2.0), (3.52, 2.0), (3.5, 0.4), (3.48, -1.9)]  # world
WELDS = [(HINGE_X + 0.12, HINGE_Y[0]), (HINGE_X + 0.12, HINGE_Y[1]), (VAULT[0] + 1.72, 0.0)]
TORCH_AT = [(-0.425, 0.9), (-0.425, -1.1), (3.05, -0.9)]  # the torch's resting place at A, B and C (A: after its slide)
GOLD = [(0.9, -3.35), (2.05, -3.6)]
TRASH = [("paper", "Paper", "paper_ball", (1.3, -1.9)), ("can", "Can", "can", (2.6, -1.6))]


noise = partial(common_noise, octaves=None)


def door_shape(name, fill, inset=0):
    layer = {"name": name, "shape": "roundrect", "rect": [10 + inset, 10 + inset, DOOR_W - 20 - 2 * inset,
                                                         DOOR_H - 20 - 2 * inset], "radius": 40}
    layer.update(fill)
    return layer


def on_door(name, comment, fill, extra=()):
    return {"size": [DOOR_W, DOOR_H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [door_shape(name, fill, 8)] + list(extra)}


def frame_border(name, fill):
    """The frame's border: the whole plate with the opening cut out."""
    return {"name": name, "group": [
        dict({"name": "plate", "shape": "roundrect", "rect": [0, 0, FRAME_W, FRAME_H], "radius": 30}, **fill),
        {"name": "opening", "shape": "rect", "rect": [80, 80, FRAME_W - 160, FRAME_H - 160], "color": "black",
         "blend": "erase"}]}


def art():
    a = {}
    a["room"] = {"size": [800, 1300], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                 "comment": "a bank's strong room: panelled steel-grey walls, a skirting rail, a marble floor",
                 "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 800, 960], "gradient": ["steel+35", "steel+15"]},
        {"name": "panels", "shape": "roundrect", "rect": [20, 40, 170, 400], "radius": 10,
         "color": "steel+45/60", "repeat": {"count": 4, "offset": [195, 0]}},
        {"name": "panels low", "shape": "roundrect", "rect": [20, 480, 170, 440], "radius": 10,
         "color": "steel+45/60", "repeat": {"count": 4, "offset": [195, 0]}},
        {"name": "rail", "shape": "rect", "rect": [0, 930, 800, 30], "gradient": ["wood+10", "wood-30"]},
        {"name": "floor", "shape": "rect", "rect": [0, 960, 800, 340], "gradient": ["lightgrey+30", "lightgrey-5"]},
        {"name": "tiles", "shape": "line", "points": [[0, 1040], [800, 1040]], "width": 3,
         "color": "steel+20/60", "repeat": {"count": 3, "offset": [0, 90]}},
    ]}
    a["frame"] = {"size": [FRAME_W, FRAME_H], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the vault's heavy steel door frame, bolted into the wall", "layers": [
        {"name": "frame", "outline": {"width": 8, "color": "graphite"}, "group": [
            frame_border("steel", {"gradient": ["steel+30", "steel-15"]})]},
        {"name": "bolts top", "shape": "circle", "center": [120, 40], "radius": 14, "color": "steel+40",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 6, "offset": [128, 0]}},
        {"name": "bolts bottom", "shape": "circle", "center": [120, FRAME_H - 40], "radius": 14,
         "color": "steel+40", "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 6, "offset": [128, 0]}},
        {"name": "bolts right", "shape": "circle", "center": [FRAME_W - 40, 150], "radius": 14, "color": "steel+40",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 6, "offset": [0, 164]}},
    ]}
    a["frame_rust"] = {"size": [FRAME_W, FRAME_H], "pixelsPerUnit": PPU,
                       "comment": "rust eating the frame's steel", "layers": [
        frame_border("rust", {"fill": noise(["rust", "rust-35"], 26, 0.3, 0.95, 401)})]}
    a["interior"] = {"size": [720, 960], "pixelsPerUnit": PPU,
                     "comment": "inside the vault: dark walls lined with deposit boxes, a warm glow", "layers": [
        {"name": "back", "shape": "rect", "rect": [0, 0, 720, 960], "gradient": ["graphite-20", "graphite+10"]},
        {"name": "boxes", "shape": "roundrect", "rect": [40, 60, 120, 90], "radius": 8, "color": "steel-25",
         "outline": {"width": 4, "color": "graphite-40"}, "repeat": {"count": 5, "offset": [130, 0]}},
        {"name": "boxes 2", "shape": "roundrect", "rect": [40, 170, 120, 90], "radius": 8, "color": "steel-30",
         "outline": {"width": 4, "color": "graphite-40"}, "repeat": {"count": 5, "offset": [130, 0]}},
        {"name": "boxes 3", "shape": "roundrect", "rect": [40, 280, 120, 90], "radius": 8, "color": "steel-25",
         "outline": {"width": 4, "color": "graphite-40"}, "repeat": {"count": 5, "offset": [130, 0]}},
        {"name": "knobs", "shape": "circle", "center": [100, 105], "radius": 9, "color": "yellow-20",
         "repeat": {"count": 5, "offset": [130, 0]}},
        {"name": "glow", "shape": "ellipse", "center": [360, 760], "radii": [320, 180],
         "fill": {"type": "radial", "colors": ["yellow/35", "yellow/0"]}},
        {"name": "floor", "shape": "rect", "rect": [0, 820, 720, 140], "gradient": ["graphite+5", "graphite-25"]},
    ]}
    a["door_old"] = {"size": [DOOR_W, DOOR_H], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "an old vault door: heavy grey steel, rivets round a lock plate, dents", "layers": [
        door_shape("slab", {"gradient": ["steel+20", "steel-20"], "outline": {"width": 8, "color": "graphite"}}),
        {"name": "lock plate", "shape": "circle", "center": [350, 460], "radius": 230,
         "gradient": ["steel+35", "steel-5"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "rivets", "shape": "circle", "center": [350, 200], "radius": 12, "color": "steel+40",
         "outline": {"width": 3, "color": "graphite"},
         "repeat": {"count": 12, "rotation": 30}, "origin": [350, 460]},
        {"name": "bars", "shape": "roundrect", "rect": [40, 60, 620, 24], "radius": 12, "color": "steel-25",
         "repeat": {"count": 2, "offset": [0, 776]}},
        {"name": "dents", "shape": "ellipse", "center": [560, 180], "radii": [40, 26], "color": "steel-30/70"},
        {"name": "dent 2", "shape": "ellipse", "center": [130, 760], "radii": [34, 22], "color": "steel-30/70"},
    ]}
    a["door_new"] = {"size": [DOOR_W, DOOR_H], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "a new vault door, bare primed steel, a bright lock plate", "layers": [
        door_shape("slab", {"gradient": ["lightgrey+10", "steel+10"], "outline": {"width": 8, "color": "graphite"}}),
        {"name": "lock plate", "shape": "circle", "center": [350, 460], "radius": 230,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "rivets", "shape": "circle", "center": [350, 200], "radius": 12, "color": "purewhite",
         "outline": {"width": 3, "color": "graphite"}, "repeat": {"count": 12, "rotation": 30},
         "origin": [350, 460]},
    ]}
    a["paint"] = on_door("paint", "the vault's deep blue enamel with a gold ring round the lock",
                         {"gradient": ["blue+10", "blue-30"]}, [
        {"name": "lock", "shape": "ring", "center": [350, 460], "inner": 214, "outer": 240, "color": "yellow"},
        {"name": "bands", "shape": "roundrect", "rect": [40, 60, 620, 24], "radius": 12, "color": "yellow-10",
         "repeat": {"count": 2, "offset": [0, 776]}}])
    a["shine"] = {"size": [DOOR_W, DOOR_H], "pixelsPerUnit": PPU, "comment": "a polished gloss on the enamel",
                  "layers": [
        {"name": "streak", "shape": "polygon", "points": [[80, 40], [200, 40], [60, 880], [20, 880]],
         "color": "purewhite/55"},
        {"name": "streak 2", "shape": "polygon", "points": [[260, 40], [310, 40], [180, 880], [150, 880]],
         "color": "purewhite/40"},
        {"name": "glow", "shape": "ellipse", "center": [470, 300], "radii": [170, 120],
         "fill": {"type": "radial", "colors": ["purewhite/55", "purewhite/0"]}}]}
    a["dust"] = on_door("dust", "a thick grey film of dust and cobweb over the old door",
                        {"fill": noise(["dust+20", "dust-10"], 30, 0.2, 0.95, 402, softness=0.05)})
    a["wheel"] = {"size": [360, 360], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the vault door's spoked handle wheel", "layers": [
        {"name": "wheel", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "rim", "shape": "ring", "center": [180, 180], "inner": 130, "outer": 160,
             "gradient": ["steel+50", "steel"]},
            {"name": "spokes", "shape": "roundrect", "rect": [166, 30, 28, 300], "radius": 12,
             "gradient": ["steel+40", "steel-10"], "repeat": {"count": 3, "rotation": 60}, "origin": [180, 180]},
            {"name": "hub", "shape": "circle", "center": [180, 180], "radius": 46, "gradient": ["steel+60", "steel"]}]},
        {"name": "knobs", "shape": "circle", "center": [180, 22], "radius": 20, "color": "red",
         "outline": {"width": 4, "color": "red-50"}, "repeat": {"count": 6, "rotation": 60}, "origin": [180, 180]}]}
    a["tape"] = {"size": [780, 80], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a strip of yellow and black caution tape", "layers": [
        {"name": "tape", "shape": "rect", "rect": [10, 12, 760, 56],
         "fill": {"type": "stripes", "colors": ["yellow", "graphite-40"], "width": 34, "angle": 35},
         "outline": {"width": 4, "color": "graphite-40"}}]}
    a["alarm"] = {"size": [200, 170], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "an old red alarm box with its bell, hanging crooked on its wires", "layers": [
        {"name": "box", "shape": "roundrect", "rect": [14, 20, 172, 136], "radius": 18,
         "gradient": ["red+15", "red-30"], "outline": {"width": 6, "color": "red-60"}},
        {"name": "bell", "shape": "circle", "center": [100, 86], "radius": 40, "gradient": ["yellow+20", "orange-20"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "crack", "shape": "line", "points": [[30, 40], [60, 70], [48, 110]], "width": 5,
         "color": "graphite"}]}
    a["alarm_new"] = {"size": [200, 170], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a new white alarm box with a round lamp", "layers": [
        {"name": "box", "shape": "roundrect", "rect": [14, 20, 172, 136], "radius": 18,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "lamp", "shape": "circle", "center": [100, 86], "radius": 38, "gradient": ["steel+40", "steel"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "grille", "shape": "roundrect", "rect": [40, 134, 120, 8], "radius": 4, "color": "steel"}]}
    a["alarm_light"] = {"size": [200, 200], "pixelsPerUnit": PPU, "comment": "the alarm lamp lit green",
                        "layers": [
        {"name": "glow", "shape": "circle", "center": [100, 100], "radius": 96,
         "fill": {"type": "radial", "colors": ["green+30/90", "green/0"]}},
        {"name": "lamp", "shape": "circle", "center": [100, 100], "radius": 36, "gradient": ["green+50", "green"]}]}
    a["door_leaf"] = {"size": [240, 980], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "the old door swung wide open, seen edge-on beside its frame", "layers": [
        {"name": "leaf", "shape": "polygon", "points": [[200, 10], [232, 30], [232, 950], [200, 970], [10, 900],
                                                        [10, 80]],
         "gradient": ["steel+15", "steel-25"], "outline": {"width": 7, "color": "graphite"}},
        {"name": "edge", "shape": "rect", "rect": [196, 20, 36, 940], "gradient": ["steel+40", "steel"]},
        {"name": "bolts", "shape": "roundrect", "rect": [20, 300, 60, 34], "radius": 10, "color": "steel+35",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 3, "offset": [0, 150]}}]}
    a["hinge"] = {"size": [120, 220], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a heavy door hinge plate, bolted", "layers": [
        {"name": "plate", "shape": "roundrect", "rect": [14, 14, 92, 192], "radius": 14,
         "gradient": ["steel+10", "steel-30"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "bolts", "shape": "circle", "center": [60, 40], "radius": 11, "color": "steel+35",
         "outline": {"width": 3, "color": "graphite"}, "repeat": {"count": 2, "offset": [0, 140]}}]}
    a["knuckle"] = {"size": [70, 170], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "the hinge's rusty barrel", "layers": [
        {"name": "barrel", "shape": "roundrect", "rect": [10, 10, 50, 150], "radius": 22,
         "fill": {"type": "linear", "colors": ["rust-30", "rust+20", "rust-30"], "from": [0, 0.5], "to": [1, 0.5]},
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "pin", "shape": "circle", "center": [35, 18], "radius": 10, "color": "steel"}]}
    a["cut"] = {"size": [150, 24], "pixelsPerUnit": PPU, "comment": "the saw's bright cut through the hinge",
                "layers": [{"name": "cut", "shape": "roundrect", "rect": [2, 4, 146, 16], "radius": 8,
                            "gradient": ["purewhite", "steel+30"], "outline": {"width": 3, "color": "graphite"}}]}
    a["saw"] = {"size": [380, 170], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "a hacksaw: an orange bow frame, a toothed steel blade, a black grip", "layers": [
        {"name": "saw", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "bow", "shape": "line", "points": [[40, 120], [40, 30], [300, 30], [300, 120]], "width": 20,
             "color": "orange"},
            {"name": "blade", "shape": "rect", "rect": [30, 112, 290, 22], "gradient": ["steel+50", "steel"]},
            {"name": "grip", "shape": "roundrect", "rect": [300, 80, 70, 70], "radius": 22,
             "gradient": ["graphite+30", "graphite-20"]}]},
        {"name": "teeth", "shape": "polygon", "points": [[30, 134], [40, 146], [50, 134]], "color": "steel-20",
         "repeat": {"count": 14, "offset": [20, 0]}}]}
    for i, pts in enumerate([[[10, 40], [50, 8], [96, 20], [88, 70], [40, 92], [14, 74]],
                             [[16, 20], [70, 10], [94, 50], [70, 92], [24, 84], [8, 52]],
                             [[20, 14], [84, 24], [92, 70], [50, 94], [10, 66]]]):
        a["scrap%d" % i] = {"size": [104, 104], "pixelsPerUnit": PPU, "shadow": True,
                            "comment": "a jagged flake of rusted metal stuck to the frame", "layers": [
            {"name": "flake", "shape": "polygon", "points": pts, "round": 4, "gradient": ["rust+25", "rust-35"],
             "outline": {"width": 5, "color": "grease"}},
            {"name": "pits", "shape": "polygon", "points": pts, "fill": noise(["grease", "mud"], 8, 0.55, 0.7, 410 + i)}]}
    a["weld"] = {"size": [100, 220], "pixelsPerUnit": PPU, "comment": "a fresh weld bead, glowing at its edge",
                 "layers": [
        {"name": "glow", "shape": "roundrect", "rect": [20, 10, 60, 200], "radius": 30,
         "fill": {"type": "radial", "colors": ["orange/80", "orange/0"]}},
        {"name": "bead", "shape": "ellipse", "center": [50, 30], "radii": [22, 16], "gradient": ["steel+50", "steel-20"],
         "outline": {"width": 3, "color": "graphite"}, "repeat": {"count": 9, "offset": [0, 20]}}]}
    a["torch"] = {"size": [200, 520], "pivot": [0.5, 0.04], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a welding torch: a blue grip, a brass neck and a copper nozzle at its tip", "layers": [
        {"name": "torch", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "hose", "shape": "roundrect", "rect": [84, 10, 32, 120], "radius": 14, "color": "red"},
            {"name": "grip", "shape": "roundrect", "rect": [60, 110, 80, 210], "radius": 34,
             "gradient": ["blue+30", "blue-20"]},
            {"name": "neck", "shape": "polygon", "points": [[84, 316], [116, 316], [112, 440], [88, 440]],
             "gradient": ["yellow+10", "orange-20"]},
            {"name": "nozzle", "shape": "roundrect", "rect": [78, 430, 44, 70], "radius": 12,
             "gradient": ["orange+10", "rust"]}]},
        {"name": "trigger", "shape": "roundrect", "rect": [40, 200, 24, 70], "radius": 10, "color": "graphite"}]}
    a["flame"] = {"size": [80, 120], "pivot": [0.5, 1.0], "pixelsPerUnit": PPU, "comment": "the torch's flame",
                  "layers": [
        {"name": "outer", "shape": "ellipse", "center": [40, 70], "radii": [30, 48],
         "fill": {"type": "radial", "colors": ["sky+40/95", "blue/0"]}},
        {"name": "core", "shape": "ellipse", "center": [40, 50], "radii": [12, 28], "color": "purewhite/90"}]}
    a["masking"] = {"size": [130, 1000], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a strip of beige masking paper taped over the hinges", "layers": [
        {"name": "paper", "shape": "rect", "rect": [10, 10, 110, 980], "gradient": ["#F2E3BF", "#D9C496"],
         "outline": {"width": 4, "color": "wood-30"}},
        {"name": "tape", "shape": "rect", "rect": [10, 10, 110, 30], "color": "wood+30",
         "repeat": {"count": 2, "offset": [0, 950]}}]}
    a["gold"] = {"size": [240, 130], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a gold bar, stamped", "layers": [
        {"name": "bar", "shape": "polygon", "points": [[40, 14], [200, 14], [232, 116], [8, 116]], "round": 6,
         "gradient": ["yellow+45", "orange-10"], "outline": {"width": 6, "color": "orange-55"}},
        {"name": "top", "shape": "polygon", "points": [[56, 26], [184, 26], [196, 60], [44, 60]],
         "color": "yellow+60"},
        {"name": "stamp", "shape": "roundrect", "rect": [86, 74, 68, 24], "radius": 6, "color": "orange-20"}]}
    a["basket"] = {"size": [440, 300], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a bank's wire trolley basket on two wheels", "layers": [
        {"name": "basket", "shape": "polygon", "points": [[14, 40], [426, 40], [390, 230], [50, 230]], "round": 6,
         "gradient": ["steel+40", "steel"], "outline": {"width": 7, "color": "graphite"}},
        {"name": "opening", "shape": "roundrect", "rect": [30, 30, 380, 40], "radius": 20, "color": "graphite"},
        {"name": "wires", "shape": "line", "points": [[80, 70], [96, 226]], "width": 6, "color": "graphite/70",
         "repeat": {"count": 7, "offset": [46, 0]}},
        {"name": "wheels", "shape": "circle", "center": [90, 262], "radius": 28, "color": "graphite",
         "repeat": {"count": 2, "offset": [260, 0]}}]}
    a["basket_inside"] = {"size": [440, 300], "pixelsPerUnit": PPU, "comment": "the basket's inside, for its mask",
                          "layers": [{"name": "inside", "shape": "rect", "rect": [20, 0, 400, 230], "color": "black"}]}
    a["keypad"] = {"size": [130, 180], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "the vault's keypad on the wall, grimy", "layers": [
        {"name": "case", "shape": "roundrect", "rect": [8, 8, 114, 164], "radius": 14,
         "gradient": ["graphite+40", "graphite"], "outline": {"width": 5, "color": "graphite-40"}},
        {"name": "keys", "shape": "roundrect", "rect": [24, 60, 22, 20], "radius": 5, "color": "grime+20",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "keys 2", "shape": "roundrect", "rect": [24, 90, 22, 20], "radius": 5, "color": "grime+20",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "keys 3", "shape": "roundrect", "rect": [24, 120, 22, 20], "radius": 5, "color": "grime+20",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "screen", "shape": "roundrect", "rect": [24, 22, 82, 26], "radius": 5, "color": "grime"}]}
    a["keypad_clean"] = {"size": [130, 180], "pixelsPerUnit": PPU, "shadow": True,
                         "comment": "the keypad wiped clean, its screen lit", "layers": [
        {"name": "case", "shape": "roundrect", "rect": [8, 8, 114, 164], "radius": 14,
         "gradient": ["graphite+55", "graphite+10"], "outline": {"width": 5, "color": "graphite-40"}},
        {"name": "keys", "shape": "roundrect", "rect": [24, 60, 22, 20], "radius": 5, "color": "purewhite",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "keys 2", "shape": "roundrect", "rect": [24, 90, 22, 20], "radius": 5, "color": "purewhite",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "keys 3", "shape": "roundrect", "rect": [24, 120, 22, 20], "radius": 5, "color": "purewhite",
         "repeat": {"count": 3, "offset": [30, 0]}},
        {"name": "screen", "shape": "roundrect", "rect": [24, 22, 82, 26], "radius": 5, "color": "green+20"}]}
    a["keypad_big"] = {"size": [560, 800], "pixelsPerUnit": 400, "shadow": True,
                       "comment": "the keypad close up: a steel case, twelve keys and a screen", "layers": [
        {"name": "case", "shape": "roundrect", "rect": [20, 20, 520, 760], "radius": 50,
         "gradient": ["graphite+55", "graphite+10"], "outline": {"width": 10, "color": "graphite-40"}},
        {"name": "screen", "shape": "roundrect", "rect": [90, 80, 380, 120], "radius": 18, "color": "green+20",
         "outline": {"width": 6, "color": "graphite-40"}},
        {"name": "keys", "shape": "roundrect", "rect": [90, 250, 100, 100], "radius": 18,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "graphite"},
         "repeat": {"count": 3, "offset": [140, 0]}},
        {"name": "keys 2", "shape": "roundrect", "rect": [90, 380, 100, 100], "radius": 18,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "graphite"},
         "repeat": {"count": 3, "offset": [140, 0]}},
        {"name": "keys 3", "shape": "roundrect", "rect": [90, 510, 100, 100], "radius": 18,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "graphite"},
         "repeat": {"count": 3, "offset": [140, 0]}},
        {"name": "keys 4", "shape": "roundrect", "rect": [90, 640, 100, 100], "radius": 18,
         "gradient": ["purewhite", "lightgrey"], "outline": {"width": 5, "color": "graphite"},
         "repeat": {"count": 3, "offset": [140, 0]}}]}
    a["keypad_grime"] = {"size": [560, 800], "pixelsPerUnit": 400, "comment": "greasy fingerprints and grime",
                         "layers": [
        {"name": "grime", "shape": "roundrect", "rect": [30, 30, 500, 740], "radius": 44,
         "fill": noise(["grease+20", "grime"], 22, 0.25, 0.95, 420, softness=0.05)}]}
    a["wall_close"] = {"size": [500, 800], "pixelsPerUnit": 200, "pivot": [0.5, 0.5],
                       "comment": "the strong room's wall, close up", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 500, 800], "gradient": ["steel+40", "steel+15"]},
        {"name": "panel", "shape": "roundrect", "rect": [40, 60, 420, 680], "radius": 20, "color": "steel+50/60"}]}
    a["lamp_green"] = {"size": [60, 60], "pixelsPerUnit": PPU, "comment": "the door's locked lamp, lit",
                       "layers": [{"name": "lamp", "shape": "circle", "center": [30, 30], "radius": 24,
                                   "gradient": ["green+50", "green-20"], "outline": {"width": 4, "color": "graphite"}}]}
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    for name, comment, fit in [("alarm", "the broken alarm box", [28, 40, 200, 170]),
                               ("saw", "the hacksaw", [12, 60, 232, 104]),
                               ("torch", "the welding torch", [68, 12, 120, 232]),
                               ("gold", "a gold bar", [20, 60, 216, 117]),
                               ("alarm_new", "the new alarm box", [28, 40, 200, 170])]:
        a["icon_" + name] = {**icon, "comment": "HUD icon: " + comment, "layers": [{"include": own(name), "fit": fit}]}
    return a


# ---------------------------------------------------------------- the scene

def still(id_, name, art_name, order, pos, active=True, scale=None):
    return node(id_, name, tuple(pos) + (0,) if len(pos) == 2 else pos, comps=[sprite(own(art_name), order)],
                active=active, scale=scale)


def hand(id_, pos, rot=0):
    n = node(id_, "Hand", pos + (0,), comps=[sprite("art:ui/hand", 40)], active=False, scale=0.5)
    n["transform"]["rotation"] = [0, 0, rot]
    return n


def rotated(n, deg):
    n["transform"]["rotation"] = [0, 0, deg]
    return n


def puffs(id_, name, tip, fx, spots):
    """A step's work area: spots that puff once when the tool's tip first passes."""
    return node(id_, name, active=False, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.4), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def cleaner(id_, name, art_ref, surfaces, done, loop, rail, framing, clamp=None, pan=((-0.3, 0.3), (-0.3, 0.3))):
    """A cleaning tool waiting off screen right of its rail, input off, its camera follow authored disabled."""
    n = wiper(id_, name, art_ref, surfaces, [bind("level", done, "Level40")], loop, (WAIT, 0, 0), TOOL_SCALE,
              clamp or CLAMP, collider=(1.2, 2.0, 0, 1.0), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
    follow_over(n, size, (round(cx + pan[0][0], 3), round(cx + pan[0][1], 3)),
                (round(cy + pan[1][0], 3), round(cy + pan[1][1], 3)))
    return node(id_ + "_rail", name + "Rail", rail + (0,), children=[n])


def tape_tool():
    """The tape scraper: its head knocks each tape strip it touches off the door."""
    n = cleaner("tapetool", "TapeScraper", "art:tools/scraper2", None, "Step1Done", "scraper_loop", (1.8, -0.8),
                Z_DOOR)
    t = n["children"][0]
    t["children"] = [node("tapetool_head", "Head", comps=[
        circle(0.25), comp("Lvl40RemoveTape", Tapes=refs(["tape%d" % i for i in range(len(TAPES))], "SpriteRenderer"),
                           OnComplete=[bind("level", "TapeRemoved_2", "Level40")], Clips=["sound:tape_rip"])])]
    return n


def scrap_tool():
    n = cleaner("scraper", "Scraper", "art:tools/scraper1", None, "Step1Done", "scraper_loop", (1.65, -0.6), Z_DOOR)
    t = n["children"][0]
    t["children"] = [node("scraper_head", "Head", comps=[
        circle(0.22), comp("Lvl40Scrapper", ScrapParticles=ref("flake_fx"),
                           Scraps=refs(["scrap%d" % i for i in range(len(SCRAPS))], "SpriteRenderer"),
                           OnComplete=[bind("level", "ScrapRemoved_5", "Level40")],
                           Clips=["sound:tick", "sound:pop"])])]
    return n


def saw_tool():
    """The loose hacksaw: waits right of the origin (its rail is unshifted), slides in left of the frame. Its blade
    places it on the hinge the moment it touches a hinge's drop zone; its drag bounds come from its Vorn_Clamp."""
    lim = dict(ClampX_L=-0.6, ClampX_H=3.2, ClampY_L=-3.0, ClampY_H=3.0)
    return node("saw_rail", "SawRail", children=[node("saw", "Saw", (WAIT, 0.2, 0), comps=[
        sprite(own("saw"), 22), disabled(box(1.9, 0.85)),
        comp("BasicDrag", canReturn=True, canDrag=False, **lim),
        comp("Vorn_Clamp", **lim)], children=[
        node("saw_blade", "Blade", comps=[circle(0.25)] + [
            comp("Lvl40PlaceSaw", Tool=ref("saw", "BasicDrag"), Detect=ref("sawplace%d" % n),
                 Target=ref("hingetool%d" % n), Clip="sound:pop",
                 OnComplete=[bind("level", "Saw%dPlaced_4" % n, "Level40")]) for n in (1, 2)])])])


def hinge(i, y):
    """Hinge i on the frame's edge: its plate (the hint), its barrel (the part that falls), the cut it grows as it is
    sawn, the saw's drop zone and the placed saw that takes the swipes."""
    n = i + 1
    cut_clip = {"name": "cut", "length": 1, "loop": False, "tracks": [
        {"path": "Cut", "property": "localScale", "keys": [
            {"time": 0, "value": [0.05, 1, 1, 0]}, {"time": 1, "value": [1, 1, 1, 0]}]}]}
    stroke = {"name": "stroke", "length": 0.3, "loop": True, "tracks": [
        {"path": "", "property": "localPosition.x", "keys": [
            {"time": 0, "value": [-0.12, 0, 0, 0]}, {"time": 0.15, "value": [0.12, 0, 0, 0]},
            {"time": 0.3, "value": [-0.12, 0, 0, 0]}]}]}
    plate = node("hinge%d" % n, "Hinge%d" % n, (HINGE_X, y, 0), comps=[
        hint_sprite(own("hinge"), 8), pulse(),
        comp("Animator", clips=[cut_clip], states=[{"name": "Cut", "clip": "cut"}], defaultState="Cut", speed=0)],
        children=([node("knuckle1", "Knuckle", (-0.22, 0, 0), comps=[sprite(own("knuckle"), 9)])] if n == 1 else []) + [
        node("cut%d" % n, "Cut", (-0.05, 0, 0), comps=[sprite(own("cut"), 10)], scale=[0.05, 1, 1])])
    place = node("sawplace%d" % n, "SawPlace%d" % n, (HINGE_X, y, 0), comps=[disabled(circle(0.35))],
                 active=i == 0)
    tool = node("hingetool%d" % n, "PlacedSaw%d" % n, (HINGE_X + 0.35, y, 0), active=False, comps=[
        box(2.0, 1.0),
        audio_source("sound:scraper_loop", loop=True),
        comp("Lvl40SawCutter", animator=ref("hinge%d" % n, "Animator"), animationName="Cut",
             Indication=ref("sawhint%d" % n), saw=ref("hingesaw%d" % n, "Animator"),
             Source=ref("hingetool%d" % n, "AudioSource"), cutParticles=ref("sawdust%d" % n, "ParticleSystem"),
             OnComplete=[bind("level", "Saw%dDone_4" % n, "Level40")])], children=[
        node("hingesaw%d" % n, "Saw", comps=[sprite(own("saw"), 22),
                                             comp("Animator", clips=[stroke], states=[{"name": "stroke",
                                                                                      "clip": "stroke"}],
                                                  defaultState="stroke", speed=0)]),
        node("sawdust%d" % n, "Sawdust", (-0.35, -0.1, 0), comps=[comp(
            "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=30,
            startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 0.4, "max": 1.2},
            startSize={"min": 0.03, "max": 0.07}, gravity=0.6, coneAngle=60, startColor=[0.85, 0.8, 0.7, 1],
            startColorMax=[1, 0.95, 0.85, 1], maxParticles=40, sortingOrder=31, seed=40 + n)])])
    hint = hand("sawhint%d" % n, (HINGE_X + 0.7, y - 0.5), -20)
    return plate, place, tool, hint


def torch(slot, pos, active, lit):
    """One of the three welding torches (A, B, C): a drag over its weld seam; A lights its flame at its first
    pick-up, B and C burn from the start (the same torch carried on)."""
    tid = "torch" + slot
    ignite = {"name": "ignite", "length": 1, "loop": False, "tracks": [
        {"path": "Flame", "property": "localScale", "keys": [
            {"time": 0, "value": [0, 0, 1, 0]}, {"time": 1, "value": [1, 1, 1, 0]}]}]}
    comps = [
        sprite(own("torch"), 22), disabled(box(0.7, 2.0, offset=(0, 1.2))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-0.6, ClampX_H=4.0, ClampY_L=-2.8, ClampY_H=2.6),
        audio_source("sound:spray_loop", loop=True),
        comp("Vorn_Progress", AllScratches=[{"ScratchManager": ref("weld" + slot, "ScratchCardManager"),
                                             "scratchLimit": 0.6}],
             OnScratchComplete=[bind("level", "Step7%sDone" % slot, "Level40")], thisDrag=ref(tid, "BasicDrag")),
        disabled(comp("Vorn_CameraFollow", Tool=ref(tid, "BasicDrag")))]
    find_comp({"components": comps}, "BasicDrag")["fields"]["ToolLoopClip"] = ref(tid, "AudioSource")
    if not lit:
        comps.append(comp("Animator", clips=[ignite], states=[{"name": "ignite", "clip": "ignite"}],
                          defaultState="ignite", speed=0))
        comps.append(comp("Lvl40CutterAnim", Vorn=ref(tid, "BasicDrag"), anim=ref(tid, "Animator"),
                          ToolSelectClip="sound:whoosh"))
    n = node(tid, "Torch" + slot, pos + (0,), comps, [
        node(tid + "_tip", "Tip", comps=[circle(0.2)]),
        node(tid + "_flame", "Flame", (0, 0.02, 0), comps=[sprite(own("flame"), 23)],
             scale=None if lit else [0, 0, 1])], active=active, scale=TOOL_SCALE)
    framing = {"A": Z7, "B": Z7B, "C": Z7C}[slot]
    (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
    return follow_over(n, size, (cx - 0.2, cx + 0.2), (cy - 0.3, cy + 0.3))


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep3", "Level40")])
    return node(tid, name, pos + (0,), comps=[
        disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=0.0, ClampX_H=3.8, ClampY_L=-4.4, ClampY_H=2.4)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite("art:items/" + art_name, 12), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def dustbin():
    """The bin: waits at local x 6, comes in below the open vault for the rubbish and leaves to the right."""
    return node("binroot", "BinRoot", (2.2, -3.5, 0), children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(3)],
                 TrashHolder=ref("bin"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.1, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.45)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.2 + 0.2 * i, 0.05, 0)) for i in range(3)])])


def gold_bar(i, pos):
    gid = "gold%d" % i
    detect = comp("LvlDetectBin", targetBinScript=ref("basket", "LvlAddTrash"), Tool=ref(gid, "BasicDrag"),
                  DustbinTarget=ref("basket_mouth"), clipIndex=0,
                  OnComplete=[bind("level", "ItemPlaced_9", "Level40")])
    return node(gid, "Gold%d" % i, pos + (0,), comps=[
        disabled(box(1.2, 0.65)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(gid + "_art", "SpriteRenderer")],
             ClampX_L=-0.4, ClampX_H=4.2, ClampY_L=-4.4, ClampY_H=1.5)],
        children=[node(gid + "_art", "Art", comps=[hint_sprite(own("gold"), 12), pulse()]),
                  node(gid + "_sensor", "Sensor", comps=[circle(0.2), detect])])


def basket():
    """The trolley basket: waits at local x 6 right of its rail, slides in to -0.6 beside the gold and leaves."""
    return node("basketroot", "BasketRoot", (2.4, -3.3, 0), children=[
        node("basket", "Basket", (6, 0, 0), comps=[
            sprite(own("basket"), 14), comp("SpriteMask", sprite=own("basket_inside")),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("basket_slot%d" % i) for i in range(2)],
                 TrashHolder=ref("basket"), Particle=ref("basket_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:coin"])], children=[
            node("basket_mouth", "Mouth", (0, 0.4, 0), comps=[box(1.9, 0.6, trigger=True, presses=False)],
                 active=False),
            node("basket_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 14)]),
        ] + [node("basket_slot%d" % i, "Slot%d" % i, (-0.45 + 0.9 * i, 0.15, 0)) for i in range(2)])])


def vault_view():
    vx, vy = VAULT
    door_closed = node("door_closed", "DoorClosed", VAULT + (0,), children=[
        node("door_old", "OldDoor", comps=[sprite(own("door_old"), 3)]),
        surface("dust", "Dust", "dust", 6, tip="duster_tip"),
        # Hinge 2's barrel: on the closed door here, on the open leaf once the vault opens (the leaf carries it off).
        node("knuckle2_closed", "Knuckle2", (HINGE_X - 0.22 - VAULT[0], HINGE_Y[1], 0), comps=[sprite(own("knuckle"), 9)]),
        node("wheel", "Wheel", comps=[sprite(own("wheel"), 5), disabled(circle(0.85, trigger=False, presses=True)),
                                      comp("ActionOnTap", OnTap=[bind("level", "VaultOpen_3", "Level40")])]),
    ])
    tapes = node("tapes", "Tapes", VAULT + (0,), children=[
        rotated(node("tape%d" % i, "Tape%d" % i, (x, y, 0), comps=[
            hint_sprite(own("tape"), 7), pulse(), disabled(box(3.7, 0.3, trigger=True, presses=False))]), r)
        for i, ((x, y), r) in enumerate(TAPES)])
    opened = node("vault_open", "VaultOpen", active=False, children=[
        node("door_leaf", "OpenDoor", (HINGE_X - 0.55, 0, 0), comps=[sprite(own("door_leaf"), 7)], children=[
            node("knuckle2", "Knuckle2", (0.33, HINGE_Y[1], 0), comps=[sprite(own("knuckle"), 9)])]),
        node("trash", "Trash", children=[trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)])])
    hinges = [hinge(i, y) for i, y in enumerate(HINGE_Y)]
    scraps = node("scraps", "Scraps", children=[
        node("scrap%d" % i, "Scrap%d" % i, (x, y, 0), comps=[
            hint_sprite(own("scrap%d" % (i % 3)), 11), pulse(), disabled(box(0.4, 0.4, trigger=True, presses=False))])
        for i, (x, y) in enumerate(SCRAPS)])
    holder = node("holder_rail", "HolderRail", VAULT + (0,), children=[
        node("holder", "DoorHolder", (-6, 0, 0), children=[
            node("door_new", "NewDoor", comps=[sprite(own("door_new"), 3)]),
            surface("paint", "Paint", "paint", 4, mode="Restore", tip="spray_tip"),
            surface("shine", "Shine", "shine", 5, mode="Restore", tip="cloth_tip"),
            node("wheel_new", "Wheel", comps=[sprite(own("wheel"), 6)]),
            node("lock_lamp", "LockLamp", (1.45, 0, 0), comps=[sprite(own("lamp_green"), 7)], active=False),
            node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
                 children=[{**sparkles("stars", (0, 0.2, 0), spread=1.1, radius=1.2), "active": False}])])])
    welds = node("welds", "Welds", children=[
        surface("weld" + s, "Weld" + s, "weld", 12, mode="Restore", tip="torch%s_tip" % s, pos=(x, y, 0),
                brush_scale=1.4) for s, (x, y) in zip("ABC", WELDS)])
    masking = node("masking", "Masking", (HINGE_X + 0.05, 0, 0), active=False,
                   comps=[sprite(own("masking"), 13)])
    return node("vault_view", "Vault", children=[
        backdrop(own("room"), (2.0, 0, 0)),
        node("floor_shadow", "Shadow", (vx, -2.95, 0), comps=[sprite("art:fx/dot", -1, [0, 0, 0, 0.18])],
             scale=[5.0, 0.25, 1]),
        still("interior", "Interior", "interior", 1, VAULT),
        door_closed, opened,
        still("frame", "Frame", "frame", 6, VAULT),
        surface("frame_rust", "FrameRust", "frame_rust", 7, tip="grinder_tip", pos=VAULT + (0,)),
        tapes, scraps, holder, welds, masking,
        puffs("step1col", "DustSpots", "duster_tip", "dust_fx",
              [(vx - 1, 1.5), (vx + 1, 1.5), (vx, 0), (vx - 1, -1.5), (vx + 1, -1.5)]),
        node("alarm", "AlarmBox", ALARM + (0,), comps=[
            hint_sprite(own("alarm"), 15), pulse(), disabled(box(1.0, 0.85)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=0.4, ClampX_H=4.4, ClampY_L=-1.5,
                 ClampY_H=3.6)], children=[
            node("alarm_sparks", "Sparks", (0, -0.3, 0), active=False, comps=[comp(
                "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=14,
                startLifetime={"min": 0.2, "max": 0.5}, startSpeed={"min": 0.8, "max": 1.8},
                startSize={"min": 0.03, "max": 0.06}, gravity=0.6, coneAngle=50, startColor=[1, 0.85, 0.3, 1],
                startColorMax=[1, 1, 0.8, 1], maxParticles=24, sortingOrder=32, seed=41)])]),
        node("alarm_place", "AlarmPlace", ALARM + (0,), comps=[box(0.6, 0.5, trigger=True, presses=False)]),
        node("alarm_ghost", "AlarmGhost", ALARM + (0,), active=False,
             comps=[hint_sprite(own("alarm_new"), 14, [1, 1, 1, 0.35]), comp("OutlinePulse", animate=True)]),
        node("alarm_fitted", "AlarmFitted", ALARM + (0,), active=False, comps=[sprite(own("alarm_new"), 15)]),
        node("alarm_on", "AlarmLight", (ALARM[0], ALARM[1] - 0.03, 0), active=False,
             comps=[sprite(own("alarm_light"), 31, [1, 1, 1, 0])]),
        node("keypad", "Keypad", KEYPAD + (0,), comps=[sprite(own("keypad"), 5)]),
        node("keypad_clean", "KeypadClean", KEYPAD + (0,), comps=[sprite(own("keypad_clean"), 5)], active=False),
        dustbin(), basket(),
        node("gold", "GoldBars", children=[gold_bar(i, p) for i, p in enumerate(GOLD)]),
        hand("hint2", (vx + 0.6, -0.6)), hand("vault_hint", (vx + 0.5, -0.6)), hand("saw_hint", (0.5, 0.9), 30),
        hand("hint7a", (HINGE_X + 0.5, HINGE_Y[0] - 0.5)), hand("hint7b", (HINGE_X + 0.5, HINGE_Y[1] - 0.5)),
        hand("hint7c", (WELDS[2][0] - 0.4, -0.5)), hand("hint11", (ALARM[0] - 0.3, ALARM[1] - 0.9), 0),
    ] + [p for h in hinges for p in h])


def keypad_view():
    """The keypad close-up: under the vault's own setting (lower sorting orders), seen once the vault is hidden."""
    return node("keypad_view", "KeypadView", KEYPAD + (0,), children=[
        node("wall_close", "Wall", comps=[sprite(own("wall_close"), -190)]),
        node("keypad_big", "KeypadBig", (0, -0.25, 0), comps=[sprite(own("keypad_big"), -180)]),
        surface("keypad_grime", "Grime", "keypad_grime", -170, tip="wipe_tip", pos=(0, -0.25, 0), brush_scale=1.2),
        puffs("step10col", "GrimeSpots", "wipe_tip", "wipe_fx", [(-0.3, 0.3), (0.3, -0.2), (-0.2, -0.7)]),
    ])


def level40():
    duster = cleaner("duster", "Duster", "art:tools/duster1", ["dust"], "Step1Done", "duster_loop", (1.8, -0.5),
                     Z_DOOR)
    grinder = cleaner("grinder", "Grinder", "art:tools/grinder1", ["frame_rust"], "Step6Done", "grinder_loop",
                      (1.9, -0.6), Z_DOOR, clamp=dict(ClampX_L=-0.4, ClampX_H=4.2, ClampY_L=-2.9, ClampY_H=2.9))
    spray = cleaner("spray", "Spray", "art:tools/paint1", ["paint"], "Step7_2Done", "paint_loop", (2.7, -0.6),
                    Z_DOOR)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["shine"], "Step8Done", "cloth_loop", (1.8, -0.6), Z_DOOR)
    find_comp(cloth["children"][0], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    wipe = cleaner("wipe", "KeypadCloth", "art:tools/sponge1", ["keypad_grime"], "Step10Done", "sponge_loop",
                   (KEYPAD[0] - 0.1, KEYPAD[1] - 0.6), Z10,
                   clamp=dict(ClampX_L=KEYPAD[0] - 0.6, ClampX_H=KEYPAD[0] + 0.6, ClampY_L=KEYPAD[1] - 1.4,
                              ClampY_H=KEYPAD[1] + 0.6), pan=((0, 0), (-0.1, 0.1)))
    alarm_new = node("alarmnew_rail", "AlarmNewRail", (1.9, 0.3, 0), children=[
        node("alarm_new", "AlarmNew", (WAIT, 0, 0), comps=[
            sprite(own("alarm_new"), 24), disabled(box(1.0, 0.85)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=0.6, ClampX_H=4.3, ClampY_L=0.2, ClampY_H=3.6),
            comp("Lvl40PlaceDoor", Tool=ref("alarm_new", "BasicDrag"), Detect=ref("alarm_place"),
                 Target=ref("alarm_fitted"), Clip="sound:click", OnComplete=[bind("level", "Step11Done", "Level40")])],
            scale=1.0)])
    torches = node("torches", "Torches", children=[
        torch("A", (WAIT, TORCH_AT[0][1]), True, False), torch("B", TORCH_AT[1], False, True),
        torch("C", TORCH_AT[2], False, True)])
    tools = node("tools", "Tools", children=[duster, tape_tool(), saw_tool(), scrap_tool(), grinder, torches, spray,
                                             cloth, wipe, alarm_new])
    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.75, 0.7, 0.62, 1), 10)], active=False),
          node("flake_fx", "Flakes", comps=[burst_fx((0.71, 0.34, 0.16, 1), 8)], active=False),
          node("wipe_fx", "Suds", comps=[burst_fx((0.85, 0.95, 1, 1), 8)], active=False)]

    drags = ["duster", "tapetool", "alarm", "saw", "scraper", "grinder", "torchA", "torchB", "torchC", "spray", "cloth",
             "wipe", "alarm_new"] + [t[0] for t in TRASH] + ["gold%d" % i for i in range(len(GOLD))]
    icons = ["art:icons/duster1", "art:icons/scraper2", own("icon_alarm"), "art:icons/bin", own("icon_saw"),
             "art:icons/scraper1", "art:icons/grinder1", own("icon_torch"), own("icon_torch"), own("icon_torch"),
             "art:icons/paint1", "art:icons/cloth1", own("icon_gold"), "art:icons/sponge1", own("icon_alarm_new")]
    hinge_objs = {n: {"Hinge%d" % n: ref("hinge%d" % n, "OutlinePulse"),
                      "Hinge%dCol" % n: ref("sawplace%d" % n, "Collider2D"),
                      "EnableObjs_Hinge%d" % n: [ref("hingetool%d" % n)],
                      "DisableObjs_Hinge%d" % n: [ref("saw")],
                      "SawIndication%d" % n: ref("sawhint%d" % n),
                      "Hinge%dAnimator" % n: ref("hinge%d" % n, "Animator"),
                      "Hinge%dBody" % n: ref("knuckle1") if n == 1 else ref("door_leaf"),
                      "Hinge%dTool" % n: ref("hingetool%d" % n),
                      "SawPlace%d" % n: ref("sawplace%d" % n)} for n in (1, 2)}
    f = {
        "levelName": "Level40", "Level_Icon": "art:level_art/level40", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["dust", "frame_rust", "weldA", "weldB", "weldC", "paint", "shine", "keypad_grime"],
                             "ScratchCardManager"),
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "ZoomStep1": Z_DOOR, "ToolStep1": ref("duster", "BasicDrag"),
        "ToolStep1CameraFollow": ref("duster", "Vorn_CameraFollow"), "Step1Col": ref("step1col"),
        "ZoomStep2": Z_DOOR, "ToolStep2": ref("tapetool", "BasicDrag"),
        "ToolStep2CameraFollow": ref("tapetool", "Vorn_CameraFollow"),
        "AllTapesCols_2": refs(["tape%d" % i for i in range(len(TAPES))], "Collider2D"),
        "AllTapesOutlines_2": refs(["tape%d" % i for i in range(len(TAPES))], "OutlinePulse"),
        "Indication2": ref("hint2"),
        "ZoomStep3a": Z3A, "ZoomStep3": Z3, "ZoomStep3b": Z3B,
        "AlarmDrag": ref("alarm", "BasicDrag"), "AlarmOutline": ref("alarm", "OutlinePulse"),
        "AlarmParticles": ref("alarm_sparks"),
        "VaultOpenCollider": ref("wheel", "Collider2D"), "VaultOpenIndication": ref("vault_hint"),
        "EnableObjs_3": [ref("vault_open")], "DisableObjs_3": [ref("door_closed")],
        "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        "DoorOpenSfx": "sound:whoosh",
        "ZoomStep4": Z4, "ZoomStep4b": Z4B, "ZoomStep4c": Z4C,
        "ToolStep4": ref("saw", "BasicDrag"), "ToolStep4Clamp": ref("saw", "Vorn_Clamp"),
        "Indication1": ref("saw_hint"),
        **hinge_objs[1], **hinge_objs[2],
        "ZoomStep5": Z_DOOR, "ToolStep5": ref("scraper", "BasicDrag"),
        "ToolStep5CameraFollow": ref("scraper", "Vorn_CameraFollow"),
        "ScrapCols_5": refs(["scrap%d" % i for i in range(len(SCRAPS))], "Collider2D"),
        "ScrapOutlines_5": refs(["scrap%d" % i for i in range(len(SCRAPS))], "OutlinePulse"),
        "ZoomStep6": Z_DOOR, "ToolStep6": ref("grinder", "BasicDrag"),
        "ToolStep6CameraFollow": ref("grinder", "Vorn_CameraFollow"),
        "ZoomStep7": Z7, "ZoomStep7B": Z7B, "ZoomStep7C": Z7C, "DoorHolder": ref("holder"),
        "ToolStep7A": ref("torchA", "BasicDrag"), "ToolStep7ACameraFollow": ref("torchA", "Vorn_CameraFollow"),
        "ToolStep7B": ref("torchB", "BasicDrag"), "ToolStep7BCameraFollow": ref("torchB", "Vorn_CameraFollow"),
        "ToolStep7C": ref("torchC", "BasicDrag"), "ToolStep7CCameraFollow": ref("torchC", "Vorn_CameraFollow"),
        "Indication_7A": ref("hint7a"), "Indication_7B": ref("hint7b"), "Indication_7C": ref("hint7c"),
        "ZoomStep7_2": Z_DOOR, "ToolStep7_2": ref("spray", "BasicDrag"),
        "ToolStep7_2CameraFollow": ref("spray", "Vorn_CameraFollow"), "ObjsEnable_7_2": [ref("masking")],
        "ZoomStep8": Z_DOOR, "ToolStep8": ref("cloth", "BasicDrag"),
        "ToolStep8CameraFollow": ref("cloth", "Vorn_CameraFollow"),
        "ZoomStep9": Z9, "Basket_9": ref("basket"), "BasketTarget_9": ref("basket_mouth"),
        "Items_9": refs(["gold%d" % i for i in range(len(GOLD))], "BasicDrag"),
        "ItemsOutline_9": refs(["gold%d_art" % i for i in range(len(GOLD))], "OutlinePulse"),
        "EnableObjs_9": [ref("lock_lamp")], "DisableObjs_9": [], "DoorCloseSfx": "sound:click",
        "ZoomStep10": Z10, "ToolStep10": ref("wipe", "BasicDrag"),
        "ToolStep10CameraFollow": ref("wipe", "Vorn_CameraFollow"), "Step10Col": ref("step10col"),
        "DisableObjs_10": [ref("vault_view"), ref("keypad")],
        "EnableObjs_10_2": [ref("vault_view"), ref("keypad_clean")],
        "ZoomStep11": Z11, "ToolStep11": ref("alarm_new", "BasicDrag"),
        "ToolStep11Indication": ref("alarm_ghost", "OutlinePulse"), "Indication_11": ref("hint11"),
        "AlarmOn": ref("alarm_on", "SpriteRenderer"),
    }
    return node("level", "Level40", comps=[comp("Level40", **f)],
                children=[keypad_view(), vault_view(), tools] + fx)


def outputs():
    out = {"assets/art/vault/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level40.prefab"] = level40()
    return out


if __name__ == "__main__":
    main(outputs)

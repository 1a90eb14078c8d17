#!/usr/bin/env python3
"""Level 41, the moon lander (Level41): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level41.prefab, and its art under assets/art/lander/.
Written by generate.py.

A small lander stands on the grey moon under a black sky with the Earth in it. First its cabin, close up:
chunks of cracked crust are scraped off, moon dust brushed away and the grime washed off. Then the view cuts to
the whole lander from the side, one leg torn off: the rusty scrap is knocked off its descent stage, the rust
ground away, a new leg dropped onto its mount and welded on, the soot wiped off, the stage painted white and
orange (the spray takes the colour of the band it is over), the cracked porthole tapped out for a new one and
last the antenna dropped onto the roof. A far meteor rumbles now and then."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled, find_comp,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, mud_clod, node, pulse, ref, refs, sparkles,
                    sprite, wiper, zoom, audio_source)

own = art_in("lander")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
WAIT_X = 8                      # tools wait off screen to the right, in their rail
TOOL_SCALE = 0.8

# The HUD covers the top fifth of the screen: framings sit so the work stays below it.
MAIN = zoom(0, 0.9, 5.6)
# The cabin close up (view A): the whole front, for each of its three cleaning steps.
CABIN_A = (0, 0.95)             # its centre; the sprite is 5.2 x 4.6 units, on its descent stage
Z_CABIN = zoom(0, 0.9, 5.4)
# The whole lander from the side (view B).
STAGE = (0, 0.2)                # the descent stage's centre: 3.8 x 1.7 units
CABIN_B = (0, 2.2)              # the cabin on top of it: 2.8 x 2.1 units
PORTHOLE = (0.45, 2.25)         # in the world
MOUNT_L, MOUNT_R = (-1.75, -0.25), (1.75, -0.25)
LEG_R = (2.25, -1.45)           # the right leg's centre in place (its sprite is 1.2 x 2.6 units)
JOINT = (1.82, -0.32)           # where the new leg meets its mount: the weld
ROOF = (0.7, 3.83)              # the antenna's place: its mast on the roof
Z_STAGE = zoom(0, 0.6, 3.3)     # the descent stage and its scrap, rust and paint
Z_LEG = zoom(0.9, -0.2, 3.6)    # the mount and the ground below it, where the new leg lies
Z_JOINT = zoom(1.6, 0.1, 1.8)   # the joint, close up
Z_GLASS = zoom(0.3, 2.8, 2.3)   # the cabin and its porthole
Z_ROOF = zoom(0.1, 2.6, 3.2)    # the cabin's roof

CLAMP_A = dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-1.25, ClampY_H=3.1)
CLAMP_STAGE = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-0.6, ClampY_H=1.1)
CLAMP_JOINT = dict(ClampX_L=1.0, ClampX_H=2.5, ClampY_L=-0.9, ClampY_H=0.4)
CLAMP_PARTS = dict(ClampX_L=-2.4, ClampX_H=2.6, ClampY_L=-3.6, ClampY_H=3.8)

# Cracked crust chunks on the cabin (view A, local to the cabin) and rusty scrap on the stage (view B).
CRUST = [(-1.7, 1.5), (-0.6, 1.85), (0.7, 1.7), (1.75, 1.3), (-1.9, 0.2), (1.95, 0.0), (-1.2, -0.95),
         (0.1, -1.25), (1.3, -1.0), (-0.35, 0.55)]
SCRAP = [(0.3, 0.55), (0.8, 0.5), (1.3, 0.45), (1.6, 0.0), (1.2, -0.1), (0.7, -0.2), (0.2, -0.25),
         (0.5, 0.15), (1.0, 0.15), (1.5, 0.5), (-0.2, 0.35), (0.05, -0.05)]


noise = partial(common_noise, octaves=None)


def on(size, comment, layers, shadow=False):
    d = {"size": list(size), "pixelsPerUnit": PPU, "comment": comment, "layers": layers}
    if shadow:
        d["shadow"] = True
    return d


# ---------------------------------------------------------------- art

def coarse(desc, k=2):
    """The same picture at 1/k of the pixels (and pixels per unit): blotchy dirt and the backdrop need no more,
    and they rasterise k * k times faster as the level loads."""
    lengths = ("rect", "center", "radii", "radius", "inner", "outer", "width", "offset", "round")

    def shrink(v):
        if isinstance(v, list):
            return [shrink(x) for x in v]
        return round(v / k, 2) if isinstance(v, (int, float)) else v

    def layer(l):
        out = dict(l)
        for key in lengths:
            if key in out and not (key == "width" and "shape" not in out):
                out[key] = shrink(out[key])
        if "points" in out and isinstance(out["points"], list) and out["points"] and isinstance(out["points"][0], list):
            out["points"] = shrink(out["points"])
        if isinstance(out.get("outline"), dict):
            out["outline"] = {**out["outline"], "width": shrink(out["outline"]["width"])}
        if isinstance(out.get("fill"), dict) and out["fill"].get("type") == "noise":
            out["fill"] = {**out["fill"], "scale": shrink(out["fill"]["scale"])}
        if "repeat" in out:
            out["repeat"] = {**out["repeat"], "offset": shrink(out["repeat"]["offset"])}
        if "group" in out:
            out["group"] = [layer(g) for g in out["group"]]
        return out

    d = dict(desc)
    d["size"] = [int(v / k) for v in desc["size"]]
    ppu = desc.get("pixelsPerUnit", 100)
    d["pixelsPerUnit"] = ppu // k if ppu % k == 0 else ppu / k
    d["layers"] = [layer(l) for l in desc["layers"]]
    return d


CABIN_A_PX = (1040, 920)


def cabin_front_shape(name, fill, inset=0):
    w, h = CABIN_A_PX
    i = 20 + inset
    pts = [[i + 160, i], [w - i - 160, i], [w - i, i + 200], [w - i, h - i - 120], [w - i - 120, h - i],
           [i + 120, h - i], [i, h - i - 120], [i, i + 200]]
    layer = {"name": name, "shape": "polygon", "points": pts, "round": 30}
    layer.update(fill)
    return layer


def stage_shape(name, fill, inset=0):
    w, h = 760, 340
    layer = {"name": name, "shape": "roundrect", "rect": [10 + inset, 10 + inset, w - 20 - 2 * inset,
                                                         h - 20 - 2 * inset], "radius": 36 - inset}
    layer.update(fill)
    return layer


def leg_art(comment, body, foot, extra=()):
    return on((240, 520), comment, [
        {"name": "leg", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "strut", "shape": "line", "points": [[60, 20], [180, 440]], "width": 46, "gradient": body},
            {"name": "brace", "shape": "line", "points": [[40, 200], [170, 420]], "width": 20, "color": "steel"},
            {"name": "pad", "shape": "ellipse", "center": [180, 466], "radii": [56, 26], "gradient": foot},
        ]},
        {"name": "shine", "shape": "line", "points": [[66, 40], [170, 400]], "width": 8, "color": "purewhite/45"},
    ] + list(extra), shadow=True)


def art():
    a = {}
    a["moon"] = {"size": [900, 1500], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                 "comment": "the moon at night: a black starry sky with the blue Earth in it, grey dusty ground "
                            "with craters", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 900, 1500], "gradient": ["#05070F", "#141B33", "#2A3350"]},
        {"name": "stars", "shape": "circle", "center": [60, 80], "radius": 3, "color": "purewhite/90",
         "repeat": {"count": 24, "offset": [37, 23]}},
        {"name": "stars 2", "shape": "circle", "center": [840, 60], "radius": 2, "color": "purewhite/80",
         "repeat": {"count": 30, "offset": [-27, 19]}},
        {"name": "earth", "shape": "circle", "center": [690, 230], "radius": 78,
         "fill": {"type": "radial", "colors": ["sky+30", "blue"], "center": [0.4, 0.35]}},
        {"name": "earth land", "shape": "ellipse", "center": [670, 210], "radii": [34, 22], "color": "green/80"},
        {"name": "ground", "shape": "polygon", "points": [[0, 1000], [300, 960], [620, 990], [900, 950],
                                                          [900, 1500], [0, 1500]], "gradient": ["lightgrey-10",
                                                                                                "steel-20"]},
        {"name": "crater", "shape": "ellipse", "center": [170, 1180], "radii": [110, 30], "color": "steel-30/60"},
        {"name": "crater 2", "shape": "ellipse", "center": [720, 1320], "radii": [140, 36], "color": "steel-30/60"},
        {"name": "crater 3", "shape": "ellipse", "center": [500, 1050], "radii": [70, 18], "color": "steel-25/50"},
    ]}
    w, h = CABIN_A_PX
    a["cabin_front"] = on(CABIN_A_PX, "a moon lander's cabin seen from the front: white and silver panels, a "
                                      "square hatch with its wheel, two slanted windows, thruster quads at the "
                                      "sides and gold foil along the bottom", [
        cabin_front_shape("hull", {"gradient": ["purewhite", "lightgrey-5"],
                                   "outline": {"width": 10, "color": "graphite"}}),
        {"name": "panel lines", "shape": "line", "points": [[200, 40], [200, 880]], "width": 5,
         "color": "steel/70", "repeat": {"count": 4, "offset": [213, 0]}},
        {"name": "windows", "shape": "polygon", "points": [[240, 130], [450, 130], [450, 300], [290, 300]],
         "round": 14, "gradient": ["graphite+10", "#1B2740"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "windows 2", "shape": "polygon", "points": [[590, 130], [800, 130], [750, 300], [590, 300]],
         "round": 14, "gradient": ["graphite+10", "#1B2740"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "window shine", "shape": "line", "points": [[280, 160], [330, 160]], "width": 10,
         "color": "sky+40/70", "repeat": {"count": 2, "offset": [350, 0]}},
        {"name": "hatch", "shape": "roundrect", "rect": [390, 380, 260, 300], "radius": 24,
         "gradient": ["lightgrey", "steel"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "hatch wheel", "shape": "ring", "center": [520, 530], "inner": 46, "outer": 62, "color": "graphite"},
        {"name": "hatch spokes", "shape": "line", "points": [[470, 530], [570, 530]], "width": 12,
         "color": "graphite"},
        {"name": "quads", "shape": "roundrect", "rect": [34, 420, 70, 130], "radius": 14,
         "gradient": ["steel+20", "steel-20"], "outline": {"width": 6, "color": "graphite"},
         "repeat": {"count": 2, "offset": [902, 0]}},
        {"name": "foil", "shape": "rect", "rect": [130, 740, 780, 120], "fill": {"type": "stripes",
                                                                              "colors": ["yellow", "orange+20",
                                                                                         "yellow+30"],
                                                                              "width": 30, "angle": 20}},
        {"name": "foil edge", "shape": "line", "points": [[130, 740], [910, 740]], "width": 8, "color": "graphite"},
        {"name": "flag", "shape": "rect", "rect": [700, 420, 120, 76], "color": "blue"},
        {"name": "flag stripes", "shape": "rect", "rect": [700, 440, 120, 12], "color": "purewhite",
         "repeat": {"count": 2, "offset": [0, 24]}},
    ], shadow=True)
    a["dust_a"] = on(CABIN_A_PX, "a pale film of moon dust over the cabin",
                     [cabin_front_shape("dust", {"fill": noise(["dust+20", "dust-5"], 30, 0.2, 0.95, 411)}, 10)])
    a["grime_a"] = on(CABIN_A_PX, "dark streaks of engine grime over the cabin",
                      [cabin_front_shape("grime", {"fill": noise(["grime", "grease"], 22, 0.45, 0.95, 412)}, 14)])
    a["crust"] = mud_clod(0, ["steel-10", "steel-45"], "graphite", ["graphite", "steel-60"], 413,
                          comment="a chunk of cracked grey moon crust stuck to the hull")
    a["crust2"] = mud_clod(1, ["dust-10", "steel-40"], "graphite", ["graphite", "dust-50"], 414,
                           comment="a chunk of cracked brownish-grey moon crust")
    a["scrap"] = mud_clod(2, ["rust+15", "rust-30"], "rust-60", ["rust-55", "mud"], 415,
                          comment="a flake of rusty scrap metal stuck to the stage")
    a["scrap2"] = mud_clod(1, ["rust", "mud"], "rust-60", ["grease", "rust-40"], 416,
                           comment="a curled flake of rusty scrap metal")

    # View B: the whole lander from the side.
    a["cabin_side"] = on((560, 420), "the lander's cabin from the side: white panels, a round porthole rim and "
                                     "a thruster quad", [
        {"name": "hull", "shape": "polygon", "points": [[60, 20], [500, 20], [540, 120], [540, 400], [20, 400],
                                                        [20, 120]], "round": 20,
         "gradient": ["purewhite", "lightgrey-5"], "outline": {"width": 8, "color": "graphite"}},
        {"name": "panel lines", "shape": "line", "points": [[150, 30], [150, 390]], "width": 4, "color": "steel/70",
         "repeat": {"count": 3, "offset": [130, 0]}},
        {"name": "porthole rim", "shape": "circle", "center": [370, 200], "radius": 94,
         "gradient": ["steel+30", "steel-25"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "porthole hole", "shape": "circle", "center": [370, 200], "radius": 72, "color": "graphite-30"},
        {"name": "quad", "shape": "roundrect", "rect": [40, 200, 70, 110], "radius": 12,
         "gradient": ["steel+20", "steel-20"], "outline": {"width": 5, "color": "graphite"}},
        {"name": "roof mount", "shape": "roundrect", "rect": [400, 6, 80, 24], "radius": 10, "color": "graphite"},
    ], shadow=True)
    a["stage"] = on((760, 340), "the lander's descent stage, its old paint faded and patchy", [
        stage_shape("box", {"gradient": ["lightgrey-10", "steel-10"], "outline": {"width": 8, "color": "graphite"}}),
        {"name": "faded band", "shape": "rect", "rect": [20, 200, 720, 110], "color": "orange-10/45"},
        {"name": "ribs", "shape": "line", "points": [[190, 20], [190, 320]], "width": 6, "color": "steel-30",
         "repeat": {"count": 3, "offset": [190, 0]}},
        {"name": "scuffs", "shape": "rect", "rect": [20, 20, 720, 300],
         "fill": noise(["steel-30", "lightgrey"], 12, 0.6, 0.5, 417)},
    ], shadow=True)
    a["rust"] = on((760, 340), "orange-brown rust eating into the stage",
                   [stage_shape("rust", {"fill": noise(["rust", "rust-35"], 26, 0.3, 0.97, 418)}, 8)])
    a["grind_marks"] = on((760, 340), "bright swirls of bare metal left by the grinder", [
        stage_shape("bare", {"color": "lightgrey+25/85"}, 8)] + [
        {"name": "swirl %d" % i, "shape": "ring", "center": c, "inner": 40, "outer": 46, "arc": [a0, a0 + 110],
         "color": "steel/70"} for i, (c, a0) in enumerate([([150, 120], 200), ([260, 220], 20), ([380, 110], 240),
                                                           ([500, 230], 60), ([610, 130], 210), ([330, 170], 120),
                                                           ([560, 80], 300), ([200, 260], 330)])])
    a["paint_white"] = on((760, 340), "fresh glossy white paint on the stage's upper band",
                          [{"name": "white", "shape": "roundrect", "rect": [22, 22, 716, 176], "radius": 26,
                            "gradient": ["purewhite", "white"]},
                           {"name": "gloss", "shape": "line", "points": [[60, 50], [700, 50]], "width": 10,
                            "color": "purewhite/90"}])
    a["paint_orange"] = on((760, 340), "fresh glossy orange paint on the stage's lower band",
                           [{"name": "orange", "shape": "roundrect", "rect": [22, 200, 716, 118], "radius": 26,
                             "gradient": ["orange+15", "orange-10"]},
                            {"name": "ribs", "shape": "line", "points": [[190, 202], [190, 316]], "width": 5,
                             "color": "orange-25", "repeat": {"count": 3, "offset": [190, 0]}},
                            {"name": "gloss", "shape": "line", "points": [[60, 224], [700, 224]], "width": 8,
                             "color": "yellow+40/70"}])
    a["leg"] = leg_art("a landing leg: a steel strut with its brace and a round foot pad",
                       ["lightgrey+20", "steel-10"], ["steel+10", "steel-30"])
    a["leg_new"] = leg_art("a new landing leg, shiny, with an orange foot pad",
                           ["purewhite", "lightgrey"], ["orange+20", "orange-15"])
    a["leg_ghost"] = on((240, 520), "where the new leg goes: a pale see-through leg", [
        {"name": "strut", "shape": "line", "points": [[60, 20], [180, 440]], "width": 46, "color": "sky+40/45"},
        {"name": "pad", "shape": "ellipse", "center": [180, 466], "radii": [56, 26], "color": "sky+40/45"}])
    a["broken_stub"] = on((120, 110), "the torn-off stub of the old leg on its mount", [
        {"name": "stub", "shape": "polygon", "points": [[20, 20], [90, 14], [100, 60], [70, 96], [30, 80]],
         "round": 6, "gradient": ["steel", "graphite+20"], "outline": {"width": 5, "color": "graphite"}}],
        shadow=True)
    gap = [[40, 14], [76, 22], [64, 52], [90, 78], [70, 104], [92, 130], [60, 140], [36, 112], [52, 84],
           [28, 56], [46, 32]]
    a["seam"] = on((120, 150), "the raw gap between the new leg and its mount, dark and jagged", [
        {"name": "gap", "shape": "polygon", "points": gap, "color": "graphite-40",
         "outline": {"width": 5, "color": "black"}}])
    a["seam_hint"] = on((120, 150), "the seam's hint outline", [
        {"name": "gap", "shape": "polygon", "points": gap, "color": "graphite-40/10"}])
    a["weld"] = on((120, 150), "a finished weld bead: rippled silver-gold metal along the joint", [
        {"name": "bead", "shape": "roundrect", "rect": [34, 10, 52, 132], "radius": 24,
         "gradient": ["yellow+40", "steel"], "outline": {"width": 5, "color": "steel-40"}},
        {"name": "ripples", "shape": "ring", "center": [60, 26], "inner": 12, "outer": 17, "arc": [100, 260],
         "color": "steel-30", "repeat": {"count": 6, "offset": [0, 19]}}])
    clouds = [([180, 130], [120, 80]), ([110, 100], [80, 60]), ([250, 160], [80, 62]), ([200, 70], [70, 50])]
    a["soot"] = on((360, 260), "black welding soot sprayed around the joint", [
        {"name": "soot %d" % i, "shape": "ellipse", "center": c, "radii": r,
         "fill": noise(["grease", "black"], 14, 0.2, 0.97, 419 + i)} for i, (c, r) in enumerate(clouds)])
    a["soot_hint"] = on((360, 260), "the soot's hint outline", [
        {"name": "soot", "shape": "ellipse", "center": [180, 130], "radii": [150, 100], "color": "grease/10"}])
    a["glass_cracked"] = on((170, 170), "the porthole's old glass, fogged and cracked", [
        {"name": "glass", "shape": "circle", "center": [85, 85], "radius": 72, "gradient": ["lightgrey", "dust"]},
        {"name": "cracks", "shape": "line", "points": [[30, 40], [80, 90], [130, 60]], "width": 5,
         "color": "graphite"},
        {"name": "cracks 2", "shape": "line", "points": [[80, 90], [70, 150]], "width": 5, "color": "graphite"},
        {"name": "cracks 3", "shape": "line", "points": [[80, 90], [150, 120]], "width": 4, "color": "graphite"}])
    a["glass_new"] = on((170, 170), "the porthole's new glass, clear blue with a shine", [
        {"name": "glass", "shape": "circle", "center": [85, 85], "radius": 72,
         "fill": {"type": "radial", "colors": ["sky+30", "blue-20"], "center": [0.4, 0.35]}},
        {"name": "shine", "shape": "ring", "center": [85, 85], "inner": 44, "outer": 54, "arc": [290, 350],
         "color": "purewhite/80"}])
    a["porthole_hint"] = on((220, 220), "the porthole's hint ring", [
        {"name": "ring", "shape": "ring", "center": [110, 110], "inner": 84, "outer": 96, "color": "purewhite/20"}])
    a["tap_hint"] = on((180, 180), "a tap here: a fingertip with two rings", [
        {"name": "rings", "shape": "ring", "center": [90, 90], "inner": 60, "outer": 72, "color": "yellow/90"},
        {"name": "ring 2", "shape": "ring", "center": [90, 90], "inner": 32, "outer": 42, "color": "yellow/90"},
        {"name": "dot", "shape": "circle", "center": [90, 90], "radius": 16, "color": "purewhite",
         "outline": {"width": 4, "color": "graphite"}}])
    a["antenna"] = on((260, 340), "a dish antenna on its mast", [
        {"name": "antenna", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "mast", "shape": "roundrect", "rect": [112, 150, 36, 180], "radius": 12,
             "gradient": ["lightgrey", "steel"]},
            {"name": "dish", "shape": "ellipse", "center": [130, 100], "radii": [116, 72],
             "gradient": ["purewhite", "lightgrey-10"]},
            {"name": "feed", "shape": "line", "points": [[130, 100], [130, 20]], "width": 10, "color": "steel"},
        ]},
        {"name": "dish rim", "shape": "ring", "center": [130, 100], "inner": 50, "outer": 58, "arc": [220, 320],
         "color": "steel-20"},
        {"name": "tip", "shape": "circle", "center": [130, 18], "radius": 14, "color": "red"}], shadow=True)
    a["antenna_ghost"] = on((260, 340), "where the antenna goes: a pale see-through dish", [
        {"name": "mast", "shape": "roundrect", "rect": [112, 150, 36, 180], "radius": 12, "color": "sky+40/45"},
        {"name": "dish", "shape": "ellipse", "center": [130, 100], "radii": [116, 72], "color": "sky+40/45"}])
    a["shadow"] = on((1000, 200), "the lander's soft shadow on the ground",
                     [{"name": "shadow", "shape": "ellipse", "center": [500, 100], "radii": [480, 80],
                       "fill": {"type": "radial", "colors": ["black/45", "black/0"]}}])
    a["welder"] = {"size": [300, 560], "pivot": [0.5, 0.04], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a welding torch: a red grip with its trigger, a steel neck bent to the glowing "
                              "nozzle at the tip", "layers": [
        {"name": "tool", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "hose", "shape": "roundrect", "rect": [120, 400, 60, 150], "radius": 28, "color": "graphite+30"},
            {"name": "grip", "shape": "roundrect", "rect": [96, 220, 108, 220], "radius": 46,
             "gradient": ["red+20", "red-25"]},
            {"name": "neck", "shape": "line", "points": [[150, 230], [150, 120], [150, 40]], "width": 36,
             "gradient": ["steel+30", "steel-20"]},
            {"name": "nozzle", "shape": "roundrect", "rect": [124, 14, 52, 56], "radius": 16,
             "gradient": ["yellow+20", "orange-20"]},
        ]},
        {"name": "trigger", "shape": "roundrect", "rect": [80, 290, 26, 70], "radius": 10, "color": "graphite"},
        {"name": "glow", "shape": "circle", "center": [150, 14], "radius": 14, "color": "yellow+60"},
        {"name": "shine", "shape": "roundrect", "rect": [120, 240, 14, 160], "radius": 7, "color": "purewhite/40"},
    ]}
    for name in ("antenna", "antenna_ghost"):
        a[name]["pixelsPerUnit"] = 280  # 0.93 x 1.21 units: it stands below the HUD on the roof
    for name in ("moon", "dust_a", "grime_a", "rust", "soot", "grind_marks"):
        a[name] = coarse(a[name])
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    for name, comment in (("leg_new", "a new landing leg"), ("welder", "a welding torch"),
                          ("glass_new", "a new porthole glass"), ("antenna", "a dish antenna")):
        a["icon_" + name] = {**icon, "comment": "HUD icon: " + comment,
                             "layers": [{"include": own(name), "fit": [28, 28, 200, 200]}]}
    return a


# ---------------------------------------------------------------- the scene

def rail(id_, name, pos, child):
    """A tool's rail: the tool waits at local x WAIT_X in it and slides to its step's local x."""
    return node(id_, name, (pos[0], pos[1], 0), children=[child])


def cleaner(id_, name, art, surfaces, done, loop, frame, pan, clamp, extra=(), tip_comps=()):
    """A cleaning tool waiting in its rail, input off, its camera follow authored disabled over the step."""
    n = wiper(id_, name, art, surfaces, done, loop, (WAIT_X, 0, 0), TOOL_SCALE, clamp,
              collider=(1.2, 1.8, 0, 0.9), limit=0.7, tip_radius=0.22, extra=extra, tip_comps=tip_comps)
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(n, size, (round(cx - pan, 3), round(cx + pan, 3)), (round(cy - pan, 3), round(cy + pan, 3)))


def knocker(id_, name, art, pieces, fx, clips, method, frame, clamp):
    """A scraper whose head knocks pieces off (Lvl41RemoveMud), waiting in its rail."""
    n = node(id_, name, (WAIT_X, 0, 0), comps=[
        sprite(art, 20),
        disabled(box(1.2, 1.8, offset=(0, 0.9))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), **clamp),
        audio_source("sound:scraper_loop", loop=True),
        disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"))),
    ], children=[node(id_ + "_head", "Head", comps=[
        circle(0.25),
        comp("Lvl41RemoveMud", MudParticles=ref(fx), Muds=refs(pieces, "SpriteRenderer"), Clips=clips,
             OnComplete=[bind("level", method, "Level41")])])], scale=TOOL_SCALE)
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(n, size, (cx, cx), (cy, cy))


def piece(id_, name, art, pos, order, scale):
    """A crust chunk or scrap flake: its sprite shows the hint outline; its collider meets the head."""
    return node(id_, name, (pos[0], pos[1], 0), comps=[
        hint_sprite(art, order), pulse(), disabled(circle(0.32, trigger=False))], scale=scale)


def part(id_, name, art, pos, detect, target, hint, done, clamp, collider):
    """A part dragged onto its place (Lvl41PlaceLeg), waiting in its rail at local x WAIT_X."""
    w, h = collider
    return node(id_, name, (WAIT_X, 0, 0), comps=[
        sprite(art, 24), disabled(box(w, h)),
        comp("BasicDrag", canReturn=True, canDrag=False, **clamp),
        comp("Lvl41PlaceLeg", Tool=ref(id_, "BasicDrag"), Detect=ref(detect), Target=ref(target),
             Indication=ref(hint), Clip="sound:pop", OnComplete=done)])


def paint_source(id_, name, color):
    """A colour the spray can take: only its start colours are read."""
    return node(id_, name, active=False, comps=[comp("ParticleSystem", playOnStart=False, startColor=color,
                                                    startColorMax=color)])


def view_a():
    cx, cy = CABIN_A
    crust = [piece("crust%d" % i, "Crust%d" % i, own("crust" if i % 2 == 0 else "crust2"), p, 9, 1.5)
             for i, p in enumerate(CRUST)]
    return node("view_a", "ViewA", children=[
        node("shadow_a", "Shadow", (0, -3.7, 0), comps=[sprite(own("shadow"), -3)], scale=1.2),
        node("stage_a", "Stage", (0, -2.35, 0), comps=[sprite(own("stage"), -2)], scale=1.35),
        node("leg_a_l", "LegLeft", (-2.75, -4.0, 0), comps=[sprite(own("leg"), -3)], scale=(-1.35, 1.35)),
        node("leg_a_r", "LegRight", (2.75, -4.0, 0), comps=[sprite(own("leg"), -3)], scale=1.35),
        node("cabin_a", "Cabin", (cx, cy, 0), children=[
            node("cabin_front", "Front", comps=[sprite(own("cabin_front"), 0)]),
            surface("grime", "Grime", "grime_a", 4, tip="sponge_tip", brush_scale=3.6),
            surface("dust", "Dust", "dust_a", 5, tip="brush_tip", brush_scale=3.6),
            node("crust", "Crust", children=crust),
            node("step4cols", "DustSpots", children=[
                node("dustspot%d" % i, "Spot%d" % i, (x, y, 0), comps=[
                    circle(0.5), comp("PlayParticlesOnCollision", Target=ref("brush_tip"),
                                      ParticlePrefab=ref("dust_fx"))])
                for i, (x, y) in enumerate([(-1.4, 1.2), (1.3, 1.1), (0, 0.2), (-1.2, -0.9), (1.2, -0.9)])]),
        ]),
    ])


def view_b():
    sx, sy = STAGE
    scrap = [piece("scrap%d" % i, "Scrap%d" % i, own("scrap" if i % 2 == 0 else "scrap2"), p, 9, 0.9)
             for i, p in enumerate(SCRAP)]
    jx, jy = JOINT
    lander = node("lander", "Lander", children=[
        node("shadow_b", "Shadow", (0, -2.75, 0), comps=[sprite(own("shadow"), -1)], scale=1.0),
        node("leg_l", "LegLeft", (-2.25, -1.45, 0), comps=[sprite(own("leg"), 1, None)], scale=(-1, 1)),
        node("stub", "Stub", (MOUNT_R[0] + 0.05, MOUNT_R[1] - 0.05, 0), comps=[sprite(own("broken_stub"), 2)]),
        node("leg_in_place", "LegInPlace", (LEG_R[0], LEG_R[1], 0), active=False, comps=[sprite(own("leg_new"), 1)]),
        node("leg_ghost", "LegGhost", (LEG_R[0], LEG_R[1], 0), active=False,
             comps=[sprite(own("leg_ghost"), 1)]),
        node("leg_zone", "LegZone", (LEG_R[0] - 0.1, LEG_R[1] + 0.3, 0), comps=[circle(0.45)]),
        node("stage", "Stage", (sx, sy, 0), children=[
            node("stage_art", "Body", comps=[sprite(own("stage"), 0)]),
            node("grind", "GrindMarks", comps=[sprite(own("grind_marks"), 3)]),
            surface("paint_white", "PaintWhite", "paint_white", 4, mode="Restore", tip="paint_tip", brush_scale=3.0),
            surface("paint_orange", "PaintOrange", "paint_orange", 4, mode="Restore", tip="paint_tip", brush_scale=3.0),
            surface("rust", "Rust", "rust", 6, tip="grinder_tip", brush_scale=3.0),
            node("scrap", "Scrap", children=scrap),
            # The spray takes the colour of the band it is over: the white band calls the method that copies
            # the white sources, which the level names the other way round.
            node("zone_white", "WhiteBand", (0, 0.3, 0), comps=[
                box(3.6, 0.88, trigger=True, presses=False),
                comp("ActionOnTriggerStay", Tip=ref("paint_tip"),
                     OnEnter=[bind("level", "SetColorToOrange_11", "Level41")])]),
            node("zone_orange", "OrangeBand", (0, -0.45, 0), comps=[
                box(3.6, 0.6, trigger=True, presses=False),
                comp("ActionOnTriggerStay", Tip=ref("paint_tip"),
                     OnEnter=[bind("level", "SetColorToWhite_11", "Level41")])]),
        ]),
        node("joint", "Joint", (jx, jy, 0), children=[
            node("weld", "Weld", active=False, comps=[sprite(own("weld"), 7, [1, 1, 1, 0])]),
            surface("seam", "Seam", "seam", 7, tip="welder_tip", active=False),
            node("seam_switch", "SeamSwitch", comps=[comp("Activator", target=ref("seam"))]),
            node("seam_hint", "SeamHint", active=False, comps=[hint_sprite(own("seam_hint"), 8), pulse()]),
            surface("soot", "Soot", "soot", 8, tip="cloth_tip", active=False),
            node("soot_hint", "SootHint", active=False, comps=[hint_sprite(own("soot_hint"), 9), pulse()]),
            node("soot_switch", "SootSwitch", comps=[comp("Activator", target=ref("soot"))]),
        ]),
        node("cabin_b", "Cabin", (CABIN_B[0], CABIN_B[1], 0), children=[
            node("cabin_side", "Body", comps=[sprite(own("cabin_side"), 0)]),
            node("porthole", "Porthole", (PORTHOLE[0] - CABIN_B[0], PORTHOLE[1] - CABIN_B[1], 0), children=[
                node("glass_new", "NewGlass", active=False, comps=[sprite(own("glass_new"), 2)]),
                node("glass_cracked", "Cracked", comps=[
                    sprite(own("glass_cracked"), 3), disabled(circle(0.42, trigger=False, presses=True)),
                    comp("ActionOnTap", OnTap=[bind("level", "Step10Done", "Level41"),
                                               bind("glass_swap", "Activate", "Activator"),
                                               bind("glass_fx", "Play", "ParticleSystem"),
                                               {**bind("glass_cracked", "SetAlpha", "SpriteRenderer"), "arg": 0.0}])]),
                node("glass_swap", "GlassSwap", comps=[comp("Activator", target=ref("glass_new"))]),
                node("glass_fx", "Shards", comps=[burst_fx((0.85, 0.9, 0.95, 1), 14)]),
                node("porthole_hint", "Hint", active=False, comps=[hint_sprite(own("porthole_hint"), 4), pulse()]),
                node("tap_hint", "TapHint", (0.35, -0.35, 0), active=False, comps=[sprite(own("tap_hint"), 30)]),
            ]),
        ]),
        node("antenna_in_place", "AntennaInPlace", (ROOF[0], ROOF[1], 0), active=False,
             comps=[sprite(own("antenna"), 1)]),
        node("antenna_ghost", "AntennaGhost", (ROOF[0], ROOF[1], 0), active=False,
             comps=[sprite(own("antenna_ghost"), 1)]),
        node("antenna_zone", "AntennaZone", (ROOF[0], ROOF[1] - 0.2, 0), comps=[circle(0.4)]),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 1.0, 0), spread=1.1, radius=1.2), "active": False}]),
    ])
    return node("view_b", "ViewB", active=False, children=[lander])


def tools():
    lvl = lambda m: [bind("level", m, "Level41")]  # noqa: E731
    scraper = knocker("scraper", "Scraper", "art:tools/scraper1", ["crust%d" % i for i in range(len(CRUST))],
                      "crust_fx", ["sound:pop"], "CrackRemovedStep1", Z_CABIN, CLAMP_A)
    brush = cleaner("brush", "Brush", "art:tools/brush1", ["dust"], lvl("Step4Done"), "brush_loop", Z_CABIN, 0,
                    CLAMP_A)
    sponge = cleaner("sponge", "Sponge", "art:tools/sponge1", ["grime"], lvl("Step5ADone"), "sponge_loop", Z_CABIN,
                     0, CLAMP_A)
    scrap = knocker("scrapper", "ScrapScraper", "art:tools/scraper2", ["scrap%d" % i for i in range(len(SCRAP))],
                    "scrap_fx", ["sound:tick"], "ScrapRemovedStep5", Z_STAGE, CLAMP_STAGE)
    grinder = cleaner("grinder", "Grinder", "art:tools/grinder1", ["rust"], lvl("Step6Done"), "grinder_loop",
                      Z_STAGE, 0.2, CLAMP_STAGE)
    sparks = node("welder_sparks", "Sparks", comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=40,
        startLifetime={"min": 0.15, "max": 0.35}, startSpeed={"min": 1.5, "max": 3}, startSize={"min": 0.03,
                                                                                                "max": 0.07},
        gravity=0.6, startColor=[1, 0.95, 0.5, 1], startColorMax=[1, 0.6, 0.1, 1], coneAngle=120,
        maxParticles=40, sortingOrder=31)])
    welder = cleaner("welder", "Welder", own("welder"), ["seam"], lvl("Step8Done") +
                     [bind("soot_switch", "Activate", "Activator")], "grinder_loop", Z_JOINT, 0.1, CLAMP_JOINT,
                     tip_comps=())
    welder["children"].append(sparks)
    wfields = find_comp(welder, "BasicDrag")["fields"]
    wfields.update(onDragparticle=True, dragParticles=ref("welder_sparks", "ParticleSystem"))
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["soot"], lvl("Step9Done"), "cloth_loop", Z_JOINT, 0.1,
                    CLAMP_JOINT)
    spray = node("paint_spray", "Spray", comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=30,
        startLifetime={"min": 0.2, "max": 0.4}, startSpeed={"min": 0.5, "max": 1.2},
        startSize={"min": 0.06, "max": 0.12}, gravity=0.3, startColor=[1, 1, 1, 1], startColorMax=[0.9, 0.92, 0.95, 1],
        coneAngle=90, maxParticles=30, sortingOrder=31)])
    paint = cleaner("paint", "Paint", "art:tools/paint1", ["paint_white", "paint_orange"], lvl("Step11Done"),
                    "paint_loop", Z_STAGE, 0.2, CLAMP_STAGE)
    paint["children"].append(spray)
    find_comp(paint, "BasicDrag")["fields"].update(onDragparticle=True,
                                                   dragParticles=ref("paint_spray", "ParticleSystem"))
    leg = part("leg_new", "Leg", own("leg_new"), None, "leg_zone", "leg_in_place", "leg_ghost",
               lvl("Step7Done") + [bind("seam_switch", "Activate", "Activator")],
               CLAMP_PARTS, (0.9, 2.4))
    antenna = part("antenna", "Antenna", own("antenna"), None, "antenna_zone", "antenna_in_place", "antenna_ghost",
                   lvl("Step12Done") + [bind("stars_switch", "Activate", "Activator")], CLAMP_PARTS, (1.2, 1.5))
    return node("tools", "Tools", children=[
        # Below the crust: a head that comes to rest on a chunk would knock it off before any touch.
        rail("scraper_rail", "ScraperRail", (0, -1.3), scraper),
        rail("brush_rail", "BrushRail", (0, -0.3), brush),
        rail("sponge_rail", "SpongeRail", (0, -0.3), sponge),
        rail("scrapper_rail", "ScrapRail", (0, -0.9), scrap),
        rail("grinder_rail", "GrinderRail", (0, -0.9), grinder),
        rail("leg_rail", "LegRail", (0, -2.4), leg),
        rail("welder_rail", "WelderRail", (1.6, -0.9), welder),
        rail("cloth_rail", "ClothRail", (1.5, -0.9), cloth),
        rail("paint_rail", "PaintRail", (0, -0.9), paint),
        rail("antenna_rail", "AntennaRail", (-1.1, 1.0), antenna),
    ])


def level41():
    fx = [node("crust_fx", "CrustPuff", comps=[burst_fx((0.6, 0.62, 0.66, 1), 10)], active=False),
          node("scrap_fx", "RustPuff", comps=[burst_fx((0.7, 0.34, 0.16, 1), 10)], active=False),
          node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.72, 0.6, 1), 8)], active=False),
          paint_source("color_white", "ColorWhite", [1, 1, 1, 1]),
          paint_source("color_orange", "ColorOrange", [1, 0.62, 0.11, 1])]
    # The meteors are the scene's ambience, from the first frame on: they sit in the music bed.
    sky = node("sky", "Sky", comps=[audio_source("sound:meteor", volume=0.5, outputGroup="Music"),
                                    comp("Lvl41MeteorSfx", Source=ref("sky", "AudioSource"))])
    icons = ["art:icons/scraper1", "art:icons/brush1", "art:icons/sponge1", "art:icons/scraper2",
             "art:icons/grinder1", own("icon_leg_new"), own("icon_welder"), "art:icons/cloth1", "art:icons/paint1",
             own("icon_glass_new"), own("icon_antenna")]
    drags = ["scraper", "brush", "sponge", "scrapper", "grinder", "leg_new", "welder", "cloth", "paint", "antenna"]
    f = {
        "levelName": "Level41", "Level_Icon": "art:level_art/level41", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["dust", "grime", "rust", "seam", "soot", "paint_white", "paint_orange"],
                             "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "ZoomStep1": Z_CABIN, "ToolStep1": ref("scraper", "BasicDrag"),
        "ToolStep1CameraFollow": ref("scraper", "Vorn_CameraFollow"),
        "CrackCols_1": [ref("crust%d" % i, "Collider2D") for i in range(len(CRUST))],
        "CrackOutlines_1": [ref("crust%d" % i, "OutlinePulse") for i in range(len(CRUST))],
        "ZoomStep4": Z_CABIN, "ToolStep4": ref("brush", "BasicDrag"),
        "ToolStep4CameraFollow": ref("brush", "Vorn_CameraFollow"), "Step4Cols": ref("step4cols"),
        "ZoomStep5A": Z_CABIN, "ToolStep5A": ref("sponge", "BasicDrag"),
        "ToolStep5ACameraFollow": ref("sponge", "Vorn_CameraFollow"),
        "ObjsEnable_5A": [ref("view_b")], "ObjsDisable_5A": [ref("view_a")],
        "ZoomStep5": Z_STAGE, "ToolStep5": ref("scrapper", "BasicDrag"),
        "ToolStep5CameraFollow": ref("scrapper", "Vorn_CameraFollow"),
        "ScrapCols_5": [ref("scrap%d" % i, "Collider2D") for i in range(len(SCRAP))],
        "ScrapOutlines_5": [ref("scrap%d" % i, "OutlinePulse") for i in range(len(SCRAP))],
        "ZoomStep6": Z_STAGE, "ToolStep6": ref("grinder", "BasicDrag"),
        "ToolStep6CameraFollow": ref("grinder", "Vorn_CameraFollow"),
        "ZoomStep7": Z_LEG, "ToolStep7": ref("leg_new", "BasicDrag"), "ToolStep7Indication": ref("leg_ghost"),
        "ZoomStep8": Z_JOINT, "ToolStep8": ref("welder", "BasicDrag"),
        "ToolStep8CameraFollow": ref("welder", "Vorn_CameraFollow"), "Indication_8": ref("seam_hint", "OutlinePulse"),
        "WeldedSR": ref("weld", "SpriteRenderer"),
        "ZoomStep9": Z_JOINT, "ToolStep9": ref("cloth", "BasicDrag"),
        "ToolStep9CameraFollow": ref("cloth", "Vorn_CameraFollow"), "Indication_9": ref("soot_hint", "OutlinePulse"),
        "ZoomStep10": Z_GLASS, "ItemCols_10": ref("glass_cracked", "Collider2D"),
        "Outlines_10": [ref("porthole_hint", "OutlinePulse")], "GlassIndication_10": ref("tap_hint"),
        "ZoomStep11": Z_STAGE, "ToolStep11": ref("paint", "BasicDrag"),
        "ToolStep11CameraFollow": ref("paint", "Vorn_CameraFollow"),
        "PaintParticles_11": [ref("paint_spray", "ParticleSystem")],
        "ColorWhite_11": [ref("color_white", "ParticleSystem")],
        "ColorOrange_11": [ref("color_orange", "ParticleSystem")],
        "GrindSr": ref("grind", "SpriteRenderer"),
        "ZoomStep12": Z_ROOF, "ToolStep12": ref("antenna", "BasicDrag"), "Indication_12": ref("antenna_ghost"),
    }
    return node("level", "Level41", comps=[comp("Level41", **f)], children=[
        backdrop(own("moon"), (0, 0.6, 0)), sky, view_a(), view_b(), tools()] + fx)


def outputs():
    out = {"assets/art/lander/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level41.prefab"] = level41()
    return out


if __name__ == "__main__":
    main(outputs)

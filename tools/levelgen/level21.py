#!/usr/bin/env python3
"""Level 21, the garden fountain (Level21): the level pack's Assets/BundledLevels/Level21.prefab and its art
under assets/art/fountain21/. Written by generate.py.

A two-tier stone fountain on a garden lawn, dry and neglected: rubbish lies in the basin and in the top bowl,
fallen leaves all over, moss on the stone, grime and rust streaks under the lips. The player drags the rubbish
away, blows the leaves off, brushes the moss, sprays the cleaner, works it into a lather with a sponge, scrubs
it in, hoses it all off, and the water runs again."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, circle, comp, disabled, follow_over,  # noqa: E402
                    hint_sprite, level_surface, main, node, pulse, ref, set_tips, sparkles, sprite, zoom)
from common import wiper as common_wiper  # noqa: E402

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
art_ref = art_in("fountain21")
surface = level_surface(art_ref, quality="Low", brush_scale=3.6)

W, H = 820, 960                 # the fountain's canvas (4.1 x 4.8 units)
FOUNT = (0, -0.4)               # its centre in the world
WAIT = 10                       # tools wait at local x 10 (off screen right)
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-2.7, ClampY_H=1.8)

MAIN = zoom(0, -0.3, 4.2)
Z_BASIN = zoom(0, -1.3, 3.7)    # the lower basin, the big rubbish in it
Z_BOWL = zoom(0, 0.75, 2.6)     # the top bowl, the small rubbish in it
Z_ALL = zoom(0, -0.4, 4.0)      # the whole fountain: leaves and every cleaning step

# The stone, in canvas pixels (x right, y down).
CX = W // 2
BOWL_RIM = ((CX, 200), (250, 48))
BOWL_BODY = [[CX - 250, 200], [CX + 250, 200], [CX + 130, 300], [CX - 130, 300]]
COLUMN = [CX - 50, 300, 100, 340]
FINIAL_STEM = [CX - 22, 90, 44, 112]
FINIAL = ((CX, 82), 34)
BASIN_RIM = ((CX, 660), (395, 78))
BASIN_WALL = [CX - 395, 660, 790, 250]
BASIN_INSIDE = ((CX, 662), (360, 58))
BOWL_INSIDE = ((CX, 200), (222, 36))

# The big rubbish in the basin, the small rubbish in the top bowl (world positions).
BIG = [("can", "Can", "art:items/can", (-1.25, -1.42), -12), ("peel", "Peel", "art:items/banana_peel", (-0.35, -1.55), 8),
       ("bottle", "Bottle", art_ref("bottle"), (0.55, -1.38), 70), ("bag", "Bag", art_ref("bag"), (1.4, -1.5), -6)]
SMALL = [("paper", "Paper", "art:items/paper_ball", (-0.65, 1.08), 0), ("wrapper", "Wrapper", "art:items/wrapper",
                                                                          (0.1, 1.12), 15),
         ("cap", "Cap", art_ref("cap"), (0.72, 1.02), 0)]
LEAVES = [(-0.95, 0.95, 20), (0.85, 0.9, -35), (-0.15, 0.15, 70), (0.3, -0.6, -10), (-1.55, -1.3, 110),
          (1.55, -1.55, -80), (-0.75, -2.1, 45), (0.95, -2.25, -150), (0.05, -1.9, 160)]


def world(px, py):
    return (round(FOUNT[0] + (px - W / 2) / PPU, 3), round(FOUNT[1] + (H / 2 - py) / PPU, 3))


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def stone(fill, name="stone", **extra):
    """The fountain's silhouette, every part filled with `fill` ({"color": ...}, {"gradient": ...} or {"fill": ...})."""
    (bx, by), (brx, bry) = BASIN_RIM
    (tx, ty), (trx, tr_y) = BOWL_RIM
    (fx, fy), fr = FINIAL
    parts = [
        {"name": name + " basin wall", "shape": "roundrect", "rect": BASIN_WALL, "radius": 40},
        {"name": name + " basin rim", "shape": "ellipse", "center": [bx, by], "radii": [brx, bry]},
        {"name": name + " column", "shape": "rect", "rect": COLUMN},
        {"name": name + " bowl", "shape": "polygon", "points": BOWL_BODY, "round": 10},
        {"name": name + " bowl rim", "shape": "ellipse", "center": [tx, ty], "radii": [trx, tr_y]},
        {"name": name + " stem", "shape": "rect", "rect": FINIAL_STEM},
        {"name": name + " finial", "shape": "circle", "center": [fx, fy], "radius": fr},
    ]
    return [{**p, **fill, **extra} for p in parts]


def hollows(erase=False, edge="#6E6658"):
    """The two bowls' hollows: their rims drawn over a dirt layer (so the fountain's shape still reads under
    it), or cut out of it (erase)."""
    out = []
    for name, ((x, y), (rx, ry)) in (("basin", BASIN_INSIDE), ("bowl", BOWL_INSIDE)):
        e = {"name": name + " hollow", "shape": "ellipse", "center": [x, y], "radii": [rx, ry]}
        out.append({**e, "color": "black", "blend": "erase"} if erase else
                   {**e, "color": "black/0", "outline": {"width": 5, "color": edge}})
    return out


def on_stone(fill, comment, cut=False, **extra):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": stone(fill, **extra) + hollows(erase=cut)}


def bubbles(inside, rim, density, lo=8, hi=20):
    return {"fill": {"type": "bubbles", "colors": [inside, rim], "minRadius": lo, "maxRadius": hi, "density": density}}


def fountain_art():
    (bx, by), (brx, bry) = BASIN_RIM
    (ix, iy), (irx, iry) = BASIN_INSIDE
    (tx, ty), (trx, tr_y) = BOWL_RIM
    (ux, uy), (urx, ury) = BOWL_INSIDE
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
            "comment": "a two-tier garden fountain of pale stone: a wide round basin, a column, a top bowl and a "
                       "ball finial",
            "layers": [
        {"name": "stone", "outline": {"width": 8, "color": "#7D7466"}, "group": stone({"gradient": ["#F2EEE6", "#D9D2C4"]})},
        {"name": "basin band", "shape": "rect", "rect": [BASIN_WALL[0] + 10, 760, BASIN_WALL[2] - 20, 18],
         "color": "#C9C0AF"},
        {"name": "basin blocks", "shape": "line", "points": [[CX - 300, 790], [CX - 300, 900]], "width": 6,
         "color": "#C9C0AF", "repeat": {"count": 5, "offset": [150, 0]}},
        {"name": "basin hollow", "shape": "ellipse", "center": [ix, iy], "radii": [irx, iry],
         "gradient": ["#BDB4A3", "#D6CFC1"], "outline": {"width": 5, "color": "#9C927F"}},
        {"name": "column rings", "shape": "rect", "rect": [COLUMN[0] - 12, 300, COLUMN[2] + 24, 22],
         "color": "#CFC7B8", "repeat": {"count": 2, "offset": [0, 300]}},
        {"name": "bowl hollow", "shape": "ellipse", "center": [ux, uy], "radii": [urx, ury],
         "gradient": ["#BDB4A3", "#D6CFC1"], "outline": {"width": 5, "color": "#9C927F"}},
        {"name": "finial shine", "shape": "circle", "center": [FINIAL[0][0] - 10, FINIAL[0][1] - 12], "radius": 10,
         "color": "purewhite/70"},
    ]}


def rust_streaks():
    """Orange-brown streaks run down from the lips of the bowl and the basin."""
    lines = []
    for i, x in enumerate((-190, -110, -30, 60, 140, 200)):
        lines.append({"name": "bowl streak %d" % i, "shape": "line",
                      "points": [[CX + x, 210], [CX + int(x * 0.62), 292]], "width": 16 + 4 * (i % 2), "color": "rust/85"})
    for i, x in enumerate((-340, -250, -150, -40, 70, 170, 270, 345)):
        lines.append({"name": "basin streak %d" % i, "shape": "line",
                      "points": [[CX + x, 700], [CX + x + 6, 800 + 30 * (i % 3)]], "width": 18 + 6 * (i % 2),
                      "color": "rust-15/85"})
    for i, y in enumerate((340, 430, 520)):
        lines.append({"name": "column streak %d" % i, "shape": "line", "points": [[CX - 30 + 25 * i, y],
                                                                              [CX - 26 + 25 * i, y + 80]],
                      "width": 12, "color": "rust/80"})
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": "rust-brown streaks running down the stone",
            "layers": lines}


def water_art():
    (ix, iy), (irx, iry) = BASIN_INSIDE
    (ux, uy), (urx, ury) = BOWL_INSIDE
    falls = [{"name": "fall %d" % i, "shape": "line", "points": [[CX + x, 215], [CX + int(x * 1.12), 640]],
              "width": 12, "color": "sky+30/70"} for i, x in enumerate((-215, -120, 120, 215))]
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": "clear water in both bowls, falling from the top bowl",
            "layers": [
        {"name": "basin water", "shape": "ellipse", "center": [ix, iy + 4], "radii": [irx - 6, iry - 6],
         "gradient": ["sky+20", "blue+25"]},
        {"name": "basin ripples", "shape": "ring", "center": [ix, iy + 4], "inner": 40, "outer": 48,
         "color": "purewhite/60", "scale": [3.2, 0.6], "repeat": {"count": 2, "offset": [0, 0], "scale": 0.6}},
        {"name": "bowl water", "shape": "ellipse", "center": [ux, uy + 3], "radii": [urx - 6, ury - 5],
         "gradient": ["sky+20", "blue+25"]},
        {"name": "jet", "shape": "line", "points": [[CX, 48], [CX, 8]], "width": 14, "color": "sky+40/80"},
    ] + falls}


def garden_art():
    return {"size": [1300, 2100], "pixelsPerUnit": PPU,
            "comment": "a sunny garden: sky, a trimmed hedge, the lawn and a paved circle for the fountain",
            "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 1300, 900], "gradient": ["#BFE6FF", "#EAF6FF"]},
        {"name": "far trees", "shape": "ellipse", "center": [250, 760], "radii": [330, 190], "color": "#9CCB8E",
         "repeat": {"count": 3, "offset": [400, -30]}},
        {"name": "hedge", "shape": "roundrect", "rect": [-40, 720, 1380, 260], "radius": 90,
         "gradient": ["#7DBA6A", "#5E9E50"]},
        {"name": "lawn", "shape": "rect", "rect": [0, 930, 1300, 1170], "gradient": ["#A5D67F", "#86C062"]},
        {"name": "paving", "shape": "ellipse", "center": [650, 1620], "radii": [600, 210],
         "gradient": ["#E6DCCB", "#D3C7B2"]},
        {"name": "flowers left", "shape": "circle", "center": [120, 1080], "radius": 26, "color": "pink+30",
         "repeat": {"count": 4, "offset": [34, 22]}},
        {"name": "flowers right", "shape": "circle", "center": [1080, 1100], "radius": 26, "color": "yellow+30",
         "repeat": {"count": 4, "offset": [40, -18]}},
    ]}


def art():
    a = {"garden": garden_art(), "fountain": fountain_art(), "rust": rust_streaks(), "water": water_art()}
    a["grime"] = on_stone({"fill": noise(["#4E3A24", "grime-20"], 24, 0.42, 0.9, 211, octaves=3, softness=0.12)},
                          "dark brown grime on the stone")
    a["moss"] = on_stone({"fill": noise(["#4F7A2A", "#2F5A1C"], 30, 0.4, 0.95, 212)},
                         "green moss on the stone, the wet hollows free of it", cut=True)
    a["spray"] = on_stone(bubbles("sky+55/80", "sky+10/90", 0.55, 5, 12), "a mist of blue cleaner sprayed on")
    a["lather"] = on_stone(bubbles("purewhite/90", "lightgrey/95", 0.8), "white lather worked up by the sponge")
    a["scrub"] = on_stone(bubbles("#EFE6D6/92", "#C9B89A/95", 0.8, 10, 24), "the lather scrubbed in, dull with dirt")
    a["rinse"] = on_stone(bubbles("#F4EEE4/95", "#CFC2AA/95", 0.9, 10, 24), "the lather to be hosed off")
    a["shadow"] = {"size": [900, 160], "pixelsPerUnit": PPU, "comment": "the fountain's contact shadow",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [450, 80], "radii": [430, 62],
                               "color": "black/22"}]}
    a["bottle"] = {"size": [140, 320], "pixelsPerUnit": 400, "shadow": True, "comment": "an empty plastic bottle",
                   "layers": [{"name": "bottle", "outline": {"width": 6, "color": "teal-45"}, "group": [
        {"name": "body", "shape": "roundrect", "rect": [20, 90, 100, 220], "radius": 34, "gradient": ["teal+60", "teal+20"]},
        {"name": "neck", "shape": "polygon", "points": [[46, 30], [94, 30], [118, 100], [22, 100]], "color": "teal+45"},
        {"name": "cap", "shape": "roundrect", "rect": [44, 8, 52, 30], "radius": 8, "color": "blue"}]},
        {"name": "label", "shape": "rect", "rect": [22, 170, 96, 60], "color": "red+10"},
        {"name": "shine", "shape": "roundrect", "rect": [34, 110, 14, 160], "radius": 7, "color": "purewhite/60"}]}
    a["bag"] = {"size": [260, 240], "pixelsPerUnit": 400, "shadow": True, "comment": "a crumpled plastic carrier bag",
                "layers": [{"name": "bag", "outline": {"width": 6, "color": "steel-40"}, "group": [
        {"name": "body", "shape": "polygon", "points": [[30, 90], [230, 80], [244, 210], [130, 232], [16, 214]],
         "round": 16, "gradient": ["purewhite", "lightgrey"]},
        {"name": "handle l", "shape": "ring", "center": [80, 84], "inner": 22, "outer": 36, "arc": [-80, 80],
         "color": "lightgrey"},
        {"name": "handle r", "shape": "ring", "center": [180, 80], "inner": 22, "outer": 36, "arc": [-80, 80],
         "color": "lightgrey"}]},
        {"name": "creases", "shape": "line", "points": [[70, 130], [120, 170], [180, 140]], "width": 6,
         "color": "steel/70"},
        {"name": "print", "shape": "circle", "center": [132, 170], "radius": 24, "color": "orange"}]}
    a["cap"] = {"size": [170, 170], "pixelsPerUnit": 400, "shadow": True, "comment": "a bottle top",
                "layers": [{"name": "cap", "shape": "star", "center": [85, 85], "points": 14, "outer": 72,
                            "inner": 62, "gradient": ["red+30", "red-10"], "outline": {"width": 6, "color": "red-50"}},
                           {"name": "top", "shape": "circle", "center": [85, 85], "radius": 44, "color": "red+20"},
                           {"name": "shine", "shape": "circle", "center": [68, 66], "radius": 12,
                            "color": "purewhite/70"}]}
    return a


# ---------------------------------------------------------------- objects

def layer(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, **options)
    s["transform"]["position"] = [FOUNT[0], FOUNT[1], 0]
    return s


def plain(id_, name, art_name, order):
    return node(id_, name, (FOUNT[0], FOUNT[1], 0), comps=[sprite(art_ref(art_name), order)])


def area(id_, name):
    return node(id_, name, (FOUNT[0], FOUNT[1], 0), comps=[box(4.1, 4.8, trigger=True, presses=False)])


def item(row, counter, order):
    id_, name, art, (x, y), rot = row
    n = node(id_, name, (x, y, 0), comps=[
        hint_sprite(art, order), pulse(),
        box(0.55, 0.5),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.1, ClampX_H=2.1, ClampY_L=-3.5, ClampY_H=3.5),
        comp("Lvl21RemoveItem", Tool=ref(id_, "BasicDrag"), Outline=ref(id_, "OutlinePulse"),
             OnComplete=[bind("level", counter)], Clip="sound:whoosh"),
    ])
    n["transform"]["rotation"] = [0, 0, rot]
    return n


def leaf(i, x, y, rot):
    n = node("leaf%d" % i, "Leaf%d" % i, (x, y, 0), comps=[hint_sprite("art:items/leaf", 12), pulse(),
                                                           circle(0.2)])
    n["transform"]["rotation"] = [0, 0, rot]
    return n


def rig(id_, x, y, children):
    return node(id_ + "_rig", id_.capitalize() + "Rig", (x, y, 0), children=children)


def still_follow(tool_node):
    """The step's framing kept while the tool is held: the follower sits on the whole fountain."""
    return follow_over(tool_node, Z_ALL["CameraFOV"], (Z_ALL["CameraPos"][0], Z_ALL["CameraPos"][0]),
                       (Z_ALL["CameraPos"][1], Z_ALL["CameraPos"][1]))


def cleaner(id_, name, art_name, surfaces, done, loop):
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done)], loop, (WAIT, 0, 0),
                     TOOL_SCALE, CLAMP)
    return still_follow(t)


def blower(leaf_ids):
    # The air stream (the tool's tip) points down and to the left, along the nozzle: its right axis is the way
    # the leaves fly. It is shown when the blower has arrived.
    stream = node("blower_head", "Head", comps=[
        circle(0.35),
        comp("Lvl21LeafRemove", OnComplete=[bind("level", "ItemRemoved_3")],
             Leafs=[ref(i, "SpriteRenderer") for i in leaf_ids], Clips="sound:whoosh"),
        comp("ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=18, sprite="art:fx/dot",
             startLifetime={"min": 0.25, "max": 0.45}, startSpeed={"min": 1.5, "max": 2.5},
             startSize={"min": 0.05, "max": 0.1}, gravity=0, coneAngle=25, sizeOverLife=[1, 0.3],
             alphaOverLife=[0.8, 0], startColor=[0.85, 0.95, 1, 0.9], startColorMax=[1, 1, 1, 0.9], maxParticles=24,
             sortingOrder=19),
    ], active=False)
    stream["transform"]["rotation"] = [0, 0, 215]
    t = node("blower", "Blower", (WAIT, 0, 0), comps=[
        sprite("art:tools/blower1", 20),
        disabled(box(1.5, 1.2, offset=(1.2, 1.0))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref("blower", "AudioSource"), **CLAMP),
        audio_source("sound:blower_loop", loop=True),
        disabled(comp("Vorn_CameraFollow", Tool=ref("blower", "BasicDrag"))),
    ], children=[stream], scale=TOOL_SCALE)
    return still_follow(t)


def level21():
    big = [item(s, "ItemRemoved_1", 14) for s in BIG]
    small = [item(s, "ItemRemoved_2", 14) for s in SMALL]
    leaves = [leaf(i, x, y, r) for i, (x, y, r) in enumerate(LEAVES)]
    leaf_ids = [lf["id"] for lf in leaves]
    surfaces = [
        layer("moss", "Moss", "moss", 4),
        layer("spray_coat", "Spray", "spray", 5, mode="Restore"),
        layer("lather", "Lather", "lather", 6, mode="Restore"),
        layer("scrub", "Scrub", "scrub", 7, mode="Restore"),
        layer("rinse", "Rinse", "rinse", 8),
    ]
    set_tips(surfaces, {"moss": "brush_tip", "spray_coat": "spray_tip", "lather": "sponge_tip", "scrub": "scrubber_tip",
                        "rinse": "hose_tip"})
    water = node("water", "Water", (FOUNT[0], FOUNT[1], 0), comps=[sprite(art_ref("water"), 9)], children=[
        node("jet", "Jet", (0, 2.25, 0), comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=30, sprite="art:fx/drop",
            startLifetime={"min": 0.5, "max": 0.8}, startSpeed={"min": 1.6, "max": 2.2},
            startSize={"min": 0.06, "max": 0.12}, gravity=1.2, coneAngle=30, startColor=[0.6, 0.85, 1, 0.9],
            startColorMax=[0.85, 0.95, 1, 0.9], maxParticles=40, sortingOrder=10)]),
        sparkles("stars", (0, -0.3, 0), spread=1.3, radius=0.9),
    ], active=False)
    fountain = node("fountain", "Fountain", children=[
        node("shadow", "Shadow", (FOUNT[0], FOUNT[1] - 2.35, 0), comps=[sprite(art_ref("shadow"), -2)]),
        node("stone", "Stone", (FOUNT[0], FOUNT[1], 0), comps=[sprite(art_ref("fountain"), 0)]),
        plain("rust", "Rust", "rust", 2),
        plain("grime", "Grime", "grime", 3),
    ] + surfaces + [
        water,
        node("big_trash", "BigTrash", children=big),
        node("small_trash", "SmallTrash", children=small),
        node("leaf_root", "Leaves", children=leaves),
        area("area_col", "AreaCol"),
    ] + [area("step%d_col" % n, "Step%dCol" % n) for n in (4, 5, 7, 8)])
    tools = node("tools", "Tools", children=[
        rig("blower", 0.9, -0.9, [blower(leaf_ids)]),
        rig("brush", 0.6, -1.2, [cleaner("brush", "Brush", "brush3", ["moss"], "Step4Done", "brush_loop")]),
        rig("spray", 0.4, 0.2, [cleaner("spray", "Spray", "foam1", ["spray_coat"], "Step5Done", "spray_loop")]),
        rig("sponge", 0.6, -1.2, [cleaner("sponge", "Sponge", "sponge1", ["lather"], "Step6Done", "sponge_loop")]),
        rig("scrubber", 0.6, -1.2, [cleaner("scrubber", "Scrubber", "brush2", ["scrub"], "Step7Done", "brush_loop")]),
        rig("hose", 0.6, -1.2, [cleaner("hose", "Hose", "shower1", ["rinse"], "Step8Done", "shower_loop")]),
    ])
    tool_of = {3: "blower", 4: "brush", 5: "spray", 6: "sponge", 7: "scrubber", 8: "hose"}
    zooms = {1: Z_BASIN, 2: Z_BOWL, 3: Z_ALL, 4: Z_ALL, 5: Z_ALL, 6: Z_ALL, 7: Z_ALL, 8: Z_ALL}
    icons = ["art:icons/" + n for n in ("cloth1", "cloth1", "blower1", "brush3", "foam1", "sponge1", "brush2",
                                       "shower1")]
    icons[0] = icons[1] = "art:icons/bin"
    f = {
        "levelName": "Level21", "Level_Icon": "art:level_art/level21", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in list(tool_of.values()) +
                                         [s[0] for s in BIG + SMALL]],
        "AllSources": [], "AllScratches": [ref(s["id"], "ScratchCardManager") for s in surfaces],
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "Items_1": [ref(s[0], "BasicDrag") for s in BIG], "Outlines_1": [ref(s[0], "OutlinePulse") for s in BIG],
        "Items_2": [ref(s[0], "BasicDrag") for s in SMALL], "Outlines_2": [ref(s[0], "OutlinePulse") for s in SMALL],
        "ItemsCols_3": [ref(i, "Collider2D") for i in leaf_ids], "Outlines_3": [ref(i, "OutlinePulse") for i in leaf_ids],
        "TipTool3": ref("blower_head"), "AreaCol": ref("area_col"),
        "LayersEnable_5": [ref("spray_coat")], "LayersDisable_5": [ref("moss")],
        "Foam": ref("lather"), "LayersToFade_6": [ref("grime", "SpriteRenderer")],
        "Rub": ref("scrub"), "LayersToFade_7": [ref("rust", "SpriteRenderer")],
        "LayersEnable_8": [ref("rinse")], "LayersDisable_8": [ref("spray_coat"), ref("lather"), ref("scrub")],
        "Water": ref("water"),
    }
    for n, z in zooms.items():
        f["ZoomStep%d" % n] = z
    for n, t in tool_of.items():
        f["ToolStep%d" % n] = ref(t, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(t, "Vorn_CameraFollow")
    for n in (4, 5, 7, 8):
        f["Step%dCol" % n] = ref("step%d_col" % n)
    return node("level", "Level21", comps=[comp("Level21", **f)], children=[
        backdrop(art_ref("garden"), (0, -0.3, 0)), fountain, tools])


def outputs():
    out = {"assets/art/fountain21/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level21.prefab"] = level21()
    return out


if __name__ == "__main__":
    main(outputs)

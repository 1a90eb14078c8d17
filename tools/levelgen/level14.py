#!/usr/bin/env python3
"""Level 14, the sink (Level14): assets/Levels/Level14.json and its art under assets/art/sink/. Written by
generate.py.

View1 is the whole bathroom sink on its vanity: the basin full of grey water with its plug, rubbish on the
counter, a little bottle bobbing in the water, the tap and the counter for the finishing tools. View2 is the
empty basin seen close: the powder packet, the scrubbing, the cleaner bottle and the rinse happen there."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (backdrop, bind, box, circle, comp, disabled, hint_sprite, main, node,  # noqa: E402
                    pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import wiper as common_wiper  # noqa: E402

art_ref = art_in("sink")
surface = level_surface(art_ref, brush_scale=1.6)
PPU = 200
WAIT = 10  # tools wait at local x 10 (off screen right) and leave there (the wiping step's tool to 15)

# View1: the sink's canvas (4.2 x 3.2 units) centred at SINK; the basin's bowl inside it.
SINK = (0.0, -0.2)
SW, SH = 840, 640
TAP_RECT = (294, 4, 232, 182)                       # the tap on the sink's canvas: x, y, w, h px
BOWL = {"center": [420, 380], "radii": [330, 190]}  # px on the sink's canvas
DRAIN = (0.0, SINK[1] - 0.75)                       # world: (420, 470) px on the canvas
# View2: the basin close-up (3.6 x 2.8 units) centred at BASIN.
BASIN = (0.0, -0.6)
BW, BH = 720, 560
CBOWL = {"center": [360, 300], "radii": [330, 230]}

MAIN = zoom(0, 0, 4.0)
Z3 = zoom(0, -0.3, 2.9)       # the sink and counter for the first tool
Z4 = zoom(0, 0.2, 3.3)        # the basin close-up, with room above it for the packet and the bottle
Z8 = zoom(0, -0.7, 2.0)       # the bowl, for the wiping
Z9 = zoom(0, 0.2, 3.3)        # the bowl and the bottle above it
Z11 = zoom(0, -0.7, 2.0)      # the bowl, for the rinse
Z12 = zoom(0, -0.1, 3.6)      # the whole sink again: the tap, the counter and the wiping all take it
TAP_CLOSE = 1.5              # the tap brush's follow closes in on the tap
BOWL_X = (-0.6, 0.6)          # close-ups' follow ranges
BOWL_Y = (-0.8, -0.6)


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def on_canvas(size, shape, fill, comment, name="layer"):
    k, v = fill
    return {"size": list(size), "pixelsPerUnit": PPU, "comment": comment, "layers": [{"name": name, **shape, k: v}]}


def bowl_shape(b):
    return {"shape": "ellipse", "center": b["center"], "radii": b["radii"]}


def icon(name, layers):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": layers}


def packet_layers(ox=0, oy=0, s=1.0):
    def p(x, y):
        return [ox + x * s, oy + y * s]
    return [
        {"name": "packet", "outline": {"width": 6, "color": "blue-45"}, "group": [
            {"name": "bag", "shape": "polygon", "points": [p(20, 40), p(180, 40), p(170, 280), p(30, 280)], "round": 10,
             "gradient": ["orange+10", "orange-15"]},
            {"name": "seal", "shape": "roundrect", "rect": [ox + 14 * s, oy + 20 * s, 172 * s, 34 * s], "radius": 8,
             "color": "red-10"}]},
        {"name": "label", "shape": "ellipse", "center": p(100, 160), "radii": [62 * s, 50 * s], "color": "white"},
        {"name": "swirl", "shape": "ring", "center": p(100, 160), "inner": 22 * s, "outer": 36 * s, "arc": [20, 300],
         "color": "blue"},
        {"name": "bubbles", "shape": "circle", "center": p(70, 220), "radius": 10 * s, "color": "sky+40",
         "repeat": {"count": 3, "offset": [28 * s, -8 * s]}},
    ]


def bottle_layers(ox=0, oy=0, s=1.0):
    def p(x, y):
        return [ox + x * s, oy + y * s]
    return [
        {"name": "bottle", "outline": {"width": 6, "color": "blue-50"}, "group": [
            {"name": "body", "shape": "roundrect", "rect": [ox + 30 * s, oy + 130 * s, 150 * s, 300 * s],
             "radius": 36 * s, "gradient": ["blue+30", "blue-10"]},
            {"name": "shoulder", "shape": "polygon", "points": [p(34, 170), p(80, 80), p(130, 80), p(176, 170)],
             "round": 10, "gradient": ["blue+35", "blue+10"]},
            {"name": "neck", "shape": "polygon", "points": [p(82, 84), p(96, 30), p(126, 30), p(128, 84)], "round": 6,
             "gradient": ["blue+30", "blue"]}]},
        {"name": "label", "shape": "roundrect", "rect": [ox + 44 * s, oy + 230 * s, 122 * s, 140 * s],
         "radius": 14 * s, "gradient": ["white", "lightgrey"]},
        {"name": "mark", "shape": "star", "center": p(105, 300), "points": 4, "outer": 40 * s, "inner": 12 * s,
         "color": "teal"},
        {"name": "shine", "shape": "roundrect", "rect": [ox + 46 * s, oy + 150 * s, 16 * s, 70 * s],
         "radius": 8 * s, "color": "purewhite/50"},
    ]


def art():
    a = {}
    a["room"] = {"size": [1000, 1800], "pixelsPerUnit": 100,
                 "comment": "a bathroom wall of pale tiles above a wooden vanity and a floor", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 1000, 1020], "gradient": ["sky+80", "sky+62"]},
        {"name": "tiles", "shape": "line", "points": [[0, 80], [1000, 80]], "width": 3, "color": "sky+40",
         "repeat": {"count": 12, "offset": [0, 80]}},
        {"name": "tile joints", "shape": "line", "points": [[60, 0], [60, 1000]], "width": 3, "color": "sky+45",
         "repeat": {"count": 12, "offset": [80, 0]}},
        {"name": "mirror", "shape": "roundrect", "rect": [330, 180, 340, 380], "radius": 40,
         "gradient": ["sky+70", "lightgrey+40"], "outline": {"width": 10, "color": "wood+20"}},
        {"name": "vanity", "shape": "rect", "rect": [0, 1000, 1000, 560], "gradient": ["wood+35", "wood+10"]},
        {"name": "doors", "shape": "roundrect", "rect": [220, 1120, 270, 360], "radius": 18, "color": "wood+45",
         "repeat": {"count": 2, "offset": [290, 0]}},
        {"name": "floor", "shape": "rect", "rect": [0, 1560, 1000, 240], "gradient": ["lightgrey+20", "lightgrey-5"]},
    ]}
    bowl = bowl_shape(BOWL)
    a["sink"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a white bathroom sink set into a stone counter, with a chrome tap and its drain",
                 "layers": [
        {"name": "counter", "shape": "roundrect", "rect": [0, 150, 840, 470], "radius": 30,
         "gradient": ["lightgrey+30", "lightgrey-5"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "rim", "shape": "ellipse", "center": [420, 380], "radii": [370, 225], "gradient": ["purewhite", "white"],
         "outline": {"width": 6, "color": "steel"}},
        {"name": "bowl", **bowl, "fill": {"type": "radial", "colors": ["white", "lightgrey+10", "steel+30"],
                                          "center": [0.5, 0.6], "radius": 1}, "outline": {"width": 5, "color": "steel"}},
        {"name": "drain", "shape": "circle", "center": [420, 470], "radius": 34, "gradient": ["steel+20", "steel-20"],
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "drain hole", "shape": "circle", "center": [420, 470], "radius": 18, "color": "graphite"},
        {"name": "tap", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "base", "shape": "roundrect", "rect": [370, 110, 100, 70], "radius": 20,
             "gradient": ["lightgrey", "steel-15"]},
            {"name": "spout", "shape": "roundrect", "rect": [400, 10, 40, 120], "radius": 18,
             "gradient": ["lightgrey", "steel-15"]},
            {"name": "head", "shape": "roundrect", "rect": [400, 10, 120, 38], "radius": 18,
             "gradient": ["lightgrey", "steel-5"]},
            {"name": "handle", "shape": "roundrect", "rect": [300, 60, 60, 40], "radius": 16,
             "gradient": ["lightgrey", "steel-15"]}]},
    ]}
    a["water"] = {"size": [660, 380], "pixelsPerUnit": PPU, "comment": "cloudy grey dish water standing in the bowl",
                  "layers": [{"name": "water", "shape": "ellipse", "center": [330, 190], "radii": [318, 178],
                              "gradient": ["#9FB3B8/85", "#7D8F86/90"]},
                             {"name": "scum", "shape": "ellipse", "center": [330, 190], "radii": [300, 165],
                              "fill": noise(["grime+30", "dust"], 30, 0.45, 0.7, 141)},
                             {"name": "ripple", "shape": "ellipse", "center": [240, 130], "radii": [90, 12],
                              "color": "purewhite/45", "repeat": {"count": 2, "offset": [170, 90]}}]}
    a["plug"] = {"size": [150, 150], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a black rubber sink plug with a chrome ring on top", "layers": [
        {"name": "plug", "shape": "circle", "center": [75, 80], "radius": 46, "gradient": ["graphite+25", "black"],
         "outline": {"width": 5, "color": "black"}},
        {"name": "ring", "shape": "ring", "center": [75, 50], "inner": 14, "outer": 24, "gradient": ["lightgrey", "steel-15"]},
        {"name": "shine", "shape": "ellipse", "center": [60, 70], "radii": [16, 8], "color": "purewhite/35"}]}
    a["tap_hint"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a pulsing ring: tap here",
                     "layers": [{"name": "ring", "shape": "ring", "center": [80, 80], "inner": 52, "outer": 70,
                                 "color": "yellow"},
                                {"name": "dot", "shape": "circle", "center": [80, 80], "radius": 18, "color": "yellow/80"}]}
    a["floater"] = {"size": [200, 110], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a little shampoo bottle floating on its side", "layers": [
        {"name": "bottle", "outline": {"width": 5, "color": "pink-50"}, "group": [
            {"name": "body", "shape": "roundrect", "rect": [20, 20, 130, 70], "radius": 26, "gradient": ["pink+25", "pink-15"]},
            {"name": "cap", "shape": "roundrect", "rect": [146, 36, 38, 38], "radius": 8, "color": "white"}]},
        {"name": "label", "shape": "roundrect", "rect": [44, 34, 70, 42], "radius": 10, "color": "white"}]}
    a["grime"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "grey-brown grime over the counter and the rim",
                  "layers": [{"name": "grime", "shape": "roundrect", "rect": [10, 160, 820, 450], "radius": 30,
                              "fill": noise(["grime", "mud+10"], 26, 0.42, 0.95, 142)},
                             {"name": "bowl", **bowl, "color": "black", "blend": "erase"}]}
    a["basin_dirt"] = on_canvas((SW, SH), bowl, ("fill", noise(["#8A7A3A", "grime-10"], 20, 0.36, 0.92, 143)),
                                "yellowed stains down the bowl")
    # On its own canvas hugging the tap (a scratch surface measures its whole rectangle): TAP_RECT of the sink's.
    tx, ty = TAP_RECT[0], TAP_RECT[1]
    a["tap_scale"] = {"size": list(TAP_RECT[2:]), "pixelsPerUnit": PPU, "comment": "white limescale crusted on the tap",
                      "layers": [{"name": "scale", "group": [
                          {"name": "base", "shape": "roundrect", "rect": [366 - tx, 106 - ty, 108, 78], "radius": 22},
                          {"name": "spout", "shape": "roundrect", "rect": [396 - tx, 6 - ty, 128, 46], "radius": 18},
                          {"name": "neck", "shape": "roundrect", "rect": [396 - tx, 6 - ty, 48, 128], "radius": 18},
                          {"name": "handle", "shape": "roundrect", "rect": [296 - tx, 56 - ty, 68, 48], "radius": 16}],
                          "fill": noise(["#E8E2C8", "dust+20"], 10, 0.3, 0.95, 144, octaves=3)}]}
    a["counter_stains"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "toothpaste and soap stains on the counter",
                           "layers": [{"name": "left", "shape": "roundrect", "rect": [14, 170, 130, 440], "radius": 26,
                                       "fill": noise(["rust+20", "grease+20"], 18, 0.4, 0.92, 145)},
                                      {"name": "right", "shape": "roundrect", "rect": [696, 170, 130, 440], "radius": 26,
                                       "fill": noise(["rust+20", "grease+20"], 18, 0.4, 0.92, 146)},
                                      {"name": "front", "shape": "roundrect", "rect": [14, 560, 812, 56], "radius": 20,
                                       "fill": noise(["rust+20", "grease+20"], 18, 0.4, 0.92, 147)}]}
    a["drips"] = {"size": [SW, SH], "pixelsPerUnit": PPU, "comment": "water spots and smears left on the sink",
                  "layers": [{"name": "smear", "shape": "ellipse", "center": [420, 380], "radii": [400, 250],
                              "color": "sky-20/55"},
                             {"name": "spots", "shape": "ellipse", "center": [420, 380], "radii": [400, 250],
                              "fill": noise(["sky-45", "steel-20"], 14, 0.58, 0.9, 151, octaves=3)}]}
    # View2: the bowl close up.
    cb = bowl_shape(CBOWL)
    a["basin"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the white bowl seen close, its rim and chrome drain", "layers": [
        {"name": "rim", "shape": "ellipse", "center": [360, 290], "radii": [356, 266], "gradient": ["purewhite", "white"],
         "outline": {"width": 6, "color": "steel"}},
        {"name": "bowl", **cb, "fill": {"type": "radial", "colors": ["purewhite", "white", "lightgrey"],
                                        "center": [0.5, 0.6], "radius": 1}, "outline": {"width": 5, "color": "steel"}},
        {"name": "drain", "shape": "circle", "center": [360, 380], "radius": 50, "gradient": ["steel+20", "steel-20"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "drain holes", "shape": "circle", "center": [330, 380], "radius": 7, "color": "graphite",
         "repeat": {"count": 3, "offset": [30, 0]}}]}
    a["film"] = on_canvas((BW, BH), cb, ("color", "#B9B49A/90"), "a dull soapy film over the whole bowl")
    a["scale"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "a crusted limescale ring round the drain and the waterline",
                  "layers": [{"name": "ring", "shape": "ring", "center": [360, 380], "inner": 50, "outer": 150,
                              "fill": noise(["#E9E0B8", "#C8B878"], 12, 0.3, 0.95, 148, octaves=3)},
                             {"name": "line", "shape": "ring", "center": [360, 300], "inner": 190, "outer": 228,
                              "fill": noise(["#D8CC98", "#B8A868"], 12, 0.3, 0.95, 149, octaves=3)}]}
    a["stains"] = on_canvas((BW, BH), cb, ("fill", noise(["#7A6A30", "grime-15"], 22, 0.34, 0.95, 150)),
                            "brown-yellow stains in the bowl")
    a["powder"] = on_canvas((BW, BH), cb, ("fill", {"type": "bubbles", "colors": ["purewhite/95", "sky+40"],
                                                    "minRadius": 3, "maxRadius": 8, "density": 0.6}),
                            "washing powder sprinkled over the bowl")
    a["yellow_foam"] = on_canvas((BW, BH), cb, ("fill", {"type": "bubbles", "colors": ["yellow+55/95", "#C8B050"],
                                                         "minRadius": 8, "maxRadius": 22, "density": 0.9}),
                                 "dirty yellow lather worked up by the brush")
    a["cleaner"] = on_canvas((BW, BH), cb, ("gradient", ["teal+40/80", "blue+20/85"]), "blue cleaner gel coating the bowl")
    a["suds"] = on_canvas((BW, BH), cb, ("fill", {"type": "bubbles", "colors": ["sky+60/95", "teal"],
                                                  "minRadius": 8, "maxRadius": 20, "density": 0.85}),
                          "blue suds from the cleaner, to be rinsed away")
    a["packet"] = {"size": [200, 300], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "an orange packet of washing powder with a white label", "layers": packet_layers()}
    a["cleaner_bottle"] = {"size": [210, 440], "pixelsPerUnit": PPU, "shadow": True,
                           "comment": "a blue bottle of bathroom cleaner with a white label", "layers": bottle_layers()}
    a["cap"] = {"size": [80, 70], "pixelsPerUnit": PPU, "comment": "the cleaner bottle's red cap",
                "layers": [{"name": "cap", "shape": "roundrect", "rect": [8, 8, 64, 54], "radius": 12,
                            "gradient": ["red+20", "red-20"], "outline": {"width": 5, "color": "red-50"}}]}
    a["drop"] = {"size": [60, 80], "pixelsPerUnit": PPU, "comment": "a drop of blue cleaner",
                 "layers": [{"name": "drop", "shape": "polygon", "points": [[30, 4], [52, 50], [30, 76], [8, 50]],
                             "round": 8, "gradient": ["teal+30", "blue"], "outline": {"width": 4, "color": "blue-40"}}]}
    a["icon_plug"] = icon("the plug", [{"name": "plug", "shape": "circle", "center": [128, 140], "radius": 80,
                                        "gradient": ["graphite+25", "black"], "outline": {"width": 8, "color": "black"}},
                                       {"name": "ring", "shape": "ring", "center": [128, 80], "inner": 22, "outer": 38,
                                        "gradient": ["lightgrey", "steel-15"]}])
    a["icon_packet"] = icon("washing powder", [{"include": "art:sink/packet", "fit": [48, 8, 160, 240]}])
    a["icon_bottle"] = icon("bathroom cleaner", [{"include": "art:sink/cleaner_bottle", "fit": [58, 8, 140, 240]}])
    return a


# ---------------------------------------------------------------- the level

def tool(id_, name, art, surfaces, done, loop, rig, scale, clamp, follow=None, tip_active=True):
    """A cleaning tool waiting off screen in its rig (local x 10); follow: (size, x range, y range), or None
    for no follow."""
    t = common_wiper(id_, name, "art:tools/" + art, surfaces, [bind("level", done, "Level14")], loop, (WAIT, 0, 0),
                     scale, clamp, follow=follow or False)
    if not tip_active:
        t["children"][0]["active"] = False
    return node(id_ + "_rig", name + "Rig", (rig[0], rig[1], 0), children=[t])


def trash_item(i, tid, name, art, x, y, rot=0):
    n = node(tid, name, (x, y, 0), comps=[
        box(0.55, 0.55), comp("BasicDrag", canReturn=True, canDrag=False,
                              childSprite=[ref(tid + "_look", "SpriteRenderer")],
                              ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.4, ClampY_H=1.6)], children=[
        node(tid + "_look", "Look", comps=[hint_sprite(art, 11), pulse()]),
        node(tid + "_sensor", "Sensor", comps=[circle(0.2), comp(
            "LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
            DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
            OnComplete=[bind("level", "TrashThrownStep1", "Level14")])])], scale=1.0)
    if rot:
        n["transform"]["rotation"] = [0, 0, rot]
    return n


TRASH = [("trash0", "PaperBall", "art:items/paper_ball", -1.65, 0.3), ("trash1", "Wrapper", "art:items/wrapper", 1.65, 0.35),
         ("trash2", "Can", "art:items/can", -1.65, -1.3), ("trash3", "Peel", "art:items/banana_peel", 1.6, -1.3),
         ("trash4", "Leaf", "art:items/leaf", -0.75, -0.4)]


def bin_object():
    # The bin waits off screen right (local x 6) and slides in on the floor below the vanity's front.
    return node("binroot", "BinRoot", (1.1, -2.7, 0), children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", Targets=[ref("bin_slot%d" % i) for i in range(5)], TrashHolder=ref("bin"),
                 Particle=ref("bin_fx", "ParticleSystem"), TrashThrowClip=["sound:pop", "sound:tick"],
                 orderOfSpriteWhilePlacing=13)], children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.45)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[comp(
                "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.3, "max": 0.6},
                startSpeed={"min": 1, "max": 2.2}, startSize={"min": 0.05, "max": 0.1}, gravity=0.4,
                startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 1, 1], coneAngle=50, maxParticles=24)])] +
            [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, -0.05 + 0.04 * (i % 2), 0)) for i in range(5)])])


# The tap's canvas centre in the sink's local units.
TAP_AT = ((TAP_RECT[0] + TAP_RECT[2] / 2 - SW / 2) / PPU, (SH / 2 - TAP_RECT[1] - TAP_RECT[3] / 2) / PPU, 0)


def view1():
    sx, sy = SINK
    at = (sx, sy, 0)
    plug = node("plug", "Plug", (DRAIN[0], DRAIN[1], 0), comps=[
        hint_sprite(art_ref("plug"), 2), pulse(), disabled(circle(0.3, trigger=False, presses=True)),
        comp("ActionOnTap", OnTap=[bind("level", "Step1aDone", "Level14")])])
    water = node("water", "Water", (sx, sy - 0.3, 0), comps=[sprite(art_ref("water"), 3)])
    floater = node("floater", "Floater", (0.6, sy - 0.3, 0), comps=[
        sprite(art_ref("floater"), 4),
        comp("TweenAnimation", type="LocalMove", endValue=[0.06, 0.08, 0], relative=True, duration=0.8, loops=-1,
             loopType="Yoyo", ease="InOutSine")])
    sink = node("sink", "Sink", at, comps=[sprite(art_ref("sink"), 0)], children=[
        node("basin_dirt", "BasinDirt", comps=[sprite(art_ref("basin_dirt"), 1)]),
        surface("drips", "Drips", "drips", 4, tip="wiper_tip"),
        surface("counter_stains", "CounterStains", "counter_stains", 5, tip="brush7_tip"),
        surface("tap_scale", "TapScale", "tap_scale", 6, tip="brush6_tip", pos=TAP_AT, brush_scale=1.0),
        surface("grime", "Grime", "grime", 7, tip="sponge_tip"),
    ])
    clamp = (-1.9, 1.9, -1.7, 1.3)
    tools = node("tools1", "Tools", children=[
        tool("sponge", "Sponge", "sponge1", ["grime"], "Step3Done", "sponge_loop", (0.5, -1.9), 0.7, clamp,
             follow=(Z3["CameraFOV"], (-0.4, 0.4), (-0.6, 0.0))),
        tool("brush6", "TapBrush", "brush6", ["tap_scale"], "Step12Done", "brush_loop", (0.0, 0.5), 0.5,
             (-0.5, 0.8, 0.2, 1.5), follow=(TAP_CLOSE, (0.0, 0.2), (0.8, 1.0))),
        tool("brush7", "Scrubber", "brush7", ["counter_stains"], "Step13Done", "brush_loop", (0.6, -1.6), 0.7,
             clamp, follow=(Z12["CameraFOV"], (-0.1, 0.1), (-0.2, 0.0)), tip_active=False),
        tool("wiper", "Wiper", "wiper1", ["drips"], "Step14Done", "wiper_loop", (0.8, -1.7), 0.7, clamp),
    ])
    shine = node("shine", "Shine", at, comps=[box(4.0, 3.0, trigger=True, presses=False)],
                 children=[sparkles("sparkles", (0, -0.1, 0), spread=1.3, radius=0.8)])
    hint = node("tap_hint", "TapHint", (DRAIN[0], DRAIN[1], 0), comps=[
        sprite(art_ref("tap_hint"), 30),
        comp("TweenAnimation", type="Scale", endValue=[1.25, 1.25, 1], duration=0.5, loops=-1, loopType="Yoyo")],
        active=False)
    trash = node("trash", "Trash", children=[trash_item(i, *t) for i, t in enumerate(TRASH)])
    return node("view1", "View1", children=[sink, water, plug, floater, trash, tools, shine, hint])


def view2():
    bx, by = BASIN
    at = (bx, by, 0)
    basin = node("basin", "Basin", at, comps=[sprite(art_ref("basin"), 0)], children=[
        node("film", "Film", comps=[sprite(art_ref("film"), 2)]),
        surface("scale", "Scale", "scale", 3, tip="brush2_tip"),
        surface("stains", "Grime", "stains", 4, tip="brush_tip"),
        node("powder", "Powder", comps=[sprite(art_ref("powder"), 6, [1, 1, 1, 0])], active=False),
        node("cleaner", "Cleaner", comps=[sprite(art_ref("cleaner"), 7, [1, 1, 1, 0])], active=False),
        surface("yellow_foam", "YellowFoam", "yellow_foam", 8, tip="cloth_tip"),
        surface("suds", "Suds", "suds", 8, tip="shower_tip", active=False),
    ])
    # The powder packet: it settles over the bowl and shakes between Target and Target2.
    packet = node("packet", "Packet", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("packet"), 20), pulse(), disabled(box(0.9, 1.4)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.4, ClampX_H=1.5, ClampY_L=-0.6, ClampY_H=2.2),
        comp("Lvl14PlaceSurf", thisLevel=ref("level", "Level14"), Tool=ref("packet", "BasicDrag"),
             Detect=ref("surf_col"), Target=ref("packet_target"), Target2=ref("packet_target2"),
             Particles=ref("powder_fx"), FadeSR=ref("powder", "SpriteRenderer"), Clip="sound:whoosh", isFirst=True),
        disabled(comp("Vorn_CameraFollow", Tool=ref("packet", "BasicDrag"), FOV=Z4["CameraFOV"], X_L=0, X_R=0,
                      Y_L=Z4["CameraPos"][1], Y_H=Z4["CameraPos"][1])),
    ], scale=0.7)
    ptarget = node("packet_target", "PacketTarget", (0.3, 0.9, 0))
    ptarget["transform"]["rotation"] = [0, 0, 135]
    powder_fx = node("powder_fx", "PowderFx", (0.0, 0.3, 0), comps=[comp(
        "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=40, sprite="art:fx/dot",
        startLifetime={"min": 0.5, "max": 0.9}, startSpeed={"min": 0.1, "max": 0.4},
        startSize={"min": 0.05, "max": 0.1}, gravity=1.0, radius=0.35, startColor=[1, 1, 1, 1],
        startColorMax=[0.9, 0.95, 1, 1], maxParticles=60, sortingOrder=30)], active=False)
    surf_col = node("surf_col", "SurfCol", (0.0, 0.2, 0), comps=[box(2.0, 1.0, trigger=True, presses=False)])
    # The cleaner bottle: it pours from its Target; its tip crosses the exit gate on the way out, which ends the
    # step (the gate is on only while its trigger object is).
    bottle = node("bottle", "Bottle", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("cleaner_bottle"), 20), pulse(), disabled(box(0.8, 2.0)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.4, ClampX_H=1.5, ClampY_L=-0.6, ClampY_H=2.2),
        comp("Lvl14PlaceHarpic", thisLevel=ref("level", "Level14"), Tool=ref("bottle", "BasicDrag"),
             Detect=ref("harpic_col"), Target=ref("bottle_target"), Cap=ref("cap", "SpriteRenderer"),
             Drops=[ref("drop%d" % i) for i in range(3)], HarpicWater=ref("cleaner", "SpriteRenderer"),
             Clip="sound:tick"),
        disabled(comp("Vorn_CameraFollow", Tool=ref("bottle", "BasicDrag"), FOV=Z9["CameraFOV"], X_L=0, X_R=0,
                      Y_L=Z9["CameraPos"][1], Y_H=Z9["CameraPos"][1])),
    ], children=[node("cap", "Cap", (0.05, 1.12, 0), comps=[sprite(art_ref("cap"), 21)]),
                 node("bottle_tip", "Tip", (0.05, 1.1, 0), comps=[circle(0.15)])], scale=0.7)
    btarget = node("bottle_target", "BottleTarget", (0.5, 0.7, 0))
    btarget["transform"]["rotation"] = [0, 0, 125]
    drops = [node("drop%d" % i, "Drop%d" % i, (-0.15 - 0.02 * i, 0.0 - 0.3 * i, 0),
                  comps=[sprite(art_ref("drop"), 25)], active=False) for i in range(3)]
    gate = node("exit_gate", "ExitGate", (3.0, 0, 0), comps=[
        box(0.6, 8, trigger=True, presses=False),
        comp("ActionOnCol", Tip=ref("bottle_tip"), OnCollision=[bind("level", "Step9Done", "Level14")])])
    # The drops hang under the nozzle while it pours; they go with the step's trigger object when the step ends.
    harpic_col = node("harpic_col", "HarpicCol", (0.0, 0.2, 0), comps=[box(2.0, 1.0, trigger=True, presses=False)],
                      children=[gate] + [{**d, "transform": {"position": [d["transform"]["position"][0],
                                                                          d["transform"]["position"][1] - 0.2, 0]}}
                                         for d in drops])
    clamp = (-1.5, 1.5, -1.6, 0.4)
    tools = node("tools2", "Tools", children=[
        tool("brush", "Brush", "brush3", ["stains"], "Step6Done", "brush_loop", (0.6, -1.6), 0.7, clamp,
             follow=(Z4["CameraFOV"], (0, 0), (0.1, 0.1)), tip_active=False),
        tool("cloth", "Cloth", "cloth1", ["yellow_foam"], "Step8Done", "cloth_loop", (0.6, -1.6), 0.7, clamp,
             follow=(Z8["CameraFOV"], BOWL_X, BOWL_Y)),
        tool("brush2", "Brush2", "brush2", ["scale"], "Step10Done", "brush_loop", (0.6, -1.6), 0.7, clamp,
             follow=(Z9["CameraFOV"], (0, 0), (0.2, 0.2)), tip_active=False),
        tool("shower", "Shower", "shower1", ["suds"], "Step11Done", "shower_loop", (0.6, -1.6), 0.7, clamp,
             follow=(Z11["CameraFOV"], BOWL_X, BOWL_Y)),
    ])
    rigs = [node("packet_rig", "PacketRig", (0.4, 1.7, 0), children=[packet]),
            node("bottle_rig", "BottleRig", (0.5, 1.6, 0), children=[bottle])]
    return node("view2", "View2", children=[basin, surf_col, harpic_col, ptarget,
                                            node("packet_target2", "PacketTarget2", (-0.3, 0.95, 0)), btarget,
                                            powder_fx, tools] + rigs, active=False)


def level14():
    icons = [art_ref("icon_plug"), "art:icons/bin", "art:icons/sponge1",
             art_ref("icon_packet"), "art:icons/brush3", "art:icons/cloth1", art_ref("icon_bottle"),
             "art:icons/brush2", "art:icons/shower1", "art:icons/brush6", "art:icons/brush7", "art:icons/wiper1"]
    drags = ["trash%d" % i for i in range(5)] + ["sponge", "packet", "brush", "cloth", "bottle", "brush2", "shower",
                                                 "brush6", "brush7", "wiper"]
    scratches = ["grime", "stains", "yellow_foam", "scale", "suds", "tap_scale", "counter_stains", "drips"]
    f = {
        "levelName": "Level14", "Level_Icon": "art:level_art/level14", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "sinkCap_Col": ref("plug", "Collider2D"), "sinkCap_pulse": ref("plug", "OutlinePulse"),
        "sinkWater": ref("water"), "handIndication": ref("tap_hint"), "Dustbin": ref("bin"),
        "AllTrash": [ref(t[0], "BasicDrag") for t in TRASH],
        "AllTrashOutlines": [ref(t[0] + "_look", "OutlinePulse") for t in TRASH],
        "bottleAnim": ref("floater", "TweenAnimation"), "trashTotal": 5, "yellowLayerTop": ref("yellow_foam"),
        "popedSfx": "sound:pop", "waterDrainSfx": "sound:water_loop",
        "ZoomStep3": Z3, "cameraFollow3": ref("sponge", "Vorn_CameraFollow"), "ToolStep3": ref("sponge", "BasicDrag"),
        "ZoomStep4": Z4, "ToolStep4CameraFollow": ref("packet", "Vorn_CameraFollow"),
        "ToolStep4": ref("packet", "BasicDrag"), "SurfCol": ref("surf_col"),
        "ToolStep6": ref("brush", "BasicDrag"), "ToolStep6CameraFollow": ref("brush", "Vorn_CameraFollow"),
        "BrushColStep6": ref("brush_tip"),
        "ZoomStep8": Z8, "ToolStep8CameraFollow": ref("cloth", "Vorn_CameraFollow"),
        "ToolStep8": ref("cloth", "BasicDrag"),
        "LayersToFadeStep8": [ref("powder", "SpriteRenderer"), ref("film", "SpriteRenderer")],
        "ZoomStep9": Z9, "ToolStep9": ref("bottle", "BasicDrag"),
        "ToolStep9CameraFollow": ref("bottle", "Vorn_CameraFollow"), "HarpicColStep9": ref("harpic_col"),
        "ToolStep10": ref("brush2", "BasicDrag"), "ToolStep10CameraFollow": ref("brush2", "Vorn_CameraFollow"),
        "BrushColStep10": ref("brush2_tip"), "LayersToFadeStep10": [ref("cleaner", "SpriteRenderer")],
        "ZoomStep11": Z11, "ToolStep11": ref("shower", "BasicDrag"),
        "ToolStep11CameraFollow": ref("shower", "Vorn_CameraFollow"),
        "ObjsToEnable11": [ref("suds")], "ObjsToDisable11": [],
        "ObjsToDisableMainView": [ref("basin_dirt")],
        "ZoomStep12": Z12, "ToolStep12": ref("brush6", "BasicDrag"),
        "ToolStep12CameraFollow": ref("brush6", "Vorn_CameraFollow"),
        "ToolStep13": ref("brush7", "BasicDrag"), "BrushColStep13": ref("brush7_tip"),
        "ToolStep13CameraFollow": ref("brush7", "Vorn_CameraFollow"),
        "ToolStep14": ref("wiper", "BasicDrag"), "WiperColStep14": ref("shine"),
    }
    return node("level", "Level14", comps=[comp("Level14", **f)], children=[
        backdrop(art_ref("room"), (0, -0.6, 0)), view1(), view2(), bin_object()])


def outputs():
    out = {"assets/art/sink/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level14.json"] = level14()
    return out


if __name__ == "__main__":
    main(outputs)

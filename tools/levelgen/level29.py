#!/usr/bin/env python3
"""Level 29, the bathtub with the clogged drain (Level29): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level29.prefab, and its art under assets/art/bathtub/.
Written by generate.py.

A bathtub seen from above on the bathroom floor, full of murky water with rubbish floating in it. The rubbish
goes into a bin that slides in; a grabber comes down onto the hair clog in the drain and is worked up until
the clog is out, and the water drains away; cockroaches then run out of the drain and are sprayed (three
sprays); the tub is scrubbed (three brushes), foamed (three foams), its taps are polished free of scale, and it
is rinsed (three showers). Last the wet sheen dries off and the tub shines."""
from functools import partial
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bin_item, bind, box, burst_fx, circle, comp,  # noqa: E402
                    disabled, dustbin, follow_over, hint_sprite, level_surface, main, node, puff_spots, pulse, ref,
                    refs, sparkles, sprite, wiper, zoom)
from common import variant_set as common_variant_set  # noqa: E402

own = art_in("bathtub")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 880, 1600                 # the tub's canvas: 4.4 x 8 world units
INSET = 70                       # the rim's width on the canvas
TUB = (0, -0.5)                  # the tub's centre in the world
DRAIN_Y = -2.85                  # the drain, in the tub's space
TAPS_Y = 3.45                    # the taps on the rim at the head end, in the tub's space
LIFT = 2.0                       # how far the grabber pulls the clog up, in four swipes
WAIT_X = 6.5                     # tools wait off screen to the right (under an unshifted parent)
TOOL_Y = -1.0
TAP_TOOL_Y = 2.2
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-4.0, ClampY_H=2.5)
TAP_CLAMP = dict(ClampX_L=-1.1, ClampX_H=1.1, ClampY_L=2.3, ClampY_H=3.4)
BIN_ROOT = (1.75, -3.75, 0)      # over the tub's foot corner, where the bin stops

# The HUD covers the top fifth of the screen: the framings sit high so the taps stay below it.
MAIN = zoom(0, 0.5, 5.3)
Z2 = zoom(0, -2.2, 2.6)          # the drain and the clog being pulled up
Z_TOOL = zoom(0, 0.4, 5.1)       # the whole basin for the spray and each cleaning tool
Z7 = zoom(0, 3.6, 2.2)           # the taps

TRASH = [("bottle", "Bottle", "can", (-0.9, 1.7)), ("paper", "Paper", "paper_ball", (0.85, 0.7)),
         ("wrapper", "Wrapper", "wrapper", (-0.75, -0.7)), ("peel", "Peel", "banana_peel", (0.8, -1.9))]
# Each cockroach runs from the drain along its own path across the basin (world positions).
ROACH_PATHS = [[(-0.5, -2.5), (-1.2, -1.0), (-0.9, 0.8)],
               [(0.5, -2.4), (1.2, -0.6), (0.8, 1.5)],
               [(-0.2, -2.0), (0.4, -0.4), (-0.3, 1.9)],
               [(0.3, -2.6), (-0.8, -1.9), (-1.3, -3.0)]]
SPRAYS = ["insectspray", "foam2", "foam1"]
BRUSHES = ["brush3", "brush4", "brush5"]
FOAMS = ["foam1", "foam2", "sponge1"]
SHOWERS = ["shower2", "shower1", "blower1"]


noise = partial(common_noise, octaves=None)


def basin(name, fill, inset=INSET + 8):
    """The tub's inner basin on its canvas, as a layer filled with `fill`."""
    layer = {"name": name, "shape": "roundrect", "rect": [inset, inset, W - 2 * inset, H - 2 * inset],
             "radius": 300 - inset}
    layer.update(fill)
    return layer


def on_basin(comment, layers):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def drain_px():
    return [W / 2, H / 2 - DRAIN_Y * PPU]


def half(doc):
    """The same drawing on a canvas of half the resolution (the large layers build and scratch four times
    faster; they are seen at about that size anyway)."""
    w, h = doc["size"]
    out = {**doc, "size": [w // 2, h // 2], "pixelsPerUnit": doc.get("pixelsPerUnit", 100) // 2,
           "layers": [{"name": "at half size", "group": doc["layers"], "scale": 0.5, "origin": [0, 0]}]}
    return out


def art():
    a = {}
    a["tub"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "a white enamel bathtub seen from above: a wide rim, the deep basin, the overflow and the "
                           "drain at the foot", "layers": [
        {"name": "rim", "shape": "roundrect", "rect": [8, 8, W - 16, H - 16], "radius": 330,
         "gradient": ["purewhite", "lightgrey+30"], "outline": {"width": 8, "color": "steel"}},
        basin("basin", {"fill": {"type": "radial", "colors": ["purewhite", "#E8F1FA", "#CFDDEA"],
                                 "center": [0.5, 0.55], "radius": 1.1}, "outline": {"width": 6, "color": "steel+20"}},
              INSET),
        {"name": "basin shade", "shape": "roundrect", "rect": [INSET + 10, INSET + 10, 60, H - 2 * INSET - 20],
         "radius": 30, "color": "steel/18"},
        {"name": "overflow", "shape": "ellipse", "center": [W / 2, H - INSET - 26], "radii": [46, 18],
         "gradient": ["lightgrey+40", "steel"], "outline": {"width": 4, "color": "steel-30"}},
    ]}
    a["shadow"] = {"size": [1040, 1760], "pixelsPerUnit": PPU, "comment": "the soft shadow under the tub",
                   "layers": [{"name": "shadow", "shape": "roundrect", "rect": [40, 40, 960, 1680], "radius": 360,
                               "fill": {"type": "radial", "colors": ["black/38", "black/0"]}}]}
    a["water"] = on_basin("murky grey-brown bath water standing in the clogged tub", [
        basin("water", {"color": "#7D7556/92"}),
        basin("murk", {"fill": noise(["grime+10", "mud+20"], 60, 0.35, 0.7, 291, softness=0.2)}),
        {"name": "ripples", "shape": "ring", "center": [300, 600], "inner": 70, "outer": 82, "color": "dust+30/55",
         "repeat": {"count": 3, "offset": [120, 330]}}])
    a["grime"] = on_basin("a brown bathtub ring, soap scum and mould patches left by the water", [
        basin("scum", {"fill": noise(["grime", "mud"], 44, 0.18, 0.95, 292, softness=0.05)}),
        basin("ring", {"color": "#00000000", "outline": {"width": 46, "color": "rust-20/95"}}, INSET + 30),
        {"name": "mould", "shape": "circle", "center": [170, 320], "radius": 40, "color": "grease/90",
         "repeat": {"count": 4, "offset": [170, 310]}},
        {"name": "streaks", "shape": "line", "points": [[W / 2 - 60, 1100], [W / 2 - 40, 1330]], "width": 24,
         "color": "rust/85", "repeat": {"count": 3, "offset": [50, 0]}}])
    a["foam"] = on_basin("a thick white layer of cleaning foam over the basin", [
        basin("foam", {"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+30"], "minRadius": 12,
                                "maxRadius": 30, "density": 0.95}})])
    a["suds"] = on_basin("soap suds left after the scrub", [
        basin("suds", {"fill": {"type": "bubbles", "colors": ["purewhite/90", "lightgrey"], "minRadius": 8,
                                "maxRadius": 20, "density": 0.85}})])
    a["wet"] = on_basin("a wet sheen with water beads, dried off at the end", [
        basin("wet", {"color": "sky+30/50"}),
        {"name": "beads", "shape": "ellipse", "center": [180, 240], "radii": [14, 20], "color": "sky+50/95",
         "outline": {"width": 3, "color": "blue/60"}, "repeat": {"count": 10, "offset": [52, 120]}},
        {"name": "beads 2", "shape": "ellipse", "center": [680, 300], "radii": [12, 18], "color": "sky+50/95",
         "outline": {"width": 3, "color": "blue/60"}, "repeat": {"count": 9, "offset": [-40, 125]}}])
    cx, cy = drain_px()
    a["grate"] = {"size": [220, 220], "pixelsPerUnit": PPU, "comment": "the chrome drain grate with its slots",
                  "layers": [
        {"name": "ring", "shape": "circle", "center": [110, 110], "radius": 100, "gradient": ["purewhite", "steel"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "hole", "shape": "circle", "center": [110, 110], "radius": 70, "color": "graphite"},
        {"name": "slots", "shape": "line", "points": [[60, 80], [160, 80]], "width": 12, "color": "steel+20",
         "repeat": {"count": 4, "offset": [0, 20]}}]}
    a["clog"] = {"size": [260, 240], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a wet clump of hair and grey gunk pulled from the drain", "layers": [
        {"name": "gunk", "shape": "polygon", "round": 20,
         "points": [[40, 120], [70, 50], [150, 30], [220, 80], [230, 160], [160, 210], [70, 200]],
         "fill": noise(["grime-20", "mud-10"], 18, 0.3, 1, 293), "outline": {"width": 6, "color": "grease"}},
        {"name": "hair", "shape": "line", "points": [[40, 90], [110, 140], [200, 70]], "width": 6,
         "color": "grease", "repeat": {"count": 4, "offset": [6, 24]}},
        {"name": "strands", "shape": "line", "points": [[120, 200], [100, 236], [130, 240]], "width": 5,
         "color": "mud-30"},
        {"name": "slime", "shape": "ellipse", "center": [150, 100], "radii": [26, 14], "color": "green-30/80"}]}
    a["grabber"] = {"size": [300, 1200], "pivot": [0.5, 0.12], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a long reach grabber, jaws down: the jaws' grip is the pivot", "layers": [
        {"name": "pole", "shape": "roundrect", "rect": [133, 0, 34, 1000], "radius": 17,
         "fill": {"type": "linear", "colors": ["steel-20", "lightgrey+30", "steel"], "from": [0, 0.5],
                  "to": [1, 0.5]}, "outline": {"width": 5, "color": "graphite"}},
        {"name": "grip", "shape": "roundrect", "rect": [110, 0, 80, 220], "radius": 30,
         "gradient": ["orange+10", "orange-20"], "outline": {"width": 6, "color": "orange-55"}},
        {"name": "jaws", "outline": {"width": 6, "color": "red-55"}, "group": [
            {"name": "left jaw", "shape": "polygon", "round": 10,
             "points": [[140, 980], [60, 1030], [24, 1110], [50, 1170], [76, 1120], [100, 1050], [150, 1020]],
             "gradient": ["red+10", "red-25"]},
            {"name": "right jaw", "shape": "polygon", "round": 10,
             "points": [[160, 980], [240, 1030], [276, 1110], [250, 1170], [224, 1120], [200, 1050], [150, 1020]],
             "gradient": ["red+10", "red-25"]},
            {"name": "hinge", "shape": "circle", "center": [150, 1000], "radius": 26, "color": "steel"}]}]}
    a["taps"] = {"size": [440, 220], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "chrome bath taps on the rim: a spout between a hot and a cold handle", "layers": [
        {"name": "plate", "shape": "roundrect", "rect": [20, 20, 400, 90], "radius": 40,
         "gradient": ["purewhite", "steel-10"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "spout", "shape": "roundrect", "rect": [180, 60, 80, 150], "radius": 34,
         "fill": {"type": "linear", "colors": ["steel-20", "purewhite", "steel"], "from": [0, 0.5], "to": [1, 0.5]},
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "hot", "shape": "circle", "center": [80, 65], "radius": 52, "gradient": ["lightgrey+20", "steel-10"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "hot cap", "shape": "circle", "center": [80, 65], "radius": 20, "color": "red"},
        {"name": "cold", "shape": "circle", "center": [360, 65], "radius": 52, "gradient": ["lightgrey+20", "steel-10"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "cold cap", "shape": "circle", "center": [360, 65], "radius": 20, "color": "blue"}]}
    a["tap_scale"] = {"size": [440, 220], "pixelsPerUnit": PPU,
                      "comment": "crusty limescale and rust stains caked on the taps", "layers": [
        {"name": "crust", "shape": "roundrect", "rect": [24, 24, 392, 82], "radius": 38,
         "fill": noise(["#E9EDC6", "rust+10"], 24, 0.25, 0.95, 294, softness=0.05)},
        {"name": "spout crust", "shape": "roundrect", "rect": [184, 64, 72, 142], "radius": 30,
         "fill": noise(["#E9EDC6", "rust"], 12, 0.25, 0.95, 295, softness=0.05)},
        {"name": "drip", "shape": "line", "points": [[220, 190], [220, 214]], "width": 22, "color": "rust-10/90"}]}
    a["trash_shadow"] = {"size": [200, 120], "pixelsPerUnit": 400,
                         "comment": "the soft shadow a floating item casts on the water",
                         "layers": [{"name": "shadow", "shape": "ellipse", "center": [100, 60], "radii": [90, 44],
                                     "fill": {"type": "radial", "colors": ["black/45", "black/0"]}}]}
    a["glint"] = {"size": [880, 1600], "pixelsPerUnit": PPU, "comment": "bright streaks of shine across the clean tub",
                  "layers": [
        {"name": "streak", "shape": "line", "points": [[180, 520], [420, 280]], "width": 34, "color": "purewhite/85",
         "repeat": {"count": 3, "offset": [120, 360]}},
        {"name": "streak 2", "shape": "line", "points": [[240, 640], [380, 500]], "width": 14, "color": "purewhite/80",
         "repeat": {"count": 3, "offset": [120, 360]}}]}
    a["bathroom"] = {"size": [900, 1500], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                     "comment": "a bathroom floor from above: pale tiles, a tiled wall strip at the head end, a bath "
                                "mat and a towel", "layers": [
        {"name": "floor", "shape": "rect", "rect": [0, 0, 900, 1500], "gradient": ["#EEF2F6", "#DCE4EC"]},
        {"name": "tiles", "shape": "rect", "rect": [0, 0, 900, 1500],
         "fill": {"type": "stripes", "colors": ["#E2E9F0", "#EEF2F6"], "width": 50, "angle": 0}, "opacity": 0.5},
        {"name": "wall", "shape": "rect", "rect": [0, 0, 900, 120], "gradient": ["sky+55", "sky+40"]},
        {"name": "mat", "shape": "roundrect", "rect": [130, 1260, 300, 180], "radius": 36,
         "gradient": ["teal+45", "teal+30"]},
        {"name": "towel", "shape": "roundrect", "rect": [690, 1180, 150, 240], "radius": 20,
         "gradient": ["pink+45", "pink+30"]},
        {"name": "plant pot", "shape": "circle", "center": [100, 250], "radius": 55, "color": "green+40"}]}
    for name in ("tub", "shadow", "water", "grime", "foam", "suds", "wet", "glint", "bathroom"):
        a[name] = half(a[name])
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    a["icon_grabber"] = {**icon, "comment": "HUD icon: the reach grabber's jaws", "layers": [
        {"include": own("grabber"), "fit": [40, 10, 176, 236], "rotation": 20}]}
    return a


# ---------------------------------------------------------------- the scene

def trash_item(tid, name, art_name, pos, i):
    """A thing floating in the water, with its shadow (hidden while it is held)."""
    shadow = node(tid + "_shadow", "Shadow", (0.04, -0.12, 0), comps=[sprite(own("trash_shadow"), 11)])
    return bin_item(tid, name, "art:items/" + art_name, pos, i, bind("level", "TrashThrownStep1", "Level29"),
                    dict(ClampX_L=-2.2, ClampX_H=2.4, ClampY_L=-4.4, ClampY_H=3.4), [shadow])


def cockroach(i, path):
    """A cockroach hidden under the drain grate until its path plays; sprayed, it flips and is flung away."""
    rid = "roach%d" % i
    start = (0, TUB[1] + DRAIN_Y, 0)
    away = [round(path[-1][0] * 2.5, 3), -7, 0]
    return node(rid, "Roach%d" % i, start, comps=[
        disabled(circle(0.26)),
        comp("PathAnimation", waypoints=[[x, y, 0] for x, y in path], duration=3.0 + 0.4 * i, autoplay=False,
             orientToPath=True, pathType="CatmullRom"),
        comp("CollisionActionHandler", triggerObject=ref("spray0_head"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=away, changeRotAction=True, targetRotation=[0, 0, 200],
             animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             effectParticle=ref("spray_puff", "ParticleSystem"),
             onTriggerAction=[bind("level", "CockroachRemovedStep4", "Level29")],
             PlaySfx=[bind("level", "CockroachSfxPlay", "Level29")])],
        # Drawn head up: turned to face along +x, the way the path turns it.
        children=[turned(node(rid + "_art", "Art", comps=[hint_sprite("art:washer/cockroach", 11), pulse()]), -90)])


def turned(n, degrees):
    n["transform"]["rotation"] = [0, 0, degrees]
    return n


def in_back(t, s=1.70158):
    return t * t * ((s + 1) * t - s)


def drain_animator():
    """The water drains once the clog is out, with a gurgle; the clog hangs in the grabber's jaws and goes with
    it (the grabber leaves after 0.25 s, over 0.5 s, InBack)."""
    keys = [{"time": 0, "value": [0, 0, 0, 0]}] + [
        {"time": round(0.25 + 0.5 * k / 8, 4), "value": [round(-10 * in_back(k / 8), 4), 0, 0, 0]} for k in range(9)]
    return disabled(comp("Animator", clips=[{"name": "drain", "length": 2.5, "tracks": [
        {"path": "Water", "property": "color.a", "keys": [{"time": 0, "value": [1, 0, 0, 0]},
                                                          {"time": 2.2, "value": [0, 0, 0, 0]}]},
        {"path": "Water", "property": "active", "keys": [{"time": 0, "value": [1, 0, 0, 0]},
                                                         {"time": 2.3, "value": [0, 0, 0, 0]}]},
        {"path": "Drain/ClogRig/Clog", "property": "localPosition.x", "keys": keys}],
        "events": [{"time": 0.05, "method": "Play"}]}],
        states=[{"name": "drain", "clip": "drain"}], defaultState="drain"))


def drain():
    """The drain: its grate, the clog in it with its idle wobble, and the grabber's place on the clog, which
    four swipes pull up out of the drain."""
    placed = node("placed", "PickerPlaced", comps=[
        sprite(own("grabber"), 22), box(1.2, 1.4, offset=(0, 0.3)),
        comp("DragInputController", dragDirection="Vertical", actionType="Move", target=ref("clogrig"),
             targetValue=[0, LIFT, 0], stepsRequired=4, stepDuration=0.25, swipeThreshold=40,
             forceSameRotationDirection=True, swipeSfx="sound:splash", vibrate=True,
             onFullProgress=[bind("level", "Step2Done", "Level29")])], active=False, scale=0.8)
    clog = node("clog", "Clog", comps=[
        comp("TweenAnimation", target=ref("clog_art"), type="LocalRotate", endValue=[0, 0, 10], duration=0.5,
             loops=-1, loopType="Yoyo", ease="InOutSine")],
        children=[node("clog_art", "Art", comps=[sprite(own("clog"), 13)], scale=0.75)])
    return node("drain", "Drain", (0, DRAIN_Y, 0), children=[
        node("grate", "Grate", comps=[sprite(own("grate"), 12)]),
        node("clogrig", "ClogRig", children=[clog, placed])])


def cleaner(id_, name, art_name, surfaces, done, loop, pos=(WAIT_X, TOOL_Y, 0), clamp=CLAMP, framing=Z_TOOL,
            pan=0.2):
    """A cleaning tool waiting off screen, input off, its camera follow authored disabled over its framing."""
    n = wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done, "Level29")], loop, pos, TOOL_SCALE,
              clamp, collider=(1.4, 2.0, 0, 1.0), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - pan, 3), round(cy + pan, 3)))


def variant_set(key, arts, surfaces, done, loop):
    return common_variant_set(key, arts, surfaces, lambda t, n, a: cleaner(t, n, a, surfaces, done, loop))


def spray(i, art_name):
    """A spray can waiting off screen; its nozzle ("Head") is what the cockroaches react to."""
    sid = "spray%d" % i
    n = wiper(sid, "Spray%d" % i, "art:tools/" + art_name, None, (), "spray_loop", (WAIT_X, TOOL_Y, 0), TOOL_SCALE,
              CLAMP, collider=(1.0, 2.2, 0.3, -1.0), tip="Head", tip_radius=0.26)
    (cx, cy, _), size = Z_TOOL["CameraPos"], Z_TOOL["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - 0.2, 3), round(cy + 0.2, 3)))


def level29():
    tub = node("tub", "Tub", TUB + (0,), comps=[audio_source("sound:water_loop"), drain_animator()], children=[
        node("shadow", "Shadow", (0.1, -0.15, 0), comps=[sprite(own("shadow"), -1)]),
        node("body", "Body", comps=[sprite(own("tub"), 0)]),
        node("wet", "Wet", active=False, comps=[sprite(own("wet"), 2)]),
        surface("suds", "Suds", "suds", 4, tip="shower0_tip", active=False),
        surface("foam", "Foam", "foam", 5, mode="Restore", tip="foam0_tip"),
        surface("grime", "Grime", "grime", 6, tip="brush0_tip"),
        node("water", "Water", comps=[sprite(own("water"), 8)]),
        node("taps", "Taps", (0, TAPS_Y, 0), children=[
            node("taps_body", "Body", comps=[sprite(own("taps"), 9)]),
            surface("tapscale", "TapScale", "tap_scale", 10, tip="cloth_tip", brush_scale=1.4)]),
        drain(),
        node("shine", "Glint", active=False, comps=[sprite(own("glint"), 30)]),
        {**sparkles("stars", (0, 0, 0), spread=1.1, radius=1.2), "active": False},
    ])
    roaches = node("roaches", "Roaches", children=[cockroach(i, p) for i, p in enumerate(ROACH_PATHS)])
    picker = node("picker", "Picker", (0, 7.5, 0), active=False, comps=[sprite(own("grabber"), 22)], scale=0.8)
    trash = node("trashroot", "Trash", children=[trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)])

    sprays = [spray(i, a) for i, a in enumerate(SPRAYS)]
    spray_ids = ["spray%d" % i for i in range(3)]
    insect_set = {"detect_obj": [ref(s + "_head") for s in spray_ids], "tool_Sprites": ["art:icons/" + a for a in SPRAYS],
                  "tool_list": refs(spray_ids, "BasicDrag")}
    brush_ids, brushes, brush_set = variant_set("brush", BRUSHES, ["grime"], "Step5Done", "brush_loop")
    foam_ids, foams, foam_set = variant_set("foam", FOAMS, ["foam"], "Step6Done", "foam_loop")
    shower_ids, showers, shower_set = variant_set("shower", SHOWERS, ["suds"], "Step8Done", "shower_loop")
    cloth = cleaner("cloth", "Cloth", "cloth1", ["tapscale"], "Step7Done", "cloth_loop", pos=(WAIT_X, TAP_TOOL_Y, 0),
                    clamp=TAP_CLAMP, framing=Z7, pan=0.1)
    tools = sprays + brushes + foams + [cloth] + showers

    basin_spots = [(0.8, 1.6), (-0.8, 0.8), (0.7, -0.4), (-0.7, -1.6), (0.5, -3.0)]
    tap_y = TUB[1] + TAPS_Y
    fx = [node("dirt_fx", "DirtPuff", comps=[burst_fx((0.42, 0.33, 0.2, 1), 10)], active=False),
          node("scale_fx", "ScaleFlakes", comps=[burst_fx((0.9, 0.92, 0.75, 1), 8)], active=False),
          node("spray_puff", "SprayPuff", comps=[comp(
              "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
              bursts=[{"time": 0, "count": 14}], startLifetime={"min": 0.3, "max": 0.7},
              startSpeed={"min": 0.4, "max": 1.4}, startSize={"min": 0.08, "max": 0.16}, gravity=-0.05,
              startColor=[0.85, 1, 0.85, 0.9], startColorMax=[1, 1, 1, 0.9], coneAngle=180, maxParticles=28)])]
    cols = [puff_spots("step5col", "ScrubSpots", "brush0_tip", "dirt_fx", [(x, y + 0.2) for x, y in basin_spots]),
            puff_spots("step7col", "TapSpots", "cloth_tip", "scale_fx", [(-0.6, tap_y), (0, tap_y - 0.2), (0.6, tap_y)],
                  active=True)]

    drags = spray_ids + brush_ids + foam_ids + ["cloth"] + shower_ids
    icons = ["art:icons/bin", own("icon_grabber"), "art:icons/" + SPRAYS[0], "art:icons/" + BRUSHES[0],
             "art:icons/" + FOAMS[0], "art:icons/cloth1", "art:icons/" + SHOWERS[0]]
    f = {
        "levelName": "Level29", "Level_Icon": "art:level_art/level29", "Level_BG": "sound:music_level1",
        "ToolIcons": icons,
        "AllDrags": refs(drags + [t[0] for t in TRASH], "BasicDrag"),
        "AllSources": [], "AllScratches": refs(["grime", "foam", "tapscale", "suds"], "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "Dustbin": ref("bin"),
        "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashInner": [ref(t[0] + "_shadow") for t in TRASH],
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        "ZoomStep2": Z2, "Picker": ref("picker"), "PickerPlaced": ref("placed"),
        "Clog": ref("clog", "TweenAnimation"), "DirtyWaterAnimator": ref("tub", "Animator"),
        "AllCockroachesPaths": refs(["roach%d" % i for i in range(len(ROACH_PATHS))], "PathAnimation"),
        "GrapperPlaceSfx": "sound:pop",
        "ZoomStep4": Z_TOOL, "ToolStep4": ref("spray0", "BasicDrag"),
        "ToolStep4CameraFollow": ref("spray0", "Vorn_CameraFollow"), "CockroachClip": "sound:pop",
        "AllCockroachCols": refs(["roach%d" % i for i in range(len(ROACH_PATHS))], "Collider2D"),
        "AllCockroachOutlines": refs(["roach%d_art" % i for i in range(len(ROACH_PATHS))], "OutlinePulse"),
        "AllCockroachesActions": refs(["roach%d" % i for i in range(len(ROACH_PATHS))], "CollisionActionHandler"),
        "InsectUnlock4": insect_set,
        "ZoomStep5": Z_TOOL, "ToolStep5": ref(brush_ids[0], "BasicDrag"),
        "ToolStep5CameraFollow": ref(brush_ids[0], "Vorn_CameraFollow"), "Step5Col": ref("step5col"),
        "Particles_5": refs(["step5col_%d" % i for i in range(len(basin_spots))], "PlayParticlesOnCollision"),
        "BrushUnlock5": brush_set,
        "ZoomStep6": Z_TOOL, "ToolStep6": ref(foam_ids[0], "BasicDrag"),
        "ToolStep6CameraFollow": ref(foam_ids[0], "Vorn_CameraFollow"), "FoamUnlock6": foam_set,
        "ZoomStep7": Z7, "ToolStep7": ref("cloth", "BasicDrag"),
        "ToolStep7CameraFollow": ref("cloth", "Vorn_CameraFollow"), "Step7Col": ref("step7col"),
        "ZoomStep8": Z_TOOL, "ToolStep8": ref(shower_ids[0], "BasicDrag"),
        "ToolStep8CameraFollow": ref(shower_ids[0], "Vorn_CameraFollow"),
        # The rinse turns the foam into suds and leaves the tub wet; the sheen dries off at the end.
        "ObjsEnable_8": [ref("suds"), ref("wet")], "ObjsDisable_8": [ref("foam")],
        "ObjsEnable_8_Complete": [ref("shine"), ref("stars")],
        "LayersToFadeComplete_8": [ref("wet", "SpriteRenderer")],
        "ShowerUnlock8": shower_set,
    }
    return node("level", "Level29", comps=[comp("Level29", **f)], children=[
        backdrop(own("bathroom"), (0, 0.5, 0)), tub, roaches, trash, dustbin(BIN_ROOT), picker,
        node("tools", "Tools", children=tools)] + cols + fx)


def outputs():
    out = {"assets/art/bathtub/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level29.prefab"] = level29()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 28, the pool (Level28): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level28.prefab, and its art under assets/art/pool/.
Written by generate.py.

A garden pool seen in cross-section, green with neglect: the rubbish round it goes into a bin, a hand pump
draws the murky water out, the ladder is lifted out and a grabber picks the leaves off the floor; then a
shower, foam, a scrub and a second shower (shower and foam with three variants each), the ladder goes back,
and a hose fills the pool with clean water by itself."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import wiper as common_wiper  # noqa: E402
from common import variant_set as common_variant_set  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, circle, comp, disabled, dustbin,  # noqa: E402
                    find_comp, follow_over, hint_sprite, hud_icon, level_surface, main, node, noise, pulse,
                    ref, refs, sparkles, sprite, tool_art, zoom)

own = art_in("pool")
PACK = "assets/packs/level_prefabs_pack"
PPU = 200
POOL = (0, -0.6)                 # the pool's origin in the world; in its space the deck is at y 1.2
DECK = 1.2
FLOOR = -1.2
HALF = 2.3                       # the basin's inner half width
WAIT = 8                         # tools wait off screen to the right (local x under their rail)
TOOL_Y = 0.2
TOOL_SCALE = 0.6
CLAMP = dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-1.9, ClampY_H=0.9)

# The HUD covers the top fifth of the screen: the framings sit high so the pool stays below it.
MAIN = zoom(0, 0.2, 4.4)
Z_PUMP = zoom(0.9, 0.4, 3.2)
Z_LADDER = zoom(-1.2, 0.0, 3.0)
Z_FLOOR = zoom(0, -0.2, 4.3)
Z_BASIN = zoom(0, -0.3, 3.4)
Z_LADDER_BACK = zoom(-1.0, 0.1, 3.2)

TRASH = [("bottle", "Can", "can", (-2.05, 0.95)), ("paper", "Paper", "paper_ball", (-1.3, 0.35)),
         ("peel", "Peel", "banana_peel", (0.4, 0.2)), ("wrapper", "Wrapper", "wrapper", (1.5, 0.3)),
         ("leaf", "Leaf", "leaf", (1.0, 0.95))]
SHOWERS = [("shower1", "art:tools/shower1"), ("shower2", "art:tools/shower2"), ("shower3", own("shower3"))]
FOAMS = [("foam1", "art:tools/foam1"), ("foam2", "art:tools/foam2"), ("sponge1", "art:tools/sponge1")]

BW, BH = int(2 * HALF * PPU), int((DECK - FLOOR) * PPU)   # the basin's canvas: 920 x 480 px
# The basin's scratch layers are drawn at half that density: large soft layers need no more, and a level with six
# of them stays light to run.
SPPU = PPU // 2
SW, SH = BW // 2, BH // 2


def basin(comment, layers, dense=False):
    """A drawing over the basin's inside (walls and floor), its centre at the basin's centre; a scratch layer
    (dense False) at half the pixel density."""
    w, h, ppu = (BW, BH, PPU) if dense else (SW, SH, SPPU)
    return {"size": [w, h], "pixelsPerUnit": ppu, "comment": comment, "layers": layers}


def inside(fill, inset=0, dense=False):
    w, h = (BW, BH) if dense else (SW, SH)
    return {"name": "inside", "shape": "rect", "rect": [inset, inset, w - 2 * inset, h - 2 * inset], **fill}


def art():
    a = {}
    a["tiles"] = basin("the pool's inside: pale blue tiles on the walls and the floor, a dark blue lane line", [
        inside({"gradient": ["sky+45", "sky+25"]}, dense=True),
        {"name": "grout", "shape": "line", "points": [[0, 40], [BW, 40]], "width": 3, "color": "sky-10/50",
         "repeat": {"count": 11, "offset": [0, 40]}},
        {"name": "grout 2", "shape": "line", "points": [[40, 0], [40, BH]], "width": 3, "color": "sky-10/50",
         "repeat": {"count": 22, "offset": [40, 0]}},
        {"name": "lane", "shape": "rect", "rect": [80, BH - 46, BW - 160, 22], "color": "blue-20"},
        {"name": "band", "shape": "rect", "rect": [0, 0, BW, 26], "color": "blue+20"},
    ], dense=True)
    a["grime"] = basin("green algae and grime over the tiles", [
        inside({"fill": noise(["green-45", "grime"], 13, 0.2, 0.96, 281, softness=0.1)}),
        {"name": "water line", "shape": "rect", "rect": [0, 15, SW, 13], "color": "grime-30"},
    ])
    a["leaves"] = basin("brown leaves and twigs lying on the pool floor", [
        {"name": "leaf", "shape": "ellipse", "center": [35 + 47 * i, SH - 20 - (i % 3) * 7], "radii": [17, 8],
         "rotation": (i * 47) % 180, "color": ["wood-20", "orange-30", "mud+20"][i % 3],
         "outline": {"width": 2, "color": "mud-40"}} for i in range(9)] + [
        {"name": "twig", "shape": "line", "points": [[75, SH - 35], [130, SH - 25]], "width": 4, "color": "mud-20"},
        {"name": "twig 2", "shape": "line", "points": [[300, SH - 30], [350, SH - 40]], "width": 4, "color": "mud-20"},
    ])
    a["foam"] = basin("a thick white layer of cleaning foam", [inside(
        {"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+40"], "minRadius": 6, "maxRadius": 14,
                  "density": 0.95}}, 4)])
    a["lather"] = basin("grey-green foam full of loosened dirt", [inside(
        {"fill": {"type": "bubbles", "colors": ["dust+30/95", "green-40"], "minRadius": 5, "maxRadius": 12,
                  "density": 0.95}}, 4)])
    a["water_dirty"] = {"size": [BW, 700], "pivot": [0.5, 1], "pixelsPerUnit": PPU,
                        "comment": "murky green water, its surface catching the light", "layers": [
        {"name": "water", "shape": "rect", "rect": [0, 0, BW, 700], "gradient": ["#5E7A3A/92", "#3E5226/96"]},
        {"name": "scum", "shape": "rect", "rect": [0, 0, BW, 700], "fill": noise(["grime", "mud"], 30, 0.55, 0.6, 282)},
        {"name": "surface", "shape": "rect", "rect": [0, 0, BW, 12], "color": "#8FA860"},
    ]}
    a["water_clean"] = {"size": [BW, 700], "pivot": [0.5, 1], "pixelsPerUnit": PPU,
                        "comment": "clear blue pool water", "layers": [
        {"name": "water", "shape": "rect", "rect": [0, 0, BW, 700], "gradient": ["sky+10/70", "blue/75"]},
        {"name": "surface", "shape": "rect", "rect": [0, 0, BW, 12], "color": "purewhite/80"},
        {"name": "ripples", "shape": "line", "points": [[60, 60], [160, 54], [260, 60]], "width": 6,
         "color": "purewhite/50", "repeat": {"count": 3, "offset": [290, 30]}},
    ]}
    a["ground"] = {"size": [1400, 1300], "pivot": [0.5, 1], "pixelsPerUnit": PPU, "comment":
                   "the garden cut open round the pool: stone coping, the concrete shell and the soil below",
                   "layers": [
        {"name": "soil", "shape": "rect", "rect": [0, 0, 1400, 1300], "gradient": ["wood+10", "mud+10"]},
        {"name": "stones", "shape": "ellipse", "center": [120, 700], "radii": [30, 20], "color": "wood-20",
         "repeat": {"count": 6, "offset": [230, 60]}},
        {"name": "shell", "shape": "rect", "rect": [200, 0, 1000, 520], "gradient": ["lightgrey", "steel+10"]},
        {"name": "opening", "shape": "rect", "rect": [240, 0, BW, BH], "color": "black", "blend": "erase"},
        {"name": "grass", "shape": "rect", "rect": [0, 0, 200, 30], "color": "green"},
        {"name": "grass 2", "shape": "rect", "rect": [1200, 0, 200, 30], "color": "green"},
        {"name": "coping", "shape": "roundrect", "rect": [176, -4, 90, 30], "radius": 10, "color": "white",
         "outline": {"width": 4, "color": "steel"}},
        {"name": "coping 2", "shape": "roundrect", "rect": [1134, -4, 90, 30], "radius": 10, "color": "white",
         "outline": {"width": 4, "color": "steel"}},
    ]}
    a["garden"] = {"size": [800, 1400], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                   "comment": "a garden on a sunny day: sky, a hedge, a fence and a lawn", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 800, 1400], "gradient": ["sky+40", "sky+60"]},
        {"name": "fence", "shape": "rect", "rect": [0, 380, 800, 200], "gradient": ["wood+55", "wood+40"]},
        {"name": "fence slats", "shape": "line", "points": [[20, 380], [20, 580]], "width": 6, "color": "wood+25",
         "repeat": {"count": 20, "offset": [40, 0]}},
        {"name": "hedge", "shape": "roundrect", "rect": [-40, 500, 880, 140], "radius": 60,
         "gradient": ["green+35", "green+15"]},
        {"name": "lawn", "shape": "rect", "rect": [0, 620, 800, 780], "gradient": ["green+40", "green+25"]},
    ]}
    a["pump"] = {"size": [260, 300], "pivot": [0.5, 0], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a cast-iron hand pump on a stand, its spout to the right", "layers": [
        {"name": "pump", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "foot", "shape": "roundrect", "rect": [40, 250, 180, 40], "radius": 10,
             "gradient": ["steel", "steel-30"]},
            {"name": "barrel", "shape": "roundrect", "rect": [80, 40, 100, 220], "radius": 24,
             "gradient": ["green-10", "green-45"]},
            {"name": "spout", "shape": "line", "points": [[170, 90], [240, 100], [250, 130]], "width": 24,
             "color": "green-35"},
        ]},
        {"name": "bands", "shape": "rect", "rect": [80, 80, 100, 12], "color": "steel",
         "repeat": {"count": 3, "offset": [0, 60]}},
        {"name": "shine", "shape": "roundrect", "rect": [96, 56, 12, 180], "radius": 6, "color": "purewhite/35"},
    ]}
    a["handle"] = {"size": [240, 260], "pivot": [0.5, 0.1], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "the pump's plunger: a rod with a red T grip", "layers": [
        {"name": "handle", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "rod", "shape": "roundrect", "rect": [106, 40, 28, 210], "radius": 12,
             "gradient": ["lightgrey", "steel"]},
            {"name": "grip", "shape": "roundrect", "rect": [20, 10, 200, 50], "radius": 25,
             "gradient": ["red+20", "red-25"]},
        ]},
    ]}
    a["hose"] = {"size": [300, 450], "pivot": [0.1, 1], "pixelsPerUnit": PPU,
                 "comment": "the pump's suction hose, curving down into the pool", "layers": [
        {"name": "hose", "shape": "line", "points": [[30, 10], [30, 150], [60, 300], [70, 440]], "width": 30,
         "color": "graphite+20", "outline": {"width": 5, "color": "black"}}]}
    a["hose_dirt"] = {"size": [300, 450], "pivot": [0.1, 1], "pixelsPerUnit": PPU,
                      "comment": "murky water seen running up the hose", "layers": [
        {"name": "dirt", "shape": "line", "points": [[30, 10], [30, 150], [60, 300], [70, 440]], "width": 16,
         "color": "#5E7A3A"}]}
    a["stream"] = {"size": [60, 260], "pivot": [0.5, 1], "pixelsPerUnit": PPU,
                   "comment": "murky water gushing from the spout", "layers": [
        {"name": "stream", "shape": "roundrect", "rect": [12, 0, 36, 260], "radius": 18,
         "gradient": ["#6E8A44/95", "#5E7A3A/60"]}]}
    a["nozzle"] = {"size": [70, 70], "pixelsPerUnit": PPU, "comment": "the spout's brass mouth", "layers": [
        {"name": "mouth", "shape": "circle", "center": [35, 35], "radius": 26, "gradient": ["yellow+20", "yellow-35"],
         "outline": {"width": 5, "color": "graphite"}}]}
    ladder_layers = [
        {"name": "ladder", "outline": {"width": 5, "color": "graphite"}, "group": [
            {"name": "rail", "shape": "line", "points": [[60, 560], [60, 80], [90, 30], [150, 30], [170, 60]],
             "width": 22, "gradient": ["purewhite", "steel"]},
            {"name": "rail 2", "shape": "line", "points": [[190, 560], [190, 80], [220, 30], [280, 30], [300, 60]],
             "width": 22, "gradient": ["purewhite", "steel"]},
            {"name": "steps", "shape": "roundrect", "rect": [60, 200, 130, 18], "radius": 6, "color": "lightgrey",
             "repeat": {"count": 3, "offset": [0, 110]}},
        ]}]
    a["ladder"] = {"size": [320, 580], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a chrome pool ladder with three steps", "layers": ladder_layers}
    a["ladder_lifted"] = {"size": [320, 580], "pixelsPerUnit": PPU, "comment": "the pool ladder, lifted (no shadow)",
                          "layers": ladder_layers}
    a["ladder_ghost"] = {"size": [320, 580], "pixelsPerUnit": PPU, "comment": "where the ladder goes back",
                         "layers": [{"name": "ghost", "opacity": 0.4, "group": ladder_layers}]}
    a["grabber"] = {"size": [200, 620], "pivot": [0.5, 0.04], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a reach grabber: a long pole with a trigger grip and two claws", "layers": [
        {"name": "grabber", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "pole", "shape": "roundrect", "rect": [86, 60, 28, 460], "radius": 12,
             "gradient": ["lightgrey", "steel"]},
            {"name": "grip", "shape": "roundrect", "rect": [60, 480, 80, 130], "radius": 26,
             "gradient": ["orange+15", "orange-25"]},
            {"name": "claw", "shape": "polygon", "points": [[70, 70], [100, 60], [80, 10], [56, 20]], "round": 6,
             "color": "graphite+30"},
            {"name": "claw 2", "shape": "polygon", "points": [[130, 70], [100, 60], [120, 10], [144, 20]],
             "round": 6, "color": "graphite+30"},
        ]}]}
    a["filler"] = {"size": [420, 160], "pivot": [0.1, 0.5], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a garden hose's spray nozzle, pointing down into the pool", "layers": [
        {"name": "filler", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "hose", "shape": "line", "points": [[120, 80], [410, 80]], "width": 34, "color": "green-20"},
            {"name": "nozzle", "shape": "roundrect", "rect": [20, 50, 120, 60], "radius": 18,
             "gradient": ["yellow+10", "yellow-30"]},
        ]}]}
    a["shadow"] = {"size": [160, 50], "pixelsPerUnit": PPU, "comment": "a soft contact shadow under an item",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [80, 25], "radii": [74, 20],
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["shower3"] = tool_art("shower1", [("sky", "teal"), ("blue", "green")], "a green shower head")
    a["icon_shower3"] = hud_icon(own("shower3"), "the green shower head")
    a["icon_pump"] = hud_icon(own("handle"), "the pump's plunger")
    a["icon_ladder"] = hud_icon(own("ladder"), "the pool ladder")
    a["icon_grabber"] = hud_icon(own("grabber"), "the reach grabber")
    a["icon_filler"] = hud_icon(own("filler"), "the hose")
    return a


# ---------------------------------------------------------------- the scene

surface = level_surface(own, brush_scale=2.4, quality="Low")


def lvl(method):
    return bind("level", method, "Level28")


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2, OnComplete=[lvl("TrashThrownStep1")])
    return node(tid, name, pos + (0,), comps=[
        disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-1.6, ClampY_H=2.6)],
        children=[node(tid + "_shadow", "Shadow", (0, -0.2, 0), comps=[sprite(own("shadow"), 10)]),
                  node(tid + "_art", "Art", comps=[hint_sprite("art:items/" + art_name, 12), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.2)


def pool_follow(tid, scale, frame):
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return disabled(comp("Vorn_CameraFollow_Pool", Tool=ref(tid, "BasicDrag"), Pivot=ref(tid + "_tip"),
                         ScaleLow=[scale, scale, 1], ScaleHigh=[scale * 1.1, scale * 1.1, 1],
                         MinZoom=size - 0.2, MaxZoom=size + 0.2, Zoom_Y_Low=-1.8, Zoom_Y_High=0.6,
                         Clamp_Y_Min=cy - 0.2, Clamp_Y_Max=cy + 0.2, Clamp_X_Left=cx, Clamp_X_Right=cx,
                         duration=0.5))


def cleaner(tid, name, art_ref, surfaces, done, loop, frame, pool=False, scale=TOOL_SCALE):
    """A tool waiting off screen at local x WAIT on its rail: input off, its follower authored disabled."""
    t = common_wiper(tid, name, art_ref, surfaces, [lvl(done)], loop, (WAIT, 0, 0), scale, CLAMP,
                     collider=(1.4, 2.0, 0, 1.0), limit=0.72, tip_radius=0.22,
                     follow=pool_follow(tid, scale, frame) if pool else True)
    if not pool:
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        follow_over(t, size, (cx, cx), (round(cy - 0.2, 3), round(cy + 0.2, 3)))
    return t


def variant_set(key, arts, surfaces, done, loop, frame):
    """Three variant tools of one step, each art an (icon name, art) pair, a little bigger slot by slot (the slot's
    number ends its id)."""
    icons = [("art:icons/" + n) if a.startswith("art:tools/") else own("icon_" + n) for n, a in arts]
    return common_variant_set(key, arts, surfaces,
                              lambda t, n, a: cleaner(t, n, a[1], surfaces, done, loop, frame, pool=True,
                                                      scale=TOOL_SCALE + 0.04 * int(t[-1])), icons=icons)


def pump():
    """The hand pump on the deck: its plunger scrubs a stroke animation; at the bottom of the stroke the
    plunger's foot meets the pump's valve and the murky water runs up the hose and out of the spout."""
    handle = node("handle", "Handle", (0, 0.62, 0), comps=[
        sprite(own("handle"), 16), disabled(box(1.0, 1.2, offset=(0, 0.6))),
        comp("Animator", clips=[{"name": "stroke", "length": 1, "tracks": [
            {"path": "", "property": "localPosition.y", "keys": [{"time": 0, "value": [0.62, 0, 0, 0]},
                                                                 {"time": 1, "value": [0.12, 0, 0, 0]}]}]}],
             states=[{"name": "stroke", "clip": "stroke"}], defaultState="stroke"),
        comp("Vorn_AnimControl", canDrag=False, dragUp=False, animator=ref("handle", "Animator"),
             animationName="stroke", dragSensitivity=160, Indication=ref("pump_hint")),
    ], children=[node("plunger", "Plunger", (0, 0.05, 0), comps=[circle(0.08)])])
    flow = node("flow", "Flow", (0.62, 0.5, 0), comps=[
        comp("Animator", clips=[{"name": "flow", "length": 2, "tracks": [
            {"path": "Stream", "property": "localScale.y", "keys": [{"time": 0, "value": [0.7, 0, 0, 0]},
                                                                    {"time": 2, "value": [1.1, 0, 0, 0]}]}]}],
             states=[{"name": "flow", "clip": "flow"}], defaultState="flow"),
    ], children=[
        node("stream", "Stream", (0, 0, 0), active=False, comps=[sprite(own("stream"), 17)]),
        node("nozzle", "Nozzle", (0, 0.05, 0), comps=[sprite(own("nozzle"), 18)]),
        node("splash", "Splash", (0, -1.2, 0), comps=[comp(
            "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=30,
            startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 0.5, "max": 1.4},
            startSize={"min": 0.05, "max": 0.1}, gravity=0.6, coneAngle=70, startColor=[0.4, 0.5, 0.25, 1],
            startColorMax=[0.6, 0.7, 0.4, 1], maxParticles=40, sortingOrder=31)]),
    ])
    valve = node("valve", "Valve", (0, 0.2, 0), comps=[
        circle(0.12),
        comp("Lvl28WaterPump", Tool=ref("handle", "Vorn_AnimControl"), Target=ref("plunger"),
             targetAnimator=ref("flow", "Animator"), PipeDirtySR=[ref("hose_dirt", "SpriteRenderer")],
             WaterParticles=[ref("splash", "ParticleSystem")], Nozzle=ref("nozzle", "SpriteRenderer"),
             Mask=ref("stream"), Source=ref("valve", "AudioSource"),
             OnComplete=[lvl("PumpPressed"), lvl("WaterSucked_2")]),
        audio_source("sound:water_loop", loop=True),
    ])
    return node("pump_rail", "PumpRail", (1.9, POOL[1] + DECK, 0), children=[
        node("pump", "Pump", (WAIT, 0, 0), comps=[sprite(own("pump"), 15)], children=[
            handle, valve, flow,
            node("hose", "Hose", (-0.35, 0.3, 0), comps=[sprite(own("hose"), 14)], children=[
                node("hose_dirt", "Dirt", comps=[sprite(own("hose_dirt"), 15, [1, 1, 1, 0])])]),
            node("pump_hint", "Hint", (0.2, 0.7, 0), active=False, comps=[sprite("art:ui/hand", 26)], scale=0.7),
        ])])


def level28():
    basin_c = (0, (DECK + FLOOR) / 2)
    pool = node("pool", "Pool", POOL + (0,), children=[
        node("tiles", "Tiles", basin_c + (0,), comps=[sprite(own("tiles"), 0)]),
        surface("grime", "Grime", "grime", 1, tip="shower0_tip", pos=basin_c + (0,)),
        surface("leaves", "Leaves", "leaves", 2, tip="grabber_tip", pos=basin_c + (0,)),
        surface("foam", "Foam", "foam", 3, mode="Restore", tip="foam0_tip", pos=basin_c + (0,)),
        surface("foam_e", "FoamScrub", "foam", 3, tip="brush_tip", pos=basin_c + (0,)),
        surface("lather", "Lather", "lather", 4, mode="Restore", tip="brush_tip", pos=basin_c + (0,)),
        surface("lather_e", "LatherRinse", "lather", 4, tip="shower3_tip", pos=basin_c + (0,)),
        node("dirty_holder", "DirtyWater", (0, 1.0, 0), children=[
            node("water_dirty", "Murk", comps=[sprite(own("water_dirty"), 6)])]),
        node("clean_holder", "CleanWater", (0, 1.9, 0), children=[
            node("water_clean", "Clear", (0, -3.1, 0), active=False,
                 comps=[sprite(own("water_clean"), 7, [1, 1, 1, 0])])]),
        node("ground", "Ground", (0, DECK, 0), comps=[sprite(own("ground"), 8)]),
        node("ladder", "Ladder", (-1.7, 0.5, 0), comps=[
            hint_sprite(own("ladder"), 9), pulse(), disabled(box(0.7, 2.4)),
            comp("BasicDrag", canReturn=False, canDrag=False, ClampX_L=-2.6, ClampX_H=2.6, ClampY_L=-1.0,
                 ClampY_H=3.0)]),
        node("ladder_aside", "LadderAside", (-0.6, 1.7, 0)),
        node("ladder_target", "LadderPlace", (-1.7, 0.5, 0), active=False, comps=[
            sprite(own("ladder_ghost"), 9), circle(0.5)]),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0, 0), spread=1.5, radius=0.8), "active": False}]),
    ])
    find_comp(pool["children"][1], "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True
    find_comp(pool["children"][2], "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True
    trash = node("trashroot", "Trash", children=[trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)])
    bin_ = dustbin((-0.3, 1.4, 0), slots=5, scale=1.0)

    shower_ids, showers, shower_set = variant_set("shower", SHOWERS, ["grime"], "Step3Done", "shower_loop", Z_BASIN)
    foam_ids, foams, foam_set = variant_set("foam", FOAMS, ["foam"], "Step4Done", "foam_loop", Z_BASIN)
    rinse_ids = ["shower%d" % (i + 3) for i in range(3)]
    rinses = [cleaner(t, "Rinse%d" % i, a, ["lather_e"], "Step6Done", "shower_loop", Z_BASIN, pool=True,
                      scale=TOOL_SCALE + 0.04 * i) for i, (t, (_, a)) in enumerate(zip(rinse_ids, SHOWERS))]
    find_comp(rinses[0], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    rinse_set = {**shower_set, "scratchManager": [{"scratchManager": ref("lather_e", "ScratchCardManager"),
                                                   "brushSizes": [[z, z] for z in (2.4, 2.8, 3.2)]}],
                 "tool_list": refs(rinse_ids, "BasicDrag"), "tool_tips": [ref(t + "_tip") for t in rinse_ids]}
    brush = cleaner("brush", "Brush", "art:tools/brush1", ["foam_e", "lather"], "Step5Done", "brush_loop", Z_BASIN)
    grabber = node("grabber", "Grabber", (0, 0, 0), comps=[
        sprite(own("grabber"), 20), box(0.6, 1.6, offset=(0, 1.0)),
        comp("BasicDrag", canReturn=True, canDrag=True, **CLAMP),
        comp("Vorn_Progress", AllScratches=[{"ScratchManager": ref("leaves", "ScratchCardManager"),
                                             "scratchLimit": 0.7}],
             OnScratchComplete=[lvl("Step2aDone")], thisDrag=ref("grabber", "BasicDrag")),
    ], children=[node("grabber_tip", "Tip", comps=[circle(0.2)])], scale=TOOL_SCALE)
    ladder_back = node("ladder_back", "LadderBack", (WAIT, 0, 0), comps=[
        hint_sprite(own("ladder"), 21), disabled(box(0.7, 2.4)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.6, ClampX_H=2.6, ClampY_L=-1.0, ClampY_H=3.0),
        comp("PlaceItem", Tool=ref("ladder_back", "BasicDrag"), Target=ref("ladder_target"), Clip="sound:pop",
             OnComplete=[lvl("Step7Done")])])
    filler = node("filler_rail", "FillerRail", (3.5, POOL[1] + DECK + 0.5, 0), children=[
        node("filler", "Filler", (WAIT - 2, 0, 0), comps=[sprite(own("filler"), 22)], children=[
            node("shower_fx", "Jet", (0.0, -0.2, 0), comps=[comp(
                "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=40,
                startLifetime={"min": 0.5, "max": 0.8}, startSpeed={"min": 0.3, "max": 0.8},
                startSize={"min": 0.06, "max": 0.12}, gravity=1.2, coneAngle=20, startColor=[0.6, 0.85, 1, 1],
                startColorMax=[0.9, 1, 1, 1], maxParticles=60, sortingOrder=31)]),
            node("filler_sound", "Sound", comps=[audio_source("sound:water_loop", loop=True, volume=0)])])])
    tools = [pump(),
             node("picker_rail", "PickerRail", (0.9, TOOL_Y, 0), children=[
                 node("picker", "Picker", (WAIT, 0, 0), comps=[sprite(own("grabber"), 20)], scale=TOOL_SCALE),
                 {**grabber, "active": False}]),
             node("shower_rail", "ShowerRail", (0, TOOL_Y, 0), children=showers),
             node("foam_rail", "FoamRail", (0, TOOL_Y, 0), children=foams),
             node("brush_rail", "BrushRail", (0, TOOL_Y, 0), children=[brush]),
             node("rinse_rail", "RinseRail", (0, TOOL_Y, 0), children=rinses),
             node("ladder_rail", "LadderRail", (0.3, POOL[1] + 0.6, 0), children=[ladder_back]),
             filler]
    icons = ["art:icons/bin", own("icon_pump"), own("icon_ladder"), own("icon_grabber"), "art:icons/shower1",
             "art:icons/foam1", "art:icons/brush1", "art:icons/shower1", own("icon_ladder"), own("icon_filler")]
    drags = shower_ids + foam_ids + ["brush"] + rinse_ids + ["ladder", "ladder_back", "grabber"] + [t[0] for t in TRASH]
    f = {
        "levelName": "Level28", "Level_Icon": "art:level_art/level28", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["grime", "leaves", "foam", "foam_e", "lather", "lather_e"], "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "Dustbin": ref("bin"),
        "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashShadow": refs([t[0] + "_shadow" for t in TRASH], "SpriteRenderer"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        "trashTotal": len(TRASH),
        "ZoomStep2": Z_PUMP, "ToolStep2": ref("handle", "Vorn_AnimControl"), "ToolStep2Col": ref("handle", "Collider2D"),
        "waterPump": ref("pump"), "waterPumpIndication": ref("pump_hint"),
        "waterDrity": ref("water_dirty", "SpriteRenderer"),
        "ZoomStep2Sub": Z_LADDER, "Ladder": ref("ladder", "BasicDrag"), "LadderOutline": ref("ladder", "OutlinePulse"),
        "LadderNoShadow": own("ladder_lifted"), "MetalCageOut": "sound:tick",
        "ZoomStep2a": Z_FLOOR, "Picker": ref("picker"), "PickerActual": ref("grabber"), "GrapperPlaceSfx": "sound:pop",
        "ZoomStep3": Z_BASIN, "ToolStep3": ref(shower_ids[0], "BasicDrag"),
        "tool3Cam": ref(shower_ids[0], "Vorn_CameraFollow_Pool"), "ShowerUnlock3": shower_set,
        "ZoomStep4": Z_BASIN, "ToolStep4": ref(foam_ids[0], "BasicDrag"),
        "tool4Cam": ref(foam_ids[0], "Vorn_CameraFollow_Pool"), "FoamUnlock4": foam_set,
        "ZoomStep5": Z_BASIN, "ToolStep5": ref("brush", "BasicDrag"), "tool5Cam": ref("brush", "Vorn_CameraFollow"),
        "FoamLayer": ref("foam"), "FoamLayerE": ref("foam_e"),
        "ZoomStep6": Z_BASIN, "ToolStep6": ref(rinse_ids[0], "BasicDrag"),
        "tool6Cam": ref(rinse_ids[0], "Vorn_CameraFollow_Pool"),
        "foamMix_E": ref("lather_e", "SpriteRenderer"), "foamMix_R": ref("lather", "SpriteRenderer"),
        "ShowerUnlock6": rinse_set,
        "ZoomStep7": Z_LADDER_BACK, "ToolStep7": ref("ladder_back", "BasicDrag"), "ladderTarget": ref("ladder_target"),
        "waterClean": ref("water_clean", "SpriteRenderer"), "ToolStep8": ref("filler"),
        "Source_8": ref("filler_sound", "AudioSource"), "WaterShower": ref("shower_fx", "ParticleSystem"),
    }
    return node("level", "Level28", comps=[comp("Level28", **f)], children=[
        backdrop(own("garden"), (0, 0.2, 0)), pool, trash, bin_, node("tools", "Tools", children=tools)])


def outputs():
    out = {"assets/art/pool/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level28.prefab"] = level28()
    return out


if __name__ == "__main__":
    main(outputs)

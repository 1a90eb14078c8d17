#!/usr/bin/env python3
"""Level 15, the clogged toilet (Level15): assets/Levels/Level15.json and its art under assets/art/toilet/.
Written by generate.py.

Two views of one bathroom: View1 the wall and floor beside the toilet (the rubbish, the floor's spray, foam and
rinse, and at the end the wall's foam and wipe), View2 the toilet itself (its rubbish, the lid, the plunger,
the bowl's brush and the flush)."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, circle, comp, disabled, follow_over,  # noqa: E402
                    hint_sprite, main, node, pulse, ref, sparkles, sprite, surface, zoom)
from common import wiper as common_wiper  # noqa: E402

PPU = 200
art_ref = art_in("toilet")
WAIT = 10                  # tools wait at local x 10 (off screen right)
TOOL_SCALE = 0.6

MAIN = zoom(0, 0.2, 5.2)
Z_FLOOR = zoom(0, -1.9, 3.4)
Z_WALL = zoom(0, 1.2, 3.6)
Z_TOILET = zoom(0, -0.2, 4.0)
Z_BOWL = zoom(0, 0.1, 3.0)
Z_FLUSH = zoom(0, 0.6, 3.2)

TRASH_ART = ["paper_ball", "wrapper", "can", "banana_peel", "paper_ball", "wrapper", "leaf", "can"]
TRASH1 = [(-1.5, -1.6), (-1.0, -2.4), (-0.4, -1.8), (0.4, -2.4), (1.0, -1.7), (1.5, -2.3), (-1.4, -3.2), (1.2, -3.2)]
TRASH2 = [(-1.85, -1.9), (-1.5, -2.8), (-1.9, -3.5), (1.85, -1.9), (1.6, -2.8), (1.9, -3.5), (-0.9, -3.5), (0.9, -3.5)]
TRASH1_CLAMP = dict(ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-3.5, ClampY_H=-1.2)   # inside Z_FLOOR
TRASH2_CLAMP = dict(ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.8, ClampY_H=-1.0)   # inside Z_TOILET
BIN1 = (0, -3.0)           # the bins' rigs (the bin waits at local x 6)
BIN2 = (0, -3.0)

TOILET = (0, -0.4)


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def bubbles(colors):
    return {"type": "bubbles", "colors": colors, "minRadius": 8, "maxRadius": 22, "density": 0.85}


def icon(name, layers):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + name,
            "layers": layers}


# The wall's dirty panel and the floor's grimy strip, as canvases (px at PPU).
WALL = (880, 560)
FLOOR = (960, 300)


def art():
    a = {}
    a["bathroom"] = {"size": [300, 520], "pixelsPerUnit": 40,
                     "comment": "a bathroom seen from the front: pale blue tiled wall, a window, a towel rail, "
                                "a chequered tiled floor", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 330], "gradient": ["#D8EEF5", "#BCDCE8"]},
        {"name": "tile rows", "shape": "line", "points": [[0, 22], [300, 22]], "width": 1, "color": "#A5C9D6",
         "repeat": {"count": 15, "offset": [0, 22]}},
        {"name": "tile cols", "shape": "line", "points": [[22, 0], [22, 330]], "width": 1, "color": "#A5C9D6",
         "repeat": {"count": 13, "offset": [22, 0]}},
        {"name": "border", "shape": "rect", "rect": [0, 230, 300, 10], "color": "#5C9DB8"},
        {"name": "window", "shape": "roundrect", "rect": [196, 40, 80, 96], "radius": 6, "gradient": ["#F4FBFF", "#CFEAF7"],
         "outline": {"width": 4, "color": "#FFFFFF"}},
        {"name": "window bars", "shape": "line", "points": [[236, 40], [236, 136]], "width": 3, "color": "#FFFFFF"},
        {"name": "rail", "shape": "roundrect", "rect": [20, 120, 70, 6], "radius": 3, "color": "#C9D3DA"},
        {"name": "towel", "shape": "roundrect", "rect": [28, 124, 54, 70], "radius": 6, "gradient": ["#F6A6A0", "#E27E78"]},
        {"name": "skirting", "shape": "rect", "rect": [0, 326, 300, 12], "color": "#E9F3F6"},
        {"name": "floor", "shape": "rect", "rect": [0, 336, 300, 184], "gradient": ["#E6E1D6", "#C9C2B2"]},
        {"name": "floor tiles", "shape": "rect", "rect": [0, 336, 30, 30], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
        {"name": "floor tiles 2", "shape": "rect", "rect": [30, 366, 30, 30], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
        {"name": "floor tiles 3", "shape": "rect", "rect": [0, 396, 30, 30], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
        {"name": "floor tiles 4", "shape": "rect", "rect": [30, 426, 30, 30], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
        {"name": "floor tiles 5", "shape": "rect", "rect": [0, 456, 30, 30], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
        {"name": "floor tiles 6", "shape": "rect", "rect": [30, 486, 30, 34], "color": "#B7AE9C",
         "repeat": {"count": 5, "offset": [60, 0]}},
    ]}
    porcelain = ["purewhite", "#E4ECF0"]
    rim = {"width": 8, "color": "#8FA3AE"}
    a["toilet"] = {"size": [600, 860], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a white toilet from the front: cistern with a chrome flush button, open bowl, pedestal",
                   "layers": [
        {"name": "cistern", "shape": "roundrect", "rect": [90, 20, 420, 300], "radius": 34, "gradient": porcelain,
         "outline": rim},
        {"name": "cistern lid", "shape": "roundrect", "rect": [70, 10, 460, 50], "radius": 20, "gradient": porcelain,
         "outline": rim},
        {"name": "pedestal", "shape": "polygon", "points": [[200, 560], [400, 560], [380, 840], [220, 840]], "round": 18,
         "gradient": porcelain, "outline": rim},
        {"name": "foot", "shape": "roundrect", "rect": [180, 810, 240, 44], "radius": 18, "gradient": porcelain,
         "outline": rim},
        {"name": "bowl", "shape": "ellipse", "center": [300, 470], "radii": [270, 170], "gradient": porcelain,
         "outline": rim},
        {"name": "seat", "shape": "ellipse", "center": [300, 400], "radii": [260, 76], "gradient": ["#F4F7F9", "#D8E2E8"],
         "outline": rim},
        {"name": "hole", "shape": "ellipse", "center": [300, 400], "radii": [200, 50], "gradient": ["#B9CCD6", "#DCE8EE"]},
        {"name": "shine", "shape": "ellipse", "center": [170, 500], "radii": [40, 80], "color": "purewhite/70"},
    ]}
    a["lid_closed"] = {"size": [560, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": "the toilet lid, shut",
                       "layers": [{"name": "lid", "shape": "ellipse", "center": [280, 100], "radii": [264, 86],
                                   "gradient": ["purewhite", "#D3DEE5"], "outline": {"width": 8, "color": "#8FA3AE"}},
                                  {"name": "gloss", "shape": "ellipse", "center": [200, 76], "radii": [120, 18],
                                   "color": "purewhite/80"}]}
    a["lid_open"] = {"size": [460, 160], "pixelsPerUnit": PPU, "comment": "the lid raised against the cistern",
                     "layers": [{"name": "lid", "shape": "roundrect", "rect": [10, 20, 440, 120], "radius": 50,
                                 "gradient": ["purewhite", "#D3DEE5"], "outline": {"width": 8, "color": "#8FA3AE"}}]}
    a["water_seat"] = {"size": [400, 110], "pixelsPerUnit": PPU,
                       "comment": "murky brown water standing to the brim of the bowl", "layers": [
        {"name": "water", "shape": "ellipse", "center": [200, 55], "radii": [196, 48],
         "gradient": ["#8A6A3A/95", "#5E4524/95"]},
        {"name": "scum", "shape": "ellipse", "center": [200, 55], "radii": [190, 44],
         "fill": noise(["#A98A4E", "#4A3418"], 10, 0.5, 0.8, 151, octaves=3)},
        {"name": "bubbles", "shape": "circle", "center": [120, 46], "radius": 9, "color": "#C8B58A/80",
         "repeat": {"count": 5, "offset": [38, 6]}}]}
    a["drip"] = {"size": [420, 260], "pixelsPerUnit": PPU, "comment": "brown water overflowing down the bowl",
                 "layers": [{"name": "run %d" % i, "shape": "roundrect", "rect": [40 + 80 * i, 0, 34, 120 + 40 * (i % 3)],
                             "radius": 16, "gradient": ["#7A5A30/90", "#5E4524/80"]} for i in range(5)]}
    a["puddle"] = {"size": [760, 160], "pixelsPerUnit": PPU, "comment": "a dirty puddle spreading over the floor",
                   "layers": [{"name": "puddle", "shape": "ellipse", "center": [380, 80], "radii": [370, 70],
                               "gradient": ["#8A6A3A/85", "#5E4524/75"]},
                              {"name": "glint", "shape": "ellipse", "center": [250, 60], "radii": [90, 10],
                               "color": "purewhite/40"}]}
    a["stain_bowl"] = {"size": [400, 110], "pixelsPerUnit": PPU, "comment": "limescale rings and brown marks in the bowl",
                       "layers": [{"name": "ring", "shape": "ellipse", "center": [200, 55], "radii": [190, 46],
                                   "fill": noise(["#9B7B45", "#6B5029"], 14, 0.42, 0.95, 152, octaves=3)}]}
    a["drain"] = {"size": [300, 100], "pixelsPerUnit": PPU, "comment": "clear water swirling down the drain",
                  "layers": [{"name": "swirl", "shape": "ellipse", "center": [150, 50], "radii": [140, 40],
                              "gradient": ["sky+50/90", "sky/90"]},
                             {"name": "eye", "shape": "ellipse", "center": [150, 50], "radii": [40, 12], "color": "sky-30"}]}
    a["flush_btn"] = {"size": [160, 90], "pixelsPerUnit": PPU, "comment": "a chrome flush button",
                      "layers": [{"name": "rim", "shape": "roundrect", "rect": [6, 20, 148, 60], "radius": 28,
                                  "gradient": ["#F2F5F7", "#9AA7B0"], "outline": {"width": 6, "color": "#6D7A84"}},
                                 {"name": "halves", "shape": "line", "points": [[80, 26], [80, 74]], "width": 5,
                                  "color": "#6D7A84"}]}
    a["plunger"] = {"size": [260, 760], "pixelsPerUnit": PPU, "pivot": [0.5, 0.12], "shadow": True,
                    "comment": "a plunger: red rubber cup on a long wooden handle", "layers": [
        {"name": "handle", "shape": "roundrect", "rect": [108, 10, 44, 560], "radius": 20,
         "gradient": ["#D8A46A", "#A8723C"], "outline": {"width": 6, "color": "#6A4420"}},
        {"name": "cup", "shape": "polygon", "points": [[90, 560], [170, 560], [250, 740], [10, 740]], "round": 30,
         "gradient": ["#E8483C", "#A8221A"], "outline": {"width": 7, "color": "#6A1410"}},
        {"name": "gloss", "shape": "line", "points": [[70, 690], [110, 600]], "width": 12, "color": "purewhite/45"}]}
    a["toilet_brush"] = {"size": [200, 700], "pixelsPerUnit": PPU, "pivot": [0.5, 0.12], "shadow": True,
                         "comment": "a toilet brush: blue handle, round white bristle head", "layers": [
        {"name": "handle", "shape": "roundrect", "rect": [80, 10, 40, 520], "radius": 18,
         "gradient": ["#5AA8E6", "#2F6FA8"], "outline": {"width": 6, "color": "#1E4670"}},
        {"name": "head", "shape": "ellipse", "center": [100, 600], "radii": [90, 90],
         "fill": {"type": "bubbles", "colors": ["purewhite", "#DDE6EC"], "minRadius": 6, "maxRadius": 12,
                  "density": 0.95}, "outline": {"width": 6, "color": "#8FA3AE"}}]}
    a["gloves"] = {"size": [300, 300], "pixelsPerUnit": PPU, "shadow": True, "comment": "yellow rubber gloves",
                   "layers": [{"name": "cuff", "shape": "roundrect", "rect": [90, 200, 120, 90], "radius": 20,
                               "gradient": ["#FFE16A", "#E8B82A"], "outline": {"width": 6, "color": "#8A6A10"}},
                              {"name": "palm", "shape": "roundrect", "rect": [70, 80, 160, 140], "radius": 50,
                               "gradient": ["#FFE16A", "#E8B82A"], "outline": {"width": 6, "color": "#8A6A10"}},
                              {"name": "fingers", "shape": "roundrect", "rect": [76, 10, 30, 100], "radius": 15,
                               "gradient": ["#FFE16A", "#E8B82A"], "outline": {"width": 5, "color": "#8A6A10"},
                               "repeat": {"count": 4, "offset": [38, 0]}}]}
    a["wall_dirt"] = {"size": list(WALL), "pixelsPerUnit": PPU, "comment": "black mould and grime on the wall tiles",
                      "layers": [{"name": "mould", "shape": "roundrect", "rect": [0, 0, WALL[0], WALL[1]], "radius": 80,
                                  "fill": noise(["#3E4A34", "#6B6A48"], 30, 0.42, 0.92, 153)}]}
    a["wall_foam"] = {"size": list(WALL), "pixelsPerUnit": PPU, "comment": "white foam over the wall",
                      "layers": [{"name": "foam", "shape": "roundrect", "rect": [0, 0, WALL[0], WALL[1]], "radius": 80,
                                  "fill": bubbles(["purewhite/95", "#DDEAF0"])}]}
    a["wall_foam_dirty"] = {"size": list(WALL), "pixelsPerUnit": PPU, "comment": "grey foam full of loosened grime",
                            "layers": [{"name": "foam", "shape": "roundrect", "rect": [0, 0, WALL[0], WALL[1]],
                                        "radius": 80, "fill": bubbles(["#E4E6DC/95", "#A9AD98"])}]}
    a["wet"] = {"size": list(WALL), "pixelsPerUnit": PPU, "comment": "the wall still wet, with drips",
                "layers": [{"name": "sheen", "shape": "roundrect", "rect": [0, 0, WALL[0], WALL[1]], "radius": 80,
                            "color": "sky+40/35"},
                           {"name": "drips", "shape": "ellipse", "center": [60, 80], "radii": [10, 16],
                            "color": "purewhite/80", "repeat": {"count": 9, "offset": [92, 46]}}]}
    a["floor_grime"] = {"size": list(FLOOR), "pixelsPerUnit": PPU, "comment": "muddy footprints and grime on the floor",
                        "layers": [{"name": "grime", "shape": "roundrect", "rect": [0, 0, FLOOR[0], FLOOR[1]],
                                    "radius": 60, "fill": noise(["#7A6444", "#4E3E28"], 24, 0.45, 0.9, 154)}]}
    a["floor_spray"] = {"size": list(FLOOR), "pixelsPerUnit": PPU, "comment": "cleaner sprayed over the floor",
                        "layers": [{"name": "spray", "shape": "roundrect", "rect": [0, 0, FLOOR[0], FLOOR[1]],
                                    "radius": 60, "fill": noise(["#9FE3F0/80", "#6CC4DA/70"], 8, 0.3, 0.8, 155,
                                                               octaves=2)}]}
    a["floor_foam"] = {"size": list(FLOOR), "pixelsPerUnit": PPU, "comment": "foam worked up by the brush",
                       "layers": [{"name": "foam", "shape": "roundrect", "rect": [0, 0, FLOOR[0], FLOOR[1]],
                                   "radius": 60, "fill": bubbles(["purewhite/95", "#D9E3E8"])}]}
    a["dust"] = {"size": [1100, 220], "pixelsPerUnit": PPU, "comment": "dust along the skirting",
                 "layers": [{"name": "dust", "shape": "rect", "rect": [0, 0, 1100, 220],
                             "fill": noise(["#9C9480/70", "#7C7462/60"], 16, 0.55, 0.8, 156, octaves=3)}]}
    a["corner_foam"] = {"size": [300, 200], "pixelsPerUnit": PPU, "comment": "a clump of foam",
                        "layers": [{"name": "foam", "shape": "ellipse", "center": [150, 100], "radii": [140, 90],
                                    "fill": bubbles(["purewhite/95", "#DDEAF0"])}]}
    a["gloss"] = {"size": list(WALL), "pixelsPerUnit": PPU, "comment": "the clean tiles' shine",
                  "layers": [{"name": "streak", "shape": "line", "points": [[80, 500], [260, 60]], "width": 30,
                              "color": "purewhite/55", "repeat": {"count": 4, "offset": [190, 0]}}]}
    a["hand_gloved"] = {"size": [300, 300], "pixelsPerUnit": PPU, "comment": "a gloved hand reaching for the lid",
                        "layers": [{"include": "art:toilet/gloves", "fit": [0, 0, 300, 300]}]}
    a["icon_gloves"] = icon("rubber gloves", [{"include": "art:toilet/gloves", "fit": [20, 20, 216, 216]}])
    a["icon_plunger"] = icon("the plunger", [{"include": "art:toilet/plunger", "fit": [70, 8, 116, 240]}])
    a["icon_brush"] = icon("the toilet brush", [{"include": "art:toilet/toilet_brush", "fit": [76, 8, 104, 240]}])
    a["icon_flush"] = icon("the flush button", [{"include": "art:toilet/flush_btn", "fit": [20, 70, 216, 116]}])
    return a


# ---------------------------------------------------------------- pieces

def particles(id_, name, color, pos=(0, 0, 0), active=True, looping=True, rate=10, gravity=-0.2, art="art:fx/bubble",
              size=(0.08, 0.18), speed=(0.2, 0.6), burst=0, order=30, play=True, radius=0.5, cone=None):
    fields = dict(playOnStart=play, looping=looping, duration=1 if looping else 0.4, rateOverTime=rate,
                  sprite=art, startLifetime={"min": 0.6, "max": 1.2}, startSpeed={"min": speed[0], "max": speed[1]},
                  startSize={"min": size[0], "max": size[1]}, gravity=gravity, radius=radius,
                  startColor=list(color), startColorMax=list(color), maxParticles=60, sortingOrder=order)
    if burst:
        fields["bursts"] = [{"time": 0, "count": burst}]
    if cone:
        fields["coneAngle"] = cone
    return node(id_, name, pos, comps=[comp("ParticleSystem", **fields)], active=active)


def trash_piece(tid, art, pos, bin_id, mouth, method, clamp):
    """A piece of rubbish on the floor; its clamps keep it inside its step's framing."""
    return node(tid, tid.capitalize(), (pos[0], pos[1], 0), comps=[
        hint_sprite("art:items/" + art, 8), disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, **clamp), pulse(),
    ], children=[node(tid + "_bin", "BinSensor", comps=[
        circle(0.2, trigger=True),
        comp("LvlDetectBin", targetBinScript=ref(bin_id, "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
             DustbinTarget=ref(mouth), OnComplete=[bind("level", method)])])], scale=0.9)


def dustbin(id_, slots):
    return node(id_, "Dustbin", (6, 0, 0), comps=[
        sprite("art:props/bin", 1),
        comp("LvlAddTrash", Targets=[ref("%s_slot%d" % (id_, i)) for i in range(slots)], TrashHolder=ref(id_),
             TrashThrowClip=["sound:pop"]),
    ], children=[node(id_ + "_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.45, trigger=True)])] +
        [node("%s_slot%d" % (id_, i), "Slot%d" % i, (-0.24 + 0.16 * (i % 4), -0.1 + 0.08 * (i // 4), 0))
         for i in range(slots)], scale=0.95)


def cleaner(id_, name, art, surfaces, done, loop, rig, clamp, follow_size=None, scale=TOOL_SCALE):
    tool = common_wiper(id_, name, art, surfaces, [bind("level", done)], loop, (WAIT, 0, 0), scale, clamp,
                        collider=(1.3, 2.6, 0, 1.5), limit=0.7, tip_radius=0.24)
    if follow_size:
        follow_over(tool, follow_size, (-0.8, 0.8), clamp_y(clamp))
    return node(id_ + "_rig", name + "Rig", (rig[0], rig[1], 0), children=[tool])


def clamp_y(clamp):
    return (clamp["ClampY_L"] + 0.5, clamp["ClampY_H"] - 0.5)


# ---------------------------------------------------------------- the level

def level15():
    # ---- View1: the wall and the floor beside the toilet
    floor_at = (0, -2.2, 0)
    wall_at = (0, 1.3, 0)
    floor_clamp = dict(ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-3.2, ClampY_H=-1.2)
    wall_clamp = dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-0.3, ClampY_H=2.9)
    view1 = node("view1", "View1", children=[
        node("wall_dirty", "WallDirty", wall_at, comps=[sprite(art_ref("wall_dirt"), 2)]),
        node("gloss", "Gloss", wall_at, comps=[sprite(art_ref("gloss"), 3)], active=False),
        surface("wall_foam", "WallFoam", None, mode="Restore", order=5, active=False, art=art_ref("wall_foam"),
                tip="foam_tip", pos=wall_at),
        surface("wall_foam_e", "WallFoamE", None, order=6, active=False, art=art_ref("wall_foam_dirty"),
                tip="sponge_tip", pos=wall_at),
        node("wet", "Wet", wall_at, comps=[sprite(art_ref("wet"), 7)], active=False),
        node("bg_dust", "Dust", (0, -0.9, 0), comps=[sprite(art_ref("dust"), 1)]),
        node("corner_foam", "CornerFoam", children=[
            node("cf%d" % i, "Foam%d" % i, p, comps=[sprite(art_ref("corner_foam"), 8)], scale=0.8)
            for i, p in enumerate([(-2.1, 2.6, 0), (2.0, -0.1, 0), (-1.9, 0.0, 0)])], active=False),
        node("shine", "Shine", children=[sparkles("wall_shine", (0, 1.3, 0), spread=1.4, radius=0.7)], active=False),
        node("floor_grime", "FloorGrime", floor_at, comps=[sprite(art_ref("floor_grime"), 2)]),
        surface("floor_spray", "FloorSpray", None, mode="Restore", order=3, active=False, art=art_ref("floor_spray"),
                tip="spray_tip", pos=floor_at),
        surface("floor_foam", "FloorFoam", None, mode="Restore", order=4, active=False, art=art_ref("floor_foam"),
                tip="brush_tip", pos=floor_at),
        surface("floor_rinse", "FloorRinse", None, order=4, active=False, art=art_ref("floor_foam"),
                tip="shower_tip", pos=floor_at),
        node("flood", "Flood", (0.6, -2.0, 0), comps=[sprite(art_ref("puddle"), 5)], scale=1.3),
        node("flood_front", "FloodStream", (2.2, -1.5, 0), comps=[sprite(art_ref("drip"), 5)], scale=0.6),
        node("trash1", "Trash", children=[trash_piece("ta%d" % i, TRASH_ART[i], p, "bin1", "bin1_mouth",
                                                      "TrashThrownStep1", TRASH1_CLAMP)
                                        for i, p in enumerate(TRASH1)]),
        node("bin1_root", "BinRoot", (BIN1[0], BIN1[1], 0), children=[dustbin("bin1", 8)]),
        node("tools1", "Tools", children=[
            cleaner("spray", "Spray", "art:tools/foam2", ["floor_spray"], "Step4Done", "spray_loop", (0, -1.8),
                    floor_clamp, 3.4),
            cleaner("brush", "Brush", "art:tools/brush3", ["floor_foam"], "Step5Done", "brush_loop", (0, -2.0),
                    floor_clamp, 3.4),
            cleaner("shower", "Shower", "art:tools/shower1", ["floor_rinse"], "Step6Done", "shower_loop", (0, -2.0),
                    floor_clamp, 3.4),
            cleaner("foam", "Foam", "art:tools/foam1", ["wall_foam"], "Step10Done", "spray_loop", (0, 0.6),
                    wall_clamp, 3.6),
            cleaner("sponge", "Sponge", "art:tools/sponge1", ["wall_foam_e"], "Step11Done", "cloth_loop", (0, 0.8),
                    wall_clamp, 3.6),
        ]),
    ])

    # ---- View2: the toilet
    tx, ty = TOILET
    drown_clip = {"name": "Drain", "length": 1.2, "loop": True, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                                                 {"time": 1.2, "value": [-360, 0, 0, 0]}]}]}
    flush_clip = {"name": "Flush", "length": 1.5, "loop": False, "tracks": [
        {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 1, 0]},
                                                         {"time": 0.4, "value": [1, 1, 1, 0]},
                                                         {"time": 1.5, "value": [0.2, 0.2, 1, 0]}]},
        {"path": "", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                                                 {"time": 1.5, "value": [-540, 0, 0, 0]}]}]}
    bob_clip = {"name": "Reach", "length": 1.0, "loop": True, "tracks": [
        {"path": "", "property": "localPosition.y", "keys": [{"time": 0, "value": [0.9, 0, 0, 0]},
                                                              {"time": 0.5, "value": [0.7, 0, 0, 0]},
                                                              {"time": 1.0, "value": [0.9, 0, 0, 0]}]}]}
    unclog_shared = dict(
        liquidDrownAnim=ref("drain_swirl", "Animator"), liquidSeat=ref("water_seat", "SpriteRenderer"),
        liquidDripping=ref("water_drip", "SpriteRenderer"), liquidFloor=ref("water_floor", "SpriteRenderer"),
        smokeParticle=ref("smoke"), splashParticle=ref("splash"), hitParticle=ref("hit_fx", "ParticleSystem"),
        SwipeSfx="sound:whoosh", DrainSfx="sound:water_loop")
    placed = node("placed_plunger", "PlacedPlunger", (0, 0.35, 0), comps=[
        sprite(art_ref("plunger"), 14), box(1.0, 3.0, offset=(0, 1.3)),
        comp("VerticalSwipeProgress", topTarget=ref("plunger_top"), bottomTarget=ref("plunger_bottom"),
             OnComplete=[bind("level", "Step7Done")], **unclog_shared),
    ], active=False, scale=0.7)
    plunger = node("plunger", "Plunger", (WAIT, 0, 0), comps=[
        hint_sprite(art_ref("plunger"), 20), disabled(box(1.0, 3.2, offset=(0, 1.3))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-3.0, ClampY_H=2.0),
    ], children=[node("plunger_cup", "Cup", comps=[
        circle(0.3, trigger=True),
        comp("Lvl15PlaceVaccum", Tool=ref("plunger", "BasicDrag"), Detect=ref("bowl_spot"), Target=ref("placed_plunger"))])],
        scale=0.7)
    bowl_brush = common_wiper("bowl_brush", "BowlBrush", art_ref("toilet_brush"), ["bowl_stain"],
                              [bind("level", "Step8Done")], "brush_loop", (WAIT, 0, 0), TOOL_SCALE,
                              dict(ClampX_L=-1.4, ClampX_H=1.4, ClampY_L=-0.6, ClampY_H=1.0),
                              collider=(1.0, 3.0, 0, 1.3), limit=0.7, tip_radius=0.24)
    toilet = node("toilet", "Toilet", (tx, ty, 0), comps=[sprite(art_ref("toilet"), 2)], children=[
        node("lid_open", "LidRaised", (0, 1.55, 0), comps=[sprite(art_ref("lid_open"), 3)], active=False),
        surface("bowl_stain", "BowlStain", None, order=4, art=art_ref("stain_bowl"), tip="bowl_brush_tip",
                pos=(0, 0.15, 0)),
        node("water_seat", "StandingWater", (0, 0.15, 0), comps=[sprite(art_ref("water_seat"), 5)]),
        node("drain_swirl", "Drain", (0, 0.15, 0), comps=[sprite(art_ref("drain"), 3, [1, 1, 1, 0.9]),
                                                          disabled(comp("Animator", clips=[drown_clip],
                                                                        states=[{"name": "Drain", "clip": "Drain"}],
                                                                        defaultState="Drain"))], scale=0.9),
        node("water_drip", "Overflow", (0, -0.6, 0), comps=[sprite(art_ref("drip"), 6)], scale=0.9),
        node("water_floor", "Puddle", (0, -2.05, 0), comps=[sprite(art_ref("puddle"), 1)]),
        node("lid", "Lid", (0, 0.15, 0), comps=[
            hint_sprite(art_ref("lid_closed"), 8), pulse(), disabled(box(2.6, 0.9)),
            comp("ActionOnTap", OnTap=[bind("level", "Step3Done")])]),
        node("bowl_spot", "BowlSpot", (0, 0.25, 0), comps=[box(1.6, 0.6, trigger=True, presses=False)]),
        node("flush", "FlushButton", (0, 1.25, 0), comps=[
            hint_sprite(art_ref("flush_btn"), 6), pulse(), disabled(box(0.9, 0.5)),
            comp("Lvl15FlushBtn", thisLevel=ref("level", "Level15"), targetAnimator=ref("flush_swirl", "Animator"),
                 thisPulse=ref("flush", "OutlinePulse"), Clip="sound:water_loop", handIndication=ref("hint9"))]),
        node("flush_swirl", "FlushSwirl", (0, 0.15, 0), comps=[
            sprite(art_ref("drain"), 7), disabled(comp("Animator", clips=[flush_clip],
                                                       states=[{"name": "Flush", "clip": "Flush"}],
                                                       defaultState="Flush"))], scale=0),
        placed,
        node("plunger_top", "PlungerTop", (0, 0.75, 0)), node("plunger_bottom", "PlungerBottom", (0, 0.2, 0)),
        particles("smoke", "Stink", (0.55, 0.6, 0.3, 0.6), (0, 0.6, 0), rate=6, gravity=-0.3, size=(0.25, 0.45),
                  speed=(0.1, 0.3), art="art:fx/dot", radius=0.7, order=12),
        particles("splash", "Splash", (0.55, 0.8, 1, 0.9), (0, 0.3, 0), active=False, looping=False, rate=0,
                  gravity=1.0, burst=24, size=(0.06, 0.14), speed=(1.2, 2.6), art="art:fx/drop", cone=70),
        # A puff of bubbles per stroke of the plunger (played at each swipe's end).
        particles("hit_fx", "Bubbles", (0.85, 0.75, 0.5, 0.9), (0, 0.25, 0), play=False, looping=False, rate=0,
                  burst=10, gravity=-0.4, radius=0.6, order=13),
    ])
    view2 = node("view2", "View2", children=[
        toilet,
        node("gloves_rig", "GlovesRig", (1.6, 0.3, 0), children=[node("gloves", "Gloves", (WAIT, 0, 0), comps=[
            sprite(art_ref("gloves"), 20), disabled(box(1.2, 1.2)),
            comp("BasicDrag", canReturn=True, canDrag=False)], scale=0.8)]),
        node("gloved_hand", "GlovedHand", (1.4, 0.9, 0), comps=[
            sprite(art_ref("hand_gloved"), 20),
            comp("Animator", clips=[bob_clip], states=[{"name": "Reach", "clip": "Reach"}], defaultState="Reach")],
            active=False, scale=0.8),
        node("hint3", "TapHint", (0.4, -0.5, 0), comps=[sprite("art:ui/hand", 30)], active=False, scale=0.6),
        node("hint9", "FlushHint", (0.5, 0.3, 0), comps=[sprite("art:ui/hand", 30)], active=False, scale=0.6),
        node("trash2", "Trash", children=[trash_piece("tb%d" % i, TRASH_ART[(i + 3) % 8], p, "bin2", "bin2_mouth",
                                                      "TrashThrownStep2", TRASH2_CLAMP)
                                        for i, p in enumerate(TRASH2)]),
        node("bin2_root", "BinRoot", (BIN2[0], BIN2[1], 0), children=[dustbin("bin2", 8)]),
        node("plunger_rig", "PlungerRig", (1.8, -2.6, 0), children=[plunger]),
        node("bowl_brush_rig", "BrushRig", (1.2, -0.8, 0), children=[bowl_brush]),
    ], active=False)

    icons = ["art:icons/bin", art_ref("icon_gloves"), "art:icons/foam2", "art:icons/brush3", "art:icons/shower1",
             art_ref("icon_plunger"), art_ref("icon_brush"), art_ref("icon_flush"), "art:icons/foam1",
             "art:icons/sponge1"]
    drags = ["ta%d" % i for i in range(8)] + ["tb%d" % i for i in range(8)] + [
        "gloves", "spray", "brush", "shower", "plunger", "bowl_brush", "foam", "sponge"]
    scratches = ["wall_foam", "wall_foam_e", "floor_spray", "floor_foam", "floor_rinse", "bowl_stain"]
    f = {
        "levelName": "Level15", "Level_Icon": "art:level_art/level15", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "ZoomStep1": Z_FLOOR, "Dustbin": ref("bin1"),
        "AllTrash": [ref("ta%d" % i, "BasicDrag") for i in range(8)],
        "AllTrashOutlines": [ref("ta%d" % i, "OutlinePulse") for i in range(8)],
        "liquidFront": ref("flood_front"), "liquidFloor": ref("flood"), "trashTotal": 8,
        "ZoomStep2": Z_TOILET, "Dustbin2": ref("bin2"),
        "AllTrash2": [ref("tb%d" % i, "BasicDrag") for i in range(8)],
        "AllTrashOutlines2": [ref("tb%d" % i, "OutlinePulse") for i in range(8)], "trashTotal2": 16,
        "ZoomStep3": Z_TOILET, "ToolStep3": ref("gloves", "BasicDrag"), "Step3Col": ref("lid", "Collider2D"),
        "AnimStep3": ref("gloved_hand"), "ObjsToDisableStep3": [ref("lid"), ref("hint3")],
        "handIndicator": ref("hint3"),
        "ZoomStep4": Z_FLOOR, "ToolStep4": ref("spray", "BasicDrag"),
        "ToolStep4CameraFollow": ref("spray", "Vorn_CameraFollow"), "SprayLayer": ref("floor_spray"),
        "ZoomStep5": Z_FLOOR, "ToolStep5": ref("brush", "BasicDrag"),
        "ToolStep5CameraFollow": ref("brush", "Vorn_CameraFollow"), "FoamLayer": ref("floor_foam"),
        "EnableObjsStep5": [ref("floor_rinse")], "DisableObjsStep5": [ref("floor_spray"), ref("floor_foam"),
                                                                       ref("floor_grime")],
        "ZoomStep6": Z_FLOOR, "ToolStep6": ref("shower", "BasicDrag"),
        "ToolStep6CameraFollow": ref("shower", "Vorn_CameraFollow"),
        "EnableObjsStep6": [ref("lid_open")], "DisableObjsStep6": [ref("floor_rinse")],
        "ZoomStep7": Z_TOILET, "ToolStep7": ref("plunger", "BasicDrag"),
        "ZoomStep8": Z_BOWL, "ToolStep8": ref("bowl_brush", "BasicDrag"),
        "ZoomStep9": Z_FLUSH, "FlushBtnCol": ref("flush", "Collider2D"), "FlushBtnPulse": ref("flush", "OutlinePulse"),
        "EnableObjsStep9": [], "DisableObjsStep9": [ref("flush_swirl")], "HandIndication": ref("hint9"),
        "ZoomStep10": Z_WALL, "ToolStep10": ref("foam", "BasicDrag"),
        "ToolStep10CameraFollow": ref("foam", "Vorn_CameraFollow"), "FoamLayerStep10": ref("wall_foam"),
        "ZoomStep11": Z_WALL, "ToolStep11": ref("sponge", "BasicDrag"),
        "ToolStep11CameraFollow": ref("sponge", "Vorn_CameraFollow"), "FoamLayerEStep11": ref("wall_foam_e"),
        "wallDirty": ref("wall_dirty", "SpriteRenderer"),
        "EnableObjsStep11": [ref("wet"), ref("gloss")], "DisableObjsStep11": [],
        "wetLayer": ref("wet", "SpriteRenderer"), "FoamLayerBGStep13": ref("corner_foam"),
        "BGDust14": ref("bg_dust", "SpriteRenderer"), "FoamLayerBGStep14": ref("shine"),
    }
    return node("level", "Level15", comps=[comp("Level15", **f)], children=[
        backdrop(art_ref("bathroom"), (0, 0.2, 0)), view1, view2])


def outputs():
    out = {"assets/art/toilet/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level15.json"] = level15()
    return out


if __name__ == "__main__":
    main(outputs)

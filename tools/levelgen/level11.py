#!/usr/bin/env python3
"""Level 11, the desk fan on a desk: assets/Levels/Level11.json (Level11) and the fan's art under assets/art/fan/.
The front (View1) and the back (View2) of the fan and every dirt layer over them are drawn from the same
outline here, so a layer always lies exactly on the fan. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (backdrop, bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite, main, node,  # noqa: E402
                    pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
W, H = 800, 1400            # the fan's canvas: 4 x 7 world units
FAN_Y = -0.3                # its centre
HEAD = (400, 380)           # the head's centre on the canvas
HEAD_R = 360
HEAD_Y = round(FAN_Y + (H / 2 - HEAD[1]) / PPU, 3)   # 1.3: world y of the head's centre
BASE_TOP_Y = round(FAN_Y + (H / 2 - 1140) / PPU, 3)  # -2.5
WAIT_X = 6.5                # tools wait off screen to the right and leave to local x -10
TOOL_Y = -1.6
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-3.4, ClampY_H=3.0)
MAIN = zoom(0, 0.35, 4.5)
HEAD_ZOOM = zoom(0, HEAD_Y - 0.1, 2.9)   # the head fills the width
MUD_Y_REST = 0                            # mud pieces lie in the view's own space


art_ref = art_in("fan")


# ---------------------------------------------------------------- art

def outline(fill, name):
    """The fan's silhouette (head, neck, base) filled with `fill` (a key and value): every dirt layer's shape."""
    k, v = fill
    return [
        {"name": name + " head", "shape": "circle", "center": list(HEAD), "radius": HEAD_R - 6, k: v},
        {"name": name + " neck", "shape": "roundrect", "rect": [355, 730, 90, 420], "radius": 20, k: v},
        {"name": name + " base", "shape": "roundrect", "rect": [110, 1130, 580, 200], "radius": 60, k: v},
    ]


def guard(color, width, rings=(110, 200, 290)):
    cx, cy = HEAD
    return [{"name": "guard ring %d" % r, "shape": "ring", "center": [cx, cy], "inner": r - width / 2,
             "outer": r + width / 2, "color": color} for r in rings] + [
        {"name": "guard spokes", "shape": "line", "points": [[cx, cy - HEAD_R + 20], [cx, cy + HEAD_R - 20]],
         "width": width, "color": color, "repeat": {"count": 6, "rotation": 30}, "origin": [cx, cy]}]


def stand(front):
    base = {"name": "base", "shape": "roundrect", "rect": [110, 1130, 580, 200], "radius": 60,
            "gradient": ["purewhite", "lightgrey-8"], "outline": {"width": 8, "color": "steel-30"}}
    layers = [
        {"name": "neck", "shape": "roundrect", "rect": [355, 730, 90, 420], "radius": 20,
         "gradient": ["lightgrey+30", "steel+10"], "outline": {"width": 6, "color": "steel-30"}},
        base,
        {"name": "base stripe", "shape": "roundrect", "rect": [150, 1270, 500, 22], "radius": 11, "color": "teal"},
    ]
    if front:
        layers += [{"name": "speed buttons", "shape": "roundrect", "rect": [250 + 110 * i, 1180, 80, 50], "radius": 14,
                    "gradient": ["teal+30", "teal-10"], "outline": {"width": 4, "color": "teal-40"}} for i in range(3)]
    else:
        layers += [{"name": "cord exit", "shape": "circle", "center": [560, 1220], "radius": 22, "color": "graphite"}]
    return layers


def art():
    a = {}
    cx, cy = HEAD
    rim = {"name": "rim", "shape": "ring", "center": [cx, cy], "inner": HEAD_R - 34, "outer": HEAD_R,
           "gradient": ["purewhite", "lightgrey-10"], "outline": {"width": 6, "color": "steel-30"}}
    a["front"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a desk fan from the front: round guard on a neck and a base with speed buttons",
                  "layers": stand(True) + [
        {"name": "inside", "shape": "circle", "center": [cx, cy], "radius": HEAD_R - 20,
         "fill": {"type": "radial", "colors": ["sky+75", "sky+45"]}},
        {"name": "back guard", "group": guard("steel-10", 10)},
        rim,
        {"name": "motor", "shape": "circle", "center": [cx, cy], "radius": 70, "gradient": ["lightgrey", "steel"],
         "outline": {"width": 6, "color": "steel-40"}},
        {"name": "shaft", "shape": "circle", "center": [cx, cy], "radius": 18, "color": "graphite"},
    ]}
    a["back"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "the same fan from behind: the motor casing with its vents over the rear guard",
                 "layers": stand(False) + [
        {"name": "inside", "shape": "circle", "center": [cx, cy], "radius": HEAD_R - 20,
         "fill": {"type": "radial", "colors": ["sky+70", "sky+40"]}},
        {"name": "blades seen through", "shape": "ellipse", "center": [cx, cy - 160], "radii": [70, 150],
         "color": "teal+40/70", "repeat": {"count": 3, "rotation": 120}, "origin": [cx, cy]},
        {"name": "rear guard", "group": guard("steel-10", 10)},
        rim,
        {"name": "casing", "shape": "circle", "center": [cx, cy], "radius": 160, "gradient": ["purewhite", "lightgrey-12"],
         "outline": {"width": 8, "color": "steel-30"}},
        {"name": "vents", "shape": "roundrect", "rect": [cx - 90, cy - 70, 180, 18], "radius": 9, "color": "steel-20",
         "repeat": {"count": 5, "offset": [0, 32]}},
        {"name": "knob", "shape": "circle", "center": [cx, cy - 200], "radius": 24, "color": "teal",
         "outline": {"width": 4, "color": "teal-40"}},
    ]}
    a["blades"] = {"size": [720, 720], "pixelsPerUnit": PPU, "comment": "three teal fan blades round a hub",
                   "layers": [
        {"name": "blade", "shape": "ellipse", "center": [360, 180], "radii": [90, 150], "rotation": 14,
         "gradient": ["teal+35", "teal-10"], "outline": {"width": 6, "color": "teal-45"},
         "repeat": {"count": 3, "rotation": 120}, "origin": [360, 360]},
        {"name": "hub", "shape": "circle", "center": [360, 360], "radius": 62, "gradient": ["lightgrey", "steel"],
         "outline": {"width": 5, "color": "steel-40"}},
    ]}
    noise = lambda colors, scale, th, op, seed: ("fill", {"type": "noise", "colors": colors, "scale": scale,  # noqa: E731
                                                          "threshold": th, "softness": 0.1, "opacity": op, "seed": seed})
    for side, seed in (("front", 1), ("back", 2)):
        if side == "front":  # the back is not dusted
            a["dust_" + side] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a grey film of dust all over the fan",
                                 "layers": [{"name": "film", "group": outline(("color", "dust+25/72"), "film")},
                                            {"name": "specks", "group": outline(noise(["dust-10", "steel-20"], 10, 0.55, 0.7,
                                                                                      30 + seed), "specks")}]}
        a["grime_" + side] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "brown grime and rust stains",
                              "layers": [{"name": "grime", "group": outline(noise(["grime-35", "mud-25"], 50, 0.3, 0.88,
                                                                                  40 + seed), "grime")}]}
        a["foam_" + side] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white soap lather",
                             "layers": [{"name": "foam", "group": outline(("color", "purewhite/92"), "foam")},
                                        {"name": "bubbles", "group": outline(("fill", {
                                            "type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 12,
                                            "maxRadius": 34, "density": 0.85}), "bubbles")}]}
        a["wet_" + side] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the fan wet: drops and a sheen",
                            "layers": [{"name": "sheen", "group": outline(("color", "sky/35"), "sheen")},
                                       {"name": "drops", "shape": "ellipse", "center": [190, 260], "radii": [12, 18],
                                        "color": "purewhite/80", "outline": {"width": 3, "color": "blue/60"},
                                        "repeat": {"count": 6, "offset": [80, 50]}},
                                       {"name": "drops 2", "shape": "ellipse", "center": [600, 200], "radii": [11, 16],
                                        "color": "purewhite/80", "outline": {"width": 3, "color": "blue/60"},
                                        "repeat": {"count": 6, "offset": [-70, 70]}},
                                       {"name": "drops 3", "shape": "ellipse", "center": [230, 1190], "radii": [11, 16],
                                        "color": "purewhite/80", "outline": {"width": 3, "color": "blue/60"},
                                        "repeat": {"count": 5, "offset": [85, 10]}}]}
        a["shine_" + side] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "polish: gloss streaks and sparkles",
                              "layers": [
            {"name": "gloss", "shape": "ellipse", "center": [280, 260], "radii": [60, 200], "rotation": 35,
             "fill": {"type": "radial", "colors": ["purewhite/85", "purewhite/0"]}},
            {"name": "base gloss", "shape": "roundrect", "rect": [160, 1150, 200, 40], "radius": 20,
             "color": "purewhite/55"},
            {"name": "sparkles", "shape": "star", "points": 4, "center": [250, 160], "outer": 50, "inner": 9,
             "color": "purewhite", "outline": {"width": 3, "color": "yellow+20"},
             "repeat": {"count": 4, "offset": [110, 150], "scale": 0.85}}]}
    a["cap"] = {"size": [180, 180], "pixelsPerUnit": PPU, "shadow": True, "comment": "the teal hub cap of the blades",
                "layers": [{"name": "dome", "shape": "circle", "center": [90, 90], "radius": 76,
                            "fill": {"type": "radial", "colors": ["teal+55", "teal-15"], "center": [0.4, 0.35]},
                            "outline": {"width": 7, "color": "teal-50"}},
                           {"name": "logo", "shape": "star", "points": 3, "center": [90, 92], "outer": 34, "inner": 12,
                            "color": "purewhite/90"}]}
    a["clip"] = {"size": [200, 120], "pixelsPerUnit": PPU, "shadow": True, "comment": "the guard's top clip",
                 "layers": [{"name": "clip", "shape": "roundrect", "rect": [14, 20, 172, 70], "radius": 30,
                             "gradient": ["orange+30", "orange-15"], "outline": {"width": 7, "color": "orange-50"}},
                            {"name": "grip", "shape": "line", "points": [[70, 42], [70, 70]], "width": 8,
                             "color": "orange-45", "repeat": {"count": 3, "offset": [30, 0]}}]}
    a["knob"] = {"size": [160, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "the speed knob of the base",
                 "layers": [{"name": "knob", "shape": "circle", "center": [80, 80], "radius": 64,
                             "gradient": ["red+30", "red-20"], "outline": {"width": 7, "color": "red-50"}},
                            {"name": "mark", "shape": "line", "points": [[80, 30], [80, 70]], "width": 12,
                             "color": "purewhite"}]}
    a["tray"] = {"size": [820, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": "a small parts tray",
                 "layers": [{"name": "tray", "shape": "roundrect", "rect": [10, 40, 800, 140], "radius": 40,
                             "gradient": ["steel+40", "steel"], "outline": {"width": 8, "color": "steel-40"}},
                            {"name": "well", "shape": "roundrect", "rect": [40, 60, 740, 90], "radius": 30,
                             "color": "steel-20"}]}
    a["wrong"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "not yet: a red sign with a cross",
                  "layers": [{"name": "disc", "shape": "circle", "center": [80, 80], "radius": 70, "color": "red",
                              "outline": {"width": 8, "color": "purewhite"}},
                             {"name": "cross", "shape": "line", "points": [[50, 50], [110, 110]], "width": 18,
                              "color": "purewhite", "repeat": {"count": 2, "rotation": 90}, "origin": [80, 80]}]}
    a["cord"] = {"size": [600, 260], "pixelsPerUnit": PPU, "comment": "the fan's cord lying loose, its plug out",
                 "layers": [{"name": "cord", "shape": "line", "points": [[20, 60], [140, 150], [300, 120], [430, 190]],
                             "width": 18, "color": "graphite"},
                            {"name": "plug", "shape": "roundrect", "rect": [420, 160, 90, 60], "radius": 14,
                             "color": "graphite-30", "outline": {"width": 5, "color": "black"}},
                            {"name": "pins", "shape": "rect", "rect": [510, 172, 40, 10], "color": "yellow",
                             "repeat": {"count": 2, "offset": [0, 26]}}]}
    a["plugged"] = {"size": [600, 400], "pixelsPerUnit": PPU, "comment": "the cord plugged into a power strip, lit",
                    "layers": [{"name": "cord", "shape": "line", "points": [[20, 60], [140, 150], [300, 200], [420, 290]],
                                "width": 18, "color": "graphite"},
                               {"name": "strip", "shape": "roundrect", "rect": [330, 260, 260, 110], "radius": 24,
                                "gradient": ["purewhite", "lightgrey-10"], "outline": {"width": 6, "color": "steel-40"}},
                               {"name": "plug", "shape": "roundrect", "rect": [390, 270, 80, 80], "radius": 14,
                                "color": "graphite-30"},
                               {"name": "light", "shape": "circle", "center": [540, 315], "radius": 20,
                                "color": "green", "outline": {"width": 4, "color": "green-40"}}]}
    a["room"] = {"size": [320, 520], "pixelsPerUnit": 40,
                 "comment": "a bright study: a pale wall, a window with sky, a shelf, the desk top the fan stands on",
                 "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 320, 520], "gradient": ["#E9E2D6", "#D8CDBD"]},
        {"name": "window", "shape": "roundrect", "rect": [30, 60, 120, 150], "radius": 8,
         "gradient": ["sky+40", "sky+10"], "outline": {"width": 5, "color": "#F4EFE6"}},
        {"name": "window bar", "shape": "rect", "rect": [88, 60, 5, 150], "color": "#F4EFE6"},
        {"name": "shelf", "shape": "rect", "rect": [200, 150, 100, 8], "color": "wood+20"},
        {"name": "books", "shape": "rect", "rect": [210, 118, 14, 32], "gradient": ["green+20", "green-10"],
         "repeat": {"count": 4, "offset": [18, 0]}},
        {"name": "desk", "shape": "rect", "rect": [0, 400, 320, 120], "gradient": ["wood+15", "wood-30"]},
        {"name": "desk edge", "shape": "rect", "rect": [0, 396, 320, 8], "color": "wood+35"},
    ]}
    a["finish"] = {"size": [270, 480], "pixelsPerUnit": 24, "comment": "the completion screen's soft background",
                   "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#E6F7F5", "#BFE9E4"]},
        {"name": "glow", "shape": "circle", "center": [200, 90], "radius": 120,
         "fill": {"type": "radial", "colors": ["purewhite/50", "purewhite/0"]}},
        {"name": "breeze", "shape": "ellipse", "center": [80, 360], "radii": [150, 60], "color": "teal+60/40"},
    ]}
    return a


# ---------------------------------------------------------------- scene pieces

surface = level_surface(art_ref, brush_scale=2.2)


def wiper(id_, name, art_name, surf, done_method, loop, close=False):
    """A cleaning tool over one surface, its follow held to the main framing or the back's close-up."""
    t = common_wiper(id_, name, "art:tools/" + art_name, [surf], [bind("level", done_method)], loop,
                     (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP)
    if close:  # the back's close-up: the view pans over the head and the stand
        follow_over(t, HEAD_ZOOM["CameraFOV"], (-0.4, 0.4), (-1.2, HEAD_Y - 0.1))
    else:
        follow_over(t, MAIN["CameraFOV"], (0, 0), (MAIN["CameraPos"][1], MAIN["CameraPos"][1]))
    return t


HEAD_REST = (0.007595444, 0.8253995, 0)


def scraper(id_, name, art_name, muds, method):
    """A scraper whose head knocks mud pieces off; the drawing sits on the head (reset at every knock)."""
    comps = [
        disabled(box(1.2, 1.8, offset=(0, HEAD_REST[1] + 0.9))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), **CLAMP),
        audio_source(clip="sound:scraper_loop", loop=True),
    ]
    art = node(id_ + "_art", "Art", HEAD_REST, comps=[sprite("art:tools/" + art_name, 20)])
    head = node(id_ + "_head", "Head", HEAD_REST, comps=[
        circle(0.2),
        comp("Lvl11RemoveMud", MudParticles=ref("mud_fx"), ToolHead=ref(id_ + "_art"),
             Muds=[ref(m, "SpriteRenderer") for m in muds], Clips=["sound:pop", "sound:tick"],
             OnComplete=[bind("level", method)], minYPos=-7, maxYPos=-6, duration=0.5)])
    return node(id_, name, (WAIT_X, TOOL_Y - HEAD_REST[1] * TOOL_SCALE, 0), comps, [art, head], scale=TOOL_SCALE)


FRONT_MUD = [(-1.1, 2.1), (0.9, 2.2), (-1.45, 1.0), (1.35, 0.7), (-0.5, 0.15), (0.6, -0.05), (-0.9, -2.1), (0.95, -2.25)]
BACK_MUD = [(-0.9, 2.25), (0.2, 2.55), (1.2, 1.8), (-1.4, 1.3), (0.0, 0.55), (1.0, 0.35), (-0.6, -2.05), (0.8, -2.15)]


def mud_piece(id_, i, x, y):
    # The caked lumps of the trophy's level.
    return node(id_, "Mud%d" % i, (x, y, 0), comps=[hint_sprite("art:trophy/mud_%d" % (i % 3 + 1), 10), pulse(),
                                                   circle(0.26, trigger=True)], scale=1.0)


def view(id_, name, side, mud_spots, mud_prefix, n, active):
    muds = [mud_piece("%s%d" % (mud_prefix, i), i, x, y) for i, (x, y) in enumerate(mud_spots)]
    kids = [
        node(id_ + "_body", "Body", (0, FAN_Y, 0), comps=[sprite(art_ref(side), 0)]),
        surface("shine%d" % n, "Shine", "shine_" + side, 3, mode="Restore"),
        surface("wet%d" % n, "Wet", "wet_" + side, 4),
        node("grime%d" % n, "Grime", comps=[sprite(art_ref("grime_" + side), 5)]),
        surface("foamE%d" % n, "FoamErase", "foam_" + side, 6, active=False),
        surface("foamR%d" % n, "Foam", "foam_" + side, 7, mode="Restore", active=False),
    ]
    for k in kids[1:]:
        k["transform"]["position"] = [0, FAN_Y, 0]
    if side == "front":
        kids.insert(1, node("wing", "Wing", (0, HEAD_Y, 0), comps=[sprite(art_ref("blades"), 1)]))
        dust = surface("dust", "Dust", "dust_front", 8)
        dust["transform"]["position"] = [0, FAN_Y, 0]
        kids.append(dust)
    kids.append(node(id_ + "_mud", "Mud", children=muds))
    return node(id_, name, children=kids, active=active), [m["id"] for m in muds]


ITEMS = [("leaf", -0.2, 2.55, 25), ("paper_ball", 0.05, 1.4, 0), ("wrapper", -0.3, -3.0, -15), ("can", 0.5, -2.95, 10)]


def items():
    out = []
    for i, (art_name, x, y, rot) in enumerate(ITEMS):
        out.append({"id": "item%d" % i, "name": "Item%d" % i, "transform": {"position": [x, y, 0], "rotation": [0, 0, rot],
                                                                            "scale": [1.1, 1.1, 1]},
                    "components": [sprite("art:items/" + art_name, 11), disabled(box(0.8, 0.8)),
                                   comp("Lvl11RemoveItem", thisLevel=ref("level", "Level11"), Item=ref("item%d" % i),
                                        ItemTarget=ref("item_target"), RemoveClip="sound:whoosh",
                                        Particles=ref("tap_fx"), PartNo=i % 2)]})
    return out


# The fan parts: (id, art, place on the fan in world space, sorting order once placed, tray x).
PARTS = [("cap", "cap", (0, HEAD_Y, 0), 14, -1.2), ("clip", "clip", (0, HEAD_Y + 1.72, 0), 14, 0.0),
         ("knob", "knob", (-1.2, BASE_TOP_Y - 0.3, 0), 14, 1.2)]
TRAY_Y = -3.55


def fan_parts():
    parts, targets = [], []
    for i, (pid, art_name, place, order, tx) in enumerate(PARTS):
        targets.append(node("target%d" % i, "Target%d" % i, place, comps=[circle(0.2, trigger=True)]))
        placer = node(pid + "_placer", "Placer", comps=[
            circle(0.15, trigger=True),
            comp("Lvl11PlacePart", thisLevel=ref("level", "Level11"), ParentTool=ref(pid, "BasicDrag"),
                 Target=ref("target%d" % i), ToolPlaceClip="sound:click", WrongPick="sound:error",
                 Heart=ref("heart"), orderOnPlace=order)])
        parts.append(node(pid, pid.capitalize(), (tx, 0, 0), comps=[
            hint_sprite(art_ref(art_name), 22), pulse(), disabled(box(0.8, 0.8)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-4, ClampY_H=3.2)],
            children=[placer]))
    holder = node("parts_holder", "PartsHolder", (WAIT_X, TRAY_Y, 0), active=False, comps=[sprite(art_ref("tray"), 19)],
                  children=parts)
    target = node("parts_target", "PartsTarget", active=False, children=targets)
    return holder, target, [p[0] for p in PARTS]


def level11():
    view1, front_muds = view("view1", "View1", "front", FRONT_MUD, "fm", 1, True)
    view2, back_muds = view("view2", "View2", "back", BACK_MUD, "bm", 2, False)
    view1["children"].append(node("items", "Items", children=items()))
    hand = node("hand", "HandTap", (ITEMS[0][1] + 0.35, ITEMS[0][2] - 0.45, 0), active=False,
                comps=[sprite("art:ui/hand", 31),
                       comp("TweenAnimation", type="LocalMove", endValue=[0.12, 0.12, 0], duration=0.5, loops=-1,
                            loopType="Yoyo", relative=True)], scale=0.7)
    cloth_cols = node("cloth_cols", "ClothCols", children=[
        node("clothcol%d" % i, "ClothCol%d" % i, (x, y, 0), comps=[
            circle(0.5, trigger=True), comp("PlayParticlesOnCollision", Target=ref("cloth_tip"), ParticlePrefab=ref("dust_fx"))])
        for i, (x, y) in enumerate([(-0.9, HEAD_Y + 0.8), (0.9, HEAD_Y - 0.6), (0, BASE_TOP_Y - 0.4)])])
    tools = [
        wiper("cloth", "Cloth", "cloth1", "dust", "Step1Done", "cloth_loop"),
        scraper("scraper", "Scraper", "scraper1", back_muds, "MudRemovedStep3"),
        wiper("brush", "Brush", "brush4", "foamR2", "Step4Done", "brush_loop", close=True),
        wiper("shower", "Shower", "shower1", "foamE2", "Step5Done", "shower_loop", close=True),
        wiper("blower", "Blower", "blower1", "wet2", "Step6Done", "blower_loop", close=True),
        wiper("polish", "Polish", "cloth1", "shine2", "Step7Done", "cloth_loop", close=True),
        scraper("scraper2", "Scraper2", "scraper2", front_muds, "MudRemovedStep18"),
        wiper("brush2", "Brush2", "brush3", "foamR1", "Step19Done", "brush_loop"),
        wiper("shower2", "Shower2", "shower2", "foamE1", "Step20Done", "shower_loop"),
        wiper("blower2", "Blower2", "blower1", "wet1", "Step21Done", "blower_loop"),
        wiper("polish2", "Polish2", "sponge1", "shine1", "Step22Done", "sponge_loop"),
    ]
    # The tips draw on their own surfaces.
    for t in tools:
        for c in t.get("components", []):
            if c["type"] == "Vorn_Progress":
                surf = c["fields"]["AllScratches"][0]["ScratchManager"]["ref"]
                for v in (view1, view2):
                    for k in v["children"]:
                        if k["id"] == surf:
                            for kc in k["components"]:
                                if kc["type"] == "ScratchCard":
                                    kc["fields"]["ToolTip"] = ref(t["id"] + "_tip")
    holder, target, part_ids = fan_parts()
    switch = node("switch", "Switch", children=[
        node("wire1", "Wire1", (1.3, BASE_TOP_Y - 0.85, 0), comps=[sprite(art_ref("cord"), 2)], scale=0.9),
        node("wire2", "Wire2", (1.15, BASE_TOP_Y - 0.75, 0), active=False, comps=[sprite(art_ref("plugged"), 2)],
             children=[sparkles("sparkles", (-1.3, HEAD_Y - BASE_TOP_Y + 0.8, 0), spread=1.0, radius=0.9)],
             scale=0.9),
    ], comps=[comp("Lvl11PlaceSwitch", thisLevel=ref("level", "Level11"), RemoveClip="sound:click",
                   Wire1=ref("wire1", "SpriteRenderer"), Wire2=ref("wire2"), Wing=ref("wing"),
                   WrongPick="sound:error", Heart=ref("heart")),
              # A press on the cord's plug end is a wrong pick: the switch is no part to drag, it starts by itself.
              # The box stays clear of the loose items beside it (the switch lies above them in the hierarchy).
              box(1.4, 0.7, trigger=True, offset=(1.75, BASE_TOP_Y - 0.9)),
              comp("ActionOnPress", OnPressEvent=[bind("switch", "TingSfx", "Lvl11PlaceSwitch")])])
    heart = node("heart", "Heart", (0, HEAD_Y, 0), active=False, comps=[sprite(art_ref("wrong"), 35)])
    drag_hint = node("hand2", "HandIndicator2", (PARTS[0][4] + 0.3, TRAY_Y - 0.35, 0), active=False,
                     comps=[sprite("art:ui/hand", 31),
                            comp("TweenAnimation", type="LocalMove", endValue=[0, 0.35, 0], duration=0.6, loops=-1,
                                 loopType="Yoyo", relative=True)], scale=0.7)
    icons = ["art:icons/" + n for n in ("cloth1",)] + ["art:ui/hand"] + ["art:icons/" + n for n in (
        "scraper1", "brush4", "shower1", "blower1", "cloth1", "scraper2", "brush3", "shower2", "blower1", "sponge1")] + [
        "art:fan/cap"]
    drag_ids = [t["id"] for t in tools] + part_ids
    scratches = ["dust", "shine1", "wet1", "foamE1", "foamR1", "shine2", "wet2", "foamE2", "foamR2"]
    f = {
        "levelName": "Level11", "Level_Icon": art_ref("finish"), "Level_BG": "sound:music_level1", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drag_ids], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "ToolStep1": ref("cloth", "BasicDrag"), "ClothCols": ref("cloth_cols"), "step1Cam": ref("cloth", "Vorn_CameraFollow"),
        "handTapAnim": ref("hand"), "ZoomStep2": MAIN,
        "ItemCols": [ref("item%d" % i, "Collider2D") for i in range(len(ITEMS))],
        "View1": ref("view1"), "View2": ref("view2"), "ZoomStep3": HEAD_ZOOM,
        "ToolStep3": ref("scraper", "BasicDrag"), "AllCols": [ref(m, "Collider2D") for m in back_muds],
        "AllOutlinesStep3": [ref(m, "OutlinePulse") for m in back_muds],
        "ToolStep4": ref("brush", "BasicDrag"), "step4Cam": ref("brush", "Vorn_CameraFollow"),
        "ToolStep5": ref("shower", "BasicDrag"), "Foam4": ref("foamR2"), "Foam5": ref("foamE2"),
        "Dirt5": ref("grime2", "SpriteRenderer"), "step5Cam": ref("shower", "Vorn_CameraFollow"),
        "ToolStep6": ref("blower", "BasicDrag"), "step6Cam": ref("blower", "Vorn_CameraFollow"),
        "ToolStep7": ref("polish", "BasicDrag"), "step7Cam": ref("polish", "Vorn_CameraFollow"),
        "ZoomStep18": MAIN, "ToolStep18": ref("scraper2", "BasicDrag"),
        "AllCols18": [ref(m, "Collider2D") for m in front_muds],
        "AllOutlinesStep18": [ref(m, "OutlinePulse") for m in front_muds],
        "ZoomStep19": MAIN,
        "ToolStep19": ref("brush2", "BasicDrag"), "step19Cam": ref("brush2", "Vorn_CameraFollow"),
        "ToolStep20": ref("shower2", "BasicDrag"), "Foam19": ref("foamR1"), "Foam20": ref("foamE1"),
        "Dirt20": ref("grime1", "SpriteRenderer"), "step20Cam": ref("shower2", "Vorn_CameraFollow"),
        "ToolStep21": ref("blower2", "BasicDrag"), "step21Cam": ref("blower2", "Vorn_CameraFollow"),
        "ToolStep22": ref("polish2", "BasicDrag"), "step22Cam": ref("polish2", "Vorn_CameraFollow"),
        "PartsHolder": ref("parts_holder"), "PartsTarget": ref("parts_target"),
        "PartDrags23": [ref(p, "BasicDrag") for p in part_ids],
        "PartPlacers23": [ref(p + "_placer", "Lvl11PlacePart") for p in part_ids],
        "PlaceSwitch": ref("switch", "Lvl11PlaceSwitch"), "HandIndicator2": ref("hand2"), "totalFanParts": 4,
    }
    fx = [node("mud_fx", "MudBurst", comps=[burst_fx()], active=False),
          node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.8, 0.78, 1), 10)], active=False),
          node("tap_fx", "TapPuff", comps=[burst_fx((1, 0.95, 0.7, 1), 8)], active=False)]
    item_target = node("item_target", "ItemTarget", (4.5, 3.5, 0))
    shadow = node("contact_shadow", "Shadow", (0, FAN_Y - 3.2, 0), comps=[sprite("art:fx/dot", -50, [0, 0, 0, 0.25])],
                  scale=(3.4, 0.35))
    return node("level", "Level11", comps=[comp("Level11", **f)], children=[
        backdrop(art_ref("room"), (0, 0.4, 0)), shadow, view1, view2, switch, cloth_cols, hand,
        node("tools", "Tools", children=tools), holder, target, heart, drag_hint, item_target] + fx)


def outputs():
    out = {"assets/art/fan/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level11.json"] = level11()
    return out


if __name__ == "__main__":
    main(outputs)

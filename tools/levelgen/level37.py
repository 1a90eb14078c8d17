#!/usr/bin/env python3
"""Level 37, the robot (Level37): its template in the level pack
(assets/packs/level_prefabs_pack/Assets/BundledLevels/Level37.prefab) and its art under assets/art/robot/.
Written by generate.py.

A friendly boxy robot stands switched off in a workshop, dusty and greasy, the glass over its chest cracked.
It is dusted, the grease is scraped off, it is foamed, scrubbed and rinsed, and its worn patches painted. A
hammer breaks the cracked glass out, and the wiring behind it starts to spark; a tap cuts to the circuit board
inside, where the loose plug goes back into its socket, and a cut brings the robot back with the wire mended. A
new glass goes into the chest; its shoulder lamps and its eye light up one after the other and it waves."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs, sprite, wiper,
                    zoom)

own = art_in("robot")
PACK = "assets/packs/level_prefabs_pack"

PPU = 200
W, H = 600, 900                # the robot's canvas: 3 x 4.5 world units
ROBOT = (0, 0.3)               # its centre in the world
WAIT = 10                      # tools wait at local x 10 under their rail (off screen right)
RAIL = (1.2, -1.5)
TOOL_SCALE = 0.55
CLAMP = dict(ClampX_L=-1.4, ClampX_H=1.4, ClampY_L=-1.6, ClampY_H=2.0)

MAIN = zoom(0, 0.3, 3.6)
Z_WHOLE = zoom(0, 0.3, 3.3)    # the tool steps work on the whole robot
CHEST = (300, 415)             # the chest window's centre on the canvas
CAVITY = [210, 340, 180, 150]  # the chest opening behind the glass
LIGHTS = [(165, 320), (435, 320)]
VISOR = [215, 120, 170, 60]


def world(p):
    """A point of the robot's canvas in world units."""
    return (round(ROBOT[0] + (p[0] - W / 2) / PPU, 3), round(ROBOT[1] - (p[1] - H / 2) / PPU, 3))


CX, CY = world(CHEST)
Z_CHEST = zoom(CX, CY + 0.1, 1.6)      # the glass, and the tap that opens the wiring
Z_GLASS = zoom(CX, CY - 0.55, 2.2)     # the chest and the new glass coming in below it
GLASS_RAIL = (CX, CY - 1.25)


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def rr(name, rect, radius, fill, **extra):
    k, v = fill
    return {"name": name, "shape": "roundrect", "rect": rect, "radius": radius, k: v, **extra}


def shell(fill, arms=True):
    """The robot's outer surfaces (head, body, arms, legs), each filled alike: a layer of dirt or paint."""
    parts = [rr("head", [180, 70, 240, 180], 40, fill), rr("body", [120, 280, 360, 380], 50, fill),
             rr("leg l", [180, 660, 90, 180], 24, fill), rr("leg r", [330, 660, 90, 180], 24, fill)]
    if arms:
        parts += [rr("arm l", [60, 300, 60, 250], 28, fill), rr("arm r", [480, 300, 60, 250], 28, fill)]
    return parts


LINE = {"width": 7, "color": "graphite"}


def robot_art(right_arm=True):
    """The clean robot: a round-cornered orange body, steel head with a dark visor, the chest opening with its
    wiring (one wire cut), shoulder lamps off."""
    layers = [
        rr("leg l", [180, 660, 90, 180], 24, ("gradient", ["steel+30", "steel-10"]), outline=LINE),
        rr("leg r", [330, 660, 90, 180], 24, ("gradient", ["steel+30", "steel-10"]), outline=LINE),
        rr("foot l", [160, 820, 130, 50], 22, ("color", "graphite+20"), outline=LINE),
        rr("foot r", [310, 820, 130, 50], 22, ("color", "graphite+20"), outline=LINE),
        rr("arm l", [60, 300, 60, 250], 28, ("gradient", ["orange+25", "orange-15"]), outline=LINE),
        {"name": "hand l", "shape": "circle", "center": [90, 570], "radius": 34, "gradient": ["steel+30", "steel-15"],
         "outline": LINE},
        rr("neck", [266, 240, 68, 50], 12, ("color", "steel-10"), outline=LINE),
        rr("body", [120, 280, 360, 380], 50, ("gradient", ["orange+30", "orange", "orange-20"]), outline=LINE),
        rr("belly plate", [170, 540, 260, 80], 20, ("color", "orange+45/70")),
        {"name": "bolts", "shape": "circle", "center": [150, 310], "radius": 7, "color": "steel-20",
         "repeat": {"count": 2, "offset": [300, 0]}},
        rr("chest frame", [196, 326, 208, 178], 28, ("gradient", ["steel+25", "steel-20"]), outline=LINE),
        rr("cavity", CAVITY, 20, ("gradient", ["#2A2F45", "#151827"])),
        {"name": "wire red", "shape": "line", "points": [[224, 360], [262, 392], [282, 430]], "width": 9, "color": "red"},
        {"name": "wire red 2", "shape": "line", "points": [[312, 446], [340, 470], [376, 474]], "width": 9, "color": "red"},
        {"name": "wire yellow", "shape": "line", "points": [[222, 470], [300, 400], [376, 360]], "width": 8,
         "color": "yellow"},
        {"name": "wire green", "shape": "line", "points": [[230, 420], [300, 470], [370, 420]], "width": 8,
         "color": "green"},
        rr("chip", [270, 356, 60, 34], 6, ("color", "graphite"), outline={"width": 3, "color": "steel"}),
        *[{"name": "lamp %d" % i, "shape": "circle", "center": list(p), "radius": 22, "gradient": ["steel+10", "steel-30"],
           "outline": {"width": 5, "color": "graphite"}} for i, p in enumerate(LIGHTS)],
        {"name": "antenna", "shape": "line", "points": [[300, 72], [300, 34]], "width": 8, "color": "steel-20"},
        {"name": "antenna ball", "shape": "circle", "center": [300, 28], "radius": 15, "color": "red", "outline": LINE},
        {"name": "ear l", "shape": "circle", "center": [176, 160], "radius": 22, "color": "steel-10", "outline": LINE},
        {"name": "ear r", "shape": "circle", "center": [424, 160], "radius": 22, "color": "steel-10", "outline": LINE},
        rr("head", [180, 70, 240, 180], 40, ("gradient", ["lightgrey+30", "steel+10"]), outline=LINE),
        rr("visor", VISOR, 30, ("gradient", ["graphite+10", "graphite-20"]), outline={"width": 5, "color": "black"}),
        rr("mouth", [250, 205, 100, 16], 8, ("color", "graphite+20")),
    ]
    if right_arm:
        layers[5:5] = [rr("arm r", [480, 300, 60, 250], 28, ("gradient", ["orange+25", "orange-15"]), outline=LINE),
                       {"name": "hand r", "shape": "circle", "center": [510, 570], "radius": 34,
                        "gradient": ["steel+30", "steel-15"], "outline": LINE}]
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True, "layers": layers,
            "comment": "the clean robot%s" % ("" if right_arm else ", its right arm drawn apart to wave")}


def on_robot(comment, layers):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def icon(art, comment):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + comment,
            "layers": [{"include": art, "fit": [28, 20, 200, 216]}]}


def glass_art(comment, cracked):
    w, h = CAVITY[2] + 20, CAVITY[3] + 20
    layers = [rr("glass", [4, 4, w - 8, h - 8], 22, ("color", "sky+45/55" if cracked else "sky+60/45"),
                 outline={"width": 5, "color": "steel-30"}),
              {"name": "glint", "shape": "line", "points": [[30, 60], [70, 24]], "width": 10, "color": "purewhite/70"}]
    if cracked:
        layers += [{"name": "crack %d" % i, "shape": "line", "points": pts, "width": 4, "color": "purewhite"}
                   for i, pts in enumerate([[[40, 30], [90, 86], [80, 150]], [[90, 86], [170, 60]],
                                            [[90, 86], [150, 140]], [[90, 86], [20, 110]]])]
    return {"size": [w, h], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def art():
    a = {}
    a["workshop"] = {"size": [320, 480], "pixelsPerUnit": 40,
                     "comment": "a workshop: a pegboard wall with tool shapes, a window, a workbench edge, a grey floor",
                     "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 320, 330], "gradient": ["#E4DCCF", "#CFC5B5"]},
        {"name": "pegboard", "shape": "roundrect", "rect": [24, 60, 120, 150], "radius": 6, "color": "#C9A77F"},
        {"name": "pegs", "shape": "circle", "center": [34, 70], "radius": 1.5, "color": "#A3835E",
         "repeat": {"count": 10, "offset": [11, 14]}},
        {"name": "spanner shape", "shape": "line", "points": [[50, 100], [70, 160]], "width": 6, "color": "#8A9098"},
        {"name": "saw shape", "shape": "roundrect", "rect": [90, 90, 40, 16], "radius": 3, "color": "#8A9098"},
        {"name": "window", "shape": "roundrect", "rect": [196, 70, 96, 80], "radius": 6, "gradient": ["sky+55", "sky+25"]},
        {"name": "window bar", "shape": "rect", "rect": [242, 70, 4, 80], "color": "#CFC5B5"},
        {"name": "floor", "shape": "rect", "rect": [0, 330, 320, 150], "gradient": ["#B9B4AC", "#9E9990"]},
        {"name": "skirting", "shape": "rect", "rect": [0, 326, 320, 6], "color": "#8E8272"},
    ]}
    a["board"] = {"size": [320, 480], "pixelsPerUnit": 40,
                  "comment": "inside the robot's chest: a green circuit board with copper tracks and chips",
                  "layers": [
        {"name": "board", "shape": "rect", "rect": [0, 0, 320, 480], "gradient": ["#2F7A4E", "#23603C"]},
        {"name": "tracks", "shape": "line", "points": [[0, 120], [120, 120], [150, 150], [320, 150]], "width": 3,
         "color": "#D9A441/80", "repeat": {"count": 6, "offset": [0, 46]}},
        {"name": "tracks 2", "shape": "line", "points": [[60, 0], [60, 100], [90, 130], [90, 480]], "width": 3,
         "color": "#D9A441/80", "repeat": {"count": 4, "offset": [64, 0]}},
        {"name": "chips", "shape": "roundrect", "rect": [30, 300, 50, 30], "radius": 3, "color": "graphite",
         "repeat": {"count": 3, "offset": [90, 20]}},
        {"name": "capacitors", "shape": "circle", "center": [240, 60], "radius": 9, "color": "sky",
         "repeat": {"count": 3, "offset": [-60, 8]}},
    ]}
    a["socket"] = {"size": [160, 120], "pixelsPerUnit": PPU, "shadow": True, "comment": "a socket block on the board",
                   "layers": [rr("block", [10, 10, 140, 100], 16, ("gradient", ["graphite+35", "graphite"]),
                                 outline={"width": 5, "color": "black"}),
                              rr("hole", [58, 30, 44, 60], 10, ("color", "black"))]}
    a["plug"] = {"size": [120, 260], "pixelsPerUnit": PPU, "pivot": [0.5, 0.85], "shadow": True,
                 "comment": "a loose red plug on its cable", "layers": [
        {"name": "cable", "shape": "line", "points": [[60, 80], [50, 160], [70, 210], [60, 256]], "width": 14,
         "color": "red-20"},
        rr("plug", [30, 8, 60, 84], 14, ("gradient", ["red+25", "red-15"]), outline={"width": 5, "color": "graphite"}),
        rr("pin", [52, 0, 16, 16], 4, ("color", "#D9A441"))]}
    a["wire_fix"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the cut red wire joined again with a yellow sleeve",
                     "layers": [{"name": "wire", "shape": "line", "points": [[282, 430], [297, 440], [312, 446]], "width": 9,
                                 "color": "red"},
                                rr("sleeve", [286, 428, 24, 20], 6, ("color", "yellow"))]}
    a["glass_old"] = glass_art("the cracked old chest glass", True)
    a["glass_new"] = glass_art("a new clear chest glass", False)
    a["lamp"] = {"size": [100, 100], "pixelsPerUnit": PPU, "comment": "a shoulder lamp lit", "layers": [
        {"name": "glow", "shape": "circle", "center": [50, 50], "radius": 48,
         "fill": {"type": "radial", "colors": ["purewhite", "yellow+20/70", "yellow/0"]}},
        {"name": "bulb", "shape": "circle", "center": [50, 50], "radius": 20, "color": "yellow+40"}]}
    a["eye"] = {"size": [VISOR[2] + 40, VISOR[3] + 40], "pixelsPerUnit": PPU, "comment": "the visor's eye lit, cyan",
                "layers": [rr("glow", [4, 4, VISOR[2] + 32, VISOR[3] + 32], 40,
                              ("fill", {"type": "radial", "colors": ["teal+50/90", "teal/0"]})),
                           {"name": "eyes", "shape": "ellipse", "center": [60, 50], "radii": [22, 14], "color": "teal+60",
                            "repeat": {"count": 2, "offset": [90, 0]}}]}
    a["arm"] = {"size": [80, 280], "pixelsPerUnit": PPU, "pivot": [0.5, 0.92], "comment": "the robot's right arm",
                "layers": [rr("arm", [10, 10, 60, 230], 28, ("gradient", ["orange+25", "orange-15"]), outline=LINE),
                           {"name": "hand", "shape": "circle", "center": [40, 236], "radius": 34,
                            "gradient": ["steel+30", "steel-15"], "outline": LINE}]}
    a["robot"] = robot_art()
    a["robot_waving"] = robot_art(False)
    a["shadow"] = {"size": [700, 110], "pixelsPerUnit": PPU, "comment": "the robot's soft shadow on the floor",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [350, 55], "radii": [330, 40],
                               "fill": {"type": "radial", "colors": ["#00000045", "#00000000"]}}]}
    a["dust"] = on_robot("a grey-brown dust film with cobwebs", [
        {"name": "film", "group": shell(("color", "#B7A17C/85"))},
        {"name": "speckle", "group": shell(("fill", noise(["dust-25", "grime"], 8, 0.6, 0.8, 371, octaves=2)))},
        {"name": "cobweb", "shape": "line", "points": [[190, 80], [240, 130], [300, 150]], "width": 3,
         "color": "purewhite/80", "repeat": {"count": 3, "offset": [10, 10]}}])
    a["grease"] = on_robot("black oily grease smeared on the body and the legs", [
        {"name": "grease", "group": shell(("fill", noise(["grease", "grease+25"], 22, 0.58, 0.95, 372, octaves=3,
                                                         softness=0.05)))}])
    a["grime"] = on_robot("a grimy brown film", [
        {"name": "grime", "group": shell(("color", "grime/45"))}])
    a["foam"] = on_robot("thick white foam", [
        {"name": "foam", "group": shell(("fill", {"type": "bubbles", "colors": ["purewhite", "sky+35"],
                                                  "minRadius": 8, "maxRadius": 20, "density": 0.95}))}])
    a["lather"] = on_robot("grey-brown lather full of loosened dirt", [
        {"name": "lather", "group": shell(("fill", {"type": "bubbles", "colors": ["dust+20/95", "grime"],
                                                    "minRadius": 8, "maxRadius": 20, "density": 0.95}))}])
    a["suds"] = on_robot("thin soap suds left after the scrub", [
        {"name": "suds", "group": shell(("fill", {"type": "bubbles", "colors": ["purewhite/85", "lightgrey"],
                                                  "minRadius": 5, "maxRadius": 14, "density": 0.8}))}])
    a["worn"] = on_robot("worn patches where the orange paint has gone to bare grey metal", [
        {"name": "worn", "group": [rr("body", [120, 280, 360, 380], 50,
                                      ("fill", noise(["#B8B2A8", "#9C968C"], 26, 0.6, 1, 373, octaves=3, softness=0.03))),
                                   rr("arm l", [60, 300, 60, 250], 28,
                                      ("fill", noise(["#B8B2A8", "#9C968C"], 20, 0.6, 1, 374, octaves=3, softness=0.03))),
                                   rr("arm r", [480, 300, 60, 250], 28,
                                      ("fill", noise(["#B8B2A8", "#9C968C"], 20, 0.6, 1, 375, octaves=3,
                                                     softness=0.03)))]}])
    a["tap_hint"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a hint arrow pointing down", "layers": [
        {"name": "arrow", "shape": "polygon", "points": [[56, 10], [104, 10], [104, 80], [140, 80], [80, 150], [20, 80],
                                                         [56, 80]], "round": 8, "color": "yellow",
         "outline": {"width": 8, "color": "graphite"}}]}
    a["hammer"] = {"size": [160, 300], "pixelsPerUnit": PPU, "pivot": [0.5, 0.05], "shadow": True,
                   "comment": "a small hammer, the grip at the pivot and the steel head at the top", "layers": [
        {"name": "hammer", "outline": {"width": 7, "color": "graphite"}, "group": [
            rr("handle", [66, 60, 28, 230], 12, ("color", "wood")),
            rr("head", [20, 14, 120, 56], 12, ("gradient", ["steel+20", "steel-20"]))]},
        rr("grip", [62, 200, 36, 90], 14, ("color", "teal"))]}
    for name, comment in [("hammer", "the hammer"), ("plug", "the plug"), ("glass_new", "the new glass")]:
        a["icon_" + name] = icon(own(name), comment)
    return a


# ---------------------------------------------------------------- scene pieces

surface = level_surface(own, brush_scale=2.4, quality="Low")


def robot_surface(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, pos=(ROBOT[0], ROBOT[1], 0), **options)
    find_comp(s, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True  # only the robot counts
    return s


def cleaner(id_, name, art, surfaces, done, loop):
    """A tool waiting off screen at local x WAIT under its rail: input off, its camera follow authored disabled over
    the robot."""
    (cx, cy, _), size = Z_WHOLE["CameraPos"], Z_WHOLE["CameraFOV"]
    t = wiper(id_, name, art, surfaces, done, loop, (WAIT, 0, 0), TOOL_SCALE, CLAMP, collider=(1.4, 2.0, 0, 1.0),
              limit=0.72, tip_radius=0.22)
    follow_over(t, size, (cx, cx), (round(cy - 0.25, 3), round(cy + 0.25, 3)))
    return node(id_ + "_rail", name + "Rail", RAIL + (0,), children=[t])


def spots(id_, name, points, tip, fx):
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.3), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


def key(t, v):
    return {"time": t, "value": list(v) + [0] * (4 - len(v))}


def animator(clips, default):
    return comp("Animator", clips=clips, states=[{"name": cl["name"], "clip": cl["name"]} for cl in clips],
                defaultState=default)


def hammer():
    """The hammer waits beside the chest, its head raised; the swing brings the head onto the glass 0.3 s after the
    tap, and it slides out after the blow."""
    swing = {"name": "Hammer", "length": 0.4, "tracks": [
        {"path": "Swing", "property": "localEulerAngles.z", "keys": [key(0, (20,)), key(0.3, (90,)), key(0.4, (72,))]}]}
    return node("hammer", "Hammer", (CX, CY, 0), comps=[animator([swing], "Hammer")], active=False, children=[
        node("hammer_swing", "Swing", (1.09, 0, 0), comps=[sprite(own("hammer"), 32)], scale=0.9)])


def chest():
    """The chest: the old cracked glass (one tap breaks it out), the sparks and the mended wire behind it, the tap
    area that opens the second view, the frame the new glass snaps into and that glass in place."""
    gx, gy = 0, 0
    return node("chest", "Chest", (CX, CY, 0), children=[
        node("wire_fix", "WireFix", (-CX, ROBOT[1] - CY, 0), comps=[sprite(own("wire_fix"), 1)], active=False),
        node("old_glass", "OldGlass", comps=[
            disabled(box(1.0, 0.8)),
            comp("Lvl37GlassDestroy", Glass=ref("old_glass_art"), Indication=ref("glass_hint"),
                 OnComplete=[bind("level", "Step6Done", "Level37")], Hammer=ref("hammer"),
                 HammerAnimator=ref("hammer", "Animator"), GlassParticles=ref("glass_fx"),
                 GlassDestroySfx="sound:pop")], children=[
            node("old_glass_art", "Glass", comps=[sprite(own("glass_old"), 3)])]),
        node("glass_hint", "GlassHint", (0, 0.75, 0), comps=[sprite(own("tap_hint"), 30)], active=False, scale=0.7),
        node("sparks", "Sparks", (0.05, -0.05, 0), active=False, comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=18,
            startLifetime={"min": 0.15, "max": 0.35}, startSpeed={"min": 1, "max": 2.4},
            startSize={"min": 0.02, "max": 0.05}, gravity=0.5, coneAngle=160, startColor=[1, 0.85, 0.3, 1],
            startColorMax=[0.7, 0.95, 1, 1], maxParticles=16, sortingOrder=30)]),
        node("electric", "ElectricHum", active=False,
             comps=[audio_source("sound:grinder_loop", loop=True, play_on_awake=True, volume=0.25)]),
        node("tap_area", "TapArea", comps=[box(1.0, 0.8), comp("ActionOnTap", OnTap=[bind("level", "Step7TapAction",
                                                                                          "Level37")])]),
        node("tap_hand", "TapHand", (0.25, -0.25, 0), comps=[sprite("art:ui/hand", 31)], active=False, scale=0.5),
        node("frame", "Frame", (gx, gy, 0), comps=[circle(0.15), comp(
            "Lvl37PlaceGlass", Tool=ref("new_glass", "BasicDrag"), Detect=ref("new_glass_detect"),
            Target=ref("glass_in_place"), Clip="sound:tick", OnComplete=[bind("level", "Step8Done", "Level37")])]),
        node("glass_in_place", "GlassInPlace", comps=[sprite(own("glass_new"), 11)], active=False),
    ])


def new_glass():
    """The new glass waits off screen right under its rail; dragged over the chest it snaps in."""
    return node("glass_rail", "GlassRail", GLASS_RAIL + (0,), children=[
        node("new_glass", "NewGlass", (WAIT, 0, 0), comps=[
            hint_sprite(own("glass_new"), 24), pulse(), disabled(box(1.0, 0.8)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.3, ClampX_H=1.3, ClampY_L=-1.6, ClampY_H=1.6)],
            children=[node("new_glass_detect", "Detect", comps=[circle(0.12)])]),
        node("hand_hint", "HandHint", (0.35, -0.3, 0), comps=[sprite("art:ui/hand", 30)], active=False, scale=0.5)])


def wiring():
    """The second view: the circuit board behind the chest glass, with the loose plug to go into its socket."""
    return node("view2", "View2", active=False, children=[
        backdrop(own("board"), (0, 0.3, 0), id_="board"),
        node("socket", "Socket", (0.55, 0.9, 0), comps=[sprite(own("socket"), 5)], children=[
            node("socket_mouth", "Mouth", (0, 0.05, 0), comps=[circle(0.15)])]),
        node("plug", "Plug", (-0.7, -0.6, 0), comps=[
            hint_sprite(own("plug"), 8), pulse(), box(0.4, 0.5),
            comp("BasicDrag", canReturn=True, canDrag=True, ClampX_L=-1.5, ClampX_H=1.5, ClampY_L=-2.0, ClampY_H=2.0),
            comp("PlaceItem", Tool=ref("plug", "BasicDrag"), Target=ref("socket_mouth"), Clip="sound:tick",
                 OnComplete=[bind("level", "Step7Done", "Level37")])])])


def level37():
    def lvl(method):
        return bind("level", method, "Level37")

    def on(sw, how="Activate"):
        return bind(sw, how, "Activator")

    rx, ry = ROBOT
    robot = node("robot", "Robot", (rx, ry, 0), comps=[sprite(own("robot"), 0)])
    waving = node("robot_waving", "RobotAnimated", (rx, ry, 0), comps=[sprite(own("robot_waving"), 0)], active=False,
                  children=[node("arm", "Arm", world((510, 310)) + (0,), comps=[sprite(own("arm"), 0), animator([
                      {"name": "wave", "length": 0.8, "loop": True, "tracks": [
                          {"path": "", "property": "localEulerAngles.z",
                           "keys": [key(0, (150,)), key(0.4, (115,)), key(0.8, (150,))]}]}], "wave")])])
    # The arm's position is in the world: make it the robot's local one.
    ax, ay = world((510, 310))
    waving["children"][0]["transform"]["position"] = [round(ax - rx, 3), round(ay - ry, 3), 0]
    view1 = node("view1", "View1", children=[
        node("robot_shadow", "Shadow", (0, -1.78, 0), comps=[sprite(own("shadow"), -1)]),
        robot, waving,
        robot_surface("worn", "Worn", "worn", 4, tip="roller_tip"),
        node("grime", "Grime", (rx, ry, 0), comps=[sprite(own("grime"), 5)]),
        robot_surface("suds", "Suds", "suds", 6, tip="shower_tip", active=False),
        robot_surface("lather", "Lather", "lather", 7, tip="brush_tip", active=False),
        robot_surface("foam", "Foam", "foam", 7, mode="Restore", tip="foamer_tip"),
        robot_surface("grease", "Grease", "grease", 8, tip="scraper_tip"),
        robot_surface("dust", "Dust", "dust", 9, tip="duster_tip"),
        chest(),
        node("lamp1", "Lamp1", world(LIGHTS[0]) + (0,), comps=[sprite(own("lamp"), 12, [1, 1, 1, 0])], active=False),
        node("lamp2", "Lamp2", world(LIGHTS[1]) + (0,), comps=[sprite(own("lamp"), 12, [1, 1, 1, 0])], active=False),
        node("eye", "Eye", world((VISOR[0] + VISOR[2] / 2, VISOR[1] + VISOR[3] / 2)) + (0,),
             comps=[sprite(own("eye"), 12, [1, 1, 1, 0])], active=False),
    ])
    switches = node("switches", "Switches", children=[
        node("sw_suds_on", "SudsOn", comps=[comp("Activator", target=ref("suds"))])])

    tools = [
        cleaner("duster", "Duster", "art:tools/duster1", ["dust"], [lvl("Step1Done")], "duster_loop"),
        cleaner("scraper", "Scraper", "art:tools/scraper1", ["grease"], [lvl("Step2Done")], "scraper_loop"),
        cleaner("foamer", "Foamer", "art:tools/foam1", ["foam"], [lvl("Step3Done")], "foam_loop"),
        cleaner("brush", "Brush", "art:tools/brush1", ["lather"], [lvl("Step4Done"), on("sw_suds_on")], "brush_loop"),
        cleaner("shower", "Shower", "art:tools/shower1", ["suds"], [lvl("Step5Done")], "shower_loop"),
        cleaner("roller", "Roller", "art:tools/paint1", ["worn"], [lvl("Step10Done")], "paint_loop"),
        new_glass(),
    ]
    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.74, 0.62, 1), 10)], active=False),
          node("foam_fx", "FoamPuff", comps=[burst_fx((1, 1, 1, 1), 10)], active=False),
          node("glass_fx", "GlassBurst", comps=[burst_fx((0.8, 0.93, 1, 1), 18)], active=False)]
    over = [world(p) for p in [(300, 150), (200, 360), (400, 360), (300, 560), (90, 450), (510, 450), (225, 750),
                               (375, 750)]]
    cols = [spots("step1col", "DustSpots", over, "duster_tip", "dust_fx"),
            spots("step3col", "FoamSpots", over[1:6], "foamer_tip", "foam_fx")]

    drags = ["duster", "scraper", "foamer", "brush", "shower", "roller", "new_glass", "plug"]
    scratches = ["worn", "suds", "lather", "foam", "grease", "dust"]
    icons = ["art:icons/duster1", "art:icons/scraper1", "art:icons/foam1", "art:icons/brush1", "art:icons/shower1",
             "art:icons/paint1", own("icon_hammer"), own("icon_plug"), own("icon_glass_new")]

    def tool_fields(n, tid, col=None):
        f = {"ZoomStep%d" % n: Z_WHOLE, "ToolStep%d" % n: ref(tid, "BasicDrag"),
             "ToolStep%dCameraFollow" % n: ref(tid, "Vorn_CameraFollow")}
        if col:
            f["Step%dCol" % n] = ref(col)
        return f

    f = {
        "levelName": "Level37", "Level_Icon": "art:level_art/level37", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"), "ElectricSfx": ref("electric"),
        "BG_Elements": [ref("backdrop")], "HandTapAnim": ref("tap_hand"),
        **tool_fields(1, "duster", "step1col"),
        **tool_fields(2, "scraper"),
        **tool_fields(3, "foamer", "step3col"),
        "ObjsEnable_3": [], "ObjsDisable_3": [],
        **tool_fields(4, "brush"),
        # The scrub works the foam into the grime: both give way to the dirty lather the brush takes off.
        "ObjsEnable_4": [ref("lather")], "ObjsDisable_4": [ref("foam"), ref("grime")],
        **tool_fields(5, "shower"),
        "ZoomStep6": Z_CHEST, "GlassCol_6": ref("old_glass", "Collider2D"), "GlassIndication_6": ref("glass_hint"),
        "ZoomStep7": Z_CHEST, "ActionCol_7": ref("tap_area"), "WireFix": ref("wire_fix"), "Sparks": ref("sparks"),
        "ZoomStep8": Z_GLASS, "ToolStep8": ref("new_glass", "BasicDrag"),
        "ToolStep8Outline": ref("new_glass", "OutlinePulse"), "handIndication2": ref("hand_hint"),
        **tool_fields(10, "roller"),
        "Light1": ref("lamp1", "SpriteRenderer"), "Light2": ref("lamp2", "SpriteRenderer"),
        "Eye": ref("eye", "SpriteRenderer"), "Robot": ref("robot"), "RobotAnimated": ref("robot_waving"),
    }
    return node("level", "Level37", comps=[comp("Level37", **f)], children=[
        backdrop(own("workshop"), (0, 0.6, 0)), view1, wiring(), hammer(),
        node("tools", "Tools", children=tools), switches] + cols + fx)


def outputs():
    out = {"assets/art/robot/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level37.prefab"] = level37()
    return out


if __name__ == "__main__":
    main(outputs)

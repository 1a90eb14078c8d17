#!/usr/bin/env python3
"""Level 31, the scooter (Level31): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level31.prefab, and its art under assets/art/scooter/.
Written by generate.py.

An old red scooter stands in a workshop: its dust is wiped off, its mud scrubbed away and its rust ground off;
then its loose horn goes back on the leg shield (a tap, or swipes upward) and is welded on with a torch; last,
the body gets fresh red paint and the chrome is polished."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import wiper as common_wiper  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled, find_comp,  # noqa: E402
                    follow_over, hint_sprite, hud_icon, level_surface, main, node, noise, pulse, ref, refs,
                    sparkles, sprite, tool_art, zoom)

own = art_in("scooter")
PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 1000, 760                 # the scooter's canvas: 5 x 3.8 world units, its centre at SCOOTER
SCOOTER = (0, -0.6)
WAIT = 8                         # tools wait off screen to the right (world x), and leave there
TOOL_Y = -1.0                    # the cleaning tools' rail
TOOL_SCALE = 0.62
CLAMP = dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-2.4, ClampY_H=1.2)

# The HUD covers the top fifth of the screen: the framings sit high so the scooter stays below it.
MAIN = zoom(0, -0.3, 4.6)
Z_WHOLE = zoom(0, -0.3, 4.5)     # dust, rust, paint, chrome: the whole scooter
Z_LOW = zoom(0, -0.8, 3.6)       # the mud on the wheels and the lower body
Z_HORN = zoom(1.0, -0.1, 2.6)    # the loose horn on the floorboard and its place on the leg shield
Z_WELD = zoom(1.55, 0.0, 1.7)    # the welding close-up

# Body shapes on the canvas (x right, y down).
COWL = [[70, 560], [48, 470], [80, 380], [170, 312], [330, 286], [480, 296], [580, 340], [622, 430], [612, 560]]
SHIELD = [[726, 562], [756, 380], [770, 232], [798, 152], [850, 140], [884, 182], [868, 332], [852, 470],
          [834, 562]]
FENDER = [[716, 548], [912, 548], [896, 474], [846, 440], [762, 450]]
FLOOR = [560, 500, 236, 64]
REAR, FRONT = (232, 640, 104), (816, 642, 96)   # wheel centre x, y and radius
HORN_SEAT = (842, 262)           # where the horn is welded on the leg shield
HORN_LOOSE = (660, 452)          # the loose horn lying on the floorboard
SEAT = [150, 232, 360, 78]
EXHAUST = [300, 596, 230, 40]


def local(p):
    """A canvas point in the scooter's own space (world units)."""
    return (round((p[0] - W / 2) / PPU, 3), round((H / 2 - p[1]) / PPU, 3))


def world(p):
    x, y = local(p)
    return (round(SCOOTER[0] + x, 3), round(SCOOTER[1] + y, 3))


def poly(name, pts, fill, round_=18, **extra):
    layer = {"name": name, "shape": "polygon", "points": pts, "round": round_}
    layer.update(fill)
    layer.update(extra)
    return layer


def panels(fill, parts=("cowl", "shield", "fender"), **extra):
    """The painted body panels, each filled with `fill`."""
    shapes = {"cowl": (COWL, 30), "shield": (SHIELD, 20), "fender": (FENDER, 18)}
    return [poly(p, shapes[p][0], fill, shapes[p][1], **extra) for p in parts]


def wheel_layers(fill_tyre, fill_hub):
    out = []
    for name, (x, y, r) in (("rear", REAR), ("front", FRONT)):
        out.append({"name": name + " tyre", "shape": "circle", "center": [x, y], "radius": r, **fill_tyre})
        out.append({"name": name + " hub", "shape": "circle", "center": [x, y], "radius": r * 0.5, **fill_hub})
    return out


def silhouette(fill):
    """The whole scooter's outline (wheels, body, seat, floor, steering), every part filled with `fill`."""
    return wheel_layers(fill, fill) + panels(fill) + [
        {"name": "floor", "shape": "roundrect", "rect": FLOOR, "radius": 14, **fill},
        {"name": "seat", "shape": "roundrect", "rect": SEAT, "radius": 38, **fill},
        {"name": "exhaust", "shape": "roundrect", "rect": EXHAUST, "radius": 20, **fill},
        {"name": "column", "shape": "line", "points": [[822, 160], [800, 70]], "width": 34, **fill},
    ]


def on_canvas(comment, layers):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def art():
    a = {}
    chrome = {"gradient": ["purewhite", "lightgrey", "steel"]}
    faded = {"gradient": ["red+55", "red+40"]}
    a["scooter"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "an old scooter seen from the side, its red paint faded to pink: two small wheels, "
                               "a round rear body, the floorboard, the leg shield and the steering column",
                    "layers": [
        {"name": "exhaust", "shape": "roundrect", "rect": EXHAUST, "radius": 20, **chrome,
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "stand", "shape": "line", "points": [[520, 560], [566, 716]], "width": 16, "color": "graphite"},
    ] + [
        layer for name, (x, y, r) in (("rear", REAR), ("front", FRONT)) for layer in (
            {"name": name + " tyre", "shape": "circle", "center": [x, y], "radius": r,
             "gradient": ["graphite+20", "graphite-30"], "outline": {"width": 6, "color": "black"}},
            {"name": name + " tread", "shape": "ring", "center": [x, y], "inner": r - 14, "outer": r - 8,
             "color": "graphite+35"},
            {"name": name + " hub", "shape": "circle", "center": [x, y], "radius": r * 0.5, **chrome,
             "outline": {"width": 5, "color": "steel-40"}},
            {"name": name + " nut", "shape": "circle", "center": [x, y], "radius": 12, "color": "steel-30"})
    ] + panels(faded, outline={"width": 7, "color": "red-45"}) + [
        {"name": "column", "shape": "line", "points": [[822, 160], [800, 70]], "width": 34, "color": "red+45",
         "outline": {"width": 5, "color": "red-45"}},
        {"name": "scratches", "shape": "line", "points": [[160, 420], [260, 380], [330, 410]], "width": 6,
         "color": "red+70"},
        {"name": "scratches 2", "shape": "line", "points": [[780, 300], [820, 360]], "width": 5, "color": "red+70"},
        {"name": "side panel line", "shape": "line", "points": [[120, 470], [560, 470]], "width": 6,
         "color": "red-20/60"},
    ]}
    a["paint"] = on_canvas("fresh glossy red paint on the body panels", panels(
        {"gradient": ["red+20", "red", "red-20"]}, outline={"width": 7, "color": "red-50"}) + [
        {"name": "column", "shape": "line", "points": [[822, 160], [800, 70]], "width": 34, "color": "red",
         "outline": {"width": 5, "color": "red-50"}},
        {"name": "gloss", "shape": "line", "points": [[150, 380], [300, 320], [470, 318]], "width": 16,
         "color": "purewhite/55"},
        {"name": "gloss 2", "shape": "line", "points": [[800, 200], [790, 330]], "width": 12,
         "color": "purewhite/55"},
        {"name": "side panel line", "shape": "line", "points": [[120, 470], [560, 470]], "width": 6,
         "color": "red-40/70"}])
    a["trim"] = on_canvas("the seat, the rubber floor mat, the headlight, the handlebar and the tail light", [
        {"name": "mat", "shape": "roundrect", "rect": FLOOR, "radius": 14, "gradient": ["graphite+30", "graphite"],
         "outline": {"width": 5, "color": "black"}},
        {"name": "ridges", "shape": "line", "points": [[580, 518], [776, 518]], "width": 6, "color": "graphite+50",
         "repeat": {"count": 3, "offset": [0, 14]}},
        {"name": "seat", "shape": "roundrect", "rect": SEAT, "radius": 38,
         "gradient": ["wood-30", "wood-55"], "outline": {"width": 6, "color": "wood-75"}},
        {"name": "seat seam", "shape": "line", "points": [[180, 258], [480, 258]], "width": 5, "color": "wood-15"},
        {"name": "bar", "shape": "line", "points": [[704, 74], [902, 62]], "width": 24,
         "gradient": ["purewhite", "steel"], "outline": {"width": 5, "color": "graphite"}},
        {"name": "grip", "shape": "roundrect", "rect": [680, 56, 56, 36], "radius": 16, "color": "graphite"},
        {"name": "grip 2", "shape": "roundrect", "rect": [884, 44, 56, 36], "radius": 16, "color": "graphite"},
        {"name": "headlight rim", "shape": "circle", "center": [884, 122], "radius": 38, **chrome,
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "headlight", "shape": "circle", "center": [886, 122], "radius": 26,
         "fill": {"type": "radial", "colors": ["purewhite", "yellow+50"]}},
        {"name": "tail light", "shape": "roundrect", "rect": [50, 420, 30, 64], "radius": 12, "color": "red-20",
         "outline": {"width": 4, "color": "graphite"}},
        {"name": "horn bracket", "shape": "roundrect", "rect": [HORN_SEAT[0] - 20, HORN_SEAT[1] - 16, 40, 40],
         "radius": 8, "gradient": ["steel+20", "steel-20"], "outline": {"width": 4, "color": "graphite"}},
    ])
    a["dust"] = on_canvas("a pale film of workshop dust over the whole scooter",
                          silhouette({"fill": noise(["dust+30", "dust+15"], 60, 0.05, 0.93, 311, softness=0.3, octaves=2)}))
    a["mud"] = on_canvas("dark caked mud on the wheels, the floorboard and the lower body",
                         wheel_layers({"fill": noise(["mud", "mud-35"], 18, 0.25, 0.97, 312)},
                                      {"fill": noise(["mud", "mud-35"], 18, 0.25, 0.97, 313)}) + [
        {"name": "lower body", "shape": "polygon", "round": 24, "points": [[60, 470], [620, 470], [620, 560],
                                                                           [910, 560], [910, 600], [60, 600]],
         "fill": noise(["mud-10", "mud-40"], 22, 0.3, 0.97, 314)},
        {"name": "floor", "shape": "roundrect", "rect": FLOOR, "radius": 14,
         "fill": noise(["mud+10", "mud-30"], 16, 0.2, 0.97, 315)},
        {"name": "splashes", "shape": "ellipse", "center": [300, 430], "radii": [30, 18], "color": "mud-20",
         "repeat": {"count": 4, "offset": [90, 8]}},
    ])
    a["rust"] = on_canvas("orange-brown rust eating through the faded paint",
                          panels({"fill": noise(["rust+10", "rust-30"], 34, 0.42, 0.97, 316, softness=0.05)}) + [
        {"name": "streaks", "shape": "line", "points": [[210, 470], [230, 540]], "width": 14, "color": "rust-20",
         "repeat": {"count": 4, "offset": [95, 4]}},
        {"name": "shield patch", "shape": "ellipse", "center": [808, 420], "radii": [34, 70], "color": "rust-10"},
        {"name": "fender patch", "shape": "ellipse", "center": [820, 500], "radii": [60, 26], "color": "rust-25"},
    ])
    a["tarnish"] = on_canvas("dull brown tarnish on the chrome: the hubs, the exhaust, the headlight and the bar", [
        {"name": "hubs", "group": [{"name": n, "shape": "circle", "center": [x, y], "radius": r * 0.5 + 3,
                                    "fill": noise(["grime", "grime-30"], 10, 0.15, 0.92, 318)}
                                   for n, (x, y, r) in (("rear", REAR), ("front", FRONT))]},
        {"name": "exhaust", "shape": "roundrect", "rect": EXHAUST, "radius": 20,
         "fill": noise(["grime", "rust-30"], 12, 0.15, 0.92, 319)},
        {"name": "bar", "shape": "line", "points": [[704, 74], [902, 62]], "width": 28,
         "fill": noise(["grime", "grime-30"], 10, 0.15, 0.92, 320)},
        {"name": "headlight rim", "shape": "ring", "center": [884, 122], "inner": 24, "outer": 42,
         "fill": noise(["grime", "grime-30"], 10, 0.15, 0.92, 321)},
        {"name": "headlight glass", "shape": "circle", "center": [886, 122], "radius": 26, "color": "grime+20/85"},
    ])
    a["horn"] = {"size": [130, 130], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a round chrome scooter horn with a slotted grille and its mounting tab", "layers": [
        {"name": "tab", "shape": "roundrect", "rect": [50, 92, 30, 34], "radius": 6, "color": "steel-20",
         "outline": {"width": 4, "color": "graphite"}},
        {"name": "bell", "shape": "circle", "center": [65, 60], "radius": 50,
         "gradient": ["purewhite", "lightgrey", "steel"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "grille", "shape": "circle", "center": [65, 60], "radius": 32, "color": "graphite+20"},
        {"name": "slots", "shape": "line", "points": [[44, 50], [86, 50]], "width": 6, "color": "steel+30",
         "repeat": {"count": 3, "offset": [0, 10]}},
        {"name": "shine", "shape": "ring", "center": [65, 60], "inner": 40, "outer": 45, "arc": [300, 360],
         "color": "purewhite/80"},
    ]}
    a["weld_glow"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "the white-hot glow of fresh welding",
                      "layers": [{"name": "glow", "shape": "circle", "center": [80, 80], "radius": 78,
                                  "fill": {"type": "radial", "colors": ["purewhite", "yellow/95", "orange/70",
                                                                        "red/0"]}}]}
    a["weld_seam"] = {"size": [130, 130], "pixelsPerUnit": PPU, "comment": "the cooled weld bead round the horn's tab",
                      "layers": [
        {"name": "bead", "shape": "ring", "center": [65, 108], "inner": 18, "outer": 28, "arc": [60, 300],
         "gradient": ["steel+15", "steel-35"], "outline": {"width": 3, "color": "graphite"}},
        {"name": "ripples", "shape": "circle", "center": [44, 112], "radius": 5, "color": "steel+40",
         "repeat": {"count": 5, "offset": [10, 1]}},
    ]}
    a["torch"] = {"size": [260, 560], "pivot": [0.27, 0.965], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a welding torch: copper nozzle up front, a red handle with two brass valves, a hose",
                  "layers": [
        {"name": "torch", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "nozzle", "shape": "line", "points": [[70, 22], [112, 150]], "width": 26,
             "gradient": ["orange+25", "orange-30"]},
            {"name": "neck", "shape": "roundrect", "rect": [96, 140, 56, 60], "radius": 12,
             "gradient": ["steel+20", "steel-20"]},
            {"name": "handle", "shape": "roundrect", "rect": [92, 196, 100, 300], "radius": 42,
             "gradient": ["red+15", "red-25"]},
            {"name": "valve", "shape": "roundrect", "rect": [184, 226, 56, 34], "radius": 12,
             "gradient": ["yellow+20", "yellow-30"]},
            {"name": "valve 2", "shape": "roundrect", "rect": [184, 286, 56, 34], "radius": 12,
             "gradient": ["yellow+20", "yellow-30"]},
            {"name": "hose", "shape": "line", "points": [[142, 490], [150, 548]], "width": 30, "color": "graphite"},
        ]},
        {"name": "grip ribs", "shape": "line", "points": [[108, 360], [176, 360]], "width": 8, "color": "red-40",
         "repeat": {"count": 4, "offset": [0, 26]}},
        {"name": "handle shine", "shape": "roundrect", "rect": [110, 214, 14, 260], "radius": 7,
         "color": "purewhite/45"},
        {"name": "tip", "shape": "circle", "center": [70, 22], "radius": 10, "color": "graphite"},
    ]}
    a["roller"] = tool_art("paint1", [("sky+20", "red+25"), ("blue", "red")], "a roller loaded with red paint")
    a["icon_torch"] = hud_icon(own("torch"), "the welding torch")
    a["icon_roller"] = hud_icon(own("roller"), "the roller of red paint")
    a["shadow"] = {"size": [1100, 140], "pixelsPerUnit": PPU, "comment": "the soft shadow under the scooter",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [550, 70], "radii": [540, 60],
                               "fill": {"type": "radial", "colors": ["black/40", "black/0"]}}]}
    a["workshop"] = {"size": [800, 1400], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                     "comment": "a quiet workshop: a pale wall with a pegboard and a window, a grey concrete floor",
                     "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 800, 960], "gradient": ["white", "lightgrey"]},
        {"name": "window", "shape": "roundrect", "rect": [470, 210, 240, 260], "radius": 14,
         "gradient": ["sky+45", "sky+20"]},
        {"name": "window bars", "shape": "line", "points": [[590, 210], [590, 470]], "width": 12,
         "color": "lightgrey+30"},
        {"name": "pegboard", "shape": "roundrect", "rect": [70, 240, 330, 300], "radius": 12,
         "gradient": ["wood+70", "wood+60"]},
        {"name": "skirting", "shape": "rect", "rect": [0, 930, 800, 30], "color": "steel+35"},
        {"name": "floor", "shape": "rect", "rect": [0, 960, 800, 440], "gradient": ["steel+40", "steel+20"]},
        {"name": "floor seam", "shape": "line", "points": [[0, 1160], [800, 1120]], "width": 4,
         "color": "steel+10/60"},
    ]}
    return a


# ---------------------------------------------------------------- the scene

# A coarse mask is plenty for these large, soft-edged layers, and keeps the level light to run.
surface = level_surface(own, brush_scale=2.4, quality="Low")


def scooter_surface(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, **options)
    find_comp(s, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True  # only the scooter counts
    return s


def lvl(method):
    return bind("level", method, "Level31")


def cleaner(id_, name, art_ref, surfaces, done, loop, frame, pan=(0, 0.2), scale=TOOL_SCALE):
    """A tool waiting off screen at world x WAIT on its rail: input off, its camera follow authored disabled and
    set to the step's framing (pan: how far it may move the view sideways and up or down)."""
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    t = common_wiper(id_, name, art_ref, surfaces, [lvl(done)], loop, (WAIT, 0, 0), scale, CLAMP,
                     collider=(1.4, 2.0, 0, 1.0), limit=0.72, tip_radius=0.22)
    return follow_over(t, size, (round(cx - pan[0], 3), round(cx + pan[0], 3)),
                       (round(cy - pan[1], 3), round(cy + pan[1], 3)))


def rail(id_, name, tool_node, y=TOOL_Y):
    return node(id_, name, (0, y, 0), children=[tool_node])


def spots(id_, name, points, tip, fx):
    """A step's work area: trigger spots over the scooter that puff when the tool's tip first passes."""
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.3), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


def sparks_fx(id_, name, color, rate, speed, gravity, size=(0.03, 0.07), radius=0.05):
    return node(id_, name, comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=rate,
        startLifetime={"min": 0.2, "max": 0.5}, startSpeed={"min": speed[0], "max": speed[1]},
        startSize={"min": size[0], "max": size[1]}, gravity=gravity, radius=radius, coneAngle=80,
        startColor=list(color), startColorMax=[1, 1, 0.85, 1], maxParticles=40, sortingOrder=31)])


def horn_step():
    """The loose horn (tap or swipe it up to its seat), the horn in place, and the welding spot with its glow."""
    start, seat = local(HORN_LOOSE), local(HORN_SEAT)
    delta = [round(seat[0] - start[0], 3), round(seat[1] - start[1], 3), 0]
    loose = node("horn", "LooseHorn", start + (0,), comps=[
        hint_sprite(own("horn"), 8), pulse(), disabled(box(0.7, 0.7)),
        comp("Lvl31TapHorn", Horn=ref("horn"), HornTarget=ref("horn_target"),
             OnComplete=[lvl("HornPlaced_4")]),
        disabled(comp("DragInputController", dragDirection="Vertical", swipeThreshold=40, actionType="Move",
                      target=ref("horn"), targetValue=delta, stepsRequired=3, stepDuration=0.2,
                      easeType="OutQuad", swipeSfx="sound:whoosh", HandIndication=ref("hand"),
                      onFullProgress=[lvl("HornPlaced_4")])),
    ], children=[
        # The swipe hint rides on the loose horn, so it goes with it whichever way the horn is placed.
        node("hand", "Hand", (0.15, -0.1, 0), active=False, comps=[sprite("art:ui/hand", 26)], scale=0.8),
    ])
    loose["transform"]["rotation"] = [0, 0, 35]
    # The spot is the horn's tab, where the torch's flame must rest.
    weld = node("weld", "WeldSpot", (seat[0], round(seat[1] - 0.22, 3), 0), comps=[
        circle(0.22),
        comp("Animator", clips=[{"name": "weld", "length": 1.6, "tracks": [
            {"path": "Glow", "property": "color.a", "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                                             {"time": 1.6, "value": [1, 0, 0, 0]}]},
            {"path": "Glow", "property": "localScale", "keys": [{"time": 0, "value": [0.4, 0.4, 1, 0]},
                                                               {"time": 1.6, "value": [1.1, 1.1, 1, 0]}]}]}],
             states=[{"name": "weld", "clip": "weld"}], defaultState="weld"),
        comp("Lvl31Welder", thisTool=ref("torch", "BasicDrag"), Target=ref("torch_tip"),
             thisParticles=ref("weld_sparks", "ParticleSystem"), targetAnimator=ref("weld", "Animator"),
             OnComplete=[lvl("Step4Done")]),
    ], children=[
        node("glow", "Glow", comps=[sprite(own("weld_glow"), 10, [1, 1, 1, 0])], scale=0.4),
        sparks_fx("weld_sparks", "Sparks", [1, 0.75, 0.25, 1], 40, (0.8, 2.2), 0.6),
    ])
    placed = node("horn_placed", "HornPlaced", seat + (0,), active=False, comps=[sprite(own("horn"), 8)], children=[
        node("seam", "WeldSeam", active=False, comps=[sprite(own("weld_seam"), 9, [1, 1, 1, 0])])])
    target = node("horn_target", "HornTarget", seat + (0,))
    return [loose, target, placed, weld]


def level31():
    body_spots = [local(p) for p in [(160, 420), (360, 360), (540, 420), (800, 300), (820, 480), (300, 520)]]
    low_spots = [local(p) for p in [(232, 640), (816, 642), (400, 540), (660, 530), (850, 520)]]
    rust_spots = [local(p) for p in [(200, 400), (420, 340), (560, 480), (800, 260), (790, 500)]]
    scooter = node("scooter", "Scooter", SCOOTER + (0,), children=[
        node("shadow", "Shadow", (0, -1.86, 0), comps=[sprite(own("shadow"), -1)]),
        node("body", "Body", comps=[sprite(own("scooter"), 1)]),
        scooter_surface("paint", "Paint", "paint", 2, mode="Restore", tip="roller_tip"),
        node("trim", "Trim", comps=[sprite(own("trim"), 3)]),
        scooter_surface("tarnish", "Tarnish", "tarnish", 4, tip="cloth_tip"),
        scooter_surface("rust", "Rust", "rust", 5, tip="grinder_tip"),
        scooter_surface("mud", "Mud", "mud", 6, tip="brush_tip"),
        scooter_surface("dust", "Dust", "dust", 7, tip="duster_tip"),
        spots("step1col", "DustSpots", body_spots, "duster_tip", "dust_fx"),
        spots("step2col", "MudSpots", low_spots, "brush_tip", "mud_fx"),
        spots("step3col", "RustSpots", rust_spots, "grinder_tip", "rust_fx"),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.1, 0), spread=1.5, radius=0.9), "active": False}]),
    ] + horn_step())

    torch = node("torch", "Torch", (WAIT, 0, 0), comps=[
        sprite(own("torch"), 22), disabled(box(0.6, 1.6, offset=(0.15, -1.1))),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=0.6, ClampX_H=2.3, ClampY_L=-1.0, ClampY_H=0.6),
    ], children=[node("torch_tip", "Tip", comps=[circle(0.12)], children=[
        {**sparks_fx("flame", "Flame", [0.45, 0.7, 1, 1], 30, (0.2, 0.5), -0.3, (0.04, 0.08)), "active": False}])],
        scale=0.6)
    roller = cleaner("roller", "Roller", own("roller"), ["paint"], "Step5Done", "paint_loop", Z_WHOLE)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["tarnish"], "Step6Done", "cloth_loop", Z_WHOLE)
    find_comp(cloth, "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    tools = [
        rail("duster_rail", "DusterRail",
             cleaner("duster", "Duster", "art:tools/duster1", ["dust"], "Step1Done", "duster_loop", Z_WHOLE)),
        rail("brush_rail", "BrushRail",
             cleaner("brush", "Brush", "art:tools/brush1", ["mud"], "Step2Done", "brush_loop", Z_LOW, (0.4, 0.1))),
        rail("grinder_rail", "GrinderRail",
             cleaner("grinder", "Grinder", "art:tools/grinder1", ["rust"], "Step3Done", "grinder_loop", Z_WHOLE)),
        node("torch_rail", "TorchRail", (1.65, -0.75, 0), children=[torch]),
        rail("roller_rail", "RollerRail", roller),
        rail("cloth_rail", "ClothRail", cloth),
    ]
    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.85, 0.78, 0.64, 1), 10)], active=False),
          node("mud_fx", "MudChips", comps=[burst_fx((0.42, 0.31, 0.17, 1), 10)], active=False),
          node("rust_fx", "RustFlakes", comps=[burst_fx((0.71, 0.34, 0.16, 1), 10)], active=False)]

    drags = ["duster", "brush", "grinder", "torch", "roller", "cloth"]
    icons = ["art:icons/duster1", "art:icons/brush1", "art:icons/grinder1", own("icon_torch"), own("icon_roller"),
             "art:icons/cloth1"]
    f = {
        "levelName": "Level31", "Level_Icon": "art:level_art/level31", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["dust", "mud", "rust", "paint", "tarnish"], "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "ZoomStep1": Z_WHOLE, "ToolStep1": ref("duster", "BasicDrag"),
        "ToolStep1CameraFollow": ref("duster", "Vorn_CameraFollow"), "Step1Col": ref("step1col"),
        "ZoomStep2": Z_LOW, "ToolStep2": ref("brush", "BasicDrag"),
        "ToolStep2CameraFollow": ref("brush", "Vorn_CameraFollow"), "Step2Col": ref("step2col"),
        "ZoomStep3": Z_WHOLE, "ToolStep3": ref("grinder", "BasicDrag"),
        "ToolStep3CameraFollow": ref("grinder", "Vorn_CameraFollow"), "Step3Col": ref("step3col"),
        "ZoomStep4": Z_HORN, "ZoomStep4B": Z_WELD,
        "HornPulse_4": ref("horn", "OutlinePulse"), "HornCollider_4": ref("horn", "Collider2D"),
        "HornPlaced": ref("horn_placed"), "ToolStep4": ref("torch", "BasicDrag"),
        "HornFireSR": ref("glow", "SpriteRenderer"), "HornWeldSR": ref("seam", "SpriteRenderer"),
        "DisableObjsOnComplete": [ref("weld")], "weldingSparks": ref("flame"), "handIndication": ref("hand"),
        "ZoomStep5": Z_WHOLE, "ToolStep5": ref("roller", "BasicDrag"),
        "ToolStep5CameraFollow": ref("roller", "Vorn_CameraFollow"),
        "ZoomStep6": Z_WHOLE, "ToolStep6": ref("cloth", "BasicDrag"),
        "ToolStep6CameraFollow": ref("cloth", "Vorn_CameraFollow"),
    }
    return node("level", "Level31", comps=[comp("Level31", **f)], children=[
        backdrop(own("workshop"), (0, 0.2, 0)), scooter, node("tools", "Tools", children=tools)] + fx)


def outputs():
    out = {"assets/art/scooter/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level31.prefab"] = level31()
    return out


if __name__ == "__main__":
    main(outputs)

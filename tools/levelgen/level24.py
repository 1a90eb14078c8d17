#!/usr/bin/env python3
"""Level 24, the light aircraft (Level24): its template in the level pack
(assets/packs/level_prefabs_pack/Assets/BundledLevels/Level24.prefab) and its art under assets/art/plane/.
Written by generate.py.

A small propeller plane stands in a hangar, seen from its side, nose to the right, without its tyres and its
propeller. It is dusted, the trash on the floor goes into a bin, the mud is scraped off, it is foamed and rinsed;
behind a fade its faded old paint is gone (the bare primer shows, still wet); it is wiped dry with one of three
wipers, its rust spots are sanded, the body is rolled red and the wings yellow (three rollers each time), its
tyres go onto their axles and last the propeller onto the nose."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import wiper as common_wiper  # noqa: E402
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles,
                    sprite, tool_art, zoom)

own = art_in("plane")
PACK = "assets/packs/level_prefabs_pack"

PPU = 200
W, H = 960, 460                # the plane's canvas
PLANE = (0, 0.4)               # its centre in the world
FLOOR_Y = -0.75                # the hangar floor, under the tyres
WAIT = 10                      # tools wait at local x 10 under their rails (off screen right)
TOOL_RAIL = (1.3, -1.9)
TOOL_SCALE = 0.62
CLAMP = dict(ClampX_L=-2.3, ClampX_H=2.4, ClampY_L=-0.9, ClampY_H=1.6)

MAIN = zoom(0, 0.1, 4.8)
Z_WHOLE = zoom(0, 0.25, 4.4)   # the steps that work on the whole plane
Z_TRASH = zoom(0, -1.2, 3.8)   # the floor in front of it, with the bin
Z_TYRES = zoom(0.75, -0.5, 3.2)
Z_PROP = zoom(1.55, 0.2, 2.6)

# The plane's outline on its canvas (x right, y down).
FUSE = [[40, 150], [90, 168], [300, 178], [520, 150], [700, 146], [800, 165], [870, 190], [902, 225], [882, 262],
        [820, 282], [700, 296], [480, 300], [300, 282], [120, 244], [44, 206]]
FIN = [[40, 152], [66, 34], [134, 34], [212, 178]]
STAB = [[24, 206], [214, 212], [218, 236], [40, 246]]
WING = [[360, 262], [664, 262], [726, 340], [290, 340]]
WINDOWS = [590, 158, 156, 56]
AXLES = [(480, 400), (575, 390), (822, 404)]  # main, far main, nose
TYRE_R = 56
HUB = (916, 225)
# Water drops left by the rinse, scattered over the skin and the wing.
DROPS = [(120, 196), (176, 222), (238, 200), (300, 236), (352, 196), (410, 258), (470, 214), (520, 176), (566, 240),
         (624, 268), (690, 230), (748, 180), (790, 252), (846, 214), (92, 60), (150, 150), (380, 290), (460, 322),
         (540, 300), (610, 326), (680, 300)]               # where the propeller sits on the nose

TRASH = [("paper", "Paper", "paper_ball", (-1.7, -1.35)), ("can", "Can", "can", (-0.8, -1.6)),
         ("wrapper", "Wrapper", "wrapper", (-1.45, -2.25)), ("peel", "Peel", "banana_peel", (-0.35, -2.45)),
         ("leaf", "Leaf", "leaf", (0.25, -1.5))]
BIN_RAIL = (0.4, -1.95, 0)


def world(p):
    """A point of the plane's canvas in world units."""
    return (round(PLANE[0] + (p[0] - W / 2) / PPU, 3), round(PLANE[1] - (p[1] - H / 2) / PPU, 3))


def local(p):
    x, y = world(p)
    return (round(x - PLANE[0], 3), round(y - PLANE[1], 3))


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def poly(name, pts, fill, **extra):
    k, v = fill
    return {"name": name, "shape": "polygon", "points": pts, "round": 8, k: v, **extra}


def airframe(fill, parts=("fuselage", "fin", "stabiliser", "wing")):
    """The plane's surfaces, each filled alike (a layer of paint, dirt or foam over the whole airframe)."""
    shapes = {"fuselage": FUSE, "fin": FIN, "stabiliser": STAB, "wing": WING}
    return [poly(p, shapes[p], fill) for p in parts]


def on_plane(comment, layers, shadow=False):
    d = {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}
    if shadow:
        d["shadow"] = True
    return d


def struts(color):
    return [{"name": "strut %d" % i, "shape": "line", "points": pts, "width": 18, "color": color}
            for i, pts in enumerate([[[470, 330], [480, AXLES[0][1]]], [[560, 322], [575, AXLES[1][1]]],
                                     [[815, 282], [822, AXLES[2][1]]]])]


def windows(glass, frame):
    x, y, w, h = WINDOWS
    return [{"name": "windows", "shape": "roundrect", "rect": WINDOWS, "radius": 22, "gradient": glass,
             "outline": {"width": 6, "color": frame}},
            {"name": "window bar", "shape": "rect", "rect": [x + w // 2 - 5, y, 10, h], "color": frame},
            {"name": "glint", "shape": "line", "points": [[x + 20, y + 40], [x + 44, y + 14]], "width": 8,
             "color": "purewhite/70"}]


def icon(art, comment):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + comment,
            "layers": [{"include": art, "fit": [28, 20, 200, 216]}]}


# Three wipers and, per paint step, three rollers: the same tools in other colours (the roller's colour is the paint's).
WIPERS = [("wiper_0", [], "the blue squeegee"),
          ("wiper_1", [("blue", "green"), ("sky", "green"), ("yellow", "white")], "a green squeegee"),
          ("wiper_2", [("blue", "orange"), ("sky", "yellow"), ("yellow", "red")], "an orange squeegee")]
ROLLERS = {"red": [("roller_red_0", [("sky+20", "red+25"), ("blue", "red")], "a roller loaded with red paint"),
                   ("roller_red_1", [("sky+20", "red+25"), ("blue", "red"), ("yellow", "teal")],
                    "a roller with red paint, teal handle"),
                   ("roller_red_2", [("sky+20", "red+25"), ("blue", "red"), ("yellow", "steel")],
                    "a roller with red paint, grey handle")],
           "yellow": [("roller_yellow_0", [("sky+20", "yellow+30"), ("blue", "yellow"), ("yellow", "blue")],
                       "a roller loaded with yellow paint"),
                      ("roller_yellow_1", [("sky+20", "yellow+30"), ("blue", "yellow"), ("yellow", "green")],
                       "a roller with yellow paint, green handle"),
                      ("roller_yellow_2", [("sky+20", "yellow+30"), ("blue", "yellow"), ("yellow", "pink")],
                       "a roller with yellow paint, pink handle")]}


def art():
    a = {}
    # The setting: a hangar, its big door, a window, a tool cabinet and the concrete floor.
    a["hangar"] = {"size": [360, 500], "pixelsPerUnit": 40, "comment": "a hangar: grey wall, a ribbed door, concrete floor",
                   "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 360, 290], "gradient": ["#DCE4EC", "#C4CFDA"]},
        {"name": "door", "shape": "rect", "rect": [40, 50, 280, 240], "gradient": ["#CBD4DE", "#B7C2CE"]},
        {"name": "door ribs", "shape": "rect", "rect": [40, 70, 280, 4], "color": "#AEB9C6",
         "repeat": {"count": 11, "offset": [0, 20]}},
        {"name": "window", "shape": "roundrect", "rect": [110, 84, 140, 44], "radius": 8, "gradient": ["sky+55", "sky+30"]},
        {"name": "window bars", "shape": "rect", "rect": [144, 84, 4, 44], "color": "#B7C2CE",
         "repeat": {"count": 3, "offset": [35, 0]}},
        {"name": "cabinet", "shape": "roundrect", "rect": [6, 200, 30, 90], "radius": 4, "gradient": ["red+40", "red+20"]},
        {"name": "floor", "shape": "rect", "rect": [0, 290, 360, 210], "gradient": ["#D8D4CC", "#BDB7AC"]},
        {"name": "floor line", "shape": "rect", "rect": [0, 400, 360, 6], "color": "yellow+35"},
    ]}
    a["shadow"] = {"size": [1000, 120], "pixelsPerUnit": PPU, "comment": "the plane's soft shadow on the floor",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [500, 60], "radii": [470, 40],
                               "fill": {"type": "radial", "colors": ["#00000040", "#00000000"]}}]}
    a["primer"] = on_plane("the bare airframe in grey primer: panel lines, rivets, the gear struts", [
        {"name": "airframe", "group": airframe(("gradient", ["white", "lightgrey", "steel+25"])),
         "outline": {"width": 7, "color": "graphite"}},
        {"name": "panel lines", "shape": "line", "points": [[300, 180], [300, 282]], "width": 4, "color": "steel",
         "repeat": {"count": 3, "offset": [180, 0]}},
        {"name": "cowling", "shape": "line", "points": [[800, 166], [800, 284]], "width": 5, "color": "steel-10"},
        {"name": "rivets", "shape": "circle", "center": [330, 200], "radius": 4, "color": "steel",
         "repeat": {"count": 12, "offset": [40, -2]}},
        {"name": "door", "shape": "roundrect", "rect": [430, 184, 90, 96], "radius": 14, "outline": {"width": 4, "color": "steel"},
         "color": "#00000000"},
        *windows(["sky+50", "sky+20"], "graphite"),
        *struts("graphite+20"),
        {"name": "axles", "shape": "circle", "center": list(AXLES[0]), "radius": 14, "color": "graphite"},
        {"name": "far axle", "shape": "circle", "center": list(AXLES[1]), "radius": 12, "color": "graphite"},
        {"name": "nose axle", "shape": "circle", "center": list(AXLES[2]), "radius": 14, "color": "graphite"},
        {"name": "hub", "shape": "roundrect", "rect": [892, 204, 24, 42], "radius": 10, "color": "graphite+10"},
    ], shadow=True)
    a["old_paint"] = on_plane("the old paint: faded chalky blue, peeling to the primer, dull windows", [
        {"name": "paint", "group": airframe(("gradient", ["#A9B8C4", "#93A3B0"]))},
        {"name": "peeling", "group": airframe(("fill", noise(["purewhite"], 16, 0.66, 1, 241, octaves=3, softness=0.03)),
                                              ("fuselage", "wing")), "blend": "erase"},
        {"name": "old stripe", "shape": "line", "points": [[120, 214], [880, 226]], "width": 14, "color": "#C9B89A"},
        *windows(["#8E9AA3", "#6F7C86"], "graphite"),
    ])
    a["rust"] = on_plane("rust spots on the skin", [
        {"name": "rust", "group": airframe(("fill", noise(["rust+5", "rust-35"], 22, 0.62, 0.97, 242, octaves=3,
                                                           softness=0.04)))}])
    a["water"] = on_plane("the rinsed plane dripping wet: a blue sheen and big drops", [
        {"name": "sheen", "group": airframe(("color", "sky+10/55"))},
        *[{"name": "drop %d" % i, "shape": "ellipse", "center": list(c), "radii": [10 + i % 3 * 3, 14 + i % 3 * 4],
           "color": "purewhite/90", "outline": {"width": 4, "color": "blue/70"}} for i, c in enumerate(DROPS)]])
    a["foam"] = on_plane("thick white foam", [
        {"name": "foam", "group": airframe(("fill", {"type": "bubbles", "colors": ["purewhite", "sky+35"],
                                                      "minRadius": 8, "maxRadius": 22, "density": 0.95}))}])
    a["mud"] = on_plane("dried mud splashed over the belly, the wing and the gear", [
        {"name": "belly", "group": [
            poly("belly", [[280, 236], [884, 240], [882, 262], [820, 282], [700, 296], [480, 300], [300, 282]],
                 ("fill", noise(["mud", "mud-35"], 20, 0.38, 0.97, 243, octaves=3, softness=0.05))),
            poly("wing", WING, ("fill", noise(["mud+10", "mud-30"], 20, 0.42, 0.97, 244, octaves=3, softness=0.05)))]},
        *struts("mud-10")])
    a["dust"] = on_plane("a grey-brown dust film with cobweb threads", [
        {"name": "film", "group": airframe(("color", "#B7A17C/88"))},
        {"name": "speckle", "group": airframe(("fill", noise(["dust-25", "grime"], 8, 0.6, 0.8, 245, octaves=2)))},
        {"name": "cobweb", "shape": "line", "points": [[70, 40], [140, 120], [210, 176]], "width": 3,
         "color": "purewhite/80", "repeat": {"count": 3, "offset": [12, 6]}}])
    a["paint_body"] = on_plane("fresh red paint on the fuselage with a white cheat line", [
        poly("fuselage", FUSE, ("gradient", ["red+15", "red", "red-20"]), outline={"width": 7, "color": "red-55"}),
        {"name": "cheat line", "shape": "line", "points": [[100, 222], [884, 232]], "width": 16, "color": "purewhite"},
        {"name": "gloss", "shape": "line", "points": [[320, 184], [760, 160]], "width": 10, "color": "purewhite/45"},
        *windows(["sky+55", "sky+20"], "graphite")])
    a["paint_wings"] = on_plane("fresh yellow paint on the wing and the tail", [
        {"name": "wings", "group": airframe(("gradient", ["yellow+25", "yellow", "orange+10"]), ("fin", "stabiliser", "wing")),
         "outline": {"width": 7, "color": "orange-45"}},
        {"name": "wing stripe", "shape": "line", "points": [[320, 318], [700, 318]], "width": 12, "color": "red"},
        {"name": "fin stripe", "shape": "line", "points": [[70, 70], [140, 70]], "width": 12, "color": "red"}])
    a["tyre"] = {"size": [140, 140], "pixelsPerUnit": PPU, "shadow": True, "comment": "a black tyre on a white hub",
                 "layers": [
        {"name": "tyre", "shape": "circle", "center": [70, 70], "radius": TYRE_R, "gradient": ["graphite+15", "graphite-35"],
         "outline": {"width": 6, "color": "black"}},
        {"name": "tread", "shape": "ring", "center": [70, 70], "inner": TYRE_R - 10, "outer": TYRE_R - 5,
         "color": "graphite+35"},
        {"name": "hub", "shape": "circle", "center": [70, 70], "radius": 24, "gradient": ["purewhite", "lightgrey"],
         "outline": {"width": 4, "color": "steel-20"}},
        {"name": "nuts", "shape": "circle", "center": [70, 56], "radius": 4, "color": "steel-20"}]}
    a["axle_mark"] = {"size": [150, 150], "pixelsPerUnit": PPU, "comment": "where a tyre goes: a dashed yellow ring",
                      "layers": [{"name": "ring", "shape": "ring", "center": [75, 75], "inner": 52, "outer": 62,
                                  "color": "yellow", "outline": {"width": 3, "color": "graphite"}}]}
    a["rack"] = {"size": [620, 90], "pixelsPerUnit": PPU, "shadow": True, "comment": "a low wheeled trolley for the tyres",
                 "layers": [
        {"name": "deck", "shape": "roundrect", "rect": [10, 10, 600, 34], "radius": 12, "gradient": ["orange+20", "orange-15"],
         "outline": {"width": 5, "color": "orange-55"}},
        {"name": "castors", "shape": "circle", "center": [60, 62], "radius": 18, "color": "graphite",
         "repeat": {"count": 2, "offset": [500, 0]}}]}
    prop_blades = [
        {"name": "blade", "shape": "polygon", "points": [[48, 10], [72, 10], [80, 180], [40, 180]], "round": 18,
         "gradient": ["graphite+25", "graphite-20"], "outline": {"width": 5, "color": "black"}},
        {"name": "blade 2", "shape": "polygon", "points": [[40, 200], [80, 200], [72, 370], [48, 370]], "round": 18,
         "gradient": ["graphite-20", "graphite+25"], "outline": {"width": 5, "color": "black"}},
        {"name": "tips", "shape": "roundrect", "rect": [46, 12, 28, 22], "radius": 8, "color": "yellow"},
        {"name": "tips 2", "shape": "roundrect", "rect": [46, 346, 28, 22], "radius": 8, "color": "yellow"},
        {"name": "spinner", "shape": "polygon", "points": [[30, 160], [70, 160], [112, 190], [70, 220], [30, 220]],
         "round": 14, "gradient": ["red+30", "red-20"], "outline": {"width": 5, "color": "red-60"}}]
    a["propeller"] = {"size": [120, 380], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a two-blade propeller with a red spinner, seen from the side", "layers": prop_blades}
    for name, swaps, comment in WIPERS:
        if swaps:
            a[name] = tool_art("wiper1", swaps, comment)
    for rolls in ROLLERS.values():
        for name, swaps, comment in rolls:
            a[name] = tool_art("paint1", swaps, comment)
    for name, _, comment in WIPERS + ROLLERS["red"] + ROLLERS["yellow"]:
        a["icon_" + name] = icon(wiper_art(name), comment)
    a["icon_tyre"] = icon(own("tyre"), "a tyre")
    a["icon_propeller"] = icon(own("propeller"), "the propeller")
    a["lid"] = {"size": [320, 120], "pixelsPerUnit": 300, "shadow": True, "comment": "the bin's closed lid",
                "layers": [{"name": "lid", "shape": "ellipse", "center": [160, 62], "radii": [150, 46],
                            "gradient": ["teal+30", "teal-15"], "outline": {"width": 7, "color": "teal-50"}},
                           {"name": "handle", "shape": "roundrect", "rect": [130, 30, 60, 20], "radius": 10,
                            "color": "teal-35"}]}
    return a


def wiper_art(name):
    """The drawing of a variant tool: wiper_0 is the shared squeegee, the others this level's."""
    return "art:tools/wiper1" if name == "wiper_0" else own(name)


# ---------------------------------------------------------------- scene pieces

# A coarse mask is plenty for these large, soft-edged layers, and keeps the level light to run.
surface = level_surface(own, brush_scale=2.4, quality="Low")


def plane_surface(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, **options)
    find_comp(s, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True  # only the airframe counts
    return s


def cleaner(id_, name, art, surfaces, done, loop, frame=Z_WHOLE, scale=TOOL_SCALE, pan=0.2):
    """A tool waiting off screen at local x WAIT under its rail: input off, its camera follow authored disabled and
    set to the step's framing (pan: how far it may move the view up or down). done: the bindings of its completion."""
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    t = common_wiper(id_, name, art, surfaces, done, loop, (WAIT, 0, 0), scale, CLAMP, collider=(1.4, 2.0, 0, 1.0),
                     limit=0.72, tip_radius=0.22)
    return follow_over(t, size, (cx, cx), (round(cy - pan, 3), round(cy + pan, 3)))


def spots(id_, name, points, tip, fx, active=False):
    """Trigger spots over the plane that puff when the tool's tip first passes; on only during their step."""
    return node(id_, name, active=active, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.32), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep2", "Level24")])
    art = {**sprite("art:items/" + art_name, 12)}
    art["fields"]["shader"] = "sprite_outline"
    return node(tid, name, pos, comps=[
        disabled(box(0.45, 0.45)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.0, ClampY_H=0.4)],
        children=[node(tid + "_art", "Art", comps=[art, pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def trash_bin():
    """The bin waits off screen right under its rail, comes in to local x 0.8 and leaves to world x 10 shut."""
    return node("binrail", "BinRail", BIN_RAIL, children=[
        node("bin", "Dustbin", (WAIT, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin_contents"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.3, children=[
            node("bin_contents", "Contents"),
            node("bin_lid", "Lid", (0, 0.36, 0), comps=[sprite(own("lid"), 16)], active=False),
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.42)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def tyres():
    """The trolley with three tyres waits off screen; each tyre fits its own axle (a ring shows where)."""
    holder_at = (0.75, -1.9)
    xs = [-0.75, 0.0, 0.75]
    items, targets = [], []
    for i, (axle, x) in enumerate(zip(AXLES, xs)):
        tid = "tyre%d" % i
        far = i == 1
        fields = dict(Tool=ref(tid, "BasicDrag"), Target=ref("axle%d" % i), Clip="sound:pop",
                      OnSubComplete=[bind(tid, "DisableAnim", "OutlinePulse")],
                      OnComplete=[bind("level", "TyrePlaced9", "Level24")])
        if far:  # the far main wheel goes behind the wing once it is on
            fields.update(changeLayerOnPlace=True, rend=ref(tid, "SpriteRenderer"), layerNo=-1)
        items.append(node(tid, "Tyre%d" % i, (x, 0.32, 0), comps=[
            hint_sprite(own("tyre"), 22), pulse(), disabled(circle(0.3, trigger=False, presses=True)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.0, ClampX_H=2.6, ClampY_L=-2.6, ClampY_H=0.4),
            comp("PlaceItem", **fields)]))
        ax, ay = world(axle)
        targets.append(node("axle%d" % i, "Axle%d" % i, (ax, ay, 0), comps=[
            sprite(own("axle_mark"), 21), circle(0.14)]))
    holder = node("tyre_holder", "TyreHolder", (WAIT, 0, 0), comps=[sprite(own("rack"), 18)], children=items,
                  active=False)
    return (node("tyre_rail", "TyreRail", holder_at + (0,), children=[holder]),
            node("tyre_targets", "TyreTargets", children=targets, active=False))


def propeller():
    hx, hy = world(HUB)
    fitted = node("prop_fitted", "FittedPropeller", (hx, hy, 0), comps=[sprite(own("propeller"), 12)], children=[
        sparkles("stars", (-2.18, -0.05, 0), spread=1.5, radius=0.8)], active=False)
    # The ring on the nose shows where the propeller goes; it goes once the propeller is on.
    target = node("prop_target", "PropellerTarget", (hx, hy, 0), comps=[
        hint_sprite(own("axle_mark"), 21), pulse(), circle(0.3), comp("Activator", target=ref("prop_target"))],
        active=False, scale=0.8)
    prop = node("propeller", "Propeller", (WAIT, 0, 0), comps=[
        hint_sprite(own("propeller"), 24), pulse(), disabled(box(0.6, 1.9)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=0.4, ClampX_H=2.6, ClampY_L=-1.6, ClampY_H=1.4),
        comp("Lvl24PlacePropeller", Tool=ref("propeller", "BasicDrag"), Target=ref("prop_target"),
             ObjEnable=ref("prop_fitted"), Clip="sound:pop", ClipDelay=0.1,
             OnComplete=[bind("level", "Step10Done", "Level24"), bind("prop_target", "Deactivate", "Activator")])],
        active=False)
    return node("prop_rail", "PropRail", (1.5, -1.2, 0), children=[prop]), target, fitted


def switch(id_, name, target):
    return node(id_, name, comps=[comp("Activator", target=ref(target))])


def level24():
    plane = node("plane", "Plane", PLANE + (0,), children=[
        node("plane_shadow", "Shadow", (0, FLOOR_Y - PLANE[1] + 0.02, 0), comps=[sprite(own("shadow"), -1)]),
        node("primer", "Primer", comps=[sprite(own("primer"), 1)]),
        node("old_paint", "OldPaint", comps=[sprite(own("old_paint"), 2)]),
        plane_surface("paint_body", "PaintBody", "paint_body", 3, mode="Restore", tip="roller_red0_tip"),
        plane_surface("paint_wings", "PaintWings", "paint_wings", 4, mode="Restore", tip="roller_yellow0_tip"),
        plane_surface("rust", "Rust", "rust", 5, tip="sander_tip"),
        plane_surface("water", "Water", "water", 6, tip="wiper0_tip", active=False),
        plane_surface("foam", "Foam", "foam", 7, mode="Restore", tip="foamer_tip"),
        plane_surface("foam_wash", "FoamWash", "foam", 7, tip="shower_tip", active=False),
        plane_surface("mud", "Mud", "mud", 8, tip="scraper_tip"),
        plane_surface("dust", "Dust", "dust", 9, tip="duster_tip"),
    ])
    switches = node("switches", "Switches", children=[
        switch("sw_foam_off", "FoamOff", "foam"), switch("sw_wash_on", "FoamWashOn", "foam_wash"),
        switch("sw_water_on", "WaterOn", "water")])

    def lvl(method):
        return bind("level", method, "Level24")

    tools = [
        node("duster_rail", "DusterRail", TOOL_RAIL + (0,), children=[
            cleaner("duster", "Duster", "art:tools/duster1", ["dust"], [lvl("Step1Done")], "duster_loop", MAIN, pan=0)]),
        node("scraper_rail", "ScraperRail", TOOL_RAIL + (0,), children=[
            cleaner("scraper", "Scraper", "art:tools/scraper1", ["mud"], [lvl("Step3Done")], "scraper_loop")]),
        node("foamer_rail", "FoamerRail", TOOL_RAIL + (0,), children=[
            cleaner("foamer", "Foamer", "art:tools/foam1", ["foam"],
                    [lvl("Step3BDone"), bind("sw_wash_on", "Activate", "Activator"),
                     bind("sw_foam_off", "Deactivate", "Activator")], "foam_loop")]),
        node("shower_rail", "ShowerRail", (TOOL_RAIL[0] - 0.77, TOOL_RAIL[1], 0), children=[
            cleaner("shower", "Shower", "art:tools/shower1", ["foam_wash"],
                    [lvl("Step4Done"), bind("sw_water_on", "Activate", "Activator")], "shower_loop")]),
        node("wiper_rail", "WiperRail", TOOL_RAIL + (0,), children=[
            cleaner("wiper%d" % i, "Wiper%d" % i, wiper_art(n), ["water"], [lvl("Step5Done")], "wiper_loop",
                    scale=TOOL_SCALE + 0.06 * i) for i, (n, _, _) in enumerate(WIPERS)]),
        node("sander_rail", "SanderRail", TOOL_RAIL + (0,), children=[
            cleaner("sander", "Sander", "art:tools/grinder1", ["rust"], [lvl("Step6Done")], "grinder_loop")]),
        node("roller_red_rail", "RollerRedRail", TOOL_RAIL + (0,), children=[
            cleaner("roller_red%d" % i, "RollerRed%d" % i, own(n), ["paint_body"], [lvl("Step7Done")], "paint_loop",
                    scale=TOOL_SCALE - 0.04 + 0.06 * i) for i, (n, _, _) in enumerate(ROLLERS["red"])]),
        node("roller_yellow_rail", "RollerYellowRail", TOOL_RAIL + (0,), children=[
            cleaner("roller_yellow%d" % i, "RollerYellow%d" % i, own(n), ["paint_wings"], [lvl("Step8Done")],
                    "paint_loop", scale=TOOL_SCALE - 0.04 + 0.06 * i) for i, (n, _, _) in enumerate(ROLLERS["yellow"])]),
    ]
    prop_rail, prop_target, prop_fitted = propeller()
    tools.append(prop_rail)
    tyre_rail, tyre_targets = tyres()

    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.74, 0.62, 1), 10)], active=False),
          node("mud_fx", "MudChips", comps=[burst_fx((0.42, 0.31, 0.17, 1), 10)], active=False),
          node("foam_fx", "FoamPuff", comps=[burst_fx((1, 1, 1, 1), 10)], active=False),
          node("drop_fx", "Splash", comps=[burst_fx((0.55, 0.8, 1, 1), 12)], active=False)]
    over = [(150, 200), (330, 220), (520, 200), (700, 190), (840, 225), (480, 300), (620, 310), (100, 110)]
    cols = [spots("step1col", "DustSpots", [world(p) for p in over], "duster_tip", "dust_fx"),
            spots("step3col", "MudSpots", [world(p) for p in [(360, 270), (560, 290), (760, 270), (500, 320)]],
                  "scraper_tip", "mud_fx"),
            spots("step3bcol", "FoamSpots", [world(p) for p in over[:6]], "foamer_tip", "foam_fx"),
            spots("step5col", "DropSpots", [world(p) for p in over], "wiper0_tip", "drop_fx")]

    def variant_set(ids, icons, surfaces, sizes):
        return {"scratchManager": [{"scratchManager": ref(s, "ScratchCardManager"), "brushSizes": [[z, z] for z in sizes]}
                                   for s in surfaces],
                "tool_Sprites": icons, "tool_list": refs(ids, "BasicDrag"), "tool_tips": [ref(t + "_tip") for t in ids]}

    wipers = ["wiper%d" % i for i in range(3)]
    reds = ["roller_red%d" % i for i in range(3)]
    yellows = ["roller_yellow%d" % i for i in range(3)]
    icons = ["art:icons/duster1", "art:icons/bin", "art:icons/scraper1", "art:icons/foam1", "art:icons/shower1",
             own("icon_wiper_0"), "art:icons/grinder1", own("icon_roller_red_0"), own("icon_roller_yellow_0"),
             own("icon_tyre"), own("icon_propeller")]
    drags = (["duster", "scraper", "foamer", "shower"] + wipers + ["sander"] + reds + yellows + ["propeller"] +
             ["tyre%d" % i for i in range(3)] + [t[0] for t in TRASH])
    scratches = ["paint_body", "paint_wings", "rust", "water", "foam", "foam_wash", "mud", "dust"]
    f = {
        "levelName": "Level24", "Level_Icon": "art:level_art/level24", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        # The dust lies over the whole plane, framed as the level opens.
        "ZoomStep1": MAIN, "ToolStep1": ref("duster", "BasicDrag"),
        "ToolStep1CameraFollow": ref("duster", "Vorn_CameraFollow"), "Step1Col": ref("step1col"),
        "ZoomStep2": Z_TRASH, "Dustbin": ref("bin"), "TrashHolder": ref("bin_contents"), "BinClosed": ref("bin_lid"),
        "BinClosedSfx": "sound:pop", "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": len(TRASH),
        "ZoomStep3": Z_WHOLE, "ToolStep3": ref("scraper", "BasicDrag"),
        "ToolStep3CameraFollow": ref("scraper", "Vorn_CameraFollow"), "Step3Col": ref("step3col"),
        "ZoomStep3B": Z_WHOLE, "ToolStep3B": ref("foamer", "BasicDrag"),
        "ToolStep3BCameraFollow": ref("foamer", "Vorn_CameraFollow"), "Step3BCol": ref("step3bcol"),
        "ZoomStep4": Z_WHOLE, "ToolStep4": ref("shower", "BasicDrag"),
        "ToolStep4CameraFollow": ref("shower", "Vorn_CameraFollow"),
        "ObjsDisable_5": [ref("old_paint")],
        "ZoomStep5": Z_WHOLE, "ToolStep5": ref("wiper0", "BasicDrag"),
        "ToolStep5CameraFollow": ref("wiper0", "Vorn_CameraFollow"), "Step5Col": ref("step5col"),
        "wiperUnlock": variant_set(wipers, [own("icon_" + n) for n, _, _ in WIPERS], ["water"], [2.0, 2.6, 3.2]),
        "def_SPos_wiper": [[0, 0, 0]] * 3,
        "wiperColList": [ref(c["id"], "PlayParticlesOnCollision") for c in cols[3]["children"]],
        "ZoomStep6": Z_WHOLE, "ToolStep6": ref("sander", "BasicDrag"),
        "ToolStep6CameraFollow": ref("sander", "Vorn_CameraFollow"),
        "ZoomStep7": Z_WHOLE, "ToolStep7": ref("roller_red0", "BasicDrag"),
        "ToolStep7CameraFollow": ref("roller_red0", "Vorn_CameraFollow"),
        "paint1Unlock": variant_set(reds, [own("icon_" + n) for n, _, _ in ROLLERS["red"]], ["paint_body"],
                                    [2.0, 2.6, 3.2]),
        "def_SPos_paint1": [[0, 0, 0]] * 3,
        "ZoomStep8": Z_WHOLE, "ToolStep8": ref("roller_yellow0", "BasicDrag"),
        "ToolStep8CameraFollow": ref("roller_yellow0", "Vorn_CameraFollow"),
        "paint2Unlock": variant_set(yellows, [own("icon_" + n) for n, _, _ in ROLLERS["yellow"]], ["paint_wings"],
                                    [2.0, 2.6, 3.2]),
        "def_SPos_paint2": [[0, 0, 0]] * 3,
        "ZoomStep9": Z_TYRES, "TyreHolder_9": ref("tyre_holder"), "TyreTarget_9": ref("tyre_targets"),
        "TyreDrags9": refs(["tyre%d" % i for i in range(3)], "BasicDrag"),
        "TyreOutlines9": refs(["tyre%d" % i for i in range(3)], "OutlinePulse"),
        "ZoomStep10": Z_PROP, "ToolStep10": ref("propeller", "BasicDrag"), "Target_10": ref("prop_target"),
        "LastZoom": MAIN,
    }
    floor = node("floor", "Floor", children=[node("trash", "Trash", children=[
        trash_item(t, n, a, (x, y, 0), i) for i, (t, n, a, (x, y)) in enumerate(TRASH)])])
    return node("level", "Level24", comps=[comp("Level24", **f)], children=[
        backdrop(own("hangar"), (0, 0.25, 0)), plane, prop_target, prop_fitted, tyre_targets, floor, trash_bin(),
        tyre_rail, node("tools", "Tools", children=tools), switches] + cols + fx)


def outputs():
    out = {"assets/art/plane/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level24.prefab"] = level24()
    return out


if __name__ == "__main__":
    main(outputs)

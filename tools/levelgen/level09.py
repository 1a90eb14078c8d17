#!/usr/bin/env python3
"""Level 9, the rusty road sign: assets/Levels/Level9.json (Level9) with its art under assets/art/sign/.
Written by generate.py.

The sign: a warning triangle on a post with a heavy foot, in a workshop. Rusty and dirty at the start; brushed,
foamed, rinsed, ground back to bare steel, primed (a fade hides the swap to the primed look), polished, then
painted: white face, red border, the exclamation mark, the stand."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402
from common import (backdrop, bind, box, burst_fx, circle, comp, main, node, ref, refs,  # noqa: E402
                    sprite, zoom)
from common import art_in, follow_over, level_surface, variant_set  # noqa: E402
from common import wiper as common_wiper  # noqa: E402

PPU = 200
FW, FH = 760, 1240           # the whole sign's canvas (3.8 x 6.2 units); its centre is the sign's origin
SIGN_Y = -0.3                # the sign's origin in the world
CX, CY = FW / 2, FH / 2

# Canvas boxes [x, y, w, h] in the sign's pixels (x right, y down): the parts each layer covers.
FULL = [0, 0, FW, FH]
PLATE_BOX = [10, 20, 740, 640]
SYMBOL_BOX = [320, 270, 120, 280]
STAND_BOX = [180, 590, 400, 530]

APEX, LEFT, RIGHT = (380, 60), (50, 640), (710, 640)
CENTROID = (380, (60 + 640 + 640) / 3)


def tri(scale=1.0):
    """The plate's triangle scaled about its centroid."""
    return [[round(CENTROID[0] + (x - CENTROID[0]) * scale, 1), round(CENTROID[1] + (y - CENTROID[1]) * scale, 1)]
            for x, y in (APEX, LEFT, RIGHT)]


def world_of(box_):
    """Local position (sign origin) of a canvas box's centre."""
    x, y, w, h = box_
    return (round((x + w / 2 - CX) / PPU, 4), round((CY - (y + h / 2)) / PPU, 4), 0)


def at(box_, layers):
    """Layers drawn in the sign's pixels, moved into a canvas box."""
    return [{"name": "parts", "offset": [-box_[0], -box_[1]], "group": layers}]


def plate(fill, name="plate"):
    k, v = fill
    return {"name": name, "shape": "polygon", "points": tri(), "round": 34, k: v}


def post(fill, name="post", top=600):
    """The post (from `top` down) and its foot. Layers over the plate start the post under the plate's rim."""
    k, v = fill
    return [{"name": name, "shape": "rect", "rect": [350, top, 60, 1020 - top], k: v},
            {"name": name + " foot", "shape": "roundrect", "rect": [200, 1000, 360, 100], "radius": 26, k: v}]


def silhouette(fill, name):
    """The whole sign (plate, post, foot) filled with one fill: dirt layers lie over all of it."""
    return [{"name": name, "group": post(fill, name + " post") + [plate(fill, name + " plate")]}]


# ---------------------------------------------------------------- art

def sprite_doc(box_, comment, layers, shadow=False):
    d = {"size": [box_[2], box_[3]], "pixelsPerUnit": PPU, "comment": comment, "layers": at(box_, layers)}
    if shadow:
        d["shadow"] = True
    return d


def exclamation(fill):
    k, v = fill
    return [{"name": "bar", "shape": "polygon", "points": [[356, 300], [404, 300], [394, 455], [366, 455]], "round": 10,
             k: v},
            {"name": "dot", "shape": "circle", "center": [380, 505], "radius": 26, k: v}]


def paint_brush(colour, light, comment):
    """A flat paint brush, bristles loaded with paint at the tip (the pivot)."""
    return {"size": [240, 640], "pivot": [0.5, 0.04], "pixelsPerUnit": 200, "shadow": True, "comment": comment,
            "layers": [
        {"name": "tool", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "handle", "shape": "roundrect", "rect": [90, 10, 60, 300], "radius": 30,
             "gradient": ["wood+25", "wood-10"]},
            {"name": "ferrule", "shape": "roundrect", "rect": [60, 300, 120, 110], "radius": 12,
             "gradient": ["steel+45", "steel-10"]},
            {"name": "bristles", "shape": "roundrect", "rect": [62, 405, 116, 170], "radius": 10,
             "gradient": ["wood+45", "wood+20"]},
            {"name": "paint", "shape": "roundrect", "rect": [62, 490, 116, 125], "radius": 18,
             "gradient": [light, colour]},
        ]},
        {"name": "hole", "shape": "circle", "center": [120, 60], "radius": 12, "color": "graphite"},
        {"name": "ferrule ribs", "shape": "rect", "rect": [66, 330, 108, 8], "color": "steel-25",
         "repeat": {"count": 3, "offset": [0, 24]}},
        {"name": "drip", "shape": "roundrect", "rect": [84, 560, 18, 70], "radius": 9, "color": colour},
        {"name": "handle shine", "shape": "roundrect", "rect": [102, 30, 12, 250], "radius": 6, "color": "purewhite/45"},
    ]}


def spray_can(colour, comment):
    """A spray can pointing down, the nozzle at the pivot."""
    return {"size": [260, 620], "pivot": [0.5, 0.03], "pixelsPerUnit": 200, "shadow": True, "comment": comment,
            "layers": [
        {"name": "tool", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "body", "shape": "roundrect", "rect": [40, 20, 180, 440], "radius": 40,
             "gradient": ["red+30", "red-10"]},
            {"name": "cap", "shape": "roundrect", "rect": [70, 450, 120, 90], "radius": 20,
             "gradient": [colour + "+10", colour]},
            {"name": "nozzle", "shape": "roundrect", "rect": [112, 530, 36, 70], "radius": 10, "color": "graphite+30"},
        ]},
        {"name": "label", "shape": "roundrect", "rect": [60, 150, 140, 160], "radius": 14, "color": colour},
        {"name": "label stripe", "shape": "rect", "rect": [60, 215, 140, 24], "color": "red-20"},
        {"name": "shine", "shape": "roundrect", "rect": [64, 50, 20, 380], "radius": 10, "color": "purewhite/45"},
    ]}


def icon(art_name, comment):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": comment,
            "layers": [{"include": "art:sign/" + art_name, "fit": [28, 20, 200, 216]}]}


def art():
    a = {}
    steel = ("gradient", ["steel+70", "steel+30", "steel+55"])
    primer = ("gradient", ["#8E9CAB", "#75838F"])   # matte blue-grey: the white face and the bare steel both read on it
    a["bare_plate"] = sprite_doc(PLATE_BOX, "the sign plate ground back to bright bare steel", [
        {"name": "plate", "outline": {"width": 10, "color": "graphite"}, "group": [plate(steel)]},
        {"name": "brushed", "shape": "polygon", "points": tri(0.96), "round": 30,
         "fill": {"type": "stripes", "colors": ["purewhite/30", "steel-10/30"], "width": 6, "angle": 80}},
        {"name": "gleam", "shape": "polygon", "points": [[300, 200], [360, 130], [420, 180], [250, 520], [190, 520]],
         "round": 20, "color": "purewhite/30"},
        {"name": "bolt", "shape": "circle", "center": [380, 600], "radius": 13, "color": "steel-20",
         "outline": {"width": 4, "color": "graphite"}},
    ], shadow=True)
    a["bare_stand"] = sprite_doc(STAND_BOX, "the post and its heavy foot, bare galvanised steel", [
        {"name": "stand", "outline": {"width": 10, "color": "graphite"}, "group": post(("gradient", ["steel+45", "steel"]))},
        {"name": "post shine", "shape": "rect", "rect": [360, 620, 10, 370], "color": "purewhite/35"},
    ], shadow=True)
    a["primed"] = sprite_doc(FULL, "the whole sign in smooth grey primer", [
        {"name": "sign", "outline": {"width": 10, "color": "graphite"}, "group":
            post(primer, "post") + [plate(primer)]},
        {"name": "sheen", "shape": "polygon", "points": [[300, 200], [360, 130], [420, 180], [250, 520], [190, 520]],
         "round": 20, "color": "purewhite/12"},
        {"name": "bolt", "shape": "circle", "center": [380, 600], "radius": 13, "color": "#66737F",
         "outline": {"width": 4, "color": "graphite"}},
    ])
    a["primed_stand"] = sprite_doc(STAND_BOX, "the post and foot in grey primer", [
        {"name": "stand", "outline": {"width": 10, "color": "graphite"}, "group": post(primer, top=682)},
    ])
    a["rust"] = sprite_doc(FULL, "thick flaking rust all over the sign", [
        {"name": "rust", "group": silhouette(("fill", {
            "type": "noise", "colors": ["rust", "rust-35"], "scale": 34, "octaves": 4, "threshold": 0.18,
            "softness": 0.1, "opacity": 0.97, "seed": 91}), "rust")},
        {"name": "flakes", "group": silhouette(("fill", {
            "type": "noise", "colors": ["rust-50", "orange-30"], "scale": 12, "octaves": 3, "threshold": 0.6,
            "opacity": 0.8, "seed": 92}), "flakes")},
    ])
    a["grime"] = sprite_doc(FULL, "olive road grime streaked over the rust", [
        {"name": "grime", "group": silhouette(("fill", {
            "type": "noise", "colors": ["grime", "grease"], "scale": 50, "octaves": 4, "threshold": 0.45,
            "softness": 0.1, "opacity": 0.9, "seed": 93}), "grime")},
    ])
    a["dirt"] = sprite_doc(FULL, "a film of road dust with clods of dried mud", [
        {"name": "film", "group": silhouette(("color", "dust+20/85"), "film")},
        {"name": "mud", "group": silhouette(("fill", {
            "type": "noise", "colors": ["mud", "mud-30"], "scale": 40, "octaves": 4, "threshold": 0.42,
            "softness": 0.08, "opacity": 0.95, "seed": 94}), "mud")},
    ])
    a["foam"] = sprite_doc(FULL, "white soap foam", [
        {"name": "foam", "group": silhouette(("color", "purewhite/92"), "foam")},
        {"name": "bubbles", "group": silhouette(("fill", {
            "type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 12, "maxRadius": 34,
            "density": 0.85}), "bubbles")},
    ])
    a["overspray"] = sprite_doc(FULL, "sanding dust and overspray left on the fresh primer", [
        {"name": "dust", "group": silhouette(("fill", {
            "type": "noise", "colors": ["dust", "dust-30"], "scale": 26, "octaves": 3, "threshold": 0.35,
            "softness": 0.1, "opacity": 0.92, "seed": 95}), "dust")},
    ])
    a["white_face"] = sprite_doc(PLATE_BOX, "the sign's white face", [
        {"name": "face", "shape": "polygon", "points": tri(0.93), "round": 30, "gradient": ["purewhite", "white"]},
    ])
    border = [{"name": "outer", "shape": "polygon", "points": tri(0.93), "round": 30, "gradient": ["red+10", "red-15"]},
              {"name": "inner", "shape": "polygon", "points": tri(0.68), "round": 18, "color": "black", "blend": "erase"}]
    a["red_border"] = sprite_doc(PLATE_BOX, "the red border of the warning triangle", [
        {"name": "border", "group": border}])
    a["red_border_outline"] = sprite_doc(PLATE_BOX, "where the red border goes: a dashed yellow guide", [
        {"name": "outer guide", "shape": "polygon", "points": tri(0.93), "round": 30, "color": "yellow/0",
         "outline": {"width": 8, "color": "yellow"}},
        {"name": "inner guide", "shape": "polygon", "points": tri(0.68), "round": 18, "color": "yellow/0",
         "outline": {"width": 8, "color": "yellow"}},
    ])
    a["symbol"] = sprite_doc(SYMBOL_BOX, "the black exclamation mark", [
        {"name": "mark", "group": exclamation(("color", "graphite-40"))}])
    a["symbol_outline"] = sprite_doc(SYMBOL_BOX, "where the mark goes: a yellow guide", [
        {"name": "guide", "group": exclamation(("color", "yellow/0")), "outline": {"width": 8, "color": "yellow"}}])
    a["stand_paint"] = sprite_doc(STAND_BOX, "the post and foot in fresh dark paint", [
        {"name": "stand", "outline": {"width": 10, "color": "graphite-30"}, "group":
            post(("gradient", ["graphite+35", "graphite"]), top=682)},
        {"name": "post shine", "shape": "rect", "rect": [360, 692, 10, 300], "color": "purewhite/40"},
        {"name": "foot shine", "shape": "rect", "rect": [220, 1010, 320, 10], "color": "purewhite/30"},
    ])
    # The framings show pixels x 72-188, y 95-305 of it (24 px a unit, its centre at the world's (0, -0.6)).
    a["workshop"] = {"size": [260, 400], "pixelsPerUnit": 24,
                     "comment": "a workshop: pegboard wall with hanging tools, a window, a concrete floor",
                     "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 260, 400], "gradient": ["#E3ECF3", "#CCDAE6"]},
        {"name": "pegboard", "shape": "roundrect", "rect": [40, 92, 72, 86], "radius": 4,
         "gradient": ["wood+50", "wood+35"]},
        {"name": "holes", "shape": "circle", "center": [46, 98], "radius": 1.2, "color": "wood+10/60",
         "repeat": {"count": 11, "offset": [6, 0]}},
        {"name": "holes 2", "shape": "circle", "center": [46, 168], "radius": 1.2, "color": "wood+10/60",
         "repeat": {"count": 11, "offset": [6, 0]}},
        {"name": "hanging wrench", "shape": "roundrect", "rect": [78, 108, 5, 40], "radius": 2.5, "color": "steel+25"},
        {"name": "hanging hammer", "shape": "roundrect", "rect": [92, 110, 4, 38], "radius": 2, "color": "wood"},
        {"name": "hammer head", "shape": "roundrect", "rect": [86, 106, 16, 7], "radius": 2, "color": "steel+10"},
        {"name": "window", "shape": "roundrect", "rect": [152, 96, 44, 60], "radius": 4,
         "gradient": ["sky+60", "sky+30"]},
        {"name": "window bar", "shape": "rect", "rect": [172, 96, 4, 60], "color": "white"},
        {"name": "window sill", "shape": "rect", "rect": [148, 156, 52, 4], "color": "white"},
        {"name": "bench", "shape": "rect", "rect": [0, 204, 100, 8], "gradient": ["wood+25", "wood"]},
        {"name": "bench leg", "shape": "rect", "rect": [84, 212, 6, 38], "color": "wood-15"},
        {"name": "floor", "shape": "rect", "rect": [0, 250, 260, 150], "gradient": ["#C5CCD3", "#AAB2BA"]},
        {"name": "floor line", "shape": "rect", "rect": [0, 249, 260, 3], "color": "#B6BEC6"},
        {"name": "shadow", "shape": "ellipse", "center": [130, 251], "radii": [24, 3], "color": "black/22"},
    ]}
    for name, colour, light in (("brush_white", "white", "purewhite"), ("brush_red", "red", "red+15"),
                                ("brush_black", "graphite-40", "graphite-20"), ("brush_dark", "graphite", "graphite+30")):
        a[name] = paint_brush(colour, light, "a paint brush loaded with %s paint" % colour)
        a["icon_" + name] = icon(name, "HUD icon: the %s paint brush" % colour)
    a["spray_white"] = spray_can("white", "a can of white spray paint")
    a["icon_spray_white"] = icon("spray_white", "HUD icon: the white spray can")
    return a


def level_icon():
    return {"size": [270, 480], "pixelsPerUnit": 24, "comment": "stretched to fill the screen; soft shapes survive the "
            "scaling", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#E9F1F8", "#CFDDEA"]},
        {"name": "glow", "shape": "circle", "center": [200, 80], "radius": 110,
         "fill": {"type": "radial", "colors": ["purewhite/45", "purewhite/0"]}},
        {"name": "sign", "shape": "polygon", "points": [[135, 120], [60, 260], [210, 260]], "round": 10,
         "color": "red", "opacity": 0.35},
        {"name": "floor", "shape": "rect", "rect": [0, 400, 270, 80], "gradient": ["#CFDDEA/0", "#B7C7D6"]},
    ]}


# ---------------------------------------------------------------- the scene

art_ref = art_in("sign")


def layer(id_, name, art_name, order, box_=FULL, active=True, children=()):
    return node(id_, name, world_of(box_), comps=[sprite(art_ref(art_name), order)], active=active,
                children=children)


surface = level_surface(art_ref, pos=world_of(FULL), brush_scale=2.2)


WAIT_X = 6.5        # every tool waits off screen to the right and leaves to local x -10
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-2.8, ClampY_H=2.5)
PLATE_CLAMP = dict(ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-0.1, ClampY_H=2.5)
STAND_CLAMP = dict(ClampX_L=-0.9, ClampX_H=0.9, ClampY_L=-2.8, ClampY_H=-0.2)

WHOLE = zoom(0, 0.35, 4.4)                       # the whole sign, HUD and popup clear of it
MAIN = zoom(0, 0.35, 4.4)
PLATE = zoom(0, 1.1, 3.5)                        # the plate fills the width
STAND = zoom(0, -0.9, 2.7)                       # the post and its foot, the plate above


def tool(id_, name, art, y, surfaces, done, loop, framing, clamp=CLAMP, rotate=None, x=WAIT_X):
    """A tool waiting off screen, input off, its camera follow authored disabled and set to its step's framing."""
    extra = []
    if rotate:
        # The tool leans from one side to the other as it crosses the sign.
        extra = [comp("Vorn_Clamp", Vorn=ref(id_, "BasicDrag"), **clamp),
                 comp("Vorn_ToolRotate", Tool=ref(id_, "BasicDrag"), Clamp=ref(id_, "Vorn_Clamp"),
                      MinAngle=[0, 0, rotate], MaxAngle=[0, 0, -rotate], rotationSpeed=8)]
    t = common_wiper(id_, name, art, surfaces, [bind("level", done)], loop, (x, y, 0), TOOL_SCALE, clamp,
                     collider=(1.2, 1.8, 0, 0.9), extra=extra)
    (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
    return follow_over(t, size, (cx, cx), (cy, cy))


# Variant steps: (step, key, set field, kind's arts, surfaces, done, loop, framing, tool y, clamp)
VARIANTS = [
    (1, "brush", "BrushStep1", ["art:tools/brush5", "art:tools/brush6", "art:tools/brush7"],
     ["art:icons/brush5", "art:icons/brush6", "art:icons/brush7"], ["dirt"], "Step1Done", "brush_loop", WHOLE, -1.0),
    (2, "foam", "FoamUnlock", ["art:tools/foam2", "art:tools/foam1", "art:tools/insectspray"],
     ["art:icons/foam2", "art:icons/foam1", "art:icons/insectspray"], ["foam"], "Step2Done", "foam_loop", WHOLE, -1.0),
    (3, "shower", "showerUnlock", ["art:tools/shower2", "art:tools/shower1", "art:tools/blower1"],
     ["art:icons/shower2", "art:icons/shower1", "art:icons/blower1"], ["foam3"], "Step3Done", "shower_loop", WHOLE,
     -1.0),
    (6, "cloth", "clothUnlock", ["art:tools/cloth1", "art:tools/sponge1", "art:tools/duster1"],
     ["art:icons/cloth1", "art:icons/sponge1", "art:icons/duster1"], ["overspray"], "Step6Done", "cloth_loop", WHOLE,
     -1.0),
    (7, "paint", "paintUnlock1", ["art:tools/paint1", art_ref("brush_white"), art_ref("spray_white")],
     ["art:icons/paint1", art_ref("icon_brush_white"), art_ref("icon_spray_white")], ["white_face"], "Step7Done",
     "paint_loop", PLATE, 0.6),
]
BRUSH_SIZES = (2.2, 2.6, 3.0)


def level9():
    # Contact spots: dirt puffs under the brush, sparks under the grinder, dust under the cloth.
    spots_whole = [(-0.9, 0.4), (0.0, 1.6), (0.9, 0.4), (0.0, 0.6), (0.0, -1.0), (0.0, -2.2)]

    def spots(id_, name, target, fx, list_name=None):
        return node(id_, name, (0, SIGN_Y, 0), children=[
            node("%s%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
                circle(0.35, trigger=True),
                comp("PlayParticlesOnCollision", Target=ref(target), ParticlePrefab=ref(fx))])
            for i, (x, y) in enumerate(spots_whole)])

    brushcols = spots("brushcols", "BrushCols", "brush_0_tip", "dirt_fx")
    grindercols = spots("grindercols", "GrinderCols", "grinder_tip", "spark_fx")
    clothcols6 = spots("clothcols6", "ClothCols6", "cloth_0_tip", "dust_fx")
    # The shower's splash zone over the sign.
    clothcols = node("clothcols", "ClothCols", (0, SIGN_Y, 0), comps=[box(3.6, 6, trigger=True, presses=False)])

    after_paint = layer("after_paint", "AfterPaint", "primed", 2, active=False, children=[
        common.surface("overspray", "Overspray", None, order=4, art=art_ref("overspray"), brush_scale=2.2,
                       tip="cloth_0_tip")])
    outline_border = node("red_border_outline", "RedBorderOutline", world_of(PLATE_BOX),
                          comps=[sprite(art_ref("red_border_outline"), 6)])
    outline_sign = node("sign_outline", "SignOutline", world_of(SYMBOL_BOX),
                        comps=[sprite(art_ref("symbol_outline"), 7)])
    sign = node("sign", "Sign", (0, SIGN_Y, 0), children=[
        layer("stand_bare", "StandWithNoPaint", "bare_stand", 0, STAND_BOX),
        layer("after_rust", "AfterRust", "bare_plate", 1, PLATE_BOX),
        after_paint,
        layer("stand", "Stand", "primed_stand", 1, STAND_BOX, active=False),
        surface("stand_paint", "StandToPaint", "stand_paint", 3, pos=world_of(STAND_BOX), mode="Restore",
                active=False, tip="stand_brush_tip", brush_scale=1.6),
        surface("white_face", "WhiteBgToPaint", "white_face", 3, pos=world_of(PLATE_BOX), mode="Restore",
                active=False, tip="paint_0_tip"),
        surface("red_border", "RedBorder", "red_border", 4, pos=world_of(PLATE_BOX), mode="Restore",
                active=False, tip="border_brush_tip", brush_scale=1.8),
        surface("symbol", "Symbol", "symbol", 5, pos=world_of(SYMBOL_BOX), mode="Restore", active=False,
                tip="symbol_brush_tip", brush_scale=1.4),
        surface("paint_apply", "PaintApplyLayer", "primed", 5, mode="Restore", active=False, tip="roller_tip"),
        surface("rust", "Rust", "rust", 6, tip="grinder_tip"),
        layer("grime", "BeforeFoamLayer", "grime", 7),
        surface("dirt", "Dirt", "dirt", 8, tip="brush_0_tip"),
        surface("foam", "FoamLayer", "foam", 9, mode="Restore", active=False, tip="foam_0_tip"),
        surface("foam3", "FoamLayer3", "foam", 9, active=False, tip="shower_0_tip"),
        outline_border, outline_sign,
    ])

    tools = []
    fields = {}
    drags = []
    icons = {}
    for step, key, set_name, arts, icon_arts, surfs, done, loop, framing, y in VARIANTS:
        clamp = PLATE_CLAMP if framing is PLATE else CLAMP
        ids, set_tools, fields[set_name] = variant_set(
            key, arts, surfs, lambda t, n, a: tool(t, n, a, y, surfs, done, loop, framing, clamp), BRUSH_SIZES,
            icon_arts, sep="_")
        tools += set_tools
        drags += ids
        icons[step] = icon_arts[0]
        fields["ToolStep%d" % step] = ref(ids[0], "BasicDrag")
        fields["ToolStep%dFollow" % step] = ref(ids[0], "Vorn_CameraFollow")
    # The steps without variants: (step, id, name, art, icon, surfaces, done, loop, framing, y, clamp, rotate)
    singles = [
        (4, "grinder", "Grinder", "art:tools/grinder1", "art:icons/grinder1", ["rust"], "Step4Done", "grinder_loop",
         WHOLE, -1.0, CLAMP, 25),
        (5, "roller", "Roller", "art:tools/paint1", "art:icons/paint1", ["paint_apply"], "Step5Done", "paint_loop",
         WHOLE, -1.0, CLAMP, 20),
        (8, "border_brush", "BorderBrush", art_ref("brush_red"), art_ref("icon_brush_red"), ["red_border"],
         "Step8Done", "paint_loop", PLATE, 0.6, PLATE_CLAMP, None),
        (9, "symbol_brush", "SymbolBrush", art_ref("brush_black"), art_ref("icon_brush_black"), ["symbol"],
         "Step9Done", "paint_loop", PLATE, 0.6, PLATE_CLAMP, None),
        (10, "stand_brush", "StandBrush", art_ref("brush_dark"), art_ref("icon_brush_dark"), ["stand_paint"],
         "Step10Done", "paint_loop", STAND, -2.0, STAND_CLAMP, None),
    ]
    for step, tid, name, art_name, icon_art, surfs, done, loop, framing, y, clamp, rotate in singles:
        tools.append(tool(tid, name, art_name, y, surfs, done, loop, framing, clamp, rotate))
        drags.append(tid)
        icons[step] = icon_art
        fields["ToolStep%d" % step] = ref(tid, "BasicDrag")
        fields["ToolStep%dFollow" % step] = ref(tid, "Vorn_CameraFollow")
    fields["ToolStep4Rotate"] = ref("grinder", "Vorn_ToolRotate")
    fields["ToolStep5Rotate"] = ref("roller", "Vorn_ToolRotate")

    framings = {1: WHOLE, 2: WHOLE, 3: WHOLE, 4: WHOLE, 5: WHOLE, 6: WHOLE, 7: PLATE, 8: PLATE, 9: PLATE, 10: STAND}
    for n, z in framings.items():
        fields["ZoomStep%d" % n] = z
    scratches = ["dirt", "foam", "foam3", "rust", "paint_apply", "overspray", "white_face", "red_border", "symbol",
                 "stand_paint"]
    f = {
        "levelName": "Level9", "Level_Icon": "art:bg/level_9", "Level_BG": "sound:music_level2",
        "ToolIcons": [icons[n] for n in range(1, 11)],
        "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "BrushCols": ref("brushcols"), "dirtColList": refs(["brushcols%d" % i for i in range(6)],
                                                           "PlayParticlesOnCollision"),
        "FoamLayer": ref("foam"),
        "ClothCols": ref("clothcols"), "BeforeFoamLayer": ref("grime"), "FoamLayer3": ref("foam3"),
        "GrinderCols": ref("grindercols"),
        "PaintApplyLayer": ref("paint_apply"), "AfterRust": ref("after_rust"),
        "AfterPaint": ref("after_paint"), "Stand": ref("stand"), "ClothCols6": ref("clothcols6"),
        "clothColList": refs(["clothcols6%d" % i for i in range(6)], "PlayParticlesOnCollision"),
        "WhiteBgToPaint": ref("white_face"),
        "RedBorder": ref("red_border"), "RedBorderOutline": ref("red_border_outline", "SpriteRenderer"),
        "Sign": ref("symbol"), "SignOutline": ref("sign_outline", "SpriteRenderer"),
        "StandToPaint": ref("stand_paint"), "StandWithNoPaint": ref("stand_bare"),
    }
    f.update(fields)
    fx = [node("dirt_fx", "DirtPuff", comps=[burst_fx((0.55, 0.42, 0.28, 1), 10)], active=False),
          node("spark_fx", "Sparks", comps=[burst_fx((1, 0.75, 0.3, 1), 12)], active=False),
          node("dust_fx", "DustPuff", comps=[burst_fx((0.85, 0.82, 0.76, 1), 10)], active=False)]
    return node("level", "Level9", comps=[comp("Level9", **f)], children=[
        backdrop(art_ref("workshop"), (0, -0.6, 0)), sign, brushcols, grindercols, clothcols6, clothcols,
        node("tools", "Tools", children=tools)] + fx)


def outputs():
    out = {"assets/art/sign/%s.json" % name: doc for name, doc in art().items()}
    out["assets/art/bg/level_9.json"] = level_icon()
    out["assets/Levels/Level9.json"] = level9()
    return out


if __name__ == "__main__":
    main(outputs)

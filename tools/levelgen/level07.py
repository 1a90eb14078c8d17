#!/usr/bin/env python3
"""Level 7, the muddy bicycle helmet: assets/Levels/Level7.json (Level7Updated, shipped) and Level7_Classic.json
(Level7, the first build, played by the tests), the mud-piece prefab under assets/prefabs/level07/ and the art
under assets/art/helmet/ (the setting under art:bg). Written by generate.py."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (backdrop, bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite, main,  # noqa: E402
                    node, pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
W, H = 900, 560             # the helmet's canvas: 4.5 x 2.8 world units, its centre on the helmet
SUBJECT_Y = 0.3             # the helmet's centre; the HUD covers the top of the screen, the popup the bottom
TOOL_Y = -2.0               # tools stop here, their tips under the rim
WAIT_X = 6.5                # off screen to the right
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-2.2, ClampY_H=1.9)
MAIN = zoom(0, 0.2, 4.6)    # the whole helmet: 4.35 of the view's 5.2 units
WHOLE = zoom(0, 0.15, 4.3)  # a step on the whole helmet: it spans 90 % of the view's width
CLOSE = 3.0                 # a close-up that follows the tool along the helmet
CLOSE_PAN = 0.55            # ... its centre stays within this of the middle, so the view never leaves the helmet
PEAK = zoom(-1.25, 0.15, 1.8)  # the peak at the front, come loose from the shell, and the glue bottle below it
HEAD_X, HEAD_Y = 0.007595444, 0.8253995  # where the mud component puts a scraper's blade back at each hit
SCRAPERS = ["scraper1", "scraper2", "grinder1"]
ART_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "art")


def px(x, y):
    """A point of the helmet's canvas in world units from its centre."""
    return round((x - W / 2) / PPU, 3), round((H / 2 - y) / PPU, 3)


art_ref = art_in("helmet")


# ---------------------------------------------------------------- art

SHELL = [[78, 400], [66, 330], [96, 250], [166, 170], [264, 112], [384, 80], [504, 76], [624, 98], [734, 152],
         [822, 232], [872, 312], [880, 372], [852, 410], [760, 422], [600, 432], [400, 442], [220, 432], [116, 420]]
PEAK_SHAPE = [[14, 290], [120, 236], [178, 246], [196, 278], [60, 330]]
RIM = [[84, 396], [220, 420], [400, 430], [600, 420], [760, 410], [856, 396], [852, 414], [760, 428], [600, 440],
       [400, 450], [220, 440], [104, 424]]
LOWER = [[70, 340], [300, 380], [560, 376], [876, 330], [880, 372], [852, 410], [600, 434], [400, 444], [116, 422]]
VENTS = [(250, 196, -38), (372, 148, -22), (500, 136, 0), (628, 160, 20), (744, 228, 38)]


def silhouette(fill, name):
    """The helmet's hard parts as layers filled with `fill` (a fill key and value): shell, rim and peak."""
    k, v = fill
    return [
        {"name": name + " shell", "shape": "polygon", "points": SHELL, "round": 10, k: v},
        {"name": name + " rim", "shape": "polygon", "points": RIM, "round": 6, k: v},
        {"name": name + " peak", "shape": "polygon", "points": PEAK_SHAPE, "round": 12, k: v},
    ]


def lower(fill, name, peak=True):
    """The rim, the lower shell and the peak, where mud and grass stains sit."""
    k, v = fill
    layers = [
        {"name": name + " lower shell", "shape": "polygon", "points": LOWER, "round": 8, k: v},
        {"name": name + " rim", "shape": "polygon", "points": RIM, "round": 6, k: v},
    ]
    if peak:
        layers.append({"name": name + " peak", "shape": "polygon", "points": PEAK_SHAPE, "round": 12, k: v})
    return layers


def noise(*fill, **options):
    """A noise fill as the ("fill", ...) pair the shape makers take."""
    return "fill", common_noise(*fill, early_octaves=True, **options)


def layer_doc(comment, layers, shadow=False):
    d = {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}
    if shadow:
        d["shadow"] = True
    return d


def helmet_layers():
    vents = [{"name": "vent %d" % i, "shape": "roundrect", "rect": [x - 54, y - 20, 108, 40], "radius": 20,
              "rotation": r, "gradient": ["graphite", "graphite+25"], "outline": {"width": 5, "color": "red-45"}}
             for i, (x, y, r) in enumerate(VENTS)]
    return [
        {"name": "straps", "shape": "line", "points": [[262, 432], [336, 520], [520, 436]], "width": 16,
         "color": "graphite", "outline": {"width": 3, "color": "graphite-40"}},
        {"name": "buckle", "shape": "roundrect", "rect": [310, 500, 56, 40], "radius": 10, "gradient": ["graphite+40", "graphite+10"],
         "outline": {"width": 4, "color": "graphite-40"}},
        {"name": "shell", "outline": {"width": 10, "color": "graphite"}, "group": [
            {"name": "shell", "shape": "polygon", "points": SHELL, "round": 10, "gradient": ["red+30", "red", "red-18"]},
            {"name": "rim", "shape": "polygon", "points": RIM, "round": 6, "gradient": ["graphite+30", "graphite"]},
        ]},
        {"name": "stripe", "shape": "line", "points": [[116, 346], [300, 252], [520, 222], [700, 262], [846, 336]],
         "width": 34, "color": "yellow", "outline": {"width": 5, "color": "orange-30"}},
    ] + vents + [
        {"name": "peak", "shape": "polygon", "points": PEAK_SHAPE, "round": 12, "gradient": ["blue+30", "blue"],
         "outline": {"width": 8, "color": "graphite"}},
        {"name": "reflector", "shape": "roundrect", "rect": [826, 300, 34, 64], "radius": 12, "gradient": ["orange+30", "orange"],
         "outline": {"width": 4, "color": "orange-45"}},
        {"name": "shell shine", "shape": "ellipse", "center": [430, 112], "radii": [150, 20], "rotation": -6,
         "color": "purewhite/40"},
        {"name": "pad", "shape": "line", "points": [[130, 410], [300, 430], [560, 428], [820, 402]], "width": 6,
         "color": "sky+30/80"},
    ]


def art():
    a = {}
    a["helmet"] = layer_doc("a red bicycle helmet seen from the side: vents along the shell, a yellow stripe, a blue "
                            "peak at the front, the chin strap and its buckle", helmet_layers(), shadow=True)
    a["dust"] = layer_doc("a grey-brown film of dried dust all over the helmet, thick in patches", [
        {"name": "film", "group": silhouette(("color", "dust+25/72"), "film")},
        {"name": "patches", "group": silhouette(noise(["dust+5", "dust-20"], 60, 0.42, 0.95, 71, softness=0.14), "patches")},
        {"name": "specks", "group": silhouette(noise(["dust-30", "grime"], 9, 0.62, 0.75, 77, octaves=2), "specks")}])
    a["wet_mud"] = layer_doc("wet brown mud smeared over the shell, thickest low down", [
        {"name": "smears", "group": silhouette(noise(["mud+10", "mud-30"], 110, 0.42, 0.95, 72, softness=0.12), "smears")},
        {"name": "low mud", "group": lower(noise(["mud", "mud-40"], 60, 0.3, 0.96, 73, softness=0.12), "low mud")},
        {"name": "wet glints", "shape": "ellipse", "center": [300, 330], "radii": [40, 9], "rotation": -10,
         "color": "purewhite/35", "repeat": {"count": 4, "offset": [140, -30]}}])
    a["foam"] = layer_doc("white soap foam", [
        {"name": "foam", "group": silhouette(("color", "purewhite/94"), "base")},
        {"name": "bubbles", "group": silhouette(("fill", {"type": "bubbles", "colors": ["purewhite/90", "sky+40"],
                                                          "minRadius": 10, "maxRadius": 30, "density": 0.85}), "bubbles")}])
    a["lather"] = layer_doc("foam worked in: a brown-grey lather full of dirt", [
        {"name": "lather", "group": silhouette(("color", "#C9B38E/93"), "base")},
        {"name": "dirt", "group": silhouette(noise(["dust", "mud+10"], 50, 0.5, 0.65, 74), "dirt")},
        {"name": "bubbles", "group": silhouette(("fill", {"type": "bubbles", "colors": ["#EDE2CB/85", "mud+30"],
                                                          "minRadius": 8, "maxRadius": 24, "density": 0.8}), "bubbles")}])
    # Not on the peak: the loose peak and its gap stay in plain view for the glue.
    a["stains"] = layer_doc("grime scuffs and grass stains on the lower shell and the rim", [
        {"name": "grime", "group": lower(noise(["grime", "grease+15"], 34, 0.32, 0.93, 75), "grime", peak=False)},
        {"name": "grass", "group": lower(noise(["green-45", "grime"], 22, 0.62, 0.9, 76, octaves=3), "grass", peak=False)}])
    a["shine"] = layer_doc("polish: gloss streaks and sparkles the cloth brings out", [
        {"name": "gloss", "shape": "ellipse", "center": [470, 150], "radii": [210, 34], "rotation": -26,
         "fill": {"type": "radial", "colors": ["purewhite/80", "purewhite/0"]}},
        {"name": "peak gloss", "shape": "ellipse", "center": [96, 270], "radii": [50, 14], "rotation": -26, "color": "purewhite/60"},
        {"name": "rim gloss", "shape": "line", "points": [[130, 410], [400, 436], [830, 398]], "width": 6, "color": "purewhite/60"},
        {"name": "sparkles", "shape": "star", "points": 4, "center": [180, 230], "outer": 46, "inner": 8, "color": "purewhite",
         "outline": {"width": 3, "color": "yellow+20"}, "repeat": {"count": 5, "offset": [140, -20], "scale": 0.9}},
        {"name": "sparkles 2", "shape": "star", "points": 4, "center": [250, 380], "outer": 34, "inner": 6,
         "color": "purewhite", "outline": {"width": 3, "color": "sky+30"}, "repeat": {"count": 4, "offset": [160, 0]}}])
    a["wet"] = layer_doc("the helmet wet: a sheen and drops of water", [
        {"name": "sheen", "group": silhouette(("color", "sky+55/30"), "sheen")},
        {"name": "drops", "shape": "ellipse", "center": [180, 230], "radii": [9, 14], "color": "purewhite/80",
         "outline": {"width": 3, "color": "sky-10/70"}, "repeat": {"count": 8, "offset": [80, -6]}},
        {"name": "drops 2", "shape": "ellipse", "center": [130, 370], "radii": [8, 12], "color": "purewhite/80",
         "outline": {"width": 3, "color": "sky-10/70"}, "repeat": {"count": 9, "offset": [84, 2]}}])
    a["runoff"] = layer_doc("muddy water running down the helmet", [
        {"name": "streaks", "shape": "line", "points": [[150, 250], [144, 430]], "width": 16, "color": "mud+15/70",
         "repeat": {"count": 9, "offset": [78, -10]}},
        {"name": "drips", "shape": "ellipse", "center": [144, 440], "radii": [12, 16], "color": "mud/75",
         "repeat": {"count": 9, "offset": [78, 0]}}])
    a["puddle"] = {"size": [1100, 220], "pixelsPerUnit": PPU, "comment": "muddy water on the mat around the helmet",
                   "layers": [
        {"name": "dirty water", "shape": "ellipse", "center": [550, 110], "radii": [520, 80],
         "fill": {"type": "radial", "colors": ["mud+10/85", "mud/0"]}},
        {"name": "grit", "shape": "ellipse", "center": [550, 110], "radii": [440, 56],
         "fill": {"type": "noise", "colors": ["mud-25", "grime"], "scale": 16, "threshold": 0.5, "opacity": 0.7}}]}
    a["suds"] = {"size": [1100, 200], "pixelsPerUnit": PPU, "comment": "foam that dripped onto the mat", "layers": [
        {"name": "suds", "shape": "ellipse", "center": [550, 100], "radii": [500, 60], "color": "purewhite/70"},
        {"name": "bubbles", "shape": "ellipse", "center": [550, 100], "radii": [500, 60],
         "fill": {"type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 8, "maxRadius": 20, "density": 0.8}}]}
    a["shadow"] = {"size": [1000, 160], "pixelsPerUnit": PPU, "layers": [
        {"name": "shadow", "shape": "ellipse", "center": [500, 80], "radii": [470, 50],
         "fill": {"type": "radial", "colors": ["black/45", "black/0"]}}]}
    a["mat"] = {"size": [1300, 300], "pixelsPerUnit": PPU, "comment": "a doormat the helmet sits on", "layers": [
        {"name": "mat", "shape": "roundrect", "rect": [20, 40, 1260, 220], "radius": 30, "gradient": ["#B7A58A", "#9C8A70"]},
        {"name": "weave", "shape": "roundrect", "rect": [50, 66, 1200, 168], "radius": 22,
         "fill": {"type": "stripes", "colors": ["#A8957A", "#B9A88E"], "width": 14, "angle": 90}, "opacity": 0.6}]}
    # The peak has come loose from the shell: a dark gap that the glue closes.
    a["gap"] = layer_doc("the peak come loose from the shell", [
        {"name": "gap", "shape": "polygon", "points": [[104, 236], [184, 240], [206, 290], [176, 300], [150, 262]], "round": 4,
         "gradient": ["grease", "black"], "outline": {"width": 3, "color": "graphite"}}])
    a["glue"] = layer_doc("a bead of glue along the peak's joint", [
        {"name": "bead", "shape": "line", "points": [[112, 240], [170, 248], [194, 282]], "width": 16, "color": "#FFF4C8/92",
         "outline": {"width": 3, "color": "yellow-10/80"}},
        {"name": "gleam", "shape": "line", "points": [[124, 238], [168, 244]], "width": 4, "color": "purewhite/90"}])
    # Caked lumps: lumpy outlines (no two alike), cracked and gritty, a little wet shine.
    clods = [
        [[20, 52], [30, 30], [52, 22], [66, 10], [90, 18], [108, 34], [114, 56], [104, 76], [110, 92], [84, 104],
         [60, 96], [38, 102], [18, 84]],
        [[14, 64], [22, 40], [40, 34], [50, 14], [78, 12], [96, 28], [116, 42], [112, 70], [96, 92], [70, 100],
         [50, 92], [28, 96]],
        [[18, 40], [40, 26], [56, 10], [82, 18], [100, 14], [116, 36], [106, 60], [114, 80], [92, 102], [62, 98],
         [36, 104], [14, 80], [24, 62]],
    ]
    for i, pts in enumerate(clods):
        a["mud_%d" % (i + 1)] = {"size": [150, 136], "pixelsPerUnit": PPU, "shadow": True,
                                 "comment": "a caked lump of dried mud", "layers": [
            {"offset": [12, 12], "name": "lump", "shape": "polygon", "points": pts, "round": 14,
             "gradient": ["mud+35", "mud+5", "mud-30"], "outline": {"width": 4, "color": "mud-60"}},
            {"offset": [12, 12], "name": "crust", "shape": "polygon", "points": pts, "round": 10,
             "fill": {"type": "noise", "colors": ["dust-10", "mud-45"], "scale": 14, "threshold": 0.5,
                      "opacity": 0.7, "seed": 80 + i}},
            {"offset": [12, 12], "name": "crack", "shape": "line", "points": [[40, 40 + 6 * i], [62, 58], [88, 52 - 4 * i]],
             "width": 4, "color": "mud-60/80"},
            {"offset": [12, 12], "name": "wet shine", "shape": "ellipse", "center": [52, 34], "radii": [16, 6],
             "rotation": -18, "color": "purewhite/35"}]}
    # The glue bottle: upright, its nozzle (the tip) at the top, the pivot on the nozzle.
    bottle = [
        {"name": "bottle", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "body", "shape": "roundrect", "rect": [70, 230, 180, 330], "radius": 40,
             "gradient": ["purewhite", "white", "lightgrey"]},
            {"name": "shoulder", "shape": "polygon", "points": [[80, 240], [130, 170], [190, 170], [240, 240]], "round": 10,
             "gradient": ["purewhite", "lightgrey"]},
            {"name": "nozzle", "shape": "polygon", "points": [[140, 176], [152, 40], [168, 40], [180, 176]], "round": 6,
             "gradient": ["orange+20", "orange"]},
        ]},
        {"name": "label", "shape": "roundrect", "rect": [90, 300, 140, 180], "radius": 20, "gradient": ["orange+10", "orange-10"]},
        {"name": "label drop", "shape": "ellipse", "center": [160, 380], "radii": [30, 40], "color": "#FFF4C8",
         "outline": {"width": 4, "color": "orange-40"}},
        {"name": "body shine", "shape": "roundrect", "rect": [88, 250, 16, 280], "radius": 8, "color": "purewhite/60"},
    ]
    a["glue_bottle"] = {"size": [320, 600], "pivot": [0.5, 0.93], "pixelsPerUnit": PPU, "shadow": True,
                        "comment": "a white glue bottle with an orange nozzle", "layers": bottle}
    a["glue_cap"] = {"size": [320, 600], "pivot": [0.5, 0.93], "pixelsPerUnit": PPU,
                     "comment": "the bottle's cap over the nozzle", "layers": [
        {"name": "cap", "shape": "roundrect", "rect": [128, 20, 64, 130], "radius": 18, "gradient": ["red+20", "red-10"],
         "outline": {"width": 6, "color": "graphite"}}]}
    a["glue_cream"] = {"size": [320, 600], "pivot": [0.5, 0.93], "pixelsPerUnit": PPU,
                       "comment": "glue squeezed out of the nozzle", "layers": [
        {"name": "drop", "shape": "ellipse", "center": [160, 26], "radii": [26, 20], "color": "#FFF4C8/95",
         "outline": {"width": 4, "color": "yellow-10"}}]}
    a["glue_icon"] = {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8},
                      "comment": "HUD icon: the glue bottle", "layers": [
        {"include": "art:helmet/glue_bottle", "fit": [28, 20, 200, 216]}]}
    # The scrapers' blades jolt at each hit: drawn from a point HEAD_Y above their head (the tool's pivot), so
    # the blade's tip stays at the head.
    for name in SCRAPERS:
        with open(os.path.join(ART_DIR, "tools", name + ".json")) as fh:
            tool_art = json.load(fh)
        w, h = tool_art["size"]
        pivot = tool_art.get("pivot", [0.5, 0.5])
        a[name + "_blade"] = {"size": [w, h], "pixelsPerUnit": PPU, "shadow": True,
                              "pivot": [round(pivot[0] + HEAD_X * PPU / w, 4), round(pivot[1] + HEAD_Y * PPU / h, 4)],
                              "comment": "the tool drawn from its jolting head", "layers": [{"include": "art:tools/" + name}]}
    a["@bg/hallway"] = {"size": [300, 560], "pixelsPerUnit": 40,
                        "comment": "a hallway by the front door: wall, coat hooks, the door, a wooden floor", "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 320], "gradient": ["#F4EBDD", "#E7D9C4"]},
        {"name": "door", "shape": "rect", "rect": [186, 70, 96, 250], "gradient": ["#9FB8C9", "#86A1B5"]},
        {"name": "door panel", "shape": "rect", "rect": [200, 90, 68, 96], "gradient": ["#AEC5D4", "#98B2C4"]},
        {"name": "door panel 2", "shape": "rect", "rect": [200, 202, 68, 100], "gradient": ["#AEC5D4", "#98B2C4"]},
        {"name": "handle", "shape": "circle", "center": [196, 198], "radius": 5, "color": "#C9B98F"},
        {"name": "hook rail", "shape": "rect", "rect": [24, 122, 120, 10], "gradient": ["wood+25", "wood"]},
        {"name": "coat", "shape": "roundrect", "rect": [40, 128, 44, 96], "radius": 16, "gradient": ["#C7D6C0", "#B3C5AB"]},
        {"name": "scarf", "shape": "roundrect", "rect": [96, 128, 18, 74], "radius": 8, "gradient": ["#E7B9A8", "#D9A390"]},
        {"name": "skirting", "shape": "rect", "rect": [0, 312, 300, 12], "color": "#FBF6EE"},
        {"name": "floor", "shape": "rect", "rect": [0, 324, 300, 236], "gradient": ["#D9BE98", "#C9AA80", "#BB9A6E"]},
        {"name": "boards", "shape": "rect", "rect": [0, 324, 300, 236],
         "fill": {"type": "stripes", "colors": ["#C9AA80", "#D2B48A"], "width": 30, "angle": 0}, "opacity": 0.35}]}
    a["@bg/level_7"] = {"size": [270, 480], "pixelsPerUnit": 24,
                        "comment": "stretched to fill the screen; soft shapes survive the scaling", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#E9F1FF", "#CFE0FA"]},
        {"name": "glow", "shape": "circle", "center": [210, 80], "radius": 110,
         "fill": {"type": "radial", "colors": ["purewhite/45", "purewhite/0"]}},
        {"name": "blob", "shape": "circle", "center": [30, 300], "radius": 90, "color": "purewhite/25"},
        {"name": "floor", "shape": "rect", "rect": [0, 400, 270, 80], "gradient": ["#CFE0FA/0", "#B7CCEE"]}]}
    return a


# ---------------------------------------------------------------- shared pieces

surface = level_surface(art_ref, alpha=1.0, brush_scale=2.0)


def wiper(id_, name, art_name, surfaces, done_method, loop, fx=None, extra_done=(), x=WAIT_X, y=TOOL_Y,
          framing=None):
    """A cleaning tool; `fx`: a particle system on its tip that the step's contact areas run while the tip
    works them."""
    children = [node(id_ + "_fx", "Spray", comps=[fx])] if fx else []
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done_method)] + list(extra_done),
                     loop, (x, y, 0), TOOL_SCALE, CLAMP, tip_children=children)
    size, pan_x = framing or (WHOLE["CameraFOV"], 0.05)
    return follow_over(t, size, (-pan_x, pan_x), (WHOLE["CameraPos"][1] - 0.05, WHOLE["CameraPos"][1] + 0.05))


def scraper(id_, name, art_name, head_comp, follow=False):
    """A scraper whose blade (its ToolHead) jolts at each hit while its head, the trigger that meets the mud,
    stays at the tip. An invisible sprite of its own keeps its blade drawn over the dirt after a drag."""
    comps = [
        sprite("art:fx/dot", 20, [1, 1, 1, 0]),
        disabled(box(1.2, 1.8, offset=(0, 0.9))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"),
             childSprite=[ref(id_ + "_blade", "SpriteRenderer")], **CLAMP),
        audio_source(clip="sound:scraper_loop", loop=True),
    ]
    if follow:
        comps.append(disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"))))
    blade = node(id_ + "_blade", "Blade", (HEAD_X, HEAD_Y, 0), comps=[sprite(art_ref(art_name + "_blade"), 21)])
    head = node(id_ + "_head", "Head", comps=[circle(0.2), head_comp])
    t = node(id_, name, (WAIT_X, TOOL_Y, 0), comps, [blade, head], scale=TOOL_SCALE)
    if follow:
        follow_over(t, WHOLE["CameraFOV"], (-0.05, 0.05), (WHOLE["CameraPos"][1] - 0.05, WHOLE["CameraPos"][1] + 0.05))
    return t


# Where the clods sit, from the helmet's centre: all over the shell, thickest low down.
MUD_SPOTS = [(-1.3, -0.3), (-0.6, -0.55), (0.15, -0.62), (0.9, -0.57), (1.6, -0.35), (-0.25, 0.3), (0.55, 0.25),
             (1.2, -0.05), (-1.0, 0.1), (0.1, -0.2)]


def mud_pieces(prefix, count):
    return [{"prefab": "prefabs/level07/mud", "id": "%s%d" % (prefix, i), "name": "Mud%d" % i,
             "transform": {"position": [x, y, 0], "rotation": [0, 0, (i * 53) % 360]},
             "overrides": [{"component": "SpriteRenderer", "fields": {"sprite": art_ref("mud_%d" % (i % 3 + 1))}}]}
            for i, (x, y) in enumerate(MUD_SPOTS[:count])]


def contact_area(id_, name, tip, fx):
    """A step's contact area over the helmet: the tip's particles run while the tip works inside it."""
    return node(id_, name, (0, SUBJECT_Y, 0), comps=[
        box(4.4, 2.4, trigger=True, presses=False),
        comp("PlaySfxOnCollision", Tip=ref(tip), Particles=ref(fx, "ParticleSystem"))], active=False)


def spray_fx(color, count=10, sprite_art=None, speed=(0.6, 1.6)):
    f = dict(playOnStart=False, looping=True, duration=1, rateOverTime=count, startLifetime={"min": 0.3, "max": 0.6},
             startSpeed={"min": speed[0], "max": speed[1]}, startSize={"min": 0.05, "max": 0.12}, gravity=0.4,
             startColor=list(color), startColorMax=list(color), coneAngle=60, maxParticles=3 * count, sortingOrder=30)
    if sprite_art:
        f["sprite"] = sprite_art
    return comp("ParticleSystem", **f)


WATER = spray_fx((0.75, 0.9, 1, 0.9), 24, "art:fx/drop", (1.0, 2.2))
BUBBLES = spray_fx((1, 1, 1, 0.9), 14, "art:fx/bubble", (0.3, 0.9))
MUD_DROPS = spray_fx((0.42, 0.31, 0.17, 1), 12, "art:fx/drop")
GRIME_CHIPS = spray_fx((0.36, 0.35, 0.24, 1), 10)


def helmet_node(children):
    return node("helmet", "Helmet", (0, SUBJECT_Y, 0), children=[
        node("mat", "Mat", (0, -1.2, 0), comps=[sprite(art_ref("mat"), -60)]),
        node("shadow", "Shadow", (0.05, -0.85, 0), comps=[sprite(art_ref("shadow"), -1)]),
        node("body", "Body", comps=[sprite(art_ref("helmet"), 0)]),
    ] + children)


def setting():
    return backdrop("art:bg/hallway", (0, 1.4, 0))  # the floor meets the wall behind the helmet


def stars_switch():
    """The stars over the clean helmet, let out by the last cleaning step."""
    return node("stars_switch", "StarsSwitch", (0, SUBJECT_Y, 0), comps=[comp("Activator", target=ref("stars"))],
                children=[{**sparkles("stars", spread=1.4, radius=0.5), "active": False}])


STARS_ON = bind("stars_switch", "Activate", "Activator")
MUD_CLIPS = ["sound:pop", "sound:tick"]


# ---------------------------------------------------------------- Level7Updated (shipped)

def level7_updated():
    muds = mud_pieces("u", 8)
    helmet = helmet_node([
        surface("shine", "Shine", "shine", 3, mode="Restore", active=False, tip="cloth_tip"),
        surface("foam_erase", "FoamErase", "foam", 6, active=False, tip="rinse_tip"),
        surface("foam", "Foam", "foam", 6, mode="Restore", active=False, tip="foamer_tip"),
        surface("wet_mud", "WetMud", "wet_mud", 7, tip="brush_tip"),
        surface("dust", "Dust", "dust", 8, tip="shower_tip"),
        node("runoff", "Runoff", children=[
            node("dust_wet", "DustWet", comps=[sprite(art_ref("runoff"), 9)]),
            node("dust_wet2", "DustWet2", (0, -1.05, 0), comps=[sprite(art_ref("puddle"), -50)])], active=False),
        node("wet_root", "Wet", children=[node("wet_water", "WetWater", comps=[sprite(art_ref("wet"), 9)])],
             active=False),
        node("suds", "Suds", (0, -1.05, 0), comps=[sprite(art_ref("suds"), -50)], active=False),
        node("mudroot", "Mud", children=muds),
    ])
    head = comp("Lvl7RemoveMudUpdated", MudParticles=ref("mud_fx"), ToolHead=ref("scraper_blade"),
                Muds=[ref(m["id"], "SpriteRenderer") for m in muds], Clips=MUD_CLIPS,
                OnComplete=[bind("level", "MudRemovedStep1")])
    close = (CLOSE, CLOSE_PAN)
    tools = [
        scraper("scraper", "Scraper", "scraper1", head, follow=True),
        wiper("shower", "Shower", "shower1", ["dust"], "Step2Done", "shower_loop", fx=WATER),
        wiper("brush", "Brush", "brush3", ["wet_mud"], "Step3Done", "brush_loop", fx=MUD_DROPS, framing=close),
        wiper("foamer", "Foam", "foam1", ["foam"], "Step4Done", "foam_loop", fx=BUBBLES),
        wiper("rinse", "Rinse", "shower2", ["foam_erase"], "Step5Done", "shower_loop", fx=WATER),
        wiper("cloth", "Cloth", "cloth1", ["shine"], "Step6Done", "cloth_loop", extra_done=[STARS_ON], framing=close),
    ]
    ids = ["scraper", "shower", "brush", "foamer", "rinse", "cloth"]
    icons = ["art:icons/" + a for a in ("scraper1", "shower1", "brush3", "foam1", "shower2", "cloth1")]
    f = {
        "levelName": "Level7", "Level_Icon": "art:bg/level_7", "Level_BG": "sound:music_level1", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in ids], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in ("dust", "wet_mud", "foam", "foam_erase", "shine")],
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "MudCols_1": [ref(m["id"], "Collider2D") for m in muds],
        "MudOutlines_1": [ref(m["id"], "OutlinePulse") for m in muds],
        "ShowerCols": ref("shower_cols"),
        "DustWet": ref("dust_wet", "SpriteRenderer"), "DustWet2": ref("dust_wet2", "SpriteRenderer"),
        # The muddy water runs off as the shower ends and dries away; the helmet stays wet until it is rinsed.
        "ObjsEnable_2": [ref("runoff")], "ObjsDisable_2": [],
        "Step4Col": ref("foam_cols"),
        "ObjsEnable_4": [ref("foam"), ref("suds")], "ObjsDisable_4": [],
        "ObjsEnable_5": [ref("foam_erase"), ref("wet_root")], "ObjsDisable_5": [ref("foam")],
        "WetWater": ref("wet_water", "SpriteRenderer"),
        "ObjsEnable_6": [ref("shine")], "ObjsDisable_6": [ref("suds")],
    }
    framings = [WHOLE, WHOLE, zoom(0, 0.15, CLOSE), WHOLE, WHOLE, zoom(0, 0.15, CLOSE)]
    for n, (tid, z) in enumerate(zip(ids, framings), start=1):
        f["ZoomStep%d" % n] = z
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(tid, "Vorn_CameraFollow")
    cols = [contact_area("shower_cols", "ShowerCols", "shower_tip", "shower_fx"),
            contact_area("foam_cols", "Step4Col", "foamer_tip", "foamer_fx")]
    fx = node("mud_fx", "MudBurst", comps=[burst_fx()], active=False)
    return node("level", "Level7", comps=[comp("Level7Updated", **f)], children=[
        setting(), helmet, node("tools", "Tools", children=tools), fx, stars_switch()] + cols)


# ---------------------------------------------------------------- Level7 (first build, with the scraper popup)

GLUE_X = -0.6  # the bottle's rack: the bottle stops at local x -0.6 on it, under the peak


def level7():
    muds = mud_pieces("m", 10)
    helmet = helmet_node([
        node("gap", "Gap", comps=[sprite(art_ref("gap"), 1)]),
        node("glue", "Glue", comps=[sprite(art_ref("glue"), 2, [1, 1, 1, 0])], active=False),
        surface("shine", "Shine", "shine", 3, mode="Restore", tip="cloth_tip"),
        surface("stains", "Stains", "stains", 4, tip="sponge_tip"),
        # The foam bottle lays the foam, the brush works it into a lather of dirt, the shower rinses that off.
        node("foam_mix", "FoamMix", children=[
            surface("lather", "Lather", "lather", 5, tip="rinse_tip"),
            surface("foam_work", "FoamWork", "foam", 6, tip="brush2_tip")], active=False),
        surface("wet_mud", "WetMud", "wet_mud", 7, tip="brush_tip"),
        surface("dust", "Dust", "dust", 8, tip="shower_tip"),
        node("foam_back", "FoamBack", (0, -1.05, 0), comps=[sprite(art_ref("suds"), -50)], active=False),
        node("mudroot", "Mud", children=muds),
    ])
    tools = []
    for i, a in enumerate(SCRAPERS):
        head = comp("Lvl7RemoveMud", thisLevel=ref("level", "Level7"), MudParticles=ref("mud_fx"),
                    ToolHead=ref("scraper_%d_blade" % i), Muds=[ref(m["id"], "SpriteRenderer") for m in muds],
                    Clips=MUD_CLIPS)
        tools.append(scraper("scraper_%d" % i, "Scraper%d" % i, a, head, follow=(i == 0)))
    close = (CLOSE, CLOSE_PAN)
    tools += [
        wiper("shower", "Shower", "shower1", ["dust"], "Step2Done", "shower_loop", fx=WATER),
        wiper("brush", "Brush", "brush4", ["wet_mud"], "Step3Done", "brush_loop", fx=MUD_DROPS, framing=close),
        # The foam goes on as a restoring layer inside the step's contact area, so it leaves with that area
        # when the worked copy (FoamMix) takes its place.
        wiper("foamer", "Foam", "foam2", ["foam"], "Step4Done", "foam_loop", fx=BUBBLES),
        wiper("brush2", "Brush2", "brush1", ["foam_work"], "Step5Done", "brush_loop", fx=BUBBLES, framing=close),
        wiper("rinse", "Rinse", "shower2", ["lather"], "Step6Done", "shower_loop"),
        wiper("sponge", "Sponge", "sponge1", ["stains"], "Step9Done", "sponge_loop", fx=GRIME_CHIPS),
        wiper("cloth", "Cloth", "cloth1", ["shine"], "Step10Done", "cloth_loop", extra_done=[STARS_ON], framing=close),
    ]
    seam = px(160, 262)
    spot = (seam[0], round(SUBJECT_Y + seam[1], 3), 0)
    # The bottle lays its glue once its nozzle (or its body) meets the spot: it hides, and a squeezing copy at
    # the spot empties itself along the seam and slides away while the glue fades in.
    glue = comp("Lvl7AddGlue", thisLevel=ref("level", "Level7"), Tool=ref("bottle", "BasicDrag"),
                ToolAnimator=ref("bottle", "Animator"), Target=ref("glue_spot"), Detect=ref("glue_spot"),
                Glue=ref("glue", "SpriteRenderer"), GlueBottleAnim=ref("glue_anim"), GlueBottle=ref("glue_anim_bottle"),
                GlueBottleCream=ref("glue_anim_cream", "SpriteRenderer"), GlueAddClip="sound:splash",
                TargetSR=[ref("gap", "SpriteRenderer"), ref("glue_spot", "SpriteRenderer")])
    bottle = node("bottle", "GlueBottle", (WAIT_X - GLUE_X, -0.5, 0), comps=[
        sprite(art_ref("glue_bottle"), 20),
        disabled(box(1.0, 2.8, offset=(0, -1.2))),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref("bottle_cap", "SpriteRenderer")], **CLAMP),
        comp("Animator"), glue,
    ], children=[node("bottle_cap", "Cap", comps=[sprite(art_ref("glue_cap"), 21)], active=False)], scale=TOOL_SCALE)
    squeeze = {"name": "squeeze", "length": 0.5, "loop": True, "tracks": [
        {"path": "Bottle", "property": "localScale", "keys": [
            {"time": 0, "value": [TOOL_SCALE, TOOL_SCALE, 1, 0]}, {"time": 0.25, "value": [0.84, 0.66, 1, 0]},
            {"time": 0.5, "value": [TOOL_SCALE, TOOL_SCALE, 1, 0]}]},
        {"path": "Stream", "property": "active", "step": True, "keys": [
            {"time": 0, "value": [0, 0, 0, 0]}, {"time": 0.1, "value": [1, 0, 0, 0]}]}]}
    glue_anim = node("glue_anim", "GlueSqueeze", spot, comps=[
        comp("Animator", clips=[squeeze], states=[{"name": "squeeze", "clip": "squeeze"}], defaultState="squeeze")],
        children=[
            node("glue_anim_bottle", "Bottle", comps=[sprite(art_ref("glue_bottle"), 22)], scale=TOOL_SCALE, children=[
                node("glue_anim_cream", "Cream", comps=[sprite(art_ref("glue_cream"), 23)])]),
            # The bead drawn along the seam while the bottle squeezes (the glue's own art, on the helmet's centre).
            node("glue_filling", "Stream", (-seam[0], -seam[1], 0), comps=[sprite(art_ref("glue"), 13)], active=False)],
        active=False)
    glue_rack = node("glue_rack", "GlueRack", (GLUE_X, 0, 0), children=[bottle])
    foam_cols = contact_area("foam_cols", "FoamCols", "foamer_tip", "foamer_fx")
    foam_cols["children"] = [surface("foam", "Foam", "foam", 6, mode="Restore", tip="foamer_tip")]
    glue_cols = node("glue_cols", "GlueCols7", spot, children=[
        node("glue_spot", "GlueSpot", comps=[hint_sprite(art_ref("glue_cream"), 12), circle(0.35, trigger=True), pulse()])],
        active=False)
    glue_col8 = node("glue_col8", "GlueCol8", spot, comps=[circle(0.5, trigger=True)], active=False)
    icons = ["art:icons/scraper1"] + ["art:icons/" + a for a in ("shower1", "brush4", "foam2", "brush1", "shower2")] + [
        art_ref("glue_icon"), "art:icons/sponge1", "art:icons/cloth1"]
    drags = ["scraper_%d" % i for i in range(3)] + ["shower", "brush", "foamer", "brush2", "rinse", "bottle",
                                                     "sponge", "cloth"]
    f = {
        "levelName": "Level7", "Level_Icon": "art:bg/level_7", "Level_BG": "sound:music_level1", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in ("dust", "wet_mud", "foam", "foam_work", "lather",
                                                                 "stains", "shine")],
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "ZoomStep1": WHOLE, "ToolStep1": ref("scraper_0", "BasicDrag"),
        "ToolStep1Follow": ref("scraper_0", "Vorn_CameraFollow"),
        "AllPulse_1": [ref(m["id"], "OutlinePulse") for m in muds],
        "AllCols_1": [ref(m["id"], "Collider2D") for m in muds],
        "ScrapperStep1": {"detect_obj": [ref("scraper_%d_head" % i) for i in range(3)],
                          "tool_Sprites": ["art:icons/" + a for a in SCRAPERS],
                          "tool_list": [ref("scraper_%d" % i, "BasicDrag") for i in range(3)]},
        "ZoomStep2": WHOLE, "ToolStep2": ref("shower", "BasicDrag"), "ToolStep2Follow": ref("shower", "Vorn_CameraFollow"),
        "ShowerCols": ref("shower_cols"),
        "ZoomStep3": zoom(0, 0.15, CLOSE), "ToolStep3": ref("brush", "BasicDrag"),
        "ToolStep3Follow": ref("brush", "Vorn_CameraFollow"), "WetMudCols": ref("wet_mud_cols"),
        "ZoomStep4": WHOLE, "ToolStep4": ref("foamer", "BasicDrag"), "FoamCols": ref("foam_cols"),
        "FoamBack": ref("foam_back"), "FoamMix": ref("foam_mix"),
        "ZoomStep5": zoom(0, 0.15, CLOSE), "ToolStep5": ref("brush2", "BasicDrag"),
        "ToolStep5Follow": ref("brush2", "Vorn_CameraFollow"), "BrushCols": ref("brush_cols"),
        "ZoomStep6": WHOLE, "ToolStep6": ref("rinse", "BasicDrag"),
        "ZoomStep7": PEAK, "ToolStep7": ref("bottle", "BasicDrag"), "ToolStep7Cap": ref("bottle_cap"),
        "GlueFilling7": ref("glue_filling"), "GlueCols7": ref("glue_cols"), "CapOpen": "sound:pop",
        "GlueCol8": ref("glue_col8"),
        "ZoomStep9": WHOLE, "ToolStep9": ref("sponge", "BasicDrag"), "StainCols": ref("stain_cols"),
        "ZoomStep10": zoom(0, 0.15, CLOSE), "ToolStep10Follow": ref("cloth", "Vorn_CameraFollow"),
        "ToolStep10": ref("cloth", "BasicDrag"),
    }
    cols = [contact_area("shower_cols", "ShowerCols", "shower_tip", "shower_fx"),
            contact_area("wet_mud_cols", "WetMudCols", "brush_tip", "brush_fx"), foam_cols,
            contact_area("brush_cols", "BrushCols", "brush2_tip", "brush2_fx"),
            contact_area("stain_cols", "StainCols", "sponge_tip", "sponge_fx")]
    fx = node("mud_fx", "MudBurst", comps=[burst_fx()], active=False)
    return node("level", "Level7", comps=[comp("Level7", **f)], children=[
        setting(), helmet, node("tools", "Tools", children=tools + [glue_rack]), fx, glue_cols, glue_col8,
        glue_anim, stars_switch()] + cols)


def prefabs():
    mud = node("mud", "Mud", comps=[hint_sprite(art_ref("mud_1"), 12), circle(0.24, trigger=True), pulse()], scale=1.1)
    return {"mud": mud}


def outputs():
    # "@folder/name" is art outside the level's own folder (the setting and the menu picture, under art:bg).
    out = {"assets/art/%s.json" % (name[1:] if name.startswith("@") else "helmet/" + name): doc
           for name, doc in art().items()}
    out.update({"assets/prefabs/level07/%s.json" % name: doc for name, doc in prefabs().items()})
    out["assets/Levels/Level7.json"] = level7_updated()
    out["assets/Levels/Level7_Classic.json"] = level7()
    return out


if __name__ == "__main__":
    main(outputs)

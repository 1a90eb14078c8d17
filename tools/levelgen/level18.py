#!/usr/bin/env python3
"""Level 18, the school desk (Level18): assets/Levels/Level18.json and its art under assets/art/desk18/.
Written by generate.py.

A wooden school desk seen from above on the classroom floor: dust, three blobs of chewing gum stuck to the
top, grime, then the cleaner sprayed on and wiped off, the carved scratches filled, sanded and varnished."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (backdrop, bind, box, circle, comp, disabled, follow_over, main, node, ref, sparkles,  # noqa: E402
                    sprite, zoom)
from common import art_in, level_surface, set_tips  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
art_ref = art_in("desk18")
DESK = (0, 0.2)
DESK_PX = (560, 820)         # the desk top's canvas (2.8 x 4.1 units), standing the long way up the screen
WAIT = 10                    # tools wait at local x 10 (off screen right) and leave there
TOOL_SCALE = 0.6
TOOL_Y = -1.2
CLAMP = dict(ClampX_L=-1.3, ClampX_H=1.3, ClampY_L=-1.8, ClampY_H=2.2)

MAIN = zoom(0, 0, 3.4)
Z_DESK = zoom(0, 0.2, 2.7)
Z_GUM = Z_DESK               # each blob keeps the desk framing: the follower never cuts a move
Z_DIP = zoom(0, -0.5, 2.9)

# The gum blobs (world), and the carved scratches (desk canvas pixels) the filler goes into.
GUM = [(-0.7, 1.3), (0.6, 0.4), (-0.4, -0.7)]
GUM_COLORS = [("pink+25", "pink-15", "pink-45"), ("#9FE3C0", "#4FB888", "#2E7A58"), ("sky+35", "sky-10", "sky-40")]
SCRATCHES = [[[80, 250], [200, 200], [260, 230]], [[330, 560], [470, 500]], [[120, 640], [240, 690]],
             [[360, 150], [480, 220]]]

surface = level_surface(art_ref, brush_scale=1.8)


# ---------------------------------------------------------------- art

def desk_shape(fill, name="top"):
    k, v = fill
    return {"name": name, "shape": "roundrect", "rect": [10, 10, DESK_PX[0] - 20, DESK_PX[1] - 20], "radius": 34, k: v}


def on_desk(fill, comment, **extra):
    return {"size": list(DESK_PX), "pixelsPerUnit": PPU, "comment": comment, "layers": [{**desk_shape(fill), **extra}]}


noise = partial(common_noise, early_octaves=True)


def scratch_lines(color, width, name):
    return [{"name": "%s %d" % (name, i), "shape": "line", "points": pts, "width": width, "color": color}
            for i, pts in enumerate(SCRATCHES)]


def gum_art(i):
    light, dark, edge = GUM_COLORS[i]
    return {"size": [130, 110], "pixelsPerUnit": PPU, "shadow": True, "comment": "a squashed blob of chewing gum",
            "layers": [
        {"name": "blob", "shape": "polygon", "points": [[14, 58], [30, 20], [70, 10], [110, 26], [120, 66], [92, 98],
                                                       [44, 100], [18, 84]], "round": 14,
         "gradient": [light, dark], "outline": {"width": 5, "color": edge}},
        {"name": "tooth marks", "shape": "line", "points": [[40, 50], [60, 44], [84, 52]], "width": 5,
         "color": edge},
        {"name": "shine", "shape": "ellipse", "center": [50, 34], "radii": [16, 8], "color": "purewhite/70"}]}


def art():
    a = {}
    a["floor"] = {"size": [1200, 1800], "pixelsPerUnit": 120,
                  "comment": "the classroom floor seen from above: warm floorboards, a chalk stick and a paper plane",
                  "layers": [
        {"name": "boards", "shape": "rect", "rect": [0, 0, 1200, 1800], "gradient": ["#D9B98C", "#BF9A6A"]},
        {"name": "seams", "shape": "line", "points": [[0, 150], [1200, 150]], "width": 6, "color": "#A5835A",
         "repeat": {"count": 12, "offset": [0, 150]}},
        {"name": "ends", "shape": "line", "points": [[300, 0], [300, 150]], "width": 5, "color": "#A5835A",
         "repeat": {"count": 12, "offset": [170, 150]}},
        {"name": "grain", "fill": noise(["#C8A676", "#B08A5C"], 40, 0.55, 0.35, 181), "shape": "rect",
         "rect": [0, 0, 1200, 1800]},
        {"name": "chalk", "shape": "roundrect", "rect": [140, 1540, 120, 24], "radius": 10, "color": "purewhite"},
        {"name": "paper plane", "shape": "polygon", "points": [[900, 1500], [1080, 1560], [930, 1600]],
         "color": "purewhite", "outline": {"width": 4, "color": "steel"}},
        {"name": "chair legs", "shape": "circle", "center": [160, 300], "radius": 22, "color": "steel-20",
         "repeat": {"count": 2, "offset": [880, 0]}}]}
    a["desk"] = {"size": list(DESK_PX), "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a school desk top: light wood with grain, a pencil groove, an ink well and carved scratches",
                 "layers": [
        desk_shape(("gradient", ["#E2AE72", "#C48A4E"])) | {"outline": {"width": 8, "color": "#7A4A22"}},
        {"name": "grain", "shape": "line", "points": [[40, 100], [520, 112]], "width": 4, "color": "#B97F45",
         "repeat": {"count": 11, "offset": [0, 64]}},
        {"name": "groove", "shape": "roundrect", "rect": [130, 30, 300, 34], "radius": 16,
         "gradient": ["#A36B35", "#C48A4E"], "outline": {"width": 4, "color": "#7A4A22"}},
        {"name": "pencil", "shape": "roundrect", "rect": [160, 38, 160, 18], "radius": 8, "color": "yellow",
         "outline": {"width": 3, "color": "orange-30"}},
        {"name": "ink well", "shape": "circle", "center": [492, 52], "radius": 24, "color": "#3A3550",
         "outline": {"width": 5, "color": "#7A4A22"}},
    ] + scratch_lines("#6A3A16", 9, "scratch")}
    a["dust"] = on_desk(("fill", noise(["#C9C4BA", "#A8A397"], 26, 0.3, 0.9, 182)), "a grey film of chalk dust")
    a["grime"] = on_desk(("fill", noise(["grime", "#5A3C20"], 22, 0.6, 0.6, 183, octaves=3, softness=0.15)),
                         "brown grime and pencil smudges")
    a["marks"] = {"size": list(DESK_PX), "pixelsPerUnit": PPU, "comment": "sticky gum leftovers where the blobs were",
                  "layers": [{"name": "mark %d" % i, "shape": "ellipse",
                              "center": [int((x - DESK[0]) * PPU + DESK_PX[0] / 2),
                                         int(DESK_PX[1] / 2 - (y - DESK[1]) * PPU)],
                              "radii": [60, 46], "color": GUM_COLORS[i][1] + "/55"} for i, (x, y) in enumerate(GUM)]}
    a["foam"] = on_desk(("fill", {"type": "bubbles", "colors": ["purewhite/90", "sky+60"], "minRadius": 8,
                                  "maxRadius": 20, "density": 0.8}), "white cleaning foam")
    a["filler"] = {"size": list(DESK_PX), "pixelsPerUnit": PPU, "comment": "wood filler pressed into the scratches",
                   "layers": scratch_lines("#EFD3A2", 16, "filler")}
    a["excess"] = {"size": list(DESK_PX), "pixelsPerUnit": PPU, "comment": "rough filler smeared round the scratches",
                   "layers": scratch_lines("#E8C890/90", 44, "smear")}
    a["varnish"] = on_desk(("fill", {"type": "linear", "colors": ["purewhite/10", "purewhite/45", "purewhite/10"],
                                     "from": [0, 0], "to": [1, 1]}), "a glossy coat of varnish")
    a["smear"] = {"size": [150, 120], "pixelsPerUnit": PPU, "comment": "the sticky patch under a blob being scraped",
                  "layers": [{"name": "smear", "shape": "ellipse", "center": [75, 60], "radii": [62, 48],
                              "color": "pink-20/35"}]}
    a["dustpan"] = {"size": [640, 170], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "a wide dustpan on the floor under the desk, catching what is scraped off", "layers": [
        {"name": "pan", "shape": "polygon", "points": [[20, 40], [620, 40], [600, 150], [40, 150]], "round": 12,
         "gradient": ["red+30", "red-10"], "outline": {"width": 6, "color": "red-50"}},
        {"name": "lip", "shape": "roundrect", "rect": [10, 28, 620, 26], "radius": 12, "color": "red-25"},
        {"name": "ribs", "shape": "line", "points": [[120, 70], [120, 140]], "width": 6, "color": "red-20",
         "repeat": {"count": 5, "offset": [100, 0]}}]}
    a["jar"] = {"size": [260, 300], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "an open tin of wood filler paste", "layers": [
        {"name": "tin", "shape": "roundrect", "rect": [20, 60, 220, 230], "radius": 24, "gradient": ["steel+30", "steel-20"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "paste", "shape": "ellipse", "center": [130, 66], "radii": [104, 30], "color": "#EFD3A2",
         "outline": {"width": 5, "color": "#B08A5C"}},
        {"name": "label", "shape": "roundrect", "rect": [40, 150, 180, 80], "radius": 10, "color": "red+10"},
        {"name": "label text", "shape": "line", "points": [[70, 190], [190, 190]], "width": 10, "color": "purewhite"}]}
    a["soak"] = {"size": [280, 640], "pixelsPerUnit": PPU, "pivot": [0.5, 0.05], "comment": "filler paste on the bristles",
                 "layers": [{"name": "paste", "shape": "roundrect", "rect": [70, 540, 140, 90], "radius": 30,
                             "color": "#EFD3A2"}]}
    for i in range(len(GUM)):
        a["gum_%d" % (i + 1)] = gum_art(i)
    return a


# ---------------------------------------------------------------- objects

def desk_layer(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, **options)
    s["transform"]["position"] = [DESK[0], DESK[1], 0]
    return s


def wiper(id_, name, art_name, surfaces, done, loop):
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done)], loop, (WAIT, 0, 0), TOOL_SCALE,
                     CLAMP)
    return follow_over(t, Z_DESK["CameraFOV"], (0, 0), (Z_DESK["CameraPos"][1], Z_DESK["CameraPos"][1]))


def rig(id_, x, y, children):
    return node(id_ + "_rig", id_.capitalize() + "Rig", (x, y, 0), children=children)


SCRAPE_CLIP = {"name": "Scrape", "length": 1.6, "tracks": [
    {"path": "Tool", "property": "localPosition",
     "keys": [{"time": t, "value": [x, -0.05, 0, 0]} for t, x in
              ((0, 0.1), (0.2, -0.12), (0.4, 0.12), (0.6, -0.12), (0.8, 0.12), (1.0, -0.1), (1.2, 0.1), (1.4, -0.05),
               (1.6, 0.05))]},
    {"path": "Gum", "property": "localScale",
     "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 1.6, "value": [0.7, 0.55, 1, 0]}]},
    {"path": "Gum", "property": "localPosition",
     "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1.6, "value": [0.05, 0.12, 0, 0]}]}]}


def gum_spot(i, x, y):
    """A blob on the desk (its trigger starts the scraping) and its scraping animation, shown in its place."""
    spot = node("gum%d" % i, "Gum%d" % i, (x, y, 0), comps=[sprite(art_ref("gum_%d" % (i + 1)), 10),
                                                          circle(0.24, trigger=True)])
    aid = "anim%d" % i
    inner_tool = node(aid + "_tool", "Tool", (0.1, -0.05, 0), comps=[sprite("art:tools/scraper1", 21)], scale=TOOL_SCALE)
    inner_tool["transform"]["rotation"] = [0, 0, 35]
    anim = node(aid, "Anim%d" % i, (x, y, 0), comps=[
        sprite(art_ref("smear"), 9, [1, 1, 1, 0]),  # the rub area (the leftovers are the marks layer)
        comp("Animator", clips=[SCRAPE_CLIP], states=[{"name": "Scrape", "clip": "Scrape"}], defaultState="Scrape"),
        comp("Lvl18GumAnimPlayer", thisToolInput=ref("gum_pad", "BasicDrag"), TargetZoom=Z_GUM,
             thisAnimator=ref(aid, "Animator"), InnerGum=ref(aid + "_gum"), InnerTool=ref(aid + "_tool"),
             ObjsDisable=[ref(aid + "_tool")], MainTool=ref("scraper", "BasicDrag"),
             OnComplete=[{**bind("level", "GumSpotDone"), "arg": i}]),
    ], children=[node(aid + "_gum", "Gum", comps=[sprite(art_ref("gum_%d" % (i + 1)), 12)]), inner_tool], active=False)
    return spot, anim


def scraper():
    return node("scraper", "Scraper", (WAIT, 0, 0), comps=[
        sprite("art:tools/scraper1", 20),
        disabled(box(0.9, 0.9, offset=(0, 0.45))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref("scraper", "AudioSource"), **CLAMP),
        audio_source("sound:scraper_loop", loop=True),
        comp("Lvl18GumRemover", thisTool=ref("scraper", "BasicDrag"), GumInput=ref("gum_pad", "BasicDrag"),
             Detect=[ref("gum%d" % i) for i in range(len(GUM))],
             Anims=[ref("anim%d" % i, "Animator") for i in range(len(GUM))],
             InnerTools=[ref("anim%d_tool" % i) for i in range(len(GUM))]),
        disabled(comp("Vorn_CameraFollow", Tool=ref("scraper", "BasicDrag"), FOV=Z_GUM["CameraFOV"], X_L=0, X_R=0,
                      Y_L=Z_GUM["CameraPos"][1], Y_H=Z_GUM["CameraPos"][1])),
    ], children=[node("scraper_head", "Head", (0, 0.2, 0))], scale=TOOL_SCALE)


def level18():
    spots, anims = zip(*(gum_spot(i, x, y) for i, (x, y) in enumerate(GUM)))
    desk = node("desk", "Desk", (DESK[0], DESK[1], 0), comps=[sprite(art_ref("desk"), 0)])
    layers = [
        node("marks", "GumMarks", (DESK[0], DESK[1], 0), comps=[sprite(art_ref("marks"), 1)]),
        desk_layer("filling", "Filling", "filler", 2, mode="Restore", brush_scale=1.4),
        desk_layer("fix", "Excess", "excess", 3),
        desk_layer("varnish", "Varnish", "varnish", 4, mode="Restore", brush_scale=2.2),
        desk_layer("grime", "Grime", "grime", 5),
        desk_layer("foam_on", "Foam", "foam", 6, mode="Restore", brush_scale=2.4),
        desk_layer("foam_off", "FoamOff", "foam", 7, brush_scale=2.2),
        desk_layer("dust", "Dust", "dust", 8, brush_scale=2.2),
    ]
    set_tips(layers, {"dust": "duster_tip", "grime": "brush_tip", "foam_on": "spray_tip", "foam_off": "sponge_tip",
                      "filling": "filler_brush_tip", "fix": "sander_tip", "varnish": "varnisher_tip"})
    gum_root = node("gum_root", "Gum", children=list(spots))
    anim_root = node("anim_root", "GumAnims", children=list(anims))
    # The rub pad the drag is handed to while a blob is scraped: the whole desk, drawn by nothing.
    pad = node("gum_pad", "GumInput", (DESK[0], DESK[1], 0), comps=[
        box(3.8, 2.6), comp("BasicDrag", canReturn=False, canDrag=True, **CLAMP)], active=False)
    brush = wiper("filler_brush", "FillerBrush", "brush5", ["filling"], "Step6Done", "brush_loop")
    brush["children"].append(node("soak", "Soak", comps=[sprite(art_ref("soak"), 21, [1, 1, 1, 0])]))
    dip_t1 = node("dip_t1", "DipAbove", (0.835, 0.25, 0))
    dip_t1["transform"]["rotation"] = [0, 0, 20]
    dip_t2 = node("dip_t2", "DipIn", (0.835, -0.05, 0))
    tin = node("tin", "FillerTin", (WAIT, 0, 0), comps=[sprite(art_ref("jar"), 18)], scale=0.8)
    tools = node("tools", "Tools", children=[
        rig("duster", 0.0, TOOL_Y, [wiper("duster", "Duster", "duster1", ["dust"], "Step1Done", "duster_loop")]),
        rig("scraper", 0.0, TOOL_Y, [scraper()]),
        rig("brush", 0.0, TOOL_Y, [wiper("brush", "Brush", "brush3", ["grime"], "Step3Done", "brush_loop")]),
        rig("spray", 0.0, -0.6, [wiper("spray", "Spray", "foam1", ["foam_on"], "Step4Done", "spray_loop")]),
        rig("sponge", 0.0, TOOL_Y, [wiper("sponge", "Sponge", "cloth1", ["foam_off"], "Step5Done", "cloth_loop")]),
        rig("filler", -0.4, TOOL_Y + 0.1, [brush, dip_t1, dip_t2]),
        node("tin_rig", "TinRig", (0.435, TOOL_Y - 0.75, 0), children=[tin]),
        rig("sander", 0.0, TOOL_Y, [wiper("sander", "Sander", "sponge1", ["fix"], "Step7Done", "sponge_loop")]),
        rig("varnisher", 0.0, TOOL_Y, [wiper("varnisher", "Varnisher", "paint1", ["varnish"], "Step8Done",
                                             "paint_loop")]),
    ])
    cols = [node("step%d_col" % n, "Step%dCol" % n, (DESK[0], DESK[1], 0), comps=[box(3.8, 2.6, trigger=True, presses=False)])
            for n in (1, 3, 6, 7)]
    stars = sparkles("stars", (DESK[0], DESK[1], 0), spread=1.3, radius=0.9)
    stars["active"] = False
    icons = ["art:icons/" + n for n in ("duster1", "scraper1", "brush3", "foam1", "cloth1", "brush5", "sponge1", "paint1")]
    drags = ["duster", "scraper", "brush", "spray", "sponge", "filler_brush", "sander", "varnisher", "gum_pad"]
    scratches = ["dust", "grime", "foam_on", "foam_off", "filling", "fix", "varnish"]
    tool_of = {1: "duster", 2: "scraper", 3: "brush", 4: "spray", 5: "sponge", 6: "filler_brush", 7: "sander",
               8: "varnisher"}
    zooms = {1: Z_DESK, 2: Z_GUM, 3: Z_DESK, 4: Z_DESK, 5: Z_DESK, 6: Z_DIP, 7: Z_DESK, 8: Z_DESK}
    f = {
        "levelName": "Level18", "Level_Icon": "art:level_art/level18", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "BodyLayer": ref("marks", "SpriteRenderer"), "WetLayer": ref("grime"), "WetLayerE": ref("foam_on"),
        "ObjsEnable_5": [ref("foam_off")], "ObjsDisable_5": [ref("foam_on")],
        "ZoomStep6B": Z_DESK, "ToolStep6Target1": ref("dip_t1"), "ToolStep6Target2": ref("dip_t2"),
        "Solution": ref("tin"), "ToolStep6Soultion": ref("soak", "SpriteRenderer"), "FillingLayer": ref("filling"),
        "DipClip": "sound:splash", "FixLayer": ref("fix"),
        "ObjsEnable_8": [], "ObjsDisable_8": [],
        "FinalLayer": ref("varnish"), "StarParticles": ref("stars"),
    }
    for n, t in tool_of.items():
        f["ZoomStep%d" % n] = zooms[n]
        f["ToolStep%d" % n] = ref(t, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(t, "Vorn_CameraFollow")
    f["Step2Col"] = ref("gum_root")
    for n in (1, 3, 6, 7):
        f["Step%dCol" % n] = ref("step%d_col" % n)
    pan = node("dustpan", "Dustpan", (0, -2.75, 0), comps=[sprite(art_ref("dustpan"), 6)])
    view = node("view", "View", children=[pan, desk] + layers + [gum_root, anim_root, pad, stars] + cols)
    return node("level", "Level18", comps=[comp("Level18", **f)], children=[
        backdrop(art_ref("floor"), (0, 0, 0)), view, tools])


def outputs():
    out = {"assets/art/desk18/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level18.json"] = level18()
    return out


if __name__ == "__main__":
    main(outputs)

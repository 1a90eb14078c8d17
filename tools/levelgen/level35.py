#!/usr/bin/env python3
"""Level 35, the garden bench (Level35): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level35.prefab, its art under assets/art/bench/ and its
setting art:bg/bench_garden. Written by generate.py.

An old wooden bench with cast-iron ends stands on a worn lawn by a fence: rubbish goes into a bin, the blower
clears the fallen leaves, the moss is brushed off, the flaking blue paint scraped off and the grime washed
off; the wood is polished with varnish and the iron ends get fresh green paint. Then, under a fade, the bench
is set aside, the mud where it stood is hosed off, and a tap on the seed bag grows the lawn back."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    follow_over, hint_sprite, hose, hose_port, level_surface, main, node, pulse, ref, refs,
                    sprite, wiper, zoom)

own = art_in("bench")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
BW, BH = 900, 520                # the bench's canvas: 4.5 x 2.6 world units
BENCH = (0, -0.4)                # its centre (inside the slide)
GROUND = (0, -1.75)              # the worn patch of lawn under it
WAIT_X = 8                       # tools wait off screen right; steps 3-5 and 8 leave right, 6 and 7 left
TOOL_SCALE = 0.75

MAIN = zoom(0, -0.3, 4.4)
Z1 = zoom(0.25, -0.55, 4.4)      # the bench and the bin beside it
Z_BENCH = zoom(0, -0.3, 3.9)     # the bench for each tool
Z8 = zoom(0, -1.35, 3.2)         # the ground where the bench stood
Z9 = zoom(0, -1.0, 3.6)          # the ground and the seed bag

CLAMP = dict(ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-1.5, ClampY_H=0.7)
GROUND_CLAMP = dict(ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-2.6, ClampY_H=-1.0)

TRASH = [("t_paper", "Paper", "paper_ball", (-1.3, -0.55)), ("t_can", "Can", "can", (0.9, -0.5)),
         ("t_wrapper", "Wrapper", "wrapper", (-1.6, -2.1)), ("t_peel", "Peel", "banana_peel", (0.1, -2.3)),
         ("t_paper2", "Paper2", "paper_ball", (-0.3, 0.55))]


# ---------------------------------------------------------------- art

SLATS = [[90, 40, 720, 52], [90, 112, 720, 52], [90, 184, 720, 52]]   # the backrest
SEAT = [[60, 268, 780, 56], [70, 330, 760, 40]]                       # the seat and its front rail
ENDS = [60, 760]                                                      # the iron ends' left edges (80 px)


def wood_layers(fill_key, fill):
    return ([{"name": "slat %d" % i, "shape": "roundrect", "rect": r, "radius": 16, fill_key: fill}
             for i, r in enumerate(SLATS)] +
            [{"name": "seat %d" % i, "shape": "roundrect", "rect": r, "radius": 14, fill_key: fill}
             for i, r in enumerate(SEAT)])


def iron_layers(fill_key, fill):
    out = []
    for i, x in enumerate(ENDS):
        out += [{"name": "end %d" % i, "shape": "polygon", "points": [[x + 20, 20], [x + 60, 20], [x + 70, 300],
                                                                      [x + 80, 500], [x, 500], [x + 10, 300]],
                 "round": 8, fill_key: fill},
                {"name": "arm %d" % i, "shape": "roundrect", "rect": [x - 20, 236, 120, 28], "radius": 14, fill_key: fill}]
    return out


def on_bench(comment, fill_key, fill, wood=True, iron=True, extra=()):
    layers = (wood_layers(fill_key, fill) if wood else []) + (iron_layers(fill_key, fill) if iron else [])
    return {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": comment, "layers": layers + list(extra)}


def icon(comment, include, fit):
    return {"size": [256, 256], "pixelsPerUnit": PPU, "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8},
            "comment": "HUD icon: " + comment, "layers": [{"include": include, "fit": fit}]}


def leaf(cx, cy, r, rot, color):
    return {"name": "leaf", "shape": "ellipse", "center": [cx, cy], "radii": [r * 1.35, r * 0.75], "rotation": rot,
            "color": color, "outline": {"width": 4, "color": "wood-50"}}


LEAVES = [(150, 60, 34, 20, "orange"), (260, 130, 30, -30, "#C8642A"), (420, 70, 36, 50, "yellow-10"),
          (560, 150, 32, 10, "orange-10"), (700, 90, 34, -40, "#B5562A"), (200, 290, 36, 70, "yellow-20"),
          (360, 300, 30, -10, "orange"), (520, 285, 36, 30, "#C8642A"), (680, 300, 32, -60, "yellow-10"),
          (800, 200, 30, 15, "orange-20"), (110, 200, 28, -20, "#B5562A"), (460, 200, 30, 80, "orange+10")]


def art():
    a = {}
    a["bench"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "an old garden bench in front view: grey weathered wooden slats on two cast-iron ends",
                  "layers": [
        {"name": "iron", "outline": {"width": 8, "color": "graphite-30"},
         "group": iron_layers("color", "graphite+20")},
        {"name": "wood", "outline": {"width": 8, "color": "wood-70"},
         "group": wood_layers("gradient", ["#B9A48A", "#8F7C66"])},
        {"name": "grain", "shape": "line", "points": [[110, 66], [790, 62]], "width": 4, "color": "#7E6C58",
         "repeat": {"count": 3, "offset": [0, 72]}},
        {"name": "seat grain", "shape": "line", "points": [[80, 296], [820, 292]], "width": 4, "color": "#7E6C58"},
        {"name": "bolts", "shape": "circle", "center": [100, 66], "radius": 7, "color": "steel",
         "repeat": {"count": 3, "offset": [0, 72]}},
        {"name": "bolts 2", "shape": "circle", "center": [800, 66], "radius": 7, "color": "steel",
         "repeat": {"count": 3, "offset": [0, 72]}}]}
    a["leaves"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "fallen autumn leaves all over the bench",
                   "layers": [leaf(*l) for l in LEAVES]}
    a["leaf_hint"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": "the leaves' hint shapes (outline only)",
                      "layers": [{**leaf(*l[:4], "purewhite/6"), "outline": None} for l in LEAVES]}
    for layer in a["leaf_hint"]["layers"]:
        layer.pop("outline")
    a["moss"] = on_bench("green moss growing on the slats and the feet", "fill",
                         noise(["green-20", "#4E7A3A"], 20, 0.56, 0.95, 351, 0.06, 3))
    a["flakes"] = on_bench("old blue paint flaking off the wood", "fill",
                           noise(["sky-10", "blue+30"], 16, 0.52, 0.98, 352, 0.04, 3), iron=False)
    a["grime"] = on_bench("grey grime and bird droppings", "fill",
                          noise(["grime+10", "grime+45"], 26, 0.5, 0.85, 353, 0.08, 3))
    a["varnish"] = on_bench("the wood polished: warm honey varnish with a gloss", "gradient", ["wood+30", "wood-10"],
                            iron=False, extra=[{"name": "gloss", "shape": "roundrect", "rect": [110, 50, 680, 12],
                                                "radius": 6, "color": "purewhite/50",
                                                "repeat": {"count": 3, "offset": [0, 72]}}])
    a["paint"] = on_bench("fresh dark green gloss paint on the iron ends", "gradient", ["green-35", "green-60"],
                          wood=False)
    a["paint_hint"] = on_bench("where the paint goes: the iron ends", "color", "purewhite/10", wood=False)
    a["patch"] = {"size": [1000, 380], "pixelsPerUnit": PPU, "comment": "a bare patch of trodden earth in the lawn",
                  "layers": [{"name": "earth", "shape": "ellipse", "center": [500, 190], "radii": [490, 180],
                              "gradient": ["#B4946A", "#9C7C55"]},
                             {"name": "pebbles", "shape": "circle", "center": [180, 150], "radius": 9,
                              "color": "#D8C8A8", "repeat": {"count": 5, "offset": [150, 34]}},
                             {"name": "pebbles 2", "shape": "circle", "center": [250, 260], "radius": 7,
                              "color": "#CDBB98", "repeat": {"count": 4, "offset": [170, -40]}},
                             {"name": "cracks", "shape": "line", "points": [[300, 120], [340, 160], [330, 210]],
                              "width": 4, "color": "#8A6C48", "repeat": {"count": 2, "offset": [320, 20]}}]}
    a["shadow_dust"] = {"size": [1000, 380], "pixelsPerUnit": PPU, "comment": "the bench's dusty shadow on the earth",
                        "layers": [{"name": "shadow", "shape": "ellipse", "center": [500, 190], "radii": [440, 120],
                                    "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["mud"] = {"size": [1000, 380], "pixelsPerUnit": PPU, "comment": "thick wet mud and puddles where the bench stood",
                "layers": [{"name": "mud", "shape": "ellipse", "center": [500, 190], "radii": [480, 172],
                            "fill": noise(["mud-5", "mud-40"], 24, 0.2, 0.98, 354, 0.05, 3)},
                           {"name": "puddle", "shape": "ellipse", "center": [330, 200], "radii": [110, 40],
                            "color": "#6F5A3A", "outline": {"width": 5, "color": "mud-45"}},
                           {"name": "puddle 2", "shape": "ellipse", "center": [680, 170], "radii": [90, 34],
                            "color": "#6F5A3A", "outline": {"width": 5, "color": "mud-45"}}]}
    a["grass"] = {"size": [1000, 380], "pixelsPerUnit": PPU, "comment": "a patch of fresh green lawn grown back",
                  "layers": [{"name": "lawn", "shape": "ellipse", "center": [500, 190], "radii": [492, 182],
                              "gradient": ["green+25", "green-5"]},
                             {"name": "blades", "shape": "line", "points": [[90, 200], [100, 170], [110, 200]],
                              "width": 6, "color": "green-25", "repeat": {"count": 14, "offset": [58, 6]}},
                             {"name": "flowers", "shape": "circle", "center": [200, 150], "radius": 10,
                              "color": "yellow", "repeat": {"count": 5, "offset": [150, 30]}}]}
    a["seed_bag"] = {"size": [260, 340], "pixelsPerUnit": PPU, "shadow": True,
                     "comment": "a paper bag of grass seed with a green label", "layers": [
        {"name": "bag", "shape": "polygon", "points": [[30, 60], [230, 60], [244, 330], [16, 330]], "round": 10,
         "gradient": ["#E8D3A6", "#CDB07C"], "outline": {"width": 7, "color": "#8C7046"}},
        {"name": "fold", "shape": "roundrect", "rect": [24, 30, 212, 44], "radius": 10, "color": "#D9BF8C",
         "outline": {"width": 6, "color": "#8C7046"}},
        {"name": "label", "shape": "roundrect", "rect": [54, 140, 152, 120], "radius": 16, "color": "green",
         "outline": {"width": 5, "color": "green-45"}},
        {"name": "sprout", "shape": "ellipse", "center": [110, 196], "radii": [26, 12], "rotation": -30,
         "color": "green+45"},
        {"name": "sprout 2", "shape": "ellipse", "center": [150, 196], "radii": [26, 12], "rotation": 30,
         "color": "green+45"}]}
    a["varnish_can"] = {"size": [220, 300], "pixelsPerUnit": PPU, "shadow": True,
                        "comment": "a tin of wood varnish with an amber label", "layers": [
        {"name": "tin", "shape": "roundrect", "rect": [20, 50, 180, 240], "radius": 22,
         "gradient": ["steel+40", "steel"], "outline": {"width": 7, "color": "graphite"}},
        {"name": "lid", "shape": "roundrect", "rect": [14, 30, 192, 34], "radius": 12, "color": "steel-20",
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "label", "shape": "roundrect", "rect": [34, 110, 152, 120], "radius": 12,
         "gradient": ["orange+20", "wood"]},
        {"name": "drop", "shape": "ellipse", "center": [110, 170], "radii": [22, 30], "color": "wood-30"}]}
    a["bin_lid"] = {"size": [340, 90], "pixelsPerUnit": 300, "shadow": True, "comment": "the bin's closed lid",
                    "layers": [{"name": "lid", "shape": "roundrect", "rect": [10, 20, 320, 60], "radius": 24,
                                "gradient": ["green+10", "green-30"], "outline": {"width": 6, "color": "graphite"}},
                               {"name": "handle", "shape": "roundrect", "rect": [130, 4, 80, 26], "radius": 12,
                                "color": "graphite+20"}]}
    a["hand"] = {"size": [160, 200], "pixelsPerUnit": PPU, "comment": "a hint hand pointing down to tap or drag",
                 "layers": [{"name": "hand", "outline": {"width": 6, "color": "graphite"}, "group": [
                     {"name": "palm", "shape": "roundrect", "rect": [30, 70, 100, 100], "radius": 34, "color": "purewhite"},
                     {"name": "finger", "shape": "roundrect", "rect": [60, 10, 36, 100], "radius": 18,
                      "color": "purewhite"}]}]}
    a["icon_seed"] = icon("the grass seed", own("seed_bag"), [34, 16, 188, 224])
    return a


def bg():
    return {"size": [420, 660], "pixelsPerUnit": 30, "pivot": [0.5, 0.5],
            "comment": "a back garden: pale sky, a wooden fence, a hedge with a small tree, a wide lawn",
            "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 420, 260], "gradient": ["#C4E4F8", "#E6F3FB"]},
        {"name": "tree", "shape": "circle", "center": [340, 170], "radius": 70, "gradient": ["#A6D194", "#8BBE7A"]},
        {"name": "fence", "shape": "rect", "rect": [0, 200, 420, 110], "gradient": ["#E3CFAF", "#D2BB97"]},
        {"name": "boards", "shape": "line", "points": [[14, 200], [14, 310]], "width": 3, "color": "#C7AF8A",
         "repeat": {"count": 15, "offset": [28, 0]}},
        {"name": "hedge", "shape": "roundrect", "rect": [-20, 270, 200, 60], "radius": 28, "color": "#8FBF80"},
        {"name": "lawn", "shape": "rect", "rect": [0, 305, 420, 355], "gradient": ["#A9D591", "#8CC274"]},
        {"name": "tufts", "shape": "ellipse", "center": [50, 480], "radii": [26, 7], "color": "#7FB568",
         "repeat": {"count": 5, "offset": [80, 30]}}]}


# ---------------------------------------------------------------- pieces

def cleaner(id_, name, art_ref, surfaces, done, loop, y, clamp, zm, follow=True):
    n = wiper(id_, name, art_ref, surfaces, [bind("level", d, "Level35") if isinstance(d, str) else d for d in done],
              loop, (WAIT_X, y, 0), TOOL_SCALE, clamp, collider=(1.2, 1.8, 0, 0.9), limit=0.7, tip_radius=0.22)
    if not follow:
        n["components"] = [c for c in n["components"] if c["type"] != "Vorn_CameraFollow"]
        return n
    (cx, cy, _), size = zm["CameraPos"], zm["CameraFOV"]
    return follow_over(n, size, (cx - 0.15, cx + 0.15), (cy - 0.15, cy + 0.15))


def puffs(id_, name, tip, fx, spots, active=False):
    return node(id_, name, active=active, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.35), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep1", "Level35")])
    return node(tid, name, (pos[0], pos[1], 0), comps=[
        disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-3.6, ClampY_H=1.4)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite("art:items/" + art_name, 14), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.2)


def bin_rig():
    """The bin (ToolStep1): waits off screen right, comes in beside the bench, closes its lid and leaves. Its drag
    has no collider: the level switches its input with the step, but nobody can pick it up."""
    return node("binrail", "BinRail", (0.9, -2.35, 0), children=[
        node("bin", "Bin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=1.85, ClampX_H=1.85, ClampY_L=-2.35,
                 ClampY_H=-2.35),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin_inside"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.1, children=[
            node("bin_inside", "Inside"),
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.45)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
            node("bin_lid", "Lid", (0, 0.55, 0), comps=[sprite(own("bin_lid"), 16)], active=False),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def level35():
    a = own
    spots = [(-1.5, 0.3), (0, 0.3), (1.5, 0.3), (-1.2, -0.5), (0.2, -0.5), (1.4, -0.6), (-1.7, -1.3), (1.7, -1.3)]
    bench = node("bench", "Bench", (BENCH[0], BENCH[1], 0), children=[
        node("bench_art", "Art", comps=[sprite(a("bench"), 1)]),
        surface("varnish", "Varnish", "varnish", 3, mode="Restore", tip="cloth_tip"),
        surface("paint", "Paint", "paint", 4, mode="Restore", tip="roller_tip"),
        surface("grime", "Grime", "grime", 6, tip="sponge_tip"),
        surface("flakes", "Flakes", "flakes", 7, tip="scraper_tip"),
        surface("moss", "Moss", "moss", 8, tip="brush_tip"),
        node("leaf_hint", "LeafHint", comps=[hint_sprite(a("leaf_hint"), 9), pulse()]),
        node("leafhint_sw", "LeafHintSwitch", comps=[comp("Activator", target=ref("leaf_hint"))]),
        surface("leaves", "Leaves", "leaves", 10, tip="blower_tip"),
        node("paint_outline", "PaintOutline", comps=[hint_sprite(a("paint_hint"), 11), pulse()]),
        puffs("moss_col", "MossSpots", "brush_tip", "moss_fx", [(x, y - BENCH[1]) for x, y in spots]),
        puffs("flake_col", "FlakeSpots", "scraper_tip", "flake_fx", [(x, y - BENCH[1]) for x, y in spots]),
    ])
    slide = node("slide", "Slide", children=[bench])
    ground = node("ground", "Ground", (GROUND[0], GROUND[1], 0), children=[
        node("patch", "Patch", comps=[sprite(a("patch"), -8)]),
        node("grass", "Grass", comps=[sprite(a("grass"), -6)], active=False),
        node("shadow_dust", "ShadowDust", (0, 0.1, 0), comps=[sprite(a("shadow_dust"), -5)]),
        surface("mud", "Mud", "mud", -4, tip="shower_tip"),
    ])
    trash = node("trashroot", "Trash", children=[trash_item(t, n, art, p, i) for i, (t, n, art, p) in enumerate(TRASH)])

    blower = cleaner("blower", "Blower", "art:tools/blower1", ["leaves"],
                     ["Step2Done", bind("leafhint_sw", "Deactivate", "Activator")], "blower_loop", 0, CLAMP, Z_BENCH,
                     follow=False)
    blower["transform"]["position"] = [0, 0, 0]  # the cart brings it in
    hose_port(blower)
    # The hose runs from the blower's engine down to the cart's reel below the screen, and follows the drag.
    blower_rig = node("blowerrig", "BlowerRig", (0, -0.4, 0), children=[
        node("blowercart", "BlowerCart", (WAIT_X, 0, 0), children=[
            blower, node("hose_end", "HoseEnd", (1.8, -4.8, 0)),
            hose("hose", "Hose", "blower", "hose_end", 7.5)])])
    brush = cleaner("brush", "Brush", "art:tools/brush2", ["moss"], ["Step3Done"], "brush_loop", -0.4, CLAMP, Z_BENCH)
    scraper = cleaner("scraper", "Scraper", "art:tools/scraper1", ["flakes"], ["Step4Done"], "scraper_loop", -0.4,
                      CLAMP, Z_BENCH)
    sponge = cleaner("sponge", "Sponge", "art:tools/sponge1", ["grime"], ["Step5Done"], "sponge_loop", -0.4, CLAMP,
                     Z_BENCH)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["varnish"], ["Step6Done"], "cloth_loop", -0.4, CLAMP,
                    Z_BENCH)
    roller = cleaner("roller", "Roller", "art:tools/paint1", ["paint"], ["Step7Done"], "paint_loop", -0.4, CLAMP,
                     Z_BENCH)
    shower = cleaner("shower", "Shower", "art:tools/shower1", ["mud"], ["Step8Done"], "shower_loop", -1.7,
                     GROUND_CLAMP, Z8)
    varnish_rail = node("varnishrail", "VarnishRail", (0.6, -2.45, 0), children=[
        node("varnish_can", "VarnishCan", (WAIT_X, 0, 0), comps=[sprite(a("varnish_can"), 18)])])
    seed = node("seedrail", "SeedRail", (0.9, -1.2, 0), children=[
        node("seed_bag", "SeedBag", (WAIT_X, 0, 0), comps=[
            sprite(a("seed_bag"), 18), disabled(box(1.2, 1.6)),
            comp("ActionOnTap", OnTap=[bind("level", "GrassClicked", "Level35")])], children=[
            node("tap_hint", "Hint", (0.3, -0.5, 0), comps=[sprite(a("hand"), 30)], active=False)])])
    mud_tut = node("mud_tut", "MudHint", (0.6, -1.2, 0), comps=[sprite(a("hand"), 30)], active=False)
    tools = [blower_rig, brush, scraper, sponge, cloth, roller, shower, varnish_rail, seed]
    fx = [node("moss_fx", "MossPuff", comps=[burst_fx((0.35, 0.55, 0.25, 1), 10)], active=False),
          node("flake_fx", "FlakePuff", comps=[burst_fx((0.45, 0.7, 0.95, 1), 10)], active=False)]

    drags = ["bin", "blower", "brush", "scraper", "sponge", "cloth", "roller", "shower"] + [t[0] for t in TRASH]
    scratches = ["leaves", "moss", "flakes", "grime", "varnish", "paint", "mud"]
    icons = ["art:icons/bin", "art:icons/blower1", "art:icons/brush2", "art:icons/scraper1", "art:icons/sponge1",
             "art:icons/cloth1", "art:icons/paint1", "art:icons/shower1", a("icon_seed")]
    f = {
        "levelName": "Level35", "Level_Icon": "art:level_art/level35", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "ZoomStep1": Z1, "ToolStep1": ref("bin"), "binClose": ref("bin_lid"),
        "trashHolder": ref("bin_inside"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": 5,
        "ZoomStep2": Z_BENCH, "ToolStep2_parent": ref("blowercart"), "ToolStep2": ref("blower", "BasicDrag"),
        "linerend_pipe": ref("hose"), "AllLeavesPulse": [ref("leaf_hint", "OutlinePulse")],
        "ZoomStep3": Z_BENCH, "ToolStep3": ref("brush", "BasicDrag"),
        "step3CamFollow": ref("brush", "Vorn_CameraFollow"), "moseCol": ref("moss_col"),
        "ZoomStep4": Z_BENCH, "ToolStep4": ref("scraper", "BasicDrag"),
        "step4CamFollow": ref("scraper", "Vorn_CameraFollow"), "paintRemopveCol": ref("flake_col"),
        "ZoomStep5": Z_BENCH, "ToolStep5": ref("sponge", "BasicDrag"),
        "step5CamFollow": ref("sponge", "Vorn_CameraFollow"),
        "ZoomStep6": Z_BENCH, "ToolStep6": ref("cloth", "BasicDrag"),
        "ToolStep6CameraFollow": ref("cloth", "Vorn_CameraFollow"), "Solution": ref("varnish_can"),
        "polishedLayer": ref("varnish"),
        "ZoomStep7": Z_BENCH, "ToolStep7": ref("roller", "BasicDrag"),
        "ToolStep7CameraFollow": ref("roller", "Vorn_CameraFollow"), "finalLayer": ref("paint"),
        "paintOutline": ref("paint_outline", "OutlinePulse"),
        "ZoomStep8": Z8, "ToolStep8": ref("shower", "BasicDrag"), "step8CamFollow": ref("shower", "Vorn_CameraFollow"),
        "mudLayer": ref("mud"), "mudHandTut": ref("mud_tut"),
        "ZoomStep9": Z9, "ToolStep9": ref("seed_bag"), "tool9_Col": ref("seed_bag", "Collider2D"),
        "grass": ref("grass"), "slide": ref("slide"), "shadowDust": ref("shadow_dust"),
        "handTapIndication": ref("tap_hint"), "grassTapSfx": "sound:sparkle",
    }
    return node("level", "Level35", comps=[comp("Level35", **f)], children=[
        backdrop("art:bg/bench_garden", (0, -0.5, 0)), ground, slide, trash, bin_rig(), mud_tut,
        node("tools", "Tools", children=tools)] + fx)


def outputs():
    out = {"assets/art/bench/%s.json" % name: doc for name, doc in art().items()}
    out["assets/art/bg/bench_garden.json"] = bg()
    out[PACK + "/Assets/BundledLevels/Level35.prefab"] = level35()
    return out


if __name__ == "__main__":
    main(outputs)

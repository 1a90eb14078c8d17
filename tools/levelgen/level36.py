#!/usr/bin/env python3
"""Level 36, the garden bench (Level36): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level36.prefab, and its art under assets/art/park_bench/.
Written by generate.py.

A wooden bench left out all winter at the end of a garden, an old lamp post beside it: the fallen branches are
knocked off, the moss scraped, the grime scrubbed and the dust wiped; a newspaper goes down under the bench and
the bench is painted green; the shoots of the hedge behind are trimmed, the leaves blown off the path by the
blower on its hose cart; last the lamp post's cobwebs, rust and sooty glass, the camera zooming with the tool."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    find_comp, follow_over, hint_sprite, hose, hose_port, level_surface, main, node, pulse, ref,
                    refs, sparkles, sprite, wiper, zoom)

own = art_in("park_bench")
surface = level_surface(own, brush_scale=2.2, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
BENCH = (-0.4, -0.9)             # the bench's centre
BW, BH = 840, 560                # the bench's canvas: 4.2 x 2.8 units
LAMP = (2.15, 0.2)               # the lamp post's centre
LW, LH = 160, 1100               # its canvas: 0.8 x 5.5 units
WAIT = 6
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-2.5, ClampX_H=1.7, ClampY_L=-2.3, ClampY_H=0.5)
LAMP_CLAMP = dict(ClampX_L=1.7, ClampX_H=2.6, ClampY_L=-2.6, ClampY_H=2.9)

MAIN = zoom(0, 0.2, 5.0)
Z1 = zoom(-0.4, -0.6, 3.9)       # the bench
Z_BENCH = zoom(-0.4, -0.6, 3.9)
Z8 = zoom(-0.4, -1.6, 3.9)       # the ground under the bench
Z10 = zoom(-0.3, 0.5, 3.8)       # the hedge behind
Z11 = zoom(0, -1.4, 4.2)         # the path in front
Z_LAMP = zoom(1.8, 0.2, 4.2)     # the lamp post (the zooming follower takes over)

BRANCHES = [(-1.9, -0.1, 20), (-1.5, -0.7, -30), (-1.1, 0.05, 10), (-0.7, -0.55, 60), (-0.3, 0.1, -15),
            (0.1, -0.6, 35), (0.5, 0.0, -50), (0.9, -0.5, 15), (1.3, 0.1, -25), (1.55, -0.65, 40),
            (-1.7, -1.2, -10), (-1.0, -1.25, 25), (-0.3, -1.15, -40), (0.4, -1.25, 10), (1.1, -1.2, -20),
            (-0.6, 0.45, 5), (0.7, 0.45, -8)]   # bench space: x, y, rotation
SHOOTS = [(-2.3, 1.55), (-1.2, 2.05), (0.0, 2.2), (1.0, 2.0), (-0.6, 1.75)]   # world


noise = partial(common_noise, octaves=None)


def bench_shape(name, fill):
    """The bench's slats (three in the back, two in the seat) as one group filled with `fill`."""
    return {"name": name, "group": [
        dict({"name": "back %d" % i, "shape": "roundrect", "rect": [40, 30 + 78 * i, 760, 62], "radius": 14}, **fill)
        for i in range(3)] + [
        dict({"name": "seat %d" % i, "shape": "roundrect", "rect": [20, 300 + 70 * i, 800, 58], "radius": 14}, **fill)
        for i in range(2)]}


def on_bench(name, comment, fill):
    return {"size": [BW, BH], "pixelsPerUnit": PPU, "comment": comment, "layers": [bench_shape(name, fill)]}


def lamp_part(name, comment, layers):
    return {"size": [LW, LH], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def art():
    a = {}
    a["garden"] = {"size": [800, 1300], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                   "comment": "the end of a garden: a pale sky, a fence, the lawn and a gravel path", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 800, 520], "gradient": ["sky+55", "sky+30"]},
        {"name": "fence", "shape": "roundrect", "rect": [10, 300, 90, 330], "radius": 12, "color": "wood+35",
         "repeat": {"count": 8, "offset": [100, 0]}},
        {"name": "rail", "shape": "rect", "rect": [0, 380, 800, 26], "color": "wood+20"},
        {"name": "lawn", "shape": "rect", "rect": [0, 600, 800, 700], "gradient": ["green+35", "green+10"]},
        {"name": "path", "shape": "polygon", "points": [[120, 1300], [250, 860], [560, 860], [700, 1300]],
         "gradient": ["dust+45", "dust+25"]},
    ]}
    a["bench"] = {"size": [BW, BH], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a wooden garden bench from the front: iron ends, three back slats, two seat slats",
                  "layers": [
        {"name": "legs", "shape": "roundrect", "rect": [60, 240, 60, 310], "radius": 16, "color": "graphite",
         "repeat": {"count": 2, "offset": [660, 0]}},
        {"name": "arms", "shape": "roundrect", "rect": [30, 200, 120, 40], "radius": 18, "color": "graphite",
         "repeat": {"count": 2, "offset": [660, 0]}},
        {"name": "wood", "outline": {"width": 6, "color": "wood-55"}, "group": [
            bench_shape("slats", {"gradient": ["wood+25", "wood-10"]})]},
        {"name": "grain", "shape": "line", "points": [[80, 60], [760, 64]], "width": 4, "color": "wood-25/60",
         "repeat": {"count": 3, "offset": [0, 78]}},
        {"name": "bolts", "shape": "circle", "center": [90, 60], "radius": 9, "color": "steel",
         "repeat": {"count": 3, "offset": [0, 78]}},
    ]}
    a["paint"] = on_bench("paint", "fresh glossy green paint on the slats", {"gradient": ["green+20", "green-20"]})
    a["moss"] = on_bench("moss", "thick green moss grown over the slats",
                         {"fill": noise(["#8FA235", "#56701F"], 22, 0.4, 0.95, 361)})
    a["grime"] = on_bench("grime", "black grime and bird mess", {"fill": noise(["grime", "grease"], 18, 0.35, 0.95, 362)})
    a["dust"] = on_bench("dust", "a film of grey dust and pollen", {"fill": noise(["dust+20", "dust"], 30, 0.25, 0.9, 363)})
    for i, (w, n) in enumerate([(300, 3), (240, 2), (340, 4)]):
        a["branch%d" % i] = {"size": [w + 40, 120], "pixelsPerUnit": PPU, "shadow": True,
                             "comment": "a fallen twig with a few dry leaves", "layers": [
            {"name": "twig", "shape": "line", "points": [[20, 70], [w // 2, 55], [w + 20, 64]], "width": 14,
             "color": "wood-40", "outline": {"width": 4, "color": "wood-70"}},
            {"name": "fork", "shape": "line", "points": [[w // 2, 55], [w // 2 + 50, 20]], "width": 9,
             "color": "wood-40"},
            {"name": "leaves", "shape": "ellipse", "center": [50, 40], "radii": [22, 12], "color": "orange-15",
             "outline": {"width": 3, "color": "orange-50"}, "rotation": -30,
             "repeat": {"count": n, "offset": [(w - 60) // max(1, n), 0]}}]}
    a["hedge"] = {"size": [1300, 460], "pixelsPerUnit": PPU, "comment": "a dark green hedge behind the bench",
                  "layers": [
        {"name": "hedge", "shape": "roundrect", "rect": [10, 60, 1280, 400], "radius": 120,
         "gradient": ["green-40", "green-60"], "outline": {"width": 6, "color": "green-70"}},
        {"name": "leaves", "shape": "roundrect", "rect": [30, 80, 1240, 360], "radius": 110,
         "fill": noise(["green-20", "green-50"], 16, 0.45, 0.7, 364)}]}
    a["shoot"] = {"size": [160, 200], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "an overgrown shoot sticking out of the hedge", "layers": [
        {"name": "stems", "shape": "line", "points": [[80, 190], [70, 100], [40, 20]], "width": 10, "color": "wood-40"},
        {"name": "stem 2", "shape": "line", "points": [[75, 120], [130, 40]], "width": 8, "color": "wood-40"},
        {"name": "leaves", "shape": "ellipse", "center": [40, 30], "radii": [30, 20], "color": "green+15",
         "outline": {"width": 4, "color": "green-50"}},
        {"name": "leaves 2", "shape": "ellipse", "center": [126, 48], "radii": [26, 18], "color": "green+5",
         "outline": {"width": 4, "color": "green-50"}},
        {"name": "leaves 3", "shape": "ellipse", "center": [64, 96], "radii": [24, 16], "color": "green+20",
         "outline": {"width": 4, "color": "green-50"}}]}
    a["leaves"] = {"size": [1000, 400], "pixelsPerUnit": PPU, "comment": "autumn leaves heaped on the path",
                   "layers": [
        {"name": "heap", "shape": "ellipse", "center": [500, 200], "radii": [480, 180],
         "fill": noise(["orange", "rust+10"], 14, 0.25, 0.95, 365)},
        {"name": "leaves", "shape": "ellipse", "center": [120, 160], "radii": [36, 20], "color": "yellow-10",
         "outline": {"width": 4, "color": "orange-50"}, "rotation": 25, "repeat": {"count": 7, "offset": [120, 14]}}]}
    a["newspaper"] = {"size": [520, 200], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "an open newspaper, columns of print and a photo", "layers": [
        {"name": "sheet", "shape": "rect", "rect": [10, 10, 500, 180], "color": "purewhite",
         "outline": {"width": 4, "color": "steel"}},
        {"name": "headline", "shape": "rect", "rect": [30, 26, 300, 22], "color": "graphite"},
        {"name": "photo", "shape": "rect", "rect": [350, 26, 140, 90], "color": "sky"},
        {"name": "print", "shape": "rect", "rect": [30, 64, 300, 8], "color": "steel",
         "repeat": {"count": 10, "offset": [0, 12]}}]}
    a["paper_place"] = {"size": [520, 200], "pixelsPerUnit": PPU, "comment": "where the newspaper goes",
                        "layers": [{"name": "place", "shape": "rect", "rect": [10, 10, 500, 180], "color": "purewhite/35",
                                    "outline": {"width": 6, "color": "yellow"}}]}
    a["lamp"] = lamp_part("lamp", "an old iron garden lamp post with a glass lantern", [
        {"name": "post", "shape": "roundrect", "rect": [62, 260, 36, 820], "radius": 14,
         "gradient": ["graphite+30", "graphite"], "outline": {"width": 4, "color": "graphite-40"}},
        {"name": "foot", "shape": "roundrect", "rect": [30, 1020, 100, 70], "radius": 16, "color": "graphite"},
        {"name": "cap", "shape": "polygon", "points": [[80, 20], [150, 80], [10, 80]], "color": "graphite"},
        {"name": "lantern", "shape": "roundrect", "rect": [24, 80, 112, 170], "radius": 12, "color": "yellow+50/80",
         "outline": {"width": 8, "color": "graphite"}},
        {"name": "bulb", "shape": "circle", "center": [80, 170], "radius": 26, "color": "yellow+30"}])
    a["webs"] = lamp_part("webs", "cobwebs strung round the lantern", [
        {"name": "web", "shape": "line", "points": [[0, 40], [80, 120], [160, 50]], "width": 3, "color": "purewhite/90",
         "repeat": {"count": 6, "offset": [0, 24]}},
        {"name": "strands", "shape": "line", "points": [[10, 0], [150, 280]], "width": 3, "color": "purewhite/85",
         "repeat": {"count": 5, "offset": [28, 0]}},
        {"name": "veil", "shape": "roundrect", "rect": [0, 40, 160, 240], "radius": 30, "color": "lightgrey/70"}])
    a["rust"] = lamp_part("rust", "rust on the iron post", [
        {"name": "rust", "shape": "roundrect", "rect": [56, 260, 48, 830], "radius": 16,
         "fill": noise(["rust", "rust-35"], 12, 0.25, 0.95, 366)}])
    a["soot"] = lamp_part("soot", "soot blackening the lantern glass", [
        {"name": "soot", "shape": "roundrect", "rect": [30, 88, 100, 156], "radius": 10,
         "fill": noise(["grease", "graphite-30"], 14, 0.2, 0.95, 367)}])
    a["cart"] = {"size": [300, 260], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "the blower's hose cart: a red drum on two wheels", "layers": [
        {"name": "drum", "shape": "circle", "center": [150, 110], "radius": 90, "gradient": ["red+20", "red-30"],
         "outline": {"width": 6, "color": "red-60"}},
        {"name": "hose coil", "shape": "ring", "center": [150, 110], "inner": 30, "outer": 60, "color": "graphite+20"},
        {"name": "wheels", "shape": "circle", "center": [60, 220], "radius": 30, "color": "graphite",
         "repeat": {"count": 2, "offset": [180, 0]}}]}
    a["shears"] = {"size": [200, 520], "pivot": [0.5, 0.05], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "hedge shears: two long steel blades and green handles", "layers": [
        {"name": "shears", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "handle l", "shape": "roundrect", "rect": [40, 300, 44, 200], "radius": 20,
             "gradient": ["green+20", "green-20"], "rotation": -8},
            {"name": "handle r", "shape": "roundrect", "rect": [116, 300, 44, 200], "radius": 20,
             "gradient": ["green+20", "green-20"], "rotation": 8},
            {"name": "blade l", "shape": "polygon", "points": [[96, 310], [60, 310], [88, 20]],
             "gradient": ["steel+50", "steel"]},
            {"name": "blade r", "shape": "polygon", "points": [[104, 310], [140, 310], [112, 20]],
             "gradient": ["steel+40", "steel-10"]}]},
        {"name": "pivot", "shape": "circle", "center": [100, 300], "radius": 14, "color": "yellow"}]}
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    a["icon_newspaper"] = {**icon, "comment": "HUD icon: the newspaper",
                           "layers": [{"include": own("newspaper"), "fit": [12, 78, 232, 100]}]}
    a["icon_shears"] = {**icon, "comment": "HUD icon: the hedge shears",
                        "layers": [{"include": own("shears"), "fit": [78, 12, 100, 232]}]}
    return a


# ---------------------------------------------------------------- the scene

def rotated(n, deg):
    n["transform"]["rotation"] = [0, 0, deg]
    return n


def hand(id_, pos):
    return node(id_, "Hand", pos + (0,), comps=[sprite("art:ui/hand", 40)], active=False, scale=0.5)


def cleaner(id_, name, art_ref, surfaces, done, loop, rail, framing, clamp=None, follow=True):
    n = wiper(id_, name, art_ref, surfaces, [bind("level", done, "Level36")], loop, (WAIT, 0, 0), TOOL_SCALE,
              clamp or CLAMP, collider=(1.2, 2.0, 0, 1.0), limit=0.7, tip_radius=0.22)
    if follow:
        (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
        follow_over(n, size, (round(cx - 0.3, 3), round(cx + 0.3, 3)), (round(cy - 0.3, 3), round(cy + 0.3, 3)))
    return node(id_ + "_rail", name + "Rail", rail + (0,), children=[n])


def pooled(id_, name, art_ref, surface_id, done, loop):
    """A lamp tool whose camera follower zooms in as the tool climbs the post (authored disabled)."""
    n = cleaner(id_, name, art_ref, [surface_id], done, loop, (1.6, -1.4), Z_LAMP, clamp=LAMP_CLAMP)
    t = n["children"][0]
    t["components"] = [c for c in t["components"] if c["type"] != "Vorn_CameraFollow"]
    t["components"].append(disabled(comp(
        "Vorn_CameraFollow_Pool", Tool=ref(id_, "BasicDrag"), ScaleLow=[TOOL_SCALE, TOOL_SCALE, 1],
        ScaleHigh=[TOOL_SCALE, TOOL_SCALE, 1], MinZoom=3.0, MaxZoom=4.2, Zoom_Y_Low=-2, Zoom_Y_High=2.5,
        Clamp_Y_Min=-1.0, Clamp_Y_Max=1.8, Clamp_X_Left=1.2, Clamp_X_Right=1.8, duration=0.5)))
    return n


def branch(i, x, y, rot):
    bid = "branch%d" % i
    n = node(bid, "Branch%d" % i, (x, y, 0), comps=[
        hint_sprite(own("branch%d" % (i % 3)), 10), pulse(), disabled(circle(0.3)),
        comp("CollisionActionHandler", triggerObject=ref("rake_tip"), changePosAction=True, jumpBeforeMove=True,
             jumpAmount=0.4, targetPos=[x * 1.6, -5, 0], animationDuration=0.6, fadeAfterReach=True,
             disableOutline=True, spriteRenderer=ref(bid, "SpriteRenderer"),
             onTriggerAction=[bind("level", "BrancheRemovedStep1", "Level36")])], scale=0.8)
    return rotated(n, rot)


def shoot(i, x, y):
    sid = "shoot%d" % i
    return node(sid, "Shoot%d" % i, (x, y, 0), comps=[
        hint_sprite(own("shoot"), 27), pulse(), circle(0.35),
        comp("CollisionActionHandler", triggerObject=ref("shears_tip"), changeScaleAction=True,
             targetScale=[0.05, 0.05, 1], animationDuration=0.3, disableOutline=True,
             spriteRenderer=ref(sid, "SpriteRenderer"),
             onTriggerAction=[bind("level", "OnBushCut", "Level36")],
             PlaySfx=[bind("level", "PlayBushCutSfx", "Level36")])])


def puffs(id_, name, tip, fx, spots):
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.4), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def level36():
    bx, by = BENCH
    lx, ly = LAMP
    bench = node("bench", "Bench", BENCH + (0,), children=[
        node("bench_shadow", "Shadow", (0, -1.35, 0), comps=[sprite("art:fx/dot", -1, [0, 0, 0, 0.2])],
             scale=[4.6, 0.3, 1]),
        node("bench_art", "Wood", comps=[sprite(own("bench"), 0)]),
        surface("paint", "Paint", "paint", 2, mode="Restore", tip="roller_tip"),
        surface("dust", "Dust", "dust", 3, tip="cloth_tip"),
        surface("grime", "Grime", "grime", 4, tip="brush_tip"),
        surface("moss", "Moss", "moss", 5, tip="scraper_tip"),
        node("branches", "Branches", children=[branch(i, x, y, r) for i, (x, y, r) in enumerate(BRANCHES)]),
        puffs("mosecol", "MossSpots", "scraper_tip", "moss_fx", [(-1.4, 0.2), (0, 0.2), (1.4, 0.2), (-0.7, -1.0),
                                                                  (0.7, -1.0)]),
    ])
    lamp = node("lamp", "LampPost", LAMP + (0,), children=[
        node("lamp_art", "Post", comps=[sprite(own("lamp"), 0)]),
        surface("soot", "Soot", "soot", 5, tip="sponge_tip"),
        surface("rust", "Rust", "rust", 6, tip="wirebrush_tip"),
        surface("webs", "Webs", "webs", 7, tip="duster_tip"),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 1.6, 0), spread=0.3, radius=0.4), "active": False}])])
    hedge = node("hedge_root", "Hedge", (-0.3, 1.6, 0), children=[
        node("hedge", "Hedge", comps=[sprite(own("hedge"), -20)])])
    shoots = node("shoots", "Shoots", children=[shoot(i, x, y) for i, (x, y) in enumerate(SHOOTS)])
    leaves = surface("leaves", "Leaves", "leaves", -5, tip="blower_tip", pos=(0.1, -3.35, 0))
    paper_place = node("paper_place", "NewspaperPlace", (bx, by - 1.55, 0), active=False,
                       comps=[sprite(own("paper_place"), -2), box(1.6, 0.6, trigger=True, presses=False)])
    paper = node("paper_rail", "NewspaperRail", (bx, -3.6, 0), children=[
        node("newspaper", "Newspaper", (WAIT, 0, 0), comps=[
            sprite(own("newspaper"), 21), disabled(box(2.4, 0.9)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.4, ClampX_H=2.0, ClampY_L=-4.0,
                 ClampY_H=-1.0),
            comp("PlaceItem", Tool=ref("newspaper", "BasicDrag"), Target=ref("paper_place"), Clip="sound:pop",
                 OnComplete=[bind("level", "Step8Done", "Level36")])])])

    # Below the branches: a tip that comes to rest on one would knock it off before any touch.
    rake = cleaner("rake", "Rake", "art:tools/brush5", None, "Step1Done", "brush_loop", (bx, by - 1.8), Z1)
    rake["children"][0]["children"][0]["name"] = "Head"  # it knocks pieces, it cleans no surface
    scraper = cleaner("scraper", "Scraper", "art:tools/scraper2", ["moss"], "Step2Done", "scraper_loop",
                      (bx, by - 0.3), Z_BENCH)
    brush = cleaner("brush", "Brush", "art:tools/brush2", ["grime"], "Step4Done", "brush_loop", (bx, by - 0.3),
                    Z_BENCH)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["dust"], "Step7Done", "cloth_loop", (bx, by - 0.3),
                    Z_BENCH)
    roller = cleaner("roller", "Roller", "art:tools/paint1", ["paint"], "Step9Done", "paint_loop", (bx, by - 0.3),
                     Z_BENCH)
    shears = cleaner("shears", "Shears", own("shears"), None, "Step1Done", "scraper_loop", (-0.3, -0.9), Z10,
                     clamp=dict(ClampX_L=-2.6, ClampX_H=1.4, ClampY_L=0.2, ClampY_H=2.6))
    shears["children"][0]["children"][0]["name"] = "Head"
    # The blower rides its cart in: the cart slides, the blower is its child, the hose lies between them.
    blower = wiper("blower", "Blower", "art:tools/blower1", ["leaves"], [bind("level", "Step11Done", "Level36")],
                   "blower_loop", (-0.6, 0.2, 0), TOOL_SCALE,
                   dict(ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-4.2, ClampY_H=-2.4), collider=(1.2, 2.0, 0, 1.0))
    (cx, cy, _), size = Z11["CameraPos"], Z11["CameraFOV"]
    follow_over(blower, size, (cx - 0.3, cx + 0.3), (cy - 0.3, cy + 0.3))
    hose_port(blower)
    # The hose unwinds from the cart's reel to the blower's engine and follows the drag.
    cart = node("cart_rail", "CartRail", (1.3, -2.4, 0), children=[
        node("cart", "BlowerCart", (WAIT, 0, 0), comps=[sprite(own("cart"), 20)], children=[
            node("hose_end", "HoseEnd", (0, 0.1, 0)), hose("hose", "Hose", "blower", "hose_end", 3.8, order=20),
            blower])])
    duster = pooled("duster", "Duster", "art:tools/duster2", "webs", "Step12Done", "duster_loop")
    wirebrush = pooled("wirebrush", "WireBrush", "art:tools/brush3", "rust", "Step13Done", "brush_loop")
    sponge = pooled("sponge", "Sponge", "art:tools/sponge1", "soot", "Step14Done", "sponge_loop")
    find_comp(sponge["children"][0], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    tools = node("tools", "Tools", children=[rake, scraper, brush, cloth, paper, roller, shears, cart, duster,
                                             wirebrush, sponge])
    fx = [node("moss_fx", "MossPuff", comps=[burst_fx((0.3, 0.5, 0.2, 1), 10)], active=False)]

    drags = ["rake", "scraper", "brush", "cloth", "newspaper", "roller", "shears", "blower", "duster", "wirebrush",
             "sponge"]
    icons = ["art:icons/brush5", "art:icons/scraper2", "art:icons/brush2", "art:icons/cloth1", own("icon_newspaper"),
             "art:icons/paint1", own("icon_shears"), "art:icons/blower1", "art:icons/duster2", "art:icons/brush3",
             "art:icons/sponge1"]
    f = {
        "levelName": "Level36", "Level_Icon": "art:level_art/level36", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["paint", "dust", "grime", "moss", "leaves", "soot", "rust", "webs"],
                             "ScratchCardManager"),
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "ZoomStep1": Z1, "ToolStep1": ref("rake", "BasicDrag"),
        "step1CamFollow": ref("rake", "Vorn_CameraFollow"),
        "AllBranchesCols": refs(["branch%d" % i for i in range(len(BRANCHES))], "Collider2D"),
        "AllBranchesOutlines": refs(["branch%d" % i for i in range(len(BRANCHES))], "OutlinePulse"),
        "branchesTotal": len(BRANCHES), "branchesHitSfx": "sound:tick",
        "ZoomStep2": Z_BENCH, "ToolStep2": ref("scraper"), "step2CamFollow": ref("scraper", "Vorn_CameraFollow"),
        "moseCol": ref("mosecol"),
        "ZoomStep4": Z_BENCH, "ToolStep4": ref("brush"), "step4CamFollow": ref("brush", "Vorn_CameraFollow"),
        "ZoomStep7": Z_BENCH, "ToolStep7": ref("cloth"), "step7CamFollow": ref("cloth", "Vorn_CameraFollow"),
        "ClothHandTut": ref("cloth_hint"),
        "ZoomStep8": Z8, "ToolStep8": ref("newspaper"), "newspaperTarget": ref("paper_place"),
        "NewspaperHandTut": ref("paper_hint"),
        "ZoomStep9": Z_BENCH, "ToolStep9": ref("roller"), "step9CamFollow": ref("roller", "Vorn_CameraFollow"),
        "ZoomStep10": Z10, "ToolStep10": ref("shears"), "step10CamFollow": ref("shears", "Vorn_CameraFollow"),
        "bushLayers": [ref("hedge", "SpriteRenderer")], "bushCutSfx": "sound:tick",
        "AllBushesPulse": refs(["shoot%d" % i for i in range(len(SHOOTS))], "OutlinePulse"),
        "totalBushes": len(SHOOTS),
        "ZoomStep11": Z11, "ToolStep11_parent": ref("cart"), "ToolStep11": ref("blower", "BasicDrag"),
        "step11CamFollow": ref("blower", "Vorn_CameraFollow"), "linerend_pipe": ref("hose"), "AllLeavesPulse": [],
        "ZoomStep12": Z_LAMP, "ToolStep12": ref("duster"),
        "step12CamFollow": ref("duster", "Vorn_CameraFollow_Pool"),
        "ZoomStep13": Z_LAMP, "ToolStep13": ref("wirebrush"),
        "step13CamFollow": ref("wirebrush", "Vorn_CameraFollow_Pool"),
        "ZoomStep14": Z_LAMP, "ToolStep14": ref("sponge"),
        "step14CamFollow": ref("sponge", "Vorn_CameraFollow_Pool"),
    }
    return node("level", "Level36", comps=[comp("Level36", **f)], children=[
        backdrop(own("garden"), (0, 0, 0)), hedge, shoots, leaves, bench, lamp, paper_place,
        hand("cloth_hint", (bx + 0.6, by - 0.2)), hand("paper_hint", (bx + 0.6, by - 2.0)), tools] + fx)


def outputs():
    out = {"assets/art/park_bench/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level36.prefab"] = level36()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 39, the bathroom wall (Level39): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level39.prefab, and its art under assets/art/wall/.
Written by generate.py.

An old wall in a bathroom being done up: the curtain rod comes loose, both curtains are dragged off and three
screws of a towel rail come out; the wall is dusted, its cracks scraped out, the rust of an old pipe ground off
(the pipe then goes), the flaking paint scraped and ten stickers peeled; while the cement patch dries darker
it is plastered, smoothed, washed with foam (the grime goes with it), its drips brushed off and sealed; plastic
sheets go over the floor, the wall is primed, the brush is dipped in the paint bucket and the wall painted;
last the sheets are peeled off and the finished wall is shown."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite,  # noqa: E402
                    level_surface, main, node, pulse, ref, refs, sparkles, sprite, wiper, zoom)

own = art_in("wall")
surface = level_surface(own, brush_scale=2.6, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 100
W, H = 520, 900                  # the wall's canvas: 5.2 x 9 world units
WALL = (0, 0.3)                  # the wall's centre in the world
WAIT_X = 6.5                     # tools wait off screen to the right (under an unshifted parent)
TOOL_Y = -0.5
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-3.6, ClampY_H=3.6)
PIPE_Y = -2.9                    # the old pipe along the foot of the wall (world)
FLOOR_Y = -4.1                   # where the plastic sheets are laid (world)

MAIN = zoom(0, 0.6, 5.3)
Z_WALL = zoom(0, 0.6, 5.1)       # the whole wall for every tool
Z1 = zoom(0, 1.6, 3.8)           # the window, its curtains and the towel rail
Z4 = zoom(0, -2.2, 2.6)          # the pipe
Z11 = zoom(0, -2.0, 3.6)         # the floor in front of the wall
LAST = zoom(0, 0.6, 5.3)

CRACKS = [(-1.2, 0.2), (0.9, -0.4), (-0.4, -1.3), (1.4, 0.9)]
SCREWS = [(-1.3, 0.9), (0, 0.9), (1.3, 0.9)]
# Ten stickers in five groups, peeled in order within each group.
STICKERS = [(-1.8, -0.9), (-1.3, -1.6), (-1.9, -2.2), (0.3, 0.2), (0.9, -0.9), (-0.6, -0.3), (-0.1, -2.0),
            (1.7, -1.6), (1.2, -2.2), (0.4, -1.2)]
STICKER_COLORS = ["pink", "yellow", "sky", "green", "orange", "teal", "red+20", "blue+30", "yellow-10", "pink-20"]
# (label, k, tool art, surface id, loop, slide-in x) of the scratch tool steps.
TOOLS = [("2", 2, "duster1", "dust", "duster_loop", 0), ("3", 3, "scraper2", None, "scraper_loop", 0.2),
         ("4", 4, "grinder1", "rust", "grinder_loop", 0), ("5", 5, "scraper1", "flakes", "scraper_loop", 0),
         ("7", 7, "wiper1", "plaster", "wiper_loop", 0), ("8", 8, "sponge1", "smears", "sponge_loop", 0.9),
         ("8B", 9, "foam1", "foam", "foam_loop", 0), ("9", 10, "brush2", "drips", "brush_loop", 0),
         ("10", 11, "cloth1", "sealer", "cloth_loop", 0), ("12", 13, "paint1", "primer", "paint_loop", 0.5),
         ("13", 14, "brush7", "paint", "paint_loop", 0)]


noise = partial(common_noise, octaves=None)


def on_wall(comment, layers):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def wall_rect(name, fill, rect=(0, 0, W, H - 60)):
    layer = {"name": name, "shape": "rect", "rect": list(rect)}
    layer.update(fill)
    return layer


def px(x, y):
    """World (x, y) on the wall's canvas."""
    return [W / 2 + (x - WALL[0]) * PPU, H / 2 - (y - WALL[1]) * PPU]


def art():
    a = {}
    wx, wy = px(0, 2.6)
    a["wall"] = on_wall("an old plastered bathroom wall with a window, a skirting board at its foot", [
        wall_rect("plaster", {"gradient": ["#F1E9DA", "#E2D6C0"]}),
        {"name": "window", "shape": "roundrect", "rect": [wx - 130, wy - 100, 260, 200], "radius": 10,
         "gradient": ["sky+50", "sky+20"], "outline": {"width": 10, "color": "white"}},
        {"name": "window bars", "shape": "rect", "rect": [wx - 4, wy - 100, 8, 200], "color": "white"},
        {"name": "skirting", "shape": "rect", "rect": [0, H - 70, W, 70], "gradient": ["wood+30", "wood"]}])
    a["dust"] = on_wall("grey dust and cobwebs all over the wall", [
        wall_rect("dust", {"fill": noise(["dust+15", "dust"], 40, 0.2, 0.9, 391)}),
        {"name": "web", "shape": "line", "points": [[20, 20], [120, 90], [60, 160]], "width": 4, "color": "white/90",
         "repeat": {"count": 3, "offset": [170, 0]}}])
    a["flakes"] = on_wall("old yellowed paint flaking off in patches", [
        wall_rect("flakes", {"fill": noise(["#D9C58A", "#BFA768"], 28, 0.35, 0.95, 392, softness=0.04)})])
    a["grime"] = on_wall("brown grime and damp stains on the lower wall", [
        wall_rect("grime", {"fill": noise(["grime", "mud+10"], 50, 0.3, 0.9, 393)}, (0, 380, W, 460))])
    a["crack"] = {"size": [140, 90], "pixelsPerUnit": PPU, "comment": "a jagged crack in the plaster",
                  "layers": [{"name": "crack", "shape": "line", "width": 9, "color": "grease",
                              "points": [[8, 50], [36, 30], [62, 58], [92, 24], [132, 46]]},
                             {"name": "chips", "shape": "circle", "center": [40, 62], "radius": 8, "color": "mud",
                              "repeat": {"count": 3, "offset": [34, -12]}}]}
    a["patch"] = {"size": [360, 260], "pixelsPerUnit": PPU, "comment": "the cement patch over the cracks",
                  "layers": [{"name": "patch", "shape": "roundrect", "rect": [10, 10, 340, 240], "radius": 60,
                              "fill": noise(["steel-10", "steel-25"], 16, 0.2, 1, 394)}]}
    a["plaster"] = {"size": [360, 260], "pixelsPerUnit": PPU, "comment": "fresh pale plaster spread over the patch",
                    "layers": [{"name": "plaster", "shape": "roundrect", "rect": [10, 10, 340, 240], "radius": 60,
                                "color": "lightgrey+20"}]}
    a["smears"] = on_wall("wet plaster smears and hand prints around the patch", [
        {"name": "smear", "shape": "ellipse", "center": [130, 420], "radii": [70, 34], "color": "steel/90",
         "repeat": {"count": 3, "offset": [130, 40]}},
        {"name": "prints", "shape": "circle", "center": [110, 520], "radius": 26, "color": "steel-15/90",
         "repeat": {"count": 4, "offset": [100, -20]}}])
    a["foam"] = on_wall("white cleaning foam over the lower wall", [
        wall_rect("foam", {"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+30"], "minRadius": 8,
                                    "maxRadius": 20, "density": 0.9}}, (0, 380, W, 460))])
    a["drips"] = on_wall("cement drips running down the wall", [
        {"name": "drips", "shape": "line", "points": [[90, 420], [94, 640]], "width": 22, "color": "steel-20/95",
         "repeat": {"count": 5, "offset": [80, 20]}}])
    a["sealer"] = on_wall("a glossy coat of clear sealer", [wall_rect("gloss", {"color": "sky+40/45"})])
    hole = {"name": "window hole", "shape": "roundrect", "rect": [wx - 136, wy - 106, 272, 212], "radius": 12,
            "color": "black", "blend": "erase"}
    a["primer"] = on_wall("a white coat of primer, the window left clear",
                          [wall_rect("primer", {"color": "purewhite"}), hole])
    a["paint"] = on_wall("a fresh coat of soft teal paint, the window left clear",
                         [wall_rect("paint", {"gradient": ["teal+45", "teal+30"]}), hole])
    a["finished"] = on_wall("the finished wall: fresh teal paint, the window with new curtains tied back on a new "
                            "rod, a new towel rail", [
        wall_rect("paint", {"gradient": ["teal+45", "teal+30"]}),
        {"name": "window", "shape": "roundrect", "rect": [wx - 130, wy - 100, 260, 200], "radius": 10,
         "gradient": ["sky+50", "sky+20"], "outline": {"width": 10, "color": "white"}},
        {"name": "window bars", "shape": "rect", "rect": [wx - 4, wy - 100, 8, 200], "color": "white"},
        {"name": "rod", "shape": "roundrect", "rect": [wx - 180, wy - 136, 360, 14], "radius": 7,
         "gradient": ["yellow+40", "yellow-20"], "outline": {"width": 3, "color": "wood-50"}},
        {"name": "curtain left", "shape": "polygon", "points": [[wx - 190, wy - 128], [wx - 110, wy - 128],
                                                                [wx - 150, wy + 20], [wx - 175, wy + 110]],
         "round": 8, "color": "yellow+20", "outline": {"width": 4, "color": "orange-40"}},
        {"name": "curtain right", "shape": "polygon", "points": [[wx + 190, wy - 128], [wx + 110, wy - 128],
                                                                 [wx + 150, wy + 20], [wx + 175, wy + 110]],
         "round": 8, "color": "yellow+20", "outline": {"width": 4, "color": "orange-40"}},
        {"name": "rail", "shape": "roundrect", "rect": [W / 2 - 160, H / 2 - 70 - 8, 320, 16], "radius": 8,
         "gradient": ["purewhite", "steel"], "outline": {"width": 3, "color": "graphite"}},
        {"name": "towel", "shape": "roundrect", "rect": [W / 2 - 110, H / 2 - 70, 220, 150], "radius": 16,
         "gradient": ["white", "lightgrey"], "outline": {"width": 4, "color": "steel"}},
        {"name": "skirting", "shape": "rect", "rect": [0, H - 70, W, 70], "gradient": ["wood+30", "wood"]}])
    a["pipe"] = {"size": [520, 80], "pixelsPerUnit": PPU, "shadow": True, "comment": "an old iron pipe along the wall",
                 "layers": [{"name": "pipe", "shape": "roundrect", "rect": [0, 14, 520, 52], "radius": 26,
                             "gradient": ["steel+20", "steel-30"], "outline": {"width": 5, "color": "graphite"}},
                            {"name": "clamps", "shape": "rect", "rect": [80, 6, 20, 68], "color": "graphite",
                             "repeat": {"count": 3, "offset": [170, 0]}}]}
    a["pipe_rust"] = {"size": [520, 80], "pixelsPerUnit": PPU, "comment": "rust caked on the pipe",
                      "layers": [{"name": "rust", "shape": "roundrect", "rect": [0, 14, 520, 52], "radius": 26,
                                  "fill": noise(["rust", "rust-35"], 14, 0.2, 0.95, 395)}]}
    a["rod"] = {"size": [360, 40], "pivot": [0.03, 0.5], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "a brass curtain rod with knobs, hung from its left end", "layers": [
        {"name": "rod", "shape": "roundrect", "rect": [6, 14, 348, 12], "radius": 6, "gradient": ["yellow+30", "wood"],
         "outline": {"width": 3, "color": "wood-50"}},
        {"name": "knobs", "shape": "circle", "center": [14, 20], "radius": 13, "color": "wood",
         "repeat": {"count": 2, "offset": [332, 0]}}]}
    a["curtain"] = {"size": [150, 240], "pivot": [0.5, 1], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a pleated faded curtain hanging from its rings", "layers": [
        {"name": "cloth", "shape": "roundrect", "rect": [6, 10, 138, 226], "radius": 12,
         "fill": {"type": "stripes", "colors": ["pink+20", "pink-10"], "width": 22, "angle": 0},
         "outline": {"width": 5, "color": "pink-50"}},
        {"name": "rings", "shape": "ring", "center": [20, 10], "inner": 5, "outer": 9, "color": "wood",
         "repeat": {"count": 5, "offset": [27, 0]}}]}
    a["screw"] = {"size": [60, 60], "pixelsPerUnit": PPU, "shadow": True, "comment": "a rusty cross-head screw",
                  "layers": [{"name": "head", "shape": "circle", "center": [30, 30], "radius": 24,
                              "gradient": ["steel+20", "rust"], "outline": {"width": 4, "color": "graphite"}},
                             {"name": "cross", "shape": "line", "points": [[18, 30], [42, 30]], "width": 6,
                              "color": "graphite"},
                             {"name": "cross 2", "shape": "line", "points": [[30, 18], [30, 42]], "width": 6,
                              "color": "graphite"}]}
    a["rail"] = {"size": [320, 40], "pixelsPerUnit": PPU, "shadow": True, "comment": "a chrome towel rail",
                 "layers": [{"name": "rail", "shape": "roundrect", "rect": [0, 12, 320, 16], "radius": 8,
                             "gradient": ["purewhite", "steel"], "outline": {"width": 3, "color": "graphite"}}]}
    for i, c in enumerate(STICKER_COLORS):
        a["sticker%d" % i] = {"size": [70, 70], "pixelsPerUnit": PPU, "comment": "an old peeling sticker",
                              "layers": [{"name": "sticker", "shape": "roundrect", "rect": [4, 4, 62, 62],
                                          "radius": 12, "color": c, "outline": {"width": 4, "color": "graphite"}},
                                         {"name": "print", "shape": "star", "center": [35, 35], "outer": 18,
                                          "color": "white"}]}
    a["sheet"] = {"size": [240, 90], "pixelsPerUnit": PPU, "shadow": True, "comment": "a folded sheet of plastic",
                  "layers": [{"name": "sheet", "shape": "roundrect", "rect": [4, 4, 232, 82], "radius": 14,
                              "color": "sky+40/85", "outline": {"width": 4, "color": "blue/70"}},
                             {"name": "folds", "shape": "line", "points": [[60, 8], [60, 82]], "width": 4,
                              "color": "blue/40", "repeat": {"count": 3, "offset": [60, 0]}}]}
    a["laid"] = {"size": [260, 100], "pixelsPerUnit": PPU, "comment": "a plastic sheet laid flat on the floor",
                 "layers": [{"name": "laid", "shape": "roundrect", "rect": [4, 4, 252, 92], "radius": 8,
                             "color": "sky+50/80", "outline": {"width": 4, "color": "blue/60"}}]}
    a["bucket"] = {"size": [160, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a tin of teal paint",
                   "layers": [{"name": "tin", "shape": "roundrect", "rect": [14, 30, 132, 124], "radius": 14,
                               "gradient": ["lightgrey+20", "steel"], "outline": {"width": 5, "color": "graphite"}},
                              {"name": "paint", "shape": "ellipse", "center": [80, 34], "radii": [64, 16],
                               "color": "teal+20", "outline": {"width": 4, "color": "graphite"}}]}
    a["mix"] = {"size": [160, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "a bucket of cement mix",
                "layers": [{"name": "bucket", "shape": "roundrect", "rect": [14, 20, 132, 124], "radius": 18,
                            "gradient": ["orange+10", "orange-20"], "outline": {"width": 5, "color": "orange-55"}},
                           {"name": "mix", "shape": "ellipse", "center": [80, 26], "radii": [62, 16],
                            "color": "steel-20"}]}
    a["mix_empty"] = {"size": [160, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "the emptied bucket",
                      "layers": [{"name": "bucket", "shape": "roundrect", "rect": [14, 20, 132, 124], "radius": 18,
                                  "gradient": ["orange+10", "orange-20"], "outline": {"width": 5, "color": "orange-55"}},
                                 {"name": "inside", "shape": "ellipse", "center": [80, 26], "radii": [62, 16],
                                  "color": "graphite"}]}
    a["hand"] = {"size": [100, 120], "pixelsPerUnit": PPU, "comment": "a pointing hand hint",
                 "layers": [{"name": "hand", "shape": "roundrect", "rect": [30, 40, 50, 70], "radius": 20,
                             "color": "white", "outline": {"width": 5, "color": "graphite"}},
                            {"name": "finger", "shape": "roundrect", "rect": [40, 4, 18, 50], "radius": 9,
                             "color": "white", "outline": {"width": 5, "color": "graphite"}}]}
    a["bathroom"] = {"size": [450, 760], "pixelsPerUnit": 50, "pivot": [0.5, 0.5],
                     "comment": "the bathroom around the wall: tiled side walls and a grey floor", "layers": [
        {"name": "walls", "shape": "rect", "rect": [0, 0, 450, 760], "gradient": ["#E4ECF3", "#D2DEE9"]},
        {"name": "floor", "shape": "rect", "rect": [0, 560, 450, 200], "gradient": ["#BFC8D2", "#A9B4C0"]}]}
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    for name, what in [("icon_curtain", "curtain"), ("icon_sticker", "sticker0"), ("icon_sheet", "sheet"),
                       ("icon_crack", "crack"), ("icon_grinder", "pipe_rust")]:
        a[name] = {**icon, "comment": "HUD icon: " + what, "layers": [{"include": own(what), "fit": [28, 28, 200, 200]}]}
    return a


def wall_local(x, y):
    return (round(x - WALL[0], 3), round(y - WALL[1], 3), 0)


def cleaner(label, k, art_name, surf, loop, framing=Z_WALL):
    tid = "tool" + label.lower()
    n = wiper(tid, "Tool" + label, "art:tools/" + art_name, [surf] if surf else None,
              [bind("level", "Step%sDone" % label, "Level39")] if surf else [], loop, (WAIT_X, TOOL_Y, 0),
              TOOL_SCALE, CLAMP, collider=(1.4, 2.0, 0, 1.0), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = framing["CameraPos"], framing["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - 0.2, 3), round(cy + 0.2, 3)))


def crack(i, x, y):
    cid = "crack%d" % i
    return node(cid, "Crack%d" % i, wall_local(x, y), comps=[
        hint_sprite(own("crack"), -4), pulse(), disabled(circle(0.35)),
        comp("CollisionActionHandler", triggerObject=ref("tool3_tip"), changeScaleAction=True, targetScale=[0, 0, 1],
             animationDuration=0.3, onTriggerAction=[bind("level", "CrackRemovedStep3", "Level39")])])


def sticker(i, x, y):
    """A sticker peeled from the corner its press lands nearest (its collider covers the lower-left quarter);
    the first one carries the peel hint, which goes with it."""
    sid = "sticker%d" % i
    hint = [node("sticker_hint", "Hint", (0.1, -0.35, 0), active=False, comps=[sprite(own("hand"), 40)])] if i == 0 else []
    return node(sid, "Sticker%d" % i, wall_local(x, y), children=hint, comps=[
        sprite(own("sticker%d" % i), 11), box(0.35, 0.35, offset=(-0.15, -0.15)),
        disabled(comp("Vorn_Fold", completionClip="sound:tape_rip",
                      OnComplete=[{**bind("level", "StickerRemoved_6", "Level39"), "arg": i}]))])


def curtain(i, x, to_x):
    cid = "curtain%d" % i
    return node(cid, "Curtain%d" % i, (x, 0, 0), comps=[
        hint_sprite(own("curtain"), 12), pulse(), disabled(box(1.4, 2.3, offset=(0, -1.2))),
        comp("CurtainDrag", canDrag=False, pointA=ref(cid + "_a"), pointB=ref(cid + "_b"), target=ref(cid + "_b"),
             Indication=ref(cid + "_hint"), CurtainRemoveClip="sound:whoosh",
             OnComplete=[{**bind("level", "ScrewRemoved_1", "Level39"), "arg": i + 1}]),
        disabled(comp("CurtainCamera", Tool=ref(cid, "CurtainDrag"), FOV=Z1["CameraFOV"], X_L=0, X_R=0,
                      Y_L=Z1["CameraPos"][1], Y_H=Z1["CameraPos"][1]))], children=[
        node(cid + "_hint", "Hint", (0, -1.2, 0), active=False, comps=[sprite(own("hand"), 40)])])


def level39():
    cx, cy = 0, 2.9 - WALL[1]
    window = node("window", "Window", (0, 0, 0), children=[
        node("rod", "Rod", (-1.8, cy + 0.9, 0), comps=[hint_sprite(own("rod"), 13), pulse(),
                                                       disabled(box(3.6, 0.3, offset=(1.8, 0)))],
             children=[node("rod_dust", "Dust", (1.8, 0, 0), active=False,
                            comps=[burst_fx((0.8, 0.75, 0.6, 1), 16)])]),
        node("rod_hint", "RodHint", (0, cy + 0.9, 0), comps=[sprite(own("hand"), 40)]),
        node("curtains", "Curtains", (0, cy + 0.9, 0), children=[
            node("curtain0_a", "A0", (-0.9, 0, 0)), node("curtain0_b", "B0", (-3.0, 0, 0)),
            node("curtain1_a", "A1", (0.9, 0, 0)), node("curtain1_b", "B1", (3.0, 0, 0)),
            curtain(0, -0.9, -3.0), curtain(1, 0.9, 3.0)])])
    rail = node("rail", "Rail", wall_local(0, 1.0), comps=[sprite(own("rail"), 9)])
    screws = node("screws", "Screws", children=[
        node("screw%d" % i, "Screw%d" % i, wall_local(x, y), comps=[
            hint_sprite(own("screw"), 10), pulse(), disabled(circle(0.3, trigger=False, presses=True)),
            comp("ActionOnTap", OnTap=[{**bind("level", "ScrewRemoved_1", "Level39"), "arg": 3 + i}])])
        for i, (x, y) in enumerate(SCREWS)])
    pipe = node("pipe", "Pipe", wall_local(0, PIPE_Y), comps=[sprite(own("pipe"), 14)], children=[
        surface("rust", "Rust", "pipe_rust", 15, tip="tool4_tip", brush_scale=1.6)])
    patch_at = wall_local(0.2, -0.2)
    wall = node("wall", "Wall", WALL + (0,), children=[
        node("wall_body", "Body", comps=[sprite(own("wall"), -8)]),
        surface("paint", "Paint", "paint", 7, mode="Restore", tip="tool13_tip", active=False),
        surface("primer", "Primer", "primer", 6, mode="Restore", tip="tool12_tip"),
        node("cracks", "Cracks", children=[crack(i, x, y) for i, (x, y) in enumerate(CRACKS)]),
        surface("plaster", "Plaster", "plaster", -3, mode="Restore", tip="tool7_tip", pos=patch_at),
        node("cement", "CementDry", patch_at, active=False, comps=[sprite(own("patch"), -2, [1, 1, 1, 0])]),
        surface("sealer", "Sealer", "sealer", -1, mode="Restore", tip="tool10_tip"),
        surface("drips", "Drips", "drips", 1, tip="tool9_tip"),
        surface("smears", "Smears", "smears", 2, tip="tool8_tip"),
        surface("foam", "Foam", "foam", 3, mode="Restore", tip="tool8b_tip"),
        node("grime", "Grime", comps=[sprite(own("grime"), 4)]),
        surface("flakes", "Flakes", "flakes", 5, tip="tool5_tip"),
        surface("dust", "Dust", "dust", 8, tip="tool2_tip"),
        window, rail, screws, pipe,
        node("stickers", "Stickers", children=[sticker(i, x, y) for i, (x, y) in enumerate(STICKERS)]),
        # The view after the fade: the wall as it is now, and its shine.
        node("done", "Finished", active=False, comps=[sprite(own("finished"), 25)],
             children=[sparkles("stars", (0, 0, 0), spread=1.3, radius=1.4)]),
    ])
    floor = node("floor", "Floor", (0, FLOOR_Y, 0), children=[
        node("mix", "Mix", (1.8, 0.3, 0), comps=[sprite(own("mix"), 16)]),
        node("mix_empty", "MixEmpty", (1.8, 0.3, 0), comps=[sprite(own("mix_empty"), 16)]),
        node("zone", "PlasticZone", active=False, comps=[box(4.4, 1.0, trigger=True, presses=False)]),
        node("laid0", "Laid0", (-1.2, 0, 0), active=False, comps=[sprite(own("laid"), 17)]),
        node("laid1", "Laid1", (1.2, 0, 0), active=False, comps=[sprite(own("laid"), 17)]),
        node("peels", "Peels", active=False, children=[
            node("peel%d" % i, "Peel%d" % i, (x, 0, 0), comps=[
                hint_sprite(own("laid"), 18), pulse(), disabled(box(2.4, 0.9)),
                comp("BasicDrag", canReturn=False, canDrag=False, ClampX_L=-3, ClampX_H=3, ClampY_L=-5, ClampY_H=0)])
            for i, x in enumerate((-1.2, 1.2))]),
        node("hand14", "Hand14", (0, 0.4, 0), active=False, comps=[sprite(own("hand"), 40)]),
        node("aside", "Aside", (0, 2.2, 0)),
    ])
    sheets = node("holder", "PlasticHolder", (WAIT_X, FLOOR_Y + 1.4, 0), active=False, children=[
        node("sheet%d" % i, "Sheet%d" % i, (x, 0, 0), comps=[
            hint_sprite(own("sheet"), 22), pulse(), disabled(box(2.2, 0.8)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-3, ClampX_H=3, ClampY_L=-5, ClampY_H=0),
            comp("Lvl39PlacePlastic", Tool=ref("sheet%d" % i, "BasicDrag"), Detect=ref("zone"),
                 Target=ref("laid%d" % i), Clip="sound:pop", OnComplete=[bind("level", "PlasticPlaced11", "Level39")])],
            children=[node("sheet%d_sensor" % i, "Sensor", comps=[circle(0.2)])])
        for i, x in enumerate((-1.2, 1.2))] + [node("hand11", "Hand11", (0, 0.5, 0), active=False,
                                                    comps=[sprite(own("hand"), 40)])])

    tools = []
    for label, k, art_name, surf, loop, _ in TOOLS:
        framing = Z4 if label == "4" else Z_WALL
        tools.append(cleaner(label, k, art_name, surf, loop, framing))
    # The crack scraper's tip is its "Head": the cracks react to it.
    tool3 = tools[1]
    tool3["children"][0]["name"] = "Head"
    paint_tool = tools[-1]
    paint_tool["components"].append(disabled(comp("Vorn_ToolRotate", Tool=ref("tool13", "BasicDrag"),
                                                  MinAngle=[0, 0, -15], MaxAngle=[0, 0, 15])))
    paint_tool["components"].append(comp("Vorn_Clamp", **CLAMP))
    paint_rig = node("paintrig", "PaintRig", (0, 0.6, 0), children=[
        node("bucket", "Bucket", (6, -2.6, 0), comps=[sprite(own("bucket"), 19)]),
        node("dip1", "Dip1", (-0.1, -1.3, 0)), node("dip2", "Dip2", (-0.1, -1.9, 0)), {**paint_tool, "transform": {
            "position": [WAIT_X, -2.2, 0], "scale": [TOOL_SCALE, TOOL_SCALE, 1]}}])
    tools = tools[:-1]
    cols = {k: node("step%scol" % k.lower(), "Step%sCol" % k, children=[
        node("step%scol_area" % k.lower(), "Area", comps=[box(4.8, 8, trigger=True, presses=False)])])
        for k in ("2", "5", "7", "8B", "9")}

    names = {2: "2", 3: "3", 4: "4", 5: "5", 7: "7", 8: "8", 9: "8B", 10: "9", 11: "10", 13: "12", 14: "13"}
    icons = [own("icon_curtain"), "art:icons/duster1", own("icon_crack"), "art:icons/grinder1", "art:icons/scraper1",
             own("icon_sticker"), "art:icons/wiper1", "art:icons/sponge1", "art:icons/foam1", "art:icons/brush2",
             "art:icons/cloth1", own("icon_sheet"), "art:icons/paint1", "art:icons/brush7", own("icon_sheet")]
    f = {
        "levelName": "Level39", "Level_Icon": "art:level_art/level39", "Level_BG": "sound:music_level2",
        "ToolIcons": icons,
        "AllDrags": refs(["tool" + n.lower() for n in names.values()] + ["sheet0", "sheet1", "peel0", "peel1"],
                         "BasicDrag"),
        "AllSources": [],
        "AllScratches": refs(["dust", "rust", "flakes", "plaster", "smears", "foam", "drips", "sealer", "primer",
                              "paint"], "ScratchCardManager"),
        "MainZoom": MAIN, "CementDry": ref("cement", "SpriteRenderer"),
        "ZoomStep1": Z1, "Rod": ref("rod"), "RodDust": ref("rod_dust"), "Indication1": ref("rod_hint"),
        "CurtainFollows": refs(["curtain0", "curtain1"], "CurtainCamera"),
        "CurtainDrags": refs(["curtain0", "curtain1"], "CurtainDrag"),
        "AllCols_1": [ref("rod", "Collider2D"), ref("curtain0", "Collider2D"), ref("curtain1", "Collider2D")] +
                     refs(["screw%d" % i for i in range(3)], "Collider2D"),
        "AllOutlines_1": refs(["rod", "curtain0", "curtain1"] + ["screw%d" % i for i in range(3)], "OutlinePulse"),
        "MoveOutClip": "sound:whoosh", "ScrewOutClip": "sound:tick", "MetalRemoveClip": "sound:tick",
        "MetalRodClip": "sound:pop",
        "CrackCols_1": refs(["crack%d" % i for i in range(len(CRACKS))], "Collider2D"),
        "CrackOutlines_1": refs(["crack%d" % i for i in range(len(CRACKS))], "OutlinePulse"),
        "ZoomStep4": Z4, "Pipe_4": ref("pipe"), "ToolStep4": ref("tool4"), "ToolStep4Drag": ref("tool4", "BasicDrag"),
        "ToolStep4CameraFollow": ref("tool4", "Vorn_CameraFollow"),
        "ZoomStep6": Z_WALL,
        "StickerCols_6_1": refs(["sticker0", "sticker1", "sticker2"], "Collider2D"),
        "StickerCols_6_2": refs(["sticker3", "sticker4"], "Collider2D"),
        "StickerCols_6_3": refs(["sticker5", "sticker6"], "Collider2D"),
        "StickerCols_6_4": refs(["sticker7", "sticker8"], "Collider2D"),
        "StickerCols_6_5": ref("sticker9", "Collider2D"),
        "AllStickers": refs(["sticker%d" % i for i in range(10)]),
        "AllStickersFolds": refs(["sticker%d" % i for i in range(10)], "Vorn_Fold"),
        "IndicationSticker": ref("sticker_hint"),
        "Foam": ref("foam", "SpriteRenderer"), "PictureDirty": ref("grime", "SpriteRenderer"),
        "Mix": ref("mix", "SpriteRenderer"), "MixE": ref("mix_empty", "SpriteRenderer"),
        "ZoomStep11": Z11, "PlasticHolder_11": ref("holder"), "PlasticDetect_11": ref("zone"), "Hand_11": ref("hand11"),
        "PlasticDrags11": refs(["sheet0", "sheet1"], "BasicDrag"),
        "PlasticOutlines11": refs(["sheet0", "sheet1"], "OutlinePulse"),
        "ToolStep13ToolRotate": ref("tool13", "Vorn_ToolRotate"), "ToolStep13Target1": ref("dip1"),
        "ToolStep13Target2": ref("dip2"), "PaintBucket13": ref("bucket"), "DipClip": "sound:splash",
        "ObjsEnable_13": [ref("paint")], "ObjsDisable_13": [ref("sealer", "SpriteRenderer")],
        "ZoomStep14": Z11, "PlasticEnable_14": [ref("peels")], "PlasticDisable_14": [ref("laid0"), ref("laid1")],
        "ToolStep14": refs(["peel0", "peel1"], "BasicDrag"), "ToolStep14Outlines": refs(["peel0", "peel1"], "OutlinePulse"),
        "ToolStep14Status": [False, False], "Hand_14": ref("hand14"),
        "ZoomStepLast": LAST, "ObjsEnable_14": [ref("done")],
    }
    for k, label in names.items():
        tid = "tool" + label.lower()
        f["ZoomStep" + label] = Z4 if label == "4" else Z_WALL
        if label != "4":
            f["ToolStep" + label] = ref(tid, "BasicDrag")
        f["ToolStep%sCameraFollow" % label] = ref(tid, "Vorn_CameraFollow")
    for label in ("2", "5", "7", "8B", "9"):
        f["Step%sCol" % label] = ref("step%scol" % label.lower())
    f["ZoomStep1"] = Z1
    return node("level", "Level39", comps=[comp("Level39", **f)], children=[
        backdrop(own("bathroom"), (0, 0.4, 0)), wall, floor, sheets,
        node("tools", "Tools", children=tools + [paint_rig])] + list(cols.values()))


def outputs():
    out = {"assets/art/wall/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level39.prefab"] = level39()
    return out


if __name__ == "__main__":
    main(outputs)

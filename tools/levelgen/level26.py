#!/usr/bin/env python3
"""Level 26, the bed (Level26): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level26.prefab, and its art under assets/art/bed/.
Written by generate.py.

A single bed seen from above on a bedroom's plank floor. The dusty bedding is dusted, the rubbish on it goes into
a bin, the clothes, the two pillows and the mattress are taken away (cockroaches come out from under the
pillows and are sprayed), then the bare frame is scraped, sanded, its rusty slats ground, varnished from a dipped
brush and polished. The bed is moved aside for the dusty floor under it to be brushed, comes back, and a new
mattress, a sheet and a pillow are laid on it one at a time.

The template holds 3 items for the last step, so ToolIcons holds 11 + 3 = 14 icons, and 2 pillows with a
pillowTotal of 3 (the pillows and the mattress)."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import variant_set as common_variant_set  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    dustbin, find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs,
                    sparkles, sprite, wiper, zoom)

own = art_in("bed")
surface = level_surface(own, brush_scale=2.6, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 880, 1600                 # the bed's canvas: 4.4 x 8 world units
BED = (0, -0.3)                  # the bed's centre in the world
MAT = (0, -0.175)                # the mattress's centre on the bed (canvas 440, 835)
WAIT_X = 6.5                     # tools wait off screen to the right
TOOL_Y = -2.6
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-2.1, ClampX_H=2.1, ClampY_L=-4.3, ClampY_H=3.4)
ITEM_CLAMP = dict(ClampX_L=-2.4, ClampX_H=2.8, ClampY_L=-5.2, ClampY_H=3.6)

# The HUD covers the top fifth of the screen: framings sit high so the headboard stays below it.
MAIN = zoom(0, 0.5, 5.4)
Z_BED = zoom(0, 0.5, 5.4)        # the whole bed (bedding steps, cockroaches, placing)
Z2 = zoom(0.3, 0.3, 5.5)         # the bed and the bin beside it
Z_FRAME = zoom(0, 0.2, 4.6)      # the bare frame, followed over its length
Z9 = zoom(0, -1.6, 4.4)          # the varnish jar at the foot, then the frame
Z10 = zoom(0, 0.3, 5.2)          # the floor where the bed stood

TRASH = [("paper", "Paper", "paper_ball", (-1.2, 2.2)), ("can", "Can", "can", (1.1, 0.9)),
         ("wrapper", "Wrapper", "wrapper", (-1.0, -0.6)), ("peel", "Peel", "banana_peel", (1.2, -1.9)),
         ("leaf", "Leaf", "leaf", (-0.6, -3.2))]
CLOTHS = [("sock", (-1.0, 1.6), [1, 0.55, 0.65, 1]), ("shirt", (0.9, 2.0), [0.55, 0.8, 1, 1]),
          ("tee", (-0.9, -1.2), [1, 0.85, 0.35, 1]), ("vest", (1.0, -0.4), [0.6, 0.9, 0.55, 1]),
          ("towel", (0.1, -2.7), [0.85, 0.7, 1, 1])]
PILLOWS = [(-1.0, 2.6), (1.0, 2.6)]
ROACHES = [(-1.2, 1.9), (0.9, 1.3), (-0.4, 0.2), (1.1, -0.5), (-0.9, -1.9)]
DUSTERS = [("duster2", None), ("duster1", None), ("duster2", [0.75, 0.9, 1, 1])]
SPRAYS = [None, [0.6, 1, 0.6, 1], [0.6, 0.8, 1, 1]]
SCRAPERS = [("scraper2", None), ("scraper1", None), ("scraper2", [1, 0.8, 0.55, 1])]
GRINDERS = [("grinder1", None), ("grinder2", None), ("grinder1", [0.7, 0.85, 1, 1])]
BRUSHES = [("brush5", None), ("brush4", None), ("brush5", [1, 0.75, 0.8, 1])]


# ---------------------------------------------------------------- the art

noise = partial(common_noise, octaves=None)


RAILS = [[10, 10, 860, 210], [10, 1460, 860, 130], [10, 210, 70, 1260], [800, 210, 70, 1260]]
SLATS = [[96, 250 + 122 * i, 688, 64] for i in range(10)]


def on_rails(name, comment, fill, rails=RAILS):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": [
        {"name": "%s %d" % (name, i), "shape": "roundrect", "rect": r, "radius": 30, "fill": fill}
        for i, r in enumerate(rails)]}


def tinted_icon(base, color, comment):
    return {"size": [256, 256], "comment": comment, "layers": [
        {"include": base, "fit": [0, 0, 256, 256]},
        {"name": "tint", "shape": "circle", "center": [128, 128], "radius": 120, "color": color},
        {"name": "gem", "shape": "star", "center": [214, 42], "outer": 30, "inner": 13, "color": "yellow",
         "outline": {"width": 4, "color": "orange-40"}}]}


def icon_of(art, comment):
    return {"size": [256, 256], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{"include": art, "fit": [24, 24, 208, 208]}]}


def pillow_art(comment, base, rim, rotation=0):
    return {"size": [380, 240], "pixelsPerUnit": PPU, "shadow": True, "comment": comment, "layers": [
        {"name": "pillow", "shape": "roundrect", "rect": [20, 20, 340, 200], "radius": 70, "rotation": rotation,
         "gradient": [base + "+30", base], "outline": {"width": 7, "color": rim}},
        {"name": "seam", "shape": "roundrect", "rect": [60, 56, 260, 128], "radius": 50, "rotation": rotation,
         "color": "purewhite/35"},
        {"name": "dent", "shape": "ellipse", "center": [190, 120], "radii": [80, 36], "rotation": rotation,
         "color": base + "-10/50"}]}


def mattress_art(comment, blanket=True, rotation=0, scale=1):
    layers = [
        {"name": "mattress", "shape": "roundrect", "rect": [10, 10, 740, 1230], "radius": 60,
         "gradient": ["purewhite", "sky+55"], "outline": {"width": 8, "color": "sky-35"}},
        {"name": "quilting", "shape": "line", "points": [[40, 120], [720, 120]], "width": 5, "color": "sky+20",
         "repeat": {"count": 9, "offset": [0, 120]}}]
    if blanket:
        layers += [
            {"name": "blanket", "shape": "roundrect", "rect": [0, 400, 760, 850], "radius": 50,
             "gradient": ["blue+35", "blue+5"], "outline": {"width": 8, "color": "blue-40"}},
            {"name": "fold", "shape": "roundrect", "rect": [0, 400, 760, 110], "radius": 40, "color": "purewhite",
             "outline": {"width": 6, "color": "blue-30"}},
            {"name": "checks", "shape": "roundrect", "rect": [80, 580, 120, 120], "radius": 16, "color": "yellow/70",
             "repeat": {"count": 3, "offset": [240, 0]}},
            {"name": "checks 2", "shape": "roundrect", "rect": [200, 820, 120, 120], "radius": 16,
             "color": "pink/70", "repeat": {"count": 2, "offset": [240, 0]}},
            {"name": "checks 3", "shape": "roundrect", "rect": [80, 1060, 120, 120], "radius": 16,
             "color": "yellow/70", "repeat": {"count": 3, "offset": [240, 0]}}]
    return {"size": [760, 1250], "pixelsPerUnit": PPU, "shadow": True, "comment": comment,
            "layers": [{"name": "whole", "group": layers, "rotation": rotation, "scale": scale}]}


def art():
    a = {}
    a["frame"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a single wooden bed seen from above: a tall headboard, the footboard, side rails and "
                             "ten steel slats across the frame", "layers": [
        {"name": "frame", "shape": "roundrect", "rect": [10, 10, 860, 1580], "radius": 40,
         "gradient": ["wood+25", "wood-5"], "outline": {"width": 10, "color": "wood-55"}},
        {"name": "opening", "shape": "roundrect", "rect": [80, 220, 720, 1240], "radius": 20, "color": "graphite+25"},
        {"name": "slats", "shape": "roundrect", "rect": SLATS[0], "radius": 14, "gradient": ["steel+40", "steel"],
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 10, "offset": [0, 122]}},
        {"name": "headboard", "shape": "roundrect", "rect": [10, 10, 860, 200], "radius": 40,
         "gradient": ["wood+5", "wood-25"], "outline": {"width": 10, "color": "wood-55"}},
        {"name": "carving", "shape": "roundrect", "rect": [120, 60, 640, 100], "radius": 40, "color": "wood+30",
         "outline": {"width": 6, "color": "wood-40"}},
        {"name": "footboard", "shape": "roundrect", "rect": [10, 1460, 860, 130], "radius": 36,
         "gradient": ["wood+5", "wood-25"], "outline": {"width": 10, "color": "wood-55"}},
        {"name": "grain", "shape": "line", "points": [[40, 260], [40, 1420]], "width": 4, "color": "wood-20/60",
         "repeat": {"count": 2, "offset": [800, 0]}},
        {"name": "brackets", "shape": "roundrect", "rect": [70, 210, 70, 70], "radius": 10, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [670, 0]}},
        {"name": "brackets 2", "shape": "roundrect", "rect": [70, 1400, 70, 70], "radius": 10, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [670, 0]}}]}
    a["dust"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a grey film of dust over the whole bed",
                 "layers": [{"name": "film", "shape": "roundrect", "rect": [0, 0, W, H], "radius": 40,
                             "fill": noise(["dust+25", "dust-5"], 34, 0.55, 0.9, 261, softness=0.1)}]}
    a["gunk"] = on_rails("gunk", "old peeling brown paint and grime on the frame",
                         noise(["grime", "mud-15"], 22, 0.32, 0.97, 262))
    a["rough"] = on_rails("rough", "grey scuffs and splinters the sander takes off",
                          noise(["steel+25", "lightgrey-10"], 12, 0.3, 0.95, 263))
    a["rust"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "rust crusted on the steel slats", "layers": [
        {"name": "rust %d" % i, "shape": "roundrect", "rect": r, "radius": 14,
         "fill": noise(["rust", "rust-30"], 14, 0.22, 0.97, 264 + i)} for i, r in enumerate(SLATS)]}
    a["varnish"] = on_rails("varnish", "a fresh coat of amber varnish on the wood", {"type": "linear",
                            "colors": ["orange+15/60", "wood-10/70"], "from": [0, 0], "to": [1, 1]})
    a["polish"] = on_rails("polish", "the polished gloss: white light streaks on the varnish",
                           {"type": "stripes", "colors": ["purewhite/55", "purewhite/0", "purewhite/0"], "width": 26,
                            "angle": 30})
    a["floor_dust"] = {"size": [940, 1660], "pixelsPerUnit": PPU,
                       "comment": "the dusty floor where the bed stood, with dust bunnies and lost hairs", "layers": [
        {"name": "dust", "shape": "roundrect", "rect": [10, 10, 920, 1640], "radius": 60,
         "fill": noise(["dust+15", "dust-15"], 30, 0.15, 0.95, 270)},
        {"name": "bunnies", "shape": "circle", "center": [180, 260], "radius": 46, "color": "lightgrey-25",
         "outline": {"width": 6, "color": "steel-20"}, "repeat": {"count": 5, "offset": [140, 280]}},
        {"name": "hairs", "shape": "line", "points": [[600, 300], [680, 360], [640, 440]], "width": 5,
         "color": "graphite", "repeat": {"count": 4, "offset": [-90, 300]}}]}
    a["floor_rim"] = {"size": [960, 1700], "pixelsPerUnit": PPU,
                      "comment": "dust showing round the bed's edges on the floor", "layers": [
        {"name": "rim", "shape": "roundrect", "rect": [0, 0, 960, 1700], "radius": 60,
         "fill": noise(["dust", "dust-20"], 20, 0.25, 0.9, 271)}]}
    a["mattress"] = mattress_art("the old mattress with its patterned blanket, sagging and stained")
    a["mattress"]["layers"].append({"name": "stains", "shape": "roundrect", "rect": [30, 30, 700, 1190], "radius": 50,
                                    "fill": noise(["grime/80", "mud/70"], 60, 0.62, 0.8, 272)})
    a["mattress_held"] = mattress_art("the old mattress lifted off the bed", rotation=6, scale=0.94)
    a["mattress_new"] = mattress_art("a brand new white mattress", blanket=False)
    a["mattress_rolled"] = {"size": [480, 260], "pixelsPerUnit": PPU, "shadow": True,
                            "comment": "a new mattress rolled up and tied", "layers": [
        {"name": "roll", "shape": "roundrect", "rect": [20, 20, 440, 220], "radius": 100,
         "gradient": ["purewhite", "sky+45"], "outline": {"width": 8, "color": "sky-35"}},
        {"name": "spiral", "shape": "ring", "center": [80, 130], "inner": 40, "outer": 56, "color": "sky+10"},
        {"name": "straps", "shape": "rect", "rect": [150, 20, 26, 220], "color": "red",
         "repeat": {"count": 2, "offset": [140, 0]}}]}
    a["pillow"] = pillow_art("a grubby old pillow", "lightgrey", "steel-30")
    a["pillow"]["layers"].append({"name": "stain", "shape": "ellipse", "center": [240, 90], "radii": [60, 40],
                                  "fill": noise(["grime/85", "mud/70"], 20, 0.3, 0.85, 273)})
    a["pillow_held"] = pillow_art("the old pillow, lifted", "lightgrey", "steel-30", rotation=10)
    a["pillow_new"] = pillow_art("a fresh pillow in a pink case", "pink", "pink-40")
    a["sheet_folded"] = {"size": [420, 280], "pixelsPerUnit": PPU, "shadow": True,
                         "comment": "a clean bedsheet, folded", "layers": [
        {"name": "sheet", "shape": "roundrect", "rect": [20, 20, 380, 240], "radius": 24,
         "gradient": ["teal+60", "teal+35"], "outline": {"width": 7, "color": "teal-40"}},
        {"name": "folds", "shape": "line", "points": [[30, 100], [390, 100]], "width": 6, "color": "teal+10",
         "repeat": {"count": 2, "offset": [0, 80]}}]}
    a["sheet_held"] = {"size": [520, 380], "pixelsPerUnit": PPU, "shadow": True,
                       "comment": "the sheet shaken open in the hand", "layers": [
        {"name": "sheet", "shape": "polygon", "round": 20, "gradient": ["teal+60", "teal+30"],
         "outline": {"width": 7, "color": "teal-40"},
         "points": [[30, 40], [490, 20], [470, 340], [260, 370], [40, 330]]},
        {"name": "ripples", "shape": "line", "points": [[80, 120], [260, 150], [450, 110]], "width": 6,
         "color": "teal+10", "repeat": {"count": 3, "offset": [0, 70]}}]}
    a["sheet_dropped"] = {"size": [440, 300], "pixelsPerUnit": PPU, "shadow": True,
                          "comment": "the sheet dropped in a crumpled heap", "layers": [
        {"name": "heap", "shape": "polygon", "round": 30, "gradient": ["teal+55", "teal+25"],
         "outline": {"width": 7, "color": "teal-40"},
         "points": [[40, 150], [120, 40], [300, 30], [410, 130], [360, 270], [120, 270]]},
        {"name": "creases", "shape": "line", "points": [[120, 120], [220, 160], [320, 110]], "width": 6,
         "color": "teal+5", "repeat": {"count": 2, "offset": [0, 60]}}]}
    a["sheet_spread"] = {"size": [780, 1080], "pixelsPerUnit": PPU, "shadow": True,
                         "comment": "the clean sheet spread over the new mattress", "layers": [
        {"name": "sheet", "shape": "roundrect", "rect": [10, 10, 760, 1060], "radius": 50,
         "gradient": ["teal+60", "teal+35"], "outline": {"width": 7, "color": "teal-40"}},
        {"name": "turn-down", "shape": "roundrect", "rect": [10, 10, 760, 120], "radius": 40, "color": "purewhite",
         "outline": {"width": 6, "color": "teal-20"}},
        {"name": "stripes", "shape": "rect", "rect": [60, 180, 40, 860], "color": "purewhite/40",
         "repeat": {"count": 6, "offset": [120, 0]}}]}
    a["ghost"] = {"size": [200, 200], "pixelsPerUnit": PPU, "comment": "a dashed place marker",
                  "layers": [{"name": "ring", "shape": "ring", "center": [100, 100], "inner": 70, "outer": 86,
                              "color": "yellow/70"}]}
    a["arrow"] = {"size": [120, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a hint arrow pointing down",
                  "layers": [{"name": "arrow", "shape": "polygon", "round": 6, "gradient": ["yellow+20", "orange"],
                              "outline": {"width": 6, "color": "orange-45"},
                              "points": [[40, 6], [80, 6], [80, 90], [112, 90], [60, 154], [8, 90], [40, 90]]}]}
    a["jar"] = {"size": [220, 300], "pixelsPerUnit": PPU, "shadow": True, "comment": "a tin of amber varnish",
                "layers": [
        {"name": "tin", "shape": "roundrect", "rect": [16, 40, 188, 250], "radius": 26,
         "gradient": ["lightgrey+20", "steel"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "label", "shape": "roundrect", "rect": [30, 120, 160, 110], "radius": 14,
         "gradient": ["orange+20", "orange-20"]},
        {"name": "drop", "shape": "circle", "center": [110, 175], "radius": 28, "color": "wood-20"},
        {"name": "mouth", "shape": "ellipse", "center": [110, 46], "radii": [84, 20], "color": "wood-35"}]}
    a["jar_cap"] = {"size": [210, 70], "pixelsPerUnit": PPU, "shadow": True, "comment": "the tin's lid",
                    "layers": [{"name": "lid", "shape": "roundrect", "rect": [8, 10, 194, 50], "radius": 18,
                                "gradient": ["steel+30", "steel-20"], "outline": {"width": 5, "color": "graphite"}}]}
    a["brush_soak"] = {"size": [360, 420], "pivot": [0.5, 0.06], "pixelsPerUnit": PPU,
                       "comment": "varnish soaked into the bristles", "layers": [
        {"name": "soak", "shape": "roundrect", "rect": [96, 270, 168, 130], "radius": 30, "color": "wood-25/80"}]}
    a["sander"] = {"size": [300, 400], "pivot": [0.5, 0.12], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a sanding block with a red grip and coarse paper under it", "layers": [
        {"name": "tool", "outline": {"width": 8, "color": "graphite"}, "group": [
            {"shape": "roundrect", "rect": [30, 250, 240, 120], "radius": 24, "gradient": ["yellow+20", "orange"]},
            {"shape": "roundrect", "rect": [70, 40, 160, 230], "radius": 60, "gradient": ["red+15", "red-25"]}]},
        {"name": "paper", "shape": "rect", "rect": [30, 340, 240, 30], "fill": noise(["wood", "wood-30"], 4, 0.3,
                                                                                    1, 274)},
        {"name": "shine", "shape": "roundrect", "rect": [96, 60, 20, 180], "radius": 10, "color": "purewhite/45"}]}
    a["icon_sander"] = icon_of(own("sander"), "HUD icon: the sanding block")
    a["icon_cloth"] = icon_of("art:items/shirt", "HUD icon: the clothes taken away")
    a["icon_pillow"] = icon_of(own("pillow"), "HUD icon: the old pillows and the mattress")
    a["icon_mattress"] = icon_of(own("mattress_rolled"), "HUD icon: the new mattress")
    a["icon_sheet"] = icon_of(own("sheet_folded"), "HUD icon: the clean sheet")
    a["icon_pillow_new"] = icon_of(own("pillow_new"), "HUD icon: the fresh pillow")
    for base, tints in (("duster2", DUSTERS), ("scraper2", SCRAPERS), ("grinder1", GRINDERS), ("brush5", BRUSHES)):
        art_name, color = tints[2]
        a["icon_%s_tinted" % art_name] = tinted_icon("art:icons/" + art_name, "sky/20",
                                                     "HUD icon: the tinted " + art_name)
    for i, color in enumerate(SPRAYS[1:], 1):
        a["icon_spray%d" % i] = tinted_icon("art:icons/insectspray", ["green/22", "blue/22"][i - 1],
                                            "HUD icon: spray variant %d" % i)
    a["bg"] = {"size": [1400, 2000], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                  "comment": "a bedroom from above: light plank floor, a round rug and a bedside table's corner",
                  "layers": [
        {"name": "planks", "shape": "rect", "rect": [0, 0, 1400, 2000],
         "fill": {"type": "stripes", "colors": ["wood+55", "wood+45"], "width": 70, "angle": 0}},
        {"name": "joints", "shape": "line", "points": [[0, 400], [1400, 400]], "width": 3, "color": "wood+25",
         "repeat": {"count": 4, "offset": [0, 400]}},
        {"name": "rug", "shape": "ellipse", "center": [700, 1640], "radii": [520, 220],
         "gradient": ["green+55", "green+35"]},
        {"name": "table", "shape": "roundrect", "rect": [1060, 320, 300, 300], "radius": 30,
         "gradient": ["wood+30", "wood+15"]},
        {"name": "lamp", "shape": "circle", "center": [1210, 470], "radius": 90, "color": "yellow+55"}]}
    return a


# ---------------------------------------------------------------- the scene

def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep2", "Level26")])
    return node(tid, name, (pos[0], pos[1], 0), comps=[
        disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             **ITEM_CLAMP)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite("art:items/" + art_name, 14), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def removable(id_, name, pos, art_name, held, order, size, counter, color=None, scale=None):
    """A loose thing taken off the bed: dragged away it flies out and reports to the step's counter."""
    sr = hint_sprite(art_name, order, color)
    return node(id_, name, (pos[0], pos[1], 0), comps=[
        sr, pulse(), disabled(box(*size)),
        comp("BasicDrag", canReturn=True, canDrag=False, **ITEM_CLAMP),
        comp("Lvl26RemoveItem", Tool=ref(id_, "BasicDrag"), Outline=ref(id_, "OutlinePulse"),
             itemRend=ref(id_, "SpriteRenderer"), pick_sp=held, Clip="sound:whoosh",
             OnComplete=[bind("level", counter, "Level26")])], scale=scale)


def cockroach(i, x, y):
    rid = "roach%d" % i
    return node(rid, "Roach%d" % i, (x, y, 0), active=False, comps=[
        disabled(circle(0.26)),
        comp("CollisionActionHandler", triggerObject=ref("spray0_head"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[round(x * 1.5, 3), -7, 0], changeRotAction=True,
             targetRotation=[0, 0, 200], animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             effectParticle=ref("spray_puff", "ParticleSystem"),
             onTriggerAction=[bind("level", "CockroacheKillStep5", "Level26")])],
        children=[node(rid + "_art", "Art", comps=[hint_sprite("art:washer/cockroach", 15), pulse()])], scale=1.2)


def cleaner(id_, name, art_name, surfaces, done, loop, frame, tint=None, extra=()):
    """A cleaning tool waiting off screen, input off, its camera follow authored disabled over the frame."""
    n = wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done, "Level26")], loop,
              (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP, collider=(1.3, 1.8, 0, 0.9), limit=0.7, tip_radius=0.24,
              extra=extra)
    if tint:
        find_comp(n, "SpriteRenderer")["fields"]["color"] = tint
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - 2.0, 3), round(cy + 1.2, 3)))


def variant_set(key, arts, surfaces, done, loop, frame, sizes=(2.6, 3.0, 3.4)):
    """Three variant tools of one step, each art an (art name, tint) pair; the third's icon is drawn tinted."""
    icons = ["art:icons/" + arts[0][0], "art:icons/" + arts[1][0], own("icon_%s_tinted" % arts[2][0])]
    return common_variant_set(key, arts, surfaces,
                              lambda t, n, a: cleaner(t, n, a[0], surfaces, done, loop, frame, a[1]), sizes, icons)


def spray(i, tint):
    sid = "spray%d" % i
    sr = sprite("art:tools/insectspray", 20, tint)
    return node(sid, "Spray%d" % i, (WAIT_X, -1.7, 0), comps=[
        sr, disabled(box(0.7, 1.5, offset=(0.15, -0.3))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(sid, "AudioSource"), **CLAMP),
        audio_source("sound:spray_loop", loop=True)],
        children=[node(sid + "_head", "Head", comps=[circle(0.24)])], scale=TOOL_SCALE)


def puffs(id_, name, tip, fx, spots):
    """A step's collider object: spots (bed space) that puff once when the tool's tip first passes."""
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.45), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def place_item(i, iid, name, art_name, target_pos, new_art, layer, bedsheet=False):
    """An item of the last step waiting off screen; laid on its place it spreads out there."""
    sensor = comp("Lvl26PlaceItem", Tool=ref(iid, "BasicDrag"), Detect=ref("place%d" % i), Target=ref("place%d" % i),
                  Indication=ref("hint%d" % i), SR=ref(iid, "SpriteRenderer"), NewSprite=new_art, SR_Layer=layer,
                  isBedsheet=bedsheet, Clip="sound:pop", OnComplete=[bind("level", "ItemPlaced_11", "Level26")])
    if bedsheet:
        sensor["fields"].update(SR_1=own("sheet_held"), SR_2=own("sheet_dropped"))
    item = node(iid, name, (7, 0, 0), comps=[
        hint_sprite(own(art_name), 16), pulse(), disabled(box(1.8, 1.2)),
        comp("BasicDrag", canReturn=True, canDrag=False, **ITEM_CLAMP)],
        children=[node(iid + "_sensor", "Sensor", comps=[circle(0.2), sensor])])
    # The marker and the arrow are the item's hint: both go once it is placed.
    place = node("place%d" % i, "Place%d" % i, (target_pos[0], target_pos[1], 0), active=False,
                 comps=[circle(0.6)],
                 children=[node("hint%d" % i, "Hint", active=False, comps=[sprite(own("ghost"), 17)], children=[
                     node("hint%d_arrow" % i, "Arrow", (0, 0.9, 0), comps=[sprite(own("arrow"), 31)])])])
    return item, place


def level26():
    bx, by = BED
    spots = [(x, y) for y in (2.4, 0.6, -1.2, -3.0) for x in (-1.2, 1.2)]
    bed = node("bed", "Bed", BED + (0,), children=[
        node("frame", "Frame", comps=[sprite(own("frame"), 0)]),
        surface("rust", "Rust", "rust", 4, tip="grinder0_tip"),
        surface("rough", "Rough", "rough", 5, tip="sander_tip"),
        surface("gunk", "Gunk", "gunk", 6, tip="scraper0_tip"),
        surface("varnish", "Varnish", "varnish", 7, mode="Restore", tip="dipbrush_tip", active=False),
        surface("polish", "Polish", "polish", 8, mode="Restore", tip="cloth_tip"),
        node("roaches", "Roaches", children=[cockroach(i, x, y) for i, (x, y) in enumerate(ROACHES)]),
        node("bedding", "Bedding", children=[
            removable("mattress", "Mattress", MAT, own("mattress"), own("mattress_held"), 10, (3.6, 6.0),
                      "FoamThrownStep4")] + [
            removable("pillow%d" % i, "Pillow%d" % i, p, own("pillow"), own("pillow_held"), 12, (1.6, 1.0),
                      "FoamThrownStep4") for i, p in enumerate(PILLOWS)]),
        node("cloths", "Cloths", children=[
            removable("cloth%d" % i, name.capitalize(), p, "art:items/shirt", "art:items/shirt_held", 13,
                      (0.9, 0.9), "ClothThrownStep3", color=c, scale=1.3) for i, (name, p, c) in enumerate(CLOTHS)]),
        surface("dust", "Dust", "dust", 19, tip="duster0_tip"),
        puffs("step1col", "DustSpots", "duster0_tip", "dust_fx", spots),
        puffs("step6col", "FlakeSpots", "scraper0_tip", "flake_fx", spots),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.3, 0), spread=1.3, radius=1.4), "active": False}]),
    ])
    floor = node("underbed", "UnderBed", BED + (0,), children=[
        node("shadow1", "Shadow1", comps=[sprite(own("floor_rim"), -45)]),
        {**surface("floordust", "FloorDust", "floor_dust", -40, tip="brush0_tip"), "active": False},
        {**puffs("step10col", "FloorSpots", "brush0_tip", "dust_fx", spots), "active": False},
    ])
    trash = node("trashroot", "Trash", BED + (0,), children=[
        trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)])

    duster_ids, dusters, duster_set = variant_set("duster", DUSTERS, ["dust"], "Step1Done", "duster_loop", Z_BED)
    sprays = [spray(i, t) for i, t in enumerate(SPRAYS)]
    spray_ids = ["spray%d" % i for i in range(3)]
    spray_set = {"detect_obj": [ref(s + "_head") for s in spray_ids],
                 "tool_Sprites": ["art:icons/insectspray", own("icon_spray1"), own("icon_spray2")],
                 "tool_list": refs(spray_ids, "BasicDrag")}
    scraper_ids, scrapers, scraper_set = variant_set("scraper", SCRAPERS, ["gunk"], "Step6Done", "scraper_loop",
                                                     Z_FRAME)
    sander = cleaner("sander", "Sander", "sander", ["rough"], "Step7Done", "sponge_loop", Z_FRAME)
    find_comp(sander, "SpriteRenderer")["fields"]["sprite"] = own("sander")
    grinder_ids, grinders, grinder_set = variant_set(
        "grinder", GRINDERS, ["rust"], "Step8Done", "grinder_loop", Z_FRAME,
        )
    dipbrush = cleaner("dipbrush", "DipBrush", "brush1", ["varnish"], "Step9Done", "paint_loop", Z_FRAME,
                       extra=[comp("Vorn_Clamp", **CLAMP),
                              disabled(comp("Vorn_ToolRotate", Tool=ref("dipbrush", "BasicDrag"),
                                            Pivot=ref("dipbrush"), MinAngle=[0, 0, -12], MaxAngle=[0, 0, 12],
                                            Clamp=ref("dipbrush", "Vorn_Clamp")))])
    dipbrush["transform"]["position"] = [7, -1.5, 0]
    dipbrush["children"].append(node("dipbrush_soak", "Soak", comps=[sprite(own("brush_soak"), 21,
                                                                             [1, 1, 1, 0])]))
    cloth = cleaner("cloth", "Cloth", "cloth1", ["polish"], "Step9BDone", "cloth_loop", Z_FRAME)
    find_comp(cloth, "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    brush_ids, brushes, brush_set = variant_set("brush", BRUSHES, ["floordust"], "Step10Done", "brush_loop", Z10)
    dip = node("dip", "Dip", (0, -1.5, 0), children=[
        dipbrush,
        node("jar", "Solution", (10, -3.4, 0), comps=[sprite(own("jar"), 15)], scale=0.8, children=[
            node("jar_cap", "Cap", (0.85, -0.35, 0), comps=[sprite(own("jar_cap"), 14)], active=False)]),
        node("dip_t1", "Target1", (0, -2.75, 0)), node("dip_t2", "Target2", (0, -3.2, 0))])
    dip["children"][2]["transform"]["rotation"] = [0, 0, -75]
    tools = dusters + sprays + scrapers + [sander] + grinders + [cloth] + brushes
    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.75, 0.65, 1), 10)], active=False),
          node("flake_fx", "Flakes", comps=[burst_fx((0.42, 0.3, 0.18, 1), 8)], active=False),
          node("spray_puff", "SprayPuff", comps=[burst_fx((0.7, 0.95, 0.7, 1), 12)], active=False),
          node("sparks", "Sparks", (0, -0.3, 0), active=False, comps=[comp(
              "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=14,
              startLifetime={"min": 0.2, "max": 0.4}, startSpeed={"min": 1, "max": 2.5},
              startSize={"min": 0.03, "max": 0.06}, gravity=0.4, radius=1.6, startColor=[1, 0.8, 0.3, 1],
              startColorMax=[1, 1, 0.7, 1], maxParticles=20, sortingOrder=30)])]

    items = [("mattressnew", "NewMattress", "mattress_rolled", MAT, own("mattress_new"), 10, False),
             ("sheet", "Sheet", "sheet_folded", (0, -0.6), own("sheet_spread"), 11, True),
             ("pillownew", "NewPillow", "pillow_new", (0, 2.5), own("pillow_new"), 12, False)]
    rails, places = [], []
    for i, (iid, name, art_name, pos, new_art, layer, bs) in enumerate(items):
        r, p = place_item(i, iid, name, art_name, (bx + pos[0], by + pos[1]), new_art, layer, bs)
        rails.append(r)
        places.append(p)

    drags = (duster_ids + spray_ids + scraper_ids + ["sander"] + grinder_ids + ["dipbrush", "cloth"] + brush_ids +
             [t[0] for t in TRASH] + ["cloth%d" % i for i in range(5)] + ["pillow0", "pillow1", "mattress"] +
             [it[0] for it in items])
    scratches = ["dust", "gunk", "rough", "rust", "varnish", "polish", "floordust"]
    icons = ["art:icons/duster2", "art:icons/bin", own("icon_cloth"), own("icon_pillow"), "art:icons/insectspray",
             "art:icons/scraper2", own("icon_sander"), "art:icons/grinder1", "art:icons/brush1", "art:icons/cloth1",
             "art:icons/brush5", own("icon_mattress"), own("icon_sheet"), own("icon_pillow_new")]
    f = {
        "levelName": "Level26", "Level_Icon": "art:level_art/level26", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "BED": ref("bed"), "Shadow1": ref("shadow1"), "Shadow2": ref("floordust"),
        "bedPolished": ref("polish", "SpriteRenderer"),
        "ZoomStep1": Z_BED, "ToolStep1": ref(duster_ids[0], "BasicDrag"),
        "ToolStep1CameraFollow": ref(duster_ids[0], "Vorn_CameraFollow"), "Step1Col": ref("step1col"),
        "Particles_1": refs(["step1col_%d" % i for i in range(len(spots))], "PlayParticlesOnCollision"),
        "DusterStep1": duster_set,
        "ZoomStep2": Z2, "ToolStep2": ref("bin"),
        "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": 5,
        "ZoomStep3": Z_BED, "AllCloths": refs(["cloth%d" % i for i in range(5)], "BasicDrag"),
        "AllClothOutlines": refs(["cloth%d" % i for i in range(5)], "OutlinePulse"), "clothTotal": 5,
        "ZoomStep4": Z_BED, "Pillows": refs(["pillow0", "pillow1"], "BasicDrag"),
        "PillowOutlines": refs(["pillow0", "pillow1"], "OutlinePulse"),
        "mattress": ref("mattress", "BasicDrag"), "mattressOutline": ref("mattress", "OutlinePulse"),
        "pillowTotal": 3,
        "ZoomStep5": Z_BED, "ToolStep5": ref("spray0", "BasicDrag"),
        "AllCockroachesActions": refs(["roach%d" % i for i in range(5)], "CollisionActionHandler"),
        "AllCockroachesCols": refs(["roach%d" % i for i in range(5)], "Collider2D"),
        "AllCockroachesOutlines": refs(["roach%d_art" % i for i in range(5)], "OutlinePulse"),
        "CockroacheTotal": 5, "insectKillSfx": "sound:pop", "InsectStep5": spray_set,
        "ZoomStep6": Z_FRAME, "ToolStep6": ref(scraper_ids[0], "BasicDrag"),
        "ToolStep6CameraFollow": ref(scraper_ids[0], "Vorn_CameraFollow"), "Step6Col": ref("step6col"),
        "Particles_6": refs(["step6col_%d" % i for i in range(len(spots))], "PlayParticlesOnCollision"),
        "BrushStep6": scraper_set,
        "ZoomStep7": Z_FRAME, "ToolStep7": ref("sander", "BasicDrag"),
        "ToolStep7CameraFollow": ref("sander", "Vorn_CameraFollow"),
        "ZoomStep8": Z_FRAME, "ToolStep8": ref(grinder_ids[0], "BasicDrag"),
        "ToolStep8CameraFollow": ref(grinder_ids[0], "Vorn_CameraFollow"),
        "ObjsEnable_8": [ref("sparks")], "ObjsDisable_8": [], "GrinderStep8": grinder_set,
        "ZoomStep9": Z9, "ToolStep9": ref("dipbrush", "BasicDrag"), "ToolStep9Target1": ref("dip_t1"),
        "ToolStep9Target2": ref("dip_t2"), "ToolStep9_ToolRotate": ref("dipbrush", "Vorn_ToolRotate"),
        "ToolStep9_Dip_SR": ref("dipbrush_soak", "SpriteRenderer"),
        "ToolStep9CameraFollow": ref("dipbrush", "Vorn_CameraFollow"),
        # The grinder's sparks stop; the varnish can go on once the brush is wet.
        "ObjsEnable_9": [ref("varnish")], "ObjsDisable_9": [ref("sparks")],
        "Solution": ref("jar"), "SolutionCap": ref("jar_cap"), "CapOpen": "sound:pop", "DipClip": "sound:splash",
        "ZoomStep9B": Z_FRAME, "ToolStep9B": ref("cloth", "BasicDrag"),
        "ToolStep9BCameraFollow": ref("cloth", "Vorn_CameraFollow"),
        "ZoomStep10": Z10, "ToolStep10": ref(brush_ids[0], "BasicDrag"),
        "ToolStep10CameraFollow": ref(brush_ids[0], "Vorn_CameraFollow"), "Step10Col": ref("step10col"),
        "Particles_10": refs(["step10col_%d" % i for i in range(len(spots))], "PlayParticlesOnCollision"),
        "BrushStep10": brush_set,
        "ZoomStep11": Z_BED, "AllItems_11": refs([it[0] for it in items], "BasicDrag"),
        "Indication_11": [ref("hint%d" % i) for i in range(len(items))],
        "AllItemTargets_11": [ref("place%d" % i) for i in range(len(items))],
    }
    return node("level", "Level26", comps=[comp("Level26", **f)], children=[
        backdrop("art:bg/bedroom_floor", (0, 0, 0)), floor, bed, trash, dustbin((2.55, -2.2, 0)),
        node("places", "Places", children=places), node("items", "Items", (0, -4.9, 0), children=rails),  # each comes in to the same spot
        node("aside", "Aside", (2.9, 0.4, 0)),  # beside the bed: where loose things are pulled to
        dip, node("tools", "Tools", children=tools)] + fx)


def outputs():
    a = art()
    out = {"assets/art/bg/bedroom_floor.json": a.pop("bg")}
    out.update({"assets/art/bed/%s.json" % name: doc for name, doc in a.items()})
    out[PACK + "/Assets/BundledLevels/Level26.prefab"] = level26()
    return out


if __name__ == "__main__":
    main(outputs)

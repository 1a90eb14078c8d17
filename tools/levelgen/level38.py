#!/usr/bin/env python3
"""Level 38, the dog (Level38): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level38.prefab, and its art under assets/art/dog/.
Written by generate.py.

A muddy dog sits on the bathroom floor. The rubbish caught in its coat is picked out and the gum stuck on its
back pulled off; the dried mud is knocked off with a comb, the tangles brushed out, then it is shampooed, scrubbed,
rinsed, blow-dried (the dryer held on its coat) and towelled dry.

The template holds 4 rubbish items with a trashTotal of 5 (the gum is the fifth piece), 24 mud clods with a
totalMudPieces of 24, and 8 HUD icons."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (CLODS, art_in, backdrop, bind, box, circle, comp, disabled,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, mud_clod, node, pulse, ref, refs, sparkles, sprite,
                    wiper, zoom)

own = art_in("dog")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 900, 1300                 # the dog's canvas: 4.5 x 6.5 world units
DOG = (0, 0)                     # the dog's centre in the world
WAIT_X = 6.5
TOOL_Y = -1.4
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-2.1, ClampX_H=2.1, ClampY_L=-3.2, ClampY_H=3.0)
ITEM_CLAMP = dict(ClampX_L=-2.4, ClampX_H=2.8, ClampY_L=-3.6, ClampY_H=3.4)

MAIN = zoom(0, 0.5, 5.0)
Z1 = zoom(0, 0.5, 5.0)
Z_TOOL = zoom(0, 0.3, 4.4)

TRASH = [("leaf", "leaf", (-1.0, 1.6)), ("paper", "paper_ball", (1.1, 0.2)), ("wrapper", "wrapper", (-0.9, -1.1)),
         ("peel", "banana_peel", (0.9, -2.1))]
# Mud clods on the coat (dog space): rows over the head, the chest, the body and the legs.
MUD = ([(x, 2.1) for x in (-0.9, -0.3, 0.3, 0.9)] + [(x, 1.1) for x in (-1.2, -0.6, 0.6, 1.2)] +
       [(x, 0.2) for x in (-1.3, -0.7, -0.1, 0.5, 1.1)] + [(x, -0.7) for x in (-1.3, -0.7, -0.1, 0.5, 1.1)] +
       [(x, -1.6) for x in (-1.1, -0.5, 0.5, 1.1)] + [(x, -2.5) for x in (-0.5, 0.5)])


# ---------------------------------------------------------------- the art

def dog_shapes():
    """The dog's silhouette: head, ears, body, legs and paws (canvas px, y down)."""
    return [
        {"shape": "ellipse", "center": [450, 840], "radii": [300, 360]},
        {"shape": "roundrect", "rect": [280, 980, 130, 290], "radius": 60},
        {"shape": "roundrect", "rect": [490, 980, 130, 290], "radius": 60},
        {"shape": "circle", "center": [450, 330], "radius": 220},
    ]


def on_dog(name, comment, fill, extra=()):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": [
        {"name": "%s %d" % (name, i), "fill": fill, **s} for i, s in enumerate(dog_shapes())] + list(extra)}


noise = partial(common_noise, octaves=None)


def held(base, comment):
    return {"size": [300, 300], "pixelsPerUnit": 300, "comment": comment,
            "layers": [{"include": base, "fit": [30, 30, 240, 240], "rotation": 18}]}


def art():
    a = {}
    a["dog"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "a golden dog sitting, seen from the front: floppy ears, a cream chest and muzzle, a black "
                           "nose, bright eyes, its tail curled round", "layers": [
        {"name": "tail", "shape": "line", "points": [[700, 1150], [820, 1050], [840, 900]], "width": 60,
         "color": "wood+10", "outline": {"width": 6, "color": "wood-50"}},
        {"name": "dog", "outline": {"width": 8, "color": "wood-55"}, "group": [
            {**s, "gradient": ["wood+40", "wood+10"]} for s in dog_shapes()]},
        {"name": "chest", "shape": "ellipse", "center": [450, 760], "radii": [170, 240], "color": "#F6E7C8"},
        {"name": "paws", "shape": "ellipse", "center": [345, 1262], "radii": [86, 42], "color": "#F6E7C8",
         "outline": {"width": 6, "color": "wood-45"}, "repeat": {"count": 2, "offset": [210, 0]}},
        {"name": "ear l", "shape": "ellipse", "center": [250, 360], "radii": [80, 170], "rotation": 14,
         "gradient": ["wood-5", "wood-30"], "outline": {"width": 6, "color": "wood-55"}},
        {"name": "ear r", "shape": "ellipse", "center": [650, 360], "radii": [80, 170], "rotation": -14,
         "gradient": ["wood-5", "wood-30"], "outline": {"width": 6, "color": "wood-55"}},
        {"name": "muzzle", "shape": "ellipse", "center": [450, 440], "radii": [125, 92], "color": "#F6E7C8"},
        {"name": "nose", "shape": "ellipse", "center": [450, 392], "radii": [44, 30], "color": "graphite"},
        {"name": "mouth", "shape": "line", "points": [[400, 470], [450, 492], [500, 470]], "width": 7,
         "color": "graphite"},
        {"name": "tongue", "shape": "ellipse", "center": [450, 510], "radii": [30, 22], "color": "pink"},
        {"name": "eyes", "shape": "circle", "center": [370, 292], "radius": 28, "color": "graphite",
         "repeat": {"count": 2, "offset": [160, 0]}},
        {"name": "glints", "shape": "circle", "center": [378, 282], "radius": 9, "color": "purewhite",
         "repeat": {"count": 2, "offset": [160, 0]}},
        {"name": "collar", "shape": "roundrect", "rect": [300, 560, 300, 40], "radius": 20, "color": "red",
         "outline": {"width": 5, "color": "red-50"}},
        {"name": "tag", "shape": "circle", "center": [450, 620], "radius": 24, "color": "yellow",
         "outline": {"width": 4, "color": "orange-40"}}]}
    a["shadow"] = {"size": [900, 260], "pixelsPerUnit": PPU, "comment": "the soft shadow under the dog",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [450, 130], "radii": [420, 110],
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["tangles"] = on_dog("tangles", "matted tangles and knots in the coat",
                          noise(["wood-45", "grime"], 16, 0.4, 0.95, 381))
    a["foam"] = on_dog("foam", "white shampoo foam", {"type": "bubbles", "colors": ["purewhite/95", "sky+35"],
                                                      "minRadius": 10, "maxRadius": 26, "density": 0.95})
    a["lather"] = on_dog("lather", "grey-brown lather full of loosened dirt",
                         {"type": "bubbles", "colors": ["dust+20/95", "grime"], "minRadius": 10, "maxRadius": 24,
                          "density": 0.95})
    a["suds"] = on_dog("suds", "thin soap suds left after the scrub",
                       {"type": "bubbles", "colors": ["purewhite/85", "lightgrey"], "minRadius": 6, "maxRadius": 16,
                        "density": 0.8})
    a["drops"] = on_dog("drops", "a dripping wet coat", {"color": "sky/45"}, extra=[
        {"name": "drops", "shape": "ellipse", "center": [250, 200], "radii": [16, 24], "color": "sky+40/95",
         "outline": {"width": 3, "color": "blue/60"}, "repeat": {"count": 9, "offset": [45, 120]}},
        {"name": "drops 2", "shape": "ellipse", "center": [640, 220], "radii": [14, 22], "color": "sky+40/95",
         "outline": {"width": 3, "color": "blue/60"}, "repeat": {"count": 9, "offset": [-40, 115]}}])
    a["dry_hair"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "fluffed dry fur tufts round the outline",
                     "layers": [{"name": "tufts", "shape": "ellipse", "center": [170, 820], "radii": [36, 60],
                                 "rotation": -20, "gradient": ["wood+50", "wood+20"],
                                 "repeat": {"count": 5, "offset": [0, 80]}},
                                {"name": "tufts r", "shape": "ellipse", "center": [730, 820], "radii": [36, 60],
                                 "rotation": 20, "gradient": ["wood+50", "wood+20"],
                                 "repeat": {"count": 5, "offset": [0, 80]}},
                                {"name": "crown", "shape": "ellipse", "center": [450, 120], "radii": [90, 40],
                                 "gradient": ["wood+55", "wood+25"]}]}
    a["warm"] = on_dog("warm", "the warm glow of the dryer's air", {"color": "yellow/35"})
    a["fur"] = {"size": [500, 200], "pixelsPerUnit": PPU, "comment": "shed fur on the floor",
                "layers": [{"name": "fur", "shape": "ellipse", "center": [250, 100], "radii": [200, 60],
                            "fill": noise(["wood+30", "wood"], 10, 0.3, 0.9, 382)}]}
    a["foam_mix"] = {"size": [260, 260], "pixelsPerUnit": PPU, "comment": "a bowl of shampoo mix",
                     "layers": [{"name": "bowl", "shape": "ellipse", "center": [130, 150], "radii": [120, 80],
                                 "color": "blue+30", "outline": {"width": 6, "color": "blue-40"}}]}
    a["gum"] = {"size": [220, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a pink blob of chewing gum",
                "layers": [{"name": "gum", "shape": "polygon", "round": 24, "gradient": ["pink+30", "pink-10"],
                            "outline": {"width": 6, "color": "pink-50"},
                            "points": [[30, 80], [80, 24], [160, 30], [196, 90], [140, 136], [60, 130]]},
                           {"name": "strand", "shape": "line", "points": [[180, 80], [214, 70]], "width": 10,
                            "color": "pink+20"}]}
    for name, art_name, _ in TRASH:
        a["held_" + name] = held("art:items/" + art_name, "the %s lifted out of the coat" % name.replace("_", " "))
    for i in range(len(CLODS)):
        a["clod%d" % i] = mud_clod(i, ["mud+10", "mud-25"], "mud-50", ["mud-35", "grime"], 383 + i)
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    a["icon_gum"] = {**icon, "comment": "HUD icon: the rubbish and the gum", "layers": [
        {"include": own("gum"), "fit": [30, 60, 196, 140]}]}
    a["icon_dryer"] = {**icon, "comment": "HUD icon: the dryer", "layers": [
        {"include": "art:icons/blower1", "fit": [0, 0, 256, 256]}]}
    return a


# ---------------------------------------------------------------- the scene

def trash_item(i, name, art_name, pos):
    tid = "trash%d" % i
    return node(tid, name.capitalize(), (pos[0], pos[1], 0), comps=[
        hint_sprite("art:items/" + art_name, 12), pulse(), disabled(box(0.6, 0.6)),
        comp("BasicDrag", canReturn=True, canDrag=False, **ITEM_CLAMP),
        comp("Level38_Itempick", Tool=ref(tid, "BasicDrag"), Outline=ref(tid, "OutlinePulse"),
             itemRend=ref(tid, "SpriteRenderer"), pick_sp=own("held_" + name), Clip="sound:whoosh",
             OnComplete=[bind("level", "TrashThrownStep1", "Level38")])], scale=1.2)


def clod(i, x, y):
    cid = "mud%d" % i
    return node(cid, "Mud%d" % i, (x, y, 0), comps=[hint_sprite(own("clod%d" % (i % len(CLODS))), 8), pulse(),
                                                   circle(0.22)], scale=0.9)


def cleaner(id_, name, art_name, surfaces, done, loop, extra_done=(), tip_comps=(), extra=()):
    n = wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done, "Level38")] + list(extra_done),
              loop, (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP, collider=(1.3, 1.8, 0, 0.9), limit=0.7,
              tip_radius=0.24, tip_comps=tip_comps, extra=extra)
    (cx, cy, _), size = Z_TOOL["CameraPos"], Z_TOOL["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - 1.2, 3), round(cy + 0.6, 3)))


def switch(id_, target, on):
    return node(id_, id_, comps=[comp("Activator", target=ref(target))]), bind(id_, "Activate" if on else "Deactivate",
                                                                                "Activator")


def level38():
    switches, binds = [], {}
    for sid, target, on in (("foam_off", "foam", False), ("lather_on", "lather", True), ("suds_on", "suds", True),
                            ("drops_on", "drops", True)):
        n, b = switch(sid, target, on)
        switches.append(n)
        binds[sid] = b
    dog = node("dog", "Dog", DOG + (0,), children=[
        node("dogshadow", "Shadow", (0, -3.2, 0), comps=[sprite(own("shadow"), -1)]),
        node("dogart", "Body", comps=[sprite(own("dog"), 0)]),
        surface("tangles", "Tangles", "tangles", 6, tip="brush_tip"),
        {**surface("foam", "Foam", "foam", 7, mode="Restore", tip="shampoo_tip"), "active": True},
        surface("lather", "Lather", "lather", 7, tip="sponge_tip", active=False),
        surface("suds", "Suds", "suds", 7, tip="shower_tip", active=False),
        surface("drops", "Drops", "drops", 8, tip="towel_tip", active=False),
        node("dryhair", "DryHair", active=False, comps=[sprite(own("dry_hair"), 9)]),
        node("warm", "Warm", comps=[sprite(own("warm"), 10, [1, 1, 1, 0])]),
        node("drytarget", "DryTarget", (0, -0.2, 0), comps=[box(3.2, 4.6, trigger=True, presses=False)]),
        node("muds", "Muds", children=[clod(i, x, y) for i, (x, y) in enumerate(MUD)]),
        node("trash", "Trash", children=[trash_item(i, n, a, p) for i, (n, a, p) in enumerate(TRASH)]),
        node("gum", "Gum", (0.4, 1.0, 0), active=False, comps=[
            hint_sprite(own("gum"), 13), pulse(), box(0.9, 0.7),
            comp("Vorn_Sticky", direction="Right", pullDistanceToFree=0.6, resistance=1.2, pickSfx="sound:peel_loop",
                 pulledClip="sound:pop", OnComplete=[bind("level", "Step1Done", "Level38")])], scale=1.2),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.4, 0), spread=1.2, radius=1.2), "active": False}]),
    ] + switches)
    comb = cleaner("comb", "Comb", "brush2", None, "Step2Done", "brush_loop", tip_comps=[
        comp("Lvl7RemoveMudUpdated", Muds=refs(["mud%d" % i for i in range(len(MUD))], "SpriteRenderer"),
             OnComplete=[bind("level", "OnMudPieceCleaned", "Level38"), bind("level", "PlayMudSfx", "Level38")])])
    # The comb ends its step through the mud count, not a surface of its own (no progress).
    comb["children"][0]["name"] = "Head"  # the player visits each clod with it
    brush = cleaner("brush", "Brush", "brush3", ["tangles"], "Step3Done", "brush_loop")
    shampoo = cleaner("shampoo", "Shampoo", "foam1", ["foam"], "Step4Done", "foam_loop",
                      extra_done=[binds["foam_off"], binds["lather_on"]])
    sponge = cleaner("sponge", "Sponge", "sponge1", ["lather"], "Step5Done", "sponge_loop",
                     extra_done=[binds["suds_on"]])
    shower = cleaner("shower", "Shower", "shower1", ["suds"], "Step6Done", "shower_loop",
                     extra_done=[binds["drops_on"]])
    dryer = cleaner("dryer", "Dryer", "blower1", None, "Step7Done", "blower_loop", tip_comps=[
        comp("Level38_TapandHold", holdDuration=2.5, targetSprite=ref("warm", "SpriteRenderer"),
             onHoldComplete=[bind("level", "Step7Done", "Level38")], targetObj=ref("drytarget"),
             thisTool=ref("dryer", "BasicDrag"), thisToolTip=ref("dryer_tip", "Collider2D"),
             hairsAnim=[ref("dryhair", "TweenAnimation")])])
    dryer["children"][0]["components"][0] = disabled(dryer["children"][0]["components"][0])
    towel = cleaner("towel", "Towel", "cloth1", ["drops"], "Step8Done", "cloth_loop",
                    extra_done=[bind("stars_switch", "Activate", "Activator")])
    # The dry coat's tufts sway while the dryer blows.
    find = [c for c in dog["children"] if c["id"] == "dryhair"][0]
    find["components"].append(comp("TweenAnimation", type="LocalRotate", endValue=[0, 0, 3], duration=0.3,
                                   loops=-1, loopType="Yoyo", autoplay=False))
    tools = [comb, brush, shampoo, sponge, shower, dryer, towel]
    ids = [t["id"] for t in tools]

    icons = [own("icon_gum"), "art:icons/brush2", "art:icons/brush3", "art:icons/foam1", "art:icons/sponge1",
             "art:icons/shower1", own("icon_dryer"), "art:icons/cloth1"]
    f = {
        "levelName": "Level38", "Level_Icon": "art:level_art/level38", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(ids + ["trash%d" % i for i in range(len(TRASH))], "BasicDrag"),
        "AllSources": [], "AllScratches": refs(["tangles", "foam", "lather", "suds", "drops"], "ScratchCardManager"),
        "MainZoom": MAIN, "fur": ref("fur"), "ZoomStep1": Z1,
        "AllTrash": refs(["trash%d" % i for i in range(len(TRASH))], "BasicDrag"),
        "AllTrashOutlines": refs(["trash%d" % i for i in range(len(TRASH))], "OutlinePulse"),
        "gumOutline": ref("gum", "OutlinePulse"), "bdSticky": ref("gum", "Vorn_Sticky"), "trashTotal": len(TRASH) + 1,
        "AllMudPulse": refs(["mud%d" % i for i in range(len(MUD))], "OutlinePulse"),
        "mudClean": ["sound:pop", "sound:tick"], "totalMudPieces": len(MUD),
        "foam": ref("foam"), "foamMixE": ref("foammix"), "DryHair": ref("dryhair", "SpriteRenderer"),
    }
    for n, t in enumerate(tools, 2):
        f["ZoomStep%d" % n] = Z_TOOL
        f["ToolStep%d" % n] = ref(t["id"])
        f["step%dCamFollow" % n] = ref(t["id"], "Vorn_CameraFollow")
    return node("level", "Level38", comps=[comp("Level38", **f)], children=[
        backdrop("art:bg/bathroom", (0, 0, 0)),
        node("fur", "Fur", (1.6, -3.4, 0), comps=[sprite(own("fur"), -20)]),
        node("foammix", "FoamMix", (-1.9, -3.3, 0), active=False, comps=[sprite(own("foam_mix"), -20)]),
        dog, node("aside", "Aside", (2.6, 0.6, 0)), node("tools", "Tools", children=tools)])


def outputs():
    out = {"assets/art/dog/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level38.prefab"] = level38()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 25, the skateboard (Level25): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level25.prefab, and its art under assets/art/skateboard/.
Written by generate.py.

The board lies upside down on the garage floor: rubbish on it goes into a bin, the four worn wheels are pulled
off, the old stickers are scraped away, then foam, a scrub, a rinse and a towel (foam, brush and shower each
with three variants); last, four new wheels go on, the front pair first."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bin_item, bind, box, burst_fx, circle, comp, disabled, find_comp,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, node, puff_spots, pulse, ref, refs, sparkles,
                    sprite, wiper, zoom)
from common import variant_set as common_variant_set  # noqa: E402

own = art_in("skateboard")
surface = level_surface(own, brush_scale=2.4, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 600, 1680                 # the deck's canvas: 3 x 8.4 world units
BOARD = (0, -0.3)                # the deck's centre in the world
TRUCK_Y = 3.0                    # the trucks' distance from the deck's centre, along it
WHEEL_X = 1.55                   # the wheels' distance from the centre line
WAIT_X = 6.5                     # tools wait off screen to the right
TOOL_Y = -1.2
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-1.4, ClampX_H=1.4, ClampY_L=-4.2, ClampY_H=3.6)
HOLDER = (0, -0.4)               # the tray the new wheels come in on, laid across the deck
BIN_RAIL = (2.3, -0.9, 0)        # beside the board, between the trucks

# The HUD covers the top fifth of the screen: the framings sit high so the front truck stays below it.
MAIN = zoom(0, 0.6, 5.2)
Z1 = zoom(0.15, 0.55, 5.3)       # the board and the bin coming in beside it
Z4 = zoom(0, 0.6, 5.2)           # the four worn wheels
Z_TOOL = zoom(0, 0.6, 5.1)       # the whole deck for each cleaning tool
Z9 = zoom(0, 0.6, 5.2)           # the deck, the tray of new wheels on it

TRASH = [("paper", "Paper", "paper_ball", (-0.75, 1.5)), ("can", "Can", "can", (0.7, 0.3)),
         ("wrapper", "Wrapper", "wrapper", (-0.6, -1.0)), ("peel", "Peel", "banana_peel", (0.65, -2.3)),
         ("leaf", "Leaf", "leaf", (-0.5, -3.3))]
# (slot, art of slot 0..2, loop sound) per variant step, and the tool of each other step.
FOAMS = ["foam1", "foam2", "sponge1"]
BRUSHES = ["brush1", "brush2", "brush3"]
SHOWERS = ["shower1", "shower2", "blower1"]


def deck_shape(name, fill, inset=0):
    """The deck's outline (kicktails at both ends) on its canvas, as a layer filled with `fill`."""
    layer = {"name": name, "shape": "roundrect", "rect": [20 + inset, 20 + inset, W - 40 - 2 * inset,
                                                         H - 40 - 2 * inset], "radius": 270 - inset}
    layer.update(fill)
    return layer


def on_deck(name, comment, fill, extra=()):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [deck_shape(name, fill, 6)] + list(extra)}


noise = partial(common_noise, octaves=None)


def wheel_art(comment, tread, side, extra=()):
    return {"size": [150, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": comment, "layers": [
        {"name": "tread", "shape": "roundrect", "rect": [14, 14, 122, 172], "radius": 34,
         "fill": {"type": "linear", "colors": [side, tread, tread, side], "stops": [0, 0.3, 0.7, 1],
                  "from": [0, 0.5], "to": [1, 0.5]}, "outline": {"width": 6, "color": "graphite"}},
        {"name": "hub", "shape": "roundrect", "rect": [60, 18, 30, 164], "radius": 10, "color": "purewhite/30"},
    ] + list(extra)}


def art():
    a = {}
    a["deck"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a skateboard deck seen from below: maple ply edge, a bright graphic of stripes and a "
                            "star, eight bolts where the trucks sit", "layers": [
        deck_shape("ply", {"gradient": ["wood+35", "wood"], "outline": {"width": 8, "color": "wood-50"}}),
        deck_shape("graphic", {"fill": {"type": "linear", "colors": ["teal+20", "blue", "pink", "orange"],
                                        "from": [0.5, 0], "to": [0.5, 1]}}, 22),
        {"name": "stripes", "shape": "roundrect", "rect": [80, 520, 440, 50], "radius": 25, "color": "yellow",
         "repeat": {"count": 3, "offset": [0, 110]}},
        {"name": "star", "shape": "star", "points": 5, "center": [300, 1130], "outer": 150, "inner": 62,
         "color": "purewhite", "outline": {"width": 6, "color": "blue-40"}},
        {"name": "bolts", "shape": "circle", "center": [245, 180], "radius": 14, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [110, 0]}},
        {"name": "bolts 2", "shape": "circle", "center": [245, 300], "radius": 14, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [110, 0]}},
        {"name": "bolts 3", "shape": "circle", "center": [245, 1380], "radius": 14, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [110, 0]}},
        {"name": "bolts 4", "shape": "circle", "center": [245, 1500], "radius": 14, "color": "steel",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 2, "offset": [110, 0]}},
    ]}
    a["truck"] = {"size": [800, 240], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a skateboard truck from below: the baseplate, the hanger and the axle to both ends",
                  "layers": [
        {"name": "axle", "shape": "roundrect", "rect": [20, 104, 760, 32], "radius": 16,
         "gradient": ["lightgrey+20", "steel-10"], "outline": {"width": 4, "color": "graphite"}},
        {"name": "hanger", "shape": "polygon", "points": [[170, 90], [630, 90], [560, 160], [240, 160]], "round": 18,
         "gradient": ["lightgrey+30", "steel"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "baseplate", "shape": "roundrect", "rect": [320, 40, 160, 160], "radius": 26,
         "gradient": ["steel+20", "steel-20"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "bushing", "shape": "circle", "center": [400, 120], "radius": 34, "color": "red",
         "outline": {"width": 5, "color": "red-50"}},
        {"name": "kingpin", "shape": "circle", "center": [400, 120], "radius": 12, "color": "steel-30"},
    ]}
    a["wheel_old"] = wheel_art("a worn skateboard wheel: yellowed, chipped, caked with mud", "#D8CFA6", "#A89C6E", [
        {"name": "mud", "shape": "roundrect", "rect": [18, 18, 114, 164], "radius": 30,
         "fill": noise(["mud", "mud-30"], 14, 0.45, 0.95, 251)},
        {"name": "cracks", "shape": "line", "points": [[40, 50], [70, 80], [55, 120]], "width": 5,
         "color": "graphite"},
        {"name": "chip", "shape": "polygon", "points": [[110, 150], [136, 140], [136, 186], [112, 186]],
         "color": "grime"}])
    a["wheel_new"] = wheel_art("a new skateboard wheel, bright orange urethane with a white stripe", "orange+10",
                               "orange-25", [
        {"name": "stripe", "shape": "roundrect", "rect": [22, 92, 106, 16], "radius": 8, "color": "purewhite"}])
    a["washers"] = {"size": [800, 240], "pixelsPerUnit": PPU, "comment": "shiny new axle nuts at both ends",
                    "layers": [{"name": "nuts", "shape": "polygon",
                                "points": [[0, 96], [24, 84], [48, 96], [48, 144], [24, 156], [0, 144]],
                                "gradient": ["purewhite", "steel"], "outline": {"width": 4, "color": "graphite"},
                                "offset": [8, 0], "repeat": {"count": 2, "offset": [736, 0]}}]}
    a["stickers"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "old peeling stickers and grey duct tape",
                     "layers": [
        {"name": "sticker 1", "shape": "roundrect", "rect": [90, 380, 300, 170], "radius": 24, "rotation": -12,
         "color": "red+10", "outline": {"width": 6, "color": "red-45"}},
        {"name": "sticker 1 print", "shape": "line", "points": [[130, 460], [340, 420]], "width": 18,
         "color": "purewhite/80"},
        {"name": "sticker 2", "shape": "circle", "center": [400, 820], "radius": 120, "color": "green",
         "outline": {"width": 6, "color": "green-50"}},
        {"name": "sticker 2 print", "shape": "star", "points": 5, "center": [400, 820], "outer": 70,
         "color": "yellow"},
        {"name": "tape", "shape": "roundrect", "rect": [60, 1220, 480, 110], "radius": 8, "rotation": 8,
         "fill": noise(["steel-10", "steel+15"], 10, 0.1, 1, 252)},
        {"name": "tape 2", "shape": "roundrect", "rect": [140, 990, 120, 300], "radius": 8, "rotation": -20,
         "fill": noise(["steel-15", "steel+10"], 10, 0.1, 1, 253)},
        {"name": "sticker 3", "shape": "roundrect", "rect": [320, 200, 200, 130], "radius": 18, "rotation": 15,
         "color": "yellow", "outline": {"width": 6, "color": "orange-40"}},
    ]}
    a["grime"] = on_deck("grime", "street grime and dried mud caked over the deck",
                         {"fill": noise(["grime", "mud-20"], 36, 0.25, 0.95, 254, softness=0.05)})
    a["foam"] = on_deck("foam", "a white layer of cleaning foam",
                        {"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+30"], "minRadius": 10,
                                  "maxRadius": 26, "density": 0.95}})
    a["lather"] = on_deck("lather", "grey-brown foam full of loosened dirt",
                          {"fill": {"type": "bubbles", "colors": ["dust+20/95", "grime"], "minRadius": 10,
                                    "maxRadius": 24, "density": 0.95}})
    a["suds"] = on_deck("suds", "thin soap suds left after the scrub",
                        {"fill": {"type": "bubbles", "colors": ["purewhite/85", "lightgrey"], "minRadius": 6,
                                  "maxRadius": 16, "density": 0.8}})
    a["drops"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "water beads and a wet sheen",
                  "layers": [deck_shape("wet", {"color": "sky+30/55"}, 6),
                             {"name": "drops", "shape": "ellipse", "center": [120, 160], "radii": [16, 22],
                              "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"},
                              "repeat": {"count": 12, "offset": [30, 120]}},
                             {"name": "drops 2", "shape": "ellipse", "center": [470, 200], "radii": [14, 20],
                              "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"},
                              "repeat": {"count": 11, "offset": [-28, 125]}},
                             {"name": "drops 3", "shape": "ellipse", "center": [300, 120], "radii": [12, 17],
                              "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"},
                              "repeat": {"count": 12, "offset": [17, 118]}},
                             {"name": "drops 4", "shape": "ellipse", "center": [200, 260], "radii": [10, 14],
                              "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"},
                              "repeat": {"count": 10, "offset": [-9, 131]}}]}
    a["shadow"] = {"size": [720, 1800], "pixelsPerUnit": PPU, "comment": "the soft shadow under the board",
                   "layers": [{"name": "shadow", "shape": "roundrect", "rect": [40, 40, 640, 1720], "radius": 300,
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    a["tray"] = {"size": [520, 240], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a shallow blue plastic parts tray", "layers": [
        {"name": "tray", "shape": "roundrect", "rect": [10, 20, 500, 200], "radius": 40,
         "gradient": ["blue+45", "blue+10"], "outline": {"width": 7, "color": "blue-45"}},
        {"name": "inside", "shape": "roundrect", "rect": [40, 48, 440, 144], "radius": 28, "color": "blue+25"}]}
    a["garage"] = {"size": [800, 1400], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
                   "comment": "a garage floor from above: grey concrete, a yellow parking line, a rubber mat", "layers": [
        {"name": "floor", "shape": "rect", "rect": [0, 0, 800, 1400], "gradient": ["lightgrey", "steel+25"]},
        {"name": "mat", "shape": "roundrect", "rect": [190, 180, 420, 1040], "radius": 40,
         "gradient": ["graphite+55", "graphite+40"]},
        {"name": "line", "shape": "rect", "rect": [140, 0, 36, 1400], "color": "yellow+35"},
        {"name": "worn patch", "shape": "ellipse", "center": [690, 300], "radii": [90, 60],
         "color": "lightgrey+40/70"},
    ]}
    icon = {"size": [256, 256], "pixelsPerUnit": PPU}
    a["icon_wheel_old"] = {**icon, "comment": "HUD icon: a worn wheel pulled off", "layers": [
        {"include": own("wheel_old"), "fit": [40, 28, 176, 200]}]}
    a["icon_wheel"] = {**icon, "comment": "HUD icon: a new wheel", "layers": [
        {"include": own("wheel_new"), "fit": [40, 28, 176, 200]}]}
    return a


# ---------------------------------------------------------------- the scene

def trash_item(tid, name, art_name, pos, i):
    return bin_item(tid, name, "art:items/" + art_name, pos, i, bind("level", "TrashThrownStep1", "Level25"),
                    dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-4.6, ClampY_H=4.4))


def dustbin():
    """The bin: waits at local x 7 off screen, comes in below the board for the rubbish and leaves to the left."""
    return node("binroot", "BinRoot", BIN_RAIL, children=[
        node("bin", "Dustbin", (7, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.1, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.45)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def wheel_spots():
    """The four wheel places on the trucks (board space): front right, front left, back right, back left."""
    return [(WHEEL_X, TRUCK_Y), (-WHEEL_X, TRUCK_Y), (WHEEL_X, -TRUCK_Y), (-WHEEL_X, -TRUCK_Y)]


def old_wheel(i, x, y):
    """A worn wheel on its truck: pulled anywhere, it counts and flies off to the right."""
    wid = "old%d" % i
    return node(wid, "Wheel%d" % i, (x, y, 0), comps=[
        hint_sprite(own("wheel_old"), 8), pulse(), disabled(box(0.7, 0.95)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-4.2,
             ClampY_H=4.4)])


def seat(i, x, y):
    """A new wheel's place: its look (shown once placed) and the trigger the wheel must meet."""
    return node("seat%d" % i, "Seat%d" % i, (x, y, 0), active=False,
                comps=[disabled(sprite(own("wheel_new"), 8)), circle(0.3)])


def new_wheel(i, side):
    """A new wheel waiting off screen beside the tray, on its side of it; dragged onto its place it settles."""
    wid = "new%d" % i
    return node(wid, "Wheel%d" % i, (6 * side, 0, 0), comps=[
        hint_sprite(own("wheel_new"), 24), pulse(), disabled(box(0.7, 0.95)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-5.4,
             ClampY_H=4.4),
        comp("Lvl25PlacePart", Tool=ref(wid, "BasicDrag"), Target=ref("seat%d" % i, "SpriteRenderer"),
             Clip="sound:pop", ClipDelay=0.1, OnComplete=[bind("level", "PartPlaced_9", "Level25")])])


def cleaner(id_, name, art_name, surfaces, done, loop):
    """A cleaning tool waiting off screen, input off, its camera follow authored disabled over the deck."""
    n = wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done, "Level25")], loop,
              (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP, collider=(1.4, 2.0, 0, 1.0), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = Z_TOOL["CameraPos"], Z_TOOL["CameraFOV"]
    return follow_over(n, size, (cx, cx), (round(cy - 0.2, 3), round(cy + 0.2, 3)))


def variant_set(key, arts, surfaces, done, loop):
    return common_variant_set(key, arts, surfaces, lambda t, n, a: cleaner(t, n, a, surfaces, done, loop))


def level25():
    spots = wheel_spots()
    deck_spots = [(0.6, 2.6), (-0.6, 1.2), (0.5, -0.2), (-0.5, -1.6), (0.4, -2.8)]
    board = node("board", "Board", BOARD + (0,), children=[
        node("shadow", "Shadow", (0.08, -0.12, 0), comps=[sprite(own("shadow"), -1)]),
        node("deck", "Deck", comps=[sprite(own("deck"), 0)]),
        surface("drops", "Drops", "drops", 3, tip="cloth_tip", active=False),
        surface("suds", "Suds", "suds", 4, tip="shower0_tip", active=False),
        surface("lather", "Lather", "lather", 4, tip="brush0_tip", active=False),
        node("grime", "Grime", comps=[sprite(own("grime"), 2)]),
        surface("foam", "Foam", "foam", 5, mode="Restore", tip="foam0_tip"),
        surface("stickers", "Stickers", "stickers", 6, tip="scraper_tip"),
        node("trucks", "Trucks", children=[
            node("truck%d" % i, "Truck%d" % i, (0, y, 0), comps=[sprite(own("truck"), 7)])
            for i, y in enumerate((TRUCK_Y, -TRUCK_Y))]),
        node("washers", "Washers", active=False, children=[
            node("washer%d" % i, "Nuts%d" % i, (0, y, 0), comps=[sprite(own("washers"), 9)])
            for i, y in enumerate((TRUCK_Y, -TRUCK_Y))]),
        node("oldwheels", "OldWheels", children=[old_wheel(i, x, y) for i, (x, y) in enumerate(spots)]),
        node("seats", "Seats", children=[seat(i, x, y) for i, (x, y) in enumerate(spots)]),
        puff_spots("step3col", "StickerSpots", "scraper_tip", "flake_fx", deck_spots),
        puff_spots("step6col", "ScrubSpots", "brush0_tip", "dirt_fx", deck_spots),
        puff_spots("step7bcol", "DripSpots", "cloth_tip", "drip_fx", deck_spots),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.2, 0), spread=0.9, radius=1.0), "active": False}]),
    ])
    trash = node("trashroot", "Trash", children=[trash_item(t, n, a, p, i) for i, (t, n, a, p) in enumerate(TRASH)])
    holder = node("holder", "PartHolder", HOLDER + (0,), active=False, comps=[sprite(own("tray"), 22)], children=[
        node("newwheels", "Wheels", (0, 0.05, 0), children=[new_wheel(i, 1 if i % 2 == 0 else -1)
                                                             for i in range(4)])])

    scraper = cleaner("scraper", "Scraper", "scraper1", ["stickers"], "Step3Done", "scraper_loop")
    foam_ids, foams, foam_set = variant_set("foam", FOAMS, ["foam"], "Step5Done", "foam_loop")
    brush_ids, brushes, brush_set = variant_set("brush", BRUSHES, ["lather"], "Step6Done", "brush_loop")
    shower_ids, showers, shower_set = variant_set("shower", SHOWERS, ["suds"], "Step7Done", "shower_loop")
    cloth = cleaner("cloth", "Cloth", "cloth1", ["drops"], "Step7BDone", "cloth_loop")
    find_comp(cloth, "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))
    tools = [scraper] + foams + brushes + showers + [cloth]
    fx = [node("flake_fx", "Flakes", comps=[burst_fx((0.95, 0.35, 0.4, 1), 8)], active=False),
          node("dirt_fx", "DirtPuff", comps=[burst_fx((0.42, 0.33, 0.2, 1), 10)], active=False),
          node("drip_fx", "Drips", comps=[burst_fx((0.55, 0.8, 1, 1), 8)], active=False)]

    drags = ["scraper"] + foam_ids + brush_ids + shower_ids + ["cloth"]
    scratches = ["stickers", "foam", "lather", "suds", "drops"]
    icons = ["art:icons/bin", own("icon_wheel_old"), "art:icons/scraper1", "art:icons/" + FOAMS[0],
             "art:icons/" + BRUSHES[0], "art:icons/" + SHOWERS[0], "art:icons/cloth1", own("icon_wheel")]
    f = {
        "levelName": "Level25", "Level_Icon": "art:level_art/level25", "Level_BG": "sound:music_level2",
        "ToolIcons": icons,
        "AllDrags": refs(drags + [t[0] for t in TRASH] + ["old%d" % i for i in range(4)] +
                         ["new%d" % i for i in range(4)], "BasicDrag"),
        "AllSources": [], "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "WhooshSfx": "sound:whoosh",
        "ZoomStep1": Z1, "Dustbin": ref("bin"),
        "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        "ZoomStep3": Z_TOOL, "ToolStep3": ref("scraper", "BasicDrag"),
        "ToolStep3CameraFollow": ref("scraper", "Vorn_CameraFollow"), "Step3Col": ref("step3col"),
        "ZoomStep4": Z4, "AllParts_4": refs(["old%d" % i for i in range(4)], "BasicDrag"),
        "AllPartsOutlines_4": refs(["old%d" % i for i in range(4)], "OutlinePulse"),
        "AllPartsStatus_4": [False] * 4,
        "ZoomStep5": Z_TOOL, "ToolStep5": ref(foam_ids[0], "BasicDrag"),
        "ToolStep5CameraFollow": ref(foam_ids[0], "Vorn_CameraFollow"), "FoamUnlock5": foam_set,
        "ZoomStep6": Z_TOOL, "ToolStep6": ref(brush_ids[0], "BasicDrag"),
        "ToolStep6CameraFollow": ref(brush_ids[0], "Vorn_CameraFollow"), "Step6Col": ref("step6col"),
        "Particles_6": refs(["step6col_%d" % i for i in range(5)], "PlayParticlesOnCollision"),
        # The scrub works the foam into the grime: both give way to the dirty lather the brush takes off.
        "ObjsEnable_6": [ref("lather")], "ObjsDisable_6": [ref("foam"), ref("grime")],
        "BrushUnlock6": brush_set,
        "ZoomStep7": Z_TOOL, "ToolStep7": ref(shower_ids[0], "BasicDrag"),
        "ToolStep7CameraFollow": ref(shower_ids[0], "Vorn_CameraFollow"),
        # The rinse washes the last suds off and leaves the deck wet.
        "ObjsEnable_7": [ref("suds"), ref("drops")], "ObjsDisable_7": [], "ShowerUnlock7": shower_set,
        "ZoomStep7B": Z_TOOL, "ToolStep7B": ref("cloth", "BasicDrag"),
        "ToolStep7BCameraFollow": ref("cloth", "Vorn_CameraFollow"), "Step7BCol": ref("step7bcol"),
        "ZoomStep9": Z9, "PartHolder_9": ref("holder"),
        "PartTargets_9": [ref("seat%d" % i) for i in range(4)] + [ref("washers")],
        "AllParts_9": refs(["new%d" % i for i in range(4)], "BasicDrag"),
        "AllPartsOutlines_9": refs(["new%d" % i for i in range(4)], "OutlinePulse"),
    }
    return node("level", "Level25", comps=[comp("Level25", **f)], children=[
        backdrop(own("garage"), (0, -0.3, 0)), board, trash, dustbin(), holder,
        node("aside", "Aside", (2.1, 0.8, 0)),  # beside the board: where the worn wheels are pulled to
        node("tools", "Tools", children=tools)] + fx)


def outputs():
    out = {"assets/art/skateboard/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level25.prefab"] = level25()
    return out


if __name__ == "__main__":
    main(outputs)

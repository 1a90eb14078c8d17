#!/usr/bin/env python3
"""Level 19, the washing machine again (Level19): assets/Levels/Level19.json and its own art under
assets/art/washer_care/; the machine's front and back, the cockroach and the laundry room are level 10's
(art:washer/..., art:bg/laundry). Written by generate.py.

The front (View1): the door is tapped open and the clothes go into a basket; then the back (View2): trash off the
floor into a bin and the cockroaches sprayed. Nine tools follow, the views turning front and back under a fade:
dust, back dust, mould, back grime, rust, the back's soap crust rinsed, the chipped paint sanded to bare metal,
the back's rust ground off, a fresh white coat with the door and panel masked. Last, a sticker on the door."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled, find_comp,  # noqa: E402
                    hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles, sprite, zoom)
from level10 import (H, MACHINE, PPU, W, cleaner, front, noise, on_body, outlined, puff_spots,  # noqa: E402
                     tool_box, world)

own = art_in("washer_care")
washer = art_in("washer")
own_surface = level_surface(own, brush_scale=2.0)
washer_surface = level_surface(washer, brush_scale=2.0)

WAIT_X = 6.5
TOOL_Y = -1.6
CLAMP = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-2.6, ClampY_H=2.0)
DOOR = (440, 580)                      # the porthole's centre on the machine's canvas
PANEL = (50, 40, 780, 170)             # the control panel's rectangle on it

MAIN = zoom(0, -0.4, 4.6)
Z1 = zoom(0, -1.3, 3.6)                # the door and the basket beside it
Z2 = zoom(0, -1.6, 3.6)                # the open door and the basket (step 3 keeps its position, size 3.5)
Z4 = zoom(0, -0.4, 4.3)                # the back, the cockroaches on it
Z_FRONT = zoom(0, -0.3, 4.2)
Z_BACK = zoom(0, -0.3, 4.2)
Z13 = zoom(0, -0.2, 4.2)
Z14 = zoom(0.4, -1.2, 3.0)             # the door and the sticker's place
BASKET_RAIL = (1.25, -3.55, 0)
BIN_RAIL = (0.95, -3.85, 0)
STICKER_AT = (700, 850)                # the sticker's place, below the door on the right

# Cockroaches on the back: start (canvas) and a closed walk (offsets from the start, world units).
ROACHES = [((260, 130), [(0.5, -0.2), (0.8, 0.1), (0.3, 0.3), (0, 0)]),
           ((720, 360), [(-0.5, -0.3), (-0.8, 0.1), (-0.3, 0.3), (0, 0)]),
           ((140, 470), [(0.2, -0.6), (0.4, -0.2), (0.2, 0.3), (0, 0)]),
           ((610, 500), [(-0.2, -0.6), (-0.4, -0.1), (-0.2, 0.3), (0, 0)]),
           ((300, 820), [(0.6, 0.1), (0.8, -0.2), (0.1, -0.3), (0, 0)]),
           ((760, 780), [(-0.6, -0.2), (-0.3, -0.5), (0.2, -0.3), (0, 0)]),
           ((520, 900), [(0.5, 0.2), (0.1, 0.4), (-0.4, 0.2), (0, 0)]),
           ((110, 880), [(0.4, 0.3), (0.7, -0.1), (0.3, -0.2), (0, 0)]),
           ((560, 150), [(-0.5, 0.1), (-0.7, -0.3), (-0.1, -0.3), (0, 0)])]
TRASH = [("paper", "Paper", "paper_ball", (-1.25, -3.3)), ("can", "Can", "can", (-0.4, -3.55)),
         ("wrapper", "Wrapper", "wrapper", (-1.0, -4.1)), ("peel", "Peel", "banana_peel", (-0.15, -4.45)),
         ("leaf", "Leaf", "leaf", (-1.35, -4.65))]


def local(p):
    return (round((p[0] - W / 2) / PPU, 3), round(-(p[1] - H / 2) / PPU, 3))


# ---------------------------------------------------------------- art

def cut_door_and_panel(name):
    """Erase layers that keep a body layer off the door glass and the control panel."""
    return [{"name": name + " door cut", "shape": "circle", "center": list(DOOR), "radius": 300, "color": "black",
             "blend": "erase"},
            {"name": name + " panel cut", "shape": "roundrect", "rect": list(PANEL), "radius": 26, "color": "black",
             "blend": "erase"}]


def cabinet_layer(fill, name, comment, extra=()):
    """A layer over the cabinet, its marks (`extra`) included, kept off the door and the control panel."""
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{"name": name, "group": on_body(fill, name) + list(extra) + cut_door_and_panel(name)}]}


def art():
    cx, cy = DOOR
    a = {}
    laundry = ("towel", "sock", "shirt")
    base = front()
    a["front_empty"] = {**base, "comment": "the washing machine's front with an empty drum behind the glass",
                        "layers": [l for l in base["layers"] if l["name"] not in laundry]}
    a["laundry"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the laundry seen through the door glass",
                    "layers": [l for l in base["layers"] if l["name"] in laundry]}
    a["door_open"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the door swung open: the dark steel drum "
                      "with its holes and paddles, the door's ring standing out to the left", "layers": [
        {"name": "drum", "shape": "circle", "center": [cx, cy], "radius": 232,
         "fill": {"type": "radial", "colors": ["graphite+10", "steel-25", "steel"], "center": [0.5, 0.45]}},
        {"name": "holes", "shape": "circle", "center": [cx - 150, cy - 150], "radius": 7, "color": "graphite-20",
         "repeat": {"count": 7, "offset": [50, 0]}},
        {"name": "holes 2", "shape": "circle", "center": [cx - 175, cy - 60], "radius": 7, "color": "graphite-20",
         "repeat": {"count": 8, "offset": [50, 0]}},
        {"name": "paddle", "shape": "roundrect", "rect": [cx - 30, cy - 230, 60, 70], "radius": 14, "color": "steel+20",
         "outline": {"width": 4, "color": "graphite"}},
        {"name": "seal", "shape": "ring", "center": [cx, cy], "inner": 218, "outer": 236, "color": "graphite+5"},
        {"name": "door ring", "shape": "ellipse", "center": [cx - 330, cy], "radii": [70, 290],
         "gradient": ["lightgrey+30", "steel"], "outline": {"width": 6, "color": "steel-45"}},
        {"name": "door glass", "shape": "ellipse", "center": [cx - 330, cy], "radii": [46, 230],
         "fill": {"type": "radial", "colors": ["sky+55", "sky+10"], "center": [0.4, 0.4]}},
    ]}
    a["clothes"] = {"size": [380, 280], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a bundle of wet laundry: a red towel, a blue shirt with a collar, a striped sock",
                    "layers": [
        {"name": "towel", "shape": "roundrect", "rect": [20, 110, 300, 150], "radius": 60, "rotation": -8,
         "gradient": ["red+25", "red-15"], "outline": {"width": 6, "color": "red-50"}},
        {"name": "towel fringe", "shape": "line", "points": [[40, 230], [52, 254]], "width": 6, "color": "red+40",
         "repeat": {"count": 8, "offset": [34, -4]}},
        {"name": "shirt", "shape": "roundrect", "rect": [90, 30, 250, 140], "radius": 50, "rotation": 10,
         "gradient": ["blue+40", "blue"], "outline": {"width": 6, "color": "blue-45"}},
        {"name": "collar", "shape": "polygon", "points": [[180, 40], [215, 78], [250, 40], [230, 30], [215, 50], [200, 30]],
         "round": 4, "color": "purewhite", "outline": {"width": 4, "color": "blue-45"}},
        {"name": "buttons", "shape": "circle", "center": [216, 96], "radius": 6, "color": "purewhite",
         "repeat": {"count": 3, "offset": [4, 22]}},
        {"name": "sock", "shape": "roundrect", "rect": [250, 160, 110, 46], "radius": 20, "rotation": 30,
         "fill": {"type": "stripes", "colors": ["yellow", "purewhite"], "width": 14, "angle": 90},
         "outline": {"width": 4, "color": "orange-40"}},
        {"name": "drops", "shape": "ellipse", "center": [70, 100], "radii": [7, 11], "color": "sky+40/90",
         "repeat": {"count": 4, "offset": [80, -14]}}]}
    a["pile"] = {"size": [380, 200], "pixelsPerUnit": PPU, "comment": "the laundry heaped in the basket",
                 "layers": [
        {"name": "towel", "shape": "ellipse", "center": [150, 120], "radii": [130, 60], "gradient": ["red+25", "red-15"],
         "outline": {"width": 5, "color": "red-50"}},
        {"name": "shirt", "shape": "ellipse", "center": [240, 100], "radii": [110, 56], "gradient": ["blue+40", "blue"],
         "outline": {"width": 5, "color": "blue-45"}},
        {"name": "sock", "shape": "ellipse", "center": [110, 80], "radii": [50, 26], "color": "yellow",
         "outline": {"width": 4, "color": "orange-40"}}]}
    a["basket"] = {"size": [460, 320], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a woven laundry basket with two handles", "layers": [
        {"name": "body", "shape": "polygon", "points": [[20, 60], [440, 60], [400, 310], [60, 310]], "round": 16,
         "gradient": ["wood+45", "wood+5"], "outline": {"width": 7, "color": "wood-50"}},
        {"name": "weave", "shape": "polygon", "points": [[30, 70], [430, 70], [395, 300], [65, 300]],
         "fill": {"type": "stripes", "colors": ["wood+20", "wood+55"], "width": 16, "angle": 45}},
        {"name": "weave 2", "shape": "line", "points": [[40, 130], [420, 130]], "width": 8, "color": "wood-20",
         "repeat": {"count": 3, "offset": [0, 60]}},
        {"name": "rim", "shape": "roundrect", "rect": [10, 44, 440, 36], "radius": 18, "gradient": ["wood+50", "wood"],
         "outline": {"width": 6, "color": "wood-50"}},
        {"name": "handles", "shape": "roundrect", "rect": [40, 100, 70, 26], "radius": 12, "color": "wood-45",
         "repeat": {"count": 2, "offset": [310, 0]}}]}
    a["mould"] = cabinet_layer(("fill", noise(["#3E5A2A", "#23331A"], 28, 0.5, 0.92, 191, softness=0.06)), "mould",
                               "black-green mould in blotches over the cabinet")
    a["mould_bottom"] = {"size": [W, 260], "pixelsPerUnit": PPU, "comment": "mould creeping up from the floor",
                         "layers": [{"name": "mould", "shape": "roundrect", "rect": [30, 20, 820, 230], "radius": 40,
                                     "fill": noise(["#2F4A22", "#1D2A14"], 18, 0.3, 0.95, 192, softness=0.05)}]}
    a["rust"] = cabinet_layer(("fill", noise(["rust+10", "rust-35"], 40, 0.55, 0.95, 193, softness=0.05)), "rust",
                              "rust blooming through the cabinet's enamel")
    a["chipped"] = cabinet_layer(("color", "#E8E4DA"), "old paint", "the old yellowed enamel, chipped and scratched",
                                 extra=[{"name": "chips", "shape": "polygon", "points": [[120, 300], [170, 280],
                                                                                        [190, 330], [140, 350]],
                                         "color": "steel-10", "repeat": {"count": 6, "offset": [110, 90]}},
                                        {"name": "scratches", "shape": "line", "points": [[100, 420], [260, 380]],
                                         "width": 6, "color": "steel-25", "repeat": {"count": 5, "offset": [120, 95]}}])
    a["silver"] = cabinet_layer(("gradient", ["steel+35", "steel+5", "steel+25"]), "bare metal",
                                "bare sanded steel, brushed", extra=[
        {"name": "brush lines", "shape": "line", "points": [[60, 260], [820, 260]], "width": 3, "color": "purewhite/40",
         "repeat": {"count": 12, "offset": [0, 55]}}])
    a["fresh_paint"] = cabinet_layer(("gradient", ["purewhite", "purewhite", "white"]), "coat",
                                     "a fresh glossy white coat", extra=[
        {"name": "gloss", "shape": "roundrect", "rect": [70, 250, 36, 640], "radius": 18, "color": "sky+70/60"}])
    a["paper_door"] = {"size": [640, 640], "pixelsPerUnit": PPU, "comment": "brown masking paper taped over the door",
                       "layers": [
        {"name": "paper", "shape": "circle", "center": [320, 320], "radius": 305, "gradient": ["#D9B98A", "#C49C66"],
         "outline": {"width": 5, "color": "#8C6A3C"}},
        {"name": "tape", "shape": "roundrect", "rect": [40, 290, 110, 60], "radius": 6, "color": "#F2E6A8/90",
         "repeat": {"count": 2, "offset": [450, 0]}},
        {"name": "creases", "shape": "line", "points": [[160, 200], [300, 260]], "width": 4, "color": "#B08656",
         "repeat": {"count": 3, "offset": [40, 110]}}]}
    a["paper_panel"] = {"size": [820, 210], "pixelsPerUnit": PPU, "comment": "white masking paper over the control panel",
                        "layers": [
        {"name": "paper", "shape": "roundrect", "rect": [10, 10, 800, 190], "radius": 20, "color": "purewhite",
         "outline": {"width": 5, "color": "lightgrey-20"}},
        {"name": "tape", "shape": "roundrect", "rect": [20, 4, 90, 40], "radius": 6, "color": "#F2E6A8/90",
         "repeat": {"count": 2, "offset": [690, 0]}},
        {"name": "fold", "shape": "line", "points": [[40, 120], [780, 110]], "width": 4, "color": "lightgrey"}]}
    a["sticker"] = {"size": [240, 240], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a round blue sticker with a white star and a gold rim: the machine's new badge",
                    "layers": [
        {"name": "rim", "shape": "circle", "center": [120, 120], "radius": 112, "gradient": ["yellow+30", "orange"],
         "outline": {"width": 5, "color": "orange-40"}},
        {"name": "face", "shape": "circle", "center": [120, 120], "radius": 90, "gradient": ["blue+30", "blue-10"]},
        {"name": "star", "shape": "star", "points": 5, "center": [120, 118], "outer": 62, "inner": 26,
         "color": "purewhite"},
        {"name": "gloss", "shape": "ellipse", "center": [90, 70], "radii": [36, 14], "rotation": -30,
         "color": "purewhite/50"}]}
    a["icon_door"] = {"size": [256, 256], "pixelsPerUnit": PPU, "comment": "HUD icon: a washing machine's door, open",
                      "layers": [
        {"name": "ring", "shape": "ring", "center": [150, 128], "inner": 70, "outer": 100, "color": "steel",
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "drum", "shape": "circle", "center": [150, 128], "radius": 70, "color": "graphite+20"},
        {"name": "door", "shape": "ellipse", "center": [50, 128], "radii": [30, 100], "color": "sky+40",
         "outline": {"width": 6, "color": "graphite"}}]}
    a["icon_clothes"] = {"size": [256, 256], "pixelsPerUnit": PPU, "comment": "HUD icon: the laundry bundle",
                         "layers": [{"name": "towel", "shape": "ellipse", "center": [110, 150], "radii": [90, 56],
                                     "color": "red", "outline": {"width": 6, "color": "red-50"}},
                                    {"name": "shirt", "shape": "ellipse", "center": [150, 110], "radii": [80, 50],
                                     "color": "blue+30", "outline": {"width": 6, "color": "blue-45"}}]}
    a["icon_sticker"] = {"size": [256, 256], "pixelsPerUnit": PPU, "comment": "HUD icon: the star sticker",
                         "layers": [{"name": "rim", "shape": "circle", "center": [128, 128], "radius": 110,
                                     "color": "orange", "outline": {"width": 6, "color": "orange-40"}},
                                    {"name": "face", "shape": "circle", "center": [128, 128], "radius": 88,
                                     "color": "blue"},
                                    {"name": "star", "shape": "star", "points": 5, "center": [128, 126], "outer": 62,
                                     "inner": 26, "color": "purewhite"}]}
    return a


# ---------------------------------------------------------------- scene pieces

def static(id_, name, art, order, active=True, pos=(0, 0, 0)):
    return node(id_, name, pos, comps=[sprite(art, order)], active=active)


def cockroach(i, start, walk):
    """A cockroach walking its own closed path from its view's first showing; sprayed, it drops off and counts."""
    x, y = world(start)
    return node("roach%d" % i, "Roach%d" % i, (x, y, 0), comps=[
        circle(0.24),
        comp("PathAnimation", waypoints=[[dx, dy, 0] for dx, dy in walk], relative=True, autoplay=True, loops=-1,
             duration=4 + (i % 3), ease="Linear", pathType="CatmullRom", orientToPath=True),
        comp("CollisionActionHandler", triggerObject=ref("spray_head"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[round(x * 1.4, 3), -6.5, 0], changeRotAction=True,
             targetRotation=[0, 0, 200], animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             effectParticle=ref("spray_puff", "ParticleSystem"),
             onTriggerAction=[bind("level", "CockroachRemovedStep4", "Level19")])],
        children=[node("roach%d_art" % i, "Art", comps=[outlined(washer("cockroach"), 11), pulse()])])


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2, OnComplete=[bind("level", "TrashThrownStep3", "Level19")])
    return node(tid, name, pos, comps=[
        disabled(box(0.45, 0.45)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-4.9, ClampY_H=-0.5)],
        children=[node(tid + "_art", "Art", comps=[outlined("art:items/" + art_name, 12), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def trash_bin():
    """The rubbish bin: waits at local x 6, comes in at the turn to the back, leaves when the trash is in."""
    return node("binroot", "BinRoot", BIN_RAIL, children=[
        node("bin", "Bin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", orderOfSpriteWhilePlacing=13, Targets=[ref("bin_slot%d" % i) for i in range(5)],
                 TrashHolder=ref("bin"), Particle=ref("bin_fx", "ParticleSystem"),
                 TrashThrowClip=["sound:pop", "sound:tick"])], scale=1.3, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.42)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[burst_fx((1, 0.85, 0.3, 1), 12)]),
        ] + [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.05, 0)) for i in range(5)])])


def laundry_basket():
    """The clothes basket: in at step 1 beside the door, out at the turn; the bundle lands on its mouth."""
    return node("basketrail", "BasketRail", BASKET_RAIL, comps=[comp("Activator", target=ref("clothes"))], children=[
        node("basket", "Basket", (8, 0, 0), comps=[sprite(own("basket"), 14),
                                                  comp("Activator", target=ref("pile"))], children=[
            node("pile", "Pile", (0, 0.42, 0), comps=[sprite(own("pile"), 13)], active=False),
            node("basket_mouth", "Mouth", (0, 0.35, 0), comps=[box(1.8, 0.8, trigger=True, presses=False)],
                 scale=1.0)])])


def clothes():
    """The bundle in the drum (shown with the open door): dragged onto the basket it settles there and the heap in
    the basket takes its place."""
    return node("clothes", "Clothes", (0, -0.5, 0), comps=[
        hint_sprite(own("clothes"), 12), pulse(), disabled(box(1.6, 1.2)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-4.2, ClampY_H=1.0),
        comp("PlaceItem", Tool=ref("clothes", "BasicDrag"), Target=ref("basket_mouth"), Clip="sound:pop",
             OnComplete=[bind("level", "Step2Done", "Level19"), bind("basket", "Activate", "Activator"),
                         bind("basketrail", "Deactivate", "Activator")])])


def spray():
    """The insect spray: its head kills what it touches; its follower is authored off."""
    return node("spray_rail", "SprayRail", children=[node("spray", "Spray", (WAIT_X, TOOL_Y, 0), comps=[
        sprite("art:tools/insectspray", 20), disabled(tool_box("insectspray")),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref("spray", "AudioSource"), **CLAMP),
        audio_source("sound:spray_loop", loop=True),
        disabled(comp("Vorn_CameraFollow", Tool=ref("spray", "BasicDrag"), FOV=Z4["CameraFOV"], X_L=0, X_R=0,
                      Y_L=-0.6, Y_H=-0.2))],
        children=[node("spray_head", "Head", comps=[circle(0.22)])], scale=0.75)])


def sticker():
    """The sticker waits at local x 10 under its rail; its collider is on from the start (the level only arms its
    drag), and it settles on its place's position and scale."""
    return node("sticker_rail", "StickerRail", (1.0, -2.6, 0), children=[node("sticker", "Sticker", (10, 0, 0), comps=[
        hint_sprite(own("sticker"), 24), box(1.1, 1.1),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-3.2, ClampY_H=1.5),
        comp("Lvl19PlaceItem", thisLevel=ref("level", "Level19"), Tool=ref("sticker", "BasicDrag"),
             Target=ref("sticker_target"), Clip="sound:pop")], scale=0.8)])


def level19():
    sx, sy = world(STICKER_AT)
    front = node("view1", "Front", MACHINE + (0,), children=[
        node("shadow1", "Shadow", (0, -2.45, 0), comps=[sprite(washer("shadow"), -1)]),
        node("body1", "Body1", comps=[sprite(own("front_empty"), 0)], children=[
            static("cloth_in", "LaundryInDrum", own("laundry"), 1)]),
        node("body2", "Body2", active=False, children=[
            static("body2_front", "Cabinet", own("front_empty"), 0),
            static("body2_drum", "OpenDoor", own("door_open"), 1),
            clothes()]),
        static("silver", "BareMetal", own("silver"), 3, active=False),
        own_surface("fresh_paint", "FreshPaint", "fresh_paint", 4, mode="Restore", tip="roller_tip"),
        own_surface("chipped", "ChippedPaint", "chipped", 5, tip="sander_tip", active=False),
        own_surface("rust", "Rust", "rust", 6, tip="scraper_tip", active=False),
        own_surface("mould", "Mould", "mould", 7, tip="sponge_tip"),
        static("mould_bottom", "MouldBottom", own("mould_bottom"), 7, pos=(0, -1.85, 0)),
        static("front_foam", "Foam", washer("foam"), 8, active=False),
        washer_surface("dust", "Dust", "dust", 9, tip="brush_tip"),
        static("paper_door", "DoorPaper", own("paper_door"), 10, active=False, pos=local(DOOR) + (0,)),
        static("paper_panel", "PanelPaper", own("paper_panel"), 10, active=False, pos=(0, 1.875, 0)),
        node("sticker_target", "StickerPlace", (sx - MACHINE[0], sy - MACHINE[1], 0), active=False,
             comps=[hint_sprite(washer("spot"), 11), circle(0.35), pulse()], scale=0.8),
        node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
             children=[{**sparkles("stars", (0, 0.3, 0), spread=1.3, radius=0.9), "active": False}]),
    ])
    back = node("view2", "Back", MACHINE + (0,), active=False, children=[
        node("shadow2", "Shadow", (0, -2.45, 0), comps=[sprite(washer("shadow"), -1)]),
        static("backbody", "Body", washer("back"), 0),
        washer_surface("back_rust", "BackRust", "scratches", 4, tip="grinder_tip"),
        washer_surface("back_scum", "SoapCrust", "foam", 5, tip="shower_tip", alpha=0.85),
        washer_surface("back_grime", "BackGrime", "grime", 6, tip="scrub_tip"),
        washer_surface("back_dust", "BackDust", "dust", 7, tip="duster_tip"),
    ])
    roaches = node("roaches", "Roaches", children=[cockroach(i, s, w) for i, (s, w) in enumerate(ROACHES)])
    back["children"].append(roaches)
    # Roach positions are world: the roach node sits under the back view, which is at MACHINE.
    for r in roaches["children"]:
        p = r["transform"]["position"]
        r["transform"]["position"] = [round(p[0] - MACHINE[0], 3), round(p[1] - MACHINE[1], 3), 0]
    trash = node("trashroot", "Trash", children=[trash_item(t, n, a, (x, y, 0), i)
                                                 for i, (t, n, a, (x, y)) in enumerate(TRASH)])
    back["children"].append({**trash, "transform": {"position": [-MACHINE[0], -MACHINE[1], 0]}})

    def clean(id_, name, art_name, surfaces, n, loop, frame):
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        return cleaner(id_, name, art_name, surfaces, "Step%dDone" % n, loop, size=size, x_range=(cx, cx),
                       y_range=(round(cy - 0.3, 3), round(cy + 0.3, 3)), clamp=CLAMP)

    tools = [
        clean("brush", "Brush", "brush1", ["dust"], 5, "brush_loop", Z_FRONT),
        clean("duster", "Duster", "duster1", ["back_dust"], 6, "brush_loop", Z_BACK),
        clean("sponge", "Sponge", "sponge1", ["mould"], 7, "cloth_loop", Z_FRONT),
        clean("scrub", "Scrub", "brush4", ["back_grime"], 8, "brush_loop", Z_BACK),
        clean("scraper", "Scraper", "scraper2", ["rust"], 9, "brush_loop", Z_FRONT),
        clean("shower", "Shower", "shower1", ["back_scum"], 10, "shower_loop", Z_BACK),
        clean("sander", "Sander", "scraper1", ["chipped"], 11, "brush_loop", Z_FRONT),
        clean("grinder", "Grinder", "grinder2", ["back_rust"], 12, "brush_loop", Z_BACK),
        clean("roller", "Roller", "paint1", ["fresh_paint"], 13, "paint_loop", Z13),
        spray(), sticker(),
    ]
    fx = [node("brush_fx", "DustPuff", comps=[burst_fx((0.82, 0.8, 0.75, 1), 10)], active=False),
          node("metal_fx", "Filings", comps=[burst_fx((0.8, 0.82, 0.86, 1), 10)], active=False),
          node("spray_puff", "SprayPuff", comps=[comp(
              "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
              bursts=[{"time": 0, "count": 14}], startLifetime={"min": 0.3, "max": 0.7},
              startSpeed={"min": 0.4, "max": 1.4}, startSize={"min": 0.08, "max": 0.16}, gravity=-0.05,
              startColor=[0.85, 1, 0.85, 0.9], startColorMax=[1, 1, 1, 0.9], coneAngle=180, maxParticles=28)])]
    spots = [(200, 300), (680, 320), (160, 760), (720, 760), (440, 900)]
    cols = [puff_spots("dustcols5", "DustSpotsFront", [world(p) for p in spots], "brush_tip", "brush_fx"),
            puff_spots("dustcols6", "DustSpotsBack", [world(p) for p in spots], "duster_tip", "brush_fx"),
            puff_spots("cols11", "SandSpots", [world(p) for p in spots], "sander_tip", "metal_fx"),
            puff_spots("cols12", "GrindSpots", [world(p) for p in [(230, 330), (660, 400), (320, 770), (600, 760)]],
                       "grinder_tip", "metal_fx")]
    find_comp(tools[8]["children"][0], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("stars_switch", "Activate", "Activator"))

    def col_refs(node_):
        return [ref(c["id"], "Collider2D") for c in node_["children"]]

    cams = {4: ("Vorn_cam4", "spray"), 5: ("step5Cam", "brush"), 6: ("step6Cam", "duster"), 7: ("step7Cam", "sponge"),
            8: ("step8Cam", "scrub"), 9: ("Vorn_cam9", "scraper"), 10: ("Vorn_cam10", "shower"),
            11: ("step11Cam", "sander"), 12: ("step12Cam", "grinder"), 13: ("Vorn_cam13", "roller")}
    drags = ["spray", "brush", "duster", "sponge", "scrub", "scraper", "shower", "sander", "grinder", "roller", "sticker"]
    scratches = ["fresh_paint", "chipped", "rust", "mould", "dust", "back_rust", "back_scum", "back_grime", "back_dust"]
    icons = [own("icon_door"), own("icon_clothes"), "art:icons/bin", "art:icons/insectspray", "art:icons/brush1",
             "art:icons/duster1", "art:icons/sponge1", "art:icons/brush4", "art:icons/scraper2", "art:icons/shower1",
             "art:icons/scraper1", "art:icons/grinder2", "art:icons/paint1", own("icon_sticker")]
    f = {
        "levelName": "Level19", "Level_Icon": "art:level_art/level19", "Level_BG": "sound:music_level2",
        "ToolIcons": icons,
        "AllDrags": refs(drags + ["clothes"] + [t[0] for t in TRASH], "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "ZoomStep1": Z1, "TapCol": ref("door_tap", "Collider2D"), "Body1": ref("body1"), "Body2": ref("body2"),
        "clothInMachine": ref("cloth_in"), "doorOutline": ref("door_ring", "OutlinePulse"), "DoorOpenSfx": "sound:pop",
        "ZoomStep2": Z2, "Basket": ref("basket"), "Clothes": ref("clothes", "BasicDrag"),
        "ClothesOutline": ref("clothes", "OutlinePulse"),
        "BasketStep3": ref("bin"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"), "trashTotal": len(TRASH),
        "ZoomStep4": Z4, "ToolStep4": ref("spray", "BasicDrag"),
        "AllPaths": refs(["roach%d" % i for i in range(len(ROACHES))], "PathAnimation"),
        "AllCockroachesCols": refs(["roach%d" % i for i in range(len(ROACHES))], "Collider2D"),
        "AllCockroachesOutlines": refs(["roach%d_art" % i for i in range(len(ROACHES))], "OutlinePulse"),
        "cockroachesTotal": len(ROACHES), "cockroachKill": "sound:pop",
        "dustColStep5": col_refs(cols[0]), "dustColStep6": col_refs(cols[1]),
        "step11Cols": col_refs(cols[2]), "step12Cols": col_refs(cols[3]),
        "bodyFungus_T": ref("mould"), "bodyFungusBot_T": ref("mould_bottom"), "bodyRust_T": ref("rust"),
        "bodyFoam_T": ref("front_foam"), "bodyFoam_F": ref("back_scum"), "bodyPaintScratch_T": ref("chipped"),
        "bodySilver_T": ref("silver"), "paintPaper_normal": ref("paper_door"), "paintPaper_white": ref("paper_panel"),
        "ZoomStep14": Z14, "ToolStep14": ref("sticker", "BasicDrag"), "stickerTarget": ref("sticker_target"),
    }
    for n in range(5, 14):
        f["ZoomStep%d" % n] = Z13 if n == 13 else (Z_FRONT if n % 2 else Z_BACK)
    for n, (field, tool_id) in cams.items():
        f[field] = ref(tool_id, "Vorn_CameraFollow")
        if n >= 5:
            f["ToolStep%d" % n] = ref(tool_id, "BasicDrag")
    # The door's tap target over the porthole, switched on by the level at step 1's arrival; the pulsing ring
    # round the door is the hint (its object goes when the door opens).
    dx, dy = world(DOOR)
    door_tap = node("door_tap", "DoorTap", (dx, dy, 0), comps=[
        disabled(circle(1.2, trigger=True, presses=True)),
        comp("ActionOnTap", OnTap=[bind("level", "Step1Done", "Level19")])], children=[
        node("door_ring", "Ring", comps=[hint_sprite(washer("spot"), 30), pulse()], scale=3.3)])
    return node("level", "Level19", comps=[comp("Level19", **f)], children=[
        backdrop("art:bg/laundry", (0, -0.5, 0)), front, back, door_tap, trash_bin(), laundry_basket(),
        node("tools", "Tools", children=tools)] + cols + fx)


def outputs():
    out = {"assets/art/washer_care/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level19.json"] = level19()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 17, the wall fan unit (Level17): assets/Levels/Level17.json, its art under assets/art/fanunit/ and the
screwdriver (assets/art/tools/screwdriver1, assets/art/icons/screwdriver1). Written by generate.py.

A square exhaust fan unit on a garden wall: its cover screwed on at the corners, leaves and grime inside. The
cover and the fan come off; the parts are cleaned on a workbench (View2); a sparking junction box leads to the
wiring panel (View3), four wires to connect; then grill, fan and cover go back, the screws go in and the clean
fan spins."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (audio_source, backdrop, bind, box, circle, comp, disabled, hint_sprite, main,  # noqa: E402
                    node, pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface  # noqa: E402
from common import wiper as common_wiper  # noqa: E402

PPU = 200
art_ref = art_in("fanunit")
surface = level_surface(art_ref, brush_scale=1.8)

UNIT = (0, 0.5)               # the unit's centre on the wall
UNIT_PX = 760                 # the casing and the cover: 3.8 units square
HOLE_R = 300                  # the round opening, px
SCREWS = [(-1.55, 2.05), (1.55, 2.05), (-1.55, -1.05), (1.55, -1.05)]  # world, the cover's corners
JBOX = (0.95, -2.05)          # the junction box under the unit
WAIT = 10                     # tools wait at local x 10 of their rig and leave there

MAIN = zoom(0, 0.2, 3.9)
Z_UNIT = zoom(0, 0.5, 3.4)
Z_INSIDE = zoom(0, 0.5, 2.9)
Z_JBOX = zoom(JBOX[0], JBOX[1], 1.3)     # the spark spot; the wiring panel keeps this framing
Z_BACK = zoom(0, -0.3, 4.1)              # the unit with the parts tray under it

# The bench (View2): the cover above, the grill below; the fan comes in at the middle later.
COVER_AT = (0, 1.75)
GRILL_AT = (0, -1.05)
FAN_AT = (0, 0.4)
PART_SCALE = 0.55
Z_COVER = zoom(COVER_AT[0], COVER_AT[1], 2.1)
Z_GRILL = zoom(GRILL_AT[0], GRILL_AT[1], 2.0)
Z_BOTH = zoom(0, 0.35, 3.5)
Z_FAN = zoom(FAN_AT[0], FAN_AT[1], 2.0)

# The wiring panel (View3), inside Z_JBOX: wires from the left, terminals on the right.
WIRE_X = JBOX[0] - 0.5
WIRE_YS = [JBOX[1] + 0.75, JBOX[1] + 0.25, JBOX[1] - 0.25, JBOX[1] - 0.75]
WIRE_SCALE = 0.5              # a wire's own units: the plug rests at local x 1, its terminal at 1.6
WIRE_REST = -10               # degrees: the loose wires droop
COLOURS = [("blue", "blue", "H"), ("red", "red", "R"), ("yellow", "yellow", "Y"), ("green", "green", "G")]

TRAY_Y = -3.05
TRAY_START = 1.2              # the tray waits just inside the right edge: its parts take presses from the start


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def disc(r, fill, c=UNIT_PX // 2, name="disc"):
    k, v = fill
    return {"name": name, "shape": "circle", "center": [c, c], "radius": r, k: v}


def square(fill, name="panel", size=UNIT_PX, inset=10, radius=60):
    k, v = fill
    return {"name": name, "shape": "roundrect", "rect": [inset, inset, size - 2 * inset, size - 2 * inset],
            "radius": radius, k: v}


def on_frame(fill, comment):
    """A layer lying on the cover's frame only (the round opening cut out)."""
    return {"size": [UNIT_PX, UNIT_PX], "pixelsPerUnit": PPU, "comment": comment, "layers": [
        square(fill), disc(HOLE_R + 6, ("color", "black"), name="opening") | {"blend": "erase"}]}


def on_disc(size, r, fill, comment):
    return {"size": [size, size], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [disc(r, fill, c=size // 2)]}


def grill_layers():
    c = 320
    return [
        {"name": "rim", "shape": "ring", "center": [c, c], "inner": 282, "outer": 306, "color": "steel-25"},
        {"name": "rings", "shape": "ring", "center": [c, c], "inner": 236, "outer": 246, "color": "steel-10",
         "repeat": {"count": 4, "scale": 0.78}, "origin": [c, c]},
        {"name": "spokes", "shape": "line", "points": [[c, c - 290], [c, c + 290]], "width": 9, "color": "steel-20",
         "repeat": {"count": 6, "rotation": 30}, "origin": [c, c]},
        {"name": "badge", "shape": "circle", "center": [c, c], "radius": 48, "gradient": ["lightgrey", "steel"],
         "outline": {"width": 6, "color": "graphite"}},
        {"name": "badge mark", "shape": "star", "center": [c, c], "points": 4, "outer": 26, "inner": 9,
         "color": "blue"}]


def fan_layers():
    c = 300
    return [
        {"name": "blades", "outline": {"width": 6, "color": "teal-45"}, "group": [
            {"name": "blade", "shape": "ellipse", "center": [c, c - 150], "radii": [78, 140], "rotation": 18,
             "gradient": ["teal+35", "teal-10"], "repeat": {"count": 5, "rotation": 72}, "origin": [c, c]},
            {"name": "hub", "shape": "circle", "center": [c, c], "radius": 64, "gradient": ["steel+30", "steel-20"]}]},
        {"name": "hub cap", "shape": "circle", "center": [c, c], "radius": 26, "color": "graphite"},
        {"name": "blade shine", "shape": "ellipse", "center": [c - 30, c - 190], "radii": [14, 60], "rotation": 18,
         "color": "purewhite/35", "repeat": {"count": 5, "rotation": 72}, "origin": [c, c]}]


def cover_layers():
    c = UNIT_PX // 2
    corners = [(70, 70), (UNIT_PX - 70, 70), (70, UNIT_PX - 70), (UNIT_PX - 70, UNIT_PX - 70)]
    return [
        square(("gradient", ["white", "lightgrey"])) | {"outline": {"width": 8, "color": "steel-30"}},
        {"name": "bevel", "shape": "ring", "center": [c, c], "inner": HOLE_R, "outer": HOLE_R + 26,
         "gradient": ["steel+30", "steel-10"]},
        disc(HOLE_R, ("color", "black"), name="opening") | {"blend": "erase"},
        {"name": "vents", "shape": "roundrect", "rect": [c - 120, 24, 240, 12], "radius": 6, "color": "steel",
         "repeat": {"count": 2, "offset": [0, 18]}},
    ] + [{"name": "screw seat %d" % i, "shape": "circle", "center": list(p), "radius": 30, "color": "steel+20",
          "outline": {"width": 4, "color": "steel-30"}} for i, p in enumerate(corners)]


def art():
    a = {}
    a["wall"] = {"size": [1440, 2400], "pixelsPerUnit": 120,
                 "comment": "a pale garden wall: plaster with faint brick courses, a window, a drainpipe, the lawn",
                 "layers": [
        {"name": "plaster", "shape": "rect", "rect": [0, 0, 1440, 2400], "gradient": ["#F4EBDD", "#E6D8C2"]},
        {"name": "courses", "shape": "line", "points": [[0, 120], [1440, 120]], "width": 4, "color": "#DCCBB0",
         "repeat": {"count": 17, "offset": [0, 110]}},
        {"name": "window", "shape": "roundrect", "rect": [90, 260, 330, 420], "radius": 16,
         "gradient": ["sky+50", "sky+20"], "outline": {"width": 14, "color": "white"}},
        {"name": "window bar", "shape": "rect", "rect": [248, 260, 14, 420], "color": "white"},
        {"name": "drainpipe", "shape": "roundrect", "rect": [1290, 0, 56, 2000], "radius": 20,
         "gradient": ["steel+40", "steel+20"]},
        {"name": "lawn", "shape": "rect", "rect": [0, 1980, 1440, 420], "gradient": ["green+30", "green"]},
        {"name": "skirting", "shape": "rect", "rect": [0, 1950, 1440, 40], "color": "#CDBB9E"}]}
    a["bench"] = {"size": [900, 1500], "pixelsPerUnit": 120,
                  "comment": "a workbench top seen from above: light planks and a grey rubber mat",
                  "layers": [
        {"name": "planks", "shape": "rect", "rect": [0, 0, 900, 1500], "gradient": ["#E8CFA6", "#D4B485"]},
        {"name": "seams", "shape": "line", "points": [[150, 0], [150, 1500]], "width": 5, "color": "#BF9E70",
         "repeat": {"count": 5, "offset": [150, 0]}},
        {"name": "mat", "shape": "roundrect", "rect": [130, 220, 640, 1060], "radius": 40,
         "gradient": ["lightgrey+30", "lightgrey"]}]}
    a["panel"] = {"size": [500, 800], "pixelsPerUnit": PPU,
                  "comment": "the inside of the junction box: a pale mounting plate",
                  "layers": [{"name": "plate", "shape": "rect", "rect": [0, 0, 500, 800],
                              "gradient": ["lightgrey+40", "lightgrey+10"]},
                             {"name": "rail", "shape": "rect", "rect": [40, 0, 26, 800], "color": "steel+30"}]}
    c = UNIT_PX // 2
    a["body"] = {"size": [UNIT_PX, UNIT_PX], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "the fan unit's casing: a steel box with a deep round well and the motor in the middle",
                 "layers": [
        square(("gradient", ["steel+35", "steel-5"])) | {"outline": {"width": 8, "color": "graphite"}},
        disc(HOLE_R + 10, ("gradient", ["graphite+20", "graphite-30"]), name="well"),
        {"name": "motor", "shape": "circle", "center": [c, c], "radius": 90, "gradient": ["steel+10", "steel-35"],
         "outline": {"width": 6, "color": "black"}},
        {"name": "struts", "shape": "line", "points": [[c, c - 100], [c, c - HOLE_R]], "width": 16,
         "color": "steel-30", "repeat": {"count": 3, "rotation": 120}, "origin": [c, c]},
        {"name": "shaft", "shape": "circle", "center": [c, c], "radius": 20, "color": "steel+40"}]}
    a["grime"] = on_disc(UNIT_PX, HOLE_R + 8, ("fill", noise(["grime", "mud"], 24, 0.35, 0.95, 171)),
                         "brown grime caked in the well")
    a["cover"] = {"size": [UNIT_PX, UNIT_PX], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the unit's white front cover with its round opening and four screw seats",
                  "layers": cover_layers()}
    a["grill"] = {"size": [640, 640], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the round wire guard in front of the fan", "layers": grill_layers()}
    a["fan"] = {"size": [600, 600], "pixelsPerUnit": PPU, "shadow": True,
                "comment": "the five teal fan blades round their hub", "layers": fan_layers()}
    a["front"] = {"size": [UNIT_PX, UNIT_PX], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "the dusty cover as fitted: the guard in its opening, grey dust over both",
                  "layers": cover_layers() + [
        {"name": "guard", "include": "art:fanunit/grill", "fit": [c - 300, c - 300, 600, 600]},
        square(("fill", noise(["dust", "#8E7B5E"], 30, 0.4, 0.8, 172))) | {"name": "dust"}]}
    a["fan_dirty"] = {"size": [600, 600], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "the fan as it comes out: blades grey with fluff",
                      "layers": fan_layers() + [disc(290, ("fill", noise(["dust", "grime"], 22, 0.45, 0.85, 173)),
                                                     c=300, name="fluff")]}
    a["webs"] = {"size": [UNIT_PX, UNIT_PX], "pixelsPerUnit": PPU, "comment": "grey cobwebs in the cover's corners",
                 "layers": [
        {"name": "web %d" % i, "group": [
            {"name": "threads", "shape": "line", "points": [[x, y], [x + dx * 200, y + dy * 40]], "width": 5,
             "color": "#6F6A63", "repeat": {"count": 5, "rotation": 18 * dx * dy}, "origin": [x, y]},
            {"name": "rings", "shape": "ring", "center": [x, y], "inner": 60, "outer": 66, "color": "#6F6A63",
             "repeat": {"count": 3, "scale": 1.6}, "origin": [x, y]},
            {"name": "fluff", "shape": "circle", "center": [x + dx * 60, y + dy * 60], "radius": 70,
             "fill": noise(["#7C776F", "#5E5A54"], 14, 0.5, 0.9, 174 + i)}]}
        for i, (x, y, dx, dy) in enumerate([(24, 24, 1, 1), (UNIT_PX - 24, 24, -1, 1), (24, UNIT_PX - 24, 1, -1),
                                             (UNIT_PX - 24, UNIT_PX - 24, -1, -1)])]}
    a["cover_stains"] = on_frame(("fill", noise(["rust", "grime"], 26, 0.45, 0.92, 175)),
                                 "rusty brown stains on the cover")
    a["cover_shine"] = on_frame(("fill", {"type": "linear", "colors": ["purewhite/0", "purewhite/70", "purewhite/0"],
                                          "from": [0, 0], "to": [1, 1]}), "a polished gloss on the cover")
    a["grill_dust"] = on_disc(640, 306, ("fill", noise(["dust", "#8E7B5E"], 20, 0.3, 0.95, 176)),
                              "a thick grey-brown film of dust on the guard")
    a["grill_grease"] = on_disc(640, 306, ("fill", noise(["grease", "grime"], 24, 0.45, 0.9, 177)),
                                "dark sticky grease on the guard")
    a["grill_shine"] = on_disc(640, 306, ("fill", {"type": "radial", "colors": ["purewhite/75", "purewhite/0"]}),
                               "a polished gloss on the guard")
    a["fan_dust"] = on_disc(600, 290, ("fill", noise(["dust", "#8E7B5E"], 18, 0.3, 0.95, 178)),
                            "grey fluff on the blades")
    a["fan_grease"] = on_disc(600, 290, ("fill", noise(["grease", "mud"], 22, 0.45, 0.9, 179)),
                              "dark grease on the blades")
    a["unit_shine"] = on_frame(("fill", {"type": "linear", "colors": ["purewhite/0", "purewhite/80", "purewhite/0"],
                                         "from": [0, 1], "to": [1, 0]}), "the last polish on the fitted cover")
    a["screw"] = {"size": [90, 90], "pixelsPerUnit": PPU, "shadow": True, "comment": "a cross-head screw, seen head on",
                  "layers": [{"name": "head", "shape": "circle", "center": [45, 45], "radius": 36,
                              "gradient": ["steel+50", "steel-10"], "outline": {"width": 5, "color": "graphite"}},
                             {"name": "cross", "shape": "line", "points": [[25, 45], [65, 45]], "width": 9,
                              "color": "graphite", "repeat": {"count": 2, "rotation": 90}, "origin": [45, 45]}]}
    a["screw_loose"] = {"size": [90, 160], "pixelsPerUnit": PPU, "shadow": True,
                        "comment": "a screw out of its hole: head and thread",
                        "layers": [{"name": "thread", "shape": "roundrect", "rect": [33, 50, 24, 100], "radius": 8,
                                    "fill": {"type": "stripes", "colors": ["steel+30", "steel-20"], "width": 10,
                                             "angle": 80}, "outline": {"width": 4, "color": "graphite"}},
                                   {"name": "head", "shape": "ellipse", "center": [45, 40], "radii": [38, 22],
                                    "gradient": ["steel+50", "steel-10"], "outline": {"width": 5, "color": "graphite"}}]}
    a["hole"] = {"size": [90, 90], "pixelsPerUnit": PPU, "comment": "an empty screw hole in the cover",
                 "layers": [{"name": "hole", "shape": "circle", "center": [45, 45], "radius": 22, "color": "graphite",
                             "outline": {"width": 6, "color": "steel"}}]}
    a["jbox_burnt"] = jbox(True)
    a["jbox_clean"] = jbox(False)
    a["terminals"] = {"size": [140, 420], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a terminal block: four sockets, one per colour", "layers": [
        {"name": "block", "shape": "roundrect", "rect": [10, 10, 120, 400], "radius": 20,
         "gradient": ["graphite+40", "graphite"]}] + [
        {"name": "socket %s" % n, "shape": "roundrect", "rect": [14, 32 + i * 100, 56, 56], "radius": 12,
         "color": col + "-20", "outline": {"width": 5, "color": "black"}} for i, (n, col, _) in enumerate(COLOURS)]}
    a["light_off"] = light("steel-25", "an indicator light, off")
    for n, col, _ in COLOURS:
        a["cable_" + n] = {"size": [220, 40], "pivot": [0, 0.5], "pixelsPerUnit": 200,
                           "comment": "a %s insulated wire" % n,
                           "layers": [{"name": "cable", "shape": "roundrect", "rect": [0, 8, 220, 24], "radius": 12,
                                       "gradient": [col + "+30", col + "-15"], "outline": {"width": 4, "color": col + "-50"}}]}
        a["plug_" + n] = {"size": [340, 60], "pivot": [0.88, 0.5], "pixelsPerUnit": 200,
                          "comment": "the %s wire's bare end with its spade connector" % n, "layers": [
            {"name": "tail", "shape": "roundrect", "rect": [0, 18, 260, 24], "radius": 12,
             "gradient": [col + "+30", col + "-15"], "outline": {"width": 4, "color": col + "-50"}},
            {"name": "sleeve", "shape": "roundrect", "rect": [230, 10, 50, 40], "radius": 10, "color": col + "-25"},
            {"name": "spade", "shape": "roundrect", "rect": [278, 16, 58, 28], "radius": 6,
             "gradient": ["yellow+40", "orange"], "outline": {"width": 3, "color": "orange-40"}}]}
        a["light_" + n] = light(col + "+20", "an indicator light glowing " + n, glow=col)
    a["spark"] = {"size": [64, 64], "pixelsPerUnit": PPU, "comment": "one electric spark",
                  "layers": [{"name": "spark", "shape": "star", "center": [32, 32], "points": 6, "outer": 30,
                              "inner": 8, "color": "purewhite"}]}
    return a


def light(color, comment, glow=None):
    layers = [{"name": "bezel", "shape": "circle", "center": [40, 40], "radius": 30, "color": "graphite"},
              {"name": "lens", "shape": "circle", "center": [40, 40], "radius": 22, "color": color}]
    if glow:
        layers.insert(0, {"name": "halo", "shape": "circle", "center": [40, 40], "radius": 40, "color": glow + "/45"})
        layers.append({"name": "glint", "shape": "circle", "center": [33, 33], "radius": 7, "color": "purewhite/80"})
    return {"size": [80, 80], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def jbox(burnt):
    wires = [{"name": "wire %s" % n, "shape": "line", "points": [[40 + i * 50, 30], [40 + i * 50, 150]]
              if not burnt else [[40 + i * 50, 30], [70 + i * 40, 90], [30 + i * 55, 150]], "width": 14,
              "color": col} for i, (n, col, _) in enumerate(COLOURS)]
    layers = [{"name": "box", "shape": "roundrect", "rect": [6, 6, 228, 148], "radius": 18,
               "gradient": ["lightgrey+20", "steel"], "outline": {"width": 6, "color": "graphite"}}] + wires
    if burnt:
        layers += [{"name": "scorch", "shape": "ellipse", "center": [130, 90], "radii": [70, 44],
                    "fill": noise(["black", "grease"], 16, 0.35, 0.9, 180)},
                   {"name": "warning", "shape": "polygon", "points": [[40, 130], [60, 96], [80, 130]],
                    "color": "yellow", "outline": {"width": 3, "color": "black"}}]
    return {"size": [240, 160], "pixelsPerUnit": PPU, "shadow": True,
            "comment": "the junction box, " + ("scorched, its wires tangled" if burnt else "its four wires neat"),
            "layers": layers}


def screwdriver_art():
    tool = {"size": [160, 300], "pivot": [0.5, 0.683], "pixelsPerUnit": 200, "shadow": True,
            "comment": "a screwdriver held from below, its cross tip up at the pivot's 0.47 units above", "layers": [
        {"name": "tool", "outline": {"width": 6, "color": "graphite"}, "group": [
            {"name": "shaft", "shape": "roundrect", "rect": [70, 4, 20, 120], "radius": 6,
             "gradient": ["steel+50", "steel"]},
            {"name": "ferrule", "shape": "roundrect", "rect": [56, 118, 48, 30], "radius": 8,
             "gradient": ["steel+30", "steel-20"]},
            {"name": "handle", "shape": "roundrect", "rect": [40, 144, 80, 150], "radius": 34,
             "gradient": ["red+25", "red-15"]}]},
        {"name": "grip ridges", "shape": "roundrect", "rect": [56, 170, 10, 100], "radius": 5, "color": "red-35",
         "repeat": {"count": 3, "offset": [19, 0]}},
        {"name": "tip", "shape": "line", "points": [[74, 8], [86, 8]], "width": 6, "color": "purewhite"}]}
    icon = {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8},
            "comment": "HUD icon: the tool sprite itself, fitted and tilted",
            "layers": [{"include": "art:tools/screwdriver1", "fit": [28, 20, 200, 216]}]}
    return tool, icon


# ---------------------------------------------------------------- objects

def follower(tool_id, z):
    """A step's camera follow, authored off, held on the step's framing."""
    x, y = z["CameraPos"][0], z["CameraPos"][1]
    return disabled(comp("Vorn_CameraFollow", Tool=ref(tool_id, "BasicDrag"), FOV=z["CameraFOV"], X_L=x, X_R=x,
                         Y_L=y, Y_H=y))


def wiper(id_, art_name, surfaces, done, loop, z, clamp, tip="Tip", tip_r=0.2):
    """A cleaning tool waiting at local x WAIT of its rig: input off, its follower off, its progress over
    `surfaces` reaching `done` (None: a tool whose pieces report, not a surface)."""
    return common_wiper(id_, id_.capitalize(), "art:tools/" + art_name, surfaces,
                        [bind("level", done)] if surfaces else (), loop, (WAIT, 0, 0), 0.55,
                        clamp, collider=(1.2, 1.6, 0, 0.8), follow=follower(id_, z), tip=tip, tip_radius=tip_r)


def rig(id_, at, child):
    return node(id_ + "_rig", id_.capitalize() + "Rig", (at[0], at[1], 0), children=[child])


def part_surface(id_, name, art_name, order, tip, **o):
    return surface(id_, name, art_name, order, tip=tip, **o)


def screwdriver(id_, name, comp_type, targets, done, outlines, open_sprite, extra_fields=None):
    fields = dict(OnComplete=[bind("level", done)], Tool=ref(id_, "BasicDrag"), Targets=[ref(t) for t in targets],
                  ScrewRemoveSource=ref(id_, "AudioSource"), OutlinePulse=[ref(o, "OutlinePulse") for o in outlines],
                  screwOpenSP=open_sprite, toolSprite=ref(id_, "SpriteRenderer"))
    fields.update(extra_fields or {})
    return node(id_, name, (WAIT, 0, 0), comps=[
        sprite("art:tools/screwdriver1", 22), box(0.45, 1.2, offset=(0, -0.35)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.0, ClampY_H=2.0),
        audio_source("sound:scraper_loop", loop=True)],
        children=[node(id_ + "_tip", "Tip", (0, 0.47, 0), comps=[circle(0.12), comp(comp_type, **fields)])])


def view1():
    """The unit on the wall: casing, grime, leaves, the fan and the cover with its screws; the junction box; the
    parts tray and the holes of the reassembly; the last polish and the spinning fan."""
    u = (UNIT[0], UNIT[1], 0)
    screws = [node("screw%d" % i, "Screw%d" % i, (x, y, 0), comps=[
        hint_sprite(art_ref("screw"), 12), circle(0.16, trigger=True, presses=False), pulse()],
        children=[node("screw%d_fx" % i, "Dust", comps=[comp(
            "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
            bursts=[{"time": 0, "count": 8}], startLifetime={"min": 0.3, "max": 0.6}, startSpeed={"min": 0.5, "max": 1.4},
            startSize={"min": 0.04, "max": 0.08}, gravity=0.3, startColor=[0.65, 0.55, 0.42, 1],
            startColorMax=[0.5, 0.42, 0.3, 1], maxParticles=16)])])
              for i, (x, y) in enumerate(SCREWS)]
    leaves = []
    for i, (x, y, rot) in enumerate([(-0.8, 1.2, 20), (0.7, 1.3, -40), (-1.1, 0.3, 75), (1.05, 0.4, 160),
                                     (-0.5, -0.5, -110), (0.55, -0.45, 230), (0.0, 1.6, 300), (-0.2, 0.05, 140)]):
        leaf = node("leaf%d" % i, "Leaf%d" % i, (x, y, 0), comps=[
            hint_sprite("art:items/leaf", 2), circle(0.22, trigger=True, presses=False), pulse(),
            comp("CollisionActionHandler", triggerObject=ref("leafbrush_head"), changePosAction=True,
                 targetPos=[x * 2 + (1.5 if x >= 0 else -1.5), -7.5, 0], changeRotAction=True,
                 targetRotation=[0, 0, rot + 180], animationDuration=0.6, fadeAfterReach=True,
                 vibrationOnTrigger=True, disableOutline=True, spriteRenderer=ref("leaf%d" % i, "SpriteRenderer"),
                 onTriggerAction=[bind("level", "LeaveRemoved")],
                 PlaySfx=[bind("level", "PlayLeafSfx")])], scale=1.3)
        leaf["transform"]["rotation"] = [0, 0, rot]
        leaves.append(leaf)
    dust_spots = [node("dust%d" % i, "DustSpot%d" % i, (x, y, 0), comps=[
        circle(0.45, trigger=True, presses=False),
        comp("PlayParticlesOnCollision", Target=ref("leafbrush_head"), ParticlePrefab=ref("dust_fx"))])
        for i, (x, y) in enumerate([(-0.7, 1.0), (0.8, 0.9), (-0.6, -0.3), (0.7, -0.2)])]
    cover = node("cover", "Cover", u, comps=[
        hint_sprite(art_ref("front"), 6), pulse(), disabled(box(3.6, 3.6)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-3.5, ClampY_H=3.5)])
    cover["components"][3]["enabled"] = False
    fan = node("fan", "Fan", u, comps=[
        hint_sprite(art_ref("fan_dirty"), 4), pulse(), disabled(box(2.6, 2.6)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-3.5, ClampY_H=3.5)],
        scale=0.95)
    fan["components"][3]["enabled"] = False
    # The reassembly: targets on the unit, the clean parts on a tray under it.
    targets = node("part_targets", "PartTargets", u, children=[
        node("grill_target", "GrillTarget", comps=[disabled(circle(0.6, trigger=True))], scale=0.95),
        node("fan_target", "FanTarget", comps=[disabled(circle(0.6, trigger=True))], scale=0.95),
        node("cover_target", "CoverTarget", comps=[disabled(circle(0.6, trigger=True))])])
    parts = []
    for i, (pid, art_name, tgt, order, size) in enumerate([("grill_part", "grill", "grill_target", 7, 3.2),
                                                          ("fan_part", "fan", "fan_target", 4, 3.0),
                                                          ("cover_part", "cover", "cover_target", 6, 3.8)]):
        parts.append(node(pid, pid.split("_")[0].capitalize(), ((i - 1) * 1.3, 0, 0), comps=[
            hint_sprite(art_ref(art_name), 22), pulse(), box(size * 0.8, size * 0.8),
            comp("BasicDrag", canReturn=True, canDrag=True, ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-3.6, ClampY_H=3.0),
            comp("PlaceItem", Tool=ref(pid, "BasicDrag"), Target=ref(tgt), changeLayerOnPlace=True,
                 rend=ref(pid, "SpriteRenderer"), layerNo=order, Clip="sound:click",
                 Indication=ref("hand_parts") if i == 0 else None,
                 OnComplete=[{**bind("level", "Step21Done"), "arg": i}])], scale=0.3))
    tray = node("tray", "PartsTray", (TRAY_START, TRAY_Y, 0), children=parts)
    wires_tidy = node("clean_wires", "TidyWires", active=False, children=[
        node("jbox_clean", "JunctionBox", (JBOX[0], JBOX[1], 0), comps=[sprite(art_ref("jbox_clean"), 3)]),
        node("tray_rig", "TrayRig", children=[tray])])
    holes = [node("hole%d" % i, "Hole%d" % i, (x, y, 0), active=False, comps=[
        hint_sprite(art_ref("hole"), 12), circle(0.16, trigger=True, presses=False), pulse()])
             for i, (x, y) in enumerate(SCREWS)]
    hand_tap = node("hand_tap", "HandTap", (JBOX[0] + 0.2, JBOX[1] - 0.25, 0), active=False, comps=[
        sprite("art:ui/hand", 31), comp("TweenAnimation", type="LocalMove", endValue=[0.08, 0.08, 0], duration=0.5,
                                        loops=-1, loopType="Yoyo", relative=True)], scale=0.45)
    hand_parts = node("hand_parts", "HandParts", (-1.0, TRAY_Y - 0.5, 0), active=False, comps=[
        sprite("art:ui/hand", 31), comp("TweenAnimation", type="LocalMove", endValue=[0, 0.3, 0], duration=0.6,
                                        loops=-1, loopType="Yoyo", relative=True)], scale=0.6)
    sparks = node("sparks", "Sparks", (JBOX[0], JBOX[1] + 0.1, 0), comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=0.5, rateOverTime=24, sprite=art_ref("spark"),
        startLifetime={"min": 0.15, "max": 0.35}, startSpeed={"min": 0.8, "max": 2.2},
        startSize={"min": 0.06, "max": 0.14}, gravity=0.2, startColor=[1, 0.92, 0.3, 1], startColorMax=[0.6, 0.85, 1, 1],
        coneAngle=160, maxParticles=40, sortingOrder=30)])
    spark_spot = node("spark_spot", "SparkSpot", (JBOX[0], JBOX[1], 0), comps=[
        disabled(box(1.1, 0.75)), comp("ActionOnTap", OnTap=[bind("level", "Step19Done")]),
        audio_source("sound:grinder_loop", loop=True, volume=0.35)])
    cover_dust = node("cover_dust", "CoverDust", u, comps=[comp(
        "ParticleSystem", playOnStart=False, looping=False, duration=0.4, rateOverTime=0,
        bursts=[{"time": 0, "count": 24}], startLifetime={"min": 0.5, "max": 1.0}, startSpeed={"min": 0.6, "max": 1.8},
        startSize={"min": 0.08, "max": 0.18}, gravity=0.15, radius=1.6, startColor=[0.66, 0.56, 0.42, 0.9],
        startColorMax=[0.55, 0.47, 0.36, 0.9], maxParticles=48, sortingOrder=30)])
    leaf_fx = node("leaf_fx", "LeafBurst", u, comps=[comp(
        "ParticleSystem", playOnStart=False, looping=False, duration=0.4, rateOverTime=0, sprite="art:items/leaf",
        bursts=[{"time": 0, "count": 10}], startLifetime={"min": 0.6, "max": 1.1}, startSpeed={"min": 1.0, "max": 2.4},
        startSize={"min": 0.2, "max": 0.35}, gravity=0.6, radius=1.0, startColor=[1, 1, 1, 1], startColorMax=[1, 1, 1, 1],
        maxParticles=20, sortingOrder=30)])
    fan_on = sparkles("fan_on", u, spread=1.3, radius=0.9)
    fan_on["active"] = False
    children = [
        node("body", "Body", u, comps=[sprite(art_ref("body"), 0)]),
        node("jbox", "JunctionBoxBurnt", (JBOX[0], JBOX[1], 0), comps=[sprite(art_ref("jbox_burnt"), 3)]),
        surface("grime", "Grime", "grime", 3, tip="sponge_tip", pos=u),
        node("leaves", "Leaves", children=leaves), node("dust_spots", "DustSpots", children=dust_spots),
        fan, cover, node("screws", "Screws", children=screws), cover_dust, leaf_fx,
        targets, wires_tidy, node("holes", "Holes", children=holes),
        surface("unit_shine", "Shine", "unit_shine", 9, mode="Restore", tip="polisher_tip", pos=u, brush_scale=2.2),
        sparks, spark_spot, hand_tap, hand_parts, fan_on,
        node("aside", "Aside", (-1.3, -2.7, 0))]  # where the cover and the fan are put down
    return node("view1", "View1", children=children)


def view2():
    """The bench: the cover above (cobwebs, stains), the grill below (dust, grease), both polished; then the fan."""
    def holder(id_, at, kids, start_x=0, active=True):
        inner = node(id_, id_.split("_")[0].capitalize(), (start_x, 0, 0), children=kids, active=active)
        return node(id_ + "_rig", id_.split("_")[0].capitalize() + "Rig", (at[0], at[1], 0), children=[inner])

    s = PART_SCALE
    cover_kids = [node("b_cover", "CoverPanel", comps=[sprite(art_ref("cover"), 2)], scale=s),
                  part_surface("cover_stains", "Stains", "cover_stains", 5, "washer_tip", brush_scale=1.6),
                  part_surface("webs", "Cobwebs", "webs", 6, "duster_tip", brush_scale=1.6),
                  part_surface("cover_shine", "CoverShine", "cover_shine", 7, mode="Restore", tip="polish_tip",
                               brush_scale=1.8),
                  node("foam_cover", "FoamCover", comps=[sprite(art_ref("grill_shine"), 8)], active=False, scale=s)]
    for k in cover_kids[1:4]:
        k["transform"]["scale"] = [s, s, 1]
    bubble_cols = [node("bubble%d" % i, "FoamSpot%d" % i, (x, y, 0), comps=[
        circle(0.3, trigger=True, presses=False),
        comp("PlayParticlesOnCollision", Target=ref("scrubber_tip"), ParticlePrefab=ref("foam_fx"))])
        for i, (x, y) in enumerate([(-0.45, 0.35), (0.45, 0.35), (-0.4, -0.4), (0.4, -0.4)])]
    grill_kids = [node("b_grill", "Guard", comps=[sprite(art_ref("grill"), 2)], scale=s),
                  part_surface("grill_grease", "Grease", "grill_grease", 5, "scrubber_tip", brush_scale=1.6),
                  part_surface("grill_dust", "Dust", "grill_dust", 6, "gbrush_tip", brush_scale=1.6),
                  part_surface("grill_shine", "GuardShine", "grill_shine", 7, mode="Restore", tip="polish_tip",
                               brush_scale=1.8),
                  node("foam_grill", "FoamGuard", comps=[sprite(art_ref("grill_shine"), 8)], active=False, scale=s),
                  node("bubble_cols", "FoamSpots", children=bubble_cols)]
    for k in grill_kids[1:4]:
        k["transform"]["scale"] = [s, s, 1]
    fan_kids = [node("b_fan", "Blades", comps=[sprite(art_ref("fan"), 2)], scale=0.7),
                part_surface("fan_grease", "Grease", "fan_grease", 5, "fanwipe_tip", brush_scale=1.6),
                part_surface("fan_dust", "Dust", "fan_dust", 6, "fanduster_tip", brush_scale=1.6)]
    for k in fan_kids[1:3]:
        k["transform"]["scale"] = [0.7, 0.7, 1]
    web_cols = [node("web%d" % i, "WebSpot%d" % i, (COVER_AT[0] + x, COVER_AT[1] + y, 0), comps=[
        circle(0.35, trigger=True, presses=False),
        comp("PlayParticlesOnCollision", Target=ref("duster_tip"), ParticlePrefab=ref("dust_fx"))])
        for i, (x, y) in enumerate([(-0.8, 0.8), (0.8, 0.8), (-0.8, -0.8), (0.8, -0.8)])]
    stars = node("stars", "Stars", (0, 0.35, 0), comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=10, sprite="art:fx/sparkle",
        startLifetime={"min": 0.5, "max": 0.9}, startSpeed={"min": 0, "max": 0.05}, startSize={"min": 0.3, "max": 0.55},
        gravity=0, radius=1.6, sizeOverLife=[1, 0.2], alphaOverLife=[1, 0], startColor=[1, 0.84, 0.25, 1],
        startColorMax=[1, 0.95, 0.6, 1], maxParticles=20, sortingOrder=30)])
    return node("view2", "View2", active=False, children=[
        node("bench", "Bench", (0, 0.3, 0), comps=[sprite(art_ref("bench"), -90)]),
        holder("cover_parent", COVER_AT, cover_kids),
        holder("grill_parent", GRILL_AT, grill_kids, start_x=WAIT, active=False),
        holder("fan_parent", FAN_AT, fan_kids, start_x=WAIT, active=False),
        node("web_cols", "WebSpots", children=web_cols), stars])


def view3():
    """The wiring panel: four loose wires, their terminals and lights."""
    kids = [node("panel", "Panel", (JBOX[0], JBOX[1], 0), comps=[sprite(art_ref("panel"), -80)]),
            node("terminals", "Terminals", (WIRE_X + 1.6 * WIRE_SCALE + 0.13, JBOX[1], 0),
                 comps=[sprite(art_ref("terminals"), 2)])]
    wires = []
    for i, (n, col, letter) in enumerate(COLOURS):
        y = WIRE_YS[i]
        wire_id = "wire_" + n
        wire = node(wire_id, n.capitalize() + "Wire", (WIRE_X, y, 0), comps=[
            comp("Collider2D", shape="Box", size=[1.1, 0.16], offset=[1.45, 0], isTrigger=True, takesPresses=True),
            comp("PhysicsBody2D")], children=[
            node("plug_" + n, "End", (1, 0, 0), comps=[sprite(art_ref("plug_" + n), 6)])], scale=WIRE_SCALE)
        wire["transform"]["rotation"] = [0, 0, WIRE_REST]
        cable = node("cable_" + n, n.capitalize() + "Cable", (WIRE_X, y, 0), comps=[sprite(art_ref("cable_" + n), 5)],
                     scale=WIRE_SCALE)
        cable["transform"]["rotation"] = [0, 0, WIRE_REST]
        anchor = node("clamp_" + n, n.capitalize() + "Clamp", (WIRE_X, y, 0),
                      comps=[sprite(art_ref("light_off"), 7)], scale=0.6)
        target = node("target_" + n, n.capitalize() + "Terminal", (WIRE_X + 1.65 * WIRE_SCALE, y, 0),
                      comps=[box(0.1, 0.12, trigger=True, presses=False)])
        lights = [node("light_%s%d" % (n, j), n.capitalize() + "Light%d" % j,
                       (WIRE_X + 1.6 * WIRE_SCALE + 0.26, y + (0.07 if j == 0 else -0.07), 0),
                       comps=[sprite(art_ref("light_off"), 4)], scale=0.7) for j in range(2)]
        kids += [cable, anchor, target] + lights
        wires.append(wire)
    f = {}
    for n, col, letter in COLOURS:
        f[n + "Indicatore"] = [ref("light_%s%d" % (n, j), "SpriteRenderer") for j in range(2)]
        f[n + "_Glow"] = art_ref("light_" + n)
        f[n + "_wire"] = ref("wire_" + n)
        f[n + "_parts"] = [ref("cable_" + n)]
        f["streach_%s_blue" % letter] = ref("plug_" + n)
        f[n + "Target"] = ref("target_" + n)
    wiring = node("wiring", "Wiring", comps=[comp(
        "Level17_WireConnect", WirePlaceSfx1="sound:click", WirePlaceSfx2="sound:sparkle", TapSfx="sound:pop",
        OnComplete=[bind("level", "Step20Done")], **f)])
    return node("view3", "View3", active=False, children=kids + [node("wires", "Wires", children=wires), wiring])


def tools():
    clamp_unit = (-1.6, 1.6, -1.2, 2.2)
    clamp_cover = (-1.0, 1.0, COVER_AT[1] - 1.0, COVER_AT[1] + 1.0)
    clamp_grill = (-0.9, 0.9, GRILL_AT[1] - 0.9, GRILL_AT[1] + 0.9)
    clamp_both = (-1.0, 1.0, GRILL_AT[1] - 0.9, COVER_AT[1] + 1.0)
    clamp_fan = (-1.0, 1.0, FAN_AT[1] - 1.0, FAN_AT[1] + 1.0)
    out_driver = screwdriver("driver", "Screwdriver", "Lvl17PlaceItem", ["screw%d" % i for i in range(4)],
                             "ScrewRemoved", ["screw%d" % i for i in range(4)], art_ref("screw_loose"),
                             {"WhooshClip": "sound:whoosh"})
    out_driver["components"][2]["fields"]["canDrag"] = False  # armed by the level as it arrives
    in_driver = screwdriver("driver2", "Screwdriver2", "Level17_ScrewIn", ["hole%d" % i for i in range(4)],
                            "Step22Done", ["hole%d" % i for i in range(4)], art_ref("screw"))
    in_driver["components"][1] = disabled(in_driver["components"][1])
    in_driver["active"] = False
    leafbrush = wiper("leafbrush", "brush1", None, None, "brush_loop", Z_INSIDE, clamp_unit, tip="Head", tip_r=0.25)
    rows = [
        ("driver", (0.5, -1.8), out_driver),
        ("leafbrush", (0.6, -1.6), leafbrush),
        ("sponge", (0.6, -1.6), wiper("sponge", "sponge1", ["grime"], "Step5Done", "sponge_loop", Z_INSIDE, clamp_unit)),
        ("duster", (0.5, 0.6), wiper("duster", "duster1", ["webs"], "Step14Done", "duster_loop", Z_COVER, clamp_cover)),
        ("gbrush", (0.5, -2.0), wiper("gbrush", "brush3", ["grill_dust"], "Step6Done", "brush_loop", Z_GRILL,
                                      clamp_grill)),
        ("scrubber", (0.5, -2.0), wiper("scrubber", "foam1", ["grill_grease"], "Step7Done", "foam_loop", Z_GRILL,
                                        clamp_grill)),
        ("washer", (0.5, 0.6), wiper("washer", "shower1", ["cover_stains"], "Step8Done", "shower_loop", Z_COVER,
                                     clamp_cover)),
        ("polish", (0.5, -0.8), wiper("polish", "cloth1", ["cover_shine", "grill_shine"], "Step9Done", "cloth_loop",
                                      Z_BOTH, clamp_both)),
        ("fanduster", (0.5, -0.8), wiper("fanduster", "duster2", ["fan_dust"], "Step10Done", "duster_loop", Z_FAN,
                                         clamp_fan)),
        ("fanwipe", (0.5, -0.8), wiper("fanwipe", "sponge1", ["fan_grease"], "Step11Done", "sponge_loop", Z_FAN,
                                       clamp_fan)),
        ("driver2", (0.5, -1.8), in_driver),
        ("polisher", (0.6, -1.6), wiper("polisher", "cloth1", ["unit_shine"], "Step17Done", "cloth_loop", Z_UNIT,
                                        clamp_unit)),
    ]
    return node("tools", "Tools", children=[rig(i, at, t) for i, at, t in rows])


def fx():
    def burst(id_, colors, count, art=None):
        f = dict(playOnStart=True, looping=False, duration=0.3, rateOverTime=0, bursts=[{"time": 0, "count": count}],
                 startLifetime={"min": 0.35, "max": 0.7}, startSpeed={"min": 0.6, "max": 1.8},
                 startSize={"min": 0.06, "max": 0.16}, gravity=0.1, startColor=colors[0], startColorMax=colors[1],
                 coneAngle=80, maxParticles=2 * count, sortingOrder=30)
        if art:
            f["sprite"] = art
        return node(id_, id_.capitalize(), comps=[comp("ParticleSystem", **f)], active=False)
    return node("fx", "Fx", children=[burst("dust_fx", ([0.66, 0.56, 0.42, 1], [0.55, 0.47, 0.36, 1]), 10),
                                       burst("foam_fx", ([1, 1, 1, 0.95], [0.8, 0.92, 1, 0.95]), 10, "art:fx/bubble")])


def level17():
    v1, v2, v3 = view1(), view2(), view3()
    icons = ["art:icons/screwdriver1", art_ref("cover"), art_ref("fan"), "art:icons/brush1", "art:icons/sponge1",
             "art:icons/duster1", "art:icons/brush3", "art:icons/foam1", "art:icons/shower1", "art:icons/cloth1",
             "art:icons/duster2", "art:icons/sponge1", "art:ui/hand", art_ref("grill"), "art:icons/screwdriver1",
             "art:icons/cloth1"]
    tool_of = {1: "driver", 2: "cover", 3: "fan", 4: "leafbrush", 5: "sponge", 14: "duster", 6: "gbrush",
               7: "scrubber", 8: "washer", 9: "polish", 10: "fanduster", 11: "fanwipe", 22: "driver2", 17: "polisher"}
    zooms = {1: Z_UNIT, 2: Z_UNIT, 3: Z_UNIT, 4: Z_INSIDE, 5: Z_INSIDE, 6: Z_GRILL, 7: Z_GRILL, 8: Z_COVER, 9: Z_BOTH,
             10: Z_FAN, 11: Z_FAN, 14: Z_COVER, 17: Z_UNIT, 19: Z_JBOX, 20: Z_BACK}
    follows = {4: ("camStep4", "leafbrush"), 5: ("camStep5", "sponge"), 6: ("camFollow_6", "gbrush"),
               7: ("camFollow_7", "scrubber"), 8: ("camStep8", "washer"), 9: ("camFollow_9", "polish"),
               10: ("camStep10", "fanduster"), 11: ("camStep11", "fanwipe"), 14: ("camStep14", "duster"),
               17: ("camFollow_17", "polisher")}
    drags = [t for t in tool_of.values()] + ["grill_part", "fan_part", "cover_part"]
    scratches = ["grime", "webs", "grill_dust", "grill_grease", "cover_stains", "cover_shine", "grill_shine",
                 "fan_dust", "fan_grease", "unit_shine"]
    f = {
        "levelName": "Level17", "Level_Icon": "art:level_art/level17", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "TapSfx": "sound:pop",
        "view1": ref("view1"), "view2": ref("view2"), "view3": ref("view3"),
        "starParticles": ref("stars", "ParticleSystem"), "dustParticles": ref("cover_dust", "ParticleSystem"),
        "leavesParticles": ref("leaf_fx", "ParticleSystem"),
        "grill_parent": ref("grill_parent"), "fan_parent": ref("fan_parent"), "cover_parent": ref("cover_parent"),
        "outCoverPluse": ref("cover", "OutlinePulse"), "WhooshSfx": "sound:whoosh", "CoverRotateSfx": "sound:click",
        "LeafSfx": "sound:pop", "fanDirtPluse": ref("fan", "OutlinePulse"),
        "leavesCols": [ref("leaf%d" % i, "Collider2D") for i in range(8)],
        "dustCols4": [ref("dust%d" % i, "Collider2D") for i in range(4)],
        "bubblesCols": [ref("bubble%d" % i, "Collider2D") for i in range(4)], "foamGrill_E": ref("foam_grill"),
        "webCols": [ref("web%d" % i, "Collider2D") for i in range(4)], "foamCover_E": ref("foam_cover"),
        "handTapObj": ref("hand_tap"), "tapCol19": ref("spark_spot", "Collider2D"),
        "electicVFX": ref("sparks", "ParticleSystem"), "ElectricSparkSfx": ref("spark_spot", "AudioSource"),
        "cleanFrame": ref("jbox"), "cleanFrameWires": ref("clean_wires"), "toolsLevel21": ref("tray"),
        "grillTarget_Col": ref("grill_target", "Collider2D"), "fanTarget_Col": ref("fan_target", "Collider2D"),
        "coverTarget_Col": ref("cover_target", "Collider2D"), "handInidcation": ref("hand_parts"),
        "screwIn": [ref("hole%d" % i) for i in range(4)], "fanClean": ref("fan_part"), "FanOn": ref("fan_on"),
    }
    for n, t in tool_of.items():
        f["ToolStep%d" % n] = ref(t, "BasicDrag")
    for n, z in zooms.items():
        f["ZoomStep%d" % n] = z
    for n, (name, t) in follows.items():
        f[name] = ref(t, "Vorn_CameraFollow")
    return node("level", "Level17", comps=[comp("Level17", **f)], children=[
        backdrop(art_ref("wall"), (0, 0.5, 0)), v1, v2, v3, tools(), fx()])


def outputs():
    out = {"assets/art/fanunit/%s.json" % name: doc for name, doc in art().items()}
    tool, icon = screwdriver_art()
    out["assets/art/tools/screwdriver1.json"] = tool
    out["assets/art/icons/screwdriver1.json"] = icon
    out["assets/Levels/Level17.json"] = level17()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 32, the flying saucer (Level32): its template in the level pack
(assets/packs/level_prefabs_pack/Assets/BundledLevels/Level32.prefab) and its art under assets/art/saucer/.
Written by generate.py.

A flying saucer has come down in a field by a barn at dusk, on its three legs, dusty, muddy, crusted, rusty and
dull, its six portholes cracked. It is dusted, the rubbish in the grass goes into a bin, the mud is scraped
off, the crusted cracks are knocked off one by one with a chisel, it is foamed, scrubbed, rinsed and dried,
the rust is ground off, the bare patches painted, the hull polished and the leaves blown off the dome (the
antenna's flag waves while the blower's nozzle is on it). A hammer smashes each cracked porthole, six new panes
go in, and the saucer's lights come on."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    dustbin, find_comp, follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs,
                    sprite, wiper, zoom)

own = art_in("saucer")
PACK = "assets/packs/level_prefabs_pack"

PPU = 200
W, H = 880, 480                # the saucer's canvas: 4.4 x 2.4 world units, its centre at the world's origin
GROUND_Y = -1.18               # the grass under its feet
WAIT = 10                      # tools wait at local x 10 under their rail (off screen right)
RAIL = (1.3, -1.9)
TOOL_SCALE = 0.6
CLAMP = dict(ClampX_L=-2.1, ClampX_H=2.1, ClampY_L=-1.1, ClampY_H=1.05)

MAIN = zoom(0, 0.15, 4.6)
Z_WHOLE = zoom(0, 0.05, 4.2)   # the steps that work on the whole saucer
Z_TRASH = zoom(0, -1.7, 3.6)   # the grass in front of it, with the bin
Z_DOME = zoom(0, 0.85, 2.1)    # the dome and the antenna
Z_PORTS = zoom(0, -0.35, 2.9)  # the row of portholes
Z_PANES = zoom(0, -0.95, 3.3)  # the portholes and the tray of panes below them

# Canvas geometry (x right, y down).
DOME = ((440, 176), (190, 152))
HULL = ((440, 292), (432, 72))
SKIRT = ((440, 334), (318, 62))
PORTS = [(160 + 112 * i, 290) for i in range(6)]
PORT_R = 31
LIGHTS = [(150 + 83 * i, 362) for i in range(8)]
LEGS = [(250, 470), (440, 478), (630, 470)]
CRACKS = [(250, 232), (610, 236), (380, 330), (520, 352), (715, 300)]  # the crusted cracks on the hull
TRASH = [("paper", "Paper", "paper_ball", (-1.5, -2.05)), ("can", "Can", "can", (-0.7, -2.6)),
         ("wrapper", "Wrapper", "wrapper", (0.1, -2.1)), ("peel", "Peel", "banana_peel", (-1.2, -3.1)),
         ("leaf", "Leaf", "leaf", (0.55, -2.95))]
BIN_ROOT = (1.25, -2.55, 0)


def world(p):
    """A point of the saucer's canvas in world units."""
    return (round((p[0] - W / 2) / PPU, 3), round(-(p[1] - H / 2) / PPU, 3))


# ---------------------------------------------------------------- art

noise = partial(common_noise, early_octaves=True)


def ellipse(name, shape, fill, **extra):
    (cx, cy), (rx, ry) = shape
    k, v = fill
    return {"name": name, "shape": "ellipse", "center": [cx, cy], "radii": [rx, ry], k: v, **extra}


def body(fill, parts=("dome", "skirt", "hull")):
    """The saucer's surfaces, each filled alike (a layer of dirt, foam or paint over the whole craft)."""
    shapes = {"dome": DOME, "hull": HULL, "skirt": SKIRT}
    return [ellipse(p, shapes[p], fill) for p in parts]


def on_saucer(comment, layers, shadow=False):
    d = {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}
    if shadow:
        d["shadow"] = True
    return d


def hull_art(lit):
    """The clean saucer: silver hull, dark skirt, a glass dome, the porthole rims, the legs, the rim lights."""
    bulbs = ["yellow+45", "yellow"] if lit else ["steel+10", "steel-25"]
    layers = [
        {"name": "legs", "group": [
            {"name": "leg %d" % i, "shape": "line", "points": [[x + (x - 440) * -0.2, 370], [x, y - 10]], "width": 16,
             "color": "graphite+25"} for i, (x, y) in enumerate(LEGS)] + [
            {"name": "foot %d" % i, "shape": "roundrect", "rect": [x - 34, y - 18, 68, 16], "radius": 8,
             "color": "graphite+10"} for i, (x, y) in enumerate(LEGS)]},
        ellipse("dome", DOME, ("gradient", ["sky+60", "sky+25", "teal+20"]), outline={"width": 7, "color": "graphite"}),
        {"name": "dome glint", "shape": "line", "points": [[340, 110], [380, 70], [430, 52]], "width": 12,
         "color": "purewhite/75"},
        ellipse("skirt", SKIRT, ("gradient", ["graphite+45", "graphite+10"]), outline={"width": 7, "color": "graphite"}),
        ellipse("hull", HULL, ("gradient", ["purewhite", "lightgrey", "steel+10"]), outline={"width": 7, "color": "graphite"}),
        {"name": "hull band", "shape": "ellipse", "center": [440, 300], "radii": [420, 22], "color": "steel+25/70"},
        {"name": "seam", "shape": "line", "points": [[40, 312], [440, 340], [840, 312]], "width": 4, "color": "steel-10"},
        *[{"name": "rim %d" % i, "shape": "circle", "center": list(p), "radius": PORT_R + 8, "gradient": ["steel+20", "steel-25"],
           "outline": {"width": 4, "color": "graphite"}} for i, p in enumerate(PORTS)],
        *[{"name": "bulb %d" % i, "shape": "circle", "center": list(p), "radius": 13, "gradient": bulbs,
           "outline": {"width": 4, "color": "graphite"}} for i, p in enumerate(LIGHTS)],
        {"name": "beacon", "shape": "circle", "center": [440, 410], "radius": 20, "gradient": bulbs,
         "outline": {"width": 5, "color": "graphite"}},
    ]
    if lit:
        layers = [{"name": "glow", "shape": "ellipse", "center": [440, 380], "radii": [430, 80],
                   "fill": {"type": "radial", "colors": ["yellow+40/70", "yellow/0"]}}] + layers + [
            {"name": "bulb glow %d" % i, "shape": "circle", "center": list(p), "radius": 24,
             "fill": {"type": "radial", "colors": ["purewhite/90", "yellow/0"]}} for i, p in enumerate(LIGHTS)]
    return on_saucer("the clean saucer, its lights %s" % ("on" if lit else "off"), layers, shadow=True)


def port_art(name, comment, layers):
    return {"size": [92, 92], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def glass(name, color="sky+45/85"):
    return {"name": name, "shape": "circle", "center": [46, 46], "radius": PORT_R + 1, "color": color,
            "outline": {"width": 4, "color": "graphite"}}


CRACK_LINES = [[[24, 30], [44, 46], [38, 68]], [[44, 46], [70, 38]], [[44, 46], [64, 70]], [[44, 46], [22, 52]]]


def icon(art, comment):
    return {"size": [256, 256], "shadow": {"alpha": 0.18, "offset": [0, 5], "blur": 8}, "comment": "HUD icon: " + comment,
            "layers": [{"include": art, "fit": [28, 20, 200, 216]}]}


def art():
    a = {}
    a["field"] = {"size": [320, 480], "pixelsPerUnit": 40,
                  "comment": "a farm field at dusk: violet sky with the first stars, far hills, a red barn, a fence, grass",
                  "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 320, 300], "gradient": ["#3B3F7A", "#7A6AA8", "#E7A9A0"]},
        {"name": "stars", "shape": "circle", "center": [30, 40], "radius": 1.5, "color": "purewhite/80",
         "repeat": {"count": 9, "offset": [33, 11]}},
        {"name": "stars 2", "shape": "circle", "center": [18, 90], "radius": 1.2, "color": "purewhite/60",
         "repeat": {"count": 8, "offset": [38, -7]}},
        {"name": "moon", "shape": "circle", "center": [262, 58], "radius": 16, "color": "#F6EFD8"},
        {"name": "hills", "shape": "ellipse", "center": [90, 292], "radii": [170, 44], "gradient": ["#6F8A78", "#587264"]},
        {"name": "hills 2", "shape": "ellipse", "center": [270, 296], "radii": [150, 36], "gradient": ["#7C977F", "#62806A"]},
        {"name": "barn", "shape": "polygon", "points": [[236, 250], [262, 232], [288, 250], [288, 286], [236, 286]],
         "gradient": ["#C2675B", "#9E4E46"]},
        {"name": "barn door", "shape": "rect", "rect": [254, 262, 16, 24], "color": "#F1E3D3/80"},
        {"name": "ground", "shape": "rect", "rect": [0, 284, 320, 196], "gradient": ["#8DB36F", "#6E9A58", "#5E8A4C"]},
        {"name": "fence", "shape": "rect", "rect": [0, 280, 140, 3], "color": "#E6D9C3/80"},
        {"name": "fence posts", "shape": "rect", "rect": [6, 272, 3, 14], "color": "#E6D9C3/80",
         "repeat": {"count": 7, "offset": [21, 0]}},
        {"name": "tufts", "shape": "ellipse", "center": [24, 420], "radii": [14, 4], "color": "#8DB36F/70",
         "repeat": {"count": 6, "offset": [52, -13]}},
    ]}
    a["shadow"] = {"size": [1000, 120], "pixelsPerUnit": PPU, "comment": "the saucer's soft shadow on the grass",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [500, 60], "radii": [470, 44],
                               "fill": {"type": "radial", "colors": ["#00000048", "#00000000"]}}]}
    a["hull"] = hull_art(False)
    a["hull_lit"] = hull_art(True)
    a["tarnish"] = on_saucer("a dull grey-green tarnish over the metal", [
        {"name": "tarnish", "group": body(("color", "#8C9479/80"), ("skirt", "hull"))},
        {"name": "blotches", "group": body(("fill", noise(["#6E7560", "#9AA083"], 24, 0.5, 0.7, 321)), ("skirt", "hull"))}])
    a["primer"] = on_saucer("bare patches where the paint has worn off to grey primer", [
        {"name": "patches", "group": body(("fill", noise(["#B9B1A3", "#A39A8A"], 26, 0.6, 1, 322, octaves=3,
                                                         softness=0.03)), ("hull",))}])
    a["rust"] = on_saucer("rust spots and streaks on the hull and the skirt", [
        {"name": "rust", "group": body(("fill", noise(["rust+5", "rust-35"], 18, 0.62, 0.97, 323, octaves=3,
                                                      softness=0.04)), ("skirt", "hull"))}])
    a["water"] = on_saucer("the rinsed saucer dripping wet: a blue sheen and big drops", [
        {"name": "sheen", "group": body(("color", "sky+10/50"))},
        *[{"name": "drop %d" % i, "shape": "ellipse", "center": [90 + 57 * i, 262 + (i * 37) % 90],
           "radii": [9 + i % 3 * 3, 13 + i % 3 * 4], "color": "purewhite/90", "outline": {"width": 4, "color": "blue/70"}}
          for i, _ in enumerate(range(13))],
        *[{"name": "dome drop %d" % i, "shape": "ellipse", "center": [330 + 55 * i, 120 + (i * 29) % 70],
           "radii": [8, 12], "color": "purewhite/90", "outline": {"width": 4, "color": "blue/70"}} for i in range(5)]])
    a["suds"] = on_saucer("thin soap suds left after the scrub", [
        {"name": "suds", "group": body(("fill", {"type": "bubbles", "colors": ["purewhite/85", "lightgrey"],
                                                 "minRadius": 6, "maxRadius": 16, "density": 0.8}))}])
    a["lather"] = on_saucer("grey-brown foam full of loosened dirt", [
        {"name": "lather", "group": body(("fill", {"type": "bubbles", "colors": ["dust+20/95", "grime"],
                                                   "minRadius": 10, "maxRadius": 24, "density": 0.95}))}])
    a["foam"] = on_saucer("thick white foam", [
        {"name": "foam", "group": body(("fill", {"type": "bubbles", "colors": ["purewhite", "sky+35"],
                                                 "minRadius": 8, "maxRadius": 22, "density": 0.95}))}])
    a["mud"] = on_saucer("dried mud splashed up the skirt and the legs", [
        {"name": "mud", "group": [
            ellipse("skirt", SKIRT, ("fill", noise(["mud", "mud-35"], 20, 0.36, 0.97, 324, octaves=3, softness=0.05))),
            ellipse("hull", ((440, 330), (420, 40)), ("fill", noise(["mud+10", "mud-30"], 18, 0.5, 0.95, 325,
                                                                        octaves=3, softness=0.05)))]}])
    a["dust"] = on_saucer("a grey-brown dust film with cobweb threads", [
        {"name": "film", "group": body(("color", "#B7A17C/85"))},
        {"name": "speckle", "group": body(("fill", noise(["dust-25", "grime"], 8, 0.6, 0.8, 326, octaves=2)))},
        {"name": "cobweb", "shape": "line", "points": [[280, 150], [330, 100], [400, 60]], "width": 3,
         "color": "purewhite/80", "repeat": {"count": 3, "offset": [14, 8]}},
        {"name": "cobweb 2", "shape": "line", "points": [[600, 150], [560, 96], [500, 58]], "width": 3,
         "color": "purewhite/80", "repeat": {"count": 3, "offset": [-12, 8]}}])
    a["leaves"] = on_saucer("dry leaves and yellow pollen on the glass dome", [
        {"name": "pollen", "group": body(("fill", noise(["#E8C95A", "#C9A43A"], 10, 0.5, 0.85, 327, octaves=2)),
                                         ("dome",))},
        *[{"name": "leaf %d" % i, "shape": "ellipse", "center": [300 + 70 * i, 90 + (i * 41) % 90], "radii": [26, 12],
           "rotation": -30 + 25 * i, "gradient": ["orange+10", "rust"], "outline": {"width": 3, "color": "rust-40"}}
          for i in range(5)]])
    a["crack"] = {"size": [120, 110], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a crusted crack: a grey-brown scab of hardened crust split by dark cracks", "layers": [
        {"offset": [10, 10], "name": "crust", "shape": "polygon",
         "points": [[10, 36], [34, 8], [76, 12], [96, 44], [84, 80], [42, 88], [12, 70]], "round": 10,
         "gradient": ["#9C8F7B", "#6D6354"], "outline": {"width": 5, "color": "#3F382F"}},
        {"offset": [10, 10], "name": "splits", "shape": "line", "points": [[20, 40], [48, 46], [60, 24]], "width": 5,
         "color": "#2E2A24"},
        {"offset": [10, 10], "name": "splits 2", "shape": "line", "points": [[48, 46], [56, 76]], "width": 4,
         "color": "#2E2A24"}]}
    a["port_cracked"] = port_art("port_cracked", "a cracked porthole glass", [
        glass("glass", "sky+35/90"),
        *[{"name": "crack %d" % i, "shape": "line", "points": pts, "width": 3, "color": "purewhite"}
          for i, pts in enumerate(CRACK_LINES)]])
    a["port_hole"] = port_art("port_hole", "an empty porthole: the dark cabin behind a jagged rim of glass", [
        {"name": "cabin", "shape": "circle", "center": [46, 46], "radius": PORT_R + 1, "gradient": ["#2B2F4A", "#151829"],
         "outline": {"width": 4, "color": "graphite"}},
        {"name": "shards", "shape": "polygon", "points": [[16, 34], [30, 40], [22, 22], [38, 26], [44, 14], [30, 14]],
         "color": "sky+40/85"},
        {"name": "shards 2", "shape": "polygon", "points": [[76, 58], [62, 56], [70, 74], [54, 70], [52, 80], [66, 80]],
         "color": "sky+40/85"}])
    a["pane"] = port_art("pane", "a new clear porthole pane with a glint", [
        glass("glass", "sky+55/92"),
        {"name": "glint", "shape": "line", "points": [[28, 44], [44, 26]], "width": 6, "color": "purewhite/85"}])
    a["tap_hint"] = {"size": [160, 160], "pixelsPerUnit": PPU, "comment": "a hint arrow pointing down", "layers": [
        {"name": "arrow", "shape": "polygon", "points": [[56, 10], [104, 10], [104, 80], [140, 80], [80, 150], [20, 80],
                                                         [56, 80]], "round": 8, "color": "yellow",
         "outline": {"width": 8, "color": "graphite"}}]}
    a["hammer"] = {"size": [160, 300], "pixelsPerUnit": PPU, "pivot": [0.5, 0.05], "shadow": True,
                   "comment": "a glazier's hammer, the grip at the pivot and the steel head at the top", "layers": [
        {"name": "hammer", "outline": {"width": 7, "color": "graphite"}, "group": [
            {"name": "handle", "shape": "roundrect", "rect": [66, 60, 28, 230], "radius": 12, "color": "wood"},
            {"name": "head", "shape": "roundrect", "rect": [20, 14, 120, 56], "radius": 12,
             "gradient": ["steel+20", "steel-20"]}]},
        {"name": "grip", "shape": "roundrect", "rect": [62, 200, 36, 90], "radius": 14, "color": "orange"}]}
    a["tray"] = {"size": [620, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "a padded crate for the new panes",
                 "layers": [
        {"name": "crate", "shape": "roundrect", "rect": [6, 10, 608, 134], "radius": 18, "gradient": ["wood+25", "wood-10"],
         "outline": {"width": 6, "color": "wood-55"}},
        {"name": "pad", "shape": "roundrect", "rect": [24, 26, 572, 102], "radius": 12, "color": "#E9E2F2"}]}
    a["pole"] = {"size": [40, 160], "pixelsPerUnit": PPU, "pivot": [0.5, 0], "comment": "the antenna mast with its ball",
                 "layers": [{"name": "mast", "shape": "roundrect", "rect": [16, 14, 8, 146], "radius": 4, "color": "steel-15",
                             "outline": {"width": 3, "color": "graphite"}},
                            {"name": "ball", "shape": "circle", "center": [20, 14], "radius": 11, "color": "red",
                             "outline": {"width": 3, "color": "graphite"}}]}
    a["flag"] = {"size": [120, 80], "pixelsPerUnit": PPU, "pivot": [0, 0.5], "shadow": True,
                 "comment": "a small pennant with a star", "layers": [
        {"name": "pennant", "shape": "polygon", "points": [[4, 8], [116, 40], [4, 72]], "round": 4,
         "gradient": ["teal+25", "teal-15"], "outline": {"width": 4, "color": "graphite"}},
        {"name": "star", "shape": "star", "points": 5, "center": [34, 40], "outer": 14, "color": "yellow"}]}
    for name, comment in [("hammer", "the hammer"), ("pane", "a new porthole pane")]:
        a["icon_" + name] = icon(own(name), comment)
    return a


# ---------------------------------------------------------------- scene pieces

# A coarse mask is plenty for these large, soft-edged layers, and keeps the level light to run.
surface = level_surface(own, brush_scale=2.4, quality="Low")


def saucer_surface(id_, name, art_name, order, **options):
    s = surface(id_, name, art_name, order, **options)
    find_comp(s, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True  # only the saucer counts
    return s


def rail(id_, name, tool, y=RAIL[1]):
    return node(id_, name, (RAIL[0], y, 0), children=[tool])


def cleaner(id_, name, art, surfaces, done, loop, frame=Z_WHOLE, pan=0.2, scale=TOOL_SCALE):
    """A tool waiting off screen at local x WAIT under its rail: input off, its camera follow authored disabled and
    set to the step's framing. done: the bindings of its completion."""
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    t = wiper(id_, name, art, surfaces, done, loop, (WAIT, 0, 0), scale, CLAMP, collider=(1.4, 2.0, 0, 1.0), limit=0.72,
              tip_radius=0.22)
    follow_over(t, size, (cx, cx), (round(cy - pan, 3), round(cy + pan, 3)))
    return t


def chisel():
    """Step 4's chisel: its head knocks each crusted crack off the hull it touches."""
    (cx, cy, _), size = Z_WHOLE["CameraPos"], Z_WHOLE["CameraFOV"]
    knock = comp("Lvl32RemoveCrack", CrackParticles=ref("crust_fx"),
                 Cracks=refs(["crack%d" % i for i in range(len(CRACKS))], "SpriteRenderer"),
                 OnComplete=[bind("level", "CrackRemovedStep4", "Level32")], Clips=["sound:tick", "sound:pop"])
    t = node("chisel", "Chisel", (WAIT, 0, 0), comps=[
        sprite("art:tools/scraper2", 20), disabled(box(1.2, 2.0, offset=(0, 1.0))),
        comp("BasicDrag", canReturn=True, canDrag=False, **CLAMP),
        disabled(comp("Vorn_CameraFollow", Tool=ref("chisel", "BasicDrag")))],
        children=[node("chisel_head", "Head", comps=[circle(0.2), knock])], scale=TOOL_SCALE)
    return follow_over(t, size, (cx, cx), (round(cy - 0.2, 3), round(cy + 0.2, 3)))


def spots(id_, name, points, tip, fx):
    """Trigger spots over the saucer that puff when the tool's tip first passes; on only during their step."""
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.3), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


def trash_item(tid, name, art_name, pos, i):
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2,
                  OnComplete=[bind("level", "TrashThrownStep2", "Level32")])
    return node(tid, name, pos, comps=[
        disabled(box(0.45, 0.45)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")],
             ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-3.5, ClampY_H=-0.4)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite("art:items/" + art_name, 12), pulse()]),
                  node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.25)


def key(t, v):
    return {"time": t, "value": list(v) + [0] * (4 - len(v))}


def animator(clips, default, enabled=True):
    c = comp("Animator", clips=clips, states=[{"name": cl["name"], "clip": cl["name"]} for cl in clips],
             defaultState=default)
    return c if enabled else disabled(c)


def antenna():
    """The mast on the dome with its pennant, which waves while the blower's nozzle is on it."""
    idle = {"name": "idle", "length": 1, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [key(0, (-8,)), key(1, (-8,))]}]}
    wave = {"name": "anim", "length": 0.5, "loop": True, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [key(0, (-8,)), key(0.25, (14,)), key(0.5, (-8,))]},
        {"path": "", "property": "localScale.y", "keys": [key(0, (1,)), key(0.25, (0.8,)), key(0.5, (1,))]}]}
    top = world((440, 22))
    return node("antenna", "Antenna", (top[0], top[1] - 0.02, 0), children=[
        node("mast", "Mast", comps=[sprite(own("pole"), 9)]),
        node("flag", "Flag", (0.02, 0.7, 0), comps=[
            sprite(own("flag"), 9), circle(0.32), animator([idle, wave], "idle"),
            comp("Lvl32FlagAnimPlay", Tip=ref("blower_tip"), FlagAnimator=ref("flag", "Animator"))])])


def windows():
    """The portholes: cracked ones from the start; for step 12 the glass to smash (one tap each) and the hole it
    leaves; for step 13 the slots the new panes snap into."""
    cracked = node("cracked_windows", "CrackedWindows", children=[
        node("cracked%d" % i, "Cracked%d" % i, world(p) + (0,), comps=[sprite(own("port_cracked"), 1)])
        for i, p in enumerate(PORTS)])
    smash = []
    for i, p in enumerate(PORTS):
        wid = "window%d" % i
        smash.append(node(wid, "Window%d" % i, world(p) + (0,), comps=[
            disabled(box(0.42, 0.42)),
            comp("Lvl32GlassDestroy", GlassDestroySfx="sound:pop", BurstParticles=ref(wid + "_fx", "ParticleSystem"),
                 OnComplete=[{**bind("level", "GlassDestroy_12", "Level32"), "arg": i}],
                 Hammer=ref("hammer"), HammerAnimator=ref("hammer", "Animator"),
                 Glass=ref(wid + "_glass", "SpriteRenderer"), GlassBroken=ref(wid + "_hole"))], children=[
            node(wid + "_glass", "Glass", comps=[hint_sprite(own("port_cracked"), 16), pulse()], active=False),
            node(wid + "_hole", "Hole", comps=[sprite(own("port_hole"), 16)], active=False),
            node(wid + "_fx", "Burst", comps=[comp(
                "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": 14}], startLifetime={"min": 0.4, "max": 0.8},
                startSpeed={"min": 1, "max": 2.4}, startSize={"min": 0.03, "max": 0.07}, gravity=0.8,
                startColor=[0.8, 0.93, 1, 1], startColorMax=[1, 1, 1, 1], coneAngle=120, maxParticles=28,
                sortingOrder=30)])]))
    broken = node("windows", "Windows", active=False, children=smash + [
        node("tap_hint", "TapHint", (world(PORTS[0])[0], world(PORTS[0])[1] + 0.45, 0),
             comps=[sprite(own("tap_hint"), 30)], active=False, scale=0.8)])
    slots = node("slots", "Slots", active=False, children=[
        node("slot%d" % i, "Slot%d" % i, world(p) + (0,), comps=[circle(0.14)]) for i, p in enumerate(PORTS)])
    return cracked, broken, slots


def hammer():
    """The hammer: its grip rests 1.09 units right of the window it is moved to, and the swing brings the head
    down onto the window a quarter second after the tap."""
    swing = {"name": "Hammer", "length": 0.35, "tracks": [
        {"path": "Swing", "property": "localEulerAngles.z", "keys": [key(0, (20,)), key(0.25, (90,)), key(0.35, (72,))]}]}
    return node("hammer", "Hammer", comps=[animator([swing], "Hammer")], active=False, children=[
        node("hammer_swing", "Swing", (1.09, 0, 0), comps=[sprite(own("hammer"), 32)], scale=0.9)])


def pane_tray():
    """The crate of new panes waits off screen right; it slides in below the portholes for step 13."""
    panes = []
    for i in range(len(PORTS)):
        pid = "pane%d" % i
        x, y = -0.9 + 0.9 * (i % 3), 0.14 - 0.3 * (i // 3)
        panes.append(node(pid, "Pane%d" % i, (x, y, 0), comps=[
            hint_sprite(own("pane"), 24), pulse(), disabled(box(0.42, 0.42)),
            comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-2.9, ClampY_H=0.6),
            comp("Lvl32PlaceGlass", Tool=ref(pid, "BasicDrag"), Target=ref("slot%d" % i), GlassHolder=ref("saucer"),
                 Clip="sound:tick", OnComplete=[{**bind("level", "GlassPlaced13", "Level32"), "arg": i}])]))
    return node("tray_rail", "TrayRail", (0.45, -2.35, 0), children=[
        node("tray", "PaneTray", (6, 0, 0), comps=[sprite(own("tray"), 22)], active=False, children=[
            node("panes", "Panes", children=panes)])])


def switch(id_, name, target):
    return node(id_, name, comps=[comp("Activator", target=ref(target))])


def level32():
    saucer = node("saucer", "Saucer", children=[
        node("saucer_shadow", "Shadow", (0, GROUND_Y + 0.02, 0), comps=[sprite(own("shadow"), -1)]),
        node("hull", "Hull", comps=[sprite(own("hull"), 0)]),
        node("hull_lit", "HullLit", comps=[sprite(own("hull_lit"), 0)], active=False),
        saucer_surface("tarnish", "Tarnish", "tarnish", 2, tip="sponge_tip"),
        saucer_surface("primer", "Primer", "primer", 3, tip="roller_tip"),
        saucer_surface("rust", "Rust", "rust", 4, tip="grinder_tip"),
        saucer_surface("water", "Water", "water", 5, tip="cloth_tip", active=False),
        saucer_surface("suds", "Suds", "suds", 6, tip="shower_tip", active=False),
        saucer_surface("lather", "Lather", "lather", 7, tip="brush_tip", active=False),
        saucer_surface("foam", "Foam", "foam", 8, mode="Restore", tip="foamer_tip"),
        saucer_surface("leaves", "Leaves", "leaves", 9, tip="blower_tip"),
        saucer_surface("mud", "Mud", "mud", 10, tip="scraper_tip"),
        saucer_surface("dust", "Dust", "dust", 11, tip="duster_tip"),
        node("cracks", "Cracks", children=[
            node("crack%d" % i, "Crack%d" % i, world(p) + (0,), comps=[hint_sprite(own("crack"), 13), pulse(),
                                                                       disabled(circle(0.16))], scale=0.75)
            for i, p in enumerate(CRACKS)]),
        antenna(),
    ])
    cracked, broken, slots = windows()
    saucer["children"] += [cracked, broken, slots]
    switches = node("switches", "Switches", children=[
        switch("sw_foam_off", "FoamOff", "foam"), switch("sw_lather_on", "LatherOn", "lather"),
        switch("sw_suds_on", "SudsOn", "suds"), switch("sw_water_on", "WaterOn", "water")])

    def lvl(method):
        return bind("level", method, "Level32")

    def on(sw, how="Activate"):
        return bind(sw, how, "Activator")

    tools = [
        rail("duster_rail", "DusterRail", cleaner("duster", "Duster", "art:tools/duster1", ["dust"], [lvl("Step1Done")],
                                                  "duster_loop")),
        rail("scraper_rail", "ScraperRail", cleaner("scraper", "Scraper", "art:tools/scraper1", ["mud"],
                                                    [lvl("Step3Done")], "scraper_loop")),
        rail("chisel_rail", "ChiselRail", chisel()),
        rail("foamer_rail", "FoamerRail", cleaner("foamer", "Foamer", "art:tools/foam1", ["foam"],
                                                  [lvl("Step5Done"), on("sw_lather_on"), on("sw_foam_off", "Deactivate")],
                                                  "foam_loop")),
        rail("brush_rail", "BrushRail", cleaner("brush", "Brush", "art:tools/brush1", ["lather"],
                                                [lvl("Step6Done"), on("sw_suds_on")], "brush_loop")),
        rail("shower_rail", "ShowerRail", cleaner("shower", "Shower", "art:tools/shower1", ["suds"],
                                                  [lvl("Step7Done"), on("sw_water_on")], "shower_loop")),
        rail("cloth_rail", "ClothRail", cleaner("cloth", "Cloth", "art:tools/cloth1", ["water"], [lvl("Step8Done")],
                                                "cloth_loop")),
        rail("grinder_rail", "GrinderRail", cleaner("grinder", "Grinder", "art:tools/grinder1", ["rust"],
                                                    [lvl("Step9Done")], "grinder_loop")),
        rail("roller_rail", "RollerRail", cleaner("roller", "Roller", "art:tools/paint1", ["primer"], [lvl("Step10Done")],
                                                  "paint_loop")),
        rail("sponge_rail", "SpongeRail", cleaner("sponge", "Sponge", "art:tools/sponge1", ["tarnish"],
                                                  [lvl("Step11Done")], "sponge_loop")),
        rail("blower_rail", "BlowerRail", cleaner("blower", "Blower", "art:tools/blower1", ["leaves"],
                                                  [lvl("Step11BDone")], "blower_loop", frame=Z_DOME, pan=0.1), y=-0.6),
    ]
    # The blower works on the dome alone: its tip may not leave it.
    find_comp(tools[-1]["children"][0], "BasicDrag")["fields"].update(ClampX_L=-1.0, ClampX_H=1.0, ClampY_L=-0.2,
                                                                       ClampY_H=1.75)

    fx = [node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.74, 0.62, 1), 10)], active=False),
          node("mud_fx", "MudChips", comps=[burst_fx((0.42, 0.31, 0.17, 1), 10)], active=False),
          node("foam_fx", "FoamPuff", comps=[burst_fx((1, 1, 1, 1), 10)], active=False),
          node("drop_fx", "Splash", comps=[burst_fx((0.55, 0.8, 1, 1), 12)], active=False),
          node("crust_fx", "CrustChips", comps=[burst_fx((0.55, 0.5, 0.42, 1), 12)], active=False)]
    over = [world(p) for p in [(150, 290), (330, 250), (550, 250), (730, 290), (440, 120), (300, 350), (580, 350)]]
    cols = [spots("step1col", "DustSpots", over, "duster_tip", "dust_fx"),
            spots("step3col", "MudSpots", [world(p) for p in [(250, 350), (440, 370), (630, 350), (360, 395)]],
                  "scraper_tip", "mud_fx"),
            spots("step5col", "FoamSpots", over[:5], "foamer_tip", "foam_fx"),
            spots("step6col", "ScrubSpots", over[1:6], "brush_tip", "dirt_fx"),
            spots("step8col", "DropSpots", over, "cloth_tip", "drop_fx")]
    fx.append(node("dirt_fx", "DirtPuff", comps=[burst_fx((0.5, 0.42, 0.3, 1), 10)], active=False))

    drags = (["duster", "scraper", "chisel", "foamer", "brush", "shower", "cloth", "grinder", "roller", "sponge",
              "blower"] + [t[0] for t in TRASH] + ["pane%d" % i for i in range(len(PORTS))])
    scratches = ["tarnish", "primer", "rust", "water", "suds", "lather", "foam", "leaves", "mud", "dust"]
    icons = ["art:icons/duster1", "art:icons/bin", "art:icons/scraper1", "art:icons/scraper2", "art:icons/foam1",
             "art:icons/brush1", "art:icons/shower1", "art:icons/cloth1", "art:icons/grinder1", "art:icons/paint1",
             "art:icons/sponge1", "art:icons/blower1", own("icon_hammer"), own("icon_pane")]

    def tool_fields(n, tid, zoom_, col=None):
        f = {"ZoomStep%s" % n: zoom_, "ToolStep%s" % n: ref(tid, "BasicDrag"),
             "ToolStep%sCameraFollow" % n: ref(tid, "Vorn_CameraFollow")}
        if col:
            f["Step%sCol" % n] = ref(col)
        return f

    f = {
        "levelName": "Level32", "Level_Icon": "art:level_art/level32", "Level_BG": "sound:music_level2",
        "ToolIcons": icons, "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(scratches, "ScratchCardManager"), "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        **tool_fields(1, "duster", Z_WHOLE, "step1col"),
        "ZoomStep2": Z_TRASH, "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in TRASH], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] + "_art" for t in TRASH], "OutlinePulse"),
        **tool_fields(3, "scraper", Z_WHOLE, "step3col"),
        **tool_fields(4, "chisel", Z_WHOLE),
        "CrackCols_4": refs(["crack%d" % i for i in range(len(CRACKS))], "Collider2D"),
        "CrackOutlines_4": refs(["crack%d" % i for i in range(len(CRACKS))], "OutlinePulse"),
        **tool_fields(5, "foamer", Z_WHOLE, "step5col"),
        **tool_fields(6, "brush", Z_WHOLE, "step6col"),
        **tool_fields(7, "shower", Z_WHOLE),
        **tool_fields(8, "cloth", Z_WHOLE, "step8col"),
        "ObjsEnable_8": [], "ObjsDisable_8": [],
        **tool_fields(9, "grinder", Z_WHOLE),
        # The grinder throws sparks from its disc while it works.
        "ObjsEnable_9": [ref("grinder_sparks")], "ObjsDisable_9": [],
        **tool_fields(10, "roller", Z_WHOLE),
        **tool_fields(11, "sponge", Z_WHOLE),
        **tool_fields("11B", "blower", Z_DOME),
        "ZoomStep12": Z_PORTS, "WindowCrackedHolder": ref("cracked_windows"), "WindowBrokenHolder": ref("windows"),
        "ItemCols_12": refs(["window%d" % i for i in range(len(PORTS))], "Collider2D"),
        "Outlines_12": refs(["window%d_glass" % i for i in range(len(PORTS))], "OutlinePulse"),
        "GlassIndication_12": ref("tap_hint"),
        "ZoomStep13": Z_PANES, "LastZoom": MAIN, "PartsHolder_13": ref("tray"), "PartsTarget_13": ref("slots"),
        "PartDrags13": refs(["pane%d" % i for i in range(len(PORTS))], "BasicDrag"),
        "PartOutlines13": refs(["pane%d" % i for i in range(len(PORTS))], "OutlinePulse"),
        "BrokenWindows": [ref("window%d_hole" % i) for i in range(len(PORTS))],
        "totalParts": len(PORTS),
        "UFO": ref("hull"), "UFO_ON": ref("hull_lit"),
    }
    # Sparks on the grinder's disc, shown when it arrives.
    grinder = tools[7]["children"][0]
    grinder["children"][0]["children"] = [node("grinder_sparks", "Sparks", active=False, comps=[comp(
        "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=14, startLifetime={"min": 0.15, "max": 0.3},
        startSpeed={"min": 1.5, "max": 3}, startSize={"min": 0.02, "max": 0.05}, gravity=0.6, coneAngle=40,
        startColor=[1, 0.8, 0.3, 1], startColorMax=[1, 1, 0.7, 1], maxParticles=12, sortingOrder=30)])]
    ground = node("ground", "Ground", children=[
        node("trash", "Trash", children=[trash_item(t, n, a, (x, y, 0), i)
                                          for i, (t, n, a, (x, y)) in enumerate(TRASH)])])
    return node("level", "Level32", comps=[comp("Level32", **f)], children=[
        backdrop(own("field"), (0, 0.6, 0)), ground, saucer, dustbin(BIN_ROOT, scale=1.2), pane_tray(), hammer(),
        node("tools", "Tools", children=tools), switches] + cols + fx)


def outputs():
    a = art()
    out = {"assets/art/saucer/%s.json" % name: doc for name, doc in a.items()}
    out[PACK + "/Assets/BundledLevels/Level32.prefab"] = level32()
    return out


if __name__ == "__main__":
    main(outputs)

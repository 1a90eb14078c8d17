#!/usr/bin/env python3
"""Level 2 (the chair in a living room): assets/Levels/Level2.json (Level2Updated), assets/Levels/Level2_Classic.json
(Level2, the first build of the level) and the chair's art under assets/art/chair/. The chair and every dirt
layer over it are drawn from the same part shapes here, so a layer always lies exactly on the part it dirties."""
from common import *
from common import noise as common_noise  # noqa: E402

# ---- the chair's art: 640 x 1000 px at 200 px per unit (3.2 x 5 world units), centred on CHAIR ----

PPU = 200
W, H = 640, 1000
CHAIR = (0.0, -0.2)  # world centre of the chair sprites


def wx(px):
    return round(CHAIR[0] - W / 2 / PPU + px / PPU, 3)


def wy(py):
    return round(CHAIR[1] + H / 2 / PPU - py / PPU, 3)


def rr(name, x, y, w, h, r=18, **fill):
    return {"name": name, "shape": "roundrect", "rect": [x, y, w, h], "radius": r, **fill}


def poly(name, pts, **fill):
    return {"name": name, "shape": "polygon", "points": pts, **fill}


def mirror(pts):
    return [[W - x, y] for x, y in pts]


WOOD = {"gradient": ["wood+12", "wood-12"]}
WOOD_FAR = {"gradient": ["wood-22", "wood-35"]}
FABRIC = {"gradient": ["teal+18", "teal-12"]}

# Parts of the front view: (name, layer without fill, kind) with kind wood / far / fabric.
FRONT_LEG = [[40, 636], [106, 636], [96, 985], [52, 985]]
FRONT = [
    ("rear leg l", rr("", 156, 600, 40, 330, 10), "far"),
    ("rear leg r", rr("", 444, 600, 40, 330, 10), "far"),
    ("post l", rr("", 84, 40, 58, 500, 22), "wood"),
    ("post r", rr("", 498, 40, 58, 500, 22), "wood"),
    ("crest rail", rr("", 58, 22, 524, 86, 40), "wood"),
    ("back cushion", rr("", 138, 102, 364, 364, 44), "fabric"),
    ("lower rail", rr("", 138, 462, 364, 40, 12), "wood"),
    ("seat", poly("", [[72, 498], [568, 498], [614, 584], [26, 584]], round=10), "fabric"),
    ("apron", rr("", 22, 578, 596, 66, 20), "wood"),
    ("front leg l", poly("", FRONT_LEG, round=6), "wood"),
    ("front leg r", poly("", mirror(FRONT_LEG), round=6), "wood"),
    ("stretcher", rr("", 98, 818, 444, 30, 12), "wood"),
]
REAR_LEG = [[52, 520], [122, 520], [112, 985], [62, 985]]
BACK = [
    ("front leg l", rr("", 160, 600, 38, 320, 10), "far"),
    ("front leg r", rr("", 442, 600, 38, 320, 10), "far"),
    ("seat back", rr("", 40, 500, 560, 70, 16), "fabric"),
    ("post l", rr("", 60, 30, 66, 520, 24), "wood"),
    ("post r", rr("", 514, 30, 66, 520, 24), "wood"),
    ("crest rail", rr("", 50, 18, 540, 90, 42), "wood"),
    ("back panel", rr("", 122, 104, 396, 392, 26), "fabric"),
    ("lower rail", rr("", 122, 478, 396, 44, 12), "wood"),
    ("rear leg l", poly("", REAR_LEG, round=6), "wood"),
    ("rear leg r", poly("", mirror(REAR_LEG), round=6), "wood"),
    ("stretcher", rr("", 112, 800, 416, 30, 12), "wood"),
]
FILLS = {"wood": WOOD, "far": WOOD_FAR, "fabric": FABRIC}


def part(p, **fill):
    name, shape, _ = p
    return {**shape, "name": name, **fill}


def parts(view, kinds, **fill):
    """The parts of a view whose kind (wood, far, fabric) or name is in `kinds`."""
    return [part(p, **fill) for p in view if p[2] in kinds or p[0] in kinds]


def chair_front():
    tufts = {"name": "tufts", "shape": "circle", "center": [220, 190], "radius": 9, "color": "teal-35",
             "repeat": {"count": 3, "offset": [100, 0]}}
    layers = [{"name": "chair", "outline": {"width": 6, "color": "wood-50"},
               "group": [part(p, **FILLS[p[2]]) for p in FRONT]},
              {"name": "cushion piping", "shape": "roundrect", "rect": [150, 114, 340, 340], "radius": 38,
               "color": "teal/0", "outline": {"width": 5, "color": "teal+40"}},
              {**tufts}, {**tufts, "center": [220, 285]}, {**tufts, "center": [220, 380]},
              {"name": "seat piping", "shape": "line", "points": [[40, 576], [600, 576]], "width": 6, "color": "teal+40"},
              {"name": "crest shine", "shape": "roundrect", "rect": [90, 34, 460, 14], "radius": 7, "color": "purewhite/45"},
              {"name": "apron shine", "shape": "roundrect", "rect": [44, 590, 552, 10], "radius": 5, "color": "purewhite/35"},
              {"name": "feet", "shape": "roundrect", "rect": [48, 972, 54, 20], "radius": 8, "color": "graphite",
               "repeat": {"count": 2, "offset": [492, 0]}}]
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
            "comment": "upholstered wooden chair, front; the dirt layers of tools/levelgen/level02.py lie on its parts",
            "layers": layers}


def chair_back():
    stitch = {"name": "stitches", "shape": "rect", "rect": [150, 130, 22, 5], "color": "teal+30",
              "repeat": {"count": 11, "offset": [32, 0]}}
    layers = [{"name": "chair", "outline": {"width": 6, "color": "wood-50"},
               "group": [part(p, **FILLS[p[2]]) for p in BACK]},
              stitch, {**stitch, "rect": [150, 462, 22, 5]},
              {"name": "seam", "shape": "line", "points": [[320, 140], [320, 456]], "width": 4, "color": "teal-30"},
              {"name": "care label", "shape": "roundrect", "rect": [150, 400, 70, 46], "radius": 6, "color": "white",
               "outline": {"width": 3, "color": "lightgrey-20"}},
              {"name": "label text", "shape": "rect", "rect": [160, 412, 50, 5], "color": "steel",
               "repeat": {"count": 3, "offset": [0, 10]}},
              {"name": "crest shine", "shape": "roundrect", "rect": [84, 30, 470, 14], "radius": 7, "color": "purewhite/45"},
              {"name": "feet", "shape": "roundrect", "rect": [58, 972, 60, 20], "radius": 8, "color": "graphite",
               "repeat": {"count": 2, "offset": [464, 0]}}]
    return {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True, "comment": "the same chair seen from behind",
            "layers": layers}


def noise(colors, scale=34, threshold=0.42, opacity=0.95, seed=1):
    return {"fill": common_noise(colors, scale, threshold, opacity, seed, softness=0.1, early_octaves=True)}


def bbox(layers):
    """Pixel bounds of part shapes (roundrects and polygons)."""
    xs, ys = [], []
    for l in layers:
        if "rect" in l:
            x, y, w, h = l["rect"]
            xs += [x, x + w]
            ys += [y, y + h]
        for x, y in l.get("points", []):
            xs.append(x)
            ys.append(y)
    return min(xs) - 8, min(ys) - 8, max(xs) + 8, max(ys) + 8


# Where each dirt sprite lies on the chair: {art name: (x0, y0, x1, y1)} in chair pixels.
PLACES = {}


def layer_sprite(comment, layers, box=None, name=None):
    """A layer sprite cut to `box` (chair pixels; default the whole chair), so a sweep over it covers only the
    dirty part and its mask spends no pixels on empty canvas."""
    x0, y0, x1, y1 = box or (0, 0, W, H)
    if name:
        PLACES[name] = (x0, y0, x1, y1)
    return {"size": [x1 - x0, y1 - y0], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [{"name": "on the chair", "offset": [-x0, -y0], "group": layers}]}


def place(name):
    """World position of a dirt sprite's centre."""
    x0, y0, x1, y1 = PLACES[name]
    return (wx((x0 + x1) / 2), wy((y0 + y1) / 2), 0)


def dirt(name, view, kinds, base, blotch, comment, seed=1, threshold=0.42, base_alpha=None):
    """A dirt layer over some parts: an even film (so the clean surface reads brighter once wiped) with ragged
    blotches on top."""
    film = [{"name": "film", "group": parts(view, kinds, color=base)}]
    if base_alpha is not None:
        film[0]["opacity"] = base_alpha
    shapes = parts(view, kinds)
    return layer_sprite(comment, film + [{"name": "blotches", "group": parts(view, kinds, **noise(blotch, seed=seed,
                                                                                           threshold=threshold))}],
                        bbox(shapes), name)


def stains(name, view, kinds, comment, seed=1):
    """Coffee stains: a few dark rings with a paler middle, each inside one of the parts, and ragged splashes."""
    shapes = parts(view, kinds)
    x0, y0, x1, y1 = bbox(shapes)
    import random
    rnd = random.Random(seed)
    rings = []
    for i in range(6):
        px0, py0, px1, py1 = bbox([shapes[i % len(shapes)]])
        r = rnd.randint(22, 40)
        cx = rnd.randint(px0 + r + 16, max(px0 + r + 16, px1 - r - 16))
        cy = rnd.randint(py0 + r + 16, max(py0 + r + 16, py1 - r - 16))
        rings.append({"name": "stain %d" % i, "shape": "circle", "center": [cx, cy], "radius": r, "color": "mud+15/55"})
        rings.append({"name": "ring %d" % i, "shape": "ring", "center": [cx, cy], "inner": r - 7, "outer": r,
                      "color": "mud-20/90"})
    splashes = {"name": "splashes", "group": parts(view, kinds, **noise(["mud-10", "mud+15"], scale=26, threshold=0.6,
                                                                       opacity=0.9, seed=seed))}
    return layer_sprite(comment, [splashes, {"name": "rings", "group": rings}], (x0, y0, x1, y1), name)


def haze(name, view, kinds, comment):
    """An even dull film: the chair looks grey and flat until polished."""
    shapes = parts(view, kinds)
    return layer_sprite(comment, [{"name": "film", "group": parts(view, kinds, color="dust+45/85")},
                                  {"name": "smears", "group": parts(view, kinds, fill={"type": "stripes",
                                   "colors": ["purewhite/0", "steel+30/35"], "width": 30, "angle": 35})}],
                        bbox(shapes), name)


def web(cx, cy, r, start, end, spokes=6):
    """A cobweb in a corner: spokes from (cx, cy) between the angles start..end (0 = up, clockwise), threads across."""
    import math
    layers = []
    for i in range(spokes):
        a = math.radians(start + (end - start) * i / (spokes - 1))
        layers.append({"name": "spoke", "shape": "line", "width": 3, "color": "purewhite/85",
                       "points": [[cx, cy], [round(cx + r * math.sin(a)), round(cy - r * math.cos(a))]]})
    for k in (0.3, 0.55, 0.8):
        layers.append({"name": "thread", "shape": "ring", "center": [cx, cy], "inner": round(r * k - 1.5),
                       "outer": round(r * k + 1.5), "arc": [start, end], "color": "purewhite/80"})
    layers.append({"name": "dust in the web", "shape": "circle", "center": [cx, cy], "radius": round(r * 0.9),
                   "fill": {"type": "radial", "colors": ["lightgrey/55", "lightgrey/0"]}})
    return layers


def webs():
    # Corners under the crest rail, between the front legs, and a big one across the seat's left corner.
    ls = web(142, 108, 120, 90, 180) + web(498, 108, 120, 180, 270) + web(104, 650, 150, 90, 180) + \
        web(536, 650, 150, 180, 270) + web(320, 848, 130, 270, 450, spokes=7)
    return layer_sprite("cobwebs over the chair's front", [{"name": "webs", "group": ls}], (0, 0, W, H), "webs")


def foam(name, view, kinds, comment):
    return layer_sprite(comment, [
        {"name": "lather", "group": parts(view, kinds, color="purewhite/90")},
        {"name": "bubbles", "group": parts(view, kinds, fill={"type": "bubbles", "colors": ["purewhite", "sky+50"],
                                                                "minRadius": 8, "maxRadius": 24, "density": 0.8})}],
                        bbox(parts(view, kinds)), name)


def wet(name, view, kinds):
    drops = {"name": "drops", "shape": "ellipse", "center": [190, 180], "radii": [8, 12], "color": "sky+60/80",
             "repeat": {"count": 6, "offset": [50, 45]}}
    return layer_sprite("wet fabric after the scrub", [
        {"name": "soaked", "group": parts(view, kinds, color="blue-35/50")}, drops,
        {**drops, "center": [420, 170], "repeat": {"count": 5, "offset": [-45, 55]}}], bbox(parts(view, kinds)), name)


def scuffs():
    marks = []
    for i, (x, y, dx, dy) in enumerate([(80, 600, 20, 90), (90, 760, -12, 110), (548, 640, 18, 80),
                                         (560, 820, -16, 100), (160, 812, 120, 8), (360, 818, 110, -6),
                                         (84, 300, 10, 120), (548, 250, -8, 140), (230, 40, 140, 8)]):
        marks.append({"name": "scuff %d" % i, "shape": "line", "points": [[x, y], [x + dx, y + dy]], "width": 14,
                      "color": "grease/85"})
    return layer_sprite("black scuffs on the chair's back legs and rails", [
        {"name": "grime film", "group": parts(BACK, ("wood",), color="grime/45")}, {"name": "marks", "group": marks}],
        (0, 0, W, H), "back_scuffs")


def floor_dust():
    return {"size": [900, 260], "pixelsPerUnit": PPU, "comment": "dust bunnies round the chair's feet", "layers": [
        {"name": "film", "shape": "ellipse", "center": [450, 130], "radii": [430, 110],
         "fill": {"type": "radial", "colors": ["dust/75", "dust/0"]}},
        {"name": "clumps", "shape": "ellipse", "center": [450, 130], "radii": [400, 100],
         **noise(["dust-20", "dust+20"], scale=18, threshold=0.62, opacity=0.9, seed=5)}]}


def dust_bunny():
    return {"size": [160, 110], "pixelsPerUnit": PPU, "shadow": True, "comment": "a fluffy clump of dust", "layers": [
        {"name": "clump", "shape": "ellipse", "center": [80, 62], "radii": [70, 40], "color": "dust",
         "outline": {"width": 5, "color": "dust-35"}},
        {"name": "fluff", "shape": "ellipse", "center": [80, 62], "radii": [72, 42],
         **noise(["dust-30", "lightgrey"], scale=10, threshold=0.5, seed=9)},
        {"name": "hairs", "shape": "line", "points": [[20, 40], [4, 20]], "width": 3, "color": "dust-40",
         "repeat": {"count": 4, "offset": [40, -4], "rotation": 25}}]}


# ---- the room ----

BG_W, BG_H, BG_PPU = 600, 960, 60  # 10 x 16 world units, centred on the world origin


def bx(x):
    return round(BG_W / 2 + x * BG_PPU)


def by(y):
    return round(BG_H / 2 - y * BG_PPU)


def contact_shadow():
    return {"size": [900, 160], "pixelsPerUnit": PPU, "comment": "the chair's soft shadow on the floor", "layers": [
        {"name": "shadow", "shape": "ellipse", "center": [450, 80], "radii": [430, 62],
         "fill": {"type": "radial", "colors": ["black/38", "black/0"]}}]}


def room(tint=""):
    floor_y = by(-1.25)
    win = [bx(-2.7), by(3.9), bx(-0.9) - bx(-2.7), by(1.6) - by(3.9)]
    layers = [
        {"name": "wall", "shape": "rect", "rect": [0, 0, BG_W, floor_y], "gradient": ["#FFF1DC", "#F6DDBE"]},
        {"name": "wallpaper", "shape": "rect", "rect": [0, 0, BG_W, floor_y],
         "fill": {"type": "stripes", "colors": ["purewhite/0", "orange+70/45"], "width": 24, "angle": 0}},
        {"name": "window frame", "shape": "roundrect", "rect": win, "radius": 8, "color": "white",
         "outline": {"width": 6, "color": "wood-30"}},
        {"name": "sky", "shape": "rect", "rect": [win[0] + 10, win[1] + 10, win[2] - 20, win[3] - 20],
         "gradient": ["sky+20", "sky+55"]},
        {"name": "cloud", "shape": "ellipse", "center": [win[0] + 40, win[1] + 40], "radii": [26, 11], "color": "purewhite/90"},
        {"name": "mullion", "shape": "rect", "rect": [win[0] + win[2] // 2 - 4, win[1], 8, win[3]], "color": "white"},
        {"name": "transom", "shape": "rect", "rect": [win[0], win[1] + win[3] // 2 - 4, win[2], 8], "color": "white"},
        {"name": "curtain l", "shape": "roundrect", "rect": [win[0] - 30, win[1] - 16, 40, win[3] + 60], "radius": 16,
         "gradient": ["red+35", "red+10"]},
        {"name": "curtain r", "shape": "roundrect", "rect": [win[0] + win[2] - 10, win[1] - 16, 40, win[3] + 60],
         "radius": 16, "gradient": ["red+35", "red+10"]},
        {"name": "picture", "shape": "roundrect", "rect": [bx(1.0), by(3.7), 96, 76], "radius": 6, "color": "wood-25"},
        {"name": "painting", "shape": "rect", "rect": [bx(1.0) + 10, by(3.7) + 10, 76, 56], "gradient": ["sky+40", "green+30"]},
        {"name": "hill", "shape": "ellipse", "center": [bx(1.0) + 48, by(3.7) + 66], "radii": [40, 18], "color": "green"},
        {"name": "lamp pole", "shape": "rect", "rect": [bx(3.1), by(2.6), 6, by(-1.6) - by(2.6)], "color": "graphite+30"},
        {"name": "lamp shade", "shape": "polygon", "points": [[bx(2.8), by(2.6)], [bx(3.5), by(2.6)], [bx(3.35), by(3.3)],
                                                          [bx(2.95), by(3.3)]], "gradient": ["yellow+50", "yellow+20"]},
        {"name": "skirting", "shape": "rect", "rect": [0, floor_y - 16, BG_W, 18], "color": "white",
         "outline": {"width": 2, "color": "lightgrey-15"}},
        {"name": "floor", "shape": "rect", "rect": [0, floor_y, BG_W, BG_H - floor_y], "gradient": ["wood-10", "wood-28"]},
        {"name": "planks", "shape": "rect", "rect": [0, floor_y, BG_W, BG_H - floor_y],
         "fill": {"type": "stripes", "colors": ["purewhite/0", "wood-40/45"], "width": 46, "angle": 90}},
        {"name": "rug", "shape": "ellipse", "center": [bx(0), by(-2.75)], "radii": [bx(2.4) - bx(0), 52],
         "gradient": ["orange+25", "orange-5"], "outline": {"width": 6, "color": "orange+55"}},
    ]
    if tint:
        layers.append({"name": "tint", "shape": "rect", "rect": [0, 0, BG_W, BG_H], "color": tint})
    return {"size": [BG_W, BG_H], "pixelsPerUnit": BG_PPU, "comment": "the living room behind the chair", "layers": layers}


# ---- loose things ----

def banana_peel():
    return {"size": [140, 130], "pixelsPerUnit": PPU, "shadow": True, "comment": "a banana peel", "layers": [
        {"name": "peel", "outline": {"width": 5, "color": "yellow-50"}, "group": [
            {"shape": "polygon", "points": [[62, 60], [20, 110], [8, 96], [48, 52]], "round": 8, "color": "yellow"},
            {"shape": "polygon", "points": [[78, 60], [126, 104], [134, 88], [92, 50]], "round": 8, "color": "yellow"},
            {"shape": "polygon", "points": [[66, 58], [60, 8], [80, 8], [76, 58]], "round": 8, "color": "yellow+15"},
            {"shape": "ellipse", "center": [70, 64], "radii": [26, 18], "gradient": ["yellow+10", "yellow-15"]}]},
        {"name": "stem", "shape": "roundrect", "rect": [62, 74, 16, 26], "radius": 6, "color": "mud"}]}


def shirt(held):
    """A T-shirt: in a heap at rest, spread out while held."""
    body = [[40, 20], [80, 8], [100, 26], [120, 8], [160, 20], [196, 64], [166, 84], [152, 70], [152, 190],
                [48, 190], [48, 70], [34, 84], [4, 64]]
    if held:
        return {"size": [200, 200], "pixelsPerUnit": PPU * 3 // 2, "shadow": True, "comment": "the shirt, spread out",
                "layers": [{"name": "shirt", "shape": "polygon", "points": body, "round": 6,
                            "gradient": ["blue+25", "blue"], "outline": {"width": 6, "color": "blue-45"}},
                           {"name": "collar", "shape": "ring", "center": [100, 14], "inner": 14, "outer": 22,
                            "arc": [90, 270], "color": "blue-25"},
                           {"name": "print", "shape": "star", "center": [100, 110], "outer": 30, "color": "yellow"}]}
    return {"size": [200, 200], "pixelsPerUnit": PPU * 3 // 2, "shadow": True, "comment": "the shirt, dropped in a heap",
            "layers": [{"name": "shirt", "shape": "polygon", "points": body, "round": 6, "rotation": -24, "scale": 0.8,
                        "gradient": ["blue+25", "blue"], "outline": {"width": 7, "color": "blue-45"}},
                       {"name": "fold", "shape": "line", "points": [[60, 120], [100, 104], [146, 126]], "width": 6,
                        "color": "blue-25", "rotation": -24, "scale": 0.8, "origin": [100, 100]},
                       {"name": "print", "shape": "star", "center": [100, 104], "outer": 20, "color": "yellow",
                        "rotation": -24}]}


def bin_inside():
    return {"size": [320, 360], "pixelsPerUnit": 300, "comment": "the body of art:props/bin, as a mask for what falls in",
            "layers": [{"name": "body", "shape": "polygon", "points": [[30, 70], [290, 70], [262, 340], [58, 340]],
                        "color": "white"}]}


def solution_bottle():
    return {"size": [200, 300], "pixelsPerUnit": PPU, "shadow": True, "comment": "a jar of wood cleaner", "layers": [
        {"name": "jar", "outline": {"width": 6, "color": "orange-50"}, "group": [
            {"shape": "roundrect", "rect": [20, 60, 160, 230], "radius": 30, "gradient": ["orange+45/95", "orange+10/95"]},
            {"shape": "roundrect", "rect": [46, 30, 108, 40], "radius": 10, "color": "orange+30"}]},
        {"name": "liquid", "shape": "roundrect", "rect": [30, 130, 140, 150], "radius": 24, "gradient": ["orange", "orange-25"]},
        {"name": "label", "shape": "roundrect", "rect": [44, 170, 112, 60], "radius": 10, "color": "white"},
        {"name": "leaf", "shape": "star", "points": 4, "center": [100, 200], "outer": 22, "inner": 8, "color": "green"},
        {"name": "shine", "shape": "roundrect", "rect": [34, 74, 14, 180], "radius": 7, "color": "purewhite/50"}]}


def jar_cap():
    return {"size": [130, 60], "pixelsPerUnit": PPU, "shadow": True, "comment": "the jar's lid", "layers": [
        {"name": "lid", "shape": "roundrect", "rect": [6, 8, 118, 46], "radius": 12, "gradient": ["green+10", "green-20"],
         "outline": {"width": 5, "color": "green-50"}},
        {"name": "grip", "shape": "line", "points": [[20, 14], [20, 48]], "width": 4, "color": "green-35",
         "repeat": {"count": 6, "offset": [18, 0]}}]}


def spray_cap():
    return {"size": [90, 90], "pixelsPerUnit": PPU, "shadow": True, "comment": "the spray bottle's cap", "layers": [
        {"name": "cap", "shape": "roundrect", "rect": [10, 10, 70, 70], "radius": 16, "gradient": ["red+20", "red-15"],
         "outline": {"width": 5, "color": "red-50"}}]}


def brush_wet():
    return {"size": [300, 660], "pivot": [0.5, 0.04], "pixelsPerUnit": 200, "comment": "cleaner soaked into the bristles",
            "layers": [{"name": "soak", "shape": "roundrect", "rect": [70, 520, 160, 130], "radius": 30,
                        "color": "orange/75"}]}


def arrow():
    return {"size": [120, 160], "pixelsPerUnit": PPU, "shadow": True, "comment": "a hint arrow pointing down", "layers": [
        {"name": "arrow", "shape": "polygon", "round": 6, "gradient": ["yellow+20", "orange"],
         "outline": {"width": 6, "color": "orange-45"},
         "points": [[40, 6], [80, 6], [80, 90], [112, 90], [60, 154], [8, 90], [40, 90]]}]}


def art():
    a = {
        "chair/front": chair_front(), "chair/back": chair_back(),
        "chair/webs": webs(),
        "chair/back_dust": dirt("back_dust", BACK, ("wood", "fabric", "far"), "dust/85", ["dust+30", "dust-12"],
                                "thick dust over the chair's back", seed=3, threshold=0.5),
        "chair/back_foam": foam("back_foam", BACK, ("back panel",), "foam on the back's fabric"),
        "chair/back_wet": wet("back_wet", BACK, ("back panel",)),
        "chair/back_stains": stains("back_stains", BACK, ("fabric",), "coffee stains on the back's fabric", seed=4),
        "chair/back_scuffs": scuffs(),
        "chair/front_grime": dirt("front_grime", FRONT, ("wood", "far"), "grime/75", ["mud-15", "grime-10"],
                                  "grime on the wooden frame", seed=6, threshold=0.45),
        "chair/front_stains": stains("front_stains", FRONT, ("fabric",), "coffee stains on the cushions", seed=7),
        "chair/front_suds": foam("front_suds", FRONT, ("wood", "far"), "cleaner suds left on the frame"),
        "chair/front_dull": haze("front_dull", FRONT, ("wood", "fabric", "far"), "a dull grey film over the whole chair"),
        "chair/floor_dust": floor_dust(), "chair/dust_bunny": dust_bunny(),
        "bg/living_room": room(), "bg/living_room_dim": room("#2B3A55/10"), "chair/shadow": contact_shadow(),
        "items/banana_peel": banana_peel(), "items/shirt": shirt(False), "items/shirt_held": shirt(True),
        "props/bin_inside": bin_inside(), "chair/solution": solution_bottle(),
        "chair/solution_cap": jar_cap(), "chair/spray_cap": spray_cap(), "chair/brush_wet": brush_wet(),
        "chair/arrow": arrow(),
    }
    return {"assets/art/%s.json" % k: v for k, v in a.items()}


# ---- scene pieces ----

def chair_surface(id_, name, art_name, order, mode="Erase", active=True, tip=None, brush_scale=2.4):
    """A dirt layer of the chair as a scratch surface, placed on its part; progress counts only its drawn pixels."""
    n = surface(id_, name, [1, 1, 1, 1], mode=mode, order=order, active=active, art="art:chair/" + art_name,
                brush_scale=brush_scale, tip=tip)
    n["transform"]["position"] = list(place(art_name))
    find_comp(n, "ScratchCardManager")["fields"]["ScratchSurfaceSpriteHasAlpha"] = True
    return n


def plain(id_, name, art_name, order, pos=None, active=True, alpha=1.0, scale=None):
    color = [1, 1, 1, alpha] if alpha != 1.0 else None
    return node(id_, name, pos if pos is not None else place(art_name), comps=[sprite("art:chair/" + art_name, order, color)],
                active=active, scale=scale)


LOOPS = {"duster2": "duster_loop", "brush1": "brush_loop", "brush3": "brush_loop", "cloth1": "cloth_loop",
         "foam1": "spray_loop", "foam2": "foam_loop", "blower1": "blower_loop", "sponge1": "sponge_loop",
         "brush6": "brush_loop"}


def chair_tool(id_, name, art_name, y, surfaces, done, frame, wait_x=6, scale=0.65, tint=None, level="level"):
    """A tool of this level: waiting off screen at x `wait_x`, used at local (0, y); its follower (authored off)
    keeps the camera near the step's framing `frame`."""
    t = tool(id_, name, art_name, wait_x, y, surfaces, done, scale=scale, clamp=(-1.8, 1.8, -2.9, 2.5), level=level)
    f = find_comp(t, "Vorn_CameraFollow")
    f["enabled"] = False
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    f["fields"].update(FOV=size, X_L=cx, X_R=cx, Y_L=round(cy - 0.3, 3), Y_H=round(cy + 0.3, 3))
    if tint:
        find_comp(t, "SpriteRenderer")["fields"]["color"] = tint
    if art_name in LOOPS:
        t["components"].append(audio_source(clip="sound:" + LOOPS[art_name], loop=True))
        find_comp(t, "BasicDrag")["fields"]["ToolLoopClip"] = ref(id_, "AudioSource")
    return t


def hit_cols(id_, name, points, tip, fx, radius=0.32):
    """Spots over a dirty part that puff when the tool's tip first passes (the step switches the whole set)."""
    kids = [node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
        circle(radius), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)]
    return node(id_, name, children=kids)


def grid(x0, x1, y0, y1, nx, ny):
    return [(round(x0 + (x1 - x0) * i / max(1, nx - 1), 3), round(y0 + (y1 - y0) * j / max(1, ny - 1), 3))
            for j in range(ny) for i in range(nx)]


def trash_item(id_, name, art_name, pos, detect, scale=0.9):
    """A loose thing to throw away: sprite, press collider, drag, hint outline, and a sensor child carrying the bin
    detector `detect` (a component dict)."""
    return node(id_, name, pos, comps=[
        outlined("art:items/" + art_name, 12), box(0.55, 0.55), comp("BasicDrag", canReturn=True, canDrag=False),
        comp("OutlinePulse", animate=True)], children=[node(id_ + "_sensor", "Sensor", comps=[circle(0.18), detect])],
        scale=scale)


def outlined(art_name, order):
    """A sprite drawn with the hint outline's shader, so its OutlinePulse shows."""
    c = sprite(art_name, order)
    c["fields"]["shader"] = "sprite_outline"
    return c


def zoom_of(x, y, size):
    return zoom(x, y, size)


MAIN = zoom(0, 0.6, 3.4)         # the whole chair with the floor round it
WHOLE = zoom(0, 0.55, 3.3)       # the chair, close
UPPER = zoom(0, 1.0, 2.4)        # the backrest
LOWER = zoom(0, -1.0, 2.6)       # legs and rails

TRASH = [("paper", "Paper", "paper_ball", (-0.75, -0.35)), ("can", "Can", "can", (0.55, -0.28)),
         ("wrapper", "Wrapper", "wrapper", (-1.2, -2.2)), ("peel", "Peel", "banana_peel", (-0.2, -2.3))]
BIN_ROOT = (1.05, -2.15, 0)
ICON = {"bin": "art:icons/bin"}


def bin_object(comps):
    # The bin waits off screen right (local x 6) and slides to local x 0.101, beside the chair's right leg.
    return node("binroot", "BinRoot", BIN_ROOT, children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[sprite("art:props/bin", 14),
                                                 comp("SpriteMask", sprite="art:props/bin_inside")] + comps, children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.4)]),
            node("bin_inside", "Inside", (0, -0.1, 0)),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[comp("ParticleSystem", playOnStart=False, looping=False,
                 duration=0.3, rateOverTime=0, bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.3, "max": 0.6},
                 startSpeed={"min": 1, "max": 2.2}, startSize={"min": 0.05, "max": 0.1}, gravity=0.4,
                 startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 1, 1], coneAngle=50, maxParticles=24)])] +
            [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.15 * i, 0.1, 0)) for i in range(5)])])


def room_objects(front_id="room", back_id=None):
    """The living room behind the chair (a second, dimmer one for the far side of the room), and the chair's
    shadow on the floor."""
    kids = [node(front_id, "Backdrop", comps=[sprite("art:bg/living_room", -100)])]
    if back_id:
        kids.append(node(back_id, "Backdrop2", comps=[sprite("art:bg/living_room_dim", -100)], active=False))
    kids.append(node("shadow", "Shadow", (0, -2.72, 0), comps=[sprite("art:chair/shadow", -50)]))
    return kids


def dip_root(brush, brush_y):
    """The jar of cleaner beside the chair's feet, the brush's two dip points (local to the same parent as the
    brush, which takes their local values as its own) and the brush itself waiting off screen."""
    return node("dip", "Dip", (0.8, -2.25, 0), children=[
        node("jar", "Solution", (10, 0, 0), comps=[sprite("art:chair/solution", 15)], scale=0.6, children=[
            node("jar_cap", "Cap", (0, 1.05, 0), comps=[sprite("art:chair/solution_cap", 16)], active=False)]),
        node("dip_t1", "Target1", (0.05, 0.85, 0), comps=[]), node("dip_t2", "Target2", (0.05, 0.45, 0)),
        brush])


def soak(parent_id):
    return node(parent_id + "_soak", "Soak", comps=[sprite("art:chair/brush_wet", 21, [1, 1, 1, 0])])


# ---- Level2Updated ----

def level2_updated():
    view1 = node("view1", "View1", children=[
        node("chair1", "Chair", CHAIR + (0,), comps=[sprite("art:chair/front", 0)]),
        chair_surface("dull", "Dull", "front_dull", 1, tip="polish_tip"),
        chair_surface("stains", "Stains", "front_stains", 2, tip="cloth2_tip"),
        chair_surface("grime", "Grime", "front_grime", 3, tip="dipbrush_tip", brush_scale=2.0),
        chair_surface("webs", "Webs", "webs", 7, tip="duster_tip", brush_scale=3.0),
    ])
    view2 = node("view2", "View2", active=False, children=[
        node("chair2", "Chair", CHAIR + (0,), comps=[sprite("art:chair/back", 0)]),
        chair_surface("scuffs", "Scuffs", "back_scuffs", 4, tip="brush_tip", brush_scale=2.0),
        # Under the dust; the foam takes them (they go while it covers them).
        plain("backstains", "Stains", "back_stains", 5),
        chair_surface("dust", "Dust", "back_dust", 6, tip="duster2_tip", brush_scale=2.8),
        chair_surface("foam", "Foam", "back_foam", 8, mode="Restore", tip="spray_tip", brush_scale=3.0),
        chair_surface("foamwipe", "FoamWipe", "back_foam", 8, active=False, tip="cloth_tip", brush_scale=2.8),
    ])
    floor_dust = node("floordust", "FloorDust", (0, -2.7, 0), comps=[sprite("art:chair/floor_dust", -8)])

    detect = lambda tid: comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                              DustbinTarget=ref("bin_mouth"), OnComplete=[bind("level", "TrashThrown_1")])
    trash = [trash_item(tid, nm, art_name, (x, y, 0), detect(tid)) for tid, nm, art_name, (x, y) in TRASH]
    shirt_obj = trash_item("shirt", "Shirt", "shirt", (-0.2, 0.95, 0), detect("shirt"), scale=1)
    # The shirt's look is a child sprite, so the held look can grow without moving its collider.
    shirt_obj["components"] = [c for c in shirt_obj["components"] if c["type"] != "SpriteRenderer"]
    shirt_obj["children"].append(node("shirt_look", "Look", comps=[outlined("art:items/shirt", 12)]))
    find_comp(shirt_obj, "BasicDrag")["fields"]["childSprite"] = [ref("shirt_look", "SpriteRenderer")]
    trash.append(shirt_obj)

    bin_ = bin_object([comp("LvlAddTrash", Targets=[ref("bin_slot%d" % i) for i in range(5)], TrashHolder=ref("bin"),
                            Particle=ref("bin_fx", "ParticleSystem"), TrashThrowClip=["sound:pop"], masking=True,
                            orderOfSpriteWhilePlacing=13)])
    fx = [puff("fx_dust", "DustPuff", (0.75, 0.65, 0.5, 1)), puff("fx_foam", "FoamPuff", (1, 1, 1, 1), art="art:fx/bubble"),
          puff("fx_chips", "GrimeChips", (0.36, 0.35, 0.24, 1)), puff("fx_shine", "Shine", (1, 1, 0.85, 1), 14, "art:fx/sparkle")]

    tools = node("tools", "Tools", children=[
        chair_tool("duster", "Duster", "duster2", -1.2, ["webs"], "Step2Done", WHOLE),
        chair_tool("duster2", "Duster2", "duster2", -1.2, ["dust"], "Step3Done", WHOLE, tint=[1, 0.85, 0.6, 1]),
        {**chair_tool("spray", "Spray", "foam1", -0.3, ["foam"], "Step4Done", UPPER),
         },
        chair_tool("brush", "Brush", "brush3", -2.2, ["scuffs"], "Step5Done", LOWER),
        chair_tool("cloth", "Cloth", "cloth1", -0.3, ["foamwipe"], "Step6Done", UPPER),
        chair_tool("cloth2", "Cloth2", "sponge1", -1.6, ["stains"], "Step8Done", WHOLE),
        chair_tool("polish", "Polish", "cloth1", -1.6, ["dull"], "Step9Done", MAIN, tint=[1, 0.9, 0.55, 1]),
    ])
    spray = tools["children"][2]
    spray["children"].append(node("spray_cap", "Cap", (0, 2.75, 0), comps=[sprite("art:chair/spray_cap", 21)],
                                  active=False, scale=1.2))
    # The last polish leaves a sparkle.
    find_comp(tools["children"][6], "Vorn_Progress")["fields"]["OnScratchComplete"].append(
        bind("fx_end", "Play", "ParticleSystem"))
    dipbrush = chair_tool("dipbrush", "Brush", "brush1", 0, ["grime"], "Step7Done", WHOLE, wait_x=6)
    dipbrush["transform"]["position"] = [6, 0, 0]
    dipbrush["components"].append(disabled(comp("Vorn_CameraFollow", Tool=ref("dipbrush", "BasicDrag"), FOV=3.3,
                                                X_L=0, X_R=0, Y_L=0.25, Y_H=0.85)))
    dipbrush["children"].append(soak("dipbrush"))
    for t in tools["children"] + [dipbrush]:
        find_comp(t, "BasicDrag")["fields"].update(ClampY_L=-2.9)

    cols = [
        hit_cols("col2", "Step2Col", [(-1.2, 1.9), (1.2, 1.9), (-1.2, -1.1), (1.2, -1.1), (0, -2.2)], "duster_tip", "fx_dust"),
        hit_cols("col3", "Step3Col", grid(-0.9, 0.9, 1.6, -0.1, 3, 3), "duster2_tip", "fx_dust"),
        hit_cols("col5", "Step5Col", grid(-1.3, 1.3, -0.9, -2.5, 2, 3), "brush_tip", "fx_chips"),
        hit_cols("col6", "Step6Col", grid(-0.8, 0.8, 1.6, 0.0, 3, 3), "cloth_tip", "fx_foam"),
        hit_cols("col7", "Step7Cols", grid(-1.4, 1.4, -0.5, -2.4, 3, 3), "dipbrush_tip", "fx_chips"),
        hit_cols("col8", "Step8Col", grid(-0.8, 0.8, 1.6, -0.6, 3, 3), "cloth2_tip", "fx_foam"),
    ]
    end_fx = node("fx_end", "Sparkles", (0, 0.2, 0), comps=[comp("ParticleSystem", playOnStart=False, looping=False,
                  duration=0.6, rateOverTime=0, bursts=[{"time": 0, "count": 24}], startLifetime={"min": 0.5, "max": 1.0},
                  startSpeed={"min": 0.3, "max": 1.2}, startSize={"min": 0.15, "max": 0.35}, gravity=0, radius=1.4,
                  startColor=[1, 1, 0.85, 1], startColorMax=[1, 1, 1, 1], coneAngle=180, maxParticles=30,
                  sprite="art:fx/sparkle")])

    icons = [ICON["bin"], "art:icons/duster2", "art:icons/duster2", "art:icons/foam1", "art:icons/brush3",
             "art:icons/cloth1", "art:icons/brush1", "art:icons/sponge1", "art:icons/cloth1"]
    drags = ["duster", "duster2", "spray", "brush", "cloth", "dipbrush", "cloth2", "polish"] + [t[0] for t in TRASH] + ["shirt"]
    f = {
        "levelName": "Level2", "Level_Icon": "art:bg/level_2", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": refs(drags, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["dull", "stains", "grime", "webs", "scuffs", "dust", "foam", "foamwipe"], "ScratchCardManager"),
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in TRASH] + ["shirt"], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] for t in TRASH] + ["shirt"], "OutlinePulse"),
        "Shirt": ref("shirt", "BasicDrag"), "ShirtSR": ref("shirt_look", "SpriteRenderer"),
        "Shirt1": "art:items/shirt", "Shirt2": "art:items/shirt_held",
        "ToolStep4Cap": ref("spray_cap"), "CapOpen": "sound:pop",
        "ObjsEnable_6": [ref("foamwipe")], "ObjsDisable_6": [ref("foam"), ref("backstains")],
        "ObjsEnable_7": [], "ObjsDisable_7": [ref("webs")],
        "ToolStep7": ref("dipbrush", "BasicDrag"), "ToolStepCameraFollow": {"ref": "dipbrush", "component": "Vorn_CameraFollow"},
        "ToolStep7ToolRotate": {"ref": "dipbrush", "component": "Vorn_CameraFollow", "index": 1},
        "Step7Cols": ref("col7"), "ToolStep7Target1": ref("dip_t1"), "ToolStep7Target2": ref("dip_t2"),
        "Solution": ref("jar"), "SolutionCap": ref("jar_cap"), "ToolStep7Soultion": ref("dipbrush_soak", "SpriteRenderer"),
        "DipClip": "sound:splash", "ZoomStep7": WHOLE,
        "DustSR": ref("floordust", "SpriteRenderer"),
    }
    for n, (tid, col, z) in {2: ("duster", "col2", WHOLE), 3: ("duster2", "col3", WHOLE), 4: ("spray", None, UPPER),
                             5: ("brush", "col5", LOWER), 6: ("cloth", "col6", UPPER), 8: ("cloth2", "col8", WHOLE),
                             9: ("polish", None, MAIN)}.items():
        f["ZoomStep%d" % n] = z
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(tid, "Vorn_CameraFollow")
        if col:
            f["Step%dCol" % n] = ref(col)
    return node("level", "Level2", comps=[comp("Level2Updated", **f)], children=room_objects() + [
        view1, view2, floor_dust, node("trashroot", "Trash", children=trash), bin_, tools,
        dip_root(dipbrush, 0)] + cols + fx + [end_fx])


# ---- Level2 (the first build) ----

VARIANT_TINTS = [None, [1, 0.86, 0.5, 1], [1, 0.62, 0.82, 1]]


def variant_icons(kind):
    return ["art:icons/" + kind, "art:chair/icon_%s_1" % kind, "art:chair/icon_%s_2" % kind]


def icon_variant(kind, i):
    """The HUD icon of a tool's variant i: the tool, tinted as in the level, with a gem in the corner."""
    colors = ["yellow", "pink"]
    return {"size": [256, 256], "comment": "variant %d of %s" % (i, kind), "layers": [
        {"include": "art:icons/" + kind, "fit": [0, 0, 256, 256]},
        {"name": "tint", "shape": "circle", "center": [128, 128], "radius": 120, "color": colors[i - 1] + "/18"},
        {"name": "gem", "shape": "star", "center": [204, 52], "points": 5, "outer": 40, "inner": 20,
         "color": colors[i - 1], "outline": {"width": 6, "color": colors[i - 1] + "-45"}}]}


def variant_set(prefix, name, kind, y, surfaces, done, frame, brush, wait_x=6):
    """Three tools of one kind for a variant step: entry 0 is the step's own tool. Every variant measures the same
    surfaces and reports the same step; the variants clean with bigger brushes."""
    tools_ = [chair_tool("%s%s" % (prefix, "abc"[i]), "%s%s" % (name, "ABC"[i]), kind, y, surfaces, done, frame,
                         wait_x=wait_x, tint=VARIANT_TINTS[i], level="level") for i in range(3)]
    ids = [t["id"] for t in tools_]
    data = {"scratchManager": [{"scratchManager": ref(sfc, "ScratchCardManager"),
                                "brushSizes": [[brush * k, brush * k] for k in (1, 1.2, 1.4)]} for sfc in surfaces],
            "tool_Sprites": variant_icons(kind), "tool_list": refs(ids, "BasicDrag"), "tool_tips": refs([i + "_tip" for i in ids])}
    return tools_, data


def level2_classic():
    chair1 = node("chair1g", "Chair1", children=[
        node("chair1", "Chair", CHAIR + (0,), comps=[sprite("art:chair/front", 0)]),
        chair_surface("dull", "Dull", "front_dull", 1, tip="polish_tip"),
        chair_surface("grime", "Grime", "front_grime", 3, tip="dipbrush_tip", brush_scale=2.0),
        chair_surface("solutione", "SolutionE", "front_suds", 5, active=False, tip="cloth9_tip", brush_scale=2.8),
        chair_surface("webs", "Webs", "webs", 7, tip="dustera_tip", brush_scale=3.0),
    ])
    foame = chair_surface("foame", "FoamE", "back_foam", 8, active=False, tip="brushaa_tip", brush_scale=2.8)
    # The wet fabric shows as the foam is scrubbed off, and dries under the dryer.
    foame["children"] = [plain("wet", "Wet", "back_wet", 7, pos=(0, 0, 0))]
    chair2 = node("chair2g", "Chair2", active=False, children=[
        node("chair2", "Chair", CHAIR + (0,), comps=[sprite("art:chair/back", 0)]),
        chair_surface("stains", "Stains", "back_stains", 3, tip="clothsa_tip", brush_scale=2.6),
        chair_surface("dust", "Dust", "back_dust", 6, tip="dusterba_tip", brush_scale=2.8),
        chair_surface("foamr", "FoamR", "back_foam", 8, mode="Restore", tip="spray_tip", brush_scale=3.0),
        foame,
        plain("dust1", "Dust1", "dust_bunny", 9, pos=(-1.05, -2.55, 0)),
        plain("dust2", "Dust2", "dust_bunny", 9, pos=(0.95, -2.75, 0), scale=0.8),
    ])
    floor_dust = node("floordust", "FloorDust", (0, -2.7, 0), comps=[sprite("art:chair/floor_dust", -8)])

    def detect(tid, i):
        return comp("Lvl2DetectBin", thisLevel=ref("level", "Level2"), targetBinScript=ref("bin", "Lvl2AddTrash"),
                    Tool=ref(tid, "BasicDrag"), DustbinTarget=ref("bin_mouth"), clipIndex=i % 2)
    items = TRASH + [("paper2", "Paper2", "paper_ball", (-0.35, 1.0))]
    trash = [trash_item(tid, nm, art_name, (x, y, 0), detect(tid, i)) for i, (tid, nm, art_name, (x, y)) in enumerate(items)]
    bin_ = bin_object([comp("Lvl2AddTrash", Target=ref("bin_mouth"), Target2=ref("bin_inside"),
                            Particle=ref("bin_fx", "ParticleSystem"), TrashThrowClip=["sound:pop", "sound:tick"],
                            orderOfSpriteWhilePlacing=13)])

    d2, set2 = variant_set("duster", "Duster", "duster2", -1.4, ["webs"], "Step2Done", WHOLE, 3.0)
    d3, set3 = variant_set("dusterb", "DusterBack", "duster2", -1.4, ["dust"], "Step3Done", WHOLE, 2.8)
    b5, set5 = variant_set("brusha", "Brush", "brush1", -1.4, ["foame"], "Step5Done", WHOLE, 2.8)
    c6, set6 = variant_set("cloths", "Cloth", "cloth1", -1.4, ["stains"], "Step6Done", WHOLE, 2.6, wait_x=6)
    spray = chair_tool("spray", "Spray", "foam1", -1.4, ["foamr"], "Step4Done", WHOLE)
    spray["children"].append(node("spray_cap", "Cap", (0, 2.75, 0), comps=[sprite("art:chair/spray_cap", 21)],
                                  active=False, scale=1.2))
    dryer = chair_tool("dryer", "Dryer", "blower1", -1.4, [], None, WHOLE)
    dryer_tip = dryer["children"][0]
    dryer_tip["components"].append(comp("Lvl2Dryer", thisLevel=ref("level", "Level2"), thisTool=ref("dryer", "BasicDrag"),
                                        Target=ref("wetarea"), SR_To_FadeOut=[ref("wet", "SpriteRenderer")]))
    dryer["components"].append(audio_source(clip="sound:blower_loop", loop=True))
    find_comp(dryer, "BasicDrag")["fields"]["ToolLoopClip"] = ref("dryer", "AudioSource")
    cloth9 = chair_tool("cloth9", "Cloth9", "sponge1", -1.4, ["solutione"], "Step9Done", WHOLE)
    polish = chair_tool("polish", "Polish", "cloth1", -1.6, ["dull"], "Step10Done", MAIN, tint=[1, 0.9, 0.55, 1])
    find_comp(polish, "Vorn_Progress")["fields"]["OnScratchComplete"].append(bind("fx_end", "Play", "ParticleSystem"))
    dipbrush = chair_tool("dipbrush", "Brush", "brush1", 0, ["grime"], "Step8Done", WHOLE)
    dipbrush["transform"]["position"] = [6, 0, 0]
    dipbrush["children"].append(soak("dipbrush"))
    tools_list = d2 + d3 + [spray] + b5 + c6 + [dryer, cloth9, polish]
    for t in tools_list + [dipbrush]:
        find_comp(t, "BasicDrag")["fields"].update(ClampY_L=-2.9)
    tools = node("tools", "Tools", children=tools_list)

    wet_area = node("wetarea", "WetArea", (0, 0.9, 0), comps=[box(1.9, 1.9, trigger=True, presses=False)])
    cols = {
        "WebCols": hit_cols("webcols", "WebCols", [(-1.2, 1.9), (1.2, 1.9), (-1.2, -1.1), (1.2, -1.1), (0, -2.2)],
                            "dustera_tip", "fx_dust"),
        "DustCols": hit_cols("dustcols", "DustCols", grid(-0.9, 0.9, 1.6, -0.1, 3, 3), "dusterba_tip", "fx_dust"),
        "ParticlesColsStep4": hit_cols("pcols4", "ParticlesColsStep4", grid(-0.7, 0.7, 1.5, 0.2, 2, 2), "spray_tip", "fx_foam"),
        "ParticlesColsStep5": hit_cols("pcols5", "ParticlesColsStep5", grid(-0.8, 0.8, 1.6, 0.0, 3, 3), "brushaa_tip", "fx_foam"),
        "ParticlesColsStep6": hit_cols("pcols6", "ParticlesColsStep6", grid(-0.8, 0.8, 1.6, 0.0, 3, 3), "clothsa_tip", "fx_drops"),
        "ParticlesColsStep7": {**hit_cols("pcols7", "ParticlesColsStep7", grid(-0.7, 0.7, 1.5, 0.2, 2, 2), "dryer_tip", "fx_drops")},
        "ParticlesColsStep8": hit_cols("pcols8", "ParticlesColsStep8", grid(-1.4, 1.4, -0.5, -2.4, 3, 3), "dipbrush_tip", "fx_chips"),
        "ParticlesColsStep9": hit_cols("pcols9", "ParticlesColsStep9", grid(-1.4, 1.4, 1.8, -2.4, 3, 4), "cloth9_tip", "fx_foam"),
        "ParticlesColsStep10": hit_cols("pcols10", "ParticlesColsStep10", grid(-1.2, 1.2, 1.8, -2.2, 3, 4), "polish_tip", "fx_shine"),
    }
    cols["ParticlesColsStep7"]["children"].append(wet_area)
    fx = [puff("fx_dust", "DustPuff", (0.75, 0.65, 0.5, 1)), puff("fx_foam", "FoamPuff", (1, 1, 1, 1), art="art:fx/bubble"),
          puff("fx_drops", "Drops", (0.55, 0.8, 1, 1), art="art:fx/drop"),
          puff("fx_chips", "GrimeChips", (0.36, 0.35, 0.24, 1)), puff("fx_shine", "Shine", (1, 1, 0.85, 1), 14, "art:fx/sparkle")]
    end_fx = node("fx_end", "Sparkles", (0, 0.2, 0), comps=[comp("ParticleSystem", playOnStart=False, looping=False,
                  duration=0.6, rateOverTime=0, bursts=[{"time": 0, "count": 24}], startLifetime={"min": 0.5, "max": 1.0},
                  startSpeed={"min": 0.3, "max": 1.2}, startSize={"min": 0.15, "max": 0.35}, gravity=0, radius=1.4,
                  startColor=[1, 1, 0.85, 1], startColorMax=[1, 1, 1, 1], coneAngle=180, maxParticles=30,
                  sprite="art:fx/sparkle")])
    pointers = node("pointers", "Pointers", active=False, children=[
        node("arrow1", "Arrow1", (-1.35, 0.35, 0), comps=[sprite("art:chair/arrow", 30)], scale=0.8),
        node("arrow2", "Arrow2", (1.35, 0.35, 0), comps=[sprite("art:chair/arrow", 30)], scale=0.8)])

    icons = [ICON["bin"], "art:icons/duster2", "art:icons/duster2", "art:icons/foam1", "art:icons/brush1",
             "art:icons/cloth1", "art:icons/blower1", "art:icons/brush1", "art:icons/sponge1", "art:icons/cloth1"]
    drag_ids = [t["id"] for t in tools_list] + ["dipbrush"] + [t[0] for t in items]
    f = {
        "levelName": "Level2", "Level_Icon": "art:bg/level_2", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": refs(drag_ids, "BasicDrag"), "AllSources": [],
        "AllScratches": refs(["dull", "grime", "solutione", "webs", "stains", "dust", "foamr", "foame"], "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "ZoomStep1": MAIN, "Dustbin": ref("bin"), "AllTrash": refs([t[0] for t in items], "BasicDrag"),
        "AllTrashOutlines": refs([t[0] for t in items], "OutlinePulse"), "trashTotal": len(items),
        "ZoomStep2": WHOLE, "ToolStep2": ref("dustera", "BasicDrag"), "ToolStep2CameraFollow": ref("dustera", "Vorn_CameraFollow"),
        "Particles_2": [ref("webcols_%d" % i, "PlayParticlesOnCollision") for i in range(5)],
        "BG1": ref("room"), "BG2": ref("room2"), "Chair1": ref("chair1g"), "Chair2": ref("chair2g"), "DusterStep2": set2,
        "ZoomStep3": WHOLE, "ToolStep3": ref("dusterba", "BasicDrag"),
        "ToolStep3CameraFollow": ref("dusterba", "Vorn_CameraFollow"),
        "Particles_3": [ref("dustcols_%d" % i, "PlayParticlesOnCollision") for i in range(9)], "DusterStep3": set3,
        "ToolStep4": ref("spray", "BasicDrag"), "ToolStep4CameraFollow": ref("spray", "Vorn_CameraFollow"),
        "ToolStep4Cap": ref("spray_cap"), "CapOpen": "sound:pop",
        "ToolStep5": ref("brushaa", "BasicDrag"), "ToolStep5CameraFollow": ref("brushaa", "Vorn_CameraFollow"),
        "Dust1": ref("dust1"), "Dust2": ref("dust2"), "FoamR": ref("foamr"), "FoamE": ref("foame"),
        "Particles_5": [ref("pcols5_%d" % i, "PlayParticlesOnCollision") for i in range(9)], "DusterStep5": set5,
        "ToolStep6": ref("clothsa", "BasicDrag"), "ToolStep6CameraFollow": ref("clothsa", "Vorn_CameraFollow"),
        "Particles_6": [ref("pcols6_%d" % i, "PlayParticlesOnCollision") for i in range(9)], "ClothStep6": set6,
        "ToolStep7": ref("dryer", "BasicDrag"), "ToolStep7CameraFollow": ref("dryer", "Vorn_CameraFollow"),
        "Dusts": [ref("floordust")],
        "ToolStep8": ref("dipbrush", "BasicDrag"), "ToolStep8CameraFollow": ref("dipbrush", "Vorn_CameraFollow"),
        "ToolStep8Target1": ref("dip_t1"), "ToolStep8Target2": ref("dip_t2"), "Solution": ref("jar"),
        "SolutionCap": ref("jar_cap"), "ToolStep8Soultion": ref("dipbrush_soak", "SpriteRenderer"),
        "ZoomStep8": WHOLE, "DipClip": "sound:splash",
        "ToolStep9": ref("cloth9", "BasicDrag"), "ToolStep9CameraFollow": ref("cloth9", "Vorn_CameraFollow"),
        "SolutionE": ref("solutione"), "pointers": ref("pointers"),
        "LayersToFadeStep9": [ref("webs", "SpriteRenderer"), ref("grime", "SpriteRenderer")], "ZoomStep9": WHOLE,
        "ToolStep10": ref("polish", "BasicDrag"), "ToolStep10CameraFollow": ref("polish", "Vorn_CameraFollow"),
    }
    for field, col in cols.items():
        f[field] = ref(col["id"])
    return node("level", "Level2", comps=[comp("Level2", **f)], children=room_objects("room", "room2") + [
        chair1, chair2, floor_dust, node("trashroot", "Trash", children=trash), bin_, tools, dip_root(dipbrush, 0),
        pointers] + list(cols.values()) + fx + [end_fx])


def outputs():
    out = art()
    out["assets/art/icons/bin.json"] = {"size": [256, 256], "comment": "HUD icon of a rubbish step",
                                        "layers": [{"include": "art:props/bin", "fit": [36, 12, 184, 232]}]}
    for kind in ("duster2", "brush1", "cloth1"):
        for i in (1, 2):
            out["assets/art/chair/icon_%s_%d.json" % (kind, i)] = icon_variant(kind, i)
    out["assets/Levels/Level2.json"] = level2_updated()
    out["assets/Levels/Level2_Classic.json"] = level2_classic()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 20, the air conditioner (Level20): assets/Levels/Level20.json and its art under assets/art/aircon/, its
two settings under assets/art/bg/ (bedroom, yard). Written by generate.py.

The indoor unit on the bedroom wall (View1): its five cover parts tapped off in their order (the front panel
flips open, the two filters come out with their cobwebs, the open panel and the louvre follow), a catch bag hung
under it, the coil dusted, the electronics wrapped, foam sprayed on and rinsed off (drips into the bag while the
water runs), the bag and the wrap pulled away. Then the outdoor unit in the yard (View2): its casing dusted, its
grilles off, the fan scrubbed, a tray slid under the coil, the leaves scraped off and the coil washed band by
band (each band's water film and drips follow the shower). Last, the four clean parts go back on the indoor unit
in order, and it blows cool air."""
from functools import partial
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (ROOT, art_in, audio_source, backdrop, bind, box, circle, comp, disabled, follow_over,  # noqa: E402
                    hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles, sprite, zoom)
from common import wiper as common_wiper  # noqa: E402

own = art_in("aircon")
surface = level_surface(own, brush_scale=2.2, quality="Low")

PPU = 200
IW, IH = 760, 300            # the indoor unit's canvas
INDOOR = (0, 1.0)            # its centre in the world
OW, OH = 760, 560            # the outdoor unit's canvas
OUTDOOR = (0, 0.3)
WAIT_X = 6.0                 # tools wait off screen to the right of their rails
TOOL_SCALE = 0.62

COIL = (40, 50, 540, 170)    # the indoor coil's rectangle (x, y, w, h) on the indoor canvas
BOX = (600, 50, 130, 170)    # the electronics box beside it
OUTLET = (40, 225, 680, 50)  # the air outlet along the bottom
FAN = (250, 290, 200)        # the outdoor fan: centre and radius on the outdoor canvas
OCOIL = (520, 60, 200, 440)  # the outdoor coil behind the side louvre
BANDS = 3                    # the outdoor coil's water layers, top to bottom

MAIN = zoom(0, 0.2, 3.8)     # the whole unit (indoor and outdoor alike), the floor below it for the parts
Z1 = zoom(0, 0.7, 3.6)       # the indoor unit's cover
Z2A = zoom(0, -0.3, 3.6)     # the unit and the space under it for the bag
Z2B = zoom(-0.35, 0.6, 2.5)  # the coil
Z3 = zoom(0.8, 0.0, 2.4)     # the electronics box and the wrap below it
Z5 = zoom(0, 0.0, 3.2)       # the coil and the bag catching the drips
Z8 = zoom(-0.65, 0.2, 1.9)   # the outdoor fan
Z9 = zoom(1.15, -0.15, 1.7)  # the outdoor coil and the tray under it

INDOOR_CLAMP = dict(ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-1.4, ClampY_H=1.8)
OUTDOOR_CLAMP = dict(ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-1.5, ClampY_H=1.6)


def at(canvas_centre, size, p):
    """A point of a canvas of `size` centred on world point `canvas_centre`, in world units."""
    return (round(canvas_centre[0] + (p[0] - size[0] / 2) / PPU, 3), round(canvas_centre[1] - (p[1] - size[1] / 2) / PPU, 3))


def indoor(p):
    return at(INDOOR, (IW, IH), p)


def outdoor(p):
    return at(OUTDOOR, (OW, OH), p)


def centre(r):
    return (r[0] + r[2] / 2, r[1] + r[3] / 2)


noise = partial(common_noise, octaves=3, early_octaves=True)


def art_doc(size, comment, layers, shadow=False, ppu=PPU):
    d = {"size": list(size), "pixelsPerUnit": ppu, "comment": comment, "layers": layers}
    if shadow:
        d["shadow"] = True
    return d


# ---------------------------------------------------------------- art

def fins(w, h, name="fins", base=("steel+45", "steel+15")):
    """An aluminium coil's fins: fine vertical bands over a light steel gradient."""
    return [{"name": name, "shape": "rect", "rect": [0, 0, w, h], "gradient": list(base)},
            {"name": name + " lines", "shape": "rect", "rect": [0, 0, w, h],
             "fill": {"type": "stripes", "colors": ["steel+55/0", "steel-10/70"], "width": 7, "angle": 0}}]


def cobweb(w, h):
    cx, cy = 30, 20
    spokes = [{"name": "spoke %d" % i, "shape": "line", "points": [[cx, cy], [cx + dx, cy + dy]], "width": 3,
               "color": "purewhite/85"} for i, (dx, dy) in enumerate([(w - 40, 10), (w - 60, h / 2), (w / 2, h - 30),
                                                                      (10, h - 30), (w - 30, h - 40)])]
    rings = [{"name": "ring %d" % r, "shape": "line", "width": 3, "color": "purewhite/75",
              "points": [[cx + r * 0.95, cy + r * 0.1], [cx + r * 0.8, cy + r * 0.6], [cx + r * 0.45, cy + r * 0.85],
                         [cx + r * 0.1, cy + r * 0.95]]} for r in (40, 80, 120)]
    return art_doc((w, h), "a grey cobweb in the corner", [
        {"name": "web", "group": spokes + rings, "outline": {"width": 2, "color": "graphite/40"}}])


def art():
    a = {}
    cx, cy, cw, ch = COIL
    bx, by, bw, bh = BOX
    ox, oy, ow, oh = OUTLET
    a["indoor"] = art_doc((IW, IH), "the indoor unit of an air conditioner: a white casing, the coil's fins behind the "
                          "filters, the electronics box on the right and the air outlet with its fan barrel", [
        {"name": "casing", "shape": "roundrect", "rect": [6, 6, IW - 12, IH - 12], "radius": 40,
         "gradient": ["purewhite", "white", "lightgrey"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "coil", "group": [{**l, "offset": [cx, cy]} for l in fins(cw, ch)],
         "outline": {"width": 4, "color": "steel-30"}},
        {"name": "box", "shape": "roundrect", "rect": [bx, by, bw, bh], "radius": 12, "gradient": ["lightgrey", "steel+20"],
         "outline": {"width": 4, "color": "steel-30"}},
        {"name": "board", "shape": "roundrect", "rect": [bx + 18, by + 20, bw - 36, bh - 60], "radius": 8,
         "gradient": ["green+10", "green-30"], "outline": {"width": 3, "color": "green-55"}},
        {"name": "chips", "shape": "rect", "rect": [bx + 30, by + 36, 26, 18], "color": "graphite",
         "repeat": {"count": 3, "offset": [0, 30]}},
        {"name": "wires", "shape": "line", "points": [[bx + 80, by + bh - 40], [bx + 90, by + bh - 10]], "width": 7,
         "color": "red", "repeat": {"count": 3, "offset": [12, 0]}},
        {"name": "outlet", "shape": "roundrect", "rect": [ox, oy, ow, oh], "radius": 20, "color": "graphite+10"},
        {"name": "barrel", "shape": "line", "points": [[ox + 20, oy + 12], [ox + ow - 20, oy + 12]], "width": 4,
         "color": "steel-25", "repeat": {"count": 3, "offset": [0, 12]}},
        {"name": "light", "shape": "circle", "center": [IW - 60, IH - 48], "radius": 7, "color": "teal+20"},
    ], shadow=True)
    a["coil_grime"] = art_doc((cw, ch), "dark brown grime caked in the coil's fins", [
        {"name": "grime", "shape": "rect", "rect": [0, 0, cw, ch], "fill": noise(["grime-15", "mud-30"], 22, 0.38, 0.95, 201)}])
    a["coil_dust"] = art_doc((cw, ch), "a thick grey dust felt over the coil", [
        {"name": "dust", "shape": "rect", "rect": [0, 0, cw, ch], "fill": noise(["#CFCAC2", "#ABA59C"], 30, 0.2, 0.96, 202)}])
    a["coil_foam"] = art_doc((cw, ch), "white cleaning foam over the coil", [
        {"name": "base", "shape": "roundrect", "rect": [4, 4, cw - 8, ch - 8], "radius": 20, "color": "purewhite/80"},
        {"name": "foam", "shape": "rect", "rect": [0, 0, cw, ch],
         "fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+50"], "minRadius": 8, "maxRadius": 22, "density": 0.9}}])
    a["coil_rinse"] = art_doc((cw, ch), "the foam soaked brown with the coil's grime", [
        {"name": "grime", "shape": "rect", "rect": [0, 0, cw, ch], "fill": noise(["grime-15", "mud-30"], 22, 0.38, 0.95, 201)},
        {"name": "base", "shape": "roundrect", "rect": [4, 4, cw - 8, ch - 8], "radius": 20, "color": "#E9DFC8/70"},
        {"name": "foam", "shape": "rect", "rect": [0, 0, cw, ch],
         "fill": {"type": "bubbles", "colors": ["#EFE6D2/95", "dust+20"], "minRadius": 8, "maxRadius": 22, "density": 0.9}}])
    a["water_sheen"] = art_doc((cw, ch + 40), "running water over the coil", [
        {"name": "film", "shape": "rect", "rect": [0, 0, cw, ch + 40], "gradient": ["sky+40/55", "sky/70"]},
        {"name": "streaks", "shape": "line", "points": [[20, 0], [26, ch + 40]], "width": 6, "color": "purewhite/60",
         "repeat": {"count": 12, "offset": [44, 0]}}])
    fw = cw // 2
    a["filter_dirty"] = art_doc((fw, ch), "a dusty air filter: a white frame round a mesh clogged grey", [
        {"name": "mesh", "shape": "rect", "rect": [8, 8, fw - 16, ch - 16],
         "fill": {"type": "stripes", "colors": ["steel+20", "steel-5"], "width": 6, "angle": 45}},
        {"name": "clog", "shape": "rect", "rect": [8, 8, fw - 16, ch - 16], "fill": noise(["dust", "dust-25"], 18, 0.25, 0.95, 203)},
        {"name": "rim", "shape": "roundrect", "rect": [0, 0, fw, ch], "radius": 10, "color": "#00000000",
         "outline": {"width": 12, "color": "white-10"}},
        {"name": "tab", "shape": "roundrect", "rect": [fw / 2 - 24, ch - 20, 48, 16], "radius": 6, "color": "white-10",
         "outline": {"width": 3, "color": "steel-20"}}], shadow=True)
    a["filter_clean"] = art_doc((fw, ch), "a clean air filter: a white frame round a bright mesh", [
        {"name": "mesh", "shape": "rect", "rect": [8, 8, fw - 16, ch - 16],
         "fill": {"type": "stripes", "colors": ["sky+60", "sky+25"], "width": 6, "angle": 45}},
        {"name": "rim", "shape": "roundrect", "rect": [0, 0, fw, ch], "radius": 10, "color": "#00000000",
         "outline": {"width": 12, "color": "purewhite"}},
        {"name": "tab", "shape": "roundrect", "rect": [fw / 2 - 24, ch - 20, 48, 16], "radius": 6, "color": "purewhite",
         "outline": {"width": 3, "color": "steel-20"}}], shadow=True)
    a["panel"] = art_doc((IW, 230), "the indoor unit's front panel, closed, grey with dust", [
        {"name": "panel", "shape": "roundrect", "rect": [6, 6, IW - 12, 218], "radius": 36,
         "gradient": ["purewhite", "white-6"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "dust", "shape": "roundrect", "rect": [16, 16, IW - 32, 198], "radius": 30,
         "fill": noise(["dust+20", "dust-5"], 34, 0.45, 0.85, 204)},
        {"name": "seam", "shape": "line", "points": [[30, 190], [IW - 30, 190]], "width": 4, "color": "steel"}], shadow=True)
    a["panel_clean"] = art_doc((IW, 230), "the indoor unit's front panel, clean and glossy", [
        {"name": "panel", "shape": "roundrect", "rect": [6, 6, IW - 12, 218], "radius": 36,
         "gradient": ["purewhite", "white"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "gloss", "shape": "roundrect", "rect": [40, 26, IW - 80, 26], "radius": 13, "color": "sky+70/70"},
        {"name": "seam", "shape": "line", "points": [[30, 190], [IW - 30, 190]], "width": 4, "color": "steel"}], shadow=True)
    a["panel_open"] = art_doc((IW, 150), "the front panel flipped up, seen from below", [
        {"name": "panel", "shape": "polygon", "points": [[40, 130], [IW - 40, 130], [IW - 10, 20], [10, 20]], "round": 14,
         "gradient": ["lightgrey", "white"], "outline": {"width": 6, "color": "steel-20"}},
        {"name": "dust", "shape": "polygon", "points": [[60, 118], [IW - 60, 118], [IW - 36, 34], [36, 34]],
         "fill": noise(["dust+20", "dust-5"], 34, 0.45, 0.85, 205)},
        {"name": "hinges", "shape": "roundrect", "rect": [120, 122, 60, 22], "radius": 8, "color": "steel",
         "repeat": {"count": 2, "offset": [460, 0]}}], shadow=True)
    a["louvre"] = art_doc((ow, 70), "the outlet's louvre, a long curved vane, grey with dust", [
        {"name": "vane", "shape": "roundrect", "rect": [4, 14, ow - 8, 42], "radius": 21, "gradient": ["white", "lightgrey-10"],
         "outline": {"width": 5, "color": "steel-25"}},
        {"name": "dust", "shape": "roundrect", "rect": [14, 20, ow - 28, 30], "radius": 14,
         "fill": noise(["dust+10", "dust-15"], 16, 0.4, 0.9, 206)}], shadow=True)
    a["louvre_clean"] = art_doc((ow, 70), "the outlet's louvre, clean", [
        {"name": "vane", "shape": "roundrect", "rect": [4, 14, ow - 8, 42], "radius": 21, "gradient": ["purewhite", "white"],
         "outline": {"width": 5, "color": "steel-25"}},
        {"name": "gloss", "shape": "roundrect", "rect": [30, 20, ow - 60, 8], "radius": 4, "color": "sky+70/70"}], shadow=True)
    a["web"] = cobweb(200, 150)
    a["bag"] = art_doc((780, 320), "a clear blue catch bag hung under the unit, its drain hose at the bottom", [
        {"name": "bag", "shape": "polygon", "points": [[10, 20], [770, 20], [640, 250], [420, 300], [360, 300], [140, 250]],
         "round": 18, "gradient": ["sky+55/70", "sky+10/85"], "outline": {"width": 6, "color": "blue-20"}},
        {"name": "hem", "shape": "roundrect", "rect": [0, 8, 780, 30], "radius": 14, "color": "blue+20",
         "outline": {"width": 4, "color": "blue-30"}},
        {"name": "folds", "shape": "line", "points": [[200, 60], [300, 230]], "width": 5, "color": "purewhite/60",
         "repeat": {"count": 3, "offset": [140, 0]}},
        {"name": "hose", "shape": "roundrect", "rect": [372, 290, 36, 30], "radius": 10, "color": "blue",
         "outline": {"width": 3, "color": "blue-40"}}], shadow=True)
    a["wrap"] = art_doc((190, 230), "a sheet of clear plastic film taped over the electronics", [
        {"name": "film", "shape": "roundrect", "rect": [6, 6, 178, 218], "radius": 18, "gradient": ["sky+70/75", "sky+40/80"],
         "outline": {"width": 5, "color": "sky-20"}},
        {"name": "creases", "shape": "line", "points": [[30, 40], [150, 90]], "width": 4, "color": "purewhite/80",
         "repeat": {"count": 3, "offset": [0, 55]}},
        {"name": "tape", "shape": "roundrect", "rect": [60, 0, 70, 24], "radius": 5, "color": "yellow/90",
         "repeat": {"count": 2, "offset": [0, 206]}}], shadow=True)
    a["wind"] = art_doc((700, 260), "cool air streaming out of the unit", [
        {"name": "stream", "shape": "line", "points": [[60, 20], [40, 100], [80, 180], [50, 250]], "width": 12,
         "color": "sky+30/75", "repeat": {"count": 5, "offset": [140, 0]}},
        {"name": "flakes", "shape": "star", "center": [130, 140], "points": 6, "outer": 14, "inner": 5,
         "color": "purewhite/90", "repeat": {"count": 4, "offset": [140, 20]}}])
    # The outdoor unit.
    fx_, fy_, fr = FAN
    kx, ky, kw, kh = OCOIL
    a["outdoor"] = art_doc((OW, OH), "the outdoor unit: a pale grey box, the fan's round opening, the coil behind the "
                           "side louvre, two feet", [
        {"name": "feet", "shape": "roundrect", "rect": [60, OH - 40, 120, 36], "radius": 10, "color": "graphite+20",
         "repeat": {"count": 2, "offset": [520, 0]}},
        {"name": "casing", "shape": "roundrect", "rect": [6, 6, OW - 12, OH - 46], "radius": 26,
         "gradient": ["white", "lightgrey", "steel+35"], "outline": {"width": 6, "color": "steel-25"}},
        {"name": "opening", "shape": "circle", "center": [fx_, fy_], "radius": fr + 8, "color": "graphite-10"},
        {"name": "hub ring", "shape": "ring", "center": [fx_, fy_], "inner": fr, "outer": fr + 10, "color": "steel"},
        {"name": "coil", "group": [{**l, "offset": [kx, ky]} for l in fins(kw, kh)],
         "outline": {"width": 4, "color": "steel-30"}},
        {"name": "cap", "shape": "roundrect", "rect": [6, 6, OW - 12, 30], "radius": 14, "color": "steel+20"}], shadow=True)
    blades = [{"name": "blade %d" % i, "shape": "ellipse", "center": [fr, fr - 95], "radii": [52, 92],
               "rotation": 0, "origin": [fr, fr], "gradient": ["steel+30", "steel-10"],
               "outline": {"width": 4, "color": "graphite"}} for i in range(1)]
    a["fan"] = art_doc((2 * fr, 2 * fr), "the fan's three blades round a hub", [
        {"name": "blades", "group": blades, "repeat": {"count": 3, "rotation": 120}, "origin": [fr, fr]},
        {"name": "hub", "shape": "circle", "center": [fr, fr], "radius": 34, "gradient": ["steel+20", "graphite+20"],
         "outline": {"width": 4, "color": "graphite"}}])
    a["fan_grime"] = art_doc((2 * fr, 2 * fr), "black greasy grime on the fan", [
        {"name": "grime", "shape": "circle", "center": [fr, fr], "radius": fr - 6,
         "fill": noise(["grease+15", "grease-10"], 20, 0.42, 0.92, 207)}])
    spokes = [{"name": "spoke", "shape": "line", "points": [[fr + 20, 20], [fr + 20, 2 * fr + 20]], "width": 8,
               "color": "graphite+25", "rotation": 0, "origin": [fr + 20, fr + 20], "repeat": {"count": 4, "rotation": 45}}]
    a["fan_grille"] = art_doc((2 * fr + 40, 2 * fr + 40), "the fan's round wire grille", [
        {"name": "rings", "shape": "ring", "center": [fr + 20, fr + 20], "inner": 36, "outer": 44, "color": "graphite+25"},
        {"name": "ring2", "shape": "ring", "center": [fr + 20, fr + 20], "inner": 90, "outer": 98, "color": "graphite+25"},
        {"name": "ring3", "shape": "ring", "center": [fr + 20, fr + 20], "inner": 144, "outer": 152, "color": "graphite+25"},
        {"name": "ring4", "shape": "ring", "center": [fr + 20, fr + 20], "inner": fr + 2, "outer": fr + 14, "color": "graphite+20"}]
        + spokes)
    a["side_louvre"] = art_doc((kw + 20, kh + 20), "the side louvre over the outdoor coil: slanted grey slats", [
        {"name": "frame", "shape": "roundrect", "rect": [0, 0, kw + 20, kh + 20], "radius": 10, "color": "#00000000",
         "outline": {"width": 10, "color": "steel+10"}},
        {"name": "slats", "shape": "roundrect", "rect": [10, 20, kw, 22], "radius": 6, "gradient": ["white", "steel+10"],
         "outline": {"width": 3, "color": "steel-25"}, "repeat": {"count": 12, "offset": [0, 35]}}], shadow=True)
    a["case_dust"] = art_doc((OW, OH - 40), "a grey dust film over the whole outdoor unit", [
        {"name": "dust", "shape": "roundrect", "rect": [10, 10, OW - 20, OH - 60], "radius": 22,
         "fill": noise(["dust+20", "dust-10"], 40, 0.22, 0.94, 208)}])
    a["coil_mud"] = art_doc((kw, kh), "dry leaves and mud stuck in the outdoor coil", [
        {"name": "mud", "shape": "rect", "rect": [0, 0, kw, kh], "fill": noise(["mud+10", "mud-25"], 26, 0.48, 0.96, 209)},
        {"name": "leaves", "shape": "ellipse", "center": [50, 60], "radii": [26, 12], "rotation": 30, "color": "orange-20",
         "outline": {"width": 3, "color": "mud-30"}, "repeat": {"count": 5, "offset": [24, 80], "rotation": 50}}])
    a["coil_dirt"] = art_doc((kw, kh), "dark grime deep in the outdoor coil", [
        {"name": "grime", "shape": "rect", "rect": [0, 0, kw, kh], "fill": noise(["grime-10", "grease+20"], 16, 0.3, 0.92, 210)}])
    a["dry_haze"] = art_doc((kw, kh), "a dull dry haze on the fins", [
        {"name": "haze", "shape": "rect", "rect": [0, 0, kw, kh], "color": "dust+40/45"}])
    band = kh // BANDS
    a["water_band"] = art_doc((kw, band), "a band of running water on the coil", [
        {"name": "film", "shape": "rect", "rect": [0, 0, kw, band], "gradient": ["sky+45/60", "sky+10/75"]},
        {"name": "streaks", "shape": "line", "points": [[14, 0], [18, band]], "width": 5, "color": "purewhite/65",
         "repeat": {"count": 7, "offset": [28, 0]}}])
    a["tray"] = art_doc((300, 70), "a shallow blue drip tray", [
        {"name": "tray", "shape": "polygon", "points": [[4, 8], [296, 8], [276, 66], [24, 66]], "round": 8,
         "gradient": ["blue+30", "blue-10"], "outline": {"width": 5, "color": "blue-45"}},
        {"name": "water", "shape": "roundrect", "rect": [24, 14, 252, 12], "radius": 6, "color": "sky+40/80"}], shadow=True)
    # The settings.
    a["icon_cover"] = art_doc((256, 256), "HUD icon: the unit's panel with a finger tap", [
        {"name": "unit", "shape": "roundrect", "rect": [20, 70, 216, 110], "radius": 26, "color": "purewhite",
         "outline": {"width": 6, "color": "steel-30"}},
        {"name": "tap", "shape": "circle", "center": [170, 150], "radius": 30, "color": "yellow/80",
         "outline": {"width": 5, "color": "orange-30"}}])
    a["icon_bag"] = art_doc((256, 256), "HUD icon: the catch bag", [
        {"name": "bag", "shape": "polygon", "points": [[20, 60], [236, 60], [190, 200], [66, 200]], "round": 12,
         "color": "sky+40", "outline": {"width": 6, "color": "blue-30"}}])
    a["icon_wrap"] = art_doc((256, 256), "HUD icon: the plastic wrap", [
        {"name": "film", "shape": "roundrect", "rect": [50, 30, 156, 196], "radius": 20, "color": "sky+60",
         "outline": {"width": 6, "color": "sky-25"}},
        {"name": "tape", "shape": "roundrect", "rect": [90, 20, 76, 28], "radius": 6, "color": "yellow"}])
    a["icon_filter"] = art_doc((256, 256), "HUD icon: a clean filter", [
        {"name": "mesh", "shape": "roundrect", "rect": [30, 60, 196, 136], "radius": 14,
         "fill": {"type": "stripes", "colors": ["sky+60", "sky+20"], "width": 10, "angle": 45},
         "outline": {"width": 12, "color": "purewhite"}}])
    return a


def backgrounds():
    # World (x, y) sits at pixel (225 + 50 x, 400 - 50 (y - 0.2)): the floor meets the wall at y -2.3.
    room = art_doc((450, 800), "a bedroom: a pale wall with a soft stripe, a bed's end and a potted plant on a "
                   "wooden floor", [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 450, 525], "gradient": ["sky+72", "sky+60"]},
        {"name": "stripes", "shape": "rect", "rect": [0, 0, 450, 525],
         "fill": {"type": "stripes", "colors": ["purewhite/0", "purewhite/35"], "width": 22, "angle": 0}},
        {"name": "skirting", "shape": "rect", "rect": [0, 518, 450, 12], "color": "purewhite"},
        {"name": "floor", "shape": "rect", "rect": [0, 528, 450, 272], "gradient": ["wood+40", "wood+20"]},
        {"name": "planks", "shape": "line", "points": [[0, 560], [450, 560]], "width": 2, "color": "wood+10",
         "repeat": {"count": 6, "offset": [0, 40]}},
        {"name": "bed", "shape": "roundrect", "rect": [90, 520, 120, 70], "radius": 14,
         "gradient": ["lightgrey+30", "lightgrey+5"]},
        {"name": "blanket", "shape": "roundrect", "rect": [86, 548, 128, 50], "radius": 14,
         "gradient": ["teal+60", "teal+45"]},
        {"name": "pot", "shape": "polygon", "points": [[292, 506], [320, 506], [316, 532], [296, 532]], "round": 3,
         "gradient": ["orange+45", "orange+25"]},
        {"name": "leaves", "shape": "ellipse", "center": [306, 494], "radii": [7, 16], "rotation": -30,
         "color": "green+45", "repeat": {"count": 3, "rotation": 30}, "origin": [306, 506]},
    ], ppu=50)
    yard = art_doc((450, 800), "a yard: a cream house wall, a sky strip, a hedge and a paved ground", [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 450, 120], "gradient": ["sky+40", "sky+60"]},
        {"name": "wall", "shape": "rect", "rect": [0, 120, 450, 470], "gradient": ["#F3E7D2", "#E8D9BE"]},
        {"name": "bricks", "shape": "line", "points": [[0, 170], [450, 170]], "width": 2, "color": "#DCC9A8",
         "repeat": {"count": 9, "offset": [0, 48]}},
        {"name": "hedge", "shape": "roundrect", "rect": [-20, 520, 140, 90], "radius": 40, "gradient": ["green+25", "green"]},
        {"name": "ground", "shape": "rect", "rect": [0, 590, 450, 210], "gradient": ["lightgrey", "steel+30"]},
        {"name": "slabs", "shape": "line", "points": [[0, 650], [450, 650]], "width": 3, "color": "steel+10",
         "repeat": {"count": 3, "offset": [0, 60]}},
    ], ppu=50)
    return {"assets/art/bg/bedroom.json": room, "assets/art/bg/yard.json": yard}


# ---------------------------------------------------------------- objects

def still(id_, name, art_name, order, pos=(0, 0, 0), active=True, scale=None, color=None):
    return node(id_, name, pos, comps=[sprite(own(art_name), order, color)], active=active, scale=scale)


def wiper(id_, name, art_name, surfaces, done, loop, rail, framing, clamp, follow=True):
    """A cleaning tool waiting at local x WAIT_X on its rail, input off, its camera follower authored off and set to
    its step's framing; its press box is fitted to its drawing."""
    with open(os.path.join(ROOT, "assets", "art", "tools", art_name + ".json")) as fh:
        d = json.load(fh)
    (w, h), (pvx, pvy) = d["size"], d.get("pivot", [0.5, 0.5])
    collider = (round(w / PPU * 0.8, 3), round(h / PPU * 0.8, 3),
                round((0.5 - pvx) * w / PPU, 3), round((0.5 - pvy) * h / PPU, 3))
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done, "Level20")], loop,
                     (WAIT_X, 0, 0), TOOL_SCALE, clamp, collider=collider, limit=0.72, tip_radius=0.22, follow=follow)
    if follow:
        (fx, fy, _), size = framing["CameraPos"], framing["CameraFOV"]
        follow_over(t, size, (fx, fx), (fy, fy))
    return node(id_ + "_rail", name + "Rail", rail + (0,), children=[t])


def hand(id_, pos, active=False):
    return node(id_, "Hand", pos + (0,), comps=[sprite("art:ui/hand", 40)], active=active, scale=0.55)


def drips(id_, name, pos, width, fall, rate=14, active=False):
    return node(id_, name, pos + (0,), active=active, comps=[comp(
        "ParticleSystem", playOnStart=False, looping=True, duration=1, rateOverTime=rate, sprite="art:fx/drop",
        startLifetime={"min": fall * 0.8, "max": fall}, startSpeed={"min": 0.2, "max": 0.5},
        startSize={"min": 0.12, "max": 0.2}, gravity=0.35, radius=width / 2, coneAngle=5,
        startColor=[0.7, 0.88, 1, 0.95], startColorMax=[0.85, 0.95, 1, 1], maxParticles=40, sortingOrder=31, seed=20)])


def cover_part(p, id_, name, art_name, pos, size, order, active=True):
    """Cover part p: its sprite with the hint outline, a tap collider the level switches on, the tap reporting p."""
    return node(id_, name, pos + (0,), active=active, comps=[
        hint_sprite(own(art_name), order), pulse(), disabled(box(size[0], size[1])),
        comp("ActionOnTap", OnTap=[{**bind("level", "PartRemmoved", "Level20"), "arg": p}])])


def view1():
    coil_c = indoor(centre(COIL))
    box_c = indoor(centre(BOX))
    out_c = indoor(centre(OUTLET))
    cw, ch = COIL[2] / PPU, COIL[3] / PPU
    fl, fr = indoor((COIL[0] + COIL[2] / 4, COIL[1] + COIL[3] / 2)), indoor((COIL[0] + 3 * COIL[2] / 4, COIL[1] + COIL[3] / 2))
    panel_c = indoor((IW / 2, 6 + 115))
    bag_at = (0, -0.3)
    cover = node("cover", "Cover", children=[
        cover_part(1, "part1", "Panel", "panel", panel_c, (3.6, 1.1), 12),
        cover_part(2, "part2", "OpenPanel", "panel_open", (0, INDOOR[1] + 1.05), (3.6, 0.7), 12, active=False),
        cover_part(3, "part3", "FilterLeft", "filter_dirty", fl, (1.25, 0.8), 10),
        cover_part(4, "part4", "FilterRight", "filter_dirty", fr, (1.25, 0.8), 10),
        cover_part(5, "part5", "Louvre", "louvre", out_c, (3.3, 0.3), 11),
    ])
    webs = [still("web1", "Cobweb1", "web", 11, (fl[0] - 0.25, fl[1] + 0.1, 0)),
            still("web2", "Cobweb2", "web", 11, (fr[0] + 0.1, fr[1] + 0.05, 0), scale=[-1, 1, 1])]
    coil = node("coil", "Coil", coil_c + (0,), children=[
        still("coil_grime", "Grime", "coil_grime", 4),
        surface("coil_foam", "Foam", "coil_foam", 5, mode="Restore", tip="foamer_tip"),
        surface("coil_rinse", "FoamRinse", "coil_rinse", 5, tip="shower_tip", active=False),
        surface("coil_dust", "CoilDust", "coil_dust", 7, tip="duster_tip"),
        node("water_layer", "Water", (0, -0.1, 0), comps=[sprite(own("water_sheen"), 8, [1, 1, 1, 0])]),
        node("dust_spots", "DustSpots", active=False, children=[
            node("dust_spot%d" % i, "Spot%d" % i, (x, 0, 0), comps=[circle(0.3)]) for i, x in enumerate((-0.9, 0, 0.9))]),
        node("stars5", "Sparkles", (0, 0.1, 0), active=False,
             children=[sparkles("stars5_fx", spread=0.9, radius=0.4)]),
    ])
    sway = {"name": "sway", "length": 1.2, "loop": True, "tracks": [
        {"path": "", "property": "localEulerAngles.z", "keys": [
            {"time": 0, "value": [0, 0, 0, 0]}, {"time": 0.3, "value": [2.5, 0, 0, 0]}, {"time": 0.9, "value": [-2.5, 0, 0, 0]},
            {"time": 1.2, "value": [0, 0, 0, 0]}]},
        {"path": "", "property": "localScale.y", "keys": [
            {"time": 0, "value": [1, 0, 0, 0]}, {"time": 0.6, "value": [1.06, 0, 0, 0]}, {"time": 1.2, "value": [1, 0, 0, 0]}]}]}
    bag_old = node("bag_old", "BagHung", bag_at + (0,), active=False, comps=[
        sprite(own("bag"), 13),
        disabled(comp("Animator", clips=[sway], states=[{"name": "sway", "clip": "sway"}], defaultState="sway"))])
    bag_tool = node("bag_rail", "BagRail", children=[node("bag", "Bag", (0, -8, 0), comps=[
        sprite(own("bag"), 21), disabled(box(3.4, 1.3)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.4, ClampX_H=1.4, ClampY_L=-3.0, ClampY_H=0.2),
        comp("Lvl20PlaceBag", thisLevel=ref("level", "Level20"), Tool=ref("bag", "BasicDrag"), Detect=ref("bag_spot"),
             Target=ref("bag_old"), Clip="sound:pop")])])
    bag_pull = node("bag_pull", "BagOff", bag_at + (0,), active=False, comps=[
        hint_sprite(own("bag"), 13), pulse(), box(3.4, 1.3),
        comp("BasicDrag", canReturn=False, canDrag=True, ClampX_L=-1.6, ClampX_H=1.6, ClampY_L=-3.4, ClampY_H=0.2)])
    crumple = {"name": "crumple", "length": 0.4, "loop": False, "tracks": [
        {"path": "", "property": "localScale", "keys": [
            {"time": 0, "value": [1, 1, 1, 0]}, {"time": 0.4, "value": [0.75, 0.6, 1, 0]}]}]}
    wrap_old = still("wrap_old", "WrapOn", "wrap", 14, box_c + (0,), active=False)
    wrap_tool = node("wrap_rail", "WrapRail", (0, -1.6, 0), children=[node("wrap", "Wrap", (WAIT_X, 0, 0), comps=[
        sprite(own("wrap"), 21), disabled(box(0.9, 1.1)),
        comp("BasicDrag", canReturn=True, canDrag=False, ClampX_L=-1.0, ClampX_H=1.7, ClampY_L=-2.2, ClampY_H=1.5),
        comp("Lvl20PlaceWrap", thisLevel=ref("level", "Level20"), Tool=ref("wrap", "BasicDrag"), Detect=ref("wrap_spot"),
             Target=ref("wrap_old"), Clip="sound:tape_rip")])])
    wrap_pull = node("wrap_pull", "WrapOff", box_c + (0,), active=False, comps=[
        hint_sprite(own("wrap"), 14), pulse(), box(0.9, 1.1),
        comp("BasicDrag", canReturn=False, canDrag=True, ClampX_L=-1.8, ClampX_H=1.9, ClampY_L=-2.0, ClampY_H=2.0),
        disabled(comp("Animator", clips=[crumple], states=[{"name": "crumple", "clip": "crumple"}], defaultState="crumple"))])
    # Step 11: the clean parts on the floor below, their places on the unit (sprites shown as each arrives).
    # Laid out on the floor in front of the bed (the floor begins at y -2.3).
    part_specs = [("fl", "FilterLeft", "filter_clean", fl, (1.25, 0.8), 10, (-1.5, -3.15), 0.7),
                  ("fr", "FilterRight", "filter_clean", fr, (1.25, 0.8), 10, (-0.45, -3.15), 0.7),
                  ("pn", "Panel", "panel_clean", panel_c, (3.6, 1.1), 12, (1.15, -3.15), 0.45),
                  ("lv", "Louvre", "louvre_clean", out_c, (3.3, 0.3), 11, (0, -2.55), 0.8)]
    parts, places = [], []
    for i, (pid, name, art_name, place, size, order, rest, s) in enumerate(part_specs):
        places.append(node("place_" + pid, name + "Place", place + (0,), comps=[
            disabled(sprite(own(art_name), order)), box(size[0] * 0.5, size[1] * 0.6, trigger=True, presses=False)]))
        parts.append(node("new_" + pid, name, rest + (0,), scale=s, comps=[
            hint_sprite(own(art_name), 22 + i), comp("OutlinePulse", animate=True), box(size[0], size[1]),
            comp("BasicDrag", canReturn=True, canDrag=False, thisSR=ref("new_" + pid, "SpriteRenderer"),
                 thisCollider=ref("new_" + pid, "Collider2D"), ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-3.3, ClampY_H=1.8)],
            children=[node("sensor_" + pid, "Sensor", comps=[
                circle(0.15),
                comp("Lvl20PlacePart", thisLevel=ref("level", "Level20"), ParentTool=ref("new_" + pid, "BasicDrag"),
                     Target=ref("place_" + pid, "SpriteRenderer"), ToolOutline=ref("new_" + pid, "OutlinePulse"),
                     ToolPlaceClip="sound:pop", WrongPick="sound:error", orderOnPlace=order)])]))
    wind_clip = {"name": "blow", "length": 1.0, "loop": True, "tracks": [
        {"path": "", "property": "localPosition.y", "keys": [
            {"time": 0, "value": [-0.2, 0, 0, 0]}, {"time": 1.0, "value": [-0.6, 0, 0, 0]}]},
        {"path": "", "property": "color.a", "keys": [
            {"time": 0, "value": [0.2, 0, 0, 0]}, {"time": 0.3, "value": [1, 0, 0, 0]}, {"time": 1.0, "value": [0, 0, 0, 0]}]}]}
    wind = node("wind_root", "Wind", (out_c[0], out_c[1] - 0.5, 0), active=False, children=[
        node("wind", "Air", (0, -0.2, 0), comps=[sprite(own("wind"), 30),
                                               comp("Animator", clips=[wind_clip], states=[{"name": "blow", "clip": "blow"}],
                                                    defaultState="blow")])])
    return node("view1", "View1", children=[
        node("shadow1", "Shadow", (0, INDOOR[1] - 0.82, 0), comps=[sprite("art:fx/dot", -1, [0, 0, 0, 0.12])],
             scale=[3.8, 0.12, 1]),
        still("indoor", "IndoorUnit", "indoor", 0, INDOOR + (0,)),
        coil, cover] + webs + [
        node("bag_spot", "BagSpot", bag_at + (0,), active=False, comps=[box(2.2, 1.0, trigger=True, presses=False)]),
        node("wrap_spot", "WrapSpot", box_c + (0,), active=False, comps=[box(0.6, 0.8, trigger=True, presses=False)]),
        hand("hand2a", (0.5, -0.9)), hand("hand3", (1.5, 0.4)),
        bag_old, bag_tool, bag_pull, wrap_old, wrap_tool, wrap_pull,
        drips("drips5", "Drips", (coil_c[0], coil_c[1] - ch / 2 - 0.05), cw * 0.9, 1.0),
        node("bag_away", "BagAway", (0, -3.2, 0)), node("wrap_away", "WrapAway", (1.6, -1.6, 0)),
        node("parts", "Parts", active=False, children=parts),
        node("places", "Places", active=False, children=places),
        hand("hand11", (-1.2, -2.75)), wind,
    ])


def view2():
    fx_, fy_, fr = FAN
    fan_c = outdoor((fx_, fy_))
    kx, ky, kw, kh = OCOIL
    coil_c = outdoor(centre(OCOIL))
    band_h = kh / BANDS / PPU
    bands, holders = [], []
    for i in range(BANDS):
        y = round(coil_c[1] + kh / PPU / 2 - band_h * (i + 0.5), 3)
        bands.append(node("band%d" % i, "Band%d" % i, (0, y - coil_c[1], 0), comps=[
            sprite(own("water_band"), 8, [1, 1, 1, 0]), disabled(box(kw / PPU, band_h, trigger=True, presses=False)),
            comp("ActionOnTriggerStay", Tip=ref("washer_tip"),
                 OnEnter=[{**bind("level", "EnableParticles", "Level20"), "arg": i}],
                 OnExit=[{**bind("level", "DisableParticles", "Level20"), "arg": i}])]))
        holders.append(drips("drips10_%d" % i, "Drips%d" % i, (coil_c[0], y - band_h / 2), kw / PPU * 0.8, 0.6, rate=10))
    return node("view2", "View2", active=False, children=[
        node("yard", "Yard", (0, 0.2, 0), comps=[sprite("art:bg/yard", -99)]),
        still("outdoor", "OutdoorUnit", "outdoor", 0, OUTDOOR + (0,)),
        node("fan", "Fan", fan_c + (0,), comps=[sprite(own("fan"), 2)], children=[
            surface("fan_grime", "FanGrime", "fan_grime", 3, tip="scrub_tip")]),
        node("ocoil", "Coil", coil_c + (0,), children=[
            surface("coil_dirt", "CoilDirt", "coil_dirt", 3, tip="washer_tip"),
            surface("coil_mud", "CoilMud", "coil_mud", 4, tip="scraper_tip"),
            still("dry_haze", "Haze", "dry_haze", 5),
            node("bands", "WaterBands", active=False, children=bands),
            node("mud_spots", "MudSpots", active=False, children=[
                node("mud_spot%d" % i, "Spot%d" % i, (0, y, 0), comps=[circle(0.3)]) for i, y in enumerate((0.7, 0, -0.7))]),
        ]),
        still("vent1", "FanGrille", "fan_grille", 6, fan_c + (0,)),
        still("vent2", "SideLouvre", "side_louvre", 6, coil_c + (0,)),
        surface("case_dust", "CaseDust", "case_dust", 8, tip="duster2_tip", pos=(0, OUTDOOR[1] + 0.1, 0)),
        node("case_spots", "CaseSpots", active=False, children=[
            node("case_spot%d" % i, "Spot%d" % i, (x, y, 0), comps=[circle(0.4)])
            for i, (x, y) in enumerate(((-1.0, 0.8), (1.0, 0.8), (-1.0, -0.6), (1.0, -0.6)))]),
        node("tray_rail", "TrayRail", (coil_c[0], -1.25, 0), children=[
            node("tray", "Tray", (WAIT_X, 0, 0), comps=[sprite(own("tray"), 9)], active=False)]),
        node("drips10", "Drips", children=holders),
        node("stars10", "Sparkles", (0, 0.4, 0), active=False, children=[sparkles("stars10_fx", spread=1.2, radius=0.8)]),
    ])


def level20():
    coil_c = indoor(centre(COIL))
    ocoil = outdoor(centre(OCOIL))
    fan_c = outdoor(FAN[:2])
    tools = [
        wiper("duster", "Duster", "duster1", ["coil_dust"], "Step2BDone", "duster_loop", (0, -0.9), Z2B, INDOOR_CLAMP),
        wiper("foamer", "Foamer", "foam1", ["coil_foam"], "Step4Done", "foam_loop", (0, -0.4), Z2B, INDOOR_CLAMP),
        wiper("shower", "Shower", "shower1", ["coil_rinse"], "Step5Done", "shower_loop", (0, -1.0), Z5, INDOOR_CLAMP,
              follow=False),
        wiper("duster2", "CaseDuster", "duster2", ["case_dust"], "Step7Done", "duster_loop", (0, -1.3), MAIN,
              OUTDOOR_CLAMP),
        wiper("scrub", "Scrub", "brush4", ["fan_grime"], "Step8Done", "brush_loop", (0.25, -1.1), Z8, OUTDOOR_CLAMP),
        wiper("scraper", "Scraper", "scraper1", ["coil_mud"], "Step9Done", "scraper_loop", (1.25, -1.55), Z9,
              OUTDOOR_CLAMP),
        wiper("washer", "Washer", "shower2", ["coil_dirt"], "Step10Done", "shower_loop", (1.25, -1.55), Z9,
              OUTDOOR_CLAMP),
    ]
    icons = [own("icon_cover"), own("icon_bag"), "art:icons/duster1", own("icon_wrap"), "art:icons/foam1",
             "art:icons/shower1", own("icon_bag"), own("icon_wrap"), "art:icons/duster2", "art:icons/brush4",
             "art:icons/scraper1", "art:icons/shower2", own("icon_filter")]
    parts = ["part1", "part2", "part3", "part4", "part5"]
    new_parts = ["new_fl", "new_fr", "new_pn", "new_lv"]
    f = {
        "levelName": "Level20", "Level_Icon": "art:level_art/level20", "Level_BG": "sound:music_level1",
        "ToolIcons": icons,
        "AllDrags": refs(["duster", "foamer", "shower", "duster2", "scrub", "scraper", "washer", "bag", "wrap",
                          "bag_pull", "wrap_pull"] + new_parts, "BasicDrag"),
        "AllSources": [ref("drips5", "AudioSource")],
        "AllScratches": refs(["coil_dust", "coil_foam", "coil_rinse", "fan_grime", "coil_dirt", "coil_mud", "case_dust"],
                             "ScratchCardManager"),
        "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "View1": ref("view1"), "View2": ref("view2"),
        "ZoomStep1": Z1,
        "AllOutlines": refs(parts, "OutlinePulse"), "PartsCol": refs(parts, "Collider2D"),
        "AllParts": refs(parts, "SpriteRenderer"), "WebHolders": refs(["web1", "web2"]),
        "TapSfx": ["sound:click", "sound:pop", "sound:click", "sound:click", "sound:pop"], "WhooshSfx": "sound:whoosh",
        "ZoomStep2A": Z2A, "ToolStep2A": ref("bag", "BasicDrag"), "Step2ACol": ref("bag_spot"), "Step2AHand": ref("hand2a"),
        "ZoomStep2B": Z2B, "ToolStep2B": ref("duster", "BasicDrag"),
        "ToolStep2BCameraFollow": ref("duster", "Vorn_CameraFollow"), "Step2BCol": ref("dust_spots"),
        "ZoomStep3": Z3, "ToolStep3": ref("wrap", "BasicDrag"), "Step3Col": ref("wrap_spot"), "Step3Hand": ref("hand3"),
        "ZoomStep4": Z2B, "ToolStep4": ref("foamer", "BasicDrag"),
        "ToolStep4BCameraFollow": ref("foamer", "Vorn_CameraFollow"),
        "ZoomStep5": Z5, "ToolStep5": ref("shower", "BasicDrag"),
        "ObjsEnable_5": [ref("coil_rinse")], "ObjsDisable_5": [ref("coil_foam"), ref("coil_grime")],
        "DropParticles": ref("drips5", "ParticleSystem"), "PlasticBagAnimator": ref("bag_old", "Animator"),
        "WaterLayer": ref("water_layer", "SpriteRenderer"), "WaterDrops": ref("drips5", "AudioSource"),
        "StarParticles_5": ref("stars5"),
        "PlasticBagOld": ref("bag_old"), "PlasticBag": ref("bag_pull", "BasicDrag"),
        "PlasticBagOutline": ref("bag_pull", "OutlinePulse"),
        "PlasticWrap1": ref("wrap_old"), "PlasticWrap2": ref("wrap_pull", "BasicDrag"),
        "PlasticWrap2Outline": ref("wrap_pull", "OutlinePulse"), "PlasticWrap2Anim": ref("wrap_pull", "Animator"),
        "ToolStep7": ref("duster2", "BasicDrag"), "ToolStep7CameraFollow": ref("duster2", "Vorn_CameraFollow"),
        "Step7Col": ref("case_spots"),
        "Vent1": ref("vent1"), "Vent2": ref("vent2"), "Frame": ref("tray"),
        "ZoomStep8": Z8, "ToolStep8": ref("scrub", "BasicDrag"), "ToolStep8CameraFollow": ref("scrub", "Vorn_CameraFollow"),
        "foam_E": ref("dry_haze_foam"),
        "ZoomStep9": Z9, "ToolStep9": ref("scraper", "BasicDrag"),
        "ToolStep9CameraFollow": ref("scraper", "Vorn_CameraFollow"), "Step9Col": ref("mud_spots"),
        "ZoomStep10": Z9, "ToolStep10": ref("washer", "BasicDrag"),
        "ToolStep10CameraFollow": ref("washer", "Vorn_CameraFollow"),
        "LayersEnable_10": [ref("bands")], "LayersDisable_10": [ref("dry_haze", "SpriteRenderer")],
        "WaterLayersCols_10": refs(["band%d" % i for i in range(BANDS)], "Collider2D"),
        "WaterLayersFadeOnComplete_10": refs(["band%d" % i for i in range(BANDS)], "SpriteRenderer"),
        "DropParticles_10": [{"particles": [ref("drips10_%d" % i, "ParticleSystem")]} for i in range(BANDS)],
        "StarParticles_10": ref("stars10"),
        "PartsHolder": ref("parts"), "PartsTarget": ref("places"),
        "PartDrags13": refs(new_parts, "BasicDrag"), "PartPlacers13": refs(["sensor_fl", "sensor_fr", "sensor_pn",
                                                                            "sensor_lv"], "Lvl20PlacePart"),
        "PartOutlines13": refs(new_parts, "OutlinePulse"), "totalAcParts": len(new_parts),
        "handTutLast": ref("hand11"), "WindAnim": ref("wind_root"),
    }
    v1 = view1()
    # The drips' loop sound rides on the indoor drips.
    for c in v1["children"]:
        if c.get("id") == "drips5":
            c["components"].append(audio_source("sound:water_loop", loop=True))
    v2 = view2()
    # A foam film on the outdoor coil that no step shows (the level hides it on its first frame).
    for c in v2["children"]:
        if c.get("id") == "ocoil":
            c["children"].append(still("dry_haze_foam", "FoamE", "coil_foam", 6, active=True, color=[1, 1, 1, 0.6]))
    del coil_c, ocoil, fan_c
    return node("level", "Level20", comps=[comp("Level20", **f)], children=[
        backdrop("art:bg/bedroom", (0, 0.2, 0)), v1, v2, node("tools", "Tools", children=tools)])


def outputs():
    out = {"assets/art/aircon/%s.json" % name: doc for name, doc in art().items()}
    out.update(backgrounds())
    out["assets/Levels/Level20.json"] = level20()
    return out


if __name__ == "__main__":
    main(outputs)

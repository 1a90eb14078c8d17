#!/usr/bin/env python3
"""Level 4, the leather boot: assets/Levels/Level4.json (Level4Updated, shipped) and Level4_Classic.json (Level4,
the first build, played by the tests), with their art under assets/art/boot/. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite, main, node,  # noqa: E402
                    pulse, ref, sprite, zoom)
from common import art_in, level_surface, variant_set  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import backdrop as common_backdrop  # noqa: E402

PPU = 200
W, H = 760, 720             # the boot's canvas: 3.8 x 3.6 world units
BOOT_Y = 0.5                # its centre; the HUD covers the top of the screen, the popup the bottom
TOOL_Y = -2.3               # tools stop here, tip on the boot's lower half
WAIT_X = 6.5                # off screen to the right
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-2.4, ClampY_H=2.6)
MAIN = zoom(0, 0.3, 4.0)
BOOT_SCALE = 1.15          # the boot fills three quarters of the screen's width at MainZoom


def px(x, y):
    """A point of the boot's canvas in the boot's local units."""
    return (round((x - W / 2) / PPU, 3), round((H / 2 - y) / PPU, 3), 0)


# ---------------------------------------------------------------- art

UPPER = [[190, 40], [420, 40], [432, 330], [480, 382], [616, 420], [702, 480], [722, 560], [178, 560], [172, 300]]


def silhouette(fill, name="boot"):
    """The boot's outline as layers filled with `fill` (a fill key and value): upper, sole, heel."""
    k, v = fill
    return [
        {"name": name + " upper", "shape": "polygon", "round": 18, "points": UPPER, k: v},
        {"name": name + " sole", "shape": "roundrect", "rect": [160, 556, 584, 52], "radius": 22, k: v},
        {"name": name + " heel", "shape": "rect", "rect": [172, 600, 170, 86], k: v},
    ]


def on_boot(fill, name):
    return silhouette(fill, name)


def art():
    a = {}
    a["boot"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a brown leather work boot, side view, toe to the right: laces, a collar, a thick sole",
                 "layers": [
        {"name": "upper", "shape": "polygon", "round": 18, "points": UPPER,
         "gradient": ["wood+12", "wood-10", "wood-30"], "outline": {"width": 10, "color": "wood-65"}},
        {"name": "toe cap", "shape": "polygon", "round": 16,
         "points": [[520, 396], [616, 420], [702, 480], [722, 560], [540, 560]],
         "gradient": ["wood+5", "wood-35"], "outline": {"width": 6, "color": "wood-60"}},
        {"name": "heel counter", "shape": "polygon", "round": 14,
         "points": [[172, 330], [260, 360], [290, 560], [178, 560]],
         "gradient": ["wood", "wood-35"], "outline": {"width": 6, "color": "wood-60"}},
        {"name": "collar", "shape": "roundrect", "rect": [182, 30, 250, 44], "radius": 18,
         "gradient": ["wood-30", "wood-50"], "outline": {"width": 6, "color": "wood-70"}},
        {"name": "tongue", "shape": "roundrect", "rect": [372, 20, 70, 120], "radius": 22,
         "gradient": ["wood+5", "wood-25"], "outline": {"width": 6, "color": "wood-60"}},
        {"name": "eyelets", "shape": "circle", "center": [404, 90], "radius": 10, "color": "steel+30",
         "outline": {"width": 4, "color": "graphite"}, "repeat": {"count": 6, "offset": [6, 48]}},
        {"name": "laces", "shape": "line", "points": [[380, 86], [430, 134]], "width": 10, "color": "#EADBC0",
         "outline": {"width": 3, "color": "wood-50"}, "repeat": {"count": 5, "offset": [6, 48]}},
        {"name": "stitching", "shape": "line", "points": [[186, 540], [720, 540]], "width": 5, "color": "#EADBC0/90"},
        {"name": "sole", "shape": "roundrect", "rect": [160, 556, 584, 52], "radius": 22,
         "gradient": ["graphite+20", "graphite-20"], "outline": {"width": 8, "color": "black/80"}},
        {"name": "sole tread", "shape": "rect", "rect": [190, 590, 530, 10],
         "fill": {"type": "stripes", "colors": ["graphite-30", "graphite+10"], "width": 14, "angle": 0}},
        {"name": "heel", "shape": "rect", "rect": [172, 600, 170, 86], "gradient": ["graphite", "graphite-30"],
         "outline": {"width": 8, "color": "black/80"}},
        {"name": "highlight", "shape": "ellipse", "center": [300, 200], "radii": [30, 110], "rotation": -6,
         "color": "purewhite/22"},
    ]}
    a["dust"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a grey film of dust on the boot",
                 "layers": [{"name": "film", "group": on_boot(("color", "dust+40/45"), "film")},
                            {"name": "specks", "group": on_boot(("fill", {
                                "type": "noise", "colors": ["dust", "steel"], "scale": 12, "threshold": 0.55,
                                "opacity": 0.7, "seed": 41}), "specks")}]}
    a["mud"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "dried mud splashed up the sole and the toe",
                "layers": [{"name": "mud", "group": [
                    {"name": "mud sole", "shape": "roundrect", "rect": [150, 470, 600, 220], "radius": 40,
                     "fill": {"type": "noise", "colors": ["mud", "mud-30"], "scale": 40, "octaves": 4,
                              "threshold": 0.28, "softness": 0.1, "opacity": 0.95, "seed": 42}},
                    {"name": "mud toe", "shape": "ellipse", "center": [620, 470], "radii": [110, 70],
                     "fill": {"type": "noise", "colors": ["mud+10", "mud-20"], "scale": 30, "threshold": 0.35,
                              "opacity": 0.9, "seed": 43}}]}]}
    a["stains"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "dark grease stains on the leather",
                   "layers": [{"name": "stains", "group": on_boot(("fill", {
                       "type": "noise", "colors": ["grease", "grime"], "scale": 55, "octaves": 4, "threshold": 0.45,
                       "softness": 0.1, "opacity": 0.85, "seed": 44}), "stains")}]}
    a["scuffs"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "pale scuffs that fade when the stains go",
                   "layers": [{"name": "scuff", "shape": "line", "points": [[250, 260], [330, 300]], "width": 16,
                               "color": "#E8D6B8/70", "repeat": {"count": 4, "offset": [90, 40], "rotation": 8}}]}
    a["marks"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white water marks and salt rings",
                  "layers": [{"name": "rings", "shape": "ring", "center": [300, 240], "inner": 34, "outer": 44,
                              "color": "purewhite/70", "repeat": {"count": 4, "offset": [100, 60], "scale": 1.15}},
                             {"name": "tide line", "group": on_boot(("fill", {
                                 "type": "noise", "colors": ["purewhite/70", "lightgrey/60"], "scale": 20,
                                 "threshold": 0.6, "opacity": 0.7, "seed": 45}), "tide")}]}
    a["wet"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the boot wet: drops and a sheen", "layers": [
        {"name": "sheen", "group": on_boot(("color", "sky+60/25"), "sheen")},
        {"name": "drops", "shape": "ellipse", "center": [260, 150], "radii": [10, 16], "color": "purewhite/75",
         "outline": {"width": 3, "color": "sky-10/60"}, "repeat": {"count": 6, "offset": [70, 50]}},
    ]}
    a["mould"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "green-grey mould furring the leather",
                  "layers": [{"name": "mould", "group": on_boot(("fill", {
                      "type": "noise", "colors": ["#7A8F5A", "#4E6440"], "scale": 34, "octaves": 4, "threshold": 0.35,
                      "softness": 0.1, "opacity": 0.9, "seed": 46}), "mould")},
                             {"name": "spores", "group": on_boot(("fill", {
                                 "type": "noise", "colors": ["#C9D6A8", "#9AB07A"], "scale": 8, "threshold": 0.62,
                                 "opacity": 0.8, "seed": 47}), "spores")}]}
    a["grime"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a dull grey cast over the leather",
                  "layers": [{"name": "cast", "group": on_boot(("color", "grime/35"), "cast")}]}
    a["foam"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white soap foam", "layers": [
        {"name": "foam", "group": on_boot(("color", "purewhite/92"), "base")},
        {"name": "bubbles", "group": on_boot(("fill", {"type": "bubbles", "colors": ["purewhite/90", "sky+40"],
                                                       "minRadius": 12, "maxRadius": 32, "density": 0.85}), "bubbles")}]}
    a["lather"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "brown lather the brush works up", "layers": [
        {"name": "lather", "group": on_boot(("color", "#CDB48F/90"), "base")},
        {"name": "bubbles", "group": on_boot(("fill", {"type": "bubbles", "colors": ["#E8DCC4/85", "mud+25"],
                                                       "minRadius": 8, "maxRadius": 22, "density": 0.8}), "bubbles")}]}
    a["polish"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a dull film of dark shoe polish",
                   "layers": [{"name": "polish", "group": on_boot(("color", "#3A2414/80"), "film")},
                              {"name": "smears", "group": on_boot(("fill", {
                                  "type": "noise", "colors": ["#24160C/70", "#5A3A20/60"], "scale": 26,
                                  "threshold": 0.5, "opacity": 0.8, "seed": 48}), "smears")}]}
    a["cream"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "leather cream: a rich warm tone",
                  "layers": [{"name": "cream", "group": silhouette(("color", "#8A4B1E/45"), "cream")[:1]}]}
    a["shine"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "polish: gloss streaks and sparkles", "layers": [
        {"name": "gloss", "shape": "ellipse", "center": [300, 220], "radii": [60, 150], "rotation": -8,
         "fill": {"type": "radial", "colors": ["purewhite/75", "purewhite/0"]}},
        {"name": "toe gloss", "shape": "ellipse", "center": [610, 470], "radii": [80, 30], "rotation": 18,
         "fill": {"type": "radial", "colors": ["purewhite/75", "purewhite/0"]}},
        {"name": "sparkles", "shape": "star", "points": 4, "center": [260, 130], "outer": 50, "inner": 9,
         "color": "purewhite", "outline": {"width": 3, "color": "yellow+20"},
         "repeat": {"count": 4, "offset": [120, 90], "scale": 0.85}},
    ]}
    a["gap"] = {"size": [320, 120], "pixelsPerUnit": PPU, "comment": "the sole come away from the toe: a dark gap",
                "layers": [{"name": "gap", "shape": "polygon", "round": 6,
                            "points": [[20, 50], [300, 30], [290, 70], [30, 80]], "color": "black/85",
                            "outline": {"width": 5, "color": "wood-60"}}]}
    a["glue_line"] = {"size": [320, 120], "pixelsPerUnit": PPU, "comment": "a bead of clear glue along the seam",
                      "layers": [{"name": "bead", "shape": "line", "points": [[24, 60], [160, 52], [296, 44]],
                                  "width": 22, "color": "#F4EFD8/95", "outline": {"width": 4, "color": "#BDB28A"}}]}
    a["tear"] = {"size": [170, 140], "pixelsPerUnit": PPU, "comment": "a ragged tear in the leather",
                 "layers": [{"name": "tear", "shape": "polygon", "round": 4,
                             "points": [[24, 30], [84, 16], [148, 36], [134, 84], [142, 118], [70, 126], [28, 100]],
                             "color": "#2A1A10", "outline": {"width": 6, "color": "wood-60"}}]}
    a["patch"] = {"size": [200, 170], "pixelsPerUnit": PPU, "shadow": True, "comment": "a leather patch, stitched round",
                  "layers": [{"name": "patch", "shape": "polygon", "round": 12,
                              "points": [[16, 30], [100, 12], [184, 34], [174, 146], [86, 158], [20, 136]],
                              "gradient": ["wood+20", "wood-15"], "outline": {"width": 7, "color": "wood-60"}},
                             {"name": "stitches", "shape": "line", "points": [[34, 44], [100, 30], [166, 48]],
                              "width": 4, "color": "#EADBC0"}]}
    a["heel_piece"] = {"size": [200, 120], "pixelsPerUnit": PPU, "shadow": True, "comment": "a rubber heel block",
                       "layers": [{"name": "heel", "shape": "roundrect", "rect": [10, 10, 180, 96], "radius": 10,
                                   "gradient": ["graphite+25", "graphite-25"], "outline": {"width": 8, "color": "black/80"}},
                                  {"name": "nails", "shape": "circle", "center": [40, 40], "radius": 7,
                                   "color": "steel+20", "repeat": {"count": 4, "offset": [40, 0]}}]}
    a["heel_slot"] = {"size": [200, 120], "pixelsPerUnit": PPU, "comment": "where the heel block goes: worn bare",
                      "layers": [{"name": "slot", "shape": "roundrect", "rect": [10, 10, 180, 96], "radius": 10,
                                  "color": "#9B7A55", "outline": {"width": 5, "color": "wood-50"}}]}
    a["glue_tube"] = {"size": [180, 420], "pixelsPerUnit": PPU, "shadow": True,
                      "comment": "a tube of shoe glue, nozzle down", "layers": [
        {"name": "tube", "group": [
            {"name": "body", "shape": "roundrect", "rect": [30, 20, 120, 280], "radius": 18,
             "gradient": ["yellow+30", "orange"]},
            {"name": "shoulder", "shape": "polygon", "points": [[30, 290], [150, 290], [110, 340], [70, 340]]},
            {"name": "nozzle", "shape": "polygon", "points": [[74, 336], [106, 336], [96, 410], [84, 410]],
             "color": "white"}], "outline": {"width": 8, "color": "orange-50"}},
        {"name": "crimp", "shape": "rect", "rect": [30, 20, 120, 26], "color": "steel"},
        {"name": "label", "shape": "roundrect", "rect": [46, 110, 88, 110], "radius": 10, "color": "purewhite/90"},
        {"name": "label mark", "shape": "star", "center": [90, 165], "outer": 30, "color": "red"},
    ]}
    a["cap"] = {"size": [120, 120], "pixelsPerUnit": PPU, "shadow": True, "comment": "the tube's red cap",
                "layers": [{"name": "cap", "shape": "roundrect", "rect": [30, 20, 60, 80], "radius": 14,
                            "gradient": ["red+20", "red-20"], "outline": {"width": 6, "color": "red-50"}}]}
    a["squeeze"] = {"size": [320, 460], "pixelsPerUnit": PPU, "comment": "the tube squeezed, a glue bead coming out",
                    "layers": [{"name": "tube", "include": "art:boot/glue_tube", "fit": [60, 0, 180, 400],
                                "rotation": 20},
                               {"name": "bead", "shape": "line", "points": [[150, 420], [280, 440]], "width": 18,
                                "color": "#F4EFD8/95", "outline": {"width": 3, "color": "#BDB28A"}}]}
    a["bottle"] = {"size": [260, 420], "pixelsPerUnit": PPU, "shadow": True, "comment": "an open bottle of shoe polish",
                   "layers": [{"name": "glass", "shape": "roundrect", "rect": [30, 120, 200, 290], "radius": 40,
                               "gradient": ["#5A3A20", "#24160C"], "outline": {"width": 8, "color": "black/80"}},
                              {"name": "neck", "shape": "rect", "rect": [90, 50, 80, 80], "color": "#3A2414",
                               "outline": {"width": 6, "color": "black/80"}},
                              {"name": "label", "shape": "roundrect", "rect": [56, 200, 148, 120], "radius": 12,
                               "color": "yellow+40"},
                              {"name": "label boot", "shape": "polygon", "points": [[90, 230], [130, 230], [134, 270],
                                                                                    [170, 282], [170, 300], [90, 300]],
                               "color": "wood-30"}]}
    a["holder"] = {"size": [420, 200], "pixelsPerUnit": PPU, "shadow": True, "comment": "a tin of leather cream on a tray",
                   "layers": [{"name": "tray", "shape": "roundrect", "rect": [10, 120, 400, 60], "radius": 18,
                               "gradient": ["steel+30", "steel-10"], "outline": {"width": 6, "color": "graphite"}},
                              {"name": "tin", "shape": "roundrect", "rect": [240, 40, 150, 90], "radius": 16,
                               "gradient": ["red+20", "red-25"], "outline": {"width": 6, "color": "red-55"}},
                              {"name": "cream", "shape": "ellipse", "center": [315, 46], "radii": [66, 14],
                               "color": "#C08040"}]}
    a["puddle"] = {"size": [900, 200], "pixelsPerUnit": PPU, "comment": "rinse water on the bench", "layers": [
        {"name": "puddle", "shape": "ellipse", "center": [450, 100], "radii": [420, 70],
         "fill": {"type": "radial", "colors": ["sky+30/75", "sky/0"]}},
        {"name": "glint", "shape": "ellipse", "center": [330, 80], "radii": [90, 12], "color": "purewhite/50"},
    ]}
    a["workshop"] = {"size": [300, 480], "pixelsPerUnit": 40,
                     "comment": "a cobbler's workshop: a tiled wall, a shelf of lasts, the bench the boot stands on",
                     "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 480], "gradient": ["#6E7F8C", "#4F5E6B"]},
        {"name": "tiles", "shape": "rect", "rect": [0, 0, 300, 330],
         "fill": {"type": "stripes", "colors": ["#667784", "#6E7F8C"], "width": 24, "angle": 90}, "opacity": 0.4},
        {"name": "shelf", "shape": "rect", "rect": [30, 120, 240, 8], "gradient": ["wood+30", "wood"]},
        {"name": "last 1", "shape": "ellipse", "center": [80, 110], "radii": [26, 10], "color": "wood-10"},
        {"name": "last 2", "shape": "ellipse", "center": [150, 110], "radii": [26, 10], "color": "wood+10"},
        {"name": "last 3", "shape": "ellipse", "center": [220, 110], "radii": [26, 10], "color": "wood-20"},
        {"name": "bench", "shape": "rect", "rect": [0, 320, 300, 160], "gradient": ["wood+5", "wood-35"]},
        {"name": "bench edge", "shape": "rect", "rect": [0, 316, 300, 8], "color": "wood+30"},
    ]}
    return a


# ---------------------------------------------------------------- shared pieces

art_ref = art_in("boot")


surface = level_surface(art_ref, brush_scale=2.0)


def follow_view(tool_node, view, pan=0.3):
    """The tool's camera follow held to its step's framing, panning a little either way."""
    (cx, cy, _), size = view["CameraPos"], view["CameraFOV"]
    return follow_over(tool_node, size, (cx - pan, cx + pan), (cy - pan, cy + pan))


def wiper(id_, name, art, surfaces, done_method, loop, x=WAIT_X, y=TOOL_Y, scale=TOOL_SCALE, view=MAIN):
    """A cleaning tool waiting off screen, its follow held to its step's framing."""
    return follow_view(common_wiper(id_, name, art, surfaces, [bind("level", done_method)], loop, (x, y, 0), scale,
                                    CLAMP), view)


def item(id_, name, art, x, y, w, h, extra=(), scale=1.0):
    """A carried item (glue tube, patch, heel block): drag, a solid collider, waiting off screen."""
    comps = [sprite(art_ref(art), 22), disabled(box(w, h)),
             comp("BasicDrag", canReturn=True, canDrag=False, **CLAMP)] + list(extra)
    return node(id_, name, (x, y, 0), comps, scale=scale)


def spot(id_, name, pos, w, h, active=True):
    return node(id_, name, pos, comps=[box(w, h, trigger=True, presses=False)], active=active)


def backdrop():
    # The bench top meets the boot's heel.
    return common_backdrop(art_ref("workshop"), (0, 0.52, 0))


def boot_base(children):
    return node("boot", "Boot", (0, BOOT_Y, 0), scale=BOOT_SCALE, children=[
        node("body", "Body", comps=[sprite(art_ref("boot"), 0)]),
    ] + children)


def stars_fx(id_="stars"):
    return node(id_, "Stars", (0, BOOT_Y + 0.6, 0), comps=[comp(
        "ParticleSystem", playOnStart=True, looping=False, duration=1.5, rateOverTime=0,
        bursts=[{"time": 0, "count": 40}], startLifetime={"min": 0.8, "max": 1.6},
        startSpeed={"min": 1.2, "max": 3.2}, startSize={"min": 0.08, "max": 0.2}, gravity=0.1,
        startColor=[1, 0.92, 0.45, 1], startColorMax=[1, 1, 1, 1], coneAngle=180, maxParticles=60)], active=False)


def outline_node(id_, name, art, pos, order, active=True):
    return node(id_, name, pos, comps=[hint_sprite(art_ref(art), order), pulse()], active=active)


def step_col(id_, name):
    return node(id_, name, (0, BOOT_Y, 0), comps=[box(3.8 * BOOT_SCALE, 3.6 * BOOT_SCALE, trigger=True, presses=False)], active=False)


GAP_POS = px(590, 548)      # the sole come away under the toe
TEAR_POS = px(330, 250)     # the tear on the quarter
HEEL_POS = px(257, 643)     # the heel block's place


RINSE_VIEW = zoom(0.4, -0.1, 3.4)
GLUE_VIEW = zoom(0.9, -0.4, 2.6)
STEP5_VIEW = zoom(0.6, -0.2, 3.0)
DAUB_VIEW = zoom(0.3, -0.1, 3.8)


# ---------------------------------------------------------------- Level4Updated (shipped)

def level4_updated():
    boot = boot_base([
        surface("shine", "Shine", "shine", 12, mode="Restore", active=False, tip="buff_tip"),
        surface("cream", "Cream", "cream", 11, mode="Restore", tip="creamer_tip"),
        node("scuffs", "Scuffs", comps=[sprite(art_ref("scuffs"), 3)]),
        surface("stains", "Stains", "stains", 4, tip="scrub_tip"),
        surface("marks", "Marks", "marks", 5, active=False, tip="sponge_tip"),
        surface("mud", "Mud", "mud", 7, tip="shower_tip"),
        surface("dust", "Dust", "dust", 8, tip="duster_tip"),
        outline_node("seam_hint", "SeamHint", "glue_line", GAP_POS, 9),
        outline_node("tear", "Tear", "tear", TEAR_POS, 9),
        spot("seam", "Seam", GAP_POS, 0.9, 0.35),
        spot("tear_place", "TearPlace", TEAR_POS, 0.5, 0.5),
    ])
    glue = item("glue", "Glue", "glue_tube", WAIT_X, -1.8, 0.6, 1.6, extra=[comp(
        "LevelGlue", targetObj=ref("seam"), tool_Real=ref("glue", "BasicDrag"), tool_Anim=ref("squeeze"),
        AnimComplete=[bind("level", "Step5Done")])], scale=0.7)
    glue["components"].append(disabled(comp("Vorn_CameraFollow", Tool=ref("glue", "BasicDrag"))))
    follow_view(glue, GLUE_VIEW)
    squeeze = node("squeeze", "Squeeze", (GAP_POS[0] * BOOT_SCALE - 0.3, BOOT_Y + GAP_POS[1] * BOOT_SCALE + 0.9, 0),
                   comps=[sprite(art_ref("squeeze"), 23)], active=False, scale=0.7)
    patch = item("patch", "Patch", "patch", WAIT_X, -1.8, 1.1, 0.9, extra=[comp(
        "PlaceItem", Tool=ref("patch", "BasicDrag"), Target=ref("tear_place"), Clip="sound:pop",
        OnComplete=[bind("level", "Step6Done")])], scale=0.9)
    creamer = wiper("creamer", "Creamer", "art:tools/sponge1", ["cream"], "Step7Done", "cloth_loop", x=0.9, y=0.25)
    holder = node("holder", "CreamHolder", (WAIT_X, TOOL_Y - 0.2, 0), comps=[sprite(art_ref("holder"), 19)],
                  children=[creamer])
    tools = [
        wiper("duster", "Duster", "art:tools/duster1", ["dust"], "Step1Done", "duster_loop"),
        wiper("shower", "Shower", "art:tools/shower1", ["mud"], "Step2Done", "shower_loop", view=RINSE_VIEW),
        wiper("scrub", "Scrub", "art:tools/brush3", ["stains"], "Step3Done", "brush_loop"),
        wiper("sponge", "Sponge", "art:tools/sponge1", ["marks"], "Step4Done", "cloth_loop"),
        glue, patch, holder,
        wiper("buff", "Buff", "art:tools/cloth1", ["shine"], "Step8Done", "cloth_loop"),
    ]
    icons = ["art:icons/" + n for n in ("duster1", "shower1", "brush3", "sponge1", "brush1", "cloth1", "sponge1",
                                        "cloth1")]
    cols = [step_col("col%d" % n, "Step%dCols" % n) for n in (1, 3, 8)]
    scratches = ["shine", "cream", "stains", "marks", "mud", "dust"]
    drags = ["duster", "shower", "scrub", "sponge", "glue", "patch", "creamer", "buff"]
    f = {
        "levelName": "Level4", "Level_Icon": "art:bg/level_4", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "Step1Cols": ref("col1"), "Step3Cols": ref("col3"), "Step8Cols": ref("col8"),
        "SRsToFade_3": [ref("scuffs", "SpriteRenderer")],
        "ObjsEnable_4": [ref("marks")], "ObjsDisable_4": [ref("scuffs")],
        "GlueIndication": ref("seam_hint", "OutlinePulse"), "TornPeiceIndication": ref("tear", "OutlinePulse"),
        "CreamHolder": ref("holder"),
        "ObjsEnable_8": [ref("shine")], "ObjsDisable_8": [ref("marks")],
    }
    framings = [MAIN, RINSE_VIEW, MAIN, MAIN, GLUE_VIEW, zoom(-0.1, 0.4, 2.8), MAIN, MAIN]
    for n, (tid, z) in enumerate(zip(drags, framings), start=1):
        f["ZoomStep%d" % n] = z
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        if n != 6:
            f["ToolStep%dCameraFollow" % n] = ref(tid, "Vorn_CameraFollow")
    return node("level", "Level4", comps=[comp("Level4Updated", **f)], children=[
        backdrop(), boot, node("tools", "Tools", children=tools), squeeze, stars_fx()] + cols)


# ---------------------------------------------------------------- Level4 (first build, with variants)

# Per variant step: (step, key, set field, follower field, the three variants' art, surfaces, done, loop).
SETS = [
    (1, "brush", "dusterUnlock", "ToolStep1Follower", ["brush3", "brush2", "brush6"], ["mould"], "Step1Done", "brush_loop"),
    (2, "foam", "foamUnlock", "ToolStep2Follower", ["foam2", "foam1", "insectspray"], ["foam"], "Step2Done", "foam_loop"),
    (3, "mixer", "foamMixUnlock", "ToolStep3Follower", ["brush2", "brush4", "brush7"], ["mix"], "Step3Done", "brush_loop"),
    (4, "shower", "showerUnlock", "ToolStep4Follower", ["shower2", "shower1", "blower1"], ["mix_erase"], "Step4Done", "shower_loop"),
    (11, "cloth", "clothUnlock", "ToolStep11Follower", ["cloth1", "sponge1", "duster1"], ["buff"], "Step11Done", "cloth_loop"),
]

# The dip, in the tools' frame: over the bottle's mouth, into it, down and up, then out over the boot.
DIP = [(0, -0.2), (0, -0.6), (0, -0.9), (0, TOOL_Y)]


def level4():
    spots = [(-0.5, 1.4), (0.4, 0.9), (-0.2, 0.2), (1.1, -0.5)]
    fungus = node("funguscols", "FungusCols", children=[
        node("fung%d" % i, "Spot%d" % i, (x, y, 0), comps=[
            circle(0.45, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("brush_0_tip"), ParticlePrefab=ref("spore_fx"))])
        for i, (x, y) in enumerate(spots)])
    mixcols = node("mixcols", "FoamCols3", children=[
        node("mixc%d" % i, "Spot%d" % i, (x, y, 0), comps=[
            circle(0.45, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("mixer_0_tip"), ParticlePrefab=ref("bubble_fx"))])
        for i, (x, y) in enumerate(spots)])
    boot = boot_base([
        node("gloss", "Gloss", comps=[sprite(art_ref("shine"), 1)], active=False),
        node("grime", "Grime", comps=[sprite(art_ref("grime"), 2)]),
        surface("mould", "Mould", "mould", 8, tip="brush_0_tip"),
        surface("foam", "Foam", "foam", 7, mode="Restore", tip="foam_0_tip"),
        surface("mix", "Mix", "lather", 6, mode="Restore", tip="mixer_0_tip"),
        surface("mix_erase", "MixE", "lather", 6, tip="shower_0_tip"),
        outline_node("gap", "Gap", "gap", GAP_POS, 9),
        surface("glue_line", "GlueLine", "glue_line", 10, mode="Restore", tip="tube_tip", pos=GAP_POS),
        outline_node("heel_slot", "HeelSlot", "heel_slot", HEEL_POS, 9),
        spot("heel_place", "HeelPlace", HEEL_POS, 0.6, 0.4),
        surface("polish", "Polish", "polish", 11, mode="Restore", tip="dauber_tip"),
        surface("buff", "Buff", "polish", 11, active=False, tip="cloth_0_tip"),
    ])
    tube = wiper("tube", "Tube", art_ref("glue_tube"), ["glue_line"], "Step7Done", "foam_loop", scale=0.6,
                 view=STEP5_VIEW)
    tube["children"][0]["transform"]["position"] = [0, -1.0, 0]   # the nozzle's end
    cap = node("cap", "Cap", (0, TOOL_Y - 0.62, 0), comps=[sprite(art_ref("cap"), 24)], active=False, scale=0.6)
    hand = node("hand", "Hand", (0.6, TOOL_Y + 0.2, 0), comps=[sprite("art:ui/hand", 40)], active=False, scale=0.8)
    heel = item("heel", "Heel", "heel_piece", WAIT_X, -1.9, 0.9, 0.55, extra=[comp(
        "PlaceItem", Tool=ref("heel", "BasicDrag"), Target=ref("heel_place"), Clip="sound:pop",
        OnComplete=[bind("level", "Step8Done")])])
    dauber = wiper("dauber", "Dauber", "art:tools/brush1", ["polish"], "Step10Done", "brush_loop", view=DAUB_VIEW)
    bottle = node("bottle", "Bottle", (WAIT_X, -1.55, 0), comps=[sprite(art_ref("bottle"), 18)], active=False, scale=0.8)
    targets = [node("dip%d" % i, "Dip%d" % i, (x, y, 0)) for i, (x, y) in enumerate(DIP)]
    tools = [tube, heel, dauber, bottle] + targets
    fields = {}
    icons = []
    drags = ["tube", "heel", "dauber"]
    for step, key, set_name, follow, arts, surfs, done, loop in SETS:
        ids, set_tools, fields[set_name] = variant_set(
            key, arts, surfs, lambda t, n, a: wiper(t, n, "art:tools/" + a, surfs, done, loop),
            sizes=(2.0, 2.5, 3.0), sep="_")
        tools += set_tools
        drags += ids
        fields["ToolStep%d" % step] = ref(ids[0], "BasicDrag")
        fields[follow] = ref(ids[0], "Vorn_CameraFollow")
        icons.append("art:icons/" + arts[0])
    icons[4:4] = ["art:icons/brush1", "art:icons/cloth1", "art:icons/brush1"]
    scratches = ["mould", "foam", "mix", "mix_erase", "glue_line", "polish", "buff"]
    f = {
        "levelName": "Level4", "Level_Icon": "art:bg/level_4", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "MainZoom": MAIN, "ZoomStep1": zoom(0, 0.4, 3.8), "ZoomStep2": zoom(0, 0.4, 3.9), "ZoomStep3": zoom(0, 0.4, 3.7),
        "FungusCols": ref("funguscols"),
        "FungusCollisionList": [ref("fung%d" % i, "PlayParticlesOnCollision") for i in range(len(spots))],
        "FoamCols": ref("foamcols"),
        "Foam": ref("foam", "SpriteRenderer"), "Mix": ref("mix"), "MixE": ref("mix_erase"), "FoamCols3": ref("mixcols"),
        "foamMixColList": [ref("mixc%d" % i, "PlayParticlesOnCollision") for i in range(len(spots))],
        "MudStep4": ref("rinsed"), "LayersToFade4": [ref("grime", "SpriteRenderer")],
        "ZoomStep5": STEP5_VIEW, "ToolStep7Cap": ref("cap"),
        "ToolStep7Indication": ref("gap", "OutlinePulse"), "ToolStep7": ref("tube", "BasicDrag"),
        "ToolStep7Follower": ref("tube", "Vorn_CameraFollow"), "CapOpen": "sound:pop",
        "ZoomStep8": zoom(-0.3, -0.3, 3.0), "ToolStep8": ref("heel", "BasicDrag"),
        "Indication8": ref("heel_slot", "OutlinePulse"), "Hand8": ref("hand"),
        "ZoomStep10": DAUB_VIEW, "ToolStep10": ref("dauber", "BasicDrag"),
        "ToolStep10Targets": [ref("dip%d" % i) for i in range(4)], "Tool10Bottle": ref("bottle"),
        "ToolStep10Follower": ref("dauber", "Vorn_CameraFollow"), "FoamLayer10": ref("polish"),
        "FoamCols10": ref("col10"), "LidOpen": "sound:tick", "ToolRub": "sound:splash",
        "FoamLayer11": ref("buff"), "FoamCols11": ref("col11"), "LayerDisable11": [ref("rinsed")],
        "LayerEnable11": ref("gloss"), "StarParticles": ref("stars"),
    }
    f.update(fields)
    fx = [node("spore_fx", "SporePuff", comps=[burst_fx((0.6, 0.7, 0.45, 1), 10)], active=False),
          node("bubble_fx", "BubblePuff", comps=[burst_fx((1, 1, 1, 1), 10)], active=False)]
    rinsed = node("rinsed", "Rinsed", children=[
        node("wet", "Wet", (0, BOOT_Y, 0), comps=[sprite(art_ref("wet"), 9)], scale=BOOT_SCALE),
        node("puddle", "Puddle", (0, BOOT_Y - 1.95, 0), comps=[sprite(art_ref("puddle"), -1)])], active=False)
    cols = [node("foamcols", "FoamCols", (0, BOOT_Y, 0), comps=[box(3.8 * BOOT_SCALE, 3.6 * BOOT_SCALE, trigger=True, presses=False)],
                 active=False), step_col("col10", "FoamCols10"), step_col("col11", "FoamCols11")]
    return node("level", "Level4", comps=[comp("Level4", **f)], children=[
        backdrop(), rinsed, boot, fungus, mixcols, node("tools", "Tools", children=tools), cap, hand] + fx + cols
        + [stars_fx()])


def outputs():
    out = {"assets/art/boot/%s.json" % name: doc for name, doc in art().items()}
    out["assets/Levels/Level4.json"] = level4_updated()
    out["assets/Levels/Level4_Classic.json"] = level4()
    return out


if __name__ == "__main__":
    main(outputs)

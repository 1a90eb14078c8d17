#!/usr/bin/env python3
"""Level 30, the garden birdbath (Level30): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level30.prefab, and its art under assets/art/birdbath/.
Written by generate.py.

An old stone birdbath stands on the lawn, overgrown: a green film of moss with tufts and clumps on it, and
caked mud round its foot. A stiff brush takes the moss off (the tufts vanish at its touch, the big clumps
tumble down), a scraper knocks the mud clods off, then foam, a rinse, a dry cloth, and last the basin is
filled with clean water from a watering can."""
from functools import partial
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, burst_fx, circle, comp, disabled,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, mud_clod, node, pulse, ref, refs,
                    sparkles, sprite, wiper, zoom)

own = art_in("birdbath")
surface = level_surface(own, brush_scale=3.2, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 200
W, H = 1000, 1100               # the birdbath's canvas: 5 x 5.5 units, centred on the world's origin
WAIT_X = 8                      # tools wait off screen to the right
TOOL_Y = -3.6                   # below the foot: a head sliding in meets no moss
TOOL_SCALE = 0.8

MAIN = zoom(0, 0.6, 5.4)
Z_WHOLE = zoom(0, 0.4, 5.0)     # the whole birdbath, for the moss, foam, rinse and dry
Z_FOOT = zoom(0, -1.0, 3.6)     # its column and foot, where the mud is caked
Z_BASIN = zoom(0, 1.2, 4.6)     # the basin, to be filled
CLAMP = dict(ClampX_L=-2.4, ClampX_H=2.4, ClampY_L=-2.7, ClampY_H=2.6)
CLAMP_FOOT = dict(ClampX_L=-1.8, ClampX_H=1.8, ClampY_L=-2.8, ClampY_H=0.6)
CLAMP_BASIN = dict(ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=1.6, ClampY_H=2.6)

# Moss: 31 small tufts first (they vanish at the brush's touch), then the big clumps (they tumble down).
TUFTS = ([(-2.0 + 0.4 * i, 2.3 - 0.12 * (i % 3)) for i in range(11)] +           # along the rim
         [(-1.7 + 0.42 * i, 1.45 + 0.1 * (i % 2)) for i in range(9)] +           # the bowl's side
         [(-0.45 + 0.45 * (i % 3), 0.7 - 0.6 * (i // 3)) for i in range(6)] +   # the column
         [(-1.4 + 0.7 * i, -2.05) for i in range(5)])                            # the foot
CLUMPS = [(-1.6, 2.05), (0.2, 2.15), (1.7, 1.9), (-0.9, 1.55), (1.0, 1.6), (0.35, 0.2), (-0.35, -0.9),
          (-1.1, -2.3), (1.2, -2.25)]
MUD = [(-1.3, -2.45), (-0.5, -2.3), (0.4, -2.5), (1.25, -2.35), (-0.4, -1.5), (0.4, -1.2), (-0.25, -0.5),
       (0.3, 0.25)]


noise = partial(common_noise, octaves=None)


def silhouette(name, fill, inset=0):
    """The birdbath's outline on its canvas (rim, bowl, column, foot), every part filled with `fill`."""
    i = inset
    parts = [
        {"shape": "polygon", "points": [[40 + i, 180], [960 - i, 180], [850 - i, 330], [640, 420 - i],
                                        [360, 420 - i], [150 + i, 330]], "round": 30},
        {"shape": "ellipse", "center": [500, 170], "radii": [470 - i, 110 - i]},
        {"shape": "roundrect", "rect": [370 + i, 400, 260 - 2 * i, 480], "radius": 50},
        {"shape": "roundrect", "rect": [220 + i, 860, 560 - 2 * i, 130], "radius": 40},
        {"shape": "roundrect", "rect": [150 + i, 960, 700 - 2 * i, 110 - i], "radius": 30},
    ]
    return [{"name": "%s %d" % (name, n), **p, **fill} for n, p in enumerate(parts)]


def on_bath(comment, layers):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment, "layers": layers}


def basin_inside(name, fill, inset=0):
    return {"name": name, "shape": "ellipse", "center": [500, 176], "radii": [420 - inset, 82 - inset], **fill}


def art():
    a = {}
    a["garden"] = {"size": [450, 800], "pixelsPerUnit": 50, "pivot": [0.5, 0.5],
                   "comment": "a garden: a pale sky, a hedge, a lawn with a flower bed and a paved path", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 450, 300], "gradient": ["sky+55", "sky+30"]},
        {"name": "hedge", "shape": "rect", "rect": [0, 220, 450, 160], "gradient": ["green-20", "green-40"]},
        {"name": "hedge top", "shape": "circle", "center": [20, 230], "radius": 36, "color": "green-20",
         "repeat": {"count": 8, "offset": [60, 0]}},
        {"name": "lawn", "shape": "rect", "rect": [0, 370, 450, 430], "gradient": ["green+25", "green"]},
        {"name": "path", "shape": "polygon", "points": [[170, 800], [280, 800], [250, 560], [200, 560]],
         "color": "lightgrey+20/80"},
        {"name": "flowers", "shape": "circle", "center": [40, 420], "radius": 9, "color": "pink",
         "repeat": {"count": 6, "offset": [14, 8]}},
        {"name": "flowers 2", "shape": "circle", "center": [350, 430], "radius": 9, "color": "yellow",
         "repeat": {"count": 6, "offset": [15, -6]}},
    ]}
    a["birdbath"] = on_bath("a stone birdbath: a wide round basin on a fluted column and a stepped foot", [
        {"name": "stone", "outline": {"width": 10, "color": "graphite+10"},
         "group": silhouette("stone", {"gradient": ["lightgrey+20", "steel+10"]})},
        basin_inside("inside", {"gradient": ["steel-10", "steel+25"]}),
        {"name": "rim shine", "shape": "line", "points": [[120, 230], [880, 230]], "width": 8,
         "color": "purewhite/60"},
        {"name": "flutes", "shape": "line", "points": [[420, 440], [420, 850]], "width": 8, "color": "steel",
         "repeat": {"count": 4, "offset": [52, 0]}},
        {"name": "step line", "shape": "line", "points": [[170, 965], [830, 965]], "width": 8, "color": "steel"},
        {"name": "bird", "shape": "ellipse", "center": [870, 120], "radii": [46, 30], "color": "blue+10",
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "bird head", "shape": "circle", "center": [910, 96], "radius": 20, "color": "blue+10",
         "outline": {"width": 5, "color": "graphite"}},
        {"name": "bird beak", "shape": "polygon", "points": [[926, 92], [950, 98], [926, 104]], "color": "orange"},
    ])
    a["moss_film"] = on_bath("a green film of moss and algae over the stone",
                             silhouette("moss", {"fill": noise(["green-35", "green-10"], 26, 0.25, 0.95, 301)}, 6))
    a["grime"] = on_bath("dark weather stains on the stone",
                         silhouette("grime", {"fill": noise(["grime", "grease"], 34, 0.5, 0.9, 302)}, 10))
    a["foam"] = on_bath("white soapy foam over the stone",
                        silhouette("foam", {"fill": {"type": "bubbles", "colors": ["purewhite/95", "sky+40"],
                                                     "minRadius": 10, "maxRadius": 26, "density": 0.95}}, 8))
    a["lather"] = on_bath("grey-brown foam full of the loosened dirt",
                          silhouette("lather", {"fill": {"type": "bubbles", "colors": ["dust+25/95", "grime"],
                                                         "minRadius": 10, "maxRadius": 24, "density": 0.95}}, 8))
    drop = {"radii": [13, 18], "color": "sky+50/95", "outline": {"width": 3, "color": "blue/60"}}
    a["wet"] = on_bath("water beads and a wet sheen on the clean stone",
                       silhouette("wet", {"color": "sky+30/45"}, 8) + [
                           {"name": "rim drops", "shape": "ellipse", "center": [130, 250], **drop,
                            "repeat": {"count": 8, "offset": [100, 8]}},
                           {"name": "column drops", "shape": "ellipse", "center": [420, 480], **drop,
                            "repeat": {"count": 4, "offset": [50, 100]}},
                           {"name": "foot drops", "shape": "ellipse", "center": [260, 930], **drop,
                            "repeat": {"count": 7, "offset": [80, 10]}}])
    a["water"] = on_bath("clear water in the basin with a blue shine",
                         [basin_inside("water", {"fill": {"type": "radial", "colors": ["sky+40", "blue+10"],
                                                          "center": [0.4, 0.4]}}, 6),
                          {"name": "ripples", "shape": "ring", "center": [420, 170], "inner": 40, "outer": 48,
                           "arc": [240, 330], "color": "purewhite/70", "repeat": {"count": 3, "offset": [90, 6]}}])
    a["tuft"] = mud_clod(0, ["green+10", "green-40"], "green-60", ["green-50", "green+30"], 303,
                         comment="a tuft of moss")
    a["clump"] = mud_clod(1, ["green-10", "green-55"], "green-70", ["grime", "green+20"], 304,
                          comment="a big clump of moss")
    a["mud"] = mud_clod(2, ["mud+20", "mud-30"], "mud-60", ["mud-45", "dust"], 305,
                        comment="a caked lump of dried garden mud")
    a["mud2"] = mud_clod(1, ["mud+10", "mud-35"], "mud-60", ["grime", "dust-20"], 306,
                         comment="a caked lump of dried garden mud")
    a["shadow"] = {"size": [1000, 200], "pixelsPerUnit": PPU, "comment": "the birdbath's soft shadow on the lawn",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [500, 100], "radii": [480, 80],
                               "fill": {"type": "radial", "colors": ["black/40", "black/0"]}}]}
    return a


# ---------------------------------------------------------------- the scene

def cleaner(id_, name, art, surfaces, done, loop, frame, clamp, tip_comps=()):
    """A cleaning tool waiting off screen below the foot, input off, its camera follow authored disabled."""
    n = wiper(id_, name, art, surfaces, done, loop, (WAIT_X, TOOL_Y, 0), TOOL_SCALE, clamp,
              collider=(1.2, 1.8, 0, 0.9), limit=0.7, tip_radius=0.25, tip_comps=tip_comps)
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(n, size, (cx, cx), (cy, cy))


def mud_scraper():
    """The scraper whose head knocks the mud clods off; its drawing wobbles at each knock."""
    tid = "scraper"
    return node(tid, "Scraper", (WAIT_X, TOOL_Y, 0), comps=[
        disabled(box(1.2, 1.8, offset=(0, 0.9))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(tid, "AudioSource"), **CLAMP_FOOT),
        audio_source("sound:scraper_loop", loop=True),
    ], children=[
        node(tid + "_art", "Art", comps=[sprite("art:tools/scraper2", 20)]),
        node(tid + "_head", "Head", comps=[
            circle(0.25),
            comp("Lvl30RemoveMud", MudParticles=ref("mud_fx"), ToolHead=ref(tid + "_art"),
                 Muds=refs(["mud%d" % i for i in range(len(MUD))], "SpriteRenderer"),
                 OnComplete=[bind("level", "MudRemovedStep2", "Level30")], Clips=["sound:pop", "sound:tick"])]),
    ], scale=TOOL_SCALE)


def piece(id_, name, art, pos, order, scale, hint=False, active_col=True):
    comps = [hint_sprite(art, order) if hint else sprite(art, order)]
    if hint:
        comps.append(pulse())
    col = circle(0.3, trigger=False)
    comps.append(col if active_col else disabled(col))
    return node(id_, name, (pos[0], pos[1], 0), comps=comps, scale=scale)


def spots(id_, name, points, tip, fx):
    return node(id_, name, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(0.45), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(points)])


def swap(id_, target):
    return node(id_, id_.title().replace("_", ""), comps=[comp("Activator", target=ref(target))])


def level30():
    lvl = lambda m: [bind("level", m, "Level30")]  # noqa: E731
    moss = ([piece("moss%d" % i, "Tuft%d" % i, own("tuft"), p, 8, 0.75) for i, p in enumerate(TUFTS)] +
            [piece("moss%d" % (len(TUFTS) + i), "Clump%d" % i, own("clump"), p, 9, 1.3)
             for i, p in enumerate(CLUMPS)])
    mud = [piece("mud%d" % i, "Mud%d" % i, own("mud" if i % 2 == 0 else "mud2"), p, 9, 1.2, hint=True,
                 active_col=False) for i, p in enumerate(MUD)]
    whole = [(-1.5, 2.1), (0, 2.2), (1.5, 2.0), (-0.9, 1.4), (0.9, 1.4), (0, 0.3), (0, -1.0), (-1.0, -2.3),
             (1.0, -2.3)]
    bath = node("birdbath", "Birdbath", children=[
        node("shadow", "Shadow", (0, -2.75, 0), comps=[sprite(own("shadow"), -1)]),
        node("stone", "Stone", comps=[sprite(own("birdbath"), 0)]),
        surface("water", "Water", "water", 1, mode="Restore", tip="can_tip", brush_scale=2.6),
        node("grime", "Grime", comps=[sprite(own("grime"), 3)]),
        surface("wet", "Wet", "wet", 4, tip="cloth_tip", active=False),
        surface("foam", "Foam", "foam", 5, mode="Restore", tip="foamer_tip"),
        surface("lather", "Lather", "lather", 5, tip="shower_tip", active=False),
        surface("moss_film", "MossFilm", "moss_film", 6, tip="brush_tip"),
        node("moss_holder", "Moss", children=moss),
        node("mud", "Mud", children=mud),
        spots("step1col", "MossSpots", whole, "brush_tip", "moss_fx"),
        spots("step5col", "RinseSpots", whole, "shower_tip", "drip_fx"),
        spots("step7col", "SplashSpots", [(-1.4, 2.0), (-0.5, 2.1), (0.5, 2.1), (1.4, 2.0)], "can_tip", "drip_fx"),
        # The foam loosens the stains: once it is on, foam and stains give way to the dirty lather.
        swap("lather_on", "lather"), swap("foam_off", "foam"), swap("grime_off", "grime"),
        {**sparkles("stars", (0, 0.5, 0), spread=1.4, radius=1.4), "active": False},
    ])
    brush = cleaner("brush", "Brush", "art:tools/brush2", ["moss_film"], lvl("Step1Done"), "brush_loop", Z_WHOLE,
                    CLAMP, tip_comps=[comp("Lvl30RemoveMoss", Moss=refs(["moss%d" % i for i in range(len(moss))],
                                                                        "SpriteRenderer"),
                                           ParticlePrefab=ref("moss_fx"), Clips="sound:pop")])
    foam = cleaner("foamer", "Foam", "art:tools/foam1", ["foam"],
                   lvl("Step4Done") + [bind("lather_on", "Activate", "Activator"),
                                       bind("foam_off", "Deactivate", "Activator"),
                                       bind("grime_off", "Deactivate", "Activator")], "foam_loop", Z_WHOLE, CLAMP)
    shower = cleaner("shower", "Shower", "art:tools/shower1", ["lather"], lvl("Step5Done"), "shower_loop", Z_WHOLE,
                     CLAMP)
    cloth = cleaner("cloth", "Cloth", "art:tools/cloth1", ["wet"], lvl("Step6Done"), "cloth_loop", Z_WHOLE, CLAMP)
    can = cleaner("can", "WateringCan", "art:tools/shower2", ["water"], lvl("Step7Done"), "water_loop", Z_BASIN,
                  CLAMP_BASIN)
    tools = node("tools", "Tools", children=[brush, mud_scraper(), foam, shower, cloth, can])
    fx = [node("moss_fx", "MossPuff", comps=[burst_fx((0.3, 0.55, 0.25, 1), 10)], active=False),
          node("mud_fx", "MudPuff", comps=[burst_fx((0.42, 0.31, 0.16, 1), 10)], active=False),
          node("drip_fx", "Drips", comps=[burst_fx((0.55, 0.8, 1, 1), 8)], active=False)]
    icons = ["art:icons/brush2", "art:icons/scraper2", "art:icons/foam1", "art:icons/shower1", "art:icons/cloth1",
             "art:icons/shower2"]
    f = {
        "levelName": "Level30", "Level_Icon": "art:level_art/level30", "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": refs(["brush", "scraper", "foamer", "shower", "cloth", "can"], "BasicDrag"),
        "AllSources": [], "AllScratches": refs(["moss_film", "foam", "lather", "wet", "water"], "ScratchCardManager"),
        "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "ZoomStep1": Z_WHOLE, "ToolStep1": ref("brush", "BasicDrag"), "MossHolder": ref("moss_holder"),
        "ToolStep1CameraFollow": ref("brush", "Vorn_CameraFollow"), "Step1Col": ref("step1col"),
        "ZoomStep2": Z_FOOT, "ToolStep2": ref("scraper", "BasicDrag"),
        "MudCols_2": [ref("mud%d" % i, "Collider2D") for i in range(len(MUD))],
        "MudOutlines_2": [ref("mud%d" % i, "OutlinePulse") for i in range(len(MUD))],
        "ZoomStep4": Z_WHOLE, "ToolStep4": ref("foamer", "BasicDrag"),
        "ToolStep4CameraFollow": ref("foamer", "Vorn_CameraFollow"),
        "ZoomStep5": Z_WHOLE, "ToolStep5": ref("shower", "BasicDrag"),
        "ToolStep5CameraFollow": ref("shower", "Vorn_CameraFollow"),
        "SRsToFade_5Out": [ref("lather", "SpriteRenderer")], "Step5Col": ref("step5col"),
        "ZoomStep6": Z_WHOLE, "ToolStep6": ref("cloth", "BasicDrag"),
        "ToolStep6CameraFollow": ref("cloth", "Vorn_CameraFollow"),
        "ObjsEnable_6": [ref("wet")], "ObjsDisable_6": [ref("lather")],
        "SRsToFade_6": [ref("wet", "SpriteRenderer")], "Stars_6": ref("stars"),
        "ZoomStep7": Z_BASIN, "ToolStep7": ref("can", "BasicDrag"),
        "ToolStep7CameraFollow": ref("can", "Vorn_CameraFollow"), "Step7Col": ref("step7col"),
    }
    return node("level", "Level30", comps=[comp("Level30", **f)], children=[
        backdrop(own("garden"), (0, 0.6, 0)), bath, tools] + fx)


def outputs():
    out = {"assets/art/birdbath/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level30.prefab"] = level30()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 33, the birdhouse (Level33): its template in the level pack,
assets/packs/level_prefabs_pack/Assets/BundledLevels/Level33.prefab, and its art under assets/art/birdhouse/.
Written by generate.py.

An old wooden birdhouse on its post in a garden: nine spiders are sprayed off, the cobwebs dusted, the fifty
twigs of an old nest raked off its roof and porch, the moss scraped, the dirt scrubbed, the droppings sponged;
then foam, a rinse, a wipe and a fresh coat of paint. The HUD goes, the camera frames the house and a little
bird comes to sit on the perch and sing."""
from functools import partial
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import noise as common_noise  # noqa: E402
from common import (art_in, audio_source, backdrop, bind, box, circle, comp, disabled,  # noqa: E402
                    follow_over, hint_sprite, level_surface, main, node, pulse, ref, refs, sparkles, sprite, wiper,
                    zoom)

own = art_in("birdhouse")
surface = level_surface(own, brush_scale=2.0, quality="Low")

PACK = "assets/packs/level_prefabs_pack"
PPU = 100
W, H = 340, 420                    # the house's front: 3.4 x 4.2 world units
HOUSE = (0, 0.2)                   # its centre
WAIT_X = 6.5
TOOL_Y = -1.2
TOOL_SCALE = 0.8
CLAMP = dict(ClampX_L=-2.0, ClampX_H=2.0, ClampY_L=-2.8, ClampY_H=3.0)

MAIN = zoom(0, 0.4, 5.2)
Z_HOUSE = zoom(0, 0.5, 4.6)
Z_ROOF = zoom(0, 1.2, 4.2)

# Nine spiders over the front, and fifty twigs: the old nest on the roof, sticking out of the hole and on the
# porch (world offsets from the house's centre, a rotation each).
# Clear of the spray's body where it comes to rest: a spider it touched there died before any touch.
SPIDERS = [(-1.1, 1.2), (0.2, 1.5), (1.1, 1.0), (-1.2, -0.2), (1.2, -0.4), (-0.8, -1.4), (0.8, -1.6),
           (-0.2, 0.4), (0.9, 0.3)]


def twigs():
    out = []
    for i in range(50):
        if i < 30:      # along both slopes of the roof
            t = (i % 15) / 14.0
            side = -1 if i < 15 else 1
            x = side * (0.15 + 1.55 * t)
            y = 2.45 - 1.05 * t + (0.12 if i % 2 else -0.05)
        elif i < 42:    # around the hole
            a = (i - 30) / 12.0 * 2 * math.pi
            x, y = 0.55 * math.cos(a), 0.75 + 0.5 * math.sin(a)
        else:           # on the porch
            x, y = -1.0 + (i - 42) * 0.29, -1.85 + (0.05 if i % 2 else -0.04)
        out.append((round(x, 3), round(y, 3), (i * 37) % 180 - 90))
    return out


noise = partial(common_noise, octaves=None)


def front_shape(name, fill, inset=0):
    """The house's front: a box with a pointed roof, on its canvas."""
    pts = [[20 + inset, 150], [W / 2, 10 + inset], [W - 20 - inset, 150], [W - 30 - inset, H - 10 - inset],
           [30 + inset, H - 10 - inset]]
    layer = {"name": name, "shape": "polygon", "points": pts, "round": 8}
    layer.update(fill)
    return layer


def on_front(comment, fill, extra=()):
    return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment,
            "layers": [front_shape("layer", fill, 14)] + list(extra)}


def bubbles(colors, lo, hi, density):
    return {"fill": {"type": "bubbles", "colors": list(colors), "minRadius": lo, "maxRadius": hi, "density": density}}


def art():
    a = {}
    a["garden"] = {"size": [700, 1200], "pixelsPerUnit": 100, "comment": "a garden: sky, a tree's leaves, a fence "
                   "and a lawn", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 700, 1200], "gradient": ["sky+45", "sky+15"]},
        {"name": "cloud", "shape": "ellipse", "center": [160, 160], "radii": [110, 40], "color": "purewhite/85",
         "repeat": {"count": 2, "offset": [360, 90]}},
        {"name": "leaves", "shape": "circle", "center": [620, 300], "radius": 170, "color": "green+15"},
        {"name": "leaves 2", "shape": "circle", "center": [520, 180], "radius": 110, "color": "green+30"},
        {"name": "fence", "shape": "rect", "rect": [0, 720, 700, 200], "color": "wood+35"},
        {"name": "pickets", "shape": "line", "points": [[30, 700], [30, 920]], "width": 26, "color": "wood+50",
         "repeat": {"count": 12, "offset": [60, 0]}},
        {"name": "lawn", "shape": "rect", "rect": [0, 900, 700, 300], "gradient": ["green+20", "green-10"]},
    ]}
    a["post"] = {"size": [80, 400], "pixelsPerUnit": PPU, "shadow": True, "comment": "the birdhouse's wooden post",
                 "layers": [{"name": "post", "shape": "rect", "rect": [10, 0, 60, 400],
                             "gradient": ["wood-10", "wood-35"], "outline": {"width": 4, "color": "wood-60"}}]}
    a["house"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True, "comment": "a wooden birdhouse seen from the "
                  "front: planks, a pointed roof, a round hole and a perch", "layers": [
        front_shape("body", {"gradient": ["wood+30", "wood"], "outline": {"width": 6, "color": "wood-55"}}),
        {"name": "planks", "shape": "line", "points": [[40, 200], [300, 200]], "width": 3, "color": "wood-35",
         "repeat": {"count": 4, "offset": [0, 50]}},
    ]}
    a["details"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the birdhouse's roof, hole, perch and porch, "
                    "over its front's layers", "layers": [
        {"name": "roof", "shape": "polygon", "points": [[0, 160], [W / 2, 0], [W, 160], [W - 18, 176], [W / 2, 26],
                                                         [18, 176]], "color": "red-10",
         "outline": {"width": 5, "color": "red-55"}},
        {"name": "hole", "shape": "circle", "center": [W / 2, 170], "radius": 44, "color": "graphite-30",
         "outline": {"width": 6, "color": "wood-55"}},
        {"name": "perch", "shape": "roundrect", "rect": [W / 2 - 10, 236, 20, 50], "radius": 8, "color": "wood-40"},
        {"name": "porch", "shape": "roundrect", "rect": [6, H - 26, W - 12, 22], "radius": 6, "color": "wood-45"}]}
    a["webs"] = on_front("cobwebs spun over the birdhouse", {"color": "#00000000"}, [
        {"name": "web", "shape": "ring", "center": [70, 170], "inner": 40, "outer": 44, "color": "purewhite/70",
         "repeat": {"count": 3, "scale": [0.6, 0.6], "origin": [70, 170]}},
        {"name": "threads", "shape": "line", "points": [[20, 120], [120, 220]], "width": 3, "color": "purewhite/70",
         "repeat": {"count": 3, "offset": [30, -10]}},
        {"name": "web 2", "shape": "ring", "center": [270, 330], "inner": 44, "outer": 48, "color": "purewhite/70",
         "repeat": {"count": 3, "scale": [0.6, 0.6], "origin": [270, 330]}},
        {"name": "threads 2", "shape": "line", "points": [[220, 290], [320, 380]], "width": 3,
         "color": "purewhite/70", "repeat": {"count": 3, "offset": [-30, 10]}},
        {"name": "haze", "shape": "polygon", "points": [[20, 150], [170, 20], [320, 150], [320, 410], [20, 410]],
         "color": "lightgrey/35"}])
    a["moss"] = on_front("green moss grown over the wood", {"fill": noise(["#4E7A2A", "#6C9A34"], 14, 0.45, 0.95, 331)})
    a["dirt"] = on_front("brown dirt and streaks", {"fill": noise(["mud", "mud+20"], 20, 0.35, 0.9, 332)})
    a["droppings"] = on_front("white bird droppings", {"color": "#00000000"}, [
        {"name": "drops", "shape": "ellipse", "center": [60, 230], "radii": [18, 12], "color": "purewhite",
         "outline": {"width": 3, "color": "lightgrey-20"}, "repeat": {"count": 5, "offset": [52, 34]}},
        {"name": "drops 2", "shape": "ellipse", "center": [280, 200], "radii": [14, 10], "color": "purewhite",
         "outline": {"width": 3, "color": "lightgrey-20"}, "repeat": {"count": 4, "offset": [-56, 50]}}])
    a["foam"] = on_front("white cleaning foam", bubbles(["purewhite/95", "sky+30"], 8, 18, 0.95))
    a["foam_faint"] = on_front("a thin soap film", bubbles(["purewhite/20", "sky+30/15"], 5, 10, 0.5))
    a["lather"] = on_front("grey foam full of loosened dirt", bubbles(["dust+20/95", "grime/90"], 8, 18, 0.95))
    a["drops"] = on_front("water beads on the clean wood", {"color": "sky+30/40"}, [
        {"name": "beads", "shape": "ellipse", "center": [60, 180], "radii": [10, 14], "color": "sky+50/95",
         "outline": {"width": 2, "color": "blue/60"}, "repeat": {"count": 8, "offset": [30, 26]}},
        {"name": "beads 2", "shape": "ellipse", "center": [280, 170], "radii": [9, 13], "color": "sky+50/95",
         "outline": {"width": 2, "color": "blue/60"}, "repeat": {"count": 8, "offset": [-30, 28]}}])
    a["paint"] = on_front("a fresh coat of bright blue paint", {"gradient": ["blue+35", "blue+5"]}, [
        {"name": "hearts", "shape": "circle", "center": [90, 330], "radius": 18, "color": "yellow",
         "repeat": {"count": 4, "offset": [54, 0]}}])
    a["spider"] = {"size": [100, 84], "pixelsPerUnit": PPU, "shadow": True, "comment": "a small black spider",
                   "layers": [{"name": "legs", "shape": "line", "points": [[8, 16], [34, 38], [66, 38], [92, 16]],
                               "width": 5, "color": "graphite", "repeat": {"count": 4, "offset": [0, 13]}},
                              {"name": "body", "shape": "ellipse", "center": [50, 50], "radii": [22, 25],
                               "color": "graphite-30"},
                              {"name": "head", "shape": "circle", "center": [50, 22], "radius": 12,
                               "color": "graphite"}]}
    a["twig"] = {"size": [120, 24], "pixelsPerUnit": PPU, "comment": "a dry twig from an old nest",
                 "layers": [{"name": "twig", "shape": "line", "points": [[6, 14], [60, 10], [114, 14]], "width": 8,
                             "color": "#8A6A3A"},
                            {"name": "branch", "shape": "line", "points": [[60, 10], [84, 2]], "width": 5,
                             "color": "#7A5A2E"}]}
    a["moss_bits"] = {"size": [40, 40], "pixelsPerUnit": PPU, "comment": "a bit of moss",
                      "layers": [{"name": "bit", "shape": "circle", "center": [20, 20], "radius": 14,
                                  "color": "#5E8A30"}]}
    a["bird"] = {"size": [180, 150], "pixelsPerUnit": PPU, "shadow": True, "comment": "a little blue tit on the "
                 "perch", "layers": [
        {"name": "tail", "shape": "polygon", "points": [[10, 96], [56, 80], [52, 112]], "color": "blue-20"},
        {"name": "body", "shape": "ellipse", "center": [92, 92], "radii": [52, 40], "gradient": ["yellow+20",
                                                                                                 "yellow-10"]},
        {"name": "wing", "shape": "ellipse", "center": [76, 84], "radii": [34, 22], "color": "blue"},
        {"name": "head", "shape": "circle", "center": [134, 56], "radius": 32, "color": "blue+10"},
        {"name": "cheek", "shape": "circle", "center": [140, 62], "radius": 16, "color": "purewhite"},
        {"name": "eye", "shape": "circle", "center": [146, 50], "radius": 5, "color": "graphite"},
        {"name": "beak", "shape": "polygon", "points": [[162, 54], [180, 60], [162, 66]], "color": "orange"},
        {"name": "feet", "shape": "line", "points": [[84, 128], [84, 148]], "width": 5, "color": "orange-30",
         "repeat": {"count": 2, "offset": [20, 0]}}]}
    icon = {"size": [256, 256], "pixelsPerUnit": 200}
    a["icon_twigs"] = {**icon, "comment": "HUD icon: the old nest's twigs", "layers": [
        {"include": own("twig"), "fit": [24, 60, 208, 60], "rotation": -20},
        {"include": own("twig"), "fit": [24, 120, 208, 60], "rotation": 15}]}
    return a


# ---------------------------------------------------------------- scene pieces

def spider(i, x, y):
    sid = "spider%d" % i
    hx, hy = HOUSE[0] + x, HOUSE[1] + y
    return node(sid, "Spider%d" % i, (hx, hy, 0), comps=[
        disabled(circle(0.28)),
        comp("PathAnimation", waypoints=[[0.2, 0.05, 0], [0, 0.12, 0], [-0.2, 0, 0], [0, 0, 0]], relative=True,
             autoplay=True, loops=-1, duration=3 + i % 3, ease="Linear", pathType="CatmullRom"),
        comp("CollisionActionHandler", triggerObject=ref("spray_tip"), isCockroach=True, changePosAction=True,
             jumpBeforeMove=True, jumpAmount=0.4, targetPos=[round(hx * 1.5, 3), -6.5, 0], changeRotAction=True,
             targetRotation=[0, 0, 200], animationDuration=0.8, fadeAfterReach=True, vibrationOnTrigger=True,
             onTriggerAction=[bind("level", "SpiderRemovedStep1", "Level33")],
             PlaySfx=[bind("level", "SpiderKillSfx", "Level33")])],
        children=[node(sid + "_art", "Art", comps=[hint_sprite(own("spider"), 12), pulse()])], scale=0.8)


def twig(i, x, y, rot):
    tid = "twig%d" % i
    hx, hy = HOUSE[0] + x, HOUSE[1] + y
    t = node(tid, "Twig%d" % i, (hx, hy, 0), comps=[
        disabled(circle(0.2)),
        comp("CollisionActionHandler", triggerObject=ref("rake_tip"), changePosAction=True, jumpBeforeMove=True,
             jumpAmount=0.3, targetPos=[round(hx * 1.8 + (1 if hx >= 0 else -1), 3), -6.5, 0],
             changeRotAction=True, targetRotation=[0, 0, 160], animationDuration=0.7, fadeAfterReach=True,
             onTriggerAction=[bind("level", "BrancheRemovedStep3", "Level33")])],
        children=[node(tid + "_art", "Art", comps=[hint_sprite(own("twig"), 11), pulse()])], scale=0.7)
    t["transform"]["rotation"] = [0, 0, rot]
    return t


def cleaner(id_, name, art, surfaces, done, loop, frame, extra_done=(), n=0):
    t = wiper(id_, name, art, surfaces, [bind("level", done, "Level33")] + list(extra_done), loop,
              (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP, collider=(1.1, 1.6, 0, 0.8), limit=0.7, tip_radius=0.22)
    (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
    return follow_over(t, size, (cx - 0.2, cx + 0.2), (round(cy - 0.3, 3), round(cy + 0.3, 3)))


def picker(id_, name, art, frame, clamp=CLAMP, follow=True):
    """A tool whose head touches pieces (no scratch work): the spray, the rake."""
    comps = [sprite(art, 20), disabled(box(1.0, 1.6, offset=(0, 0.8))),
             comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), **clamp),
             audio_source("sound:spray_loop" if id_ == "spray" else "sound:scraper_loop", loop=True)]
    if follow:
        (cx, cy, _), size = frame["CameraPos"], frame["CameraFOV"]
        comps.append(disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"), FOV=size, X_L=cx - 0.2,
                                   X_R=cx + 0.2, Y_L=round(cy - 0.3, 3), Y_H=round(cy + 0.3, 3))))
    return node(id_, name, (WAIT_X, TOOL_Y, 0), comps=comps,
                children=[node(id_ + "_tip", "Head", comps=[circle(0.26)])], scale=TOOL_SCALE)


def level33():
    hx, hy = HOUSE
    house = node("house", "House", (hx, hy, 0), children=[
        node("post", "Post", (0, -3.9, 0), comps=[sprite(own("post"), -2)]),
        node("body", "Body", comps=[sprite(own("house"), 0)]),
        node("details", "Details", comps=[sprite(own("details"), 7)]),
        surface("paint", "Paint", "paint", 1, mode="Restore", tip="roller_tip"),
        surface("dirt", "Dirt", "dirt", 2, tip="brush_tip"),
        surface("moss", "Moss", "moss", 3, tip="scraper_tip"),
        surface("droppings", "Droppings", "droppings", 4, tip="sponge_tip"),
        surface("webs", "Webs", "webs", 5, tip="duster_tip"),
        surface("foam", "Foam", "foam", 6, mode="Restore", tip="foamer_tip"),
        node("foam_e", "FoamFilm", comps=[sprite(own("foam_faint"), 6)]),
        surface("lather", "Lather", "lather", 6, tip="shower_tip", active=False),
        surface("drops", "Drops", "drops", 6, tip="wiper_tip", active=False),
        node("moss_bits", "MossBits", (0, 0.5, 0), active=False, comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=6, sprite=own("moss_bits"),
            startLifetime={"min": 0.8, "max": 1.2}, startSpeed={"min": 0.2, "max": 0.6},
            startSize={"min": 0.1, "max": 0.2}, gravity=0.6, radius=1.2, startColor=[1, 1, 1, 1],
            startColorMax=[1, 1, 1, 1], maxParticles=12, sortingOrder=8)]),
        node("foam_col", "FoamPuffs", (0, 0.4, 0), active=False, comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=5, sprite="art:fx/bubble",
            startLifetime={"min": 0.8, "max": 1.4}, startSpeed={"min": 0.1, "max": 0.3},
            startSize={"min": 0.1, "max": 0.2}, gravity=-0.2, radius=1.3, startColor=[1, 1, 1, 0.8],
            startColorMax=[1, 1, 1, 1], maxParticles=10, sortingOrder=9)]),
        node("bird", "Bird", (0.15, 0.3, 0), active=False, scale=0.6, comps=[
            sprite(own("bird"), 14), audio_source("sound:chirp"),
            comp("Lvl33BeakSfx", Source=ref("bird", "AudioSource")),
            comp("Animator", clips=[{"name": "idle", "length": 1.2, "loop": True, "tracks": [
                {"path": "", "property": "localEulerAngles.z", "keys": [
                    {"time": 0, "value": [0, 0, 0, 0]}, {"time": 0.3, "value": [8, 0, 0, 0]},
                    {"time": 0.6, "value": [0, 0, 0, 0]}, {"time": 1.2, "value": [0, 0, 0, 0]}]}],
                "events": [{"time": 0.3, "method": "PlayBeakSfx"}]}],
                 states=[{"name": "idle", "clip": "idle"}], defaultState="idle")], children=[
            sparkles("stars", (-0.5, 0.6, 0), spread=1.0, radius=0.7)]),
        node("spiders", "Spiders", (-hx, -hy, 0), children=[spider(i, x, y) for i, (x, y) in enumerate(SPIDERS)]),
        node("twigs", "Twigs", (-hx, -hy, 0), children=[twig(i, x, y, r) for i, (x, y, r) in enumerate(twigs())]),
        node("switches", "Switches", children=[
            node("sw_" + t, "Switch_" + t, comps=[comp("Activator", target=ref(t))])
            for t in ("foam", "lather", "drops")]),
    ])
    spray = picker("spray", "Spray", "art:tools/insectspray", Z_HOUSE, follow=False)
    duster = cleaner("duster", "Duster", "art:tools/duster1", ["webs"], "Step2Done", "duster_loop", Z_HOUSE)
    rake = picker("rake", "Rake", "art:tools/scraper2", Z_ROOF)
    scraper = cleaner("scraper", "Scraper", "art:tools/scraper1", ["moss"], "Step4Done", "scraper_loop", Z_HOUSE)
    brush = cleaner("brush", "Brush", "art:tools/brush1", ["dirt"], "Step5Done", "brush_loop", Z_HOUSE)
    sponge = cleaner("sponge", "Sponge", "art:tools/sponge1", ["droppings"], "Step6Done", "sponge_loop", Z_HOUSE)
    foamer = cleaner("foamer", "Foamer", "art:tools/foam1", ["foam"], "Step7Done", "foam_loop", Z_HOUSE,
                     [bind("sw_foam", "Deactivate", "Activator"), bind("sw_lather", "Activate", "Activator")])
    shower = cleaner("shower", "Shower", "art:tools/shower1", ["lather"], "Step8Done", "shower_loop", Z_HOUSE,
                     [bind("sw_lather", "Deactivate", "Activator"), bind("sw_drops", "Activate", "Activator")])
    wiper_t = cleaner("wiper", "Wiper", "art:tools/wiper1", ["drops"], "Step9Done", "wiper_loop", Z_HOUSE,
                      [bind("sw_drops", "Deactivate", "Activator")])
    roller = cleaner("roller", "Roller", "art:tools/paint1", ["paint"], "Step10Done", "paint_loop", Z_HOUSE)
    tools = [spray, duster, rake, scraper, brush, sponge, foamer, shower, wiper_t, roller]
    ids = ["spray", "duster", "rake", "scraper", "brush", "sponge", "foamer", "shower", "wiper", "roller"]
    icons = ["art:icons/insectspray", "art:icons/duster1", own("icon_twigs"), "art:icons/scraper1",
             "art:icons/brush1", "art:icons/sponge1", "art:icons/foam1", "art:icons/shower1", "art:icons/wiper1",
             "art:icons/paint1"]
    f = {"levelName": "Level33", "Level_Icon": "art:level_art/level33", "Level_BG": "sound:music_level2",
         "ToolIcons": icons, "AllDrags": refs(ids, "BasicDrag"), "AllSources": [],
         "AllScratches": refs(["webs", "moss", "dirt", "droppings", "foam", "lather", "drops", "paint"],
                              "ScratchCardManager"),
         "MainZoom": MAIN, "foamMix_R": ref("foam"), "foamMix_E": ref("foam_e"),
         "AllSpidersCols": refs(["spider%d" % i for i in range(len(SPIDERS))], "Collider2D"),
         "AllSpidersOutlines": refs(["spider%d_art" % i for i in range(len(SPIDERS))], "OutlinePulse"),
         "spidersTotal": len(SPIDERS), "insectKillSfx": "sound:tick",
         "AllBranchesCols": refs(["twig%d" % i for i in range(50)], "Collider2D"),
         "AllBranchesOutlines": refs(["twig%d_art" % i for i in range(50)], "OutlinePulse"),
         "branchesTotal": 50, "branchesHitSfx": "sound:click",
         "moseObj": ref("moss_bits"), "foamMixCol": ref("foam_col"),
         "BirdSfx": ref("bird"), "BirdIdle": ref("bird", "Animator")}
    for n, tid in enumerate(ids, start=1):
        f["ZoomStep%d" % n] = Z_ROOF if n == 3 else Z_HOUSE
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        if n > 1:
            f["step%dCamFollow" % n] = ref(tid, "Vorn_CameraFollow")
    return node("level", "Level33", comps=[comp("Level33", **f)], children=[
        backdrop(own("garden"), (0, 0, 0)), house, node("tools", "Tools", children=tools)])


def outputs():
    out = {"assets/art/birdhouse/%s.json" % name: doc for name, doc in art().items()}
    out[PACK + "/Assets/BundledLevels/Level33.prefab"] = level33()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 5, the trophy: assets/Levels/Level5.json (Level5Updated, shipped) and Level5_Classic.json (Level5, the
first build, played by the tests), with their art under assets/art/trophy/. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (bind, box, burst_fx, circle, comp, find_comp, main, mud_clod, node, ref,  # noqa: E402
                    sprite, zoom)
from common import art_in, level_surface, variant_set  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import backdrop as common_backdrop  # noqa: E402

PPU = 200
W, H = 640, 1000            # the trophy's canvas: 3.2 x 5 world units
TROPHY_Y = 0.45             # its centre; the HUD covers the top of the screen, the popup the bottom
TOOL_Y = -2.2               # tools stop here, tip on the trophy's lower half
WAIT_X = 6.5                # off screen to the right
TOOL_SCALE = 0.75
CLAMP = dict(ClampX_L=-1.9, ClampX_H=1.9, ClampY_L=-2.4, ClampY_H=2.9)
MAIN = zoom(0, 0.4, 4.4)
CLASSIC_MAIN = zoom(0, 0.4, 4.0)  # the first build's step 2 frames it as set: the trophy fills 71 % of the width


# ---------------------------------------------------------------- art

def silhouette(fill, name="trophy"):
    """The trophy's outline as layers filled with `fill` (a fill key and value): cup, handles, stem, base."""
    k, v = fill
    return [
        {"name": name + " cup", "shape": "polygon", "round": 14, k: v,
         "points": [[120, 70], [520, 70], [500, 260], [450, 420], [380, 520], [260, 520], [190, 420], [140, 260]]},
        {"name": name + " left handle", "shape": "ring", "center": [130, 210], "inner": 48, "outer": 82,
         "arc": [180, 360], k: v},
        {"name": name + " right handle", "shape": "ring", "center": [510, 210], "inner": 48, "outer": 82,
         "arc": [0, 180], k: v},
        {"name": name + " stem", "shape": "polygon", "round": 8, k: v,
         "points": [[280, 515], [360, 515], [350, 700], [410, 760], [230, 760], [290, 700]]},
        {"name": name + " base", "shape": "roundrect", "rect": [150, 760, 340, 200], "radius": 18, k: v},
    ]


def on_trophy(fill, name):
    """One dirt layer the shape of the trophy."""
    return silhouette(fill, name)


def art():
    a = {}
    gold = ("gradient", ["yellow+55", "yellow", "orange-8"])
    a["trophy"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                   "comment": "a gold cup on a wooden plinth, handles on both sides, a star on the cup", "layers": [
        {"name": "gold", "outline": {"width": 10, "color": "orange-45"}, "group":
            silhouette(gold)[:4]},
        {"name": "plinth", "shape": "roundrect", "rect": [150, 760, 340, 200], "radius": 18,
         "gradient": ["wood+10", "wood-25"], "outline": {"width": 10, "color": "wood-60"}},
        {"name": "plate", "shape": "roundrect", "rect": [215, 820, 210, 80], "radius": 10,
         "gradient": ["yellow+60", "yellow+10"], "outline": {"width": 5, "color": "orange-40"}},
        {"name": "plate text", "shape": "line", "points": [[245, 850], [395, 850]], "width": 8, "color": "orange-40"},
        {"name": "plate text 2", "shape": "line", "points": [[265, 872], [375, 872]], "width": 6, "color": "orange-40"},
        {"name": "rim", "shape": "ellipse", "center": [320, 78], "radii": [200, 22], "gradient": ["yellow+70", "orange"],
         "outline": {"width": 6, "color": "orange-45"}},
        {"name": "star", "shape": "star", "center": [320, 270], "outer": 88, "inner": 38, "round": 6,
         "gradient": ["purewhite", "yellow+40"], "outline": {"width": 6, "color": "orange-35"}},
        {"name": "band", "shape": "rect", "rect": [180, 420, 280, 14], "color": "orange-15", "opacity": 0.8},
        {"name": "highlight", "shape": "ellipse", "center": [210, 230], "radii": [26, 120], "rotation": 8,
         "color": "purewhite/55"},
    ]}
    a["tarnish"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "dark tarnish and grime all over the trophy",
                    "layers": [{"name": "tarnish", "group": on_trophy(("fill", {
                        "type": "noise", "colors": ["grime", "grease"], "scale": 60, "octaves": 4, "threshold": 0.3,
                        "softness": 0.12, "opacity": 0.85, "seed": 51}), "tarnish")}]}
    a["tarnish_light"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "what is left of the tarnish after a brushing",
                          "layers": [{"name": "stains", "group": on_trophy(("fill", {
                              "type": "noise", "colors": ["dust", "grime"], "scale": 45, "octaves": 3, "threshold": 0.55,
                              "softness": 0.1, "opacity": 0.6, "seed": 52}), "stains")}]}
    a["dust"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a grey film of dust on the trophy",
                 "layers": [{"name": "film", "group": on_trophy(("color", "dust+35/80"), "film")},
                            {"name": "specks", "group": on_trophy(("fill", {
                                "type": "noise", "colors": ["dust", "steel"], "scale": 12, "threshold": 0.55,
                                "opacity": 0.7, "seed": 53}), "specks")}]}
    a["lather"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "brown lather the brush works up",
                   "layers": [{"name": "lather", "group": on_trophy(("color", "#CDB48F/90"), "base")},
                              {"name": "bubbles", "group": on_trophy(("fill", {
                                  "type": "bubbles", "colors": ["#E8DCC4/85", "mud+25"], "minRadius": 8,
                                  "maxRadius": 24, "density": 0.8}), "bubbles")}]}
    a["foam"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white soap foam",
                 "layers": [{"name": "foam", "group": on_trophy(("color", "purewhite/92"), "base")},
                            {"name": "bubbles", "group": on_trophy(("fill", {
                                "type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 12,
                                "maxRadius": 34, "density": 0.85}), "bubbles")}]}
    a["shine"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "polish: gloss streaks and sparkles", "layers": [
        {"name": "gloss", "shape": "ellipse", "center": [250, 220], "radii": [70, 170], "rotation": 10,
         "fill": {"type": "radial", "colors": ["purewhite/80", "purewhite/0"]}},
        {"name": "base gloss", "shape": "ellipse", "center": [215, 860], "radii": [26, 70],
         "fill": {"type": "radial", "colors": ["purewhite/45", "purewhite/0"]}},
        {"name": "sparkles", "shape": "star", "points": 4, "center": [190, 140], "outer": 60, "inner": 10,
         "color": "purewhite", "outline": {"width": 3, "color": "yellow+20"},
         "repeat": {"count": 4, "offset": [90, 130], "scale": 0.85}},
        {"name": "sparkles 2", "shape": "star", "points": 4, "center": [470, 180], "outer": 46, "inner": 8,
         "color": "purewhite", "outline": {"width": 3, "color": "sky+30"}, "repeat": {"count": 3, "offset": [-40, 200]}},
    ]}
    a["wet"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the trophy wet: drops and a sheen", "layers": [
        {"name": "sheen", "group": on_trophy(("color", "sky+60/25"), "sheen")},
        {"name": "drops", "shape": "ellipse", "center": [200, 150], "radii": [10, 16], "color": "purewhite/75",
         "outline": {"width": 3, "color": "sky-10/60"}, "repeat": {"count": 6, "offset": [48, 62]}},
        {"name": "drops 2", "shape": "ellipse", "center": [430, 120], "radii": [9, 14], "color": "purewhite/75",
         "outline": {"width": 3, "color": "sky-10/60"}, "repeat": {"count": 5, "offset": [-30, 80]}},
    ]}
    a["webs"] = {"size": [W + 200, H], "pixelsPerUnit": PPU, "comment": "cobwebs strung over the cup and its handles",
                 "layers": [
        {"name": "web %d" % i, "group": [
            {"name": "spokes", "shape": "line", "points": [[cx - 150, cy - 120], [cx + 150, cy + 120]], "width": 4,
             "color": "lightgrey/85", "repeat": {"count": 4, "rotation": 45}},
            {"name": "threads", "shape": "ring", "center": [cx, cy], "inner": 36, "outer": 42, "color": "lightgrey/80",
             "repeat": {"count": 4, "scale": 1.6}},
        ]} for i, (cx, cy) in enumerate([(240, 200), (560, 330), (300, 560), (620, 720)])
    ] + [{"name": "dust threads", "shape": "line", "points": [[80, 90], [400, 60], [760, 140]], "width": 5,
          "color": "lightgrey/70"}]}
    a["puddle"] = {"size": [900, 200], "pixelsPerUnit": PPU, "comment": "water on the floor", "layers": [
        {"name": "puddle", "shape": "ellipse", "center": [450, 100], "radii": [420, 70],
         "fill": {"type": "radial", "colors": ["sky+30/75", "sky/0"]}},
        {"name": "glint", "shape": "ellipse", "center": [330, 80], "radii": [90, 12], "color": "purewhite/50"},
    ]}
    a["wet_dirt"] = {"size": [900, 200], "pixelsPerUnit": PPU, "comment": "muddy water run off onto the floor",
                     "layers": [
        {"name": "dirty water", "shape": "ellipse", "center": [450, 100], "radii": [420, 70],
         "fill": {"type": "radial", "colors": ["mud+20/80", "mud/0"]}},
        {"name": "grit", "shape": "ellipse", "center": [450, 100], "radii": [360, 50],
         "fill": {"type": "noise", "colors": ["mud-20", "grime"], "scale": 18, "threshold": 0.5, "opacity": 0.6}},
    ]}
    for i in range(3):
        a["mud_%d" % (i + 1)] = mud_clod(i, ["mud+30", "mud", "mud-30"], "mud-55", ["dust-20", "mud-40"], 60 + i)
    a["room"] = {"size": [300, 480], "pixelsPerUnit": 40,
                 "comment": "a trophy cabinet: panelled wall, side shelves with small prizes, the counter it stands on",
                 "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 480], "gradient": ["#3C5A7A", "#2C4460"]},
        {"name": "panels", "shape": "rect", "rect": [0, 0, 300, 480],
         "fill": {"type": "stripes", "colors": ["#35506E", "#3C5A7A"], "width": 30, "angle": 0}, "opacity": 0.5},
        {"name": "left shelf", "shape": "rect", "rect": [40, 168, 52, 6], "gradient": ["sky+70/90", "sky+30/70"]},
        {"name": "right shelf", "shape": "rect", "rect": [208, 168, 52, 6], "gradient": ["sky+70/90", "sky+30/70"]},
        {"name": "small cup", "shape": "polygon", "points": [[54, 140], [78, 140], [72, 158], [60, 158]], "round": 2,
         "gradient": ["steel+40", "steel"], "outline": {"width": 2, "color": "graphite"}},
        {"name": "small cup foot", "shape": "rect", "rect": [58, 158, 16, 10], "color": "wood-20"},
        {"name": "medal", "shape": "circle", "center": [234, 154], "radius": 10, "color": "orange+20",
         "outline": {"width": 2, "color": "orange-30"}},
        {"name": "ribbon", "shape": "polygon", "points": [[227, 130], [241, 130], [238, 146], [230, 146]], "color": "red"},
        {"name": "counter", "shape": "rect", "rect": [0, 330, 300, 150], "gradient": ["wood+5", "wood-35"]},
        {"name": "counter edge", "shape": "rect", "rect": [0, 326, 300, 8], "color": "wood+30"},
    ]}
    return a


# ---------------------------------------------------------------- shared pieces

art_ref = art_in("trophy")


surface = level_surface(art_ref, brush_scale=2.0)


def wiper(id_, name, art_name, surfaces, done_method, loop, x=WAIT_X):
    return common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done_method)], loop,
                        (x, TOOL_Y, 0), TOOL_SCALE, CLAMP)


def scraper(id_, name, art_name, head_comps=(), follow=False):
    """A scraper: its head knocks the pieces off (no surface of its own)."""
    return common_wiper(id_, name, "art:tools/" + art_name, None, (), "scraper_loop", (WAIT_X, TOOL_Y, 0),
                        TOOL_SCALE, CLAMP, collider=(1.2, 1.8, 0, 0.9), tip="Head", tip_comps=head_comps,
                        follow=follow)


MUD_SPOTS = [(-0.8, 1.7), (-0.1, 1.95), (0.7, 1.75), (-0.6, 1.15), (0.5, 1.25), (-0.25, 0.7), (0.35, 0.55),
             (0.0, 0.1), (-0.55, -1.5), (0.5, -1.55)]


def trophy_base(children):
    return node("trophy", "Trophy", (0, TROPHY_Y, 0), children=[
        node("floor_water", "Puddle", (0, -2.55, 0), comps=[sprite(art_ref("puddle"), -1, [1, 1, 1, 0])]),
        node("body", "Body", comps=[sprite(art_ref("trophy"), 0)]),
    ] + children)


def backdrop():
    # Raised so that the counter's top meets the trophy's plinth: it stands on the counter.
    return common_backdrop(art_ref("room"), (0, 0.3, 0))


def stars_fx(id_="stars"):
    return node(id_, "Stars", (0, TROPHY_Y + 0.6, 0), comps=[comp(
        "ParticleSystem", playOnStart=True, looping=False, duration=1.5, rateOverTime=0,
        bursts=[{"time": 0, "count": 40}], startLifetime={"min": 0.8, "max": 1.6},
        startSpeed={"min": 1.2, "max": 3.2}, startSize={"min": 0.08, "max": 0.2}, gravity=0.1,
        startColor=[1, 0.92, 0.45, 1], startColorMax=[1, 1, 1, 1], coneAngle=180, maxParticles=60)], active=False)


def mud_prefab_fields(i):
    return {"sprite": art_ref("mud_%d" % (i % 3 + 1)), "sortingOrder": 12}


# ---------------------------------------------------------------- Level5 (first build, with variants)

# Per variant step: (key, set field, tool field, follow field, tool kind's art for the three variants,
#                    surfaces, done method, loop sound). Step 2 (scrapers) is apart.
SETS = [
    (1, "duster", "dusterUnlock", "step1_follow", ["duster2", "duster1", "brush5"], ["webs"], "Step1Done", "duster_loop"),
    (3, "shower", "showerUnlock", "step3_follow", ["shower1", "shower2", "blower1"], ["dust"], "Step3Done", "shower_loop"),
    (4, "brushA", "brush1Unlock", "step4_follow", ["brush4", "brush3", "brush6"], ["mud_restore"], "Step4Done", "brush_loop"),
    (5, "brushB", "brush2Unlock", "step5_follow", ["brush1", "brush2", "brush7"], ["mud_erase"], "Step5Done", "brush_loop"),
    (6, "foam", "foamUnlock", "step6_follow", ["foam2", "foam1", "insectspray"], ["foam_restore"], "Step6Done", "foam_loop"),
    (7, "showerB", "showerUnlock2", "step7_follow", ["shower1", "shower2", "blower1"], ["foam_erase"], "Step7Done", "shower_loop"),
    (8, "cloth", "clothUnlock", "step8_follow", ["cloth1", "sponge1", "duster1"], ["shine"], "Step8Done", "cloth_loop"),
]
SCRAPERS = ["scraper1", "scraper2", "grinder1"]


def level5():
    pieces = []
    for i, (x, y) in enumerate(MUD_SPOTS):
        pieces.append({"prefab": "prefabs/level05/mud", "id": "m%d" % i, "name": "Mud%d" % i,
                       "transform": {"position": [x, y, 0], "rotation": [0, 0, (i * 53) % 360]},
                       "overrides": [
                           {"component": "SpriteRenderer", "fields": mud_prefab_fields(i)},
                           {"component": "CollisionActionHandler", "fields": {
                               "triggerObject": ref("scraper_0_head"),
                               "targetPos": [round(x * 1.3 + (0.5 if x >= 0 else -0.5), 3), -6.5, 0],
                               "onTriggerAction": [bind("level", "OnMudPieceCleaned")],
                               "PlaySfx": [bind("level", "PlayMudSfx")]}}]})
    webs = node("webcols", "WebCols", children=[
        node("web%d" % i, "Web%d" % i, (x, y, 0), comps=[
            circle(0.45, trigger=True),
            comp("PlayParticlesOnCollision", Target=ref("duster_0_tip"), ParticlePrefab=ref("dust_fx"))])
        for i, (x, y) in enumerate([(-0.4, 1.5), (1.2, 0.85), (-0.1, -0.35), (1.3, -1.15)])])
    trophy = trophy_base([
        node("dirt2", "Dirt2", comps=[sprite(art_ref("tarnish_light"), 1, [1, 1, 1, 0])]),
        node("dirt1", "Dirt1", comps=[sprite(art_ref("tarnish"), 2)]),
        surface("shine", "Shine", "shine", 3, mode="Restore", tip="cloth_0_tip"),
        node("wet", "Wet", comps=[sprite(art_ref("wet"), 4)], active=False),
        surface("dust", "Dust", "dust", 5, tip="shower_0_tip"),
        surface("mud_restore", "MudRestore", "lather", 6, mode="Restore", tip="brushA_0_tip"),
        surface("mud_erase", "MudErase", "lather", 6, active=False, tip="brushB_0_tip"),
        surface("foam_restore", "FoamRestore", "foam", 7, mode="Restore", tip="foam_0_tip"),
        surface("foam_erase", "FoamErase", "foam", 7, active=False, tip="showerB_0_tip"),
        surface("webs", "Webs", "webs", 9, tip="duster_0_tip", pos=(0.5, 0, 0)),
        node("mudroot", "Mud", children=pieces),
    ])
    tools = [scraper("scraper_%d" % i, "Scraper%d" % i, a) for i, a in enumerate(SCRAPERS)]
    fields = {}
    icons = []
    drags = ["scraper_%d" % i for i in range(3)]
    for step, key, set_name, follow, arts, surfs, done, loop in SETS:
        ids, set_tools, fields[set_name] = variant_set(
            key, arts, surfs, lambda t, n, a: wiper(t, n, a, surfs, done, loop),
            sizes=(2.0, 2.5, 3.0), sep="_")
        tools += set_tools
        if step == 8:  # the polish also wipes the last drops of the rinse away
            for t in tools[-3:]:
                find_comp(t, "Vorn_Progress")["fields"]["OnScratchComplete"].append(
                    {**bind("wet", "SetAlpha", "SpriteRenderer"), "arg": 0.0})
        drags += ids
        fields["ToolStep%d" % step] = ref(ids[0], "BasicDrag")
        fields[follow] = ref(ids[0], "Vorn_CameraFollow")
    for step, _, _, _, arts, _, _, _ in SETS:
        icons.append("art:icons/" + arts[0])
    icons.insert(1, "art:icons/scraper1")
    fields["scraperUnlock"] = {"detect_obj": [ref("scraper_%d_head" % i) for i in range(3)],
                               "tool_Sprites": ["art:icons/" + a for a in SCRAPERS],
                               "tool_list": [ref("scraper_%d" % i, "BasicDrag") for i in range(3)]}
    scratches = ["shine", "dust", "mud_restore", "mud_erase", "foam_restore", "foam_erase", "webs"]
    f = {
        "levelName": "Level5", "Level_Icon": "art:bg/level_5", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "MainZoom": CLASSIC_MAIN, "ZoomStep3": zoom(0, 0.3, 3.8), "ZoomStep6": zoom(0, 0.3, 4.0), "ZoomStep7": zoom(0, 0.3, 3.8),
        "WebCols": ref("webcols"),
        "dustCols": [ref("web%d" % i, "PlayParticlesOnCollision") for i in range(4)],
        "ToolStep2": ref("scraper_0", "BasicDrag"), "mudCount": len(pieces),
        "mudSfx": ["sound:pop", "sound:tick", "sound:splash"],
        "AllMudPulse": [ref(p["id"], "OutlinePulse") for p in pieces],
        "AllMudScript": [ref(p["id"], "CollisionActionHandler") for p in pieces],
        "mudRestore": ref("mud_restore"), "mudErase": ref("mud_erase"),
        "trophyDirt1": ref("dirt1", "SpriteRenderer"), "trophyDirt2": ref("dirt2", "SpriteRenderer"),
        "step5Col": ref("step5col"),
        "foamRestore": ref("foam_restore"), "foamErase": ref("foam_erase"), "trophyWet": ref("wet", "SpriteRenderer"),
        "waterFlooor": ref("floor_water", "SpriteRenderer"), "stars": ref("stars", "ParticleSystem"),
    }
    f.update(fields)
    dust_fx = node("dust_fx", "DustPuff", comps=[burst_fx((0.8, 0.8, 0.78, 1), 10)], active=False)
    step5col = node("step5col", "Step5Col", (0, TROPHY_Y, 0), comps=[box(3.2, 5, trigger=True, presses=False)],
                    active=False)
    return node("level", "Level5", comps=[comp("Level5", **f)], children=[
        backdrop(), trophy, webs, node("tools", "Tools", children=tools), dust_fx, step5col, stars_fx()])


# ---------------------------------------------------------------- Level5Updated (shipped)

def level5_updated():
    muds = []
    for i, (x, y) in enumerate(MUD_SPOTS[:9]):
        muds.append({"prefab": "prefabs/level05/mud_plain", "id": "u%d" % i, "name": "Mud%d" % i,
                     "transform": {"position": [x, y, 0], "rotation": [0, 0, (i * 53) % 360]},
                     "overrides": [{"component": "SpriteRenderer", "fields": mud_prefab_fields(i)}]})
    trophy = trophy_base([
        node("tarnish", "Tarnish", comps=[sprite(art_ref("tarnish"), 2)]),
        # The brush scrubs the tarnish in an erasable copy of it that takes over at its step.
        surface("stains", "Stains", "tarnish", 2, active=False, tip="brush_tip"),
        surface("shine", "Shine", "shine", 3, mode="Restore", tip="cloth_tip"),
        surface("dust", "Dust", "dust", 5, tip="shower_tip"),
        surface("foam", "Foam", "foam", 7, mode="Restore", tip="foamer_tip"),
        surface("foam_erase", "FoamErase", "foam", 7, active=False, tip="rinse_tip"),
        surface("webs", "Webs", "webs", 9, tip="duster_tip", pos=(0.5, 0, 0)),
        node("mudroot", "Mud", children=muds),
    ])
    wet_ground = node("wet_ground", "WetDust", (0, TROPHY_Y - 2.55, 0), comps=[sprite(art_ref("wet_dirt"), -1, [1, 1, 1, 0])])
    head = [comp("Lvl5RemoveMudUpdated", MudParticles=ref("mud_fx"), ToolHead=ref("scraper_head"),
                 Muds=[ref(m["id"], "SpriteRenderer") for m in muds], Clips=["sound:pop", "sound:tick"],
                 OnComplete=[bind("level", "MudRemovedStep2")])]
    tools = [
        wiper("duster", "Duster", "duster2", ["webs"], "Step1Done", "duster_loop"),
        scraper("scraper", "Scraper", "scraper1", head, follow=True),
        wiper("shower", "Shower", "shower1", ["dust"], "Step3Done", "shower_loop"),
        wiper("brush", "Brush", "brush4", ["stains"], "Step4Done", "brush_loop"),
        wiper("foamer", "Foam", "foam2", ["foam"], "Step5Done", "foam_loop"),
        wiper("rinse", "Rinse", "shower2", ["foam_erase"], "Step6Done", "shower_loop"),
        wiper("cloth", "Cloth", "cloth1", ["shine"], "Step7Done", "cloth_loop"),
    ]
    ids = ["duster", "scraper", "shower", "brush", "foamer", "rinse", "cloth"]
    icons = ["art:icons/duster2", "art:icons/scraper1", "art:icons/shower1", "art:icons/brush4", "art:icons/foam2",
             "art:icons/shower2", "art:icons/cloth1"]
    cols = [node("col%d" % n, "Step%dCol" % n, (0, TROPHY_Y, 0), comps=[box(3.2, 5, trigger=True, presses=False)],
                 active=False) for n in (1, 3, 5)]
    scratches = ["stains", "shine", "dust", "foam", "foam_erase", "webs"]
    f = {
        "levelName": "Level5", "Level_Icon": "art:bg/level_5", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in ids], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN,
        "Step1Col": ref("col1"), "Step3Cols": ref("col3"), "Step5Cols": ref("col5"),
        "MudCols_2": [ref(m["id"], "Collider2D") for m in muds],
        "MudOutlines_2": [ref(m["id"], "OutlinePulse") for m in muds],
        "WetDustGround": ref("wet_ground", "SpriteRenderer"),
        "ObjsEnable_4": [ref("stains")], "ObjsDisable_4": [ref("tarnish")],
        "FoamSR": ref("foam", "SpriteRenderer"),
        "ObjsEnable_6": [ref("foam_erase")], "ObjsDisable_6": [ref("foam")],
        "SR_FadeIn_6": [ref("foam_erase", "SpriteRenderer")],
        "StarParticles": ref("stars"),
    }
    framings = [zoom(0, 0.6, 4.0), MAIN, zoom(0, 0.9, 3.8), MAIN, zoom(0, 0.7, 4.0), zoom(0, 0.7, 4.0), MAIN]
    for n, (tid, z) in enumerate(zip(ids, framings), start=1):
        f["ZoomStep%d" % n] = z
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(tid, "Vorn_CameraFollow")
    fx = node("mud_fx", "MudBurst", comps=[burst_fx()], active=False)
    return node("level", "Level5", comps=[comp("Level5Updated", **f)], children=[
        backdrop(), wet_ground, trophy, node("tools", "Tools", children=tools), fx, stars_fx()] + cols)


def prefabs():
    outline_sprite = {**sprite(art_ref("mud_1"), 12), "fields": {**sprite(art_ref("mud_1"), 12)["fields"],
                                                                  "shader": "sprite_outline"}}
    mud = node("mud", "Mud", comps=[
        outline_sprite, circle(0.24, trigger=True), comp("OutlinePulse", animate=True),
        comp("CollisionActionHandler", changePosAction=True, animationDuration=0.6, fadeAfterReach=True,
             vibrationOnTrigger=True, stuckToolOnHit=True)], scale=1.1)
    plain = node("mud_plain", "Mud", comps=[outline_sprite, circle(0.24, trigger=True), comp("OutlinePulse")],
                 scale=1.1)
    return {"mud": mud, "mud_plain": plain}


def outputs():
    out = {"assets/art/trophy/%s.json" % name: doc for name, doc in art().items()}
    out.update({"assets/prefabs/level05/%s.json" % name: doc for name, doc in prefabs().items()})
    out["assets/Levels/Level5.json"] = level5_updated()
    out["assets/Levels/Level5_Classic.json"] = level5()
    return out


if __name__ == "__main__":
    main(outputs)

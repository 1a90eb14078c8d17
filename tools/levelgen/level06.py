#!/usr/bin/env python3
"""Level 6, the muddy trainer: assets/Levels/Level6.json (Level6) with its art under assets/art/trainer/ and the
mud piece prefabs under assets/prefabs/level06/. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (CLODS, bind, box, burst_fx, circle, comp, disabled, follow_over, hint_sprite, main,  # noqa: E402
                    mud_clod, node, pulse, ref, sparkles, sprite, zoom)
from common import art_in, level_surface, variant_set  # noqa: E402
from common import wiper as common_wiper  # noqa: E402
from common import audio_source  # noqa: E402

PPU = 200
W, H = 880, 480             # the trainer's canvas: 4.4 x 2.4 world units, toe to the right
SHOE_Y = 0.35               # its centre; the HUD covers the top of the screen, the popup the bottom
SHOE_SCALE = 0.92           # 4.05 units wide: 78 % of the main framing, a margin in the close-ups
TOOL_Y = -1.55              # tools stop here, just under the sole
WAIT_X = 6.5                # off screen to the right (the widest framing shows x -2.6 .. 2.6)
TOOL_SCALE = 0.7
CLAMP = dict(ClampX_L=-2.3, ClampX_H=2.3, ClampY_L=-1.8, ClampY_H=1.9)
MAIN = zoom(0, 0.15, 4.6)
CLOSE = 4.0                 # the steps' close-ups: the whole trainer still fills the width
FOLLOW_X, FOLLOW_Y = (-0.35, 0.35), (-0.1, 0.45)


# ---------------------------------------------------------------- art

def silhouette(fill, name="shoe"):
    """The trainer's outline as layers filled with `fill` (a fill key and value): upper and sole."""
    k, v = fill
    return [
        {"name": name + " upper", "shape": "polygon", "round": 16, k: v,
         "points": [[70, 370], [58, 250], [84, 150], [150, 104], [250, 118], [330, 150], [372, 86], [448, 62],
                    [492, 104], [566, 190], [680, 240], [792, 282], [846, 334], [848, 380], [70, 380]]},
        {"name": name + " sole", "shape": "polygon", "round": 14, k: v,
         "points": [[44, 352], [856, 352], [866, 396], [838, 438], [84, 438], [40, 402]]},
    ]


def art():
    a = {}
    a["trainer"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                    "comment": "a white running trainer, side view, toe to the right: blue side stripe, laces, "
                               "a grey toe cap, a thick white sole with a dark tread", "layers": [
        {"name": "upper", "shape": "polygon", "round": 16, "gradient": ["purewhite", "lightgrey"],
         "outline": {"width": 10, "color": "graphite"}, "points": silhouette(("color", "white"))[0]["points"]},
        {"name": "collar", "shape": "ellipse", "center": [230, 124], "radii": [96, 24], "rotation": 6,
         "gradient": ["graphite", "graphite+20"], "outline": {"width": 6, "color": "graphite-20"}},
        {"name": "heel tab", "shape": "roundrect", "rect": [52, 140, 56, 150], "radius": 24,
         "gradient": ["blue+20", "blue-10"], "outline": {"width": 6, "color": "graphite"}},
        {"name": "toe cap", "shape": "polygon", "round": 12, "gradient": ["lightgrey", "steel+20"],
         "outline": {"width": 6, "color": "graphite"},
         "points": [[660, 300], [720, 262], [800, 292], [846, 340], [846, 362], [660, 362]]},
        {"name": "side stripe", "shape": "polygon", "round": 8, "gradient": ["blue+25", "blue-15"],
         "outline": {"width": 6, "color": "graphite"},
         "points": [[150, 330], [300, 250], [470, 210], [620, 250], [560, 268], [430, 262], [300, 300], [190, 346]]},
        {"name": "tongue", "shape": "polygon", "round": 10, "gradient": ["purewhite", "lightgrey"],
         "outline": {"width": 6, "color": "graphite"},
         "points": [[360, 96], [440, 52], [486, 74], [470, 118], [400, 150]]},
        {"name": "lace holes", "shape": "circle", "center": [420, 132], "radius": 9, "color": "graphite",
         "repeat": {"count": 5, "offset": [30, 24]}},
        {"name": "laces", "shape": "line", "points": [[404, 150], [450, 108]], "width": 12, "color": "red",
         "outline": {"width": 4, "color": "red-40"}, "repeat": {"count": 5, "offset": [30, 24]}},
        {"name": "midsole", "shape": "polygon", "round": 14, "gradient": ["purewhite", "lightgrey-5"],
         "outline": {"width": 10, "color": "graphite"}, "points": silhouette(("color", "white"))[1]["points"][:4] +
         [[838, 414], [84, 414], [40, 402]]},
        {"name": "tread", "shape": "roundrect", "rect": [70, 410, 780, 32], "radius": 14,
         "gradient": ["graphite+15", "graphite-20"], "outline": {"width": 6, "color": "graphite-30"}},
        {"name": "tread marks", "shape": "rect", "rect": [96, 420, 14, 18], "color": "graphite+35",
         "repeat": {"count": 24, "offset": [31, 0]}},
        {"name": "sole line", "shape": "line", "points": [[70, 384], [840, 384]], "width": 5, "color": "steel"},
        {"name": "highlight", "shape": "ellipse", "center": [560, 220], "radii": [120, 14], "rotation": 22,
         "color": "purewhite/70"},
    ]}

    def layer(name, fill, comment, extra=()):
        return {"size": [W, H], "pixelsPerUnit": PPU, "comment": comment,
                "layers": [{"name": name, "group": silhouette(fill, name)}] + list(extra)}

    # Splashed up from the ground: thickest on the sole, thinning out below the laces and the collar.
    thin_top = {"name": "thin top", "group": [
        {"name": "band %d" % i, "shape": "rect", "rect": [0, 0, W, 110 + 30 * i], "blend": "erase", "color": "black",
         "opacity": 0.3} for i in range(4)]}
    a["crumbs"] = layer("crumbs", ("fill", {"type": "noise", "colors": ["dust+10", "dust-20"], "scale": 16,
                                            "octaves": 3, "threshold": 0.5, "softness": 0.05, "opacity": 0.95,
                                            "seed": 61}),
                        "dry crumbs of earth and dust stuck over the trainer", [thin_top])
    a["dirt"] = layer("dirt", ("fill", {"type": "noise", "colors": ["mud", "mud-25"], "scale": 70, "octaves": 4,
                                        "threshold": 0.38, "softness": 0.1, "opacity": 0.95, "seed": 62}),
                      "wet brown mud smeared over the trainer", [thin_top])
    a["grime"] = layer("grime", ("fill", {"type": "noise", "colors": ["grime", "grease"], "scale": 40, "octaves": 4,
                                          "threshold": 0.42, "softness": 0.1, "opacity": 0.9, "seed": 63}),
                       "grey-green grime and grease stains ground into the trainer",
                       [{"name": "grey film", "group": silhouette(("color", "grime+45/60"), "grey")}])
    a["foam"] = layer("foam", ("color", "purewhite/92"), "white soap foam",
                      [{"name": "bubbles", "group": silhouette(("fill", {
                          "type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 12, "maxRadius": 32,
                          "density": 0.85}), "bubbles")}])
    a["lather"] = layer("lather", ("color", "#EEF2F5/96"), "thick lather worked in by the brush, grey with dirt",
                        [{"name": "bubbles", "group": silhouette(("fill", {
                            "type": "bubbles", "colors": ["purewhite/95", "steel+30"], "minRadius": 6,
                            "maxRadius": 18, "density": 0.9}), "bubbles")},
                         {"name": "dirt swirls", "group": silhouette(("fill", {
                             "type": "noise", "colors": ["dust+20", "steel+10"], "scale": 30, "threshold": 0.62,
                             "opacity": 0.55, "seed": 64}), "swirls")}])
    a["wet"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the trainer wet: a blue sheen and big drops",
                "layers": [
        {"name": "sheen", "group": silhouette(("color", "sky+30/55"), "sheen")},
        {"name": "drops", "shape": "ellipse", "center": [150, 200], "radii": [14, 20], "color": "purewhite/85",
         "outline": {"width": 4, "color": "blue/70"}, "repeat": {"count": 8, "offset": [86, 14]}},
        {"name": "drops 2", "shape": "ellipse", "center": [120, 300], "radii": [12, 17], "color": "purewhite/85",
         "outline": {"width": 4, "color": "blue/70"}, "repeat": {"count": 9, "offset": [84, 6]}},
        {"name": "drops 3", "shape": "ellipse", "center": [460, 110], "radii": [10, 14], "color": "purewhite/85",
         "outline": {"width": 3, "color": "blue/70"}, "repeat": {"count": 4, "offset": [60, 40]}},
    ]}
    for i, pts in enumerate(CLODS):
        a["mud_%d" % (i + 1)] = mud_clod(i, ["mud+20", "mud-10", "mud-40"], "mud-60", ["mud+35", "mud-50"], 70 + i,
                                         comment="a caked lump of dark mud")
        a["chunk_%d" % (i + 1)] = {"size": [100, 90], "pixelsPerUnit": PPU, "shadow": True,
                                   "comment": "a loose, dry chunk of earth", "layers": [
            {"offset": [6, 6], "scale": 0.7, "origin": [0, 0], "name": "chunk", "shape": "polygon", "points": pts,
             "round": 8, "gradient": ["dust+25", "dust-5", "dust-30"], "outline": {"width": 4, "color": "mud-30"}},
        ]}
    a["porch"] = {"size": [300, 480], "pixelsPerUnit": 40,
                  "comment": "a back porch: a clapboard wall with a door and a window, wooden boards, a doormat",
                  "layers": [
        {"name": "wall", "shape": "rect", "rect": [0, 0, 300, 300], "gradient": ["#E9EEF2", "#D5DEE6"]},
        {"name": "clapboards", "shape": "rect", "rect": [0, 0, 300, 300],
         "fill": {"type": "stripes", "colors": ["#DCE4EA", "#E9EEF2"], "width": 14, "angle": 90}, "opacity": 0.6},
        {"name": "door", "shape": "rect", "rect": [18, 60, 70, 240], "gradient": ["#9FB8CC", "#86A1B8"]},
        {"name": "door glass", "shape": "roundrect", "rect": [30, 78, 46, 70], "radius": 6, "color": "#CFE6FA"},
        {"name": "window", "shape": "roundrect", "rect": [180, 80, 90, 80], "radius": 6,
         "gradient": ["#CFE6FA", "#A9D3F5"]},
        {"name": "window bars", "shape": "rect", "rect": [223, 80, 4, 80], "color": "#E9EEF2"},
        {"name": "window bar 2", "shape": "rect", "rect": [180, 118, 90, 4], "color": "#E9EEF2"},
        {"name": "boards", "shape": "rect", "rect": [0, 300, 300, 180], "gradient": ["#C9A27A", "#A7805A"]},
        {"name": "board lines", "shape": "rect", "rect": [0, 300, 300, 180],
         "fill": {"type": "stripes", "colors": ["#B58E66", "#C9A27A"], "width": 18, "angle": 90}, "opacity": 0.5},
        {"name": "doormat", "shape": "roundrect", "rect": [40, 286, 220, 40], "radius": 8,
         "gradient": ["#9C8B6E", "#7F6F55"]},
        {"name": "doormat border", "shape": "roundrect", "rect": [48, 292, 204, 28], "radius": 6,
         "color": "#8A7A5F"},
    ]}
    return a


art_ref = art_in("trainer")


# ---------------------------------------------------------------- pieces of the scene

# A scratch surface the shape of the trainer. alpha 0: hidden until a completion shows it.
surface = level_surface(art_ref, brush_scale=2.2)


def wiper(id_, name, art_name, surfaces, done, loop, extra=(), tip_comps=()):
    """A cleaning tool held to the close-up. `done`: the bindings of its completion."""
    n = common_wiper(id_, name, "art:tools/" + art_name, surfaces, done, loop, (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP,
                     collider=(1.4, 2.0, 0, 1.0), tip_radius=0.22, extra=extra, tip_comps=tip_comps)
    return follow_over(n, CLOSE, FOLLOW_X, FOLLOW_Y)


HEAD_LOCAL = (-0.0547451, 3.102222, 0)  # where Lvl6RemoveMud puts the scraper's head back at every hit
SCRAPER_SCALE = 0.25                    # so the head sits 0.78 above the tool's pivot; the drawing is on it


def scraper(id_, name, art_name, muds):
    """A scraper whose drawing rides on its head, the part that jolts at each hit and meets the pieces."""
    inv = TOOL_SCALE / SCRAPER_SCALE
    comps = [
        disabled(box(1.2 / SCRAPER_SCALE, 2.2 / SCRAPER_SCALE, offset=(0, 1.9 / SCRAPER_SCALE))),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), **CLAMP),
        audio_source(clip="sound:scraper_loop", loop=True),
        disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"))),
    ]
    head = node(id_ + "_head", "Head", HEAD_LOCAL, comps=[
        sprite("art:tools/" + art_name, 20), circle(0.24 / TOOL_SCALE),
        comp("Lvl6RemoveMud", thisLevel=ref("level", "Level6"), MudParticles=ref("mud_fx"),
             ToolHead=ref(id_ + "_head"), Muds=[ref(m, "SpriteRenderer") for m in muds],
             Clips=["sound:pop", "sound:tick"])], scale=inv)
    n = node(id_, name, (WAIT_X, TOOL_Y - 0.78, 0), comps, [head], scale=SCRAPER_SCALE)
    return follow_over(n, CLOSE, FOLLOW_X, FOLLOW_Y)


# Caked mud on the sole and the lower side (step 1), loose chunks higher up (step 2); trainer coordinates.
MUD_SPOTS = [(-1.75, -0.7), (-1.2, -0.82), (-0.6, -0.75), (0.0, -0.85), (0.6, -0.78), (1.2, -0.7), (1.8, -0.55),
             (-1.4, -0.2), (-0.3, -0.3), (0.9, -0.15), (1.6, -0.25), (-1.7, 0.4)]
CHUNK_SPOTS = [(-0.9, 0.55), (-0.1, 0.25), (0.5, 0.3), (1.1, -0.1), (-1.5, 0.6), (0.15, 0.6)]


def prefabs():
    mud = node("mud", "Mud", comps=[hint_sprite(art_ref("mud_1"), 12), circle(0.34), pulse()], scale=0.72)
    chunk = node("chunk", "Chunk", comps=[sprite(art_ref("chunk_1"), 11), circle(0.26)], scale=0.85)
    return {"mud": mud, "chunk": chunk}


def piece(prefab, id_, name, x, y, i, art_name, order):
    return {"prefab": "prefabs/level06/" + prefab, "id": id_, "name": name,
            "transform": {"position": [x, y, 0], "rotation": [0, 0, (i * 47) % 360]},
            "overrides": [{"component": "SpriteRenderer", "fields": {"sprite": art_ref(art_name),
                                                                   "sortingOrder": order}}]}


def trigger_col(id_, name, children=()):
    """A step's collider object: a trigger over the trainer (activated for its step only)."""
    return node(id_, name, (0, SHOE_Y, 0), comps=[box(4.4, 2.4, trigger=True, presses=False)],
                children=list(children))


def puffs(prefix, tip, fx, spots):
    return [node("%s%d" % (prefix, i), "Puff%d" % i, (x, y, 0), comps=[
        circle(0.4), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)]


# Per step: (step, key, set field, kind arts (entry 0 is the step's tool), surfaces, loop sound).
SETS = [
    (2, "duster", "brushUnlock", ["duster1", "duster2", "brush5"], ["crumbs"], "duster_loop"),
    (3, "brush", "brushUnlock2", ["brush3", "brush2", "brush6"], ["dirt"], "brush_loop"),
    (4, "hose", "showerUnlock2", ["shower2", "shower1", "blower1"], ["grime"], "shower_loop"),
    (5, "foam", "foamUnlock", ["foam2", "foam1", "insectspray"], ["foam"], "foam_loop"),
    (6, "mixer", "foamMixUnlock", ["brush7", "brush1", "brush4"], ["lather"], "brush_loop"),
    (7, "shower", "showerUnlock", ["shower1", "shower2", "blower1"], ["rinse"], "shower_loop"),
    (8, "sponge", "spongeUnlock", ["sponge1", "cloth1", "duster2"], ["wet"], "sponge_loop"),
]
SCRAPERS = ["scraper1", "scraper2", "grinder1"]
FIELD_NO = {1: 1, 2: 2, 3: 3, 4: 4, 5: 6, 6: 7, 7: 8, 8: 9}  # from step 5 the field numbers run one ahead
FRAMINGS = {1: zoom(0, -0.05, CLOSE), 2: zoom(0, 0.2, CLOSE), 3: zoom(0, 0.1, CLOSE), 4: zoom(0, 0.15, CLOSE),
            6: zoom(0, 0.2, CLOSE), 7: zoom(0, 0.15, CLOSE), 8: zoom(0, 0.15, CLOSE), 9: zoom(0, 0.1, CLOSE)}
SPARKLE_IDS = ["sparkles_%d" % i for i in range(3)]


def completion(step):
    """What each step's cleaning completion calls: the level, and the looks the next step starts from."""
    b = [bind("level", "Step%dDone" % step)]
    if step == 6:  # the worked lather becomes the rinse layer, the foam under it goes with it
        b += [{**bind("rinse", "SetAlpha", "SpriteRenderer"), "arg": 1.0},
              {**bind("lather", "SetAlpha", "SpriteRenderer"), "arg": 0.0},
              {**bind("foam", "SetAlpha", "SpriteRenderer"), "arg": 0.0}]
    if step == 7:
        b.append({**bind("wet", "SetAlpha", "SpriteRenderer"), "arg": 1.0})
    if step == 8:
        b += [bind(s, "Play", "ParticleSystem") for s in SPARKLE_IDS]
    return b


def level6():
    muds = [piece("mud", "m%d" % i, "Mud%d" % i, x, y, i, "mud_%d" % (i % 3 + 1), 12)
            for i, (x, y) in enumerate(MUD_SPOTS)]
    chunks = [piece("chunk", "c%d" % i, "Chunk%d" % i, x, y, i, "chunk_%d" % (i % 3 + 1), 11)
              for i, (x, y) in enumerate(CHUNK_SPOTS)]
    shoe = node("shoe", "Trainer", (0, SHOE_Y, 0), scale=SHOE_SCALE, children=[
        node("shadow", "Shadow", (0, -1.2, 0), comps=[sprite(art_ref("shadow"), -1)]),
        node("body", "Body", comps=[sprite(art_ref("trainer"), 0)]),
        surface("wet", "Wet", "wet", 10, tip="sponge_0_tip", alpha=0),
        surface("grime", "Grime", "grime", 7, tip="hose_0_tip"),
        surface("dirt", "Dirt", "dirt", 8, tip="brush_0_tip"),
        surface("crumbs", "Crumbs", "crumbs", 9, tip="duster_0_tip"),
        surface("foam", "Foam", "foam", 10, mode="Restore", tip="foam_0_tip"),
        surface("lather", "Lather", "lather", 11, mode="Restore", tip="mixer_0_tip"),
        surface("rinse", "Rinse", "lather", 12, tip="shower_0_tip", alpha=0),
        node("chunks", "Chunks", children=chunks),
        node("mudroot", "Mud", children=muds),
    ])
    mud_ids = [m["id"] for m in muds]
    chunk_ids = [c["id"] for c in chunks]
    tools = [scraper("scraper_%d" % i, "Scraper%d" % i, a, mud_ids) for i, a in enumerate(SCRAPERS)]
    fields, icons, drags = {}, ["art:icons/" + SCRAPERS[0]], ["scraper_%d" % i for i in range(3)]
    for step, key, set_name, arts, surfs, loop in SETS:
        def make(t, name, a):
            tip_comps = ()
            if step == 2:  # the dusters knock the loose chunks off, unreported
                tip_comps = [comp("Lvl6RemoveMud", thisLevel=ref("level", "Level6"), MudParticles=ref("chunk_fx"),
                                  ToolHead=ref(t + "_tip"), Muds=[ref(c, "SpriteRenderer") for c in chunk_ids],
                                  Clips=["sound:tick", "sound:pop"], isStep2=True)]
            return wiper(t, name, a, surfs, completion(step), loop, tip_comps=tip_comps)
        ids, set_tools, fields[set_name] = variant_set(key, arts, surfs, make, sizes=(2.2, 2.6, 3.0), sep="_")
        tools += set_tools
        drags += ids
        if step == 4:
            fields[set_name]["toolStatus"] = [True, True, True]
        n = FIELD_NO[step]
        fields["ToolStep%d" % n] = ref(ids[0], "BasicDrag")
        fields["ToolStep%dCameraFollow" % n] = ref(ids[0], "Vorn_CameraFollow")
        icons.append("art:icons/" + arts[0])
    fields["scraperUnlock"] = {"detect_obj": [ref("scraper_%d_head" % i) for i in range(3)],
                               "tool_Sprites": ["art:icons/" + a for a in SCRAPERS],
                               "tool_list": [ref("scraper_%d" % i, "BasicDrag") for i in range(3)]}
    fields["ToolStep1"] = ref("scraper_0", "BasicDrag")
    fields["ToolStep1CameraFollow"] = ref("scraper_0", "Vorn_CameraFollow")
    for n, z in FRAMINGS.items():
        fields["ZoomStep%d" % n] = z

    cols = [
        trigger_col("chunkcols", "ChunkCols"),
        trigger_col("dirtcols", "DirtCols", puffs("dirt", "brush_0_tip", "dirt_fx",
                                                  [(-1.3, 0.0), (-0.4, 0.3), (0.5, 0.1), (1.4, -0.1)])),
        trigger_col("dirtcols2", "DirtCols2"),
        trigger_col("foamcols", "FoamCols"),
        trigger_col("foamcols2", "FoamCols2", puffs("foam", "mixer_0_tip", "foam_fx",
                                                    [(-1.2, 0.1), (-0.2, 0.35), (0.8, 0.0), (1.6, -0.2)])),
        trigger_col("showercols", "ShowerCols"),
        trigger_col("wipecols", "WipeCols"),
    ]
    scratches = ["wet", "grime", "dirt", "crumbs", "foam", "lather", "rinse"]
    f = {
        "levelName": "Level6", "Level_Icon": art_ref("trainer"), "Level_BG": "sound:music_level1",
        "ToolIcons": icons, "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "AllCols": [ref(m, "Collider2D") for m in mud_ids],
        "AllMudPulse": [ref(m, "OutlinePulse") for m in mud_ids],
        "ChunkCols": ref("chunkcols"), "DirtCols": ref("dirtcols"),
        "dirtColList": [ref("dirt%d" % i, "PlayParticlesOnCollision") for i in range(4)],
        "DirtCols2": ref("dirtcols2"), "FoamCols": ref("foamcols"), "FoamCols2": ref("foamcols2"),
        "foam2ColList": [ref("foam%d" % i, "PlayParticlesOnCollision") for i in range(4)],
        "ShowerCols": ref("showercols"), "WipeCols": ref("wipecols"),
    }
    f.update(fields)
    stars = sparkles("sparkles", (0, SHOE_Y + 0.2, 0), spread=1.5, radius=0.8)
    for e in stars["children"]:
        e["components"][0]["fields"]["playOnStart"] = False
    fx = [node("mud_fx", "MudBurst", comps=[burst_fx()], active=False),
          node("chunk_fx", "ChunkBurst", comps=[burst_fx((0.65, 0.54, 0.39, 1), 6)], active=False),
          node("dirt_fx", "DirtPuff", comps=[burst_fx((0.42, 0.31, 0.16, 1), 8)], active=False),
          node("foam_fx", "FoamPuff", comps=[burst_fx((1, 1, 1, 1), 8)], active=False)]
    return node("level", "Level6", comps=[comp("Level6", **f)], children=[
        node("backdrop", "Backdrop", (0, 0.85, 0), comps=[sprite(art_ref("porch"), -100)]), shoe,
        node("tools", "Tools", children=tools)] + cols + fx + [stars])


def outputs():
    a = art()
    a["shadow"] = {"size": [960, 120], "pixelsPerUnit": PPU, "comment": "the soft shadow under the trainer",
                   "layers": [{"name": "shadow", "shape": "ellipse", "center": [480, 60], "radii": [450, 40],
                               "fill": {"type": "radial", "colors": ["black/35", "black/0"]}}]}
    out = {"assets/art/trainer/%s.json" % name: doc for name, doc in a.items()}
    out.update({"assets/prefabs/level06/%s.json" % name: doc for name, doc in prefabs().items()})
    out["assets/Levels/Level6.json"] = level6()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 3, the football (Level3): assets/Levels/Level3.json, its prefab under assets/prefabs/level03/ and its
art under assets/art/ball/ (the geometry of the ball's patches is computed here). Written by generate.py."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import bind, box, circle, comp, disabled, main, node, ref, sparkles, sprite  # noqa: E402
from common import art_in, level_surface  # noqa: E402
from common import audio_source  # noqa: E402

BALL_Y = 0.35        # the ball's centre; the HUD covers the top of the screen, the popup the bottom
BALL_R = 2.2         # world units (880 px at 200 px per unit)
TOOL_Y = -2.35       # tools stop here, tip below the ball
WAIT_X = 6.5         # off screen to the right
TOOL_SCALE = 0.8     # tools larger than life
PPU = 200
SIZE = 880
C = SIZE / 2


# ---------------------------------------------------------------- art

def pentagon(cx, cy, r, rot=0):
    return [[round(cx + r * math.cos(math.radians(rot - 90 + 72 * k)), 1),
             round(cy + r * math.sin(math.radians(rot - 90 + 72 * k)), 1)] for k in range(5)]


def clip_to_ball(layers, r=C - 14):
    """Cuts everything outside the ball's disc away."""
    return layers + [{"name": "clip", "shape": "ring", "center": [C, C], "inner": r, "outer": SIZE,
                      "color": "black", "blend": "erase"}]


def ball_layers():
    patch = "graphite-10"
    layers = [
        {"name": "leather", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "radial", "colors": ["purewhite", "white", "lightgrey-6"], "center": [0.42, 0.36], "radius": 1.1}},
        {"name": "centre patch", "shape": "polygon", "points": pentagon(C, C, 118), "round": 10, "color": patch},
    ]
    for k in range(5):
        a = math.radians(90 + 72 * k)
        px, py = C + 330 * math.cos(a), C + 330 * math.sin(a)
        layers.append({"name": "patch %d" % k, "shape": "polygon", "points": pentagon(px, py, 118, 180 + 72 * k),
                       "round": 10, "color": patch})
        # Seams from the centre patch's corners out to the rim.
        vx, vy = C + 128 * math.cos(math.radians(-90 + 72 * k)), C + 128 * math.sin(math.radians(-90 + 72 * k))
        ex, ey = C + 420 * math.cos(math.radians(-90 + 72 * k)), C + 420 * math.sin(math.radians(-90 + 72 * k))
        layers.append({"name": "seam %d" % k, "shape": "line", "points": [[round(vx, 1), round(vy, 1)], [round(ex, 1), round(ey, 1)]],
                       "width": 7, "color": "steel"})
    layers += [
        {"name": "shade", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "radial", "colors": ["purewhite/0", "purewhite/0", "graphite/35"], "center": [0.4, 0.34], "radius": 1.05}},
        {"name": "rim", "shape": "circle", "center": [C, C], "radius": C - 14, "color": "purewhite/0",
         "outline": {"width": 10, "color": "graphite"}},
    ]
    return clip_to_ball(layers, C - 9)


def art():
    a = {}
    a["ball"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "shadow": True,
                 "comment": "a football: centre patch, five patches cut by the rim", "layers": ball_layers()}
    a["ball_dirty"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "shadow": True, "comment": "the ball under its mud: grey and stained", "layers": clip_to_ball([
        {"include": "art:ball/ball"},
        {"name": "grey film", "shape": "circle", "center": [C, C], "radius": C - 14, "color": "dust/45"},
        {"name": "stains", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "noise", "colors": ["grime", "mud"], "scale": 70, "octaves": 4, "threshold": 0.48, "softness": 0.1, "opacity": 0.75, "seed": 31}},
    ])}
    a["mud_layer"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "comment": "thick wet mud over most of the ball", "layers": clip_to_ball([
        {"name": "mud", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "noise", "colors": ["mud+8", "mud-30"], "scale": 90, "octaves": 4, "threshold": 0.36, "softness": 0.06, "opacity": 0.97, "seed": 5}},
        {"name": "splat", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "noise", "colors": ["mud-20", "grease"], "scale": 40, "octaves": 3, "threshold": 0.55, "softness": 0.05, "opacity": 0.9, "seed": 9}},
        {"name": "wet glints", "shape": "ellipse", "center": [330, 260], "radii": [60, 16], "rotation": -30, "color": "purewhite/30",
         "repeat": {"count": 3, "offset": [150, 170], "rotation": 10}},
        {"name": "grass bits", "shape": "line", "points": [[250, 520], [275, 470]], "width": 8, "color": "green-25",
         "repeat": {"count": 4, "offset": [120, -60], "rotation": 35}},
    ])}
    a["foam"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "comment": "white soap foam", "layers": clip_to_ball([
        {"name": "base", "shape": "circle", "center": [C, C], "radius": C - 14, "color": "purewhite/93"},
        {"name": "bubbles", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "bubbles", "colors": ["purewhite/90", "sky+40"], "minRadius": 14, "maxRadius": 42, "density": 0.85}},
    ])}
    a["lather"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "comment": "foam worked in: brown-grey lather", "layers": clip_to_ball([
        {"name": "base", "shape": "circle", "center": [C, C], "radius": C - 14, "color": "#D8C7A6/92"},
        {"name": "dirt in it", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "noise", "colors": ["dust", "mud+10"], "scale": 55, "threshold": 0.5, "opacity": 0.6, "seed": 12}},
        {"name": "bubbles", "shape": "circle", "center": [C, C], "radius": C - 14,
         "fill": {"type": "bubbles", "colors": ["#EFE4CF/85", "mud+30"], "minRadius": 10, "maxRadius": 30, "density": 0.8}},
    ])}
    a["shine"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "comment": "polish: gloss and sparkles the cloth brings out", "layers": [
        {"name": "gloss", "shape": "ellipse", "center": [300, 250], "radii": [170, 90], "rotation": -35,
         "fill": {"type": "radial", "colors": ["purewhite/85", "purewhite/0"]}},
        {"name": "rim light", "shape": "ring", "center": [C, C], "inner": C - 60, "outer": C - 22, "arc": [200, 320], "color": "purewhite/55"},
        {"name": "sparkles", "shape": "star", "points": 4, "center": [230, 190], "outer": 70, "inner": 12, "color": "yellow+70",
         "outline": {"width": 3, "color": "yellow+20"}, "repeat": {"count": 4, "offset": [130, 150], "scale": 0.85}},
        {"name": "sparkles 2", "shape": "star", "points": 4, "center": [660, 260], "outer": 56, "inner": 10, "color": "purewhite",
         "outline": {"width": 3, "color": "sky+30"}, "repeat": {"count": 3, "offset": [-60, 190]}},
        {"name": "sparkles 3", "shape": "star", "points": 4, "center": [190, 560], "outer": 44, "inner": 8, "color": "purewhite",
         "outline": {"width": 3, "color": "sky+30"}, "repeat": {"count": 2, "offset": [140, 120]}},
    ]}
    a["gloss"] = {"size": [SIZE, SIZE], "pixelsPerUnit": PPU, "comment": "the clean ball's highlight", "layers": [
        {"name": "highlight", "shape": "ellipse", "center": [310, 240], "radii": [120, 60], "rotation": -35, "color": "purewhite/55"},
    ]}
    a["shadow"] = {"size": [900, 160], "pixelsPerUnit": PPU, "layers": [
        {"name": "shadow", "shape": "ellipse", "center": [450, 80], "radii": [420, 60], "fill": {"type": "radial", "colors": ["black/40", "black/0"]}},
    ]}
    clods = [
        [[18, 44], [46, 14], [90, 18], [112, 50], [100, 90], [56, 98], [22, 82]],
        [[14, 60], [30, 24], [74, 10], [110, 34], [116, 76], [80, 100], [36, 96]],
        [[20, 30], [64, 12], [104, 28], [110, 70], [84, 104], [40, 96], [12, 70]],
    ]
    for i, pts in enumerate(clods):
        a["clod_%d" % (i + 1)] = {"size": [150, 136], "pixelsPerUnit": PPU, "shadow": True,
                                  "comment": "a clod of pitch mud with grass in it", "layers": [
            {"offset": [12, 12], "name": "clod", "shape": "polygon", "points": pts, "round": 12,
             "gradient": ["mud+25", "mud", "mud-30"], "outline": {"width": 5, "color": "mud-55"}},
            {"offset": [12, 12], "name": "grit", "shape": "polygon", "points": pts, "round": 10,
             "fill": {"type": "noise", "colors": ["grime", "mud-35"], "scale": 10, "threshold": 0.5, "opacity": 0.6, "seed": 40 + i}},
            {"offset": [12, 12], "name": "wet shine", "shape": "ellipse", "center": [56, 34], "radii": [16, 6], "rotation": -18, "color": "purewhite/40"},
            {"offset": [12, 12], "name": "grass", "shape": "line", "points": [[40 + 20 * i, 40], [30 + 20 * i, 0]], "width": 6, "color": "green-10",
             "repeat": {"count": 2, "offset": [16, 4], "rotation": 20}},
        ]}
    a["@bg/football_pitch"] = {"size": [300, 480], "pixelsPerUnit": 40,
                               "comment": "a football ground behind the ball: sky, a stand, the goal, the grass", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 300, 160], "gradient": ["sky+55", "sky+75"]},
        {"name": "stand", "shape": "rect", "rect": [0, 92, 300, 66], "gradient": ["steel+45", "steel+30"]},
        {"name": "boards", "shape": "rect", "rect": [0, 146, 300, 14], "gradient": ["blue+55", "blue+45"]},
        {"name": "goal net", "shape": "rect", "rect": [74, 110, 152, 48], "gradient": ["purewhite/45", "purewhite/30"]},
        {"name": "crossbar", "shape": "rect", "rect": [68, 104, 164, 7], "gradient": ["purewhite", "lightgrey"]},
        {"name": "left post", "shape": "rect", "rect": [68, 104, 7, 56], "gradient": ["purewhite", "lightgrey"]},
        {"name": "right post", "shape": "rect", "rect": [225, 104, 7, 56], "gradient": ["purewhite", "lightgrey"]},
        {"name": "grass", "shape": "rect", "rect": [0, 158, 300, 322], "gradient": ["green+35", "green+20", "green+5"]},
    ]}
    a["tutorial_path"] = {"size": [520, 300], "pixelsPerUnit": PPU, "comment": "dotted swipe over the mud", "layers": [
        {"name": "dots", "shape": "circle", "center": [40, 240], "radius": 12, "color": "purewhite/90", "outline": {"width": 4, "color": "blue"},
         "repeat": {"count": 8, "offset": [60, -26]}},
        {"name": "arrow", "shape": "polygon", "points": [[470, 20], [510, 40], [470, 70]], "round": 6, "color": "purewhite", "outline": {"width": 4, "color": "blue"}},
    ]}
    return a


# ---------------------------------------------------------------- template

surface = level_surface(art_in("ball"), alpha=1.0, brush_scale=2.0)


# Per step: the set's tools (id, name, art), the surfaces they clean, the completion method, loop sound,
# the HUD kind's icons and the brush sizes of the three variants.
SETS = [
    ("brush", "brushUnlock", "def_SPos_brush", "brushTool", "brushCamFollow", "MudLayer1Cleaned", "brush_loop",
     ["brush1", "brush4", "brush7"], ["mudlayer"], [1.8, 2.3, 2.8]),
    ("foam", "foamUnlock", "def_SPos_Foam", "foamTool", "foamCamFollow", "FoamLayerCompleted", "foam_loop",
     ["foam1", "foam2", "insectspray"], ["foam"], [2.0, 2.5, 3.0]),
    ("mixer", "foamMixUnlock", "def_SPos_FoamMix", "foamMixerTool", "foamMixCamFollow", "FoamMixedCompleted",
     "sponge_loop", ["brush2", "brush3", "brush6"], ["foamwork"], [1.8, 2.3, 2.8]),
    ("shower", "showerUnlock", "def_SPos_Shower", "waterTool", "waterCamFollow", "FoamLayerCleanCompleted",
     "shower_loop", ["shower1", "shower2", "blower1"], ["lather"], [2.0, 2.5, 3.0]),
    ("cloth", "clothUnlock", "def_SPos_Cloth", "clothTool", "clothCamFollow", "SineCompleted", "cloth_loop",
     ["cloth1", "sponge1", "duster2"], ["shine"], [2.0, 2.5, 3.0]),
]


def variant_tool(id_, name, art_name, surfaces, done_method, loop, extra_done=()):
    extra_done = list(extra_done)
    comps = [
        sprite("art:tools/" + art_name, 20),
        disabled(box(1.4, 1.8, offset=(0, 0.9))),
        comp("BasicDrag", ClampX_L=-2.6, ClampX_H=2.6, ClampY_L=-2.4, ClampY_H=2.9, canReturn=True, canDrag=False,
             ToolLoopClip=ref(id_, "AudioSource")),
        audio_source(clip="sound:" + loop, loop=True),
        comp("Vorn_Progress", AllScratches=[{"ScratchManager": ref(s, "ScratchCardManager"), "scratchLimit": 0.7}
                                            for s in surfaces],
             OnScratchComplete=[bind("level", done_method)] + extra_done, thisDrag=ref(id_, "BasicDrag")),
        disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"))),
    ]
    return node(id_, name, (WAIT_X, TOOL_Y, 0), comps, [node(id_ + "_tip", "Tip", comps=[circle(0.18)])], scale=TOOL_SCALE)


def mud_pieces():
    spots = []
    # Two rings of clods and one in the middle, kept inside the ball's rim.
    for k in range(9):
        a = math.radians(20 + 40 * k)
        spots.append((1.55 * math.cos(a), 1.55 * math.sin(a)))
    for k in range(5):
        a = math.radians(50 + 72 * k)
        spots.append((0.8 * math.cos(a), 0.8 * math.sin(a)))
    spots.append((0.0, -0.05))
    pieces = []
    for i, (x, y) in enumerate(spots):
        fall_x = x * 1.4 + (0.6 if x >= 0 else -0.6)
        pieces.append({"prefab": "prefabs/level03/clod", "id": "m%d" % i, "name": "Clod%d" % i,
                       "transform": {"position": [round(x, 3), round(y, 3), 0], "rotation": [0, 0, (i * 47) % 360]},
                       "overrides": [
                           {"component": "SpriteRenderer", "fields": {"sprite": "art:ball/clod_%d" % (i % 3 + 1)}},
                           {"component": "CollisionActionHandler", "fields": {
                               "triggerObject": ref("scraper_head"), "targetPos": [round(fall_x, 3), -6.5, 0],
                               "onTriggerAction": [bind("level", "OnMudPieceCleaned")],
                               "PlaySfx": [bind("level", "PlayMudSfx")]}}]})
    return pieces


def prefabs():
    clod = node("clod", "Clod", comps=[
        {**sprite("art:ball/clod_1", 10), "fields": {**sprite("art:ball/clod_1", 10)["fields"], "shader": "sprite_outline"}},
        circle(0.26, trigger=True), comp("OutlinePulse", animate=True),
        comp("CollisionActionHandler", changePosAction=True, animationDuration=0.6, fadeAfterReach=True,
             vibrationOnTrigger=True)], scale=1.15)
    return {"clod": clod}


def level3():
    pieces = mud_pieces()
    ball = node("ball", "Ball", (0, BALL_Y, 0), children=[
        node("shadow", "Shadow", (0, -BALL_R + 0.05, 0), comps=[sprite("art:ball/shadow", -1)]),
        node("dirty", "Dirty", comps=[sprite("art:ball/ball_dirty", 0)]),
        node("clean", "Clean", comps=[sprite("art:ball/ball", 0)], active=False),
        node("gloss", "Gloss", comps=[sprite("art:ball/gloss", 1)], active=False),
        surface("mudlayer", "MudLayer", "mud_layer", 4, tip="brush_0_tip"),
        surface("foam", "Foam", "foam", 5, mode="Restore", tip="foam_0_tip"),
        node("foammix", "FoamMix", comps=[sprite("art:ball/lather", 6)], active=False),
        surface("foamwork", "FoamWork", "foam", 7, alpha=0, tip="mixer_0_tip"),
        surface("lather", "Lather", "lather", 8, alpha=0, tip="shower_0_tip"),
        surface("shine", "Shine", "shine", 3, mode="Restore", tip="cloth_0_tip"),
        node("mudroot", "Mud", children=pieces),
    ])
    cols = [node("col%d" % n, "Col%d" % n, (0, BALL_Y, 0), comps=[circle(BALL_R, trigger=True)], active=False)
            for n in (1, 2, 3)]

    tools = [node("scraper", "Scraper", (WAIT_X, TOOL_Y, 0), comps=[
        sprite("art:tools/scraper1", 20),
        disabled(box(1.2, 1.8, offset=(0, 0.9))),
        comp("BasicDrag", ClampX_L=-2.6, ClampX_H=2.6, ClampY_L=-2.4, ClampY_H=2.9, canReturn=True, canDrag=False,
             ToolLoopClip=ref("scraper", "AudioSource")),
        audio_source(clip="sound:scraper_loop", loop=True),
    ], children=[node("scraper_head", "Head", comps=[circle(0.2)])], scale=TOOL_SCALE)]
    fields = {}
    drags = ["scraper"]
    scratches = ["mudlayer", "foam", "foamwork", "lather", "shine"]
    icons = ["art:icons/scraper1"]
    for key, set_name, homes, tool_field, follow_field, done, loop, arts, surfs, sizes in SETS:
        ids = ["%s_%d" % (key, i) for i in range(3)]
        for i, (tid, art_name) in enumerate(zip(ids, arts)):
            # The last cleaning step also lets the stars out over the clean ball.
            extra = [bind("stars_switch", "Activate", "Activator")] if key == "cloth" else []
            tools.append(variant_tool(tid, "%s%d" % (key.capitalize(), i), art_name, surfs, done, loop, extra))
        drags += ids
        icons.append("art:icons/" + arts[0])
        fields[set_name] = {
            "scratchManager": [{"scratchManager": ref(s, "ScratchCardManager"), "brushSizes": [[z, z] for z in sizes]}
                               for s in surfs],
            "tool_Sprites": ["art:icons/" + a for a in arts],
            "tool_list": [ref(t, "BasicDrag") for t in ids],
            "tool_tips": [ref(t + "_tip") for t in ids],
        }
        fields[tool_field] = ref(ids[0], "BasicDrag")
        fields[follow_field] = ref(ids[0], "Vorn_CameraFollow")
        fields[homes] = [[0, 0, 0]] * 3

    hand = node("tutorial", "Tutorial", (0, BALL_Y, 0), children=[
        node("tut_path", "Path", (0.2, -0.9, 0), comps=[sprite("art:ball/tutorial_path", 30)]),
        node("tut_hand", "Hand", (0.45, -1.75, 0), comps=[sprite("art:ui/hand", 31)], scale=0.9),
    ], active=False)

    f = {
        "levelName": "Level3", "Level_Icon": "art:bg/level_3", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "scraperTool": ref("scraper", "BasicDrag"),
        "foam_restore": ref("foam", "SpriteRenderer"), "foam_restore2": ref("foamwork", "SpriteRenderer"),
        "foam_erase": ref("lather", "SpriteRenderer"),
        "AllMudPulse": [ref(p["id"], "OutlinePulse") for p in pieces],
        "mudClean": ["sound:pop", "sound:tick", "sound:splash"], "totalMudPieces": len(pieces),
        "ballDirty_2": ref("dirty"), "ballClean_1": ref("clean"), "ballClean_2": ref("gloss"),
        "foamMix": ref("foammix"), "col1": ref("col1"), "col2": ref("col2"), "col3": ref("col3"),
        "tutorial": ref("tutorial"),
    }
    f.update(fields)
    bg = node("backdrop", "Backdrop", (0, 0, 0), comps=[sprite("art:bg/football_pitch", -100)])
    stars = node("stars_switch", "StarsSwitch", (0, BALL_Y, 0), comps=[comp("Activator", target=ref("stars"))],
                 children=[{**sparkles("stars", spread=1.1), "active": False}])
    return node("level", "Level3", comps=[comp("Level3", **f)], children=[
        bg, ball, node("tools", "Tools", children=tools), hand, stars] + cols)


def outputs():
    # "@folder/name" is art outside the level's own folder (the setting, under art:bg).
    out = {"assets/art/%s.json" % (name[1:] if name.startswith("@") else "ball/" + name): doc
           for name, doc in art().items()}
    out.update({"assets/prefabs/level03/%s.json" % name: doc for name, doc in prefabs().items()})
    out["assets/Levels/Level3.json"] = level3()
    return out


if __name__ == "__main__":
    main(outputs)

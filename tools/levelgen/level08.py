#!/usr/bin/env python3
"""Level 8, the bathroom floor (Level8): assets/Levels/Level8.json with its art under assets/art/floor/ and the
setting under assets/art/bg/. Two views of one floor: the whole floor with muddy boot prints, then (after the
fade of step 3) the close view of its tiles. Written by generate.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import wiper as common_wiper  # noqa: E402
from common import (bind, burst_fx, circle, comp, follow_over, main, node, ref, sparkles,  # noqa: E402
                    sprite, zoom)
from common import art_in, level_surface, variant_set  # noqa: E402

PPU = 200
W, H = 880, 1120            # the floor's canvas: 4.4 x 5.6 world units
FLOOR_Y = 0.25              # its centre; the HUD covers the top of the screen, the popup the bottom
TOOL_Y = -1.2               # tools stop here, tip on the floor's lower half
WAIT_X = 6.5                # off screen to the right (the widest framing shows x up to 2.5)
TOOL_SCALE = 0.8
SIZE = 4.3                  # every framing: the floor spans 4.4 of the view's 4.84 units
CLAMP = dict(ClampX_L=-2.1, ClampX_H=2.1, ClampY_L=FLOOR_Y - 2.7, ClampY_H=FLOOR_Y + 2.7)
MAIN = zoom(0, FLOOR_Y, 4.6)
FRAMING = zoom(0, FLOOR_Y, SIZE)


# ---------------------------------------------------------------- art

def whole_floor(fill, name):
    """A layer over the whole floor (corners rounded like the tiles' border)."""
    k, v = fill
    return {"name": name, "shape": "roundrect", "rect": [8, 8, W - 16, H - 16], "radius": 20, k: v}


def tiles(pitch, grout, name):
    """White tiles on a `pitch` grid, grout lines of width `grout`, a blue border band."""
    n_x, n_y = W // pitch, H // pitch
    off_x, off_y = (W - n_x * pitch) // 2, (H - n_y * pitch) // 2
    layers = [
        {"name": name + " grout", "shape": "rect", "rect": [0, 0, W, H], "color": "lightgrey-12"},
        {"name": name + " tile row", "group": [
            {"name": "tile", "shape": "roundrect", "rect": [off_x + grout // 2, off_y + grout // 2, pitch - grout,
                                                            pitch - grout], "radius": max(4, grout),
             "gradient": ["purewhite", "white", "lightgrey+30"], "repeat": {"count": n_x, "offset": [pitch, 0]}},
        ], "repeat": {"count": n_y, "offset": [0, pitch]}},
        {"name": name + " accents", "group": [
            {"name": "diamond", "shape": "polygon", "points": [[off_x, off_y - 12], [off_x + 12, off_y],
                                                               [off_x, off_y + 12], [off_x - 12, off_y]],
             "color": "blue+20", "repeat": {"count": n_x + 1, "offset": [pitch, 0]}},
        ], "repeat": {"count": n_y + 1, "offset": [0, pitch]}},
        {"name": name + " border", "shape": "roundrect", "rect": [6, 6, W - 12, H - 12], "radius": 20,
         "color": "purewhite/0", "outline": {"width": 14, "color": "blue"}},
    ]
    return layers


def boot_print(x, y, rot, name):
    """One muddy boot print: sole and heel with cleats."""
    mud = {"type": "noise", "colors": ["mud-25", "mud+5"], "scale": 10, "octaves": 2, "threshold": 0.0,
           "softness": 0.2, "opacity": 0.95}
    return {"name": name, "offset": [x, y], "rotation": rot, "origin": [0, 0], "group": [
        {"name": "sole", "shape": "polygon", "round": 18,
         "points": [[-34, -92], [0, -110], [34, -92], [40, -30], [30, 10], [-30, 10], [-40, -30]], "fill": mud},
        {"name": "heel", "shape": "roundrect", "rect": [-30, 28, 60, 58], "radius": 20, "fill": mud},
        {"name": "cleats", "shape": "rect", "rect": [-26, -80, 52, 7], "color": "mud-45/90",
         "repeat": {"count": 5, "offset": [0, 18]}},
        {"name": "heel cleats", "shape": "rect", "rect": [-22, 40, 44, 6], "color": "mud-45/90",
         "repeat": {"count": 3, "offset": [0, 14]}},
    ]}


# Boot prints walking up the floor and back (pixel centres on the floor's canvas, rotation).
PRINTS = [(250, 1000, -10), (400, 905, 8), (280, 790, -12), (430, 690, 10), (300, 585, -8), (460, 480, 12),
          (330, 380, -6), (500, 280, 14), (380, 170, -4), (650, 210, 172), (600, 360, 188), (700, 520, 176),
          (620, 680, 190), (720, 840, 178), (640, 990, 186)]


def art():
    a = {}
    a["floor"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                  "comment": "a bathroom floor of white tiles with blue inlays and a blue border, from above",
                  "layers": tiles(110, 8, "floor")}
    a["floor_close"] = {"size": [W, H], "pixelsPerUnit": PPU, "shadow": True,
                        "comment": "the same floor seen close: four big tiles across",
                        "layers": tiles(220, 16, "close")}
    a["prints"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "muddy boot prints and clods on the floor",
                   "layers": [boot_print(x, y, r, "print %d" % i) for i, (x, y, r) in enumerate(PRINTS)] + [
        {"name": "clods", "shape": "polygon", "round": 10, "points": [[0, 0], [40, -12], [64, 14], [42, 44], [8, 40]],
         "offset": [120, 300], "gradient": ["mud+15", "mud-30"], "outline": {"width": 4, "color": "mud-55"},
         "repeat": {"count": 5, "offset": [150, 160], "rotation": 40}}]}
    a["mud_run"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "wet mud running off the prints as they wash",
                    "layers": [{"name": "run %d" % i, "shape": "ellipse", "center": [x, y + 20], "radii": [80, 130],
                                "rotation": r, "fill": {"type": "radial", "colors": ["mud+20/80", "mud+35/0"]}}
                               for i, (x, y, r) in enumerate(PRINTS)]}
    a["muddy_water"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "a brown film of muddy water on the tiles",
                        "layers": [
        whole_floor(("fill", {"type": "noise", "colors": ["#8A7350", "#A88E66"], "scale": 70, "octaves": 3,
                              "threshold": 0.4, "softness": 0.1, "opacity": 0.9, "seed": 81}), "puddles"),
        whole_floor(("fill", {"type": "noise", "colors": ["mud-10", "grime"], "scale": 24, "octaves": 2,
                              "threshold": 0.62, "softness": 0.08, "opacity": 0.85, "seed": 83}), "grit")]}
    a["water_sheen"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "clear water left as the wiper pulls",
                        "layers": [whole_floor(("color", "sky+55/30"), "sheen"),
                                   {"name": "drops", "shape": "ellipse", "center": [140, 160], "radii": [12, 18],
                                    "color": "purewhite/70", "outline": {"width": 3, "color": "sky-10/60"},
                                    "repeat": {"count": 9, "offset": [70, 105]}},
                                   {"name": "drops 2", "shape": "ellipse", "center": [760, 120], "radii": [10, 15],
                                    "color": "purewhite/70", "outline": {"width": 3, "color": "sky-10/60"},
                                    "repeat": {"count": 8, "offset": [-60, 120]}},
                                   {"name": "drops 3", "shape": "ellipse", "center": [300, 980], "radii": [10, 15],
                                    "color": "purewhite/70", "outline": {"width": 3, "color": "sky-10/60"},
                                    "repeat": {"count": 5, "offset": [110, -40]}}]}
    a["foam"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "white soap foam spread over the floor",
                 "layers": [whole_floor(("color", "#F3EFE2/94"), "foam"),
                            whole_floor(("fill", {"type": "bubbles", "colors": ["purewhite", "steel+10"], "minRadius": 12,
                                                  "maxRadius": 34, "density": 0.9}), "bubbles")]}
    a["grime_foam"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "grey foam thick with grime from the grout",
                       "layers": [whole_floor(("color", "#8E8676/92"), "dirty foam"),
                                  whole_floor(("fill", {"type": "bubbles", "colors": ["#B4AC9C/90", "grime"],
                                                        "minRadius": 10, "maxRadius": 30, "density": 0.8}), "bubbles"),
                                  whole_floor(("fill", {"type": "noise", "colors": ["grime-20", "mud"], "scale": 30,
                                                        "threshold": 0.55, "opacity": 0.8, "seed": 82}), "grime")]}
    a["blue_soap"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "clean blue soap lather",
                      "layers": [whole_floor(("color", "sky+35/88"), "lather"),
                                 whole_floor(("fill", {"type": "bubbles", "colors": ["purewhite/85", "blue+10"],
                                                       "minRadius": 12, "maxRadius": 32, "density": 0.8}), "bubbles")]}
    a["water"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "rinse water standing on the tiles", "layers": [
        whole_floor(("color", "sky-5/70"), "water"),
        {"name": "ripples", "shape": "ellipse", "center": [200, 220], "radii": [70, 22], "color": "purewhite/0",
         "outline": {"width": 5, "color": "purewhite/70"}, "repeat": {"count": 5, "offset": [110, 190]}},
        {"name": "glints", "shape": "ellipse", "center": [640, 180], "radii": [60, 10], "color": "purewhite/65",
         "repeat": {"count": 5, "offset": [-90, 200]}}]}
    a["wet"] = {"size": [W, H], "pixelsPerUnit": PPU, "comment": "the last wet streaks the wiper leaves",
                "layers": [whole_floor(("color", "sky+60/20"), "sheen"),
                           {"name": "drops", "shape": "ellipse", "center": [150, 140], "radii": [11, 16],
                            "color": "purewhite/75", "outline": {"width": 3, "color": "sky-10/55"},
                            "repeat": {"count": 8, "offset": [85, 112]}},
                           {"name": "drops 2", "shape": "ellipse", "center": [720, 170], "radii": [9, 14],
                            "color": "purewhite/75", "outline": {"width": 3, "color": "sky-10/55"},
                            "repeat": {"count": 7, "offset": [-95, 125]}}]}
    a["@bg/bathroom"] = {"size": [320, 520], "pixelsPerUnit": 40,
                         "comment": "a bathroom from above: bath at the top, a mat and a plant by the floor, pale walls",
                         "layers": [
        {"name": "room", "shape": "rect", "rect": [0, 0, 320, 520], "gradient": ["#DCEBF0", "#C6DCE4"]},
        {"name": "skirting", "shape": "roundrect", "rect": [64, 130, 192, 250], "radius": 4, "color": "#B6CCD6"},
        {"name": "bath", "shape": "roundrect", "rect": [70, 30, 180, 90], "radius": 34,
         "gradient": ["purewhite", "lightgrey"]},
        {"name": "bath well", "shape": "roundrect", "rect": [86, 42, 148, 66], "radius": 28,
         "gradient": ["sky+55", "sky+35"]},
        {"name": "tap", "shape": "circle", "center": [160, 44], "radius": 6, "color": "steel+20"},
        {"name": "mat", "shape": "roundrect", "rect": [100, 392, 120, 54], "radius": 16,
         "gradient": ["pink+35", "pink+15"]},
        {"name": "plant pot", "shape": "circle", "center": [38, 420], "radius": 20, "gradient": ["wood+30", "wood"]},
        {"name": "plant", "shape": "circle", "center": [38, 410], "radius": 16, "gradient": ["green+30", "green"]},
        {"name": "towel", "shape": "roundrect", "rect": [272, 200, 34, 90], "radius": 10,
         "gradient": ["teal+45", "teal+25"]},
    ]}
    a["@bg/level_8"] = {"size": [270, 480], "pixelsPerUnit": 24,
                        "comment": "stretched to fill the screen; soft shapes survive the scaling", "layers": [
        {"name": "sky", "shape": "rect", "rect": [0, 0, 270, 480], "gradient": ["#E8F6FB", "#CDE8F2"]},
        {"name": "glow", "shape": "circle", "center": [70, 80], "radius": 110,
         "fill": {"type": "radial", "colors": ["purewhite/45", "purewhite/0"]}},
        {"name": "blob", "shape": "circle", "center": [240, 320], "radius": 90, "color": "purewhite/25"},
        {"name": "floor", "shape": "rect", "rect": [0, 400, 270, 80], "gradient": ["#CDE8F2/0", "#B5DBEA"]}]}
    return a


art_ref = art_in("floor")


# ---------------------------------------------------------------- pieces

surface = level_surface(art_ref, quality="Low", brush_scale=2.6)


def cleaner(id_, name, art_name, surfaces, done, loop, extra_done=()):
    """A variant tool waiting off screen, input off, its camera follow held over the floor."""
    t = common_wiper(id_, name, "art:tools/" + art_name, surfaces, [bind("level", done)] + list(extra_done), loop,
                     (WAIT_X, TOOL_Y, 0), TOOL_SCALE, CLAMP, collider=(1.6, 1.8, 0, 0.9), tip_radius=0.22)
    return follow_over(t, SIZE, (-0.15, 0.15), (FLOOR_Y - 0.15, FLOOR_Y + 0.15))


def contact_cols(id_, name, spots, tip=None, fx=None, active=True):
    """Trigger spots over the floor; with `fx` each plays that puff on the first touch of `tip`."""
    kids = []
    for i, (x, y) in enumerate(spots):
        comps = [circle(0.5, trigger=True)]
        if fx:
            comps.append(comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx)))
        kids.append(node("%s_s%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=comps))
    return node(id_, name, (0, FLOOR_Y, 0), children=kids, active=active)


GRID = [(x, y) for y in (-2.0, -0.7, 0.6, 1.9) for x in (-1.3, 0, 1.3)]

# Per step: (step, key, set field, follow field, the three variants' art, surfaces, done method, loop sound).
STEPS = [
    (1, "shower", "showerUnlock1", "ToolStep1Follow", ["shower1", "shower2", "blower1"], ["prints"], "Step1Done",
     "shower_loop"),
    (2, "wiper", "wiperUnlock", "Tool2Step1Follow", ["wiper1", "sponge1", "cloth1"], ["muddy_water"], "Step2Done",
     "wiper_loop"),
    (3, "foamer", "foamUnlock", "ToolStep3Follow", ["foam2", "foam1", "insectspray"], ["foam"], "Step3Done",
     "foam_loop"),
    (4, "scrubber", "floorScruberUnlock", "ToolStep4Follow", ["floorscrubber1", "brush6", "brush3"], ["grime_foam"],
     "Step4Done", "vacuum_loop"),
    (5, "rinse", "showerUnlock2", "ToolStep5Follow", ["shower1", "shower2", "blower1"], ["soap"], "Step5Done",
     "shower_loop"),
    (6, "dryer", "wiperUnlock2", "ToolStep6Follow", ["wiper1", "sponge1", "cloth1"], ["water"], "Step6Done",
     "wiper_loop"),
]
SPOS = ["def_SPos_Shower1", "def_SPos_wiper", "def_SPos_foam", "def_SPos_floorScrub", "def_SPos_Shower2",
        "def_SPos_wiper2"]


def level8():
    view1 = node("view1", "View1", (0, FLOOR_Y, 0), children=[
        node("floor1", "Floor", comps=[sprite(art_ref("floor"), 0)]),
        node("water_sheen", "WaterSheen", comps=[sprite(art_ref("water_sheen"), 4)], active=False),
        surface("muddy_water", "MuddyWater", "muddy_water", 5, tip="wiper_0_tip", brush_scale=3.2),
        node("mud_run", "MudRun", comps=[sprite(art_ref("mud_run"), 6)], active=False),
        surface("prints", "Footprints", "prints", 7, tip="shower_0_tip", brush_scale=3.0),
        node("foam_layer", "FoamLayer", children=[
            surface("foam", "Foam", "foam", 8, mode="Restore", tip="foamer_0_tip", brush_scale=3.0)], active=False),
    ])
    stars = node("stars_switch", "StarsSwitch", comps=[comp("Activator", target=ref("stars"))],
                 children=[{**sparkles("stars", spread=1.3, radius=0.9), "active": False}])
    view2 = node("view2", "View2", (0, FLOOR_Y, 0), children=[
        node("floor2", "Floor", comps=[sprite(art_ref("floor_close"), 0)]),
        node("wet", "Wet", comps=[sprite(art_ref("wet"), 3)], active=False),
        surface("water", "Water", "water", 4, tip="dryer_0_tip", brush_scale=3.2),
        surface("soap", "Soap", "blue_soap", 5, active=False, tip="rinse_0_tip", brush_scale=3.0),
        node("blue_soap", "BlueSoap", comps=[sprite(art_ref("blue_soap"), 6)]),
        surface("grime_foam", "GrimeFoam", "grime_foam", 7, tip="scrubber_0_tip", brush_scale=3.0),
        stars,
    ], active=False)
    fx = [
        node("splash_fx", "MudSplash", comps=[burst_fx((0.42, 0.31, 0.16, 1), 10)], active=False),
        node("drip_fx", "Drips", comps=[burst_fx((0.55, 0.75, 0.9, 1), 10)], active=False),
        node("foam_fx", "FoamPuff", comps=[burst_fx((1, 1, 1, 1), 12)], active=False),
        node("bubble_fx", "Bubbles", comps=[burst_fx((0.6, 0.82, 1, 1), 12)], active=False),
    ]
    cols = [
        contact_cols("shower_cols1", "ShowerCols1", GRID, "shower_0_tip", "splash_fx"),
        contact_cols("wiper_cols", "WiperCols", GRID, "wiper_0_tip", "drip_fx"),
        contact_cols("foam_cols", "FoamCols", GRID, "foamer_0_tip", "foam_fx"),
        contact_cols("machine_cols", "MachineCols", GRID, "scrubber_0_tip", "bubble_fx"),
        contact_cols("shower_cols", "ShowerCols", GRID[::2]),
        contact_cols("wiper_cols6", "WiperCols6", GRID[1::2]),
    ]
    tools, drags, fields, icons = [], [], {}, []
    for (step, key, set_name, follow, arts, surfs, done, loop), spos in zip(STEPS, SPOS):
        extra = [bind("stars_switch", "Activate", "Activator")] if step == 6 else []
        ids, set_tools, fields[set_name] = variant_set(
            key, arts, surfs, lambda t, n, a: cleaner(t, n, a, surfs, done, loop, extra), sizes=(3.0, 3.3, 3.6),
            sep="_")
        tools += set_tools
        drags += ids
        fields["ToolStep%d" % step] = ref(ids[0], "BasicDrag")
        fields[follow] = ref(ids[0], "Vorn_CameraFollow")
        fields["ZoomStep%d" % step] = FRAMING
        icons.append("art:icons/" + arts[0])
    particles = lambda col: [ref("%s_s%d" % (col, i), "PlayParticlesOnCollision") for i in range(len(GRID))]  # noqa
    scratches = ["prints", "muddy_water", "foam", "grime_foam", "soap", "water"]
    f = {
        "levelName": "Level8", "Level_Icon": "art:bg/level_8", "Level_BG": "sound:music_level2", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in scratches], "tools_Toggle_Lvl": True,
        "MainZoom": MAIN,
        "MudUnderStep1": ref("mud_run", "SpriteRenderer"), "ShowerCols1": ref("shower_cols1"),
        "showerColList": particles("shower_cols1"),
        "MudUnderStep2": ref("water_sheen", "SpriteRenderer"), "WiperCols": ref("wiper_cols"),
        "wiperColList": particles("wiper_cols"),
        "FoamLayer": ref("foam_layer"), "FoamCols": ref("foam_cols"), "View1": ref("view1"), "View2": ref("view2"),
        "foamColList": particles("foam_cols"),
        "MachineCols": ref("machine_cols"), "FoamMixCols": particles("machine_cols"),
        "LayerStep4": ref("grime_foam"), "LayerStep5": ref("soap"), "LayerBlueSoap": ref("blue_soap"),
        "ShowerCols": ref("shower_cols"),
        "WaterUnderStep6": ref("wet", "SpriteRenderer"), "WiperCols6": ref("wiper_cols6"),
    }
    f.update(fields)
    backdrop = node("backdrop", "Backdrop", (0, FLOOR_Y, 0), comps=[sprite("art:bg/bathroom", -100)])
    return node("level", "Level8", comps=[comp("Level8", **f)], children=[
        backdrop, view1, view2, node("tools", "Tools", children=tools)] + fx + cols)


def outputs():
    # "@folder/name" is art outside the level's own folder (the setting, under art:bg).
    out = {"assets/art/%s.json" % (name[1:] if name.startswith("@") else "floor/" + name): doc
           for name, doc in art().items()}
    out["assets/Levels/Level8.json"] = level8()
    return out


if __name__ == "__main__":
    main(outputs)

#!/usr/bin/env python3
"""Level 1 (the keyboard): assets/Levels/Level1.json (Level1Updated), assets/Levels/Level1_Classic.json (Level1,
the first build of the level) and the prefabs under assets/prefabs/level01/."""
from common import *
from common import backdrop as common_backdrop
from common import instance as common_instance

COLS, ROWS, PITCH = 15, 5, 0.22
KEY_X0, KEY_Y0 = -(COLS - 1) * PITCH / 2, (ROWS - 1) * PITCH / 2

# Level1Updated framings (the keyboard, 3.6 x 1.4 units, at the origin). Main: the keyboard spans 91 % of the
# width under the monitor; close-up: the keyboard's height band at size 1.75, the camera following the tool
# over x -0.8..0.8 so the view (1.97 wide) reaches both ends and never leaves the keyboard.
MAIN = zoom(0, 0.3, 3.5)
BIN_VIEW = zoom(0, 0.45, 3.3)
CLOSE = zoom(0, 0, 1.75)
CLOSE_PAN = 0.8


def backdrop(pos):
    """The desk setting behind the keyboard; its pivot is the keyboard's centre."""
    return common_backdrop("art:bg/desk", pos)


def follow(tool_node):
    """The close-up follow: the keyboard's height band, panning along it."""
    return follow_over(tool_node, CLOSE["CameraFOV"], (-CLOSE_PAN, CLOSE_PAN), (0, 0))


def key_positions():
    for j in range(ROWS):
        for i in range(COLS):
            yield i + j * COLS, (round(KEY_X0 + i * PITCH, 4), round(KEY_Y0 - j * PITCH, 4), 0)


def prefabs():
    key = node("key", "Key", comps=[hint_sprite("art:keyboard/key", 2), box(0.2, 0.2, trigger=True, presses=False),
                                    pulse()])
    mud = node("mud", "Mud", comps=[hint_sprite("art:keyboard/mud_piece_1", 6), circle(0.2, trigger=True),
                                    pulse()], scale=0.8)
    trash = node("trash", "Trash", comps=[hint_sprite("art:items/paper_ball", 8), box(0.5, 0.5),
                                          comp("BasicDrag", canReturn=True), pulse()], scale=0.9)
    # Level1 (the first build): pieces that react to one tool's touch through CollisionActionHandler; the
    # instance names the tool and binds the level's counter.
    def touched(id_, name, art, order, collider, scale, color=None, children=()):
        return node(id_, name, comps=[hint_sprite(art, order, color), collider, pulse(),
                                      # The hint goes off at the touch; the fade needs its sprite named.
                                      comp("CollisionActionHandler", changePosAction=True, animationDuration=0.5,
                                           fadeAfterReach=True, vibrationOnTrigger=True, disableOutline=True,
                                           spriteRenderer=ref(id_, "SpriteRenderer"))],
                    children=children, scale=scale)
    leaf = touched("leaf", "Leaf", "art:items/leaf", 9, circle(0.25), 0.9)
    mud_c = touched("mudc", "Mud", "art:keyboard/mud_piece_1", 6, circle(0.2), 0.8)
    grime = node("grime", "Grime", comps=[sprite("art:keyboard/key_grime", 3)])
    key_c = touched("keyc", "Key", "art:keyboard/key", 2, box(0.2, 0.2, trigger=True, presses=False), None,
                    children=[grime])
    find_comp(key_c, "CollisionActionHandler")["fields"]["fadeAfterReach"] = False  # the keys come back in the last step
    # Twice the size of a key on the keyboard: the tub's framing is wider.
    tub_key = node("tubkey", "TubKey", comps=[sprite("art:keyboard/key", 12)], children=[
        node("tubkey_grime", "Grime", comps=[sprite("art:keyboard/key_grime", 13)])], scale=2)
    return {"key": key, "mud": mud, "trash": trash, "leaf": leaf, "mud_touch": mud_c, "key_touch": key_c,
            "tub_key": tub_key}


def instance(prefab, id_, name, pos, overrides=None):
    return common_instance(prefab, id_, name, pos, overrides, folder="level01")


TRASH_ART = ["paper_ball", "wrapper", "can"]


def level1_updated():
    keys = [instance("key", "k%d" % i, "K%d" % i, p) for i, p in key_positions()]
    targets = [node("t%d" % i, "T%d" % i, p) for i, p in key_positions()]
    mud_spots = [(-1.3, 0.3), (-0.8, -0.2), (-0.2, 0.35), (0.3, -0.3), (0.9, 0.15), (1.4, -0.25),
                 (-1.5, -0.4), (0.0, 0.0), (1.1, 0.4), (-0.5, 0.1)]
    muds = [instance("mud", "m%d" % i, "M%d" % i, (x, y, 0),
                     [{"component": "SpriteRenderer", "fields": {"sprite": "art:keyboard/mud_piece_%d" % (i % 3 + 1)}}])
            for i, (x, y) in enumerate(mud_spots)]
    # On the keyboard, clear of where the bin stops (x 0.075 above the keyboard).
    trash_spots = [(-1.2, 0.2), (-0.3, -0.3), (1.1, 0.15)]
    trash = []
    for i, (x, y) in enumerate(trash_spots):
        tid = "tr%d" % i
        look = [{"component": "SpriteRenderer", "fields": {"sprite": "art:items/" + TRASH_ART[i]}}]
        trash.append({**instance("trash", tid, "Tr%d" % i, (x, y, 0), look),
                      "children": [node(tid + "_bin", "BinSensor", comps=[
                          circle(0.2, trigger=True),
                          comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                               DustbinTarget=ref("bin_mouth"), OnComplete=[bind("level", "TrashThrownStep1")])])]})

    # Dirt layers, the one cleaned first on top: dust film (step 2), stains (4), foam sprayed (6), the dirty
    # suds (7) and the greasy film under everything (8). FoamE, a wet sheen, goes with the suds; MixE is the
    # gloss of the clean keyboard, kept to the end.
    surfaces = ["dust", "stain", "foam", "mix", "shine"]
    keyboard = node("keyboard", "Keyboard", comps=[sprite("art:keyboard/base", 0)], children=[
        node("keys", "Keys", children=keys),
        node("mudroot", "Mud", children=muds),
        surface("dust", "Dust", None, order=5, art="art:keyboard/dust_film"),
        surface("stain", "Stain", None, order=4, art="art:keyboard/stains"),
        surface("foam", "Foam", None, mode="Restore", order=7, active=False, art="art:keyboard/foam"),
        {**surface("mix", "Mix", None, order=7, active=False, art="art:keyboard/foam_dirty"),
         "children": [node("foame", "FoamE", comps=[sprite("art:keyboard/wet", 6)], active=False)]},
        node("mixe", "MixE", comps=[sprite("art:keyboard/gloss", 9)], active=False),
        surface("shine", "Shine", None, order=3, art="art:keyboard/grease"),
    ])
    bin_ = node("bin", "Dustbin", (3.2, 1.3, 0), comps=[
        sprite("art:props/bin", 1),
        comp("LvlAddTrash", Targets=[ref("bin_slot%d" % i) for i in range(3)], TrashHolder=ref("bin"),
             TrashThrowClip=["sound:pop"]),
    ], children=[node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(0.4, trigger=True)])] +
        [node("bin_slot%d" % i, "Slot%d" % i, (-0.2 + 0.2 * i, -0.1, 0)) for i in range(3)], scale=0.85)

    tools = node("tools", "Tools", children=[
        follow(tool("cloth", "Cloth", "cloth1", 6, -1.6, ["dust"], "Step2Done")),
        {**follow(tool("scraper", "Scraper", "scraper1", 6, -1.6, [], "Step3Done")),
         "children": [node("scraper_head", "Head", comps=[
             circle(0.15),
             comp("Lvl1RemoveMud", MudParticles=ref("mud_fx"), Muds=[ref("m%d" % i, "SpriteRenderer") for i in range(len(muds))],
                  Clips=["sound:scraper_loop", "sound:pop"], OnComplete=[bind("level", "MudRemovedStep3")])])]},
        follow(tool("brush", "Brush", "brush1", 6, -1.6, ["stain"], "Step4Done")),
        {**follow(tool("picker", "Picker", "duster1", 6, -1.6, [], "Step5Done")),
         "children": [node("picker_head", "Head", comps=[
             circle(0.12),
             comp("Lvl1RemoveKey", KeyParticles=ref("mud_fx"), Keys=[ref("k%d" % i, "SpriteRenderer") for i in range(len(keys))],
                  Clips=["sound:key_click"], OnComplete=[bind("level", "KeyRemovedStep5")])])]},
        {**follow(tool("bottle", "FoamBottle", "foam1", 6, -1.6, ["foam"], "Step6Done")),
         "children": [node("bottle_tip", "Tip", comps=[circle(0.15)]),
                      node("bottle_cap", "Cap", (0, 2.6, 0), comps=[sprite("art:ui/round_red", 21)], scale=0.4, active=False)]},
        follow(tool("sponge", "Sponge", "sponge1", -6, -1.6, ["mix"], "Step7Done")),
        follow(tool("cloth2", "Cloth2", "cloth1", -6, -1.6, ["shine"], "Step8Done")),
    ])
    # The surfaces' cards draw with the tool's tip.
    tips = {"dust": "cloth_tip", "stain": "brush_tip", "foam": "bottle_tip", "mix": "sponge_tip", "shine": "cloth2_tip"}
    set_tips(keyboard["children"], tips)

    placer = node("placer", "KeysPlacer", (6, -1.6, 0), comps=[
        sprite("art:ui/round_green", 20), circle(0.5, trigger=False, presses=True),
        comp("Lvl1PlaceKeys", Keys=[ref("k%d" % i) for i in range(len(keys))],
             KeysTarget=[ref("t%d" % i) for i in range(len(targets))], Clip="sound:key_click",
             OnComplete=[bind("level", "Step9Done")]),
    ], active=False)
    led = node("led", "LED", (1.6, 0.62, 0), comps=[sprite("art:fx/dot", 9, [0.4, 1, 0.5, 1])], active=False, scale=2)
    fx = node("mud_fx", "MudBurst", comps=[burst_fx()], active=False)
    cols = [node("col%d" % n, "Step%dCol" % n, comps=[box(3.6, 1.4, trigger=True, presses=False)], active=False)
            for n in (2, 4, 7, 8)]

    icons = ["art:icons/duster2", "art:icons/cloth1", "art:icons/scraper1", "art:icons/brush1", "art:icons/duster1",
             "art:icons/foam1", "art:icons/sponge1", "art:icons/cloth1", "art:icons/brush3"]
    drags = ["cloth", "scraper", "brush", "picker", "bottle", "sponge", "cloth2"] + ["tr%d" % i for i in range(3)]
    f = {
        "levelName": "Level1", "Level_Icon": "art:bg/level_1", "Level_BG": "sound:music_level1", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(s, "ScratchCardManager") for s in surfaces], "tools_Toggle_Lvl": False,
        "MainZoom": MAIN, "ZoomStep1": BIN_VIEW,
        "Dustbin": ref("bin"), "AllTrash": [ref("tr%d" % i, "BasicDrag") for i in range(3)],
        "AllTrashOutlines": [ref("tr%d" % i, "OutlinePulse") for i in range(3)],
        "AllCols_3": [ref("m%d" % i, "Collider2D") for i in range(len(muds))],
        "AllMudPulse_3": [ref("m%d" % i, "OutlinePulse") for i in range(len(muds))],
        "AllCols_5": [ref("k%d" % i, "Collider2D") for i in range(len(keys))],
        "AllKeyPulse_5": [ref("k%d" % i, "OutlinePulse") for i in range(len(keys))],
        "ToolStep6Cap": ref("bottle_cap"), "CapOpen": "sound:pop", "Foam": ref("foam"), "FoamE": ref("foame"),
        "Mix": ref("mix"), "MixE": ref("mixe"), "ObjsEnable_8": [], "ObjsDisable_8": [ref("stain")],
        "KeysPlace_9": ref("placer"), "KeysPlace_9_Target": ref("targets"), "LED": ref("led"),
    }
    for n, (tid, col) in {2: ("cloth", "col2"), 3: ("scraper", None), 4: ("brush", "col4"), 5: ("picker", None),
                          6: ("bottle", None), 7: ("sponge", "col7"), 8: ("cloth2", "col8")}.items():
        f["ZoomStep%d" % n] = CLOSE
        f["ToolStep%d" % n] = ref(tid, "BasicDrag")
        f["ToolStep%dCameraFollow" % n] = ref(tid, "Vorn_CameraFollow")
        if col:
            f["Step%dCol" % n] = ref(col)
    f["ZoomStep9"] = zoom(0, -0.1, 3.4)
    # The stars come on with the key targets, when the last wipe is done.
    return node("level", "Level1", comps=[comp("Level1Updated", **f)], children=[
        backdrop((0, 0, 0)), keyboard, node("trashroot", "Trash", children=trash), bin_, tools, placer,
        node("targets", "KeysTarget", children=targets + [sparkles("stars")], active=False), led, fx] + cols)


CLOSE_UP_Y = -0.75  # the keyboard sits in the close-up framing (-1, 0) size 2 and inside the tools' clamps
# Level1's framings are fixed in its code; the default view (size 5) is 5.6 wide, so the keyboard is drawn
# 1.1 times larger (3.96 units, 70 %), which keeps its keys within the hook's reach (clamp x 1.6).
CLASSIC_SCALE = 1.1


def touch_binding(tool_head, counter, sfx=None):
    f = {"triggerObject": ref(tool_head), "onTriggerAction": [bind("level", counter)]}
    if sfx:
        f["PlaySfx"] = [bind("level", sfx)]
    return [{"component": "CollisionActionHandler", "fields": f}]


def level1_classic():
    """Level1: ten steps switched by Level1Steps; fixed framings in code, no framing fields."""
    keys = []
    for i, (x, y, z) in key_positions():
        ov = touch_binding("hook_head", "OnKeysHooked")
        ov[0]["fields"]["targetPos"] = [round(x * 1.2, 4), -3.4, 0]
        ov[0]["fields"]["jumpBeforeMove"] = True
        keys.append(instance("key_touch", "k%d" % i, "K%d" % i, (x, y, z), ov))
    leaf_spots = [(-1.3, 0.35), (-0.6, -0.1), (0.1, 0.3), (0.7, -0.25), (1.3, 0.2), (-0.1, -0.35)]
    leaves = []
    for i, (x, y) in enumerate(leaf_spots):
        ov = touch_binding("blower_head", "OnLeafCleaned", "PlayLeafSfx")
        # Blown up and away, out of every framing (the tub's view reaches y 4.2).
        ov[0]["fields"]["targetPos"] = [x + (2.5 if x >= 0 else -2.5), 6, 0]
        leaves.append(instance("leaf", "lf%d" % i, "Leaf%d" % i, (x, y, 0), ov))
    mud_spots = [(-1.35, 0.3), (-0.9, -0.25), (-0.35, 0.2), (0.2, -0.3), (0.75, 0.25), (1.3, -0.2),
                 (-1.4, -0.35), (0.0, 0.0), (1.0, 0.35), (-0.6, 0.05)]
    muds = []
    for i, (x, y) in enumerate(mud_spots):
        ov = touch_binding("scraper_head", "OnMudPieceCleaned", "PlayMudSfx")
        ov[0]["fields"]["targetPos"] = [x, -5, 0]
        ov.append({"component": "SpriteRenderer", "fields": {"sprite": "art:keyboard/mud_piece_%d" % (i % 3 + 1)}})
        muds.append(instance("mud_touch", "m%d" % i, "M%d" % i, (x, y, 0), ov))

    # Layers, the one cleaned first on top: leaves (step 1), mud pieces (2), the mud film (3), grime on each
    # key (gone when the keys come back), mould (7), then the foam (8) and its wipe (9).
    keyboard = node("keyboard", "Keyboard", (0, CLOSE_UP_Y, 0), comps=[sprite("art:keyboard/base", 0)], children=[
        node("keys", "Keys", children=keys),
        node("mudroot", "Mud", children=muds),
        node("leafroot", "Leaves", children=leaves),
        surface("dirt", "Dirt", None, order=5, art="art:keyboard/mud_film"),
        surface("fungus", "Fungus", None, order=4, art="art:keyboard/mould"),
        surface("foam", "Foam", [1, 1, 1, 0], mode="Restore", order=7, art="art:keyboard/foam"),
        surface("foamwipe", "FoamWipe", [1, 1, 1, 0], order=8, art="art:keyboard/foam"),
    ], scale=CLASSIC_SCALE)
    tips = {"dirt": "brush_tip", "fungus": "cloth_tip", "foam": "foamtool_tip", "foamwipe": "cloth2_tip"}
    set_tips(keyboard["children"], tips)

    y_wait = -2.4  # below the keyboard: sliding in they cross no piece
    tools = node("tools", "Tools", children=[
        tool("blower", "Blower", "blower1", 6, y_wait, [], None, follow=False, tip="Head"),
        tool("scraper", "Scraper", "scraper1", 6, y_wait, [], None, follow=False, tip="Head"),
        tool("brush", "Brush", "brush1", 6, y_wait, ["dirt"], "MudLayer1Cleaned", follow=False),
        tool("hook", "Hook", "duster1", 6, y_wait, [], None, follow=False, tip="Head"),
        tool("cloth", "Cloth", "cloth1", 6, y_wait, ["fungus"], "FungusLayer1Cleaned", follow=False),
        tool("foamtool", "Foam", "foam2", 6, y_wait, ["foam"], "FoamLayerCompleted", follow=False),
        tool("cloth2", "Cloth2", "cloth1", 6, y_wait, ["foamwipe"], "FoamLayerErased", follow=False),
    ])
    for t in tools["children"]:
        if t["id"] == "foamtool":
            t["children"].append(node("foam_nozzle", "Nozzle", (0, 0.3, 0), comps=[sprite("art:fx/bubble", 21)],
                                      active=False, scale=0.8))

    # The tub, left of the keyboard in the framing (-5, 0) size 4.2.
    bottle = node("bottle", "Bottle", (-10, 1.2, 0), comps=[
        sprite("art:tools/foam1", 20), box(1.2, 2.0, offset=(0, 0.6)),
        comp("BasicDrag", canDrag=False),
        comp("ActionOnTap", OnTap=[bind("level", "FoamBottleClicked")]),
        audio_source(clip="sound:water_loop", loop=True),
    ], children=[node("bottle_cap", "Cap", (0, 1.4, 0), comps=[sprite("art:ui/round_red", 21)], scale=0.5),
                 # The pour, shown at the mouth while the bottle is tipped over the tub.
                 node("bottle_pour", "Pour", (0, 1.9, 0), comps=[sprite("art:fx/bubble", 22, [1, 1, 1, 0.9]),
                                                                 comp("Animator")], active=False, scale=0.7)],
        scale=0.6)
    tub_keys = [instance("tub_key", "tk%d" % i, "TubKey%d" % i, (-0.6 + 0.3 * i, 0, 0)) for i in range(5)]
    tub = node("tub", "Tub", children=[
        node("basin", "Basin", (-5, -1.2, 0), comps=[sprite("art:props/tub", 10)]),
        node("tubfoam", "Foam", (-5, -1.1, 0), comps=[sprite("art:fx/white", 11, [1, 1, 1, 0])], scale=[2.2, 0.9, 1]),
        node("tubfoam_after", "FoamAfter", (-5, -1.05, 0), comps=[sprite("art:fx/bubble", 14, [1, 1, 1, 0])], scale=3),
        node("tubkeys", "TubKeys", (-5, 0.6, 0), children=tub_keys, active=False),
        bottle,
        node("shake", "Shake", (-5, -1.2, 0), comps=[
            sprite("art:fx/bubble", 15, [0.8, 0.9, 1, 0.8]), circle(1.0, trigger=False, presses=False),
            comp("HoldStep", holdTimeRequired=3, OnStepWorking=[bind("level", "AnimateWater")],
                 OnStepCompleted=[bind("level", "OnShakeComplete")])], active=False, scale=2),
    ])
    # The stars come on with the placer, when the last wipe is done; they sit over the keyboard.
    placer = node("placer", "KeyPlacer", (0, -2.9, 0), comps=[
        sprite("art:ui/round_green", 20),
        comp("HoldStep", holdTimeRequired=60, OnStepWorking=[bind("level", "MoveKeysToStartPos")]),
    ], children=[sparkles("stars", (0, round((CLOSE_UP_Y + 2.9) / 0.8, 4), 0), spread=1.5)], active=False, scale=0.8)

    icons = ["art:icons/blower1", "art:icons/scraper1", "art:icons/brush1", "art:icons/duster1", "art:icons/foam1",
             "art:icons/shower1", "art:icons/cloth1", "art:icons/foam2", "art:icons/cloth1", "art:icons/brush3"]
    drags = ["blower", "scraper", "brush", "hook", "bottle", "cloth", "foamtool", "cloth2"]
    n_keys = len(keys)
    f = {
        "levelName": "Level1", "Level_Icon": "art:bg/level_1", "Level_BG": "sound:music_level1", "ToolIcons": icons,
        "AllDrags": [ref(d, "BasicDrag") for d in drags], "AllSources": [],
        "AllScratches": [ref(sfc, "ScratchCardManager") for sfc in tips], "tools_Toggle_Lvl": False,
        "totalLeafPieces": len(leaves), "totalMudPieces": len(muds), "totalKeyPieces": n_keys,
        "AllLeavesPulse": [ref("lf%d" % i, "OutlinePulse") for i in range(len(leaves))],
        "AllKeyboardPulse": [ref("k%d" % i, "OutlinePulse") for i in range(n_keys)],
        "blowerTool": ref("blower"), "scraperTool": ref("scraper"), "brushTool": ref("brush"), "hookTool": ref("hook"),
        "soapTool": ref("bottle"), "clothTool": ref("cloth"), "foamTool": ref("foamtool"), "clothTool2": ref("cloth2"),
        "foamToolTip": ref("foam_nozzle"),
        "shakeTubObj": ref("shake"), "soapFoamTub": ref("tubfoam", "SpriteRenderer"),
        "foamAfetrShake": ref("tubfoam_after", "SpriteRenderer"), "soapShower": ref("bottle", "AudioSource"),
        "soapBottleCap": ref("bottle_cap"), "soapTool_anim": ref("bottle_pour", "Animator"), "keyStart": ref("keys"), "keyForTub": ref("tubkeys"),
        "keyPlacer": ref("placer"), "keyToClean": [ref("tk%d" % i) for i in range(len(tub_keys))],
        "keyListStart": [ref("k%d" % i) for i in range(n_keys)],
        "keyboardFoam": ref("foam", "SpriteRenderer"), "keyboardFoamErase": ref("foamwipe", "SpriteRenderer"),
        "keyboardDirt": ref("dirt", "SpriteRenderer"),
        "leafClean": "sound:whoosh", "mudClean": "sound:pop", "mudClean2": "sound:tick", "keysPick": "sound:key_click",
        "soapPress": "sound:click", "soapCapOpen": "sound:pop",
    }
    return node("level", "Level1", comps=[comp("Level1", **f)],
                children=[backdrop((0, CLOSE_UP_Y, 0)), keyboard, tools, tub, placer])


def outputs():
    out = {"assets/prefabs/level01/%s.json" % name: doc for name, doc in prefabs().items()}
    out["assets/Levels/Level1.json"] = level1_updated()
    out["assets/Levels/Level1_Classic.json"] = level1_classic()
    return out


if __name__ == "__main__":
    main(outputs)

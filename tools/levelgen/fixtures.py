#!/usr/bin/env python3
"""Test fixtures built like level templates: tests/levels/fixtures/VariantLevel.json, a two-step level whose
wiping step offers three foam bottles (the scripted player's variant picks are tested on it) and whose second
step is a swipe of a lid; tests/levels/fixtures/GestureLevel.json, a two-step level whose first step rests a
nozzle's tip on a spot for a while and whose second turns a crank."""
from common import *

WAIT_X = (6, 7, 8)  # the three bottles wait off screen, one beside the other


def variant_level():
    bottles = [("foam", "Foam", "foam1"), ("foam2", "Foam2", "foam2"), ("foam3", "Foam3", "sponge1")]
    tools = node("tools", "Tools", children=[
        tool(id_, name, art, x, -1.2, ["dirt"], "Step1Done", follow=False) for (id_, name, art), x in zip(bottles, WAIT_X)])
    lid = node("lid", "Lid", (-0.8, -2.2, 0), comps=[
        sprite("art:ui/round_blue", 5), disabled(box(1.0, 0.6)),
        comp("BasicDrag", ClampX_L=-2.2, ClampX_H=2.2, ClampY_L=-3, ClampY_H=3, canReturn=False, canDrag=False)],
        scale=0.8)
    f = {
        "levelName": "Fixture", "Level_Icon": "art:bg/level_1", "Level_BG": "sound:music_level1",
        "ToolIcons": ["art:icons/foam1", "art:icons/brush1"],
        "AllDrags": refs([b[0] for b in bottles] + ["lid"], "BasicDrag"), "AllSources": [],
        "AllScratches": [ref("dirt", "ScratchCardManager")],
        "MainZoom": zoom(0, 0, 4), "ZoomStep1": zoom(0, -0.2, 3.6),
        "ToolStep1": ref("foam", "BasicDrag"),
        "FoamUnlock1": {
            "scratchManager": [{"scratchManager": ref("dirt", "ScratchCardManager"),
                                "brushSizes": [[1.6, 1.6], [2.2, 2.2], [3.0, 3.0]]}],
            "tool_Sprites": ["art:icons/foam1", "art:icons/foam2", "art:icons/sponge1"],
            "tool_list": refs([b[0] for b in bottles], "BasicDrag"),
            "tool_tips": refs([b[0] + "_tip" for b in bottles]),
        },
        "Lid": ref("lid", "BasicDrag"),
    }
    return node("level", "Fixture", comps=[comp("VariantFixtureLevel", **f)], children=[
        node("plate", "Plate", comps=[sprite("art:ui/round_green", 1)], scale=[3, 2, 1]),
        surface("dirt", "Dirt", [0.55, 0.45, 0.35, 1], tip="foam_tip"), tools, lid])


def gesture_level():
    nozzle = tool("nozzle", "Nozzle", "foam1", 6, -1.2, [], "", follow=False)
    spot = node("spot", "Spot", (1.0, 0.9, 0), comps=[
        sprite("art:ui/round_green", 2), circle(0.2),
        comp("FixtureRestSpot", Tip=ref("nozzle_tip"), seconds=1.5, radius=0.15, OnDone=[bind("level", "Step1Done")])],
        scale=0.4)
    handle = node("handle", "Handle", (0.9, 0, 0), comps=[
        sprite("art:ui/round_blue", 4), disabled(box(0.5, 0.5)),
        comp("FixtureCrank", pivot=ref("crank"), degrees=720, OnDone=[bind("level", "Step2Done")])])
    crank = node("crank", "Crank", (-0.5, -1.5, 0), comps=[sprite("art:ui/round_blue", 3)], children=[handle])
    f = {
        "levelName": "Gestures", "Level_Icon": "art:bg/level_1", "Level_BG": "sound:music_level1",
        "ToolIcons": ["art:icons/foam1", "art:icons/brush1"],
        "AllDrags": refs(["nozzle"], "BasicDrag"), "AllSources": [], "AllScratches": [],
        "MainZoom": zoom(0, 0, 4), "ZoomStep1": zoom(0, 0, 4),
        "Nozzle": ref("nozzle", "BasicDrag"), "CrankHandle": ref("handle", "Collider2D"),
    }
    return node("level", "Gestures", comps=[comp("GestureFixtureLevel", **f)], children=[
        node("tools", "Tools", children=[nozzle]), spot, crank])


def outputs():
    return {"tests/levels/fixtures/VariantLevel.json": variant_level(),
            "tests/levels/fixtures/GestureLevel.json": gesture_level()}


if __name__ == "__main__":
    main(outputs)

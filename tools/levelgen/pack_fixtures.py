#!/usr/bin/env python3
"""The tests' level pack, tests/shell/fixtures/packs/level_prefabs_pack: levels above 20 for the tests and tools
to load from a pack until the real ones exist (the shipped pack holds real levels only). Both are level 3's
ball, renamed: Level21 brings its clod prefab inside the pack, Level22 uses the app's own copy."""
import copy

from common import *
import level03

FIXTURE_PACK = "tests/shell/fixtures/packs/level_prefabs_pack"


def renamed(doc, n, prefab_folder=None):
    doc = copy.deepcopy(doc)
    doc["name"] = "Level%d" % n
    find_comp(doc, "Level3")["fields"]["levelName"] = "PackFixture%d" % n

    def walk(node):
        if prefab_folder and node.get("prefab", "").startswith("prefabs/level03/"):
            node["prefab"] = node["prefab"].replace("prefabs/level03/", "prefabs/%s/" % prefab_folder)
        for child in node.get("children", []):
            walk(child)
    walk(doc)
    return doc


def outputs():
    ball = level03.outputs()
    template = ball["assets/Levels/Level3.json"]
    return {
        FIXTURE_PACK + "/Assets/BundledLevels/Level21.prefab": renamed(template, 21, "level21"),
        FIXTURE_PACK + "/prefabs/level21/clod.json": ball["assets/prefabs/level03/clod.json"],
        FIXTURE_PACK + "/Assets/BundledLevels/Level22.prefab": renamed(template, 22),
    }


if __name__ == "__main__":
    main(outputs)

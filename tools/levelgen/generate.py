#!/usr/bin/env python3
"""Writes every level's templates and prefabs from the generators in this folder (levelNN.py, and fixtures.py
and pack_fixtures.py for the tests' level fixtures, each with an outputs() function), or with --check regenerates
them into a temporary folder and fails when a checked-in file differs, is missing, or is a level file no
generator writes.

Levels above 20 ship in the level asset pack: their generators write the template to
assets/packs/level_prefabs_pack/Assets/BundledLevels/LevelN.prefab and their prefabs under
assets/packs/level_prefabs_pack/prefabs/levelNN/. Every pack folder (packs/NAME/) gets its index.json written
here from what the generators give, each entry with its size and SHA-256, so the checked-in pack is exactly
what the generators make and --check covers it too.

    python3 tools/levelgen/generate.py            # regenerate everything into the repository
    python3 tools/levelgen/generate.py level01    # only level 1
    python3 tools/levelgen/generate.py --check    # what the test runs
"""
import argparse
import difflib
import glob
import hashlib
import importlib
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

LEVEL_PACK = "assets/packs/level_prefabs_pack"
FIXTURE_PACKS = ["tests/shell/fixtures/packs/level_prefabs_pack"]
LAST_RESOURCE_LEVEL = 20  # templates above it load from the level pack only

# Checked-in files that must come from a generator.
GENERATED = ["assets/Levels/*.json", "assets/prefabs/level[0-9]*/*.json", "tests/levels/fixtures/*.json",
             LEVEL_PACK + "/**/*"] + [p + "/**/*" for p in FIXTURE_PACKS]


def generators(names):
    here = os.path.dirname(os.path.abspath(__file__))
    found = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(here, "level[0-9]*.py")))
    found += ["fixtures", "pack_fixtures"]
    for n in names:
        if n not in found:
            sys.exit("generate: no generator %s.py (have: %s)" % (n, ", ".join(found)))
    return names or found


def collect(names):
    out, owner = {}, {}
    for name in names:
        for rel, doc in importlib.import_module(name).outputs().items():
            if rel in owner:
                sys.exit("generate: %s is written by both %s and %s" % (rel, owner[rel], name))
            owner[rel] = name
            out[rel] = doc
    faults = ["%s%s" % (rel, f) for rel, doc in sorted(out.items()) for f in common.audio_faults(doc)]
    if faults:
        sys.exit("generate: sounds left to play on awake by default:\n  " + "\n  ".join(faults))
    return out


def pack_of(rel):
    """The pack folder (".../packs/NAME") a generated file belongs to, or None."""
    parts = rel.split("/")
    for i, part in enumerate(parts[:-2]):
        if part == "packs":
            return "/".join(parts[:i + 2])
    return None


def misplaced(out):
    """Templates the game would never load: a level above 20 outside the pack, or one of 1-20 inside it."""
    faults = []
    for rel in sorted(out):
        m = re.fullmatch(r"assets/Levels/Level(\d+)(_\w+)?\.json", rel)
        if m and int(m.group(1)) > LAST_RESOURCE_LEVEL:
            faults.append("%s: levels above %d load from the level pack: write %s/Assets/BundledLevels/Level%s.prefab"
                          % (rel, LAST_RESOURCE_LEVEL, LEVEL_PACK, m.group(1)))
        m = re.fullmatch(r".*/packs/[^/]+/Assets/BundledLevels/Level(\d+)\.prefab", rel)
        if m and int(m.group(1)) <= LAST_RESOURCE_LEVEL:
            faults.append("%s: level %s loads from assets/Levels, never from the pack" % (rel, m.group(1)))
    return faults


def with_pack_indexes(out, packs):
    """out plus PACK/index.json for each pack: every generated file of the pack, its size and SHA-256."""
    out = dict(out)
    for pack in packs:
        entries = {}
        for rel in sorted(out):
            if pack_of(rel) != pack or rel == pack + "/index.json":
                continue
            data = common.dumps(out[rel]).encode("utf-8")
            name = rel[len(pack) + 1:]
            entries[name] = {"file": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}
        out[pack + "/index.json"] = {"version": 1, "entries": entries}
    return out


def check(out, root, whole):
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        common.write_all(out, tmp)
        for rel in sorted(out):
            with open(os.path.join(tmp, rel)) as fh:
                fresh = fh.read()
            path = os.path.join(root, rel)
            if not os.path.exists(path):
                faults.append("%s: not checked in (run tools/levelgen/generate.py)" % rel)
                continue
            with open(path) as fh:
                kept = fh.read()
            if kept != fresh:
                diff = list(difflib.unified_diff(kept.splitlines(), fresh.splitlines(), "checked-in", "generated",
                                                 lineterm="", n=1))
                faults.append("%s: differs from its generator\n  %s" % (rel, "\n  ".join(diff[:12])))
    if whole:
        for pattern in GENERATED:
            for path in sorted(glob.glob(os.path.join(root, pattern), recursive=True)):
                rel = os.path.relpath(path, root)
                if os.path.isfile(path) and rel not in out:
                    faults.append("%s: checked in but written by no generator" % rel)
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("levels", nargs="*", help="generator names (default: all)")
    ap.add_argument("--check", action="store_true", help="compare with the checked-in files instead of writing")
    ap.add_argument("--root", default=common.ROOT, help="repository root (default: this checkout)")
    args = ap.parse_args()
    names = generators(args.levels)
    out = collect(names)
    faults = misplaced(out)
    # A pack's index lists the whole pack, so it comes from every generator even when only some run.
    everything = out if not args.levels else collect(generators([]))
    packs = sorted({LEVEL_PACK, *FIXTURE_PACKS} if not args.levels else {pack_of(rel) for rel in out} - {None})
    indexed = with_pack_indexes(everything, packs)
    out.update({p + "/index.json": indexed[p + "/index.json"] for p in packs})
    if faults:
        for f in faults:
            print(f)
        if not args.check:
            return 1
    if args.check:
        faults += check(out, args.root, whole=not args.levels)
        for f in faults:
            print(f)
        print("generate --check: %d files from %d generators, %d faults" % (len(out), len(names), len(faults)))
        return 1 if faults else 0
    common.write_all(out, args.root)
    print("generate: wrote %d files from %s" % (len(out), ", ".join(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

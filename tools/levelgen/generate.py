#!/usr/bin/env python3
"""Writes every level's templates and prefabs from the generators in this folder (levelNN.py, and fixtures.py
for the tests' level fixtures, each with an outputs() function), or with --check regenerates them into a temporary folder and fails when a checked-in file
differs, is missing, or is a level file no generator writes.

    python3 tools/levelgen/generate.py            # regenerate everything into the repository
    python3 tools/levelgen/generate.py level01    # only level 1
    python3 tools/levelgen/generate.py --check    # what the test runs
"""
import argparse
import difflib
import glob
import importlib
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

# Checked-in files that must come from a generator.
GENERATED = ["assets/Levels/*.json", "assets/prefabs/level[0-9]*/*.json", "tests/levels/fixtures/*.json"]


def generators(names):
    here = os.path.dirname(os.path.abspath(__file__))
    found = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(here, "level[0-9]*.py")))
    found.append("fixtures")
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
            for path in sorted(glob.glob(os.path.join(root, pattern))):
                rel = os.path.relpath(path, root)
                if rel not in out:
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
    if args.check:
        faults = check(out, args.root, whole=not args.levels)
        for f in faults:
            print(f)
        print("generate --check: %d files from %d generators, %d faults" % (len(out), len(names), len(faults)))
        return 1 if faults else 0
    common.write_all(out, args.root)
    print("generate: wrote %d files from %s" % (len(out), ", ".join(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

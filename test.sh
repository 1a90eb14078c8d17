#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
export SHINE_HEADLESS=1
# Warnings are errors here (and so in CI); a plain build only reports them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHINE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# Optimised, so the level play-throughs stay quick under the sanitizers. They read the sprites and sounds the
# normal build's tests made (the same sources make the same bytes; the fuzzers still build under the sanitizers).
export SHINE_CACHE="$PWD/build/cache"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHINE_SANITIZE=ON -DSHINE_WERROR=ON
cmake --build build-asan -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"
# ctest runs one test per process; run every test binary once more whole, so that a fault left behind by one
# test for the next (shared registries, statics) shows too. Each binary runs in shards (gtest's own sharding:
# every Nth test), at least four and one per eight tests, so that the longest binary (every level's
# play-through) does not hold the stage on one core. A shard's output is printed only when it fails.
binaries=$(find build-asan/tests -maxdepth 1 -type f -name 'test_*' -perm -u+x | sort)
[ -n "$binaries" ] || { echo "No test binaries in build-asan/tests"; exit 1; }
echo "Each test binary whole under the sanitizers, in shards:"
for b in $binaries; do
  tests=$("$b" --gtest_list_tests | grep -c '^  ' || true)
  shards=$(( tests / 8 > 4 ? tests / 8 : 4 ))
  for i in $(seq 0 $((shards - 1))); do echo "$b $i $shards"; done
done | xargs -P "$jobs" -L 1 sh -c \
  'log="$1.$2.log"; if GTEST_TOTAL_SHARDS="$3" GTEST_SHARD_INDEX="$2" "$1" --gtest_brief=1 > "$log" 2>&1; then
     echo "  passed: $1 (shard $2 of $3)"; else cat "$log"; echo "  FAILED: $1 (shard $2 of $3)"; exit 1; fi' sh
# The fuzz targets (clang and libFuzzer, under the same sanitizers): only what they need is built, and each
# tries a fixed number of inputs from its seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHINE_SANITIZE=ON \
  -DSHINE_FUZZ=ON -DSHINE_BENCH=OFF -DSHINE_WERROR=ON
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz

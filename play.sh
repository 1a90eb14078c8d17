#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (e.g. --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target shineshop
exec build/shineshop "$@"

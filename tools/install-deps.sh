#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev libcli11-dev
  libpng-dev libstb-dev fonts-dejavu-core python3
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

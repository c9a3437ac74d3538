#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need, when they are missing.
# Usage: scripts/install-deps.sh game|test
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libfontconfig-dev fonts-dejavu-core libcli11-dev nlohmann-json3-dev)
if [[ "${1:-game}" == test ]]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xdotool x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run_as_root=()
else
  run_as_root=(sudo)
fi
"${run_as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq "${missing[@]}"

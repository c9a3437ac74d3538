#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need, when they are missing.
# Usage: scripts/install-deps.sh game|test|web
# The web set also needs the mirror's source packages, whose entry is added when there is none.
set -euo pipefail

set_name="${1:-game}"
if [[ $(id -u) -eq 0 ]]; then
  run_as_root=()
else
  run_as_root=(sudo)
fi

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libfontconfig-dev fonts-dejavu-core libcli11-dev nlohmann-json3-dev)
if [[ "$set_name" == test ]]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xdotool x11-utils)
fi
if [[ "$set_name" == web ]]; then
  packages=(cmake ninja-build make pkg-config dpkg-dev xz-utils emscripten nodejs
    chromium fonts-dejavu-core nlohmann-json3-dev libcli11-dev gzip)
  # A Node.js from elsewhere may bring its own npm, which Debian's npm package would conflict with.
  command -v npm >/dev/null || packages+=(npm)
fi

# A deb-src entry beside each of the mirror's deb entries, in the same format as theirs.
has_source_entries() {
  grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources
}
add_source_entries() {
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${run_as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^([[:space:]]*)deb[[:space:]]/\1deb-src /' |
      "${run_as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
}
updated=false
if [[ "$set_name" == web ]] && ! has_source_entries; then
  echo "Adding the mirror's source package entries"
  add_source_entries
  "${run_as_root[@]}" apt-get update -qq
  updated=true
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
[[ "$updated" == true ]] || "${run_as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq "${missing[@]}"

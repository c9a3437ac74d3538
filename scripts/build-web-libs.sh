#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_mixer and SDL2_image for the web from Debian's source
# packages into a prefix kept in the user's cache, outside any build folder. The prefix's name
# holds the source versions, the compiler's version, the flags and this script's own checksum, so
# a change to any of them builds a new one and an existing one is used as it is. The libraries are
# built in a temporary folder that is renamed into place only when all of them are installed: an
# interrupted build leaves no prefix behind. Prints the prefix's path on the last line.
# Usage: scripts/build-web-libs.sh   (KLONDIKE_JOBS sets the parallel jobs, nproc by default)
set -euo pipefail

export NODE_PATH=/usr/share/nodejs
jobs="${KLONDIKE_JOBS:-$(nproc)}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/klondike-web"
flags="-O2"
source_packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image)

newest_source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

versions=()
for package in "${source_packages[@]}"; do
  version=$(newest_source_version "$package")
  if [[ -z "$version" ]]; then
    echo "build-web-libs: no source package $package; run scripts/install-deps.sh web" >&2
    exit 1
  fi
  versions+=("$package=$version")
done
# sed reads the whole text: with head, emcc could still be writing when the pipe closed, and fail.
compiler=$(emcc --version | sed -n 1p)
recipe=$(cat "$0" "$(dirname "$0")"/web-libs/*)
key=$(printf '%s\n' "${versions[@]}" "$compiler" "$flags" "$recipe" | sha256sum | cut -c 1-16)
prefix="$cache/libs-$key"
if [[ -d "$prefix" ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/building-$key.XXXXXX")
trap 'rm -rf "$work"' EXIT
staging="$work/prefix"
echo "Building the web libraries into $prefix (${versions[*]})" >&2

(cd "$work" && apt-get source -qq "${versions[@]}" >"$work/sources.log" 2>&1) || { cat "$work/sources.log" >&2; exit 1; }
source_dir() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

common_cmake=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS=$flags" -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_INSTALL_PREFIX=$staging" "-DCMAKE_PREFIX_PATH=$staging" "-DCMAKE_FIND_ROOT_PATH=$staging")
cmake_build() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$work/build-$name" "${common_cmake[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}

# SDL2's own CMake configure makes hundreds of checks one after another, each a run of the
# compiler (about 5 minutes on 2 cores); its autotools configure makes fewer (2.5 minutes), and
# with the answers already known for this emscripten, which depend on nothing else, it takes 30
# seconds. The answers come from a configure run with --cache-file and no seed, of which only the
# compiler's and the C library's facts are kept:
#   grep -E '^ac_cv_(func|header|lib|c|type|member|sys|working|define|cxx|sizeof)_' config.cache
# The subsystems the game never uses are left out.
sdl_build="$work/build-sdl2"
mkdir -p "$sdl_build"
emscripten_version=$(emcc -dumpversion)
seed="$(dirname "$0")/web-libs/sdl2-configure-emscripten-$emscripten_version.cache"
if [[ -f "$seed" ]]; then
  cp "$seed" "$sdl_build/config.cache"
fi
(cd "$sdl_build" && emconfigure "$(source_dir libsdl2)/configure" --cache-file=config.cache --host=wasm32-unknown-emscripten \
  --prefix="$staging" --disable-shared --enable-static --disable-assembly --disable-threads \
  --disable-cpuinfo --disable-joystick --disable-haptic --disable-hidapi --disable-sensor \
  --disable-power --disable-loadso --disable-locale --disable-video-vulkan CFLAGS="$flags" \
  >"$work/sdl2.log" 2>&1 && emmake make -j "$jobs" install >>"$work/sdl2.log" 2>&1) ||
  { cat "$work/sdl2.log" >&2; exit 1; }

cmake_build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game plays sounds it makes itself: no music format is needed.
cmake_build mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF
# The game only writes screenshots as PNG, which the built-in writer does.
cmake_build image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

printf '%s\n' "${versions[@]}" "$compiler" "flags: $flags" >"$staging/VERSIONS"
# Another run may have finished the same prefix meanwhile; then this one is dropped.
mv -T "$staging" "$prefix" 2>/dev/null || [[ -d "$prefix" ]]
echo "$prefix"

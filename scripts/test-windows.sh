#!/usr/bin/env bash
# Builds the Qt-free core (platform, engine, options) and its tests for 64-bit Windows
# with MinGW-w64, and runs the tests under Wine. Needs no display. Build folder:
# build-windows.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCORVANE_CORE_ONLY=ON -DCORVANE_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build build-windows --parallel

# A Wine prefix of our own, thrown away afterwards; no Mono or Gecko installers, no
# debug chatter, and no display.
export WINEPREFIX
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/corvane-wine.XXXXXX")"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineboot --init >/dev/null 2>&1
wineserver -w

(cd build-windows && ctest --output-on-failure --timeout 300)

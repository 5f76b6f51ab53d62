#!/usr/bin/env bash
# Runs every test twice: on the normal build, then on a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, so that a leak or an invalid access
# fails. No display is needed: GUI tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel
(cd build && ctest --output-on-failure --timeout 300)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
  -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize --parallel
(cd build-sanitize && ctest --output-on-failure --timeout 300)

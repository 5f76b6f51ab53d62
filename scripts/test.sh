#!/usr/bin/env bash
# Runs every test twice: on the normal build, then on a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, so that a leak or an invalid access
# fails. Then the Qt-free core's tests built for Windows, under Wine, and the Debian
# package's checks. No display is needed: GUI tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel
(cd build && ctest --output-on-failure --timeout 300 -j2)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
  -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize --parallel
(cd build-sanitize && ctest --output-on-failure --timeout 300 -j2)

scripts/test-windows.sh
scripts/package.sh build

# Corvane as a subdirectory of another project: every path must come from its own folder.
cmake -S tests/embedded -B build-embedded -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-embedded --parallel --target test_platform test_options corvane_docs
build-embedded/corvane/bin/test_platform --gtest_brief=1
build-embedded/corvane/bin/test_options --gtest_brief=1

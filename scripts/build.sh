#!/usr/bin/env bash
# Installs the dependencies and builds the program into build/ (program: build/bin/corvane).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel

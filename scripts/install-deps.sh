#!/usr/bin/env bash
# Installs everything Corvane needs to build, test and run on Debian (apt only).
# Safe to run again. Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6svg6-dev libgl-dev
  # The translations: lupdate and lrelease with their CMake functions, and Qt's own
  # German (and other) texts for its standard buttons
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # The run history's database
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libimage-exiftool-perl
  clang
  xvfb imagemagick x11-utils
  # The Debian package and its checks
  dpkg-dev file lintian appstream
  # The Windows build of the core, and Wine to run its tests
  g++-mingw-w64-x86-64-posix googletest wine wine64
)

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}"

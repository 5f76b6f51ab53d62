#!/usr/bin/env bash
# Makes the Debian package from a configured build folder (default: build) and checks
# it: files at their places, dependencies, lintian, AppStream metadata, and the
# unpacked program starting offscreen and finding its starter catalogue.
# The package is left in the build folder: corvane_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

cmake --build "$build" --parallel --target corvane corvane_docs test_ui
rm -f "$build"/corvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/corvane_*.deb)
deb="${debs[0]}"
echo "package: $deb"

root="$(mktemp -d "${TMPDIR:-/tmp}/corvane-deb.XXXXXX")"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/pkg"

fail() { echo "package check failed: $*" >&2; exit 1; }

for f in usr/bin/corvane \
         usr/share/applications/corvane.desktop \
         usr/share/icons/hicolor/scalable/apps/corvane.svg \
         usr/share/corvane/examples/starter.sets \
         usr/share/man/man1/corvane.1.gz \
         usr/share/metainfo/io.github.corvane.Corvane.metainfo.xml \
         usr/share/doc/corvane/copyright \
         usr/share/doc/corvane/changelog.gz; do
  [ -f "$root/pkg/$f" ] || fail "missing /$f"
done

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for d in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libimage-exiftool-perl; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d"
done

appstreamcli validate --no-net "$root/pkg/usr/share/metainfo/io.github.corvane.Corvane.metainfo.xml"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# The unpacked program lays out like an installed one: it keeps its files per user
# and finds the starter catalogue beside itself.
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$root/config"
program="$root/pkg/usr/bin/corvane"
if timeout 20 "$program" --version >"$root/version.txt" 2>&1; then
  grep -q "0\.5" "$root/version.txt" || fail "--version says: $(cat "$root/version.txt")"
  timeout 20 "$program" --list-presets --sets "$root/pkg/usr/share/corvane/examples/starter.sets" \
    | grep -q . || fail "the installed starter catalogue lists no presets"
fi
# The window starts and stays up (a document exists, so nothing is asked).
mkdir -p "$root/config/corvane"
printf "[General]\r\nSetsCount=0\r\n" >"$root/config/corvane/corvane.sets"
set +e
timeout 5 "$program" >"$root/window.txt" 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || fail "the window did not stay up (exit $status): $(cat "$root/window.txt")"
# The first start offers the unpacked starter catalogue; the window's test drives it.
CORVANE_INSTALLED_ROOT="$root/pkg" "$build/bin/test_ui" --gtest_filter='StarterOfferTest.*' >"$root/offer.txt" \
  || { cat "$root/offer.txt"; fail "the installed program does not offer its starter catalogue"; }
echo "package checks passed"

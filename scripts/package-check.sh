#!/usr/bin/env bash
# Builds the two Debian packages (pilgrim-guide and pilgrim-guide-kiosk) from a Release build in
# build-package, checks them with lintian, validates the desktop entry and the metainfo, checks
# what each ships and that packing them again gives the same bytes, and then installs, upgrades
# and removes them in a clean root of their own (scripts/package-root-check.sh), never on this
# machine: a pilgrim-guide that the machine itself has installed is left as it is. Last, the
# kiosk's service runs under systemd in a container booted from that root
# (scripts/kiosk-service-check.sh). Stops with a non-zero status at the first failure.
# JOBS caps the build's parallel jobs (all processors unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
check=package-check
source scripts/lib/package-check-common.sh
export DEBIAN_FRONTEND=noninteractive

build="build-package"
jobs="${JOBS:-$(nproc)}"
app_id=org.example.PilgrimGuide

if [ "$(id -u)" -ne 0 ]; then
  echo "package-check: the clean root that the packages are installed in needs root" >&2
  exit 1
fi


contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT

step "Build tools and packaging tools"
scripts/deps.sh run package < /dev/null

step "Release build in $build"
# Every file of the packages gets the commit's time, so that two builds give the same bytes.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2> /dev/null || echo 0)
export SOURCE_DATE_EPOCH
# Packaging builds only the packaged programs, not the tests; cpack must not build them either.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" -j "$jobs" --target pg_packaged_programs

step "Debian packages"
rm -f "$build"/pilgrim-guide_*.deb "$build"/pilgrim-guide-kiosk_*.deb
(cd "$build" && cpack -G DEB)
guide_deb=$(single "$build/pilgrim-guide_*.deb")
kiosk_deb=$(single "$build/pilgrim-guide-kiosk_*.deb")
for deb in "$guide_deb" "$kiosk_deb"; do
  dpkg-deb --info "$deb"
  depends=$(dpkg-deb --field "$deb" Depends)
  [ -n "$depends" ] || fail "$deb names no run-time dependencies"
  if grep -q -- '-dev\b' <<< "$depends"; then
    fail "$deb depends on a development package: $depends"
  fi
  ar t "$deb" | grep -qx 'data.tar.xz' || fail "$deb is not compressed with xz"
done
kiosk_depends=$(dpkg-deb --field "$kiosk_deb" Depends)
for needed in pilgrim-guide cage xwayland seatd; do
  grep -qE "(^|, )$needed( |,|$)" <<< "$kiosk_depends" || fail "the kiosk does not depend on $needed"
done

step "Packed again, the packages are the same"
sha256sum "$guide_deb" "$kiosk_deb" > "$contents/packed-first"
(cd "$build" && cpack -G DEB > /dev/null)
sha256sum --check "$contents/packed-first" || fail "packing again gives other bytes"

step "Contents"
dpkg-deb --contents "$guide_deb"
dpkg-deb --contents "$kiosk_deb"
mkdir "$contents/guide" "$contents/kiosk"
dpkg-deb --extract "$guide_deb" "$contents/guide"
dpkg-deb --extract "$kiosk_deb" "$contents/kiosk"
guide_files=(
  usr/bin/pilgrim-guide-replay
  usr/lib/pilgrim-guide/libpilgrim-guide-assets.so
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/doc/pilgrim-guide/copyright
  usr/share/doc/pilgrim-guide/Scheherazade-COPYRIGHT.txt
  usr/share/doc/pilgrim-guide/changelog.gz
  usr/share/man/man1/pilgrim-guide-replay.1.gz
)
for size in 48 64 128 256; do
  guide_files+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
if [ -e "$build/bin/pilgrim-guide" ]; then
  guide_files+=(usr/bin/pilgrim-guide usr/share/man/man1/pilgrim-guide.1.gz)
fi
kiosk_files=(
  lib/systemd/system/pilgrim-guide-kiosk.service
  usr/lib/sysusers.d/pilgrim-guide-kiosk.conf
  usr/bin/pilgrim-guide-report
  usr/share/man/man1/pilgrim-guide-report.1.gz
  usr/share/doc/pilgrim-guide-kiosk/copyright
  usr/share/doc/pilgrim-guide-kiosk/changelog.gz
)
for path in "${guide_files[@]}"; do
  [ -s "$contents/guide/$path" ] || fail "pilgrim-guide lacks /$path"
done
for path in "${kiosk_files[@]}"; do
  [ -s "$contents/kiosk/$path" ] || fail "pilgrim-guide-kiosk lacks /$path"
done
for size in 48 64 128 256; do
  icon="$contents/guide/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is no $size x $size PNG"
done
# The pictures, fonts and texts are in the package once: in the library the programs share.
for program in "$contents"/guide/usr/bin/*; do
  size=$(stat -c %s "$program")
  [ "$size" -lt 5000000 ] || fail "$(basename "$program") holds the guide's pictures itself ($size bytes)"
done

step "lintian"
# Every tag, down to the pedantic ones, is shown; an error or a warning fails the check unless the
# package overrides it (usr/share/lintian/overrides/PACKAGE, each with its reason above it).
lintian --pedantic --display-info --display-experimental --fail-on error,warning \
  "$guide_deb" "$kiosk_deb" || fail "lintian finds errors or warnings"
echo "lintian: no error or warning"

step "Desktop entry and metainfo"
desktop-file-validate "$contents/guide/usr/share/applications/$app_id.desktop"
echo "desktop-file-validate: $app_id.desktop is valid"
appstreamcli validate --no-net "$contents/guide/usr/share/metainfo/$app_id.metainfo.xml"

step "Install, upgrade and remove in a clean root"
scripts/package-root-check.sh "$build"

step "The kiosk's service under systemd, in a container"
scripts/kiosk-service-check.sh "$build"

echo
echo "package-check: passed ($guide_deb, $kiosk_deb)"

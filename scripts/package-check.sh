#!/usr/bin/env bash
# Builds the Debian package from a Release build in build-package, checks it with lintian,
# validates the desktop entry and the metainfo that it ships, installs it, drives the installed
# replay tool from the cover to the main screen and removes the package again. Stops with a
# non-zero status at the first failure.
# JOBS caps the build's parallel jobs (all processors unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

build="build-package"
jobs="${JOBS:-$(nproc)}"
app_id=org.example.PilgrimGuide

# sudo drops the environment, so apt-get is told on its command line not to ask questions.
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null; then
  apt_get=(sudo DEBIAN_FRONTEND=noninteractive apt-get)
else
  echo "package-check: installing the package needs root or sudo" >&2
  exit 1
fi

step() { printf '\n== %s\n' "$*"; }
fail() {
  echo "package-check: FAILED: $*" >&2
  exit 1
}

contents=$(mktemp -d)
installed_here=0
# A failed run leaves neither the package nor its unpacked copy behind.
clean_up() {
  if [ "$installed_here" -eq 1 ]; then
    "${apt_get[@]}" remove -y -q pilgrim-guide </dev/null >/dev/null || true
  fi
  rm -rf "$contents"
}
trap clean_up EXIT

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

step "Build tools and packaging tools"
scripts/deps.sh </dev/null
# cpack's DEB generator needs file and dpkg-shlibdeps; the validators check what the package ships.
tools=(file dpkg-dev desktop-file-utils appstream lintian)
missing=()
for p in "${tools[@]}"; do
  is_installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" update -q </dev/null
  "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

step "Release build in $build"
# Packaging builds only the packaged programs, not the tests; cpack must not build them either.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" -j "$jobs" --target pg_packaged_programs

step "Debian package"
rm -f "$build"/pilgrim-guide_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/pilgrim-guide_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single pilgrim-guide_*.deb"
fi
deb=${debs[0]}
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$depends" ] || fail "the package names no run-time dependencies"
if grep -q -- '-dev\b' <<<"$depends"; then
  fail "the package depends on a development package: $depends"
fi

step "Contents"
dpkg-deb --contents "$deb"
dpkg-deb --extract "$deb" "$contents"
shipped=(
  usr/bin/pilgrim-guide-replay
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/doc/pilgrim-guide/copyright
  usr/share/doc/pilgrim-guide/Scheherazade-COPYRIGHT.txt
  usr/share/doc/pilgrim-guide/changelog.gz
  usr/share/man/man1/pilgrim-guide-replay.1.gz
)
if [ -e "$build/bin/pilgrim-guide" ]; then
  shipped+=(usr/bin/pilgrim-guide usr/share/man/man1/pilgrim-guide.1.gz)
fi
for path in "${shipped[@]}"; do
  [ -s "$contents/$path" ] || fail "the package lacks /$path"
done

step "lintian"
# Every tag, down to the pedantic ones, is shown; an error or a warning fails the check unless the
# package overrides it (usr/share/lintian/overrides/pilgrim-guide, each with its reason above it).
lintian --pedantic --display-info --display-experimental --fail-on error,warning "$deb" ||
  fail "lintian finds errors or warnings in $deb"
echo "lintian: no error or warning in $deb"

step "Desktop entry and metainfo"
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
echo "desktop-file-validate: $app_id.desktop is valid"
appstreamcli validate --no-net "$contents/usr/share/metainfo/$app_id.metainfo.xml"

step "Install"
if is_installed pilgrim-guide; then
  echo "Removing the pilgrim-guide that was installed before"
  "${apt_get[@]}" remove -y -q pilgrim-guide </dev/null
fi
installed_here=1
"${apt_get[@]}" install -y -q "./$deb" </dev/null
dpkg --verify pilgrim-guide || fail "the installed files differ from the package"
for program in /usr/bin/pilgrim-guide /usr/bin/pilgrim-guide-replay; do
  [ -e "$program" ] || continue
  if ldd "$program" | grep "not found"; then
    fail "$program needs a library that its dependencies do not bring"
  fi
done

step "The installed replay tool, from the cover to the main screen"
state=$(printf 'tap feh1\nstate\n' | /usr/bin/pilgrim-guide-replay) ||
  fail "/usr/bin/pilgrim-guide-replay exited with status $?"
# The main sequence's own fields come before the list of clips, whose frames are not wanted here.
main_sequence=${state%%,\"clips\":*}
echo "$main_sequence"
[[ $main_sequence == *'"frame":2,'* ]] || fail "the main sequence is not at frame 2"

step "Remove"
"${apt_get[@]}" remove -y -q pilgrim-guide </dev/null
installed_here=0
! is_installed pilgrim-guide || fail "pilgrim-guide is still installed"
[ ! -e /usr/bin/pilgrim-guide-replay ] || fail "/usr/bin/pilgrim-guide-replay is still there"

echo
echo "package-check: passed ($deb)"

#!/usr/bin/env bash
# Installs the two packages into a clean Debian 12 root made with Debian's own tools, never on
# the machine itself, and checks them there: the files, the kiosk user, the installed programs, the unit (systemd-analyze verify, and security with an exposure of 3.0 at
# most), an upgrade to the next version taken by apt-get from a signed repository made by
# scripts/publish-apt-repo.sh (and refused when signed by another key), and a clean removal.
#
#   scripts/package-root-check.sh [BUILD_DIR]   (build-package unless given; as root)
#
# The base root (Debian's essential packages, apt and the packages' dependencies, fetched with
# mmdebstrap through the machine's own apt sources) is kept in BUILD_DIR/clean-root as a
# tarball, made again when the dependencies or the sources change; each run unpacks it afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
check=package-root-check
source scripts/lib/package-check-common.sh
export LC_ALL=C.UTF-8
started=$(date +%s)
build="${1:-build-package}"
work="$build/clean-root"
# The highest overall exposure that systemd-analyze security may give the unit, in tenths.
exposure_allowed=30

[ "$(id -u)" -eq 0 ] || fail "a root of its own needs root (chroot); run it as root"
for tool in mmdebstrap unshare chroot dpkg-deb gpg apt-ftparchive; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh package)"
done

guide_deb=$(single "$build/pilgrim-guide_*_*.deb")
kiosk_deb=$(single "$build/pilgrim-guide-kiosk_*_*.deb")
version=$(dpkg-deb --field "$guide_deb" Version)
next_version="${version%.*}.$((${version##*.} + 1))"

secrets=$(mktemp -d)
root="$work/root"
clean_up() {
  rm -rf "$secrets"
  # Nothing is mounted below the root from outside (every command runs in a mount namespace of
  # its own), so it can go as it is.
  [ -n "${keep_root:-}" ] || rm -rf "$root"
}
trap clean_up EXIT

step "The base root"
# The packages' dependencies, first of each alternative, without the guide's own packages.
dependencies=$(for deb in "$guide_deb" "$kiosk_deb"; do dpkg-deb --field "$deb" Depends; done |
  tr ',' '\n' | sed -e 's/|.*//' -e 's/(.*)//' -e 's/[[:space:]]//g' |
  grep -v -e '^$' -e '^pilgrim-guide' | sort -u | paste -sd ,)
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && grep -q '^[^#[:space:]]' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || fail "the machine has no apt sources for mmdebstrap to fetch from"
mkdir -p "$work"
base_key=$({ echo "$dependencies"; cat "${sources[@]}"; } | sha256sum | cut -c1-16)
base="$work/base-$base_key.tar"
if [ -s "$base" ]; then
  echo "Unpacking $base"
else
  rm -rf "$work"/base-*.tar "$work"/partial-*.tar
  echo "Making $base: $dependencies"
  # mmdebstrap takes the format from the name's ending.
  mmdebstrap --quiet --variant=apt --include="$dependencies" bookworm "$work/partial-$base_key.tar" \
    "${sources[@]}"
  mv "$work/partial-$base_key.tar" "$base"
fi
rm -rf "$root"
mkdir -p "$root"
tar --extract --file "$base" --directory "$root"
# From here on nothing comes from the network: apt knows the packages' own repository alone.
rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
# The root has no terminals for dpkg's output to go through.
echo 'Dpkg::Use-Pty "0";' > "$root/etc/apt/apt.conf.d/90no-pty"

# A command in the root, in mount and process namespaces of its own with /proc mounted there.
in_root() {
  unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" /usr/bin/env -i \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@" < /dev/null
}
installed_version() { in_root dpkg-query -W -f='${Version}' "$1" 2> /dev/null || true; }

step "Install both packages with apt"
mkdir -p "$root/tmp/debs"
cp "$guide_deb" "$kiosk_deb" "$root/tmp/debs/"
in_root apt-get install -y -q "/tmp/debs/$(basename "$guide_deb")" \
  "/tmp/debs/$(basename "$kiosk_deb")"
in_root dpkg --verify pilgrim-guide pilgrim-guide-kiosk ||
  fail "the installed files differ from the packages"

step "Files in place"
app_id=org.example.PilgrimGuide
for path in \
  usr/bin/pilgrim-guide usr/bin/pilgrim-guide-replay usr/lib/pilgrim-guide/libpilgrim-guide-assets.so \
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "usr/share/icons/hicolor/48x48/apps/$app_id.png" "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
  usr/share/doc/pilgrim-guide/copyright usr/share/doc/pilgrim-guide/changelog.gz \
  usr/share/man/man1/pilgrim-guide.1.gz usr/share/man/man1/pilgrim-guide-replay.1.gz \
  usr/bin/pilgrim-guide-report usr/share/man/man1/pilgrim-guide-report.1.gz \
  lib/systemd/system/pilgrim-guide-kiosk.service usr/lib/sysusers.d/pilgrim-guide-kiosk.conf \
  usr/share/doc/pilgrim-guide-kiosk/copyright; do
  [ -s "$root/$path" ] || fail "/$path is missing"
done
echo "every file is in place"
for program in pilgrim-guide pilgrim-guide-replay pilgrim-guide-report; do
  if in_root ldd "/usr/bin/$program" | grep "not found"; then
    fail "/usr/bin/$program needs a library that the dependencies do not bring"
  fi
done
state=$(printf 'tap feh1\nstate\n' | unshare --mount --pid --fork --mount-proc="$root/proc" \
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin /usr/bin/pilgrim-guide-replay)
main_sequence=${state%%,\"clips\":*}
echo "replay tool: $main_sequence"
[[ $main_sequence == *'"frame":2,'* ]] || fail "the installed replay tool did not reach the main screen"
summary=$(unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" \
  /usr/bin/env -i TZ=UTC /usr/bin/pilgrim-guide-report --json - < tests/data/report/kiosk-run.json)
[ "$summary" = "$(cat tests/data/report/kiosk-run.txt)" ] ||
  fail "the installed report command summarises the recorded run otherwise: $summary"
echo "report command: the recorded run's summary"

step "The kiosk user"
passwd=$(in_root getent passwd pilgrim-kiosk) || fail "no user pilgrim-kiosk"
echo "$passwd"
[[ $passwd == *:/usr/sbin/nologin ]] || fail "pilgrim-kiosk can log in with a shell"
uid=$(cut -d: -f3 <<< "$passwd")
[ "$uid" -lt 1000 ] || fail "pilgrim-kiosk is no system user (uid $uid)"
in_root passwd --status pilgrim-kiosk | grep -q ' L ' || fail "pilgrim-kiosk has a password"
# Sound, and seatd's socket for the screen and the touch devices.
for group in audio video; do
  in_root id -nG pilgrim-kiosk | tr ' ' '\n' | grep -qx "$group" || fail "pilgrim-kiosk is not in $group"
done
echo "pilgrim-kiosk: a system user without password or shell, in audio and video"

step "The unit"
unit=/lib/systemd/system/pilgrim-guide-kiosk.service
# The root has no manual pages: the Documentation= pages are checked by the package check.
in_root systemd-analyze verify --man=no "$unit" || fail "systemd-analyze verify finds faults in the unit"
echo "systemd-analyze verify: no fault"
security=$(in_root systemd-analyze security --offline=true --threshold="$exposure_allowed" "$unit") ||
  fail "the unit's exposure is above ${exposure_allowed:0:1}.${exposure_allowed:1}: $(tail -n 1 <<< "$security")"
grep '✗' <<< "$security" || true
tail -n 1 <<< "$security"

step "A signed repository, and the upgrade to $next_version through apt-get"
printf 'a passphrase made for this check alone\n' > "$secrets/passphrase"
scripts/publish-apt-repo.sh --make-key "$secrets/key" --passphrase-file "$secrets/passphrase" > /dev/null
repo="$work/repo"
rm -rf "$repo"
publish() { scripts/publish-apt-repo.sh --key "$secrets/key" --passphrase-file "$secrets/passphrase" "$repo" "$@"; }
# The kiosk takes the repository as a file: address; a web server would serve the same tree.
serve() {
  rm -rf "$root/srv/pilgrim-guide"
  mkdir -p "$root/srv"
  cp -a "$repo" "$root/srv/pilgrim-guide"
  chmod -R a+rX "$root/srv/pilgrim-guide"
}
publish "$guide_deb" "$kiosk_deb"
serve
mkdir -p "$root/etc/apt/keyrings"
cp "$repo/pilgrim-guide-archive-keyring.gpg" "$root/etc/apt/keyrings/pilgrim-guide.gpg"
write_sources() { # the keyring apt checks the repository's signature with
  cat > "$root/etc/apt/sources.list.d/pilgrim-guide.sources" << SOURCES
Types: deb
URIs: file:/srv/pilgrim-guide
Suites: stable
Components: main
Signed-By: $1
SOURCES
}
# Signed with another key, the repository is refused.
write_sources /usr/share/keyrings/debian-archive-keyring.gpg
if refused=$(in_root apt-get update 2>&1); then
  fail "apt-get took a repository signed with a key it was not told to trust: $refused"
fi
grep -q "NO_PUBKEY\|not signed" <<< "$refused" || fail "apt-get refused the repository for another reason: $refused"
echo "signed with another key: refused"
write_sources /etc/apt/keyrings/pilgrim-guide.gpg
update=$(in_root apt-get update 2>&1) || fail "apt-get update: $update"
! grep -q "^[WE]:" <<< "$update" || fail "apt-get update: $update"
echo "$update"

# The next release, made from this build by giving the packages a higher version.
bump() { # deb: the same package at $next_version, in $secrets
  local tree="$secrets/tree" name
  rm -rf "$tree"
  dpkg-deb --raw-extract "$1" "$tree"
  sed -i -e "s/^Version: .*/Version: $next_version/" \
    -e "s/pilgrim-guide (>= $version)/pilgrim-guide (>= $next_version)/" "$tree/DEBIAN/control"
  name=$(basename "$1" | sed "s/_${version}_/_${next_version}_/")
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$secrets/$name" > /dev/null
  echo "$secrets/$name"
}
# A new guide alone: the trigger restarts a running kiosk.
publish "$(bump "$guide_deb")"
serve
in_root apt-get update -q > /dev/null
upgrade=$(in_root apt-get install -y -q --only-upgrade pilgrim-guide 2>&1) || fail "$upgrade"
echo "$upgrade" | grep -E "^(Get|Unpacking|Setting up|Processing triggers)"
[ "$(installed_version pilgrim-guide)" = "$next_version" ] || fail "pilgrim-guide is not at $next_version"
grep -q "Processing triggers for pilgrim-guide-kiosk" <<< "$upgrade" ||
  fail "the upgrade of pilgrim-guide did not trigger pilgrim-guide-kiosk"
publish "$(bump "$kiosk_deb")"
serve
in_root apt-get update -q > /dev/null
upgrade=$(in_root apt-get upgrade -y -q 2>&1) || fail "$upgrade"
[ "$(installed_version pilgrim-guide-kiosk)" = "$next_version" ] ||
  fail "pilgrim-guide-kiosk is not at $next_version: $upgrade"
echo "pilgrim-guide and pilgrim-guide-kiosk are at $next_version"

step "Remove"
in_root systemctl enable pilgrim-guide-kiosk.service 2>&1 | sed 's/^/  /'
[ -L "$root/etc/systemd/system/multi-user.target.wants/pilgrim-guide-kiosk.service" ] ||
  fail "systemctl enable did not enable the kiosk"
in_root apt-get remove -y -q pilgrim-guide-kiosk > /dev/null
for path in lib/systemd/system/pilgrim-guide-kiosk.service usr/bin/pilgrim-guide-report \
  etc/systemd/system/multi-user.target.wants/pilgrim-guide-kiosk.service; do
  [ ! -e "$root/$path" ] && [ ! -L "$root/$path" ] || fail "/$path is left after the removal"
done
in_root apt-get purge -y -q pilgrim-guide-kiosk > /dev/null
in_root apt-get remove -y -q pilgrim-guide > /dev/null
for path in usr/bin/pilgrim-guide usr/bin/pilgrim-guide-replay usr/lib/pilgrim-guide; do
  [ ! -e "$root/$path" ] || fail "/$path is left after the removal"
done
echo "removed and purged: nothing of either package is left"

echo
echo "package-root-check: passed in $(($(date +%s) - started)) s ($guide_deb, $kiosk_deb)"

#!/usr/bin/env bash
# Publishes Debian packages as a signed apt repository in DIR, which any web server (or a copy
# on a USB stick) can then serve to a fleet of kiosks:
#
#   scripts/publish-apt-repo.sh --key KEY [--passphrase-file FILE] DIR [PACKAGE.deb...]
#
# The packages (build-package/*.deb unless given) go into DIR/pool, joining those published
# before; apt-ftparchive lists them all in DIR/dists/stable (suite "stable", component "main"),
# and the lists are signed (InRelease, Release.gpg) with KEY, an OpenPGP secret key exported to
# a file (gpg --export-secret-keys), made for this repository alone and kept off the repository
# and out of version control. PG_APT_SIGNING_KEY and PG_APT_KEY_PASSPHRASE_FILE give the two
# paths as settings instead. A key with a passphrase takes it from FILE, or asks for it. The
# key's public half goes to DIR/pilgrim-guide-archive-keyring.gpg, which the kiosks trust for
# this repository alone (README: "A fleet that updates through apt").
#
#   scripts/publish-apt-repo.sh --make-key KEY [--passphrase-file FILE]
#
# makes such a key (Ed25519, for signing only), protected by the passphrase in FILE, or asked
# for. The key never enters a keyring of the user's: gpg works in a temporary home, removed at
# the end.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed -n 's/^#   //p' >&2
  exit 2
}
fail() {
  echo "publish-apt-repo: $*" >&2
  exit 1
}

key="${PG_APT_SIGNING_KEY:-}"
passphrase_file="${PG_APT_KEY_PASSPHRASE_FILE:-}"
make_key=""
while [ $# -gt 0 ]; do
  case "$1" in
    --key) [ $# -ge 2 ] || usage; key=$2; shift 2 ;;
    --passphrase-file) [ $# -ge 2 ] || usage; passphrase_file=$2; shift 2 ;;
    --make-key) [ $# -ge 2 ] || usage; make_key=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
for tool in gpg apt-ftparchive dpkg-deb; do
  command -v "$tool" > /dev/null || fail "$tool is missing (apt-get install gnupg apt-utils dpkg-dev)"
done

gnupg_home=$(mktemp -d)
trap 'gpgconf --homedir "$gnupg_home" --kill all 2> /dev/null || true; rm -rf "$gnupg_home"' EXIT
gpg_=(gpg --homedir "$gnupg_home" --batch --quiet)
if [ -n "$passphrase_file" ]; then
  [ -r "$passphrase_file" ] || fail "cannot read the passphrase file $passphrase_file"
  gpg_+=(--pinentry-mode loopback --passphrase-file "$passphrase_file")
fi

if [ -n "$make_key" ]; then
  [ $# -eq 0 ] || usage
  [ ! -e "$make_key" ] || fail "$make_key exists already; a new key needs a new file"
  protection=()
  [ -n "$passphrase_file" ] || protection=(--pinentry-mode ask)
  "${gpg_[@]}" "${protection[@]}" --quick-generate-key \
    "Pilgrim Guide packages <packaging@example.org>" ed25519 sign never
  (umask 077 && "${gpg_[@]}" --export-secret-keys --output "$make_key")
  echo "The signing key is in $make_key: keep it off the repository and out of version control."
  "${gpg_[@]}" --list-keys --with-fingerprint --keyid-format long
  exit 0
fi

[ $# -ge 1 ] || usage
[ -n "$key" ] || fail "no signing key: give --key KEY or PG_APT_SIGNING_KEY"
[ -r "$key" ] || fail "cannot read the signing key $key"
repo=$1
shift
debs=("$@")
if [ ${#debs[@]} -eq 0 ]; then
  shopt -s nullglob
  debs=(build-package/*.deb)
  shopt -u nullglob
fi
[ ${#debs[@]} -gt 0 ] || fail "no packages to publish (scripts/package-check.sh makes them)"

"${gpg_[@]}" --import "$key" 2> /dev/null
fingerprint=$("${gpg_[@]}" --list-secret-keys --with-colons | awk -F: '$1 == "fpr" { print $10; exit }')
[ -n "$fingerprint" ] || fail "$key holds no secret key"

mkdir -p "$repo/pool/main"
# A package is added once; the same name with other bytes would break every kiosk's download of
# it, so it is refused: a new build needs a new version.
for deb in "${debs[@]}"; do
  dpkg-deb --info "$deb" > /dev/null 2>&1 || fail "$deb is no Debian package"
  package=$(dpkg-deb --field "$deb" Package)
  dir="$repo/pool/main/${package:0:1}/$package"
  target="$dir/$(basename "$deb")"
  mkdir -p "$dir"
  if [ -e "$target" ]; then
    cmp -s "$deb" "$target" || fail "$target exists with other contents; give the package a new version"
    echo "Already published: $(basename "$deb")"
  else
    cp "$deb" "$target"
    echo "Published: $(basename "$deb")"
  fi
done

suite=stable
lists="$repo/dists/$suite"
architectures=$(find "$repo/pool" -name '*.deb' -exec dpkg-deb --field {} Architecture \; | sort -u |
  grep -vx all | paste -sd ' ')
rm -rf "$lists.new"
for architecture in $architectures; do
  mkdir -p "$lists.new/main/binary-$architecture"
  (cd "$repo" && apt-ftparchive --arch "$architecture" packages pool) \
    > "$lists.new/main/binary-$architecture/Packages"
  xz -9 --keep "$lists.new/main/binary-$architecture/Packages"
done
(cd "$lists.new" && apt-ftparchive \
  -o APT::FTPArchive::Release::Origin="Pilgrim Guide" \
  -o APT::FTPArchive::Release::Label="Pilgrim Guide" \
  -o APT::FTPArchive::Release::Suite="$suite" \
  -o APT::FTPArchive::Release::Codename=bookworm \
  -o APT::FTPArchive::Release::Architectures="$architectures" \
  -o APT::FTPArchive::Release::Components=main \
  -o APT::FTPArchive::Release::Description="Pilgrim Guide for kiosks" \
  release .) > "$gnupg_home/Release"
mv "$gnupg_home/Release" "$lists.new/Release"
"${gpg_[@]}" --local-user "$fingerprint" --digest-algo SHA512 --clearsign \
  --output "$lists.new/InRelease" "$lists.new/Release"
"${gpg_[@]}" --local-user "$fingerprint" --digest-algo SHA512 --armor --detach-sign \
  --output "$lists.new/Release.gpg" "$lists.new/Release"
# The new lists replace the old ones at once, so that a kiosk never reads half of each.
rm -rf "$lists.old"
[ ! -e "$lists" ] || mv "$lists" "$lists.old"
mv "$lists.new" "$lists"
rm -rf "$lists.old"
"${gpg_[@]}" --export --output "$repo/pilgrim-guide-archive-keyring.gpg.new" "$fingerprint"
mv "$repo/pilgrim-guide-archive-keyring.gpg.new" "$repo/pilgrim-guide-archive-keyring.gpg"
echo "Signed with $fingerprint: $repo/dists/$suite"

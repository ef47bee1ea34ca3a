#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are missing, as root or with sudo.
#   scripts/deps.sh [GROUP...]     (no group: test)
# Groups:
#   run      building the guide and running it: compiler, CMake, Ninja and the libraries' headers
#            (libopus among them, for the narrations' voices), and espeak-ng, whose Persian voice
#            speaks the narrations at build time
#   test     run, and what every test needs: GTest and GMock, Python's fontTools (the digit font's
#            derivation is checked) and HarfBuzz's hb-shape (the pictures' lettering and heading
#            rules are drawn again and checked), Xvfb (the window tests run on an X server of
#            their own), a small window manager and the tools that ask it to close a window and
#            read where it put it
#   bench    test, and Google Benchmark; the window's latency probe and profile (X input, perf),
#            heaptrack for scripts/window-monkey.sh
#   package  run, and what makes and checks the Debian packages: cpack's DEB generator, the
#            validators, mmdebstrap for a clean root to install them in, gpg and apt-ftparchive
#            for a signed repository to upgrade them from, systemd-nspawn to run the kiosk's
#            service in a container
#   ci       test and package, and what CI checks on top: clang and its fuzzing runtime,
#            clang-format, valgrind, the kiosk compositor with Xwayland and a Wayland screenshot
#            tool, synthetic X input for the window driven under ThreadSanitizer, sway and a
#            virtual keyboard (keys sent to the guide's own Wayland window)
# --with-display-tools is the same as "ci bench".
set -euo pipefail

run=(build-essential cmake ninja-build pkg-config
     libsdl2-dev libwayland-dev wayland-protocols libxkbcommon-dev libcairo2-dev libpango1.0-dev
     librsvg2-dev libpugixml-dev libfontconfig-dev libpng-dev libsystemd-dev libopus-dev espeak-ng)
test=(libgtest-dev libgmock-dev python3 python3-fonttools libharfbuzz-bin xvfb openbox wmctrl x11-utils)
bench=(libbenchmark-dev gcc libx11-dev libxtst-dev linux-perf xdotool heaptrack)
package=(git file dpkg-dev desktop-file-utils appstream lintian mmdebstrap debootstrap gnupg apt-utils
         systemd-container)
ci=(clang clang-format libclang-rt-14-dev valgrind git cage xwayland grim xdotool sway wtype
    "${package[@]}")

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(test)
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${run[@]}" "${test[@]}") ;;
    bench) packages+=("${run[@]}" "${test[@]}" "${bench[@]}") ;;
    package) packages+=("${run[@]}" "${package[@]}") ;;
    ci) packages+=("${run[@]}" "${test[@]}" "${ci[@]}") ;;
    --with-display-tools) packages+=("${run[@]}" "${test[@]}" "${bench[@]}" "${ci[@]}") ;;
    *)
      echo "deps.sh: no group \"$group\" (run, test, bench, package, ci)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
"${apt_get[@]}" update -q
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"

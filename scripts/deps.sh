#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the guide need, if any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libwayland-dev wayland-protocols libcairo2-dev libpango1.0-dev librsvg2-dev libpugixml-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev valgrind
  python3 python3-fonttools
)
# The window tests: an X server in memory, with a small window manager and the tools that ask it
# to close a window and read where it put it, and the kiosk compositor with Xwayland on a headless
# output, photographed by a Wayland screenshot tool; synthetic input and a heap profiler for
# scripts/window-monkey.sh.
if [ "${1:-}" = "--with-display-tools" ]; then
  packages+=(xvfb openbox wmctrl x11-utils cage xwayland grim xdotool heaptrack)
  # The latency probe injects X input; perf profiles the window.
  packages+=(gcc libx11-dev libxtst-dev linux-perf)
fi

missing=()
for p in "${packages[@]}"; do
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

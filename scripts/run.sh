#!/usr/bin/env bash
# Installs what is missing, builds the guide and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target pilgrim-guide pilgrim-guide-replay
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available: writing the storyboard of every screen instead."
  build/bin/pilgrim-guide-replay --storyboard build/storyboard.png
  echo "Storyboard written to $(pwd)/build/storyboard.png"
  exit 0
fi
exec build/bin/pilgrim-guide

#!/usr/bin/env bash
# Installs what building and running need, if missing, builds the two programs and starts the
# window; on a machine without a display it writes the storyboard of every screen instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run -j "${PG_JOBS:-$(nproc)}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available: writing the storyboard of every screen instead."
  build-run/bin/pilgrim-guide-replay --storyboard build-run/storyboard.png
  echo "Storyboard written to $(pwd)/build-run/storyboard.png"
  exit 0
fi
exec build-run/bin/pilgrim-guide

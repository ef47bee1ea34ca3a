#!/usr/bin/env bash
# Keys reach the guide's own Wayland window, full screen as a kiosk shows it, on a headless output
# with no input devices, from wtype's virtual keyboard, whose keymap gives its keys codes of its
# own. cage, the kiosk's compositor, offers no virtual keyboard (as of 0.1.4), so the check runs
# under sway, which does and is built on the same wlroots. Once the cover shows, Left goes on to the main screen,
# Tab and Return open the first section and Right goes back to the main screen; each screen must
# then be seen in a screenshot (scripts/cover-shot-check.py, against the replay tool's shot of that screen). As
# root it runs as the unprivileged user kiosk-check.sh uses, created if missing; it is skipped,
# with the reason, only where that user cannot be created.
#
# usage: scripts/kiosk-input-check.sh [--keep DIR]   (--keep: leave the shots in DIR)
# Needs the build's bin/ and scripts/deps.sh ci (sway, grim, wtype).
set -euo pipefail
cd "$(dirname "$0")/.."
check="kiosk input check"
source scripts/lib/kiosk-check-common.sh
keep_option "$@"
need_tools "scripts/deps.sh ci" sway grim wtype python3
# sway, like cage, is not to run as root.
unprivileged_user sway
copy_guide
# One output of the kiosk check's size, no Xwayland, the guide alone on it.
printf 'output HEADLESS-1 resolution 1280x720\nxwayland disable\ndefault_border none\n%s\n' \
  'exec bin/pilgrim-guide --kiosk > shots/guide.log 2>&1' > "$work/sway.config"
chmod 644 "$work/sway.config"
# The screens the keys go through, as the replay tool shows them.
printf 'tick 240\nshot %s\nkey Tab\nkey Return\ntick 48\nshot %s\n%s\n' \
  "$work/main.png" "$work/section.png" "key Right
tick 48
shot $work/back.png" | build/bin/pilgrim-guide-replay

status=0
"${run_as[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent SDL_VIDEODRIVER=wayland \
  WORK="$work" sh -c '
    cd "$WORK"
    export XDG_RUNTIME_DIR=$(mktemp -d)
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      sway -c sway.config > "$XDG_RUNTIME_DIR/sway.log" 2>&1 &
    sway=$!
    for wait in $(seq 50); do
      WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* 2> /dev/null | grep -v lock | head -n 1)
      [ -n "$WAYLAND_DISPLAY" ] && break
      sleep 0.1
    done
    export WAYLAND_DISPLAY
    # Screenshots until one shows the screen, for at most about ten seconds.
    shows() { # screen, shot
      for try in $(seq 20); do
        sleep 0.5
        grim "shots/$2.png" 2> /dev/null || continue
        python3 bin/cover-shot-check.py "shots/$2.png" "$1" > "shots/$2.txt" && return 0
      done
      echo "  the $2 screen did not show; what the last shot showed:"
      sed "s/^/    /" "shots/$2.txt"
      return 1
    }
    failed=""
    shows main.png main || failed=yes
    # Each key only once the screen before it shows. The seat has a keyboard only while wtype
    # runs: it waits a moment before its first key, which the guide would miss while it is still
    # asking for the new keyboard.
    [ -n "$failed" ] || { wtype -s 300 -k Tab -k Return && shows section.png section; } ||
      failed=yes
    [ -n "$failed" ] || { wtype -s 300 -k Right && shows back.png back; } || failed=yes
    if [ -n "$failed" ]; then
      echo "  what sway and the guide printed:"
      tail -n 20 "$XDG_RUNTIME_DIR/sway.log" shots/guide.log | sed "s/^/    /"
    fi
    kill $sway; wait $sway 2> /dev/null
    rm -rf "$XDG_RUNTIME_DIR"
    [ -z "$failed" ]' || status=1
if [ -n "$keep" ]; then cp "$work"/shots/*.png "$keep/" 2> /dev/null || true; fi
if [ "$status" -ne 0 ]; then
  echo "kiosk input check: FAILED"
  exit 1
fi
echo "kiosk input check: Tab, Return and Right move the guide in its own Wayland window"

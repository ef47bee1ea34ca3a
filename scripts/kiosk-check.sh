#!/usr/bin/env bash
# The guide under the kiosk compositor as the README sets it up: cage on a headless output of
# 1280 x 720, through Xwayland (SDL's x11 driver) and through SDL's own Wayland driver, with and
# without --kiosk. Five seconds after the start a screenshot must show the stage filling the
# output, letterboxed and centred, with the cover or the main screen it hands over to
# (scripts/cover-shot-check.py). cage refuses to run as root, so as root the check runs as an
# unprivileged user of its own, created if missing; it is skipped, with the reason, only where
# that user cannot be created.
#
# usage: scripts/kiosk-check.sh [--keep DIR]   (--keep: leave the shots as DIR/cage-*.png)
# Needs the build's bin/ and scripts/deps.sh --with-display-tools (cage, xwayland, grim).
set -euo pipefail
cd "$(dirname "$0")/.."
check="kiosk check"
source scripts/lib/kiosk-check-common.sh
keep_option "$@"
need_tools "scripts/deps.sh --with-display-tools" cage Xwayland grim python3
unprivileged_user cage
copy_guide
# The cover five seconds in, and the main screen its intro hands over to a moment later.
printf 'tick 120\nshot %s\ntick 21\nshot %s\n' "$work/cover.png" "$work/main.png" |
  build/bin/pilgrim-guide-replay

# cage on a headless output paints only when a screenshot asks for it, where a real output paints
# at every refresh; until it has painted a few times a client's frames do not reach it. So the five
# seconds pass as ten half-seconds, each ending with a screenshot that makes cage paint, and the
# shot that counts comes after them (asked again a few times should it still be on its way).
#
# Now and then the headless output's screenshots stay black for good while the guide runs on,
# through either Wayland case: 8 times in about 1,300 starts here with other starts beside it, and
# twice in CI with nothing beside it. The guide keeps sending frames, cage keeps taking them and
# answering, and the guide's own buffers hold the screen it shows. That is the headless output
# and its screenshots, not the guide, so a case whose shot fails is started once more from the
# beginning, and what the first start showed and printed is reported either way.
shoot() { # driver, guide's arguments, shot
  rm -f "$3" "$3.txt"
  "${run_as[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent SDL_VIDEODRIVER="$1" \
    GUIDE_ARGS="$2" SHOT="$3" CHECK="$work/bin/cover-shot-check.py" \
    SCREENS="$work/cover.png $work/main.png" sh -c '
      cd "$(dirname "$SHOT")/.."
      export XDG_RUNTIME_DIR=$(mktemp -d)
      WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        cage -- bin/pilgrim-guide $GUIDE_ARGS > "$XDG_RUNTIME_DIR/cage.log" 2>&1 &
      cage=$!
      for paint in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.5
        WAYLAND_DISPLAY=wayland-0 grim "$SHOT" 2> /dev/null || true
      done
      shown=""
      for try in 1 2 3 4 5 6 7 8; do
        WAYLAND_DISPLAY=wayland-0 grim "$SHOT"
        python3 "$CHECK" "$SHOT" $SCREENS > "$SHOT.txt" && shown=yes && break
        sleep 0.5
      done
      echo "  shot $try" >> "$SHOT.txt"
      if [ -z "$shown" ]; then
        if kill -0 $cage 2> /dev/null; then
          echo "  cage and the guide were still running; what they printed:" >> "$SHOT.txt"
        else
          echo "  cage had ended, and with it the guide; what they printed:" >> "$SHOT.txt"
        fi
        # cage tries to show the guide without composing at every paint; that it cannot is noise.
        grep -v "Basic output test failed" "$XDG_RUNTIME_DIR/cage.log" | tail -n 40 |
          sed "s/^/    /" >> "$SHOT.txt"
      fi
      kill $cage; wait $cage 2> /dev/null
      rm -rf "$XDG_RUNTIME_DIR"
      [ -n "$shown" ]'
}

failed=0
for driver in x11 wayland; do
  for args in "" "--kiosk"; do
    name="cage-$driver${args:+-kiosk}"
    shot="$work/shots/$name.png"
    echo "cage -- pilgrim-guide $args with SDL_VIDEODRIVER=$driver:"
    if ! shoot "$driver" "$args" "$shot"; then
      if [ -s "$shot" ]; then cat "$shot.txt"; else echo "  no screenshot was taken"; fi
      echo "  the shot failed; started again:"
      if ! shoot "$driver" "$args" "$shot"; then failed=1; fi
    fi
    if [ -s "$shot" ]; then cat "$shot.txt"; else echo "  no screenshot was taken"; fi
    if [ -n "$keep" ] && [ -s "$shot" ]; then cp "$shot" "$keep/"; fi
  done
done
if [ "$failed" -ne 0 ]; then
  echo "kiosk check: FAILED"
  exit 1
fi
echo "kiosk check: the cover fills the output through both drivers"

# Shared by the kiosk checks, sourced from the top of the tree once `check` names the check in
# what it prints ("kiosk check", "kiosk input check").

# --keep DIR among the check's arguments: `keep` is DIR, made if missing, or empty.
keep_option() {
  keep=""
  if [ "${1:-}" = "--keep" ]; then
    keep=$(realpath "$2")
    mkdir -p "$keep"
  fi
}

# need_tools HOW TOOL...: stops where a tool is missing, saying HOW installs it.
need_tools() {
  local how=$1
  shift
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "$check: $tool is missing ($how installs it)" >&2
      exit 1
    fi
  done
}

# The compositors refuse to run as root, so as root `run_as` runs a command as an unprivileged
# user of the checks' own, created if missing; where it cannot be, the check is skipped.
# usage: unprivileged_user COMPOSITOR
unprivileged_user() {
  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    local user=pilgrim-kiosk-check
    if ! id "$user" > /dev/null 2>&1 &&
      ! useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2> /dev/null; then
      echo "$check skipped: cannot create the unprivileged user $user that $1 needs"
      exit 0
    fi
    run_as=(runuser -u "$user" --)
  fi
}

# The build tree may lie where that user cannot read; the guide reads no files, so a copy of the
# program and of the library of its pictures (which it finds in ../lib) runs the same, and the
# check's own script goes along. `work` is removed when the check ends; its shots/ is open to all.
copy_guide() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/bin" "$work/lib" "$work/shots"
  cp build/bin/pilgrim-guide scripts/cover-shot-check.py "$work/bin/"
  cp build/lib/libpilgrim-guide-assets.so "$work/lib/"
  chmod 755 "$work" "$work/bin" "$work/bin/pilgrim-guide" "$work/bin/cover-shot-check.py" \
    "$work/lib" "$work/lib/libpilgrim-guide-assets.so"
  chmod 1777 "$work/shots"
}

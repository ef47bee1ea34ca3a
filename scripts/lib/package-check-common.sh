# Shared by the package checks, sourced once `check` names the check in what it prints.

step() { printf '\n== %s\n' "$*"; }

fail() {
  echo "$check: FAILED: $*" >&2
  exit 1
}

single() { # glob: the one file it matches
  local matches=($1)
  [ ${#matches[@]} -eq 1 ] && [ -f "${matches[0]}" ] || fail "expected one file matching $1"
  echo "${matches[0]}"
}

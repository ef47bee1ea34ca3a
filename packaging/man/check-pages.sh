#!/usr/bin/env bash
# Fails unless each manual page names every option that its program's --help lists, and the
# replay tool's page every command of its help; prints each one that is missing.
#   packaging/man/check-pages.sh PILGRIM_GUIDE PILGRIM_GUIDE_REPLAY
set -euo pipefail
pages="$(cd "$(dirname "$0")" && pwd)"
missing=0

# The page as plain words: roff's escaped hyphens made plain, fonts and macros dropped.
page_words() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/^\.[A-Z]* *//' "$1"; }

check() {
  local page=$1 kind=$2 word=$3
  # The page is read whole first: grep -q stops at its first match, and a reader still writing
  # into the pipe would then fail with SIGPIPE.
  local words
  words=$(page_words "$pages/$page")
  if ! grep -qE -- "(^|[^a-z-])$word([^a-z-]|\$)" <<<"$words"; then
    echo "$page: the $kind $word of --help is not described" >&2
    missing=1
  fi
}

for program in "$@"; do
  name=$(basename "$program")
  help=$("$program" --help)
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    check "$name.1" option "$option"
  done
  # Commands: the first word of each line of the help's command list.
  for command in $(sed -n '/^Commands/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' |
    sort -u); do
    check "$name.1" command "$command"
  done
done
[ "$missing" -eq 0 ] && echo "manual pages: every option and command of --help is described"
exit "$missing"

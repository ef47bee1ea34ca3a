#!/usr/bin/env bash
# The kiosk's service under a real systemd: boots a container (systemd-nspawn, with a network
# of its own) from the clean root that scripts/package-root-check.sh made, with both packages
# installed and the kiosk enabled, and checks that the service comes up sandboxed as the package
# ships it (the guide's READY=1 reaches systemd from cage's child), that the guide's journal
# entries carry the unit (journalctl -u pilgrim-guide-kiosk PG_EVENT=ready), that its watchdog
# pings keep it running while it sleeps, and that a guide whose loop is stopped is ended by the
# watchdog and started again. The container has no tty and no screen: a drop-in gives cage a
# headless output, and a watchdog of 4 seconds instead of 30 keeps the check short.
#
#   scripts/kiosk-service-check.sh [BUILD_DIR]   (build-package unless given; as root)
#
# Skipped, with the reason, where systemd-nspawn is missing or the container does not boot.
set -euo pipefail
cd "$(dirname "$0")/.."
check=kiosk-service-check
source scripts/lib/package-check-common.sh
export LC_ALL=C.UTF-8
started=$(date +%s)
build="${1:-build-package}"
work="$build/clean-root"
watchdog_seconds=4

skip() {
  echo "kiosk-service-check: skipped: $*"
  exit 0
}
[ "$(id -u)" -eq 0 ] || fail "a container needs root"
command -v systemd-nspawn > /dev/null || skip "systemd-nspawn is missing (apt-get install systemd-container)"
bases=("$work"/base-*.tar)
[ -s "${bases[0]}" ] || fail "no base root in $work: run scripts/package-root-check.sh first"
debs=("$build"/pilgrim-guide_*_*.deb "$build"/pilgrim-guide-kiosk_*_*.deb)

root="$work/container"
container=""
clean_up() {
  if [ -n "$container" ] && kill -0 "$container" 2> /dev/null; then
    kill -TERM "$container" 2> /dev/null || true
    for _ in $(seq 50); do kill -0 "$container" 2> /dev/null || break; sleep 0.2; done
    kill -KILL "$container" 2> /dev/null || true
    wait "$container" 2> /dev/null || true
  fi
  rm -rf "$root"
}
trap clean_up EXIT

rm -rf "$root"
mkdir -p "$root"
tar --extract --file "${bases[0]}" --directory "$root"
rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
echo 'Dpkg::Use-Pty "0";' > "$root/etc/apt/apt.conf.d/90no-pty"
mkdir -p "$root/var/tmp/debs"
cp "${debs[@]}" "$root/var/tmp/debs/"
unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" /usr/bin/env -i \
  PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  sh -c 'apt-get install -y -q /var/tmp/debs/*.deb > /dev/null && systemctl enable pilgrim-guide-kiosk.service' \
  < /dev/null
mkdir -p "$root/etc/systemd/system/pilgrim-guide-kiosk.service.d"
cat > "$root/etc/systemd/system/pilgrim-guide-kiosk.service.d/container.conf" << DROPIN
# A container has no tty and no screen: cage draws on a headless output.
[Unit]
ConditionPathExists=
Conflicts=
[Service]
TTYPath=
StandardInput=null
TTYReset=no
TTYVHangup=no
TTYVTDisallocate=no
Environment=WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
WatchdogSec=${watchdog_seconds}s
DROPIN
echo kiosk-check > "$root/etc/hostname"
rm -f "$root/etc/machine-id"

systemd-nspawn --quiet --directory="$root" --boot --register=no --keep-unit --private-network \
  > "$work/container.log" 2>&1 < /dev/null &
container=$!
in_container() {
  local init
  init=$(pgrep -P "$container" | head -n 1) || return 1
  nsenter --target "$init" --all "$@"
}
property() { in_container systemctl show --property="$1" --value pilgrim-guide-kiosk.service; }
state=""
for _ in $(seq 150); do
  state=$(in_container systemctl is-active pilgrim-guide-kiosk.service 2> /dev/null) || true
  [ "$state" = active ] && break
  kill -0 "$container" 2> /dev/null || break
  sleep 0.2
done
if [ "$state" != active ]; then
  if ! in_container systemctl is-system-running > /dev/null 2>&1 &&
    [ -z "$(in_container systemctl list-units --no-legend 2> /dev/null | head -n 1)" ]; then
    skip "the container did not boot: $(tail -n 5 "$work/container.log" | tr '\n' ' ')"
  fi
  in_container journalctl -u pilgrim-guide-kiosk --no-pager -n 30 -o cat || true
  fail "the kiosk did not come up (state ${state:-unknown})"
fi
echo "the kiosk is active: $(property StatusText)"
[ "$(property StatusText)" = "showing the guide" ] || fail "the guide's status did not reach systemd"
for event in start ready; do
  entries=$(in_container journalctl -u pilgrim-guide-kiosk.service "PG_EVENT=$event" -o cat --no-pager)
  [ -n "$entries" ] || fail "journalctl -u pilgrim-guide-kiosk PG_EVENT=$event finds nothing"
  echo "PG_EVENT=$event: $entries"
done

# The cover's intro ends and the guide sleeps until input; its pings go on.
sleep $((3 * watchdog_seconds))
[ "$(property NRestarts)" = 0 ] || fail "the kiosk was started again while the guide ran"
echo "after $((3 * watchdog_seconds)) s: still running, never restarted"

# The guide's loop stopped: the watchdog ends the kiosk and starts it again.
# pidof looks in the container's own processes.
guide=$(in_container pidof pilgrim-guide) || fail "no guide process in the container"
in_container sh -c "kill -STOP $guide"
for _ in $(seq $((20 * watchdog_seconds + 100))); do
  [ "$(property NRestarts)" = 1 ] && [ "$(property ActiveState)" = active ] && break
  sleep 0.1
done
timeout=$(in_container journalctl -u pilgrim-guide-kiosk.service -o cat --no-pager | grep "Watchdog timeout" || true)
[ -n "$timeout" ] || fail "the stopped guide was not ended by the watchdog"
[ "$(property NRestarts)" = 1 ] && [ "$(property ActiveState)" = active ] ||
  fail "the kiosk did not come up again after the watchdog ended it"
echo "stopped guide: $timeout; the kiosk came up again"
echo "kiosk-service-check: passed in $(($(date +%s) - started)) s"

#!/usr/bin/env python3
"""Measures the guide's window from outside the process, under an Xvfb of its own.

    measure.py TOOLS_DIR PROGRAM SCREEN [--fullscreen] [--starts N] [--changes N] [--cold]

TOOLS_DIR holds present-hook.so and xdrive (built by run-benchmarks.sh). Prints, in ms:
  - first frame: from exec to the return of the first present of a composed frame (with --cold,
    as root, the page cache is dropped before each start, so that the program and every library
    come from the disk);
  - screen change by key: from a Left key's press reaching the server to the next present of a
    composed frame (the next screen, drawn and shown);
  - screen change by swipe: from a swipe's release reaching the server to the next present of a
    composed frame;
  - drags, as a finger makes them (a move every 8 ms for 192 ms, then the release), the first
    one from the main screen right after the start: from the first move reaching the server to
    the first frame that shows it, and the gaps between the frames shown from then until the
    screen has slid into place (250 ms after the release);
  - the window's peak resident memory after the swipes.
"""
import argparse, os, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import privatexvfb  # noqa: E402
from measuring import stop, summary  # noqa: E402


def presents(log):
    if not os.path.exists(log):
        return []
    rows = [line.split() for line in open(log)]
    return [float(r[3]) for r in rows if len(r) == 4 and r[2] == "1"]


def start_window(args, env, log):
    command = [args.program] + (["--fullscreen"] if args.fullscreen else [])
    env = dict(env, PG_BENCH_LOG=log, LD_PRELOAD=os.path.join(args.tools, "present-hook.so"))
    started = time.monotonic() * 1000
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL), started


def after(events, shown):
    return [next((p - e for p in shown if p > e), float("inf")) for e in events]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tools")
    parser.add_argument("program")
    parser.add_argument("screen")
    parser.add_argument("--fullscreen", action="store_true")
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--changes", type=int, default=20)
    parser.add_argument("--cold", action="store_true")
    args = parser.parse_args()
    width, height = map(int, args.screen.split("x"))
    env = privatexvfb.ensure(args.screen)
    work = tempfile.mkdtemp(prefix="pg-window-bench-")
    xdrive = os.path.join(args.tools, "xdrive")
    try:
        time.sleep(1)
        firsts = []
        for i in range(args.starts):
            log = os.path.join(work, f"start{i}.log")
            if args.cold:
                subprocess.run(["sync"])
                with open("/proc/sys/vm/drop_caches", "w") as caches:
                    caches.write("3\n")
            window, started = start_window(args, env, log)
            time.sleep(1.5)
            stop(window)
            shown = presents(log)
            if shown:
                firsts.append(shown[0] - started)
        print(f"first frame from exec{' (files cold)' if args.cold else ''}, ms: {summary(firsts)}")
        if args.cold:
            return

        log = os.path.join(work, "changes.log")
        window, _ = start_window(args, env, log)
        time.sleep(8)  # the intro hands over to the main screen
        def drive(*words):
            out = subprocess.run([xdrive, *map(str, words)], env=env, capture_output=True,
                                 text=True).stdout
            return [float(line.split()[1]) for line in out.splitlines() if line]

        x = width // 2
        drags = drive("drag", x + 250, x - 150, height // 2 + 120, args.changes, 1500)
        time.sleep(1)
        keys = drive("key", "Left", args.changes, 1000)
        time.sleep(1)
        releases = drive("swipe", x + 250, x - 150, height // 2 + 120, args.changes, 1500)
        time.sleep(1)
        status = open(f"/proc/{window.pid}/status").read()
        peak = next(line.split()[1] for line in status.splitlines() if line.startswith("VmHWM"))
        stop(window)
        shown = presents(log)
        moves, ends = drags[1::3], drags[2::3]
        first_frames = after(moves, shown)
        gaps, first_gaps = [], []
        for move, end in zip(moves, ends):
            during = [p for p in shown if move < p <= end + 250]
            gaps += [b - a for a, b in zip(during, during[1:])]
            if not first_gaps:
                first_gaps = [b - a for a, b in zip(during, during[1:])] or [float("inf")]
        if first_frames:
            print(f"first drag after the start (from the main screen), ms: first frame "
                  f"{first_frames[0]:.1f}, largest gap until it has slid {max(first_gaps):.1f}")
        print(f"first frame of a drag, ms: {summary(first_frames)}")
        print(f"gaps between frames while a screen is dragged and slides, ms: {summary(gaps)}; "
              f"over 16.7 ms: {sum(g > 16.7 for g in gaps)} of {len(gaps)}")
        print(f"screen change by key, ms: {summary(after(keys, shown))}")
        print(f"screen change by swipe (release to next frame), ms: "
              f"{summary(after(releases, shown))}")
        print(f"window peak memory after {len(moves) + len(keys) + len(releases)} screen changes: "
              f"{int(peak) / 1024:.1f} MB")
    finally:
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Resident memory of the guide over a long random run: swipes, drags, taps and keys at random
moments, with the resident set sampled as the run goes on.

    random_run.py replay TOOL [--minutes 20] [--seed 1]
        The replay tool (--kiosk) over MINUTES of guide time, run as fast as it goes: every
        event is followed by a shot, a drag is shot half-way with the neighbour showing, and the
        memory is sampled at each guide minute.
    random_run.py window TOOLS_DIR PROGRAM [--minutes 3] [--seed 1] [--screen 1280x800]
        The window (--kiosk) under an Xvfb of its own for MINUTES of real time, driven through
        XTEST by TOOLS_DIR/xdrive (built by bench/run-benchmarks.sh), sampled every 10 s.

Prints one line per sample (minutes, VmRSS with its anonymous and file-backed parts, VmHWM, in
MB), then the resident set at the start,
the middle and the end, and the peak.
"""
import argparse, os, random, signal, subprocess, sys, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import privatexvfb  # noqa: E402

KEYS = ["Left", "Right", "PageUp", "PageDown", "Space", "Home", "Escape", "Return"]


def memory(pid):
    fields = {}
    for line in open(f"/proc/{pid}/status"):
        name, _, value = line.partition(":")
        if name in ("VmRSS", "VmHWM", "RssAnon", "RssFile"):
            fields[name] = int(value.split()[0]) / 1024
    return fields["VmRSS"], fields["VmHWM"], fields["RssAnon"], fields["RssFile"]


def report(samples):
    for minutes, rss, peak, anon, mapped in samples:
        print(f"{minutes:6.1f} min  rss {rss:6.1f} MB (anonymous {anon:5.1f}, files {mapped:5.1f})"
              f"  peak {peak:6.1f} MB")
    middle = samples[len(samples) // 2]
    print(f"resident at start {samples[0][1]:.1f} MB, middle ({middle[0]:.1f} min) "
          f"{middle[1]:.1f} MB, end {samples[-1][1]:.1f} MB; peak {samples[-1][2]:.1f} MB")


def replay_event(rng):
    """Commands for one random event on the 1280 × 800 stage, shots included."""
    kind = rng.random()
    y = rng.randint(100, 700)
    if kind < 0.35:
        return [f"swipe {rng.choice([-1, 1])}", "tick 12", "shot /dev/null"]
    if kind < 0.5:
        x1 = rng.randint(300, 1000)
        x2 = x1 + rng.choice([-1, 1]) * rng.randint(100, 300)
        half = (x1 + x2) // 2
        return [f"press 1 {x1},{y}", f"move 1 {half},{y}", "shot /dev/null",
                f"release 1 {x2},{y}", "tick 12", "shot /dev/null"]
    if kind < 0.8:
        return [f"tap {rng.randint(0, 1279)},{y}", "tick 12", "shot /dev/null"]
    return [f"key {rng.choice(KEYS)}", "tick 12", "shot /dev/null"]


def run_replay(args):
    rng = random.Random(args.seed)
    fps = 24
    tool = subprocess.Popen([args.tool, "--kiosk"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True)
    samples = []

    def sample(minutes):
        tool.stdin.write("state\n")
        tool.stdin.flush()
        tool.stdout.readline()
        samples.append((minutes, *memory(tool.pid)))

    ticks = 0
    sample(0)
    for minute in range(1, args.minutes + 1):
        while ticks < minute * 60 * fps:
            # Now and then the reader walks away, long enough for the idle reset.
            pause = rng.choice([rng.randint(12, 96)] * 19 + [150 * fps])
            tool.stdin.write("\n".join(replay_event(rng) + [f"tick {pause}"]) + "\n")
            ticks += pause + 12
        sample(minute)
    tool.stdin.close()
    tool.wait()
    report(samples)
    return 0 if tool.returncode == 0 else 1


def run_window(args):
    rng = random.Random(args.seed)
    width, height = map(int, args.screen.split("x"))
    env = privatexvfb.ensure(args.screen)
    xdrive = os.path.join(args.tools, "xdrive")
    time.sleep(1)
    window = subprocess.Popen([args.program, "--kiosk"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    start = time.monotonic()
    samples = [(0.0, *memory(window.pid))]
    next_sample = start + 10
    while time.monotonic() - start < args.minutes * 60:
        kind = rng.random()
        y = rng.randint(height // 8, height * 7 // 8)
        if kind < 0.5:
            x1 = rng.randint(width // 4, width * 3 // 4)
            x2 = x1 + rng.choice([-1, 1]) * rng.randint(width // 8, width // 4)
            command = ["swipe", x1, x2, y, 1, 0]
        elif kind < 0.8:
            x = rng.randint(0, width - 1)
            command = ["swipe", x, x, y, 1, 0]  # a press and release in place: a tap
        else:
            command = ["key", rng.choice(KEYS), 1, 0]
        subprocess.run([xdrive, *map(str, command)], env=env, capture_output=True)
        time.sleep(rng.choice([rng.uniform(0.2, 2.0)] * 29 + [20]))
        if time.monotonic() >= next_sample:
            samples.append(((time.monotonic() - start) / 60, *memory(window.pid)))
            next_sample += 10
    samples.append(((time.monotonic() - start) / 60, *memory(window.pid)))
    alive = window.poll() is None
    window.send_signal(signal.SIGTERM)
    window.wait(5)
    report(samples)
    return 0 if alive else 1


def main():
    parser = argparse.ArgumentParser()
    modes = parser.add_subparsers(dest="mode", required=True)
    replay = modes.add_parser("replay")
    replay.add_argument("tool")
    replay.add_argument("--minutes", type=int, default=20)
    replay.add_argument("--seed", type=int, default=1)
    window = modes.add_parser("window")
    window.add_argument("tools")
    window.add_argument("program")
    window.add_argument("--minutes", type=float, default=3)
    window.add_argument("--seed", type=int, default=1)
    window.add_argument("--screen", default="1280x800")
    args = parser.parse_args()
    return run_replay(args) if args.mode == "replay" else run_window(args)


if __name__ == "__main__":
    sys.exit(main())

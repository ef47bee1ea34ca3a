#!/usr/bin/env python3
"""The guide and its screens as static web pages in chromium's kiosk mode, side by side, each in an
Xvfb of its own at 1280 x 800 (where each takes the whole display), both seen the same way: by
polling the screen from outside.

    measure.py TOOLS_DIR GUIDE_PROGRAM PAGES_DIR [--starts N] [--changes N]

Prints, for each: the time from exec until the screen first changes (the first frame); the time
from a Left key's press until the screen changes (the next screen); the memory all its processes
hold after the screen changes (proportional set size, shared pages split between them), and the
ratio of the page's figure to the guide's.
"""
import argparse, os, signal, statistics, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import privatexvfb  # noqa: E402


def pss_mb(root_pid):
    """Proportional set size of a process and all its descendants, in MB."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                parent = int(open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    total, todo = 0, [root_pid]
    while todo:
        pid = todo.pop()
        todo += children.get(pid, [])
        try:
            for line in open(f"/proc/{pid}/smaps_rollup"):
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def run(command, tools, starts, changes):
    env = dict(os.environ)
    xdrive = os.path.join(tools, "xdrive")
    firsts, nexts, memory = [], [], 0.0
    time.sleep(1)
    for i in range(starts):
        poll = subprocess.Popen([xdrive, "exec-poll", *command], env=env,
                                stdout=subprocess.PIPE, text=True)
        out = poll.communicate(timeout=30)[0]
        firsts += [float(line.split()[1]) for line in out.splitlines() if line]
        last = i == starts - 1
        time.sleep(8 if last else 2)
        if last:
            out = subprocess.run([xdrive, "key-poll", "Left", str(changes), "1000"], env=env,
                                 capture_output=True, text=True).stdout
            nexts = [float(line.split()[1]) for line in out.splitlines() if line]
            memory = max([pss_mb(p) for p in started(command[0])] or [0])
        for pid in started(command[0]):
            os.kill(pid, signal.SIGTERM)
        time.sleep(1)
    return firsts, nexts, memory


def started(program):
    """Processes running `program` whose parent does not (the top of its tree)."""
    name = os.path.realpath(program)
    mine = set()
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.path.realpath(f"/proc/{entry}/exe") == name:
                    mine.add(int(entry))
            except OSError:
                pass
    tops = []
    for pid in mine:
        try:
            parent = int(open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent not in mine:
            tops.append(pid)
    return tops


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tools")
    parser.add_argument("guide")
    parser.add_argument("pages")
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--changes", type=int, default=20)
    args = parser.parse_args()
    privatexvfb.ensure("1280x800")
    profile = tempfile.mkdtemp(prefix="pg-browser-profile-")
    # The browser itself, not Debian's wrapper script, so that its processes are found by name.
    browser = ["/usr/lib/chromium/chromium", "--kiosk", "--no-first-run", "--no-default-browser-check",
               "--disable-gpu", "--user-data-dir=" + profile, "--window-size=1280,800",
               "--window-position=0,0",
               "file://" + os.path.join(os.path.abspath(args.pages), "screen-0.html")]
    if os.getuid() == 0:
        browser.insert(1, "--no-sandbox")  # chromium refuses to start as root with its sandbox
    guide = run([args.guide], args.tools, args.starts, args.changes)
    page = run(browser, args.tools, args.starts, args.changes)
    subprocess.run(["rm", "-rf", profile])
    rows = [("first frame from exec, ms (median)", statistics.median(guide[0]),
             statistics.median(page[0])),
            ("next screen after a key, ms (median)", statistics.median(guide[1]),
             statistics.median(page[1])),
            ("memory after the screen changes, MB (PSS)", guide[2], page[2])]
    print(f"{'measure':44} {'guide':>9} {'page':>9} {'page/guide':>11}")
    for name, ours, theirs in rows:
        print(f"{name:44} {ours:9.1f} {theirs:9.1f} {theirs / ours if ours else 0:10.1f}x")


if __name__ == "__main__":
    sys.exit(main())

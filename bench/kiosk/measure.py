#!/usr/bin/env python3
"""The guide under the kiosk compositor, as the README's kiosk runs it: cage on a headless output
(1280 x 720), the guide drawn through SDL's Wayland driver, started afresh each time.

    measure.py PROGRAM [--starts N] [--cold] [-- GUIDE_ARGS...]   (GUIDE_ARGS default: --kiosk)
    measure.py PROGRAM --browser PAGES_DIR [--starts N]

Prints, in ms from exec: the first frame, the first buffer the guide hands the compositor
(wl_surface.attach of a buffer, then commit, as the client's own protocol log stamps them), and the
second (where the first was an empty frame to be placed, the second is the guide's own); and the
guide's peak resident memory three seconds in. --cold drops the page cache before
each start (as root), so that every library and the program come from the disk.

With --browser, the guide (with --kiosk) and then the guide's screens as static web pages in
chromium's kiosk mode (Debian's chromium, on Wayland) are each seen the same way, from outside:
the time from cage's start until a screenshot of the output shows content (its middle not all of
one colour, as a blank window is), taken again and again; and the memory of all the client's
processes three seconds in (proportional set size).

cage refuses to run as root: as root it runs as an unprivileged user (the kiosk check's, or
nobody). Only the processes this script starts are signalled, through their own session.
"""
import argparse, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))


def user_for_cage():
    if os.getuid() != 0:
        return None
    for name in ("pilgrim-kiosk-check", "nobody"):
        if subprocess.run(["id", name], capture_output=True).returncode == 0:
            return name
    raise SystemExit("no unprivileged user to run cage as")


def frames(log, first):
    """ms from exec to each commit after a buffer was attached (the frames handed over)."""
    attached, shown = False, []
    for line in open(log, errors="replace"):
        m = re.match(r"\[\s*(\d+\.\d+)\]\s+-> wl_surface@\d+\.(attach|commit)\((.*)\)", line)
        if not m:
            continue
        if m.group(2) == "attach":
            attached = not m.group(3).startswith("nil")
        elif attached:
            shown.append((float(m.group(1)) - first) % (2**32 / 1000))
            attached = False
    return shown


def children(pid):
    try:
        return [int(p) for p in open(f"/proc/{pid}/task/{pid}/children").read().split()]
    except OSError:
        return []


def descendants(pid):
    todo, found = [pid], []
    while todo:
        for child in children(todo.pop()):
            found.append(child)
            todo.append(child)
    return found


def peak_kb(pid, name):
    for child in descendants(pid):
        try:
            if os.path.basename(os.readlink(f"/proc/{child}/exe")) == name:
                status = open(f"/proc/{child}/status").read()
                return int(re.search(r"VmHWM:\s+(\d+)", status).group(1))
        except (OSError, AttributeError):
            continue
    return None


def start(work, user, args, cold):
    runtime = tempfile.mkdtemp(prefix="pg-kiosk-", dir="/tmp")
    os.chmod(runtime, 0o700)
    if user:
        shutil.chown(runtime, user)
    for name in ("first", "log", "cage.log"):
        path = os.path.join(work, name)
        if os.path.exists(path):
            os.remove(path)
    if cold:
        subprocess.run(["sync"])
        with open("/proc/sys/vm/drop_caches", "w") as caches:
            caches.write("3\n")
    env = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent", "XDG_RUNTIME_DIR": runtime,
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
           "SDL_VIDEODRIVER": "wayland"}
    inner = (f"cd {work} && exec cage -- ./launch first ./pilgrim-guide {' '.join(args)} "
             f"2> log > /dev/null")
    command = ["sh", "-c", inner]
    if user:
        command = [shutil.which("runuser") or "/usr/sbin/runuser", "-u", user, "--"] + command
    cage = subprocess.Popen(command, env=env, start_new_session=True, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "cage.log"), "w"))
    time.sleep(3)
    peak = peak_kb(cage.pid, "pilgrim-guide")
    os.killpg(cage.pid, signal.SIGTERM)
    try:
        cage.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(cage.pid, signal.SIGKILL)
        cage.wait()
    shutil.rmtree(runtime, ignore_errors=True)
    try:
        first = float(open(os.path.join(work, "first")).read())
        shown = frames(os.path.join(work, "log"), first)
    except (OSError, ValueError):
        shown = []
    return shown, peak


def content_shown(runtime):
    """Whether a screenshot of cage's output shows content in its middle."""
    env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "wayland-0"}
    shot = subprocess.run(["grim", "-t", "ppm", "-"], env=env, capture_output=True).stdout
    if not shot.startswith(b"P6"):
        return False
    fields = shot.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4] if len(fields) > 4 else b""
    if len(pixels) < width * height * 3:
        return False
    seen = set()
    for y in range(height // 3, 2 * height // 3, 8):
        row = y * width * 3
        for x in range(width // 4, 3 * width // 4, 8):
            seen.add(pixels[row + x * 3:row + x * 3 + 3])
            if len(seen) > 1:
                return True
    return False


def pss_mb(pid):
    total = 0
    for child in [pid] + descendants(pid):
        try:
            for line in open(f"/proc/{child}/smaps_rollup"):
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def seen_from_outside(work, user, client):
    """The ms from cage's start until the output shows content, and the PSS in MB of
    all of cage's clients three seconds in (cage's own process left out)."""
    runtime = tempfile.mkdtemp(prefix="pg-kiosk-", dir="/tmp")
    os.chmod(runtime, 0o700)
    if user:
        shutil.chown(runtime, user)
    env = {"PATH": "/usr/bin:/bin", "HOME": work, "XDG_RUNTIME_DIR": runtime,
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
    command = ["sh", "-c", f"cd {work} && exec cage -- {client} > /dev/null 2>&1"]
    if user:
        command = [shutil.which("runuser") or "/usr/sbin/runuser", "-u", user, "--"] + command
    started = time.monotonic()
    cage = subprocess.Popen(command, env=env, start_new_session=True, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    shown = None
    while time.monotonic() - started < 20:
        if content_shown(runtime):
            shown = (time.monotonic() - started) * 1000
            break
        time.sleep(0.005)
    time.sleep(max(0.0, 3 - (time.monotonic() - started)))
    cages = [p for p in descendants(cage.pid) if os.path.basename(os.readlink(f"/proc/{p}/exe"))
             == "cage"] if os.path.exists(f"/proc/{cage.pid}") else []
    memory = sum(pss_mb(c) - own_pss_mb(c) for c in cages)
    os.killpg(cage.pid, signal.SIGTERM)
    try:
        cage.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(cage.pid, signal.SIGKILL)
        cage.wait()
    shutil.rmtree(runtime, ignore_errors=True)
    return shown, memory


def own_pss_mb(pid):
    try:
        for line in open(f"/proc/{pid}/smaps_rollup"):
            if line.startswith("Pss:"):
                return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return "nothing measured"
    return (f"median {statistics.median(values):.1f}, best {min(values):.1f}, "
            f"worst {max(values):.1f} over {len(values)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--cold", action="store_true")
    parser.add_argument("--browser", metavar="PAGES_DIR")
    parser.add_argument("guide_args", nargs="*", default=["--kiosk"])
    args = parser.parse_args()
    user = user_for_cage()
    work = tempfile.mkdtemp(prefix="pg-kiosk-bench-")
    try:
        os.chmod(work, 0o777)
        shutil.copy(args.program, os.path.join(work, "pilgrim-guide"))
        subprocess.run(["gcc", "-O2", "-o", os.path.join(work, "launch"),
                        os.path.join(HERE, "launch.c")], check=True)
        for name in ("pilgrim-guide", "launch"):
            os.chmod(os.path.join(work, name), 0o755)
        if args.browser:
            pages = os.path.join(work, "pages")
            shutil.copytree(args.browser, pages)
            subprocess.run(["chmod", "-R", "a+rX", pages], check=True)
            browser = ("/usr/lib/chromium/chromium --ozone-platform=wayland --kiosk --no-sandbox "
                       "--no-first-run --no-default-browser-check --disable-gpu "
                       f"--user-data-dir={work}/profile file://{pages}/screen-0.html")
            for name, client in (("guide", "./pilgrim-guide --kiosk"), ("browser page", browser)):
                runs = [seen_from_outside(work, user, client) for _ in range(args.starts)]
                print(f"{name}: content on the output from cage's start, ms: "
                      f"{summary([r[0] for r in runs])}")
                print(f"{name}: memory of its processes 3 s in, MB (PSS): "
                      f"{summary([r[1] for r in runs])}")
                shutil.rmtree(os.path.join(work, "profile"), ignore_errors=True)
            return
        firsts, seconds, peaks = [], [], []
        for _ in range(args.starts):
            shown, peak = start(work, user, args.guide_args, args.cold)
            firsts.append(shown[0] if shown else None)
            seconds.append(shown[1] if len(shown) > 1 else None)
            peaks.append(peak / 1024 if peak else None)
        print(f"first frame from exec, ms: {summary(firsts)}")
        # A build that puts an empty frame up first to be placed shows its own with the second.
        print(f"second frame from exec, ms: {summary(seconds)}")
        print(f"peak memory 3 s in, MB: {summary(peaks)}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

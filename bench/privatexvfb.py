"""An X server of the benchmark's own, on a display number that no other server holds.

Xvfb picks the number itself (-displayfd), so that benchmarks running beside other builds' X servers
never reach someone else's screen. It runs with -noreset: without it the server rebuilds itself each
time its last client leaves, and a program started right after another one first waits for that
(20-40 ms here), which no display a kiosk or a desktop keeps running ever does.
"""
import os, subprocess


def start(screen):
    """Starts Xvfb with one screen of SCREEN ("WIDTHxHEIGHT"); returns (process, ":N")."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
                               f"{screen}x24", "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    if not number:
        server.wait()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"

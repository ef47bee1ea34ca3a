#!/usr/bin/env python3
"""Measures listen mode in the guide's window, under an Xvfb of its own, with SDL's disk audio
driver writing what the window plays into a pipe that this script reads as it comes.

    measure.py TOOLS_DIR PROGRAM PACK [--readings N]

TOOLS_DIR holds xdrive and queue-hook.so (built by run-benchmarks.sh); PACK is the build's
narration pack (build/generated/voice-at-build/narration.pack). Prints:
  - text at rest to first sample: listen mode turned on (L) on a screen whose text rests, from
    the key's press reaching the server to the first sample of speech handed to SDL's audio
    queue (queue-hook.so), and what the device adds to it: the lead of silence before a reading
    and one device buffer, 480 samples each. The disk driver writes in blocks of its own
    (85 ms), so its file gives no finer time than that;
  - CPU while speaking, as a share of one core, over a long reading;
  - the window's peak resident memory after a walk of screens with and without listen mode;
  - the narration's total length and size.
"""
import argparse, os, struct, subprocess, sys, tempfile, threading, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import privatexvfb  # noqa: E402
from measuring import stop, summary  # noqa: E402

RATE = 24000


class Sound(threading.Thread):
    """Reads the disk driver's pipe; keeps when each chunk of samples arrived."""

    def __init__(self, fifo):
        super().__init__(daemon=True)
        self.fifo = fifo
        self.chunks = []  # (monotonic ms, loudest sample of the chunk)
        self.lock = threading.Lock()

    def run(self):
        with open(self.fifo, "rb", buffering=0) as pipe:
            while True:
                data = pipe.read(2048)
                if not data:
                    return
                now = time.monotonic() * 1000
                samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
                with self.lock:
                    self.chunks.append((now, max((abs(s) for s in samples), default=0)))

    def first_sound_after(self, ms, loud=300):
        with self.lock:
            return next((t for t, peak in self.chunks if t >= ms and peak > loud), None)


def first_queued_after(log, ms):
    """When the first block with speech in it was queued after `ms`, to its first sound."""
    for line in open(log):
        words = line.split()
        at, sound = float(words[1]), int(words[2])
        if at >= ms and sound >= 0:
            return at + sound / RATE * 1000
    return None


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_mb(pid):
    status = open(f"/proc/{pid}/status").read()
    return int(next(l.split()[1] for l in status.splitlines() if l.startswith("VmHWM"))) / 1024


def pack_figures(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<I", data, 8)[0]
    at, seconds = 12, 0.0
    for _ in range(count):
        (length,) = struct.unpack_from("<H", data, at)
        at += 2 + length
        offset, _size = struct.unpack_from("<II", data, at)
        at += 8
        rate, samples = struct.unpack_from("<II", data, offset)
        seconds += samples / rate
    return count, seconds, len(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tools")
    parser.add_argument("program")
    parser.add_argument("pack")
    parser.add_argument("--readings", type=int, default=20)
    args = parser.parse_args()
    env = dict(privatexvfb.ensure("1280x800"), SDL_AUDIODRIVER="disk")
    work = tempfile.mkdtemp(prefix="pg-listen-bench-")
    xdrive = os.path.join(args.tools, "xdrive")

    def drive(*words):
        out = subprocess.run([xdrive, *map(str, words)], env=env, capture_output=True,
                             text=True).stdout
        return [float(line.split()[1]) for line in out.splitlines() if line]

    def window(listen, name):
        fifo = os.path.join(work, name)
        os.mkfifo(fifo)
        sound = Sound(fifo)
        sound.start()
        command = [args.program] + (["--listen"] if listen else [])
        hooked = dict(env, SDL_DISKAUDIOFILE=fifo, PG_BENCH_LOG=os.path.join(work, name + ".log"),
                      LD_PRELOAD=os.path.join(args.tools, "queue-hook.so"))
        process = subprocess.Popen(command, env=hooked,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return process, sound

    try:
        time.sleep(1)
        process, sound = window(True, "latency.raw")
        time.sleep(9)  # the intro hands over to the main screen
        drive("key", "Left", 1, 0)  # the road's title: its words rest from the start
        time.sleep(1)
        latencies = []
        for _ in range(args.readings):
            drive("key", "l", 1, 0)  # off: the reading fades out
            time.sleep(0.6)
            (pressed,) = drive("key", "l", 1, 0)
            time.sleep(1.2)
            first = first_queued_after(os.path.join(work, "latency.raw.log"), pressed)
            if first is not None:
                latencies.append(first - pressed)
        device = 2 * 480 / RATE * 1000
        print(f"text at rest to first sample (key press to speech queued), ms: "
              f"{summary(latencies)}; the device adds {device:.1f} at most")
        heard = sound.first_sound_after(0)
        print(f"  (the disk driver's file holds speech: {'yes' if heard else 'no'})")
        # The next screen's text is a long paragraph: its reading runs many seconds.
        drive("key", "Left", 1, 0)
        time.sleep(1)
        before, started = cpu_seconds(process.pid), time.monotonic()
        time.sleep(6)
        used = cpu_seconds(process.pid) - before
        print(f"CPU while speaking: {100 * used / (time.monotonic() - started):.1f} % of one core")
        stop(process)

        peaks = {}
        for listen in (False, True):
            process, _sound = window(listen, f"walk-{listen}.raw")
            time.sleep(9)
            drive("key", "Left", 12, 1500)
            time.sleep(1)
            peaks[listen] = peak_mb(process.pid)
            stop(process)
        print(f"window peak memory over 12 screens: {peaks[False]:.1f} MB without listen mode, "
              f"{peaks[True]:.1f} MB with it (+{peaks[True] - peaks[False]:.1f} MB)")
        count, seconds, size = pack_figures(args.pack)
        print(f"narration: {count} voices, {seconds / 60:.1f} minutes in all, "
              f"{size / 1e6:.2f} MB compiled in ({8 * size / seconds / 1000:.1f} kbit/s)")
    finally:
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())

"""What the window benchmarks share: a summary of readings, and stopping the program measured."""
import signal, statistics, subprocess


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def summary(values):
    if not values:
        return "nothing measured"
    return (f"median {statistics.median(values):.1f}, p95 {percentile(values, 0.95):.1f}, "
            f"max {max(values):.1f} over {len(values)}")


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

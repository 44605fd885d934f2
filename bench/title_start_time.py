#!/usr/bin/env python3
"""Time from process start to the log's "Title started" line.

Usage: title_start_time.py <korvend> <game data folder> [starts] [extra flags...]

Starts the program the given number of times (10 by default), ends each start
with SIGTERM once the line has appeared, and prints every time and the median
in milliseconds.
"""
import signal
import statistics
import subprocess
import sys
import time


def time_one_start(program, data, extra):
    began = time.monotonic()
    child = subprocess.Popen([program, f"--game_data_root={data}", *extra],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    elapsed = None
    try:
        for line in child.stdout:
            if "Title started" in line:
                elapsed = (time.monotonic() - began) * 1000.0
                break
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    if elapsed is None:
        sys.exit(f"{program} ended (status {child.returncode}) without logging \"Title started\"")
    return elapsed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, data = sys.argv[1], sys.argv[2]
    starts = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    extra = sys.argv[4:]
    times = [time_one_start(program, data, extra) for _ in range(starts)]
    print(" ".join(f"{t:.1f}" for t in times))
    print(f"median {statistics.median(times):.1f} ms over {starts} starts")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The window game's memory as whole processes: the peak Private_Dirty of /proc/<pid>/smaps_rollup
(what the process wrote itself, sampled every few milliseconds) of `tiptoe play` through the
first level, beside the reference in the same run: the same window and renderer drawing empty
frames (bench_window's BM_BareWindow). The runs alternate so that the display's state and the
machine's load fall on every program alike; --before adds another build's `tiptoe` to compare.
Prints each program's minimum and median in MB. Needs a display: run it under `xvfb-run -a`.

  xvfb-run -a python3 bench/window/memory.py --build build/default --runs 5
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SAMPLE_SECONDS = 0.005
PLAY_FRAMES = 900  # fifteen seconds: the level is started, hidden through, and the look passes


def private_dirty_kb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Private_Dirty:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        pass
    return 0


def peak_mb(command):
    """Runs `command` to its end and returns its highest Private_Dirty in MB."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while process.poll() is None:
        peak = max(peak, private_dirty_kb(process.pid))
        time.sleep(SAMPLE_SECONDS)
    if process.returncode != 0:
        sys.exit(f"{command[0]} ended with {process.returncode}")
    return peak / 1024


def play_command(tiptoe, data_dir):
    settings = os.path.join(ROOT, "content", "settings.json")
    return [tiptoe, "play", "--scene", "Gameplay", "--frames", str(PLAY_FRAMES), "--input",
            os.path.join(ROOT, "docs", "level1_hide.txt"), "--data-dir", data_dir,
            "--probe-url", "file://" + settings]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"), help="the build folder")
    parser.add_argument("--before", help="another build's tiptoe, measured beside this one")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no display: run it under xvfb-run -a")
    # A program linked moments ago has its code in pages not yet written to the disk, which the
    # kernel counts as the process's own dirty pages (3.6 MB of tiptoe's): write them out first.
    os.sync()
    programs = {"bare window (reference)": lambda _: [os.path.join(args.build, "bench", "window", "bench_window"),
                                                      "--benchmark_filter=BM_BareWindow"],
                "tiptoe play": lambda d: play_command(os.path.join(args.build, "app", "tiptoe"), d)}
    if args.before:
        programs["tiptoe play (before)"] = lambda d: play_command(args.before, d)
    peaks = {name: [] for name in programs}
    for _ in range(args.runs):
        for name, command in programs.items():
            with tempfile.TemporaryDirectory(prefix="tiptoe-memory-") as data_dir:
                peaks[name].append(peak_mb(command(data_dir)))
    for name, values in peaks.items():
        print(f"{name:26} min {min(values):6.1f} MB  median {statistics.median(values):6.1f} MB  "
              f"runs {' '.join(f'{v:.1f}' for v in values)}")


if __name__ == "__main__":
    main()

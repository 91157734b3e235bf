#!/usr/bin/env python3
"""Startup benchmark: time from process start to the first frame of the home shell and to the first
frame showing the dashboard's figures, next to the time of an empty Qt Quick window measured in the
same run, and the resident memory the application adds to the empty window's.

    xvfb-run -a python3 bench/startup.py [BUILD_DIR] [RUNS] [seed|large|both]

Two profiles: "seed", the demo folder's learner holding the seed programme, and "large", the same
learner with a busy year behind them (20,000 attempts, 40,000 study sessions, two progress records
per module; quillora_demo_folder --history). Both by default.

Targets: the home shell's first frame at most 1.5 times the empty window's for both profiles, the
dashboard's figures at most 2 times for the large one; our resident memory (the application's less
the empty window's) at most 25 MB with the seed profile and 35 MB with the large one; the
interface thread's event loop never held up longer than a 60 Hz frame (16 ms) from its first turn
until a second after the figures show (the event-loop probe of the synchronisation benchmark).
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
CHOICE = sys.argv[3] if len(sys.argv) > 3 else "both"

FRAME_RATIO_TARGET = 1.5
FIGURES_RATIO_TARGET = 2.0  # checked for the large profile
OWN_RSS_TARGET_MB = {"seed": 25, "large": 35}
STALL_TARGET_MS = 16
PROFILES = {"seed": ["--active"], "large": ["--active", "--history"]}


def fields(line):
    """The "name=value" members of a probe's line, as {name: float}."""
    return {k: float(v) for k, v in (item.split("=", 1) for item in line.split()[1:] if "=" in item)}


def timed_markers(command, markers, env):
    """Seconds from spawning `command` to each line starting with one of `markers`, with the
    line's members, as {marker: (seconds, {name: value})}; waits for all of them."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    seen = {}
    # A start that never gets there is a failure, not a hang of the benchmark.
    watchdog = threading.Timer(120, process.kill)
    watchdog.start()
    try:
        for line in process.stdout:
            for marker in markers:
                if line.startswith(marker) and marker not in seen:
                    seen[marker] = (time.perf_counter() - start, fields(line))
            if len(seen) == len(markers):
                return seen
        raise RuntimeError(f"{command[0]} ended without printing {[m for m in markers if m not in seen]}")
    finally:
        watchdog.cancel()
        process.wait(timeout=60)


def measure(name, demo, app, empty, env, work):
    template = os.path.join(work, f"{name}-template")
    subprocess.run([demo, template] + PROFILES[name], check=True, stderr=subprocess.DEVNULL)
    empty_times, empty_rss, frame_times, figures_times, frame_rss, figures_rss = [], [], [], [], [], []
    stalls, busy, over, settled_rss, empty_stalls = [], [], [], [], []
    for run in range(RUNS):
        # Each run opens its own copy, as a learner's folder would be between two starts.
        folder = os.path.join(work, f"{name}-run{run}")
        shutil.copytree(template, folder)
        seen = timed_markers([empty], ["first-frame"], env)
        empty_times.append(seen["first-frame"][0])
        empty_rss.append(seen["first-frame"][1]["rss-kb"])
        empty_stalls.append(seen["first-frame"][1]["longest-ms"])
        seen = timed_markers([app, "--data-dir", folder, "--server", "http://127.0.0.1:9"],
                             ["home-frame", "figures-frame", "event-loop"], env)
        frame_times.append(seen["home-frame"][0])
        frame_rss.append(seen["home-frame"][1]["rss-kb"])
        figures_times.append(seen["figures-frame"][0])
        figures_rss.append(seen["figures-frame"][1]["rss-kb"])
        stalls.append(seen["event-loop"][1]["longest-ms"])
        busy.append(seen["event-loop"][1]["busy-ms"])
        over.append(seen["event-loop"][1]["over-16ms"])
        settled_rss.append(seen["event-loop"][1]["rss-kb"])
        shutil.rmtree(folder, ignore_errors=True)

    empty_ms = statistics.median(empty_times) * 1000
    frame_ms = statistics.median(frame_times) * 1000
    figures_ms = statistics.median(figures_times) * 1000
    empty_mb = statistics.median(empty_rss) / 1024
    total_mb = statistics.median(figures_rss) / 1024
    own_mb = total_mb - empty_mb
    frame_ratio = frame_ms / empty_ms
    figures_ratio = figures_ms / empty_ms
    print(f"== {name} profile (medians of {RUNS})")
    print(f"empty Qt Quick window, first frame: {empty_ms:7.1f} ms")
    print(f"home shell, first frame:            {frame_ms:7.1f} ms  ratio {frame_ratio:.2f} "
          f"(target at most {FRAME_RATIO_TARGET})")
    print(f"dashboard figures shown:            {figures_ms:7.1f} ms  ratio {figures_ratio:.2f}"
          + (f" (target at most {FIGURES_RATIO_TARGET})" if name == "large" else ""))
    print(f"resident memory, empty window:      {empty_mb:7.1f} MB")
    print(f"resident memory, figures shown:     {total_mb:7.1f} MB  ours {own_mb:.1f} MB "
          f"(target at most {OWN_RSS_TARGET_MB[name]} MB; {statistics.median(frame_rss) / 1024:.1f} MB "
          f"at the first frame)")
    print(f"resident memory, a second later:    {statistics.median(settled_rss) / 1024:7.1f} MB  ours "
          f"{statistics.median(settled_rss) / 1024 - empty_mb:.1f} MB (the hidden tabs built)")
    stall_ms = statistics.median(stalls)
    print(f"interface thread, longest stall:    {stall_ms:7.1f} ms  (target at most {STALL_TARGET_MS} ms; "
          f"busy {statistics.median(busy):.1f} ms of it; {statistics.median(over):.0f} stalls over "
          f"{STALL_TARGET_MS} ms; runs: {', '.join(f'{x:.0f}' for x in stalls)}; the empty window's "
          f"until its first frame: {statistics.median(empty_stalls):.1f} ms)")
    ok = frame_ratio <= FRAME_RATIO_TARGET and own_mb <= OWN_RSS_TARGET_MB[name] and stall_ms <= STALL_TARGET_MS
    if name == "large":
        ok = ok and figures_ratio <= FIGURES_RATIO_TARGET
    print("within targets" if ok else "OUTSIDE TARGETS")
    return ok


def main():
    app = os.path.join(BUILD, "src/main/quillora")
    empty = os.path.join(BUILD, "bench/quillora_empty_window")
    demo = os.path.join(BUILD, "tools/quillora_demo_folder")
    env = dict(os.environ, QUILLORA_STARTUP_PROBE="1")
    names = list(PROFILES) if CHOICE == "both" else [CHOICE]
    work = tempfile.mkdtemp(prefix="quillora-startup-")
    try:
        results = [measure(name, demo, app, empty, env, work) for name in names]
        return 0 if all(results) else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

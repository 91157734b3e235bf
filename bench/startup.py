#!/usr/bin/env python3
"""Startup benchmark: time from process start to the first frame of the home shell, for a profile
holding the seed programme, next to the time of an empty Qt Quick window measured in the same run,
and the resident memory once the home shell shows.

    xvfb-run -a python3 bench/startup.py [BUILD_DIR] [RUNS]

Targets: at most 1.5 times the empty window's time, under 120 MB resident.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
RATIO_TARGET = 1.5
RSS_TARGET_MB = 120


def first_frame(command, marker, env):
    """Seconds from spawning `command` to the line starting with `marker`, and the RSS it reports."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    try:
        for line in process.stdout:
            if line.startswith(marker):
                elapsed = time.perf_counter() - start
                rss_kb = int(line.split("rss-kb=")[1])
                return elapsed, rss_kb
        raise RuntimeError(f"{command[0]} ended without printing {marker!r}")
    finally:
        process.wait(timeout=30)


def main():
    app = os.path.join(BUILD, "src/main/quillora")
    empty = os.path.join(BUILD, "bench/quillora_empty_window")
    demo = os.path.join(BUILD, "tools/quillora_demo_folder")
    env = dict(os.environ, QUILLORA_STARTUP_PROBE="1")
    work = tempfile.mkdtemp(prefix="quillora-startup-")
    try:
        template = os.path.join(work, "template")
        subprocess.run([demo, template, "--active"], check=True, stderr=subprocess.DEVNULL)
        app_times, app_rss, empty_times, empty_rss = [], [], [], []
        for run in range(RUNS):
            # Each run opens its own copy, as a learner's folder would be between two starts.
            folder = os.path.join(work, f"run{run}")
            shutil.copytree(template, folder)
            seconds, rss = first_frame([empty], "first-frame", env)
            empty_times.append(seconds)
            empty_rss.append(rss)
            seconds, rss = first_frame([app, "--data-dir", folder, "--server", "http://127.0.0.1:9"],
                                       "home-frame", env)
            app_times.append(seconds)
            app_rss.append(rss)
        empty_ms = statistics.median(empty_times) * 1000
        app_ms = statistics.median(app_times) * 1000
        rss_mb = statistics.median(app_rss) / 1024
        ratio = app_ms / empty_ms
        print(f"empty Qt Quick window, first frame: {empty_ms:7.1f} ms (median of {RUNS})")
        print(f"home shell, first frame:            {app_ms:7.1f} ms (median of {RUNS})")
        print(f"ratio: {ratio:.2f} (target at most {RATIO_TARGET})")
        print(f"resident memory at the home shell:  {rss_mb:7.1f} MB (target under {RSS_TARGET_MB} MB)")
        # What the graphics stack alone costs on this machine (a software OpenGL rasteriser
        # weighs far more than a hardware driver), for reading the figure above.
        print(f"resident memory, empty window:      {statistics.median(empty_rss) / 1024:7.1f} MB")
        ok = ratio <= RATIO_TARGET and rss_mb < RSS_TARGET_MB
        print("within targets" if ok else "OUTSIDE TARGETS")
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

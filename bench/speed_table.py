#!/usr/bin/env python3
"""Runs bench_render_frame at each preset and bench_startup several times and prints, for every
figure, the median of the runs' values with their spread (min..max), as `metric_name value unit`
lines followed by the spread.

    bench/speed_table.py [--build build] [--runs 5] [--frames 600]
"""
import argparse
import statistics
import subprocess
import sys


def metrics(output):
    out = {}
    for line in output.splitlines():
        parts = line.split()
        if len(parts) == 3:
            try:
                out[parts[0]] = (float(parts[1]), parts[2])
            except ValueError:
                pass
    return out


def run(cmd):
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({done.returncode}):\n{done.stderr}")
    return metrics(done.stdout)


def report(prefix, runs, names):
    for name in names:
        values = [r[name][0] for r in runs if name in r]
        if not values:
            continue
        unit = runs[0][name][1]
        print(f"{prefix}{name} {statistics.median(values):.2f} {unit}  (spread {min(values):.2f}..{max(values):.2f}, {len(values)} runs)")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--frames", type=int, default=600)
    p.add_argument("--presets", default="medium,low,high")
    p.add_argument("--no-startup", action="store_true")
    a = p.parse_args()
    frame = f"{a.build}/bench/render_frame/bench_render_frame"
    for preset in a.presets.split(","):
        runs = [run([frame, "--preset", preset, "--frames", str(a.frames)]) for _ in range(a.runs)]
        report(f"{preset}: ", runs, ["render_frame_median_ms", "render_frame_p99_ms", "render_frame_draw_calls_median",
                                     "render_frame_allocations_per_frame", "render_frame_peak_resident_mb"])
        sys.stdout.flush()
    if not a.no_startup:
        runs = [run([f"{a.build}/bench/startup/bench_startup", "--runs", "5"]) for _ in range(a.runs)]
        report("", runs, ["startup_first_frame_ms", "startup_scene_first_frame_ms", "startup_first_frame_cold_ms",
                          "startup_scene_first_frame_cold_ms"])


if __name__ == "__main__":
    main()

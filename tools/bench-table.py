#!/usr/bin/env python3
"""Prints one table of the frame-cost figures from Google Benchmark JSON files, then every benchmark."""
import json
import sys


def load(paths):
    runs = {}
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            name = b.get("run_name", b["name"])
            # Medians when repeated, the single run otherwise.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            if b.get("run_type") == "iteration" and name in runs and runs[name].get("run_type") == "aggregate":
                continue
            runs[name] = b
    return runs


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def find(runs, *parts):
    for name, b in runs.items():
        if all(p in name for p in parts):
            return b
    return None


def main():
    runs = load(sys.argv[1:])
    rows = []
    cap = find(runs, "ZombieFrame_Cap40")
    rag = find(runs, "Ragdolls_40Falling")
    win = find(runs, "Scene4Windowed_Cap")
    floor = find(runs, "FillFloor")
    fs34 = find(runs, "FullScreenThreeQuarters_Cap")
    s20, s160 = find(runs, "CapScale/20"), find(runs, "CapScale/160")
    na = "not run"
    rows.append(("scene 4 frame at the cap (40 chasing + 20 corpses), headless",
                 f"{ms(cap):.2f} ms" if cap else na, "<= 1.5 ms"))
    rows.append(("40 zombie ragdolls falling, physics step (median of 75)",
                 f"{ms(rag):.2f} ms" if rag else na, "<= 1.7 ms"))
    rows.append(("cost per extra zombie, 20 -> 160 alive",
                 f"{(ms(s160) - ms(s20)) / 140 * 1000:.1f} us" if s20 and s160 else na, "<= 25 us"))
    rows.append(("draw calls, scene 4 at the cap, windowed (shadow pass included)",
                 f"{win['draw_calls']:.0f} ({win['shadow_draw_calls']:.0f} shadow)" if win else na, "<= 60"))
    rows.append(("triangles, scene 4 at the cap, windowed (both passes)",
                 f"{win['triangles']:.0f}" if win else na, "-"))
    rows.append(("windowed frame, scene 4 at the cap, 1280x720",
                 f"{ms(win):.2f} ms ({win.get('label', '')})" if win else na, "<= 16.7 ms"))
    rows.append(("the same frame / the fill floor",
                 f"{ms(win) / ms(floor):.2f} (floor {ms(floor):.2f} ms)" if win and floor else na, "<= 2.0"))
    rows.append(("the same at the default setting: full screen, drawn at 3/4 and scaled up",
                 f"{ms(fs34):.2f} ms, / floor {ms(fs34) / ms(floor):.2f}" if fs34 and floor else na, "-"))
    rows.append(("heap allocations per steady frame at the cap",
                 f"{cap['allocs_per_frame']:.2f}" if cap else na, "0"))
    boot, bg, now = find(runs, "BootToMenu"), find(runs, "MapLoad_Background"), find(runs, "MapLoad_AtOnce")
    rows.append(("boot to the menu, headless work (on screen: intro 3 s + boot 1 s)",
                 f"{ms(boot):.1f} ms ({boot['frames']:.0f} frames, {boot['screen_seconds']:.2f} s)" if boot else na,
                 "-"))
    rows.append(("map 1 load from the menu, headless: background / at once",
                 f"{ms(bg):.1f} ms / {ms(now):.1f} ms" if bg and now else na, "-"))
    w0 = max(len(r[0]) for r in rows)
    w1 = max(len(r[1]) for r in rows)
    print()
    print(f"{'figure':<{w0}} | {'now':<{w1}} | target")
    print(f"{'-' * w0}-|-{'-' * w1}-|-------")
    for r in rows:
        print(f"{r[0]:<{w0}} | {r[1]:<{w1}} | {r[2]}")
    print()
    print("every benchmark (median):")
    for name, b in sorted(runs.items()):
        counters = ", ".join(
            f"{k}={b[k]:.4g}" for k in ("allocs_per_frame", "allocs_per_step", "draw_calls", "triangles",
                                        "alive", "corpses", "bodies", "frames", "objects") if k in b)
        print(f"  {name:<58} {ms(b):9.3f} ms  {counters}")


if __name__ == "__main__":
    main()

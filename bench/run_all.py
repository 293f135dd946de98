#!/usr/bin/env python3
"""Builds the release benchmarks when needed, runs every one, and prints one table of figures,
each a ratio against a baseline measured in the same run; writes the table as JSON too.

    bench/run_all.py [--no-build] [--only NAME] [--seconds S] [--out FILE]

Python 3 standard library only. The big-number baseline (break_infinity.js) is installed from the
npm registry into build/release/bench-cache on first use."""

import argparse
import json
import os
import platform
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
BENCH = os.path.join(BUILD, "bench")


def build():
    subprocess.run(["cmake", "--preset", "release", "-DTIDEPOOL_BENCH=ON"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True)


def run_bench(name, args=(), env_extra=None):
    """Runs bench_NAME with JSON output; returns (runs by name, console text, seconds)."""
    out = os.path.join(BUILD, "bench-cache", "bench_%s.json" % name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", **(env_extra or {}))
    cmd = [os.path.join(BENCH, "bench_" + name), "--benchmark_out=" + out, "--benchmark_out_format=json", *args]
    t0 = time.monotonic()
    p = subprocess.run(cmd, cwd=os.path.join(BUILD, "bench-cache"), env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT)
    text = p.stdout.decode("utf-8", "replace")
    with open(os.path.join(BUILD, "bench-cache", "bench_%s.txt" % name), "w") as f:
        f.write(text)
    if p.returncode != 0 or not os.path.exists(out):
        raise RuntimeError("bench_%s failed (exit %d):\n%s" % (name, p.returncode, text[-2000:]))
    with open(out) as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        key = base_name(b.get("run_name", b["name"]))
        if b.get("error_occurred"):
            runs[key] = dict(b, error=b.get("error_message", "error"))
            continue
        # With repetitions, the median stands for the run.
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                runs[key] = b
        elif key not in runs:
            runs[key] = b
    return runs, text, time.monotonic() - t0


def base_name(name):
    """draw/software/500/min_time:2.000 -> draw/software/500: the run's options are not its name."""
    return "/".join(p for p in name.split("/") if not re.match(r"(iterations|min_time|repeats|threads):|manual_time$|real_time$", p))


def c(runs, name, counter):
    b = runs.get(name)
    if not b:
        raise KeyError("no run %s" % name)
    if "error" in b:
        raise RuntimeError("%s: %s" % (name, b["error"]))
    return float(b[counter])


def row(bench, what, baseline, ours, theirs, ratio, goal=None, unit="", ok=None, note=""):
    return {"bench": bench, "what": what, "baseline": baseline, "ours": ours, "theirs": theirs,
            "ratio": ratio, "unit": unit, "goal": goal, "ok": ok, "note": note}


def within(ratio, goal):
    if goal is None:
        return None
    op, limit = goal.split(" ")
    return ratio <= float(limit) if op == "<=" else ratio >= float(limit)


def render_sprites(runs):
    rows = []
    for mode in ("software", "accelerated"):
        for n in (500, 2000):
            name = "draw/%s/%d" % (mode, n)
            if name in runs and "error" not in runs[name]:
                rows.append(row("render_sprites", "%d sprites from one atlas, %s" % (n, mode),
                                "bare SDL, same quads in one SDL_RenderGeometry",
                                c(runs, name, "engine_ms"), c(runs, name, "bare_ms"), c(runs, name, "ratio"),
                                unit="ms/frame"))
        bare, eng = "first_frame/%s/bare" % mode, "first_frame/%s/engine" % mode
        if bare in runs and eng in runs and "error" not in runs[bare] and "error" not in runs[eng]:
            b, e = c(runs, bare, "real_time"), c(runs, eng, "real_time")
            rows.append(row("render_sprites", "window, renderer and one sprite to the first present inside a running process, %s" % mode,
                            "the same bare SDL calls in the same process",
                            e, b, e / b, unit="ms", note="not a process start: that is touchable_start's"))
    return rows


def tweens(runs):
    t, d = c(runs, "BM_TweenMoves/10000", "ns_per_tween"), c(runs, "BM_DirectMoves/10000", "ns_per_tween")
    mixed = c(runs, "BM_TweenUpdate/10000", "ns_per_tween")
    allocs = c(runs, "BM_TweenUpdate/10000", "allocs_per_frame")
    return [row("tweens", "10,000 running move tweens", "hand-written loop of the same moves", t, d, t / d,
                unit="ns/tween", note="mixed kinds %.0f ns per tween; %g allocations per frame" % (mixed, allocs))]


def prefs_writes(runs):
    rows = []
    for name, what in (("BM_SetIntVsRawUpsert", "one saved int (SetInt)"), ("BM_SetStringVsRawUpsert", "one saved text (SetString)")):
        s, r = c(runs, name, "store_p50_us"), c(runs, name, "raw_p50_us")
        rows.append(row("prefs_writes", what, "raw SQLite upsert, same pragmas (p50)", s, r, s / r, "<= 1.3", "us/write"))
    # Like for like: both sides with an fsync per write, and both without.
    jf, sf = c(runs, "BM_JsonRewriteFsync", "p50_us"), c(runs, "BM_RawUpsertFsync", "p50_us")
    rows.append(row("prefs_writes", "one saved value, both with fsync: SQLite upsert, synchronous=FULL (WAL synced per commit)",
                    "rewriting a 200-key JSON save, fsync, rename (p50)", sf, jf, jf / sf, ">= 20", "us/write",
                    note="ratio: how many times faster"))
    jn, s = c(runs, "BM_JsonRewriteNoFsync", "p50_us"), c(runs, "BM_SetIntVsRawUpsert", "store_p50_us")
    rows.append(row("prefs_writes", "one saved value, both without fsync: SetInt as the game saves (synchronous=NORMAL)",
                    "rewriting a 200-key JSON save, rename, no fsync (p50)", s, jn, jn / s, ">= 20", "us/write",
                    note="ratio: how many times faster"))
    return rows


def ui_canvas(runs):
    hud = runs["BM_HudFrame"]
    return [row("ui_canvas", "HUD canvas: layout, pointer and drawing of %d quads" % int(float(hud.get("quads", 0))),
                "writing the same quads only", float(hud["real_time"]), None, c(runs, "BM_HudFrame", "x_baseline"),
                unit=hud.get("time_unit", "")),
            row("ui_canvas", "a counter text that changes every frame", "the same text unchanged",
                float(runs["BM_CounterText/1"]["real_time"]), float(runs["BM_CounterText/0"]["real_time"]),
                c(runs, "BM_CounterText/1", "x_baseline"), unit=runs["BM_CounterText/1"].get("time_unit", ""))]


def skeleton(runs):
    s, b = c(runs, "BM_SkeletonFrame", "real_time"), c(runs, "BM_StaticSpritesFrame", "real_time")
    return [row("skeleton", "skeletal figures of a full board (playback, pose, draw items)",
                "submitting the same draw items ready-made", s, b, s / b, unit=runs["BM_SkeletonFrame"].get("time_unit", ""),
                note="%g allocations per frame" % c(runs, "BM_SkeletonFrame", "allocations_per_frame"))]


def bignum(runs):
    ours = c(runs, "BM_Ours", "ns_per_op")
    name = "BM_BreakInfinity"
    theirs = c(runs, name, "ns_per_op")
    same = c(runs, name, "same_results") == 1
    ops = c(runs, "BM_Ours", "ops")
    return [row("bignum", "money workload (%d operations from 4 h of play: laps, taps, shop, offline, texts)" % ops,
                "break_infinity.js 2.2.0 under Node, same operations and texts", ours, theirs, ours / theirs, "<= 0.1",
                "ns/op", note="results identical (digest)" if same else "RESULTS DIFFER")]


def game_process(runs):
    cpu = runs["BM_CpuPerMinute30Vs60"]
    mem = runs["BM_PeakMemory1080x1920"]
    for b in (cpu, mem):
        if "error" in b:
            raise RuntimeError(b["error"])
    return [row("game_process", "CPU time per minute of play at 30 fps (battery saving)", "the same at 60 fps",
                float(cpu["cpu_s_per_min_30"]), float(cpu["cpu_s_per_min_60"]), float(cpu["ratio"]), "<= 0.55", "CPU s/min",
                note="%.1f and %.1f frames/s reached" % (float(cpu["fps_30"]), float(cpu["fps_60"]))),
            row("game_process", "peak memory (max RSS) of the game at 1080x1920, full board (20 cats, 15 running)",
                "bare SDL offscreen window + software renderer", float(mem["game_max_rss_mb"]), float(mem["bare_max_rss_mb"]),
                float(mem["ratio"]), "<= 1.5", "MB", note="%d cats on the board" % int(float(mem.get("cats_on_board", 0))))]


def window_idle(runs):
    b = runs["BM_IdleInAWindow"]
    if "error" in b:
        raise RuntimeError(b["error"])
    return [row("window_idle", "CPU idle in a window at 60 fps (Xvfb, empty board)", "bare SDL window presenting at 60 fps",
                float(b["game_60"]), float(b["bare_60"]), float(b["ratio_60"]), "<= 2", "% of a core"),
            row("window_idle", "CPU idle in a window at 30 fps", "bare SDL window presenting at 30 fps",
                float(b["game_30"]), float(b["bare_30"]), float(b["ratio_30"]), "<= 2", "% of a core"),
            row("window_idle", "CPU in the background (paused)", "bare SDL window presenting at 60 fps",
                float(b["game_background"]), float(b["bare_60"]), float(b["ratio_background"]), "<= 0.05", "% of a core")]


def touchable_start(runs):
    b = runs["BM_StartToTouchableBoard"]
    if "error" in b:
        raise RuntimeError(b["error"])
    return [row("touchable_start", "process start to the first touchable frame of the board (separate process, headless)",
                "the loading screen's minimum plus its two fades", float(b["touchable_ms"]), float(b["loading_screen_ms"]),
                float(b["touchable_vs_loading"]), "<= 1.15", "ms"),
            row("touchable_start", "process start to the game's first present (separate process, headless)",
                "a bare SDL process's first present", float(b["first_present_ms"]), float(b["bare_first_present_ms"]),
                float(b["first_present_vs_bare"]), "<= 3", "ms"),
            row("touchable_start", "the same, a player's first start (no pictures kept yet)",
                "the loading screen's minimum plus its two fades", float(b["cold_touchable_ms"]), float(b["loading_screen_ms"]),
                float(b["cold_touchable_vs_loading"]), "<= 1.15", "ms",
                note="first present %.1f ms" % float(b["cold_first_present_ms"]))]


def startup_art(runs):
    cold, warm = runs["BM_GameSceneStartup/0"], runs["BM_GameSceneStartup/1"]
    for b in (cold, warm):
        if "error" in b:
            raise RuntimeError(b["error"])
    return [row("startup_art", "in one process at 1080x1920: the first scene (loading screen, shell managers, fonts), pictures kept",
                "the same with no picture cache (every picture rasterised)", float(warm["build_ms"]), float(cold["build_ms"]),
                float(warm["build_ms"]) / float(cold["build_ms"]), unit="ms"),
            row("startup_art", "the game scene as the loading screen's wait makes it (figure sets, first screen's pictures, build), pictures kept",
                "the same with no picture cache", float(warm["scene_ms"]), float(cold["scene_ms"]),
                float(warm["scene_ms"]) / float(cold["scene_ms"]), unit="ms",
                note="%d pictures, %.1f M texels; rasterising them took %.0f ms summed over the cores; the figure sets %.0f ms"
                % (float(cold["sprites"]), float(cold["texels_M"]), float(cold["raster_ms"]), float(cold["figures_ms"])))]


def busy_board(runs):
    rows = []
    rest, busy = runs["BM_BoardAtRest"], runs["BM_BusyBoard"]
    rows.append(row("busy_board", "busiest board, game logic only (level 28, 15 runners, speed-up, effects)",
                    "the same board with nobody on the track", float(busy["us_per_frame"]), float(rest["us_per_frame"]),
                    float(busy["vs_board_at_rest"]), unit="us/frame",
                    note="%.3g allocations per frame" % float(busy["allocs_per_frame"])))
    for mode in ("Software", "Accelerated"):
        b = runs.get("BM_DrawnBusy" + mode)
        if not b or "error" in b:
            rows.append({"bench": "busy_board", "error": "%s: %s" % (mode, b.get("error", "no run") if b else "no run")})
            continue
        for q in ("p50", "p99"):
            rows.append(row("busy_board", "busiest board, whole drawn frame at 1080x1920, %s, %s" % (mode.lower(), q),
                            "the same board at rest, drawn (%s)" % q, float(b[q + "_ms"]), float(b["rest_%s_ms" % q]),
                            float(b["%s_vs_rest" % q]), unit="ms/frame",
                            note="%.0f %% of frames over 16.7 ms" % (100 * float(b["over_16_7ms"]))
                            if q == "p99" else ""))
    return rows


def whole_scene(runs):
    rows = []
    for mode in ("Software", "Accelerated"):
        b = runs.get("BM_SceneBusy" + mode)
        if not b or "error" in b:
            rows.append({"bench": "whole_scene", "error": "%s: %s" % (mode, b.get("error", "no run") if b else "no run")})
            continue
        for q in ("p50", "p99"):
            rows.append(row("whole_scene", "busiest board in the whole game scene (HUD, backgrounds, track), drawn at 1080x1920, %s, %s"
                            % (mode.lower(), q), "the same scene, full board at rest (%s)" % q, float(b[q + "_ms"]),
                            float(b["rest_%s_ms" % q]), float(b["%s_vs_rest" % q]), unit="ms/frame",
                            note="%.0f %% of frames over 16.7 ms" % (100 * float(b["over_16_7ms"])) if q == "p99" else ""))
    none = runs.get("BM_SceneBusySoftwareNoLayer")
    if none and "error" not in none and "layer_p50_vs_none" in none:
        for q in ("p50", "p99"):
            rows.append(row("whole_scene", "the busiest board, software, %s, unchanging layers held in the static layer's texture" % q,
                            "the same, every layer drawn every frame (%s)" % q,
                            float(none["layer_%s_vs_none" % q]) * float(none[q + "_ms"]), float(none[q + "_ms"]),
                            float(none["layer_%s_vs_none" % q]), unit="ms/frame"))
    return rows


def board_frame(runs):
    rest, figures = c(runs, "BM_BoardAtRest", "real_time"), c(runs, "BM_FiguresAlone", "real_time")
    carry = c(runs, "BM_BoardCarrying", "real_time")
    return [row("board_frame", "full 4 x 5 board, every cat with hat and glasses, one frame (logic, no drawing)",
                "the same 20 figures animating alone", rest, figures, rest / figures,
                unit=runs["BM_BoardAtRest"].get("time_unit", ""),
                note="carrying a cat %.3g; %g allocations per frame" % (carry, c(runs, "BM_BoardAtRest", "allocations_per_frame")))]


def language_switch(runs):
    return [row("language_switch", "a language switch and the next frame of the open language dialog, software",
                "a frame of the same dialog with nothing changed", c(runs, "BM_DialogFrame/1", "ms"),
                c(runs, "BM_DialogFrame/0", "ms"), c(runs, "BM_DialogFrame/1", "x_baseline"), unit="ms")]


def simulate(runs):
    rows = []
    for name, how in (("frames", "frame by frame at its step"), ("long_frames", "every wait one long frame")):
        bm = "BM_SimulatedTypicalPlayer/" + name
        x = c(runs, bm, "x_real_time")
        rows.append(row("simulate", "the economy simulator: seconds of play simulated per second of CPU, the typical player, "
                        "%s (start-up's CPU taken off)" % how, "real time (1 s of play a second)", x, 1.0, x,
                        goal=">= 10000", unit="x",
                        note="%.0f s played in %.1f s of CPU" % (c(runs, bm, "played_s"), c(runs, bm, "cpu_s"))))
    return rows


BENCHES = [
    ("render_sprites", render_sprites, [], None),
    ("tweens", tweens, [], None),
    ("prefs_writes", prefs_writes, [], None),
    ("ui_canvas", ui_canvas, [], None),
    ("skeleton", skeleton, [], None),
    ("bignum", bignum, [], None),
    ("game_process", game_process, [], "seconds"),
    ("window_idle", window_idle, [], "seconds"),
    ("touchable_start", touchable_start, [], None),
    ("startup_art", startup_art, [], None),
    ("busy_board", busy_board, [], None),
    ("whole_scene", whole_scene, [], None),
    ("board_frame", board_frame, [], None),
    ("language_switch", language_switch, [], None),
    ("simulate", simulate, [], None),
]


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return {"cpu": model, "cores": os.cpu_count(), "system": platform.platform(), "load_average": os.getloadavg(),
            "date": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}


def fmt(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return "%.0f" % v
    if abs(v) >= 10:
        return "%.1f" % v
    return "%.3g" % v


def print_table(rows, info):
    print("\nMeasured on %s (%s cores, %s), load %.1f, %s" % (info["cpu"] or "?", info["cores"], info["system"],
                                                           info["load_average"][0], info["date"]))
    head = ("what", "baseline", "ours", "theirs", "unit", "ratio", "goal", "")
    table = [head]
    for r in rows:
        if "error" in r:
            table.append((r["bench"] + ": " + r["error"].splitlines()[0], "", "", "", "", "", "", "FAILED"))
            continue
        mark = "" if r["ok"] is None else ("ok" if r["ok"] else "MISSED")
        table.append((r["what"], r["baseline"], fmt(r["ours"]), fmt(r["theirs"]), r["unit"], "%.3f" % r["ratio"],
                      r["goal"] or "", mark))
    widths = [min(60, max(len(str(t[i])) for t in table)) for i in range(len(head))]
    for t in table:
        print("  ".join(str(v)[:widths[i]].ljust(widths[i]) for i, v in enumerate(t)).rstrip())
    for r in rows:
        if r.get("note"):
            print("  - %s: %s" % (r["what"], r["note"]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--no-build", action="store_true")
    ap.add_argument("--only", action="append", help="run only this benchmark (repeatable)")
    ap.add_argument("--seconds", type=float, default=10, help="wall time of one game run (game_process)")
    ap.add_argument("--out", default=os.path.join(BUILD, "bench-results.json"))
    a = ap.parse_args()
    if not a.no_build:
        build()
    subprocess.run(["bash", os.path.join(ROOT, "bench", "bignum", "setup.sh"), os.path.join(BUILD, "bench-cache")],
                   check=False)
    rows = []
    for name, extract, args, env_kind in BENCHES:
        if a.only and name not in a.only:
            continue
        env = {"TIDEPOOL_BENCH_SECONDS": str(a.seconds)} if env_kind == "seconds" else None
        print("running bench_%s ..." % name, flush=True)
        try:
            runs, _, took = run_bench(name, args, env)
            got = extract(runs)
            for r in got:
                r["ok"] = within(r["ratio"], r["goal"])
                r["seconds"] = round(took, 1)
            rows += got
        except (RuntimeError, KeyError, ValueError) as e:
            rows.append({"bench": name, "error": str(e)})
    info = machine()
    print_table(rows, info)
    with open(a.out, "w") as f:
        json.dump({"machine": info, "rows": rows}, f, indent=2)
    print("\nwritten to %s" % os.path.relpath(a.out, ROOT))
    return 1 if any("error" in r for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())

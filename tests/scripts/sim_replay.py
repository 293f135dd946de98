#!/usr/bin/env python3
"""The simulator plays the windowed game: a short simulated session, replayed as a whole-game
script (the script the simulator wrote, on the same seed and step), ends with the
same balances, levels, equipment and board.

    sim_replay.py GAME_BINARY"""

import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAYER = "typical"
DAYS = "0.002"  # the first three minutes of its first session


def held(state):
    p = state["player"]
    return {
        "coins": [p["coins"]["mantissa"], p["coins"]["unit"]],
        "coca": [p["coca"]["mantissa"], p["coca"]["unit"]],
        "diamonds": p["diamonds"],
        "level": p["level"],
        "exp": p["exp"],
        "cat level": p["last_level_unlocked"],
        "equipment": [r["level"] for r in state["equipment"]["rows"]],
        "board": [(c["kind"], c["level"]) for c in state["board"]["cells"]],
    }


def main():
    game = sys.argv[1]
    with open(os.path.join(ROOT, "assets", "sim", PLAYER + ".json")) as f:
        player = json.load(f)
    with tempfile.TemporaryDirectory() as work:
        sim = subprocess.run([game, "--simulate", os.path.join(ROOT, "assets", "sim", PLAYER + ".json"),
                              "--set", "sim.days=" + DAYS, "--set", "sim.out=" + work],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1500)
        if sim.returncode != 0:
            print(sim.stdout.decode(errors="replace")[-3000:])
            print("FAIL the simulation exited %d" % sim.returncode)
            return 1
        with open(os.path.join(work, PLAYER + ".summary.json")) as f:
            summary = json.load(f)
        script = os.path.join(work, "replay.txt")
        with open(os.path.join(work, PLAYER + ".script.txt")) as f, open(script, "w") as out:
            out.write(f.read())
            out.write("state %s\nquit\n" % os.path.join(work, "replayed.json"))
        # The simulator starts its runs at 08:00 UTC of their day; the replay starts there too.
        start = "clock=%d" % (8 * 3600 - int(time.time()) % 86400)
        replay = subprocess.run([game, "--headless", "--fixed-dt", str(player["step"]), "--seed", str(player["seed"]),
                                 "--data-dir", os.path.join(work, "data"), "--reset", "--set", "tour=off",
                                 "--set", "cache=off", "--set", "calendar=steps", "--set", start, "--script", script],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1500)
        if replay.returncode != 0:
            print(replay.stdout.decode(errors="replace")[-3000:])
            print("FAIL the replay exited %d" % replay.returncode)
            return 1
        with open(os.path.join(work, PLAYER + ".last_state.json")) as f:
            simulated = held(json.load(f))
        with open(os.path.join(work, "replayed.json")) as f:
            replayed = held(json.load(f))
    failures = [k for k in simulated if simulated[k] != replayed[k]]
    for k in failures:
        print("FAIL %s: simulated %s, replayed %s" % (k, simulated[k], replayed[k]))
    if not failures:
        print("ok: %d sessions, %.0f s played; both end with %s" % (summary["sessions"], summary["played_s"], simulated))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

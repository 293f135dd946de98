#!/usr/bin/env python3
"""The simulator plays the windowed game: a short simulated session, replayed as a whole-game
script (the script the simulator wrote, on the same seed, step and calendar), ends with the
same balances, levels, equipment and board; so does a run of short sessions with offline
returns between them (the offline earnings, the clock moved over the gap, the next session);
and the simulator's long frames play the same run as its frame-by-frame steps.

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
GAP_DAYS = "0.03"  # three sessions or more of the short-session player, and the gaps between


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


def ran(name, what, cmd):
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1500)
    if run.returncode != 0:
        print(run.stdout.decode(errors="replace")[-3000:])
        print("FAIL %s: %s exited %d" % (name, what, run.returncode))
    return run.returncode == 0


def replay_matches(game, player_file, days, work, least_sessions, calendar=()):
    """Simulates PLAYER_FILE for DAYS, replays its script and prints what differs; True when nothing does."""
    with open(player_file) as f:
        player = json.load(f)
    name = player["name"]
    if not ran(name, "the simulation", [game, "--simulate", player_file, "--set", "sim.days=" + days, "--set", "sim.out=" + work,
                                        *calendar]):
        return False
    with open(os.path.join(work, name + ".summary.json")) as f:
        summary = json.load(f)
    if summary["sessions"] < least_sessions:
        print("FAIL %s: %d sessions simulated, the case needs %d" % (name, summary["sessions"], least_sessions))
        return False
    script = os.path.join(work, name + ".replay.txt")
    replayed_file = os.path.join(work, name + ".replayed.json")
    with open(os.path.join(work, name + ".script.txt")) as f, open(script, "w") as out:
        recorded = f.read()
        out.write(recorded)
        out.write("state %s\nquit\n" % replayed_file)
    # The command the script's first line gives, in a data folder of its own.
    header = recorded.split("\n", 1)[0].split()
    if header[:3] != ["#", "replay:", "tidepool"] or header[-2:] != ["--script", "FILE"]:
        print("FAIL %s: the script does not start with its replay command: %s" % (name, " ".join(header)))
        return False
    if not ran(name, "the replay", [game, *header[3:-2], "--data-dir", os.path.join(work, name + "-data"), "--script", script]):
        return False
    with open(os.path.join(work, name + ".last_state.json")) as f:
        simulated = held(json.load(f))
    with open(replayed_file) as f:
        replayed = held(json.load(f))
    failures = [k for k in simulated if simulated[k] != replayed[k]]
    for k in failures:
        print("FAIL %s %s: simulated %s, replayed %s" % (name, k, simulated[k], replayed[k]))
    if not failures:
        print("ok %s: %d sessions, %.0f s played over %.0f s; both end with %s" %
              (name, summary["sessions"], summary["played_s"], summary["calendar_s"], simulated))
    return not failures


def first_session(game, work):
    # Frame by frame: every frame at the player's step.
    return replay_matches(game, os.path.join(ROOT, "assets", "sim", PLAYER + ".json"), DAYS, work, 1, ("--set", "sim.waits=frames"))


def first_session_long_frames(game, work):
    # Every wait in one long frame: the script holds the frames as `step` lines and replays them.
    return replay_matches(game, os.path.join(ROOT, "assets", "sim", PLAYER + ".json"), DAYS, work, 1, ("--set", "sim.waits=step"))


def short_sessions(work):
    """The typical player in sessions of one to two minutes, a few minutes offline between them."""
    with open(os.path.join(ROOT, "assets", "sim", PLAYER + ".json")) as f:
        player = json.load(f)
    player.update({"name": "short_sessions", "sessions_per_day": 96, "session_minutes": [1, 2]})
    player_file = os.path.join(work, "short_sessions.json")
    with open(player_file, "w") as f:
        json.dump(player, f)
    return player_file


def across_offline_gaps(game, work):
    # From a quarter of an hour before a midnight (UTC): the day turns in the replay where it did.
    midnight = (int(time.time()) // 86400 + 1) * 86400
    return replay_matches(game, short_sessions(work), GAP_DAYS, work, 3, ("--set", "calendar.start=%d" % (midnight - 900)))


def long_frames_play_as_frame_by_frame(game, work):
    # The long frames stand for the frames they skip: the same run played both ways writes the
    # same milestones and ends on the same game, draw for draw.
    player_file = short_sessions(work)
    ended = {}
    for waits in ("frames", "step"):
        out = os.path.join(work, waits)
        if not ran("short_sessions", "the simulation in " + waits, [game, "--simulate", player_file, "--set", "sim.days=" + GAP_DAYS,
                                                                     "--set", "sim.out=" + out, "--set", "sim.waits=" + waits,
                                                                     "--set", "calendar.start=1798185600"]):
            return False
        with open(os.path.join(out, "short_sessions.milestones.txt")) as f:
            table = f.read().split("\n", 1)[1]  # the first line holds the wall time
        with open(os.path.join(out, "short_sessions.last_state.json")) as f:
            state = json.load(f)
        ended[waits] = (table, held(state), state.get("random_draws"))
        with open(os.path.join(out, "short_sessions.script.txt")) as f:
            if "tap bonus_balloon" not in f.read():
                print("FAIL short_sessions in %s: the player never tapped a bonus balloon" % waits)
                return False
    (table_f, held_f, draws_f), (table_s, held_s, draws_s) = ended["frames"], ended["step"]
    ok = True
    if table_f != table_s:
        print("FAIL long frames: the milestones differ\n--- frame by frame\n%s--- long frames\n%s" % (table_f, table_s))
        ok = False
    for k in held_f:
        if held_f[k] != held_s[k]:
            print("FAIL long frames %s: frame by frame %s, long frames %s" % (k, held_f[k], held_s[k]))
            ok = False
    if draws_f != draws_s:
        print("FAIL long frames: %s draws frame by frame, %s in long frames" % (draws_f, draws_s))
        ok = False
    if ok:
        print("ok long frames: the same milestones and the same game as frame by frame (%s draws)" % draws_f)
    return ok


def main():
    game = sys.argv[1]
    results = []
    for case in (first_session, first_session_long_frames, across_offline_gaps, long_frames_play_as_frame_by_frame):
        with tempfile.TemporaryDirectory() as work:
            results.append(case(game, work))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())

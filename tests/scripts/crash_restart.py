#!/usr/bin/env python3
"""Crash test: the game plays on its own clock and is killed (SIGKILL) at a random moment, again
and again on the same save. After every kill the save must be a sound database the game opens
without recovering it, the next start must be clean (exit 0, no sanitizer report, a sane
snapshot), the restored board must agree with itself and with the save (every cell's piece, the
cats away on the track, the taken bases), and nothing committed before the kill may be lost:
neither what only grows (player level, highest cat) nor the board's worth in cats, which the play
only raises (it never lets go over the delete house). The welcome-back offer is paid exactly once:
a kill with its dialog open keeps it for the next start, a kill during its coin flight finds it
paid and cleared.

    crash_restart.py GAME [--cycles N] [--seed N] [--long]

What the play does grows with the game: it taps every target the game publishes (cells, buttons,
the track) and drops boxes; as the board lands, the same driver kills merges, purchases and
saves in flight."""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

# Values that never go down in play; a kill must not make them.
GROWING = ("level", "last_level_unlocked")
RECOVERY_WORDS = ("damaged", "kept as", "moved aside", "cannot save")


def targets(game, data, work):
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    if run.code != 0 or not run.states:
        raise RuntimeError("the game does not start:\n" + gamerun.tail(run.log))
    return run.states[0].get("targets", {})


# Nothing is let go this close to the delete house: deleting lowers the board's worth.
DELETE_CLEARANCE = 260


def play_places(game, data, work, rng):
    """Where the play presses, from what the game publishes now (the board grows with the level)."""
    published = targets(game, data, work)
    house = tuple(map(int, published["delete"])) if "delete" in published else None
    # Panel buttons open dialogs that stop the board until closed: only the box button is tapped.
    places = {"cells": [tuple(map(int, p)) for name, p in published.items() if name.startswith("cell:")],
              "track": tuple(map(int, published["track"])) if "track" in published else None,
              "others": [tuple(map(int, published[name])) for name in ("button:GetReward",) if name in published]}
    places["others"] += [(rng.randint(0, 1079), rng.randint(0, 1919)) for _ in range(4)]
    places["others"] = [p for p in places["others"] if far_from(p, house)]
    return places


def far_from(spot, away):
    return away is None or (spot[0] - away[0]) ** 2 + (spot[1] - away[1]) ** 2 > DELETE_CLEARANCE ** 2


def play_script(rng, places, snapshot_dir, length_s):
    """A long stretch of busy play on the game's own clock, with a snapshot every quarter second:
    mostly cats dragged onto cats (merges and swaps) and empty cells (moves), sent to the track
    and called back, boxes dropped and opened, coins tapped, the clock moved."""
    cells, others = places["cells"], places["others"]
    lines, t, n = ["wait 2.5"], 0.0, 0  # play starts past the loading screen
    while t < length_s:
        r = rng.random()
        if r < 0.45 and len(cells) > 1:
            a, b = rng.sample(cells, 2)
            lines.append("drag %d %d %d %d %.2f" % (a + b + (rng.uniform(0.12, 0.3),)))
        elif r < 0.55 and places["track"]:
            lines.append("drag %d %d %d %d %.2f" % (rng.choice(cells) + places["track"] + (rng.uniform(0.12, 0.3),)))
        elif r < 0.65:
            lines.append("tap %d %d" % rng.choice(cells))
        elif r < 0.85:
            lines.append("key %s" % rng.choice("BBGU"))
        elif r < 0.93 and others:
            lines.append("tap %d %d" % rng.choice(others))
        else:
            lines.append("clock +%d" % rng.randint(1, 600))
        step = rng.uniform(0.05, 0.3)
        lines.append("wait %.2f" % step)
        t += step
        if int(t * 4) > n:
            n = int(t * 4)
            lines.append("state %s" % os.path.join(snapshot_dir, "snap-%04d.json" % n))
    lines.append("quit")
    return lines


def last_snapshot(snapshot_dir):
    """The newest snapshot that was written whole (a kill can cut one short)."""
    for name in sorted(os.listdir(snapshot_dir), reverse=True):
        try:
            return gamerun.load_state(os.path.join(snapshot_dir, name))
        except (ValueError, OSError):
            continue
    return None


def save_is_sound(data, scratch):
    """Opens a copy of the killed save (with its -wal) the way SQLite would after a crash."""
    copy_dir = tempfile.mkdtemp(dir=scratch)
    for suffix in ("", "-wal", "-shm"):
        src = os.path.join(data, "save.db" + suffix)
        if os.path.exists(src):
            shutil.copy(src, os.path.join(copy_dir, "save.db" + suffix))
    path = os.path.join(copy_dir, "save.db")
    if not os.path.exists(path):
        return []  # killed before the save was made
    try:
        db = sqlite3.connect(path)
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        tables = db.execute("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'").fetchone()[0]
        db.close()
    except sqlite3.DatabaseError as e:
        return ["the killed save does not open: %s" % e]
    finally:
        shutil.rmtree(copy_dir, ignore_errors=True)
    problems = []
    if check != "ok":
        problems.append("the killed save is damaged: %s" % check)
    if tables != 1:
        problems.append("the killed save has no prefs table")
    return problems


def cycle(game, data, work, rng, places, index):
    snaps = os.path.join(work, "snaps-%d" % index)
    os.makedirs(snaps)
    script = os.path.join(work, "play-%d.txt" % index)
    with open(script, "w") as f:
        f.write("\n".join(play_script(rng, places, snaps, 30)) + "\n")
    # A fifth of the kills land in start-up (the save opening, the content), the rest in play.
    delay = rng.uniform(0.05, 1.5) if rng.random() < 0.2 else rng.uniform(3.0, 12.0)
    log = open(os.path.join(work, "killed-%d.log" % index), "wb")
    p = subprocess.Popen([game, "--headless", "--data-dir", data, "--script", script, "--seed", str(index)],
                         stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=gamerun.game_env())
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    code = p.wait()
    log.close()
    problems = []
    with open(os.path.join(work, "killed-%d.log" % index), "rb") as f:
        killed_log = f.read().decode("utf-8", "replace")
    report = gamerun.SANITIZER.search(killed_log)
    if report:
        problems.append("sanitizer report before the kill:\n" + killed_log[report.start():report.start() + 1500])
    if code not in (-signal.SIGKILL, 0):
        problems.append("the game ended with %d before it was killed:\n%s" % (code, gamerun.tail(killed_log)))
    before = last_snapshot(snaps)
    problems += save_is_sound(data, work)

    # Past the loading screen, so that the board is there to compare.
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems += gamerun.run_problems(run)
    for word in RECOVERY_WORDS:
        if word in run.log:
            problems.append("the start after the kill reports %r: %s" % (word, gamerun.tail(run.log, 4)))
    for s in run.states:
        problems += gamerun.state_problems(s)
    for s in run.states:
        problems += ["restored board: " + p for p in gamerun.board_problems(s)]
    if run.states and not run.code:
        problems += ["restored board against the save: " + p
                     for p in gamerun.save_problems(run.states[-1], gamerun.read_save(data))]
    if before and run.states:
        was, now = gamerun.board_value(before), gamerun.board_value(run.states[0])
        if isinstance(was, int) and isinstance(now, int) and now < was:
            problems.append("the board was worth %d level-1 cats before the kill and %d after: a cat was lost"
                            % (was, now))
        for key in GROWING:
            was, now = before.get("player", {}).get(key), run.states[0].get("player", {}).get(key)
            if isinstance(was, int) and isinstance(now, int) and now < was:
                problems.append("player %s went back from %d to %d across the kill" % (key, was, now))
    if problems:
        problems.append("killed after %.2f s; play script %s" % (delay, script))
    return problems


# Kills at a chosen moment: each case starts from cells written into a fresh save, makes one
# change, and is killed while that change's motion runs (the snapshot the script takes then is the
# signal). After the restart the cells must hold the change whole or not at all.
MOMENT_CASES = [
    # name, saved cells {(x, y): level}, the drag, the cells allowed afterwards
    ("mid-merge", {(0, 0): 3, (1, 0): 3}, ("cell:0,0", "cell:1,0"), [{(1, 0): 4}]),
    ("mid-swap", {(0, 0): 2, (1, 0): 5}, ("cell:0,0", "cell:1,0"), [{(0, 0): 5, (1, 0): 2}, {(0, 0): 2, (1, 0): 5}]),
    ("mid-move", {(0, 0): 4}, ("cell:0,0", "cell:1,1"), [{(1, 1): 4}, {(0, 0): 4}]),
]


def prepare_save(game, data, work, cells):
    first = gamerun.run_game(game, data, ["frames 2", "quit"], work=work)
    if first.code != 0:
        return ["the game does not start:\n" + gamerun.tail(first.log)]
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for (x, y), level in cells.items():
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       ("ItemStatic-%d-%d" % (x, y), level))
        top = max(cells.values())
        db.execute("INSERT INTO prefs(key, value) VALUES('PlayerLevelUnlocked', ?1) "
                   "ON CONFLICT(key) DO UPDATE SET value = ?1", (top,))
    db.close()
    return []


def kill_at_the_moment(game, root, case, repeat):
    name, cells, (origin, target), allowed = case
    work = os.path.join(root, "%s-%d" % (name, repeat))
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, cells)
    if problems:
        return problems
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "moment.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\ndrag %s %s 0.15\nframes %d\nstate %s\nwait 30\nquit\n"
                % (origin, target, 1 + repeat % 4, signal_file))
    # On the fixed step the moment is a frame count, however slow the machine.
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                         stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=gamerun.game_env())
    deadline = time.monotonic() + 600  # only a hang reaches it
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(signal_file):
        return ["%s: the moment never came" % name]
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["%s: no snapshot after the restart" % name]
    shown = {(c["x"], c["y"]): c["level"] for c in run.states[0].get("board", {}).get("cells", [])
             if c.get("kind") != "empty"}
    if shown not in allowed:
        problems.append("%s: killed during the change, the board came back as %s; allowed: %s"
                        % (name, sorted(shown.items()), [sorted(a.items()) for a in allowed]))
    problems += ["%s: %s" % (name, p) for p in gamerun.board_problems(run.states[0])]
    return problems


# Kills around the welcome-back offer: a runner on the track, the player away two hours. The game is
# killed with the dialog open, or just after the collect while the coins still fly.
OFFER_CASES = [("dialog open", False), ("coins in flight", True)]


def stamp(seconds_ago):
    return time.strftime("%m/%d/%Y %H:%M:%S", time.gmtime(time.time() - seconds_ago))


def kill_around_the_offer(game, root, case, repeat):
    name, collect = case
    work = os.path.join(root, "offer-%s-%d" % (name.replace(" ", "-"), repeat))
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, {(0, 0): 3})
    if problems:
        return problems
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in (("ItemMoving-0-0", 3), ("PlayerTimeOnline", stamp(2 * 3600))):
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", (key, value))
    db.close()
    before = os.path.join(work, "before.json")
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "offer.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\nstate %s\n%sframes %d\nstate %s\nwait 30\nquit\n"
                % (before, "tap button:DisableOfflineManager\n" if collect else "", 1 + repeat % 4, signal_file))
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=gamerun.game_env())
    deadline = time.monotonic() + 60
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(before) or not os.path.exists(signal_file):
        return ["offer %s: the moment never came" % name]
    was = gamerun.load_state(before)
    offer = (was.get("offline") or {}).get("offer", {})
    if was.get("dialog") != "OfflineManager" or not offer.get("mantissa"):
        return ["offer %s: no welcome-back offer after two hours away with a runner: %r" % (name, was.get("offline"))]
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["offer %s: no snapshot after the restart" % name]
    now = run.states[0]
    coins = lambda st: st["player"]["coins"]["mantissa"] * 1000 ** st["player"]["coins"]["unit"]
    value = offer["mantissa"] * 1000 ** offer.get("unit", 0)
    saved = ((now.get("offline") or {}).get("saved_offer") or {})
    saved_value = saved.get("mantissa", 0) * 1000 ** saved.get("unit", 0)
    gained = coins(now) - coins(was)
    if collect:
        # Paid before the flight: the coins are in, and what is offered now is only the restart's gap.
        if gained < value * 0.999:
            problems.append("offer %s: %.2f offered, the balance grew by %.2f across the kill: lost" % (name, value, gained))
        if gained > value * 1.5 or saved_value > value * 0.01:
            problems.append("offer %s: %.2f offered, the balance grew by %.2f and %.2f is offered again: paid twice"
                            % (name, value, gained, saved_value))
    else:
        if saved_value < value * 0.999:
            problems.append("offer %s: %.2f offered and unpaid, %.2f offered after the kill: lost" % (name, value, saved_value))
        if gained > value * 0.5:
            problems.append("offer %s: unpaid, yet the balance grew by %.2f" % (name, gained))
        if now.get("dialog") != "OfflineManager":
            problems.append("offer %s: the unpaid offer is not offered again (dialog %r)" % (name, now.get("dialog")))
    return problems


# Kills in the middle of the guided tour: the next start resumes at the step it was on, the board
# as it was. Each case plays the tour from a fresh save up to its step.
TOUR_OPENING = ["until 10 /tour/message true"] + ["wait 0.6", "tap 540 960"] * 4 + [
    "until 5 /tour/step \"touch_box_1\""] + ["tap button:GetReward", "frames 30"] * 4
TOUR_CASES = [
    ("touch_box_2", TOUR_OPENING + ["until 10 /tour/step \"touch_box_2\""], 2),
    ("merge_1", TOUR_OPENING + ["until 10 /tour/step \"touch_box_2\""] + ["tap button:GetReward", "frames 30"] * 4
     + ["until 10 /tour/step \"message_merge\"", "until 5 /tour/message true", "wait 0.6", "tap 540 960",
        "until 5 /tour/waits_for \"merge\"", "wait 0.6"], 4),
]


def kill_in_the_tour(game, root, case, repeat):
    name, lines, resume_at = case
    work = os.path.join(root, "tour-%s-%d" % (name, repeat))
    data = os.path.join(work, "data")
    os.makedirs(work)
    before, signal_file = os.path.join(work, "before.json"), os.path.join(work, "moment.json")
    script = os.path.join(work, "tour.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\nframes %d\nstate %s\nstate %s\nwait 30\nquit\n" % (1 + repeat % 4, before, signal_file))
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--seed", "1", "--data-dir", data, "--script", script,
                          "--set", "tour=on"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=gamerun.game_env())
    deadline = time.monotonic() + 600  # only a hang reaches it
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(signal_file):
        return ["tour %s: the moment never came" % name]
    was = gamerun.load_state(before)
    run = gamerun.run_game(game, data, ["until 10 /tour/index %d" % resume_at, "state", "quit"], args=("--set", "tour=on"), work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["tour %s: no snapshot after the restart (it did not resume at step %d)" % (name, resume_at)]
    now = run.states[0]
    tour = now.get("tour") or {}
    if tour.get("completed") or tour.get("running") != "how_to_play_game":
        problems.append("tour %s: killed mid-tour, the next start shows %r" % (name, tour))
    board = lambda st: sorted((c["x"], c["y"], c["level"]) for c in st["board"]["cells"] if c["kind"] == "cat")
    if board(now) != board(was):
        problems.append("tour %s: the board came back as %s, was %s" % (name, board(now), board(was)))
    problems += ["tour %s: %s" % (name, p) for p in gamerun.board_problems(now)]
    return problems


def kill_around_the_collect(game, root, repeat):
    """A kill around a mission's collect: the reward and the next level come back together or
    not at all (a level-3 save whose merge quest is full; the quest pays 2 diamonds)."""
    work = os.path.join(root, "collect-%d" % repeat)
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, {(0, 0): 1})
    if problems:
        return problems
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in (("PlayerLevel", 3), ("PlayerLevelRewardClaimed", 3), ("MissionId-1", 10),
                           ("PlayerTimeDailyQuest", time.strftime("%m/%d/%Y"))):
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", (key, value))
    db.close()
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "collect.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\ntap button:OpenMission\nwait 0.5\npress button:OnTouchReceiveReward-merge\nframes 1\n"
                "release button:OnTouchReceiveReward-merge\nframes %d\nstate %s\nwait 30\nquit\n" % (repeat % 3, signal_file))
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=gamerun.game_env())
    deadline = time.monotonic() + 600  # only a hang reaches it
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(signal_file):
        return ["collect: the moment never came"]
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["collect: no snapshot after the restart"]
    now = run.states[0]
    merge = [m for m in (now.get("missions") or {}).get("list", []) if m["kind"] == "merge"]
    level = merge[0]["level"] if merge else None
    diamonds = now["player"]["diamonds"]
    if (level, diamonds) not in ((0, 0), (1, 2)):
        problems.append("collect: after the kill the merge quest is at level %r with %d diamonds: paid %s"
                        % (level, diamonds, "without moving on" if level == 0 else "nothing for the level taken"))
    if level == 0 and not merge[0]["collectable"]:
        problems.append("collect: the unpaid quest is no longer collectable")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--cycles", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--long", action="store_true")
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    cycles = a.cycles or (200 if a.long else 6)
    work = tempfile.mkdtemp(prefix="tidepool-crash-")
    data = os.path.join(work, "data")
    rng = random.Random(a.seed)
    print("crash test: %d kills on one save" % cycles)
    failed = 0
    for i in range(cycles):
        if i % 25 == 0:
            places = play_places(game, data, work, rng)
        problems = cycle(game, data, work, rng, places, i)
        if problems:
            failed += 1
            print("FAIL kill %d (kept in %s)" % (i, work))
            for p in problems:
                print("    " + p.replace("\n", "\n    "))
    moments = 2 if not a.long else 8
    for case in MOMENT_CASES:
        for r in range(moments):
            problems = kill_at_the_moment(game, work, case, r)
            if problems:
                failed += 1
                print("FAIL %s kill %d (kept in %s)" % (case[0], r, work))
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
    for case in OFFER_CASES:
        for r in range(moments):
            problems = kill_around_the_offer(game, work, case, r)
            if problems:
                failed += 1
                print("FAIL offer %s kill %d (kept in %s)" % (case[0], r, work))
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
    for case in TOUR_CASES:
        for r in range(moments):
            problems = kill_in_the_tour(game, work, case, r)
            if problems:
                failed += 1
                print("FAIL tour %s kill %d (kept in %s)" % (case[0], r, work))
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
    for r in range(moments):
        problems = kill_around_the_collect(game, work, r)
        if problems:
            failed += 1
            print("FAIL collect kill %d (kept in %s)" % (r, work))
            for p in problems:
                print("    " + p.replace("\n", "\n    "))
    cycles += moments * (len(MOMENT_CASES) + len(OFFER_CASES) + len(TOUR_CASES) + 1)
    print("%d passed, %d failed" % (cycles - failed, failed))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Crash test: the game plays on its own clock and is killed (SIGKILL) at a random moment, again
and again on the same save. After every kill the save must be a sound database the game opens
without recovering it, the next start must be clean (exit 0, no sanitizer report, a sane
snapshot), the restored board must agree with itself and with the save (every cell's piece, the
cats away on the track, the taken bases), and nothing committed before the kill may be lost:
neither what only grows (player level, highest cat) nor the board's worth in cats, which the play
only raises (it never lets go over the delete house). The welcome-back offer is paid exactly once:
a kill with its dialog open keeps it for the next start, a kill during its coin flight finds it
paid and cleared. An exchange and a time jump killed while their coins fly come back whole or not
at all. A lucky-wheel spin is paid exactly once: a kill while the wheel turns, with the reward card
up, or just after the collect, neither loses nor doubles what it drew. An import confirmed in the
settings panel and killed before, inside or after the commit that swaps the save leaves the game
before or the imported one, never a mix, and the imported one only with a copy of the one before.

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


# Kills around a payment: the exchange (coins into fish) and a time jump (diamonds into days of
# coins). The game is killed a few frames after the tap, while the coins still fly, or by
# kill_at_write.c just before the save writes the payment's second key; after the restart the
# payment is there whole (the price taken and the payout in) or not at all.
PAYMENT_CASES = [
    # name, saved values, the taps, the key written last
    ("exchange", {"PlayerCoins": "50000", "PlayerCoinsUnit": 0},
     ["tap button:OpenTradeCoca", "wait 0.3", "tap button:Max", "tap button:Exchange"], "PlayerCoca"),
    ("time jump", {"PlayerDiamonds": 100, "PlayerLevel": 3, "ItemMoving-0-0": 3},
     ["tap button:DisableOfflineManager", "wait 0.5", "tap button:InteractBoostShop", "wait 0.3", "tap button:InteractBuy0"],
     "PlayerCoins"),
]


def worth(st, field):
    m = st["player"][field]
    return m["mantissa"] * 1000 ** m["unit"]


def build_shim(work):
    """kill_at_write.c as a library in `work`; None when it cannot be built."""
    out = os.path.join(work, "kill_at_write.so")
    here = os.path.dirname(os.path.abspath(__file__))
    p = subprocess.run(["cc", "-shared", "-fPIC", "-O1", "-o", out, os.path.join(here, "kill_at_write.c"), "-lsqlite3", "-ldl"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out if p.returncode == 0 else None


def kill_during_a_payment(game, root, case, repeat, shim=None):
    name, saved, taps, last_key = case
    work = os.path.join(root, "payment-%s-%d%s" % (name.replace(" ", "-"), repeat, "-at-write" if shim else ""))
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, {(0, 0): 3})
    if problems:
        return problems
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in saved.items():
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", (key, value))
        # Away ten minutes: with the runner on the track the welcome-back dialog comes for sure, and
        # the taps collect it first.
        db.execute("INSERT INTO prefs(key, value) VALUES('PlayerTimeOnline', ?1) ON CONFLICT(key) DO UPDATE SET value = ?1",
                   (stamp(600),))
    db.close()
    before = os.path.join(work, "before.json")
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "payment.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\n%s\nstate %s\n%s\nframes %d\nstate %s\nwait 30\nquit\n"
                % ("\n".join(taps[:-1]), before, taps[-1], 1 + repeat % 4, signal_file))
    env = gamerun.game_env()
    if shim:
        env.update(LD_PRELOAD=shim, KILL_AT_WRITE_OF=last_key, KILL_ARMED_BY=before)
        env["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    deadline = time.monotonic() + 60
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(before):
        return ["payment %s: the moment never came" % name]
    if shim and os.path.exists(signal_file):
        return ["payment %s: the payment never wrote %s" % (name, last_key)]
    if not shim and not os.path.exists(signal_file):
        return ["payment %s: the moment never came" % name]
    was = gamerun.load_state(before)  # the kill may cut the moment's own snapshot short
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["payment %s: no snapshot after the restart" % name]
    now = run.states[0]
    if name == "exchange":
        amount = (was.get("exchange") or {}).get("amount", {})
        fish = amount.get("mantissa", 0) * 1000 ** amount.get("unit", 0)
        if fish < 1 or was.get("dialog") != "CocaManager":
            return problems + ["payment exchange: nothing to exchange before the kill: %r" % was.get("exchange")]
        total = lambda st: worth(st, "coins") + worth(st, "coca") * 10000
        coca = worth(now, "coca")
        if coca > 1e-6 and abs(coca - fish) > 1e-6:
            problems.append("payment exchange: %.0f fish exchanged, %.2f fish after the kill" % (fish, coca))
        # No runner earns here, only the resting cat's idle coins: coins and fish together are
        # worth what they were (and those few coins), whole or not.
        if total(now) < total(was) - 1:
            problems.append("payment exchange: worth %.2f before, %.2f after the kill: lost" % (total(was), total(now)))
        if total(now) > total(was) + 1000:
            problems.append("payment exchange: worth %.2f before, %.2f after the kill: paid twice" % (total(was), total(now)))
    else:
        rows = (was.get("boost_shop") or {}).get("rows") or []
        if not rows or was.get("dialog") != "BoostManager":
            return problems + ["payment time jump: the boost shop did not open: %r" % was.get("boost_shop")]
        payout = rows[0]["payout"]["mantissa"] * 1000 ** rows[0]["payout"]["unit"]
        price = rows[0]["price"]
        gained = worth(now, "coins") - worth(was, "coins")
        spent = was["player"]["diamonds"] - now["player"]["diamonds"]
        if spent == price:
            if gained < payout * 0.999:
                problems.append("payment time jump: %d diamonds taken, %.2f owed, the balance grew by %.2f: lost"
                                % (price, payout, gained))
            if gained > payout * 1.5:
                problems.append("payment time jump: %.2f owed, the balance grew by %.2f: paid twice" % (payout, gained))
        elif spent == 0:
            if gained > payout * 0.5:
                problems.append("payment time jump: no diamonds taken, yet the balance grew by %.2f" % gained)
        else:
            problems.append("payment time jump: %d diamonds taken for a price of %d" % (spent, price))
    return problems


# Kills around a lucky-wheel spin paid with diamonds at player level 2: while the wheel turns, with
# the reward card up, and just after the card is tapped.
WHEEL_CASES = [("turning", 20, False), ("card up", 400, False), ("collected", 0, True)]


def wheel_reward_of(state):
    """What a wheel payout is seen by: diamonds, banked boost seconds and boxes (the pieces on the
    board, since a box saved on its cell comes back as its cat, or still owed)."""
    timers = state["player"]["timers"]
    boxes = sum(1 for c in state.get("board", {}).get("cells", []) if c.get("kind") != "empty")
    return {"diamonds": state["player"]["diamonds"], "speed_up": timers["speed_up"],
            "x5": timers["multi_reward_coins"], "boxes": boxes + (state.get("wheel") or {}).get("boxes_owed", 0)}


def kill_around_the_spin(game, root, case, repeat):
    name, frames, collect = case
    work = os.path.join(root, "wheel-%s-%d" % (name.replace(" ", "-"), repeat))
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, {(0, 0): 1})
    if problems:
        return problems
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in (("PlayerLevel", 2), ("PlayerDiamonds", 50), ("PlayerNumberTurnSpin", 3)):
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", (key, value))
    db.close()
    # A full board: boxes won wait as owed (the path that must not lose them), and the box timer
    # drops none of its own to blur the count.
    look = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    if not look.states:
        return ["wheel %s: the game does not start:\n%s" % (name, gamerun.tail(look.log))]
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for c in look.states[0]["board"]["cells"]:
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       ("ItemStatic-%d-%d" % (c["x"], c["y"]), 1))
    db.close()
    before = os.path.join(work, "before.json")
    spun = os.path.join(work, "spun.json")
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "wheel.txt")
    steps = ["wait 2.5", "tap button:OpenWheelLucky", "wait 0.3", "state %s" % before, "tap button:DoSpinLuckyGem",
             "frames 2", "state %s" % spun]
    if collect:
        steps += ["until 30 /wheel/ready_to_collect true", "tap button:TapToGetReward"]
    steps += ["frames %d" % (frames + 1 + repeat % 4), "state %s" % signal_file, "wait 30", "quit"]
    with open(script, "w") as f:
        f.write("\n".join(steps) + "\n")
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--seed", str(repeat + 1), "--data-dir", data,
                          "--script", script],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=gamerun.game_env())
    deadline = time.monotonic() + 120
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not all(os.path.exists(f) for f in (before, spun, signal_file)):
        return ["wheel %s: the moment never came" % name]
    was, mid = gamerun.load_state(before), gamerun.load_state(spun)
    wheel = mid.get("wheel") or {}
    segment, reward, quantity = wheel.get("segment", -1), wheel.get("reward", -1), wheel.get("quantity", 0)
    if segment < 0 or wheel.get("pending_segment") != segment:
        return ["wheel %s: the spin did not save what it drew: %r" % (name, wheel)]
    # Restart; an unclaimed reward comes back on its card and is collected, then one more start.
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "until 30 /wheel/ready_to_collect true",
                                        "tap button:TapToGetReward", "wait 1.5", "state", "quit"]
                           if not collect else ["wait 2.5", "state", "quit"], work=work)
    problems = gamerun.run_problems(run)
    if not run.states:
        return problems + ["wheel %s: no snapshot after the restart" % name]
    first = run.states[0].get("wheel") or {}
    if collect and first.get("pending_segment", -1) != -1:
        problems.append("wheel %s: collected, yet offered again after the kill: %r" % (name, first))
    if not collect and (first.get("pending_segment") != segment or not first.get("open")):
        problems.append("wheel %s: unclaimed, yet not offered again after the kill: %r" % (name, first))
    if first.get("turns") != 2:
        problems.append("wheel %s: 3 turns, one spin: %r turns after the restart" % (name, first.get("turns")))
    now = run.states[-1]
    a, b = wheel_reward_of(was), wheel_reward_of(now)
    expect = {"diamonds": a["diamonds"] - 2, "speed_up": a["speed_up"], "x5": a["x5"], "boxes": a["boxes"]}
    kind = {0: "x5", 1: "diamonds", 2: "speed_up", 3: "boxes"}.get(reward)
    if kind is None:
        return problems + ["wheel %s: the drawn reward %r is no wheel reward" % (name, reward)]
    expect[kind] += quantity if kind != "x5" else min(quantity, 120)
    for key in expect:
        slack = 15 if key in ("speed_up", "x5") else 0  # the boosts count down while the runs play
        if not expect[key] - slack <= b[key] <= expect[key]:
            problems.append("wheel %s: %s is %r after the kill, expected %r (drew %s x %d): %s"
                            % (name, key, b[key], expect[key], kind, quantity,
                               "lost" if b[key] < expect[key] - slack else "paid twice"))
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


def set_prefs(data, values):
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in values:
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", (key, value))
    db.close()


def prefs_of(data, keys):
    db = sqlite3.connect(os.path.join(data, "save.db"))
    try:
        return tuple(db.execute("SELECT value FROM prefs WHERE key = ?1", (k,)).fetchone() for k in keys)
    finally:
        db.close()


def kill_around_the_import(game, root, repeat, shim=None):
    """A kill around an import confirmed in the settings panel: after it the save holds the game
    before (diamonds 77, experience 5) or the imported one (the code's 3 and 2), never a mix
    of the two, and the imported one only with a copy of the one before in backups/."""
    work = os.path.join(root, "import-%d%s" % (repeat, "-at-write" if shim else ""))
    data = os.path.join(work, "data")
    os.makedirs(work)
    problems = prepare_save(game, data, work, {(0, 0): 1})
    if problems:
        return problems
    code = os.path.join(data, "import.txt")
    set_prefs(data, (("PlayerDiamonds", 3), ("PlayerExp", 2)))  # the code's
    out = subprocess.run([game, "--data-dir", data, "--export", code], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, env=gamerun.game_env(), text=True)
    if out.returncode != 0:
        return ["import: --export failed: " + out.stderr[-500:]]
    set_prefs(data, (("PlayerDiamonds", 77), ("PlayerExp", 5)))  # the game it replaces
    before = os.path.join(work, "before.json")
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "import.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\ntap button:OpenSettings\nwait 0.5\ntap button:ImportSave\nwait 0.5\n"
                'check /dialog "ImportConfirmDialog"\nstate %s\ntap button:ConfirmImport\nframes %d\nstate %s\n'
                "wait 30\nquit\n" % (before, 300 if shim else 1 + 89 * (repeat % 2) + 7 * (repeat // 2), signal_file))
    env = gamerun.game_env()
    if shim:  # inside the commit that replaces the save: after the diamonds, before the experience
        env.update(LD_PRELOAD=shim, KILL_AT_WRITE_OF="PlayerExp", KILL_ARMED_BY=before)
        env["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    deadline = time.monotonic() + 600  # only a hang reaches it
    while not os.path.exists(signal_file) and p.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not os.path.exists(before):
        return ["import: the confirmation never came"]
    if shim and os.path.exists(signal_file):
        return ["import: the swap never wrote PlayerExp"]
    held = prefs_of(data, ("PlayerDiamonds", "PlayerExp"))
    old, new = ((77,), (5,)), ((3,), (2,))
    if held not in (old, new):
        problems.append("import: after the kill the save holds diamonds and experience %r: half of the import" % (held,))
    if held == new:
        copies = [f for f in os.listdir(os.path.join(data, "backups")) if f.endswith(".db")] if os.path.isdir(
            os.path.join(data, "backups")) else []
        if not any(prefs_of_file(os.path.join(data, "backups", f), "PlayerDiamonds") == 77 for f in copies):
            problems.append("import: the imported save is in place without a copy of the one before")
    run = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    problems += gamerun.run_problems(run)
    if run.states and run.states[0]["player"]["diamonds"] != held[0][0]:
        problems.append("import: the next start shows %r diamonds, the save holds %r" % (run.states[0]["player"]["diamonds"], held[0][0]))
    return problems


def prefs_of_file(path, key):
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = ?1", (key,)).fetchone()
        return row[0] if row else None
    finally:
        db.close()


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
    shim = build_shim(work)
    for case in PAYMENT_CASES:
        for r, at_write in [(r, None) for r in range(moments)] + ([(0, shim)] if shim else []):
            problems = kill_during_a_payment(game, work, case, r, at_write)
            if problems:
                failed += 1
                print("FAIL payment %s kill %d%s (kept in %s)" % (case[0], r, " at the write" if at_write else "", work))
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
    if not shim:
        print("note: kill_at_write.c could not be built; the payments were killed by time only")
    for case in WHEEL_CASES:
        for r in range(moments):
            problems = kill_around_the_spin(game, work, case, r)
            if problems:
                failed += 1
                print("FAIL wheel %s kill %d (kept in %s)" % (case[0], r, work))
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
    imports = [(r, None) for r in range(moments)] + ([(0, shim)] if shim else [])
    for r, at_write in imports:
        problems = kill_around_the_import(game, work, r, at_write)
        if problems:
            failed += 1
            print("FAIL import kill %d%s (kept in %s)" % (r, " at the write" if at_write else "", work))
            for p in problems:
                print("    " + p.replace("\n", "\n    "))
    cycles += moments * (len(MOMENT_CASES) + len(OFFER_CASES) + len(PAYMENT_CASES) + len(WHEEL_CASES) + len(TOUR_CASES) + 1) + (len(PAYMENT_CASES) if shim else 0)
    cycles += len(imports)
    print("%d passed, %d failed" % (cycles - failed, failed))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

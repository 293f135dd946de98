#!/usr/bin/env python3
"""What the player earned survives the worst moment to end the game: killed (SIGKILL) or quit
while the star of a merge or the icons of a reward still fly, killed before a level-up reward is
claimed, killed between two writes of one change (a purchase, a level-up, a claim), killed in the
background after idle coins, and a balance saved by hand in another unit. After each the next
start must hold what was earned, whole or not at all, and pay nothing twice.

    earnings_kept.py GAME [--long] [--only TEXT]

Each case starts from a fresh save with the keys it names written in. Kills at a frame come from
outside, once the script's `state` file (the signal) appears; kills between two writes come from
inside, through kill_at_write.c preloaded into the game. A case says what its restart must show;
cases that compare with an uninterrupted play run that play to the end first (the reference)."""

import argparse
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
AT_REST = ["wait 2.5", "state", "quit"]  # past the loading screen, then a snapshot
COIN_SLACK = 20  # coins a comparison of balances lets pass


@dataclass
class Case:
    name: str
    keys: dict                   # save keys written before the play
    play: list                   # script lines up to the moment; "SIGNAL" marks it
    args: tuple = ()             # extra command-line arguments of the play
    ending: str = "kill"         # kill (at the signal), quit (at the signal), write (kill_at_write)
    write_key: str = ""          # ending "write": the key whose write is cut
    compare: tuple = ()          # state paths that must match the uninterrupted reference
    allowed: list = field(default_factory=list)  # ending "write": the states (path -> value) allowed
    check: object = None         # extra check(restart_state, reference_state, work) -> problems


def value_at(state, path, save=None):
    """A value of a snapshot by its JSON path, of the save by "save:KEY", or the balance's worth in
    plain coins by /player/coins/worth."""
    if path == "/player/coins/worth":
        return round(coins_worth(state), 6)
    if path.startswith("save:"):
        return (save or {}).get(path[5:], 0)  # the game reads a missing key as 0
    v = state
    for part in path.strip("/").split("/"):
        if isinstance(v, dict):
            v = v.get(part)
        elif isinstance(v, list) and part.isdigit() and int(part) < len(v):
            v = v[int(part)]
        else:
            return None
    return v


def coins_worth(state):
    c = value_at(state, "/player/coins") or {}
    return (c.get("mantissa") or 0) * 1000.0 ** (c.get("unit") or 0)


def prepare_save(game, data, work, keys):
    first = gamerun.run_game(game, data, ["frames 2", "quit"], work=work)
    if first.code != 0:
        return ["the game does not start:\n" + gamerun.tail(first.log)]
    db = sqlite3.connect(os.path.join(data, "save.db"))
    with db:
        for key, value in keys.items():
            db.execute("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       (key, value))
    db.close()
    return []


def build_shim(work):
    """kill_at_write.c as a library in `work`; None with the reason when it cannot be built."""
    out = os.path.join(work, "kill_at_write.so")
    p = subprocess.run(["cc", "-shared", "-fPIC", "-O1", "-o", out, os.path.join(HERE, "kill_at_write.c"), "-lsqlite3",
                        "-ldl"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return (out, None) if p.returncode == 0 else (None, p.stdout.decode("utf-8", "replace"))


def play_lines(case, signal_file):
    lines = []
    for line in case.play:
        if line == "SIGNAL":
            lines.append("state " + signal_file)
            if case.ending == "quit":
                lines.append("quit")
            elif case.ending == "kill":
                lines.append("wait 30")  # killed meanwhile
            # "write": the play goes on, armed, until its write is cut
        else:
            lines.append(line)
    lines.append("quit")
    return lines


def written(path):
    """The snapshot is there whole (the game writes it in pieces)."""
    try:
        gamerun.load_state(path)
        return True
    except (OSError, ValueError):
        return False


def run_play(game, data, work, case, shim):
    """Plays the case to its ending; returns problems (the moment never came, a crash)."""
    signal_file = os.path.join(work, "moment.json")
    script = os.path.join(work, "play.txt")
    with open(script, "w") as f:
        f.write("\n".join(play_lines(case, signal_file)) + "\n")
    env = gamerun.game_env()
    if case.ending == "write":
        env["LD_PRELOAD"] = shim
        env["KILL_AT_WRITE_OF"] = case.write_key
        env["KILL_ARMED_BY"] = signal_file
        # The sanitizer runtime wants to come first; the preloaded library only wraps SQLite.
        env["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    log_path = os.path.join(work, "play.log")
    with open(log_path, "wb") as log:
        # On the fixed step a moment is a frame count, however slow the machine.
        p = subprocess.Popen([game, "--headless", "--fixed-dt", "0.016667", "--seed", "1", "--data-dir", data,
                              "--script", script, *case.args],
                             stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env)
        deadline = time.monotonic() + 120
        if case.ending == "kill":
            while not written(signal_file) and p.poll() is None and time.monotonic() < deadline:
                time.sleep(0.002)
            if p.poll() is None:
                p.send_signal(signal.SIGKILL)
        try:
            code = p.wait(timeout=max(1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            p.kill()
            code = p.wait()
    with open(log_path, "rb") as f:
        log_text = f.read().decode("utf-8", "replace")
    problems = []
    report = gamerun.SANITIZER.search(log_text)
    if report:
        problems.append("sanitizer report:\n" + log_text[report.start():report.start() + 1500])
    if not os.path.exists(signal_file):
        problems.append("the moment never came:\n" + gamerun.tail(log_text))
    elif case.ending == "quit" and code != 0:
        problems.append("the quit ended with %d:\n%s" % (code, gamerun.tail(log_text)))
    elif case.ending == "write" and code != -signal.SIGKILL:
        problems.append("the write of %r was never cut (exit %d)" % (case.write_key, code))
    elif case.ending == "kill" and code not in (-signal.SIGKILL, 0):
        problems.append("the game ended with %d before the kill:\n%s" % (code, gamerun.tail(log_text)))
    return problems


def reference(game, work, case):
    """The same play, let finish: the state it settles in."""
    data = os.path.join(work, "reference")
    problems = prepare_save(game, data, work, case.keys)
    if problems:
        return None, problems
    lines = [line for line in case.play if line != "SIGNAL"] + ["wait 4", "state", "quit"]
    run = gamerun.run_game(game, data, lines, args=case.args, work=os.path.join(work, "ref-run"))
    problems = gamerun.run_problems(run)
    return (run.states[-1] if run.states else None), problems


def check(game, shim):
    def one(case, work):
        ref = None
        if case.compare:
            ref, problems = reference(game, work, case)
            if problems or ref is None:
                return ["reference: " + p for p in problems] or ["the reference run took no snapshot"]
        data = os.path.join(work, "data")
        problems = prepare_save(game, data, work, case.keys)
        if problems:
            return problems
        problems = run_play(game, data, work, case, shim)
        if problems:
            return problems
        run = gamerun.run_game(game, data, AT_REST, work=os.path.join(work, "restart"))
        problems = gamerun.run_problems(run)
        if not run.states:
            return problems + ["no snapshot after the restart"]
        after = run.states[0]
        for path in case.compare:
            if path == "/player/coins":
                # Idle ticks of the cats a box brought may differ by a few coins; a lost reward
                # is hundreds.
                if abs(coins_worth(after) - coins_worth(ref)) > COIN_SLACK:
                    problems.append("the balance is worth $%.2f after the restart, $%.2f when the play was let finish"
                                    % (coins_worth(after), coins_worth(ref)))
                continue
            if value_at(after, path) != value_at(ref, path):
                problems.append("%s: %r after the restart, %r when the play was let finish"
                                % (path, value_at(after, path), value_at(ref, path)))
        if case.allowed:
            save = gamerun.read_save(data)
            seen = {path: value_at(after, path, save) for path in case.allowed[0]}
            if seen not in case.allowed:
                problems.append("cut at the write of %r, the restart shows %r; allowed: %r"
                                % (case.write_key, seen, case.allowed))
        if case.check:
            problems += case.check(game, data, work, after, ref)
        return problems
    return one


# ---- the cases ----

MERGE_SAVE = {"ItemStatic-0-0": 3, "ItemStatic-1-0": 3, "PlayerLevelUnlocked": 4}
# The merge motion takes 0.45 s (27 frames); the star then flies 0.5 s to the counter.
MERGE_PLAY = ["wait 2.5", "drag cell:0,0 cell:1,0 0.15", "frames %d", "SIGNAL"]

# --set hud.exp=16 reaches level 2 as the game scene comes up; its dialog's show takes ~1.4 s.
LEVEL_UP = ("--set", "hud.exp=16")
# From 10 saved points, 6 more reach level 2 with none left: the level and the experience reset are
# one change (cut between them, the 10 points would count twice).
LEVEL_UP_FROM_10 = ("--set", "hud.exp=6")
LEVEL_UP_ALLOWED = [{"/player/level": 1, "/player/exp": 10}, {"/player/level": 2, "/player/exp": 0}]

SHOP_SAVE = {"PlayerCoins": "1", "PlayerCoinsUnit": 2, "PlayerDiamonds": 100, "PlayerLevelUnlocked": 5}
# The cat page opens on the next cat to buy (level 3 here); the cases buy and upgrade level 1.
SHOP_OPEN = ["wait 2.5", "tap button:OpenKittyShop", "wait 0.3", "tap button:InteractPreviousCats",
             "tap button:InteractPreviousCats", "wait 0.2"]
# A level-1 kitten costs $20000: nothing bought, or paid, counted and delivered as a box.
BUY_ALLOWED = [{"/player/coins/worth": 1000000, "save:ShopBuyTimeItem-0": 0, "/board/free": 4},
               {"/player/coins/worth": 980000, "save:ShopBuyTimeItem-0": 1, "/board/free": 3}]

IDLE_SAVE = {"ItemStatic-0-0": 6, "ItemStatic-1-0": 5, "PlayerLevelUnlocked": 6}


def offered_again_and_paid_once(game, data, work, after, ref):
    """The level-up reward the kill left unclaimed comes back, is paid once it is claimed, and
    never again after that."""
    if value_at(after, "/dialog") != "LevelPlayerManager" or value_at(after, "/level_up/level") != 2:
        return ["the unclaimed level-up reward is not offered again (dialog %r, level_up %r)"
                % (value_at(after, "/dialog"), value_at(after, "/level_up"))]
    reward = int(value_at(after, "/level_up/diamonds") or 0)
    claim = gamerun.run_game(game, data, ["wait 4", "tap button:InteractCloseLevelUp", "wait 3", "state", "quit"],
                             work=os.path.join(work, "claim"))
    again = gamerun.run_game(game, data, ["wait 4", "state", "quit"], work=os.path.join(work, "again"))
    problems = gamerun.run_problems(claim) + gamerun.run_problems(again)
    if not claim.states or not again.states:
        return problems + ["no snapshot of the claim or the start after it"]
    claimed, later = claim.states[0], again.states[0]
    if value_at(claimed, "/player/diamonds") != value_at(after, "/player/diamonds") + reward:
        problems.append("claimed at the next start, the diamonds went from %r to %r; the reward is %d"
                        % (value_at(after, "/player/diamonds"), value_at(claimed, "/player/diamonds"), reward))
    if not coins_worth(claimed) > coins_worth(after):
        problems.append("claimed at the next start, no coins were paid")
    if value_at(later, "/player/diamonds") != value_at(claimed, "/player/diamonds"):
        problems.append("the diamonds changed at the start after the claim: paid twice")
    if coins_worth(later) - coins_worth(claimed) > COIN_SLACK:
        problems.append("the coins grew from $%.2f to $%.2f at the start after the claim: paid twice"
                        % (coins_worth(claimed), coins_worth(later)))
    if value_at(later, "/dialog") is not None:
        problems.append("the claimed reward is offered once more")
    return problems


def idle_coins_kept(game, data, work, after, ref):
    """The coins shown at the moment (idle ticks that no lap wrote) are there after the restart."""
    moment = gamerun.load_state(os.path.join(work, "moment.json"))
    was, now = coins_worth(moment), coins_worth(after)
    if was <= 0:
        return ["no idle coins were earned before the moment: the case shows nothing"]
    if abs(now - was) > 1e-6 * max(1.0, was):
        return ["$%.4f shown at the moment, $%.4f after the restart" % (was, now)]
    return []


def worth_kept(expected):
    def check_worth(game, data, work, after, ref):
        now = coins_worth(after)
        if abs(now - expected) > 1e-6 * expected:
            return ["the balance is worth $%.2f after the restart, $%.2f was earned on a save of $3500" % (now, expected)]
        return []
    return check_worth


def runner_left_earning(game, data, work, after, ref):
    moment = gamerun.load_state(os.path.join(work, "moment.json"))
    problems = []
    if value_at(moment, "/track/runners") != 1:
        problems.append("the call-back left %r runners, not 1" % value_at(moment, "/track/runners"))
    if value_at(moment, "/earning_per_sec") in (None, "$0"):
        problems.append("the earning per second reads %r with a runner still on the track"
                        % value_at(moment, "/earning_per_sec"))
    return problems


def short_cases():
    cases = [
        Case("merge, killed while its star flies", MERGE_SAVE, [l % 33 if "%" in l else l for l in MERGE_PLAY],
             compare=("/player/exp", "/player/level")),
        Case("merge, quit while its star flies", MERGE_SAVE, [l % 33 if "%" in l else l for l in MERGE_PLAY],
             ending="quit", compare=("/player/exp", "/player/level")),
        Case("level-up reward, killed while its icons fly", {},
             ["wait 4", "tap button:InteractCloseLevelUp", "frames 20", "SIGNAL"], args=LEVEL_UP,
             compare=("/player/diamonds", "/player/coins", "/player/level", "/player/exp", "/dialog")),
        Case("level-up reward, killed before the claim", {}, ["wait 4", "SIGNAL"], args=LEVEL_UP,
             compare=("/player/level", "/player/exp"), check=offered_again_and_paid_once),
        Case("level-up, cut between the level and the experience", {"PlayerExp": 10}, ["SIGNAL", "wait 2"],
             args=LEVEL_UP_FROM_10, ending="write", write_key="PlayerExp", allowed=LEVEL_UP_ALLOWED),
        Case("level-up claim, cut between the claim and the diamonds", {},
             ["wait 4", "SIGNAL", "tap button:InteractCloseLevelUp", "wait 2"], args=LEVEL_UP, ending="write",
             write_key="PlayerDiamonds", compare=("/player/level",), check=offered_again_and_paid_once),
        Case("reward coins and diamonds, killed while they fly", {}, ["wait 1.5", "SIGNAL"],
             args=("--set", "hud.coins=250", "--set", "hud.diamonds=25"),
             compare=("/player/diamonds", "/player/coins")),
        Case("a cat bought, cut between the price and the delivery", SHOP_SAVE,
             SHOP_OPEN + ["SIGNAL", "tap button:InteractBuyCats", "wait 1"], ending="write",
             write_key="ShopBuyTimeItem-0",
             allowed=BUY_ALLOWED),
        Case("an upgrade, cut between the price and the count", SHOP_SAVE,
             SHOP_OPEN + ["SIGNAL", "tap button:InteractUpgradeCats", "wait 1"], ending="write",
             write_key="ShopUpgradeTimeItem-0",
             allowed=[{"/player/coins/worth": 1000000, "save:ShopUpgradeTimeItem-0": 0},
                      {"/player/coins/worth": 999952, "save:ShopUpgradeTimeItem-0": 1}]),
        Case("idle coins, quit", IDLE_SAVE, ["wait 8", "SIGNAL"], ending="quit", check=idle_coins_kept),
        Case("idle coins, killed in the background", IDLE_SAVE, ["wait 8", "background", "frames 2", "SIGNAL"],
             check=idle_coins_kept),
        Case("a balance saved in another unit, then paid", {"PlayerCoins": "3.5", "PlayerCoinsUnit": 1},
             ["wait 3", "SIGNAL"], args=("--set", "hud.coins=250"), ending="quit", check=worth_kept(3750)),
        Case("a runner left on the track after upgrades", {"PlayerLevel": 2, "ItemStatic-0-0": 1, "ItemStatic-1-0": 2,
                                                          "PlayerLevelUnlocked": 5, "PlayerCoins": "1",
                                                          "PlayerCoinsUnit": 2},
             ["wait 2.5", "drag cell:0,0 track 0.3", "wait 0.5", "drag cell:1,0 track 0.3", "wait 0.5",
              "tap button:OpenKittyShop", "wait 0.3", "tap button:InteractNextCats"] +
             ["tap button:InteractUpgradeCats"] * 6 +  # 1.1^6: the level-2 share would read 9.9 of 7.6
             ["tap button:InteractClose", "wait 0.5", "tap cell:1,0", "wait 0.5", "SIGNAL"], ending="quit",
             check=runner_left_earning),
    ]
    return cases


def long_cases():
    """The frame-timed kills at every few frames of their window, the cut writes at every key of
    their change."""
    cases = short_cases()
    for frames in range(29, 58, 4):  # the star's whole flight
        cases.append(Case("merge, killed %d frames after the drag" % frames, MERGE_SAVE,
                          [l % frames if "%" in l else l for l in MERGE_PLAY], compare=("/player/exp", "/player/level")))
    for frames in range(2, 90, 8):  # the diamonds fly for up to 1.8 s
        cases.append(Case("level-up reward, killed %d frames after the claim" % frames, {},
                          ["wait 4", "tap button:InteractCloseLevelUp", "frames %d" % frames, "SIGNAL"], args=LEVEL_UP,
                          compare=("/player/diamonds", "/player/coins", "/player/level", "/player/exp", "/dialog")))
    for key in ("PlayerLevel", "PlayerLevelRewardClaimed"):
        cases.append(Case("level-up, cut at the write of %s" % key, {"PlayerExp": 10}, ["SIGNAL", "wait 2"],
                          args=LEVEL_UP_FROM_10, ending="write", write_key=key, allowed=LEVEL_UP_ALLOWED))
    for key in ("PlayerLevelRewardClaimed", "PlayerCoins"):
        cases.append(Case("level-up claim, cut at the write of %s" % key, {},
                          ["wait 4", "SIGNAL", "tap button:InteractCloseLevelUp", "wait 2"], args=LEVEL_UP,
                          ending="write", write_key=key, compare=("/player/level",), check=offered_again_and_paid_once))
    for key in ("PlayerCoins", "ItemStatic-*"):  # the box lands on a free cell drawn at random
        cases.append(Case("a cat bought, cut at the write of %s" % key, SHOP_SAVE,
                          SHOP_OPEN + ["SIGNAL", "tap button:InteractBuyCats", "wait 1"], ending="write", write_key=key,
                          allowed=BUY_ALLOWED))
    return cases


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--workers", type=int, default=0)
    ap.add_argument("--only", help="run the cases whose name contains this")
    a = ap.parse_args()
    cases = long_cases() if a.long else short_cases()
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    scratch = tempfile.mkdtemp(prefix="tidepool-earned-")
    shim, error = build_shim(scratch)
    if not shim:
        print("cannot build kill_at_write.c:\n" + error)
        sys.exit(1)
    workers = a.workers or min(6, os.cpu_count() or 2)
    print("earnings kept: %d cases, %d at a time" % (len(cases), workers))
    failed = gamerun.run_cases(cases, check(os.path.abspath(a.game), shim), workers, "tidepool-earned-")
    shutil.rmtree(scratch, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

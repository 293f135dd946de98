#!/usr/bin/env python3
"""Clock moves: the device clock goes back a day and forward ten years, between sessions (the
game starts with the clock moved, `--set clock=SECONDS`, on the save the last session left) and
while it runs (the script's `clock` command, also across trips to the background). Every session
must end its script cleanly with sane snapshots in which no timer, wait or scheduled
notification is negative and no banked boost time passes its cap (the first session buys a
speed-up and more cash, which later sessions carry across the moves); no boost badge or dialog
shows a negative time; the welcome-back offer is never negative; the board must still agree
with itself and with the save, and the save must start again at the true time.

    clock_moves.py GAME [--long]

The long mode plays longer sessions and more moves."""

import argparse
import os
import random
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

DAY = 86400
TEN_YEARS = 10 * 365 * DAY + 2 * DAY  # with the leap days
# The longest a banked boost may hold, in seconds (the caps of the game's config).
MAX_BANKED = {"speed_up": 480, "more_cash": 1800, "multi_reward_coins": 120}
# The first session (a fresh save: no runners, no welcome-back dialog) is handed diamonds (they
# land within two seconds), buys a speed-up with them and takes more cash by
# video.
BUY_ARGS = ["--set", "hud.diamonds=5"]
BUY_BOOSTS = ["wait 2", "tap button:OpenSpeedUp", "wait 0.3", "tap button:BuySpeedUpDiamonds", "wait 0.3", "tap button:Close",
              "wait 0.3", "tap button:InteractMoreCash", "wait 0.3", "tap button:InteractWatchAds", "wait 5.3",
              "tap button:CloseAd", "wait 0.3", "tap button:InteractClose", "wait 0.3", "state"]
# A retention reminder is due within its days; never before now.
MAX_NOTIFICATION_DELAY = 30 * DAY


class Session:
    def __init__(self, name, start_offset, moves):
        self.name, self.start_offset, self.moves = name, start_offset, moves


# Each session starts on the save of the one before, with the clock where `start_offset` puts it
# (seconds from the true time) and moves it by `moves` while playing.
SESSIONS = [
    Session("true time", 0, []),
    Session("a day back at start", -DAY, []),
    Session("ten years on at start", TEN_YEARS, []),
    Session("back to the true time after ten years on", 0, []),
    Session("a day back while playing", 0, [-DAY]),
    Session("ten years on while playing, then back", 0, [TEN_YEARS, -TEN_YEARS]),
    Session("back a day in the background", 0, ["bg", -DAY]),
    Session("ten years on in the background", 0, ["bg", TEN_YEARS]),
    Session("the true time once more", 0, []),
]


def session_script(rng, cells, moves, actions, buy=False):
    lines = ["wait 2.5", "state"]  # past the loading screen
    if buy:
        lines += BUY_BOOSTS
    pending = list(moves)
    step = max(1, actions // (len(moves) + 1))
    for i in range(actions):
        if pending and i and i % step == 0:
            move = pending.pop(0)
            if move == "bg":
                move = pending.pop(0)
                lines += ["background", "clock %+d" % move, "wait 0.2", "foreground"]
            else:
                lines.append("clock %+d" % move)
            lines.append("state")
        r = rng.random()
        if r < 0.45 and len(cells) > 1:
            a, b = rng.sample(cells, 2)
            lines.append("drag %d %d %d %d 0.2" % (a + b))
        elif r < 0.7:
            lines.append("key %s" % rng.choice("BBGU"))
        else:
            lines.append("tap %d %d" % rng.choice(cells))
        lines.append("wait %.2f" % rng.uniform(0.1, 1.0))
    lines += ["wait 1", "state", "quit"]
    return lines


def timer_problems(state):
    problems = []
    timers = state.get("player", {}).get("timers", {})
    for name, seconds in timers.items():
        if not isinstance(seconds, int) or seconds < 0:
            problems.append("timer %s is %r" % (name, seconds))
        elif name in MAX_BANKED and seconds > MAX_BANKED[name]:
            problems.append("timer %s banks %d s, past its cap of %d s" % (name, seconds, MAX_BANKED[name]))
    for name in ("speed_up", "more_cash"):
        boost = state.get(name) or {}
        for key in ("time_text",):
            if "-" in str(boost.get(key, "")):
                problems.append("the %s dialog shows %r" % (name, boost.get(key)))
        badge = boost.get("badge") or {}
        if "-" in str(badge.get("text", "")):
            problems.append("the %s badge shows %r" % (name, badge.get("text")))
        if isinstance(boost.get("seconds"), int) and not 0 <= boost["seconds"] <= MAX_BANKED[name]:
            problems.append("%s counts %r s" % (name, boost["seconds"]))
    offer = ((state.get("offline") or {}).get("saved_offer") or {}).get("mantissa", 0)
    if not isinstance(offer, (int, float)) or offer < 0:
        problems.append("the welcome-back offer is %r" % offer)
    for n in state.get("notifications", []) or []:
        delay = n.get("delay")
        if not isinstance(delay, (int, float)) or delay < 0 or delay > MAX_NOTIFICATION_DELAY:
            problems.append("notification %s is due in %r s" % (n.get("id"), delay))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    # The clock moves are the point; the play between them only has to keep the board busy.
    actions = 120 if a.long else 12
    rounds = 3 if a.long else 1
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="tidepool-clock-")
    data = os.path.join(work, "data")
    first = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
    if first.code != 0 or not first.states:
        print("FAIL the game does not start:\n" + gamerun.tail(first.log))
        sys.exit(1)
    published = first.states[0].get("targets", {})
    cells = [tuple(map(int, p)) for name, p in published.items() if name.startswith("cell:")] or [(540, 1200)]
    failed = 0
    sessions = SESSIONS * rounds
    print("clock moves: %d sessions on one save" % len(sessions))
    for i, session in enumerate(sessions):
        script = session_script(rng, cells, session.moves, actions, buy=(i == 0))
        args = ["--set", "clock=%d" % session.start_offset] if session.start_offset else []
        if i == 0:
            args += BUY_ARGS
        run = gamerun.run_game(game, data, script, args=args, work=work, seed=i + 1, timeout=600)
        problems = gamerun.run_problems(run)
        for k, s in enumerate(run.states):
            for p in gamerun.state_problems(s) + gamerun.board_problems(s) + timer_problems(s):
                problems.append("snapshot %d: %s" % (k, p))
        if run.states and not run.code:
            problems += ["against the save: " + p for p in gamerun.save_problems(run.states[-1], gamerun.read_save(data))]
        if i == 0 and len(run.states) > 1 and not run.code:
            bought = run.states[1]
            for name in ("speed_up", "more_cash"):
                if not (bought.get(name) or {}).get("running"):
                    problems.append("the %s bought does not run: %r" % (name, bought.get(name)))
        if problems:
            failed += 1
            print("FAIL %s (kept in %s)" % (session.name, work))
            for p in problems + ["log:\n" + gamerun.tail(run.log)]:
                print("    " + p.replace("\n", "\n    "))
    print("%d passed, %d failed" % (len(sessions) - failed, failed))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

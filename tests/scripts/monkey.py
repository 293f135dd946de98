#!/usr/bin/env python3
"""Monkey play: random but reproducible play (a fixed seed writes the script) with taps, drags,
held presses, boxes, moves of the device clock, trips to the background, on every place the game
publishes and anywhere else on the screen. Every run must end its script with exit 0, no
sanitizer report and only sane snapshots, in each of which the board, its free-cell list and the
track's bases agree; then the save it left must start again and restore a board that agrees with
the save cell by cell.

    monkey.py GAME [--seeds N] [--actions N] [--first-seed N] [--long]

A failing seed keeps its folder with the script: run it again with the same binary to see it.
The play reaches further as the game grows: new targets (cells, shop buttons, dialogs) are picked
up from the game's own snapshot on every run."""

import argparse
import os
import random
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402


class Case:
    def __init__(self, seed, actions):
        self.seed, self.actions = seed, actions
        self.name = "seed %d" % seed


def monkey_script(rng, spots, actions):
    lines = ["wait 2.5"]  # past the loading screen
    for i in range(actions):
        x, y = rng.choice(spots) if rng.random() < 0.8 else (rng.randint(0, 1079), rng.randint(0, 1919))
        r = rng.random()
        if r < 0.40:
            lines.append("tap %d %d" % (x, y))
        elif r < 0.55:
            x2, y2 = rng.choice(spots)
            lines.append("drag %d %d %d %d %.2f" % (x, y, x2, y2, rng.uniform(0.05, 0.6)))
        elif r < 0.62:  # a press that wanders and lets go somewhere else
            lines += ["press %d %d" % (x, y), "wait %.2f" % rng.uniform(0, 0.4),
                      "move %d %d" % (rng.randint(0, 1079), rng.randint(0, 1919)), "wait 0.05",
                      "release %d %d" % (rng.randint(0, 1079), rng.randint(0, 1919))]
        elif r < 0.75:
            lines.append("key B")
        elif r < 0.80:
            lines.append("key %s" % rng.choice(["Escape", "Space", "Return", "Backspace"]))
        elif r < 0.85:
            lines += ["background", "clock +%d" % rng.choice([5, 60, 3600, 86400, 864000]), "wait 0.1", "foreground"]
        elif r < 0.88:
            lines.append("clock %+d" % rng.choice([-86400, -60, 30, 7200]))
        else:
            lines.append("wait %.2f" % rng.uniform(0, 2))
        if i % 25 == 24:
            lines.append("state")
    lines += ["frames 2", "state", "quit"]
    return lines


def check(game):
    def one(case, work):
        data = os.path.join(work, "data")
        first = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work, seed=case.seed)
        if first.code != 0 or not first.states:
            return ["the game does not start"] + gamerun.run_problems(first) + ["log:\n" + gamerun.tail(first.log)]
        rng = random.Random(case.seed)
        spots = [tuple(map(int, p)) for p in first.states[0].get("targets", {}).values()] or [(540, 960)]
        script = monkey_script(rng, spots, case.actions)
        run = gamerun.run_game(game, data, script, work=work, seed=case.seed, timeout=600)
        problems = gamerun.run_problems(run)
        for i, s in enumerate(run.states):
            problems += ["snapshot %d: %s" % (i, p) for p in gamerun.state_problems(s)]
            problems += ["snapshot %d: %s" % (i, p) for p in gamerun.board_problems(s)]
        if not problems:
            # The restart restores what the save holds; at rest it must agree with it cell by cell.
            again = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=work)
            problems += ["restart: " + p for p in gamerun.run_problems(again)]
            for s in again.states:
                problems += ["restart: " + p for p in gamerun.state_problems(s)]
                problems += ["restart: " + p for p in gamerun.board_problems(s)]
            if again.states and not again.code:
                problems += ["restart against the save: " + p
                             for p in gamerun.save_problems(again.states[-1], gamerun.read_save(data))]
            run = again
        if problems:
            problems.append("log:\n" + gamerun.tail(run.log))
            problems.append("script: %s" % os.path.join(work, "script.txt"))
        return problems
    return one


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--seeds", type=int, default=0)
    ap.add_argument("--actions", type=int, default=0)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--workers", type=int, default=0)
    a = ap.parse_args()
    seeds = a.seeds or (40 if a.long else 3)
    actions = a.actions or (800 if a.long else 150)
    cases = [Case(a.first_seed + i, actions) for i in range(seeds)]
    workers = a.workers or min(seeds, gamerun.default_workers(a.long, 3))
    print("monkey: %d seeds, %d actions each" % (seeds, actions))
    sys.exit(1 if gamerun.run_cases(cases, check(os.path.abspath(a.game)), workers, "tidepool-monkey-") else 0)


if __name__ == "__main__":
    main()

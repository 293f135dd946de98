#!/usr/bin/env python3
"""The save under a hostile environment while the game runs: a second copy of the game started on
the same data folder, and a disk that fills up in the middle of play and maybe frees again.

    save_environment.py GAME [--long] [--workers N] [--only TEXT]

Two copies: the first copy is held still at a gate of its script while a second one starts on its
folder. The second must stop at once (exit 1, a message naming the folder) and change nothing in
the folder, also with --reset; the first plays on and its save matches what it showed. A first
copy killed at the gate leaves the folder free for the next start.

Full disk: the game's file size limit is dropped to zero from outside (prlimit; SIGXFSZ ignored,
so writes fail as on a full disk, without root) between two gates. The player is told once in the
game's toast, the values stay in memory, and the save on disk stays as it was; when the limit is
lifted, the next write or the retry timer writes everything, and the save matches the board, at
once and after a restart. When space never returns the game still ends cleanly and its save is
the sound one from before the disk filled.

The gates are `state` lines on named pipes: the game blocks opening one until the driver reads
it, so the driver acts while the game stands still and no timing decides the outcome."""

import argparse
import hashlib
import json
import os
import resource
import signal
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LANG = os.path.join(HERE, "..", "..", "assets", "lang")
TIMEOUT = 300  # a hung gate or game; the work itself takes seconds


class GatedRun:
    """The game on a script in which `gate NAME` stops it twice (NAME-look, then NAME-go) and
    `look NAME` once: look() returns the snapshot taken when the game arrived and leaves it
    waiting at NAME-go until go(). Every other line is passed through."""

    def __init__(self, game, data, lines, work, args=(), seed=1):
        self.work, self.fifos, script = work, [], []
        for line in lines:
            words = line.split()
            if words and words[0] in ("gate", "look"):
                script.append("state " + self._fifo(words[1] + "-look"))
                if words[0] == "gate":
                    script.append("state " + self._fifo(words[1] + "-go"))
            else:
                script.append(line)
        path = os.path.join(work, "script.txt")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        cmd = [game, "--headless", "--data-dir", data, "--script", path, "--fixed-dt", "0.016667",
               "--seed", str(seed), *args]
        self.started = time.monotonic()
        # restore_signals=False: the game inherits the ignored SIGXFSZ (see main).
        self.proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, env=gamerun.game_env(), restore_signals=False)
        self.log, self.done = [], threading.Event()
        self.timed_out = False
        threading.Thread(target=self._read_log, daemon=True).start()
        threading.Thread(target=self._watch, daemon=True).start()

    def _fifo(self, name):
        path = os.path.join(self.work, name + ".json")
        os.mkfifo(path)
        self.fifos.append(path)
        return path

    def _read_log(self):
        for chunk in iter(lambda: self.proc.stdout.read(4096), b""):
            self.log.append(chunk)

    def _watch(self):
        """Once the game has ended (or overran), a driver waiting at a gate would wait forever:
        open every pipe for writing so that a waiting reader gets an empty read."""
        try:
            self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            self.proc.kill()
            self.proc.wait()
        while not self.done.is_set():
            for path in self.fifos:
                try:
                    os.close(os.open(path, os.O_WRONLY | os.O_NONBLOCK))
                except OSError:
                    pass
            time.sleep(0.05)

    def _read(self, name):
        with open(os.path.join(self.work, name + ".json"), "rb") as f:
            data = f.read()
        if not data:
            return None  # the game ended before it got here
        try:
            return json.loads(data.decode("utf-8"), parse_constant=gamerun._reject_constant)
        except ValueError as e:
            return {"__unreadable__": str(e)}

    def look(self, name):
        return self._read(name + "-look")

    def go(self, name):
        self._read(name + "-go")

    def finish(self):
        try:
            self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            self.timed_out = True
        self.done.set()
        self.proc.stdout.close()
        return gamerun.Run(self.proc.returncode, self.text(), time.monotonic() - self.started,
                           timed_out=self.timed_out)

    def kill(self):
        self.proc.kill()
        return self.finish()

    def text(self):
        return b"".join(self.log).decode("utf-8", "replace")


def folder_snapshot(data):
    """Every file of the data folder with its size and digest."""
    files = {}
    for name in sorted(os.listdir(data)):
        path = os.path.join(data, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = (os.path.getsize(path), hashlib.sha1(f.read()).hexdigest())
        else:
            files[name] = "not a file"
    return files


def folder_changes(before, after):
    names = sorted(set(before) | set(after))
    return ["%s: %s -> %s" % (n, before.get(n, "missing"), after.get(n, "missing"))
            for n in names if before.get(n) != after.get(n)]


def snapshot_problems(where, state):
    if state is None:
        return ["%s: the game ended before it" % where]
    found = gamerun.state_problems(state) + gamerun.board_problems(state)
    return ["%s: %s" % (where, p) for p in found]


def cells_of(state):
    """Each cell's level (-1 empty); a closed box comes back as its cat after a restart."""
    board = state.get("board") if isinstance(state, dict) else None
    if not isinstance(board, dict):
        return None
    return [(c["x"], c["y"], -1 if c["kind"] == "empty" else c["level"]) for c in board.get("cells", [])]


def progress_of(state):
    p = state.get("player", {}) if isinstance(state, dict) else {}
    return {k: p.get(k) for k in ("level", "exp", "last_level_unlocked", "diamonds")}


def saved_progress(save):
    return {"level": save.get("PlayerLevel", 1), "exp": save.get("PlayerExp", 0),
            "last_level_unlocked": save.get("PlayerLevelUnlocked", 1), "diamonds": save.get("PlayerDiamonds", 0)}


def matches_save(where, state, save):
    """The board and the player's progress in the snapshot are what the save holds."""
    found = gamerun.save_problems(state, save)
    if saved_progress(save) != progress_of(state):
        found.append("progress shown %s, saved %s" % (progress_of(state), saved_progress(save)))
    return ["%s: %s" % (where, p) for p in found]


# Boxes onto the 2 x 2 board of a new game, opened: two cats, saved as they land.
OPENING = ["wait 2.5", "key B", "frames 1", "key B", "wait 0.4", "key U", "wait 0.6"]
CELLS = ["cell:0,0", "cell:1,0", "cell:0,1", "cell:1,1"]


def busy_play(rng_seed):
    """A box, its opening and drags between every pair of cells: merges, swaps and moves."""
    lines = ["key B", "wait 0.4", "key U", "wait 0.6"]
    order = [(a, b) for a in CELLS for b in CELLS if a != b]
    order = order[rng_seed % len(order):] + order[:rng_seed % len(order)]
    for a, b in order[:6]:
        lines += ["drag %s %s 0.25" % (a, b), "wait 0.7"]
    return lines


# --- two copies ------------------------------------------------------------------------------

def second_copy(game, work, variant, seed):
    data = os.path.join(work, "data")
    os.makedirs(data)
    lines = OPENING + ["gate hold"] + busy_play(seed) + ["wait 1", "look end", "quit"]
    first = GatedRun(game, data, lines, work, seed=seed)
    problems = []
    held = first.look("hold")
    problems += snapshot_problems("first copy at the gate", held)
    if held is None:
        return problems + ["first copy:\n" + gamerun.tail(first.finish().log)]

    if variant == "killed":
        run = first.kill()
        after = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=os.path.join(work, "next"))
        problems += ["next start: " + p for p in gamerun.run_problems(after)]
        if after.states:
            problems += snapshot_problems("next start", after.states[0])
            problems += matches_save("next start", after.states[0], gamerun.read_save(data))
        return problems

    before = folder_snapshot(data)
    args = ("--reset",) if variant == "reset" else ()
    second = gamerun.run_game(game, data, ["wait 2.5", "key B", "wait 1", "state", "quit"], args=args,
                              work=os.path.join(work, "second"), timeout=60)
    problems += ["second copy: " + p for p in gamerun.run_problems(second, expect_code=1)]
    if "another copy" not in second.log or data not in second.log:
        problems.append("second copy: no message naming the folder:\n" + gamerun.tail(second.log))
    if second.states:
        problems.append("second copy: it played (%d snapshots)" % len(second.states))
    problems += ["second copy changed the folder: " + c for c in folder_changes(before, folder_snapshot(data))]

    first.go("hold")
    end = first.look("end")
    run = first.finish()
    problems += ["first copy: " + p for p in gamerun.run_problems(run)]
    problems += snapshot_problems("first copy at the end", end)
    if end is not None and not run.code:
        problems += matches_save("first copy after it ended", end, gamerun.read_save(data))
    if problems:
        problems.append("first copy's log:\n" + gamerun.tail(run.log))
    return problems


# --- full disk -------------------------------------------------------------------------------

def set_file_limit(pid, limit):
    _, hard = resource.prlimit(pid, resource.RLIMIT_FSIZE)
    resource.prlimit(pid, resource.RLIMIT_FSIZE, (limit, hard))


def english_text(key):
    with open(os.path.join(LANG, "en.json"), encoding="utf-8") as f:
        return json.load(f)["texts"][key]


def full_disk(game, work, variant, seed):
    """variant: 'write' (space returns, the next write saves it all), 'timer' (space returns, no
    write: the retry timer saves it), 'never' (space does not return before the game ends)."""
    data = os.path.join(work, "data")
    os.makedirs(data)
    lines = OPENING + ["gate fill"]
    lines += ["key B", "frames 30", "look told"]  # the first refused write
    lines += busy_play(seed)
    lines += ["wait 1.2", "key B", "frames 10", "gate free"]  # refused again, recently: told only once
    if variant == "write":
        # A box lands when a cell is free; on a full board the drag swaps or merges: a write either way.
        lines += ["key B", "wait 0.5", "drag cell:0,0 cell:1,1 0.25", "wait 0.7"]
    elif variant == "timer":
        lines += ["wait 6"]
    else:
        lines += ["frames 10"]
    lines += ["look saved", "wait 0.5", "look end", "quit"]
    game_run = GatedRun(game, data, lines, work, seed=seed)
    problems = []

    def fail(text):
        problems.append(text)

    before = game_run.look("fill")
    problems += snapshot_problems("before the disk filled", before)
    if before is None:
        return problems + ["log:\n" + gamerun.tail(game_run.finish().log)]
    saved_before = gamerun.read_save(data)
    problems += matches_save("before the disk filled", before, saved_before)
    set_file_limit(game_run.proc.pid, 0)
    game_run.go("fill")

    told = game_run.look("told")
    problems += snapshot_problems("after the first refused write", told)
    wanted = english_text("Text_description_cannot_save")
    if told is not None and told.get("toast") != wanted:
        fail("after the first refused write the toast is %r, not %r" % (told.get("toast"), wanted))

    full = game_run.look("free")
    problems += snapshot_problems("with the disk full", full)
    if full is not None:
        if full.get("toast") is not None:
            fail("the player was told again while the disk stayed full: %r" % full.get("toast"))
        if gamerun.read_save(data) != saved_before:
            fail("the save changed while the disk was full")
        if cells_of(full) == cells_of(before):
            fail("the play changed nothing while the disk was full (the check proves nothing)")
    if variant != "never":
        set_file_limit(game_run.proc.pid, resource.RLIM_INFINITY)
    game_run.go("free")

    saved = game_run.look("saved")
    problems += snapshot_problems("after space returned", saved)
    if saved is not None:
        save = gamerun.read_save(data)
        if variant == "never":
            if save != saved_before:
                fail("the save changed with the disk still full")
        else:
            problems += matches_save("after space returned (%s)" % variant, saved, save)
    end = game_run.look("end")
    run = game_run.finish()
    problems += ["the game: " + p for p in gamerun.run_problems(run)]
    problems += snapshot_problems("at the end", end)

    again = gamerun.run_game(game, data, ["wait 2.5", "state", "quit"], work=os.path.join(work, "again"))
    problems += ["next start: " + p for p in gamerun.run_problems(again)]
    if again.states:
        restored = again.states[0]
        problems += snapshot_problems("next start", restored)
        problems += matches_save("next start", restored, gamerun.read_save(data))
        expected = before if variant == "never" else end
        if expected is not None and cells_of(restored) != cells_of(expected):
            fail("next start shows %s, not %s" % (cells_of(restored), cells_of(expected)))
        if expected is not None and progress_of(restored) != progress_of(expected):
            fail("next start has %s, not %s" % (progress_of(restored), progress_of(expected)))
    if problems:
        problems.append("log:\n" + gamerun.tail(run.log, 20))
    return problems


class Case:
    def __init__(self, kind, variant, seed):
        self.kind, self.variant, self.seed = kind, variant, seed
        self.name = "%s:%s:seed-%d" % (kind, variant, seed)


def cases(long_mode):
    seeds = range(1, 7) if long_mode else (1,)
    found = []
    for seed in seeds:
        found += [Case("two-copies", v, seed) for v in ("play", "reset", "killed")]
        found += [Case("full-disk", v, seed) for v in ("write", "timer", "never")]
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--workers", type=int, default=0)
    ap.add_argument("--only", help="run the cases whose name contains this")
    a = ap.parse_args()
    # A write past the file size limit fails (EFBIG) instead of killing the game; the ignored
    # signal passes on to the game.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    game = os.path.abspath(a.game)
    todo = [c for c in cases(a.long) if not a.only or a.only in c.name]
    workers = a.workers or min(6, os.cpu_count() or 2)
    print("save environment: %d cases, %d at a time" % (len(todo), workers))

    def check(case, work):
        run = second_copy if case.kind == "two-copies" else full_disk
        return run(game, work, case.variant, case.seed)

    sys.exit(1 if gamerun.run_cases(todo, check, workers, "tidepool-env-") else 0)


if __name__ == "__main__":
    main()

"""Running the real game binary from the whole-game drivers (hostile saves, bad content, crash
restarts, monkey play): a headless run on a script, its exit, its log, its state snapshot, and the
checks every run must pass whatever it was fed. Python standard library only."""

import json
import math
import os
import re
import shutil
import sqlite3
import subprocess
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

# Sanitizer reports end a run as a failure whatever its exit code.
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer|"
                       r"SUMMARY: \w+Sanitizer")
# A number that went bad on its way into a text.
BAD_NUMBER_TEXT = re.compile(r"(?i)\b(nan|inf|infinity)\b|-nan")


def game_env():
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # The game follows the device language: the checks read English texts on any desktop.
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        env.pop(name, None)
    env["LANG"] = "C.UTF-8"
    # Sanitizers exit with codes of their own, so that a report never passes for a content error (1).
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":exitcode=86").lstrip(":")
    env["UBSAN_OPTIONS"] = (env.get("UBSAN_OPTIONS", "") + ":halt_on_error=1:exitcode=87:print_stacktrace=1").lstrip(":")
    return env


@dataclass
class Run:
    code: int
    log: str
    elapsed: float
    states: list = field(default_factory=list)  # parsed snapshots, in script order
    timed_out: bool = False

    def sanitizer_report(self):
        m = SANITIZER.search(self.log)
        return self.log[max(0, m.start() - 200):m.start() + 1500] if m else None


def _reject_constant(name):
    raise ValueError("the snapshot holds " + name)


def load_state(path):
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8"), parse_constant=_reject_constant)


def cpus():
    """The processors this driver may use: taskset and containers give it fewer than the machine has."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 2


def default_workers(long_mode, short_cap):
    """Games run side by side: in the long mode on all processors but one, in the short mode (under
    ctest, beside other tests) on at most `short_cap`, never more than there are processors."""
    return max(2, cpus() - 1) if long_mode else max(1, min(short_cap, cpus()))


def run_game(game, data_dir, script_lines, args=(), timeout=600, fixed_dt=True, seed=1, work=None):
    """Runs the game headless on a script. `state` lines may name a file or just `state`: bare ones
    are given files in `work`, parsed into Run.states afterwards. A run's length is set by its
    script on the fixed step; the timeout only catches a hang, far above what a slow machine needs."""
    work = work or data_dir
    os.makedirs(work, exist_ok=True)
    lines, state_files = [], []
    for line in script_lines:
        if line.strip() == "state":
            path = os.path.join(work, "state-%d.json" % len(state_files))
            if os.path.exists(path):
                os.remove(path)
            state_files.append(path)
            line = "state " + path
        lines.append(line)
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    cmd = [game, "--headless", "--data-dir", data_dir, "--script", script, *args]
    if fixed_dt:
        cmd += ["--fixed-dt", "0.016667"]
    if seed is not None:
        cmd += ["--seed", str(seed)]
    t0 = time.monotonic()
    try:
        p = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           env=game_env(), timeout=timeout)
        run = Run(p.returncode, p.stdout.decode("utf-8", "replace"), time.monotonic() - t0)
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode("utf-8", "replace") if e.stdout else ""
        return Run(-9, out, time.monotonic() - t0, timed_out=True)
    for path in state_files:
        if os.path.exists(path):
            try:
                run.states.append(load_state(path))
            except ValueError as e:
                run.states.append({"__unreadable__": str(e)})
    return run


def _walk(value, path=""):
    if isinstance(value, dict):
        for k, v in value.items():
            yield from _walk(v, path + "/" + str(k))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from _walk(v, path + "/" + str(i))
    else:
        yield path, value


def state_problems(state):
    """What no snapshot may show: numbers gone bad (NaN is written as null), negative balances or
    counts, amounts out of normal form, NaN or infinity in a text."""
    problems = []
    if "__unreadable__" in state:
        return ["snapshot unreadable: " + state["__unreadable__"]]
    player = state.get("player")
    if not isinstance(player, dict):
        return ["the snapshot has no player section"]
    for path, v in _walk(player, "/player"):
        if v is None:
            problems.append(path + " is null (a NaN or infinity on its way out)")
        elif isinstance(v, bool):
            continue
        elif isinstance(v, (int, float)):
            if isinstance(v, float) and not math.isfinite(v):
                problems.append("%s is %r" % (path, v))
            elif v < 0:
                problems.append("%s is negative (%r)" % (path, v))
    for currency in ("coins", "coca"):
        amount = player.get(currency)
        if not isinstance(amount, dict):
            continue
        m, u = amount.get("mantissa"), amount.get("unit")
        if isinstance(m, (int, float)) and isinstance(u, int) and m is not None:
            if m > 1_000_000:
                problems.append("/player/%s is not raised: %r at unit %d" % (currency, m, u))
            if u > 0 and m < 1000:
                problems.append("/player/%s is not lowered: %r at unit %d" % (currency, m, u))
    level = player.get("level")
    if isinstance(level, int) and level < 1:
        problems.append("/player/level is %d" % level)
    for path, v in _walk(state):
        if isinstance(v, str) and BAD_NUMBER_TEXT.search(v):
            problems.append("%s shows %r" % (path, v))
    return problems


def board_problems(state):
    """What the board and the track must agree on in any snapshot: the free list is exactly the
    empty cells in play, every cat away on the track has a runner and a taken base, and no more
    bases are taken than the level has."""
    board, track = state.get("board"), state.get("track")
    if not isinstance(board, dict) or not isinstance(track, dict):
        return []  # not in the game scene (loading): nothing to compare
    problems = []
    cells = board.get("cells", [])
    empty = {(c["x"], c["y"]) for c in cells if c.get("kind") == "empty"}
    free = [tuple(p) for p in board.get("free_cells", [])]
    if len(free) != len(set(free)):
        problems.append("the free list names a cell twice: %s" % sorted(free))
    if set(free) != empty:
        problems.append("the free list %s is not the empty cells %s" % (sorted(set(free)), sorted(empty)))
    away = sum(1 for c in cells if c.get("kind") == "cat" and c.get("busy"))  # a box is busy until opened
    runners, taken, bases = track.get("runners"), track.get("taken"), track.get("bases")
    if runners != away:
        problems.append("%s runners on the track but %d cats away from the board" % (runners, away))
    if taken != runners:
        problems.append("%s bases taken for %s runners" % (taken, runners))
    if isinstance(taken, int) and isinstance(bases, int) and taken > bases:
        problems.append("%d bases taken of %d" % (taken, bases))
    for c in cells:
        if c.get("kind") == "empty" and (c.get("level") != -1 or c.get("busy")):
            problems.append("empty cell %d,%d shows level %s busy %s" % (c["x"], c["y"], c.get("level"), c.get("busy")))
        elif c.get("kind") != "empty" and not (isinstance(c.get("level"), int) and c["level"] >= 1):
            problems.append("cell %d,%d holds a %s of level %r" % (c["x"], c["y"], c.get("kind"), c.get("level")))
    return problems


def read_save(data_dir):
    """Every key of the save, read the way an SQLite client would (with its -wal)."""
    path = os.path.join(data_dir, "save.db")
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        return dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()


def save_problems(state, save):
    """A snapshot taken at rest against the save the same run left: every cell holds what its
    key says and the cats away on the track are the cells saved as running."""
    board = state.get("board")
    if not isinstance(board, dict):
        return []
    problems = []
    for c in board.get("cells", []):
        x, y = c["x"], c["y"]
        saved = save.get("ItemStatic-%d-%d" % (x, y), -1)
        shown = -1 if c.get("kind") == "empty" else c.get("level")
        if saved != shown:
            problems.append("cell %d,%d shows level %s, the save holds %r" % (x, y, shown, saved))
        running = save.get("ItemMoving-%d-%d" % (x, y), -1)
        away = c.get("kind") == "cat" and bool(c.get("busy"))
        if away != (running not in (-1, None)):
            problems.append("cell %d,%d is %s but saved as running %r" % (x, y, "away" if away else "home", running))
    return problems


def board_value(state):
    """The board's worth in level-1 cats: merging keeps it, boxes and purchases raise it, only the
    delete house lowers it."""
    board = state.get("board") if isinstance(state, dict) else None
    if not isinstance(board, dict):
        return None
    return sum(2 ** (c["level"] - 1) for c in board.get("cells", []) if c.get("kind") != "empty" and c.get("level", 0) >= 1)


def run_problems(run, expect_code=0):
    """Problems common to every run: a crash, a hang, a sanitizer report, the wrong exit."""
    problems = []
    report = run.sanitizer_report()
    if report:
        problems.append("sanitizer report:\n" + report)
    if run.timed_out:
        problems.append("did not finish in time")
    elif run.code < 0:
        problems.append("killed by signal %d" % -run.code)
    elif run.code != expect_code:
        problems.append("exit %d, not %d" % (run.code, expect_code))
    return problems


def tail(text, lines=12):
    return "\n".join(text.rstrip().splitlines()[-lines:])


def run_cases(cases, check, workers, keep_dir_prefix="tidepool-check-"):
    """Runs check(case, workdir) -> list of problems for every case, in parallel. Prints one line
    per failure and a closing 'N passed, N failed' line; returns the number failed. The folders of
    failed cases are kept for a look."""
    failed = 0
    results = []

    def one(case):
        work = tempfile.mkdtemp(prefix=keep_dir_prefix)
        try:
            problems = check(case, work)
        except Exception as e:  # the driver's own fault must not pass for a pass
            problems = ["driver error: %r" % e]
        if not problems:
            _rmtree(work)
        return case, problems, work

    with ThreadPoolExecutor(max_workers=max(1, workers)) as pool:
        for case, problems, work in pool.map(one, cases):
            results.append((case, problems))
            if problems:
                failed += 1
                print("FAIL %s (kept in %s)" % (case_name(case), work))
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return failed


def case_name(case):
    return getattr(case, "name", None) or str(case)


def _rmtree(path):
    shutil.rmtree(path, ignore_errors=True)

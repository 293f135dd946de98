#!/usr/bin/env python3
"""Hostile saves: the game started on saves no build of it writes (wrong SQLite types, huge and
negative numbers, NaN and infinity texts, units past the suffix table, levels and ids out of
range, missing keys, broken and foreign database files, another save's -wal) must start and play
as if on a sound save: no crash, exit 0, no sanitizer report, and no NaN, infinity or negative
balance in what it shows. A save that is not a regular file (a link, a pipe, a folder) is refused
at once with exit 1 and a message naming it, and nothing is made beside it or where it points.

    hostile_saves.py GAME [--long] [--workers N] [--seed N]

The short mode (ctest) gives every key of a kind the same hostile value in one save, one save per
value, plus the broken files; the long mode tries every key with every value on its own and a
few hundred random mixes. New keys of the save go into KEYS below."""

import argparse
import os
import random
import shutil
import sqlite3
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

# Every key of the save with its kind (game/core/PlayerData.cpp).
SCALARS = {
    "PlayerCoins": "amount", "PlayerCoca": "amount",
    "PlayerCoinsUnit": "unit", "PlayerCocaUnit": "unit",
    "PlayerDiamonds": "count", "PlayerExp": "count",
    "PlayerTotalTimeSpeedUp": "count", "PlayerTotalTimeMoreCash": "count",
    "PlayerTotalTimeMultiRewardCoins": "count", "PlayerTotalItemMoving": "count",
    "PlayerLevel": "level", "PlayerLevelUnlocked": "level", "PlayerNumberTurnSpin": "count",
    "PlayerWatchForSpin": "flag", "RateOpened": "flag", "IsSoundOn": "flag", "IsMusicOn": "flag",
    "IsBatteryOn": "flag", "IsNotificationOn": "flag",
    "PlayerTimeSpeedUp": "stamp", "PlayerTimeMoreCash": "stamp", "PlayerTimeOnline": "stamp",
    "PlayerTimeSpin": "stamp", "PlayerTimeWatchAdsFreeDiamonds": "stamp", "PlayerMultiRewardCoins": "stamp",
    "PlayerTimeDailyQuest": "stamp", "PlayerAppearCurrency": "stamp",
    "PlayerLanguage": "language", "PlayerLanguageChosen": "flag", "VersionUpdate": "text",
    "PlayerWheelReward": "count", "PlayerWheelBoxesOwed": "count",
}
LISTS = {"ShopBuyTimeItem": 32, "ShopUpgradeTimeItem": 32, "TutorialId": 10, "MissionId": 11, "MissionLevel": 11,
         "EquipmentUpgrade": 7}
CELLS = {"ItemStatic": "level", "ItemMoving": "level", "ItemHead": "id", "ItemGlass": "id"}
BOARD = (8, 8)  # beyond the authored board on purpose


def all_keys():
    keys = dict(SCALARS)
    for prefix, n in LISTS.items():
        for i in list(range(n)) + [n, 999]:  # an entry past the list's end too
            keys["%s-%d" % (prefix, i)] = "count"
    for prefix, kind in CELLS.items():
        for x in range(BOARD[0]):
            for y in range(BOARD[1]):
                keys["%s-%d-%d" % (prefix, x, y)] = kind
    return keys


I32_MAX, I32_MIN, I64_MAX, I64_MIN = 2**31 - 1, -2**31, 2**63 - 1, -2**63
# Values any key may meet (stored with the SQLite type Python gives them).
ANY = [("text", "abc"), ("empty-text", ""), ("real", 1.5), ("real-huge", 1e300), ("real-negative", -2.5e9),
       ("blob", b"\x00\xff\xfe"), ("null", None), ("int32-max", I32_MAX), ("int32-min", I32_MIN),
       ("int64-max", I64_MAX), ("int64-min", I64_MIN), ("minus-one", -1), ("negative", -1000000),
       ("billion", 10**9), ("nan-text", "NaN"), ("inf-text", "inf"), ("minus-inf-text", "-Infinity"),
       ("long-digits", "9" * 400), ("spaced-int", " 12"), ("hex-int", "0x10")]
BY_KIND = {
    "amount": [("nan", "nan"), ("inf", "Infinity"), ("overflow", "1e400"), ("minus-overflow", "-1e400"),
               ("max-double", "1.7976931348623157e308"), ("negative", "-5"), ("minus-zero", "-0"),
               ("denormal", "4.9e-324"), ("tiny", "0.001"), ("comma", "1,5"), ("hex-float", "0x1p3"),
               ("trailing", "7 "), ("arabic-digits", "\u0661\u0662"), ("huge-plain", "1" * 100000),
               ("unraised", "123456789012345678")],
    "unit": [("past-table", 1000), ("far-past-table", 10**7), ("int32-max", I32_MAX), ("int32-max-1", I32_MAX - 1)],
    "level": [("zero", 0), ("past-table", 41), ("far", 10**6), ("item-past", 33)],
    "id": [("past", 11), ("far", 10**6), ("minus-two", -2)],
    "flag": [("two", 2), ("minus", -1)],
    "count": [("huge", I32_MAX)],
    "stamp": [("bad-date", "13/45/2099 99:99:99"), ("year-zero", "01/01/0000 00:00:00"),
              ("far-future", "12/31/9999 23:59:59"), ("feb-30", "02/30/2020 10:00:00"), ("epoch", "01/01/1970 00:00:00"),
              ("day-only", "03/07/2024"), ("negative", "-1/-1/-1"), ("long", "1" * 10000), ("words", "yesterday")],
    "language": [("unknown", "xx"), ("path", "../../etc/passwd"), ("nul", "en\x00de"), ("upper", "EN"),
                 ("long", "z" * 10000), ("zh", "zh-CHS")],
    "text": [("long", "x" * 100000), ("unicode", "\u00e9\u4e2d\U0001f431")],
}
# Pairs that only hurt together: a mantissa that must be raised on a unit at the top of the range.
PAIRS = [
    ("coins-raise-at-int-max", {"PlayerCoins": "2000000", "PlayerCoinsUnit": I32_MAX}),
    ("coca-raise-at-int-max", {"PlayerCoca": "1e300", "PlayerCocaUnit": I32_MAX - 1}),
    ("coins-tiny-at-high-unit", {"PlayerCoins": "0.5", "PlayerCoinsUnit": 7}),
    ("coins-zero-at-high-unit", {"PlayerCoins": "0", "PlayerCoinsUnit": 40}),
    ("coins-past-table", {"PlayerCoins": "123456", "PlayerCoinsUnit": 500}),
    ("level-above-unlocked", {"PlayerLevel": 40, "PlayerLevelUnlocked": 1, "PlayerExp": I32_MAX}),
    ("board-full-of-top-cats", {"ItemStatic-%d-%d" % (x, y): 32 for x in range(4) for y in range(5)}),
    ("board-cats-past-catalogue", {"ItemStatic-%d-%d" % (x, y): 33 + x + y for x in range(4) for y in range(5)}),
    ("all-running", {"ItemMoving-%d-%d" % (x, y): 5 for x in range(4) for y in range(5)}),
]


def values_for(kind):
    return BY_KIND.get(kind, []) + ANY


class Case:
    """A save to start on. `code` is the exit the start must give; `expect(data, work, run)` adds
    the problems of what the start did to the folder."""

    def __init__(self, name, rows=None, build=None, code=0, expect=None):
        self.name, self.rows, self.build, self.code, self.expect = name, rows, build, code, expect


def write_save(path, rows, version=1):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", list(rows.items()))
    db.execute("PRAGMA user_version = %d" % int(version))
    db.commit()
    db.close()


def sound_save():
    """A save as a middle-aged game would hold it, for the file-level damage below."""
    rows = {"PlayerCoins": "1234.5", "PlayerCoinsUnit": 3, "PlayerLevel": 12, "PlayerLevelUnlocked": 14,
            "PlayerDiamonds": 340, "PlayerTimeOnline": "03/07/2024 17:05:09"}
    for x in range(4):
        for y in range(5):
            rows["ItemStatic-%d-%d" % (x, y)] = (x + y) % 12 + 1
    return rows


def file_cases():
    def raw(data):
        def build(path):
            with open(path, "wb") as f:
                f.write(data)
        return build

    def sql(*statements):
        def build(path):
            db = sqlite3.connect(path)
            for s in statements:
                db.execute(s)
            db.commit()
            db.close()
        return build

    def truncated(path):
        write_save(path, dict(sound_save(), **{"Filler-%d" % i: "x" * 200 for i in range(200)}))
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[: len(data) // 3])

    def garbage_wal(path):
        write_save(path, sound_save())
        with open(path + "-wal", "wb") as f:
            f.write(random.Random(7).randbytes(9000))

    def flipped_page(path):
        write_save(path, dict(sound_save(), **{"Filler-%d" % i: "y" * 300 for i in range(100)}))
        with open(path, "r+b") as f:
            f.seek(4096 + 100)
            f.write(b"\xde\xad\xbe\xef" * 64)

    def wal_of_another_save(path):
        """Another save's -wal beside this one: its table page replayed over this save leaves the
        index disagreeing with the table, which only integrity_check sees."""
        write_save(path, sound_save())
        other = path + ".other"
        write_save(other, {"Other-%d" % i: i for i in range(len(sound_save()))})
        for name in (path, other):
            db = sqlite3.connect(name)
            db.execute("PRAGMA journal_mode=WAL")
            db.close()
        db = sqlite3.connect(other)
        db.execute("PRAGMA wal_autocheckpoint=0")
        db.execute("UPDATE prefs SET value = 7 WHERE key = 'Other-1'")
        db.commit()
        shutil.copyfile(other + "-wal", path + "-wal")
        db.close()
        os.remove(other)
        with open(path, "rb") as f:
            kept[path] = f.read()

    def many_keys(path):
        write_save(path, {"Junk-%d" % i: i for i in range(100000)})

    def newer(path):
        write_save(path, sound_save(), version=99)

    kept = {}

    def moved_aside_as_found(data, work, run):
        aside = [n for n in os.listdir(data) if n.startswith("save.db.corrupt-") and not n.endswith(("-wal", "-shm"))]
        if len(aside) != 1:
            return ["the damaged save was not moved aside: %s" % sorted(os.listdir(data))]
        with open(os.path.join(data, aside[0]), "rb") as f:
            if f.read() != kept.get(os.path.join(data, "save.db")):
                return ["the save moved aside is not the file as it was found"]
        return []

    return [
        Case("file:empty", build=raw(b"")),
        Case("file:random-bytes", build=raw(random.Random(3).randbytes(4096))),
        Case("file:text", build=raw(b"PlayerCoins=100\n")),
        Case("file:sqlite-header-only", build=raw(b"SQLite format 3\x00" + b"\x00" * 84)),
        Case("file:truncated", build=truncated),
        Case("file:page-overwritten", build=flipped_page),
        Case("file:garbage-wal", build=garbage_wal),
        Case("file:wal-of-another-save", build=wal_of_another_save, expect=moved_aside_as_found),
        Case("db:other-table-only", build=sql("CREATE TABLE other(x)", "INSERT INTO other VALUES(1)")),
        Case("db:prefs-other-columns", build=sql("CREATE TABLE prefs(a, b, c)", "INSERT INTO prefs VALUES(1, 2, 3)")),
        Case("db:prefs-is-a-view", build=sql("CREATE VIEW prefs AS SELECT 'PlayerLevel' AS key, 5 AS value")),
        Case("db:prefs-without-key-column", build=sql("CREATE TABLE prefs(value)", "INSERT INTO prefs VALUES(5)")),
        Case("db:null-keys", build=sql("CREATE TABLE prefs(key, value)", "INSERT INTO prefs VALUES(NULL, 5)",
                                       "INSERT INTO prefs VALUES(NULL, NULL)")),
        Case("db:no-rows", build=lambda p: write_save(p, {})),
        Case("db:newer-version", build=newer),
        Case("db:100000-junk-keys", build=many_keys),
    ]


def not_a_file_cases():
    """Saves that are not regular files: refused at once (exit 1, the path named), and nothing
    made beside them or where a link points."""
    def link(target):
        def build(path):
            os.symlink(target(path) if callable(target) else target, path)
        return build

    def elsewhere(name):
        return lambda path: os.path.join(os.path.dirname(os.path.dirname(path)), "elsewhere", name)

    def sound_elsewhere(path):
        target = elsewhere("real.db")(path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_save(target, sound_save())
        os.symlink(target, path)

    def wal_link(path):
        write_save(path, sound_save())
        os.symlink("/dev/null", path + "-wal")

    def refused(data, work, run):
        problems = []
        if "not a regular file" not in run.log or data not in run.log:
            problems.append("no message naming the save:\n" + gamerun.tail(run.log))
        other = os.path.join(work, "elsewhere")
        made = sorted(n for n in os.listdir(other) if n != "real.db") if os.path.isdir(other) else []
        if made:
            problems.append("files were made where a link points: %s" % made)
        if os.path.exists("/dev/null-wal") or os.path.exists("/dev/null-shm"):
            problems.append("files were made beside /dev/null")
        return problems

    def fifo(path):
        os.mkfifo(path)

    def folder(path):
        os.mkdir(path)

    return [
        Case("not-a-file:link-to-dev-null", build=link("/dev/null"), code=1, expect=refused),
        Case("not-a-file:link-to-a-save-elsewhere", build=sound_elsewhere, code=1, expect=refused),
        Case("not-a-file:dangling-link", build=link(elsewhere("new.db")), code=1, expect=refused),
        Case("not-a-file:named-pipe", build=fifo, code=1, expect=refused),
        Case("not-a-file:folder", build=folder, code=1, expect=refused),
        Case("not-a-file:wal-is-a-link-to-dev-null", build=wal_link, code=1, expect=refused),
    ]


def short_cases():
    """Save i gives every key the i-th hostile value of its kind (cycling through the shorter
    lists), so a few dozen saves put every value in front of every kind of key."""
    keys = all_keys()
    cases = list(file_cases()) + not_a_file_cases()
    cases += [Case("pair:" + n, rows=r) for n, r in PAIRS]
    kinds = sorted(set(keys.values()))
    rounds = max(len(values_for(k)) for k in kinds)
    for i in range(rounds):
        rows = {}
        for key, kind in keys.items():
            values = values_for(kind)
            rows[key] = values[i % len(values)][1]
        label = ",".join(sorted({values_for(k)[i % len(values_for(k))][0] for k in kinds}))
        cases.append(Case("all-keys:%d (%s)" % (i, label), rows=rows))
    return cases


def long_cases(seed, mixes):
    keys = all_keys()
    cases = short_cases()
    for name, value in ANY:
        cases.append(Case("all-keys:" + name, rows={k: value for k in keys}))
    # Each key on its own: every scalar, and the first, last and past-the-end entry of each list
    # and a corner of each cell family (the short mode already fills all of them at once).
    alone = [k for k in SCALARS]
    for prefix, n in LISTS.items():
        alone += ["%s-%d" % (prefix, i) for i in (0, n - 1, n)]
    for prefix in CELLS:
        alone += ["%s-%d-%d" % (prefix, x, y) for x, y in ((0, 0), (3, 4), (7, 7))]
    for key in alone:
        for name, value in values_for(keys[key]):
            cases.append(Case("%s=%s" % (key, name), rows={key: value}))
    rng = random.Random(seed)
    names = sorted(keys)
    for i in range(mixes):
        rows = {}
        for key in rng.sample(names, rng.randint(1, 60)):
            rows[key] = rng.choice(values_for(keys[key]))[1]
        cases.append(Case("mix:%d:%d" % (seed, i), rows=rows))
    return cases


PLAY = ["frames 3", "state", "key B", "frames 20", "tap 540 1200", "frames 10", "state", "quit"]


def check(game, long_mode):
    def one(case, work):
        data = os.path.join(work, "data")
        os.makedirs(data)
        path = os.path.join(data, "save.db")
        if case.build:
            case.build(path)
        else:
            write_save(path, case.rows)
        problems = []
        # The save the first run left (a recovered one above all) must start too.
        attempts = ("first start", "second start") if (long_mode or case.build) and not case.code else ("first start",)
        for attempt in attempts:
            run = gamerun.run_game(game, data, PLAY, work=work, timeout=60 if case.code else 120)
            found = gamerun.run_problems(run, expect_code=case.code)
            if len(run.states) < 2 and not found and not case.code:
                found.append("the script wrote %d of 2 snapshots" % len(run.states))
            for s in run.states:
                found += gamerun.state_problems(s)
            if case.expect and attempt == "first start":
                found += case.expect(data, work, run)
            if found:
                problems += ["%s: %s" % (attempt, p) for p in found]
                problems.append("log:\n" + gamerun.tail(run.log))
                break
        return problems
    return one


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--workers", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mixes", type=int, default=300)
    ap.add_argument("--only", help="run the cases whose name contains this")
    a = ap.parse_args()
    cases = long_cases(a.seed, a.mixes) if a.long else short_cases()
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    workers = a.workers or gamerun.default_workers(a.long, 6)
    print("hostile saves: %d cases, %d at a time" % (len(cases), workers))
    sys.exit(1 if gamerun.run_cases(cases, check(os.path.abspath(a.game), a.long), workers, "tidepool-save-") else 0)


if __name__ == "__main__":
    main()

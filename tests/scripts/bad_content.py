#!/usr/bin/env python3
"""Bad content: every table in assets/content, broken on purpose in a copy (broken JSON, a wrong
top level, missing fields, wrong types, empty tables, rows that are not objects) and given to the
game with `--set content=DIR`. A mistake the game must catch stops it with exit 1 and a message
that names the file, the row and the field; any mistake may at most do that: never a crash, a
hang or a sanitizer report.

    bad_content.py GAME CONTENT_DIR [--long] [--workers N]

The short mode (ctest) breaks every field of one row per table (the row drawn with a fixed seed);
the long mode breaks every field of every row with every kind of damage."""

import argparse
import copy
import json
import os
import random
import shutil
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

# Tables the game does not read yet (they land with the board); a broken copy must leave the
# game running. Once the game reads one, this check says so: take it off the list.
PENDING: set = set()
# Fields the game may do without, by file: their absence is fine, a wrong type is not.
OPTIONAL = {"items.json": {"import"}}
# Fields no rule reads (notes for authors).
UNREAD_PREFIX = "_"
# Sections that only the interface still to come reads (screen layout of the HUD and panels,
# the track drawing's measures): damage there may go unnoticed until their reader lands.
NOT_YET_READ = {"layout.json": {"canvas", "px_per_world_unit", "world_origin_px", "world_y_up", "background",
                                "buttons", "bonus_balloon", "panel"},
                "track.json": {"units_per_reference_px", "stadium"}}

MUST_FAIL = "must fail"  # exit 1 naming file, row and field
MAY_FAIL = "may fail"    # exit 0, or exit 1 naming file, row and field


class Case:
    def __init__(self, file, name, mutate, expect, place, pending=False, also=()):
        self.file, self.mutate, self.expect, self.place = file, mutate, expect, place
        # Where a rule over a whole row or list may point instead (a row's weights that add up
        # to nothing name the list of the row): enclosing fields inside a row.
        self.also = also
        self.name = "%s: %s" % (file, name)
        self.pending = pending


def place_of(path):
    """The loader's name for a place: items[3].Prices, RandomReward[0].Details[1].Percent, MaxRow."""
    out = ""
    for p in path:
        out += "[%d]" % p if isinstance(p, int) else ("." if out else "") + p
    return out


def get(doc, path):
    for p in path:
        doc = doc[p]
    return doc


def wrong_types(value):
    """Values of other JSON types, the most telling first."""
    if isinstance(value, bool):
        return [("text-for-bool", "true"), ("number-for-bool", 1)]
    if isinstance(value, int):
        return [("text-for-number", str(value)), ("fraction-for-whole", value + 0.5), ("null", None), ("list", [value])]
    if isinstance(value, float):
        return [("text-for-number", str(value)), ("null", None), ("bool", True)]
    if isinstance(value, str):
        return [("number-for-text", 12), ("null", None), ("empty-text", ""), ("list", [value])]
    if isinstance(value, list):
        return [("object-for-list", {}), ("text-for-list", "[]"), ("null", None)]
    if isinstance(value, dict):
        return [("list-for-object", []), ("null", None)]
    return [("text", "x")]


def extremes(value):
    """Right type, wrong size: the loader may accept these, the game must live with what it accepts."""
    if isinstance(value, bool):
        return []
    if isinstance(value, int):
        return [("zero", 0), ("minus-one", -1), ("int-max", 2**31 - 1), ("past-int", 2**40)]
    if isinstance(value, float):
        return [("zero", 0.0), ("negative", -1.5), ("huge", 1e308), ("tiny", 1e-300)]
    if isinstance(value, str):
        return [("long", "x" * 5000), ("unicode", "\u4e2d\U0001f431\u0301")]
    return []


def rows_of(doc, long_mode, rng):
    """Every (path, object) to break fields of: the top level, and rows of tables at any depth."""
    out = []

    def visit(obj, path):
        out.append((path, obj))
        for k, v in obj.items():
            if isinstance(v, list) and v and all(isinstance(e, dict) for e in v):
                picks = range(len(v)) if long_mode else sorted({rng.randrange(len(v))})
                for i in picks:
                    visit(v[i], path + [k, i])
    visit(doc, [])
    return out


def cases_for(file, doc, long_mode, rng):
    pending = file in PENDING
    optional = OPTIONAL.get(file, set())
    cases = []

    def add(name, mutate, expect, place, path=None):
        also = ()
        if expect == MAY_FAIL and path:
            also = tuple(place_of(path[:k]) for k in range(len(path) - 1, 0, -1)
                         if isinstance(path[k - 1], str) and any(isinstance(p, int) for p in path[:k]))
        cases.append(Case(file, name, mutate, MAY_FAIL if pending else expect, place, pending, also))

    def replace_text(text):
        return lambda _doc: text

    add("broken JSON", replace_text(json.dumps(doc, indent=1)[: len(json.dumps(doc, indent=1)) // 2]), MUST_FAIL, "line")
    add("empty file", replace_text(""), MUST_FAIL, "line")
    add("top level is a list", lambda d: [d], MUST_FAIL, "top level")

    def set_at(path, value):
        def m(d):
            get(d, path[:-1])[path[-1]] = value
            return d
        return m

    def delete_at(path):
        def m(d):
            del get(d, path[:-1])[path[-1]]
            return d
        return m

    if pending and not long_mode:
        return cases  # the whole-file damage above tells when the game starts reading it
    for path, obj in rows_of(doc, long_mode, rng):
        for key, value in obj.items():
            if key.startswith(UNREAD_PREFIX) or (not path and key in NOT_YET_READ.get(file, ())):
                continue
            at = path + [key]
            place = place_of(at)
            top_optional = not path and key in optional
            add("%s missing" % place, delete_at(at), MAY_FAIL if top_optional else MUST_FAIL, place)
            kinds = wrong_types(value) if long_mode else wrong_types(value)[:1]
            for name, bad in kinds:
                # An empty text can be a fair value, and so can a fraction where the table happens
                # to hold a whole number (a price): the loader may take either.
                expect = MAY_FAIL if name in ("empty-text", "fraction-for-whole") else MUST_FAIL
                add("%s %s" % (place, name), set_at(at, bad), expect, place)
            if long_mode:
                for name, bad in extremes(value):
                    add("%s %s" % (place, name), set_at(at, bad), MAY_FAIL, place, at)
            if isinstance(value, list) and value:
                add("%s empty" % place, set_at(at, []), MAY_FAIL, place)
                if all(isinstance(e, dict) for e in value):
                    add("%s[0] not an object" % place, set_at(at + [0], 5), MUST_FAIL, place_of(at + [0]))
                    if long_mode:
                        add("%s doubled" % place, set_at(at, value + copy.deepcopy(value)), MAY_FAIL, place)
    return cases


def build_cases(content_dir, long_mode):
    rng = random.Random(2019)
    cases = []
    for file in sorted(os.listdir(content_dir)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(content_dir, file), encoding="utf-8") as f:
            doc = json.load(f)
        cases += cases_for(file, doc, long_mode, rng)
    return cases


def check(game, content_dir):
    def one(case, work):
        content = os.path.join(work, "content")
        shutil.copytree(content_dir, content)
        path = os.path.join(content, case.file)
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        result = case.mutate(copy.deepcopy(doc))
        with open(path, "w", encoding="utf-8") as f:
            f.write(result if isinstance(result, str) else json.dumps(result, indent=1))
        # Past the loading screen: the game scene reads its own tables as it builds.
        run = gamerun.run_game(game, os.path.join(work, "data"), ["wait 2.5", "quit"],
                               args=("--reset", "--set", "content=" + content), work=work)
        problems = gamerun.run_problems(run, expect_code=run.code if run.code in (0, 1) else 0)
        if problems:
            return problems + ["log:\n" + gamerun.tail(run.log)]
        if run.code == 0:
            if case.expect == MUST_FAIL:
                return ["the game started on it: the mistake went unnoticed"]
            return []
        if case.pending:
            return ["%s is read by the game now: take it off PENDING in %s" % (case.file, os.path.basename(__file__))]
        lines = run.log.strip().splitlines()
        errors = [line for line in lines if ": error:" in line]
        message = errors[-1] if errors else (lines[-1] if lines else "")
        named = any(p in message for p in (case.place,) + case.also)
        missing = [w for w in ("content/" + case.file,) if w not in message] + ([] if named else [case.place])
        if missing:
            return ["the message does not name %s: %r" % (" and ".join(repr(m) for m in missing), message)]
        return []
    return one


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game")
    ap.add_argument("content_dir")
    ap.add_argument("--long", action="store_true")
    ap.add_argument("--workers", type=int, default=0)
    ap.add_argument("--only", help="run the cases whose name contains this")
    a = ap.parse_args()
    cases = build_cases(a.content_dir, a.long)
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    workers = a.workers or gamerun.default_workers(a.long, 6)
    print("bad content: %d cases, %d at a time" % (len(cases), workers))
    game = os.path.abspath(a.game)
    sys.exit(1 if gamerun.run_cases(cases, check(game, os.path.abspath(a.content_dir)), workers, "tidepool-content-") else 0)


if __name__ == "__main__":
    main()

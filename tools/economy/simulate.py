#!/usr/bin/env python3
"""Plays the economy tables of assets/content with a fixed, reasonable strategy and prints when
each milestone is reached: every player level, every cat level, coins and earning over time.

The rules are the game's own: the box button refills in 8 s and every tap on it takes 1.5 s
off; a runner earns ProfitPerSec x upgrade factor per second; a resting cat earns an idle tick of
max(1, 10 % of a lap) every half lap; a tap on a cat pays max(1, 5 % of a lap); a merge pays the
new level's Exp and at most one player level per merge; the shop sells every level up to the best
one reached but the two highest only for diamonds; prices grow by PricesCoefficient a purchase
and PriceUpgradeCoefficient an upgrade; offline time pays the runners only.

The strategy: tap the box button while a cell is free (the rest of the taps go to the best resting
cat), open every box at once, merge greedily, keep the best cats on the track up to the base
count, buy the cat with the lowest price per level-1 cat it stands for among the top few coin
levels, and buy an upgrade when it pays for itself within ten minutes and costs less than that
cat. No boosts, equipment, missions, diamonds or level-up rewards: the curve is what the tables
give on their own.

    python3 tools/economy/simulate.py                      # non-stop play: milestones, coins over time
    python3 tools/economy/simulate.py --profile casual     # 45 min, then 15 min every 6 h, offline between
    python3 tools/economy/simulate.py --check              # both side by side; exit 1 if a goal fails

Deterministic: the only random draws (box contents) come from a generator seeded by --seed.
Python 3 standard library only.
"""

import argparse
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "content"))

# Rules of the game (constants of the code, not of the content).
BOX_SECONDS = 8.0          # the box button's refill time
TAP_BOX_SECONDS = 1.5      # each tap on the box button takes this off the timer
TAP_SHARE = 0.05           # a tap on a cat pays this share of its lap
IDLE_SHARE = 0.1           # an idle tick pays this share of a lap, every half lap
MIN_COIN = 1.0             # the smallest tap or idle payment

# The offline bands of content/offline.json (first hour, last hour, percent), used only by --profile casual.
with open(os.path.join(CONTENT, "offline.json")) as _f:
    OFFLINE_BANDS = [(b["Min_Time"], b["Max_time"], b["PercentProfit"]) for b in json.load(_f)["bands"]]

DAY = 86400.0


def money(mantissa, unit):
    return float(mantissa) * 1000.0 ** int(unit)


class Content:
    def __init__(self, folder):
        def load(name):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                return json.load(f)

        items = load("items.json")["items"]
        self.top = len(items)
        # Index 0 unused so that a level indexes its own row.
        self.lap = [0.0] + [float(r["PerCircleTime"]) for r in items]
        self.pps = [0.0] + [money(r["ProfitPerSec"], r["ProfitPerSecUnit"]) for r in items]
        self.exp = [0] + [int(r["Exp"]) for r in items]
        self.price = [0.0] + [money(r["Prices"], r["PricesUnit"]) for r in items]
        self.upgrade = [0.0] + [money(r["PricesUpgrade"], r["PricesUnitUpgrade"]) for r in items]
        self.buy_coef = [1.0] + [float(r["PricesCoefficient"]) for r in items]
        self.up_coef = [1.0] + [float(r["PriceUpgradeCoefficient"]) for r in items]
        self.profit_coef = [1.0] + [float(r["ProfitPerUpgradeCoefficient"]) for r in items]
        levels = load("levels.json")["levels"]
        self.level_exp = {r["Level"]: r["LevelUpExp"] for r in levels}
        self.cells = {r["Level"]: r["MaxItem"] for r in levels}
        self.bases = {r["Level"]: r["MaxItemInPlay"] for r in levels}
        self.max_player = max(self.level_exp)
        rewards = load("rewards.json")
        self.timer_box = {}
        for row in rewards["RandomTouchBox"]:
            self.timer_box.setdefault(row["Level"], [(d["ItemLevel"], d["Percent"]) for d in row["Details"]])
        units = load("units.json")["units"]
        self.suffixes = [u["Extension"] for u in units]

    def draw_timer_box(self, best, rng):
        row = self.timer_box.get(best)
        if not row:
            return 1
        total = sum(max(0, w) for _, w in row)
        if total <= 0:
            return 1
        r = rng.randrange(total)
        running = 0
        for level, w in row:
            running += max(0, w)
            if r < running:
                return level
        return 1

    def text(self, amount, decimals=0):
        """Money text as the game writes it: mantissa in the raise rule's form plus the suffix."""
        unit = 0
        while amount > 1_000_000:
            amount /= 1000.0
            unit += 1
        digits = f"{amount:.{decimals}f}" if decimals else f"{amount:.0f}"
        if decimals:
            digits = digits.rstrip("0").rstrip(".")
        suffix = "" if unit == 0 else self.suffixes[min(unit, len(self.suffixes)) - 1]
        return "$" + digits + suffix


class Player:
    """The strategy and the game state it plays."""

    def __init__(self, content, seed, tap_rate, active_taps_for, buy_window, upgrade_payback):
        self.c = content
        self.rng = random.Random(seed)
        self.tap_rate = tap_rate
        self.active_taps_for = active_taps_for  # seconds of play per session with taps
        self.buy_window = buy_window
        self.upgrade_payback = upgrade_payback
        self.t = 0.0
        self.play = 0.0         # seconds the game has been open
        self.session_start = 0.0
        self.coins = 0.0
        self.cats = [0] * (content.top + 2)  # cats of each level, on the board and on the track
        self.buys = [0] * (content.top + 2)
        self.ups = [0] * (content.top + 2)
        self.level = 1
        self.exp = 0
        self.best = 1
        self.timer = BOX_SECONDS
        self.events = []        # (time, play time, text, earning per second then)
        self.first = {}         # milestone key -> (time, play time)
        self.counts = {"boxes": 0, "merges": 0, "purchases": 0, "upgrades": 0, "deleted": 0}
        self.units = {"box": 0.0, "shop": 0.0}  # level-1 cats' worth brought in by each source
        self.online = True

    # -- rules ---------------------------------------------------------------------------------
    def factor(self, n):
        return self.c.profit_coef[n] ** self.ups[n]

    def runner_rate(self, n):
        return self.c.pps[n] * self.factor(n)

    def idle_rate(self, n):
        tick = max(MIN_COIN, self.c.pps[n] * self.c.lap[n] * IDLE_SHARE * self.factor(n))
        return tick / (self.c.lap[n] * 0.5)

    def tap_value(self, n):
        return max(MIN_COIN, self.c.pps[n] * self.c.lap[n] * TAP_SHARE * self.factor(n))

    def cells(self):
        return self.c.cells.get(self.level, self.c.cells[self.c.max_player])

    def bases(self):
        return self.c.bases.get(self.level, self.c.bases[self.c.max_player])

    def cat_count(self):
        return sum(self.cats)

    def free_cells(self):
        return self.cells() - self.cat_count()

    def runners(self):
        """Levels on the track: the best cats up to the base count, best first."""
        left = self.bases()
        out = []
        for n in range(self.c.top, 0, -1):
            k = min(self.cats[n], left)
            out.extend([n] * k)
            left -= k
            if left == 0:
                break
        return out

    def track_rate(self):
        return sum(self.runner_rate(n) for n in self.runners())

    def rates(self):
        """(coins per second on the track, from idle cats, from taps) right now."""
        on_track = self.runners()
        resting = list(self.cats)
        for n in on_track:
            resting[n] -= 1
        track = sum(self.runner_rate(n) for n in on_track)
        idle = sum(resting[n] * self.idle_rate(n) for n in range(1, self.c.top + 1))
        taps = 0.0
        if self.tapping() and not self.box_can_come():
            best_resting = max((n for n in range(1, self.c.top + 1) if resting[n] > 0), default=0)
            if best_resting:
                taps = self.tap_rate * self.tap_value(best_resting)
        return track, idle, taps

    def tapping(self):
        return self.online and self.play - self.session_start < self.active_taps_for

    def box_can_come(self):
        return self.free_cells() > 0

    def timer_speed(self):
        return 1.0 + (TAP_BOX_SECONDS * self.tap_rate if self.tapping() else 0.0)

    # -- milestones ----------------------------------------------------------------------------
    def mark(self, key, text):
        if key not in self.first:
            self.first[key] = (self.t, self.play)
            self.events.append((self.t, self.play, text, sum(self.rates())))

    # -- actions -------------------------------------------------------------------------------
    def add_exp(self, e):
        if self.level >= self.c.max_player:
            return
        self.exp += e
        need = self.c.level_exp.get(self.level, -1)
        if self.exp >= need:
            self.exp -= need
            self.level = min(self.level + 1, self.c.max_player)
            self.mark(("player", self.level), f"player level {self.level}: {self.cells()} cells, {self.bases()} bases")

    def merge_all(self):
        merged = True
        while merged:
            merged = False
            for n in range(1, self.c.top):
                while self.cats[n] >= 2:
                    self.cats[n] -= 2
                    self.cats[n + 1] += 1
                    self.counts["merges"] += 1
                    self.mark("merge", "first merge")
                    self.add_exp(self.c.exp[n + 1])
                    if n + 1 > self.best:
                        self.best = n + 1
                        share = self.units["shop"] / max(1.0, self.units["box"] + self.units["shop"])
                        self.mark(("cat", self.best), f"cat level {self.best} (shop {share:.0%})")
                    merged = True

    def deliver_box(self):
        level = self.c.draw_timer_box(self.best, self.rng)
        self.cats[level] += 1
        self.units["box"] += 2.0 ** (level - 1)
        self.counts["boxes"] += 1
        self.mark("box", "first box")
        self.timer = BOX_SECONDS
        self.merge_all()

    def buy_price(self, n):
        return self.c.price[n] * self.c.buy_coef[n] ** self.buys[n]

    def upgrade_price(self, n):
        return self.c.upgrade[n] * self.c.up_coef[n] ** self.ups[n]

    def purchase_choice(self):
        """The coin level with the lowest price per level-1 cat, among the top few."""
        top_coin = self.best - 2
        if top_coin < 1:
            return None
        choices = range(max(1, top_coin - self.buy_window + 1), top_coin + 1)
        return min(choices, key=lambda n: (self.buy_price(n) / 2.0 ** (n - 1), -n))

    def upgrade_choice(self):
        """The upgrade that pays for itself soonest on the runners now on the track."""
        best, best_payback = None, None
        on_track = self.runners()
        for n in set(on_track):
            gain = on_track.count(n) * self.runner_rate(n) * (self.c.profit_coef[n] - 1.0)
            if gain <= 0:
                continue
            payback = self.upgrade_price(n) / gain
            if best_payback is None or payback < best_payback:
                best, best_payback = n, payback
        if best is None or best_payback > self.upgrade_payback:
            return None
        return best

    def make_room(self):
        """A full board with nothing to merge: the smallest cat goes to the delete house when it
        is far below the cats the player buys."""
        if self.free_cells() > 0:
            return True
        low = next((n for n in range(1, self.c.top + 1) if self.cats[n] > 0), None)
        target = self.purchase_choice()
        if low is None or target is None or low >= target:
            return False
        self.cats[low] -= 1
        self.counts["deleted"] += 1
        return True

    def spend(self):
        """Buy while something worth buying is affordable. Returns the next price to save for."""
        while True:
            cat = self.purchase_choice()
            up = self.upgrade_choice()
            cat_price = self.buy_price(cat) if cat else None
            up_price = self.upgrade_price(up) if up else None
            if up is not None and (cat_price is None or up_price <= cat_price):
                if self.coins >= up_price:
                    self.coins -= up_price
                    self.ups[up] += 1
                    self.counts["upgrades"] += 1
                    self.mark("upgrade", f"first upgrade (level {up})")
                    continue
                return up_price
            if cat is not None:
                if self.coins >= cat_price and self.make_room():
                    self.coins -= cat_price
                    self.buys[cat] += 1
                    self.cats[cat] += 1
                    self.units["shop"] += 2.0 ** (cat - 1)
                    self.counts["purchases"] += 1
                    self.mark("purchase", f"first purchase (level {cat})")
                    self.merge_all()
                    continue
                return cat_price if self.free_cells() > 0 or self.coins < cat_price else None
            return None

    # -- time ----------------------------------------------------------------------------------
    def run_online(self, until):
        """Plays until time `until` (absolute seconds)."""
        self.online = True
        self.session_start = self.play
        while self.t < until and self.best < self.c.top:
            if self.timer <= 0 and self.box_can_come():
                self.deliver_box()
            target = self.spend()
            track, idle, taps = self.rates()
            rate = track + idle + taps
            step = until - self.t
            if self.box_can_come():
                step = min(step, max(self.timer, 0.0) / self.timer_speed())
            if target is not None and rate > 0:
                step = min(step, max(0.0, (target - self.coins) / rate) + 1e-9)
            if self.tapping():
                step = min(step, self.active_taps_for - (self.play - self.session_start) + 1e-9)
            step = max(step, 1e-6)
            self.coins += rate * step
            if self.box_can_come():
                self.timer -= step * self.timer_speed()
            self.t += step
            self.play += step

    def run_offline(self, seconds):
        """The game is closed: on return the runners' earning is paid for the capped, banded time."""
        self.online = False
        cap = max(b[1] for b in OFFLINE_BANDS) * 3600.0
        s = min(seconds, cap)
        hours = int(s // 3600)
        percent = OFFLINE_BANDS[0][2]
        for first, last, p in OFFLINE_BANDS:
            if first <= hours:
                percent = p
            if last >= hours:
                break
        self.coins += self.track_rate() * s * percent / 100.0
        self.t += seconds


def fmt_time(s):
    if s < 120:
        return f"{s:.0f} s"
    if s < 7200:
        return f"{s / 60:.1f} min"
    if s < 2 * DAY:
        return f"{s / 3600:.1f} h"
    return f"{s / DAY:.1f} d"


def play(content, args):
    p = Player(content, args.seed, args.tap_rate, args.taps_for * 60.0, args.buy_window, args.upgrade_payback)
    horizon = args.days * DAY
    samples = [60, 300, 900, 1800, 3600, 2 * 3600, 4 * 3600, 8 * 3600, DAY, 2 * DAY, 4 * DAY, 7 * DAY,
               14 * DAY, 21 * DAY, 28 * DAY, 42 * DAY, 56 * DAY, 84 * DAY]
    samples = [s for s in samples if s <= horizon]
    lines = []

    def sample():
        track, idle, taps = p.rates()
        lines.append((p.t, p.play, p.coins, track + idle + taps, p.best, p.level))

    if args.profile == "continuous":
        for s in samples:
            p.run_online(s)
            if p.best >= content.top:
                break
            sample()
        if p.best < content.top:
            p.run_online(horizon)
    else:
        # First session of 45 minutes, then a 15-minute session every 6 hours.
        schedule = [(0.0, 45 * 60.0)]
        t = 6 * 3600.0
        while t < horizon:
            schedule.append((t, 15 * 60.0))
            t += 6 * 3600.0
        # Samples are taken at the end of the first session at or after each sample time.
        pending = list(samples)
        for start, length in schedule:
            if p.best >= content.top:
                break
            if start > p.t:
                p.run_offline(start - p.t)
            p.run_online(start + length)
            if pending and pending[0] <= p.t:
                sample()
                while pending and pending[0] <= p.t:
                    pending.pop(0)
    return p, lines


def report(content, p, lines, args):
    print(f"Profile: {args.profile}; taps {args.tap_rate}/s for the first {args.taps_for:g} min of each session; "
          f"seed {args.seed}")
    print()
    print("| milestone | time | play time | earning per second |")
    print("|---|---|---|---|")
    for t, playtime, text, rate in p.events:
        print(f"| {text} | {fmt_time(t)} | {fmt_time(playtime)} | {content.text(rate, 2)}/s |")
    print()
    print("| time | play time | coins | earning per second | best cat | player level |")
    print("|---|---|---|---|---|---|")
    for t, playtime, coins, rate, best, level in lines:
        print(f"| {fmt_time(t)} | {fmt_time(playtime)} | {content.text(coins)} | {content.text(rate, 2)}/s | {best} | {level} |")
    print()
    counts = ", ".join(f"{k} {v}" for k, v in p.counts.items())
    print(f"Totals: {counts}; highest upgrade count {max(p.ups)}; highest purchase count {max(p.buys)}")


def summary(content, continuous, casual):
    """Both profiles side by side: the milestone tables of the README."""
    c, k = continuous[0], casual[0]

    def when(p, key, calendar_and_play=False):
        if key not in p.first:
            return "-"
        t, playtime = p.first[key]
        return f"{fmt_time(t)} ({fmt_time(playtime)} played)" if calendar_and_play else fmt_time(t)

    def rate(p, key):
        for t, playtime, text, r in p.events:
            if p.first.get(key) == (t, playtime):
                return content.text(r, 2) + "/s"
        return "-"

    print("| milestone | non-stop play | earning then | casual play: day (time played) |")
    print("|---|---|---|---|")
    for key, text in (("box", "first box"), ("merge", "first merge"), ("upgrade", "first upgrade"),
                      ("purchase", "first purchase")):
        print(f"| {text} | {when(c, key)} | {rate(c, key)} | {when(k, key, True)} |")
    for n in range(2, content.top + 1):
        print(f"| cat level {n} | {when(c, ('cat', n))} | {rate(c, ('cat', n))} | {when(k, ('cat', n), True)} |")
    print()
    print("| player level | cells | bases | non-stop play | earning then | casual play: day (time played) |")
    print("|---|---|---|---|---|---|")
    for level in range(2, content.max_player + 1):
        key = ("player", level)
        print(f"| {level} | {content.cells[level]} | {content.bases[level]} | {when(c, key)} | {rate(c, key)} | "
              f"{when(k, key, True)} |")
    print()
    print("Non-stop play:")
    print()
    print("| time | coins | earning per second | best cat | player level |")
    print("|---|---|---|---|---|")
    for t, playtime, coins, r, best, level in continuous[1]:
        print(f"| {fmt_time(t)} | {content.text(coins)} | {content.text(r, 2)}/s | {best} | {level} |")
    for name, p in (("non-stop", c), ("casual", k)):
        counts = ", ".join(f"{v} {key}" for key, v in p.counts.items())
        print(f"\nTotals, {name}: {counts}; at most {max(p.buys)} purchases and {max(p.ups)} upgrades of one level.")
    print()


def check(content, continuous, casual):
    """The design goals. Early goals on the continuous profile (the first session is where they
    happen); the top cat on both: not before a week of non-stop play, after weeks of casual play."""
    failures = []

    def at(p, key):
        return p.first.get(key, (math.inf, math.inf))[0]

    def goal(ok, text):
        if not ok:
            failures.append(text)

    c = continuous
    goal(at(c, "box") <= BOX_SECONDS + 1e-6, f"first box after {fmt_time(at(c, 'box'))} (goal: 8 s)")
    goal(at(c, "merge") <= 60, f"first merge at {fmt_time(at(c, 'merge'))} (goal: within a minute)")
    goal(60 <= at(c, ("player", 2)) <= 180, f"player level 2 at {fmt_time(at(c, ('player', 2)))} (goal: about two minutes)")
    goal(at(c, ("cat", 10)) <= 4 * 3600, f"cat level 10 at {fmt_time(at(c, ('cat', 10)))} (goal: within a few hours)")
    goal(at(c, ("cat", content.top)) >= 7 * DAY,
         f"top cat at {fmt_time(at(c, ('cat', content.top)))} of non-stop play (goal: not before a week)")
    top = at(casual, ("cat", content.top))
    goal(14 * DAY <= top <= 70 * DAY, f"top cat at {fmt_time(top)} of casual play (goal: weeks)")
    for i in range(2, content.top + 1):
        goal(at(c, ("cat", i)) < math.inf, f"cat level {i} never reached")
    for failure in failures:
        print("GOAL NOT MET:", failure)
    if not failures:
        print("All design goals met.")
    return not failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=CONTENT, help="folder with the JSON tables (default: assets/content)")
    parser.add_argument("--profile", choices=["continuous", "casual"], default="continuous",
                        help="continuous: the game stays open; casual: 45 min, then 15 min every 6 h, offline between")
    parser.add_argument("--days", type=float, default=60, help="how long to play at most")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tap-rate", type=float, default=0.5, help="taps per second while the player is tapping")
    parser.add_argument("--taps-for", type=float, default=10, help="minutes of tapping at the start of each session")
    parser.add_argument("--buy-window", type=int, default=4, help="how many of the top coin levels the player considers")
    parser.add_argument("--upgrade-payback", type=float, default=600, help="longest payback (s) of an upgrade worth buying")
    parser.add_argument("--check", action="store_true", help="play both profiles and check the design goals")
    args = parser.parse_args()
    content = Content(args.content)
    if args.check:
        args.days = max(args.days, 90)
        runs = {}
        for profile in ("continuous", "casual"):
            args.profile = profile
            runs[profile] = play(content, args)
        print(f"Taps {args.tap_rate}/s for the first {args.taps_for:g} min of each session; seed {args.seed}.")
        print()
        summary(content, runs["continuous"], runs["casual"])
        return 0 if check(content, runs["continuous"][0], runs["casual"][0]) else 1
    report(content, *play(content, args), args)
    return 0


if __name__ == "__main__":
    sys.exit(main())

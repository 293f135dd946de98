#!/usr/bin/env python3
"""Writes the economy tables of assets/content from the design formulas below.

The tables are authored content: this script is how they were made, so that a change of one
rate regenerates every dependent number consistently. It only writes tables; how they play is
what the game's own simulator shows (`tidepool --simulate assets/sim/typical.json`, see
assets/content/README.md). Python 3 standard library only.

    python3 tools/economy/design.py            # rewrite the tables
    python3 tools/economy/design.py --print    # show the item table, write nothing
    python3 tools/economy/design.py --levelup-from /tmp/sim/no_videos.milestones.csv  # and levelup.json
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "content"))

CAT_LEVELS = 32
PLAYER_LEVELS = 40

# --- the design rates -------------------------------------------------------------------------
LAP_FIRST = 5.0          # seconds per lap of a level-1 cat ...
LAP_LAST = 3.0           # ... falling evenly to the top cat: higher cats run faster
PROFIT_FIRST = 2.0       # coins per second of a level-1 runner (an idle tick of exactly 1 coin)
PROFIT_GROWTH = 2.8      # per cat level: a merge turns two cats into 1.4 x their earning
PRICE_FIRST = 20000.0    # coins for the first level-1 cat: 10000 s of its own earning
PRICE_GROWTH = 3.5       # per cat level: prices outgrow profits by 3.5 / 2.8 = 1.25 a level
BUY_COEFFICIENT = 1.25   # each purchase of a level makes the next one 25 % dearer
UPGRADE_PAYBACK = 240.0  # seconds for the first upgrade of a level to pay for itself on one runner
UPGRADE_PROFIT = 1.10    # each upgrade adds 10 % to the level's earning ...
UPGRADE_PRICE = 1.60     # ... and makes the next upgrade 60 % dearer (payback x 1.45 each time)
EXP_GROWTH = 1.75        # experience of a merge grows 1.75 x per cat level

CAT_NAMES = [
    "Kitten", "Tabby", "Whiskers", "Mittens", "Socks", "Ginger", "Tuxedo", "Calico",
    "Marmalade", "Pouncer", "Biscuit", "Noodle", "Pudding", "Shadow", "Captain Fluff", "Sir Purrcival",
    "Duchess", "Tiger Lily", "Moonpaw", "Stormtail", "Baron Meowington", "Lady Velvet", "Thunderclaw", "Star Whisker",
    "Comet", "Nebula", "Sphinx", "Pharaoh", "Dragon Cat", "Phoenix Cat", "Cosmic Cat", "Emperor Cat",
]

# Suffixes of units 1, 2, 3 ...: the usual four, then two-letter names aa ... zz in order.
FIRST_SUFFIXES = ["K", "M", "B", "T"]
TWO_LETTER_SUFFIXES = 52  # aa ... bz: up to 1000^56 = 1e168, far past any reachable amount


def nice(x, digits=3):
    """x rounded to `digits` significant digits."""
    if x <= 0:
        return 0.0
    e = math.floor(math.log10(x)) - digits + 1
    return round(x / 10**e) * 10**e


def big(x):
    """The (mantissa, unit) pair the game's raise rule gives: mantissa at most 1 000 000 and,
    in any unit above 0, above 1000. Content must be in that form because the game compares
    amounts by unit first."""
    unit = 0
    while x > 1_000_000:
        x /= 1000.0
        unit += 1
    # Dividing by 1000 leaves float noise (146000.00000000003); 6 digits keep the designed 3.
    return float(f"{x:.6g}"), unit


def number(x):
    """A JSON number: whole values as integers, others rounded to 6 significant digits."""
    if abs(x - round(x)) < 1e-9:
        return int(round(x))
    return float(f"{x:.6g}")


def lap(n):
    return round(LAP_FIRST + (LAP_LAST - LAP_FIRST) * (n - 1) / (CAT_LEVELS - 1), 1)


def profit(n):
    return nice(PROFIT_FIRST * PROFIT_GROWTH ** (n - 1))


def price(n):
    return nice(PRICE_FIRST * PRICE_GROWTH ** (n - 1))


def upgrade_price(n):
    return nice(profit(n) * (UPGRADE_PROFIT - 1.0) * UPGRADE_PAYBACK)


def merge_exp(n):
    # Level 1 is never the result of a merge, so its experience is never paid.
    return int(round(EXP_GROWTH ** (n - 2))) if n >= 2 else 0


def items_table():
    rows = []
    for n in range(1, CAT_LEVELS + 1):
        pps, pps_unit = big(profit(n))
        cost, cost_unit = big(price(n))
        up, up_unit = big(upgrade_price(n))
        rows.append({
            "Name": CAT_NAMES[n - 1],
            "CurrencyId": "Cash",
            "Level": n,
            "PerCircleTime": lap(n),
            "ProfitPerSec": number(pps),
            "ProfitPerSecUnit": pps_unit,
            "Exp": merge_exp(n),
            "Prices": number(cost),
            "PricesUnit": cost_unit,
            "PricesUpgrade": number(up),
            "PricesUnitUpgrade": up_unit,
            "PricesCoefficient": BUY_COEFFICIENT,
            "PriceUpgradeCoefficient": UPGRADE_PRICE,
            "ProfitPerUpgradeCoefficient": UPGRADE_PROFIT,
            # Authored, read by no rule: the highest cat level from which the shop sells this
            # level for coins (the two highest reached levels are sold for diamonds).
            "BuyFromLevel": n + 2,
        })
    skins = [{"Level": n, "Skin": f"Cat-{n}"} for n in range(1, CAT_LEVELS + 1)]
    return {"items": rows, "skins": skins}


# --- player levels ----------------------------------------------------------------------------
# Cells open one per level from the 2 x 2 start to the full 4 x 5 board; a base opens every
# second level. The track never takes more than three quarters of the cells, so a full track
# still leaves five cells for boxes and merges.
def cells(level):
    if level == 1:
        return 4
    return min(20, 4 + level)  # 6 at level 2 (the first step must keep the 2 x 2 cats in play)


def bases(level):
    return min(15, 1 + level // 2)


# Level 1 needs exactly what fourteen level-1 cats give when merged up on the 2 x 2 board (the
# fifteenth fills it: 16 is the most it may ask). Later levels need 1.52 x the previous one, about
# what a cat level adds to the experience rate, so that the last player level comes shortly
# before the top cat.
LEVEL_UP_FIRST = 16
LEVEL_UP_GROWTH = 1.52


def level_up_exp(level):
    return int(nice(LEVEL_UP_FIRST * LEVEL_UP_GROWTH ** (level - 1), 2)) if level > 1 else LEVEL_UP_FIRST


def levels_table():
    rows = []
    for p in range(1, PLAYER_LEVELS + 1):
        rows.append({"Level": p, "LevelUpExp": level_up_exp(p), "MaxItem": cells(p), "MaxItemInPlay": bases(p)})
    return {"levels": rows}


# --- boxes ------------------------------------------------------------------------------------
# A timer box holds a cat well below the best one: it keeps the board busy and speeds the early
# game, but the shop carries the later game. Its mean level rises by TIMER_SLOPE per level
# reached once the best cat is past TIMER_FROM.
TIMER_FROM = 10
TIMER_SLOPE = 0.6


def timer_box_mean(best):
    return 1.0 + max(0.0, (best - TIMER_FROM) * TIMER_SLOPE)


def timer_box_row(best):
    """Weights falling off linearly within 1.5 levels of the mean (less near level 1, so that the
    spread stays symmetric and the mean holds), never above best - 1."""
    mean = timer_box_mean(best)
    spread = min(1.5, mean - 0.5)
    top = max(1, best - 1)
    weights = {}
    for level in range(max(1, math.floor(mean - spread)), math.ceil(mean + spread) + 1):
        w = max(0.0, 1.0 - abs(level - mean) / spread)
        if w > 0:
            key = min(level, top)
            weights[key] = weights.get(key, 0.0) + w
    total = sum(weights.values())
    row = [{"ItemLevel": k, "Percent": int(round(100 * w / total))} for k, w in sorted(weights.items())]
    return [d for d in row if d["Percent"] > 0]


# A reward box (missions, lucky wheel) is a real present: a cat a few levels below the best,
# never the best level itself, so it cannot skip a new-cat announcement.
REWARD_SPREAD = [(6, 20), (5, 40), (4, 30), (3, 10)]


def reward_box_row(best):
    weights = {}
    for below, w in REWARD_SPREAD:
        level = min(max(1, best - below), max(1, best - 1))
        weights[level] = weights.get(level, 0) + w
    return [{"ItemLevel": k, "Percent": weights[k]} for k in sorted(weights)]


def rewards_table():
    return {
        "RandomReward": [{"Level": L, "Details": reward_box_row(L)} for L in range(1, CAT_LEVELS + 1)],
        "RandomTouchBox": [{"Level": L, "Details": timer_box_row(L)} for L in range(1, CAT_LEVELS + 1)],
    }


# --- the shop's small tables --------------------------------------------------------------------
# Diamonds buy the two highest cat levels reached, which coins cannot: 20 + 5 per level, a day or
# two of a player's diamonds, so such a cat (half of the next level) stays a treat. Sharing a new cat pays five minutes
# of that cat's own earning (about the player's earning when the cat is first made).
DIAMOND_PRICE_BASE = 20
DIAMOND_PRICE_PER_LEVEL = 5
SHARE_SECONDS = 300.0


def shop_table():
    top = math.log(profit(CAT_LEVELS))
    detail, diamonds, share = [], [], []
    for n in range(1, CAT_LEVELS + 1):
        detail.append({"Level": n, "Name": CAT_NAMES[n - 1], "Speed": round(LAP_LAST / lap(n), 3),
                       "Earning": round(math.log(profit(n)) / top, 3)})
        diamonds.append({"Level": n, "Price": DIAMOND_PRICE_BASE + DIAMOND_PRICE_PER_LEVEL * n})
        value, unit = big(nice(profit(n) * SHARE_SECONDS))
        share.append({"Level": n, "Value": number(value), "Unit": unit})
    return {"ItemShopDetail": detail, "ItemDiamondPrices": diamonds, "ShareReward": share}


def units_table():
    names = list(FIRST_SUFFIXES)
    for i in range(TWO_LETTER_SUFFIXES):
        names.append(chr(ord("a") + i // 26) + chr(ord("a") + i % 26))
    return {"units": [{"Id": i, "Extension": s} for i, s in enumerate(names)]}


# --- level-up rewards ---------------------------------------------------------------------------
# Coins: LEVELUP_SECONDS of the earning a player has on reaching the level, read from a milestone
# table of the game's simulator (the no_videos player: no boost running), at least the first coin
# cat's price on the first level-up so that the first reward is felt. A level the run does not reach takes the last
# reached level's amount grown by the average step. Diamonds: 2 a level, 3 on every fifth.
LEVELUP_SECONDS = 120


def parse_amount(text, suffixes):
    """'$4190.65K' -> 4190650.0; None for text that is not an amount."""
    text = text.strip().lstrip("$").split("/")[0]
    digits = text.rstrip("abcdefghijklmnopqrstuvwxyzKMBT")
    try:
        value = float(digits)
    except ValueError:
        return None
    suffix = text[len(digits):]
    if not suffix:
        return value
    return value * 1000.0 ** (suffixes.index(suffix) + 1) if suffix in suffixes else None


def levelup_table(milestones_csv):
    import csv
    suffixes = [u["Extension"] for u in units_table()["units"]][0:]
    earning_at, best = {}, 0.0
    with open(milestones_csv, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            amount = parse_amount(row["earning"], suffixes) or 0.0
            # A runner called back for a merge shows a dip; the earning a level brings is the best so far.
            best = max(best, amount)
            if row["milestone"] == "player level":
                earning_at.setdefault(int(row["level"]), best)
    reached = sorted(level for level in earning_at if level >= 2 and earning_at[level] > 0)
    if len(reached) < 2:
        sys.exit(f"{milestones_csv}: fewer than two player levels with an earning")
    step = (earning_at[reached[-1]] / earning_at[reached[0]]) ** (1 / (reached[-1] - reached[0]))
    rows, previous = [], 0.0
    for level in range(2, PLAYER_LEVELS + 1):
        rate = earning_at.get(level) or earning_at[reached[-1]] * step ** (level - reached[-1])
        coins = nice(max(rate * LEVELUP_SECONDS, price(1) if level == 2 else 0.0, previous * 1.05))
        previous = coins
        value, unit = big(coins)
        rows.append({"Level": level, "diamond_reward": 3 if level % 5 == 0 else 2, "coins_reward": number(value),
                     "coins_unit_reward": unit})
    return {"_comment": "What reaching each player level pays (the level just reached). Written by tools/economy/design.py "
                        "--levelup-from: coins are two minutes of the earning the simulated no_videos player (no boost running) has on reaching "
                        "the level (the first at least the first coin cat's price), diamonds 2 a level and 3 on every fifth. "
                        "A level without a row pays the last row's reward.",
            "rewards": rows}


def write(name, table):
    path = os.path.join(CONTENT, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(table))
    print(f"wrote {os.path.relpath(path)}")


def dumps(table):
    """JSON with one row of a list per line: diffs of a retune stay readable."""
    lines = ["{"]
    keys = list(table)
    for i, key in enumerate(keys):
        value = table[key]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(value, list):
            lines.append(f"  {json.dumps(key)}: [")
            for j, row in enumerate(value):
                lines.append("    " + json.dumps(row, ensure_ascii=False) + ("," if j + 1 < len(value) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append(f"  {json.dumps(key)}: {json.dumps(value)}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--print", action="store_true", help="print the item table instead of writing files")
    parser.add_argument("--levelup-from", metavar="CSV",
                        help="also write levelup.json from a simulator milestone table (NAME.milestones.csv)")
    args = parser.parse_args()
    if args.print:
        for row in items_table()["items"]:
            print(row)
        return 0
    os.makedirs(CONTENT, exist_ok=True)
    write("items.json", items_table())
    write("levels.json", levels_table())
    write("rewards.json", rewards_table())
    write("units.json", units_table())
    write("shop.json", shop_table())
    if args.levelup_from:
        write("levelup.json", levelup_table(args.levelup_from))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Writes assets/content/levelup.json, the level-up reward table, from the economy it pays into.

Coins: two minutes of what the non-stop player of simulate.py earns when the level is reached,
rounded to 3 significant figures and written in the raised form (mantissa at most 1 000 000,
above 1000 in any unit above 0). A level the simulated player never reaches gets the last
reached level's amount grown by the average step. Diamonds: 2 a level, 3 on every fifth level.

    python3 tools/economy/levelup.py      # after any change of the tables simulate.py plays
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import simulate  # noqa: E402

SECONDS_OF_EARNING = 120


def raised(amount):
    """(mantissa, unit) with the mantissa at most 1 000 000 and 3 significant figures."""
    if amount <= 0:
        return 0, 0
    digits = 3 - int(math.floor(math.log10(amount))) - 1
    amount = round(amount, digits)
    unit = 0
    while amount > 1_000_000:
        amount /= 1000.0
        unit += 1
    amount = float(f"{amount:.3g}")
    return (int(amount) if amount == int(amount) else amount), unit


def diamonds(level):
    return 3 if level % 5 == 0 else 2


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--content", default=simulate.CONTENT)
    a = ap.parse_args()
    content = simulate.Content(a.content)
    args = argparse.Namespace(profile="continuous", days=90, seed=1, tap_rate=0.5, taps_for=10, buy_window=4,
                              upgrade_payback=600)
    player, _ = simulate.play(content, args)
    rate_at = {}
    for t, playtime, text, rate in player.events:
        for level in range(2, content.max_player + 1):
            if player.first.get(("player", level)) == (t, playtime):
                rate_at.setdefault(level, rate)
    reached = sorted(rate_at)
    step = (rate_at[reached[-1]] / rate_at[reached[0]]) ** (1 / max(1, reached[-1] - reached[0]))
    rows = []
    for level in range(2, content.max_player + 1):
        rate = rate_at.get(level) or rate_at[reached[-1]] * step ** (level - reached[-1])
        mantissa, unit = raised(rate * SECONDS_OF_EARNING)
        rows.append({"Level": level, "diamond_reward": diamonds(level), "coins_reward": mantissa, "coins_unit_reward": unit})
    doc = {"_comment": "What reaching each player level pays (the level just reached). Written by tools/economy/levelup.py: "
                       "coins are two minutes of the earning a player has on reaching the level, diamonds 2 a level and 3 on "
                       "every fifth. A level without a row pays the last row's reward.",
           "rewards": rows}
    path = os.path.join(a.content, "levelup.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{\n "_comment": %s,\n "rewards": [\n' % json.dumps(doc["_comment"]))
        f.write(",\n".join("  " + json.dumps(r) for r in rows))
        f.write("\n ]\n}\n")
    print(f"wrote {path}: {len(rows)} rows")


if __name__ == "__main__":
    main()

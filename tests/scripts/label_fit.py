"""Labels in every language: each dialog opened in each of the six languages, and no label that
best fit shrank far below the size its layout asks for. A translation too long for its place
wraps to a second line where the place has room, or is shortened; it never shrinks to a fraction
of its neighbours.

usage: label_fit.py GAME [SIZE]        Python standard library only."""

import os
import shutil
import sqlite3
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402

LANGUAGES = ["en", "fr", "de", "ru", "vi", "zh-CHS"]
# What best fit may take from a label's size before it reads as shrunk next to its neighbours.
LEAST_SHRINK = 0.75

PLAY = ([
    "wait 2", "state",
    "key B", "frames 2", "key B", "frames 2", "key B", "frames 2", "key B", "wait 0.4", "key U", "wait 0.4",
    "drag cell:0,0 cell:1,0 0.3",
    "wait 1.4", 'check /dialog "UnlockManager"', "state",
    "wait 1", "tap button:Close", "frames 3",
    'check /dialog "LevelPlayerManager"', "wait 3", "state",
    "tap button:InteractDoubleReward", "frames 3", "check /ads/showing true", "wait 1", "state",
    "wait 6", "state", "tap button:CloseAd", "wait 1.5",
    "tap button:OpenSettings", "wait 0.5", 'check /dialog "SettingManager"', "state",
    "tap button:OpenLanguage", "wait 0.5", 'check /dialog "UILanguageManager"', "state",
    "tap button:Close", "wait 0.5",
    "tap button:OpenKittyShop", "wait 0.5", 'check /dialog "ShopManager"', "state",
    "tap button:TabUpgradeShop", "wait 0.5", "state",
    "tap button:InteractClose", "wait 0.5",
    "key I", "frames 3", "check /ads/showing true", "wait 1", "state", "wait 6", "tap button:CloseAd", "wait 0.5",
    "tap button:OpenSpeedUp", "wait 0.5", 'check /dialog "SpeedUpManager"', "state", "tap button:Close", "wait 0.5",
    "tap button:InteractMoreCash", "wait 0.5", 'check /dialog "MoreCashManager"', "state",
    "tap button:InteractClose", "wait 0.5",
    "quit",
], ["--set", "hud.exp=15", "--set", "ads=always"])

MESSAGES = ([
    "wait 2.2", "state", "wait 1.2", "state", "quit",
], ["--set", "rate=1", "--set", "notice=A notice", "--set", "force=A message", "--set", "toast=A toast",
    "--set", "hud.wheel=1"])

# The dialogs of a player past the level gates, with diamonds to spend: the bonus balloon's
# dialog (a few balloons: the free-cash kind opens none), the wheel and its reward card, the daily
# quests, the boost shop, the diamond shop, the exchange and the leaderboard.
LATER_SAVE = {"PlayerLevel": 3, "PlayerLevelUnlocked": 3, "PlayerLevelRewardClaimed": 3, "PlayerDiamonds": 100}
BALLOON = ["until 40 /bonus/shown true", "tap bonus_balloon", "wait 0.5", "state", "key Escape", "wait 0.5"]
LATER = [
    "wait 2.5", *BALLOON * 3,
    "tap button:OpenWheelLucky", "wait 0.5", 'check /dialog "WheelLuckyManager"', "state",
    "tap button:DoSpinLuckyGem", "until 20 /wheel/ready_to_collect true", "state",
    "tap button:TapToGetReward", "wait 0.5", "key Escape", "wait 0.5",
    "tap button:OpenMission", "wait 0.5", 'check /dialog "UIMissionManager"', "state", "key Escape", "wait 0.5",
    "tap button:InteractBoostShop", "wait 0.5", 'check /dialog "BoostManager"', "state", "key Escape", "wait 0.5",
    "tap button:OpenDiamondsShop", "wait 0.5", 'check /dialog "DiamondManager"', "state", "key Escape", "wait 0.5",
    "tap button:OpenTradeCoca", "wait 0.5", 'check /dialog "CocaManager"', "state", "key Escape", "wait 0.5",
    "tap button:OpenSettings", "wait 0.5", "tap button:ShowLeaderBoard", "wait 0.5", 'check /dialog "UILeaderboardManager"',
    "state", "tap button:Close", "wait 0.5",
    "quit",
]

# A runner on the track, then two hours away: the welcome-back dialog.
AWAY = [
    "wait 2", "key B", "wait 0.4", "key U", "wait 0.4", "drag cell:0,0 track 0.3", "wait 2", "quit",
]
BACK = ['wait 2.5', 'check /dialog "OfflineManager"', "state", "quit"]


def write_prefs(db, values):
    with sqlite3.connect(db) as save:
        save.executemany("INSERT OR REPLACE INTO prefs(key, value) VALUES (?, ?)", list(values.items()))


# The save's dialogs: the export toast and the import to confirm on a played save, then the backup
# offered at the next start once the save is gone.
SAVE_PLAY = ["wait 2", "key B", "wait 0.4", "quit"]
SAVE_CODE = [
    "wait 2", "tap button:OpenSettings", "wait 0.5", "tap button:ExportSave", "wait 0.3", "state",
    "tap button:ImportSave", "wait 0.5", 'check /dialog "ImportConfirmDialog"', "state",
    "tap button:KeepGame", "wait 0.5", "quit",
]
SAVE_OFFER = ["wait 2.5", 'check /dialog "BackupOfferDialog"', "state", "quit"]


def save_dialogs(game, root, base, code):
    """The import to confirm and the backup offer, in one language: problems and states."""
    data = os.path.join(root, code, "save")
    problems, states = [], []
    for name, lines in (("save-play", SAVE_PLAY), ("save-code", SAVE_CODE), ("save-offer", SAVE_OFFER)):
        if name == "save-offer":
            for suffix in ("", "-wal", "-shm"):
                path = os.path.join(data, "save.db" + suffix)
                if os.path.exists(path):
                    os.remove(path)
        run = gamerun.run_game(game, data, lines, args=base, fixed_dt=False, work=os.path.join(root, code, name))
        problems += ["%s %s: %s\n%s" % (code, name, p, gamerun.tail(run.log)) for p in gamerun.run_problems(run)]
        states += run.states
    return problems, states


def shrinks(states):
    """The least shrink each label had, by the dialog it was seen in and its name."""
    found = {}
    for state in states:
        where = state.get("dialog") or "HUD"
        for name, fit in (state.get("text_fit") or {}).items():
            if (where, name) not in found or fit["shrink"] < found[(where, name)]["shrink"]:
                found[(where, name)] = fit
    return found


def shrunk(found, english):
    """Labels shrunk below LEAST_SHRINK, unless the layout shrinks the same label as much in
    English (a box smaller than its font, the same in every language)."""
    problems = []
    for (where, name), fit in sorted(found.items()):
        least = min(LEAST_SHRINK, english.get((where, name), {}).get("shrink", 1) - 0.05)
        if fit["shrink"] < least:
            problems.append("%s %s \"%s\" at %d%% of its size on %d line(s)" % (
                where, name, fit["text"], round(fit["shrink"] * 100), fit["lines"]))
    return problems


def one(game, root, size, code):
    base = ["--size", size, "--lang", code, "--fixed-dt", "0.033333"]
    problems, states = [], []
    for name, (lines, args) in (("play", PLAY), ("messages", MESSAGES)):
        data = os.path.join(root, code, name)
        run = gamerun.run_game(game, data, lines, args=base + args, fixed_dt=False, timeout=900)
        problems += ["%s %s: %s\n%s" % (code, name, p, gamerun.tail(run.log)) for p in gamerun.run_problems(run)]
        states += run.states
    data = os.path.join(root, code, "later")
    run = gamerun.run_game(game, data, ["wait 1", "quit"], args=base, fixed_dt=False)
    problems += ["%s later (start): %s" % (code, p) for p in gamerun.run_problems(run)]
    write_prefs(os.path.join(data, "save.db"), LATER_SAVE)
    run = gamerun.run_game(game, data, LATER, args=base, fixed_dt=False, work=os.path.join(root, code, "later-run"))
    problems += ["%s later: %s\n%s" % (code, p, gamerun.tail(run.log)) for p in gamerun.run_problems(run)]
    states += run.states
    data = os.path.join(root, code, "away")
    run = gamerun.run_game(game, data, AWAY, args=base, fixed_dt=False)
    problems += ["%s away: %s" % (code, p) for p in gamerun.run_problems(run)]
    run = gamerun.run_game(game, data, BACK, args=base + ["--set", "clock=7200"], fixed_dt=False, work=os.path.join(root, code, "back"))
    problems += ["%s back: %s" % (code, p) for p in gamerun.run_problems(run)]
    states += run.states
    save_problems, save_states = save_dialogs(game, root, base, code)
    return problems + save_problems, shrinks(states + save_states)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    game = os.path.abspath(sys.argv[1])
    size = sys.argv[2] if len(sys.argv) == 3 else "540x960"
    root = tempfile.mkdtemp(prefix="tidepool-label-fit-")
    with ThreadPoolExecutor(max_workers=gamerun.default_workers(False, 3)) as pool:
        results = dict(zip(LANGUAGES, pool.map(lambda c: one(game, root, size, c), LANGUAGES)))
    english = results["en"][1]
    problems = [p for code in LANGUAGES for p in results[code][0]]
    problems += ["%s: %s" % (code, p) for code in LANGUAGES for p in shrunk(results[code][1], english)]
    if problems:
        print("FAIL:\n" + "\n".join(problems) + "\n(kept in %s)" % root, file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(root, ignore_errors=True)
    print("ok: every dialog in %s at %s, no label below %d%% of its size" % (", ".join(LANGUAGES), size,
                                                                           LEAST_SHRINK * 100))


if __name__ == "__main__":
    main()

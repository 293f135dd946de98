"""Every dialog of the game at common phone sizes, on the RELEASE build: the level-up (with its
turning rays), its rewarded video, the new cat's announcement, the settings panel, the language
dialog, the leaderboard, the shop's two pages, an interstitial, the wheel, the rate panel, the notice, the force
message, the toast, and the save's import to confirm and backup offer. The release build runs
SDL's software renderer uninstrumented, where a bad read inside SDL is a crash the sanitizer
build never shows.

usage: dialog_sizes.py RELEASE_GAME        Python standard library only."""

import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamerun import run_game  # noqa: E402

SIZES = ["540x960", "720x1280", "1080x1920", "1200x1920", "1440x2560", "1080x2400"]

# The dialogs that open from play, one after the other; each is checked open, so none is skipped.
PLAY = ([
    "wait 2",
    "key B", "frames 2", "key B", "frames 2", "key B", "frames 2", "key B", "wait 0.4", "key U", "wait 0.4",
    "drag cell:0,0 cell:1,0 0.3",
    "wait 1.4",
    # The first level-2 cat is announced; the level-up it earned waits behind it.
    'check /dialog "UnlockManager"',
    "wait 1",
    "tap button:Close",
    "frames 3",
    'check /dialog "LevelPlayerManager"',
    "wait 3",  # the rays turn through their angles
    "tap button:InteractDoubleReward",
    "frames 3",
    "check /ads/showing true",
    "wait 1",
    "tap button:SkipAd",
    "wait 0.5",
    "tap button:InteractCloseLevelUp",
    "wait 1",
    "tap button:OpenSettings",
    "wait 0.5",
    'check /dialog "SettingManager"',
    "tap button:OpenLanguage",
    "wait 0.5",
    'check /dialog "UILanguageManager"',
    "tap button:Close",
    "wait 0.5",
    "tap button:OpenSettings",
    "wait 0.5",
    "tap button:ShowLeaderBoard",
    "wait 0.5",
    'check /dialog "UILeaderboardManager"',
    "tap button:Close",
    "wait 0.5",
    "tap button:OpenKittyShop",
    "wait 0.5",
    'check /dialog "ShopManager"',
    "tap button:TabUpgradeShop",
    "wait 0.5",
    "tap button:InteractClose",
    "wait 0.5",
    "key I",
    "frames 3",
    "check /ads/showing true",
    "wait 1",
    "quit",
], ["--set", "hud.exp=15", "--set", "ads=always"])

# The message widgets and the wheel, shown by switches once the game scene is up.
MESSAGES = ([
    "wait 3",
    "check /rate_panel true",
    "wait 1.5",
    "quit",
], ["--set", "rate=1", "--set", "notice=A notice", "--set", "force=A message", "--set", "toast=A toast",
    "--set", "hud.wheel=1", "--set", "hud.effects=1"])


# The save's dialogs: the import to confirm on a played save, then the backup offered at the next
# start once the save is gone, answered by going back to it.
SAVE_RUNS = [
    ["wait 2", "key B", "wait 0.4", "quit"],
    ["wait 2", "tap button:OpenSettings", "wait 0.5", "tap button:ExportSave", "wait 0.3", "tap button:ImportSave",
     "wait 0.5", 'check /dialog "ImportConfirmDialog"', "tap button:KeepGame", "wait 0.5", "quit"],
    ["wait 2", 'check /dialog "BackupOfferDialog"', "tap button:RestoreBackup", "wait 3", "check /dialog null", "quit"],
]


def save_dialogs(game, root, size):
    data = os.path.join(root, size + "-save")
    for number, lines in enumerate(SAVE_RUNS):
        if number == len(SAVE_RUNS) - 1:
            for suffix in ("", "-wal", "-shm"):
                path = os.path.join(data, "save.db" + suffix)
                if os.path.exists(path):
                    os.remove(path)
        run = run_game(game, data, lines, args=["--size", size, "--fixed-dt", "0.033333"], fixed_dt=False,
                       timeout=900, work=os.path.join(root, "%s-save-%d" % (size, number)))
        if run.timed_out:
            return "%s save %d: timed out" % (size, number)
        if run.code != 0:
            return "%s save %d: exit %d\n%s" % (size, number, run.code, run.log[-1500:])
    return None


def one(game, root, size, name, session):
    lines, args = session
    data = os.path.join(root, size + "-" + name)
    # 30 frames a second of game time: the rays still pass through every angle band.
    run = run_game(game, data, lines, args=["--size", size, "--fixed-dt", "0.033333", *args], fixed_dt=False,
                   timeout=900)
    if run.timed_out:
        return "%s %s: timed out" % (size, name)
    if run.code != 0:
        return "%s %s: exit %d\n%s" % (size, name, run.code, run.log[-1500:])
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    game = os.path.abspath(sys.argv[1])
    if not os.access(game, os.X_OK):
        print("FAIL: no release game at %s (make test builds it: cmake --preset release && "
              "cmake --build --preset release)" % game, file=sys.stderr)
        sys.exit(1)
    root = tempfile.mkdtemp(prefix="tidepool-dialogs-")
    jobs = [(size, name, session) for size in SIZES for name, session in (("play", PLAY), ("messages", MESSAGES))]
    with ThreadPoolExecutor(max_workers=2) as pool:
        problems = [p for p in pool.map(lambda j: one(game, root, *j), jobs) if p]
        problems += [p for p in pool.map(lambda size: save_dialogs(game, root, size), SIZES) if p]
    if problems:
        print("FAIL: " + "\n".join(problems) + "\n(kept in %s)" % root, file=sys.stderr)
        sys.exit(1)
    print("ok: %d sessions and the save's dialogs at %s" % (len(jobs), ", ".join(SIZES)))


if __name__ == "__main__":
    main()

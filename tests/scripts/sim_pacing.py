#!/usr/bin/env python3
"""Pacing check: each bundled player of assets/sim plays its first sessions in the simulator and
must reach each milestone of assets/sim/bands.json within its band of played seconds.

    sim_pacing.py GAME_BINARY [BANDS_JSON]"""

import csv
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    game = sys.argv[1]
    bands_file = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "assets", "sim", "bands.json")
    with open(bands_file) as f:
        bands = json.load(f)
    failures = []
    with tempfile.TemporaryDirectory() as out:
        for player, wanted in bands["players"].items():
            cmd = [game, "--simulate", os.path.join(ROOT, "assets", "sim", player + ".json"),
                   "--set", "sim.days=%s" % wanted["days"], "--set", "sim.out=" + out]
            run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1500)
            if run.returncode != 0:
                failures.append("%s: the simulation failed (exit %d):\n%s" % (player, run.returncode,
                                                                              run.stdout.decode(errors="replace")[-2000:]))
                continue
            reached = {}
            with open(os.path.join(out, player + ".milestones.csv")) as f:
                for row in csv.DictReader(f):
                    key = "%s %s" % (row["milestone"], row["level"])
                    reached.setdefault(key, float(row["played_s"]))
            for milestone, (low, high) in wanted["milestones"].items():
                at = reached.get(milestone)
                if at is None:
                    failures.append("%s: %s not reached in %s days (band %d to %d s played)" % (player, milestone, wanted["days"], low, high))
                elif not low <= at <= high:
                    failures.append("%s: %s after %.0f s played, outside its band %d to %d s" % (player, milestone, at, low, high))
                else:
                    print("%s: %s after %.0f s (band %d to %d s)" % (player, milestone, at, low, high))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

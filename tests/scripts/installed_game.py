"""The game as a player installs it: `cmake --install` into a temporary prefix and the Debian
package from `cpack` unpacked into a temporary root, each started headless from its installed
binary. Each must read its assets from its own share/tidepool (not from the source tree it was built
from), play a short script to a clean exit, and carry a valid desktop entry, icon and AppStream
metadata; the package must declare the libraries and fonts the game needs.

usage: installed_game.py RELEASE_BUILD_DIR        Python standard library only."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamerun import run_game  # noqa: E402

APP_ID = "io.github.tidepool.Tidepool"
SCRIPT = [
    "wait 2",  # the loading screen
    "key B", "frames 2", "key B", "frames 2",
    "drag cell:0,0 cell:1,0 0.3",
    "wait 1",
    "state",
    "quit",
]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def check_layout(prefix, what):
    share = os.path.join(prefix, "share")
    for rel in ["tidepool/content/items.json", "tidepool/lang/en.json", "tidepool/svg/icon/launcher.svg",
                "tidepool/sound", "applications/%s.desktop" % APP_ID,
                "icons/hicolor/scalable/apps/%s.svg" % APP_ID, "metainfo/%s.metainfo.xml" % APP_ID]:
        if not os.path.exists(os.path.join(share, rel)):
            fail("%s: share/%s is missing" % (what, rel))
    if not any(name.endswith(".wav") for name in os.listdir(os.path.join(share, "tidepool", "sound"))
               if os.path.isdir(os.path.join(share, "tidepool", "sound"))):
        fail("%s: no generated sound under share/tidepool/sound" % what)
    for tool, rel in [("desktop-file-validate", "applications/%s.desktop" % APP_ID),
                      ("appstreamcli", "metainfo/%s.metainfo.xml" % APP_ID)]:
        args = [tool, os.path.join(share, rel)] if tool == "desktop-file-validate" else \
               [tool, "validate", "--no-net", "--pedantic", os.path.join(share, rel)]
        r = subprocess.run(args, capture_output=True, text=True)
        if r.returncode != 0:
            fail("%s: %s says: %s" % (what, tool, (r.stdout + r.stderr).strip()))


def check_runs(prefix, what):
    game = os.path.join(prefix, "bin", "tidepool")
    with tempfile.TemporaryDirectory() as data:
        run = run_game(game, data, SCRIPT, timeout=300)
        if run.code != 0:
            fail("%s: the installed game exited %d: %s" % (what, run.code, run.log[-1500:]))
            return
        want = "assets from " + os.path.realpath(os.path.join(prefix, "share", "tidepool"))
        log = open(os.path.join(data, "tidepool.log"), encoding="utf-8", errors="replace").read()
        if want not in log:
            fail("%s: the game did not read its installed assets (log wants '%s')" % (what, want))
        if not run.states or not run.states[-1].get("board"):
            fail("%s: the installed game's state has no board" % what)


def main():
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        check_layout(prefix, "cmake --install")
        check_runs(prefix, "cmake --install")

        packages = os.path.join(work, "packages")
        subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", packages],
                       check=True, stdout=subprocess.DEVNULL)
        debs = [f for f in os.listdir(packages) if f.endswith(".deb")]
        if len(debs) != 1:
            fail("cpack made %s instead of one .deb" % debs)
        else:
            deb = os.path.join(packages, debs[0])
            depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True, check=True).stdout
            for needed in ["libsdl2-2.0-0", "libsdl2-image", "libsdl2-ttf", "libsdl2-mixer", "libsqlite3", "fonts-comfortaa", "fonts-manrope", "fonts-quicksand"]:
                if needed not in depends:
                    fail("the package does not depend on %s (Depends: %s)" % (needed, depends.strip()))
            root = os.path.join(work, "root")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            check_layout(os.path.join(root, "usr"), "the Debian package")
            check_runs(os.path.join(root, "usr"), "the Debian package")
    if failures:
        sys.exit(1)
    print("installed game: ok")


if __name__ == "__main__":
    main()

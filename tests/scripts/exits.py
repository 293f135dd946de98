"""Every way out of a running game passes the pause step and a defined teardown: the script's
`quit`, SIGTERM, SIGINT (headless), and on an X server (Xvfb) a closed window, a window
destroyed by another client, the connection cut (as at logout) and the server gone. Each run
moves the device clock a day on before it is ended; the last-online stamp in the save must show
that day, the exit must be clean (no crash, no sanitizer report) and the save must start again.

usage: exits.py GAME [--long]   (the long mode ends runs at random moments, many times)
Needs Xvfb and xdotool (scripts/install-deps.sh); Python standard library only."""

import ctypes
import ctypes.util
import datetime
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamerun import SANITIZER, game_env  # noqa: E402

DAY = 86400
READY_TIMEOUT = 120  # a start under sanitizers on a loaded machine
STAMP_FORMAT = "%m/%d/%Y %H:%M:%S"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def stamp(data_dir):
    db = os.path.join(data_dir, "save.db")
    with sqlite3.connect(db) as c:
        row = c.execute("SELECT value FROM prefs WHERE key = 'PlayerTimeOnline'").fetchone()
    return row[0] if row else None


def set_old_stamp(data_dir):
    with sqlite3.connect(os.path.join(data_dir, "save.db")) as c:
        c.execute("UPDATE prefs SET value = '01/01/2000 00:00:00' WHERE key = 'PlayerTimeOnline'")


class Xlib:
    """The few Xlib calls a second client needs to close or destroy the game's window."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.d = self.x.XOpenDisplay(display.encode())
        if not self.d:
            fail("cannot open the display " + display)

    def close_window(self, window):
        # A ClientMessage WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager's close button sends.
        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
        e = ClientMessage()
        e.type = 33  # ClientMessage
        e.window = window
        e.message_type = self.x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        e.format = 32
        e.l[0] = self.x.XInternAtom(self.d, b"WM_DELETE_WINDOW", 0)
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(e))
        self.x.XFlush(self.d)

    def destroy_window(self, window):
        self.x.XDestroyWindow(self.d, window)
        self.x.XFlush(self.d)

    def __del__(self):
        if getattr(self, "d", None):
            self.x.XCloseDisplay(self.d)


class Xserver:
    """An Xvfb of its own; it picks a free display number itself (-displayfd), so parallel checks
    never share one."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1080x1920x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number.isdigit():
            self.stop()
            fail("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=20)


def game_window(display, pid):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        p = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=dict(os.environ, DISPLAY=display),
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        ids = p.stdout.split()
        if ids:
            return int(ids[-1])
        time.sleep(0.1)
    fail("the game's window did not appear on " + display)


def start(game, data_dir, work, windowed_display=None, settle=0.0):
    """Starts the game on a script that moves the clock a day on, says so with a file, then idles."""
    ready = os.path.join(work, "ready.json")
    if os.path.exists(ready):
        os.remove(ready)
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("wait 2\nclock +%d\nstate %s\nwait %.2f\nwait 600\n" % (DAY, ready, settle))
    env = game_env()
    cmd = [game, "--data-dir", data_dir, "--script", script, "--seed", "1"]
    if windowed_display:
        env.pop("SDL_VIDEODRIVER", None)
        env["DISPLAY"] = windowed_display
        # The GL driver and the desktop bus keep allocations of their own after a window closes;
        # use-after-free and the like are still reported.
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"] + ":detect_leaks=0"
    else:
        cmd.append("--headless")
    log = open(os.path.join(work, "game.log"), "w")
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + READY_TIMEOUT
    while not os.path.exists(ready):
        if proc.poll() is not None:
            fail("the game ended before it was ready (exit %d): %s" % (proc.returncode, read_log(work)[-2000:]))
        if time.monotonic() > deadline:
            proc.kill()
            fail("the game was not ready within %d s" % READY_TIMEOUT)
        time.sleep(0.05)
    return proc


def read_log(work):
    with open(os.path.join(work, "game.log"), errors="replace") as f:
        return f.read()


def finish(proc, work, what, codes):
    try:
        code = proc.wait(timeout=120)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail(what + ": the game did not end")
    log = read_log(work)
    m = SANITIZER.search(log)
    if m:
        fail(what + ": sanitizer report:\n" + log[max(0, m.start() - 300):m.start() + 2500])
    if code not in codes:
        fail("%s: exit %d, expected %s\n%s" % (what, code, codes, log[-2000:]))
    return log


def check_stamp(data_dir, what):
    value = stamp(data_dir)
    if value is None:
        fail(what + ": no last-online stamp in the save")
    written = datetime.datetime.strptime(value, STAMP_FORMAT).replace(tzinfo=datetime.timezone.utc)
    expected = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=DAY)
    if abs((written - expected).total_seconds()) > 600:
        fail("%s: the last-online stamp is %s, not the moved clock's now (about %s): the pause step did not run"
             % (what, value, expected.strftime(STAMP_FORMAT)))


def starts_again(game, data_dir, work, what):
    script = os.path.join(work, "again.txt")
    with open(script, "w") as f:
        f.write("wait 1\nquit\n")
    p = subprocess.run([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data_dir, "--script", script],
                       env=game_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=180)
    out = p.stdout.decode("utf-8", "replace")
    if p.returncode != 0 or SANITIZER.search(out):
        fail("%s: the save does not start again (exit %d): %s" % (what, p.returncode, out[-2000:]))


def headless_way(game, root, name, end, codes, settle=0.0):
    work = os.path.join(root, name)
    data = os.path.join(work, "data")
    os.makedirs(work)
    proc = start(game, data, work, settle=settle)
    end(proc, work)
    finish(proc, work, name, codes)
    check_stamp(data, name)
    starts_again(game, data, work, name)


def windowed_way(game, root, name, end, codes, settle=0.0):
    work = os.path.join(root, name)
    data = os.path.join(work, "data")
    os.makedirs(work)
    server = Xserver()
    try:
        proc = start(game, data, work, windowed_display=server.display, settle=settle)
        window = game_window(server.display, proc.pid)
        end(proc, work, server, window)
        log = finish(proc, work, name, codes)
        if codes == (1,) and "the display was lost" not in log:
            fail(name + ": the log does not say why the game ended:\n" + log[-2000:])
    finally:
        server.stop()
    check_stamp(data, name)
    starts_again(game, data, work, name)


def script_quit(game, root, settle):
    # The script itself ends the game: a `quit` right after the clock moved.
    work = os.path.join(root, "quit")
    data = os.path.join(work, "data")
    os.makedirs(work)
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("wait 2\nclock +%d\nwait %.2f\nquit\n" % (DAY, settle))
    p = subprocess.run([game, "--headless", "--fixed-dt", "0.016667", "--data-dir", data, "--script", script],
                       env=game_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=180)
    out = p.stdout.decode("utf-8", "replace")
    if p.returncode != 0 or SANITIZER.search(out):
        fail("quit: exit %d\n%s" % (p.returncode, out[-2000:]))
    check_stamp(data, "quit")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    game = os.path.abspath(sys.argv[1])
    long_mode = "--long" in sys.argv[2:]
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            fail(tool + " is missing: run scripts/install-deps.sh")
    rng = random.Random(13)
    rounds = 8 if long_mode else 1
    root = tempfile.mkdtemp(prefix="tidepool-exits-")

    def by_signal(number):
        return lambda proc, work: proc.send_signal(number)

    def close(proc, work, server, window):
        Xlib(server.display).close_window(window)

    def destroy(proc, work, server, window):
        Xlib(server.display).destroy_window(window)

    def cut(proc, work, server, window):
        subprocess.run(["xdotool", "windowkill", str(window)], env=dict(os.environ, DISPLAY=server.display), check=True)

    def server_gone(proc, work, server, window):
        server.stop()

    ways = [
        ("sigterm", headless_way, by_signal(signal.SIGTERM), (0,)),
        ("sigint", headless_way, by_signal(signal.SIGINT), (0,)),
        ("window-closed", windowed_way, close, (0,)),
        ("window-destroyed", windowed_way, destroy, (1,)),
        ("connection-cut", windowed_way, cut, (1,)),
        ("server-gone", windowed_way, server_gone, (1,)),
    ]
    t0 = time.monotonic()
    count = 0
    for r in range(rounds):
        # The first round ends each run at once; later ones at a random moment of play.
        settle = 0.0 if r == 0 else rng.uniform(0, 3)
        script_quit(game, os.path.join(root, "r%d" % r), settle)
        count += 1
        for name, way, end, codes in ways:
            way(game, os.path.join(root, "r%d" % r), name, end, codes, settle)
            count += 1
    shutil.rmtree(root, ignore_errors=True)
    print("ok: %d ways out in %.0f s" % (count, time.monotonic() - t0))


if __name__ == "__main__":
    main()

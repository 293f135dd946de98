"""Screenshots of the game's screens at phone sizes, and a pixel-for-pixel comparison of two such
folders: for changes to drawing that must not change what the player sees.

usage: screens.py shoot GAME FOLDER [--cache DIR] [SIZE ...]   (default sizes 540x960 and 1080x1920)
       screens.py compare FOLDER_A FOLDER_B      (exit 1 when a picture differs or is missing)

Each session runs headless on a fixed step, a fixed seed and the steps' calendar, so two runs of
one build give the same pictures. --cache keeps the rasterised pictures in DIR (shared by the
runs, and by two builds of one rasteriser) instead of a fresh folder per session. Python standard library only."""

import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

SIZES = ["540x960", "1080x1920"]

# (name, script lines with {shot} standing for the next picture's path, extra arguments)
SESSIONS = [
    ("play", [
        "frames 1", "shot loading_first", "wait 0.6", "shot loading",
        "wait 2", "shot board_fresh",
        "key B", "frames 2", "key B", "frames 2", "key B", "frames 2", "key B", "wait 0.4", "shot boxes",
        "key U", "wait 0.4", "shot cats",
        "drag cell:0,0 cell:1,0 0.3",
        "wait 1.4", "shot unlock",
        'check /dialog "UnlockManager"',
        "wait 1", "tap button:Close", "frames 3", "wait 1", "shot level_up", "wait 2",
        'check /dialog "LevelPlayerManager"',
        "tap button:InteractCloseLevelUp", "wait 1", "shot board_after",
        "drag cell:1,0 track 0.3", "wait 2", "shot runner",
        "tap button:OpenSettings", "wait 0.5", "shot settings",
        "tap button:OpenLanguage", "wait 0.5", "shot language",
        "tap button:Close", "wait 0.5",
        "tap button:OpenSettings", "wait 0.5", "tap button:ShowLeaderBoard", "wait 0.5", "shot leaderboard",
        "tap button:Close", "wait 0.5",
        "tap button:OpenKittyShop", "wait 0.5", "shot shop",
        "tap button:TabUpgradeShop", "wait 0.5", "shot shop_upgrades",
        "tap button:InteractClose", "wait 3", "shot board_later",
        "quit",
    ], ["--set", "hud.exp=15"]),
    ("messages", [
        "wait 3", "shot messages", "wait 1.5", "shot messages_later", "quit",
    ], ["--set", "rate=1", "--set", "notice=A notice", "--set", "force=A message", "--set", "toast=A toast",
        "--set", "hud.wheel=1", "--set", "hud.effects=1"]),
    ("french", [
        "wait 3", "shot board", "tap button:OpenSettings", "wait 0.5", "shot settings", "quit",
    ], ["--lang", "fr"]),
]


def script_text(lines, folder, prefix):
    out = []
    for line in lines:
        if line.startswith("shot "):
            out.append("screenshot " + os.path.join(folder, prefix + "_" + line[5:] + ".png"))
        else:
            out.append(line)
    return "\n".join(out) + "\n"


def shoot_one(game, folder, size, session, cache):
    name, lines, args = session
    with tempfile.TemporaryDirectory(prefix="tidepool-screens-") as tmp:
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write(script_text(lines, folder, size + "_" + name))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANG="C.UTF-8",
                   XDG_CACHE_HOME=cache or os.path.join(tmp, "cache"))
        for key in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(key, None)
        cmd = [game, "--headless", "--size", size, "--fixed-dt", "0.016667", "--seed", "7", "--reset",
               "--data-dir", os.path.join(tmp, "data"), "--set", "calendar=steps",
               "--set", "remote=" + os.path.join(tmp, "no-remote.json"), "--script", script] + args
        run = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            return "%s %s: exit %d\n%s" % (size, name, run.returncode, run.stderr[-2000:])
    return None


def shoot(game, folder, args):
    cache = None
    if args[:1] == ["--cache"] and len(args) >= 2:
        cache, args = os.path.abspath(args[1]), args[2:]
    sizes = args or SIZES
    os.makedirs(folder, exist_ok=True)
    folder = os.path.abspath(folder)
    if cache:  # one session first, so that the others read what it rasterised
        first = shoot_one(game, folder, sizes[0], SESSIONS[0], cache)
        if first:
            print(first, file=sys.stderr)
            return 1
    jobs = [(size, s) for size in sizes for s in SESSIONS]
    with ThreadPoolExecutor(max_workers=4) as pool:
        failures = [f for f in pool.map(lambda j: shoot_one(game, folder, j[0], j[1], cache), jobs) if f]
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


def png_chunks(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB(A) PNGs without interlacing are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    return width, height, channels, zlib.decompress(b"".join(idat))


def read_png(path):
    """8-bit RGB or RGBA, not interlaced (what the game writes): (width, height, channels, rows)."""
    width, height, channels, raw = png_chunks(path)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def difference(a, b):
    """None when equal, else a line saying how they differ."""
    if png_chunks(a) == png_chunks(b):
        return None  # the same rows, filtered the same way
    wa, ha, ca, ra = read_png(a)
    wb, hb, cb, rb = read_png(b)
    if (wa, ha, ca) != (wb, hb, cb):
        return "size %dx%dx%d against %dx%dx%d" % (wa, ha, ca, wb, hb, cb)
    count, worst, box = 0, 0, None
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            pa, pb = ra[y][x * ca:(x + 1) * ca], rb[y][x * ca:(x + 1) * ca]
            if pa != pb:
                count += 1
                worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if count == 0:
        return None
    return "%d pixels differ (at most %d per channel) within x %d..%d, y %d..%d" % (count, worst, box[0], box[2], box[1], box[3])


def compare(fa, fb):
    names = sorted(set(n for n in os.listdir(fa) if n.endswith(".png")) | set(n for n in os.listdir(fb) if n.endswith(".png")))
    bad = 0
    for name in names:
        pa, pb = os.path.join(fa, name), os.path.join(fb, name)
        if not os.path.exists(pa) or not os.path.exists(pb):
            print("%s: only in %s" % (name, fa if os.path.exists(pa) else fb))
            bad += 1
            continue
        why = difference(pa, pb)
        if why:
            print("%s: %s" % (name, why))
            bad += 1
    print("%d pictures, %d differ" % (len(names), bad))
    return 1 if bad else 0


def main(argv):
    if len(argv) >= 3 and argv[0] == "shoot":
        return shoot(argv[1], argv[2], argv[3:])
    if len(argv) == 3 and argv[0] == "compare":
        return compare(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

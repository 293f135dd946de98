#!/usr/bin/env python3
"""Dev-only previews of the cat figures: poses a skin at an animation time with the figure
format's maths, composes it into one SVG and rasterises contact sheets with rsvg-convert
(apt-get install librsvg2-bin). Nothing here is needed by the build or the tests.

    python3 tools/catgen/preview.py [--out /tmp/catart] [--sheet NAME ...]
    python3 tools/catgen/preview.py --one Cat-7 idle-3 1.25 [--hat 2] [--glasses 1]

Sheets: skins (all 32, large), small (all 32 at board-cell size), idles (frames of every
idle), run (run frames for several skins), accessories (hats and glasses on several skins),
features (the level features close up)."""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pose  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

_cache = {}
_uid = [0]
NSVG = {"dir": None}   # when set: compose the engine's own rasters (nsvg_raster output) instead


def load_set(skin):
    n = int(skin.split("-")[1])
    name = "cats-a" if n <= 16 else "cats-b"
    if name not in _cache:
        with open(os.path.join(ASSETS, "skeleton", name + ".json")) as f:
            _cache[name] = json.load(f)
    return _cache[name]


def inline_svg(rel, w, h):
    """The picture file as a nested <svg> of w x h, with its ids made unique in the sheet."""
    if NSVG["dir"]:
        return f'<image href="{NSVG["dir"]}/{rel}.png" width="{w}" height="{h}" preserveAspectRatio="none"/>'

    with open(os.path.join(ASSETS, rel)) as f:
        text = f.read()
    m = re.search(r"<svg[^>]*viewBox=\"([^\"]+)\"[^>]*>(.*)</svg>", text, re.S)
    vb, body = m.group(1), m.group(2)
    _uid[0] += 1
    p = f"u{_uid[0]}"
    body = re.sub(r'id="([^"]+)"', lambda mm: f'id="{p}{mm.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda mm: f"url(#{p}{mm.group(1)})", body)
    return f'<svg width="{w}" height="{h}" viewBox="{vb}" overflow="visible">{body}</svg>'


def mat(m):
    return "matrix(" + " ".join(f"{v:.5f}" for v in m) + ")"


def picture_at(m, rel, w, h, tint="ffffffff"):
    """SVG for a picture of w x h centred on the figure-space transform m."""
    flip = (1.0, 0.0, 0.0, -1.0, -w / 2, h / 2)   # picture pixels (y down) -> attachment space (y up)
    full = pose.compose(m, flip)
    attrs = ""
    if tint.lower() != "ffffffff":
        r, g, b, a = (int(tint[i:i + 2], 16) / 255 for i in range(0, 8, 2))
        _uid[0] += 1
        fid = f"t{_uid[0]}"
        attrs = f' filter="url(#{fid})"'
        filt = (f'<filter id="{fid}"><feColorMatrix type="matrix" values="{r:.3f} 0 0 0 0 0 {g:.3f} 0 0 0 '
                f'0 0 {b:.3f} 0 0 0 0 0 {a:.3f} 0"/></filter>')
    else:
        filt = ""
    return f'{filt}<g transform="{mat(full)}"{attrs}>{inline_svg(rel, w, h)}</g>'


def figure(skin, anim, t, hat=None, glasses=None, tint="ffffffff"):
    """The posed figure in figure space (y up), as SVG elements."""
    data = load_set(skin)
    world, slots = pose.pose(data, anim, t)
    skin_data = data["skins"].get(skin, {})
    default = data["skins"]["default"]
    out = []
    for s in data["slots"]:
        name = s["name"]
        att_name, col = slots[name]
        if not att_name:
            continue
        att = skin_data.get(name, {}).get(att_name) or default.get(name, {}).get(att_name)
        if not att:
            continue
        m = pose.attachment_matrix(world[s["bone"]], att)
        out.append(picture_at(m, att["image"], att["width"], att["height"], multiply(col, tint)))
    for kind, acc in (("glasses", glasses), ("hat", hat)):
        if acc is None:
            continue
        rel = f"svg/accessories/{kind}-{acc}.svg"
        w, h = svg_size(rel)
        out.append(picture_at(world[kind], rel, w, h, tint))
    return "".join(out)


def multiply(a, b):
    return "".join("%02x" % round(int(a[i:i + 2], 16) * int(b[i:i + 2], 16) / 255) for i in range(0, 8, 2))


def svg_size(rel):
    with open(os.path.join(ASSETS, rel)) as f:
        head = f.read(300)
    w = float(re.search(r'width="([\d.]+)"', head).group(1))
    h = float(re.search(r'height="([\d.]+)"', head).group(1))
    return w, h


# ---- sheets ----------------------------------------------------------------------------------------
FIG_X0, FIG_X1, FIG_Y0, FIG_Y1 = -150, 160, -25, 305   # figure-space area of one cell


class Sheet:
    def __init__(self, cols, cell_px, label_px=18, bg="#f3efe2"):
        self.cols = cols
        self.cell = cell_px
        self.label = label_px
        self.items = []
        self.bg = bg

    def add(self, svg_figure, label=""):
        self.items.append((svg_figure, label))

    def render(self, path):
        rows = (len(self.items) + self.cols - 1) // self.cols
        cw = self.cell
        ch = self.cell * (FIG_Y1 - FIG_Y0) / (FIG_X1 - FIG_X0) + self.label
        W, H = round(cw * self.cols), round(ch * rows)
        s = cw / (FIG_X1 - FIG_X0)
        parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
                 f'<rect width="{W}" height="{H}" fill="{self.bg}"/>']
        for i, (fig, label) in enumerate(self.items):
            cx, cy = (i % self.cols) * cw, (i // self.cols) * ch
            # Figure space -> cell: x right, y flipped, ground line near the bottom.
            m = (s, 0, 0, -s, cx - FIG_X0 * s, cy + FIG_Y1 * s)
            parts.append(f'<rect x="{cx + 3}" y="{cy + 3}" width="{cw - 6}" height="{ch - 6}" rx="12" '
                         f'fill="#fbf8ee" stroke="#e2dccb" stroke-width="2"/>')
            parts.append(f'<g transform="{mat(m)}">{fig}</g>')
            if label:
                parts.append(f'<text x="{cx + cw / 2}" y="{cy + ch - 6}" font-family="DejaVu Sans" '
                             f'font-size="{self.label * 0.75}" text-anchor="middle" fill="#4a2c22">{label}</text>')
        parts.append("</svg>")
        svg_path = path[:-4] + ".svg"
        with open(svg_path, "w") as f:
            f.write("\n".join(parts))
        subprocess.run(["rsvg-convert", "-o", path, svg_path], check=True)
        print("wrote", path)


def skin_names():
    return [f"Cat-{i}" for i in range(1, 33)]


def coat_name(skin):
    import skins
    return skins.COATS[int(skin.split("-")[1]) - 1]["name"]


def sheet_skins(out, anim="idle-1", t=0.0, cell=300, name="skins", which=None, cols=8):
    sh = Sheet(cols, cell)
    for s in which or skin_names():
        sh.add(figure(s, anim, t), f"{s} {coat_name(s)}")
    sh.render(os.path.join(out, name + ".png"))


def sheet_small(out):
    # A board cell shows a figure about 200 reference px tall; on a 1080-wide phone that is
    # roughly 200 device px, on a small window far less. 120 px cells show the hard case.
    sh = Sheet(8, 130, label_px=14)
    for s in skin_names():
        sh.add(figure(s, "idle-1", 0.0), s)
    sh.render(os.path.join(out, "small.png"))


def anim_duration(anim, skin="Cat-1"):
    return pose.duration(load_set(skin)["animations"][anim])


def sheet_idles(out, skins_=("Cat-1", "Cat-14", "Cat-30"), frames=8, per_sheet=5):
    for skin in skins_:
        for g in range(0, 26, per_sheet):
            sh = Sheet(frames, 160, label_px=14)
            for k in range(g + 1, min(26, g + per_sheet) + 1):
                a = f"idle-{k}"
                D = anim_duration(a, skin)
                for j in range(frames):
                    t = D * j / frames
                    sh.add(figure(skin, a, t), f"{a} {t:.2f}")
            sh.render(os.path.join(out, f"idles-{skin.lower()}-{g // per_sheet + 1}.png"))


def sheet_run(out, skins_=("Cat-1", "Cat-6", "Cat-12", "Cat-19", "Cat-24", "Cat-32"), frames=8, cell=200,
              name="run"):
    sh = Sheet(frames, cell, label_px=14)
    D = anim_duration("run")
    for skin in skins_:
        for j in range(frames):
            t = D * j / frames
            sh.add(figure(skin, "run", t), f"{skin} {t:.3f}")
    sh.render(os.path.join(out, name + ".png"))


def count_accessories(kind):
    folder = os.path.join(ASSETS, "svg", "accessories")
    n = 0
    while os.path.exists(os.path.join(folder, f"{kind}-{n}.svg")):
        n += 1
    return n


def sheet_accessories(out):
    nh, ng = count_accessories("hat"), count_accessories("glasses")
    sh = Sheet(8, 220, label_px=14)
    skins_ = ["Cat-1", "Cat-3", "Cat-7", "Cat-10", "Cat-16", "Cat-20", "Cat-25", "Cat-32"]
    for i in range(max(nh, ng)):
        s = skins_[i % len(skins_)]
        sh.add(figure(s, "idle-1", 0.0, hat=i % nh if nh else None, glasses=i % ng if ng else None),
               f"{s} hat {i % nh if nh else '-'} gl {i % ng if ng else '-'}")
    # Accessories follow the head through the accessory-safe idles.
    for k, a in enumerate(["idle-3", "idle-8", "idle-9", "idle-14", "idle-16", "idle-17", "idle-20", "idle-26"]):
        s = skins_[k]
        D = anim_duration(a, s)
        for j in range(2):
            t = D * (0.3 + 0.25 * j)
            sh.add(figure(s, a, t, hat=(k + j) % nh if nh else None, glasses=(k * 3 + j) % ng if ng else None),
                   f"{s} {a} {t:.2f}")
    sh.add(figure("Cat-5", "run", 0.1, hat=1 % max(1, nh), glasses=2 % max(1, ng)), "Cat-5 run")
    sh.add(figure("Cat-29", "run", 0.3, hat=3 % max(1, nh), glasses=4 % max(1, ng)), "Cat-29 run")
    sh.render(os.path.join(out, "accessories.png"))


def sheet_acc_close(out):
    sh = Sheet(4, 300)
    skins_ = ["Cat-1", "Cat-3", "Cat-7", "Cat-10", "Cat-16", "Cat-20", "Cat-25", "Cat-32", "Cat-11", "Cat-13", "Cat-30"]
    nh, ng = count_accessories("hat"), count_accessories("glasses")
    for i in range(max(nh, ng)):
        s = skins_[i % len(skins_)]
        sh.add(figure(s, "idle-1", 0.0, hat=i if i < nh else None, glasses=i if i < ng else None), f"{s} hat {i} glasses {i}")
    sh.render(os.path.join(out, "accessories-close.png"))


POSES = [("Cat-1", "idle-5", 1.6), ("Cat-5", "idle-10", 1.5), ("Cat-7", "idle-2", 1.3), ("Cat-12", "idle-16", 1.0),
         ("Cat-16", "idle-13", 1.8), ("Cat-22", "idle-12", 0.9), ("Cat-24", "idle-9", 0.5), ("Cat-27", "idle-26", 1.5),
         ("Cat-3", "idle-4", 0.62), ("Cat-10", "idle-6", 1.0), ("Cat-18", "idle-18", 1.9), ("Cat-31", "idle-20", 1.3)]


def sheet_poses(out):
    sh = Sheet(4, 320)
    for skin, anim, t in POSES:
        sh.add(figure(skin, anim, t), f"{skin} {anim} {t}")
    sh.render(os.path.join(out, "poses.png"))


def sheet_one(out, skin, anim, t, hat, glasses, cell=700):
    sh = Sheet(1, cell)
    sh.add(figure(skin, anim, t, hat, glasses), f"{skin} {anim} {t}")
    sh.render(os.path.join(out, f"one-{skin}-{anim}-{t}.png"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default="/tmp/catart")
    ap.add_argument("--sheet", action="append")
    ap.add_argument("--one", nargs=3, metavar=("SKIN", "ANIM", "T"))
    ap.add_argument("--hat", type=int)
    ap.add_argument("--glasses", type=int)
    ap.add_argument("--nsvg", action="store_true",
                    help="compose rasters made by nsvg_raster into OUT/nsvg (what the engine draws)")
    args = ap.parse_args()
    if args.nsvg:
        NSVG["dir"] = "nsvg"
    os.makedirs(args.out, exist_ok=True)
    if args.one:
        sheet_one(args.out, args.one[0], args.one[1], float(args.one[2]), args.hat, args.glasses)
        return
    sheets = args.sheet or ["skins", "small", "idles", "poses", "run", "accessories"]
    for s in sheets:
        if s == "skins":
            sheet_skins(args.out)
            for k in range(4):
                sheet_skins(args.out, which=skin_names()[k * 8:k * 8 + 8], cols=4, name=f"skins-{k + 1}")
        elif s == "small":
            sheet_small(args.out)
        elif s == "idles":
            sheet_idles(args.out)
        elif s == "idles1":
            sheet_idles(args.out, skins_=("Cat-1",))
        elif s == "poses":
            sheet_poses(args.out)
        elif s == "run":
            sheet_run(args.out)
            sheet_run(args.out, ("Cat-1", "Cat-29"), frames=4, cell=330, name="run-close")
        elif s == "accessories":
            sheet_accessories(args.out)
            sheet_acc_close(args.out)
        else:
            sys.exit(f"unknown sheet {s}")


if __name__ == "__main__":
    main()

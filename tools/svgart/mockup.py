"""Dev-only: a mock-up of the full game screen from the real pictures and layout.json,
rendered with rsvg-convert to /tmp/uiart/mockup-*.png. Cats are stand-ins (the icon cat head)."""
import json
import os
import shutil
import subprocess
import sys

import layout as L
from svglib import ROOT, OL

OUT = "/tmp/uiart/mock"
LAY = json.load(open(os.path.join(ROOT, "..", "content", "layout.json")))


def size_of(rel):
    import re
    t = open(os.path.join(ROOT, rel)).read(400)
    return float(re.search(r'width="([\d.]+)"', t).group(1)), float(re.search(r'height="([\d.]+)"', t).group(1))


def img(rel, cx, cy, w=None, h=None, extra=""):
    sw, sh = size_of(rel)
    w = w or sw
    h = h or sh
    return '<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="svg/%s" %s/>' % (cx - w / 2, cy - h / 2, w, h, rel, extra)


def text(s, cx, cy, size, fill="#ffffff", anchor="middle", outline=True):
    st = ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round" paint-order="stroke"' % (OL, size * 0.16) if outline else ""
    return '<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-weight="bold" font-size="%d" text-anchor="%s" fill="%s"%s>%s</text>' % (
        cx, cy + size * 0.36, size, anchor, fill, st, s)


def cat_stand_in(cx, cy, size, hue=0):
    return '<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="svg/ui/button-open-kitty-shop.svg" opacity="0"/>' % (cx, cy, 1, 1) + \
        '<g transform="translate(%.1f,%.1f) scale(%.3f)"><image width="100" height="100" xlink:href="cat.svg" filter="url(#hue%d)"/></g>' % (cx - size / 2, cy - size / 2, size / 100, hue)


def cell_centre(x, y, cols, rows):
    step = L.CELL + L.CELL_GAP
    return (L.BOARD_C[0] + step * (x - (cols - 1) / 2), L.BOARD_C[1] + step * (y - (rows - 1) / 2))


def build(cols, rows, active, name, open_panel=False):
    os.makedirs(OUT, exist_ok=True)
    if os.path.exists(os.path.join(OUT, "svg")):
        shutil.rmtree(os.path.join(OUT, "svg"))
    shutil.copytree(ROOT, os.path.join(OUT, "svg"))
    import icons
    from svglib import Svg
    s = Svg(100, 100)
    s.add(icons.cat_head())
    open(os.path.join(OUT, "cat.svg"), "w").write(s.text())

    P = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1080" height="1920" viewBox="0 0 1080 1920">']
    P.append('<defs><filter id="tint"><feColorMatrix type="matrix" values="0.914 0 0 0 0  0 0.659 0 0 0  0 0 0.325 0 0  0 0 0 1 0"/></filter>')
    for i, deg in enumerate((0, 40, 160, 250, 300)):
        P.append('<filter id="hue%d"><feColorMatrix type="hueRotate" values="%d"/></filter>' % (i, deg))
    P.append('</defs>')
    P.append(img("board/background.svg", 540, 960))
    # track
    tr = LAY["track"]
    P.append(img("track/track.svg", *tr["centre_px"]))
    P.append(img("track/start-line.svg", *tr["start_line"]["centre_px"]))
    P.append(img("track/end-line.svg", *tr["end_line"]["centre_px"], extra='filter="url(#tint)"'))
    bm = tr["base_markers"]
    n, taken = 5, 3
    h, d = bm["marker_height_world"], bm["gap_world"]
    ax, ay = bm["anchor_px"]
    for i in range(n):
        local_y = (h + d) * i - (0.5 * n * h + d)
        px = ax - local_y * 100      # rotated 90 degrees: local +y points to world -x
        P.append(img("track/base-marker-%s.svg" % ("taken" if i < taken else "free"), px, ay, extra='filter="url(#tint)"'))
    bl = tr["base_label"]
    P.append(img("ui/label-plate.svg", *bl["centre_px"]))
    P.append(text("%d/%d" % (taken, n), bl["centre_px"][0], bl["centre_px"][1] - 2, 34))
    P.append(img("track/coin-pile-1.svg", *tr["coin_pile"]["centre_px"]))
    P.append(img("track/walker-1.svg", 470, L.WALKER_Y))
    # runners on the track
    wps = L.waypoints_px()
    for k, idx in enumerate((4, 11, 17)):
        x, y = wps[idx]
        if k == 1:
            P.append(img("fx/speed-trail.svg", x + 80, y, extra='transform="rotate(180 %.1f %.1f)"' % (x + 80, y)))
        P.append(img("board/piece-shadow.svg", x, y + 40, 80, 24))
        P.append(cat_stand_in(x, y - 6, 92, k + 1))
    # board
    board_items = {(0, 0): ("cat", 3), (1, 0): ("cat", 3), (2, 0): ("box", "random"), (3, 0): ("cat", 5),
                   (0, 1): ("away", 4), (1, 1): ("cat", 1), (2, 1): ("box", "reward"), (3, 1): ("cat", 12),
                   (0, 2): ("cat", 7), (1, 2): ("box", "shop")}
    for x in range(cols):
        for y in range(rows):
            if y * cols + x >= active:
                continue
            cx, cy = cell_centre(x, y, cols, rows)
            P.append(img("board/cell-tile.svg", cx, cy))
            it = board_items.get((x, y))
            if (x, y) == (1, 0):
                P.append(img("board/merge-highlight.svg", cx, cy))
            if not it:
                continue
            kind, v = it
            if kind == "cat":
                P.append(img("board/piece-shadow.svg", cx, cy + 50, 100, 30))
                P.append(cat_stand_in(cx, cy + 2, 112, v % 5))
                P.append(img("board/level-badge-%02d.svg" % v, cx - 50, cy - 50))
            elif kind == "away":
                P.append(img("board/away-marker.svg", cx, cy))
                P.append('<g opacity="0.4">' + cat_stand_in(cx, cy + 2, 112, 0) + '</g>')
                P.append(img("board/level-badge-%02d.svg" % v, cx - 50, cy - 50))
            else:
                P.append(img("board/piece-shadow.svg", cx, cy + 52, 100, 30))
                P.append(img("board/box-%s.svg" % v, cx, cy - 2))
    dh = LAY["delete_house"]
    P.append(img(dh["frames"][0], *dh["centre_px"]))
    bb = LAY["bonus_balloon"]
    P.append(img(bb["image"], *bb["centre_px"]))
    # HUD
    hud = LAY["hud"]
    P.append(img("ui/top-bar.svg", 540, 135))
    P.append(img("ui/bottom-bar.svg", 540, 1660 + 130))
    el = hud["earning_line"]
    P.append(img(el["image"], *el["centre"]))
    P.append(text("$1.25K / sec", el["centre"][0], el["centre"][1] - 2, 38))
    lb = hud["level_badge"]
    P.append(img(lb["image"], *lb["centre"]))
    P.append(text("12", lb["text_centre"][0], lb["text_centre"][1], 64))
    eb = hud["exp_bar"]
    P.append(img(eb["frame"], *eb["centre"]))
    fw, fh = size_of(eb["fill"])
    x0 = eb["centre"][0] - fw / 2
    P.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="svg/%s" preserveAspectRatio="none"/>' % (x0, eb["centre"][1] - fh / 2, fw * 0.62, fh, eb["fill"]))
    P.append(text("31/50", eb["centre"][0], eb["centre"][1] - 1, 30))
    for key, label in (("coins", "$12.5M"), ("diamonds", "48"), ("coca", "3.2K")):
        e = hud[key]
        P.append(img(e["image"], *e["centre"]))
        P.append(img(e["icon"]["image"], *e["icon"]["centre"], *e["icon"]["size"]))
        P.append(text(label, e["text_centre"][0], e["text_centre"][1], e["text_size"]))
    for bname, b in LAY["buttons"].items():
        if not b["visible"] or b["image"] == "ui/counter-plus.svg":
            continue
        cx, cy = b["centre"]
        if bname == "GetReward":
            P.append(img(b["ring_back"], cx, cy))
            # 70 % of the radial fill, drawn as a thick arc for the mock-up
            import math
            r = 230 / 2 - 15
            a = 0.7 * 2 * math.pi
            ex, ey = cx + r * math.sin(a), cy - r * math.cos(a)
            P.append('<path d="M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" fill="none" stroke="#6fcc5f" stroke-width="18" stroke-linecap="butt"/>' % (cx, cy - r, r, r, ex, ey))
        P.append(img(b["image"], cx, cy))
        if "notice_badge" in b and bname == "OpenUpgradeShop":
            P.append(img(b["notice_badge"]["image"], *b["notice_badge"]["centre"]))
    P.append(text("2:31", *LAY["buttons"]["OpenSpeedUp"]["countdown_text"]["centre"], 30))
    if open_panel:
        P.append('<rect width="1080" height="1920" fill="#3a2a20" opacity="0.55"/>')
        pn = LAY["panel"]
        P.append(img(pn["frame"], *pn["centre"]))
        P.append(img(pn["title_ribbon"]["image"], *pn["title_ribbon"]["centre"]))
        P.append(text("Shop", pn["title_ribbon"]["centre"][0], pn["title_ribbon"]["centre"][1] - 8, 52))
        P.append(img(pn["close_button"]["image"], *pn["close_button"]["centre"]))
        top = pn["centre"][1] - pn["size"][1] / 2
        P.append(img("ui/tab-active.svg", 380, top + 170))
        P.append(img("ui/tab-inactive.svg", 700, top + 170))
        P.append(text("Cats", 380, top + 176, 40, fill="#5b3a29", outline=False))
        P.append(text("Upgrades", 700, top + 176, 40, fill="#fff5df"))
        P.append(img("fx/sunshine-rays.svg", 540, top + 470, 420, 420))
        P.append(cat_stand_in(540, top + 470, 230, 2))
        P.append(img("ui/arrow-left.svg", 200, top + 470))
        P.append(img("ui/arrow-right.svg", 880, top + 470))
        P.append(text("Ginger Puff", 540, top + 660, 46, fill="#5b3a29", outline=False))
        for i, (lab, fill, v) in enumerate((("Speed", "ui/progress-fill-blue.svg", 0.4), ("Earning", "ui/progress-fill-gold.svg", 0.7))):
            y = top + 740 + i * 80
            P.append(img("ui/icon-%s.svg" % ("speed" if i == 0 else "earning"), 200, y, 64, 64))
            P.append(img("ui/progress-frame.svg", 500, y))
            fw, fh = size_of(fill)
            P.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="svg/%s" preserveAspectRatio="none"/>' % (306, y - fh / 2, fw * v, fh, fill))
        P.append(img("ui/discount-tag.svg", 820, top + 760))
        P.append(text("-5%", 835, top + 756, 32))
        P.append(img("ui/button-wide-green.svg", 330, top + 1000))
        P.append(img("ui/currency-coin.svg", 230, top + 992, 64, 64))
        P.append(text("$4.2K", 350, top + 990, 44))
        P.append(img("ui/button-wide-orange.svg", 750, top + 1000))
        P.append(img("ui/currency-diamond.svg", 650, top + 992, 64, 64))
        P.append(text("12", 770, top + 990, 44))
        P.append(img("ui/button-wide-grey.svg", 540, top + 1150))
        P.append(text("Upgrade", 540, top + 1142, 44))
    P.append("</svg>")
    p = os.path.join(OUT, name + ".svg")
    open(p, "w").write("\n".join(P))
    png = "/tmp/uiart/%s.png" % name
    subprocess.run(["rsvg-convert", "-o", png, p], check=True)
    return png


if __name__ == "__main__":
    print(build(4, 3, 10, "mockup-4x3"))
    print(build(2, 2, 4, "mockup-2x2"))
    print(build(4, 5, 20, "mockup-4x5"))
    print(build(4, 3, 10, "mockup-panel", open_panel=True))

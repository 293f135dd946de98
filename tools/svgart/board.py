"""board/: scenery, cell tiles and their overlays, the delete house, level badges, boxes."""
import math
from svglib import *
import layout as L


def flower(cx, cy, r, petal, centre=None):
    out = []
    for i in range(5):
        px, py = arc_pt(cx, cy, r * 0.9, -90 + i * 72)
        out.append(circle(px, py, r * 0.62, fill=petal, stroke=OL, sw=3))
    out.append(circle(cx, cy, r * 0.55, fill=centre or P["gold"], stroke=OL, sw=3))
    return out


def bush(cx, cy, w, base=None, shade=None):
    base = base or P["mint_d"]
    shade = shade or P["mint_dd"]
    h = w * 0.55
    d = ("M%s,%s " % (f(cx - w / 2), f(cy)) +
         "C%s,%s %s,%s %s,%s " % (f(cx - w / 2), f(cy - h * 0.7), f(cx - w * 0.3), f(cy - h), f(cx - w * 0.12), f(cy - h * 0.8)) +
         "C%s,%s %s,%s %s,%s " % (f(cx - w * 0.02), f(cy - h * 1.15), f(cx + w * 0.28), f(cy - h * 1.1), f(cx + w * 0.25), f(cy - h * 0.7)) +
         "C%s,%s %s,%s %s,%sZ" % (f(cx + w * 0.48), f(cy - h * 0.75), f(cx + w * 0.55), f(cy - h * 0.1), f(cx + w / 2), f(cy)))
    sh = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%sZ" % (
        f(cx - w * 0.46), f(cy - h * 0.15), f(cx - w * 0.2), f(cy - h * 0.35), f(cx + w * 0.2), f(cy - h * 0.35),
        f(cx + w * 0.49), f(cy - h * 0.2), f(cx + w * 0.5), f(cy), f(cx - w * 0.5), f(cy), f(cx - w * 0.46), f(cy - h * 0.15)))
    return [path(d, fill=base), path(sh, fill=shade), circle(cx - w * 0.15, cy - h * 0.72, w * 0.06, fill=P["mint_l"], opacity=0.8),
            path(d, stroke=OL, sw=4)]


def pebble(cx, cy, rx, ry, col=None):
    col = col or P["cream_d"]
    return [ellipse(cx, cy, rx, ry, fill=col, stroke=OL, sw=3), ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.3, ry * 0.22, fill="#ffffff", opacity=0.6)]


def shell(cx, cy, s, col=None):
    col = col or P["pink_l"]
    d = "M%s,%s C%s,%s %s,%s %s,%s Z" % (f(cx - s), f(cy + s * 0.5), f(cx - s * 1.1), f(cy - s * 1.1), f(cx + s * 1.1), f(cy - s * 1.1), f(cx + s), f(cy + s * 0.5))
    ribs = [path("M%s,%s L%s,%s" % (f(cx), f(cy + s * 0.45), f(cx + k * s * 0.45), f(cy - s * 0.55)), stroke=P["pink_d"], sw=2.5)
            for k in (-1.2, -0.4, 0.4, 1.2)]
    return [path(d, fill=col), ribs, path(d, stroke=OL, sw=3)]


def starfish(cx, cy, r, rot=0):
    return [path(rounded_poly_d(star_pts(cx, cy, r, r * 0.48, 5, -90 + rot), r * 0.18), fill=P["coral"], stroke=OL, sw=3),
            circle(cx, cy, r * 0.12, fill=P["coral_l"])]


def tide_pool(cx, cy, rx, ry):
    out = []
    # rocks round the rim
    for i, (a, s) in enumerate(((200, 1.0), (250, 0.8), (300, 1.1), (350, 0.7), (30, 0.9), (150, 0.8))):
        px, py = cx + rx * 1.0 * math.cos(math.radians(a)), cy + ry * 1.0 * math.sin(math.radians(a))
        out.append(pebble(px, py, 22 * s, 16 * s, P["grey_l"] if i % 2 else P["cream_d"]))
    out.append(ellipse(cx, cy, rx, ry, fill=P["water_d"]))
    out.append(ellipse(cx, cy - 5, rx - 6, ry - 8, fill=P["water"]))
    out.append(path(arc_band_d(cx, cy - 5, rx * 0.6, 200, 250, 6), stroke=P["water_l"], sw=7, opacity=0.9))
    out.append(ellipse(cx, cy, rx, ry, stroke=OL, sw=5))
    return out


def background():
    s = Svg(L.W, L.H)
    sky = s.linear([(0, "#fff3dc", 1), (0.2, "#e9f8ee", 1), (1, "#c6ecd7", 1)], 0, 0, 0, L.H)
    s.add(rect(0, 0, L.W, L.H, fill=sky))
    # soft rolling meadow bands give depth without stealing attention
    s.add(path("M0,330 C250,290 500,350 780,310 C900,295 1000,300 1080,320 V1920 H0Z", fill="#d2f1df"))
    s.add(path("M0,860 C220,820 420,880 640,850 C840,820 960,840 1080,860 V1920 H0Z", fill=P["mint"]))
    # grass patch under the racetrack
    tx, ty = L.TRACK_C
    s.add(path(rrect_d(tx - 520, ty - 262, 1040, 524, 262), fill=P["grass"]))
    s.add(path(rrect_d(tx - 520, ty - 262, 1040, 524, 262), stroke=P["grass_d"], sw=6))
    # the sandy patio that holds the board (sized for the largest board)
    bx0, by0, bw, bh = 196, 822, 688, 838
    s.add(path(rrect_d(bx0, by0 + 10, bw, bh, 70), fill=P["sand_d"]))
    s.add(path(rrect_d(bx0, by0, bw, bh, 70), fill=P["sand"]))
    s.add(path(rrect_d(bx0 + 18, by0 + 16, bw - 36, bh - 32, 56), stroke=P["sand_l"], sw=6, opacity=0.9))
    s.add(path(rrect_d(bx0, by0, bw, bh + 10, 70), stroke=OL, sw=5, opacity=0.35))
    # dots of texture on the sand, kept to the margins
    for x, y in ((230, 860), (850, 870), (236, 1630), (846, 1626), (215, 1240), (866, 1240)):
        s.add(circle(x, y, 4, fill=P["sand_d"]))
    # tide pools and beach bits in the quiet corners
    s.add(tide_pool(110, 1545, 70, 46))
    s.add(starfish(78, 1450, 22, 12))
    s.add(shell(160, 1420, 14))
    s.add(shell(1010, 1630, 12, P["gold_l"]))
    s.add(pebble(60, 1640, 18, 12))
    s.add(pebble(930, 1620, 14, 10, P["grey_l"]))
    # bushes and flowers beside the track ends and at the meadow edge
    s.add(bush(40, 870, 120))
    s.add(bush(1050, 880, 130))
    s.add(bush(30, 1370, 90, P["mint_d"], P["mint_dd"]))
    s.add(flower(150, 850, 11, P["pink"]), flower(935, 845, 11, P["coral_l"]), flower(48, 1000, 9, P["cream_l"]),
          flower(1040, 1010, 9, P["pink_l"]), flower(30, 1190, 9, P["gold_l"]), flower(1050, 1330, 10, P["pink"]))
    # little tufts of grass
    for x, y in ((190, 845), (880, 855), (1030, 1200), (60, 1290), (180, 1330)):
        s.add(path("M%s,%s q4,-18 8,0 q4,-22 8,0 q4,-16 8,0" % (f(x), f(y)), fill=P["mint_dd"], stroke=OL, sw=2.5))
    save("board/background.svg", s, "whole-screen scenery behind everything (meadow, grass under the track, sand patio under the board, tide pools)")


def tile(fill, lip, inner=None):
    c = L.CELL
    out = [path(rrect_d(4, 4, c - 8, c - 8, 28), fill=lip),
           path(rrect_d(4, 4, c - 8, c - 18, 28), fill=fill)]
    if inner:
        out.append(path(rrect_d(16, 14, c - 32, c - 40, 20), stroke=inner, sw=4, opacity=0.8))
    out.append(path(rrect_d(4, 4, c - 8, c - 8, 28), stroke=OL, sw=4))
    return out


def lock_icon(cx, cy, s=1.0, body=None, shade=None):
    body = body or P["gold"]
    shade = shade or P["gold_d"]
    w, h = 56 * s, 44 * s
    out = [path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - w * 0.3), f(cy - h * 0.05), f(cy - h * 0.45), f(w * 0.3), f(w * 0.3), f(cx + w * 0.3), f(cy - h * 0.45), f(cy - h * 0.05)),
                stroke=OL, sw=20 * s), path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - w * 0.3), f(cy - h * 0.05), f(cy - h * 0.45), f(w * 0.3), f(w * 0.3), f(cx + w * 0.3), f(cy - h * 0.45), f(cy - h * 0.05)),
                stroke=P["grey_l"], sw=10 * s)]
    out += shaded_rrect(cx - w / 2, cy - h * 0.1, w, h, 10 * s, body, shade, P["gold_l"] if body == P["gold"] else "#ffffff", lip=8 * s, sw=4)
    out.append(circle(cx, cy + h * 0.32, 6 * s, fill=OL))
    out.append(rect(cx - 2.5 * s, cy + h * 0.32, 5 * s, 12 * s, r=2, fill=OL))
    return out


def cells():
    c = L.CELL
    s = Svg(c, c)
    s.add(tile("#fff8e8", P["cream_d"], inner=None))
    s.add(path(rrect_d(18, 14, 40, 9, 4.5), fill="#ffffff", opacity=0.9))
    save("board/cell-tile.svg", s, "one board cell (150 px = 1.5 world units)")

    s = Svg(c, c)
    s.add(tile("#e6e2d8", P["grey"]))
    s.add(g(lock_icon(75, 70, 0.9, P["grey"], P["grey_d"]), opacity=0.85))
    save("board/cell-locked.svg", s, "a cell that is not in play yet (greyed, small lock)")

    # away marker: the cell's cat is out running; sits on the tile, under the faded cat
    s = Svg(c, c)
    s.add(path(rrect_d(4, 4, c - 8, c - 18, 28), fill=P["mint"], opacity=0.55))
    s.add(path(rrect_d(14, 12, c - 28, c - 36, 20), stroke=P["mint_dd"], sw=5, stroke_dasharray="14 10", opacity=0.9))
    # paw prints leaving towards the track (up and right)
    for (x, y, a) in ((40, 104, -30), (66, 84, -30), (92, 62, -30)):
        paw = [ellipse(0, 4, 8, 7, fill=P["mint_dd"])] + [circle(dx, -7, 3.5, fill=P["mint_dd"]) for dx in (-7, 0, 7)]
        s.add(g(paw, "translate(%d,%d) rotate(%d)" % (x, y, a), opacity=0.8))
    # small round sign with a pennant: "on the track"
    s.add(shaded_circle(118, 112, 22, P["cream_l"], P["cream_d"], lip=5, hl=False))
    s.add(path("M111,124 V98", stroke=OL, sw=4))
    s.add(path("M112,99 L130,105 L112,112Z", fill=P["coral"], stroke=OL, sw=3))
    save("board/away-marker.svg", s, "overlay on a cell whose cat is out running on the track")

    # merge highlight: a warm glow ring a little larger than the tile
    s = Svg(170, 170)
    glow = s.radial([(0, "#fff3b0", 0), (0.72, "#ffe27a", 0), (0.84, "#ffd447", 0.75), (1, "#ffd447", 0)], 85, 85, 85)
    s.add(rect(0, 0, 170, 170, fill=glow))
    s.add(path(rrect_d(9, 9, 152, 152, 34), stroke=P["gold"], sw=9))
    s.add(path(rrect_d(9, 9, 152, 152, 34), stroke="#fff6c8", sw=3))
    for x, y in ((20, 20), (150, 20), (150, 150), (20, 150)):
        s.add(path(star_d(x, y, 12, 4, 4, -90), fill="#ffffff", stroke=P["gold_d"], sw=2))
    save("board/merge-highlight.svg", s, "glow round a cell whose cat has the dragged cat's level (170 px, centred on the cell)")

    # soft shadow under pieces
    s = Svg(120, 36)
    sh = s.radial([(0, OL, 0.35), (0.7, OL, 0.18), (1, OL, 0)], 0, 0, 60)
    s.add(g([circle(0, 0, 60, fill=sh)], "translate(60,18) scale(1,0.3)"))
    save("board/piece-shadow.svg", s, "soft ground shadow under a cat or box on a cell")


def house(frame):
    s = Svg(170, 190)
    # ground shadow
    s.add(ellipse(85, 178, 72, 10, fill=OL, opacity=0.18))
    # walls
    s.add(shaded_rrect(28, 78, 114, 98, 14, P["cream"], P["cream_d"], lip=12, sw=0, hl=False))
    s.add(path(rrect_d(28, 78, 114, 98, 14), stroke=OL, sw=5))
    # roof
    roof = "M10,92 Q8,84 16,78 L76,26 Q85,18 94,26 L154,78 Q162,84 160,92 Q158,100 148,98 L22,98 Q12,100 10,92Z"
    s.add(path(roof, fill=P["coral"]))
    s.add(path("M18,96 L152,96 Q160,95 159,88 L150,82 L20,82 L11,88 Q10,95 18,96Z", fill=P["coral_d"]))
    s.add(path("M40,70 L80,36", stroke=P["coral_l"], sw=7, opacity=0.9))
    s.add(path(roof, stroke=OL, sw=5))
    # chimney
    s.add(shaded_rrect(114, 34, 20, 30, 5, P["clay"], P["clay_d"], lip=6, sw=4, hl=False))
    # round window with the red "away with it" sign above the door
    s.add(shaded_circle(85, 62, 16, P["red"], P["red_d"], lip=4, hl=False))
    s.add(path("M78,55 L92,69 M92,55 L78,69", stroke="#ffffff", sw=5))
    # door: closed, ajar, open
    dx, dy, dw, dh = 58, 110, 54, 66
    arch = "M%s,%s V%s A%s,%s 0 0 1 %s,%s V%sZ" % (dx, dy + dh, dy + dw / 2, dw / 2, dw / 2, dx + dw, dy + dw / 2, dy + dh)
    if frame == "closed":
        s.add(path(arch, fill=P["clay"]))
        s.add(path("M%s,%s V%s" % (dx + dw / 2, dy + 6, dy + dh), stroke=P["clay_d"], sw=4))
        s.add(path(arch, stroke=OL, sw=5))
        s.add(circle(dx + dw - 12, dy + 42, 4.5, fill=P["gold"], stroke=OL, sw=2.5))
    else:
        s.add(path(arch, fill="#6e4532"))
        s.add(ellipse(dx + dw / 2, dy + dh - 8, dw * 0.36, 8, fill="#4e2f22"))
        if frame == "ajar":
            door = "M%s,%s V%s Q%s,%s %s,%s L%s,%s V%sZ" % (dx, dy + dh, dy + 24, dx + 4, dy + 4, dx + 24, dy + 2, dx + 30, dy + 6, dy + dh - 2)
            s.add(path(door, fill=P["clay"], stroke=OL, sw=4))
            s.add(circle(dx + 22, dy + 42, 4, fill=P["gold"], stroke=OL, sw=2.5))
        else:
            door = "M%s,%s V%s Q%s,%s %s,%s L%s,%s V%sZ" % (dx, dy + dh, dy + 26, dx - 2, dy + 10, dx - 14, dy + 8, dx - 18, dy + 12, dy + dh + 2)
            s.add(path(door, fill=P["clay_d"], stroke=OL, sw=4))
            # welcoming glow spilling out
            s.add(path("M%s,%s L%s,%s L%s,%s L%s,%sZ" % (dx + 6, dy + dh, dx + dw - 6, dy + dh, dx + dw + 14, dy + dh + 10, dx - 10, dy + dh + 10), fill=P["gold_l"], opacity=0.7))
        s.add(path(arch, stroke=OL, sw=5))
    # step
    s.add(rect(dx - 8, dy + dh - 2, dw + 16, 10, r=5, fill=P["sand_d"], stroke=OL, sw=3.5))
    return s


def delete_house():
    for i, (frame, what) in enumerate((("closed", "resting, door shut"), ("ajar", "door opening while a cat is dragged"),
                                        ("open", "door wide open, a dropped cat goes in"))):
        save("board/delete-house-%s.svg" % frame, house(frame), "delete house (drop a cat on it to remove it), frame %d: %s" % (i + 1, what))


TIERS = [("green", 4), ("teal", 8), ("blue", 12), ("purple", 16), ("pink", 20), ("coral", 24), ("orange", 28), ("gold", 32)]


def tier(level):
    for name, top in TIERS:
        if level <= top:
            return name
    return "gold"


def badge(level=None):
    s = Svg(64, 64)
    col = tier(level or 1)
    s.add(circle(32, 34, 28, fill=OL, opacity=0.2))
    s.add(shaded_circle(32, 31, 27, P[col], P[col + "_d"], P[col + "_l"], lip=6))
    if level is not None:
        t = str(level)
        s.add(digits(t, 32, 29.5, 28 if len(t) == 1 else 25, weight=17, ol=10))
    return s


def badges():
    save("board/level-badge.svg", badge(None), "blank level badge (for engine-printed numbers)")
    for lv in range(1, 33):
        save("board/level-badge-%02d.svg" % lv, badge(lv), "level badge %d (digits drawn as paths; colour by tier of four levels)" % lv)


BOXES = {
    "random": dict(body=P["clay"], shade=P["clay_d"], light=P["clay_l"], band=P["sand_l"], band_d=P["sand_d"], emblem="paw"),
    "reward": dict(body=P["pink"], shade=P["pink_d"], light=P["pink_l"], band=P["gold"], band_d=P["gold_d"], emblem="bow"),
    "shop": dict(body=P["teal"], shade=P["teal_d"], light=P["teal_l"], band=P["cream_l"], band_d=P["cream_d"], emblem="star"),
}


def box_parts(kind):
    k = BOXES[kind]
    base, lid = [], []
    # body
    base += [path(rrect_d(20, 62, 90, 58, 12), fill=k["shade"]),
             path(rrect_d(20, 62, 90, 48, 12), fill=k["body"])]
    base.append(path(rrect_d(27, 66, 8, 30, 4), fill=k["light"], opacity=0.8))
    if kind != "random":
        base += [rect(56, 62, 18, 58, fill=k["band"]), rect(68, 62, 6, 58, fill=k["band_d"])]
    else:
        base += [rect(20, 62, 90, 10, fill=k["shade"])]
        paw = [ellipse(65, 96, 11, 9, fill=k["shade"])] + [circle(65 + dx, 83 + abs(dx) * 0.18, 4.5, fill=k["shade"]) for dx in (-12, -4, 4, 12)]
        base += paw
    if kind == "shop":
        base.append(path(star_d(65, 92, 14, 6.5), fill=P["gold"], stroke=OL, sw=3, stroke_linejoin="round"))
    base.append(path(rrect_d(20, 62, 90, 58, 12), stroke=OL, sw=4))
    # lid
    lid += [path(rrect_d(12, 42, 106, 28, 10), fill=k["shade"]),
            path(rrect_d(12, 42, 106, 21, 10), fill=k["body"]),
            path(rrect_d(20, 46, 34, 6, 3), fill=k["light"], opacity=0.9)]
    if kind != "random":
        lid += [rect(54, 42, 22, 28, fill=k["band"]), rect(68, 42, 8, 28, fill=k["band_d"])]
    else:
        lid += [rect(57, 42, 16, 28, fill=k["band"]), rect(66, 42, 7, 28, fill=k["band_d"])]
    lid.append(path(rrect_d(12, 42, 106, 28, 10), stroke=OL, sw=4))
    if kind == "reward":
        loopl = "M65,42 C50,20 28,24 34,36 C38,44 54,44 65,42Z"
        loopr = "M65,42 C80,20 102,24 96,36 C92,44 76,44 65,42Z"
        lid += [path(loopl, fill=P["gold"], stroke=OL, sw=4), path(loopr, fill=P["gold"], stroke=OL, sw=4),
                path("M44,33 C50,30 56,34 60,39", stroke=P["gold_d"], sw=3),
                circle(65, 41, 8, fill=P["gold_d"], stroke=OL, sw=4)]
    elif kind == "shop":
        lid += [path("M65,42 C58,28 44,28 46,36 C48,42 58,42 65,42Z", fill=P["cream_l"], stroke=OL, sw=4),
                path("M65,42 C72,28 86,28 84,36 C82,42 72,42 65,42Z", fill=P["cream_l"], stroke=OL, sw=4),
                circle(65, 41, 6, fill=P["cream_d"], stroke=OL, sw=3.5)]
    return base, lid


def boxes():
    for kind, what in (("random", "timer box from the box button (BoxId RandomBox)"),
                       ("reward", "reward gift box from missions and the wheel (BoxId RewardBox)"),
                       ("shop", "box of a cat bought in the shop (BoxId ShopBox)")):
        base, lid = box_parts(kind)
        s = Svg(130, 130)
        s.add(base, lid)
        save("board/box-%s.svg" % kind, s, what + ", closed")
        s = Svg(130, 130)
        s.add(base)
        save("board/box-%s-base.svg" % kind, s, "open animation: body of the %s box (same canvas as the closed box)" % kind)
        s = Svg(130, 130)
        s.add(lid)
        save("board/box-%s-lid.svg" % kind, s, "open animation: lid of the %s box; pivot at (65, 56)" % kind)


def balloon():
    s = Svg(150, 220)
    # string and hanging gift
    s.add(path("M75,132 C68,150 82,160 75,178", stroke=OL, sw=3))
    s.add(shaded_rrect(53, 176, 44, 36, 8, P["gold"], P["gold_d"], P["gold_l"], lip=7, sw=4))
    s.add(rect(71, 176, 8, 36, fill=P["red"]))
    s.add(path(rrect_d(53, 176, 44, 36, 8), stroke=OL, sw=4))
    s.add(path("M75,177 C66,166 58,170 62,175 C64,178 70,178 75,177Z M75,177 C84,166 92,170 88,175 C86,178 80,178 75,177Z", fill=P["red"], stroke=OL, sw=3))
    # balloon
    body = "M75,10 C112,10 134,38 134,70 C134,102 106,128 75,130 C44,128 16,102 16,70 C16,38 38,10 75,10Z"
    s.add(path(body, fill=P["coral"]))
    s.add(path("M134,70 C134,102 106,128 75,130 C44,128 16,102 16,70 C30,104 120,104 134,70Z", fill=P["coral_d"]))
    s.add(path("M40,44 C46,30 58,24 68,22", stroke=P["coral_l"], sw=9))
    s.add(path(body, stroke=OL, sw=5))
    s.add(path("M67,130 L83,130 L79,138 L71,138Z", fill=P["coral_d"], stroke=OL, sw=3.5))
    save("board/bonus-balloon.svg", s, "bonus balloon floating over the play field (tap to collect)")


def build():
    background()
    cells()
    delete_house()
    badges()
    boxes()
    balloon()

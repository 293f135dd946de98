"""Icon drawings shared by the HUD, panels, rewards and effects. Each draws into a
100x100 box (centre 50,50) and is placed with a transform."""
import math
from svglib import *


def place(items, cx, cy, size):
    k = size / 100.0
    return g(items, "translate(%s,%s) scale(%s)" % (f(cx - 50 * k), f(cy - 50 * k), f(round(k, 4))))


def paw(cx, cy, s, col):
    return [ellipse(cx, cy + 3 * s, 9 * s, 7.5 * s, fill=col)] + \
           [circle(cx + dx * s, cy - 8 * s + abs(dx) * 0.22 * s, 3.8 * s, fill=col) for dx in (-10, -3.5, 3.5, 10)]


def coin():
    return [circle(50, 53, 42, fill=P["gold_d"]),
            circle(50, 48, 40, fill=P["gold"]),
            circle(50, 48, 29, fill=P["gold_l"], opacity=0.55),
            circle(50, 48, 29, stroke=P["gold_d"], sw=4),
            paw(50, 50, 1.55, P["gold_d"]),
            path(arc_band_d(50, 48, 34, 205, 250, 6), stroke="#ffffff", sw=6, opacity=0.9),
            circle(50, 50, 43, stroke=OL, sw=OL_W)]


def diamond():
    top = 30
    out = [path("M50,92 L6,40 L24,16 L76,16 L94,40Z", fill=P["gem"]),
           path("M50,92 L6,40 L94,40Z", fill=P["gem_d"]),
           path("M50,92 L30,40 L70,40Z", fill=P["gem"]),
           path("M24,16 L36,40 L50,16 L64,40 L76,16Z", fill=P["gem_l"]),
           path("M6,40 L24,16 L36,40Z", fill=P["gem"]),
           path("M94,40 L76,16 L64,40Z", fill=P["gem_d"]),
           path("M6,40 H94 M36,40 L50,92 L64,40 M24,16 L36,40 L50,16 L64,40 L76,16", stroke=OL, sw=2.5, opacity=0.45),
           path("M20,38 L28,24", stroke="#ffffff", sw=5, opacity=0.9),
           path("M50,92 L6,40 L24,16 L76,16 L94,40Z", stroke=OL, sw=OL_W)]
    return out


def fish(cx, cy, s, body, shade=None, eye=True):
    d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s L%s,%s Z" % (
        f(cx - 26 * s), f(cy), f(cx - 14 * s), f(cy - 17 * s), f(cx + 10 * s), f(cy - 17 * s), f(cx + 20 * s), f(cy - 2 * s),
        f(cx + 10 * s), f(cy + 17 * s), f(cx - 14 * s), f(cy + 17 * s), f(cx - 26 * s), f(cy),
        f(cx + 20 * s), f(cy - 2 * s), f(cx + 20 * s), f(cy - 2 * s)))
    body_d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%sZ" % (
        f(cx - 22 * s), f(cy), f(cx - 10 * s), f(cy - 16 * s), f(cx + 10 * s), f(cy - 15 * s), f(cx + 18 * s), f(cy),
        f(cx + 10 * s), f(cy + 15 * s), f(cx - 10 * s), f(cy + 16 * s), f(cx - 22 * s), f(cy))
    tail = "M%s,%s L%s,%s Q%s,%s %s,%sZ" % (f(cx + 14 * s), f(cy), f(cx + 28 * s), f(cy - 12 * s), f(cx + 24 * s), f(cy), f(cx + 28 * s), f(cy + 12 * s))
    out = [path(tail, fill=body, stroke=OL, sw=3), path(body_d, fill=body)]
    if shade:
        out.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%sZ" % (
            f(cx - 20 * s), f(cy + 4 * s), f(cx - 6 * s), f(cy + 8 * s), f(cx + 8 * s), f(cy + 7 * s), f(cx + 17 * s), f(cy + 2 * s),
            f(cx + 10 * s), f(cy + 15 * s), f(cx - 10 * s), f(cy + 16 * s), f(cx - 20 * s), f(cy + 4 * s)), fill=shade))
    out.append(path(body_d, stroke=OL, sw=3))
    if eye:
        out.append(circle(cx - 11 * s, cy - 3 * s, 3.2 * s, fill=OL))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(cx - 2 * s), f(cy - 9 * s), f(cx + 3 * s), f(cy), f(cx - 2 * s), f(cy + 9 * s)), stroke=OL, sw=2.5, opacity=0.7))
    return out


def coca_token():
    return [circle(50, 53, 42, fill=P["coral_d"]),
            circle(50, 48, 40, fill=P["coral"]),
            circle(50, 48, 30, fill=P["coral_l"], opacity=0.5),
            circle(50, 48, 30, stroke=P["coral_d"], sw=4),
            fish(48, 49, 1.15, P["cream_l"], P["cream_d"]),
            path(arc_band_d(50, 48, 35, 205, 250, 6), stroke="#ffffff", sw=6, opacity=0.9),
            circle(50, 50, 43, stroke=OL, sw=OL_W)]


def gift(body=None, shade=None, light=None, ribbon=None, ribbon_d=None):
    body, shade, light = body or P["pink"], shade or P["pink_d"], light or P["pink_l"]
    ribbon, ribbon_d = ribbon or P["gold"], ribbon_d or P["gold_d"]
    return [shaded_rrect(16, 44, 68, 48, 9, body, shade, light, lip=9, sw=0, hl=False),
            rect(44, 44, 12, 48, fill=ribbon), rect(51, 44, 5, 48, fill=ribbon_d),
            path(rrect_d(16, 44, 68, 48, 9), stroke=OL, sw=OL_W),
            shaded_rrect(10, 30, 80, 20, 7, body, shade, None, lip=6, sw=0, hl=False),
            rect(43, 30, 14, 20, fill=ribbon), rect(51, 30, 6, 20, fill=ribbon_d),
            path(rrect_d(16, 34, 22, 5, 2.5), fill=light, opacity=0.9),
            path(rrect_d(10, 30, 80, 20, 7), stroke=OL, sw=OL_W),
            path("M50,30 C38,8 20,12 26,24 C30,31 42,31 50,30Z", fill=ribbon, stroke=OL, sw=OL_W),
            path("M50,30 C62,8 80,12 74,24 C70,31 58,31 50,30Z", fill=ribbon, stroke=OL, sw=OL_W),
            circle(50, 29, 6.5, fill=ribbon_d, stroke=OL, sw=OL_W)]


def kraft_box():
    return [shaded_rrect(16, 46, 68, 46, 9, P["clay"], P["clay_d"], None, lip=9, sw=0, hl=False),
            paw(50, 70, 0.95, P["clay_d"]),
            path(rrect_d(16, 46, 68, 46, 9), stroke=OL, sw=OL_W),
            shaded_rrect(10, 30, 80, 22, 7, P["clay"], P["clay_d"], None, lip=6, sw=0, hl=False),
            rect(43, 30, 14, 22, fill=P["sand_l"]), rect(51, 30, 6, 22, fill=P["sand_d"]),
            path(rrect_d(16, 34, 22, 5, 2.5), fill=P["clay_l"], opacity=0.9),
            path(rrect_d(10, 30, 80, 22, 7), stroke=OL, sw=OL_W)]


def bolt(col=None, shade=None):
    col, shade = col or P["gold"], shade or P["gold_d"]
    d = "M58,6 L20,56 L46,56 L38,94 L80,40 L54,40 L64,6Z"
    return [path(d, fill=col), path("M46,56 L38,94 L80,40 L70,40 L44,74Z", fill=shade),
            path("M52,16 L32,46", stroke="#ffffff", sw=5, opacity=0.8), path(d, stroke=OL, sw=OL_W)]


def clock(face=None):
    face = face or P["cream_l"]
    out = shaded_circle(50, 52, 40, face, P["cream_d"], None, lip=7, sw=0, hl=False)
    out += [circle(50, 52, 40, stroke=OL, sw=OL_W)]
    for i in range(12):
        a = i * 30
        p0 = arc_pt(50, 52, 31, a)
        p1 = arc_pt(50, 52, 35 if i % 3 else 27, a)
        out.append(path("M%s,%s L%s,%s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), stroke=OL, sw=3 if i % 3 else 4))
    out += [path("M50,52 L50,28", stroke=OL, sw=5), path("M50,52 L66,60", stroke=P["coral_d"], sw=5),
            circle(50, 52, 5, fill=OL),
            path("M24,10 L12,22", stroke=OL, sw=9), path("M76,10 L88,22", stroke=OL, sw=9),
            path("M24,10 L12,22", stroke=P["coral"], sw=4), path("M76,10 L88,22", stroke=P["coral"], sw=4)]
    return out


def video():
    body = rrect_d(8, 26, 62, 50, 12)
    return [path(body, fill=P["blue"]), path(rrect_d(8, 62, 62, 14, (0, 0, 12, 12)), fill=P["blue_d"]),
            path(rrect_d(14, 31, 22, 6, 3), fill="#ffffff", opacity=0.6),
            path(body, stroke=OL, sw=OL_W),
            path("M70,44 L92,30 L92,72 L70,58Z", fill=P["blue_d"], stroke=OL, sw=OL_W),
            path("M32,38 L52,51 L32,64Z", fill="#ffffff", stroke=OL, sw=3)]


def lock():
    arc = "M30,50 V34 A20,20 0 0 1 70,34 V50"
    return [path(arc, stroke=OL, sw=20), path(arc, stroke=P["grey_l"], sw=10),
            shaded_rrect(18, 44, 64, 48, 12, P["gold"], P["gold_d"], P["gold_l"], lip=9),
            circle(50, 64, 7, fill=OL), rect(47, 64, 6, 14, r=3, fill=OL)]


def check(col=None):
    col = col or P["green"]
    return [path("M18,52 L40,74 L84,28", stroke=OL, sw=24), path("M18,52 L40,74 L84,28", stroke=col, sw=13)]


def plus(col="#ffffff"):
    return [path("M50,18 V82 M18,50 H82", stroke=OL, sw=26), path("M50,18 V82 M18,50 H82", stroke=col, sw=14)]


def cross(col="#ffffff"):
    return [path("M24,24 L76,76 M76,24 L24,76", stroke=OL, sw=26), path("M24,24 L76,76 M76,24 L24,76", stroke=col, sw=14)]


def chevron(direction, col="#ffffff"):
    d = "M60,18 L30,50 L60,82" if direction == "left" else "M40,18 L70,50 L40,82"
    return [path(d, stroke=OL, sw=28), path(d, stroke=col, sw=15)]


def up_arrow(col=None, shade=None):
    col, shade = col or P["green"], shade or P["green_d"]
    d = "M50,8 L88,50 L66,50 L66,90 L34,90 L34,50 L12,50Z"
    return [path(d, fill=col), path("M66,50 L66,90 L50,90 L50,50Z", fill=shade),
            path("M46,20 L26,42", stroke="#ffffff", sw=5, opacity=0.8), path(d, stroke=OL, sw=OL_W)]


def gear(col=None, shade=None, teeth=8):
    col, shade = col or P["grey_l"], shade or P["grey"]
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 44 if (i % 4) in (1, 2) else 33
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    d = rounded_poly_d(pts, 3)
    return [path(d, fill=col), circle(50, 56, 26, fill=shade, opacity=0.6), circle(50, 50, 26, fill=col),
            path(d, stroke=OL, sw=OL_W), circle(50, 50, 13, fill=P["cream_d"], stroke=OL, sw=OL_W),
            path(arc_band_d(50, 50, 20, 200, 250, 5), stroke="#ffffff", sw=5, opacity=0.8)]


def stall():
    out = [shaded_rrect(16, 46, 68, 44, 6, P["cream"], P["cream_d"], None, lip=8, hl=False),
           path(rrect_d(30, 60, 24, 30, (6, 6, 0, 0)), fill=P["clay"], stroke=OL, sw=3.5),
           path(rrect_d(60, 58, 16, 14, 3), fill=P["water_l"], stroke=OL, sw=3)]
    # striped awning with scalloped edge
    aw = "M8,30 L18,12 H82 L92,30 Q92,44 80,44 Q71,44 69,36 Q66,44 57,44 Q50,44 50,36 Q50,44 43,44 Q34,44 31,36 Q29,44 20,44 Q8,44 8,30Z"
    out += [path(aw, fill=P["cream_l"])]
    for x0 in (18, 50):
        out.append(path("M%s,12 H%s L%s,%s Q%s,44 %s,44 Q%s,44 %s,36 L%s,12Z" % (x0, x0 + 16, x0 + 19, 36, x0 + 17, x0 + 10, x0 + 1, x0 - 1, x0), fill=P["coral"]))
    out.append(path("M82,12 L92,30 Q92,44 80,44 Q71,44 69,36Z", fill=P["coral"]))
    out.append(path(aw, stroke=OL, sw=OL_W))
    return out


def cat_head(body=None, shade=None):
    body, shade = body or P["orange_l"], shade or P["orange"]
    head = "M20,40 L18,12 Q18,8 22,10 L40,24 Q50,21 60,24 L78,10 Q82,8 82,12 L80,40 Q90,54 84,70 Q74,90 50,90 Q26,90 16,70 Q10,54 20,40Z"
    return [path(head, fill=body),
            path("M14,62 Q20,88 50,90 Q80,88 86,62 Q76,78 50,78 Q24,78 14,62Z", fill=shade, opacity=0.6),
            path("M24,18 L36,28 L24,34Z", fill=P["pink"]), path("M76,18 L64,28 L76,34Z", fill=P["pink"]),
            path(head, stroke=OL, sw=OL_W),
            ellipse(36, 54, 6, 7.5, fill=OL), ellipse(64, 54, 6, 7.5, fill=OL),
            circle(38, 51, 2.2, fill="#ffffff"), circle(66, 51, 2.2, fill="#ffffff"),
            path("M46,64 L54,64 L50,69Z", fill=P["pink_d"], stroke=OL, sw=2.5),
            path("M50,69 Q45,75 40,72 M50,69 Q55,75 60,72", stroke=OL, sw=3),
            ellipse(26, 68, 6, 4, fill=P["pink"], opacity=0.7), ellipse(74, 68, 6, 4, fill=P["pink"], opacity=0.7)]


def price_tag():
    d = "M14,40 L40,14 H82 Q88,14 88,20 V62 L62,88 Q58,92 54,88 L14,48 Q10,44 14,40Z"
    return [path(d, fill=P["gold"]), path("M88,40 V62 L62,88 Q58,92 54,88 L40,74Z", fill=P["gold_d"]),
            path(d, stroke=OL, sw=OL_W), circle(72, 30, 7, fill=P["cream_l"], stroke=OL, sw=OL_W)]


def wheel_icon():
    cols = [P["coral"], P["gold"], P["green"], P["blue"], P["pink"], P["orange"], P["teal"], P["purple"]]
    out = [circle(50, 54, 42, fill=OL, opacity=0.25)]
    for i, c in enumerate(cols):
        out.append(path(sector_d(50, 50, 0, 40, -90 + i * 45, -45 + i * 45), fill=c))
    out += [circle(50, 50, 40, stroke=OL, sw=OL_W)]
    for i in range(8):
        p = arc_pt(50, 50, 40, -90 + i * 45)
        out.append(path("M50,50 L%s,%s" % (f(p[0]), f(p[1])), stroke=OL, sw=2.5, opacity=0.6))
    out += [circle(50, 50, 9, fill=P["cream_l"], stroke=OL, sw=OL_W),
            path("M50,22 L40,2 H60Z", fill=P["red"], stroke=OL, sw=OL_W)]
    return out


def clipboard():
    out = [shaded_rrect(16, 12, 68, 84, 10, P["clay"], P["clay_d"], None, lip=7, hl=False),
           path(rrect_d(24, 22, 52, 66, 5), fill=P["cream_l"], stroke=OL, sw=3),
           shaded_rrect(34, 6, 32, 16, 5, P["grey_l"], P["grey"], None, lip=4, hl=False)]
    for i, y in enumerate((36, 54, 72)):
        out.append(path("M48,%d H68" % y, stroke=P["grey"], sw=5))
        if i < 2:
            out.append(path("M30,%d L35,%d L43,%d" % (y, y + 5, y - 5), stroke=P["green_d"], sw=5))
        else:
            out.append(rect(30, y - 6, 12, 12, r=3, stroke=P["grey_d"], sw=3))
    return out


def banknotes():
    out = []
    for i, (dx, dy, rot) in enumerate(((-2, 14, -10), (2, 2, 6), (0, -10, -4))):
        note = [shaded_rrect(10, 32, 80, 42, 7, P["green"], P["green_d"], None, lip=6, hl=False),
                rect(16, 38, 68, 28, r=5, stroke=P["green_l"], sw=3),
                circle(50, 51, 10, fill=P["green_l"], stroke=P["green_d"], sw=3)]
        out.append(g(note, "translate(%d,%d) rotate(%d 50 50)" % (dx, dy, rot)))
    return out


def bowl_fish():
    out = fish(50, 34, 1.15, P["blue_l"], P["blue"])
    bowl = "M8,52 H92 Q90,88 50,90 Q10,88 8,52Z"
    out += [path(bowl, fill=P["coral"]), path("M8,52 H92 Q91,62 88,68 H12 Q9,62 8,52Z", fill=P["coral_l"], opacity=0.5),
            path("M14,70 Q20,88 50,90 Q80,88 86,70 Q70,80 50,80 Q30,80 14,70Z", fill=P["coral_d"]),
            path(bowl, stroke=OL, sw=OL_W), rect(4, 46, 92, 10, r=5, fill=P["coral"], stroke=OL, sw=OL_W)]
    return out


def hourglass():
    out = [rect(18, 6, 64, 12, r=6, fill=P["clay"], stroke=OL, sw=OL_W), rect(18, 82, 64, 12, r=6, fill=P["clay"], stroke=OL, sw=OL_W)]
    glass = "M26,18 H74 Q74,40 56,50 Q74,60 74,82 H26 Q26,60 44,50 Q26,40 26,18Z"
    out += [path(glass, fill=P["water_l"]), path("M34,30 H66 Q62,42 50,47 Q38,42 34,30Z", fill=P["gold"]),
            path("M32,80 Q36,64 50,60 Q64,64 68,80Z", fill=P["gold"]), path("M50,50 V62", stroke=P["gold_d"], sw=3),
            path("M32,24 Q34,36 42,42", stroke="#ffffff", sw=4, opacity=0.9), path(glass, stroke=OL, sw=OL_W)]
    return out


def fast_forward(col=None):
    col = col or P["gold"]
    d1, d2 = "M10,20 L46,50 L10,80Z", "M48,20 L84,50 L48,80Z"
    return [path(d1, fill=col, stroke=OL, sw=OL_W), path(d2, fill=col, stroke=OL, sw=OL_W)]


def exchange():
    a1 = "M20,42 A30,30 0 0 1 74,30"
    a2 = "M80,58 A30,30 0 0 1 26,70"
    return [path(a1, stroke=OL, sw=16), path(a1, stroke=P["green"], sw=7),
            path("M64,18 L86,30 L66,44Z", fill=P["green"], stroke=OL, sw=OL_W),
            path(a2, stroke=OL, sw=16), path(a2, stroke=P["blue"], sw=7),
            path("M36,82 L14,70 L34,56Z", fill=P["blue"], stroke=OL, sw=OL_W)]


def share():
    out = []
    for (x, y) in ((72, 22), (72, 78), (28, 50)):
        pass
    out += [path("M28,50 L72,22 M28,50 L72,78", stroke=OL, sw=14), path("M28,50 L72,22 M28,50 L72,78", stroke=P["cream_l"], sw=6)]
    for (x, y) in ((72, 22), (72, 78), (28, 50)):
        out += shaded_circle(x, y, 15, P["blue"], P["blue_d"], None, lip=4, hl=False)
    return out


def speaker(on=True):
    out = [path("M14,38 H32 L56,16 V84 L32,62 H14Z", fill=P["cream_l"], stroke=OL, sw=OL_W)]
    if on:
        out += [path("M66,34 Q76,50 66,66", stroke=OL, sw=10), path("M66,34 Q76,50 66,66", stroke=P["cream_l"], sw=4),
                path("M76,22 Q94,50 76,78", stroke=OL, sw=10), path("M76,22 Q94,50 76,78", stroke=P["cream_l"], sw=4)]
    return out


def note():
    return [path("M36,74 V22 L80,12 V64", stroke=OL, sw=12), path("M36,74 V22 L80,12 V64", stroke=P["cream_l"], sw=5),
            path("M36,30 L80,20", stroke=OL, sw=12),
            ellipse(26, 76, 14, 11, fill=P["cream_l"], stroke=OL, sw=OL_W), ellipse(70, 66, 14, 11, fill=P["cream_l"], stroke=OL, sw=OL_W)]


def battery():
    return [shaded_rrect(8, 28, 76, 46, 9, P["cream_l"], P["cream_d"], None, lip=6, hl=False),
            rect(84, 40, 10, 22, r=4, fill=P["cream_d"], stroke=OL, sw=OL_W),
            rect(16, 36, 20, 28, r=4, fill=P["green"]), rect(40, 36, 20, 28, r=4, fill=P["green"]),
            path("M58,18 L44,52 H58 L50,86", stroke=OL, sw=10), path("M58,18 L44,52 H58 L50,86", stroke=P["gold"], sw=4)]


def bell():
    d = "M50,12 Q74,14 74,44 V62 L84,74 H16 L26,62 V44 Q26,14 50,12Z"
    return [circle(50, 80, 9, fill=P["gold_d"], stroke=OL, sw=OL_W), path(d, fill=P["gold"]),
            path("M26,58 V62 L16,74 H84 L74,62 V58Z", fill=P["gold_d"]), path("M36,24 Q30,34 32,46", stroke="#ffffff", sw=5, opacity=0.8),
            path(d, stroke=OL, sw=OL_W), circle(50, 10, 5, fill=P["gold"], stroke=OL, sw=3)]


def globe():
    out = shaded_circle(50, 50, 40, P["water"], P["water_d"], None, lip=6, hl=False)
    out += [path("M26,30 Q38,26 42,36 Q40,46 30,48 Q22,44 26,30Z M56,22 Q70,24 76,36 Q66,40 60,34 Q54,30 56,22Z M52,58 Q66,54 72,64 Q66,80 54,80 Q50,68 52,58Z", fill=P["green"], stroke=OL, sw=2.5),
            path("M10,50 H90 M50,10 Q28,50 50,90 M50,10 Q72,50 50,90", stroke=OL, sw=2.5, opacity=0.5),
            circle(50, 50, 40, stroke=OL, sw=OL_W)]
    return out


def star(col=None, shade=None, empty=False):
    col, shade = col or P["gold"], shade or P["gold_d"]
    d = rounded_poly_d(star_pts(50, 54, 46, 21), 6)
    if empty:
        return [path(d, fill=P["grey_l"]), path(rounded_poly_d(star_pts(50, 58, 40, 18), 5), fill=P["grey"], opacity=0.5), path(d, stroke=OL, sw=OL_W)]
    return [path(d, fill=col), path("M50,54 L82,84 Q70,78 50,72 Q30,78 18,84Z", fill=shade, opacity=0.7),
            path("M34,44 L44,36", stroke="#ffffff", sw=5, opacity=0.9), path(d, stroke=OL, sw=OL_W)]


def trophy():
    cup = "M26,14 H74 V40 Q74,62 50,66 Q26,62 26,40Z"
    return [path("M26,22 Q8,22 10,36 Q12,50 30,52", stroke=OL, sw=OL_W),
            path("M74,22 Q92,22 90,36 Q88,50 70,52", stroke=OL, sw=OL_W),
            path(cup, fill=P["gold"]), path("M50,66 Q70,62 74,40 V30 Q70,58 50,60Z", fill=P["gold_d"], opacity=0.8),
            path("M36,24 V40", stroke="#ffffff", sw=5, opacity=0.9), path(cup, stroke=OL, sw=OL_W),
            rect(44, 64, 12, 14, fill=P["gold_d"], stroke=OL, sw=OL_W),
            rect(30, 76, 40, 12, r=4, fill=P["gold"], stroke=OL, sw=OL_W)]


def chat():
    d = "M14,20 H86 Q92,20 92,26 V64 Q92,70 86,70 H46 L28,86 V70 H14 Q8,70 8,64 V26 Q8,20 14,20Z"
    return [path(d, fill=P["cream_l"]), path(d, stroke=OL, sw=OL_W)] + [circle(x, 45, 6, fill=P["blue"]) for x in (32, 50, 68)]


def megaphone():
    return [path("M14,40 H30 L74,16 V84 L30,60 H14Z", fill=P["coral"], stroke=OL, sw=OL_W),
            path("M22,60 L28,82 H40 L36,60", fill=P["coral_d"], stroke=OL, sw=OL_W),
            rect(8, 38, 16, 24, r=5, fill=P["cream_l"], stroke=OL, sw=OL_W),
            path("M84,36 L92,30 M86,50 H96 M84,64 L92,70", stroke=OL, sw=5)]


def heart(col=None, shade=None):
    col, shade = col or P["red"], shade or P["red_d"]
    d = "M50,88 C20,66 8,50 8,34 C8,20 20,10 32,10 C40,10 46,14 50,22 C54,14 60,10 68,10 C80,10 92,20 92,34 C92,50 80,66 50,88Z"
    return [path(d, fill=col), path("M14,48 C24,64 36,74 50,84 C64,74 76,64 86,48 C76,66 64,76 50,88 C36,76 24,66 14,48Z", fill=shade),
            path("M20,30 C20,24 26,20 30,20", stroke="#ffffff", sw=6, opacity=0.85), path(d, stroke=OL, sw=OL_W)]

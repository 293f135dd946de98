"""track/: the racetrack picture (drawn from the same stadium as the waypoints), its lines,
base markers, coin pile and the decorative walker; writes assets/content/track.json."""
import json
import math
import os
from svglib import *
import layout as L

TW, TH = L.TRACK_IMG
OX, OY = L.TRACK_C[0] - TW / 2, L.TRACK_C[1] - TH / 2    # canvas origin of track.svg


def local(p):
    return (p[0] - OX, p[1] - OY)


def stadium_d(half_w, r):
    """Stadium centred on the track canvas centre with end radius r and half width half_w."""
    cx, cy = TW / 2, TH / 2
    st = half_w - r
    return "M%s,%s H%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%sZ" % (
        f(cx - st), f(cy - r), f(cx + st), f(r), f(r), f(cx + st), f(cy + r), f(cx - st), f(r), f(r), f(cx - st), f(cy - r))


def track_picture():
    s = Svg(TW, TH)
    hw, r, b = L.TRACK_HALF_W, L.TRACK_R, L.TRACK_BAND
    outer_hw, outer_r = hw + b / 2, r + b / 2
    inner_hw, inner_r = hw - b / 2, r - b / 2
    # drop shadow of the whole track
    s.add(g([path(stadium_d(outer_hw + 14, outer_r + 14), fill=OL, opacity=0.12)], "translate(0,7)"))
    # curb: alternating coral and cream blocks on the outer rim
    s.add(path(stadium_d(outer_hw + 14, outer_r + 14), fill=P["cream_l"]))
    s.add(path(stadium_d(outer_hw + 7, outer_r + 7), stroke=P["coral"], sw=14, stroke_dasharray="30 30", stroke_linecap="butt"))
    # the running band
    s.add(path(stadium_d(outer_hw, outer_r), fill=P["clay"]))
    # shadow shape: inner side of the band reads a little darker
    s.add(path(stadium_d(inner_hw + 16, inner_r + 16), fill=P["clay_d"], opacity=0.55))
    # the infield
    s.add(path(stadium_d(inner_hw, inner_r), fill=P["cream_l"]))
    s.add(path(stadium_d(inner_hw - 8, inner_r - 8), fill=P["mint"]))
    s.add(path(stadium_d(inner_hw - 8, inner_r - 8), stroke=P["mint_d"], sw=6, opacity=0.8))
    # centre lane marks, dashed, follow the waypoints' centreline exactly
    s.add(path(stadium_d(hw, r), stroke=P["clay_l"], sw=6, stroke_dasharray="26 30", opacity=0.95))
    # outlines
    s.add(path(stadium_d(outer_hw, outer_r), stroke=OL, sw=3, opacity=0.35))
    s.add(path(stadium_d(outer_hw + 14, outer_r + 14), stroke=OL, sw=6))
    s.add(path(stadium_d(inner_hw, inner_r), stroke=OL, sw=5))
    # infield décor kept to the ends so the middle stays calm for the lines and labels
    for (x, y, rr) in ((TW / 2 - hw + 125, TH / 2 - 40, 1.0), (TW / 2 + hw - 120, TH / 2 + 30, 0.9)):
        for i in range(5):
            px, py = arc_pt(x, y, 8 * rr, -90 + i * 72)
            s.add(circle(px, py, 6 * rr, fill=P["pink_l"], stroke=OL, sw=2.5))
        s.add(circle(x, y, 5 * rr, fill=P["gold"], stroke=OL, sw=2.5))
    for (x, y) in ((TW / 2 - hw + 100, TH / 2 + 30), (TW / 2 + hw - 130, TH / 2 - 50)):
        s.add(path("M%s,%s q4,-16 8,0 q4,-20 8,0 q4,-14 8,0" % (f(x), f(y)), fill=P["mint_dd"], stroke=OL, sw=2.5))
    save("track/track.svg", s, "the closed racetrack (stadium), centred at px (%d, %d); its centreline is track.json's loop" % L.TRACK_C)


def line_picture(name, checker, purpose):
    bw = L.TRACK_BAND
    s = Svg(34, bw + 16)
    x0, y0, w, h = 3, 3, 28, bw + 10
    s.add(path(rrect_d(x0, y0, w, h, 8), fill="#ffffff"))
    n = 8
    for i in range(n):
        for j in range(2):
            if (i + j) % 2 == checker:
                cy = y0 + 5 + i * (h - 10) / n
                s.add(rect(x0 + 2 + j * 12, cy, 12, (h - 10) / n, fill=P["grey"] if name == "end-line" else OL))
    s.add(path(rrect_d(x0, y0, w, h, 8), stroke=OL, sw=4))
    save("track/%s.svg" % name, s, purpose)


def markers():
    m = L.BASE_MARKER
    s = Svg(m, m)
    # drawn light so the engine's amber tint (233, 168, 83) colours it
    s.add(circle(m / 2, m / 2 + 1.5, m / 2 - 3, fill="#d9d9d9"))
    s.add(circle(m / 2, m / 2 - 1, m / 2 - 4.5, fill="#ffffff"))
    paw = [ellipse(m / 2, m / 2 + 4, 7, 6, fill="#8c8c8c")] + [circle(m / 2 + dx, m / 2 - 5 + abs(dx) * 0.25, 3, fill="#8c8c8c") for dx in (-8, -3, 3, 8)]
    s.add(paw)
    s.add(circle(m / 2, m / 2, m / 2 - 3, stroke=OL, sw=3.5))
    save("track/base-marker-taken.svg", s, "track base in use (light grey art for the amber tint)")
    s = Svg(m, m)
    s.add(circle(m / 2, m / 2, m / 2 - 3, fill="#ffffff", opacity=0.55))
    s.add(circle(m / 2, m / 2, m / 2 - 7, stroke="#bdbdbd", sw=3, stroke_dasharray="5 5"))
    s.add(circle(m / 2, m / 2, m / 2 - 3, stroke=OL, sw=3.5))
    save("track/base-marker-free.svg", s, "free track base (light art for the amber tint)")


def coin(cx, cy, r, tilt=1.0):
    ry = r * tilt
    return [ellipse(cx, cy + ry * 0.28, r, ry, fill=P["gold_d"]),
            ellipse(cx, cy, r, ry, fill=P["gold"]),
            ellipse(cx, cy, r * 0.6, ry * 0.6, stroke=P["gold_d"], sw=2.5),
            path(arc_band_d(cx, cy, r * 0.78, 200, 245, 3), stroke="#ffffff", sw=3, opacity=0.9),
            ellipse(cx, cy + ry * 0.14, r, ry * 1.14, stroke=OL, sw=3)]


def pile_frame(i):
    s = Svg(140, 110)
    s.add(ellipse(70, 100, 58, 9, fill=OL, opacity=0.16))
    mound = "M14,98 C18,72 44,58 70,58 C96,58 122,72 126,98Z"
    s.add(path(mound, fill=P["gold"]))
    s.add(path("M14,98 C30,86 110,86 126,98Z", fill=P["gold_d"]))
    s.add(path(mound, stroke=OL, sw=4))
    for (x, y) in ((38, 84), (58, 76), (84, 78), (104, 88), (70, 92)):
        s.add(coin(x, y, 12, 0.45))
    top = [(70, 52), (70, 34), (72, 18)][i]
    s.add(coin(top[0], top[1], 15, 0.7 if i else 0.5))
    if i >= 1:
        s.add(coin(38 - i * 6, 62 - i * 10, 11, 0.9))
        s.add(coin(104 + i * 6, 60 - i * 12, 11, 0.9))
    if i == 2:
        for (x, y, r) in ((24, 24, 8), (118, 20, 9), (96, 8, 6)):
            s.add(path(star_d(x, y, r, r * 0.35, 4), fill="#ffffff", stroke=P["gold_d"], sw=2))
    save("track/coin-pile-%d.svg" % (i + 1), s, "coin pile at the end line, lap animation frame %d of 3" % (i + 1))


def crab(frame):
    """Decorative walker: a little crab that scuttles sideways across the infield."""
    s = Svg(96, 72)
    s.add(ellipse(48, 66, 30, 5, fill=OL, opacity=0.16))
    # legs: three per side, alternating lift by frame
    lift = [(0, 4, 0), (4, 0, 4), (0, 4, 0), (4, 0, 4)][frame]
    for side in (-1, 1):
        for k, dy in enumerate((0, 6, 12)):
            up = lift[k] if side < 0 else lift[2 - k]
            x0 = 48 + side * 20
            x1 = 48 + side * (34 + k * 3)
            s.add(path("M%s,%s Q%s,%s %s,%s" % (f(x0), 44 + dy * 0.5, f(x1), 40 + dy - up, f(x1 + side * 4), 58 + dy * 0.4 - up), stroke=OL, sw=7))
            s.add(path("M%s,%s Q%s,%s %s,%s" % (f(x0), 44 + dy * 0.5, f(x1), 40 + dy - up, f(x1 + side * 4), 58 + dy * 0.4 - up), stroke=P["coral_d"], sw=3))
    # claws
    wave = [0, -3, 0, 3][frame]
    for side in (-1, 1):
        cx, cy = 48 + side * 34, 24 + (wave if side < 0 else -wave)
        s.add(path("M%s,%s L%s,%s" % (f(48 + side * 18), 38, f(cx), f(cy + 8)), stroke=OL, sw=7))
        s.add(path("M%s,%s L%s,%s" % (f(48 + side * 18), 38, f(cx), f(cy + 8)), stroke=P["coral"], sw=3))
        claw = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%sZ" % (
            f(cx), f(cy + 10), f(cx - 12), f(cy + 6), f(cx - 10), f(cy - 12), f(cx), f(cy - 10),
            f(cx + 1), f(cy - 1), f(cx + 10), f(cy - 12), f(cx + 12), f(cy + 6), f(cx), f(cy + 10))
        s.add(path(claw, fill=P["coral"], stroke=OL, sw=3.5))
    # body
    body = "M18,46 C18,30 32,24 48,24 C64,24 78,30 78,46 C78,56 66,60 48,60 C30,60 18,56 18,46Z"
    s.add(path(body, fill=P["coral"]))
    s.add(path("M19,48 C26,56 70,56 77,48 C76,56 66,60 48,60 C30,60 20,56 19,48Z", fill=P["coral_d"]))
    s.add(path("M30,34 C36,29 42,28 46,28", stroke=P["coral_l"], sw=5))
    s.add(path(body, stroke=OL, sw=4))
    # eyes on stalks, big and friendly
    for side in (-1, 1):
        ex = 48 + side * 9
        s.add(path("M%s,30 L%s,20" % (f(ex), f(ex)), stroke=OL, sw=4))
        s.add(circle(ex, 17, 7.5, fill="#ffffff", stroke=OL, sw=3))
        s.add(circle(ex + 1, 18, 3.6, fill=OL))
        s.add(circle(ex + 2.2, 16.4, 1.3, fill="#ffffff"))
    s.add(path("M42,46 Q48,51 54,46", stroke=OL, sw=3))
    s.add(ellipse(32, 46, 4, 2.5, fill=P["pink"], opacity=0.8))
    s.add(ellipse(64, 46, 4, 2.5, fill=P["pink"], opacity=0.8))
    save("track/walker-%d.svg" % (frame + 1), s, "decorative walker (a little crab), walk cycle frame %d of 4" % (frame + 1))


def track_json():
    pts = [L.world(*p) for p in L.waypoints_px()]
    cx, cy = L.world(*L.TRACK_C)
    data = {
        "_comment": "Racetrack in world units (1 unit = 100 reference px, world origin at the canvas centre, y up). "
                    "waypoints is a closed loop in path order; waypoint 0 sits on the end line (a lap ends there) "
                    "and start_index_point on the start line. The loop is the centreline of the stadium drawn in "
                    "assets/svg/track/track.svg.",
        "units_per_reference_px": 0.01,
        "stadium": {"centre": [cx, cy], "half_width": L.TRACK_HALF_W / 100, "end_radius": L.TRACK_R / 100,
                    "band_width": L.TRACK_BAND / 100},
        "picture": {"file": "track/track.svg", "centre": [cx, cy], "size": [L.TRACK_IMG[0] / 100, L.TRACK_IMG[1] / 100]},
        "start_index_point": L.START_INDEX,
        "end_line": list(L.world(*L.END_LINE)),
        "start_line": list(L.world(*L.START_LINE)),
        "waypoints": [[x, y] for x, y in pts],
        # The pools of runners and lap texts are authored with the earnings, not drawn here.
        "pools": {"_comment": "Runners: one per base (15 at most) made up front; rising lap texts: enough for fifteen "
                              "runners finishing together.",
                  "BaseItemMoving": {"quantity": 15, "expand": True},
                  "FxRaiseGold": {"quantity": 24, "expand": True}},
    }
    p = os.path.join(ROOT, "..", "content", "track.json")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def build():
    track_picture()
    line_picture("start-line", 0, "start line across the bottom straight (drop zone centre)")
    line_picture("end-line", 1, "end line across the bottom straight (light art, tinted amber with the markers)")
    markers()
    for i in range(3):
        pile_frame(i)
    for fr in range(4):
        crab(fr)
    track_json()

"""rewards/, flags/, icon/ and fx/."""
import math
from svglib import *
import icons as I


def one(rel, w, h, items, purpose, svg=None):
    s = svg or Svg(w, h)
    s.add(items)
    save(rel, s, purpose)


# ---- rewards -----------------------------------------------------------------------------
def rewards():
    n = 160
    fan = [I.place(I.coin(), 40 + i * 20, 96 - abs(i - 2) * -6 - (12 if i == 2 else 0), 64) for i in (0, 4, 1, 3, 2)]
    badge = shaded_circle(126, 36, 26, P["purple"], P["purple_d"], P["purple_l"], lip=5) + [I.place(I.up_arrow(P["gold"], P["gold_d"]), 126, 34, 34)]
    one("rewards/reward-x5-reward-coins.svg", n, n, [ellipse(80, 140, 60, 8, fill=OL, opacity=0.16), fan, badge],
        "RewardId X5RewardCoins: five-fold earnings for a while (the engine prints the seconds)")
    one("rewards/reward-diamonds.svg", n, n, [ellipse(80, 142, 58, 8, fill=OL, opacity=0.16),
                                             I.place(I.diamond(), 46, 100, 70), I.place(I.diamond(), 114, 100, 70), I.place(I.diamond(), 80, 70, 96),
                                             path(sparkle_d(132, 40, 14), fill="#ffffff", stroke=P["gem"], sw=2.5),
                                             path(sparkle_d(30, 50, 10), fill="#ffffff", stroke=P["gem"], sw=2.5)],
        "RewardId Diamonds")
    one("rewards/reward-speed-up.svg", n, n, [ellipse(80, 142, 56, 8, fill=OL, opacity=0.16),
                                             path("M14,60 H50 M8,84 H44 M18,108 H52", stroke=OL, sw=12), path("M14,60 H50 M8,84 H44 M18,108 H52", stroke=P["blue_l"], sw=5),
                                             I.place(I.bolt(), 88, 80, 120), I.place(I.clock(), 126, 122, 52)],
        "RewardId SpeedUp: speed-up seconds")
    one("rewards/reward-box.svg", n, n, [ellipse(80, 144, 58, 8, fill=OL, opacity=0.16), I.place(I.gift(), 80, 80, 130)],
        "RewardId Box: gift boxes on the board")
    one("rewards/reward-cash.svg", n, n, [ellipse(80, 144, 62, 8, fill=OL, opacity=0.16), I.place(I.banknotes(), 66, 84, 110),
                                         I.place(I.coin(), 112, 108, 56), I.place(I.coin(), 126, 80, 46)],
        "RewardId Cash: an amount of coins")
    one("rewards/reward-x5-cash.svg", n, n, [ellipse(80, 144, 62, 8, fill=OL, opacity=0.16), I.place(I.banknotes(), 74, 88, 118),
                                            shaded_circle(126, 36, 26, P["purple"], P["purple_d"], P["purple_l"], lip=5),
                                            I.place(I.up_arrow(P["gold"], P["gold_d"]), 126, 34, 34)],
        "bonus X5Cash: five-fold cash offer (bonus balloon dialog)")


# ---- flags -------------------------------------------------------------------------------
FW, FH, FR = 120, 84, 16
CLIP = rrect_poly(2, 2, FW - 4, FH - 4, FR)


def clipped(poly, fill, opacity=None):
    c = clip_convex(poly, CLIP)
    return path(poly_d(c), fill=fill, opacity=opacity) if len(c) >= 3 else ""


def R(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def band(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    L_ = math.hypot(dx, dy)
    nx, ny = -dy / L_ * w / 2, dx / L_ * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def flag(name, shapes, purpose):
    s = Svg(FW, FH)
    s.add(path(rrect_d(2, 5, FW - 4, FH - 4, FR), fill=OL, opacity=0.2))
    s.add(shapes)
    s.add(clipped(R(0, FH - 16, FW, 20), OL, 0.12))
    s.add(clipped(R(0, 0, FW, 14), "#ffffff", 0.22))
    s.add(path(rrect_d(2, 2, FW - 4, FH - 4, FR), stroke=OL, sw=4))
    save("flags/flag-%s.svg" % name, s, purpose)


def flags():
    blue, red, white, gold, dark = "#3d62c0", "#df4148", "#ffffff", "#ffcf3a", "#3a2c24"
    W_, H_ = FW, FH
    uk = [clipped(R(0, 0, W_, H_), "#2f53a6")]
    for (a, b) in (((0, 0), (W_, H_)), ((W_, 0), (0, H_))):
        uk.append(clipped(band(a[0] - 10, a[1] - 7, b[0] + 10, b[1] + 7, 18), white))
    for (a, b) in (((0, 0), (W_, H_)), ((W_, 0), (0, H_))):
        uk.append(clipped(band(a[0] - 10, a[1] - 7, b[0] + 10, b[1] + 7, 6), red))
    uk += [clipped(R(W_ / 2 - 14, 0, 28, H_), white), clipped(R(0, H_ / 2 - 14, W_, 28), white),
           clipped(R(W_ / 2 - 8, 0, 16, H_), red), clipped(R(0, H_ / 2 - 8, W_, 16), red)]
    flag("en", uk, "English (en)")
    flag("fr", [clipped(R(0, 0, 40, H_), blue), clipped(R(40, 0, 40, H_), white), clipped(R(80, 0, 40, H_), red)], "French (fr)")
    flag("de", [clipped(R(0, 0, W_, 28), dark), clipped(R(0, 28, W_, 28), red), clipped(R(0, 56, W_, 28), gold)], "German (de)")
    flag("ru", [clipped(R(0, 0, W_, 28), white), clipped(R(0, 28, W_, 28), blue), clipped(R(0, 56, W_, 28), red)], "Russian (ru)")
    flag("vi", [clipped(R(0, 0, W_, H_), red), path(star_d(60, 44, 25, 10), fill=gold)], "Vietnamese (vi)")
    zh = [clipped(R(0, 0, W_, H_), red), path(star_d(28, 28, 15, 6), fill=gold)]
    for (x, y, rot) in ((50, 12, 20), (58, 22, 40), (58, 35, 0), (50, 45, 20)):
        zh.append(path(star_d(x, y, 5.5, 2.2, 5, -90 + rot), fill=gold))
    flag("zh-chs", zh, "Chinese, simplified (zh-CHS)")


# ---- game icon -----------------------------------------------------------------------------
def cat_in_pool(s, cx, cy, k):
    """The icon's hero: a ginger cat face rising from a tide pool; k scales from a 512 canvas."""
    def T(items):
        return g(items, "translate(%s,%s) scale(%s)" % (f(cx - 256 * k), f(cy - 256 * k), f(k)))
    out = []
    # rocks round the pool
    for (x, y, rx, ry, c) in ((84, 356, 70, 50, P["grey_l"]), (430, 350, 74, 52, P["cream_d"]), (150, 428, 60, 40, P["cream_d"]),
                              (372, 430, 66, 42, P["grey_l"]), (256, 446, 80, 40, P["grey"])):
        out += [ellipse(x, y + 6, rx, ry, fill=P["grey_d"]), ellipse(x, y, rx, ry, fill=c), ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.3, ry * 0.2, fill="#ffffff", opacity=0.6),
                ellipse(x, y + 3, rx, ry + 3, stroke=OL, sw=8)]
    pool = "M64,340 C64,290 150,262 256,262 C362,262 448,290 448,340 C448,392 362,420 256,420 C150,420 64,392 64,340Z"
    out += [path(pool, fill=P["water_d"]), path("M76,336 C80,296 160,276 256,276 C352,276 432,296 436,336 C420,372 352,392 256,392 C160,392 92,372 76,336Z", fill=P["water"])]
    # the cat, chin in the water
    head = "M150,214 L138,96 Q138,80 152,86 L214,132 Q256,122 298,132 L360,86 Q374,80 374,96 L362,214 Q392,262 376,312 H136 Q120,262 150,214Z"
    out += [path(head, fill=P["orange_l"]),
            path("M150,100 L200,136 L158,160Z", fill=P["pink"]), path("M362,100 L312,136 L354,160Z", fill=P["pink"]),
            path("M236,132 Q256,170 276,132", fill=P["orange"], opacity=0.9),
            path("M214,140 Q226,166 222,180 M298,140 Q286,166 290,180", stroke=P["orange"], sw=12),
            path("M128,270 Q180,300 256,300 Q332,300 384,270 L376,312 H136Z", fill=P["orange"], opacity=0.6),
            path(head, stroke=OL, sw=10)]
    for ex in (206, 306):
        out += [ellipse(ex, 226, 30, 34, fill="#ffffff", stroke=OL, sw=8), ellipse(ex + 4, 232, 19, 23, fill="#3d8f73"),
                ellipse(ex + 4, 234, 10, 13, fill=OL), circle(ex + 12, 222, 7, fill="#ffffff")]
    out += [path("M244,262 H268 L256,276Z", fill=P["pink_d"], stroke=OL, sw=6),
            path("M256,276 Q244,292 230,286 M256,276 Q268,292 282,286", stroke=OL, sw=7),
            ellipse(170, 272, 20, 12, fill=P["pink"], opacity=0.8), ellipse(342, 272, 20, 12, fill=P["pink"], opacity=0.8),
            path("M120,250 L176,262 M118,280 L174,276 M392,250 L336,262 M394,280 L338,276", stroke=OL, sw=5)]
    # water line over the chin, ripples, paws on the rim
    out += [path("M120,312 Q150,300 180,312 Q210,324 240,312 Q270,300 300,312 Q330,324 360,312 Q378,306 392,312 V332 H120Z", fill=P["water"]),
            path("M120,312 Q150,300 180,312 Q210,324 240,312 Q270,300 300,312 Q330,324 360,312 Q378,306 392,312", stroke=OL, sw=7),
            path("M150,356 Q200,372 250,360 M280,368 Q330,376 372,358", stroke=P["water_l"], sw=9),
            path(pool, stroke=OL, sw=10)]
    for (x, y) in ((118, 330), (394, 330)):
        out += [ellipse(x, y, 30, 20, fill=P["orange_l"], stroke=OL, sw=7), path("M%d,%d V%d M%d,%d V%d" % (x - 8, y - 10, y - 2, x + 8, y - 10, y - 2), stroke=OL, sw=4)]
    # starfish and bubbles
    out += [path(rounded_poly_d(star_pts(440, 430, 44, 20, 5, -70), 8), fill=P["coral"], stroke=OL, sw=8),
            circle(440, 430, 6, fill=P["coral_l"])]
    for (x, y, r) in ((392, 196, 14), (420, 160, 9), (110, 190, 11)):
        out += [circle(x, y, r, fill=P["water_l"], stroke=OL, sw=5), circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill="#ffffff")]
    return T(out)


def game_icon():
    s = Svg(512, 512)
    bg = s.linear([(0, "#fff3d6", 1), (1, P["mint"], 1)], 0, 0, 0, 512)
    s.add(rect(0, 0, 512, 512, fill=bg))
    s.add(path("M0,380 C120,350 390,350 512,380 V512 H0Z", fill=P["sand"]))
    for i in range(12):
        a0 = -90 + i * 30
        s.add(path(sector_d(256, 230, 0, 420, a0, a0 + 14), fill="#ffffff", opacity=0.18))
    s.add(cat_in_pool(s, 256, 256, 1.0))
    save("icon/icon.svg", s, "the game's icon: a cat face rising from a tide pool (full-bleed square)")
    s = Svg(256, 256)
    bg = s.linear([(0, "#fff3d6", 1), (1, P["mint"], 1)], 0, 6, 0, 250)
    s.add(path(rrect_d(6, 6, 244, 244, 52), fill=bg))
    s.add(path("M6,192 C70,176 186,176 250,192 V198 A52,52 0 0 1 198,250 H58 A52,52 0 0 1 6,198Z", fill=P["sand"]))
    s.add(cat_in_pool(s, 128, 134, 0.44))
    s.add(path(rrect_d(6, 6, 244, 244, 52), stroke=OL, sw=6))
    save("icon/launcher.svg", s, "desktop launcher picture (rounded square, transparent corners)")


# ---- fx -----------------------------------------------------------------------------------
def sparkle_d(cx, cy, r, w=0.22):
    return star_d(cx, cy, r, r * w, 4, -90)


def fx():
    one("fx/exp-star.svg", 80, 80, [path(rounded_poly_d(star_pts(40, 42, 36, 16), 4), fill=P["gold"]),
                                   path("M40,42 L66,68 Q56,62 40,58 Q24,62 14,68Z", fill=P["gold_d"], opacity=0.7),
                                   path("M28,34 L35,28", stroke="#ffffff", sw=4, opacity=0.9),
                                   path(rounded_poly_d(star_pts(40, 42, 36, 16), 4), stroke=OL, sw=4)],
        "experience star that flies from a merge to the experience bar")
    s = Svg(400, 400)
    gr = s.radial([(0, "#fff6c8", 0.9), (0.55, "#ffe27a", 0.45), (1, "#ffe27a", 0)], 200, 200, 200)
    for i in range(16):
        a0 = i * 22.5
        s.add(path(sector_d(200, 200, 30, 200, a0, a0 + 11), fill=gr))
    s.add(circle(200, 200, 60, fill=s.radial([(0, "#ffffff", 0.9), (1, "#fff3b0", 0)], 200, 200, 60)))
    save("fx/sunshine-rays.svg", s, "rotating sun rays behind a merge flash and a new cat")
    s = Svg(200, 200)
    cols = [P["coral"], P["gold"], P["teal"], P["pink"], P["blue"], P["green"]]
    for i in range(12):
        a = i * 30
        p0, p1 = arc_pt(100, 100, 38, a), arc_pt(100, 100, 78, a)
        s.add(path("M%s,%s L%s,%s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), stroke=cols[i % 6], sw=9))
        q = arc_pt(100, 100, 90, a + 15)
        s.add(circle(q[0], q[1], 5, fill=cols[(i + 3) % 6]))
    s.add(path(sparkle_d(100, 100, 26), fill="#ffffff", stroke=P["gold"], sw=3))
    save("fx/firework-burst.svg", s, "firework burst (arrivals of flying coins and diamonds, box openings)")
    s = Svg(160, 160)
    for i in range(6):
        a = i * 60
        px, py = arc_pt(80, 80, 48, a)
        s.add(g([ellipse(0, 0, 20, 12, fill=P["pink"] if i % 2 else P["pink_l"], stroke=OL, sw=3)], "translate(%s,%s) rotate(%s)" % (f(px), f(py), f(a))))
    for i in range(6):
        px, py = arc_pt(80, 80, 70, i * 60 + 30)
        s.add(path(sparkle_d(px, py, 9), fill="#ffffff", stroke=P["gold"], sw=2))
    s.add(circle(80, 80, 14, fill=P["gold"], stroke=OL, sw=3))
    save("fx/tap-flower.svg", s, "flower burst (level-up number, new cat)")
    s = Svg(160, 160)
    for i in range(7):
        a = -90 + i * 52
        px, py = arc_pt(80, 84, 50, a)
        s.add(I.place(I.coin(), px, py, 34))
    s.add(path(sparkle_d(80, 84, 22), fill="#ffffff", stroke=P["gold"], sw=3))
    save("fx/tap-coins.svg", s, "coin burst when a cat is tapped")
    s = Svg(160, 160)
    for i in range(8):
        a = i * 45
        p0, p1 = arc_pt(80, 80, 30, a), arc_pt(80, 80, 62, a)
        s.add(path("M%s,%s L%s,%s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), stroke=OL, sw=11), path("M%s,%s L%s,%s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), stroke=P["clay"] if i % 2 else P["gold_l"], sw=5))
    for i in range(4):
        px, py = arc_pt(80, 80, 70, i * 90 + 22)
        s.add(path(sparkle_d(px, py, 11), fill="#ffffff", stroke=P["gold"], sw=2))
    save("fx/tap-box.svg", s, "burst on the box button and on opened boxes")
    s = Svg(160, 160)
    for i in range(5):
        a = -90 + i * 72
        px, py = arc_pt(80, 80, 48, a)
        s.add(I.place(I.diamond(), px, py, 34))
    s.add(path(sparkle_d(80, 80, 24), fill="#ffffff", stroke=P["gem"], sw=3))
    save("fx/tap-diamonds.svg", s, "diamond burst (diamond payments, diamond rewards)")
    s = Svg(400, 400)
    gr = s.radial([(0, "#fff3b0", 1), (1, "#ffd447", 0)], 200, 200, 200)
    for i in range(12):
        a0 = i * 30
        s.add(path(sector_d(200, 200, 40, 195, a0 - 6, a0 + 6), fill=gr))
    s.add(path(rounded_poly_d(star_pts(200, 200, 110, 70, 12), 10), fill=P["gold"], stroke=OL, sw=6))
    s.add(path(rounded_poly_d(star_pts(200, 200, 86, 56, 12), 8), fill=P["gold_l"]))
    for i in range(6):
        px, py = arc_pt(200, 200, 160, i * 60 + 15)
        s.add(path(sparkle_d(px, py, 18), fill="#ffffff", stroke=P["gold_d"], sw=3))
    save("fx/level-up-burst.svg", s, "player level-up burst behind the big level number")
    s = Svg(200, 200)
    s.add(circle(100, 100, 90, fill=s.radial([(0, P["green_l"], 0.8), (1, P["green_l"], 0)], 100, 100, 90)))
    s.add(I.place(I.up_arrow(), 100, 96, 110), I.place(I.up_arrow(), 52, 120, 50), I.place(I.up_arrow(), 150, 116, 44))
    for (x, y) in ((40, 50), (160, 60), (100, 172)):
        s.add(path(sparkle_d(x, y, 12), fill="#ffffff", stroke=P["green_d"], sw=2))
    save("fx/item-level-up.svg", s, "a cat levels up (shop upgrade, merge result)")
    s = Svg(160, 60)
    for (y, w, c) in ((14, 120, P["blue_l"]), (30, 150, "#ffffff"), (46, 110, P["purple_l"])):
        s.add(path("M%d,%d H150" % (150 - w, y), stroke=c, sw=10, opacity=0.85))
    save("fx/speed-trail.svg", s, "speed trail behind runners during speed-up (tail to the left)")
    s = Svg(220, 220)
    s.add(circle(110, 110, 100, fill=s.radial([(0.55, P["purple_l"], 0), (0.78, P["purple"], 0.55), (1, P["purple"], 0)], 110, 110, 100)))
    for i in range(8):
        a = i * 45 + 10
        p0, p1 = arc_pt(110, 110, 82, a), arc_pt(110, 110, 104, a)
        s.add(path("M%s,%s L%s,%s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), stroke="#ffffff", sw=6, opacity=0.9))
    save("fx/hud-speed-up.svg", s, "HUD aura round the speed-up button while the boost runs (spin it)")
    s = Svg(220, 220)
    s.add(circle(110, 110, 100, fill=s.radial([(0.55, P["gold_l"], 0), (0.78, P["gold"], 0.6), (1, P["gold"], 0)], 110, 110, 100)))
    for i in range(6):
        px, py = arc_pt(110, 110, 92, i * 60 + 20)
        s.add(I.place(I.coin(), px, py, 26))
    save("fx/hud-more-cash.svg", s, "HUD aura round the more-cash button while the multiplier runs (spin it)")
    s = Svg(200, 200)
    s.add(circle(100, 100, 100, fill=s.radial([(0, "#ffffff", 0.95), (0.4, "#fff3c4", 0.6), (1, "#fff3c4", 0)], 100, 100, 100)))
    save("fx/soft-glow.svg", s, "soft round glow (mission aura, highlights, particles)")
    one("fx/sparkle.svg", 64, 64, [path(sparkle_d(32, 32, 29), fill="#ffffff", stroke=P["gold"], sw=3), circle(32, 32, 5, fill=P["gold_l"])],
        "four-point sparkle particle (wheel spin, rewards)")
    s = Svg(160, 160)
    s.add(circle(80, 80, 54, stroke=P["gold_l"], sw=10, opacity=0.9), circle(80, 80, 54, stroke="#ffffff", sw=4))
    for i in range(8):
        px, py = arc_pt(80, 80, 68, i * 45)
        s.add(path(sparkle_d(px, py, 10 if i % 2 else 14), fill="#ffffff", stroke=P["gold"], sw=2.5))
    save("fx/tap-ring.svg", s, "ring burst of a tap on an upgrade (InstanceFxTap)")
    s = Svg(120, 120)
    cols = [P["coral"], P["gold"], P["teal"], P["pink"], P["blue"], P["green"], P["purple"]]
    for i in range(14):
        a = i * 360 / 14
        px, py = arc_pt(60, 60, 30 + (i % 3) * 12, a)
        s.add(g([rect(-6, -3, 12, 6, r=2, fill=cols[i % 7])], "translate(%s,%s) rotate(%s)" % (f(px), f(py), f(a * 1.7))))
    save("fx/confetti.svg", s, "confetti pieces (level-up dialog, new cat)")


def build():
    rewards()
    flags()
    game_icon()
    fx()

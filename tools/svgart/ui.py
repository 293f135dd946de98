"""ui/: currencies, HUD plates and buttons, panel pieces, generic widgets and small icons."""
import math
from svglib import *
import icons as I
import layout as L


def one(rel, w, h, items, purpose):
    s = Svg(w, h)
    s.add(items)
    save(rel, s, purpose)


def currencies():
    one("ui/currency-coin.svg", 96, 96, I.place(I.coin(), 48, 48, 96), "coin icon (counters, prices, flying coins)")
    one("ui/currency-diamond.svg", 96, 96, I.place(I.diamond(), 48, 48, 96), "diamond icon (counters, prices, flying diamonds)")
    one("ui/currency-coca.svg", 96, 96, I.place(I.coca_token(), 48, 48, 96), "Coca, the second currency: a coral fish token")


def bars():
    # top bar: cream shelf with rounded lower corners
    w, h = L.TOP_BAR[2], L.TOP_BAR[3]
    s = Svg(w, h)
    s.add(path(rrect_d(-10, -40, w + 20, h + 40 - 4, (0, 0, 56, 56)), fill=P["mint_d"]))
    s.add(path(rrect_d(-10, -40, w + 20, h + 40 - 16, (0, 0, 56, 56)), fill=P["cream"]))
    s.add(path(rrect_d(-10, -40, w + 20, h + 40 - 4, (0, 0, 56, 56)), stroke=OL, sw=6))
    s.add(path("M40,%d H%d" % (h - 32, w - 40), stroke=P["cream_d"], sw=4, opacity=0.8))
    save("ui/top-bar.svg", s, "top bar plate behind the counters (1080 wide)")
    w, h = L.BOTTOM_BAR[2], L.BOTTOM_BAR[3]
    s = Svg(w, h)
    s.add(path(rrect_d(-10, 0, w + 20, h + 40, (56, 56, 0, 0)), fill=P["cream_d"]))
    s.add(path(rrect_d(-10, 14, w + 20, h + 26, (50, 50, 0, 0)), fill=P["cream"]))
    s.add(path(rrect_d(-10, 0, w + 20, h + 40, (56, 56, 0, 0)), stroke=OL, sw=6))
    s.add(path("M60,34 H%d" % (w - 60), stroke="#ffffff", sw=5, opacity=0.6))
    save("ui/bottom-bar.svg", s, "bottom bar plate behind the panel buttons and the box button")


def counter_plate(w, h, plus):
    r = h / 2
    out = [path(rrect_d(2, 4, w - 4, h - 6, r - 2), fill=P["cream_d"]),
           path(rrect_d(2, 2, w - 4, h - 12, r - 2), fill=P["cream_l"]),
           path(rrect_d(h * 0.75, 12, w * 0.35, 8, 4), fill="#ffffff", opacity=0.9),
           path(rrect_d(2, 2, w - 4, h - 4, r - 2), stroke=OL, sw=5)]
    if plus:
        cx, cy, cr = w - r + 4, h / 2, r - 16
        out += shaded_circle(cx, cy, cr, P["green"], P["green_d"], P["green_l"], lip=6, sw=4)
        out += [I.place(I.plus(), cx, cy - 2, cr * 1.25)]
    return out


def hud():
    (c, sz) = L.HUD["coins"]
    one("ui/counter-coins.svg", sz[0], sz[1], counter_plate(sz[0], sz[1], False), "coin counter plate (largest counter); coin icon drawn at its left end")
    (c, sz) = L.HUD["diamonds"]
    one("ui/counter-plus.svg", sz[0], sz[1], counter_plate(sz[0], sz[1], True), "diamond / Coca counter plate with the + cap (the whole plate is the shop button)")
    (c, sz) = L.HUD["earning_line"]
    w, h = sz
    one("ui/earning-plate.svg", w, h, [path(rrect_d(2, 2, w - 4, h - 4, h / 2 - 2), fill=P["mint_dd"], opacity=0.55),
                                      path(rrect_d(2, 2, w - 4, 14, 7), fill="#ffffff", opacity=0.25),
                                      path(rrect_d(2, 2, w - 4, h - 4, h / 2 - 2), stroke=OL, sw=3, opacity=0.5)],
        "soft plate behind the earning-per-second line")
    # level badge: a rosette
    s = Svg(170, 170)
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        rr = 80 if i % 2 == 0 else 72
        pts.append((85 + rr * math.cos(a), 85 + rr * math.sin(a)))
    ros = rounded_poly_d(pts, 4)
    s.add(g([path(ros, fill=OL, opacity=0.25)], "translate(0,4)"))
    s.add(path(ros, fill=P["purple"]), path(ros, stroke=OL, sw=5))
    s.add(shaded_circle(85, 85, 58, P["gold"], P["gold_d"], P["gold_l"], lip=9, sw=5))
    s.add(circle(85, 81, 44, stroke=P["gold_l"], sw=4, opacity=0.8))
    save("ui/hud-level-badge.svg", s, "player level rosette; the engine prints the level number in its middle")
    (c, sz) = L.HUD["exp_bar"]
    w, h = sz
    one("ui/exp-bar-frame.svg", w, h, [path(rrect_d(2, 2, w - 4, h - 4, h / 2 - 2), fill="#8f6a52"),
                                      path(rrect_d(2, 2, w - 4, 12, 6), fill=OL, opacity=0.35),
                                      path(rrect_d(2, 2, w - 4, h - 4, h / 2 - 2), stroke=OL, sw=5)],
        "experience bar frame (the trough)")
    fw, fh = w - 14, h - 14
    one("ui/exp-bar-fill.svg", fw, fh, [path(rrect_d(0, 0, fw, fh, fh / 2), fill=P["green_d"]),
                                       path(rrect_d(0, 0, fw, fh - 7, (fh - 7) / 2), fill=P["green"]),
                                       path(rrect_d(10, 4, fw - 20, 5, 2.5), fill="#ffffff", opacity=0.6)],
        "experience bar fill, inset 7 px in the frame; filled horizontally from the left")


PLATES = {
    "OpenShop": ("orange", I.stall, "open the shop as it was left"),
    "OpenKittyShop": ("pink", None, "open the shop on the cat page"),
    "OpenUpgradeShop": ("blue", None, "open the shop on the equipment page"),
    "OpenSpeedUp": ("purple", lambda: I.bolt(), "open the speed-up dialog"),
    "OpenTradeCoca": ("coral", None, "open the Coca exchange"),
    "OpenDiamondsShop": ("blue", None, "open the free diamonds dialog"),
    "OpenWheelLucky": ("teal", I.wheel_icon, "open the lucky wheel"),
    "OpenSettings": ("grey", None, "open settings"),
    "OpenMission": ("gold", I.clipboard, "open the daily quests"),
    "InteractMoreCash": ("green", None, "open the more-cash dialog"),
    "InteractFoodShop": ("orange", I.bowl_fish, "food shop (no panel yet)"),
    "InteractBoostShop": ("blue", None, "open the time-jump boost shop"),
}


def kebab(name):
    out = ""
    for ch in name:
        if ch.isupper() and out:
            out += "-"
        out += ch.lower()
    return out


def plate(size, col, round_=False):
    if round_:
        return shaded_circle(size / 2, size / 2, size / 2 - 4, P[col], P[col + "_d"], P[col + "_l"], lip=size * 0.08, sw=5)
    return shaded_rrect(4, 4, size - 8, size - 8, size * 0.26, P[col], P[col + "_d"], P[col + "_l"], lip=size * 0.09, sw=5)


def icon_for(name, size):
    k = size * 0.66
    c = size / 2
    cy = c - size * 0.035
    if name == "OpenKittyShop":
        return [I.place(I.cat_head(), c - size * 0.04, cy, k * 0.95), I.place(I.price_tag(), c + size * 0.24, cy + size * 0.2, k * 0.45)]
    if name == "OpenUpgradeShop":
        return [I.place(I.gear(), c - size * 0.06, cy + size * 0.03, k * 0.9), I.place(I.up_arrow(), c + size * 0.2, cy - size * 0.08, k * 0.55)]
    if name == "OpenTradeCoca":
        return [I.place(I.exchange(), c, cy, k), I.place(I.coin(), c - size * 0.16, cy - size * 0.1, k * 0.38),
                I.place(I.coca_token(), c + size * 0.16, cy + size * 0.1, k * 0.38)]
    if name == "OpenDiamondsShop":
        return [I.place(I.diamond(), c, cy, k), I.place(I.plus(), c + size * 0.24, cy + size * 0.22, k * 0.4)]
    if name == "OpenSettings":
        return [I.place(I.gear(P["cream_l"], P["cream_d"]), c, cy, k * 1.05)]
    if name == "InteractMoreCash":
        return [I.place(I.banknotes(), c - size * 0.03, cy + size * 0.03, k), I.place(I.up_arrow(P["gold"], P["gold_d"]), c + size * 0.24, cy - size * 0.16, k * 0.45)]
    if name == "InteractBoostShop":
        return [I.place(I.hourglass(), c - size * 0.08, cy, k * 0.95), I.place(I.fast_forward(), c + size * 0.22, cy + size * 0.18, k * 0.42)]
    fn = PLATES[name][1]
    return [I.place(fn(), c, cy, k)]


def buttons():
    for name, (col, _, purpose) in PLATES.items():
        (c, sz, vis) = L.BUTTONS[name]
        if name in ("OpenDiamondsShop", "OpenTradeCoca"):
            size = 130   # stand-alone version for panels; on the HUD the counter plate is the button
        else:
            size = sz[0]
        s = Svg(size, size)
        s.add(plate(size, col, round_=(name == "OpenSettings")))
        s.add(icon_for(name, size))
        save("ui/button-%s.svg" % kebab(name), s, "HUD button %s: %s" % (name, purpose))
    # the box button: a big round plate with the box, plus the two ring pieces of its timer
    (c, sz, _) = L.BUTTONS["GetReward"]
    n = sz[0]
    s = Svg(n, n)
    s.add(shaded_circle(n / 2, n / 2, n / 2 - 26, P["cream_l"], P["cream_d"], None, lip=10, sw=5))
    s.add(I.place(I.kraft_box(), n / 2, n / 2 - 6, n * 0.52))
    save("ui/button-get-reward.svg", s, "HUD box button GetReward: plate and box (the box part shakes)")
    s = Svg(n, n)
    s.add(path(ring_d(n / 2, n / 2, n / 2 - 26, n / 2 - 4), fill=OL, opacity=0.3))
    s.add(circle(n / 2, n / 2, n / 2 - 4, stroke=OL, sw=5))
    save("ui/box-ring-back.svg", s, "box button timer ring, empty track")
    s = Svg(n, n)
    s.add(path(ring_d(n / 2, n / 2, n / 2 - 24, n / 2 - 6), fill=P["green"]))
    s.add(path(ring_d(n / 2, n / 2, n / 2 - 24, n / 2 - 14), fill=P["green_d"]))
    s.add(path(arc_band_d(n / 2, n / 2, n / 2 - 11, 200, 250, 4), stroke="#ffffff", sw=4, opacity=0.7))
    save("ui/box-ring-fill.svg", s, "box button timer ring, full; the engine fills it radially clockwise from the top")


def panels():
    w, h = L.PANEL[1]
    s = Svg(w, h)
    s.add(path(rrect_d(6, 16, w - 12, h - 20, 60), fill=OL, opacity=0.25))
    s.add(path(rrect_d(6, 6, w - 12, h - 16, 60), fill=P["cream_d"]))
    s.add(path(rrect_d(6, 6, w - 12, h - 34, 60), fill=P["cream"]))
    # the inner well keeps its corners inside the 100 px nine-slice border
    s.add(path(rrect_d(32, 62, w - 64, h - 62 - 54, 32), fill=P["cream_l"]))
    s.add(path(rrect_d(32, 62, w - 64, h - 62 - 54, 32), stroke=P["cream_d"], sw=5))
    s.add(path(rrect_d(6, 6, w - 12, h - 16, 60), stroke=OL, sw=6))
    save("ui/panel-frame.svg", s, "dialog frame with a lighter inner well; nine-slice with a 100 px border on every side")
    # title ribbon with folded ends
    s = Svg(720, 130)
    s.add(path("M20,44 H110 V108 H20 L44,76Z", fill=P["coral_d"], stroke=OL, sw=5))
    s.add(path("M700,44 H610 V108 H700 L676,76Z", fill=P["coral_d"], stroke=OL, sw=5))
    s.add(path("M96,96 L110,108 V90Z M624,96 L610,108 V90Z", fill=OL, opacity=0.5))
    body = rrect_d(90, 14, 540, 84, 22)
    s.add(path(body, fill=P["coral_d"]), path(rrect_d(90, 14, 540, 72, 22), fill=P["coral"]),
          path(rrect_d(120, 24, 260, 9, 4.5), fill=P["coral_l"], opacity=0.9), path(body, stroke=OL, sw=5))
    save("ui/panel-title-ribbon.svg", s, "title ribbon on top of a dialog (engine prints the title)")
    one("ui/button-close.svg", 120, 120, shaded_circle(60, 60, 52, P["red"], P["red_d"], P["red_l"], lip=9, sw=5) + [I.place(I.cross(), 60, 56, 62)],
        "close button of dialogs")
    for d in ("left", "right"):
        one("ui/arrow-%s.svg" % d, 120, 120, shaded_circle(60, 60, 52, P["blue"], P["blue_d"], P["blue_l"], lip=9, sw=5) + [I.place(I.chevron(d), 60, 56, 64)],
            "page arrow %s (shop levels)" % d)
    w, h = 400, 44
    one("ui/progress-frame.svg", w, h, [path(rrect_d(2, 2, w - 4, h - 4, 20), fill="#8f6a52"),
                                       path(rrect_d(2, 2, w - 4, 12, 6), fill=OL, opacity=0.35),
                                       path(rrect_d(2, 2, w - 4, h - 4, 20), stroke=OL, sw=4)],
        "progress bar frame (speed / earning bars, loading); nine-slice 22 px ends")
    for col in ("green", "blue", "gold"):
        fw, fh = w - 12, h - 12
        one("ui/progress-fill-%s.svg" % col, fw, fh, [path(rrect_d(0, 0, fw, fh, fh / 2), fill=P[col + "_d"]),
                                                    path(rrect_d(0, 0, fw, fh - 6, (fh - 6) / 2), fill=P[col]),
                                                    path(rrect_d(10, 4, fw - 20, 5, 2.5), fill="#ffffff", opacity=0.6)],
            "progress bar fill, %s (inset 6 px)" % col)
    one("ui/notice-badge.svg", 48, 48, shaded_circle(24, 24, 19, P["red"], P["red_d"], P["red_l"], lip=4, sw=4) + [circle(24, 22, 5, fill="#ffffff")],
        "notice badge (red dot) on a HUD button")
    for state, col, sh in (("active", P["cream"], P["cream_d"]), ("inactive", P["sand_d"], "#d9b27a")):
        s = Svg(300, 110)
        d = rrect_d(4, 4, 292, 124, (30, 30, 0, 0))
        s.add(path(d, fill=sh), path(rrect_d(4, 4, 292, 96, (30, 30, 0, 0)) if state == "active" else d, fill=col))
        if state == "active":
            s.add(path(rrect_d(40, 14, 120, 8, 4), fill="#ffffff", opacity=0.8))
        s.add(path("M4,110 V34 A30,30 0 0 1 34,4 H266 A30,30 0 0 1 296,34 V110", stroke=OL, sw=5))
        save("ui/tab-%s.svg" % state, s, "page tab, %s (open at the bottom, sits on the panel)" % state)
    for col, what in (("green", "buy / claim"), ("blue", "watch video"), ("orange", "pay diamonds"), ("grey", "disabled")):
        s = Svg(360, 130)
        s.add(path(rrect_d(4, 10, 352, 116, 40), fill=OL, opacity=0.2))
        s.add(shaded_rrect(4, 4, 352, 116, 40, P[col], P[col + "_d"], P[col + "_l"], lip=16, sw=5))
        save("ui/button-wide-%s.svg" % col, s, "wide button plate, %s (%s); nine-slice 44 px corners" % (col, what))
    # toggles: track on / off and the knob
    for state, col in (("on", "green"), ("off", "grey")):
        s = Svg(150, 80)
        s.add(path(rrect_d(4, 4, 142, 72, 36), fill=P[col + "_d"]))
        s.add(path(rrect_d(4, 10, 142, 66, 33), fill=P[col]))
        s.add(path(rrect_d(4, 4, 142, 72, 36), stroke=OL, sw=5))
        save("ui/toggle-%s.svg" % state, s, "settings switch track, %s (knob slides from x 40 off to x 110 on)" % state)
    one("ui/toggle-knob.svg", 72, 72, shaded_circle(36, 36, 31, P["cream_l"], P["cream_d"], "#ffffff", lip=6, sw=5), "settings switch knob")
    # list row plate for missions, equipment and boosts
    w, h = 860, 170
    s = Svg(w, h)
    s.add(shaded_rrect(4, 4, w - 8, h - 8, 34, "#ffffff", P["cream_d"], None, lip=10, sw=4, hl=False))
    save("ui/row-plate.svg", s, "list row plate (missions, equipment, time jumps); nine-slice with a 40 px border")
    one("ui/icon-well.svg", 124, 124, shaded_rrect(2, 2, 120, 120, 26, P["mint_l"], P["mint"], None, lip=8, sw=3, hl=False),
        "rounded well behind a row's icon (left end of a list row)")
    # speech bubble (talk bubbles, wheel hint, tutorial messages)
    w, h = 420, 220
    s = Svg(w, h)
    d = "M40,6 H380 Q414,6 414,40 V140 Q414,174 380,174 H130 L84,212 L94,174 H40 Q6,174 6,140 V40 Q6,6 40,6Z"
    s.add(g([path(d, fill=OL, opacity=0.2)], "translate(0,5)"), path(d, fill="#ffffff"),
          path("M14,128 Q20,168 60,168 H380 Q408,168 410,140 V150 Q408,174 380,174 H94 L84,212 L130,174 H40 Q10,174 8,140Z", fill=P["cream_d"], opacity=0.6),
          path(d, stroke=OL, sw=5))
    save("ui/speech-bubble.svg", s, "speech bubble with its tail at the bottom left (talk lines, tips)")
    w, h = 800, 130
    one("ui/toast-plate.svg", w, h, [path(rrect_d(4, 10, w - 8, h - 14, 50), fill=OL, opacity=0.25),
                                    path(rrect_d(4, 4, w - 8, h - 14, 50), fill="#6e4a38"),
                                    path(rrect_d(4, 4, w - 8, h - 14, 50), stroke=OL, sw=5)],
        "toast / alert message plate (light text on it); nine-slice 56 px")
    # tutorial hand
    s = Svg(140, 170)
    hand = ("M52,16 Q52,6 62,6 Q72,6 72,16 V70 Q76,60 86,62 Q96,64 96,74 Q104,68 112,74 Q118,80 116,90 Q124,88 128,96 "
            "Q132,104 130,116 Q126,148 104,162 H62 Q46,152 36,132 L14,98 Q10,88 18,84 Q28,80 36,90 L52,108Z")
    s.add(g([path(hand, fill=OL, opacity=0.2)], "translate(4,4)"), path(hand, fill="#ffffff"),
          path("M38,132 Q48,152 62,162 H104 Q116,154 122,142 Q100,152 70,148 Q50,144 38,132Z", fill=P["cream_d"]),
          path(hand, stroke=OL, sw=5), path("M72,84 V100 M96,86 V102 M116,100 V108", stroke=OL, sw=3.5, opacity=0.5),
          path(rrect_d(38, 148, 76, 22, 8), fill=P["blue"], stroke=OL, sw=4))
    save("ui/hand-pointer.svg", s, "tutorial hand; the fingertip (62, 8) is the point it shows")


def small_icons():
    table = [
        ("lock", I.lock, "lock (locked content, level required)"),
        ("video", I.video, "watch-a-video mark on buttons"),
        ("clock", I.clock, "timer / countdown"),
        ("check", I.check, "completed"),
        ("plus", lambda: I.plus(P["green"]), "add more"),
        ("share", I.share, "share the new cat"),
        ("exchange", I.exchange, "exchange coins for Coca"),
        ("sound", lambda: I.speaker(True), "sound effects setting"),
        ("music", I.note, "music setting"),
        ("battery", I.battery, "battery saver setting"),
        ("notification", I.bell, "notifications setting"),
        ("language", I.globe, "language setting"),
        ("rate", I.star, "rate the game"),
        ("social-chat", I.chat, "first social page link"),
        ("social-follow", I.megaphone, "second social page link (follow us)"),
        ("heart", I.heart, "like / thank you"),
        ("leaderboard", I.trophy, "leaderboard (settings panel)"),
        ("star-full", I.star, "rating star, chosen"),
        ("star-empty", lambda: I.star(empty=True), "rating star, not chosen"),
        ("speed", I.bolt, "speed (shop bars, speed-up dialog)"),
        ("earning", I.coin, "earning (shop bars)"),
    ]
    for name, fn, what in table:
        size = 120 if name.startswith("star-") else 96
        one("ui/icon-%s.svg" % name, size, size, I.place(fn(), size / 2, size / 2, size), "icon: " + what)
    # discount tag: red ribbon tag for "-x%"
    s = Svg(170, 80)
    d = "M30,6 H160 Q166,6 166,12 V62 Q166,68 160,68 H30 L6,37Z"
    s.add(g([path(d, fill=OL, opacity=0.2)], "translate(0,5)"), path(d, fill=P["red"]), path("M6,37 L30,68 H160 Q166,68 166,62 V54 H30Z", fill=P["red_d"]),
          path(d, stroke=OL, sw=4), circle(32, 37, 7, fill=P["cream_l"], stroke=OL, sw=3))
    save("ui/discount-tag.svg", s, "discount / sale tag (engine prints the percentage)")


def art_pieces():
    # free diamonds pack
    s = Svg(220, 180)
    s.add(ellipse(110, 168, 84, 10, fill=OL, opacity=0.18))
    s.add(shaded_rrect(28, 84, 164, 86, 18, P["purple"], P["purple_d"], P["purple_l"], lip=14))
    for (x, y, k) in ((62, 72, 70), (158, 70, 64), (110, 52, 96), (84, 86, 54), (136, 88, 54)):
        s.add(I.place(I.diamond(), x, y, k))
    s.add(rect(28, 108, 164, 18, fill=P["gold"]), rect(28, 108, 164, 18, stroke=OL, sw=4))
    s.add(path(rrect_d(28, 84, 164, 86, 18), stroke=OL, sw=5))
    save("ui/diamond-pack.svg", s, "the free diamond pack (diamond dialog)")
    # offline earnings coin bag
    s = Svg(200, 200)
    s.add(ellipse(100, 186, 76, 10, fill=OL, opacity=0.18))
    bag = "M70,52 Q56,40 64,26 Q80,34 100,30 Q120,34 136,26 Q144,40 130,52 Q176,80 176,134 Q176,184 100,184 Q24,184 24,134 Q24,80 70,52Z"
    s.add(path(bag, fill=P["clay"]), path("M26,130 Q30,176 100,178 Q170,176 174,130 Q172,184 100,184 Q28,184 26,130Z", fill=P["clay_d"]),
          path("M50,100 Q56,78 72,68", stroke=P["clay_l"], sw=10), path(bag, stroke=OL, sw=5),
          path("M68,54 Q100,64 132,54", stroke=OL, sw=10), path("M68,54 Q100,64 132,54", stroke=P["gold"], sw=5))
    s.add(I.place(I.coin(), 100, 124, 74))
    for (x, y) in ((40, 170), (160, 172)):
        s.add(I.place(I.coin(), x, y, 40))
    save("ui/coin-bag.svg", s, "offline earnings picture (welcome back)")
    # time-jump offers, growing piles
    for n in range(1, 5):
        s = Svg(160, 160)
        s.add(ellipse(80, 146, 62, 9, fill=OL, opacity=0.18))
        stacks = [(80, 1 + n)] if n == 1 else [(52, n), (108, n + 1)] if n == 2 else [(40, n), (80, n + 2), (120, n + 1)] if n == 3 else [(34, n + 1), (66, n + 3), (98, n + 4), (128, n + 2)]
        for (x, k) in stacks:
            for j in range(k):
                y = 136 - j * 11
                s.add(ellipse(x, y + 4, 20, 8, fill=P["gold_d"], stroke=OL, sw=3), ellipse(x, y, 20, 8, fill=P["gold"], stroke=OL, sw=3))
        s.add(I.place(I.fast_forward(P["purple"]), 128, 28, 48))
        save("ui/time-jump-%d.svg" % n, s, "time-jump offer picture %d of 4 (1, 7, 14, 30 days)" % n)
    # lucky wheel parts
    n = 720
    s = Svg(n, n)
    cols = [P["coral"], P["cream_l"], P["teal"], P["cream_l"], P["purple"], P["cream_l"], P["gold"], P["cream_l"]]
    s.add(circle(n / 2, n / 2 + 10, n / 2 - 8, fill=OL, opacity=0.25))
    s.add(circle(n / 2, n / 2, n / 2 - 10, fill=P["orange"]))
    s.add(circle(n / 2, n / 2, n / 2 - 10, stroke=OL, sw=6))
    for i, c in enumerate(cols):
        s.add(path(sector_d(n / 2, n / 2, 0, n / 2 - 44, -90 + i * 45, -45 + i * 45), fill=c))
    for i in range(8):
        p = arc_pt(n / 2, n / 2, n / 2 - 44, -90 + i * 45)
        s.add(path("M%s,%s L%s,%s" % (f(n / 2), f(n / 2), f(p[0]), f(p[1])), stroke=OL, sw=5))
        q = arc_pt(n / 2, n / 2, n / 2 - 27, -90 + i * 45 + 22.5)
        s.add(circle(q[0], q[1], 10, fill=P["gold_l"], stroke=OL, sw=3))
        r = arc_pt(n / 2, n / 2, n / 2 - 27, -90 + i * 45)
        s.add(circle(r[0], r[1], 6, fill=OL, opacity=0.6))
    s.add(circle(n / 2, n / 2, n / 2 - 44, stroke=OL, sw=6))
    save("ui/wheel-disc.svg", s, "lucky wheel disc, 8 segments; segment i spans -90+45i..-45+45i degrees (icons and amounts drawn by the engine)")
    s = Svg(140, 140)
    s.add(shaded_circle(70, 70, 62, P["gold"], P["gold_d"], P["gold_l"], lip=10, sw=5))
    s.add(I.place(I.paw(50, 52, 2.2, P["gold_d"]), 70, 70, 100))
    save("ui/wheel-hub.svg", s, "lucky wheel hub cap (does not turn)")
    s = Svg(100, 130)
    d = "M50,124 L16,52 Q8,10 50,8 Q92,10 84,52Z"
    s.add(g([path(d, fill=OL, opacity=0.25)], "translate(0,5)"), path(d, fill=P["red"]), path("M50,124 L30,80 Q50,90 70,80Z", fill=P["red_d"]),
          path(d, stroke=OL, sw=5), circle(50, 40, 14, fill=P["cream_l"], stroke=OL, sw=4))
    save("ui/wheel-pointer.svg", s, "lucky wheel pointer above the disc (tip at the bottom)")
    # base-count label plate near the start line
    one("ui/label-plate.svg", 130, 56, [path(rrect_d(3, 3, 124, 50, 25), fill=P["cream_l"]),
                                         path(rrect_d(3, 36, 124, 17, (0, 0, 25, 25)), fill=P["cream_d"]),
                                         path(rrect_d(3, 3, 124, 50, 25), stroke=OL, sw=4)],
        "small plate behind short labels (the taken/allowed bases label on the track)")


def ads():
    # the desktop ad stand-in: the "video" screen inside its card and the banner strip
    w, h = 760, 440
    s = Svg(w, h)
    s.add(shaded_rrect(4, 4, w - 8, h - 8, 40, "#3f6580", "#30516a", None, lip=14, sw=5, hl=False),
          path(rrect_d(30, 24, w * 0.42, 14, 7), fill="#ffffff", opacity=0.18))
    save("ui/ad-screen.svg", s, "the ad stand-in's video screen; nine-slice with a 48 px border")
    w, h = 1080, 168
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, fill=P["cream_l"]), rect(0, h - 26, w, 26, fill=P["cream_d"], opacity=0.7),
          rect(0, 0, w, 14, fill=OL, opacity=0.18), rect(0, 0, w, 6, fill=OL))
    save("ui/ad-banner.svg", s, "the ad stand-in's banner strip across the bottom of the screen")


def build():
    ads()
    currencies()
    bars()
    hud()
    buttons()
    panels()
    small_icons()
    art_pieces()

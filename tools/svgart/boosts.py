"""ui/ pieces of the welcome-back, speed-up and more-cash dialogs and their HUD badges."""
from svglib import *
import icons as I
import ui


def timer_plate():
    """Cream pill over the lower edge of a HUD button, for the engine-printed countdown."""
    w, h = 150, 52
    s = Svg(w, h)
    s.add(path(rrect_d(3, 6, w - 6, h - 8, (h - 8) / 2), fill=OL, opacity=0.25))
    s.add(path(rrect_d(3, 3, w - 6, h - 9, (h - 9) / 2), fill=P["green_d"]))
    s.add(path(rrect_d(9, 7, w - 18, 8, 4), fill="#ffffff", opacity=0.35))
    s.add(path(rrect_d(3, 3, w - 6, h - 9, (h - 9) / 2), stroke=OL, sw=OL_W))
    save("ui/hud-timer-plate.svg", s, "countdown pill under the more-cash HUD button while more cash runs (the engine prints the time)")


def speed_up_running():
    """The speed-up HUD button while the boost runs: the same plate, the bolt small at the top and a
    dark window below it for the engine-printed time left."""
    n = 150
    s = Svg(n, n)
    s.add(ui.plate(n, "purple"))
    s.add(I.place(I.bolt(), n / 2, n * 0.33, n * 0.42))
    s.add(path(rrect_d(16, 76, n - 32, 44, 22), fill=P["purple_d"]))
    s.add(path(rrect_d(16, 76, n - 32, 44, 22), stroke=OL, sw=3))
    save("ui/button-speed-up-running.svg", s, "HUD speed-up button while the boost runs; the engine prints the time in its lower window")


def offline_hero():
    """Welcome back: a crescent moon and stars over a heap of coins and a full coin bag."""
    w, h = 420, 300
    s = Svg(w, h)
    s.add(ellipse(210, 282, 170, 14, fill=OL, opacity=0.14))
    glow = s.radial([(0, P["gold_l"], 0.9), (0.7, P["gold_l"], 0.35), (1, P["gold_l"], 0)], 300, 92, 96)
    s.add(circle(300, 92, 96, fill=glow))
    moon = "M330,30 A66,66 0 1 0 352,150 A52,52 0 1 1 330,30Z"
    s.add(path(moon, fill=P["gold"]), path("M300,52 A50,50 0 0 0 300,140", stroke="#ffffff", sw=7, opacity=0.7),
          path(moon, stroke=OL, sw=OL_W_BIG))
    for (x, y, r) in ((70, 50, 16), (140, 26, 11), (392, 170, 12), (48, 130, 9)):
        s.add(path(star_d(x, y, r, r * 0.42), fill=P["cream_l"], stroke=OL, sw=3))
    heap = [(110, 250), (160, 262), (210, 256), (260, 264), (312, 252), (138, 226), (188, 232), (238, 228), (288, 230),
            (165, 200), (215, 206), (262, 202), (210, 178)]
    for (x, y) in heap:
        s.add(I.place(I.coin(), x, y, 70))
    s.add(I.place(coin_bag(), 82, 212, 130))
    save("ui/offline-hero.svg", s, "welcome-back dialog: moon and stars over the coins the cats earned while the player was away")


def coin_bag():
    out = [path("M22,52 Q14,96 50,96 Q86,96 78,52 Q70,36 50,36 Q30,36 22,52Z", fill=P["clay"]),
           path("M26,70 Q26,92 50,92 Q74,92 74,70 Q62,84 50,84 Q38,84 26,70Z", fill=P["clay_d"]),
           path("M36,36 L30,16 Q50,24 70,16 L64,36Z", fill=P["clay"]),
           path("M32,36 H68", stroke=P["coral_d"], sw=6),
           path("M22,52 Q14,96 50,96 Q86,96 78,52 Q70,36 50,36 Q30,36 22,52Z", stroke=OL, sw=OL_W),
           path("M36,36 L30,16 Q50,24 70,16 L64,36Z", stroke=OL, sw=OL_W)]
    out += I.place(I.coin(), 50, 66, 40)
    return out


def more_cash_hero():
    """More cash: a fanned stack of banknotes, coins before it and a big gold arrow up."""
    w, h = 360, 280
    s = Svg(w, h)
    s.add(ellipse(180, 262, 150, 13, fill=OL, opacity=0.14))
    s.add(I.place(I.banknotes(), 160, 150, 250))
    for (x, y) in ((88, 232), (136, 244), (184, 238)):
        s.add(I.place(I.coin(), x, y, 74))
    s.add(I.place(I.up_arrow(P["gold"], P["gold_d"]), 284, 110, 150))
    for (x, y, r) in ((40, 60, 14), (318, 230, 12), (214, 30, 10)):
        s.add(path(star_d(x, y, r, r * 0.4, 4), fill="#ffffff", stroke=P["gold_d"], sw=3))
    save("ui/more-cash-hero.svg", s, "more-cash dialog: banknotes, coins and an arrow up (earnings tripled)")


def build():
    timer_plate()
    speed_up_running()
    offline_hero()
    more_cash_hero()

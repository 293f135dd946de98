"""ui/ pictures of the equipment rows in the shop: one round badge per ability."""
from svglib import *
import icons as I
import ui


def badge(name, col, items, purpose):
    n = 180
    s = Svg(n, n)
    s.add(ui.plate(n, col, round_=True))
    s.add(items)
    save("ui/%s.svg" % name, s, purpose)


def build():
    c = 90
    badge("equip-earn-coins", "gold",
          [I.place(I.coin(), c - 14, c + 8, 104), I.place(I.up_arrow(P["green"], P["green_d"]), c + 36, c - 28, 70)],
          "equipment row: laps pay more (a coin with an arrow up)")
    badge("equip-discount-buy", "blue",
          [I.place(I.cat_head(), c - 10, c - 6, 104), I.place(I.price_tag(), c + 36, c + 34, 66)],
          "equipment row: cats cost less in the shop (a cat with a price tag)")
    badge("equip-discount-upgrade", "purple",
          [I.place(I.up_arrow(P["orange"], P["orange_d"]), c - 14, c - 6, 100), I.place(I.price_tag(), c + 36, c + 34, 66)],
          "equipment row: cat upgrades cost less (an upgrade arrow with a price tag)")

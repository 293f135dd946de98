"""Parts shared between coats: eyes and mouths in every expression, the ground shadow, and the
rank features that grow with the level (collars, bells, bows, crowns, wings, halos, glows)."""
import math

import geom
import palette as pal
from parts import EYE_L, EYE_R, FACE_X, heart, rounded_poly
from svg import Picture

EYE_COLORS = {
    "amber": ("#f4b63a", "#ffe38a"),
    "green": ("#6cc45c", "#c8f08a"),
    "blue": ("#4aa8f0", "#aee4ff"),
    "copper": ("#e57c2e", "#ffc07a"),
    "gold": ("#f0c020", "#fff0a0"),
    "violet": ("#9a6cf0", "#dcc8ff"),
    "teal": ("#2fbfae", "#a8f4e4"),
    "pink": ("#f06aa0", "#ffc4dc"),
}
RX, RY = 15.5, 18.5


def _eye(pic, c, colour, half=False):
    cx, cy = c
    iris, iris_light = EYE_COLORS[colour]
    lid = cy - 1.0
    cut = geom.halfplane_box(cx - 30, cy - 30, cx + 30, lid) if half else None

    def put(poly, fill):
        pic.fill(geom.clip(poly, cut) if cut else poly, fill)

    put(geom.ellipse(cx, cy, RX, RY), pal.EYE_DARK)
    g = pic.linear([(0, iris, 1), (1, iris_light, 1)], (cx, cy + 6), (cx, cy - 14))
    put(geom.ellipse(cx, cy - 3.5, 12, 13.5), g)
    put(geom.ellipse(cx, cy - 1.5, 7, 9.5), pal.EYE_DARK)
    if half:
        pic.circle(cx - 5, cy - 5, 3.2, "#ffffff")
        pic.circle(cx + 5.5, cy - 10.5, 1.8, "#ffffff")
        # A heavy lid that droops at the outer corner: drowsy, not cross.
        out = -1 if cx < FACE_X else 1
        lidline = [(cx + out * (RX + 2), lid - 3.5), (cx + out * RX * 0.4, lid + 0.6), (cx - out * RX * 0.4, lid + 1.0),
                   (cx - out * (RX + 0.5), lid - 0.5)]
        pic.line(geom.catmull(lidline, False, 4), pal.OUTLINE, 4.5)
    else:
        pic.circle(cx - 5, cy + 7, 6, "#ffffff")
        pic.circle(cx + 5.5, cy - 8, 2.8, "#ffffff")


def _arc(c, up, w=12.0, h=6.5, dy=0.0):
    cx, cy = c
    pts = []
    for k in range(13):
        t = k / 12
        x = cx - w + 2 * w * t
        y = cy + dy + (h if up else -h) * math.sin(math.pi * t)
        pts.append((x, y))
    return pts


def eyes_open(colour):
    pic = Picture()
    _eye(pic, EYE_L, colour)
    _eye(pic, EYE_R, colour)
    return pic


def eyes_half(colour):
    pic = Picture()
    _eye(pic, EYE_L, colour, half=True)
    _eye(pic, EYE_R, colour, half=True)
    return pic


def eyes_wink(colour):
    pic = Picture()
    _eye(pic, EYE_L, colour)
    pic.line(_arc(EYE_R, True, dy=-3), pal.OUTLINE, 5.5)
    return pic


def eyes_closed():
    pic = Picture()
    for c in (EYE_L, EYE_R):
        pic.line(_arc(c, False, dy=2), pal.OUTLINE, 5.5)
    return pic


def eyes_happy():
    pic = Picture()
    for c in (EYE_L, EYE_R):
        pic.line(_arc(c, True, h=8, dy=-4), pal.OUTLINE, 5.5)
    return pic


def eyes_squeeze():
    pic = Picture()
    (lx, ly), (rx, ry) = EYE_L, EYE_R
    pic.line([(lx - 9, ly + 8), (lx + 8, ly), (lx - 9, ly - 8)], pal.OUTLINE, 5.5)
    pic.line([(rx + 9, ry + 8), (rx - 8, ry), (rx + 9, ry - 8)], pal.OUTLINE, 5.5)
    return pic


# ---- mouths (hung on the head bone, under the nose) -------------------------------------------
NOSE_BOTTOM = (43.0, 116.5)
MOUTH_RED = "#9c3b3f"
TONGUE = "#ff8a9a"


def _w():
    return geom.catmull([(30, 113.5), (36.5, 107.5), (43, 111.5), (49.5, 107.5), (56, 113.5)], False, 5)


def mouth_smile():
    pic = Picture()
    pic.line([NOSE_BOTTOM, (43, 111.5)], pal.OUTLINE, pal.DETAIL_W)
    pic.line(_w(), pal.OUTLINE, pal.DETAIL_W)
    return pic


def mouth_tongue():
    pic = mouth_smile()
    t = geom.ccw(geom.blob([(39.5, 110), (39.5, 101), (43.5, 97.5), (47.5, 101), (47.5, 110)], 5))
    pic.shape(t, TONGUE, pal.OUTLINE, 3.0)
    pic.line([(43.5, 108), (43.5, 102)], pal.mix(TONGUE, MOUTH_RED, 0.5), 1.6)
    return pic


def mouth_open():
    pic = Picture()
    pic.line([NOSE_BOTTOM, (43, 113)], pal.OUTLINE, pal.DETAIL_W)
    m = geom.ellipse(43, 102, 10, 12)
    pic.fill(m, MOUTH_RED)
    pic.fill(geom.clip(geom.ellipse(43, 93, 9, 7), geom.hull(m)), TONGUE)
    pic.outline(m, pal.OUTLINE, pal.DETAIL_W)
    return pic


def mouth_o():
    pic = Picture()
    pic.line([NOSE_BOTTOM, (43, 112)], pal.OUTLINE, pal.DETAIL_W)
    pic.shape(geom.ellipse(43, 106, 5, 5.5), MOUTH_RED, pal.OUTLINE, 3.5)
    return pic


def mouth_happy():
    pic = Picture()
    pic.line([NOSE_BOTTOM, (43, 112)], pal.OUTLINE, pal.DETAIL_W)
    m = geom.ccw(geom.blob([(31, 112), (43, 111), (55, 112), (51, 101), (43, 97), (35, 101)], 6))
    pic.fill(m, MOUTH_RED)
    pic.fill(geom.clip(geom.ellipse(43, 95, 10, 6), geom.hull(m)), TONGUE)
    pic.outline(m, pal.OUTLINE, pal.DETAIL_W)
    return pic


MOUTHS = {
    "mouth-smile": mouth_smile,
    "mouth-tongue": mouth_tongue,
    "mouth-open": mouth_open,
    "mouth-o": mouth_o,
    "mouth-happy": mouth_happy,
}


# ---- ground shadow ----------------------------------------------------------------------------
def shadow():
    pic = Picture()
    pic.ellipse(-4, 2, 80, 11, "#3a2418", opacity=0.2)
    return pic


# ---- collars, bells, bows -------------------------------------------------------------------
COLLAR_LINE = [(-2, 90), (22, 81), (46, 78), (70, 82), (86, 90)]


def collar(colour, kind="plain"):
    pic = Picture()
    band = geom.stripe(COLLAR_LINE, 15, 11, per_seg=6)
    pic.fill(band, colour)
    pic.fill(geom.stripe([(p[0], p[1] - 3.5) for p in COLLAR_LINE], 4, 2, per_seg=6), pal.darker(colour, 0.25),
             0.8)
    pic.line(geom.catmull([(p[0] + 2, p[1] + 3) for p in COLLAR_LINE[1:-1]], False, 6), "#ffffff", 2.5,
             opacity=0.55)
    pic.outline(band, pal.OUTLINE, 5.0)
    if kind == "bell":
        cx, cy = 47, 66
        pic.shape(geom.circle(cx, cy + 9.5, 4), pal.GOLD_DARK, pal.OUTLINE, 3.0)
        body = geom.circle(cx, cy, 10)
        pic.fill(body, pal.GOLD)
        pic.fill(geom.clip(geom.ellipse(cx + 3, cy - 8, 12, 7), geom.hull(body)), pal.GOLD_DARK, 0.7)
        pic.circle(cx - 3.5, cy + 3.5, 2.8, "#fff6c8")
        pic.outline(body, pal.OUTLINE, 4.0)
        pic.line([(cx - 6, cy - 2), (cx + 6, cy - 2)], pal.OUTLINE, 2.5)
        pic.circle(cx, cy - 5, 2.4, pal.OUTLINE)
    elif kind == "gem":
        cx, cy = 47, 64
        gem = [(cx, cy + 10), (cx + 9, cy + 2), (cx, cy - 12), (cx - 9, cy + 2)]
        pic.shape(geom.ccw(gem), "#5ad8ff", pal.OUTLINE, 4.0)
        pic.fill(geom.ccw([(cx, cy + 10), (cx + 9, cy + 2), (cx, cy - 12)]), "#2a9fd8", 0.6)
        pic.fill(geom.ccw([(cx - 4, cy + 3), (cx, cy + 7), (cx - 1, cy)]), "#ffffff", 0.8)
        pic.circle(cx, cy + 12, 3.4, pal.GOLD, pal.OUTLINE, 2.5)
    elif kind == "heart":
        h = heart(47, 66, 10)
        pic.shape(h, "#ff6f91", pal.OUTLINE, 4.0)
        pic.circle(43, 69, 2.5, "#ffffff", opacity=0.8)
    return pic


def bow(colour):
    """A ribbon bow tied at the base of the right ear."""
    pic = Picture()
    cx, cy = 90, 184
    dark = pal.darker(colour, 0.22)
    for side in (-1, 1):
        loop = geom.ccw(geom.blob([(cx, cy), (cx + side * 14, cy + 14), (cx + side * 24, cy + 8),
                                   (cx + side * 24, cy - 8), (cx + side * 14, cy - 13)], 6))
        loop = geom.transform(loop, deg=-18, about=(cx, cy))
        tail = geom.ccw([(cx, cy), (cx + side * 8, cy - 22), (cx + side * 15, cy - 18)])
        tail = geom.transform(rounded_poly(tail, [2, 3, 3]), deg=-18, about=(cx, cy))
        pic.shape(tail, dark, pal.OUTLINE, 4.5)
        pic.fill(loop, colour)
        pic.fill(geom.clip(geom.ellipse(cx + side * 16, cy - 12, 12, 8), geom.hull(loop)), dark, 0.7)
        pic.outline(loop, pal.OUTLINE, 4.5)
    knot = geom.ellipse(cx, cy, 7, 8, deg=-18)
    pic.shape(knot, colour, pal.OUTLINE, 4.5)
    pic.circle(cx - 2, cy + 2.5, 2.2, "#ffffff", opacity=0.7)
    return pic


# ---- crowns, halos, wings, glows -----------------------------------------------------------------
def crown(kind="small"):
    pic = Picture()
    cx, by = FACE_X, 186
    if kind == "small":
        w, h, n = 26, 30, 3
    else:
        w, h, n = 34, 40, 5
    pts = [(cx - w, by)]
    for i in range(n * 2 - 1):
        x = cx - w + (2 * w) * (i + 0.5) / (n * 2 - 1)
        pts.append((x, by + (h if i % 2 == 0 else h * 0.55)))
    pts += [(cx + w, by + h * 0.15), (cx + w, by)]
    pts = [pts[0], (cx - w, by + h * 0.15)] + pts[1:]
    body = geom.ccw(pts)
    pic.fill(body, pal.GOLD)
    pic.fill(geom.clip(geom.halfplane_box(cx - w - 5, by - 5, cx + w + 5, by + 8), geom.hull(body)), pal.GOLD_DARK)
    pic.fill(geom.clip(geom.ellipse(cx + w, by + h * 0.4, w * 0.5, h), geom.hull(body)), pal.GOLD_DARK, 0.45)
    pic.outline(body, pal.OUTLINE, 5.0)
    for i in range(n):
        x = cx - w + (2 * w) * (2 * i + 0.5) / (n * 2 - 1)
        pic.circle(x, by + h + 3, 4.2, "#fff0a8", pal.OUTLINE, 3.5)
    gems = ["#ff5a7a", "#4ac0ff", "#6ae07a"]
    pic.circle(cx, by + h * 0.32, 5.5 if kind == "small" else 7, gems[0], pal.OUTLINE, 3)
    if kind != "small":
        pic.circle(cx - w * 0.58, by + h * 0.28, 4.5, gems[1], pal.OUTLINE, 3)
        pic.circle(cx + w * 0.58, by + h * 0.28, 4.5, gems[2], pal.OUTLINE, 3)
    pic.fill(geom.clip(geom.ellipse(cx - w * 0.55, by + h * 0.62, 3, 6, deg=-20), geom.hull(body)), "#ffffff", 0.7)
    return pic


def halo():
    pic = Picture()
    cx, cy = FACE_X, 244
    pic.ellipse(cx, cy, 32, 9, None, pal.OUTLINE, 13)
    pic.ellipse(cx, cy, 32, 9, None, pal.GOLD, 6.5)
    arc = [(cx + 32 * math.cos(t), cy + 9 * math.sin(t)) for t in [math.pi * (0.55 + 0.3 * k / 8) for k in range(9)]]
    pic.line(arc, "#fff6c8", 2.5)
    return pic


def wing(kind="small"):
    """An angel wing raised behind the shoulders: an arched leading edge up to the tip, feathers
    scalloped along the trailing edge. The body and the feathers are first laid down grown in
    the outline colour, then filled, so the outline runs around their union."""
    pic = Picture()
    s = 1.1 if kind == "small" else 1.3
    root = (-14, 96)
    fill = "#fffaf2"
    tip = "#d6e6ff" if kind == "small" else "#ffe09a"

    def T(poly):
        # Local wing space (root at 0,0, the wing reaching left and up) to figure space.
        return [(root[0] + x * s, root[1] + y * s) for x, y in geom.transform(poly, deg=-15)]

    body = T(geom.ccw(geom.blob([(6, 8), (-4, 40), (-24, 66), (-52, 82), (-82, 86), (-96, 76), (-84, 56), (-60, 36),
                                 (-38, 16), (-16, 0), (4, -6)], 6)))
    feathers = [T(geom.circle(x, y, r)) for x, y, r in
                ((-84, 64, 15), (-66, 46, 16), (-46, 28, 15), (-26, 12, 13), (-8, 0, 10))]
    for sh in [body] + feathers:
        pic.shape(sh, pal.OUTLINE, pal.OUTLINE, 5.0)
    for sh in feathers:
        pic.fill(sh, tip)
    pic.fill(body, fill)
    # Feather lines from the notches inwards, one shade under the arch, one shine along it.
    for a, b in (((-76, 52), (-64, 60)), ((-56, 34), (-46, 44)), ((-36, 18), (-28, 28)), ((-17, 5), (-12, 14))):
        pic.line(T([a, b]), pal.OUTLINE, 3.0)
    pic.fill(geom.clip(T(geom.ellipse(-54, 44, 30, 10, deg=35)), geom.hull(body)), pal.SHADOW, 0.08)
    pic.fill(geom.clip(T(geom.ellipse(-30, 60, 20, 4.5, deg=38)), geom.hull(body)), "#ffffff", 0.95)
    return pic


def glow(colour):
    pic = Picture()
    cx, cy, r = 6, 118, 150
    g = pic.radial([(0, colour, 0.7), (0.45, colour, 0.42), (0.75, colour, 0.16), (1, colour, 0)], cx, cy, r)
    pic.fill(geom.circle(cx, cy, r, n=64), g)
    for x, y, rr in ((-98, 204, 9), (112, 222, 11), (-118, 100, 7), (124, 74, 8), (-64, 246, 6), (76, 256, 7)):
        pic.shape(geom.blob(geom.star(x, y, rr, rr * 0.3, 4), 2), "#fffbe8", pal.mix(colour, pal.OUTLINE, 0.5), 2.0)
    return pic

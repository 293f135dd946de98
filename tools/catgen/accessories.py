"""Hats and glasses. Every picture of a kind has the same canvas, drawn centred on its bone and
turned and scaled with it (see README.md for the anchor convention):

  hat-<id>.svg      HAT_W x HAT_H; the line where the hat meets the head lies HAT_DROP below
                    the picture's centre (the hat bone sits that far above the head's top)
  glasses-<id>.svg  GL_W x GL_H; the lenses' centres lie on the picture's middle line,
                    EYE_GAP / 2 left and right of the centre (the glasses bone is between the eyes)

Drawn in figure space around the bones' setup positions, so what you see in the preview is
exactly where the pictures sit on every skin."""
import math
import os

import geom
import palette as pal
import rig
from parts import EYE_L, EYE_R, FACE_X, heart, rounded_poly
from svg import Picture

HAT_W, HAT_H = 160, 140
GL_W, GL_H = 152, 64
HX, HY = rig.BONE_POS["hat"]
GX, GY = rig.BONE_POS["glasses"]
TOP = rig.HAT_CONTACT[1]          # figure y of the head's top, where a hat sits
EYE_GAP = EYE_R[0] - EYE_L[0]
O = pal.OUTLINE
W = 5.0


def hat_frame():
    return (HX - HAT_W / 2, HY - HAT_H / 2, HX + HAT_W / 2, HY + HAT_H / 2)


def glasses_frame():
    return (GX - GL_W / 2, GY - GL_H / 2, GX + GL_W / 2, GY + GL_H / 2)


def shaded(pic, poly, fill, shade=None, shine=None):
    """Fill, one shade and one shine cut to the shape, outline on top."""
    pic.fill(poly, fill)
    hull = geom.hull(poly)
    if shade:
        pic.fill(geom.clip(shade, hull), pal.SHADOW, 0.2)
    if shine:
        pic.fill(geom.clip(shine, hull), "#ffffff", 0.55)
    pic.outline(poly, O, W)


def union(pic, shapes, fill, width=W):
    """Several overlapping shapes with one outline around all of them."""
    for s in shapes:
        pic.shape(s, O, O, width)
    for s in shapes:
        pic.fill(s, fill)


def rrect(x0, y0, x1, y1, r):
    return rounded_poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r)


# ---- hats ---------------------------------------------------------------------------------------

def hat_party():
    pic = Picture()
    base_l, base_r, tip = (FACE_X - 28, TOP - 2), (FACE_X + 28, TOP - 2), (FACE_X + 6, TOP + 86)
    cone = rounded_poly([base_l, base_r, tip], [6, 6, 4])
    pic.fill(cone, "#ff7ab4")
    hull = geom.hull(cone)
    for k in range(4):
        y = TOP + 6 + k * 20
        band = [(FACE_X - 40, y), (FACE_X + 40, y + 10), (FACE_X + 40, y + 19), (FACE_X - 40, y + 9)]
        pic.fill(geom.clip(band, hull), "#ffe066")
    pic.fill(geom.clip(geom.ellipse(FACE_X + 24, TOP + 20, 14, 50, deg=-10), hull), pal.SHADOW, 0.18)
    pic.outline(cone, O, W)
    pic.circle(tip[0], tip[1] + 4, 10, "#7cd8ff", O, W)
    pic.circle(tip[0] - 3, tip[1] + 7, 3, "#ffffff", opacity=0.8)
    return pic


def hat_top():
    pic = Picture()
    crown = rrect(FACE_X - 30, TOP + 4, FACE_X + 30, TOP + 74, 5)
    crown = geom.ccw([(p[0] + (p[0] - FACE_X) * (p[1] - TOP) / 400, p[1]) for p in crown])
    shaded(pic, crown, "#4a3f6b", geom.ellipse(FACE_X + 34, TOP + 40, 16, 50), geom.ellipse(FACE_X - 18, TOP + 50, 4, 16))
    band = [(FACE_X - 31, TOP + 6), (FACE_X + 31, TOP + 6), (FACE_X + 32, TOP + 20), (FACE_X - 32, TOP + 20)]
    pic.shape(geom.clip(band, geom.hull(crown)), "#ff5c5c", O, 4)
    brim = geom.ccw(geom.blob([(FACE_X - 50, TOP + 2), (FACE_X, TOP - 4), (FACE_X + 50, TOP + 2), (FACE_X + 52, TOP + 8),
                               (FACE_X, TOP + 6), (FACE_X - 52, TOP + 8)], 6))
    shaded(pic, brim, "#4a3f6b")
    return pic


def hat_cap():
    pic = Picture()
    dome = geom.ccw([p for p in geom.ellipse(FACE_X, TOP - 2, 42, 44) if p[1] >= TOP - 2])
    dome = geom.ccw(geom.blob(dome[::3], 6))
    shaded(pic, dome, "#ff5c5c", geom.ellipse(FACE_X + 40, TOP, 20, 50), geom.ellipse(FACE_X - 18, TOP + 28, 9, 5, deg=30))
    # front panel seams and the button on top
    pic.line([(FACE_X, TOP + 42), (FACE_X, TOP + 4)], O, 3)
    pic.circle(FACE_X, TOP + 43, 5, "#ffffff", O, 3.5)
    # paw print badge
    pic.circle(FACE_X - 16, TOP + 16, 6, "#ffffff")
    for dx, dy in ((-24, 25), (-19, 29), (-12, 29), (-7, 25)):
        pic.circle(FACE_X + dx + 4, TOP + dy - 2, 2.6, "#ffffff")
    bill = geom.ccw(geom.blob([(FACE_X - 44, TOP + 2), (FACE_X, TOP + 4), (FACE_X + 46, TOP + 2), (FACE_X + 54, TOP - 8),
                               (FACE_X + 10, TOP - 12), (FACE_X - 36, TOP - 6)], 6))
    shaded(pic, bill, "#e84848", geom.ellipse(FACE_X, TOP - 16, 60, 8))
    return pic


def hat_beanie():
    pic = Picture()
    dome = geom.ccw([p for p in geom.ellipse(FACE_X, TOP + 8, 40, 46) if p[1] >= TOP + 8])
    dome = geom.ccw(geom.blob(dome[::3], 6))
    pic.circle(FACE_X, TOP + 60, 13, "#fff3d6", O, W)
    pic.circle(FACE_X - 4, TOP + 64, 4, "#ffffff", opacity=0.9)
    shaded(pic, dome, "#3cc7b4", geom.ellipse(FACE_X + 40, TOP + 20, 18, 50), geom.ellipse(FACE_X - 20, TOP + 34, 10, 6, deg=30))
    for k in range(-2, 3):
        x = FACE_X + k * 14
        pic.line([(x - 3, TOP + 18), (x, TOP + 40 - abs(k) * 6)], "#2a9d8f", 3)
    rib = rrect(FACE_X - 44, TOP - 4, FACE_X + 44, TOP + 14, 7)
    pic.fill(rib, "#2aa897")
    for k in range(-5, 6):
        x = FACE_X + k * 7.5
        pic.line([(x, TOP - 1), (x, TOP + 11)], "#1f8577", 2.5)
    pic.outline(rib, O, W)
    return pic


def hat_sun():
    pic = Picture()
    brim = geom.ellipse(FACE_X, TOP + 4, 66, 13)
    shaded(pic, brim, "#f4d58d", geom.ellipse(FACE_X, TOP - 6, 80, 10))
    dome = geom.ccw([p for p in geom.ellipse(FACE_X, TOP + 8, 34, 36) if p[1] >= TOP + 8])
    dome = geom.ccw(geom.blob(dome[::3], 6))
    shaded(pic, dome, "#f4d58d", geom.ellipse(FACE_X + 34, TOP + 20, 14, 40), geom.ellipse(FACE_X - 14, TOP + 34, 8, 5, deg=25))
    band = [(FACE_X - 36, TOP + 8), (FACE_X + 36, TOP + 8), (FACE_X + 35, TOP + 19), (FACE_X - 35, TOP + 19)]
    pic.shape(geom.clip(band, geom.hull(dome)), "#ff7ab4", O, 4)
    for side in (-1, 1):
        loop = geom.ellipse(FACE_X + 28 + side * 9, TOP + 14, 9, 6, deg=side * 20)
        pic.shape(loop, "#ff7ab4", O, 4)
    pic.circle(FACE_X + 28, TOP + 14, 4.5, "#ff5c9a", O, 3.5)
    for a in range(0, 360, 40):
        x = FACE_X + 50 * math.cos(math.radians(a))
        y = TOP + 4 + 9 * math.sin(math.radians(a))
        if y < TOP + 6:
            pic.line([(x - 3, y), (x + 3, y)], "#d9a94a", 2.2)
    return pic


def hat_wizard():
    pic = Picture()
    brim = geom.ccw(geom.blob([(FACE_X - 56, TOP + 2), (FACE_X, TOP - 3), (FACE_X + 56, TOP + 2), (FACE_X + 52, TOP + 9),
                               (FACE_X, TOP + 8), (FACE_X - 52, TOP + 9)], 6))
    cone = geom.ccw(geom.blob([(FACE_X - 34, TOP + 4), (FACE_X - 18, TOP + 46), (FACE_X + 4, TOP + 84), (FACE_X + 34, TOP + 104),
                               (FACE_X + 26, TOP + 80), (FACE_X + 22, TOP + 44), (FACE_X + 34, TOP + 4)], 6))
    # The cone bends, so its shade stays in the straight lower part where the hull is tight.
    shaded(pic, cone, "#7b5cd6", geom.ellipse(FACE_X + 30, TOP + 22, 10, 22), geom.ellipse(FACE_X - 14, TOP + 30, 4, 14, deg=-20))
    for x, y, r in ((FACE_X - 8, TOP + 26, 7), (FACE_X + 12, TOP + 52, 5), (FACE_X + 4, TOP + 12, 4)):
        pic.shape(geom.blob(geom.star(x, y, r, r * 0.45, 5), 2), "#ffe066", O, 2.5)
    shaded(pic, brim, "#6a4cc4")
    return pic


def hat_chef():
    pic = Picture()
    puffs = [geom.circle(FACE_X, TOP + 54, 28), geom.circle(FACE_X - 26, TOP + 42, 20), geom.circle(FACE_X + 26, TOP + 42, 20),
             rrect(FACE_X - 34, TOP + 8, FACE_X + 34, TOP + 44, 8)]
    union(pic, puffs, "#ffffff")
    pic.fill(geom.clip(geom.ellipse(FACE_X + 30, TOP + 40, 14, 24), geom.hull(puffs[2])), pal.SHADOW, 0.12)
    pic.fill(geom.ellipse(FACE_X - 8, TOP + 66, 9, 5, deg=20), "#eef4ff")
    pic.line([(FACE_X - 14, TOP + 22), (FACE_X - 12, TOP + 36)], "#d8dce8", 3)
    pic.line([(FACE_X + 12, TOP + 22), (FACE_X + 10, TOP + 36)], "#d8dce8", 3)
    band = rrect(FACE_X - 36, TOP - 4, FACE_X + 36, TOP + 14, 5)
    shaded(pic, band, "#ffffff", geom.ellipse(FACE_X + 40, TOP + 4, 16, 16))
    return pic


def hat_flowers():
    pic = Picture()
    vine = [(FACE_X - 46, TOP + 2), (FACE_X - 20, TOP + 9), (FACE_X + 20, TOP + 9), (FACE_X + 46, TOP + 2)]
    pic.line(geom.catmull(vine, False, 6), O, 9)
    pic.line(geom.catmull(vine, False, 6), "#6cc46a", 4)
    for x, y, deg in ((FACE_X - 32, TOP + 2, -40), (FACE_X + 2, TOP + 16, 20), (FACE_X + 34, TOP + 2, 60)):
        leaf = geom.ellipse(x, y, 9, 4.5, deg=deg)
        pic.shape(leaf, "#6cc46a", O, 3)
    colours = ["#ff7ab4", "#ffe066", "#9ad0ff", "#ffffff", "#ff9f5a"]
    for i, x in enumerate((-40, -20, 0, 20, 40)):
        cx = FACE_X + x
        cy = TOP + 8 + 5 * math.cos(x / 40 * 1.2)
        r = 7 if i % 2 else 8.5
        for k in range(5):
            a = math.radians(90 + k * 72)
            pic.circle(cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a), r * 0.6, colours[i], O, 3)
        pic.circle(cx, cy, r * 0.42, "#ffcf3a", O, 2.5)
    return pic


def hat_cowboy():
    pic = Picture()
    crown = geom.ccw(geom.blob([(FACE_X - 30, TOP + 4), (FACE_X - 32, TOP + 40), (FACE_X - 16, TOP + 52), (FACE_X, TOP + 44),
                                (FACE_X + 16, TOP + 52), (FACE_X + 32, TOP + 40), (FACE_X + 30, TOP + 4)], 6))
    shaded(pic, crown, "#c98a4b", geom.ellipse(FACE_X + 34, TOP + 24, 14, 40), geom.ellipse(FACE_X - 16, TOP + 36, 4, 10, deg=-10))
    band = [(FACE_X - 32, TOP + 6), (FACE_X + 32, TOP + 6), (FACE_X + 32, TOP + 16), (FACE_X - 32, TOP + 16)]
    pic.shape(geom.clip(band, geom.hull(crown)), "#5a3424", O, 3.5)
    pic.circle(FACE_X, TOP + 11, 3.5, "#ffd24a", O, 2)
    brim = geom.ccw(geom.blob([(FACE_X - 66, TOP + 20), (FACE_X - 40, TOP + 4), (FACE_X, TOP + 2), (FACE_X + 40, TOP + 4),
                               (FACE_X + 66, TOP + 20), (FACE_X + 50, TOP - 4), (FACE_X, TOP - 8), (FACE_X - 50, TOP - 4)], 6))
    shaded(pic, brim, "#b87a3e", geom.ellipse(FACE_X, TOP - 14, 70, 9))
    return pic


def hat_santa():
    pic = Picture()
    body = geom.ccw(geom.blob([(FACE_X - 38, TOP + 8), (FACE_X - 24, TOP + 52), (FACE_X + 12, TOP + 70), (FACE_X + 50, TOP + 58),
                               (FACE_X + 62, TOP + 34), (FACE_X + 46, TOP + 44), (FACE_X + 26, TOP + 40), (FACE_X + 38, TOP + 8)], 6))
    shaded(pic, body, "#ff4d4d", geom.ellipse(FACE_X + 30, TOP + 60, 30, 16), geom.ellipse(FACE_X - 16, TOP + 40, 5, 12, deg=-30))
    pic.circle(FACE_X + 62, TOP + 30, 11, "#ffffff", O, W)
    trim = [geom.circle(FACE_X + x, TOP + 5 + (2 if k % 2 else 0), 10) for k, x in enumerate(range(-36, 40, 12))]
    union(pic, trim, "#ffffff")
    pic.fill(geom.ellipse(FACE_X + 10, TOP + 2, 40, 4), "#e6ecf5")
    return pic


def hat_viking():
    pic = Picture()
    for side in (-1, 1):
        horn = geom.ccw(geom.blob([(FACE_X + side * 30, TOP + 14), (FACE_X + side * 46, TOP + 24), (FACE_X + side * 58, TOP + 44),
                                   (FACE_X + side * 60, TOP + 70), (FACE_X + side * 52, TOP + 46), (FACE_X + side * 40, TOP + 32),
                                   (FACE_X + side * 28, TOP + 28)], 6))
        shaded(pic, horn, "#fff1d0", geom.ellipse(FACE_X + side * 56, TOP + 30, 8, 20))
    dome = geom.ccw([p for p in geom.ellipse(FACE_X, TOP + 4, 38, 42) if p[1] >= TOP + 4])
    dome = geom.ccw(geom.blob(dome[::3], 6))
    shaded(pic, dome, "#b8c2d4", geom.ellipse(FACE_X + 36, TOP + 20, 16, 44), geom.ellipse(FACE_X - 16, TOP + 30, 10, 6, deg=30))
    pic.line([(FACE_X, TOP + 6), (FACE_X, TOP + 44)], O, 3)
    band = rrect(FACE_X - 42, TOP - 4, FACE_X + 42, TOP + 12, 5)
    shaded(pic, band, "#e0a83c")
    for k in range(-3, 4):
        pic.circle(FACE_X + k * 11, TOP + 4, 2.4, "#fff1c0", O, 1.8)
    return pic


HATS = [hat_party, hat_top, hat_cap, hat_beanie, hat_sun, hat_wizard, hat_chef, hat_flowers, hat_cowboy, hat_santa,
        hat_viking]


# ---- glasses --------------------------------------------------------------------------------------

def temples(pic, colour, y=None, inner=None):
    y = y if y is not None else GY + 4
    for side in (-1, 1):
        x0 = GX + side * (inner or EYE_GAP / 2 + 20)
        x1 = GX + side * 68
        pic.line([(x0, y), (x1, y + 5)], O, 8)
        pic.line([(x0, y), (x1, y + 5)], colour, 3.5)


def lens_pair(pic, shape_fn, frame, lens, lens_a, width=7.0, shine=True):
    for c in (EYE_L, EYE_R):
        s = shape_fn(c)
        pic.shape(s, lens, O, width + 3, opacity=lens_a)
        pic.outline(s, frame, width - 1)
        if shine:
            pic.line([(c[0] - 9, c[1] + 4), (c[0] - 3, c[1] + 11)], "#ffffff", 3.5, opacity=0.85)


def bridge(pic, colour, dy=2, lift=5):
    pts = [(EYE_L[0] + 18, GY + dy), (GX, GY + dy + lift), (EYE_R[0] - 18, GY + dy)]
    line = geom.catmull(pts, False, 5)
    pic.line(line, O, 9)
    pic.line(line, colour, 4)


def gl_round():
    pic = Picture()
    temples(pic, "#e0a030")
    bridge(pic, "#e0a030")
    lens_pair(pic, lambda c: geom.circle(c[0], c[1], 20), "#f0b840", "#ffffff", 0.25, width=5)
    return pic


def gl_sun():
    pic = Picture()
    temples(pic, "#2c2a3a")
    pic.line([(EYE_L[0] + 16, GY + 14), (EYE_R[0] - 16, GY + 14)], O, 8)
    pic.line([(EYE_L[0] + 16, GY + 14), (EYE_R[0] - 16, GY + 14)], "#2c2a3a", 3.5)

    def lens(c):
        return rounded_poly([(c[0] - 22, c[1] + 14), (c[0] + 22, c[1] + 14), (c[0] + 18, c[1] - 16), (c[0] - 18, c[1] - 16)],
                            [7, 7, 12, 12])
    for c in (EYE_L, EYE_R):
        s = lens(c)
        pic.shape(s, "#2c2a3a", O, 5)
        pic.fill(geom.clip(geom.ellipse(c[0] + 10, c[1] - 14, 26, 12), geom.hull(s)), "#5b4f8a", 0.9)
        pic.line([(c[0] - 12, c[1] + 2), (c[0] - 4, c[1] + 10)], "#ffffff", 4, opacity=0.85)
    return pic


def gl_hearts():
    pic = Picture()
    temples(pic, "#ff5c8a")
    bridge(pic, "#ff5c8a")
    lens_pair(pic, lambda c: heart(c[0], c[1] - 1, 23), "#ff5c8a", "#ff9ab8", 0.75, width=5)
    return pic


def gl_stars():
    pic = Picture()
    temples(pic, "#ffc93c")
    bridge(pic, "#ffc93c", dy=4)
    lens_pair(pic, lambda c: geom.blob(geom.star(c[0], c[1] - 1, 26, 13, 5), 3), "#ffc93c", "#fff3b0", 0.55, width=5)
    return pic


def gl_nerd():
    pic = Picture()
    temples(pic, "#2c2a3a", y=GY + 8)
    bridge(pic, "#2c2a3a", dy=6, lift=0)
    lens_pair(pic, lambda c: rrect(c[0] - 21, c[1] - 16, c[0] + 21, c[1] + 14, 9), "#2c2a3a", "#ffffff", 0.25, width=8)
    pic.shape(rrect(GX - 6, GY + 1, GX + 6, GY + 11, 2), "#ffffff", O, 3)
    return pic


def gl_cateye():
    pic = Picture()
    temples(pic, "#e8484f", y=GY + 8)
    bridge(pic, "#e8484f", dy=6, lift=0)

    def lens(c):
        out = -1 if c[0] < GX else 1
        return rounded_poly([(c[0] - 20, c[1] - 14), (c[0] + 20, c[1] - 14), (c[0] + out * 26, c[1] + 16),
                             (c[0] - out * 18, c[1] + 10)], [12, 12, 3, 8]) if out > 0 else \
            rounded_poly([(c[0] - 20, c[1] - 14), (c[0] + 20, c[1] - 14), (c[0] + 18, c[1] + 10), (c[0] - 26, c[1] + 16)],
                         [12, 12, 8, 3])
    lens_pair(pic, lens, "#e8484f", "#ffe0e6", 0.35, width=6)
    return pic


def gl_goggles():
    pic = Picture()
    for side in (-1, 1):
        strap = [(GX + side * 50, GY + 10), (GX + side * 70, GY + 12), (GX + side * 70, GY - 6), (GX + side * 50, GY - 10)]
        pic.shape(geom.ccw(strap), "#4a8cff", O, 4)
    body = rrect(GX - 52, GY - 20, GX + 52, GY + 20, 18)
    pic.shape(body, "#ffffff", O, W)
    lens = rrect(GX - 45, GY - 14, GX + 45, GY + 14, 13)
    g = pic.linear([(0, "#ff9a3c", 1), (1, "#ffe066", 1)], (GX, GY - 14), (GX, GY + 14))
    pic.fill(lens, g)
    pic.fill(geom.clip(geom.ellipse(GX + 30, GY - 18, 40, 12), geom.hull(lens)), "#e8562a", 0.5)
    pic.line([(GX - 34, GY + 2), (GX - 24, GY + 10)], "#ffffff", 4.5, opacity=0.9)
    pic.outline(lens, O, 3.5)
    return pic


def gl_3d():
    pic = Picture()
    temples(pic, "#ffffff", y=GY + 6)
    frame = rrect(GX - 50, GY - 18, GX + 50, GY + 18, 6)
    pic.shape(frame, "#ffffff", O, W)
    for c, col in ((EYE_L, "#ff4d6a"), (EYE_R, "#3cc8f0")):
        pic.shape(rrect(c[0] - 19, c[1] - 13, c[0] + 19, c[1] + 13, 4), col, O, 3.5, opacity=0.85)
    pic.fill(geom.ccw([(GX - 5, GY - 18), (GX + 5, GY - 18), (GX + 3, GY - 8), (GX - 3, GY - 8)]), O)
    return pic


def gl_pixel():
    pic = Picture()
    temples(pic, "#1e1c28", y=GY + 10)
    u = 6.0
    y0 = GY + 14
    bar = [(GX - 50, y0), (GX + 50, y0), (GX + 50, y0 - u), (GX - 50, y0 - u)]
    pic.shape(geom.ccw(bar), "#1e1c28", O, 3)
    for c in (EYE_L, EYE_R):
        x0 = c[0] - 4 * u
        pts = [(x0, y0 - u), (x0 + 7 * u, y0 - u), (x0 + 7 * u, y0 - 3 * u), (x0 + 6 * u, y0 - 3 * u), (x0 + 6 * u, y0 - 4 * u),
               (x0 + 2 * u, y0 - 4 * u), (x0 + 2 * u, y0 - 3 * u), (x0 + u, y0 - 3 * u), (x0 + u, y0 - 2 * u), (x0, y0 - 2 * u)]
        pic.shape(geom.ccw(pts), "#1e1c28", O, 3)
        pic.fill(geom.ccw([(x0 + 2 * u, y0 - 2 * u), (x0 + 3 * u, y0 - 2 * u), (x0 + 3 * u, y0 - 3 * u), (x0 + 2 * u, y0 - 3 * u)]),
                 "#ffffff")
        pic.fill(geom.ccw([(x0 + 3 * u, y0 - 1 * u - 0.01), (x0 + 4 * u, y0 - u - 0.01), (x0 + 4 * u, y0 - 2 * u),
                           (x0 + 3 * u, y0 - 2 * u)]), "#ffffff")
    return pic


def gl_flowers():
    pic = Picture()
    temples(pic, "#ff9fc8")
    bridge(pic, "#ff9fc8")
    for c in (EYE_L, EYE_R):
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            pic.circle(c[0] + 22 * math.cos(a), c[1] + 22 * math.sin(a), 8, "#ffb8d8" if k % 2 else "#fff0a0", O, 3)
    lens_pair(pic, lambda c: geom.circle(c[0], c[1], 17), "#ff7ab4", "#ffffff", 0.3, width=5)
    return pic


GLASSES = [gl_round, gl_sun, gl_hearts, gl_stars, gl_nerd, gl_cateye, gl_goggles, gl_3d, gl_pixel, gl_flowers]


def write_all(folder):
    """Writes hat-<id>.svg and glasses-<id>.svg; stale ids from an older, longer list are removed."""
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if (name.startswith("hat-") or name.startswith("glasses-")) and name.endswith(".svg"):
            os.remove(os.path.join(folder, name))
    n = 0
    for i, fn in enumerate(HATS):
        pic = fn()
        _check_inside(pic, hat_frame(), f"hat-{i}")
        with open(os.path.join(folder, f"hat-{i}.svg"), "w", newline="\n") as f:
            f.write(pic.render(hat_frame()))
        n += 1
    for i, fn in enumerate(GLASSES):
        pic = fn()
        _check_inside(pic, glasses_frame(), f"glasses-{i}")
        with open(os.path.join(folder, f"glasses-{i}.svg"), "w", newline="\n") as f:
            f.write(pic.render(glasses_frame()))
        n += 1
    return n


def _check_inside(pic, frame, name):
    x0, y0, x1, y1 = pic.extent()
    fx0, fy0, fx1, fy1 = frame
    if x0 < fx0 or y0 < fy0 or x1 > fx1 or y1 > fy1:
        raise SystemExit(f"{name}: drawing {x0:.1f},{y0:.1f}..{x1:.1f},{y1:.1f} leaves its canvas {frame}")

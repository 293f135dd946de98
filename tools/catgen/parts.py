"""The cat's body parts, drawn in figure space at the setup pose for one coat.

Each part follows the same recipe: base fill, coat markings cut to the part, one shadow shape,
one highlight, then the outline on top (so markings end cleanly under the outline). Seams that
another part covers (a leg's top inside the body, a tail piece's root inside the previous piece)
are left unstroked so joints read as one fur."""
import math

import geom
import palette as pal
from svg import Picture

# ---- shared geometry (figure space) ---------------------------------------------------------
FACE_X = 43.0          # the face's centre line (the head is turned a little towards the viewer)
EYE_L = (16.0, 140.0)
EYE_R = (70.0, 140.0)
NOSE = (43.0, 121.0)

HEAD_PTS = [(43, 197), (80, 191), (103, 168), (110, 138), (101, 108), (76, 89), (43, 84),
            (10, 89), (-15, 108), (-24, 138), (-17, 168), (6, 191)]
BODY_PTS = [(-70, 64), (-62, 88), (-34, 100), (4, 101), (38, 94), (58, 74), (56, 44), (34, 28),
            (-8, 25), (-46, 28), (-66, 42)]


def head_poly(cheek_fluff=False):
    poly = geom.ccw(geom.blob(HEAD_PTS, 8))
    if not cheek_fluff:
        return poly
    # Tufts on the lower cheeks: push the outline out in small waves below eye level.
    out = []
    n = len(poly)
    for i, p in enumerate(poly):
        q = poly[(i + 1) % n]
        r = poly[i - 1]
        t = geom.sub(q, r)
        L = geom.length(t) or 1.0
        nx, ny = t[1] / L, -t[0] / L
        d = 0.0
        if p[1] < 132:
            ang = math.atan2(p[1] - 138, p[0] - FACE_X)
            d = 5.5 * max(0.0, math.sin(ang * 9.0)) * min(1.0, (132 - p[1]) / 18.0)
            if p[1] < 96:
                d *= max(0.0, (p[1] - 84) / 12.0)
        out.append((p[0] + nx * d, p[1] + ny * d))
    return out


def body_poly():
    return geom.ccw(geom.blob(BODY_PTS, 8))


def leg_front_poly():
    cap = geom.capsule((30, 46), (31, 13), 12.5, 13.5)
    paw = geom.ellipse(34, 10, 16.5, 10.5)
    return geom.hull(cap + paw)


def leg_back_poly():
    cap = geom.capsule((-40, 46), (-38, 13), 13.5, 14)
    paw = geom.ellipse(-35, 10, 17, 10.5)
    return geom.hull(cap + paw)


def inside(poly, p):
    """Even-odd point-in-polygon test."""
    x, y = p
    c = False
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i - 1]
        x1, y1 = poly[i]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


_BODY_INNER = None


def under_body(p):
    """True for points well inside the body (a leg's top edge there is hidden fur)."""
    global _BODY_INNER
    if _BODY_INNER is None:
        _BODY_INNER = geom.offset_poly(body_poly(), -3.0)
    return inside(_BODY_INNER, p)


TAIL_PIVOTS = [(-56, 70), (-82, 96), (-94, 126)]
TAILS = {
    # radii at the three pivots and the tip, tip position, fluff depth
    "thin": ([10.5, 10, 9.5, 9], (-88, 158), 0.0),
    "normal": ([12.5, 12, 11.5, 11], (-88, 160), 0.0),
    "fluffy": ([13, 14, 15, 15], (-86, 162), 2.4),
    "plume": ([14, 16.5, 18.5, 18], (-84, 168), 3.2),
}


def tail_polys(kind):
    radii, tip, fluff = TAILS[kind]
    pts = TAIL_PIVOTS + [tip]
    polys = []
    for i in range(3):
        poly = geom.capsule(pts[i], pts[i + 1], radii[i], radii[i + 1], n=18)
        # Fur tufts: the tip piece of a fluffy tail, the last two pieces of a plume.
        if fluff and (i == 2 or (kind == "plume" and i == 1)):
            poly = geom.fluffy(poly, fluff, 6 if i == 2 else 5)
        polys.append(poly)
    return polys, pts, radii


def rounded_poly(corners, r, per_seg=6):
    ctrl = []
    n = len(corners)
    for i, c in enumerate(corners):
        a, b = corners[i - 1], corners[(i + 1) % n]
        ra = r[i] if isinstance(r, (list, tuple)) else r
        da = geom.sub(a, c)
        db = geom.sub(b, c)
        la, lb = geom.length(da), geom.length(db)
        ctrl.append(geom.add(c, geom.mul(da, ra / la)))
        mid = geom.add(c, geom.mul(geom.add(geom.mul(da, 1 / la), geom.mul(db, 1 / lb)), ra * 0.28))
        ctrl.append(mid)
        ctrl.append(geom.add(c, geom.mul(db, ra / lb)))
    return geom.ccw(geom.blob(ctrl, per_seg))


def mirror(poly):
    return geom.ccw([(2 * FACE_X - p[0], p[1]) for p in poly])


EARS = {
    # outer corners (base back, tip, base front) and their corner radii; both base corners sit
    # well inside the head so a turning ear never shows its root
    "pointy": ([(-14, 150), (-8, 234), (36, 182)], [10, 9, 10]),
    "tall": ([(-14, 148), (-13, 246), (34, 184)], [10, 8, 10]),
    "round": ([(-14, 150), (-4, 226), (36, 182)], [12, 17, 12]),
    "big": ([(-18, 144), (-18, 244), (38, 186)], [12, 10, 12]),
    "tufted": ([(-14, 150), (-8, 236), (36, 182)], [10, 7, 10]),
}


def ear_polys(kind):
    """Outer and inner shape of the left ear."""
    if kind == "fold":
        # Small ears folded forward: the tip points down towards the face.
        outer = rounded_poly([(-14, 156), (-10, 208), (34, 194)], [10, 14, 9])
        inner = geom.ccw(geom.stripe([(-6, 196), (10, 198), (24, 192)], 7, 3))
        return outer, inner
    corners, radii = EARS[kind]
    back, tip, front = corners
    cx = sum(c[0] for c in corners) / 3
    cy = sum(c[1] for c in corners) / 3
    outer = rounded_poly(corners, radii)
    ib = geom.add(geom.lerp2(back, tip, 0.3), (7, 3))
    it = geom.lerp2(tip, (cx, cy), 0.27)
    if_ = geom.add(geom.lerp2(front, tip, 0.3), (-5, -3))
    inner = rounded_poly([ib, it, if_], [6, min(6, radii[1] * 0.7), 6])
    return outer, inner


# ---- painting -------------------------------------------------------------------------------

def paint(pic, poly, base, marks=(), shadow=None, highlight=None, skip=None, outline=True,
          hull=None):
    """Base, markings, shadow and highlight cut to the part, then the outline."""
    clipper = hull or geom.hull(poly)
    pic.fill(poly, base)
    for m in marks:
        if m[0] == "grad":      # soft radial shading (siamese mask)
            _kind, cx, cy, r = m[1]
            g = pic.radial([(0, m[2], 0.95), (0.4, m[2], 0.85), (0.7, m[2], 0.4), (1, m[2], 0)], cx, cy, r)
            pic.fill(poly, g)
            continue
        if m[0] == "lin":       # soft fade from p0 (clear) to p1 (full)
            p0, p1 = m[1]
            g = pic.linear([(0, m[2], 0), (1, m[2], 1)], p0, p1)
            pic.fill(poly, g)
            continue
        shape, color = m[0], m[1]
        opacity = m[2] if len(m) > 2 else None
        pic.fill(geom.clip(shape, clipper), color, opacity)
    if shadow:
        pic.fill(geom.clip(shadow, clipper), pal.SHADOW, pal.SHADOW_A)
    if highlight:
        pic.fill(geom.clip(highlight, clipper), pal.HIGHLIGHT, pal.HIGHLIGHT_A)
    if outline:
        pic.outline(poly, pal.OUTLINE, pal.OUTLINE_W, skip)
    return pic


def draw_head(coat):
    poly = head_poly(coat.get("cheek_fluff", False))
    marks = list(coat_marks(coat, "head", poly))
    pic = Picture()
    shadow = geom.ellipse(FACE_X + 6, 40, 110, 62)   # lower cap under the chin
    highlight = geom.ellipse(4, 176, 20, 10, deg=28)
    paint(pic, poly, coat["base"], marks, shadow, highlight)
    # Face details baked into the head: blush, nose, whiskers.
    pic.ellipse(-3, 117, 11, 6.5, pal.BLUSH, opacity=0.5)
    pic.ellipse(89, 117, 11, 6.5, pal.BLUSH, opacity=0.5)
    nose = rounded_poly([(35.5, 125.5), (43, 116.5), (50.5, 125.5)], [3, 3.5, 3])
    pic.shape(nose, coat.get("nose", pal.PINK), pal.OUTLINE, 3.0)
    pic.ellipse(41, 123.5, 2.6, 1.4, "#ffffff", opacity=0.6)
    wh = coat.get("whisker", pal.OUTLINE)
    for y0, y1 in ((120, 124), (110, 106)):
        pic.line([(-14, y0), (-32, y1)], wh, 3.0)
        pic.line([(100, y0), (118, y1)], wh, 3.0)
    return pic


def draw_body(coat):
    poly = body_poly()
    marks = list(coat_marks(coat, "body", poly))
    pic = Picture()
    shadow = geom.ellipse(-6, -40, 120, 80)
    highlight = geom.ellipse(-36, 88, 20, 7, deg=12)
    return paint(pic, poly, coat["base"], marks, shadow, highlight)


def draw_leg(coat, which):
    poly = leg_front_poly() if which == "front" else leg_back_poly()
    marks = list(coat_marks(coat, "leg-" + which, poly))
    pic = Picture()
    if which == "front":
        shadow = geom.ellipse(36, -8, 30, 14)        # the underside of the paw
        highlight = geom.ellipse(24, 30, 3, 6)
        toes = [(30, 14), (38, 14)]
    else:
        shadow = geom.ellipse(-33, -8, 30, 14)
        highlight = geom.ellipse(-48, 30, 3, 6)
        toes = [(-39, 14), (-31, 14)]
    skip = under_body
    paint(pic, poly, coat["base"], marks, shadow, highlight, skip=skip)
    for tx, ty in toes:
        pic.line([(tx, ty), (tx, ty - 7)], pal.OUTLINE, 3.0)
    return pic


def draw_tail(coat, kind):
    """Three fill pieces and three silhouette pieces. The silhouettes (the piece grown by half
    the outline weight, in the outline colour) are all drawn before the fills, so the tail's
    outline is their union and every joint stays seamless at any angle."""
    polys, pts, radii = tail_polys(kind)
    fills, lines = [], []
    w = pal.OUTLINE_W / 2
    for i, poly in enumerate(polys):
        inner = geom.offset_poly(poly, -w)
        marks = list(coat_marks(coat, f"tail-{i + 1}", inner, tail=(pts, radii, i)))
        if i == 2 and coat.get("tip"):
            marks.append((geom.circle(pts[3][0], pts[3][1] + 4, radii[3] + 6), coat["tip"]))
        pic = Picture()
        a, b = pts[i], pts[i + 1]
        d = geom.sub(b, a)
        L = geom.length(d)
        nx, ny = d[1] / L, -d[0] / L  # right-hand normal: the tail's outer (back) side
        mid = geom.mul(geom.add(a, b), 0.5)
        r = radii[i + 1]
        deg = math.degrees(math.atan2(d[1], d[0]))
        shadow = geom.ellipse(mid[0] - nx * r * 1.3, mid[1] - ny * r * 1.3, L * 0.9, r * 0.95, deg=deg)
        highlight = None
        if i == 2:
            highlight = geom.ellipse(mid[0] + nx * r * 0.45, mid[1] + ny * r * 0.45, L * 0.22, 2.6, deg=deg)
        paint(pic, inner, coat["base"], marks, shadow, highlight, outline=False, hull=geom.hull(inner))
        fills.append(pic)
        line = Picture()
        line.fill(geom.offset_poly(poly, w), pal.OUTLINE)
        lines.append(line)
    return fills, lines


def draw_ear(coat, side):
    outer, inner = ear_polys(coat.get("ear", "pointy"))
    if side == "r":
        outer, inner = mirror(outer), mirror(inner)
    marks = list(coat_marks(coat, "ear-" + side, outer))
    pic = Picture()
    paint(pic, outer, coat.get("ear_color_" + side, coat["base"]), marks, outline=False)
    inner_c = coat.get("ear_inner", pal.PINK)
    pic.fill(inner, inner_c)
    pic.fill(geom.clip(geom.offset_poly(inner, -3), geom.hull(inner)), pal.lighter(inner_c, 0.25))
    if coat.get("ear") == "tufted":
        tip = max(outer, key=lambda p: p[1])
        tuft = geom.blob([(tip[0] - 5, tip[1] - 12), (tip[0] - 3, tip[1] + 14), (tip[0] + 6, tip[1] - 10)], 6)
        pic.shape(tuft, coat.get("dark", pal.OUTLINE), pal.OUTLINE, 3.0)
    pic.outline(outer, pal.OUTLINE, pal.OUTLINE_W)
    return pic


# ---- coat markings --------------------------------------------------------------------------

def coat_marks(coat, part, poly, tail=None):
    """Shapes (figure space) with colours that a coat lays over a part."""
    pattern = coat.get("pattern", "solid")
    dark = coat.get("dark", pal.darker(coat["base"], 0.35))
    light = coat.get("light")
    out = []

    # The pale muzzle, chest and socks many coats share.
    if light and part == "head" and coat.get("muzzle", True):
        out.append((geom.hull(geom.circle(33, 112, 16.5) + geom.circle(53, 112, 16.5)
                              + geom.circle(43, 106, 14)), light))
    if light and part == "body" and coat.get("chest", True):
        if coat.get("ruff"):
            out.append((geom.fluffy(geom.ellipse(40, 56, 26, 34, deg=-8), 3.0, 7), light))
        else:
            out.append((geom.ellipse(40, 54, 22, 30, deg=-8), light))
    if light and part.startswith("leg") and coat.get("socks", False):
        out.append((geom.halfplane_box(-80, -20, 80, 22), light))

    fn = PATTERNS.get(pattern)
    if fn:
        out.extend(fn(coat, part, poly, dark, tail))
    if part == "head" and coat.get("cap"):
        out.extend(cap_mark(coat["cap"]))
    if part == "head" and coat.get("mask"):
        out.extend(coat["mask"])
    return out


def cap_mark(color):
    """A coloured cap over the crown of the head with a pale blaze down the middle (van cats)."""
    left = geom.blob([(-30, 150), (-20, 200), (36, 202), (36, 176), (22, 150), (0, 142)], 6)
    right = mirror(left)
    return (geom.hull(left), color), (geom.hull(right), color)


def _tabby_stripes(part, w):
    """Mackerel tabby stripes of a part: (shape, index) in a fixed order."""
    out = []
    if part == "head":
        out.append(geom.stripe([(43, 200), (43, 186), (43, 170)], 9 * w, 3))
        out.append(geom.stripe([(28, 199), (30, 186), (33, 174)], 7 * w, 2))
        out.append(geom.stripe([(58, 199), (56, 186), (53, 174)], 7 * w, 2))
        for y in (150, 134):
            out.append(geom.stripe([(-30, y + 2), (-18, y), (-8, y - 3)], 7 * w, 2))
            out.append(geom.stripe([(116, y + 2), (104, y), (94, y - 3)], 7 * w, 2))
    elif part == "body":
        for x in (-52, -30, -8, 14):
            out.append(geom.stripe([(x - 2, 108), (x, 90), (x + 4, 66)], 11 * w, 2))
    elif part == "leg-front":
        for y in (30, 21):
            out.append(geom.stripe([(12, y - 2), (30, y), (50, y - 2)], 6 * w, 2))
    elif part == "leg-back":
        for y in (31, 22):
            out.append(geom.stripe([(-58, y - 2), (-40, y), (-20, y - 2)], 6 * w, 2))
    return out


def _tabby(coat, part, poly, dark, tail):
    w = coat.get("stripe_w", 1.0)
    if part.startswith("tail"):
        return _tail_rings(tail, dark, 7 * w)
    return [(s, dark) for s in _tabby_stripes(part, w)]


def _tail_rings(tail, color, width, tip=False):
    """Rings round the tail. Each piece is drawn over the end of the one before it, so a ring
    near a piece's end would be cut in two by the next piece's round cap: instead a ring sits
    across the joint where its piece begins (and hides the seam there), and the long tip piece
    has one more halfway along. The root piece, mostly inside the body, has none."""
    pts, radii, i = tail
    a, b = pts[i], pts[i + 1]
    d = geom.sub(b, a)
    L = geom.length(d)
    ux, uy = d[0] / L, d[1] / L
    nx, ny = -uy, ux
    out = []
    along = ([0.0] if i >= 1 else []) + ([0.5] if i == 2 else [])
    for t in along:
        m = geom.add(a, geom.mul(d, t))
        r = radii[i] + (radii[i + 1] - radii[i]) * t + 8
        out.append((geom.stripe([(m[0] - nx * r, m[1] - ny * r), (m[0] + nx * r, m[1] + ny * r)], width, width * 0.7), color))
    if tip and i == 2:
        out.append((geom.circle(b[0], b[1], radii[3] + 10), color))
    return out


def _spots(coat, part, poly, dark, tail, rosette=False):
    spots = {
        "head": [(26, 182, 5), (44, 188, 6), (62, 181, 5), (-12, 150, 4.5), (98, 150, 4.5), (36, 170, 3.5), (54, 168, 3.5)],
        "body": [(-50, 80, 8), (-28, 90, 7), (-8, 78, 8), (14, 90, 6.5), (-40, 56, 7), (-16, 50, 6), (8, 60, 6.5),
                 (30, 76, 5.5), (-58, 60, 5), (-28, 36, 5), (-2, 34, 4.5)],
        "leg-front": [(28, 32, 4), (36, 22, 3.5)],
        "leg-back": [(-48, 54, 5.5), (-32, 44, 5), (-52, 34, 4.5), (-38, 24, 4)],
    }
    out = []
    if part in spots:
        for x, y, r in spots[part]:
            if rosette:
                out.append((geom.ellipse(x, y, r * 1.35, r * 1.15, deg=20), dark))
                out.append((geom.ellipse(x + 0.5, y, r * 0.62, r * 0.5, deg=20), coat.get("rosette", pal.mix(coat["base"], dark, 0.4))))
            else:
                out.append((geom.ellipse(x, y, r * 1.15, r, deg=15), dark))
    elif part.startswith("tail"):
        out.extend(_tail_rings(tail, dark, 6, tip=coat.get("dark_tip", False)))
    return out


def _patches(coat, part, poly, dark, tail):
    """Calico: big orange and black patches on white."""
    a = coat.get("patch_a", "#f29a4a")
    b = coat.get("patch_b", "#4b3a36")
    out = []
    if part == "head":
        out.append((geom.blob([(-28, 150), (-14, 196), (28, 204), (36, 170), (22, 146), (-4, 138)], 6), a))
        out.append((geom.blob([(62, 204), (110, 190), (114, 156), (90, 158), (70, 176)], 6), b))
    elif part == "body":
        out.append((geom.blob([(-74, 70), (-60, 104), (-20, 106), (-16, 76), (-40, 56), (-66, 52)], 6), b))
        out.append((geom.blob([(-12, 104), (26, 104), (30, 80), (8, 66), (-12, 78)], 6), a))
        out.append((geom.blob([(-50, 20), (-30, 44), (-8, 40), (-2, 20)], 6), a))
    elif part == "leg-back":
        out.append((geom.blob([(-70, 70), (-60, 40), (-40, 44), (-30, 70)], 6), b))
    elif part == "tail-1":
        out.append((poly, a))
    elif part == "tail-2":
        out.append((poly, b))
    elif part == "tail-3":
        out.append((poly, a))
    elif part == "ear-l":
        out.append((poly, a))
    elif part == "ear-r":
        out.append((poly, b))
    return out


def _tortie(coat, part, poly, dark, tail):
    a = coat.get("patch_a", "#e8883a")
    b = coat.get("patch_b", "#b35a2a")
    blobs = {
        "head": [(-10, 164, 14, 10, 30, a), (70, 186, 16, 9, -20, b), (90, 134, 10, 14, 10, a), (24, 190, 8, 6, 0, b)],
        "body": [(-46, 84, 18, 11, 20, a), (-8, 92, 13, 8, -10, b), (24, 74, 12, 16, 30, a), (-30, 50, 16, 9, -15, b),
                 (-60, 56, 8, 12, 0, a), (2, 40, 12, 8, 10, a)],
        "leg-back": [(-46, 50, 12, 9, 20, a), (-36, 22, 8, 6, 0, b)],
        "leg-front": [(30, 28, 8, 6, 0, a)],
        "ear-r": [(80, 210, 12, 14, 0, a)],
    }
    out = []
    for x, y, rx, ry, deg, c in blobs.get(part, []):
        out.append((geom.fluffy(geom.ellipse(x, y, rx, ry, deg=deg), 2.0, 4), c))
    if part == "tail-2":
        out.append((geom.ellipse(-88, 110, 12, 14), a))
    return out


def _points(coat, part, poly, dark, tail):
    """Siamese points: dark face mask, ears, feet and tail, fading into the pale coat."""
    out = []
    pt = coat.get("point", "#5a3a2e")
    if part == "head":
        out.append(("grad", ("radial", FACE_X, 122, 50), pt))
    elif part.startswith("ear"):
        out.append((poly, pt))
    elif part == "leg-front":
        out.append(("lin", ((0, 36), (0, 12)), pt))
    elif part == "leg-back":
        out.append(("lin", ((0, 36), (0, 12)), pt))
    elif part == "tail-1":
        out.append(("lin", (TAIL_PIVOTS[0], TAIL_PIVOTS[1]), pt))
    elif part in ("tail-2", "tail-3"):
        out.append((poly, pt))
    return out


def _stars(coat, part, poly, dark, tail):
    col = coat.get("star", "#ffe27a")
    marks = {
        "head": [(20, 184, 6), (70, 178, 5), (-8, 156, 3.5), (96, 158, 3.5), (44, 172, 3)],
        "body": [(-48, 82, 7), (-14, 66, 5), (18, 88, 6), (-36, 44, 5), (8, 42, 3.5), (-60, 60, 3.5), (-26, 92, 3.5)],
        "leg-back": [(-46, 48, 5)],
        "leg-front": [(32, 28, 3.5)],
        "tail-2": [(-88, 110, 5)],
        "tail-3": [(-92, 146, 4.5)],
    }
    out = []
    for x, y, r in marks.get(part, []):
        out.append((geom.blob(geom.star(x, y, r * 1.4, r * 0.55, 4, 90 + x), 2), col))
    return out


RAINBOW = ["#ff8fa3", "#ffb46e", "#ffe066", "#8fdc8a", "#7cc4ff", "#b59bff"]


def _rainbow(coat, part, poly, dark, tail):
    """Tabby stripes in rainbow colours."""
    if part.startswith("tail"):
        i = int(part[-1]) - 1
        return _tail_rings(tail, RAINBOW[(i * 2 + 1) % 6], 8)
    shift = {"head": 0, "body": 1, "leg-front": 3, "leg-back": 2}.get(part, 0)
    return [(s, RAINBOW[(k + shift) % 6]) for k, s in enumerate(_tabby_stripes(part, 1.1))]


def _galaxy(coat, part, poly, dark, tail):
    neb = coat.get("nebula", ["#c77dff", "#7fd3ff"])
    out = []
    if part == "body":
        out.append((geom.fluffy(geom.ellipse(-30, 74, 34, 14, deg=18), 3, 5), neb[0], 0.8))
        out.append((geom.fluffy(geom.ellipse(14, 58, 22, 10, deg=-25), 2.5, 4), neb[1], 0.7))
    elif part == "head":
        out.append((geom.fluffy(geom.ellipse(30, 182, 26, 9, deg=-12), 2.5, 4), neb[0], 0.8))
    elif part == "tail-2":
        out.append((geom.ellipse(-88, 110, 10, 13), neb[1], 0.7))
    out.extend(_stars(dict(coat, star=coat.get("star", "#fff6c2")), part, poly, dark, tail))
    return out


def _clouds(coat, part, poly, dark, tail):
    col = coat.get("cloud", "#ffffff")
    groups = {
        "body": [(-40, 80, 12), (-26, 84, 10), (-52, 78, 8), (12, 56, 9), (22, 60, 7), (2, 58, 6)],
        "head": [(24, 184, 8), (36, 188, 7), (14, 182, 5)],
        "leg-back": [(-46, 46, 7), (-38, 48, 5)],
        "tail-2": [(-88, 110, 7)],
    }
    out = []
    for x, y, r in groups.get(part, []):
        out.append((geom.circle(x, y, r), col))
    return out


def _hearts(coat, part, poly, dark, tail):
    col = coat.get("heart", "#ff6f91")
    spots = {
        "body": [(-44, 78, 7), (-10, 88, 5.5), (14, 60, 6), (-30, 46, 5)],
        "head": [(28, 182, 5), (62, 184, 4)],
        "leg-back": [(-44, 46, 5)],
        "tail-3": [(-92, 146, 5)],
    }
    out = []
    for x, y, r in spots.get(part, []):
        out.append((heart(x, y, r), col))
    return out


def heart(cx, cy, r):
    pts = []
    for i in range(40):
        t = geom.TAU * i / 40
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * r / 16, cy + y * r / 16))
    return geom.ccw(pts)


def _sparkle(coat, part, poly, dark, tail):
    col = coat.get("sparkle", "#fff7d6")
    marks = {
        "body": [(-40, 80, 6), (0, 88, 4.5), (20, 64, 4), (-20, 50, 3.5)],
        "head": [(22, 182, 4.5), (66, 184, 3.5)],
        "tail-3": [(-90, 146, 4)],
    }
    out = []
    for x, y, r in marks.get(part, []):
        out.append((geom.star(x, y, r * 1.6, r * 0.4, 4), col))
    return out


def _van(coat, part, poly, dark, tail):
    """White with a coloured cap (see cap_mark), coloured ears and tail."""
    if part.startswith("tail"):
        return [(poly, coat.get("tail_colour", coat["cap"]))]
    if part.startswith("ear"):
        return [(poly, coat["cap"])]
    return []


PATTERNS = {
    "van": _van,
    "tabby": _tabby,
    "spots": _spots,
    "rosettes": lambda c, p, poly, d, t: _spots(c, p, poly, d, t, rosette=True),
    "calico": _patches,
    "tortie": _tortie,
    "points": _points,
    "stars": _stars,
    "rainbow": _rainbow,
    "galaxy": _galaxy,
    "clouds": _clouds,
    "hearts": _hearts,
    "sparkle": _sparkle,
}

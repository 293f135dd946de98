"""Small SVG authoring kit for Tidepool's art: one palette, one outline, the flat
shade-and-highlight look, and only the SVG subset that nanosvg rasterises."""
import math
import os

# ---- palette -------------------------------------------------------------------------------
OL = "#5b3a29"          # the one outline colour: dark warm brown
OL_W = 4                # icon outline weight at reference size
OL_W_BIG = 6            # scenery / large pieces

P = {
    "cream": "#fff5df", "cream_d": "#f2dcb6", "cream_l": "#fffcf3",
    "sand": "#f8e3b9", "sand_d": "#eac88e", "sand_l": "#fff0d2",
    "mint": "#bfead2", "mint_d": "#93d4b2", "mint_dd": "#6bbb95", "mint_l": "#e3f8eb",
    "grass": "#a9dfbf", "grass_d": "#86cda5",
    "water": "#a3e1ee", "water_d": "#6cc5da", "water_l": "#dff6fb",
    "clay": "#f5d2a6", "clay_d": "#e6b47e", "clay_l": "#fde6c6",
    "gold": "#ffc93c", "gold_d": "#e7981b", "gold_l": "#ffeaa3",
    "gem": "#66b6ff", "gem_d": "#3c7fe0", "gem_l": "#d5ecff",
    "coral": "#ff8a65", "coral_d": "#e0603c", "coral_l": "#ffc6b1",
    "green": "#6fcc5f", "green_d": "#44a34a", "green_l": "#b1ea9f",
    "blue": "#58b6f0", "blue_d": "#3a8dd0", "blue_l": "#a9ddfb",
    "orange": "#ffa53a", "orange_d": "#e07a1a", "orange_l": "#ffd28f",
    "grey": "#cbc4ba", "grey_d": "#a39a8e", "grey_l": "#e8e3dc",
    "red": "#ff5a5a", "red_d": "#d63b3b", "red_l": "#ff9f9f",
    "purple": "#b48cf0", "purple_d": "#8962cf", "purple_l": "#ddcbfa",
    "pink": "#ff9ec4", "pink_d": "#e56f9f", "pink_l": "#ffd3e4",
    "teal": "#4fc9c0", "teal_d": "#2fa39b", "teal_l": "#a8ece6",
    "white": "#ffffff",
}

# registry of every written asset: relative path -> (w, h, purpose)
REGISTRY = {}


def f(v):
    """Compact number text."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def _paint(fill, stroke, sw, opacity, extra):
    kw = {"fill": fill if fill is not None else "none"}
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = sw if sw is not None else OL_W
        kw["stroke_linejoin"] = "round"
        kw["stroke_linecap"] = "round"
    if opacity is not None and opacity < 1:
        kw["opacity"] = opacity
    kw.update(extra)
    return attrs(**kw)


def path(d, fill=None, stroke=None, sw=None, opacity=None, **extra):
    return '<path d="%s" %s/>' % (d, _paint(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, opacity=None, **extra):
    return '<circle %s %s/>' % (attrs(cx=cx, cy=cy, r=r), _paint(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, **extra):
    return '<ellipse %s %s/>' % (attrs(cx=cx, cy=cy, rx=rx, ry=ry), _paint(fill, stroke, sw, opacity, extra))


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, opacity=None, **extra):
    rr = {"rx": r, "ry": r} if r else {}
    return '<rect %s %s/>' % (attrs(x=x, y=y, width=w, height=h, **rr), _paint(fill, stroke, sw, opacity, extra))


def g(children, transform=None, opacity=None):
    a = []
    if transform:
        a.append('transform="%s"' % transform)
    if opacity is not None:
        a.append('opacity="%s"' % f(opacity))
    return "<g%s>%s</g>" % ((" " + " ".join(a)) if a else "", "".join(_flat(children)))


def _flat(items):
    for it in items:
        if isinstance(it, (list, tuple)):
            yield from _flat(it)
        elif it:
            yield it


# ---- path builders -------------------------------------------------------------------------
def rrect_d(x, y, w, h, r):
    """Rounded rectangle as a path; r may be a number or (tl, tr, br, bl)."""
    if not isinstance(r, (list, tuple)):
        r = (r, r, r, r)
    tl, tr, br, bl = [min(v, w / 2, h / 2) for v in r]
    d = ["M%s,%s" % (f(x + tl), f(y))]
    d.append("H%s" % f(x + w - tr))
    if tr:
        d.append("A%s,%s 0 0 1 %s,%s" % (f(tr), f(tr), f(x + w), f(y + tr)))
    d.append("V%s" % f(y + h - br))
    if br:
        d.append("A%s,%s 0 0 1 %s,%s" % (f(br), f(br), f(x + w - br), f(y + h)))
    d.append("H%s" % f(x + bl))
    if bl:
        d.append("A%s,%s 0 0 1 %s,%s" % (f(bl), f(bl), f(x), f(y + h - bl)))
    d.append("V%s" % f(y + tl))
    if tl:
        d.append("A%s,%s 0 0 1 %s,%s" % (f(tl), f(tl), f(x + tl), f(y)))
    d.append("Z")
    return "".join(d)


def poly_d(pts, close=True):
    s = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return s + ("Z" if close else "")


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_d(cx, cy, ro, ri, n=5, rot=-90):
    return poly_d(star_pts(cx, cy, ro, ri, n, rot))


def rounded_poly_d(pts, r):
    """Polygon with every corner rounded by a quadratic curve of radius ~r."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            k = min(dist, L / 2) / L
            return (a[0] + dx * k, a[1] + dy * k)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        out.append(("M" if i == 0 else "L") + "%s,%s" % (f(a[0]), f(a[1])))
        out.append("Q%s,%s %s,%s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return "".join(out) + "Z"


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def sector_d(cx, cy, r0, r1, a0, a1):
    """Annular sector from angle a0 to a1 (degrees, clockwise on screen)."""
    large = 1 if (a1 - a0) % 360 > 180 else 0
    p0 = arc_pt(cx, cy, r1, a0)
    p1 = arc_pt(cx, cy, r1, a1)
    if r0 <= 0:
        return "M%s,%s L%s,%s A%s,%s 0 %d 1 %s,%s Z" % (f(cx), f(cy), f(p0[0]), f(p0[1]), f(r1), f(r1), large, f(p1[0]), f(p1[1]))
    q1 = arc_pt(cx, cy, r0, a1)
    q0 = arc_pt(cx, cy, r0, a0)
    return "M%s,%s A%s,%s 0 %d 1 %s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        f(p0[0]), f(p0[1]), f(r1), f(r1), large, f(p1[0]), f(p1[1]),
        f(q1[0]), f(q1[1]), f(r0), f(r0), large, f(q0[0]), f(q0[1]))


def ring_d(cx, cy, r0, r1):
    """A full ring (even-odd not needed: outer clockwise, inner counter-clockwise)."""
    return ("M%s,%s A%s,%s 0 1 1 %s,%s A%s,%s 0 1 1 %s,%s Z "
            "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z") % (
        f(cx - r1), f(cy), f(r1), f(r1), f(cx + r1), f(cy), f(r1), f(r1), f(cx - r1), f(cy),
        f(cx - r0), f(cy), f(r0), f(r0), f(cx + r0), f(cy), f(r0), f(r0), f(cx - r0), f(cy))


# ---- clipping (no clipPath in nanosvg: clip polygons in the generator) --------------------
def rrect_poly(x, y, w, h, r, seg=10):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(seg + 1):
            pts.append(arc_pt(cx, cy, r, a0 + 90 * i / seg))
    return pts


def clip_convex(subject, clip):
    """Sutherland-Hodgman: clip polygon `subject` to convex polygon `clip` (clockwise on screen)."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0
    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i - 1], clip[i]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


# ---- the house look: flat part with one shadow shape, one highlight, outline ---------------
def shaded_rrect(x, y, w, h, r, base, shade, light=None, lip=None, sw=OL_W, hl=True):
    """Rounded box with a darker lip at the bottom and a light gleam near the top."""
    lip = lip if lip is not None else max(6, h * 0.12)
    out = [path(rrect_d(x, y, w, h, r), fill=shade)]
    out.append(path(rrect_d(x, y, w, h - lip, r), fill=base))
    if hl and light:
        hw = w * 0.5
        out.append(path(rrect_d(x + r * 0.55 + 2, y + h * 0.09, hw, max(5, h * 0.1), max(3, h * 0.05)),
                        fill=light, opacity=0.8))
    if sw:
        out.append(path(rrect_d(x, y, w, h, r), stroke=OL, sw=sw))
    return out


def shaded_circle(cx, cy, r, base, shade, light=None, lip=None, sw=OL_W, hl=True):
    lip = lip if lip is not None else max(4, r * 0.16)
    out = [circle(cx, cy, r, fill=shade)]
    out.append(circle(cx, cy - lip / 2, r - lip / 2, fill=base))
    if hl and light:
        out.append(path(arc_band_d(cx, cy, r * 0.72, 200, 250, r * 0.12), fill=light, opacity=0.9))
    if sw:
        out.append(circle(cx, cy, r, stroke=OL, sw=sw))
    return out


def arc_band_d(cx, cy, r, a0, a1, width):
    """A short curved gleam (rounded ends) along a circle."""
    p0 = arc_pt(cx, cy, r, a0)
    p1 = arc_pt(cx, cy, r, a1)
    return "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1]))


def gleam_arc(cx, cy, r, a0, a1, width, color="#ffffff", opacity=0.85):
    return path(arc_band_d(cx, cy, r, a0, a1, width), stroke=color, sw=width, opacity=opacity)


def shaded_path(d, base, shade, light_d=None, light=None, shade_d=None, sw=OL_W, transform=None):
    """Arbitrary part: base fill, a shadow shape (given), a highlight shape (given), outline."""
    out = [path(d, fill=base)]
    if shade_d:
        out.append(path(shade_d, fill=shade))
    if light_d and light:
        out.append(path(light_d, fill=light, opacity=0.85))
    if sw:
        out.append(path(d, stroke=OL, sw=sw))
    return g(out, transform) if transform else out


# ---- digits as stroked paths (level badges) ------------------------------------------------
DIGITS = {
    "0": "M28,8 C44,8 50,26 50,48 C50,70 44,88 28,88 C12,88 6,70 6,48 C6,26 12,8 28,8 Z",
    "1": "M14,24 L31,9 L31,88",
    "2": "M9,28 C9,15 18,8 29,8 C41,8 48,16 48,28 C48,44 34,56 9,88 L50,88",
    "3": "M10,17 C15,11 21,8 28,8 C40,8 47,15 47,26 C47,38 38,46 25,46 C41,46 50,54 50,67 C50,81 40,88 28,88 C20,88 13,85 8,79",
    "4": "M38,88 L38,9 L6,63 L52,63",
    "5": "M46,9 L15,9 L11,45 C17,40 22,38 29,38 C42,38 50,48 50,63 C50,79 40,88 27,88 C19,88 13,86 8,81",
    "6": "M45,13 C40,10 34,8 28,8 C14,8 6,27 6,52 C6,76 15,88 28,88 C42,88 50,78 50,64 C50,50 42,42 29,42 C18,42 10,48 6,57",
    "7": "M7,9 L50,9 L21,88",
    "8": "M28,46 C16,46 9,39 9,27 C9,15 17,8 28,8 C39,8 47,15 47,27 C47,39 40,46 28,46 C14,46 6,55 6,67 C6,80 16,88 28,88 C40,88 50,80 50,67 C50,55 42,46 28,46 Z",
    "9": "M11,83 C16,86 22,88 28,88 C42,88 50,69 50,44 C50,20 41,8 28,8 C14,8 6,18 6,32 C6,46 14,54 27,54 C38,54 46,48 50,39",
}
DIGIT_W, DIGIT_H, DIGIT_GAP = 56, 96, 8


def digits(text, cx, cy, height, fill="#ffffff", outline=OL, weight=17, ol=11):
    """Bold rounded digits with an outline, centred on (cx, cy), `height` px tall."""
    s = height / DIGIT_H
    total = len(text) * DIGIT_W + (len(text) - 1) * DIGIT_GAP
    x0 = cx - total * s / 2
    y0 = cy - DIGIT_H * s / 2
    under, over = [], []
    for i, ch in enumerate(text):
        t = "translate(%s,%s) scale(%s)" % (f(x0 + i * (DIGIT_W + DIGIT_GAP) * s), f(y0), f(round(s, 4)))
        under.append(g([path(DIGITS[ch], stroke=outline, sw=weight + 2 * ol)], t))
        over.append(g([path(DIGITS[ch], stroke=fill, sw=weight)], t))
    return under + over


# ---- files ---------------------------------------------------------------------------------
class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._gid = 0

    def add(self, *items):
        self.body.extend(_flat(items))
        return self

    # Gradients are always in user space: the nanosvg in SDL_image draws bounding-box gradients wrongly.
    def radial(self, stops, cx, cy, r):
        self._gid += 1
        gid = "g%d" % self._gid
        units = 'gradientUnits="userSpaceOnUse" '
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" %scx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, units, f(cx), f(cy), f(r), st))
        return "url(#%s)" % gid

    def linear(self, stops, x1, y1, x2, y2):
        self._gid += 1
        gid = "g%d" % self._gid
        units = 'gradientUnits="userSpaceOnUse" '
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" %sx1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, units, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "svg"))


def save(rel, svg, purpose):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as fh:
        fh.write(svg.text())
    REGISTRY[rel] = (svg.w, svg.h, purpose)

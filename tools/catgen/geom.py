"""Plane geometry for the figure parts: smooth closed shapes as sampled polygons, convex
clipping (our SVG subset has no clip paths, so patterns are cut to their part here), and affine
maps. Points are (x, y) tuples in figure space: reference pixels, y up."""
import math

TAU = 2.0 * math.pi


def lerp(a, b, t):
    return a + (b - a) * t


def lerp2(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1])


def mul(p, s):
    return (p[0] * s, p[1] * s)


def length(p):
    return math.hypot(p[0], p[1])


def rotate(p, deg, about=(0.0, 0.0)):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * c - y * s, about[1] + x * s + y * c)


def transform(points, dx=0.0, dy=0.0, deg=0.0, sx=1.0, sy=1.0, about=(0.0, 0.0)):
    """Scale about `about`, rotate about it, then move by (dx, dy)."""
    out = []
    for p in points:
        q = (about[0] + (p[0] - about[0]) * sx, about[1] + (p[1] - about[1]) * sy)
        q = rotate(q, deg, about)
        out.append((q[0] + dx, q[1] + dy))
    return out


def ellipse(cx, cy, rx, ry, deg=0.0, n=0):
    if n <= 0:
        n = max(24, min(96, int(TAU * max(rx, ry) / 4.0)))
    pts = [(cx + rx * math.cos(TAU * i / n), cy + ry * math.sin(TAU * i / n)) for i in range(n)]
    return transform(pts, deg=deg, about=(cx, cy)) if deg else pts


def circle(cx, cy, r, n=0):
    return ellipse(cx, cy, r, r, n=n)


def superellipse(cx, cy, rx, ry, power=2.5, n=72):
    pts = []
    for i in range(n):
        a = TAU * i / n
        c, s = math.cos(a), math.sin(a)
        x = math.copysign(abs(c) ** (2.0 / power), c)
        y = math.copysign(abs(s) ** (2.0 / power), s)
        pts.append((cx + rx * x, cy + ry * y))
    return pts


def catmull(points, closed=True, per_seg=10):
    """Samples a centripetal-free (uniform) Catmull-Rom spline through the control points."""
    n = len(points)
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        steps = per_seg
        for k in range(steps):
            u = k / steps
            out.append(_cr(p0, p1, p2, p3, u))
    if not closed:
        out.append(points[-1])
    return out


def _cr(a, b, c, d, u):
    u2, u3 = u * u, u * u * u
    return tuple(0.5 * ((-a[i] + 3 * b[i] - 3 * c[i] + d[i]) * u3 + (2 * a[i] - 5 * b[i] + 4 * c[i] - d[i]) * u2
                        + (-a[i] + c[i]) * u + 2 * b[i]) for i in range(2))


def blob(points, per_seg=10):
    """A smooth closed shape through the control points (counter-clockwise or not)."""
    return catmull(points, True, per_seg)


def capsule(p0, p1, r0, r1, n=20):
    """A tapered capsule: discs of radius r0 at p0 and r1 at p1 joined by their outer tangents."""
    d = sub(p1, p0)
    L = length(d)
    if L < 1e-6:
        return circle(p0[0], p0[1], max(r0, r1))
    ang = math.atan2(d[1], d[0])
    # Angle of the tangent points measured from the axis.
    k = max(-1.0, min(1.0, (r0 - r1) / L))
    phi = math.acos(k)
    pts = []
    # Arc around p1 from +phi to -phi (through the far end), then around p0 back.
    for i in range(n + 1):
        a = ang + phi - (2 * phi) * i / n
        pts.append((p1[0] + r1 * math.cos(a), p1[1] + r1 * math.sin(a)))
    for i in range(n + 1):
        a = ang - phi - (TAU - 2 * phi) * i / n
        pts.append((p0[0] + r0 * math.cos(a), p0[1] + r0 * math.sin(a)))
    return ccw(pts)


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return 0.5 * s


def ccw(poly):
    return poly if area(poly) >= 0 else list(reversed(poly))


def hull(points):
    """Convex hull, counter-clockwise (monotone chain)."""
    pts = sorted(set((round(p[0], 4), round(p[1], 4)) for p in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def clip(subject, clipper):
    """Sutherland-Hodgman: the part of `subject` inside the convex polygon `clipper`."""
    clipper = ccw(clipper)
    out = list(subject)
    n = len(clipper)
    for i in range(n):
        if not out:
            break
        a, b = clipper[i], clipper[(i + 1) % n]
        inp, out = out, []

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cut(p, q):
            dx, dy = q[0] - p[0], q[1] - p[1]
            ex, ey = b[0] - a[0], b[1] - a[1]
            den = ex * dy - ey * dx
            if abs(den) < 1e-12:
                return q
            t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / -den
            return (p[0] + dx * t, p[1] + dy * t)

        for j in range(len(inp)):
            cur, prev = inp[j], inp[j - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
    return out if len(out) >= 3 and abs(area(out)) > 0.5 else []


def halfplane_box(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def bbox(polys):
    xs = [p[0] for poly in polys for p in poly]
    ys = [p[1] for poly in polys for p in poly]
    return min(xs), min(ys), max(xs), max(ys)


def offset_poly(poly, d):
    """Moves every vertex along its averaged normal (a cheap grow/shrink for smooth convex shapes)."""
    poly = ccw(poly)
    n = len(poly)
    out = []
    for i in range(n):
        p0, p1, p2 = poly[i - 1], poly[i], poly[(i + 1) % n]
        t = sub(p2, p0)
        L = length(t) or 1.0
        nx, ny = t[1] / L, -t[0] / L
        out.append((p1[0] + nx * d, p1[1] + ny * d))
    return out


def wedge(p0, p1, w0, w1):
    """A quad band from p0 (width w0) to p1 (width w1) with pointed ends."""
    d = sub(p1, p0)
    L = length(d) or 1.0
    nx, ny = -d[1] / L, d[0] / L
    back = (p0[0] - d[0] / L * w0 * 0.4, p0[1] - d[1] / L * w0 * 0.4)
    tip = (p1[0] + d[0] / L * w1 * 0.6, p1[1] + d[1] / L * w1 * 0.6)
    return [back,
            (p0[0] + nx * w0 / 2, p0[1] + ny * w0 / 2),
            (p1[0] + nx * w1 / 2, p1[1] + ny * w1 / 2),
            tip,
            (p1[0] - nx * w1 / 2, p1[1] - ny * w1 / 2),
            (p0[0] - nx * w0 / 2, p0[1] - ny * w0 / 2)]


def stripe(points, w_mid, w_end=1.0, per_seg=6):
    """A tapered brush stroke along a polyline: widest in the middle, thin at both ends."""
    path = catmull(points, False, per_seg) if len(points) > 2 else points
    n = len(path)
    left, right = [], []
    for i, p in enumerate(path):
        a = path[max(0, i - 1)]
        b = path[min(n - 1, i + 1)]
        t = sub(b, a)
        L = length(t) or 1.0
        nx, ny = -t[1] / L, t[0] / L
        u = i / (n - 1)
        w = lerp(w_end, w_mid, math.sin(math.pi * u)) / 2.0
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    return left + list(reversed(right))


def star(cx, cy, r_out, r_in, points=4, deg=90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(deg) + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def fluffy(poly, bump_depth, bumps):
    """Gives a smooth convex outline a soft scalloped edge (fur tufts) by pushing the vertices
    out and in along their normals in `bumps` waves."""
    poly = ccw(poly)
    n = len(poly)
    out = []
    for i in range(n):
        p0, p1, p2 = poly[i - 1], poly[i], poly[(i + 1) % n]
        t = sub(p2, p0)
        L = length(t) or 1.0
        nx, ny = t[1] / L, -t[0] / L
        w = abs(math.sin(math.pi * bumps * i / n))
        d = bump_depth * (w ** 0.6)
        out.append((p1[0] + nx * d, p1[1] + ny * d))
    return out

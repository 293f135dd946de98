"""Skeleton maths exactly as the figure format defines it, for the generator's own helpers and
for the preview: local = translate(x, y) * rotate(deg, counter-clockwise) * scale(sx, sy), world
= parent world * local, attachment = bone world * its own offset transform; timelines add to
the setup rotation and translation and multiply the setup scale; curves are linear, stepped or
a CSS-style cubic Bezier on the key's segment."""
import math

# An affine matrix (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f.
IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def local_matrix(x, y, deg, sx, sy):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def compose(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def apply(m, p):
    a, b, c, d, e, f = m
    return (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)


def invert(m):
    a, b, c, d, e, f = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * e + ic * f), -(ib * e + id_ * f))


def rotation_of(m):
    return math.degrees(math.atan2(m[1], m[0]))


# ---- curves -------------------------------------------------------------------------------------
def bezier_y(curve, x):
    """y of a CSS cubic-bezier(x1, y1, x2, y2) at x in [0, 1]."""
    x1, y1, x2, y2 = curve

    def bx(s):
        return 3 * (1 - s) ** 2 * s * x1 + 3 * (1 - s) * s * s * x2 + s ** 3

    def by(s):
        return 3 * (1 - s) ** 2 * s * y1 + 3 * (1 - s) * s * s * y2 + s ** 3

    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if bx(mid) < x:
            lo = mid
        else:
            hi = mid
    return by((lo + hi) / 2)


def segment_fraction(key, t0, t1, t):
    if t1 <= t0:
        return 1.0
    u = (t - t0) / (t1 - t0)
    curve = key.get("curve", "linear")
    if curve == "stepped":
        return 0.0
    if curve == "linear" or curve is None:
        return u
    return bezier_y(curve, u)


def sample(keys, t, fields, default):
    """Interpolated values of `fields` of a timeline at time t."""
    if not keys:
        return default
    if t <= keys[0]["time"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for i in range(len(keys) - 1):
        k0, k1 = keys[i], keys[i + 1]
        if k0["time"] <= t < k1["time"]:
            u = segment_fraction(k0, k0["time"], k1["time"], t)
            return tuple(k0.get(f, d) + (k1.get(f, d) - k0.get(f, d)) * u for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def sample_attachment(keys, t, setup):
    name = setup
    for k in keys:
        if k["time"] <= t:
            name = k["name"]
        else:
            break
    return name


def sample_color(keys, t, setup):
    if not keys:
        return setup

    def parse(h):
        return [int(h[i:i + 2], 16) for i in range(0, 8, 2)]

    if t <= keys[0]["time"]:
        return keys[0]["color"]
    for i in range(len(keys) - 1):
        k0, k1 = keys[i], keys[i + 1]
        if k0["time"] <= t < k1["time"]:
            u = segment_fraction(k0, k0["time"], k1["time"], t)
            a, b = parse(k0["color"]), parse(k1["color"])
            return "".join("%02x" % round(a[j] + (b[j] - a[j]) * u) for j in range(4))
    return keys[-1]["color"]


# ---- a posed skeleton from the JSON data ------------------------------------------------------
def duration(anim):
    d = 0.0
    for tl in anim.get("bones", {}).values():
        for keys in tl.values():
            if keys:
                d = max(d, keys[-1]["time"])
    for tl in anim.get("slots", {}).values():
        for keys in tl.values():
            if keys:
                d = max(d, keys[-1]["time"])
    for e in anim.get("events", []):
        d = max(d, e["time"])
    return d


def pose(data, anim_name, t):
    """World matrices of all bones, and per slot (attachment name, colour)."""
    anim = data["animations"].get(anim_name, {}) if anim_name else {}
    tls = anim.get("bones", {})
    world = {}
    for b in data["bones"]:
        name = b["name"]
        tl = tls.get(name, {})
        (da,) = sample(tl.get("rotate", []), t, ("angle",), (0.0,))
        dx, dy = sample(tl.get("translate", []), t, ("x", "y"), (0.0, 0.0))
        kx, ky = sample(tl.get("scale", []), t, ("x", "y"), (1.0, 1.0))
        m = local_matrix(b.get("x", 0) + dx, b.get("y", 0) + dy, b.get("rotation", 0) + da,
                         b.get("scaleX", 1) * kx, b.get("scaleY", 1) * ky)
        parent = b.get("parent")
        world[name] = compose(world[parent], m) if parent else m
    slots = {}
    stls = anim.get("slots", {})
    for s in data["slots"]:
        tl = stls.get(s["name"], {})
        att = sample_attachment(tl.get("attachment", []), t, s.get("attachment"))
        col = sample_color(tl.get("color", []), t, s.get("color", "ffffffff"))
        slots[s["name"]] = (att, col)
    return world, slots


def attachment_matrix(bone_world, att):
    return compose(bone_world, local_matrix(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                            att.get("scaleX", 1), att.get("scaleY", 1)))

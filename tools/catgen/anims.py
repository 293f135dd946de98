"""Animation building: a motion is written as smooth functions of time per bone channel, then
fitted to a few keys with cubic curves (Hermite segments expressed as CSS Beziers whose x
control points are 1/3 and 2/3, so the curve's x is the time itself). Every timeline starts at
0 and ends at the animation's duration with the same value, so every animation loops cleanly."""
import math

import pose
import rig

# ---- motion functions -------------------------------------------------------------------------


def const(v):
    return lambda t: v


def sine(amp, period, phase=0.0):
    return lambda t: amp * math.sin(math.tau * (t / period + phase))


def smooth01(u):
    u = min(1.0, max(0.0, u))
    return u * u * (3 - 2 * u)


def ease(u):
    """Sine ease in-out on [0, 1], flat at both ends."""
    u = min(1.0, max(0.0, u))
    return 0.5 - 0.5 * math.cos(math.pi * u)


def hold(t0, t1, t2, t3, amp):
    """0 until t0, eased up to amp at t1, held until t2, eased back to 0 at t3."""
    def f(t):
        if t <= t0 or t >= t3:
            return 0.0
        if t < t1:
            return amp * ease((t - t0) / (t1 - t0))
        if t <= t2:
            return amp
        return amp * (1 - ease((t - t2) / (t3 - t2)))
    return f


def bump(t0, t1, amp):
    """A single smooth bump from t0 to t1 peaking at amp half way."""
    def f(t):
        if t <= t0 or t >= t1:
            return 0.0
        return amp * math.sin(math.pi * (t - t0) / (t1 - t0)) ** 2
    return f


def flick(t0, amp, up=0.07, down=0.16):
    """A quick twitch: fast out, slower back."""
    return hold(t0, t0 + up, t0 + up, t0 + up + down, amp)


def window(t0, t1, f, fade=0.15):
    """f inside [t0, t1], faded in and out at the ends, 0 outside."""
    def g(t):
        if t <= t0 or t >= t1:
            return 0.0
        w = min(1.0, (t - t0) / fade, (t1 - t) / fade)
        return f(t) * ease(w)
    return g


def keys_fn(points):
    """Eased path through (time, value) points (flat at every point)."""
    pts = sorted(points)

    def f(t):
        if t <= pts[0][0]:
            return pts[0][1]
        for (ta, va), (tb, vb) in zip(pts, pts[1:]):
            if t <= tb:
                return va + (vb - va) * ease((t - ta) / (tb - ta))
        return pts[-1][1]
    return f


def total(fns):
    return lambda t: sum((f(t) for f in fns), 0.0)


# ---- the animation builder ---------------------------------------------------------------------


class Anim:
    def __init__(self, name, duration):
        self.name = name
        self.dur = duration
        self.rot = {}
        self.tr = {}
        self.sc = {}
        self.att = {}
        self.colors = {}
        self.events = []

    # Channels add up: several motions may move the same bone.
    def rotate(self, bone, f):
        self.rot.setdefault(bone, []).append(f)
        return self

    def move(self, bone, fx=None, fy=None):
        self.tr.setdefault(bone, ([], []))
        if fx:
            self.tr[bone][0].append(fx)
        if fy:
            self.tr[bone][1].append(fy)
        return self

    def scale(self, bone, fx=None, fy=None):
        """Scale offsets from 1 (the key holds 1 + sum)."""
        self.sc.setdefault(bone, ([], []))
        if fx:
            self.sc[bone][0].append(fx)
        if fy:
            self.sc[bone][1].append(fy)
        return self

    def show(self, slot, t, name):
        self.att.setdefault(slot, []).append((t, name))
        return self

    def color(self, slot, keys):
        self.colors[slot] = keys
        return self

    def event(self, t, name):
        self.events.append((t, name))
        return self

    # Evaluated channel values (for helpers that need the pose, e.g. planting the feet).
    def value(self, bone, t):
        r = sum(f(t) for f in self.rot.get(bone, []))
        tx = sum(f(t) for f in self.tr.get(bone, ([], []))[0])
        ty = sum(f(t) for f in self.tr.get(bone, ([], []))[1])
        sx = 1 + sum(f(t) for f in self.sc.get(bone, ([], []))[0])
        sy = 1 + sum(f(t) for f in self.sc.get(bone, ([], []))[1])
        return r, tx, ty, sx, sy

    def world(self, bone, t):
        chain = []
        b = bone
        while b:
            chain.append(b)
            b = rig.BONE_PARENT[b]
        m = pose.IDENTITY
        for b in reversed(chain):
            x, y = rig.local_position(b)
            r, tx, ty, sx, sy = self.value(b, t)
            m = pose.compose(m, pose.local_matrix(x + tx, y + ty, r, sx, sy))
        return m

    # ---- output ---------------------------------------------------------------------------
    def build(self):
        D = self.dur
        bones = {}
        for name, _parent, _pos in rig.BONES:
            tl = {}
            if name in self.rot:
                keys = fit1(total(self.rot[name]), D, 0.4)
                if keys:
                    tl["rotate"] = [dict(time=t, angle=v, **c) for t, v, c in keys]
            if name in self.tr:
                keys = fit2(total(self.tr[name][0]), total(self.tr[name][1]), D, 0.3)
                if keys:
                    tl["translate"] = [dict(time=t, x=x, y=y, **c) for t, x, y, c in keys]
            if name in self.sc:
                fx, fy = self.sc[name]
                keys = fit2(total([const(1.0)] + fx), total([const(1.0)] + fy), D, 0.004, digits=4)
                if keys:
                    tl["scale"] = [dict(time=t, x=x, y=y, **c) for t, x, y, c in keys]
            if tl:
                bones[name] = tl
        slots = {}
        setup = {s: a for s, _b, a, _c in rig.SLOTS}
        for slot, keys in self.att.items():
            ks = sorted(keys, key=lambda k: k[0])
            if not ks or ks[0][0] > 0:
                ks.insert(0, (0.0, setup[slot]))
            if ks[-1][0] < D:
                ks.append((D, ks[0][1]))
            assert ks[-1][1] == ks[0][1], f"{self.name}: slot {slot} does not loop"
            out = []
            for t, n in ks:
                if out and out[-1]["name"] == n and t < D:
                    continue
                out.append({"time": rt(t), "name": n})
            slots.setdefault(slot, {})["attachment"] = out
        for slot, keys in self.colors.items():
            assert keys[0][1] == keys[-1][1] and keys[0][0] == 0 and abs(keys[-1][0] - D) < 1e-9
            slots.setdefault(slot, {})["color"] = [{"time": rt(t), "color": c} for t, c in keys]
        out = {}
        if bones:
            out["bones"] = bones
        if slots:
            out["slots"] = slots
        if self.events:
            out["events"] = [{"time": rt(t), "name": n} for t, n in sorted(self.events)]
        return out


def rt(t):
    return round(t, 4)


# ---- fitting ------------------------------------------------------------------------------------


def _deriv(f, t, h=1e-4):
    return (f(t + h) - f(t - h)) / (2 * h)


def _candidates(fs, D, steps):
    """Key times: both ends, every turning point (located exactly) and every start/end of a
    still stretch."""
    times = {0.0, D}
    dt = D / steps
    for f in fs:
        vals = [f(i * dt) for i in range(steps + 1)]
        for i in range(1, steps):
            a, b, c = vals[i - 1], vals[i], vals[i + 1]
            if (b - a) * (c - b) < 0:
                times.add(_turn(f, (i - 1) * dt, (i + 1) * dt))
            elif ((b - a) == 0) != ((c - b) == 0):
                times.add(i * dt)
    out = []
    for t in sorted(t for t in times if 0 <= t <= D):
        if out and t - out[-1] < 1e-3:
            continue
        out.append(t)
    if out[-1] != D:
        out[-1] = D
    return out


def _turn(f, lo, hi):
    """The time in [lo, hi] where f's slope changes sign (bisection on the slope)."""
    s_lo = _deriv(f, lo)
    for _ in range(40):
        mid = (lo + hi) / 2
        s = _deriv(f, mid)
        if (s > 0) == (s_lo > 0):
            lo, s_lo = mid, s
        else:
            hi = mid
    return (lo + hi) / 2


def fit1(f, D, tol, digits=2):
    """Keys (time, value, curve dict) for a scalar channel; empty if it never moves."""
    steps = max(60, int(D * 240))
    if all(abs(f(i * D / steps)) < 1e-6 for i in range(steps + 1)):
        return []
    times = _candidates([f], D, steps)
    segs = []
    stack = list(zip(times, times[1:]))[::-1]
    while stack:
        t0, t1 = stack.pop()
        curve, ok = _hermite(f, t0, t1, tol)
        if ok or t1 - t0 < 0.02:
            segs.append((t0, curve))
        else:
            tm = _worst(f, t0, t1, curve)
            stack.append((tm, t1))
            stack.append((t0, tm))
    segs.sort()
    keys = [(rt(t), round(f(t), digits), c) for t, c in segs]
    first = round(f(0.0), digits)
    assert abs(f(0.0) - f(D)) < 1e-4, "channel does not loop"
    keys.append((rt(D), first, {}))
    return keys


def _hermite(f, t0, t1, tol):
    v0, v1 = f(t0), f(t1)
    dv = v1 - v0
    dt = t1 - t0
    s0, s1 = _deriv(f, t0), _deriv(f, t1)
    if abs(dv) < 1e-6:
        ok = all(abs(f(t0 + dt * k / 12) - v0) <= tol for k in range(13))
        return {}, ok
    m0 = s0 * dt / dv
    m1 = s1 * dt / dv
    if m0 < -0.05 or m1 < -0.05 or m0 > 3 or m1 > 3:
        return {}, False
    m0, m1 = max(0.0, m0), max(0.0, m1)
    options = [[0.333, round(m0 / 3, 3), 0.667, round(1 - m1 / 3, 3)]]
    if m0 < 0.15 and m1 < 0.15:
        options.insert(0, [0.37, 0.0, 0.63, 1.0])     # sine in-out: a half wave between two turns
    best = None
    for curve in options:
        linear = curve[1] == 0.333 and curve[3] == 0.667 and abs(m0 - 1) < 0.03 and abs(m1 - 1) < 0.03
        err = 0.0
        for k in range(1, 16):
            u = k / 16
            y = u if linear else pose.bezier_y(curve, u)
            err = max(err, abs(v0 + dv * y - f(t0 + dt * u)))
        if best is None or err < best[0]:
            best = (err, {} if linear else {"curve": curve})
    return best[1], best[0] <= tol


def _worst(f, t0, t1, c):
    v0, v1 = f(t0), f(t1)
    best, tm = -1.0, (t0 + t1) / 2
    for k in range(1, 32):
        u = k / 32
        y = pose.bezier_y(c["curve"], u) if c.get("curve") else u
        e = abs(v0 + (v1 - v0) * y - f(t0 + (t1 - t0) * u))
        if e > best:
            best, tm = e, t0 + (t1 - t0) * u
    return tm


def _affine(samples):
    """("y", a, k) when y = a + k x over all samples (or ("x", a, k) for x from y), else None."""
    for lead in (0, 1):
        xs = [p[lead] for p in samples]
        ys = [p[1 - lead] for p in samples]
        n = len(xs)
        mx, my = sum(xs) / n, sum(ys) / n
        sxx = sum((x - mx) ** 2 for x in xs)
        if sxx < 1e-12:
            continue
        k = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx
        a = my - k * mx
        if all(abs(a + k * x - y) < 1e-6 for x, y in zip(xs, ys)) and abs(k) <= 1.0 + 1e-9:
            return ("y" if lead == 0 else "x", a, k)
    return None


def fit2(fx, fy, D, tol, digits=2):
    """Keys for a two-component channel. One moving component gets curved keys; two get a
    shared key set with linear segments refined until within tolerance."""
    steps = max(60, int(D * 240))
    samples = [(fx(i * D / steps), fy(i * D / steps)) for i in range(steps + 1)]
    base = samples[0]
    mx = any(abs(s[0] - base[0]) > 1e-6 for s in samples)
    my = any(abs(s[1] - base[1]) > 1e-6 for s in samples)
    neutral = 1.0 if abs(base[0] - 1.0) < 1e-6 and abs(base[1] - 1.0) < 1e-6 and not (mx or my) else None
    if not mx and not my:
        if neutral is not None or (abs(base[0]) < 1e-6 and abs(base[1]) < 1e-6):
            return []
        return [(0.0, round(base[0], digits), round(base[1], digits), {}),
                (rt(D), round(base[0], digits), round(base[1], digits), {})]
    # One moving component, or two moving in proportion (a squash, a uniform scale): one curved
    # fit drives both, since a key's curve shapes both components alike.
    rel = _affine(samples) if mx and my else None
    if mx != my or rel:
        lead_x = mx and (not rel or rel[0] == "y")
        f = fx if lead_x else fy
        keys = fit1(lambda t: f(t) - f(0.0), D, tol, digits + 2)
        res = []
        for t, _v, c in keys:
            lead = f(t)
            if rel:
                other = rel[1] + rel[2] * lead
            else:
                other = (fy if lead_x else fx)(0.0)
            x, y = (lead, other) if lead_x else (other, lead)
            res.append((t, round(x, digits), round(y, digits), c))
        res[-1] = (res[-1][0], res[0][1], res[0][2], {})
        return res
    times = _candidates([fx, fy], D, steps)
    segs = []
    stack = list(zip(times, times[1:]))[::-1]
    while stack:
        t0, t1 = stack.pop()
        worst, tm = 0.0, None
        for k in range(1, 16):
            u = k / 16
            t = t0 + (t1 - t0) * u
            ex = abs(fx(t0) + (fx(t1) - fx(t0)) * u - fx(t))
            ey = abs(fy(t0) + (fy(t1) - fy(t0)) * u - fy(t))
            if max(ex, ey) > worst:
                worst, tm = max(ex, ey), t
        if worst <= tol or t1 - t0 < 0.01:
            segs.append(t0)
        else:
            stack.append((tm, t1))
            stack.append((t0, tm))
    segs.sort()
    assert abs(fx(0) - fx(D)) < 1e-4 and abs(fy(0) - fy(D)) < 1e-4, "channel does not loop"
    keys = [(rt(t), round(fx(t), digits), round(fy(t), digits), {}) for t in segs]
    keys.append((rt(D), keys[0][1], keys[0][2], {}))
    return keys

"""A picture built from layers in figure space (y up) and written as a small SVG that the
engine's rasteriser understands: paths, circles, ellipses, plain fill/stroke attributes and
linear/radial gradients. No styles, filters, masks, clip paths, patterns or text."""
import math


def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Picture:
    def __init__(self):
        self.layers = []  # (kind, data, attrs, extent polys)
        self.gradients = []
        self._gid = 0

    # ---- layers -------------------------------------------------------------------------
    def fill(self, poly, color, opacity=None):
        if poly and len(poly) >= 3:
            self.layers.append(("poly", poly, self._paint(color, opacity, None, None), 0.0))
        return self

    def shape(self, poly, color, stroke, width, opacity=None):
        """A filled shape with its outline (used for small details)."""
        if poly and len(poly) >= 3:
            self.layers.append(("poly", poly, self._paint(color, opacity, stroke, width), width / 2))
        return self

    def outline(self, poly, stroke, width, skip=None):
        """The outline of a closed shape; `skip(p)` true leaves that part of the edge open (a
        seam hidden under the neighbouring part)."""
        if not poly:
            return self
        if skip is None:
            self.layers.append(("poly", poly, self._paint(None, None, stroke, width), width / 2))
            return self
        n = len(poly)
        keep = [not skip(p) for p in poly]
        if all(keep):
            return self.outline(poly, stroke, width)
        if not any(keep):
            return self
        start = keep.index(False)
        runs, cur = [], []
        for k in range(1, n + 1):
            i = (start + k) % n
            if keep[i]:
                cur.append(poly[i])
            elif cur:
                runs.append(cur)
                cur = []
        if cur:
            runs.append(cur)
        for run in runs:
            if len(run) >= 2:
                self.line(run, stroke, width)
        return self

    def line(self, pts, stroke, width, opacity=None):
        attrs = {"fill": "none", "stroke": stroke, "stroke-width": num(width),
                 "stroke-linecap": "round", "stroke-linejoin": "round"}
        if opacity is not None:
            attrs["stroke-opacity"] = num2(opacity)
        self.layers.append(("line", pts, attrs, width / 2))
        return self

    def circle(self, cx, cy, r, color=None, stroke=None, width=None, opacity=None):
        self.layers.append(("circle", (cx, cy, r), self._paint(color, opacity, stroke, width),
                            (width or 0) / 2))
        return self

    def ellipse(self, cx, cy, rx, ry, color=None, stroke=None, width=None, opacity=None):
        self.layers.append(("ellipse", (cx, cy, rx, ry), self._paint(color, opacity, stroke, width),
                            (width or 0) / 2))
        return self

    def radial(self, stops, cx, cy, r):
        """A radial gradient in figure space; returns its fill value. stops: (offset, colour, opacity)."""
        self._gid += 1
        gid = f"g{self._gid}"
        self.gradients.append(("radial", gid, stops, (cx, cy, r)))
        return f"url(#{gid})"

    def linear(self, stops, p0, p1):
        self._gid += 1
        gid = f"g{self._gid}"
        self.gradients.append(("linear", gid, stops, (p0, p1)))
        return f"url(#{gid})"

    def _paint(self, color, opacity, stroke, width):
        a = {"fill": color if color else "none"}
        if color and opacity is not None and opacity < 1:
            a["fill-opacity"] = num2(opacity)
        if stroke:
            a["stroke"] = stroke
            a["stroke-width"] = num(width)
            a["stroke-linejoin"] = "round"
            a["stroke-linecap"] = "round"
        return a

    # ---- extent and output ----------------------------------------------------------------
    def extent(self):
        x0 = y0 = math.inf
        x1 = y1 = -math.inf
        for kind, data, _a, pad in self.layers:
            if kind in ("poly", "line"):
                pts = data
            elif kind == "circle":
                cx, cy, r = data
                pts = [(cx - r, cy - r), (cx + r, cy + r)]
            else:
                cx, cy, rx, ry = data
                pts = [(cx - rx, cy - ry), (cx + rx, cy + ry)]
            for p in pts:
                x0 = min(x0, p[0] - pad)
                y0 = min(y0, p[1] - pad)
                x1 = max(x1, p[0] + pad)
                y1 = max(y1, p[1] + pad)
        return x0, y0, x1, y1

    def frame(self, margin=2.0):
        """Integer-sized frame around everything drawn, in figure space."""
        x0, y0, x1, y1 = self.extent()
        x0 -= margin
        y0 -= margin
        x1 += margin
        y1 += margin
        w = math.ceil(x1 - x0)
        h = math.ceil(y1 - y0)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)

    def render(self, frame):
        """SVG text with `frame` (x0, y0, x1, y1 in figure space) as the canvas."""
        x0, y0, x1, y1 = frame
        w = round(x1 - x0)
        h = round(y1 - y0)

        def X(x):
            return num(x - x0)

        def Y(y):
            return num(y1 - y)

        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
        if self.gradients:
            out.append("<defs>")
            for kind, gid, stops, geo in self.gradients:
                st = "".join(f'<stop offset="{num2(o)}" stop-color="{c}"'
                             + (f' stop-opacity="{num2(a)}"' if a < 1 else "") + "/>" for o, c, a in stops)
                if kind == "radial":
                    cx, cy, r = geo
                    out.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{X(cx)}" '
                               f'cy="{Y(cy)}" r="{num(r)}">{st}</radialGradient>')
                else:
                    (ax, ay), (bx, by) = geo
                    out.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{X(ax)}" '
                               f'y1="{Y(ay)}" x2="{X(bx)}" y2="{Y(by)}">{st}</linearGradient>')
            out.append("</defs>")
        for kind, data, attrs, _pad in self.layers:
            at = "".join(f' {k}="{v}"' for k, v in attrs.items())
            if kind == "poly":
                out.append(f'<path d="{path_d(data, X, Y, True)}"{at}/>')
            elif kind == "line":
                out.append(f'<path d="{path_d(data, X, Y, False)}"{at}/>')
            elif kind == "circle":
                cx, cy, r = data
                out.append(f'<circle cx="{X(cx)}" cy="{Y(cy)}" r="{num(r)}"{at}/>')
            else:
                cx, cy, rx, ry = data
                out.append(f'<ellipse cx="{X(cx)}" cy="{Y(cy)}" rx="{num(rx)}" ry="{num(ry)}"{at}/>')
        out.append("</svg>")
        return "\n".join(out) + "\n"


def num2(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s else "0"


def path_d(pts, X, Y, closed):
    parts = []
    last = None
    for p in pts:
        xy = f"{X(p[0])} {Y(p[1])}"
        if xy == last:
            continue
        n = len(parts)
        parts.append(("M" if n == 0 else ("L" if n == 1 else " ")) + xy)
        last = xy
    d = "".join(parts)
    return d + ("Z" if closed else "")

"""Dev-only: renders every SVG with rsvg-convert and lays out contact sheets in /tmp/uiart."""
import os
import subprocess
import sys

from svglib import ROOT

OUT = "/tmp/uiart"


def render_all():
    done = []
    for dirpath, _, files in os.walk(ROOT):
        for fn in sorted(files):
            if not fn.endswith(".svg"):
                continue
            src = os.path.join(dirpath, fn)
            rel = os.path.relpath(src, ROOT)
            dst = os.path.join(OUT, "png", rel[:-4] + ".png")
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            subprocess.run(["rsvg-convert", "-o", dst, src], check=True)
            done.append(rel)
    return done


def sheet(folder, rels, cols=8, cell=190, scale_max=170, name=None, dark=False):
    import re
    items = [r for r in rels if r.startswith(folder + "/")]
    rows = (len(items) + cols - 1) // cols
    W = cols * cell
    Hc = cell + 30
    H = rows * Hc + 10
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (W, H)]
    parts.append('<rect width="%d" height="%d" fill="%s"/>' % (W, H, "#6b6f75" if dark else "#f4f1ea"))
    for i, rel in enumerate(items):
        x, y = (i % cols) * cell, (i // cols) * Hc
        svg = open(os.path.join(ROOT, rel)).read(600)
        w = float(re.search(r'width="([\d.]+)"', svg).group(1))
        h = float(re.search(r'height="([\d.]+)"', svg).group(1))
        k = min(1.0, scale_max / max(w, h))
        dw, dh = w * k, h * k
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#d0c8bb"/>' % (x + 5, y + 5, cell - 10, cell - 10))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="png/%s"/>' % (x + (cell - dw) / 2, y + (cell - dh) / 2, dw, dh, rel[:-4] + ".png"))
        label = rel.split("/", 1)[1][:-4]
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="12" text-anchor="middle" fill="%s">%s (%dx%d)</text>' % (x + cell / 2, y + cell + 14, "#fff" if dark else "#333", label, w, h))
    parts.append("</svg>")
    name = name or folder.replace("/", "-")
    p = os.path.join(OUT, "sheet-%s.svg" % name)
    open(p, "w").write("\n".join(parts))
    subprocess.run(["rsvg-convert", "-o", p[:-4] + ".png", p], check=True)
    return p[:-4] + ".png"


if __name__ == "__main__":
    rels = render_all()
    folders = sys.argv[1:] or sorted({r.split("/")[0] for r in rels})
    for fo in folders:
        print(sheet(fo, rels))

"""Colours shared by every picture: one outline colour and weight for the whole game, the
shadow and highlight overlays, and the colour helpers."""

OUTLINE = "#4a2c22"       # dark warm brown, never pure black
OUTLINE_W = 6.0           # figure outline at the reference size
DETAIL_W = 4.0            # inner lines (mouth, closed eyes, toes)
SHADOW = "#5a3424"        # laid over a part at SHADOW_A to shade it (works on any coat)
SHADOW_A = 0.17
HIGHLIGHT = "#ffffff"
HIGHLIGHT_A = 0.42
EYE_DARK = "#3a2219"
BLUSH = "#ff8c9e"
PINK = "#f7a1b0"
GOLD = "#ffc93c"
GOLD_DARK = "#e09a1e"


def rgb(hexc):
    h = hexc.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    """`a` moved towards `b` by t in 0..1."""
    ra, rb = rgb(a), rgb(b)
    return hexc(*(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def darker(c, t=0.25):
    return mix(c, "#2a1510", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)

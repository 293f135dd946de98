"""The 32 coats, in level order. Colour and pattern tell the cats apart first; ears, tails and
the rank features (collar, bell, bow, crown, wings, halo, glow) grow with the level.

Coat keys: base (main fur), dark (pattern colour), light (muzzle/chest/socks), pattern, eye,
ear, tail, tip (pale tail tip), nose, ear_inner, whisker, cheek_fluff, ruff, socks, plus
pattern-specific colours."""

WHITE = "#fbf8f2"
DARK_FUR = "#4f4a58"
PALE_WHISKER = "#d9d2e4"

COATS = [
    # 1-4: plain cats
    dict(name="ginger tabby", base="#f6a04c", dark="#d9712b", light="#fff0da", pattern="tabby",
         eye="green", ear="pointy", tail="normal"),
    dict(name="grey", base="#a4a7b2", light="#eceef3", eye="amber", ear="round", tail="normal"),
    dict(name="black", base=DARK_FUR, eye="gold", ear="pointy", tail="thin", nose="#e88a9a",
         whisker=PALE_WHISKER, ear_inner="#d98a9c"),
    dict(name="white", base=WHITE, eye="blue", ear="pointy", tail="normal"),
    # 5-8: collars
    dict(name="calico", base=WHITE, pattern="calico", eye="copper", ear="pointy", tail="normal",
         collar="#ff5c5c"),
    dict(name="tuxedo", base=DARK_FUR, light=WHITE, socks=True, eye="green", ear="pointy", tail="normal",
         whisker=PALE_WHISKER, collar="#3ccfbf"),
    dict(name="siamese", base="#f6e7cf", point="#6a4836", pattern="points", eye="blue", ear="tall",
         tail="thin", nose="#8a5a4a", ear_inner="#8a5a4a", collar="#8a6cf0"),
    dict(name="spotted", base="#f0c776", dark="#8e5428", light="#fff3da", pattern="spots", eye="green",
         ear="tufted", tail="normal", collar="#ff7aa8"),
    # 9-12: collar with bell
    dict(name="cream", base="#f8dfb6", dark="#ebc48e", light="#fff7ea", pattern="tabby", stripe_w=0.85,
         eye="copper", ear="round", tail="normal", collar="#4fa8ff", bell=True),
    dict(name="blue-grey", base="#8e9db6", light="#cfd8e6", eye="green", ear="fold", tail="normal",
         collar="#ffcd48", bell=True),
    dict(name="chocolate", base="#8b5a3d", light="#dcb28e", eye="gold", ear="pointy", tail="normal",
         whisker="#f0dcc8", collar="#62d08a", bell=True),
    dict(name="silver tabby", base="#e0e4ea", dark="#5f6571", light="#ffffff", pattern="tabby", eye="green",
         ear="pointy", tail="fluffy", collar="#ff5c7c", bell=True),
    # 13-16: bows
    dict(name="tortoiseshell", base=DARK_FUR, pattern="tortie", eye="amber", ear="round", tail="fluffy",
         whisker=PALE_WHISKER, collar="#ffcd48", bell=True, bow="#ff7ab4"),
    dict(name="orange van", base=WHITE, cap="#f6a04c", pattern="van", eye="blue", ear="pointy",
         tail="fluffy", collar="#3c9cff", bell=True, bow="#3c9cff"),
    dict(name="lilac", base="#cbb5cb", light="#f4ebf4", eye="teal", ear="fold", tail="fluffy",
         cheek_fluff=True, collar="#ffffff", bell=True, bow="#ffcd48"),
    dict(name="brown tabby", base="#b3814f", dark="#5e3b24", light="#f4e3c9", pattern="tabby",
         eye="green", ear="tufted", tail="fluffy", cheek_fluff=True, collar="#ff5c5c", bell=True, bow="#ff5c5c"),
    # 17-20: crowns
    dict(name="snow leopard", base="#f2f2ef", dark="#7e8491", rosette="#d5d8de", pattern="rosettes",
         eye="blue", ear="tufted", tail="plume", cheek_fluff=True, collar="#7a5cf0", gem=True, crown="small"),
    dict(name="cinnamon", base="#d67c48", light="#f9dac0", eye="gold", ear="round", tail="plume",
         cheek_fluff=True, ruff=True, collar="#4fa8ff", gem=True, crown="small"),
    dict(name="grey bicolour", base="#8f94a2", light="#ffffff", socks=True, eye="amber", ear="pointy",
         tail="plume", collar="#ff5c7c", gem=True, crown="small"),
    dict(name="smoke", base="#5e6473", light="#aeb5c4", eye="copper", ear="big", tail="plume", cheek_fluff=True,
         ruff=True, whisker=PALE_WHISKER, collar="#ffcd48", gem=True, crown="small"),
    # 21-24: wings
    dict(name="peach", base="#ffc2a4", light="#fff1e9", dark="#ff9a86", pattern="hearts", heart="#ff7f96",
         eye="green", ear="round", tail="plume", cheek_fluff=True, collar="#ffffff", gem=True, crown="small",
         wings="small"),
    dict(name="mint", base="#a6e4c8", dark="#5fc3a0", light="#f2fff8", pattern="tabby", eye="violet", ear="pointy",
         tail="plume", cheek_fluff=True, collar="#ff7ab4", gem=True, crown="small", wings="small"),
    dict(name="lavender", base="#c6b2f0", light="#f6f0ff", pattern="sparkle", sparkle="#ffffff", eye="gold",
         ear="tall", tail="plume", cheek_fluff=True, ruff=True, collar="#ffcd48", gem=True, crown="small",
         wings="small"),
    dict(name="sky", base="#a6d6ff", light="#f0f8ff", pattern="clouds", eye="amber", ear="round", tail="plume",
         cheek_fluff=True, collar="#ffffff", gem=True, crown="small", wings="small"),
    # 25-28: halos
    dict(name="golden", base="#ffd36a", dark="#f0a62e", light="#fff6d2", pattern="sparkle", eye="teal",
         ear="tufted", tail="plume", cheek_fluff=True, ruff=True, collar="#ff5c7c", gem=True, crown="small",
         wings="small", halo=True),
    dict(name="rose", base="#ffaec6", light="#fff0f5", pattern="hearts", heart="#ff5f8a", eye="violet",
         ear="round", tail="plume", cheek_fluff=True, collar="#ffffff", gem=True, crown="small", wings="small",
         halo=True),
    dict(name="midnight", base="#3f4d8e", light="#7a88cf", pattern="stars", eye="gold", ear="pointy",
         tail="plume", cheek_fluff=True, whisker=PALE_WHISKER, nose="#ff9aae", collar="#ffcd48", gem=True,
         crown="small", wings="small", halo=True),
    dict(name="rainbow", base="#fff6fa", pattern="rainbow", eye="blue", ear="pointy", tail="plume",
         cheek_fluff=True, ruff=True, collar="#9a6cf0", gem=True, crown="small", wings="small", halo=True),
    # 29-32: glows
    dict(name="sunny", base="#ffe59a", dark="#ffb347", light="#fffbe8", pattern="tabby", eye="amber", ear="tufted",
         tail="plume", cheek_fluff=True, ruff=True, collar="#ff5c5c", gem=True, crown="grand", wings="big",
         halo=True, glow="#ffd24a"),
    dict(name="cosmic", base="#5b3d8c", light="#9a7ac8", pattern="galaxy", eye="teal", ear="big", tail="plume",
         cheek_fluff=True, whisker=PALE_WHISKER, nose="#ff9aae", collar="#ffcd48", gem=True, crown="grand",
         wings="big", halo=True, glow="#c58cff"),
    dict(name="pearl", base="#fbf7ff", light="#ffffff", pattern="clouds", cloud="#e6dcff", eye="pink", ear="round",
         tail="plume", cheek_fluff=True, ruff=True, collar="#5ad8ff", gem=True, crown="grand", wings="big",
         halo=True, glow="#8fe4ff"),
    dict(name="royal", base="#ffffff", cap="#ffd36a", pattern="van", eye="gold", ear="tufted", tail="plume",
         tail_colour="#ffd36a", cheek_fluff=True, ruff=True, light="#ffffff", chest=False, collar="#ff5c7c",
         gem=True, crown="grand", wings="big", halo=True, glow="#ff9ad6"),
]

# From the crown ranks up, tails end in a pale tip.
for _c in COATS[16:]:
    _c.setdefault("tip", _c.get("light") or "#ffffff")
COATS[26]["tip"] = "#ffe27a"
COATS[29]["tip"] = "#d9b8ff"

assert len(COATS) == 32


def skin_name(level):
    return f"Cat-{level}"

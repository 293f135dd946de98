#!/usr/bin/env python3
"""Writes the two cat figure sets and their part pictures, and the hat and glasses pictures.

    python3 tools/catgen/catgen.py [--assets DIR]

Output (all deterministic, committed):
  assets/skeleton/cats-a.json   skins Cat-1..Cat-16
  assets/skeleton/cats-b.json   skins Cat-17..Cat-32
  assets/skeleton/cats/...      part pictures (common/ shared, cat-N/ per coat)
  assets/svg/accessories/hat-<id>.svg, glasses-<id>.svg
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accessories  # noqa: E402
import features  # noqa: E402
import motions  # noqa: E402
import parts  # noqa: E402
import rig  # noqa: E402
import skins  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SETS = [("cats-a", range(1, 17)), ("cats-b", range(17, 33))]


class Writer:
    """Writes pictures once: identical pictures share one file."""

    def __init__(self, assets):
        self.assets = assets
        self.by_hash = {}
        self.count = 0
        self.bytes = 0

    def picture(self, pic, rel, frame=None):
        frame = frame or pic.frame()
        text = pic.render(frame)
        h = hashlib.sha1(text.encode()).hexdigest()
        if h in self.by_hash:
            return self.by_hash[h], frame
        path = os.path.join(self.assets, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(text)
        self.by_hash[h] = rel
        self.count += 1
        self.bytes += len(text)
        return rel, frame


def attachment(rel, frame, bone):
    x0, y0, x1, y1 = frame
    bx, by = rig.BONE_POS[bone]
    return {"image": rel, "x": r2((x0 + x1) / 2 - bx), "y": r2((y0 + y1) / 2 - by),
            "width": round(x1 - x0), "height": round(y1 - y0)}


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def coat_parts(coat):
    """Picture per (slot, attachment name) for one coat, in figure space."""
    out = {
        ("head", "head"): parts.draw_head(coat),
        ("body", "body"): parts.draw_body(coat),
        ("leg-fn", "leg-front"): parts.draw_leg(coat, "front"),
        ("leg-bn", "leg-back"): parts.draw_leg(coat, "back"),
        ("ear-l", "ear-l"): parts.draw_ear(coat, "l"),
        ("ear-r", "ear-r"): parts.draw_ear(coat, "r"),
    }
    fills, lines = parts.draw_tail(coat, coat.get("tail", "normal"))
    for i, pic in enumerate(fills):
        out[(f"tail-{i + 1}", f"tail-{i + 1}")] = pic
    for i, pic in enumerate(lines):
        out[(f"tail-{i + 1}-line", f"tail-{i + 1}-line")] = pic
    return out


def rank_parts(coat):
    """(slot, attachment name) -> (common file name, picture) for the level features."""
    out = {}
    if coat.get("collar"):
        kind = "gem" if coat.get("gem") else ("bell" if coat.get("bell") else "plain")
        c = coat["collar"].lstrip("#")
        out[("collar", "collar")] = (f"collar-{kind}-{c}.svg", lambda: features.collar(coat["collar"], kind))
    if coat.get("bow"):
        c = coat["bow"].lstrip("#")
        out[("bow", "bow")] = (f"bow-{c}.svg", lambda: features.bow(coat["bow"]))
    if coat.get("crown"):
        k = coat["crown"]
        out[("crown", "crown")] = (f"crown-{k}.svg", lambda: features.crown(k))
    if coat.get("wings"):
        k = coat["wings"]
        out[("wing-n", "wing")] = (f"wing-{k}.svg", lambda: features.wing(k))
    if coat.get("halo"):
        out[("halo", "halo")] = ("halo.svg", features.halo)
    if coat.get("glow"):
        c = coat["glow"].lstrip("#")
        out[("glow", "glow")] = (f"glow-{c}.svg", lambda: features.glow(coat["glow"]))
    return out


def eye_parts(colour):
    return {
        "eyes-open": (f"eyes-open-{colour}.svg", lambda: features.eyes_open(colour)),
        "eyes-half": (f"eyes-half-{colour}.svg", lambda: features.eyes_half(colour)),
        "eyes-wink": (f"eyes-wink-{colour}.svg", lambda: features.eyes_wink(colour)),
    }


DEFAULT_EYE = "amber"


def build_default(w):
    skin = {}

    def put(slot, name, rel, pic):
        rel, frame = w.picture(pic, "skeleton/cats/common/" + rel)
        skin.setdefault(slot, {})[name] = attachment(rel, frame, rig.SLOT_BONE[slot])

    put("shadow", "shadow", "shadow.svg", features.shadow())
    for name, (rel, fn) in eye_parts(DEFAULT_EYE).items():
        put("eyes", name, rel, fn())
    put("eyes", "eyes-closed", "eyes-closed.svg", features.eyes_closed())
    put("eyes", "eyes-happy", "eyes-happy.svg", features.eyes_happy())
    put("eyes", "eyes-squeeze", "eyes-squeeze.svg", features.eyes_squeeze())
    for name, fn in features.MOUTHS.items():
        put("mouth", name, name + ".svg", fn())
    return skin


def build_skin(w, level):
    coat = skins.COATS[level - 1]
    skin = {}
    folder = f"skeleton/cats/cat-{level}/"
    for (slot, name), pic in coat_parts(coat).items():
        rel, frame = w.picture(pic, folder + name + ".svg")
        skin.setdefault(slot, {})[name] = attachment(rel, frame, rig.SLOT_BONE[slot])
    for (slot, name), (rel, fn) in rank_parts(coat).items():
        rel, frame = w.picture(fn(), "skeleton/cats/common/" + rel)
        skin.setdefault(slot, {})[name] = attachment(rel, frame, rig.SLOT_BONE[slot])
    if coat.get("eye", DEFAULT_EYE) != DEFAULT_EYE:
        for name, (rel, fn) in eye_parts(coat["eye"]).items():
            rel, frame = w.picture(fn(), "skeleton/cats/common/" + rel)
            skin.setdefault("eyes", {})[name] = attachment(rel, frame, rig.SLOT_BONE["eyes"])
    # Far slots show the near pictures at the same offset from their own bones.
    for far, near in rig.MIRROR_SLOTS.items():
        if near in skin:
            skin[far] = {k: dict(v) for k, v in skin[near].items()}
    ordered = {}
    for s, _b, _a, _c in rig.SLOTS:
        if s in skin:
            ordered[s] = skin[s]
    return ordered


def figure_size():
    """Width and height of a plain cat (level 1, no rank features) in its setup pose."""
    frames = [pic.frame(0) for pic in coat_parts(skins.COATS[0]).values()]
    x0 = min(f[0] for f in frames)
    y0 = min(f[1] for f in frames)
    x1 = max(f[2] for f in frames)
    y1 = max(f[3] for f in frames)
    return round(x1 - x0), round(y1 - y0)


def bones_json():
    out = []
    for name, parent, _pos in rig.BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        x, y = rig.local_position(name)
        if x:
            b["x"] = r2(x)
        if y:
            b["y"] = r2(y)
        out.append(b)
    return out


def slots_json():
    out = []
    for name, bone, att, col in rig.SLOTS:
        s = {"name": name, "bone": bone}
        if att:
            s["attachment"] = att
        if col:
            s["color"] = col
        out.append(s)
    return out


def dump(obj, depth=0, flat_from=3):
    """JSON with one line per small record, so the files diff well."""
    if depth >= flat_from or not isinstance(obj, (dict, list)) or not obj:
        return json.dumps(obj, separators=(", ", ": "))
    pad = "  " * (depth + 1)
    end = "  " * depth
    if isinstance(obj, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, depth + 1, flat_from)}" for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    items = [pad + dump(v, depth + 1, flat_from) for v in obj]
    return "[\n" + ",\n".join(items) + "\n" + end + "]"


def format_set(doc):
    """Bones and slots one per line; skins one attachment per line; animations one timeline per line."""
    lines = ["{"]
    lines.append(f'  "skeleton": {json.dumps(doc["skeleton"])},')
    lines.append('  "bones": [\n' + ",\n".join("    " + json.dumps(b) for b in doc["bones"]) + "\n  ],")
    lines.append('  "slots": [\n' + ",\n".join("    " + json.dumps(s) for s in doc["slots"]) + "\n  ],")
    lines.append('  "skins": ' + dump(doc["skins"], 1, 4) + ",")
    lines.append('  "events": ' + json.dumps(doc["events"]) + ",")
    lines.append('  "animations": ' + dump(doc["animations"], 1, 5))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    assets = args.assets

    # Start clean so that renamed or dropped pictures do not linger.
    shutil.rmtree(os.path.join(assets, "skeleton", "cats"), ignore_errors=True)
    w = Writer(assets)
    default = build_default(w)
    anims = {name: a.build() for name, a in motions.all_animations().items()}
    width, height = figure_size()
    for set_name, levels in SETS:
        doc = {
            "skeleton": {"name": set_name, "width": width, "height": height, "fps": 30},
            "bones": bones_json(),
            "slots": slots_json(),
            "skins": {"default": default},
            "events": {e: {} for e in motions.EVENTS},
            "animations": anims,
        }
        for level in levels:
            doc["skins"][skins.skin_name(level)] = build_skin(w, level)
        path = os.path.join(assets, "skeleton", set_name + ".json")
        with open(path, "w", newline="\n") as f:
            f.write(format_set(doc))
        print(f"wrote {os.path.relpath(path, ROOT)} ({os.path.getsize(path)} bytes)")
    print(f"wrote {w.count} part pictures ({w.bytes} bytes)")
    n = accessories.write_all(os.path.join(assets, "svg", "accessories"))
    print(f"wrote {n} accessory pictures")


if __name__ == "__main__":
    main()

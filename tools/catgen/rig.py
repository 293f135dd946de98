"""The cat skeleton: bones with their setup positions, slots in draw order, and which slot and
attachment each drawn part belongs to.

Every position here is in figure space (reference pixels, y up, origin on the ground between the
feet) at the setup pose. Setup rotations are all 0 and scales 1, so a bone's local position is
simply its figure position minus its parent's, and a part drawn in figure space hangs on its bone
at (part centre - bone position)."""

# name, parent, figure-space position
BONES = [
    ("root", None, (0, 0)),
    ("ground", "root", (0, 0)),
    ("base", "root", (0, 0)),
    ("body", "base", (0, 46)),
    ("head", "body", (34, 98)),
    ("eyes", "head", (43, 140)),
    ("ear-l", "head", (8, 180)),
    ("ear-r", "head", (78, 180)),
    ("hat", "head", (43, 230)),
    ("glasses", "head", (43, 140)),
    ("halo", "head", (43, 244)),
    ("tail-1", "body", (-56, 70)),
    ("tail-2", "tail-1", (-82, 96)),
    ("tail-3", "tail-2", (-94, 126)),
    ("leg-fn", "body", (30, 40)),
    ("leg-ff", "body", (46, 44)),
    ("leg-bn", "body", (-40, 40)),
    ("leg-bf", "body", (-24, 44)),
    ("wing-n", "body", (-8, 98)),
    ("wing-f", "body", (8, 106)),
]
BONE_POS = {name: pos for name, _parent, pos in BONES}
BONE_PARENT = {name: parent for name, parent, _pos in BONES}

# Where the head meets a hat: the hat picture's contact line lies HAT_DROP below the hat bone.
HAT_CONTACT = (43, 190)
HAT_DROP = BONE_POS["hat"][1] - HAT_CONTACT[1]

# Far legs and the far wing reuse the near pictures, darkened by their slot colour. The
# "paw-over" slot shows the near front leg above the face while a paw washes it.
FAR_TINT = "d9cfcaff"
FAR_WING_TINT = "e9e6f2ff"

# slot name, bone, setup attachment, colour (draw order: first drawn first)
SLOTS = [
    ("glow", "root", "glow", None),
    ("shadow", "ground", "shadow", None),
    ("wing-f", "wing-f", "wing", FAR_WING_TINT),
    ("tail-1-line", "tail-1", "tail-1-line", None),
    ("tail-2-line", "tail-2", "tail-2-line", None),
    ("tail-3-line", "tail-3", "tail-3-line", None),
    ("tail-1", "tail-1", "tail-1", None),
    ("tail-2", "tail-2", "tail-2", None),
    ("tail-3", "tail-3", "tail-3", None),
    ("leg-bf", "leg-bf", "leg-back", FAR_TINT),
    ("leg-ff", "leg-ff", "leg-front", FAR_TINT),
    ("body", "body", "body", None),
    ("leg-bn", "leg-bn", "leg-back", None),
    ("leg-fn", "leg-fn", "leg-front", None),
    ("wing-n", "wing-n", "wing", None),
    ("collar", "body", "collar", None),
    ("ear-l", "ear-l", "ear-l", None),
    ("ear-r", "ear-r", "ear-r", None),
    ("head", "head", "head", None),
    ("eyes", "eyes", "eyes-open", None),
    ("mouth", "head", "mouth-smile", None),
    ("paw-over", "leg-fn", None, None),
    ("bow", "head", "bow", None),
    ("crown", "head", "crown", None),
    ("halo", "halo", "halo", None),
]
SLOT_BONE = {name: bone for name, bone, _a, _c in SLOTS}

# Parts drawn at a near slot that a far slot shows too (far slot -> near slot).
MIRROR_SLOTS = {"leg-bf": "leg-bn", "leg-ff": "leg-fn", "wing-f": "wing-n", "paw-over": "leg-fn"}


def local_position(bone):
    parent = BONE_PARENT[bone]
    x, y = BONE_POS[bone]
    if parent is None:
        return (x, y)
    px, py = BONE_POS[parent]
    return (x - px, y - py)

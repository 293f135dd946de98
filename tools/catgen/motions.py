"""The 26 idle animations and the run cycle.

Sign conventions (figure faces right, y up, angles counter-clockwise): a positive body rotation
lifts the chest; a positive head rotation tips the head back towards the tail; a positive leg
rotation swings the paw forward; a positive tail rotation lowers the tail backwards; ear-l
turns outwards with a positive angle, ear-r with a negative one.

Idles 2, 4, 5, 6, 13 and 18 move the head or cover the face too much for hats and glasses; the
game leaves those out for cats that wear accessories."""
import math

from anims import Anim, bump, flick, hold, keys_fn, sine, window

LEGS = ("leg-fn", "leg-ff", "leg-bn", "leg-bf")
LEG_LOCAL = {"leg-fn": (30, -6), "leg-ff": (46, -2), "leg-bn": (-40, -6), "leg-bf": (-24, -2)}


def periods(D, target):
    return D / max(1, round(D / target))


def alive(a, breath=0.018, tail=1.0, wings=1.0):
    """The small motions every idle carries: breathing, a tail sway, wing and halo float, glow pulse."""
    D = a.dur
    if breath:
        a.scale("body", fy=sine(breath, periods(D, 1.8), 0.0))
    if tail:
        p = periods(D, 2.2)
        a.rotate("tail-1", sine(5 * tail, p))
        a.rotate("tail-2", sine(7 * tail, p, -0.1))
        a.rotate("tail-3", sine(9 * tail, p, -0.2))
    if wings:
        p = periods(D, 1.0)
        a.rotate("wing-n", sine(7 * wings, p))
        a.rotate("wing-f", sine(7 * wings, p, -0.08))
    a.move("halo", fy=sine(3, periods(D, 1.6)))
    p = periods(D, 2.0)
    n = round(D / p)
    keys = []
    for i in range(n):
        keys += [(i * p, "ffffffff"), (i * p + p / 2, "ffffffad")]
    keys.append((D, "ffffffff"))
    a.color("glow", keys)
    return a


def blink(a, t, back="eyes-open", dur=0.13):
    a.show("eyes", t, "eyes-closed")
    a.show("eyes", t + dur, back)
    a.event(t, "blink")


def plant(a, theta):
    """Keeps the legs upright and their feet on the ground while the body rotates by theta(t)."""
    for leg in LEGS:
        px, py = LEG_LOCAL[leg]

        def dx(t, px=px, py=py):
            r = math.radians(-theta(t))
            return math.cos(r) * px - math.sin(r) * py - px

        def dy(t, px=px, py=py):
            r = math.radians(-theta(t))
            return math.sin(r) * px + math.cos(r) * py - py

        a.move(leg, dx, dy)
        a.rotate(leg, lambda t: -theta(t))


def neg(f):
    return lambda t: -f(t)


def scaled(f, k):
    return lambda t: k * f(t)


# ---- the idles ------------------------------------------------------------------------------------


def idle_1():
    """Calm: breathing, a slow nod, a blink and an ear twitch."""
    a = alive(Anim("idle-1", 2.4))
    a.rotate("head", sine(2.0, 2.4, 0.0))
    a.rotate("ear-r", flick(0.8, -14))
    blink(a, 1.6)
    return a


def idle_2():
    """Paw wash: the near paw comes up over the face and rubs it, eyes shut, tongue out."""
    D = 3.2
    a = alive(Anim("idle-2", D), tail=0.6)
    up = hold(0.15, 0.6, 2.55, 3.0, 1.0)
    a.move("leg-fn", scaled(up, 26), scaled(up, 50))
    a.rotate("leg-fn", scaled(up, 158))
    a.rotate("leg-fn", window(0.6, 2.55, sine(14, 0.4, 0.0), 0.2))
    a.move("leg-fn", None, window(0.6, 2.55, sine(5, 0.4, 0.0), 0.2))
    a.rotate("head", scaled(up, -10))
    a.rotate("head", window(0.6, 2.55, sine(3, 0.4, 0.25), 0.2))
    a.rotate("ear-l", scaled(up, 10))
    a.rotate("ear-r", scaled(up, 6))
    a.show("leg-fn", 0.1, None).show("paw-over", 0.1, "leg-front")
    a.show("leg-fn", 3.1, "leg-front").show("paw-over", 3.1, None)
    a.show("eyes", 0.5, "eyes-closed").show("eyes", 2.7, "eyes-open")
    a.show("mouth", 0.55, "mouth-tongue").show("mouth", 2.6, "mouth-smile")
    return a


def idle_3():
    """Ear flick: the right ear twitches twice, then the left one."""
    a = alive(Anim("idle-3", 2.0))
    a.rotate("ear-r", flick(0.35, -26))
    a.rotate("ear-r", flick(0.62, -20))
    a.rotate("ear-l", flick(1.3, 24))
    a.rotate("head", bump(0.3, 0.95, -3))
    a.rotate("head", bump(1.25, 1.8, 3))
    blink(a, 1.0)
    return a


def idle_4():
    """Shake: a wet-fur shake from head to tail."""
    D = 1.8
    a = alive(Anim("idle-4", D), tail=0.4, breath=0)
    a.scale("base", hold(0.0, 0.18, 0.18, 0.35, 0.05), hold(0.0, 0.18, 0.18, 0.35, -0.06))
    shake = window(0.3, 1.25, sine(13, 0.14), 0.12)
    a.rotate("head", shake)
    a.rotate("body", scaled(window(0.3, 1.25, sine(4, 0.14, 0.5), 0.12), 1))
    a.rotate("ear-l", scaled(window(0.3, 1.25, sine(18, 0.14, 0.15), 0.12), 1))
    a.rotate("ear-r", scaled(window(0.3, 1.25, sine(18, 0.14, 0.15), 0.12), 1))
    a.rotate("tail-1", window(0.4, 1.35, sine(16, 0.14, 0.3), 0.12))
    a.rotate("tail-3", window(0.4, 1.35, sine(22, 0.14, 0.45), 0.12))
    a.move("base", window(0.3, 1.25, sine(2.5, 0.14, 0.25), 0.12))
    a.show("eyes", 0.25, "eyes-squeeze").show("eyes", 1.35, "eyes-happy").show("eyes", 1.62, "eyes-open")
    a.event(0.3, "shake")
    return a


def idle_5():
    """Stretch: a long play-bow with a yawn."""
    D = 3.6
    a = alive(Anim("idle-5", D), tail=0.5)
    bow_ = hold(0.25, 1.0, 2.3, 3.1, 1.0)
    theta = scaled(bow_, -13)
    a.rotate("body", theta)
    plant(a, theta)
    a.rotate("leg-fn", scaled(bow_, 38))
    a.rotate("leg-ff", scaled(bow_, 34))
    a.move("leg-fn", scaled(bow_, 6), scaled(bow_, 6))
    a.move("leg-ff", scaled(bow_, 6), scaled(bow_, 6))
    a.rotate("leg-bn", scaled(bow_, -6))
    a.rotate("leg-bf", scaled(bow_, -6))
    a.rotate("head", scaled(bow_, 13))
    a.rotate("tail-1", scaled(bow_, -34))
    a.rotate("tail-2", scaled(bow_, -10))
    a.rotate("tail-3", scaled(bow_, 14))
    a.rotate("ear-l", scaled(bow_, 12))
    a.rotate("ear-r", scaled(bow_, -12))
    a.show("eyes", 0.8, "eyes-closed").show("eyes", 2.9, "eyes-open")
    a.show("mouth", 1.0, "mouth-open").show("mouth", 2.2, "mouth-smile")
    a.event(1.0, "yawn")
    return a


def idle_6():
    """Sneeze: the head tips back, the nose tickles, and - atchoo."""
    D = 2.2
    a = alive(Anim("idle-6", D))
    a.rotate("head", keys_fn([(0, 0), (0.2, 0), (0.9, 11), (1.0, -12), (1.3, -4), (1.7, 0), (D, 0)]))
    a.scale("base", keys_fn([(0, 0), (0.9, 0.0), (1.0, 0.06), (1.25, 0), (D, 0)]),
            keys_fn([(0, 0), (0.9, 0.02), (1.0, -0.08), (1.25, 0), (D, 0)]))
    a.rotate("ear-l", flick(0.95, 20))
    a.rotate("ear-r", flick(0.95, -20))
    a.rotate("tail-3", flick(1.0, 20, 0.08, 0.3))
    a.show("eyes", 0.35, "eyes-half").show("eyes", 0.85, "eyes-squeeze").show("eyes", 1.35, "eyes-open")
    a.show("mouth", 0.4, "mouth-o").show("mouth", 0.95, "mouth-open").show("mouth", 1.3, "mouth-smile")
    blink(a, 1.8)
    a.event(0.97, "sneeze")
    return a


def idle_7():
    """Tail wave: big lazy tail waves, eyes shut in contentment."""
    D = 2.4
    a = alive(Anim("idle-7", D), tail=0)
    a.rotate("tail-1", sine(13, 1.2))
    a.rotate("tail-2", sine(18, 1.2, -0.12))
    a.rotate("tail-3", sine(24, 1.2, -0.24))
    a.rotate("body", sine(1.5, 1.2, 0.25))
    a.rotate("head", sine(2.5, 2.4, 0.5))
    a.show("eyes", 0.25, "eyes-closed").show("eyes", 2.15, "eyes-open")
    return a


def idle_8():
    """Look around: eyes and head to one side, then the other."""
    D = 3.2
    a = alive(Anim("idle-8", D))
    look = keys_fn([(0, 0), (0.3, 0), (0.55, -1), (1.25, -1), (1.6, 1), (2.4, 1), (2.75, 0), (D, 0)])
    a.move("eyes", scaled(look, 6), lambda t: 1.2 * abs(look(t)))
    a.rotate("head", scaled(look, -5))
    a.rotate("ear-l", scaled(look, -6))
    a.rotate("ear-r", scaled(look, -6))
    blink(a, 1.42)
    return a


def idle_9():
    """Hop: crouch, a happy jump, a squashy landing."""
    D = 1.6
    a = alive(Anim("idle-9", D), tail=0.6, breath=0)
    air = keys_fn([(0, 0), (0.22, 0), (0.48, 1), (0.56, 1), (0.82, 0), (D, 0)])
    a.move("body", None, scaled(air, 36))
    a.scale("base", keys_fn([(0, 0), (0.18, 0.07), (0.3, -0.04), (0.5, 0), (0.8, 0), (0.88, 0.08), (1.1, -0.02),
                             (1.3, 0), (D, 0)]),
            keys_fn([(0, 0), (0.18, -0.1), (0.3, 0.07), (0.5, 0), (0.8, 0), (0.88, -0.1), (1.1, 0.03),
                     (1.3, 0), (D, 0)]))
    a.scale("ground", scaled(air, -0.35), scaled(air, -0.35))
    a.rotate("leg-fn", scaled(air, 22))
    a.rotate("leg-ff", scaled(air, 18))
    a.rotate("leg-bn", scaled(air, -20))
    a.rotate("leg-bf", scaled(air, -16))
    a.rotate("tail-1", scaled(air, -18))
    a.rotate("ear-l", scaled(air, 10))
    a.rotate("ear-r", scaled(air, -10))
    a.rotate("wing-n", scaled(air, 24))
    a.rotate("wing-f", scaled(air, 20))
    a.show("eyes", 0.3, "eyes-happy").show("eyes", 1.05, "eyes-open")
    a.show("mouth", 0.3, "mouth-happy").show("mouth", 1.05, "mouth-smile")
    a.event(0.22, "hop")
    return a


def idle_10():
    """Sit back: the hind end settles, chest up, a slow contented blink."""
    D = 3.0
    a = alive(Anim("idle-10", D))
    sit = hold(0.2, 0.8, 2.2, 2.75, 1.0)
    theta = scaled(sit, 12)
    a.rotate("body", theta)
    plant(a, theta)
    a.move("body", None, scaled(sit, -3))
    a.rotate("head", scaled(sit, -9))
    a.rotate("tail-1", scaled(sit, 24))
    a.rotate("tail-2", scaled(sit, 14))
    a.rotate("tail-3", scaled(sit, -20))
    a.show("eyes", 1.2, "eyes-closed").show("eyes", 1.75, "eyes-open")   # a slow blink
    return a


def idle_11():
    """Purr bounce: eyes squeezed happy, a soft rhythmic bob."""
    D = 2.0
    a = alive(Anim("idle-11", D), breath=0)
    a.scale("base", lambda t: 0.025 * (0.5 - 0.5 * math.cos(math.tau * t / 0.25)),
            lambda t: -0.035 * (0.5 - 0.5 * math.cos(math.tau * t / 0.25)))
    a.rotate("head", sine(2.5, 1.0, 0.0))
    a.rotate("ear-l", sine(4, 0.5, 0.0))
    a.rotate("ear-r", sine(-4, 0.5, 0.0))
    a.show("eyes", 0.0, "eyes-happy")
    a.show("mouth", 0.0, "mouth-smile")
    a.event(0.0, "purr")
    return a


def idle_12():
    """Wiggle: the pre-pounce bottom wiggle, wide eyes locked on target."""
    D = 2.0
    a = alive(Anim("idle-12", D), tail=0)
    crouch = hold(0.1, 0.4, 1.6, 1.9, 1.0)
    theta = scaled(crouch, -6)
    a.rotate("body", theta)
    plant(a, theta)
    a.move("body", window(0.45, 1.55, sine(3, 0.22), 0.1), scaled(crouch, -3))
    a.rotate("body", window(0.45, 1.55, sine(2.5, 0.22, 0.25), 0.1))
    a.rotate("head", scaled(crouch, 6))
    a.rotate("tail-1", scaled(crouch, -10))
    a.rotate("tail-2", window(0.45, 1.55, sine(10, 0.22), 0.1))
    a.rotate("tail-3", window(0.3, 1.7, sine(18, 0.22, -0.2), 0.1))
    a.scale("eyes", scaled(crouch, 0.1), scaled(crouch, 0.1))
    a.rotate("ear-l", scaled(crouch, -8))
    a.rotate("ear-r", scaled(crouch, 8))
    return a


def idle_13():
    """Tail chase: a look back at the tail, a quick turn after it, and back."""
    D = 3.0
    a = alive(Anim("idle-13", D), tail=0)
    look = keys_fn([(0, 0), (0.2, 0), (0.6, 1), (1.05, 1), (1.2, 0.6), (2.2, 0.6), (2.55, 0), (D, 0)])
    a.rotate("head", scaled(look, 20))
    a.move("eyes", scaled(look, -7), scaled(look, 2.5))
    a.rotate("tail-1", scaled(look, -26))
    a.rotate("tail-2", scaled(look, -14))
    a.rotate("tail-3", window(0.5, 2.5, sine(22, 0.25), 0.15))
    # The turn: the whole figure mirrors through a little hop, then turns back.
    turn = keys_fn([(0, 1), (1.15, 1), (1.45, -1), (2.15, -1), (2.45, 1), (D, 1)])
    a.scale("base", lambda t: turn(t) - 1)
    hopf = total_bumps([(1.12, 1.48), (2.12, 2.48)], 16)
    a.move("body", None, hopf)
    a.show("eyes", 1.15, "eyes-happy").show("eyes", 1.5, "eyes-open")
    a.show("eyes", 2.15, "eyes-happy").show("eyes", 2.5, "eyes-open")
    a.show("mouth", 1.15, "mouth-happy").show("mouth", 2.5, "mouth-smile")
    a.event(1.15, "hop")
    a.event(2.15, "hop")
    return a


def total_bumps(spans, amp):
    fs = [bump(t0, t1, amp) for t0, t1 in spans]
    return lambda t: sum(f(t) for f in fs)


def idle_14():
    """Head tilt: curious tilts to one side and the other."""
    D = 2.8
    a = alive(Anim("idle-14", D))
    tilt = keys_fn([(0, 0), (0.25, 0), (0.55, 1), (1.15, 1), (1.5, -1), (2.1, -1), (2.45, 0), (D, 0)])
    a.rotate("head", scaled(tilt, 12))
    a.rotate("ear-l", scaled(tilt, 8))
    a.rotate("ear-r", scaled(tilt, 8))
    a.scale("eyes", lambda t: 0.08 * abs(tilt(t)), lambda t: 0.08 * abs(tilt(t)))
    a.show("mouth", 0.55, "mouth-o").show("mouth", 1.2, "mouth-smile")
    blink(a, 1.32)
    return a


def idle_15():
    """Happy squint: a gentle sway with smiling eyes."""
    D = 2.4
    a = alive(Anim("idle-15", D))
    a.rotate("body", sine(3, 1.2))
    a.rotate("head", sine(5, 1.2, -0.1))
    a.rotate("ear-l", sine(5, 1.2, -0.2))
    a.rotate("ear-r", sine(5, 1.2, -0.2))
    a.show("eyes", 0.0, "eyes-happy")
    a.show("mouth", 0.0, "mouth-happy")
    return a


def idle_16():
    """Paw wave: the near paw comes up and waves, with a wink."""
    D = 2.4
    a = alive(Anim("idle-16", D))
    up = hold(0.15, 0.45, 1.95, 2.3, 1.0)
    a.rotate("leg-fn", scaled(up, 92))
    a.move("leg-fn", scaled(up, 10), scaled(up, 22))
    a.rotate("leg-fn", window(0.45, 1.95, sine(16, 0.3, 0.0), 0.1))
    a.rotate("head", scaled(up, 5))
    a.show("eyes", 0.45, "eyes-wink").show("eyes", 1.95, "eyes-open")
    a.show("mouth", 0.4, "mouth-happy").show("mouth", 2.0, "mouth-smile")
    return a


def idle_17():
    """Shimmy: a little side-to-side dance."""
    D = 2.0
    a = alive(Anim("idle-17", D), tail=0)
    a.move("base", sine(4, 0.5))
    a.rotate("body", sine(-3.5, 0.5))
    a.rotate("head", sine(6, 0.5, 0.1))
    a.rotate("ear-l", sine(8, 0.5, 0.2))
    a.rotate("ear-r", sine(8, 0.5, 0.2))
    a.rotate("tail-1", sine(10, 0.5, 0.15))
    a.rotate("tail-2", sine(12, 0.5, 0.0))
    a.rotate("tail-3", sine(16, 0.5, -0.1))
    a.scale("base", None, lambda t: 0.03 * abs(math.sin(math.tau * t / 0.5)))
    a.show("eyes", 0.0, "eyes-happy")
    a.show("mouth", 0.0, "mouth-happy")
    return a


def idle_18():
    """Sleepy nod: the head sinks, jerks back up, and a big yawn."""
    D = 4.0
    a = alive(Anim("idle-18", D), breath=0.025)
    a.rotate("head", keys_fn([(0, 0), (0.3, 0), (1.9, -16), (2.05, 3), (2.3, 0), (2.7, 14), (3.3, 14), (3.7, 0),
                              (D, 0)]))
    a.move("head", None, keys_fn([(0, 0), (0.3, 0), (1.9, -6), (2.05, 1), (2.3, 0), (D, 0)]))
    a.rotate("ear-l", keys_fn([(0, 0), (0.3, 0), (1.9, 14), (2.05, -4), (2.3, 0), (D, 0)]))
    a.rotate("ear-r", keys_fn([(0, 0), (0.3, 0), (1.9, -14), (2.05, 4), (2.3, 0), (D, 0)]))
    a.show("eyes", 0.3, "eyes-half").show("eyes", 1.2, "eyes-closed").show("eyes", 2.0, "eyes-open")
    a.show("eyes", 2.6, "eyes-closed").show("eyes", 3.45, "eyes-half").show("eyes", 3.85, "eyes-open")
    a.show("mouth", 2.65, "mouth-open").show("mouth", 3.4, "mouth-smile")
    a.event(2.65, "yawn")
    return a


def idle_19():
    """Sniff: nose down, quick little sniffs, then a look up."""
    D = 2.4
    a = alive(Anim("idle-19", D))
    down = hold(0.15, 0.4, 1.5, 1.8, 1.0)
    a.rotate("head", scaled(down, -9))
    a.rotate("head", window(0.4, 1.5, sine(2.6, 0.16), 0.08))
    a.move("head", None, scaled(down, -3))
    a.move("eyes", None, scaled(down, -4))
    a.rotate("ear-l", scaled(down, -8))
    a.rotate("ear-r", scaled(down, 8))
    a.show("mouth", 0.4, "mouth-o").show("mouth", 1.5, "mouth-smile")
    blink(a, 2.0)
    a.event(0.45, "sniff")
    return a


def idle_20():
    """Stretch up: rises tall on the toes, chin up, eyes shut with pleasure."""
    D = 2.8
    a = alive(Anim("idle-20", D), breath=0)
    up = hold(0.2, 0.8, 1.8, 2.4, 1.0)
    a.scale("base", scaled(up, -0.05), scaled(up, 0.1))
    a.rotate("head", scaled(up, 9))
    a.rotate("tail-1", scaled(up, -22))
    a.rotate("tail-3", scaled(up, 16))
    a.rotate("ear-l", scaled(up, -6))
    a.rotate("ear-r", scaled(up, 6))
    a.show("eyes", 0.55, "eyes-closed").show("eyes", 2.1, "eyes-open")
    a.show("mouth", 0.65, "mouth-o").show("mouth", 1.95, "mouth-smile")
    return a


def idle_21():
    """Bounce: two quick happy bounces."""
    D = 1.6
    a = alive(Anim("idle-21", D), breath=0)
    air = total_bumps([(0.15, 0.55), (0.7, 1.1)], 1.0)
    a.move("body", None, scaled(air, 18))
    a.scale("ground", scaled(air, -0.2), scaled(air, -0.2))
    land = total_bumps([(0.5, 0.7), (1.05, 1.3)], 1.0)
    a.scale("base", scaled(land, 0.06), scaled(land, -0.08))
    a.rotate("leg-fn", scaled(air, 10))
    a.rotate("leg-bn", scaled(air, -10))
    a.rotate("ear-l", scaled(air, 8))
    a.rotate("ear-r", scaled(air, -8))
    a.rotate("wing-n", scaled(air, 20))
    a.rotate("wing-f", scaled(air, 18))
    a.show("eyes", 0.15, "eyes-happy").show("eyes", 1.2, "eyes-open")
    a.event(0.15, "hop")
    a.event(0.7, "hop")
    return a


def idle_22():
    """Tail flicks and a double blink."""
    D = 2.0
    a = alive(Anim("idle-22", D))
    a.rotate("tail-3", flick(0.3, -26, 0.08, 0.2))
    a.rotate("tail-3", flick(0.7, -22, 0.08, 0.2))
    a.rotate("tail-2", bump(0.25, 1.0, -8))
    blink(a, 1.2)
    blink(a, 1.45)
    a.rotate("head", bump(1.1, 1.8, 3))
    return a


def idle_23():
    """Doze: eyes shut, slow deep breaths."""
    D = 3.6
    a = alive(Anim("idle-23", D), breath=0.032, tail=0.5)
    a.rotate("head", sine(-2.5, 1.8, 0.25))
    a.move("head", None, sine(-1.5, 1.8, 0.25))
    a.rotate("ear-r", flick(2.4, -12))
    a.show("eyes", 0.0, "eyes-closed")
    return a


def idle_24():
    """Knead: paws treading in turn, ears wiggling, happy eyes."""
    D = 2.4
    a = alive(Anim("idle-24", D))
    for i in range(4):
        t0 = 0.2 + i * 0.5
        leg = "leg-fn" if i % 2 == 0 else "leg-ff"
        a.rotate(leg, bump(t0, t0 + 0.42, 16))
        a.move(leg, None, bump(t0, t0 + 0.42, 6))
    a.rotate("ear-l", sine(9, 0.6, 0.0))
    a.rotate("ear-r", sine(9, 0.6, 0.5))
    a.scale("base", None, lambda t: -0.02 * (0.5 - 0.5 * math.cos(math.tau * t / 0.5)) if t < 2.0 else 0.0)
    a.show("eyes", 0.15, "eyes-happy").show("eyes", 2.25, "eyes-open")
    return a


def idle_25():
    """Look up: watching something flutter overhead."""
    D = 3.0
    a = alive(Anim("idle-25", D))
    up = hold(0.2, 0.6, 2.3, 2.7, 1.0)
    a.rotate("head", scaled(up, 10))
    a.move("eyes", window(0.6, 2.3, sine(5, 1.7, 0.0), 0.25), scaled(up, 5))
    a.rotate("head", window(0.6, 2.3, sine(3, 1.7, 0.0), 0.25))
    a.rotate("ear-l", scaled(up, -6))
    a.rotate("ear-r", scaled(up, 6))
    a.show("mouth", 0.6, "mouth-o").show("mouth", 2.3, "mouth-smile")
    blink(a, 1.45)
    return a


def idle_26():
    """Proud pose: chest out, chin up, tail high with a curl."""
    D = 3.2
    a = alive(Anim("idle-26", D), tail=0.4)
    up = hold(0.2, 0.7, 2.3, 2.9, 1.0)
    theta = scaled(up, 5)
    a.rotate("body", theta)
    plant(a, theta)
    a.scale("base", None, scaled(up, 0.04))
    a.rotate("head", scaled(up, 7))
    a.rotate("tail-1", scaled(up, -28))
    a.rotate("tail-2", scaled(up, -14))
    a.rotate("tail-3", scaled(up, 26))
    a.rotate("wing-n", scaled(up, 16))
    a.rotate("wing-f", scaled(up, 14))
    a.show("eyes", 0.55, "eyes-happy").show("eyes", 2.55, "eyes-open")
    return a


# ---- the run ----------------------------------------------------------------------------------------


def run():
    """A bounding run: fore and hind pairs swing in turn, the body bobs twice a stride, the tail
    streams behind, ears laid back."""
    P = 0.45
    a = Anim("run", P)

    def sw(amp, phase):
        return sine(amp, P, phase)

    a.rotate("leg-fn", sw(34, 0.0))
    a.rotate("leg-ff", sw(34, 0.07))
    a.rotate("leg-bn", sw(34, 0.5))
    a.rotate("leg-bf", sw(34, 0.57))
    # Lift a swinging paw a little so it clears the ground.
    for leg, ph in (("leg-fn", 0.0), ("leg-ff", 0.07), ("leg-bn", 0.5), ("leg-bf", 0.57)):
        a.move(leg, None, lambda t, ph=ph: 4 * max(0.0, math.sin(math.tau * (t / P + ph + 0.25))))
    bob = lambda t: 5 * (0.5 - 0.5 * math.cos(math.tau * 2 * t / P))
    a.move("body", None, bob)
    a.rotate("body", sw(4, 0.25))
    a.rotate("head", sw(-3, 0.3))
    a.move("head", sw(1.5, 0.0))
    a.rotate("tail-1", lambda t: 42 + 5 * math.sin(math.tau * (t / P)))
    a.rotate("tail-2", lambda t: 14 + 8 * math.sin(math.tau * (t / P - 0.15)))
    a.rotate("tail-3", lambda t: 8 + 11 * math.sin(math.tau * (t / P - 0.3)))
    # Ears laid flat: both turn outwards and flutter.
    a.rotate("ear-l", lambda t: 22 + 4 * math.sin(math.tau * (2 * t / P)))
    a.rotate("ear-r", lambda t: -22 - 4 * math.sin(math.tau * (2 * t / P + 0.2)))
    a.rotate("wing-n", sw(22, 0.1))
    a.rotate("wing-f", sw(22, 0.18))
    a.move("halo", None, lambda t: 2 * math.sin(math.tau * 2 * t / P))
    a.scale("ground", lambda t: -0.06 * bob(t) / 5, lambda t: -0.06 * bob(t) / 5)
    a.show("mouth", 0.0, "mouth-happy")
    a.color("glow", [(0, "ffffffff"), (P / 2, "ffffffc8"), (P, "ffffffff")])
    a.event(0.1, "step")
    a.event(0.1 + P / 2, "step")
    return a


IDLES = [idle_1, idle_2, idle_3, idle_4, idle_5, idle_6, idle_7, idle_8, idle_9, idle_10, idle_11, idle_12,
         idle_13, idle_14, idle_15, idle_16, idle_17, idle_18, idle_19, idle_20, idle_21, idle_22, idle_23,
         idle_24, idle_25, idle_26]
NO_ACCESSORIES = {"idle-2", "idle-4", "idle-5", "idle-6", "idle-13", "idle-18"}
EVENTS = ["step", "blink", "hop", "shake", "sneeze", "yawn", "purr", "sniff"]


def all_animations():
    out = {}
    for f in IDLES:
        a = f()
        out[a.name] = a
    r = run()
    out[r.name] = r
    return out

# The cat of the stealth levels: an orange tabby, large next to the mouse (1.5 high at the ears), with dark
# stripes over its back, tail and legs, a cream muzzle, chest and paws, green eyes with slit pupils, pointed ears
# and whiskers. Clips: walk (the patrol), look (standing, looking around), alert (ears up, tail up, a stare),
# pounce (crouch, leap forward, land).
#
#   blender --background --python assets/models/src/cat.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402


def build():
    c.reset()
    fur = c.material('Fur', c.rgb('#e8913a'), rough=0.85)
    stripe = c.material('Stripe', c.rgb('#9a4f1c'), rough=0.85)
    cream = c.material('Cream', c.rgb('#f6e3c4'), rough=0.8)
    eye = c.material('Eye', c.rgb('#9ad01e'), rough=0.2, emissive=(0.12, 0.2, 0.02))
    dark = c.material('Dark', c.rgb('#1c1210'), rough=0.3)

    V = Vector
    body_c = V((0, 0.8, -0.1))
    shoulder = V((0, 0.86, 0.35))
    hip = V((0, 0.82, -0.55))
    neck = V((0, 1.0, 0.5))
    head_c = V((0, 1.24, 0.8))
    tail = [V(p) for p in ((0, 0.88, -0.8), (0, 0.95, -1.0), (0, 1.12, -1.17), (0, 1.34, -1.26), (0, 1.56, -1.26),
                           (0, 1.74, -1.18), (0, 1.84, -1.06))]
    joints = [
        ('Root', body_c, body_c + V((0, 0, 0.2)), None),
        ('Hips', body_c, hip, 'Root'),
        ('Chest', body_c, shoulder, 'Root'),
        ('Neck', shoulder, neck + V((0, 0.1, 0.1)), 'Chest'),
        ('Head', V((0, 1.12, 0.66)), V((0, 1.2, 1.0)), 'Neck'),
        ('EarL', V((0.13, 1.4, 0.76)), V((0.17, 1.6, 0.74)), 'Head'),
        ('EarR', V((-0.13, 1.4, 0.76)), V((-0.17, 1.6, 0.74)), 'Head'),
    ]
    legs = {}
    for side, sn in ((1, 'L'), (-1, 'R')):
        x = 0.16 * side
        f = [V((x, 0.78, 0.38)), V((x, 0.42, 0.36)), V((x, 0.08, 0.42)), V((x, 0.05, 0.5))]
        h = [V((x * 1.05, 0.78, -0.55)), V((x * 1.05, 0.46, -0.38)), V((x, 0.17, -0.6)), V((x, 0.05, -0.52))]
        legs['Arm' + sn], legs['Leg' + sn] = f, h
        joints += [('Arm' + sn, f[0], f[1], 'Chest'), ('Forearm' + sn, f[1], f[2], 'Arm' + sn),
                   ('Thigh' + sn, h[0], h[1], 'Hips'), ('Shin' + sn, h[1], h[2], 'Thigh' + sn)]
    joints += [('Tail1', tail[0], tail[2], 'Hips'), ('Tail2', tail[2], tail[3], 'Tail1'),
               ('Tail3', tail[3], tail[5], 'Tail2'), ('Tail4', tail[5], tail[6], 'Tail3')]
    rig = c.Skeleton('Skeleton', joints)

    parts = []

    def height(p, i, segs):
        # How high the triangle's segment sits around a body lathe turned to lie along +Z (1 top, -1 bottom).
        ang = 2 * math.pi * (p.cell[i][1] + 0.5) / segs
        return -math.cos(ang)

    def stripes(centre, i, p):
        # Bands across the back and down the flanks; the belly and chest cream.
        j = p.cell[i][0]
        h = height(p, i, 12)
        if h < -0.55 and centre.z > -0.3:
            return cream
        if j % 3 == 1 and 1 < j < 14 and h > -0.35:
            return stripe
        return fur

    # Body: a long lathe from rump to chest, deeper at the chest.
    prof = []
    for k in range(16):
        t = -0.72 + 1.32 * k / 15
        u = k / 15
        r = 0.0 if k in (0, 15) else (0.27 + 0.04 * c.ramp(u, 0.5, 0.8)) * math.sin(math.pi * u) ** 0.35
        prof.append((r, t))
    body = c.lathe(prof, 12, fur).xform(c.T(scale=(0.82, 1, 1))).xform(c.T(body_c, (90, 0, 0)))

    def trunk_w(p):
        k = c.ramp(p.z, body_c.z - 0.25, body_c.z + 0.25)
        w = {'Hips': 1 - k, 'Chest': k}
        n = c.ramp(p.z, 0.35, 0.55)
        if n > 0:
            w = {j: x * (1 - n) for j, x in w.items()}
            w['Neck'] = n
        return w
    body.weigh(trunk_w)
    parts += c.paint(body, stripes)
    # Neck.
    nk = c.tube([shoulder + V((0, -0.05, 0)), neck, head_c + V((0, -0.08, -0.12))], [0.2, 0.18, 0.16], fur, segs=8,
                cap_end=False)
    nk.weigh(lambda p: {'Neck': 1 - c.ramp(p.z, 0.55, 0.7), 'Head': c.ramp(p.z, 0.55, 0.7)})
    parts += c.paint(nk, lambda ce, i, p: cream if ce.y < 1.0 else fur)

    # Head: round, with a cream muzzle, a dark nose, green eyes with slit pupils, pointed ears and whiskers.
    head = c.ellipsoid(head_c, (0.25, 0.215, 0.22), fur, segs=14, rings=9).weigh({'Head': 1})
    parts += c.paint(head, lambda ce, i, p: stripe if (p.cell[i][0] == 7 and ce.z < 0.86) else fur)
    parts.append(c.ellipsoid((0, 1.15, 0.96), (0.13, 0.085, 0.09), cream, segs=10, rings=6).weigh({'Head': 1}))
    parts.append(c.ellipsoid((0, 1.205, 1.035), (0.035, 0.025, 0.025), dark, segs=6, rings=4).weigh({'Head': 1}))
    for side in (1, -1):
        pe = V((side * 0.1, 1.29, 0.97))
        parts.append(c.ellipsoid(pe, (0.055, 0.052, 0.035), eye, segs=8, rings=5, rot=(0, side * 22, 0))
                     .weigh({'Head': 1}))
        parts.append(c.ellipsoid(pe + V((side * 0.012, 0, 0.028)), (0.012, 0.042, 0.012), dark, segs=6, rings=4,
                                 rot=(0, side * 22, 0)).weigh({'Head': 1}))
        ear = c.cone((0, 0, 0), 0.11, 0.22, fur, segs=4, rot=(0, 45, 0))
        ear.xform(c.T(scale=(1, 1, 0.45))).xform(c.T((side * 0.13, 1.36, 0.76), (-10, side * 18, -side * 16)))
        parts.append(ear.weigh({'Ear' + ('L' if side > 0 else 'R'): 1}))
        inner = c.cone((0, 0, 0), 0.07, 0.15, cream, segs=4, rot=(0, 45, 0), cap=False)
        inner.xform(c.T(scale=(1, 1, 0.2))).xform(c.T((side * 0.13, 1.37, 0.785), (-10, side * 18, -side * 16)))
        parts.append(inner.weigh({'Ear' + ('L' if side > 0 else 'R'): 1}))
        for dy, dz in ((0.03, 0.02), (0.0, 0.0), (-0.03, -0.02)):
            root = V((side * 0.09, 1.15 + dy * 0.5, 1.0))
            end = root + V((side * 0.36, dy * 2, dz * 2 - 0.05))
            parts.append(c.tube([root, end], [0.007, 0.003], cream, segs=3, cap_end=False).weigh({'Head': 1}))

    # Legs: two bones each, striped; cream paws.
    def leg_paint(ce, i, p):
        return stripe if p.cell[i][0] % 2 == 1 else fur

    def five(pts):
        # Two bones' worth of leg as four sections (stripes fall on every other one).
        a_, b_, c_ = pts
        return [a_, (a_ + b_) / 2, b_, (b_ + c_) / 2, c_]
    for side, sn in ((1, 'L'), (-1, 'R')):
        f = legs['Arm' + sn]
        arm = c.tube(five(f[:3]), [0.1, 0.09, 0.08, 0.07, 0.062], fur, segs=8, cap_end=False)
        arm.weigh(c.chain(['Arm' + sn, 'Forearm' + sn], f[:3]))
        parts += c.paint(arm, leg_paint)
        parts.append(c.ellipsoid(f[3] + V((0, 0.0, 0)), (0.075, 0.05, 0.1), cream, segs=8, rings=4)
                     .weigh({'Forearm' + sn: 1}))
        h = legs['Leg' + sn]
        thigh = c.ellipsoid(V((h[0].x * 0.95, 0.64, -0.5)), (0.13, 0.22, 0.2), fur, segs=10, rings=6, rot=(-15, 0, 0))
        thigh.weigh(lambda p, sn=sn: {'Thigh' + sn: 1.0} if p.y < 0.72 else {'Thigh' + sn: 0.5, 'Hips': 0.5})
        parts += c.paint(thigh, lambda ce, i, p: stripe if p.cell[i][0] in (2, 4) else fur)
        shin = c.tube(five([h[1], h[2], h[3] + V((0, 0.02, -0.02))]), [0.085, 0.07, 0.058, 0.052, 0.048], fur,
                      segs=8, cap_end=False)
        shin.weigh(lambda p, sn=sn: {'Shin' + sn: 1.0})
        parts += c.paint(shin, leg_paint)
        parts.append(c.ellipsoid(h[3] + V((0, 0, 0.03)), (0.07, 0.05, 0.1), cream, segs=8, rings=4)
                     .weigh({'Shin' + sn: 1}))

    # Tail: up in a relaxed hook, ringed.
    radii = [0.075, 0.07, 0.065, 0.062, 0.06, 0.056, 0.05]
    tl = c.tube(tail, radii, fur, segs=8)
    tl.weigh(c.chain(['Tail1', 'Tail2', 'Tail3', 'Tail4'], [tail[0], tail[2], tail[3], tail[5], tail[6]]))
    parts += c.paint(tl, lambda ce, i, p: stripe if p.cell[i][0] % 2 == 1 else fur)

    mesh = c.mesh_object('Mesh', parts)
    rig.skin(mesh)
    clips(rig)
    c.export('cat')


def clips(rig):
    Z = (0, 0, 0)
    # walk: a slow, deliberate walk, each leg in turn (left hind, left fore, right hind, right fore).
    p = 1.0
    upper = [(-22, 0, 0), (-8, 0, 0), (8, 0, 0), (22, 0, 0), (10, 0, 0), (-10, 0, 0)]
    lower_f = [(0, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0), (-50, 0, 0), (-30, 0, 0)]
    lower_h = [(0, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0), (45, 0, 0), (25, 0, 0)]
    keys = {
        'ThighL': c.cycle(p, upper, 0.0), 'ShinL': c.cycle(p, lower_h, 0.0),
        'ArmL': c.cycle(p, upper, 0.25), 'ForearmL': c.cycle(p, lower_f, 0.25),
        'ThighR': c.cycle(p, upper, 0.5), 'ShinR': c.cycle(p, lower_h, 0.5),
        'ArmR': c.cycle(p, upper, 0.75), 'ForearmR': c.cycle(p, lower_f, 0.75),
        'Chest': c.cycle(p, [(0, 2, 2), (0, 0, 0), (0, -2, -2), (0, 0, 0)]),
        'Hips': c.cycle(p, [(0, -2, -2), (0, 0, 0), (0, 2, 2), (0, 0, 0)]),
        'Neck': c.cycle(p, [(2, 0, 0), (-2, 0, 0), (2, 0, 0), (-2, 0, 0)]),
        'Head': c.cycle(p, [(-2, 0, 0), (2, 0, 0), (-2, 0, 0), (2, 0, 0)]),
        'Tail1': c.cycle(p, [(0, 6, 0), (0, -6, 0)]), 'Tail2': c.cycle(p, [(0, 8, 0), (0, -8, 0)], 0.2),
        'Tail3': c.cycle(p, [(0, 10, 0), (0, -10, 0)], 0.4), 'Tail4': c.cycle(p, [(0, 14, 0), (0, -14, 0)], 0.6),
    }
    rig.clip('walk', p, keys, {'Root': c.cycle(p, [(0, 0, 0), (0, 0.025, 0)] * 2)})
    # look: stands, turns its head left, pauses, right, back; ears swivel, the tail tip flicks.
    rig.clip('look', 3.0, {
        'Neck': [(0, Z), (0.5, (0, 25, 0)), (1.2, (0, 28, 0)), (1.8, (0, -25, 0)), (2.5, (0, -28, 0)), (3.0, Z)],
        'Head': [(0, Z), (0.5, (-6, 15, 5)), (1.2, (-8, 18, 5)), (1.8, (-4, -15, -5)), (2.5, (-6, -18, -5)),
                 (3.0, Z)],
        'EarL': [(0, Z), (0.6, (0, 25, 0)), (1.4, Z), (2.2, (0, -10, 0)), (3.0, Z)],
        'EarR': [(0, Z), (0.6, (0, 10, 0)), (1.4, Z), (2.2, (0, -25, 0)), (3.0, Z)],
        'Chest': [(0, Z), (1.5, (-2, 0, 0)), (3.0, Z)],
        'Tail3': [(0, Z), (1.0, (0, 12, 0)), (2.0, (0, -12, 0)), (3.0, Z)],
        'Tail4': [(0, Z), (0.8, (0, 20, 0)), (1.0, (0, -10, 0)), (1.6, (0, 25, 0)), (2.4, (0, -20, 0)),
                  (3.0, Z)],
    })
    # alert: a start: the head up and forward, ears pricked, tail straight up, then easing back.
    rig.clip('alert', 1.2, {
        'Neck': [(0, Z), (0.2, (-14, 0, 0)), (0.9, (-12, 0, 0)), (1.2, Z)],
        'Head': [(0, Z), (0.2, (8, 0, 0)), (0.9, (6, 0, 0)), (1.2, Z)],
        'EarL': [(0, Z), (0.15, (-20, -10, 0)), (0.9, (-20, -10, 0)), (1.2, Z)],
        'EarR': [(0, Z), (0.15, (-20, 10, 0)), (0.9, (-20, 10, 0)), (1.2, Z)],
        'Chest': [(0, Z), (0.2, (-5, 0, 0)), (0.9, (-4, 0, 0)), (1.2, Z)],
        'Tail1': [(0, Z), (0.2, (-25, 0, 0)), (0.9, (-25, 0, 0)), (1.2, Z)],
        'Tail2': [(0, Z), (0.2, (-15, 0, 0)), (0.9, (-15, 0, 0)), (1.2, Z)],
        'Tail3': [(0, Z), (0.2, (15, 0, 0)), (0.9, (15, 0, 0)), (1.2, Z)],
        'Tail4': [(0, Z), (0.3, (30, 0, 0)), (0.6, (25, 0, 0)), (0.9, (30, 0, 0)), (1.2, Z)],
    }, {'Root': [(0, Z), (0.2, (0, 0.04, 0)), (0.9, (0, 0.04, 0)), (1.2, Z)]})
    # pounce: crouch with the hind legs gathered, leap forward with the forelegs out, land on the prey.
    rig.clip('pounce', 0.8, {
        'Chest': [(0, Z), (0.25, (8, 0, 0)), (0.45, (-18, 0, 0)), (0.65, (12, 0, 0)), (0.8, (8, 0, 0))],
        'Hips': [(0, Z), (0.25, (-8, 0, 0)), (0.45, (12, 0, 0)), (0.8, (-5, 0, 0))],
        'Neck': [(0, Z), (0.25, (20, 0, 0)), (0.45, (0, 0, 0)), (0.8, (25, 0, 0))],
        'Head': [(0, Z), (0.25, (-10, 0, 0)), (0.6, (10, 0, 0)), (0.8, (15, 0, 0))],
        'ArmL': [(0, Z), (0.25, (20, 0, 0)), (0.45, (-70, 0, 0)), (0.65, (-40, 0, 0)), (0.8, (-20, 0, 0))],
        'ArmR': [(0, Z), (0.25, (20, 0, 0)), (0.45, (-75, 0, 0)), (0.65, (-45, 0, 0)), (0.8, (-20, 0, 0))],
        'ForearmL': [(0, Z), (0.25, (-20, 0, 0)), (0.45, (10, 0, 0)), (0.8, (-10, 0, 0))],
        'ForearmR': [(0, Z), (0.25, (-20, 0, 0)), (0.45, (10, 0, 0)), (0.8, (-10, 0, 0))],
        'ThighL': [(0, Z), (0.25, (-35, 0, 0)), (0.45, (45, 0, 0)), (0.8, (-10, 0, 0))],
        'ThighR': [(0, Z), (0.25, (-35, 0, 0)), (0.45, (45, 0, 0)), (0.8, (-10, 0, 0))],
        'ShinL': [(0, Z), (0.25, (40, 0, 0)), (0.45, (-10, 0, 0)), (0.8, (20, 0, 0))],
        'ShinR': [(0, Z), (0.25, (40, 0, 0)), (0.45, (-10, 0, 0)), (0.8, (20, 0, 0))],
        'EarL': [(0, Z), (0.25, (30, 0, 0)), (0.8, (20, 0, 0))],
        'EarR': [(0, Z), (0.25, (30, 0, 0)), (0.8, (20, 0, 0))],
        'Tail1': [(0, Z), (0.25, (60, 0, 0)), (0.45, (20, 0, 0)), (0.8, (40, 0, 0))],
        'Tail2': [(0, Z), (0.25, (20, 0, 0)), (0.8, (10, 0, 0))],
    }, {'Root': [(0, Z), (0.25, (0, -0.2, -0.1)), (0.45, (0, 0.35, 0.45)), (0.65, (0, 0.1, 0.8)),
                 (0.8, (0, -0.12, 0.85))]})


if __name__ == '__main__':
    build()

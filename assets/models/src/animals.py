# The wandering animals of the fight levels: a hedgehog, a beetle and a lizard, each about the size the creature's
# collider holds (0.42 wide, 0.42 high, 0.85 long), with the creatures' clip set: rest, walk, run, attack, death.
#
#   blender --background --python assets/models/src/animals.py -- [hedgehog] [beetle] [lizard]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector
Z = (0, 0, 0)


# ---------------------------------------------------------------------------------------------------------------
# Hedgehog: a round brown back of spines, a pale pointed face with a black nose, short legs.

def hedgehog():
    spines = c.material('Spines', c.rgb('#5a4130'), rough=0.9)
    face = c.material('Face', c.rgb('#dcb98e'), rough=0.85)
    dark = c.material('Dark', c.rgb('#16100c'), rough=0.3)
    body_c = V((0, 0.19, -0.04))
    joints = [
        ('Root', body_c, body_c + V((0, 0, 0.1)), None),
        ('Hips', body_c, V((0, 0.17, -0.3)), 'Root'),
        ('Chest', body_c, V((0, 0.18, 0.18)), 'Root'),
        ('Head', V((0, 0.16, 0.18)), V((0, 0.12, 0.42)), 'Chest'),
        ('ArmL', V((0.1, 0.08, 0.12)), V((0.11, 0.0, 0.14)), 'Chest'),
        ('ArmR', V((-0.1, 0.08, 0.12)), V((-0.11, 0.0, 0.14)), 'Chest'),
        ('LegL', V((0.11, 0.08, -0.18)), V((0.12, 0.0, -0.16)), 'Hips'),
        ('LegR', V((-0.11, 0.08, -0.18)), V((-0.12, 0.0, -0.16)), 'Hips'),
    ]
    rig = c.Skeleton('Skeleton', joints)

    def trunk_w(p):
        k = c.ramp(p.z, body_c.z - 0.08, body_c.z + 0.1)
        return {'Hips': 1 - k, 'Chest': k}

    rx, ry, rz = 0.2, 0.17, 0.3
    parts = []
    body = c.ellipsoid(body_c, (rx, ry, rz), spines, segs=12, rings=8).weigh(trunk_w)
    # The underside and the front of the face are pale, the back is the spines' brown.
    parts += c.paint(body, lambda ce, i, p: face if (ce.y < body_c.y - 0.09 or
                                                      (ce.z > body_c.z + 0.24 and ce.y < body_c.y + 0.05))
                     else spines)
    # Spines: small three-sided points over the back, lying back towards the tail.
    sp = []
    for j in range(1, 8):
        lat = -0.15 + 1.55 * j / 8  # from a little below the middle up over the top
        n_around = max(4, int(round(12 * math.cos(lat - 0.2))))
        for k in range(n_around):
            lon = math.pi * (k + 0.5 * (j % 2)) / n_around  # 0..pi, the back half of a turn seen from above
            # Point on the ellipsoid: lon sweeps from one side (x+) over the back to the other (x-), lat upwards.
            d = V((math.cos(lon) * math.cos(lat), math.sin(lat), -math.sin(lon) * math.cos(lat) * 0.9 + 0.25))
            d.normalize()
            base = body_c + V((d.x * rx, d.y * ry, d.z * rz))
            if base.z > body_c.z + 0.2:
                continue
            n = V((d.x / rx, d.y / ry, d.z / rz)).normalized()
            tipdir = (n + V((0, 0.15, -0.9))).normalized()
            tip = base + tipdir * 0.11
            side = n.cross(V((0, 0, 1))).normalized() if abs(n.z) < 0.95 else V((1, 0, 0))
            up = n.cross(side).normalized()
            ring = [base - n * 0.01 + (side * math.cos(a) + up * math.sin(a)) * 0.022
                    for a in (0, 2 * math.pi / 3, 4 * math.pi / 3)]
            verts, norms, tris = [], [], []
            for q in range(3):
                a_, b_ = ring[q], ring[(q + 1) % 3]
                fn = (b_ - a_).cross(tip - a_).normalized()
                if fn.dot((a_ + b_) / 2 - base) < 0:
                    fn = -fn
                base_i = len(verts)
                verts += [a_, b_, tip]
                norms += [fn, fn, (fn + tipdir).normalized()]
                tris.append((base_i, base_i + 1, base_i + 2))
            sp.append(c.Part(verts, norms, None, tris, spines))
    spikes = c.merge(sp).weigh(trunk_w)
    parts.append(spikes)
    # Face: a pointed snout.
    head_o = V((0, 0.17, 0.14))
    prof = [(0.0, 0.0), (0.1, 0.04), (0.11, 0.09), (0.085, 0.15), (0.05, 0.22), (0.022, 0.27), (0.0, 0.285)]
    head = c.lathe(prof, 10, face).xform(c.T(scale=(1, 1, 0.85))).xform(c.T(head_o, (100, 0, 0)))
    parts.append(head.weigh({'Head': 1}))
    tipd = V((0, -0.17, 0.985)).normalized()
    parts.append(c.ellipsoid(head_o + tipd * 0.285, (0.024, 0.02, 0.02), dark, segs=6, rings=4).weigh({'Head': 1}))
    for side in (1, -1):
        parts.append(c.ellipsoid(head_o + tipd * 0.12 + V((side * 0.06, 0.05, 0)), (0.016, 0.016, 0.016), dark,
                                 segs=6, rings=4).weigh({'Head': 1}))
        parts.append(c.ellipsoid(head_o + V((side * 0.085, 0.09, 0.02)), (0.03, 0.03, 0.01), face, segs=6,
                                 rings=4, rot=(0, side * 30, 0)).weigh({'Head': 1}))
    # Legs: short and dark.
    for jn, x, z in (('ArmL', 0.1, 0.12), ('ArmR', -0.1, 0.12), ('LegL', 0.11, -0.18), ('LegR', -0.11, -0.18)):
        parts.append(c.tube([V((x, 0.1, z)), V((x * 1.05, 0.04, z + 0.01)), V((x * 1.08, 0.012, z + 0.03))],
                            [0.03, 0.025, 0.022], dark, segs=6).weigh({jn: 1}))
    mesh = c.mesh_object('Mesh', parts)
    rig.skin(mesh)

    rig.clip('rest', 2.0, {
        'Head': [(0, Z), (0.2, (-8, 0, 0)), (0.35, Z), (0.5, (-8, 0, 0)), (0.65, Z), (1.1, (-4, 20, 0)),
                 (1.5, (-4, -18, 0)), (2.0, Z)],
        'Chest': [(0, Z), (1.0, (-2, 0, 0)), (2.0, Z)],
    }, {'Root': [(0, Z), (1.0, (0, 0.006, 0)), (2.0, Z)]})
    for name, p, sw, bob in (('walk', 0.6, 30, 0.01), ('run', 0.36, 45, 0.022)):
        a_ = [(-sw, 0, 0), (0, 0, 0), (sw, 0, 0), (0, 0, 0)]
        b_ = [(sw, 0, 0), (0, 0, 0), (-sw, 0, 0), (0, 0, 0)]
        rig.clip(name, p, {
            'ArmL': c.cycle(p, a_), 'LegR': c.cycle(p, a_), 'ArmR': c.cycle(p, b_), 'LegL': c.cycle(p, b_),
            'Chest': c.cycle(p, [(0, 0, 4), (0, 0, 0), (0, 0, -4), (0, 0, 0)]),
            'Hips': c.cycle(p, [(0, 0, -4), (0, 0, 0), (0, 0, 4), (0, 0, 0)]),
            'Head': c.cycle(p, [(4, 0, 0), (-3, 0, 0)] * 2),
        }, {'Root': c.cycle(p, [(0, 0, 0), (0, bob, 0)] * 2)})
    # attack: ducks its spines forward and butts.
    rig.clip('attack', 0.6, {
        'Chest': [(0, Z), (0.2, (-10, 0, 0)), (0.32, (18, 0, 0)), (0.6, Z)],
        'Head': [(0, Z), (0.2, (-15, 0, 0)), (0.32, (30, 0, 0)), (0.45, (15, 0, 0)), (0.6, Z)],
        'ArmL': [(0, Z), (0.2, (-30, 0, 0)), (0.32, (20, 0, 0)), (0.6, Z)],
        'ArmR': [(0, Z), (0.2, (-30, 0, 0)), (0.32, (20, 0, 0)), (0.6, Z)],
    }, {'Root': [(0, Z), (0.2, (0, 0.02, -0.04)), (0.32, (0, -0.01, 0.1)), (0.6, Z)]})
    # death: curls up and rolls onto its side.
    rig.clip('death', 1.0, {
        'Root': [(0, Z), (0.3, (10, 0, 0)), (0.7, (20, 0, 80)), (1.0, (20, 0, 95))],
        'Head': [(0, Z), (0.5, (50, 0, 0)), (1.0, (60, 0, 0))],
        'Hips': [(0, Z), (0.5, (-25, 0, 0)), (1.0, (-30, 0, 0))],
        'ArmL': [(0, Z), (1.0, (-60, 0, 0))], 'ArmR': [(0, Z), (1.0, (-60, 0, 0))],
        'LegL': [(0, Z), (1.0, (60, 0, 0))], 'LegR': [(0, Z), (1.0, (60, 0, 0))],
    }, {'Root': [(0, Z), (0.7, (0, 0.0, 0)), (1.0, (0, 0.0, 0))]})
    c.export('hedgehog')


# ---------------------------------------------------------------------------------------------------------------
# Beetle: a shining green-black back split in two wing cases, a dark head with big red-brown jaws, six legs and
# two feelers.

def beetle():
    shell = c.material('Shell', c.rgb('#24583a'), rough=0.15, metal=0.5)
    dark = c.material('Dark', c.rgb('#17130f'), rough=0.45)
    jaw = c.material('Jaw', c.rgb('#8c3c18'), rough=0.3)
    body_c = V((0, 0.17, -0.1))
    thorax = V((0, 0.18, 0.15))
    head_c = V((0, 0.15, 0.3))
    joints = [
        ('Root', body_c, body_c + V((0, 0, 0.1)), None),
        ('Hips', body_c, V((0, 0.17, -0.4)), 'Root'),
        ('Chest', thorax + V((0, 0, -0.08)), thorax + V((0, 0, 0.08)), 'Root'),
        ('Head', head_c + V((0, 0, -0.05)), head_c + V((0, 0, 0.08)), 'Chest'),
        ('JawL', head_c + V((0.05, -0.01, 0.07)), head_c + V((0.06, -0.01, 0.2)), 'Head'),
        ('JawR', head_c + V((-0.05, -0.01, 0.07)), head_c + V((-0.06, -0.01, 0.2)), 'Head'),
        ('FeelerL', head_c + V((0.04, 0.04, 0.05)), head_c + V((0.14, 0.1, 0.15)), 'Head'),
        ('FeelerR', head_c + V((-0.04, 0.04, 0.05)), head_c + V((-0.14, 0.1, 0.15)), 'Head'),
    ]
    legs = {}
    for side, sn in ((1, 'L'), (-1, 'R')):
        for k, (z, parent) in enumerate(((0.19, 'Chest'), (0.08, 'Chest'), (-0.05, 'Hips'))):
            hip = V((side * 0.09, 0.12, z))
            knee = V((side * 0.22, 0.16, z + (0.06 if k == 0 else (-0.02 if k == 1 else -0.07))))
            foot = V((side * 0.3, 0.0, z + (0.12 if k == 0 else (-0.02 if k == 1 else -0.16))))
            jn = 'Leg%d%s' % (k + 1, sn)
            legs[jn] = (hip, knee, foot)
            joints.append((jn, hip, knee, parent))
    rig = c.Skeleton('Skeleton', joints)

    parts = []
    # Wing cases: two long halves meeting along the middle, a thin dark seam between them.
    for side in (1, -1):
        prof = [(math.cos(-math.pi / 2 + math.pi * j / 7) if 0 < j < 7 else 0.0,
                 math.sin(-math.pi / 2 + math.pi * j / 7)) for j in range(8)]
        half = c.lathe(prof, 5, shell, arc=180, start=0 if side > 0 else 180)
        half.xform(c.T(scale=(0.14, 0.13, 0.3)))
        half.bend(lambda p: V((p.x, max(p.y, -0.06), p.z)))
        half.xform(c.T(body_c + V((side * 0.005, 0, 0))))
        parts.append(half.weigh(lambda p: {'Hips': 1.0} if p.z < 0.05 else {'Hips': 0.5, 'Chest': 0.5}))
    parts.append(c.ellipsoid(body_c + V((0, -0.04, 0)), (0.13, 0.07, 0.27), dark, segs=8, rings=4)
                 .weigh({'Hips': 1}))
    # Thorax shield and head.
    parts.append(c.ellipsoid(thorax, (0.13, 0.08, 0.09), shell, segs=10, rings=6).weigh({'Chest': 1}))
    parts.append(c.ellipsoid(head_c, (0.09, 0.06, 0.07), dark, segs=8, rings=5).weigh({'Head': 1}))
    for side in (1, -1):
        parts.append(c.ellipsoid(head_c + V((side * 0.075, 0.02, 0.03)), (0.022, 0.022, 0.022), jaw, segs=6,
                                 rings=4).weigh({'Head': 1}))
        # Jaws: curved horns reaching forward and in.
        jn = 'JawL' if side > 0 else 'JawR'
        pts = [head_c + V((side * 0.05, -0.01, 0.06)), head_c + V((side * 0.09, 0.0, 0.14)),
               head_c + V((side * 0.07, 0.01, 0.22)), head_c + V((side * 0.02, 0.015, 0.26))]
        parts.append(c.tube(pts, [0.022, 0.02, 0.014, 0.006], jaw, segs=5).weigh({jn: 1}))
        fn = 'FeelerL' if side > 0 else 'FeelerR'
        pts = [head_c + V((side * 0.04, 0.04, 0.05)), head_c + V((side * 0.1, 0.1, 0.1)),
               head_c + V((side * 0.16, 0.11, 0.18))]
        parts.append(c.tube(pts, [0.007, 0.006, 0.01], dark, segs=3).weigh({fn: 1}))
    for jn, (hip, knee, foot) in sorted(legs.items()):
        parts.append(c.tube([hip, knee, foot], [0.018, 0.015, 0.008], dark, segs=4).weigh({jn: 1}))
    mesh = c.mesh_object('Mesh', parts)
    rig.skin(mesh)

    rig.clip('rest', 2.0, {
        'FeelerL': [(0, Z), (0.3, (-15, 10, 0)), (0.6, (5, -5, 0)), (1.2, (-10, 0, 0)), (2.0, Z)],
        'FeelerR': [(0, Z), (0.5, (-10, -10, 0)), (0.9, (8, 5, 0)), (1.5, (-12, 0, 0)), (2.0, Z)],
        'Head': [(0, Z), (0.8, (0, 8, 0)), (1.4, (0, -8, 0)), (2.0, Z)],
        'JawL': [(0, Z), (1.0, (0, 8, 0)), (2.0, Z)], 'JawR': [(0, Z), (1.0, (0, -8, 0)), (2.0, Z)],
    }, {'Root': [(0, Z), (1.0, (0, 0.004, 0)), (2.0, Z)]})
    # walk and run: a tripod gait (front and hind of one side with the middle of the other).
    for name, p, sw in (('walk', 0.5, 22), ('run', 0.28, 30)):
        a_ = [(0, sw, 10), (0, 0, 0), (0, -sw, 0), (0, 0, 0)]
        b_ = [(0, -sw, 0), (0, 0, 0), (0, sw, 10), (0, 0, 0)]
        keys = {}
        for side in 'LR':
            sgn = 1 if side == 'L' else -1
            for k in (1, 2, 3):
                first = (k != 2) == (side == 'L')
                vals = a_ if first else b_
                vals = [(x, y * sgn, zz * sgn) for x, y, zz in vals]
                keys['Leg%d%s' % (k, side)] = c.cycle(p, vals)
        keys['Hips'] = c.cycle(p, [(0, 3, 0), (0, -3, 0)])
        keys['FeelerL'] = c.cycle(p, [(-8, 0, 0), (4, 0, 0)])
        keys['FeelerR'] = c.cycle(p, [(4, 0, 0), (-8, 0, 0)])
        rig.clip(name, p, keys, {'Root': c.cycle(p, [(0, 0, 0), (0, 0.008, 0)] * 2)})
    # attack: rears its front up, jaws open wide, then snap shut.
    rig.clip('attack', 0.6, {
        'Chest': [(0, Z), (0.2, (-18, 0, 0)), (0.35, (8, 0, 0)), (0.6, Z)],
        'Head': [(0, Z), (0.2, (-12, 0, 0)), (0.35, (12, 0, 0)), (0.6, Z)],
        'JawL': [(0, Z), (0.2, (0, 35, 0)), (0.33, (0, -12, 0)), (0.6, Z)],
        'JawR': [(0, Z), (0.2, (0, -35, 0)), (0.33, (0, 12, 0)), (0.6, Z)],
        'Leg1L': [(0, Z), (0.2, (0, 0, 30)), (0.35, Z), (0.6, Z)],
        'Leg1R': [(0, Z), (0.2, (0, 0, -30)), (0.35, Z), (0.6, Z)],
    }, {'Root': [(0, Z), (0.2, (0, 0.03, -0.03)), (0.35, (0, 0.0, 0.08)), (0.6, Z)]})
    # death: flips onto its back, legs curled.
    legs_in = {jn: [(0, Z), (0.6, (0, 0, 40 if jn.endswith('L') else -40)),
                    (1.0, (0, 0, 60 if jn.endswith('L') else -60))] for jn in legs}
    rig.clip('death', 1.0, dict(legs_in, **{
        'Root': [(0, Z), (0.3, (-20, 0, 30)), (0.7, (0, 0, 170)), (1.0, (0, 0, 180))],
        'FeelerL': [(0, Z), (1.0, (30, 0, 0))], 'FeelerR': [(0, Z), (1.0, (30, 0, 0))],
    }), {'Root': [(0, Z), (0.3, (0, 0.12, 0)), (0.7, (0, 0.06, 0)), (1.0, (0, 0.06, 0))]})
    c.export('beetle')


# ---------------------------------------------------------------------------------------------------------------
# Lizard: low and long, green with a yellow belly and a darker back stripe, four splayed legs, a long tail.

def lizard():
    skin = c.material('Scales', c.rgb('#5fae3c'), rough=0.5)
    belly = c.material('Belly', c.rgb('#e6d56a'), rough=0.6)
    dark = c.material('Dark', c.rgb('#245b22'), rough=0.5)
    eye = c.material('Eye', c.rgb('#f0b818'), rough=0.2, emissive=(0.2, 0.12, 0.0))
    spine = [V(p) for p in ((0, 0.1, 0.42), (0, 0.11, 0.3), (0, 0.12, 0.18), (0, 0.12, 0.05), (0, 0.115, -0.08),
                            (0, 0.1, -0.2), (0, 0.08, -0.34), (0.03, 0.06, -0.48), (0.08, 0.045, -0.62),
                            (0.1, 0.035, -0.76), (0.08, 0.03, -0.88), (0.04, 0.03, -0.98))]
    radii = [0.035, 0.06, 0.075, 0.085, 0.08, 0.065, 0.048, 0.036, 0.027, 0.019, 0.012, 0.006]
    joints = [
        ('Root', spine[3], spine[3] + V((0, 0, 0.1)), None),
        ('Chest', spine[3], spine[1], 'Root'),
        ('Head', spine[1], spine[0] + V((0, 0, 0.06)), 'Chest'),
        ('Hips', spine[3], spine[5], 'Root'),
        ('Tail1', spine[5], spine[7], 'Hips'),
        ('Tail2', spine[7], spine[8], 'Tail1'),
        ('Tail3', spine[8], spine[10], 'Tail2'),
        ('Tail4', spine[10], spine[11], 'Tail3'),
    ]
    legs = {}
    for side, sn in ((1, 'L'), (-1, 'R')):
        for jn, z, fwd in (('Arm', 0.15, 1), ('Leg', -0.16, -1)):
            hip = V((side * 0.06, 0.1, z))
            knee = V((side * 0.17, 0.11, z + 0.02 * fwd))
            foot = V((side * 0.2, 0.0, z + 0.08 * fwd))
            legs[jn + sn] = (hip, knee, foot)
            joints.append((jn + sn, hip, knee, 'Chest' if jn == 'Arm' else 'Hips'))
    rig = c.Skeleton('Skeleton', joints)
    body_w = c.chain(['Head', 'Chest', 'Hips', 'Tail1', 'Tail2', 'Tail3', 'Tail4'],
                     [spine[0] + V((0, 0, 0.06)), spine[1], spine[3], spine[5], spine[7], spine[8], spine[10],
                      spine[11]], f=0.3)
    parts = []
    body = c.tube(spine, radii, skin, segs=8, cap_start=True, flat=0.6)
    body.weigh(body_w)

    def pattern(ce, i, p):
        ring, seg = p.cell[i]
        if seg in (3, 4) and ring >= 0:
            return belly  # the segments facing down (the frame's second axis points down the sides)
        if seg in (0, 7) and ring % 2 == 0 and ring > 1:
            return dark
        return skin
    parts += c.paint(body, pattern)
    for side in (1, -1):
        parts.append(c.ellipsoid(spine[1] + V((side * 0.04, 0.03, 0.03)), (0.018, 0.018, 0.018), eye, segs=6,
                                 rings=4).weigh({'Head': 1}))
    for jn, (hip, knee, foot) in sorted(legs.items()):
        parts.append(c.tube([hip, knee, foot, foot + V((0, 0, 0.03 if jn.startswith('Arm') else 0.04))],
                            [0.025, 0.02, 0.015, 0.01], skin, segs=5).weigh({jn: 1}))
    mesh = c.mesh_object('Mesh', parts)
    rig.skin(mesh)

    rig.clip('rest', 2.4, {
        'Head': [(0, Z), (0.3, (-10, 0, 0)), (0.5, Z), (0.7, (-10, 0, 0)), (0.9, Z), (1.6, (0, 15, 0)),
                 (2.4, Z)],
        'Tail3': [(0, Z), (1.2, (0, 15, 0)), (2.4, Z)], 'Tail4': [(0, Z), (1.2, (0, 25, 0)), (2.4, Z)],
    }, {'Root': [(0, Z), (0.3, (0, 0.012, 0)), (0.5, Z), (0.7, (0, 0.012, 0)), (0.9, Z), (2.4, Z)]})
    for name, p, sw, bend in (('walk', 0.6, 30, 10), ('run', 0.32, 40, 16)):
        # The body swings side to side as the diagonal legs step.
        keys = {
            'Chest': c.cycle(p, [(0, bend, 0), (0, 0, 0), (0, -bend, 0), (0, 0, 0)]),
            'Hips': c.cycle(p, [(0, -bend, 0), (0, 0, 0), (0, bend, 0), (0, 0, 0)]),
            'Head': c.cycle(p, [(0, -bend * 0.8, 0), (0, 0, 0), (0, bend * 0.8, 0), (0, 0, 0)]),
            'Tail1': c.cycle(p, [(0, bend, 0), (0, 0, 0), (0, -bend, 0), (0, 0, 0)], 0.125),
            'Tail2': c.cycle(p, [(0, bend, 0), (0, 0, 0), (0, -bend, 0), (0, 0, 0)], 0.25),
            'Tail3': c.cycle(p, [(0, bend * 1.2, 0), (0, 0, 0), (0, -bend * 1.2, 0), (0, 0, 0)], 0.375),
            'Tail4': c.cycle(p, [(0, bend * 1.4, 0), (0, 0, 0), (0, -bend * 1.4, 0), (0, 0, 0)], 0.5),
        }
        a_ = [(0, sw, 15), (0, 0, 0), (0, -sw, 0), (0, 0, 0)]
        b_ = [(0, -sw, 0), (0, 0, 0), (0, sw, 15), (0, 0, 0)]
        for jn in legs:
            sgn = 1 if jn.endswith('L') else -1
            first = jn in ('ArmL', 'LegR')
            vals = [(x, y, zz * sgn) for x, y, zz in (a_ if first else b_)]
            keys[jn] = c.cycle(p, vals)
        rig.clip(name, p, keys)
    rig.clip('attack', 0.5, {
        'Chest': [(0, Z), (0.15, (-14, 0, 0)), (0.25, (6, 0, 0)), (0.5, Z)],
        'Head': [(0, Z), (0.15, (-20, 0, 0)), (0.25, (18, 0, 0)), (0.5, Z)],
        'Tail2': [(0, Z), (0.2, (0, 20, 0)), (0.5, Z)], 'Tail3': [(0, Z), (0.25, (0, -25, 0)), (0.5, Z)],
    }, {'Root': [(0, Z), (0.15, (0, 0.04, -0.03)), (0.25, (0, 0.0, 0.12)), (0.5, Z)]})
    rig.clip('death', 1.0, {
        'Root': [(0, Z), (0.3, (-15, 0, 40)), (0.7, (0, 0, 170)), (1.0, (0, 0, 180))],
        'Head': [(0, Z), (1.0, (-20, 15, 0))],
        'Tail2': [(0, Z), (1.0, (0, 30, 0))], 'Tail3': [(0, Z), (1.0, (0, 30, 0))],
        'ArmL': [(0, Z), (1.0, (0, 0, 40))], 'ArmR': [(0, Z), (1.0, (0, 0, -40))],
        'LegL': [(0, Z), (1.0, (0, 0, 40))], 'LegR': [(0, Z), (1.0, (0, 0, -40))],
    }, {'Root': [(0, Z), (0.3, (0, 0.1, 0)), (0.7, (0, 0.08, 0)), (1.0, (0, 0.08, 0))]})
    c.export('lizard')


if __name__ == '__main__':
    c.run({'hedgehog': hedgehog, 'beetle': beetle, 'lizard': lizard})

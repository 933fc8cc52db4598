# The rodents: the player's mouse, the female mouse, the rat and the big rat. One body plan (a pear-shaped body,
# a head drawn out into a snout, round ears, four legs, a long tail, whiskers) sized and coloured per animal, one
# skeleton, and the clips each one plays.
#
#   blender --background --python assets/models/src/rodents.py -- [mouse] [female] [rat] [bigrat]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

# Per animal: overall size, how far the snout reaches, ear size, tail length and thickness, colours.
ANIMALS = {
    'mouse': dict(size=1.0, snout=1.0, ear=1.0, tail=1.0, tail_r=1.0, body_len=1.0,
                  fur='#9a8574', skin='#f0a8ac', eye='#101014', eye_glow=None, whisker='#f4f0ea'),
    'female': dict(size=0.92, snout=0.95, ear=1.05, tail=0.95, tail_r=0.9, body_len=0.95,
                   fur='#c9a27c', skin='#f7b4bd', eye='#101014', eye_glow=None, whisker='#fffaf0', bow='#e8304f',
                   cream='#f6ead6'),
    'rat': dict(size=1.55, snout=1.35, ear=0.62, tail=1.25, tail_r=1.45, body_len=1.15, lod=1,
                fur='#5a4c42', skin='#b98d88', eye='#d8141a', eye_glow=(0.55, 0.02, 0.02), whisker='#2a2420'),
    'bigrat': dict(size=2.05, snout=1.35, ear=0.6, tail=1.2, tail_r=1.5, body_len=1.2, torn_ear=True, lod=1,
                   fur='#3a3431', skin='#9c7470', eye='#ff1a12', eye_glow=(0.8, 0.04, 0.02), whisker='#1a1614'),
}

# Clip sets: the mice's and the rats'.
MOUSE_CLIPS = ['idle', 'walk', 'attack', 'jumpBite', 'death', 'hurt', 'eat']
RAT_CLIPS = ['rest', 'walk', 'run', 'attack', 'death']


def build(name):
    a = ANIMALS[name]
    s = a['size']
    L = a['body_len']
    lo = a.get('lod', 0)  # 1: fewer segments where the rats' size hides them (their budget is smaller)
    c.reset()
    fur = c.material('Fur', c.rgb(a['fur']), rough=0.85)
    skin = c.material('Skin', c.rgb(a['skin']), rough=0.6)
    eye = c.material('Eye', c.rgb(a['eye']), rough=0.15, emissive=a['eye_glow'])
    whisker = c.material('Whisker', c.rgb(a['whisker']), rough=0.5, double=True)

    def P(x, y, z):
        return Vector((x * s, y * s, z * s))

    # Key points (mouse units, scaled by s; the body stretched by L along z behind the shoulders).
    body_c = P(0, 0.115, -0.03 * L)
    head_o = P(0, 0.158, 0.045)            # where the head's lathe starts (the back of the skull)
    head_len = 0.215 * a['snout']
    head_dir = Vector((0, -0.17, 0.985)).normalized()

    def head_at(t):
        return head_o + head_dir * (t * s)

    tail_pts = [P(0, 0.07, -0.16 * L), P(0, 0.05, -0.21 * L), P(0, 0.03, -0.27 * L), P(0.008, 0.022, -0.33 * L)]
    tl = a['tail']
    for i, (x, y, z) in enumerate([(0.025, 0.02, -0.40), (0.045, 0.024, -0.46), (0.055, 0.032, -0.52),
                                   (0.055, 0.045, -0.57)]):
        tail_pts.append(P(x * tl, y, -0.33 * L + (z + 0.33) * tl))

    joints = [
        ('Root', body_c, body_c + P(0, 0, 0.06), None),
        ('Hips', body_c, P(0, 0.10, -0.16 * L), 'Root'),
        ('Chest', body_c, P(0, 0.13, 0.06), 'Root'),
        ('Head', P(0, 0.15, 0.06), head_at(head_len * 0.8), 'Chest'),
        ('EarL', P(0.05, 0.21, 0.085), P(0.07, 0.28, 0.08), 'Head'),
        ('EarR', P(-0.05, 0.21, 0.085), P(-0.07, 0.28, 0.08), 'Head'),
        ('ArmL', P(0.05, 0.09, 0.06), P(0.055, 0.01, 0.085), 'Chest'),
        ('ArmR', P(-0.05, 0.09, 0.06), P(-0.055, 0.01, 0.085), 'Chest'),
        ('LegL', P(0.065, 0.09, -0.09 * L), P(0.075, 0.01, -0.08 * L), 'Hips'),
        ('LegR', P(-0.065, 0.09, -0.09 * L), P(-0.075, 0.01, -0.08 * L), 'Hips'),
        ('Tail1', tail_pts[0], tail_pts[2], 'Hips'),
        ('Tail2', tail_pts[2], tail_pts[4], 'Tail1'),
        ('Tail3', tail_pts[4], tail_pts[6], 'Tail2'),
        ('Tail4', tail_pts[6], tail_pts[7], 'Tail3'),
    ]
    rig = c.Skeleton('Skeleton', joints)

    def trunk_w(p):
        # Hips behind the middle, Chest in front, the neck shared with the head.
        k = c.ramp(p.z, body_c.z - 0.06 * s, body_c.z + 0.05 * s)
        w = {'Hips': 1 - k, 'Chest': k}
        h = c.ramp(p.z, 0.05 * s, 0.1 * s)
        if h > 0:
            w = {j: x * (1 - h) for j, x in w.items()}
            w['Head'] = h
        return w

    parts = []
    # Body: an egg, fuller behind.
    body = c.ellipsoid((0, 0, 0), (0.1 * s, 0.095 * s, 0.15 * s * L), fur, segs=14 - 2 * lo, rings=9 - lo)
    body.bend(lambda p: Vector((p.x * (1 - 0.18 * p.z / (0.15 * s * L)), p.y * (1 - 0.1 * p.z / (0.15 * s * L)),
                                p.z)))
    body.xform(c.T(body_c, (-6, 0, 0))).weigh(trunk_w)
    # The female keeps a cream muzzle and belly whatever skin she wears (the skin replaces only "Fur").
    cream = c.material('Cream', c.rgb(a['cream']), rough=0.85) if 'cream' in a else None
    if cream:
        parts += c.paint(body, lambda ce, i, p: cream if ce.y < body_c.y - 0.045 * s else None)
    else:
        parts.append(body)

    # Head: one lathe from the back of the skull to the tip of the snout.
    prof = [(0, 0), (0.05, 0.008), (0.074, 0.03), (0.081, 0.06), (0.075, 0.095), (0.058, 0.132),
            (0.038, 0.168), (0.022, 0.196), (0.0, 0.212)]
    prof = [(r * s, s * (t if t < 0.06 else 0.06 + (t - 0.06) * a['snout'])) for r, t in prof]
    head = c.lathe(prof, 12 - 2 * lo, fur).xform(c.T(scale=(0.93, 1, 0.88)))
    head.xform(c.T(head_o, (100, 0, 0))).weigh(lambda p: {'Head': 1.0} if p.z > 0.075 * s else
                                                 {'Head': 0.6, 'Chest': 0.4})
    if cream:
        parts += c.paint(head, lambda ce, i, p: cream if p.cell[i][0] >= 5 else None)
    else:
        parts.append(head)
    tip = head_at(prof[-1][1] / s)
    parts.append(c.ellipsoid(tip, (0.017 * s, 0.015 * s, 0.015 * s), skin, segs=6, rings=4).weigh({'Head': 1}))

    # Eyes, a little proud of the head's surface.
    te = 0.1 * (1 + 0.25 * (a['snout'] - 1))
    ce = head_at(te)
    re = 0.02 * s
    for side in (1, -1):
        pe = ce + Vector((side * 0.05 * s, 0.045 * s, 0))
        parts.append(c.ellipsoid(pe, (re, re, re), eye, segs=8 - 2 * lo, rings=5 - lo).weigh({'Head': 1}))

    # Ears: big round cups, pink inside (the big rat's left ear is torn short).
    for side, jn in ((1, 'EarL'), (-1, 'EarR')):
        e = a['ear'] * (0.7 if a.get('torn_ear') and side == 1 else 1.0)
        m = c.T(P(side * 0.064, 0.25 - 0.03 * (1 - a['ear']), 0.075), (-8, side * 28, -side * 18))
        parts.append(c.ellipsoid((0, 0, 0), (0.066 * s * e, 0.07 * s * e, 0.013 * s), fur, segs=10 - 2 * lo,
                                   rings=6 - lo)
                     .xform(m).weigh({jn: 1}))
        parts.append(c.ellipsoid((0, 0, 0.008 * s), (0.048 * s * e, 0.052 * s * e, 0.007 * s), skin,
                                 segs=8 - 2 * lo, rings=4).xform(m).weigh({jn: 1}))

    # Whiskers: thin flat strands fanning out from the snout.
    for side in (1, -1):
        root = head_at(0.165 * a['snout']) + Vector((side * 0.026 * s, 0.006 * s, 0))
        for k, (dy, dz) in enumerate(((0.018, 0.03), (0.0, 0.0), (-0.016, -0.03))):
            end = root + Vector((side * 0.11 * s, dy * s, dz * s - 0.02 * s))
            w = 0.0035 * s
            parts.append(c.quad([root + Vector((0, 0, -w)), end + Vector((0, 0, -w * 0.3)),
                                 end + Vector((0, 0, w * 0.3)), root + Vector((0, 0, w))], whisker,
                                normal=Vector((0, 1, 0))).weigh({'Head': 1}))

    # Front legs and paws.
    for side, jn in ((1, 'ArmL'), (-1, 'ArmR')):
        parts.append(c.tube([P(side * 0.05, 0.095, 0.055), P(side * 0.053, 0.05, 0.07), P(side * 0.055, 0.016, 0.083)],
                            [0.024 * s, 0.017 * s, 0.013 * s], fur, segs=6, cap_end=False)
                     .weigh(lambda p, jn=jn: {jn: 1.0} if p.y < 0.075 * s else {jn: 0.6, 'Chest': 0.4}))
        parts.append(c.ellipsoid(P(side * 0.056, 0.011, 0.093), (0.019 * s, 0.011 * s, 0.024 * s), skin, segs=6,
                                 rings=4).weigh({jn: 1}))
    # Haunches and hind feet.
    for side, jn in ((1, 'LegL'), (-1, 'LegR')):
        parts.append(c.ellipsoid(P(side * 0.066, 0.078, -0.095 * L), (0.04 * s, 0.056 * s, 0.062 * s), fur,
                                 segs=8 - 2 * lo, rings=6 - lo)
                     .weigh(lambda p, jn=jn: {jn: 1.0} if p.y < 0.07 * s else {jn: 0.5, 'Hips': 0.5}))
        parts.append(c.ellipsoid(P(side * 0.074, 0.011, -0.07 * L), (0.021 * s, 0.011 * s, 0.048 * s), skin, segs=6,
                                 rings=4).weigh({jn: 1}))

    # Tail: long, thin and tapering.
    tr = a['tail_r']
    radii = [0.014 * s * tr * (1 - 0.72 * i / (len(tail_pts) - 1)) for i in range(len(tail_pts))]
    tail_w = c.chain(['Tail1', 'Tail2', 'Tail3', 'Tail4'], [tail_pts[0], tail_pts[2], tail_pts[4], tail_pts[6],
                                                          tail_pts[7]])
    parts.append(c.tube(tail_pts, radii, skin, segs=5).weigh(tail_w))

    if 'bow' in a:
        bow = c.material('Bow', c.rgb(a['bow']), rough=0.45)
        m = c.T(P(0.0, 0.25, 0.095), (-25, 0, 0))
        for side in (1, -1):
            parts.append(c.ellipsoid((side * 0.036 * s, 0, 0), (0.04 * s, 0.027 * s, 0.013 * s), bow, segs=8, rings=4,
                                     rot=(0, 0, side * 18)).xform(m).weigh({'Head': 1}))
        parts.append(c.ellipsoid((0, 0, 0), (0.016 * s, 0.017 * s, 0.016 * s), bow, segs=6, rings=4)
                     .xform(m).weigh({'Head': 1}))
        # Pink cheeks.
        for side in (1, -1):
            pc = head_at(0.135) + Vector((side * 0.038 * s, 0.0, 0))
            parts.append(c.ellipsoid(pc, (0.006 * s, 0.012 * s, 0.014 * s), bow, segs=6, rings=3,
                                     rot=(0, side * 40, 0)).weigh({'Head': 1}))

    mesh = c.mesh_object('Mesh', parts)
    rig.skin(mesh)
    if name in ('mouse', 'female'):
        mouse_clips(rig, s)
    else:
        rat_clips(rig, s)
    c.export(name)


def mouse_clips(rig, s):
    Z = (0, 0, 0)
    # idle: breathing, a look around, ears and tail alive.
    rig.clip('idle', 2.0, {
        'Chest': [(0, Z), (0.5, (-3, 0, 0)), (1.0, Z), (1.5, (-3, 0, 0)), (2.0, Z)],
        'Head': [(0, Z), (0.4, (-6, 14, 0)), (0.8, (-8, 14, 4)), (1.2, (4, -10, 0)), (1.6, (6, -12, -3)),
                 (2.0, Z)],
        'EarL': [(0, Z), (0.9, Z), (1.0, (-12, 0, 0)), (1.1, Z), (2.0, Z)],
        'EarR': [(0, Z), (1.3, Z), (1.4, (-12, 0, 0)), (1.5, Z), (2.0, Z)],
        'Tail1': [(0, (0, 8, 0)), (1.0, (0, -8, 0)), (2.0, (0, 8, 0))],
        'Tail2': [(0, (0, 6, 0)), (1.0, (0, -10, 0)), (2.0, (0, 6, 0))],
        'Tail3': [(0, (0, -4, 0)), (1.0, (0, 12, 0)), (2.0, (0, -4, 0))],
        'Tail4': [(0, (0, -8, 0)), (1.0, (0, 14, 0)), (2.0, (0, -8, 0))],
    }, {'Root': [(0, Z), (0.5, (0, 0.003 * s, 0)), (1.0, Z), (1.5, (0, 0.003 * s, 0)), (2.0, Z)]})
    # walk: a trot, diagonal legs together; the body bobs twice a stride and the tail swings.
    p = 0.5
    sw = [(30, 0, 0), (0, 0, 0), (-30, 0, 0), (0, 0, 0)]
    sw_b = [(-30, 0, 0), (0, 0, 0), (30, 0, 0), (0, 0, 0)]
    rig.clip('walk', p, {
        'ArmL': c.cycle(p, sw_b, 0.0), 'LegR': c.cycle(p, sw_b, 0.0),
        'ArmR': c.cycle(p, sw, 0.0), 'LegL': c.cycle(p, sw, 0.0),
        'Chest': c.cycle(p, [(0, 0, 3), (-2, 0, 0), (0, 0, -3), (-2, 0, 0)]),
        'Hips': c.cycle(p, [(0, 0, -3), (2, 0, 0), (0, 0, 3), (2, 0, 0)]),
        'Head': c.cycle(p, [(3, 0, 0), (-3, 0, 0), (3, 0, 0), (-3, 0, 0)]),
        'EarL': c.cycle(p, [(-6, 0, 0), (4, 0, 0)]), 'EarR': c.cycle(p, [(-6, 0, 0), (4, 0, 0)]),
        'Tail1': c.cycle(p, [(0, 12, 0), (0, -12, 0)], 0.25),
        'Tail2': c.cycle(p, [(0, 12, 0), (0, -12, 0)], 0.5),
        'Tail3': c.cycle(p, [(0, 14, 0), (0, -14, 0)], 0.75),
        'Tail4': c.cycle(p, [(0, 16, 0), (0, -16, 0)], 0.0),
    }, {'Root': c.cycle(p, [(0, 0, 0), (0, 0.014 * s, 0)] * 2)})
    # attack: a quick lunge forward with a snap of the head.
    rig.clip('attack', 0.4, {
        'Chest': [(0, Z), (0.1, (-14, 0, 0)), (0.2, (14, 0, 0)), (0.4, Z)],
        'Head': [(0, Z), (0.1, (-22, 0, 0)), (0.2, (26, 0, 0)), (0.27, (10, 0, 0)), (0.4, Z)],
        'ArmL': [(0, Z), (0.1, (-40, 0, 0)), (0.2, (-20, 0, 0)), (0.4, Z)],
        'ArmR': [(0, Z), (0.1, (-40, 0, 0)), (0.2, (-20, 0, 0)), (0.4, Z)],
        'EarL': [(0, Z), (0.2, (25, 0, 0)), (0.4, Z)], 'EarR': [(0, Z), (0.2, (25, 0, 0)), (0.4, Z)],
        'Tail1': [(0, Z), (0.2, (-15, 0, 0)), (0.4, Z)],
    }, {'Root': [(0, Z), (0.1, (0, 0.02 * s, -0.01 * s)), (0.2, (0, 0.0, 0.07 * s)), (0.4, Z)]})
    # jumpBite: a hop up and forward biting at the top.
    rig.clip('jumpBite', 0.6, {
        'Chest': [(0, Z), (0.1, (8, 0, 0)), (0.3, (-20, 0, 0)), (0.45, (10, 0, 0)), (0.6, Z)],
        'Head': [(0, Z), (0.2, (-20, 0, 0)), (0.33, (28, 0, 0)), (0.45, (8, 0, 0)), (0.6, Z)],
        'ArmL': [(0, Z), (0.3, (-55, 0, 0)), (0.6, Z)], 'ArmR': [(0, Z), (0.3, (-55, 0, 0)), (0.6, Z)],
        'LegL': [(0, Z), (0.15, (-25, 0, 0)), (0.3, (40, 0, 0)), (0.6, Z)],
        'LegR': [(0, Z), (0.15, (-25, 0, 0)), (0.3, (40, 0, 0)), (0.6, Z)],
        'Tail1': [(0, Z), (0.3, (-25, 0, 0)), (0.6, Z)], 'Tail2': [(0, Z), (0.3, (-15, 0, 0)), (0.6, Z)],
        'EarL': [(0, Z), (0.3, (30, 0, 0)), (0.6, Z)], 'EarR': [(0, Z), (0.3, (30, 0, 0)), (0.6, Z)],
    }, {'Root': [(0, Z), (0.1, (0, -0.01 * s, 0)), (0.3, (0, 0.13 * s, 0.05 * s)), (0.5, (0, 0.0, 0.04 * s)),
                 (0.6, Z)]})
    # death: a stagger and a fall onto the side, legs stiff.
    rig.clip('death', 1.0, {
        'Root': [(0, Z), (0.25, (-10, 0, -15)), (0.6, (0, 0, 95)), (0.75, (0, 0, 85)), (1.0, (0, 0, 90))],
        'Head': [(0, Z), (0.25, (-20, 0, 0)), (0.6, (10, 0, -15)), (1.0, (20, 0, -20))],
        'ArmL': [(0, Z), (0.6, (-40, 0, 10)), (1.0, (-50, 0, 10))],
        'ArmR': [(0, Z), (0.6, (-40, 0, -10)), (1.0, (-50, 0, -10))],
        'LegL': [(0, Z), (0.6, (30, 0, 10)), (1.0, (40, 0, 10))],
        'LegR': [(0, Z), (0.6, (30, 0, -10)), (1.0, (40, 0, -10))],
        'EarL': [(0, Z), (1.0, (40, 0, 0))], 'EarR': [(0, Z), (1.0, (40, 0, 0))],
        'Tail1': [(0, Z), (1.0, (0, 20, 0))], 'Tail2': [(0, Z), (1.0, (0, 15, 0))],
    }, {'Root': [(0, Z), (0.25, (0, 0.02 * s, 0)), (0.6, (0, -0.015 * s, 0)), (1.0, (0, -0.018 * s, 0))]})
    # hurt: a flinch of the upper body only (a layer of its own over walking or idling).
    rig.clip('hurt', 0.333, {
        'Chest': [(0, Z), (0.067, (-16, 8, 0)), (0.2, (-6, 3, 0)), (0.333, Z)],
        'Head': [(0, Z), (0.067, (-20, -14, 8)), (0.2, (-8, -5, 0)), (0.333, Z)],
        'EarL': [(0, Z), (0.067, (45, 0, 0)), (0.233, (15, 0, 0)), (0.333, Z)],
        'EarR': [(0, Z), (0.067, (45, 0, 0)), (0.233, (15, 0, 0)), (0.333, Z)],
    })
    # eat: head down, nibbling twice a second.
    rig.clip('eat', 1.0, {
        'Chest': [(0, (10, 0, 0)), (0.5, (12, 0, 0)), (1.0, (10, 0, 0))],
        'Head': [(0, (22, 0, 0)), (0.13, (32, 0, 0)), (0.27, (20, 0, 0)), (0.4, (32, 0, 0)), (0.53, (22, 3, 0)),
                 (0.67, (32, 3, 0)), (0.8, (20, 0, 0)), (0.93, (30, 0, 0)), (1.0, (22, 0, 0))],
        'ArmL': [(0, (-20, 0, 0)), (0.5, (-25, 0, 0)), (1.0, (-20, 0, 0))],
        'ArmR': [(0, (-20, 0, 0)), (0.5, (-25, 0, 0)), (1.0, (-20, 0, 0))],
        'EarL': [(0, Z), (0.5, (-8, 0, 0)), (1.0, Z)], 'EarR': [(0, Z), (0.5, (-8, 0, 0)), (1.0, Z)],
        'Tail3': [(0, (0, 6, 0)), (0.5, (0, -6, 0)), (1.0, (0, 6, 0))],
    }, {'Root': [(0, (0, -0.006 * s, 0)), (1.0, (0, -0.006 * s, 0))]})


def rat_clips(rig, s):
    Z = (0, 0, 0)
    # rest: crouched, sniffing, the head turning, the tail sweeping slowly.
    rig.clip('rest', 2.0, {
        'Chest': [(0, (4, 0, 0)), (1.0, (1, 0, 0)), (2.0, (4, 0, 0))],
        'Head': [(0, Z), (0.15, (-6, 0, 0)), (0.3, Z), (0.45, (-6, 0, 0)), (0.6, Z), (1.0, (-4, 18, 0)),
                 (1.4, (-4, -16, 0)), (2.0, Z)],
        'EarL': [(0, Z), (1.0, (-10, 0, 0)), (2.0, Z)], 'EarR': [(0, Z), (1.1, (-10, 0, 0)), (2.0, Z)],
        'Tail2': [(0, (0, 10, 0)), (1.0, (0, -10, 0)), (2.0, (0, 10, 0))],
        'Tail3': [(0, (0, 8, 0)), (1.0, (0, -14, 0)), (2.0, (0, 8, 0))],
        'Tail4': [(0, (0, -6, 0)), (1.0, (0, 16, 0)), (2.0, (0, -6, 0))],
    }, {'Root': [(0, Z), (1.0, (0, -0.004 * s, 0)), (2.0, Z)]})
    # walk: an unhurried trot, diagonal legs together.
    p = 0.6
    sw = [(25, 0, 0), (0, 0, 0), (-25, 0, 0), (0, 0, 0)]
    sw_b = [(-25, 0, 0), (0, 0, 0), (25, 0, 0), (0, 0, 0)]
    rig.clip('walk', p, {
        'ArmL': c.cycle(p, sw_b), 'LegR': c.cycle(p, sw_b), 'ArmR': c.cycle(p, sw), 'LegL': c.cycle(p, sw),
        'Chest': c.cycle(p, [(0, 0, 3), (-2, 0, 0), (0, 0, -3), (-2, 0, 0)]),
        'Hips': c.cycle(p, [(0, 0, -3), (2, 0, 0), (0, 0, 3), (2, 0, 0)]),
        'Head': c.cycle(p, [(4, -4, 0), (-2, 0, 0), (4, 4, 0), (-2, 0, 0)]),
        'Tail1': c.cycle(p, [(0, 8, 0), (0, -8, 0)], 0.25), 'Tail2': c.cycle(p, [(0, 10, 0), (0, -10, 0)], 0.5),
        'Tail3': c.cycle(p, [(0, 10, 0), (0, -10, 0)], 0.75), 'Tail4': c.cycle(p, [(0, 12, 0), (0, -12, 0)]),
    }, {'Root': c.cycle(p, [(0, 0, 0), (0, 0.01 * s, 0)] * 2)})
    # run: a bounding gallop, front and hind pairs in turn, the back flexing.
    p = 0.4
    rig.clip('run', p, {
        'ArmL': c.cycle(p, [(-45, 0, 0), (0, 0, 0), (40, 0, 0), (10, 0, 0)], 0.0),
        'ArmR': c.cycle(p, [(-45, 0, 0), (0, 0, 0), (40, 0, 0), (10, 0, 0)], 0.08),
        'LegL': c.cycle(p, [(40, 0, 0), (10, 0, 0), (-45, 0, 0), (0, 0, 0)], 0.0),
        'LegR': c.cycle(p, [(40, 0, 0), (10, 0, 0), (-45, 0, 0), (0, 0, 0)], 0.08),
        'Chest': c.cycle(p, [(-8, 0, 0), (0, 0, 0), (8, 0, 0), (0, 0, 0)]),
        'Hips': c.cycle(p, [(8, 0, 0), (0, 0, 0), (-8, 0, 0), (0, 0, 0)]),
        'Head': c.cycle(p, [(6, 0, 0), (0, 0, 0), (-6, 0, 0), (0, 0, 0)]),
        'EarL': c.cycle(p, [(20, 0, 0), (10, 0, 0)]), 'EarR': c.cycle(p, [(20, 0, 0), (10, 0, 0)]),
        'Tail1': c.cycle(p, [(-10, 8, 0), (-4, -8, 0)]),
        'Tail2': c.cycle(p, [(0, 10, 0), (0, -10, 0)], 0.25),
        'Tail3': c.cycle(p, [(0, 12, 0), (0, -12, 0)], 0.5),
        'Tail4': c.cycle(p, [(0, 14, 0), (0, -14, 0)], 0.75),
    }, {'Root': c.cycle(p, [(0, 0.0, 0), (0, 0.025 * s, 0), (0, 0.01 * s, 0), (0, 0.02 * s, 0)])})
    # attack: rear back, then lunge and bite.
    rig.clip('attack', 0.5, {
        'Chest': [(0, Z), (0.15, (-22, 0, 0)), (0.28, (16, 0, 0)), (0.5, Z)],
        'Head': [(0, Z), (0.15, (-18, 0, 0)), (0.28, (30, 0, 0)), (0.36, (12, 0, 0)), (0.5, Z)],
        'ArmL': [(0, Z), (0.15, (-60, 0, 0)), (0.28, (-30, 0, 0)), (0.5, Z)],
        'ArmR': [(0, Z), (0.15, (-60, 0, 0)), (0.28, (-30, 0, 0)), (0.5, Z)],
        'EarL': [(0, Z), (0.28, (35, 0, 0)), (0.5, Z)], 'EarR': [(0, Z), (0.28, (35, 0, 0)), (0.5, Z)],
        'Tail1': [(0, Z), (0.15, (-18, 0, 0)), (0.5, Z)],
    }, {'Root': [(0, Z), (0.15, (0, 0.04 * s, -0.02 * s)), (0.28, (0, 0.0, 0.08 * s)), (0.5, Z)]})
    # death: rolls over onto its back, legs up.
    rig.clip('death', 1.0, {
        'Root': [(0, Z), (0.2, (-15, 0, 0)), (0.6, (0, 0, 120)), (0.8, (0, 0, 165)), (1.0, (0, 0, 160))],
        'Head': [(0, Z), (0.2, (-25, 0, 0)), (1.0, (25, 10, 0))],
        'ArmL': [(0, Z), (0.6, (-30, 0, 20)), (1.0, (-40, 0, 25))],
        'ArmR': [(0, Z), (0.6, (-30, 0, -20)), (1.0, (-40, 0, -25))],
        'LegL': [(0, Z), (0.6, (30, 0, 15)), (1.0, (20, 0, 20))],
        'LegR': [(0, Z), (0.6, (30, 0, -15)), (1.0, (20, 0, -20))],
        'Tail1': [(0, Z), (1.0, (10, 15, 0))], 'Tail2': [(0, Z), (1.0, (0, 20, 0))],
        'EarL': [(0, Z), (1.0, (30, 0, 0))], 'EarR': [(0, Z), (1.0, (30, 0, 0))],
    }, {'Root': [(0, Z), (0.2, (0, 0.03 * s, 0)), (0.6, (0, 0.01 * s, 0)), (1.0, (0, 0.0, 0))]})


if __name__ == '__main__':
    for n in (c.args() or list(ANIMALS)):
        build(n)

# Nest material and the nest: a twig with a fork and two leaves, a bundle of straw, a spool of red thread (the
# pieces the mouse carries, each about 0.5 long) and the nest they go to (1.0 across, a woven bowl with a soft
# lining). Static, standing on y = 0.
#
#   blender --background --python assets/models/src/nesting.py -- [items/twig] [items/straw] [items/spool] [items/nest]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def twig():
    bark = c.material('Bark', c.rgb('#7a5230'), rough=0.9)
    leaf = c.material('Leaf', c.rgb('#5fa83a'), rough=0.7, double=True)
    main = [V((-0.26, 0.03, -0.06)), V((-0.1, 0.035, -0.02)), V((0.06, 0.03, 0.02)), V((0.26, 0.028, 0.07))]
    parts = [c.tube(main, [0.028, 0.025, 0.022, 0.016], bark, segs=5, cap_start=True)]
    parts.append(c.tube([V((-0.04, 0.033, 0.0)), V((0.06, 0.04, -0.08)), V((0.14, 0.045, -0.13))],
                        [0.016, 0.013, 0.009], bark, segs=4))
    for base, tip, w in ((V((0.14, 0.045, -0.13)), V((0.24, 0.05, -0.16)), 0.05),
                         (V((0.26, 0.028, 0.07)), V((0.34, 0.03, 0.13)), 0.045)):
        d = (tip - base)
        side = V((-d.z, 0, d.x)).normalized() * w
        mid = (base + tip) / 2
        parts.append(c.Part([base, mid + side, tip, mid - side], [V((0, 1, 0))] * 4, None, [(0, 1, 2), (0, 2, 3)],
                            leaf))
    c.save('items/twig', parts, 'Twig')


def straw():
    gold = c.material('Straw', c.rgb('#e8c25a'), rough=0.8)
    pale = c.material('StrawPale', c.rgb('#f4dc92'), rough=0.8)
    parts = []
    # Seven stalks lying loosely together, some crossing.
    for k, (x0, z0, x1, z1, y) in enumerate(((-0.25, -0.05, 0.25, 0.02, 0.012), (-0.24, 0.03, 0.26, 0.06, 0.012),
                                             (-0.22, -0.09, 0.24, -0.07, 0.012), (-0.26, 0.08, 0.2, -0.04, 0.034),
                                             (-0.2, -0.03, 0.27, 0.1, 0.034), (-0.23, 0.0, 0.23, -0.1, 0.036),
                                             (-0.18, 0.05, 0.25, 0.0, 0.056))):
        parts.append(c.tube([V((x0, y, z0)), V((x1, y, z1))], [0.012, 0.011], gold if k % 3 else pale, segs=4,
                            cap_start=True))
    c.save('items/straw', parts, 'Straw')


def spool():
    wood = c.material('SpoolWood', c.rgb('#c8975a'), rough=0.7)
    thread = c.material('Thread', c.rgb('#d42a3a'), rough=0.8)
    R, r, H, lip = 0.12, 0.08, 0.24, 0.025
    ends = [c.cylinder((0, lip / 2, 0), R, lip, wood, segs=12), c.cylinder((0, H - lip / 2, 0), R, lip, wood, segs=12)]
    # The wound thread bulges a little; a loose end hangs down one side.
    body = c.lathe([(r, lip), (r + 0.012, H * 0.3), (r + 0.014, H * 0.5), (r + 0.012, H * 0.7), (r, H - lip)], 12,
                   thread)
    tail = c.tube([V((0.0, H * 0.45, r + 0.012)), V((0.02, H * 0.2, r + 0.03)), V((0.05, 0.006, r + 0.08)),
                   V((0.12, 0.006, r + 0.1))], [0.006] * 4, thread, segs=3)
    c.save('items/spool', ends + [body, tail], 'Spool')


def nest():
    twigs = c.material('NestTwigs', c.rgb('#8a6236'), rough=0.95)
    dark = c.material('NestDark', c.rgb('#5e4024'), rough=0.95)
    lining = c.material('NestLining', c.rgb('#efe2c2'), rough=1.0)
    segs = 13
    # A thick round wall, lumpy so it reads as woven, with a hollow lined with soft down.
    outer = c.lathe([(0.0, 0.0), (0.38, 0.0), (0.48, 0.1), (0.5, 0.2), (0.46, 0.29), (0.4, 0.31), (0.33, 0.27)],
                    segs, twigs)
    outer.bend(lambda p: V((p.x * (1 + 0.05 * math.sin(7 * math.atan2(p.x, p.z) + 9 * p.y)), p.y,
                            p.z * (1 + 0.05 * math.sin(7 * math.atan2(p.x, p.z) + 9 * p.y)))))
    rings = c.paint(outer, lambda ce, i, p: dark if (p.cell[i][0] + p.cell[i][1]) % 3 == 0 else twigs)
    inner = c.lathe([(0.33, 0.27), (0.26, 0.14), (0.0, 0.11)], segs, lining)
    parts = rings + [inner]
    # A few twigs sticking out of the rim.
    for k in range(5):
        a = 2 * math.pi * (k + 0.3) / 5
        d = V((math.sin(a), 0, math.cos(a)))
        t = V((math.cos(a), 0, -math.sin(a)))
        p0 = d * 0.42 + V((0, 0.27, 0)) - t * 0.2
        p1 = d * 0.5 + V((0, 0.3 - 0.05 * (k % 2), 0)) + t * 0.22
        parts.append(c.tube([p0, p1], [0.018, 0.012], dark, segs=3, cap_start=True))
    c.save('items/nest', parts, 'Nest')


if __name__ == '__main__':
    c.run({'items/twig': twig, 'items/straw': straw, 'items/spool': spool, 'items/nest': nest})

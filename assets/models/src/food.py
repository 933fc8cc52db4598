# Food the mouse eats or carries: a cheese wedge with holes, a bread roll, an apple slice, a bunch of berries and
# a few seeds. Each about 0.3 to 0.45 across (the mouse is 0.3 high), standing on y = 0, static.
#
#   blender --background --python assets/models/src/food.py -- [items/cheese] [items/bread] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402


def cheese():
    body = c.material('Cheese', c.rgb('#f5c842'), rough=0.55)
    hole = c.material('CheeseHole', c.rgb('#c98f16'), rough=0.8)
    # A wedge cut from a round: the point towards +Z, the rind side at the back.
    tri = [(-0.2, -0.14), (0.2, -0.14), (0.0, 0.24)]
    parts = [c.prism(tri, 0.0, 0.22, body)]
    # Holes: shallow dark dimples set into the top and the sides.
    for pos, rot in (((0.05, 0.22, -0.02), (0, 0, 0)), ((-0.06, 0.22, -0.07), (0, 0, 0)),
                     ((0.0, 0.22, 0.1), (0, 0, 0)), ((0.09, 0.11, 0.05), (0, 0, -90 + 43)),
                     ((-0.1, 0.08, 0.02), (0, 0, 90 - 43)), ((-0.02, 0.13, -0.14), (90, 0, 0)),
                     ((0.09, 0.07, -0.14), (90, 0, 0))):
        r = 0.03 if pos[1] > 0.2 else 0.026
        parts.append(c.ellipsoid(pos, (r, 0.006, r), hole, segs=8, rings=3, rot=rot))
    c.save('items/cheese', parts, 'Cheese')


def bread():
    crust = c.material('Crust', c.rgb('#c4833e'), rough=0.8)
    crumb = c.material('Crumb', c.rgb('#f3deb2'), rough=0.9)
    # A small roll, its front end cut off to show the crumb, three scores over the top.
    prof = [(0.0, -0.2), (0.1, -0.19), (0.16, -0.14), (0.18, -0.05), (0.18, 0.06), (0.16, 0.14), (0.12, 0.17)]
    roll = c.lathe(prof, 12, crust).xform(c.T(scale=(1, 1, 0.75))).xform(c.T((0, 0.135, 0), (90, 0, 0)))
    cut = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        cut.append((0.12 * math.sin(a), 0.12 * 0.75 * math.cos(a)))
    face = c.Part([(x, 0.135 - y, 0.17) for x, y in cut], [(0, 0, 1)] * 12, None,
                  [(0, i, i + 1) for i in range(1, 11)], crumb)
    parts = [roll, face]
    for z in (-0.1, -0.02, 0.06):
        parts.append(c.box((0, 0.265, z), (0.2, 0.012, 0.025), crumb, rot=(0, 12, 0)))
    c.save('items/bread', parts, 'Bread')


def apple():
    skin = c.material('AppleSkin', c.rgb('#d8262a'), rough=0.35)
    flesh = c.material('AppleFlesh', c.rgb('#f7eec4'), rough=0.7)
    pip = c.material('Pip', c.rgb('#3a2210'), rough=0.5)
    # A wedge of 100 degrees cut from an apple, lying on its skin with the two cut faces up, so the white flesh
    # shows from every side; the core runs front to back.
    R, H = 0.22, 0.36
    prof = []
    for k in range(7):
        a = -math.pi / 2 + math.pi * k / 6
        prof.append(((R * math.cos(a) * (0.95 + 0.05 * math.sin(a))) if 0 < k < 6 else 0.0, H / 2 * math.sin(a)))
    arc = 100.0
    outer = c.lathe(prof, 6, skin, arc=arc, start=-arc / 2)
    parts = [outer]
    for sgn in (-1, 1):
        ang = math.radians(sgn * arc / 2)
        pts = [(r * math.sin(ang), y, r * math.cos(ang)) for r, y in prof]
        nrm = (math.cos(ang) * sgn, 0, -math.sin(ang) * sgn)
        tris = [(0, i, i + 1) for i in range(1, len(pts) - 1)]
        parts.append(c.Part(pts, [nrm] * len(pts), None, tris, flesh))
        # A pip on each face, near the core.
        pc = Vector((0.05 * math.sin(ang), 0.0, 0.05 * math.cos(ang))) + Vector(nrm) * 0.004
        parts.append(c.ellipsoid(pc, (0.006, 0.02, 0.012), pip, segs=6, rings=3, rot=(0, sgn * arc / 2, 0)))
    # Lay it on its skin: the middle of the wedge (towards +Z) turns to point down, the core to +Z; lift onto y = 0.
    for p in parts:
        p.xform(c.T((0, 0, 0), (90, 0, 0)))
    low = min(v.y for p in parts for v in p.v)
    for p in parts:
        p.xform(c.T((0, -low, 0)))
    c.save('items/apple', parts, 'Apple')


def berries():
    berry = c.material('Berry', c.rgb('#7a1e6c'), rough=0.3)
    red = c.material('BerryRed', c.rgb('#d9263a'), rough=0.3)
    leaf = c.material('Leaf', c.rgb('#4f9a2c'), rough=0.7, double=True)
    parts = []
    for pos, r, m in (((-0.08, 0.075, 0.0), 0.075, berry), ((0.07, 0.07, -0.03), 0.07, red),
                      ((0.0, 0.072, 0.09), 0.072, berry), ((0.0, 0.175, 0.01), 0.065, red)):
        parts.append(c.ellipsoid(pos, (r, r, r), m, segs=8, rings=4))
    parts.append(c.tube([(0.0, 0.235, 0.01), (0.02, 0.29, 0.0), (0.05, 0.32, -0.02)], [0.008, 0.007, 0.005],
                        leaf, segs=4))
    parts.append(c.quad([(0.02, 0.27, 0.0), (0.12, 0.3, 0.05), (0.16, 0.33, -0.02), (0.08, 0.3, -0.06)], leaf,
                        normal=Vector((0, 1, 0))))
    c.save('items/berries', parts, 'Berries')


def seeds():
    dark = c.material('SeedDark', c.rgb('#3a3631'), rough=0.6)
    light = c.material('SeedLight', c.rgb('#e6dcc2'), rough=0.6)
    parts = []
    spots = ((0.0, 0.0, 0), (0.1, 0.05, 40), (-0.09, 0.06, -30), (0.04, -0.1, 80), (-0.05, -0.08, 120),
             (0.0, 0.0, 15))
    for k, (x, z, yaw) in enumerate(spots):
        y = 0.028 if k < 5 else 0.07
        parts.append(c.ellipsoid((x, y, z), (0.03, 0.025, 0.06), light if k % 2 else dark, segs=6, rings=4,
                                 rot=(0, yaw, 0 if k < 5 else 15)))
    c.save('items/seeds', parts, 'Seeds')


if __name__ == '__main__':
    c.run({'items/cheese': cheese, 'items/bread': bread, 'items/apple': apple, 'items/berries': berries,
           'items/seeds': seeds})

# Garden pieces of the kit: a tuft of grass, a flower pot in bloom, a stone, a fence panel (the garden's bounds)
# and a watering can. Each stands in the box listed in check_models.py KIT and README.md, centred on x = z = 0,
# its front to +Z.
#
#   blender --background --python assets/models/src/garden.py -- [kit/GrassTuft] [kit/FencePanel] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def grass_tuft():
    light = c.material('GrassLight', c.rgb('#7cc04a'), rough=0.8, double=True)
    dark = c.material('GrassDark', c.rgb('#4c9a34'), rough=0.8, double=True)
    parts = []
    # Twelve blades leaning out from the middle, each a bent strip of three triangles; opposite blades alike.
    for k in range(12):
        a = 2 * math.pi * k / 12
        d = V((math.sin(a), 0, math.cos(a)))
        r0 = 0.08 + 0.04 * (k % 3)
        h = 0.55 + 0.25 * (k % 3) / 2
        lean = 0.5 - 0.08 * (k % 3)
        base = d * r0
        side = V((d.z, 0, -d.x)) * 0.045
        tip = d * lean + V((0, h, 0))
        mid = d * (r0 + lean * 0.45) + V((0, h * 0.6, 0))
        n = (mid - base).cross(side).normalized()
        parts.append(c.Part([base - side, base + side, mid + side * 0.6, mid - side * 0.6, tip],
                            [n] * 5, None, [(0, 1, 2), (0, 2, 3), (3, 2, 4)], light if k % 2 else dark))
    for p in parts:
        p.xform(c.T(scale=(1, 1.5, 1)))
    c.save('kit/GrassTuft', parts, 'GrassTuft')


def flower_pot():
    pot = c.material('Terracotta', c.rgb('#c0663e'), rough=0.8)
    stem = c.material('Stem', c.rgb('#4f9a34'), rough=0.7)
    petal = c.material('Petal', c.rgb('#f0c020'), rough=0.6)
    parts = [c.lathe([[(0.0, 0.0), (0.7, 0.0)], [(0.7, 0.0), (0.9, 1.4)], [(0.9, 1.4), (1.0, 1.45), (1.0, 1.7)],
                      [(1.0, 1.7), (0.85, 1.7)], [(0.85, 1.55), (0.0, 1.55)]], 12, pot)]
    for k, (x, z, h) in enumerate(((0.0, 0.0, 3.5), (0.45, 0.2, 2.9), (-0.4, -0.25, 3.1))):
        top = V((x, h - 0.25, z))
        parts.append(c.tube([V((x * 0.3, 1.55, z * 0.3)), V((x * 0.8, (1.55 + h) / 2, z * 0.8)), top],
                            [0.06, 0.05, 0.04], stem, segs=4))
        # A flower: a flat star of petals round a dark middle, facing up and a little out.
        flower = c.ellipsoid((0, 0, 0), (0.45, 0.08, 0.45), petal, segs=10, rings=3)
        flower.bend(lambda q: V((q.x * (0.75 + 0.25 * math.cos(5 * math.atan2(q.x, q.z))), q.y,
                                 q.z * (0.75 + 0.25 * math.cos(5 * math.atan2(q.x, q.z))))))
        flower.xform(c.T(top + V((0, 0.17, 0)), (15 * (k - 1), 0, 10 * k)))
        parts.append(flower)
        parts.append(c.ellipsoid(top + V((0, 0.25, 0)), (0.14, 0.07, 0.14), pot, segs=6, rings=3))
    # Made 2 across and 3.57 high; the kit's pot is 1.8 across and 3 high with its flowers.
    for p in parts:
        p.xform(c.T(scale=(0.9, 3.0 / 3.57, 0.9)))
    c.save('kit/FlowerPot', parts, 'FlowerPot')


def stone():
    grey = c.material('Stone', c.rgb('#8d8e8a'), rough=0.9)
    moss = c.material('Moss', c.rgb('#6d8f3e'), rough=1.0)
    rock = c.ellipsoid((0, 0.45, 0), (0.8, 0.45, 0.6), grey, segs=10, rings=6)

    def lumpy(p):
        a = math.atan2(p.x, p.z)
        k = 1 + 0.08 * math.sin(3 * a + 1.3) + 0.06 * math.cos(5 * a + 0.4 * p.y * 7)
        y = p.y if p.y < 0.5 else 0.5 + (p.y - 0.5) * (1 + 0.1 * math.sin(2 * a))
        return V((p.x * k, y, p.z * k))
    rock.bend(lumpy)
    # Scale back into its box (the lumps push out).
    lo = [min(v[i] for v in rock.v) for i in range(3)]
    hi = [max(v[i] for v in rock.v) for i in range(3)]
    size = (1.6, 0.9, 1.2)
    rock.v = [V(((v.x - (lo[0] + hi[0]) / 2) * size[0] / (hi[0] - lo[0]), (v.y - lo[1]) * size[1] / (hi[1] - lo[1]),
                 (v.z - (lo[2] + hi[2]) / 2) * size[2] / (hi[2] - lo[2]))) for v in rock.v]
    rock = c.facet(rock)
    parts = c.paint(rock, lambda ce, i, p: moss if ce.y > 0.7 and ce.x < 0.25 else None)
    c.save('kit/Stone', parts, 'Stone')


def fence_panel():
    board = c.material('FenceBoard', c.rgb('#a97a4c'), rough=0.9)
    post = c.material('FencePost', c.rgb('#7a5634'), rough=0.9)
    W, H, D = 4.0, 3.0, 0.3
    parts = [c.box((-W / 2 + 0.15, H / 2, 0), (0.3, H, D), post), c.box((W / 2 - 0.15, H / 2, 0), (0.3, H, D), post)]
    for y in (0.6, 2.2):
        parts.append(c.box((0, y, -0.05), (W - 0.6, 0.25, 0.12), post))
    # Upright boards with a small gap, each cut to a point, their tops rising to the middle in a low arch.
    n = 7
    span = W - 0.6
    for k in range(n):
        x = -span / 2 + span * (k + 0.5) / n
        top = H - 0.3 + 0.2 * math.sin(math.pi * (k + 0.5) / n)
        bw = span / n - 0.06
        outline = [(x - bw / 2, 0.15), (x + bw / 2, 0.15), (x + bw / 2, top - 0.15), (x, top),
                   (x - bw / 2, top - 0.15)]
        p = c.prism(outline, 0.02, 0.1, board)
        p.xform(c.T((0, 0, 0), (-90, 0, 0)))
        parts.append(p)
    c.save('kit/FencePanel', parts, 'FencePanel')


def watering_can():
    green = c.material('CanGreen', c.rgb('#3f9a5a'), rough=0.4, metal=0.4)
    dark = c.material('CanDark', c.rgb('#2c6b3f'), rough=0.5, metal=0.3)
    # The body stands towards the back, the spout reaches out to +Z, the handle arches over the top.
    bz = -0.68
    body = c.lathe([[(0.0, 0.0), (0.75, 0.0)], [(0.75, 0.0), (0.75, 1.5), (0.6, 1.7)], [(0.6, 1.7), (0.0, 1.72)]],
                   12, green).xform(c.T((0, 0, bz)))
    spout = c.tube([V((0, 0.4, bz + 0.6)), V((0, 1.0, 0.35)), V((0, 1.7, 1.15))], [0.14, 0.1, 0.08], green, segs=6,
                   cap_end=False)
    rose = c.cylinder((0, 1.78, 1.25), 0.22, 0.16, dark, segs=8, rot=(-40, 0, 0))
    handle = c.tube([V((0, 1.6, bz - 0.55)), V((0, 2.3, bz - 0.3)), V((0, 2.4, bz + 0.1)), V((0, 2.1, bz + 0.5))],
                    [0.08] * 4, dark, segs=5)
    # Made along z (1.5 x 2.5 x 2.9); the kit's can is 1.6 long with its spout to +X, 1.2 high and 0.9 deep.
    parts = [body, spout, rose, handle]
    for p in parts:
        p.xform(c.T(scale=(1.6 / 2.87, 1.2 / 2.47, 0.9 / 1.5)) @ c.T((0, 0, 0), (0, 90, 0)))
    c.save('kit/WateringCan', parts, 'WateringCan')


if __name__ == '__main__':
    c.run({'kit/GrassTuft': grass_tuft, 'kit/FlowerPot': flower_pot, 'kit/Stone': stone,
           'kit/FencePanel': fence_panel, 'kit/WateringCan': watering_can})

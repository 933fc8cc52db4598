# The finish: a mouse hole (an arched opening at the foot of a wall, in a stretch of skirting board 2.0 wide,
# 1.0 high and 0.2 deep, its opening facing +Z) and a garden gate (a little picket gate 2.4 wide and 1.0 high,
# its face to +Z, 0.12 deep), for the places indoors and in the garden. Static, standing on y = 0.
#
#   blender --background --python assets/models/src/finish.py -- [items/mousehole] [items/gate]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def mousehole():
    board = c.material('Skirting', c.rgb('#efe6d6'), rough=0.5)
    trim = c.material('HoleTrim', c.rgb('#8a5a34'), rough=0.7)
    hole = c.material('Hole', c.rgb('#0e0a08'), rough=1.0)
    W, H, D = 2.0, 1.0, 0.2
    parts = [c.box((0, H / 2, 0), (W, H, D), board), c.box((0, H + 0.03, 0), (W + 0.04, 0.06, D + 0.04), board)]
    # The opening: a dark arch just proud of the board's front, framed by a worn wooden edge.
    w, h = 0.42, 0.62
    pts = [(-w, 0.0)]
    n = 8
    for k in range(n + 1):
        a = math.pi * k / n
        pts.append((-w * math.cos(a), h - w + w * math.sin(a)))
    pts.append((w, 0.0))
    z = D / 2 + 0.004
    verts = [V((x, y, z)) for x, y in pts]
    centre = V((0, (h - w) * 0.6, z))
    arch = c.Part([centre] + verts, [V((0, 0, 1))] * (len(verts) + 1), None,
                  [(0, i + 1, i + 2) for i in range(len(verts) - 1)], hole)
    ring = []
    for k in range(n + 1):
        a = math.pi * k / n
        ring.append(V((-(w + 0.04) * math.cos(a), h - w + (w + 0.04) * math.sin(a), z - 0.002)))
    ring = [V((-(w + 0.04), 0, z - 0.002))] + ring + [V((w + 0.04, 0, z - 0.002))]
    inner = [V((-w, 0, z - 0.002))] + [V((p.x, p.y, z - 0.002)) for p in verts[1:-1]] + [V((w, 0, z - 0.002))]
    tv, tt = [], []
    for i in range(len(ring) - 1):
        b = len(tv)
        tv += [inner[i], ring[i], ring[i + 1], inner[i + 1]]
        tt += [(b, b + 1, b + 2), (b, b + 2, b + 3)]
    frame = c.Part([p + V((0, 0, 0.006)) for p in tv], [V((0, 0, 1))] * len(tv), None, tt, trim)
    c.save('items/mousehole', parts + [arch, frame], 'MouseHole')


def gate():
    wood = c.material('GateWood', c.rgb('#b98a55'), rough=0.8)
    post = c.material('GatePost', c.rgb('#7d5a36'), rough=0.8)
    W, H = 2.4, 1.0
    parts = [c.box((-W / 2 + 0.07, H * 0.55, 0), (0.14, H * 1.1, 0.14), post),
             c.box((W / 2 - 0.07, H * 0.55, 0), (0.14, H * 1.1, 0.14), post)]
    for y in (0.28, 0.72):
        parts.append(c.box((0, y, -0.04), (W - 0.28, 0.08, 0.04), wood))
    # Pickets with pointed tops: a five-sided outline in the gate's plane, 0.04 thick.
    n = 7
    span = W - 0.36
    for k in range(n):
        x = -span / 2 + span * (k + 0.5) / n
        top = H * (0.92 + 0.06 * math.sin(math.pi * (k + 0.5) / n))
        outline = [(x - 0.07, 0.06), (x + 0.07, 0.06), (x + 0.07, top - 0.08), (x, top), (x - 0.07, top - 0.08)]
        # prism() extrudes along y: build it flat and stand it up (its y becomes the gate's depth).
        p = c.prism(list(outline), -0.02, 0.02, wood)
        p.xform(c.T((0, 0, 0), (-90, 0, 0)))
        parts.append(p)
    c.save('items/gate', parts, 'Gate')


if __name__ == '__main__':
    c.run({'items/mousehole': mousehole, 'items/gate': gate})

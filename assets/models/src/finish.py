# The finish: a mouse hole (a block of skirting board 1.6 wide, 0.9 high and 0.7 deep standing out from a wall,
# centred on z = 0, with an arched opening 0.52 wide and 0.56 high facing +Z and a dark tunnel behind it that the
# mouse runs into) and a garden gate (a little picket gate 2.4 wide and 1.0 high, its face to +Z, 0.12 deep), for
# the places indoors and in the garden. Static, standing on y = 0.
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
    # A block of skirting board standing out from the wall with a real hole through its front: an arched opening
    # wide enough for the mouse, and a dark tunnel behind it that the mouse runs into and is lost in.
    board = c.material('Skirting', c.rgb('#efe6d6'), rough=0.5)
    trim = c.material('HoleTrim', c.rgb('#8a5a34'), rough=0.7)
    hole = c.material('Hole', c.rgb('#0e0a08'), rough=1.0)
    W, H, D = 1.6, 0.9, 0.7       # the block: its back on the wall (z = -D/2), its front to +Z
    w, h = 0.26, 0.56             # the opening: half its width, the top of its arch
    zf, zb = D / 2, -D / 2 + 0.08  # the front face and the tunnel's dark end
    n = 8
    arch = [(-w * math.cos(math.pi * k / n), h - w + w * math.sin(math.pi * k / n)) for k in range(n + 1)]
    parts = [
        c.box((-(W / 2 + w) / 2, H / 2, 0), (W / 2 - w, H, D), board),
        c.box(((W / 2 + w) / 2, H / 2, 0), (W / 2 - w, H, D), board),
        c.box((0, (h + H) / 2, 0), (2 * w, H - h, D), board),
        c.box((0, H + 0.03, 0), (W + 0.04, 0.06, D + 0.04), board),
        c.box((0, h / 2, (-D / 2 + zb - 0.01) / 2), (2 * w, h, zb - 0.01 + D / 2), board),  # the back, behind the end
    ]
    # The board's front over the arch's shoulders, between the arch and the top block.
    sv, st = [], []
    for corner, ks in (((-w, h), range(0, n // 2)), ((w, h), range(n // 2, n))):
        for k in ks:
            b = len(sv)
            sv += [V((corner[0], corner[1], zf)), V((arch[k][0], arch[k][1], zf)),
                   V((arch[k + 1][0], arch[k + 1][1], zf))]
            st.append((b, b + 1, b + 2))
    parts.append(c.Part(sv, [V((0, 0, 1))] * len(sv), None, st, board))
    # The tunnel: its walls, its arched roof, its floor and its end, all dark, facing inwards.
    tv, tn, tt = [], [], []

    def strip(a, b, normal):
        base = len(tv)
        tv.extend([V((a[0], a[1], zf)), V((b[0], b[1], zf)), V((b[0], b[1], zb)), V((a[0], a[1], zb))])
        tn.extend([V(normal)] * 4)
        tt.extend([(base, base + 1, base + 2), (base, base + 2, base + 3)])

    # (a hair inside the board's own faces round the opening, so the dark lining is what shows)
    e = 0.004
    lining = [(x * (w - e) / w, h - w + (y - (h - w)) * (w - e) / w) for x, y in arch]
    strip((-w + e, 0), (-w + e, h - w), (1, 0, 0))
    strip((w - e, 0), (w - e, h - w), (-1, 0, 0))
    for k in range(n):
        (x0, y0), (x1, y1) = lining[k], lining[k + 1]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2 - (h - w)
        ln = math.hypot(mx, my) or 1
        strip((x0, y0), (x1, y1), (-mx / ln, -my / ln, 0))
    base = len(tv)
    tv.extend([V((-w, 0.004, zf)), V((w, 0.004, zf)), V((w, 0.004, zb)), V((-w, 0.004, zb))])
    tn.extend([V((0, 1, 0))] * 4)
    tt.extend([(base, base + 1, base + 2), (base, base + 2, base + 3)])
    end = [(-w, 0.0)] + arch + [(w, 0.0)]
    centre = V((0, (h - w) * 0.6, zb))
    base = len(tv)
    tv.append(centre)
    tv.extend(V((x, y, zb)) for x, y in end)
    tn.extend([V((0, 0, 1))] * (len(end) + 1))
    tt.extend((base, base + i + 1, base + i + 2) for i in range(len(end) - 1))
    tt.append((base, base + len(end), base + 1))  # and the bottom, from the last corner back to the first
    parts.append(c.Part(tv, tn, None, tt, hole))
    # A worn wooden edge round the opening, just proud of the board.
    ring = [(-(w + 0.05), 0.0)] + [(-(w + 0.05) * math.cos(math.pi * k / n), h - w + (w + 0.05) * math.sin(math.pi * k / n))
                                   for k in range(n + 1)] + [(w + 0.05, 0.0)]
    inner = [(-w, 0.0)] + arch + [(w, 0.0)]
    fv, ft = [], []
    for i in range(len(ring) - 1):
        b = len(fv)
        fv += [V((inner[i][0], inner[i][1], zf + 0.004)), V((ring[i][0], ring[i][1], zf + 0.004)),
               V((ring[i + 1][0], ring[i + 1][1], zf + 0.004)), V((inner[i + 1][0], inner[i + 1][1], zf + 0.004))]
        ft += [(b, b + 1, b + 2), (b, b + 2, b + 3)]
    parts.append(c.Part(fv, [V((0, 0, 1))] * len(fv), None, ft, trim))
    c.save('items/mousehole', parts, 'MouseHole')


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

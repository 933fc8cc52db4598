# Kitchen pieces of the house kit, seen from the floor by a mouse (1 unit is about a mouse's length without its
# tail): a table leg and a chair leg to run between, a base cabinet with its worktop, a fridge, a stove, a rug,
# a fallen fork and spoon, and crumbs. Each stands in the box listed in check_models.py KIT and README.md,
# centred on x = z = 0, its front to +Z.
#
#   blender --background --python assets/models/src/kitchen.py -- [kit/TableLeg] [kit/Fridge] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def wood(name='Wood', col='#b07a45'):
    return c.material(name, c.rgb(col), rough=0.7)


def metal(name='Metal', col='#c6cbd0'):
    return c.material(name, c.rgb(col), rough=0.3, metal=0.8)


def table_leg():
    w = wood()
    # A turned leg under the square corner block of the table's frame.
    prof = [[(0.0, 0.0), (0.26, 0.0)], [(0.26, 0.0), (0.28, 0.15), (0.2, 0.35), (0.16, 1.2), (0.19, 2.6),
                                        (0.23, 3.0), (0.17, 3.4), (0.2, 4.6), (0.24, 4.9)]]
    parts = [c.lathe(prof, 8, w), c.box((0, 5.45, 0), (0.6, 1.1, 0.6), w)]
    c.save('kit/TableLeg', parts, 'TableLeg')


def chair_leg():
    w = wood('Wood', '#8c5a32')
    # A square leg tapering to the floor, the seat's corner on top, a stub of the rung.
    leg = c.lathe([[(0.0, 0.0), (0.17, 0.0)], [(0.17, 0.0), (0.27, 3.3)]], 4, w, start=45)
    parts = [c.facet(leg), c.box((0, 3.45, 0), (0.4, 0.3, 0.4), w),
             c.box((0, 1.2, 0.15), (0.12, 0.12, 0.1), w)]
    c.save('kit/ChairLeg', parts, 'ChairLeg')


def cabinet():
    paint = c.material('CabinetPaint', c.rgb('#8fb39a'), rough=0.55)
    top = wood('Worktop', '#d0aa72')
    steel = metal()
    dark = c.material('Kick', c.rgb('#3c3a36'), rough=0.8)
    parts = [
        c.box((0, 3.6, -0.15), (4.8, 6.2, 4.3), paint),
        c.box((0, 6.85, 0), (5.0, 0.3, 4.6), top),
        c.box((0, 0.25, -0.3), (4.6, 0.5, 3.8), dark),
    ]
    for x in (-1.2, 1.2):
        parts.append(c.box((x, 3.25, 2.05), (2.3, 4.9, 0.1), paint))
        parts.append(c.box((x - 0.8 * (1 if x > 0 else -1), 4.9, 2.15), (0.12, 1.0, 0.1), steel))
    parts.append(c.box((0, 6.2, 2.05), (4.7, 0.8, 0.1), paint))
    parts.append(c.box((0, 6.2, 2.15), (1.2, 0.12, 0.1), steel))
    c.save('kit/Cabinet', parts, 'Cabinet')


def fridge():
    white = c.material('FridgeWhite', c.rgb('#eef1f2'), rough=0.35)
    steel = metal()
    dark = c.material('FridgeSeam', c.rgb('#4a4f55'), rough=0.6)
    parts = [c.box((0, 7.2, -0.1), (5.0, 13.6, 4.8), white)]
    for x, z in ((-2.2, -2.2), (2.2, -2.2), (-2.2, 1.9), (2.2, 1.9)):
        parts.append(c.box((x, 0.2, z), (0.5, 0.4, 0.5), dark))
    # Freezer door above, fridge door below, a dark seam between, long handles.
    parts.append(c.box((0, 11.1, 2.35), (4.9, 5.6, 0.1), white))
    parts.append(c.box((0, 4.6, 2.35), (4.9, 7.2, 0.1), white))
    parts.append(c.box((0, 8.25, 2.31), (4.95, 0.1, 0.06), dark))
    parts.append(c.box((-2.0, 10.0, 2.45), (0.15, 2.4, 0.1), steel))
    parts.append(c.box((-2.0, 6.6, 2.45), (0.15, 3.2, 0.1), steel))
    c.save('kit/Fridge', parts, 'Fridge')


def stove():
    white = c.material('StoveBody', c.rgb('#dfe2e4'), rough=0.35)
    glass = c.material('StoveGlass', c.rgb('#1c1d20'), rough=0.15)
    steel = metal()
    parts = [c.box((0, 3.4, -0.2), (5.0, 6.8, 4.6), white),
             c.box((0, 6.85, -0.2), (4.9, 0.1, 4.5), glass),
             c.box((0, 7.0, -2.35), (5.0, 0.4, 0.3), white)]
    for x, z, r in ((-1.2, -1.2, 0.8), (1.2, -1.2, 0.6), (-1.2, 0.9, 0.6), (1.2, 0.9, 0.8)):
        parts.append(c.cylinder((x, 6.93, z), r, 0.06, steel, segs=8, caps=True))
    # The oven door with its window and handle bar; knobs above it.
    parts.append(c.box((0, 3.0, 2.15), (4.4, 4.4, 0.1), white))
    parts.append(c.box((0, 2.8, 2.22), (3.2, 2.4, 0.06), glass))
    parts.append(c.box((0, 4.9, 2.4), (3.6, 0.16, 0.2), steel))
    for x in (-1.8, -0.9, 0.9, 1.8):
        parts.append(c.facet(c.cylinder((x, 6.0, 2.05), 0.18, 0.3, glass, segs=6, rot=(90, 0, 0))))
    c.save('kit/Stove', parts, 'Stove')


def rug():
    field = c.material('RugField', c.rgb('#b8453f'), rough=0.95)
    border = c.material('RugBorder', c.rgb('#ecdcb4'), rough=0.95)
    pattern = c.material('RugPattern', c.rgb('#2f4170'), rough=0.95)
    W, D, H, b = 8.0, 5.0, 0.03, 0.5
    up = V((0, 1, 0))
    parts = []
    # The border strip as four quads around the field; a diamond in the middle.
    outer = [(-W / 2, -D / 2), (W / 2, -D / 2), (W / 2, D / 2), (-W / 2, D / 2)]
    inner = [(-W / 2 + b, -D / 2 + b), (W / 2 - b, -D / 2 + b), (W / 2 - b, D / 2 - b), (-W / 2 + b, D / 2 - b)]
    for i in range(4):
        a0, a1 = outer[i], outer[(i + 1) % 4]
        i0, i1 = inner[i], inner[(i + 1) % 4]
        parts.append(c.quad([(a0[0], H, a0[1]), (a1[0], H, a1[1]), (i1[0], H, i1[1]), (i0[0], H, i0[1])], border,
                            normal=up))
    parts.append(c.quad([(x, H, z) for x, z in inner], field, normal=up))
    dz, dx = D / 2 - b - 0.5, W / 2 - b - 1.0
    parts.append(c.quad([(0, H + 0.002, -dz), (dx, H + 0.002, 0), (0, H + 0.002, dz), (-dx, H + 0.002, 0)],
                        pattern, normal=up))
    # The edges, so the rug has a little thickness from the side.
    for i in range(4):
        a0, a1 = outer[i], outer[(i + 1) % 4]
        n = V((a1[1] - a0[1], 0, -(a1[0] - a0[0]))).normalized()
        parts.append(c.quad([(a0[0], 0, a0[1]), (a1[0], 0, a1[1]), (a1[0], H, a1[1]), (a0[0], H, a0[1])], border,
                            normal=-n))
    c.save('kit/Rug', parts, 'Rug')


def fork():
    steel = metal('Steel', '#d4d8dc')
    parts = [c.prism([(-0.12, -0.8), (0.12, -0.8), (0.07, 0.15), (-0.07, 0.15)], 0.0, 0.05, steel),
             c.prism([(-0.07, 0.15), (0.07, 0.15), (0.18, 0.4), (-0.18, 0.4)], 0.0, 0.05, steel)]
    for k in range(4):
        x = -0.15 + 0.1 * k
        parts.append(c.box((x, 0.035, 0.6), (0.05, 0.07, 0.4), steel))
    parts.append(c.box((0, 0.05, -0.5), (0.2, 0.06, 0.3), steel))
    c.save('kit/Fork', parts, 'Fork')


def spoon():
    steel = metal('Steel', '#d4d8dc')
    parts = [c.prism([(-0.09, -0.75), (0.09, -0.75), (0.04, 0.2), (-0.04, 0.2)], 0.0, 0.05, steel)]
    bowl = c.lathe([(0.0, 0.0), (0.2, 0.02), (0.3, 0.06), (0.33, 0.1)], 10, steel)
    bowl.xform(c.T((0, 0, 0.45), (0, 0, 0), (0.6, 1, 1)))
    inner = c.lathe([(0.33, 0.1), (0.0, 0.05)], 10, steel)
    inner.n = [V((0, 1, 0))] * len(inner.v)
    inner.xform(c.T((0, 0, 0.45), (0, 0, 0), (0.6, 1, 1)))
    parts += [bowl, inner]
    c.save('kit/Spoon', parts, 'Spoon')


def crumbs():
    crust = c.material('CrumbCrust', c.rgb('#c4833e'), rough=0.9)
    light = c.material('CrumbLight', c.rgb('#f0d9a6'), rough=0.9)
    parts = []
    spots = [(-0.44, -0.3, 0.06), (0.45, 0.1, 0.05), (0.0, 0.44, 0.06), (0.1, -0.45, 0.05), (-0.2, 0.1, 0.07),
             (0.22, -0.12, 0.05), (-0.1, -0.15, 0.04), (0.3, 0.32, 0.045), (-0.32, 0.35, 0.05), (0.05, 0.12, 0.1)]
    for k, (x, z, r) in enumerate(spots):
        parts.append(c.ellipsoid((x, r * 0.5, z), (r, r, r * 0.8), light if k % 3 else crust, segs=5, rings=3,
                                 rot=(0, 37 * k, 20 * (k % 3))))
    c.save('kit/Crumbs', parts, 'Crumbs')


if __name__ == '__main__':
    c.run({'kit/TableLeg': table_leg, 'kit/ChairLeg': chair_leg, 'kit/Cabinet': cabinet, 'kit/Fridge': fridge,
           'kit/Stove': stove, 'kit/Rug': rug, 'kit/Fork': fork, 'kit/Spoon': spoon, 'kit/Crumbs': crumbs})

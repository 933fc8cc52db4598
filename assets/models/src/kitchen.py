# Kitchen pieces of the house kit, seen from the floor by a mouse: a table and a chair (and a leg of each alone) to
# run between, a base cabinet with its worktop, a fridge, a stove, a rug, a fallen fork and spoon, and crumbs.
# Each stands in the box listed in check_models.py KIT and README.md, centred on x = z = 0, its front to +Z.
#
#   blender --background --python assets/models/src/kitchen.py -- [kit/TableLeg] [kit/Fridge] ...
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


def turned_leg(x, z, h, w, mat):
    """A turned table leg of height h under the square corner block (w across) of the table's frame."""
    r = w * 0.45
    prof = [[(0.0, 0.0), (r * 0.9, 0.0)], [(r * 0.9, 0.0), (r, 0.05 * h), (r * 0.7, 0.12 * h), (r * 0.6, 0.4 * h),
                                          (r * 0.8, 0.55 * h), (r * 0.62, 0.68 * h), (r * 0.85, 0.8 * h)]]
    leg = c.lathe(prof, 6, mat).xform(c.T((x, 0, z)))
    return [leg, c.box((x, 0.9 * h, z), (w, 0.2 * h, w), mat)]


def table_leg():
    c.save('kit/TableLeg', turned_leg(0, 0, 3.0, 0.4, wood()), 'TableLeg')


def table():
    w = wood()
    top = wood('TableTop', '#c89560')
    # Four legs the mouse runs between, the frame under the top, the top itself out of reach above.
    parts = []
    for x in (-2.2, 2.2):
        for z in (-1.3, 1.3):
            parts += turned_leg(x, z, 3.0, 0.4, w)
    parts.append(c.box((0, 3.1, 0), (5.2, 0.2, 3.2), top))
    for z in (-1.3, 1.3):
        parts.append(c.box((0, 2.85, z), (4.0, 0.3, 0.1), w))
    for x in (-2.2, 2.2):
        parts.append(c.box((x, 2.85, 0), (0.1, 0.3, 2.2), w))
    c.save('kit/Table', parts, 'Table')


def square_leg(x, z, h, w, mat):
    leg = c.lathe([[(0.0, 0.0), (w * 0.42, 0.0)], [(w * 0.42, 0.0), (w * 0.707, h)]], 4, mat, start=45)
    return c.facet(leg.xform(c.T((x, 0, z))))


def chair_leg():
    w = wood('Wood', '#8c5a32')
    # A square leg tapering to the floor, the seat's corner on top, a stub of the rung.
    parts = [square_leg(0, 0, 1.65, 0.3, w), c.box((0, 1.725, 0), (0.3, 0.15, 0.3), w),
             c.box((0, 0.6, 0.12), (0.08, 0.08, 0.06), w)]
    c.save('kit/ChairLeg', parts, 'ChairLeg')


def chair():
    w = wood('Wood', '#8c5a32')
    seat_m = wood('Seat', '#a8703f')
    # Four legs at the corners of a seat 1.8 up, the back rising behind (+z) to 4.0.
    parts = [square_leg(x, z, 1.8, 0.3, w) for x in (-0.8, 0.8) for z in (-0.8, 0.8)]
    parts.append(c.box((0, 1.9, 0), (2.0, 0.2, 2.0), seat_m))
    for x in (-0.8, 0.8):
        parts.append(c.box((x, 3.0, 0.85), (0.25, 2.0, 0.25), w))
    parts.append(c.box((0, 3.8, 0.85), (1.9, 0.4, 0.2), w))
    parts.append(c.box((0, 3.0, 0.85), (1.4, 0.2, 0.12), w))
    for x in (-0.8, 0.8):
        parts.append(c.box((x, 0.6, 0), (0.12, 0.12, 1.4), w))
    c.save('kit/Chair', parts, 'Chair')


def cabinet():
    paint = c.material('CabinetPaint', c.rgb('#8fb39a'), rough=0.55)
    top = wood('Worktop', '#d0aa72')
    steel = metal()
    dark = c.material('Kick', c.rgb('#3c3a36'), rough=0.8)
    W, H, D = 4.0, 3.6, 2.0
    front = D / 2 - 0.1
    parts = [
        c.box((0, (0.3 + H - 0.2) / 2, -0.05), (W - 0.1, H - 0.5, D - 0.2), paint),
        c.box((0, H - 0.1, 0), (W, 0.2, D), top),
        c.box((0, 0.15, -0.15), (W - 0.2, 0.3, D - 0.5), dark),
    ]
    for x in (-W / 4, W / 4):
        parts.append(c.box((x, 1.65, front + 0.025), (W / 2 - 0.1, 2.5, 0.05), paint))
        parts.append(c.box((x - 0.6 * (1 if x > 0 else -1), 2.5, front + 0.075), (0.08, 0.5, 0.05), steel))
    parts.append(c.box((0, 3.15, front + 0.025), (W - 0.1, 0.4, 0.05), paint))
    parts.append(c.box((0, 3.15, front + 0.075), (0.8, 0.08, 0.05), steel))
    c.save('kit/Cabinet', parts, 'Cabinet')


def fridge():
    white = c.material('FridgeWhite', c.rgb('#eef1f2'), rough=0.35)
    steel = metal()
    dark = c.material('FridgeSeam', c.rgb('#4a4f55'), rough=0.6)
    W, H, D = 3.0, 7.0, 2.6
    back, front = -D / 2, D / 2 - 0.2
    parts = [c.box((0, (0.2 + H) / 2, (back + front) / 2), (W, H - 0.2, front - back), white)]
    for x in (-1.2, 1.2):
        for z in (back + 0.3, front - 0.3):
            parts.append(c.box((x, 0.1, z), (0.3, 0.2, 0.3), dark))
    # Freezer door above, fridge door below, a dark seam between, long handles.
    parts.append(c.box((0, 5.6, front + 0.05), (W - 0.05, 2.7, 0.1), white))
    parts.append(c.box((0, 2.3, front + 0.05), (W - 0.05, 3.8, 0.1), white))
    parts.append(c.box((0, 4.22, front + 0.02), (W, 0.06, 0.04), dark))
    parts.append(c.box((-1.2, 5.0, front + 0.15), (0.1, 1.2, 0.1), steel))
    parts.append(c.box((-1.2, 3.3, front + 0.15), (0.1, 1.6, 0.1), steel))
    c.save('kit/Fridge', parts, 'Fridge')


def stove():
    white = c.material('StoveBody', c.rgb('#dfe2e4'), rough=0.35)
    glass = c.material('StoveGlass', c.rgb('#1c1d20'), rough=0.15)
    steel = metal()
    W, H, D = 3.0, 3.6, 2.6
    back, front = -D / 2, D / 2 - 0.2
    body_h = 3.3
    parts = [c.box((0, body_h / 2, (back + front) / 2), (W, body_h, front - back), white),
             c.box((0, body_h + 0.025, (back + 0.3 + front) / 2), (W - 0.1, 0.05, front - back - 0.35), glass),
             c.box((0, (body_h + H) / 2, back + 0.1), (W, H - body_h, 0.2), white)]
    for x, z, r in ((-0.7, -0.5, 0.45), (0.7, -0.5, 0.35), (-0.7, 0.5, 0.35), (0.7, 0.5, 0.45)):
        parts.append(c.cylinder((x, body_h + 0.06, z), r, 0.03, steel, segs=8, caps=True))
    # The oven door with its window and handle bar; knobs above it.
    parts.append(c.box((0, 1.5, front + 0.025), (W - 0.3, 2.2, 0.05), white))
    parts.append(c.box((0, 1.4, front + 0.055), (W - 1.0, 1.2, 0.02), glass))
    parts.append(c.box((0, 2.45, front + 0.15), (W - 0.8, 0.1, 0.1), steel))
    for x in (-1.1, -0.55, 0.55, 1.1):
        parts.append(c.facet(c.cylinder((x, 2.95, front + 0.075), 0.11, 0.15, glass, segs=6, rot=(90, 0, 0))))
    c.save('kit/Stove', parts, 'Stove')


def rug():
    field = c.material('RugField', c.rgb('#b8453f'), rough=0.95)
    border = c.material('RugBorder', c.rgb('#ecdcb4'), rough=0.95)
    pattern = c.material('RugPattern', c.rgb('#2f4170'), rough=0.95)
    W, D, H, b = 6.0, 4.0, 0.04, 0.4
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
    # Made 1.6 long; the kit's fork is 2.4 long and 0.5 wide.
    for p in parts:
        p.xform(c.T(scale=(0.5 / 0.36, 1, 2.4 / 1.6)))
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
    # Made 1.5 long; the kit's spoon is 2.5 long and 0.6 wide.
    for p in parts:
        p.xform(c.T((0, 0, -0.025), (0, 0, 0), (1.5, 1, 2.5 / 1.5)))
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
    for p in parts:
        p.xform(c.T(scale=(0.8, 0.67, 0.8)))
    c.save('kit/Crumbs', parts, 'Crumbs')


if __name__ == '__main__':
    c.run({'kit/TableLeg': table_leg, 'kit/Table': table, 'kit/ChairLeg': chair_leg, 'kit/Chair': chair,
           'kit/Cabinet': cabinet, 'kit/Fridge': fridge, 'kit/Stove': stove, 'kit/Rug': rug, 'kit/Fork': fork, 'kit/Spoon': spoon, 'kit/Crumbs': crumbs})

# The shell of the places: a wall panel (10 wide, 6 high, 0.5 thick, with a skirting board along its front foot)
# and floor tiles 10 x 10 whose top is y = 0 (wood planks, kitchen tiles, a carpet a hair above, concrete, grass),
# laid side by side. Few triangles: they are big on screen, many of them fill a level.
#
#   blender --background --python assets/models/src/shell.py -- [kit/Wall] [kit/WoodFloor] ...
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector
UP = V((0, 1, 0))
S = 10.0


def floor_quad(x0, z0, x1, z1, mat, y=0.0):
    return c.quad([(x0, y, z1), (x1, y, z1), (x1, y, z0), (x0, y, z0)], mat, normal=UP)


def wall():
    paint = c.material('WallPaint', c.rgb('#e8dcc8'), rough=0.8)
    skirting = c.material('Skirting', c.rgb('#f6f2ea'), rough=0.5)
    W, H, D = 10.0, 6.0, 0.5
    parts = [c.box((0, H / 2, -0.05), (W, H, D - 0.1), paint),
             c.box((0, 0.35, D / 2 - 0.05), (W, 0.7, 0.1), skirting),
             c.box((0, 0.72, D / 2 - 0.07), (W, 0.04, 0.06), skirting)]
    c.save('kit/Wall', parts, 'Wall')


def wood_floor():
    cols = ['#b98452', '#a8743f', '#c6935f']
    mats = [c.material('Plank%d' % i, c.rgb(col), rough=0.6) for i, col in enumerate(cols)]
    # Ten rows of planks along x, each row in two boards whose joint moves from row to row, in three shades.
    parts = []
    n = 10
    for k in range(n):
        z0, z1 = -S / 2 + S * k / n, -S / 2 + S * (k + 1) / n
        cut = -S / 2 + S * ((k * 7) % 10 + 0.5) / 10
        parts.append(floor_quad(-S / 2, z0, cut, z1, mats[(k * 2) % 3]))
        parts.append(floor_quad(cut, z0, S / 2, z1, mats[(k * 2 + 1) % 3]))
    c.save('kit/WoodFloor', parts, 'WoodFloor')


def tile_floor():
    white = c.material('TileWhite', c.rgb('#eeeae2'), rough=0.3)
    blue = c.material('TileBlue', c.rgb('#6c8fb4'), rough=0.3)
    n = 4
    t = S / n
    parts = []
    for i in range(n):
        for k in range(n):
            parts.append(floor_quad(-S / 2 + i * t, -S / 2 + k * t, -S / 2 + (i + 1) * t, -S / 2 + (k + 1) * t,
                                    white if (i + k) % 2 == 0 else blue))
    c.save('kit/TileFloor', parts, 'TileFloor')


def carpet():
    pile = c.material('CarpetPile', c.rgb('#8c5e7a'), rough=1.0)
    square = c.material('CarpetSquare', c.rgb('#a47590'), rough=1.0)
    H = 0.02
    parts = [floor_quad(-S / 2, -S / 2, S / 2, S / 2, pile, y=H)]
    for x in (-2.5, 2.5):
        for z in (-2.5, 2.5):
            parts.append(floor_quad(x - 1.5, z - 1.5, x + 1.5, z + 1.5, square, y=H + 0.002))
    corners = [(-S / 2, -S / 2), (S / 2, -S / 2), (S / 2, S / 2), (-S / 2, S / 2)]
    for i in range(4):
        a0, a1 = corners[i], corners[(i + 1) % 4]
        n = V((a1[1] - a0[1], 0, -(a1[0] - a0[0]))).normalized()
        parts.append(c.quad([(a0[0], 0, a0[1]), (a1[0], 0, a1[1]), (a1[0], H, a1[1]), (a0[0], H, a0[1])], pile,
                            normal=-n))
    c.save('kit/Carpet', parts, 'Carpet')


def concrete_floor():
    grey = c.material('Concrete', c.rgb('#9a9894'), rough=0.95)
    stain = c.material('ConcreteStain', c.rgb('#85837e'), rough=0.95)
    parts = [floor_quad(-S / 2, -S / 2, S / 2, S / 2, grey)]
    for x, z, w, d in ((-2.0, 1.5, 3.0, 1.6), (2.5, -2.5, 2.0, 2.6), (1.0, 3.0, 1.2, 0.8)):
        parts.append(c.quad([(x - w / 2, 0.002, z), (x, 0.002, z + d / 2), (x + w / 2, 0.002, z),
                             (x, 0.002, z - d / 2)], stain, normal=UP))
    c.save('kit/ConcreteFloor', parts, 'ConcreteFloor')


def grass_ground():
    grass = c.material('Lawn', c.rgb('#5f9e3e'), rough=0.9)
    patch = c.material('LawnPatch', c.rgb('#6fb04a'), rough=0.9)
    soil = c.material('LawnSoil', c.rgb('#7a6040'), rough=1.0)
    n = 4
    t = S / n
    parts = []
    for i in range(n):
        for k in range(n):
            parts.append(floor_quad(-S / 2 + i * t, -S / 2 + k * t, -S / 2 + (i + 1) * t, -S / 2 + (k + 1) * t,
                                    patch if (i * 3 + k * 5) % 4 == 1 else grass))
    parts.append(c.quad([(-1.8, 0.002, 1.0), (-1.0, 0.002, 1.5), (-0.6, 0.002, 0.9), (-1.3, 0.002, 0.4)], soil,
                        normal=UP))
    c.save('kit/GrassGround', parts, 'GrassGround')


if __name__ == '__main__':
    c.run({'kit/Wall': wall, 'kit/WoodFloor': wood_floor, 'kit/TileFloor': tile_floor, 'kit/Carpet': carpet,
           'kit/ConcreteFloor': concrete_floor, 'kit/GrassGround': grass_ground})
